// The colour subcommand: colorimetric values of every sample of a file.
#include <tintora.h>
#include <tintora_batch.h>

#include <string>
#include <vector>

#include "command.h"
#include "commands.h"
#include "illuminant_names.h"
#include "output.h"
#include "output_file.h"
#include "parallel_for.h"
#include "progress.h"

namespace tool {
namespace {

// The group names and columns listed here repeat those in Groups(), and the error text of
// ParseGroups names the groups once more; a new group has to be entered in all three.
const char kUsage[] =
    "usage: tintora colour FILE [--illuminant D50/2] [--values LIST] [--format cgats|csv|json]\n"
    "                           [-o FILE] [--factor] [--table N] [--resample] [--strict]\n\n"
    "Colorimetric values of every sample of a spectral file (CGATS, ArgyllCMS .ti3/.sp, CSV).\n\n"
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
    "                     or 'all' for every group\n";

// One group of output columns.
struct ValueGroup {
    const char *name;
    std::vector<const char *> columns;
};

// Defines the accepted group names, the order in which "all" expands, and the columns of each
// group. AddValues must push exactly one cell per column listed here, in the same order, because
// values and columns are matched by position alone.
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

// A failed computation still pushes three cells, marked missing, so that the values after it stay
// under their own columns.
void AddTriple(std::vector<Cell> &row, int ok, const double *v, int decimals) {
    for (int k = 0; k < 3; ++k) {
        row.push_back(ok ? Cell::Number(v[k], decimals) : Cell::Missing());
    }
}

// Samples are read, computed and written in chunks of this many: the batch
// path and the threads get enough work, and memory stays the same whatever
// the size of the file.
constexpr size_t kChunk = 8192;

// Flat arrays with the samples end to end: sample k starts at k * 31 in spectra and at k * 3 in
// the others. StreamColours reuses one object for all chunks, which saves allocating the buffers
// anew.
struct ChunkValues {
    std::vector<double> spectra, xyz, lab, lch;
};

// XYZ, L*a*b* and L*C*h of a chunk through the batch path: the same numbers
// as the single-spectrum exports, computed in SIMD lanes and on all cores.
void ComputeBatch(const std::vector<Sample> &samples, size_t n, int ill, ChunkValues &values) {
    // The batch functions take one contiguous block, so the reflectances are copied out of the
    // Sample objects; sample 2, for example, starts at element 62.
    values.spectra.resize(n * kWavelengths);
    for (size_t k = 0; k < n; ++k) {
        std::copy(samples[k].refl, samples[k].refl + kWavelengths,
                  values.spectra.begin() + static_cast<long>(k * kWavelengths));
    }
    values.xyz.resize(n * 3);
    values.lab.resize(n * 3);
    values.lch.resize(n * 3);
    // A zero from any of the three calls ends the run, and the calls after it are skipped. All
    // three results are computed whatever groups were asked for.
    if (!TintoraBatchReflToXYZ(values.spectra.data(), n, ill, values.xyz.data(), 0) ||
        !TintoraBatchReflToCIELAB(values.spectra.data(), n, ill, values.lab.data(), 0) ||
        !TintoraBatchReflToCIELCH(values.spectra.data(), n, ill, values.lch.data(), 0)) {
        throw ToolError("the batch computation failed (threads could not be started)");
    }
}

// Pushes the cells of one group for one sample. The three batch groups are looked up by `index`,
// the sample's position within its chunk rather than within the file; the other groups are
// computed here from the spectrum. It changes only `row`, which each slice in StreamColours owns
// for itself.
void AddValues(const std::string &group, const Sample &sample, int ill, const ChunkValues &batch,
               size_t index, std::vector<Cell> &row) {
    double v[3] = {0.0, 0.0, 0.0};
    if (group == "xyz" || group == "lab" || group == "lch") {
        const std::vector<double> &all =
            group == "xyz" ? batch.xyz : (group == "lab" ? batch.lab : batch.lch);
        AddTriple(row, 1, &all[index * 3], kDecimals);
    } else if (group == "luv") {
        AddTriple(row, ReflToCIELUV(sample.refl, ill, v), v, kDecimals);
    } else if (group == "yxy") {
        // The library gives Y, x, y; the columns follow the CGATS order x, y, Y.
        int ok = ReflToCIEYxy(sample.refl, ill, v);
        // x and y are small fractions, so they get six decimals where the other values get four.
        row.push_back(ok ? Cell::Number(v[1], 6) : Cell::Missing());
        row.push_back(ok ? Cell::Number(v[2], 6) : Cell::Missing());
        row.push_back(ok ? Cell::Number(v[0], kDecimals) : Cell::Missing());
    } else if (group == "hunter") {
        AddTriple(row, ReflToHunterLAB(sample.refl, ill, v), v, kDecimals);
    } else if (group == "rgb") {
        int32_t packed = 0;
        int ok = ReflToRGB(sample.refl, ill, &packed);
        // The three channels are unpacked from the lowest byte upwards: a packed value of 0xC08040
        // gives R 64, G 128 and B 192.
        for (int shift = 0; shift <= 16; shift += 8) {
            row.push_back(ok ? Cell::Integer((packed >> shift) & 0xff) : Cell::Missing());
        }
    } else if (group == "whiteness") {
        double w = 0.0;
        // A zero return becomes a missing cell instead of an error, so one group that does not
        // apply leaves the rest of the row intact.
        int ok = ReflToWhiteE313_98(sample.refl, ill, &w);
        row.push_back(ok ? Cell::Number(w, kDecimals) : Cell::Missing());
    } else if (group == "brightness") {
        double b = 0.0;
        int ok = ReflToBrightness(sample.refl, &b);
        row.push_back(ok ? Cell::Number(b, kDecimals) : Cell::Missing());
    }
}

// Checks the names and keeps the order in which they were given. Repeats are let through, so
// "lab,all" holds lab twice; AddColumns and its keep flags drop the duplicate columns later.
std::vector<std::string> ParseGroups(const std::string &valueList) {
    std::vector<std::string> groups;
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
    return groups;
}

// A column asked for twice (LAB_L of lab and lch, or a group listed twice)
// is written once, where it first appears; `keep` marks the values kept.
void AddColumns(const std::vector<std::string> &groups, Table &table, std::vector<bool> &keep) {
    for (const std::string &g : groups) {
        for (const ValueGroup &group : Groups()) {
            if (g != group.name) continue;
            for (const char *column : group.columns) {
                bool seen = false;
                for (const std::string &c : table.columns) seen = seen || c == column;
                // An entry is added for every value, dropped or not, so that keep[v] belongs to
                // the v-th cell pushed by AddValues. The default xyz,lab,lch gives nine entries,
                // of which only the seventh is false: the LAB_L of lch, already written for lab.
                keep.push_back(!seen);
                if (!seen) table.columns.push_back(column);
            }
        }
    }
}

struct ColourSetup {
    std::string path, outPath;
    Format format = Format::kCgats;
    // ParseColourSetup replaces this initial value, taking D50/2 when the option is absent.
    int illuminant = 4;
    std::vector<std::string> groups;
    InputOptions options;
};

ColourSetup ParseColourSetup(const Arguments &args) {
    args.expectPositional(1, "FILE");
    ColourSetup c;
    // Set before the illuminant is resolved, because that call is given the path.
    c.path = args.positional()[0];
    c.outPath = args.value("o", "");
    c.format = ParseFormat(args.value("format", "cgats"));
    c.illuminant =
        RequireIlluminantObserver(c.path, "--illuminant", args.value("illuminant", "D50/2"));
    c.groups = ParseGroups(args.value("values", "xyz,lab,lch"));
    c.options = ReadInputOptions(args);
    return c;
}

Table ColourHeader(const ColourSetup &c, const MeasurementReader &reader, std::vector<bool> &keep) {
    Table table;
    table.name = "colour";
    table.addKeyword("ILLUMINANT_OBSERVER", IlluminantObserverName(c.illuminant));
    table.addKeyword("SOURCE_FILE", reader.path());
    for (const auto &note : reader.notes()) table.addKeyword(note.first, note.second);
    // These two come before AddColumns and have no entry in `keep`; StreamColours puts their cells
    // at the front of each row itself.
    table.columns = {"SAMPLE_ID", "SAMPLE_NAME"};
    AddColumns(c.groups, table, keep);
    return table;
}

// Reads, computes (the batch library for what it covers) and writes the
// samples chunk by chunk; the rows of a chunk are formatted on several threads.
void StreamColours(const ColourSetup &c, const std::vector<bool> &keep, MeasurementReader &reader,
                   DocumentWriter &writer) {
    const int ill = c.illuminant;
    std::vector<Sample> chunk;
    ChunkValues batch;
    std::vector<std::string> texts;
    Progress progress(reader.count());
    long long done = 0;
    size_t n;
    // The last chunk can be shorter than kChunk, so n, not kChunk, bounds all work on it.
    while ((n = reader.nextChunk(chunk, kChunk)) > 0) {
        ComputeBatch(chunk, n, ill, batch);
        // Each slice appends to a string of its own, so the threads need no lock. The number of
        // strings has to cover every slice index that ParallelFor passes.
        texts.assign(SliceCount(n), std::string());
        ParallelFor(n, [&](size_t slice, size_t begin, size_t end) {
            std::vector<Cell> values, row;
            for (size_t k = begin; k < end; ++k) {
                const Sample &sample = chunk[k];
                values.clear();
                for (const std::string &g : c.groups) AddValues(g, sample, ill, batch, k, values);
                // Assigning the two leading cells also discards the row of the sample before.
                row = {Cell::Text(sample.id), Cell::Text(sample.name)};
                for (size_t v = 0; v < values.size(); ++v) {
                    if (keep[v]) row.push_back(values[v]);
                }
                // `done` stays fixed while the slices run, which gives each row its number in the
                // whole table: after one full chunk, k = 5 is row 8197.
                writer.formatRow(row, done + static_cast<long long>(k), texts[slice]);
            }
        });
        // The buffers are written one after another in slice order, so the rows do not depend on
        // which thread finished first.
        for (const std::string &text : texts) writer.writeRows(text, 0);
        // The texts above are passed with a count of 0, and the rows of the whole chunk are
        // counted once here.
        writer.writeRows("", static_cast<long long>(n));
        done += static_cast<long long>(n);
        progress.update(done);
    }
}

CommandResult RunColour(const std::vector<std::string> &argList) {
    Arguments args("colour", argList,
                   WithInputOptions({{"illuminant", true, false}, {"values", true, false}}));
    ColourSetup setup = ParseColourSetup(args);
    // The reader comes before the output because the header needs its path, notes and sample
    // count. An exception from its constructor therefore ends the run before the OutputFile
    // exists.
    MeasurementReader reader(setup.path, setup.options, MeasurementReader::kSpectraOnly,
                             setup.illuminant);
    OutputFile output(setup.outPath);
    std::vector<bool> keep;
    // Fills `keep` as well as the header, so it has to run before StreamColours.
    Table header = ColourHeader(setup, reader, keep);
    DocumentWriter writer(output, setup.format,
                          "tintora colour: " + IlluminantObserverName(setup.illuminant) +
                              " colorimetry of " + reader.path());
    writer.beginTable(header, reader.count());
    StreamColours(setup, keep, reader, writer);
    reader.finish();
    writer.endTable();
    writer.finish();
    // Comes last, so an error thrown at any step above leaves the output uncommitted.
    output.commit();
    return CommandResult();
}

}  // namespace

// The one name defined outside the anonymous namespace; the usage text and RunColour are reached
// through it.
const CommandInfo kColourCommand = {
    "colour", "XYZ, L*a*b*, L*C*h and other colour values of each sample", kUsage, RunColour};

}  // namespace tool
