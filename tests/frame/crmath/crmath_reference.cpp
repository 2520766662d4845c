#include "frame/crmath/crmath_reference.h"

#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "frame/crmath/crmath.h"

namespace crmath_test {

namespace {

// The NaN of an invalid operation: the default NaN of x86-64 (negative),
// which glibc's log, sin, cos and pow return; glibc's log10 returns the
// positive one for negative arguments, and so does the library's.
constexpr uint64_t kDefaultNaN = 0xfff8000000000000u;
constexpr uint64_t kLog10InvalidNaN = 0x7ff8000000000000u;
constexpr uint64_t kQuietBit = 0x0008000000000000u;
constexpr uint64_t kExponentMask = 0x7ff0000000000000u;
constexpr uint64_t kSignMask = 0x8000000000000000u;

bool IsNaN(double x) { return x != x; }
double Quiet(double x) { return FromBits(Bits(x) | kQuietBit); }

// MPFR with binary64's exponent range for the duration of one evaluation; the
// caller's range comes back afterwards (other tests of the program may use
// MPFR's default range).
class Binary64Range {
  public:
    Binary64Range() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
    ~Binary64Range() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    Binary64Range(const Binary64Range &) = delete;
    Binary64Range &operator=(const Binary64Range &) = delete;

  private:
    mpfr_exp_t emin_, emax_;
};

int Evaluate(Function f, mpfr_t r, const mpfr_t a, const mpfr_t b) {
    switch (f) {
        case Function::kPow:
            return mpfr_pow(r, a, b, MPFR_RNDN);
        case Function::kExp:
            return mpfr_exp(r, a, MPFR_RNDN);
        case Function::kLog:
            return mpfr_log(r, a, MPFR_RNDN);
        case Function::kLog10:
            return mpfr_log10(r, a, MPFR_RNDN);
        case Function::kSin:
            return mpfr_sin(r, a, MPFR_RNDN);
        case Function::kCos:
            return mpfr_cos(r, a, MPFR_RNDN);
        case Function::kAtan2:
            return mpfr_atan2(r, a, b, MPFR_RNDN);
    }
    return 0;
}

double NaNResult(Function f, double a, double b) {
    if (f == Function::kAtan2) {
        if (IsNaN(b)) return Quiet(b);
        if (IsNaN(a)) return Quiet(a);
    } else {
        if (IsNaN(a)) return Quiet(a);
        if (Arity(f) == 2 && IsNaN(b)) return Quiet(b);
    }
    return FromBits(f == Function::kLog10 ? kLog10InvalidNaN : kDefaultNaN);
}

}  // namespace

const char *Name(Function f) {
    static const char *const kNames[kNumFunctions] = {"Pow", "Exp", "Log",  "Log10",
                                                      "Sin", "Cos", "Atan2"};
    return kNames[static_cast<int>(f)];
}

int Arity(Function f) { return f == Function::kPow || f == Function::kAtan2 ? 2 : 1; }

double Crmath(Function f, double a, double b) {
    namespace cr = tintora::crmath;
    switch (f) {
        case Function::kPow:
            return cr::Pow(a, b);
        case Function::kExp:
            return cr::Exp(a);
        case Function::kLog:
            return cr::Log(a);
        case Function::kLog10:
            return cr::Log10(a);
        case Function::kSin:
            return cr::Sin(a);
        case Function::kCos:
            return cr::Cos(a);
        case Function::kAtan2:
            return cr::Atan2(a, b);
    }
    return 0.0;
}

namespace {

// The reference's MPFR numbers, made once per thread: the allocation would
// cost as much as a simple evaluation.
struct Numbers {
    mpfr_t r, a, b;
    Numbers() { mpfr_inits2(53, r, a, b, static_cast<mpfr_ptr>(nullptr)); }
    ~Numbers() { mpfr_clears(r, a, b, static_cast<mpfr_ptr>(nullptr)); }
    Numbers(const Numbers &) = delete;
    Numbers &operator=(const Numbers &) = delete;
};

}  // namespace

double Reference(Function f, double a, double b) {
    thread_local Numbers n;
    Binary64Range range;
    mpfr_set_d(n.a, a, MPFR_RNDN);  // exact: every double fits 53 bits in this range
    mpfr_set_d(n.b, b, MPFR_RNDN);
    int t = Evaluate(f, n.r, n.a, n.b);
    t = mpfr_subnormalize(n.r, t, MPFR_RNDN);
    return mpfr_nan_p(n.r) ? NaNResult(f, a, b) : mpfr_get_d(n.r, MPFR_RNDN);
}

std::string Describe(Function f, double a, double b) {
    char text[160];
    if (Arity(f) == 2)
        std::snprintf(text, sizeof text, "%s(%a, %a) [0x%016llx, 0x%016llx]", Name(f), a, b,
                      static_cast<unsigned long long>(Bits(a)),
                      static_cast<unsigned long long>(Bits(b)));
    else
        std::snprintf(text, sizeof text, "%s(%a) [0x%016llx]", Name(f), a,
                      static_cast<unsigned long long>(Bits(a)));
    return text;
}

Closeness MeasureCloseness(Function f, double a, double b) {
    Closeness c{0, 0, false, false, false};
    mpfr_t v, ma, mb, frac, g;
    mpfr_inits2(300, v, frac, g, static_cast<mpfr_ptr>(nullptr));
    mpfr_inits2(53, ma, mb, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(ma, a, MPFR_RNDN);
    mpfr_set_d(mb, b, MPFR_RNDN);
    int t = Evaluate(f, v, ma, mb);
    if (mpfr_regular_p(v) && mpfr_get_exp(v) <= 1024) {
        c.finite = true;
        // |v| in [2^(e-1), 2^e): the last significand bit is 2^(e-53), or
        // 2^-1074 below the normal range.
        mpfr_exp_t e = mpfr_get_exp(v);
        mpfr_exp_t ulp = e - 53 < -1074 ? -1074 : e - 53;
        mpfr_abs(v, v, MPFR_RNDN);
        mpfr_mul_2si(v, v, -ulp, MPFR_RNDN);  // exact
        mpfr_frac(frac, v,
                  MPFR_RNDN);  // exact: the bits after the rounding position
        if (t == 0 && mpfr_zero_p(frac)) {
            c.exact_double = true;
        } else {
            mpfr_mul_2ui(g, frac, 1, MPFR_RNDN);
            mpfr_sub_ui(g, g, 1, MPFR_RNDN);  // 2 frac - 1: distance to the midpoint
            if (mpfr_zero_p(g))
                c.exact_midpoint = t == 0;
            else
                c.after_round_bit = static_cast<int>(-mpfr_get_exp(g));
            if (!mpfr_zero_p(frac)) {
                mpfr_ui_sub(g, 1, frac, MPFR_RNDN);
                if (mpfr_cmp(g, frac) > 0) mpfr_set(g, frac, MPFR_RNDN);
                c.near_double = static_cast<int>(-mpfr_get_exp(g));
            }
        }
    }
    mpfr_clears(v, ma, mb, frac, g, static_cast<mpfr_ptr>(nullptr));
    return c;
}

const char *SourceName(Source s) {
    switch (s) {
        case Source::kTraced:
            return "traced";
        case Source::kUniform:
            return "uniform";
        case Source::kSpecial:
            return "special";
    }
    return "";
}

namespace {

// splitmix64's output function: a bijection of 64-bit words that spreads
// nearby seeds over the whole cycle, so that streams of different seeds,
// functions and sources do not overlap.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

}  // namespace

void PrintTo(Function f, std::ostream *os) { *os << Name(f); }
void PrintTo(Source s, std::ostream *os) { *os << SourceName(s); }

Generator::Generator(Function f, Source s, uint64_t seed)
    : f_(f),
      s_(s),
      state_(Mix(Mix(seed) ^ (static_cast<uint64_t>(f) << 8 | static_cast<uint64_t>(s)))) {}

// splitmix64 (Steele, Lea, Flood 2014): fast, and every seed its own stream.
uint64_t Generator::Random() { return Mix(state_ += 0x9e3779b97f4a7c15u); }

double Generator::Uniform01() { return static_cast<double>(Random() >> 11) * 0x1p-53; }

double Generator::AnyDouble() {
    // Uniform over the bit patterns of the finite doubles, zeros, subnormals
    // and all: sign, exponent and significand drawn independently.
    uint64_t u = Random();
    uint64_t exponent = (u >> 52 & 0x7ff) % 0x7ff;
    return FromBits((u & (kSignMask | 0x000fffffffffffffu)) | exponent << 52);
}

double Generator::SameBinade(double x) {
    uint64_t u = Bits(x);
    if ((u & kExponentMask) == kExponentMask) return x;
    return FromBits((u & (kSignMask | kExponentMask)) | (Random() & 0x000fffffffffffffu));
}

double Generator::Neighbour(double x, int max_ulps) {
    uint64_t u = Bits(x);
    if ((u & kExponentMask) == kExponentMask && (u & 0x000fffffffffffffu)) return x;  // NaN
    uint64_t magnitude = u & ~kSignMask;
    uint64_t k = 1 + Random() % static_cast<uint64_t>(max_ulps);
    if (Random() & 1)
        magnitude = magnitude + k > kExponentMask ? kExponentMask : magnitude + k;
    else
        magnitude = magnitude < k ? 0 : magnitude - k;
    return FromBits((u & kSignMask) | magnitude);
}

void Generator::Next(double *a, double *b) {
    *b = 0.0;
    switch (s_) {
        case Source::kTraced:
            NextTraced(a, b);
            break;
        case Source::kUniform:
            NextUniform(a, b);
            break;
        case Source::kSpecial:
            NextSpecial(a, b);
            break;
    }
}

// A traced call, each argument kept, moved a few ulps or redrawn in its
// binade. The second argument of pow is kept more often: the library's
// exponents are mostly constants (2, 3, 7, 8, 1/3, 1/2.4), and x^y for those
// y over all x is what the traced distribution means.
void Generator::NextTraced(double *a, double *b) {
    const TracedArguments &t = Traced(f_);
    std::size_t i = static_cast<std::size_t>(Random() % t.count);
    const uint64_t *args = t.bits + i * static_cast<std::size_t>(t.arity);
    double values[2] = {FromBits(args[0]), t.arity == 2 ? FromBits(args[1]) : 0.0};
    for (int j = 0; j < t.arity; ++j) {
        double keep = (f_ == Function::kPow && j == 1) ? 0.5 : 0.2;
        double u = Uniform01();
        if (u < keep) continue;
        values[j] = u < keep + (1 - keep) / 2 ? Neighbour(values[j], 16) : SameBinade(values[j]);
    }
    *a = values[0];
    *b = values[1];
}

void Generator::NextUniform(double *a, double *b) {
    *a = AnyDouble();
    if (f_ == Function::kPow && (Random() & 1)) {
        // Over all pairs x^y is mostly 0, 1 or infinite; half of the pairs
        // take |y| below 2^12 and x positive, where the results are finite.
        *a = std::fabs(*a);
        uint64_t e = 1023 - 60 + Random() % 72;
        *b = FromBits((Random() & (kSignMask | 0x000fffffffffffffu)) | e << 52);
        return;
    }
    if (Arity(f_) == 2) *b = AnyDouble();
}

namespace {

// A double nearest to k * pi / 2 (k up to 2^62), with MPFR at a precision
// that leaves 53 bits after cancellation.
double NearMultipleOfHalfPi(uint64_t k) {
    mpfr_t p, q;
    mpfr_inits2(256, p, q, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(p, MPFR_RNDN);
    mpfr_div_2ui(p, p, 1, MPFR_RNDN);
    mpfr_set_ui(q, static_cast<unsigned long>(k >> 32), MPFR_RNDN);
    mpfr_mul_2ui(q, q, 32, MPFR_RNDN);
    mpfr_add_ui(q, q, static_cast<unsigned long>(k & 0xffffffffu), MPFR_RNDN);
    mpfr_mul(p, p, q, MPFR_RNDN);
    double x = mpfr_get_d(p, MPFR_RNDN);
    mpfr_clears(p, q, static_cast<mpfr_ptr>(nullptr));
    return x;
}

constexpr double kLn2 = 0x1.62e42fefa39efp-1;

}  // namespace

void Generator::NextSpecial(double *a, double *b) {
    const uint64_t kind = Random() % 8;
    const double sign = (Random() & 1) ? -1.0 : 1.0;
    // Log-uniform over [2^lo, 2^hi), random significand.
    auto log_uniform = [this](int lo, int hi) {
        int e = lo + static_cast<int>(Random() % static_cast<uint64_t>(hi - lo));
        return std::ldexp(1.0 + Uniform01(), e);
    };
    switch (f_) {
        case Function::kExp:
            switch (kind) {
                case 0:
                    *a = Neighbour(0x1.62e42fefa39efp+9, 1 << 20);
                    break;  // overflow
                case 1:
                    *a = Neighbour(-0x1.6232bdd7abcd2p+9, 1 << 20);
                    break;  // subnormal
                case 2:
                    *a = Neighbour(-0x1.74910d52d3051p+9, 1 << 24);
                    break;  // zero
                case 3:
                    *a = sign * std::ldexp(Uniform01(), -static_cast<int>(Random() % 1055) - 20);
                    break;  // tiny, subnormals too
                case 4: {   // near k ln 2, where the result is near a power of two
                    int k = static_cast<int>(Random() % 2100) - 1075;
                    *a = Neighbour(k * kLn2, 64);
                    break;
                }
                case 5:
                    *a = std::ldexp(static_cast<double>(static_cast<int>(Random() % 2001) - 1000),
                                    -static_cast<int>(Random() % 9));
                    break;
                case 6:
                    *a = -760.0 + 1480.0 * Uniform01();
                    break;
                default:
                    *a = sign * log_uniform(-30, 10);
                    break;
            }
            return;
        case Function::kLog:
        case Function::kLog10:
            switch (kind) {
                case 0:
                    *a = Neighbour(1.0, 1 << 20);
                    break;
                case 1:
                    *a = 1.0 + sign * log_uniform(-60, -1);
                    break;
                case 2:
                    *a = std::ldexp(Uniform01(), -1022);
                    break;  // subnormal
                case 3:
                    *a = Neighbour(std::ldexp(1.0, static_cast<int>(Random() % 2098) - 1074), 4);
                    break;
                case 4: {  // powers of ten: exact results of log10 when exact doubles
                    char text[16];
                    std::snprintf(text, sizeof text, "1e%d",
                                  static_cast<int>(Random() % 632) - 323);
                    double p = std::strtod(text, nullptr);
                    *a = (Random() & 1) ? p : Neighbour(p, 8);
                    break;
                }
                case 5:
                    *a = Neighbour(0x1.fffffffffffffp+1023, 1 << 16);
                    break;
                case 6: {
                    static const double kSpecials[] = {0.0, -0.0, -1.0,      -INFINITY, INFINITY,
                                                       NAN, -NAN, 0x1p-1074, 10.0,      0x1p-1022};
                    *a = kSpecials[Random() % 10];
                    break;
                }
                default:
                    *a = log_uniform(-40, 12);
                    break;
            }
            return;
        case Function::kSin:
        case Function::kCos:
            switch (kind) {
                case 0:
                case 1:
                case 2: {  // near k pi/2 for k up to 2^30, now and then to 2^62
                    int bits = kind == 2 ? 1 + static_cast<int>(Random() % 62)
                                         : 1 + static_cast<int>(Random() % 30);
                    uint64_t k = 1 + (Random() >> (64 - bits));
                    *a = sign * Neighbour(NearMultipleOfHalfPi(k), 8);
                    if (Random() % 8 == 0) *a = sign * NearMultipleOfHalfPi(k);
                    break;
                }
                case 3:
                    *a = sign * log_uniform(20, 1024);
                    break;  // huge
                case 4:
                    *a = sign * std::ldexp(Uniform01(), -static_cast<int>(Random() % 1064) - 10);
                    break;  // tiny, subnormals too
                case 5: {
                    // The double closest to a multiple of pi/2 (6381956970095103 * 2^797,
                    // Kahan and McDonald; Muller, "Elementary Functions", ch. 11), the
                    // largest double, and the non-finite arguments.
                    static const double kSpecials[] = {0x1.6ac5b262ca1ffp+849,
                                                       0x1.fffffffffffffp+1023,
                                                       INFINITY,
                                                       NAN,
                                                       0.0,
                                                       0x1p-1074};
                    *a = sign * Neighbour(kSpecials[Random() % 6], 2);
                    break;
                }
                default:
                    *a = sign * log_uniform(-4, 6);
                    break;
            }
            return;
        case Function::kAtan2: {
            static const double kPool[] = {0.0,
                                           0x1p-1074,
                                           0x1.8p-1060,
                                           0x1p-1022,
                                           1.0,
                                           0x1p+1023,
                                           0x1.fffffffffffffp+1023,
                                           INFINITY,
                                           NAN};
            auto pick = [&]() {
                double s = (Random() & 1) ? -1.0 : 1.0;
                uint64_t i = Random() % 11;
                if (i < 9) return s * kPool[i];
                return i == 9 ? s * std::ldexp(Uniform01(), -1022) : s * log_uniform(-60, 60);
            };
            switch (kind) {
                case 0:
                case 1:
                    *a = pick();
                    *b = pick();
                    break;
                case 2:
                case 3: {  // quotients from 2^-1100 to 2^1100: results near 0, pi/2, pi
                    *b = sign * log_uniform(-1000, 1000);
                    int shift = static_cast<int>(Random() % 2200) - 1100;
                    *a = ((Random() & 1) ? -1.0 : 1.0) *
                         std::ldexp(SameBinade(std::fabs(*b)), shift);
                    if (*a == 0.0 && (Random() & 1)) *a = std::ldexp(1.0, -1074);
                    break;
                }
                case 4: {  // |y| near |x|: near pi/4 and 3pi/4
                    *b = sign * log_uniform(-1070, 1020);
                    *a = ((Random() & 1) ? -1.0 : 1.0) * Neighbour(std::fabs(*b), 1 << 12);
                    break;
                }
                case 5:
                    *a = sign * std::ldexp(Uniform01(), -1022);
                    *b = pick();
                    break;
                default:
                    *a = sign * log_uniform(-10, 10);
                    *b = ((Random() & 1) ? -1.0 : 1.0) * log_uniform(-10, 10);
                    break;
            }
            return;
        }
        case Function::kPow:
            break;
    }
    // pow
    switch (kind) {
        case 0: {  // y near an integer or a half-integer; x of either sign
            double n = static_cast<double>(static_cast<int>(Random() % 129) - 64);
            if (Random() % 4 == 0)
                n = std::ldexp(1.0 + Uniform01(), static_cast<int>(Random() % 53));
            if (Random() & 1) n += 0.5;
            n = std::floor(n * 2) / 2;
            *b = (Random() % 3 == 0) ? n : Neighbour(n, 4);
            *a = sign * log_uniform(-20, 20);
            if (Random() % 4 == 0) *a = sign * Neighbour(1.0, 1 << 10);
            return;
        }
        case 1: {  // exact results: x = m 2^e with m odd and small, y an integer
            uint64_t m = 1 + 2 * (Random() % 64);
            int n = static_cast<int>(Random() % 81) - 40;
            if (n == 0) n = 2;
            int mbits = 0;
            while ((m >> mbits) > 1) ++mbits;
            // keep m^|n| within 53 bits (or 54: an exact midpoint) and x^n in range
            int span = mbits == 0 ? 1 : (53 + static_cast<int>(Random() % 2)) / mbits;
            if (std::abs(n) > span) n = n < 0 ? -span : span;
            if (n == 0) n = 1;
            int limit = 1000 / std::abs(n);
            int e = static_cast<int>(Random() % static_cast<uint64_t>(2 * limit + 1)) - limit;
            *a = sign * std::ldexp(static_cast<double>(m), e);
            *b = n;
            return;
        }
        case 2: {  // exact roots: x = s^(2^j), y = n / 2^j
            int j = 1 + static_cast<int>(Random() % 3);
            double s = std::ldexp(static_cast<double>(1 + 2 * (Random() % 16)),
                                  static_cast<int>(Random() % 61) - 30);
            double x = s;
            for (int i = 0; i < j; ++i) x *= x;
            *a = x;
            *b = std::ldexp(static_cast<double>(static_cast<int>(Random() % 9) - 4) * 2 + 1, -j);
            return;
        }
        case 3: {  // very large |y|: x near 1 or any x, results near 0, 1 or
                   // overflowing
            *b = sign * log_uniform(30, 1024);
            switch (Random() % 4) {
                case 0:
                    *a = Neighbour(1.0, 16);
                    break;
                case 1:
                    *a = -Neighbour(1.0, 16);
                    break;
                case 2:
                    *a = 10.0;
                    break;
                default:
                    *a = log_uniform(-60, 60);
                    break;
            }
            if (Random() % 8 == 0) *b = std::floor(*b);  // even integers for negative x
            return;
        }
        case 4: {  // x^y near the overflow and underflow thresholds
            double x = log_uniform(-1000, 1000);
            if (x == 1.0) x = 2.0;
            static const double kTargets[] = {1024.0, -1022.0, -1074.0, -1075.0};
            double target = kTargets[Random() % 4];
            *a = (Random() % 4 == 0) ? -x : x;
            *b = Neighbour(target / std::log2(x), 64);
            return;
        }
        case 5: {  // the special values of C99 F.9.4.4, and negative x
            static const double kX[] = {0.0, -0.0, 1.0, -1.0, INFINITY,  -INFINITY,
                                        NAN, 0.5,  2.0, -2.0, 0x1p-1074, -0x1p-1074};
            static const double kY[] = {0.0, -0.0, INFINITY, -INFINITY, NAN,  1.0, -1.0,
                                        2.0, 3.0,  -3.0,     0.5,       -0.5, 1.5, 0x1p+60};
            *a = kX[Random() % 12];
            *b = kY[Random() % 14];
            if (Random() % 3 == 0) *a = -log_uniform(-30, 30);
            return;
        }
        case 6:
            *a = std::ldexp(Uniform01(), -1022);
            *b = sign * log_uniform(-8, 4);
            return;
        default:
            *a = log_uniform(-40, 40);
            *b = sign * log_uniform(-10, 6);
            return;
    }
}

}  // namespace crmath_test
