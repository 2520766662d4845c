// Reference chromaticities (xn, yn) of the ASTM E313-98 whiteness, defined
// for C, D50 and D65 with both observers (indices 2 to 7).
#ifndef TINTORA_COLORIMETRY_WHITENESS_REFERENCE_H
#define TINTORA_COLORIMETRY_WHITENESS_REFERENCE_H

#include <cstdint>

namespace tintora {

constexpr int32_t kFirstWhitenessIndex = 2;
constexpr int32_t kNumWhitenessIndices = 6;

// Row k belongs to IlluminantObserver kFirstWhitenessIndex + k: xn, yn.
extern const double kWhitenessReference[kNumWhitenessIndices][2];

}  // namespace tintora

#endif
