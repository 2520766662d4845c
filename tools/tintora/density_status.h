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
// Its letter or name alone: "A", "E", "I", "T", "single", ... "ccr9".
std::string StatusName(int status);

// A response by name or number: visual (v), cyan (c, red, r), magenta (m,
// green, g), yellow (y, blue, b), or an index (status 4: a wavelength in nm,
// status 5: a wavelength index). Throws ToolError naming `option`.
int ParseResponse(const std::string &option, const std::string &text);
// The response as people name it: "visual", "cyan" (the red filter, which
// measures cyan ink), "magenta", "yellow", "hifi 4" ... "hexachrome 8"; for
// statuses 4 and 5 the wavelength ("550 nm") or its index ("index 15").
std::string ResponseName(int status, int response);

}  // namespace tool

#endif  // TINTORA_TOOL_DENSITY_STATUS_H
