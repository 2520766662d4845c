/* SPDX-License-Identifier: MIT
 * Copyright (c) 2027 The Tintora developers */
/**
 * @file
 * tintora.h - the public interface of Tintora, a library of colour-measurement
 * mathematics: colorimetry, colour difference, densitometry, polarisation-filter
 * emulation and ink prediction over plain arrays of doubles.
 *
 * Conventions shared by every export:
 *  - Spectra are 31 reflectance factors in percent, 400..700 nm in 10 nm steps.
 *  - Results are 1 for success and 0 for failure, except where a declaration
 *    says otherwise (counts, response indices, positions, the chromatic flag,
 *    and the eight Get/Set...Constants accessors, which return nothing).
 *  - Pointers and indices are validated before anything is written; a failing
 *    export leaves its outputs untouched unless its description names a failure value.
 *  - Output arrays must not overlap input arrays unless a declaration allows it.
 *  - Every export except the four Set...Constants setters may be called from any
 *    number of threads at once. A setter must not run while any other call into
 *    the library is in progress.
 *  - Nothing is allocated that the caller must free; no pointer is kept.
 *  - Results do not depend on the caller's floating-point environment: a host
 *    may call with exceptions unmasked, another rounding mode, FTZ/DAZ or any
 *    x87 precision; no exception reaches it, and its control words come back
 *    unchanged (see docs/floating-point.md for the status flags).
 *
 * The header is valid C99 and C++.
 */
#ifndef TINTORA_H
#define TINTORA_H

#include <stdint.h>

/* ---- Export and calling-convention macros ------------------------------ */

/**
 * @def TINTORA_CALL
 * Calling convention of every export: __stdcall on 32-bit Windows (the callee
 * cleans the stack, as 32-bit hosts expect), the platform default elsewhere.
 */
/**
 * @def TINTORA_API
 * Visibility of the exports: dllexport while the library is built, dllimport
 * for its users on Windows (nothing with TINTORA_STATIC defined), default
 * visibility with GCC and Clang.
 */

#if defined(_WIN32) && !defined(_WIN64) && (defined(__i386__) || defined(_M_IX86))
#define TINTORA_CALL __stdcall /* callee cleans the stack, as 32-bit hosts expect */
#else
#define TINTORA_CALL
#endif

#if defined(_WIN32)
#if defined(TINTORA_BUILDING_LIBRARY)
#define TINTORA_API __declspec(dllexport)
#elif defined(TINTORA_STATIC)
#define TINTORA_API
#else
#define TINTORA_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define TINTORA_API __attribute__((visibility("default")))
#else
#define TINTORA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Index ranges and sizes -------------------------------------------- */

#define TINTORA_NUM_WAVELENGTHS 31          /**< samples per spectrum: 400, 410, ..., 700 nm */
#define TINTORA_FIRST_WAVELENGTH_NM 400     /**< wavelength of the first sample, nm */
#define TINTORA_WAVELENGTH_STEP_NM 10       /**< spacing of the samples, nm */
#define TINTORA_NUM_ILLUMINANT_OBSERVERS 18 /**< IlluminantObserver 0..17 */
#define TINTORA_NUM_STATUSES 10             /**< DensityStatus 0..9 */
#define TINTORA_NUM_RESPONSES 9             /**< DensityResponse 0..8 */
#define TINTORA_VERBAL_TEXT_SIZE 11         /**< bytes per VerbalColorDifference buffer */
#define TINTORA_MAX_SPECTRALX_POINTS 15     /**< entries a FindMaxDensityPoints caller provides */

/**
 * IlluminantObserver: one of 18 pairs of CIE illuminant and standard observer,
 * each with its own tristimulus weights and white point. Even values use the
 * 2 degree observer, odd the 10 degree.
 */
enum {
    TINTORA_A_2 = 0,
    TINTORA_A_10 = 1,
    TINTORA_C_2 = 2,
    TINTORA_C_10 = 3,
    TINTORA_D50_2 = 4,
    TINTORA_D50_10 = 5,
    TINTORA_D65_2 = 6,
    TINTORA_D65_10 = 7,
    TINTORA_F2_2 = 8,
    TINTORA_F2_10 = 9,
    TINTORA_F7_2 = 10,
    TINTORA_F7_10 = 11,
    TINTORA_F11_2 = 12,
    TINTORA_F11_10 = 13,
    TINTORA_NB_2 = 14,
    TINTORA_NB_10 = 15, /**< NB: narrow-band lamp */
    TINTORA_D75_2 = 16,
    TINTORA_D75_10 = 17
};

/**
 * DensityStatus: a set of density filter responses (a column of the density
 * response table, or a rule of its own for statuses 4, 5 and 9).
 */
enum {
    TINTORA_STATUS_0 = 0,
    TINTORA_STATUS_1 = 1,
    TINTORA_STATUS_2 = 2,
    TINTORA_STATUS_3 = 3,
    TINTORA_STATUS_SINGLE_WAVELENGTH = 4, /**< "response" is a wavelength in nm */
    TINTORA_STATUS_SPECTRAL_X = 5,        /**< "response" is a wavelength index */
    TINTORA_STATUS_HIFI = 6,              /**< with the HiFi bands, responses 4..6 */
    TINTORA_STATUS_HEXACHROME = 7,        /**< with the Hexachrome bands, responses 7, 8 */
    TINTORA_STATUS_CCR_8 = 8,             /**< CCR status 8 */
    TINTORA_STATUS_CCR_9 = 9              /**< CCR status 9; "response" may be a wavelength index */
};

/** DensityResponse: one filter response within a status. */
enum {
    TINTORA_RESPONSE_VISUAL = 0, /**< visual (neutral) response */
    TINTORA_RESPONSE_RED = 1,    /**< measures cyan ink */
    TINTORA_RESPONSE_GREEN = 2,  /**< measures magenta ink */
    TINTORA_RESPONSE_BLUE = 3,   /**< measures yellow ink */
    TINTORA_RESPONSE_HIFI_4 = 4,
    TINTORA_RESPONSE_HIFI_5 = 5,
    TINTORA_RESPONSE_HIFI_6 = 6,
    TINTORA_RESPONSE_HEXACHROME_7 = 7,
    TINTORA_RESPONSE_HEXACHROME_8 = 8 /**< Hexachrome bands */
};

/* ---- Shared types -------------------------------------------------------
 * The exports take plain pointers; these types say what they point at.      */

typedef double ReflSpectrum[TINTORA_NUM_WAVELENGTHS]; /**< reflectances in percent, 400..700 nm */
typedef double ColorTriple[3]; /**< XYZ, L*a*b*, L*C*h, L*u*v*, Yxy or Hunter Lab */
typedef double DensitySet[TINTORA_NUM_RESPONSES]; /**< entry r: density of response r */
typedef double PolTargets[4]; /**< targets of weight pairs 0..3 for one spectrum */

/** Four weight arrays of 31 doubles each, paired with PolTargets 0..3. */
typedef struct PolWeights {
    const double *weights[4]; /**< weight array of pair k (31 doubles), or null where unused */
} PolWeights;

/** One near-maximum band of the Spectral X choice. Arrays of points are packed
 * in 12-byte entries (a double, then a 32-bit index, no padding), as hosts lay
 * them out; the struct is 4-byte aligned, so never take &p->density as a
 * double pointer. */
#pragma pack(push, 4)
typedef struct SpectralXPoint {
    double density;          /**< Spectral X density at wavelengthIndex */
    int32_t wavelengthIndex; /**< 0..30 */
} SpectralXPoint;
#pragma pack(pop)

#if defined(__cplusplus) && __cplusplus >= 201103L
static_assert(sizeof(SpectralXPoint) == 12, "SpectralXPoint must be a packed 12-byte entry");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(SpectralXPoint) == 12, "SpectralXPoint must be a packed 12-byte entry");
#else
typedef char tintora_spectralx_point_is_12_bytes[sizeof(SpectralXPoint) == 12 ? 1 : -1];
#endif

