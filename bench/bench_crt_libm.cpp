// frame/libm of the benchmarks' comparison library (libtintora_crt_libm.so):
// the C runtime's pow, exp, log, log10, sin, cos and atan2, as the library
// called them before it had its own correctly rounded ones. Compiled in place
// of src/frame/libm.cpp, in a translation unit of its own for the same reason
// (no call is rewritten by the optimiser); benchmark only, never installed.
#include <math.h>

#include "frame/libm.h"

namespace tintora {
namespace libm {

double Pow(double x, double y) { return ::pow(x, y); }
double Exp(double x) { return ::exp(x); }
double Log(double x) { return ::log(x); }
double Log10(double x) { return ::log10(x); }
double Sin(double x) { return ::sin(x); }
double Cos(double x) { return ::cos(x); }
double Atan2(double y, double x) { return ::atan2(y, x); }

}  // namespace libm
}  // namespace tintora
