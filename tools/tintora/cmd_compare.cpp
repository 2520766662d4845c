// The compare subcommand: colour differences between a standard file and a
// sample file, pair by pair, with a summary and an optional pass/fail limit.
#include <tintora.h>
#include <tintora_batch.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "command.h"
#include "commands.h"
#include "illuminant_names.h"
#include "output.h"
#include "output_file.h"
#include "pairing.h"
#include "progress.h"
#include "row_pipeline.h"
#include "tolerance.h"

namespace tool {
namespace {

// The defaults and the column list are written out by hand here, so a change to an option in
// ParseSetup or to a column in PairHeader has to be carried over to this text.
const char kUsage[] =
    "usage: tintora compare STANDARD SAMPLE [options]\n\n"
    "Colour differences of each sample against its standard. Either file may hold spectra\n"
    "or L*a*b* (LAB_L LAB_A LAB_B) or XYZ (XYZ_X XYZ_Y XYZ_Z, converted under --illuminant;\n"
    "a file that states ILLUMINATION_NAME/OBSERVER_ANGLE must agree with it).\n\n"
    "  --illuminant NAME       illuminant/observer of the L*a*b* values (default D50/2)\n"
    "  --match id|name|order   pair by SAMPLE_ID (default), SAMPLE_NAME or row order\n"
    "  --repeats               a SAMPLE_ID (or name) may occur in many samples, each compared\n"
    "                          with the standard of that key (sheets of a run against aims)\n"
    "  --allow-unmatched       report samples without a partner on stderr and go on\n"
    "                          (default: they are reported and the run fails)\n"
    "  --de94 KL:KC            CIE94 weights (default 1:1)\n"
    "  --cmc L:C               CMC(l:c) weights (default 2:1)\n"
    "  --de2000 KL:KC          CIEDE2000 weights (default 1:1)\n"
    "  --verbal ab|ch          verbal description in a*/b* (default) or chroma/hue terms\n"
    "  --metamerism ILL1,ILL2  add the metamerism index (sum of the two Delta E*ab) and the\n"
    "                          DIN 6172 index between two illuminants, e.g. D65/10,A/10\n"
    "                          (both files spectral)\n"
    "  --tolerance X           exit with status 1 when any pair exceeds X (>= 0) in the metric\n"
    "  --tolerance-by FIELD=VALUE:TOL\n"
    "                          standards whose FIELD is VALUE (a prefix when VALUE ends in *)\n"
    "                          are judged by TOL, e.g. PATCH_TYPE=solid:1.5 or SAMPLE_NAME=C*:3;\n"
    "                          repeatable, the first that applies wins. A TOLERANCE column of\n"
    "                          the standards file comes before either\n"
    "  --metric NAME           de76, de94, cmc or de2000 (default de2000); named alone, it\n"
    "                          judges by its default: de76 3, de94 2, cmc 1, de2000 2\n"
    "  --quiet                 no verdict line on stderr\n"
    "  --summary FILE          write the summary table to FILE (CSV output: without it the\n"
    "                          summary goes to stderr)\n\n"
    "Columns per pair: STD_ID SMP_ID SAMPLE_NAME STD_L STD_A STD_B SMP_L SMP_A SMP_B DE76\n"
    "DE94 DE_CMC DE2000 DH (signed, positive when the sample lies counter-clockwise of the\n"
    "standard) and three verbal columns; then MI and DIN6172 with --metamerism and\n"
    "TOLERANCE, TOLERANCE_SOURCE and OVER_TOLERANCE when pairs are judged. A second table\n"
    "gives per metric the mean, the maximum, the pair with the maximum and the 95th\n"
    "percentile (nearest rank). A verdict line goes to stderr: PASS or FAIL, how many pairs\n"
    "are within their tolerance, and the worst pair.\n";

constexpr int kDecimals = 4;
// Row labels of the summary, indexed like PairTally::summaries. The values array in TallyChunk
// uses the same order: the four differences first, then the two metamerism figures, so that a run
// without --metamerism can take the first 4 entries and stop.
const char *const kSummaryNames[] = {"DE76", "DE94", "DE_CMC", "DE2000", "MI", "DIN6172"};

// What the command line says, plus one value that is known later: hasTolerance stays false until
// RunCompare has read the standards, because a tolerance column in that file can also cause pairs
// to be judged. Code that runs before that point must not branch on it.
struct CompareSetup {
    std::string standardPath, samplePath;
    Format format = Format::kCgats;
    MatchMode match = MatchMode::kId;
    std::string matchText;
    DifferenceSettings settings;
    bool hasTolerance = false;  // pairs are judged (set once the standards are read)
    bool metricNamed = false, quiet = false;
    TolerancePlan tolerances;
    std::string metric;
    // Index into PairDifference::de and kMetricSymbols; 3 is the DE2000 place, in line with the
    // de2000 that ParseSetup falls back to.
    int metricIndex = 3;
    bool allowUnmatched = false;
    std::string summaryPath;
    InputOptions options;
};

// Throws ToolError on the first value it refuses. RunCompare calls it before ReadStandards, so a
// wrong option is reported without reading through the measurements.
CompareSetup ParseSetup(const Arguments &args) {
    CompareSetup c;
    args.expectPositional({"STANDARD", "SAMPLE"});
    c.standardPath = args.positional()[0];
    c.samplePath = args.positional()[1];
    // The sample file is read twice: once to pair, before any output, then
    // for the differences. Standard input passes once.
    if (c.samplePath == "-") {
        throw ToolError(
            "compare: the SAMPLE file is read twice (pairing comes first), so it cannot "
            "be standard input; save it to a file (the STANDARD file may be -)");
    }
    c.format = ParseFormat(args.value("format", "cgats"));
    c.options = ReadInputOptions(args);
    DifferenceSettings &s = c.settings;
    s.illuminant = RequireIlluminantObserver(c.standardPath, "--illuminant",
                                             args.value("illuminant", "D50/2"));
    c.matchText = args.value("match", "id");
    c.match = ParseMatchMode(c.matchText);
    // The weights are parsed when their option is present; otherwise the defaults of
    // DifferenceSettings stand. The two pointers take the lightness weight and then the chroma
    // weight, so --cmc 2:1 means cmcL 2 and cmcC 1.
    if (args.has("de94")) ParseWeightPair("--de94", args.value("de94", ""), &s.de94L, &s.de94C);
    if (args.has("cmc")) ParseWeightPair("--cmc", args.value("cmc", ""), &s.cmcL, &s.cmcC);
    if (args.has("de2000"))
        ParseWeightPair("--de2000", args.value("de2000", ""), &s.de00L, &s.de00C);
    std::string verbal = args.value("verbal", "ab");
    if (verbal != "ab" && verbal != "ch") {
        throw ToolError("option --verbal: '" + verbal + "' is not ab or ch");
    }
    s.verbalMode = verbal == "ab" ? 0 : 1;
    s.metamerism = args.has("metamerism");
    if (s.metamerism) {
        std::vector<std::string> parts = Split(args.value("metamerism", ""), ',');
        if (parts.size() != 2) {
            throw ToolError("option --metamerism: expected two illuminants as ILL1,ILL2");
        }
        s.metamerismIll1 = RequireIlluminantObserver(c.standardPath, "--metamerism", parts[0]);
        s.metamerismIll2 = RequireIlluminantObserver(c.standardPath, "--metamerism", parts[1]);
    }
    TolerancePlan &t = c.tolerances;
    // Presence is recorded apart from the value, because 0 is an accepted tolerance and cannot
    // also mean "not given".
    t.hasGlobal = args.has("tolerance");
    if (t.hasGlobal) {
        t.global = ParseDoubleOption("--tolerance", args.value("tolerance", ""));
        if (t.global < 0.0) {
            throw ToolError("option --tolerance: " + args.value("tolerance", "") +
                            " is negative; a colour difference is never below 0");
        }
    }
    t.rules = ParseToleranceRules(args.values("tolerance-by"));
    c.metric = args.value("metric", "de2000");
    c.metricIndex = ParseMetric("--metric", c.metric);
    // The plan needs the metric as well as the limits: a metric named without a limit is judged by
    // that metric's default, which is why RunCompare also hands metricNamed to judges().
    t.metric = c.metricIndex;
    c.metricNamed = args.has("metric");
    c.quiet = args.has("quiet");
    c.allowUnmatched = args.has("allow-unmatched");
    c.summaryPath = args.value("summary", "");
    return c;
}

// Builds the keywords and column names, without rows. The columns must line up with the cells
// PairRow pushes: 14 fixed ones, 3 verbal ones, then 2 for metamerism and 3 for tolerances under
// the same two conditions, which makes 22 when both apply. hasTolerance must be final before this
// runs.
Table PairHeader(const CompareSetup &c, const StandardSet &standards,
                 const MeasurementReader &samples) {
    const DifferenceSettings &s = c.settings;
    Table table;
    table.name = "pairs";
    table.addKeyword("ILLUMINANT_OBSERVER", IlluminantObserverName(s.illuminant));
    table.addKeyword("STANDARD_FILE", standards.path);
    table.addKeyword("SAMPLE_FILE", samples.path());
    // The STANDARD_ and SAMPLE_ prefixes keep the notes of the two files apart when both carry the
    // same key.
    for (const auto &note : standards.notes)
        table.addKeyword("STANDARD_" + note.first, note.second);
    for (const auto &note : samples.notes()) table.addKeyword("SAMPLE_" + note.first, note.second);
    table.addKeyword("MATCH", c.matchText);
    // Six numbers in %g form, with six significant digits at most, and their labels fit in 128
    // characters; snprintf would cut a longer text rather than write past the end.
    char weights[128];
    std::snprintf(weights, sizeof weights, "DE94 %g:%g, CMC %g:%g, DE2000 %g:%g", s.de94L, s.de94C,
                  s.cmcL, s.cmcC, s.de00L, s.de00C);
    table.addKeyword("WEIGHTS", weights);
    table.columns = {"STD_ID", "SMP_ID", "SAMPLE_NAME", "STD_L", "STD_A",  "STD_B",  "SMP_L",
                     "SMP_A",  "SMP_B",  "DE76",        "DE94",  "DE_CMC", "DE2000", "DH"};
    if (s.verbalMode == 0) {
        table.columns.insert(table.columns.end(), {"VERBAL_L", "VERBAL_A", "VERBAL_B"});
    } else {
        table.columns.insert(table.columns.end(), {"VERBAL_L", "VERBAL_C", "VERBAL_H"});
    }
    if (s.metamerism) {
        table.addKeyword("METAMERISM_ILLUMINANTS", IlluminantObserverName(s.metamerismIll1) + "," +
                                                       IlluminantObserverName(s.metamerismIll2));
        table.columns.insert(table.columns.end(), {"MI", "DIN6172"});
    }
    if (c.hasTolerance) {
        table.addKeyword("TOLERANCE", c.tolerances.describe(standards.hasToleranceField));
        table.columns.insert(table.columns.end(),
                             {"TOLERANCE", "TOLERANCE_SOURCE", "OVER_TOLERANCE"});
    }
    return table;
}

std::vector<Cell> PairRow(const Sample &standard, const Sample &sample, const PairDifference &d,
                          const CompareSetup &c, const PatchTolerance *tolerance) {
    // The sample's own name wins, and the standard's name fills in when the sample has none.
    std::string name = !sample.name.empty() ? sample.name : standard.name;
    std::vector<Cell> row = {Cell::Text(standard.id), Cell::Text(sample.id), Cell::Text(name)};
    for (double v : standard.lab) row.push_back(Cell::Number(v, kDecimals));
    for (double v : sample.lab) row.push_back(Cell::Number(v, kDecimals));
    for (double v : d.de) row.push_back(Cell::Number(v, kDecimals));
    row.push_back(Cell::Number(d.dh, kDecimals));
    for (const std::string &word : d.verbal) row.push_back(Cell::Text(word));
    if (c.settings.metamerism) {
        row.push_back(Cell::Number(d.mi, kDecimals));
        row.push_back(Cell::Number(d.din6172, kDecimals));
    }
    if (c.hasTolerance) {
        // NaN counts as over the limit: a pair that cannot be judged does not pass.
        bool over = !(d.de[c.metricIndex] <= tolerance->value);
        row.push_back(Cell::Number(tolerance->value, kDecimals));
        row.push_back(Cell::Text(tolerance->source));
        // TallyChunk applies the same test, so the ones in this column add up to
        // PAIRS_OVER_TOLERANCE in the summary.
        row.push_back(Cell::Integer(over ? 1 : 0));
    }
    return row;
}

// Mean, maximum and nearest-rank 95th percentile of one metric over a
// stream of known length. The percentile is the smallest of the
// pairs - rank + 1 largest values, so only those are kept.
class MetricSummary {
  public:
    // For 24 pairs, 0.95 * 24 = 22.8 is rounded up to rank 23, so 24 - 23 + 1 = 2 values are kept
    // and the smaller of them is the percentile. The number given here has to equal the number of
    // add() calls, or the front of the heap stands for another rank.
    explicit MetricSummary(long long pairs) {
        long long rank = static_cast<long long>(std::ceil(0.95 * static_cast<double>(pairs)));
        if (rank < 1) rank = 1;
        keep_ = static_cast<size_t>(pairs - rank + 1);
    }
    void add(double value, const std::string &standardId, const std::string &sampleId) {
        sum_ += value;
        // The first value is taken whatever it is: max_ starts at 0, and a run whose differences
        // are all 0 would otherwise leave the two ids empty. The test is strict, so on a tie the
        // earlier pair keeps its place.
        if (count_++ == 0 || value > max_) {
            max_ = value;
            maxStandard_ = standardId;
            maxSample_ = sampleId;
        }
        if (largest_.size() < keep_) {
            largest_.push_back(value);
            std::push_heap(largest_.begin(), largest_.end(), std::greater<double>());
        } else if (value > largest_.front()) {
            // The front is the smallest value kept, and a larger newcomer takes its place:
            // pop_heap moves the front to the back, the back is overwritten and push_heap restores
            // the order. With 9 and 7 kept, an 8 drives out the 7 and becomes the new front.
            std::pop_heap(largest_.begin(), largest_.end(), std::greater<double>());
            largest_.back() = value;
            std::push_heap(largest_.begin(), largest_.end(), std::greater<double>());
        }
    }
    // The cells follow the summary columns of SummaryTable. At least one add() must have come
    // before, as this divides by count_ and reads the front of the heap.
    std::vector<Cell> row(const char *name) const {
        return {Cell::Text(name),
                Cell::Number(sum_ / static_cast<double>(count_), kDecimals),
                Cell::Number(max_, kDecimals),
                Cell::Text(maxStandard_),
                Cell::Text(maxSample_),
                Cell::Number(largest_.front(), kDecimals)};
    }

