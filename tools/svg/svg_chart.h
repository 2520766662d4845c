// A small SVG writer for the few chart kinds the quality-control report draws:
// bars over categories, lines and points over numeric axes, arrows between
// points, reference lines, axes with units and a legend. Every series is
// told apart by grey level, dash pattern and marker shape as well as by
// colour, so that a chart stays readable when printed in grey.
#ifndef TINTORA_TOOL_SVG_CHART_H
#define TINTORA_TOOL_SVG_CHART_H

#include <string>
#include <vector>

namespace svg {

// Text with &, <, >, " and ' replaced by entities: safe in element content
// and in attribute values of both SVG and HTML.
std::string Escape(const std::string &text);

// A number as short as the drawing needs ("12.3", "-4", "0").
std::string Coordinate(double value);

enum class MarkerShape { kNone, kCircle, kSquare, kTriangle, kDiamond };

struct Style {
    std::string stroke = "#000";  // line and outline colour; "none" for no outline
    std::string fill = "none";    // area colour of bars and markers
    double strokeWidth = 1.5;
    std::string dash;  // SVG dash pattern, e.g. "6 3"; empty for solid
    MarkerShape marker = MarkerShape::kNone;
};

// Tick positions: "nice" steps (1, 2 or 5 times a power of ten) covering
// [min, max], about `count` of them.
std::vector<double> NiceTicks(double min, double max, int count);

class Chart {
  public:
    // `id` prefixes the chart's internal ids (arrowhead marker), so that several
    // charts can share one HTML page.
    Chart(std::string id, std::string title, double width, double height);

    // Numeric x axis; the range is widened to nice tick values when `nice` is set.
    void setXAxis(const std::string &label, double min, double max, bool nice = true);
    // Category x axis for bars: categories 0..n-1. Labels are drawn when they fit.
    void setCategories(const std::string &label, const std::vector<std::string> &names);
    void setYAxis(const std::string &label, double min, double max, bool nice = true);
    // Forces one unit of x to be as long as one unit of y (a*b* plane).
    void setEqualAspect(bool equal) { equalAspect_ = equal; }
    // Lays the legend out in one row under the plot instead of beside it,
    // which leaves a narrow chart its full width.
    void setLegendBelow(bool below) { legendBelow_ = below; }

    // One bar per category from 0 to the value; non-finite values draw no bar.
    void addBars(const std::string &name, const std::vector<double> &values, const Style &style);
    // A polyline; a non-finite point breaks the line.
    void addLine(const std::string &name, const std::vector<double> &xs,
                 const std::vector<double> &ys, const Style &style);
    // Markers only (style.marker; a circle when none is set). `fills`, when
    // given, colours each marker on its own (the patch's colour); the legend
    // shows style.fill.
    void addPoints(const std::string &name, const std::vector<double> &xs,
                   const std::vector<double> &ys, const Style &style,
                   const std::vector<std::string> &fills = {});
    // Arrows from (x0, y0) to (x1, y1), each with an arrowhead at its end.
    void addArrows(const std::string &name, const std::vector<double> &x0,
                   const std::vector<double> &y0, const std::vector<double> &x1,
                   const std::vector<double> &y1, const Style &style);
    // A horizontal reference line across the plot, named in the legend.
    void addHorizontalLine(const std::string &name, double y, const Style &style);

    // The <svg> element, with a <title> for assistive technology.
    std::string render() const;

  private:
    enum class Kind { kBars, kLine, kPoints, kArrows, kHorizontal };
    struct Series {
        Kind kind;
        std::string name;
        Style style;
        std::vector<double> x0, y0, x1, y1;
        std::vector<std::string> fills;  // per point (kPoints)
    };
    struct Axis {
        std::string label;
        double min = 0.0, max = 1.0;
        std::vector<double> ticks;
    };
    struct Frame {  // the plot area in pixels
        double left, top, width, height;
    };

    double legendWidth() const;
    bool namesCategories() const;
    bool rotatesCategoryLabels(double plotWidth) const;
    Frame plotFrame() const;
    // The drawing's size: the requested one, or less when an equal aspect
    // leaves part of it empty.
    double usedWidth(const Frame &f) const;
    double usedHeight(const Frame &f) const;
    double mapX(const Frame &f, double x) const;
    double mapY(const Frame &f, double y) const;
    void renderAxes(const Frame &f, std::string &out) const;
    void renderSeries(const Frame &f, const Series &s, std::string &out) const;
    void renderLegend(const Frame &f, std::string &out) const;

    std::string id_, title_;
    double width_, height_;
    Axis x_, y_;
    std::vector<std::string> categories_;
    bool categorical_ = false;
    bool equalAspect_ = false;
    bool legendBelow_ = false;
    std::vector<Series> series_;
};

}  // namespace svg

#endif  // TINTORA_TOOL_SVG_CHART_H
