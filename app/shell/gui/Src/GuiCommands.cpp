#include "GuiCommands.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CwAlert.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "GuiMenus.h"
#include "GuiTools.h"
#include "GuiUpdate.h"
#include "PlatformHooks.h"
#include "TextEnabling.h"
#include "ToolbarLayout.h"
#include "ZVColor.h"
#include "ZvShellService.h"
#include "ZvStatusStyle.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

#include <optional>
#include <set>
#include <utility>

namespace ToolbarContext {

namespace {

StatusListener* sFiringObject = nullptr;

CommandStatus SendToRegistry(CommandNumber number, const std::string&)
{
    return HandleCommand(number, ZvServices::View()->FrontDocument());
}

Command::Sender& CurrentSender()
{
    static Command::Sender sender = SendToRegistry;
    return sender;
}

}  // namespace

// ---- Command ----

Command::Command() = default;

Command::Command(const CommandDefinition& definition)
    : m_commandNumber(definition.commandNumber)
    , m_tool(definition.tool)
    , m_name(definition.name)
{
    m_imageSource = definition.imageSource;
}

Command::~Command()
{
    // No shared copy here: the context may be going away with the program's statics.
    if (Context* context = Context::SGetCurrentContextPointer())
        context->RemoveCommand(this);
}

Command* Command::SCreate(const LiteXMLNode& node)
{
    auto* command = new Command;
    command->Load(node);
    return command;
}

bool Command::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name != "command")
        return false;
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    const auto& definitions = context ? context->GetCommandDefinitionMap() : std::map<std::string, CommandDefinition>{};
    if (const auto it = definitions.find(value); context && it != definitions.end()) {
        m_commandNumber = it->second.commandNumber;
        m_tool = it->second.tool;
        m_imageSource = it->second.imageSource;
        m_name = it->second.name;
    } else {
        m_commandNumber = 0;
    }
    return true;
}

void Command::Fire(const std::string& text, int offset)
{
    SSendCommand(static_cast<CommandNumber>(static_cast<std::int64_t>(m_commandNumber) + offset), text);
}

std::shared_ptr<Graphic> Command::GetAssociatedGraphic() const
{
    return m_graphicID.empty() ? nullptr : Context::SGetCachedGraphic(m_graphicID);
}

void Command::SAddCommand(const CommandDefinition& definition)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context)
        return;
    auto& definitions = context->GetCommandDefinitionMapNonConst();
    if (definitions.empty())
        definitions["none"] = CommandDefinition{0, false, 0, "none"};
    context->GetCommandSourceMapNonConst()[definition.imageSource] = definition.commandNumber;
    definitions[definition.name] = definition;
    context->SetCommand(definition.commandNumber, new Command(definition));
}

Command* Command::SGetCommand(const LiteXMLNode& element)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context)
        return nullptr;
    const auto& definitions = context->GetCommandDefinitionMap();
    const auto it = definitions.find(element.GetAttributeByTag("command"));
    if (it == definitions.end())
        return nullptr;
    if (Command* existing = SGetCommandForID(it->second.commandNumber))
        return existing;
    Command* command = SCreate(element);
    context->SetCommand(it->second.commandNumber, command);
    return command;
}

Command* Command::SGetCommandForID(CommandNumber number)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context)
        return nullptr;
    const auto it = context->GetCommandMap().find(number);
    return it == context->GetCommandMap().end() ? nullptr : it->second;
}

bool Command::SFire(CommandNumber number, const std::string& text, int offset, StatusListener* firing)
{
    if (!Context::SHasContext())
        return false;
    // A command fired from a handler replaces the firing object and clears it on return.
    struct Firing {
        explicit Firing(StatusListener* listener) { sFiringObject = listener; }
        ~Firing() { sFiringObject = nullptr; }
    } firingScope(firing);
    if (Command* command = SGetCommandForID(number)) {
        command->Fire(text, offset);
        return true;
    }
    SSendCommand(number, text);
    return false;
}

