// The batch library's thread pool: the TINTORA_THREADS setting, several host
// threads calling at once, and a child of fork calling again after its parent
// started the pool. Every result is compared bit for bit with the one-thread
// call, on counts above every grain, so that the default split uses the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "parallel.h"
#include "tintora.h"
#include "tintora_batch.h"

#if !defined(_WIN32)
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_THREAD__)
#define TINTORA_TEST_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TINTORA_TEST_TSAN 1
#endif
#endif

namespace {

constexpr int kW = TINTORA_NUM_WAVELENGTHS;
// Above twice the largest grain, so that threads 0 splits every form.
constexpr std::size_t kCount = 2 * tintora::batch::kGrainPairDeltaEab + 4099;

TEST(ThreadCountSetting, AcceptsOnlyAPlainCountInRange) {
    using tintora::batch::kMaxPoolThreads;
    using tintora::batch::ThreadCountSetting;
    const struct {
        const char *value;
        unsigned count;
    } cases[] = {
        {nullptr, 0},
        {"", 0},
        {"1", 1},
        {"3", 3},
        {"0012", 12},
        {"1024", 1024},
        {"1025", 0},
        {"0", 0},
        {"-2", 0},
        {"+2", 0},
        {" 4", 0},
        {"4 ", 0},
        {"4x", 0},
        {"0x10", 0},
        {"2.5", 0},
        {"all", 0},
        {"99999999999999999999", 0},
        {"4294967300", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ThreadCountSetting(c.value), c.count) << (c.value ? c.value : "(unset)");
    }
    EXPECT_EQ(kMaxPoolThreads, 1024u);
}

std::vector<double> Spectra(std::size_t count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> refl(0.0, 110.0);
    std::vector<double> s(count * kW);
    for (double &v : s) v = refl(rng);
    s[5 * kW + 3] = std::numeric_limits<double>::quiet_NaN();
    s[9 * kW] = -0.0;
    return s;
}

// The kernel forms and one generated form over the same spectra: each
// output as bytes, so one comparison covers them.
std::vector<unsigned char> Outputs(const std::vector<double> &s, int32_t threads) {
    const std::size_t n = s.size() / kW;
    std::vector<double> xyz(n * 3), lab(n * 3), de(n), de2000(n), sets(n * TINTORA_NUM_RESPONSES),
        luv(n * 3);
    std::vector<int32_t> results(n);
    EXPECT_EQ(TintoraBatchReflToXYZ(s.data(), n, TINTORA_D65_10, xyz.data(), threads), 1);
    EXPECT_EQ(TintoraBatchReflToCIELAB(s.data(), n, TINTORA_D50_2, lab.data(), threads), 1);
    EXPECT_EQ(
        TintoraBatchLabToDElab(lab.data(), lab.data() + 3, n - 1, de.data(), nullptr, threads), 1);
    EXPECT_EQ(TintoraBatchLabToDE2000(lab.data(), lab.data() + 3, n - 1, 1.0, 1.0, de2000.data(),
                                      results.data(), threads),
              1);
    EXPECT_EQ(TintoraBatchReflToDensities(s.data(), n, nullptr, 1, sets.data(), nullptr, threads),
              1);
    EXPECT_EQ(
        TintoraBatchReflToCIELUV(s.data(), n, TINTORA_D50_2, luv.data(), results.data(), threads),
        1);
    std::vector<unsigned char> bytes;
    for (const std::vector<double> *v : {&xyz, &lab, &de, &de2000, &sets, &luv}) {
        const auto *p = reinterpret_cast<const unsigned char *>(v->data());
        bytes.insert(bytes.end(), p, p + v->size() * sizeof(double));
    }
    return bytes;
}

TEST(Pool, HostThreadsCallingAtOnceGetTheOneThreadBits) {
    constexpr int kHosts = 4;
    std::vector<std::vector<double>> spectra;
    std::vector<std::vector<unsigned char>> expected;
    for (int h = 0; h < kHosts; ++h) {
        spectra.push_back(Spectra(kCount, 100u + static_cast<uint32_t>(h)));
        expected.push_back(Outputs(spectra.back(), 1));
    }
    // Each host thread alternates the default split, an explicit count and a
    // count above the pool's, so that calls find the pool busy or free.
    std::vector<std::vector<unsigned char>> got(kHosts * 3);
    std::vector<std::thread> hosts;
    for (int h = 0; h < kHosts; ++h) {
        hosts.emplace_back([&, h] {
            int k = 0;
            for (int32_t threads : {0, 3, 64}) got[h * 3 + k++] = Outputs(spectra[h], threads);
        });
    }
    for (std::thread &t : hosts) t.join();
    for (int h = 0; h < kHosts; ++h) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(got[h * 3 + k] == expected[h]) << "host " << h << " call " << k;
        }
    }
}

#if !defined(_WIN32)
// The pool's size as the library reads it.
int PoolSize() {
    const unsigned set = tintora::batch::ThreadCountSetting(std::getenv("TINTORA_THREADS"));
    return static_cast<int>(set != 0 ? set : std::max(1u, std::thread::hardware_concurrency()));
}

int ProcessThreads() {
    DIR *d = opendir("/proc/self/task");
    if (d == nullptr) return -1;
    int n = 0;
    while (const dirent *e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
    return n;
}

TEST(Pool, AChildOfForkStartsItsOwnPool) {
#if defined(TINTORA_TEST_TSAN)
    GTEST_SKIP() << "ThreadSanitizer stops a child that starts threads after a multi-threaded fork";
#endif
    const std::vector<double> s = Spectra(kCount, 7);
    const std::vector<unsigned char> expected = Outputs(s, 1);
    ASSERT_TRUE(Outputs(s, 0) == expected);  // the parent's pool is running now
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A pool inherited without its workers would hang here: the alarm
        // ends the child then.
        alarm(60);
        const bool same = Outputs(s, 0) == expected && Outputs(s, 3) == expected;
        // Only the forking thread came along: the workers running now are
        // the child's own pool (a child that kept its parent's would compute
        // alone, right but on one thread).
        _exit(!same ? 1 : ProcessThreads() != PoolSize() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status))
        << "the child was ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_NE(WEXITSTATUS(status), 1) << "the child's results differ";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the child did not start a pool of its own";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent's pool still works after the fork.
    EXPECT_TRUE(Outputs(s, 0) == expected);
}
#endif

}  // namespace
