// The arguments the library passes pow, exp, log, log10, sin, cos and atan2,
// as a sample of the calls the golden dump makes over all exports (recorded
// by traced_arguments.sh: every (sign, binade) class that occurs, and a
// uniform draw of the calls for the weights).
#ifndef TINTORA_TESTS_FRAME_CRMATH_TRACED_ARGUMENTS_H
#define TINTORA_TESTS_FRAME_CRMATH_TRACED_ARGUMENTS_H

#include <cstddef>
#include <cstdint>

namespace crmath_test {

// In the order of the recording.
enum class Function { kPow, kExp, kLog, kLog10, kSin, kCos, kAtan2 };

struct TracedArguments {
    const uint64_t *bits;  // arity doubles per call (pow: x, y; atan2: y, x), as bit patterns
    std::size_t count;     // calls kept
    int arity;
    std::size_t traced_calls;  // calls in the whole trace
};

const TracedArguments &Traced(Function f);

}  // namespace crmath_test

#endif
