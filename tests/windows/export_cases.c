/*
 * The calls that the Windows host and the Linux comparer both make, export by
 * export. Inputs are built with + - * / only, so that both platforms start from
 * the same bits; every output buffer is pre-filled with a sentinel pattern, so
 * a failing call's untouched outputs appear in the transcript as well.
 */
#include "export_cases.h"

#include <stdlib.h>
#include <string.h>

/* ---- Transcript -------------------------------------------------------- */

void case_sink_init(struct case_sink *sink) { memset(sink, 0, sizeof *sink); }

/* Frees the text and zeroes the sizes, so a second call, or a later append that starts a fresh
   buffer, finds a consistent sink. A sink that was initialised but never written to can be passed
   too, because free accepts a null pointer. The callbacks, the failed flag and the label state
   keep their values. */
void case_sink_free(struct case_sink *sink) {
    free(sink->text);
    sink->text = NULL;
    sink->length = sink->capacity = 0;
}

/* Appends n bytes and keeps the text NUL-terminated, which the comparer needs because it walks the
   transcript with strchr. Once an allocation has failed each later append does nothing, so the
   recorders need no error checks and the caller tests failed once after the run. */
static void append(struct case_sink *s, const char *p, size_t n) {
    if (s->failed) return;
    /* The extra byte is for the terminator. With a capacity of 65536 and a length of 65530, adding
       6 bytes needs 65537, so the buffer grows to 131072 although the text alone would have
       fitted. */
    if (s->length + n + 1 > s->capacity) {
        size_t cap = s->capacity ? s->capacity : 1 << 16;
        char *grown;
        while (s->length + n + 1 > cap) cap *= 2;
        /* The result goes to a separate pointer because realloc leaves the old block allocated
           when it fails. Assigning straight to s->text would lose that block, and case_sink_free
           could no longer release it. */
        grown = (char *)realloc(s->text, cap);
        if (!grown) {
            s->failed = 1;
            return;
        }
        s->text = grown;
        s->capacity = cap;
    }
    memcpy(s->text + s->length, p, n);
    s->length += n;
    s->text[s->length] = '\0';
}

/* Writes the low digits * 4 bits of v, filling buf from the right so that the most significant
   digit comes first; leading zeros are kept and higher bits are dropped. For v = 0x1f and digits =
   2, buf[1] becomes 'f' and then buf[0] becomes '1'. digits must not exceed 16, the size of buf.
   The letters must stay lower case, because the comparer's parse_hex computes c - 'a' + 10. */
static void append_hex(struct case_sink *s, uint64_t v, int digits) {
    static const char hex[] = "0123456789abcdef";
    char buf[16];
    int i;
    for (i = digits - 1; i >= 0; --i) {
        buf[i] = hex[v & 15u];
        v >>= 4;
    }
    append(s, buf, (size_t)digits);
}

/* Starts a line with name#index. The index counts consecutive lines of the same name and restarts
   at 0 when the name changes, so the lines of one export must be written together. The name
   pointer is kept, not copied, so the string must outlive the run; the cases pass string literals. */
static void begin(struct case_sink *s, const char *name) {
    char num[12];
    int n = 0, k;
    if (s->current && strcmp(s->current, name) == 0) {
        ++s->index;
    } else {
        s->current = name;
        s->index = 0;
    }
    append(s, name, strlen(name));
    append(s, "#", 1);
    k = s->index;
    /* A do loop, so that index 0 still produces one digit. The digits come out lowest first and
       are then emitted backwards: 120 is stored as '0', '2', '1' and written as 120. */
    do {
        num[n++] = (char)('0' + k % 10);
        k /= 10;
    } while (k);
    while (n) append(s, &num[--n], 1);
    /* The callback comes last, just before the case makes its call. The comparer clears its mask
       of reached functions here, so library calls made before begin are not charged to this line,
       while those made between begin and end are. */
    if (s->on_begin) s->on_begin(s->context, name, s->index);
}

/* Closes the line. The comparer's on_end stores one mask per call and later looks it up by line
   number, so each begin needs exactly one end; an extra or forgotten end would shift the masks
   against the lines. */
static void end(struct case_sink *s) {
    if (s->on_end) s->on_end(s->context);
    append(s, "\n", 1);
}

/* Records an integer as 8 hex digits of its two's complement, so -1 appears as ffffffff. The
   comparer checks these characters one by one and allows no difference. */
static void rec_i(struct case_sink *s, int32_t v) {
    append(s, " i:", 3);
    append_hex(s, (uint32_t)v, 8);
}

/* Records the bits of each double instead of a decimal rendering, so the last bit, the sign of
   zero and NaN payloads all survive. One value takes 19 characters, a space, "d:" and 16 digits;
   compare_line steps over it by that same 19, so the two must change together. */
static void rec_d(struct case_sink *s, const double *v, int n) {
    int i;
    for (i = 0; i < n; ++i) {
        uint64_t bits;
        memcpy(&bits, &v[i], sizeof bits);
        append(s, " d:", 3);
        append_hex(s, bits, 16);
    }
}

/* Records raw bytes in memory order, two digits each, after a single " b:" tag. Nothing stops at a
   NUL, so whatever lies behind a text's terminator is compared too. */
static void rec_b(struct case_sink *s, const void *p, size_t n) {
    const unsigned char *b = (const unsigned char *)p;
    size_t i;
    append(s, " b:", 3);
    for (i = 0; i < n; ++i) append_hex(s, b[i], 2);
}

/* ---- Inputs ------------------------------------------------------------ */

#define NW TINTORA_NUM_WAVELENGTHS
/* Works on real arrays only; on a pointer it would divide the pointer's size by the element's. The
   cast to int matches the int loop counters used throughout. */
#define COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

/* All eight bytes are equal, so the pattern looks the same in either byte order. Its exponent
   field is 0x5a5 and not 0x7ff, so it is an ordinary finite double and not a NaN; an output left
   alone on one platform only therefore shows up as a huge ulp distance. */
static const uint64_t kSentinelBits = 0x5a5a5a5a5a5a5a5aull;

/* Copies the bit pattern with memcpy, because assigning the integer to a double would convert its
   value and not its bits. */
static void fill(double *v, int n) {
    int i;
    for (i = 0; i < n; ++i) memcpy(&v[i], &kSentinelBits, sizeof v[i]);
}
/* Takes the length from the array type. That is why single outputs are declared as one-element
   arrays, such as out[1], and not as plain doubles. */
#define FILL(a) fill((a), COUNT(a))
static const int32_t kSentinelInt = 0x5a5a5a5a;

/* The order matters. init_inputs copies S_CYAN + 0, 1 and 2 into inks3, so cyan, magenta and
   yellow must stay adjacent, and many cases step through the rows by 2 or 3, so moving an entry
   changes which spectra and pairs they visit. There are 13 rows, and the line counts given below
   rest on that. */
enum {
    S_PAPER,
    S_CYAN,
    S_MAGENTA,
    S_YELLOW,
    S_BLACK,
    S_GRAY,
    S_RED,
    S_GREEN,
    S_WHITE,
    S_ZERO,
    S_CYAN_TINT,
    S_MAGENTA_TINT,
    S_OVERPRINT,
    NUM_SPECTRA
};
/* One row per spectrum, with column i at wavelength 400 + 10 * i and reflectance on a scale where
   S_WHITE is 100. init_inputs fills the rows at the start of each run, and the cases only read
   them. */
static double spectra[NUM_SPECTRA][NW];
static double inks3[3 * NW]; /* cyan, magenta, yellow back to back */
/* Storage behind polWeights, whose weights members are pointers into these rows. Both are static,
   so the pointers stay valid for the whole run. */
static double polWeightRows[4][NW];
static PolWeights polWeights;

/* A bell-shaped curve that is 1 at the centre and 0.5 at a distance of one width. For S_CYAN,
   lorentz(l, 480, 50) is 1 at 480 and gives 4 + 70 = 74; at 530 it is 0.5 and gives 39. It needs
   no exp, so the inputs come out with the same bits on both platforms. */
static double lorentz(double l, double centre, double width) {
    double u = (l - centre) / width;
    return 1.0 / (1.0 + u * u);
}
/* A smooth step: 0 up to from, 0.5 at from + width, and towards 1 beyond. For S_YELLOW at 510, u =
   (510 - 430) / 40 = 2, q = 16 and the result is 16 / 17, about 0.94. The early return is needed
   because the fourth power is even and would rise again below from. */
static double rising(double l, double from, double width) {
    double u, q;
    if (l <= from) return 0.0;
    u = (l - from) / width;
    q = u * u * u * u;
    return q / (1.0 + q);
}

/* Computes the inputs from constants alone, so repeated runs start from identical data. It must
   run before any case, since the tables are all zeros and the polWeights pointers null until then. */
