#include "frame/libm.h"

#include <math.h>

namespace tintora {
namespace libm {

#if defined(_WIN32) && (defined(__i386__) || defined(__x86_64__))
// mingw-w64's pow, exp, log10, sin and cos run on the x87 unit, so their
// results follow the precision and rounding fields of the calling thread's x87
// control word. That word belongs to the host: programs built with MSVC run
// with 53-bit precision (and every 64-bit Windows thread starts that way),
// mingw programs with 64-bit. Each call therefore runs under extended
// precision and round-to-nearest, the setting these routines are written for,
// and gives the host its own word back afterwards; the exception masks are
// left alone.
namespace {

constexpr unsigned short kPrecisionAndRounding = 0x0f00;  // PC (bits 8-9), RC (bits 10-11)
constexpr unsigned short kExtendedNearest = 0x0300;       // PC = 64-bit, RC = nearest

class X87Setting {
  public:
    X87Setting() {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
        if ((saved_ & kPrecisionAndRounding) != kExtendedNearest) {
            unsigned short wanted =
                static_cast<unsigned short>((saved_ & ~kPrecisionAndRounding) | kExtendedNearest);
            __asm__ __volatile__("fldcw %0" : : "m"(wanted) : "memory");
            changed_ = true;
        }
    }
    ~X87Setting() {
        if (changed_) __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory");
    }
    X87Setting(const X87Setting &) = delete;
    X87Setting &operator=(const X87Setting &) = delete;

  private:
    unsigned short saved_ = 0;
    bool changed_ = false;
};

// The compiler may treat the C library's functions as pure and move their
// calls across the control-word loads. Passing the arguments and the result
// through empty volatile asm statements, which keep their order with the
// loads, pins each call between them. The "x" constraint also makes a 32-bit
// x87 result (returned in st(0)) become a double before the host's rounding
// mode is back.
inline double Pin(double v) {
    __asm__ __volatile__("" : "+x"(v));
    return v;
}

}  // namespace

double Pow(double x, double y) {
    X87Setting x87;
    return Pin(::pow(Pin(x), Pin(y)));
}
double Exp(double x) {
    X87Setting x87;
    return Pin(::exp(Pin(x)));
}
double Log(double x) {
    X87Setting x87;
    return Pin(::log(Pin(x)));
}
double Log10(double x) {
    X87Setting x87;
    return Pin(::log10(Pin(x)));
}
double Sin(double x) {
    X87Setting x87;
    return Pin(::sin(Pin(x)));
}
double Cos(double x) {
    X87Setting x87;
    return Pin(::cos(Pin(x)));
}
double Atan2(double y, double x) {
    X87Setting x87;
    return Pin(::atan2(Pin(y), Pin(x)));
}
#else
double Pow(double x, double y) { return ::pow(x, y); }
double Exp(double x) { return ::exp(x); }
double Log(double x) { return ::log(x); }
double Log10(double x) { return ::log10(x); }
double Sin(double x) { return ::sin(x); }
double Cos(double x) { return ::cos(x); }
double Atan2(double y, double x) { return ::atan2(y, x); }
#endif

}  // namespace libm
}  // namespace tintora