/* ==== Tristimulus values ================================================= */

/**
 * CIE XYZ tristimulus values of a spectrum (a perfect white has Y near 100).
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] xyz                3 doubles: X, Y, Z.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToXYZ(const double *sample, int32_t illuminantObserver,
                                           double *xyz);
/**
 * Number of IlluminantObserver values.
 * @return 18 (TINTORA_NUM_ILLUMINANT_OBSERVERS).
 */
TINTORA_API int32_t TINTORA_CALL GetNumIlluminantObservers(void);
/**
 * Per-wavelength contributions of a spectrum to its X, Y and Z.
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] xContributions     31 doubles: contribution of each wavelength to X.
 * @param[out] yContributions     31 doubles: contribution of each wavelength to Y.
 * @param[out] zContributions     31 doubles: contribution of each wavelength to Z.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToXYZs(const double *sample, int32_t illuminantObserver,
                                            double *xContributions, double *yContributions,
                                            double *zContributions);

/* ==== CIE colour spaces ================================================== */

/**
 * CIE L*a*b* of a spectrum, relative to the white point of the illuminant and observer.
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] lab                3 doubles: L*, a*, b*.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToCIELAB(const double *sample, int32_t illuminantObserver,
                                              double *lab);
/**
 * CIE L*C*h of a spectrum; a* and b* are rounded to hundredths before C* and h are formed.
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] lch                3 doubles: L*, C*, h in degrees (0 <= h < 360).
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToCIELCH(const double *sample, int32_t illuminantObserver,
                                              double *lch);
/**
 * CIE L*a*b* of XYZ relative to the white point of the illuminant and observer.
 *
 * @param[in]  xyz                CIE XYZ: 3 doubles.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point.
 * @param[out] lab                3 doubles: L*, a*, b*.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL XYZToCIELab(const double *xyz, int32_t illuminantObserver,
                                             double *lab);
/**
 * CIE L*C*h of XYZ (through L*a*b*, with the rounding of CIELabToCIELCH).
 *
 * @param[in]  xyz                CIE XYZ: 3 doubles.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point.
 * @param[out] lch                3 doubles: L*, C*, h in degrees.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL XYZToCIELCH(const double *xyz, int32_t illuminantObserver,
                                             double *lch);
/**
 * CIE L*C*h of L*a*b*.
 *
 * a* and b* are rounded to hundredths first; an a* of 0 is taken as 0.000001, so that h is
 * always defined; 0 <= h < 360.
 *
 * @param[in]  lab CIE L*a*b*: 3 doubles.
 * @param[out] lch 3 doubles: L*, C*, h in degrees.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL CIELabToCIELCH(const double *lab, double *lch);
/**
 * CIE XYZ of L*a*b* relative to the white point (the intermediate ratios are rounded to
 * millionths).
 *
 * @param[in]  lab                CIE L*a*b*: 3 doubles.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point.
 * @param[out] xyz                3 doubles: X, Y, Z.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL LabToXYZ(const double *lab, int32_t illuminantObserver,
                                          double *xyz);
/**
 * Chromaticity coordinates x, y, z of XYZ (each component over X + Y + Z).
 *
 * @param[in]  xyz CIE XYZ: 3 doubles.
 * @param[out] x   Chromaticity x.
 * @param[out] y   Chromaticity y.
 * @param[out] z   Chromaticity z.
 * @return 1 on success; 0 for a null pointer (nothing written) or for a zero or NaN X + Y + Z,
 *         which writes 0, 0, 0.
 */
TINTORA_API int32_t TINTORA_CALL XYZToxyz(const double *xyz, double *x, double *y, double *z);
/**
 * CIE L*u*v* of XYZ relative to the white point.
 *
 * X = Y = Z = 0 gives NaN u* and v* and the result 1.
 *
 * @param[in]  xyz                CIE XYZ: 3 doubles.
 * @param[in]  illuminantObserver IlluminantObserver 0..17: the white point.
 * @param[out] luv                3 doubles: L*, u*, v*.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL XYZToCIELUV(const double *xyz, int32_t illuminantObserver,
                                             double *luv);
/**
 * CIE L*u*v* of a spectrum.
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] luv                3 doubles: L*, u*, v*.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToCIELUV(const double *sample, int32_t illuminantObserver,
                                              double *luv);
/**
 * Luminance Y and chromaticities x, y of a spectrum.
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] yxy                3 doubles: Y, x, y.
 * @return 1 on success; 0 for a null pointer or an index outside 0..17 (nothing written), or
 *         for a zero or NaN X + Y + Z, which writes 0, 0, 0.
 */
TINTORA_API int32_t TINTORA_CALL ReflToCIEYxy(const double *sample, int32_t illuminantObserver,
                                              double *yxy);
/**
 * Luminance Y and chromaticities x, y of XYZ.
 *
 * The index is validated only; it does not enter the result.
 *
 * @param[in]  xyz                CIE XYZ: 3 doubles.
 * @param[in]  illuminantObserver IlluminantObserver 0..17, validated only.
 * @param[out] yxy                3 doubles: Y, x, y.
 * @return 1 on success; 0 for a null pointer or an index outside 0..17 (nothing written), or
 *         for a zero or NaN X + Y + Z, which writes 0, 0, 0.
 */
TINTORA_API int32_t TINTORA_CALL XYZToCIEYxy(const double *xyz, int32_t illuminantObserver,
                                             double *yxy);

/* ==== Device RGB ========================================================= */

/**
 * Packed device colour of a spectrum (through its XYZ and XYZtoRGB).
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] colour             Red in bits 0-7, green in 8-15, blue in 16-23, bits 24-31
 *                                zero.
 * @return 1 on success; 0 for a null pointer or an index out of range, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToRGB(const double *sample, int32_t illuminantObserver,
                                           int32_t *colour);
/**
 * Packed device colour of XYZ through the fixed matrix and encoding table.
 *
 * @param[in]  xyz    CIE XYZ: 3 doubles.
 * @param[out] colour Red in bits 0-7, green in 8-15, blue in 16-23, bits 24-31 zero.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL XYZtoRGB(const double *xyz, int32_t *colour);

/* ==== Hunter Lab, whiteness, brightness ================================== */

/**
 * Blue-region brightness of a spectrum: a weighted mean of the reflectances at 400..520 nm
 * (weights summing to 99.999).
 *
 * @param[in]  sample     Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[out] brightness The brightness, in percent of a perfect white.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToBrightness(const double *sample, double *brightness);
/**
 * Hunter L, a, b of a spectrum.
 *
 * L = a = b = 0 when Y/Yn is not positive.
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17 (TINTORA_A_2 .. TINTORA_D75_10).
 * @param[out] hunterLab          3 doubles: Hunter L, a, b.
 * @return 1 on success; 0 for a null pointer, an index outside 0..17 or an X + Y + Z of 0, with
 *         nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToHunterLAB(const double *sample, int32_t illuminantObserver,
                                                 double *hunterLab);
/**
 * ASTM E313-98 whiteness index of a spectrum (through ReflToCIEYxy and CIEYxyToWhiteE313_98).
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17; only 2..7 (C, D50, D65 with either
 *                                observer) have whiteness reference chromaticities.
 * @param[out] whiteness          The whiteness index; -999.0 on failure.
 * @return 1 on success; 0 with nothing written for a null pointer, an index outside 0..17 or a
 *         zero or NaN X + Y + Z; 0 with -999.0 written for an index outside 2..7 or a whiteness
 *         outside its valid range (as CIEYxyToWhiteE313_98).
 */
TINTORA_API int32_t TINTORA_CALL ReflToWhiteE313_98(const double *sample,
                                                    int32_t illuminantObserver, double *whiteness);
