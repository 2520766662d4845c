// The frame shared by the multi-ink spectral estimates: each ink's tint is
// estimated on its own, then the tints are laid over each other. The linear
// and the best-visual estimates differ only in the tint estimator.
#ifndef TINTORA_INKS_TINT_ESTIMATION_H
#define TINTORA_INKS_TINT_ESTIMATION_H

#include <cstdint>

#include "tintora.h"

namespace tintora {

// Tint spectrum of one ink at a percentage below 100 (an export such as
// EstimateReflsForTintColor).
using TintEstimator = int32_t(TINTORA_CALL *)(const double *ink, int32_t tintPercent,
                                              const double *substrate, double *tint);

// Overprint of inkCount (1..3) inks, inks holding inkCount spectra one after
// the other. Tests, in order: substrate, tintPercents, overprint, inks not
// null; inkCount <= 3; inkCount >= 1; each percentage in 0..100 as its ink is
// reached. An ink at 100 % is taken bit for bit; two or three tints go through
// CombineInkColors or Combine3InkColors in the order given. Returns 0 with
// overprint untouched on any failure, 1 otherwise.
int32_t EstimateMultiInkRefls(int32_t inkCount, const double *inks, const int32_t *tintPercents,
                              const double *substrate, double *overprint,
                              TintEstimator estimateTint);

// The same with one pointer per ink: ink1 must not be null; an ink that
// inkCount requires but that is passed as null takes part as a spectrum of
// zeros. Everything else is tested by EstimateMultiInkRefls.
int32_t EstimateMultiInkReflsEx(int32_t inkCount, const double *ink1, const double *ink2,
                                const double *ink3, const int32_t *tintPercents,
                                const double *substrate, double *overprint,
                                TintEstimator estimateTint);

}  // namespace tintora

#endif
