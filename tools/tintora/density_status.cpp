/*
 * Translates between the spellings of density statuses and responses on the command line and the
 * numbers used for them, and back into text for display. A status is an index into one alias
 * table, which parsing and naming share, so its order fixes the numbering. Parsing ignores case
 * and throws ToolError on unknown words.
 */
#include "density_status.h"

#include <cctype>

#include "command.h"

namespace tool {

namespace {

// Indexed by status.
const char *const kStatusAliases[] = {"A",         "E",    "I",          "T",    "single",
                                      "spectralx", "hifi", "hexachrome", "ccr8", "ccr9"};

std::string Lower(const std::string &text) {
    std::string lower = text;
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

// A single digit is the status itself; otherwise the position of the matching alias is returned,
// so "t" gives 3.
int ParseStatus(const std::string &text) {
    std::string lower = Lower(text);
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return lower[0] - '0';
    for (int status = 0; status < 10; ++status) {
        if (lower == Lower(kStatusAliases[status])) return status;
    }
    throw ToolError("option --status: unknown status '" + text +
                    "' (0..9, A, E, I, T, single, spectralx, hifi, hexachrome, ccr8, ccr9)");
}

// The status must lie in 0..9, as ParseStatus returns it; the index is not checked.
std::string StatusName(int status) { return kStatusAliases[status]; }

// Names are tried first and give their row, so "red" and "cyan" both return 1. A number is
// returned unchanged, without regard to the status.
int ParseResponse(const std::string &option, const std::string &text) {
    static const char *const kNames[4][4] = {{"visual", "v", "vis", "neutral"},
                                             {"cyan", "c", "red", "r"},
                                             {"magenta", "m", "green", "g"},
                                             {"yellow", "y", "blue", "b"}};
    std::string lower = Lower(text);
    for (int response = 0; response < 4; ++response) {
        for (const char *name : kNames[response]) {
            if (lower == name) return response;
        }
    }
    // At most four digits pass, so the conversion cannot overflow and a sign is refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 4) {
        throw ToolError("option " + option + ": '" + text +
                        "' is not a response (visual, cyan, magenta, yellow, or a number)");
    }
    return ParseIntOption(option, text);
}

// For statuses 4 and 5 the response is a number to print: 560 becomes "560 nm" or "index 560".
// Elsewhere 0..8 have names and other values appear as plain numbers.
std::string ResponseName(int status, int response) {
    if (status == 4) return std::to_string(response) + " nm";
    if (status == 5) return "index " + std::to_string(response);
    static const char *const kNames[] = {"visual", "cyan",         "magenta",
                                         "yellow", "hifi 4",       "hifi 5",
                                         "hifi 6", "hexachrome 7", "hexachrome 8"};
    if (response < 0 || response > 8) return std::to_string(response);
    return kNames[response];
}

std::string StatusLabel(int status) {
    return std::string(kStatusAliases[status]) + " (" + std::to_string(status) + ")";
}

}  // namespace tool
