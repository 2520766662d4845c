// XYZ of a reflectance spectrum: the weighted sums of the 31 reflectances with
// the integer weights of the chosen illuminant and observer.
#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"
#include "frame/ordered_add.h"

namespace {

// The weights are in units of 0.00001 per percent of reflectance.
constexpr double kWeightScale = 0.00001;

// Every export validates its index against the internal count; the public
// header advertises the same count to hosts.
static_assert(tintora::kNumIlluminantObservers == TINTORA_NUM_ILLUMINANT_OBSERVERS,
              "the illuminant tables and the public header disagree on the count");

}  // namespace

int32_t TINTORA_CALL tintora::ReflToXYZ(const double *sample, int32_t illuminantObserver,
                                        double *xyz) {
    if (sample == nullptr || xyz == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    const double(&w)[3][tintora::kNumWavelengths] =
        tintora::kTristimulusWeightsAsDouble.w[illuminantObserver];
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
#pragma GCC unroll 31
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        x = tintora::AddInOrder(x, sample[i] * w[0][i]);
        y = tintora::AddInOrder(y, sample[i] * w[1][i]);
        z = tintora::AddInOrder(z, sample[i] * w[2][i]);
    }
    xyz[0] = x * kWeightScale;
    xyz[1] = y * kWeightScale;
    xyz[2] = z * kWeightScale;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToXYZ(const double *sample, int32_t illuminantObserver,
                                                 double *xyz) {
    tintora::FpFirewall firewall;
    return tintora::ReflToXYZ(sample, illuminantObserver, xyz);
}

int32_t TINTORA_CALL tintora::GetNumIlluminantObservers(void) {
    return tintora::kNumIlluminantObservers;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNumIlluminantObservers(void) {
    tintora::FpFirewall firewall;
    return tintora::GetNumIlluminantObservers();
}

int32_t TINTORA_CALL tintora::ReflToXYZs(const double *sample, int32_t illuminantObserver,
                                         double *xContributions, double *yContributions,
                                         double *zContributions) {
    if (sample == nullptr || xContributions == nullptr || yContributions == nullptr ||
        zContributions == nullptr) {
        return 0;
    }
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    const int32_t(&w)[3][tintora::kNumWavelengths] =
        tintora::kTristimulusWeights[illuminantObserver];
    // Each term scaled on its own: the contributions sum to ReflToXYZ's values
    // up to rounding, not bit for bit.
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        xContributions[i] = (static_cast<double>(w[0][i]) * sample[i]) * kWeightScale;
        yContributions[i] = (static_cast<double>(w[1][i]) * sample[i]) * kWeightScale;
        zContributions[i] = (static_cast<double>(w[2][i]) * sample[i]) * kWeightScale;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToXYZs(const double *sample, int32_t illuminantObserver,
                                                  double *xContributions, double *yContributions,
                                                  double *zContributions) {
    tintora::FpFirewall firewall;
    return tintora::ReflToXYZs(sample, illuminantObserver, xContributions, yContributions,
                               zContributions);
}
