// The Saunderson correction between a measured reflectance and the internal
// reflectance of a print, the one with the reflections at its surface
// removed. k1 is the fraction of light reflected at the surface from outside,
// k2 the fraction reflected back into the print from inside.
#ifndef TINTORA_INKS_SAUNDERSON_H
#define TINTORA_INKS_SAUNDERSON_H

namespace tintora {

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
