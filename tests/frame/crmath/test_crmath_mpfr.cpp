// tintora::crmath against MPFR, bit for bit: for each function, arguments
// from the library's own calls (traced_arguments.cpp, with neighbours and
// draws in the same binades), uniform over the exponent range, near the
// special points, and the hard cases of hard_cases.cpp. Results are compared
// as bit patterns, so the signs of zeros, infinities and NaNs count.
//
// In CI each function gets a million arguments (400k traced, 300k uniform,
// 300k special) and its hard cases with 64 neighbours each (in either
// argument of pow and atan2); the MPFR reference costs 1-3 us per call, so
// the program takes about 9 s of one core, each function and source a test
// case of its own. Under AddressSanitizer the counts are a quarter of those.
// TINTORA_CRMATH_TEST_SCALE (a factor, e.g. 0.1 or 10) sets the scale instead;
// TINTORA_CRMATH_MISMATCH_FILE names a file that each mismatch is appended to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "frame/crmath/crmath_reference.h"
#include "frame/crmath/hard_cases.h"

namespace crmath_test {
namespace {

// Under AddressSanitizer every allocation and access of the harness and of
// the functions is checked, which makes the whole program about three times
// slower: the counts are a quarter there (262k arguments per function).
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSanitizerScale = 0.25;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kSanitizerScale = 0.25;
#else
constexpr double kSanitizerScale = 1.0;
#endif
#else
constexpr double kSanitizerScale = 1.0;
#endif

std::size_t Scaled(std::size_t count) {
    const char *text = std::getenv("TINTORA_CRMATH_TEST_SCALE");
    double scale = text ? std::atof(text) : kSanitizerScale;
    if (!(scale > 0.0) || scale > 1e6) scale = kSanitizerScale;
    double n = std::ceil(static_cast<double>(count) * scale);
    return n < 1.0 ? 1 : static_cast<std::size_t>(n);
}

// Collects the arguments where the function and MPFR differ; prints the first
// few in full and appends every one to TINTORA_CRMATH_MISMATCH_FILE.
class Mismatches {
  public:
    explicit Mismatches(const std::string &where) : where_(where) {}
    void Check(Function f, double a, double b) {
        ++checked_;
        double got = Crmath(f, a, b);
        double want = Reference(f, a, b);
        if (Bits(got) == Bits(want)) return;
        ++count_;
        char text[320];
        std::snprintf(text, sizeof text, "%s: %s = %a [0x%016llx], MPFR %a [0x%016llx]",
                      where_.c_str(), Describe(f, a, b).c_str(), got,
                      static_cast<unsigned long long>(Bits(got)), want,
                      static_cast<unsigned long long>(Bits(want)));
        if (count_ <= 10) first_ += std::string(text) + "\n";
        if (const char *path = std::getenv("TINTORA_CRMATH_MISMATCH_FILE")) {
            if (FILE *file = std::fopen(path, "a")) {
                std::fprintf(file, "%s\n", text);
                std::fclose(file);
            }
        }
    }
    std::size_t count() const { return count_; }
    std::size_t checked() const { return checked_; }
    const std::string &first() const { return first_; }

  private:
    std::string where_;
    std::size_t count_ = 0, checked_ = 0;
    std::string first_;
};

constexpr Function kFunctions[] = {Function::kPow,   Function::kExp, Function::kLog,
                                   Function::kLog10, Function::kSin, Function::kCos,
                                   Function::kAtan2};

using Case = std::tuple<Function, Source>;

class AgainstMpfr : public ::testing::TestWithParam<Case> {};

TEST_P(AgainstMpfr, EveryResultIsTheCorrectlyRoundedOne) {
    const Function f = std::get<0>(GetParam());
    const Source s = std::get<1>(GetParam());
    const std::size_t n = Scaled(s == Source::kTraced ? 400000 : 300000);
    Generator generator(f, s, 20270102);
    Mismatches mismatches(std::string(Name(f)) + "/" + SourceName(s));
    for (std::size_t i = 0; i < n; ++i) {
        double a, b;
        generator.Next(&a, &b);
        mismatches.Check(f, a, b);
    }
    EXPECT_EQ(mismatches.count(), 0u)
        << mismatches.count() << " of " << mismatches.checked() << " differ from MPFR; the first:\n"
        << mismatches.first();
}

INSTANTIATE_TEST_SUITE_P(Crmath, AgainstMpfr,
                         ::testing::Combine(::testing::ValuesIn(kFunctions),
                                            ::testing::Values(Source::kTraced, Source::kUniform,
                                                              Source::kSpecial)),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return std::string(Name(std::get<0>(info.param))) + "_" +
                                    SourceName(std::get<1>(info.param));
                         });

// The table is what it says: MPFR measures the same closeness again (a wrong
// entry, or a reference that rounds in the wrong place, shows here), and only
// the genuinely hard and the exact cases are in it.
TEST(CrmathHardCases, AreAsCloseToARoundingBoundaryAsRecorded) {
    std::size_t count;
    const HardCase *cases = HardCases(&count);
    std::size_t published = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const HardCase &c = cases[i];
        double a = FromBits(c.a), b = FromBits(c.b);
        Closeness m = MeasureCloseness(c.function, a, b);
        SCOPED_TRACE(Describe(c.function, a, b) + ": " + c.where);
        ASSERT_TRUE(m.finite);
        switch (c.closest) {
            case Closest::kMidpoint:
                EXPECT_EQ(m.after_round_bit, c.run);
                break;
            case Closest::kDouble:
                EXPECT_EQ(m.near_double, c.run);
                break;
            case Closest::kExactMidpoint:
                EXPECT_TRUE(m.exact_midpoint);
                break;
            case Closest::kExactDouble:
                EXPECT_TRUE(m.exact_double);
                break;
        }
        if (c.closest == Closest::kMidpoint || c.closest == Closest::kDouble) {
            EXPECT_GE(c.run, 40);
        }
        if (c.origin == Origin::kPublished) ++published;
    }
    EXPECT_GE(published, 2u);
}

