// What a quality-control report shows, computed beforehand: the generator
// (html_report.h) only lays it out, so the model can come from any reader.
#ifndef TINTORA_TOOL_REPORT_MODEL_H
#define TINTORA_TOOL_REPORT_MODEL_H

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace report {

constexpr int kSpectrumLength = 31;  // 400, 410, ..., 700 nm
using Spectrum = std::array<double, kSpectrumLength>;

// A colour for the screen, 0..255 per channel; `clipped` when the L*a*b*
// lies outside the sRGB gamut and had to be brought inside.
struct ScreenColour {
    unsigned char r = 0, g = 0, b = 0;
    bool clipped = false;
};

struct PatchResult {
    int fileOrder = 0;  // 0-based position of the pair in the input
    std::string standardId, sampleId, name;
    std::array<double, 3> standardLab{}, sampleLab{};
    ScreenColour standardColour, sampleColour;
    std::optional<Spectrum> standardSpectrum, sampleSpectrum;  // both present for spectral pairs
    double deltaEab = NAN, deltaE00 = NAN, deltaH = NAN;
    double metricValue = NAN;  // the difference in the judging metric
    double tolerance = 2.0;    // the limit that judged this patch
    std::string
        toleranceSource;  // "TOLERANCE column", "PATCH_TYPE=solid", "--tolerance", "default"
    std::array<std::string, 3> verbal;  // lightness, then a*/b* or chroma/hue words
    bool pass = false;
};

// Mean, maximum (with the patch) and 95th percentile of one metric.
struct MetricSummary {
    std::string metric;  // display name, e.g. "ΔE00"
    double mean = NAN, max = NAN, p95 = NAN;
    std::string maxPatch;  // standard ID of the pair with the maximum
};

struct ReportHeader {
    std::string title = "Colour quality-control report";
    std::string standardFile, sampleFile;
    std::string date;                // when the report was made, as displayed
    std::string illuminantObserver;  // e.g. "D50/2"
    std::string metric;              // display name of the judging metric, e.g. "ΔE00"
    std::string weights;             // e.g. "CIEDE2000 1:1"
    std::string pairing;             // e.g. "by SAMPLE_ID"
    std::string verbalMode;          // "a*/b*" or "chroma/hue"
    double tolerance = 2.0;
    bool toleranceIsDefault = true;
    // Set when patches have tolerances of their own (a TOLERANCE column,
    // --tolerance-by): how they are chosen, e.g. "TOLERANCE column, then
    // PATCH_TYPE=solid 1.50, else 2.00".
    std::string perPatchTolerance;
    // Whether a ΔE*ab tolerance bounds Δa*, Δb* by a circle (the judging
    // metric is ΔE*ab); for the other metrics the bound is not a circle.
    bool toleranceIsCircle = false;
};

struct TintResult {
    std::string id;
    int nominal = 0;  // percent
    double density = NAN, dotArea = NAN, dotGain = NAN, printContrast = NAN;
};

struct InkResult {
    std::string solidId, name;
    int response = 0;                    // the response the ink is measured through
    std::string responseName;            // e.g. "cyan"
    std::optional<ScreenColour> colour;  // the solid's, for its lines in the plots
    double solidDensity = NAN;
    std::vector<TintResult> tints;  // in ascending nominal order
};

struct TrapResult {
    std::string secondId, firstId, overprintId;
    double trap = NAN;  // percent
};

struct PrintControlSection {
    std::string file, paperId;
    std::string status;    // e.g. "E (1)"
    double nFactor = 1.0;  // Yule-Nielsen n
    std::vector<InkResult> inks;
    std::vector<TrapResult> traps;
};

struct ReportModel {
    ReportHeader header;
    std::vector<PatchResult> patches;      // worst first
    std::vector<MetricSummary> summaries;  // the judging metric first
    int failCount = 0;
    std::optional<PrintControlSection> printControl;
    // Every patch in the table even on a large chart (see html_report.h).
    bool fullTable = false;
};

}  // namespace report

#endif  // TINTORA_TOOL_REPORT_MODEL_H
