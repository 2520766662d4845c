// The subcommands of the tool: each cmd_*.cpp defines its entry, and main.cpp
// lists them in the order the overview shows.
#ifndef TINTORA_TOOL_COMMANDS_H
#define TINTORA_TOOL_COMMANDS_H

#include "command.h"

namespace tool {

extern const CommandInfo kColourCommand;
extern const CommandInfo kCompareCommand;
extern const CommandInfo kDensityCommand;
extern const CommandInfo kPrintControlCommand;
extern const CommandInfo kPredictCommand;
extern const CommandInfo kReportCommand;

}  // namespace tool

#endif  // TINTORA_TOOL_COMMANDS_H