/**
 * ASTM E313-98 whiteness index of Y, x, y: W = Y + 800 (xn - x) + 1700 (yn - y).
 *
 * The index is valid for near-whites only: 40 < W < 5 Y - 280 (a NaN fails).
 *
 * @param[in]  yxy                3 doubles: Y, x, y.
 * @param[in]  illuminantObserver IlluminantObserver 2..7 (C, D50, D65 with either observer).
 * @param[out] whiteness          The whiteness index; -999.0 on failure.
 * @return 1 on success; 0 for a null pointer (nothing written), or for an index outside 2..7
 *         or a W outside its valid range, which write -999.0.
 */
TINTORA_API int32_t TINTORA_CALL CIEYxyToWhiteE313_98(const double *yxy, int32_t illuminantObserver,
                                                      double *whiteness);

/* ==== Colour-difference formulas ========================================= */

/**
 * CMC(l:c) colour difference of a sample against a standard.
 *
 * @param[in]  lab1    3 doubles: L*a*b* of the sample.
 * @param[in]  lab2    3 doubles: L*a*b* of the standard.
 * @param[in]  weightL Lightness weight l (commonly 2 or 1).
 * @param[in]  weightC Chroma weight c (commonly 1).
 * @param[out] deltaE  Delta E CMC; 999.0 when a weight is 0.
 * @return 1 on success; 0 for a null pointer (nothing written), or for a weight of 0, which
 *         writes 999.0.
 */
TINTORA_API int32_t TINTORA_CALL LabToDEcmc(const double *lab1, const double *lab2, double weightL,
                                            double weightC, double *deltaE);
/**
 * CIE 1976 colour difference Delta E*ab of two L*a*b* triples.
 *
 * @param[in]  lab1   3 doubles: first L*a*b* triple.
 * @param[in]  lab2   3 doubles: second L*a*b* triple.
 * @param[out] deltaE Delta E*ab.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL LabToDElab(const double *lab1, const double *lab2, double *deltaE);
/**
 * Signed metric hue difference Delta H* of two L*a*b* triples.
 *
 * @param[in]  lab1   3 doubles: first L*a*b* triple.
 * @param[in]  lab2   3 doubles: second L*a*b* triple.
 * @param[out] deltaH Delta H*, positive when lab2 lies counter-clockwise of lab1.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL LabToDH(const double *lab1, const double *lab2, double *deltaH);
/**
 * CIE 1994 colour difference with lab2 as the standard.
 *
 * The weights are used as given, without tests.
 *
 * @param[in]  lab1    3 doubles: L*a*b* of the sample.
 * @param[in]  lab2    3 doubles: L*a*b* of the standard.
 * @param[in]  weightL Lightness weight kL.
 * @param[in]  weightC Chroma weight kC.
 * @param[out] deltaE  Delta E94.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL LabToDE94(const double *lab1, const double *lab2, double weightL,
                                           double weightC, double *deltaE);

/* ==== CIEDE2000 ========================================================== */

/**
 * CIEDE2000 colour difference with weights kL, kC and kH = 1.
 *
 * @param[in]  lab1    3 doubles: first L*a*b* triple.
 * @param[in]  lab2    3 doubles: second L*a*b* triple.
 * @param[in]  weightL Lightness weight kL; below 0.001 it is taken as the single-precision
 *                     value of 0.001.
 * @param[in]  weightC Chroma weight kC; below 0.001 taken as for weightL.
 * @param[out] deltaE  Delta E00.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL LabToDE2000(const double *lab1, const double *lab2, double weightL,
                                             double weightC, double *deltaE);

/* ==== Metamerism ========================================================= */

/**
 * Metamerism index of a pair of spectra: the sum of their Delta E*ab under two
 * illuminant/observer pairs.
 *
 * @param[in]  refl1           31 doubles: first spectrum, reflectances in percent.
 * @param[in]  refl2           31 doubles: second spectrum, reflectances in percent.
 * @param[in]  illuminant1     First IlluminantObserver, 0..17.
 * @param[in]  illuminant2     Second IlluminantObserver, 0..17.
 * @param[out] metamerismIndex The index.
 * @return 1 on success; 0 for a null pointer or an index outside 0..17, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL Metamerism(const double *refl1, const double *refl2,
                                            int32_t illuminant1, int32_t illuminant2,
                                            double *metamerismIndex);
/**
 * DIN 6172 metamerism index of a pair of spectra: the change of their difference vector from
 * the reference to the test condition.
 *
 * @param[in]  refl1               31 doubles: first spectrum, reflectances in percent.
 * @param[in]  refl2               31 doubles: second spectrum, reflectances in percent.
 * @param[in]  referenceIlluminant Reference IlluminantObserver, 0..17.
 * @param[in]  testIlluminant      Test IlluminantObserver, 0..17.
 * @param[out] metamerismIndex     The index.
 * @return 1 on success; 0 for a null pointer or an index outside 0..17, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToDIN6172(const double *refl1, const double *refl2,
                                               int32_t referenceIlluminant, int32_t testIlluminant,
                                               double *metamerismIndex);

/* ==== Verbal colour difference =========================================== */

/**
 * Words describing how a sample differs from a standard (lightness, then either the a* and b*
 * axes or chroma and hue).
 *
 * @param[in]  standard      31 doubles: spectrum of the standard, in percent.
 * @param[in]  sample        31 doubles: spectrum of the sample, in percent.
 * @param[in]  illuminant    IlluminantObserver 0..17.
 * @param[in]  mode          0: lightness, a* and b* words; 1: lightness, chroma and hue words;
 *                           any other value: lightness only.
 * @param[out] lightnessText TINTORA_VERBAL_TEXT_SIZE bytes: the lightness word, NUL-terminated.
 * @param[out] secondText    TINTORA_VERBAL_TEXT_SIZE bytes: the a* or chroma word; may be null
 *                           in lightness-only mode.
 * @param[out] thirdText     TINTORA_VERBAL_TEXT_SIZE bytes: the b* or hue word; may be null in
 *                           lightness-only mode.
 * @return 1 on success; 0 for a null spectrum, an index outside 0..17, a null lightnessText, or
 *         a null secondText or thirdText in modes 0 and 1.
 */
TINTORA_API int32_t TINTORA_CALL VerbalColorDifference(const double *standard, const double *sample,
                                                       int32_t illuminant, int32_t mode,
                                                       char *lightnessText, char *secondText,
                                                       char *thirdText);

/* ==== Chromatic test ===================================================== */

/**
 * Whether a spectrum is chromatic: its L*, C* lie above the achromatic limit line (see
 * SetAChromaticConstants).
 *
 * @param[in]  sample             Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  illuminantObserver IlluminantObserver 0..17; only its low 8 bits are used.
 * @return 1 if chromatic; 0 if achromatic, or for a null sample or an invalid index.
 */
TINTORA_API int32_t TINTORA_CALL IsChromatic(const double *sample, int32_t illuminantObserver);
/**
 * Reads the two points (L*, C*) of the achromatic limit line that IsChromatic and
 * IsChromaticLCH use.
 *
 * @param[out] lightness1 L* of the first point; skipped when null.
 * @param[out] lightness2 L* of the second point; skipped when null.
 * @param[out] chroma1    C* of the first point; skipped when null.
 * @param[out] chroma2    C* of the second point; skipped when null.
 */
TINTORA_API void TINTORA_CALL GetAChromaticConstants(double *lightness1, double *lightness2,
                                                     double *chroma1, double *chroma2);
/**
 * Replaces the achromatic limit line. Not thread-safe: no other call into the library may run
 * meanwhile.
 *
 * Any null pointer, or lightness1 == lightness2 (a vertical line), changes nothing.
 *
 * @param[in]  lightness1 L* of the first point.
 * @param[in]  lightness2 L* of the second point.
 * @param[in]  chroma1    C* of the first point.
 * @param[in]  chroma2    C* of the second point.
 */
TINTORA_API void TINTORA_CALL SetAChromaticConstants(const double *lightness1,
                                                     const double *lightness2,
                                                     const double *chroma1, const double *chroma2);
/**
 * Whether an L*C*h triple is chromatic: its L*, C* lie above the achromatic limit line.
 *
 * @param[in]  lch 3 doubles: L*, C*, h (h unused).
 * @return 1 if chromatic; 0 if achromatic or for a null pointer.
 */
