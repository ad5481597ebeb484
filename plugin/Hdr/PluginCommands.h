#pragma once
// Commands inside the browser: key equivalents looked up in the GUI description, and commands
// fired after a zero delay on the main loop, one at a time (one that arrives while another is
// pending is dropped, not queued). Main thread only.

#include "CommandStash.h"

#include <cstdint>
#include <memory>

class Document;
namespace ToolbarContext {
class CommandAccelerator;
class CommandSet;
}  // namespace ToolbarContext

// The accelerator stored under exactly the key: the character plus 0x20000 for shift, 0x40000 for
// option and 0x80000 for command; none when the set has no such key.
std::shared_ptr<ToolbarContext::CommandAccelerator> GetAcceleratorForKeyPress(const ToolbarContext::CommandSet& set,
                                                                              std::uint16_t character, bool shift,
                                                                              bool option, bool command);
// The same in the command definitions of the current GUI description (none without any).
std::shared_ptr<ToolbarContext::CommandAccelerator> SGetAcceleratorForKeyPress(std::uint16_t character, bool shift,
                                                                               bool option, bool command);

// Schedules the command for the document after a zero delay; false, doing nothing, while a
// command fired earlier has not run yet.
bool FireDelayedCommand(CommandNumber command, Document* document);
// Whether a fired command is still waiting to run.
bool IsDelayedCommandPending();
