// Preucil hue error and grayness of three measured colour densities.
#include "densitometry/density_internal.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_DensityToHueGray(double density1, double density2, double density3,
                                                  double *grayness, double *hueError) {
    if (grayness == nullptr || hueError == nullptr) return 0;
    // Responses 1, 2, 3 of a set whose other entries are absent.
    const double set[9] = {0.0, density1, density2, density3, 0.0, 0.0, 0.0, 0.0, 0.0};
    double g = 0.0;
    double h = 0.0;
    tintora::HueGrayOfSet(set, &g, &h);
    *grayness = g;
    *hueError = h;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(DensityToHueGray)(double density1, double density2,
                                                         double density3, double *grayness,
                                                         double *hueError) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_DensityToHueGray(density1, density2, density3, grayness, hueError);
}
