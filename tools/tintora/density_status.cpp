/*
 * Translates between density status numbers and their names through one table whose position is
 * the number. Parsing lower-cases both sides, so 'e', 'E' and '1' all give 1, while the label
 * keeps the spelling of the table.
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
    for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

int ParseStatus(const std::string &text) {
    std::string lower = Lower(text);
    // Only a single digit is a number here; '10' falls through to the aliases and is refused.
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9') return lower[0] - '0';
    for (int status = 0; status < 10; ++status) {
        if (lower == Lower(kStatusAliases[status])) return status;
    }
    throw ToolError("option --status: unknown status '" + text +
                    "' (0..9, A, E, I, T, single, spectralx, hifi, hexachrome, ccr8, ccr9)");
}

// The status indexes the table unchecked, so it must be 0..9, the range ParseStatus returns.
std::string StatusLabel(int status) {
    return std::string(kStatusAliases[status]) + " (" + std::to_string(status) + ")";
}

}  // namespace tool