StatusListener* Command::SGetFiringObject() { return sFiringObject; }

std::optional<std::string> Command::SGetUserViewableString(CommandNumber number)
{
    if (const std::shared_ptr<AuxData> data = SGetAuxDataForCommand(number);
        data && data->GetText() && !data->GetText()->empty())
        return data->GetText();
    if (const std::shared_ptr<TextMenuItem> item = Context::SGetMenuItemWithCommand(number))
        return item->GetUserViewableString();
    return std::nullopt;
}

std::shared_ptr<AuxData> Command::SGetAuxDataForCommand(CommandNumber number)
{
    return Context::SGetAuxDataForCommand(number);
}

void Command::SSetAuxDataForCommand(CommandNumber number, const std::shared_ptr<AuxData>& data)
{
    Context::SSetAuxDataForCommand(number, data);
}

void Command::SSetCommandToggle(CommandNumber number, bool on)
{
    if (Command* command = SGetCommandForID(number))
        command->SetListenersToggleState(on);
}

void Command::SSetCurrentTool(CommandNumber number)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context || number == context->GetCurrentToolCommand())
        return;
    if (const CommandNumber old = context->GetCurrentToolCommand(); old != 0)
        SSetCommandToggle(old, false);
    context->SetCurrentToolCommand(number);
    if (number != 0)
        SSetCommandToggle(number, true);
}

std::string Command::SGetCurrentToolIdentifier()
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context || context->GetCurrentToolCommand() == 0)
        return {};
    const Command* command = SGetCommandForID(context->GetCurrentToolCommand());
    return command ? command->GetName() : std::string();
}

CommandNumber Command::SGetCurrentToolForSource(std::uint32_t imageSource)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context)
        return 0;
    const auto it = context->GetCommandSourceMap().find(imageSource);
    return it == context->GetCommandSourceMap().end() ? 0 : it->second;
}

Command* Command::SGetCommandForSource(std::uint32_t imageSource)
{
    const CommandNumber number = SGetCurrentToolForSource(imageSource);
    return number ? SGetCommandForID(number) : nullptr;
}

void Command::SSetCurrentToolForSource(CommandNumber number)
{
    if (const std::shared_ptr<Context> context = Context::SGetCurrentContext())
        context->SetCurrentToolForSource(number);
}

void Command::SSetInitialToolForSource(const std::string& name, std::uint32_t imageSource)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!context || imageSource == 0)
        return;
    const auto& definitions = context->GetCommandDefinitionMap();
    const auto it = definitions.find(name);
    if (it != definitions.end() && (it->second.imageSource == imageSource || it->second.imageSource == 0))
        SSetCurrentToolForSource(it->second.commandNumber);
}

std::uint32_t Command::SGetImageSourceEnum(CommandNumber number)
{
    const Command* command = SGetCommandForID(number);
    return command ? command->GetImageSource() : 0;
}

void Command::SAssociateWithGraphic(CommandNumber number, const std::string& graphicID)
{
    if (Command* command = SGetCommandForID(number))
        command->SetGraphicID(graphicID);
}

std::uint32_t Command::SGetKeyForCommand(CommandNumber number)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    return context ? context->GetKeyForCommand(number) : 0;
}

CommandNumber Command::SGetCommandForTool(int tool, std::int16_t subTool)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    return context ? context->GetCommandForTool(tool, subTool) : 0;
}

void Command::SSetSender(Sender sender) { CurrentSender() = sender ? sender : SendToRegistry; }

bool Command::SSendCommand(CommandNumber number, const std::string& text)
{
    if (number != 0 && !text.empty()) {
        // The argument text travels in the command's auxiliary data.
        std::shared_ptr<AuxData> data = SGetAuxDataForCommand(number);
        if (!data) {
            data = AuxData::SCreate(std::nullopt, {}, nullptr);
            SSetAuxDataForCommand(number, data);
        }
        data->SetText(text);
    }
    // The window-menu commands read the menus' lists: bring them up to date first.
    if (number >= 128 && number <= 136)
        if (Document* front = ZvServices::View()->FrontDocument(); front && ShouldApp_SetMenus(5))
            ZvServices::Shell()->App_SetMenus(front, false);
    const CommandStatus status = CurrentSender()(number, text);
    if (status != 0)
        ErrCheck(kStopAlert, status, nullptr);
    App_InvalGUI();
    return status == 0;
}

