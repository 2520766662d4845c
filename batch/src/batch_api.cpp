// The C interface of the batch path. The tristimulus sums, the L*a*b* of
// spectra (also on the way to L*C*h and the Delta E forms), the density sets
// of statuses 0 to 3 and the Delta E*ab and CIEDE2000 pairs run in kernels of
// their own; every other form calls its
// export once per item (item_forms.def), so its results are the export's by
// construction.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "colorimetry/illuminant_tables.h"
#include "densitometry/density_weight_table.h"
#include "frame/fp_firewall.h"
#include "frame/libm.h"
#include "item_form.h"
#include "lab_kernels.h"
#include "pair_kernels.h"
#include "parallel.h"
#include "tintora.h"
#include "tintora_batch.h"
#include "xyz_kernels.h"

namespace tintora {
namespace batch {
namespace {

// Decided at compile time, unlike HasAvx2: the build target alone settles the answer, so it cannot
// differ between machines running the same binary.
bool HasSse2() {
#if defined(__x86_64__) || defined(__SSE2__)
    return true;
#else
    return false;
#endif
}

// Asks the processor at run time, because a binary built for plain x86 may or may not find AVX2 on
// its host. The builtin exists for x86 targets, so other targets answer false without calling it.
bool HasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// The set a request resolves to: the best available one at or below it.
int32_t Resolve(int32_t isa) {
    // The three steps must stay in this order, since each may hand its result to the next. AUTO
    // first becomes AVX2; without AVX2 that drops to SSE2, and without SSE2 to scalar, all in one
    // call. An explicit SSE2 request is never raised to AVX2.
    if (isa == TINTORA_BATCH_ISA_AUTO) isa = TINTORA_BATCH_ISA_AVX2;
    if (isa == TINTORA_BATCH_ISA_AVX2 && !HasAvx2()) isa = TINTORA_BATCH_ISA_SSE2;
    if (isa == TINTORA_BATCH_ISA_SSE2 && !HasSse2()) isa = TINTORA_BATCH_ISA_SCALAR;
    return isa;
}

// A range test, so it depends on AUTO being the lowest constant and AVX2 the highest. A new set
// numbered outside that range would be refused by TintoraBatchSetIsa until this is changed.
bool IsIsa(int32_t isa) { return isa >= TINTORA_BATCH_ISA_AUTO && isa <= TINTORA_BATCH_ISA_AVX2; }

// The names match exactly, in lower case. An unset variable and an unrecognised value such as
// "AVX2" both mean AUTO, and a named set still passes through Resolve, so "avx2" on a processor
// without it ends at a lower set.
int32_t IsaFromEnvironment() {
    const char *v = std::getenv("TINTORA_BATCH_ISA");
    if (v == nullptr) return Resolve(TINTORA_BATCH_ISA_AUTO);
    if (std::strcmp(v, "scalar") == 0) return Resolve(TINTORA_BATCH_ISA_SCALAR);
    if (std::strcmp(v, "sse2") == 0) return Resolve(TINTORA_BATCH_ISA_SSE2);
    if (std::strcmp(v, "avx2") == 0) return Resolve(TINTORA_BATCH_ISA_AVX2);
    return Resolve(TINTORA_BATCH_ISA_AUTO);
}

// The environment is read once, when this is first called; the language makes that initialisation
// thread-safe. Later changes to the variable have no effect, and TintoraBatchSetIsa is then the
// way to change the choice. Every value stored here has been through Resolve, so AUTO is never
// seen by the readers.
std::atomic<int32_t> &ChosenIsa() {
    static std::atomic<int32_t> isa{IsaFromEnvironment()};
    return isa;
}

// The set is read afresh on each call, so a change made while a batch runs can take effect between
// two blocks of it. Relaxed order is enough because the value stands alone: no other data is
// published with it.
void Xyz(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz) {
    switch (ChosenIsa().load(std::memory_order_relaxed)) {
        case TINTORA_BATCH_ISA_SCALAR:
            XyzScalar(spectra, count, w, xyz);
            break;
        case TINTORA_BATCH_ISA_AVX2:
            XyzAvx2(spectra, count, w, xyz);
            break;
        // Since AUTO is never stored, the case that lands here is SSE2.
        default:
            XyzSse2(spectra, count, w, xyz);
            break;
    }
}

// There are just two kernels for this formula, so a choice of AVX2 also runs the SSE2 one.
void DeltaEab(const double *lab1, const double *lab2, std::size_t count, double *deltaE) {
    if (ChosenIsa().load(std::memory_order_relaxed) == TINTORA_BATCH_ISA_SCALAR) {
        DeltaEabScalar(lab1, lab2, count, deltaE);
    } else {
        DeltaEabSse2(lab1, lab2, count, deltaE);
    }
}

// L*a*b* of count triples under one illuminant index: the lanes of the
// chosen set, the remainder (and the scalar set) through the export.
void Lab(const double *xyz, std::size_t count, int32_t index, double *lab) {
    const double *white = kWhitePoints[index];
    std::size_t done = 0;
    switch (ChosenIsa().load(std::memory_order_relaxed)) {
        case TINTORA_BATCH_ISA_SCALAR:
            break;
        case TINTORA_BATCH_ISA_AVX2:
            done = LabAvx2(xyz, count, white, lab);
            done += LabSse2(xyz + done * 3, count - done, white, lab + done * 3);
            break;
        default:
            done = LabSse2(xyz, count, white, lab);
            break;
    }
    for (std::size_t k = done; k < count; ++k) XYZToCIELab(xyz + k * 3, index, lab + k * 3);
}

// Copies one index's rows out of the table. The index is not checked here, so callers must first
// have passed SpectraToTriplesAcceptable; an index outside the table would read beyond it.
XyzWeights WeightsOf(int32_t index) {
    XyzWeights w;
    // Guards the memcpy below: if the table's row layout and XyzWeights ever differ in size, the
    // build stops instead of copying too much or too little.
    static_assert(sizeof w.w == sizeof kTristimulusWeightsAsDouble.w[0], "one index's weights");
    std::memcpy(w.w, kTristimulusWeightsAsDouble.w[index], sizeof w.w);
    return w;
}

// XYZ of spectra [begin, end) in blocks small enough to stay in cache, then
// `finish` per block: finish(first spectrum, count, their XYZ).
constexpr std::size_t kBlock = 64;
constexpr std::size_t kSpectrumBytes = kWavelengths * sizeof(double);

template <class Finish>
void XyzThenBlocks(const double *spectra, std::size_t begin, std::size_t end, const XyzWeights &w,
                   Finish finish) {
    double xyz[kBlock * 3];
    for (std::size_t b = begin; b < end; b += kBlock) {
        const std::size_t n = end - b < kBlock ? end - b : kBlock;
        Xyz(spectra + b * kWavelengths, n, w, xyz);
        // The next block's spectra come from memory while this block is
        // finished (the XYZ kernels prefetch only within their call).
        const std::size_t next = end - (b + n) < kBlock ? end - (b + n) : kBlock;
        const char *ahead = reinterpret_cast<const char *>(spectra + (b + n) * kWavelengths);
        for (std::size_t line = 0; line < next * kSpectrumBytes; line += 64) {
            __builtin_prefetch(ahead + line, 0, 3);
        }
        finish(b, n, xyz);
    }
}

// The same with the L*a*b* of each block: finish(first, count, their L*a*b*).
template <class Finish>
void LabThenBlocks(const double *spectra, std::size_t begin, std::size_t end, int32_t index,
                   const XyzWeights &w, Finish finish) {
    double lab[kBlock * 3];
    XyzThenBlocks(spectra, begin, end, w, [&](std::size_t b, std::size_t n, const double *xyz) {
        Lab(xyz, n, index, lab);
        finish(b, n, lab);
    });
}

constexpr std::size_t kTripleBytes = 3 * sizeof(double);

// Spectra in, triples out, under one illuminant index: the checks of the
// three colour forms, before anything runs.
bool SpectraToTriplesAcceptable(const double *spectra, std::size_t count, int32_t index,
                                const double *out) {
    // Null pointers are refused even when count is zero. The index test must come before
    // WeightsOf, which uses the index unchecked.
    return spectra != nullptr && out != nullptr && IsAlignedFor(spectra) && IsAlignedFor(out) &&
           count <= MaxCount(kSpectrumBytes) && tintora::IsIlluminantObserver(index);
}

// Spectra through their L*a*b* into triples: per spectrum finish(lab, out).
template <class Finish>
int32_t SpectraToTriples(const double *spectra, std::size_t count, int32_t index, double *out,
                         int32_t threads, Finish finish) {
    if (!SpectraToTriplesAcceptable(spectra, count, index, out)) return 0;
    const XyzWeights w = WeightsOf(index);
    return ForEachChunk(count, threads, kGrainColour, [&](std::size_t b, std::size_t e) {
        LabThenBlocks(spectra, b, e, index, w,
                      [&](std::size_t first, std::size_t n, const double *lab) {
                          for (std::size_t k = 0; k < n; ++k) {
                              finish(lab + k * 3, out + (first + k) * 3);
                          }
                      });
    });
}

// XYZ triples in, triples out, under one illuminant index: the checks of the
// generated forms (XYZToCIELab succeeds for every item once its pointers and
// index are valid).
bool TriplesToTriplesAcceptable(const double *xyz, std::size_t count, int32_t index,
                                const double *out, const int32_t *results) {
    return xyz != nullptr && out != nullptr && IsAlignedFor(xyz) && IsAlignedFor(out) &&
           (results == nullptr || IsAlignedFor(results)) && count <= MaxCount(kTripleBytes) &&
           tintora::IsIlluminantObserver(index);
}

// Pairs of L*a*b* triples into one value each, for the pair kernels.
bool PairsAcceptable(const double *lab1, const double *lab2, std::size_t count,
                     const double *deltaE, const int32_t *results) {
    // results is optional, so its alignment matters only when it is given. The other three
    // pointers are required, even for a count of zero.
    return lab1 != nullptr && lab2 != nullptr && deltaE != nullptr && IsAlignedFor(lab1) &&
           IsAlignedFor(lab2) && IsAlignedFor(deltaE) &&
           (results == nullptr || IsAlignedFor(results)) && count <= MaxCount(kTripleBytes);
}

// The pair exports succeed for every pair once their pointers are valid.
template <class Kernel>
int32_t Pairs(const double *lab1, const double *lab2, std::size_t count, double *deltaE,
              int32_t *results, int32_t threads, std::size_t grain, Kernel kernel) {
    if (!PairsAcceptable(lab1, lab2, count, deltaE, results)) return 0;
    return ForEachChunk(count, threads, grain, [&](std::size_t b, std::size_t e) {
        kernel(lab1 + b * 3, lab2 + b * 3, e - b, deltaE + b);
        if (results != nullptr) std::fill(results + b, results + e, 1);
    });
}

// Density sets of the statuses whose four responses (visual, red, green,
// blue) are constant table rows. The row sums run in the kernels (the
// export's sums: weight times sample, added in order, times 1e-7); the
// paper's densities are taken once per call, where the export takes them
// again, with the same operands, for every spectrum.
constexpr int32_t kFourRowStatuses = 4;

// The kernels take three weight rows per pass, so four responses need two passes: one for visual,
// red and green, and a second for blue.
struct DensityRows {
    XyzWeights visualRedGreen, blue;
};

// The status indexes the table unchecked, so it must already be known to lie in 0 to 3.
DensityRows DensityRowsOf(int32_t status) {
    DensityRows rows;
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < kWavelengths; ++i) {
            rows.visualRedGreen.w[r][i] = static_cast<double>(DensityWeightTable[status][r][i]);
            // Blue is repeated in all three rows, so none is left unset when the kernel runs.
            // FourRowDensitySets reads the first result and ignores its two copies.
            rows.blue.w[r][i] = static_cast<double>(DensityWeightTable[status][3][i]);
        }
    }
    rows.visualRedGreen.scale = rows.blue.scale = 1e-7;
    return rows;
}

// The density of a row's scaled sum: floored at 1e-5 (NaN too), so at most 5.
double RowDensity(double x) {
    // NaN compares false with everything, so it needs its own test. Without the floor, a zero sum
    // would give infinity and a negative one NaN. A sum of 0.01 gives density 2; a sum of 0
    // becomes 1e-5 and gives 5.
    if (x < 1e-5 || std::isnan(x)) x = 1e-5;
    return -libm::Log10(x);
}

void FourRowDensitySets(const double *spectra, std::size_t begin, std::size_t end,
                        const DensityRows &rows, const double *paper, double *sets) {
    double vrg[kBlock * 3], blue[kBlock * 3];
    for (std::size_t b = begin; b < end; b += kBlock) {
        const std::size_t n = end - b < kBlock ? end - b : kBlock;
        Xyz(spectra + b * kWavelengths, n, rows.visualRedGreen, vrg);
        Xyz(spectra + b * kWavelengths, n, rows.blue, blue);
        for (std::size_t k = 0; k < n; ++k) {
            double *set = sets + (b + k) * TINTORA_NUM_RESPONSES;
            const double x[4] = {vrg[k * 3], vrg[k * 3 + 1], vrg[k * 3 + 2], blue[k * 3]};
            for (int r = 0; r < 4; ++r) {
                const double d = RowDensity(x[r]);
                set[r] = paper != nullptr ? d - paper[r] : d;
            }
            for (int r = 4; r < TINTORA_NUM_RESPONSES; ++r) set[r] = 0.0;
        }
    }
}

// Gives the number of output columns per spectrum. Bits other than these four are ignored, so a
// mask made only of unknown bits counts as 0. The list must match the tests in TintoraBatchDeltaE,
// or the columns would no longer line up.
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

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchSetIsa(int32_t isa) {
    tintora::FpFirewall firewall;
    if (!tintora::batch::IsIsa(isa)) return 0;
    const int32_t chosen = tintora::batch::Resolve(isa);
    tintora::batch::ChosenIsa().store(chosen);
    return chosen;
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToXYZ(
    const double *spectra, size_t count, int32_t index, double *xyz, int32_t threads) {
    tintora::FpFirewall firewall;
    if (!tintora::batch::SpectraToTriplesAcceptable(spectra, count, index, xyz)) return 0;
    const tintora::batch::XyzWeights w = tintora::batch::WeightsOf(index);
    const std::size_t grain = tintora::batch::kGrainXyz;
    return tintora::batch::ForEachChunk(count, threads, grain, [&](std::size_t b, std::size_t e) {
        tintora::batch::Xyz(spectra + b * kWavelengths, e - b, w, xyz + b * 3);
    });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToCIELAB(
    const double *spectra, size_t count, int32_t index, double *lab, int32_t threads) {
    tintora::FpFirewall firewall;
    using namespace tintora::batch;
    if (!SpectraToTriplesAcceptable(spectra, count, index, lab)) return 0;
    const XyzWeights w = WeightsOf(index);
    return ForEachChunk(count, threads, kGrainColour, [&](std::size_t b, std::size_t e) {
        XyzThenBlocks(spectra, b, e, w, [&](std::size_t first, std::size_t n, const double *xyz) {
            Lab(xyz, n, index, lab + first * 3);
        });
    });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToCIELCH(
    const double *spectra, size_t count, int32_t index, double *lch, int32_t threads) {
    tintora::FpFirewall firewall;
    // XYZToCIELCH is XYZToCIELab, then CIELabToCIELCH of that L*a*b*.
    return tintora::batch::SpectraToTriples(
        spectra, count, index, lch, threads,
        [](const double *lab, double *out) { CIELabToCIELCH(lab, out); });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToColorimetry(const double *spectra, size_t count, int32_t index, double *xyz,
                              double *lab, double *lch, int32_t threads) {
    tintora::FpFirewall firewall;
    using namespace tintora::batch;
    // The checks of the one-output forms, on the first output asked for; the
    // others need only be aligned.
    const double *first = xyz != nullptr ? xyz : lab != nullptr ? lab : lch;
    if (!SpectraToTriplesAcceptable(spectra, count, index, first)) return 0;
    for (const double *out : {xyz, lab, lch}) {
        if (out != nullptr && !IsAlignedFor(out)) return 0;
    }
    const XyzWeights w = WeightsOf(index);
    if (lab == nullptr && lch == nullptr) {
        // XYZ alone: the whole chunk through the kernel, as ReflToXYZ.
        return ForEachChunk(count, threads, kGrainXyz, [&](std::size_t b, std::size_t e) {
            Xyz(spectra + b * kWavelengths, e - b, w, xyz + b * 3);
        });
    }
    // Each block's spectra are read once: their XYZ in a stack buffer, copied
    // out, taken to L*a*b* (in the output, or a second buffer when only L*C*h
    // is asked for), and L*C*h from that L*a*b*, as XYZToCIELCH forms it.
    const std::size_t grain = lch != nullptr ? kGrainColorimetry : kGrainColour;
    return ForEachChunk(count, threads, grain, [&](std::size_t b, std::size_t e) {
        double labBlock[kBlock * 3];
        XyzThenBlocks(spectra, b, e, w, [&](std::size_t first, std::size_t n, const double *x) {
            if (xyz != nullptr) std::memcpy(xyz + first * 3, x, n * kTripleBytes);
            double *l = lab != nullptr ? lab + first * 3 : labBlock;
            Lab(x, n, index, l);
            if (lch == nullptr) return;
            for (std::size_t k = 0; k < n; ++k) CIELabToCIELCH(l + k * 3, lch + (first + k) * 3);
        });
    });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchXYZToCIELab(const double *xyz, size_t count, int32_t illuminantObserver, double *lab,
                        int32_t *results, int32_t threads) {
    tintora::FpFirewall firewall;
    using namespace tintora::batch;
    if (!TriplesToTriplesAcceptable(xyz, count, illuminantObserver, lab, results)) return 0;
    return ForEachChunk(count, threads, kGrainColour, [&](std::size_t b, std::size_t e) {
        Lab(xyz + b * 3, e - b, illuminantObserver, lab + b * 3);
        if (results != nullptr) std::fill(results + b, results + e, 1);
    });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchXYZToCIELCH(const double *xyz, size_t count, int32_t illuminantObserver, double *lch,
                        int32_t *results, int32_t threads) {
    tintora::FpFirewall firewall;
    using namespace tintora::batch;
    if (!TriplesToTriplesAcceptable(xyz, count, illuminantObserver, lch, results)) return 0;
    return ForEachChunk(count, threads, kGrainColour, [&](std::size_t b, std::size_t e) {
        // XYZToCIELCH is XYZToCIELab, then CIELabToCIELCH of that L*a*b*.
        double lab[kBlock * 3];
        for (std::size_t first = b; first < e; first += kBlock) {
            const std::size_t n = e - first < kBlock ? e - first : kBlock;
            Lab(xyz + first * 3, n, illuminantObserver, lab);
            for (std::size_t k = 0; k < n; ++k) CIELabToCIELCH(lab + k * 3, lch + (first + k) * 3);
        }
        if (results != nullptr) std::fill(results + b, results + e, 1);
    });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchDeltaE(
    const double *spectra, size_t count, int32_t index, const double *standardLab, int32_t metrics,
    double weightL, double weightC, double cmcL, double cmcC, double *deltaE, int32_t threads) {
    tintora::FpFirewall firewall;
    const int columns = tintora::batch::CountMetrics(metrics);
    if (standardLab == nullptr || columns == 0 ||
        !tintora::batch::SpectraToTriplesAcceptable(spectra, count, index, deltaE)) {
        return 0;
    }
    const tintora::batch::XyzWeights w = tintora::batch::WeightsOf(index);
    const std::size_t grain = tintora::batch::kGrainHeavy;
    return tintora::batch::ForEachChunk(count, threads, grain, [&](std::size_t b, std::size_t e) {
        tintora::batch::LabThenBlocks(
            spectra, b, e, index, w, [&](std::size_t first, std::size_t n, const double *labs) {
                for (std::size_t k = 0; k < n; ++k) {
                    const double *lab = labs + k * 3;
                    double *out = deltaE + (first + k) * static_cast<std::size_t>(columns);
                    if (metrics & TINTORA_BATCH_DE76) LabToDElab(lab, standardLab, out++);
                    if (metrics & TINTORA_BATCH_DE94) {
                        LabToDE94(lab, standardLab, weightL, weightC, out++);
                    }
                    if (metrics & TINTORA_BATCH_CMC)
                        LabToDEcmc(lab, standardLab, cmcL, cmcC, out++);
                    if (metrics & TINTORA_BATCH_DE2000) {
                        LabToDE2000(lab, standardLab, weightL, weightC, out++);
                    }
                }
            });
    });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToDensities(const double *sample, size_t count, const double *reference,
                            int32_t status, double *set, int32_t *results, int32_t threads) {
    tintora::FpFirewall firewall;
    using namespace tintora::batch;
    if (status < 0 || status >= kFourRowStatuses) {
        return Form<&::ReflToDensities, Returns::Status, Item<kWavelengths>, Param, StatusIndex,
                    Item<TINTORA_NUM_RESPONSES>>::Run(sample, count, reference, status, set,
                                                      results, threads);
    }
    if (sample == nullptr || set == nullptr || !IsAlignedFor(sample) || !IsAlignedFor(set) ||
        (results != nullptr && !IsAlignedFor(results)) || count > MaxCount(kSpectrumBytes)) {
        return 0;
    }
    // The paper's own set: each entry is the density the export subtracts.
    double paper[TINTORA_NUM_RESPONSES];
    if (reference != nullptr && !::ReflToDensities(reference, nullptr, status, paper)) return 0;
    const DensityRows rows = DensityRowsOf(status);
    return ForEachChunk(count, threads, kGrainColour, [&](std::size_t b, std::size_t e) {
        FourRowDensitySets(sample, b, e, rows, reference != nullptr ? paper : nullptr, set);
        if (results != nullptr) std::fill(results + b, results + e, 1);
    });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchLabToDElab(const double *lab1, const double *lab2, size_t count, double *deltaE,
                       int32_t *results, int32_t threads) {
    tintora::FpFirewall firewall;
    return tintora::batch::Pairs(lab1, lab2, count, deltaE, results, threads,
                                 tintora::batch::kGrainPairDeltaEab, tintora::batch::DeltaEab);
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchLabToDE2000(const double *lab1, const double *lab2, size_t count, double weightL,
                        double weightC, double *deltaE, int32_t *results, int32_t threads) {
    tintora::FpFirewall firewall;
    return tintora::batch::Pairs(
        lab1, lab2, count, deltaE, results, threads, tintora::batch::kGrainCiede2000,
        [weightL, weightC](const double *p, const double *q, std::size_t n, double *out) {
            tintora::batch::Ciede2000Pairs(p, q, n, weightL, weightC, out);
        });
}

extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchChooseBPWavelen(
    const double *sample, const SpectralXPoint *points, const int32_t *pointCount, size_t count,
    int32_t *results, int32_t threads) {
    tintora::FpFirewall firewall;
    using namespace tintora::batch;
    // Each item has a block of TINTORA_MAX_SPECTRALX_POINTS entries; a larger
    // count would make the export read the next item's entries (or past the
    // array), so the whole call is refused.
    if (pointCount == nullptr || !IsAlignedFor(pointCount) || count > MaxCount(sizeof(int32_t))) {
        return 0;
    }
    if (std::any_of(pointCount, pointCount + count,
                    [](int32_t c) { return c > TINTORA_MAX_SPECTRALX_POINTS; })) {
        return 0;
    }
    return Form<&ChooseBPWavelen, Returns::Value, Item<kWavelengths>,
                Item<TINTORA_MAX_SPECTRALX_POINTS>, ItemValue>::Run(sample, points, pointCount,
                                                                    count, results, threads);
}

// The forms that call their export once per item.
using tintora::batch::IlluminantIndex;
using tintora::batch::Item;
using tintora::batch::ItemValue;
using tintora::batch::OptionalItem;
using tintora::batch::Param;
using tintora::batch::StatusIndex;
#define TINTORA_BATCH_ITEM_FORM(Name, Params, Args, Result, ...)                              \
    extern "C" TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatch##Name Params {       \
        return tintora::batch::Form<&Name, tintora::batch::Returns::Result, __VA_ARGS__>::Run \
            Args;                                                                             \
    }
#include "item_forms.def"
#undef TINTORA_BATCH_ITEM_FORM
