/*
 * tintora_batch.h - Tintora's batch path: many items in one call.
 *
 * Every export of tintora.h that maps inputs to outputs has a batch form here,
 * TintoraBatch<Export>, over count items: spectra (count x 31 doubles, in
 * percent), triples (count x 3), pairs of triples or spectra (two such
 * arrays), densities (count doubles) and so on, each item laid out after the
 * previous one. Every result is bit for bit what the export gives item by
 * item: the tristimulus sums, the density row sums of statuses 0 to 3 and the
 * Delta E*ab pairs run in SIMD lanes (SSE2, or AVX2 where the processor has
 * it), each lane doing exactly the scalar operations in the scalar order, and
 * everything else calls the exports themselves (CIEDE2000 through the same
 * formula, with 25^7 computed once).
 * The setters, the count getters and the four Get...Constants accessors,
 * which have no items, have no batch form.
 *
 * Arguments, in this order:
 *  - the per-item inputs, in the export's order, named as in the export; a
 *    by-value number of the export (a density, a tint percentage, a status of
 *    GetNormalizedDensityWeights) becomes an array of count such numbers;
 *  - count, the number of items;
 *  - the per-call parameters, in the export's order: indices, weights,
 *    factors, and arrays shared by every item (a reference or substrate
 *    spectrum, polarisation weights and targets, an ink set), given to the
 *    export as they are (a null one that the export needs fails every item);
 *  - the per-item outputs, in the export's order;
 *  - results: count int32_t, the export's return value per item (1 or 0; for
 *    IsChromatic, IsChromaticLCH, DetermineDensityResponse,
 *    PolDetermineDensityResponse and ChooseBPWavelen the flag, response or
 *    position, and then required). Otherwise it may be null;
 *  - threads: 1 runs on the calling thread only; n > 1 shares the items out in
 *    contiguous chunks among up to n threads; 0 or less uses one thread per
 *    hardware thread. A thread that the system refuses to start leaves its
 *    chunks to the calling thread and the threads already running: the work
 *    is always done completely, perhaps on fewer threads.
 *
 * Result: 1 when every item has been computed (each item's own success is in
 * results); 0, with nothing written, for a null per-item array (other than
 * the outputs a form names as optional) or a null required results array, an
 * array not aligned for its element type (8 bytes for doubles on most
 * platforms, 4 for int32_t and SpectralXPoint), a count whose arrays would not
 * fit in the address space, an illuminant index outside 0..17 or a status
 * outside 0..9 where the form says nothing else, or a failure to allocate the
 * few bytes that threads need. A failing item leaves its outputs as the
 * export leaves them (untouched, or the failure value the export's
 * declaration names). An empty batch (count 0) succeeds and writes nothing.
 * Outputs must not overlap inputs, except where the export allows it, and
 * then with the same layout. Nothing is kept after the call returns.
 *
 * The exports' thread rules apply: no setter of tintora.h may run during a
 * batch call. This library is separate from the 86-export module and links
 * it.
 */
#ifndef TINTORA_BATCH_H
#define TINTORA_BATCH_H

#include <stddef.h>
#include <stdint.h>

#include "tintora.h"

#if defined(_WIN32)
#if defined(TINTORA_BATCH_BUILDING)
#define TINTORA_BATCH_API __declspec(dllexport)
#elif defined(TINTORA_STATIC)
#define TINTORA_BATCH_API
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

