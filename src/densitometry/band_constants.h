// The movable bands of the HiFi and Hexachrome statuses: their peaks, moving
// and reading them, and rebuilding their rows of the density response table.
#ifndef TINTORA_DENSITOMETRY_BAND_CONSTANTS_H
#define TINTORA_DENSITOMETRY_BAND_CONSTANTS_H

#include <cstdint>

namespace tintora {

// What the HiFi and Hexachrome setters and getters share: moving bands and
// reading them back.
struct BandFamily {
    int32_t status;
    const int32_t *responses;  // one per band
    int32_t *peakIndex;        // one per band, process-wide
    int bands;
};

// Stores each acceptable peak (nm) and rebuilds the row of each band whose
// peak was accepted and whose shape is given. A null peaks changes nothing.
void MoveBands(const BandFamily &family, const double *peaks, const double *const *shapes);

// Reports the peaks (nm) and, for each non-null shape, the row around its
// peak relative to the weight at the peak; null outputs are skipped.
void ReadBands(const BandFamily &family, double *peaks, double *const *shapes);

// Peak wavelength indices of the movable bands (index i is 400 + 10 i nm).
constexpr int kHiFiBands = 3;        // responses 4, 5, 6 of status 6
constexpr int kHexachromeBands = 2;  // responses 7, 8 of status 7

// Process-wide, changed only by the setters (not thread-safe).
extern int32_t g_hiFiPeakIndex[kHiFiBands];
extern int32_t g_hexachromePeakIndex[kHexachromeBands];

// Rebuilding a movable band row (HiFi and Hexachrome responses) of the
// density response table.

// Clears row [status][response] and writes the count-sample shape from sample
// start on, scaled to sum to exactly 100000 (the rounding remainder goes to
// the centre). A shape summing to 0 or NaN, or whose scaled weights do not fit
// 32-bit integers, leaves the row all zero. A band that would leave the row,
// or an index outside the table, changes nothing.
void BuildBandRow(int32_t status, int32_t response, int32_t count, int32_t start,
                  const double *shape);

}  // namespace tintora

#endif
