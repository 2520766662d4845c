// CIE 1976 L*a*b* of XYZ relative to the white point of an illuminant.
#include "colorimetry/cie_constants.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/rounding.h"
#include "frame/export.h"

namespace {

// Cube root above the threshold, the linear segment at and below it (a zero,
// negative or NaN ratio takes the linear segment).
double Compand(double t) {
    if (t > tintora::kCieThreshold) return tintora::ApproxCubeRoot(t);
    return tintora::kCieLinearSlope * t + tintora::kCieForwardOffset;
}

}  // namespace

int32_t TINTORA_CALL TintoraBody_XYZToCIELab(const double *xyz, int32_t illuminantObserver,
                                             double *lab) {
    if (xyz == nullptr || lab == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    const double *white = tintora::kWhitePoints[illuminantObserver];
    const double xr = xyz[0] / white[0];
    const double yr = xyz[1] / white[1];
    const double zr = xyz[2] / white[2];

    double lightness;
    double fy;
    if (yr > tintora::kCieThreshold) {
        fy = tintora::ApproxCubeRoot(yr);
        lightness = fy * 116.0 - 16.0;
    } else {
        lightness = yr * tintora::kCieLightnessSlope;
        fy = yr * tintora::kCieLinearSlope + tintora::kCieForwardOffset;
    }
    const double fx = Compand(xr);
    const double fz = Compand(zr);

    lab[0] = lightness;
    lab[1] = (fx - fy) * 500.0;
    lab[2] = (fy - fz) * 200.0;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(XYZToCIELab)(const double *xyz, int32_t illuminantObserver,
                                                    double *lab) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_XYZToCIELab(xyz, illuminantObserver, lab);
}
