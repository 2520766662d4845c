// Colour triple of up to three inks, each at its own percentage: linear tints
// of the triples, averaged.
#include <cstring>

#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_EstimateColor(int32_t inkCount, const double *inks,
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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateColor)(int32_t inkCount, const double *inks,
                                                      const int32_t *tintPercents,
                                                      const double *substrate, double *color) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateColor(inkCount, inks, tintPercents, substrate, color);
}
