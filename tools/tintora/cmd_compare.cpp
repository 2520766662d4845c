// The compare subcommand: colour differences between a standard file and a
// sample file, pair by pair, with a summary and an optional pass/fail limit.
#include <tintora.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cgats_input.h"
#include "command.h"
#include "illuminant_names.h"
#include "output.h"

namespace tool {
namespace {

const char kUsage[] =
    "usage: tintora compare STANDARD SAMPLE [options]\n\n"
    "Colour differences of each sample against its standard (both spectral CGATS files).\n\n"
    "  --illuminant NAME       illuminant/observer of the L*a*b* values (default D50/2)\n"
    "  --match id|name|order   pair by SAMPLE_ID (default), SAMPLE_NAME or row order\n"
    "  --allow-unmatched       report samples without a partner on stderr and go on\n"
    "                          (default: they are reported and the run fails)\n"
    "  --de94 KL:KC            CIE94 weights (default 1:1)\n"
    "  --cmc L:C               CMC(l:c) weights (default 2:1)\n"
    "  --de2000 KL:KC          CIEDE2000 weights (default 1:1)\n"
    "  --verbal ab|ch          verbal description in a*/b* (default) or chroma/hue terms\n"
    "  --metamerism ILL1,ILL2  add the metamerism index (sum of the two Delta E*ab) and the\n"
    "                          DIN 6172 index between two illuminants, e.g. D65/10,A/10\n"
    "  --tolerance X           exit with status 1 when any pair exceeds X in the metric\n"
    "  --metric NAME           de76, de94, cmc or de2000 (default de2000)\n"
    "  --format FORMAT         cgats (default), csv or json\n"
    "  --factor                spectral values are factors 0..1 instead of percent\n\n"
    "Columns per pair: STD_ID SMP_ID SAMPLE_NAME STD_L STD_A STD_B SMP_L SMP_A SMP_B DE76\n"
    "DE94 DE_CMC DE2000 DH (signed, positive when the sample lies counter-clockwise of the\n"
    "standard) and three verbal columns; then MI and DIN6172 with --metamerism and\n"
    "OVER_TOLERANCE with --tolerance. A second table gives per metric the mean, the maximum,\n"
    "the pair with the maximum and the 95th percentile (nearest rank).\n";

struct Pair {
    const Sample *standard;
    const Sample *sample;
};

std::string Key(const Sample &s, const std::string &mode) { return mode == "name" ? s.name : s.id; }

// Pairs by key (or row order); reports unmatched samples on stderr.
std::vector<Pair> MatchSamples(const SpectralFile &standards, const SpectralFile &samples,
                               const std::string &mode, bool allowUnmatched) {
    std::vector<Pair> pairs;
    std::vector<std::string> unmatched;
    if (mode == "order") {
        size_t n = std::min(standards.samples.size(), samples.samples.size());
        for (size_t i = 0; i < n; ++i)
            pairs.push_back({&standards.samples[i], &samples.samples[i]});
        for (size_t i = n; i < standards.samples.size(); ++i) {
            unmatched.push_back(standards.path + ": row " + std::to_string(i + 1) +
                                " has no row in " + samples.path);
        }
        for (size_t i = n; i < samples.samples.size(); ++i) {
            unmatched.push_back(samples.path + ": row " + std::to_string(i + 1) +
                                " has no row in " + standards.path);
        }
    } else {
        const char *field = mode == "name" ? "SAMPLE_NAME" : "SAMPLE_ID";
        for (const SpectralFile *file : {&standards, &samples}) {
            bool has = mode == "name" ? file->hasSampleName : file->hasSampleId;
            if (!has) throw ToolError(file->path + ": no " + field + " field to pair by");
        }
        std::map<std::string, const Sample *> byKey;
        for (const Sample &s : samples.samples) {
            if (!byKey.emplace(Key(s, mode), &s).second) {
                throw ToolError(samples.path + ": " + field + " '" + Key(s, mode) +
                                "' occurs more than once");
            }
        }
        std::map<std::string, bool> used;
        std::map<std::string, bool> standardKeys;
        for (const Sample &s : standards.samples) {
            std::string key = Key(s, mode);
            if (!standardKeys.emplace(key, true).second) {
                throw ToolError(standards.path + ": " + field + " '" + key +
                                "' occurs more than once");
            }
            auto it = byKey.find(key);
            if (it == byKey.end()) {
                unmatched.push_back(standards.path + ": " + field + " '" + key +
                                    "' has no match in " + samples.path);
                continue;
            }
            used[key] = true;
            pairs.push_back({&s, it->second});
        }
        for (const Sample &s : samples.samples) {
            if (!used.count(Key(s, mode))) {
                unmatched.push_back(samples.path + ": " + field + " '" + Key(s, mode) +
                                    "' has no match in " + standards.path);
            }
        }
    }
    for (const std::string &line : unmatched) {
        std::fprintf(stderr, "tintora: %s: %s\n", allowUnmatched ? "warning" : "error",
                     line.c_str());
    }
    if (!unmatched.empty() && !allowUnmatched) {
        throw ToolError(samples.path + ": " + std::to_string(unmatched.size()) +
                        " sample(s) without a partner (use --allow-unmatched to go on)");
    }
    if (pairs.empty()) {
        throw ToolError(samples.path + ": no sample pairs with " + standards.path);
    }
    return pairs;
}

void Require(int ok, const std::string &what, const Pair &pair) {
    if (!ok) {
        throw ToolError(pair.sample->id + ": " + what + " failed for the pair with standard '" +
                        pair.standard->id + "'");
    }
}

// Nearest-rank percentile of values (not empty).
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    if (rank < 1) rank = 1;
    return values[rank - 1];
}

CommandResult RunCompare(const std::vector<std::string> &argList) {
    Arguments args("compare", argList,
                   {{"illuminant", true, false},
                    {"match", true, false},
                    {"allow-unmatched", false, false},
                    {"de94", true, false},
                    {"cmc", true, false},
                    {"de2000", true, false},
                    {"verbal", true, false},
                    {"metamerism", true, false},
                    {"tolerance", true, false},
                    {"metric", true, false},
                    {"format", true, false},
                    {"factor", false, false}});
    args.expectPositional(2, "STANDARD and SAMPLE files");
    const std::string &standardPath = args.positional()[0];
    Format format = ParseFormat(args.value("format", "cgats"));
    int ill =
        RequireIlluminantObserver(standardPath, "--illuminant", args.value("illuminant", "D50/2"));
    std::string match = args.value("match", "id");
    if (match != "id" && match != "name" && match != "order") {
        throw ToolError("option --match: '" + match + "' is not id, name or order");
    }
    double de94L = 1.0, de94C = 1.0, cmcL = 2.0, cmcC = 1.0, de00L = 1.0, de00C = 1.0;
    if (args.has("de94")) ParseWeightPair("--de94", args.value("de94", ""), &de94L, &de94C);
    if (args.has("cmc")) ParseWeightPair("--cmc", args.value("cmc", ""), &cmcL, &cmcC);
    if (args.has("de2000")) {
        ParseWeightPair("--de2000", args.value("de2000", ""), &de00L, &de00C);
    }
    std::string verbal = args.value("verbal", "ab");
    if (verbal != "ab" && verbal != "ch") {
        throw ToolError("option --verbal: '" + verbal + "' is not ab or ch");
    }
    int verbalMode = verbal == "ab" ? 0 : 1;
    bool metamerism = args.has("metamerism");
    int mill1 = -1, mill2 = -1;
    if (metamerism) {
        std::vector<std::string> parts = Split(args.value("metamerism", ""), ',');
        if (parts.size() != 2) {
            throw ToolError("option --metamerism: expected two illuminants as ILL1,ILL2");
        }
        mill1 = RequireIlluminantObserver(standardPath, "--metamerism", parts[0]);
        mill2 = RequireIlluminantObserver(standardPath, "--metamerism", parts[1]);
    }
    static const char *const kMetrics[] = {"de76", "de94", "cmc", "de2000"};
    bool hasTolerance = args.has("tolerance");
    double tolerance =
        hasTolerance ? ParseDoubleOption("--tolerance", args.value("tolerance", "")) : 0.0;
    std::string metric = args.value("metric", "de2000");
    int metricIndex = -1;
    for (int m = 0; m < 4; ++m) {
        if (metric == kMetrics[m]) metricIndex = m;
    }
    if (metricIndex < 0) {
        throw ToolError("option --metric: '" + metric + "' is not de76, de94, cmc or de2000");
    }
    if (args.has("metric") && !hasTolerance) {
        throw ToolError("option --metric needs --tolerance");
    }

    bool factors = args.has("factor");
    SpectralFile standards = ReadSpectralFile(standardPath, factors);
    SpectralFile samples = ReadSpectralFile(args.positional()[1], factors);
    std::vector<Pair> pairs = MatchSamples(standards, samples, match, args.has("allow-unmatched"));

    Table table;
    table.name = "pairs";
    table.addKeyword("ILLUMINANT_OBSERVER", IlluminantObserverName(ill));
    table.addKeyword("STANDARD_FILE", standards.path);
    table.addKeyword("SAMPLE_FILE", samples.path);
    table.addKeyword("MATCH", match);
    char weights[128];
    std::snprintf(weights, sizeof weights, "DE94 %g:%g, CMC %g:%g, DE2000 %g:%g", de94L, de94C,
                  cmcL, cmcC, de00L, de00C);
    table.addKeyword("WEIGHTS", weights);
    table.columns = {"STD_ID", "SMP_ID", "SAMPLE_NAME", "STD_L", "STD_A",  "STD_B",  "SMP_L",
                     "SMP_A",  "SMP_B",  "DE76",        "DE94",  "DE_CMC", "DE2000", "DH"};
    if (verbalMode == 0) {
        table.columns.insert(table.columns.end(), {"VERBAL_L", "VERBAL_A", "VERBAL_B"});
    } else {
        table.columns.insert(table.columns.end(), {"VERBAL_L", "VERBAL_C", "VERBAL_H"});
    }
    if (metamerism) {
        table.addKeyword("METAMERISM_ILLUMINANTS",
                         IlluminantObserverName(mill1) + "," + IlluminantObserverName(mill2));
        table.columns.insert(table.columns.end(), {"MI", "DIN6172"});
    }
    if (hasTolerance) {
        table.addKeyword("TOLERANCE", metric + " " + FormatFixed(tolerance, 4));
        table.columns.push_back("OVER_TOLERANCE");
    }

    std::vector<std::vector<double>> metricValues(metamerism ? 6 : 4);
    int overCount = 0;
    for (const Pair &pair : pairs) {
        double stdLab[3], smpLab[3];
        Require(ReflToCIELAB(pair.standard->refl, ill, stdLab), "ReflToCIELAB", pair);
        Require(ReflToCIELAB(pair.sample->refl, ill, smpLab), "ReflToCIELAB", pair);
        double de[4] = {0, 0, 0, 0}, dh = 0.0;
        Require(LabToDElab(smpLab, stdLab, &de[0]), "LabToDElab", pair);
        Require(LabToDE94(smpLab, stdLab, de94L, de94C, &de[1]), "LabToDE94", pair);
        Require(LabToDEcmc(smpLab, stdLab, cmcL, cmcC, &de[2]),
                "LabToDEcmc (weights must not be 0)", pair);
        Require(LabToDE2000(smpLab, stdLab, de00L, de00C, &de[3]), "LabToDE2000", pair);
        Require(LabToDH(stdLab, smpLab, &dh), "LabToDH", pair);
        char words[3][TINTORA_VERBAL_TEXT_SIZE] = {};
        Require(VerbalColorDifference(pair.standard->refl, pair.sample->refl, ill, verbalMode,
                                      words[0], words[1], words[2]),
                "VerbalColorDifference", pair);
        std::string name = !pair.sample->name.empty() ? pair.sample->name : pair.standard->name;
        std::vector<Cell> row = {Cell::Text(pair.standard->id), Cell::Text(pair.sample->id),
                                 Cell::Text(name)};
        for (double v : stdLab) row.push_back(Cell::Number(v, 4));
        for (double v : smpLab) row.push_back(Cell::Number(v, 4));
        for (int m = 0; m < 4; ++m) {
            row.push_back(Cell::Number(de[m], 4));
            metricValues[m].push_back(de[m]);
        }
        row.push_back(Cell::Number(dh, 4));
        for (const char *word : words) row.push_back(Cell::Text(word));
        if (metamerism) {
            double mi = 0.0, din = 0.0;
            Require(Metamerism(pair.standard->refl, pair.sample->refl, mill1, mill2, &mi),
                    "Metamerism", pair);
            Require(ReflToDIN6172(pair.standard->refl, pair.sample->refl, mill1, mill2, &din),
                    "ReflToDIN6172", pair);
            row.push_back(Cell::Number(mi, 4));
            row.push_back(Cell::Number(din, 4));
            metricValues[4].push_back(mi);
            metricValues[5].push_back(din);
        }
        if (hasTolerance) {
            // NaN counts as over the limit: a pair that cannot be judged does not pass.
            bool over = !(de[metricIndex] <= tolerance);
            overCount += over ? 1 : 0;
            row.push_back(Cell::Integer(over ? 1 : 0));
        }
        table.addRow(row);
    }

    Table summary;
    summary.name = "summary";
    summary.addKeyword("PAIRS", std::to_string(pairs.size()));
    if (hasTolerance) {
        summary.addKeyword("TOLERANCE", metric + " " + FormatFixed(tolerance, 4));
        summary.addKeyword("PAIRS_OVER_TOLERANCE", std::to_string(overCount));
    }
    summary.columns = {"METRIC", "MEAN", "MAX", "MAX_STD_ID", "MAX_SMP_ID", "P95"};
    static const char *const kSummaryNames[] = {"DE76",   "DE94", "DE_CMC",
                                                "DE2000", "MI",   "DIN6172"};
    for (size_t m = 0; m < metricValues.size(); ++m) {
        const std::vector<double> &values = metricValues[m];
        double sum = 0.0;
        size_t maxIndex = 0;
        for (size_t i = 0; i < values.size(); ++i) {
            sum += values[i];
            if (values[i] > values[maxIndex]) maxIndex = i;
        }
        summary.addRow({Cell::Text(kSummaryNames[m]),
                        Cell::Number(sum / static_cast<double>(values.size()), 4),
                        Cell::Number(values[maxIndex], 4), Cell::Text(pairs[maxIndex].standard->id),
                        Cell::Text(pairs[maxIndex].sample->id),
                        Cell::Number(Percentile(values, 95.0), 4)});
    }

    CommandResult result;
    result.out = Render({table, summary}, format,
                        "tintora compare: " + samples.path + " against " + standards.path);
    if (hasTolerance && overCount > 0) {
        std::fprintf(stderr, "tintora: %d of %zu pairs exceed %s %s\n", overCount, pairs.size(),
                     metric.c_str(), FormatFixed(tolerance, 4).c_str());
        result.status = kExitToleranceExceeded;
    }
    return result;
}

const CommandRegistrar kRegistrar({"compare",
                                   "colour differences of samples against standards, with "
                                   "summary and tolerance",
                                   kUsage, RunCompare});

}  // namespace
}  // namespace tool
