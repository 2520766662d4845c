#include "densitometry/band_constants.h"

#include "densitometry/band_peaks.h"
#include "densitometry/band_row.h"
#include "densitometry/density_weight_table.h"
#include "frame/domain.h"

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
