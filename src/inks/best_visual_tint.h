// The best-visual tint estimate: substrate and solid are corrected for the
// surface reflections (Saunderson, k1 = 0, k2 = 0.6), interpolated
// geometrically and never above the substrate, and corrected back.
#ifndef TINTORA_INKS_BEST_VISUAL_TINT_H
#define TINTORA_INKS_BEST_VISUAL_TINT_H

namespace tintora {

constexpr double kBestVisualK1 = 0.0;  // no surface reflection from outside
constexpr double kBestVisualK2 = 0.6;  // internal reflection at the surface

// Writes all 31 values of tint from the spectra ink (the solid) and substrate
// at tintFraction (1 is the solid). With Ps and Pi the internal reflectances
// of substrate and ink, each value is the measured reflectance of
// Ps (Pi / Ps)^x where Pi < Ps, and of Ps where not.
// Where there is no logarithm: an input value that is negative is taken as 0
// (no light returned); an internal reflectance of 0, of an ink with a tint
// above 0 or of the substrate, gives a tint of 0 %, the limit of the
// geometric interpolation. tint may be the same array as either input.
void EstimateBestVisualTintRefls(const double *ink, const double *substrate, double tintFraction,
                                 double *tint);

}  // namespace tintora

#endif
