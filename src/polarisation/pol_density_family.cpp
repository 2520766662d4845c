// The polarised density family: each export measures copies of its spectra
// scaled by polarisation factors, then runs the ordinary density function.
#include "densitometry/ccr_channels.h"
#include "densitometry/density_internal.h"
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "polarisation/polarisation_internal.h"

// The polarised twins that share one rule: every spectrum is scaled by the
// factor of its own dominant status 1 response into a local working copy,
// and the ordinary function runs on the copies with all other arguments
// unchanged. The caller's spectra are never written.
namespace {

// Working copy of one optional spectrum: a null spectrum (the paper, when
// the host has none) stays null and its targets are not read.
bool AdjustOptional(const double *spectrum, const double *targets, double *copy,
                    const PolWeights *polWeights, const double **adjusted) {
    if (spectrum == nullptr) {
        *adjusted = nullptr;
        return true;
    }
    if (tintora::PolAdjustOwnResponse(spectrum, targets, copy, polWeights) == 0) {
        return false;
    }
    *adjusted = copy;
    return true;
}

// The adjusted spectra of a single-sample measure (one density, the response
// selection): the sample, then the optional paper.
struct SampleCopies {
    ReflSpectrum sample;
    ReflSpectrum referenceCopy;
    const double *reference = nullptr;
};

bool AdjustSample(const double *sample, const double *sampleTargets, const double *reference,
                  const double *referenceTargets, const PolWeights *polWeights, SampleCopies &c) {
    return tintora::PolAdjustOwnResponse(sample, sampleTargets, c.sample, polWeights) != 0 &&
           AdjustOptional(reference, referenceTargets, c.referenceCopy, polWeights, &c.reference);
}

// The adjusted spectra of the solid-and-tint measures (dot area, dot gain,
// print contrast), in argument order: solid, tint, then the optional paper.
struct SolidTintCopies {
    ReflSpectrum solid;
    ReflSpectrum tint;
    ReflSpectrum referenceCopy;
    const double *reference = nullptr;
};

bool AdjustSolidTint(const double *solid, const double *solidTargets, const double *tint,
                     const double *tintTargets, const double *reference,
                     const double *referenceTargets, const PolWeights *polWeights,
                     SolidTintCopies &c) {
    return tintora::PolAdjustOwnResponse(solid, solidTargets, c.solid, polWeights) != 0 &&
           tintora::PolAdjustOwnResponse(tint, tintTargets, c.tint, polWeights) != 0 &&
           AdjustOptional(reference, referenceTargets, c.referenceCopy, polWeights, &c.reference);
}

}  // namespace

