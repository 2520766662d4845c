// The destination of a command's document: standard output, or -o FILE
// written to a temporary file beside FILE and renamed over it only when the
// whole run succeeded, so that a failed run leaves an existing FILE as it was.
#ifndef TINTORA_TOOL_OUTPUT_FILE_H
#define TINTORA_TOOL_OUTPUT_FILE_H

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
    std::string tempPath_;
    int fd_ = 1;
    std::string buffer_;
    bool started_ = false;  // something has reached the destination
    bool committed_ = false;
};

// Writes all of text to a descriptor; false on any error.
bool WriteFully(int fd, std::string_view text);

}  // namespace tool

#endif  // TINTORA_TOOL_OUTPUT_FILE_H
