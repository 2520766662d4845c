/*
 * Turns a finished comparison model into one HTML page, returned as a string with its style sheet
 * and SVG charts inside. RenderHtmlReport appends the parts in page order: header with verdict,
 * summary, plots, print control if the model has it, and the patch table. The model must come
 * sorted worst first, because the table, the captions and several plots take their patches from
 * the front; InFileOrder restores the input order where a plot needs it. IsLarge switches from
 * bars per patch to sorted curves, and ListedPatches limits both the table and the patches drawn
 * in the a*b* plots. Nothing here judges a patch: pass flags and failCount are taken as given and
 * must agree.
 */
#include "html_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../svg/svg_chart.h"

namespace report {

namespace {

using svg::Escape;

// The selectors must match the classes and ids written below, such as tr.f for a failing row,
// td.sw for swatches and #plot-spectra for the spectra; renaming one side alone loses the style
// without an error. In print, table-header-group repeats the column heads on each page, and
// print-color-adjust keeps the backgrounds that the swatches consist of.
const char kStyleSheet[] =
    ":root{color-scheme:light}"
    "body{font:14px/1.4 'DejaVu Sans',Arial,sans-serif;margin:20px auto;max-width:1120px;"
    "padding:0 16px;color:#111;background:#fff}"
    "h1{font-size:22px;margin:0 0 10px}"
    "h2{font-size:17px;border-bottom:1px solid #888;margin:26px 0 8px;padding-bottom:2px}"
    "h3{font-size:15px;margin:14px 0 6px}"
    ".verdict{font-size:20px;font-weight:bold;padding:6px 14px;border:3px solid #000;"
    "display:inline-block;margin:4px 0 12px}"
    ".verdict.pass{background:#dff2df}"
    ".verdict.fail{background:#fbdcd8;border-style:double;border-width:6px}"
    "dl.meta{display:grid;grid-template-columns:max-content 1fr;gap:1px 16px;margin:0}"
    "dl.meta dt{font-weight:bold}dl.meta dd{margin:0;overflow-wrap:anywhere}"
    "table{border-collapse:collapse;font-variant-numeric:tabular-nums}"
    "th,td{padding:2px 6px;border-bottom:1px solid #ccc;text-align:right;vertical-align:middle}"
    "th{background:#eee;font-weight:bold}th.t,td.t{text-align:left}"
    "td.n{max-width:16em;overflow-wrap:anywhere}td.id{white-space:nowrap}"
    "td.id.long{white-space:normal;max-width:14em;overflow-wrap:anywhere}"
    "tr.f td{font-weight:bold}tr.f td:first-child{border-left:4px solid #000}"
    "td.sw{white-space:nowrap;text-align:left}"
    ".sw i{display:inline-block;width:40px;height:28px;border:1px solid #555;"
    "vertical-align:middle}.sw i+i{border-left:none}"
    ".sw b{display:inline-block;width:1em;text-align:center;vertical-align:middle}"
    "td small{display:block;font-size:10px;color:#333;white-space:nowrap}"
    ".plots{display:flex;flex-wrap:wrap;gap:14px 24px}"
    "figure{margin:0}figcaption{font-size:12px;color:#333;max-width:520px}"
    "svg{max-width:100%;height:auto}"
    ".note{font-size:12px;color:#333}"
    "@page{margin:12mm}"
    "@media print{body{margin:0;max-width:none;padding:0;font-size:9pt}"
    "*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    "h2{break-after:avoid}figure,tr,.verdict{break-inside:avoid}#patches{break-before:page}"
    "thead{display:table-header-group}"
    "#patch-table{font-size:7.5pt}#patch-table td,#patch-table th{padding:1px 3px}"
    "svg{max-width:100%}"
    // Two plots to a row on paper, as on a wide screen.
    "#plots>.plots{gap:6px 12px}#plots>.plots>figure{width:calc(50% - 6px)}"
    "#plots>.plots>figure>svg{width:100%}#plots>.plots>#plot-spectra{width:100%}"
    "#plot-spectra svg{width:32%}}";

// Formats the numbers shown in the page text, so that infinities and NaN read "n/a" rather than
// whatever printf makes of them.
std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return "n/a";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // Drops the sign of a value that rounds to zero: -0.004 with two decimals prints as "-0.00"
    // and becomes "0.00", while -0.01 contains a 1 and keeps its sign.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string HexColour(const ScreenColour &c) {
    // Seven characters and the terminator fill the buffer exactly, which needs r, g and b to lie
    // in 0..255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// The text is inserted as HTML, so callers must escape model text themselves. That lets the
// tolerance cell pass in a small element.
std::string Cell(const std::string &text, const char *cls = nullptr) {
    std::string out = cls != nullptr ? std::string("<td class=\"") + cls + "\">" : "<td>";
    return out + text + "</td>";
}

std::string PatchLabel(const PatchResult &p) {
    // Equal IDs are shown once; otherwise the standard's comes first.
    return p.standardId == p.sampleId ? p.standardId : p.standardId + " / " + p.sampleId;
}

// IDs stay on one line ("D04 / 22"); only one too long for a column wraps.
const char *IdClass(const std::string &label) { return label.size() > 24 ? "t id long" : "t id"; }

// A label inside a drawing, where text does not wrap: long ones are cut.
std::string DrawnLabel(const std::string &text) {
    // Counted in bytes, not characters, so a label in a non-Latin script is cut after fewer
    // letters.
    constexpr size_t kLongest = 40;
    if (text.size() <= kLongest) return text;
    // text[40] exists, as the text is longer than 40 bytes. If it is a continuation byte, the cut
    // moves back to the start of that character, which is then left out whole: a two-byte
    // character at 39 and 40 gives a cut at 39.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // UTF-8
    return text.substr(0, cut) + "…";
}

// The limit itself still counts as small: exactly kLargeChart patches get the bar charts and the
// full table.
bool IsLarge(const ReportModel &m) { return m.patches.size() > kLargeChart; }

// Rows of the patch table: the worst patches (the model is worst first).
size_t ListedPatches(const ReportModel &m) {
    // A small chart, or a request for the full table, lists everything.
    if (!IsLarge(m) || m.fullTable) return m.patches.size();
    // Failures can lengthen the table up to kListedFailures rows. The next line keeps it at no
    // fewer than kListedPatches, unless the model has fewer patches than that.
    size_t failing = std::min(static_cast<size_t>(m.failCount), kListedFailures);
    return std::min(m.patches.size(), std::max(kListedPatches, failing));
}

// The words that say something: "On Target" only when every axis is on target.
std::string Description(const PatchResult &p) {
    // Words for "Lighter", "On Target" and "Redder" give "Lighter, Redder".
    std::string out;
    for (const std::string &word : p.verbal) {
        if (word.empty() || word == "On Target") continue;
        out += (out.empty() ? "" : ", ") + word;
    }
    // Nothing was left to say. A filled first word then means the patch was described and is on
    // target; an empty one means there is no description, which gives "n/a".
    if (out.empty() && !p.verbal[0].empty()) out = "On Target";
    return out.empty() ? "n/a" : out;
}

// Goes by failCount alone and does not recount the patches. The mark and the word carry the result
// as well as the colour, so it can still be read in a grey print.
std::string Verdict(const ReportModel &m) {
    const ReportHeader &h = m.header;
    std::string limit = h.metric + " ≤ " + Fixed(h.tolerance, 2);
    std::string count = std::to_string(m.patches.size());
    // With tolerances per patch there is no single limit to quote, so the sentence names the
    // metric without a number.
    if (!h.perPatchTolerance.empty()) {
        return m.failCount == 0
                   ? "<p class=\"verdict pass\" id=\"verdict\">✓ PASS: all " + count +
                         " patches within their " + Escape(h.metric) + " tolerances</p>"
                   : "<p class=\"verdict fail\" id=\"verdict\">✗ FAIL: " +
                         std::to_string(m.failCount) + " of " + count + " patches exceed their " +
                         Escape(h.metric) + " tolerances</p>";
    }
    if (m.failCount == 0) {
        return "<p class=\"verdict pass\" id=\"verdict\">✓ PASS: all " + count +
               " patches within " + Escape(limit) + "</p>";
    }
    return "<p class=\"verdict fail\" id=\"verdict\">✗ FAIL: " + std::to_string(m.failCount) +
           " of " + count + " patches exceed " + Escape(h.metric + " " + Fixed(h.tolerance, 2)) +
           "</p>";
}

void RenderHeader(const ReportModel &m, std::string &out) {
    const ReportHeader &h = m.header;
    out += "<header><h1>" + Escape(h.title) + "</h1>" + Verdict(m) + "<dl class=\"meta\">";
    // Appends one term and its value. The value comes from the model and is escaped here; the term
    // is inserted as it is, so it has to be a literal that is valid HTML.
    auto item = [&out](const char *term, const std::string &value) {
        out += std::string("<dt>") + term + "</dt><dd>" + Escape(value) + "</dd>";
    };
    item("Standard", h.standardFile);
    item("Sample", h.sampleFile);
    item("Date", h.date);
    item("Illuminant/observer", h.illuminantObserver);
    // A non-empty perPatchTolerance is the switch between the two kinds of tolerance, here as in
    // the verdict, the plots and the table.
    if (!h.perPatchTolerance.empty()) {
        item("Tolerance", h.metric + " per patch: " + h.perPatchTolerance);
    } else {
        item("Tolerance", h.metric + " ≤ " + Fixed(h.tolerance, 2) +
                              (h.toleranceIsDefault
                                   ? " (default; set with --tolerance, --tolerance-by, --metric)"
                                   : ""));
    }
    item("Weights", h.weights);
    item("Pairing", h.pairing);
    item("Description", h.verbalMode + " terms");
    out += "</dl></header>";
}

void RenderSummary(const ReportModel &m, std::string &out) {
    size_t total = m.patches.size();
    out +=
        "<section id=\"summary\"><h2>Summary</h2><table><thead><tr><th class=\"t\">Metric</th>"
        "<th>Mean</th><th>Maximum</th><th class=\"t\">at patch</th>"
        "<th>95th percentile</th></tr></thead><tbody>";
    // The summaries are printed as computed by the caller, in the model's order.
    for (const MetricSummary &s : m.summaries) {
        out += "<tr>" + Cell(Escape(s.metric), "t") + Cell(Fixed(s.mean, 2)) +
               Cell(Fixed(s.max, 2)) + Cell(Escape(s.maxPatch), IdClass(s.maxPatch)) +
               Cell(Fixed(s.p95, 2)) + "</tr>";
    }
    // The passing count is an unsigned subtraction, so failCount must not be larger than the
    // number of patches.
    out += "</tbody></table><p>Patches: " + std::to_string(total) +
           "; passing: " + std::to_string(total - static_cast<size_t>(m.failCount)) +
           "; failing: " + std::to_string(m.failCount) +
           ". The 95th percentile is the smallest value that at least 95 % of the patches do "
           "not exceed.</p></section>";
}

// Chart and caption are both inserted as HTML, so model text in a caption needs escaping by the
// caller. The id must be unique in the page, and some are addressed by the style sheet.
std::string Figure(const std::string &id, const std::string &svgText, const std::string &caption) {
    return "<figure id=\"" + id + "\" class=\"plot\">" + svgText + "<figcaption>" + caption +
           "</figcaption></figure>";
}

// Patches in input order, for plots over the chart's layout.
std::vector<const PatchResult *> InFileOrder(const std::vector<PatchResult> &patches) {
    // Holds pointers into the model's vector rather than copies; they are good as long as that
    // vector is neither changed nor destroyed.
    std::vector<const PatchResult *> ordered;
    for (const PatchResult &p : patches) ordered.push_back(&p);
    // A stable sort, so patches with an equal fileOrder stay in their worst-first order and the
    // report comes out the same each time.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const PatchResult *a, const PatchResult *b) { return a->fileOrder < b->fileOrder; });
    return ordered;
}

// The floor is also the answer for an empty list or one without finite values, which keeps an axis
// built on it from having no height.
double FiniteMax(const std::vector<double> &values, double floor) {
    double m = floor;
    for (double v : values) {
        if (std::isfinite(v)) m = std::max(m, v);
    }
    return m;
}

// The labels follow the order of the pointers, so they match value lists built from the same
// vector.
std::vector<std::string> PatchIds(const std::vector<const PatchResult *> &ordered) {
    std::vector<std::string> ids;
    for (const PatchResult *p : ordered) ids.push_back(p->standardId);
    return ids;
}

// The bar chart for small charts, in input order. Passing and failing patches are two series, so
// that each has its own style and legend entry.
std::string DifferencePlot(const ReportModel &m, const std::vector<const PatchResult *> &ordered) {
    const ReportHeader &h = m.header;
    std::vector<double> within, over, all;
    for (const PatchResult *p : ordered) {
        // A patch has its value in one series and NAN in the other. Both lists therefore stay as
        // long as the list of IDs, and index i is the same patch in each.
        within.push_back(p->pass ? p->metricValue : NAN);
        over.push_back(p->pass ? NAN : p->metricValue);
        all.push_back(p->metricValue);
    }
    svg::Chart chart("plot-de-chart", h.metric + " per patch", 545, 300);
    chart.setCategories("patch (input order)", PatchIds(ordered));
    // Leaves 8 % of room above the larger of the highest value and the tolerance, so the limit
    // line stays in view. With a tolerance of 2, a maximum of 5 gives 5.4, and a maximum of 1
    // gives 2.16.
    chart.setYAxis(h.metric + " (colour-difference units)", 0.0,
                   FiniteMax(all, h.tolerance) * 1.08);
    // Green and red where the screen shows colour; light and dark grey, the
    // dashed line and the bars' outline where it prints in grey.
    svg::Style pass;
    pass.fill = "#8cc28c";
    pass.stroke = "#3d6b3d";
    pass.strokeWidth = 0.8;
    // Starts from the passing style, so both kinds of bar share an outline width.
    svg::Style fail = pass;
    fail.fill = "#a3161f";
    fail.stroke = "#000";
    svg::Style limit;
    limit.stroke = "#000";
    limit.dash = "7 4";
    limit.strokeWidth = 1.8;
    chart.setLegendBelow(true);
    chart.addBars("within tolerance", within, pass);
    chart.addBars("over tolerance", over, fail);
    // One tolerance is one line across the chart. Otherwise the code below marks each patch's own
    // limit at its bar.
    if (h.perPatchTolerance.empty()) {
        chart.addHorizontalLine("tolerance " + Fixed(h.tolerance, 2), h.tolerance, limit);
        return Figure("plot-de", chart.render(),
                      "Colour difference of each patch in the judging metric; bars above the "
                      "dashed tolerance line fail (drawn dark red).");
    }
    std::vector<double> xs, limits;
    for (size_t i = 0; i < ordered.size(); ++i) {
        // The half step puts a mark in the middle of its patch's slot: 0.5 for the first patch,
        // 1.5 for the second.
        xs.push_back(static_cast<double>(i) + 0.5);
        limits.push_back(ordered[i]->tolerance);
    }
    svg::Style mark;
    mark.stroke = "#000";
    mark.fill = "#fff";
    mark.strokeWidth = 1.2;
    mark.marker = svg::MarkerShape::kTriangle;
    chart.addPoints("tolerance of the patch", xs, limits, mark);
    return Figure("plot-de", chart.render(),
                  "Colour difference of each patch in the judging metric; a triangle marks "
                  "each patch's own tolerance, and bars above theirs fail (drawn dark red).");
}

// At most this many points draw a sorted distribution: for n values, the
// last of each of the buckets of consecutive ranks (so the largest is drawn).
constexpr size_t kCurvePoints = 400;

// Appends a sorted list to xs and ys as points of a cumulative curve. firstRank is how many values
// rank before this list, so two lists can continue one another on a common scale of total values.
void AddSortedCurve(const std::vector<double> &sorted, size_t total, size_t firstRank,
                    std::vector<double> &xs, std::vector<double> &ys) {
    size_t n = sorted.size();
    // Up to kCurvePoints values, buckets equals n and each value gets its own point. An empty list
    // gives 0 buckets, so the loop and its division are not reached.
    size_t buckets = std::min(n, kCurvePoints);
    for (size_t b = 0; b < buckets; ++b) {
        // Index of the bucket's last value. For n = 1000 and 400 buckets the first ends at 1000 /
        // 400 - 1 = 1, the second at 2000 / 400 - 1 = 4 and the last at 999. Multiplying before
        // dividing spreads the remainder over the buckets.
        size_t last = (b + 1) * n / buckets - 1;
        // When the first bucket holds several values, its smallest is drawn as well; otherwise the
        // curve would start above the true minimum.
        if (b == 0 && last > 0) {
            xs.push_back(100.0 * static_cast<double>(firstRank + 1) / static_cast<double>(total));
            ys.push_back(sorted[0]);
        }
        // The share of patches at or below this value, in percent. With 900 passing among 1000,
        // the first failing rank lies at 100 * 901 / 1000 = 90.1 and the last at 100.
        xs.push_back(100.0 * static_cast<double>(firstRank + last + 1) /
                     static_cast<double>(total));
        ys.push_back(sorted[last]);
    }
}

// The differences of a large chart sorted from best to worst: the share of
// patches below any level, the tolerance, and every failure marked (each
// failing rank's point, or the worst of each bucket of failures).
std::string DistributionPlot(const ReportModel &m) {
    const ReportHeader &h = m.header;
    std::vector<double> passing, failing;
    for (const PatchResult &p : m.patches) {
        // Values that are not finite have no rank, and would break the ordering that std::sort
        // relies on. They are left out, so total can be smaller than the number of patches.
        if (!std::isfinite(p.metricValue)) continue;
        (p.pass ? passing : failing).push_back(p.metricValue);
    }
    std::sort(passing.begin(), passing.end());
    std::sort(failing.begin(), failing.end());
    size_t total = passing.size() + failing.size();
    std::vector<double> xs, ys, fx, fy;
    AddSortedCurve(passing, total, 0, xs, ys);
    // The failing ranks continue after the passing ones, so the diamonds carry on where the curve
    // ends.
    AddSortedCurve(failing, total, passing.size(), fx, fy);
    // The drawn points are enough to scale the axis, because the largest value of each list is
    // among them.
    std::vector<double> all = ys;
    all.insert(all.end(), fy.begin(), fy.end());
    svg::Chart chart("plot-de-chart", h.metric + " of every patch, sorted", 545, 300);
    chart.setXAxis("patches at or below (% of " + std::to_string(total) + ")", 0.0, 100.0);
    chart.setYAxis(h.metric + " (colour-difference units)", 0.0,
                   FiniteMax(all, h.tolerance) * 1.08);
    svg::Style curve;
    curve.stroke = "#777";
    curve.strokeWidth = 1.8;
    svg::Style over;
    over.stroke = "#000";
    over.fill = "#000";
    over.strokeWidth = 1.0;
    over.marker = svg::MarkerShape::kDiamond;
    svg::Style limit;
    limit.stroke = "#000";
    limit.dash = "7 4";
    limit.strokeWidth = 1.8;
    chart.setLegendBelow(true);
    chart.addLine("within tolerance", xs, ys, curve);
    if (!fx.empty()) chart.addPoints("over tolerance", fx, fy, over);
    chart.addHorizontalLine("tolerance " + Fixed(h.tolerance, 2), h.tolerance, limit);
    std::string caption = "The judging metric of all " + std::to_string(total) +
                          " patches, smallest first: the curve's height at x % is the "
                          "difference that x % of the patches do not exceed.";
    if (m.failCount > 0) {
        caption +=
            " Every failure is a black diamond above the dashed tolerance line; the "
            "worst: ";
        // Names up to five patches from the front of the model. This relies on the worst-first
        // order and on failCount not exceeding the number of patches.
        size_t named = std::min<size_t>(static_cast<size_t>(m.failCount), 5);
        for (size_t i = 0; i < named; ++i) {
            caption += (i > 0 ? ", " : "") + Escape(DrawnLabel(PatchLabel(m.patches[i]))) + " (" +
                       Fixed(m.patches[i].metricValue, 2) + ")";
        }
        // Compares with the same ListedPatches that limits the table, so the caption and the table
        // further down cannot disagree.
        caption += ". The table below names " +
                   std::string(static_cast<size_t>(m.failCount) <= ListedPatches(m)
                                   ? "every failing patch."
                                   : "the worst " + std::to_string(ListedPatches(m)) + ".");
    }
    return Figure("plot-de", chart.render(), caption);
}

// Stands in for LightnessPlot in a large chart, using the same figure and chart ids; a page
// contains one of the two.
std::string LightnessDistributionPlot(const ReportModel &m) {
    std::vector<double> dl;
    for (const PatchResult &p : m.patches) {
        double d = p.sampleLab[0] - p.standardLab[0];
        // Differences that are not finite are dropped before sorting, and the percentages then
        // refer to the remaining ones.
        if (std::isfinite(d)) dl.push_back(d);
    }
    std::sort(dl.begin(), dl.end());
    std::vector<double> xs, ys;
    AddSortedCurve(dl, dl.size(), 0, xs, ys);
    // The axis covers at least -1 to 1, so zero is in view and tiny differences are not blown up
    // to full height.
    double lo = -1.0, hi = 1.0;
    // front() and back() must not be called on an empty vector; after the sort they are the
    // smallest and largest difference.
    if (!dl.empty()) {
        lo = std::min(lo, dl.front());
        hi = std::max(hi, dl.back());
    }
    svg::Chart chart("plot-dl-chart", "ΔL* of every patch, sorted (sample − standard)", 545, 300);
    chart.setXAxis("patches at or below (% of " + std::to_string(dl.size()) + ")", 0.0, 100.0);
    // Since lo is at most -1 and hi at least 1, multiplying moves both ends outwards: -3 becomes
    // -3.3.
    chart.setYAxis("ΔL* (lightness units)", lo * 1.1, hi * 1.1);
    svg::Style line;
    line.stroke = "#555";
    line.strokeWidth = 1.8;
    chart.setLegendBelow(true);
    chart.addLine("ΔL* (+ lighter, − darker)", xs, ys, line);
    return Figure("plot-dl", chart.render(),
                  "Lightness differences of all patches, darkest sample first: where the curve "
                  "is above zero the samples are lighter than their standards.");
}

// Draws a circle at each standard and an arrow to its sample. The four coordinate lists and the
// fills run in parallel, one entry per drawn patch.
std::string AbPlanePlot(const ReportModel &m) {
    std::vector<double> a0, b0, a1, b1;
    // One range serves both axes and contains at least -10 to 10, so nearly neutral patches do not
    // fill the plot with tiny distances.
    double lo = -10.0, hi = 10.0;
    // A large chart draws the arrows of its worst patches, those of the table.
    constexpr size_t kMostArrows = 200;
    // A large chart takes its patches from the front of the model, so those left out are the
    // better ones.
    size_t shown = IsLarge(m) ? std::min(ListedPatches(m), kMostArrows) : m.patches.size();
    for (size_t i = 0; i < shown; ++i) {
        const PatchResult &p = m.patches[i];
        a0.push_back(p.standardLab[1]);
        b0.push_back(p.standardLab[2]);
        a1.push_back(p.sampleLab[1]);
        b1.push_back(p.sampleLab[2]);
        for (double v : {p.standardLab[1], p.standardLab[2], p.sampleLab[1], p.sampleLab[2]}) {
            // Keeps NaN and infinities out of the axis range; the coordinates themselves were
            // stored above regardless.
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    }
    // A margin of 5 % of the range: -10 to 40 becomes -12.5 to 42.5.
    double pad = (hi - lo) * 0.05;
    svg::Chart chart("plot-ab-chart", "a*b* plane: standard → sample", 520, 500);
    chart.setLegendBelow(true);
    chart.setXAxis("a* (green − / red +)", lo - pad, hi + pad);
    chart.setYAxis("b* (blue − / yellow +)", lo - pad, hi + pad);
    // Equal scales make a length in the drawing mean the same colour difference in each direction.
    chart.setEqualAspect(true);
    svg::Style standard;
    standard.stroke = "#555";
    standard.fill = "#fff";
    standard.strokeWidth = 1.2;
    standard.marker = svg::MarkerShape::kCircle;
    svg::Style arrow;
    arrow.stroke = "#000";
    arrow.strokeWidth = 1.3;
    std::vector<std::string> fills;
    // Uses the same bound as the loop above, so fill i belongs to circle i.
    for (size_t i = 0; i < shown; ++i) fills.push_back(HexColour(m.patches[i].standardColour));
    chart.addPoints("standard", a0, b0, standard, fills);
    chart.addArrows("→ sample", a0, b0, a1, b1, arrow);
    std::string which = shown == m.patches.size()
                            ? std::string()
                            : " Only the " + std::to_string(shown) + " worst of " +
                                  std::to_string(m.patches.size()) + " patches are drawn.";
    return Figure("plot-ab", chart.render(),
                  "Each circle is a standard in its colour; its arrow points to the sample's "
                  "a*, b*. The arrow's length is the chromatic part of ΔE*ab." +
                      which);
}

// The differences themselves, all from one origin: where the a*b* plane's
// arrows are a few pixels long, this shows their direction and size. Equal
// axes; for ΔE*ab a tolerance is a circle (at ΔL* = 0).
std::string DeltaAbPlot(const ReportModel &m) {
    constexpr size_t kMostPoints = 1000;
    // Follows the same rule as the a*b* plane, but with a higher limit, since single points crowd
    // less than arrows.
    size_t shown = IsLarge(m) ? std::min(ListedPatches(m), kMostPoints) : m.patches.size();
    std::vector<double> pa, pb, fa, fb;
    std::vector<std::string> passFills, failFills;
    // Half the width of the plane, before the margin. It starts at 0.5 so that perfect matches
    // still give an axis with some extent.
    double reach = 0.5;
    for (size_t i = 0; i < shown; ++i) {
        const PatchResult &p = m.patches[i];
        // Sample minus standard, so a positive difference means redder in a* and yellower in b*.
        double da = p.sampleLab[1] - p.standardLab[1], db = p.sampleLab[2] - p.standardLab[2];
        (p.pass ? pa : fa).push_back(da);
        (p.pass ? pb : fb).push_back(db);
        (p.pass ? passFills : failFills).push_back(HexColour(p.sampleColour));
        for (double v : {da, db}) {
            if (std::isfinite(v)) reach = std::max(reach, std::fabs(v));
        }
    }
    const ReportHeader &h = m.header;
    // A circle is drawn when the metric's tolerance has that shape and one tolerance holds for all
    // patches.
    bool circle = h.toleranceIsCircle && h.perPatchTolerance.empty();
    // Widens the plane so that the circle fits even when the points lie well inside it; the next
    // step adds 12 %, so a reach of 2 becomes 2.24.
    if (circle && std::isfinite(h.tolerance)) reach = std::max(reach, h.tolerance);
    reach *= 1.12;
    svg::Chart chart("plot-dab-chart", "Δa*, Δb* of each patch (sample − standard)", 520, 500);
    chart.setXAxis("Δa* (− greener / redder +)", -reach, reach);
    chart.setYAxis("Δb* (− bluer / yellower +)", -reach, reach);
    chart.setEqualAspect(true);
    chart.setLegendBelow(true);
    svg::Style within;
    within.stroke = "#000";
    within.strokeWidth = 1.0;
    within.fill = "#fff";
    within.marker = svg::MarkerShape::kCircle;
    // The copy keeps the black outline; the thicker line, the diamond and the fill then set
    // failures apart without relying on colour.
    svg::Style over = within;
    over.strokeWidth = 2.0;
    over.fill = "#000";
    over.marker = svg::MarkerShape::kDiamond;
    if (circle) {
        std::vector<double> cx, cy;
        // Steps of 5 degrees. k runs to 72 inclusive, so the last point falls on the first again
        // and closes the ring.
        for (int k = 0; k <= 72; ++k) {
            double t = 2.0 * 3.14159265358979323846 * k / 72.0;
            cx.push_back(h.tolerance * std::cos(t));
            cy.push_back(h.tolerance * std::sin(t));
        }
        svg::Style ring;
        ring.stroke = "#a3161f";
        ring.dash = "7 4";
        ring.strokeWidth = 1.6;
        chart.addLine("tolerance ΔE*ab " + Fixed(h.tolerance, 2), cx, cy, ring);
    }
    chart.addPoints("within tolerance", pa, pb, within, passFills);
    // Without failures the series is left out rather than added empty.
    if (!fa.empty()) chart.addPoints("over tolerance", fa, fb, over, failFills);
    std::string caption =
        "Each point is a patch's a*, b* difference, filled with the sample's colour; "
        "circles pass, bold diamonds fail. The centre is a perfect match.";
    // The caption must explain the ring or its absence: drawn, left out because the tolerances
    // differ between patches, or left out because the metric has no circle here.
    if (circle) {
        caption +=
            " The dashed circle is the ΔE*ab tolerance (for a patch without lightness "
            "difference).";
    } else if (h.toleranceIsCircle) {
        caption += " The patches have tolerances of their own, so no one circle is drawn.";
    } else {
        caption += " The " + h.metric +
                   " tolerance is not a circle in this plane (it weighs lightness, chroma and "
                   "hue apart), so none is drawn.";
    }
    if (shown < m.patches.size()) {
        caption += " Only the " + std::to_string(shown) + " worst of " +
                   std::to_string(m.patches.size()) + " patches are drawn.";
    }
    return Figure("plot-dab", chart.render(), caption);
}

// The bar chart of lightness for small charts, in the same input order as DifferencePlot, so that
// the two can be compared patch by patch.
std::string LightnessPlot(const std::vector<const PatchResult *> &ordered) {
    std::vector<double> dl;
    double lo = -1.0, hi = 1.0;
    for (const PatchResult *p : ordered) {
        double d = p->sampleLab[0] - p->standardLab[0];
        // Stored even when it is not finite, unlike in the sorted curve: dropping one would shift
        // the bars after it away from their IDs. The axis range below ignores such values.
        dl.push_back(d);
        if (std::isfinite(d)) {
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
    }
    svg::Chart chart("plot-dl-chart", "ΔL* per patch (sample − standard)", 545, 300);
    chart.setCategories("patch (input order)", PatchIds(ordered));
    chart.setYAxis("ΔL* (lightness units)", lo * 1.1, hi * 1.1);
    svg::Style bars;
    bars.fill = "#555";
    bars.stroke = "none";
    chart.setLegendBelow(true);
    chart.addBars("ΔL* (+ lighter, − darker)", dl, bars);
    return Figure("plot-dl", chart.render(),
                  "Lightness difference of each patch: above zero the sample is lighter than its "
                  "standard, below zero darker.");
}

std::string SpectrumPlots(const ReportModel &m) {
    std::string charts;
    int count = 0;
    for (const PatchResult &p : m.patches) {
        // Counts the charts drawn, not the patches visited, so a patch without spectra does not
        // use up a place.
        if (count == kSpectrumPlots) break;
        // Both spectra are needed, and testing them here makes the dereferences below valid.
        if (!p.standardSpectrum || !p.sampleSpectrum) continue;
        // The vector named std does not get in the way of names such as std::string below, because
        // the lookup before :: ignores variables.
        std::vector<double> nm, std, smp;
        for (int i = 0; i < kSpectrumLength; ++i) {
            // Wavelengths follow from the index: 0 is 400 nm and 30 is 700 nm, the ends of the
            // fixed x axis.
            nm.push_back(400.0 + 10.0 * i);
            std.push_back((*p.standardSpectrum)[static_cast<size_t>(i)]);
            smp.push_back((*p.sampleSpectrum)[static_cast<size_t>(i)]);
        }
        // Both curves are joined for the maximum, so that one y axis fits the two.
        std::vector<double> both = std;
        both.insert(both.end(), smp.begin(), smp.end());
        std::string title = DrawnLabel(PatchLabel(p) + (p.name.empty() ? "" : " " + p.name)) +
                            ": " + m.header.metric + " " + Fixed(p.metricValue, 2);
        // The running number keeps the chart ids distinct within the page.
        svg::Chart chart("plot-spectra-" + std::to_string(count), title, 355, 250);
        chart.setXAxis("wavelength (nm)", 400, 700);
        chart.setYAxis("reflectance (%)", 0.0, FiniteMax(both, 1.0) * 1.05);
        svg::Style standard;
        standard.stroke = "#000";
        standard.strokeWidth = 1.8;
        svg::Style sample;
        sample.stroke = "#444";
        sample.strokeWidth = 1.8;
        sample.dash = "6 3";
        chart.setLegendBelow(true);
        chart.addLine("standard", nm, std, standard);
        chart.addLine("sample", nm, smp, sample);
        charts += chart.render();
        ++count;
    }
    // No figure at all, rather than an empty frame with a caption about 0 pairs.
    if (count == 0) return "";
    return Figure("plot-spectra", "<div class=\"plots\">" + charts + "</div>",
                  "Reflectance spectra of the " + std::to_string(count) +
                      " worst spectral pairs: standard solid, sample dashed.");
}

// Series styles told apart in grey print by dash and marker as well as shade.
svg::Style InkStyle(size_t index) {
    // The three tables are read with the same index, so the fifth ink looks like the first again.
    // Index 1 gives a dark grey line dashed "6 3" with filled squares; even indices have white
    // markers.
    static const char *const kShades[] = {"#000", "#555", "#333", "#777"};
    static const char *const kDashes[] = {"", "6 3", "2 2", "9 3 2 3"};
    static const svg::MarkerShape kMarkers[] = {
        svg::MarkerShape::kCircle, svg::MarkerShape::kSquare, svg::MarkerShape::kTriangle,
        svg::MarkerShape::kDiamond};
    svg::Style s;
    s.stroke = kShades[index % 4];
    s.fill = index % 2 == 0 ? "#fff" : kShades[index % 4];
    s.dash = kDashes[index % 4];
    s.marker = kMarkers[index % 4];
    s.strokeWidth = 1.8;
    return s;
}

svg::Style BarStyle() {
    svg::Style s;
    s.fill = "#777";
    s.stroke = "#000";
    s.strokeWidth = 1.0;
    return s;
}

// The tint whose nominal value is nearest 75 %, where print contrast is read.
const TintResult *ContrastTint(const InkResult &ink) {
    // Returns a pointer into ink.tints, or null for an ink without tints. The strict comparison
    // keeps the first of two equally near tints: with 70 and 80, the one listed first.
    const TintResult *best = nullptr;
    for (const TintResult &t : ink.tints) {
        if (best == nullptr || std::abs(t.nominal - 75) < std::abs(best->nominal - 75)) best = &t;
    }
    return best;
}

// The solid's patch ID serves as the name of an unnamed ink.
std::string InkName(const InkResult &ink) { return ink.name.empty() ? ink.solidId : ink.name; }

// "cyan (1)": the response by name, its number beside it.
std::string ResponseText(const InkResult &ink) {
    // The result is already escaped, so callers put it into a cell as it is; escaping it again
    // would show the entities as text.
    std::string number = std::to_string(ink.response);
    return ink.responseName.empty() ? number : Escape(ink.responseName) + " (" + number + ")";
}

// Returns the figures one after another, or an empty string when there are neither inks nor traps.
// The two groups are independent, so a file with overprints alone still gets its trap chart.
std::string PrintControlPlots(const PrintControlSection &pc) {
    std::string out;
    if (!pc.inks.empty()) {
        std::vector<std::string> names;
        std::vector<double> densities;
        for (const InkResult &ink : pc.inks) {
            names.push_back(InkName(ink));
            densities.push_back(ink.solidDensity);
        }
        svg::Chart chart("pc-density-chart", "Solid density per ink", 420, 280);
        chart.setCategories("ink", names);
        // The top is 10 % above the highest density, with 0.5 as the least maximum, so missing or
        // very low densities still give a usable axis.
        chart.setYAxis("density (D, net of paper)", 0.0, FiniteMax(densities, 0.5) * 1.1);
        chart.setLegendBelow(true);
        chart.addBars("solid density", densities, BarStyle());
        out += Figure("pc-density", chart.render(),
                      "Density of each solid through the response it is measured in.");

        svg::Chart tvi("pc-tvi-chart", "Tone value increase (dot gain)", 560, 300);
        // The tone value axis reaches at least 5 % before its margin. A gain that is not finite
        // counts as 0 in the search for the highest.
        double top = 5.0;
        for (const InkResult &ink : pc.inks) {
            for (const TintResult &t : ink.tints)
                top = std::max(top, std::isfinite(t.dotGain) ? t.dotGain : 0.0);
        }
        tvi.setXAxis("nominal tone value (%)", 0.0, 100.0);
        tvi.setYAxis("tone value increase (%)", 0.0, top * 1.15);
        for (size_t i = 0; i < pc.inks.size(); ++i) {
            // The curve starts at the paper and ends at the solid, both without gain, and has the
            // measured tints in between. Tints are appended in the model's order and are not
            // sorted here.
            std::vector<double> xs = {0.0}, ys = {0.0};
            for (const TintResult &t : pc.inks[i].tints) {
                xs.push_back(t.nominal);
                ys.push_back(t.dotGain);
            }
            xs.push_back(100.0);
            ys.push_back(0.0);
            // The ink's own colour where the screen shows it; its dash and
            // marker where it prints in grey.
            svg::Style style = InkStyle(i);
            // An ink with a known colour replaces the shade and the width alone; dash, marker and
            // marker fill remain those of InkStyle.
            if (pc.inks[i].colour) {
                style.stroke = HexColour(*pc.inks[i].colour);
                style.strokeWidth = 2.2;
            }
            tvi.addLine(InkName(pc.inks[i]), xs, ys, style);
        }
        out += Figure("pc-tvi", tvi.render(),
                      "Dot gain of each tint over its nominal value (Yule–Nielsen n = " +
                          Fixed(pc.nFactor, 2) + "); 0 % and 100 % have none by definition.");

        std::vector<std::string> contrastNames;
        std::vector<double> contrasts;
        for (const InkResult &ink : pc.inks) {
            const TintResult *t = ContrastTint(ink);
            // An ink without tints is skipped in both lists, which keeps names and values in step.
            if (t == nullptr) continue;
            contrastNames.push_back(InkName(ink));
            contrasts.push_back(t->printContrast);
        }
        if (!contrasts.empty()) {
            svg::Chart pcChart("pc-contrast-chart", "Print contrast per ink", 420, 280);
            pcChart.setCategories("ink (its tint nearest 75 %)", contrastNames);
            pcChart.setYAxis("print contrast (%)", 0.0, FiniteMax(contrasts, 10.0) * 1.1);
            pcChart.setLegendBelow(true);
            pcChart.addBars("print contrast", contrasts, BarStyle());
            out += Figure("pc-contrast", pcChart.render(),
                          "Print contrast of the tint nearest 75 % against its solid.");
        }
    }
    if (!pc.traps.empty()) {
        std::vector<std::string> names;
        std::vector<double> traps;
        for (const TrapResult &t : pc.traps) {
            names.push_back(t.overprintId);
            traps.push_back(t.trap);
        }
        svg::Chart chart("pc-trap-chart", "Apparent trap per overprint", 420, 280);
        chart.setCategories("overprint", names);
        // The axis goes to 100 % at least and grows when a trap is higher: 110 gives 115.5.
        chart.setYAxis("trap (%)", 0.0, std::max(100.0, FiniteMax(traps, 0.0) * 1.05));
        chart.setLegendBelow(true);
        chart.addBars("apparent trap (Preucil)", traps, BarStyle());
        out += Figure("pc-trap", chart.render(),
                      "Preucil's apparent trap of the ink printed second over the ink printed "
                      "first.");
    }
    return out;
}

// Writes the plots first and then the tables. As with the plots, a table without rows is left out
// together with its heading.
void RenderPrintControl(const PrintControlSection &pc, std::string &out) {
    out += "<section id=\"print-control\"><h2>Print control</h2><p>File " + Escape(pc.file) +
           ", paper " + Escape(pc.paperId) + ", density status " + Escape(pc.status) +
           "; all densities are net of the paper.</p><div class=\"plots\">" +
           PrintControlPlots(pc) + "</div>";
    if (!pc.inks.empty()) {
        out +=
            "<h3>Inks and tints</h3><table><thead><tr><th class=\"t\">Ink</th>"
            "<th class=\"t\">Patch</th><th>Nominal %</th><th>Response</th><th>Density</th>"
            "<th>Dot area %</th><th>Dot gain %</th><th>Print contrast %</th></tr></thead>"
            "<tbody>";
        for (const InkResult &ink : pc.inks) {
            // The solid opens its ink's rows with a nominal value of 100. Its dot area, gain and
            // contrast cells stay empty, but they must be there to keep the eight columns aligned.
            out += "<tr>" + Cell(Escape(InkName(ink)), "t") + Cell(Escape(ink.solidId), "t") +
                   Cell("100") + Cell(ResponseText(ink)) + Cell(Fixed(ink.solidDensity, 2)) +
                   Cell("") + Cell("") + Cell("") + "</tr>";
            for (const TintResult &t : ink.tints) {
                // The empty first cell shows that the tint belongs to the ink named above it; the
                // response is repeated because it belongs to the ink, not the tint.
                out += "<tr>" + Cell("", "t") + Cell(Escape(t.id), "t") +
                       Cell(std::to_string(t.nominal)) + Cell(ResponseText(ink)) +
                       Cell(Fixed(t.density, 2)) + Cell(Fixed(t.dotArea, 1)) +
                       Cell(Fixed(t.dotGain, 1)) + Cell(Fixed(t.printContrast, 1)) + "</tr>";
            }
        }
        out += "</tbody></table>";
    }
    if (!pc.traps.empty()) {
        out +=
            "<h3>Trap</h3><table><thead><tr><th class=\"t\">Printed second</th>"
            "<th class=\"t\">Printed first</th><th class=\"t\">Overprint</th><th>Trap %</th>"
            "</tr></thead><tbody>";
        for (const TrapResult &t : pc.traps) {
            out += "<tr>" + Cell(Escape(t.secondId), "t") + Cell(Escape(t.firstId), "t") +
                   Cell(Escape(t.overprintId), "t") + Cell(Fixed(t.trap, 1)) + "</tr>";
        }
        out += "</tbody></table>";
    }
    out += "</section>";
}

// These two metrics have columns of their own in the table, so a third would repeat one of them.
// The comparison is exact, so the model must spell the names with the same characters.
bool ShowsMetricColumn(const ReportHeader &h) { return h.metric != "ΔE*ab" && h.metric != "ΔE00"; }

void RenderPatchTable(const ReportModel &m, std::string &out) {
    const ReportHeader &h = m.header;
    bool metricColumn = ShowsMetricColumn(h);
    out +=
        "<section id=\"patches\"><h2>Patches, worst first</h2><p class=\"note\">Swatches: "
        "standard left, sample right, L*a*b* converted to sRGB (Bradford adaptation to D65) "
        "for the screen. Screen and print colours are approximate; a swatch marked * lies "
        "outside sRGB and is clipped.</p>"
        "<table id=\"patch-table\"><thead><tr><th class=\"t\">ID</th><th class=\"t\">Name</th>"
        "<th class=\"t\">Swatches</th><th>L* std</th><th>a* std</th><th>b* std</th>"
        "<th>L* smp</th><th>a* smp</th><th>b* smp</th><th>ΔE*ab</th><th>ΔE00</th><th>ΔH</th>";
    // The same flag decides over the heading here and the cell in the rows; if the two differed,
    // the cells after it would stand under the wrong headings.
    if (metricColumn) out += "<th>" + Escape(h.metric) + "</th>";
    out +=
        "<th>Tolerance</th><th class=\"t\">Description</th><th class=\"t\">Result</th></tr>"
        "</thead><tbody>";
    size_t listed = ListedPatches(m);
    for (size_t i = 0; i < listed; ++i) {
        const PatchResult &p = m.patches[i];
        // Marks a failing row for the style sheet, which sets it bold with a black bar at the
        // left.
        out += p.pass ? "<tr>" : "<tr class=\"f\">";
        std::string label = PatchLabel(p);
        // The class is chosen from the raw label, before escaping makes it longer, so the wrapping
        // limit applies to what the reader sees.
        out += Cell(Escape(label), IdClass(label)) + Cell(Escape(p.name), "t n");
        // The clip mark has a place of its own after the swatches, so that
        // a marked row's swatches stand where the others' do.
        bool clipped = p.standardColour.clipped || p.sampleColour.clipped;
        out += "<td class=\"sw\"><i style=\"background:" + HexColour(p.standardColour) +
               "\">&#160;</i><i style=\"background:" + HexColour(p.sampleColour) +
               "\">&#160;</i><b>" + (clipped ? "*" : "&#160;") + "</b></td>";
        for (double v : p.standardLab) out += Cell(Fixed(v, 2));
        for (double v : p.sampleLab) out += Cell(Fixed(v, 2));
        out += Cell(Fixed(p.deltaEab, 2)) + Cell(Fixed(p.deltaE00, 2)) + Cell(Fixed(p.deltaH, 2));
        if (metricColumn) out += Cell(Fixed(p.metricValue, 2));
        // The source of a patch's tolerance is shown below the number when tolerances differ and a
        // source is known. It is escaped on its own, because the cell as a whole contains markup.
        out += Cell(Fixed(p.tolerance, 2) +
                    (h.perPatchTolerance.empty() || p.toleranceSource.empty()
                         ? std::string()
                         : "<small>" + Escape(p.toleranceSource) + "</small>"));
        out += Cell(Escape(Description(p)), "t");
        out += Cell(p.pass ? "✓ pass" : "✗ FAIL", "t");
        out += "</tr>\n";
    }
    out += "</tbody></table>";
    // The note appears when rows were left out. Whether it can say that the failures are all
    // listed follows from failCount and rests on the failing patches standing first in the model.
    if (listed < m.patches.size()) {
        out += "<p class=\"note\" id=\"table-note\">The " + std::to_string(listed) + " worst of " +
               std::to_string(m.patches.size()) + " patches" +
               (static_cast<size_t>(m.failCount) <= listed
                    ? std::string(", every failing one among them")
                    : ", of " + std::to_string(m.failCount) + " failing") +
               ". Every patch: <code>tintora report --full-table</code>, or as CSV: "
               "<code>tintora compare STANDARD SAMPLE --format csv</code>.</p>";
    }
    out += "</section>";
}

}  // namespace

std::string RenderHtmlReport(const ReportModel &model) {
    std::string out;
    // A rough guess of 900 bytes per listed row, to save repeated copying while the string grows;
    // a wrong guess costs time or memory, not correctness.
    out.reserve(4096 + ListedPatches(model) * 900);
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>" +
        Escape(model.header.title + ": " + model.header.sampleFile) + "</title><style>" +
        kStyleSheet + "</style></head><body>\n";
    RenderHeader(model, out);
    RenderSummary(model, out);
    out += "<section id=\"plots\"><h2>Plots</h2><div class=\"plots\">";
    // Large charts replace the two plots that have one bar per patch; the remaining plots limit
    // their own number of patches and are drawn either way.
    if (IsLarge(model)) {
        out += DistributionPlot(model);
        out += LightnessDistributionPlot(model);
    } else {
        std::vector<const PatchResult *> ordered = InFileOrder(model.patches);
        out += DifferencePlot(model, ordered);
        out += LightnessPlot(ordered);
    }
    out += AbPlanePlot(model);
    out += DeltaAbPlot(model);
    out += SpectrumPlots(model);
    out += "</div></section>\n";
    // The section is optional; without print control data the page goes straight on to the patch
    // table.
    if (model.printControl) RenderPrintControl(*model.printControl, out);
    RenderPatchTable(model, out);
    out += "<footer class=\"note\"><p>Made by tintora report.</p></footer></body></html>\n";
    return out;
}

}  // namespace report
