// PolReflToHueGray: Preucil grayness and hue error of the polarised density
// set, each colour density taken on a copy scaled by its own channel.
#include "densitometry/density_internal.h"
#include "frame/export.h"
#include "polarisation/polarisation_internal.h"

namespace {
// The measures read the colour responses 1 to 3 only (entries 4 to 8 of
// these statuses' sets are 0.0); the visual entry is not measured.
constexpr uint32_t kColourEntries = 0x0Eu;
}  // namespace

int32_t TINTORA_CALL TintoraBody_PolReflToHueGray(const double *sample, const double *sampleTargets,
                                                  const double *reference,
                                                  const double *referenceTargets,
                                                  const PolWeights *polWeights, int32_t status,
                                                  double *grayness, double *hueError) {
    // Status 5 has no colour responses to compare.
    if (sample == nullptr || grayness == nullptr || hueError == nullptr || status < 0 ||
        status > 9 || status == 5) {
        return 0;
    }
    // The HiFi and Hexachrome colour responses are those of status 1; their
    // band responses would only disturb the largest and smallest density.
    if (status == 6 || status == 7) {
        status = 1;
    }
    DensitySet set = {};
    if (tintora::PolDensitySetOf(sample, sampleTargets, reference, referenceTargets, polWeights,
                                 status, kColourEntries, set) == 0) {
        return 0;
    }
    tintora::HueGrayOfSet(set, grayness, hueError);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(PolReflToHueGray)(
    const double *sample, const double *sampleTargets, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *grayness,
    double *hueError) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_PolReflToHueGray(sample, sampleTargets, reference, referenceTargets,
                                          polWeights, status, grayness, hueError);
}
