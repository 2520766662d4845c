#include "difference/verbal_wording.h"

#include <cmath>

#include "difference/verbal_texts.h"

namespace tintora {
namespace {

// Hue sectors, each covering lower < h <= upper, with the word for a
// counter-clockwise turn (difference >= 0) and for a clockwise one.
struct HueSector {
    double lower;
    double upper;
    const char *counterClockwise;
    const char *clockwise;
};

constexpr HueSector kHueSectors[] = {
    {35.0, 55.0, kTooYellow, kTooRed},     {55.0, 125.0, kTooGreen, kTooRed},
    {125.0, 145.0, kTooGreen, kTooYellow}, {145.0, 215.0, kTooBlue, kTooYellow},
    {215.0, 235.0, kTooBlue, kTooGreen},   {235.0, 305.0, kTooRed, kTooGreen},
    {305.0, 325.0, kTooRed, kTooBlue},
};

}  // namespace

const char *AxisWord(float difference, const char *positive, const char *negative) {
    const double d = difference;
    if (std::fabs(d) <= 0.5) return kOnTarget;
    return (d >= 0.0) ? positive : negative;
}

const char *HueTurnWord(float standardHue, float hueDifference) {
    const double dh = hueDifference;
    if (std::fabs(dh) <= 0.5) return kOnTarget;
    const double h = standardHue;
    for (const HueSector &sector : kHueSectors) {
        if (sector.lower < h && h <= sector.upper) {
            return (dh >= 0.0) ? sector.counterClockwise : sector.clockwise;
        }
    }
    // Around red: h <= 35 or h > 325 (a NaN hue lands here too).
    return (dh >= 0.0) ? kTooYellow : kTooBlue;
}

}  // namespace tintora
