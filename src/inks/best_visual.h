// The best-visual tint estimate and the Saunderson correction it rests on.
#ifndef TINTORA_INKS_BEST_VISUAL_H
#define TINTORA_INKS_BEST_VISUAL_H

namespace tintora {

// The best-visual tint estimate: substrate and solid are corrected for the
// surface reflections (Saunderson, k1 = 0, k2 = 0.6), interpolated
// geometrically and never above the substrate, and corrected back.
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

// The Saunderson correction between a measured reflectance and the internal
// reflectance of a print, the one with the reflections at its surface
// removed. k1 is the fraction of light reflected at the surface from outside,
// k2 the fraction reflected back into the print from inside.

// Internal reflectance, in percent, of a measured reflectance r in percent:
// 100 (d - k1) / (1 - k1 - k2 + d k2) with d = r / 100.
double ReflToInternalRefl(double r, double k1, double k2);

// Measured reflectance, in percent, of an internal reflectance ri in percent:
// 100 (1 - k1 - k2 + k1 / d) / (1 / d - k2) with d = ri / 100, the inverse of
// ReflToInternalRefl. An internal reflectance of exactly 0 (either sign) gives
// the limit of the formula there, 100 k1, instead of 0/0 or inf/inf.
double InternalReflToRefl(double ri, double k1, double k2);

}  // namespace tintora

#endif
