// Arguments whose exact results lie extremely close to a rounding boundary:
// published worst cases of correct rounding in binary64 and cases found by
// searching families whose expansions are predictable. Each entry records
// what MPFR measures at 300 bits, and the test checks that measurement again.
#ifndef TINTORA_TESTS_FRAME_CRMATH_HARD_CASES_H
#define TINTORA_TESTS_FRAME_CRMATH_HARD_CASES_H

#include <cstddef>
#include <cstdint>

#include "frame/crmath/traced_arguments.h"

namespace crmath_test {

enum class Closest {
    kMidpoint,       // "1 000..." or "0 111..." after the 53 bits: hard for round to nearest
    kDouble,         // "000..." or "111...": near a double, hard for the directed roundings
    kExactMidpoint,  // exactly halfway: the tie must go to the even neighbour
    kExactDouble,    // the result is a double: the iteration must detect it to stop
};

enum class Origin { kPublished, kFound };

struct HardCase {
    Function function;
    uint64_t a, b;  // bit patterns of the arguments (b: y of pow, x of atan2; else 0)
    Closest closest;
    int run;  // identical bits after the round bit (kMidpoint) or the rounding position (kDouble)
    Origin origin;
    const char *where;  // the source, or the family the search went through
};

const HardCase *HardCases(std::size_t *count);

}  // namespace crmath_test

#endif
