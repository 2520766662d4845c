#include "output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include "command.h"

namespace tool {

namespace {

// Standard output receives nothing until this much is held (or the run
// ends), so a run that fails early leaves nothing behind even there; past
// it, output streams in blocks.
constexpr size_t kHoldBytes = size_t(8) << 20;
constexpr size_t kBlockBytes = size_t(1) << 20;

}  // namespace

bool WriteFully(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

namespace {

// Temporary files a signal must remove: their paths are stored before the
// handler can need them, so that the handler only reads memory and calls
// unlink, which are async-signal-safe. compare writes two files at once.
constexpr int kTempSlots = 4;
constexpr size_t kTempPathBytes = PATH_MAX + 64;
char gTempPaths[kTempSlots][kTempPathBytes];
volatile std::sig_atomic_t gTempInUse[kTempSlots];
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTempFilesAndReraise(int signal) {
    for (int slot = 0; slot < kTempSlots; ++slot) {
        if (gTempInUse[slot]) ::unlink(gTempPaths[slot]);
    }
    // SA_RESETHAND has restored the default action: the signal, raised again,
    // ends the process as it would have without the handler (status 128+N).
    ::raise(signal);
}

void InstallCleanupHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int signal : kCleanupSignals) {
        struct sigaction old;
        if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = RemoveTempFilesAndReraise;
        sigfillset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

// Holds the cleanup signals back while the temporary file and its slot
// change together (created and claimed, renamed and released), so that a
// signal never finds one without the other.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kCleanupSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

  private:
    sigset_t previous_;
};

int ClaimTempSlot(const std::string &path) {
    if (path.size() >= kTempPathBytes) return -1;
    for (int slot = 0; slot < kTempSlots; ++slot) {
        if (gTempInUse[slot]) continue;
        std::memcpy(gTempPaths[slot], path.c_str(), path.size() + 1);
        gTempInUse[slot] = 1;
        return slot;
    }
    return -1;
}

void ReleaseTempSlot(int slot) {
    if (slot >= 0) gTempInUse[slot] = 0;
}

// The file a path names once its symbolic links are followed (the last one
// may dangle: the file is then created where it points).
std::string FollowLinks(const std::string &path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 2);
        ssize_t length = ::readlink(current.c_str(), target.data(), target.size() - 1);
        if (length < 0) return current;
        std::string next(target.data(), static_cast<size_t>(length));
        if (next.empty() || next[0] != '/') {
            size_t slash = current.rfind('/');
            if (slash != std::string::npos) next = current.substr(0, slash + 1) + next;
        }
        current = next;
    }
    throw ToolError("option -o: '" + path + "': too many levels of symbolic links");
}

// Names longer than this leave no room for the temporary file's suffix
// within NAME_MAX (255 bytes): the temporary name takes the start only.
constexpr size_t kTempStemBytes = 200;

// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N and
// /proc/self/fd/N name, or -1: these are written through the process's own
// descriptor (its offset, its O_APPEND), never replaced.
int NamedDescriptor(const std::string &path) {
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const char *prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        size_t length = std::strlen(prefix);
        if (path.compare(0, length, prefix) != 0 || path.size() == length ||
            path.size() > length + 6) {
            continue;
        }
        int fd = 0;
        for (size_t i = length; i < path.size(); ++i) {
            if (path[i] < '0' || path[i] > '9') return -1;
            fd = fd * 10 + (path[i] - '0');
        }
        return fd;
    }
    return -1;
}

}  // namespace

