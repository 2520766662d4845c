// The densitometry subcommands: density (density sets, automatic response,
// hue error and grayness per sample) and print-control (dot area, dot gain,
// print contrast and trap of named patches).
#include <tintora.h>
#include <tintora_batch.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "commands.h"
#include "density_status.h"
#include "output.h"
#include "output_file.h"
#include "polarised_input.h"
#include "progress.h"
#include "row_pipeline.h"

namespace tool {
namespace {

// The column list has to follow SetResponses and DensityColumn, which derive the columns from the
// status. The closing remark on status 5 matches ParseDensityJob, which switches hue error and
// grayness off for it.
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

// The requirements listed here are enforced in ParsePrintControlSetup and ResponseFor, and the
// column names are those of TintTableHeader and TrapTableHeader without the id and response
// columns, so the text has to change along with them.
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
    "  --response R      visual, cyan (red), magenta (green), yellow (blue), a response index\n"
    "                    (status 4: a wavelength in nm, status 5: a wavelength index) or auto\n"
    "                    (default): the response selected for the solid, and\n"
    "                    for a trap the one selected for the ink printed second\n"
    "  -n FACTOR         Yule-Nielsen factor (default 1: Murray-Davies)\n"
    "  --polarised FILE  also report polarisation-adjusted values (POL_ columns)\n"
    "\n"
    "Tables: 'tints' (D_SOLID D_TINT DOT_AREA DOT_GAIN PRINT_CONTRAST per tint) and 'traps'\n"
    "(D_SECOND D_FIRST D_OVERPRINT TRAP per overprint).\n";

// Responses whose densities a status's set holds, in set order.
std::vector<int> SetResponses(int status) {
    // Statuses 4 and 5 hold a single density at index 0. Status 7 has a gap: its two extra
    // densities sit at 7 and 8, past the 4 to 6 that status 6 uses. Apart from statuses 4 and 5,
    // ResponseFor also takes these numbers as the responses a user may ask for.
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

// kNames is indexed by the response number itself, so it has to reach the largest one in
// SetResponses, which is 8. The gap in status 7 then needs no special care: response 7 gives D_R7
// directly.
std::string DensityColumn(int status, int response) {
    if (status == 4 || status == 5) return "D";
    static const char *const kNames[] = {"D_VIS", "D_RED", "D_GREEN", "D_BLUE", "D_R4",
                                         "D_R5",  "D_R6",  "D_R7",    "D_R8"};
    return kNames[response];
}

constexpr int kDensityDecimals = 4;
constexpr int kPercentDecimals = 2;

// A library call that reports failure becomes a missing cell, so that the zero the value started
// from is not taken for a measurement.
Cell NumberOr(int ok, double value, int decimals) {
    return ok ? Cell::Number(value, decimals) : Cell::Missing();
}

// The polarisation setup when --polarised was given.
std::unique_ptr<PolarisedSetup> ReadSetup(const Arguments &args) {
    // A null pointer stands for "no POL_ columns" from here on: later code tests the pointer, not
    // the option.
    if (!args.has("polarised")) return nullptr;
    return std::make_unique<PolarisedSetup>(PolarisedSetup::Read(args.value("polarised", "")));
}

// What a row needs besides its sample, read by the workers at the same time and not changed while
// they run. The pointers own nothing: paper and pol lead into the DensityJob, which must outlive
// the streaming. A null paper means that no paper density is subtracted, and paperTargets is set
// when both a paper and a polarisation setup are given.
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
    // Hue error comes first, as in the columns of DensityHeader, although the library functions
    // return grayness first. Swapping the two arguments would compile and mislabel both columns.
    row.push_back(isPaper ? Cell::Missing() : NumberOr(ok, hueError, kPercentDecimals));
    row.push_back(isPaper ? Cell::Missing() : NumberOr(ok, grayness, kPercentDecimals));
}

// Combines the set computed in batch with values worked out here for the single sample: the
// selected response, hue error and grayness. With a polarisation setup the same group of cells
// follows once more from the Pol functions, in the same order, which is what lets DensityHeader
// reuse its column names.
std::vector<Cell> DensityRow(const Sample &sample, const double *set, int setOk,
                             const DensitySetup &d) {
    const double *paperRefl = d.paper != nullptr ? d.paper->refl : nullptr;
    // The paper is recognised by its id, because the sample streaming past is another object than
    // the copy fetched beforehand.
    bool isPaper = d.paper != nullptr && sample.id == d.paper->id;
    std::vector<Cell> row = {Cell::Text(sample.id), Cell::Text(sample.name)};
    // set is indexed by response number, not by column: for status 7 the six cells come from
    // places 0 to 3, 7 and 8. setOk speaks for the whole set, so a failure leaves all these cells
    // missing.
    for (int r : d.responses) row.push_back(NumberOr(setOk, set[r], kDensityDecimals));
    int response = DetermineDensityResponse(sample.refl, d.status, paperRefl);
    row.push_back(Cell::Integer(response));
    row.push_back(Cell::Text(ResponseName(d.status, response)));
    if (d.hueGray) {
        double grayness = 0.0, hueError = 0.0;
        int hg = ReflToHueGray(sample.refl, paperRefl, d.status, &grayness, &hueError);
        AddHueGray(hg, hueError, grayness, isPaper, row);
    }
    if (d.pol != nullptr) {
        // Targets are looked up by sample id, so a setup has to cover the samples of the file as
        // well as the paper.
        const double *targets = d.pol->targetsFor(sample.id);
        // Sized for the full number of responses, as the loop below picks its places by response
        // number just as for the plain set. This part is computed sample by sample, not in
        // batches.
        double polSet[TINTORA_NUM_RESPONSES] = {};
        int pok = PolReflToDensities(sample.refl, targets, paperRefl, d.paperTargets, &d.weights,
                                     d.status, polSet);
        for (int r : d.responses) row.push_back(NumberOr(pok, polSet[r], kDensityDecimals));
        int polResponse = PolDetermineDensityResponse(sample.refl, targets, d.status, paperRefl,
                                                      d.paperTargets, &d.weights);
        row.push_back(Cell::Integer(polResponse));
        row.push_back(Cell::Text(ResponseName(d.status, polResponse)));
        if (d.hueGray) {
            double grayness = 0.0, hueError = 0.0;
            int hg = PolReflToHueGray(sample.refl, targets, paperRefl, d.paperTargets, &d.weights,
                                      d.status, &grayness, &hueError);
            AddHueGray(hg, hueError, grayness, isPaper, row);
        }
    }
    return row;
}

Table DensityHeader(const DensitySetup &d, const MeasurementReader &reader,
                    const std::string &polarisedPath) {
    Table table;
    table.name = "densities";
    table.addKeyword("DENSITY_STATUS", StatusName(d.status));
    table.addKeyword("DENSITY_STATUS_NUMBER", std::to_string(d.status));
    table.addKeyword("PAPER", d.paper != nullptr ? d.paper->id : "none");
    table.addKeyword("SOURCE_FILE", reader.path());
    for (const auto &note : reader.notes()) table.addKeyword(note.first, note.second);
    if (d.pol != nullptr) table.addKeyword("POLARISATION_SETUP", polarisedPath);
    // The names are collected once and used twice, plain and with the prefix, so the two groups
    // cannot drift apart: D_VIS becomes POL_D_VIS and RESPONSE becomes POL_RESPONSE. Their order
    // must stay the one in which DensityRow pushes its cells.
    std::vector<std::string> valueColumns;
    for (int r : d.responses) valueColumns.push_back(DensityColumn(d.status, r));
    valueColumns.push_back("RESPONSE");
    valueColumns.push_back("RESPONSE_NAME");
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

// A density run: the command line, the polarisation setup and the paper,
// read before the samples stream through.
struct DensityJob {
    std::string path, outPath, polarisedPath;
    Format format = Format::kCgats;
    InputOptions options;
    // Owns the setup that d.pol points at; null without --polarised.
    std::unique_ptr<PolarisedSetup> pol;
    std::map<std::string, Sample> named;  // the paper
    // Points into pol and named above, so replacing either of them after ParseDensityJob would
    // leave it dangling.
    DensitySetup d;
};

// Fills `job` in place: its setup points into the job's own members.
void ParseDensityJob(const Arguments &args, DensityJob &job) {
    args.expectPositional(1, "FILE");
    job.format = ParseFormat(args.value("format", "cgats"));
    job.options = ReadInputOptions(args);
    job.path = args.positional()[0];
    job.outPath = args.value("o", "");
    DensitySetup &d = job.d;
    d.status = ParseStatus(args.value("status", "E"));
    // Status 5 has no hue error or grayness. The flag drops the columns in DensityHeader and the
    // cells in DensityRow together, which keeps the two in line.
    d.hueGray = d.status != 5;
    d.responses = SetResponses(d.status);
    job.pol = ReadSetup(args);
    job.polarisedPath = args.value("polarised", "");
    d.pol = job.pol.get();
    // The paper may stand anywhere in the file: a first pass fetches it alone.
    if (args.has("paper")) {
        if (job.path == "-") {
            throw ToolError(
                "density: with --paper the FILE is read twice (the paper first), so it cannot "
                "be standard input; save it to a file");
        }
        // A single id is asked for, so the first entry of the map is the paper. Entries of a
        // std::map do not move, so the address holds as long as job.named is left alone.
        job.named = ReadNamedSamples(job.path, job.options, {{args.value("paper", ""), "paper"}});
        d.paper = &job.named.begin()->second;
    }
    // Comes after the paper has been read, since its targets are found by its id. Without a paper,
    // paperTargets stays null.
    if (job.pol) {
        d.weights = job.pol->weights();
        if (d.paper != nullptr) d.paperTargets = job.pol->targetsFor(d.paper->id);
    }
}

// Buffers of one slot, reused from batch to batch: the gathered spectra, the sets laid end to end
// with TINTORA_NUM_RESPONSES values per sample, and one result per sample.
struct DensityValues {
    std::vector<double> spectra, sets;
    std::vector<int32_t> setResults;
};

// The density sets of samples [first, first + n) of a chunk through the
// batch library, on the calling worker's thread.
void ComputeDensitySets(const SampleChunk &chunk, size_t first, size_t n, const DensitySetup &d,
                        DensityValues &values) {
    // The batch call takes one pointer and a count, so the spectra of the separate samples are
    // first gathered into one block.
    GatherSpectra(chunk.samples, first, n, values.spectra);
    // Resized and cleared for each batch, so that a shorter last batch does not show values left
    // by the one before.
    values.sets.assign(n * TINTORA_NUM_RESPONSES, 0.0);
    values.setResults.assign(n, 0);
    // Two kinds of failure are kept apart: a false return concerns the call as a whole and ends
    // the run, while a zero in setResults concerns one sample and gives missing cells in its row.
    if (!TintoraBatchReflToDensities(values.spectra.data(), n,
                                     d.paper != nullptr ? d.paper->refl : nullptr, d.status,
                                     values.sets.data(), values.setResults.data(), 1)) {
        throw ToolError("the batch computation refused a chunk of samples");
    }
}

// Reads, computes and formats the samples chunk by chunk on all cores; the
// chunks are written in file order.
void StreamDensities(const DensitySetup &d, MeasurementReader &reader, DocumentWriter &writer) {
    // One set of buffers per slot, so that workers busy with different chunks do not write into
    // the same vectors.
    std::vector<DensityValues> values(Shape().slots);
    Progress progress(reader.count());
    ChunkSteps steps;
    // No prepare step is needed: each sample gives exactly one row, so its row number is
    // rowsBefore plus its place in the chunk.
    steps.process = [&](SampleChunk &chunk) {
        DensityValues &v = values[chunk.slot];
        for (size_t k = 0; k < chunk.count; ++k) {
            // Start of the batch that k belongs to; the whole batch is computed when k reaches it.
            // If kBatchItems were 64, a chunk of 150 samples would be computed at k = 0, 64 and
            // 128, the last time with the 22 samples that remain.
            size_t first = k - k % kBatchItems;
            if (k == first) {
                ComputeDensitySets(chunk, first, std::min(kBatchItems, chunk.count - first), d, v);
            }
            // The buffers hold the current batch alone, so a sample is found by its place in the
            // batch, k - first, and its set starts at that place times TINTORA_NUM_RESPONSES. With
            // batches of 64, sample 70 is place 6 of the second batch.
            std::vector<Cell> row =
                DensityRow(chunk.samples[k], &v.sets[(k - first) * TINTORA_NUM_RESPONSES],
                           v.setResults[k - first], d);
            writer.formatRow(row, chunk.rowsBefore + static_cast<long long>(k), chunk.text);
        }
    };
    // The text was finished in the process step, so what is left here is the part that depends on
    // order: passing the rows on and moving the progress forward.
    steps.commit = [&](SampleChunk &chunk) {
        writer.writeRows(chunk.text, chunk.rows);
        progress.update(chunk.samplesBefore + static_cast<long long>(chunk.count));
    };
    reader.stream(steps);
}

// The job is declared first because the writer's header and the workers read its setup by
// reference until StreamDensities returns. The header can announce reader.count() rows since no
// sample is skipped, unlike in the compare command.
CommandResult RunDensity(const std::vector<std::string> &argList) {
    Arguments args(
        "density", argList,
        WithInputOptions(
            {{"status", true, false}, {"paper", true, false}, {"polarised", true, false}}));
    DensityJob job;
    ParseDensityJob(args, job);
    // Colour values are refused as input here, since densities are computed from the reflectances
    // in sample.refl.
    MeasurementReader reader(job.path, job.options, MeasurementReader::kSpectraOnly, 0);
    OutputFile output(job.outPath);
    DocumentWriter writer(
        output, job.format,
        "tintora density: status " + StatusLabel(job.d.status) + " densities of " + reader.path());
    writer.beginTable(DensityHeader(job.d, reader, job.polarisedPath), reader.count());
    StreamDensities(job.d, reader, writer);
    reader.finish();
    writer.endTable();
    writer.finish();
    // Comes last, so an exception from the reader or the writer passes by without a commit.
    output.commit();
    return CommandResult();
}

// sample points into PrintPatches::named and is good for as long as that map is. nominal is the
// dot area the patch was made with, in whole percent from 0 to 100.
struct TintPatch {
    const Sample *sample;
    int nominal;
};

// The members stand in the order of the option and of the arguments of ReflToTrap. The trap treats
// the two inks differently, so a swap would give another figure without raising an error.
struct OverprintPatch {
    const Sample *second;
    const Sample *first;
    const Sample *overprint;
};

// What the print-control command line says, checked in the order the options
// are documented.
struct PrintControlSetup {
    std::string path, outPath, polarisedPath;
    Format format = Format::kCgats;
    int status = 1;
    std::string paperId, solidId;
    bool hasSolid = false;
    std::vector<std::string> tintArgs, overprintArgs;
    double nFactor = 1.0;
    bool autoResponse = true;
    // Has a meaning only when autoResponse is false. Its 0 is otherwise a filler and not a choice
    // of the response numbered 0.
    int fixedResponse = 0;
    std::unique_ptr<PolarisedSetup> pol;
    InputOptions options;
};

// Checks the command line as a whole before RunPrintControl reads the measurement file. A solid
// without tints is accepted, but tints without a solid are not, as dot area, dot gain and print
// contrast relate the tint to its solid.
PrintControlSetup ParsePrintControlSetup(const Arguments &args) {
    args.expectPositional(1, "FILE");
    PrintControlSetup p;
    p.path = args.positional()[0];
    p.outPath = args.value("o", "");
    p.format = ParseFormat(args.value("format", "cgats"));
    p.status = ParseStatus(args.value("status", "E"));
    if (!args.has("paper")) throw ToolError("print-control: --paper ID is required");
    p.paperId = args.value("paper", "");
    p.hasSolid = args.has("solid");
    p.solidId = args.value("solid", "");
    p.tintArgs = args.values("tint");
    p.overprintArgs = args.values("overprint");
    if (!p.tintArgs.empty() && !p.hasSolid) {
        throw ToolError("print-control: --tint needs --solid ID");
    }
    if (p.tintArgs.empty() && p.overprintArgs.empty()) {
        throw ToolError("print-control: give at least one --tint or --overprint");
    }
    p.nFactor = args.has("n") ? ParseDoubleOption("-n", args.value("n", "")) : 1.0;
    // The Yule-Nielsen formula raises reflectances to the power 1/n, which has no value at n = 0.
    // At n = 1 it turns into the Murray-Davies formula.
    if (p.nFactor == 0.0) throw ToolError("option -n: the Yule-Nielsen factor must not be 0");
    std::string responseText = args.value("response", "auto");
    p.autoResponse = responseText == "auto";
    p.fixedResponse = p.autoResponse ? 0 : ParseResponse("--response", responseText);
    p.pol = ReadSetup(args);
    p.polarisedPath = args.value("polarised", "");
    // PrintControlTables would return two tables for such a run, so it is refused before anything
    // is read or measured.
    if (p.format == Format::kCsv && !p.tintArgs.empty() && !p.overprintArgs.empty()) {
        throw ToolError(
            "print-control: CSV output holds one table: give --tint or --overprint "
            "in separate runs, or use --format cgats or json");
    }
    p.options = ReadInputOptions(args);
    return p;
}

// The named patches, the only samples kept from the file however long it is.
struct PrintPatches {
    // Owns the samples. The pointers in the other members lead to its entries, so it must not be
    // refilled once they are set.
    std::map<std::string, Sample> named;
    const Sample *paper = nullptr;
    const Sample *solid = nullptr;
    std::vector<TintPatch> tints;
    std::vector<OverprintPatch> overprints;
};

const char *const kOverprintRoles[] = {"ink printed second", "ink printed first", "overprint"};

// Collects the ids to fetch, each with a role text. emplace keeps the first role of an id that
// occurs twice, so a patch that is both the solid and the ink printed second is asked for once, as
// "solid". The order of the blocks thus decides which role is kept.
std::map<std::string, std::string> PatchRoles(const PrintControlSetup &p) {
    std::map<std::string, std::string> roles;
    roles.emplace(p.paperId, "paper");
    if (p.hasSolid) roles.emplace(p.solidId, "solid");
    for (const std::string &item : p.tintArgs) {
        // Malformed items are passed over here and reported by ParseTintPatch. Searching from the
        // right lets an id contain a colon itself: "C:50:40" is the patch "C:50" with 40 percent.
        size_t colon = item.rfind(':');
        if (colon != std::string::npos && colon > 0) roles.emplace(item.substr(0, colon), "tint");
    }
    for (const std::string &item : p.overprintArgs) {
        std::vector<std::string> ids = Split(item, ',');
        // Notes three ids at most; ParseOverprintPatch refuses a list of any other length later.
        for (size_t k = 0; k < ids.size() && k < 3; ++k) roles.emplace(ids[k], kOverprintRoles[k]);
    }
    return roles;
}

// Must split the item exactly as PatchRoles does, because named.at() can find just the ids that
// were asked for there. A colon in first place would mean an empty id and is refused.
TintPatch ParseTintPatch(const std::string &item, const std::map<std::string, Sample> &named) {
    size_t colon = item.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        throw ToolError("option --tint: expected ID:PERCENT, got '" + item + "'");
    }
    int nominal = ParseIntOption("--tint", item.substr(colon + 1));
    if (nominal < 0 || nominal > 100) {
        throw ToolError("option --tint: nominal percentage " + std::to_string(nominal) +
                        " is not in 0..100");
    }
    return {&named.at(item.substr(0, colon)), nominal};
}

OverprintPatch ParseOverprintPatch(const std::string &item,
                                   const std::map<std::string, Sample> &named) {
    std::vector<std::string> ids = Split(item, ',');
    if (ids.size() != 3) {
        throw ToolError("option --overprint: expected SECOND,FIRST,OVERPRINT, got '" + item + "'");
    }
    // at() throws for an id that is not in the map, so this depends on PatchRoles having asked for
    // all three.
    return {&named.at(ids[0]), &named.at(ids[1]), &named.at(ids[2])};
}

// Fills `patches` in place: its pointers point into its own map.
void ReadPrintPatches(const PrintControlSetup &p, PrintPatches &patches) {
    // One pass fetches all patches together. It has to come before the lines below, which take
    // addresses inside the map.
    patches.named = ReadNamedSamples(p.path, p.options, PatchRoles(p));
    patches.paper = &patches.named.at(p.paperId);
    patches.solid = p.hasSolid ? &patches.named.at(p.solidId) : nullptr;
    for (const std::string &item : p.tintArgs) {
        patches.tints.push_back(ParseTintPatch(item, patches.named));
    }
    for (const std::string &item : p.overprintArgs) {
        patches.overprints.push_back(ParseOverprintPatch(item, patches.named));
    }
}

// The response an ink is measured in: the one selected for it, or --response
// once checked against the status.
int ResponseFor(const Sample &ink, const Sample &paper, const PrintControlSetup &p) {
    int response =
        p.autoResponse ? DetermineDensityResponse(ink.refl, p.status, paper.refl) : p.fixedResponse;
    // Rows a status does not have are all zero and would give density 0
    // without failing: only the status's own responses are accepted.
    if (p.status != 4 && p.status != 5) {
        std::string list;
        bool known = false;
        // Status 3 with response 5 shows the check: 5 is not among 0, 1, 2 and 3, so the message
        // ends in "(0, 1, 2, 3)". The loop runs on after a match to complete the list. Statuses 4
        // and 5 are left out because their response is a wavelength or a wavelength index, which
        // SetResponses does not describe.
        for (int r : SetResponses(p.status)) {
            known = known || r == response;
            list += (list.empty() ? "" : ", ") + std::to_string(r);
        }
        if (!known) {
            throw ToolError("option --response: status " + StatusLabel(p.status) +
                            " has no response " + std::to_string(response) + " (" + list + ")");
        }
    }
    // A trial measurement whose density is thrown away. It also covers statuses 4 and 5, which the
    // list above does not check, and turns a response that cannot be measured into one clear error
    // instead of a table of missing cells.
    double d = 0.0;
    if (!ReflToDensity(ink.refl, paper.refl, p.status, response, &d)) {
        throw ToolError(p.path + ": response " + std::to_string(response) +
                        " cannot be measured in status " + std::to_string(p.status) + " (sample '" +
                        ink.id + "')");
    }
    return response;
}

// One measure of the library and whether it succeeded.
struct Measured {
    int ok = 0;
    double value = 0.0;
};

// Index into the arrays of TintResult and into kTintDecimals, and at the same time the column
// order from D_SOLID on in TintTableHeader. A new measure needs its place in all of these, as well
// as in the array sizes and the loops of TintRow.
enum TintMeasure { kSolidDensity, kTintDensity, kDotArea, kDotGain, kPrintContrast };

struct TintResult {
    // Without a setup the polarised entries keep ok at 0, but TintRow then leaves their columns
    // out altogether instead of showing missing cells.
    Measured plain[5], polarised[5];
};

const int kTintDecimals[5] = {kDensityDecimals, kDensityDecimals, kPercentDecimals,
                              kPercentDecimals, kPercentDecimals};

// Measures one tint in the response chosen for its solid. Each call keeps its own result, so a
// failed dot gain leaves the other cells filled. The solid's density is measured again for each
// tint because its value is repeated in each row.
TintResult MeasureTint(const Sample &solid, const TintPatch &tint, const Sample &paper,
                       int response, const PrintControlSetup &p) {
    const double *s = solid.refl, *t = tint.sample->refl, *pr = paper.refl;
    const int st = p.status, r = response;
    const double n = p.nFactor;
    TintResult m;
    Measured *v = m.plain;
    v[kSolidDensity].ok = ReflToDensity(s, pr, st, r, &v[kSolidDensity].value);
    v[kTintDensity].ok = ReflToDensity(t, pr, st, r, &v[kTintDensity].value);
    v[kDotArea].ok = ReflToDotArea(s, t, pr, st, r, n, &v[kDotArea].value);
    // Dot gain is the dot area less the nominal one, hence the extra argument: a measured 65
    // percent at a nominal 50 is a gain of 15.
    v[kDotGain].ok = ReflToDotGain(s, t, pr, st, r, n, tint.nominal, &v[kDotGain].value);
    v[kPrintContrast].ok = ReflToPrintContrast(s, t, pr, st, r, &v[kPrintContrast].value);
    if (p.pol) {
        // The same five measures again, in the same response and with the same n. Each patch now
        // brings its own targets, passed directly after its reflectances, so a pair must not be
        // split when arguments are moved.
        const PolWeights weights = p.pol->weights();
        const double *pT = p.pol->targetsFor(paper.id);
        const double *sT = p.pol->targetsFor(solid.id), *tT = p.pol->targetsFor(tint.sample->id);
        Measured *w = m.polarised;
        w[kSolidDensity].ok =
            PolReflToDensity(s, sT, pr, pT, &weights, st, r, &w[kSolidDensity].value);
        w[kTintDensity].ok =
            PolReflToDensity(t, tT, pr, pT, &weights, st, r, &w[kTintDensity].value);
        w[kDotArea].ok =
            PolReflToDotArea(s, sT, t, tT, pr, pT, &weights, st, r, n, &w[kDotArea].value);
        w[kDotGain].ok = PolReflToDotGain(s, sT, t, tT, pr, pT, &weights, st, r, n, tint.nominal,
                                          &w[kDotGain].value);
        w[kPrintContrast].ok =
            PolReflToPrintContrast(s, sT, t, tT, pr, pT, &weights, st, r, &w[kPrintContrast].value);
    }
    return m;
}

// The three densities stand together at the front, so that TrapRow can loop from kSecondDensity to
// kOverprintDensity with the density decimals and print kTrap by itself in percent.
enum TrapMeasure { kSecondDensity, kFirstDensity, kOverprintDensity, kTrap };

struct TrapResult {
    // The trap is the one figure here with a polarised counterpart, which matches the single
    // POL_TRAP column.
    Measured plain[4], polarisedTrap;
};

// All three patches are measured in one response, the one passed in for the ink printed second,
// because the trap sets their densities against each other.
TrapResult MeasureTrap(const OverprintPatch &o, const Sample &paper, int response,
                       const PrintControlSetup &p) {
    const double *pr = paper.refl;
    const int st = p.status, r = response;
    TrapResult m;
    Measured *v = m.plain;
    v[kSecondDensity].ok = ReflToDensity(o.second->refl, pr, st, r, &v[kSecondDensity].value);
    v[kFirstDensity].ok = ReflToDensity(o.first->refl, pr, st, r, &v[kFirstDensity].value);
    v[kOverprintDensity].ok =
        ReflToDensity(o.overprint->refl, pr, st, r, &v[kOverprintDensity].value);
    v[kTrap].ok =
        ReflToTrap(o.second->refl, o.first->refl, o.overprint->refl, pr, st, r, &v[kTrap].value);
    if (p.pol) {
        const PolWeights weights = p.pol->weights();
        const PolarisedSetup &pol = *p.pol;
        m.polarisedTrap.ok = PolReflToTrap(
            o.second->refl, pol.targetsFor(o.second->id), o.first->refl,
            pol.targetsFor(o.first->id), o.overprint->refl, pol.targetsFor(o.overprint->id), pr,
            pol.targetsFor(paper.id), &weights, st, r, &m.polarisedTrap.value);
    }
    return m;
}

Cell MeasuredCell(const Measured &m, int decimals) { return NumberOr(m.ok, m.value, decimals); }

Table TintTableHeader(const PrintControlSetup &p, const PrintPatches &patches) {
    Table table;
    table.name = "tints";
    table.addKeyword("DENSITY_STATUS", StatusName(p.status));
    table.addKeyword("DENSITY_STATUS_NUMBER", std::to_string(p.status));
    table.addKeyword("PAPER", patches.paper->id);
    table.addKeyword("SOLID", patches.solid != nullptr ? patches.solid->id : "none");
    table.addKeyword("N_FACTOR", FormatFixed(p.nFactor, 4));
    table.addKeyword("SOURCE_FILE", p.path);
    if (p.pol) table.addKeyword("POLARISATION_SETUP", p.polarisedPath);
    table.columns = {"TINT_ID", "NOMINAL",  "RESPONSE", "RESPONSE_NAME", "D_SOLID",
                     "D_TINT",  "DOT_AREA", "DOT_GAIN", "PRINT_CONTRAST"};
    if (p.pol) {
        // Added under the same condition as the second loop of TintRow, with the names in the
        // order of TintMeasure.
        table.columns.insert(table.columns.end(), {"POL_D_SOLID", "POL_D_TINT", "POL_DOT_AREA",
                                                   "POL_DOT_GAIN", "POL_PRINT_CONTRAST"});
    }
    return table;
}

// Four cells for the patch and the response, then five measures, then five more with a
// polarisation setup: 9 or 14 cells, the same as the columns of TintTableHeader.
std::vector<Cell> TintRow(const TintPatch &tint, int response, const TintResult &m, bool pol,
                          int status) {
    std::vector<Cell> row = {Cell::Text(tint.sample->id), Cell::Integer(tint.nominal),
                             Cell::Integer(response), Cell::Text(ResponseName(status, response))};
    for (int k = 0; k < 5; ++k) row.push_back(MeasuredCell(m.plain[k], kTintDecimals[k]));
    if (pol) {
        for (int k = 0; k < 5; ++k) row.push_back(MeasuredCell(m.polarised[k], kTintDecimals[k]));
    }
    return row;
}

Table TrapTableHeader(const PrintControlSetup &p, const PrintPatches &patches) {
    Table table;
    table.name = "traps";
    table.addKeyword("DENSITY_STATUS", StatusName(p.status));
    table.addKeyword("DENSITY_STATUS_NUMBER", std::to_string(p.status));
    table.addKeyword("PAPER", patches.paper->id);
    table.addKeyword("SOURCE_FILE", p.path);
    table.columns = {"SECOND_ID", "FIRST_ID", "OVERPRINT_ID", "RESPONSE", "RESPONSE_NAME",
                     "D_SECOND",  "D_FIRST",  "D_OVERPRINT",  "TRAP"};
    if (p.pol) table.columns.push_back("POL_TRAP");
    return table;
}

// Five cells for ids and response, three densities and the trap make 9, or 10 with POL_TRAP, in
// the order of TrapTableHeader.
std::vector<Cell> TrapRow(const OverprintPatch &o, int response, const TrapResult &m, bool pol,
                          int status) {
    std::vector<Cell> row = {Cell::Text(o.second->id), Cell::Text(o.first->id),
                             Cell::Text(o.overprint->id), Cell::Integer(response),
                             Cell::Text(ResponseName(status, response))};
    for (int k = kSecondDensity; k <= kOverprintDensity; ++k) {
        row.push_back(MeasuredCell(m.plain[k], kDensityDecimals));
    }
    row.push_back(MeasuredCell(m.plain[kTrap], kPercentDecimals));
    if (pol) row.push_back(MeasuredCell(m.polarisedTrap, kPercentDecimals));
    return row;
}

// Returns one table or two, the tints before the traps. ParsePrintControlSetup has made sure that
// there is at least one tint or overprint, so the list is not empty.
std::vector<Table> PrintControlTables(const PrintControlSetup &p, const PrintPatches &patches) {
    const Sample &paper = *patches.paper;
    const bool pol = p.pol != nullptr;
    if (pol) p.pol->targetsFor(paper.id);  // a paper without targets fails before any ink
    std::vector<Table> tables;
    if (patches.solid != nullptr && !patches.tints.empty()) {
        Table table = TintTableHeader(p, patches);
        // Chosen once from the solid and used for the whole table, so that each tint is compared
        // with the solid in the same response.
        int response = ResponseFor(*patches.solid, paper, p);
        for (const TintPatch &tint : patches.tints) {
            table.addRow(TintRow(tint, response,
                                 MeasureTint(*patches.solid, tint, paper, response, p), pol,
                                 p.status));
        }
        tables.push_back(table);
    }
    if (!patches.overprints.empty()) {
        Table table = TrapTableHeader(p, patches);
        for (const OverprintPatch &o : patches.overprints) {
            // Chosen anew for each overprint from its ink printed second, so rows of this table
            // may differ in their response unless --response fixes it.
            int response = ResponseFor(*o.second, paper, p);
            table.addRow(TrapRow(o, response, MeasureTrap(o, paper, response, p), pol, p.status));
        }
        tables.push_back(table);
    }
    return tables;
}

// Nothing is streamed here: the named patches are held in memory and all measures are worked out
// before the OutputFile is constructed, so an error about an option or a patch is thrown ahead of
// any output.
CommandResult RunPrintControl(const std::vector<std::string> &argList) {
    // tint and overprint carry the second flag because they may be repeated;
    // ParsePrintControlSetup reads both as lists with values().
    Arguments args("print-control", argList,
                   WithInputOptions({{"paper", true, false},
                                     {"solid", true, false},
                                     {"tint", true, true},
                                     {"overprint", true, true},
                                     {"status", true, false},
                                     {"response", true, false},
                                     {"n", true, false},
                                     {"polarised", true, false}}));
    PrintControlSetup setup = ParsePrintControlSetup(args);
    PrintPatches patches;
    ReadPrintPatches(setup, patches);
    std::vector<Table> tables = PrintControlTables(setup, patches);
    OutputFile output(setup.outPath);
    output.write(
        Render(tables, setup.format,
               "tintora print-control: status " + StatusLabel(setup.status) + ", " + setup.path));
    output.commit();
    return CommandResult();
}

}  // namespace

const CommandInfo kDensityCommand = {"density",
                                     "density sets, selected response, hue error and "
                                     "grayness of each sample",
                                     kDensityUsage, RunDensity};

const CommandInfo kPrintControlCommand = {"print-control",
                                          "dot area, dot gain, print contrast and trap of "
                                          "named patches",
                                          kPrintControlUsage, RunPrintControl};

}  // namespace tool
