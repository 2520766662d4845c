#include "inks/saunderson.h"

namespace tintora {

double ReflToInternalRefl(double r, double k1, double k2) {
    const double d = r * 0.01;
    return 100.0 * (d - k1) / (1.0 - k1 - k2 + d * k2);
}

double InternalReflToRefl(double ri, double k1, double k2) {
    const double d = ri * 0.01;
    // A print that returns no light from inside shows only its surface
    // reflection: the formula tends to 100 k1 as d goes to 0 (from either
    // side), but at 0 itself it divides infinities or 0 by 0.
    if (d == 0.0) return 100.0 * k1;
    return 100.0 * (1.0 - k1 - k2 + k1 / d) / (1.0 / d - k2);
}

}  // namespace tintora
