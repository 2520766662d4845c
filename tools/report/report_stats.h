// Summary figures and ordering of a report's patches: plain arithmetic on
// values that the caller computed.
#ifndef TINTORA_TOOL_REPORT_STATS_H
#define TINTORA_TOOL_REPORT_STATS_H

#include <string>
#include <vector>

#include "report_model.h"

namespace report {

// Nearest-rank percentile: the smallest value that at least p % of the values
// do not exceed. NaN for an empty list.
double NearestRankPercentile(std::vector<double> values, double p);

// Mean, maximum with its patch (the first of equal maxima) and 95th
// percentile. A NaN value makes the mean and maximum NaN and names its patch:
// a pair that cannot be judged is never hidden.
MetricSummary Summarise(const std::string &metric, const std::vector<double> &values,
                        const std::vector<std::string> &patchIds);

// Worst first by metricValue (NaN before every number, as it cannot pass);
// equal values keep their input order.
void SortWorstFirst(std::vector<PatchResult> &patches);

}  // namespace report

#endif  // TINTORA_TOOL_REPORT_STATS_H
