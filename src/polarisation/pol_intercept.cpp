// ReflToPolIntercept: how far a sample's own status 1 filtered reflectance
// lies from the reflectance that three measured densities imply, for the
// response in which the sample is densest.
#include "densitometry/density_weight_table.h"
#include "frame/export.h"
#include "frame/libm.h"

namespace {

constexpr int32_t kPolStatus = 1;

// (S_k * 0.01 - 10^-density * 100000) * 0.1: with a row summing to 100000,
// 10000 times the difference of the two reflectance factors.
double InterceptOfResponse(const double *sample, int32_t response, double density) {
    const double s =
        tintora::WeightedRowSum(tintora::DensityWeightTable[kPolStatus][response], sample);
    return (s * 0.01 - tintora::libm::Pow(10.0, -density) * 100000.0) * 0.1;
}

}  // namespace

int32_t TINTORA_CALL TintoraBody_ReflToPolIntercept(const double *sample, double density1,
                                                    double density2, double density3,
                                                    double *intercept) {
    if (sample == nullptr || intercept == nullptr) {
        return 0;
    }
    const double a1 = InterceptOfResponse(sample, 1, density1);
    const double a2 = InterceptOfResponse(sample, 2, density2);
    const double a3 = InterceptOfResponse(sample, 3, density3);
    switch (DetermineDensityResponse(sample, kPolStatus, nullptr)) {
        case 1:
            *intercept = a1;
            break;
        case 2:
            *intercept = a2;
            break;
        case 3:
            *intercept = a3;
            break;
        default:
            // Achromatic, or no positive colour density: no response stands
            // out, so the three differences are averaged.
            *intercept = ((a3 + a2) + a1) * 0.3333333333333333;
            break;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToPolIntercept)(const double *sample, double density1,
                                                           double density2, double density3,
                                                           double *intercept) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToPolIntercept(sample, density1, density2, density3, intercept);
}
