// The Yule-Nielsen relation between the densities of a solid and a tint and
// the tint's effective dot area (Murray-Davies when n = 1), both ways.
#include <cmath>

#include "frame/export.h"
#include "frame/libm.h"

namespace {
constexpr double kFullCoverage = 100.0;
// -log10(e) as the stored decimal, not the exact value.
constexpr double kMinusLog10E = -0.4342945;
}  // namespace

int32_t TINTORA_CALL TintoraBody_DensityToDotArea(double solidDensity, double tintDensity,
                                                  double nFactor, double *dotArea) {
    if (dotArea == nullptr) return 0;
    // n divides the densities: without it there is no dot area, reported as
    // full coverage and a failure.
    if (nFactor == 0.0 || std::isnan(nFactor)) {
        *dotArea = kFullCoverage;
        return 0;
    }
    const double x = 1.0 - tintora::libm::Pow(10.0, -(solidDensity / nFactor));
    // A solid as light as the paper leaves nothing to compare with.
    if (x == 0.0 || std::isnan(x)) {
        *dotArea = kFullCoverage;
        return 1;
    }
    const double y = 1.0 - tintora::libm::Pow(10.0, -(tintDensity / nFactor));
    *dotArea = (y / x) * 100.0;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(DensityToDotArea)(double solidDensity, double tintDensity,
                                                         double nFactor, double *dotArea) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_DensityToDotArea(solidDensity, tintDensity, nFactor, dotArea);
}

int32_t TINTORA_CALL TintoraBody_DensityFromDotArea(double solidDensity, double dotAreaPercent,
                                                    double nFactor, double *tintDensity) {
    if (tintDensity == nullptr) return 0;
    if (nFactor == 0.0 || std::isnan(nFactor)) return 0;
    const double a = dotAreaPercent * 0.01;
    const double p = tintora::libm::Pow(10.0, (-solidDensity) / nFactor);
    *tintDensity = tintora::libm::Log((p * a - a) + 1.0) * nFactor * kMinusLog10E;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(DensityFromDotArea)(double solidDensity,
                                                           double dotAreaPercent, double nFactor,
                                                           double *tintDensity) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_DensityFromDotArea(solidDensity, dotAreaPercent, nFactor, tintDensity);
}
