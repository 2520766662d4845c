// Metamerism index as the sum of the CIE 1976 differences of a pair under two
// viewing conditions.
#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_Metamerism(const double *refl1, const double *refl2,
                                            int32_t illuminant1, int32_t illuminant2,
                                            double *metamerismIndex) {
    if (metamerismIndex == nullptr || refl1 == nullptr || refl2 == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminant1)) return 0;
    if (!tintora::IsIlluminantObserver(illuminant2)) return 0;

    double lab1[3];
    double lab2[3];
    double d1 = 0.0;
    double d2 = 0.0;
    // The conversions cannot fail once the arguments are valid; their results
    // are still checked so that no uninitialised triple is ever used.
    if (!ReflToCIELAB(refl1, illuminant1, lab1) || !ReflToCIELAB(refl2, illuminant1, lab2)) {
        return 0;
    }
    LabToDElab(lab2, lab1, &d1);
    if (!ReflToCIELAB(refl1, illuminant2, lab1) || !ReflToCIELAB(refl2, illuminant2, lab2)) {
        return 0;
    }
    LabToDElab(lab2, lab1, &d2);

    *metamerismIndex = d2 + d1;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(Metamerism)(const double *refl1, const double *refl2,
                                                   int32_t illuminant1, int32_t illuminant2,
                                                   double *metamerismIndex) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_Metamerism(refl1, refl2, illuminant1, illuminant2, metamerismIndex);
}
