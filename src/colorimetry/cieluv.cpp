// CIE 1976 L*u*v* of XYZ relative to the white point of an illuminant.
#include "colorimetry/cie_constants.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/rounding.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_XYZToCIELUV(const double *xyz, int32_t illuminantObserver,
                                             double *luv) {
    if (xyz == nullptr || luv == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    const double *white = tintora::kWhitePoints[illuminantObserver];
    const double x = xyz[0];
    const double y = xyz[1];
    const double z = xyz[2];

    const double yr = y / white[1];
    const double lightness = yr > tintora::kCieThreshold
                                 ? tintora::ApproxCubeRoot(yr) * 116.0 - 16.0
                                 : yr * tintora::kCieLightnessSlope;

    // No guard on the denominators: a black (X = Y = Z = 0) gives 0/0, and its
    // u*, v* are NaN with a successful result, as IEEE arithmetic has it.
    const double d = (z * 3.0 + y * 15.0) + x;
    const double u = x * 4.0 / d;
    const double v = y * 9.0 / d;
    const double dn = (white[2] * 3.0 + white[1] * 15.0) + white[0];
    const double un = white[0] * 4.0 / dn;
    const double vn = white[1] * 9.0 / dn;

    const double k = lightness * 13.0;
    luv[0] = lightness;
    luv[1] = (u - un) * k;
    luv[2] = (v - vn) * k;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(XYZToCIELUV)(const double *xyz, int32_t illuminantObserver,
                                                    double *luv) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_XYZToCIELUV(xyz, illuminantObserver, luv);
}
