// The automatic response selection without the validation of its export, for
// the callers that go on to measure the spectrum through the chosen response
// and can reuse the densities the selection took on the way.
#ifndef TINTORA_DENSITOMETRY_RESPONSE_SELECTION_H
#define TINTORA_DENSITOMETRY_RESPONSE_SELECTION_H

#include <cstdint>

#include "densitometry/ccr_channels.h"
#include "frame/domain.h"
#include "tintora.h"

namespace tintora {

// The densities that the selection took of its working spectrum (the sample
// itself when no reference is given), each as ReflToDensity forms it without
// a reference and before the 0..5 bounds of statuses 4 and 5. Slot i holds
// response i (statuses 0 to 3, 6, 7 and 9) or wavelength index i (statuses 4
// and 5); bit i of `taken` tells which slots hold a value. Status 8 keeps
// none: its selection reads the CCR set, its single densities the table rows.
struct SelectionRecord {
    double density[kNumWavelengths];
    uint32_t taken;
    bool ccrTaken;     // status 9: the corrected channels of the set
    CcrChannels ccr;
};

// DetermineDensityResponse for a non-null sample and a status of 0 to 9.
// record may be null.
int32_t DetermineResponseOf(const double *sample, int32_t status, const double *reference,
                            SelectionRecord *record);

// What ReflToDensity(spectrum, nullptr, status, response, &d) leaves in a d
// that starts at 0.0. record, if given, comes from DetermineResponseOf of the
// same spectrum and status without a reference; its densities are reused.
double SelectedDensity(const double *spectrum, int32_t status, int32_t response,
                       const SelectionRecord *record);

}  // namespace tintora

#endif
