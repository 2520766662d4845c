// A host that loads the batch library, calls it (which starts the pool), and
// unloads it: the workers are joined at dlclose, before the code they run is
// unmapped, and loading it again starts a new pool. The pool's size is read
// from TINTORA_THREADS, which the test sets per run (ctest), and this
// program is told the number of threads it must see: "cores" for one per
// hardware thread (an unset or invalid setting).
//
//   test_parallel_unload LIBRARY EXPECTED_POOL_THREADS
#include <dirent.h>
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using ReflToXYZ = int32_t (*)(const double *, size_t, int32_t, double *, int32_t);

// Threads of this process.
int Threads() {
    DIR *d = opendir("/proc/self/task");
    if (d == nullptr) return -1;
    int n = 0;
    while (const dirent *e = readdir(d)) n += e->d_name[0] != '.';
    closedir(d);
    return n;
}

int Fail(const char *what) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) return Fail("usage: test_parallel_unload LIBRARY EXPECTED_POOL_THREADS");
    const int pool = std::strcmp(argv[2], "cores") == 0
                         ? static_cast<int>(std::thread::hardware_concurrency())
                         : std::atoi(argv[2]);
    const std::size_t count = 200000;
    std::vector<double> spectra(count * 31, 50.0), xyz(count * 3), first(count * 3);
    const int before = Threads();
    for (int round = 0; round < 2; ++round) {
        void *lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) return Fail(dlerror());
        auto call = reinterpret_cast<ReflToXYZ>(dlsym(lib, "TintoraBatchReflToXYZ"));
        if (call == nullptr) return Fail("no TintoraBatchReflToXYZ");
        if (call(spectra.data(), count, 6, xyz.data(), 0) != 1) return Fail("the call failed");
        if (round == 0) first = xyz;
        if (xyz != first) return Fail("the second load computed other values");
        const int running = Threads();
        std::printf("round %d: %d threads before loading, %d with the pool\n", round, before,
                    running);
        if (running - before != pool - 1) {
            std::fprintf(stderr, "expected %d workers, found %d\n", pool - 1, running - before);
            return Fail("the pool's size is not the one asked for");
        }
        if (dlclose(lib) != 0) return Fail(dlerror());
        if (dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) != nullptr) {
            return Fail("the library stays loaded after dlclose");
        }
        const int after = Threads();
        if (after != before) {
            std::fprintf(stderr, "%d threads left after dlclose\n", after);
            return Fail("the workers were not joined at unload");
        }
    }
    std::printf("pool of %d threads started twice and joined at each unload\n", pool);
    return 0;
}
