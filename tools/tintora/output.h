// Result tables of the tintora tool and their text forms: CGATS.17 (the
// default), CSV and JSON, written as a stream so that a table of any length
// needs memory for one chunk of rows only.
#ifndef TINTORA_TOOL_OUTPUT_H
#define TINTORA_TOOL_OUTPUT_H

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tool {

enum class Format { kCgats, kCsv, kJson };

// "cgats", "csv" or "json"; throws ToolError for anything else.
Format ParseFormat(const std::string &text);

struct Cell {
    enum Kind { kText, kNumber, kInteger, kMissing };
    Kind kind = kMissing;
    std::string text;
    double number = 0.0;
    int decimals = 0;
    long long integer = 0;

    static Cell Text(const std::string &value);
    // A number printed with a fixed count of decimals.
    static Cell Number(double value, int decimals);
    static Cell Integer(long long value);
    // No value (the library could not compute it, or it has no meaning for
    // the row): "NA" in CGATS, empty in CSV, null in JSON.
    static Cell Missing();
};

struct Table {
    std::string name;  // "samples", "pairs", "summary", ...
    std::vector<std::pair<std::string, std::string>> keywords;
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;

    void addKeyword(const std::string &key, const std::string &value) {
        keywords.emplace_back(key, value);
    }
    // Throws std::logic_error when the row does not match the columns.
    void addRow(std::vector<Cell> row);
};

// Fixed-point text of a value, correctly rounded; a result that rounds to
// zero is written without a minus sign ("0.0000", never "-0.0000").
// Non-finite values give "nan", "inf" or "-inf".
std::string FormatFixed(double value, int decimals);
void AppendFixed(std::string &out, double value, int decimals);

// Where a document goes.
class Sink {
  public:
    virtual ~Sink() = default;
    virtual void write(std::string_view text) = 0;
};

class StringSink : public Sink {
  public:
    void write(std::string_view text) override { text_.append(text); }
    const std::string &text() const { return text_; }

  private:
    std::string text_;
};

// Writes a document table by table and row by row. CSV holds exactly one
// table; CGATS states each table's row count before its rows, so the count
// is given up front and checked at the end.
class DocumentWriter {
  public:
    DocumentWriter(Sink &sink, Format format, std::string descriptor);
    void beginTable(const Table &header, long long rowCount);
    // The text of one row (index: 0-based within the table). Const, so rows
    // of a chunk can be formatted on several threads.
    void formatRow(const std::vector<Cell> &row, long long index, std::string &out) const;
    // Rows formatted by formatRow, in order.
    void writeRows(std::string_view text, long long count);
    void writeRow(const std::vector<Cell> &row);
    void endTable();
    void finish();

  private:
    Sink &sink_;
    Format format_;
    std::string descriptor_;
    std::vector<std::string> columns_;
    void noteNotFinite(long long index, const std::vector<Cell> &row, size_t column) const;

    int tables_ = 0;
    long long expected_ = 0, written_ = 0;
    bool open_ = false;
    // Values written as missing because they were not finite (rows are
    // formatted on several threads).
    mutable std::mutex notFiniteLock_;
    mutable long long notFinite_ = 0;
    mutable long long firstNotFiniteTable_ = 0, firstNotFiniteRow_ = 0;
    mutable std::string firstNotFinite_;
};

// A whole document of small tables as one string.
std::string Render(const std::vector<Table> &tables, Format format, const std::string &descriptor);

// JSON string literal; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

}  // namespace tool

#endif  // TINTORA_TOOL_OUTPUT_H
