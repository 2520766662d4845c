// The densitometry subcommands: density (density sets, automatic response,
// hue error and grayness per sample) and print-control (dot area, dot gain,
// print contrast and trap of named patches).
#include <tintora.h>
#include <tintora_batch.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "density_status.h"
#include "output.h"
#include "output_file.h"
#include "parallel_for.h"
#include "polarised_input.h"
#include "progress.h"

namespace tool {
namespace {

const char kDensityUsage[] =
    "usage: tintora density FILE [--status N|ALIAS] [--paper ID] [--polarised SETUP]\n"
    "                            [--format cgats|csv|json] [-o FILE] [...]\n\n"
    "Density set, automatically selected response, hue error and grayness of each sample.\n\n"
    "  --status S        density status 0..9 or an alias (default E):\n"
    "                      A = 0, E = 1, I = 2 (narrow band), T = 3 (ISO 5-3 statuses A, E, I,\n"
    "                      T), single = 4 (single wavelength), spectralx = 5, hifi = 6,\n"
    "                      hexachrome = 7, ccr8 = 8, ccr9 = 9\n"
    "  --paper ID        subtract the density of the sample with this SAMPLE_ID\n"
    "  --polarised FILE  also report polarisation-adjusted values (POL_ columns); the file\n"
    "                    format is described in tools/README.md\n"
    "\n"
    "Columns: D_VIS D_RED D_GREEN D_BLUE (status 6 adds D_R4 D_R5 D_R6, status 7 D_R7 D_R8;\n"
    "statuses 4 and 5 give one density D), RESPONSE (a response index; status 4: a wavelength\n"
    "in nm, status 5: a wavelength index), HUE_ERROR and GRAYNESS in percent (not status 5).\n";

const char kPrintControlUsage[] =
    "usage: tintora print-control FILE --paper ID --solid ID --tint ID:PERCENT [--tint ...]\n"
    "                             [--overprint SECOND,FIRST,OVERPRINT ...] [--status S]\n"
    "                             [--response R|auto] [-n FACTOR] [--polarised SETUP]\n"
    "                             [--format cgats|csv|json] [-o FILE] [...]\n\n"
    "Print-control measures of named patches, all net of the paper.\n\n"
    "  --paper ID        the unprinted paper\n"
    "  --solid ID        the solid of the ink whose tints are given\n"
    "  --tint ID:PCT     a tint patch and its nominal dot area in percent (repeatable)\n"
    "  --overprint S,F,O the ink printed second, the ink printed first and their overprint,\n"
    "                    for the apparent trap (repeatable)\n"
    "  --status S        density status, number or alias as for 'density' (default E)\n"
    "  --response R      response index (status 4: a wavelength in nm, status 5: a wavelength\n"
    "                    index) or auto (default): the response selected for the solid, and\n"
    "                    for a trap the one selected for the ink printed second\n"
    "  -n FACTOR         Yule-Nielsen factor (default 1: Murray-Davies)\n"
    "  --polarised FILE  also report polarisation-adjusted values (POL_ columns)\n"
    "\n"
    "Tables: 'tints' (D_SOLID D_TINT DOT_AREA DOT_GAIN PRINT_CONTRAST per tint) and 'traps'\n"
    "(D_SECOND D_FIRST D_OVERPRINT TRAP per overprint).\n";

// Responses whose densities a status's set holds, in set order.
std::vector<int> SetResponses(int status) {
    switch (status) {
        case 4:
        case 5:
            return {0};
        case 6:
            return {0, 1, 2, 3, 4, 5, 6};
        case 7:
            return {0, 1, 2, 3, 7, 8};
        default:
            return {0, 1, 2, 3};
    }
}

std::string DensityColumn(int status, int response) {
    if (status == 4 || status == 5) return "D";
    static const char *const kNames[] = {"D_VIS", "D_RED", "D_GREEN", "D_BLUE", "D_R4",
                                         "D_R5",  "D_R6",  "D_R7",    "D_R8"};
    return kNames[response];
}

constexpr int kDensityDecimals = 4;
constexpr int kPercentDecimals = 2;

Cell NumberOr(int ok, double value, int decimals) {
    return ok ? Cell::Number(value, decimals) : Cell::Missing();
}

// The polarisation setup when --polarised was given.
std::unique_ptr<PolarisedSetup> ReadSetup(const Arguments &args) {
    if (!args.has("polarised")) return nullptr;
    return std::make_unique<PolarisedSetup>(PolarisedSetup::Read(args.value("polarised", "")));
}

// Rows are read, computed and written in chunks of this many samples.
constexpr size_t kChunk = 8192;

struct DensitySetup {
    int status = 1;
    bool hueGray = true;
    std::vector<int> responses;
    const Sample *paper = nullptr;
    const PolarisedSetup *pol = nullptr;
    PolWeights weights = {{nullptr, nullptr, nullptr, nullptr}};
    const double *paperTargets = nullptr;
};

// Hue error and grayness compare an ink with the paper: for the paper's own
// row they have no meaning (the library would report 200 % and 100 %).
void AddHueGray(int ok, double hueError, double grayness, bool isPaper, std::vector<Cell> &row) {
    row.push_back(isPaper ? Cell::Missing() : NumberOr(ok, hueError, kPercentDecimals));
    row.push_back(isPaper ? Cell::Missing() : NumberOr(ok, grayness, kPercentDecimals));
}

std::vector<Cell> DensityRow(const Sample &sample, const double *set, int setOk,
                             const DensitySetup &d) {
    const double *paperRefl = d.paper != nullptr ? d.paper->refl : nullptr;
    bool isPaper = d.paper != nullptr && sample.id == d.paper->id;
    std::vector<Cell> row = {Cell::Text(sample.id), Cell::Text(sample.name)};
    for (int r : d.responses) row.push_back(NumberOr(setOk, set[r], kDensityDecimals));
    row.push_back(Cell::Integer(DetermineDensityResponse(sample.refl, d.status, paperRefl)));
    if (d.hueGray) {
        double grayness = 0.0, hueError = 0.0;
        int hg = ReflToHueGray(sample.refl, paperRefl, d.status, &grayness, &hueError);
        AddHueGray(hg, hueError, grayness, isPaper, row);
    }
    if (d.pol != nullptr) {
        const double *targets = d.pol->targetsFor(sample.id);
        double polSet[TINTORA_NUM_RESPONSES] = {};
        int pok = PolReflToDensities(sample.refl, targets, paperRefl, d.paperTargets, &d.weights,
                                     d.status, polSet);
        for (int r : d.responses) row.push_back(NumberOr(pok, polSet[r], kDensityDecimals));
        row.push_back(Cell::Integer(PolDetermineDensityResponse(
            sample.refl, targets, d.status, paperRefl, d.paperTargets, &d.weights)));
        if (d.hueGray) {
            double grayness = 0.0, hueError = 0.0;
            int hg = PolReflToHueGray(sample.refl, targets, paperRefl, d.paperTargets, &d.weights,
                                      d.status, &grayness, &hueError);
            AddHueGray(hg, hueError, grayness, isPaper, row);
        }
    }
    return row;
}

Table DensityHeader(const DensitySetup &d, const MeasurementReader &reader, const Arguments &args) {
    Table table;
    table.name = "densities";
    table.addKeyword("DENSITY_STATUS", std::to_string(d.status));
    table.addKeyword("PAPER", d.paper != nullptr ? d.paper->id : "none");
    table.addKeyword("SOURCE_FILE", reader.path());
    for (const auto &note : reader.notes()) table.addKeyword(note.first, note.second);
    if (d.pol != nullptr) table.addKeyword("POLARISATION_SETUP", args.value("polarised", ""));
    std::vector<std::string> valueColumns;
    for (int r : d.responses) valueColumns.push_back(DensityColumn(d.status, r));
    valueColumns.push_back("RESPONSE");
    if (d.hueGray) {
        valueColumns.push_back("HUE_ERROR");
        valueColumns.push_back("GRAYNESS");
    }
    table.columns = {"SAMPLE_ID", "SAMPLE_NAME"};
    for (const std::string &c : valueColumns) table.columns.push_back(c);
    if (d.pol != nullptr) {
        for (const std::string &c : valueColumns) table.columns.push_back("POL_" + c);
    }
    return table;
}

CommandResult RunDensity(const std::vector<std::string> &argList) {
    Arguments args(
        "density", argList,
        WithInputOptions(
            {{"status", true, false}, {"paper", true, false}, {"polarised", true, false}}));
    args.expectPositional(1, "FILE");
    Format format = ParseFormat(args.value("format", "cgats"));
    InputOptions options = ReadInputOptions(args);
    const std::string &path = args.positional()[0];
    DensitySetup d;
    d.status = ParseStatus(args.value("status", "E"));
    d.hueGray = d.status != 5;
    d.responses = SetResponses(d.status);
    std::unique_ptr<PolarisedSetup> pol = ReadSetup(args);
    d.pol = pol.get();
    // The paper may stand anywhere in the file: a first pass fetches it alone.
    std::map<std::string, Sample> named;
    if (args.has("paper")) {
        named = ReadNamedSamples(path, options, {{args.value("paper", ""), "paper"}});
        d.paper = &named.begin()->second;
    }
    if (pol) {
        d.weights = pol->weights();
        if (d.paper != nullptr) d.paperTargets = pol->targetsFor(d.paper->id);
    }

    MeasurementReader reader(path, options, MeasurementReader::kSpectraOnly, 0);
    OutputFile output(args.value("o", ""));
    DocumentWriter writer(
        output, format,
        "tintora density: status " + std::to_string(d.status) + " densities of " + reader.path());
    writer.beginTable(DensityHeader(d, reader, args), reader.count());
    std::vector<Sample> chunk;
    std::vector<double> spectra, sets;
    std::vector<int32_t> setResults;
    std::vector<std::string> texts;
    Progress progress(reader.count());
    long long done = 0;
    size_t n;
    while ((n = reader.nextChunk(chunk, kChunk)) > 0) {
        spectra.resize(n * kWavelengths);
        for (size_t k = 0; k < n; ++k) {
            std::copy(chunk[k].refl, chunk[k].refl + kWavelengths, &spectra[k * kWavelengths]);
        }
        sets.assign(n * TINTORA_NUM_RESPONSES, 0.0);
        setResults.assign(n, 0);
        if (!TintoraBatchReflToDensities(spectra.data(), n,
                                         d.paper != nullptr ? d.paper->refl : nullptr, d.status,
                                         sets.data(), setResults.data(), 0)) {
            throw ToolError("the batch computation failed (threads could not be started)");
        }
        texts.assign(SliceCount(n), std::string());
        ParallelFor(n, [&](size_t slice, size_t begin, size_t end) {
            for (size_t k = begin; k < end; ++k) {
                std::vector<Cell> row =
                    DensityRow(chunk[k], &sets[k * TINTORA_NUM_RESPONSES], setResults[k], d);
                writer.formatRow(row, done + static_cast<long long>(k), texts[slice]);
            }
        });
        for (const std::string &text : texts) writer.writeRows(text, 0);
        writer.writeRows("", static_cast<long long>(n));
        done += static_cast<long long>(n);
        progress.update(done);
    }
    reader.finish();
    writer.endTable();
    writer.finish();
    output.commit();
    return CommandResult();
}

struct TintPatch {
    const Sample *sample;
    int nominal;
};

struct OverprintPatch {
    const Sample *second;
    const Sample *first;
    const Sample *overprint;
};

CommandResult RunPrintControl(const std::vector<std::string> &argList) {
    Arguments args("print-control", argList,
                   WithInputOptions({{"paper", true, false},
                                     {"solid", true, false},
                                     {"tint", true, true},
                                     {"overprint", true, true},
                                     {"status", true, false},
                                     {"response", true, false},
                                     {"n", true, false},
                                     {"polarised", true, false}}));
    args.expectPositional(1, "FILE");
    Format format = ParseFormat(args.value("format", "cgats"));
    int status = ParseStatus(args.value("status", "E"));
    if (!args.has("paper")) throw ToolError("print-control: --paper ID is required");
    std::vector<std::string> tintArgs = args.values("tint");
    std::vector<std::string> overprintArgs = args.values("overprint");
    if (!tintArgs.empty() && !args.has("solid")) {
        throw ToolError("print-control: --tint needs --solid ID");
    }
    if (tintArgs.empty() && overprintArgs.empty()) {
        throw ToolError("print-control: give at least one --tint or --overprint");
    }
    double nFactor = args.has("n") ? ParseDoubleOption("-n", args.value("n", "")) : 1.0;
    if (nFactor == 0.0) throw ToolError("option -n: the Yule-Nielsen factor must not be 0");
    std::string responseText = args.value("response", "auto");
    bool autoResponse = responseText == "auto";
    int fixedResponse = autoResponse ? 0 : ParseIntOption("--response", responseText);
    std::unique_ptr<PolarisedSetup> pol = ReadSetup(args);

    if (format == Format::kCsv && !tintArgs.empty() && !overprintArgs.empty()) {
        throw ToolError(
            "print-control: CSV output holds one table: give --tint or --overprint "
            "in separate runs, or use --format cgats or json");
    }
    // Only the named patches are kept from the file, however long it is.
    const std::string &path = args.positional()[0];
    std::map<std::string, std::string> roles;
    roles.emplace(args.value("paper", ""), "paper");
    if (args.has("solid")) roles.emplace(args.value("solid", ""), "solid");
    for (const std::string &item : tintArgs) {
        size_t colon = item.rfind(':');
        if (colon != std::string::npos && colon > 0) roles.emplace(item.substr(0, colon), "tint");
    }
    static const char *const kOverprintRoles[] = {"ink printed second", "ink printed first",
                                                  "overprint"};
    for (const std::string &item : overprintArgs) {
        std::vector<std::string> ids = Split(item, ',');
        for (size_t k = 0; k < ids.size() && k < 3; ++k) roles.emplace(ids[k], kOverprintRoles[k]);
    }
    std::map<std::string, Sample> named = ReadNamedSamples(path, ReadInputOptions(args), roles);
    auto find = [&named](const std::string &id) -> const Sample & { return named.at(id); };
    const Sample &paper = find(args.value("paper", ""));
    const Sample *solid = args.has("solid") ? &find(args.value("solid", "")) : nullptr;
    std::vector<TintPatch> tints;
    for (const std::string &item : tintArgs) {
        size_t colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0) {
            throw ToolError("option --tint: expected ID:PERCENT, got '" + item + "'");
        }
        int nominal = ParseIntOption("--tint", item.substr(colon + 1));
        if (nominal < 0 || nominal > 100) {
            throw ToolError("option --tint: nominal percentage " + std::to_string(nominal) +
                            " is not in 0..100");
        }
        tints.push_back({&find(item.substr(0, colon)), nominal});
    }
    std::vector<OverprintPatch> overprints;
    for (const std::string &item : overprintArgs) {
        std::vector<std::string> ids = Split(item, ',');
        if (ids.size() != 3) {
            throw ToolError("option --overprint: expected SECOND,FIRST,OVERPRINT, got '" + item +
                            "'");
        }
        overprints.push_back({&find(ids[0]), &find(ids[1]), &find(ids[2])});
    }

