// Polarisation intercept and adjustment: how far a sample lies from what its
// measured densities imply, and the scaling of a spectrum so that its
// weighted reflectance under the caller's polarisation weights meets the
// caller's targets.
#include <cmath>

#include "densitometry/density_weight_table.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"
#include "polarisation/polarisation_internal.h"

// ReflToPolIntercept: how far a sample's own status 1 filtered reflectance
// lies from the reflectance that three measured densities imply, for the
// response in which the sample is densest.
namespace {

using tintora::kStatusE;

// (S_k * 0.01 - 10^-density * 100000) * 0.1: with a row summing to 100000,
// 10000 times the difference of the two reflectance factors.
double InterceptOfResponse(const double *sample, int32_t response, double density) {
    const double s =
        tintora::WeightedRowSum(tintora::DensityWeightTable[kStatusE][response], sample);
    return (s * 0.01 - tintora::libm::Pow(10.0, -density) * 100000.0) * 0.1;
}

}  // namespace

int32_t TINTORA_CALL tintora::ReflToPolIntercept(const double *sample, double density1,
                                                 double density2, double density3,
                                                 double *intercept) {
    if (sample == nullptr || intercept == nullptr) {
        return 0;
    }
    const double a1 = InterceptOfResponse(sample, 1, density1);
    const double a2 = InterceptOfResponse(sample, 2, density2);
    const double a3 = InterceptOfResponse(sample, 3, density3);
    switch (DetermineDensityResponse(sample, kStatusE, nullptr)) {
        case 1:
            *intercept = a1;
            break;
        case 2:
            *intercept = a2;
            break;
        case 3:
            *intercept = a3;
            break;
        default:
            // Achromatic, or no positive colour density: no response stands
            // out, so the three differences are averaged.
            *intercept = ((a3 + a2) + a1) * 0.3333333333333333;
            break;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToPolIntercept(const double *sample, double density1,
                                                          double density2, double density3,
                                                          double *intercept) {
    tintora::FpFirewall firewall;
    return tintora::ReflToPolIntercept(sample, density1, density2, density3, intercept);
}

// The adjustment: channel factors of the weight pairs, the factor of a
// response from them, and the scaled spectrum.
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

// The factor of a response from the channel factors f0 and f1 and the sum h
// of the factors of pairs 2 and 3: response 0 averages all four channels,
// response 3 its two. Any other response is not scaled.
double ResponseFactor(int32_t response, double f0, double f1, double h) {
    switch (response) {
        case 1:
            return f0;
        case 2:
            return f1;
        case 3:
            return h * 0.5;
        case 0:
            return ((h + f1) + f0) * 0.25;
        default:
            return 1.0;
    }
}

// A filter only darkens: a factor above 1 is not applied, and a factor of
// exactly 0 (a zero target) or NaN means "no usable target". A negative
// factor is kept as it stands.
double UsableFactor(double factor) {
    if (factor == 0.0 || std::isnan(factor) || factor > 1.0) return 1.0;
    return factor;
}

// The factor of a response, with only the pairs that it reads taken; the
// caller has checked that those pairs are given.
double PolAdjustFactor(const double *sample, int32_t response, const double *targets,
                       const PolWeights *polWeights) {
    double f0 = 1.0;
    double f1 = 1.0;
    double h = 0.0;
    if (ResponseUsesPair(response, 0)) {
        f0 = PolChannelFactor(polWeights->weights[0], sample, targets[0]);
    }
    if (ResponseUsesPair(response, 1)) {
        f1 = PolChannelFactor(polWeights->weights[1], sample, targets[1]);
    }
    if (ResponseUsesPair(response, 2)) {
        const double g2 = PolChannelFactor(polWeights->weights[2], sample, targets[2]);
        const double g3 = PolChannelFactor(polWeights->weights[3], sample, targets[3]);
        h = g2 + g3;
    }
    return UsableFactor(ResponseFactor(response, f0, f1, h));
}

// Whether the targets and weight arrays that a response reads are given.
bool PolAdjustTakesPairs(int32_t response, const double *targets, const PolWeights *polWeights) {
    if (!tintora::IsFilterResponse(response)) return true;
    // Only the targets and weight arrays that the response reads are needed:
    // a host may leave the others null.
    if (targets == nullptr || polWeights == nullptr) return false;
    for (int pair = 0; pair < 4; ++pair) {
        if (ResponseUsesPair(response, pair) && polWeights->weights[pair] == nullptr) return false;
    }
    return true;
}

}  // namespace

bool PolResponseFactors(const double *sample, const double *targets, const PolWeights *polWeights,
                        double *factors) {
    // Response 0 reads all four pairs.
    if (!PolAdjustTakesPairs(0, targets, polWeights)) return false;
    const double f0 = PolChannelFactor(polWeights->weights[0], sample, targets[0]);
    const double f1 = PolChannelFactor(polWeights->weights[1], sample, targets[1]);
    const double g2 = PolChannelFactor(polWeights->weights[2], sample, targets[2]);
    const double g3 = PolChannelFactor(polWeights->weights[3], sample, targets[3]);
    const double h = g2 + g3;
    for (int32_t response = 0; response < 4; ++response) {
        factors[response] = UsableFactor(ResponseFactor(response, f0, f1, h));
    }
    return true;
}

}  // namespace tintora

int32_t TINTORA_CALL tintora::PolReflAdjust(const double *sample, int32_t response,
                                            const double *targets, double *adjusted,
                                            const PolWeights *polWeights) {
    if (sample == nullptr || adjusted == nullptr) return 0;
    if (!tintora::PolAdjustTakesPairs(response, targets, polWeights)) return 0;

    const double factor = tintora::PolAdjustFactor(sample, response, targets, polWeights);
    // The factor is final before the first write, so adjusted may be sample.
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        adjusted[i] = factor * sample[i];
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolReflAdjust(const double *sample, int32_t response,
                                                     const double *targets, double *adjusted,
                                                     const PolWeights *polWeights) {
    tintora::FpFirewall firewall;
    return tintora::PolReflAdjust(sample, response, targets, adjusted, polWeights);
}

// PolAdjustOwnResponse: the polarisation adjustment through the status 1
// response in which the spectrum itself is densest.
namespace tintora {

int32_t PolAdjustOwnResponse(const double *sample, const double *targets, double *adjusted,
                             const PolWeights *polWeights) {
    // A null sample gives response 0 here and then fails in PolReflAdjust.
    const int32_t response = DetermineDensityResponse(sample, kStatusE, nullptr);
    return tintora::PolReflAdjust(sample, response, targets, adjusted, polWeights);
}

}  // namespace tintora
