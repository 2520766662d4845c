// The achromatic constants: the process-wide limit line of the chromatic test,
// a straight line in the (L*, C*) plane through two settable points.
#ifndef TINTORA_DIFFERENCE_ACHROMATIC_CONSTANTS_H
#define TINTORA_DIFFERENCE_ACHROMATIC_CONSTANTS_H

namespace tintora {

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

}  // namespace tintora

#endif
