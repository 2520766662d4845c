// PolReflToDensities: a density set in which every response is measured on
// a copy of the sample scaled by that response's own polarisation channel.
#include "frame/export.h"
#include "spectralx_polarisation/polarisation_internal.h"

namespace {

// A band response and the colour channel whose polarisation factor scales
// it. The channels follow the regions of the bands' default centres (530 nm
// green, 630 and 620 nm red, 440 nm blue), also after a band has been moved.
struct BandChannel {
    int32_t response;
    int32_t channel;
};

constexpr BandChannel kHiFiBands[] = {{4, 2}, {5, 1}, {6, 1}};
constexpr BandChannel kHexachromeBands[] = {{7, 3}, {8, 1}};

// Scales the sample for one channel and takes one density into its entry.
// The density's own result is not tested: a failed entry keeps the 0.0 the
// set was cleared to. Returns 0 only when the adjustment itself fails.
int32_t MeasureScaled(const double *sample, const double *sampleTargets, const double *reference,
                      const PolWeights *polWeights, int32_t status, int32_t response,
                      int32_t channel, double *set) {
    ReflSpectrum copy;
    if (PolReflAdjust(sample, channel, sampleTargets, copy, polWeights) == 0) {
        return 0;
    }
    ReflToDensity(copy, reference, status, response, &set[response]);
    return 1;
}

}  // namespace

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolReflToDensities(
    const double *sample, const double *sampleTargets, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *set) {
    if (set == nullptr || sample == nullptr || status < 0 || status > 9) {
        return 0;
    }
    for (int r = 0; r < TINTORA_NUM_RESPONSES; ++r) {
        set[r] = 0.0;
    }

    ReflSpectrum referenceCopy;
    const double *adjustedReference = nullptr;
    if (reference != nullptr) {
        if (tintora::PolAdjustOwnResponse(reference, referenceTargets, referenceCopy, polWeights) ==
            0) {
            return 0;
        }
        adjustedReference = referenceCopy;
    }

    // The single-wavelength statuses have no responses to scale apart: the
    // whole set comes from the sample scaled by its own dominant response.
    if (status == 4 || status == 5) {
        ReflSpectrum sampleCopy;
        if (tintora::PolAdjustOwnResponse(sample, sampleTargets, sampleCopy, polWeights) == 0) {
            return 0;
        }
        return ReflToDensities(sampleCopy, adjustedReference, status, set);
    }

    // Visual (response 0 takes the mean of the four channels) and the three
    // colour responses; statuses 8 and 9 go through ReflToDensity as well.
    for (int32_t k = 0; k <= 3; ++k) {
        if (MeasureScaled(sample, sampleTargets, adjustedReference, polWeights, status, k, k,
                          set) == 0) {
            return 0;
        }
    }
    if (status == 6) {
        for (const BandChannel &band : kHiFiBands) {
            if (MeasureScaled(sample, sampleTargets, adjustedReference, polWeights, status,
                              band.response, band.channel, set) == 0) {
                return 0;
            }
        }
    } else if (status == 7) {
        for (const BandChannel &band : kHexachromeBands) {
            if (MeasureScaled(sample, sampleTargets, adjustedReference, polWeights, status,
                              band.response, band.channel, set) == 0) {
                return 0;
            }
        }
    }
    return 1;
}