TINTORA_API int32_t TINTORA_CALL IsChromaticLCH(const double *lch);

/* ==== Density tables and single densities ================================ */

/**
 * Optical density of a spectrum through one status and response, net of a reference if given.
 *
 * Status 4 takes a wavelength in nm as response (391..709, read at the 10 nm sample at or below
 * it; no reference used); statuses 5 and 9 a wavelength index 0..30 (status 9 gives 0.0 for
 * indices 4..30).
 *
 * @param[in]  sample    Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities.
 * @param[in]  status    DensityStatus 0..9.
 * @param[in]  response  DensityResponse 0..8; for status 4 a wavelength 391..709 nm, for
 *                       statuses 5 and 9 a wavelength index 0..30.
 * @param[out] density   The density.
 * @return 1 on success; 0 for a null sample or density, or a status or response out of range,
 *         with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToDensity(const double *sample, const double *reference,
                                               int32_t status, int32_t response, double *density);
/**
 * Number of density statuses.
 * @return 10 (TINTORA_NUM_STATUSES).
 */
TINTORA_API int32_t TINTORA_CALL GetNumStatuses(void);
/**
 * Number of density responses.
 * @return 9 (TINTORA_NUM_RESPONSES).
 */
TINTORA_API int32_t TINTORA_CALL GetNumResponses(void);
/**
 * One response row of the density table normalised to a peak of 100, with its first, peak and
 * last wavelength.
 *
 * @param[in]  status          DensityStatus 0..9.
 * @param[in]  response        DensityResponse 0..8.
 * @param[out] weights         31 doubles: the normalised weights.
 * @param[out] firstWavelength First wavelength (nm) with non-zero weight, 0.0 if none; may be
 *                             null.
 * @param[out] peakWavelength  Wavelength (nm) of the peak; may be null.
 * @param[out] lastWavelength  Last wavelength (nm) with non-zero weight, 0.0 if none; may be
 *                             null.
 * @return 1 on success; 0 for a row without positive weight, and 0 with nothing written for a
 *         status outside 0..9, a response outside 0..8 or a null weights pointer.
 */
TINTORA_API int32_t TINTORA_CALL GetNormalizedDensityWeights(int32_t status, int32_t response,
                                                             double *weights,
                                                             double *firstWavelength,
                                                             double *peakWavelength,
                                                             double *lastWavelength);
/**
 * Number of responses of a density status.
 *
 * @param[in]  status DensityStatus 0..9.
 * @return The count; 0 for a status outside 0..9.
 */
TINTORA_API int32_t TINTORA_CALL GetNumStatusResponses(int32_t status);
/**
 * Integrated reflectance of a flat spectrum of a given density through one response: the sum of
 * the response's weights normalised to a peak of 1, times the reflectance in percent of that
 * density.
 *
 * @param[in]  density        Density, above 0.
 * @param[in]  status         DensityStatus 0..9 except 5.
 * @param[in]  response       DensityResponse 1..8 with positive weight in the status.
 * @param[out] integratedRefl The integrated reflectance.
 * @return 1 on success; 0 with nothing written for a null pointer, a density not above 0 (or
 *         NaN), status 5 or one outside 0..9, a response outside 1..8 or a row without positive
 *         weight.
 */
TINTORA_API int32_t TINTORA_CALL DensitytoIntegratedRefl(double density, int32_t status,
                                                         int32_t response, double *integratedRefl);
/**
 * Filtered reflectance of a spectrum through one table row, in percent (at least about 0.001).
 *
 * @param[in]  sample      Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  status      DensityStatus 0..9.
 * @param[in]  response    DensityResponse 0..8.
 * @param[out] reflectance The filtered reflectance in percent.
 * @return 1 on success; 0 for a null pointer or a status or response out of range, with nothing
 *         written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToReflDensity(const double *sample, int32_t status,
                                                   int32_t response, double *reflectance);

/* ==== Density sets, hue error, grayness ================================== */

/**
 * Density set of a spectrum: the density of every response of a status, net of a reference if
 * given.
 *
 * The set is cleared before any density is computed.
 *
 * @param[in]  sample    Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities.
 * @param[in]  status    DensityStatus 0..9.
 * @param[out] set       9 doubles (DensitySet): entry r the density of response r, 0.0 where
 *                       the status has no such response; statuses 4 and 5 have one density,
 *                       written to every entry.
 * @return 1 on success; 0 for a null pointer or a status outside 0..9, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToDensities(const double *sample, const double *reference,
                                                 int32_t status, double *set);
/**
 * Preucil grayness and hue error of a spectrum from its red, green and blue densities.
 *
 * Statuses 6 and 7 use the colour responses of status 1.
 * With H, M, L the largest, middle and smallest of the three densities: grayness is
 * 100 L / H (100 when H is 0 or NaN) and hue error 100 (M - L) / (H - L) (100 when H and L
 * are equal or unordered).
 *
 * @param[in]  sample    Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities.
 * @param[in]  status    DensityStatus 0..9 except 5.
 * @param[out] grayness  Grayness in percent.
 * @param[out] hueError  Hue error in percent.
 * @return 1 on success; 0 for a null pointer or an invalid status, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToHueGray(const double *sample, const double *reference,
                                               int32_t status, double *grayness, double *hueError);
/**
 * Preucil grayness and hue error of three colour densities.
 *
 * With H, M, L the largest, middle and smallest of the three densities: grayness is
 * 100 L / H (100 when H is 0 or NaN) and hue error 100 (M - L) / (H - L) (100 when H and L
 * are equal or unordered).
 *
 * @param[in]  density1 Density of the red response.
 * @param[in]  density2 Density of the green response.
 * @param[in]  density3 Density of the blue response.
 * @param[out] grayness Grayness in percent.
 * @param[out] hueError Hue error in percent.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL DensityToHueGray(double density1, double density2, double density3,
                                                  double *grayness, double *hueError);

/* ==== Automatic response selection ======================================= */

/**
 * Response of a status in which the ink of a spectrum is densest.
 *
 * @param[in]  sample    Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  status    DensityStatus 0..9.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities.
 * @return The response (status 4: a wavelength in nm; status 5: a wavelength index); 0 also for
 *         a failure or an achromatic sample.
 */
TINTORA_API int32_t TINTORA_CALL DetermineDensityResponse(const double *sample, int32_t status,
                                                          const double *reference);

/* ==== CCR densities ====================================================== */

/**
 * CCR density set of status 8 or 9: entries 0..3 the corrected visual, red, green and blue
 * densities, entries 4..8 zero.
 *
 * @param[in]  sample    Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities.
 * @param[in]  status    8 or 9.
 * @param[out] set       9 doubles: the CCR density set (DensitySet).
 * @return 1 on success; 0 for a null sample or set or a status other than 8 and 9, with nothing
 *         computed or written.
 */
TINTORA_API int32_t TINTORA_CALL CalculateCCRDensities(const double *sample,
                                                       const double *reference, int32_t status,
                                                       double *set);

/* ==== Dot area, dot gain, print contrast, trap =========================== */

/**
 * Yule-Nielsen effective dot area of a tint, in percent, from the spectra of solid and tint.
 *
 * @param[in]  solid     31 doubles: spectrum of the solid (100 %) patch, in percent.
 * @param[in]  tint      31 doubles: spectrum of the tint patch, in percent.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities.
 * @param[in]  status    DensityStatus 0..9.
 * @param[in]  response  DensityResponse 0..8.
 * @param[in]  nFactor   Yule-Nielsen factor n (1 gives Murray-Davies).
 * @param[out] dotArea   Dot area in percent; 100.0 for n = 0 or NaN, or a solid as light as the
 *                       paper.
 * @return 1 on success; 0 for a null pointer or a failing density (nothing written), or for n =
 *         0 or NaN, which writes 100.0.
 */
TINTORA_API int32_t TINTORA_CALL ReflToDotArea(const double *solid, const double *tint,
                                               const double *reference, int32_t status,
                                               int32_t response, double nFactor, double *dotArea);
