/*
 * Turns the rows of a measurement table into samples holding either 31 reflectances in percent
 * (400...700 nm at 10 nm) or L*a*b* values. Set-up reads the field names and keywords once and
 * fixes the plan: which columns to read, their scale, and whether to interpolate. Rows then follow
 * that plan, either one at a time through next() or in chunks through stream(), where workers
 * parse and the results are taken in file order. Both ways gather the same plausibility tally,
 * which finish() judges after the last row, so it has to be called once reading is over.
 */
#include "measurement_input.h"

#include <tintora.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "command.h"
#include "illuminant_names.h"
#include "row_pipeline.h"
#include "sprague.h"

namespace tool {

namespace {

// These must agree with kWavelengths: loops over that count compute kFirstNm + kStepNm * i, and
// (700 - 400) / 10 + 1 gives the 31 values.
constexpr int kFirstNm = 400, kLastNm = 700, kStepNm = 10;

// Spectral values at or below this, all of them, are factors 0..1 in all
// likelihood: no real sample set is that dark in percent.
constexpr double kFactorLimit = 1.5;

// Lists at most `shown` wavelengths to keep messages short: five values from 400 to 440 with shown
// = 4 give "400, 410, 420, 430, ... (5 in all) nm".
std::string NmList(const std::vector<int> &nm, size_t shown) {
    std::string text;
    for (size_t i = 0; i < nm.size() && i < shown; ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(nm[i]);
    }
    if (nm.size() > shown) text += ", ... (" + std::to_string(nm.size()) + " in all)";
    return text + " nm";
}

std::string Quoted(std::string_view text) { return "'" + Excerpt(text) + "'"; }

// Accepts exactly one comma, and only if the text is a number once it becomes a point: "0,5"
// passes, "1,234,5" does not. "1,234" passes too, as 1.234, so a thousands separator cannot be
// told apart. The call back into ParseNumber cannot recurse endlessly, because the text it gets
// has no comma left.
bool LooksLikeDecimalComma(std::string_view text) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
        return false;
    }
    std::string dotted(text);
    dotted[comma] = '.';
    double ignored;
    return ParseNumber(dotted, &ignored) == NumberStatus::kOk;
}

std::string FormatG(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Most cells are plain decimals that from_chars takes whole and finite;
// ParseNumber gives such a cell the same value, and judges every other one.
bool PlainNumber(std::string_view text, double *value) {
    // The end check refuses a numeric prefix such as "12abc", for which from_chars reports
    // success. `*value` may have been written even when the result is false, so callers must not
    // use it then.
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), *value, std::chars_format::general);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() &&
           std::isfinite(*value);
}

// from_chars reads "0x1F" as 0 and stops at the x, so such a cell reaches this test as a failed
// number. Only the prefix and the presence of something after it are checked, which is enough to
// choose a message.
bool IsHex(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

}  // namespace

// Words the reason for a refused cell so that it can follow a file position, with the corrected
// spelling where one can be derived. The status must come from ParseNumber on the same text: the
// percent case relies on the text not being empty.
std::string NumberProblem(NumberStatus status, std::string_view text) {
    switch (status) {
        case NumberStatus::kEmpty:
            return "empty value; write a number";
        case NumberStatus::kDecimalComma: {
            // For "0,5" this yields "'0,5' has a decimal comma; write 0.5 (a decimal point is
            // required)".
            std::string fixed = Excerpt(text);
            std::replace(fixed.begin(), fixed.end(), ',', '.');
            return Quoted(text) + " has a decimal comma; write " + fixed +
                   " (a decimal point is required)";
        }
        case NumberStatus::kPercentSign: {
            std::string bare = Excerpt(text.substr(0, text.size() - 1));
            return Quoted(text) + " carries a percent sign; write " + bare +
                   " (values are percent unless --factor is given)";
        }
        case NumberStatus::kNotFinite:
            return Quoted(text) + " is not a finite number (or exceeds the largest double)";
        case NumberStatus::kUnderflow:
            return Quoted(text) +
                   " underflows: it is not zero but below the smallest double (4.9e-324); write "
                   "0 if that is meant";
        case NumberStatus::kHex:
            return Quoted(text) + " is a hexadecimal number; write it in decimal";
        default:
            return "non-numeric value " + Quoted(text) + "; write a decimal number";
    }
}

