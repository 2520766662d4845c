// Result tables of the tintora tool and their text forms: CGATS.17 (the
// default), CSV and JSON. Everything is rendered into a string; main writes it
// to stdout only when the whole command succeeded.
#ifndef TINTORA_TOOL_OUTPUT_H
#define TINTORA_TOOL_OUTPUT_H

#include <string>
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
    // No value (the library could not compute it): "NA" in CGATS, empty in
    // CSV, null in JSON.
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

// Fixed-point text of a value; a result that rounds to zero is written
// without a minus sign ("0.0000", never "-0.0000"). Non-finite values give
// "nan", "inf" or "-inf".
std::string FormatFixed(double value, int decimals);

// The document: `descriptor` goes into the CGATS DESCRIPTOR line and the JSON
// "descriptor" member.
std::string Render(const std::vector<Table> &tables, Format format, const std::string &descriptor);

}  // namespace tool

#endif  // TINTORA_TOOL_OUTPUT_H
