// ColorAtEquivalentDensity: the spectrum a sample ink would have if printed
// to the density of a standard, by Kubelka-Munk K/S scaling.
#include <cmath>

#include "frame/export.h"
#include "frame/libm.h"
#include "spectralx_polarisation/equivalent_density_internal.h"

int32_t TINTORA_CALL TintoraBody_ColorAtEquivalentDensity(const double *standard,
                                                          const double *sample, int32_t status,
                                                          double *equivalent) {
    if (standard == nullptr || sample == nullptr || equivalent == nullptr) {
        return 0;
    }
    // An unknown status measures nothing, so there is no ratio to apply.
    if (status < 0 || status > 9) {
        return 0;
    }
    const double ratio = tintora::EquivalentDensityRatio(standard, sample, status);
    for (int i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) {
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
            ks = ((tintora::libm::Pow(1.0 - rho, 2.0) / (rho + rho)) * 100.0) / ratio;
        }
        // Inverse of K/S = (1 - rho)^2 / (2 rho), the root at or below 1.
        equivalent[i] = ((ks + 1.0) - std::sqrt(tintora::libm::Pow(ks, 2.0) + (ks + ks))) * 100.0;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ColorAtEquivalentDensity)(const double *standard,
                                                                 const double *sample,
                                                                 int32_t status,
                                                                 double *equivalent) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ColorAtEquivalentDensity(standard, sample, status, equivalent);
}
