#include "colorimetry/hunter_coefficients.h"

namespace tintora {

// Index order as the white points: A, C, D50, D65, F2, F7, F11, narrow-band
// lamp, D75, each with the 2 deg then the 10 deg observer.
const double kHunterKa[kNumIlluminantObservers] = {
    185.21, 186.3,  175.0,  174.3,  173.52, 173.79, 172.28, 172.06, 175.99,
    179.59, 172.28, 172.95, 177.56, 180.1,  183.74, 186.5,  172.18, 171.45,
};

const double kHunterKb[kNumIlluminantObservers] = {
    38.41, 38.2,  70.0,  69.38, 58.48, 58.1,  67.18, 66.69, 52.85,
    53.49, 67.14, 66.81, 51.65, 52.16, 40.33, 40.91, 71.34, 70.79,
};

}  // namespace tintora
