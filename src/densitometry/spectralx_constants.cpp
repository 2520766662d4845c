// Storage and accessors of the Spectral X constants.
#include "densitometry/spectralx_constants.h"

#include "frame/export.h"

namespace tintora {

// Holds one set of smoothing constants for the whole process and lets callers read or replace it
// piecewise through optional pointers. Each exported function sets up a floating-point guard and
// forwards to its body function, which does the copying. The setter writes the two near weights as
// a pair and the two far weights as a pair, and the getter relies on that by reading only one of
// each.
SpectralXConstants spectralXConstants = kDefaultSpectralXConstants;

}  // namespace tintora

using tintora::spectralXConstants;

void TINTORA_CALL TintoraBody_GetSpectralXConstants(double *tolerance, double *auxiliaryConstant,
                                                    double *kernelCenter, double *kernelNear,
                                                    double *kernelFar) {
    if (tolerance) *tolerance = spectralXConstants.tolerance;
    if (auxiliaryConstant) *auxiliaryConstant = spectralXConstants.auxiliaryConstant;
    if (kernelCenter) *kernelCenter = spectralXConstants.kernel[2];
    // Index 1 speaks for index 3 as well, because the defaults and the setter keep both equal.
    if (kernelNear) *kernelNear = spectralXConstants.kernel[1];
    if (kernelFar) *kernelFar = spectralXConstants.kernel[0];
}

TINTORA_EXPORT_FN void TINTORA_CALL(GetSpectralXConstants)(double *tolerance,
                                                           double *auxiliaryConstant,
                                                           double *kernelCenter, double *kernelNear,
                                                           double *kernelFar) {
    // A named local stays alive until the body has returned; an unnamed temporary would end at
    // this semicolon.
    tintora::FpFirewall firewall;
    return ::TintoraBody_GetSpectralXConstants(tolerance, auxiliaryConstant, kernelCenter,
                                               kernelNear, kernelFar);
}

// No value is tested: zero or negative weights are stored as given. A null
// pointer leaves its constant as it is, mirroring the getter.
void TINTORA_CALL TintoraBody_SetSpectralXConstants(const double *tolerance,
                                                    const double *auxiliaryConstant,
                                                    const double *kernelCenter,
                                                    const double *kernelNear,
                                                    const double *kernelFar) {
    // The tolerance is in units of the weighted sum and is not rescaled with the kernel: doubling
    // all weights doubles the sums, so the same tolerance then admits fewer candidates.
    if (tolerance) spectralXConstants.tolerance = *tolerance;
    if (auxiliaryConstant) spectralXConstants.auxiliaryConstant = *auxiliaryConstant;
    if (kernelCenter) spectralXConstants.kernel[2] = *kernelCenter;
    // Passing only 0.4 here turns the default kernel into 0.1, 0.4, 1.0, 0.4, 0.1, and its weight
    // sum from 2.2 into 2.0.
    if (kernelNear) {
        spectralXConstants.kernel[1] = *kernelNear;
        spectralXConstants.kernel[3] = *kernelNear;
    }
    if (kernelFar) {
        spectralXConstants.kernel[0] = *kernelFar;
        spectralXConstants.kernel[4] = *kernelFar;
    }
}

TINTORA_EXPORT_FN void TINTORA_CALL(SetSpectralXConstants)(const double *tolerance,
                                                           const double *auxiliaryConstant,
                                                           const double *kernelCenter,
                                                           const double *kernelNear,
                                                           const double *kernelFar) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_SetSpectralXConstants(tolerance, auxiliaryConstant, kernelCenter,
                                               kernelNear, kernelFar);
}
