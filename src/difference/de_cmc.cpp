// CMC(l:c) colour difference of a sample (lab1) against a standard (lab2).
// The standard's lightness, chroma and hue angle set the weighting; chroma and
// hue come from CIELabToCIELCH, that is from a*, b* rounded to hundredths,
// while the lightness and total differences use the unrounded triples.
#include <cmath>

#include "difference/cmc_weights.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_LabToDEcmc(const double *lab1, const double *lab2, double weightL,
                                            double weightC, double *deltaE) {
    if (deltaE == nullptr || lab1 == nullptr || lab2 == nullptr) return 0;
    // A zero weight would divide by zero; the caller recognises this failure
    // by the value written.
    if (weightL == 0.0 || weightC == 0.0) {
        *deltaE = 999.0;
        return 0;
    }

    double lch2[3];
    double lch1[3];
    CIELabToCIELCH(lab2, lch2);
    CIELabToCIELCH(lab1, lch1);
    const double c2 = lch2[1];
    const double h2 = lch2[2];
    const double c1 = lch1[1];

    const double sL = tintora::CmcLightnessWeight(lab2[0]);
    const double sC = tintora::CmcChromaWeight(c2);
    const double c2Fourth = c2 * c2 * c2 * c2;
    const double f = std::sqrt(c2Fourth / (c2Fourth + 1900.0));
    const double t = tintora::CmcHueTerm(h2);
    const double sH = sC * (f * t + 1.0 - f);

    const double dL = lab1[0] - lab2[0];
    const double da = lab1[1] - lab2[1];
    const double db = lab1[2] - lab2[2];
    const double dE = std::sqrt(db * db + da * da + dL * dL);
    const double dC = c1 - c2;
    const double dH = std::sqrt(std::fabs(dE * dE - dL * dL - dC * dC));

    const double tH = dH / sH;
    const double tL = dL / (weightL * sL);
    const double tC = dC / (weightC * sC);
    *deltaE = std::sqrt(tH * tH + tL * tL + tC * tC);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(LabToDEcmc)(const double *lab1, const double *lab2,
                                                   double weightL, double weightC, double *deltaE) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_LabToDEcmc(lab1, lab2, weightL, weightC, deltaE);
}
