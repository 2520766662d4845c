// Spectral X density (status 5): a smoothed density at a wavelength index,
// the automatic choice of that index from the near-maximum bands of a
// spectrum, and the process-wide constants of the smoothing.
#include "densitometry/spectralx.h"

#include <cstdint>

#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"

// The Spectral X density: a smoothed single-wavelength density at a given or
// automatically chosen wavelength index.
namespace {

constexpr int32_t kVisualIndex = 0;  // asks for the status 3 visual density instead
constexpr int32_t kFirstExplicitIndex = 2;
constexpr int32_t kLastExplicitIndex = 30;
constexpr int32_t kVisualStatus = 3;
constexpr int32_t kVisualResponse = 0;

}  // namespace

int32_t TINTORA_CALL tintora::CalculateSpectralXDensity(const double *sample,
                                                        const double *reference,
                                                        int32_t wavelengthIndex, double *density,
                                                        int32_t *chosenIndex) {
    using tintora::SpectralXDensityAt;
    if (wavelengthIndex == kVisualIndex) {
        return ReflToDensity(sample, reference, kVisualStatus, kVisualResponse, density);
    }

    const bool explicitIndex =
        wavelengthIndex >= kFirstExplicitIndex && wavelengthIndex <= kLastExplicitIndex;
    int32_t index = wavelengthIndex;
    double d = 0.0;
    if (explicitIndex) {
        // The sample is read only for a density; test it before writing
        // anything, so that a failure leaves both outputs as they were.
        if (density && !sample) return 0;
        if (density) d = SpectralXDensityAt(sample, index);
    } else {
        if (!sample) return 0;
        // The densest near-maximum band nearest to where the spectrum reflects
        // most; the choice already holds the sample's density at its index.
        tintora::SpectralXScan scan;
        index = tintora::ChooseSpectralXIndex(sample, &scan);
        if (density) d = tintora::ScannedSpectralXDensity(sample, scan, index);
    }

    if (chosenIndex) *chosenIndex = index;
    if (density) {
        // The reference contributes only its own density at the chosen index.
        if (reference) d = d - SpectralXDensityAt(reference, index);
        *density = d;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL CalculateSpectralXDensity(const double *sample,
                                                                 const double *reference,
                                                                 int32_t wavelengthIndex,
                                                                 double *density,
                                                                 int32_t *chosenIndex) {
    tintora::FpFirewall firewall;
    return tintora::CalculateSpectralXDensity(sample, reference, wavelengthIndex, density,
                                              chosenIndex);
}

// Near-maximum density bands of a spectrum, the candidates of the automatic
// Spectral X wavelength.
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

int32_t TINTORA_CALL tintora::FindMaxDensityPoints(const double *sample, SpectralXPoint *points,
                                                   int32_t *pointCount) {
    if (!sample || !points || !pointCount) return 0;
    tintora::SpectralXScan scan;
    tintora::ScanSpectralX(sample, &scan);
    tintora::MaxDensityPointsOfScan(scan, points, pointCount);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL FindMaxDensityPoints(const double *sample,
                                                            SpectralXPoint *points,
                                                            int32_t *pointCount) {
    tintora::FpFirewall firewall;
    return tintora::FindMaxDensityPoints(sample, points, pointCount);
}

// Choice among the near-maximum bands by where the spectrum reflects most.
namespace {

constexpr int32_t kFirstSegmentIndex = 2;
// The last segment ends at 28, the last index of the automatic search.
constexpr int64_t kLastSegmentBound = 29;
// Host-supplied bounds are held to 0..31 so that a segment never reaches past
// the 700 nm sample (index 30).
constexpr int64_t kMaxBound = tintora::kNumWavelengths;

int64_t ClampBound(int32_t index) {
    if (index < 0) return 0;
    if (index > kMaxBound) return kMaxBound;
    return index;
}

}  // namespace

int32_t TINTORA_CALL tintora::ChooseBPWavelen(const double *sample, const SpectralXPoint *points,
                                              int32_t pointCount) {
    if (pointCount <= 1) return 0;
    if (!sample || !points) return 0;
    // The host promises pointCount entries. The brightest segment is kept in
    // O(1) state, so no count needs storage or can overflow the arithmetic.
    const int64_t count = pointCount;

    // Segments 0..count split the indices from 2 at the points' indices (a
    // point's own index opens the segment after it). Only the brightest so
    // far is kept: its number, its reflectance sum and its peak, the first
    // index of highest reflectance (it stays at 0, the 400 nm sample outside
    // every segment, unless a segment sample exceeds R[0]).
    int64_t position = kFirstSegmentIndex;
    int64_t bestSegment = 0;
    double bestSum = 0.0;
    int64_t bestPeak = 0;
    for (int64_t j = 0; j <= count; ++j) {
        const int64_t bound = j < count ? ClampBound(points[j].wavelengthIndex) : kLastSegmentBound;
        double sum = 0.0;
        int64_t peak = 0;
        for (int64_t i = position; i < bound; ++i) {
            sum = sum + sample[i];
            if (sample[i] > sample[peak]) peak = i;
        }
        // A bound at or below the running position gives an empty segment
        // and leaves the position where it is.
        if (bound > position) position = bound;
        if (j == 0 || sum > bestSum) {
            bestSegment = j;
            bestSum = sum;
            bestPeak = peak;
        }
    }

    if (bestSegment == 0) return 0;
    if (bestSegment == count) return static_cast<int32_t>(count - 1);
    // Between points b-1 and b: the nearer one to the peak, the later on a
    // tie. The raw indices are compared in 64 bits, so no host value can
    // overflow the differences.
    const int64_t before = points[bestSegment - 1].wavelengthIndex;
    const int64_t after = points[bestSegment].wavelengthIndex;
    if (bestPeak - before < after - bestPeak) return static_cast<int32_t>(bestSegment - 1);
    return static_cast<int32_t>(bestSegment);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ChooseBPWavelen(const double *sample,
                                                       const SpectralXPoint *points,
                                                       int32_t pointCount) {
    tintora::FpFirewall firewall;
    return tintora::ChooseBPWavelen(sample, points, pointCount);
}

// Storage and accessors of the Spectral X constants.
namespace tintora {

SpectralXConstants g_spectralXConstants = kDefaultSpectralXConstants;

}  // namespace tintora

using tintora::g_spectralXConstants;

void TINTORA_CALL tintora::GetSpectralXConstants(double *tolerance, double *auxiliaryConstant,
                                                 double *kernelCenter, double *kernelNear,
                                                 double *kernelFar) {
    if (tolerance) *tolerance = g_spectralXConstants.tolerance;
    if (auxiliaryConstant) *auxiliaryConstant = g_spectralXConstants.auxiliaryConstant;
    if (kernelCenter) *kernelCenter = g_spectralXConstants.kernel[2];
    if (kernelNear) *kernelNear = g_spectralXConstants.kernel[1];
    if (kernelFar) *kernelFar = g_spectralXConstants.kernel[0];
}

TINTORA_EXPORT_FN void TINTORA_CALL GetSpectralXConstants(double *tolerance,
                                                          double *auxiliaryConstant,
                                                          double *kernelCenter, double *kernelNear,
                                                          double *kernelFar) {
    tintora::FpFirewall firewall;
    return tintora::GetSpectralXConstants(tolerance, auxiliaryConstant, kernelCenter, kernelNear,
                                          kernelFar);
}

// No value is tested: zero or negative weights are stored as given. A null
// pointer leaves its constant as it is, mirroring the getter.
void TINTORA_CALL tintora::SetSpectralXConstants(const double *tolerance,
                                                 const double *auxiliaryConstant,
                                                 const double *kernelCenter,
                                                 const double *kernelNear,
                                                 const double *kernelFar) {
    if (tolerance) g_spectralXConstants.tolerance = *tolerance;
    if (auxiliaryConstant) g_spectralXConstants.auxiliaryConstant = *auxiliaryConstant;
    if (kernelCenter) g_spectralXConstants.kernel[2] = *kernelCenter;
    if (kernelNear) {
        g_spectralXConstants.kernel[1] = *kernelNear;
        g_spectralXConstants.kernel[3] = *kernelNear;
    }
    if (kernelFar) {
        g_spectralXConstants.kernel[0] = *kernelFar;
        g_spectralXConstants.kernel[4] = *kernelFar;
    }
}

TINTORA_EXPORT_FN void TINTORA_CALL SetSpectralXConstants(const double *tolerance,
                                                          const double *auxiliaryConstant,
                                                          const double *kernelCenter,
                                                          const double *kernelNear,
                                                          const double *kernelFar) {
    tintora::FpFirewall firewall;
    return tintora::SetSpectralXConstants(tolerance, auxiliaryConstant, kernelCenter, kernelNear,
                                          kernelFar);
}

// The automatic Spectral X choice on one scan of the search range.
namespace tintora {

void ScanSpectralX(const double *sample, SpectralXScan *scan) {
    const SpectralXConstants constants = g_spectralXConstants;
    const double weights = SpectralXFullKernelWeights(constants.kernel);
    scan->start = SpectralXStartIndex(sample);
    for (int32_t i = scan->start; i <= kSpectralXLastSearchIndex; ++i) {
        const double sum = SpectralXFullKernelSum(sample, i, constants.kernel);
        scan->sum[i] = sum;
        scan->density[i] = SpectralXDensityOfSums(sum, weights);
    }
}

void MaxDensityPointsOfScan(const SpectralXScan &scan, SpectralXPoint *points,
                            int32_t *pointCount) {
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
    const double tolerance = g_spectralXConstants.tolerance;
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
    const int32_t chosen = tintora::ChooseBPWavelen(sample, points, count);
    // ChooseBPWavelen returns a position below count (at most 14), or 0.
    return points[chosen].wavelengthIndex;
}

double ScannedSpectralXDensity(const double *sample, const SpectralXScan &scan, int32_t index) {
    if (index >= scan.start && index <= kSpectralXLastSearchIndex) return scan.density[index];
    return SpectralXDensityAt(sample, index);
}

}  // namespace tintora

// Kernel sums of the Spectral X density.
namespace tintora {
namespace {

constexpr int32_t kKernelReach = kSpectralXKernelWidth / 2;

struct KernelSums {
    double weighted;  // Sr: sum of w[k] * R[index - 2 + k], from the left
    double weights;   // Sw: sum of the w[k] that met a sample
};

// Both sums in kernel order k = 0..4, starting from the first term that has
// a sample (so a full kernel adds exactly w0*R + w1*R + ... from the left).
KernelSums SumsAt(const double *spectrum, int32_t index) {
    const SpectralXConstants constants = g_spectralXConstants;
    KernelSums sums = {0.0, 0.0};
    bool first = true;
    for (int32_t k = 0; k < kSpectralXKernelWidth; ++k) {
        const int32_t j = index - kKernelReach + k;
        if (j < 0 || j > kLastWavelengthIndex) continue;
        const double term = constants.kernel[k] * spectrum[j];
        if (first) {
            sums.weighted = term;
            sums.weights = constants.kernel[k];
            first = false;
        } else {
            sums.weighted = sums.weighted + term;
            sums.weights = sums.weights + constants.kernel[k];
        }
    }
    return sums;
}

}  // namespace

double SpectralXReflSumAt(const double *spectrum, int32_t index) {
    return SumsAt(spectrum, index).weighted;
}

double SpectralXDensityOfSums(double weighted, double weights) {
    // A black stretch (or a NaN) gives 0 rather than an infinite density.
    if (!(weighted > 0.0)) return 0.0;
    return -libm::Log10(weighted / (100.0 * weights));
}

double SpectralXDensityAt(const double *spectrum, int32_t index) {
    const KernelSums sums = SumsAt(spectrum, index);
    return SpectralXDensityOfSums(sums.weighted, sums.weights);
}

}  // namespace tintora