/**
 * Yule-Nielsen effective dot area of a tint, in percent, from the densities of solid and tint.
 *
 * A solid as light as the paper gives 100.0 with the result 1.
 *
 * @param[in]  solidDensity Density of the solid.
 * @param[in]  tintDensity  Density of the tint.
 * @param[in]  nFactor      Yule-Nielsen factor n (1 gives Murray-Davies).
 * @param[out] dotArea      Dot area in percent.
 * @return 1 on success; 0 for a null pointer (nothing written), or for n = 0 or NaN, which
 *         writes 100.0.
 */
TINTORA_API int32_t TINTORA_CALL DensityToDotArea(double solidDensity, double tintDensity,
                                                  double nFactor, double *dotArea);
/**
 * Print contrast of a tint against the solid from densities, in percent:
 * 100 (solid - tint) / solid.
 *
 * @param[in]  solidDensity  Density of the solid.
 * @param[in]  tintDensity   Density of the tint.
 * @param[out] printContrast Print contrast in percent.
 * @return 1 on success; 0 for a null pointer or a solid density of 0 or NaN, with nothing
 *         written.
 */
TINTORA_API int32_t TINTORA_CALL DensityToPrintContrast(double solidDensity, double tintDensity,
                                                        double *printContrast);
/**
 * Preucil apparent trap from densities, in percent: 100 (overprint - first ink) / second ink.
 *
 * @param[in]  overprintDensity Density of the overprint.
 * @param[in]  secondInkDensity Density of the ink printed second.
 * @param[in]  firstInkDensity  Density of the ink printed first.
 * @param[out] trap             Apparent trap in percent.
 * @return 1 on success; 0 for a null pointer or a second-ink density of 0 or NaN, with nothing
 *         written.
 */
TINTORA_API int32_t TINTORA_CALL DensityToTrap(double overprintDensity, double secondInkDensity,
                                               double firstInkDensity, double *trap);
/**
 * Print contrast of a tint against the solid, in percent, from their spectra.
 *
 * @param[in]  solid         31 doubles: spectrum of the solid, in percent.
 * @param[in]  tint          31 doubles: spectrum of the tint, in percent.
 * @param[in]  reference     Paper spectrum (31 reflectances in percent) that the densities are
 *                           taken net of, or null for absolute densities.
 * @param[in]  status        DensityStatus 0..9.
 * @param[in]  response      DensityResponse 0..8.
 * @param[out] printContrast Print contrast in percent.
 * @return 1 on success; 0 for a null pointer, a failing density or a solid density of 0, with
 *         nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToPrintContrast(const double *solid, const double *tint,
                                                     const double *reference, int32_t status,
                                                     int32_t response, double *printContrast);
/**
 * Preucil apparent trap, in percent, from the spectra of the second ink, the first ink and
 * their overprint.
 *
 * @param[in]  secondInk 31 doubles: spectrum of the ink printed second, in percent.
 * @param[in]  firstInk  31 doubles: spectrum of the ink printed first, in percent.
 * @param[in]  overprint 31 doubles: spectrum of the overprint, in percent.
 * @param[in]  reference Paper spectrum (31 reflectances in percent) that the densities are
 *                       taken net of, or null for absolute densities.
 * @param[in]  status    DensityStatus 0..9.
 * @param[in]  response  DensityResponse 0..8.
 * @param[out] trap      Apparent trap in percent.
 * @return 1 on success; 0 for a null pointer, a failing density or a second-ink density of 0,
 *         with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToTrap(const double *secondInk, const double *firstInk,
                                            const double *overprint, const double *reference,
                                            int32_t status, int32_t response, double *trap);
/**
 * Dot gain of a tint over its nominal dot area, in percent points (never negative).
 *
 * @param[in]  solid          31 doubles: spectrum of the solid, in percent.
 * @param[in]  tint           31 doubles: spectrum of the tint, in percent.
 * @param[in]  reference      Paper spectrum (31 reflectances in percent) that the densities are
 *                            taken net of, or null for absolute densities.
 * @param[in]  status         DensityStatus 0..9.
 * @param[in]  response       DensityResponse 0..8.
 * @param[in]  nFactor        Yule-Nielsen factor n.
 * @param[in]  nominalDotArea Nominal dot area of the tint, in percent.
 * @param[out] dotGain        Dot gain in percent; 100.0 for n = 0 or NaN.
 * @return 1 on success; 0 for a null pointer or a failing density (nothing written), or for n =
 *         0 or NaN, which writes 100.0.
 */
TINTORA_API int32_t TINTORA_CALL ReflToDotGain(const double *solid, const double *tint,
                                               const double *reference, int32_t status,
                                               int32_t response, double nFactor,
                                               int32_t nominalDotArea, double *dotGain);
/**
 * Tint density for a dot area (inverse Yule-Nielsen).
 *
 * @param[in]  solidDensity   Density of the solid.
 * @param[in]  dotAreaPercent Dot area in percent.
 * @param[in]  nFactor        Yule-Nielsen factor n.
 * @param[out] tintDensity    The tint's density.
 * @return 1 on success; 0 for a null pointer or n = 0 or NaN, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL DensityFromDotArea(double solidDensity, double dotAreaPercent,
                                                    double nFactor, double *tintDensity);

/* ==== HiFi and Hexachrome constants ====================================== */

/**
 * Moves the HiFi bands (responses 4, 5, 6 of the density table) and reshapes those whose shape
 * is given. Not thread-safe.
 *
 * A peak is accepted only when (peak - 400) * 0.1 lies in [3, 28); a rejected peak keeps its
 * index and row and its shape is skipped. A shape summing to 0 or NaN, or whose scaled weights
 * do not fit 32-bit integers, leaves its row all zero.
 *
 * @param[in]  peakWavelengths 3 doubles: peak wavelengths in nm of responses 4, 5, 6; null
 *                             changes nothing.
 * @param[in]  shape4          7 doubles: band shape of response 4 at peak -30, -20, ..., +30 nm
 *                             (relative weights); null keeps the shape.
 * @param[in]  shape5          7 doubles: band shape of response 5, as shape4.
 * @param[in]  shape6          7 doubles: band shape of response 6, as shape4.
 */
TINTORA_API void TINTORA_CALL SetHiFiConstants(const double *peakWavelengths, const double *shape4,
                                               const double *shape5, const double *shape6);
/**
 * Reads the HiFi peaks and band shapes; null pointers are skipped.
 *
 * A shape is the row around the peak divided (as doubles) by the weight at the peak: infinities
 * or NaN where that weight is 0.
 *
 * @param[out] peakWavelengths 3 doubles: peak wavelengths in nm of responses 4, 5, 6.
 * @param[out] shape4          7 doubles: band shape of response 4.
 * @param[out] shape5          7 doubles: band shape of response 5.
 * @param[out] shape6          7 doubles: band shape of response 6.
 */
TINTORA_API void TINTORA_CALL GetHiFiConstants(double *peakWavelengths, double *shape4,
                                               double *shape5, double *shape6);
/**
 * Moves the Hexachrome bands (responses 7, 8); same rules as SetHiFiConstants. Not thread-safe.
 *
 * @param[in]  peakWavelengths 2 doubles: peak wavelengths in nm of responses 7, 8; null changes
 *                             nothing.
 * @param[in]  shape7          7 doubles: band shape of response 7; null keeps the shape.
 * @param[in]  shape8          7 doubles: band shape of response 8; null keeps the shape.
 */
TINTORA_API void TINTORA_CALL SetHexachromeConstants(const double *peakWavelengths,
                                                     const double *shape7, const double *shape8);
/**
 * Reads the Hexachrome peaks and band shapes; same rules as GetHiFiConstants.
 *
 * @param[out] peakWavelengths 2 doubles: peak wavelengths in nm of responses 7, 8.
 * @param[out] shape7          7 doubles: band shape of response 7.
 * @param[out] shape8          7 doubles: band shape of response 8.
 */
