// Hexachrome bands: responses 7 and 8 of status 7.
#include "densitometry/band_constants.h"
#include "densitometry/band_peaks.h"
#include "frame/domain.h"
#include "frame/export.h"

namespace {

using tintora::kStatusHexachrome;
// The order here must match the shapes arrays below: index 0 pairs response 7 with shape7, index 1
// pairs response 8 with shape8. A reordering has to be made in all three places.
constexpr int32_t kHexachromeResponses[tintora::kHexachromeBands] = {7, 8};

// Setter and getter both take their description of the bands from here, so they work on the same
// responses of status 7 and the same peak index.
tintora::BandFamily Hexachrome() {
    return tintora::BandFamily{kStatusHexachrome, kHexachromeResponses,
                               tintora::HexachromePeakIndex, tintora::kHexachromeBands};
}

}  // namespace

// Changes process-wide state: the rebuilt rows 7/7 and 7/8 serve every later reader of the weight
// table, so no other thread may be using them during the call.
void TINTORA_CALL TintoraBody_SetHexachromeConstants(const double *peakWavelengths,
                                                     const double *shape7, const double *shape8) {
    const double *const shapes[tintora::kHexachromeBands] = {shape7, shape8};
    tintora::MoveBands(Hexachrome(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL(SetHexachromeConstants)(const double *peakWavelengths,
                                                            const double *shape7,
                                                            const double *shape8) {
    // Declared before the call so that it outlives the body and is destroyed only after the table
    // has been changed.
    tintora::FpFirewall firewall;
    return ::TintoraBody_SetHexachromeConstants(peakWavelengths, shape7, shape8);
}

void TINTORA_CALL TintoraBody_GetHexachromeConstants(double *peakWavelengths, double *shape7,
                                                     double *shape8) {
    // The pointers are outputs here, listed in the same order as in the setter.
    double *const shapes[tintora::kHexachromeBands] = {shape7, shape8};
    tintora::ReadBands(Hexachrome(), peakWavelengths, shapes);
}

TINTORA_EXPORT_FN void TINTORA_CALL(GetHexachromeConstants)(double *peakWavelengths, double *shape7,
                                                            double *shape8) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_GetHexachromeConstants(peakWavelengths, shape7, shape8);
}
