// XYZ of L*a*b*, the way back from XYZToCIELab. Each ratio is rounded to
// millionths, and the choice between cube and linear segment is made on the
// rounded linear candidate, so the round trip is close but not exact.
#include "colorimetry/cie_constants.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/rounding.h"
#include "frame/export.h"
#include "frame/libm.h"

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

int32_t TINTORA_CALL TintoraBody_LabToXYZ(const double *lab, int32_t illuminantObserver,
                                          double *xyz) {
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(LabToXYZ)(const double *lab, int32_t illuminantObserver,
                                                 double *xyz) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_LabToXYZ(lab, illuminantObserver, xyz);
}
