/*
 * Reads the shared slope and intercept on each call and tests the chroma against their line.
 */
#include "difference/achromatic_limit.h"

#include "difference/achromatic_constants.h"

namespace tintora {

bool ExceedsAchromaticLimit(double lightness, double chroma) {
    const AchromaticConstants &c = g_achromaticConstants;
    const double limit = c.chromaSlope * lightness + c.chromaIntercept;
    // Written as a negated <= because chroma > limit would be false for NaN.
    return !(chroma <= limit);
}

}  // namespace tintora
