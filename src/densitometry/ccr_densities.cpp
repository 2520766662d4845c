// CCR densities (statuses 8 and 9): the red, green and blue reflectances are
// corrected by factors that depend on the ratios between them, with the
// correction faded out for light samples; the visual density is mixed from
// the red and green channels.
#include <cstdint>

#include "densitometry/ccr_constants.h"
#include "frame/export.h"
#include "frame/libm.h"

namespace {

using namespace tintora::ccr;
using tintora::libm::Log10;
using tintora::libm::Pow;

constexpr int32_t kStatus8 = 8;
constexpr int32_t kStatus9 = 9;
constexpr int kSetSize = 9;
constexpr int kCorrectedEntries = 4;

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

TINTORA_EXPORT_FN int32_t TINTORA_CALL CalculateCCRDensities(const double *sample,
                                                             const double *reference,
                                                             int32_t status, double *set) {
    // Without a set there is nowhere to put the result: refuse before any work.
    if (set == nullptr) return 0;

    // The filtered reflectances test the sample and the status range.
    double r[4] = {0.0, 0.0, 0.0, 0.0};
    for (int32_t k = 1; k <= 3; ++k) {
        double percent = 0.0;
        if (ReflToReflDensity(sample, status, k, &percent) == 0) return 0;
        r[k] = percent * kPercentToFraction;
    }
    const double r1 = r[1];
    const double r2 = r[2];
    const double r3 = r[3];
    double v = kVisualGreen8 * r2 + kVisualRed8 * r1;

    if (status != kStatus8 && status != kStatus9) return 0;

    const Factors k = status == kStatus8 ? Status8Factors(r1, r2, r3) : Status9Factors(r1, r2, r3);
    double m = r1;
    if (r2 < m) m = r2;
    if (r3 < m) m = r3;
    const Factors f = Faded(k, m);

    // Status 9 mixes its visual density from the corrected channels.
    if (status == kStatus9) v = kVisualGreen9 * (r2 * f.k2) + kVisualRed9 * (r1 * f.k1);

    for (int i = kCorrectedEntries; i < kSetSize; ++i) set[i] = 0.0;
    set[0] = -Log10(v);
    set[1] = -Log10(r1 * f.k1);
    set[2] = -Log10(r2 * f.k2);
    set[3] = -Log10(r3 * f.k3);

    // The paper goes through the whole procedure with its own ratios and fade;
    // its final densities are subtracted.
    if (reference != nullptr) {
        double paper[kSetSize] = {};
        if (CalculateCCRDensities(reference, nullptr, status, paper) == 0) return 0;
        for (int i = 0; i < kCorrectedEntries; ++i) set[i] = set[i] - paper[i];
    }
    return 1;
}
