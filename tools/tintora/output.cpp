/*
 * Turns tables of typed cells into CGATS, CSV or JSON text and passes it to a sink piece by piece.
 * A document goes through the writer in a fixed order: construction, then beginTable, rows and
 * endTable for each table, then finish; calls out of order throw std::logic_error. Rows take two
 * steps: formatRow only builds text, so several threads may run it, while writeRows counts rows
 * and sends them on in the order they must appear. Values without a finite result become missing
 * cells, tallied under a lock and reported by finish. Render runs the whole sequence in memory.
 */
#include "output.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "command.h"

namespace tool {

// The match is exact and case-sensitive, so "CSV" is refused like an unknown word.
Format ParseFormat(const std::string &text) {
    if (text == "cgats") return Format::kCgats;
    if (text == "csv") return Format::kCsv;
    if (text == "json") return Format::kJson;
    throw ToolError("option --format: unknown format '" + text + "' (cgats, csv or json)");
}

Cell Cell::Text(const std::string &value) {
    Cell cell;
    cell.kind = kText;
    cell.text = value;
    return cell;
}

// The value is stored unrounded; rounding to `decimals` happens only when the cell is formatted.
Cell Cell::Number(double value, int decimals) {
    Cell cell;
    cell.kind = kNumber;
    cell.number = value;
    cell.decimals = decimals;
    return cell;
}

Cell Cell::Integer(long long value) {
    Cell cell;
    cell.kind = kInteger;
    cell.integer = value;
    return cell;
}

// A default-constructed cell already has kind kMissing, so nothing needs to be set.
Cell Cell::Missing() { return Cell(); }

// Takes the row by value so that a caller can move it in. The columns must be filled in before the
// first row, because the width check compares against them.
void Table::addRow(std::vector<Cell> row) {
    if (row.size() != columns.size()) {
        throw std::logic_error("table " + name + ": row of " + std::to_string(row.size()) +
                               " cells for " + std::to_string(columns.size()) + " columns");
    }
    rows.push_back(std::move(row));
}

void AppendFixed(std::string &out, double value, int decimals) {
    // NaN is written without regard to its sign bit, so the text is the same whichever way the NaN
    // arose.
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "inf" : "-inf";
        return;
    }
    // to_chars gives printf's correctly rounded "%.*f" without its locale and
    // format parsing.
    char buffer[400];
    // The largest double has 309 digits before the point, so with a sign and the point the 400
    // bytes leave room for 89 decimals of any value.
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        out += "inf";
        return;
    }
    const char *begin = buffer;
    // The sign is judged on the rounded text, not on the value: -0.00004 with 4 decimals gives
    // "-0.0000" and loses its minus, while -0.00006 gives "-0.0001" and keeps it.
    if (buffer[0] == '-') {
        bool allZero = true;
        for (const char *p = buffer + 1; p < result.ptr; ++p)
            allZero = allZero && (*p == '0' || *p == '.');
        if (allZero) ++begin;
    }
    out.append(begin, static_cast<size_t>(result.ptr - begin));
}

std::string FormatFixed(double value, int decimals) {
    std::string text;
    AppendFixed(text, value, decimals);
    return text;
}

namespace {

// CGATS strings have no escapes: quotes and line breaks are replaced.
void AppendCgatsString(std::string &out, const std::string &text) {
    out += '"';
    // Only the text appended here may be altered: `out` can already hold earlier cells of the row,
    // whose quotes and tabs are part of the format.
    size_t start = out.size();
    out += text;
    for (size_t i = start; i < out.size(); ++i) {
        char c = out[i];
        if (c == '"') {
            out[i] = '\'';
        } else if (c == '\n' || c == '\r' || c == '\t') {
            out[i] = ' ';
        }
    }
    out += '"';
}

std::string CgatsString(const std::string &text) {
    std::string result;
    AppendCgatsString(result, text);
    return result;
}

// Quotes a field only when it needs it: for a comma, quote or line break, and for a blank at
// either end, which some readers would trim. Inner quotes are doubled, so a"b becomes "a""b".
std::string CsvField(const std::string &text) {
    bool quote = text.find_first_of(",\"\n\r") != std::string::npos ||
                 (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string result = "\"";
    for (char c : text) {
        if (c == '"') result += '"';
        result += c;
    }
    return result + "\"";
}

// Length of the well-formed UTF-8 sequence at text[i], or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length;
    unsigned int min;
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; likewise F5
    // and above would lie past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For E2 82 AC the code grows from 0x2 to 0x82 to 0x20AC, which is at least the minimum 0x800,
    // so the length 3 is returned.
    unsigned int code = c & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string result = "\"";
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            size_t length = Utf8Length(text, i);
            if (length == 0) {
                result += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
                // Skips just the one bad byte, so that reading picks up again at the next valid
                // character. A text ending in the cut-off pair E2 82 gives two replacement
                // characters.
                ++i;
            } else {
                result.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                result += "\\\"";
                break;
            case '\\':
                result += "\\\\";
                break;
            case '\n':
                result += "\\n";
                break;
            case '\r':
                result += "\\r";
                break;
            case '\t':
                result += "\\t";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                    result += buffer;
                } else {
                    result += c;
                }
        }
    }
    return result + "\"";
}