// Writes `*value` only when it returns kOk; on every other status the caller's variable is
// untouched. A full parse is tried first, and only a failed one is examined for a likely cause, so
// the later tests cost nothing for good cells. Blanks and tabs at either end are ignored.
NumberStatus ParseNumber(std::string_view text, double *value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return NumberStatus::kEmpty;
    // A plus is dropped only if no minus follows, since otherwise "+-5" would be read as -5. A
    // lone "+" is kept and fails to parse.
    std::string_view digits = text;
    // from_chars takes no plus sign; a minus sign it does.
    if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
    double parsed = 0.0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed,
                                        std::chars_format::general);
    if (error == std::errc() && end == digits.data() + digits.size()) {
        // from_chars also accepts "inf" and "nan" in full, so a successful parse still needs this
        // test.
        if (!std::isfinite(parsed)) return NumberStatus::kNotFinite;
        *value = parsed;
        return NumberStatus::kOk;
    }
    if (error == std::errc::result_out_of_range && end == digits.data() + digits.size()) {
        // A decimal number out of range: too large, or so small that it is
        // not even a subnormal (1e-400, 0.000...1 with a million zeros).
        errno = 0;
        // The range error does not say which end was passed, but strtod does: 1e-400 comes back as
        // 0 and is an underflow, 1e400 as infinity and is not finite. fabs treats negative numbers
        // alike. The copy is needed because a string_view need not end in a null character, which
        // strtod requires.
        double rough = std::strtod(std::string(digits).c_str(), nullptr);
        return std::fabs(rough) < 1.0 ? NumberStatus::kUnderflow : NumberStatus::kNotFinite;
    }
    if (IsHex(text)) return NumberStatus::kHex;
    // The sign is blamed only if the rest is a number: "50%" is kPercentSign, while a lone "%"
    // leaves an empty text and ends as kNotNumber. "12,5%" also ends there, because neither
    // correction alone makes it a number.
    if (text.back() == '%') {
        double ignored;
        if (ParseNumber(text.substr(0, text.size() - 1), &ignored) == NumberStatus::kOk) {
            return NumberStatus::kPercentSign;
        }
    }
    if (LooksLikeDecimalComma(text)) return NumberStatus::kDecimalComma;
    return NumberStatus::kNotNumber;
}

// Rows are in the order L*, a*, b*, matching colourFields_, and names within a row are in order of
// preference. The search stops at the null pointer, so a new name needs a larger second dimension
// to keep that terminator.
const char *const kLabColumnNames[3][8] = {
    {"LAB_L", "L*", "CIE L*", "CIEL*", "L", "LAB L", "LSTAR", nullptr},
    {"LAB_A", "a*", "CIE a*", "CIEa*", "a", "LAB A", "ASTAR", nullptr},
    {"LAB_B", "b*", "CIE b*", "CIEb*", "b", "LAB B", "BSTAR", nullptr}};
const char *const kXyzColumnNames[3][5] = {{"XYZ_X", "X", "CIE X", "XYZ X", nullptr},
                                           {"XYZ_Y", "Y", "CIE Y", "XYZ Y", nullptr},
                                           {"XYZ_Z", "Z", "CIE Z", "XYZ Z", nullptr}};

// Index 0 is 400 nm and index 15 is SPECTRAL_NM550; valid indexes are 0..30.
std::string SpectralFieldName(int index) {
    return "SPECTRAL_NM" + std::to_string(kFirstNm + kStepNm * index);
}

// Packs the spectra end to end, so value i of sample first + k lands at k * kWavelengths + i. The
// samples must reach at least first + count. The buffer is resized, not replaced, so a caller can
// reuse it from one batch to the next.
void GatherSpectra(const std::vector<Sample> &samples, size_t first, size_t count,
                   std::vector<double> &spectra) {
    spectra.resize(count * kWavelengths);
    for (size_t k = 0; k < count; ++k) {
        const double *refl = samples[first + k].refl;
        std::copy(refl, refl + kWavelengths, &spectra[k * kWavelengths]);
    }
}

// The line number is copied into the text, so a sample from a stream must have its final line
// before this is called; settle() sees to that.
std::string DescribeSample(const Sample &sample) {
    return "SAMPLE_ID '" + sample.id + "', line " + std::to_string(sample.line);
}

MeasurementReader::MeasurementReader(const std::string &path, const InputOptions &options,
                                     Accept accept, int illuminant)
    : table_(std::make_unique<TableReader>(path, options.table, options.text)) {
    setUp(options, accept, illuminant, false);
}

// Takes over a table that is already open. `quiet` silences the messages of planSpectra on stderr,
// but the same texts still go into notes_.
MeasurementReader::MeasurementReader(std::unique_ptr<TableReader> table,
                                     const InputOptions &options, Accept accept, int illuminant,
                                     bool quiet)
    : table_(std::move(table)) {
    setUp(options, accept, illuminant, quiet);
}

