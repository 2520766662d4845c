// CalculateCCRDensities: the density set of the CCR statuses 8 and 9.
#include "densitometry/ccr_channels.h"
#include "frame/domain.h"
#include "frame/export.h"

namespace {
constexpr int kSetSize = tintora::kNumResponses;
constexpr int kCorrectedEntries = 4;
}  // namespace

namespace tintora {

double CcrNetDensity(const CcrChannels &sample, const CcrChannels *reference, int32_t entry) {
    const double d = CcrDensity(sample, entry);
    if (reference == nullptr) return d;
    return d - CcrDensity(*reference, entry);
}

}  // namespace tintora

int32_t TINTORA_CALL tintora::CalculateCCRDensities(const double *sample, const double *reference,
                                                    int32_t status, double *set) {
    // Without a set there is nowhere to put the result: refuse before any work.
    if (set == nullptr) return 0;
    // The filtered reflectances need a sample and a status of the table; only
    // the two CCR statuses have a correction. Nothing is written otherwise.
    if (sample == nullptr || !tintora::IsStatus(status)) return 0;
    if (!tintora::IsCcrStatus(status)) return 0;

    // The paper goes through the whole procedure with its own ratios and fade;
    // its final densities are subtracted.
    const tintora::CcrChannels channels = tintora::CcrCorrectedChannels(sample, status);
    tintora::CcrChannels paper;
    if (reference != nullptr) paper = tintora::CcrCorrectedChannels(reference, status);
    for (int i = kCorrectedEntries; i < kSetSize; ++i) set[i] = 0.0;
    for (int i = 0; i < kCorrectedEntries; ++i) {
        set[i] = tintora::CcrNetDensity(channels, reference != nullptr ? &paper : nullptr, i);
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL CalculateCCRDensities(const double *sample,
                                                             const double *reference,
                                                             int32_t status, double *set) {
    tintora::FpFirewall firewall;
    return tintora::CalculateCCRDensities(sample, reference, status, set);
}
