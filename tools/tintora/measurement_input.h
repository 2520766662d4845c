// Samples of a measurement file, read as a stream: spectra brought to the
// library's 31 wavelengths (400, 410, ..., 700 nm, percent), or L*a*b* (XYZ
// converted) where a file holds colour values only.
#ifndef TINTORA_TOOL_MEASUREMENT_INPUT_H
#define TINTORA_TOOL_MEASUREMENT_INPUT_H

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "row_pipeline.h"
#include "table_reader.h"

namespace tool {

constexpr int kWavelengths = 31;  // 400, 410, ..., 700 nm

struct Sample {
    std::string id;    // SAMPLE_ID, or the 1-based row number when the file has none
    std::string name;  // SAMPLE_NAME, empty when the file has none
    long long row = 0;
    long long line = 0;              // line of the file, for messages
    double refl[kWavelengths] = {};  // reflectance factor in percent (spectral files)
    double lab[3] = {};              // L*a*b* (colour files; spectral ones once computed)
    // The TOLERANCE column (NaN where the file has none or the cell is empty)
    // and the fields InputOptions::keepFields names, in that order.
    double tolerance = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::string> kept;
};

enum class Content { kSpectral, kLab };

struct InputOptions {
    bool factors = false;   // --factor: values 0..1
    int table = 1;          // --table N
    bool resample = false;  // --resample: Sprague to 10 nm where wavelengths are missing
    bool strict = false;    // --strict: plausibility warnings are errors
    TextOptions text;       // --encoding, --decimal-comma
    std::vector<std::string> keepFields;  // text fields carried into Sample::kept
};

// Result of converting one value.
enum class NumberStatus {
    kOk,
    kEmpty,
    kDecimalComma,
    kPercentSign,
    kNotFinite,  // inf, nan, or beyond the largest double
    kUnderflow,  // a non-zero value below the smallest double
    kHex,        // 0x1p-3: hexadecimal, refused everywhere
    kNotNumber
};

// Decimal text to the nearest double (correctly rounded, any notation:
// 0.5, .5, 5e-1, +5.0E-01). Refuses what other locales and spreadsheets
// write: decimal commas and percent signs. The one rule for numbers in
// measurement files, the polarisation setup and options.
NumberStatus ParseNumber(std::string_view text, double *value);
// What is wrong with a text ParseNumber refused, for messages ("'x' is ...").
std::string NumberProblem(NumberStatus status, std::string_view text);

// Input values are refused beyond these magnitudes: every command's arithmetic
// (sums over 31 wavelengths, cubes and seventh powers in the colour
// differences, the ink models' ratios) then stays finite, and no real
// measurement comes near them. Spectra in percent after any --factor or
// SPECTRAL_NORM scaling (100 times a perfect white); L*a*b* and XYZ values.
constexpr double kMaxSpectralPercent = 1e4;
constexpr double kMaxColourValue = 1e4;

// The samples of one block of a table, as a command computes and writes them.
struct SampleChunk {
    size_t slot = 0;              // which of the blocks in flight (see Shape())
    std::vector<Sample> samples;  // the first `count` are the chunk's
    size_t count = 0;
    long long samplesBefore = 0;  // samples of the table before the chunk
    long long rows = 0;           // output rows the chunk gives
    long long rowsBefore = 0;     // output rows of the chunks before it
    std::string text;             // the chunk's output rows, formatted
    // Set by a commit that throws for one of the samples: its line (the
    // notes of the lines after it are not said, as a reading that stops
    // there would not say them).
    long long commitFaultLine = 0;
};

// What a command does with each chunk of samples. prepare and process run on
// worker threads, one chunk at a time each; commit runs on the reading thread
// in file order. A step that throws ends the run with its error once the
// chunks before it are committed.
struct ChunkSteps {
    // The samples are complete (rows and IDs final): returns how many output
    // rows the chunk gives. Without it, one per sample.
    std::function<long long(SampleChunk &)> prepare;
    // Computes the chunk and formats its rows into `text` (empty on entry);
    // rowsBefore is known.
    std::function<void(SampleChunk &)> process;
    // Writes the chunk and counts it into the run's totals.
    std::function<void(SampleChunk &)> commit;
};

// Tallies of what was read, for the plausibility findings.
struct Plausibility {
    double maxRaw = -1e300;  // the largest value as the file writes it
    long long negativeSamples = 0, overSamples = 0;
    std::string firstNegative, firstOver;

    void add(const Sample &sample, double scale);
    // The tallies of the samples that follow these.
    void append(const Plausibility &later);
};

// Notes about the numbers of a run of sets, said once per file.
struct NumberNotes {
    bool decimalComma = false;  // a decimal comma was read as a point
    long long line = 0;         // the first, its line
    std::string text, dotted;   // ... and its text as read and as taken
};

class SampleStream;

class MeasurementReader {
  public:
    enum Accept { kSpectraOnly, kSpectraOrColour };

