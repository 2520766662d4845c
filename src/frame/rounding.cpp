#include "frame/rounding.h"

#include <cmath>

#include "frame/libm.h"

namespace tintora {

double ApproxCubeRoot(double t) {
    // The exponent is the ten-digit decimal, not 1/3, and the power is taken
    // through exp and log rather than pow: both choices show in the last bit.
    return libm::Exp(kCubeRootExponent * libm::Log(t));
}

double RoundToHundredths(double v) {
    // The integer part stays a double, so that |v| beyond the 32-bit range and
    // NaN remain defined (NaN fails v >= 0 and passes through the trunc). Adding
    // +0.0 turns a -0 from a small negative v into +0: a b' of -0 would flip
    // atan2 to the other side of the negative a* axis.
    double n = std::trunc(v >= 0.0 ? v * 100.0 + 0.5 : v * 100.0 - 0.5);
    n = n + 0.0;
    return n * 0.01;
}

double RoundToMillionths(double v) {
    // +0.5 for both signs: negative values move toward zero on most inputs, and
    // a -0 result is kept as it is.
    return std::trunc(v * 1000000.0 + 0.5) * 0.000001;
}

int32_t RoundToInt(double x) {
    if (!(std::fabs(x) < 2147483648.0)) return 0;  // NaN or beyond 32 bits
    const double t = std::trunc(x);
    const double f = x - t;
    double r = t;
    if (f >= 0.5) {
        r = t + 1.0;
    } else if (f <= -0.5) {
        r = t - 1.0;
    }
    // x in [2^31 - 0.5, 2^31) rounds to 2^31, which no int32_t holds.
    if (!(r < 2147483648.0)) return 0;
    return static_cast<int32_t>(r);
}

}  // namespace tintora
