// A streaming reader of measurement tables: CGATS.17 / ISO 28178 files as
// instruments and ArgyllCMS write them (.ti3, .sp and the like), and CSV files
// with a header row. Only the current line is held in memory, so a table of
// any number of sets is read in constant space.
#ifndef TINTORA_TOOL_TABLE_READER_H
#define TINTORA_TOOL_TABLE_READER_H

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tool {

// ASCII letters compared without case (field and keyword names).
bool EqualIgnoringCase(std::string_view a, std::string_view b);

enum class InputLayout { kCgats, kCsv };

// How the bytes of a file become text: kAuto takes UTF-8 and, at the first
// line that is not valid UTF-8, reads the file as Windows-1252 (what
// spreadsheets on Windows write), said once on stderr.
enum class Encoding { kAuto, kUtf8, kWindows1252, kLatin1 };

// "utf-8", "windows-1252" (or "cp1252"), "latin-1" (or "iso-8859-1"), in any
// case; throws ToolError naming --encoding for anything else.
Encoding ParseEncoding(const std::string &text);

struct TextOptions {
    Encoding encoding = Encoding::kAuto;
    // --decimal-comma: numbers may be written 6,5 in a file whose values are
    // not separated by commas (CGATS, or CSV separated by ';'). A CSV file
    // separated by ';' takes them without it.
    bool decimalComma = false;
    bool quiet = false;  // no notes or warnings on stderr (the fuzz target)
    // Where notes and warnings go instead of stderr (a host of the reader
    // library), without "tintora: ".
    std::vector<std::string> *messages = nullptr;
};

// One value of a data row: its text (quotes removed) and its 1-based byte
// column on the line, for messages.
struct RawCell {
    std::string_view text;
    int column = 0;
};

class TableReader {
  public:
    // Opens `path` ("-": standard input) and reads the header of table
    // `tableNumber` (1-based; CSV files have one table). Throws ToolError
    // naming the file and line.
    TableReader(const std::string &path, int tableNumber, const TextOptions &text = TextOptions());
    // Reads from an open stream (the fuzz target passes an in-memory one);
    // `name` stands for the file in messages. The stream is not closed.
    TableReader(std::FILE *stream, const std::string &name, InputLayout layout, int tableNumber,
                const TextOptions &text = TextOptions());
    ~TableReader();
    TableReader(const TableReader &) = delete;
    TableReader &operator=(const TableReader &) = delete;

    InputLayout layout() const { return layout_; }
    const std::string &path() const { return path_; }
    const std::vector<std::string> &fields() const { return fields_; }
    // Index of a field (case-insensitive), or -1.
    int fieldIndex(const std::string &name) const;
    // Value of a header keyword (quotes removed), or null.
    const std::string *keyword(const std::string &name) const;
    // Every header keyword (names in upper case) and its value.
    const std::map<std::string, std::string> &keywords() const { return keywords_; }
    // Sets the table holds: NUMBER_OF_SETS of a CGATS table, the counted data
    // lines of a CSV file.
    long long setCount() const { return setCount_; }
    // Numbers may carry a decimal comma: forced, or a CSV file separated by ';'.
    bool decimalComma() const {
        return text_.decimalComma || (layout_ == InputLayout::kCsv && separator_ == ';');
    }
    bool quiet() const { return text_.quiet; }
    // A note or warning about the file ("FILE:LINE: ..."): on stderr, or to
    // TextOptions::messages; nothing when quiet.
    void say(const std::string &text) const;

    // Advances to the next set; false after the last one, once the end of the
    // table has been checked against the set count.
    bool next();
    // The same in two steps, so that sets can be split on several threads:
    // nextRaw copies the set's line (false after the last), split cuts a
    // copied line into cells (in place: CSV quotes are undone in it) and
    // checks their count.
    bool nextRaw(std::string &line, long long &lineNumber);
    void split(std::string &line, long long lineNumber, std::vector<RawCell> &cells) const;
    const std::vector<RawCell> &cells() const { return cells_; }
    long long lineNumber() const { return lineNumber_; }
    long long rowNumber() const { return rowNumber_; }

    // "FILE:LINE: what" and "FILE:LINE:COLUMN: field NAME: what" as a ToolError.
    [[noreturn]] void fail(const std::string &what) const;
    [[noreturn]] void failCell(size_t field, const std::string &what) const;
    [[noreturn]] void failAt(long long lineNumber, const std::string &what) const;
    [[noreturn]] void failCellAt(long long lineNumber, const std::vector<RawCell> &cells,
                                 size_t field, const std::string &what) const;

  private:
    bool readLine(std::string_view &line);
    std::string_view decode(std::string_view line);
    void decideTerminator();
    void splitCgats(std::string_view line, long long lineNumber, std::vector<RawCell> &out) const;
    void splitCsv(char *data, size_t size, long long lineNumber, std::vector<RawCell> &out) const;
    void readCgatsHeader(int tableNumber);
    void readCsvHeader();
    void skipCgatsData();
    long long parseCount(const RawCell &cell, const char *keyword) const;

    TextOptions text_;
    std::FILE *stream_ = nullptr;
    bool ownsStream_ = false;
    std::string path_;
    InputLayout layout_;
    char separator_ = ',';
    std::vector<char> buffer_;
    size_t begin_ = 0, end_ = 0;
    bool eof_ = false;
    char terminator_ = '\n';
    bool terminatorKnown_ = false;
    long long lineNumber_ = 0;
    long long rowNumber_ = 0;
    long long setCount_ = 0;
    long long declaredFields_ = -1;
    long long firstDataComment_ = 0;  // first # line among the sets, for messages
    bool finished_ = false;
    bool sawText_ = false;               // a non-blank line, to tell an empty file
    long long unterminatedLine_ = 0;     // a last line without a line end (truncation)
    long long fieldCountMismatch_ = -1;  // NUMBER_OF_FIELDS when it disagreed with the format
    bool saidEncoding_ = false;
    bool readAs1252_ = false;
    std::string decoded_;
    std::vector<std::string> fields_;
    std::map<std::string, std::string> keywords_;
    std::vector<RawCell> cells_;
    std::string current_;
};

// Text from a file for a message: whole when short, else its start and its
// length, so that a 1 MB value does not make a 1 MB message.
std::string Excerpt(std::string_view text);

// Wavelength in nm named by a spectral field, or -1: SPECTRAL_NM400,
// SPECTRAL_NM_400, SPECTRAL_400, SPEC_400 (ArgyllCMS), and in CSV headers
// also 400, 400nm, nm400, R400.
int SpectralFieldWavelength(const std::string &name, InputLayout layout);

}  // namespace tool

#endif  // TINTORA_TOOL_TABLE_READER_H
