// Golden dump: every export run on many seeded random spectra (with NaN,
// zero, negative, infinite and huge samples), the measured charts and a few
// degenerate spectra, and one FNV-1a hash per export over the results and
// every byte of every output, outputs that the call must leave alone
// included (they start from a fixed pattern). Two dumps that agree prove
// that a change of the library changed no result by a single bit.
//
//   golden_dump [--spectra N]          prints "name hash calls" per export
//   golden_dump --compare FILE         compares with a saved dump; exit 1 on a difference
//   golden_dump --cases FILE           also saves one hash per call (a binary file)
//   golden_dump --any-nan              hashes every NaN result as one pattern
//   golden_dump --compare-cases FILE   counts, per export, the calls whose results
//                                      differ from those of a saved --cases file
//                                      (two builds of one machine: the file is in
//                                      its byte order)
//
// --any-nan serves the comparison with other processors: a NaN that the
// exports' own arithmetic makes (inf - inf, 0 * inf) is the processor's
// default NaN, negative on x86 and positive on Arm, while every other bit of
// every result is the same everywhere.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "golden_inputs.h"
#include "reliability/call_frame.h"
#include "reliability/export_catalog.h"

namespace {

using golden::kW;

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
// Multiplying by the prime after each byte makes the position of a byte matter: the same bytes in
// another order give another hash. Adding, dropping or reordering hashed values in a dump
// therefore changes its line, even when the library itself behaves the same.
constexpr uint64_t kFnvPrime = 1099511628211ull;

// A call is its result and the bytes hashed after it, up to the next result;
// with a list of cases, each call's own hash goes there as well.
struct Hash {
    // h runs over the whole export and is never reset, while call restarts at kFnvOffset for each
    // call. Only h and calls reach the printed line; call is kept for the lists of cases.
    uint64_t h = kFnvOffset;
    uint64_t calls = 0;
    std::vector<uint64_t> *cases = nullptr;
    uint64_t call = kFnvOffset;
    bool anyNan = false;
    // Folds raw bytes in memory order, so the hash of a number depends on the byte order of the
    // machine.
    void Bytes(const void *p, std::size_t n) {
        const unsigned char *b = static_cast<const unsigned char *>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= kFnvPrime;
        }
        // The per-call hash is a second pass over the same bytes, made only when a list is
        // attached. h has been updated already and does not depend on it, so a run prints the same
        // hashes with or without the case options.
        if (cases) {
            for (std::size_t i = 0; i < n; ++i) {
                call ^= b[i];
                call *= kFnvPrime;
            }
        }
    }
    // Must come before the outputs of its call. The hash of a call is complete only when the next
    // one begins, so the previous entry is stored here; the test of calls keeps the first Result
    // from storing an empty entry. After three calls the list holds two entries, and Finish adds
    // the third.
    void Result(int32_t r) {
        if (cases && calls != 0) {
            cases->push_back(call);
            call = kFnvOffset;
        }
        ++calls;
        Bytes(&r, sizeof r);
    }
    void Doubles(const double *d, std::size_t n) {
        // Without --any-nan the doubles go in bit by bit, so the sign and payload of a NaN count,
        // and so does the sign of a zero.
        if (!anyNan) return Bytes(d, n * sizeof(double));
        for (std::size_t i = 0; i < n; ++i) {
            uint64_t bits;
            std::memcpy(&bits, &d[i], sizeof bits);
            // The mask drops the sign bit. What is then larger than the pattern of infinity has a
            // full exponent and a nonzero fraction, which is a NaN of either sign. Both infinities
            // equal the limit after masking, so they pass through with their sign.
            if ((bits & 0x7fffffffffffffffull) > 0x7ff0000000000000ull)
                bits = 0x7ff8000000000000ull;
            Bytes(&bits, sizeof bits);
        }
    }
    // Packed entries: the density's 8 bytes, then the index's 4.
    void Points(const unsigned char *p, std::size_t n) {
        // Entries are 12 bytes apart, so every second density lies off an 8-byte boundary; hence
        // the memcpy instead of a cast. The density goes through Doubles so that --any-nan reaches
        // it too, while the index is hashed as it is.
        for (std::size_t i = 0; i < n; ++i, p += 12) {
            double density;
            std::memcpy(&density, p, sizeof density);
            Doubles(&density, 1);
            Bytes(p + 8, 4);
        }
    }
    // Stores the last call, which no further Result follows. It has to run once, after the dump
    // and before the list is read; otherwise the list is one entry shorter than the number of
    // calls.
    void Finish() {
        if (cases && calls != 0) cases->push_back(call);
    }
};

// Outputs start from this pattern, so that an output left alone hashes the same each run.
constexpr double kUnwritten = -12345.678;
// Takes the array by reference so that N comes from its type. A pointer does not match, which
// rules out filling only a part by mistake.
template <std::size_t N>
void Fill(double (&a)[N]) {
    for (double &v : a) v = kUnwritten;
}

// paper points into the buffer of spectra. Moving an Inputs keeps that buffer and the pointer
// valid, but a copy would still point into the original, and growing spectra later could leave
// paper dangling. The dumps get it by const reference.
struct Inputs {
    std::vector<double> spectra;  // random, then the charts, then degenerate ones
    std::size_t count = 0;
    std::vector<double> triples;  // random L*a*b*-like and XYZ-like triples with specials
    std::size_t tripleCount = 0;
    const double *paper = nullptr;
    // The index wraps, so dumps may ask for S(i + 1) or S(i + 2) at the end of the set: with 100
    // spectra, S(100) is S(0). Only the start is wrapped; code that reads past kW values from the
    // pointer must stay inside the buffer itself.
    const double *S(std::size_t i) const { return &spectra[(i % count) * kW]; }
    const double *T(std::size_t i) const { return &triples[(i % tripleCount) * 3]; }
    // No reference, the chart's white, or another spectrum of the set.
    const double *Ref(std::size_t i) const {
        // Example: i = 0 gives no reference, i = 1 the paper and i = 2 the spectrum S(17), from 2
        // * 7 + 3. Callers have to cope with a null result.
        switch (i % 3) {
            case 0:
                return nullptr;
            case 1:
                return paper;
            default:
                return S(i * 7 + 3);
        }
    }
};

