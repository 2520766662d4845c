// Steps of FindMaxDensityPoints, exposed for the tests of their edge cases.
#ifndef TINTORA_DENSITOMETRY_MAX_DENSITY_POINTS_H
#define TINTORA_DENSITOMETRY_MAX_DENSITY_POINTS_H

#include <cstdint>

#include "tintora.h"

namespace tintora {

// Last wavelength index the automatic choice looks at: the kernel centred on
// 680 nm still has both of its neighbours within the spectrum.
constexpr int32_t kSpectralXLastSearchIndex = 28;
// Indices s..28 with s >= 2.
constexpr int32_t kSpectralXMaxCandidates = 27;

struct SpectralXCandidate {
    double density;
    int32_t wavelengthIndex;
};

// First index of the search, 2 to 9: the end (below index 10) of a plateau
// of steps smaller than one percentage point among the short-wavelength
// samples, so that the search starts past a flat blue end; 2 when the
// spectrum falls at its first samples or no plateau end is found.
int32_t SpectralXStartIndex(const double *spectrum);

// Gathers candidates (increasing, distinct indices) into bands written to
// points, and returns the number of bands. A run of consecutive indices
// becomes one entry holding the densest of its members but the last (the
// first of equal densities); the entry starts with the run's first index and
// density 0, so it names a real index even when no compared member is
// positive. The entry after the last band gets density 0; its index is kept.
// Needs one entry more than the bands it writes: at most 14 bands arise from
// 27 candidates, so 15 entries always suffice.
int32_t GatherSpectralXBands(const SpectralXCandidate *candidates, int32_t count,
                             SpectralXPoint *points);

}  // namespace tintora

#endif