    PolWeights weights = {{nullptr, nullptr, nullptr, nullptr}};
    if (pol) weights = pol->weights();
    auto targets = [&pol](const Sample *s) { return pol->targetsFor(s->id); };
    const double *paperTargets = pol ? targets(&paper) : nullptr;

    auto responseFor = [&](const Sample &ink) {
        return autoResponse ? DetermineDensityResponse(ink.refl, status, paper.refl)
                            : fixedResponse;
    };
    auto checkResponse = [&](int response, const Sample &ink) {
        // Rows a status does not have are all zero and would give density 0
        // without failing: only the status's own responses are accepted.
        if (status != 4 && status != 5) {
            std::string list;
            bool known = false;
            for (int r : SetResponses(status)) {
                known = known || r == response;
                list += (list.empty() ? "" : ", ") + std::to_string(r);
            }
            if (!known) {
                throw ToolError("option --response: status " + std::to_string(status) +
                                " has no response " + std::to_string(response) + " (" + list + ")");
            }
        }
        double d = 0.0;
        if (!ReflToDensity(ink.refl, paper.refl, status, response, &d)) {
            throw ToolError(path + ": response " + std::to_string(response) +
                            " cannot be measured in status " + std::to_string(status) +
                            " (sample '" + ink.id + "')");
        }
    };