// Each hard case, and its neighbours up to 64 ulps away in either argument.
TEST(CrmathHardCases, AndTheirNeighboursAreCorrectlyRounded) {
    std::size_t count;
    const HardCase *cases = HardCases(&count);
    Mismatches mismatches("hard cases");
    const int reach = static_cast<int>(Scaled(32));
    for (std::size_t i = 0; i < count; ++i) {
        const HardCase &c = cases[i];
        mismatches.Check(c.function, FromBits(c.a), FromBits(c.b));
        for (int k = -reach; k <= reach; ++k) {
            if (k == 0) continue;
            // Moving the bit pattern moves the magnitude (and never crosses the
            // sign: the patterns of a sign stay within it here).
            mismatches.Check(c.function, FromBits(c.a + static_cast<uint64_t>(k)), FromBits(c.b));
            if (Arity(c.function) == 2)
                mismatches.Check(c.function, FromBits(c.a),
                                 FromBits(c.b + static_cast<uint64_t>(k)));
        }
    }
    EXPECT_EQ(mismatches.count(), 0u)
        << mismatches.count() << " of " << mismatches.checked() << " differ from MPFR; the first:\n"
        << mismatches.first();
}

// Special values and boundaries written out, so that a failure names the
// case: signs of zero, infinities, NaN payloads, poles, overflow, underflow.
struct Exact {
    Function f;
    double a, b;
};

