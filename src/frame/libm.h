// The C library's transcendental functions, called out of line.
//
// Every pow, exp, log, log10, sin, cos and atan2 of the library goes through
// these wrappers. Keeping them in a translation unit of their own stops the
// optimiser from rewriting a call (g++ turns pow(x, 2.0) into x*x, which
// differs from the library function in the last bit), and gives one place
// where a platform can pin the floating-point environment the C runtime sees.
#ifndef TINTORA_FRAME_LIBM_H
#define TINTORA_FRAME_LIBM_H

namespace tintora {
namespace libm {

double Pow(double x, double y);
double Exp(double x);
double Log(double x);
double Log10(double x);
double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);

}  // namespace libm
}  // namespace tintora

#endif
