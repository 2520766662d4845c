/*
 * Reads CGATS and CSV measurement tables. A constructor settles the layout, parses the header and
 * stops right before the first set. The sets then come one at a time through next(), or nextRaw()
 * and split(), or in blocks through readBlock, inspectBlock, scanBlock and placeBlock. Scans of
 * different blocks may overlap, but blocks are read and placed in file order, since placing
 * advances the shared line, set and encoding state. Block reading leaves lineNumber_ standing and
 * counts in blockLines_, so one table is read by one of the two ways.
 */
#include "table_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>

#include "command.h"

namespace tool {

// The casts to unsigned char matter: std::toupper is undefined for the negative values a plain
// char may hold for bytes from 0x80 up.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

namespace {

// A header may hold any number of keywords, but a file of millions of
// keyword lines is not a measurement file: stop before memory grows.
constexpr size_t kMaxKeywords = 100000;
constexpr size_t kMaxFields = 100000;
// One set per line; a line this long is not one.
constexpr size_t kMaxLineBytes = size_t(64) << 20;
constexpr size_t kReadBytes = size_t(64) << 10;
// What a block reads past its wanted size to reach a line end.
constexpr size_t kLineReadBytes = size_t(4) << 10;

std::string Upper(std::string_view text) {
    std::string result(text);
    for (char &c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The name "-" for standard input is shorter than four characters, so it falls through to the test
// of the first line in the constructor.
bool EndsWithCsv(const std::string &path) {
    if (path.size() < 4) return false;
    return Upper(std::string_view(path).substr(path.size() - 4)) == ".CSV";
}

// Space, tab, CR, form feed, vertical tab: one comparison for the common
// printable bytes.
bool IsBlank(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u <= ' ' && (u == ' ' || u == '\t' || u == '\r' || u == '\f' || u == '\v');
}

// Whether any of eight bytes is a control byte or space (at most 0x20) or a
// quote: the bytes that may end a CGATS value. Exact for bytes below 0x80;
// a byte above may give a false yes, which only sends it to the byte loop.
bool MayEndValue(uint64_t word) {
    // Subtracting 0x21 from each byte sets the top bit of those below it: a space, 0x20, gives
    // 0xFF, while 'A', 0x41, gives 0x20. A borrow can start only at a byte that is itself a hit,
    // so the yes or no for the whole word stays right even when a neighbour's bit is disturbed.
    const uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    uint64_t low = (word - ones * 0x21) & ~word & highs;  // a byte below 0x21
    // The XOR turns each quote into a zero byte, which the next line then finds by the same
    // subtraction.
    uint64_t quote = word ^ (ones * '"');
    uint64_t isQuote = (quote - ones) & ~quote & highs;  // a byte equal to '"'
    return (low | isQuote) != 0;
}

bool IsBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsBlank); }

// Counts the non-blank lines of the rest of a stream and rewinds it: the CSV
// layout has no NUMBER_OF_SETS, and the outputs state their row count before
// the rows.
long long CountNonBlankLines(std::FILE *stream, const std::string &path) {
    // lineHasText lives outside the chunk loop, so a line that crosses two chunks is counted once.
    // For "a,b\r\n1,2" the CR counts one line, the LF none and the end of the stream the second.
    std::vector<char> chunk(kReadBytes);
    long long lines = 0;
    bool lineHasText = false;
    bool first = true;
    size_t got;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), stream)) > 0) {
        size_t i = 0;
        // The reader drops a UTF-8 byte order mark at the start: a line of
        // only that is blank to both.
        if (first && got >= 3 && std::memcmp(chunk.data(), "\xEF\xBB\xBF", 3) == 0) i = 3;
        first = false;
        for (; i < got; ++i) {
            char c = chunk[i];
            // A lone CR ends a line (classic Mac files); the CR of a CRLF
            // ends a line with text and its LF an empty one, not counted.
            if (c == '\n' || c == '\r') {
                lines += lineHasText ? 1 : 0;
                lineHasText = false;
            } else if (!IsBlank(c)) {
                lineHasText = true;
            }
        }
    }
    if (std::ferror(stream)) throw ToolError(path + ": read error: " + std::strerror(errno));
    // A last line without a line end is still a row.
    lines += lineHasText ? 1 : 0;
    if (std::fseek(stream, 0, SEEK_SET) != 0) {
        throw ToolError(path +
                        ": a CSV input must be a regular file (it is read twice: once to count "
                        "its rows); save it to a file first");
    }
    std::clearerr(stream);
    return lines;
}

// Unicode code points of the bytes 0x80...0x9F in Windows-1252; the five it
// leaves undefined keep their C1 code points, as browsers read them.
const unsigned short kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Well-formed UTF-8: no overlong forms, surrogates or code points above U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A length of 0 marks bytes that cannot start a sequence: continuation bytes, 0xC0 and
        // 0xC1, which could start only overlong forms, and everything above 0xF4.
        size_t length = c < 0x80                 ? 1
                        : c >= 0xC2 && c <= 0xDF ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        // Four lead bytes narrow the range of the second byte. ED A0 80, for example, has the
        // right shape but would be the surrogate U+D800. For a single byte d is 0, which does no
        // harm since none of the four leads applies.
        unsigned char d = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
            (c == 0xF4 && d > 0x8F)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Three bytes are enough for the callers' codes, whose largest is 0x2122 in the Windows-1252
// table. 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void AppendUtf8(unsigned code, std::string &out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

const char *const kStandardInputName = "(standard input)";

}  // namespace

// Case is ignored, and the automatic choice has no name here: it applies when no encoding is
// given.
Encoding ParseEncoding(const std::string &text) {
    std::string name = Upper(text);
    if (name == "UTF-8" || name == "UTF8") return Encoding::kUtf8;
    if (name == "WINDOWS-1252" || name == "CP1252") return Encoding::kWindows1252;
    if (name == "LATIN-1" || name == "LATIN1" || name == "ISO-8859-1") return Encoding::kLatin1;
    throw ToolError("option --encoding: '" + text + "' is not utf-8, windows-1252 or latin-1");
}

