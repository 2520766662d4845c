// Peak wavelength indices of the movable bands (index i is 400 + 10 i nm).
#ifndef TINTORA_DENSITOMETRY_BAND_PEAKS_H
#define TINTORA_DENSITOMETRY_BAND_PEAKS_H

#include <cstdint>

namespace tintora {

constexpr int kHiFiBands = 3;        // responses 4, 5, 6 of status 6
constexpr int kHexachromeBands = 2;  // responses 7, 8 of status 7

// Process-wide, changed only by the setters (not thread-safe).
extern int32_t HiFiPeakIndex[kHiFiBands];
extern int32_t HexachromePeakIndex[kHexachromeBands];

}  // namespace tintora

#endif
