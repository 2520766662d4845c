// Spectrum of up to three inks, each at its own percentage, with linear tints.
#include "frame/export.h"
#include "inks/multi_ink_estimate.h"

// The spectra lie one after another in inks, kNumWavelengths values per ink, and tintPercents
// needs inkCount entries. Returns 0 without touching overprint on a null pointer, a count outside
// 1 to 3 or a percentage outside 0 to 100. The linear estimator passed along is called only for 0
// to 99 %, because a solid is copied.
int32_t TINTORA_CALL TintoraBody_EstimateRefls(int32_t inkCount, const double *inks,
                                               const int32_t *tintPercents, const double *substrate,
                                               double *overprint) {
    return tintora::EstimateMultiInkRefls(inkCount, inks, tintPercents, substrate, overprint,
                                          EstimateReflsForTintColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateRefls)(int32_t inkCount, const double *inks,
                                                      const int32_t *tintPercents,
                                                      const double *substrate, double *overprint) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateRefls(inkCount, inks, tintPercents, substrate, overprint);
}

// Takes each ink from its own array. ink1 is required, while ink2 and ink3 may be null when
// inkCount does not reach them. A null ink within the count is taken as a spectrum of zeros, so at
// 100 % it brings the whole overprint to 0.
int32_t TINTORA_CALL TintoraBody_EstimateReflsEx(int32_t inkCount, const double *ink1,
                                                 const double *ink2, const double *ink3,
                                                 const int32_t *tintPercents,
                                                 const double *substrate, double *overprint) {
    return tintora::EstimateMultiInkReflsEx(inkCount, ink1, ink2, ink3, tintPercents, substrate,
                                            overprint, EstimateReflsForTintColor);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(EstimateReflsEx)(int32_t inkCount, const double *ink1,
                                                        const double *ink2, const double *ink3,
                                                        const int32_t *tintPercents,
                                                        const double *substrate,
                                                        double *overprint) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_EstimateReflsEx(inkCount, ink1, ink2, ink3, tintPercents, substrate,
                                         overprint);
}
