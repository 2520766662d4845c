// CIE 1994 colour difference. The second colour is the standard: its chroma
// alone sets the chroma and hue weighting, so the formula is not symmetric.
// Chromas come from the unrounded a*, b* (no L*C*h conversion).
#include <cmath>

#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_LabToDE94(const double *lab1, const double *lab2, double weightL,
                                           double weightC, double *deltaE) {
    if (deltaE == nullptr || lab1 == nullptr || lab2 == nullptr) return 0;

    const double dL = lab1[0] - lab2[0];
    const double da = lab1[1] - lab2[1];
    const double db = lab1[2] - lab2[2];

    const double c2 = std::sqrt(lab2[1] * lab2[1] + lab2[2] * lab2[2]);
    const double c1 = std::sqrt(lab1[1] * lab1[1] + lab1[2] * lab1[2]);
    const double dC = c1 - c2;
    // Rounding can leave the hue part a hair below zero; the absolute value
    // keeps the root real.
    const double dH = std::sqrt(std::fabs(db * db + da * da - dC * dC));

    const double sC = 1.0 + 0.045 * c2;
    const double sH = 1.0 + 0.015 * c2;

    // The weights are not tested: a zero weight yields a non-finite result.
    const double tL = dL / weightL;
    const double tH = dH / sH;
    const double tC = dC / (sC * weightC);
    *deltaE = std::sqrt(tL * tL + tH * tH + tC * tC);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(LabToDE94)(const double *lab1, const double *lab2,
                                                  double weightL, double weightC, double *deltaE) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_LabToDE94(lab1, lab2, weightL, weightC, deltaE);
}