static void init_inputs(void) {
    int i, k;
    for (i = 0; i < NW; ++i) {
        double l = 400.0 + 10.0 * i, t = i / 30.0;
        spectra[S_PAPER][i] = 86.0 + 6.0 * t - 3.0 * lorentz(l, 420.0, 20.0);
        spectra[S_CYAN][i] = 4.0 + 70.0 * lorentz(l, 480.0, 50.0);
        spectra[S_MAGENTA][i] = 84.0 - 78.0 * lorentz(l, 550.0, 35.0);
        spectra[S_YELLOW][i] = 5.0 + 82.0 * rising(l, 430.0, 40.0);
        spectra[S_BLACK][i] = 2.5 + 0.6 * t;
        spectra[S_GRAY][i] = 38.0;
        spectra[S_RED][i] = 6.0 + 80.0 * rising(l, 560.0, 25.0);
        spectra[S_GREEN][i] = 5.0 + 60.0 * lorentz(l, 530.0, 40.0);
        spectra[S_WHITE][i] = 100.0;
        /* Zero reflectance takes the formulas to their edge: densities are logarithms of
           reflectance, and ratios to this row divide by zero. */
        spectra[S_ZERO][i] = 0.0;
        /* The mixed rows read cyan, magenta and paper at the same wavelength, so these must
           already be set in this pass. At 480 cyan is 74 and paper is 86 + 1.6 - 0.3 = 87.3, which
           makes the tint 37 + 43.65 = 80.65. */
        spectra[S_CYAN_TINT][i] = 0.5 * spectra[S_CYAN][i] + 0.5 * spectra[S_PAPER][i];
        spectra[S_MAGENTA_TINT][i] = 0.4 * spectra[S_MAGENTA][i] + 0.6 * spectra[S_PAPER][i];
        /* Multiplies the two inks as filters on the 0 to 100 scale; the division by 100 brings the
           product back to it. At 550 cyan is about 27.6 and magenta 6, which gives about 1.66. */
        spectra[S_OVERPRINT][i] = spectra[S_CYAN][i] * spectra[S_MAGENTA][i] / 100.0;
        polWeightRows[0][i] = lorentz(l, 620.0, 40.0);
        polWeightRows[1][i] = lorentz(l, 530.0, 35.0);
        polWeightRows[2][i] = lorentz(l, 450.0, 30.0);
        polWeightRows[3][i] = lorentz(l, 470.0, 45.0);
    }
    /* Relies on S_CYAN, S_MAGENTA and S_YELLOW being consecutive. The calls that take several inks
       read them as one block, NW values per ink. */
    for (k = 0; k < 3; ++k) memcpy(&inks3[k * NW], spectra[S_CYAN + k], sizeof spectra[0]);
    for (k = 0; k < 4; ++k) polWeights.weights[k] = polWeightRows[k];
}

/* Fourteen codes, including a negative one, so that a refused code leaves its return value and
   untouched outputs in the transcript. ReflToXYZs visits only every third entry, so inserting a
   code in the middle also changes what that case covers. */
static const int32_t kIlluminants[] = {0, 1, 4, 5, 6, 7, 8, 11, 12, 14, 16, 17, 18, -1};

/* Triples read as XYZ, L*a*b*, L*C*h or Yxy alike. */
static const double kTriples[][3] = {
    {95.047, 100.0, 108.883}, {41.24, 21.26, 1.93},  {20.0, 30.0, 40.0},  {0.0, 0.0, 0.0},
    {0.5, 0.4, 0.3},          {-1.0, 5.0, 2.0},      {50.0, 20.0, -30.0}, {90.0, -5.0, 80.0},
    {35.0, 60.0, 45.0},       {62.0, -0.005, 0.005}, {50.0, 0.0, -0.004}, {80.0, 0.3127, 0.329},
    {100.0, 0.0, 0.0},        {25.0, -40.0, -10.0},  {8.0, 0.01, 359.99}, {60.0, 30.0, 200.0},
};

/* L*a*b* values for the difference formulas, around every hue quadrant and
 * across the a* axis where hue angles wrap. */
static const double kLabs[][3] = {
    {50.0, 20.0, -30.0},  {52.0, 22.0, -28.0},  {90.0, -5.0, 80.0}, {88.0, -4.0, 84.0},
    {35.0, 60.0, 45.0},   {36.0, -60.0, -45.0}, {50.0, 0.0, 0.0},   {62.0, -0.005, 0.005},
    {25.0, -40.0, -10.0}, {60.0, 2.5, 0.01},    {60.0, 2.5, -0.01}, {60.0, -2.5, 0.0},
};

/* Used as three separate densities by the hue, trap and intercept cases. The rows with three equal
   values make highest minus lowest zero, and {0.6, 0.6, 0.2} has a tie for the highest. */
static const double kDensityTriples[][3] = {
    {1.35, 0.55, 0.1}, {0.2, 1.4, 0.6}, {0.05, 0.1, 1.0}, {1.0, 1.0, 1.0},
    {0.0, 0.0, 0.0},   {0.6, 0.6, 0.2}, {1.8, 1.2, 0.9},
};

/* Four values per row, matching the four rows of weights. The polarised cases pick rows 0, 1 and 3
   by number, so new rows belong at the end; only PolReflAdjust walks the whole table, including
   the extreme 1e6 row. */
static const double kTargets[][4] = {
    {20.0, 25.0, 10.0, 12.0}, {0.0, 0.0, 0.0, 0.0}, {1e6, 1e6, 1e6, 1e6}, {5.0, 3.0, 2.0, 8.0}};

/* Both ends of the percentage range, two values inside it, and one on either side outside it. */
static const int32_t kTintPercents[] = {0, 30, 50, 100, 120, -5};

/* Entry 0 is the call without a reference spectrum, entry 1 the call relative to paper. The loops
   over it are written as r < 2, so a third entry would not be visited until they change. */
static const double *const kRefs[] = {NULL, spectra[S_PAPER]};

/* Solid and tint spectra for the print-control measures. */
static const int kSolidTint[][2] = {
    {S_CYAN, S_CYAN_TINT}, {S_MAGENTA, S_MAGENTA_TINT}, {S_BLACK, S_GRAY}};

/* The (status, response) pairs to visit: every response of statuses 0..3 and
 * 6..9, wavelengths for status 4, wavelength indices for status 5, and a few
 * outside every range. */
struct status_response {
    int32_t status, response;
};
/* Filled without a bounds check. At present 8 * 9 + 6 + 7 + 4 = 89 entries are used, so additions
   must keep the total within 140. */
static struct status_response statusResponses[140];
static int numStatusResponses;

/* Counts from zero on each call, so a second run rebuilds the same list instead of extending it.
   numStatusResponses is set at the end; before that it is 0, and the loops over the pairs would
   record nothing. */
static void init_status_responses(void) {
    static const int32_t statuses[] = {0, 1, 2, 3, 6, 7, 8, 9};
    /* 455 falls between two columns of the 10-step grid, and 399 and 710 lie just outside 400 to
       700. */
    static const int32_t wavelengths[] = {400, 455, 550, 700, 399, 710};
    static const int32_t indices[] = {0, 1, 2, 15, 30, 31, -1};
    int i, r, n = 0;
    for (i = 0; i < COUNT(statuses); ++i)
        for (r = 0; r < 9; ++r) statusResponses[n++] = (struct status_response){statuses[i], r};
    for (i = 0; i < COUNT(wavelengths); ++i)
        statusResponses[n++] = (struct status_response){4, wavelengths[i]};
    for (i = 0; i < COUNT(indices); ++i)
        statusResponses[n++] = (struct status_response){5, indices[i]};
    /* A status just below and one just above the visited 0 to 9, then for status 1 a response just
       above and one just below the visited 0 to 8. */
    statusResponses[n++] = (struct status_response){-1, 0};
    statusResponses[n++] = (struct status_response){10, 1};
    statusResponses[n++] = (struct status_response){1, 9};
    statusResponses[n++] = (struct status_response){1, -1};
    numStatusResponses = n;
}

/* ---- Calls shared by exports of one signature -------------------------- */

typedef int32_t(TINTORA_CALL *refl_illum_fn)(const double *, int32_t, double *);
typedef int32_t(TINTORA_CALL *refl_illum_int_fn)(const double *, int32_t, int32_t *);
/* Identical in C to refl_illum_fn, but the first pointer leads to three values and not to NW. The
   compiler accepts either function for either helper, so a spectrum function given to
   each_triple_illum would be handed rows that are too short. */
typedef int32_t(TINTORA_CALL *triple_illum_fn)(const double *, int32_t, double *);
typedef int32_t(TINTORA_CALL *lab_pair_fn)(const double *, const double *, double *);
typedef int32_t(TINTORA_CALL *lab_pair_weights_fn)(const double *, const double *, double, double,
                                                   double *);
typedef int32_t(TINTORA_CALL *refl_pair_illums_fn)(const double *, const double *, int32_t, int32_t,
                                                   double *);
typedef int32_t(TINTORA_CALL *tint_fn)(const double *, int32_t, const double *, double *);
typedef int32_t(TINTORA_CALL *estimate_fn)(int32_t, const double *, const int32_t *, const double *,
                                           double *);
typedef int32_t(TINTORA_CALL *estimate_ex_fn)(int32_t, const double *, const double *,
                                              const double *, const int32_t *, const double *,
                                              double *);

/* Calls f for 13 spectra and 14 illuminants, then once with a null spectrum and once with a null
   output: 184 lines. outs is the number of doubles recorded and must be 1 to 3, the size of out.
   Each combination refills out first, so a refused call shows the sentinel and not the previous
   result. */
