// The heavy densitometric exports beside their floors. Each floor does the
// irreducible work of its export (bench/README.md lists it), every
// sub-computation once, with the C library's log10, pow, exp, log, atan2
// and sqrt called directly; the inputs are the chart spectra measured
// against the chart's white, as a press-side host measures them.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench_inputs.h"
#include "bench_registry.h"
#include "colorimetry/illuminant_tables.h"
#include "densitometry/density_weight_table.h"
#include "frame/crmath/crmath.h"

namespace bench {
namespace {

// ---- Building blocks -------------------------------------------------------

struct Tables {
    // Indexed by status, response and wavelength. The entries are widened to double here, once, so
    // that the weighted sums pay for no conversion.
    double row[10][9][31];
    double d65[3][31];
    double white[3];
    double chromaSlope, chromaIntercept;
    double kernel[5];
    // Measured in the units of the smoothed sums in SpectralX::sr, not in density.
    double tolerance;
    Tables() {
        for (int s = 0; s < 10; ++s) {
            for (int r = 0; r < 9; ++r) {
                for (int i = 0; i < 31; ++i)
                    row[s][r][i] = static_cast<double>(tintora::DensityWeightTable[s][r][i]);
            }
        }
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 31; ++i)
                d65[c][i] = static_cast<double>(tintora::kTristimulusWeights[TINTORA_D65_10][c][i]);
            white[c] = tintora::kWhitePoints[TINTORA_D65_10][c];
        }
        double l1, l2, c1, c2;
        GetAChromaticConstants(&l1, &l2, &c1, &c2);
        // The chroma limit is a straight line through two points of lightness and chroma. Points
        // (20, 4) and (80, 10) would give slope 6 / 60 = 0.1 and intercept 10 - 0.1 * 80 = 2. The
        // two lightness values must differ.
        chromaSlope = (c2 - c1) / (l2 - l1);
        chromaIntercept = c2 - chromaSlope * l2;
        double aux, center, nearW, farW;
        GetSpectralXConstants(&tolerance, &aux, &center, &nearW, &farW);
        // The kernel is symmetric, and entry k weighs wavelength index i - 2 + k. The smoothing
        // therefore needs two neighbours on each side, which limits i to 2..28.
        kernel[0] = farW;
        kernel[1] = nearW;
        kernel[2] = center;
        kernel[3] = nearW;
        kernel[4] = farW;
    }
};

// Built on the first call and read-only after that. CheckFloors reaches it before the benchmarks
// are registered, so the timed loops find the tables ready.
const Tables &T() {
    static const Tables t;
    return t;
}

// The general power function, called: the optimiser must not turn a power of
// 2.0 into a product (the export takes its squares this way, and the two
// differ in the last bit for about one argument in a thousand).
inline double Power(double x, double y) {
    // The empty statement claims to read and rewrite y in an SSE register, so the compiler can no
    // longer assume that y is the constant it was given.
    __asm__("" : "+x"(y));
    return tintora::crmath::Pow(x, y);
}

// Adds strictly from index 0 upwards. Another summation order could change the last bits and break
// the comparison with the exports.
inline double RowSum(const double *row, const double *s) {
    double a = 0.0;
    for (int i = 0; i < 31; ++i) a = a + row[i] * s[i];
    return a;
}

// Density of a table response: one weighted sum and one log10.
inline double TableDensity(const double *s, int status, int response) {
    // A sum of 1e6 scales to 0.1 and gives density 1.0. The limit of 1e-5 caps the density at 5,
    // and because the comparison is negated a NaN sum also ends at that limit.
    double x = RowSum(T().row[status][response], s) * 1e-7;
    if (!(x >= 1e-5)) x = 1e-5;
    return -tintora::crmath::Log10(x);
}

// Takes a reflectance in percent: 10 gives density 1.0. The limit applies before the scaling, so
// zero or NaN gives 7, not 5; callers that report a density clamp it to 0..5 themselves.
inline double PercentDensity(double r) {
    if (!(r >= 1e-5)) r = 1e-5;
    return -tintora::crmath::Log10(r * 0.01);
}

// The exaggerated working copy of the response selection: per wavelength two
// divisions and two log10 (paper and sample), one power of ten, one division.
void Prepare(const double *s, const double *ref, double *w) {
    for (int i = 0; i < 31; ++i) {
        // A reflectance of exactly zero is given density 100 instead of dividing by zero.
        const double dp = ref[i] != 0.0 ? tintora::crmath::Log10(100.0 / ref[i]) : 100.0;
        const double ds = s[i] != 0.0 ? tintora::crmath::Log10(100.0 / s[i]) : 100.0;
        const double n = ds - dp;
        // The density above paper is added twice up to and including 0.5, once beyond. With paper
        // 80 and sample 40, ds is 0.398 and n is 0.301, so the exponent is 0.602 + 0.398 = 1 and w
        // becomes 10. A sample equal to the paper keeps its value, apart from rounding.
        const double k = n > 0.5 ? 1.0 : 2.0;
        w[i] = 100.0 / tintora::crmath::Pow(10.0, n * k + ds);
    }
}

// The cube root is exp(log(r) / 3) with a truncated third, so a library cbrt would give other last
// bits. Zero, negative and NaN arguments take the linear branch and never reach the logarithm.
inline double Cube(double r) {
    return r > 0.008856 ? tintora::crmath::Exp(0.3333333333 * tintora::crmath::Log(r))
                        : 7.787 * r + 0.137931034;
}

