// tintora: colour-measurement calculations on measurement files.
// The table of subcommands, dispatch, and the help, version and error
// output; each subcommand lives in its cmd_*.cpp.
#include <dlfcn.h>
#include <tintora.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "command.h"
#include "commands.h"

namespace {

// In the order the overview lists them.
const tool::CommandInfo *const kCommands[] = {
    &tool::kColourCommand,       &tool::kCompareCommand, &tool::kDensityCommand,
    &tool::kPrintControlCommand, &tool::kPredictCommand, &tool::kReportCommand,
};

// The stream is a parameter because the same text serves two outcomes: main sends it to stderr
// when no command was given and to stdout when help was asked for.
void PrintOverview(std::FILE *stream) {
    std::fprintf(stream,
                 "usage: tintora COMMAND [ARGS...]\n"
                 "       tintora COMMAND --help\n\n"
                 "       tintora --version\n\n"
                 "Colour-measurement calculations on measurement files: CGATS.17, ArgyllCMS\n"
                 ".ti3/.sp and CSV with a header row.\n\ncommands:\n");
    for (const tool::CommandInfo *info : kCommands) {
        std::fprintf(stream, "  %-14s %s\n", info->name, info->summary);
    }
    std::fprintf(stream,
                 "\nexit status: 0 success, 1 a tolerance was exceeded (compare, report), "
                 "2 usage or input error\n");
}

void PrintUsage(const tool::CommandInfo &command) {
    std::fputs(command.usage, stdout);
    // Only the options the command takes: the report writes HTML, no --format.
    std::string options = tool::kInputOptionsHelp;
    if (!command.writesTables) {
        // The cut runs from the entry's indent through its newline, so one line of help goes. Were
        // the entry the last text without a newline, npos + 1 would wrap to 0 and the huge count
        // would make erase cut to the end.
        size_t format = options.find("  --format");
        if (format != std::string::npos)
            options.erase(format, options.find('\n', format) + 1 - format);
    }
    std::printf(
        "\nInput and output (every command):\n%s"
        "Input files: CGATS.17, ArgyllCMS .ti3/.sp, CSV with a header row (see tintora(1)).\n",
        options.c_str());
}

// Matches the exact spelling, case included. The result points into the static command table, so
// callers do not own it; null means an unknown name.
const tool::CommandInfo *FindCommand(const std::string &name) {
    for (const tool::CommandInfo *info : kCommands) {
        if (name == info->name) return info;
    }
    return nullptr;
}

// Help and versions go to stdout like any output: a failed write is an error.
int FinishStdout() {
    // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
    // that failed earlier.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tintora: cannot write to standard output\n");
        return tool::kExitUsage;
    }
    return tool::kExitOk;
}

// The library has no version export: its file name carries the version the
// loader found, next to the one the tool was built with.
void PrintVersion() {
    std::printf("tintora tool %s\n", TINTORA_TOOL_VERSION);
    Dl_info info;
    // The address of a library function lets dladdr find the file it was loaded from. realpath
    // then follows symbolic links, and the unresolved name is used if that fails.
    if (dladdr(reinterpret_cast<void *>(&ReflToXYZ), &info) != 0 && info.dli_fname != nullptr) {
        char resolved[PATH_MAX];
        const char *file =
            realpath(info.dli_fname, resolved) != nullptr ? resolved : info.dli_fname;
        std::printf("library %s (built against %s)\n", file, TINTORA_TOOL_VERSION);
    } else {
        std::printf("library built against %s\n", TINTORA_TOOL_VERSION);
    }
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintOverview(stderr);
        return tool::kExitUsage;
    }
    const std::string &name = args[0];
    if (name == "--version") {
        PrintVersion();
        return FinishStdout();
    }
    if (name == "--help" || name == "-h" || name == "help") {
        // An unknown name after help is no error: the overview is printed instead.
        if (args.size() > 1 && FindCommand(args[1]) != nullptr) {
            PrintUsage(*FindCommand(args[1]));
            return FinishStdout();
        }
        PrintOverview(stdout);
        return FinishStdout();
    }
    const tool::CommandInfo *command = FindCommand(name);
    if (command == nullptr) {
        std::vector<std::string> names;
        for (const tool::CommandInfo *info : kCommands) names.push_back(info->name);
        std::string closest = tool::ClosestWord(name, names);
        // The temporary string behind c_str() lives until the end of the whole fprintf call, so
        // the pointer stays valid.
        std::fprintf(stderr, "tintora: unknown command '%s'%s (see 'tintora --help')\n",
                     name.c_str(),
                     closest.empty() ? "" : ("; did you mean '" + closest + "'?").c_str());
        return tool::kExitUsage;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help wins over running the command, even if other arguments are wrong. The scan does not
    // know which arguments are option values, so a value of "-h" before "--" also asks for help.
    for (const std::string &arg : rest) {
        if (arg == "--help" || arg == "-h") {
            PrintUsage(*command);
            return FinishStdout();
        }
        if (arg == "--") break;
    }
    tool::CommandResult result;
    // Handlers are tried in order, so ToolError stays first to keep input errors from being
    // reported as internal ones.
    try {
        result = command->run(rest);
    } catch (const tool::ToolError &error) {
        std::fprintf(stderr, "tintora: %s\n", error.what());
        return tool::kExitUsage;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tintora: internal error: %s\n", error.what());
        return tool::kExitUsage;
    }
    return result.status;
}