static void each_refl_illum(struct case_sink *s, const char *name, refl_illum_fn f, int outs) {
    int i, k;
    double out[3];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (k = 0; k < COUNT(kIlluminants); ++k) {
            FILL(out);
            begin(s, name);
            rec_i(s, f(spectra[i], kIlluminants[k], out));
            rec_d(s, out, outs);
            end(s);
        }
    begin(s, name);
    FILL(out);
    rec_i(s, f(NULL, 6, out));
    rec_d(s, out, outs);
    end(s);
    /* With no output buffer there is nothing but the return value to record. */
    begin(s, name);
    rec_i(s, f(spectra[S_PAPER], 6, NULL));
    end(s);
}

/* Calls f for 16 triples and 14 illuminants plus one null input, 225 lines. The last call records
   only its return value, since out still holds the result of the previous one. outs must be 1 to
   3. */
static void each_triple_illum(struct case_sink *s, const char *name, triple_illum_fn f, int outs) {
    int i, k;
    double out[3];
    for (i = 0; i < COUNT(kTriples); ++i)
        for (k = 0; k < COUNT(kIlluminants); ++k) {
            FILL(out);
            begin(s, name);
            rec_i(s, f(kTriples[i], kIlluminants[k], out));
            rec_d(s, out, outs);
            end(s);
        }
    begin(s, name);
    rec_i(s, f(NULL, 6, out));
    end(s);
}

/* Visits all 12 * 12 ordered pairs and then a null second colour, 145 lines. That includes each
   colour against itself, where the difference is zero, and each pair in both orders, which shows
   formulas that treat the two colours differently. */
static void each_lab_pair(struct case_sink *s, const char *name, lab_pair_fn f) {
    int i, j;
    double out[1];
    for (i = 0; i < COUNT(kLabs); ++i)
        for (j = 0; j < COUNT(kLabs); ++j) {
            FILL(out);
            begin(s, name);
            rec_i(s, f(kLabs[i], kLabs[j], out));
            rec_d(s, out, 1);
            end(s);
        }
    begin(s, name);
    rec_i(s, f(kLabs[0], NULL, out));
    end(s);
}

/* The ordered pairs of each_lab_pair times four weight pairs, plus a null first colour: 12 * 12 *
   4 + 1 = 577 lines. The weights include a zero and the very small 0.0005 to reach the edges of
   formulas that divide by them. */
static void each_lab_pair_weights(struct case_sink *s, const char *name, lab_pair_weights_fn f) {
    static const double weights[][2] = {{1.0, 1.0}, {2.0, 1.0}, {0.0, 1.0}, {1.0, 0.0005}};
    int i, j, w;
    double out[1];
    for (i = 0; i < COUNT(kLabs); ++i)
        for (j = 0; j < COUNT(kLabs); ++j)
            for (w = 0; w < COUNT(weights); ++w) {
                FILL(out);
                begin(s, name);
                rec_i(s, f(kLabs[i], kLabs[j], weights[w][0], weights[w][1], out));
                rec_d(s, out, 1);
                end(s);
            }
    begin(s, name);
    rec_i(s, f(NULL, kLabs[0], 1.0, 1.0, out));
    end(s);
}

/* Steps of 2 and 3 thin the pairs out to 7 * 4, times 6 illuminant pairs, plus one null call: 169
   lines. Rows 4 and 10 occur in both loops, so identical spectra are compared as well. */
static void each_refl_pair_illums(struct case_sink *s, const char *name, refl_pair_illums_fn f) {
    static const int32_t pairs[][2] = {{6, 0}, {4, 12}, {7, 1}, {16, 9}, {6, 18}, {-1, 6}};
    int i, j, p;
    double out[1];
    for (i = 0; i < NUM_SPECTRA; i += 2)
        for (j = 1; j < NUM_SPECTRA; j += 3)
            for (p = 0; p < COUNT(pairs); ++p) {
                FILL(out);
                begin(s, name);
                rec_i(s, f(spectra[i], spectra[j], pairs[p][0], pairs[p][1], out));
                rec_d(s, out, 1);
                end(s);
            }
    begin(s, name);
    rec_i(s, f(spectra[S_CYAN], NULL, 6, 0, out));
    end(s);
}

/* Tints 13 spectra at 6 percentages on paper, then makes one call with a null paper: 79 lines of
   which all but the last carry a full spectrum. */
static void each_tint(struct case_sink *s, const char *name, tint_fn f) {
    int i, p;
    double out[NW];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (p = 0; p < COUNT(kTintPercents); ++p) {
            FILL(out);
            begin(s, name);
            rec_i(s, f(spectra[i], kTintPercents[p], spectra[S_PAPER], out));
            rec_d(s, out, NW);
            end(s);
        }
    begin(s, name);
    rec_i(s, f(spectra[S_CYAN], 50, NULL, out));
    end(s);
}

/* One percentage for each of up to three inks. The values outside 0 to 100 sit in the first
   column, so they belong to an ink that is in use even when the count is 1. */
static const int32_t kInkPercents[][3] = {{100, 0, 0}, {50, 50, 0}, {30, 60, 90}, {100, 100, 100},
                                          {0, 0, 0},   {101, 0, 0}, {-1, 10, 10}};
/* The inputs hold data for three inks. The counts 0 and 4 are there to be refused; for 4 there is
   no fourth spectrum or percentage behind the pointers, so the call depends on the count being
   checked before they are read. */
static const int32_t kInkCounts[] = {1, 2, 3, 0, 4};

/* Passes the inks as one block, inks3, in the order cyan, magenta, yellow. It makes 5 counts times
   7 percentage rows, 35 lines. */
static void each_estimate(struct case_sink *s, const char *name, estimate_fn f) {
    int c, p;
    double out[NW];
    for (c = 0; c < COUNT(kInkCounts); ++c)
        for (p = 0; p < COUNT(kInkPercents); ++p) {
            FILL(out);
            begin(s, name);
            rec_i(s, f(kInkCounts[c], inks3, kInkPercents[p], spectra[S_PAPER], out));
            rec_d(s, out, NW);
            end(s);
        }
}

/* The variant with one pointer per ink. The null choices are independent of the count, so a null
   ink occurs both where the count calls for it and where it does not: 5 * 7 * 2 * 2 = 140 lines. */
static void each_estimate_ex(struct case_sink *s, const char *name, estimate_ex_fn f) {
    const double *ink2Choices[] = {spectra[S_MAGENTA], NULL};
    const double *ink3Choices[] = {spectra[S_YELLOW], NULL};
    int c, p, a, b;
    double out[NW];
    for (c = 0; c < COUNT(kInkCounts); ++c)
        for (p = 0; p < COUNT(kInkPercents); ++p)
            for (a = 0; a < 2; ++a)
                for (b = 0; b < 2; ++b) {
                    FILL(out);
                    begin(s, name);
                    rec_i(s, f(kInkCounts[c], spectra[S_CYAN], ink2Choices[a], ink3Choices[b],
                               kInkPercents[p], spectra[S_PAPER], out));
                    rec_d(s, out, NW);
                    end(s);
                }
}

/* ---- One function per export ------------------------------------------- */

#define CASE(name) static void case_##name(const struct tintora_api *api, struct case_sink *s)

/* Tristimulus values */
CASE(ReflToXYZ) { each_refl_illum(s, "ReflToXYZ", api->ReflToXYZ, 3); }
CASE(GetNumIlluminantObservers) {
    begin(s, "GetNumIlluminantObservers");
    rec_i(s, api->GetNumIlluminantObservers());
    end(s);
}
/* Each line holds three full sets of NW values, so only every third illuminant is used: codes 0,
   5, 8, 14 and 18. With the extra call at the end that makes 66 lines. */
CASE(ReflToXYZs) {
    int i, k;
    double x[NW], y[NW], z[NW];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (k = 0; k < COUNT(kIlluminants); k += 3) {
            FILL(x), FILL(y), FILL(z);
            begin(s, "ReflToXYZs");
            rec_i(s, api->ReflToXYZs(spectra[i], kIlluminants[k], x, y, z));
            rec_d(s, x, NW), rec_d(s, y, NW), rec_d(s, z, NW);
            end(s);
        }
    FILL(x), FILL(y), FILL(z);
    begin(s, "ReflToXYZs");
    rec_i(s, api->ReflToXYZs(spectra[S_CYAN], 18, x, y, z));
    rec_d(s, x, NW);
    end(s);
}

/* CIE colour spaces */
CASE(ReflToCIELAB) { each_refl_illum(s, "ReflToCIELAB", api->ReflToCIELAB, 3); }
CASE(ReflToCIELCH) { each_refl_illum(s, "ReflToCIELCH", api->ReflToCIELCH, 3); }
CASE(ReflToCIELUV) { each_refl_illum(s, "ReflToCIELUV", api->ReflToCIELUV, 3); }
CASE(ReflToCIEYxy) { each_refl_illum(s, "ReflToCIEYxy", api->ReflToCIEYxy, 3); }
CASE(XYZToCIELab) { each_triple_illum(s, "XYZToCIELab", api->XYZToCIELab, 3); }
CASE(XYZToCIELCH) { each_triple_illum(s, "XYZToCIELCH", api->XYZToCIELCH, 3); }
CASE(XYZToCIELUV) { each_triple_illum(s, "XYZToCIELUV", api->XYZToCIELUV, 3); }
CASE(XYZToCIEYxy) { each_triple_illum(s, "XYZToCIEYxy", api->XYZToCIEYxy, 3); }
CASE(LabToXYZ) { each_triple_illum(s, "LabToXYZ", api->LabToXYZ, 3); }
/* Takes no illuminant, so it cannot use each_triple_illum. It runs over both colour tables, since
   kLabs adds pairs on either side of the a* axis where the hue angle wraps: 16 + 12 + 1 = 29
   lines. */