TINTORA_API void TINTORA_CALL GetHexachromeConstants(double *peakWavelengths, double *shape7,
                                                     double *shape8);

/* ==== Spectral X density ================================================= */

/**
 * Spectral X density: the density at one wavelength index of the spectrum smoothed by the
 * five-weight kernel, net of a reference if given.
 *
 * At indices 29 and 30 the kernel samples past 700 nm are left out of both its sums (sample and
 * reference alike). A spectrum without a positive smoothed density (e.g. at or above 100 %)
 * chooses the start index of the search, never an index below 2.
 *
 * @param[in]  sample          31 doubles: spectrum in percent; needed for a density or the
 *                             automatic choice.
 * @param[in]  reference       Paper spectrum (31 reflectances in percent) that the densities
 *                             are taken net of, or null for absolute densities.
 * @param[in]  wavelengthIndex 2..30: that index; 0: the status 3 visual density (ReflToDensity)
 *                             instead; any other value: the index is chosen from the sample.
 * @param[out] density         The density; may be null.
 * @param[out] chosenIndex     The wavelength index used, 0..30; may be null; not written for
 *                             wavelengthIndex 0.
 * @return With wavelengthIndex 0 the result of ReflToDensity; otherwise 1, or 0 with nothing
 *         written for a null sample where it is needed.
 */
TINTORA_API int32_t TINTORA_CALL CalculateSpectralXDensity(const double *sample,
                                                           const double *reference,
                                                           int32_t wavelengthIndex, double *density,
                                                           int32_t *chosenIndex);
/**
 * Near-maximum density bands of a spectrum, in increasing order of wavelength index.
 *
 * Without a positive smoothed density the maximum stays at the search's start index (2..9); a
 * run's entry starts with the run's first index, so every band names one of its own indices.
 *
 * @param[in]  sample     Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[out] points     TINTORA_MAX_SPECTRALX_POINTS caller-provided entries (12 bytes each):
 *                        at most 14 bands, and the entry after the last band gets density 0.
 * @param[out] pointCount Number of bands written, 1..14.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL FindMaxDensityPoints(const double *sample, SpectralXPoint *points,
                                                      int32_t *pointCount);
/**
 * Position in points of the band chosen by where the spectrum reflects most.
 *
 * Host indices are held to 0..31 as segment bounds, a bound behind the running position gives
 * an empty segment, and indices are compared in 64 bits; any pointCount is handled in constant
 * extra storage.
 *
 * @param[in]  sample     Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  points     pointCount entries as FindMaxDensityPoints writes them, in increasing
 *                        order of wavelengthIndex.
 * @param[in]  pointCount Number of entries in points.
 * @return The position 0..pointCount - 1 of the chosen band; 0 for a pointCount of 1 or less
 *         (nothing read) and for a null pointer.
 */
TINTORA_API int32_t TINTORA_CALL ChooseBPWavelen(const double *sample, const SpectralXPoint *points,
                                                 int32_t pointCount);
/**
 * Reads the Spectral X constants; null pointers are skipped.
 *
 * @param[out] tolerance         How far a wavelength's weighted reflectance sum may lie above
 *                               that of the densest wavelength and still count as near-maximum
 *                               (default 2.0).
 * @param[out] auxiliaryConstant Stored value that no computation reads (default 84.0).
 * @param[out] kernelCenter      Kernel weight at offset 0 (default 1.0).
 * @param[out] kernelNear        Kernel weight at offsets -1 and +1 (default 0.5).
 * @param[out] kernelFar         Kernel weight at offsets -2 and +2 (default 0.1).
 */
TINTORA_API void TINTORA_CALL GetSpectralXConstants(double *tolerance, double *auxiliaryConstant,
                                                    double *kernelCenter, double *kernelNear,
                                                    double *kernelFar);
/**
 * Replaces the Spectral X constants. Not thread-safe; a null pointer leaves its constant;
 * values are not tested.
 *
 * @param[in]  tolerance         Near-maximum tolerance (see GetSpectralXConstants).
 * @param[in]  auxiliaryConstant Auxiliary value, stored only.
 * @param[in]  kernelCenter      Kernel weight at offset 0.
 * @param[in]  kernelNear        Kernel weight at offsets -1 and +1.
 * @param[in]  kernelFar         Kernel weight at offsets -2 and +2.
 */
TINTORA_API void TINTORA_CALL SetSpectralXConstants(const double *tolerance,
                                                    const double *auxiliaryConstant,
                                                    const double *kernelCenter,
                                                    const double *kernelNear,
                                                    const double *kernelFar);

/* ==== Polarisation intercept and adjustment ============================== */

/**
 * Polarisation intercept: how far a sample's own status 1 filtered reflectance lies from the
 * reflectance that three measured densities imply, for the response in which the sample is
 * densest (the mean of the three when none stands out).
 *
 * @param[in]  sample    Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  density1  Measured red-response density.
 * @param[in]  density2  Measured green-response density.
 * @param[in]  density3  Measured blue-response density.
 * @param[out] intercept 10000 times the difference of the two reflectance factors.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToPolIntercept(const double *sample, double density1,
                                                    double density2, double density3,
                                                    double *intercept);
/**
 * Scales a spectrum by the polarisation factor of a response (a factor above 1, of 0 or NaN is
 * taken as 1); adjusted may equal sample.
 *
 * @param[in]  sample     Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  response   DensityResponse: 1 uses weight pair 0, 2 pair 1, 3 pairs 2 and 3, 0
 *                        all four; any other value leaves the spectrum unscaled.
 * @param[in]  targets    4 doubles: PolTargets of the spectrum; needed for responses 0..3 only.
 * @param[out] adjusted   31 doubles: the scaled spectrum, in percent.
 * @param[in]  polWeights The four weight arrays (31 doubles each); only those the response uses
 *                        need be non-null.
 * @return 1 on success; 0 for a null sample or adjusted, or (responses 0..3) null targets,
 *         polWeights or a weight array the response uses, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL PolReflAdjust(const double *sample, int32_t response,
                                               const double *targets, double *adjusted,
                                               const PolWeights *polWeights);

/* ==== Polarised density family =========================================== */

/**
 * DetermineDensityResponse of the polarisation-adjusted spectra (each scaled by the factor of
 * its own densest status 1 response).
 *
 * @param[in]  sample           Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  sampleTargets    4 doubles: PolTargets of the sample.
 * @param[in]  status           DensityStatus 0..9.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @return The response as DetermineDensityResponse gives it; 0 also for a failure.
 */
TINTORA_API int32_t TINTORA_CALL PolDetermineDensityResponse(
    const double *sample, const double *sampleTargets, int32_t status, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights);
/**
 * ReflToDensity of the polarisation-adjusted spectra.
 *
 * @param[in]  sample           Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  sampleTargets    4 doubles: PolTargets of the sample.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @param[in]  status           DensityStatus 0..9.
 * @param[in]  response         DensityResponse, with the meanings of ReflToDensity.
 * @param[out] density          The density.
 * @return 1 on success; 0 when an adjustment or ReflToDensity fails, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL PolReflToDensity(const double *sample, const double *sampleTargets,
                                                  const double *reference,
                                                  const double *referenceTargets,
                                                  const PolWeights *polWeights, int32_t status,
                                                  int32_t response, double *density);
/**
 * Polarised density set: each response measured on a copy of the spectrum scaled by its own
 * channel factor.
 *
 * The set is cleared before the export can fail on an adjustment.
 *
 * @param[in]  sample           Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  sampleTargets    4 doubles: PolTargets of the sample.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @param[in]  status           DensityStatus 0..9.
 * @param[out] set              9 doubles: the density set (DensitySet).
 * @return 1 on success; 0 for a null sample or set or a status outside 0..9 (nothing written),
 *         or for a failing adjustment (set cleared).
 */
TINTORA_API int32_t TINTORA_CALL PolReflToDensities(
    const double *sample, const double *sampleTargets, const double *reference,
    const double *referenceTargets, const PolWeights *polWeights, int32_t status, double *set);
