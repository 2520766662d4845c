// Display colour of a tint: only the lightness is interpolated between
// substrate and solid, so a light tint keeps the chroma and hue of the solid.
#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_CalculateTintColor(const double *ink, const double *substrate,
                                                    int32_t tintPercent, int32_t illuminant,
                                                    int32_t *rgb) {
    if (ink == nullptr || substrate == nullptr || rgb == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminant)) return 0;

    double substrateLab[3];
    double inkLab[3];
    ReflToCIELAB(substrate, illuminant, substrateLab);
    ReflToCIELAB(ink, illuminant, inkLab);

    const double x = tintPercent * 0.01;  // not limited: other values extrapolate L*
    const double tintLab[3] = {(1.0 - x) * substrateLab[0] + x * inkLab[0], inkLab[1], inkLab[2]};
    double xyz[3];
    LabToXYZ(tintLab, illuminant, xyz);
    return XYZtoRGB(xyz, rgb);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(CalculateTintColor)(const double *ink,
                                                           const double *substrate,
                                                           int32_t tintPercent, int32_t illuminant,
                                                           int32_t *rgb) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_CalculateTintColor(ink, substrate, tintPercent, illuminant, rgb);
}
