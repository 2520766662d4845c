// The predict subcommand: the spectrum of up to three inks printed at given
// tint percentages on a substrate, with its L*a*b* and device RGB.
#include <tintora.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "command.h"
#include "commands.h"
#include "illuminant_names.h"
#include "output.h"
#include "output_file.h"

namespace tool {
namespace {

// Predicts how one to three solid inks look when printed as tints on a substrate, and writes the
// result as a one-row table. RunPredict parses the options into a PredictSetup, ReadPredictPatches
// looks up the named samples, Predict estimates the spectrum and its colour values, and
// PredictionTable arranges them for rendering. PredictPatches owns the samples and must outlive
// the later steps, which read through its pointers. A failed estimate raises a ToolError before
// the OutputFile is constructed.
const char kUsage[] =
    "usage: tintora predict FILE --substrate ID --ink ID:PERCENT [--ink ID:PERCENT ...]\n"
    "                            [--model linear|best-visual] [--illuminant D50/2] [--id ID]\n"
    "                            [--format cgats|csv|json] [-o FILE] [...]\n\n"
    "Predicted spectrum of one to three solid inks of FILE printed at the given tint\n"
    "percentages (0..100) on the substrate, in the order given (the order matters for\n"
    "overprints).\n\n"
    "  --substrate ID    SAMPLE_ID of the unprinted substrate\n"
    "  --ink ID:PCT      SAMPLE_ID of a solid ink and its tint percentage (1 to 3 times)\n"
    "  --model M         linear (default) or best-visual (Saunderson-corrected tints)\n"
    "  --illuminant NAME illuminant/observer of L*a*b* and RGB (default D50/2)\n"
    "  --id ID           SAMPLE_ID of the predicted row (default PREDICTED)\n"
    "\n"
    "The output is a spectral CGATS table (SPECTRAL_NM400 ... SPECTRAL_NM700, percent, six\n"
    "decimals) that 'colour' and 'compare' read, with LAB_L LAB_A LAB_B of the spectrum as\n"
    "printed and RGB_R RGB_G RGB_B: for one ink the library's tint colour (CalculateTintColor),\n"
    "for an overprint the device RGB of the predicted spectrum's XYZ.\n";

// Shared by Predict, which rounds to this many decimals before computing L*a*b*, and
// PredictionTable, which writes with it. The two must agree, or the colour values would belong to
// a slightly different spectrum.
constexpr int kSpectrumDecimals = 6;

struct PredictSetup {
    std::string path, outPath, model, substrateId, id;
    Format format = Format::kCgats;
    // Replaced by ParsePredictSetup, which resolves D50/2 when the option is absent.
    int illuminant = 4;
    // Kept as typed (ID:PERCENT); ReadPredictPatches splits and checks them.
    std::vector<std::string> inkArgs;
    InputOptions options;
};

PredictSetup ParsePredictSetup(const Arguments &args) {
    args.expectPositional(1, "FILE");
    PredictSetup p;
    p.path = args.positional()[0];
    p.outPath = args.value("o", "");
    p.id = args.value("id", "PREDICTED");
    p.format = ParseFormat(args.value("format", "cgats"));
    p.illuminant =
        RequireIlluminantObserver(p.path, "--illuminant", args.value("illuminant", "D50/2"));
    p.model = args.value("model", "linear");
    // Predict tests for "linear" alone and treats other names as best-visual, so a misspelt model
    // has to be stopped here.
    if (p.model != "linear" && p.model != "best-visual") {
        throw ToolError("option --model: '" + p.model + "' is not linear or best-visual");
    }
    if (!args.has("substrate")) throw ToolError("predict: --substrate ID is required");
    p.substrateId = args.value("substrate", "");
    p.inkArgs = args.values("ink");
    // The upper limit matches the three-element arrays of PredictPatches, which are later indexed
    // by position in this list without another check.
    if (p.inkArgs.empty() || p.inkArgs.size() > 3) {
        throw ToolError("predict: give one to three --ink ID:PERCENT");
    }
    p.options = ReadInputOptions(args);
    return p;
}

// The substrate and the inks, the only samples kept from the file however
// long it is; pointers into `named`, so filled in place.
struct PredictPatches {
    // Map nodes keep their address, so the pointers below stay valid as long as this object lives
    // and the map is not refilled. A copy of the struct would still point into the original.
    std::map<std::string, Sample> named;
    const Sample *substrate = nullptr;
    const Sample *inks[3] = {nullptr, nullptr, nullptr};
    int32_t percents[3] = {0, 0, 0};
    // From 1 to 3 once filled; entries of the arrays above beyond it stay null and 0.
    int count = 0;
    std::string inkList;  // "ID:PCT ..." for the header
};

void ReadPredictPatches(const PredictSetup &p, PredictPatches &patches) {
    // The substrate goes in first and emplace keeps an existing entry, so an ID given both as
    // substrate and as ink keeps the role "substrate".
    std::map<std::string, std::string> roles{{p.substrateId, "substrate"}};
    for (const std::string &item : p.inkArgs) {
        // The last colon separates the percentage, so an ID may itself contain colons: "A:1:40" is
        // ID "A:1" at 40 percent. Malformed items are passed over here and reported by the loop
        // below.
        size_t colon = item.rfind(':');
        if (colon != std::string::npos && colon > 0) roles.emplace(item.substr(0, colon), "ink");
    }
    patches.named = ReadNamedSamples(p.path, p.options, roles);
    patches.substrate = &patches.named.at(p.substrateId);
    for (size_t k = 0; k < p.inkArgs.size(); ++k) {
        const std::string &item = p.inkArgs[k];
        size_t colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0) {
            throw ToolError("option --ink: expected ID:PERCENT, got '" + item + "'");
        }
        int percent = ParseIntOption("--ink", item.substr(colon + 1));
        if (percent < 0 || percent > 100) {
            throw ToolError("option --ink: tint percentage " + std::to_string(percent) +
                            " is not in 0..100");
        }
        // The ID must be cut exactly as in the first loop, because at() throws for a key that is
        // not in the map. The same ink given twice simply yields two pointers to one sample.
        patches.inks[k] = &patches.named.at(item.substr(0, colon));
        patches.percents[k] = percent;
        // Two inks give for example "C100:50 M100:30", in the order typed. The text serves the
        // header, the sample name and the error message.
        patches.inkList += (k > 0 ? " " : "") + patches.inks[k]->id + ":" + std::to_string(percent);
    }
    patches.count = static_cast<int>(p.inkArgs.size());
}

struct Prediction {
    double printed[kWavelengths] = {};  // the spectrum as written (six decimals)
    double lab[3] = {0, 0, 0};
    int labOk = 0;
    int32_t rgb = 0;
    int rgbOk = 0;
};

// Runs the chosen estimate, rounds it to the written precision, then derives L*a*b* and RGB. A
// failed estimate throws, while a failed colour conversion just clears labOk or rgbOk, so the
// spectrum is still delivered.
Prediction Predict(const PredictSetup &p, const PredictPatches &patches) {
    const int count = patches.count;
    const double *ink1 = patches.inks[0]->refl;
    // Unused ink slots are passed as null, and count tells the library how many are present.
    const double *ink2 = count > 1 ? patches.inks[1]->refl : nullptr;
    const double *ink3 = count > 2 ? patches.inks[2]->refl : nullptr;
    const double *substrate = patches.substrate->refl;
    double predicted[kWavelengths] = {};
    int ok = p.model == "linear"
                 ? EstimateReflsEx(count, ink1, ink2, ink3, patches.percents, substrate, predicted)
                 : EstimateReflsExForBestVisualColor(count, ink1, ink2, ink3, patches.percents,
                                                     substrate, predicted);
    if (!ok)
        throw ToolError(p.path + ": the " + p.model + " estimate failed for " + patches.inkList);
    // The colour values belong to the spectrum exactly as it is written, so
    // that reading the output back gives the same L*a*b*.
    Prediction result;
    for (int i = 0; i < kWavelengths; ++i) {
        // Going through the text gives the very double a reader of the table would parse:
        // 45.12345678 is written as "45.123457" and becomes 45.123457 here.
        std::string text = FormatFixed(predicted[i], kSpectrumDecimals);
        result.printed[i] = std::strtod(text.c_str(), nullptr);
    }
    result.labOk = ReflToCIELAB(result.printed, p.illuminant, result.lab);
    // A single ink takes its RGB from the solid and the substrate directly, not from the rounded
    // spectrum, so it need not equal the RGB of the L*a*b* beside it.
    if (count == 1) {
        result.rgbOk =
            CalculateTintColor(ink1, substrate, patches.percents[0], p.illuminant, &result.rgb);
    } else {
        double xyz[3] = {0, 0, 0};
        // The && keeps XYZtoRGB from converting the zeros left in xyz when ReflToXYZ fails.
        result.rgbOk = ReflToXYZ(result.printed, p.illuminant, xyz) && XYZtoRGB(xyz, &result.rgb);
    }
    return result;
}

Table PredictionTable(const PredictSetup &p, const PredictPatches &patches, const Prediction &r) {
    Table table;
    table.name = "prediction";
    table.addKeyword("MODEL", p.model);
    table.addKeyword("SUBSTRATE", patches.substrate->id);
    table.addKeyword("INKS", patches.inkList);
    table.addKeyword("ILLUMINANT_OBSERVER", IlluminantObserverName(p.illuminant));
    table.addKeyword("SOURCE_FILE", p.path);
    // The row below is built in this same order: two texts, kWavelengths reflectances, three
    // L*a*b* values and three RGB values. A column added here needs its cell at the same place.
    table.columns = {"SAMPLE_ID", "SAMPLE_NAME"};
    for (int i = 0; i < kWavelengths; ++i) table.columns.push_back(SpectralFieldName(i));
    table.columns.insert(table.columns.end(),
                         {"LAB_L", "LAB_A", "LAB_B", "RGB_R", "RGB_G", "RGB_B"});
    std::vector<Cell> row = {Cell::Text(p.id), Cell::Text(p.model + " " + patches.inkList + " on " +
                                                          patches.substrate->id)};
    for (int i = 0; i < kWavelengths; ++i) {
        row.push_back(Cell::Number(r.printed[i], kSpectrumDecimals));
    }
    for (double v : r.lab) row.push_back(r.labOk ? Cell::Number(v, 4) : Cell::Missing());
    // Red sits in the low byte of the packed value. For 0x0080FF the shifts 0, 8 and 16 give 255,
    // 128 and 0 for RGB_R, RGB_G and RGB_B.
    for (int shift = 0; shift <= 16; shift += 8) {
        row.push_back(r.rgbOk ? Cell::Integer((r.rgb >> shift) & 0xff) : Cell::Missing());
    }
    table.addRow(row);
    return table;
}

CommandResult RunPredict(const std::vector<std::string> &argList) {
    Arguments args("predict", argList,
                   WithInputOptions({{"substrate", true, false},
                                     {"ink", true, true},
                                     {"model", true, false},
                                     {"illuminant", true, false},
                                     {"id", true, false}}));
    PredictSetup setup = ParsePredictSetup(args);
    PredictPatches patches;
    ReadPredictPatches(setup, patches);
    Table table = PredictionTable(setup, patches, Predict(setup, patches));
    // Constructed after the table is complete, so an exception from parsing, reading or predicting
    // leaves before the output is touched.
    OutputFile output(setup.outPath);
    output.write(Render({table}, setup.format,
                        "tintora predict: " + setup.model + " prediction of " + patches.inkList +
                            " on " + patches.substrate->id));
    output.commit();
    return CommandResult();
}

}  // namespace

const CommandInfo kPredictCommand = {"predict",
                                     "predicted spectrum, L*a*b* and RGB of inks printed as "
                                     "tints and overprints",
                                     kUsage, RunPredict};

}  // namespace tool