// Text of up to 60 bytes is returned whole, because the added length note would take up much of
// what a cut saves: 61 bytes shrink only to 54.
std::string Excerpt(std::string_view text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown + 20) return std::string(text);
    return std::string(text.substr(0, kShown)) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Returns the number in the field name, or -1 when the name is not that of a spectral field. The
// CSV layout accepts more spellings than CGATS, where one of the prefixes is required.
int SpectralFieldWavelength(const std::string &fieldName, InputLayout layout) {
    std::string name = Upper(fieldName);
    // Spreadsheets write "400 nm"; the blank carries no meaning.
    if (layout == InputLayout::kCsv)
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    std::string digits;
    // The first match wins, so longer prefixes stand before their own beginnings. With SPECTRAL_
    // first, SPECTRAL_NM_400 would leave NM_400, which is no number.
    static const char *const kPrefixes[] = {"SPECTRAL_NM_", "SPECTRAL_NM", "SPECTRAL_", "SPEC_"};
    for (const char *prefix : kPrefixes) {
        size_t length = std::strlen(prefix);
        if (name.compare(0, length, prefix) == 0) {
            digits = name.substr(length);
            break;
        }
    }
    // Accepts NM400, R400, 400NM and 400. A guess that is wrong does no harm: RED leaves ED, which
    // fails the digit test below.
    if (digits.empty() && layout == InputLayout::kCsv) {
        if (name.compare(0, 2, "NM") == 0) {
            digits = name.substr(2);
        } else if (name.compare(0, 1, "R") == 0) {
            digits = name.substr(1);
        } else if (name.size() > 2 && name.compare(name.size() - 2, 2, "NM") == 0) {
            digits = name.substr(0, name.size() - 2);
        } else {
            digits = name;
        }
    }
    // At most four digits also keeps std::stoi within range.
    if (digits.empty() || digits.size() > 4) return -1;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
    }
    return std::stoi(digits);
}

TableReader::TableReader(const std::string &path, int tableNumber, const TextOptions &text)
    : text_(text), path_(path == "-" ? kStandardInputName : path) {
    if (path == "-") {
        stream_ = stdin;
    } else {
        stream_ = std::fopen(path.c_str(), "rb");
        if (stream_ == nullptr)
            throw ToolError(path + ": cannot open file: " + std::strerror(errno));
        ownsStream_ = true;
    }
    layout_ = EndsWithCsv(path) ? InputLayout::kCsv : InputLayout::kCgats;
    // A file without the .csv extension is still CSV when its first line is a
    // comma- or semicolon-separated header: no CGATS line holds either outside
    // a quoted string, and a CGATS file starts with a one-word identifier.
    if (layout_ == InputLayout::kCgats) {
        std::string_view first;
        while (readLine(first)) {
            if (first.find_first_not_of(" \t\r") == std::string_view::npos) continue;
            if (first.find_first_of(",;") != std::string_view::npos) {
                layout_ = InputLayout::kCsv;
            }
            break;
        }
        // The first line is still in the buffer: read it again from there, so
        // that a CGATS file may come through a pipe. CSV is counted from the
        // start of the file (it must be a regular one) and read afresh.
        begin_ = 0;
        lineNumber_ = 0;
        if (layout_ == InputLayout::kCsv) {
            if (std::fseek(stream_, 0, SEEK_SET) != 0) {
                if (ownsStream_) std::fclose(stream_);
                throw ToolError(path_ +
                                ": a CSV input must be a regular file (it is read twice: once to "
                                "count its rows); save it to a file first" +
                                (path == "-" ? " and give its name, or redirect it (< FILE)" : ""));
            }
            // CountNonBlankLines reads the stream directly from its start, so what is still
            // buffered must go, or readLine would deliver it a second time.
            end_ = 0;
            eof_ = false;
        }
    }
    try {
        if (layout_ == InputLayout::kCsv) {
            if (tableNumber != 1) {
                throw ToolError(path + ": a CSV file holds one table; --table " +
                                std::to_string(tableNumber) + " does not exist");
            }
            readCsvHeader();
        } else {
            readCgatsHeader(tableNumber);
        }
    } catch (...) {
        // A constructor that throws gets no destructor call, so the file is closed here. Standard
        // input is not ours and stays open.
        if (ownsStream_) std::fclose(stream_);
        throw;
    }
}

// Takes the layout as given instead of testing the name and first line, and leaves ownsStream_
// unset, so closing the stream is the caller's task. A CSV stream must be seekable and hold the
// table from offset 0, because counting its rows rewinds it there.
TableReader::TableReader(std::FILE *stream, const std::string &name, InputLayout layout,
                         int tableNumber, const TextOptions &text)
    : text_(text), stream_(stream), path_(name), layout_(layout) {
    if (layout_ == InputLayout::kCsv) {
        readCsvHeader();
    } else {
        readCgatsHeader(tableNumber);
    }
}

TableReader::~TableReader() {
    if (ownsStream_ && stream_ != nullptr) std::fclose(stream_);
}

// Ignores case and returns the first match, or -1. Each call converts the names again, so a caller
// should keep the index rather than ask once per set.
int TableReader::fieldIndex(const std::string &name) const {
    std::string wanted = Upper(name);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (Upper(fields_[i]) == wanted) return static_cast<int>(i);
    }
    return -1;
}

// Keys are stored in upper case by readCgatsHeader, hence the conversion. Null means the header
// lacks the keyword; a keyword without a value gives an empty string. For CSV the result is null,
// as its header fills no keywords.
const std::string *TableReader::keyword(const std::string &name) const {
    auto it = keywords_.find(Upper(name));
    return it == keywords_.end() ? nullptr : &it->second;
}

// Uses the line last returned by readLine. Code that works on blocks must call failAt with its own
// number, because lineNumber_ stands still there.
void TableReader::fail(const std::string &what) const { failAt(lineNumber_, what); }

void TableReader::say(const std::string &text) const {
    if (text_.quiet) return;
    if (text_.messages != nullptr) {
        text_.messages->push_back(text);
    } else {
        std::fprintf(stderr, "tintora: %s\n", text.c_str());
    }
}

