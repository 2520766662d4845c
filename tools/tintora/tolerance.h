// The tolerance that judges each pair: a TOLERANCE column of the standards
// file, else the first --tolerance-by rule that the standard meets, else
// --tolerance, else the metric's default. Print control judges solids,
// overprints and greys by different limits, so one number per sheet is not
// enough.
#ifndef TINTORA_TOOL_TOLERANCE_H
#define TINTORA_TOOL_TOLERANCE_H

#include <string>
#include <vector>

#include "measurement_input.h"

namespace tool {

// de76, de94, cmc, de2000: the index of the metric in PairDifference::de.
constexpr int kMetricCount = 4;
extern const char *const kMetricNames[kMetricCount];
// "ΔE*ab", "ΔE94", "ΔE CMC", "ΔE00".
extern const char *const kMetricSymbols[kMetricCount];
// Limits in common use for print and textile acceptance: ΔE*ab 3, ΔE94 2,
// CMC(2:1) 1, ΔE00 2; used when a metric is named without --tolerance.
extern const double kDefaultTolerances[kMetricCount];

// "de2000" and the like to 0..3; throws ToolError naming `option`.
int ParseMetric(const std::string &option, const std::string &text);

// FIELD=VALUE:TOL: the standards whose FIELD is VALUE (or starts with it
// when VALUE ends in '*') are judged by TOL.
struct ToleranceRule {
    std::string field, value;
    bool prefix = false;
    double tolerance = 0.0;
    std::string text;  // as given, for the outputs
};
std::vector<ToleranceRule> ParseToleranceRules(const std::vector<std::string> &values);

struct PatchTolerance {
    double value = 0.0;
    std::string source;  // "TOLERANCE column", "PATCH_TYPE=solid", "--tolerance", "default"
};

class TolerancePlan {
  public:
    int metric = 3;
    bool hasGlobal = false;  // --tolerance
    double global = 0.0;
    std::vector<ToleranceRule> rules;

    // The fields the standards reader keeps for the rules (not SAMPLE_ID
    // and SAMPLE_NAME, which every sample carries).
    std::vector<std::string> keptFields() const;
    // Judging at all: a tolerance option, a rule, a named metric or a
    // TOLERANCE column.
    bool judges(bool metricNamed, bool toleranceColumn) const {
        return hasGlobal || !rules.empty() || metricNamed || toleranceColumn;
    }
    PatchTolerance of(const Sample &standard) const;
    // One line for the output header: "de2000 2.0000" or the order of rules.
    std::string describe(bool toleranceColumn) const;
};

}  // namespace tool

#endif  // TINTORA_TOOL_TOLERANCE_H
