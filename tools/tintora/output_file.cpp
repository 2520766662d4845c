/*
 * Gathers a command's output in memory and passes it in blocks to descriptor 1 or to a temporary
 * file that later takes the target's name. Text goes from write into buffer_, then through flush
 * and WriteFully to fd_. commit has to come last: it flushes the rest and, for a file, syncs,
 * closes and renames. If the object is destroyed without it, the temporary file is deleted and
 * text still held for standard output is dropped.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

OutputFile::OutputFile(const std::string &path) : path_(path == "-" ? "" : path) {
    if (path_.empty()) return;
    struct stat info;
    // An existing device or pipe is refused, since the rename in commit would replace it instead
    // of writing to it.
    if (::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        throw ToolError("option -o: '" + path_ + "' is not a regular file");
    }
    tempPath_ = path_ + ".tmp-XXXXXX";
    // mkstemp fills in the X characters in place, so it needs a writable, terminated copy.
    std::vector<char> name(tempPath_.begin(), tempPath_.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        throw ToolError("option -o: cannot create a file beside '" + path_ +
                        "': " + std::strerror(errno));
    }
    tempPath_ = name.data();
    // mkstemp makes the file private; give it the mode a new file would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
}

OutputFile::~OutputFile() {
    if (!tempPath_.empty() && !committed_) {
        ::close(fd_);
        ::unlink(tempPath_.c_str());
    }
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
    // Standard output waits for 8 MiB, then goes on in 1 MiB blocks once started_ is set. A file
    // uses 1 MiB from the start, as its temporary file stays apart from the target anyway.
    size_t threshold = started_ || !path_.empty() ? kBlockBytes : kHoldBytes;
    if (buffer_.size() >= threshold) flush();
}

void OutputFile::commit() {
    flush();
    if (path_.empty()) {
        committed_ = true;
        return;
    }
    // EINVAL says that the descriptor does not support syncing, which is not a failed write.
    if (::fsync(fd_) != 0 && errno != EINVAL) {
        throw ToolError("cannot write '" + path_ + "': " + std::strerror(errno) +
                        " (the file is left as it was)");
    }
    if (::close(fd_) != 0) {
        fd_ = -1;
        throw ToolError("cannot write '" + path_ + "': " + std::strerror(errno) +
                        " (the file is left as it was)");
    }
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        int error = errno;
        ::unlink(tempPath_.c_str());
        // The descriptor is closed and the temporary file unlinked by now, so the destructor must
        // not do either again.
        committed_ = true;
        throw ToolError("cannot replace '" + path_ + "': " + std::strerror(error));
    }
    committed_ = true;
}

}  // namespace tool