void TableReader::failAt(long long lineNumber, const std::string &what) const {
    throw ToolError(path_ + ":" + std::to_string(lineNumber) + ": " + what);
}

void TableReader::failCell(size_t field, const std::string &what) const {
    failCellAt(lineNumber_, cells_, field, what);
}

// The column is left out when the set has no such cell, and a field beyond the header is shown as
// "?", so the message can be built for any index.
void TableReader::failCellAt(long long lineNumber, const std::vector<RawCell> &cells, size_t field,
                             const std::string &what) const {
    std::string column = field < cells.size() ? ":" + std::to_string(cells[field].column) : "";
    std::string name = field < fields_.size() ? fields_[field] : "?";
    throw ToolError(path_ + ":" + std::to_string(lineNumber) + column + ": field " + name + ": " +
                    what);
}

// The view returned points into buffer_, or into decoded_ for converted text. It holds until the
// next call, which may move or refill either, so callers copy what they keep.
bool TableReader::readLine(std::string_view &line) {
    while (true) {
        const char *start = buffer_.data() + begin_;
        // This may leave the matter open when the buffer ends in a CR. The loop then reads on and
        // asks again, and the end of the input settles it at the latest.
        if (!terminatorKnown_ && begin_ < end_) decideTerminator();
        const void *newline = terminatorKnown_ && begin_ < end_
                                  ? std::memchr(start, terminator_, end_ - begin_)
                                  : nullptr;
        if (newline != nullptr || (eof_ && begin_ < end_)) {
            size_t length = newline != nullptr
                                ? static_cast<size_t>(static_cast<const char *>(newline) - start)
                                : end_ - begin_;
            begin_ += length + (newline != nullptr ? 1 : 0);
            ++lineNumber_;
            line = std::string_view(start, length);
            if (lineNumber_ == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.remove_prefix(3);
            // Remembered for splitLine, which reports a set that is short on this line as a
            // truncated file rather than as a wrong count.
            if (newline == nullptr) unterminatedLine_ = lineNumber_;
            line = prepareLine(line, lineNumber_, readAs1252_, decoded_, nullptr);
            return true;
        }
        if (eof_) return false;
        // Keep the unread tail, then fill the buffer behind it.
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        // The unread tail has just been moved to the front, so little room here means one long
        // line fills the buffer. It doubles from 64 KiB, reaching the 64 MiB limit after ten
        // doublings.
        if (buffer_.size() - end_ < kReadBytes / 2) {
            if (buffer_.size() >= kMaxLineBytes) {
                // The line is not delivered but still counted, so that the message names it and
                // not the one before.
                ++lineNumber_;
                fail("line longer than 64 MiB: not a measurement file");
            }
            buffer_.resize(std::max(buffer_.size() * 2, kReadBytes));
        }
        size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, stream_);
        end_ += got;
        // The end is noted instead of returned, so that the next turn of the loop can deliver
        // bytes left without a line end.
        if (got == 0) {
            if (std::ferror(stream_)) {
                throw ToolError(path_ + ": read error: " + std::strerror(errno));
            }
            eof_ = true;
        }
    }
}

std::string_view TableReader::prepareLine(std::string_view line, long long lineNumber,
                                          bool &readAs1252, std::string &decoded,
                                          std::vector<std::pair<long long, std::string>> *notes,
                                          bool plain) const {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // `plain` is inspectBlock's finding that the whole block has neither a NUL nor a high byte,
    // which makes the pass below needless.
    if (plain) return line;
    // One pass for both: a NUL byte, and a byte that needs decoding.
    unsigned char high = 0;
    bool nul = false;
    for (char c : line) {
        high |= static_cast<unsigned char>(c);
        nul |= c == '\0';
    }
    if (nul) failAt(lineNumber, "NUL byte in the line: this is not a text file");
    if (high < 0x80) return line;
    Encoding encoding = text_.encoding;
    if (encoding == Encoding::kAuto) {
        // A UTF-8 file stays as it is until the first line that is not valid. From then on
        // readAs1252 holds for every later line, even one that would pass as UTF-8, and the note
        // is said once.
        if (!readAs1252 && IsUtf8(line)) return line;
        if (!readAs1252) {
            std::string note =
                path_ + ":" + std::to_string(lineNumber) +
                ": not UTF-8: the file is read as Windows-1252 (give --encoding to choose)";
            // Blocks are scanned on several threads, so their notes are collected and said later
            // in file order.
            if (notes != nullptr) {
                notes->emplace_back(lineNumber, std::move(note));
            } else {
                say(note);
            }
        }
        readAs1252 = true;
        encoding = Encoding::kWindows1252;
    }
    if (encoding == Encoding::kUtf8) {
        if (!IsUtf8(line)) {
            failAt(lineNumber, "not valid UTF-8 (--encoding utf-8); give the file's encoding");
        }
        return line;
    }
    // The returned view points into `decoded`, which the caller owns. Each block brings its own
    // string, so threads do not overwrite each other's text.
    decoded.clear();
    for (char c : line) {
        unsigned byte = static_cast<unsigned char>(c);
        // The two encodings differ just in 0x80 to 0x9F; elsewhere a byte is its own code point.
        unsigned code = encoding == Encoding::kWindows1252 && byte >= 0x80 && byte < 0xA0
                            ? kWindows1252High[byte - 0x80]
                            : byte;
        AppendUtf8(code, decoded);
    }
    return decoded;
}

// Files saved on classic Mac OS end their lines with a lone CR; every other
// file with LF (or CRLF, whose CR is dropped with the line). The first line
// end decides, once the byte after a CR has been read.
void TableReader::decideTerminator() {
    const char *start = buffer_.data() + begin_;
    size_t size = end_ - begin_;
    const char *lf = static_cast<const char *>(std::memchr(start, '\n', size));
    const char *cr = static_cast<const char *>(std::memchr(start, '\r', size));
    if (cr != nullptr && (lf == nullptr || cr < lf)) {
        // "\r\r\n" (a CRLF file converted once more) still ends its lines with LF.
        size_t after = static_cast<size_t>(cr - buffer_.data()) + 1;
        while (after < end_ && buffer_[after] == '\r') ++after;
        // The byte after the run of CRs tells the cases apart: "a\r\nb" gives LF, "a\rb" gives CR.
        // When the run reaches the end of the buffer and more input may come, nothing is decided
        // yet.
        if (after < end_) {
            terminator_ = buffer_[after] == '\n' ? '\n' : '\r';
            terminatorKnown_ = true;
        } else if (eof_) {
            terminator_ = '\r';
            terminatorKnown_ = true;
        }
    } else if (lf != nullptr || eof_) {
        terminatorKnown_ = true;
    }
}

