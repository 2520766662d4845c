// A streaming reader of measurement tables: CGATS.17 / ISO 28178 files as
// instruments and ArgyllCMS write them (.ti3, .sp and the like), and CSV files
// with a header row. Only the current line is held in memory, so a table of
// any number of sets is read in constant space.
#ifndef TINTORA_TOOL_TABLE_READER_H
#define TINTORA_TOOL_TABLE_READER_H

#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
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

// A run of whole lines of a table's data section, read in one piece so that
// its sets can be split and converted on another thread while the next runs
// are read. The buffers keep their capacity from one use to the next.
struct RowBlock {
    std::vector<char> bytes;  // the lines; bytes[0, size)
    size_t size = 0;
    bool last = false;          // the input ends with this block
    bool unterminated = false;  // ... and its last line has no line end
    // What stopped the reading after these lines: a line too long, or a read
    // error (its text).
    bool lineTooLong = false;
    std::string readError;

    // Found by TableReader::inspectBlock.
    bool nonAscii = false;  // a byte above 0x7F: the text may need decoding
    bool plain = false;     // neither that nor a NUL byte

    // Found by a scan, in the line numbers it was given: from 1 on a worker
    // (the lines before the block are not counted yet), the file's own in
    // file order.
    long long scanFirstLine = 0;
    long long lines = 0;              // lines scanned
    size_t rows = 0;                  // sets converted without error
    std::vector<long long> rowLines;  // the line of each set
    long long endLine = 0;            // END_DATA, or 0
    long long firstComment = 0;       // the first # line among the sets, or 0
    std::exception_ptr failure;       // the first fault, after `rows` sets
    long long failureLine = 0;
    bool readAs1252 = false;  // the encoding the block ends in (the automatic choice)
    // Notes about the block's text to say in file order (line, text).
    std::vector<std::pair<long long, std::string>> notes;

    // Set by TableReader::placeBlock, in file order; the lines above are then
    // the file's (lineOffset added).
    long long firstLine = 0, lastLine = 0;
    long long lineOffset = 0;  // file line = scanned line + lineOffset
    long long rowsBefore = 0;  // sets of the table before the block
    bool used = false;         // the block's sets belong to the table
    bool endsTable = false;    // nothing after the block is read
    std::exception_ptr error;  // the fault the block reports, in file order
    long long errorLine = 0;   // ... and the line it stops the reading at

    std::string decoded;         // scratch: a line in UTF-8
    std::string unquoted;        // scratch: a CSV line whose quotes are undone
    std::vector<RawCell> cells;  // scratch: a set's cells
};

// Called for each set of a block with its cells (which it may modify), its
// 0-based index in the block and its line; throws ToolError for a bad value.
using RowVisitor = std::function<void(size_t, std::vector<RawCell> &, long long)>;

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
    const std::vector<RawCell> &cells() const { return cells_; }

    // The data section in blocks, for readers on several threads; not mixed
    // with next() or nextRaw(). readBlock (one thread) fills a block with
    // whole lines of about `bytes` bytes and false when the input has ended.
    // Each block is then inspected and scanned on any thread: its sets split
    // and handed to `visit`, its lines numbered from 1. placeBlock, called
    // for each block in file order once it is scanned, gives it its place:
    // the file's line numbers, the sets before it, and which fault, if any,
    // it reports. A block that needsRescanInOrder is scanned again before its
    // placeBlock, in file order, with the file's line numbers: one whose
    // encoding depends on the lines before it (needsOrderedScan: it is not
    // scanned out of order at all), or one with a fault, whose message must
    // name the file's line.
    bool readBlock(RowBlock &block, size_t bytes);
    void inspectBlock(RowBlock &block) const;
    bool needsOrderedScan(const RowBlock &block) const;
    void scanBlock(RowBlock &block, const RowVisitor &visit) const;
    bool needsRescanInOrder(const RowBlock &block) const;
    // In file order: it also stops at the first set beyond the count.
    void scanBlockInOrder(RowBlock &block, const RowVisitor &visit) const;
    void placeBlock(RowBlock &block);
    // The table has ended (END_DATA, the end of the input, or a fault).
    bool blocksFinished() const { return blocksFinished_.load(std::memory_order_acquire); }
    long long lineNumber() const { return lineNumber_; }
    long long rowNumber() const { return rowNumber_; }

    // "FILE:LINE: what" and "FILE:LINE:COLUMN: field NAME: what" as a ToolError.
    [[noreturn]] void fail(const std::string &what) const;
    [[noreturn]] void failCell(size_t field, const std::string &what) const;
    [[noreturn]] void failAt(long long lineNumber, const std::string &what) const;
    [[noreturn]] void failCellAt(long long lineNumber, const std::vector<RawCell> &cells,
                                 size_t field, const std::string &what) const;

  private:
    // next() in two steps: nextRaw copies the set's line (false after the
    // last), split cuts it into cells (CSV quotes are undone in the copy)
    // and checks their count.
    bool nextRaw(std::string &line, long long &lineNumber);
    void split(std::string &line, long long lineNumber, std::vector<RawCell> &cells) const;
    void scanSets(RowBlock &block, const RowVisitor &visit, bool readAs1252, long long setLimit,
                  long long firstLine) const;
    enum class DataLine { kBlank, kComment, kEnd, kSet };

    bool readLine(std::string_view &line);
    // A line as read (terminator removed) made ready for splitting: its CRs
    // dropped, a NUL refused, and its text decoded to UTF-8 into `decoded`
    // where it is not ASCII; `readAs1252` is the automatic encoding's state.
    // A note is said, or kept in `notes` when given. `plain`: the line is
    // known to be ASCII without NUL bytes.
    std::string_view prepareLine(std::string_view line, long long lineNumber, bool &readAs1252,
                                 std::string &decoded,
                                 std::vector<std::pair<long long, std::string>> *notes,
                                 bool plain = false) const;
    // What a line of the data section is; throws for END_DATA followed by values.
    DataLine classifyDataLine(std::string_view line, long long lineNumber) const;
    std::string excessSet() const;
    void splitLine(char *data, size_t size, long long lineNumber, long long unterminatedLine,
                   std::vector<RawCell> &cells) const;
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
    bool readAs1252_ = false;
    std::string decoded_;
    bool dataStartsAs1252_ = false;  // the automatic encoding's state after the header
    std::atomic<bool> blocksFinished_{false};
    bool blocksStarted_ = false;
    long long blockLines_ = 0;  // lines of the file before the next block to place
    bool blocksRead_ = false;   // the last block has been read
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
