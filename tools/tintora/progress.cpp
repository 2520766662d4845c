/*
 * Keeps one status line on the terminal up to date while the caller reports how many samples are
 * done, and wipes it on destruction.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>

namespace tool {

namespace {

// Short runs finish before a line would be worth reading.
constexpr double kFirstAfterSeconds = 1.0;
constexpr double kEverySeconds = 0.5;

}  // namespace

Progress::Progress(long long total)
    : total_(total),
      enabled_(::isatty(2) == 1 && total > 0),
      start_(std::chrono::steady_clock::now()),
      last_(start_) {}

Progress::~Progress() {
    if (shown_) std::fputs("\r\033[K", stderr);
}

void Progress::update(long long done) {
    if (!enabled_) return;
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - start_).count();
    double sinceLast = std::chrono::duration<double>(now - last_).count();
    // The first line waits for a full second, which also keeps the division below away from zero;
    // later ones are at least half a second apart.
    if (elapsed < kFirstAfterSeconds || (shown_ && sinceLast < kEverySeconds)) return;
    last_ = now;
    shown_ = true;
    double rate = done / elapsed;
    // With 2000 of 10000 done after 4 s, the rate is 500/s and 16 s are left.
    double left = rate > 0 ? (total_ - done) / rate : 0.0;
    std::fprintf(stderr, "\r\033[Ktintora: %lld of %lld samples, %.0f/s, %.0f s left", done, total_,
                 rate, left);
    std::fflush(stderr);
}

}  // namespace tool
