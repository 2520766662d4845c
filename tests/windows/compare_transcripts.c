/*
 * The Linux side of the Windows comparison:
 *
 *   compare_transcripts LABEL=TRANSCRIPT...
 *
 * Runs the shared case list through libtintora.so and compares each Windows
 * transcript with it line by line. A call that reached none of pow, exp, log,
 * log10, sin, cos and atan2 uses only + - * / and sqrt, which IEEE 754 rounds
 * exactly, so its bits must be identical. A call that reached one of them may
 * differ by at most kMaxUlps units in the last place in each double, because
 * the Windows C runtime's functions are not glibc's; integers and texts must
 * still be identical. Which calls reach the C library's functions is seen
 * directly: this program defines those seven functions itself, so the
 * library's calls land here, are noted for the current call, and are passed
 * on to glibc.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "export_cases.h"

/* Bounds for calls that go through the C library's transcendental functions.
 * mingw-w64's pow, exp, log and log10 are within an ulp or two of glibc's;
 * the arithmetic that follows them carries that over to the outputs, scaled
 * by how well conditioned the formula is. Most exports stay within a few
 * ulps; kMaxUlps leaves a margin over that. A few formulas subtract nearly
 * equal quantities after a logarithm, which turns a one-ulp difference of a
 * density into many ulps of the small result; they have wider bounds of their
 * own, still far below what a wrong formula, a lost rounding step or a changed
 * constant would move. Observed on the fixed inputs with mingw-w64 12 against
 * glibc 2.36: at most 16 ulps outside these three, 1872 for the hue error and
 * 51200 (relative 1.1e-11) for the colour at equivalent density. */
static const long long kMaxUlps = 64;
static const struct {
    const char *name;
    long long ulps;
} kWiderBounds[] = {
    /* Hue error: (middle - lowest) / (highest - lowest) of three densities,
     * differences of nearly equal logarithms for near-neutral samples. */
    {"ReflToHueGray", 4096},
    {"PolReflToHueGray", 4096},
    /* Kubelka-Munk back from K/S: 1 + k - sqrt(k * k + 2k) cancels to a small
     * reflectance when k, scaled by a ratio of densities, is large. */
    {"ColorAtEquivalentDensity", 1 << 17},
};

static long long bound_for(const char *name, size_t length) {
    size_t i;
    for (i = 0; i < sizeof kWiderBounds / sizeof kWiderBounds[0]; ++i)
        if (strlen(kWiderBounds[i].name) == length &&
            memcmp(kWiderBounds[i].name, name, length) == 0)
            return kWiderBounds[i].ulps;
    return kMaxUlps;
}

/* ---- Interposed C library functions ------------------------------------ */

enum { F_POW = 1, F_EXP = 2, F_LOG = 4, F_LOG10 = 8, F_SIN = 16, F_COS = 32, F_ATAN2 = 64 };
static const char *const kFunctionNames[] = {"pow", "exp", "log", "log10", "sin", "cos", "atan2"};
static unsigned used;

