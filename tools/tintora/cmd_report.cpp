// The report subcommand: a self-contained HTML quality-control page of a
// sample file against its standards, with an optional print-control section.
// Reading (cgats_input), computing the model (the library's exports) and
// laying it out (tools/report) are kept apart, so that each can change alone.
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
#include "atomic_file.h"
#include "cgats_input.h"
#include "command.h"
#include "illuminant_names.h"

namespace tool {
namespace {

const char kUsage[] =
    "usage: tintora report STANDARD SAMPLE [-o report.html] [options]\n\n"
    "A self-contained HTML quality-control page: verdict, summary, the patches worst first\n"
    "with swatches, and plots (Delta E per patch, a*b* arrows, L* differences, spectra of\n"
    "the worst pairs). Without -o the page goes to standard output.\n\n"
    "  -o FILE                 write the page to FILE (complete or not at all)\n"
    "  --illuminant NAME       illuminant/observer of the L*a*b* values (default D50/2)\n"
    "  --match id|name|order   pair by SAMPLE_ID (default), SAMPLE_NAME or row order\n"
    "  --allow-unmatched       report samples without a partner on stderr and go on\n"
    "  --de94 KL:KC            CIE94 weights (default 1:1)\n"
    "  --cmc L:C               CMC(l:c) weights (default 2:1)\n"
    "  --de2000 KL:KC          CIEDE2000 weights (default 1:1)\n"
    "  --verbal ab|ch          description in a*/b* (default) or chroma/hue terms\n"
    "  --tolerance X           pass limit (default 2.0, noted as the default in the page)\n"
    "  --metric NAME           de76, de94, cmc or de2000 (default de2000)\n"
    "  --factor                spectral values are factors 0..1 instead of percent\n\n"
    "Print control (patches of the sample file, or of --print-file):\n"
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

enum Metric { kDe76, kDe94, kCmc, kDe2000 };

struct DifferenceSettings {
    int illuminant = 4;
    double de94L = 1.0, de94C = 1.0, cmcL = 2.0, cmcC = 1.0, de00L = 1.0, de00C = 1.0;
    int verbalMode = 0;
    Metric metric = kDe2000;
    double tolerance = 2.0;
};

// One standard and its sample. The sample is always a spectrum; a standard
// given as L*a*b* only has standardRefl null and standardLab set.
struct PairInput {
    std::string standardId, sampleId, name;
    const double *standardRefl = nullptr;
    double standardLab[3] = {0, 0, 0};
    const double *sampleRefl = nullptr;
};

struct TintArg {
    std::string solidId, id;
    int nominal;
};

struct PrintControlSetup {
    std::string paperId;
    std::vector<std::string> solids;
    std::vector<TintArg> tints;
    std::vector<std::vector<std::string>> overprints;  // second, first, overprint
    int status = 1;
    double nFactor = 1.0;
};

const char *MetricName(Metric m) {
    static const char *const kNames[] = {"ΔE*ab", "ΔE94", "ΔE CMC", "ΔE00"};
    return kNames[m];
}

std::string Weight(double a, double b) {
    char text[64];
    std::snprintf(text, sizeof text, "%g:%g", a, b);
    return text;
}

std::string WeightsText(const DifferenceSettings &s) {
    switch (s.metric) {
        case kDe76:
            return "none (CIE 1976)";
        case kDe94:
            return "CIE94 " + Weight(s.de94L, s.de94C);
        case kCmc:
            return "CMC " + Weight(s.cmcL, s.cmcC);
        case kDe2000:
            break;
    }
    return "CIEDE2000 " + Weight(s.de00L, s.de00C);
}

void Require(int ok, const std::string &what, const PairInput &pair) {
    if (!ok) {
        throw ToolError(pair.sampleId + ": " + what + " failed for the pair with standard '" +
                        pair.standardId + "'");
    }
}

// XYZ of the perfect white under the illuminant: the white the L*a*b* values
// are relative to, from which the swatches are adapted to D65.
void WhiteOf(int illuminant, double white[3]) {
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
    std::copy(refl, refl + kWavelengths, s.begin());
    return s;
}

report::PatchResult ComputePatch(const PairInput &pair, size_t order, const DifferenceSettings &s,
                                 const double white[3]) {
    report::PatchResult p;
    p.fileOrder = static_cast<int>(order);
    p.standardId = pair.standardId;
    p.sampleId = pair.sampleId;
    p.name = pair.name;
    double stdLab[3], smpLab[3];
    if (pair.standardRefl != nullptr) {
        Require(ReflToCIELAB(pair.standardRefl, s.illuminant, stdLab), "ReflToCIELAB", pair);
    } else {
        std::copy(pair.standardLab, pair.standardLab + 3, stdLab);
    }
    Require(ReflToCIELAB(pair.sampleRefl, s.illuminant, smpLab), "ReflToCIELAB", pair);
    std::copy(stdLab, stdLab + 3, p.standardLab.begin());
    std::copy(smpLab, smpLab + 3, p.sampleLab.begin());
    Require(LabToDElab(smpLab, stdLab, &p.deltaEab), "LabToDElab", pair);
    Require(LabToDE2000(smpLab, stdLab, s.de00L, s.de00C, &p.deltaE00), "LabToDE2000", pair);
    Require(LabToDH(stdLab, smpLab, &p.deltaH), "LabToDH", pair);
    switch (s.metric) {
        case kDe76:
            p.metricValue = p.deltaEab;
            break;
        case kDe2000:
            p.metricValue = p.deltaE00;
            break;
        case kDe94:
            Require(LabToDE94(smpLab, stdLab, s.de94L, s.de94C, &p.metricValue), "LabToDE94", pair);
            break;
        case kCmc:
            Require(LabToDEcmc(smpLab, stdLab, s.cmcL, s.cmcC, &p.metricValue),
                    "LabToDEcmc (weights must not be 0)", pair);
            break;
    }
    // NaN does not pass: a pair that cannot be judged is not within tolerance.
    p.pass = p.metricValue <= s.tolerance;
    if (pair.standardRefl != nullptr) {
        char words[3][TINTORA_VERBAL_TEXT_SIZE] = {};
        Require(VerbalColorDifference(pair.standardRefl, pair.sampleRefl, s.illuminant,
                                      s.verbalMode, words[0], words[1], words[2]),
                "VerbalColorDifference", pair);
        for (int i = 0; i < 3; ++i) p.verbal[static_cast<size_t>(i)] = words[i];
        p.standardSpectrum = ToSpectrum(pair.standardRefl);
        p.sampleSpectrum = ToSpectrum(pair.sampleRefl);
    }
    p.standardColour = SwatchOf(stdLab, s.illuminant, white);
    p.sampleColour = SwatchOf(smpLab, s.illuminant, white);
    return p;
}

// The model of the colour part of the report: every pair computed through the
// library, the summary, the verdict and the patches sorted worst first.
report::ReportModel BuildReportModel(const std::vector<PairInput> &pairs,
                                     const DifferenceSettings &settings,
                                     report::ReportHeader header) {
    report::ReportModel model;
    model.header = std::move(header);
    double white[3];
    WhiteOf(settings.illuminant, white);
    std::vector<double> metricValues, de76, de00;
    std::vector<std::string> ids;
    for (size_t i = 0; i < pairs.size(); ++i) {
        report::PatchResult p = ComputePatch(pairs[i], i, settings, white);
        metricValues.push_back(p.metricValue);
        de76.push_back(p.deltaEab);
        de00.push_back(p.deltaE00);
        ids.push_back(p.standardId);
        model.failCount += p.pass ? 0 : 1;
        model.patches.push_back(std::move(p));
    }
    model.summaries.push_back(report::Summarise(MetricName(settings.metric), metricValues, ids));
    if (settings.metric != kDe76) model.summaries.push_back(report::Summarise("ΔE*ab", de76, ids));
    if (settings.metric != kDe2000) model.summaries.push_back(report::Summarise("ΔE00", de00, ids));
    report::SortWorstFirst(model.patches);
    return model;
}

// The value a library call writes, or NaN when it fails (shown as n/a).
template <typename Call>
double Measure(Call call) {
    double value = 0.0;
    return call(&value) ? value : NAN;
}

report::PrintControlSection BuildPrintControl(const SpectralFile &file,
                                              const PrintControlSetup &setup,
                                              const std::string &statusName) {
    report::PrintControlSection pc;
    pc.file = file.path;
    pc.paperId = setup.paperId;
    pc.status = statusName;
    pc.nFactor = setup.nFactor;
    const double *paper = FindSample(file, setup.paperId, "paper").refl;
    const int status = setup.status;
    const double n = setup.nFactor;
    for (const std::string &solidId : setup.solids) {
        const Sample &solid = FindSample(file, solidId, "solid");
        const double *s = solid.refl;
        report::InkResult ink;
        ink.solidId = solid.id;
        ink.name = solid.name;
        const int r = DetermineDensityResponse(s, status, paper);
        ink.response = r;
        ink.solidDensity =
            Measure([&](double *v) { return ReflToDensity(s, paper, status, r, v); });
        for (const TintArg &arg : setup.tints) {
            if (arg.solidId != solidId) continue;
            const double *t = FindSample(file, arg.id, "tint").refl;
            report::TintResult tint;
            tint.id = arg.id;
            tint.nominal = arg.nominal;
            tint.density =
                Measure([&](double *v) { return ReflToDensity(t, paper, status, r, v); });
            tint.dotArea =
                Measure([&](double *v) { return ReflToDotArea(s, t, paper, status, r, n, v); });
            tint.dotGain = Measure([&](double *v) {
                return ReflToDotGain(s, t, paper, status, r, n, arg.nominal, v);
            });
            tint.printContrast =
                Measure([&](double *v) { return ReflToPrintContrast(s, t, paper, status, r, v); });
            ink.tints.push_back(tint);
        }
        std::stable_sort(ink.tints.begin(), ink.tints.end(),
                         [](const report::TintResult &a, const report::TintResult &b) {
                             return a.nominal < b.nominal;
                         });
        pc.inks.push_back(ink);
    }
    for (const std::vector<std::string> &ids : setup.overprints) {
        const double *second = FindSample(file, ids[0], "ink printed second").refl;
        const double *first = FindSample(file, ids[1], "ink printed first").refl;
        const double *overprint = FindSample(file, ids[2], "overprint").refl;
        // As print-control: the response the ink printed second is measured in.
        const int r = DetermineDensityResponse(second, status, paper);
        double trap = Measure(
            [&](double *v) { return ReflToTrap(second, first, overprint, paper, status, r, v); });
        pc.traps.push_back({ids[0], ids[1], ids[2], trap});
    }
    return pc;
}

// Pairs by key or row order (compare pairs the same way).
std::vector<PairInput> PairSamples(const SpectralFile &standards, const SpectralFile &samples,
                                   const std::string &mode, bool allowUnmatched) {
    auto key = [&mode](const Sample &s) { return mode == "name" ? s.name : s.id; };
    auto input = [](const Sample &standard, const Sample &sample) {
        PairInput p;
        p.standardId = standard.id;
        p.sampleId = sample.id;
        p.name = !sample.name.empty() ? sample.name : standard.name;
        p.standardRefl = standard.refl;
        p.sampleRefl = sample.refl;
        return p;
    };
    std::vector<PairInput> pairs;
    size_t unmatched = 0;
    if (mode == "order") {
        size_t n = std::min(standards.samples.size(), samples.samples.size());
        for (size_t i = 0; i < n; ++i)
            pairs.push_back(input(standards.samples[i], samples.samples[i]));
        unmatched = standards.samples.size() + samples.samples.size() - 2 * n;
    } else {
        const char *field = mode == "name" ? "SAMPLE_NAME" : "SAMPLE_ID";
        for (const SpectralFile *file : {&standards, &samples}) {
            if (!(mode == "name" ? file->hasSampleName : file->hasSampleId)) {
                throw ToolError(file->path + ": no " + field + " field to pair by");
            }
        }
        std::map<std::string, const Sample *> byKey;
        for (const Sample &s : samples.samples) {
            if (!byKey.emplace(key(s), &s).second) {
                throw ToolError(samples.path + ": " + field + " '" + key(s) +
                                "' occurs more than once");
            }
        }
        std::map<std::string, bool> seen;
        for (const Sample &s : standards.samples) {
            if (!seen.emplace(key(s), true).second) {
                throw ToolError(standards.path + ": " + field + " '" + key(s) +
                                "' occurs more than once");
            }
            auto it = byKey.find(key(s));
            if (it == byKey.end()) {
                std::fprintf(stderr, "tintora: %s: %s: %s '%s' has no match in %s\n",
                             allowUnmatched ? "warning" : "error", standards.path.c_str(), field,
                             key(s).c_str(), samples.path.c_str());
                ++unmatched;
                continue;
            }
            pairs.push_back(input(s, *it->second));
        }
        for (const Sample &s : samples.samples) {
            if (seen.count(key(s))) continue;
            std::fprintf(stderr, "tintora: %s: %s: %s '%s' has no match in %s\n",
                         allowUnmatched ? "warning" : "error", samples.path.c_str(), field,
                         key(s).c_str(), standards.path.c_str());
            ++unmatched;
        }
    }
    if (unmatched > 0 && !allowUnmatched) {
        throw ToolError(samples.path + ": " + std::to_string(unmatched) +
                        " sample(s) without a partner (use --allow-unmatched to go on)");
    }
    if (pairs.empty()) throw ToolError(samples.path + ": no sample pairs with " + standards.path);
    return pairs;
}

// Status by number or by the aliases the density commands accept.
int ParseReportStatus(const std::string &text, std::string *displayName) {
    static const char *const kAliases[] = {"A",         "E",    "I",          "T",    "single",
                                           "spectralx", "hifi", "hexachrome", "ccr8", "ccr9"};
    for (int s = 0; s < 10; ++s) {
        if (text == kAliases[s] || text == std::to_string(s)) {
            *displayName = std::string(kAliases[s]) + " (" + std::to_string(s) + ")";
            return s;
        }
    }
    throw ToolError("option --status: '" + text +
                    "' is not a status 0..9 or A, E, I, T, single, "
                    "spectralx, hifi, hexachrome, ccr8, ccr9");
}

TintArg ParseTint(const std::string &item, const std::vector<std::string> &solids) {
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
    size_t comma = patch.find(',');
    if (comma != std::string::npos) {
        tint.solidId = patch.substr(0, comma);
        tint.id = patch.substr(comma + 1);
        if (std::find(solids.begin(), solids.end(), tint.solidId) == solids.end()) {
            throw ToolError("option --tint: '" + tint.solidId + "' is not given with --solid");
        }
    } else {
        if (solids.size() != 1) {
            throw ToolError("option --tint: with " + std::to_string(solids.size()) +
                            " solids, name the solid as SOLID,ID:PERCENT ('" + item + "')");
        }
        tint.solidId = solids[0];
        tint.id = patch;
    }
    return tint;
}

bool ParsePrintControl(const Arguments &args, PrintControlSetup *setup, std::string *statusName) {
    bool any = args.has("paper") || args.has("solid") || args.has("tint") || args.has("overprint");
    if (!any) {
        for (const char *option : {"status", "n", "print-file"}) {
            if (args.has(option)) {
                throw ToolError(std::string("option ") + (option[1] ? "--" : "-") + option +
                                " needs a print-control setup (--paper and --solid or "
                                "--overprint)");
            }
        }
        return false;
    }
    if (!args.has("paper")) throw ToolError("report: print control needs --paper ID");
    setup->paperId = args.value("paper", "");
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
    if (setup->solids.empty() && setup->overprints.empty()) {
        throw ToolError("report: print control needs at least one --solid or --overprint");
    }
    setup->status = ParseReportStatus(args.value("status", "E"), statusName);
    setup->nFactor = args.has("n") ? ParseDoubleOption("-n", args.value("n", "")) : 1.0;
    if (setup->nFactor == 0.0) throw ToolError("option -n: the Yule-Nielsen factor must not be 0");
    return true;
}

DifferenceSettings ParseDifferenceSettings(const Arguments &args, const std::string &context,
                                           bool *toleranceIsDefault) {
    DifferenceSettings s;
    s.illuminant =
        RequireIlluminantObserver(context, "--illuminant", args.value("illuminant", "D50/2"));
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
    static const char *const kMetrics[] = {"de76", "de94", "cmc", "de2000"};
    std::string metric = args.value("metric", "de2000");
    int index = -1;
    for (int m = 0; m < 4; ++m) {
        if (metric == kMetrics[m]) index = m;
    }
    if (index < 0) {
        throw ToolError("option --metric: '" + metric + "' is not de76, de94, cmc or de2000");
    }
    s.metric = static_cast<Metric>(index);
    *toleranceIsDefault = !args.has("tolerance");
    if (args.has("tolerance")) {
        s.tolerance = ParseDoubleOption("--tolerance", args.value("tolerance", ""));
        if (s.tolerance < 0.0) throw ToolError("option --tolerance: must not be negative");
    }
    return s;
}

// The report's date: now, or SOURCE_DATE_EPOCH for reproducible pages.
std::string ReportDate() {
    std::time_t now = std::time(nullptr);
    if (const char *epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char *end = nullptr;
        long long value = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0' && value >= 0) now = static_cast<std::time_t>(value);
    }
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

CommandResult RunReport(const std::vector<std::string> &argList) {
    Arguments args("report", argList,
                   {{"o", true, false},
                    {"illuminant", true, false},
                    {"match", true, false},
                    {"allow-unmatched", false, false},
                    {"de94", true, false},
                    {"cmc", true, false},
                    {"de2000", true, false},
                    {"verbal", true, false},
                    {"tolerance", true, false},
                    {"metric", true, false},
                    {"factor", false, false},
                    {"paper", true, false},
                    {"solid", true, true},
                    {"tint", true, true},
                    {"overprint", true, true},
                    {"status", true, false},
                    {"n", true, false},
                    {"print-file", true, false}});
    args.expectPositional(2, "STANDARD and SAMPLE files");
    const std::string &standardPath = args.positional()[0];
    bool toleranceIsDefault = true;
    DifferenceSettings settings = ParseDifferenceSettings(args, standardPath, &toleranceIsDefault);
    std::string match = args.value("match", "id");
    if (match != "id" && match != "name" && match != "order") {
        throw ToolError("option --match: '" + match + "' is not id, name or order");
    }
    PrintControlSetup pcSetup;
    std::string statusName;
    bool printControl = ParsePrintControl(args, &pcSetup, &statusName);
    std::string outPath = args.value("o", "");
    if (args.has("o") && outPath.empty()) throw ToolError("option -o: empty file name");

    bool factors = args.has("factor");
    SpectralFile standards = ReadSpectralFile(standardPath, factors);
    SpectralFile samples = ReadSpectralFile(args.positional()[1], factors);
    std::vector<PairInput> pairs =
        PairSamples(standards, samples, match, args.has("allow-unmatched"));

    report::ReportHeader header;
    header.standardFile = standards.path;
    header.sampleFile = samples.path;
    header.date = ReportDate();
    header.illuminantObserver = IlluminantObserverName(settings.illuminant);
    header.metric = MetricName(settings.metric);
    header.weights = WeightsText(settings);
    header.pairing = match == "order"  ? "by row order"
                     : match == "name" ? "by SAMPLE_NAME"
                                       : "by SAMPLE_ID";
    header.verbalMode = settings.verbalMode == 0 ? "a*/b*" : "chroma/hue";
    header.tolerance = settings.tolerance;
    header.toleranceIsDefault = toleranceIsDefault;
    report::ReportModel model = BuildReportModel(pairs, settings, header);
    if (printControl) {
        if (args.has("print-file")) {
            SpectralFile printFile = ReadSpectralFile(args.value("print-file", ""), factors);
            model.printControl = BuildPrintControl(printFile, pcSetup, statusName);
        } else {
            model.printControl = BuildPrintControl(samples, pcSetup, statusName);
        }
    }

    CommandResult result;
    std::string html = report::RenderHtmlReport(model);
    if (outPath.empty()) {
        result.out = std::move(html);
    } else {
        WriteFileAtomically(outPath, html);
    }
    if (model.failCount > 0) {
        std::fprintf(stderr, "tintora: %d of %zu patches exceed %s %.2f\n", model.failCount,
                     model.patches.size(), header.metric.c_str(), settings.tolerance);
        result.status = kExitToleranceExceeded;
    }
    return result;
}

const CommandRegistrar kRegistrar({"report",
                                   "HTML quality-control page: verdict, swatches, plots, "
                                   "print control",
                                   kUsage, RunReport});

}  // namespace
}  // namespace tool
