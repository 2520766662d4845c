// Channel factor of one polarisation weight pair.
#include "frame/domain.h"
#include "polarisation/polarisation_internal.h"

namespace tintora {

double PolChannelFactor(const double *weights, const double *spectrum, double target) {
    double sum = 0.0;
    for (int i = 0; i < kNumWavelengths; ++i) {
        sum = sum + weights[i] * spectrum[i];
    }
    // A spectrum that the weights do not see at all gives no information
    // about the filter: leave the channel unscaled.
    if (sum == 0.0) {
        return 1.0;
    }
    return target / sum;
}

}  // namespace tintora