/**
 * Grayness and hue error of the polarised density set (as ReflToHueGray).
 *
 * @param[in]  sample           Spectrum: 31 reflectances in percent at 400, 410, ..., 700 nm.
 * @param[in]  sampleTargets    4 doubles: PolTargets of the sample.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @param[in]  status           DensityStatus 0..9 except 5.
 * @param[out] grayness         Grayness in percent.
 * @param[out] hueError         Hue error in percent.
 * @return 1 on success; 0 for a null pointer, an invalid status or a failing adjustment, with
 *         nothing written.
 */
TINTORA_API int32_t TINTORA_CALL PolReflToHueGray(const double *sample, const double *sampleTargets,
                                                  const double *reference,
                                                  const double *referenceTargets,
                                                  const PolWeights *polWeights, int32_t status,
                                                  double *grayness, double *hueError);
/**
 * ReflToDotArea of the polarisation-adjusted spectra.
 *
 * @param[in]  solid            31 doubles: spectrum of the solid, in percent.
 * @param[in]  solidTargets     4 doubles: PolTargets of the solid.
 * @param[in]  tint             31 doubles: spectrum of the tint, in percent.
 * @param[in]  tintTargets      4 doubles: PolTargets of the tint.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @param[in]  status           DensityStatus 0..9.
 * @param[in]  response         DensityResponse 0..8.
 * @param[in]  nFactor          Yule-Nielsen factor n.
 * @param[out] dotArea          Dot area in percent; 100.0 for n = 0 or NaN.
 * @return 1 on success; 0 for a failing adjustment or density (nothing written), or for n = 0
 *         or NaN, which writes 100.0.
 */
TINTORA_API int32_t TINTORA_CALL PolReflToDotArea(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, double *dotArea);
/**
 * ReflToDotGain of the polarisation-adjusted spectra.
 *
 * @param[in]  solid            31 doubles: spectrum of the solid, in percent.
 * @param[in]  solidTargets     4 doubles: PolTargets of the solid.
 * @param[in]  tint             31 doubles: spectrum of the tint, in percent.
 * @param[in]  tintTargets      4 doubles: PolTargets of the tint.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @param[in]  status           DensityStatus 0..9.
 * @param[in]  response         DensityResponse 0..8.
 * @param[in]  nFactor          Yule-Nielsen factor n.
 * @param[in]  nominalDotArea   Nominal dot area of the tint, in percent.
 * @param[out] dotGain          Dot gain in percent; 100.0 for n = 0 or NaN.
 * @return 1 on success; 0 for a failing adjustment or density (nothing written), or for n = 0
 *         or NaN, which writes 100.0.
 */
TINTORA_API int32_t TINTORA_CALL PolReflToDotGain(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double nFactor, int32_t nominalDotArea, double *dotGain);
/**
 * ReflToPrintContrast of the polarisation-adjusted spectra.
 *
 * @param[in]  solid            31 doubles: spectrum of the solid, in percent.
 * @param[in]  solidTargets     4 doubles: PolTargets of the solid.
 * @param[in]  tint             31 doubles: spectrum of the tint, in percent.
 * @param[in]  tintTargets      4 doubles: PolTargets of the tint.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @param[in]  status           DensityStatus 0..9.
 * @param[in]  response         DensityResponse 0..8.
 * @param[out] printContrast    Print contrast in percent.
 * @return 1 on success; 0 when an adjustment or ReflToPrintContrast fails, with nothing
 *         written.
 */
TINTORA_API int32_t TINTORA_CALL PolReflToPrintContrast(
    const double *solid, const double *solidTargets, const double *tint, const double *tintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *printContrast);
/**
 * ReflToTrap of the polarisation-adjusted spectra.
 *
 * @param[in]  secondInk        31 doubles: spectrum of the ink printed second, in percent.
 * @param[in]  secondInkTargets 4 doubles: PolTargets of the second ink.
 * @param[in]  firstInk         31 doubles: spectrum of the ink printed first, in percent.
 * @param[in]  firstInkTargets  4 doubles: PolTargets of the first ink.
 * @param[in]  overprint        31 doubles: spectrum of the overprint, in percent.
 * @param[in]  overprintTargets 4 doubles: PolTargets of the overprint.
 * @param[in]  reference        Paper spectrum (31 reflectances in percent) that the densities
 *                              are taken net of, or null for absolute densities.
 * @param[in]  referenceTargets 4 doubles: PolTargets of the reference; not read when reference
 *                              is null.
 * @param[in]  polWeights       The four weight arrays (31 doubles each).
 * @param[in]  status           DensityStatus 0..9.
 * @param[in]  response         DensityResponse 0..8.
 * @param[out] trap             Apparent trap in percent.
 * @return 1 on success; 0 when an adjustment or ReflToTrap fails, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL PolReflToTrap(
    const double *secondInk, const double *secondInkTargets, const double *firstInk,
    const double *firstInkTargets, const double *overprint, const double *overprintTargets,
    const double *reference, const double *referenceTargets, const PolWeights *polWeights,
    int32_t status, int32_t response, double *trap);

/* ==== Colour at equivalent density ======================================= */

/**
 * Spectrum of a sample brought by Kubelka-Munk K/S scaling to the standard's density.
 *
 * A ratio of densities that is not positive (a sample of no density) gives the sample itself.
 *
 * @param[in]  standard   31 doubles: spectrum of the standard ink, in percent.
 * @param[in]  sample     31 doubles: spectrum of the sample ink, in percent.
 * @param[in]  status     DensityStatus 0..9.
 * @param[out] equivalent 31 doubles: the scaled sample spectrum, in percent.
 * @return 1 on success; 0 for a null pointer or a status outside 0..9, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ColorAtEquivalentDensity(const double *standard,
                                                          const double *sample, int32_t status,
                                                          double *equivalent);

/* ==== Overprint prediction =============================================== */

/**
 * Overprint spectrum of two inks, adding their optical densities; overprint may equal an input.
 *
 * A reflectance of 0 or below has no light (density 999): the overprint is 0 there.
 *
 * @param[in]  refl1     31 doubles: spectrum of the first ink, in percent.
 * @param[in]  refl2     31 doubles: spectrum of the second ink, in percent.
 * @param[out] overprint 31 doubles: the overprint spectrum, in percent.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL CombineInkColors(const double *refl1, const double *refl2,
                                                  double *overprint);
/**
 * Overprint spectrum of three inks: ((refl1 with refl2) with refl3); the order matters.
 * overprint may equal an input.
 *
 * @param[in]  refl1     31 doubles: spectrum of the first ink, in percent.
 * @param[in]  refl2     31 doubles: spectrum of the second ink, in percent.
 * @param[in]  refl3     31 doubles: spectrum of the third ink, in percent.
 * @param[out] overprint 31 doubles: the overprint spectrum, in percent.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL Combine3InkColors(const double *refl1, const double *refl2,
                                                   const double *refl3, double *overprint);
/**
 * Mean of two colour triples.
 *
 * @param[in]  color1   3 doubles: first colour triple.
 * @param[in]  color2   3 doubles: second colour triple.
 * @param[out] combined 3 doubles: the mean, component by component.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL CombineInkColorsEx(const double *color1, const double *color2,
                                                    double *combined);
/**
 * Sum of thirds (factor 0.3333333) of three colour triples.
 *
 * @param[in]  color1   3 doubles: first colour triple.
 * @param[in]  color2   3 doubles: second colour triple.
 * @param[in]  color3   3 doubles: third colour triple.
 * @param[out] combined 3 doubles: the combination, component by component.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL Combine3InkColorsEx(const double *color1, const double *color2,
                                                     const double *color3, double *combined);

/* ==== Tint and multi-ink estimation ====================================== */

