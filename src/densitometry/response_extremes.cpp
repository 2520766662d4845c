// Largest and smallest densities of a set, the H and L of Preucil's measures
// and the densest response of the automatic selection.
#include <cstdint>

#include "densitometry/density_internal.h"

namespace tintora {

namespace {
constexpr int32_t kFirstColourResponse = 1;
constexpr int32_t kLastResponse = 8;
// The minimum starts above any density a set can hold.
constexpr double kNoMinimum = 100.0;
}  // namespace

void FindMaxResponseDensity(const double *set, double *maxDensity, int32_t *index,
                            int32_t includeVisual) {
    // Only positive densities are taken; the strict comparisons let the first
    // of equal maxima win and never take a NaN.
    *maxDensity = 0.0;
    if (includeVisual != 0 && set[0] > 0.0) {
        *maxDensity = set[0];
        *index = 0;
    }
    for (int32_t r = kFirstColourResponse; r <= kLastResponse; ++r) {
        if (set[r] > *maxDensity) {
            *maxDensity = set[r];
            *index = r;
        }
    }
}

void FindMinResponseDensity(const double *set, double *minDensity, int32_t *index,
                            int32_t includeVisual) {
    // An entry of exactly 0.0 stands for a response the status lacks and is
    // skipped; negative densities (samples lighter than the paper) count.
    *minDensity = kNoMinimum;
    if (includeVisual != 0 && set[0] != 0.0 && set[0] < kNoMinimum) {
        *minDensity = set[0];
        *index = 0;
    }
    for (int32_t r = kFirstColourResponse; r <= kLastResponse; ++r) {
        if (set[r] != 0.0 && set[r] < *minDensity) {
            *minDensity = set[r];
            *index = r;
        }
    }
}

}  // namespace tintora
