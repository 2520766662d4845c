// The achromatic limit line of the chromatic test and its test, which the
// automatic response selection of the densitometry shares.
#ifndef TINTORA_DIFFERENCE_IS_CHROMATIC_H
#define TINTORA_DIFFERENCE_IS_CHROMATIC_H

namespace tintora {

// The achromatic constants: the process-wide limit line of the chromatic test,
// a straight line in the (L*, C*) plane through two settable points.
struct AchromaticConstants {
    double lightness1;  // L* of the first point
    double lightness2;  // L* of the second point
    double chroma1;     // C* limit at lightness1
    double chroma2;     // C* limit at lightness2
    // Derived by the setter; what the limit test reads.
    double chromaSlope;      // C* per unit of L*
    double chromaIntercept;  // C* limit at L* 0
};

// The values in use: built-in defaults from load, replaced only by
// SetAChromaticConstants. Not locked.
extern AchromaticConstants g_achromaticConstants;

// The limit test of the chromatic test, shared with the automatic response
// selection of the densitometry.

// True when the chroma lies strictly above the achromatic limit line at this
// lightness (a colour on the line is achromatic). An unordered comparison (a
// NaN lightness or chroma) counts as chromatic.
bool ExceedsAchromaticLimit(double lightness, double chroma);

}  // namespace tintora

#endif
