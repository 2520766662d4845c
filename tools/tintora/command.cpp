/*
 * Turns the argument words of a subcommand into positional arguments and option values, then into
 * checked, typed settings. The Arguments constructor does all the parsing against a list of known
 * options, which WithInputOptions can extend with the shared ones. Afterwards the object is only
 * queried: expectPositional checks the count, and ReadInputOptions and the Parse functions convert
 * the stored text. Bad input is reported by throwing ToolError, so a caller that gets a result
 * back needs no further status check.
 */
#include "command.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace tool {

namespace {

// The returned pointer refers into known, so it is valid only while that vector lives unchanged;
// null means no such option.
const OptionDef *FindOption(const std::vector<OptionDef> &known, const std::string &name) {
    for (const OptionDef &item : known) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

// Builds the message only; the caller throws it. Known names get their dashes back first, so that
// they are compared in the form the user typed.
std::string UnknownOption(const std::string &command, const std::string &arg,
                          const std::vector<OptionDef> &known) {
    std::vector<std::string> names;
    for (const OptionDef &item : known) {
        names.push_back(item.name.size() == 1 ? "-" + item.name : "--" + item.name);
    }
    // The value is cut off before comparing: "--formt=csv" is matched as "--formt". Without '='
    // find gives npos and substr keeps the whole argument.
    std::string spelled = arg.substr(0, arg.find('='));
    std::string closest = ClosestWord(spelled, names);
    return command + ": unknown option '" + arg + "'" +
           (closest.empty() ? "" : "; did you mean '" + closest + "'?");
}

}  // namespace

std::string ClosestWord(const std::string &word, const std::vector<std::string> &candidates) {
    // Optimal string alignment distance: insertions, deletions, substitutions
    // and swaps of neighbours each cost one.
    auto distance = [](const std::string &a, const std::string &b) {
        // d[i][j] is the distance between the first i characters of a and the first j of b; the
        // extra row and column stand for the empty prefix.
        std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
        for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (size_t i = 1; i <= a.size(); ++i) {
            for (size_t j = 1; j <= b.size(); ++j) {
                size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
                // A swap builds on the state two characters back: "ab" to "ba" costs d[0][0] + 1 =
                // 1, where two substitutions would cost 2.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
                }
            }
        }
        return d[a.size()][b.size()];
    };
    // Long words are compared in their first 64 characters: a typo is short.
    std::string typed = word.substr(0, 64);
    // Empty means nothing has been accepted yet. An empty candidate cannot blur this, since 2 * d
    // < 0 is false for it.
    std::string best;
    size_t bestDistance = 0;
    for (const std::string &candidate : candidates) {
        // The dashes count towards the candidate's length: "--formt" against "--format" gives d =
        // 1, and 2 < 8 accepts it. On a tie the earlier candidate stays, because only a smaller
        // distance replaces it.
        size_t d = distance(typed, candidate);
        // Within two edits, and fewer than half the word: "-x" is no typo of "-o".
        if (d <= 2 && 2 * d < candidate.size() && (best.empty() || d < bestDistance)) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

Arguments::Arguments(const std::string &command, const std::vector<std::string> &args,
                     const std::vector<OptionDef> &known)
    : command_(command) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // A lone "-" and words that start like a negative number, such as "-5" or "-.5", are
        // positional. An option whose one-letter name is a digit could therefore not be reached.
        // After "--" everything is positional, even "--help".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-' ||
            (arg.size() > 1 && (arg[1] == '.' || (arg[1] >= '0' && arg[1] <= '9')))) {
            positional_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after a help request, so a bad option later on the line still
            // throws.
            help_ = true;
            continue;
        }
        std::string name;
        std::string inlineValue;
        bool hasInline = false;
        if (arg.compare(0, 2, "--") == 0) {
            name = arg.substr(2);
            // Only the first '=' separates: "--name=a=b" has the value "a=b". "--name=" gives an
            // empty value, which is why hasInline is kept apart from inlineValue.
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
                hasInline = true;
            }
            if (name.size() < 2) throw ToolError(UnknownOption(command_, arg, known));
        } else {
            name = arg.substr(1);
            // One-letter options can be neither bundled nor joined to their value: "-ofile" and
            // "-o=file" are both rejected here.
            if (name.size() != 1) throw ToolError(UnknownOption(command_, arg, known));
        }
        const OptionDef *item = FindOption(known, name);
        if (item == nullptr) throw ToolError(UnknownOption(command_, arg, known));
        std::string value;
        if (item->takesValue) {
            if (hasInline) {
                value = inlineValue;
            } else {
                if (i + 1 >= args.size()) {
                    throw ToolError(command_ + ": option '" + arg + "' needs a value");
                }
                // The next word is taken as it stands, even if it begins with a dash, and the
                // increment keeps the loop from reading it again as an argument.
                value = args[++i];
            }
        } else if (hasInline) {
            throw ToolError(command_ + ": option '--" + name + "' takes no value");
        }
        // Indexing creates the entry, and a flag stores an empty string in it, so has() is true
        // for flags as well. The slot is still empty at the first occurrence, which is how a
        // repetition is recognised.
        std::vector<std::string> &slot = values_[name];
        if (!slot.empty() && !item->repeatable) {
            throw ToolError(command_ + ": option '" + arg + "' given more than once");
        }
        slot.push_back(value);
    }
}

