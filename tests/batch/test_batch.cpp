// The batch path must give exactly what the exports give one spectrum at a
// time, whichever kernel (scalar, SSE2, AVX2) and however many threads run
// it: random spectra with NaN, zero, negative and huge samples, and the
// bundled measured charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/test_support.h"
#include "tintora.h"
#include "tintora_batch.h"

namespace {

// Runs the batch calls and the single-spectrum exports on the same input and requires identical
// results. The fixture picks an instruction set and builds one flat array of spectra, kW doubles
// per spectrum, which the parameterised tests hand to a batch call and then walk again item by
// item. The plain tests that follow cover refusals, where sentinel values in the outputs show that
// nothing was written, then the choice of instruction set, the C++ wrappers and threads that
// cannot start. The instruction set is state of the whole process, so whoever changes it puts it
// back to automatic.
constexpr int kW = TINTORA_NUM_WAVELENGTHS;

// The seed fixes the sequence, so a failing spectrum number can be reproduced. About 3 % of the
// samples are special; with 31 samples to a spectrum, some 39 % of the spectra (0.97 to the power
// 31) stay ordinary, so both kinds are well represented.
std::vector<double> RandomSpectra(std::size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> refl(0.0, 110.0);
    std::uniform_int_distribution<int> pick(0, 99);
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(), 0.0,   -0.0, -3.5, 1e300,
                               -std::numeric_limits<double>::infinity(), 5e-324};
    std::vector<double> s(count * kW);
    for (double &v : s) {
        const int p = pick(rng);
        // The second draw spreads the choice over the whole table: p = 2 and a draw of 10 give 12
        // % 7 = 5, which is minus infinity. With p alone only the first three specials would ever
        // appear.
        v = p < 3 ? specials[static_cast<std::size_t>(p + pick(rng)) % std::size(specials)]
                  : refl(rng);
    }
    return s;
}

// Spectral rows of a bundled CGATS chart file (400..700 nm columns).
std::vector<double> ChartSpectra() {
    std::vector<double> s;
    for (const char *name : {"chart24-ohta1997.txt", "chart24-babelcolor-avg.txt"}) {
        const std::vector<double> chart = tintora_test::ReadChartSpectra(
            std::string(TINTORA_SOURCE_DIR) + "/data/samples/" + name);
        // The charts are joined end to end without a separator, which works because each row is kW
        // doubles; a row of another length would shift all the spectra after it.
        s.insert(s.end(), chart.begin(), chart.end());
    }
    return s;
}

using tintora_test::SameBits;

class BatchTest : public ::testing::TestWithParam<int32_t> {
  protected:
    void SetUp() override {
        // The call returns the set really in effect, so on a processor without AVX2 the expected
        // answer to an AVX2 request is SSE2. A mismatch is fatal here, and GoogleTest then skips
        // the test body, so no test runs on a kernel other than the one intended.
        ASSERT_EQ(TintoraBatchSetIsa(GetParam()),
                  GetParam() == TINTORA_BATCH_ISA_AVX2 && !__builtin_cpu_supports("avx2")
                      ? TINTORA_BATCH_ISA_SSE2
                      : GetParam());
        // The parameter is part of the seed, so each kernel gets its own random spectra. A
        // spectrum number reported for one kernel therefore means a different spectrum under
        // another.
        spectra_ = RandomSpectra(1003, 7u + static_cast<uint32_t>(GetParam()));
        const std::vector<double> chart = ChartSpectra();
        spectra_.insert(spectra_.end(), chart.begin(), chart.end());
        // Derived from the final length, so the chart rows are counted too. Changing spectra_
        // without recomputing this would leave the tests reading the wrong number of items.
        count_ = spectra_.size() / kW;
    }
    // Without this the last kernel chosen would stay in force for the tests that run later in the
    // same process.
    void TearDown() override { TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO); }

    std::vector<double> spectra_;
    std::size_t count_ = 0;
};

