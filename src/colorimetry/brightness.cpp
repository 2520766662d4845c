// Brightness: a weighted mean of the reflectance in the blue region, 400 to
// 520 nm; longer wavelengths take no part.
#include "colorimetry/brightness_weights.h"
#include "frame/export.h"

namespace {

// Wavelength indices in the order the products are summed. The last one, 520
// nm, has the only negative weight: adding R * -0.004 is bit for bit the same
// as subtracting R * 0.004.
constexpr int kSumOrder[tintora::kNumBrightnessWeights] = {8, 3, 2,  11, 4, 5, 7,
                                                           1, 6, 10, 9,  0, 12};

}  // namespace

int32_t TINTORA_CALL TintoraBody_ReflToBrightness(const double *sample, double *brightness) {
    if (sample == nullptr || brightness == nullptr) return 0;
    double total = sample[kSumOrder[0]] * tintora::kBrightnessWeights[kSumOrder[0]];
    for (int k = 1; k < tintora::kNumBrightnessWeights; ++k) {
        const int i = kSumOrder[k];
        total = total + sample[i] * tintora::kBrightnessWeights[i];
    }
    *brightness = total * 0.01;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToBrightness)(const double *sample, double *brightness) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToBrightness(sample, brightness);
}