// Rounds to two decimals, halves away from zero: 1.238 becomes 124.3, then 124, then 1.24. Adding
// 0.0 turns the -0.0 that a small negative value leaves after truncation into +0.0, which matters
// for a bitwise comparison.
inline double Hundredths(double v) {
    double n = std::trunc(v >= 0.0 ? v * 100.0 + 0.5 : v * 100.0 - 0.5);
    return (n + 0.0) * 0.01;
}

// The chromatic test under D65/10: the XYZ sums, L*a*b*, a* and b* rounded,
// chroma, the limit line. The hue is not needed; a*, b* are kept for the
// hue angle that status 7 may need.
struct Chroma {
    bool chromatic;
    double a, b;
};
Chroma Chromatic(const double *w) {
    const Tables &t = T();
    double x = 0.0, y = 0.0, z = 0.0;
    for (int i = 0; i < 31; ++i) {
        x = x + w[i] * t.d65[0][i];
        y = y + w[i] * t.d65[1][i];
        z = z + w[i] * t.d65[2][i];
    }
    const double yr = y * 0.00001 / t.white[1];
    const double fy = Cube(yr);
    // The branch tests the same yr and the same threshold as Cube, so fy is the cube root whenever
    // the 116 and 16 formula is used.
    const double l = yr > 0.008856 ? fy * 116.0 - 16.0 : yr * 903.292;
    double a = Hundredths((Cube(x * 0.00001 / t.white[0]) - fy) * 500.0);
    const double b = Hundredths((fy - Cube(z * 0.00001 / t.white[2])) * 200.0);
    // Keeps a* off exact zero for both the chroma and the hue angle. With b* = 5 the angle then
    // comes out just under 90 degrees.
    if (a == 0.0) a = 0.000001;
    const double c = std::sqrt(b * b + a * a);
    // A colour exactly on the limit line is not chromatic; a NaN chroma counts as chromatic
    // because the comparison is negated.
    return {!(c <= t.chromaSlope * l + t.chromaIntercept), a, b};
}

// Hue error of the three colour densities (Preucil), as the selection needs it.
double HueError(double d1, double d2, double d3) {
    // Finds the highest density h and the lowest nonzero density l, then gets the middle one m by
    // subtracting both from the sum. Densities 0.2, 1.2 and 0.7 give h 1.2, l 0.2, m 0.7 and a hue
    // error of 50.
    double h = 0.0, l = 100.0;
    for (double d : {d1, d2, d3}) {
        if (d > h) h = d;
        if (d != 0.0 && d < l) l = d;
    }
    const double m = (d3 + d2) + d1 - h - l;
    // Equal extremes would divide by zero, so they are given 100.
    return h == l ? 100.0 : ((m - l) / (h - l)) * 100.0;
}

// CCR filtered reflectances, factors, fade and the densities asked for
// (mask bit k: entry k), without the reference.
void Ccr(const double *s, int status, unsigned mask, double *set) {
    // Entries of set outside the mask are left untouched, so callers must clear them or not read
    // them. All three filters are computed whatever the mask, because each correction factor mixes
    // several of them.
    const Tables &t = T();
    double r[4];
    for (int k = 1; k <= 3; ++k) {
        const double f = RowSum(t.row[status][k], s) * 9.999999747378752e-06;
        // Small and NaN values are replaced by a positive minimum, which keeps the ratios below
        // and the logarithms finite. The long constants need all their digits, as rounding them
        // would change the result bits.
        r[k] = (f < 0.0009999999747378752 || std::isnan(f) ? 0.0009999999310821295 : f) * 0.01;
    }
    const double q = r[1] / r[2];
    double k1, k2, k3;
    // The factors depend on ratios of the filtered reflectances alone. For a neutral with r[1] =
    // r[2] = r[3], status 8 gives about 0.9985, 1.0043 and 1.0000, while the other branch gives
    // about 0.936, 0.951 and 0.945.
    if (status == 8) {
        k1 =
            0.06171607971191406 * tintora::crmath::Pow(r[2] / r[1], 0.3333333432674408) +
            (0.836822509765625 + 0.10000000149011612 * tintora::crmath::Pow(q, 0.3333333432674408));
        k2 = (0.97772216796875 + (0.05000000074505806 * r[3]) / (r[2] + r[1])) +
             0.0015811920166015625 * q;
        k3 = 0.9998779296875 + 0.00010299599671270698 * (r[2] / r[3]);
    } else {
        k1 = (0.9293000102043152 - 0.003000000026077032 * q) + 0.01001999992877245 * (r[2] / r[1]);
        k2 = 0.9520000219345093 + -0.0006000000284984708 * q;
        k3 = (0.8988000154495239 + (0.05000000074505806 * r[2]) / (r[3] + r[1])) +
             0.021640000864863396 * (r[2] / r[3]);
    }
    // The darkest of the three filters decides how strongly the correction applies.
    double m = r[1];
    if (r[2] < m) m = r[2];
    if (r[3] < m) m = r[3];
    double f1 = 1.0, f2 = 1.0, f3 = 1.0;
    if (m < 0.7943282127380371) {
        // 1.2589 is the reciprocal of 0.7943, so p equals (m / 0.7943) to the eighth power. At the
        // threshold p is 1 and the factors are 1, without a step; at half the threshold p is 1/256
        // and the factors are almost k1, k2 and k3.
        const double p =
            tintora::crmath::Pow(1.0 - (0.7943282127380371 - m) * 1.2589254466400173, 8.0);
        f1 = (k1 - p * k1) + p;
        f2 = (k2 - p * k2) + p;
        f3 = (k3 - p * k3) + p;
    }
    // Status 9 blends the corrected filters for entry 0, while status 8 blends the uncorrected
    // ones.
    const double v = status == 9
                         ? 0.7630000114440918 * (r[2] * f2) + 0.2370000034570694 * (r[1] * f1)
                         : 0.75 * r[2] + 0.25 * r[1];
    if (mask & 1u) set[0] = -tintora::crmath::Log10(v);
    if (mask & 2u) set[1] = -tintora::crmath::Log10(r[1] * f1);
    if (mask & 4u) set[2] = -tintora::crmath::Log10(r[2] * f2);
    if (mask & 8u) set[3] = -tintora::crmath::Log10(r[3] * f3);
}