TEST_P(BatchTest, ColourMatchesTheExportsBitForBit) {
    // The random part alone gives exactly 1003 spectra, so this stops the test when 40 or fewer
    // chart rows were loaded, instead of letting it pass on random data only.
    ASSERT_GT(count_, 1003u + 40u) << "bundled chart spectra not found";
    // Index 17 is the last one accepted; the refusal tests below use 18 and -1 as the nearest
    // values outside.
    for (int32_t index : {0, 6, 7, 14, 17}) {
        for (int32_t threads : {1, 3, 0}) {
            // Fresh zeroed outputs for each thread count: if they were shared, correct values left
            // by an earlier run could hide an item that a later run never wrote.
            std::vector<double> xyz(count_ * 3), lab(count_ * 3), lch(count_ * 3);
            ASSERT_EQ(TintoraBatchReflToXYZ(spectra_.data(), count_, index, xyz.data(), threads),
                      1);
            ASSERT_EQ(TintoraBatchReflToCIELAB(spectra_.data(), count_, index, lab.data(), threads),
                      1);
            ASSERT_EQ(TintoraBatchReflToCIELCH(spectra_.data(), count_, index, lch.data(), threads),
                      1);
            for (std::size_t n = 0; n < count_; ++n) {
                double one[3];
                ASSERT_EQ(ReflToXYZ(&spectra_[n * kW], index, one), 1);
                // Bits are compared, not values, because a spectrum with a NaN sample can give NaN
                // results, which are unequal to themselves under ==, while 0.0 and -0.0 would
                // wrongly count as equal.
                ASSERT_TRUE(SameBits(one, &xyz[n * 3], 3)) << "XYZ of spectrum " << n;
                ASSERT_EQ(ReflToCIELAB(&spectra_[n * kW], index, one), 1);
                ASSERT_TRUE(SameBits(one, &lab[n * 3], 3)) << "Lab of spectrum " << n;
                ASSERT_EQ(ReflToCIELCH(&spectra_[n * kW], index, one), 1);
                ASSERT_TRUE(SameBits(one, &lch[n * 3], 3)) << "LCh of spectrum " << n;
            }
        }
    }
}

// XYZ, L*a*b* and L*C*h in one call: each output asked for is the single
// exports' bits, with any of the three left out, on every thread count. The
// flat spectra add what the random samples rarely give a whole sum: +inf
// (inf times the zero weights at the ends is NaN), the largest doubles
// (whose sums overflow) and subnormals.
TEST_P(BatchTest, ColorimetryInOneCallMatchesTheExportsBitForBit) {
    // A copy, so that the flat spectra can be appended without touching the fixture's array or its
    // count_.
    std::vector<double> spectra = spectra_;
    const double inf = std::numeric_limits<double>::infinity();
    for (double flat : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1.7e308, -1.7e308,
                        5e-324, 2.2e-308, 0.0, -0.0, 100.0}) {
        spectra.insert(spectra.end(), kW, flat);
    }
    const std::size_t count = spectra.size() / kW;
    // hardware_concurrency may return 0 when the number is unknown; the lower bound of 1 keeps
    // this an explicit thread count, distinct from the 0 that is tested separately.
    const int32_t all = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    // A marker with an exact binary form and equal to itself, so whole vectors can be compared
    // with ==; a NaN marker would make those comparisons fail.
    constexpr double kUnwritten = -7.25;
    for (int32_t index : {0, 6, 14, 17}) {
        // The expected values depend on the index alone, so they are computed once here and reused
        // for the 4 * 7 = 28 batch calls made with that index.
        std::vector<double> want[3];
        for (std::vector<double> &w : want) w.resize(count * 3);
        for (std::size_t n = 0; n < count; ++n) {
            ASSERT_EQ(ReflToXYZ(&spectra[n * kW], index, &want[0][n * 3]), 1);
            ASSERT_EQ(ReflToCIELAB(&spectra[n * kW], index, &want[1][n * 3]), 1);
            ASSERT_EQ(ReflToCIELCH(&spectra[n * kW], index, &want[2][n * 3]), 1);
        }
        for (int32_t threads : {1, 3, 0, all}) {
            // Bit k of mask: output k (XYZ, L*a*b*, L*C*h) asked for.
            for (int mask = 1; mask < 8; ++mask) {
                // One triple past the end of each output, which must stay unwritten.
                std::vector<double> got[3];
                double *out[3];
                for (int k = 0; k < 3; ++k) {
                    got[k].assign(count * 3 + 3, kUnwritten);
                    // Mask 5 is binary 101: XYZ and L*C*h get a buffer and L*a*b* gets a null
                    // pointer. Mask 0 is left out of the loop because a call that asks for nothing
                    // is refused.
                    out[k] = (mask >> k & 1) != 0 ? got[k].data() : nullptr;
                }
                ASSERT_EQ(TintoraBatchReflToColorimetry(spectra.data(), count, index, out[0],
                                                        out[1], out[2], threads),
                          1);
                const char *names[] = {"XYZ", "Lab", "LCh"};
                for (int k = 0; k < 3; ++k) {
                    const std::string where =
                        std::string(names[k]) + ", index " + std::to_string(index) + ", threads " +
                        std::to_string(threads) + ", outputs " + std::to_string(mask);
                    if (out[k] == nullptr) {
                        // The buffer of an output left out was never passed in, so it must still
                        // hold the marker in all its slots, the extra triple included.
                        EXPECT_EQ(got[k], std::vector<double>(count * 3 + 3, kUnwritten)) << where;
                        continue;
                    }
                    for (std::size_t n = 0; n < count; ++n) {
                        ASSERT_TRUE(SameBits(&want[k][n * 3], &got[k][n * 3], 3))
                            << where << ", spectrum " << n;
                    }
                    // Only the last three doubles are looked at, the triple beyond the count * 3
                    // that belong to the batch.
                    EXPECT_EQ(std::vector<double>(got[k].end() - 3, got[k].end()),
                              std::vector<double>(3, kUnwritten))
                        << where << ": written past the end";
                }
            }
        }
    }
}