// ---- CommandAccelerator ----

std::shared_ptr<CommandAccelerator> CommandAccelerator::SCreate(const LiteXMLNode& node, CommandNumber number)
{
    auto accelerator = std::make_shared<CommandAccelerator>();
    accelerator->m_commandNumber = number;
    accelerator->Load(node);
    return accelerator;
}

bool CommandAccelerator::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name == "keyCharacter") {
        m_keyCode = STranslatePlatformKey(value);
        m_keyName = STranslatePlatformName(value);
        if (!m_keyName || m_keyName->empty())
            m_keyName = value;
    } else if (name == "shiftDown") {
        m_shift = ValueToBoolean(value);
    } else if (name == "optionDown") {
        m_option = ValueToBoolean(value);
    } else if (name == "commandDown") {
        m_command = ValueToBoolean(value);
    } else if (name == "platformSpecific") {
        m_validOnThisPlatform = ToolbarContext::IsValidOnThisPlatform(value);
    } else {
        return false;
    }
    return true;
}

std::uint16_t CommandAccelerator::STranslatePlatformKey(const std::string& name)
{
    static const std::map<std::string, std::uint16_t> keys = [] {
        std::map<std::string, std::uint16_t> map;
        for (char c = 'A'; c <= 'Z'; ++c) {
            map[std::string(1, c)] = static_cast<std::uint16_t>(c);
            map[std::string(1, static_cast<char>(c - 'A' + 'a'))] = static_cast<std::uint16_t>(c);
        }
        for (char c = '0'; c <= '9'; ++c)
            map[std::string(1, c)] = static_cast<std::uint16_t>(c);
        const std::pair<const char*, std::uint16_t> named[] = {
            {"greaterThan", 0x3E},
            {"lessThan", 0x3C},
            {"/", 0x2F},
            {"?", 0x3F},
            {";", 0x3B},
            {".", 0x2E},
            {",", 0x2C},
            {"\"", 0x22},
            {"[", 0x5B},
            {"]", 0x5D},
            {"=", 0x3D},
            {"+", 0x2B},
            {"-", 0x2D},
            {"`", 0x60},
            {"'", 0x27},
            {"esc", 0x1B},
            {"return", 0x0D},
            {"space", 0x20},
            // The characters these keys produce in keyboard events.
            {"enter", 0x03},
            {"delete", 0x08},
            {"pageUp", 0x0B},
            {"pageDown", 0x0C},
            {"leftArrow", 0x1C},
            {"rightArrow", 0x1D},
            {"upArrow", 0x1E},
            {"downArrow", 0x1F},
        };
        for (const auto& [key, code] : named)
            map[key] = code;
        return map;
    }();
    const auto it = keys.find(name);
    return it == keys.end() ? 0 : it->second;
}

std::optional<std::string> CommandAccelerator::STranslatePlatformName(const std::string&) { return std::nullopt; }

std::uint32_t CommandAccelerator::GetAcceleratorKey() const
{
    return m_keyCode | (m_shift ? kShift : 0) | (m_option ? kOption : 0) | (m_command ? kCommand : 0);
}

// ---- XMLCommand ----

std::shared_ptr<XMLCommand> XMLCommand::SCreate(const LiteXMLNode& node)
{
    auto command = std::make_shared<XMLCommand>();
    command->Load(node);
    return command;
}

