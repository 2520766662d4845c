// The corrected reflectance factors of the CCR statuses, before their
// logarithms: the work a CCR density set and a single CCR density share.
#ifndef TINTORA_DENSITOMETRY_CCR_CHANNELS_H
#define TINTORA_DENSITOMETRY_CCR_CHANNELS_H

#include <cstdint>

namespace tintora {

// Reflectance factors whose -log10 are the entries 0 to 3 of a CCR set.
struct CcrChannels {
    double factor[4];  // visual mix, red, green, blue
};

// status must be 8 or 9 and sample non-null.
CcrChannels CcrCorrectedChannels(const double *sample, int32_t status);

// -log10 of one channel: entry `entry` (0 to 3) of the set without reference.
double CcrDensity(const CcrChannels &channels, int32_t entry);

// Entry `entry` of the set with the reference's own entry subtracted, as
// CalculateCCRDensities writes it. Defined apart from CcrDensity on purpose:
// the optimiser must not see that both terms are negated logarithms, or it
// would turn d - (-log10 x) into d + log10 x, which gives a NaN of the other
// sign when x is negative or NaN.
double CcrNetDensity(const CcrChannels &sample, const CcrChannels *reference, int32_t entry);

}  // namespace tintora

#endif