// Decides once what the rows hold. Spectral columns win over colour columns: if there is even one,
// the L*a*b* and XYZ columns are not looked at, and spectra that cannot be used are an error
// rather than a reason to fall back.
void MeasurementReader::setUp(const InputOptions &options, Accept accept, int illuminant,
                              bool quiet) {
    const std::string &path = table_->path();
    factors_ = options.factors;
    strict_ = options.strict;
    illuminant_ = illuminant;
    idField_ = table_->fieldIndex("SAMPLE_ID");
    nameField_ = table_->fieldIndex("SAMPLE_NAME");
    // The short names count only in CSV, and only if the full name is absent.
    if (table_->layout() == InputLayout::kCsv) {
        if (idField_ < 0) idField_ = table_->fieldIndex("ID");
        if (nameField_ < 0) nameField_ = table_->fieldIndex("NAME");
    }
    toleranceField_ = table_->fieldIndex("TOLERANCE");
    // The order of keptFields_ follows the options, and parseCells fills sample.kept in the same
    // order, so a position in one is valid in the other.
    for (const std::string &field : options.keepFields) {
        int index = table_->fieldIndex(field);
        if (index < 0) {
            throw ToolError(path + ": no field " + field + " (named by --tolerance-by)");
        }
        keptFields_.push_back(index);
    }
    // The two keywords are joined into the form the parser takes: "D50" and "2" become "D50/2",
    // and a missing angle counts as 2. A pair that is not recognised gives -1, which later tests
    // treat as nothing stated.
    const std::string *illuminationName = table_->keyword("ILLUMINATION_NAME");
    if (illuminationName != nullptr) {
        const std::string *angle = table_->keyword("OBSERVER_ANGLE");
        statedIlluminant_ =
            ParseIlluminantObserver(*illuminationName + "/" + (angle != nullptr ? *angle : "2"));
    }

    std::vector<std::pair<int, size_t>> spectral;  // (nm, field)
    const std::vector<std::string> &fields = table_->fields();
    for (size_t f = 0; f < fields.size(); ++f) {
        // These columns have a fixed role, so they are kept out of the spectral search whatever
        // their names look like.
        if (static_cast<int>(f) == idField_ || static_cast<int>(f) == nameField_ ||
            static_cast<int>(f) == toleranceField_) {
            continue;
        }
        int nm = SpectralFieldWavelength(fields[f], table_->layout());
        if (nm >= 0) spectral.emplace_back(nm, f);
    }
    if (!spectral.empty()) {
        content_ = Content::kSpectral;
        planSpectra(spectral, options.resample, quiet);
        const std::string *norm = table_->keyword("SPECTRAL_NORM");
        if (norm != nullptr) {
            // ArgyllCMS states the scale of its spectra: 100 for percent, 1 for factors.
            double value = 0.0;
            if (ParseNumber(*norm, &value) != NumberStatus::kOk || !(value > 0.0)) {
                throw ToolError(path + ": SPECTRAL_NORM '" + Excerpt(*norm) +
                                "' is not a positive number");
            }
            // 100 for percent, 1 for factors; a scale far from these turns
            // plausible values into overflowing ones.
            if (!(value >= 1e-3 && value <= 1e6)) {
                throw ToolError(path + ": SPECTRAL_NORM '" + Excerpt(*norm) +
                                "' is outside 0.001 ... 1000000 (100 for percent, 1 for "
                                "factors)");
            }
            if (options.factors) {
                throw ToolError(path + ": the file states its scale (SPECTRAL_NORM " +
                                Excerpt(*norm) + "); drop --factor");
            }
            // The factor brings values to percent: a norm of 100 gives 1, a norm of 1 gives 100.
            // With --factor the scale would be set from two sources, which is why that pair is
            // refused above.
            scale_ = 100.0 / value;
            hasNorm_ = true;
        } else if (options.factors) {
            scale_ = 100.0;
        }
        return;
    }
    // Each coordinate by the first of its names the file has.
    auto findAll = [this](auto const &names) {
        for (int k = 0; k < 3; ++k) {
            // The reset matters because this runs twice on the same array: a file with L* but no
            // a* would otherwise carry its L* column over into the XYZ search.
            colourFields_[k] = -1;
            for (const char *const *name = names[k]; *name != nullptr && colourFields_[k] < 0;
                 ++name) {
                colourFields_[k] = table_->fieldIndex(*name);
            }
        }
        return colourFields_[0] >= 0 && colourFields_[1] >= 0 && colourFields_[2] >= 0;
    };
    if (accept == kSpectraOnly) {
        throw ToolError(
            path +
            ": no spectral fields (expected SPECTRAL_NM400 ... SPECTRAL_NM700, SPEC_400 "
            "... or, in CSV, columns named 400 ... 700); this command needs spectra");
    }
    // XYZ is searched only if the L*a*b* set is incomplete, so with both present L*a*b* is used
    // unconverted. colourFields_ then holds the set that colourIsXyz_ describes.
    bool lab = findAll(kLabColumnNames);
    if (!lab && !findAll(kXyzColumnNames)) {
        throw ToolError(path +
                        ": neither spectral fields (SPECTRAL_NM400 ..., SPEC_400 ...) nor LAB_L "
                        "LAB_A LAB_B (or L* a* b*, L a b) nor XYZ_X XYZ_Y XYZ_Z (or X Y Z)");
    }
    content_ = Content::kLab;
    colourIsXyz_ = !lab;
    if (options.factors)
        throw ToolError(path + ": --factor applies to spectra; this file holds colour values");
    // Colour values are not converted from one illuminant to another, so a stated pair that
    // differs from the requested one is refused. If the file states none, the requested pair is
    // assumed and the note below says so.
    if (statedIlluminant_ >= 0 && statedIlluminant_ != illuminant_) {
        throw ToolError(path + ": the " + (lab ? "L*a*b*" : "XYZ") + " values are for " +
                        IlluminantObserverName(statedIlluminant_) +
                        " (ILLUMINATION_NAME, OBSERVER_ANGLE); give --illuminant " +
                        IlluminantObserverName(statedIlluminant_) + " to compare under it");
    }
    notes_.emplace_back("COLOUR_INPUT",
                        (lab ? fields[colourFields_[0]] + " " + fields[colourFields_[1]] + " " +
                                   fields[colourFields_[2]]
                             : fields[colourFields_[0]] + " " + fields[colourFields_[1]] + " " +
                                   fields[colourFields_[2]] + " converted to L*a*b*") +
                            " under " + IlluminantObserverName(illuminant_) +
                            (statedIlluminant_ >= 0 ? " (stated by the file)" : " (assumed)"));
}

