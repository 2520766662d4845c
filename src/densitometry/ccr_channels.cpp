// CCR correction (statuses 8 and 9): the red, green and blue reflectances are
// corrected by factors that depend on the ratios between them, with the
// correction faded out for light samples; the visual density is mixed from
// the red and green channels.
#include "densitometry/ccr_channels.h"

#include "densitometry/ccr_constants.h"
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/libm.h"

namespace tintora {
namespace {

using namespace ccr;
using libm::Log10;
using libm::Pow;

struct Factors {
    double k1;
    double k2;
    double k3;
};

Factors Status8Factors(double r1, double r2, double r3) {
    const double q = r1 / r2;
    Factors k;
    k.k1 = kS8K1Inverse * Pow(r2 / r1, kCubeRootExponent) +
           (kS8K1Base + kS8K1Ratio * Pow(q, kCubeRootExponent));
    k.k2 = (kS8K2Base + (kS8K2Blue * r3) / (r2 + r1)) + kS8K2Ratio * q;
    k.k3 = kS8K3Base + kS8K3Ratio * (r2 / r3);
    return k;
}

Factors Status9Factors(double r1, double r2, double r3) {
    const double q = r1 / r2;
    Factors k;
    k.k1 = (kS9K1Base - kS9K1Ratio * q) + kS9K1Inverse * (r2 / r1);
    k.k2 = kS9K2Base + kS9K2Ratio * q;
    k.k3 = (kS9K3Base + (kS9K3Green * r2) / (r3 + r1)) + kS9K3Ratio * (r2 / r3);
    return k;
}

// Below the threshold the factors move from K toward 1 as the darkest channel
// m lightens, continuously at the threshold; above it no correction applies.
Factors Faded(const Factors &k, double m) {
    if (!(m < kFadeThreshold)) return Factors{1.0, 1.0, 1.0};
    const double t = 1.0 - (kFadeThreshold - m) * kFadeScale;
    const double p = Pow(t, kFadeExponent);
    return Factors{(k.k1 - p * k.k1) + p, (k.k2 - p * k.k2) + p, (k.k3 - p * k.k3) + p};
}

}  // namespace

CcrChannels CcrCorrectedChannels(const double *sample, int32_t status) {
    const double r1 = FilteredReflectance(sample, status, 1) * kPercentToFraction;
    const double r2 = FilteredReflectance(sample, status, 2) * kPercentToFraction;
    const double r3 = FilteredReflectance(sample, status, 3) * kPercentToFraction;

    const Factors k =
        status == kStatusCcr8 ? Status8Factors(r1, r2, r3) : Status9Factors(r1, r2, r3);
    double m = r1;
    if (r2 < m) m = r2;
    if (r3 < m) m = r3;
    const Factors f = Faded(k, m);

    CcrChannels c;
    // Status 9 mixes its visual density from the corrected channels, status 8
    // from the plain ones.
    c.factor[0] = status == kStatusCcr9 ? kVisualGreen9 * (r2 * f.k2) + kVisualRed9 * (r1 * f.k1)
                                        : kVisualGreen8 * r2 + kVisualRed8 * r1;
    c.factor[1] = r1 * f.k1;
    c.factor[2] = r2 * f.k2;
    c.factor[3] = r3 * f.k3;
    return c;
}

double CcrDensity(const CcrChannels &channels, int32_t entry) {
    return -Log10(channels.factor[entry]);
}

}  // namespace tintora