// CGATS values are separated by blanks; a quoted string may hold blanks.
void TableReader::splitCgats(std::string_view line, long long lineNumber,
                             std::vector<RawCell> &out) const {
    // The cells are views into `line`, which must outlive them. Columns count from 1, and that of
    // a quoted value is the column of its opening quote.
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        if (line[i] == '"') {
            // CGATS has no escape for a quote, so the next one closes the string. Anything right
            // behind it starts a new value: "a"b gives two cells.
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                failAt(lineNumber,
                       "column " + std::to_string(start + 1) +
                           ": a quoted string is not closed on its line; add the closing \"");
            }
            out.push_back({line.substr(start + 1, close - start - 1), static_cast<int>(start + 1)});
            i = close + 1;
            continue;
        }
        // Printable bytes end a value only at a quote; control bytes only
        // where they are blanks. Eight bytes at a time while none is either.
        while (i + 8 <= line.size()) {
            uint64_t word;
            // Copied rather than read through a pointer, because the position may be unaligned.
            std::memcpy(&word, line.data() + i, 8);
            if (MayEndValue(word)) break;
            i += 8;
        }
        while (i < line.size()) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if (c > ' ' ? c == '"' : IsBlank(line[i])) break;
            ++i;
        }
        out.push_back({line.substr(start, i - start), static_cast<int>(start + 1)});
    }
}

// RFC 4180 fields: quoted fields may hold the separator, and "" stands for one
// quote (unescaped in place: the buffer is ours).
void TableReader::splitCsv(char *data, size_t size, long long lineNumber,
                           std::vector<RawCell> &out) const {
    out.clear();
    std::string_view line(data, size);
    size_t i = 0;
    // The test for the end follows the field, so a trailing separator yields one more, empty
    // field: "1,2," gives three cells.
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        if (i < line.size() && line[i] == '"') {
            // `write` starts on the opening quote and stays behind `i`, so no unread byte is
            // overwritten. From "a""b" the cell is a"b, three bytes from where the opening quote
            // stood.
            size_t write = i;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        data[write++] = '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                data[write++] = line[i++];
            }
            if (!closed) {
                failAt(
                    lineNumber,
                    "column " + std::to_string(start + 1) +
                        ": a quoted field is not closed on its line (line breaks inside fields are "
                        "not accepted)");
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] != separator_) {
                failAt(lineNumber, "column " + std::to_string(i + 1) +
                                       ": text after a closing quote; quote the whole field");
            }
            out.push_back(
                {std::string_view(data + start, write - start), static_cast<int>(start + 1)});
        } else {
            while (i < line.size() && line[i] != separator_) ++i;
            // Blanks around an unquoted value are dropped, and a quote inside one is kept as an
            // ordinary character.
            size_t stop = i;
            while (stop > start && (line[stop - 1] == ' ' || line[stop - 1] == '\t')) --stop;
            out.push_back({line.substr(start, stop - start), static_cast<int>(start + 1)});
        }
        if (i >= line.size()) break;
        ++i;  // the separator
    }
}

long long TableReader::parseCount(const RawCell &cell, const char *keyword) const {
    std::string_view text = cell.text;
    // Refuses signs, decimals and exponents. Twelve digits fit a long long, so std::stoll below
    // cannot overflow.
    if (text.empty() || text.size() > 12 ||
        text.find_first_not_of("0123456789") != std::string_view::npos) {
        throw ToolError(path_ + ":" + std::to_string(lineNumber_) + ":" +
                        std::to_string(cell.column) + ": " + keyword + " '" + Excerpt(text) +
                        "' is not a whole number; write the count of " +
                        (std::strcmp(keyword, "NUMBER_OF_SETS") == 0 ? "sets" : "fields"));
    }
    return std::stoll(std::string(text));
}

