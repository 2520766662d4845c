// Tints interpolated linearly between the bare substrate (0 %) and the solid
// ink (100 %).
#include "frame/domain.h"
#include "frame/export.h"

// Returns 0 and leaves tint untouched on a null pointer or a percentage outside 0 to 100, unlike
// the spectral function below, which extrapolates.
int32_t TINTORA_CALL TintoraBody_EstimateTintColor(const double *ink, int32_t tintPercent,
                                                   const double *substrate, double *tint) {
    if (ink == nullptr || substrate == nullptr || tint == nullptr) return 0;
    if (tintPercent > 100) return 0;
    if (tintPercent < 0) return 0;
    const double t = tintPercent;
    for (int j = 0; j < 3; ++j) {
        // With ink 20, substrate 90 and 25 %, this is 5 + 67.5 = 72.5. The scaling by 0.01 can
        // round even at 100 %, which is why EstimateColor copies a solid instead of calling this.
        tint[j] = (t * ink[j]) * 0.01 + ((100.0 - t) * substrate[j]) * 0.01;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateTintColor)(const double *ink, int32_t tintPercent,
                                                          const double *substrate, double *tint) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateTintColor(ink, tintPercent, substrate, tint);
}

int32_t TINTORA_CALL TintoraBody_EstimateReflsForTintColor(const double *ink, int32_t tintPercent,
                                                           const double *substrate, double *tint) {
    if (ink == nullptr || substrate == nullptr || tint == nullptr) return 0;
    // The percentage is not limited (values beyond 0..100 extrapolate), so the
    // complement is formed in double, where it is exact even for INT32_MIN.
    const double remaining = 100.0 - static_cast<double>(tintPercent);
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        // Starting from the ink makes 100 % add nothing to a finite value. Ink 20 on substrate 80
        // at 25 % gives 20 + 60 * 75 * 0.01 = 65; at 150 % remaining is -50 and the result is -10,
        // so extrapolated spectra can turn negative. tint may be the same array as either input,
        // since each index is read before it is written.
        tint[i] = ink[i] + ((substrate[i] - ink[i]) * remaining) * 0.01;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateReflsForTintColor)(const double *ink,
                                                                  int32_t tintPercent,
                                                                  const double *substrate,
                                                                  double *tint) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateReflsForTintColor(ink, tintPercent, substrate, tint);
}
