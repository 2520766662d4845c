// Per-wavelength a* and b* error weights: how the spectral difference between
// a sample and a standard drives the red-green and yellow-blue parts of their
// colour difference, compressed by a signed cube root and scaled to a peak
// magnitude of 100.
#include <cmath>

#include "colorimetry/illuminant_tables.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"

namespace {

using tintora::kNumWavelengths;

// Scales of the linearised a* and b* terms; they cancel in the normalised
// curves apart from rounding.
constexpr double kAScale = 25000000.0;
constexpr double kBScale = 8000000.0;
// This decimal, not the double nearest to one third.
constexpr double kCubeRootExponent = 0.333333333333;
constexpr double kPeak = 100.0;

// One curve from the two opponent contributions: e = (first difference) * c1
// - (second difference) * c2 at each wavelength, sample minus standard.
void WriteWeightCurve(const double *firstSample, const double *firstStandard, double c1,
                      const double *secondSample, const double *secondStandard, double c2,
                      double *weights) {
    double largest = 0.0;
    for (int i = 0; i < kNumWavelengths; ++i) {
        const double e =
            (firstSample[i] - firstStandard[i]) * c1 - (secondSample[i] - secondStandard[i]) * c2;
        const double c = tintora::libm::Pow(std::fabs(e), kCubeRootExponent);
        weights[i] = e < 0.0 ? -c : c;
        if (c > largest) largest = c;
    }
    // A curve without a non-zero term (identical spectra, or differences only
    // where this curve's weights are 0) stays all 0.0 rather than 0/0; a NaN
    // term, which only NaN input gives, stays NaN.
    if (largest == 0.0) return;
    for (int i = 0; i < kNumWavelengths; ++i) weights[i] = (weights[i] / largest) * kPeak;
}

}  // namespace

int32_t TINTORA_CALL tintora::ReflToABErrorWeights(const double *standard, const double *sample,
                                                   int32_t illuminant, double *aWeights,
                                                   double *bWeights) {
    if (standard == nullptr || sample == nullptr) return 0;
    if (aWeights == nullptr && bWeights == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminant)) return 0;

    const double *white = tintora::kWhitePoints[illuminant];
    const double cXa = kAScale / white[0];
    const double cYa = kAScale / white[1];
    const double cYb = kBScale / white[1];
    const double cZb = kBScale / white[2];

    // Scratch contributions; 31 values each, so they live on the stack.
    double xs[kNumWavelengths], ys[kNumWavelengths], zs[kNumWavelengths];
    double xm[kNumWavelengths], ym[kNumWavelengths], zm[kNumWavelengths];
    ReflToXYZs(standard, illuminant, xs, ys, zs);
    ReflToXYZs(sample, illuminant, xm, ym, zm);

    if (aWeights != nullptr) WriteWeightCurve(xm, xs, cXa, ym, ys, cYa, aWeights);
    if (bWeights != nullptr) WriteWeightCurve(ym, ys, cYb, zm, zs, cZb, bWeights);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToABErrorWeights(const double *standard,
                                                            const double *sample,
                                                            int32_t illuminant, double *aWeights,
                                                            double *bWeights) {
    tintora::FpFirewall firewall;
    return tintora::ReflToABErrorWeights(standard, sample, illuminant, aWeights, bWeights);
}
