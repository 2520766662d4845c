// HiFi bands: responses 4, 5 and 6 of status 6.
#include "densitometry/band_constants.h"
#include "densitometry/band_peaks.h"
#include "frame/domain.h"
#include "frame/export.h"

namespace {

using tintora::kStatusHiFi;
// List position, not response number, links a response to its curve: positions 0, 1 and 2 are
// responses 4, 5 and 6, and both shapes arrays below follow that order.
constexpr int32_t kHiFiResponses[tintora::kHiFiBands] = {4, 5, 6};

// The single description shared by both directions; a change to the status, the response list or
// the peak index reaches setter and getter together.
tintora::BandFamily HiFi() {
    return tintora::BandFamily{kStatusHiFi, kHiFiResponses, tintora::HiFiPeakIndex,
                               tintora::kHiFiBands};
}

}  // namespace

// The new bands stay in force for the whole process until set again, and calls that read rows 6/4,
// 6/5 or 6/6 must not overlap with this one.
void TINTORA_CALL TintoraBody_SetHiFiConstants(const double *peakWavelengths, const double *shape4,
                                               const double *shape5, const double *shape6) {
    const double *const shapes[tintora::kHiFiBands] = {shape4, shape5, shape6};
    tintora::MoveBands(HiFi(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL(SetHiFiConstants)(const double *peakWavelengths,
                                                      const double *shape4, const double *shape5,
                                                      const double *shape6) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_SetHiFiConstants(peakWavelengths, shape4, shape5, shape6);
}

void TINTORA_CALL TintoraBody_GetHiFiConstants(double *peakWavelengths, double *shape4,
                                               double *shape5, double *shape6) {
    // Caller-owned arrays to be filled; swapping two entries would return one band's curve under
    // another's name.
    double *const shapes[tintora::kHiFiBands] = {shape4, shape5, shape6};
    tintora::ReadBands(HiFi(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL(GetHiFiConstants)(double *peakWavelengths, double *shape4,
                                                      double *shape5, double *shape6) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_GetHiFiConstants(peakWavelengths, shape4, shape5, shape6);
}
