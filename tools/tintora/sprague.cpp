/*
 * Interpolates evenly spaced values with a fifth-degree polynomial through the six points around
 * the wanted wavelength, making up points beyond the ends where needed. At least six values are
 * required for that.
 */
#include "sprague.h"

#include <cmath>

namespace tool {

namespace {

// Points beyond the ends, from the six nearest measured ones (CIE 167 table).
constexpr double kOuter[6] = {884, -1960, 3033, -2648, 1080, -180};
constexpr double kInner[6] = {508, -540, 488, -367, 144, -24};

// Measured value k, or an extrapolated one for k = -2, -1, count, count + 1.
double PointAt(const double *v, int count, int k) {
    if (k >= 0 && k < count) return v[k];
    double sum = 0.0;
    if (k < 0) {
        const double *c = k == -2 ? kOuter : kInner;
        for (int j = 0; j < 6; ++j) sum += c[j] * v[j];
    } else {
        const double *c = k == count + 1 ? kOuter : kInner;
        for (int j = 0; j < 6; ++j) sum += c[j] * v[count - 1 - j];
    }
    // Each coefficient row adds up to 209, so a flat curve is continued at its own level.
    return sum / 209.0;
}

}  // namespace

double SpragueInterpolate(const double *values, int count, double start, double step,
                          double wavelength) {
    double position = (wavelength - start) / step;
    int i = static_cast<int>(std::floor(position));
    // The last point belongs to the interval before it: with 31 values from 400 in steps of 10,
    // 700 gives i = 29 and x = 1.
    if (i >= count - 1) i = count - 2;
    if (i < 0) i = 0;
    double x = position - i;
    if (x == 0.0) return values[i];
    if (x == 1.0) return values[i + 1];
    double p[6];
    // p[2] and p[3] enclose the position; for 456 in that series, i is 5 and points 3 to 8 are
    // used.
    for (int j = 0; j < 6; ++j) p[j] = PointAt(values, count, i - 2 + j);
    double a0 = p[2];
    double a1 = (2 * p[0] - 16 * p[1] + 16 * p[3] - 2 * p[4]) / 24;
    double a2 = (-p[0] + 16 * p[1] - 30 * p[2] + 16 * p[3] - p[4]) / 24;
    double a3 = (-9 * p[0] + 39 * p[1] - 70 * p[2] + 66 * p[3] - 33 * p[4] + 7 * p[5]) / 24;
    double a4 = (13 * p[0] - 64 * p[1] + 126 * p[2] - 124 * p[3] + 61 * p[4] - 12 * p[5]) / 24;
    double a5 = (-5 * p[0] + 25 * p[1] - 50 * p[2] + 50 * p[3] - 25 * p[4] + 5 * p[5]) / 24;
    return a0 + x * (a1 + x * (a2 + x * (a3 + x * (a4 + x * a5))));
}

}  // namespace tool
