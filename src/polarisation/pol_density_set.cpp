// PolReflToDensities: a density set in which every response is measured on
// a copy of the sample scaled by that response's own polarisation channel.
#include "densitometry/ccr_channels.h"
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "polarisation/polarisation_internal.h"

namespace tintora {

namespace {

constexpr int kChannels = 4;

// The channel whose factor scales each response: the visual and colour
// responses their own (0 to 3), the bands the channels of the regions of
// their default centres (530 nm green, 630 and 620 nm red, 440 nm blue),
// also after a band has been moved.
constexpr int32_t kChannelOfResponse[kNumResponses] = {0, 1, 2, 3, 2, 1, 1, 3, 1};

// The responses each status measures: visual and colour responses, and the
// HiFi or Hexachrome bands. Statuses 8 and 9 go response by response too.
constexpr uint32_t kFourResponses = 0x0Fu;
constexpr uint32_t kHiFiResponses = 0x7Fu;
constexpr uint32_t kHexachromeResponses = 0x18Fu;

uint32_t ResponsesOf(int32_t status) {
    if (status == kStatusHiFi) return kHiFiResponses;
    if (status == kStatusHexachrome) return kHexachromeResponses;
    return kFourResponses;
}

}  // namespace

int32_t PolDensitySetOf(const double *sample, const double *sampleTargets, const double *reference,
                        const double *referenceTargets, const PolWeights *polWeights,
                        int32_t status, uint32_t entries, double *set) {
    ReflSpectrum referenceCopy;
    const double *adjustedReference = nullptr;
    if (reference != nullptr) {
        if (PolAdjustOwnResponse(reference, referenceTargets, referenceCopy, polWeights) == 0) {
            return 0;
        }
        adjustedReference = referenceCopy;
    }

    // The single-wavelength statuses have no responses to scale apart: the
    // whole set comes from the sample scaled by its own dominant response.
    if (IsWavelengthStatus(status)) {
        ReflSpectrum sampleCopy;
        if (PolAdjustOwnResponse(sample, sampleTargets, sampleCopy, polWeights) == 0) return 0;
        return ReflToDensities(sampleCopy, adjustedReference, status, set);
    }

    // One copy per channel that a wanted response reads; the responses that
    // share a channel share its copy.
    double factors[kChannels];
    if (!PolResponseFactors(sample, sampleTargets, polWeights, factors)) return 0;
    const uint32_t wanted = ResponsesOf(status) & entries;
    bool scaled[kChannels] = {};
    ReflSpectrum copies[kChannels];
    for (int32_t r = 0; r < kNumResponses; ++r) {
        if ((wanted >> r & 1u) == 0) continue;
        const int32_t c = kChannelOfResponse[r];
        if (scaled[c]) continue;
        for (int i = 0; i < kNumWavelengths; ++i) copies[c][i] = factors[c] * sample[i];
        scaled[c] = true;
    }

    if (status == kStatusCcr9) {
        // A status 9 density is the CCR value of its copy; the reference's
        // corrected channels are the same for every response.
        CcrChannels paper;
        if (adjustedReference != nullptr) paper = CcrCorrectedChannels(adjustedReference, status);
        for (int32_t r = 0; r < 4; ++r) {
            if ((wanted >> r & 1u) == 0) continue;
            const CcrChannels channels = CcrCorrectedChannels(copies[r], status);
            set[r] = CcrNetDensity(channels, adjustedReference != nullptr ? &paper : nullptr, r);
        }
        return 1;
    }
    for (int32_t r = 0; r < kNumResponses; ++r) {
        if ((wanted >> r & 1u) == 0) continue;
        const double d = TableDensity(copies[kChannelOfResponse[r]], status, r);
        set[r] = adjustedReference != nullptr ? d - TableDensity(adjustedReference, status, r) : d;
    }
    return 1;
}

}  // namespace tintora

int32_t TINTORA_CALL TintoraBody_PolReflToDensities(
    const double *sample, const double *sampleTargets, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *set) {
    if (set == nullptr || sample == nullptr || !tintora::IsStatus(status)) {
        return 0;
    }
    for (int r = 0; r < tintora::kNumResponses; ++r) {
        set[r] = 0.0;
    }
    return tintora::PolDensitySetOf(sample, sampleTargets, reference, referenceTargets, polWeights,
                                    status, 0x1FFu, set);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflToDensities)(
    const double *sample, const double *sampleTargets, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *set) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflToDensities(sample, sampleTargets, reference, referenceTargets,
                                            polWeights, status, set);
}
