#include "frame/libm.h"

#include <math.h>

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
