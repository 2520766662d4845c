// The predict subcommand: the spectrum of up to three inks printed at given
// tint percentages on a substrate, with its L*a*b* and device RGB.
#include <tintora.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "command.h"
#include "illuminant_names.h"
#include "output.h"
#include "output_file.h"

namespace tool {
namespace {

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

constexpr int kSpectrumDecimals = 6;

CommandResult RunPredict(const std::vector<std::string> &argList) {
    Arguments args("predict", argList,
                   WithInputOptions({{"substrate", true, false},
                                     {"ink", true, true},
                                     {"model", true, false},
                                     {"illuminant", true, false},
                                     {"id", true, false}}));
    args.expectPositional(1, "FILE");
    const std::string &path = args.positional()[0];
    Format format = ParseFormat(args.value("format", "cgats"));
    int ill = RequireIlluminantObserver(path, "--illuminant", args.value("illuminant", "D50/2"));
    std::string model = args.value("model", "linear");
    if (model != "linear" && model != "best-visual") {
        throw ToolError("option --model: '" + model + "' is not linear or best-visual");
    }
    if (!args.has("substrate")) throw ToolError("predict: --substrate ID is required");
    std::vector<std::string> inkArgs = args.values("ink");
    if (inkArgs.empty() || inkArgs.size() > 3) {
        throw ToolError("predict: give one to three --ink ID:PERCENT");
    }

    // Only the named patches are kept from the file, however long it is.
    std::map<std::string, std::string> roles{{args.value("substrate", ""), "substrate"}};
    for (const std::string &item : inkArgs) {
        size_t colon = item.rfind(':');
        if (colon != std::string::npos && colon > 0) roles.emplace(item.substr(0, colon), "ink");
    }
    std::map<std::string, Sample> named = ReadNamedSamples(path, ReadInputOptions(args), roles);
    const Sample &substrate = named.at(args.value("substrate", ""));
    const Sample *inks[3] = {nullptr, nullptr, nullptr};
    int32_t percents[3] = {0, 0, 0};
    std::string inkList;
    for (size_t k = 0; k < inkArgs.size(); ++k) {
        const std::string &item = inkArgs[k];
        size_t colon = item.rfind(':');
        if (colon == std::string::npos || colon == 0) {
            throw ToolError("option --ink: expected ID:PERCENT, got '" + item + "'");
        }
        int percent = ParseIntOption("--ink", item.substr(colon + 1));
        if (percent < 0 || percent > 100) {
            throw ToolError("option --ink: tint percentage " + std::to_string(percent) +
                            " is not in 0..100");
        }
        inks[k] = &named.at(item.substr(0, colon));
        percents[k] = percent;
        inkList += (k > 0 ? " " : "") + inks[k]->id + ":" + std::to_string(percent);
    }
    int count = static_cast<int>(inkArgs.size());
    const double *ink1 = inks[0]->refl;
    const double *ink2 = count > 1 ? inks[1]->refl : nullptr;
    const double *ink3 = count > 2 ? inks[2]->refl : nullptr;
    double predicted[kWavelengths] = {};
    int ok = model == "linear"
                 ? EstimateReflsEx(count, ink1, ink2, ink3, percents, substrate.refl, predicted)
                 : EstimateReflsExForBestVisualColor(count, ink1, ink2, ink3, percents,
                                                     substrate.refl, predicted);
    if (!ok) throw ToolError(path + ": the " + model + " estimate failed for " + inkList);

    // The colour values belong to the spectrum exactly as it is written, so
    // that reading the output back gives the same L*a*b*.
    double printed[kWavelengths];
    std::vector<std::string> texts;
    for (int i = 0; i < kWavelengths; ++i) {
        texts.push_back(FormatFixed(predicted[i], kSpectrumDecimals));
        printed[i] = std::strtod(texts.back().c_str(), nullptr);
    }
    double lab[3] = {0, 0, 0};
    int okLab = ReflToCIELAB(printed, ill, lab);
    int32_t rgb = 0;
    int okRgb;
    if (count == 1) {
        okRgb = CalculateTintColor(ink1, substrate.refl, percents[0], ill, &rgb);
    } else {
        double xyz[3] = {0, 0, 0};
        okRgb = ReflToXYZ(printed, ill, xyz) && XYZtoRGB(xyz, &rgb);
    }

    Table table;
    table.name = "prediction";
    table.addKeyword("MODEL", model);
    table.addKeyword("SUBSTRATE", substrate.id);
    table.addKeyword("INKS", inkList);
    table.addKeyword("ILLUMINANT_OBSERVER", IlluminantObserverName(ill));
    table.addKeyword("SOURCE_FILE", path);
    table.columns = {"SAMPLE_ID", "SAMPLE_NAME"};
    for (int i = 0; i < kWavelengths; ++i) table.columns.push_back(SpectralFieldName(i));
    table.columns.insert(table.columns.end(),
                         {"LAB_L", "LAB_A", "LAB_B", "RGB_R", "RGB_G", "RGB_B"});
    std::vector<Cell> row = {Cell::Text(args.value("id", "PREDICTED")),
                             Cell::Text(model + " " + inkList + " on " + substrate.id)};
    for (int i = 0; i < kWavelengths; ++i)
        row.push_back(Cell::Number(printed[i], kSpectrumDecimals));
    for (double v : lab) row.push_back(okLab ? Cell::Number(v, 4) : Cell::Missing());
    for (int shift = 0; shift <= 16; shift += 8) {
        row.push_back(okRgb ? Cell::Integer((rgb >> shift) & 0xff) : Cell::Missing());
    }
    table.addRow(row);

    OutputFile output(args.value("o", ""));
    output.write(
        Render({table}, format,
               "tintora predict: " + model + " prediction of " + inkList + " on " + substrate.id));
    output.commit();
    return CommandResult();
}

const CommandRegistrar kRegistrar({"predict",
                                   "predicted spectrum, L*a*b* and RGB of inks printed as "
                                   "tints and overprints",
                                   kUsage, RunPredict});

}  // namespace
}  // namespace tool
