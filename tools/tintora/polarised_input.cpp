/*
 * Parses the weight and target lines of a setup file into one PolarisedSetup and looks the values
 * up again. Read takes the file line by line, stops at the first bad line and checks at the end
 * that all four weight arrays came. Targets are not checked there: a sample without any is found
 * when targetsFor is asked for it.
 */
#include "polarised_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "command.h"
#include "measurement_input.h"

namespace tool {

namespace {

// Weights and targets are densities and weighting factors: far below this.
constexpr double kMaxSetupValue = 1e6;

// The numbers of measurement files and options: decimal, finite.
double SetupNumber(const std::string &where, const std::string &token) {
    double value = 0.0;
    NumberStatus status = tool::ParseNumber(token, &value);
    if (status != NumberStatus::kOk) throw ToolError(where + ": " + NumberProblem(status, token));
    // Written as a negated comparison so that a NaN, for which every comparison is false, would be
    // refused too.
    if (!(std::fabs(value) <= kMaxSetupValue)) {
        throw ToolError(where + ": '" + Excerpt(token) +
                        "' is out of range: weights and targets must lie within -1000000 ... "
                        "1000000");
    }
    return value;
}

}  // namespace

PolarisedSetup PolarisedSetup::Read(const std::string &path) {
    struct stat info;
    // Opening a directory as a stream can succeed and then yield no lines, which would be reported
    // as weights0 missing.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw ToolError(path + ": is a directory, not a polarisation setup file");
    }
    std::ifstream in(path);
    if (!in) throw ToolError(path + ": cannot open file: " + std::strerror(errno));
    PolarisedSetup setup;
    setup.path_ = path;
    bool seen[4] = {false, false, false, false};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::string where = path + ":" + std::to_string(lineNumber);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        std::string token;
        while (words >> token) tokens.push_back(token);
        if (tokens.empty() || tokens[0][0] == '#') continue;
        const std::string &key = tokens[0];
        if (key.size() == 8 && key.compare(0, 7, "weights") == 0 && key[7] >= '0' &&
            key[7] <= '3') {
            int k = key[7] - '0';
            if (seen[k]) throw ToolError(where + ": " + key + " given twice");
            // 32 tokens are the key and its 31 values, so value i stands in tokens[i + 1].
            if (tokens.size() != 32) {
                throw ToolError(where + ": " + key + " needs 31 values (400 to 700 nm), got " +
                                std::to_string(tokens.size() - 1));
            }
            for (int i = 0; i < 31; ++i) setup.weights_[k][i] = SetupNumber(where, tokens[i + 1]);
            seen[k] = true;
        } else if (key == "targets") {
            if (tokens.size() != 6) {
                throw ToolError(where + ": targets needs a sample ID and 4 values");
            }
            std::array<double, 4> values;
            for (int k = 0; k < 4; ++k) values[k] = SetupNumber(where, tokens[k + 2]);
            // emplace leaves an existing entry alone and returns false in second, which is how a
            // repeated ID, or a repeated *, is noticed.
            if (!setup.targets_.emplace(tokens[1], values).second) {
                throw ToolError(where + ": targets for '" + Excerpt(tokens[1]) + "' given twice");
            }
        } else {
            throw ToolError(where + ": unknown line '" + Excerpt(key) +
                            "' (expected weights0..weights3 or targets)");
        }
    }
    for (int k = 0; k < 4; ++k) {
        if (!seen[k]) throw ToolError(path + ": weights" + std::to_string(k) + " is missing");
    }
    return setup;
}

PolWeights PolarisedSetup::weights() const {
    PolWeights w;
    for (int k = 0; k < 4; ++k) w.weights[k] = weights_[k];
    return w;
}

const double *PolarisedSetup::targetsFor(const std::string &id) const {
    auto it = targets_.find(id);
    // The sample's own line wins over the default wherever the two stand in the file, as the *
    // entry is tried after the ID has failed.
    if (it == targets_.end()) it = targets_.find("*");
    if (it == targets_.end()) {
        throw ToolError(path_ + ": no targets for sample '" + id + "' and no 'targets *' line");
    }
    // The pointer refers to the map's own entry and holds as long as this object keeps it.
    return it->second.data();
}

}  // namespace tool
