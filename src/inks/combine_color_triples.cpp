// Overprint of two or three inks given as colour triples: the component-wise
// average, in whatever space the caller's triples are.
#include "frame/export.h"

namespace {

// Exact in binary, so two equal components c combine to c itself, which kThird does not achieve.
constexpr double kHalf = 0.5;
// Not 1/3: three equal components c combine to 0.9999999 c.
constexpr double kThird = 0.3333333;

}  // namespace

// Returns 0 on a null pointer and leaves combined untouched. Each component is read before it is
// written, so combined may be the same array as either input. Components 40 and 60 give 20 + 30 =
// 50.
int32_t TINTORA_CALL TintoraBody_CombineInkColorsEx(const double *color1, const double *color2,
                                                    double *combined) {
    if (color1 == nullptr || color2 == nullptr || combined == nullptr) return 0;
    for (int j = 0; j < 3; ++j) combined[j] = kHalf * color1[j] + kHalf * color2[j];
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(CombineInkColorsEx)(const double *color1,
                                                           const double *color2, double *combined) {
    // Declared first, so it exists for the whole call of the body and is destroyed only after the
    // result is formed.
    tintora::FpFirewall firewall;
    return ::TintoraBody_CombineInkColorsEx(color1, color2, combined);
}

int32_t TINTORA_CALL TintoraBody_Combine3InkColorsEx(const double *color1, const double *color2,
                                                     const double *color3, double *combined) {
    if (color1 == nullptr || color2 == nullptr || color3 == nullptr || combined == nullptr) {
        return 0;
    }
    for (int j = 0; j < 3; ++j) {
        // Components 30, 60 and 90 give 59.999994, not 60. The sum runs from left to right, so
        // another grouping or order of the inks can change the last bits.
        combined[j] = (kThird * color1[j] + kThird * color2[j]) + kThird * color3[j];
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(Combine3InkColorsEx)(const double *color1,
                                                            const double *color2,
                                                            const double *color3,
                                                            double *combined) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_Combine3InkColorsEx(color1, color2, color3, combined);
}
