/* SPDX-License-Identifier: MIT
 * Copyright (c) 2027 The Tintora developers */
/**
 * @file
 * tintora_batch.h - Tintora's batch path: many items in one call.
 *
 * Every export of tintora.h that maps inputs to outputs has a batch form here,
 * TintoraBatch<Export>, over count items: spectra (count x 31 doubles, in
 * percent), triples (count x 3), pairs of triples or spectra (two such
 * arrays), densities (count doubles) and so on, each item laid out after the
 * previous one. Every result is bit for bit what the export gives item by
 * item: the tristimulus sums, the density row sums of statuses 0 to 3, the
 * L*a*b* of XYZ (for the L*a*b*, L*C*h and Delta E forms; the cube roots'
 * correctly rounded log and exp included, with the scalar functions for the
 * few lanes whose rounding the first stage leaves open) and the Delta E*ab
 * pairs run in SIMD lanes (SSE2, or AVX2 where the processor has it), each
 * lane doing exactly the scalar operations in the scalar order, and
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
 *    hardware thread, or as many as the environment variable TINTORA_THREADS
 *    gives (a count from 1 to 1024; other values are ignored), but only as
 *    many as the call's items pay for: a small call runs on the calling
 *    thread. The threads other than the caller's come from one pool of that
 *    size, started by the first call that needs it and kept for the next
 *    ones (a child of fork starts its own; unloading the library joins them;
 *    on Windows the DLL then stays loaded until the process ends). While
 *    another thread's call has the pool, a call runs on its calling thread.
 *    A thread that the system refuses to start leaves its chunks to the
 *    calling thread and the threads already running: the work is always
 *    done completely, perhaps on fewer threads. Which thread computes an
 *    item never changes its result.
 *
 * Result: 1 when every item has been computed (each item's own success is in
 * results); 0, with nothing written, for a null per-item array (other than
 * the outputs a form names as optional) or a null required results array, an
 * array not aligned for its element type (8 bytes for doubles on most
 * platforms, 4 for int32_t and SpectralXPoint), a count whose arrays would not
 * fit in the address space, or an illuminant index outside 0..17 or a status
 * outside 0..9 where the form says nothing else (a call allocates nothing).
 * A failing item leaves its outputs as the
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

/**
 * @def TINTORA_BATCH_API
 * Visibility of the batch entry points: dllexport while the library is built,
 * dllimport for its users on Windows (nothing with TINTORA_STATIC defined),
 * default visibility with GCC and Clang.
 */
/**
 * @def TINTORA_BATCH_CALL
 * Calling convention of the batch entry points, the same as TINTORA_CALL of
 * the exports: __stdcall on 32-bit Windows (undecorated names, as in
 * Tintora.dll), the platform default elsewhere.
 */
#define TINTORA_BATCH_CALL TINTORA_CALL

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

/** Instruction sets of the SIMD kernels (TintoraBatchSetIsa). */
enum {
    TINTORA_BATCH_ISA_AUTO = 0,   /**< the best available: AVX2, else SSE2, else scalar */
    TINTORA_BATCH_ISA_SCALAR = 1, /**< no SIMD kernels */
    TINTORA_BATCH_ISA_SSE2 = 2,   /**< SSE2 kernels */
    TINTORA_BATCH_ISA_AVX2 = 3    /**< AVX2 kernels */
};

/** Colour-difference metrics for TintoraBatchDeltaE, one output column each,
 * in this order when several are asked for. */
enum {
    TINTORA_BATCH_DE76 = 1,  /**< LabToDElab */
    TINTORA_BATCH_DE94 = 2,  /**< LabToDE94 with weightL, weightC */
    TINTORA_BATCH_CMC = 4,   /**< LabToDEcmc with cmcL, cmcC */
    TINTORA_BATCH_DE2000 = 8 /**< LabToDE2000 with weightL, weightC */
};

/**
 * Chooses the kernels' instruction set for later calls (process-wide; not to
 * be called while a batch call runs).
 *
 * A set the processor lacks falls back to the best available one below it
 * (AVX2 to SSE2, SSE2 to scalar). The environment variable TINTORA_BATCH_ISA
 * (scalar, sse2, avx2; anything else means automatic) sets the initial
 * choice. The results are the same bits with every set.
 *
 * @param[in] isa TINTORA_BATCH_ISA_AUTO, _SCALAR, _SSE2 or _AVX2 (0..3).
 * @return The set now in use (1, 2 or 3), or 0 for a value outside 0..3,
 *         which changes nothing.
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchSetIsa(int32_t isa);

/* ---- Spectra to XYZ, L*a*b*, L*C*h; differences against one standard ------ *
 * These five keep the form they were introduced with, without results: every
 * spectrum succeeds once the call's arguments are accepted.                   */

