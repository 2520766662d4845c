#include "colorimetry/whiteness_reference.h"

namespace tintora {
namespace {

// The chromaticities are single-precision numbers widened to double: the
// float literals below are the constants, and the widened values are checked
// against their exact decimal expansions.
constexpr double kReference[kNumWhitenessIndices][2] = {
    {0.3101f, 0.3161f},  // 2 C, 2 deg
    {0.3104f, 0.3191f},  // 3 C, 10 deg
    {0.3457f, 0.3585f},  // 4 D50, 2 deg
    {0.3477f, 0.3595f},  // 5 D50, 10 deg
    {0.3127f, 0.329f},   // 6 D65, 2 deg
    {0.3138f, 0.331f},   // 7 D65, 10 deg
};

static_assert(kReference[0][0] == 0.3100999891757965 && kReference[0][1] == 0.31610000133514404,
              "C, 2 deg");
static_assert(kReference[1][0] == 0.31040000915527344 && kReference[1][1] == 0.3190999925136566,
              "C, 10 deg");
static_assert(kReference[2][0] == 0.3456999957561493 && kReference[2][1] == 0.35850000381469727,
              "D50, 2 deg");
static_assert(kReference[3][0] == 0.34769999980926514 && kReference[3][1] == 0.359499990940094,
              "D50, 10 deg");
static_assert(kReference[4][0] == 0.3127000033855438 && kReference[4][1] == 0.32899999618530273,
              "D65, 2 deg");
static_assert(kReference[5][0] == 0.31380000710487366 && kReference[5][1] == 0.3310000002384186,
              "D65, 10 deg");

}  // namespace

const double kWhitenessReference[kNumWhitenessIndices][2] = {
    {kReference[0][0], kReference[0][1]}, {kReference[1][0], kReference[1][1]},
    {kReference[2][0], kReference[2][1]}, {kReference[3][0], kReference[3][1]},
    {kReference[4][0], kReference[4][1]}, {kReference[5][0], kReference[5][1]},
};

}  // namespace tintora
