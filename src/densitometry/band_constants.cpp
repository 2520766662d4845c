// The HiFi (status 6, responses 4, 5, 6) and Hexachrome (status 7, responses
// 7, 8) bands: their settable peaks and shapes, and the rebuilding of their
// rows of the density response table.
#include "densitometry/band_constants.h"

#include <cmath>
#include <cstdint>

#include "densitometry/density_weight_table.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "frame/rounding.h"

// HiFi bands: responses 4, 5 and 6 of status 6.
namespace {

using tintora::kStatusHiFi;
constexpr int32_t kHiFiResponses[tintora::kHiFiBands] = {4, 5, 6};

tintora::BandFamily HiFi() {
    return tintora::BandFamily{kStatusHiFi, kHiFiResponses, tintora::g_hiFiPeakIndex,
                               tintora::kHiFiBands};
}

}  // namespace

void TINTORA_CALL tintora::SetHiFiConstants(const double *peakWavelengths, const double *shape4,
                                            const double *shape5, const double *shape6) {
    const double *const shapes[tintora::kHiFiBands] = {shape4, shape5, shape6};
    tintora::MoveBands(HiFi(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL SetHiFiConstants(const double *peakWavelengths,
                                                     const double *shape4, const double *shape5,
                                                     const double *shape6) {
    tintora::FpFirewall firewall;
    return tintora::SetHiFiConstants(peakWavelengths, shape4, shape5, shape6);
}

void TINTORA_CALL tintora::GetHiFiConstants(double *peakWavelengths, double *shape4, double *shape5,
                                            double *shape6) {
    double *const shapes[tintora::kHiFiBands] = {shape4, shape5, shape6};
    tintora::ReadBands(HiFi(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL GetHiFiConstants(double *peakWavelengths, double *shape4,
                                                     double *shape5, double *shape6) {
    tintora::FpFirewall firewall;
    return tintora::GetHiFiConstants(peakWavelengths, shape4, shape5, shape6);
}

// Hexachrome bands: responses 7 and 8 of status 7.
namespace {

using tintora::kStatusHexachrome;
constexpr int32_t kHexachromeResponses[tintora::kHexachromeBands] = {7, 8};

tintora::BandFamily Hexachrome() {
    return tintora::BandFamily{kStatusHexachrome, kHexachromeResponses,
                               tintora::g_hexachromePeakIndex, tintora::kHexachromeBands};
}

}  // namespace

void TINTORA_CALL tintora::SetHexachromeConstants(const double *peakWavelengths,
                                                  const double *shape7, const double *shape8) {
    const double *const shapes[tintora::kHexachromeBands] = {shape7, shape8};
    tintora::MoveBands(Hexachrome(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL SetHexachromeConstants(const double *peakWavelengths,
                                                           const double *shape7,
                                                           const double *shape8) {
    tintora::FpFirewall firewall;
    return tintora::SetHexachromeConstants(peakWavelengths, shape7, shape8);
}

void TINTORA_CALL tintora::GetHexachromeConstants(double *peakWavelengths, double *shape7,
                                                  double *shape8) {
    double *const shapes[tintora::kHexachromeBands] = {shape7, shape8};
    tintora::ReadBands(Hexachrome(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL GetHexachromeConstants(double *peakWavelengths, double *shape7,
                                                           double *shape8) {
    tintora::FpFirewall firewall;
    return tintora::GetHexachromeConstants(peakWavelengths, shape7, shape8);
}

namespace tintora {

namespace {

constexpr int32_t kBandSamples = 7;
constexpr int32_t kHalfBand = kBandSamples / 2;

// A seven-sample band fits inside 400..700 nm for peak indices 3..27 (peaks
// from 430 nm to just under 680 nm). Testing the index as a double before
// truncating also refuses NaN and values no integer holds.
constexpr double kLowestIndex = kHalfBand;
constexpr double kIndexLimit = kNumWavelengths - kHalfBand;

}  // namespace

void MoveBands(const BandFamily &family, const double *peaks, const double *const *shapes) {
    if (peaks == nullptr || family.bands > kHiFiBands) return;

    // All peaks move first, also those without a new shape; those bands keep
    // their old rows until a shape is given.
    bool accepted[kHiFiBands] = {};  // the larger family
    for (int k = 0; k < family.bands; ++k) {
        const double index = (peaks[k] - 400.0) * 0.1;
        accepted[k] = index >= kLowestIndex && index < kIndexLimit;
        if (accepted[k]) family.peakIndex[k] = static_cast<int32_t>(index);  // toward zero
    }
    // A rejected peak keeps its index and its row, so its shape is not used.
    for (int k = 0; k < family.bands; ++k) {
        if (shapes[k] == nullptr || !accepted[k]) continue;
        BuildBandRow(family.status, family.responses[k], kBandSamples,
                     family.peakIndex[k] - kHalfBand, shapes[k]);
    }
}

void ReadBands(const BandFamily &family, double *peaks, double *const *shapes) {
    if (peaks != nullptr) {
        for (int k = 0; k < family.bands; ++k) peaks[k] = family.peakIndex[k] * 10.0 + 400.0;
    }
    for (int k = 0; k < family.bands; ++k) {
        if (shapes[k] == nullptr) continue;
        const int32_t p = family.peakIndex[k];
        const int32_t *row = DensityWeightTable[family.status][family.responses[k]];
        // Dividing as doubles: a band emptied by a zero shape, or moved without
        // a shape, reads infinities or NaN rather than trapping.
        const double centre = static_cast<double>(row[p]);
        for (int32_t j = 0; j < kBandSamples; ++j) {
            shapes[k][j] = static_cast<double>(row[p - kHalfBand + j]) / centre;
        }
    }
}

}  // namespace tintora

// Default band peaks: HiFi 530, 630 and 620 nm; Hexachrome 440 and 630 nm.
// They match the default band rows of the density response table.
namespace tintora {

int32_t g_hiFiPeakIndex[kHiFiBands] = {13, 23, 22};
int32_t g_hexachromePeakIndex[kHexachromeBands] = {4, 23};

}  // namespace tintora

namespace tintora {

namespace {

constexpr int64_t kRowSum = 100000;

// RoundToInt is exact only where the nearest integer is a 32-bit value.
bool RoundsIntoInt32(double x) { return x > -2147483648.0 && x < 2147483647.5; }

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

void BuildBandRow(int32_t status, int32_t response, int32_t count, int32_t start,
                  const double *shape) {
    if (!IsStatus(status) || !IsResponse(response)) return;
    if (count < 1 || start < 0 || start > kNumWavelengths - count) return;

    double sum = 0.0;
    for (int32_t j = 0; j < count; ++j) sum = sum + shape[j];

    int32_t *row = DensityWeightTable[status][response];
    for (int i = 0; i < kNumWavelengths; ++i) row[i] = 0;
    // A shape without weight measures nothing: the row stays empty.
    if (sum == 0.0 || std::isnan(sum)) return;

    // The weights are settled before any is stored, so that a shape that
    // cannot be represented (extreme values from a sum near 0 with mixed
    // signs) leaves the row empty, like a shape without weight. The sums run
    // in 64 bits so that the remainder cannot overflow.
    const double scale = 100000.0 / sum;
    int64_t band[kNumWavelengths] = {};
    int64_t acc = 0;
    for (int32_t j = 0; j < count; ++j) {
        const double x = scale * shape[j];
        if (!RoundsIntoInt32(x)) return;  // also NaN
        band[j] = RoundToInt(x);
        acc = acc + band[j];
    }
    const int32_t centre = count / 2;
    band[centre] = band[centre] + (kRowSum - acc);
    if (!FitsInt32(band[centre])) return;

    for (int32_t j = 0; j < count; ++j) row[start + j] = static_cast<int32_t>(band[j]);
}

}  // namespace tintora