// Ends in one of three ways: the 31 columns are all there and targetFields_ is complete, the grid
// can be interpolated and gridFields_ is filled, or it throws. parseCells tells the first two
// apart by whether gridFields_ is empty.
void MeasurementReader::planSpectra(const std::vector<std::pair<int, size_t>> &found, bool resample,
                                    bool quiet) {
    const std::string &path = table_->path();
    std::vector<std::pair<int, size_t>> spectral = found;
    // Columns may stand in any order in the file. Sorting by wavelength puts duplicates side by
    // side for the check below and makes front and back the ends of the range.
    std::sort(spectral.begin(), spectral.end());
    for (size_t i = 1; i < spectral.size(); ++i) {
        if (spectral[i].first == spectral[i - 1].first) {
            throw ToolError(path + ": fields " + table_->fields()[spectral[i - 1].second] +
                            " and " + table_->fields()[spectral[i].second] + " are both " +
                            std::to_string(spectral[i].first) + " nm");
        }
    }
    int first = spectral.front().first, last = spectral.back().first;
    // The first gap sets the step the others must equal. A single column has step 0 and counts as
    // uneven.
    int step = spectral.size() > 1 ? spectral[1].first - first : 0;
    bool uniform = step > 0;
    for (size_t i = 1; i < spectral.size() && uniform; ++i) {
        uniform = spectral[i].first - spectral[i - 1].first == step;
    }
    std::string grid = std::to_string(first) + "..." + std::to_string(last) + " nm" +
                       (uniform ? " at " + std::to_string(step) + " nm" : " (uneven steps)");

    std::vector<int> missing;
    for (int i = 0; i < kWavelengths; ++i) {
        int nm = kFirstNm + kStepNm * i;
        targetFields_[i] = -1;
        for (const auto &entry : spectral) {
            if (entry.first == nm) targetFields_[i] = static_cast<int>(entry.second);
        }
        if (targetFields_[i] < 0) missing.push_back(nm);
    }
    // Nothing is interpolated if every target wavelength was measured, even when the steps are
    // uneven. 380...730 nm at 10 nm has 36 columns, of which 31 are used; 400...700 nm at 5 nm has
    // 61, and every second one is used.
    if (missing.empty()) {
        if (spectral.size() > kWavelengths) {
            std::string note = "using 31 of " + std::to_string(spectral.size()) +
                               " spectral columns: 400...700 nm at 10 nm (the file has " + grid +
                               ")";
            if (!quiet) std::fprintf(stderr, "tintora: %s: %s\n", path.c_str(), note.c_str());
            notes_.emplace_back("SPECTRAL_SELECTION", note);
        }
        return;
    }
    // The measured range must enclose the target range: 400...700 nm at 20 nm passes, 410...700 nm
    // does not.
    bool covers = first <= kFirstNm && last >= kLastNm;
    if (!covers) {
        throw ToolError(path + ": the spectra cover " + grid + "; 400...700 nm are needed (" +
                        NmList(missing, 4) +
                        " missing) and values outside the measured range are "
                        "not extrapolated");
    }
    // Sprague's formula fits a fifth-degree polynomial to equally spaced points, which takes at
    // least six of them. 400...700 nm at 100 nm has only four and is refused here.
    if (!uniform || spectral.size() < 6) {
        // The first gap is turned back into an index for its field name: 410 gives (410 - 400) /
        // 10 = 1, so SPECTRAL_NM410.
        throw ToolError(path + ": field " + SpectralFieldName((missing[0] - kFirstNm) / kStepNm) +
                        " is missing: the spectra lack " + NmList(missing, 4) +
                        " of 400...700 nm at 10 nm, and their steps (" + grid +
                        ") are too uneven to resample");
    }
    // Interpolated values are not measurements, so they are produced only on request. A 20 nm grid
    // from 400 to 700 nm stops here without --resample.
    if (!resample) {
        throw ToolError(path + ": field " + SpectralFieldName((missing[0] - kFirstNm) / kStepNm) +
                        " is missing: the spectra (" + grid + ") lack " + NmList(missing, 4) +
                        " of 400...700 nm at 10 nm; pass --resample to interpolate them "
                        "(Sprague, CIE 167)");
    }
    gridStart_ = first;
    gridStep_ = step;
    // The entries are sorted, so position k of gridFields_ is the wavelength gridStart_ + k *
    // gridStep_, which is what SpragueInterpolate is told about the grid.
    for (const auto &entry : spectral) gridFields_.push_back(entry.second);
    std::string note = "Sprague interpolation (CIE 167) from " + grid + " to 400...700 nm at 10 nm";
    if (!quiet) std::fprintf(stderr, "tintora: %s: %s\n", path.c_str(), note.c_str());
    notes_.emplace_back("SPECTRAL_RESAMPLING", note);
}