// ---- Spectral X: every smoothed density and kernel sum once ---------------

struct SpectralX {
    // sr holds the kernel sum as it stands; d is the density after dividing by the kernel's total
    // weight. Entries below the search start stay uninitialised, so read d at the index
    // ChooseSpectralX returned, which is never below that start.
    double sr[31], d[31];
};

// The automatic index of a spectrum; sx receives the sums and densities of
// indices s..28 for reuse.
int ChooseSpectralX(const double *r, SpectralX &sx) {
    const Tables &t = T();
    int s = 2;
    // If the first three values do not fall, the search start moves past an early plateau or peak.
    // It needs a step in that does not drop by 1 or more and a step out that does not rise by 1 or
    // more. With r[3..7] = 20, 30, 40, 40.5, 30 the start becomes 6.
    if (!(r[1] > r[2]) && !(r[0] > r[1])) {
        bool found = false;
        for (int i = 4; i <= 9 && !found; ++i) {
            if (!(r[i - 1] < r[i] + 1.0)) continue;
            for (int j = i;; ++j) {
                // The walk ends before j = 10 is accepted, so the start is at most 9.
                if (!(r[j + 1] < r[j] + 1.0) || j >= 10) break;
                s = j;
                found = true;
                if (!(r[j] < r[j + 1] + 1.0)) break;
            }
        }
    }
    const double sw = (((t.kernel[0] + t.kernel[1]) + t.kernel[2]) + t.kernel[3]) + t.kernel[4];
    double best = 0.0;
    int bestIndex = s;
    for (int i = s; i <= 28; ++i) {
        const double a = (((t.kernel[0] * r[i - 2] + t.kernel[1] * r[i - 1]) + t.kernel[2] * r[i]) +
                          t.kernel[3] * r[i + 1]) +
                         t.kernel[4] * r[i + 2];
        sx.sr[i] = a;
        // Dividing by 100 * sw normalises the kernel and turns percent into a fraction: a flat 10
        // percent spectrum gives 0.1 and density 1. A sum that is not positive gets density 0.
        sx.d[i] = a > 0.0 ? -tintora::crmath::Log10(a / (100.0 * sw)) : 0.0;
        // The strict comparison keeps the shortest wavelength among equal densities and leaves the
        // start index when no density is positive.
        if (sx.d[i] > best) {
            best = sx.d[i];
            bestIndex = i;
        }
    }
    // Candidates, bands (best member of a run but its last), segments.
    const double limit = sx.sr[bestIndex];
    // At most 14 bands are collected. They cut the spectrum into at most 15 segments, which fit
    // the arrays of 16 below; raising the loop limit means enlarging all of these arrays.
    int band[15], bands = 0;
    double bandD[15];
    int i = s;
    while (i <= 28 && bands < 14) {
        if (!(sx.sr[i] - t.tolerance <= limit)) {
            ++i;
            continue;
        }
        // A run of neighbouring candidates, all within the tolerance of the darkest sum, forms one
        // band; j is its last index.
        int j = i;
        while (j + 1 <= 28 && sx.sr[j + 1] - t.tolerance <= limit) ++j;
        band[bands] = i;
        // A single candidate brings its own density. A longer run starts from 0 and compares i to
        // j - 1, so a run 10..13 is decided among 10, 11 and 12.
        bandD[bands] = i == j ? sx.d[i] : 0.0;
        for (int k = i; k < j; ++k) {
            if (sx.d[k] > bandD[bands]) {
                bandD[bands] = sx.d[k];
                band[bands] = k;
            }
        }
        ++bands;
        i = j + 1;
    }
    // With several bands of nearly the same density, the reflectance between them decides which
    // one is meant.
    if (bands <= 1) return bands == 1 ? band[0] : bestIndex;
    double sum[16];
    int peak[16];
    int pos = 2;
    // Each band index opens the segment after it: bands at 8 and 20 give segments 2..7, 8..19 and
    // 20..28. A band at index 2 leaves the first segment empty with sum 0.
    for (int seg = 0; seg <= bands; ++seg) {
        const int end = seg < bands ? band[seg] : 29;
        sum[seg] = 0.0;
        peak[seg] = 0;
        for (int k = pos; k < end; ++k) {
            sum[seg] = sum[seg] + r[k];
            if (r[k] > r[peak[seg]]) peak[seg] = k;
        }
        if (end > pos) pos = end;
    }
    // The segment with the largest reflectance sum wins, the earlier one on a tie.
    int b = 0;
    for (int seg = 1; seg <= bands; ++seg) {
        if (sum[seg] > sum[b]) b = seg;
    }
    if (b == 0) return band[0];
    if (b == bands) return band[bands - 1];
    // An inner segment lies between two bands, and the one nearer its peak is taken. With bands 8
    // and 20, a peak at 12 gives 8, while a peak at 14 is equally far from both and gives 20.
    return (peak[b] - band[b - 1]) < (band[b] - peak[b]) ? band[b - 1] : band[b];
}

