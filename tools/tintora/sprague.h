// Sprague interpolation of a spectrum measured at a uniform step (CIE 167:2005
// recommends it for resampling spectral data to a finer grid): a fifth-degree
// polynomial through six neighbouring points for each interval, with two
// extrapolated points beyond either end.
#ifndef TINTORA_TOOL_SPRAGUE_H
#define TINTORA_TOOL_SPRAGUE_H

namespace tool {

// Values at `count` (at least 6) wavelengths start, start + step, ...;
// writes the interpolated value at `wavelength`, which must lie within the
// measured range. A wavelength on the grid gives the measured value itself.
double SpragueInterpolate(const double *values, int count, double start, double step,
                          double wavelength);

}  // namespace tool

#endif  // TINTORA_TOOL_SPRAGUE_H
