// The chromatic test: is a colour's chroma above the achromatic limit line at
// its lightness? The line runs through two settable (L*, C*) points.
#include "difference/is_chromatic.h"

#include "frame/export.h"

// Chromatic test of a spectrum or of an L*C*h triple against the achromatic
// limit line.
int32_t TINTORA_CALL tintora::IsChromatic(const double *sample, int32_t illuminantObserver) {
    // Only the low eight bits select the index (263 acts as 7); the conversion
    // rejects a null sample and an index above 17.
    const int32_t index = static_cast<int32_t>(static_cast<uint32_t>(illuminantObserver) & 0xFFu);
    double lch[3];
    if (!ReflToCIELCH(sample, index, lch)) return 0;
    return tintora::ExceedsAchromaticLimit(lch[0], lch[1]) ? 1 : 0;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL IsChromatic(const double *sample,
                                                   int32_t illuminantObserver) {
    tintora::FpFirewall firewall;
    return tintora::IsChromatic(sample, illuminantObserver);
}

int32_t TINTORA_CALL tintora::IsChromaticLCH(const double *lch) {
    if (lch == nullptr) return 0;
    return tintora::ExceedsAchromaticLimit(lch[0], lch[1]) ? 1 : 0;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL IsChromaticLCH(const double *lch) {
    tintora::FpFirewall firewall;
    return tintora::IsChromaticLCH(lch);
}

// Storage and accessors of the achromatic constants.
namespace tintora {

// Defaults: the line through (L* 84, C* 3) and (L* 14, C* 11). The slope is
// the built-in 14-decimal value of -8/70, not the quotient the setter would
// compute from these points.
AchromaticConstants g_achromaticConstants = {
    84.0, 14.0, 3.0, 11.0, -0.11428571428571, 12.6,
};

}  // namespace tintora

void TINTORA_CALL tintora::GetAChromaticConstants(double *lightness1, double *lightness2,
                                                  double *chroma1, double *chroma2) {
    const tintora::AchromaticConstants &c = tintora::g_achromaticConstants;
    if (lightness1 != nullptr) *lightness1 = c.lightness1;
    if (lightness2 != nullptr) *lightness2 = c.lightness2;
    if (chroma1 != nullptr) *chroma1 = c.chroma1;
    if (chroma2 != nullptr) *chroma2 = c.chroma2;
}

TINTORA_EXPORT_FN void TINTORA_CALL GetAChromaticConstants(double *lightness1, double *lightness2,
                                                           double *chroma1, double *chroma2) {
    tintora::FpFirewall firewall;
    return tintora::GetAChromaticConstants(lightness1, lightness2, chroma1, chroma2);
}

void TINTORA_CALL tintora::SetAChromaticConstants(const double *lightness1,
                                                  const double *lightness2, const double *chroma1,
                                                  const double *chroma2) {
    if (lightness1 == nullptr || lightness2 == nullptr || chroma1 == nullptr ||
        chroma2 == nullptr) {
        return;
    }
    // Two points of equal lightness define no line of C* over L* (the slope
    // would divide by zero and make every colour chromatic): keep the old one.
    if (*lightness1 == *lightness2) return;

    tintora::AchromaticConstants &c = tintora::g_achromaticConstants;
    c.lightness1 = *lightness1;
    c.lightness2 = *lightness2;
    c.chroma1 = *chroma1;
    c.chroma2 = *chroma2;
    c.chromaSlope = (c.chroma2 - c.chroma1) / (c.lightness2 - c.lightness1);
    c.chromaIntercept = c.chroma2 - c.chromaSlope * c.lightness2;
}

TINTORA_EXPORT_FN void TINTORA_CALL SetAChromaticConstants(const double *lightness1,
                                                           const double *lightness2,
                                                           const double *chroma1,
                                                           const double *chroma2) {
    tintora::FpFirewall firewall;
    return tintora::SetAChromaticConstants(lightness1, lightness2, chroma1, chroma2);
}

namespace tintora {

bool ExceedsAchromaticLimit(double lightness, double chroma) {
    const AchromaticConstants &c = g_achromaticConstants;
    const double limit = c.chromaSlope * lightness + c.chromaIntercept;
    return !(chroma <= limit);
}

}  // namespace tintora