// Repeats the smoothing of ChooseSpectralX for one index, with the same order of operations so
// that both agree in every bit. The index must lie in 2..28, since the kernel reads two values on
// each side.
double SpectralXDensityAt(const double *r, int i) {
    const Tables &t = T();
    const double sw = (((t.kernel[0] + t.kernel[1]) + t.kernel[2]) + t.kernel[3]) + t.kernel[4];
    const double a = (((t.kernel[0] * r[i - 2] + t.kernel[1] * r[i - 1]) + t.kernel[2] * r[i]) +
                      t.kernel[3] * r[i + 1]) +
                     t.kernel[4] * r[i + 2];
    return a > 0.0 ? -tintora::crmath::Log10(a / (100.0 * sw)) : 0.0;
}

// ---- Response selection ----------------------------------------------------

const int kResponses6[] = {1, 2, 3, 4, 5, 6};
const int kResponses7[] = {1, 2, 3, 7, 8};

// DetermineDensityResponse's work on the working copy w. `measured`, if
// given, receives the densities of w it took (bit r of *mask set for the
// response, or wavelength index for statuses 4 and 5, of each): the reuse of
// ColorAtEquivalentDensity.
int SelectResponse(const double *w, int status, double *measured = nullptr,
                   uint64_t *mask = nullptr) {
    // The return value depends on the status: 400 + 10 * index for status 4, a wavelength index
    // for status 5, otherwise a response number. Except for status 4, 0 means not chromatic or no
    // positive density.
    double local[31];
    uint64_t localMask = 0;
    double *d = measured ? measured : local;
    uint64_t &m = mask ? *mask : localMask;
    m = 0;
    if (status == 4) {
        double best = 0.0;
        int bestIndex = 2;
        // Tests every second wavelength from index 2 and skips the chromatic test, so a neutral
        // also gets a wavelength. The densities are compared and stored unclamped; index 15
        // returns 550.
        for (int i = 2; i < 31; i += 2) {
            d[i] = PercentDensity(w[i]);
            m |= uint64_t{1} << i;
            if (d[i] > best) {
                best = d[i];
                bestIndex = i;
            }
        }
        return 400 + 10 * bestIndex;
    }
    const Chroma c = Chromatic(w);
    if (!c.chromatic) return 0;
    if (status == 5) {
        SpectralX sx;
        const int i = ChooseSpectralX(w, sx);
        // Just this one entry of d is written, and the mask bit tells the caller so.
        d[i] = sx.d[i];
        m |= uint64_t{1} << i;
        return i;
    }
    double set[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (status == 8 || status == 9) {
        Ccr(w, status, 14u, set);
        if (status == 9) m = 14u;  // status 8 densities are measured through the table rows
    } else if (status == 6) {
        for (int r : kResponses6) set[r] = TableDensity(w, 6, r), m |= 1u << r;
    } else if (status == 7) {
        for (int r : kResponses7) set[r] = TableDensity(w, 7, r), m |= 1u << r;
    } else {
        for (int r = 1; r <= 3; ++r) set[r] = TableDensity(w, status, r), m |= 1u << r;
    }
    for (int k = 0; k < 9; ++k) d[k] = set[k];
    double best = 0.0;
    int r = 0;
    // Response 0 takes no part in the contest, and the lower number wins a tie.
    for (int k = 1; k < 9; ++k) {
        if (set[k] > best) {
            best = set[k];
            r = k;
        }
    }
    if (r == 0) m = 0;
    // Whichever of responses 1 and 6 was highest, the hue error of the three colour densities
    // decides between them: 39.5 or less gives 1.
    if (status == 6 && (r == 1 || r == 6)) return HueError(set[1], set[2], set[3]) > 39.5 ? 6 : 1;
    if (status == 7) {
        // A small hue error settles on response 3 when 3 or 7 was highest. Everything else,
        // including a winning 8, is decided by the hue angle.
        if ((r == 3 || r == 7) && !(HueError(set[1], set[2], set[3]) > 30.0)) return 3;
        if (r == 3 || r == 7 || r == 8) {
            // Converts radians to degrees in two multiplications, whose order affects the last
            // bits, and wraps negatives to 0..360. For a* = -20, b* = 20 the angle is 135 and
            // gives 8; for a* = 20, b* = -20 it is -45, then 315, and gives 7.
            double h = tintora::crmath::Atan2(c.b, c.a) * 0.3183098861837907 * 180.0;
            if (h < 0.0) h = h + 360.0;
            return h > 90.0 && h < 270.0 ? 8 : 7;
        }
    }
    return r;
}

// With a reference the choice is made on the exaggerated copy from Prepare, without one on the
// sample as it is.
int FloorDetermine(const double *s, int status, const double *ref) {
    double w[31];
    if (ref) {
        Prepare(s, ref, w);
    } else {
        std::memcpy(w, s, sizeof w);
    }
    return SelectResponse(w, status);
}

// ---- Density sets ----------------------------------------------------------

void FloorDensities(const double *s, const double *ref, int status, double *set) {
    // Responses that the status does not have must read as 0, because all nine entries are
    // compared.
    for (int k = 0; k < 9; ++k) set[k] = 0.0;
    switch (status) {
        case 4: {
            double w[31], measured[31];
            const double *src = s;
            if (ref) {
                Prepare(s, ref, w);
                src = w;
            }
            // The wavelength may be chosen on the exaggerated copy, but the density reported is
            // that of the sample itself. The code converts back to an index: 550 gives 15.
            const int k = (SelectResponse(src, 4, measured) - 400) / 10;
            // Without a reference the selection measured the sample itself.
            double d = ref ? PercentDensity(s[k]) : measured[k];
            d = d < 0.0 || std::isnan(d) ? 0.0 : (d > 5.0 ? 5.0 : d);
            for (int k = 0; k < 9; ++k) set[k] = d;
            return;
        }
        case 5: {
            // Status 5 reports the density through status 3, response 0, in all nine entries. The
            // clamp follows the subtraction, so a sample lighter than its paper gives 0.
            double d = TableDensity(s, 3, 0);
            if (ref) d = d - TableDensity(ref, 3, 0);
            d = d < 0.0 || std::isnan(d) ? 0.0 : (d > 5.0 ? 5.0 : d);
            for (int k = 0; k < 9; ++k) set[k] = d;
            return;
        }
        case 8:
        case 9: {
            Ccr(s, status, 15u, set);
            if (ref) {
                double p[9];
                Ccr(ref, status, 15u, p);
                for (int k = 0; k < 4; ++k) set[k] = set[k] - p[k];
            }
            return;
        }
        default: {
            const int all[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
            const int n = status == 6 ? 7 : (status == 7 ? 6 : 4);
            for (int i = 0; i < n; ++i) {
                // Status 7 has no responses 4 to 6, so its fifth and sixth turns are moved on to 7
                // and 8. Status 6 fills 0 to 6, the others 0 to 3. Differences from paper are not
                // clamped and may be negative.
                const int r = status == 7 && i >= 4 ? all[i + 3] : all[i];
                set[r] = TableDensity(s, status, r);
                if (ref) set[r] = set[r] - TableDensity(ref, status, r);
            }
        }
    }
}

// ---- Polarised sets ----------------------------------------------------------

// Channel sums of the four weight pairs, once.
void ChannelFactors(const double *s, const PolSetup &p, double *f) {
    double g[4];
    for (int k = 0; k < 4; ++k) {
        double a = 0.0;
        for (int i = 0; i < 31; ++i) a = a + p.w[k][i] * s[i];
        // The factor brings the channel sum to its target: target 300 and sum 320 give 0.9375. An
        // empty channel keeps factor 1.
        g[k] = a != 0.0 ? p.targets[k] / a : 1.0;
    }
    const double h = g[2] + g[3];
    f[1] = g[0];
    f[2] = g[1];
    f[3] = h * 0.5;
    // The mean uses the raw channel factors, before the limit below. Factors 0.8, 0.8, 1.2 and 0.9
    // give f[0] = 0.925 and f[3] = 1.05, and the latter is then cut to 1. Limiting first would
    // change the mean.
    f[0] = ((h + g[1]) + g[0]) * 0.25;
    for (int k = 0; k < 4; ++k) {
        if (f[k] == 0.0 || std::isnan(f[k]) || f[k] > 1.0) f[k] = 1.0;
    }
}

inline void Scale(const double *s, double f, double *out) {
    for (int i = 0; i < 31; ++i) out[i] = f * s[i];
}

// The factor of one response: only the channel sums it needs.
double Factor(const double *s, const PolSetup &p, int r) {
    // Must repeat the arithmetic of ChannelFactors exactly, because both stand for the same
    // factor. Response 0 is the mean of all four channels and goes through that function.
    auto g = [&](int k) {
        double a = 0.0;
        for (int i = 0; i < 31; ++i) a = a + p.w[k][i] * s[i];
        return a != 0.0 ? p.targets[k] / a : 1.0;
    };
    double f = 1.0;
    if (r == 0) {
        double all[4];
        ChannelFactors(s, p, all);
        return all[0];
    }
    if (r == 1) f = g(0);
    if (r == 2) f = g(1);
    if (r == 3) f = (g(2) + g(3)) * 0.5;
    return f == 0.0 || std::isnan(f) || f > 1.0 ? 1.0 : f;
}

// The sample scaled by the factor of its own dominant status 1 response.
void AdjustOwn(const double *s, const PolSetup &p, double *out) {
    // The response is chosen under status 1 and without paper, whatever status is being measured,
    // so it lies in 0..3 as Factor expects. A neutral gets the mean factor.
    Scale(s, Factor(s, p, FloorDetermine(s, 1, nullptr)), out);
}

// mask: responses to fill (bit r).
void FloorPolDensities(const double *s, const double *ref, const PolSetup &p, int status,
                       unsigned mask, double *set) {
    for (int k = 0; k < 9; ++k) set[k] = 0.0;
    double rc[31];
    // The paper gets one factor, that of its own dominant response, for every entry, while the
    // sample below is scaled separately per channel.
    if (ref) AdjustOwn(ref, p, rc);
    const double *rp = ref ? rc : nullptr;
    // These statuses scale the sample once as well. The mask is ignored and all nine entries are
    // filled.
    if (status == 4 || status == 5) {
        double sc[31];
        AdjustOwn(s, p, sc);
        FloorDensities(sc, rp, status, set);
        return;
    }
    double f[4], copy[4][31];
    ChannelFactors(s, p, f);
    for (int k = 0; k < 4; ++k) {
        // Copy 0 serves response 0 alone, so it is skipped, and left uninitialised, when that
        // response is not wanted.
        if (k > 0 || (mask & 1u)) Scale(s, f[k], copy[k]);
    }
    if (status == 9) {
        double paper[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (rp) Ccr(rp, 9, mask & 15u, paper);
        for (int k = 0; k < 4; ++k) {
            if (!(mask & (1u << k))) continue;
            double one[9];
            // Each entry needs its own run, since the correction has to see all three filters of
            // the copy scaled for that entry. Status 8 does not come here but goes through the
            // table rows below.
            Ccr(copy[k], 9, 1u << k, one);
            set[k] = one[k] - paper[k];
        }
        return;
    }
    // Maps a response to the scaled copy it reads; responses 4 to 8 borrow one of the three colour
    // channels. The bits of has mark the responses of each status: 0x18F stands for 0 to 3, 7 and
    // 8.
    const int channel[9] = {0, 1, 2, 3, 2, 1, 1, 3, 1};
    const unsigned has = status == 6 ? 0x7Fu : (status == 7 ? 0x18Fu : 0x0Fu);
    for (int r = 0; r < 9; ++r) {
        if (!(has & (1u << r)) || !(mask & (1u << r))) continue;
        set[r] = TableDensity(copy[channel[r]], status, r);
        if (rp) set[r] = set[r] - TableDensity(rp, status, r);
    }
}

void FloorPolHueGray(const double *s, const double *ref, const PolSetup &p, int status, double *g,
                     double *h) {
    // Hue error and grayness need the three colour responses alone, so statuses 6 and 7 are
    // measured as status 1.
    if (status == 6 || status == 7) status = 1;
    double set[9];
    FloorPolDensities(s, ref, p, status, 0x0Eu, set);
    // Densities 0.2, 1.2 and 0.7 give grayness 16.7 and hue error 50. For status 4 all nine
    // entries are alike, so a positive density gives 100 for both.
    double hi = 0.0, lo = 100.0;
    for (int k = 1; k < 9; ++k) {
        if (set[k] > hi) hi = set[k];
        if (set[k] != 0.0 && set[k] < lo) lo = set[k];
    }
    const double m = (set[3] + set[2]) + set[1] - hi - lo;
    *g = hi == 0.0 ? 100.0 : (lo / hi) * 100.0;
    *h = hi == lo ? 100.0 : ((m - lo) / (hi - lo)) * 100.0;
}

// ---- Colour at equivalent density -------------------------------------------

double DensityThrough(const double *s, int status, int r) {
    // r must come from SelectResponse under the same status, as its coding differs: a wavelength
    // for status 4, an index for status 5, where 0 means a neutral. Status 8 is read through the
    // table rows, unlike in FloorDensities.
    switch (status) {
        case 4: {
            const double d = PercentDensity(s[(r - 400) / 10]);
            return d < 0.0 || std::isnan(d) ? 0.0 : (d > 5.0 ? 5.0 : d);
        }
        case 5: {
            const double d = r == 0 ? TableDensity(s, 3, 0) : SpectralXDensityAt(s, r);
            return d < 0.0 || std::isnan(d) ? 0.0 : (d > 5.0 ? 5.0 : d);
        }
        case 9: {
            double set[9];
            Ccr(s, 9, 1u << r, set);
            return set[r];
        }
        default:
            return TableDensity(s, status, r);
    }
}

void FloorEquivalent(const double *standard, const double *sample, int status, double *out) {
    double measured[31];
    uint64_t mask = 0;
    const int r = SelectResponse(standard, status, measured, &mask);
    // The selection's density of the standard through the chosen response
    // where it took one through the same rows.
    const int bit = status == 4 ? (r - 400) / 10 : r;
    double dStd;
    // A neutral returns r = 0, whose bit is never set outside status 4, so its density is measured
    // here. So is that of status 8.
    if (mask & (uint64_t{1} << bit)) {
        dStd = measured[bit];
        // SelectResponse stores raw densities, so the clamp of DensityThrough has to be repeated
        // for the reused value.
        if (status == 4 || status == 5)
            dStd = dStd < 0.0 || std::isnan(dStd) ? 0.0 : (dStd > 5.0 ? 5.0 : dStd);
    } else {
        dStd = DensityThrough(standard, status, r);
    }
    const double dSmp = DensityThrough(sample, status, r);
    // The sample's density as a percentage of the standard's. Adding 0.0 turns a -0.0 density into
    // +0.0, so that a positive sample density divides to +infinity, which the next line cuts to
    // 1000, and not to -infinity.
    double q = (dSmp / (dStd + 0.0)) * 100.0;
    if (q > 1000.0) q = 1000.0;
    for (int i = 0; i < 31; ++i) {
        // A ratio that is zero, negative or NaN, as from 0 / 0, leaves the sample unchanged.
        if (!(q > 0.0)) {
            out[i] = sample[i];
            continue;
        }
        const double rho = sample[i] * 0.01;
        // Kubelka-Munk: K/S is scaled by 100 / q and turned back into reflectance. For 50 percent
        // K/S is 0.25; with q = 50 it doubles to 0.5, and 1.5 - sqrt(1.25) gives 38.2 percent.
        // Zero reflectance gets a fixed K/S of 1000, whatever q is.
        const double ks = rho == 0.0 || std::isnan(rho)
                              ? 1000.0
                              : ((Power(1.0 - rho, 2.0) / (rho + rho)) * 100.0) / q;
        out[i] = ((ks + 1.0) - std::sqrt(Power(ks, 2.0) + (ks + ks))) * 100.0;
    }
}

// ---- Registration ------------------------------------------------------------

const char *kGroup = "Heavy exports / floors (before; target <= 1.5)";

// calls must match the number of spectra both loops walk. The closures copy the function pointer
// and the status, so they do not depend on this call's locals.
void Heavy(const std::string &what, std::size_t calls, void (*exportLoop)(int),
           void (*floorLoop)(int), int status) {
    const std::string e = "Heavy/" + what, f = "Floor/" + what;
    PerCall(e, calls, [exportLoop, status] { exportLoop(status); });
    PerCall(f, calls, [floorLoop, status] { floorLoop(status); });
    AddRatio(kGroup, what, e, f, 1.0, 1.5, true);
}

const PolSetup &Pol() {
    static const PolSetup p;
    return p;
}

// Compares bytes, not values: 0.0 and -0.0 differ, while two NaNs with the same bits agree.
bool SameBits(const double *a, const double *b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(double)) == 0;
}

// The floors that compute the exports' values must give them bit for bit.
void CheckFloors() {
    const Charts &c = LoadCharts();
    int bad = 0;
    for (std::size_t i = 0; i < c.count; ++i) {
        const double *s = c.Spectrum(i), *paper = c.Paper();
        for (int st = 0; st < 10; ++st) {
            if (FloorDetermine(s, st, paper) != DetermineDensityResponse(s, st, paper)) {
                std::fprintf(stderr, "warning: response floor differs: spectrum %zu status %d\n", i,
                             st),
                    ++bad;
            }
            double a[9], b[9];
            FloorDensities(s, paper, st, a);
            ReflToDensities(s, paper, st, b);
            if (!SameBits(a, b, 9))
                std::fprintf(stderr, "warning: set floor differs: spectrum %zu status %d\n", i, st),
                    ++bad;
            FloorPolDensities(s, paper, Pol(), st, 0x1FFu, a);
            PolReflToDensities(s, Pol().targets, paper, Pol().targets, &Pol().weights, st, b);
            if (!SameBits(a, b, 9)) {
                std::fprintf(stderr,
                             "warning: polarised set floor differs: spectrum %zu status %d\n", i,
                             st),
                    ++bad;
            }
            double e1[31], e2[31];
            FloorEquivalent(c.Spectrum(i), c.Spectrum(i + 24), st, e1);
            ColorAtEquivalentDensity(c.Spectrum(i), c.Spectrum(i + 24), st, e2);
            if (!SameBits(e1, e2, 31)) {
                std::fprintf(stderr, "warning: equivalent floor differs: spectrum %zu status %d\n",
                             i, st),
                    ++bad;
            }
        }
        SpectralX sx;
        // A value no selection returns, so an export that leaves the index unwritten is reported
        // as a difference.
        int32_t chosen = -7;
        double d = 0.0;
        CalculateSpectralXDensity(s, paper, -1, &d, &chosen);
        const int k = ChooseSpectralX(s, sx);
        const double floorD = sx.d[k] - SpectralXDensityAt(paper, k);
        if (k != chosen || !SameBits(&d, &floorD, 1)) {
            std::fprintf(stderr, "warning: Spectral X floor differs: %zu\n", i), ++bad;
        }
        for (int st : {8, 9}) {
            double a[9], b[9], p[9];
            Ccr(s, st, 15u, a);
            Ccr(paper, st, 15u, p);
            for (int e = 0; e < 4; ++e) a[e] = a[e] - p[e];
            // Ccr fills four entries, while the comparison covers nine.
            for (int e = 4; e < 9; ++e) a[e] = 0.0;
            CalculateCCRDensities(s, paper, st, b);
            if (!SameBits(a, b, 9))
                std::fprintf(stderr, "warning: CCR floor differs: %zu\n", i), ++bad;
        }
        for (int st : {0, 1, 2, 3, 4, 6, 7, 8, 9}) {
            double g1, h1, g2, h2;
            FloorPolHueGray(s, paper, Pol(), st, &g1, &h1);
            PolReflToHueGray(s, Pol().targets, paper, Pol().targets, &Pol().weights, st, &g2, &h2);
            if (!SameBits(&g1, &g2, 1) || !SameBits(&h1, &h2, 1)) {
                std::fprintf(stderr, "warning: polarised hue floor differs: %zu status %d\n", i,
                             st),
                    ++bad;
            }
        }
        // Tested once per spectrum, so the count may pass 20 before the loop ends.
        if (bad > 20) break;
    }
}

}  // namespace

void RegisterHeavyBenchmarks() {
    const Charts &c = LoadCharts();
    const std::size_t n = c.count;
    // Runs before anything is registered and outside the timed loops. A difference prints a
    // warning but does not stop the registration.
    CheckFloors();
    for (int st = 0; st < 10; ++st) {
        const std::string s = "/status:" + std::to_string(st);
        // The loops are passed as plain function pointers, so these lambdas cannot capture
        // anything: they fetch the charts again and receive the status as an argument.
        Heavy(
            "DetermineDensityResponse" + s, n,
            [](int status) {
                const Charts &h = LoadCharts();
                for (std::size_t i = 0; i < h.count; ++i)
                    benchmark::DoNotOptimize(
                        DetermineDensityResponse(h.Spectrum(i), status, h.Paper()));
            },
            [](int status) {
                const Charts &h = LoadCharts();
                for (std::size_t i = 0; i < h.count; ++i)
                    benchmark::DoNotOptimize(FloorDetermine(h.Spectrum(i), status, h.Paper()));
            },
            st);
        Heavy(
            "ReflToDensities" + s, n,
            [](int status) {
                const Charts &h = LoadCharts();
                double set[9];
                for (std::size_t i = 0; i < h.count; ++i)
                    benchmark::DoNotOptimize(
                        ReflToDensities(h.Spectrum(i), h.Paper(), status, set));
            },
            [](int status) {
                const Charts &h = LoadCharts();
                double set[9];
                for (std::size_t i = 0; i < h.count; ++i) {
                    FloorDensities(h.Spectrum(i), h.Paper(), status, set);
                    // The floor returns nothing, so its output array is handed over to keep the
                    // compiler from dropping the work.
                    benchmark::DoNotOptimize(set);
                }
            },
            st);
        Heavy(
            "PolReflToDensities" + s, n,
            [](int status) {
                const Charts &h = LoadCharts();
                double set[9];
                for (std::size_t i = 0; i < h.count; ++i) {
                    benchmark::DoNotOptimize(PolReflToDensities(h.Spectrum(i), Pol().targets,
                                                                h.Paper(), Pol().targets,
                                                                &Pol().weights, status, set));
                }
            },
            [](int status) {
                const Charts &h = LoadCharts();
                double set[9];
                for (std::size_t i = 0; i < h.count; ++i) {
                    FloorPolDensities(h.Spectrum(i), h.Paper(), Pol(), status, 0x1FFu, set);
                    benchmark::DoNotOptimize(set);
                }
            },
            st);
        if (st != 5) {
            Heavy(
                "PolReflToHueGray" + s, n,
                [](int status) {
                    const Charts &h = LoadCharts();
                    double g, e;
                    for (std::size_t i = 0; i < h.count; ++i) {
                        benchmark::DoNotOptimize(PolReflToHueGray(h.Spectrum(i), Pol().targets,
                                                                  h.Paper(), Pol().targets,
                                                                  &Pol().weights, status, &g, &e));
                    }
                },
                [](int status) {
                    const Charts &h = LoadCharts();
                    double g, e;
                    for (std::size_t i = 0; i < h.count; ++i) {
                        FloorPolHueGray(h.Spectrum(i), h.Paper(), Pol(), status, &g, &e);
                        // One added sum keeps both results in use.
                        benchmark::DoNotOptimize(g + e);
                    }
                },
                st);
        }
        Heavy(
            "ColorAtEquivalentDensity" + s, n,
            [](int status) {
                const Charts &h = LoadCharts();
                double out[31];
                for (std::size_t i = 0; i < h.count; ++i) {
                    benchmark::DoNotOptimize(
                        ColorAtEquivalentDensity(h.Spectrum(i), h.Spectrum(i + 24), status, out));
                }
            },
            [](int status) {
                const Charts &h = LoadCharts();
                double out[31];
                for (std::size_t i = 0; i < h.count; ++i) {
                    FloorEquivalent(h.Spectrum(i), h.Spectrum(i + 24), status, out);
                    benchmark::DoNotOptimize(out);
                }
            },
            st);
    }
    for (int st : {8, 9}) {
        Heavy(
            "CalculateCCRDensities/status:" + std::to_string(st), n,
            [](int status) {
                const Charts &h = LoadCharts();
                double set[9];
                for (std::size_t i = 0; i < h.count; ++i)
                    benchmark::DoNotOptimize(
                        CalculateCCRDensities(h.Spectrum(i), h.Paper(), status, set));
            },
            [](int status) {
                const Charts &h = LoadCharts();
                double set[9], p[9];
                for (std::size_t i = 0; i < h.count; ++i) {
                    Ccr(h.Spectrum(i), status, 15u, set);
                    // The paper is computed again for every spectrum, as the export is also given
                    // it on each call.
                    Ccr(h.Paper(), status, 15u, p);
                    for (int k = 0; k < 4; ++k) set[k] = set[k] - p[k];
                    benchmark::DoNotOptimize(set);
                }
            },
            st);
    }
    Heavy(
        "CalculateSpectralXDensity/auto", n,
        [](int) {
            const Charts &h = LoadCharts();
            double d;
            int32_t k;
            for (std::size_t i = 0; i < h.count; ++i)
                benchmark::DoNotOptimize(
                    CalculateSpectralXDensity(h.Spectrum(i), h.Paper(), -1, &d, &k));
        },
        [](int) {
            const Charts &h = LoadCharts();
            for (std::size_t i = 0; i < h.count; ++i) {
                SpectralX sx;
                const int k = ChooseSpectralX(h.Spectrum(i), sx);
                const double d = sx.d[k] - SpectralXDensityAt(h.Paper(), k);
                benchmark::DoNotOptimize(d);
            }
        },
        0);
}

}  // namespace bench
