// Chromaticity coordinates of XYZ: x, y, z, and the Yxy form.
#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_XYZToxyz(const double *xyz, double *x, double *y, double *z) {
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(XYZToxyz)(const double *xyz, double *x, double *y,
                                                 double *z) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_XYZToxyz(xyz, x, y, z);
}

int32_t TINTORA_CALL TintoraBody_XYZToCIEYxy(const double *xyz, int32_t illuminantObserver,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(XYZToCIEYxy)(const double *xyz, int32_t illuminantObserver,
                                                    double *yxy) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_XYZToCIEYxy(xyz, illuminantObserver, yxy);
}