// Reads one cell, unscaled and without a range check. It leaves the reader unchanged and hands any
// remark back through `notes`, because several workers parse rows with the same reader during a
// stream.
double MeasurementReader::cellNumber(const std::vector<RawCell> &cells, long long line,
                                     size_t field, NumberNotes &notes) const {
    std::string_view text = cells[field].text;
    double value = 0.0;
    if (PlainNumber(text, &value)) return value;
    NumberStatus status = ParseNumber(text, &value);
    // A comma is replaced only if the table allows decimal commas, and only after ParseNumber
    // found that this gives a number. The first such cell is remembered with its line as an
    // example for the message; later ones are converted silently.
    if (status == NumberStatus::kDecimalComma && table_->decimalComma()) {
        std::string dotted(text);
        std::replace(dotted.begin(), dotted.end(), ',', '.');
        status = ParseNumber(dotted, &value);
        if (status == NumberStatus::kOk && !notes.decimalComma) {
            notes.decimalComma = true;
            notes.line = line;
            notes.text = Excerpt(text);
            notes.dotted = Excerpt(dotted);
        }
    }
    if (status != NumberStatus::kOk) {
        std::string sample;
        if (idField_ >= 0) sample = " (SAMPLE_ID '" + Excerpt(cells[idField_].text) + "')";
        std::string hint;
        // The status is still kDecimalComma here only if the table does not allow such commas, so
        // the hint says how to have them accepted.
        if (status == NumberStatus::kDecimalComma) {
            hint = table_->layout() == InputLayout::kCsv
                       ? "; or save the file with ';' between the values"
                       : "; or pass --decimal-comma";
        }
        table_->failCellAt(line, cells, field, NumberProblem(status, text) + sample + hint);
    }
    return value;
}

// Checks the scaled value but returns the unscaled one, so the caller has to multiply. Read as
// factors, 120 becomes 12000 % and is refused although the cell itself looks small. The limits in
// the message are written out and must be kept in step with the two constants.
double MeasurementReader::boundedNumber(const std::vector<RawCell> &cells, long long line,
                                        size_t field, double scale, NumberNotes &notes) const {
    double value = cellNumber(cells, line, field, notes);
    bool spectral = content_ == Content::kSpectral;
    double bound = spectral ? kMaxSpectralPercent : kMaxColourValue;
    double scaled = value * scale;
    // Written as a negated comparison so that a NaN or an infinite product fails it too: 1e307
    // times 100 exceeds a double and is reported as such.
    if (!(std::fabs(scaled) <= bound)) {
        std::string what = Quoted(cells[field].text);
        if (spectral && scale != 1.0) {
            what += std::isfinite(scaled) ? " (" + FormatG(scaled) + " % once scaled)"
                                          : std::string(" (beyond a double once scaled)");
        }
        std::string sample;
        if (idField_ >= 0) sample = " (SAMPLE_ID '" + Excerpt(cells[idField_].text) + "')";
        table_->failCellAt(
            line, cells, field,
            what + " is out of range: " +
                (spectral ? "spectral values must lie within -10000 ... 10000 % (factors -100 "
                            "... 100)"
                          : "L*a*b* and XYZ values must lie within -10000 ... 10000") +
                sample);
    }
    return value;
}

// Values 400, 410, ..., 700 are the wavelengths of a header row that has
// become a sample (two files joined with cat), not a measurement.
void MeasurementReader::failHeaderInData(long long line) const {
    table_->failAt(line,
                   "the values are the wavelengths themselves: a header row among the samples "
                   "(two files joined into one?); remove it");
}

