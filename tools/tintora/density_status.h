// Density statuses as the density commands take them: a number 0..9 or its
// alias, in any case.
#ifndef TINTORA_TOOL_DENSITY_STATUS_H
#define TINTORA_TOOL_DENSITY_STATUS_H

#include <string>

namespace tool {

// Throws ToolError for anything that is not a status or alias.
int ParseStatus(const std::string &text);

// The status as a page shows it, e.g. "E (1)".
std::string StatusLabel(int status);

}  // namespace tool

#endif  // TINTORA_TOOL_DENSITY_STATUS_H
