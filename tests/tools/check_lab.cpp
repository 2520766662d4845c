// Checks the L*a*b* columns that `tintora colour --format csv` printed.
//
//   check_lab exact SPECTRAL_FILE TOOL_CSV INDEX
//       every row must equal the library's own ReflToCIELAB of the spectrum
//       (read here with a parser of its own, not the tool's) under
//       IlluminantObserver INDEX, formatted as the tool formats it (%.4f,
//       no minus sign on a zero).
//   check_lab reference REFERENCE_FILE TOOL_CSV TOLERANCE
//       every sample's Delta E*ab against LAB_L, LAB_A, LAB_B of the reference
//       file (matched by SAMPLE_ID) must be at most TOLERANCE.
#include <tintora.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::map<std::string, std::string>;

// CGATS data lines: blank-separated tokens, double-quoted strings kept whole.
std::vector<std::string> CgatsTokens(const std::string &line) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // Blanks at the end of a line leave i at the line's end, and stopping here keeps them from
        // adding an empty token. A line of blanks alone therefore gives an empty vector, which
        // ReadCgats skips.
        if (i >= line.size()) break;
        std::string token;
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            // The quotes are dropped and the blanks between them kept, so `"Solid C" 12` gives the
            // two tokens `Solid C` and `12`. An empty pair of quotes still counts as a token,
            // which keeps later values under their own fields.
            token = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

// Walks the file once as a state machine that only moves forward, and turns each data line into a
// map from field name to text. Keywords are compared as whole first tokens, so BEGIN_DATA cannot
// be mistaken for BEGIN_DATA_FORMAT. An unreadable file or a data line of the wrong length ends
// the program with status 2.
std::vector<Row> ReadCgats(const std::string &path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        std::exit(2);
    }
    std::vector<std::string> fields;
    std::vector<Row> rows;
    std::string line;
    // Lines in kHeader and kBetween other than the awaited keyword are ignored, and nothing after
    // END_DATA is used, so only the first table of a file counts.
    enum { kHeader, kFormat, kBetween, kData, kDone } state = kHeader;
    while (std::getline(in, line) && state != kDone) {
        std::vector<std::string> tokens = CgatsTokens(line);
        if (tokens.empty()) continue;
        if (state == kHeader && tokens[0] == "BEGIN_DATA_FORMAT") {
            state = kFormat;
        } else if (state == kFormat) {
            if (tokens[0] == "END_DATA_FORMAT") {
                state = kBetween;
            } else {
                // Field names may be spread over several lines; they are appended in reading order
                // because values are matched to them by position alone.
                fields.insert(fields.end(), tokens.begin(), tokens.end());
            }
        } else if (state == kBetween && tokens[0] == "BEGIN_DATA") {
            state = kData;
        } else if (state == kData) {
            if (tokens[0] == "END_DATA") {
                state = kDone;
                continue;
            }
            // One value too many or too few would shift every later value to the wrong field, so
            // the line is refused before the row is built.
            if (tokens.size() != fields.size()) {
                std::fprintf(stderr, "%s: data line with %zu values for %zu fields\n", path.c_str(),
                             tokens.size(), fields.size());
                std::exit(2);
            }
            Row row;
            for (size_t f = 0; f < fields.size(); ++f) row[fields[f]] = tokens[f];
            rows.push_back(row);
        }
    }
    return rows;
}

// Splits one line in a single pass, with `quoted` deciding whether a comma separates or belongs to
// the text. Inside quotes a doubled quote stands for one: `"a,""b""",2` gives `a,"b"` and `2`.
std::vector<std::string> CsvFields(const std::string &line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it and is added here, so `a,` gives `a` and an empty
    // field.
    fields.push_back(field);
    return fields;
}

// The first line supplies the keys for all later rows. A file that cannot be opened fails the
// first getline too and ends with the same message as an empty one; a file with only a header
// gives no rows, which both checks reject.
std::vector<Row> ReadCsv(const std::string &path) {
    std::ifstream in(path);
    std::string line;
    std::vector<Row> rows;
    if (!std::getline(in, line)) {
        std::fprintf(stderr, "%s: empty CSV\n", path.c_str());
        std::exit(2);
    }
    std::vector<std::string> header = CsvFields(line);
    // The first blank line ends the table, whatever follows it.
    while (std::getline(in, line) && !line.empty()) {
        std::vector<std::string> values = CsvFields(line);
        if (values.size() != header.size()) {
            std::fprintf(stderr, "%s: CSV row of %zu fields for %zu columns\n", path.c_str(),
                         values.size(), header.size());
            std::exit(2);
        }
        Row row;
        for (size_t f = 0; f < header.size(); ++f) row[header[f]] = values[f];
        rows.push_back(row);
    }
    return rows;
}

std::string Fixed4(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    std::string text = buffer;
    // Rounding can leave a minus sign on a zero: -0.00003 prints as -0.0000 and becomes 0.0000,
    // while -0.00006 prints as -0.0001 and keeps its sign.
    if (text == "-0.0000") text = "0.0000";
    return text;
}

