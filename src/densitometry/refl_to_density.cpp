// Density of a spectrum through one status and response.
#include "densitometry/ccr_channels.h"
#include "densitometry/density_internal.h"
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/export.h"

namespace {

using tintora::kStatusCcr9;
using tintora::kStatusSingleWavelength;
using tintora::kStatusSpectralX;

}  // namespace

int32_t TINTORA_CALL TintoraBody_ReflToDensity(const double *sample, const double *reference,
                                               int32_t status, int32_t response, double *density) {
    if (sample == nullptr || density == nullptr) return 0;
    if (!tintora::IsStatus(status)) return 0;

    if (status == kStatusSingleWavelength) {
        // A wavelength in nm, 391 to 709; no reference is used.
        const int32_t k = tintora::SingleWavelengthIndex(response);
        if (k < 0) return 0;
        *density = tintora::BoundedDensity(tintora::ReflPercentToDensity(sample[k]));
        return 1;
    }
    if (status == kStatusSpectralX) {
        // Statuses 5 and 9 take a wavelength index as "response".
        if (!tintora::IsWavelengthIndex(response)) return 0;
        // The Spectral X density is already net of the reference; its result
        // is not needed, and d keeps 0 should it write nothing.
        double d = 0.0;
        CalculateSpectralXDensity(sample, reference, response, &d, nullptr);
        *density = tintora::BoundedDensity(d);
        return 1;
    }
    if (status == kStatusCcr9) {
        // A status 9 density is always the CCR value, never the plain row;
        // wavelength indices beyond the nine responses read 0.
        if (!tintora::IsWavelengthIndex(response)) return 0;
        // Only the corrected channel asked for is taken to its logarithm;
        // entries 4 to 8 of a CCR set are 0.0.
        if (response > 3) {
            *density = 0.0;
            return 1;
        }
        const tintora::CcrChannels channels = tintora::CcrCorrectedChannels(sample, kStatusCcr9);
        if (reference == nullptr) {
            *density = tintora::CcrNetDensity(channels, nullptr, response);
        } else {
            const tintora::CcrChannels paper = tintora::CcrCorrectedChannels(reference, kStatusCcr9);
            *density = tintora::CcrNetDensity(channels, &paper, response);
        }
        return 1;
    }

    // Table statuses 0, 1, 2, 3, 6, 7 and 8: no bounds, so a sample lighter
    // than white reads negative and a net density may exceed 5.
    if (!tintora::IsResponse(response)) return 0;
    const double d = tintora::TableDensity(sample, status, response);
    *density = d;
    if (reference != nullptr) {
        *density = d - tintora::TableDensity(reference, status, response);
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToDensity)(const double *sample, const double *reference,
                                                      int32_t status, int32_t response,
                                                      double *density) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToDensity(sample, reference, status, response, density);
}