// Fills a sample that may still hold an earlier row, so an absent name, tolerance or ID must be
// overwritten and not skipped. Within a stream, `row` and `line` count from the start of the
// block; settle() corrects both, and the ID made from the row number with them.
void MeasurementReader::parseCells(const std::vector<RawCell> &cells, long long line, long long row,
                                   Sample &sample, NumberNotes &notes) const {
    sample.row = row;
    sample.line = line;
    if (idField_ >= 0) {
        sample.id.assign(cells[idField_].text);
    } else {
        sample.id = std::to_string(row);
    }
    if (nameField_ >= 0) {
        sample.name.assign(cells[nameField_].text);
    } else {
        sample.name.clear();
    }
    // NaN stands for no tolerance of its own, which covers both a missing column and an empty
    // cell; a given 0 is a real tolerance.
    sample.tolerance = std::numeric_limits<double>::quiet_NaN();
    if (toleranceField_ >= 0 && !cells[toleranceField_].text.empty()) {
        sample.tolerance = cellNumber(cells, line, toleranceField_, notes);
        if (!(sample.tolerance >= 0.0 && sample.tolerance <= kMaxColourValue)) {
            table_->failCellAt(line, cells, toleranceField_,
                               Quoted(cells[toleranceField_].text) +
                                   " is not a tolerance: write a colour difference of 0 ... "
                                   "10000, or leave it empty for the default");
        }
    }
    sample.kept.resize(keptFields_.size());
    for (size_t k = 0; k < keptFields_.size(); ++k) {
        sample.kept[k].assign(cells[keptFields_[k]].text);
    }
    if (content_ == Content::kLab) {
        double values[3];
        for (int k = 0; k < 3; ++k)
            values[k] = boundedNumber(cells, line, colourFields_[k], 1.0, notes);
        if (!colourIsXyz_) {
            // XYZ becomes L*a*b* here, under the reader's illuminant, so later steps see a single
            // kind of colour value.
            std::copy(values, values + 3, sample.lab);
        } else if (!XYZToCIELab(values, illuminant_, sample.lab)) {
            table_->failAt(line,
                           "XYZ of " + DescribeSample(sample) + " cannot be converted to L*a*b*");
        }
        return;
    }
    if (gridFields_.empty()) {
        bool wavelengths = true;
        for (int i = 0; i < kWavelengths; ++i) {
            // A plain decimal within the bound is taken here; every other
            // value is judged (and refused with its message) by boundedNumber.
            double value = 0.0;
            if (!PlainNumber(cells[targetFields_[i]].text, &value) ||
                !(std::fabs(value * scale_) <= kMaxSpectralPercent)) {
                value = boundedNumber(cells, line, targetFields_[i], scale_, notes);
            }
            // Compares the cell's own number before scaling. Whole numbers of this size are exact
            // in a double, so == is reliable, and one differing value out of 31 clears the flag.
            wavelengths = wavelengths && value == kFirstNm + kStepNm * i;
            sample.refl[i] = value * scale_;
        }
        if (wavelengths) failHeaderInData(line);
        return;
    }
    // The grid keeps raw values and the scale is applied after the interpolation. As the
    // interpolation is linear in the values, this gives the same result apart from rounding.
    std::vector<double> grid(gridFields_.size());
    bool wavelengths = true;
    for (size_t k = 0; k < gridFields_.size(); ++k) {
        grid[k] = boundedNumber(cells, line, gridFields_[k], scale_, notes);
        wavelengths = wavelengths && grid[k] == gridStart_ + gridStep_ * static_cast<double>(k);
    }
    if (wavelengths) failHeaderInData(line);
    for (int i = 0; i < kWavelengths; ++i) {
        sample.refl[i] = SpragueInterpolate(grid.data(), static_cast<int>(grid.size()), gridStart_,
                                            gridStep_, kFirstNm + kStepNm * i) *
                         scale_;
    }
}

// Reports decimal commas once per reader, however many rows have them. `lineOffset` turns a line
// counted within a block into a line of the file; next() passes 0 because its lines are already
// final.
void MeasurementReader::sayNotes(const NumberNotes &notes, long long lineOffset) {
    if (!notes.decimalComma || saidDecimalComma_) return;
    saidDecimalComma_ = true;
    table_->say(table_->path() + ":" + std::to_string(notes.line + lineOffset) +
                ": decimal commas read as decimal points (" + notes.text + " as " + notes.dotted +
                ")");
}

// The remark is made only after the row has parsed, so a row that fails produces its error alone.
// Colour values skip the tally, which looks at reflectances.
bool MeasurementReader::next(Sample &sample) {
    if (!table_->next()) return false;
    NumberNotes notes;
    parseCells(table_->cells(), table_->lineNumber(), table_->rowNumber(), sample, notes);
    sayNotes(notes, 0);
    if (content_ == Content::kSpectral) plausibility_.add(sample, scale_);
    return true;
}

// The reader's side of a stream: each set converted into its chunk's
// samples on the worker that splits it, the rows and IDs set once the
// chunk's place is known, the command's steps, and the chunks' tallies and
// notes taken in file order.
class SampleStream : public RowConsumer {
  public:
    // `steps` is kept by reference and must outlive the stream. Each chunk is told its slot number
    // so that a command can keep its own data per slot, as ReadNamedSamples does.
    SampleStream(MeasurementReader &reader, const ChunkSteps &steps, size_t slots)
        : reader_(reader), steps_(steps), slots_(slots), output_(slots) {
        for (size_t s = 0; s < slots_.size(); ++s) slots_[s].chunk.slot = s;
    }

    // Slots are reused, so without this reset a remark from an earlier block would be repeated
    // with the wrong offset.
    void beginScan(size_t slot) override { slots_[slot].notes = NumberNotes(); }

    void row(size_t slot, size_t index, std::vector<RawCell> &cells, long long line) override {
        SlotState &state = slots_[slot];
        // The vector grows but is not shrunk, which keeps the strings' memory for the next block.
        // Samples past chunk.count are therefore leftovers and must not be read.
        if (state.chunk.samples.size() <= index) state.chunk.samples.resize(index + 1);
        // A set's note counts once the set is read whole, as next() says it.
        NumberNotes notes;
        reader_.parseCells(cells, line, static_cast<long long>(index) + 1,
                           state.chunk.samples[index], notes);
        if (!state.notes.decimalComma) state.notes = std::move(notes);
    }

