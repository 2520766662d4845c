// Names of the library's illuminant/observer pairs (IlluminantObserver 0..17).
#ifndef TINTORA_TOOL_ILLUMINANT_NAMES_H
#define TINTORA_TOOL_ILLUMINANT_NAMES_H

#include <string>

namespace tool {

// Parses "D50/2", "d65/10", "A/2", "F11/10", "NB/2" (the narrow-band lamp),
// "D75/10" and so on into the IlluminantObserver index (even: 2 degree
// observer, odd: 10 degree). A bare index 0..17 is accepted as well.
// Returns -1 for anything else.
int ParseIlluminantObserver(const std::string &text);

// ParseIlluminantObserver for an option value; throws ToolError naming the
// input file (`context`), the option and the accepted names when the text is
// not one of them.
int RequireIlluminantObserver(const std::string &context, const std::string &option,
                              const std::string &text);

// The canonical name of an index 0..17, e.g. "D65/10"; "?" for others.
std::string IlluminantObserverName(int index);

// Names accepted by ParseIlluminantObserver, for help and error texts.
std::string IlluminantNameList();

}  // namespace tool

#endif  // TINTORA_TOOL_ILLUMINANT_NAMES_H
