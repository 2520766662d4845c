/*
 * Supplies three independent weighting terms of the CMC(l:c) difference, each computed from its
 * argument alone.
 */
#include "difference/cmc_weights.h"

#include <cmath>

#include "colorimetry/angle_constants.h"
#include "frame/libm.h"

namespace tintora {

double CmcLightnessWeight(double lightness) {
    // At L* 16 this curve gives about 0.5112, so it nearly meets the constant 0.511.
    if (lightness > 16.0) return 0.040975 * lightness / (1.0 + 0.01765 * lightness);
    return 0.511;
}

double CmcChromaWeight(double chroma) { return 0.0638 * chroma / (1.0 + 0.0131 * chroma) + 0.638; }

double CmcHueTerm(double hue) {
    if (hue > 164.0 && hue < 345.0) {
        return 0.56 + std::fabs(0.2 * libm::Cos((hue + 168.0) * kRadiansPerDegree));
    }
    return 0.36 + std::fabs(0.4 * libm::Cos((hue + 35.0) * kRadiansPerDegree));
}

}  // namespace tintora
