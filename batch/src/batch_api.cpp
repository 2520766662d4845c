// The C interface of the batch path. The tristimulus sums run in the SIMD
// kernels; every later step calls the library's own exports per spectrum, so
// the batch results are the exports' results by construction.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "colorimetry/illuminant_tables.h"
#include "frame/fp_firewall.h"
#include "parallel.h"
#include "tintora.h"
#include "tintora_batch.h"
#include "xyz_kernels.h"

namespace tintora {
namespace batch {
namespace {

bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

int32_t Available(int32_t isa) {
    if (isa == TINTORA_BATCH_ISA_AVX2 && !HasAvx2()) isa = TINTORA_BATCH_ISA_AUTO;
    if (isa == TINTORA_BATCH_ISA_AUTO)
        isa = HasAvx2() ? TINTORA_BATCH_ISA_AVX2 : TINTORA_BATCH_ISA_SSE2;
    if (isa < TINTORA_BATCH_ISA_SCALAR || isa > TINTORA_BATCH_ISA_AVX2)
        isa = TINTORA_BATCH_ISA_SSE2;
    return isa;
}

int32_t IsaFromEnvironment() {
    const char *v = std::getenv("TINTORA_BATCH_ISA");
    if (v == nullptr) return Available(TINTORA_BATCH_ISA_AUTO);
    if (std::strcmp(v, "scalar") == 0) return Available(TINTORA_BATCH_ISA_SCALAR);
    if (std::strcmp(v, "sse2") == 0) return Available(TINTORA_BATCH_ISA_SSE2);
    if (std::strcmp(v, "avx2") == 0) return Available(TINTORA_BATCH_ISA_AVX2);
    return Available(TINTORA_BATCH_ISA_AUTO);
}

std::atomic<int32_t> &ChosenIsa() {
    static std::atomic<int32_t> isa{IsaFromEnvironment()};
    return isa;
}

void Xyz(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz) {
    switch (ChosenIsa().load(std::memory_order_relaxed)) {
        case TINTORA_BATCH_ISA_SCALAR:
            XyzScalar(spectra, count, w, xyz);
            break;
        case TINTORA_BATCH_ISA_AVX2:
            XyzAvx2(spectra, count, w, xyz);
            break;
        default:
            XyzSse2(spectra, count, w, xyz);
            break;
    }
}

XyzWeights WeightsOf(int32_t index) {
    XyzWeights w;
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < kWavelengths; ++i) {
            w.w[c][i] = static_cast<double>(kTristimulusWeights[index][c][i]);
        }
    }
    return w;
}

// XYZ of spectra [begin, end) in blocks small enough to stay in cache, then
// `finish` per spectrum with its XYZ.
template <class Finish>
void XyzThen(const double *spectra, std::size_t begin, std::size_t end, const XyzWeights &w,
             Finish finish) {
    constexpr std::size_t kBlock = 64;
    double xyz[kBlock * 3];
    for (std::size_t b = begin; b < end; b += kBlock) {
        const std::size_t n = end - b < kBlock ? end - b : kBlock;
        Xyz(spectra + b * kWavelengths, n, w, xyz);
        for (std::size_t k = 0; k < n; ++k) finish(b + k, xyz + k * 3);
    }
}

int CountMetrics(int32_t metrics) {
    int n = 0;
    for (int32_t bit :
         {TINTORA_BATCH_DE76, TINTORA_BATCH_DE94, TINTORA_BATCH_CMC, TINTORA_BATCH_DE2000}) {
        if (metrics & bit) ++n;
    }
    return n;
}

}  // namespace
}  // namespace batch
}  // namespace tintora

using tintora::batch::kWavelengths;

extern "C" TINTORA_BATCH_API int32_t TintoraBatchSetIsa(int32_t isa) {
    const int32_t chosen = tintora::batch::Available(isa);
    tintora::batch::ChosenIsa().store(chosen);
    return chosen;
}

extern "C" TINTORA_BATCH_API int32_t TintoraBatchReflToXYZ(const double *spectra, size_t count,
                                                           int32_t index, double *xyz,
                                                           int32_t threads) {
    tintora::FpFirewall firewall;
    if (spectra == nullptr || xyz == nullptr || !tintora::IsIlluminantObserver(index)) return 0;
    try {
        const tintora::batch::XyzWeights w = tintora::batch::WeightsOf(index);
        tintora::batch::ParallelChunks(count, threads, [&](std::size_t b, std::size_t e) {
            tintora::batch::Xyz(spectra + b * kWavelengths, e - b, w, xyz + b * 3);
        });
    } catch (const std::exception &) {
        return 0;
    }
    return 1;
}

