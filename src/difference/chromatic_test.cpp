// Chromatic test of a spectrum or of an L*C*h triple against the achromatic
// limit line.
#include "difference/achromatic_limit.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_IsChromatic(const double *sample, int32_t illuminantObserver) {
    // Only the low eight bits select the index (263 acts as 7); the conversion
    // rejects a null sample and an index above 17.
    const int32_t index = static_cast<int32_t>(static_cast<uint32_t>(illuminantObserver) & 0xFFu);
    double lch[3];
    if (!ReflToCIELCH(sample, index, lch)) return 0;
    return tintora::ExceedsAchromaticLimit(lch[0], lch[1]) ? 1 : 0;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(IsChromatic)(const double *sample,
                                                    int32_t illuminantObserver) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_IsChromatic(sample, illuminantObserver);
}

int32_t TINTORA_CALL TintoraBody_IsChromaticLCH(const double *lch) {
    if (lch == nullptr) return 0;
    return tintora::ExceedsAchromaticLimit(lch[0], lch[1]) ? 1 : 0;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(IsChromaticLCH)(const double *lch) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_IsChromaticLCH(lch);
}
