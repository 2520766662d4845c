// Signed metric hue difference Delta H* of lab2 relative to lab1. The
// magnitude comes from the unrounded a*, b* differences and the chroma
// difference; the sign from the shorter turn between the two hue angles.
// Chroma and hue come from CIELabToCIELCH (a*, b* rounded to hundredths).
#include <cmath>

#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_LabToDH(const double *lab1, const double *lab2, double *deltaH) {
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(LabToDH)(const double *lab1, const double *lab2,
                                                double *deltaH) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_LabToDH(lab1, lab2, deltaH);
}
