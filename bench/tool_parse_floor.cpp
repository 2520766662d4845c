// The parse floor of the tool benchmark: the least work any streaming reader
// of a CGATS measurement file must do on all cores. It finds the data section
// after BEGIN_DATA, reads the rest in blocks cut at line ends, and on worker
// threads (started once) splits every line at blanks, converts every numeric
// cell with std::from_chars and adds the values into a per-thread sum; quoted
// strings and cells that are not numbers (sample IDs) are skipped. No value
// is stored, no line is copied, nothing is computed or written: whatever the
// tool does beyond this is its own cost.
//
//   tool_parse_floor FILE [--threads N] [--block KIB] [--reader pread|fread]
// prints the count of numbers, their sum (so that no conversion can be
// optimised away) and the time from start to the last block's end.
//
// Readers and block sizes, measured on the 10^6-sample file (259 MB in the
// page cache, 31 million numbers), 15 threads on 15 cores shared with other
// builds (load average about 2), time to the last block:
// - pread (default): every worker claims the next block by an atomic counter
//   and reads it, plus the end of its last line, into its own buffer with
//   pread; no thread waits for another, nothing is copied between threads.
// - fread: one thread reads the blocks in order into a small pool of buffers,
//   carries the partial last line into the next one and queues them to the
//   workers; the one reader and the queue become the limit on many cores.
// A first pass (best of 3): pread 36 to 39 ms with blocks of 256 KiB to
// 1 MiB, 42 ms at 128 KiB and 4 MiB; fread 59 ms at 256 and 512 KiB, 65 ms
// at 128 KiB, 72 ms at 1 MiB, 169 ms at 4 MiB (the reader's copy and the
// queue's hand-offs). Then pread alone (median of 7): 32 to 33 ms at 256 KiB,
// 512 KiB and 1 MiB alike, peak memory 7, 11 and 19 MB. Hence pread and
// 512 KiB. On one thread 0.40 s; 51 ms on 8 threads, 34 ms on 30.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

struct Totals {
    double sum = 0.0;
    uint64_t numbers = 0;
};