/* Instruction sets of the SIMD kernels. */
enum {
    TINTORA_BATCH_ISA_AUTO = 0, /* the best available: AVX2, else SSE2, else scalar */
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

/* Chooses the kernels' instruction set for later calls (process-wide; not to
 * be called while a batch call runs). A set the processor lacks falls back to
 * the best available one below it (AVX2 to SSE2, SSE2 to scalar). The
 * environment variable TINTORA_BATCH_ISA (scalar, sse2, avx2; anything else
 * means automatic) sets the initial choice. Returns the set now in use (1, 2
 * or 3), or 0 for a value outside 0..3, which changes nothing. The results
 * are the same bits with every set. */
TINTORA_BATCH_API int32_t TintoraBatchSetIsa(int32_t isa);

/* ---- Spectra to XYZ, L*a*b*, L*C*h; differences against one standard ------ *
 * These four keep the form they were introduced with, without results: every
 * spectrum succeeds once the call's arguments are accepted.                   */

/* ReflToXYZ: spectra count x 31 -> xyz count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchReflToXYZ(const double *spectra, size_t count,
                                                int32_t illuminantObserver, double *xyz,
                                                int32_t threads);
/* ReflToCIELAB: spectra count x 31 -> lab count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchReflToCIELAB(const double *spectra, size_t count,
                                                   int32_t illuminantObserver, double *lab,
                                                   int32_t threads);
/* ReflToCIELCH: spectra count x 31 -> lch count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchReflToCIELCH(const double *spectra, size_t count,
                                                   int32_t illuminantObserver, double *lch,
                                                   int32_t threads);
/* Differences of count spectra (as L*a*b* under the index) from one standard
 * L*a*b* triple: for each spectrum one column per metric bit set, into
 * count * (number of metrics) doubles. The spectrum is the first argument of
 * each formula, the standard the second. No metric bit set returns 0. */
TINTORA_BATCH_API int32_t TintoraBatchDeltaE(const double *spectra, size_t count,
                                             int32_t illuminantObserver, const double *standardLab,
                                             int32_t metrics, double weightL, double weightC,
                                             double cmcL, double cmcC, double *deltaE,
                                             int32_t threads);

/* ---- Tristimulus values and CIE colour spaces ------------------------------- */
/* ReflToXYZs: sample count x 31; xContributions, yContributions, zContributions count x 31
 * each. */
TINTORA_BATCH_API int32_t TintoraBatchReflToXYZs(const double *sample, size_t count,
                                                 int32_t illuminantObserver, double *xContributions,
                                                 double *yContributions, double *zContributions,
                                                 int32_t *results, int32_t threads);
/* XYZToCIELab: xyz count x 3 -> lab count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchXYZToCIELab(const double *xyz, size_t count,
                                                  int32_t illuminantObserver, double *lab,
                                                  int32_t *results, int32_t threads);
/* XYZToCIELCH: xyz count x 3 -> lch count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchXYZToCIELCH(const double *xyz, size_t count,
                                                  int32_t illuminantObserver, double *lch,
                                                  int32_t *results, int32_t threads);
/* CIELabToCIELCH: lab count x 3 -> lch count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchCIELabToCIELCH(const double *lab, size_t count, double *lch,
                                                     int32_t *results, int32_t threads);
/* LabToXYZ: lab count x 3 -> xyz count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchLabToXYZ(const double *lab, size_t count,
                                               int32_t illuminantObserver, double *xyz,
                                               int32_t *results, int32_t threads);
/* XYZToxyz: xyz count x 3 -> x, y, z count each (a failing item gets 0, 0, 0 as from the
 * export). */
TINTORA_BATCH_API int32_t TintoraBatchXYZToxyz(const double *xyz, size_t count, double *x,
                                               double *y, double *z, int32_t *results,
                                               int32_t threads);
/* XYZToCIELUV: xyz count x 3 -> luv count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchXYZToCIELUV(const double *xyz, size_t count,
                                                  int32_t illuminantObserver, double *luv,
                                                  int32_t *results, int32_t threads);
/* ReflToCIELUV: sample count x 31 -> luv count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchReflToCIELUV(const double *sample, size_t count,
                                                   int32_t illuminantObserver, double *luv,
                                                   int32_t *results, int32_t threads);
/* ReflToCIEYxy: sample count x 31 -> yxy count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchReflToCIEYxy(const double *sample, size_t count,
                                                   int32_t illuminantObserver, double *yxy,
                                                   int32_t *results, int32_t threads);
/* XYZToCIEYxy: xyz count x 3 -> yxy count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchXYZToCIEYxy(const double *xyz, size_t count,
                                                  int32_t illuminantObserver, double *yxy,
                                                  int32_t *results, int32_t threads);

/* ---- Device RGB, Hunter Lab, whiteness, brightness -------------------------- */
/* ReflToRGB: sample count x 31 -> colour count (packed RGB). */
TINTORA_BATCH_API int32_t TintoraBatchReflToRGB(const double *sample, size_t count,
                                                int32_t illuminantObserver, int32_t *colour,
                                                int32_t *results, int32_t threads);
/* XYZtoRGB: xyz count x 3 -> colour count (packed RGB). */
TINTORA_BATCH_API int32_t TintoraBatchXYZtoRGB(const double *xyz, size_t count, int32_t *colour,
                                               int32_t *results, int32_t threads);
/* ReflToBrightness: sample count x 31 -> brightness count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToBrightness(const double *sample, size_t count,
                                                       double *brightness, int32_t *results,
                                                       int32_t threads);
/* ReflToHunterLAB: sample count x 31 -> hunterLab count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchReflToHunterLAB(const double *sample, size_t count,
                                                      int32_t illuminantObserver, double *hunterLab,
                                                      int32_t *results, int32_t threads);
/* ReflToWhiteE313_98: sample count x 31 -> whiteness count; the index is the export's (an
 * invalid one fails every item with -999.0). */
TINTORA_BATCH_API int32_t TintoraBatchReflToWhiteE313_98(const double *sample, size_t count,
                                                         int32_t illuminantObserver,
                                                         double *whiteness, int32_t *results,
                                                         int32_t threads);
/* CIEYxyToWhiteE313_98: yxy count x 3 -> whiteness count; the index is the export's, as for
 * ReflToWhiteE313_98. */
TINTORA_BATCH_API int32_t TintoraBatchCIEYxyToWhiteE313_98(const double *yxy, size_t count,
                                                           int32_t illuminantObserver,
                                                           double *whiteness, int32_t *results,
                                                           int32_t threads);

/* ---- Colour-difference formulas, CIEDE2000: pairs of L*a*b* triples --------- */
/* LabToDElab: pairs: lab1, lab2 count x 3 each -> deltaE count. SIMD kernel. */
TINTORA_BATCH_API int32_t TintoraBatchLabToDElab(const double *lab1, const double *lab2,
                                                 size_t count, double *deltaE, int32_t *results,
                                                 int32_t threads);
/* LabToDEcmc: pairs: lab1 (sample), lab2 (standard) count x 3 each -> deltaE count. */
TINTORA_BATCH_API int32_t TintoraBatchLabToDEcmc(const double *lab1, const double *lab2,
                                                 size_t count, double weightL, double weightC,
                                                 double *deltaE, int32_t *results, int32_t threads);
/* LabToDH: pairs: lab1, lab2 count x 3 each -> deltaH count. */
TINTORA_BATCH_API int32_t TintoraBatchLabToDH(const double *lab1, const double *lab2, size_t count,
                                              double *deltaH, int32_t *results, int32_t threads);
/* LabToDE94: pairs: lab1, lab2 (standard) count x 3 each -> deltaE count. */
TINTORA_BATCH_API int32_t TintoraBatchLabToDE94(const double *lab1, const double *lab2,
                                                size_t count, double weightL, double weightC,
                                                double *deltaE, int32_t *results, int32_t threads);
/* LabToDE2000: pairs: lab1, lab2 count x 3 each -> deltaE count. */
TINTORA_BATCH_API int32_t TintoraBatchLabToDE2000(const double *lab1, const double *lab2,
                                                  size_t count, double weightL, double weightC,
                                                  double *deltaE, int32_t *results,
                                                  int32_t threads);

/* ---- Metamerism, verbal difference, chromatic test -------------------------- */
/* Metamerism: pairs of spectra: refl1, refl2 count x 31 each -> metamerismIndex count. */
TINTORA_BATCH_API int32_t TintoraBatchMetamerism(const double *refl1, const double *refl2,
                                                 size_t count, int32_t illuminant1,
                                                 int32_t illuminant2, double *metamerismIndex,
                                                 int32_t *results, int32_t threads);
/* ReflToDIN6172: pairs of spectra: refl1, refl2 count x 31 each -> metamerismIndex count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToDIN6172(const double *refl1, const double *refl2,
                                                    size_t count, int32_t referenceIlluminant,
                                                    int32_t testIlluminant, double *metamerismIndex,
                                                    int32_t *results, int32_t threads);
/* VerbalColorDifference: standard, sample count x 31 each -> lightnessText, secondText,
 * thirdText count x TINTORA_VERBAL_TEXT_SIZE bytes each. */
TINTORA_BATCH_API int32_t TintoraBatchVerbalColorDifference(
    const double *standard, const double *sample, size_t count, int32_t illuminant, int32_t mode,
    char *lightnessText, char *secondText, char *thirdText, int32_t *results, int32_t threads);
/* IsChromatic: sample count x 31; results (required) receives the flag per spectrum; the index
 * is the export's (low 8 bits). */
TINTORA_BATCH_API int32_t TintoraBatchIsChromatic(const double *sample, size_t count,
                                                  int32_t illuminantObserver, int32_t *results,
                                                  int32_t threads);
/* IsChromaticLCH: lch count x 3; results (required) receives the flag per triple. */
TINTORA_BATCH_API int32_t TintoraBatchIsChromaticLCH(const double *lch, size_t count,
                                                     int32_t *results, int32_t threads);

/* ---- Densities, density sets, hue error, response selection, CCR ------------ */
/* ReflToDensity: sample count x 31 -> density count; one reference (31, may be null), status
 * and response for all. */
TINTORA_BATCH_API int32_t TintoraBatchReflToDensity(const double *sample, size_t count,
                                                    const double *reference, int32_t status,
                                                    int32_t response, double *density,
                                                    int32_t *results, int32_t threads);
/* ReflToDensities: sample count x 31 -> set count x 9; one reference (31, may be null) and
 * status for all. Statuses 0 to 3 run in the SIMD kernels, the paper measured once. */
TINTORA_BATCH_API int32_t TintoraBatchReflToDensities(const double *sample, size_t count,
                                                      const double *reference, int32_t status,
                                                      double *set, int32_t *results,
                                                      int32_t threads);
/* GetNormalizedDensityWeights: status, response count each -> weights count x 31;
 * firstWavelength, peakWavelength, lastWavelength count each, each may be null. */
TINTORA_BATCH_API int32_t TintoraBatchGetNormalizedDensityWeights(
    const int32_t *status, const int32_t *response, size_t count, double *weights,
    double *firstWavelength, double *peakWavelength, double *lastWavelength, int32_t *results,
    int32_t threads);
/* DensitytoIntegratedRefl: density count -> integratedRefl count. */
TINTORA_BATCH_API int32_t TintoraBatchDensitytoIntegratedRefl(const double *density, size_t count,
                                                              int32_t status, int32_t response,
                                                              double *integratedRefl,
                                                              int32_t *results, int32_t threads);
/* ReflToReflDensity: sample count x 31 -> reflectance count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToReflDensity(const double *sample, size_t count,
                                                        int32_t status, int32_t response,
                                                        double *reflectance, int32_t *results,
                                                        int32_t threads);
/* ReflToHueGray: sample count x 31 -> grayness, hueError count each. */
TINTORA_BATCH_API int32_t TintoraBatchReflToHueGray(const double *sample, size_t count,
                                                    const double *reference, int32_t status,
                                                    double *grayness, double *hueError,
                                                    int32_t *results, int32_t threads);
/* DensityToHueGray: density1, density2, density3 count each -> grayness, hueError count each. */
TINTORA_BATCH_API int32_t TintoraBatchDensityToHueGray(const double *density1,
                                                       const double *density2,
                                                       const double *density3, size_t count,
                                                       double *grayness, double *hueError,
                                                       int32_t *results, int32_t threads);
/* DetermineDensityResponse: sample count x 31; results (required) receives the response per
 * spectrum. */
TINTORA_BATCH_API int32_t TintoraBatchDetermineDensityResponse(const double *sample, size_t count,
                                                               int32_t status,
                                                               const double *reference,
                                                               int32_t *results, int32_t threads);
/* CalculateCCRDensities: sample count x 31 -> set count x 9; the status is the export's (8 or
 * 9). */
TINTORA_BATCH_API int32_t TintoraBatchCalculateCCRDensities(const double *sample, size_t count,
                                                            const double *reference, int32_t status,
                                                            double *set, int32_t *results,
                                                            int32_t threads);

/* ---- Dot area, dot gain, print contrast, trap ------------------------------- */
/* ReflToDotArea: solid, tint count x 31 each -> dotArea count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToDotArea(const double *solid, const double *tint,
                                                    size_t count, const double *reference,
                                                    int32_t status, int32_t response,
                                                    double nFactor, double *dotArea,
                                                    int32_t *results, int32_t threads);
/* DensityToDotArea: solidDensity, tintDensity count each -> dotArea count. */
TINTORA_BATCH_API int32_t TintoraBatchDensityToDotArea(const double *solidDensity,
                                                       const double *tintDensity, size_t count,
                                                       double nFactor, double *dotArea,
                                                       int32_t *results, int32_t threads);
/* DensityToPrintContrast: solidDensity, tintDensity count each -> printContrast count. */
TINTORA_BATCH_API int32_t TintoraBatchDensityToPrintContrast(const double *solidDensity,
                                                             const double *tintDensity,
                                                             size_t count, double *printContrast,
                                                             int32_t *results, int32_t threads);
/* DensityToTrap: overprintDensity, secondInkDensity, firstInkDensity count each -> trap count. */
TINTORA_BATCH_API int32_t TintoraBatchDensityToTrap(const double *overprintDensity,
                                                    const double *secondInkDensity,
                                                    const double *firstInkDensity, size_t count,
                                                    double *trap, int32_t *results,
                                                    int32_t threads);
/* ReflToPrintContrast: solid, tint count x 31 each -> printContrast count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToPrintContrast(const double *solid, const double *tint,
                                                          size_t count, const double *reference,
                                                          int32_t status, int32_t response,
                                                          double *printContrast, int32_t *results,
                                                          int32_t threads);
/* ReflToTrap: secondInk, firstInk, overprint count x 31 each -> trap count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToTrap(const double *secondInk, const double *firstInk,
                                                 const double *overprint, size_t count,
                                                 const double *reference, int32_t status,
                                                 int32_t response, double *trap, int32_t *results,
                                                 int32_t threads);
/* ReflToDotGain: solid, tint count x 31 each -> dotGain count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToDotGain(const double *solid, const double *tint,
                                                    size_t count, const double *reference,
                                                    int32_t status, int32_t response,
                                                    double nFactor, int32_t nominalDotArea,
                                                    double *dotGain, int32_t *results,
                                                    int32_t threads);
/* DensityFromDotArea: solidDensity, dotAreaPercent count each -> tintDensity count. */
TINTORA_BATCH_API int32_t TintoraBatchDensityFromDotArea(const double *solidDensity,
                                                         const double *dotAreaPercent, size_t count,
                                                         double nFactor, double *tintDensity,
                                                         int32_t *results, int32_t threads);

/* ---- Spectral X density ----------------------------------------------------- */
/* CalculateSpectralXDensity: sample count x 31 -> density, chosenIndex count each, each may be
 * null; wavelengthIndex for all. */
TINTORA_BATCH_API int32_t TintoraBatchCalculateSpectralXDensity(
    const double *sample, size_t count, const double *reference, int32_t wavelengthIndex,
    double *density, int32_t *chosenIndex, int32_t *results, int32_t threads);
/* FindMaxDensityPoints: sample count x 31 -> points count x TINTORA_MAX_SPECTRALX_POINTS
 * entries, pointCount count. */
TINTORA_BATCH_API int32_t TintoraBatchFindMaxDensityPoints(const double *sample, size_t count,
                                                           SpectralXPoint *points,
                                                           int32_t *pointCount, int32_t *results,
                                                           int32_t threads);
/* ChooseBPWavelen: sample count x 31, points count x TINTORA_MAX_SPECTRALX_POINTS entries (as
 * FindMaxDensityPoints writes them), pointCount count; results (required) receives the
 * position per item. A pointCount above TINTORA_MAX_SPECTRALX_POINTS returns 0 with nothing
 * written. */
TINTORA_BATCH_API int32_t TintoraBatchChooseBPWavelen(const double *sample,
                                                      const SpectralXPoint *points,
                                                      const int32_t *pointCount, size_t count,
                                                      int32_t *results, int32_t threads);

/* ---- Polarisation (one reference, referenceTargets and polWeights for all items) --- */
/* ReflToPolIntercept: sample count x 31, density1, density2, density3 count each -> intercept
 * count. */
TINTORA_BATCH_API int32_t TintoraBatchReflToPolIntercept(
    const double *sample, const double *density1, const double *density2, const double *density3,
    size_t count, double *intercept, int32_t *results, int32_t threads);
/* PolReflAdjust: sample count x 31, targets count x 4 -> adjusted count x 31 (may equal
 * sample); one response and polWeights for all. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflAdjust(const double *sample, const double *targets,
                                                    size_t count, int32_t response,
                                                    const PolWeights *polWeights, double *adjusted,
                                                    int32_t *results, int32_t threads);
/* PolDetermineDensityResponse: sample count x 31, sampleTargets count x 4; one reference (31)
 * with referenceTargets (4) and polWeights for all; results (required) receives the response. */
TINTORA_BATCH_API int32_t TintoraBatchPolDetermineDensityResponse(
    const double *sample, const double *sampleTargets, size_t count, int32_t status,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t *results, int32_t threads);
/* PolReflToDensity: sample count x 31, sampleTargets count x 4 -> density count. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflToDensity(
    const double *sample, const double *sampleTargets, size_t count, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, int32_t response,
    double *density, int32_t *results, int32_t threads);
/* PolReflToDensities: sample count x 31, sampleTargets count x 4 -> set count x 9. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflToDensities(
    const double *sample, const double *sampleTargets, size_t count, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *set,
    int32_t *results, int32_t threads);
/* PolReflToHueGray: sample count x 31, sampleTargets count x 4 -> grayness, hueError count
 * each. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflToHueGray(
    const double *sample, const double *sampleTargets, size_t count, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *grayness,
    double *hueError, int32_t *results, int32_t threads);
/* PolReflToDotArea: solid, tint count x 31 each with their targets count x 4 each -> dotArea
 * count. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflToDotArea(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double nFactor, double *dotArea,
    int32_t *results, int32_t threads);
/* PolReflToDotGain: solid, tint count x 31 each with their targets count x 4 each -> dotGain
 * count. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflToDotGain(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double nFactor,
    int32_t nominalDotArea, double *dotGain, int32_t *results, int32_t threads);
/* PolReflToPrintContrast: solid, tint count x 31 each with their targets count x 4 each ->
 * printContrast count. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflToPrintContrast(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double *printContrast,
    int32_t *results, int32_t threads);
/* PolReflToTrap: secondInk, firstInk, overprint count x 31 each with their targets count x 4
 * each -> trap count. */
TINTORA_BATCH_API int32_t TintoraBatchPolReflToTrap(
    const double *secondInk, const double *secondInkTargets, const double *firstInk,
    const double *firstInkTargets, const double *overprint, const double *overprintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double *trap, int32_t *results,
    int32_t threads);
/* ColorAtEquivalentDensity: pairs of spectra: standard, sample count x 31 each -> equivalent
 * count x 31. */
TINTORA_BATCH_API int32_t TintoraBatchColorAtEquivalentDensity(const double *standard,
                                                               const double *sample, size_t count,
                                                               int32_t status, double *equivalent,
                                                               int32_t *results, int32_t threads);

/* ---- Overprints, tints, multi-ink and best-visual estimates, a*b* error weights --- */
/* CombineInkColors: refl1, refl2 count x 31 each -> overprint count x 31 (may equal an input). */
TINTORA_BATCH_API int32_t TintoraBatchCombineInkColors(const double *refl1, const double *refl2,
                                                       size_t count, double *overprint,
                                                       int32_t *results, int32_t threads);
/* Combine3InkColors: refl1, refl2, refl3 count x 31 each -> overprint count x 31 (may equal an
 * input). */
TINTORA_BATCH_API int32_t TintoraBatchCombine3InkColors(const double *refl1, const double *refl2,
                                                        const double *refl3, size_t count,
                                                        double *overprint, int32_t *results,
                                                        int32_t threads);
/* CombineInkColorsEx: color1, color2 count x 3 each -> combined count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchCombineInkColorsEx(const double *color1, const double *color2,
                                                         size_t count, double *combined,
                                                         int32_t *results, int32_t threads);
/* Combine3InkColorsEx: color1, color2, color3 count x 3 each -> combined count x 3. */
TINTORA_BATCH_API int32_t TintoraBatchCombine3InkColorsEx(const double *color1,
                                                          const double *color2,
                                                          const double *color3, size_t count,
                                                          double *combined, int32_t *results,
                                                          int32_t threads);
/* CalculateTintColor: ink count x 31, tintPercent count -> rgb count; one substrate (31) for
 * all. */
TINTORA_BATCH_API int32_t TintoraBatchCalculateTintColor(const double *ink,
                                                         const int32_t *tintPercent, size_t count,
                                                         const double *substrate,
                                                         int32_t illuminant, int32_t *rgb,
                                                         int32_t *results, int32_t threads);
/* EstimateReflsForTintColor: ink count x 31, tintPercent count -> tint count x 31; one
 * substrate (31) for all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateReflsForTintColor(
    const double *ink, const int32_t *tintPercent, size_t count, const double *substrate,
    double *tint, int32_t *results, int32_t threads);
/* EstimateTintColor: ink count x 3, tintPercent count -> tint count x 3; one substrate (3) for
 * all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateTintColor(const double *ink,
                                                        const int32_t *tintPercent, size_t count,
                                                        const double *substrate, double *tint,
                                                        int32_t *results, int32_t threads);
/* EstimateReflsForTintColorForBestVisualColor: ink count x 31, tintPercent count -> tint count
 * x 31; one substrate (31) for all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateReflsForTintColorForBestVisualColor(
    const double *ink, const int32_t *tintPercent, size_t count, const double *substrate,
    double *tint, int32_t *results, int32_t threads);
/* EstimateRefls: tintPercents count x 3 (entries past inkCount unused) -> overprint count x
 * 31; one ink set (inkCount x 31) and substrate for all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateRefls(const int32_t *tintPercents, size_t count,
                                                    int32_t inkCount, const double *inks,
                                                    const double *substrate, double *overprint,
                                                    int32_t *results, int32_t threads);
/* EstimateColor: tintPercents count x 3 (entries past inkCount unused) -> color count x 3; one
 * ink set (inkCount x 3) and substrate for all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateColor(const int32_t *tintPercents, size_t count,
                                                    int32_t inkCount, const double *inks,
                                                    const double *substrate, double *color,
                                                    int32_t *results, int32_t threads);
/* EstimateReflsEx: tintPercents count x 3 (entries past inkCount unused) -> overprint count x
 * 31; one ink1, ink2, ink3 and substrate for all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateReflsEx(const int32_t *tintPercents, size_t count,
                                                      int32_t inkCount, const double *ink1,
                                                      const double *ink2, const double *ink3,
                                                      const double *substrate, double *overprint,
                                                      int32_t *results, int32_t threads);
/* EstimateReflsForBestVisualColor: tintPercents count x 3 (entries past inkCount unused) ->
 * overprint count x 31; one ink set and substrate for all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateReflsForBestVisualColor(
    const int32_t *tintPercents, size_t count, int32_t inkCount, const double *inks,
    const double *substrate, double *overprint, int32_t *results, int32_t threads);
/* EstimateReflsExForBestVisualColor: tintPercents count x 3 (entries past inkCount unused) ->
 * overprint count x 31; one ink1, ink2, ink3 and substrate for all. */
TINTORA_BATCH_API int32_t TintoraBatchEstimateReflsExForBestVisualColor(
    const int32_t *tintPercents, size_t count, int32_t inkCount, const double *ink1,
    const double *ink2, const double *ink3, const double *substrate, double *overprint,
    int32_t *results, int32_t threads);
/* ReflToABErrorWeights: standard, sample count x 31 each -> aWeights, bWeights count x 31
 * each, either may be null. */
TINTORA_BATCH_API int32_t TintoraBatchReflToABErrorWeights(const double *standard,
                                                           const double *sample, size_t count,
                                                           int32_t illuminant, double *aWeights,
                                                           double *bWeights, int32_t *results,
                                                           int32_t threads);

#ifdef __cplusplus
} /* extern "C" */

