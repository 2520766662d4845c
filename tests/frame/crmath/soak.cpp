// The long run of the crmath verification, outside CI: tintora::crmath
// against MPFR on 10^9 or more arguments per function, from the same sources
// as the CI test (traced 40 %, uniform 30 %, special 30 %), in units of
// 10^6 arguments, one seed each, shared out over threads. A unit's result is
// appended to the progress file as it finishes, and units already there are
// skipped, so an interrupted run resumes, and runs on several machines can
// take disjoint seed ranges (--first-seed). Mismatches go to the mismatch
// file, one line each.
//
//   soak [--functions=Exp,Log,...] [--count=1e9] [--threads=8] [--first-seed=0]
//        [--progress=soak-progress.txt] [--mismatches=soak-mismatches.txt]
//   soak --hard-cases   the search behind the found cases of hard_cases.cpp
//
// scripts/crmath-soak.sh builds and runs it.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "frame/crmath/crmath_reference.h"

namespace crmath_test {
namespace {

constexpr std::size_t kUnit = 1000000;

struct Unit {
    Function f;
    Source s;
    uint64_t seed;
};

// Units are keyed "<function> <source> <seed>" in the progress file, each line
// followed by its count, its mismatches and its seconds.
std::string Key(const Unit &u) {
    return std::string(Name(u.f)) + " " + SourceName(u.s) + " " + std::to_string(u.seed);
}

// The functions of a comma-separated list of names, in the list's order (the
// soak runs them in that order, so that a run stopped early has the first
// ones complete).
std::vector<Function> ParseFunctions(const std::string &list) {
    std::vector<Function> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string name = list.substr(start, end - start);
        for (int i = 0; i < kNumFunctions; ++i)
            if (name == Name(static_cast<Function>(i))) out.push_back(static_cast<Function>(i));
        start = end + 1;
    }
    return out;
}

int Soak(int argc, char **argv) {
    std::string functions = "Exp,Log,Cos,Sin,Log10,Atan2,Pow";  // cheapest first
    double count = 1e9;
    unsigned threads = 8;
    uint64_t first_seed = 0;
    std::string progress_path = "soak-progress.txt", mismatch_path = "soak-mismatches.txt";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char *name) -> const char * {
            std::size_t n = std::strlen(name);
            return arg.compare(0, n, name) == 0 ? argv[i] + n : nullptr;
        };
        if (const char *v = value("--functions="))
            functions = v;
        else if (const char *v = value("--count="))
            count = std::atof(v);
        else if (const char *v = value("--threads="))
            threads = static_cast<unsigned>(std::atoi(v));
        else if (const char *v = value("--first-seed="))
            first_seed = std::strtoull(v, nullptr, 10);
        else if (const char *v = value("--progress="))
            progress_path = v;
        else if (const char *v = value("--mismatches="))
            mismatch_path = v;
        else {
            std::fprintf(stderr, "soak: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (threads < 1) threads = 1;
    std::set<std::string> done;
    std::map<std::string, std::tuple<double, double, double>> totals;  // per function
    if (FILE *in = std::fopen(progress_path.c_str(), "r")) {
        char fn[32], src[32];
        unsigned long long seed, n, bad;
        double seconds;
        while (std::fscanf(in, "%31s %31s %llu %llu %llu %lf", fn, src, &seed, &n, &bad,
                           &seconds) == 6) {
            done.insert(std::string(fn) + " " + src + " " + std::to_string(seed));
            auto &t = totals[fn];
            std::get<0>(t) += static_cast<double>(n);
            std::get<1>(t) += static_cast<double>(bad);
            std::get<2>(t) += seconds;
        }
        std::fclose(in);
    }
    // Per function: 40 % traced, 30 % uniform, 30 % special units.
    const uint64_t units = static_cast<uint64_t>(std::ceil(count / static_cast<double>(kUnit)));
    std::vector<Unit> work;
    for (Function f : ParseFunctions(functions)) {
        for (uint64_t k = 0; k < units; ++k) {
            Source s = k % 10 < 4   ? Source::kTraced
                       : k % 10 < 7 ? Source::kUniform
                                    : Source::kSpecial;
            Unit u{f, s, first_seed + k};
            if (!done.count(Key(u))) work.push_back(u);
        }
    }
    std::printf(
        "soak: %zu units of %zu arguments to run on %u threads (%zu "
        "already done)\n",
        work.size(), kUnit, threads, done.size());
    std::fflush(stdout);
    std::mutex lock;
    std::atomic<std::size_t> next{0};
    auto worker = [&]() {
        for (;;) {
            std::size_t i = next++;
            if (i >= work.size()) return;
            const Unit &u = work[i];
            auto start = std::chrono::steady_clock::now();
            // The CI test's seed is 20270102: the soak's seeds start elsewhere.
            Generator generator(u.f, u.s, 1000003 + u.seed);
            std::vector<std::string> bad;
            for (std::size_t j = 0; j < kUnit; ++j) {
                double a, b;
                generator.Next(&a, &b);
                double got = Crmath(u.f, a, b), want = Reference(u.f, a, b);
                if (Bits(got) == Bits(want)) continue;
                char text[320];
                std::snprintf(text, sizeof text, "%s: %s = %a [0x%016llx], MPFR %a [0x%016llx]",
                              Key(u).c_str(), Describe(u.f, a, b).c_str(), got,
                              static_cast<unsigned long long>(Bits(got)), want,
                              static_cast<unsigned long long>(Bits(want)));
                bad.push_back(text);
            }
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::lock_guard<std::mutex> guard(lock);
            if (!bad.empty()) {
                if (FILE *out = std::fopen(mismatch_path.c_str(), "a")) {
                    for (const std::string &line : bad) std::fprintf(out, "%s\n", line.c_str());
                    std::fclose(out);
                }
            }
            if (FILE *out = std::fopen(progress_path.c_str(), "a")) {
                std::fprintf(out, "%s %zu %zu %.3f\n", Key(u).c_str(), kUnit, bad.size(), seconds);
                std::fclose(out);
            }
            auto &t = totals[Name(u.f)];
            std::get<0>(t) += static_cast<double>(kUnit);
            std::get<1>(t) += static_cast<double>(bad.size());
            std::get<2>(t) += seconds;
        }
    };
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread &t : pool) t.join();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-6s %14s %10s %12s\n", "", "arguments", "mismatches", "cpu seconds");
    double all_bad = 0;
    for (auto &t : totals) {
        std::printf("%-6s %14.0f %10.0f %12.1f\n", t.first.c_str(), std::get<0>(t.second),
                    std::get<1>(t.second), std::get<2>(t.second));
        all_bad += std::get<1>(t.second);
    }
    std::printf("this run: %.1f s wall\n", wall);
    return all_bad == 0 ? 0 : 1;
}

// The search behind the found cases of hard_cases.cpp: members of families
// whose expansions make the bits after the rounding position predictable,
// kept when MPFR measures at least 40 identical bits after the round bit or
// after the rounding position, or an exact result. Prints one line per case.
int SearchHardCases() {
    auto show = [](Function f, double a, double b, const char *family) {
        Closeness c = MeasureCloseness(f, a, b);
        if (!c.finite) return;
        const char *kind = c.exact_midpoint          ? "exact-midpoint"
                           : c.exact_double          ? "exact-double"
                           : c.after_round_bit >= 40 ? "midpoint"
                           : c.near_double >= 40     ? "double"
                                                     : nullptr;
        if (!kind) return;
        std::printf("%-48s %-15s after-round-bit %3d near-double %3d  %s\n",
                    Describe(f, a, b).c_str(), kind, c.after_round_bit, c.near_double, family);
    };
    for (int k = 20; k <= 80; ++k) {
        for (int m = 1; m <= 31; m += 2) {
            for (int s = -1; s <= 1; s += 2) {
                double t = s * std::ldexp(m, -k);
                show(Function::kExp, t, 0, "exp(+-m 2^-k)");
                show(Function::kLog, 1 + t, 0, "log(1 +- m 2^-k)");
                show(Function::kSin, t, 0, "sin(+-m 2^-k)");
                show(Function::kCos, t, 0, "cos(+-m 2^-k)");
                show(Function::kAtan2, t, 1, "atan2(+-m 2^-k, 1)");
                show(Function::kAtan2, -1, std::ldexp(1, k) / m * s, "atan2(-1, +-2^k/m)");
                for (int n = 2; n <= 8; ++n) show(Function::kPow, 1 + t, n, "pow(1 +- m 2^-k, n)");
            }
        }
    }
    // Ties of pow: x odd with x^n of exactly 54 bits.
    const double lo[] = {0, 0, 94906267, 208065, 9741, 1552, 457, 190, 98};
    const double hi[] = {0, 0, 134217727, 262143, 11585, 1782, 511, 207, 107};
    for (int n = 2; n <= 8; ++n)
        for (double x = lo[n]; x <= hi[n]; x += std::ceil((hi[n] - lo[n]) / 8))
            show(Function::kPow, std::floor(x / 2) * 2 + 1, n, "pow(x odd, n), x^n of 54 bits");
    // pow(x, 2) with the tail of x^2 after its 53 bits d away from the
    // midpoint, d = 1 (mod 8) small: for a significand M in [2^52, 2^53) the
    // tail is M^2 mod 2^t, t = 53 where M^2 >= 2^105, else 52, so M is a
    // square root of 2^(t-1) + d mod 2^t: four of them, from Hensel lifting.
    for (int t = 52; t <= 53; ++t) {
        for (int d = -63; d <= 63; d += 8) {
            const uint64_t mod = uint64_t{1} << t, mask = mod - 1;
            const uint64_t c = ((mod >> 1) + static_cast<uint64_t>(static_cast<int64_t>(d))) & mask;
            uint64_t r = 1;  // r^2 = c (mod 8); lifted one bit at a time
            for (int j = 3; j < t; ++j) {
                const uint64_t m = (uint64_t{1} << (j + 1)) - 1;
                if (((r * r) & m) != (c & m)) r += uint64_t{1} << (j - 1);
            }
            r &= mask;
            const uint64_t roots[4] = {r, (mod - r) & mask, (r + (mod >> 1)) & mask,
                                       (mod - r + (mod >> 1)) & mask};
            for (uint64_t root : roots) {
                for (uint64_t m = root; m < (uint64_t{1} << 53); m += mod) {
                    const bool wide = static_cast<double>(m) * static_cast<double>(m) >= 0x1p105;
                    if (m < (uint64_t{1} << 52) || wide != (t == 53)) continue;
                    show(Function::kPow, std::ldexp(static_cast<double>(m), -52), 2,
                         "pow(x, 2), Hensel");
                }
            }
        }
    }
    // pow(x, 0.5) near a midpoint: for s odd in [2^53, 2^54) with s^2 = r (mod
    // 2^54), r small (r = 1 mod 8), X = (s^2 - r) / 2^54 is an integer of 53
    // or 54 bits and sqrt(X) = (s - r/(2s) - ...) / 2^27 lies r 2^-55 ulp from
    // the midpoint s / 2^27. X from 27-bit limbs of s, without 128-bit integers.
    for (int64_t r = -63; r <= 63; r += 8) {
        const uint64_t mod = uint64_t{1} << 54, mask = mod - 1;
        const uint64_t c = static_cast<uint64_t>(r) & mask;
        uint64_t root = 1;
        for (int j = 3; j < 54; ++j) {
            const uint64_t m = (uint64_t{1} << (j + 1)) - 1;
            if (((root * root) & m) != (c & m)) root += uint64_t{1} << (j - 1);
        }
        root &= mask;
        const uint64_t roots[4] = {root, (mod - root) & mask, (root + (mod >> 1)) & mask,
                                   (mod - root + (mod >> 1)) & mask};
        for (uint64_t q : roots) {
            if (q < (uint64_t{1} << 53) || !(q & 1)) continue;
            const uint64_t low = (uint64_t{1} << 27) - 1, a = q >> 27, b = q & low, u = 2 * a * b;
            const int64_t inner = static_cast<int64_t>(((u & low) << 27) + b * b) - r;
            const uint64_t big = a * a + (u >> 27) + static_cast<uint64_t>(inner >> 54);
            const double x = static_cast<double>(big);
            if (static_cast<uint64_t>(x) != big) continue;  // 54 bits and odd: not a double
            show(Function::kPow, std::ldexp(x, -52), 0.5, "pow(x, 0.5), Hensel");
        }
    }
    for (int k = 1; k <= 22; ++k) show(Function::kLog10, std::pow(10.0, k), 0, "log10(10^k)");
    return 0;
}

}  // namespace
}  // namespace crmath_test

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "--hard-cases") == 0)
        return crmath_test::SearchHardCases();
    return crmath_test::Soak(argc, argv);
}
