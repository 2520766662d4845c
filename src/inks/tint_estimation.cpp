// Tint and multi-ink estimation: the spectrum of an ink at a tint percentage
// by linear interpolation towards the substrate, its colour, and overprints
// of several inks at their tints.
#include "inks/tint_estimation.h"

#include <cstring>

#include "colorimetry/illuminant_tables.h"
#include "frame/domain.h"
#include "frame/export.h"

// Tints interpolated linearly between the bare substrate (0 %) and the solid
// ink (100 %).
int32_t TINTORA_CALL tintora::EstimateTintColor(const double *ink, int32_t tintPercent,
                                                const double *substrate, double *tint) {
    if (ink == nullptr || substrate == nullptr || tint == nullptr) return 0;
    if (tintPercent > 100) return 0;
    if (tintPercent < 0) return 0;
    const double t = tintPercent;
    for (int j = 0; j < 3; ++j) {
        tint[j] = (t * ink[j]) * 0.01 + ((100.0 - t) * substrate[j]) * 0.01;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateTintColor(const double *ink, int32_t tintPercent,
                                                         const double *substrate, double *tint) {
    tintora::FpFirewall firewall;
    return tintora::EstimateTintColor(ink, tintPercent, substrate, tint);
}

int32_t TINTORA_CALL tintora::EstimateReflsForTintColor(const double *ink, int32_t tintPercent,
                                                        const double *substrate, double *tint) {
    if (ink == nullptr || substrate == nullptr || tint == nullptr) return 0;
    // The percentage is not limited (values beyond 0..100 extrapolate), so the
    // complement is formed in double, where it is exact even for INT32_MIN.
    const double remaining = 100.0 - static_cast<double>(tintPercent);
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        tint[i] = ink[i] + ((substrate[i] - ink[i]) * remaining) * 0.01;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateReflsForTintColor(const double *ink,
                                                                 int32_t tintPercent,
                                                                 const double *substrate,
                                                                 double *tint) {
    tintora::FpFirewall firewall;
    return tintora::EstimateReflsForTintColor(ink, tintPercent, substrate, tint);
}

// Display colour of a tint: only the lightness is interpolated between
// substrate and solid, so a light tint keeps the chroma and hue of the solid.
int32_t TINTORA_CALL tintora::CalculateTintColor(const double *ink, const double *substrate,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL CalculateTintColor(const double *ink,
                                                          const double *substrate,
                                                          int32_t tintPercent, int32_t illuminant,
                                                          int32_t *rgb) {
    tintora::FpFirewall firewall;
    return tintora::CalculateTintColor(ink, substrate, tintPercent, illuminant, rgb);
}

// Spectrum of up to three inks, each at its own percentage, with linear tints.
int32_t TINTORA_CALL tintora::EstimateRefls(int32_t inkCount, const double *inks,
                                            const int32_t *tintPercents, const double *substrate,
                                            double *overprint) {
    return tintora::EstimateMultiInkRefls(inkCount, inks, tintPercents, substrate, overprint,
                                          EstimateReflsForTintColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateRefls(int32_t inkCount, const double *inks,
                                                     const int32_t *tintPercents,
                                                     const double *substrate, double *overprint) {
    tintora::FpFirewall firewall;
    return tintora::EstimateRefls(inkCount, inks, tintPercents, substrate, overprint);
}

int32_t TINTORA_CALL tintora::EstimateReflsEx(int32_t inkCount, const double *ink1,
                                              const double *ink2, const double *ink3,
                                              const int32_t *tintPercents, const double *substrate,
                                              double *overprint) {
    return tintora::EstimateMultiInkReflsEx(inkCount, ink1, ink2, ink3, tintPercents, substrate,
                                            overprint, EstimateReflsForTintColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateReflsEx(int32_t inkCount, const double *ink1,
                                                       const double *ink2, const double *ink3,
                                                       const int32_t *tintPercents,
                                                       const double *substrate, double *overprint) {
    tintora::FpFirewall firewall;
    return tintora::EstimateReflsEx(inkCount, ink1, ink2, ink3, tintPercents, substrate, overprint);
}

// Colour triple of up to three inks, each at its own percentage: linear tints
// of the triples, averaged.
int32_t TINTORA_CALL tintora::EstimateColor(int32_t inkCount, const double *inks,
                                            const int32_t *tintPercents, const double *substrate,
                                            double *color) {
    constexpr int kMaxInks = 3;
    constexpr std::size_t kTripleBytes = sizeof(double) * 3;
    if (inks == nullptr || substrate == nullptr || tintPercents == nullptr || color == nullptr) {
        return 0;
    }
    if (inkCount > kMaxInks) return 0;
    if (inkCount < 1) return 0;

    // color is written only once every percentage has passed.
    double tints[kMaxInks][3];
    for (int k = 0; k < inkCount; ++k) {
        const int32_t t = tintPercents[k];
        if (t < 0 || t > 100) return 0;
        const double *ink = inks + 3 * k;
        if (t == 100) {
            std::memcpy(tints[k], ink, kTripleBytes);  // the solid comes back bit for bit
        } else {
            EstimateTintColor(ink, t, substrate, tints[k]);
        }
    }

    if (inkCount == 1) {
        std::memcpy(color, tints[0], kTripleBytes);
        return 1;
    }
    if (inkCount == 2) return CombineInkColorsEx(tints[0], tints[1], color);
    return Combine3InkColorsEx(tints[0], tints[1], tints[2], color);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL EstimateColor(int32_t inkCount, const double *inks,
                                                     const int32_t *tintPercents,
                                                     const double *substrate, double *color) {
    tintora::FpFirewall firewall;
    return tintora::EstimateColor(inkCount, inks, tintPercents, substrate, color);
}

namespace tintora {

namespace {

constexpr int kMaxInks = 3;
constexpr std::size_t kSpectrumBytes = sizeof(double) * kNumWavelengths;

}  // namespace

int32_t EstimateMultiInkRefls(int32_t inkCount, const double *inks, const int32_t *tintPercents,
                              const double *substrate, double *overprint,
                              TintEstimator estimateTint) {
    if (substrate == nullptr || tintPercents == nullptr || overprint == nullptr ||
        inks == nullptr) {
        return 0;
    }
    if (inkCount > kMaxInks) return 0;
    if (inkCount < 1) return 0;

    // The tints are collected first and overprint is written only at the end,
    // so a bad percentage of a later ink leaves it untouched.
    double tints[kMaxInks][kNumWavelengths];
    for (int k = 0; k < inkCount; ++k) {
        const int32_t t = tintPercents[k];
        if (t < 0 || t > 100) return 0;
        const double *ink = inks + k * kNumWavelengths;
        if (t == 100) {
            std::memcpy(tints[k], ink, kSpectrumBytes);  // the solid comes back bit for bit
        } else {
            estimateTint(ink, t, substrate, tints[k]);
        }
    }

    if (inkCount == 1) {
        std::memcpy(overprint, tints[0], kSpectrumBytes);
        return 1;
    }
    if (inkCount == 2) return CombineInkColors(tints[0], tints[1], overprint);
    return Combine3InkColors(tints[0], tints[1], tints[2], overprint);
}

int32_t EstimateMultiInkReflsEx(int32_t inkCount, const double *ink1, const double *ink2,
                                const double *ink3, const int32_t *tintPercents,
                                const double *substrate, double *overprint,
                                TintEstimator estimateTint) {
    if (ink1 == nullptr) return 0;
    double inks[kMaxInks][kNumWavelengths] = {};
    std::memcpy(inks[0], ink1, kSpectrumBytes);
    if (ink2 != nullptr && inkCount > 1) std::memcpy(inks[1], ink2, kSpectrumBytes);
    if (ink3 != nullptr && inkCount > 2) std::memcpy(inks[2], ink3, kSpectrumBytes);
    return EstimateMultiInkRefls(inkCount, inks[0], tintPercents, substrate, overprint,
                                 estimateTint);
}

}  // namespace tintora
