// Hunter L, a, b of a spectrum, from its XYZ and the white point.
#include <cmath>

#include "colorimetry/hunter_coefficients.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_ReflToHunterLAB(const double *sample, int32_t illuminantObserver,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToHunterLAB)(const double *sample,
                                                        int32_t illuminantObserver,
                                                        double *hunterLab) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToHunterLAB(sample, illuminantObserver, hunterLab);
}
