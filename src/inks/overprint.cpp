// Overprint prediction: the spectrum of two or three inks printed over each
// other, and the colour of such an overprint.
#include <cmath>

#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"

// Overprint of two or three inks from their spectra, worked wavelength by
// wavelength in optical density: the denser ink sets the overprint, and the
// lighter one adds to it only where it absorbs strongly itself.
namespace {

using tintora::kNumWavelengths;

// Stands for the density of a reflectance that has none (no light returned).
constexpr double kNoLightDensity = 999.0;
// The lighter ink adds to the overprint only where its density exceeds this.
constexpr double kAddThreshold = 0.6;
// Largest density the lighter ink adds, reached where it is densest.
constexpr double kMaxAddedDensity = 0.5;

// Optical density of a reflectance in percent. A negative value has no
// density; it is measurement noise around "no light" and is taken like 0,
// which keeps the overprint there at 0 and the function symmetric in its inks.
double InkDensity(double r) {
    if (r <= 0.0) return kNoLightDensity;
    return tintora::libm::Log10(100.0 / r);
}

}  // namespace

int32_t TINTORA_CALL tintora::CombineInkColors(const double *refl1, const double *refl2,
                                               double *overprint) {
    if (refl1 == nullptr || refl2 == nullptr || overprint == nullptr) return 0;

    // Every density is taken before the first output value is written, so
    // overprint may be the same array as either input.
    double denser[kNumWavelengths];
    double lighter[kNumWavelengths];
    double largestLighter = 0.0;  // starts at 0: negative densities do not lower it
    for (int i = 0; i < kNumWavelengths; ++i) {
        const double d1 = InkDensity(refl1[i]);
        const double d2 = InkDensity(refl2[i]);
        denser[i] = d1 > d2 ? d1 : d2;
        lighter[i] = d1 > d2 ? d2 : d1;
        if (lighter[i] > largestLighter) largestLighter = lighter[i];
    }
    const double scale = largestLighter != 0.0 ? kMaxAddedDensity / largestLighter : 0.0;

    for (int i = 0; i < kNumWavelengths; ++i) {
        double density = denser[i];
        // A reflectance below 100 / DBL_MAX has an infinite density. Where
        // both inks have one, the overprint returns no light either; adding
        // the lighter ink's share would be inf + 0 * inf (the scale is 0 once
        // the largest lighter density is infinite), a NaN.
        if (lighter[i] > kAddThreshold && !std::isinf(lighter[i])) {
            density = denser[i] + scale * lighter[i];
        }
        overprint[i] = density >= kNoLightDensity ? 0.0 : 100.0 / tintora::libm::Pow(10.0, density);
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL CombineInkColors(const double *refl1, const double *refl2,
                                                        double *overprint) {
    tintora::FpFirewall firewall;
    return tintora::CombineInkColors(refl1, refl2, overprint);
}

int32_t TINTORA_CALL tintora::Combine3InkColors(const double *refl1, const double *refl2,
                                                const double *refl3, double *overprint) {
    if (refl1 == nullptr || refl2 == nullptr || refl3 == nullptr || overprint == nullptr) {
        return 0;
    }
    // The third ink is laid on the overprint of the first two, so the scale
    // of the second step depends on that overprint: the order matters.
    double firstTwo[kNumWavelengths];
    CombineInkColors(refl1, refl2, firstTwo);
    return CombineInkColors(firstTwo, refl3, overprint);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL Combine3InkColors(const double *refl1, const double *refl2,
                                                         const double *refl3, double *overprint) {
    tintora::FpFirewall firewall;
    return tintora::Combine3InkColors(refl1, refl2, refl3, overprint);
}

// Overprint of two or three inks given as colour triples: the component-wise
// average, in whatever space the caller's triples are.
namespace {

constexpr double kHalf = 0.5;
// Not 1/3: three equal components c combine to 0.9999999 c.
constexpr double kThird = 0.3333333;

}  // namespace

int32_t TINTORA_CALL tintora::CombineInkColorsEx(const double *color1, const double *color2,
                                                 double *combined) {
    if (color1 == nullptr || color2 == nullptr || combined == nullptr) return 0;
    for (int j = 0; j < 3; ++j) combined[j] = kHalf * color1[j] + kHalf * color2[j];
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL CombineInkColorsEx(const double *color1,
                                                          const double *color2, double *combined) {
    tintora::FpFirewall firewall;
    return tintora::CombineInkColorsEx(color1, color2, combined);
}

int32_t TINTORA_CALL tintora::Combine3InkColorsEx(const double *color1, const double *color2,
                                                  const double *color3, double *combined) {
    if (color1 == nullptr || color2 == nullptr || color3 == nullptr || combined == nullptr) {
        return 0;
    }
    for (int j = 0; j < 3; ++j) {
        combined[j] = (kThird * color1[j] + kThird * color2[j]) + kThird * color3[j];
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL Combine3InkColorsEx(const double *color1,
                                                           const double *color2,
                                                           const double *color3, double *combined) {
    tintora::FpFirewall firewall;
    return tintora::Combine3InkColorsEx(color1, color2, color3, combined);
}
