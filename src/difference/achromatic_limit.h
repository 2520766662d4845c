// The limit test of the chromatic test, shared with the automatic response
// selection of the densitometry.
#ifndef TINTORA_DIFFERENCE_ACHROMATIC_LIMIT_H
#define TINTORA_DIFFERENCE_ACHROMATIC_LIMIT_H

namespace tintora {

// True when the chroma lies strictly above the achromatic limit line at this
// lightness (a colour on the line is achromatic). An unordered comparison (a
// NaN lightness or chroma) counts as chromatic.
bool ExceedsAchromaticLimit(double lightness, double chroma);

}  // namespace tintora

#endif
