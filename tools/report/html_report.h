// The quality-control report as one self-contained HTML page: inline CSS
// (with a print stylesheet) and inline SVG plots, no script and no external
// resource. Every text that comes from input files is escaped.
#ifndef TINTORA_TOOL_HTML_REPORT_H
#define TINTORA_TOOL_HTML_REPORT_H

#include <string>

#include "report_model.h"

namespace report {

// How many of the worst spectral pairs get a spectrum plot.
constexpr int kSpectrumPlots = 3;

// Above this many patches a bar per patch would be thinner than a pixel and
// the page would grow with the chart: the plots show the distribution of the
// differences (sorted, every failure marked), the a*b* plane the listed
// patches only, and the table the worst patches: every failing one up to
// kListedFailures, at least kListedPatches (all of them with fullTable).
constexpr size_t kLargeChart = 500;
constexpr size_t kListedPatches = 100;
constexpr size_t kListedFailures = 1000;

std::string RenderHtmlReport(const ReportModel &model);

}  // namespace report

#endif  // TINTORA_TOOL_HTML_REPORT_H
