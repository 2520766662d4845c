// The working spectrum of the automatic response selection when a paper
// spectrum is given.
#ifndef TINTORA_DENSITOMETRY_PREPARE_SELECTION_SPECTRUM_H
#define TINTORA_DENSITOMETRY_PREPARE_SELECTION_SPECTRUM_H

namespace tintora {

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
