// The colour-difference formulas of two L*a*b* colours: CIE 1976 Delta E*ab,
// CMC(l:c), the signed metric hue difference Delta H* and CIE94. CIEDE2000
// has a file of its own.
#include "difference/difference_formulas.h"

#include <cmath>

#include "colorimetry/angle_constants.h"
#include "frame/export.h"
#include "frame/libm.h"

// CMC(l:c) colour difference of a sample (lab1) against a standard (lab2).
// The standard's lightness, chroma and hue angle set the weighting; chroma and
// hue come from CIELabToCIELCH, that is from a*, b* rounded to hundredths,
// while the lightness and total differences use the unrounded triples.
int32_t TINTORA_CALL tintora::LabToDEcmc(const double *lab1, const double *lab2, double weightL,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL LabToDEcmc(const double *lab1, const double *lab2,
                                                  double weightL, double weightC, double *deltaE) {
    tintora::FpFirewall firewall;
    return tintora::LabToDEcmc(lab1, lab2, weightL, weightC, deltaE);
}

namespace tintora {

double CmcLightnessWeight(double lightness) {
    if (lightness > 16.0) return 0.040975 * lightness / (1.0 + 0.01765 * lightness);
    return 0.511;
}

double CmcChromaWeight(double chroma) { return 0.0638 * chroma / (1.0 + 0.0131 * chroma) + 0.638; }

double CmcHueTerm(double hue) {
    if (hue > 164.0 && hue < 345.0) {
        return 0.56 + std::fabs(0.2 * libm::Cos((hue + 168.0) * kRadiansPerDegree));
    }
    return 0.36 + std::fabs(0.4 * libm::Cos((hue + 35.0) * kRadiansPerDegree));
}

}  // namespace tintora

// CIE 1976 colour difference Delta E*ab: the Euclidean distance in L*a*b*.
int32_t TINTORA_CALL tintora::LabToDElab(const double *lab1, const double *lab2, double *deltaE) {
    if (deltaE == nullptr || lab1 == nullptr || lab2 == nullptr) return 0;

    const double dL = lab1[0] - lab2[0];
    const double da = lab1[1] - lab2[1];
    const double db = lab1[2] - lab2[2];
    const double sum = db * db + da * da + dL * dL;
    // Identical colours take the explicit zero rather than the root of zero.
    *deltaE = (sum == 0.0) ? 0.0 : std::sqrt(sum);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL LabToDElab(const double *lab1, const double *lab2,
                                                  double *deltaE) {
    tintora::FpFirewall firewall;
    return tintora::LabToDElab(lab1, lab2, deltaE);
}

// Signed metric hue difference Delta H* of lab2 relative to lab1. The
// magnitude comes from the unrounded a*, b* differences and the chroma
// difference; the sign from the shorter turn between the two hue angles.
// Chroma and hue come from CIELabToCIELCH (a*, b* rounded to hundredths).
int32_t TINTORA_CALL tintora::LabToDH(const double *lab1, const double *lab2, double *deltaH) {
    if (lab2 == nullptr || lab1 == nullptr || deltaH == nullptr) return 0;

    double lch1[3];
    double lch2[3];
    CIELabToCIELCH(lab1, lch1);
    CIELabToCIELCH(lab2, lch2);

    const double da = lab2[1] - lab1[1];
    const double db = lab2[2] - lab1[2];
    const double dC = lch2[1] - lch1[1];
    const double magnitude = std::sqrt(std::fabs(da * da + db * db - dC * dC));

    // Bring the turn into -180..180: +180 stays, -180 stays, so the sign of
    // a half-turn depends on which colour comes first.
    double dh = lch2[2] - lch1[2];
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;

    *deltaH = (dh < 0.0) ? -magnitude : magnitude;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL LabToDH(const double *lab1, const double *lab2,
                                               double *deltaH) {
    tintora::FpFirewall firewall;
    return tintora::LabToDH(lab1, lab2, deltaH);
}

// CIE 1994 colour difference. The second colour is the standard: its chroma
// alone sets the chroma and hue weighting, so the formula is not symmetric.
// Chromas come from the unrounded a*, b* (no L*C*h conversion).
int32_t TINTORA_CALL tintora::LabToDE94(const double *lab1, const double *lab2, double weightL,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL LabToDE94(const double *lab1, const double *lab2,
                                                 double weightL, double weightC, double *deltaE) {
    tintora::FpFirewall firewall;
    return tintora::LabToDE94(lab1, lab2, weightL, weightC, deltaE);
}
