// Preucil hue error and grayness of a spectrum.
#include "densitometry/density_internal.h"
#include "frame/domain.h"
#include "frame/export.h"

namespace {
using tintora::kNumStatuses;
using tintora::kStatusSpectralX;
using tintora::kStatusHiFi;
using tintora::kStatusHexachrome;
using tintora::kStatusE;
}  // namespace

int32_t TINTORA_CALL TintoraBody_ReflToHueGray(const double *sample, const double *reference,
                                               int32_t status, double *grayness, double *hueError) {
    if (sample == nullptr || grayness == nullptr || hueError == nullptr) return 0;
    if (status < 0 || status >= kNumStatuses || status == kStatusSpectralX) return 0;

    // The HiFi and Hexachrome colour responses are those of status 1; their
    // bands would only disturb the three-density measures.
    if (status == kStatusHiFi || status == kStatusHexachrome) status = kStatusE;

    double set[9] = {};
    ReflToDensities(sample, reference, status, set);

    double g = 0.0;
    double h = 0.0;
    tintora::HueGrayOfSet(set, &g, &h);
    *grayness = g;
    *hueError = h;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToHueGray)(const double *sample, const double *reference,
                                                      int32_t status, double *grayness,
                                                      double *hueError) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToHueGray(sample, reference, status, grayness, hueError);
}