CASE(CIELabToCIELCH) {
    int i;
    double out[3];
    for (i = 0; i < COUNT(kTriples); ++i) {
        FILL(out);
        begin(s, "CIELabToCIELCH");
        rec_i(s, api->CIELabToCIELCH(kTriples[i], out));
        rec_d(s, out, 3);
        end(s);
    }
    for (i = 0; i < COUNT(kLabs); ++i) {
        FILL(out);
        begin(s, "CIELabToCIELCH");
        rec_i(s, api->CIELabToCIELCH(kLabs[i], out));
        rec_d(s, out, 3);
        end(s);
    }
    begin(s, "CIELabToCIELCH");
    rec_i(s, api->CIELabToCIELCH(NULL, out));
    end(s);
}
/* The outputs are three separate pointers, hence three one-element arrays. The triple of zeros has
   a sum of zero, by which chromaticities are divided. The last call makes only the middle pointer
   null. */
CASE(XYZToxyz) {
    int i;
    double x[1], y[1], z[1];
    for (i = 0; i < COUNT(kTriples); ++i) {
        FILL(x), FILL(y), FILL(z);
        begin(s, "XYZToxyz");
        rec_i(s, api->XYZToxyz(kTriples[i], x, y, z));
        rec_d(s, x, 1), rec_d(s, y, 1), rec_d(s, z, 1);
        end(s);
    }
    begin(s, "XYZToxyz");
    rec_i(s, api->XYZToxyz(kTriples[0], x, NULL, z));
    end(s);
}

/* Device RGB */
CASE(ReflToRGB) {
    int i, k;
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (k = 0; k < COUNT(kIlluminants); ++k) {
            /* Set anew for each call, so a refused one is recorded as 5a5a5a5a and not as the
               previous colour. */
            int32_t colour = kSentinelInt;
            begin(s, "ReflToRGB");
            rec_i(s, api->ReflToRGB(spectra[i], kIlluminants[k], &colour));
            rec_i(s, colour);
            end(s);
        }
}
/* Runs each triple at full, half and quarter size. Dividing by a power of two only changes the
   exponent of these values, so the scaled inputs are still bit-identical on both platforms: 16 * 3
   + 1 = 49 lines. */
CASE(XYZtoRGB) {
    int i, k;
    for (i = 0; i < COUNT(kTriples); ++i)
        for (k = 1; k <= 4; k *= 2) {
            double xyz[3];
            int32_t colour = kSentinelInt;
            xyz[0] = kTriples[i][0] / k, xyz[1] = kTriples[i][1] / k, xyz[2] = kTriples[i][2] / k;
            begin(s, "XYZtoRGB");
            rec_i(s, api->XYZtoRGB(xyz, &colour));
            rec_i(s, colour);
            end(s);
        }
    begin(s, "XYZtoRGB");
    rec_i(s, api->XYZtoRGB(kTriples[0], NULL));
    end(s);
}

/* Hunter Lab, whiteness, brightness */
CASE(ReflToBrightness) {
    int i;
    for (i = 0; i < NUM_SPECTRA; ++i) {
        double out[1];
        FILL(out);
        begin(s, "ReflToBrightness");
        rec_i(s, api->ReflToBrightness(spectra[i], out));
        rec_d(s, out, 1);
        end(s);
    }
}
CASE(ReflToHunterLAB) { each_refl_illum(s, "ReflToHunterLAB", api->ReflToHunterLAB, 3); }
/* outs is 1 because the result is a single number; the helper's other two slots are filled but not
   recorded. */
CASE(ReflToWhiteE313_98) { each_refl_illum(s, "ReflToWhiteE313_98", api->ReflToWhiteE313_98, 1); }
CASE(CIEYxyToWhiteE313_98) {
    each_triple_illum(s, "CIEYxyToWhiteE313_98", api->CIEYxyToWhiteE313_98, 1);
}

/* Colour-difference formulas, CIEDE2000 */
CASE(LabToDEcmc) { each_lab_pair_weights(s, "LabToDEcmc", api->LabToDEcmc); }
CASE(LabToDE94) { each_lab_pair_weights(s, "LabToDE94", api->LabToDE94); }
CASE(LabToDE2000) { each_lab_pair_weights(s, "LabToDE2000", api->LabToDE2000); }
CASE(LabToDElab) { each_lab_pair(s, "LabToDElab", api->LabToDElab); }
CASE(LabToDH) { each_lab_pair(s, "LabToDH", api->LabToDH); }

/* Metamerism */
CASE(Metamerism) { each_refl_pair_illums(s, "Metamerism", api->Metamerism); }
CASE(ReflToDIN6172) { each_refl_pair_illums(s, "ReflToDIN6172", api->ReflToDIN6172); }

/* Verbal colour difference */
CASE(VerbalColorDifference) {
    static const int32_t modes[] = {0, 1, 2};
    static const int32_t illums[] = {4, 6, 18};
    int i, j, m, k;
    char texts[3][TINTORA_VERBAL_TEXT_SIZE];
    for (i = 0; i < NUM_SPECTRA; i += 2)
        for (j = 0; j < NUM_SPECTRA; j += 3)
            for (m = 0; m < COUNT(modes); ++m)
                for (k = 0; k < COUNT(illums); ++k) {
                    /* The texts may be shorter than their buffers, so the fill makes the bytes
                       behind each terminator predictable. Without it they would be stack leftovers
                       and differ between platforms. */
                    memset(texts, 0x5a, sizeof texts);
                    begin(s, "VerbalColorDifference");
                    rec_i(s, api->VerbalColorDifference(spectra[i], spectra[j], illums[k], modes[m],
                                                        texts[0], texts[1], texts[2]));
                    /* Records the three buffers as one block in full length, so a byte written
                       behind a terminator or into the neighbouring text is noticed. */
                    rec_b(s, texts, sizeof texts);
                    end(s);
                }
    /* A lightly different pair, where the wording hangs on small differences. */
    memset(texts, 0x5a, sizeof texts);
    begin(s, "VerbalColorDifference");
    rec_i(s, api->VerbalColorDifference(spectra[S_CYAN_TINT], spectra[S_PAPER], 6, 1, texts[0],
                                        texts[1], texts[2]));
    rec_b(s, texts, sizeof texts);
    end(s);
    /* Only the second text pointer is null. texts[1] is still recorded and should show nothing but
       the fill, since the call was never given its address. */
    memset(texts, 0x5a, sizeof texts);
    begin(s, "VerbalColorDifference");
    rec_i(s, api->VerbalColorDifference(spectra[S_CYAN], spectra[S_PAPER], 6, 0, texts[0], NULL,
                                        texts[2]));
    rec_b(s, texts, sizeof texts);
    end(s);
}

/* Chromatic test */
CASE(IsChromatic) {
    int i, k;
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (k = 0; k < COUNT(kIlluminants); ++k) {
            begin(s, "IsChromatic");
            rec_i(s, api->IsChromatic(spectra[i], kIlluminants[k]));
            end(s);
        }
    begin(s, "IsChromatic");
    rec_i(s, api->IsChromatic(spectra[S_CYAN], 256 + 6)); /* low 8 bits used */
    end(s);
}
/* Takes the name as a parameter because SetAChromaticConstants repeats these six calls with
   changed constants. Written under another name they would split that export's lines, and the
   comparer, which counts a new export whenever the name changes, would report too many. */
static void record_lch_chromatic(const struct tintora_api *api, struct case_sink *s,
                                 const char *name) {
    static const double lch[][3] = {{50.0, 0.5, 10.0}, {50.0, 3.0, 100.0}, {90.0, 2.0, 200.0},
                                    {10.0, 1.0, 0.0},  {20.0, 8.0, 300.0}, {70.0, 4.5, 50.0}};
    int i;
    for (i = 0; i < COUNT(lch); ++i) {
        begin(s, name);
        rec_i(s, api->IsChromaticLCH(lch[i]));
        end(s);
    }
}
CASE(IsChromaticLCH) {
    record_lch_chromatic(api, s, "IsChromaticLCH");
    begin(s, "IsChromaticLCH");
    rec_i(s, api->IsChromaticLCH(NULL));
    end(s);
}
CASE(GetAChromaticConstants) {
    double v[4];
    FILL(v);
    begin(s, "GetAChromaticConstants");
    api->GetAChromaticConstants(&v[0], &v[1], &v[2], &v[3]);
    rec_d(s, v, 4);
    end(s);
    /* A second call with two null pointers; v[1] and v[3] then keep the sentinel and show which
       values were written. */
    FILL(v);
    begin(s, "GetAChromaticConstants");
    api->GetAChromaticConstants(&v[0], NULL, &v[2], NULL);
    rec_d(s, v, 4);
    end(s);
}
/* Saves the constants, changes them, records the effect and puts them back. They stay set between
   calls, so without the last step later cases would run with 20, 80, 3 and 6, and their results
   would depend on the order of the export list. */
