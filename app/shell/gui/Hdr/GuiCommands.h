#pragma once
// GUI commands: the description's items and buttons name a command by the name the program
// registered it under; the context keeps one command object per number, which is also a status
// broadcaster so that every element bound to it shows the same toggle state. Command sets add
// key equivalents, tooltips, auxiliary data, commands whose handler a named factory makes, and
// tools defined by a "MajorTool" entry. Main thread only.

#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "GuiTexts.h"
#include "GuiXml.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ToolbarContext {

class Command : public XMLBasedObject, public StatusBroadcaster {
public:
    explicit Command(const CommandDefinition& definition);
    Command();
    // Forgets itself in the current context's map when the map still points to it.
    ~Command() override;

    // A plain command loaded from the element (the caller owns it).
    static Command* SCreate(const LiteXMLNode& node);

    bool SetProperty(const std::string& name, const std::string& value) override;
    // Sends the number plus the offset with the text.
    virtual void Fire(const std::string& text, int offset);

    CommandNumber GetCommandNumber() const { return m_commandNumber; }
    bool IsTool() const { return m_tool; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetGraphicID() const { return m_graphicID; }
    void SetGraphicID(const std::string& id) { m_graphicID = id; }
    // The cached graphic of the graphic id; empty without one.
    std::shared_ptr<Graphic> GetAssociatedGraphic() const;

    // ---- on the current context ----
    static void SAddCommand(const CommandDefinition& definition);
    // The command of the element's "command" name, made from the element on first request.
    static Command* SGetCommand(const LiteXMLNode& element);
    static Command* SGetCommandForID(CommandNumber number);
    static bool SFire(CommandNumber number, const std::string& text, int offset, StatusListener* firing);
    // The listener firing a command, set only during SFire.
    static StatusListener* SGetFiringObject();
    static std::optional<std::string> SGetUserViewableString(CommandNumber number);
    static std::shared_ptr<AuxData> SGetAuxDataForCommand(CommandNumber number);
    static void SSetAuxDataForCommand(CommandNumber number, const std::shared_ptr<AuxData>& data);
    static void SSetCommandToggle(CommandNumber number, bool on);
    static void SSetCurrentTool(CommandNumber number);
    static std::string SGetCurrentToolIdentifier();
    static CommandNumber SGetCurrentToolForSource(std::uint32_t imageSource);
    static CommandNumber SGetCommandIDForSource(std::uint32_t imageSource)
    {
        return SGetCurrentToolForSource(imageSource);
    }
    static Command* SGetCommandForSource(std::uint32_t imageSource);
    static void SSetCurrentToolForSource(CommandNumber number);
    static void SSetInitialToolForSource(const std::string& name, std::uint32_t imageSource);
    static std::uint32_t SGetImageSourceEnum(CommandNumber number);
    static void SAssociateWithGraphic(CommandNumber number, const std::string& graphicID);
    static std::uint32_t SGetKeyForCommand(CommandNumber number);
    static CommandNumber SGetCommandForTool(int tool, std::int16_t subTool);

    // How a fired command reaches the program; the default runs the registry's handler on the
    // front document.
    using Sender = CommandStatus (*)(CommandNumber number, const std::string& text);
    static void SSetSender(Sender sender);
    // The text goes into the number's auxiliary data, the command runs, a failure is reported and
    // the GUI is marked stale; true when the command reported no error.
    static bool SSendCommand(CommandNumber number, const std::string& text);

private:
    CommandNumber m_commandNumber = 0;
    bool m_tool = false;
    std::string m_graphicID;
    std::string m_name;
};

// A key equivalent: "keyCharacter" with "shiftDown", "optionDown" and "commandDown" (on unless
// written otherwise); "platformSpecific" other than "Mac" keeps it off this platform.
class CommandAccelerator : public XMLBasedObject {
public:
    static constexpr std::uint32_t kShift = 0x20000;
    static constexpr std::uint32_t kOption = 0x40000;
    static constexpr std::uint32_t kCommand = 0x80000;

    static std::shared_ptr<CommandAccelerator> SCreate(const LiteXMLNode& node, CommandNumber number);
    bool SetProperty(const std::string& name, const std::string& value) override;

    // The character code of a key name; 0 for a name that is not a key.
    static std::uint16_t STranslatePlatformKey(const std::string& name);
    // The platform's display name of a key: none here.
    static std::optional<std::string> STranslatePlatformName(const std::string& name);

