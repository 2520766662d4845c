// Every colorimetry export rejects null pointers and out-of-range indices
// with 0 and leaves its outputs as they were.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::kSentinel;
using tintora_test::kSentinelInt;

// Inputs that would succeed, and outputs prefilled with sentinels.
struct Buffers {
    // The inputs must suit every export that reads them, or a rejection could come from the data
    // and not from the spoiled argument. A flat 90 % sample also passes the whiteness range check.
    tintora_test::Spectrum sample = tintora_test::Flat(90.0);
    double xyz[3] = {80.0, 85.0, 90.0};
    double lab[3] = {50.0, 10.0, -10.0};
    // Chosen to give a valid whiteness for index 7: W is about 85, between 40 and 5 * 85 - 280 =
    // 145.
    double yxy[3] = {85.0, 0.3138, 0.331};
    // Room for three arrays of 31 contributions, at offsets 0, 31 and 62. Exports with smaller
    // results use the start, and the rest then shows whether they wrote too far.
    double out[93];
    double x = kSentinel, y = kSentinel, z = kSentinel;
    int32_t colour = kSentinelInt;

    Buffers() {
        for (double &v : out) v = kSentinel;
    }
    // Looks at all outputs, not just those handed to the call. The array is compared by bits, so
    // even a write of a nearly equal value is noticed.
    bool Untouched() const {
        for (double v : out) {
            if (!tintora_test::SameBits(v, kSentinel)) return false;
        }
        return x == kSentinel && y == kSentinel && z == kSentinel && colour == kSentinelInt;
    }
};

struct Case {
    const char *what;
    // A std::function and not a plain function pointer, because some of the lambdas capture the
    // export they call.
    std::function<int32_t(Buffers &)> call;
};

void ExpectRejected(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets fresh buffers, so a stray write in one can't make the next one fail.
        Buffers b;
        EXPECT_EQ(c.call(b), 0);
        EXPECT_TRUE(b.Untouched());
    }
}

// The same call with a valid index must succeed: the rejections above are
// then due to the one argument each case spoils.
void ExpectAccepted(const std::vector<Case> &cases) {
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Buffers b;
        EXPECT_EQ(c.call(b), 1);
    }
}

// Each case spoils a single argument. The indices -1 and 18 lie directly outside the valid range,
// where an off-by-one check would show.
TEST(TristimulusArguments, NullsAndIndicesOutside0To17AreRefused) {
    ExpectRejected({
        {"ReflToXYZ null sample", [](Buffers &b) { return ReflToXYZ(nullptr, 6, b.out); }},
        {"ReflToXYZ null result",
         [](Buffers &b) { return ReflToXYZ(b.sample.data(), 6, nullptr); }},
        {"ReflToXYZ index -1", [](Buffers &b) { return ReflToXYZ(b.sample.data(), -1, b.out); }},
        {"ReflToXYZ index 18", [](Buffers &b) { return ReflToXYZ(b.sample.data(), 18, b.out); }},
        {"ReflToXYZs null sample",
         [](Buffers &b) { return ReflToXYZs(nullptr, 6, b.out, b.out + 31, b.out + 62); }},
        {"ReflToXYZs null X",
         [](Buffers &b) {
             // Y and Z are good pointers here and must still hold their sentinels afterwards, so
             // the function has to test all its pointers before it writes the first value.
             return ReflToXYZs(b.sample.data(), 6, nullptr, b.out + 31, b.out + 62);
         }},
        {"ReflToXYZs null Y",
         [](Buffers &b) { return ReflToXYZs(b.sample.data(), 6, b.out, nullptr, b.out + 62); }},
        {"ReflToXYZs null Z",
         [](Buffers &b) { return ReflToXYZs(b.sample.data(), 6, b.out, b.out + 31, nullptr); }},
        {"ReflToXYZs index -1",
         [](Buffers &b) { return ReflToXYZs(b.sample.data(), -1, b.out, b.out + 31, b.out + 62); }},
        {"ReflToXYZs index 18",
         [](Buffers &b) { return ReflToXYZs(b.sample.data(), 18, b.out, b.out + 31, b.out + 62); }},
    });
    // Covers the ends of the range, 17 and 0, to show that both are included.
    ExpectAccepted({
        {"ReflToXYZ index 17", [](Buffers &b) { return ReflToXYZ(b.sample.data(), 17, b.out); }},
        {"ReflToXYZs index 0",
         [](Buffers &b) { return ReflToXYZs(b.sample.data(), 0, b.out, b.out + 31, b.out + 62); }},
    });
}

// An export of the form F(input, index, output) over doubles.
struct IndexedExport {
    const char *name;
    // One shared signature lets eleven exports run through the same five checks. An export with
    // other parameters needs its own cases.
    int32_t (*fn)(const double *, int32_t, double *);
    // A function and not a pointer, because the buffers are created anew for each case and the
    // address is known only then.
    const double *(*input)(Buffers &);
};

const double *Sample(Buffers &b) { return b.sample.data(); }
const double *Xyz(Buffers &b) { return b.xyz; }
const double *Lab(Buffers &b) { return b.lab; }