// The order matches the elements of the lab arrays, so index k picks both the column and the
// value.
const char *const kLab[] = {"LAB_L", "LAB_A", "LAB_B"};

// Pairs rows by position and compares formatted text, not numbers, so a difference in the fourth
// decimal is a failure. Mismatches are counted and reported to the end, but unequal row counts or
// a failed conversion stop the check at once.
int CheckExact(const std::string &spectralPath, const std::string &csvPath, int index) {
    std::vector<Row> spectra = ReadCgats(spectralPath);
    std::vector<Row> printed = ReadCsv(csvPath);
    // Without the test for empty input, two tables without rows would pass with nothing compared.
    if (spectra.empty() || spectra.size() != printed.size()) {
        std::fprintf(stderr, "%zu spectra but %zu printed rows\n", spectra.size(), printed.size());
        return 1;
    }
    int failures = 0;
    for (size_t r = 0; r < spectra.size(); ++r) {
        double refl[TINTORA_NUM_WAVELENGTHS];
        for (int i = 0; i < TINTORA_NUM_WAVELENGTHS; ++i) {
            // The column name carries the wavelength: i = 3 reads SPECTRAL_NM430.
            refl[i] = std::strtod(spectra[r]["SPECTRAL_NM" + std::to_string(400 + 10 * i)].c_str(),
                                  nullptr);
        }
        double lab[3];
        if (!ReflToCIELAB(refl, index, lab)) {
            std::fprintf(stderr, "ReflToCIELAB failed for row %zu\n", r + 1);
            return 1;
        }
        // Since rows are paired by position, a differing ID shows that the two files have slipped
        // or been reordered.
        if (printed[r]["SAMPLE_ID"] != spectra[r]["SAMPLE_ID"]) {
            std::fprintf(stderr, "row %zu: SAMPLE_ID %s printed, %s in the file\n", r + 1,
                         printed[r]["SAMPLE_ID"].c_str(), spectra[r]["SAMPLE_ID"].c_str());
            ++failures;
        }
        for (int k = 0; k < 3; ++k) {
            std::string expected = Fixed4(lab[k]);
            if (printed[r][kLab[k]] != expected) {
                std::fprintf(stderr, "row %zu %s: tool printed '%s', library gives %s\n", r + 1,
                             kLab[k], printed[r][kLab[k]].c_str(), expected.c_str());
                ++failures;
            }
        }
    }
    std::printf("%zu rows compared, %d differences\n", spectra.size(), failures);
    return failures == 0 ? 0 : 1;
}

// Looks each printed sample up by ID, so the two files may list their samples in different orders.
// The row counts must still agree.
int CheckReference(const std::string &referencePath, const std::string &csvPath, double tolerance) {
    std::vector<Row> reference = ReadCgats(referencePath);
    std::vector<Row> printed = ReadCsv(csvPath);
    std::map<std::string, Row> byId;
    // A later reference row with the same ID replaces an earlier one, and at() throws if the file
    // has no SAMPLE_ID field.
    for (const Row &row : reference) byId[row.at("SAMPLE_ID")] = row;
    if (printed.empty() || printed.size() != reference.size()) {
        std::fprintf(stderr, "%zu reference rows but %zu printed rows\n", reference.size(),
                     printed.size());
        return 1;
    }
    double worst = 0.0;
    int failures = 0;
    for (Row &row : printed) {
        auto it = byId.find(row["SAMPLE_ID"]);
        if (it == byId.end()) {
            std::fprintf(stderr, "SAMPLE_ID %s not in the reference\n", row["SAMPLE_ID"].c_str());
            return 1;
        }
        double tool[3], ref[3], de = 0.0;
        for (int k = 0; k < 3; ++k) {
            tool[k] = std::strtod(row[kLab[k]].c_str(), nullptr);
            ref[k] = std::strtod(it->second[kLab[k]].c_str(), nullptr);
        }
        LabToDElab(tool, ref, &de);
        // Written as a negated <= so that a NaN difference counts as a failure; `de > tolerance`
        // would let it pass.
        if (!(de <= tolerance)) {
            std::fprintf(stderr, "SAMPLE_ID %s: Delta E*ab %.4f against the reference\n",
                         row["SAMPLE_ID"].c_str(), de);
            ++failures;
        }
        // A NaN never compares greater, so the printed maximum covers only the differences that
        // are numbers.
        if (de > worst) worst = de;
    }
    std::printf("%zu samples, largest Delta E*ab %.4f (limit %.2f)\n", printed.size(), worst,
                tolerance);
    return failures == 0 ? 0 : 1;
}

}  // namespace

// The exit status is 0 when the check holds, 1 when it does not, and 2 for wrong arguments or
// input that the readers refuse.
int main(int argc, char **argv) {
    if (argc == 5 && std::string(argv[1]) == "exact") {
        return CheckExact(argv[2], argv[3], std::atoi(argv[4]));
    }
    if (argc == 5 && std::string(argv[1]) == "reference") {
        return CheckReference(argv[2], argv[3], std::strtod(argv[4], nullptr));
    }
    std::fprintf(stderr, "usage: check_lab exact|reference FILE TOOL_CSV INDEX|TOLERANCE\n");
    return 2;
}