CASE(SetAChromaticConstants) {
    double old[4], v[4];
    const double l1 = 20.0, l2 = 80.0, c1 = 3.0, c2 = 6.0;
    api->GetAChromaticConstants(&old[0], &old[1], &old[2], &old[3]);
    begin(s, "SetAChromaticConstants");
    api->SetAChromaticConstants(&l1, &l2, &c1, &c2);
    api->GetAChromaticConstants(&v[0], &v[1], &v[2], &v[3]);
    rec_d(s, v, 4);
    end(s);
    /* Records what the new constants do to the classification; reading them back alone would only
       prove that they were stored. */
    record_lch_chromatic(api, s, "SetAChromaticConstants");
    begin(s, "SetAChromaticConstants");
    api->SetAChromaticConstants(&l1, &l1, &c1, &c2); /* a vertical line changes nothing */
    api->GetAChromaticConstants(&v[0], &v[1], &v[2], &v[3]);
    rec_d(s, v, 4);
    end(s);
    begin(s, "SetAChromaticConstants");
    api->SetAChromaticConstants(&old[0], &old[1], &old[2], &old[3]);
    api->GetAChromaticConstants(&v[0], &v[1], &v[2], &v[3]);
    rec_d(s, v, 4);
    end(s);
}

/* Density tables and single densities */
CASE(ReflToDensity) {
    /* The widest sweep over the pairs: 13 spectra, with and without paper as reference, for all 89
       entries, 2314 lines. */
    int i, r, k;
    double out[1];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < numStatusResponses; ++k) {
                FILL(out);
                begin(s, "ReflToDensity");
                rec_i(s, api->ReflToDensity(spectra[i], kRefs[r], statusResponses[k].status,
                                            statusResponses[k].response, out));
                rec_d(s, out, 1);
                end(s);
            }
}
CASE(GetNumStatuses) {
    begin(s, "GetNumStatuses");
    rec_i(s, api->GetNumStatuses());
    end(s);
}
CASE(GetNumResponses) {
    begin(s, "GetNumResponses");
    rec_i(s, api->GetNumResponses());
    end(s);
}
CASE(GetNumStatusResponses) {
    /* Runs from one below to one above the ten statuses 0 to 9, as the other loops over st do. */
    int32_t st;
    for (st = -1; st <= 10; ++st) {
        begin(s, "GetNumStatusResponses");
        rec_i(s, api->GetNumStatusResponses(st));
        end(s);
    }
}
/* Calls once for each of the 89 pairs. All four outputs are recorded even when the call refuses
   the pair, so a partly written result is visible. */
CASE(GetNormalizedDensityWeights) {
    int k;
    double w[NW], f[1], p[1], l[1];
    for (k = 0; k < numStatusResponses; ++k) {
        FILL(w), FILL(f), FILL(p), FILL(l);
        begin(s, "GetNormalizedDensityWeights");
        rec_i(s, api->GetNormalizedDensityWeights(statusResponses[k].status,
                                                  statusResponses[k].response, w, f, p, l));
        rec_d(s, w, NW), rec_d(s, f, 1), rec_d(s, p, 1), rec_d(s, l, 1);
        end(s);
    }
}
/* Five densities for each of the 89 pairs, 445 lines. The 0.0 comes last and checks the
   no-absorption end of the conversion. */
CASE(DensitytoIntegratedRefl) {
    static const double densities[] = {0.1, 1.0, 1.5, 2.2, 0.0};
    int d, k;
    double out[1];
    for (d = 0; d < COUNT(densities); ++d)
        for (k = 0; k < numStatusResponses; ++k) {
            FILL(out);
            begin(s, "DensitytoIntegratedRefl");
            rec_i(s, api->DensitytoIntegratedRefl(densities[d], statusResponses[k].status,
                                                  statusResponses[k].response, out));
            rec_d(s, out, 1);
            end(s);
        }
}
CASE(ReflToReflDensity) {
    int i, k;
    double out[1];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (k = 0; k < numStatusResponses; ++k) {
            FILL(out);
            begin(s, "ReflToReflDensity");
            rec_i(s, api->ReflToReflDensity(spectra[i], statusResponses[k].status,
                                            statusResponses[k].response, out));
            rec_d(s, out, 1);
            end(s);
        }
}

/* Density sets, hue error, grayness */
CASE(ReflToDensities) {
    /* The whole set is recorded for each status, so slots that a status does not use appear as the
       call left them: 13 * 2 * 12 = 312 lines. */
    int i, r;
    int32_t st;
    double set[TINTORA_NUM_RESPONSES];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (st = -1; st <= 10; ++st) {
                FILL(set);
                begin(s, "ReflToDensities");
                rec_i(s, api->ReflToDensities(spectra[i], kRefs[r], st, set));
                rec_d(s, set, TINTORA_NUM_RESPONSES);
                end(s);
            }
}
/* Flat rows such as S_GRAY and S_WHITE give three densities that are nearly equal, and the hue
   error divides their small differences. The comparer has a wider bound for this export, looked up
   by its exact name, so the string here must match. */
CASE(ReflToHueGray) {
    int i, r;
    int32_t st;
    double g[1], h[1];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (st = -1; st <= 10; ++st) {
                FILL(g), FILL(h);
                begin(s, "ReflToHueGray");
                rec_i(s, api->ReflToHueGray(spectra[i], kRefs[r], st, g, h));
                rec_d(s, g, 1), rec_d(s, h, 1);
                end(s);
            }
}
CASE(DensityToHueGray) {
    int i;
    double g[1], h[1];
    for (i = 0; i < COUNT(kDensityTriples); ++i) {
        FILL(g), FILL(h);
        begin(s, "DensityToHueGray");
        rec_i(s, api->DensityToHueGray(kDensityTriples[i][0], kDensityTriples[i][1],
                                       kDensityTriples[i][2], g, h));
        rec_d(s, g, 1), rec_d(s, h, 1);
        end(s);
    }
}

/* Automatic response selection */
CASE(DetermineDensityResponse) {
    int i, r;
    int32_t st;
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (st = -1; st <= 10; ++st) {
                begin(s, "DetermineDensityResponse");
                rec_i(s, api->DetermineDensityResponse(spectra[i], st, kRefs[r]));
                end(s);
            }
}

/* CCR densities */
CASE(CalculateCCRDensities) {
    static const int32_t statuses[] = {8, 9, 7, -1};
    int i, r, k;
    double set[TINTORA_NUM_RESPONSES];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(statuses); ++k) {
                FILL(set);
                begin(s, "CalculateCCRDensities");
                rec_i(s, api->CalculateCCRDensities(spectra[i], kRefs[r], statuses[k], set));
                rec_d(s, set, TINTORA_NUM_RESPONSES);
                end(s);
            }
}

/* Dot area, dot gain, print contrast, trap */
static const double kNFactors[] = {1.0, 1.7, 0.0};
/* Shared by the dot area, dot gain, print contrast and trap cases and their polarised
   counterparts. The last pair asks for response 9, one above the 0 to 8 used elsewhere. A new pair
   lengthens eight exports at once. */
static const struct status_response kPrintPairs[] = {{0, 1}, {1, 2}, {3, 3},
                                                     {1, 0}, {6, 4}, {2, 9}};

/* Solid first, then its tint, for 3 ink pairs, 2 references, 6 status pairs and 3 n factors: 108
   lines. The n factor 0.0 cannot serve as a divisor and shows how the call deals with that. */
CASE(ReflToDotArea) {
    int p, r, k, n;
    double out[1];
    for (p = 0; p < COUNT(kSolidTint); ++p)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPrintPairs); ++k)
                for (n = 0; n < COUNT(kNFactors); ++n) {
                    FILL(out);
                    begin(s, "ReflToDotArea");
                    rec_i(s,
                          api->ReflToDotArea(spectra[kSolidTint[p][0]], spectra[kSolidTint[p][1]],
                                             kRefs[r], kPrintPairs[k].status,
                                             kPrintPairs[k].response, kNFactors[n], out));
                    rec_d(s, out, 1);
                    end(s);
                }
}
/* The calls of ReflToDotArea repeated for three nominal areas, 324 lines. */
CASE(ReflToDotGain) {
    static const int32_t nominal[] = {50, 40, 0};
    int p, r, k, n, m;
    double out[1];
    for (p = 0; p < COUNT(kSolidTint); ++p)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPrintPairs); ++k)
                for (n = 0; n < COUNT(kNFactors); ++n)
                    for (m = 0; m < COUNT(nominal); ++m) {
                        FILL(out);
                        begin(s, "ReflToDotGain");
                        rec_i(s, api->ReflToDotGain(spectra[kSolidTint[p][0]],
                                                    spectra[kSolidTint[p][1]], kRefs[r],
                                                    kPrintPairs[k].status, kPrintPairs[k].response,
                                                    kNFactors[n], nominal[m], out));
                        rec_d(s, out, 1);
                        end(s);
                    }
}
CASE(ReflToPrintContrast) {
    int p, r, k;
    double out[1];
    for (p = 0; p < COUNT(kSolidTint); ++p)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPrintPairs); ++k) {
                FILL(out);
                begin(s, "ReflToPrintContrast");
                rec_i(s, api->ReflToPrintContrast(
                             spectra[kSolidTint[p][0]], spectra[kSolidTint[p][1]], kRefs[r],
                             kPrintPairs[k].status, kPrintPairs[k].response, out));
                rec_d(s, out, 1);
                end(s);
            }
}
/* The overprint spectrum is the product of the magenta and cyan rows passed with it, so the three
   samples belong together. */