TEST(CrmathSpecialValues, MatchAnnexFAndTheNaNsOfGlibc) {
    const double inf = INFINITY, nan = NAN, tiny = 0x1p-1074, big = 0x1.fffffffffffffp+1023;
    const double snan = FromBits(0x7ff0000000000001u), negnan = FromBits(0xfff8000000000123u);
    const Exact cases[] = {
        {Function::kExp, 0.0, 0},
        {Function::kExp, -0.0, 0},
        {Function::kExp, inf, 0},
        {Function::kExp, -inf, 0},
        {Function::kExp, nan, 0},
        {Function::kExp, snan, 0},
        {Function::kExp, 0x1.62e42fefa39efp+9, 0},
        {Function::kExp, 0x1.62e42fefa39f0p+9, 0},
        {Function::kExp, -0x1.74910d52d3051p+9, 0},
        {Function::kExp, -0x1.74910d52d3052p+9, 0},
        {Function::kExp, tiny, 0},
        {Function::kExp, -tiny, 0},
        {Function::kLog, 0.0, 0},
        {Function::kLog, -0.0, 0},
        {Function::kLog, -tiny, 0},
        {Function::kLog, -inf, 0},
        {Function::kLog, inf, 0},
        {Function::kLog, 1.0, 0},
        {Function::kLog, tiny, 0},
        {Function::kLog, big, 0},
        {Function::kLog, negnan, 0},
        {Function::kLog10, 0.0, 0},
        {Function::kLog10, -1.0, 0},
        {Function::kLog10, 1.0, 0},
        {Function::kLog10, 1e22, 0},
        {Function::kLog10, 1e23, 0},
        {Function::kLog10, 1e-5, 0},
        {Function::kLog10, tiny, 0},
        {Function::kLog10, snan, 0},
        {Function::kSin, 0.0, 0},
        {Function::kSin, -0.0, 0},
        {Function::kSin, inf, 0},
        {Function::kSin, -inf, 0},
        {Function::kSin, -tiny, 0},
        {Function::kSin, big, 0},
        {Function::kSin, 0x1.6ac5b262ca1ffp+849, 0},
        {Function::kSin, negnan, 0},
        {Function::kCos, 0.0, 0},
        {Function::kCos, -0.0, 0},
        {Function::kCos, inf, 0},
        {Function::kCos, tiny, 0},
        {Function::kCos, big, 0},
        {Function::kCos, 0x1.921fb54442d18p+0, 0},
        {Function::kAtan2, 0.0, 0.0},
        {Function::kAtan2, 0.0, -0.0},
        {Function::kAtan2, -0.0, -0.0},
        {Function::kAtan2, -0.0, 0.0},
        {Function::kAtan2, 0.0, -1.0},
        {Function::kAtan2, -0.0, -1.0},
        {Function::kAtan2, 1.0, 0.0},
        {Function::kAtan2, -1.0, -0.0},
        {Function::kAtan2, inf, inf},
        {Function::kAtan2, -inf, -inf},
        {Function::kAtan2, inf, -inf},
        {Function::kAtan2, 1.0, -inf},
        {Function::kAtan2, -1.0, -inf},
        {Function::kAtan2, 1.0, inf},
        {Function::kAtan2, tiny, big},
        {Function::kAtan2, -tiny, 2.0},
        {Function::kAtan2, tiny, -big},
        {Function::kAtan2, nan, 1.0},
        {Function::kAtan2, 1.0, negnan},
        {Function::kAtan2, nan, negnan},
        {Function::kAtan2, snan, 0.0},
        {Function::kPow, 0.0, -1.0},
        {Function::kPow, -0.0, -1.0},
        {Function::kPow, -0.0, -2.0},
        {Function::kPow, -0.0, 3.0},
        {Function::kPow, -0.0, 0.5},
        {Function::kPow, -0.0, -inf},
        {Function::kPow, -1.0, inf},
        {Function::kPow, -1.0, -inf},
        {Function::kPow, 1.0, nan},
        {Function::kPow, nan, 0.0},
        {Function::kPow, nan, -0.0},
        {Function::kPow, -inf, 0.5},
        {Function::kPow, -inf, -0.5},
        {Function::kPow, -inf, 3.0},
        {Function::kPow, -inf, -3.0},
        {Function::kPow, -inf, 2.0},
        {Function::kPow, -inf, 0x1p+60},
        {Function::kPow, -2.0, 0.5},
        {Function::kPow, -2.0, 3.0},
        {Function::kPow, -2.0, -1075.0},
        {Function::kPow, -2.0, 1024.0},
        {Function::kPow, -2.0, 1023.0},
        {Function::kPow, 0.5, inf},
        {Function::kPow, 2.0, -inf},
        {Function::kPow, 10.0, 1.96e16},
        {Function::kPow, 10.0, -1.96e16},
        {Function::kPow, -1.0, 0x1p+53},
        {Function::kPow, -1.0, 0x1.fffffffffffffp+52},
        {Function::kPow, 1.0 + 0x1p-52, 0x1p+62},
        {Function::kPow, 1.0 - 0x1p-53, -0x1p+62},
        {Function::kPow, nan, 1.0},
        {Function::kPow, negnan, nan},
        {Function::kPow, 2.0, negnan},
        {Function::kPow, snan, 2.0},
        {Function::kPow, tiny, 0.5},
        {Function::kPow, tiny, -1.0},
        {Function::kPow, 2.0, -1074.0},
        {Function::kPow, 2.0, -1075.0},
        {Function::kPow, 2.0, -1074.5},
        {Function::kPow, 0x1p-537, 2.0},
        {Function::kPow, big, 2.0},
        {Function::kPow, big, -1.0},
        {Function::kPow, 3.0, 34.0},
        {Function::kPow, 9.0, 0.5},
        {Function::kPow, 0x1.8p-537, 2.0},
    };
    Mismatches mismatches("special values");
    for (const Exact &c : cases) mismatches.Check(c.f, c.a, c.b);
    EXPECT_EQ(mismatches.count(), 0u) << mismatches.first();
}

// pow(x, 2) is the correctly rounded square, which the product x * x is too:
// the CIEDE2000 squares may be taken either way with the same bits.
TEST(CrmathPow, OfTwoIsTheProductOnTheTracedBases) {
    Generator generator(Function::kPow, Source::kTraced, 7);
    const std::size_t n = Scaled(1000000);
    std::size_t differ = 0;
    double first = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double x, y;
        generator.Next(&x, &y);
        double p = x * x;
        if (Bits(Crmath(Function::kPow, x, 2.0)) != Bits(p) && !(p != p)) {
            if (differ++ == 0) first = x;
        }
    }
    EXPECT_EQ(differ, 0u) << "first x: " << std::hexfloat << first;
}

}  // namespace
}  // namespace crmath_test
