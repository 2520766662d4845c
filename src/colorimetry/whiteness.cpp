// ASTM E313-98 whiteness index, from Y, x, y or from a spectrum.
#include "colorimetry/illuminant_tables.h"
#include "colorimetry/whiteness_reference.h"
#include "frame/export.h"

namespace {

// Cannot be mistaken for a result, because an accepted whiteness is above 40.
constexpr double kWhitenessFailure = -999.0;

}  // namespace

// Takes yxy in the order Y, x, y. A null pointer returns 0 with nothing written; the other
// failures also store the failure value.
int32_t TINTORA_CALL TintoraBody_CIEYxyToWhiteE313_98(const double *yxy, int32_t illuminantObserver,
                                                      double *whiteness) {
    if (yxy == nullptr || whiteness == nullptr) return 0;
    // Range test before the subtraction, which would overflow for INT_MIN.
    if (illuminantObserver < tintora::kFirstWhitenessIndex ||
        illuminantObserver >= tintora::kFirstWhitenessIndex + tintora::kNumWhitenessIndices) {
        *whiteness = kWhitenessFailure;  // no reference chromaticity for this index
        return 0;
    }
    // Indices 2 to 7 map to rows 0 to 5; index 6, D65 with the 2 degree observer, reads row 4.
    const int32_t row = illuminantObserver - tintora::kFirstWhitenessIndex;
    const double xn = tintora::kWhitenessReference[row][0];
    const double yn = tintora::kWhitenessReference[row][1];
    const double capY = yxy[0];
    const double x = yxy[1];
    const double y = yxy[2];
    // At the reference chromaticity W equals Y, and smaller x or y raises it. For index 6 with Y =
    // 90, x = 0.31, y = 0.325 the terms are about 6.8 + 2.16 + 90 = 98.96, below the upper limit
    // of 170, so it is accepted.
    const double w = ((yn - y) * 1700.0 + (xn - x) * 800.0) + capY;
    // The index is valid only for near-whites: 40 < W < 5Y - 280, both strict
    // (a NaN fails both tests).
    if (w > 40.0 && w < capY * 5.0 - 280.0) {
        *whiteness = w;
        return 1;
    }
    *whiteness = kWhitenessFailure;
    return 0;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(CIEYxyToWhiteE313_98)(const double *yxy,
                                                             int32_t illuminantObserver,
                                                             double *whiteness) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_CIEYxyToWhiteE313_98(yxy, illuminantObserver, whiteness);
}

// Accepts a wider index range than the whiteness itself: index 0 passes the test here, has its Yxy
// computed, and is then refused by the last call, which stores the failure value.
int32_t TINTORA_CALL TintoraBody_ReflToWhiteE313_98(const double *sample,
                                                    int32_t illuminantObserver, double *whiteness) {
    if (sample == nullptr || whiteness == nullptr) return 0;
    if (!tintora::IsIlluminantObserver(illuminantObserver)) return 0;
    double yxy[3];
    // A spectrum without chromaticity, such as a black, ends here with whiteness unwritten, unlike
    // a failure in the next call.
    if (ReflToCIEYxy(sample, illuminantObserver, yxy) == 0) return 0;
    return CIEYxyToWhiteE313_98(yxy, illuminantObserver, whiteness);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToWhiteE313_98)(const double *sample,
                                                           int32_t illuminantObserver,
                                                           double *whiteness) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToWhiteE313_98(sample, illuminantObserver, whiteness);
}
