/*
 * Builds a two-dimensional chart as a string of SVG markup. The axis setters and add functions
 * just record ranges, ticks and series; the geometry is worked out in render(), so an axis may be
 * set before or after the series that use it. There plotFrame() derives the plot rectangle from
 * the chart size, legend and label lengths, and that frame is handed to the axis, series and
 * legend steps, which append to one string. mapX() and mapY() turn data into pixels from the frame
 * and the stored axis limits. Texts pass through Escape() and numbers through Coordinate() before
 * they reach the markup.
 */
#include "svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace svg {

namespace {

constexpr double kFontSize = 11.0;
// Goes with kFontSize: text is never measured, so legend room and label rotation rest on this
// estimate and it must change with the font size.
constexpr double kCharWidth = 6.2;  // average advance of an 11 px sans-serif glyph
// Distance from the centre, not a full width: a square marker is 7 px wide.
constexpr double kMarkerSize = 3.5;
// With more categories than this the axis shows numbers instead of names.
constexpr size_t kMaxCategoryLabels = 30;
constexpr double kLegendRow = 20.0;  // height of a legend laid out under the plot

bool Finite(double v) { return std::isfinite(v); }

// The leading space lets calls be chained straight after a tag name. The value is escaped but the
// name is not, so names must be literals.
std::string Attr(const char *name, const std::string &value) {
    return std::string(" ") + name + "=\"" + Escape(value) + "\"";
}

// Numbers are rounded to a tenth by Coordinate(), stroke widths included: 1.28 is written as 1.3.
std::string Attr(const char *name, double value) {
    return std::string(" ") + name + "=\"" + Coordinate(value) + "\"";
}

// Decimals that tell ticks of this step apart.
int TickDecimals(const std::vector<double> &ticks) {
    if (ticks.size() < 2) return 0;
    double step = std::fabs(ticks[1] - ticks[0]);
    if (!(step > 0.0) || step >= 1.0) return 0;
    // A step of 0.5 gives ceil(0.30) = 1 decimal, 0.05 gives ceil(1.30) = 2. The 1e-9 keeps a step
    // of 0.1, whose logarithm may come out a hair above 1, from getting a second decimal.
    return std::min(6, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

std::string TickLabel(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // Text made up of just these characters is some form of zero, so "-0.00" and "0.0" both become
    // "0".
    if (s.find_first_not_of("-0.") == std::string::npos) s = "0";  // no "-0"
    return s;
}

// Style attributes shared by every element of a series (set once on its group).
std::string GroupStyle(const Style &style) {
    // Children inherit these attributes from the group and can override them one by one, as the
    // per-point fills and the undashed line markers do.
    std::string out = Attr("stroke", style.stroke) + Attr("fill", style.fill);
    if (style.stroke != "none") out += Attr("stroke-width", style.strokeWidth);
    if (!style.dash.empty()) out += Attr("stroke-dasharray", style.dash);
    return out;
}

// Draws the marker centred on pixel position x, y. Every non-empty result is a single element
// ending in "/>"; renderSeries() relies on that to insert a fill just before the end.
std::string MarkerPath(MarkerShape shape, double x, double y) {
    const double r = kMarkerSize;
    std::string X = Coordinate(x), Y = Coordinate(y);
    switch (shape) {
        case MarkerShape::kNone:
            return "";
        case MarkerShape::kCircle:
            return "<circle" + Attr("cx", x) + Attr("cy", y) + Attr("r", r) + "/>";
        case MarkerShape::kSquare:
            return "<path d=\"M" + Coordinate(x - r) + " " + Coordinate(y - r) + "h" +
                   Coordinate(2 * r) + "v" + Coordinate(2 * r) + "h" + Coordinate(-2 * r) + "z\"/>";
        case MarkerShape::kTriangle:
            return "<path d=\"M" + X + " " + Coordinate(y - r * 1.2) + "L" + Coordinate(x + r) +
                   " " + Coordinate(y + r) + "L" + Coordinate(x - r) + " " + Coordinate(y + r) +
                   "z\"/>";
        case MarkerShape::kDiamond:
            return "<path d=\"M" + X + " " + Coordinate(y - r * 1.3) + "L" +
                   Coordinate(x + r * 1.3) + " " + Y + "L" + X + " " + Coordinate(y + r * 1.3) +
                   "L" + Coordinate(x - r * 1.3) + " " + Y + "z\"/>";
    }
    return "";
}

}  // namespace

// Works in one pass over the input, so the ampersands it adds are not escaped again. Both quote
// characters are replaced, which makes the result usable in attribute values as well as in element
// text.
std::string Escape(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Coordinate(double value) {
    // Keeps "nan" and "inf" out of the markup. Series code skips such points beforehand, as a 0
    // here would otherwise place them at the edge.
    if (!Finite(value)) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    // Whole numbers lose their decimal: "12.0" becomes "12". The next step then catches small
    // negatives, as -0.04 prints as "-0.0" and is cut to "-0".
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

// Returns ascending ticks at 1, 2 or 5 times a power of ten that enclose min to max; count is a
// target, not a promise. For 0 to 7.3 with count 6, the rough step 1.22 is raised to 2 and the
// ticks are 0, 2, 4, 6, 8. Limits in the wrong order are swapped.
std::vector<double> NiceTicks(double min, double max, int count) {
    if (!Finite(min) || !Finite(max)) return {0.0, 1.0};
    if (max < min) std::swap(min, max);
    if (max - min < 1e-12) {
        // An empty range is widened so that the logarithm below has a positive argument: 5 to 5
        // becomes 4.5 to 5.5, and 0 to 0 becomes -0.5 to 0.5.
        double pad = std::max(std::fabs(min) * 0.1, 0.5);
        min -= pad;
        max += pad;
    }
    double rough = (max - min) / std::max(1, count);
    double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= rough) break;
    }
    // The 1e-9 stops rounding noise from adding a whole extra step when a limit already lies on a
    // tick.
    double first = std::floor(min / step + 1e-9) * step;
    double last = std::ceil(max / step - 1e-9) * step;
    std::vector<double> ticks;
    // The added steps accumulate rounding error; the margin keeps the last tick from being lost to
    // it.
    for (double t = first; t <= last + step * 1e-6; t += step) {
        // A sum that should be zero may end as a tiny remainder, so it is snapped to exactly 0.
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0.0 : t);
    }
    return ticks;
}

Chart::Chart(std::string id, std::string title, double width, double height)
    : id_(std::move(id)), title_(std::move(title)), width_(width), height_(height) {
    x_.ticks = {0.0, 1.0};
    y_.ticks = {0.0, 1.0};
}

// With nice set, the axis grows to the outer ticks; otherwise it keeps the exact limits. For 380
// to 730 the ticks run from 350 to 750 in steps of 50: nice makes that the axis, while without it
// the axis stays 380 to 730 with ticks from 400 to 700. Since mapX() divides by the span, exact
// limits must differ.
void Chart::setXAxis(const std::string &label, double min, double max, bool nice) {
    categorical_ = false;
    x_.label = label;
    x_.ticks = NiceTicks(min, max, 8);
    x_.min = nice ? x_.ticks.front() : min;
    x_.max = nice ? x_.ticks.back() : max;
    if (!nice) {
        // Grid lines and tick labels are drawn outside the clip group, so ticks beyond the exact
        // limits would appear outside the frame.
        x_.ticks.erase(std::remove_if(x_.ticks.begin(), x_.ticks.end(),
                                      [&](double t) { return t < min || t > max; }),
                       x_.ticks.end());
    }
}

// Gives category i the unit interval from i to i + 1, so the axis runs from 0 to the number of
// names. An empty list still spans 1, which keeps the divisions by the span defined.
void Chart::setCategories(const std::string &label, const std::vector<std::string> &names) {
    categorical_ = true;
    x_.label = label;
    categories_ = names;
    x_.min = 0.0;
    x_.max = static_cast<double>(std::max<size_t>(1, names.size()));
    x_.ticks.clear();
    if (names.size() > kMaxCategoryLabels) {
        // Too many to name: number them (1-based, as in the table's file order).
        for (double t : NiceTicks(1.0, static_cast<double>(names.size()), 8)) {
            // NiceTicks() rounds outward, so numbers without a category are dropped: 40 names give
            // 0, 5, ..., 40 and the 0 goes.
            if (t >= 1.0 && t <= static_cast<double>(names.size())) x_.ticks.push_back(t);
        }
    }
}

void Chart::setYAxis(const std::string &label, double min, double max, bool nice) {
    y_.label = label;
    y_.ticks = NiceTicks(min, max, 6);
    y_.min = nice ? y_.ticks.front() : min;
    y_.max = nice ? y_.ticks.back() : max;
    if (!nice) {
        y_.ticks.erase(std::remove_if(y_.ticks.begin(), y_.ticks.end(),
                                      [&](double t) { return t < min || t > max; }),
                       y_.ticks.end());
    }
}

void Chart::addBars(const std::string &name, const std::vector<double> &values,
                    const Style &style) {
    // Bars have no x values: renderSeries() places value i over category i, so the values must be
    // in the order of the names.
    series_.push_back({Kind::kBars, name, style, {}, values, {}, {}, {}});
}

void Chart::addLine(const std::string &name, const std::vector<double> &xs,
                    const std::vector<double> &ys, const Style &style) {
    series_.push_back({Kind::kLine, name, style, xs, ys, {}, {}, {}});
}

void Chart::addPoints(const std::string &name, const std::vector<double> &xs,
                      const std::vector<double> &ys, const Style &style,
                      const std::vector<std::string> &fills) {
    Style s = style;
    // Points without a marker would draw nothing, so they fall back to circles.
    if (s.marker == MarkerShape::kNone) s.marker = MarkerShape::kCircle;
    series_.push_back({Kind::kPoints, name, s, xs, ys, {}, {}, fills});
}

void Chart::addArrows(const std::string &name, const std::vector<double> &x0,
                      const std::vector<double> &y0, const std::vector<double> &x1,
                      const std::vector<double> &y1, const Style &style) {
    // Tails go in x0 and y0, heads in x1 and y1; the arrowhead is put at the second pair.
    series_.push_back({Kind::kArrows, name, style, x0, y0, x1, y1, {}});
}

void Chart::addHorizontalLine(const std::string &name, double y, const Style &style) {
    // The level is kept as the single entry of y0; the line's extent comes from the frame when it
    // is drawn.
    series_.push_back({Kind::kHorizontal, name, style, {}, {y}, {}, {}, {}});
}

// Room needed beside the plot for the longest series name, or 0 when no series is named. A
// six-letter name takes 34 + 6 * 6.2 = 71.2 px, the 34 covering the sample and its gaps.
double Chart::legendWidth() const {
    double width = 0.0;
    for (const Series &s : series_) {
        if (!s.name.empty()) {
            width = std::max(width, 34.0 + kCharWidth * static_cast<double>(s.name.size()));
        }
    }
    return width;
}

bool Chart::namesCategories() const {
    return categorical_ && categories_.size() <= kMaxCategoryLabels;
}

// One label too wide for its band turns them all. With 12 names on 328 px a band is 27.3 px and
// 24.6 px of it may be used: three letters (18.6 px) fit, four (24.8 px) do not. The limit of 14
// matches the shortening in renderAxes() and must change with it.
bool Chart::rotatesCategoryLabels(double plotWidth) const {
    if (!namesCategories()) return false;
    double band = plotWidth / static_cast<double>(std::max<size_t>(1, categories_.size()));
    for (const std::string &n : categories_) {
        if (static_cast<double>(std::min<size_t>(n.size(), 14)) * kCharWidth > band * 0.9) {
            return true;
        }
    }
    return false;
}

// Subtracts the margins for axis texts, title and legend from the chart size. Without a legend, a
// 400 px wide chart leaves 400 - 58 - 14 = 328 px. Rotated category names hang lower and get 84 px
// under the plot instead of 46.
Chart::Frame Chart::plotFrame() const {
    Frame f;
    f.left = 58.0;
    f.top = 30.0;
    f.width = width_ - f.left - 14.0 - (legendBelow_ ? 0.0 : legendWidth());
    f.height = height_ - f.top - (rotatesCategoryLabels(f.width) ? 84.0 : 46.0) -
               (legendBelow_ ? kLegendRow : 0.0);
    if (equalAspect_) {
        // Uses the smaller scale for both axes, so a circle in data units stays a circle. An area
        // of 328 by 240 px with both axes spanning 20 units gets 12 px per unit and shrinks to 240
        // by 240.
        double scale = std::min(f.width / (x_.max - x_.min), f.height / (y_.max - y_.min));
        f.width = scale * (x_.max - x_.min);
        f.height = scale * (y_.max - y_.min);
    }
    return f;
}

// Values beyond the axis limits are not clamped and land outside the frame; the clip path in
// render() or the caller has to deal with them.
double Chart::mapX(const Frame &f, double x) const {
    return f.left + (x - x_.min) / (x_.max - x_.min) * f.width;
}

double Chart::mapY(const Frame &f, double y) const {
    // SVG y grows downward, hence the subtraction from the bottom edge: the axis minimum maps to
    // top + height and the maximum to top.
    return f.top + f.height - (y - y_.min) / (y_.max - y_.min) * f.height;
}

void Chart::renderAxes(const Frame &f, std::string &out) const {
    const double bottom = f.top + f.height;
    // Grid lines and y tick labels.
    out += "<g stroke=\"#ddd\" stroke-width=\"1\">";
    for (double t : y_.ticks) {
        double y = mapY(f, t);
        out += "<path d=\"M" + Coordinate(f.left) + " " + Coordinate(y) + "h" +
               Coordinate(f.width) + "\"/>";
    }
    if (!categorical_) {
        for (double t : x_.ticks) {
            double x = mapX(f, t);
            out += "<path d=\"M" + Coordinate(x) + " " + Coordinate(f.top) + "v" +
                   Coordinate(f.height) + "\"/>";
        }
    }
    out += "</g>";
    // A zero line, darker than the grid, where the data change sign.
    out += "<g stroke=\"#666\" stroke-width=\"1\">";
    // The comparisons are strict because a zero at an axis limit coincides with the frame.
    if (y_.min < 0.0 && y_.max > 0.0) {
        out += "<path d=\"M" + Coordinate(f.left) + " " + Coordinate(mapY(f, 0.0)) + "h" +
               Coordinate(f.width) + "\"/>";
    }
    if (!categorical_ && x_.min < 0.0 && x_.max > 0.0) {
        out += "<path d=\"M" + Coordinate(mapX(f, 0.0)) + " " + Coordinate(f.top) + "v" +
               Coordinate(f.height) + "\"/>";
    }
    out += "</g>";
    out += "<rect" + Attr("x", f.left) + Attr("y", f.top) + Attr("width", f.width) +
           Attr("height", f.height) + " fill=\"none\" stroke=\"#000\"/>";

    int yDecimals = TickDecimals(y_.ticks);
    out += "<g text-anchor=\"end\">";
    for (double t : y_.ticks) {
        // The y of an SVG text is its baseline, so 4 px more centres the digits on the grid line.
        out += "<text" + Attr("x", f.left - 5) + Attr("y", mapY(f, t) + 4) + ">" +
               TickLabel(t, yDecimals) + "</text>";
    }
    out += "</g>";

    if (namesCategories()) {
        bool rotate = rotatesCategoryLabels(f.width);
        double band = f.width / (x_.max - x_.min);
        out += rotate ? "<g text-anchor=\"end\">" : "<g text-anchor=\"middle\">";
        for (size_t i = 0; i < categories_.size(); ++i) {
            double x = f.left + (static_cast<double>(i) + 0.5) * band;
            double y = bottom + 14;
            std::string label =
                categories_[i].size() > 14 ? categories_[i].substr(0, 13) + "…" : categories_[i];
            out += "<text" + Attr("x", x) + Attr("y", y);
            if (rotate) {
                // Turns the label about its own anchor. With the text anchored at its end, it runs
                // up from the lower left and finishes under the middle of its band.
                out += " transform=\"rotate(-35 " + Coordinate(x) + " " + Coordinate(y) + ")\"";
            }
            // Escaping comes after shortening, so an entity such as "&amp;" cannot be cut in two.
            out += ">" + Escape(label) + "</text>";
        }
        out += "</g>";
    } else {
        int xDecimals = categorical_ ? 0 : TickDecimals(x_.ticks);
        out += "<g text-anchor=\"middle\">";
        for (double t : x_.ticks) {
            // A numbered category sits at the middle of its band.
            double x = categorical_ ? mapX(f, t - 0.5) : mapX(f, t);
            out += "<text" + Attr("x", x) + Attr("y", bottom + 15) + ">" + TickLabel(t, xDecimals) +
                   "</text>";
        }
        out += "</g>";
    }
    out += "<text text-anchor=\"middle\"" + Attr("x", f.left + f.width / 2) +
           Attr("y", usedHeight(f) - 6 - (legendBelow_ ? kLegendRow : 0.0)) + ">" +
           Escape(x_.label) + "</text>";
    double yLabelX = 14.0, yLabelY = f.top + f.height / 2;
    out += "<text text-anchor=\"middle\"" + Attr("x", yLabelX) + Attr("y", yLabelY) +
           " transform=\"rotate(-90 " + Coordinate(yLabelX) + " " + Coordinate(yLabelY) + ")\">" +
           Escape(y_.label) + "</text>";
}

// Draws one series inside a group that carries its style. Entries with a non-finite coordinate are
// left out, and lists of unequal length are read up to the shortest.
void Chart::renderSeries(const Frame &f, const Series &s, std::string &out) const {
    out += "<g" + GroupStyle(s.style);
    if (s.kind == Kind::kArrows) out += " marker-end=\"url(#" + Escape(id_) + "-arrow)\"";
    out += ">";
    switch (s.kind) {
        case Kind::kBars: {
            double band = f.width / (x_.max - x_.min);
            // Bars fill 80 % of their band, so a 10 px band holds an 8 px bar with 1 px on either
            // side. Under 3 px the gaps would be finer than a pixel, so the bars touch.
            double barWidth = band >= 3.0 ? band * 0.8 : band;
            // Bars start at zero, or at the nearest axis limit if zero is off the axis.
            double base = mapY(f, std::min(std::max(0.0, y_.min), y_.max));
            for (size_t i = 0; i < s.y0.size(); ++i) {
                // The position comes from the index, so a skipped value leaves its band empty and
                // does not shift the bars after it.
                if (!Finite(s.y0[i])) continue;
                double top = mapY(f, std::min(std::max(s.y0[i], y_.min), y_.max));
                double x = f.left + static_cast<double>(i) * band + (band - barWidth) / 2;
                // A rect needs its upper edge and a height that is not negative, so bars below
                // zero start at the base and extend down.
                out += "<rect" + Attr("x", x) + Attr("y", std::min(top, base)) +
                       Attr("width", barWidth) + Attr("height", std::fabs(base - top)) + "/>";
            }
            break;
        }
        case Kind::kLine: {
            std::string d;
            bool pen = false;
            for (size_t i = 0; i < s.x0.size() && i < s.y0.size(); ++i) {
                if (!Finite(s.x0[i]) || !Finite(s.y0[i])) {
                    // A missing value lifts the pen, and the next finite point starts a new
                    // subpath. The y values 1, 2, NaN, 4 give M, L, M: a gap, not a line bridging
                    // it.
                    pen = false;
                    continue;
                }
                d += (pen ? "L" : "M") + Coordinate(mapX(f, s.x0[i])) + " " +
                     Coordinate(mapY(f, s.y0[i]));
                pen = true;
            }
            if (!d.empty()) out += "<path fill=\"none\" d=\"" + d + "\"/>";
            if (s.style.marker != MarkerShape::kNone) {
                // Stops the dash pattern of the series from breaking up the marker outlines.
                out += "<g stroke-dasharray=\"none\">";
                for (size_t i = 0; i < s.x0.size() && i < s.y0.size(); ++i) {
                    if (!Finite(s.x0[i]) || !Finite(s.y0[i])) continue;
                    out += MarkerPath(s.style.marker, mapX(f, s.x0[i]), mapY(f, s.y0[i]));
                }
                out += "</g>";
            }
            break;
        }
        case Kind::kPoints:
            for (size_t i = 0; i < s.x0.size() && i < s.y0.size(); ++i) {
                if (!Finite(s.x0[i]) || !Finite(s.y0[i])) continue;
                std::string marker = MarkerPath(s.style.marker, mapX(f, s.x0[i]), mapY(f, s.y0[i]));
                if (i < s.fills.size() && marker.size() > 2) {
                    // Puts the fill before the closing "/>", where it overrides the one inherited
                    // from the group. Points beyond the end of the fills list keep the series
                    // fill.
                    marker.insert(marker.size() - 2, " fill=\"" + Escape(s.fills[i]) + "\"");
                }
                out += marker;
            }
            break;
        case Kind::kArrows:
            for (size_t i = 0; i < s.x0.size(); ++i) {
                if (i >= s.y0.size() || i >= s.x1.size() || i >= s.y1.size()) break;
                double ax = mapX(f, s.x0[i]), ay = mapY(f, s.y0[i]);
                double bx = mapX(f, s.x1[i]), by = mapY(f, s.y1[i]);
                // An arrow shorter than a pixel has no direction to show.
                if (!Finite(ax) || !Finite(ay) || !Finite(bx) || !Finite(by) ||
                    std::hypot(bx - ax, by - ay) < 1.0) {
                    continue;
                }
                out += "<path d=\"M" + Coordinate(ax) + " " + Coordinate(ay) + "L" +
                       Coordinate(bx) + " " + Coordinate(by) + "\"/>";
            }
            break;
        case Kind::kHorizontal:
            if (!s.y0.empty() && Finite(s.y0[0])) {
                out += "<path d=\"M" + Coordinate(f.left) + " " + Coordinate(mapY(f, s.y0[0])) +
                       "h" + Coordinate(f.width) + "\"/>";
            }
            break;
    }
    out += "</g>";
}

// Lists the named series in the order they were added, as a column beside the plot or as one row
// beneath it; y is the middle of the current row. Frame and legendBelow_ must be those used by
// plotFrame(), which reserved the space.
void Chart::renderLegend(const Frame &f, std::string &out) const {
    double x = f.left + f.width + 12.0;
    double y = f.top + 6.0;
    if (legendBelow_) {
        x = f.left;
        y = usedHeight(f) - 10.0;
    }
    out += "<g class=\"legend\">";
    for (const Series &s : series_) {
        if (s.name.empty()) continue;
        out += "<g" + GroupStyle(s.style) + ">";
        switch (s.kind) {
            case Kind::kBars:
                out += "<rect" + Attr("x", x) + Attr("y", y - 5) + " width=\"16\" height=\"10\"/>";
                break;
            case Kind::kPoints:
                out += MarkerPath(s.style.marker, x + 8, y);
                break;
            case Kind::kArrows:
                out += "<path d=\"M" + Coordinate(x) + " " + Coordinate(y) + "h16\"" +
                       " marker-end=\"url(#" + Escape(id_) + "-arrow)\"/>";
                break;
            case Kind::kLine:
            case Kind::kHorizontal:
                out += "<path d=\"M" + Coordinate(x - 2) + " " + Coordinate(y) + "h20\"/>";
                if (s.style.marker != MarkerShape::kNone) {
                    out += "<g stroke-dasharray=\"none\">" + MarkerPath(s.style.marker, x + 8, y) +
                           "</g>";
                }
                break;
        }
        // The group is closed before the text so that the name does not take on the stroke and
        // fill of the series.
        out +=
            "</g><text" + Attr("x", x + 24) + Attr("y", y + 4) + ">" + Escape(s.name) + "</text>";
        if (legendBelow_) {
            // Moves past the sample and the estimated text: a six-letter name advances x by 77.2
            // px.
            x += 40.0 + kCharWidth * static_cast<double>(s.name.size());
        } else {
            y += 17.0;
        }
    }
    out += "</g>";
}

// Equal scaling can leave part of the requested size unused, so the image is trimmed to the plot
// plus the margins of plotFrame(). A 240 px plot with no legend gives 58 + 240 + 14 = 312 px.
// Otherwise the requested width stands.
double Chart::usedWidth(const Frame &f) const {
    return equalAspect_ ? f.left + f.width + 14.0 + (legendBelow_ ? 0.0 : legendWidth()) : width_;
}

double Chart::usedHeight(const Frame &f) const {
    return equalAspect_ ? f.top + f.height + 46.0 + (legendBelow_ ? kLegendRow : 0.0) : height_;
}

// Later SVG elements paint over earlier ones, so the axes come first and the series follow in the
// order they were added. It changes no state and can be called repeatedly.
std::string Chart::render() const {
    Frame f = plotFrame();
    double width = std::ceil(usedWidth(f)), height = std::ceil(usedHeight(f));
    std::string out;
    out.reserve(4096);
    // Labelled by aria-label and styled through style="" rather than by
    // presentation attributes, which HTML checkers do not all know on <svg>.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\"" +
           Attr("viewBox", "0 0 " + Coordinate(width) + " " + Coordinate(height)) +
           Attr("width", width) + Attr("height", height) + Attr("aria-label", title_) +
           " style=\"font:" + Coordinate(kFontSize) +
           "px 'DejaVu Sans',Arial,sans-serif\"><title>" + Escape(title_) + "</title>";
    // Ids are shared by a whole HTML page, so charts placed on the same page need different id_
    // values, or their clip and arrow references would collide.
    out += "<defs><clipPath" + Attr("id", id_ + "-clip") + "><rect" + Attr("x", f.left) +
           Attr("y", f.top) + Attr("width", f.width) + Attr("height", f.height) + "/></clipPath>";
    // One arrowhead serves the whole chart, as all arrow series refer to the same id; it takes the
    // stroke colour of the first of them.
    for (const Series &s : series_) {
        if (s.kind != Kind::kArrows) continue;
        out += "<marker" + Attr("id", id_ + "-arrow") +
               " viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"7\" "
               "markerHeight=\"7\" markerUnits=\"userSpaceOnUse\" orient=\"auto\">"
               "<path d=\"M0 1L10 5L0 9z\"" +
               Attr("fill", s.style.stroke) + " stroke=\"none\"/></marker>";
        break;
    }
    out += "</defs>";
    out += "<text font-weight=\"bold\"" + Attr("x", f.left) + " y=\"18\">" + Escape(title_) +
           "</text>";
    renderAxes(f, out);
    // Just the series are clipped to the plot; axis texts and the legend lie outside it and must
    // stay out of this group.
    out += "<g" + Attr("clip-path", "url(#" + id_ + "-clip)") + ">";
    for (const Series &s : series_) renderSeries(f, s, out);
    out += "</g>";
    renderLegend(f, out);
    out += "</svg>";
    return out;
}

}  // namespace svg