/**
 * Batch form of ReflToXYZ(): CIE XYZ tristimulus values of a spectrum (a perfect white has Y
 * near 100).
 *
 * spectra count x 31 -> xyz count x 3.
 *
 * @param[in]  spectra            count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] xyz                count x 3 doubles, per item: X, Y, Z.
 * @param[in]  threads            @batch_threads
 * @return 1 when every item has been computed (each item succeeds once the call is accepted); 0
 *         with nothing written when the call is refused (see the file description).
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToXYZ(const double *spectra,
                                                                   size_t count,
                                                                   int32_t illuminantObserver,
                                                                   double *xyz, int32_t threads);
/**
 * Batch form of ReflToCIELAB(): CIE L*a*b* of a spectrum, relative to the white point of the
 * illuminant and observer.
 *
 * spectra count x 31 -> lab count x 3.
 *
 * @param[in]  spectra            count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] lab                count x 3 doubles, per item: L*, a*, b*.
 * @param[in]  threads            @batch_threads
 * @return 1 when every item has been computed (each item succeeds once the call is accepted); 0
 *         with nothing written when the call is refused (see the file description).
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToCIELAB(const double *spectra,
                                                                      size_t count,
                                                                      int32_t illuminantObserver,
                                                                      double *lab, int32_t threads);
/**
 * Batch form of ReflToCIELCH(): CIE L*C*h of a spectrum; a* and b* are rounded to hundredths
 * before C* and h are formed.
 *
 * spectra count x 31 -> lch count x 3.
 *
 * @param[in]  spectra            count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] lch                count x 3 doubles, per item: L*, C*, h in degrees (0 <= h <
 *                                360).
 * @param[in]  threads            @batch_threads
 * @return 1 when every item has been computed (each item succeeds once the call is accepted); 0
 *         with nothing written when the call is refused (see the file description).
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToCIELCH(const double *spectra,
                                                                      size_t count,
                                                                      int32_t illuminantObserver,
                                                                      double *lch, int32_t threads);
/**
 * XYZ, L*a*b* and L*C*h of count spectra in one call: each spectrum's tristimulus sums are
 * taken once and give all three.
 *
 * spectra count x 31 -> xyz, lab, lch count x 3 each; any one or two of them may be null (that
 * output is not computed). Each output is bit for bit what TintoraBatchReflToXYZ(),
 * TintoraBatchReflToCIELAB() and TintoraBatchReflToCIELCH() give.
 *
 * @param[in]  spectra            count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] xyz                count x 3 doubles, per item: X, Y, Z; or null.
 * @param[out] lab                count x 3 doubles, per item: L*, a*, b*; or null.
 * @param[out] lch                count x 3 doubles, per item: L*, C*, h in degrees (0 <= h <
 *                                360), from a* and b* rounded to hundredths; or null.
 * @param[in]  threads            @batch_threads
 * @return 1 when every item has been computed (each item succeeds once the call is accepted); 0
 *         with nothing written when xyz, lab and lch are all null or the call is refused (see
 *         the file description).
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToColorimetry(const double *spectra, size_t count, int32_t illuminantObserver,
                              double *xyz, double *lab, double *lch, int32_t threads);
/**
 * Differences of count spectra (as L*a*b* under the index) from one standard
 * L*a*b* triple, in one or more metrics.
 *
 * For each spectrum one column per metric bit set, into count * (number of
 * metrics) doubles. The spectrum is the first argument of each formula, the
 * standard the second.
 *
 * @param[in]  spectra            count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 under which the spectra are taken
 *                                to L*a*b*. One for all items.
 * @param[in]  standardLab        3 doubles: L*a*b* of the standard. One for all items.
 * @param[in]  metrics            Bitwise or of TINTORA_BATCH_DE76, _DE94, _CMC, _DE2000.
 * @param[in]  weightL            kL of Delta E94 and CIEDE2000.
 * @param[in]  weightC            kC of Delta E94 and CIEDE2000.
 * @param[in]  cmcL               Lightness weight l of CMC(l:c).
 * @param[in]  cmcC               Chroma weight c of CMC(l:c).
 * @param[out] deltaE             count x (number of metrics) doubles: per spectrum, the
 *                                differences in the order DE76, DE94, CMC, DE2000 of the bits set.
 * @param[in]  threads            @batch_threads
 * @return 1 when every item has been computed; 0 with nothing written when no metric bit is set
 *         or the call is refused (see the file description).
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchDeltaE(const double *spectra, size_t count, int32_t illuminantObserver,
                   const double *standardLab, int32_t metrics, double weightL, double weightC,
                   double cmcL, double cmcC, double *deltaE, int32_t threads);

/* ---- Tristimulus values and CIE colour spaces ------------------------------- */
/**
 * Batch form of ReflToXYZs(): Per-wavelength contributions of a spectrum to its X, Y and Z.
 *
 * sample count x 31; xContributions, yContributions, zContributions count x 31 each.
 *
 * @param[in]  sample             count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] xContributions     count x 31 doubles, per item: contribution of each wavelength
 *                                to X.
 * @param[out] yContributions     count x 31 doubles, per item: contribution of each wavelength
 *                                to Y.
 * @param[out] zContributions     count x 31 doubles, per item: contribution of each wavelength
 *                                to Z.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToXYZs(
    const double *sample, size_t count, int32_t illuminantObserver, double *xContributions,
    double *yContributions, double *zContributions, int32_t *results, int32_t threads);
/**
 * Batch form of XYZToCIELab(): CIE L*a*b* of XYZ relative to the white point of the illuminant
 * and observer.
 *
 * xyz count x 3 -> lab count x 3.
 *
 * @param[in]  xyz                count x 3 doubles, per item: CIE XYZ.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point. One for all items.
 * @param[out] lab                count x 3 doubles, per item: L*, a*, b*.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchXYZToCIELab(const double *xyz,
                                                                     size_t count,
                                                                     int32_t illuminantObserver,
                                                                     double *lab, int32_t *results,
                                                                     int32_t threads);
/**
 * Batch form of XYZToCIELCH(): CIE L*C*h of XYZ (through L*a*b*, with the rounding of
 * CIELabToCIELCH).
 *
 * xyz count x 3 -> lch count x 3.
 *
 * @param[in]  xyz                count x 3 doubles, per item: CIE XYZ.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point. One for all items.
 * @param[out] lch                count x 3 doubles, per item: L*, C*, h in degrees.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchXYZToCIELCH(const double *xyz,
                                                                     size_t count,
                                                                     int32_t illuminantObserver,
                                                                     double *lch, int32_t *results,
                                                                     int32_t threads);
/**
 * Batch form of CIELabToCIELCH(): CIE L*C*h of L*a*b*.
 *
 * lab count x 3 -> lch count x 3.
 *
 * @param[in]  lab     count x 3 doubles, per item: CIE L*a*b*.
 * @param[in]  count   Number of items.
 * @param[out] lch     count x 3 doubles, per item: L*, C*, h in degrees.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchCIELabToCIELCH(const double *lab,
                                                                        size_t count, double *lch,
                                                                        int32_t *results,
                                                                        int32_t threads);
/**
 * Batch form of LabToXYZ(): CIE XYZ of L*a*b* relative to the white point (the intermediate
 * ratios are rounded to millionths).
 *
 * lab count x 3 -> xyz count x 3.
 *
 * @param[in]  lab                count x 3 doubles, per item: CIE L*a*b*.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point. One for all items.
 * @param[out] xyz                count x 3 doubles, per item: X, Y, Z.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchLabToXYZ(const double *lab, size_t count,
                                                                  int32_t illuminantObserver,
                                                                  double *xyz, int32_t *results,
                                                                  int32_t threads);
/**
 * Batch form of XYZToxyz(): Chromaticity coordinates x, y, z of XYZ (each component over
 * X + Y + Z).
 *
 * xyz count x 3 -> x, y, z count each (a failing item gets 0, 0, 0 as from the export).
 *
 * @param[in]  xyz     count x 3 doubles, per item: CIE XYZ.
 * @param[in]  count   Number of items.
 * @param[out] x       count doubles, per item: chromaticity x.
 * @param[out] y       count doubles, per item: chromaticity y.
 * @param[out] z       count doubles, per item: chromaticity z.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchXYZToxyz(const double *xyz, size_t count,
                                                                  double *x, double *y, double *z,
                                                                  int32_t *results,
                                                                  int32_t threads);
/**
 * Batch form of XYZToCIELUV(): CIE L*u*v* of XYZ relative to the white point.
 *
 * xyz count x 3 -> luv count x 3.
 *
 * @param[in]  xyz                count x 3 doubles, per item: CIE XYZ.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point. One for all items.
 * @param[out] luv                count x 3 doubles, per item: L*, u*, v*.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchXYZToCIELUV(const double *xyz,
                                                                     size_t count,
                                                                     int32_t illuminantObserver,
                                                                     double *luv, int32_t *results,
                                                                     int32_t threads);
/**
 * Batch form of ReflToCIELUV(): CIE L*u*v* of a spectrum.
 *
 * sample count x 31 -> luv count x 3.
 *
 * @param[in]  sample             count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] luv                count x 3 doubles, per item: L*, u*, v*.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToCIELUV(const double *sample,
                                                                      size_t count,
                                                                      int32_t illuminantObserver,
                                                                      double *luv, int32_t *results,
                                                                      int32_t threads);
/**
 * Batch form of ReflToCIEYxy(): Luminance Y and chromaticities x, y of a spectrum.
 *
 * sample count x 31 -> yxy count x 3.
 *
 * @param[in]  sample             count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] yxy                count x 3 doubles, per item: Y, x, y.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToCIEYxy(const double *sample,
                                                                      size_t count,
                                                                      int32_t illuminantObserver,
                                                                      double *yxy, int32_t *results,
                                                                      int32_t threads);
/**
 * Batch form of XYZToCIEYxy(): Luminance Y and chromaticities x, y of XYZ.
 *
 * xyz count x 3 -> yxy count x 3.
 *
 * @param[in]  xyz                count x 3 doubles, per item: CIE XYZ.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17, validated only. One for all items.
 * @param[out] yxy                count x 3 doubles, per item: Y, x, y.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchXYZToCIEYxy(const double *xyz,
                                                                     size_t count,
                                                                     int32_t illuminantObserver,
                                                                     double *yxy, int32_t *results,
                                                                     int32_t threads);

/* ---- Device RGB, Hunter Lab, whiteness, brightness -------------------------- */
/**
 * Batch form of ReflToRGB(): Packed device colour of a spectrum (through its XYZ and XYZtoRGB).
 *
 * sample count x 31 -> colour count (packed RGB).
 *
 * @param[in]  sample             count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] colour             count int32_t, per item: red in bits 0-7, green in 8-15, blue
 *                                in 16-23, bits 24-31 zero.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToRGB(const double *sample, size_t count, int32_t illuminantObserver,
                      int32_t *colour, int32_t *results, int32_t threads);
/**
 * Batch form of XYZtoRGB(): Packed device colour of XYZ through the fixed matrix and encoding
 * table.
 *
 * xyz count x 3 -> colour count (packed RGB).
 *
 * @param[in]  xyz     count x 3 doubles, per item: CIE XYZ.
 * @param[in]  count   Number of items.
 * @param[out] colour  count int32_t, per item: red in bits 0-7, green in 8-15, blue in 16-23,
 *                     bits 24-31 zero.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchXYZtoRGB(const double *xyz, size_t count,
                                                                  int32_t *colour, int32_t *results,
                                                                  int32_t threads);
/**
 * Batch form of ReflToBrightness(): Blue-region brightness of a spectrum (weighted sum with
 * weights summing to 99.999).
 *
 * sample count x 31 -> brightness count.
 *
 * @param[in]  sample     count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count      Number of items.
 * @param[out] brightness count doubles, per item: the brightness, in percent of a perfect
 *                        white.
 * @param[out] results    @batch_results
 * @param[in]  threads    @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToBrightness(
    const double *sample, size_t count, double *brightness, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToHunterLAB(): Hunter L, a, b of a spectrum.
 *
 * sample count x 31 -> hunterLab count x 3.
 *
 * @param[in]  sample             count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10). One
 *                                for all items.
 * @param[out] hunterLab          count x 3 doubles, per item: Hunter L, a, b.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToHunterLAB(const double *sample, size_t count, int32_t illuminantObserver,
                            double *hunterLab, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToWhiteE313_98(): ASTM E313-98 whiteness index of a spectrum.
 *
 * sample count x 31 -> whiteness count; the index is the export's (one outside 2..7 fails
 * every item: with -999.0 written when it lies in 0..17, with nothing written otherwise).
 *
 * @param[in]  sample             count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17; only 2..7 (C, D50, D65 with either
 *                                observer) have whiteness reference chromaticities. One for
 *                                all items.
 * @param[out] whiteness          count doubles, per item: the whiteness index; -999.0 on
 *                                failure.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToWhiteE313_98(const double *sample, size_t count, int32_t illuminantObserver,
                               double *whiteness, int32_t *results, int32_t threads);
/**
 * Batch form of CIEYxyToWhiteE313_98(): ASTM E313-98 whiteness index of Y, x, y.
 *
 * yxy count x 3 -> whiteness count; the index is the export's (one outside 2..7 fails every
 * item with -999.0).
 *
 * @param[in]  yxy                count x 3 doubles, per item: Y, x, y.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 2..7 (C, D50, D65 with either observer).
 *                                One for all items.
 * @param[out] whiteness          count doubles, per item: the whiteness index; -999.0 on
 *                                failure.
 * @param[out] results            @batch_results
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchCIEYxyToWhiteE313_98(const double *yxy, size_t count, int32_t illuminantObserver,
                                 double *whiteness, int32_t *results, int32_t threads);

/* ---- Colour-difference formulas, CIEDE2000: pairs of L*a*b* triples --------- */
/**
 * Batch form of LabToDElab(): CIE 1976 colour difference Delta E*ab of two L*a*b* triples.
 *
 * pairs: lab1, lab2 count x 3 each -> deltaE count. SIMD kernel.
 *
 * @param[in]  lab1    count x 3 doubles, per item: first L*a*b* triple.
 * @param[in]  lab2    count x 3 doubles, per item: second L*a*b* triple.
 * @param[in]  count   Number of items.
 * @param[out] deltaE  count doubles, per item: Delta E*ab.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchLabToDElab(const double *lab1,
                                                                    const double *lab2,
                                                                    size_t count, double *deltaE,
                                                                    int32_t *results,
                                                                    int32_t threads);
/**
 * Batch form of LabToDEcmc(): CMC(l:c) colour difference of a sample against a standard.
 *
 * pairs: lab1 (sample), lab2 (standard) count x 3 each -> deltaE count.
 *
 * @param[in]  lab1    count x 3 doubles, per item: L*a*b* of the sample.
 * @param[in]  lab2    count x 3 doubles, per item: L*a*b* of the standard.
 * @param[in]  count   Number of items.
 * @param[in]  weightL Lightness weight l (commonly 2 or 1). One for all items.
 * @param[in]  weightC Chroma weight c (commonly 1). One for all items.
 * @param[out] deltaE  count doubles, per item: Delta E CMC; 999.0 when a weight is 0.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchLabToDEcmc(const double *lab1, const double *lab2, size_t count, double weightL,
                       double weightC, double *deltaE, int32_t *results, int32_t threads);
/**
 * Batch form of LabToDH(): Signed metric hue difference Delta H* of two L*a*b* triples.
 *
 * pairs: lab1, lab2 count x 3 each -> deltaH count.
 *
 * @param[in]  lab1    count x 3 doubles, per item: first L*a*b* triple.
 * @param[in]  lab2    count x 3 doubles, per item: second L*a*b* triple.
 * @param[in]  count   Number of items.
 * @param[out] deltaH  count doubles, per item: Delta H*, positive when lab2 lies
 *                     counter-clockwise of lab1.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchLabToDH(const double *lab1,
                                                                 const double *lab2, size_t count,
                                                                 double *deltaH, int32_t *results,
                                                                 int32_t threads);
/**
 * Batch form of LabToDE94(): CIE 1994 colour difference with lab2 as the standard.
 *
 * pairs: lab1, lab2 (standard) count x 3 each -> deltaE count.
 *
 * @param[in]  lab1    count x 3 doubles, per item: L*a*b* of the sample.
 * @param[in]  lab2    count x 3 doubles, per item: L*a*b* of the standard.
 * @param[in]  count   Number of items.
 * @param[in]  weightL Lightness weight kL. One for all items.
 * @param[in]  weightC Chroma weight kC. One for all items.
 * @param[out] deltaE  count doubles, per item: Delta E94.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchLabToDE94(const double *lab1,
                                                                   const double *lab2, size_t count,
                                                                   double weightL, double weightC,
                                                                   double *deltaE, int32_t *results,
                                                                   int32_t threads);
/**
 * Batch form of LabToDE2000(): CIEDE2000 colour difference with weights kL, kC and kH = 1.
 *
 * pairs: lab1, lab2 count x 3 each -> deltaE count.
 *
 * @param[in]  lab1    count x 3 doubles, per item: first L*a*b* triple.
 * @param[in]  lab2    count x 3 doubles, per item: second L*a*b* triple.
 * @param[in]  count   Number of items.
 * @param[in]  weightL Lightness weight kL; below 0.001 it is taken as the single-precision
 *                     value of 0.001. One for all items.
 * @param[in]  weightC Chroma weight kC; below 0.001 taken as for weightL. One for all items.
 * @param[out] deltaE  count doubles, per item: Delta E00.
 * @param[out] results @batch_results
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchLabToDE2000(const double *lab1, const double *lab2, size_t count, double weightL,
                        double weightC, double *deltaE, int32_t *results, int32_t threads);

/* ---- Metamerism, verbal difference, chromatic test -------------------------- */
/**
 * Batch form of Metamerism(): Metamerism index of a pair of spectra: the sum of their Delta
 * E*ab under two illuminant/observer pairs.
 *
 * pairs of spectra: refl1, refl2 count x 31 each -> metamerismIndex count.
 *
 * @param[in]  refl1           count x 31 doubles, per item: first spectrum, in percent.
 * @param[in]  refl2           count x 31 doubles, per item: second spectrum, in percent.
 * @param[in]  count           Number of items.
 * @param[in]  illuminant1     First IlluminantObserver, 0..17. One for all items.
 * @param[in]  illuminant2     Second IlluminantObserver, 0..17. One for all items.
 * @param[out] metamerismIndex count doubles, per item: the index.
 * @param[out] results         @batch_results
 * @param[in]  threads         @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchMetamerism(
    const double *refl1, const double *refl2, size_t count, int32_t illuminant1,
    int32_t illuminant2, double *metamerismIndex, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToDIN6172(): DIN 6172 metamerism index of a pair of spectra: the change of
 * their difference vector from the reference to the test condition.
 *
 * pairs of spectra: refl1, refl2 count x 31 each -> metamerismIndex count.
 *
 * @param[in]  refl1               count x 31 doubles, per item: first spectrum, in percent.
 * @param[in]  refl2               count x 31 doubles, per item: second spectrum, in percent.
 * @param[in]  count               Number of items.
 * @param[in]  referenceIlluminant Reference IlluminantObserver, 0..17. One for all items.
 * @param[in]  testIlluminant      Test IlluminantObserver, 0..17. One for all items.
 * @param[out] metamerismIndex     count doubles, per item: the index.
 * @param[out] results             @batch_results
 * @param[in]  threads             @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToDIN6172(
    const double *refl1, const double *refl2, size_t count, int32_t referenceIlluminant,
    int32_t testIlluminant, double *metamerismIndex, int32_t *results, int32_t threads);
/**
 * Batch form of VerbalColorDifference(): Words describing how a sample differs from a standard
 * (lightness, then either the a* and b* axes or chroma and hue).
 *
 * standard, sample count x 31 each -> lightnessText, secondText, thirdText count x
 * TINTORA_VERBAL_TEXT_SIZE bytes each.
 *
 * @param[in]  standard      count x 31 doubles, per item: spectrum of the standard, in percent.
 * @param[in]  sample        count x 31 doubles, per item: spectrum of the sample, in percent.
 * @param[in]  count         Number of items.
 * @param[in]  illuminant    IlluminantObserver 0..17. One for all items.
 * @param[in]  mode          0: lightness, a* and b* words; 1: lightness, chroma and hue words;
 *                           any other value: lightness only. One for all items.
 * @param[out] lightnessText count x TINTORA_VERBAL_TEXT_SIZE bytes, per item: the lightness
 *                           word, NUL-terminated.
 * @param[out] secondText    count x TINTORA_VERBAL_TEXT_SIZE bytes, per item: the a* or chroma
 *                           word.
 * @param[out] thirdText     count x TINTORA_VERBAL_TEXT_SIZE bytes, per item: the b* or hue
 *                           word.
 * @param[out] results       @batch_results
 * @param[in]  threads       @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchVerbalColorDifference(
    const double *standard, const double *sample, size_t count, int32_t illuminant, int32_t mode,
    char *lightnessText, char *secondText, char *thirdText, int32_t *results, int32_t threads);
/**
 * Batch form of IsChromatic(): Whether a spectrum is chromatic: its L*, C* lie above the
 * achromatic limit line (see SetAChromaticConstants).
 *
 * sample count x 31; results (required) receives the flag per spectrum; the index is the
 * export's (low 8 bits).
 *
 * @param[in]  sample             count x 31 doubles, per item: a spectrum in percent, 400..700
 *                                nm.
 * @param[in]  count              Number of items.
 * @param[in]  illuminantObserver IlluminantObserver 0..17; only its low 8 bits are used. One
 *                                for all items.
 * @param[out] results            count int32_t, required: the chromatic flag (1 or 0) per item.
 * @param[in]  threads            @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchIsChromatic(const double *sample,
                                                                     size_t count,
                                                                     int32_t illuminantObserver,
                                                                     int32_t *results,
                                                                     int32_t threads);
/**
 * Batch form of IsChromaticLCH(): Whether an L*C*h triple is chromatic: its L*, C* lie above
 * the achromatic limit line.
 *
 * lch count x 3; results (required) receives the flag per triple.
 *
 * @param[in]  lch     count x 3 doubles, per item: L*, C*, h (h unused).
 * @param[in]  count   Number of items.
 * @param[out] results count int32_t, required: the chromatic flag (1 or 0) per item.
 * @param[in]  threads @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchIsChromaticLCH(const double *lch,
                                                                        size_t count,
                                                                        int32_t *results,
                                                                        int32_t threads);

/* ---- Densities, density sets, hue error, response selection, CCR ------------ */
/**
 * Batch form of ReflToDensity(): Optical density of a spectrum through one status and response,
 * net of a reference if given.
 *
 * sample count x 31 -> density count; one reference (31, may be null), status and response for
 * all.
 *
 * @param[in]  sample    count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count     Number of items.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities. One for all items.
 * @param[in]  status    DensityStatus 0..9. One for all items.
 * @param[in]  response  DensityResponse 0..8; for status 4 a wavelength 391..709 nm, for
 *                       statuses 5 and 9 a wavelength index 0..30. One for all items.
 * @param[out] density   count doubles, per item: the density.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToDensity(
    const double *sample, size_t count, const double *reference, int32_t status, int32_t response,
    double *density, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToDensities(): Density set of a spectrum: the density of every response of
 * a status, net of a reference if given.
 *
 * sample count x 31 -> set count x 9; one reference (31, may be null) and status for all.
 * Statuses 0 to 3 run in the SIMD kernels, the paper measured once.
 *
 * @param[in]  sample    count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count     Number of items.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities. One for all items.
 * @param[in]  status    DensityStatus 0..9. One for all items.
 * @param[out] set       count x 9 doubles, per item: the DensitySet, as ReflToDensities
 *                       writes it.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToDensities(const double *sample, size_t count, const double *reference,
                            int32_t status, double *set, int32_t *results, int32_t threads);
/**
 * Batch form of GetNormalizedDensityWeights(): One response row of the density table normalised
 * to a peak of 100, with its first, peak and last wavelength.
 *
 * status, response count each -> weights count x 31; firstWavelength, peakWavelength,
 * lastWavelength count each, each may be null.
 *
 * @param[in]  status          count int32_t, per item: DensityStatus 0..9.
 * @param[in]  response        count int32_t, per item: DensityResponse 0..8.
 * @param[in]  count           Number of items.
 * @param[out] weights         count x 31 doubles, per item: the normalised weights.
 * @param[out] firstWavelength count doubles, per item: first wavelength (nm) with non-zero
 *                             weight, 0.0 if none; may be null (a null array gives every item
 *                             null).
 * @param[out] peakWavelength  count doubles, per item: wavelength (nm) of the peak; may be null
 *                             (a null array gives every item null).
 * @param[out] lastWavelength  count doubles, per item: last wavelength (nm) with non-zero
 *                             weight, 0.0 if none; may be null (a null array gives every item
 *                             null).
 * @param[out] results         @batch_results
 * @param[in]  threads         @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchGetNormalizedDensityWeights(
    const int32_t *status, const int32_t *response, size_t count, double *weights,
    double *firstWavelength, double *peakWavelength, double *lastWavelength, int32_t *results,
    int32_t threads);
/**
 * Batch form of DensitytoIntegratedRefl(): Integrated reflectance of a flat spectrum of a given
 * density through one response: the sum of the response's weights normalised to a peak of 1,
 * times the reflectance in percent of that density.
 *
 * density count -> integratedRefl count.
 *
 * @param[in]  density        count doubles, per item: density, above 0.
 * @param[in]  count          Number of items.
 * @param[in]  status         DensityStatus 0..9 except 5. One for all items.
 * @param[in]  response       DensityResponse 1..8 with positive weight in the status. One for
 *                            all items.
 * @param[out] integratedRefl count doubles, per item: the integrated reflectance.
 * @param[out] results        @batch_results
 * @param[in]  threads        @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchDensitytoIntegratedRefl(
    const double *density, size_t count, int32_t status, int32_t response, double *integratedRefl,
    int32_t *results, int32_t threads);
/**
 * Batch form of ReflToReflDensity(): Filtered reflectance of a spectrum through one table row,
 * in percent (at least about 0.001).
 *
 * sample count x 31 -> reflectance count.
 *
 * @param[in]  sample      count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count       Number of items.
 * @param[in]  status      DensityStatus 0..9. One for all items.
 * @param[in]  response    DensityResponse 0..8. One for all items.
 * @param[out] reflectance count doubles, per item: the filtered reflectance in percent.
 * @param[out] results     @batch_results
 * @param[in]  threads     @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToReflDensity(const double *sample, size_t count, int32_t status, int32_t response,
                              double *reflectance, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToHueGray(): Preucil grayness and hue error of a spectrum from its red,
 * green and blue densities.
 *
 * sample count x 31 -> grayness, hueError count each.
 *
 * @param[in]  sample    count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count     Number of items.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities. One for all items.
 * @param[in]  status    DensityStatus 0..9 except 5. One for all items.
 * @param[out] grayness  count doubles, per item: grayness in percent.
 * @param[out] hueError  count doubles, per item: hue error in percent.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToHueGray(
    const double *sample, size_t count, const double *reference, int32_t status, double *grayness,
    double *hueError, int32_t *results, int32_t threads);
/**
 * Batch form of DensityToHueGray(): Preucil grayness and hue error of three colour densities.
 *
 * density1, density2, density3 count each -> grayness, hueError count each.
 *
 * @param[in]  density1 count doubles, per item: density of the red response.
 * @param[in]  density2 count doubles, per item: density of the green response.
 * @param[in]  density3 count doubles, per item: density of the blue response.
 * @param[in]  count    Number of items.
 * @param[out] grayness count doubles, per item: grayness in percent.
 * @param[out] hueError count doubles, per item: hue error in percent.
 * @param[out] results  @batch_results
 * @param[in]  threads  @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchDensityToHueGray(
    const double *density1, const double *density2, const double *density3, size_t count,
    double *grayness, double *hueError, int32_t *results, int32_t threads);
/**
 * Batch form of DetermineDensityResponse(): Response of a status in which the ink of a spectrum
 * is densest.
 *
 * sample count x 31; results (required) receives the response per spectrum.
 *
 * @param[in]  sample    count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count     Number of items.
 * @param[in]  status    DensityStatus 0..9. One for all items.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities. One for all items.
 * @param[out] results   count int32_t, required: the response per item, as the export returns
 *                       it.
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchDetermineDensityResponse(const double *sample, size_t count, int32_t status,
                                     const double *reference, int32_t *results, int32_t threads);
/**
 * Batch form of CalculateCCRDensities(): CCR density set of status 8 or 9: entries 0..3 the
 * corrected visual, red, green and blue densities, entries 4..8 zero.
 *
 * sample count x 31 -> set count x 9; the status is the export's (8 or 9).
 *
 * @param[in]  sample    count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count     Number of items.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities. One for all items.
 * @param[in]  status    8 or 9. One for all items.
 * @param[out] set       count x 9 doubles, per item: the CCR density set (DensitySet).
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchCalculateCCRDensities(const double *sample, size_t count, const double *reference,
                                  int32_t status, double *set, int32_t *results, int32_t threads);

/* ---- Dot area, dot gain, print contrast, trap ------------------------------- */
/**
 * Batch form of ReflToDotArea(): Yule-Nielsen effective dot area of a tint, in percent, from
 * the spectra of solid and tint.
 *
 * solid, tint count x 31 each -> dotArea count.
 *
 * @param[in]  solid     count x 31 doubles, per item: spectrum of the solid (100 %) patch, in
 *                       percent.
 * @param[in]  tint      count x 31 doubles, per item: spectrum of the tint patch, in percent.
 * @param[in]  count     Number of items.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities. One for all items.
 * @param[in]  status    DensityStatus 0..9. One for all items.
 * @param[in]  response  DensityResponse 0..8. One for all items.
 * @param[in]  nFactor   Yule-Nielsen factor n (1 gives Murray-Davies). One for all items.
 * @param[out] dotArea   count doubles, per item: dot area in percent; 100.0 for n = 0 or NaN,
 *                       or a solid as light as the paper.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToDotArea(
    const double *solid, const double *tint, size_t count, const double *reference, int32_t status,
    int32_t response, double nFactor, double *dotArea, int32_t *results, int32_t threads);
/**
 * Batch form of DensityToDotArea(): Yule-Nielsen effective dot area of a tint, in percent, from
 * the densities of solid and tint.
 *
 * solidDensity, tintDensity count each -> dotArea count.
 *
 * @param[in]  solidDensity count doubles, per item: density of the solid.
 * @param[in]  tintDensity  count doubles, per item: density of the tint.
 * @param[in]  count        Number of items.
 * @param[in]  nFactor      Yule-Nielsen factor n (1 gives Murray-Davies). One for all items.
 * @param[out] dotArea      count doubles, per item: dot area in percent.
 * @param[out] results      @batch_results
 * @param[in]  threads      @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchDensityToDotArea(const double *solidDensity, const double *tintDensity, size_t count,
                             double nFactor, double *dotArea, int32_t *results, int32_t threads);
/**
 * Batch form of DensityToPrintContrast(): Print contrast of a tint against the solid from
 * densities, in percent: 100 (solid - tint) / solid.
 *
 * solidDensity, tintDensity count each -> printContrast count.
 *
 * @param[in]  solidDensity  count doubles, per item: density of the solid.
 * @param[in]  tintDensity   count doubles, per item: density of the tint.
 * @param[in]  count         Number of items.
 * @param[out] printContrast count doubles, per item: print contrast in percent.
 * @param[out] results       @batch_results
 * @param[in]  threads       @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchDensityToPrintContrast(
    const double *solidDensity, const double *tintDensity, size_t count, double *printContrast,
    int32_t *results, int32_t threads);
/**
 * Batch form of DensityToTrap(): Preucil apparent trap from densities, in percent:
 * 100 (overprint - first ink) / second ink.
 *
 * overprintDensity, secondInkDensity, firstInkDensity count each -> trap count.
 *
 * @param[in]  overprintDensity count doubles, per item: density of the overprint.
 * @param[in]  secondInkDensity count doubles, per item: density of the ink printed second.
 * @param[in]  firstInkDensity  count doubles, per item: density of the ink printed first.
 * @param[in]  count            Number of items.
 * @param[out] trap             count doubles, per item: apparent trap in percent.
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchDensityToTrap(
    const double *overprintDensity, const double *secondInkDensity, const double *firstInkDensity,
    size_t count, double *trap, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToPrintContrast(): Print contrast of a tint against the solid, in percent,
 * from their spectra.
 *
 * solid, tint count x 31 each -> printContrast count.
 *
 * @param[in]  solid         count x 31 doubles, per item: spectrum of the solid, in percent.
 * @param[in]  tint          count x 31 doubles, per item: spectrum of the tint, in percent.
 * @param[in]  count         Number of items.
 * @param[in]  reference     Paper spectrum (31 reflectances in percent) that the densities are
 *                           taken net of, or null for absolute densities. One for all items.
 * @param[in]  status        DensityStatus 0..9. One for all items.
 * @param[in]  response      DensityResponse 0..8. One for all items.
 * @param[out] printContrast count doubles, per item: print contrast in percent.
 * @param[out] results       @batch_results
 * @param[in]  threads       @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToPrintContrast(
    const double *solid, const double *tint, size_t count, const double *reference, int32_t status,
    int32_t response, double *printContrast, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToTrap(): Preucil apparent trap, in percent, from the spectra of the second
 * ink, the first ink and their overprint.
 *
 * secondInk, firstInk, overprint count x 31 each -> trap count.
 *
 * @param[in]  secondInk count x 31 doubles, per item: spectrum of the ink printed second, in
 *                       percent.
 * @param[in]  firstInk  count x 31 doubles, per item: spectrum of the ink printed first, in
 *                       percent.
 * @param[in]  overprint count x 31 doubles, per item: spectrum of the overprint, in percent.
 * @param[in]  count     Number of items.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities. One for all items.
 * @param[in]  status    DensityStatus 0..9. One for all items.
 * @param[in]  response  DensityResponse 0..8. One for all items.
 * @param[out] trap      count doubles, per item: apparent trap in percent.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchReflToTrap(const double *secondInk, const double *firstInk, const double *overprint,
                       size_t count, const double *reference, int32_t status, int32_t response,
                       double *trap, int32_t *results, int32_t threads);
/**
 * Batch form of ReflToDotGain(): Dot gain of a tint over its nominal dot area, in percent
 * points (never negative).
 *
 * solid, tint count x 31 each -> dotGain count.
 *
 * @param[in]  solid          count x 31 doubles, per item: spectrum of the solid, in percent.
 * @param[in]  tint           count x 31 doubles, per item: spectrum of the tint, in percent.
 * @param[in]  count          Number of items.
 * @param[in]  reference      Paper spectrum (31 reflectances in percent) that the densities are
 *                            taken net of, or null for absolute densities. One for all items.
 * @param[in]  status         DensityStatus 0..9. One for all items.
 * @param[in]  response       DensityResponse 0..8. One for all items.
 * @param[in]  nFactor        Yule-Nielsen factor n. One for all items.
 * @param[in]  nominalDotArea Nominal dot area of the tint, in percent. One for all items.
 * @param[out] dotGain        count doubles, per item: dot gain in percent; 100.0 for n = 0 or
 *                            NaN.
 * @param[out] results        @batch_results
 * @param[in]  threads        @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToDotGain(
    const double *solid, const double *tint, size_t count, const double *reference, int32_t status,
    int32_t response, double nFactor, int32_t nominalDotArea, double *dotGain, int32_t *results,
    int32_t threads);
/**
 * Batch form of DensityFromDotArea(): Tint density for a dot area (inverse Yule-Nielsen).
 *
 * solidDensity, dotAreaPercent count each -> tintDensity count.
 *
 * @param[in]  solidDensity   count doubles, per item: density of the solid.
 * @param[in]  dotAreaPercent count doubles, per item: dot area in percent.
 * @param[in]  count          Number of items.
 * @param[in]  nFactor        Yule-Nielsen factor n. One for all items.
 * @param[out] tintDensity    count doubles, per item: the tint's density.
 * @param[out] results        @batch_results
 * @param[in]  threads        @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchDensityFromDotArea(
    const double *solidDensity, const double *dotAreaPercent, size_t count, double nFactor,
    double *tintDensity, int32_t *results, int32_t threads);

/* ---- Spectral X density ----------------------------------------------------- */
/**
 * Batch form of CalculateSpectralXDensity(): Spectral X density: the density at one wavelength
 * index of the spectrum smoothed by the five-weight kernel, net of a reference if given.
 *
 * sample count x 31 -> density, chosenIndex count each, each may be null; wavelengthIndex for
 * all.
 *
 * @param[in]  sample          count x 31 doubles, per item: spectrum in percent; needed for a
 *                             density or the automatic choice.
 * @param[in]  count           Number of items.
 * @param[in]  reference       Paper spectrum (31 reflectances in percent) that the densities
 *                             are taken net of, or null for absolute densities. One for all
 *                             items.
 * @param[in]  wavelengthIndex 2..30: that index; 0: the status 3 visual density (ReflToDensity)
 *                             instead; any other value: the index is chosen from the sample.
 *                             One for all items.
 * @param[out] density         count doubles, per item: the density; may be null (a null array
 *                             gives every item null).
 * @param[out] chosenIndex     count int32_t, per item: the wavelength index used, 0..30, not
 *                             written for wavelengthIndex 0; may be null (a null array gives
 *                             every item null).
 * @param[out] results         @batch_results
 * @param[in]  threads         @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchCalculateSpectralXDensity(
    const double *sample, size_t count, const double *reference, int32_t wavelengthIndex,
    double *density, int32_t *chosenIndex, int32_t *results, int32_t threads);
/**
 * Batch form of FindMaxDensityPoints(): Near-maximum density bands of a spectrum, in increasing
 * order of wavelength index.
 *
 * sample count x 31 -> points count x TINTORA_MAX_SPECTRALX_POINTS entries, pointCount count.
 *
 * @param[in]  sample     count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  count      Number of items.
 * @param[out] points     count x TINTORA_MAX_SPECTRALX_POINTS entries: the bands of each item,
 *                        as the export writes them.
 * @param[out] pointCount count int32_t, per item: number of bands written, 1..14.
 * @param[out] results    @batch_results
 * @param[in]  threads    @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchFindMaxDensityPoints(const double *sample, size_t count, SpectralXPoint *points,
                                 int32_t *pointCount, int32_t *results, int32_t threads);
/**
 * Batch form of ChooseBPWavelen(): Position in points of the band chosen by where the spectrum
 * reflects most.
 *
 * sample count x 31, points count x TINTORA_MAX_SPECTRALX_POINTS entries (as
 * FindMaxDensityPoints writes them), pointCount count; results (required) receives the position
 * per item. A pointCount above TINTORA_MAX_SPECTRALX_POINTS returns 0 with nothing written.
 *
 * @param[in]  sample     count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  points     count x TINTORA_MAX_SPECTRALX_POINTS entries, as FindMaxDensityPoints
 *                        writes them: the points of each item.
 * @param[in]  pointCount count int32_t: the number of points of each item, at most
 *                        TINTORA_MAX_SPECTRALX_POINTS.
 * @param[in]  count      Number of items.
 * @param[out] results    count int32_t, required: the position per item, as the export returns
 *                        it.
 * @param[in]  threads    @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchChooseBPWavelen(
    const double *sample, const SpectralXPoint *points, const int32_t *pointCount, size_t count,
    int32_t *results, int32_t threads);

/* ---- Polarisation (one reference, referenceTargets and polWeights for all items) --- */
/**
 * Batch form of ReflToPolIntercept(): Polarisation intercept: how far a sample's own status 1
 * filtered reflectance lies from the reflectance that three measured densities imply, for the
 * response in which the sample is densest (the mean of the three when none stands out).
 *
 * sample count x 31, density1, density2, density3 count each -> intercept count.
 *
 * @param[in]  sample    count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  density1  count doubles, per item: measured red-response density.
 * @param[in]  density2  count doubles, per item: measured green-response density.
 * @param[in]  density3  count doubles, per item: measured blue-response density.
 * @param[in]  count     Number of items.
 * @param[out] intercept count doubles, per item: 10000 times the difference of the two
 *                       reflectance factors.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToPolIntercept(
    const double *sample, const double *density1, const double *density2, const double *density3,
    size_t count, double *intercept, int32_t *results, int32_t threads);
/**
 * Batch form of PolReflAdjust(): Scales a spectrum by the polarisation factor of a response (a
 * factor above 1, of 0 or NaN is taken as 1); adjusted may equal sample.
 *
 * sample count x 31, targets count x 4 -> adjusted count x 31 (may equal sample); one response
 * and polWeights for all.
 *
 * @param[in]  sample     count x 31 doubles, per item: a spectrum in percent, 400..700 nm.
 * @param[in]  targets    count x 4 doubles, per item: PolTargets of the spectrum; needed for
 *                        responses 0..3 only.
 * @param[in]  count      Number of items.
 * @param[in]  response   DensityResponse: 1 uses weight pair 0, 2 pair 1, 3 pairs 2 and 3, 0
 *                        all four; any other value leaves the spectrum unscaled. One for all items.
 * @param[in]  polWeights The four weight arrays (31 doubles each); only those the response uses
 *                        need be non-null. One for all items.
 * @param[out] adjusted   count x 31 doubles, per item: the scaled spectrum, in percent.
 * @param[out] results    @batch_results
 * @param[in]  threads    @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflAdjust(
    const double *sample, const double *targets, size_t count, int32_t response,
    const PolWeights *polWeights, double *adjusted, int32_t *results, int32_t threads);
/**
 * Batch form of PolDetermineDensityResponse(): DetermineDensityResponse of the
 * polarisation-adjusted spectra (each scaled by the factor of its own densest status 1
 * response).
 *
 * sample count x 31, sampleTargets count x 4; one reference (31) with referenceTargets (4) and
 * polWeights for all; results (required) receives the response.
 *
 * @param[in]  sample           count x 31 doubles, per item: a spectrum in percent, 400..700
 *                              nm.
 * @param[in]  sampleTargets    count x 4 doubles, per item: PolTargets of the sample.
 * @param[in]  count            Number of items.
 * @param[in]  status           DensityStatus 0..9. One for all items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[out] results          count int32_t, required: the response per item, as the export
 *                              returns it.
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolDetermineDensityResponse(
    const double *sample, const double *sampleTargets, size_t count, int32_t status,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t *results, int32_t threads);
/**
 * Batch form of PolReflToDensity(): ReflToDensity of the polarisation-adjusted spectra.
 *
 * sample count x 31, sampleTargets count x 4 -> density count.
 *
 * @param[in]  sample           count x 31 doubles, per item: a spectrum in percent, 400..700
 *                              nm.
 * @param[in]  sampleTargets    count x 4 doubles, per item: PolTargets of the sample.
 * @param[in]  count            Number of items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[in]  status           DensityStatus 0..9. One for all items.
 * @param[in]  response         DensityResponse, with the meanings of ReflToDensity. One for all
 *                              items.
 * @param[out] density          count doubles, per item: the density.
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflToDensity(
    const double *sample, const double *sampleTargets, size_t count, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, int32_t response,
    double *density, int32_t *results, int32_t threads);
/**
 * Batch form of PolReflToDensities(): Polarised density set: each response measured on a copy
 * of the spectrum scaled by its own channel factor.
 *
 * sample count x 31, sampleTargets count x 4 -> set count x 9.
 *
 * @param[in]  sample           count x 31 doubles, per item: a spectrum in percent, 400..700
 *                              nm.
 * @param[in]  sampleTargets    count x 4 doubles, per item: PolTargets of the sample.
 * @param[in]  count            Number of items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[in]  status           DensityStatus 0..9. One for all items.
 * @param[out] set              count x 9 doubles, per item: the density set (DensitySet).
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflToDensities(
    const double *sample, const double *sampleTargets, size_t count, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *set,
    int32_t *results, int32_t threads);
/**
 * Batch form of PolReflToHueGray(): Grayness and hue error of the polarised density set (as
 * ReflToHueGray).
 *
 * sample count x 31, sampleTargets count x 4 -> grayness, hueError count each.
 *
 * @param[in]  sample           count x 31 doubles, per item: a spectrum in percent, 400..700
 *                              nm.
 * @param[in]  sampleTargets    count x 4 doubles, per item: PolTargets of the sample.
 * @param[in]  count            Number of items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[in]  status           DensityStatus 0..9 except 5. One for all items.
 * @param[out] grayness         count doubles, per item: grayness in percent.
 * @param[out] hueError         count doubles, per item: hue error in percent.
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflToHueGray(
    const double *sample, const double *sampleTargets, size_t count, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *grayness,
    double *hueError, int32_t *results, int32_t threads);
/**
 * Batch form of PolReflToDotArea(): ReflToDotArea of the polarisation-adjusted spectra.
 *
 * solid, tint count x 31 each with their targets count x 4 each -> dotArea count.
 *
 * @param[in]  solid            count x 31 doubles, per item: spectrum of the solid, in percent.
 * @param[in]  solidTargets     count x 4 doubles, per item: PolTargets of the solid.
 * @param[in]  tint             count x 31 doubles, per item: spectrum of the tint, in percent.
 * @param[in]  tintTargets      count x 4 doubles, per item: PolTargets of the tint.
 * @param[in]  count            Number of items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[in]  status           DensityStatus 0..9. One for all items.
 * @param[in]  response         DensityResponse 0..8. One for all items.
 * @param[in]  nFactor          Yule-Nielsen factor n. One for all items.
 * @param[out] dotArea          count doubles, per item: dot area in percent; 100.0 for n = 0 or
 *                              NaN.
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflToDotArea(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double nFactor, double *dotArea,
    int32_t *results, int32_t threads);
/**
 * Batch form of PolReflToDotGain(): ReflToDotGain of the polarisation-adjusted spectra.
 *
 * solid, tint count x 31 each with their targets count x 4 each -> dotGain count.
 *
 * @param[in]  solid            count x 31 doubles, per item: spectrum of the solid, in percent.
 * @param[in]  solidTargets     count x 4 doubles, per item: PolTargets of the solid.
 * @param[in]  tint             count x 31 doubles, per item: spectrum of the tint, in percent.
 * @param[in]  tintTargets      count x 4 doubles, per item: PolTargets of the tint.
 * @param[in]  count            Number of items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[in]  status           DensityStatus 0..9. One for all items.
 * @param[in]  response         DensityResponse 0..8. One for all items.
 * @param[in]  nFactor          Yule-Nielsen factor n. One for all items.
 * @param[in]  nominalDotArea   Nominal dot area of the tint, in percent. One for all items.
 * @param[out] dotGain          count doubles, per item: dot gain in percent; 100.0 for n = 0 or
 *                              NaN.
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflToDotGain(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double nFactor,
    int32_t nominalDotArea, double *dotGain, int32_t *results, int32_t threads);
/**
 * Batch form of PolReflToPrintContrast(): ReflToPrintContrast of the polarisation-adjusted
 * spectra.
 *
 * solid, tint count x 31 each with their targets count x 4 each -> printContrast count.
 *
 * @param[in]  solid            count x 31 doubles, per item: spectrum of the solid, in percent.
 * @param[in]  solidTargets     count x 4 doubles, per item: PolTargets of the solid.
 * @param[in]  tint             count x 31 doubles, per item: spectrum of the tint, in percent.
 * @param[in]  tintTargets      count x 4 doubles, per item: PolTargets of the tint.
 * @param[in]  count            Number of items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[in]  status           DensityStatus 0..9. One for all items.
 * @param[in]  response         DensityResponse 0..8. One for all items.
 * @param[out] printContrast    count doubles, per item: print contrast in percent.
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflToPrintContrast(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double *printContrast,
    int32_t *results, int32_t threads);
/**
 * Batch form of PolReflToTrap(): ReflToTrap of the polarisation-adjusted spectra.
 *
 * secondInk, firstInk, overprint count x 31 each with their targets count x 4 each -> trap
 * count.
 *
 * @param[in]  secondInk        count x 31 doubles, per item: spectrum of the ink printed
 *                              second, in percent.
 * @param[in]  secondInkTargets count x 4 doubles, per item: PolTargets of the second ink.
 * @param[in]  firstInk         count x 31 doubles, per item: spectrum of the ink printed first,
 *                              in percent.
 * @param[in]  firstInkTargets  count x 4 doubles, per item: PolTargets of the first ink.
 * @param[in]  overprint        count x 31 doubles, per item: spectrum of the overprint, in
 *                              percent.
 * @param[in]  overprintTargets count x 4 doubles, per item: PolTargets of the overprint.
 * @param[in]  count            Number of items.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities. One for all
 *                              items.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null. One for all items.
 * @param[in]  polWeights       The four weight arrays (31 doubles each). One for all items.
 * @param[in]  status           DensityStatus 0..9. One for all items.
 * @param[in]  response         DensityResponse 0..8. One for all items.
 * @param[out] trap             count doubles, per item: apparent trap in percent.
 * @param[out] results          @batch_results
 * @param[in]  threads          @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchPolReflToTrap(
    const double *secondInk, const double *secondInkTargets, const double *firstInk,
    const double *firstInkTargets, const double *overprint, const double *overprintTargets,
    size_t count, const double *reference, const double *referenceTargets,
    const PolWeights *polWeights, int32_t status, int32_t response, double *trap, int32_t *results,
    int32_t threads);
/**
 * Batch form of ColorAtEquivalentDensity(): Spectrum of a sample brought by Kubelka-Munk K/S
 * scaling to the standard's density.
 *
 * pairs of spectra: standard, sample count x 31 each -> equivalent count x 31.
 *
 * @param[in]  standard   count x 31 doubles, per item: spectrum of the standard ink, in
 *                        percent.
 * @param[in]  sample     count x 31 doubles, per item: spectrum of the sample ink, in percent.
 * @param[in]  count      Number of items.
 * @param[in]  status     DensityStatus 0..9. One for all items.
 * @param[out] equivalent count x 31 doubles, per item: the scaled sample spectrum, in percent.
 * @param[out] results    @batch_results
 * @param[in]  threads    @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchColorAtEquivalentDensity(
    const double *standard, const double *sample, size_t count, int32_t status, double *equivalent,
    int32_t *results, int32_t threads);

/* ---- Overprints, tints, multi-ink and best-visual estimates, a*b* error weights --- */
/**
 * Batch form of CombineInkColors(): Overprint spectrum of two inks, adding their optical
 * densities; overprint may equal an input.
 *
 * refl1, refl2 count x 31 each -> overprint count x 31 (may equal an input).
 *
 * @param[in]  refl1     count x 31 doubles, per item: spectrum of the first ink, in percent.
 * @param[in]  refl2     count x 31 doubles, per item: spectrum of the second ink, in percent.
 * @param[in]  count     Number of items.
 * @param[out] overprint count x 31 doubles, per item: the overprint spectrum, in percent.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchCombineInkColors(const double *refl1, const double *refl2, size_t count,
                             double *overprint, int32_t *results, int32_t threads);
/**
 * Batch form of Combine3InkColors(): Overprint spectrum of three inks: ((refl1 with refl2) with
 * refl3); the order matters. overprint may equal an input.
 *
 * refl1, refl2, refl3 count x 31 each -> overprint count x 31 (may equal an input).
 *
 * @param[in]  refl1     count x 31 doubles, per item: spectrum of the first ink, in percent.
 * @param[in]  refl2     count x 31 doubles, per item: spectrum of the second ink, in percent.
 * @param[in]  refl3     count x 31 doubles, per item: spectrum of the third ink, in percent.
 * @param[in]  count     Number of items.
 * @param[out] overprint count x 31 doubles, per item: the overprint spectrum, in percent.
 * @param[out] results   @batch_results
 * @param[in]  threads   @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchCombine3InkColors(const double *refl1, const double *refl2, const double *refl3,
                              size_t count, double *overprint, int32_t *results, int32_t threads);
/**
 * Batch form of CombineInkColorsEx(): Mean of two colour triples.
 *
 * color1, color2 count x 3 each -> combined count x 3.
 *
 * @param[in]  color1   count x 3 doubles, per item: first colour triple.
 * @param[in]  color2   count x 3 doubles, per item: second colour triple.
 * @param[in]  count    Number of items.
 * @param[out] combined count x 3 doubles, per item: the mean, component by component.
 * @param[out] results  @batch_results
 * @param[in]  threads  @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchCombineInkColorsEx(const double *color1, const double *color2, size_t count,
                               double *combined, int32_t *results, int32_t threads);
/**
 * Batch form of Combine3InkColorsEx(): Sum of thirds (factor 0.3333333) of three colour
 * triples.
 *
 * color1, color2, color3 count x 3 each -> combined count x 3.
 *
 * @param[in]  color1   count x 3 doubles, per item: first colour triple.
 * @param[in]  color2   count x 3 doubles, per item: second colour triple.
 * @param[in]  color3   count x 3 doubles, per item: third colour triple.
 * @param[in]  count    Number of items.
 * @param[out] combined count x 3 doubles, per item: the combination, component by component.
 * @param[out] results  @batch_results
 * @param[in]  threads  @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchCombine3InkColorsEx(const double *color1, const double *color2, const double *color3,
                                size_t count, double *combined, int32_t *results, int32_t threads);
/**
 * Batch form of CalculateTintColor(): Packed device RGB of a tint: its lightness interpolated
 * between substrate and ink, a* and b* those of the ink.
 *
 * ink count x 31, tintPercent count -> rgb count; one substrate (31) for all.
 *
 * @param[in]  ink         count x 31 doubles, per item: spectrum of the solid ink, in percent.
 * @param[in]  tintPercent count int32_t, per item: tint in percent; not limited (other values
 *                         extrapolate L*).
 * @param[in]  count       Number of items.
 * @param[in]  substrate   31 doubles: spectrum of the substrate, in percent. One for all items.
 * @param[in]  illuminant  IlluminantObserver 0..17. One for all items.
 * @param[out] rgb         count int32_t, per item: red in bits 0-7, green in 8-15, blue in
 *                         16-23.
 * @param[out] results     @batch_results
 * @param[in]  threads     @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchCalculateTintColor(
    const double *ink, const int32_t *tintPercent, size_t count, const double *substrate,
    int32_t illuminant, int32_t *rgb, int32_t *results, int32_t threads);
/**
 * Batch form of EstimateReflsForTintColor(): Linear tint spectrum between substrate (0 %) and
 * solid ink (100 %).
 *
 * ink count x 31, tintPercent count -> tint count x 31; one substrate (31) for all.
 *
 * @param[in]  ink         count x 31 doubles, per item: spectrum of the solid ink, in percent.
 * @param[in]  tintPercent count int32_t, per item: tint in percent.
 * @param[in]  count       Number of items.
 * @param[in]  substrate   31 doubles: spectrum of the substrate, in percent. One for all items.
 * @param[out] tint        count x 31 doubles, per item: the tint spectrum, in percent.
 * @param[out] results     @batch_results
 * @param[in]  threads     @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchEstimateReflsForTintColor(
    const double *ink, const int32_t *tintPercent, size_t count, const double *substrate,
    double *tint, int32_t *results, int32_t threads);
/**
 * Batch form of EstimateTintColor(): Linear tint of a colour triple between substrate (0 %) and
 * ink (100 %).
 *
 * ink count x 3, tintPercent count -> tint count x 3; one substrate (3) for all.
 *
 * @param[in]  ink         count x 3 doubles, per item: colour triple of the solid ink.
 * @param[in]  tintPercent count int32_t, per item: tint in percent, 0..100.
 * @param[in]  count       Number of items.
 * @param[in]  substrate   3 doubles: colour triple of the substrate. One for all items.
 * @param[out] tint        count x 3 doubles, per item: colour triple of the tint.
 * @param[out] results     @batch_results
 * @param[in]  threads     @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchEstimateTintColor(
    const double *ink, const int32_t *tintPercent, size_t count, const double *substrate,
    double *tint, int32_t *results, int32_t threads);
/**
 * Batch form of EstimateReflsForTintColorForBestVisualColor(): Saunderson-corrected geometric
 * tint spectrum between substrate and ink (never above the substrate).
 *
 * ink count x 31, tintPercent count -> tint count x 31; one substrate (31) for all.
 *
 * @param[in]  ink         count x 31 doubles, per item: spectrum of the solid ink, in percent.
 * @param[in]  tintPercent count int32_t, per item: tint in percent.
 * @param[in]  count       Number of items.
 * @param[in]  substrate   31 doubles: spectrum of the substrate, in percent. One for all items.
 * @param[out] tint        count x 31 doubles, per item: the tint spectrum, in percent.
 * @param[out] results     @batch_results
 * @param[in]  threads     @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL
TintoraBatchEstimateReflsForTintColorForBestVisualColor(const double *ink,
                                                        const int32_t *tintPercent, size_t count,
                                                        const double *substrate, double *tint,
                                                        int32_t *results, int32_t threads);
/**
 * Batch form of EstimateRefls(): Overprint spectrum of 1..3 inks at tint percentages: each
 * ink's linear tint, combined as CombineInkColors does in the order given.
 *
 * tintPercents count x 3 (entries past inkCount unused) -> overprint count x 31; one ink set
 * (inkCount x 31) and substrate for all.
 *
 * @param[in]  tintPercents count x 3 int32_t: the inkCount tint percentages (0..100) of each
 *                          item; entries past inkCount are unused.
 * @param[in]  count        Number of items.
 * @param[in]  inkCount     Number of inks, 1..3. One for all items.
 * @param[in]  inks         inkCount x 31 doubles: the ink spectra in percent, one after
 *                          another. One set for all items.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent. One for all
 *                          items.
 * @param[out] overprint    count x 31 doubles, per item: the overprint spectrum, in percent.
 * @param[out] results      @batch_results
 * @param[in]  threads      @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchEstimateRefls(
    const int32_t *tintPercents, size_t count, int32_t inkCount, const double *inks,
    const double *substrate, double *overprint, int32_t *results, int32_t threads);
/**
 * Batch form of EstimateColor(): Colour triple of 1..3 inks at tint percentages (linear tints,
 * combined as CombineInkColorsEx and Combine3InkColorsEx do).
 *
 * tintPercents count x 3 (entries past inkCount unused) -> color count x 3; one ink set
 * (inkCount x 3) and substrate for all.
 *
 * @param[in]  tintPercents count x 3 int32_t: the inkCount tint percentages (0..100) of each
 *                          item; entries past inkCount are unused.
 * @param[in]  count        Number of items.
 * @param[in]  inkCount     Number of inks, 1..3. One for all items.
 * @param[in]  inks         inkCount x 3 doubles: the ink colour triples, one after another. One
 *                          set for all items.
 * @param[in]  substrate    3 doubles: colour triple of the substrate. One for all items.
 * @param[out] color        count x 3 doubles, per item: the estimated colour triple.
 * @param[out] results      @batch_results
 * @param[in]  threads      @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchEstimateColor(
    const int32_t *tintPercents, size_t count, int32_t inkCount, const double *inks,
    const double *substrate, double *color, int32_t *results, int32_t threads);
/**
 * Batch form of EstimateReflsEx(): EstimateRefls with the inks given by separate pointers; a
 * required ink that is null, other than ink1, acts as zeros.
 *
 * tintPercents count x 3 (entries past inkCount unused) -> overprint count x 31; one ink1,
 * ink2, ink3 and substrate for all.
 *
 * @param[in]  tintPercents count x 3 int32_t: the inkCount tint percentages (0..100) of each
 *                          item; entries past inkCount are unused.
 * @param[in]  count        Number of items.
 * @param[in]  inkCount     Number of inks, 1..3. One for all items.
 * @param[in]  ink1         31 doubles: spectrum of the first ink, in percent; required. One for
 *                          all items.
 * @param[in]  ink2         31 doubles: spectrum of the second ink; read when inkCount >= 2. One
 *                          for all items.
 * @param[in]  ink3         31 doubles: spectrum of the third ink; read when inkCount is 3. One
 *                          for all items.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent. One for all
 *                          items.
 * @param[out] overprint    count x 31 doubles, per item: the overprint spectrum, in percent.
 * @param[out] results      @batch_results
 * @param[in]  threads      @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchEstimateReflsEx(
    const int32_t *tintPercents, size_t count, int32_t inkCount, const double *ink1,
    const double *ink2, const double *ink3, const double *substrate, double *overprint,
    int32_t *results, int32_t threads);
/**
 * Batch form of EstimateReflsForBestVisualColor(): EstimateRefls with the best-visual tint
 * estimate (EstimateReflsForTintColorForBestVisualColor); an ink at 100 % is taken bit for bit.
 *
 * tintPercents count x 3 (entries past inkCount unused) -> overprint count x 31; one ink set
 * and substrate for all.
 *
 * @param[in]  tintPercents count x 3 int32_t: the inkCount tint percentages (0..100) of each
 *                          item; entries past inkCount are unused.
 * @param[in]  count        Number of items.
 * @param[in]  inkCount     Number of inks, 1..3. One for all items.
 * @param[in]  inks         inkCount x 31 doubles: the ink spectra in percent, one after
 *                          another. One set for all items.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent. One for all
 *                          items.
 * @param[out] overprint    count x 31 doubles, per item: the overprint spectrum, in percent.
 * @param[out] results      @batch_results
 * @param[in]  threads      @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchEstimateReflsForBestVisualColor(
    const int32_t *tintPercents, size_t count, int32_t inkCount, const double *inks,
    const double *substrate, double *overprint, int32_t *results, int32_t threads);
/**
 * Batch form of EstimateReflsExForBestVisualColor(): EstimateReflsEx with the best-visual tint
 * estimate: a null ink2 or ink3 that inkCount requires acts as zeros and so gives an overprint
 * of 0 wherever its tint is above 0 %.
 *
 * tintPercents count x 3 (entries past inkCount unused) -> overprint count x 31; one ink1,
 * ink2, ink3 and substrate for all.
 *
 * @param[in]  tintPercents count x 3 int32_t: the inkCount tint percentages (0..100) of each
 *                          item; entries past inkCount are unused.
 * @param[in]  count        Number of items.
 * @param[in]  inkCount     Number of inks, 1..3. One for all items.
 * @param[in]  ink1         31 doubles: spectrum of the first ink, in percent; required. One for
 *                          all items.
 * @param[in]  ink2         31 doubles: spectrum of the second ink; read when inkCount >= 2. One
 *                          for all items.
 * @param[in]  ink3         31 doubles: spectrum of the third ink; read when inkCount is 3. One
 *                          for all items.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent. One for all
 *                          items.
 * @param[out] overprint    count x 31 doubles, per item: the overprint spectrum, in percent.
 * @param[out] results      @batch_results
 * @param[in]  threads      @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchEstimateReflsExForBestVisualColor(
    const int32_t *tintPercents, size_t count, int32_t inkCount, const double *ink1,
    const double *ink2, const double *ink3, const double *substrate, double *overprint,
    int32_t *results, int32_t threads);
/**
 * Batch form of ReflToABErrorWeights(): Per-wavelength a* and b* error weights of a sample
 * against a standard, scaled to a peak magnitude of 100.
 *
 * standard, sample count x 31 each -> aWeights, bWeights count x 31 each, either may be null.
 *
 * @param[in]  standard   count x 31 doubles, per item: spectrum of the standard, in percent.
 * @param[in]  sample     count x 31 doubles, per item: spectrum of the sample, in percent.
 * @param[in]  count      Number of items.
 * @param[in]  illuminant IlluminantObserver 0..17. One for all items.
 * @param[out] aWeights   count x 31 doubles, per item: a* error weight per wavelength; may be
 *                        null if bWeights is not (a null array gives every item null).
 * @param[out] bWeights   count x 31 doubles, per item: b* error weight per wavelength; may be
 *                        null if aWeights is not (a null array gives every item null).
 * @param[out] results    @batch_results
 * @param[in]  threads    @batch_threads
 * @return @batch_result
 */
TINTORA_BATCH_API int32_t TINTORA_BATCH_CALL TintoraBatchReflToABErrorWeights(
    const double *standard, const double *sample, size_t count, int32_t illuminant,
    double *aWeights, double *bWeights, int32_t *results, int32_t threads);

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