    std::vector<Table> tables;
    Table tintTable;
    tintTable.name = "tints";
    tintTable.addKeyword("DENSITY_STATUS", std::to_string(status));
    tintTable.addKeyword("PAPER", paper.id);
    tintTable.addKeyword("SOLID", solid != nullptr ? solid->id : "none");
    tintTable.addKeyword("N_FACTOR", FormatFixed(nFactor, 4));
    tintTable.addKeyword("SOURCE_FILE", path);
    if (pol) tintTable.addKeyword("POLARISATION_SETUP", args.value("polarised", ""));
    tintTable.columns = {"TINT_ID", "NOMINAL",  "RESPONSE", "D_SOLID",
                         "D_TINT",  "DOT_AREA", "DOT_GAIN", "PRINT_CONTRAST"};
    if (pol) {
        tintTable.columns.insert(
            tintTable.columns.end(),
            {"POL_D_SOLID", "POL_D_TINT", "POL_DOT_AREA", "POL_DOT_GAIN", "POL_PRINT_CONTRAST"});
    }
    if (solid != nullptr && !tints.empty()) {
        int response = responseFor(*solid);
        checkResponse(response, *solid);
        for (const TintPatch &tint : tints) {
            const double *s = solid->refl, *t = tint.sample->refl, *p = paper.refl;
            double ds = 0, dt = 0, area = 0, gain = 0, contrast = 0;
            int okS = ReflToDensity(s, p, status, response, &ds);
            int okT = ReflToDensity(t, p, status, response, &dt);
            int okA = ReflToDotArea(s, t, p, status, response, nFactor, &area);
            int okG = ReflToDotGain(s, t, p, status, response, nFactor, tint.nominal, &gain);
            int okC = ReflToPrintContrast(s, t, p, status, response, &contrast);
            std::vector<Cell> row = {Cell::Text(tint.sample->id),
                                     Cell::Integer(tint.nominal),
                                     Cell::Integer(response),
                                     NumberOr(okS, ds, kDensityDecimals),
                                     NumberOr(okT, dt, kDensityDecimals),
                                     NumberOr(okA, area, kPercentDecimals),
                                     NumberOr(okG, gain, kPercentDecimals),
                                     NumberOr(okC, contrast, kPercentDecimals)};
            if (pol) {
                const double *sT = targets(solid), *tT = targets(tint.sample);
                okS = PolReflToDensity(s, sT, p, paperTargets, &weights, status, response, &ds);
                okT = PolReflToDensity(t, tT, p, paperTargets, &weights, status, response, &dt);
                okA = PolReflToDotArea(s, sT, t, tT, p, paperTargets, &weights, status, response,
                                       nFactor, &area);
                okG = PolReflToDotGain(s, sT, t, tT, p, paperTargets, &weights, status, response,
                                       nFactor, tint.nominal, &gain);
                okC = PolReflToPrintContrast(s, sT, t, tT, p, paperTargets, &weights, status,
                                             response, &contrast);
                row.push_back(NumberOr(okS, ds, kDensityDecimals));
                row.push_back(NumberOr(okT, dt, kDensityDecimals));
                row.push_back(NumberOr(okA, area, kPercentDecimals));
                row.push_back(NumberOr(okG, gain, kPercentDecimals));
                row.push_back(NumberOr(okC, contrast, kPercentDecimals));
            }
            tintTable.addRow(row);
        }
        tables.push_back(tintTable);
    }

