// CIEDE2000 of many pairs through the export's own formula (ciede2000.h):
// 25^7 and the weight floors, constant for a call, are computed once.
#include "difference/ciede2000.h"
#include "pair_kernels.h"

namespace tintora {
namespace batch {

void Ciede2000Pairs(const double *lab1, const double *lab2, std::size_t count, double weightL,
                    double weightC, double *deltaE) {
    using namespace tintora::ciede2000;
    const double pow25To7 = Pow(25.0, 7.0);
    const double kL = FloorWeight(weightL);
    const double kC = FloorWeight(weightC);
    for (std::size_t n = 0; n < count; ++n) {
        deltaE[n] = DeltaE(lab1 + n * 3, lab2 + n * 3, pow25To7, kL, kC);
    }
}

}  // namespace batch
}  // namespace tintora
