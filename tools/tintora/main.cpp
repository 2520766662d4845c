// tintora: colour-measurement calculations on CGATS spectral files.
// Subcommands register themselves (see command.h); this file only dispatches
// and prints help, results and errors.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "command.h"

namespace {

void PrintOverview(std::FILE *stream) {
    std::fprintf(stream,
                 "usage: tintora COMMAND [ARGS...]\n"
                 "       tintora COMMAND --help\n\n"
                 "Colour-measurement calculations on spectral CGATS.17 files "
                 "(SPECTRAL_NM400 ... SPECTRAL_NM700).\n\ncommands:\n");
    for (const tool::CommandInfo &info : tool::Commands()) {
        std::fprintf(stream, "  %-14s %s\n", info.name, info.summary);
    }
    std::fprintf(stream,
                 "\nexit status: 0 success, 1 a tolerance was exceeded (compare), "
                 "2 usage or input error\n");
}

const tool::CommandInfo *FindCommand(const std::string &name) {
    for (const tool::CommandInfo &info : tool::Commands()) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

bool WriteAll(const std::string &text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        return false;
    }
    return std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintOverview(stderr);
        return tool::kExitUsage;
    }
    const std::string &name = args[0];
    if (name == "--help" || name == "-h" || name == "help") {
        if (args.size() > 1 && FindCommand(args[1]) != nullptr) {
            std::fputs(FindCommand(args[1])->usage, stdout);
            return tool::kExitOk;
        }
        PrintOverview(stdout);
        return tool::kExitOk;
    }
    const tool::CommandInfo *command = FindCommand(name);
    if (command == nullptr) {
        std::fprintf(stderr, "tintora: unknown command '%s' (see 'tintora --help')\n",
                     name.c_str());
        return tool::kExitUsage;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const std::string &arg : rest) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(command->usage, stdout);
            return tool::kExitOk;
        }
        if (arg == "--") break;
    }
    tool::CommandResult result;
    try {
        result = command->run(rest);
    } catch (const tool::ToolError &error) {
        std::fprintf(stderr, "tintora: %s\n", error.what());
        return tool::kExitUsage;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tintora: internal error: %s\n", error.what());
        return tool::kExitUsage;
    }
    if (!WriteAll(result.out)) {
        std::fprintf(stderr, "tintora: cannot write to standard output\n");
        return tool::kExitUsage;
    }
    return result.status;
}