// The seeds are fixed, so two runs with the same count build the same inputs. The order and number
// of random draws are part of that: an extra draw shifts the triples after it and changes hashes
// though the library did not change. Dumps made with different --spectra values cannot be
// compared.
Inputs MakeInputs(std::size_t randomCount) {
    Inputs in;
    in.spectra = golden::RandomSpectra(randomCount, 20261222u);
    // Taken before the charts are appended, so it equals the number of random spectra, and the
    // charts start there.
    const std::size_t firstChart = in.spectra.size() / kW;
    const std::vector<double> charts = golden::LoadChartSpectra();
    in.spectra.insert(in.spectra.end(), charts.begin(), charts.end());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Eight flat spectra, each one value repeated kW times. 1e308 is near the top of the double
    // range, so adding two such samples already overflows to infinity, and 1e-300 underflows to
    // zero when squared.
    for (double v : {0.0, 100.0, 50.0, 200.0, -10.0, nan, 1e-300, 1e308}) {
        in.spectra.insert(in.spectra.end(), kW, v);
    }
    in.count = in.spectra.size() / kW;
    // Taken only after the last insert, because an insert may move the buffer and leave an earlier
    // pointer dangling.
    in.paper = &in.spectra[(firstChart + golden::kPaperPatch) * kW];
    std::mt19937 rng(7u);
    std::uniform_real_distribution<double> l(-5.0, 105.0), ab(-130.0, 130.0);
    std::uniform_int_distribution<int> pick(0, 99);
    const double special[] = {nan,    0.0, -0.0, std::numeric_limits<double>::infinity(),
                              1e-310, -1e6};
    for (std::size_t n = 0; n < randomCount; ++n) {
        // A braced list is evaluated from left to right, so the three draws have a defined order,
        // which the arguments of a function call would not have.
        double t[3] = {l(rng), ab(rng), ab(rng)};
        // Every third triple gets its second and third values made non-negative. The first value
        // stays as drawn and can still be as low as -5.
        if (n % 3 == 2) t[1] = std::fabs(t[1]), t[2] = std::fabs(t[2]);  // XYZ-like
        for (double &v : t) {
            // About 2 in 100 values become a special one. The second draw, which picks the
            // special, happens only when the first is below 2, so changing this limit also shifts
            // the random sequence for later triples.
            if (pick(rng) < 2) v = special[static_cast<std::size_t>(pick(rng)) % 6];
        }
        in.triples.insert(in.triples.end(), t, t + 3);
    }
    // Exact neutral, equal, axis and hue-wrapping pairs.
    for (double v : {0.0,  0.0,   0.0, 50.0, 0.0, 0.0,   50.0, 0.0,   10.0,   50.0, 10.0,  0.0,
                     50.0, -10.0, 0.0, 50.0, 0.0, -10.0, 60.0, -20.0, -0.001, 60.0, -20.0, 0.001}) {
        // The 24 numbers make eight triples. Dumps that compare T(i) with T(i + 1) meet them as
        // neighbours: the last two differ only in the sign of a tiny third value beside -20, so
        // their hue angles lie just on either side of 180 degrees, where atan2 jumps from one end
        // of its range to the other.
        in.triples.push_back(v);
    }
    in.tripleCount = in.triples.size() / 3;
    return in;
}

using Dump = std::function<void(const Inputs &, Hash &)>;

// The list is built on the first call, which comes from the first Add object during static
// initialization, before main runs. From then on it holds the dumps in the order of their
// definition; main runs them in the order of kExports instead.
std::vector<std::pair<std::string, Dump>> &Dumps() {
    static std::vector<std::pair<std::string, Dump>> d;
    return d;
}

struct Add {
    Add(const char *name, Dump d) { Dumps().emplace_back(name, std::move(d)); }
};

// DUMP opens a lambda inside the constructor call of a static Add object, the braces that follow
// are its body, and END_DUMP supplies the closing parenthesis. The body stays outside the macro
// arguments, so it may contain commas. The name is turned into text and must equal the export's
// name, which main checks.
#define DUMP(NAME) static Add add_##NAME(#NAME, []([[maybe_unused]] const Inputs &in, Hash &h)
#define END_DUMP );
#define EACH for (std::size_t i = 0; i < in.count; ++i)
#define EACH_TRIPLE for (std::size_t i = 0; i < in.tripleCount; ++i)

// Indices in range and a few outside.
int32_t Index(std::size_t i) { return static_cast<int32_t>(i % 20) - 1; }            // -1..18
// Meant to be used together with Response, which moves on only when Status has gone through its 12
// values. That way 132 consecutive indices cover each pair once: i = 25 gives status 0 and
// response 1.
int32_t Status(std::size_t i) { return static_cast<int32_t>(i % 12) - 1; }           // -1..10
int32_t Response(std::size_t i) { return static_cast<int32_t>((i / 12) % 11) - 1; }  // -1..9

// ---- Colorimetry -------------------------------------------------------------
DUMP(ReflToXYZ) {
    // The pattern the other dumps follow: outputs are filled anew for each call, the result is
    // hashed first, then the whole output. With the Fill outside the loop, a call that writes
    // nothing would hash the values of the call before it.
    EACH {
        double o[3];
        Fill(o);
        h.Result(ReflToXYZ(in.S(i), Index(i), o));
        h.Doubles(o, 3);
    }
}
END_DUMP
DUMP(GetNumIlluminantObservers) { h.Result(GetNumIlluminantObservers()); }
END_DUMP
DUMP(ReflToXYZs) {
    EACH {
        double x[31], y[31], z[31];
        Fill(x), Fill(y), Fill(z);
        h.Result(ReflToXYZs(in.S(i), Index(i), x, y, z));
        h.Doubles(x, 31), h.Doubles(y, 31), h.Doubles(z, 31);
    }
}
END_DUMP
#define SPECTRUM_TO_TRIPLE(NAME)                  \
    DUMP(NAME) {                                  \
        EACH {                                    \
            double o[3];                          \
            Fill(o);                              \
            h.Result(NAME(in.S(i), Index(i), o)); \
            h.Doubles(o, 3);                      \
        }                                         \
    }                                             \
    END_DUMP
#define TRIPLE_TO_TRIPLE(NAME)                    \
    DUMP(NAME) {                                  \
        EACH_TRIPLE {                             \
            double o[3];                          \
            Fill(o);                              \
            h.Result(NAME(in.T(i), Index(i), o)); \
            h.Doubles(o, 3);                      \
        }                                         \
    }                                             \
    END_DUMP
