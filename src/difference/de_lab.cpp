// CIE 1976 colour difference Delta E*ab: the Euclidean distance in L*a*b*.
#include <cmath>

#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_LabToDElab(const double *lab1, const double *lab2,
                                            double *deltaE) {
    if (deltaE == nullptr || lab1 == nullptr || lab2 == nullptr) return 0;

    const double dL = lab1[0] - lab2[0];
    const double da = lab1[1] - lab2[1];
    const double db = lab1[2] - lab2[2];
    const double sum = db * db + da * da + dL * dL;
    // Identical colours take the explicit zero rather than the root of zero.
    *deltaE = (sum == 0.0) ? 0.0 : std::sqrt(sum);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(LabToDElab)(const double *lab1, const double *lab2,
                                                   double *deltaE) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_LabToDElab(lab1, lab2, deltaE);
}
