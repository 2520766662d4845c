// Internal density operations shared by the densitometry, the automatic
// response selection and the polarised family.
#ifndef TINTORA_DENSITOMETRY_DENSITY_INTERNAL_H
#define TINTORA_DENSITOMETRY_DENSITY_INTERNAL_H

#include <cstdint>

namespace tintora {

// -log10(r * 0.01) with r floored at 1e-5 (NaN too); at most 7.
double ReflPercentToDensity(double r);

// Largest positive density of a set over responses 1..8 (and 0 when
// includeVisual is non-zero); index keeps the caller's value if none is taken.
void FindMaxResponseDensity(const double *set, double *maxDensity, int32_t *index,
                            int32_t includeVisual);
// Smallest non-zero density below 100 of a set, same conventions.
void FindMinResponseDensity(const double *set, double *minDensity, int32_t *index,
                            int32_t includeVisual);

// Preucil grayness and hue error of a density set (shared by ReflToHueGray,
// DensityToHueGray and PolReflToHueGray).
void HueGrayOfSet(const double *set, double *grayness, double *hueError);

}  // namespace tintora

#endif
