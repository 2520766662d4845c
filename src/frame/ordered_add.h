// An addition whose operand order the compiler may not change.
#ifndef TINTORA_FRAME_ORDERED_ADD_H
#define TINTORA_FRAME_ORDERED_ADD_H

namespace tintora {

// sum + term with the running sum as the first operand. Where both are NaN
// (a NaN sample met earlier, then an infinite sample times a zero weight),
// x86 returns the first operand's NaN; the compiler treats the addition as
// commutative and may swap the operands, which flips the sign bit of such a
// NaN. The assembly pins the order, so every build and the batch kernels
// agree to the last bit.
inline double AddInOrder(double sum, double term) {
#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
    __asm__("addsd %1, %0" : "+x"(sum) : "x"(term));
    return sum;
#else
    return sum + term;
#endif
}

}  // namespace tintora

#endif
