// The floating-point firewall at the library's public boundary.
//
// Every public entry point (the 86 exports, each entry point of the batch
// library and each worker thread it starts) opens a FpFirewall at its top:
//
//     tintora::FpFirewall firewall;
//
// The results are defined for one floating-point environment: every exception
// masked, round to nearest, no flush-to-zero or denormals-are-zero, and, where
// the x87 unit computes anything, 64-bit precision with round to nearest. The
// host owns the environment of its threads, and some hosts change it: Delphi
// and Free Pascal unmask exceptions by default (a division by zero would trap
// inside an export), -ffast-math programs set FTZ/DAZ at load, others call
// fesetround. The SSE arithmetic follows MXCSR, so any of these would change
// bits or deliver a signal to the host.
//
// Fast path (the caller already computes in the library's environment): one
// read of the control register(s) and a compare. Status flags raised by the
// arithmetic stay raised, as after any C library call. Calls between exports
// inside the library go to the exports' bodies and do not check again (see
// frame/export.h).
//
// Slow path: the caller's whole environment (control words and status flags,
// x87 and SSE) is saved, the library's is loaded with clear flags, and on
// leaving the scope the caller's is loaded back exactly, flags included, so no
// exception reaches the host and no flag it did not have appears.
//
// Which control bits are compared:
// - x86: MXCSR masks, rounding, FTZ and DAZ (everything but the flags).
// - x87 exception masks where the x87 unit runs library code: on Windows the
//   C runtime's pow, exp, log10, sin and cos are x87 code, and on 32-bit x86
//   so is every libm function. Their precision and rounding fields are pinned
//   around each call by the wrappers in frame/libm.cpp, which keeps the fast
//   path for MSVC-style hosts that run at 53-bit precision. On 32-bit x86
//   outside Windows the firewall compares precision and rounding as well.
//   x86_64 Linux executes no x87 instruction (glibc's double functions are
//   SSE code), so there MXCSR alone decides; the slow path still saves and
//   restores the x87 environment.
// - aarch64: FPCR trap enables, rounding, FZ, FZ16 and default-NaN.
// - Other architectures: no check; results there assume a default
//   environment.
//
// Header-only so that the batch library, which links the export module and
// cannot see its hidden symbols, opens the same firewall.
#ifndef TINTORA_FRAME_FP_FIREWALL_H
#define TINTORA_FRAME_FP_FIREWALL_H

#include <stdint.h>

#if defined(__x86_64__) || defined(__i386__)
#define TINTORA_FP_FIREWALL_X86 1
#elif defined(__aarch64__)
#define TINTORA_FP_FIREWALL_AARCH64 1
#endif

// A library variant built only for the benchmarks (the cost of the firewall
// is measured against the same code without it) defines this.
#if defined(TINTORA_FP_FIREWALL_DISABLED)
#undef TINTORA_FP_FIREWALL_X86
#undef TINTORA_FP_FIREWALL_AARCH64
#endif