/**
 * Packed device RGB of a tint: its lightness interpolated between substrate and ink, a* and b*
 * those of the ink.
 *
 * @param[in]  ink         31 doubles: spectrum of the solid ink, in percent.
 * @param[in]  substrate   31 doubles: spectrum of the substrate, in percent.
 * @param[in]  tintPercent Tint in percent; not limited (other values extrapolate L*).
 * @param[in]  illuminant  IlluminantObserver 0..17.
 * @param[out] rgb         Red in bits 0-7, green in 8-15, blue in 16-23.
 * @return 1 on success; 0 for a null pointer or an index outside 0..17, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL CalculateTintColor(const double *ink, const double *substrate,
                                                    int32_t tintPercent, int32_t illuminant,
                                                    int32_t *rgb);
/**
 * Linear tint spectrum between substrate (0 %) and solid ink (100 %).
 *
 * The percentage is not tested (values beyond 0..100 extrapolate); 100 - percent is formed in
 * double, so every int32 value is exact.
 *
 * @param[in]  ink         31 doubles: spectrum of the solid ink, in percent.
 * @param[in]  tintPercent Tint in percent.
 * @param[in]  substrate   31 doubles: spectrum of the substrate, in percent.
 * @param[out] tint        31 doubles: the tint spectrum, in percent.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateReflsForTintColor(const double *ink, int32_t tintPercent,
                                                           const double *substrate, double *tint);
/**
 * Overprint spectrum of 1..3 inks at tint percentages: each ink's linear tint, combined as
 * CombineInkColors does in the order given.
 *
 * An ink at 100 % is taken bit for bit.
 *
 * @param[in]  inkCount     Number of inks, 1..3.
 * @param[in]  inks         inkCount spectra of 31 reflectances in percent, one after another.
 * @param[in]  tintPercents inkCount tint percentages, 0..100.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent.
 * @param[out] overprint    31 doubles: the overprint spectrum, in percent.
 * @return 1 on success; 0 for a null pointer, an inkCount outside 1..3 or a percentage outside
 *         0..100, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateRefls(int32_t inkCount, const double *inks,
                                               const int32_t *tintPercents, const double *substrate,
                                               double *overprint);
/**
 * Linear tint of a colour triple between substrate (0 %) and ink (100 %).
 *
 * @param[in]  ink         3 doubles: colour triple of the solid ink.
 * @param[in]  tintPercent Tint in percent, 0..100.
 * @param[in]  substrate   3 doubles: colour triple of the substrate.
 * @param[out] tint        3 doubles: colour triple of the tint.
 * @return 1 on success; 0 for a null pointer or a percentage outside 0..100, with nothing
 *         written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateTintColor(const double *ink, int32_t tintPercent,
                                                   const double *substrate, double *tint);
/**
 * Colour triple of 1..3 inks at tint percentages (linear tints, combined as CombineInkColorsEx
 * and Combine3InkColorsEx do).
 *
 * An ink at 100 % is taken bit for bit.
 *
 * @param[in]  inkCount     Number of inks, 1..3.
 * @param[in]  inks         inkCount colour triples, one after another.
 * @param[in]  tintPercents inkCount tint percentages, 0..100.
 * @param[in]  substrate    3 doubles: colour triple of the substrate.
 * @param[out] color        3 doubles: the estimated colour triple.
 * @return 1 on success; 0 for a null pointer, an inkCount outside 1..3 or a percentage outside
 *         0..100, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateColor(int32_t inkCount, const double *inks,
                                               const int32_t *tintPercents, const double *substrate,
                                               double *color);
/**
 * EstimateRefls with the inks given by separate pointers; a required ink that is null, other
 * than ink1, acts as zeros.
 *
 * @param[in]  inkCount     Number of inks, 1..3.
 * @param[in]  ink1         31 doubles: spectrum of the first ink, in percent; required.
 * @param[in]  ink2         31 doubles: spectrum of the second ink; read when inkCount >= 2.
 * @param[in]  ink3         31 doubles: spectrum of the third ink; read when inkCount is 3.
 * @param[in]  tintPercents inkCount tint percentages, 0..100.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent.
 * @param[out] overprint    31 doubles: the overprint spectrum, in percent.
 * @return 1 on success; 0 for a null ink1 or another null pointer, an inkCount outside 1..3 or
 *         a percentage outside 0..100, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateReflsEx(int32_t inkCount, const double *ink1,
                                                 const double *ink2, const double *ink3,
                                                 const int32_t *tintPercents,
                                                 const double *substrate, double *overprint);

/* ==== Best-visual-colour estimation ====================================== */

/**
 * Saunderson-corrected geometric tint spectrum between substrate and ink (never above the
 * substrate).
 *
 * A value of 0 or below (taken as 0) reflects nothing: the tint is 0 there when the substrate
 * is 0 or the ink is 0 with a tint above 0 %, the substrate when the ink is 0 at 0 % or below.
 *
 * @param[in]  ink         31 doubles: spectrum of the solid ink, in percent.
 * @param[in]  tintPercent Tint in percent.
 * @param[in]  substrate   31 doubles: spectrum of the substrate, in percent.
 * @param[out] tint        31 doubles: the tint spectrum, in percent.
 * @return 1 on success; 0 for a null pointer, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateReflsForTintColorForBestVisualColor(
    const double *ink, int32_t tintPercent, const double *substrate, double *tint);
/**
 * EstimateRefls with the best-visual tint estimate
 * (EstimateReflsForTintColorForBestVisualColor); an ink at 100 % is taken bit for bit.
 *
 * @param[in]  inkCount     Number of inks, 1..3.
 * @param[in]  inks         inkCount spectra of 31 reflectances in percent, one after another.
 * @param[in]  tintPercents inkCount tint percentages, 0..100.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent.
 * @param[out] overprint    31 doubles: the overprint spectrum, in percent.
 * @return 1 on success; 0 for a null pointer, an inkCount outside 1..3 or a percentage outside
 *         0..100, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateReflsForBestVisualColor(int32_t inkCount,
                                                                 const double *inks,
                                                                 const int32_t *tintPercents,
                                                                 const double *substrate,
                                                                 double *overprint);
/**
 * EstimateReflsEx with the best-visual tint estimate: a null ink2 or ink3 that inkCount
 * requires acts as zeros and so gives an overprint of 0 wherever its tint is above 0 %.
 *
 * @param[in]  inkCount     Number of inks, 1..3.
 * @param[in]  ink1         31 doubles: spectrum of the first ink, in percent; required.
 * @param[in]  ink2         31 doubles: spectrum of the second ink; read when inkCount >= 2.
 * @param[in]  ink3         31 doubles: spectrum of the third ink; read when inkCount is 3.
 * @param[in]  tintPercents inkCount tint percentages, 0..100.
 * @param[in]  substrate    31 doubles: spectrum of the substrate, in percent.
 * @param[out] overprint    31 doubles: the overprint spectrum, in percent.
 * @return 1 on success; 0 for a null ink1 or another null pointer, an inkCount outside 1..3 or
 *         a percentage outside 0..100, with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL EstimateReflsExForBestVisualColor(
    int32_t inkCount, const double *ink1, const double *ink2, const double *ink3,
    const int32_t *tintPercents, const double *substrate, double *overprint);

/* ==== a*b* error weights ================================================= */

/**
 * Per-wavelength a* and b* error weights of a sample against a standard, scaled to a peak
 * magnitude of 100.
 *
 * A curve without a non-zero term is all 0.0.
 *
 * @param[in]  standard   31 doubles: spectrum of the standard, in percent.
 * @param[in]  sample     31 doubles: spectrum of the sample, in percent.
 * @param[in]  illuminant IlluminantObserver 0..17.
 * @param[out] aWeights   31 doubles: a* error weight per wavelength; may be null if bWeights is
 *                        not.
 * @param[out] bWeights   31 doubles: b* error weight per wavelength; may be null if aWeights is
 *                        not.
 * @return 1 on success; 0 for a null spectrum, both outputs null or an index outside 0..17,
 *         with nothing written.
 */
TINTORA_API int32_t TINTORA_CALL ReflToABErrorWeights(const double *standard, const double *sample,
                                                      int32_t illuminant, double *aWeights,
                                                      double *bWeights);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TINTORA_H */
