// Best-visual-colour estimation: tints and multi-ink overprints from a tint
// estimate that corrects for the surface reflections of the print.
#include "inks/best_visual.h"

#include <cmath>

#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"
#include "inks/tint_estimation.h"
#include "tintora.h"

// Tints and multi-ink spectra with the best-visual (Saunderson-corrected,
// geometric) tint estimate in place of the linear one.
int32_t TINTORA_CALL tintora::EstimateReflsForTintColorForBestVisualColor(const double *ink,
                                                                          int32_t tintPercent,
                                                                          const double *substrate,
                                                                          double *tint) {
    if (ink == nullptr || substrate == nullptr || tint == nullptr) return 0;
    // The percentage is not limited; the product is formed in double.
    tintora::EstimateBestVisualTintRefls(ink, substrate, tintPercent * 0.01, tint);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateReflsForTintColorForBestVisualColor(
    const double *ink, int32_t tintPercent, const double *substrate, double *tint) {
    tintora::FpFirewall firewall;
    return tintora::EstimateReflsForTintColorForBestVisualColor(ink, tintPercent, substrate, tint);
}

int32_t TINTORA_CALL tintora::EstimateReflsForBestVisualColor(int32_t inkCount, const double *inks,
                                                              const int32_t *tintPercents,
                                                              const double *substrate,
                                                              double *overprint) {
    return tintora::EstimateMultiInkRefls(inkCount, inks, tintPercents, substrate, overprint,
                                          EstimateReflsForTintColorForBestVisualColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateReflsForBestVisualColor(int32_t inkCount,
                                                                       const double *inks,
                                                                       const int32_t *tintPercents,
                                                                       const double *substrate,
                                                                       double *overprint) {
    tintora::FpFirewall firewall;
    return tintora::EstimateReflsForBestVisualColor(inkCount, inks, tintPercents, substrate,
                                                    overprint);
}

int32_t TINTORA_CALL tintora::EstimateReflsExForBestVisualColor(
    int32_t inkCount, const double *ink1, const double *ink2, const double *ink3,
    const int32_t *tintPercents, const double *substrate, double *overprint) {
    return tintora::EstimateMultiInkReflsEx(inkCount, ink1, ink2, ink3, tintPercents, substrate,
                                            overprint, EstimateReflsForTintColorForBestVisualColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateReflsExForBestVisualColor(
    int32_t inkCount, const double *ink1, const double *ink2, const double *ink3,
    const int32_t *tintPercents, const double *substrate, double *overprint) {
    tintora::FpFirewall firewall;
    return tintora::EstimateReflsExForBestVisualColor(inkCount, ink1, ink2, ink3, tintPercents,
                                                      substrate, overprint);
}

namespace tintora {

namespace {

// A negative reflectance is measurement noise around "no light": it has no
// logarithm, so it is taken as 0 and follows the limits of that case.
double NoiseFloored(double r) { return r < 0.0 ? 0.0 : r; }

// 2 - ln of the internal reflectance; the constant 2 cancels in the estimate.
double InternalLogDensity(double r) {
    return 2.0 - libm::Log(ReflToInternalRefl(NoiseFloored(r), kBestVisualK1, kBestVisualK2));
}

}  // namespace

void EstimateBestVisualTintRefls(const double *ink, const double *substrate, double tintFraction,
                                 double *tint) {
    for (int i = 0; i < kNumWavelengths; ++i) {
        const double a = InternalLogDensity(substrate[i]);
        const double b = InternalLogDensity(ink[i]);
        double d = (b - a) * tintFraction;
        // Only absorption beyond the substrate's is interpolated. NaN arises
        // from inf - inf or inf * 0 where a value is 0; the tint is then the
        // substrate (and 0 where the substrate is 0).
        if (d < 0.0 || std::isnan(d)) d = 0.0;
        // exp gives 0 where the ink's value is 0 and the tint above 0 %, or
        // where the substrate's value is 0; InternalReflToRefl maps it to 0 %.
        tint[i] = InternalReflToRefl(libm::Exp(2.0 - d - a), kBestVisualK1, kBestVisualK2);
    }
}

}  // namespace tintora

namespace tintora {

double ReflToInternalRefl(double r, double k1, double k2) {
    const double d = r * 0.01;
    return 100.0 * (d - k1) / (1.0 - k1 - k2 + d * k2);
}

double InternalReflToRefl(double ri, double k1, double k2) {
    const double d = ri * 0.01;
    // A print that returns no light from inside shows only its surface
    // reflection: the formula tends to 100 k1 as d goes to 0 (from either
    // side), but at 0 itself it divides infinities or 0 by 0.
    if (d == 0.0) return 100.0 * k1;
    return 100.0 * (1.0 - k1 - k2 + k1 / d) / (1.0 / d - k2);
}

}  // namespace tintora