    if (!overprints.empty()) {
        Table trapTable;
        trapTable.name = "traps";
        trapTable.addKeyword("DENSITY_STATUS", std::to_string(status));
        trapTable.addKeyword("PAPER", paper.id);
        trapTable.addKeyword("SOURCE_FILE", path);
        trapTable.columns = {"SECOND_ID", "FIRST_ID", "OVERPRINT_ID", "RESPONSE",
                             "D_SECOND",  "D_FIRST",  "D_OVERPRINT",  "TRAP"};
        if (pol) trapTable.columns.push_back("POL_TRAP");
        for (const OverprintPatch &o : overprints) {
            int response = responseFor(*o.second);
            checkResponse(response, *o.second);
            const double *p = paper.refl;
            double d2 = 0, d1 = 0, d3 = 0, trap = 0;
            int ok2 = ReflToDensity(o.second->refl, p, status, response, &d2);
            int ok1 = ReflToDensity(o.first->refl, p, status, response, &d1);
            int ok3 = ReflToDensity(o.overprint->refl, p, status, response, &d3);
            int okT = ReflToTrap(o.second->refl, o.first->refl, o.overprint->refl, p, status,
                                 response, &trap);
            std::vector<Cell> row = {Cell::Text(o.second->id),
                                     Cell::Text(o.first->id),
                                     Cell::Text(o.overprint->id),
                                     Cell::Integer(response),
                                     NumberOr(ok2, d2, kDensityDecimals),
                                     NumberOr(ok1, d1, kDensityDecimals),
                                     NumberOr(ok3, d3, kDensityDecimals),
                                     NumberOr(okT, trap, kPercentDecimals)};
            if (pol) {
                double polTrap = 0.0;
                int okP = PolReflToTrap(o.second->refl, targets(o.second), o.first->refl,
                                        targets(o.first), o.overprint->refl, targets(o.overprint),
                                        p, paperTargets, &weights, status, response, &polTrap);
                row.push_back(NumberOr(okP, polTrap, kPercentDecimals));
            }
            trapTable.addRow(row);
        }
        tables.push_back(trapTable);
    }

    OutputFile output(args.value("o", ""));
    output.write(Render(tables, format,
                        "tintora print-control: status " + std::to_string(status) + ", " + path));
    output.commit();
    return CommandResult();
}

const CommandRegistrar kDensityRegistrar({"density",
                                          "density sets, selected response, hue error and "
                                          "grayness of each sample",
                                          kDensityUsage, RunDensity});
const CommandRegistrar kPrintControlRegistrar({"print-control",
                                               "dot area, dot gain, print contrast and trap of "
                                               "named patches",
                                               kPrintControlUsage, RunPrintControl});

}  // namespace
}  // namespace tool
