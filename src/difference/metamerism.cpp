// Metamerism indices of a pair of spectra under two viewing conditions: the
// sum of their CIE 1976 differences, and DIN 6172 with additive correction.
#include <cmath>

#include "colorimetry/illuminant_tables.h"
#include "frame/export.h"
#include "frame/ordered_add.h"

// Metamerism index as the sum of the CIE 1976 differences of a pair under two
// viewing conditions.
int32_t TINTORA_CALL tintora::Metamerism(const double *refl1, const double *refl2,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL Metamerism(const double *refl1, const double *refl2,
                                                  int32_t illuminant1, int32_t illuminant2,
                                                  double *metamerismIndex) {
    tintora::FpFirewall firewall;
    return tintora::Metamerism(refl1, refl2, illuminant1, illuminant2, metamerismIndex);
}

// DIN 6172 metamerism index with additive correction: how far the pair's
// L*a*b* difference vector moves between a reference and a test condition.
// A constant offset between the two samples therefore scores 0.
int32_t TINTORA_CALL tintora::ReflToDIN6172(const double *refl1, const double *refl2,
                                            int32_t referenceIlluminant, int32_t testIlluminant,
                                            double *metamerismIndex) {
    if (refl1 == nullptr || refl2 == nullptr || metamerismIndex == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(referenceIlluminant)) return 0;
    if (!tintora::IsIlluminantObserver(testIlluminant)) return 0;

    double ref1[3];
    double ref2[3];
    double test1[3];
    double test2[3];
    // Cannot fail once the arguments are valid; checked so that no
    // uninitialised triple is ever used.
    if (!ReflToCIELAB(refl1, referenceIlluminant, ref1) ||
        !ReflToCIELAB(refl2, referenceIlluminant, ref2) ||
        !ReflToCIELAB(refl1, testIlluminant, test1) ||
        !ReflToCIELAB(refl2, testIlluminant, test2)) {
        return 0;
    }

    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double change = (ref2[i] - ref1[i]) - (test2[i] - test1[i]);
        // The square first: with two NaNs the first operand's is the result,
        // which the compiler would otherwise choose differently at -O2 and -O3.
        sum = tintora::AddInOrder(change * change, sum);
    }
    *metamerismIndex = std::sqrt(sum);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToDIN6172(const double *refl1, const double *refl2,
                                                     int32_t referenceIlluminant,
                                                     int32_t testIlluminant,
                                                     double *metamerismIndex) {
    tintora::FpFirewall firewall;
    return tintora::ReflToDIN6172(refl1, refl2, referenceIlluminant, testIlluminant,
                                  metamerismIndex);
}
