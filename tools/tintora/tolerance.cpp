/*
 * Turns the text of tolerance options into rules and picks the limit for each standard, along with
 * a label saying where it came from. Rules are parsed once and kept in the order given, and that
 * order decides which one wins. The field names from keptFields and the lookup in
 * TolerancePlan::of depend on each other: both walk the same rules, so the rules must not change
 * between reading the standards and judging them.
 */
#include "tolerance.h"

#include <cmath>

#include "command.h"
#include "output.h"
#include "table_reader.h"

namespace tool {

// These three arrays share one index, the one ParseMetric returns, so their entries must stay in
// the same order.
const char *const kMetricNames[kMetricCount] = {"de76", "de94", "cmc", "de2000"};
const char *const kMetricSymbols[kMetricCount] = {"ΔE*ab", "ΔE94", "ΔE CMC", "ΔE00"};
const double kDefaultTolerances[kMetricCount] = {3.0, 2.0, 1.0, 2.0};

int ParseMetric(const std::string &option, const std::string &text) {
    for (int m = 0; m < kMetricCount; ++m) {
        if (text == kMetricNames[m]) return m;
    }
    throw ToolError("option " + option + ": '" + text + "' is not de76, de94, cmc or de2000");
}

std::vector<ToleranceRule> ParseToleranceRules(const std::vector<std::string> &values) {
    std::vector<ToleranceRule> rules;
    for (const std::string &text : values) {
        // Splitting at the first '=' and the last ':' lets the value itself contain either
        // character. SAMPLE_NAME=C*:3 has them at 11 and 14, giving the value C*, stored as the
        // prefix C.
        size_t equals = text.find('=');
        size_t colon = text.rfind(':');
        if (equals == std::string::npos || equals == 0 || colon == std::string::npos ||
            colon < equals) {
            throw ToolError(
                "option --tolerance-by: expected FIELD=VALUE:TOL (e.g. PATCH_TYPE=solid:1.5 "
                "or SAMPLE_NAME=C*:3), got '" +
                text + "'");
        }
        ToleranceRule rule;
        rule.field = text.substr(0, equals);
        rule.value = text.substr(equals + 1, colon - equals - 1);
        if (!rule.value.empty() && rule.value.back() == '*') {
            rule.prefix = true;
            rule.value.pop_back();
        }
        rule.tolerance = ParseDoubleOption("--tolerance-by", text.substr(colon + 1));
        // Written as a negation so that NaN is rejected too.
        if (!(rule.tolerance >= 0.0)) {
            throw ToolError("option --tolerance-by: '" + text +
                            "': the tolerance is negative; a colour difference is never below 0");
        }
        rule.text = text.substr(0, colon);
        rules.push_back(rule);
    }
    return rules;
}

std::vector<std::string> TolerancePlan::keptFields() const {
    std::vector<std::string> fields;
    for (const ToleranceRule &rule : rules) {
        if (EqualIgnoringCase(rule.field, "SAMPLE_ID") ||
            EqualIgnoringCase(rule.field, "SAMPLE_NAME"))
            continue;
        // Repeated fields are kept, one entry per rule, because of() counts them the same way.
        fields.push_back(rule.field);
    }
    return fields;
}

PatchTolerance TolerancePlan::of(const Sample &standard) const {
    PatchTolerance result;
    // NaN means the standard has no tolerance of its own.
    if (!std::isnan(standard.tolerance)) {
        result.value = standard.tolerance;
        result.source = "TOLERANCE column";
        return result;
    }
    size_t kept = 0;
    for (const ToleranceRule &rule : rules) {
        const std::string *value = nullptr;
        if (EqualIgnoringCase(rule.field, "SAMPLE_ID")) {
            value = &standard.id;
        } else if (EqualIgnoringCase(rule.field, "SAMPLE_NAME")) {
            value = &standard.name;
        } else {
            value = kept < standard.kept.size() ? &standard.kept[kept] : nullptr;
            // Advances even when the rule does not match, to stay aligned with keptFields.
            ++kept;
        }
        // An empty prefix, from a bare '*', matches any value present.
        bool meets =
            value != nullptr && (rule.prefix ? value->compare(0, rule.value.size(), rule.value) == 0
                                             : *value == rule.value);
        if (meets) {
            result.value = rule.tolerance;
            result.source = rule.text;
            return result;
        }
    }
    result.value = hasGlobal ? global : kDefaultTolerances[metric];
    result.source = hasGlobal ? "--tolerance" : "default";
    return result;
}

std::string TolerancePlan::describe(bool toleranceColumn) const {
    std::string base = std::string(kMetricNames[metric]) + " " +
                       FormatFixed(hasGlobal ? global : kDefaultTolerances[metric], 4) +
                       (hasGlobal ? "" : " (default)");
    if (!toleranceColumn && rules.empty()) return base;
    std::string text = std::string(kMetricNames[metric]) + " per patch: ";
    if (toleranceColumn) text += "TOLERANCE column, ";
    for (const ToleranceRule &rule : rules) {
        text += rule.text + ":" + FormatFixed(rule.tolerance, 4) + ", ";
    }
    // Drops the metric name already printed, leaving for example "else 2.0000 (default)".
    return text + "else " + base.substr(base.find(' ') + 1);
}

}  // namespace tool
