#include "inks/best_visual_tint.h"

#include <cmath>

#include "frame/domain.h"
#include "frame/libm.h"
#include "inks/saunderson.h"
#include "tintora.h"

namespace tintora {

namespace {

// A negative reflectance is measurement noise around "no light": it has no
// logarithm, so it is taken as 0 and follows the limits of that case.
double NoiseFloored(double r) { return r < 0.0 ? 0.0 : r; }

// 2 - ln of the internal reflectance; the constant 2 cancels in the estimate.
double InternalLogDensity(double r) {
    return 2.0 - libm::Log(ReflToInternalRefl(NoiseFloored(r), kBestVisualK1, kBestVisualK2));
}

}  // namespace

void EstimateBestVisualTintRefls(const double *ink, const double *substrate, double tintFraction,
                                 double *tint) {
    for (int i = 0; i < kNumWavelengths; ++i) {
        const double a = InternalLogDensity(substrate[i]);
        const double b = InternalLogDensity(ink[i]);
        double d = (b - a) * tintFraction;
        // Only absorption beyond the substrate's is interpolated. NaN arises
        // from inf - inf or inf * 0 where a value is 0; the tint is then the
        // substrate (and 0 where the substrate is 0).
        if (d < 0.0 || std::isnan(d)) d = 0.0;
        // exp gives 0 where the ink's value is 0 and the tint above 0 %, or
        // where the substrate's value is 0; InternalReflToRefl maps it to 0 %.
        tint[i] = InternalReflToRefl(libm::Exp(2.0 - d - a), kBestVisualK1, kBestVisualK2);
    }
}

}  // namespace tintora