TEST_P(BatchTest, DensitySetsMatchTheExports) {
    // The last spectrum serves as the reference, so the final item is measured against itself. The
    // pointer looks into spectra_ and holds only as long as that vector is not resized.
    const double *paper = &spectra_[(count_ - 1) * kW];
    for (int32_t status : {0, 1, 2, 3, 6, 9}) {
        // Nine entries per spectrum, one for each response, also for statuses that fill fewer of
        // them.
        std::vector<double> sets(count_ * 9);
        std::vector<int32_t> results(count_);
        ASSERT_EQ(TintoraBatchReflToDensities(spectra_.data(), count_, paper, status, sets.data(),
                                              results.data(), 4),
                  1);
        for (std::size_t n = 0; n < count_; ++n) {
            double one[9];
            const int32_t r = ReflToDensities(&spectra_[n * kW], paper, status, one);
            // The batch reports a result per item, so it must agree with the export where the
            // export fails as well as where it succeeds.
            ASSERT_EQ(r, results[n]);
            ASSERT_TRUE(SameBits(one, &sets[n * 9], 9)) << "status " << status << " spectrum " << n;
        }
    }
}

TEST_P(BatchTest, DifferencesMatchTheExports) {
    const double standard[3] = {52.0, 18.5, -21.0};
    const int32_t all =
        TINTORA_BATCH_DE76 | TINTORA_BATCH_DE94 | TINTORA_BATCH_CMC | TINTORA_BATCH_DE2000;
    // Four columns per spectrum, interleaved: spectrum n starts at n * 4 and holds DE76, DE94, CMC
    // and DE2000 in that order, whatever the order of the flags in the mask.
    std::vector<double> de(count_ * 4);
    ASSERT_EQ(TintoraBatchDeltaE(spectra_.data(), count_, 5, standard, all, 1.0, 1.0, 2.0, 1.0,
                                 de.data(), 2),
              1);
    for (std::size_t n = 0; n < count_; ++n) {
        double lab[3], d[4];
        ReflToCIELAB(&spectra_[n * kW], 5, lab);
        // The sample comes first and the standard second in all four calls. DE94 and CMC take
        // their weights from one of the two colours, so swapping the arguments would change the
        // result.
        LabToDElab(lab, standard, &d[0]);
        LabToDE94(lab, standard, 1.0, 1.0, &d[1]);
        // The batch call's weights 1, 1, 2, 1 split into two pairs: the first goes to DE94 and
        // DE2000, the second to CMC.
        LabToDEcmc(lab, standard, 2.0, 1.0, &d[2]);
        LabToDE2000(lab, standard, 1.0, 1.0, &d[3]);
        ASSERT_TRUE(SameBits(d, &de[n * 4], 4)) << "spectrum " << n;
    }
    // One metric alone gives a single column.
    std::vector<double> only(count_);
    ASSERT_EQ(TintoraBatchDeltaE(spectra_.data(), count_, 5, standard, TINTORA_BATCH_DE2000, 1.0,
                                 1.0, 2.0, 1.0, only.data(), 1),
              1);
    // Compared with column 3 of the four-metric run, which was already checked against the
    // exports. This shows that a metric's value does not depend on which others were asked for,
    // and that the column moves to the front.
    for (std::size_t n = 0; n < count_; ++n) ASSERT_TRUE(SameBits(&de[n * 4 + 3], &only[n], 1));
}