bool XMLCommand::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    const std::string name = element->GetName();
    if (name == "Command") {
        m_commandName = element->GetAttributeByTag("command");
    } else if (name == "Handler") {
        m_handlerName = element->GetAttributeByTag("name");
    } else if (name == "CommandEquivalent") {
        if (m_commandNumber == 0 && !m_commandName.empty())
            m_commandNumber = GetCommandForName(m_commandName);
        std::shared_ptr<CommandAccelerator> accelerator = CommandAccelerator::SCreate(*element, m_commandNumber);
        if (accelerator->IsValidOnThisPlatform())
            m_accelerator = std::move(accelerator);
    } else if (name == "Tooltip") {
        std::shared_ptr<Tooltip> tooltip = Tooltip::SCreate(*element);
        (tooltip->IsLongForm() ? m_longTooltip : m_tooltip) = std::move(tooltip);
    } else {
        return false;
    }
    return true;
}

bool XMLCommand::Complete(const LiteXMLNode&)
{
    if (m_commandNumber == 0 && !m_commandName.empty())
        m_commandNumber = GetCommandForName(m_commandName);
    if (m_commandNumber != 0 && m_auxData)
        Command::SSetAuxDataForCommand(m_commandNumber, m_auxData);
    return true;
}

CommandNumber XMLCommand::GetCommandNumber()
{
    if (m_commandNumber != 0 || m_numberAllocated)
        return m_commandNumber;
    m_numberAllocated = true;
    m_commandNumber = AllocateDynamicCommandNumber();
    return m_commandNumber;
}

CommandNumber XMLCommand::AllocateDynamicCommandNumber()
{
    if (m_handlerName.empty() || !DynamicHandlerFactory::SIsFactoryAvailable(m_handlerName, m_auxData))
        return 0;
    const CommandNumber number =
        Context::SAllocateDynamicCommandNumber(m_commandName, kFirstDynamicCommand, kLastDynamicCommand);
    if (number == 0)
        return 0;
    CommandHandler* handler = DynamicHandlerFactory::SMakeHandler(m_handlerName, number, m_commandName);
    if (!handler) {
        Context::SDeallocDynamicCommandNumber(number, kFirstDynamicCommand);
        return 0;
    }
    handler->SetOwned(true);
    Command::SSetAuxDataForCommand(number, m_auxData);
    return number;
}

std::shared_ptr<Tooltip> XMLCommand::GetAppropriateTooltip(bool longWanted) const
{
    return longWanted && m_longTooltip ? m_longTooltip : m_tooltip;
}

// ---- CommandSet ----

std::shared_ptr<CommandSet> CommandSet::SCreate() { return std::make_shared<CommandSet>(); }

std::shared_ptr<CommandSet> CommandSet::SCreate(const LiteXMLNode& node)
{
    std::shared_ptr<CommandSet> set = SCreate();
    set->Load(node);
    Context::SAddCommandDefinitions(set);
    return set;
}

bool CommandSet::SLoadCommands(const LiteXMLNode& node)
{
    if (node.GetName() != "CommandSet")
        return false;
    const std::shared_ptr<CommandSet> set = SCreate(node);
    std::vector<XMLToolbars::ToolDefinition> tools;
    for (const auto& [name, definition] : set->GetDefinitions()) {
        const std::shared_ptr<AuxData>& data = definition->GetAuxData();
        const std::optional<std::string> major = data ? data->GetContent("MajorTool") : std::nullopt;
        if (!major || major->empty())
            continue;
        const int tool = StringToToolType(*major);
        if (tool == kNoTool)
            continue;
        tools.push_back({0, tool, XMLToolbars::SubToolIDForName(name), name, definition->GetCommandNumber()});
    }
    XMLToolbars::SSetupToolDefinitions(tools);
    return true;
}

std::shared_ptr<XMLCommand> CommandSet::SGetDefinitionForName(const std::string& name)
{
    const std::shared_ptr<CommandSet> set = Context::SGetCommandDefinitions();
    return set ? set->GetDefinitionForName(name) : nullptr;
}

bool CommandSet::AddSubelement(const std::shared_ptr<LiteXMLNode>& element)
{
    if (XMLBasedObject::AddSubelement(element))
        return true;
    if (element->GetName() != "CommandDefinition")
        return false;
    AddCommandDefinition(XMLCommand::SCreate(*element));
    return true;
}

