/*
 * Turns a measured XYZ triple into 8-bit sRGB channels in one pass. The triple is scaled to a
 * white of Y = 1, moved to cone space, corrected by the ratio of the two whites, brought back to
 * XYZ and then converted to linear RGB. Encode clamps and gamma-encodes each channel and reports
 * clipping through a shared flag.
 */
#include "screen_colour.h"

#include <cmath>

namespace report {

namespace {

// Bradford cone response matrix and its inverse.
constexpr double kBradford[3][3] = {
    {0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}};
constexpr double kBradfordInverse[3][3] = {{0.9869929, -0.1470543, 0.1599627},
                                           {0.4323053, 0.5183603, 0.0492912},
                                           {-0.0085287, 0.0400428, 0.9684867}};
// sRGB (IEC 61966-2-1): linear RGB from XYZ relative to the D65 white, Y = 1.
constexpr double kXyzToLinearSrgb[3][3] = {{3.2404542, -1.5371385, -0.4985314},
                                           {-0.9692660, 1.8760108, 0.0415560},
                                           {0.0556434, -0.2040259, 1.0572252}};
constexpr double kD65[3] = {0.95047, 1.0, 1.08883};

// Row by column product; out must be a different array from v, since v is still read after out[0]
// is written.
void Multiply(const double m[3][3], const double v[3], double out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
}

// Sets *clipped but leaves it untouched otherwise, so one out-of-range channel is enough to flag
// the whole colour.
double Encode(double linear, bool *clipped) {
    // A margin so that rounding in a perfect white or black does not count.
    if (linear < -0.001 || linear > 1.001) *clipped = true;
    linear = std::fmin(1.0, std::fmax(0.0, linear));
    // Linear 0.5 encodes to about 0.735, which becomes channel value 188.
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

}  // namespace

ScreenColour XyzToScreenColour(const double xyz[3], const double white[3]) {
    ScreenColour colour;
    for (int i = 0; i < 3; ++i) {
        // The negated comparison also rejects a zero or negative white Y before it is used as a
        // divisor below.
        if (!std::isfinite(xyz[i]) || !std::isfinite(white[i]) || !(white[1] > 0.0)) {
            colour.r = colour.g = colour.b = 128;
            colour.clipped = true;
            return colour;
        }
    }
    double sourceWhite[3] = {white[0] / white[1], 1.0, white[2] / white[1]};
    double scaled[3] = {xyz[0] / white[1], xyz[1] / white[1], xyz[2] / white[1]};
    double coneSource[3], coneTarget[3], cone[3];
    Multiply(kBradford, sourceWhite, coneSource);
    Multiply(kBradford, kD65, coneTarget);
    Multiply(kBradford, scaled, cone);
    // When xyz equals white, cone becomes coneTarget, so the paper white ends up as D65 and shows
    // as 255, 255, 255.
    for (int i = 0; i < 3; ++i) cone[i] *= coneTarget[i] / coneSource[i];
    double adapted[3], linear[3];
    Multiply(kBradfordInverse, cone, adapted);
    Multiply(kXyzToLinearSrgb, adapted, linear);
    unsigned char *channels[3] = {&colour.r, &colour.g, &colour.b};
    for (int i = 0; i < 3; ++i) {
        double encoded = Encode(linear[i], &colour.clipped);
        *channels[i] = static_cast<unsigned char>(std::lround(encoded * 255.0));
    }
    return colour;
}

}  // namespace report