// The four parameterised tests run once per value, 12 runs in all. Without AVX2 the third group
// runs on SSE2 again, but with spectra from a different seed.
INSTANTIATE_TEST_SUITE_P(Kernels, BatchTest,
                         ::testing::Values(TINTORA_BATCH_ISA_SCALAR, TINTORA_BATCH_ISA_SSE2,
                                           TINTORA_BATCH_ISA_AVX2));

TEST(Batch, RejectsBadArgumentsWithoutWriting) {
    std::vector<double> s = RandomSpectra(4, 1);
    double out[12];
    // A byte pattern rather than a number, so that memcmp notices a write of any ordinary result,
    // zero included.
    std::memset(out, 0x5A, sizeof out);
    unsigned char before[sizeof out];
    std::memcpy(before, out, sizeof out);
    EXPECT_EQ(TintoraBatchReflToXYZ(nullptr, 4, 6, out, 1), 0);
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), 4, 6, nullptr, 1), 0);
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), 4, 18, out, 1), 0);
    EXPECT_EQ(TintoraBatchReflToCIELAB(s.data(), 4, -1, out, 1), 0);
    // One spectrum only, because a density set takes nine doubles and out has room for twelve.
    // Status 10 is the first past the valid range of 0 to 9.
    EXPECT_EQ(TintoraBatchReflToDensities(s.data(), 1, nullptr, 10, out, nullptr, 1), 0);
    const double standard[3] = {50, 0, 0};
    EXPECT_EQ(TintoraBatchDeltaE(s.data(), 4, 6, standard, 0, 1, 1, 2, 1, out, 1), 0);
    // A form whose results are the answer needs them.
    EXPECT_EQ(TintoraBatchIsChromatic(s.data(), 4, 6, nullptr, 1), 0);
    EXPECT_EQ(TintoraBatchLabToDE2000(s.data(), nullptr, 4, 1, 1, out, nullptr, 1), 0);
    EXPECT_EQ(std::memcmp(before, out, sizeof out), 0);
    // An empty batch succeeds and writes nothing.
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), 0, 6, out, 4), 1);
    EXPECT_EQ(TintoraBatchLabToDElab(s.data(), s.data(), 0, out, nullptr, 4), 1);
    EXPECT_EQ(std::memcmp(before, out, sizeof out), 0);
}

