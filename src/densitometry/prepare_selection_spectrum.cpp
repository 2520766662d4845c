// Exaggerated absorption over the paper, for the automatic response selection.
#include "densitometry/prepare_selection_spectrum.h"

#include "frame/domain.h"
#include "frame/libm.h"

namespace tintora {
namespace {

constexpr double kZeroReflectanceDensity = 100.0;
constexpr double kNetDensityStep = 0.5;
constexpr double kSolidFactor = 1.0;
constexpr double kTintFactor = 2.0;

// Only an exact zero takes the sentinel, which avoids the division by zero; 10 percent gives
// log10(100 / 10) = 1.
double DensityOrSentinel(double reflectance) {
    if (reflectance != 0.0) return libm::Log10(100.0 / reflectance);
    return kZeroReflectanceDensity;
}

}  // namespace

double PrepareSelectionValue(double sample, double reference) {
    const double paperDensity = DensityOrSentinel(reference);
    const double sampleDensity = DensityOrSentinel(sample);
    const double net = sampleDensity - paperDensity;
    // NaN takes the tint factor too.
    const double factor = net > kNetDensityStep ? kSolidFactor : kTintFactor;
    // On paper of 100, a sample of 50 has net 0.301, exponent 0.903 and result 12.5; a sample of
    // 10 has net 1, exponent 2 and result 1. A sample lighter than the paper has a negative net
    // and may exceed 100.
    return 100.0 / libm::Pow(10.0, net * factor + sampleDensity);
}

// Both inputs of an index are read before its output is written, so prepared may be the same array
// as either.
void PrepareSelectionSpectrum(const double *sample, const double *reference, double *prepared) {
    for (int i = 0; i < kNumWavelengths; ++i) {
        prepared[i] = PrepareSelectionValue(sample[i], reference[i]);
    }
}

}  // namespace tintora
