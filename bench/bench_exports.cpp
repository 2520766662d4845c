// Time per call of the exports, family by family, on the bundled measured
// charts (48 spectra), their L*a*b* values and status 1 density sets, called
// through the C interface of the shared library as a host calls them. The
// heavy densitometric exports are in bench_heavy.cpp beside their floors.
#include <cstring>
#include <vector>

#include "bench_inputs.h"
#include "bench_registry.h"

namespace bench {
namespace {

// Registers a timing for the exports of each family, fed with chart data so that the arguments are
// realistic. PerSpectrum and PerPair walk the whole chart in one run, while PerCall is used
// directly where a call needs other inputs. Inputs that an export takes from an earlier stage are
// computed while registering and kept in static storage, so the timed bodies contain the export
// alone and can still reach their data after the registering function has returned. Setters are
// given values read from the matching getters beforehand, which means those reads must come before
// the setters run.
constexpr int32_t kD50 = TINTORA_D50_2;

// One call per chart spectrum.
template <class F>
void PerSpectrum(const char *name, F f) {
    const Charts &c = LoadCharts();
    PerCall(name, c.count, [&c, f] {
        for (std::size_t i = 0; i < c.count; ++i) f(i, c.Spectrum(i));
    });
}

// A sample against a standard: each patch of the first chart against the
// same patch of the second (small, realistic differences), both ways.
template <class F>
void PerPair(const char *name, F f) {
    const Charts &c = LoadCharts();
    PerCall(name, c.count, [&c, f] {
        for (std::size_t i = 0; i < c.count; ++i) f(i, (i + 24) % c.count);
    });
}

// The conversions that start from XYZ or L*a*b* read the values stored with the charts, so their
// times don't include the summation over the spectrum that the Refl versions perform. Wrapping the
// returned value in DoNotOptimize is enough, as the output arrays are written by a library call
// the compiler can't see into.
void Colorimetry() {
    const Charts &c = LoadCharts();
    PerSpectrum("Colorimetry/ReflToXYZ", [](std::size_t, const double *s) {
        double o[3];
        benchmark::DoNotOptimize(ReflToXYZ(s, kD50, o));
    });
    PerCall("Colorimetry/GetNumIlluminantObservers", 1,
            [] { benchmark::DoNotOptimize(GetNumIlluminantObservers()); });
    PerSpectrum("Colorimetry/ReflToXYZs", [](std::size_t, const double *s) {
        // This export writes one value per wavelength band into three arrays, so each needs kW
        // entries where the other exports fill a single triple.
        double x[kW], y[kW], z[kW];
        benchmark::DoNotOptimize(ReflToXYZs(s, kD50, x, y, z));
    });
    PerSpectrum("Colorimetry/ReflToCIELAB", [](std::size_t, const double *s) {
        double o[3];
        benchmark::DoNotOptimize(ReflToCIELAB(s, kD50, o));
    });
    PerSpectrum("Colorimetry/ReflToCIELCH", [](std::size_t, const double *s) {
        double o[3];
        benchmark::DoNotOptimize(ReflToCIELCH(s, kD50, o));
    });
    PerSpectrum("Colorimetry/XYZToCIELab", [&c](std::size_t i, const double *) {
        double o[3];
        benchmark::DoNotOptimize(XYZToCIELab(&c.xyz[i * 3], kD50, o));
    });
    PerSpectrum("Colorimetry/XYZToCIELCH", [&c](std::size_t i, const double *) {
        double o[3];
        benchmark::DoNotOptimize(XYZToCIELCH(&c.xyz[i * 3], kD50, o));
    });
    PerSpectrum("Colorimetry/CIELabToCIELCH", [&c](std::size_t i, const double *) {
        double o[3];
        benchmark::DoNotOptimize(CIELabToCIELCH(&c.lab[i * 3], o));
    });
    PerSpectrum("Colorimetry/LabToXYZ", [&c](std::size_t i, const double *) {
        double o[3];
        benchmark::DoNotOptimize(LabToXYZ(&c.lab[i * 3], kD50, o));
    });
    PerSpectrum("Colorimetry/XYZToxyz", [&c](std::size_t i, const double *) {
        double x, y, z;
        benchmark::DoNotOptimize(XYZToxyz(&c.xyz[i * 3], &x, &y, &z));
    });
    PerSpectrum("Colorimetry/XYZToCIELUV", [&c](std::size_t i, const double *) {
        double o[3];
        benchmark::DoNotOptimize(XYZToCIELUV(&c.xyz[i * 3], kD50, o));
    });
    PerSpectrum("Colorimetry/ReflToCIELUV", [](std::size_t, const double *s) {
        double o[3];
        benchmark::DoNotOptimize(ReflToCIELUV(s, kD50, o));
    });
    PerSpectrum("Colorimetry/ReflToCIEYxy", [](std::size_t, const double *s) {
        double o[3];
        benchmark::DoNotOptimize(ReflToCIEYxy(s, kD50, o));
    });
    PerSpectrum("Colorimetry/XYZToCIEYxy", [&c](std::size_t i, const double *) {
        double o[3];
        benchmark::DoNotOptimize(XYZToCIEYxy(&c.xyz[i * 3], kD50, o));
    });
    PerSpectrum("DeviceRGB/ReflToRGB", [](std::size_t, const double *s) {
        int32_t rgb;
        benchmark::DoNotOptimize(ReflToRGB(s, kD50, &rgb));
    });
    PerSpectrum("DeviceRGB/XYZtoRGB", [&c](std::size_t i, const double *) {
        int32_t rgb;
        benchmark::DoNotOptimize(XYZtoRGB(&c.xyz[i * 3], &rgb));
    });
    PerSpectrum("Whiteness/ReflToBrightness", [](std::size_t, const double *s) {
        double b;
        benchmark::DoNotOptimize(ReflToBrightness(s, &b));
    });
    PerSpectrum("Whiteness/ReflToHunterLAB", [](std::size_t, const double *s) {
        double o[3];
        benchmark::DoNotOptimize(ReflToHunterLAB(s, kD50, o));
    });
    PerSpectrum("Whiteness/ReflToWhiteE313_98", [](std::size_t, const double *s) {
        double w;
        benchmark::DoNotOptimize(ReflToWhiteE313_98(s, TINTORA_D65_2, &w));
    });
    // Holds one Yxy triple per spectrum, starting at i * 3. It is filled here so that the
    // benchmark below times the whiteness formula without the step from the spectrum, and it is
    // static so that the lambda can read it without a capture.
    static std::vector<double> yxy(c.count * 3);
    // The illuminant and observer must be the same as in the call that uses these values, since
    // whiteness depends on the white point the chromaticities refer to.
    for (std::size_t i = 0; i < c.count; ++i)
        ReflToCIEYxy(c.Spectrum(i), TINTORA_D65_2, &yxy[i * 3]);
    PerSpectrum("Whiteness/CIEYxyToWhiteE313_98", [](std::size_t i, const double *) {
        double w;
        benchmark::DoNotOptimize(CIEYxyToWhiteE313_98(&yxy[i * 3], TINTORA_D65_2, &w));
    });
}

// The stored L*a*b* triples of patches i and j start at i * 3 and j * 3. Because PerPair visits
// both orders, formulas that weight by the colour of the standard, such as CIE94 and CMC, are
// timed with either patch in that role.
void Difference() {
    const Charts &c = LoadCharts();
    PerPair("Difference/LabToDElab", [&c](std::size_t i, std::size_t j) {
        double d;
        benchmark::DoNotOptimize(LabToDElab(&c.lab[i * 3], &c.lab[j * 3], &d));
    });
    PerPair("Difference/LabToDE94", [&c](std::size_t i, std::size_t j) {
        double d;
        benchmark::DoNotOptimize(LabToDE94(&c.lab[i * 3], &c.lab[j * 3], 1.0, 1.0, &d));
    });
    PerPair("Difference/LabToDEcmc", [&c](std::size_t i, std::size_t j) {
        double d;
        // The factors 2.0 and 1.0 are the common 2:1 setting of lightness to chroma for CMC.
        benchmark::DoNotOptimize(LabToDEcmc(&c.lab[i * 3], &c.lab[j * 3], 2.0, 1.0, &d));
    });
    PerPair("Difference/LabToDE2000", [&c](std::size_t i, std::size_t j) {
        double d;
        benchmark::DoNotOptimize(LabToDE2000(&c.lab[i * 3], &c.lab[j * 3], 1.0, 1.0, &d));
    });
    PerPair("Difference/LabToDH", [&c](std::size_t i, std::size_t j) {
        double d;
        benchmark::DoNotOptimize(LabToDH(&c.lab[i * 3], &c.lab[j * 3], &d));
    });
    PerPair("Metamerism/Metamerism", [&c](std::size_t i, std::size_t j) {
        double m;
        // Needs two illuminants, since metamerism is the change of a colour match from one light
        // to another; here from kD50 to illuminant A.
        benchmark::DoNotOptimize(Metamerism(c.Spectrum(i), c.Spectrum(j), kD50, TINTORA_A_2, &m));
    });
    PerPair("Metamerism/ReflToDIN6172", [&c](std::size_t i, std::size_t j) {
        double m;
        benchmark::DoNotOptimize(
            ReflToDIN6172(c.Spectrum(i), c.Spectrum(j), kD50, TINTORA_A_2, &m));
    });
    PerPair("Verbal/VerbalColorDifference", [&c](std::size_t i, std::size_t j) {
        // The export fills three texts, and each buffer must have the full
        // TINTORA_VERBAL_TEXT_SIZE.
        char a[TINTORA_VERBAL_TEXT_SIZE], b[TINTORA_VERBAL_TEXT_SIZE], t[TINTORA_VERBAL_TEXT_SIZE];
        // The flag i & 1 alternates, so half of the calls run with 0 and half with 1, and the time
        // is a mean of the two. As 24 is even, i and j have the same parity and a pair gets the
        // same flag in both directions.
        benchmark::DoNotOptimize(VerbalColorDifference(c.Spectrum(j), c.Spectrum(i), kD50,
                                                       static_cast<int32_t>(i & 1), a, b, t));
    });
    PerSpectrum("Chromatic/IsChromatic", [](std::size_t, const double *s) {
        benchmark::DoNotOptimize(IsChromatic(s, kD50));
    });
    PerSpectrum("Chromatic/IsChromaticLCH", [&c](std::size_t i, const double *) {
        benchmark::DoNotOptimize(IsChromaticLCH(&c.lch[i * 3]));
    });
    PerCall("Chromatic/GetAChromaticConstants", 1, [] {
        double l1, l2, c1, c2;
        GetAChromaticConstants(&l1, &l2, &c1, &c2);
        // The sum makes use of all four outputs, as there is no returned value taken here that
        // could be kept alive instead.
        benchmark::DoNotOptimize(l1 + l2 + c1 + c2);
    });
    static double ac[4];
    // Reads the current limits before the setter is registered; writing back these values leaves
    // the achromatic decision unchanged for the benchmarks around it. An unfilled array would put
    // zeros into the library.
    GetAChromaticConstants(&ac[0], &ac[1], &ac[2], &ac[3]);
    PerCall("Chromatic/SetAChromaticConstants", 1,
            [] { SetAChromaticConstants(&ac[0], &ac[1], &ac[2], &ac[3]); });
}

// Solids, tints and overprints of the chart's cyan, magenta, yellow and
// red (magenta over yellow) patches on the chart's white.
struct Print {
    // These point into the chart data and own nothing, so the charts must outlive this object; the
    // tints are computed and therefore held as vectors.
    const double *solid[3];
    std::vector<double> tint[3];
    // The density response that belongs to each ink, in the same order as the patches: for k = 1
    // the patch is 17 and the response 2.
    int32_t response[3] = {1, 2, 3};
    double solidDensity[3], tintDensity[3];
    Print() {
        const Charts &c = LoadCharts();
        const int patch[3] = {18, 17, 16};
        for (int k = 0; k < 3; ++k) {
            solid[k] = c.Patch(patch[k]);
            tint[k] = LinearTint(c.Paper(), solid[k]);
            // Both densities use the paper as reference and status 1, the same status the
            // reflectance benchmarks pass, so the two groups describe the same prints.
            ReflToDensity(solid[k], c.Paper(), 1, response[k], &solidDensity[k]);
            ReflToDensity(tint[k].data(), c.Paper(), 1, response[k], &tintDensity[k]);
        }
    }
};

// One instance shared by the plain and the polarisation benchmarks. It lives until the program
// ends, which keeps the references captured by their lambdas valid.
const Print &Prints() {
    static const Print p;
    return p;
}

// Lambdas that work on prints loop over the three inks and state 3 as the number of calls. That
// number must match the loop, or the time per call comes out wrong.
void Densitometry() {
    const Charts &c = LoadCharts();
    const Print &p = Prints();
    const double *paper = c.Paper();
    PerSpectrum("Density/ReflToDensity", [paper](std::size_t i, const double *s) {
        double d;
        // The response cycles through 1, 2 and 3 with the index, so over 48 spectra each is used
        // 16 times.
        benchmark::DoNotOptimize(ReflToDensity(s, paper, 1, 1 + static_cast<int32_t>(i % 3), &d));
    });
    PerSpectrum("Density/ReflToReflDensity", [](std::size_t i, const double *s) {
        double r;
        benchmark::DoNotOptimize(ReflToReflDensity(s, 1, 1 + static_cast<int32_t>(i % 3), &r));
    });
    PerCall("Density/GetNumStatuses", 1, [] { benchmark::DoNotOptimize(GetNumStatuses()); });
    PerCall("Density/GetNumResponses", 1, [] { benchmark::DoNotOptimize(GetNumResponses()); });
    PerCall("Density/GetNumStatusResponses", 10, [] {
        for (int32_t s = 0; s < 10; ++s) benchmark::DoNotOptimize(GetNumStatusResponses(s));
    });
    PerCall("Density/GetNormalizedDensityWeights", 4, [] {
        double w[kW], f, pk, l;
        // Starts at response 0, unlike the calls above, and therefore makes four calls per run.
        for (int32_t r = 0; r < 4; ++r) {
            benchmark::DoNotOptimize(GetNormalizedDensityWeights(1, r, w, &f, &pk, &l));
        }
    });
    PerCall("Density/DensitytoIntegratedRefl", 3, [] {
        double r;
        for (int32_t k = 1; k <= 3; ++k)
            benchmark::DoNotOptimize(DensitytoIntegratedRefl(1.2, 1, k, &r));
    });
    PerSpectrum("HueGray/ReflToHueGray", [paper](std::size_t, const double *s) {
        double g, h;
        benchmark::DoNotOptimize(ReflToHueGray(s, paper, 1, &g, &h));
    });
    PerSpectrum("HueGray/DensityToHueGray", [&c](std::size_t i, const double *) {
        // Each spectrum has a row of TINTORA_NUM_RESPONSES densities indexed by response number,
        // so entries 1 to 3 are the ones wanted and entry 0 is passed over. Starting from them
        // leaves out the density calculation that ReflToHueGray has to do first.
        const double *set = &c.sets[i * TINTORA_NUM_RESPONSES];
        double g, h;
        benchmark::DoNotOptimize(DensityToHueGray(set[1], set[2], set[3], &g, &h));
    });
    // Solid, tint and response are taken with the same k, so each ink is measured through its own
    // response.
    PerCall("Print/ReflToDotArea", 3, [&p, paper] {
        for (int k = 0; k < 3; ++k) {
            double a;
            benchmark::DoNotOptimize(
                ReflToDotArea(p.solid[k], p.tint[k].data(), paper, 1, p.response[k], 1.7, &a));
        }
    });
    PerCall("Print/ReflToDotGain", 3, [&p, paper] {
        for (int k = 0; k < 3; ++k) {
            double g;
            benchmark::DoNotOptimize(
                ReflToDotGain(p.solid[k], p.tint[k].data(), paper, 1, p.response[k], 1.7, 40, &g));
        }
    });
    PerCall("Print/ReflToPrintContrast", 3, [&p, paper] {
        for (int k = 0; k < 3; ++k) {
            double v;
            benchmark::DoNotOptimize(
                ReflToPrintContrast(p.solid[k], p.tint[k].data(), paper, 1, p.response[k], &v));
        }
    });
    PerCall("Print/ReflToTrap", 1, [&c, paper] {
        double t;
        // Patches 17, 16 and 15 are magenta, yellow and the red overprint, in that order. Response
        // 2 is the one paired with magenta in Print, the ink printed on top.
        benchmark::DoNotOptimize(
            ReflToTrap(c.Patch(17), c.Patch(16), c.Patch(15), paper, 1, 2, &t));
    });
    // Takes the same prints and the same factor 1.7 as Print/ReflToDotArea, but from stored
    // densities. The gap between the two times is the cost of getting densities from spectra.
    PerCall("Print/DensityToDotArea", 3, [&p] {
        for (int k = 0; k < 3; ++k) {
            double a;
            benchmark::DoNotOptimize(
                DensityToDotArea(p.solidDensity[k], p.tintDensity[k], 1.7, &a));
        }
    });
    PerCall("Print/DensityFromDotArea", 3, [&p] {
        for (int k = 0; k < 3; ++k) {
            double d;
            benchmark::DoNotOptimize(DensityFromDotArea(p.solidDensity[k], 50.0, 1.7, &d));
        }
    });
    PerCall("Print/DensityToPrintContrast", 3, [&p] {
        for (int k = 0; k < 3; ++k) {
            double v;
            benchmark::DoNotOptimize(
                DensityToPrintContrast(p.solidDensity[k], p.tintDensity[k], &v));
        }
    });
    PerCall("Print/DensityToTrap", 1, [&p] {
        double t;
        // Only the middle density comes from the chart, the magenta solid with response 2; the
        // other two are fixed numbers.
        benchmark::DoNotOptimize(DensityToTrap(1.9, p.solidDensity[1], 0.2, &t));
    });
    // The setters are timed with the values they already hold, so that the
    // state of the library does not change.
    static double hifi[3], s4[7], s5[7], s6[7], hexa[2], s7[7], s8[7];
    // Fills the arrays before the setters are registered. Their lengths follow the calls: three
    // peaks and three sets of seven for the first, two peaks and two sets of seven for the second.
    GetHiFiConstants(hifi, s4, s5, s6);
    GetHexachromeConstants(hexa, s7, s8);
    PerCall("Bands/GetHiFiConstants", 1, [] {
        double pk[3], a[7], b[7], d[7];
        GetHiFiConstants(pk, a, b, d);
        benchmark::DoNotOptimize(pk[0] + a[0] + b[0] + d[0]);
    });
    PerCall("Bands/SetHiFiConstants", 1, [] { SetHiFiConstants(hifi, s4, s5, s6); });
    PerCall("Bands/GetHexachromeConstants", 1, [] {
        double pk[2], a[7], b[7];
        GetHexachromeConstants(pk, a, b);
        benchmark::DoNotOptimize(pk[0] + a[0] + b[0]);
    });
    PerCall("Bands/SetHexachromeConstants", 1, [] { SetHexachromeConstants(hexa, s7, s8); });
}

// Two groups share this function: the peak search, whose second stage needs the points found by
// the first, and the polarisation exports, which repeat the print calculations with targets and
// weights added.
void SpectralXAndPolarisation() {
    const Charts &c = LoadCharts();
    const double *paper = c.Paper();
    PerSpectrum("SpectralX/CalculateSpectralXDensity/index:12",
                [paper](std::size_t, const double *s) {
                    double d;
                    int32_t k;
                    benchmark::DoNotOptimize(CalculateSpectralXDensity(s, paper, 12, &d, &k));
                });
    PerSpectrum("SpectralX/FindMaxDensityPoints", [](std::size_t, const double *s) {
        // The number of points varies with the spectrum and is returned in n, so the buffer has to
        // hold the maximum.
        SpectralXPoint pts[TINTORA_MAX_SPECTRALX_POINTS];
        int32_t n;
        benchmark::DoNotOptimize(FindMaxDensityPoints(s, pts, &n));
    });
    // A table with rows of fixed length: the points of spectrum i start at i *
    // TINTORA_MAX_SPECTRALX_POINTS, and pointCounts[i] tells how many of them are filled. The
    // entries after that are unused.
    static std::vector<SpectralXPoint> points(c.count * TINTORA_MAX_SPECTRALX_POINTS);
    static std::vector<int32_t> pointCounts(c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
        FindMaxDensityPoints(c.Spectrum(i), &points[i * TINTORA_MAX_SPECTRALX_POINTS],
                             &pointCounts[i]);
    }
    // Passes each spectrum with its own row and count. The search was done above, so the time
    // covers the choice among the points alone.
    PerSpectrum("SpectralX/ChooseBPWavelen", [](std::size_t i, const double *s) {
        benchmark::DoNotOptimize(
            ChooseBPWavelen(s, &points[i * TINTORA_MAX_SPECTRALX_POINTS], pointCounts[i]));
    });
    static double sx[5];
    GetSpectralXConstants(&sx[0], &sx[1], &sx[2], &sx[3], &sx[4]);
    PerCall("SpectralX/GetSpectralXConstants", 1, [] {
        double a, b, d, e, f;
        GetSpectralXConstants(&a, &b, &d, &e, &f);
        benchmark::DoNotOptimize(a + b + d + e + f);
    });
    PerCall("SpectralX/SetSpectralXConstants", 1,
            [] { SetSpectralXConstants(&sx[0], &sx[1], &sx[2], &sx[3], &sx[4]); });

    // One setup of targets and weights for all the calls below. Being static, it can be used in
    // the lambdas without a capture, and its address stays valid for the weights pointer.
    static const PolSetup pol;
    PerSpectrum("Polarisation/ReflToPolIntercept", [&c](std::size_t i, const double *s) {
        const double *set = &c.sets[i * TINTORA_NUM_RESPONSES];
        double v;
        benchmark::DoNotOptimize(ReflToPolIntercept(s, set[1], set[2], set[3], &v));
    });
    PerSpectrum("Polarisation/PolReflAdjust", [](std::size_t i, const double *s) {
        double a[kW];
        // The index cycles through 0 to 3, one more value than in the density calls, so 48 spectra
        // give 12 calls of each.
        benchmark::DoNotOptimize(
            PolReflAdjust(s, static_cast<int32_t>(i % 4), pol.targets, a, &pol.weights));
    });
    PerSpectrum("Polarisation/PolDetermineDensityResponse", [paper](std::size_t, const double *s) {
        benchmark::DoNotOptimize(
            PolDetermineDensityResponse(s, pol.targets, 1, paper, pol.targets, &pol.weights));
    });
    PerSpectrum("Polarisation/PolReflToDensity", [paper](std::size_t i, const double *s) {
        double d;
        // The targets are passed twice, once for the sample and once for the paper; both use the
        // same ones here.
        benchmark::DoNotOptimize(PolReflToDensity(s, pol.targets, paper, pol.targets, &pol.weights,
                                                  1, 1 + static_cast<int32_t>(i % 3), &d));
    });
    // The same solids, tints, paper and responses as in the Print benchmarks, so that a
    // Polarisation time can be set against its plain counterpart to see what the adjustment costs.
    const Print &p = Prints();
    PerCall("Polarisation/PolReflToDotArea", 3, [&p, paper] {
        for (int k = 0; k < 3; ++k) {
            double a;
            benchmark::DoNotOptimize(PolReflToDotArea(p.solid[k], pol.targets, p.tint[k].data(),
                                                      pol.targets, paper, pol.targets, &pol.weights,
                                                      1, p.response[k], 1.7, &a));
        }
    });
    PerCall("Polarisation/PolReflToDotGain", 3, [&p, paper] {
        for (int k = 0; k < 3; ++k) {
            double g;
            benchmark::DoNotOptimize(PolReflToDotGain(p.solid[k], pol.targets, p.tint[k].data(),
                                                      pol.targets, paper, pol.targets, &pol.weights,
                                                      1, p.response[k], 1.7, 40, &g));
        }
    });
    PerCall("Polarisation/PolReflToPrintContrast", 3, [&p, paper] {
        for (int k = 0; k < 3; ++k) {
            double v;
            benchmark::DoNotOptimize(
                PolReflToPrintContrast(p.solid[k], pol.targets, p.tint[k].data(), pol.targets,
                                       paper, pol.targets, &pol.weights, 1, p.response[k], &v));
        }
    });
    PerCall("Polarisation/PolReflToTrap", 1, [&c, paper] {
        double t;
        // Four spectra, each followed by its targets: the two inks, their overprint and the paper,
        // with the same patches and response as Print/ReflToTrap.
        benchmark::DoNotOptimize(PolReflToTrap(c.Patch(17), pol.targets, c.Patch(16), pol.targets,
                                               c.Patch(15), pol.targets, paper, pol.targets,
                                               &pol.weights, 1, 2, &t));
    });
}

// Prepares the three inks twice, as spectra and as L*a*b* values, because the exports come in both
// kinds. The BestVisual calls take the same inputs as their Tint counterparts, so their times can
// be compared directly.
void Inks() {
    const Charts &c = LoadCharts();
    const double *paper = c.Paper();
    // The inks lie one after another, ink k starting at k * kW, as exports that take a single
    // pointer for several inks need them in one block. The chart patches are not in this order,
    // hence the copies.
    static double inks[3 * kW], inkLab[9];
    const int patch[3] = {18, 17, 16};
    for (int k = 0; k < 3; ++k) {
        std::memcpy(&inks[k * kW], c.Patch(patch[k]), sizeof(double) * kW);
        // Patch numbers start at 1 and the stored triples at 0. For k = 1, patch 17 is triple 16,
        // so values 48 to 50 go to inkLab[3] to inkLab[5].
        std::memcpy(&inkLab[k * 3], &c.lab[static_cast<std::size_t>(patch[k] - 1) * 3],
                    sizeof(double) * 3);
    }
    // Triple 18 is patch 19 by the same counting. It must describe the same white as paper, or the
    // spectral and L*a*b* estimates would start from different substrates.
    static const double *paperLab = &c.lab[18 * 3];
    // One entry per ink in the order of the inks array: 70 for cyan, 40 for magenta and 100 for
    // yellow.
    static const int32_t tints[3] = {70, 40, 100};
    PerCall("Overprint/CombineInkColors", 1, [] {
        double o[kW];
        // Magenta and yellow, the pair whose measured overprint is used in the trap benchmarks.
        benchmark::DoNotOptimize(CombineInkColors(&inks[kW], &inks[2 * kW], o));
    });
    PerCall("Overprint/Combine3InkColors", 1, [] {
        double o[kW];
        benchmark::DoNotOptimize(Combine3InkColors(&inks[0], &inks[kW], &inks[2 * kW], o));
    });
    PerCall("Overprint/CombineInkColorsEx", 1, [] {
        double o[3];
        // In this family the Ex form takes and returns L*a*b* triples instead of spectra, so the
        // output has three values.
        benchmark::DoNotOptimize(CombineInkColorsEx(&inkLab[3], &inkLab[6], o));
    });
    PerCall("Overprint/Combine3InkColorsEx", 1, [] {
        double o[3];
        benchmark::DoNotOptimize(Combine3InkColorsEx(&inkLab[0], &inkLab[3], &inkLab[6], o));
    });
    PerCall("Tint/CalculateTintColor", 3, [paper] {
        for (int k = 0; k < 3; ++k) {
            int32_t rgb;
            benchmark::DoNotOptimize(CalculateTintColor(&inks[k * kW], paper, 50, kD50, &rgb));
        }
    });
    PerCall("Tint/EstimateReflsForTintColor", 3, [paper] {
        for (int k = 0; k < 3; ++k) {
            double t[kW];
            benchmark::DoNotOptimize(EstimateReflsForTintColor(&inks[k * kW], 50, paper, t));
        }
    });
    PerCall("Tint/EstimateRefls", 1, [paper] {
        double o[kW];
        benchmark::DoNotOptimize(EstimateRefls(3, inks, tints, paper, o));
    });
    PerCall("Tint/EstimateReflsEx", 1, [paper] {
        double o[kW];
        // Here Ex means separate pointers for the inks, not L*a*b*: the data are the same as for
        // EstimateRefls, and the output is again a spectrum of kW values.
        benchmark::DoNotOptimize(
            EstimateReflsEx(3, &inks[0], &inks[kW], &inks[2 * kW], tints, paper, o));
    });
    PerCall("Tint/EstimateTintColor", 3, [] {
        for (int k = 0; k < 3; ++k) {
            double t[3];
            benchmark::DoNotOptimize(EstimateTintColor(&inkLab[k * 3], 50, paperLab, t));
        }
    });
    PerCall("Tint/EstimateColor", 1, [] {
        double o[3];
        benchmark::DoNotOptimize(EstimateColor(3, inkLab, tints, paperLab, o));
    });
    PerCall("BestVisual/EstimateReflsForTintColorForBestVisualColor", 3, [paper] {
        for (int k = 0; k < 3; ++k) {
            double t[kW];
            benchmark::DoNotOptimize(
                EstimateReflsForTintColorForBestVisualColor(&inks[k * kW], 50, paper, t));
        }
    });
    PerCall("BestVisual/EstimateReflsForBestVisualColor", 1, [paper] {
        double o[kW];
        benchmark::DoNotOptimize(EstimateReflsForBestVisualColor(3, inks, tints, paper, o));
    });
    PerCall("BestVisual/EstimateReflsExForBestVisualColor", 1, [paper] {
        double o[kW];
        benchmark::DoNotOptimize(EstimateReflsExForBestVisualColor(3, &inks[0], &inks[kW],
                                                                   &inks[2 * kW], tints, paper, o));
    });
    PerPair("ErrorWeights/ReflToABErrorWeights", [&c](std::size_t i, std::size_t j) {
        double a[kW], b[kW];
        // The second patch is passed first, the reverse of most pair benchmarks; as both orders of
        // each pair occur, the set of pairs stays the same. The two outputs have one weight per
        // band.
        benchmark::DoNotOptimize(ReflToABErrorWeights(c.Spectrum(j), c.Spectrum(i), kD50, a, b));
    });
}

}  // namespace

// The calls may be reordered, since Prints() and the charts are obtained through functions by
// whichever family needs them. Each family reads the library's constants as it registers, so this
// should run before any setter benchmark does.
void RegisterExportBenchmarks() {
    Colorimetry();
    Difference();
    Densitometry();
    SpectralXAndPolarisation();
    Inks();
}

}  // namespace bench
