// The batch path must give exactly what the exports give one spectrum at a
// time, whichever kernel (scalar, SSE2, AVX2) and however many threads run
// it: random spectra with NaN, zero, negative and huge samples, and the
// bundled measured charts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tintora.h"
#include "tintora_batch.h"

namespace {

constexpr int kW = TINTORA_NUM_WAVELENGTHS;

std::vector<double> RandomSpectra(std::size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> refl(0.0, 110.0);
    std::uniform_int_distribution<int> pick(0, 99);
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(), 0.0,   -0.0, -3.5, 1e300,
                               -std::numeric_limits<double>::infinity(), 5e-324};
    std::vector<double> s(count * kW);
    for (double &v : s) {
        const int p = pick(rng);
        v = p < 3 ? specials[static_cast<std::size_t>(p + pick(rng)) % std::size(specials)]
                  : refl(rng);
    }
    return s;
}

// Spectral rows of a bundled CGATS chart file (400..700 nm columns).
std::vector<double> ChartSpectra() {
    std::vector<double> s;
    for (const char *name : {"chart24-ohta1997.txt", "chart24-babelcolor-avg.txt"}) {
        std::ifstream in(std::string(TINTORA_SOURCE_DIR) + "/data/samples/" + name);
        std::string line;
        bool data = false;
        while (std::getline(in, line)) {
            if (line.rfind("BEGIN_DATA", 0) == 0 && line.rfind("BEGIN_DATA_FORMAT", 0) != 0) {
                data = true;
                continue;
            }
            if (line.rfind("END_DATA", 0) == 0) data = false;
            if (!data) continue;
            std::istringstream fields(line);
            std::string id, field;
            std::vector<double> row;
            std::getline(fields, id, '\t');
            std::getline(fields, field, '\t');  // the quoted name
            while (std::getline(fields, field, '\t')) row.push_back(std::stod(field));
            if (row.size() == static_cast<std::size_t>(kW))
                s.insert(s.end(), row.begin(), row.end());
        }
    }
    return s;
}

bool SameBits(const double *a, const double *b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(double)) == 0;
}

class BatchTest : public ::testing::TestWithParam<int32_t> {
  protected:
    void SetUp() override {
        ASSERT_EQ(TintoraBatchSetIsa(GetParam()),
                  GetParam() == TINTORA_BATCH_ISA_AVX2 && !__builtin_cpu_supports("avx2")
                      ? TINTORA_BATCH_ISA_SSE2
                      : GetParam());
        spectra_ = RandomSpectra(1003, 7u + static_cast<uint32_t>(GetParam()));
        const std::vector<double> chart = ChartSpectra();
        spectra_.insert(spectra_.end(), chart.begin(), chart.end());
        count_ = spectra_.size() / kW;
    }
    void TearDown() override { TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO); }

    std::vector<double> spectra_;
    std::size_t count_ = 0;
};

TEST_P(BatchTest, ColourMatchesTheExportsBitForBit) {
    ASSERT_GT(count_, 1003u + 40u) << "bundled chart spectra not found";
    for (int32_t index : {0, 6, 7, 14, 17}) {
        for (int32_t threads : {1, 3, 0}) {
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
                ASSERT_TRUE(SameBits(one, &xyz[n * 3], 3)) << "XYZ of spectrum " << n;
                ASSERT_EQ(ReflToCIELAB(&spectra_[n * kW], index, one), 1);
                ASSERT_TRUE(SameBits(one, &lab[n * 3], 3)) << "Lab of spectrum " << n;
                ASSERT_EQ(ReflToCIELCH(&spectra_[n * kW], index, one), 1);
                ASSERT_TRUE(SameBits(one, &lch[n * 3], 3)) << "LCh of spectrum " << n;
            }
        }
    }
}

TEST_P(BatchTest, DensitySetsMatchTheExports) {
    const double *paper = &spectra_[(count_ - 1) * kW];
    for (int32_t status : {1, 3, 6, 9}) {
        std::vector<double> sets(count_ * 9);
        std::vector<int32_t> results(count_);
        ASSERT_EQ(TintoraBatchReflToDensities(spectra_.data(), count_, paper, status, sets.data(),
                                              results.data(), 4),
                  1);
        for (std::size_t n = 0; n < count_; ++n) {
            double one[9];
            const int32_t r = ReflToDensities(&spectra_[n * kW], paper, status, one);
            ASSERT_EQ(r, results[n]);
            ASSERT_TRUE(SameBits(one, &sets[n * 9], 9)) << "status " << status << " spectrum " << n;
        }
    }
}

TEST_P(BatchTest, DifferencesMatchTheExports) {
    const double standard[3] = {52.0, 18.5, -21.0};
    const int32_t all =
        TINTORA_BATCH_DE76 | TINTORA_BATCH_DE94 | TINTORA_BATCH_CMC | TINTORA_BATCH_DE2000;
    std::vector<double> de(count_ * 4);
    ASSERT_EQ(TintoraBatchDeltaE(spectra_.data(), count_, 5, standard, all, 1.0, 1.0, 2.0, 1.0,
                                 de.data(), 2),
              1);
    for (std::size_t n = 0; n < count_; ++n) {
        double lab[3], d[4];
        ReflToCIELAB(&spectra_[n * kW], 5, lab);
        LabToDElab(lab, standard, &d[0]);
        LabToDE94(lab, standard, 1.0, 1.0, &d[1]);
        LabToDEcmc(lab, standard, 2.0, 1.0, &d[2]);
        LabToDE2000(lab, standard, 1.0, 1.0, &d[3]);
        ASSERT_TRUE(SameBits(d, &de[n * 4], 4)) << "spectrum " << n;
    }
    // One metric alone gives a single column.
    std::vector<double> only(count_);
    ASSERT_EQ(TintoraBatchDeltaE(spectra_.data(), count_, 5, standard, TINTORA_BATCH_DE2000, 1.0,
                                 1.0, 2.0, 1.0, only.data(), 1),
              1);
    for (std::size_t n = 0; n < count_; ++n) ASSERT_TRUE(SameBits(&de[n * 4 + 3], &only[n], 1));
}

INSTANTIATE_TEST_SUITE_P(Kernels, BatchTest,
                         ::testing::Values(TINTORA_BATCH_ISA_SCALAR, TINTORA_BATCH_ISA_SSE2,
                                           TINTORA_BATCH_ISA_AVX2));

TEST(Batch, RejectsBadArgumentsWithoutWriting) {
    std::vector<double> s = RandomSpectra(4, 1);
    double out[12];
    std::memset(out, 0x5A, sizeof out);
    unsigned char before[sizeof out];
    std::memcpy(before, out, sizeof out);
    EXPECT_EQ(TintoraBatchReflToXYZ(nullptr, 4, 6, out, 1), 0);
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), 4, 6, nullptr, 1), 0);
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), 4, 18, out, 1), 0);
    EXPECT_EQ(TintoraBatchReflToCIELAB(s.data(), 4, -1, out, 1), 0);
    EXPECT_EQ(TintoraBatchReflToDensities(s.data(), 1, nullptr, 10, out, nullptr, 1), 0);
    const double standard[3] = {50, 0, 0};
    EXPECT_EQ(TintoraBatchDeltaE(s.data(), 4, 6, standard, 0, 1, 1, 2, 1, out, 1), 0);
    EXPECT_EQ(std::memcmp(before, out, sizeof out), 0);
    // An empty batch succeeds and writes nothing.
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), 0, 6, out, 4), 1);
    EXPECT_EQ(std::memcmp(before, out, sizeof out), 0);
}

}  // namespace
