// CIEDE2000: the export over the shared formula of ciede2000.h.
#include "difference/ciede2000.h"

#include "frame/export.h"

// A weight below 0.001, zero or negative included, is raised to the floor instead of refused, so
// weightL 0 still gives a finite divisor; a NaN weight passes through into the result.
int32_t TINTORA_CALL tintora::LabToDE2000(const double *lab1, const double *lab2, double weightL,
                                          double weightC, double *deltaE) {
    // On this failure *deltaE keeps its old value.
    if (lab1 == nullptr || lab2 == nullptr || deltaE == nullptr) return 0;

    using namespace tintora::ciede2000;
    *deltaE = DeltaE(lab1, lab2, Pow(25.0, 7.0), FloorWeight(weightL), FloorWeight(weightC));
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL LabToDE2000(const double *lab1, const double *lab2,
                                                   double weightL, double weightC, double *deltaE) {
    // Must precede the call, so that all the arithmetic runs within its lifetime.
    tintora::FpFirewall firewall;
    return tintora::LabToDE2000(lab1, lab2, weightL, weightC, deltaE);
}
