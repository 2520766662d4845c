/*
 * Turns one to three ink spectra, each with its own percentage, into one spectrum on a given
 * substrate. Each ink is first reduced to its tint by an estimator that the caller supplies, and
 * the tints are then overprinted by CombineInkColors or Combine3InkColors. The variant with
 * separate ink arrays only packs them into one block and hands over to the first function, which
 * does the remaining checks.
 */
#include "frame/domain.h"
#include "inks/multi_ink_estimate.h"

#include <cstring>

namespace tintora {

namespace {

constexpr int kMaxInks = 3;
constexpr std::size_t kSpectrumBytes = sizeof(double) * kNumWavelengths;

}  // namespace

int32_t EstimateMultiInkRefls(int32_t inkCount, const double *inks, const int32_t *tintPercents,
                              const double *substrate, double *overprint,
                              TintEstimator estimateTint) {
    // These checks also cover the pointers handed to estimateTint, whose return value is not
    // looked at below.
    if (substrate == nullptr || tintPercents == nullptr || overprint == nullptr ||
        inks == nullptr) {
        return 0;
    }
    if (inkCount > kMaxInks) return 0;
    if (inkCount < 1) return 0;

    // The tints are collected first and overprint is written only at the end,
    // so a bad percentage of a later ink leaves it untouched.
    double tints[kMaxInks][kNumWavelengths];
    for (int k = 0; k < inkCount; ++k) {
        const int32_t t = tintPercents[k];
        if (t < 0 || t > 100) return 0;
        const double *ink = inks + k * kNumWavelengths;
        if (t == 100) {
            std::memcpy(tints[k], ink, kSpectrumBytes);  // the solid comes back bit for bit
        } else {
            estimateTint(ink, t, substrate, tints[k]);
        }
    }

    if (inkCount == 1) {
        std::memcpy(overprint, tints[0], kSpectrumBytes);
        return 1;
    }
    // With three inks the third is laid on the overprint of the first two, so swapping inks can
    // change the result.
    if (inkCount == 2) return CombineInkColors(tints[0], tints[1], overprint);
    return Combine3InkColors(tints[0], tints[1], tints[2], overprint);
}

int32_t EstimateMultiInkReflsEx(int32_t inkCount, const double *ink1, const double *ink2,
                                const double *ink3, const int32_t *tintPercents,
                                const double *substrate, double *overprint,
                                TintEstimator estimateTint) {
    if (ink1 == nullptr) return 0;
    // Zeroed because an ink that is null or beyond inkCount is not copied and its row would
    // otherwise be indeterminate.
    double inks[kMaxInks][kNumWavelengths] = {};
    std::memcpy(inks[0], ink1, kSpectrumBytes);
    // The count is tested too, so an array beyond it is never read.
    if (ink2 != nullptr && inkCount > 1) std::memcpy(inks[1], ink2, kSpectrumBytes);
    if (ink3 != nullptr && inkCount > 2) std::memcpy(inks[2], ink3, kSpectrumBytes);
    // The rows are contiguous, so inks[0] points to the back-to-back layout expected there. A
    // count outside 1 to 3 is refused only in this call.
    return EstimateMultiInkRefls(inkCount, inks[0], tintPercents, substrate, overprint,
                                 estimateTint);
}

}  // namespace tintora
