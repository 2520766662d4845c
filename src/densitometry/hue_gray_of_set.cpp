// Preucil's ink-quality measures from the colour densities of a set: with H,
// M and L the largest, middle and smallest, grayness = 100 L / H and
// hue error = 100 (M - L) / (H - L).
#include <cmath>
#include <cstdint>

#include "densitometry/density_internal.h"

namespace tintora {

namespace {
constexpr int32_t kColourResponsesOnly = 0;
constexpr double kDegenerate = 100.0;
}  // namespace

void HueGrayOfSet(const double *set, double *grayness, double *hueError) {
    double high = 0.0;
    double low = 0.0;
    int32_t unusedIndex = 0;
    FindMaxResponseDensity(set, &high, &unusedIndex, kColourResponsesOnly);
    FindMinResponseDensity(set, &low, &unusedIndex, kColourResponsesOnly);
    // The middle density is what remains of the three colour densities once
    // the extremes are taken away.
    const double middle = (set[3] + set[2]) + set[1] - high - low;

    // A set without positive density, or whose extremes coincide (or compare
    // unordered), has no defined ratio: both measures report 100.
    const bool noHigh = high == 0.0 || std::isnan(high);
    const bool flat = !(high < low || high > low);
    *grayness = noHigh ? kDegenerate : (low / high) * 100.0;
    *hueError = flat ? kDegenerate : ((middle - low) / (high - low)) * 100.0;
}

}  // namespace tintora
