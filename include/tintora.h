/*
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
 *    export leaves its outputs untouched unless its line names a failure value.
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

#define TINTORA_NUM_WAVELENGTHS 31          /* 400, 410, ..., 700 nm */
#define TINTORA_FIRST_WAVELENGTH_NM 400
#define TINTORA_WAVELENGTH_STEP_NM 10
#define TINTORA_NUM_ILLUMINANT_OBSERVERS 18 /* IlluminantObserver 0..17 */
#define TINTORA_NUM_STATUSES 10             /* DensityStatus 0..9 */
#define TINTORA_NUM_RESPONSES 9             /* DensityResponse 0..8 */
#define TINTORA_VERBAL_TEXT_SIZE 11         /* bytes per VerbalColorDifference buffer */
#define TINTORA_MAX_SPECTRALX_POINTS 15     /* entries a FindMaxDensityPoints caller provides */

/* IlluminantObserver: even values use the 2 degree observer, odd the 10 degree. */
enum {
    TINTORA_A_2 = 0, TINTORA_A_10 = 1,
    TINTORA_C_2 = 2, TINTORA_C_10 = 3,
    TINTORA_D50_2 = 4, TINTORA_D50_10 = 5,
    TINTORA_D65_2 = 6, TINTORA_D65_10 = 7,
    TINTORA_F2_2 = 8, TINTORA_F2_10 = 9,
    TINTORA_F7_2 = 10, TINTORA_F7_10 = 11,
    TINTORA_F11_2 = 12, TINTORA_F11_10 = 13,
    TINTORA_NB_2 = 14, TINTORA_NB_10 = 15, /* narrow-band lamp */
    TINTORA_D75_2 = 16, TINTORA_D75_10 = 17
};

/* DensityStatus */
enum {
    TINTORA_STATUS_0 = 0, TINTORA_STATUS_1 = 1, TINTORA_STATUS_2 = 2, TINTORA_STATUS_3 = 3,
    TINTORA_STATUS_SINGLE_WAVELENGTH = 4, /* "response" is a wavelength in nm */
    TINTORA_STATUS_SPECTRAL_X = 5,        /* "response" is a wavelength index */
    TINTORA_STATUS_HIFI = 6,
    TINTORA_STATUS_HEXACHROME = 7,
    TINTORA_STATUS_CCR_8 = 8,
    TINTORA_STATUS_CCR_9 = 9
};

/* DensityResponse */
enum {
    TINTORA_RESPONSE_VISUAL = 0,
    TINTORA_RESPONSE_RED = 1,   /* measures cyan ink */
    TINTORA_RESPONSE_GREEN = 2, /* measures magenta ink */
    TINTORA_RESPONSE_BLUE = 3,  /* measures yellow ink */
    TINTORA_RESPONSE_HIFI_4 = 4, TINTORA_RESPONSE_HIFI_5 = 5, TINTORA_RESPONSE_HIFI_6 = 6,
    TINTORA_RESPONSE_HEXACHROME_7 = 7, TINTORA_RESPONSE_HEXACHROME_8 = 8
};

/* ---- Shared types -------------------------------------------------------
 * The exports take plain pointers; these types say what they point at.      */

typedef double ReflSpectrum[TINTORA_NUM_WAVELENGTHS]; /* percent, 400..700 nm */
typedef double ColorTriple[3];  /* XYZ, L*a*b*, L*C*h, L*u*v*, Yxy or Hunter Lab */
typedef double DensitySet[TINTORA_NUM_RESPONSES]; /* entry r: density of response r */
typedef double PolTargets[4];   /* targets of weight pairs 0..3 for one spectrum */

/* Four weight arrays of 31 doubles each, paired with PolTargets 0..3. */
typedef struct PolWeights {
    const double *weights[4];
} PolWeights;

/* One near-maximum band of the Spectral X choice. Arrays of points are packed
 * in 12-byte entries (a double, then a 32-bit index, no padding), as hosts lay
 * them out; the struct is 4-byte aligned, so never take &p->density as a
 * double pointer. */
