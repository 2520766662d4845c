// The CIE colour spaces of XYZ and of a spectrum: L*a*b* and its polar form
// L*C*h, the way back from L*a*b* to XYZ, the chromaticities x, y, z and Yxy,
// and L*u*v*, each relative to the white point of an illuminant.
#include <cmath>

#include "colorimetry/angle_constants.h"
#include "colorimetry/cie_constants.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"
#include "frame/libm.h"
#include "frame/rounding.h"

// Spectrum to CIE colour space in one call: XYZ first, then the conversion.
int32_t TINTORA_CALL tintora::ReflToCIELAB(const double *sample, int32_t illuminantObserver,
                                           double *lab) {
    if (sample == nullptr || lab == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    return XYZToCIELab(xyz, illuminantObserver, lab);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToCIELAB(const double *sample,
                                                    int32_t illuminantObserver, double *lab) {
    tintora::FpFirewall firewall;
    return tintora::ReflToCIELAB(sample, illuminantObserver, lab);
}

int32_t TINTORA_CALL tintora::ReflToCIELCH(const double *sample, int32_t illuminantObserver,
                                           double *lch) {
    if (sample == nullptr || lch == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    return XYZToCIELCH(xyz, illuminantObserver, lch);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToCIELCH(const double *sample,
                                                    int32_t illuminantObserver, double *lch) {
    tintora::FpFirewall firewall;
    return tintora::ReflToCIELCH(sample, illuminantObserver, lch);
}

int32_t TINTORA_CALL tintora::ReflToCIELUV(const double *sample, int32_t illuminantObserver,
                                           double *luv) {
    if (sample == nullptr || luv == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    return XYZToCIELUV(xyz, illuminantObserver, luv);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToCIELUV(const double *sample,
                                                    int32_t illuminantObserver, double *luv) {
    tintora::FpFirewall firewall;
    return tintora::ReflToCIELUV(sample, illuminantObserver, luv);
}

int32_t TINTORA_CALL tintora::ReflToCIEYxy(const double *sample, int32_t illuminantObserver,
                                           double *yxy) {
    if (sample == nullptr || yxy == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double xyz[3];
    if (ReflToXYZ(sample, illuminantObserver, xyz) == 0) return 0;
    // A black has no chromaticity: XYZToCIEYxy writes zeros and fails.
    return XYZToCIEYxy(xyz, illuminantObserver, yxy);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToCIEYxy(const double *sample,
                                                    int32_t illuminantObserver, double *yxy) {
    tintora::FpFirewall firewall;
    return tintora::ReflToCIEYxy(sample, illuminantObserver, yxy);
}

// CIE 1976 L*a*b* of XYZ relative to the white point of an illuminant.
namespace {

// Cube root above the threshold, the linear segment at and below it (a zero,
// negative or NaN ratio takes the linear segment).
double Compand(double t) {
    if (t > tintora::kCieThreshold) return tintora::ApproxCubeRoot(t);
    return tintora::kCieLinearSlope * t + tintora::kCieForwardOffset;
}

}  // namespace

int32_t TINTORA_CALL tintora::XYZToCIELab(const double *xyz, int32_t illuminantObserver,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL XYZToCIELab(const double *xyz, int32_t illuminantObserver,
                                                   double *lab) {
    tintora::FpFirewall firewall;
    return tintora::XYZToCIELab(xyz, illuminantObserver, lab);
}

// CIE L*C*h, the polar form of L*a*b*. a* and b* are rounded to hundredths
// first, so that every chroma and hue the library derives carries the same
// two-decimal resolution.
namespace {

// Stands in for an a' of exactly 0, which leaves the hue of a grey at 0 and
// keeps the chroma of a pure b' axis colour a hair above |b'|.
constexpr double kSmallestA = 0.000001;

}  // namespace

int32_t TINTORA_CALL tintora::CIELabToCIELCH(const double *lab, double *lch) {
    if (lab == nullptr || lch == nullptr) return 0;
    const double lightness = lab[0];
    double a = tintora::RoundToHundredths(lab[1]);
    const double b = tintora::RoundToHundredths(lab[2]);
    // Both are never -0 (the rounding returns +0), so atan2 puts a b' of 0
    // on the positive a' side at 0 degrees.
    if (a == 0.0) a = kSmallestA;
    const double chroma = std::sqrt(b * b + a * a);
    double hue = tintora::libm::Atan2(b, a) * tintora::kInversePi * 180.0;
    if (hue < 0.0) hue = hue + 360.0;
    lch[0] = lightness;
    lch[1] = chroma;
    lch[2] = hue;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL CIELabToCIELCH(const double *lab, double *lch) {
    tintora::FpFirewall firewall;
    return tintora::CIELabToCIELCH(lab, lch);
}

int32_t TINTORA_CALL tintora::XYZToCIELCH(const double *xyz, int32_t illuminantObserver,
                                          double *lch) {
    if (xyz == nullptr || lch == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double lab[3];
    if (XYZToCIELab(xyz, illuminantObserver, lab) == 0) return 0;
    return CIELabToCIELCH(lab, lch);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL XYZToCIELCH(const double *xyz, int32_t illuminantObserver,
                                                   double *lch) {
    tintora::FpFirewall firewall;
    return tintora::XYZToCIELCH(xyz, illuminantObserver, lch);
}

// XYZ of L*a*b*, the way back from XYZToCIELab. Each ratio is rounded to
// millionths, and the choice between cube and linear segment is made on the
// rounded linear candidate, so the round trip is close but not exact.
namespace {

// Through pow so that a negative base gives a negative cube.
double Cube(double v) { return tintora::libm::Pow(v, 3.0); }

// The ratio of a chromatic component from its companded value f.
double ChromaticRatio(double f) {
    using tintora::RoundToMillionths;
    const double linear =
        RoundToMillionths((f - tintora::kCieReverseOffset) * tintora::kCieInverseLinearSlope);
    if (linear > tintora::kCieThreshold) return RoundToMillionths(Cube(f));
    return linear;
}

}  // namespace

int32_t TINTORA_CALL tintora::LabToXYZ(const double *lab, int32_t illuminantObserver, double *xyz) {
    using tintora::RoundToMillionths;
    if (lab == nullptr || xyz == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    const double lightness = lab[0];
    const double a = lab[1];
    const double b = lab[2];

    const double t = RoundToMillionths(lightness * tintora::kCieReverseLightnessSlope);
    double fy;
    double yr;
    if (t > tintora::kCieThreshold) {
        fy = (lightness + 16.0) * tintora::kCieInverse116;
        yr = RoundToMillionths(Cube(fy));
    } else {
        yr = t;
        fy = RoundToMillionths(yr * tintora::kCieLinearSlope + tintora::kCieReverseOffset);
    }
    const double xr = ChromaticRatio(a * tintora::kCieInverse500 + fy);
    const double zr = ChromaticRatio(fy - b * tintora::kCieInverse200);

    const double *white = tintora::kWhitePoints[illuminantObserver];
    xyz[0] = xr * white[0];
    xyz[1] = yr * white[1];
    xyz[2] = zr * white[2];
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL LabToXYZ(const double *lab, int32_t illuminantObserver,
                                                double *xyz) {
    tintora::FpFirewall firewall;
    return tintora::LabToXYZ(lab, illuminantObserver, xyz);
}

// Chromaticity coordinates of XYZ: x, y, z, and the Yxy form.
int32_t TINTORA_CALL tintora::XYZToxyz(const double *xyz, double *x, double *y, double *z) {
    if (xyz == nullptr || x == nullptr || y == nullptr || z == nullptr) return 0;
    const double sum = (xyz[0] + xyz[1]) + xyz[2];
    // A zero or NaN sum has no chromaticity: zeros and a failure.
    if (sum == 0.0 || sum != sum) {
        *x = 0.0;
        *y = 0.0;
        *z = 0.0;
        return 0;
    }
    const double cx = xyz[0] / sum;
    const double cy = xyz[1] / sum;
    const double cz = xyz[2] / sum;
    *x = cx;
    *y = cy;
    *z = cz;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL XYZToxyz(const double *xyz, double *x, double *y,
                                                double *z) {
    tintora::FpFirewall firewall;
    return tintora::XYZToxyz(xyz, x, y, z);
}

int32_t TINTORA_CALL tintora::XYZToCIEYxy(const double *xyz, int32_t illuminantObserver,
                                          double *yxy) {
    if (xyz == nullptr || yxy == nullptr) return 0;
    // The index takes no part in the chromaticities but is still validated.
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    const double sum = (xyz[2] + xyz[0]) + xyz[1];
    if (sum == 0.0 || sum != sum) {
        yxy[0] = 0.0;
        yxy[1] = 0.0;
        yxy[2] = 0.0;
        return 0;
    }
    const double capY = xyz[1];
    const double cx = xyz[0] / sum;
    const double cy = xyz[1] / sum;
    yxy[0] = capY;
    yxy[1] = cx;
    yxy[2] = cy;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL XYZToCIEYxy(const double *xyz, int32_t illuminantObserver,
                                                   double *yxy) {
    tintora::FpFirewall firewall;
    return tintora::XYZToCIEYxy(xyz, illuminantObserver, yxy);
}

// CIE 1976 L*u*v* of XYZ relative to the white point of an illuminant.
int32_t TINTORA_CALL tintora::XYZToCIELUV(const double *xyz, int32_t illuminantObserver,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL XYZToCIELUV(const double *xyz, int32_t illuminantObserver,
                                                   double *luv) {
    tintora::FpFirewall firewall;
    return tintora::XYZToCIELUV(xyz, illuminantObserver, luv);
}
