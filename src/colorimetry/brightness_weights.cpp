/*
 * Supplies the per-wavelength factors that the brightness sum multiplies into reflectances.
 */
#include "colorimetry/brightness_weights.h"

namespace tintora {

// Keep wavelength order: one index picks both weight and reflectance.
const double kBrightnessWeights[kNumBrightnessWeights] = {
    0.225,   // 400 nm
    1.49,    // 410
    3.923,   // 420
    7.451,   // 430
    12.333,  // 440
    17.591,  // 450
    21.028,  // 460
    18.665,  // 470
    11.402,  // 480
    4.569,   // 490
    1.264,   // 500
    0.062,   // 510
    -0.004,  // 520
};

}  // namespace tintora