#include <vector>

namespace tintora {
namespace batch {

// C++ conveniences over the C interface: sizes from the vectors, results in
// new vectors. An empty result means the call failed, also for spectra whose
// size is not a whole number of spectra (a trailing partial spectrum is an
// error, not something to drop).
namespace detail {
template <class Call>
std::vector<double> SpectraTo(const std::vector<double> &spectra, std::size_t perItem, Call call) {
    if (spectra.size() % TINTORA_NUM_WAVELENGTHS != 0) return {};
    const std::size_t count = spectra.size() / TINTORA_NUM_WAVELENGTHS;
    std::vector<double> out(count * perItem);
    if (!call(spectra.data(), count, out.data())) out.clear();
    return out;
}
}  // namespace detail

inline std::vector<double> ReflToXYZ(const std::vector<double> &spectra, int32_t index,
                                     int32_t threads = 1) {
    return detail::SpectraTo(spectra, 3, [&](const double *s, std::size_t n, double *out) {
        return TintoraBatchReflToXYZ(s, n, index, out, threads);
    });
}
inline std::vector<double> ReflToCIELAB(const std::vector<double> &spectra, int32_t index,
                                        int32_t threads = 1) {
    return detail::SpectraTo(spectra, 3, [&](const double *s, std::size_t n, double *out) {
        return TintoraBatchReflToCIELAB(s, n, index, out, threads);
    });
}
inline std::vector<double> ReflToCIELCH(const std::vector<double> &spectra, int32_t index,
                                        int32_t threads = 1) {
    return detail::SpectraTo(spectra, 3, [&](const double *s, std::size_t n, double *out) {
        return TintoraBatchReflToCIELCH(s, n, index, out, threads);
    });
}
// Density sets of one status; per-spectrum results are not returned (a set of
// a failing spectrum is as ReflToDensities leaves it).
inline std::vector<double> ReflToDensities(const std::vector<double> &spectra,
                                           const double *reference, int32_t status,
                                           int32_t threads = 1) {
    return detail::SpectraTo(
        spectra, TINTORA_NUM_RESPONSES, [&](const double *s, std::size_t n, double *out) {
            return TintoraBatchReflToDensities(s, n, reference, status, out, nullptr, threads);
        });
}

}  // namespace batch
}  // namespace tintora
#endif

#endif /* TINTORA_BATCH_H */
