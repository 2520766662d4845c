/*
 * The reference side of the cross-platform comparisons:
 *
 *   compare_transcripts [--save FILE] [[--any-nan] LABEL=TRANSCRIPT]...
 *
 * Runs the shared case list through the Tintora library it is linked with
 * (--save writes that transcript to FILE) and compares each other platform's
 * transcript with it line by line. Every integer, text and double must be
 * identical bit for bit: the library's pow, exp, log, log10, sin, cos and
 * atan2 are its own correctly rounded functions, and everything else is IEEE
 * arithmetic in a fixed order. --any-nan, for the labels after it, accepts
 * one NaN for another: a NaN that an export's own arithmetic makes (inf - inf,
 * 0 * inf) is the processor's default NaN, negative on x86 and positive on Arm.
 *
 * The program also defines the C library's seven functions itself, so that a
 * call of one of them from the library would land here: no call may.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "export_cases.h"

/* ---- Interposed C library functions ------------------------------------ */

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
FORWARD2(pow, 1u)
FORWARD1(exp, 2u)
FORWARD1(log, 4u)
FORWARD1(log10, 8u)
FORWARD1(sin, 16u)
FORWARD1(cos, 32u)
FORWARD2(atan2, 64u)

/* ---- The reference transcript ------------------------------------------ */

static const char *currentExport;
static int currentIndex;
static long libmCalls;

static void on_begin(void *context, const char *name, int index) {
    (void)context;
    currentExport = name;
    currentIndex = index;
    used = 0;
}
static void on_end(void *context) {
    int k;
    (void)context;
    if (!used) return;
    if (libmCalls++ < 8) {
        printf("  %s#%d called the C library's", currentExport, currentIndex);
        for (k = 0; k < 7; ++k)
            if (used & (1u << k)) printf(" %s", kFunctionNames[k]);
        printf("\n");
    }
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

static int is_nan_token(const char *p) {
    /* 16 hex digits: exponent all ones and a nonzero fraction. */
    static const char hex[] = "0123456789abcdef";
    unsigned long long v = 0;
    int i;
    for (i = 0; i < 16; ++i) {
        const char *d = strchr(hex, p[i]);
        if (!d || !p[i]) return 0;
        v = v * 16 + (unsigned)(d - hex);
    }
    return (v & 0x7ff0000000000000ull) == 0x7ff0000000000000ull && (v & 0x000fffffffffffffull) != 0;
}

/* Equal lines, or lines whose only differences are NaN for NaN in " d:"
 * tokens when anyNan is set. */
static int same_line(const char *a, size_t aLength, const char *b, size_t bLength, int anyNan) {
    size_t i = 0;
    if (aLength != bLength) return 0;
    if (memcmp(a, b, aLength) == 0) return 1;
    if (!anyNan) return 0;
    while (i < aLength) {
        if (i + 19 <= aLength && memcmp(a + i, " d:", 3) == 0 && memcmp(b + i, " d:", 3) == 0) {
            if (memcmp(a + i + 3, b + i + 3, 16) != 0 &&
                !(is_nan_token(a + i + 3) && is_nan_token(b + i + 3)))
                return 0;
            i += 19;
        } else {
            if (a[i] != b[i]) return 0;
            ++i;
        }
    }
    return 1;
}

/* Returns 1 when the transcripts agree; prints the first differences and the
 * exports they belong to. */
static int compare(const char *label, const char *reference, const char *other, int anyNan) {
    const char *a = reference, *b = other;
    long lines = 0, differing = 0;
    char lastExport[128] = "";
    int exportsDiffering = 0;
    while (*a && *b) {
        const char *aEnd = strchr(a, '\n'), *bEnd = strchr(b, '\n');
        const char *hash = strchr(a, '#');
        if (!aEnd || !bEnd || !hash || hash > aEnd) break;
        if (!same_line(a, (size_t)(aEnd - a), b, (size_t)(bEnd - b), anyNan)) {
            size_t nameLength = (size_t)(hash - a);
            if (nameLength >= sizeof lastExport) nameLength = sizeof lastExport - 1;
            if (strlen(lastExport) != nameLength || memcmp(lastExport, a, nameLength) != 0) {
                memcpy(lastExport, a, nameLength);
                lastExport[nameLength] = '\0';
                ++exportsDiffering;
            }
            if (differing++ < 6)
                printf("  %s line %ld differs\n    reference: %.*s\n    %-9s  %.*s\n", label,
                       lines + 1, (int)(aEnd - a > 240 ? 240 : aEnd - a), a, label,
                       (int)(bEnd - b > 240 ? 240 : bEnd - b), b);
        }
        a = aEnd + 1;
        b = bEnd + 1;
        ++lines;
    }
    if (*a || *b) {
        printf("%s: FAIL: the transcripts have different lines (%ld compared)\n", label, lines);
        return 0;
    }
    if (differing) {
        printf("%s: FAIL: %ld of %ld calls differ, in %d exports\n", label, differing, lines,
               exportsDiffering);
        return 0;
    }
    printf("%s: %ld calls of %d exports identical%s\n", label, lines, tintora_export_case_count,
           anyNan ? " (any NaN for a NaN)" : " bit for bit");
    return 1;
}

int main(int argc, char **argv) {
    struct tintora_api api;
    struct case_sink sink;
    int i, anyNan = 0, failed = 0;
    const char *save = NULL;

#define TINTORA_EXPORT(name, ordinal, bytes) api.name = &name;
#include "frame/export_list.h"
#undef TINTORA_EXPORT
    case_sink_init(&sink);
    sink.on_begin = on_begin;
    sink.on_end = on_end;
    tintora_run_cases(&api, &sink);
    if (sink.failed) return 2;
    printf("reference: %d exports, %lu bytes of transcript\n", tintora_export_case_count,
           (unsigned long)sink.length);
    if (libmCalls) {
        printf("FAIL: %ld calls reached the C library's transcendental functions\n", libmCalls);
        failed = 1;
    }

    for (i = 1; i < argc; ++i) {
        const char *eq;
        char label[64];
        char *text;
        if (strcmp(argv[i], "--save") == 0 && i + 1 < argc) {
            FILE *f;
            save = argv[++i];
            f = fopen(save, "wb");
            if (!f || fwrite(sink.text, 1, sink.length, f) != sink.length || fclose(f) != 0) {
                printf("FAIL: cannot write %s\n", save);
                failed = 1;
            }
            continue;
        }
        if (strcmp(argv[i], "--any-nan") == 0) {
            anyNan = 1;
            continue;
        }
        eq = strchr(argv[i], '=');
        if (!eq || (size_t)(eq - argv[i]) >= sizeof label) {
            fprintf(stderr,
                    "usage: compare_transcripts [--save FILE] [[--any-nan] LABEL=FILE]...\n");
            return 2;
        }
        memcpy(label, argv[i], (size_t)(eq - argv[i]));
        label[eq - argv[i]] = '\0';
        text = read_file(eq + 1);
        if (!text) {
            printf("%s: FAIL: cannot read %s\n", label, eq + 1);
            failed = 1;
            continue;
        }
        if (!compare(label, sink.text, text, anyNan)) failed = 1;
        free(text);
    }
    case_sink_free(&sink);
    return failed ? 1 : 0;
}
