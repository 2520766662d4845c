// The colour subcommand: colorimetric values of every sample of a file.
#include <tintora.h>
#include <tintora_batch.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command.h"
#include "commands.h"
#include "illuminant_names.h"
#include "output.h"
#include "output_file.h"
#include "progress.h"
#include "row_pipeline.h"

namespace tool {
namespace {

// Turns a file of spectra into a table of colour values, one row per sample. The command line is
// parsed into a setup, from which the header is built; building it also fills a list of flags
// saying which computed values get a column. Chunks of samples are then computed in batches,
// formatted into text and committed to the writer. The order of the value groups, of the cells
// computed for a sample and of the flags must agree, since they are matched by position alone. The
// output is committed last, after reader and writer have finished, so an exception on the way
// skips that step.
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
    // The word accepted by --values, matched exactly and with case.
    const char *name;
    // Column names in the order in which AddValues pushes the cells of this group; both must have
    // the same length.
    std::vector<const char *> columns;
};

// The order must match enum Group, because StreamColours casts a position in this list to that
// enum. A new group needs an entry here, an enumerator at the same position and a case in
// AddValues.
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

// Pushes three cells even when `ok` is 0, as missing ones, so that a failed conversion doesn't
// shift later values against the `keep` flags.
void AddTriple(std::vector<Cell> &row, int ok, const double *v, int decimals) {
    for (int k = 0; k < 3; ++k) {
        row.push_back(ok ? Cell::Number(v[k], decimals) : Cell::Missing());
    }
}

// Flat buffers of one batch, reused from batch to batch. In xyz, lab and lch, sample i of the
// batch takes elements 3*i to 3*i+2; the third sample (i = 2) has 6, 7 and 8.
struct ChunkValues {
    std::vector<double> spectra, xyz, lab, lch;
};

// XYZ of samples [first, first + n) of a chunk through the batch path (the same numbers as
// ReflToXYZ, in SIMD lanes), on the calling worker's thread, and L*a*b* and L*C*h from that XYZ in
// the same call where the command prints them, as ReflToCIELAB and ReflToCIELCH give them.
void ComputeBatch(const SampleChunk &chunk, size_t first, size_t n, int ill, bool needLab,
                  bool needLch, ChunkValues &values) {
    GatherSpectra(chunk.samples, first, n, values.spectra);
    values.xyz.resize(n * 3);
    values.lab.resize(n * 3);
    values.lch.resize(n * 3);
    // L*a*b* is also requested when only L*C*h is printed. Outputs that no column needs are passed
    // as null, so their buffers hold no valid values, and AddValues may read them only for groups
    // that set the matching flag.
    if (!TintoraBatchReflToColorimetry(values.spectra.data(), n, ill, values.xyz.data(),
                                       needLab || needLch ? values.lab.data() : nullptr,
                                       needLch ? values.lch.data() : nullptr, 1)) {
        throw ToolError("the batch computation refused a chunk of samples");
    }
}

// The value groups, by their position in Groups().
enum Group { kXyz, kLab, kLch, kLuv, kYxy, kHunter, kRgb, kWhiteness, kBrightness };

// The groups other than XYZ, L*a*b* and L*C*h through their exports; those of
// XYZ (L*u*v*, Yxy) from the chunk's XYZ, as their spectral forms compute them.
void AddValues(Group group, const Sample &sample, int ill, const ChunkValues &batch, size_t index,
               std::vector<Cell> &row) {
    double v[3] = {0.0, 0.0, 0.0};
    // `index` counts from the start of the batch, not of the chunk, because ComputeBatch
    // overwrites the buffers for each batch.
    const double *xyz = &batch.xyz[index * 3];
    switch (group) {
        // The three batch groups pass 1 for `ok`: ComputeBatch has thrown already if the
        // computation failed.
        case kXyz:
            AddTriple(row, 1, xyz, kDecimals);
            break;
        case kLab:
            AddTriple(row, 1, &batch.lab[index * 3], kDecimals);
            break;
        case kLch:
            AddTriple(row, 1, &batch.lch[index * 3], kDecimals);
            break;
        case kLuv:
            AddTriple(row, XYZToCIELUV(xyz, ill, v), v, kDecimals);
            break;
        case kYxy: {
            // The library gives Y, x, y; the columns follow the CGATS order x, y, Y.
            int ok = XYZToCIEYxy(xyz, ill, v);
            // The chromaticities x and y get six decimals instead of four, being small fractions
            // next to Y.
            row.push_back(ok ? Cell::Number(v[1], 6) : Cell::Missing());
            row.push_back(ok ? Cell::Number(v[2], 6) : Cell::Missing());
            row.push_back(ok ? Cell::Number(v[0], kDecimals) : Cell::Missing());
            break;
        }
        case kHunter:
            AddTriple(row, ReflToHunterLAB(sample.refl, ill, v), v, kDecimals);
            break;
        case kRgb: {
            int32_t packed = 0;
            int ok = ReflToRGB(sample.refl, ill, &packed);
            // The lowest byte goes out first, as RGB_R. A packed value of 0x0A1420 gives the cells
            // 32, 20 and 10.
            for (int shift = 0; shift <= 16; shift += 8) {
                row.push_back(ok ? Cell::Integer((packed >> shift) & 0xff) : Cell::Missing());
            }
            break;
        }
        case kWhiteness: {
            double w = 0.0;
            // A return of 0 leaves this one cell missing and the sample's other values are still
            // written.
            int ok = ReflToWhiteE313_98(sample.refl, ill, &w);
            row.push_back(ok ? Cell::Number(w, kDecimals) : Cell::Missing());
            break;
        }
        case kBrightness: {
            double b = 0.0;
            int ok = ReflToBrightness(sample.refl, &b);
            row.push_back(ok ? Cell::Number(b, kDecimals) : Cell::Missing());
            break;
        }
    }
}

// Returns the group names in the order asked for, with "all" expanded in the order of Groups().
// Repeats stay in the list, since AddColumns drops the duplicate columns later. An unknown word
// throws before the input is opened.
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
    // `keep` gets one flag per computed value, dropped ones included. For xyz,lab,lch that makes
    // nine flags, of which only the seventh, the second LAB_L, is false, so eight value columns
    // are added.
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
}