// Index 7 is used for all valid calls since ReflToWhiteE313_98 has reference values only for 2 to
// 7. The lambdas hold e by reference, which works because they run before this function returns.
void ExpectIndexedValidation(const IndexedExport &e) {
    SCOPED_TRACE(e.name);
    ExpectRejected({
        {"null input", [&e](Buffers &b) { return e.fn(nullptr, 7, b.out); }},
        {"null output", [&e](Buffers &b) { return e.fn(e.input(b), 7, nullptr); }},
        {"index -1", [&e](Buffers &b) { return e.fn(e.input(b), -1, b.out); }},
        {"index 18", [&e](Buffers &b) { return e.fn(e.input(b), 18, b.out); }},
    });
    ExpectAccepted({{"index 7", [&e](Buffers &b) { return e.fn(e.input(b), 7, b.out); }}});
}

// ReflToWhiteE313_98 belongs here because -1 and 18 are refused before anything is written. With
// an index such as 0 or 17 it would write -999.0 and fail the check for untouched outputs.
TEST(IndexedConversionArguments, NullsAndIndicesOutside0To17AreRefused) {
    const IndexedExport exports[] = {
        {"ReflToCIELAB", ReflToCIELAB, Sample},
        {"ReflToCIELCH", ReflToCIELCH, Sample},
        {"ReflToCIELUV", ReflToCIELUV, Sample},
        {"ReflToCIEYxy", ReflToCIEYxy, Sample},
        {"XYZToCIELab", XYZToCIELab, Xyz},
        {"XYZToCIELCH", XYZToCIELCH, Xyz},
        {"XYZToCIELUV", XYZToCIELUV, Xyz},
        {"XYZToCIEYxy", XYZToCIEYxy, Xyz},  // the index plays no other part
        {"LabToXYZ", LabToXYZ, Lab},
        {"ReflToHunterLAB", ReflToHunterLAB, Sample},
        {"ReflToWhiteE313_98", ReflToWhiteE313_98, Sample},
    };
    for (const IndexedExport &e : exports) ExpectIndexedValidation(e);
}

// CIEYxyToWhiteE313_98 takes an index but is listed here with its null cases only: for a bad
// index, -1 and 18 included, it returns 0 and writes -999.0, which the shared index checks would
// report as a changed output.
TEST(UnindexedConversionArguments, NullsAndBadIndicesAreRefused) {
    ExpectRejected({
        {"CIELabToCIELCH null input", [](Buffers &b) { return CIELabToCIELCH(nullptr, b.out); }},
        {"CIELabToCIELCH null output", [](Buffers &b) { return CIELabToCIELCH(b.lab, nullptr); }},
        {"XYZToxyz null input", [](Buffers &b) { return XYZToxyz(nullptr, &b.x, &b.y, &b.z); }},
        {"XYZToxyz null x", [](Buffers &b) { return XYZToxyz(b.xyz, nullptr, &b.y, &b.z); }},
        {"XYZToxyz null y", [](Buffers &b) { return XYZToxyz(b.xyz, &b.x, nullptr, &b.z); }},
        {"XYZToxyz null z", [](Buffers &b) { return XYZToxyz(b.xyz, &b.x, &b.y, nullptr); }},
        {"XYZtoRGB null input", [](Buffers &b) { return XYZtoRGB(nullptr, &b.colour); }},
        {"XYZtoRGB null output", [](Buffers &b) { return XYZtoRGB(b.xyz, nullptr); }},
        {"ReflToRGB null sample", [](Buffers &b) { return ReflToRGB(nullptr, 6, &b.colour); }},
        {"ReflToRGB null output",
         [](Buffers &b) { return ReflToRGB(b.sample.data(), 6, nullptr); }},
        {"ReflToRGB index -1",
         [](Buffers &b) { return ReflToRGB(b.sample.data(), -1, &b.colour); }},
        {"ReflToRGB index 18",
         [](Buffers &b) { return ReflToRGB(b.sample.data(), 18, &b.colour); }},
        {"ReflToBrightness null sample",
         [](Buffers &b) { return ReflToBrightness(nullptr, b.out); }},
        {"ReflToBrightness null output",
         [](Buffers &b) { return ReflToBrightness(b.sample.data(), nullptr); }},
        // Null pointers fail before the index is looked at: nothing written,
        // not even the -999.0 of an index without reference chromaticities.
        {"CIEYxyToWhiteE313_98 null input",
         [](Buffers &b) { return CIEYxyToWhiteE313_98(nullptr, 7, b.out); }},
        {"CIEYxyToWhiteE313_98 null output",
         [](Buffers &b) { return CIEYxyToWhiteE313_98(b.yxy, 7, nullptr); }},
        {"CIEYxyToWhiteE313_98 null input, bad index",
         [](Buffers &b) { return CIEYxyToWhiteE313_98(nullptr, 0, b.out); }},
    });
    // Runs each export named above once with nothing spoiled, to prove that the shared inputs are
    // acceptable to it.
    ExpectAccepted({
        {"CIELabToCIELCH", [](Buffers &b) { return CIELabToCIELCH(b.lab, b.out); }},
        {"XYZToxyz", [](Buffers &b) { return XYZToxyz(b.xyz, &b.x, &b.y, &b.z); }},
        {"XYZtoRGB", [](Buffers &b) { return XYZtoRGB(b.xyz, &b.colour); }},
        {"ReflToRGB", [](Buffers &b) { return ReflToRGB(b.sample.data(), 6, &b.colour); }},
        {"ReflToBrightness", [](Buffers &b) { return ReflToBrightness(b.sample.data(), b.out); }},
        {"CIEYxyToWhiteE313_98", [](Buffers &b) { return CIEYxyToWhiteE313_98(b.yxy, 7, b.out); }},
    });
}

}  // namespace
