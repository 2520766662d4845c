// The four response factors of the polarisation adjustment from one pass
// over the four weight pairs.
#include <cmath>

#include "polarisation/polarisation_internal.h"

namespace tintora {

namespace {

// A filter only darkens: a factor above 1 is not applied, and a factor of
// exactly 0 (a zero target) or NaN means "no usable target". A negative
// factor is kept as it stands.
double Usable(double factor) {
    if (factor == 0.0 || std::isnan(factor) || factor > 1.0) return 1.0;
    return factor;
}

}  // namespace

bool PolResponseFactors(const double *sample, const double *targets, const PolWeights *polWeights,
                        double *factors) {
    if (targets == nullptr || polWeights == nullptr) return false;
    for (int pair = 0; pair < 4; ++pair) {
        if (polWeights->weights[pair] == nullptr) return false;
    }
    const double f0 = PolChannelFactor(polWeights->weights[0], sample, targets[0]);
    const double f1 = PolChannelFactor(polWeights->weights[1], sample, targets[1]);
    const double g2 = PolChannelFactor(polWeights->weights[2], sample, targets[2]);
    const double g3 = PolChannelFactor(polWeights->weights[3], sample, targets[3]);
    const double h = g2 + g3;
    factors[0] = Usable(((h + f1) + f0) * 0.25);
    factors[1] = Usable(f0);
    factors[2] = Usable(f1);
    factors[3] = Usable(h * 0.5);
    return true;
}

}  // namespace tintora