    // In line order: each set's note where its set is, the text's where
    // its line is.
    void sayNotes(size_t slot, const RowBlock &block, const TableReader &table, long long textUpTo,
                  long long setsUpTo) override {
        // Merges the one number remark into the text remarks by line; on the same line the text
        // remark comes first. Remarks beyond the two limits are dropped.
        const NumberNotes &notes = slots_[slot].notes;
        long long line = notes.line + block.lineOffset;
        bool numbers = notes.decimalComma && line <= setsUpTo;
        for (const auto &note : block.notes) {
            if (note.first > textUpTo) break;
            if (numbers && line < note.first) {
                reader_.sayNotes(notes, block.lineOffset);
                numbers = false;
            }
            table.say(note.second);
        }
        if (numbers) reader_.sayNotes(notes, block.lineOffset);
    }

    long long commitFaultLine(size_t slot) const override {
        return slots_[slot].chunk.commitFaultLine;
    }

    // Finishes a block once its place in the file is known. settle() and prepare run before the
    // wait and process runs after the turn is passed on, so only the row count is handled one
    // block at a time.
    void placed(size_t slot, size_t sequence, const RowBlock &block) override {
        SlotState &state = slots_[slot];
        SampleChunk &chunk = state.chunk;
        // A block without sets writes nothing (its slot's text is a block's before).
        chunk.text.clear();
        chunk.count = 0;
        chunk.rows = 0;
        chunk.commitFaultLine = 0;
        bool live = block.used && !block.error;
        // An exception is held back until the turn has been passed on; leaving early would skip
        // done() for this sequence, on which the blocks behind it depend.
        std::exception_ptr failure;
        if (live) {
            try {
                settle(state, block);
                // prepare returns how many output rows the chunk will give; without it, each
                // sample counts as one.
                chunk.rows =
                    steps_.prepare ? steps_.prepare(chunk) : static_cast<long long>(chunk.count);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // Output rows are numbered in file order (JSON separators, messages).
        output_.wait(sequence);
        // The turn protects rowsSoFar_. Chunks of 3 and 5 rows get rowsBefore 0 and 3, and the
        // next one gets 8.
        if (live && !failure) {
            chunk.rowsBefore = rowsSoFar_;
            rowsSoFar_ += chunk.rows;
        }
        output_.done(sequence);
        if (failure) std::rethrow_exception(failure);
        if (live && chunk.count > 0 && steps_.process) steps_.process(chunk);
    }

    void commit(size_t slot, const RowBlock &) override {
        SlotState &state = slots_[slot];
        // Chunks must arrive in file order here, since append() keeps the earlier description of a
        // first finding.
        reader_.plausibility_.append(state.plausibility);
        if (steps_.commit) steps_.commit(state.chunk);
    }

  private:
    struct SlotState {
        SampleChunk chunk;
        NumberNotes notes;
        Plausibility plausibility;
    };

    // Turns block-relative numbers into file ones: with 100 rows before the block, its first
    // sample becomes row 101. The line is corrected before the tally is taken, because the tally
    // stores it as text. It must run once per parsed block, as the offset is added in place.
    void settle(SlotState &state, const RowBlock &block) {
        SampleChunk &chunk = state.chunk;
        chunk.count = block.rows;
        chunk.samplesBefore = block.rowsBefore;
        state.plausibility = Plausibility();
        for (size_t k = 0; k < chunk.count; ++k) {
            Sample &sample = chunk.samples[k];
            sample.row = block.rowsBefore + static_cast<long long>(k) + 1;
            sample.line += block.lineOffset;
            if (!reader_.hasSampleId()) sample.id = std::to_string(sample.row);
            if (reader_.content_ == Content::kSpectral) {
                state.plausibility.add(sample, reader_.scale_);
            }
        }
    }

    MeasurementReader &reader_;
    const ChunkSteps &steps_;
    std::vector<SlotState> slots_;
    SequenceTurn output_;
    long long rowsSoFar_ = 0;
};

// The consumer lives on this stack frame, so RunRows has to be done with it on return. The tallies
// are then in plausibility_, ready for finish().
void MeasurementReader::stream(const ChunkSteps &steps, const PipelineShape &shape) {
    SampleStream consumer(*this, steps, shape.slots);
    RunRows(*table_, consumer, shape);
}

// Counts samples, not single values, and describes only the first of each kind. Dividing by the
// scale recovers the number as written in the file: a factor of 0.9 is stored as 90 and counted as
// 0.9.
void Plausibility::add(const Sample &sample, double scale) {
    double low = sample.refl[0], high = sample.refl[0];
    for (double v : sample.refl) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    maxRaw = std::max(maxRaw, high / scale);
    if (low < 0.0 && negativeSamples++ == 0) firstNegative = DescribeSample(sample);
    if (high > 100.0 && overSamples++ == 0) firstOver = DescribeSample(sample);
}

// `later` must follow this tally in the file. The descriptions are settled before the counts are
// added; the other way round, a first finding in `later` would lose its description.
void Plausibility::append(const Plausibility &later) {
    maxRaw = std::max(maxRaw, later.maxRaw);
    if (negativeSamples == 0) firstNegative = later.firstNegative;
    if (overSamples == 0) firstOver = later.firstOver;
    negativeSamples += later.negativeSamples;
    overSamples += later.overSamples;
}

// Judges the whole file, since one sample cannot show the scale: a dark patch may lie below 1.5 %
// while a white one shows that the file is in percent. Colour values and files without rows are
// left alone.
void MeasurementReader::finish() {
    if (content_ != Content::kSpectral || table_->rowNumber() == 0) return;
    std::vector<std::string> findings;
    const Plausibility &p = plausibility_;
    // A stated norm settles the scale, so no guess is made then. A largest value of 0.9 without
    // --factor is reported here; 85 with --factor is reported by the next test.
    if (!factors_ && !hasNorm_ && p.maxRaw <= kFactorLimit) {
        findings.push_back(
            "every spectral value is at most 1.5: these look like factors 0..1, "
            "read as percent; pass --factor");
    }
    if (factors_ && p.maxRaw > kFactorLimit) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", p.maxRaw);
        findings.push_back(std::string("spectral values reach ") + text +
                           ": these look like percent, read as factors; drop --factor");
    }
    if (p.negativeSamples > 0) {
        findings.push_back(std::to_string(p.negativeSamples) +
                           " sample(s) have negative reflectances (first: " + p.firstNegative +
                           ")");
    }
    if (p.overSamples > 0) {
        findings.push_back(std::to_string(p.overSamples) +
                           " sample(s) exceed 100 % reflectance (first: " + p.firstOver +
                           "); right for fluorescent samples, otherwise check the scale");
    }
    if (findings.empty()) return;
    // In strict mode the first finding ends the run, so the order of the tests above decides which
    // one is named. Otherwise each finding is a warning and the data is used as read.
    if (strict_) throw ToolError(path() + ": " + findings.front() + " (--strict)");
    for (const std::string &text : findings) {
        std::fprintf(stderr, "tintora: warning: %s: %s\n", path().c_str(), text.c_str());
    }
}

// Collects the samples whose IDs are keys of `roles`; the mapped texts only describe them in
// messages. On return each key has exactly one sample, since a repeated or absent ID throws. The
// illuminant passed is of no effect, because only spectra are accepted.
std::map<std::string, Sample> ReadNamedSamples(const std::string &path, const InputOptions &options,
                                               const std::map<std::string, std::string> &roles) {
    MeasurementReader reader(path, options, MeasurementReader::kSpectraOnly, 0);
    std::map<std::string, Sample> found;
    // Workers pick out the named samples of their chunks; the chunks are
    // taken in file order, so "occurs more than once" names the first two.
    std::vector<std::vector<size_t>> named(Shape().slots);
    ChunkSteps steps;
    // Each slot has its own list, so workers need no lock. The list is cleared because slots are
    // reused, and the result 0 says that these chunks produce no output rows.
    steps.prepare = [&](SampleChunk &chunk) {
        std::vector<size_t> &picked = named[chunk.slot];
        picked.clear();
        for (size_t k = 0; k < chunk.count; ++k) {
            if (roles.count(chunk.samples[k].id) != 0) picked.push_back(k);
        }
        return 0LL;
    };
    steps.commit = [&](SampleChunk &chunk) {
        for (size_t k : named[chunk.slot]) {
            const Sample &sample = chunk.samples[k];
            auto earlier = found.find(sample.id);
            if (earlier != found.end()) {
                // Set before the throw because the stream reads the fault's line from the chunk
                // through commitFaultLine().
                chunk.commitFaultLine = sample.line;
                throw ToolError(path + ": SAMPLE_ID '" + sample.id + "' (" + roles.at(sample.id) +
                                ") occurs more than once (lines " +
                                std::to_string(earlier->second.line) + " and " +
                                std::to_string(sample.line) + ")");
            }
            // The sample is copied into the map, since the chunk's own samples are overwritten by
            // a later block.
            found.emplace(sample.id, sample);
        }
    };
    reader.stream(steps);
    reader.finish();
    // The map is walked in ID order, so with several missing samples the lowest ID is the one
    // reported.
    for (const auto &role : roles) {
        if (found.count(role.first) == 0) {
            throw ToolError(path + ": no sample with SAMPLE_ID '" + role.first + "' (" +
                            role.second + ")");
        }
    }
    return found;
}

// Meant for IDs that were passed to ReadNamedSamples as roles, which are sure to be present; for
// another ID, at() throws std::out_of_range. The reference is valid as long as the map keeps the
// entry.
const Sample &NamedSample(const std::map<std::string, Sample> &samples, const std::string &id) {
    return samples.at(id);
}

}  // namespace tool