SPECTRUM_TO_TRIPLE(ReflToCIELAB)
SPECTRUM_TO_TRIPLE(ReflToCIELCH)
SPECTRUM_TO_TRIPLE(ReflToCIELUV)
SPECTRUM_TO_TRIPLE(ReflToCIEYxy)
SPECTRUM_TO_TRIPLE(ReflToHunterLAB)
TRIPLE_TO_TRIPLE(XYZToCIELab)
TRIPLE_TO_TRIPLE(XYZToCIELCH)
TRIPLE_TO_TRIPLE(LabToXYZ)
TRIPLE_TO_TRIPLE(XYZToCIELUV)
TRIPLE_TO_TRIPLE(XYZToCIEYxy)
DUMP(CIELabToCIELCH) {
    EACH_TRIPLE {
        double o[3];
        Fill(o);
        h.Result(CIELabToCIELCH(in.T(i), o));
        h.Doubles(o, 3);
    }
}
END_DUMP
DUMP(XYZToxyz) {
    EACH_TRIPLE {
        double o[3];
        Fill(o);
        h.Result(XYZToxyz(in.T(i), &o[0], &o[1], &o[2]));
        h.Doubles(o, 3);
    }
}
END_DUMP
DUMP(ReflToRGB) {
    // -7 does for integer outputs what kUnwritten does for doubles: when the call writes nothing,
    // a known value is hashed instead of an uninitialized one.
    EACH {
        int32_t c = -7;
        h.Result(ReflToRGB(in.S(i), Index(i), &c));
        h.Bytes(&c, 4);
    }
}
END_DUMP
DUMP(XYZtoRGB) {
    EACH_TRIPLE {
        int32_t c = -7;
        h.Result(XYZtoRGB(in.T(i), &c));
        h.Bytes(&c, 4);
    }
}
END_DUMP
DUMP(ReflToBrightness) {
    EACH {
        double o[1];
        Fill(o);
        h.Result(ReflToBrightness(in.S(i), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ReflToWhiteE313_98) {
    EACH {
        double o[1];
        Fill(o);
        h.Result(ReflToWhiteE313_98(in.S(i), Index(i), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(CIEYxyToWhiteE313_98) {
    // The second and third values are scaled into the range of chromaticities: a drawn 130 becomes
    // 0.325. The specials go through as well, so NaN and infinity still reach the export.
    EACH_TRIPLE {
        double o[1];
        Fill(o);
        const double *t = in.T(i);
        const double yxy[3] = {t[0], std::fabs(t[1]) / 400.0, std::fabs(t[2]) / 400.0};
        h.Result(CIEYxyToWhiteE313_98(yxy, Index(i), o));
        h.Doubles(o, 1);
    }
}
END_DUMP

// ---- Differences -------------------------------------------------------------
const double kWeights[][2] = {{1.0, 1.0}, {2.0, 1.0},    {0.0, 1.0},
                              {1.0, 0.0}, {0.0005, 3.0}, {-1.0, 1.0}};
// Each fifth triple is compared with itself, the others with their neighbour. The weights repeat
// every 6 and the equal pairs every 5, so in 30 triples each row of weights meets an equal pair
// once: i = 0, 5, 10, 15, 20 and 25 use rows 0, 5, 4, 3, 2 and 1.
#define PAIR_DIFFERENCE(NAME)                                                     \
    DUMP(NAME) {                                                                  \
        EACH_TRIPLE {                                                             \
            const double *w = kWeights[i % 6];                                    \
            double o[1];                                                          \
            Fill(o);                                                              \
            h.Result(NAME(in.T(i), in.T(i % 5 == 0 ? i : i + 1), w[0], w[1], o)); \
            h.Doubles(o, 1);                                                      \
        }                                                                         \
    }                                                                             \
    END_DUMP
PAIR_DIFFERENCE(LabToDEcmc)
PAIR_DIFFERENCE(LabToDE94)
PAIR_DIFFERENCE(LabToDE2000)
DUMP(LabToDElab) {
    EACH_TRIPLE {
        double o[1];
        Fill(o);
        h.Result(LabToDElab(in.T(i), in.T(i % 5 == 0 ? i : i + 1), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(LabToDH) {
    EACH_TRIPLE {
        double o[1];
        Fill(o);
        h.Result(LabToDH(in.T(i), in.T(i + 1), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(Metamerism) {
    // The second index moves one step each time the first has gone through its 20 values, so 400
    // spectra cover every pair of indices. For i = 45 the pair is 4 and 1.
    EACH {
        double o[1];
        Fill(o);
        h.Result(Metamerism(in.S(i), in.S(i + 1), Index(i), Index(i / 20), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ReflToDIN6172) {
    EACH {
        double o[1];
        Fill(o);
        h.Result(ReflToDIN6172(in.S(i), in.S(i + 1), Index(i), Index(i / 20), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(VerbalColorDifference) {
    // The buffers are hashed in full, not up to the end of the text, so bytes written after the
    // terminator count too. Three different fill letters keep the untouched parts of the three
    // texts distinct.
    EACH {
        char a[TINTORA_VERBAL_TEXT_SIZE], b[TINTORA_VERBAL_TEXT_SIZE], c[TINTORA_VERBAL_TEXT_SIZE];
        std::memset(a, 'x', sizeof a), std::memset(b, 'y', sizeof b), std::memset(c, 'z', sizeof c);
        h.Result(VerbalColorDifference(in.S(i), in.S(i + 1), Index(i),
                                       static_cast<int32_t>(i % 4) - 1, a, b, c));
        h.Bytes(a, sizeof a), h.Bytes(b, sizeof b), h.Bytes(c, sizeof c);
    }
}
END_DUMP
DUMP(IsChromatic) {
    // Every seventh call adds 256 to the index, which leaves its low byte the same: i = 7 passes
    // 262, with low byte 6. This records whether the export looks at the whole number or at the
    // low byte only.
    EACH { h.Result(IsChromatic(in.S(i), Index(i) + (i % 7 == 0 ? 256 : 0))); }
}
END_DUMP
DUMP(IsChromaticLCH) {
    EACH_TRIPLE {
        const double *t = in.T(i);
        const double lch[3] = {t[0], std::fabs(t[1]) / 5.0, t[2]};
        h.Result(IsChromaticLCH(lch));
    }
}
END_DUMP
DUMP(GetAChromaticConstants) {
    // The call is recorded under a fixed result of 1, so it still counts as a call and the four
    // values have an entry to belong to.
    double o[4];
    Fill(o);
    GetAChromaticConstants(&o[0], &o[1], &o[2], &o[3]);
    h.Result(1);
    h.Doubles(o, 4);
}
END_DUMP
DUMP(SetAChromaticConstants) {
    // The constants are shared by the whole process and other dumps measure with them. They are
    // saved before the change and put back at the end; an early exit between the two would alter
    // the hashes of the exports that run later.
    double keep[4];
    GetAChromaticConstants(&keep[0], &keep[1], &keep[2], &keep[3]);
    const double l1 = 20.0, l2 = 90.0, c1 = 4.0, c2 = 9.0;
    SetAChromaticConstants(&l1, &l2, &c1, &c2);
    EACH {
        h.Result(IsChromatic(in.S(i), TINTORA_D65_10));
        // The response selection sends greys to the visual response by this limit.
        h.Result(DetermineDensityResponse(in.S(i), static_cast<int32_t>(i % 10), in.Ref(i)));
    }
    SetAChromaticConstants(&l1, &l1, &c1, &c2);  // a vertical line changes nothing
    double o[4];
    GetAChromaticConstants(&o[0], &o[1], &o[2], &o[3]);
    // No Result stands before these values, so they join the entry of the last
    // DetermineDensityResponse call. They show whether the rejected line left the earlier
    // constants in place.
    h.Doubles(o, 4);
    SetAChromaticConstants(&keep[0], &keep[1], &keep[2], &keep[3]);
}
END_DUMP

// Polarisation weights and four kinds of targets: realistic, all 0 (factor 1), huge, mixed.
struct Pol {
    golden::PolSetup setup;
    double targets[4][4];
    Pol() {
        const double t[4][4] = {
            {300, 250, 120, 120}, {0, 0, 0, 0}, {1e6, 1e6, 1e6, 1e6}, {-50, 400, 0, 60}};
        std::memcpy(targets, t, sizeof t);
    }
    // The rows repeat every four, and callers pass i, i + 1 and so on for the measurements of one
    // call, so each gets another kind of target. For i = 3 the sample has the mixed row and its
    // reference the realistic one.
    const double *Targets(std::size_t i) const { return targets[i % 4]; }
};
const Pol &P() {
    // Built on first use and shared by the polarisation dumps, so they work with the same weights
    // and targets.
    static const Pol p;
    return p;
}
// ---- Densitometry ------------------------------------------------------------
DUMP(ReflToDensity) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            // The third argument has a different range for some statuses: status 4 gets 385 to
            // 724, statuses 5 and 9 get -1 to 31, the others -1 to 9. The ends lie outside on
            // purpose, as invalid arguments must give stable results too.
            const int32_t r =
                st == 4 ? 385 + static_cast<int32_t>(i % 340)
                        : (st == 5 || st == 9 ? static_cast<int32_t>(i % 33) - 1 : Response(i));
            double o[1];
            Fill(o);
            h.Result(ReflToDensity(in.S(i), in.Ref(i), st, r, o));
            h.Doubles(o, 1);
        }
    }
}
END_DUMP
DUMP(GetNumStatuses) { h.Result(GetNumStatuses()); }
END_DUMP
DUMP(GetNumResponses) { h.Result(GetNumResponses()); }
END_DUMP
DUMP(GetNumStatusResponses) {
    for (int32_t s = -2; s <= 11; ++s) h.Result(GetNumStatusResponses(s));
}
END_DUMP
DUMP(GetNormalizedDensityWeights) {
    // 132 pairs of status and response, each called twice, make 264 calls. The second call passes
    // null for the first and third of the single outputs.
    for (int32_t s = -1; s <= 10; ++s) {
        for (int32_t r = -1; r <= 9; ++r) {
            double w[31], e[3];
            Fill(w), Fill(e);
            h.Result(GetNormalizedDensityWeights(s, r, w, &e[0], &e[1], &e[2]));
            h.Doubles(w, 31), h.Doubles(e, 3);
            h.Result(GetNormalizedDensityWeights(s, r, w, nullptr, &e[1], nullptr));
            // e is not filled again, so its first and third elements still hold what the first
            // call left there, and only the middle one can be changed by the second call.
            h.Doubles(e, 3);
        }
    }
}
END_DUMP
DUMP(DensitytoIntegratedRefl) {
    EACH_TRIPLE {
        double o[1];
        Fill(o);
        h.Result(DensitytoIntegratedRefl(in.T(i)[0] / 20.0, Status(i), Response(i), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ReflToReflDensity) {
    EACH {
        double o[1];
        Fill(o);
        h.Result(ReflToReflDensity(in.S(i), Status(i), Response(i), o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ReflToDensities) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            // All nine elements are hashed for each status. Those a call does not write keep the
            // fill pattern, so a change in how many values a status writes alters the hash.
            double o[9];
            Fill(o);
            h.Result(ReflToDensities(in.S(i), in.Ref(i), st, o));
            h.Doubles(o, 9);
        }
    }
}
END_DUMP
DUMP(ReflToHueGray) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            double o[2];
            Fill(o);
            h.Result(ReflToHueGray(in.S(i), in.Ref(i), st, &o[0], &o[1]));
            h.Doubles(o, 2);
        }
    }
}
END_DUMP
DUMP(DensityToHueGray) {
    EACH_TRIPLE {
        const double *t = in.T(i);
        double o[2];
        Fill(o);
        h.Result(DensityToHueGray(t[0] / 40.0, t[1] / 60.0, t[2] / 60.0, &o[0], &o[1]));
        h.Doubles(o, 2);
    }
}
END_DUMP
DUMP(DetermineDensityResponse) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st)
            h.Result(DetermineDensityResponse(in.S(i), st, in.Ref(i)));
    }
}
END_DUMP
DUMP(CalculateCCRDensities) {
    EACH {
        for (int32_t st = 7; st <= 10; ++st) {
            double o[9];
            Fill(o);
            h.Result(CalculateCCRDensities(in.S(i), in.Ref(i), st, o));
            h.Doubles(o, 9);
        }
    }
}
END_DUMP

// Print measures: solid, tint (a mixture of the solid and the paper), paper.
#define PRINT_LOOP EACH for (int32_t st : {1, 3, 4, 6, 9}) for (int32_t r : {0, 1, 2, 3})
DUMP(ReflToDotArea) {
    // PRINT_LOOP makes twenty calls per spectrum, five statuses by four responses. Status 4 gets
    // 400 + 20 * r in place of r, so r = 3 becomes 460. The argument before the output runs from 0
    // to 2 in steps of 0.5.
    PRINT_LOOP {
        double tint[31], o[1];
        for (int k = 0; k < 31; ++k) tint[k] = 0.5 * in.S(i)[k] + 0.5 * in.paper[k];
        Fill(o);
        const int32_t resp = st == 4 ? 400 + 20 * r : r;
        h.Result(ReflToDotArea(in.S(i), tint, in.Ref(i), st, resp, (i % 5) * 0.5, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ReflToDotGain) {
    // The tint here is 40 parts solid to 60 parts paper. The argument before the output runs from
    // -10 to 109, so it passes both ends of a percentage.
    PRINT_LOOP {
        double tint[31], o[1];
        for (int k = 0; k < 31; ++k) tint[k] = 0.4 * in.S(i)[k] + 0.6 * in.paper[k];
        Fill(o);
        const int32_t resp = st == 4 ? 400 + 20 * r : r;
        h.Result(ReflToDotGain(in.S(i), tint, in.Ref(i), st, resp, (i % 5) * 0.5,
                               static_cast<int32_t>(i % 120) - 10, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ReflToPrintContrast) {
    PRINT_LOOP {
        double tint[31], o[1];
        for (int k = 0; k < 31; ++k) tint[k] = 0.3 * in.S(i)[k] + 0.7 * in.paper[k];
        Fill(o);
        h.Result(ReflToPrintContrast(in.S(i), tint, in.Ref(i), st, st == 4 ? 500 : r, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ReflToTrap) {
    PRINT_LOOP {
        double o[1];
        Fill(o);
        h.Result(
            ReflToTrap(in.S(i), in.S(i + 1), in.S(i + 2), in.Ref(i), st, st == 4 ? 600 : r, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(DensityToDotArea) {
    // The second density is made non-negative, from 0 to 1.3 for ordinary triples, while the first
    // keeps its sign. The third argument goes through 0 to 2.4 in steps of 0.4.
    EACH_TRIPLE {
        const double *t = in.T(i);
        double o[1];
        Fill(o);
        h.Result(DensityToDotArea(t[0] / 40.0, std::fabs(t[1]) / 100.0, (i % 7) * 0.4, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(DensityFromDotArea) {
    // The second value is passed without scaling, so dot areas far below 0 and above 100 occur, up
    // to 130 either way for ordinary triples.
    EACH_TRIPLE {
        const double *t = in.T(i);
        double o[1];
        Fill(o);
        h.Result(DensityFromDotArea(t[0] / 40.0, t[1], (i % 7) * 0.4, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(DensityToPrintContrast) {
    EACH_TRIPLE {
        const double *t = in.T(i);
        double o[1];
        Fill(o);
        h.Result(DensityToPrintContrast(t[0] / 40.0, t[1] / 100.0, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(DensityToTrap) {
    EACH_TRIPLE {
        const double *t = in.T(i);
        double o[1];
        Fill(o);
        h.Result(DensityToTrap(t[0] / 40.0, t[1] / 100.0, t[2] / 100.0, o));
        h.Doubles(o, 1);
    }
}
END_DUMP

// Band constants: read, set to other values, measure, restore.
DUMP(GetHiFiConstants) {
    double p[3], a[7], b[7], c[7];
    Fill(p), Fill(a), Fill(b), Fill(c);
    GetHiFiConstants(p, a, b, c);
    h.Result(1);
    h.Doubles(p, 3), h.Doubles(a, 7), h.Doubles(b, 7), h.Doubles(c, 7);
}
END_DUMP
DUMP(SetHiFiConstants) {
    // Saves the constants, sets others, measures with status 6 and restores. Both the plain and
    // the polarised densities are measured under the changed constants, so a path that ignored
    // them or used stale ones would alter the hash.
    double p[3], a[7], b[7], c[7];
    GetHiFiConstants(p, a, b, c);
    const double peaks[3] = {520.0, 645.0, 395.0};  // the last one is rejected
    const double shape[7] = {0.2, 0.4, 0.9, 1.0, 0.7, 0.3, 0.05};
    SetHiFiConstants(peaks, shape, nullptr, shape);
    EACH {
        double o[9];
        Fill(o);
        h.Result(ReflToDensities(in.S(i), in.Ref(i), 6, o));
        h.Doubles(o, 9);
        h.Result(DetermineDensityResponse(in.S(i), 6, in.Ref(i)));
        Fill(o);
        h.Result(PolReflToDensities(in.S(i), P().Targets(i), in.Ref(i), P().Targets(i + 1),
                                    &P().setup.weights, 6, o));
        h.Doubles(o, 9);
    }
    // Reads back what the setter kept, including the effect of the rejected peak and of the null
    // shape. This has to come before the restore, or it would hash the old constants.
    double q[3], x[7], y[7], z[7];
    GetHiFiConstants(q, x, y, z);
    h.Doubles(q, 3), h.Doubles(x, 7), h.Doubles(y, 7), h.Doubles(z, 7);
    SetHiFiConstants(p, a, b, c);
}
END_DUMP
DUMP(GetHexachromeConstants) {
    double p[2], a[7], b[7];
    Fill(p), Fill(a), Fill(b);
    GetHexachromeConstants(p, a, b);
    h.Result(1);
    h.Doubles(p, 2), h.Doubles(a, 7), h.Doubles(b, 7);
}
END_DUMP
DUMP(SetHexachromeConstants) {
    // Same save, change, measure and restore as for the other band constants, but with status 7
    // and two bands. Here the first shape is the null one.
    double p[2], a[7], b[7];
    GetHexachromeConstants(p, a, b);
    const double peaks[2] = {450.0, 615.0};
    const double shape[7] = {0.1, 0.3, 0.6, 1.0, 0.6, 0.3, 0.1};
    SetHexachromeConstants(peaks, nullptr, shape);
    EACH {
        double o[9];
        Fill(o);
        h.Result(ReflToDensities(in.S(i), in.Ref(i), 7, o));
        h.Doubles(o, 9);
        h.Result(DetermineDensityResponse(in.S(i), 7, in.Ref(i)));
    }
    double q[2], x[7], y[7];
    GetHexachromeConstants(q, x, y);
    h.Doubles(q, 2), h.Doubles(x, 7), h.Doubles(y, 7);
    SetHexachromeConstants(p, a, b);
}
END_DUMP

// ---- Spectral X ---------------------------------------------------------------
DUMP(CalculateSpectralXDensity) {
    // Ten calls per spectrum: nine values of k that run past both ends, then one with a null
    // density output, which can be followed only through chosen.
    EACH {
        for (int32_t k : {-1, 0, 1, 2, 12, 28, 29, 30, 31}) {
            double o[1];
            Fill(o);
            int32_t chosen = -99;
            h.Result(CalculateSpectralXDensity(in.S(i), in.Ref(i), k, o, &chosen));
            h.Doubles(o, 1), h.Bytes(&chosen, 4);
        }
        int32_t chosen = -99;
        h.Result(CalculateSpectralXDensity(in.S(i), nullptr, -1, nullptr, &chosen));
        h.Bytes(&chosen, 4);
    }
}
END_DUMP
DUMP(FindMaxDensityPoints) {
    // The whole array is hashed, not only the n entries the call reports, so a write behind the
    // reported count shows. The size check protects the fixed step of 12 bytes in Points.
    EACH {
        SpectralXPoint p[TINTORA_MAX_SPECTRALX_POINTS];
        std::memset(p, 0x5A, sizeof p);
        int32_t n = -99;
        h.Result(FindMaxDensityPoints(in.S(i), p, &n));
        static_assert(sizeof(SpectralXPoint) == 12, "packed entries");
        h.Points(reinterpret_cast<const unsigned char *>(p), TINTORA_MAX_SPECTRALX_POINTS);
        h.Bytes(&n, 4);
    }
}
END_DUMP
DUMP(ChooseBPWavelen) {
    // Here the points are an input of the export under test, so they start at zero with a count of
    // 0 instead of a marker: a search that fails without writing passes on an empty list. The
    // result of the search is not hashed here, as FindMaxDensityPoints has its own dump.
    EACH {
        SpectralXPoint p[TINTORA_MAX_SPECTRALX_POINTS];
        std::memset(p, 0, sizeof p);
        int32_t n = 0;
        FindMaxDensityPoints(in.S(i), p, &n);
        h.Result(ChooseBPWavelen(in.S(i), p, n));
        h.Result(ChooseBPWavelen(in.S(i + 1), p, n));  // points of another spectrum
    }
}
END_DUMP
DUMP(GetSpectralXConstants) {
    double o[5];
    Fill(o);
    GetSpectralXConstants(&o[0], &o[1], &o[2], &o[3], &o[4]);
    h.Result(1);
    h.Doubles(o, 5);
}
END_DUMP
DUMP(SetSpectralXConstants) {
    // The five constants are process-wide too, so they are saved first. Three exports are measured
    // with the new values, two of them through status 5, then the constants are read back for the
    // hash and restored.
    double keep[5];
    GetSpectralXConstants(&keep[0], &keep[1], &keep[2], &keep[3], &keep[4]);
    const double v[5] = {3.5, 12.0, 0.9, 0.4, 0.25};
    SetSpectralXConstants(&v[0], &v[1], &v[2], &v[3], &v[4]);
    EACH {
        double o[1];
        Fill(o);
        int32_t chosen = -99;
        h.Result(CalculateSpectralXDensity(in.S(i), in.Ref(i), -1, o, &chosen));
        h.Doubles(o, 1), h.Bytes(&chosen, 4);
        h.Result(DetermineDensityResponse(in.S(i), 5, in.Ref(i)));
        double e[31];
        Fill(e);
        h.Result(ColorAtEquivalentDensity(in.S(i), in.S(i + 1), 5, e));
        h.Doubles(e, 31);
    }
    double o[5];
    GetSpectralXConstants(&o[0], &o[1], &o[2], &o[3], &o[4]);
    h.Doubles(o, 5);
    SetSpectralXConstants(&keep[0], &keep[1], &keep[2], &keep[3], &keep[4]);
}
END_DUMP

// ---- Polarisation ------------------------------------------------------------
DUMP(ReflToPolIntercept) {
    EACH {
        const double *t = in.T(i);
        double o[1];
        Fill(o);
        h.Result(ReflToPolIntercept(in.S(i), t[0] / 40.0, t[1] / 100.0, t[2] / 100.0, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(PolReflAdjust) {
    EACH {
        for (int32_t r = -1; r <= 4; ++r) {
            double o[31];
            Fill(o);
            h.Result(PolReflAdjust(in.S(i), r, P().Targets(i), o, &P().setup.weights));
            h.Doubles(o, 31);
        }
    }
}
END_DUMP
DUMP(PolDetermineDensityResponse) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            h.Result(PolDetermineDensityResponse(in.S(i), P().Targets(i), st, in.Ref(i),
                                                 P().Targets(i + 1), &P().setup.weights));
        }
    }
}
END_DUMP
DUMP(PolReflToDensity) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            // Status 4 gets 395 to 714 as its response, the other statuses the usual -1 to 9. For
            // i = 320 the value starts again at 395.
            const int32_t r = st == 4 ? 395 + static_cast<int32_t>(i % 320) : Response(i);
            double o[1];
            Fill(o);
            h.Result(PolReflToDensity(in.S(i), P().Targets(i), in.Ref(i), P().Targets(i + 1),
                                      &P().setup.weights, st, r, o));
            h.Doubles(o, 1);
        }
    }
}
END_DUMP
DUMP(PolReflToDensities) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            double o[9];
            Fill(o);
            h.Result(PolReflToDensities(in.S(i), P().Targets(i), in.Ref(i), P().Targets(i + 1),
                                        &P().setup.weights, st, o));
            h.Doubles(o, 9);
        }
    }
}
END_DUMP
DUMP(PolReflToHueGray) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            double o[2];
            Fill(o);
            h.Result(PolReflToHueGray(in.S(i), P().Targets(i), in.Ref(i), P().Targets(i + 1),
                                      &P().setup.weights, st, &o[0], &o[1]));
            h.Doubles(o, 2);
        }
    }
}
END_DUMP
DUMP(PolReflToDotArea) {
    PRINT_LOOP {
        double o[1];
        Fill(o);
        h.Result(PolReflToDotArea(in.S(i), P().Targets(i), in.S(i + 1), P().Targets(i + 1),
                                  in.Ref(i), P().Targets(i + 2), &P().setup.weights, st,
                                  st == 4 ? 560 : r, (i % 5) * 0.5, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(PolReflToDotGain) {
    PRINT_LOOP {
        double o[1];
        Fill(o);
        h.Result(PolReflToDotGain(in.S(i), P().Targets(i), in.S(i + 1), P().Targets(i + 1),
                                  in.Ref(i), P().Targets(i + 2), &P().setup.weights, st,
                                  st == 4 ? 560 : r, (i % 5) * 0.5, static_cast<int32_t>(i % 100),
                                  o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(PolReflToPrintContrast) {
    PRINT_LOOP {
        double o[1];
        Fill(o);
        h.Result(PolReflToPrintContrast(in.S(i), P().Targets(i), in.S(i + 1), P().Targets(i + 1),
                                        in.Ref(i), P().Targets(i + 2), &P().setup.weights, st,
                                        st == 4 ? 560 : r, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(PolReflToTrap) {
    // Four measurements per call, the three samples and the reference, take four successive rows
    // of targets, so each kind of target occurs once in every call.
    PRINT_LOOP {
        double o[1];
        Fill(o);
        h.Result(PolReflToTrap(in.S(i), P().Targets(i), in.S(i + 1), P().Targets(i + 1),
                               in.S(i + 2), P().Targets(i + 2), in.Ref(i), P().Targets(i + 3),
                               &P().setup.weights, st, st == 4 ? 560 : r, o));
        h.Doubles(o, 1);
    }
}
END_DUMP
DUMP(ColorAtEquivalentDensity) {
    EACH {
        for (int32_t st = -1; st <= 10; ++st) {
            double o[31];
            Fill(o);
            h.Result(ColorAtEquivalentDensity(in.S(i), in.S(i + 1), st, o));
            h.Doubles(o, 31);
        }
    }
}
END_DUMP

// ---- Inks ---------------------------------------------------------------------
DUMP(CombineInkColors) {
    EACH {
        double o[31];
        Fill(o);
        h.Result(CombineInkColors(in.S(i), in.S(i + 1), o));
        h.Doubles(o, 31);
    }
}
END_DUMP
DUMP(Combine3InkColors) {
    EACH {
        double o[31];
        Fill(o);
        h.Result(Combine3InkColors(in.S(i), in.S(i + 1), in.S(i + 2), o));
        h.Doubles(o, 31);
    }
}
END_DUMP
DUMP(CombineInkColorsEx) {
    EACH_TRIPLE {
        double o[3];
        Fill(o);
        h.Result(CombineInkColorsEx(in.T(i), in.T(i + 1), o));
        h.Doubles(o, 3);
    }
}
END_DUMP
DUMP(Combine3InkColorsEx) {
    EACH_TRIPLE {
        double o[3];
        Fill(o);
        h.Result(Combine3InkColorsEx(in.T(i), in.T(i + 1), in.T(i + 2), o));
        h.Doubles(o, 3);
    }
}
END_DUMP
int32_t Tint(std::size_t i) { return static_cast<int32_t>(i % 107) - 3; }  // -3..103
DUMP(CalculateTintColor) {
    // Ref(i + 1) is null for i = 2, 5, 8 and so on, and the paper stands in there. For i = 0, 3, 6
    // it is the paper already, so only each third call uses another spectrum.
    EACH {
        int32_t c = -7;
        h.Result(CalculateTintColor(in.S(i), in.Ref(i + 1) ? in.Ref(i + 1) : in.paper, Tint(i),
                                    Index(i), &c));
        h.Bytes(&c, 4);
    }
}
END_DUMP
DUMP(EstimateReflsForTintColor) {
    EACH {
        double o[31];
        Fill(o);
        h.Result(EstimateReflsForTintColor(in.S(i), Tint(i), in.paper, o));
        h.Doubles(o, 31);
    }
}
END_DUMP
DUMP(EstimateReflsForTintColorForBestVisualColor) {
    EACH {
        double o[31];
        Fill(o);
        h.Result(EstimateReflsForTintColorForBestVisualColor(in.S(i), Tint(i), in.S(i + 5), o));
        h.Doubles(o, 31);
    }
}
END_DUMP
DUMP(EstimateTintColor) {
    EACH_TRIPLE {
        double o[3];
        Fill(o);
        h.Result(EstimateTintColor(in.T(i), Tint(i), in.T(i + 1), o));
        h.Doubles(o, 3);
    }
}
END_DUMP
#define MULTI_INK(NAME, ARRAY, N, OUT)                                                      \
    DUMP(NAME) {                                                                            \
        for (std::size_t i = 0; i + 3 < in.count; ++i) {                                    \
            const int32_t count = static_cast<int32_t>(i % 5);                              \
            const int32_t tints[3] = {Tint(i), Tint(i * 3 + 1), i % 4 ? 100 : Tint(i + 2)}; \
            std::vector<double> inks(ARRAY);                                                \
            double o[OUT];                                                                  \
            Fill(o);                                                                        \
            h.Result(NAME(count, inks.data(), tints, N, o));                                \
            h.Doubles(o, OUT);                                                              \
        }                                                                                   \
    }                                                                                       \
    END_DUMP
MULTI_INK(EstimateRefls, std::vector<double>(in.S(i), in.S(i) + 3 * kW), in.paper, 31)
MULTI_INK(EstimateReflsForBestVisualColor, std::vector<double>(in.S(i), in.S(i) + 3 * kW),
          in.S(i + 3), 31)
MULTI_INK(EstimateColor, std::vector<double>(in.T(i), in.T(i) + 9), in.T(i + 3), 3)
#define MULTI_INK_EX(NAME)                                                                        \
    DUMP(NAME) {                                                                                  \
        EACH {                                                                                    \
            const int32_t count = static_cast<int32_t>(i % 5);                                    \
            const int32_t tints[3] = {Tint(i), Tint(i * 3 + 1), i % 4 ? 100 : Tint(i + 2)};       \
            double o[31];                                                                         \
            Fill(o);                                                                              \
            h.Result(NAME(count, in.S(i), i % 9 == 0 ? nullptr : in.S(i + 1), in.S(i + 2), tints, \
                          in.paper, o));                                                          \
            h.Doubles(o, 31);                                                                     \
        }                                                                                         \
    }                                                                                             \
    END_DUMP
MULTI_INK_EX(EstimateReflsEx)
MULTI_INK_EX(EstimateReflsExForBestVisualColor)
DUMP(ReflToABErrorWeights) {
    // When the second output is null, b is still hashed and adds only its fill pattern, so each
    // call contributes the same number of bytes.
    EACH {
        double a[31], b[31];
        Fill(a), Fill(b);
        h.Result(ReflToABErrorWeights(in.S(i), in.S(i + 1), Index(i), a, i % 5 == 0 ? nullptr : b));
        h.Doubles(a, 31), h.Doubles(b, 31);
    }
}
END_DUMP

// ---- Every export from the reliability catalogue -----------------------------
//
// A second hash per export ("<name>:catalog"), driven from the catalogue of
// every export's arguments that the bad-input sweep uses: the baseline call,
// then each argument replaced in turn, with every other argument at its
// baseline. Pointers go null; indices and integers take values across and
// beyond their ranges; doubles by value and whole input arrays take the
// corners of IEEE arithmetic; spectra and triples take the first ones of the
// pools above. An export added to the catalogue (whose test demands all of
// the export list) is hashed here without a line of its own. Setters change
// process-wide state, which the dumps above measure: they are not repeated.
void HashFrame(const catalog::CallFrame &frame, Hash &h) {
    h.Result(static_cast<int32_t>(frame.Call()));
    // The output buffers come back joined in one block. The loop below finds each one by adding up
    // the sizes from BufferSize, so both must agree on order and sizes; inputs are skipped without
    // moving the position.
    const std::vector<unsigned char> out = frame.OutputBytes();
    // The outputs in argument order, each hashed as what it holds.
    std::size_t at = 0;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const catalog::Kind k = frame.exported().args[i].kind;
        if (!catalog::IsOutput(k)) continue;
        const std::size_t n = frame.BufferSize(i);
        const unsigned char *p = out.data() + at;
        at += n;
        // The kind decides how bytes are hashed, since --any-nan may rewrite doubles but must
        // leave integers and text alone. A kind not named in these branches is taken as doubles,
        // so a new output kind that holds something else needs a branch.
        if (k == catalog::Kind::PointsOut) {
            h.Points(p, n / 12);
        } else if (k == catalog::Kind::IntOut || k == catalog::Kind::IntOutOptional ||
                   k == catalog::Kind::TextOut) {
            h.Bytes(p, n);
        } else {
            // Copied into a vector because an output may begin off an 8-byte boundary when a
            // smaller one, such as an integer, stands before it in the block.
            std::vector<double> d(n / sizeof(double));
            std::memcpy(d.data(), p, d.size() * sizeof(double));
            h.Doubles(d.data(), d.size());
        }
    }
}

// Returns an empty list for kinds that are not integers, so the caller can loop over the result
// without asking for the kind first.
std::vector<int32_t> IntegersFor(catalog::Kind k) {
    auto span = [](int32_t from, int32_t to) {
        std::vector<int32_t> v;
        // Both ends are included. The upper end must stay below the largest int32_t, or the
        // counter would overflow before the loop could stop.
        for (int32_t x = from; x <= to; ++x) v.push_back(x);
        return v;
    };
    const int32_t lowest = std::numeric_limits<int32_t>::min();
    const int32_t highest = std::numeric_limits<int32_t>::max();
    std::vector<int32_t> v;
    switch (k) {
        case catalog::Kind::Illuminant:
            v = span(-1, TINTORA_NUM_ILLUMINANT_OBSERVERS);
            break;
        case catalog::Kind::IlluminantLow8:
            v = span(-1, TINTORA_NUM_ILLUMINANT_OBSERVERS);
            // Values whose low byte differs from the number itself: 263 has low byte 7, -253 has
            // low byte 3, and 255 has the low byte of -1.
            v.insert(v.end(), {255, 256 + 7, -256 + 3});
            break;
        case catalog::Kind::Status:
            v = span(-1, TINTORA_NUM_STATUSES);
            break;
        case catalog::Kind::Response:
            v = span(-1, TINTORA_NUM_RESPONSES);
            v.insert(v.end(), {12, 29, 30, 31, 399, 400, 550, 700, 701});
            break;
        case catalog::Kind::InkCount:
            v = span(-1, 4);
            break;
        // Returns directly instead of breaking, so the largest integer is not appended as it is
        // for the other kinds: a count that high would send the export far beyond the array.
        case catalog::Kind::PointCount:
            // Not beyond the three points of the array: the count is the
            // caller's promise of its length.
            return {lowest, -1, 0, 1, 2, 3};
        case catalog::Kind::IntValue:
            v = {-101, -1, 0, 1, 2, 12, 28, 29, 30, 31, 50, 99, 100, 101, 1000000};
            break;
        default:
            return v;
    }
    v.insert(v.end(), {lowest, highest});
    return v;
}

// Each variation starts from a new CallFrame, so a replaced argument or a written output cannot
// leak into the next call. The order of the calls is fixed by the loops, and it is what makes the
// index of a case mean the same in two runs.
void CatalogDump(const catalog::Export &e, const Inputs &in, Hash &h) {
    using catalog::Kind;
    const double inf = std::numeric_limits<double>::infinity();
    const double corners[] = {std::numeric_limits<double>::quiet_NaN(),
                              inf,
                              -inf,
                              0.0,
                              -0.0,
                              std::numeric_limits<double>::denorm_min(),
                              1e-300,
                              1e308,
                              -1e308,
                              1e6,
                              -1e6,
                              0.5,
                              2.0};
    constexpr std::size_t kPoolSpectra = 256;  // the charts, the degenerate and random ones
    // The 56 spectra at the end of the pool come first; then the index wraps, so n = 56 reads
    // S(0), the first random one. With the default size, 256 spectra are these 56 and 200 random
    // ones. The 56 has to follow the number of spectra that MakeInputs appends after the random
    // ones.
    const std::size_t firstChart = in.count - 56;
    HashFrame(catalog::CallFrame(e), h);
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        const Kind k = e.args[i].kind;
        if (catalog::IsPointer(k)) {
            catalog::CallFrame frame(e);
            frame.SetNull(i);
            HashFrame(frame, h);
        }
        // Runs zero times for arguments that are not integers.
        for (int32_t v : IntegersFor(k)) {
            catalog::CallFrame frame(e);
            frame.SetInt(i, v);
            HashFrame(frame, h);
        }
        if (k == Kind::DoubleValue) {
            for (double v : corners) {
                catalog::CallFrame frame(e);
                frame.SetDouble(i, v);
                HashFrame(frame, h);
            }
        } else if (catalog::IsDoubleInput(k)) {
            for (double v : corners) {
                catalog::CallFrame frame(e);
                frame.FillDoubles(i, v);
                HashFrame(frame, h);
            }
        }
        if (k == Kind::SpectrumIn || k == Kind::SpectrumInOptional) {
            for (std::size_t n = 0; n < kPoolSpectra; ++n) {
                catalog::CallFrame frame(e);
                // Overwrites the samples in the frame's own buffer, so the other arguments stay at
                // their baseline and the pool itself is not touched.
                std::memcpy(frame.Buffer(i), in.S(firstChart + n), kW * sizeof(double));
                HashFrame(frame, h);
            }
        } else if (k == Kind::TripleIn) {
            for (std::size_t n = 0; n < kPoolSpectra; ++n) {
                catalog::CallFrame frame(e);
                std::memcpy(frame.Buffer(i), in.T(n), 3 * sizeof(double));
                HashFrame(frame, h);
            }
        }
    }
}

// Every export of the library must have a dump.
const char *const kExports[] = {
#define TINTORA_EXPORT(name, ordinal, bytes) #name,
#include "frame/export_list.h"
#undef TINTORA_EXPORT
};

using CaseHashes = std::map<std::string, std::vector<uint64_t>>;

// "name count\n" and count hashes in the machine's byte order, per export.
bool WriteCases(const char *path,
                const std::vector<std::pair<std::string, std::vector<uint64_t>>> &all) {
    // Binary mode keeps a byte of a hash that happens to equal a newline from being translated on
    // platforms that do so.
    std::FILE *f = std::fopen(path, "wb");
    if (!f) return false;
    bool ok = true;
    for (const auto &e : all) {
        ok = ok && std::fprintf(f, "%s %zu\n", e.first.c_str(), e.second.size()) > 0;
        ok = ok &&
             std::fwrite(e.second.data(), sizeof(uint64_t), e.second.size(), f) == e.second.size();
    }
    // fclose stands first so that the file is closed even after a failed write. Its own result
    // counts as well, because buffered data may fail to reach the disk only at this point.
    return std::fclose(f) == 0 && ok;
}

bool ReadCases(const char *path, CaseHashes &out) {
    std::FILE *f = std::fopen(path, "rb");
    if (!f) return false;
    char name[128];
    std::size_t count = 0;
    bool ok = true;
    // The newline is read with fgetc, not with white space in the format: white space there would
    // also swallow leading hash bytes that look like blanks or newlines, and the rest would be
    // read shifted. The width of 127 leaves room for the terminator in name.
    while (ok && std::fscanf(f, "%127s %zu", name, &count) == 2 && std::fgetc(f) == '\n') {
        std::vector<uint64_t> &v = out[name];
        v.resize(count);
        ok = std::fread(v.data(), sizeof(uint64_t), count, f) == count;
    }
    std::fclose(f);
    // A file without a single readable entry counts as a failure, so an empty or foreign file does
    // not pass for a saved set.
    return ok && !out.empty();
}

// Maps each name to its hash and call count joined by one space, the same form main builds with
// snprintf; the two must stay alike, or every comparison fails. Comment lines such as the header
// are skipped. A file that cannot be opened gives an empty map, so each export is then reported as
// different.
std::map<std::string, std::string> ReadDump(const char *path) {
    std::map<std::string, std::string> m;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string name, hash, calls;
        f >> name >> hash >> calls;
        m[name] = hash + " " + calls;
    }
    return m;
}

}  // namespace

// Exit codes: 2 for wrong arguments, a cases file that cannot be read or written, or a mismatch
// between dumps and export list; 1 when --compare finds a difference; 0 otherwise. Differences
// found by --compare-cases are only reported and do not change the code.
int main(int argc, char **argv) {
    std::size_t spectra = 20000;
    const char *compare = nullptr;
    const char *casesOut = nullptr;
    const char *casesIn = nullptr;
    bool anyNan = false;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but stands last fails the test on argc and ends in the
        // usage message.
        if (std::strcmp(argv[i], "--spectra") == 0 && i + 1 < argc) {
            spectra = std::strtoull(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--compare") == 0 && i + 1 < argc) {
            compare = argv[++i];
        } else if (std::strcmp(argv[i], "--any-nan") == 0) {
            anyNan = true;
        } else if (std::strcmp(argv[i], "--cases") == 0 && i + 1 < argc) {
            casesOut = argv[++i];
        } else if (std::strcmp(argv[i], "--compare-cases") == 0 && i + 1 < argc) {
            casesIn = argv[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: golden_dump [--spectra N] [--compare FILE] [--any-nan] [--cases FILE] "
                "[--compare-cases FILE]\n");
            return 2;
        }
    }
    CaseHashes savedCases;
    // Read before any dump runs, so a wrong path is reported at once and not after the long run.
    if (casesIn && !ReadCases(casesIn, savedCases)) {
        std::fprintf(stderr, "cannot read the cases of %s\n", casesIn);
        return 2;
    }
    const bool keepCases = casesOut || casesIn;
    std::vector<std::pair<std::string, std::vector<uint64_t>>> allCases;
    std::vector<uint64_t> cases;
    // Per export: the calls whose hash differs from the saved file's, and
    // the first few of their indices.
    auto compareCases = [&](const std::string &name) {
        if (!casesIn) return;
        // A name that the saved file lacks gets an empty list here and is reported as having 0
        // saved calls.
        const std::vector<uint64_t> &old = savedCases[name];
        // Calls are matched by index, so lists of different length cannot be compared call by
        // call. This happens, for example, when the two runs used different --spectra values.
        if (old.size() != cases.size()) {
            std::fprintf(stderr, "cases %-44s %zu calls, saved %zu\n", name.c_str(), cases.size(),
                         old.size());
            return;
        }
        std::size_t changed = 0;
        std::string first;
        for (std::size_t k = 0; k < cases.size(); ++k) {
            if (cases[k] == old[k]) continue;
            // Every change is counted, but only the first eight indices are listed, which keeps
            // the message short when many calls changed.
            if (++changed <= 8) first += " " + std::to_string(k);
        }
        if (changed != 0) {
            std::fprintf(stderr, "cases %-44s %8zu of %8zu changed (%.4f %%), first:%s\n",
                         name.c_str(), changed, cases.size(),
                         100.0 * static_cast<double>(changed) / static_cast<double>(cases.size()),
                         first.c_str());
        }
    };
    // The pointers refer to elements of the list in Dumps, which stays as it is once main has
    // started; adding a dump later could move the elements.
    std::map<std::string, const Dump *> byName;
    for (const auto &d : Dumps()) byName[d.first] = &d.second;
    int missing = 0;
    for (const char *name : kExports) {
        if (byName.find(name) == byName.end()) {
            std::fprintf(stderr, "no dump for export %s\n", name);
            ++missing;
        }
    }
    // The loop above finds exports without a dump. The comparison of sizes finds the opposite, a
    // dump whose name is not in the export list and which would otherwise never run.
    if (missing != 0 || byName.size() != sizeof kExports / sizeof *kExports) return 2;

    const Inputs in = MakeInputs(spectra);
    std::map<std::string, std::string> saved;
    if (compare) saved = ReadDump(compare);
    std::printf(
        "# golden_dump: %zu random spectra (seed 20261222) + %zu chart and degenerate spectra, %zu "
        "triples\n",
        spectra, in.count - spectra, in.tripleCount);
    int differ = 0;
    for (const char *name : kExports) {
        // A new Hash per export keeps the exports independent, so a change in one does not spread
        // to the lines after it. The vector of cases is shared and therefore cleared first.
        Hash h;
        cases.clear();
        if (keepCases) h.cases = &cases;
        h.anyNan = anyNan;
        (*byName[name])(in, h);
        // Must come before compareCases and the copy into allCases, which would otherwise miss the
        // last call.
        h.Finish();
        compareCases(name);
        if (casesOut) allCases.emplace_back(name, cases);
        char line[64];
        std::snprintf(line, sizeof line, "%016llx %llu", static_cast<unsigned long long>(h.h),
                      static_cast<unsigned long long>(h.calls));
        // Only the dump goes to standard output, while differences and messages go to standard
        // error. Redirected output can therefore serve directly as the file for a later --compare.
        std::printf("%-46s %s\n", name, line);
        // A name that is absent from the saved dump yields an empty text and counts as a
        // difference, so exports added since then are reported too.
        if (compare && saved[name] != line) {
            std::fprintf(stderr, "DIFFERS: %s (saved %s, now %s)\n", name, saved[name].c_str(),
                         line);
            ++differ;
        }
    }
    // Runs after the dumps above, whose setters have put the constants back, so the catalogue
    // calls see the restored values.
    for (const catalog::Export &e : catalog::Exports()) {
        if (e.setter) continue;
        Hash h;
        cases.clear();
        if (keepCases) h.cases = &cases;
        h.anyNan = anyNan;
        CatalogDump(e, in, h);
        h.Finish();
        // The suffix gives this hash its own key in the dump and in the cases file, beside the
        // export's first hash.
        const std::string name = std::string(e.name) + ":catalog";
        compareCases(name);
        if (casesOut) allCases.emplace_back(name, cases);
        char line[64];
        std::snprintf(line, sizeof line, "%016llx %llu", static_cast<unsigned long long>(h.h),
                      static_cast<unsigned long long>(h.calls));
        std::printf("%-46s %s\n", name.c_str(), line);
        if (compare && saved[name] != line) {
            std::fprintf(stderr, "DIFFERS: %s (saved %s, now %s)\n", name.c_str(),
                         saved[name].c_str(), line);
            ++differ;
        }
    }
    // Written only at the end, when all lists are complete. A failure here returns 2 even if
    // --compare has already reported differences.
    if (casesOut && !WriteCases(casesOut, allCases)) {
        std::fprintf(stderr, "cannot write %s\n", casesOut);
        return 2;
    }
    if (compare) {
        if (differ) {
            std::fprintf(stderr, "%d exports differ from %s\n", differ, compare);
            return 1;
        }
        std::fprintf(stderr, "all exports match %s\n", compare);
    }
    return 0;
}
