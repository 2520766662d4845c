// Colour differences of many L*a*b* pairs: lab1 and lab2 hold count triples
// each, deltaE receives count values. Each kernel gives, pair by pair, the
// bits of the export of the same formula.
#ifndef TINTORA_BATCH_PAIR_KERNELS_H
#define TINTORA_BATCH_PAIR_KERNELS_H

#include <cstddef>

namespace tintora {
namespace batch {

// Delta E*ab as LabToDElab: one pair at a time, or two per SSE2 register.
void DeltaEabScalar(const double *lab1, const double *lab2, std::size_t count, double *deltaE);
void DeltaEabSse2(const double *lab1, const double *lab2, std::size_t count, double *deltaE);

// CIEDE2000 as LabToDE2000 with the same weights.
void Ciede2000Pairs(const double *lab1, const double *lab2, std::size_t count, double weightL,
                    double weightC, double *deltaE);

}  // namespace batch
}  // namespace tintora

#endif
