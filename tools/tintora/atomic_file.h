// Writing an output file completely or not at all.
#ifndef TINTORA_TOOL_ATOMIC_FILE_H
#define TINTORA_TOOL_ATOMIC_FILE_H

#include <string>

namespace tool {

// Writes `content` to a new temporary file beside `path` and renames it over
// `path` only when every write, the flush to disk and the close succeeded, so
// that readers see the old file or the whole new one, never a part. On
// failure the temporary file is removed and ToolError names `path`.
void WriteFileAtomically(const std::string &path, const std::string &content);

}  // namespace tool

#endif  // TINTORA_TOOL_ATOMIC_FILE_H