  private:
    size_t keep_ = 1;
    std::vector<double> largest_;  // min-heap
    double sum_ = 0.0, max_ = 0.0;
    long long count_ = 0;
    std::string maxStandard_, maxSample_;
};

// The metamerism index compares a pair under two illuminants, which needs reflectances; colour
// values describe one illuminant. The standard is tested first, so when both files are unsuitable
// the message names the standard.
void RequireSpectraForMetamerism(const CompareSetup &c, const StandardSet &standards,
                                 const MeasurementReader &samples) {
    if (!c.settings.metamerism) return;
    for (const auto &[path, content] : {std::make_pair(c.standardPath, standards.content),
                                        std::make_pair(c.samplePath, samples.content())}) {
        if (content != Content::kSpectral) {
            throw ToolError(path +
                            ": --metamerism needs spectra, and this file holds colour "
                            "values only");
        }
    }
}

// The running figures of the pairs written so far.
struct PairTally {
    std::vector<MetricSummary> summaries;  // per kSummaryNames entry in use
    long long overCount = 0;
    // The worst pair in the judging metric, for the verdict.
    double worst = -1.0;
    std::string worstStandard, worstSample;
    // Range of the limits applied so far, meaningful once judged is above 0. PrintVerdict prints
    // one figure when the two are equal and a range otherwise.
    double lowestTolerance = 0.0, highestTolerance = 0.0;
    long long judged = 0;
};

// The pairing side of one chunk of samples: their partners and differences.
struct PairChunk {
    // One entry per sample of the chunk, null where there is no standard. differences runs
    // parallel to it and keeps a default entry at those places; both go by the sample's place in
    // the chunk, not by output row.
    std::vector<const Sample *> partners;
    std::vector<PairDifference> differences;
    LabScratch scratch;
};

// Finds the limit by position: the distance from the start of standards.samples is the index into
// the parallel tolerances vector. The pointer must therefore point into that very vector, and
// tolerances must hold one entry per standard in the same order.
const PatchTolerance &ToleranceOf(const StandardSet &standards, const Sample *standard) {
    return standards.tolerances[static_cast<size_t>(standard - standards.samples.data())];
}

// The standards of a chunk's samples; returns how many have one (the rows).
long long FindPartners(const StandardSet &standards, MatchMode mode, const SampleChunk &chunk,
                       PairChunk &pairs) {
    // A slot's PairChunk is reused for later chunks, so the list is reset to null at the new
    // length first.
    pairs.partners.assign(chunk.count, nullptr);
    long long found = 0;
    for (size_t k = 0; k < chunk.count; ++k) {
        pairs.partners[k] = PartnerOf(standards, chunk.samples[k], mode);
        if (pairs.partners[k] != nullptr) ++found;
    }
    return found;
}

// The pairs of a chunk counted into the tally; returns how many there were.
long long TallyChunk(const SampleChunk &samples, const PairChunk &chunk, const CompareSetup &c,
                     const StandardSet &standards, PairTally &tally) {
    long long pairs = 0;
    for (size_t k = 0; k < samples.count; ++k) {
        if (chunk.partners[k] == nullptr) continue;
        ++pairs;
        const PairDifference &d = chunk.differences[k];
        // Same order as kSummaryNames. The loop below runs over the summaries in use, so without
        // --metamerism the last two values are not read.
        double values[6] = {d.de[0], d.de[1], d.de[2], d.de[3], d.mi, d.din6172};
        for (size_t m = 0; m < tally.summaries.size(); ++m) {
            tally.summaries[m].add(values[m], chunk.partners[k]->id, samples.samples[k].id);
        }
        double value = d.de[c.metricIndex];
        // The start value of -1 lets the first pair in. A NaN replaces a number and then stays,
        // because the inner test bars further changes: after 1.2, NaN and 5.0 the worst pair is
        // the NaN one, which also counts as over its limit when pairs are judged.
        if (tally.worst < 0.0 || value > tally.worst || std::isnan(value)) {
            if (!std::isnan(tally.worst)) {
                tally.worst = value;
                tally.worstStandard = chunk.partners[k]->id;
                tally.worstSample = samples.samples[k].id;
            }
        }
        if (c.hasTolerance) {
            double limit = ToleranceOf(standards, chunk.partners[k]).value;
            if (!(value <= limit)) ++tally.overCount;
            // The first judged pair sets both ends of the range: judged is 0 in this test and
            // already 1 in the next. Limits of 2 and then 1.5 leave the range at 1.5 to 2.
            if (tally.judged++ == 0 || limit < tally.lowestTolerance) tally.lowestTolerance = limit;
            if (tally.judged == 1 || limit > tally.highestTolerance) tally.highestTolerance = limit;
        }
    }
    return pairs;
}

// Reads the samples chunk by chunk on all cores: each chunk's partners,
// differences and rows on a worker, its tally and its writing in file order.
PairTally StreamPairs(const CompareSetup &c, const StandardSet &standards,
                      MeasurementReader &samples, long long pairCount, DocumentWriter &writer) {
    PairTally tally;
    // Copies of one empty summary, already sized for the whole run. pairCount must be the true
    // number of pairs, since the percentile rank is fixed from it before the first pair arrives.
    tally.summaries.assign(c.settings.metamerism ? 6 : 4, MetricSummary(pairCount));
    // One working set per slot, so that chunks in progress at the same time do not share vectors.
    // chunk.slot leads to the same set in all three steps.
    std::vector<PairChunk> chunks(Shape().slots);
    Progress progress(samples.count());
    ChunkSteps steps;
    // Partners are looked up ahead of the formatting because unmatched samples give no row: the
    // count returned here is what the chunk adds to the row numbering.
    steps.prepare = [&](SampleChunk &chunk) {
        return FindPartners(standards, c.match, chunk, chunks[chunk.slot]);
    };
    steps.process = [&](SampleChunk &chunk) {
        PairChunk &pairs = chunks[chunk.slot];
        // A spectral file needs its L*a*b* values worked out before the loop, as PairRow prints
        // sample.lab for both kinds of file.
        if (samples.content() == Content::kSpectral) {
            ComputeSampleLabs(chunk.samples, chunk.count, c.settings.illuminant, pairs.scratch);
        }
        pairs.differences.assign(chunk.count, PairDifference());
        // Counts matched samples, not all samples: with rowsBefore at 10 and the second of three
        // samples unmatched, the rows are numbered 10 and 11.
        long long row = chunk.rowsBefore;
        for (size_t k = 0; k < chunk.count; ++k) {
            const Sample *partner = pairs.partners[k];
            if (partner == nullptr) continue;
            pairs.differences[k] = ComputeDifference(*partner, standards.content, chunk.samples[k],
                                                     samples.content(), c.settings);
            const PatchTolerance *tolerance =
                c.hasTolerance ? &ToleranceOf(standards, partner) : nullptr;
            writer.formatRow(
                PairRow(*partner, chunk.samples[k], pairs.differences[k], c, tolerance), row++,
                chunk.text);
        }
    };
    // The tally and the output are shared between chunks and are changed in this step alone.
    // Taking the chunks in file order also fixes which pair wins a tie and the order in which the
    // sums are added, so the figures do not depend on which worker was quicker.
    steps.commit = [&](SampleChunk &chunk) {
        TallyChunk(chunk, chunks[chunk.slot], c, standards, tally);
        writer.writeRows(chunk.text, chunk.rows);
        progress.update(chunk.samplesBefore + static_cast<long long>(chunk.count));
    };
    samples.stream(steps);
    return tally;
}

Table SummaryTable(const CompareSetup &c, const StandardSet &standards, long long pairCount,
                   const PairTally &tally) {
    Table summary;
    summary.name = "summary";
    summary.addKeyword("PAIRS", std::to_string(pairCount));
    if (c.hasTolerance) {
        summary.addKeyword("TOLERANCE", c.tolerances.describe(standards.hasToleranceField));
        summary.addKeyword("PAIRS_OVER_TOLERANCE", std::to_string(tally.overCount));
    }
    summary.columns = {"METRIC", "MEAN", "MAX", "MAX_STD_ID", "MAX_SMP_ID", "P95"};
    for (size_t m = 0; m < tally.summaries.size(); ++m) {
        summary.addRow(tally.summaries[m].row(kSummaryNames[m]));
    }
    return summary;
}

// The summary goes to its own file with --summary, beside a CSV stream (which
// holds one table) on stderr, or else as the document's second table.
void FinishWithSummary(const CompareSetup &c, const Table &summary, const std::string &descriptor,
                       DocumentWriter &writer, OutputFile &output) {
    if (!c.summaryPath.empty()) {
        // The summary is rendered and written before the main output is committed, so an error on
        // the way there is thrown ahead of both commits.
        OutputFile summaryFile(c.summaryPath);
        summaryFile.write(Render({summary}, c.format, descriptor + " (summary)"));
        writer.finish();
        output.commit();
        summaryFile.commit();
    } else if (c.format == Format::kCsv) {
        // The main output is committed before the summary is printed, so a failed commit does not
        // leave a summary on stderr.
        writer.finish();
        output.commit();
        std::string text = Render({summary}, c.format, descriptor);
        std::fputs(text.c_str(), stderr);
    } else {
        // RunCompare has already closed the pairs table with endTable(), so a second one can begin
        // here.
        writer.beginTable(summary, static_cast<long long>(summary.rows.size()));
        for (const auto &row : summary.rows) writer.writeRow(row);
        writer.endTable();
        writer.finish();
        output.commit();
    }
}

// "PASS: 24 of 24 within ΔE00 2.00, worst 1.81 at 19" on stderr: the
// verdict in words beside the exit status.
void PrintVerdict(const CompareSetup &c, long long pairs, const PairTally &tally) {
    const char *symbol = kMetricSymbols[c.metricIndex];
    // One id is enough when both are the same; otherwise the standard follows in brackets, as in
    // "7 (standard C100)".
    std::string at = tally.worstSample == tally.worstStandard
                         ? tally.worstSample
                         : tally.worstSample + " (standard " + tally.worstStandard + ")";
    std::string worst = std::string("worst ") + FormatFixed(tally.worst, 2) + " at " + at;
    // Without limits the range in the tally was never set, so this case returns before it is read.
    if (!c.hasTolerance) {
        std::fprintf(stderr, "tintora: %lld pairs, %s %s (no tolerance given: not judged)\n", pairs,
                     symbol, worst.c_str());
        return;
    }
    std::string limit = tally.lowestTolerance == tally.highestTolerance
                            ? std::string(symbol) + " " + FormatFixed(tally.lowestTolerance, 2)
                            : std::string("their tolerances (") + symbol + " " +
                                  FormatFixed(tally.lowestTolerance, 2) + " ... " +
                                  FormatFixed(tally.highestTolerance, 2) + ")";
    std::fprintf(stderr, "%s: %lld of %lld within %s, %s\n", tally.overCount == 0 ? "PASS" : "FAIL",
                 pairs - tally.overCount, pairs, limit.c_str(), worst.c_str());
}

// The order of the steps matters: options, standards, tolerances, pairing, and then the output.
// Pairing errors are thrown before the OutputFile is constructed, and the header announces
// plan.pairs rows before the first sample is streamed.
CommandResult RunCompare(const std::vector<std::string> &argList) {
    // The first flag of an entry is true for options that ParseSetup reads with a value, the
    // second for tolerance-by, the one read as a list with values().
    Arguments args("compare", argList,
                   WithInputOptions({{"illuminant", true, false},
                                     {"match", true, false},
                                     {"allow-unmatched", false, false},
                                     {"de94", true, false},
                                     {"cmc", true, false},
                                     {"de2000", true, false},
                                     {"verbal", true, false},
                                     {"metamerism", true, false},
                                     {"tolerance", true, false},
                                     {"metric", true, false},
                                     {"tolerance-by", true, true},
                                     {"quiet", false, false},
                                     {"summary", true, false},
                                     {"repeats", false, false}}));
    CompareSetup c = ParseSetup(args);
    const int ill = c.settings.illuminant;
    InputOptions standardOptions = c.options;
    // Tolerance rules may test fields that the comparison itself does not use, so these are kept
    // for the standards; the samples are read with the plain options.
    standardOptions.keepFields = c.tolerances.keptFields();
    StandardSet standards = ReadStandards(c.standardPath, standardOptions, c.match, ill);
    c.hasTolerance = c.tolerances.judges(c.metricNamed, standards.hasToleranceField);
    // Filled in the order of standards.samples, which ToleranceOf relies on. From here on that
    // vector must not grow or be reordered.
    for (const Sample &standard : standards.samples) {
        standards.tolerances.push_back(c.tolerances.of(standard));
    }
    MeasurementReader samples(c.samplePath, c.options, MeasurementReader::kSpectraOrColour, ill);
    RequireSpectraForMetamerism(c, standards, samples);
    PairingPlan plan = PreparePairing(standards, samples, c.options, c.match, args.has("repeats"),
                                      c.allowUnmatched);

    OutputFile output(args.value("o", ""));
    std::string descriptor = "tintora compare: " + c.samplePath + " against " + c.standardPath;
    DocumentWriter writer(output, c.format, descriptor);
    writer.beginTable(PairHeader(c, standards, samples), plan.pairs);
    PairTally tally = StreamPairs(c, standards, samples, plan.pairs, writer);
    samples.finish();
    writer.endTable();
    FinishWithSummary(c, SummaryTable(c, standards, plan.pairs, tally), descriptor, writer, output);

    CommandResult result;
    if (!c.quiet) PrintVerdict(c, plan.pairs, tally);
    // The status follows from the count, not from the verdict line, so --quiet silences the line
    // and leaves the exit status as it is.
    if (c.hasTolerance && tally.overCount > 0) result.status = kExitToleranceExceeded;
    return result;
}

}  // namespace

const CommandInfo kCompareCommand = {"compare",
                                     "colour differences of samples against standards, with "
                                     "summary and tolerance",
                                     kUsage, RunCompare};

}  // namespace tool
