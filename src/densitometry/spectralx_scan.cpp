// The automatic Spectral X choice on one scan of the search range.
#include "densitometry/spectralx_scan.h"

#include "densitometry/max_density_points.h"
#include "densitometry/spectralx_constants.h"
#include "densitometry/spectralx_kernel.h"

namespace tintora {

void ScanSpectralX(const double *sample, SpectralXScan *scan) {
    const SpectralXConstants constants = spectralXConstants;
    const double weights = SpectralXFullKernelWeights(constants.kernel);
    scan->start = SpectralXStartIndex(sample);
    for (int32_t i = scan->start; i <= kSpectralXLastSearchIndex; ++i) {
        const double sum = SpectralXFullKernelSum(sample, i, constants.kernel);
        scan->sum[i] = sum;
        scan->density[i] = SpectralXDensityOfSums(sum, weights);
    }
}

void MaxDensityPointsOfScan(const SpectralXScan &scan, SpectralXPoint *points, int32_t *pointCount) {
    // Densest smoothed wavelength; only positive densities count, the first
    // of equal maxima wins. Starting at s rather than at 0 keeps the kernel
    // inside the spectrum when nothing is positive (a spectrum at or above
    // 100 %): the result is then the start index itself.
    double best = 0.0;
    int32_t bestIndex = scan.start;
    for (int32_t i = scan.start; i <= kSpectralXLastSearchIndex; ++i) {
        if (scan.density[i] > best) {
            best = scan.density[i];
            bestIndex = i;
        }
    }

    // Near-maximum points: weighted sums at most `tolerance` above the
    // densest one's.
    const double tolerance = spectralXConstants.tolerance;
    const double bestSum = scan.sum[bestIndex];
    SpectralXCandidate candidates[kSpectralXMaxCandidates] = {};
    int32_t count = 0;
    for (int32_t i = scan.start; i <= kSpectralXLastSearchIndex; ++i) {
        if (scan.sum[i] - tolerance <= bestSum) {
            candidates[count].density = scan.density[i];
            candidates[count].wavelengthIndex = i;
            ++count;
        }
    }

    // None (a negative or NaN tolerance): the densest point alone.
    if (count == 0) {
        *pointCount = 1;
        points[0].density = best;
        points[0].wavelengthIndex = bestIndex;
        return;
    }
    *pointCount = GatherSpectralXBands(candidates, count, points);
}

int32_t ChooseSpectralXIndex(const double *sample, SpectralXScan *scan) {
    ScanSpectralX(sample, scan);
    // Value-initialised: every entry names index 0 until a band is written,
    // and the bands themselves always carry one of their own indices.
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS] = {};
    int32_t count = 0;
    MaxDensityPointsOfScan(*scan, points, &count);
    const int32_t chosen = ChooseBPWavelen(sample, points, count);
    // ChooseBPWavelen returns a position below count (at most 14), or 0.
    return points[chosen].wavelengthIndex;
}

double ScannedSpectralXDensity(const double *sample, const SpectralXScan &scan, int32_t index) {
    if (index >= scan.start && index <= kSpectralXLastSearchIndex) return scan.density[index];
    return SpectralXDensityAt(sample, index);
}

}  // namespace tintora