// The combined colorimetry call refuses what the L*a*b* form refuses, for
// any of its outputs, and a call that asks for nothing; refused, it writes
// nothing.
TEST(Batch, ColorimetryRefusalsWriteNothing) {
    const std::vector<double> s = RandomSpectra(4, 17);
    std::vector<unsigned char> raw(s.size() * sizeof(double) + 8);
    // Real spectra are copied to an odd address, and the 8 spare bytes of raw leave room for the
    // shift. Only the alignment is wrong, so nothing else about the input can cause the refusal.
    std::memcpy(raw.data() + 1, s.data(), s.size() * sizeof(double));
    const double *misaligned = reinterpret_cast<const double *>(raw.data() + 1);
    constexpr std::size_t kSlots = 4 * 3 + 1;  // room for a misaligned array of 4 triples
    std::vector<double> xyz(kSlots, 0.5), lab(kSlots, 0.5), lch(kSlots, 0.5);
    auto off = [](std::vector<double> &v) {
        // Four bytes is half a double. Four triples take 96 bytes, so the shifted array ends at
        // byte 100 of the 104 that kSlots provides.
        return reinterpret_cast<double *>(reinterpret_cast<char *>(v.data()) + 4);
    };
    struct Case {
        const char *what;
        const double *spectra;
        std::size_t count;
        int32_t index;
        double *xyz, *lab, *lch;
    };
    // Each row breaks one rule and keeps the other arguments valid. The two counts differ in kind:
    // the first wraps when multiplied by kW, while the second gives a byte size that still fits
    // size_t but exceeds PTRDIFF_MAX, so a test for wrapping alone would let it through.
    const Case cases[] = {
        {"no output", s.data(), 4, 6, nullptr, nullptr, nullptr},
        {"null spectra", nullptr, 4, 6, xyz.data(), lab.data(), lch.data()},
        {"index -1", s.data(), 4, -1, xyz.data(), lab.data(), lch.data()},
        {"index 18", s.data(), 4, 18, xyz.data(), nullptr, nullptr},
        {"index INT32_MIN", s.data(), 4, INT32_MIN, nullptr, nullptr, lch.data()},
        {"misaligned spectra", misaligned, 4, 6, xyz.data(), lab.data(), lch.data()},
        {"misaligned xyz", s.data(), 4, 6, off(xyz), lab.data(), lch.data()},
        {"misaligned lab", s.data(), 4, 6, xyz.data(), off(lab), lch.data()},
        {"misaligned lch", s.data(), 4, 6, xyz.data(), lab.data(), off(lch)},
        {"misaligned lch alone", s.data(), 4, 6, nullptr, nullptr, off(lch)},
        {"count beyond the address space", s.data(), SIZE_MAX / kW + 1, 6, xyz.data(), lab.data(),
         lch.data()},
        {"count of bytes past PTRDIFF_MAX", s.data(),
         static_cast<std::size_t>(PTRDIFF_MAX) / (kW * sizeof(double)) + 1, 6, xyz.data(), nullptr,
         nullptr},
    };
    for (const Case &c : cases) {
        for (int32_t threads : {1, 0}) {
            EXPECT_EQ(TintoraBatchReflToColorimetry(c.spectra, c.count, c.index, c.xyz, c.lab,
                                                    c.lch, threads),
                      0)
                << c.what;
        }
    }
    // An empty batch asking for something succeeds and writes nothing; one
    // asking for nothing is refused even when empty.
    EXPECT_EQ(TintoraBatchReflToColorimetry(s.data(), 0, 6, xyz.data(), lab.data(), lch.data(), 4),
              1);
    EXPECT_EQ(TintoraBatchReflToColorimetry(s.data(), 0, 6, nullptr, nullptr, nullptr, 4), 0);
    for (const std::vector<double> *v : {&xyz, &lab, &lch}) {
        EXPECT_EQ(*v, std::vector<double>(kSlots, 0.5));
    }
}

// Counts whose arrays cannot exist (count * 31 * 8 beyond the address space,
// or wrapping around it) are refused before any address is formed.
TEST(Batch, RejectsCountsBeyondTheAddressSpace) {
    std::vector<double> s = RandomSpectra(2, 3);
    double out[6] = {0, 0, 0, 0, 0, 0};
    int32_t results[2] = {-7, -7};
    // With a 64-bit size_t, SIZE_MAX / 31 + 1 spectra wrap to 15 doubles and SIZE_MAX / 248 + 1
    // spectra to 232 bytes. Both look smaller than one spectrum, so the limit has to be tested by
    // division before multiplying.
    const std::size_t hugeSpectra[] = {SIZE_MAX, SIZE_MAX / kW + 1,
                                       SIZE_MAX / (kW * sizeof(double)) + 1,
                                       static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(double) + 1};
    for (std::size_t count : hugeSpectra) {
        EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), count, 6, out, 1), 0) << count;
        EXPECT_EQ(TintoraBatchReflToCIELAB(s.data(), count, 6, out, 0), 0) << count;
        EXPECT_EQ(TintoraBatchDeltaE(s.data(), count, 6, out, 1, 1, 1, 2, 1, out, 1), 0);
        EXPECT_EQ(TintoraBatchReflToDensities(s.data(), count, nullptr, 1, out, results, 0), 0);
        EXPECT_EQ(TintoraBatchCombineInkColors(s.data(), s.data(), count, out, results, 1), 0);
    }
    // The same idea for items of three doubles: SIZE_MAX / 3 + 1 triples wrap to just 2 doubles.
    const std::size_t hugeTriples[] = {SIZE_MAX, SIZE_MAX / 3 + 1,
                                       static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(double) + 1};
    for (std::size_t count : hugeTriples) {
        EXPECT_EQ(TintoraBatchLabToDE2000(out, out, count, 1, 1, out, results, 0), 0) << count;
        EXPECT_EQ(TintoraBatchLabToDElab(out, out, count, out, results, 0), 0) << count;
        EXPECT_EQ(TintoraBatchXYZToCIELab(out, count, 6, out, results, 0), 0) << count;
    }
    EXPECT_EQ(results[0], -7);
}

