// Out of line on purpose: this translation unit is the one place that says
// which functions the library's maths names are. The benchmarks build the
// library a second time with the C runtime's functions compiled in its place
// (bench/bench_crt_libm.cpp) to measure what correct rounding costs. Each
// wrapper compiles to a tail jump into crmath, about a nanosecond per call.
#include "frame/libm.h"

#include "frame/crmath/crmath.h"

namespace tintora {
namespace libm {

double Pow(double x, double y) { return crmath::Pow(x, y); }
double Exp(double x) { return crmath::Exp(x); }
double Log(double x) { return crmath::Log(x); }
double Log10(double x) { return crmath::Log10(x); }
double Sin(double x) { return crmath::Sin(x); }
double Cos(double x) { return crmath::Cos(x); }
double Atan2(double y, double x) { return crmath::Atan2(y, x); }

}  // namespace libm
}  // namespace tintora
