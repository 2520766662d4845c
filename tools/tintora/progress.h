// Progress of a long run on standard error, only when it is a terminal:
// files and pipes get nothing.
#ifndef TINTORA_TOOL_PROGRESS_H
#define TINTORA_TOOL_PROGRESS_H

#include <chrono>

namespace tool {

class Progress {
  public:
    explicit Progress(long long total);
    ~Progress();
    void update(long long done);

  private:
    long long total_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace tool

#endif  // TINTORA_TOOL_PROGRESS_H