namespace {

// Expects a kInteger or kNumber cell; callers deal with text and missing cells first.
void AppendNumber(std::string &out, const Cell &cell) {
    if (cell.kind == Cell::kInteger) {
        out += std::to_string(cell.integer);
    } else {
        AppendFixed(out, cell.number, cell.decimals);
    }
}

bool IsFiniteNumber(const Cell &cell) {
    return cell.kind == Cell::kInteger ||
           (cell.kind == Cell::kNumber && std::isfinite(cell.number));
}

}  // namespace

// The sink is held by reference and must outlive the writer. For JSON the document's opening is
// written right here, so even a document without tables needs finish() to become valid.
DocumentWriter::DocumentWriter(Sink &sink, Format format, std::string descriptor)
    : sink_(sink), format_(format), descriptor_(std::move(descriptor)) {
    if (format_ == Format::kJson) {
        sink_.write("{\n  \"descriptor\": " + JsonString(descriptor_) + ",\n  \"tables\": [");
    }
}

// Uses the table's name, keywords and columns but not its rows; rowCount alone says how many will
// follow, and endTable holds the caller to it.
void DocumentWriter::beginTable(const Table &table, long long rowCount) {
    if (open_) throw std::logic_error("table " + table.name + " begun inside another");
    if (format_ == Format::kCsv && tables_ > 0) {
        // A CSV stream has one header row; a second table would read as data.
        throw std::logic_error("CSV output holds one table");
    }
    // The column names are copied because formatRow needs them for every row, as the expected
    // width and as JSON keys, after the caller's table may be gone.
    columns_ = table.columns;
    expected_ = rowCount;
    written_ = 0;
    open_ = true;
    std::string out;
    if (format_ == Format::kCgats) {
        if (tables_ > 0) out += "\n";
        out += "CGATS.17\n";
        out += "ORIGINATOR\t\"tintora\"\n";
        out += "DESCRIPTOR\t" + CgatsString(descriptor_) + "\n";
        out += "KEYWORD\t\"TABLE_NAME\"\nTABLE_NAME\t" + CgatsString(table.name) + "\n";
        for (const auto &keyword : table.keywords) {
            out += "KEYWORD\t" + CgatsString(keyword.first) + "\n";
            out += keyword.first + "\t" + CgatsString(keyword.second) + "\n";
        }
        out += "NUMBER_OF_FIELDS\t" + std::to_string(table.columns.size()) + "\n";
        out += "BEGIN_DATA_FORMAT\n";
        for (size_t c = 0; c < table.columns.size(); ++c) {
            out += (c > 0 ? "\t" : "") + table.columns[c];
        }
        out += "\nEND_DATA_FORMAT\n";
        out += "NUMBER_OF_SETS\t" + std::to_string(rowCount) + "\n";
        out += "BEGIN_DATA\n";
    } else if (format_ == Format::kCsv) {
        for (size_t c = 0; c < table.columns.size(); ++c) {
            out += (c > 0 ? "," : "") + CsvField(table.columns[c]);
        }
        out += "\n";
    } else {
        // tables_ still counts only the earlier tables here, so the first one gets no comma in
        // front.
        out += tables_ > 0 ? ",\n" : "\n";
        out += "    {\n      \"name\": " + JsonString(table.name) + ",\n";
        out += "      \"keywords\": {";
        for (size_t k = 0; k < table.keywords.size(); ++k) {
            out += (k > 0 ? ", " : "") + JsonString(table.keywords[k].first) + ": " +
                   JsonString(table.keywords[k].second);
        }
        out += "},\n      \"rows\": [";
    }
    // From here on tables_ is the 1-based number of the open table, which noteNotFinite uses to
    // order its findings.
    ++tables_;
    sink_.write(out);
}

