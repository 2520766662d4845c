/*
 * Maps illuminant and observer names to a single index and back. The table position k and the
 * observer are packed as 2k for '/2' and 2k + 1 for '/10', and parsing, naming and the range
 * checks all rely on that packing. Reordering the table would therefore change the meaning of
 * every index.
 */
#include "illuminant_names.h"

#include <cctype>

#include "command.h"

namespace tool {

namespace {

// Illuminants in IlluminantObserver order; entry k covers indices 2k and 2k+1.
const char *const kIlluminants[] = {"A", "C", "D50", "D65", "F2", "F7", "F11", "NB", "D75"};
constexpr int kIlluminantCount = sizeof(kIlluminants) / sizeof(kIlluminants[0]);

std::string Upper(const std::string &text) {
    std::string result = text;
    for (char &c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

}  // namespace

int ParseIlluminantObserver(const std::string &text) {
    // One or two digits are a bare index, short enough that stoi cannot overflow. '17' gives 17,
    // while '18' is past the nine pairs and gives -1.
    if (!text.empty() && text.size() <= 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
        std::isdigit(static_cast<unsigned char>(text.back()))) {
        int index = std::stoi(text);
        return index < 2 * kIlluminantCount ? index : -1;
    }
    size_t slash = text.find('/');
    if (slash == std::string::npos) return -1;
    std::string illuminant = Upper(text.substr(0, slash));
    // The observer must match exactly, so '2 ' or '02' is refused, whereas the illuminant ignores
    // case.
    std::string observer = text.substr(slash + 1);
    int observerOffset;
    if (observer == "2") {
        observerOffset = 0;
    } else if (observer == "10") {
        observerOffset = 1;
    } else {
        return -1;
    }
    for (int k = 0; k < kIlluminantCount; ++k) {
        // 'd65/10' becomes 'D65' at k = 3 with offset 1, so the index is 7.
        if (illuminant == kIlluminants[k]) return 2 * k + observerOffset;
    }
    return -1;
}

int RequireIlluminantObserver(const std::string &context, const std::string &option,
                              const std::string &text) {
    int index = ParseIlluminantObserver(text);
    if (index < 0) {
        throw ToolError(context + ": option " + option + ": unknown illuminant '" + text + "' (" +
                        IlluminantNameList() + ", or an index 0..17)");
    }
    return index;
}

std::string IlluminantObserverName(int index) {
    if (index < 0 || index >= 2 * kIlluminantCount) return "?";
    return std::string(kIlluminants[index / 2]) + (index % 2 == 0 ? "/2" : "/10");
}

std::string IlluminantNameList() {
    std::string list;
    for (int k = 0; k < kIlluminantCount; ++k) {
        if (k > 0) list += ", ";
        list += kIlluminants[k];
    }
    return list + " with /2 or /10";
}

}  // namespace tool
