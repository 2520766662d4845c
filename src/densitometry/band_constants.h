// What the HiFi and Hexachrome setters and getters share: moving bands and
// reading them back.
#ifndef TINTORA_DENSITOMETRY_BAND_CONSTANTS_H
#define TINTORA_DENSITOMETRY_BAND_CONSTANTS_H

#include <cstdint>

namespace tintora {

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

}  // namespace tintora

#endif
