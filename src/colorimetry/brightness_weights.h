// Weights of the blue-region brightness for the reflectances at 400 to 520 nm
// (wavelength indices 0 to 12); they sum to 99.999.
#ifndef TINTORA_COLORIMETRY_BRIGHTNESS_WEIGHTS_H
#define TINTORA_COLORIMETRY_BRIGHTNESS_WEIGHTS_H

namespace tintora {

constexpr int kNumBrightnessWeights = 13;

extern const double kBrightnessWeights[kNumBrightnessWeights];

}  // namespace tintora

#endif
