// The colour subcommand: colorimetric values of every sample of a file.
#include <tintora.h>
#include <tintora_batch.h>

#include <string>
#include <vector>

#include "cgats_input.h"
#include "command.h"
#include "illuminant_names.h"
#include "output.h"

namespace tool {
namespace {

const char kUsage[] =
    "usage: tintora colour FILE [--illuminant D50/2] [--values LIST] [--format cgats|csv|json]\n"
    "                           [--factor]\n\n"
    "Colorimetric values of every sample of a spectral CGATS file.\n\n"
    "  --illuminant NAME  illuminant/observer: A, C, D50, D65, F2, F7, F11, NB, D75 with /2 or\n"
    "                     /10 (default D50/2)\n"
    "  --values LIST      comma-separated, in output order (default xyz,lab,lch):\n"
    "                       xyz        XYZ_X XYZ_Y XYZ_Z\n"
    "                       lab        LAB_L LAB_A LAB_B\n"
    "                       lch        LAB_L LAB_C LAB_H  (a*, b* rounded to hundredths first)\n"
    "                       luv        LUV_L LUV_U LUV_V\n"
    "                       yxy        XYY_X XYY_Y XYY_CAPY\n"
    "                       hunter     HUNTER_L HUNTER_A HUNTER_B\n"
    "                       rgb        RGB_R RGB_G RGB_B  (device RGB, 0..255)\n"
    "                       whiteness  WHITENESS_E313  (ASTM E313-98; C, D50, D65 only)\n"
    "                       brightness BRIGHTNESS\n"
    "                     or 'all' for every group\n"
    "  --format FORMAT    cgats (default), csv or json\n"
    "  --factor           spectral values are factors 0..1 instead of percent\n";

// One group of output columns.
struct ValueGroup {
    const char *name;
    std::vector<const char *> columns;
};

const std::vector<ValueGroup> &Groups() {
    static const std::vector<ValueGroup> groups = {
        {"xyz", {"XYZ_X", "XYZ_Y", "XYZ_Z"}},    {"lab", {"LAB_L", "LAB_A", "LAB_B"}},
        {"lch", {"LAB_L", "LAB_C", "LAB_H"}},    {"luv", {"LUV_L", "LUV_U", "LUV_V"}},
        {"yxy", {"XYY_X", "XYY_Y", "XYY_CAPY"}}, {"hunter", {"HUNTER_L", "HUNTER_A", "HUNTER_B"}},
        {"rgb", {"RGB_R", "RGB_G", "RGB_B"}},    {"whiteness", {"WHITENESS_E313"}},
        {"brightness", {"BRIGHTNESS"}},
    };
    return groups;
}

constexpr int kDecimals = 4;

void AddTriple(std::vector<Cell> &row, int ok, const double *v, int decimals) {
    for (int k = 0; k < 3; ++k) {
        row.push_back(ok ? Cell::Number(v[k], decimals) : Cell::Missing());
    }
}

// Files of many samples (a spectral image, a large chart) take XYZ, L*a*b*
// and L*C*h from the batch path: the same numbers as the single-spectrum
// exports, computed in SIMD lanes and on all cores.
constexpr size_t kBatchThreshold = 1024;

struct BatchValues {
    bool ready = false;
    std::vector<double> xyz, lab, lch;
};

BatchValues ComputeBatch(const SpectralFile &file, int ill) {
    BatchValues b;
    const size_t n = file.samples.size();
    if (n < kBatchThreshold) return b;
    std::vector<double> spectra(n * kWavelengths);
    for (size_t k = 0; k < n; ++k) {
        for (int i = 0; i < kWavelengths; ++i)
            spectra[k * kWavelengths + i] = file.samples[k].refl[i];
    }
    b.xyz.resize(n * 3);
    b.lab.resize(n * 3);
    b.lch.resize(n * 3);
    b.ready = TintoraBatchReflToXYZ(spectra.data(), n, ill, b.xyz.data(), 0) &&
              TintoraBatchReflToCIELAB(spectra.data(), n, ill, b.lab.data(), 0) &&
              TintoraBatchReflToCIELCH(spectra.data(), n, ill, b.lch.data(), 0);
    return b;
}

void AddValues(const std::string &group, const Sample &sample, int ill, const BatchValues &batch,
               size_t index, std::vector<Cell> &row) {
    double v[3] = {0.0, 0.0, 0.0};
    if (batch.ready && (group == "xyz" || group == "lab" || group == "lch")) {
        const std::vector<double> &all =
            group == "xyz" ? batch.xyz : (group == "lab" ? batch.lab : batch.lch);
        AddTriple(row, 1, &all[index * 3], kDecimals);
    } else if (group == "xyz") {
        AddTriple(row, ReflToXYZ(sample.refl, ill, v), v, kDecimals);
    } else if (group == "lab") {
        AddTriple(row, ReflToCIELAB(sample.refl, ill, v), v, kDecimals);
    } else if (group == "lch") {
        AddTriple(row, ReflToCIELCH(sample.refl, ill, v), v, kDecimals);
    } else if (group == "luv") {
        AddTriple(row, ReflToCIELUV(sample.refl, ill, v), v, kDecimals);
    } else if (group == "yxy") {
        // The library gives Y, x, y; the columns follow the CGATS order x, y, Y.
        int ok = ReflToCIEYxy(sample.refl, ill, v);
        row.push_back(ok ? Cell::Number(v[1], 6) : Cell::Missing());
        row.push_back(ok ? Cell::Number(v[2], 6) : Cell::Missing());
        row.push_back(ok ? Cell::Number(v[0], kDecimals) : Cell::Missing());
    } else if (group == "hunter") {
        AddTriple(row, ReflToHunterLAB(sample.refl, ill, v), v, kDecimals);
    } else if (group == "rgb") {
        int32_t packed = 0;
        int ok = ReflToRGB(sample.refl, ill, &packed);
        for (int shift = 0; shift <= 16; shift += 8) {
            row.push_back(ok ? Cell::Integer((packed >> shift) & 0xff) : Cell::Missing());
        }
    } else if (group == "whiteness") {
        double w = 0.0;
        int ok = ReflToWhiteE313_98(sample.refl, ill, &w);
        row.push_back(ok ? Cell::Number(w, kDecimals) : Cell::Missing());
    } else if (group == "brightness") {
        double b = 0.0;
        int ok = ReflToBrightness(sample.refl, &b);
        row.push_back(ok ? Cell::Number(b, kDecimals) : Cell::Missing());
    }
}

CommandResult RunColour(const std::vector<std::string> &argList) {
    Arguments args("colour", argList,
                   {{"illuminant", true, false},
                    {"values", true, false},
                    {"format", true, false},
                    {"factor", false, false}});
    args.expectPositional(1, "FILE");
    Format format = ParseFormat(args.value("format", "cgats"));
    std::string illuminantName = args.value("illuminant", "D50/2");
    int ill = RequireIlluminantObserver(args.positional()[0], "--illuminant", illuminantName);

    std::vector<std::string> groups;
    std::string valueList = args.value("values", "xyz,lab,lch");
    for (const std::string &item : Split(valueList, ',')) {
        if (item == "all") {
            for (const ValueGroup &g : Groups()) groups.push_back(g.name);
            continue;
        }
        bool known = false;
        for (const ValueGroup &g : Groups()) known = known || item == g.name;
        if (!known) {
            throw ToolError("option --values: unknown value '" + item +
                            "' (xyz, lab, lch, luv, yxy, hunter, rgb, whiteness, brightness, all)");
        }
        groups.push_back(item);
    }

    SpectralFile file = ReadSpectralFile(args.positional()[0], args.has("factor"));

    Table table;
    table.name = "colour";
    table.addKeyword("ILLUMINANT_OBSERVER", IlluminantObserverName(ill));
    table.addKeyword("SOURCE_FILE", file.path);
    // A column asked for twice (LAB_L of lab and lch, or a group listed
    // twice) is written once, where it first appears.
    table.columns = {"SAMPLE_ID", "SAMPLE_NAME"};
    std::vector<bool> keep;
    for (const std::string &g : groups) {
        for (const ValueGroup &group : Groups()) {
            if (g != group.name) continue;
            for (const char *column : group.columns) {
                bool seen = false;
                for (const std::string &c : table.columns) seen = seen || c == column;
                keep.push_back(!seen);
                if (!seen) table.columns.push_back(column);
            }
        }
    }
    const BatchValues batch = ComputeBatch(file, ill);
    for (size_t index = 0; index < file.samples.size(); ++index) {
        const Sample &sample = file.samples[index];
        std::vector<Cell> values;
        for (const std::string &g : groups) AddValues(g, sample, ill, batch, index, values);
        std::vector<Cell> row = {Cell::Text(sample.id), Cell::Text(sample.name)};
        for (size_t k = 0; k < values.size(); ++k) {
            if (keep[k]) row.push_back(values[k]);
        }
        table.addRow(row);
    }
    CommandResult result;
    result.out =
        Render({table}, format,
               "tintora colour: " + IlluminantObserverName(ill) + " colorimetry of " + file.path);
    return result;
}

const CommandRegistrar kRegistrar({"colour",
                                   "XYZ, L*a*b*, L*C*h and other colour values of each sample",
                                   kUsage, RunColour});

}  // namespace
}  // namespace tool
