// Floating-point environments that hosts really run with, for the tests that
// call the library from inside them: exceptions unmasked (Delphi and Free
// Pascal do so by default), another rounding mode (fesetround), flush-to-zero
// and denormals-are-zero (any program linked with -ffast-math sets them at
// load). Also a SIGFPE guard that turns a trap into a recorded failure
// instead of a dead test program.
#ifndef TINTORA_TESTS_RELIABILITY_FP_ENVIRONMENTS_H
#define TINTORA_TESTS_RELIABILITY_FP_ENVIRONMENTS_H

#include <fenv.h>
#include <setjmp.h>
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#define TINTORA_TEST_FP_X86 1
#endif

namespace fpenv {

#if defined(TINTORA_TEST_FP_X86)
constexpr uint32_t kFtz = 0x8000;
constexpr uint32_t kDaz = 0x0040;
constexpr uint32_t kMxcsrFlags = 0x003f;
#endif

struct Environment {
    const char *name;
    int unmasked;        // FE_* exceptions to unmask
    int rounding;        // FE_TONEAREST, FE_UPWARD, ...
    uint32_t mxcsrBits;  // FTZ and DAZ
};

// Every environment other than the default that the library must survive.
inline const std::vector<Environment> &HostileEnvironments() {
    static const std::vector<Environment> all = {
        {"unmasked invalid", FE_INVALID, FE_TONEAREST, 0},
        {"unmasked divide-by-zero", FE_DIVBYZERO, FE_TONEAREST, 0},
        {"unmasked overflow", FE_OVERFLOW, FE_TONEAREST, 0},
        {"unmasked underflow", FE_UNDERFLOW, FE_TONEAREST, 0},
        {"unmasked inexact", FE_INEXACT, FE_TONEAREST, 0},
        {"all exceptions unmasked", FE_ALL_EXCEPT, FE_TONEAREST, 0},
        {"round to nearest", 0, FE_TONEAREST, 0},
        {"round upward", 0, FE_UPWARD, 0},
        {"round downward", 0, FE_DOWNWARD, 0},
        {"round toward zero", 0, FE_TOWARDZERO, 0},
#if defined(TINTORA_TEST_FP_X86)
        {"flush-to-zero", 0, FE_TONEAREST, kFtz},
        {"denormals-are-zero", 0, FE_TONEAREST, kDaz},
        {"flush-to-zero and denormals-are-zero", 0, FE_TONEAREST, kFtz | kDaz},
#endif
    };
    return all;
}

// Everything the caller can observe of its environment.
struct State {
    uint32_t mxcsr = 0;
    uint16_t x87Control = 0;
    uint16_t x87Flags = 0;

    bool operator==(const State &o) const {
        return mxcsr == o.mxcsr && x87Control == o.x87Control && x87Flags == o.x87Flags;
    }
    std::string Describe() const {
        char text[80];
        std::snprintf(text, sizeof text, "MXCSR %04x, x87 control %04x, x87 flags %02x",
                      static_cast<unsigned>(mxcsr), static_cast<unsigned>(x87Control),
                      static_cast<unsigned>(x87Flags));
        return text;
    }
};

inline State Read() {
    State s;
#if defined(TINTORA_TEST_FP_X86)
    __asm__ __volatile__("stmxcsr %0" : "=m"(s.mxcsr));
    __asm__ __volatile__("fnstcw %0" : "=m"(s.x87Control));
    uint16_t status;
    __asm__ __volatile__("fnstsw %0" : "=m"(status));
    s.x87Flags = static_cast<uint16_t>(status & 0x3f);
#endif
    return s;
}

// The control part only: what the default environment must find unchanged
// (flags raised by the arithmetic may stay raised there).
inline bool SameControls(const State &a, const State &b) {
#if defined(TINTORA_TEST_FP_X86)
    return (a.mxcsr & ~kMxcsrFlags) == (b.mxcsr & ~kMxcsrFlags) && a.x87Control == b.x87Control;
#else
    return a == b;
#endif
}

inline void Default() { fesetenv(FE_DFL_ENV); }

// Switches the calling thread into env. presetFlags raises every SSE status
// flag first (written into MXCSR, which delivers nothing), so that a test sees
// a library that clears flags as well as one that raises them.
inline void Apply(const Environment &env, bool presetFlags) {
    Default();
    fesetround(env.rounding);
#if defined(TINTORA_TEST_FP_X86)
    uint32_t csr = _mm_getcsr() | env.mxcsrBits;
    if (presetFlags) csr |= kMxcsrFlags;
    _mm_setcsr(csr);
#else
    (void)presetFlags;
#endif
    if (env.unmasked) feenableexcept(env.unmasked);
}

// A SIGFPE during Guarded(f) jumps back and makes it return false; the
// default environment is restored either way.
namespace detail {
inline sigjmp_buf &Jump() {
    static thread_local sigjmp_buf jump;
    return jump;
}
inline void OnSigfpe(int) { siglongjmp(Jump(), 1); }
}  // namespace detail

class SigfpeGuard {
  public:
    SigfpeGuard() {
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sa.sa_handler = detail::OnSigfpe;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGFPE, &sa, &previous_);
    }
    ~SigfpeGuard() { sigaction(SIGFPE, &previous_, nullptr); }
    SigfpeGuard(const SigfpeGuard &) = delete;
    SigfpeGuard &operator=(const SigfpeGuard &) = delete;

    template <class F>
    static bool Guarded(F &&f) {
        if (sigsetjmp(detail::Jump(), 1) != 0) {
            Default();
            return false;
        }
        f();
        return true;
    }

  private:
    struct sigaction previous_;
};

}  // namespace fpenv

#endif