CASE(ReflToTrap) {
    int r, k;
    double out[1];
    for (r = 0; r < 2; ++r)
        for (k = 0; k < COUNT(kPrintPairs); ++k) {
            FILL(out);
            begin(s, "ReflToTrap");
            rec_i(s,
                  api->ReflToTrap(spectra[S_MAGENTA], spectra[S_CYAN], spectra[S_OVERPRINT],
                                  kRefs[r], kPrintPairs[k].status, kPrintPairs[k].response, out));
            rec_d(s, out, 1);
            end(s);
        }
}
/* Pairs of a solid and a second density. Besides two ordinary pairs there are equal densities, two
   zeros, and a pair whose second value exceeds the first. */
static const double kDensityPairs[][2] = {
    {1.4, 0.5}, {1.2, 0.3}, {1.0, 1.0}, {0.0, 0.0}, {0.3, 1.2}};
CASE(DensityToDotArea) {
    static const double n[] = {1.0, 1.8, 0.0, -1.0};
    int p, k;
    double out[1];
    for (p = 0; p < COUNT(kDensityPairs); ++p)
        for (k = 0; k < COUNT(n); ++k) {
            FILL(out);
            begin(s, "DensityToDotArea");
            rec_i(s, api->DensityToDotArea(kDensityPairs[p][0], kDensityPairs[p][1], n[k], out));
            rec_d(s, out, 1);
            end(s);
        }
}
CASE(DensityToPrintContrast) {
    int p;
    double out[1];
    for (p = 0; p < COUNT(kDensityPairs); ++p) {
        FILL(out);
        begin(s, "DensityToPrintContrast");
        rec_i(s, api->DensityToPrintContrast(kDensityPairs[p][0], kDensityPairs[p][1], out));
        rec_d(s, out, 1);
        end(s);
    }
}
CASE(DensityToTrap) {
    int i;
    double out[1];
    for (i = 0; i < COUNT(kDensityTriples); ++i) {
        FILL(out);
        begin(s, "DensityToTrap");
        rec_i(s, api->DensityToTrap(kDensityTriples[i][0], kDensityTriples[i][1],
                                    kDensityTriples[i][2], out));
        rec_d(s, out, 1);
        end(s);
    }
}
/* Goes the opposite way to DensityToDotArea: solid density, area in percent and n factor give a
   density. Areas 0 and 100 are the two ends: 2 * 4 * 3 = 24 lines. */
CASE(DensityFromDotArea) {
    static const double solid[] = {1.4, 0.9};
    static const double area[] = {0.0, 25.0, 50.0, 100.0};
    static const double n[] = {1.0, 1.6, 0.0};
    int a, b, c;
    double out[1];
    for (a = 0; a < COUNT(solid); ++a)
        for (b = 0; b < COUNT(area); ++b)
            for (c = 0; c < COUNT(n); ++c) {
                FILL(out);
                begin(s, "DensityFromDotArea");
                rec_i(s, api->DensityFromDotArea(solid[a], area[b], n[c], out));
                rec_d(s, out, 1);
                end(s);
            }
}

/* HiFi and Hexachrome constants */
static const double kDefaultBand[7] = {0.1, 0.5, 0.8, 1.0, 0.8, 0.5, 0.1};
/* Differs from kDefaultBand in all but the middle value, so a call that kept the old shape would
   show up in the constants read back. */
static const double kFlatBand[7] = {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};

/* Measures what changed band constants do to real densities, for spectra 0, 3, 6, 9 and 12 and
   both end responses included. Status 6 with responses 4 to 6 gives 15 lines, status 7 with 7 to 8
   gives 10. The lines carry the name of the export being tested, so that its block stays in one
   piece. */
static void record_band_densities(const struct tintora_api *api, struct case_sink *s,
                                  const char *name, int32_t status, int32_t firstResponse,
                                  int32_t lastResponse) {
    int i;
    int32_t r;
    for (i = 0; i < NUM_SPECTRA; i += 3)
        for (r = firstResponse; r <= lastResponse; ++r) {
            double out[1];
            FILL(out);
            begin(s, name);
            rec_i(s, api->ReflToDensity(spectra[i], NULL, status, r, out));
            rec_d(s, out, 1);
            end(s);
        }
}
/* Puts 3 peaks and three bands of 7 on one line, 24 doubles. The fill comes before the call, so a
   value that is not delivered stays recognisable. */
static void record_hifi(const struct tintora_api *api, struct case_sink *s, const char *name) {
    double peaks[3], a[7], b[7], c[7];
    FILL(peaks), FILL(a), FILL(b), FILL(c);
    begin(s, name);
    api->GetHiFiConstants(peaks, a, b, c);
    rec_d(s, peaks, 3), rec_d(s, a, 7), rec_d(s, b, 7), rec_d(s, c, 7);
    end(s);
}
static void record_hexachrome(const struct tintora_api *api, struct case_sink *s,
                              const char *name) {
    double peaks[2], a[7], b[7];
    FILL(peaks), FILL(a), FILL(b);
    begin(s, name);
    api->GetHexachromeConstants(peaks, a, b);
    rec_d(s, peaks, 2), rec_d(s, a, 7), rec_d(s, b, 7);
    end(s);
}
CASE(GetHiFiConstants) {
    double peaks[3];
    record_hifi(api, s, "GetHiFiConstants");
    FILL(peaks);
    begin(s, "GetHiFiConstants");
    /* Asks for the peaks only. SetHiFiConstants uses the same form to save the old peaks. */
    api->GetHiFiConstants(peaks, NULL, NULL, NULL);
    rec_d(s, peaks, 3);
    end(s);
}
CASE(SetHiFiConstants) {
    /* Built-in rows are the default band shape around the built-in peaks, so
     * setting the old peaks with that shape restores them. */
    double old[3];
    const double moved[3] = {535.0, 600.0, 660.0};
    api->GetHiFiConstants(old, NULL, NULL, NULL);
    /* The setter returns nothing, so this line holds just its label. begin and end are still
       needed around it: they give the comparer the functions reached by this call. */
    begin(s, "SetHiFiConstants");
    /* The middle band is null while the peaks and the other two are given, and the read-back that
       follows shows what becomes of it. */
    api->SetHiFiConstants(moved, kFlatBand, NULL, kDefaultBand);
    end(s);
    record_hifi(api, s, "SetHiFiConstants");
    record_band_densities(api, s, "SetHiFiConstants", 6, 4, 6);
    begin(s, "SetHiFiConstants");
    api->SetHiFiConstants(old, kDefaultBand, kDefaultBand, kDefaultBand);
    end(s);
    record_hifi(api, s, "SetHiFiConstants");
    record_band_densities(api, s, "SetHiFiConstants", 6, 4, 6);
}
CASE(GetHexachromeConstants) { record_hexachrome(api, s, "GetHexachromeConstants"); }
/* Same plan as SetHiFiConstants with two bands. Only the peaks are saved; the bands are restored
   by passing kDefaultBand, so if the built-in shape ever changes, kDefaultBand must change with it
   or later cases run with other constants. */
CASE(SetHexachromeConstants) {
    double old[2];
    const double moved[2] = {515.0, 640.0};
    api->GetHexachromeConstants(old, NULL, NULL);
    begin(s, "SetHexachromeConstants");
    api->SetHexachromeConstants(moved, kFlatBand, kDefaultBand);
    end(s);
    record_hexachrome(api, s, "SetHexachromeConstants");
    record_band_densities(api, s, "SetHexachromeConstants", 7, 7, 8);
    begin(s, "SetHexachromeConstants");
    api->SetHexachromeConstants(old, kDefaultBand, kDefaultBand);
    end(s);
    record_hexachrome(api, s, "SetHexachromeConstants");
    record_band_densities(api, s, "SetHexachromeConstants", 7, 7, 8);
}

