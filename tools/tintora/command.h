// Argument parsing, the description of a subcommand and the error type
// shared by all subcommands of the tintora tool.
#ifndef TINTORA_TOOL_COMMAND_H
#define TINTORA_TOOL_COMMAND_H

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "measurement_input.h"

namespace tool {

// Exit statuses of the tool.
constexpr int kExitOk = 0;
constexpr int kExitToleranceExceeded = 1;  // compare --tolerance: a pair is over the limit
constexpr int kExitUsage = 2;              // bad arguments or bad input data

// An error that ends the run: main prints "tintora: <message>" on stderr and
// exits with kExitUsage. The message is one line and names the file when the
// problem lies in one.
class ToolError : public std::runtime_error {
  public:
    explicit ToolError(const std::string &message) : std::runtime_error(message) {}
};

// One option a subcommand accepts. Names are given without the leading
// dashes; a one-letter name is written "-x", a longer one "--name".
struct OptionDef {
    std::string name;
    bool takesValue;
    bool repeatable;
};

// Parsed command line of one subcommand.
class Arguments {
  public:
    Arguments(const std::string &command, const std::vector<std::string> &args,
              const std::vector<OptionDef> &known);

    const std::vector<std::string> &positional() const { return positional_; }
    bool has(const std::string &name) const { return values_.count(name) != 0; }
    // The value of a single-valued option, or fallback when it was not given.
    std::string value(const std::string &name, const std::string &fallback) const;
    // All values of a repeatable option in command-line order.
    std::vector<std::string> values(const std::string &name) const;
    bool helpRequested() const { return help_; }

    // Throws a usage error unless exactly `count` positional arguments were given.
    void expectPositional(size_t count, const std::string &what) const;
    // The same for arguments with names (e.g. STANDARD, SAMPLE): a missing one
    // is named.
    void expectPositional(const std::vector<std::string> &names) const;

  private:
    std::string command_;
    std::vector<std::string> positional_;
    std::map<std::string, std::vector<std::string>> values_;
    bool help_ = false;
};

// Exit status of a subcommand that ran to its end; it has written and
// committed its own output (see output_file.h).
struct CommandResult {
    int status = kExitOk;
};

using CommandFunction = CommandResult (*)(const std::vector<std::string> &args);

struct CommandInfo {
    const char *name;
    const char *summary;
    const char *usage;  // full help text of the subcommand
    CommandFunction run;
    bool writesTables = true;  // takes --format (the report writes HTML)
};

// The options of every command that reads measurement files, added to its
// own: --format, --factor, --table, --resample, --strict and -o.
std::vector<OptionDef> WithInputOptions(std::vector<OptionDef> own);
InputOptions ReadInputOptions(const Arguments &args);
// Help text of those options.
extern const char kInputOptionsHelp[];

// Number parsing for option values; throw a usage error naming the option.
double ParseDoubleOption(const std::string &option, const std::string &text);
int ParseIntOption(const std::string &option, const std::string &text);
// "A:B" pairs of doubles, for weights such as --cmc 2:1.
void ParseWeightPair(const std::string &option, const std::string &text, double *first,
                     double *second);
// The candidate closest to a mistyped word (edit distance, a swap of two
// neighbours counting one), or "" when none is close.
std::string ClosestWord(const std::string &word, const std::vector<std::string> &candidates);

// Splits text at each separator character.
std::vector<std::string> Split(const std::string &text, char separator);

}  // namespace tool

#endif  // TINTORA_TOOL_COMMAND_H
