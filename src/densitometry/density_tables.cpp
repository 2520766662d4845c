// Single densities: the density of a spectrum through one status and
// response, the counts and normalised weights of the density response table,
// the integrated reflectance of a density and the reflectance density.
#include <cmath>

#include "densitometry/ccr_channels.h"
#include "densitometry/density_internal.h"
#include "densitometry/density_weight_table.h"
#include "densitometry/status_response_table.h"
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"

// Density of a spectrum through one status and response.
namespace {

using tintora::kStatusCcr9;
using tintora::kStatusSingleWavelength;
using tintora::kStatusSpectralX;

}  // namespace

int32_t TINTORA_CALL tintora::ReflToDensity(const double *sample, const double *reference,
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
            const tintora::CcrChannels paper =
                tintora::CcrCorrectedChannels(reference, kStatusCcr9);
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToDensity(const double *sample, const double *reference,
                                                     int32_t status, int32_t response,
                                                     double *density) {
    tintora::FpFirewall firewall;
    return tintora::ReflToDensity(sample, reference, status, response, density);
}

// Counts of statuses and responses, for hosts that size their tables.
int32_t TINTORA_CALL tintora::GetNumStatuses(void) { return tintora::kNumStatuses; }

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNumStatuses(void) {
    tintora::FpFirewall firewall;
    return tintora::GetNumStatuses();
}

int32_t TINTORA_CALL tintora::GetNumResponses(void) { return tintora::kNumResponses; }

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNumResponses(void) {
    tintora::FpFirewall firewall;
    return tintora::GetNumResponses();
}

int32_t TINTORA_CALL tintora::GetNumStatusResponses(int32_t status) {
    if (!tintora::IsStatus(status)) return 0;
    return tintora::StatusResponseTable[status].count;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNumStatusResponses(int32_t status) {
    tintora::FpFirewall firewall;
    return tintora::GetNumStatusResponses(status);
}

// A response row as a curve normalised to a peak of 100, with where it starts,
// peaks and ends, for hosts that draw or compare filter responses.
namespace {
constexpr double kFirstNm = 400.0;
constexpr double kStepNm = 10.0;
}  // namespace

int32_t TINTORA_CALL tintora::GetNormalizedDensityWeights(int32_t status, int32_t response,
                                                          double *weights, double *firstWavelength,
                                                          double *peakWavelength,
                                                          double *lastWavelength) {
    // Out-of-range indices would read outside the table: refuse them, like a
    // missing weights array, before anything is written.
    if (!tintora::IsStatus(status) || !tintora::IsResponse(response)) return 0;
    if (weights == nullptr) return 0;

    if (firstWavelength != nullptr) *firstWavelength = 0.0;
    if (lastWavelength != nullptr) *lastWavelength = 0.0;

    const int32_t *row = tintora::DensityWeightTable[status][response];
    int32_t peak = 0;
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        const double nm = i * kStepNm + kFirstNm;
        // Strictly greater: the first of equal maxima is the peak.
        if (row[i] > peak) {
            peak = row[i];
            if (peakWavelength != nullptr) *peakWavelength = nm;
        }
        // Negative weights belong to the span as well.
        if (firstWavelength != nullptr && *firstWavelength == 0.0 && row[i] != 0) {
            *firstWavelength = nm;
        }
        if (lastWavelength != nullptr && row[i] != 0) *lastWavelength = nm;
    }
    if (peak == 0) return 0;

    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        weights[i] = (static_cast<double>(row[i]) / static_cast<double>(peak)) * 100.0;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL GetNormalizedDensityWeights(int32_t status, int32_t response,
                                                                   double *weights,
                                                                   double *firstWavelength,
                                                                   double *peakWavelength,
                                                                   double *lastWavelength) {
    tintora::FpFirewall firewall;
    return tintora::GetNormalizedDensityWeights(status, response, weights, firstWavelength,
                                                peakWavelength, lastWavelength);
}

// Integrated reflectance of a flat spectrum of a given density: the sum of the
// response's weights normalised to a peak of 1, times the reflectance in
// percent of that density. With rows summing to 1e5 this is
// 1e7 / (10^D * peak weight).
namespace {
using tintora::kStatusSpectralX;
constexpr int32_t kFirstColourResponse = 1;
}  // namespace

int32_t TINTORA_CALL tintora::DensitytoIntegratedRefl(double density, int32_t status,
                                                      int32_t response, double *integratedRefl) {
    if (integratedRefl == nullptr) return 0;
    if (!(density > 0.0)) return 0;  // also NaN
    if (!tintora::IsStatus(status) || status == kStatusSpectralX) return 0;
    if (response < kFirstColourResponse || response >= tintora::kNumResponses) return 0;

    // A row without positive weight is a response the status lacks.
    const int32_t *row = tintora::DensityWeightTable[status][response];
    int32_t peak = 0;
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        if (row[i] > peak) peak = row[i];
    }
    if (peak == 0) return 0;

    *integratedRefl = 10000000.0 / (tintora::libm::Pow(10.0, density) * static_cast<double>(peak));
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL DensitytoIntegratedRefl(double density, int32_t status,
                                                               int32_t response,
                                                               double *integratedRefl) {
    tintora::FpFirewall firewall;
    return tintora::DensitytoIntegratedRefl(density, status, response, integratedRefl);
}

// Filtered reflectance of a spectrum through one row of the response table.
int32_t TINTORA_CALL tintora::ReflToReflDensity(const double *sample, int32_t status,
                                                int32_t response, double *reflectance) {
    if (sample == nullptr || reflectance == nullptr) return 0;
    if (!tintora::IsStatus(status) || !tintora::IsResponse(response)) return 0;

    // Every status reads its own row here, also 4, 5 and 9 whose densities are
    // formed elsewhere: the CCR statuses take their colour reflectances from it.
    *reflectance = tintora::FilteredReflectance(sample, status, response);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToReflDensity(const double *sample, int32_t status,
                                                         int32_t response, double *reflectance) {
    tintora::FpFirewall firewall;
    return tintora::ReflToReflDensity(sample, status, response, reflectance);
}

namespace tintora {

double ReflPercentToDensity(double r) {
    // A floor of 1e-5 % keeps the logarithm finite; NaN fails the comparison
    // below and is floored as well, so the density is at most 7.
    if (!(r >= 1e-5)) r = 1e-5;
    return -libm::Log10(r * 0.01);
}

}  // namespace tintora