static void *real_function(const char *name) {
    void *f = dlsym(RTLD_NEXT, name);
    if (!f) {
        fprintf(stderr, "cannot find the C library's %s\n", name);
        exit(2);
    }
    return f;
}
#define FORWARD1(name, flag)                               \
    double name(double x) {                                \
        static double (*real)(double);                     \
        if (!real) *(void **)&real = real_function(#name); \
        used |= flag;                                      \
        return real(x);                                    \
    }
#define FORWARD2(name, flag)                               \
    double name(double x, double y) {                      \
        static double (*real)(double, double);             \
        if (!real) *(void **)&real = real_function(#name); \
        used |= flag;                                      \
        return real(x, y);                                 \
    }
double pow(double, double);
double exp(double);
double log(double);
double log10(double);
double sin(double);
double cos(double);
double atan2(double, double);
FORWARD2(pow, F_POW)
FORWARD1(exp, F_EXP)
FORWARD1(log, F_LOG)
FORWARD1(log10, F_LOG10)
FORWARD1(sin, F_SIN)
FORWARD1(cos, F_COS)
FORWARD2(atan2, F_ATAN2)

/* ---- The Linux transcript ---------------------------------------------- */

static unsigned *lineFunctions;
static size_t numLines, lineCapacity;

static void on_begin(void *context, const char *name, int index) {
    (void)context, (void)name, (void)index;
    used = 0;
}
static void on_end(void *context) {
    (void)context;
    if (numLines == lineCapacity) {
        lineCapacity = lineCapacity ? 2 * lineCapacity : 4096;
        lineFunctions = (unsigned *)realloc(lineFunctions, lineCapacity * sizeof *lineFunctions);
        if (!lineFunctions) exit(2);
    }
    lineFunctions[numLines++] = used;
}

/* ---- Families for the report ------------------------------------------- */

static const struct {
    const char *family;
    const char *names;
} kFamilies[] = {
    {"Tristimulus values", " ReflToXYZ GetNumIlluminantObservers ReflToXYZs "},
    {"CIE colour spaces",
     " ReflToCIELAB ReflToCIELCH XYZToCIELab XYZToCIELCH CIELabToCIELCH LabToXYZ XYZToxyz "
     "XYZToCIELUV ReflToCIELUV ReflToCIEYxy XYZToCIEYxy "},
    {"Device RGB", " ReflToRGB XYZtoRGB "},
    {"Hunter Lab, whiteness, brightness",
     " ReflToBrightness ReflToHunterLAB ReflToWhiteE313_98 CIEYxyToWhiteE313_98 "},
    {"Colour-difference formulas", " LabToDEcmc LabToDElab LabToDH LabToDE94 "},
    {"CIEDE2000", " LabToDE2000 "},
    {"Metamerism", " Metamerism ReflToDIN6172 "},
    {"Verbal colour difference", " VerbalColorDifference "},
    {"Chromatic test",
     " IsChromatic GetAChromaticConstants SetAChromaticConstants IsChromaticLCH "},
    {"Density tables, single densities",
     " ReflToDensity GetNumStatuses GetNumResponses GetNormalizedDensityWeights "
     "GetNumStatusResponses DensitytoIntegratedRefl ReflToReflDensity "},
    {"Density sets, hue error, grayness", " ReflToDensities ReflToHueGray DensityToHueGray "},
    {"Automatic response selection", " DetermineDensityResponse "},
    {"CCR densities", " CalculateCCRDensities "},
    {"Dot area, dot gain, print contrast, trap",
     " ReflToDotArea DensityToDotArea DensityToPrintContrast DensityToTrap "
     "ReflToPrintContrast ReflToTrap ReflToDotGain DensityFromDotArea "},
    {"HiFi and Hexachrome constants",
     " SetHiFiConstants GetHiFiConstants SetHexachromeConstants "
     "GetHexachromeConstants "},
    {"Spectral X density",
     " CalculateSpectralXDensity FindMaxDensityPoints ChooseBPWavelen GetSpectralXConstants "
     "SetSpectralXConstants "},
    {"Polarisation intercept and adjustment", " ReflToPolIntercept PolReflAdjust "},
    {"Polarised density family",
     " PolReflToDensity PolReflToDensities PolReflToHueGray PolReflToDotArea "
     "PolReflToDotGain PolReflToPrintContrast PolReflToTrap PolDetermineDensityResponse "},
    {"Colour at equivalent density", " ColorAtEquivalentDensity "},
    {"Overprint prediction",
     " CombineInkColors Combine3InkColors CombineInkColorsEx Combine3InkColorsEx "},
    {"Tint and multi-ink estimation",
     " CalculateTintColor EstimateReflsForTintColor EstimateRefls EstimateTintColor "
     "EstimateColor EstimateReflsEx "},
    {"Best-visual-colour estimation",
     " EstimateReflsForTintColorForBestVisualColor EstimateReflsForBestVisualColor "
     "EstimateReflsExForBestVisualColor "},
    {"a*b* error weights", " ReflToABErrorWeights "},
};
#define NUM_FAMILIES ((int)(sizeof kFamilies / sizeof kFamilies[0]))

static int family_of(const char *name, size_t length) {
    char key[128];
    int f;
    if (length + 3 > sizeof key) return -1;
    key[0] = ' ';
    memcpy(key + 1, name, length);
    key[length + 1] = ' ';
    key[length + 2] = '\0';
    for (f = 0; f < NUM_FAMILIES; ++f)
        if (strstr(kFamilies[f].names, key)) return f;
    return -1;
}

/* ---- Comparison -------------------------------------------------------- */

static char *read_file(const char *path) {
    FILE *f = fopen(path, "rb");
    long size;
    char *text;
    if (!f) return NULL;
    fseek(f, 0, SEEK_END);
    size = ftell(f);
    fseek(f, 0, SEEK_SET);
    text = (char *)malloc((size_t)size + 1);
    if (text && fread(text, 1, (size_t)size, f) != (size_t)size) {
        free(text);
        text = NULL;
    }
    if (text) text[size] = '\0';
    fclose(f);
    return text;
}

static unsigned long long parse_hex(const char *p, int digits) {
    unsigned long long v = 0;
    int i;
    for (i = 0; i < digits; ++i) {
        char c = p[i];
        v = v * 16 + (unsigned)(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return v;
}

static int is_nan(unsigned long long bits) {
    return (bits & 0x7ff0000000000000ull) == 0x7ff0000000000000ull &&
           (bits & 0x000fffffffffffffull) != 0;
}

/* Distance in representable doubles; +0 and -0 are the same point. */
static long long ulp_distance(unsigned long long a, unsigned long long b) {
    long long ia = (a >> 63) ? -(long long)(a & 0x7fffffffffffffffull) : (long long)a;
    long long ib = (b >> 63) ? -(long long)(b & 0x7fffffffffffffffull) : (long long)b;
    long long d = ia - ib;
    return d < 0 ? -d : d;
}

struct stats {
    long lines, libmLines, mismatches;
    long long worstUlps;
    double worstRelative;
    unsigned functions;
};

static double bits_to_double(unsigned long long bits) {
    double d;
    memcpy(&d, &bits, sizeof d);
    return d;
}

static void print_functions(unsigned mask) {
    int k, any = 0;
    for (k = 0; k < 7; ++k)
        if (mask & (1u << k)) printf("%s%s", any++ ? "," : "", kFunctionNames[k]);
    if (!any) printf("none (exact)");
}

/* Compares one line pair; returns the worst ulp distance, or -1 for a
 * difference that is not allowed. */
static long long compare_line(const char *lin, const char *win, size_t lineLength, size_t winLength,
                              unsigned functions, double *worstRelative) {
    size_t i = 0;
    long long worst = 0;
    *worstRelative = 0.0;
    if (lineLength != winLength) return -1;
    while (i < lineLength) {
        if (lin[i] != ' ') {
            if (lin[i] != win[i]) return -1;
            ++i;
            continue;
        }
        if (i + 3 <= lineLength && lin[i + 1] == 'd' && lin[i + 2] == ':') {
            unsigned long long a = parse_hex(lin + i + 3, 16), b = parse_hex(win + i + 3, 16);
            if (win[i + 1] != 'd' || win[i + 2] != ':') return -1;
            if (a != b) {
                long long d;
                if (!functions) return -1;
                if (is_nan(a) || is_nan(b)) {
                    if (!(is_nan(a) && is_nan(b))) return -1;
                    d = 0;
                } else {
                    double x = bits_to_double(a), y = bits_to_double(b);
                    double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y, diff = x - y;
                    double relative = (diff < 0 ? -diff : diff) / (ax > ay ? ax : ay);
                    if (relative > *worstRelative) *worstRelative = relative;
                    d = ulp_distance(a, b);
                }
                if (d > worst) worst = d;
            }
            i += 19;
        } else {
            if (lin[i] != win[i]) return -1;
            ++i;
        }
    }
    return worst;
}

static int compare(const char *label, const char *linux_text, const char *windows_text,
                   int *checksPassed, int *checksFailed) {
    struct stats perExport[128], perFamily[NUM_FAMILIES], total;
    const char *names[128];
    size_t nameLengths[128];
    int numExports = 0, e, f, shown = 0, ok = 1;
    const char *a = linux_text, *b = windows_text;
    size_t line = 0;

    memset(perExport, 0, sizeof perExport);
    memset(perFamily, 0, sizeof perFamily);
    memset(&total, 0, sizeof total);
    while (*a && *b) {
        const char *aEnd = strchr(a, '\n'), *bEnd = strchr(b, '\n');
        const char *hash = strchr(a, '#');
        size_t nameLength;
        long long d, bound;
        double relative;
        struct stats *st;
        if (!aEnd || !bEnd || !hash || hash > aEnd) break;
        nameLength = (size_t)(hash - a);
        if (numExports == 0 || nameLengths[numExports - 1] != nameLength ||
            memcmp(names[numExports - 1], a, nameLength) != 0) {
            if (numExports == 128) break;
            names[numExports] = a;
            nameLengths[numExports] = nameLength;
            ++numExports;
        }
        st = &perExport[numExports - 1];
        ++st->lines;
        if (line >= numLines) break;
        if (lineFunctions[line]) ++st->libmLines;
        st->functions |= lineFunctions[line];
        d = compare_line(a, b, (size_t)(aEnd - a), (size_t)(bEnd - b), lineFunctions[line],
                         &relative);
        bound = bound_for(a, nameLength);
        if (d < 0 || d > bound) {
            ++st->mismatches;
            if (shown++ < 12) {
                printf("  %s line %lu differs (%s", label, (unsigned long)line + 1,
                       d < 0 ? "not allowed" : "ulps");
                if (d > 0) printf(" %lld", d);
                printf("; functions: ");
                print_functions(lineFunctions[line]);
                printf(")\n    linux:   %.*s\n    windows: %.*s\n",
                       (int)(aEnd - a > 240 ? 240 : aEnd - a), a,
                       (int)(bEnd - b > 240 ? 240 : bEnd - b), b);
            }
        } else {
            if (d > st->worstUlps) st->worstUlps = d;
            if (relative > st->worstRelative) st->worstRelative = relative;
        }
        a = aEnd + 1;
        b = bEnd + 1;
        ++line;
    }
    if (*a || *b || line != numLines) {
        printf("  %s: transcripts have different lines (%lu compared, linux %lu)\n", label,
               (unsigned long)line, (unsigned long)numLines);
        ++*checksFailed;
        ok = 0;
    }
    if (numExports != tintora_export_case_count) {
        printf("  %s: %d exports in the transcript, expected %d\n", label, numExports,
               tintora_export_case_count);
        ++*checksFailed;
        ok = 0;
    }

    printf(
        "\n%s against Linux, worst difference per export (calls that reach the C library's "
        "functions may "
        "differ by up to 'bound' ulps, all others not at all):\n",
        label);
    printf("  %-44s %6s %6s %6s %9s %6s %8s  %s\n", "export", "calls", "libm", "ulps", "relative",
           "bound", "failing", "functions reached");
    for (e = 0; e < numExports; ++e) {
        struct stats *st = &perExport[e];
        f = family_of(names[e], nameLengths[e]);
        printf("  %-44.*s %6ld %6ld %6lld %9.2e %6lld %8ld  ", (int)nameLengths[e], names[e],
               st->lines, st->libmLines, st->worstUlps, st->worstRelative,
               bound_for(names[e], nameLengths[e]), st->mismatches);
        print_functions(st->functions);
        printf("\n");
        if (f >= 0) {
            perFamily[f].lines += st->lines;
            perFamily[f].libmLines += st->libmLines;
            perFamily[f].mismatches += st->mismatches;
            perFamily[f].functions |= st->functions;
            if (st->worstUlps > perFamily[f].worstUlps) perFamily[f].worstUlps = st->worstUlps;
            if (st->worstRelative > perFamily[f].worstRelative)
                perFamily[f].worstRelative = st->worstRelative;
        }
        total.lines += st->lines;
        total.libmLines += st->libmLines;
        total.functions |= st->functions;
        if (st->worstUlps > total.worstUlps) total.worstUlps = st->worstUlps;
        if (st->worstRelative > total.worstRelative) total.worstRelative = st->worstRelative;
        if (st->mismatches) {
            ++*checksFailed;
            ok = 0;
        } else {
            ++*checksPassed;
        }
    }
    printf("\n%s worst difference per family:\n", label);
    printf("  %-44s %6s %6s %6s %9s %8s  %s\n", "family", "calls", "libm", "ulps", "relative",
           "failing", "functions reached");
    for (f = 0; f < NUM_FAMILIES; ++f) {
        printf("  %-44s %6ld %6ld %6lld %9.2e %8ld  ", kFamilies[f].family, perFamily[f].lines,
               perFamily[f].libmLines, perFamily[f].worstUlps, perFamily[f].worstRelative,
               perFamily[f].mismatches);
        print_functions(perFamily[f].functions);
        printf("\n");
    }
    printf("  %-44s %6ld %6ld %6lld %9.2e\n", "all", total.lines, total.libmLines, total.worstUlps,
           total.worstRelative);
    if (total.libmLines == 0) {
        printf(
            "  no call reached the C library's functions: the interposition did not take effect\n");
        ++*checksFailed;
        ok = 0;
    }
    return ok;
}

int main(int argc, char **argv) {
    struct tintora_api api;
    struct case_sink sink;
    int i, checksPassed = 0, checksFailed = 0;

    if (argc < 2) {
        fprintf(stderr, "usage: compare_transcripts LABEL=TRANSCRIPT...\n");
        return 2;
    }
#define TINTORA_EXPORT(name, ordinal, bytes) api.name = &name;
#include "frame/export_list.h"
#undef TINTORA_EXPORT
    case_sink_init(&sink);
    sink.on_begin = on_begin;
    sink.on_end = on_end;
    tintora_run_cases(&api, &sink);
    if (sink.failed) return 2;
    printf("linux: %lu calls, %lu bytes of transcript\n", (unsigned long)numLines,
           (unsigned long)sink.length);

    for (i = 1; i < argc; ++i) {
        const char *eq = strchr(argv[i], '=');
        char label[64];
        char *text;
        if (!eq || (size_t)(eq - argv[i]) >= sizeof label) {
            fprintf(stderr, "argument %s is not LABEL=TRANSCRIPT\n", argv[i]);
            return 2;
        }
        memcpy(label, argv[i], (size_t)(eq - argv[i]));
        label[eq - argv[i]] = '\0';
        text = read_file(eq + 1);
        if (!text) {
            printf("FAIL: cannot read %s\n", eq + 1);
            ++checksFailed;
            continue;
        }
        compare(label, sink.text, text, &checksPassed, &checksFailed);
        free(text);
    }
    case_sink_free(&sink);
    printf("\n%d passed, %d failed\n", checksPassed, checksFailed);
    return checksFailed ? 1 : 0;
}
