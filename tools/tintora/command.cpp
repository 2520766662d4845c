#include "command.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace tool {

namespace {

const OptionDef *FindOption(const std::vector<OptionDef> &known, const std::string &name) {
    for (const OptionDef &item : known) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

}  // namespace

Arguments::Arguments(const std::string &command, const std::vector<std::string> &args,
                     const std::vector<OptionDef> &known)
    : command_(command) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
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
            help_ = true;
            continue;
        }
        std::string name;
        std::string inlineValue;
        bool hasInline = false;
        if (arg.compare(0, 2, "--") == 0) {
            name = arg.substr(2);
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name = name.substr(0, eq);
                hasInline = true;
            }
            if (name.size() < 2) throw ToolError(command_ + ": unknown option '" + arg + "'");
        } else {
            name = arg.substr(1);
            if (name.size() != 1) throw ToolError(command_ + ": unknown option '" + arg + "'");
        }
        const OptionDef *item = FindOption(known, name);
        if (item == nullptr) throw ToolError(command_ + ": unknown option '" + arg + "'");
        std::string value;
        if (item->takesValue) {
            if (hasInline) {
                value = inlineValue;
            } else {
                if (i + 1 >= args.size()) {
                    throw ToolError(command_ + ": option '" + arg + "' needs a value");
                }
                value = args[++i];
            }
        } else if (hasInline) {
            throw ToolError(command_ + ": option '--" + name + "' takes no value");
        }
        std::vector<std::string> &slot = values_[name];
        if (!slot.empty() && !item->repeatable) {
            throw ToolError(command_ + ": option '" + arg + "' given more than once");
        }
        slot.push_back(value);
    }
}

std::string Arguments::value(const std::string &name, const std::string &fallback) const {
    auto it = values_.find(name);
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
    if (positional_.size() > count) {
        throw ToolError(command_ + ": unexpected argument '" + positional_[count] + "'");
    }
}

const char kInputOptionsHelp[] =
    "  --format FORMAT   cgats (default), csv or json\n"
    "  -o FILE           write to FILE (replaced only when the run succeeds)\n"
    "  --factor          spectral values are factors 0..1 instead of percent\n"
    "  --table N         read table N of a CGATS file with several (default 1)\n"
    "  --resample        interpolate spectra that lack 400, 410, ..., 700 nm (Sprague)\n"
    "  --strict          plausibility warnings (factor/percent scale, negative or\n"
    "                    above-100 % values) are errors\n";

std::vector<OptionDef> WithInputOptions(std::vector<OptionDef> own) {
    for (const char *name : {"format", "o", "table"}) own.push_back({name, true, false});
    for (const char *name : {"factor", "resample", "strict"}) own.push_back({name, false, false});
    return own;
}

InputOptions ReadInputOptions(const Arguments &args) {
    InputOptions options;
    options.factors = args.has("factor");
    options.resample = args.has("resample");
    options.strict = args.has("strict");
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
    errno = 0;
    long value = std::strtol(begin, &end, 10);
    if (text.empty() || end == begin || *end != '\0' || errno == ERANGE || value < INT_MIN ||
        value > INT_MAX) {
        throw ToolError("option " + option + ": '" + text + "' is not an integer");
    }
    return static_cast<int>(value);
}

void ParseWeightPair(const std::string &option, const std::string &text, double *first,
                     double *second) {
    std::vector<std::string> parts = Split(text, ':');
    if (parts.size() != 2) {
        throw ToolError("option " + option + ": expected two weights as A:B, got '" + text + "'");
    }
    *first = ParseDoubleOption(option, parts[0]);
    *second = ParseDoubleOption(option, parts[1]);
}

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