std::shared_ptr<XMLCommand> CommandSet::GetDefinitionForName(const std::string& name) const
{
    const auto it = m_definitions.find(name);
    return it == m_definitions.end() ? nullptr : it->second;
}

void CommandSet::AddCommandDefinition(const std::shared_ptr<XMLCommand>& definition)
{
    if (!definition || definition->GetCommandName().empty())
        return;
    m_definitions[definition->GetCommandName()] = definition;
    if (const auto& accelerator = definition->GetAccelerator(); accelerator && accelerator->IsValidOnThisPlatform())
        AddAccelerator(accelerator);
}

void CommandSet::AddAccelerator(const std::shared_ptr<CommandAccelerator>& accelerator)
{
    if (accelerator)
        m_accelerators[accelerator->GetAcceleratorKey()] = accelerator;
}

std::shared_ptr<CommandSet> CommandSet::Merge(const CommandSet& other) const
{
    std::shared_ptr<CommandSet> merged = SCreate();
    for (const CommandSet* set : {this, &other})
        for (const auto& [name, definition] : set->m_definitions)
            merged->m_definitions[name] = definition;
    for (const CommandSet* set : {this, &other})
        for (const auto& [key, accelerator] : set->m_accelerators)
            merged->m_accelerators[key] = accelerator;
    return merged;
}

std::shared_ptr<CommandAccelerator> CommandSet::FindAccelerator(std::uint32_t key) const
{
    const auto it = m_accelerators.find(key);
    return it == m_accelerators.end() ? nullptr : it->second;
}

// ---- toolbar toggles and colour sources ----

bool IsValidOnThisPlatform(const std::string& platform) { return platform == "Mac"; }

namespace {

std::shared_ptr<NativeWindowModel> ToolbarOfCommand(CommandNumber number)
{
    const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(number);
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!data || !context)
        return nullptr;
    const std::string id = data->GetProperty("toolbarID", {});
    if (id.empty())
        return nullptr;
    for (const auto& model : context->GetNativeWindowModels())
        if (model && model->GetUniqueID() == id)
            return model;
    return nullptr;
}

EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

}  // namespace

void ToolbarShowHideToggleHandler(Document*, CommandNumber number)
{
    if (const std::shared_ptr<NativeWindowModel> toolbar = ToolbarOfCommand(number))
        toolbar->Show(!toolbar->IsShowing());
}

SelectionResult SelectIfToolbarShowing(EnableVisitor*, CommandNumber number, EnableStatus)
{
    const std::shared_ptr<NativeWindowModel> toolbar = ToolbarOfCommand(number);
    if (!toolbar)
        return {kHidden, 0};
    return {kEnabled, toolbar->IsShowing() ? 2 : 0};
}

bool IsToolbarValid(const std::shared_ptr<AuxData>& data)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (!data || !context)
        return false;
    const std::string id = data->GetProperty("toolbarID", {});
    if (id.empty())
        return false;
    for (const auto& model : context->GetNativeWindowModels())
        if (model && model->GetUniqueID() == id)
            return true;
    return false;
}

