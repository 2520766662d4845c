/*
 * Replaces an output file in one step: the content goes to a hidden temporary file in the target's
 * own directory, gets normal permissions, is flushed and closed, and is then renamed over the
 * target. The rename runs only if everything before it succeeded, and the errno of the first
 * failure is the one reported.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "command.h"

namespace tool {

namespace {

std::string DirectoryOf(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const std::string &content) {
    const char *data = content.data();
    size_t left = content.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop advances by the count taken; an
        // interrupted call is retried.
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The permissions a newly created file gets (0666 less the umask); mkstemp
// itself creates 0600.
mode_t NewFileMode() {
    // umask() reveals the old mask only by setting a new one, so it is put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

void WriteFileAtomically(const std::string &path, const std::string &content) {
    if (path.empty() || path.back() == '/') throw ToolError("'" + path + "' is not a file name");
    std::string pattern = DirectoryOf(path) + "/." + BaseName(path) + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        throw ToolError(path +
                        ": cannot create a temporary file beside it: " + std::strerror(errno));
    }
    bool ok = ::fchmod(fd, NewFileMode()) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved here because close() and unlink() may change errno.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(name.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        throw ToolError(path + ": cannot write: " + std::strerror(error));
    }
}

}  // namespace tool
