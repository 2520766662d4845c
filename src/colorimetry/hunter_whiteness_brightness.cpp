// Hunter L, a, b, the ASTM E313-98 whiteness and tint, and the blue-region
// brightness of a spectrum.
#include <cmath>

#include "colorimetry/brightness_weights.h"
#include "colorimetry/hunter_coefficients.h"
#include "colorimetry/illuminant_tables.h"
#include "colorimetry/whiteness_reference.h"
#include "frame/export.h"

// Brightness: a weighted mean of the reflectance in the blue region, 400 to
// 520 nm; longer wavelengths take no part.
namespace {

// Wavelength indices in the order the products are summed. The last one, 520
// nm, has the only negative weight: adding R * -0.004 is bit for bit the same
// as subtracting R * 0.004.
constexpr int kSumOrder[tintora::kNumBrightnessWeights] = {8, 3, 2,  11, 4, 5, 7,
                                                           1, 6, 10, 9,  0, 12};

}  // namespace

int32_t TINTORA_CALL tintora::ReflToBrightness(const double *sample, double *brightness) {
    if (sample == nullptr || brightness == nullptr) return 0;
    double total = sample[kSumOrder[0]] * tintora::kBrightnessWeights[kSumOrder[0]];
    for (int k = 1; k < tintora::kNumBrightnessWeights; ++k) {
        const int i = kSumOrder[k];
        total = total + sample[i] * tintora::kBrightnessWeights[i];
    }
    *brightness = total * 0.01;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToBrightness(const double *sample, double *brightness) {
    tintora::FpFirewall firewall;
    return tintora::ReflToBrightness(sample, brightness);
}

// Hunter L, a, b of a spectrum, from its XYZ and the white point.
int32_t TINTORA_CALL tintora::ReflToHunterLAB(const double *sample, int32_t illuminantObserver,
                                              double *hunterLab) {
    if (sample == nullptr || hunterLab == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    // Only the test of X + Y + Z is wanted: a black (or NaN) sum fails.
    double x;
    double y;
    double z;
    if (XYZToxyz(xyz, &x, &y, &z) == 0) return 0;

    const double *white = tintora::kWhitePoints[illuminantObserver];
    const double xr = xyz[0] / white[0];
    const double yr = xyz[1] / white[1];
    const double zr = xyz[2] / white[2];
    const double s = std::sqrt(yr);
    // yr of 0 or below (s is 0 or NaN) would divide by zero: a black instead.
    if (s == 0.0 || s != s) {
        hunterLab[0] = 0.0;
        hunterLab[1] = 0.0;
        hunterLab[2] = 0.0;
        return 1;
    }
    hunterLab[0] = s * 100.0;
    hunterLab[1] = ((xr - yr) * tintora::kHunterKa[illuminantObserver]) / s;
    hunterLab[2] = ((yr - zr) * tintora::kHunterKb[illuminantObserver]) / s;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToHunterLAB(const double *sample,
                                                       int32_t illuminantObserver,
                                                       double *hunterLab) {
    tintora::FpFirewall firewall;
    return tintora::ReflToHunterLAB(sample, illuminantObserver, hunterLab);
}

// ASTM E313-98 whiteness index, from Y, x, y or from a spectrum.
namespace {

constexpr double kWhitenessFailure = -999.0;

}  // namespace

int32_t TINTORA_CALL tintora::CIEYxyToWhiteE313_98(const double *yxy, int32_t illuminantObserver,
                                                   double *whiteness) {
    if (yxy == nullptr || whiteness == nullptr) return 0;
    // Range test before the subtraction, which would overflow for INT_MIN.
    if (illuminantObserver < tintora::kFirstWhitenessIndex ||
        illuminantObserver >= tintora::kFirstWhitenessIndex + tintora::kNumWhitenessIndices) {
        *whiteness = kWhitenessFailure;  // no reference chromaticity for this index
        return 0;
    }
    const int32_t row = illuminantObserver - tintora::kFirstWhitenessIndex;
    const double xn = tintora::kWhitenessReference[row][0];
    const double yn = tintora::kWhitenessReference[row][1];
    const double capY = yxy[0];
    const double x = yxy[1];
    const double y = yxy[2];
    const double w = ((yn - y) * 1700.0 + (xn - x) * 800.0) + capY;
    // The index is valid only for near-whites: 40 < W < 5Y - 280, both strict
    // (a NaN fails both tests).
    if (w > 40.0 && w < capY * 5.0 - 280.0) {
        *whiteness = w;
        return 1;
    }
    *whiteness = kWhitenessFailure;
    return 0;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL CIEYxyToWhiteE313_98(const double *yxy,
                                                            int32_t illuminantObserver,
                                                            double *whiteness) {
    tintora::FpFirewall firewall;
    return tintora::CIEYxyToWhiteE313_98(yxy, illuminantObserver, whiteness);
}

int32_t TINTORA_CALL tintora::ReflToWhiteE313_98(const double *sample, int32_t illuminantObserver,
                                                 double *whiteness) {
    if (sample == nullptr || whiteness == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double yxy[3];
    if (ReflToCIEYxy(sample, illuminantObserver, yxy) == 0) return 0;
    return CIEYxyToWhiteE313_98(yxy, illuminantObserver, whiteness);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToWhiteE313_98(const double *sample,
                                                          int32_t illuminantObserver,
                                                          double *whiteness) {
    tintora::FpFirewall firewall;
    return tintora::ReflToWhiteE313_98(sample, illuminantObserver, whiteness);
}