// Walks the header lines and returns right after BEGIN_DATA of the wanted table, with the reader
// standing at its first set. Each table before it is passed over by skipCgatsData and its fields,
// keywords and counts are forgotten, so every table needs its own.
void TableReader::readCgatsHeader(int tableNumber) {
    int table = 1;
    bool inFormat = false;
    std::string_view line;
    std::vector<RawCell> tokens;
    while (readLine(line)) {
        splitCgats(line, lineNumber_, tokens);
        if (!tokens.empty()) sawText_ = true;
        if (tokens.empty() || tokens[0].text[0] == '#') continue;
        size_t first = 0;
        // The names may run over several lines. What follows END_DATA_FORMAT on such a line is
        // moved to the front of the tokens and read as a keyword line.
        if (inFormat) {
            for (; first < tokens.size(); ++first) {
                if (tokens[first].text == "END_DATA_FORMAT") {
                    inFormat = false;
                    ++first;
                    break;
                }
                if (fields_.size() >= kMaxFields) fail("more than 100000 fields");
                fields_.emplace_back(tokens[first].text);
            }
            if (inFormat || first >= tokens.size()) continue;
            tokens.erase(tokens.begin(), tokens.begin() + static_cast<long>(first));
        }
        std::string key = Upper(tokens[0].text);
        if (key == "BEGIN_DATA_FORMAT") {
            if (!fields_.empty()) fail("a second BEGIN_DATA_FORMAT in one table");
            inFormat = true;
            for (size_t t = 1; t < tokens.size(); ++t) {
                if (tokens[t].text == "END_DATA_FORMAT") {
                    inFormat = false;
                    break;
                }
                if (fields_.size() >= kMaxFields) fail("more than 100000 fields");
                fields_.emplace_back(tokens[t].text);
            }
        } else if (key == "NUMBER_OF_FIELDS" || key == "NUMBER_OF_SETS") {
            if (tokens.size() < 2) fail(key + " needs a value");
            long long count = parseCount(tokens[1], key.c_str());
            (key == "NUMBER_OF_FIELDS" ? declaredFields_ : setCount_) = count;
            // Also stored as a keyword, so that BEGIN_DATA can tell a missing NUMBER_OF_SETS from
            // a stated 0, which get different messages.
            keywords_[key] = std::string(tokens[1].text);
        } else if (key == "BEGIN_DATA") {
            if (fields_.empty())
                fail("BEGIN_DATA without a BEGIN_DATA_FORMAT ... END_DATA_FORMAT before it");
            if (keywords_.count("NUMBER_OF_SETS") == 0) {
                fail(
                    "NUMBER_OF_SETS is missing before BEGIN_DATA; add NUMBER_OF_SETS and the count "
                    "of sets");
            }
            // ArgyllCMS reads such a file by its format line, and ships
            // some (.ti2 charts): so do we, and the rows must agree with it.
            if (declaredFields_ >= 0 && declaredFields_ != static_cast<long long>(fields_.size()) &&
                table == tableNumber) {
                // Kept for splitLine, whose message for a set of the wrong length then names both
                // counts.
                fieldCountMismatch_ = declaredFields_;
                say("warning: " + path_ + ":" + std::to_string(lineNumber_) +
                    ": NUMBER_OF_FIELDS is " + std::to_string(declaredFields_) +
                    " but BEGIN_DATA_FORMAT names " + std::to_string(fields_.size()) +
                    " fields; the sets are read by BEGIN_DATA_FORMAT");
            }
            // An empty table is a fault just where it is the one asked for; one that is passed
            // over may state 0 sets.
            if (table == tableNumber) {
                if (setCount_ == 0) fail("the table holds no samples (NUMBER_OF_SETS 0)");
                return;
            }
            skipCgatsData();
            ++table;
            fields_.clear();
            keywords_.clear();
            declaredFields_ = -1;
            setCount_ = 0;
        } else if (key == "END_DATA" || key == "END_DATA_FORMAT") {
            fail(key + " without a matching BEGIN");
        } else if (key != "KEYWORD") {
            // KEYWORD lines declare a name and carry no value of their own. For other keys the
            // first value is kept, and a repeated key replaces the earlier entry.
            if (keywords_.size() >= kMaxKeywords) fail("more than 100000 header keywords");
            keywords_[key] = tokens.size() > 1 ? std::string(tokens[1].text) : std::string();
        }
    }
    // The causes of a missing table are tried from the narrowest to the widest. For table 3 of a
    // file with two, `table` has reached 3 and the last message reports 2.
    if (inFormat) fail("the file ends inside BEGIN_DATA_FORMAT (no END_DATA_FORMAT)");
    if (!sawText_) {
        throw ToolError(path_ +
                        ": the file is empty (expected a CGATS.17 or ArgyllCMS file, or a CSV "
                        "file with a header row)");
    }
    if (table == 1 && fields_.empty()) {
        throw ToolError(path_ +
                        ": no BEGIN_DATA_FORMAT and BEGIN_DATA: not a CGATS file (expected a "
                        "CGATS.17 or ArgyllCMS file, or a CSV file with a header row)");
    }
    if (!fields_.empty()) fail("the file ends before BEGIN_DATA");
    throw ToolError(path_ + ": the file has " + std::to_string(table - 1) + " table(s); --table " +
                    std::to_string(tableNumber) + " does not exist");
}

// Looks for END_DATA alone and does not split the lines, so a bad value in a table that is passed
// over raises no error.
void TableReader::skipCgatsData() {
    std::string_view line;
    while (readLine(line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start != std::string_view::npos && line.compare(start, 8, "END_DATA") == 0 &&
            (line.size() == start + 8 || IsBlank(line[start + 8]))) {
            return;
        }
    }
    fail("the file ends before END_DATA: it is truncated");
}

void TableReader::readCsvHeader() {
    // Counting comes before the first readLine, while nothing is buffered, because it runs the
    // stream to its end and rewinds it.
    long long lines = CountNonBlankLines(stream_, path_);
    std::string_view line;
    while (readLine(line)) {
        if (!IsBlankLine(line)) break;
    }
    // For an input of no bytes readLine never sets `line`, hence the test of the line number; for
    // one of blank lines `line` is the last of them.
    if (lineNumber_ == 0 || IsBlankLine(line)) {
        throw ToolError(path_ + ": the file is empty (a CSV file needs a header row)");
    }
    // The separator is the one the header uses more: "400;410" or "400,410".
    size_t commas = std::count(line.begin(), line.end(), ',');
    size_t semicolons = std::count(line.begin(), line.end(), ';');
    // A tie goes to the comma, which also covers a header of one column with no separator at all.
    separator_ = semicolons > commas ? ';' : ',';
    if (text_.decimalComma && separator_ == ',') {
        fail(
            "--decimal-comma: the values are separated by commas, so a comma cannot be a "
            "decimal comma; save the file with ';' between the values");
    }
    // splitCsv rewrites quoted fields in place, so it works on a copy.
    current_.assign(line);
    splitCsv(current_.data(), current_.size(), lineNumber_, cells_);
    for (const RawCell &cell : cells_) {
        if (cell.text.empty()) {
            fail("column " + std::to_string(cell.column) + ": empty name in the header row");
        }
        fields_.emplace_back(cell.text);
    }
    cells_.clear();
    // The header is one of the counted lines: four non-blank lines are three sets.
    setCount_ = lines - 1;
    if (setCount_ <= 0) fail("the table holds no samples (only a header row)");
}

// A set beyond the count: NUMBER_OF_SETS is wrong, or a CSV file (whose
// rows were counted when it was opened) grew while it was read.
std::string TableReader::excessSet() const {
    return layout_ == InputLayout::kCgats
               ? "more sets than NUMBER_OF_SETS (" + std::to_string(setCount_) +
                     "); correct NUMBER_OF_SETS"
               : std::string("the file changed while it was read");
}

