// The polarisation setup file of the density and print-control subcommands:
// four weight arrays and the targets of each sample.
//
//   # comment
//   weights0 w400 w410 ... w700      (31 numbers; weights1, weights2, weights3 likewise)
//   targets ID t0 t1 t2 t3           (the PolTargets of the sample with SAMPLE_ID ID)
//   targets * t0 t1 t2 t3            (targets of every sample without its own line)
//
// Tokens are separated by blanks or tabs; all four weights lines are required,
// each once; an ID may occur once.
#ifndef TINTORA_TOOL_POLARISED_INPUT_H
#define TINTORA_TOOL_POLARISED_INPUT_H

#include <tintora.h>

#include <array>
#include <map>
#include <string>

namespace tool {

class PolarisedSetup {
  public:
    // Throws ToolError naming the file and line.
    static PolarisedSetup Read(const std::string &path);

    // Points into this object: keep it alive while the result is used.
    PolWeights weights() const;
    // Targets of a sample ID (or the default); throws ToolError when there are none.
    const double *targetsFor(const std::string &id) const;

  private:
    std::string path_;
    double weights_[4][31] = {};
    std::map<std::string, std::array<double, 4>> targets_;
};

}  // namespace tool

#endif  // TINTORA_TOOL_POLARISED_INPUT_H
