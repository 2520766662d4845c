// The accurate paths: multiple-precision evaluation with a rigorous error
// bound, repeated at higher precision until the rounding is decided (Ziv's
// strategy). The fast double-double paths call these for the rare arguments
// whose rounding their own error bound cannot decide.
//
// Each function is correctly rounded on its own for every argument, special
// values included, so it can be checked alone against MPFR.
#ifndef TINTORA_FRAME_CRMATH_SLOW_PATH_H
#define TINTORA_FRAME_CRMATH_SLOW_PATH_H

namespace tintora {
namespace crmath {
namespace slow {

double Exp(double x);
double Log(double x);
double Log10(double x);
double Pow(double x, double y);
double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);

}  // namespace slow
}  // namespace crmath
}  // namespace tintora

#endif
