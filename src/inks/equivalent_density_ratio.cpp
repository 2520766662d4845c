// EquivalentDensityRatio: how much denser the sample is than the standard,
// in percent, through the standard's own dominant response.
#include "densitometry/response_selection.h"
#include "inks/equivalent_density_internal.h"
#include "tintora.h"

namespace tintora {

double EquivalentDensityRatio(const double *standard, const double *sample, int32_t status) {
    // The response is passed on as it comes, whatever the status makes of
    // it (a wavelength for status 4, a wavelength index for status 5). The
    // selection has measured the standard through it in most cases; those
    // densities are taken from its record.
    const bool selectable = standard != nullptr && status >= 0 && status <= 9;
    SelectionRecord record;
    const int32_t response =
        selectable ? DetermineResponseOf(standard, status, nullptr, &record) : 0;
    // A density that fails stays at 0.0.
    double standardDensity =
        SelectedDensity(standard, status, response, selectable ? &record : nullptr);
    const double sampleDensity = SelectedDensity(sample, status, response, nullptr);
    // A white standard has the density -log10(1) = -0.0; its sign would turn
    // the ratio of a denser sample into -infinity instead of the limit 1000.
    standardDensity = standardDensity + 0.0;
    double ratio = (sampleDensity / standardDensity) * 100.0;
    // K/S is never divided by more than 10, however pale the standard.
    if (ratio > 1000.0) {
        ratio = 1000.0;
    }
    return ratio;
}

}  // namespace tintora
