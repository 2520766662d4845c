/*
 * Puts a list of figures into the form the report shows. Summarise walks the values once for sum
 * and worst index, then hands a copy to the percentile helper, whose sorting leaves the caller's
 * order alone. SortWorstFirst orders the patches themselves, in place.
 */
#include "report_stats.h"

#include <algorithm>
#include <cmath>

namespace report {

double NearestRankPercentile(std::vector<double> values, double p) {
    if (values.empty()) return NAN;
    for (double v : values) {
        if (std::isnan(v)) return NAN;
    }
    std::sort(values.begin(), values.end());
    // For 30 values and p = 95 the product is 28.5, so the rank is 29 and the result is
    // values[28]. The clamp below keeps p = 0 at the first value.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    rank = std::min(std::max<size_t>(rank, 1), values.size());
    return values[rank - 1];
}

MetricSummary Summarise(const std::string &metric, const std::vector<double> &values,
                        const std::vector<std::string> &patchIds) {
    MetricSummary summary;
    summary.metric = metric;
    if (values.empty()) return summary;
    double sum = 0.0;
    size_t worst = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        // A NaN replaces a numeric worst, and once worst points at a NaN nothing replaces it, so
        // the first NaN is the one named.
        bool worse = std::isnan(values[i])
                         ? !std::isnan(values[worst])
                         : !std::isnan(values[worst]) && values[i] > values[worst];
        if (worse) worst = i;
    }
    summary.mean = sum / static_cast<double>(values.size());
    summary.max = values[worst];
    if (worst < patchIds.size()) summary.maxPatch = patchIds[worst];
    summary.p95 = NearestRankPercentile(values, 95.0);
    return summary;
}

void SortWorstFirst(std::vector<PatchResult> &patches) {
    std::stable_sort(patches.begin(), patches.end(),
                     [](const PatchResult &a, const PatchResult &b) {
                         // Two NaNs compare as equivalent in both directions, which the strict
                         // weak ordering of the sort requires.
                         if (std::isnan(a.metricValue)) return !std::isnan(b.metricValue);
                         if (std::isnan(b.metricValue)) return false;
                         return a.metricValue > b.metricValue;
                     });
}

}  // namespace report