/* Spectral X density */
static void record_spectralx(const struct tintora_api *api, struct case_sink *s, const char *name) {
    static const int32_t indices[] = {0, 2, 10, 30, -1, 1, 31};
    int i, r, k;
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(indices); ++k) {
                double d[1];
                int32_t chosen = kSentinelInt;
                FILL(d);
                begin(s, name);
                rec_i(s,
                      api->CalculateSpectralXDensity(spectra[i], kRefs[r], indices[k], d, &chosen));
                rec_d(s, d, 1);
                rec_i(s, chosen);
                end(s);
            }
}
CASE(CalculateSpectralXDensity) { record_spectralx(api, s, "CalculateSpectralXDensity"); }
CASE(FindMaxDensityPoints) {
    int i, k;
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS];
    for (i = 0; i < NUM_SPECTRA; ++i) {
        int32_t count = kSentinelInt;
        memset(points, 0x5a, sizeof points);
        begin(s, "FindMaxDensityPoints");
        rec_i(s, api->FindMaxDensityPoints(spectra[i], points, &count));
        rec_i(s, count);
        /* Records all slots and not just the first count of them, so points written beyond the
           reported count, or slots left untouched, are compared as well. */
        for (k = 0; k < TINTORA_MAX_SPECTRALX_POINTS; ++k) {
            double density;
            memcpy(&density, &points[k].density, sizeof density); /* 4-byte aligned field */
            rec_d(s, &density, 1);
            rec_i(s, points[k].wavelengthIndex);
        }
        end(s);
    }
    begin(s, "FindMaxDensityPoints");
    rec_i(s, api->FindMaxDensityPoints(spectra[S_CYAN], points, NULL));
    end(s);
}
/* For each spectrum, chooses once from the points really found and then from the first 0 to 4
   entries of a fixed list, which makes 6 lines per spectrum and 78 in all. The fixed list keeps
   those calls independent of FindMaxDensityPoints. */
CASE(ChooseBPWavelen) {
    static const SpectralXPoint fixed[4] = {{1.0, 3}, {1.1, 10}, {0.9, 18}, {1.2, 26}};
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS];
    int i, n;
    for (i = 0; i < NUM_SPECTRA; ++i) {
        int32_t count = 0;
        /* Runs before begin, so the functions it reaches are not counted for the ChooseBPWavelen
           line. On failure count is forced to 0, because points is not initialised here and must
           not be read. */
        if (!api->FindMaxDensityPoints(spectra[i], points, &count)) count = 0;
        begin(s, "ChooseBPWavelen");
        rec_i(s, api->ChooseBPWavelen(spectra[i], points, count));
        end(s);
        for (n = 0; n <= 4; ++n) {
            begin(s, "ChooseBPWavelen");
            rec_i(s, api->ChooseBPWavelen(spectra[i], fixed, n));
            end(s);
        }
    }
}
CASE(GetSpectralXConstants) {
    double v[5];
    FILL(v);
    begin(s, "GetSpectralXConstants");
    api->GetSpectralXConstants(&v[0], &v[1], &v[2], &v[3], &v[4]);
    rec_d(s, v, 5);
    end(s);
}
/* Changes all five constants, repeats the full set of CalculateSpectralXDensity calls and restores
   the saved values: 1 + 182 + 1 = 184 lines. As with the other setters, later cases depend on the
   restore. */
CASE(SetSpectralXConstants) {
    double old[5], v[5];
    const double changed[5] = {3.0, 80.0, 1.0, 0.4, 0.2};
    api->GetSpectralXConstants(&old[0], &old[1], &old[2], &old[3], &old[4]);
    begin(s, "SetSpectralXConstants");
    api->SetSpectralXConstants(&changed[0], &changed[1], &changed[2], &changed[3], &changed[4]);
    api->GetSpectralXConstants(&v[0], &v[1], &v[2], &v[3], &v[4]);
    rec_d(s, v, 5);
    end(s);
    record_spectralx(api, s, "SetSpectralXConstants");
    begin(s, "SetSpectralXConstants");
    api->SetSpectralXConstants(&old[0], &old[1], &old[2], &old[3], &old[4]);
    api->GetSpectralXConstants(&v[0], &v[1], &v[2], &v[3], &v[4]);
    rec_d(s, v, 5);
    end(s);
}

/* Polarisation intercept and adjustment */
CASE(ReflToPolIntercept) {
    int i, k;
    double out[1];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (k = 0; k < COUNT(kDensityTriples); ++k) {
            FILL(out);
            begin(s, "ReflToPolIntercept");
            rec_i(s, api->ReflToPolIntercept(spectra[i], kDensityTriples[k][0],
                                             kDensityTriples[k][1], kDensityTriples[k][2], out));
            rec_d(s, out, 1);
            end(s);
        }
}
/* r runs from one below to two above the four weight rows 0 to 3, so refused indices are covered
   on both sides: 13 * 7 * 4 lines, plus one call with null weights. */
CASE(PolReflAdjust) {
    int i, t;
    int32_t r;
    double out[NW];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = -1; r <= 5; ++r)
            for (t = 0; t < COUNT(kTargets); ++t) {
                FILL(out);
                begin(s, "PolReflAdjust");
                rec_i(s, api->PolReflAdjust(spectra[i], r, kTargets[t], out, &polWeights));
                rec_d(s, out, NW);
                end(s);
            }
    begin(s, "PolReflAdjust");
    rec_i(s, api->PolReflAdjust(spectra[S_CYAN], 1, kTargets[0], out, NULL));
    end(s);
}

/* Polarised density family */
static const int32_t kPolStatuses[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, -1};
/* The sample is adjusted with target row 0 and the reference with row 3, so mixing the two up
   changes the result. The null reference is still given its targets. */
CASE(PolDetermineDensityResponse) {
    int i, r, k;
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPolStatuses); ++k) {
                begin(s, "PolDetermineDensityResponse");
                rec_i(s, api->PolDetermineDensityResponse(spectra[i], kTargets[0], kPolStatuses[k],
                                                          kRefs[r], kTargets[3], &polWeights));
                end(s);
            }
}
CASE(PolReflToDensity) {
    int i, r, k;
    double out[1];
    /* Steps through every second pair to keep the transcript shorter, 45 of 89. A status has nine
       responses, an odd number, so the step lands on the even ones for status 0, on the odd ones
       for status 1, and so on. */
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < numStatusResponses; k += 2) {
                FILL(out);
                begin(s, "PolReflToDensity");
                rec_i(s, api->PolReflToDensity(spectra[i], kTargets[0], kRefs[r], kTargets[3],
                                               &polWeights, statusResponses[k].status,
                                               statusResponses[k].response, out));
                rec_d(s, out, 1);
                end(s);
            }
}
CASE(PolReflToDensities) {
    int i, r, k;
    double set[TINTORA_NUM_RESPONSES];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPolStatuses); ++k) {
                FILL(set);
                begin(s, "PolReflToDensities");
                rec_i(s, api->PolReflToDensities(spectra[i], kTargets[0], kRefs[r], kTargets[3],
                                                 &polWeights, kPolStatuses[k], set));
                rec_d(s, set, TINTORA_NUM_RESPONSES);
                end(s);
            }
}
/* The polarised form of ReflToHueGray, and like it listed by name in the comparer's table of wider
   bounds. */
CASE(PolReflToHueGray) {
    int i, r, k;
    double g[1], h[1];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPolStatuses); ++k) {
                FILL(g), FILL(h);
                begin(s, "PolReflToHueGray");
                rec_i(s, api->PolReflToHueGray(spectra[i], kTargets[0], kRefs[r], kTargets[3],
                                               &polWeights, kPolStatuses[k], g, h));
                rec_d(s, g, 1), rec_d(s, h, 1);
                end(s);
            }
}
/* Same samples as ReflToDotArea, each followed by its own targets: row 0 for the solid, row 3 for
   the tint and the zeros of row 1 for the reference. Three different rows make a swapped argument
   visible. */
CASE(PolReflToDotArea) {
    int p, r, k, n;
    double out[1];
    for (p = 0; p < COUNT(kSolidTint); ++p)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPrintPairs); ++k)
                for (n = 0; n < COUNT(kNFactors); ++n) {
                    FILL(out);
                    begin(s, "PolReflToDotArea");
                    rec_i(s, api->PolReflToDotArea(spectra[kSolidTint[p][0]], kTargets[0],
                                                   spectra[kSolidTint[p][1]], kTargets[3], kRefs[r],
                                                   kTargets[1], &polWeights, kPrintPairs[k].status,
                                                   kPrintPairs[k].response, kNFactors[n], out));
                    rec_d(s, out, 1);
                    end(s);
                }
}
/* The nominal area is fixed at 50 here, so there are 108 lines and not the 324 of ReflToDotGain. */
CASE(PolReflToDotGain) {
    int p, r, k, n;
    double out[1];
    for (p = 0; p < COUNT(kSolidTint); ++p)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPrintPairs); ++k)
                for (n = 0; n < COUNT(kNFactors); ++n) {
                    FILL(out);
                    begin(s, "PolReflToDotGain");
                    rec_i(s, api->PolReflToDotGain(spectra[kSolidTint[p][0]], kTargets[0],
                                                   spectra[kSolidTint[p][1]], kTargets[3], kRefs[r],
                                                   kTargets[1], &polWeights, kPrintPairs[k].status,
                                                   kPrintPairs[k].response, kNFactors[n], 50, out));
                    rec_d(s, out, 1);
                    end(s);
                }
}
CASE(PolReflToPrintContrast) {
    int p, r, k;
    double out[1];
    for (p = 0; p < COUNT(kSolidTint); ++p)
        for (r = 0; r < 2; ++r)
            for (k = 0; k < COUNT(kPrintPairs); ++k) {
                FILL(out);
                begin(s, "PolReflToPrintContrast");
                rec_i(s, api->PolReflToPrintContrast(
                             spectra[kSolidTint[p][0]], kTargets[0], spectra[kSolidTint[p][1]],
                             kTargets[3], kRefs[r], kTargets[1], &polWeights, kPrintPairs[k].status,
                             kPrintPairs[k].response, out));
                rec_d(s, out, 1);
                end(s);
            }
}
/* Seven pointers precede the weights, three samples and a reference that each have targets.
   Magenta and the overprint share row 0, while cyan has row 3. */
