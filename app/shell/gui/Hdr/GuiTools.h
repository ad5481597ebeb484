#pragma once
// Tool commands: every drawing tool and variant a button or menu item can choose is a GUI command
// flagged as a tool and bound to a tool key (tool id, sub-tool id). The program's own table of
// them, the commands' action and check-mark callbacks, the buttons that stand for the last tool
// chosen in their sub-toolbar, and the pressed state that follows whichever tool is chosen.

#include "CommandStash.h"

#include <cstdint>
#include <string>
#include <vector>

namespace XMLToolbars {

struct ToolDefinition {
    std::uint32_t imageSource = 0;
    int tool = 0;
    std::int16_t subTool = 0;
    const char* name = "";
    CommandNumber commandNumber = 0;
    std::string ownName;  // for rows made at run time; name points into it when set
    const char* Name() const { return ownName.empty() ? name : ownName.c_str(); }
    ToolDefinition() = default;
    ToolDefinition(std::uint32_t source, int toolID, std::int16_t sub, const char* command, CommandNumber number)
        : imageSource(source)
        , tool(toolID)
        , subTool(sub)
        , name(command)
        , commandNumber(number)
    {
    }
    ToolDefinition(std::uint32_t source, int toolID, std::int16_t sub, std::string command, CommandNumber number)
        : imageSource(source)
        , tool(toolID)
        , subTool(sub)
        , commandNumber(number)
        , ownName(std::move(command))
    {
    }
};

// What the tool following needs of a toolbar model: the sub-toolbar ids of its buttons.
class SubToolbarButtons {
public:
    virtual ~SubToolbarButtons() = default;
    virtual std::vector<std::string> GetSubToolbarIDs() const = 0;
};

// The program's tool commands, in table order (the first is "chooseQueryTool_AlternativeGroup");
// the set-up stores the number it registers in each row.
std::vector<ToolDefinition>& ToolDefinitions();
// A GUI command and a tool binding in the current context for each row, up to the first of tool
// kind 0; rows without a number are numbered from 9984 on, at most 512 of them.
void SAddToolDefinitions(const std::vector<ToolDefinition>& tools);
void SSetupToolDefinitions(const std::vector<ToolDefinition>& tools);
// The sub-tool id of a tool the description defines by name: process-wide, from 1000 on, the
// same for a name all run long.
std::int16_t SubToolIDForName(const std::string& name);
// Registers every row's handler once per process (the first row's name tells).
void RegisterToolCommands();
// The handler factories "chooseSubToolHandler" and "chooseToolHandler".
void RegisterToolHandlerFactories();

}  // namespace XMLToolbars

class Document;
class EnableVisitor;

// Brings the GUI commands in line with a newly chosen tool.
void SelectNewXMLTool(int tool, std::int16_t subTool);
void ChooseTool(Document* document, CommandNumber number);
void ChooseSubTool(Document* document, CommandNumber number);
// The tool command last chosen in the sub-toolbar the command's auxiliary data names; 0 for none.
CommandNumber GetSubToolsCommand(CommandNumber number);
SelectionResult SelectIfToolChosen(EnableVisitor* visitor, CommandNumber number, EnableStatus status);
SelectionResult SelectIfSubToolChosen(EnableVisitor* visitor, CommandNumber number, EnableStatus status);
// The commands SelectNewXMLTool last turned on besides the tool itself (tests start from none).
void ClearToolGroupForTesting();
