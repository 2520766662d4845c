// One pass over the search range of the automatic Spectral X choice: every
// kernel sum and smoothed density of indices s..28 taken once, for the
// maximum, the candidates, the bands and the density at the chosen index.
#ifndef TINTORA_DENSITOMETRY_SPECTRALX_SCAN_H
#define TINTORA_DENSITOMETRY_SPECTRALX_SCAN_H

#include <cstdint>

#include "frame/domain.h"
#include "tintora.h"

namespace tintora {

struct SpectralXScan {
    int32_t start;                              // s, 2 to 9
    double sum[kNumWavelengths];        // W(i) for s <= i <= 28
    double density[kNumWavelengths];    // D(sample, i) for s <= i <= 28
};

// Fills the scan of a (non-null) sample with the current constants.
void ScanSpectralX(const double *sample, SpectralXScan *scan);

// The near-maximum bands of a scan, as FindMaxDensityPoints writes them
// (points needs 15 entries), the band count into pointCount.
void MaxDensityPointsOfScan(const SpectralXScan &scan, SpectralXPoint *points, int32_t *pointCount);

// The automatic wavelength index of a (non-null) sample: its bands, the one
// that ChooseBPWavelen picks. The scan is left for the caller's densities.
int32_t ChooseSpectralXIndex(const double *sample, SpectralXScan *scan);

// D(sample, index) from the scan where it holds it, computed otherwise.
double ScannedSpectralXDensity(const double *sample, const SpectralXScan &scan, int32_t index);

}  // namespace tintora

#endif
