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

template <class F>
double NanosecondsPerCall(F f, int n) {
    volatile double sink = 0.0;
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        double t0 = Now(), acc = 0.0;
        for (int i = 0; i < n; ++i) acc += f(1.0 + i * 1e-6);
        double t = (Now() - t0) / n * 1e9;
        sink = acc;
        if (t < best) best = t;
    }
    (void)sink;
    return best;
}

}  // namespace

int main() {
    const int n = 2000000;
    int failed = 0;
    const unsigned short precisions[] = {0x0300, 0x0200};
    for (unsigned short pc : precisions) {
        SetPrecision(pc);
        unsigned short before = ReadX87();
        double bp = NanosecondsPerCall([](double x) { return bare_pow(x, 2.4); }, n);
        double wp = NanosecondsPerCall([](double x) { return tintora::libm::Pow(x, 2.4); }, n);
        double be = NanosecondsPerCall([](double x) { return bare_exp(x); }, n);
        double we = NanosecondsPerCall([](double x) { return tintora::libm::Exp(x); }, n);
        double bl = NanosecondsPerCall([](double x) { return bare_log10(x); }, n);
        double wl = NanosecondsPerCall([](double x) { return tintora::libm::Log10(x); }, n);
        if (ReadX87() != before) {
            printf("FAIL: control word %04x after the wrappers, %04x before\n", ReadX87(), before);
            ++failed;
        }
        printf("host at %s precision: pow %.1f ns bare, %.1f ns wrapped (+%.1f); exp %.1f, %.1f (+%.1f); "
               "log10 %.1f, %.1f (+%.1f)\n",
               pc == 0x0300 ? "64-bit" : "53-bit", bp, wp, wp - bp, be, we, we - be, bl, wl, wl - bl);
    }
    return failed ? 1 : 0;
}