// The parsed command line; ParseColourSetup overwrites the defaults given here.
struct ColourSetup {
    std::string path, outPath;
    Format format = Format::kCgats;
    int illuminant = 4;
    std::vector<std::string> groups;
    InputOptions options;
};

ColourSetup ParseColourSetup(const Arguments &args) {
    args.expectPositional(1, "FILE");
    ColourSetup c;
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
    // Must come before AddColumns, which appends to this list. These two columns have no flag in
    // `keep`, which covers computed values only.
    table.columns = {"SAMPLE_ID", "SAMPLE_NAME"};
    AddColumns(c.groups, table, keep);
    return table;
}

// Reads, computes and formats the samples chunk by chunk on all cores; the
// chunks are written in file order.
void StreamColours(const ColourSetup &c, const std::vector<bool> &keep, MeasurementReader &reader,
                   DocumentWriter &writer) {
    const int ill = c.illuminant;
    std::vector<Group> groups;
    for (const std::string &g : c.groups) {
        // Names become enum values once here, so that the loop over samples needs no string
        // comparison. Repeated groups are kept, because `keep` has flags for them too.
        for (size_t k = 0; k < Groups().size(); ++k) {
            if (g == Groups()[k].name) groups.push_back(static_cast<Group>(k));
        }
    }
    bool needLab = false, needLch = false;
    for (Group g : groups) {
        needLab = needLab || g == kLab;
        needLch = needLch || g == kLch;
    }
    // One set of buffers per slot, picked by chunk.slot, so chunks in different slots can be
    // processed at the same time without sharing them.
    std::vector<ChunkValues> values(Shape().slots);
    Progress progress(reader.count());
    ChunkSteps steps;
    // Captures locals by reference, so the steps may run only while this function does. Here
    // `keep`, `groups` and the two flags are only read.
    steps.process = [&](SampleChunk &chunk) {
        ChunkValues &batch = values[chunk.slot];
        std::vector<Cell> cells, row;
        for (size_t k = 0; k < chunk.count; ++k) {
            // Rounds k down to the start of its batch. With batches of 8, sample 13 would have
            // first = 8 and index 5. The batch is computed when k reaches its first sample, and
            // std::min shortens the last one to what is left of the chunk.
            size_t first = k - k % kBatchItems;
            if (k == first) {
                ComputeBatch(chunk, first, std::min(kBatchItems, chunk.count - first), ill, needLab,
                             needLch, batch);
            }
            const Sample &sample = chunk.samples[k];
            cells.clear();
            for (Group g : groups) AddValues(g, sample, ill, batch, k - first, cells);
            // Cuts the previous sample's values off and leaves the two text cells, which are then
            // replaced.
            row.resize(2);
            row[0] = Cell::Text(sample.id);
            row[1] = Cell::Text(sample.name);
            // Cell v belongs to flag v, because both were produced by walking the same groups in
            // the same order.
            for (size_t v = 0; v < cells.size(); ++v) {
                if (keep[v]) row.push_back(cells[v]);
            }
            // The row's position in the whole table is the number of rows before the chunk plus k.
            // The text collects in the chunk until commit hands it to the writer.
            writer.formatRow(row, chunk.rowsBefore + static_cast<long long>(k), chunk.text);
        }
    };
    steps.commit = [&](SampleChunk &chunk) {
        writer.writeRows(chunk.text, chunk.rows);
        progress.update(chunk.samplesBefore + static_cast<long long>(chunk.count));
    };
    reader.stream(steps);
}

// ColourHeader has to run before StreamColours, as it fills `keep`. The sample count goes to
// beginTable before any row is computed.
CommandResult RunColour(const std::vector<std::string> &argList) {
    Arguments args("colour", argList,
                   WithInputOptions({{"illuminant", true, false}, {"values", true, false}}));
    ColourSetup setup = ParseColourSetup(args);
    MeasurementReader reader(setup.path, setup.options, MeasurementReader::kSpectraOnly,
                             setup.illuminant);
    OutputFile output(setup.outPath);
    std::vector<bool> keep;
    Table header = ColourHeader(setup, reader, keep);
    DocumentWriter writer(output, setup.format,
                          "tintora colour: " + IlluminantObserverName(setup.illuminant) +
                              " colorimetry of " + reader.path());
    writer.beginTable(header, reader.count());
    StreamColours(setup, keep, reader, writer);
    reader.finish();
    writer.endTable();
    writer.finish();
    output.commit();
    return CommandResult();
}

}  // namespace

// Stands outside the unnamed namespace so that other source files can link to it. A const object
// at namespace scope is visible to them only if an earlier declaration made it extern.
const CommandInfo kColourCommand = {
    "colour", "XYZ, L*a*b*, L*C*h and other colour values of each sample", kUsage, RunColour};

}  // namespace tool