// Sorts a line before it is split. CSV knows neither comments nor an end mark, so a row that
// begins with # is a set there. In CGATS a quoted "#1" or "END_DATA" begins with the quote and
// therefore counts as a set.
TableReader::DataLine TableReader::classifyDataLine(std::string_view line,
                                                    long long lineNumber) const {
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) return DataLine::kBlank;
    if (layout_ != InputLayout::kCgats) return DataLine::kSet;
    if (line[start] == '#') return DataLine::kComment;
    if (line.compare(start, 8, "END_DATA") == 0 &&
        (line.size() == start + 8 || IsBlank(line[start + 8]))) {
        size_t rest = line.find_first_not_of(" \t\r\f\v", start + 8);
        if (rest != std::string_view::npos && line[rest] != '#') {
            failAt(lineNumber,
                   "END_DATA followed by values: a set whose first value is END_DATA ends the "
                   "table; quote it (\"END_DATA\")");
        }
        return DataLine::kEnd;
    }
    return DataLine::kSet;
}

namespace {

// A bare ID such as #1 turns its set into a comment, so 24 declared sets come out as 23. When the
// data holds a comment, the message points to the first one as a likely cause.
std::string SetCountMismatch(long long declared, long long found, long long firstComment) {
    std::string hint;
    if (firstComment > 0) {
        hint = " (line " + std::to_string(firstComment) +
               " begins with # and is a comment: quote an ID that begins with #, as \"#1\")";
    }
    return "NUMBER_OF_SETS is " + std::to_string(declared) + " but the table has " +
           std::to_string(found) + " sets; correct NUMBER_OF_SETS" + hint;
}

}  // namespace

// Hands out the next set unsplit, as a copy that survives later reads, so the caller may split it
// elsewhere. It returns false once the table has ended with the right count, and on each call
// after that.
bool TableReader::nextRaw(std::string &copy, long long &lineNumber) {
    if (finished_) return false;
    std::string_view line;
    while (true) {
        if (!readLine(line)) {
            if (layout_ == InputLayout::kCgats) {
                fail("the file ends before END_DATA after " + std::to_string(rowNumber_) + " of " +
                     std::to_string(setCount_) + " sets: it is truncated");
            }
            if (rowNumber_ != setCount_) fail("the file changed while it was read");
            finished_ = true;
            return false;
        }
        DataLine kind = classifyDataLine(line, lineNumber_);
        if (kind == DataLine::kBlank) continue;
        if (kind == DataLine::kComment) {
            if (firstDataComment_ == 0) firstDataComment_ = lineNumber_;
            continue;
        }
        if (kind == DataLine::kEnd) {
            if (rowNumber_ != setCount_) {
                fail(SetCountMismatch(setCount_, rowNumber_, firstDataComment_));
            }
            finished_ = true;
            return false;
        }
        break;
    }
    ++rowNumber_;
    // The set is counted first, so the fault is raised on the first one beyond the count and
    // before it is split.
    if (rowNumber_ > setCount_) fail(excessSet());
    copy.assign(line);
    lineNumber = lineNumber_;
    return true;
}

// The cells point into `line`, which must stay unchanged while they are used. CSV quotes are
// undone in it, so a line is to be split once.
void TableReader::split(std::string &line, long long lineNumber,
                        std::vector<RawCell> &cells) const {
    splitLine(line.data(), line.size(), lineNumber, unterminatedLine_, cells);
}

void TableReader::splitLine(char *data, size_t size, long long lineNumber,
                            long long unterminatedLine, std::vector<RawCell> &cells) const {
    if (layout_ == InputLayout::kCsv) {
        splitCsv(data, size, lineNumber, cells);
    } else {
        splitCgats(std::string_view(data, size), lineNumber, cells);
    }
    // Tested before the counts, since a repeated header has the right number of cells and would
    // otherwise pass as a set of text values.
    if (layout_ == InputLayout::kCsv && cells.size() == fields_.size()) {
        bool repeatsHeader = true;
        for (size_t i = 0; i < cells.size() && repeatsHeader; ++i) {
            repeatsHeader = EqualIgnoringCase(cells[i].text, fields_[i]);
        }
        if (repeatsHeader) {
            failAt(lineNumber,
                   "the row repeats the header row (two files joined into one?); remove it");
        }
    }
    // Comes before the general count tests, so that a file cut off in its last line is reported as
    // truncated.
    if (cells.size() < fields_.size() && lineNumber == unterminatedLine) {
        failAt(lineNumber, "the file ends in the middle of a set (" + std::to_string(cells.size()) +
                               " of " + std::to_string(fields_.size()) +
                               " values, no line end): it is truncated");
    }
    if (fieldCountMismatch_ >= 0 && cells.size() != fields_.size()) {
        failAt(lineNumber, std::to_string(cells.size()) + " values where BEGIN_DATA_FORMAT names " +
                               std::to_string(fields_.size()) + " fields and NUMBER_OF_FIELDS " +
                               std::to_string(fieldCountMismatch_) +
                               "; correct the format line and NUMBER_OF_FIELDS");
    }
    if (cells.size() != fields_.size()) {
        failAt(lineNumber, std::to_string(cells.size()) + " values where the header names " +
                               std::to_string(fields_.size()) + " fields" +
                               (layout_ == InputLayout::kCgats
                                    ? " (each set must be on one line)"
                                    : " (each row needs one value per header column)"));
    }
}

// The cells live in current_, so each call ends the life of the previous set's cells.
bool TableReader::next() {
    long long lineNumber = 0;
    if (!nextRaw(current_, lineNumber)) return false;
    split(current_, lineNumber, cells_);
    return true;
}