int32_t TINTORA_CALL tintora::PolDetermineDensityResponse(const double *sample,
                                                          const double *sampleTargets,
                                                          int32_t status, const double *reference,
                                                          const double *referenceTargets,
                                                          const PolWeights *polWeights) {
    SampleCopies c;
    if (!AdjustSample(sample, sampleTargets, reference, referenceTargets, polWeights, c)) return 0;
    return DetermineDensityResponse(c.sample, status, c.reference);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolDetermineDensityResponse(
    const double *sample, const double *sampleTargets, int32_t status, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights) {
    tintora::FpFirewall firewall;
    return tintora::PolDetermineDensityResponse(sample, sampleTargets, status, reference,
                                                referenceTargets, polWeights);
}

int32_t TINTORA_CALL tintora::PolReflToDensity(const double *sample, const double *sampleTargets,
                                               const double *reference,
                                               const double *referenceTargets,
                                               const PolWeights *polWeights, int32_t status,
                                               int32_t response, double *density) {
    SampleCopies c;
    if (!AdjustSample(sample, sampleTargets, reference, referenceTargets, polWeights, c)) return 0;
    return ReflToDensity(c.sample, c.reference, status, response, density);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL
PolReflToDensity(const double *sample, const double *sampleTargets, const double *reference,
                 const double *referenceTargets, const PolWeights *polWeights, int32_t status,
                 int32_t response, double *density) {
    tintora::FpFirewall firewall;
    return tintora::PolReflToDensity(sample, sampleTargets, reference, referenceTargets, polWeights,
                                     status, response, density);
}

int32_t TINTORA_CALL tintora::PolReflToDotArea(const double *solid, const double *solidTargets,
                                               const double *tint, const double *tintTargets,
                                               const double *reference,
                                               const double *referenceTargets,
                                               const PolWeights *polWeights, int32_t status,
                                               int32_t response, double nFactor, double *dotArea) {
    SolidTintCopies c;
    if (!AdjustSolidTint(solid, solidTargets, tint, tintTargets, reference, referenceTargets,
                         polWeights, c)) {
        return 0;
    }
    return ReflToDotArea(c.solid, c.tint, c.reference, status, response, nFactor, dotArea);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolReflToDotArea(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, double *dotArea) {
    tintora::FpFirewall firewall;
    return tintora::PolReflToDotArea(solid, solidTargets, tint, tintTargets, reference,
                                     referenceTargets, polWeights, status, response, nFactor,
                                     dotArea);
}

int32_t TINTORA_CALL tintora::PolReflToDotGain(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, int32_t nominalDotArea, double *dotGain) {
    SolidTintCopies c;
    if (!AdjustSolidTint(solid, solidTargets, tint, tintTargets, reference, referenceTargets,
                         polWeights, c)) {
        return 0;
    }
    return ReflToDotGain(c.solid, c.tint, c.reference, status, response, nFactor, nominalDotArea,
                         dotGain);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolReflToDotGain(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, int32_t nominalDotArea, double *dotGain) {
    tintora::FpFirewall firewall;
    return tintora::PolReflToDotGain(solid, solidTargets, tint, tintTargets, reference,
                                     referenceTargets, polWeights, status, response, nFactor,
                                     nominalDotArea, dotGain);
}

int32_t TINTORA_CALL tintora::PolReflToPrintContrast(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *printContrast) {
    SolidTintCopies c;
    if (!AdjustSolidTint(solid, solidTargets, tint, tintTargets, reference, referenceTargets,
                         polWeights, c)) {
        return 0;
    }
    return ReflToPrintContrast(c.solid, c.tint, c.reference, status, response, printContrast);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolReflToPrintContrast(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *printContrast) {
    tintora::FpFirewall firewall;
    return tintora::PolReflToPrintContrast(solid, solidTargets, tint, tintTargets, reference,
                                           referenceTargets, polWeights, status, response,
                                           printContrast);
}

int32_t TINTORA_CALL tintora::PolReflToTrap(const double *secondInk, const double *secondInkTargets,
                                            const double *firstInk, const double *firstInkTargets,
                                            const double *overprint, const double *overprintTargets,
                                            const double *reference, const double *referenceTargets,
                                            const PolWeights *polWeights, int32_t status,
                                            int32_t response, double *trap) {
    ReflSpectrum secondInkCopy;
    ReflSpectrum firstInkCopy;
    ReflSpectrum overprintCopy;
    ReflSpectrum referenceCopy;
    const double *adjustedReference = nullptr;
    if (tintora::PolAdjustOwnResponse(secondInk, secondInkTargets, secondInkCopy, polWeights) ==
            0 ||
        tintora::PolAdjustOwnResponse(firstInk, firstInkTargets, firstInkCopy, polWeights) == 0 ||
        tintora::PolAdjustOwnResponse(overprint, overprintTargets, overprintCopy, polWeights) ==
            0 ||
        !AdjustOptional(reference, referenceTargets, referenceCopy, polWeights,
                        &adjustedReference)) {
        return 0;
    }
    return ReflToTrap(secondInkCopy, firstInkCopy, overprintCopy, adjustedReference, status,
                      response, trap);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolReflToTrap(
    const double *secondInk, const double *secondInkTargets, const double *firstInk,
    const double *firstInkTargets, const double *overprint, const double *overprintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *trap) {
    tintora::FpFirewall firewall;
    return tintora::PolReflToTrap(secondInk, secondInkTargets, firstInk, firstInkTargets, overprint,
                                  overprintTargets, reference, referenceTargets, polWeights, status,
                                  response, trap);
}

// PolReflToDensities: a density set in which every response is measured on
// a copy of the sample scaled by that response's own polarisation channel.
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

int32_t TINTORA_CALL tintora::PolReflToDensities(const double *sample, const double *sampleTargets,
                                                 const double *reference,
                                                 const double *referenceTargets,
                                                 const PolWeights *polWeights, int32_t status,
                                                 double *set) {
    if (set == nullptr || sample == nullptr || !tintora::IsStatus(status)) {
        return 0;
    }
    for (int r = 0; r < tintora::kNumResponses; ++r) {
        set[r] = 0.0;
    }
    return tintora::PolDensitySetOf(sample, sampleTargets, reference, referenceTargets, polWeights,
                                    status, 0x1FFu, set);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL PolReflToDensities(
    const double *sample, const double *sampleTargets, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *set) {
    tintora::FpFirewall firewall;
    return tintora::PolReflToDensities(sample, sampleTargets, reference, referenceTargets,
                                       polWeights, status, set);
}

// PolReflToHueGray: Preucil grayness and hue error of the polarised density
// set, each colour density taken on a copy scaled by its own channel.
namespace {
// The measures read the colour responses 1 to 3 only (entries 4 to 8 of
// these statuses' sets are 0.0); the visual entry is not measured.
constexpr uint32_t kColourEntries = 0x0Eu;
}  // namespace

int32_t TINTORA_CALL tintora::PolReflToHueGray(const double *sample, const double *sampleTargets,
                                               const double *reference,
                                               const double *referenceTargets,
                                               const PolWeights *polWeights, int32_t status,
                                               double *grayness, double *hueError) {
    // Status 5 has no colour responses to compare.
    if (sample == nullptr || grayness == nullptr || hueError == nullptr ||
        !tintora::IsStatus(status) || status == tintora::kStatusSpectralX) {
        return 0;
    }
    // The HiFi and Hexachrome colour responses are those of status 1; their
    // band responses would only disturb the largest and smallest density.
    if (status == 6 || status == 7) {
        status = 1;
    }
    DensitySet set = {};
    if (tintora::PolDensitySetOf(sample, sampleTargets, reference, referenceTargets, polWeights,
                                 status, kColourEntries, set) == 0) {
        return 0;
    }
    tintora::HueGrayOfSet(set, grayness, hueError);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL
PolReflToHueGray(const double *sample, const double *sampleTargets, const double *reference,
                 const double *referenceTargets, const PolWeights *polWeights, int32_t status,
                 double *grayness, double *hueError) {
    tintora::FpFirewall firewall;
    return tintora::PolReflToHueGray(sample, sampleTargets, reference, referenceTargets, polWeights,
                                     status, grayness, hueError);
}
