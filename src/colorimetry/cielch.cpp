// CIE L*C*h, the polar form of L*a*b*. a* and b* are rounded to hundredths
// first, so that every chroma and hue the library derives carries the same
// two-decimal resolution.
#include <cmath>

#include "colorimetry/angle_constants.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/rounding.h"
#include "frame/export.h"
#include "frame/libm.h"

namespace {

// Stands in for an a' of exactly 0, which leaves the hue of a grey at 0 and
// keeps the chroma of a pure b' axis colour a hair above |b'|.
constexpr double kSmallestA = 0.000001;

}  // namespace

int32_t TINTORA_CALL TintoraBody_CIELabToCIELCH(const double *lab, double *lch) {
    if (lab == nullptr || lch == nullptr) return 0;
    const double lightness = lab[0];
    double a = tintora::RoundToHundredths(lab[1]);
    const double b = tintora::RoundToHundredths(lab[2]);
    // Both are never -0 (the rounding returns +0), so atan2 puts a b' of 0
    // on the positive a' side at 0 degrees.
    if (a == 0.0) a = kSmallestA;
    const double chroma = std::sqrt(b * b + a * a);
    double hue = tintora::libm::Atan2(b, a) * tintora::kInversePi * 180.0;
    if (hue < 0.0) hue = hue + 360.0;
    lch[0] = lightness;
    lch[1] = chroma;
    lch[2] = hue;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(CIELabToCIELCH)(const double *lab, double *lch) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_CIELabToCIELCH(lab, lch);
}

int32_t TINTORA_CALL TintoraBody_XYZToCIELCH(const double *xyz, int32_t illuminantObserver,
                                             double *lch) {
    if (xyz == nullptr || lch == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double lab[3];
    if (XYZToCIELab(xyz, illuminantObserver, lab) == 0) return 0;
    return CIELabToCIELCH(lab, lch);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(XYZToCIELCH)(const double *xyz, int32_t illuminantObserver,
                                                    double *lch) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_XYZToCIELCH(xyz, illuminantObserver, lch);
}
