// The tool's fixed-point numbers against printf's "%.*f" (glibc: the exact
// value correctly rounded, ties to even), with the one rule of its own: a
// result that rounds to zero carries no minus sign.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "output.h"

namespace {

std::string Printf(double value, int decimals) {
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string result = text;
    if (result[0] == '-' && result.find_first_not_of("-0.") == std::string::npos) {
        result.erase(0, 1);
    }
    return result;
}

double FromBits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ExpectAsPrintf(double value, int decimals) {
    ASSERT_EQ(tool::FormatFixed(value, decimals), Printf(value, decimals))
        << "value " << value << " (" << std::hexfloat << value << "), " << decimals << " decimals";
}

TEST(AppendFixed, EdgesAsPrintf) {
    const double cases[] = {0.0,
                            -0.0,
                            0.00005,
                            -0.00005,
                            0.03125,  // a tie at four decimals: even digit kept
                            0.09375,
                            -0.03125,
                            2.5,
                            3.5,
                            0.5,
                            1.0 / 3.0,
                            99.99995,
                            12345.6789,
                            std::ldexp(1.0, 44),
                            std::ldexp(1.0, 44) + 0.5,
                            std::ldexp(1.0, 45) - 1.0,
                            std::ldexp(1.0, 53) + 2.0,
                            std::ldexp(1.0, -1074),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::max(),
                            1e22,
                            -1e-7};
    for (double value : cases) {
        for (int decimals = 0; decimals <= 9; ++decimals) ExpectAsPrintf(value, decimals);
    }
    EXPECT_EQ(tool::FormatFixed(std::nan(""), 4), "nan");
    EXPECT_EQ(tool::FormatFixed(-INFINITY, 4), "-inf");
}

TEST(AppendFixed, TiesAsPrintf) {
    // k / 2^j: exactly halfway between two results at `decimals` places
    // for many k, j.
    for (int j = 1; j <= 12; ++j) {
        for (int k = -4000; k <= 4000; k += 3) {
            for (int decimals : {0, 1, 2, 4, 6}) ExpectAsPrintf(std::ldexp(k, -j), decimals);
        }
    }
}

TEST(AppendFixed, RandomValuesAsPrintf) {
    std::mt19937_64 random(20270102);
    for (int i = 0; i < 300000; ++i) {
        // Bit patterns over every exponent, and measurement-like values.
        double value = i % 2 == 0 ? FromBits(random())
                                  : std::uniform_real_distribution<double>(-500.0, 500.0)(random);
        if (!std::isfinite(value)) continue;
        ExpectAsPrintf(value, static_cast<int>(random() % 10));
    }
}

}  // namespace