// Fills the block with whole lines and keeps the rest in buffer_ for the next call, so calls must
// follow one another. It relies on the header's reading to have settled the line end. A block may
// come back empty: as the last one it still has to be placed, because placeBlock raises the faults
// of an input that ends too soon.
bool TableReader::readBlock(RowBlock &block, size_t bytes) {
    if (blocksRead_) return false;
    if (!blocksStarted_) {
        // The header's lines may already have switched the automatic encoding.
        dataStartsAs1252_ = readAs1252_;
        // From here on the block's lines are counted apart from lineNumber_, which readLine no
        // longer advances.
        blockLines_ = lineNumber_;
        blocksStarted_ = true;
    }
    block.size = 0;
    block.last = block.unterminated = block.lineTooLong = false;
    block.readError.clear();
    const size_t want = std::max<size_t>(bytes, 1);
    // The header's reading has left the start of the data in the buffer.
    size_t carried = end_ - begin_;
    if (block.bytes.size() < std::max(want, carried) + kReadBytes) {
        block.bytes.resize(std::max(want, carried) + kReadBytes);
    }
    std::memcpy(block.bytes.data(), buffer_.data() + begin_, carried);
    block.size = carried;
    begin_ = end_ = 0;
    // The block ends at the first line end from its wanted size on (a block
    // per line for a size of 1), or with the input.
    size_t searched = want - 1;  // bytes before it hold no line end wanted
    size_t cut = 0;
    constexpr size_t kUnknown = static_cast<size_t>(-1);
    size_t lineStart = kUnknown;
    while (true) {
        const char *data = block.bytes.data();
        // With 100 bytes wanted the search starts at index 99, so a line end there gives a block
        // of exactly 100. After a miss it goes on from the new bytes alone.
        if (block.size > searched) {
            const void *end = std::memchr(data + searched, terminator_, block.size - searched);
            if (end != nullptr) {
                cut = static_cast<size_t>(static_cast<const char *>(end) - data) + 1;
                break;
            }
            searched = block.size;
        }
        if (eof_) {
            // The end of the input keeps an unfinished last line; a read error
            // loses it.
            cut = block.size;
            if (!block.readError.empty()) {
                while (cut > 0 && data[cut - 1] != terminator_) --cut;
            }
            break;
        }
        if (block.size >= want) {
            // The line that runs past the wanted size began after the last
            // line end before it, and no line end has come since.
            if (lineStart == kUnknown) {
                lineStart = std::min(block.size, want - 1);
                while (lineStart > 0 && data[lineStart - 1] != terminator_) --lineStart;
            }
            // The complete lines before the long one are kept and scanned, so that an earlier
            // fault among them is still reported first.
            if (block.size - lineStart >= kMaxLineBytes) {
                block.lineTooLong = true;
                eof_ = true;
                cut = lineStart;
                break;
            }
        }
        // Up to the wanted size, then a little at a time (more for a long
        // line), so that little is left over for the next block to carry.
        size_t toRead =
            block.size < want ? want - block.size : std::max(kLineReadBytes, block.size - want);
        if (block.bytes.size() < block.size + toRead) {
            block.bytes.resize(std::max(block.size + toRead, block.bytes.size() * 2));
        }
        size_t got = std::fread(block.bytes.data() + block.size, 1, toRead, stream_);
        block.size += got;
        // fread returns less than asked for only at the end of the input or on an error. The
        // error's text is taken at once, before another call can change errno.
        if (got < toRead) {
            if (std::ferror(stream_)) block.readError = std::strerror(errno);
            eof_ = true;
        }
    }
    // What follows the last line end starts the next block.
    size_t tail = block.size - cut;
    bool stopped = block.lineTooLong || !block.readError.empty();
    if (!stopped && tail > 0) {
        if (buffer_.size() < tail) buffer_.resize(std::max(tail, kReadBytes));
        std::memcpy(buffer_.data(), block.bytes.data() + cut, tail);
        end_ = tail;
    }
    block.size = cut;
    // An input that has ended but left a tail is not finished: the next call serves the tail as a
    // block of its own.
    block.last = stopped || (eof_ && end_ == 0);
    block.unterminated = block.last && cut > 0 && block.bytes[cut - 1] != terminator_;
    if (block.last) blocksRead_ = true;
    return true;
}

void TableReader::inspectBlock(RowBlock &block) const {
    // Eight bytes at a time: any high bit, and any zero byte.
    const unsigned char *data = reinterpret_cast<const unsigned char *>(block.bytes.data());
    const uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    uint64_t high = 0, zero = 0;
    size_t i = 0;
    for (; i + 8 <= block.size; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        high |= word;
        // A zero byte minus one sets its top bit, and a borrow can start only at a zero byte, so
        // the sum over all words is exact. The mask is applied once, after the loop.
        zero |= (word - ones) & ~word;
    }
    bool nul = (zero & highs) != 0;
    for (; i < block.size; ++i) {
        high |= data[i];
        nul = nul || data[i] == 0;
    }
    block.nonAscii = (high & highs) != 0;
    // A block with a NUL is not plain, so that prepareLine goes through it and names the line.
    block.plain = !block.nonAscii && !nul;
}

// With the automatic encoding a high byte may belong to the line that switches the file to
// Windows-1252, or follow one in an earlier block. Such a block cannot be read before its turn
// unless the header has already switched.
bool TableReader::needsOrderedScan(const RowBlock &block) const {
    return block.nonAscii && text_.encoding == Encoding::kAuto && !dataStartsAs1252_;
}

// Needs nothing from the blocks before: lines count from 1 and no limit of sets applies.
// placeBlock later shifts the numbers and checks the count.
void TableReader::scanBlock(RowBlock &block, const RowVisitor &visit) const {
    // Out of order, the automatic encoding is what the header left (a block
    // whose text might switch it is scanned in order).
    scanSets(block, visit, dataStartsAs1252_, -1, 1);
}

// A fault's message already holds a line number counted from the block's start, so the scan is
// repeated with the file's numbers. The visitor then sees the sets again from index 0. Blocks
// after the end of the table are spared this.
bool TableReader::needsRescanInOrder(const RowBlock &block) const {
    return !finished_ && (needsOrderedScan(block) || block.failure != nullptr);
}

// Valid once every block before this one has been placed, as it starts from their totals. With 24
// sets declared and 20 placed the limit is 4, and a fifth set fails.
void TableReader::scanBlockInOrder(RowBlock &block, const RowVisitor &visit) const {
    scanSets(block, visit, readAs1252_, setCount_ - rowNumber_, blockLines_ + 1);
}