extern "C" TINTORA_BATCH_API int32_t TintoraBatchReflToCIELAB(const double *spectra, size_t count,
                                                              int32_t index, double *lab,
                                                              int32_t threads) {
    tintora::FpFirewall firewall;
    if (spectra == nullptr || lab == nullptr || !tintora::IsIlluminantObserver(index)) return 0;
    try {
        const tintora::batch::XyzWeights w = tintora::batch::WeightsOf(index);
        tintora::batch::ParallelChunks(count, threads, [&](std::size_t b, std::size_t e) {
            tintora::batch::XyzThen(spectra, b, e, w, [&](std::size_t n, const double *xyz) {
                XYZToCIELab(xyz, index, lab + n * 3);
            });
        });
    } catch (const std::exception &) {
        return 0;
    }
    return 1;
}

extern "C" TINTORA_BATCH_API int32_t TintoraBatchReflToCIELCH(const double *spectra, size_t count,
                                                              int32_t index, double *lch,
                                                              int32_t threads) {
    tintora::FpFirewall firewall;
    if (spectra == nullptr || lch == nullptr || !tintora::IsIlluminantObserver(index)) return 0;
    try {
        const tintora::batch::XyzWeights w = tintora::batch::WeightsOf(index);
        tintora::batch::ParallelChunks(count, threads, [&](std::size_t b, std::size_t e) {
            tintora::batch::XyzThen(spectra, b, e, w, [&](std::size_t n, const double *xyz) {
                XYZToCIELCH(xyz, index, lch + n * 3);
            });
        });
    } catch (const std::exception &) {
        return 0;
    }
    return 1;
}

extern "C" TINTORA_BATCH_API int32_t
TintoraBatchReflToDensities(const double *spectra, size_t count, const double *reference,
                            int32_t status, double *sets, int32_t *results, int32_t threads) {
    tintora::FpFirewall firewall;
    if (spectra == nullptr || sets == nullptr || status < 0 || status >= TINTORA_NUM_STATUSES) {
        return 0;
    }
    try {
        tintora::batch::ParallelChunks(count, threads, [&](std::size_t b, std::size_t e) {
            for (std::size_t n = b; n < e; ++n) {
                const int32_t r = ReflToDensities(spectra + n * kWavelengths, reference, status,
                                                  sets + n * TINTORA_NUM_RESPONSES);
                if (results != nullptr) results[n] = r;
            }
        });
    } catch (const std::exception &) {
        return 0;
    }
    return 1;
}

extern "C" TINTORA_BATCH_API int32_t TintoraBatchDeltaE(const double *spectra, size_t count,
                                                        int32_t index, const double *standardLab,
                                                        int32_t metrics, double weightL,
                                                        double weightC, double cmcL, double cmcC,
                                                        double *deltaE, int32_t threads) {
    tintora::FpFirewall firewall;
    const int columns = tintora::batch::CountMetrics(metrics);
    if (spectra == nullptr || standardLab == nullptr || deltaE == nullptr || columns == 0 ||
        !tintora::IsIlluminantObserver(index)) {
        return 0;
    }
    try {
        const tintora::batch::XyzWeights w = tintora::batch::WeightsOf(index);
        tintora::batch::ParallelChunks(count, threads, [&](std::size_t b, std::size_t e) {
            tintora::batch::XyzThen(spectra, b, e, w, [&](std::size_t n, const double *xyz) {
                double lab[3];
                XYZToCIELab(xyz, index, lab);
                double *out = deltaE + n * static_cast<std::size_t>(columns);
                if (metrics & TINTORA_BATCH_DE76) LabToDElab(lab, standardLab, out++);
                if (metrics & TINTORA_BATCH_DE94)
                    LabToDE94(lab, standardLab, weightL, weightC, out++);
                if (metrics & TINTORA_BATCH_CMC) LabToDEcmc(lab, standardLab, cmcL, cmcC, out++);
                if (metrics & TINTORA_BATCH_DE2000) {
                    LabToDE2000(lab, standardLab, weightL, weightC, out++);
                }
            });
        });
    } catch (const std::exception &) {
        return 0;
    }
    return 1;
}
