// Choice among the near-maximum bands by where the spectrum reflects most.
#include <cstdint>

#include "frame/export.h"

namespace {

constexpr int32_t kFirstSegmentIndex = 2;
// The last segment ends at 28, the last index of the automatic search.
constexpr int64_t kLastSegmentBound = 29;
// Host-supplied bounds are held to 0..31 so that a segment never reaches past
// the 700 nm sample (index 30).
constexpr int64_t kMaxBound = 31;

int64_t ClampBound(int32_t index) {
    if (index < 0) return 0;
    if (index > kMaxBound) return kMaxBound;
    return index;
}

}  // namespace

int32_t TINTORA_CALL TintoraBody_ChooseBPWavelen(const double *sample, const SpectralXPoint *points,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ChooseBPWavelen)(const double *sample,
                                                        const SpectralXPoint *points,
                                                        int32_t pointCount) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ChooseBPWavelen(sample, points, pointCount);
}