std::uint32_t GetEnumeratedGraphicFromAux(const std::shared_ptr<AuxData>& data)
{
    if (!data)
        return 0;
    if (const std::string tag = data->GetProperty("whichColorSource", {}); !tag.empty())
        if (const std::uint32_t id = StatusBroadcaster::SGetDataSourceFromTag(tag))
            return id;
    const std::string slot = data->GetProperty("MenuItemGraphicTag", {});
    const int id = slot.empty() ? 0 : XMLBasedObject::ValueToInt(slot);
    return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

bool IsColorAuxDataValid(const std::shared_ptr<AuxData>& data)
{
    if (!data)
        return false;
    const std::string tag = data->GetProperty("whichColorSource", {});
    return !tag.empty() &&
        StatusBroadcaster::SGetSourceType(StatusBroadcaster::SGetDataSourceFromTag(tag)) == kDataSourceImage;
}

namespace {

std::optional<ZVColor> CommandColor(CommandNumber number)
{
    const std::uint32_t source = GetEnumeratedGraphicFromAux(Command::SGetAuxDataForCommand(number));
    if (source == 0)
        return std::nullopt;
    const std::shared_ptr<Graphic> swatch = StatusBroadcaster::SGetSourcedImage(source);
    if (!swatch || !swatch->GetColor())
        return std::nullopt;
    return swatch->GetColor();
}

}  // namespace

void SetColorToSelection(Document* document, CommandNumber number)
{
    if (document == nullptr)
        return;
    if (const std::optional<ZVColor> color = CommandColor(number)) {
        ZvServices::TextObjects()->ColorMenuID(document, *color);
        document->CheckDataChange(false);
    }
}

SelectionResult SelectIfColorInSelection(EnableVisitor* visitor, CommandNumber number, EnableStatus status)
{
    Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    const std::optional<ZVColor> color = document != nullptr ? CommandColor(number) : std::nullopt;
    if (!color)
        return {status, 0};
    const ZvStatusStyle& style = document->StatusStyle(false);
    style.ValidateAllStyles();
    const std::set<ZVColor>* colors = style.Colors();
    if (colors == nullptr || colors->count(*color) == 0)
        return {status, 0};
    return {status, colors->size() == 1 ? 2 : 1};
}

void RegisterColorFactory()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    new CommandHandlerFactory<VoidCommandHandlerDocCmd>("setColorHandler", SetColorToSelection,
                                                        EnableIfTextOrObjectsSelected, SelectIfColorInSelection,
                                                        IsColorAuxDataValid);
}

void RegisterToolbarToggleFactories()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    for (const char* name :
         {"toggleXMLToolbarHandler", "toggleXMLSequenceToolbarHandler", "toggleXMLOstrelleToolbarHandler",
          "toggleXMLStructureToolbarHandler", "toggleXMLTarnelSequenceToolbarHandler"})
        new CommandHandlerFactory<VoidCommandHandlerDocCmd>(name, ToolbarShowHideToggleHandler, EnableAlways,
                                                            SelectIfToolbarShowing, IsToolbarValid);
}

// ---- tool names ----

int StringToToolType(const std::string& name)
{
    static const std::map<std::string, int> tools = {
        {"arrowTool", 1},
        {"atomTool", 2},
        {"bondTool", 3},
        {"chainTool", 4},
        {"deleteTool", 5},
        {"ringTool", 7},
        {"splineTool", 8},
        {"templateTool", 9},
        {"genericShapeTool", 10},
        {"textTool", 11},
        {"altGroupTool", 12},
        {"rxnMapTool", 13},
        {"freeSiteTool", 14},
        {"tableTool", 15},
        {"massFragTool", 16},
        {"TLCPlateTool", 17},
        {"GEPPlateTool", 18},
        {"fragDissociativeTool", 19},
        {"fragRetrosyntheticTool", 20},
        {"bracketTool", 21},
        {"rectangleTool", 22},
        {"ovalTool", 23},
        {"circleTool", 24},
        {"orbitalTool", 25},
        {"orbitalOvalTool", 26},
        {"orbitalCircleTool", 27},
        {"symbolTool", 28},
        {"chargeOrRadicalTool", 29},
        {"bioShapeTool", 30},
        {"bioDNATool", 31},
        {"bioHelixTool", 32},
        {"bioMembraneTool", 33},
        {"mitochondrionTool", 34},
        {"biotRNATool", 35},
        {"plasmidMapTool", 36},
        {"sketchTool", 37},
        {"sequenceTool", 38},
        {"massSpecTool", 39},
        {"pushElectronTool", 40},
    };
    const auto it = tools.find(name);
    return it == tools.end() ? kNoTool : it->second;
}

}  // namespace ToolbarContext