    // `illuminant` converts XYZ files to L*a*b* (a file that names its own
    // illuminant must agree with it). Says once on stderr which wavelengths
    // were taken when the file holds others.
    MeasurementReader(const std::string &path, const InputOptions &options, Accept accept,
                      int illuminant);
    // The same over an open stream (the fuzz target).
    MeasurementReader(std::unique_ptr<TableReader> table, const InputOptions &options,
                      Accept accept, int illuminant, bool quiet);

    // The next sample; false after the last. Throws ToolError naming the
    // file, line, column and field of a bad value.
    bool next(Sample &sample);
    // Every sample (after those next() has given) through `steps`, on all
    // cores, in chunks. Throws the first fault in file order, as next() would.
    // SampleChunk::slot counts the slots of `shape`.
    void stream(const ChunkSteps &steps, const PipelineShape &shape = Shape());
    // Plausibility of what was read, one stderr line per finding (errors
    // with --strict). Call after the last sample.
    void finish();

    const std::string &path() const { return table_->path(); }
    Content content() const { return content_; }
    bool hasSampleId() const { return idField_ >= 0; }
    bool hasSampleName() const { return nameField_ >= 0; }
    bool hasToleranceField() const { return toleranceField_ >= 0; }
    long long count() const { return table_->setCount(); }
    // Illuminant/observer the file states (ILLUMINATION_NAME, OBSERVER_ANGLE),
    // or -1.
    int statedIlluminant() const { return statedIlluminant_; }
    // Keywords for the output header: what the spectra were made of.
    const std::vector<std::pair<std::string, std::string>> &notes() const { return notes_; }
    // The table's header (for callers that show a file's metadata).
    const TableReader &table() const { return *table_; }
    // The file states the scale of its spectra (SPECTRAL_NORM).
    bool statesScale() const { return hasNorm_; }

  private:
    friend class SampleStream;

    void setUp(const InputOptions &options, Accept accept, int illuminant, bool quiet);
    void planSpectra(const std::vector<std::pair<int, size_t>> &spectral, bool resample,
                     bool quiet);
    double cellNumber(const std::vector<RawCell> &cells, long long line, size_t field,
                      NumberNotes &notes) const;
    // cellNumber, refused when value * scale lies beyond the bound of the
    // file's content (kMaxSpectralPercent, kMaxColourValue).
    double boundedNumber(const std::vector<RawCell> &cells, long long line, size_t field,
                         double scale, NumberNotes &notes) const;
    [[noreturn]] void failHeaderInData(long long line) const;
    // Fills a sample from the cells of its line; const, so that the sets of a
    // chunk can be converted on several threads.
    void parseCells(const std::vector<RawCell> &cells, long long line, long long row,
                    Sample &sample, NumberNotes &notes) const;
    // Says a note of the numbers unless one has been said; lineOffset is
    // added to its line.
    void sayNotes(const NumberNotes &notes, long long lineOffset);

    std::unique_ptr<TableReader> table_;
    Content content_ = Content::kSpectral;
    int idField_ = -1, nameField_ = -1, toleranceField_ = -1;
    std::vector<int> keptFields_;
    int colourFields_[3] = {-1, -1, -1};
    bool colourIsXyz_ = false;
    int illuminant_ = -1;
    int statedIlluminant_ = -1;
    // Spectra: the field of each of the 31 wavelengths, or the measured grid
    // that Sprague interpolation resamples.
    int targetFields_[kWavelengths] = {};
    std::vector<size_t> gridFields_;
    double gridStart_ = 0.0, gridStep_ = 0.0;
    double scale_ = 1.0;  // to percent
    bool factors_ = false, strict_ = false, hasNorm_ = false;
    std::vector<std::pair<std::string, std::string>> notes_;
    Plausibility plausibility_;
    bool saidDecimalComma_ = false;
};

// Reads the samples whose SAMPLE_ID is in `ids` (the patches a command names)
// and nothing else into memory; throws ToolError for an ID that is missing
// or occurs twice. `role` says what the IDs are for in messages.
std::map<std::string, Sample> ReadNamedSamples(const std::string &path, const InputOptions &options,
                                               const std::map<std::string, std::string> &roles);

// The sample with the given ID from ReadNamedSamples' result.
const Sample &NamedSample(const std::map<std::string, Sample> &samples, const std::string &id);

// The names by which colour columns are found, in order of preference: the
// CGATS names first, then what spreadsheets and instruments write (L*, L,
// CIE L*, ...). Null-terminated lists, for the reader and its documentation.
extern const char *const kLabColumnNames[3][8];
extern const char *const kXyzColumnNames[3][5];

// Field name of wavelength index i, e.g. "SPECTRAL_NM400".
std::string SpectralFieldName(int index);

// The spectra of samples[first, first + count) one after the other, as the
// batch library takes them, into `spectra` (resized).
void GatherSpectra(const std::vector<Sample> &samples, size_t first, size_t count,
                   std::vector<double> &spectra);

// "SAMPLE_ID 'x', line N" for messages.
std::string DescribeSample(const Sample &sample);

}  // namespace tool

#endif  // TINTORA_TOOL_MEASUREMENT_INPUT_H
