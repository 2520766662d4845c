// Tints and multi-ink spectra with the best-visual (Saunderson-corrected,
// geometric) tint estimate in place of the linear one.
#include "frame/export.h"
#include "inks/best_visual_tint.h"
#include "inks/multi_ink_estimate.h"

// Three exports share one tint model. The single-ink body checks its pointers and passes the
// spectra to EstimateBestVisualTintRefls, while the two multi-ink bodies forward their arguments
// to general estimators and supply the single-ink export as the tint function. Each public entry
// point opens the firewall before calling its body, so the arithmetic runs in the library's
// floating-point environment.
int32_t TINTORA_CALL TintoraBody_EstimateReflsForTintColorForBestVisualColor(
    const double *ink, int32_t tintPercent, const double *substrate, double *tint) {
    // A null pointer returns 0 before tint is written. The percentage goes on unchecked: 50
    // becomes 0.5, 150 extrapolates past the solid, and a negative one gives the substrate where
    // the ink is darker.
    if (ink == nullptr || substrate == nullptr || tint == nullptr) return 0;
    // The percentage is not limited; the product is formed in double.
    tintora::EstimateBestVisualTintRefls(ink, substrate, tintPercent * 0.01, tint);
    // 1 means only that the pointers were non-null; a NaN in the substrate still ends up in tint.
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateReflsForTintColorForBestVisualColor)(
    const double *ink, int32_t tintPercent, const double *substrate, double *tint) {
    // Must stay alive across the call: its destructor reloads the caller's environment only after
    // the body has returned.
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateReflsForTintColorForBestVisualColor(ink, tintPercent, substrate,
                                                                     tint);
}

int32_t TINTORA_CALL TintoraBody_EstimateReflsForBestVisualColor(int32_t inkCount,
                                                                 const double *inks,
                                                                 const int32_t *tintPercents,
                                                                 const double *substrate,
                                                                 double *overprint) {
    // Passed as a pointer, without a call's parentheses, the name denotes the public entry point,
    // whose own firewall then finds the environment already set.
    return tintora::EstimateMultiInkRefls(inkCount, inks, tintPercents, substrate, overprint,
                                          EstimateReflsForTintColorForBestVisualColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateReflsForBestVisualColor)(int32_t inkCount,
                                                                        const double *inks,
                                                                        const int32_t *tintPercents,
                                                                        const double *substrate,
                                                                        double *overprint) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateReflsForBestVisualColor(inkCount, inks, tintPercents, substrate,
                                                         overprint);
}

int32_t TINTORA_CALL TintoraBody_EstimateReflsExForBestVisualColor(
    int32_t inkCount, const double *ink1, const double *ink2, const double *ink3,
    const int32_t *tintPercents, const double *substrate, double *overprint) {
    // The inks arrive as three separate spectra here instead of one array; pointers and inkCount
    // are forwarded unchecked.
    return tintora::EstimateMultiInkReflsEx(inkCount, ink1, ink2, ink3, tintPercents, substrate,
                                            overprint, EstimateReflsForTintColorForBestVisualColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateReflsExForBestVisualColor)(
    int32_t inkCount, const double *ink1, const double *ink2, const double *ink3,
    const int32_t *tintPercents, const double *substrate, double *overprint) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateReflsExForBestVisualColor(inkCount, ink1, ink2, ink3, tintPercents,
                                                           substrate, overprint);
}
