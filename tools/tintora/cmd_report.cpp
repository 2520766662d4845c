// The report subcommand: a self-contained HTML quality-control page of a
// sample file against its standards, with an optional print-control section.
// It reads and pairs as compare does (pairing.h), computes the model through
// the library, and lays it out with tools/report; each can change alone.
#include <tintora.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "../report/html_report.h"
#include "../report/report_model.h"
#include "../report/report_stats.h"
#include "../report/screen_colour.h"
#include "command.h"
#include "commands.h"
#include "density_status.h"
#include "illuminant_names.h"
#include "output_file.h"
#include "pairing.h"
#include "row_pipeline.h"
#include "tolerance.h"

namespace tool {
namespace {

// The defaults quoted here are repeated as literals or initial values in the parsing code below
// (D50/2, id, ab, de2000, E, factor 1), so a change to one has to be made in both places.
const char kUsage[] =
    "usage: tintora report STANDARD SAMPLE [-o report.html] [options]\n\n"
    "A self-contained HTML quality-control page: verdict, summary, the patches worst first\n"
    "with swatches, and plots (Delta E per patch, a*b* arrows, L* differences, spectra of\n"
    "the worst pairs where both files are spectral). The files are read as compare reads\n"
    "them: either may hold spectra or L*a*b* (LAB_L LAB_A LAB_B) or XYZ (XYZ_X XYZ_Y XYZ_Z,\n"
    "converted under --illuminant). Without -o the page goes to standard output.\n\n"
    "  --illuminant NAME       illuminant/observer of the L*a*b* values (default D50/2)\n"
    "  --match id|name|order   pair by SAMPLE_ID (default), SAMPLE_NAME or row order\n"
    "  --repeats               a SAMPLE_ID (or name) may occur in many samples, each compared\n"
    "                          with the standard of that key\n"
    "  --allow-unmatched       report samples without a partner on stderr and go on\n"
    "  --de94 KL:KC            CIE94 weights (default 1:1)\n"
    "  --cmc L:C               CMC(l:c) weights (default 2:1)\n"
    "  --de2000 KL:KC          CIEDE2000 weights (default 1:1)\n"
    "  --verbal ab|ch          description in a*/b* (default) or chroma/hue terms\n"
    "  --tolerance X           pass limit (default by metric: de76 3, de94 2, cmc 1, de2000 2,\n"
    "                          noted as the default in the page)\n"
    "  --tolerance-by FIELD=VALUE:TOL\n"
    "                          standards whose FIELD is VALUE (a prefix when VALUE ends in *)\n"
    "                          are judged by TOL (repeatable; the first that applies wins);\n"
    "                          a TOLERANCE column of the standards file comes first\n"
    "  --metric NAME           de76, de94, cmc or de2000 (default de2000)\n"
    "  --full-table            every patch in the table: above 500 patches the page lists\n"
    "                          the worst (each failing one up to 1000, at least 100)\n\n"
    "Print control (spectral patches of the sample file, or of --print-file):\n"
    "  --paper ID              the unprinted paper; densities are net of it\n"
    "  --solid ID              a solid ink (repeatable)\n"
    "  --tint [SOLID,]ID:PCT   a tint of the solid at PCT % nominal (repeatable; name the\n"
    "                          solid when there are several)\n"
    "  --overprint SECOND,FIRST,OVERPRINT  an overprint for the trap (repeatable)\n"
    "  --status N|ALIAS        density status (default E); the response of each ink is\n"
    "                          the one DetermineDensityResponse selects for its solid\n"
    "  -n FACTOR               Yule-Nielsen factor of the dot area (default 1)\n"
    "  --print-file FILE       take the print-control patches from FILE\n\n"
    "Exit status: 0 all patches pass, 1 a patch fails (the page is still written),\n"
    "2 usage or input error (no file is written).\n";

// The order is a contract: the value from ParseMetric is cast to this type, and it indexes
// kDefaultTolerances, the names in MetricName and the de array of a PairDifference. A new metric
// has to take the same position in all of them.
enum Metric { kDe76, kDe94, kCmc, kDe2000 };

// One --tint option after ParseTint: solidId is one of the --solid values, and nominal lies in
// 0..100.
struct TintArg {
    std::string solidId, id;
    int nominal;
};

// Meaningful only when ParsePrintControl returned true. On false it keeps its initial values, and
// ReportSetup::printControl stays false so that RunReport skips the section.
struct PrintControlSetup {
    std::string path;  // the file of the patches
    std::string paperId;
    std::vector<std::string> solids;
    std::vector<TintArg> tints;
    std::vector<std::vector<std::string>> overprints;  // second, first, overprint
    int status = 1;
    double nFactor = 1.0;
};

// Everything the command line says, checked before any file is read.
struct ReportSetup {
    std::string standardPath, samplePath, outPath;
    InputOptions options;
    MatchMode match = MatchMode::kId;
    bool repeats = false, allowUnmatched = false;
    DifferenceSettings settings;
    Metric metric = kDe2000;
    // Both metric and tolerance are overwritten by ParseDifferenceOptions, so these initial values
    // do not reach the page.
    double tolerance = 2.0;
    bool toleranceIsDefault = true;
    TolerancePlan tolerances;
    bool illuminantGiven = false;
    bool printControl = false;
    PrintControlSetup printSetup;
};

// The pairs as read: the standards in memory and every sample that has one.
struct ReportPairs {
    // samples and partners run in parallel: partners[i] is the standard of samples[i]. The
    // partners point into standards.samples, so that container must keep its storage, neither
    // growing nor being replaced, as long as the pairs are in use.
    StandardSet standards;
    Content sampleContent = Content::kSpectral;
    std::vector<Sample> samples;
    std::vector<const Sample *> partners;  // the standard of each sample
};

// ---- Parsing ----------------------------------------------------------------

TintArg ParseTint(const std::string &item, const std::vector<std::string> &solids) {
    // The last colon separates the percentage, so a patch ID may itself hold colons: "A:1:50" is
    // patch "A:1" at 50 %. A colon in first position would leave no ID and is refused.
    size_t colon = item.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw ToolError("option --tint: expected [SOLID,]ID:PERCENT, got '" + item + "'");
    }
    TintArg tint;
    tint.nominal = ParseIntOption("--tint", item.substr(colon + 1));
    if (tint.nominal < 0 || tint.nominal > 100) {
        throw ToolError("option --tint: nominal percentage " + std::to_string(tint.nominal) +
                        " is not in 0..100");
    }
    std::string patch = item.substr(0, colon);
    // The first comma ends the solid's name, so "C,C50:50" gives solid C, patch C50, nominal 50. A
    // tint ID with a comma in it is therefore only read whole when the solid is named in front of
    // it.
    size_t comma = patch.find(',');
    if (comma != std::string::npos) {
        tint.solidId = patch.substr(0, comma);
        tint.id = patch.substr(comma + 1);
        // MeasureInk collects tints by comparing solidId with each solid, so a tint of an unlisted
        // solid would vanish from the page without a message if it were let through.
        if (std::find(solids.begin(), solids.end(), tint.solidId) == solids.end()) {
            throw ToolError("option --tint: '" + tint.solidId + "' is not given with --solid");
        }
    } else {
        // The short form is clear only with exactly one solid. No solid at all is refused here
        // too, which is why a setup of --paper and --tint alone fails in this function.
        if (solids.size() != 1) {
            throw ToolError("option --tint: with " + std::to_string(solids.size()) +
                            " solids, name the solid as SOLID,ID:PERCENT ('" + item + "')");
        }
        tint.solidId = solids[0];
        tint.id = patch;
    }
    return tint;
}

// False when no print-control option is given; the options that only refine
// a setup are refused without one.
bool ParsePrintControl(const Arguments &args, PrintControlSetup *setup) {
    // These four options make a setup; --status, -n and --print-file only refine one and do not
    // count.
    bool any = args.has("paper") || args.has("solid") || args.has("tint") || args.has("overprint");
    if (!any) {
        for (const char *option : {"status", "n", "print-file"}) {
            if (args.has(option)) {
                // A one-letter name has its terminating zero at option[1], so "n" is shown as -n
                // and "status" as --status.
                throw ToolError(std::string("option ") + (option[1] ? "--" : "-") + option +
                                " needs a print-control setup (--paper and --solid or "
                                "--overprint)");
            }
        }
        return false;
    }
    if (!args.has("paper")) throw ToolError("report: print control needs --paper ID");
    // Without --print-file the patches come from the SAMPLE file. The second positional argument
    // exists because ParseReportSetup has already called expectPositional.
    setup->path = args.value("print-file", args.positional()[1]);
    setup->paperId = args.value("paper", "");
    // The solids must be stored before the loop over the tints, since ParseTint checks each tint
    // against them, whatever the order on the command line.
    setup->solids = args.values("solid");
    for (const std::string &item : args.values("tint")) {
        setup->tints.push_back(ParseTint(item, setup->solids));
    }
    for (const std::string &item : args.values("overprint")) {
        std::vector<std::string> ids = Split(item, ',');
        if (ids.size() != 3) {
            throw ToolError("option --overprint: expected SECOND,FIRST,OVERPRINT, got '" + item +
                            "'");
        }
        setup->overprints.push_back(ids);
    }
    // Reached with --paper alone; tints without a solid have already been refused by ParseTint.
    if (setup->solids.empty() && setup->overprints.empty()) {
        throw ToolError("report: print control needs at least one --solid or --overprint");
    }
    setup->status = ParseStatus(args.value("status", "E"));
    setup->nFactor = args.has("n") ? ParseDoubleOption("-n", args.value("n", "")) : 1.0;
    // The Yule-Nielsen formula raises to the power 1/n, which has no value at 0.
    if (setup->nFactor == 0.0) throw ToolError("option -n: the Yule-Nielsen factor must not be 0");
    return true;
}

// Fills the settings, metric and tolerance of r. It reads r.standardPath, so the paths must be set
// before the call.
void ParseDifferenceOptions(const Arguments &args, ReportSetup &r) {
    DifferenceSettings &s = r.settings;
    s.illuminant = RequireIlluminantObserver(r.standardPath, "--illuminant",
                                             args.value("illuminant", "D50/2"));
    // A weight pair is parsed whenever it is given, whichever metric is chosen, so a malformed one
    // is not passed over. The --de2000 weights matter beside another metric too, because the page
    // also summarises ΔE00. Pairs not given keep the defaults of DifferenceSettings.
    if (args.has("de94")) ParseWeightPair("--de94", args.value("de94", ""), &s.de94L, &s.de94C);
    if (args.has("cmc")) ParseWeightPair("--cmc", args.value("cmc", ""), &s.cmcL, &s.cmcC);
    if (args.has("de2000")) {
        ParseWeightPair("--de2000", args.value("de2000", ""), &s.de00L, &s.de00C);
    }
    std::string verbal = args.value("verbal", "ab");
    if (verbal != "ab" && verbal != "ch") {
        throw ToolError("option --verbal: '" + verbal + "' is not ab or ch");
    }
    s.verbalMode = verbal == "ab" ? 0 : 1;
    const int index = ParseMetric("--metric", args.value("metric", "de2000"));
    r.metric = static_cast<Metric>(index);
    // The default follows the metric, so the metric has to be settled first; an explicit
    // --tolerance then replaces it.
    r.tolerance = kDefaultTolerances[index];
    r.toleranceIsDefault = !args.has("tolerance");
    if (args.has("tolerance")) {
        r.tolerance = ParseDoubleOption("--tolerance", args.value("tolerance", ""));
        // Zero is allowed and passes only pairs whose difference does not exceed 0.
        if (r.tolerance < 0.0) {
            throw ToolError("option --tolerance: " + args.value("tolerance", "") +
                            " is negative; a colour difference is never below 0");
        }
    }
}

// The steps build on each other: paths first, then the difference options that need them, then the
// tolerance plan, which copies the metric and limit those options settled.
ReportSetup ParseReportSetup(const Arguments &args) {
    args.expectPositional({"STANDARD", "SAMPLE"});
    if (args.has("format")) {
        throw ToolError("report: the page is HTML; --format applies to the table commands");
    }
    ReportSetup r;
    r.standardPath = args.positional()[0];
    r.samplePath = args.positional()[1];
    // The sample file is read twice: once to pair, before any output, then
    // for the differences. Standard input passes once.
    if (r.samplePath == "-") {
        throw ToolError(
            "report: the SAMPLE file is read twice (pairing comes first), so it cannot "
            "be standard input; save it to a file (the STANDARD file may be -)");
    }
    r.outPath = args.value("o", "");
    r.options = ReadInputOptions(args);
    r.match = ParseMatchMode(args.value("match", "id"));
    r.repeats = args.has("repeats");
    r.allowUnmatched = args.has("allow-unmatched");
    ParseDifferenceOptions(args, r);
    r.tolerances.metric = r.metric;
    // The plan is told whether the limit was given or is the metric's default, so --tolerance 1.5
    // sets hasGlobal and global 1.5, while no --tolerance leaves hasGlobal false with the default
    // still in global.
    r.tolerances.hasGlobal = !r.toleranceIsDefault;
    r.tolerances.global = r.tolerance;
    r.tolerances.rules = ParseToleranceRules(args.values("tolerance-by"));
    r.illuminantGiven = args.has("illuminant");
    r.printControl = ParsePrintControl(args, &r.printSetup);
    return r;
}

// ---- Reading ----------------------------------------------------------------

ReportPairs ReadPairs(const ReportSetup &r) {
    // The standards are loaded whole, while the samples are streamed in chunks and only those with
    // a partner are kept.
    const int ill = r.settings.illuminant;
    ReportPairs pairs;
    InputOptions standardOptions = r.options;
    // The tolerance rules look at fields of the standards, which have to be kept while reading for
    // TolerancePlan::of to find them. The samples are read with the plain options because no rule
    // looks at them.
    standardOptions.keepFields = r.tolerances.keptFields();
    pairs.standards = ReadStandards(r.standardPath, standardOptions, r.match, ill);
    for (const Sample &standard : pairs.standards.samples) {
        // One entry per standard in the same order, so tolerances[i] belongs to samples[i];
        // ComputePatch finds a standard's tolerance by that position.
        pairs.standards.tolerances.push_back(r.tolerances.of(standard));
    }
    MeasurementReader reader(r.samplePath, r.options, MeasurementReader::kSpectraOrColour, ill);
    PreparePairing(pairs.standards, reader, r.options, r.match, r.repeats, r.allowUnmatched);
    pairs.sampleContent = reader.content();
    // One scratch buffer per slot, indexed by chunk.slot below, so chunks in different slots do
    // not share working memory.
    std::vector<LabScratch> scratch(Shape().slots);
    ChunkSteps steps;
    steps.process = [&](SampleChunk &chunk) {
        // Only spectra need their L*a*b* computed here. This step writes to nothing but its own
        // chunk and its slot's scratch; adding to the shared vector is left to commit.
        if (pairs.sampleContent == Content::kSpectral) {
            ComputeSampleLabs(chunk.samples, chunk.count, ill, scratch[chunk.slot]);
        }
    };
    steps.commit = [&](SampleChunk &chunk) {
        for (size_t k = 0; k < chunk.count; ++k) {
            // The partner serves only as a filter here and is looked up again after streaming.
            // Samples without one are left out of the page and its counts.
            if (PartnerOf(pairs.standards, chunk.samples[k], r.match) == nullptr) continue;
            pairs.samples.push_back(chunk.samples[k]);
        }
    };
    reader.stream(steps);
    reader.finish();
    // Pointers are taken once the vector has stopped growing.
    for (const Sample &sample : pairs.samples) {
        // BuildReportModel dereferences these pointers without a test, which rests on the filter
        // in commit: a sample got into the vector only because this same lookup found a standard.
        pairs.partners.push_back(PartnerOf(pairs.standards, sample, r.match));
    }
    return pairs;
}

// ---- Computing ----------------------------------------------------------------

const char *MetricName(Metric m) {
    static const char *const kNames[] = {"ΔE*ab", "ΔE94", "ΔE CMC", "ΔE00"};
    return kNames[m];
}

std::string Weight(double a, double b) {
    // %g drops trailing zeros, so 2 and 1 give "2:1" and 2.5 and 1 give "2.5:1". At six
    // significant digits a number takes at most 13 characters, well within the buffer for two.
    char text[64];
    std::snprintf(text, sizeof text, "%g:%g", a, b);
    return text;
}

std::string WeightsText(Metric metric, const DifferenceSettings &s) {
    switch (metric) {
        case kDe76:
            return "none (CIE 1976)";
        case kDe94:
            return "CIE94 " + Weight(s.de94L, s.de94C);
        case kCmc:
            return "CMC " + Weight(s.cmcL, s.cmcC);
        // Leaves the switch for the return below it. With no default label, a compiler can warn
        // when a new metric has no case.
        case kDe2000:
            break;
    }
    return "CIEDE2000 " + Weight(s.de00L, s.de00C);
}

const char *PairingText(MatchMode mode) {
    switch (mode) {
        case MatchMode::kOrder:
            return "by row order";
        case MatchMode::kName:
            return "by SAMPLE_NAME";
        case MatchMode::kId:
            break;
    }
    return "by SAMPLE_ID";
}

// The report's date: now, or SOURCE_DATE_EPOCH for reproducible pages.
std::string ReportDate() {
    std::time_t now = std::time(nullptr);
    if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char *end = nullptr;
        long long value = std::strtoll(epoch, &end, 10);
        // The variable counts only if it is a whole non-negative number: "0" gives 1970-01-01
        // 00:00 UTC, while an empty value, "12x" or "-5" leaves the current time in place.
        if (end != epoch && *end == '\0' && value >= 0) now = static_cast<std::time_t>(value);
    }
    std::tm utc{};
    // UTC keeps the text independent of the machine's time zone, without which a fixed
    // SOURCE_DATE_EPOCH would still give different pages.
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

report::ReportHeader MakeHeader(const ReportSetup &r) {
    report::ReportHeader header;
    header.standardFile = r.standardPath;
    header.sampleFile = r.samplePath;
    header.date = ReportDate();
    // As compare notes it: a default the files did not state is an assumption.
    header.illuminantObserver =
        IlluminantObserverName(r.settings.illuminant) + (r.illuminantGiven ? "" : " (assumed)");
    header.metric = MetricName(r.metric);
    header.weights = WeightsText(r.metric, r.settings);
    header.pairing = PairingText(r.match);
    header.verbalMode = r.settings.verbalMode == 0 ? "a*/b*" : "chroma/hue";
    header.tolerance = r.tolerance;
    header.toleranceIsDefault = r.toleranceIsDefault;
    // ΔE*ab is the plain distance in L*a*b*, so its limit is a circle in the a*b* plane. The other
    // metrics weight their terms by the colour's position, and a circle would misstate their
    // limit.
    header.toleranceIsCircle = r.metric == kDe76;
    return header;
}

// XYZ of the perfect white under the illuminant: the white the L*a*b* values
// are relative to, from which the swatches are adapted to D65.
void WhiteOf(int illuminant, double white[3]) {
    // Reflectances are in percent, so the perfect white is 100 at each wavelength.
    double perfect[kWavelengths];
    std::fill(perfect, perfect + kWavelengths, 100.0);
    if (!ReflToXYZ(perfect, illuminant, white)) {
        throw ToolError("ReflToXYZ failed for the white of illuminant " +
                        IlluminantObserverName(illuminant));
    }
}

report::ScreenColour SwatchOf(const double lab[3], int illuminant, const double white[3]) {
    double xyz[3];
    if (!LabToXYZ(lab, illuminant, xyz)) xyz[0] = xyz[1] = xyz[2] = NAN;  // drawn as clipped grey
    return report::XyzToScreenColour(xyz, white);
}

report::Spectrum ToSpectrum(const double *refl) {
    report::Spectrum s{};
    // Copies exactly kWavelengths values, so refl must hold that many and report::Spectrum must
    // have room for them.
    std::copy(refl, refl + kWavelengths, s.begin());
    return s;
}

// One pair through the same difference computation as compare, so that the
// page and compare's table agree value for value (the verbal terms of
// L*a*b* pairs included).
report::PatchResult ComputePatch(const Sample &standard, const Sample &sample, size_t order,
                                 const ReportPairs &pairs, const ReportSetup &r,
                                 const double white[3]) {
    // The standard must be the element inside pairs.standards.samples and not a copy, because its
    // tolerance is found from its address.
    const Content standardContent = pairs.standards.content;
    PairDifference d =
        ComputeDifference(standard, standardContent, sample, pairs.sampleContent, r.settings);
    report::PatchResult p;
    // This is the index among the kept pairs, not the row in the file: if the third of four rows
    // has no partner, the fourth gets 2.
    p.fileOrder = static_cast<int>(order);
    p.standardId = standard.id;
    p.sampleId = sample.id;
    // The sample's own name wins; the standard's is used only where the sample has none.
    p.name = !sample.name.empty() ? sample.name : standard.name;
    std::copy(standard.lab, standard.lab + 3, p.standardLab.begin());
    std::copy(sample.lab, sample.lab + 3, p.sampleLab.begin());
    p.deltaEab = d.de[kDe76];
    p.deltaE00 = d.de[kDe2000];
    p.deltaH = d.dh;
    p.metricValue = d.de[r.metric];
    // Subtracting the start of the array from the standard's address gives its index, which is
    // also the index of its tolerance.
    const PatchTolerance &tolerance =
        pairs.standards.tolerances[static_cast<size_t>(&standard - pairs.standards.samples.data())];
    p.tolerance = tolerance.value;
    p.toleranceSource = tolerance.source;
    // NaN does not pass: a pair that cannot be judged is not within tolerance.
    p.pass = p.metricValue <= p.tolerance;
    for (size_t i = 0; i < 3; ++i) p.verbal[i] = d.verbal[i];
    // Spectra are stored only when both sides have them, as a single curve has nothing to be
    // plotted against.
    if (standardContent == Content::kSpectral && pairs.sampleContent == Content::kSpectral) {
        p.standardSpectrum = ToSpectrum(standard.refl);
        p.sampleSpectrum = ToSpectrum(sample.refl);
    }
    // Swatches are made from L*a*b* on both sides, so they work the same for spectral and
    // colour-only files.
    p.standardColour = SwatchOf(standard.lab, r.settings.illuminant, white);
    p.sampleColour = SwatchOf(sample.lab, r.settings.illuminant, white);
    return p;
}

// The colour part of the report: every pair, the summary, the verdict and
// the patches sorted worst first.
report::ReportModel BuildReportModel(const ReportPairs &pairs, const ReportSetup &r) {
    report::ReportModel model;
    model.header = MakeHeader(r);
    if (pairs.standards.hasToleranceField || !r.tolerances.rules.empty()) {
        std::string text = r.tolerances.describe(pairs.standards.hasToleranceField);
        // Keeps what follows the first ": " of the description, so it relies on describe()
        // beginning with a label in that form. The result also decides which failure message
        // RunReport prints: an empty text means one limit for all patches.
        model.header.perPatchTolerance = text.substr(text.find(": ") + 2);
    }
    double white[3];
    WhiteOf(r.settings.illuminant, white);
    // Collected in pair order, so that entry i of each list belongs to ids[i]. They are separate
    // from model.patches, which is sorted at the end.
    std::vector<double> metricValues, de76, de00;
    std::vector<std::string> ids;
    for (size_t i = 0; i < pairs.samples.size(); ++i) {
        report::PatchResult p =
            ComputePatch(*pairs.partners[i], pairs.samples[i], i, pairs, r, white);
        metricValues.push_back(p.metricValue);
        de76.push_back(p.deltaEab);
        de00.push_back(p.deltaE00);
        ids.push_back(p.standardId);
        model.failCount += p.pass ? 0 : 1;
        // The patch is moved away, so everything needed from p has to be read above this line.
        model.patches.push_back(std::move(p));
    }
    // The chosen metric comes first, then ΔE*ab and ΔE00 unless already shown: cmc gives three
    // summaries, de76 and de2000 two each.
    model.summaries.push_back(report::Summarise(MetricName(r.metric), metricValues, ids));
    if (r.metric != kDe76) model.summaries.push_back(report::Summarise("ΔE*ab", de76, ids));
    if (r.metric != kDe2000) model.summaries.push_back(report::Summarise("ΔE00", de00, ids));
    report::SortWorstFirst(model.patches);
    return model;
}

// The value a library call writes, or NaN when it fails (shown as n/a).
template <typename Call>
double Measure(Call call) {
    // Whatever a failed call may have left in value is dropped, so a partial result cannot reach
    // the page.
    double value = 0.0;
    return call(&value) ? value : NAN;
}

// Only the named patches are read from the print-control file.
std::map<std::string, Sample> ReadPrintPatches(const PrintControlSetup &setup,
                                               const InputOptions &options) {
    std::map<std::string, std::string> roles;
    // emplace keeps the first role of an ID, so the order of insertion matters. With --solid C and
    // --overprint M,C,MC, C stays "solid", M is "ink printed second" and MC is "overprint", and
    // each patch is requested once.
    roles.emplace(setup.paperId, "paper");
    for (const std::string &id : setup.solids) roles.emplace(id, "solid");
    for (const TintArg &tint : setup.tints) roles.emplace(tint.id, "tint");
    static const char *const kOverprintRoles[] = {"ink printed second", "ink printed first",
                                                  "overprint"};
    for (const std::vector<std::string> &ids : setup.overprints) {
        for (size_t k = 0; k < 3; ++k) roles.emplace(ids[k], kOverprintRoles[k]);
    }
    return ReadNamedSamples(setup.path, options, roles);
}

report::InkResult MeasureInk(const Sample &solid, const double *paper,
                             const std::map<std::string, Sample> &patches,
                             const PrintControlSetup &setup) {
    const double *s = solid.refl;
    const int status = setup.status;
    const double n = setup.nFactor;
    report::InkResult ink;
    ink.solidId = solid.id;
    ink.name = solid.name;
    // The response is chosen once, from the solid, and used for its tints as well. Densities
    // measured through different responses could not be combined into a dot area or contrast.
    const int r = DetermineDensityResponse(s, status, paper);
    ink.response = r;
    ink.responseName = ResponseName(status, r);
    double lab[3], white[3];
    // The ink's swatch uses index 4 whatever --illuminant says. The white, the L*a*b* values and
    // the swatch must all use the same index, or the adaptation would start from the wrong white.
    WhiteOf(4, white);
    // If the conversion fails, the ink keeps its initial colour and the measurements go on.
    if (ReflToCIELAB(s, 4, lab)) ink.colour = SwatchOf(lab, 4, white);
    ink.solidDensity = Measure([&](double *v) { return ReflToDensity(s, paper, status, r, v); });
    for (const TintArg &arg : setup.tints) {
        if (arg.solidId != solid.id) continue;
        const double *t = NamedSample(patches, arg.id).refl;
        report::TintResult tint;
        tint.id = arg.id;
        tint.nominal = arg.nominal;
        // Each quantity is measured on its own, so one that fails becomes NaN without taking the
        // others of this tint with it.
        tint.density = Measure([&](double *v) { return ReflToDensity(t, paper, status, r, v); });
        tint.dotArea =
            Measure([&](double *v) { return ReflToDotArea(s, t, paper, status, r, n, v); });
        // Dot gain is the dot area less the nominal percentage, hence the extra argument: a 50 %
        // tint measuring 68 % has a gain of 18.
        tint.dotGain = Measure(
            [&](double *v) { return ReflToDotGain(s, t, paper, status, r, n, arg.nominal, v); });
        tint.printContrast =
            Measure([&](double *v) { return ReflToPrintContrast(s, t, paper, status, r, v); });
        ink.tints.push_back(tint);
    }
    // Tints given as 75, 25, 50 are listed as 25, 50, 75; the stable sort keeps those of equal
    // nominal value in command-line order.
    std::stable_sort(ink.tints.begin(), ink.tints.end(),
                     [](const report::TintResult &a, const report::TintResult &b) {
                         return a.nominal < b.nominal;
                     });
    return ink;
}

report::PrintControlSection BuildPrintControl(const PrintControlSetup &setup,
                                              const InputOptions &options) {
    // The paper, solid and overprint pointers below refer to samples held in this map, so it must
    // stay alive and unchanged until the section is complete.
    std::map<std::string, Sample> patches = ReadPrintPatches(setup, options);
    report::PrintControlSection pc;
    pc.file = setup.path;
    pc.paperId = setup.paperId;
    pc.status = StatusLabel(setup.status);
    pc.nFactor = setup.nFactor;
    const double *paper = NamedSample(patches, setup.paperId).refl;
    const int status = setup.status;
    for (const std::string &solidId : setup.solids) {
        pc.inks.push_back(MeasureInk(NamedSample(patches, solidId), paper, patches, setup));
    }
    for (const std::vector<std::string> &ids : setup.overprints) {
        // The IDs come as second, first, overprint, the order of the option, and ReflToTrap takes
        // them in that order too. Swapping the first two would give a different trap.
        const double *second = NamedSample(patches, ids[0]).refl;
        const double *first = NamedSample(patches, ids[1]).refl;
        const double *overprint = NamedSample(patches, ids[2]).refl;
        // As print-control: the response the ink printed second is measured in.
        const int r = DetermineDensityResponse(second, status, paper);
        double trap = Measure(
            [&](double *v) { return ReflToTrap(second, first, overprint, paper, status, r, v); });
        pc.traps.push_back({ids[0], ids[1], ids[2], trap});
    }
    return pc;
}

// ---- The command ------------------------------------------------------------

CommandResult RunReport(const std::vector<std::string> &argList) {
    // Each entry holds the option's name, whether it takes a value and whether it may be repeated.
    // The names must match those used with has(), value() and values() in the parsing functions,
    // and the text of kUsage.
    Arguments args("report", argList,
                   WithInputOptions({{"illuminant", true, false},
                                     {"match", true, false},
                                     {"repeats", false, false},
                                     {"allow-unmatched", false, false},
                                     {"de94", true, false},
                                     {"cmc", true, false},
                                     {"de2000", true, false},
                                     {"verbal", true, false},
                                     {"tolerance", true, false},
                                     {"metric", true, false},
                                     {"tolerance-by", true, true},
                                     {"paper", true, false},
                                     {"solid", true, true},
                                     {"tint", true, true},
                                     {"overprint", true, true},
                                     {"status", true, false},
                                     {"n", true, false},
                                     {"print-file", true, false},
                                     {"full-table", false, false}}));
    ReportSetup setup = ParseReportSetup(args);
    ReportPairs pairs = ReadPairs(setup);
    report::ReportModel model = BuildReportModel(pairs, setup);
    model.fullTable = args.has("full-table");
    // Built before the output is opened, so a missing patch ends the command with no file written.
    if (setup.printControl) model.printControl = BuildPrintControl(setup.printSetup, setup.options);

    OutputFile output(setup.outPath);
    output.write(report::RenderHtmlReport(model));
    output.commit();
    CommandResult result;
    // The page is already committed here, so a failing patch affects only the message on stderr
    // and the exit status.
    if (model.failCount > 0) {
        // One limit can be quoted only when it holds for all patches, as in "3 of 40 patches
        // exceed ΔE00 2.00"; with per-patch tolerances the message names just the metric.
        if (model.header.perPatchTolerance.empty()) {
            std::fprintf(stderr, "tintora: %d of %zu patches exceed %s %.2f\n", model.failCount,
                         model.patches.size(), model.header.metric.c_str(), setup.tolerance);
        } else {
            std::fprintf(stderr, "tintora: %d of %zu patches exceed their %s tolerances\n",
                         model.failCount, model.patches.size(), model.header.metric.c_str());
        }
        result.status = kExitToleranceExceeded;
    }
    return result;
}

}  // namespace

// Stands outside the unnamed namespace so that other source files can refer to it. Being const, it
// also needs an extern declaration seen beforehand, since const objects at namespace scope are
// otherwise local to their file.
const CommandInfo kReportCommand = {"report",
                                    "HTML quality-control page: verdict, swatches, plots, "
                                    "print control",
                                    kUsage, RunReport, false};

}  // namespace tool
