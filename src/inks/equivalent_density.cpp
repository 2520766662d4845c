// ColorAtEquivalentDensity: the spectrum a sample ink would have if printed
// to the density of a standard, by Kubelka-Munk K/S scaling.
#include "inks/equivalent_density.h"

#include <cmath>

#include "densitometry/response_selection.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"
#include "tintora.h"

int32_t TINTORA_CALL tintora::ColorAtEquivalentDensity(const double *standard, const double *sample,
                                                       int32_t status, double *equivalent) {
    if (standard == nullptr || sample == nullptr || equivalent == nullptr) {
        return 0;
    }
    // An unknown status measures nothing, so there is no ratio to apply.
    if (!tintora::IsStatus(status)) {
        return 0;
    }
    const double ratio = tintora::EquivalentDensityRatio(standard, sample, status);
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        // ratio <= 0 or NaN (a sample of no density, or both densities 0):
        // there is nothing to scale, the sample is its own answer.
        if (!(ratio > 0.0)) {
            equivalent[i] = sample[i];
            continue;
        }
        const double rho = sample[i] * 0.01;
        double ks;
        if (rho == 0.0 || std::isnan(rho)) {
            // K/S of a perfect absorber is infinite; 1000 keeps it finite.
            ks = 1000.0;
        } else {
            // Ink film thickness scales K/S: a ratio of 200 halves it.
            const double oneMinusRho = 1.0 - rho;
            ks = (((oneMinusRho * oneMinusRho) / (rho + rho)) * 100.0) / ratio;
        }
        const double ksSquared = ks * ks;
        if (std::isinf(ksSquared)) {
            // The square overflows (|K/S| above 1.34e154: a sample within
            // about 3.7e-151 / q percent of 0, or a tiny ratio q); the inverse
            // tends to 0 and is 0.0 already on the finite side: no light.
            equivalent[i] = 0.0;
            continue;
        }
        // Inverse of K/S = (1 - rho)^2 / (2 rho), the root at or below 1.
        equivalent[i] = ((ks + 1.0) - std::sqrt(ksSquared + (ks + ks))) * 100.0;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ColorAtEquivalentDensity(const double *standard,
                                                                const double *sample,
                                                                int32_t status,
                                                                double *equivalent) {
    tintora::FpFirewall firewall;
    return tintora::ColorAtEquivalentDensity(standard, sample, status, equivalent);
}

// EquivalentDensityRatio: how much denser the sample is than the standard,
// in percent, through the standard's own dominant response.
namespace tintora {

double EquivalentDensityRatio(const double *standard, const double *sample, int32_t status) {
    // The response is passed on as it comes, whatever the status makes of
    // it (a wavelength for status 4, a wavelength index for status 5). The
    // selection has measured the standard through it in most cases; those
    // densities are taken from its record.
    const bool selectable = standard != nullptr && status >= 0 && status <= 9;
    SelectionRecord record;
    const int32_t response =
        selectable ? DetermineResponseOf(standard, status, nullptr, &record) : 0;
    // A density that fails stays at 0.0.
    double standardDensity =
        SelectedDensity(standard, status, response, selectable ? &record : nullptr);
    const double sampleDensity = SelectedDensity(sample, status, response, nullptr);
    // A white standard has the density -log10(1) = -0.0; its sign would turn
    // the ratio of a denser sample into -infinity instead of the limit 1000.
    standardDensity = standardDensity + 0.0;
    double ratio = (sampleDensity / standardDensity) * 100.0;
    // K/S is never divided by more than 10, however pale the standard.
    if (ratio > 1000.0) {
        ratio = 1000.0;
    }
    return ratio;
}

}  // namespace tintora
