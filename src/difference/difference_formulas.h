// Weighting functions of the CMC(l:c) difference, all taken from the standard.
#ifndef TINTORA_DIFFERENCE_DIFFERENCE_FORMULAS_H
#define TINTORA_DIFFERENCE_DIFFERENCE_FORMULAS_H

namespace tintora {

// S_L from the standard's L*; at and below L* 16 the constant 0.511.
double CmcLightnessWeight(double lightness);
// S_C from the standard's chroma.
double CmcChromaWeight(double chroma);
// T from the standard's hue angle in degrees; the arc 164 < h < 345 (bounds
// excluded) has a curve of its own.
double CmcHueTerm(double hue);

}  // namespace tintora

#endif
