#include "frame/libm.h"

#include <math.h>

namespace tintora {
namespace libm {

#if defined(_WIN32) && (defined(__i386__) || defined(__x86_64__))
// mingw-w64's pow, exp and log10 run on the x87 unit, so their results follow
// the precision and rounding fields of the calling thread's x87 control word.
// That word belongs to the host: programs built with MSVC run with 53-bit
// precision (and every 64-bit Windows thread starts that way), mingw programs
// with 64-bit. Each call therefore runs under extended precision and
// round-to-nearest, the setting these routines are written for, and gives the
// host its own word back afterwards; the exception masks are left alone.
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

}  // namespace

#define TINTORA_LIBM_CALL(expr) \
    X87Setting x87;             \
    return expr
#else
#define TINTORA_LIBM_CALL(expr) return expr
#endif

double Pow(double x, double y) { TINTORA_LIBM_CALL(::pow(x, y)); }
double Exp(double x) { TINTORA_LIBM_CALL(::exp(x)); }
double Log(double x) { TINTORA_LIBM_CALL(::log(x)); }
double Log10(double x) { TINTORA_LIBM_CALL(::log10(x)); }
double Sin(double x) { TINTORA_LIBM_CALL(::sin(x)); }
double Cos(double x) { TINTORA_LIBM_CALL(::cos(x)); }
double Atan2(double y, double x) { TINTORA_LIBM_CALL(::atan2(y, x)); }

}  // namespace libm
}  // namespace tintora