    CommandNumber GetCommandNumber() const { return m_commandNumber; }
    std::uint16_t GetKeyCode() const { return m_keyCode; }
    bool HasShift() const { return m_shift; }
    bool HasOption() const { return m_option; }
    bool HasCommand() const { return m_command; }
    bool IsValidOnThisPlatform() const { return m_validOnThisPlatform; }
    const std::optional<std::string>& GetKeyName() const { return m_keyName; }
    std::uint32_t GetAcceleratorKey() const;

private:
    CommandNumber m_commandNumber = 0;
    std::uint16_t m_keyCode = 0;
    bool m_shift = false;
    bool m_option = false;
    bool m_command = true;
    bool m_validOnThisPlatform = true;
    std::optional<std::string> m_keyName;
};

// The element "CommandDefinition" of a command set.
class XMLCommand : public XMLBasedObject {
public:
    static std::shared_ptr<XMLCommand> SCreate(const LiteXMLNode& node);
    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    bool Complete(const LiteXMLNode& node) override;

    // A command with a handler factory is numbered from the dynamic pool on first request, once.
    CommandNumber GetCommandNumber();
    CommandNumber AllocateDynamicCommandNumber();
    std::shared_ptr<Tooltip> GetAppropriateTooltip(bool longWanted) const;
    const std::shared_ptr<CommandAccelerator>& GetAccelerator() const { return m_accelerator; }
    const std::string& GetCommandName() const { return m_commandName; }
    const std::string& GetHandlerName() const { return m_handlerName; }

private:
    std::shared_ptr<CommandAccelerator> m_accelerator;
    CommandNumber m_commandNumber = 0;
    bool m_numberAllocated = false;
    std::string m_commandName;
    std::string m_handlerName;
    std::shared_ptr<Tooltip> m_longTooltip;
    std::shared_ptr<Tooltip> m_tooltip;
};

class CommandSet : public XMLBasedObject {
public:
    static std::shared_ptr<CommandSet> SCreate();
    // Loaded and merged into the current context.
    static std::shared_ptr<CommandSet> SCreate(const LiteXMLNode& node);
    // A top-level "CommandSet": loads it and hands its "MajorTool" definitions to the tools.
    static bool SLoadCommands(const LiteXMLNode& node);
    static std::shared_ptr<XMLCommand> SGetDefinitionForName(const std::string& name);

    bool AddSubelement(const std::shared_ptr<LiteXMLNode>& element) override;
    std::shared_ptr<XMLCommand> GetDefinitionForName(const std::string& name) const;
    void AddCommandDefinition(const std::shared_ptr<XMLCommand>& definition);
    // The last definition claiming a key combination wins.
    void AddAccelerator(const std::shared_ptr<CommandAccelerator>& accelerator);
    // A new set: this one's entries, then the other's replacing equal names and keys.
    std::shared_ptr<CommandSet> Merge(const CommandSet& other) const;

    const std::map<std::string, std::shared_ptr<XMLCommand>>& GetDefinitions() const { return m_definitions; }
    const std::map<std::uint32_t, std::shared_ptr<CommandAccelerator>>& GetAccelerators() const
    {
        return m_accelerators;
    }
    // The accelerator of that key code and modifier bits; none when no definition claims it.
    std::shared_ptr<CommandAccelerator> FindAccelerator(std::uint32_t key) const;

private:
    std::map<std::string, std::shared_ptr<XMLCommand>> m_definitions;
    std::map<std::uint32_t, std::shared_ptr<CommandAccelerator>> m_accelerators;
};

// "platformSpecific" names the one platform an element is for; this one answers to "Mac".
bool IsValidOnThisPlatform(const std::string& platform);

// Commands bound to a toolbar by the property "toolbarID" of their auxiliary data.
void ToolbarShowHideToggleHandler(Document* document, CommandNumber number);
SelectionResult SelectIfToolbarShowing(EnableVisitor* visitor, CommandNumber number, EnableStatus status);
bool IsToolbarValid(const std::shared_ptr<AuxData>& data);
// The data source holding a colour command's colour: "whichColorSource" by tag, else
// "MenuItemGraphicTag" by id; 0 for none.
std::uint32_t GetEnumeratedGraphicFromAux(const std::shared_ptr<AuxData>& data);
bool IsColorAuxDataValid(const std::shared_ptr<AuxData>& data);
// A colour command: its colour (the swatch of its data source) applied to the document's selection,
// and its check mark: 2 when that colour is the selection's only colour, 1 when one of several.
void SetColorToSelection(Document* document, CommandNumber number);
SelectionResult SelectIfColorInSelection(EnableVisitor* visitor, CommandNumber number, EnableStatus status);
// The colour command factory ("setColorHandler").
void RegisterColorFactory();
// The toolbar toggle factories.
void RegisterToolbarToggleFactories();

// The tool id of a tool name of the description; 41 (no tool) for any other name.
int StringToToolType(const std::string& name);
inline constexpr int kNoTool = 41;

}  // namespace ToolbarContext