CASE(PolReflToTrap) {
    int r, k;
    double out[1];
    for (r = 0; r < 2; ++r)
        for (k = 0; k < COUNT(kPrintPairs); ++k) {
            FILL(out);
            begin(s, "PolReflToTrap");
            rec_i(s, api->PolReflToTrap(spectra[S_MAGENTA], kTargets[0], spectra[S_CYAN],
                                        kTargets[3], spectra[S_OVERPRINT], kTargets[0], kRefs[r],
                                        kTargets[1], &polWeights, kPrintPairs[k].status,
                                        kPrintPairs[k].response, out));
            rec_d(s, out, 1);
            end(s);
        }
}

/* Colour at equivalent density */
CASE(ColorAtEquivalentDensity) {
    /* The two loops take even and odd rows, so a spectrum is never paired with itself: 7 * 6 * 7 =
       294 lines. S_ZERO is among the second spectra. The comparer allows this export its widest
       bound, 1 << 17 ulps, because the last subtraction cancels. */
    static const int32_t statuses[] = {0, 1, 3, 6, 9, -1, 10};
    int i, j, k;
    double out[NW];
    for (i = 0; i < NUM_SPECTRA; i += 2)
        for (j = 1; j < NUM_SPECTRA; j += 2)
            for (k = 0; k < COUNT(statuses); ++k) {
                FILL(out);
                begin(s, "ColorAtEquivalentDensity");
                rec_i(s, api->ColorAtEquivalentDensity(spectra[i], spectra[j], statuses[k], out));
                rec_d(s, out, NW);
                end(s);
            }
}

/* Overprint prediction */
CASE(CombineInkColors) {
    /* The second ink takes every other row only, 13 * 7 = 91 lines of NW values each; S_OVERPRINT
       and S_WHITE are among them. */
    int i, j;
    double out[NW];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (j = 0; j < NUM_SPECTRA; j += 2) {
            FILL(out);
            begin(s, "CombineInkColors");
            rec_i(s, api->CombineInkColors(spectra[i], spectra[j], out));
            rec_d(s, out, NW);
            end(s);
        }
}
CASE(Combine3InkColors) {
    int i, j;
    double out[NW];
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (j = 0; j < NUM_SPECTRA; j += 3) {
            FILL(out);
            begin(s, "Combine3InkColors");
            rec_i(s, api->Combine3InkColors(spectra[i], spectra[j], spectra[S_YELLOW], out));
            rec_d(s, out, NW);
            end(s);
        }
}
/* The variant on colour triples instead of spectra, so lines are short and 16 * 6 pairs are
   affordable. */
CASE(CombineInkColorsEx) {
    int i, j;
    double out[3];
    for (i = 0; i < COUNT(kTriples); ++i)
        for (j = 0; j < COUNT(kTriples); j += 3) {
            FILL(out);
            begin(s, "CombineInkColorsEx");
            rec_i(s, api->CombineInkColorsEx(kTriples[i], kTriples[j], out));
            rec_d(s, out, 3);
            end(s);
        }
}
CASE(Combine3InkColorsEx) {
    int i, j;
    double out[3];
    for (i = 0; i < COUNT(kTriples); ++i)
        for (j = 0; j < COUNT(kTriples); j += 3) {
            FILL(out);
            begin(s, "Combine3InkColorsEx");
            rec_i(s,
                  api->Combine3InkColorsEx(kTriples[i], kTriples[j], kLabs[i % COUNT(kLabs)], out));
            rec_d(s, out, 3);
            end(s);
        }
}

/* Tint and multi-ink estimation */
CASE(CalculateTintColor) {
    /* Fewer illuminants than kIlluminants, since the tint percentages multiply the calls: 13 * 6 *
       4 = 312 lines. */
    static const int32_t illums[] = {4, 6, 7, 18};
    int i, p, k;
    for (i = 0; i < NUM_SPECTRA; ++i)
        for (p = 0; p < COUNT(kTintPercents); ++p)
            for (k = 0; k < COUNT(illums); ++k) {
                int32_t rgb = kSentinelInt;
                begin(s, "CalculateTintColor");
                rec_i(s, api->CalculateTintColor(spectra[i], spectra[S_PAPER], kTintPercents[p],
                                                 illums[k], &rgb));
                rec_i(s, rgb);
                end(s);
            }
}
CASE(EstimateReflsForTintColor) {
    each_tint(s, "EstimateReflsForTintColor", api->EstimateReflsForTintColor);
}
CASE(EstimateReflsForTintColorForBestVisualColor) {
    each_tint(s, "EstimateReflsForTintColorForBestVisualColor",
              api->EstimateReflsForTintColorForBestVisualColor);
}
/* Works on triples; kTriples[0] stands in the place that the spectral variants give to paper. */
CASE(EstimateTintColor) {
    int i, p;
    double out[3];
    for (i = 0; i < COUNT(kTriples); ++i)
        for (p = 0; p < COUNT(kTintPercents); ++p) {
            FILL(out);
            begin(s, "EstimateTintColor");
            rec_i(s, api->EstimateTintColor(kTriples[i], kTintPercents[p], kTriples[0], out));
            rec_d(s, out, 3);
            end(s);
        }
}
CASE(EstimateColor) {
    double inks[9];
    int c, p;
    /* Copies 9 doubles, the first three rows of kLabs back to back, as the block of three inks.
       This relies on kLabs keeping at least three rows, and changing those rows changes this case
       too. */
    memcpy(inks, kLabs, sizeof inks);
    for (c = 0; c < COUNT(kInkCounts); ++c)
        for (p = 0; p < COUNT(kInkPercents); ++p) {
            double out[3];
            FILL(out);
            begin(s, "EstimateColor");
            rec_i(s, api->EstimateColor(kInkCounts[c], inks, kInkPercents[p], kTriples[0], out));
            rec_d(s, out, 3);
            end(s);
        }
}
CASE(EstimateRefls) { each_estimate(s, "EstimateRefls", api->EstimateRefls); }
CASE(EstimateReflsForBestVisualColor) {
    each_estimate(s, "EstimateReflsForBestVisualColor", api->EstimateReflsForBestVisualColor);
}
CASE(EstimateReflsEx) { each_estimate_ex(s, "EstimateReflsEx", api->EstimateReflsEx); }
CASE(EstimateReflsExForBestVisualColor) {
    each_estimate_ex(s, "EstimateReflsExForBestVisualColor",
                     api->EstimateReflsExForBestVisualColor);
}

/* a*b* error weights */
CASE(ReflToABErrorWeights) {
    static const int32_t illums[] = {4, 6, 18};
    int i, j, k;
    double a[NW], b[NW];
    for (i = 0; i < NUM_SPECTRA; i += 2)
        for (j = 1; j < NUM_SPECTRA; j += 2)
            for (k = 0; k < COUNT(illums); ++k) {
                FILL(a), FILL(b);
                begin(s, "ReflToABErrorWeights");
                rec_i(s, api->ReflToABErrorWeights(spectra[i], spectra[j], illums[k], a, b));
                rec_d(s, a, NW), rec_d(s, b, NW);
                end(s);
            }
    FILL(a);
    begin(s, "ReflToABErrorWeights");
    rec_i(s, api->ReflToABErrorWeights(spectra[S_PAPER], spectra[S_CYAN], 6, a, NULL));
    rec_d(s, a, NW);
    end(s);
    begin(s, "ReflToABErrorWeights");
    rec_i(s, api->ReflToABErrorWeights(spectra[S_PAPER], spectra[S_CYAN], 6, NULL, NULL));
    end(s);
}

/* ---- The table --------------------------------------------------------- */

/* One entry per line of the export list: an export without a case function
 * above fails to compile. */
#define TINTORA_EXPORT(name, ordinal, bytes) {#name, ordinal, bytes, case_##name},
/* The order of the export list is the order of the transcript, so the Windows host and the
   comparer must be built from the same list. The comparer has room for 128 exports; a longer list
   needs larger arrays there. */
const struct export_case tintora_export_cases[] = {
#include "frame/export_list.h"
};
#undef TINTORA_EXPORT
/* The comparer checks the number of distinct names it finds against this value, so each case must
   write at least one line under its own export name. */
const int tintora_export_case_count = COUNT(tintora_export_cases);

/* Runs the cases in table order and appends to the sink's text without clearing it. The inputs
   must be built first. Resetting current makes the first label start at #0 even if the sink was
   used before. An allocation failure does not stop the loop; the cases still run and the callbacks
   still fire, so the caller must test sink->failed afterwards. */
void tintora_run_cases(const struct tintora_api *api, struct case_sink *sink) {
    int i;
    init_inputs();
    init_status_responses();
    sink->current = NULL;
    sink->index = 0;
    for (i = 0; i < tintora_export_case_count; ++i) tintora_export_cases[i].run(api, sink);
}
