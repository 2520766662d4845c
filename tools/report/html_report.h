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

std::string RenderHtmlReport(const ReportModel &model);

}  // namespace report

#endif  // TINTORA_TOOL_HTML_REPORT_H