namespace tintora {

namespace fp_env {

#if defined(TINTORA_FP_FIREWALL_X86)
// MXCSR: flags in bits 0-5, DAZ 6, masks 7-12, rounding 13-14, FTZ 15.
constexpr uint32_t kMxcsrControl = 0xffc0;
constexpr uint32_t kMxcsrLibrary = 0x1f80;  // all masked, nearest, no FTZ/DAZ, flags clear

// x87 control word: masks in bits 0-5, precision 8-9, rounding 10-11.
constexpr uint16_t kX87Library = 0x037f;  // all masked, 64-bit precision, nearest
#if defined(_WIN32)
constexpr uint16_t kX87Checked = 0x003f;  // precision and rounding: frame/libm.cpp
#elif defined(__i386__)
constexpr uint16_t kX87Checked = 0x0f3f;
#else
constexpr uint16_t kX87Checked = 0;  // no x87 code runs
#endif

// The 28-byte environment that fnstenv stores (control, status and tag
// words, last instruction and operand pointers).
struct X87Environment {
    uint16_t words[14];
};

inline uint32_t ReadMxcsr() {
    uint32_t csr;
    __asm__ __volatile__("stmxcsr %0" : "=m"(csr));
    return csr;
}

inline bool X87Differs() {
    if (kX87Checked == 0) return false;
    uint16_t cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return (cw & kX87Checked) != (kX87Library & kX87Checked);
}
#elif defined(TINTORA_FP_FIREWALL_AARCH64)
// FPCR trap enables IOE..IXE (8-12) and IDE (15), FZ16 (19), RMode (22-23),
// FZ (24), DN (25). The library's environment has all of them clear.
constexpr uint64_t kFpcrControl = 0x03c89f00;
// FPSR cumulative flags IOC..IXC (0-4) and IDC (7).
constexpr uint64_t kFpsrFlags = 0x9f;

inline uint64_t ReadFpcr() {
    uint64_t fpcr;
    __asm__ __volatile__("mrs %0, fpcr" : "=r"(fpcr));
    return fpcr;
}
#endif

}  // namespace fp_env

class FpFirewall {
  public:
    FpFirewall() noexcept {
#if defined(TINTORA_FP_FIREWALL_X86)
        const uint32_t csr = fp_env::ReadMxcsr();
        if ((csr & fp_env::kMxcsrControl) != fp_env::kMxcsrLibrary || fp_env::X87Differs()) {
            Enter(csr);
        }
#elif defined(TINTORA_FP_FIREWALL_AARCH64)
        const uint64_t fpcr = fp_env::ReadFpcr();
        if ((fpcr & fp_env::kFpcrControl) != 0) Enter(fpcr);
#endif
    }
    ~FpFirewall() {
        if (switched_) Leave();
    }
    FpFirewall(const FpFirewall &) = delete;
    FpFirewall &operator=(const FpFirewall &) = delete;

  private:
#if defined(TINTORA_FP_FIREWALL_X86)
    // Out of line and cold: the fast path stays a read, a compare and a
    // branch. The asm statements clobber memory, so no load or store of the
    // body moves across the switch.
    __attribute__((noinline, cold)) void Enter(uint32_t callerMxcsr) noexcept {
        callerMxcsr_ = callerMxcsr;
        // fnstenv does not wait, so a pending unmasked x87 exception of the
        // caller stays pending instead of firing here; fnclex then clears it
        // for the library's run, and fldenv hands it back on leaving.
        const uint16_t x87 = fp_env::kX87Library;
        const uint32_t csr = fp_env::kMxcsrLibrary;
        __asm__ __volatile__(
            "fnstenv %0\n\t"
            "fnclex\n\t"
            "fldcw %1\n\t"
            "ldmxcsr %2"
            : "=m"(callerX87_)
            : "m"(x87), "m"(csr)
            : "memory");
        switched_ = true;
    }
    __attribute__((noinline, cold)) void Leave() noexcept {
        __asm__ __volatile__(
            "fldenv %0\n\t"
            "ldmxcsr %1"
            :
            : "m"(callerX87_), "m"(callerMxcsr_)
            : "memory");
    }

    fp_env::X87Environment callerX87_;
    uint32_t callerMxcsr_;
#elif defined(TINTORA_FP_FIREWALL_AARCH64)
    __attribute__((noinline, cold)) void Enter(uint64_t callerFpcr) noexcept {
        callerFpcr_ = callerFpcr;
        uint64_t fpsr;
        __asm__ __volatile__("mrs %0, fpsr" : "=r"(fpsr) : : "memory");
        callerFpsr_ = fpsr;
        const uint64_t fpcr = callerFpcr & ~fp_env::kFpcrControl;
        fpsr &= ~fp_env::kFpsrFlags;
        __asm__ __volatile__("msr fpcr, %0\n\tmsr fpsr, %1" : : "r"(fpcr), "r"(fpsr) : "memory");
        switched_ = true;
    }
    __attribute__((noinline, cold)) void Leave() noexcept {
        __asm__ __volatile__("msr fpcr, %0\n\tmsr fpsr, %1"
                             :
                             : "r"(callerFpcr_), "r"(callerFpsr_)
                             : "memory");
    }

    uint64_t callerFpcr_;
    uint64_t callerFpsr_;
#else
    void Leave() noexcept {}
#endif
    bool switched_ = false;
};

}  // namespace tintora

#endif