std::string Arguments::value(const std::string &name, const std::string &fallback) const {
    auto it = values_.find(name);
    // An option given with an empty value returns that empty value, not the fallback.
    if (it == values_.end() || it->second.empty()) return fallback;
    return it->second.front();
}

std::vector<std::string> Arguments::values(const std::string &name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return {};
    return it->second;
}

void Arguments::expectPositional(size_t count, const std::string &what) const {
    if (positional_.size() < count) {
        throw ToolError(command_ + ": missing " + what + " (see 'tintora " + command_ +
                        " --help')");
    }
    // Positions count from 0, so positional_[count] is the first surplus argument.
    if (positional_.size() > count) {
        throw ToolError(command_ + ": unexpected argument '" + positional_[count] + "'");
    }
}

// With names STANDARD and SAMPLE and one argument given, the message says "missing the SAMPLE
// file"; with none it says "missing the STANDARD and SAMPLE files".
void Arguments::expectPositional(const std::vector<std::string> &names) const {
    if (positional_.size() < names.size()) {
        std::string missing;
        for (size_t i = positional_.size(); i < names.size(); ++i) {
            missing += (missing.empty() ? "" : " and ") + names[i];
        }
        std::string usage = "tintora " + command_;
        for (const std::string &name : names) usage += " " + name;
        throw ToolError(command_ + ": missing the " + missing +
                        (names.size() - positional_.size() > 1 ? " files" : " file") +
                        " (usage: " + usage + "; see 'tintora " + command_ + " --help')");
    }
    // Too few arguments have already thrown above, so only the surplus check can still fail and
    // the empty description is not printed.
    expectPositional(names.size(), "");
}

const char kInputOptionsHelp[] =
    "  --format FORMAT   cgats (default), csv or json\n"
    "  -o FILE           write to FILE (replaced only when the run succeeds)\n"
    "  --factor          spectral values are factors 0..1 instead of percent\n"
    "  --table N         read table N of a CGATS file with several (default 1)\n"
    "  --resample        interpolate spectra that lack 400, 410, ..., 700 nm (Sprague)\n"
    "  --strict          plausibility warnings (factor/percent scale, negative or\n"
    "                    above-100 % values) are errors\n"
    "  --encoding NAME   utf-8, windows-1252 or latin-1 (default: UTF-8, and a file\n"
    "                    that is not valid UTF-8 is read as Windows-1252)\n"
    "  --decimal-comma   numbers may be written 6,5 (CGATS files; a CSV file separated\n"
    "                    by ';' takes them without it)\n"
    "A FILE of - is standard input (CGATS; CSV when redirected from a file).\n";

// None of the added options is repeatable, so giving one twice is an error. A name read in
// ReadInputOptions must also be listed here, or the parser rejects it as unknown.
std::vector<OptionDef> WithInputOptions(std::vector<OptionDef> own) {
    for (const char *name : {"format", "o", "table", "encoding"})
        own.push_back({name, true, false});
    for (const char *name : {"factor", "resample", "strict", "decimal-comma"})
        own.push_back({name, false, false});
    return own;
}

// The values of "format" and "o" are not part of the result. Settings whose option is absent keep
// the defaults of InputOptions, apart from the four flags, which are assigned either way.
InputOptions ReadInputOptions(const Arguments &args) {
    InputOptions options;
    options.factors = args.has("factor");
    options.resample = args.has("resample");
    options.strict = args.has("strict");
    options.text.decimalComma = args.has("decimal-comma");
    if (args.has("encoding")) options.text.encoding = ParseEncoding(args.value("encoding", ""));
    if (args.has("table")) {
        options.table = ParseIntOption("--table", args.value("table", ""));
        if (options.table < 1) throw ToolError("option --table: tables are numbered from 1");
    }
    return options;
}

// Numbers in options follow the rule of numbers in files (decimal only).
double ParseDoubleOption(const std::string &option, const std::string &text) {
    double value = 0.0;
    NumberStatus status = ParseNumber(text, &value);
    if (status != NumberStatus::kOk) {
        throw ToolError("option " + option + ": " + NumberProblem(status, text));
    }
    return value;
}

int ParseIntOption(const std::string &option, const std::string &text) {
    const char *begin = text.c_str();
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    // end stops at the first character not used: for "12x" it points at 'x' and the text is
    // refused. The INT_MIN and INT_MAX checks matter where long is wider than int.
    long value = std::strtol(begin, &end, 10);
    if (text.empty() || end == begin || *end != '\0' || errno == ERANGE || value < INT_MIN ||
        value > INT_MAX) {
        throw ToolError("option " + option + ": '" + text + "' is not an integer");
    }
    return static_cast<int>(value);
}

void ParseWeightPair(const std::string &option, const std::string &text, double *first,
                     double *second) {
    // Exactly one colon is required: "2:1" gives two parts, while "2" gives one and "2:1:3" three.
    std::vector<std::string> parts = Split(text, ':');
    if (parts.size() != 2) {
        throw ToolError("option " + option + ": expected two weights as A:B, got '" + text + "'");
    }
    *first = ParseDoubleOption(option, parts[0]);
    *second = ParseDoubleOption(option, parts[1]);
}

// Empty parts are kept, so n separators give n + 1 parts: "a::b" yields "a", "" and "b", and an
// empty text yields one empty part.
std::vector<std::string> Split(const std::string &text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return parts;
}

}  // namespace tool
