// Near-maximum density bands of a spectrum, the candidates of the automatic
// Spectral X wavelength.
#include "densitometry/max_density_points.h"

#include "frame/export.h"
#include "densitometry/spectralx_scan.h"

namespace tintora {
namespace {

constexpr int32_t kDefaultStartIndex = 2;
constexpr int32_t kFirstPlateauIndex = 4;
constexpr int32_t kLastPlateauIndex = 9;
constexpr int32_t kPlateauWalkLimit = 10;
// Steps smaller than one percentage point count as flat.
constexpr double kPlateauStep = 1.0;

}  // namespace

int32_t SpectralXStartIndex(const double *spectrum) {
    const double *r = spectrum;
    if (r[1] > r[2] || r[0] > r[1]) return kDefaultStartIndex;
    for (int32_t i = kFirstPlateauIndex; i <= kLastPlateauIndex; ++i) {
        if (!(r[i - 1] < r[i] + kPlateauStep)) continue;
        bool found = false;
        int32_t start = kDefaultStartIndex;
        // The walk crosses small steps in either direction; a fall of a point
        // or more ends it after its index was taken, a rise ends it before.
        for (int32_t j = i;; ++j) {
            if (!(r[j + 1] < r[j] + kPlateauStep)) break;
            if (j >= kPlateauWalkLimit) break;
            start = j;
            found = true;
            if (!(r[j] < r[j + 1] + kPlateauStep)) break;
        }
        if (found) return start;
    }
    return kDefaultStartIndex;
}

int32_t GatherSpectralXBands(const SpectralXCandidate *candidates, int32_t count,
                             SpectralXPoint *points) {
    int32_t bands = 0;
    points[0].density = 0.0;
    for (int32_t k = 0; k < count; ++k) {
        SpectralXPoint &entry = points[bands];
        const bool runStarts =
            k + 1 < count && candidates[k + 1].wavelengthIndex == candidates[k].wavelengthIndex + 1;
        if (!runStarts) {
            entry.density = candidates[k].density;
            entry.wavelengthIndex = candidates[k].wavelengthIndex;
        } else {
            entry.wavelengthIndex = candidates[k].wavelengthIndex;
            // The last member of the run is never compared; the loop leaves
            // k on it and the step below passes over it.
            for (;;) {
                if (candidates[k + 1].wavelengthIndex != candidates[k].wavelengthIndex + 1) break;
                if (candidates[k].density > entry.density) {
                    entry.density = candidates[k].density;
                    entry.wavelengthIndex = candidates[k].wavelengthIndex;
                }
                ++k;
                if (k == count - 1) break;
            }
        }
        ++bands;
        points[bands].density = 0.0;
    }
    return bands;
}

}  // namespace tintora

int32_t TINTORA_CALL TintoraBody_FindMaxDensityPoints(const double *sample, SpectralXPoint *points,
                                                      int32_t *pointCount) {
    if (!sample || !points || !pointCount) return 0;
    tintora::SpectralXScan scan;
    tintora::ScanSpectralX(sample, &scan);
    tintora::MaxDensityPointsOfScan(scan, points, pointCount);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(FindMaxDensityPoints)(const double *sample,
                                                             SpectralXPoint *points,
                                                             int32_t *pointCount) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_FindMaxDensityPoints(sample, points, pointCount);
}
