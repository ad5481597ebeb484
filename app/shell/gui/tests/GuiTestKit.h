#pragma once
// What the GUI model tests share: a fresh current context whose commands go to a recorder
// instead of the registry, registry commands made for a test, and elements parsed from text.

#include "CommandStash.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiXml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace guikit {

inline std::shared_ptr<LiteXMLNode> Root(const std::string& text)
{
    return LiteXMLParser::SCreate(text)->GetNthElement(0);
}

// The commands sent since the fixture began, with their texts.
inline std::vector<std::pair<CommandNumber, std::string>>& Sent()
{
    static std::vector<std::pair<CommandNumber, std::string>> sent;
    return sent;
}

inline CommandStatus RecordSend(CommandNumber number, const std::string& text)
{
    Sent().emplace_back(number, text);
    return 0;
}

inline void DoNothing(Document*, CommandNumber) { }
inline EnableStatus Enabled(EnableVisitor*) { return kEnabled; }

class ContextTest : public ::testing::Test {
protected:
    ContextTest()
    {
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        context = ToolbarContext::Context::SCreate(30);
        ToolbarContext::Context::SSetCurrentContext(context);
        ToolbarContext::Command::SSetSender(RecordSend);
        Sent().clear();
    }
    ~ContextTest() override
    {
        ToolbarContext::Command::SSetSender(nullptr);
        ToolbarContext::Context::SSetCurrentContext(nullptr);
        for (const CommandNumber number : registered)
            RemoveHandler(number);
    }
    // A registry command of that number and name, removed when the test ends.
    void Register(CommandNumber number, const std::string& name, EnableCallback enable = Enabled)
    {
        auto* handler = new VoidCommandHandlerDocCmd(number, name, DoNothing, enable, nullptr);
        handler->SetOwned(true);
        registered.push_back(number);
    }
    std::shared_ptr<ToolbarContext::Context> context;
    std::vector<CommandNumber> registered;
};

}  // namespace guikit