// Every array must be aligned for its element type: a misaligned one is
// refused, never read through a misaligned pointer.
TEST(Batch, RejectsMisalignedArrays) {
    std::vector<double> s = RandomSpectra(8, 5);
    std::vector<unsigned char> raw(s.size() * sizeof(double) + 8);
    std::memcpy(raw.data() + 1, s.data(), s.size() * sizeof(double));
    const double *misaligned = reinterpret_cast<const double *>(raw.data() + 1);
    std::vector<double> out(8 * 9, 0.0);
    // One entry more than the 8 items, so that the array shifted by one byte still lies inside the
    // vector.
    std::vector<int32_t> results(9, -7);
    double *misalignedOut = reinterpret_cast<double *>(reinterpret_cast<char *>(out.data()) + 4);
    EXPECT_EQ(TintoraBatchReflToXYZ(misaligned, 8, 6, out.data(), 1), 0);
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), 8, 6, misalignedOut, 1), 0);
    EXPECT_EQ(TintoraBatchReflToCIELCH(misaligned, 8, 6, out.data(), 1), 0);
    EXPECT_EQ(TintoraBatchReflToDensities(misaligned, 8, nullptr, 1, out.data(), nullptr, 1), 0);
    EXPECT_EQ(TintoraBatchLabToDElab(misaligned, s.data(), 8, out.data(), nullptr, 1), 0);
    int32_t *misalignedResults =
        reinterpret_cast<int32_t *>(reinterpret_cast<char *>(results.data()) + 1);
    EXPECT_EQ(
        TintoraBatchLabToDE2000(s.data(), s.data(), 8, 1, 1, out.data(), misalignedResults, 1), 0);
    EXPECT_EQ(out, std::vector<double>(8 * 9, 0.0));
    EXPECT_EQ(results, std::vector<int32_t>(9, -7));
}

TEST(Batch, ChooseBPWavelenRefusesMorePointsThanAnItemHolds) {
    std::vector<double> s = RandomSpectra(3, 9);
    // Each item owns a fixed block of TINTORA_MAX_SPECTRALX_POINTS entries however many it uses;
    // item n starts at n times that number, and counts[n] tells how many entries are filled.
    std::vector<SpectralXPoint> points(3 * TINTORA_MAX_SPECTRALX_POINTS);
    std::vector<int32_t> counts(3), results(3, -7);
    ASSERT_EQ(
        TintoraBatchFindMaxDensityPoints(s.data(), 3, points.data(), counts.data(), nullptr, 1), 1);
    ASSERT_EQ(
        TintoraBatchChooseBPWavelen(s.data(), points.data(), counts.data(), 3, results.data(), 1),
        1);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(results[n], ChooseBPWavelen(&s[n * kW], &points[n * TINTORA_MAX_SPECTRALX_POINTS],
                                              counts[n]));
    }
    // Only the middle item is over the limit, by one. The whole batch is refused, so item 0, valid
    // and earlier in the order, must not get a result either.
    counts[1] = TINTORA_MAX_SPECTRALX_POINTS + 1;
    std::fill(results.begin(), results.end(), -7);
    EXPECT_EQ(
        TintoraBatchChooseBPWavelen(s.data(), points.data(), counts.data(), 3, results.data(), 1),
        0);
    EXPECT_EQ(results, std::vector<int32_t>(3, -7));
}

