/*
 * tintora_batch.h - Tintora's batch path: many spectra in one call.
 *
 * Turns N spectra (contiguous, 31 doubles each, in percent) into XYZ, L*a*b*,
 * L*C*h, density sets of one status, or colour differences against one
 * standard. Every result is bit for bit what the single-spectrum exports of
 * tintora.h give for the same spectrum: the tristimulus sums run in SIMD
 * lanes (SSE2, or AVX2 where the processor has it), each lane doing exactly
 * the scalar operations in the scalar order, and everything else goes through
 * the exports themselves.
 *
 * threads: 1 runs on the calling thread only; n > 1 splits the spectra into
 * n contiguous chunks; 0 or less uses one thread per hardware thread.
 * Results: 1 on success; 0, with nothing written, for a null pointer, an
 * index outside its range or a failure to start threads.
 *
 * This library is separate from the 86-export module and links it.
 */
#ifndef TINTORA_BATCH_H
#define TINTORA_BATCH_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(TINTORA_BATCH_BUILDING)
#define TINTORA_BATCH_API __declspec(dllexport)
#else
#define TINTORA_BATCH_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define TINTORA_BATCH_API __attribute__((visibility("default")))
#else
#define TINTORA_BATCH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Instruction sets of the tristimulus kernel. */
enum {
    TINTORA_BATCH_ISA_AUTO = 0, /* AVX2 where available, else SSE2 (the default) */
    TINTORA_BATCH_ISA_SCALAR = 1,
    TINTORA_BATCH_ISA_SSE2 = 2,
    TINTORA_BATCH_ISA_AVX2 = 3
};

/* Colour-difference metrics for TintoraBatchDeltaE, one output column each,
 * in this order when several are asked for. */
enum {
    TINTORA_BATCH_DE76 = 1,  /* LabToDElab */
    TINTORA_BATCH_DE94 = 2,  /* LabToDE94 with weightL, weightC */
    TINTORA_BATCH_CMC = 4,   /* LabToDEcmc with cmcL, cmcC */
    TINTORA_BATCH_DE2000 = 8 /* LabToDE2000 with weightL, weightC */
};

/* Chooses the kernel's instruction set for later calls (process-wide, not
 * thread-safe); an unavailable set falls back to the best available one.
 * The environment variable TINTORA_BATCH_ISA (scalar, sse2, avx2) sets the
 * initial choice. Returns the set now in use. */
TINTORA_BATCH_API int32_t TintoraBatchSetIsa(int32_t isa);

/* XYZ of count spectra into count * 3 doubles. */
TINTORA_BATCH_API int32_t TintoraBatchReflToXYZ(const double *spectra, size_t count,
                                                int32_t illuminantObserver, double *xyz,
                                                int32_t threads);
/* L*a*b* of count spectra into count * 3 doubles. */
TINTORA_BATCH_API int32_t TintoraBatchReflToCIELAB(const double *spectra, size_t count,
                                                   int32_t illuminantObserver, double *lab,
                                                   int32_t threads);
/* L*C*h of count spectra into count * 3 doubles. */
TINTORA_BATCH_API int32_t TintoraBatchReflToCIELCH(const double *spectra, size_t count,
                                                   int32_t illuminantObserver, double *lch,
                                                   int32_t threads);
/* Density sets of one status into count * 9 doubles; reference may be null.
 * results, if not null, receives ReflToDensities' result per spectrum. */
TINTORA_BATCH_API int32_t TintoraBatchReflToDensities(const double *spectra, size_t count,
                                                      const double *reference, int32_t status,
                                                      double *sets, int32_t *results,
                                                      int32_t threads);
/* Differences of count spectra (as L*a*b* under the index) from one standard
 * L*a*b* triple: for each spectrum one column per metric bit set, into
 * count * (number of metrics) doubles. The spectrum is the first argument of
 * each formula, the standard the second. */
TINTORA_BATCH_API int32_t TintoraBatchDeltaE(const double *spectra, size_t count,
                                             int32_t illuminantObserver, const double *standardLab,
                                             int32_t metrics, double weightL, double weightC,
                                             double cmcL, double cmcC, double *deltaE,
                                             int32_t threads);

#ifdef __cplusplus
} /* extern "C" */

#include <vector>

namespace tintora {
namespace batch {

// C++ conveniences over the C interface: sizes from the vectors, results in
// new vectors; an empty result means the call failed.
inline std::vector<double> ReflToXYZ(const std::vector<double> &spectra, int32_t index,
                                     int32_t threads = 1) {
    std::vector<double> out(spectra.size() / 31 * 3);
    if (!TintoraBatchReflToXYZ(spectra.data(), spectra.size() / 31, index, out.data(), threads)) {
        out.clear();
    }
    return out;
}
inline std::vector<double> ReflToCIELAB(const std::vector<double> &spectra, int32_t index,
                                        int32_t threads = 1) {
    std::vector<double> out(spectra.size() / 31 * 3);
    if (!TintoraBatchReflToCIELAB(spectra.data(), spectra.size() / 31, index, out.data(),
                                  threads)) {
        out.clear();
    }
    return out;
}
inline std::vector<double> ReflToCIELCH(const std::vector<double> &spectra, int32_t index,
                                        int32_t threads = 1) {
    std::vector<double> out(spectra.size() / 31 * 3);
    if (!TintoraBatchReflToCIELCH(spectra.data(), spectra.size() / 31, index, out.data(),
                                  threads)) {
        out.clear();
    }
    return out;
}
inline std::vector<double> ReflToDensities(const std::vector<double> &spectra,
                                           const double *reference, int32_t status,
                                           int32_t threads = 1) {
    std::vector<double> out(spectra.size() / 31 * 9);
    if (!TintoraBatchReflToDensities(spectra.data(), spectra.size() / 31, reference, status,
                                     out.data(), nullptr, threads)) {
        out.clear();
    }
    return out;
}

}  // namespace batch
}  // namespace tintora
#endif

#endif /* TINTORA_BATCH_H */