// One thread's totals on a cache line of its own, so that the workers' adds
// do not share lines.
struct alignas(64) PaddedTotals {
    Totals t;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whole lines in [p, end): cells split at blanks; a quoted string (which may
// hold blanks) ends at its closing quote or at the end of its line.
void ParseLines(const char *p, const char *end, Totals &totals) {
    while (p < end) {
        const char c = *p;
        if (IsBlank(c)) {
            ++p;
            continue;
        }
        if (c == '"') {
            ++p;
            while (p < end && *p != '"' && *p != '\n') ++p;
            if (p < end && *p == '"') ++p;
            continue;
        }
        const char *const cell = p;
        while (p < end && !IsBlank(*p)) ++p;
        double value;
        const std::from_chars_result r = std::from_chars(cell, p, value);
        // A cell counts only when it is a number from end to end ("P12" and
        // "1.5x" are not).
        if (r.ec == std::errc() && r.ptr == p) {
            totals.sum += value;
            ++totals.numbers;
        }
    }
}

// The offset of the first byte after the BEGIN_DATA line, or -1. Only the
// keyword alone on its line counts (BEGIN_DATA_FORMAT does not).
long FindDataStart(FILE *f) {
    std::string line;
    for (int c = std::getc(f); c != EOF; c = std::getc(f)) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        while (!line.empty() && IsBlank(line.back())) line.pop_back();
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        if (line.compare(first, std::string::npos, "BEGIN_DATA") == 0) return std::ftell(f);
        line.clear();
    }
    return -1;
}

// pread may return fewer bytes than asked; reads until `size` bytes or the
// end of the file. Returns the count read, or -1 on an error.
long ReadAt(int fd, char *buffer, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got =
            pread(fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long>(done);
}

// Workers claim blocks [lo, lo + block) of the data section in order. A block
// holds the lines that start in it: its first line starts after the first
// line end at or after lo - 1 (block 0 starts at the data section), its last
// line ends at the first line end at or after lo + block - 1, read beyond the
// block as far as needed.
bool RunPread(int fd, uint64_t data_start, uint64_t file_end, size_t block, int threads,
              std::vector<PaddedTotals> &totals) {
    std::atomic<uint64_t> next{0};
    std::atomic<bool> failed{false};
    const size_t slack = 64 * 1024;  // far more than a line of 31 values
    auto work = [&](int id) {
        std::vector<char> buffer(block + slack + 1);
        for (;;) {
            const uint64_t index = next.fetch_add(1, std::memory_order_relaxed);
            const uint64_t lo = data_start + index * block;
            if (lo >= file_end) return;
            const uint64_t hi = std::min<uint64_t>(lo + block, file_end);
            const uint64_t from = index == 0 ? lo : lo - 1;
            size_t have = 0;
            size_t first = 0;  // offset in buffer of the block's first line
            // Reads more until the block's last line is complete.
            for (uint64_t limit = hi - from + slack;; limit += limit) {
                const uint64_t want = std::min<uint64_t>(limit, file_end - from) - have;
                if (buffer.size() < have + want) buffer.resize(have + want);
                const long got = ReadAt(fd, buffer.data() + have, want, from + have);
                if (got < 0) {
                    failed = true;
                    return;
                }
                have += static_cast<size_t>(got);
                if (from + have >= file_end || got == 0) break;
                const size_t tail = static_cast<size_t>(hi - 1 - from);
                if (tail < have && std::memchr(buffer.data() + tail, '\n', have - tail)) break;
            }
            if (index != 0) {
                const void *nl = std::memchr(buffer.data(), '\n', have);
                if (!nl) continue;  // no line starts in this block
                first = static_cast<size_t>(static_cast<const char *>(nl) - buffer.data()) + 1;
                if (from + first >= hi) continue;
            }
            size_t last = have;
            if (hi < file_end) {
                const size_t tail = static_cast<size_t>(hi - 1 - from);
                const void *nl = std::memchr(buffer.data() + tail, '\n', have - tail);
                if (nl) last = static_cast<size_t>(static_cast<const char *>(nl) - buffer.data());
            }
            ParseLines(buffer.data() + first, buffer.data() + last, totals[id].t);
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(work, i);
    for (std::thread &t : pool) t.join();
    return !failed;
}

// One reader thread (this one) fills buffers in order, cut after their last
// line end, the partial line carried into the next buffer; the workers take
// them from a queue and hand them back.
bool RunFread(FILE *f, size_t block, int threads, std::vector<PaddedTotals> &totals) {
    struct Block {
        std::vector<char> bytes;
        size_t size = 0;
    };
    const size_t pool_size = static_cast<size_t>(threads) * 2 + 2;
    std::vector<Block> blocks(pool_size);
    std::mutex m;
    std::condition_variable cv_full, cv_free;
    std::deque<size_t> full, free_list;
    bool done = false;
    for (size_t i = 0; i < pool_size; ++i) {
        blocks[i].bytes.resize(block);
        free_list.push_back(i);
    }
    auto work = [&](int id) {
        for (;;) {
            size_t b;
            {
                std::unique_lock<std::mutex> lock(m);
                cv_full.wait(lock, [&] { return !full.empty() || done; });
                if (full.empty()) return;
                b = full.front();
                full.pop_front();
            }
            ParseLines(blocks[b].bytes.data(), blocks[b].bytes.data() + blocks[b].size,
                       totals[id].t);
            {
                std::lock_guard<std::mutex> lock(m);
                free_list.push_back(b);
            }
            cv_free.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(work, i);
    std::vector<char> carry;
    bool ok = true;
    for (;;) {
        size_t b;
        {
            std::unique_lock<std::mutex> lock(m);
            cv_free.wait(lock, [&] { return !free_list.empty(); });
            b = free_list.front();
            free_list.pop_front();
        }
        Block &blk = blocks[b];
        // A line longer than a block grows the buffer rather than splitting.
        if (blk.bytes.size() < carry.size() + block) blk.bytes.resize(carry.size() + block);
        if (!carry.empty()) std::memcpy(blk.bytes.data(), carry.data(), carry.size());
        const size_t got = std::fread(blk.bytes.data() + carry.size(), 1, block, f);
        if (got < block && std::ferror(f)) ok = false;
        const size_t size = carry.size() + got;
        size_t cut = size;
        if (got == block) {
            const char *const base = blk.bytes.data();
            size_t nl = size;
            while (nl > 0 && base[nl - 1] != '\n') --nl;
            if (nl > 0) cut = nl;
        }
        carry.assign(blk.bytes.data() + cut, blk.bytes.data() + size);
        blk.size = cut;
        {
            std::lock_guard<std::mutex> lock(m);
            full.push_back(b);
            if (got < block) done = true;
        }
        cv_full.notify_one();
        if (got < block) break;
    }
    cv_full.notify_all();
    for (std::thread &t : pool) t.join();
    return ok;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: tool_parse_floor FILE [--threads N] [--block KIB] "
                 "[--reader pread|fread]\n");
    return 2;
}

// A positive count from a command-line argument, or 0.
long ParseCount(const char *text) {
    long value = 0;
    const char *const end = text + std::strlen(text);
    const std::from_chars_result r = std::from_chars(text, end, value);
    if (r.ec != std::errc() || r.ptr != end || value <= 0 || value > (1L << 20)) return 0;
    return value;
}

}  // namespace

int main(int argc, char **argv) {
    const auto start = std::chrono::steady_clock::now();
    const char *path = nullptr;
    int threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    size_t block = 512 * 1024;
    bool use_pread = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--threads" || arg == "--block" || arg == "--reader") && i + 1 < argc) {
            const char *const value = argv[++i];
            if (arg == "--reader") {
                if (std::strcmp(value, "pread") != 0 && std::strcmp(value, "fread") != 0)
                    return Usage();
                use_pread = std::strcmp(value, "pread") == 0;
                continue;
            }
            const long n = ParseCount(value);
            if (n == 0) return Usage();
            if (arg == "--threads")
                threads = static_cast<int>(std::min(n, 4096L));
            else
                block = static_cast<size_t>(n) * 1024;
        } else if (!path && arg.size() > 0 && arg[0] != '-') {
            path = argv[i];
        } else {
            return Usage();
        }
    }
    if (!path) return Usage();
    FILE *f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "tool_parse_floor: cannot open %s\n", path);
        return 1;
    }
    const long data_start = FindDataStart(f);
    if (data_start < 0) {
        std::fprintf(stderr, "tool_parse_floor: no BEGIN_DATA in %s\n", path);
        std::fclose(f);
        return 1;
    }
    std::vector<PaddedTotals> totals(static_cast<size_t>(threads));
    bool ok;
    if (use_pread) {
        const off_t file_end = lseek(fileno(f), 0, SEEK_END);
        ok = file_end >= 0 && RunPread(fileno(f), static_cast<uint64_t>(data_start),
                                       static_cast<uint64_t>(file_end), block, threads, totals);
    } else {
        ok = RunFread(f, block, threads, totals);
    }
    std::fclose(f);
    if (!ok) {
        std::fprintf(stderr, "tool_parse_floor: read error in %s\n", path);
        return 1;
    }
    Totals all;
    for (const PaddedTotals &t : totals) {
        all.sum += t.t.sum;
        all.numbers += t.t.numbers;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("numbers %llu sum %.17g threads %d block %zu KiB reader %s seconds %.6f\n",
                static_cast<unsigned long long>(all.numbers), all.sum, threads, block / 1024,
                use_pread ? "pread" : "fread", seconds);
    return 0;
}
