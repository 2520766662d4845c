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
    bool ccrTaken;  // status 9: the corrected channels of the set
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

// The working spectrum of the automatic response selection when a paper
// spectrum is given.

// For each wavelength: the sample's density with its net density n over the
// paper counted twice more where n <= 0.5 (three times in all) and once more
// where it is larger, turned back into a reflectance in percent. Light tints
// are exaggerated more than solids, so that the response of a faint ink is
// still recognised. A zero reflectance stands for a density of 100.
void PrepareSelectionSpectrum(const double *sample, const double *reference, double *prepared);

// The same for one wavelength: sample and reference are that wavelength's
// reflectances. Each wavelength depends on its own two values only, so a
// caller that reads a few wavelengths prepares just those.
double PrepareSelectionValue(double sample, double reference);

}  // namespace tintora

#endif
