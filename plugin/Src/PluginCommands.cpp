/*
 * Maps key presses to toolbar accelerators and runs commands later from a zero-delay event loop
 * timer. At most one delayed command is outstanding: scheduling takes a mutex that the timer
 * callback releases after the command ends, and requests made in between are refused, not queued.
 */
#include "PluginCommands.h"

#include "CommandDispatch.h"
#include "Document.h"
#include "GuiCommands.h"
#include "GuiContext.h"

#include "compatEvents.h"

#include <mutex>

namespace {

// Held from the moment a command is scheduled until it has run; only ever tried, never waited on.
std::mutex sCommandInProgress;

}  // namespace

std::shared_ptr<ToolbarContext::CommandAccelerator> GetAcceleratorForKeyPress(const ToolbarContext::CommandSet& set,
                                                                              std::uint16_t character, bool shift,
                                                                              bool option, bool command)
{
    // The lookup key is the character code plus one constant for each modifier held, so shift and
    // option together add both. The accelerator map must be keyed by the same sum.
    std::uint32_t key = character;
    if (shift)
        key += ToolbarContext::CommandAccelerator::kShift;
    if (option)
        key += ToolbarContext::CommandAccelerator::kOption;
    if (command)
        key += ToolbarContext::CommandAccelerator::kCommand;
    const auto& accelerators = set.GetAccelerators();
    const auto found = accelerators.find(key);
    return found == accelerators.end() ? nullptr : found->second;
}

std::shared_ptr<ToolbarContext::CommandAccelerator> SGetAcceleratorForKeyPress(std::uint16_t character, bool shift,
                                                                               bool option, bool command)
{
    const std::shared_ptr<ToolbarContext::CommandSet> definitions = ToolbarContext::Context::SGetCommandDefinitions();
    if (!definitions)
        return nullptr;
    return GetAcceleratorForKeyPress(*definitions, character, shift, option, command);
}

// Returns false if the request was dropped. The document pointer is captured raw, so the document
// must outlive the wait, and the timer must fire on the scheduling thread because a std::mutex has
// to be unlocked by the thread that locked it.
bool FireDelayedCommand(CommandNumber command, Document* document)
{
    if (!sCommandInProgress.try_lock())
        return false;
    compat::InstallEventLoopTimer(0, 0, [command, document](compat::EventLoopTimerRef timer) {
        // The captures are copied to locals first, so nothing after the timer's removal depends on
        // the closure.
        const CommandNumber number = command;
        Document* target = document;
        compat::RemoveEventLoopTimer(timer);
        // The lock goes even when the command throws, so later commands are not dropped for ever.
        const std::unique_lock<std::mutex> release(sCommandInProgress, std::adopt_lock);
        HandleCommand(number, target);
    });
    return true;
}

// Probes by trying the lock and giving it straight back; true covers a command that is running as
// well as one still waiting.
bool IsDelayedCommandPending()
{
    if (!sCommandInProgress.try_lock())
        return true;
    sCommandInProgress.unlock();
    return false;
}