// A value outside the enumeration is refused and changes nothing; a set the
// processor lacks falls back to the best one below it.
TEST(Batch, InstructionSetChoice) {
    const int32_t best = TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO);
    EXPECT_EQ(best,
              __builtin_cpu_supports("avx2") ? TINTORA_BATCH_ISA_AVX2 : TINTORA_BATCH_ISA_SSE2);
    EXPECT_EQ(TintoraBatchSetIsa(TINTORA_BATCH_ISA_SCALAR), TINTORA_BATCH_ISA_SCALAR);
    for (int32_t bad : {-1, 4, 7, INT32_MIN, INT32_MAX}) EXPECT_EQ(TintoraBatchSetIsa(bad), 0);
    // Still scalar: the refused values changed nothing.
    EXPECT_EQ(TintoraBatchSetIsa(TINTORA_BATCH_ISA_SCALAR), TINTORA_BATCH_ISA_SCALAR);
    // Without AVX2 this request falls back to the same set that the automatic choice gave, so best
    // is the right answer on both kinds of processor.
    EXPECT_EQ(TintoraBatchSetIsa(TINTORA_BATCH_ISA_AVX2), best);
    TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO);
}

TEST(Batch, CppWrappersRefuseATrailingPartialSpectrum) {
    std::vector<double> s = RandomSpectra(3, 11);
    EXPECT_EQ(tintora::batch::ReflToXYZ(s, 6).size(), 9u);
    // Now 94 samples, 3 * 31 + 1. The wrappers return an empty vector for the whole input instead
    // of the three complete results.
    s.push_back(50.0);  // 3 spectra and one sample of a fourth
    EXPECT_TRUE(tintora::batch::ReflToXYZ(s, 6).empty());
    EXPECT_TRUE(tintora::batch::ReflToCIELAB(s, 6).empty());
    EXPECT_TRUE(tintora::batch::ReflToCIELCH(s, 6).empty());
    EXPECT_TRUE(tintora::batch::ReflToDensities(s, nullptr, 1).empty());
}

// Run with a pthread_create that always fails (tests/batch/refuse_threads.c,
// preloaded): every batch still computes everything, on the calling thread.
TEST(Batch, ThreadsThatCannotStartLeaveTheirWorkToTheCaller) {
    if (std::getenv("TINTORA_TEST_THREADS_REFUSED") == nullptr) {
        GTEST_SKIP() << "runs as the test batch_threads_refused";
    }
    bool refused = false;
    try {
        // std::thread throws std::system_error when pthread_create reports an error. If the thread
        // does start, it must be joined before it is destroyed, or the program would terminate.
        std::thread t([] {});
        t.join();
    } catch (const std::system_error &) {
        refused = true;
    }
    // Without this check the test would pass with ordinary threads when the preload did not take
    // effect, and prove nothing.
    ASSERT_TRUE(refused) << "the preloaded pthread_create did not refuse";
    const std::vector<double> s = RandomSpectra(4000, 13);
    const std::size_t n = s.size() / kW;
    std::vector<double> lab(n * 3), de(n);
    std::vector<int32_t> results(n, -7);
    ASSERT_EQ(TintoraBatchReflToCIELAB(s.data(), n, 6, lab.data(), 8), 1);
    // The second array is the first shifted by one triple, so item k compares colour k with colour
    // k + 1. That leaves n - 1 pairs; a count of n would read past the end of lab.
    ASSERT_EQ(TintoraBatchLabToDE2000(lab.data(), lab.data() + 3, n - 1, 1, 1, de.data(),
                                      results.data(), 8),
              1);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        double one[3], d;
        ReflToCIELAB(&s[k * kW], 6, one);
        ASSERT_TRUE(SameBits(one, &lab[k * 3], 3)) << k;
        ASSERT_EQ(LabToDE2000(&lab[k * 3], &lab[k * 3 + 3], 1, 1, &d), results[k]);
        ASSERT_TRUE(SameBits(&d, &de[k], 1)) << k;
    }
}

}  // namespace
