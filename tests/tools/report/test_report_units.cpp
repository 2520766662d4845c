/*
 * Checks the numbers behind a colour report and the HTML page made from them. The statistics and
 * colour conversion are called directly with small inputs whose results can be worked out by hand.
 * The page tests fill a ReportModel, render it with RenderHtmlReport and search the returned
 * string for exact fragments, so a change of wording, attribute order or number format in the
 * renderer shows up here. MarkupFault adds a nesting check on the whole page, and CountOf tells
 * one occurrence from several. The fixture tests share a two-patch model, rebuilt for each test,
 * which they alter and render again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../svg/markup_balance.h"
#include "html_report.h"
#include "report_stats.h"
#include "screen_colour.h"

namespace {

using report::PatchResult;

// Nearest rank returns a value from the list, without interpolation: the one at position ceil(p /
// 100 * n) in ascending order. For 20 values that is ceil(19.0) = 19, and for two values ceil(1.9)
// = 2, so the larger one. An empty list, or one holding a NaN, gives NaN instead of a number that
// looks valid.
TEST(ReportStats, NearestRankPercentile) {
    std::vector<double> twenty, hundred;
    for (int i = 1; i <= 20; ++i) twenty.push_back(i);
    // Filled in descending order, so a function that indexed the list without ordering it would
    // return 6 here, not 95.
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(report::NearestRankPercentile(twenty, 95.0), 19.0);
    EXPECT_EQ(report::NearestRankPercentile(hundred, 95.0), 95.0) << "input order does not matter";
    EXPECT_EQ(report::NearestRankPercentile({4.2}, 95.0), 4.2);
    EXPECT_EQ(report::NearestRankPercentile({3.0, 1.0}, 95.0), 3.0);
    EXPECT_TRUE(std::isnan(report::NearestRankPercentile({}, 95.0)));
    EXPECT_TRUE(std::isnan(report::NearestRankPercentile({1.0, NAN}, 95.0)));
}

// The mean is (1 + 3 + 3 + 2) / 4 = 2.25, and the 95th percentile of four values is the fourth in
// order, ceil(3.8) = 4.
TEST(ReportStats, SummaryNamesTheWorstPatchAndNeverHidesNaN) {
    report::MetricSummary s = report::Summarise("ΔE00", {1.0, 3.0, 3.0, 2.0}, {"a", "b", "c", "d"});
    EXPECT_DOUBLE_EQ(s.mean, 2.25);
    EXPECT_EQ(s.max, 3.0);
    EXPECT_EQ(s.maxPatch, "b") << "the first of equal maxima";
    EXPECT_EQ(s.p95, 3.0);
    // A NaN counts as the maximum even though 5.0 follows it, and its patch "b" is the one named.
    // An ordinary greater-than comparison is false for NaN and would pass over it.
    report::MetricSummary n = report::Summarise("ΔE00", {1.0, NAN, 5.0}, {"a", "b", "c"});
    EXPECT_TRUE(std::isnan(n.max));
    EXPECT_EQ(n.maxPatch, "b");
}

// Expected order: the NaN of "c" first, then 4.0 for "b" and "d", 1.0 for "a" and 0.5 for "e". The
// equal pair keeps its input order, so the table comes out the same from run to run.
TEST(ReportStats, WorstFirstWithUnjudgedPatchesOnTop) {
    std::vector<PatchResult> patches(5);
    const double values[] = {1.0, 4.0, NAN, 4.0, 0.5};
    for (int i = 0; i < 5; ++i) {
        patches[static_cast<size_t>(i)].standardId = std::string(1, static_cast<char>('a' + i));
        patches[static_cast<size_t>(i)].metricValue = values[i];
    }
    report::SortWorstFirst(patches);
    std::string order;
    for (const PatchResult &p : patches) order += p.standardId;
    EXPECT_EQ(order, "cbdae");
}

// Each case gives a colour with its own white, both on a scale where the white has Y = 100. Under
// D50 the white must come out as neutral 255, which requires adaptation to the white of sRGB. The
// grey follows from the sRGB curve: Y = 0.1842 encodes to about 0.466, or 119 of 255, within the
// one step allowed below.
TEST(ScreenColour, WhitesAndPrimariesLandWhereSrgbPutsThem) {
    struct Case {
        const char *what;
        double xyz[3], white[3];
        int r, g, b;
        bool clipped;
    } cases[] = {
        {"D50 white adapted to D65",
         {96.42, 100.0, 82.49},
         {96.42, 100.0, 82.49},
         255,
         255,
         255,
         false},
        {"D65 white", {95.047, 100.0, 108.883}, {95.047, 100.0, 108.883}, 255, 255, 255, false},
        {"sRGB red", {41.24, 21.26, 1.93}, {95.047, 100.0, 108.883}, 255, 0, 0, false},
        {"18 % grey under D50", {17.76, 18.42, 15.19}, {96.42, 100.0, 82.49}, 118, 118, 118, false},
        {"black", {0.0, 0.0, 0.0}, {96.42, 100.0, 82.49}, 0, 0, 0, false},
        {"saturated cyan outside sRGB", {13.0, 23.0, 52.0}, {96.42, 100.0, 82.49}, 0, 0, 0, true},
        {"NaN", {NAN, 10.0, 10.0}, {96.42, 100.0, 82.49}, 128, 128, 128, true},
    };
    for (const Case &c : cases) {
        report::ScreenColour colour = report::XyzToScreenColour(c.xyz, c.white);
        EXPECT_EQ(colour.clipped, c.clipped) << c.what;
        // Zeros together with clipped stand for "channels not checked", as in the cyan case. Black
        // is not clipped, so its zeros are compared, and the NaN case is clipped but still has its
        // mid grey 128 compared.
        if (c.clipped && c.r == 0 && c.g == 0 && c.b == 0) continue;  // only the flag matters
        EXPECT_NEAR(colour.r, c.r, 1) << c.what;
        EXPECT_NEAR(colour.g, c.g, 1) << c.what;
        EXPECT_NEAR(colour.b, c.b, 1) << c.what;
    }
}

class HtmlReportTest : public ::testing::Test {
  protected:
    // Builds a patch whose numbers can be told apart in the page: deltaEab is 1.5 times deltaE00,
    // so 3.5 goes with 5.25. The pass flag is passed in and not derived from de, so a caller has
    // to keep it consistent with the tolerance in the header.
    static PatchResult Patch(const std::string &id, const std::string &name, double de, bool pass) {
        PatchResult p;
        p.standardId = p.sampleId = id;
        p.name = name;
        p.standardLab = {50.0, 10.0, -10.0};
        p.sampleLab = {51.0, 11.0, -9.0};
        p.deltaEab = de * 1.5;
        p.deltaE00 = de;
        p.deltaH = 0.1;
        p.metricValue = de;
        p.verbal = {"Too Light", "On Target", "Too Yellow"};
        p.pass = pass;
        return p;
    }

    // The names hold a quote, angle brackets and an ampersand, the characters that need escaping.
    // Patches are stored worst first, as the renderer is expected to show them. failCount is a
    // separate field and must be kept in step with the pass flags by hand.
    void SetUp() override {
        model_.header.standardFile = "std\"<x>.txt";
        model_.header.sampleFile = "smp&.txt";
        model_.header.metric = "ΔE00";
        model_.header.tolerance = 2.0;
        model_.patches = {Patch("7", "<script>alert(1)</script>", 3.5, false),
                          Patch("2", "plain", 1.0, true)};
        model_.patches[0].fileOrder = 1;
        model_.failCount = 1;
        model_.summaries = {report::Summarise("ΔE00", {1.0, 3.5}, {"2", "7"})};
    }

    report::ReportModel model_;
};

TEST_F(HtmlReportTest, EscapesNamesAndFileNames) {
    std::string html = report::RenderHtmlReport(model_);
    // Searched over the whole page, so this also requires that the report has no script element of
    // its own.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("std&quot;&lt;x&gt;.txt"), std::string::npos);
    EXPECT_NE(html.find("smp&amp;.txt"), std::string::npos);
    EXPECT_EQ(MarkupFault(html), "");
}

TEST_F(HtmlReportTest, VerdictCountsFailuresAndNotesTheDefaultTolerance) {
    std::string html = report::RenderHtmlReport(model_);
    EXPECT_NE(html.find("✗ FAIL: 1 of 2 patches exceed ΔE00 2.00"), std::string::npos);
    EXPECT_NE(html.find("(default;"), std::string::npos);
    // The first render relied on the header's initial value for this flag. Both failCount and the
    // patch's pass flag change below, so that the verdict and the table describe the same result.
    model_.header.toleranceIsDefault = false;
    model_.failCount = 0;
    model_.patches[0].pass = true;
    html = report::RenderHtmlReport(model_);
    EXPECT_NE(html.find("✓ PASS: all 2 patches within ΔE00 ≤ 2.00"), std::string::npos);
    EXPECT_EQ(html.find("(default;"), std::string::npos);
}

TEST_F(HtmlReportTest, TableKeepsModelOrderAndMarksFailuresInText) {
    std::string html = report::RenderHtmlReport(model_);
    size_t table = html.find("id=\"patch-table\"");
    ASSERT_NE(table, std::string::npos);
    // The search starts at the table, so the same ID elsewhere in the page cannot match. Both
    // positions are asserted before they are compared, because npos is the largest size_t and
    // would make the order check meaningless.
    size_t worst = html.find("<tr class=\"f\"><td class=\"t id\">7</td>", table);
    size_t next = html.find("<tr><td class=\"t id\">2</td>", table);
    ASSERT_NE(worst, std::string::npos);
    ASSERT_NE(next, std::string::npos);
    EXPECT_LT(worst, next);
    EXPECT_NE(html.find("✗ FAIL</td>", worst), std::string::npos);
    EXPECT_NE(html.find("Too Light, Too Yellow"), std::string::npos) << "On Target is left out";
}

TEST_F(HtmlReportTest, OnePlotPerKindAndPrintControlOnlyWhenSet) {
    std::string html = report::RenderHtmlReport(model_);
    for (const char *id : {"plot-de", "plot-ab", "plot-dab", "plot-dl"}) {
        EXPECT_EQ(CountOf(html, std::string("<figure id=\"") + id + "\""), 1u) << id;
    }
    EXPECT_EQ(html.find("id=\"plot-spectra\""), std::string::npos) << "no spectra in the model";
    EXPECT_EQ(html.find("id=\"print-control\""), std::string::npos);

    // Spectra on one of the two patches are enough to bring up the spectral plot. The print
    // control section is optional as well, and its paper ID carries angle brackets to check
    // escaping there too.
    report::Spectrum flat{};
    flat.fill(50.0);
    model_.patches[0].standardSpectrum = flat;
    model_.patches[0].sampleSpectrum = flat;
    report::PrintControlSection pc;
    pc.paperId = "P<1>";
    report::InkResult ink;
    ink.solidId = "C100";
    ink.solidDensity = 1.3;
    ink.tints = {{"C50", 50, 0.5, 65.0, 15.0, 40.0}};
    pc.inks = {ink};
    pc.traps = {{"M100", "C100", "CM", 85.0}};
    model_.printControl = pc;
    html = report::RenderHtmlReport(model_);
    for (const char *id : {"plot-spectra", "pc-density", "pc-tvi", "pc-contrast", "pc-trap"}) {
        EXPECT_EQ(CountOf(html, std::string("<figure id=\"") + id + "\""), 1u) << id;
    }
    EXPECT_NE(html.find("paper P&lt;1&gt;"), std::string::npos);
    EXPECT_EQ(MarkupFault(html), "");
}

TEST_F(HtmlReportTest, DifferencePlotCircleOnlyForOneDeltaEabTolerance) {
    model_.patches[0].sampleColour = {200, 30, 40, false};
    model_.patches[1].sampleColour = {10, 120, 200, false};
    // Renders the model as it stands at each call, so changes made between calls take effect, and
    // cuts out just this figure so that shapes in other plots are not counted. If the figure or
    // its caption is missing, substr gets npos as its start and throws, which fails the test.
    auto dab = [this](std::string *caption) {
        std::string html = report::RenderHtmlReport(model_);
        size_t begin = html.find("<figure id=\"plot-dab\"");
        size_t end = html.find("</figure>", begin);
        std::string figure = html.substr(begin, end - begin);
        *caption = figure.substr(figure.find("<figcaption>"));
        return figure;
    };
    std::string caption;
    std::string figure = dab(&caption);
    // The sample colours as hex: 200, 30, 40 is c8, 1e, 28.
    EXPECT_NE(figure.find("fill=\"#c81e28\""), std::string::npos) << "points in their colours";
    EXPECT_NE(figure.find("fill=\"#0a78c8\""), std::string::npos);
    EXPECT_EQ(CountOf(figure, "fill=\"none\" d="), 0u) << "no circle for ΔE00";
    EXPECT_NE(caption.find("not a circle"), std::string::npos);
    model_.header.metric = "ΔE*ab";
    model_.header.toleranceIsCircle = true;
    figure = dab(&caption);
    EXPECT_EQ(CountOf(figure, "fill=\"none\" d="), 1u) << "the ΔE*ab tolerance circle";
    // toleranceIsCircle is still true here, so a per-patch tolerance text must override it.
    model_.header.perPatchTolerance = "TOLERANCE column, else 2.0000";
    figure = dab(&caption);
    EXPECT_EQ(CountOf(figure, "fill=\"none\" d="), 0u) << "no one circle for many tolerances";
    EXPECT_NE(caption.find("tolerances of their own"), std::string::npos);
}

TEST_F(HtmlReportTest, PerPatchTolerancesInTableAndVerdict) {
    model_.header.perPatchTolerance = "TOLERANCE column, PATCH_TYPE=solid:1.5000, else 2.0000";
    model_.patches[0].tolerance = 1.5;
    model_.patches[0].toleranceSource = "PATCH_TYPE=solid";
    model_.patches[1].tolerance = 3.0;
    model_.patches[1].toleranceSource = "TOLERANCE column";
    std::string html = report::RenderHtmlReport(model_);
    EXPECT_NE(html.find("✗ FAIL: 1 of 2 patches exceed their ΔE00 tolerances"), std::string::npos);
    EXPECT_NE(html.find("<td>1.50<small>PATCH_TYPE=solid</small></td>"), std::string::npos);
    EXPECT_NE(html.find("<td>3.00<small>TOLERANCE column</small></td>"), std::string::npos);
    EXPECT_NE(html.find("ΔE00 per patch: TOLERANCE column"), std::string::npos);
    EXPECT_EQ(MarkupFault(html), "");
    // A long ID may wrap; a short one stays on its line.
    model_.patches[1].standardId = model_.patches[1].sampleId = std::string(30, 'X');
    html = report::RenderHtmlReport(model_);
    EXPECT_NE(html.find("<td class=\"t id long\">" + std::string(30, 'X')), std::string::npos);
    EXPECT_NE(html.find("<td class=\"t id\">7</td>"), std::string::npos);
}

TEST_F(HtmlReportTest, SelfContained) {
    std::string html = report::RenderHtmlReport(model_);
    for (const char *external : {"http://", "https://", "src=", "<link", "@import", "url(http"}) {
        std::string rest = html;
        // The SVG namespace is a name, not a resource.
        for (size_t at; (at = rest.find("http://www.w3.org/2000/svg")) != std::string::npos;) {
            // 26 is the length of the namespace string. Each erase shortens the copy, so the loop
            // ends, and what remains is searched for real references.
            rest.erase(at, 26);
        }
        EXPECT_EQ(rest.find(external), std::string::npos) << external;
    }
    EXPECT_NE(html.find("@media print"), std::string::npos);
}

// A large chart lists its worst patches: every failing one up to 1000, at
// least 100, all of them on request; its plots do not grow with it.
TEST(HtmlReportLarge, TheTableListsTheWorstAndThePageStaysSmall) {
    // The expected rows are the number of failures held between 100 and 1000 once the chart is
    // above the limit: 3 becomes 100, 150 stays and 2000 becomes 1000.
    struct Case {
        size_t patches, failing;
        bool fullTable;
        size_t rows;
    } cases[] = {
        {500, 400, false, 500},     // at the limit: every patch, per-patch bars
        {501, 3, false, 100},       // above it: the worst 100
        {3000, 150, false, 150},    // every failure
        {3000, 2000, false, 1000},  // failures up to 1000
        {3000, 2000, true, 3000},   // --full-table
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.patches << " patches, " << c.failing << " failing");
        report::ReportModel model;
        model.fullTable = c.fullTable;
        model.failCount = static_cast<int>(c.failing);
        for (size_t i = 0; i < c.patches; ++i) {
            PatchResult p;
            p.standardId = p.sampleId = "P" + std::to_string(i);
            p.fileOrder = static_cast<int>(i);
            // Values fall steadily from 10 towards 1, so the model is already worst first and the
            // failing patches are exactly the first ones, as the pass flag below requires.
            p.metricValue = p.deltaE00 = p.deltaEab =
                10.0 - 9.0 * static_cast<double>(i) / static_cast<double>(c.patches);
            p.pass = i >= c.failing;
            model.patches.push_back(p);
        }
        std::string html = report::RenderHtmlReport(model);
        size_t table = html.find("id=\"patch-table\"");
        ASSERT_NE(table, std::string::npos);
        size_t rows = 0;
        // Counts to the end of the page, not the end of the table, so a further table placed after
        // this one would add to the count.
        for (size_t at = html.find("<tr", table); at != std::string::npos;
             at = html.find("<tr", at + 1)) {
            ++rows;
        }
        EXPECT_EQ(rows, c.rows + 1) << "rows after the header row";
        // Bars squeezed by thousands of patches must not round down to no width.
        EXPECT_EQ(html.find("width=\"0\""), std::string::npos);
        EXPECT_EQ(MarkupFault(html), "");
        if (c.patches > report::kLargeChart) {
            // Plots of a bounded number of points: the page grows with the rows only.
            EXPECT_LT(html.size(), 120000 + c.rows * 1200) << html.size();
            EXPECT_NE(html.find("sorted"), std::string::npos);
        }
    }
}

}  // namespace