OutputFile::OutputFile(const std::string &path) : path_(path == "-" ? "" : path) {
    if (path_.empty()) return;
    int named = NamedDescriptor(path_);
    if (named >= 0) {
        fd_ = ::fcntl(named, F_DUPFD_CLOEXEC, 3);
        if (fd_ < 0) {
            throw ToolError("option -o: cannot write to '" + path_ + "': " + std::strerror(errno));
        }
        direct_ = true;
        return;
    }
    std::string target = FollowLinks(path_);
    struct stat info;
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            throw ToolError("option -o: '" + path_ + "' is a directory");
        }
        if (!S_ISREG(info.st_mode)) {
            // A device, a pipe or a terminal (/dev/null, /dev/stdout): there
            // is nothing to replace, the output goes there as to standard
            // output.
            fd_ = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd_ < 0) {
                throw ToolError("option -o: cannot open '" + path_ + "': " + std::strerror(errno));
            }
            direct_ = true;
            return;
        }
        hadFile_ = true;
        mode_ = info.st_mode & 07777;
        owner_ = info.st_uid;
        group_ = info.st_gid;
        links_ = static_cast<long long>(info.st_nlink);
    }
    target_ = target;
    size_t slash = target.rfind('/');
    std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.size() > kTempStemBytes) base.resize(kTempStemBytes);
    tempPath_ = directory + base + ".tmp-XXXXXX";
    std::vector<char> name(tempPath_.begin(), tempPath_.end());
    name.push_back('\0');
    InstallCleanupHandlers();
    // mkstemp creates the file 0600: partial output is private until the
    // file gets its final mode just before the rename.
    int error = 0;
    {
        SignalsHeld held;
        fd_ = ::mkstemp(name.data());
        error = errno;
        if (fd_ >= 0) tempSlot_ = ClaimTempSlot(name.data());
    }
    if (fd_ < 0) {
        throw ToolError("option -o: cannot create a file beside '" + path_ +
                        "': " + std::strerror(error));
    }
    tempPath_ = name.data();
}

OutputFile::~OutputFile() {
    if (!tempPath_.empty() && !committed_) {
        ::close(fd_);
        ::unlink(tempPath_.c_str());
    }
    if (direct_ && fd_ >= 0) ::close(fd_);
    ReleaseTempSlot(tempSlot_);
}

void OutputFile::flush() {
    if (buffer_.empty()) return;
    if (!WriteFully(fd_, buffer_)) {
        // Saved first, because building the message may change errno.
        int error = errno;
        throw ToolError("cannot write " +
                        (path_.empty() ? std::string("to standard output") : "'" + path_ + "'") +
                        ": " + std::strerror(error) +
                        (path_.empty() ? "" : " (the file is left as it was)"));
    }
    started_ = true;
    buffer_.clear();
}

void OutputFile::write(std::string_view text) {
    buffer_.append(text);
    size_t threshold = started_ || (!path_.empty() && !direct_) ? kBlockBytes : kHoldBytes;
    if (buffer_.size() >= threshold) flush();
}

void OutputFile::commit() {
    flush();
    if (path_.empty()) {
        committed_ = true;
        return;
    }
    if (direct_) {
        int fd = fd_;
        fd_ = -1;
        committed_ = true;
        if (::close(fd) != 0) {
            throw ToolError("cannot write '" + path_ + "': " + std::strerror(errno));
        }
        return;
    }
    // The replacement keeps what the file was: its owner and group where this
    // process may give them (root, or a group it belongs to), then its mode
    // (after fchown, which may clear set-ID bits). A new file gets the mode
    // any new file gets under the umask.
    if (hadFile_) {
        bool owned = ::fchown(fd_, owner_, group_) == 0 ||
                     ::fchown(fd_, static_cast<uid_t>(-1), group_) == 0;
        (void)owned;  // not permitted: the file is this user's, as any file it writes
        ::fchmod(fd_, mode_);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
    }
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        throw ToolError("cannot write '" + path_ + "': " + std::strerror(errno) +
                        " (the file is left as it was)");
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        throw ToolError("cannot write '" + path_ + "': " + std::strerror(errno) +
                        " (the file is left as it was)");
    }
    {
        SignalsHeld held;
        int renamed = ::rename(tempPath_.c_str(), target_.c_str());
        int error = errno;
        if (renamed != 0) ::unlink(tempPath_.c_str());
        committed_ = true;
        ReleaseTempSlot(tempSlot_);
        tempSlot_ = -1;
        if (renamed != 0)
            throw ToolError("cannot replace '" + path_ + "': " + std::strerror(error));
    }
    if (links_ > 1) {
        std::fprintf(stderr,
                     "tintora: warning: '%s' had %lld hard links: it is now a new file, and the "
                     "other names keep the old contents\n",
                     path_.c_str(), links_);
    }
}

}  // namespace tool
