// Tintora's own pow, exp, log, log10, sin, cos and atan2 for binary64.
//
// Each function returns the exact mathematical value rounded once to the
// nearest double (ties to even), for every argument, with the special values
// of C99 Annex F. Only IEEE double +, -, *, / and sqrt and integer arithmetic
// are used, in a fixed order, so the same bits come out on every compiler,
// processor and C runtime. The caller's rounding mode must be round to
// nearest: the floating-point firewall of every export guarantees it.
#ifndef TINTORA_FRAME_CRMATH_CRMATH_H
#define TINTORA_FRAME_CRMATH_CRMATH_H

namespace tintora {
namespace crmath {

double Exp(double x);
double Log(double x);
double Log10(double x);
double Pow(double x, double y);
double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);

}  // namespace crmath
}  // namespace tintora

#endif
