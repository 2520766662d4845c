#include <cmath>

#include "densitometry/density_internal.h"
#include "frame/libm.h"

namespace tintora {

double ReflPercentToDensity(double r) {
    // A floor of 1e-5 % keeps the logarithm finite; NaN fails the comparison
    // below and is floored as well, so the density is at most 7.
    if (!(r >= 1e-5)) r = 1e-5;
    return -libm::Log10(r * 0.01);
}

}  // namespace tintora
