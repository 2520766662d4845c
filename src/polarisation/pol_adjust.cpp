// PolReflAdjust: scales a whole spectrum so that its weighted reflectance
// under the caller's polarisation weights meets the caller's targets.
#include <cmath>

#include "frame/domain.h"
#include "frame/export.h"
#include "polarisation/polarisation_internal.h"

namespace {

// Which weight pairs a response reads: 1 -> pair 0, 2 -> pair 1,
// 3 -> pairs 2 and 3, 0 -> all four. Any other response reads none.
bool ResponseUsesPair(int32_t response, int pair) {
    switch (response) {
        case 0:
            return true;
        case 1:
            return pair == 0;
        case 2:
            return pair == 1;
        case 3:
            return pair == 2 || pair == 3;
        default:
            return false;
    }
}

}  // namespace

int32_t TINTORA_CALL TintoraBody_PolReflAdjust(const double *sample, int32_t response,
                                               const double *targets, double *adjusted,
                                               const PolWeights *polWeights) {
    if (sample == nullptr || adjusted == nullptr) {
        return 0;
    }
    const bool usesWeights = response >= 0 && response <= 3;
    // Only the targets and weight arrays that the response reads are needed:
    // a host may leave the others null.
    if (usesWeights) {
        if (targets == nullptr || polWeights == nullptr) {
            return 0;
        }
        for (int pair = 0; pair < 4; ++pair) {
            if (ResponseUsesPair(response, pair) && polWeights->weights[pair] == nullptr) {
                return 0;
            }
        }
    }

    double f0 = 1.0;
    double f1 = 1.0;
    double g2 = 1.0;
    double g3 = 1.0;
    if (ResponseUsesPair(response, 0)) {
        f0 = tintora::PolChannelFactor(polWeights->weights[0], sample, targets[0]);
    }
    if (ResponseUsesPair(response, 1)) {
        f1 = tintora::PolChannelFactor(polWeights->weights[1], sample, targets[1]);
    }
    double h = 0.0;
    if (ResponseUsesPair(response, 2)) {
        g2 = tintora::PolChannelFactor(polWeights->weights[2], sample, targets[2]);
        g3 = tintora::PolChannelFactor(polWeights->weights[3], sample, targets[3]);
        h = g2 + g3;
    }

    double factor;
    switch (response) {
        case 1:
            factor = f0;
            break;
        case 2:
            factor = f1;
            break;
        case 3:
            factor = h * 0.5;
            break;
        case 0:
            factor = ((h + f1) + f0) * 0.25;
            break;
        default:
            factor = 1.0;
            break;
    }
    // A filter only darkens: a factor above 1 is not applied, and a factor of
    // exactly 0 (a zero target) or NaN means "no usable target". A negative
    // factor is kept as it stands.
    if (factor == 0.0 || std::isnan(factor) || factor > 1.0) {
        factor = 1.0;
    }

    // The factor is final before the first write, so adjusted may be sample.
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        adjusted[i] = factor * sample[i];
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflAdjust)(const double *sample, int32_t response,
                                                      const double *targets, double *adjusted,
                                                      const PolWeights *polWeights) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflAdjust(sample, response, targets, adjusted, polWeights);
}
