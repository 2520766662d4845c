// tintora::crmath against LLVM libc's exp, log, log10, sin and cos, which are
// correctly rounded too (their pow and atan2 are not, so those two are not
// compared): an independent check of the implementation and of the MPFR
// harness at once, on many more arguments than MPFR can afford in CI, since
// both sides are fast. Any difference is settled with MPFR in the message.
// llvm_libc.cmake links LLVM libc's objects under renamed symbols; without
// them (no archive, other targets) the test is skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/crmath/crmath_reference.h"
#include "frame/crmath/hard_cases.h"

#ifdef TINTORA_LLVM_LIBC
extern "C" {
double tintora_llvm_libc_exp(double);
double tintora_llvm_libc_log(double);
double tintora_llvm_libc_log10(double);
double tintora_llvm_libc_sin(double);
double tintora_llvm_libc_cos(double);
}
#endif

namespace crmath_test {
namespace {

double LlvmLibc(Function f, double x) {
#ifdef TINTORA_LLVM_LIBC
    switch (f) {
        case Function::kExp:
            return tintora_llvm_libc_exp(x);
        case Function::kLog:
            return tintora_llvm_libc_log(x);
        case Function::kLog10:
            return tintora_llvm_libc_log10(x);
        case Function::kSin:
            return tintora_llvm_libc_sin(x);
        case Function::kCos:
            return tintora_llvm_libc_cos(x);
        default:
            break;
    }
#endif
    (void)f;
    return x;
}

// NaN results are compared as NaNs only: LLVM libc's default NaN is the
// positive one, the library's is glibc's (the MPFR test checks those bits).
bool Same(double a, double b) { return Bits(a) == Bits(b) || (a != a && b != b); }

class AgainstLlvmLibc : public ::testing::TestWithParam<Function> {};

TEST_P(AgainstLlvmLibc, GivesTheSameBits) {
#ifndef TINTORA_LLVM_LIBC
    GTEST_SKIP() << "LLVM libc is not linked (llvm_libc.cmake: libllvmlibc.a not "
                    "found, or not "
                    "x86-64)";
#endif
    const Function f = GetParam();
    std::size_t differ = 0, checked = 0;
    std::string first;
    auto check = [&](double x) {
        ++checked;
        double got = Crmath(f, x, 0.0), peer = LlvmLibc(f, x);
        if (Same(got, peer)) return;
        if (++differ <= 10) {
            double want = Reference(f, x, 0.0);
            char text[256];
            std::snprintf(text, sizeof text,
                          "%s = 0x%016llx, LLVM libc 0x%016llx, MPFR 0x%016llx\n",
                          Describe(f, x, 0.0).c_str(), static_cast<unsigned long long>(Bits(got)),
                          static_cast<unsigned long long>(Bits(peer)),
                          static_cast<unsigned long long>(Bits(want)));
            first += text;
        }
    };
    const Source sources[] = {Source::kTraced, Source::kUniform, Source::kSpecial};
    for (Source s : sources) {
        Generator generator(f, s, 424242);
        for (int i = 0; i < 1000000; ++i) {
            double a, b;
            generator.Next(&a, &b);
            check(a);
        }
    }
    std::size_t count;
    const HardCase *cases = HardCases(&count);
    for (std::size_t i = 0; i < count; ++i) {
        if (cases[i].function != f) continue;
        for (int k = -1000; k <= 1000; ++k) check(FromBits(cases[i].a + static_cast<uint64_t>(k)));
    }
    EXPECT_EQ(differ, 0u) << differ << " of " << checked << " differ:\n" << first;
}

INSTANTIATE_TEST_SUITE_P(Crmath, AgainstLlvmLibc,
                         ::testing::Values(Function::kExp, Function::kLog, Function::kLog10,
                                           Function::kSin, Function::kCos),
                         [](const ::testing::TestParamInfo<Function> &info) {
                             return std::string(Name(info.param));
                         });

}  // namespace
}  // namespace crmath_test
