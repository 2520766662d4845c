// What the crmath tests compare with: MPFR's correctly rounded value in the
// binary64 format (subnormals included), and the argument generators that the
// MPFR test, the LLVM libc cross-check, the soak and the benchmark share.
#ifndef TINTORA_TESTS_FRAME_CRMATH_CRMATH_REFERENCE_H
#define TINTORA_TESTS_FRAME_CRMATH_CRMATH_REFERENCE_H

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "frame/crmath/bits.h"
#include "frame/crmath/traced_arguments.h"

namespace crmath_test {

constexpr int kNumFunctions = 7;
const char *Name(Function f);
int Arity(Function f);

using tintora::crmath::Bits;
using tintora::crmath::FromBits;

// The function under test, tintora::crmath::<f>; b is the second argument of
// pow (y) and atan2 (x).
double Crmath(Function f, double a, double b);

// The exact value rounded to nearest-even binary64, with MPFR: the exponent
// range set to binary64's (emin -1073, emax 1024 in MPFR's convention) and
// mpfr_subnormalize, so that underflow to subnormals rounds once, as IEEE does,
// and overflow gives infinity. The signs of zeros and infinities are MPFR's,
// which follow C99 Annex F. Where the result is NaN, the bits the library
// keeps on every target: a NaN argument quieted, as glibc on x86-64 returns
// it (pow: the first NaN of x, y; atan2(y, x): x's if x is a NaN, else y's,
// as glibc's x + y does), otherwise x86-64's default NaN 0xfff8000000000000,
// for every function (glibc's own log10 returns 0x7ff8000000000000 for
// negative arguments; the library does not follow it there).
double Reference(Function f, double a, double b);

// Formats "f(a, b)" with the arguments as hexadecimal floats and bits.
std::string Describe(Function f, double a, double b);

// How close the exact value f(a, b) is to a rounding boundary: computed at 300
// bits, the number of identical bits that follow the round bit (the first bit
// after the 53 of the significand, or after 2^-1074 for subnormals). A long
// run means the exact value is within 2^-(54+run) ulp of a midpoint between
// two doubles (run after "1 000..." or "0 111..."): the cases round to nearest
// finds hard. near_double is the run from the first bit after the significand
// ("000..." or "111..."): the value is near a double (hard for the directed
// roundings, easy for round to nearest). Where the value is a double or a
// midpoint itself no run is finite: exact_double or exact_midpoint is set.
struct Closeness {
    int after_round_bit;
    int near_double;
    bool exact_double;
    bool exact_midpoint;
    bool finite;  // false for NaN, infinite or zero results, where no run is defined
};
Closeness MeasureCloseness(Function f, double a, double b);

// The argument sources of the verification, each a deterministic stream per
// seed.
enum class Source {
    kTraced,   // the traced arguments, their neighbours and their binades
    kUniform,  // random sign, exponent and significand, subnormals included
    kSpecial,  // near the special points of each function
};
const char *SourceName(Source s);

// The names GoogleTest prints for parameters (and CTest shows in test names).
void PrintTo(Function f, std::ostream *os);
void PrintTo(Source s, std::ostream *os);

class Generator {
  public:
    Generator(Function f, Source s, uint64_t seed);
    // The next arguments (b is 0 for the one-argument functions).
    void Next(double *a, double *b);

  private:
    uint64_t Random();
    double Uniform01();
    double AnyDouble();
    double SameBinade(double x);
    double Neighbour(double x, int max_ulps);
    void NextTraced(double *a, double *b);
    void NextUniform(double *a, double *b);
    void NextSpecial(double *a, double *b);

    Function f_;
    Source s_;
    uint64_t state_;
};

}  // namespace crmath_test

#endif
