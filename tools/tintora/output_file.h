// The destination of a command's document: standard output, or -o FILE
// written to a temporary file beside FILE and renamed over it only when the
// whole run succeeded, so that a failed run leaves an existing FILE as it was.
// The temporary file is private (0600) while it is written and gets FILE's
// mode, owner and group before the rename; a symbolic link is followed (the
// file it names is replaced, the link stays); SIGINT, SIGTERM and SIGHUP
// remove it before they end the run. A FILE that is not a regular file
// (/dev/null, /dev/stdout, a pipe) is written directly.
#ifndef TINTORA_TOOL_OUTPUT_FILE_H
#define TINTORA_TOOL_OUTPUT_FILE_H

#include <sys/types.h>

#include <string>
#include <string_view>

#include "output.h"

namespace tool {

class OutputFile : public Sink {
  public:
    // An empty path or "-" is standard output.
    explicit OutputFile(const std::string &path);
    ~OutputFile() override;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Throws ToolError when the data cannot be written (a full disk, a closed
    // pipe).
    void write(std::string_view text) override;
    // Writes out what is held, checks it, and for a file moves it into place.
    void commit();

  private:
    void flush();

    std::string path_;
    std::string target_;  // path_ with its symbolic links followed
    std::string tempPath_;
    int tempSlot_ = -1;  // where the signal handler finds tempPath_
    int fd_ = 1;
    bool direct_ = false;  // a device or pipe, written as it comes
    bool hadFile_ = false;
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    long long links_ = 0;
    std::string buffer_;
    bool started_ = false;  // something has reached the destination
    bool committed_ = false;
};

// Writes all of text to a descriptor; false on any error.
bool WriteFully(int fd, std::string_view text);

}  // namespace tool

#endif  // TINTORA_TOOL_OUTPUT_FILE_H
