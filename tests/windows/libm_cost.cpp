// Cost of pinning the x87 control word around the C library's transcendental
// functions (src/frame/libm.cpp): the same functions timed bare and through
// the library's wrappers, with the host at 64-bit precision (the wrappers
// only read the control word) and at 53-bit precision (they set and restore
// it). Reports nanoseconds per call; asserts nothing about speed, but checks
// that the wrappers give the host's control word back.
#include <math.h>
#include <stdio.h>
#include <windows.h>

#include "frame/libm.h"

namespace {

unsigned short ReadX87() {
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}
void SetPrecision(unsigned short pc) {
    unsigned short cw = static_cast<unsigned short>((ReadX87() & ~0x0300) | pc);
    __asm__ __volatile__("fldcw %0" : : "m"(cw));
}
double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

double (*volatile bare_pow)(double, double) = ::pow;
double (*volatile bare_exp)(double) = ::exp;
double (*volatile bare_log10)(double) = ::log10;

// Best of several rounds, bare and wrapped interleaved so that both see the
// same machine load.
volatile double sink;

template <class F>
double NanosecondsPerCall(F f, int n) {
    double t0 = Now(), acc = 0.0;
    for (int i = 0; i < n; ++i) acc += f(1.0 + i * 1e-6);
    sink = acc;
    return (Now() - t0) / n * 1e9;
}

template <class Bare, class Wrapped>
void Compare(const char *name, Bare bare, Wrapped wrapped, double *bestBare, double *bestWrapped) {
    const int n = 200000;
    *bestBare = *bestWrapped = 1e30;
    for (int round = 0; round < 15; ++round) {
        double b = NanosecondsPerCall(bare, n), w = NanosecondsPerCall(wrapped, n);
        if (b < *bestBare) *bestBare = b;
        if (w < *bestWrapped) *bestWrapped = w;
    }
    printf(" %s %.1f ns bare, %.1f wrapped (%+.1f);", name, *bestBare, *bestWrapped,
           *bestWrapped - *bestBare);
}

}  // namespace

int main() {
    const unsigned short precisions[] = {0x0300, 0x0200};
    int failed = 0;
    for (unsigned short pc : precisions) {
        double b, w;
        SetPrecision(pc);
        unsigned short before = ReadX87();
        printf("host at %s precision:", pc == 0x0300 ? "64-bit" : "53-bit");
        Compare(
            "pow", [](double x) { return bare_pow(x, 2.4); },
            [](double x) { return tintora::libm::Pow(x, 2.4); }, &b, &w);
        Compare(
            "exp", [](double x) { return bare_exp(x); },
            [](double x) { return tintora::libm::Exp(x); }, &b, &w);
        Compare(
            "log10", [](double x) { return bare_log10(x); },
            [](double x) { return tintora::libm::Log10(x); }, &b, &w);
        printf("\n");
        if (ReadX87() != before) {
            printf("FAIL: control word %04x after the wrappers, %04x before\n", ReadX87(), before);
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
