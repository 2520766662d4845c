/*
 * Tests the SVG helpers and the chart by rendering small charts and measuring the text that comes
 * out. Small readers cut elements and attributes out of that text by string search, without an XML
 * parser, so they rely on the writer's spelling and attribute order. Geometry is mostly judged by
 * comparing shapes with each other, which leaves margins and scale free to change. Several tests
 * also pass the output to MarkupFault to check its nesting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "markup_balance.h"
#include "svg_chart.h"

namespace {

// SVG's y axis points down, so y is the top edge and y + height the bottom one.
struct Rect {
    double x, y, width, height;
};

// The value of attribute `name` in the element text, NaN when absent.
double NumberAttribute(const std::string &element, const std::string &name) {
    // The leading space keeps `width` from matching inside `stroke-width`. The 3 added below skips
    // that space, the equals sign and the opening quote.
    size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) return NAN;
    // stod stops at the closing quote, so the value need not be cut out first.
    return std::stod(element.substr(at + name.size() + 3));
}

// Finds the attribute as NumberAttribute does but returns its text up to the closing quote, or an
// empty string when it is absent.
std::string AttributeText(const std::string &element, const std::string &name) {
    size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) return "";
    size_t begin = at + name.size() + 3;
    return element.substr(begin, element.find('"', begin) - begin);
}

// The elements of text that start with "<" + start, in order.
std::vector<std::string> Elements(const std::string &text, const std::string &start) {
    std::vector<std::string> found;
    for (size_t at = text.find("<" + start); at != std::string::npos;
         at = text.find("<" + start, at + 1)) {
        // Only the opening tag is kept, up to its first '>', and not the content of the element.
        found.push_back(text.substr(at, text.find('>', at) - at + 1));
    }
    return found;
}

// A missing attribute becomes NaN, which makes later near comparisons fail instead of passing by
// chance.
Rect RectOf(const std::string &element) {
    return {NumberAttribute(element, "x"), NumberAttribute(element, "y"),
            NumberAttribute(element, "width"), NumberAttribute(element, "height")};
}

// The bars: <rect> elements of the series groups (the frame and clip rects
// come before the clipped group, the legend's after it).
std::vector<Rect> BarRects(const std::string &svgText) {
    // The clip-path attribute must be present, since substr throws when find returns npos. A
    // missing legend does no harm: npos as a length keeps the whole tail.
    std::string tail = svgText.substr(svgText.find("clip-path="));
    tail = tail.substr(0, tail.find("class=\"legend\""));
    std::vector<Rect> rects;
    for (const std::string &element : Elements(tail, "rect ")) rects.push_back(RectOf(element));
    return rects;
}

// The ampersand of each new entity must not be escaped again, so `<` gives `&lt;` and not
// `&amp;lt;`. Characters outside ASCII pass through unchanged.
TEST(SvgEscape, ReplacesEveryMarkupCharacter) {
    EXPECT_EQ(svg::Escape("<script>a&b\"c'</script>"),
              "&lt;script&gt;a&amp;b&quot;c&#39;&lt;/script&gt;");
    EXPECT_EQ(svg::Escape("ΔE00 ≤ 2"), "ΔE00 ≤ 2");
}

// -0.04 rounds to a negative zero and must lose its sign, and NaN becomes 0 because a coordinate
// has to be a number.
TEST(SvgCoordinate, ShortAndNeverNegativeZero) {
    struct Case {
        double value;
        const char *text;
    } cases[] = {{12.34, "12.3"}, {12.0, "12"}, {-0.04, "0"}, {-3.26, "-3.3"}, {NAN, "0"}};
    for (const Case &c : cases) EXPECT_EQ(svg::Coordinate(c.value), c.text) << c.value;
}

TEST(SvgNiceTicks, CoverTheRangeInOneTwoFiveSteps) {
    struct Case {
        double min, max;
    } cases[] = {{0.0, 2.16}, {-1.37, 1.06}, {400.0, 700.0}, {0.0, 0.013}, {-95.0, 120.0}};
    for (const Case &c : cases) {
        std::vector<double> ticks = svg::NiceTicks(c.min, c.max, 6);
        ASSERT_GE(ticks.size(), 3u) << c.min << ".." << c.max;
        EXPECT_LE(ticks.front(), c.min);
        EXPECT_GE(ticks.back(), c.max);
        double step = ticks[1] - ticks[0];
        // Scales the step to its leading digit: 0.5 is divided by 0.1 and gives 5. The 1e-9 guards
        // exact powers of ten, whose logarithm may fall just below a whole number and would then
        // give 10 instead of 1.
        double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 ||
                    std::fabs(mantissa - 5) < 1e-6)
            << "step " << step;
        if (c.min < 0 && c.max > 0) {
            // The search compares exactly, so a tick left at something like 1e-17 by repeated
            // addition would not count as zero.
            EXPECT_NE(std::find(ticks.begin(), ticks.end(), 0.0), ticks.end()) << "zero tick";
        }
    }
}

// A range without width must be widened on both sides of its value, and a NaN limit falls back to
// the axis from 0 to 1.
TEST(SvgNiceTicks, DegenerateRangesStillGiveAnAxis) {
    std::vector<double> flat = svg::NiceTicks(3.0, 3.0, 6);
    ASSERT_GE(flat.size(), 2u);
    EXPECT_LT(flat.front(), 3.0);
    EXPECT_GT(flat.back(), 3.0);
    EXPECT_EQ(svg::NiceTicks(NAN, 1.0, 6), (std::vector<double>{0.0, 1.0}));
}

TEST(SvgChart, BarHeightsAreProportionalToValues) {
    svg::Chart chart("c", "bars", 400, 300);
    chart.setCategories("patch", {"a", "b", "c", "d"});
    chart.setYAxis("value", 0.0, 10.0, false);
    svg::Style style;
    style.fill = "#777";
    chart.addBars("values", {10.0, 5.0, NAN, 2.5}, style);
    std::string out = chart.render();
    std::vector<Rect> bars = BarRects(out);
    ASSERT_EQ(bars.size(), 3u) << "a NaN value draws no bar";
    // Later bars are measured against the first, whose value 10 fills the axis. The tolerance of
    // 0.15 leaves room for coordinates printed to one decimal.
    double full = bars[0].height;
    EXPECT_NEAR(bars[1].height, full / 2, 0.15);
    // Since the NaN bar is absent, index 2 is category d, whose 2.5 is a quarter of 10.
    EXPECT_NEAR(bars[2].height, full / 4, 0.15);
    // Bars stand on the same baseline, left to right in category order.
    EXPECT_NEAR(bars[0].y + bars[0].height, bars[1].y + bars[1].height, 0.15);
    EXPECT_LT(bars[0].x, bars[1].x);
    EXPECT_LT(bars[1].x, bars[2].x);
    EXPECT_EQ(MarkupFault(out), "");
}

TEST(SvgChart, NegativeBarsHangBelowTheZeroLine) {
    svg::Chart chart("c", "signed", 400, 300);
    chart.setCategories("patch", {"a", "b"});
    chart.setYAxis("ΔL*", -2.0, 2.0, false);
    chart.addBars("", {1.0, -1.0}, svg::Style());
    std::vector<Rect> bars = BarRects(chart.render());
    ASSERT_EQ(bars.size(), 2u);
    // The bottom edge of the positive bar must meet the top edge of the negative one.
    EXPECT_NEAR(bars[0].y + bars[0].height, bars[1].y, 0.15) << "both start at zero";
    EXPECT_NEAR(bars[0].height, bars[1].height, 0.15);
}

// Sends markup in through the title, both axis labels, a category and a series name, since each of
// them reaches the output as text.
TEST(SvgChart, TextFromDataIsEscaped) {
    svg::Chart chart("c", "title <b>&", 400, 300);
    chart.setCategories("<i>x</i>", {"<script>", "ok"});
    chart.setYAxis("y \"unit\"", 0, 1);
    chart.addBars("series <img>", {0.5, 0.2}, svg::Style());
    std::string out = chart.render();
    EXPECT_EQ(out.find("<script>"), std::string::npos);
    EXPECT_EQ(out.find("<img>"), std::string::npos);
    EXPECT_EQ(out.find("<b>"), std::string::npos);
    EXPECT_NE(out.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(out.find("title &lt;b&gt;&amp;"), std::string::npos);
    EXPECT_EQ(MarkupFault(out), "");
}

TEST(SvgChart, LinesBreakAtMissingPoints) {
    svg::Chart chart("c", "line", 400, 300);
    chart.setXAxis("x", 0, 4);
    chart.setYAxis("y", 0, 4);
    chart.addLine("l", {0, 1, 2, 3, 4}, {0, 1, NAN, 3, 4}, svg::Style());
    std::string out = chart.render();
    std::vector<std::string> paths = Elements(out, "path fill=\"none\"");
    ASSERT_EQ(paths.size(), 1u);
    std::string d = AttributeText(paths[0], "d");
    // The NaN at x = 2 leaves the runs 0 to 1 and 3 to 4, each with one move and one line.
    // Bridging the gap would give one move and three lines.
    EXPECT_EQ(CountOf(d, "M"), 2u) << d;
    EXPECT_EQ(CountOf(d, "L"), 2u) << d;
}

TEST(SvgChart, ArrowsCarryOneArrowheadMarkerAndSkipZeroLengths) {
    svg::Chart chart("ab", "arrows", 400, 400);
    chart.setXAxis("a*", -10, 10);
    chart.setYAxis("b*", -10, 10);
    chart.setEqualAspect(true);
    // The arrows run from (0, 0) to (3, 4), from (1, 1) to itself and from (5, 5) to (2, 2), so
    // two have a length.
    chart.addArrows("std → smp", {0, 1, 5}, {0, 1, 5}, {3, 1, 2}, {4, 1, 2}, svg::Style());
    std::string out = chart.render();
    EXPECT_EQ(CountOf(out, "<marker id=\"ab-arrow\""), 1u);
    size_t group = out.find("marker-end=\"url(#ab-arrow)\">");
    ASSERT_NE(group, std::string::npos);
    // Cuts out only the arrow group, so that a path belonging to the marker's own definition is
    // not counted.
    std::string arrows = out.substr(group, out.find("</g>", group) - group);
    EXPECT_EQ(CountOf(arrows, "<path"), 2u) << "the zero-length arrow is left out";
    EXPECT_EQ(MarkupFault(out), "");
}

TEST(SvgChart, EqualAspectMakesUnitsEquallyLong) {
    svg::Chart chart("eq", "plane", 600, 600);
    chart.setXAxis("x", 0, 100, false);
    chart.setYAxis("y", 0, 50, false);
    chart.setEqualAspect(true);
    std::string out = chart.render();
    // Starts as NaN so that the ratio check fails if no frame is found.
    Rect frame{NAN, NAN, NAN, NAN};
    for (const std::string &element : Elements(out, "rect ")) {
        if (element.find("fill=\"none\" stroke=\"#000\"") != std::string::npos) {
            frame = RectOf(element);
        }
    }
    // 100 units by 50 must give a frame twice as wide as high, although the canvas is square.
    EXPECT_NEAR(frame.width / frame.height, 2.0, 0.01);
}

TEST(SvgChart, LegendNamesEverySeriesOnce) {
    svg::Chart chart("c", "legend", 500, 300);
    chart.setXAxis("nominal (%)", 0, 100);
    chart.setYAxis("gain (%)", 0, 30);
    svg::Style dashed;
    dashed.dash = "6 3";
    dashed.marker = svg::MarkerShape::kSquare;
    chart.addLine("cyan", {0, 50, 100}, {0, 20, 0}, svg::Style());
    chart.addLine("magenta", {0, 50, 100}, {0, 18, 0}, dashed);
    chart.addHorizontalLine("limit", 25, svg::Style());
    // An unnamed series, which must be drawn without adding a fourth legend entry.
    chart.addLine("", {0, 100}, {1, 1}, svg::Style());
    std::string out = chart.render();
    std::string legend = out.substr(out.find("class=\"legend\""));
    // The enclosing angle brackets make each name match a complete text element, not part of a
    // longer one.
    for (const char *name : {">cyan<", ">magenta<", ">limit<"}) {
        EXPECT_EQ(CountOf(legend, name), 1u) << name;
    }
    EXPECT_EQ(CountOf(legend, "<text"), 3u) << "an unnamed series has no entry";
    // The legend sample must repeat the dash pattern, or the two lines could not be told apart
    // there by their stroke.
    EXPECT_NE(legend.find("stroke-dasharray=\"6 3\""), std::string::npos);
    EXPECT_NE(out.find(">nominal (%)<"), std::string::npos);
    EXPECT_NE(out.find(">gain (%)<"), std::string::npos);
}

}  // namespace
