// The library's pow, exp, log, log10, sin, cos and atan2.
//
// Every call of these seven functions in the library goes through these
// names. Each is Tintora's own correctly rounded function (frame/crmath): the
// exact value rounded once to the nearest double, the same bits with every
// compiler, processor and C runtime. No C runtime's maths function is called,
// so no C runtime state (such as mingw's x87 precision) needs pinning.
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