void TableReader::scanSets(RowBlock &block, const RowVisitor &visit, bool readAs1252,
                           long long setLimit, long long firstLine) const {
    // Results of an earlier scan are cleared here, so the second one starts afresh.
    block.scanFirstLine = firstLine;
    block.lines = 0;
    block.rows = 0;
    block.rowLines.clear();
    block.endLine = block.firstComment = 0;
    block.failure = nullptr;
    block.failureLine = 0;
    block.notes.clear();
    char *data = block.bytes.data();
    size_t at = 0;
    long long line = firstLine - 1;
    try {
        while (at < block.size) {
            char *start = data + at;
            char *stop = static_cast<char *>(std::memchr(start, terminator_, block.size - at));
            size_t length = stop != nullptr ? static_cast<size_t>(stop - start) : block.size - at;
            at += length + (stop != nullptr ? 1 : 0);
            ++line;
            ++block.lines;
            std::string_view text = prepareLine(std::string_view(start, length), line, readAs1252,
                                                block.decoded, &block.notes, block.plain);
            DataLine kind = classifyDataLine(text, line);
            if (kind == DataLine::kBlank) continue;
            if (kind == DataLine::kComment) {
                if (block.firstComment == 0) block.firstComment = line;
                continue;
            }
            if (kind == DataLine::kEnd) {
                block.endLine = line;
                // Lines after END_DATA are neither scanned nor counted.
                break;
            }
            // Tested before the split, so that a surplus set is reported as such and not for its
            // values.
            if (setLimit >= 0 && static_cast<long long>(block.rows) >= setLimit) {
                failAt(line, excessSet());
            }
            // CSV quotes are undone in place: in a copy, so that the block
            // stays as read for a second scan.
            char *cellText = const_cast<char *>(text.data());  // the block's or `decoded`
            if (layout_ == InputLayout::kCsv && text.find('"') != std::string_view::npos) {
                block.unquoted.assign(text);
                cellText = block.unquoted.data();
            }
            // Lines count from 1, so 0 says that this line is not the unterminated one.
            splitLine(cellText, text.size(), line, stop == nullptr && block.unterminated ? line : 0,
                      block.cells);
            visit(block.rows, block.cells, line);
            // Recorded after the visitor has returned: a set it refuses is not counted, and
            // rowLines keeps one entry per counted set.
            block.rowLines.push_back(line);
            ++block.rows;
        }
    } catch (...) {
        // Kept instead of thrown, because a block before this one may hold an earlier fault.
        block.failure = std::current_exception();
        block.failureLine = line;
    }
    block.readAs1252 = readAs1252;
}

// Fits a scanned block into the file. It must run once per block in file order, since it moves the
// shared counts on. Faults are left in block.error for the reading thread to rethrow when the
// block's turn to be committed comes.
void TableReader::placeBlock(RowBlock &block) {
    block.error = nullptr;
    block.errorLine = 0;
    block.rowsBefore = rowNumber_;
    block.used = !finished_;
    if (!block.used) {
        block.endsTable = true;
        return;
    }
    // The file's line numbers: the block follows the lines placed before it.
    block.firstLine = blockLines_ + 1;
    block.lineOffset = block.firstLine - block.scanFirstLine;
    block.lastLine = block.firstLine + block.lines - 1;
    auto fileLine = [&block](long long &line) {
        // 0 stands for "none" and must remain 0.
        if (line != 0) line += block.lineOffset;
    };
    // The notes need no shift: prepareLine adds one where the encoding switches, which happens in
    // an ordered scan with the file's own numbers.
    for (long long &line : block.rowLines) line += block.lineOffset;
    fileLine(block.endLine);
    fileLine(block.firstComment);
    fileLine(block.failureLine);
    blockLines_ = block.lastLine;
    try {
        // A set beyond the count in a block scanned out of order (one with a
        // fault was scanned again in order, which stops there itself).
        long long room = setCount_ - rowNumber_;
        if (static_cast<long long>(block.rows) > room) {
            // `room` is also the index of the first surplus set: with room for 4, rowLines[4] is
            // the fifth.
            block.errorLine = block.rowLines[static_cast<size_t>(room)];
            failAt(block.errorLine, excessSet());
        }
        if (firstDataComment_ == 0) firstDataComment_ = block.firstComment;
        rowNumber_ += static_cast<long long>(block.rows);
        // errorLine is set ahead of each throw, since the pipeline says the notes up to that line
        // before it reports the fault.
        block.errorLine = block.failureLine;
        if (block.failure) std::rethrow_exception(block.failure);
        block.errorLine = block.endLine;
        if (block.endLine != 0) {
            if (rowNumber_ != setCount_) {
                failAt(block.endLine, SetCountMismatch(setCount_, rowNumber_, firstDataComment_));
            }
            finished_ = true;
        } else if (block.lineTooLong) {
            block.errorLine = block.lastLine + 1;
            failAt(block.lastLine + 1, "line longer than 64 MiB: not a measurement file");
        } else if (!block.readError.empty()) {
            block.errorLine = block.lastLine + 1;
            throw ToolError(path_ + ": read error: " + block.readError);
        } else if (block.last) {
            // One past the last line, although the message names the last line itself, so that
            // notes on that line are still said.
            block.errorLine = block.lastLine + 1;  // found once every line is read
            if (layout_ == InputLayout::kCgats) {
                failAt(block.lastLine, "the file ends before END_DATA after " +
                                           std::to_string(rowNumber_) + " of " +
                                           std::to_string(setCount_) + " sets: it is truncated");
            }
            // A CSV table has no end mark; reaching the end of the input with the counted number
            // of rows is what completes it.
            if (rowNumber_ != setCount_)
                failAt(block.lastLine, "the file changed while it was read");
            finished_ = true;
        }
        // The automatic encoding only ever switches to Windows-1252; a block
        // scanned out of order carries the header's state.
        readAs1252_ = readAs1252_ || block.readAs1252;
    } catch (...) {
        block.error = std::current_exception();
        // A fault ends the table as well, so the blocks after it are placed as unused.
        finished_ = true;
    }
    block.endsTable = finished_;
    // An atomic flag beside the plain finished_, so that the thread reading ahead can see the end
    // without waiting for its turn.
    if (finished_) blocksFinished_.store(true, std::memory_order_release);
}

}  // namespace tool