#pragma pack(push, 4)
typedef struct SpectralXPoint {
    double density;          /* Spectral X density at wavelengthIndex */
    int32_t wavelengthIndex; /* 0..30 */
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

/* XYZ of a spectrum under IlluminantObserver 0..17 (white has Y near 100). */
TINTORA_API int32_t TINTORA_CALL ReflToXYZ(const double *sample, int32_t illuminantObserver,
                                            double *xyz);
/* Number of IlluminantObserver values: 18. */
TINTORA_API int32_t TINTORA_CALL GetNumIlluminantObservers(void);
/* Per-wavelength X, Y, Z contributions (31 each) of a spectrum. */
TINTORA_API int32_t TINTORA_CALL ReflToXYZs(const double *sample, int32_t illuminantObserver,
                                             double *xContributions, double *yContributions,
                                             double *zContributions);

/* ==== CIE colour spaces ================================================== */

/* L*a*b* of a spectrum. */
TINTORA_API int32_t TINTORA_CALL ReflToCIELAB(const double *sample, int32_t illuminantObserver,
                                               double *lab);
/* L*C*h of a spectrum (a*, b* rounded to hundredths before C* and h). */
TINTORA_API int32_t TINTORA_CALL ReflToCIELCH(const double *sample, int32_t illuminantObserver,
                                               double *lch);
/* L*a*b* of XYZ relative to the white point of the index. */
TINTORA_API int32_t TINTORA_CALL XYZToCIELab(const double *xyz, int32_t illuminantObserver,
                                              double *lab);
/* L*C*h of XYZ. */
TINTORA_API int32_t TINTORA_CALL XYZToCIELCH(const double *xyz, int32_t illuminantObserver,
                                              double *lch);
/* L*C*h of L*a*b*: a*, b* rounded to hundredths, a* of 0 taken as 0.000001, 0 <= h < 360. */
TINTORA_API int32_t TINTORA_CALL CIELabToCIELCH(const double *lab, double *lch);
/* XYZ of L*a*b* (intermediate ratios rounded to millionths). */
TINTORA_API int32_t TINTORA_CALL LabToXYZ(const double *lab, int32_t illuminantObserver,
                                           double *xyz);
/* Chromaticities x, y, z; a zero or NaN sum writes 0, 0, 0 and returns 0. */
TINTORA_API int32_t TINTORA_CALL XYZToxyz(const double *xyz, double *x, double *y, double *z);
/* L*u*v* of XYZ; X = Y = Z = 0 gives NaN u*, v* with result 1. */
TINTORA_API int32_t TINTORA_CALL XYZToCIELUV(const double *xyz, int32_t illuminantObserver,
                                              double *luv);
/* L*u*v* of a spectrum. */
TINTORA_API int32_t TINTORA_CALL ReflToCIELUV(const double *sample, int32_t illuminantObserver,
                                               double *luv);
/* Y, x, y of a spectrum; a zero or NaN sum writes 0, 0, 0 and returns 0. */
TINTORA_API int32_t TINTORA_CALL ReflToCIEYxy(const double *sample, int32_t illuminantObserver,
                                               double *yxy);
/* Y, x, y of XYZ (the index is validated only); a zero or NaN sum writes zeros, returns 0. */
TINTORA_API int32_t TINTORA_CALL XYZToCIEYxy(const double *xyz, int32_t illuminantObserver,
                                              double *yxy);

/* ==== Device RGB ========================================================= */

/* Packed device colour (red bits 0-7, green 8-15, blue 16-23) of a spectrum. */
TINTORA_API int32_t TINTORA_CALL ReflToRGB(const double *sample, int32_t illuminantObserver,
                                            int32_t *colour);
/* Packed device colour of XYZ through the fixed matrix and encoding table. */
TINTORA_API int32_t TINTORA_CALL XYZtoRGB(const double *xyz, int32_t *colour);

/* ==== Hunter Lab, whiteness, brightness ================================== */

/* Blue-region brightness of a spectrum (weights sum to 99.999). */
TINTORA_API int32_t TINTORA_CALL ReflToBrightness(const double *sample, double *brightness);
/* Hunter L, a, b; fails when X + Y + Z is 0; L = a = b = 0 when Y/Yn is not positive. */
TINTORA_API int32_t TINTORA_CALL ReflToHunterLAB(const double *sample, int32_t illuminantObserver,
                                                  double *hunterLab);
/* ASTM E313-98 whiteness of a spectrum; invalid index or range writes -999.0, returns 0. */
TINTORA_API int32_t TINTORA_CALL ReflToWhiteE313_98(const double *sample,
                                                     int32_t illuminantObserver,
                                                     double *whiteness);
/* ASTM E313-98 whiteness of Y, x, y for indices 2..7; otherwise -999.0 and 0. */
TINTORA_API int32_t TINTORA_CALL CIEYxyToWhiteE313_98(const double *yxy,
                                                       int32_t illuminantObserver,
                                                       double *whiteness);

/* ==== Colour-difference formulas ========================================= */

/* CMC(l:c) of sample lab1 against standard lab2; a zero weight writes 999.0, returns 0. */
TINTORA_API int32_t TINTORA_CALL LabToDEcmc(const double *lab1, const double *lab2,
                                             double weightL, double weightC, double *deltaE);
/* CIE 1976 Delta E*ab. */
TINTORA_API int32_t TINTORA_CALL LabToDElab(const double *lab1, const double *lab2,
                                             double *deltaE);
/* Signed metric hue difference, positive when lab2 lies counter-clockwise of lab1. */
TINTORA_API int32_t TINTORA_CALL LabToDH(const double *lab1, const double *lab2, double *deltaH);
/* CIE 1994 Delta E with lab2 as the standard; weights are not tested. */
TINTORA_API int32_t TINTORA_CALL LabToDE94(const double *lab1, const double *lab2,
                                            double weightL, double weightC, double *deltaE);

/* ==== CIEDE2000 ========================================================== */

/* CIEDE2000 with kL, kC (below 0.001 taken as single-precision 0.001) and kH = 1. */
TINTORA_API int32_t TINTORA_CALL LabToDE2000(const double *lab1, const double *lab2,
                                              double weightL, double weightC, double *deltaE);

/* ==== Metamerism ========================================================= */

/* Sum of the Delta E*ab of the pair under the two conditions. */
TINTORA_API int32_t TINTORA_CALL Metamerism(const double *refl1, const double *refl2,
                                             int32_t illuminant1, int32_t illuminant2,
                                             double *metamerismIndex);
/* DIN 6172 metamerism index (change of the pair's difference vector). */
TINTORA_API int32_t TINTORA_CALL ReflToDIN6172(const double *refl1, const double *refl2,
                                                int32_t referenceIlluminant,
                                                int32_t testIlluminant, double *metamerismIndex);

/* ==== Verbal colour difference =========================================== */

/* Words for sample against standard; mode 0 a*b*, 1 chroma/hue, other: lightness only.
 * Each buffer holds at least TINTORA_VERBAL_TEXT_SIZE bytes. */
TINTORA_API int32_t TINTORA_CALL VerbalColorDifference(const double *standard,
                                                        const double *sample,
                                                        int32_t illuminant, int32_t mode,
                                                        char *lightnessText, char *secondText,
                                                        char *thirdText);

/* ==== Chromatic test ===================================================== */

/* 1 if the spectrum is chromatic under the index (low 8 bits used), 0 otherwise or on failure. */
TINTORA_API int32_t TINTORA_CALL IsChromatic(const double *sample, int32_t illuminantObserver);
/* Reads the four stored achromatic constants; a null pointer is skipped. */
TINTORA_API void TINTORA_CALL GetAChromaticConstants(double *lightness1, double *lightness2,
                                                      double *chroma1, double *chroma2);
/* Replaces the achromatic limit line. Not thread-safe. Any null pointer, or
 * lightness1 == lightness2 (a vertical line), changes nothing. */
TINTORA_API void TINTORA_CALL SetAChromaticConstants(const double *lightness1,
                                                      const double *lightness2,
                                                      const double *chroma1,
                                                      const double *chroma2);
/* 1 if L*, C* of an L*C*h triple lie above the achromatic limit; 0 otherwise or for null. */
TINTORA_API int32_t TINTORA_CALL IsChromaticLCH(const double *lch);

/* ==== Density tables and single densities ================================ */

/* Density of a spectrum through one status and response, net of reference if given.
 * Status 4 takes a wavelength of 391..709 nm (range tested before any arithmetic),
 * statuses 5 and 9 a wavelength index 0..30. */
TINTORA_API int32_t TINTORA_CALL ReflToDensity(const double *sample, const double *reference,
                                                int32_t status, int32_t response,
                                                double *density);
/* Number of density statuses: 10. */
TINTORA_API int32_t TINTORA_CALL GetNumStatuses(void);
/* Number of density responses: 9. */
TINTORA_API int32_t TINTORA_CALL GetNumResponses(void);
/* A response row normalised to a peak of 100, with its first, peak and last wavelength;
 * 0 for a row without positive weight, and 0 with nothing written for a status
 * outside 0..9, a response outside 0..8 or a null weights pointer. */
TINTORA_API int32_t TINTORA_CALL GetNormalizedDensityWeights(int32_t status, int32_t response,
                                                              double *weights,
                                                              double *firstWavelength,
                                                              double *peakWavelength,
                                                              double *lastWavelength);
/* Number of responses of a status, 0 for an invalid status. */
TINTORA_API int32_t TINTORA_CALL GetNumStatusResponses(int32_t status);
/* Integrated reflectance of a flat spectrum of the given density (> 0), responses 1..8. */
TINTORA_API int32_t TINTORA_CALL DensitytoIntegratedRefl(double density, int32_t status,
                                                          int32_t response,
                                                          double *integratedRefl);
/* Filtered reflectance in percent through a table row, at least about 0.001. */
TINTORA_API int32_t TINTORA_CALL ReflToReflDensity(const double *sample, int32_t status,
                                                    int32_t response, double *reflectance);

/* ==== Density sets, hue error, grayness ================================== */

/* Density set of a status; clears the set before it can fail on a density. */
TINTORA_API int32_t TINTORA_CALL ReflToDensities(const double *sample, const double *reference,
                                                  int32_t status, double *set);
/* Preucil grayness and hue error of a spectrum (status 0..9, not 5). */
TINTORA_API int32_t TINTORA_CALL ReflToHueGray(const double *sample, const double *reference,
                                                int32_t status, double *grayness,
                                                double *hueError);
/* Preucil grayness and hue error of three colour densities. */
TINTORA_API int32_t TINTORA_CALL DensityToHueGray(double density1, double density2,
                                                   double density3, double *grayness,
                                                   double *hueError);

/* ==== Automatic response selection ======================================= */

/* Response of a status in which the ink is densest (status 4: a wavelength in nm,
 * status 5: a wavelength index); 0 also for a failure or an achromatic sample. */
TINTORA_API int32_t TINTORA_CALL DetermineDensityResponse(const double *sample, int32_t status,
                                                           const double *reference);

/* ==== CCR densities ====================================================== */

/* CCR density set of status 8 or 9; a null set returns 0 before computing. */
TINTORA_API int32_t TINTORA_CALL CalculateCCRDensities(const double *sample,
                                                        const double *reference, int32_t status,
                                                        double *set);

/* ==== Dot area, dot gain, print contrast, trap =========================== */

/* Yule-Nielsen dot area of a tint from spectra; n = 0 or NaN writes 100.0 and returns 0. */
TINTORA_API int32_t TINTORA_CALL ReflToDotArea(const double *solid, const double *tint,
                                                const double *reference, int32_t status,
                                                int32_t response, double nFactor,
                                                double *dotArea);
/* Yule-Nielsen dot area from densities; n = 0 or NaN writes 100.0 and returns 0. */
TINTORA_API int32_t TINTORA_CALL DensityToDotArea(double solidDensity, double tintDensity,
                                                   double nFactor, double *dotArea);
/* Print contrast of a tint against the solid from densities. */
TINTORA_API int32_t TINTORA_CALL DensityToPrintContrast(double solidDensity, double tintDensity,
                                                         double *printContrast);
/* Preucil apparent trap from densities (the ink printed second comes first). */
TINTORA_API int32_t TINTORA_CALL DensityToTrap(double overprintDensity, double secondInkDensity,
                                                double firstInkDensity, double *trap);
/* Print contrast from spectra. */
TINTORA_API int32_t TINTORA_CALL ReflToPrintContrast(const double *solid, const double *tint,
                                                      const double *reference, int32_t status,
                                                      int32_t response, double *printContrast);
/* Apparent trap from spectra of the second ink, the first ink and their overprint. */
TINTORA_API int32_t TINTORA_CALL ReflToTrap(const double *secondInk, const double *firstInk,
                                             const double *overprint, const double *reference,
                                             int32_t status, int32_t response, double *trap);
/* Dot gain over a nominal dot area (never negative); n = 0 or NaN writes 100.0, returns 0. */
TINTORA_API int32_t TINTORA_CALL ReflToDotGain(const double *solid, const double *tint,
                                                const double *reference, int32_t status,
                                                int32_t response, double nFactor,
                                                int32_t nominalDotArea, double *dotGain);
/* Tint density for a dot area in percent (inverse Yule-Nielsen). */
TINTORA_API int32_t TINTORA_CALL DensityFromDotArea(double solidDensity, double dotAreaPercent,
                                                     double nFactor, double *tintDensity);

/* ==== HiFi and Hexachrome constants ====================================== */

/* Moves the HiFi bands (responses 4, 5, 6) and reshapes those whose shape is given.
 * Not thread-safe. A peak is accepted only when (peak - 400) * 0.1 lies in [3, 28);
 * a rejected peak keeps its index and row and its shape is skipped; a null
 * peakWavelengths changes nothing. A shape summing to 0 or NaN, or whose scaled
 * weights do not fit 32-bit integers, leaves its row all zero. */
TINTORA_API void TINTORA_CALL SetHiFiConstants(const double *peakWavelengths,
                                                const double *shape4, const double *shape5,
                                                const double *shape6);
/* Reads the HiFi peaks (nm) and band shapes; null pointers are skipped. A shape is
 * the row around the peak divided (as doubles) by the weight at the peak: infinities
 * or NaN where that weight is 0. */
TINTORA_API void TINTORA_CALL GetHiFiConstants(double *peakWavelengths, double *shape4,
                                                double *shape5, double *shape6);
/* Moves the Hexachrome bands (responses 7, 8); same rules as SetHiFiConstants. */
TINTORA_API void TINTORA_CALL SetHexachromeConstants(const double *peakWavelengths,
                                                      const double *shape7,
                                                      const double *shape8);
/* Reads the Hexachrome peaks (nm) and band shapes; same rules as GetHiFiConstants. */
TINTORA_API void TINTORA_CALL GetHexachromeConstants(double *peakWavelengths, double *shape7,
                                                      double *shape8);

/* ==== Spectral X density ================================================= */

/* Smoothed single-wavelength density at a given (2..30) or chosen index; 0 gives the
 * status 3 visual density. density and chosenIndex may be null. At 29 and 30 the kernel
 * samples past 700 nm are left out of both its sums (sample and reference alike). Where
 * the sample is needed (a density, or the automatic choice) a null sample returns 0 with
 * nothing written. A spectrum without a positive smoothed density (e.g. at or above
 * 100 %) chooses the start index of the search, never an index below 2. */
TINTORA_API int32_t TINTORA_CALL CalculateSpectralXDensity(const double *sample,
                                                            const double *reference,
                                                            int32_t wavelengthIndex,
                                                            double *density,
                                                            int32_t *chosenIndex);
/* Near-maximum density bands of a spectrum into 15 caller-provided entries: at most 14
 * bands, the entry after them gets density 0. Without a positive smoothed density the
 * maximum stays at the search's start index (2..9); a run's entry starts with the run's
 * first index, so every band names one of its own indices. */
TINTORA_API int32_t TINTORA_CALL FindMaxDensityPoints(const double *sample,
                                                       SpectralXPoint *points,
                                                       int32_t *pointCount);
/* Position in points of the band chosen by where the spectrum reflects most; 0 for a
 * pointCount of 1 or less (nothing read). Host indices are held to 0..31 as segment
 * bounds, a bound behind the running position gives an empty segment, and indices are
 * compared in 64 bits; any pointCount is handled in constant extra storage. */
TINTORA_API int32_t TINTORA_CALL ChooseBPWavelen(const double *sample,
                                                  const SpectralXPoint *points,
                                                  int32_t pointCount);
/* Reads the Spectral X constants; null pointers are skipped. */
TINTORA_API void TINTORA_CALL GetSpectralXConstants(double *tolerance, double *auxiliaryConstant,
                                                     double *kernelCenter, double *kernelNear,
                                                     double *kernelFar);
/* Replaces the Spectral X constants. Not thread-safe; a null pointer leaves its constant. */
TINTORA_API void TINTORA_CALL SetSpectralXConstants(const double *tolerance,
                                                     const double *auxiliaryConstant,
                                                     const double *kernelCenter,
                                                     const double *kernelNear,
                                                     const double *kernelFar);

/* ==== Polarisation intercept and adjustment ============================== */

/* Difference between a sample's status 1 filtered reflectance and three densities. */
TINTORA_API int32_t TINTORA_CALL ReflToPolIntercept(const double *sample, double density1,
                                                     double density2, double density3,
                                                     double *intercept);
/* Scales a spectrum by the polarisation factor of a response; adjusted may equal sample. */
TINTORA_API int32_t TINTORA_CALL PolReflAdjust(const double *sample, int32_t response,
                                                const double *targets, double *adjusted,
                                                const PolWeights *polWeights);

/* ==== Polarised density family =========================================== */

/* DetermineDensityResponse of the polarisation-adjusted spectra. */
TINTORA_API int32_t TINTORA_CALL PolDetermineDensityResponse(const double *sample,
                                                              const double *sampleTargets,
                                                              int32_t status,
                                                              const double *reference,
                                                              const double *referenceTargets,
                                                              const PolWeights *polWeights);
/* ReflToDensity of the polarisation-adjusted spectra. */
TINTORA_API int32_t TINTORA_CALL PolReflToDensity(const double *sample,
                                                   const double *sampleTargets,
                                                   const double *reference,
                                                   const double *referenceTargets,
                                                   const PolWeights *polWeights, int32_t status,
                                                   int32_t response, double *density);
/* Density set with each response measured on a copy scaled by its own channel factor;
 * clears the set before it can fail on an adjustment. */
TINTORA_API int32_t TINTORA_CALL PolReflToDensities(const double *sample,
                                                     const double *sampleTargets,
                                                     const double *reference,
                                                     const double *referenceTargets,
                                                     const PolWeights *polWeights,
                                                     int32_t status, double *set);
/* Grayness and hue error of the polarised density set. */
TINTORA_API int32_t TINTORA_CALL PolReflToHueGray(const double *sample,
                                                   const double *sampleTargets,
                                                   const double *reference,
                                                   const double *referenceTargets,
                                                   const PolWeights *polWeights, int32_t status,
                                                   double *grayness, double *hueError);
/* ReflToDotArea of the polarisation-adjusted spectra; n = 0 or NaN writes 100.0, returns 0. */
TINTORA_API int32_t TINTORA_CALL PolReflToDotArea(const double *solid, const double *solidTargets,
                                                   const double *tint, const double *tintTargets,
                                                   const double *reference,
                                                   const double *referenceTargets,
                                                   const PolWeights *polWeights, int32_t status,
                                                   int32_t response, double nFactor,
                                                   double *dotArea);
/* ReflToDotGain of the polarisation-adjusted spectra; n = 0 or NaN writes 100.0, returns 0. */
TINTORA_API int32_t TINTORA_CALL PolReflToDotGain(const double *solid, const double *solidTargets,
                                                   const double *tint, const double *tintTargets,
                                                   const double *reference,
                                                   const double *referenceTargets,
                                                   const PolWeights *polWeights, int32_t status,
                                                   int32_t response, double nFactor,
                                                   int32_t nominalDotArea, double *dotGain);
/* ReflToPrintContrast of the polarisation-adjusted spectra. */
TINTORA_API int32_t TINTORA_CALL PolReflToPrintContrast(const double *solid,
                                                         const double *solidTargets,
                                                         const double *tint,
                                                         const double *tintTargets,
                                                         const double *reference,
                                                         const double *referenceTargets,
                                                         const PolWeights *polWeights,
                                                         int32_t status, int32_t response,
                                                         double *printContrast);
/* ReflToTrap of the polarisation-adjusted spectra. */
TINTORA_API int32_t TINTORA_CALL PolReflToTrap(const double *secondInk,
                                                const double *secondInkTargets,
                                                const double *firstInk,
                                                const double *firstInkTargets,
                                                const double *overprint,
                                                const double *overprintTargets,
                                                const double *reference,
                                                const double *referenceTargets,
                                                const PolWeights *polWeights, int32_t status,
                                                int32_t response, double *trap);

/* ==== Colour at equivalent density ======================================= */

/* Spectrum of sample brought by Kubelka-Munk K/S scaling to the standard's density.
 * A status outside 0..9 returns 0 and writes nothing. */
TINTORA_API int32_t TINTORA_CALL ColorAtEquivalentDensity(const double *standard,
                                                           const double *sample, int32_t status,
                                                           double *equivalent);

/* ==== Overprint prediction =============================================== */

/* Overprint spectrum of two inks in optical density; overprint may equal an input.
 * A reflectance of 0 or below has no light (density 999): the overprint is 0 there. */
TINTORA_API int32_t TINTORA_CALL CombineInkColors(const double *refl1, const double *refl2,
                                                   double *overprint);
/* Overprint of three inks: ((refl1 with refl2) with refl3); the order matters.
 * overprint may equal an input. */
TINTORA_API int32_t TINTORA_CALL Combine3InkColors(const double *refl1, const double *refl2,
                                                    const double *refl3, double *overprint);
/* Mean of two colour triples. */
TINTORA_API int32_t TINTORA_CALL CombineInkColorsEx(const double *color1, const double *color2,
                                                     double *combined);
/* Sum of thirds (factor 0.3333333) of three colour triples. */
TINTORA_API int32_t TINTORA_CALL Combine3InkColorsEx(const double *color1, const double *color2,
                                                      const double *color3, double *combined);

/* ==== Tint and multi-ink estimation ====================================== */

/* Packed device RGB of a tint (lightness interpolated, a*, b* of the ink). */
TINTORA_API int32_t TINTORA_CALL CalculateTintColor(const double *ink, const double *substrate,
                                                     int32_t tintPercent, int32_t illuminant,
                                                     int32_t *rgb);
/* Linear tint spectrum between substrate and solid (percent not tested: extrapolates;
 * 100 - percent is formed in double, so every int32 value is exact). */
TINTORA_API int32_t TINTORA_CALL EstimateReflsForTintColor(const double *ink, int32_t tintPercent,
                                                            const double *substrate,
                                                            double *tint);
/* Overprint spectrum of 1..3 inks (inkCount * 31 doubles) at tint percentages 0..100;
 * an ink at 100 is taken bit for bit, the tints are combined in the order given. */
TINTORA_API int32_t TINTORA_CALL EstimateRefls(int32_t inkCount, const double *inks,
                                                const int32_t *tintPercents,
                                                const double *substrate, double *overprint);
/* Linear tint of a colour triple, percent 0..100. */
TINTORA_API int32_t TINTORA_CALL EstimateTintColor(const double *ink, int32_t tintPercent,
                                                    const double *substrate, double *tint);
/* Colour triple of 1..3 inks (inkCount * 3 doubles) at tint percentages 0..100;
 * an ink at 100 is taken bit for bit. */
TINTORA_API int32_t TINTORA_CALL EstimateColor(int32_t inkCount, const double *inks,
                                                const int32_t *tintPercents,
                                                const double *substrate, double *color);
/* EstimateRefls with separate ink pointers; a required null ink acts as zeros. */
TINTORA_API int32_t TINTORA_CALL EstimateReflsEx(int32_t inkCount, const double *ink1,
                                                  const double *ink2, const double *ink3,
                                                  const int32_t *tintPercents,
                                                  const double *substrate, double *overprint);

/* ==== Best-visual-colour estimation ====================================== */

/* Saunderson-corrected geometric tint spectrum (never above the substrate). A value of 0
 * or below (taken as 0) reflects nothing: the tint is 0 there when the substrate is 0 or
 * the ink is 0 with a tint above 0 %, the substrate when the ink is 0 at 0 % or below. */
TINTORA_API int32_t TINTORA_CALL EstimateReflsForTintColorForBestVisualColor(
    const double *ink, int32_t tintPercent, const double *substrate, double *tint);
/* EstimateRefls with the best-visual tint estimate; an ink at 100 is taken bit for bit. */
TINTORA_API int32_t TINTORA_CALL EstimateReflsForBestVisualColor(int32_t inkCount,
                                                                  const double *inks,
                                                                  const int32_t *tintPercents,
                                                                  const double *substrate,
                                                                  double *overprint);
/* EstimateReflsEx with the best-visual tint estimate: a required null ink acts as zeros and
 * so gives an overprint of 0 wherever its tint is above 0 %. */
TINTORA_API int32_t TINTORA_CALL EstimateReflsExForBestVisualColor(int32_t inkCount,
                                                                    const double *ink1,
                                                                    const double *ink2,
                                                                    const double *ink3,
                                                                    const int32_t *tintPercents,
                                                                    const double *substrate,
                                                                    double *overprint);

/* ==== a*b* error weights ================================================= */

/* Per-wavelength a* and b* error weights (peak magnitude 100) of sample against standard;
 * either output may be null, not both. A curve without a non-zero term is all 0.0. */
TINTORA_API int32_t TINTORA_CALL ReflToABErrorWeights(const double *standard,
                                                       const double *sample,
                                                       int32_t illuminant, double *aWeights,
                                                       double *bWeights);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TINTORA_H */