// Appends to `out` and reads state that beginTable sets, so threads may format rows together as
// long as no table is begun meanwhile. In JSON the index decides the separator: only index 0 goes
// without a leading comma, so rows of a later chunk must be passed their index in the table, not
// in the chunk.
void DocumentWriter::formatRow(const std::vector<Cell> &row, long long index,
                               std::string &out) const {
    if (row.size() != columns_.size()) {
        throw std::logic_error("row of " + std::to_string(row.size()) + " cells for " +
                               std::to_string(columns_.size()) + " columns");
    }
    // An infinite or NaN result is never written as a number: the inputs are
    // bounded so that none arises from them, and a value the library still
    // cannot give finitely (u'v' of a black sample) is written as missing
    // and counted, for the warning at the end.
    for (const Cell &cell : row) {
        if (cell.kind == Cell::kNumber && !std::isfinite(cell.number)) {
            // The row is copied only in this rare case. All its non-finite cells are replaced in
            // one pass, so the nested call finds none and goes no deeper.
            std::vector<Cell> fixed(row);
            for (size_t c = 0; c < fixed.size(); ++c) {
                if (fixed[c].kind == Cell::kNumber && !std::isfinite(fixed[c].number)) {
                    noteNotFinite(index, fixed, c);
                    fixed[c] = Cell::Missing();
                }
            }
            formatRow(fixed, index, out);
            return;
        }
    }
    if (format_ == Format::kCgats) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += '\t';
            const Cell &cell = row[c];
            if (cell.kind == Cell::kText) {
                AppendCgatsString(out, cell.text);
            } else if (cell.kind == Cell::kMissing) {
                out += "\"NA\"";
            } else if (IsFiniteNumber(cell)) {
                AppendNumber(out, cell);
            } else {
                out += '"';
                AppendNumber(out, cell);
                out += '"';
            }
        }
        out += '\n';
    } else if (format_ == Format::kCsv) {
        for (size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out += ',';
            const Cell &cell = row[c];
            if (cell.kind == Cell::kText) {
                out += CsvField(cell.text);
            } else if (cell.kind != Cell::kMissing) {
                AppendNumber(out, cell);
            }
        }
        out += '\n';
    } else {
        out += index > 0 ? ",\n        {" : "\n        {";
        for (size_t c = 0; c < row.size(); ++c) {
            out += (c > 0 ? ", " : "") + JsonString(columns_[c]) + ": ";
            const Cell &cell = row[c];
            if (cell.kind == Cell::kText) {
                out += JsonString(cell.text);
            } else if (IsFiniteNumber(cell)) {
                AppendNumber(out, cell);
            } else {
                out += "null";
            }
        }
        out += '}';
    }
}

// `count` is taken on trust, as the text is not parsed; it must match the rows formatted into it.
// Surplus rows are refused before their text reaches the sink.
void DocumentWriter::writeRows(std::string_view text, long long count) {
    if (!open_) throw std::logic_error("rows outside a table");
    written_ += count;
    if (written_ > expected_) throw std::logic_error("more rows than the table announced");
    sink_.write(text);
}

void DocumentWriter::writeRow(const std::vector<Cell> &row) {
    std::string text;
    // written_ is the 0-based index of the next row, so single rows can follow chunks passed to
    // writeRows.
    formatRow(row, written_, text);
    writeRows(text, 1);
}

void DocumentWriter::endTable() {
    if (!open_) throw std::logic_error("no table to end");
    if (written_ != expected_) {
        throw std::logic_error("table announced " + std::to_string(expected_) + " rows, got " +
                               std::to_string(written_));
    }
    open_ = false;
    if (format_ == Format::kCgats) {
        sink_.write("END_DATA\n");
    } else if (format_ == Format::kJson) {
        // An empty table closes as "[]" on one line; otherwise the bracket goes on a line of its
        // own after the last row. CSV has no closing text.
        sink_.write(written_ == 0 ? "]\n    }" : "\n      ]\n    }");
    }
}

// Threads report in no fixed order, so the earliest place by table and row is kept to make the
// warning the same on every run: a finding in row 3 replaces one already noted in row 7. Within a
// row the comparison is strict and formatRow goes left to right, so the leftmost column stays.
void DocumentWriter::noteNotFinite(long long index, const std::vector<Cell> &row,
                                   size_t column) const {
    std::lock_guard<std::mutex> guard(notFiniteLock_);
    ++notFinite_;
    long long table = tables_;
    if (firstNotFinite_.empty() || table < firstNotFiniteTable_ ||
        (table == firstNotFiniteTable_ && index < firstNotFiniteRow_)) {
        firstNotFiniteTable_ = table;
        firstNotFiniteRow_ = index;
        firstNotFinite_ = columns_[column] + " of row " + std::to_string(index + 1) +
                          (row[0].kind == Cell::kText ? " ('" + Excerpt(row[0].text) + "')" : "");
    }
}

// Reads the tally without the lock, so all formatting threads must be done by now.
void DocumentWriter::finish() {
    if (open_) throw std::logic_error("document finished inside a table");
    if (notFinite_ > 0) {
        std::fprintf(stderr,
                     "tintora: warning: %lld value(s) have no finite result and are written as "
                     "missing (first: %s)\n",
                     notFinite_, firstNotFinite_.c_str());
    }
    if (format_ == Format::kJson) sink_.write("\n  ]\n}\n");
}

std::string Render(const std::vector<Table> &tables, Format format, const std::string &descriptor) {
    StringSink sink;
    DocumentWriter writer(sink, format, descriptor);
    for (const Table &table : tables) {
        // The row count comes from the rows themselves, so the check in endTable holds. More than
        // one table with CSV throws here.
        writer.beginTable(table, static_cast<long long>(table.rows.size()));
        for (const auto &row : table.rows) writer.writeRow(row);
        writer.endTable();
    }
    writer.finish();
    return sink.text();
}

}  // namespace tool
