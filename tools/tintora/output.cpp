#include "output.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "command.h"

namespace tool {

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

Cell Cell::Missing() { return Cell(); }

void Table::addRow(std::vector<Cell> row) {
    if (row.size() != columns.size()) {
        throw std::logic_error("table " + name + ": row of " + std::to_string(row.size()) +
                               " cells for " + std::to_string(columns.size()) + " columns");
    }
    rows.push_back(std::move(row));
}

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

namespace {

// CGATS strings have no escapes: quotes and line breaks are replaced.
std::string CgatsString(const std::string &text) {
    std::string result = "\"";
    for (char c : text) {
        if (c == '"') {
            result += '\'';
        } else if (c == '\n' || c == '\r' || c == '\t') {
            result += ' ';
        } else {
            result += c;
        }
    }
    return result + "\"";
}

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

std::string JsonString(const std::string &text) {
    std::string result = "\"";
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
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
                if (u < 0x20) {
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

std::string NumberText(const Cell &cell) {
    if (cell.kind == Cell::kInteger) return std::to_string(cell.integer);
    return FormatFixed(cell.number, cell.decimals);
}

bool IsFiniteNumber(const Cell &cell) {
    return cell.kind == Cell::kInteger ||
           (cell.kind == Cell::kNumber && std::isfinite(cell.number));
}

void RenderCgats(const std::vector<Table> &tables, const std::string &descriptor,
                 std::string &out) {
    for (size_t t = 0; t < tables.size(); ++t) {
        const Table &table = tables[t];
        if (t > 0) out += "\n";
        out += "CGATS.17\n";
        out += "ORIGINATOR\t\"tintora\"\n";
        out += "DESCRIPTOR\t" + CgatsString(descriptor) + "\n";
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
        out += "NUMBER_OF_SETS\t" + std::to_string(table.rows.size()) + "\n";
        out += "BEGIN_DATA\n";
        for (const auto &row : table.rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                if (c > 0) out += "\t";
                const Cell &cell = row[c];
                if (cell.kind == Cell::kText) {
                    out += CgatsString(cell.text);
                } else if (cell.kind == Cell::kMissing) {
                    out += "\"NA\"";
                } else if (IsFiniteNumber(cell)) {
                    out += NumberText(cell);
                } else {
                    out += CgatsString(NumberText(cell));
                }
            }
            out += "\n";
        }
        out += "END_DATA\n";
    }
}

void RenderCsv(const std::vector<Table> &tables, std::string &out) {
    for (size_t t = 0; t < tables.size(); ++t) {
        const Table &table = tables[t];
        if (t > 0) out += "\n";
        for (size_t c = 0; c < table.columns.size(); ++c) {
            out += (c > 0 ? "," : "") + CsvField(table.columns[c]);
        }
        out += "\n";
        for (const auto &row : table.rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                if (c > 0) out += ",";
                const Cell &cell = row[c];
                if (cell.kind == Cell::kText) {
                    out += CsvField(cell.text);
                } else if (cell.kind != Cell::kMissing) {
                    out += NumberText(cell);
                }
            }
            out += "\n";
        }
    }
}

void RenderJson(const std::vector<Table> &tables, const std::string &descriptor, std::string &out) {
    out += "{\n  \"descriptor\": " + JsonString(descriptor) + ",\n  \"tables\": [";
    for (size_t t = 0; t < tables.size(); ++t) {
        const Table &table = tables[t];
        out += t > 0 ? ",\n" : "\n";
        out += "    {\n      \"name\": " + JsonString(table.name) + ",\n";
        out += "      \"keywords\": {";
        for (size_t k = 0; k < table.keywords.size(); ++k) {
            out += (k > 0 ? ", " : "") + JsonString(table.keywords[k].first) + ": " +
                   JsonString(table.keywords[k].second);
        }
        out += "},\n      \"rows\": [";
        for (size_t r = 0; r < table.rows.size(); ++r) {
            out += r > 0 ? ",\n        {" : "\n        {";
            const auto &row = table.rows[r];
            for (size_t c = 0; c < row.size(); ++c) {
                out += (c > 0 ? ", " : "") + JsonString(table.columns[c]) + ": ";
                const Cell &cell = row[c];
                if (cell.kind == Cell::kText) {
                    out += JsonString(cell.text);
                } else if (IsFiniteNumber(cell)) {
                    out += NumberText(cell);
                } else {
                    out += "null";
                }
            }
            out += "}";
        }
        out += table.rows.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    out += "\n  ]\n}\n";
}

}  // namespace

std::string Render(const std::vector<Table> &tables, Format format, const std::string &descriptor) {
    std::string out;
    switch (format) {
        case Format::kCgats:
            RenderCgats(tables, descriptor, out);
            break;
        case Format::kCsv:
            RenderCsv(tables, out);
            break;
        case Format::kJson:
            RenderJson(tables, descriptor, out);
            break;
    }
    return out;
}

}  // namespace tool
