#include "CHotkeyXMLParser.h"

#include "CwFile.h"
#include "SpecialFolders.h"
#include "ZVXStandardRegistry.h"

#include <cstdio>
#include <exception>

namespace {

constexpr const char* kHotkeysFileName = "hotkeys.xml";

struct BuiltInCommand {
    const char* name;
    const char* object;
    const char* description;
};

constexpr BuiltInCommand kBuiltInCommands[] = {
    {"LABELTEXT", "Atom", "Sets the Label for the Atoms text"},
    {"SPROUT", "Atom", "Addition of Bonds to an Atom"},
    {"CHARGE", "Atom", "Changes the charge of an Atom"},
    {"FREE_SITE", "Atom", "Increment/Decrement Free Sites of an Atom"},
    {"UPTO_SITE", "Atom", "Increment/Decrement the UpTo number of substituents of an Atom"},
    {"EXACT_SITE", "Atom", "Increment/Decrement the number of substituents of an Atom"},
    {"ATOMNUMBER", "Atom", "Show/Hide the Atom Numbers"},
    {"ATTACHMENTPOINT", "Atom", "Sets the Value of the Attachment Point"},
    {"BONDORDER", "Bond", "Sets the Bond Order"},
    {"BONDDISPLAY", "Bond", "Sets the Bond Display"},
    {"BONDPOSITION", "Bond", "Sets the Position of Bonds"},
    {"BONDDOUBLEPOSITION", "Bond", "Sets the Alignment for Double Bonds"},
    {"FUSERING", "Bond", "Fuse ring to the bond"},
    {"DIALOG", "Generic", "Display a Dialog"},
    {"TOOLMODE", "Generic", "Changes the Current Tool"},
};

struct TagName {
    std::uint16_t tag;
    const char* name;
};

constexpr TagName kElements[] = {
    {kHotkeyObjects, "Objects"}, {kHotkeyObject, "Object"},   {kHotkeyCommands, "Commands"},
    {kHotkeyCommand, "Command"}, {kHotkeyHotkeys, "Hotkeys"}, {kHotkeyHotkey, "Hotkey"},
};

constexpr TagName kAttributes[] = {
    {kHotkeyAttributeId, "id"},       {kHotkeyAttributeType, "type"},
    {kHotkeyAttributeKey, "key"},     {kHotkeyAttributeCommand, "command"},
    {kHotkeyAttributeValue, "value"}, {kHotkeyAttributeDescription, "description"},
};

template <std::uint16_t Tag>
std::unique_ptr<ZVXObject> Make(std::int32_t id)
{
    return std::make_unique<HotkeyNode<Tag>>(id);
}

// Keys are compared byte for byte; only ASCII letters change case, so a UTF-8 key stays whole.
std::string AsciiCase(std::string text, bool upper)
{
    for (char& c : text) {
        if (upper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

const char* HotkeyTagName(std::uint16_t tag)
{
    for (const TagName& element : kElements)
        if (element.tag == tag)
            return element.name;
    for (const TagName& attribute : kAttributes)
        if (attribute.tag == tag)
            return attribute.name;
    return "";
}

std::unique_ptr<ZVXObject> ZVXCreateHotkeyTags(std::uint16_t tag, std::int32_t id)
{
    switch (tag) {
    case kHotkeyObjects:
        return Make<kHotkeyObjects>(id);
    case kHotkeyObject:
        return Make<kHotkeyObject>(id);
    case kHotkeyCommands:
        return Make<kHotkeyCommands>(id);
    case kHotkeyCommand:
        return Make<kHotkeyCommand>(id);
    case kHotkeyHotkeys:
        return Make<kHotkeyHotkeys>(id);
    case kHotkeyHotkey:
        return Make<kHotkeyHotkey>(id);
    case kHotkeyAttributeId:
        return Make<kHotkeyAttributeId>(id);
    case kHotkeyAttributeType:
        return Make<kHotkeyAttributeType>(id);
    case kHotkeyAttributeKey:
        return Make<kHotkeyAttributeKey>(id);
    case kHotkeyAttributeCommand:
        return Make<kHotkeyAttributeCommand>(id);
    case kHotkeyAttributeValue:
        return Make<kHotkeyAttributeValue>(id);
    case kHotkeyAttributeDescription:
        return Make<kHotkeyAttributeDescription>(id);
    default:
        return nullptr;
    }
}

CHotkeyXMLParserTranslator::CHotkeyXMLParserTranslator()
{
    for (const TagName& element : kElements)
        Add(element.name, element.tag);
}

const CHotkeyXMLParserTranslator& CHotkeyXMLParserTranslator::GetTranslator()
{
    static const CHotkeyXMLParserTranslator translator;
    return translator;
}

CHotkeyXMLParser::CHotkeyXMLParser()
    : XMLParser(&CHotkeyXMLParserTranslator::GetTranslator())
{
    ZVXAddStandardFactories(m_factory);
    for (const TagName& element : kElements)
        m_factory.AddFactory(element.tag, &ZVXCreateHotkeyTags);
    for (const TagName& attribute : kAttributes) {
        m_factory.AddFactory(attribute.tag, &ZVXCreateHotkeyTags);
        m_attributeIDs.emplace(attribute.name, attribute.tag);
    }
    for (const BuiltInCommand& command : kBuiltInCommands)
        AddCommand(std::make_unique<CHotkeyCommand>(command.name, command.object, command.description));
    UpdateHotkeys();
}

CHotkeyXMLParser::~CHotkeyXMLParser()
{
    ClearHotkeys();
    ClearCommands();
}

std::string CHotkeyXMLParser::getHotkeysXMLFullPath() const
{
    CwFile file;
    InitZelvaneFolderFile(kHotkeysFileName, &file);
    return file.GetFullPathNameForExternC();
}

void CHotkeyXMLParser::UpdateHotkeys()
{
    const std::string path = getHotkeysXMLFullPath();
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (file == nullptr)
        return;
    // A reader asked again starts from an empty tree; a malformed file may have left elements
    // open.
    m_objects.clear();
    for (; !m_handlers.empty(); m_handlers.pop_back())
        delete m_handlers.back();
    m_root.reset();
    try {
        parseFile(file);
    } catch (const std::exception&) {
        // Nesting beyond what trees may hold: what was read before it is used, as after any
        // other error in the file.
    }
    std::fclose(file);

    ClearHotkeys();
    const ZVXObject* root = Root();
    if (root == nullptr)
        return;
    for (const auto& [objectTag, object] : root->Children()) {
        (void)objectTag;
        const std::string kind = getAttributeValue(object, kHotkeyAttributeType);
        for (const auto& [hotkeysTag, hotkeys] : object->Children()) {
            if (hotkeysTag != kHotkeyHotkeys)
                continue;
            for (const auto& [hotkeyTag, node] : hotkeys->Children()) {
                (void)hotkeyTag;
                const std::string key = getAttributeValue(node, kHotkeyAttributeKey);
                const std::string name = getAttributeValue(node, kHotkeyAttributeCommand);
                const std::string value = getAttributeValue(node, kHotkeyAttributeValue);
                const std::string description = getAttributeValue(node, kHotkeyAttributeDescription);
                CHotkeyCommand* command = GetCommand(name, kind);
                if (command == nullptr)
                    command = AddCommand(std::make_unique<CHotkeyCommand>(name, kind, description));
                AddHotkey(std::make_unique<CHotkey>(key, command, value, description));
            }
        }
    }
}

std::uint16_t CHotkeyXMLParser::getAttributeID(const XML_Char* name) const
{
    const auto found = m_attributeIDs.find(name ? name : "");
    return found == m_attributeIDs.end() ? 0 : found->second;
}

std::string CHotkeyXMLParser::getAttributeValue(const ZVXObject* node, std::uint16_t tag)
{
    const ZVXAttribute* attribute = node ? node->GetAttribute(ZVXDatumID(tag)) : nullptr;
    if (attribute == nullptr || attribute->GetData() == nullptr)
        return {};
    return std::string(reinterpret_cast<const char*>(attribute->GetData()), attribute->GetLength());
}

CHotkeyCommand* CHotkeyXMLParser::AddCommand(std::unique_ptr<CHotkeyCommand> command)
{
    if (!command)
        return nullptr;
    CHotkeyCommand* added = command.get();
    m_commands.emplace(added->GetObject(), std::move(command));
    return added;
}

void CHotkeyXMLParser::AddHotkey(std::unique_ptr<CHotkey> hotkey)
{
    if (!hotkey || hotkey->GetCommand() == nullptr)
        return;
    const CHotkeyCommand& command = *hotkey->GetCommand();
    if (!IsCommandDefined(command.GetName(), command.GetObject()))
        return;
    m_hotkeys.emplace(command.GetObject(), std::move(hotkey));
}

void CHotkeyXMLParser::ClearHotkeys() { m_hotkeys.clear(); }

void CHotkeyXMLParser::ClearCommands() { m_commands.clear(); }

CHotkey* CHotkeyXMLParser::FindHotkey(const std::string& key, const std::string& kind) const
{
    if (key.empty() || kind.empty())
        return nullptr;
    const auto [first, last] = m_hotkeys.equal_range(kind);
    for (auto it = first; it != last; ++it)
        if (it->second->GetKey() == key)
            return it->second.get();
    return nullptr;
}

CHotkey* CHotkeyXMLParser::GetHotkey(const std::string& key, const std::string& kind) const
{
    if (CHotkey* found = FindHotkey(key, kind))
        return found;
    for (const bool upper : {true, false}) {
        const std::string other = AsciiCase(key, upper);
        if (other != key)
            if (CHotkey* found = FindHotkey(other, kind))
                return found;
    }
    return nullptr;
}

std::vector<CHotkey*> CHotkeyXMLParser::GetHotkeys(const std::string& kind) const
{
    std::vector<CHotkey*> hotkeys;
    if (kind.empty())
        return hotkeys;
    const auto [first, last] = m_hotkeys.equal_range(kind);
    for (auto it = first; it != last; ++it)
        hotkeys.push_back(it->second.get());
    return hotkeys;
}

CHotkeyCommand* CHotkeyXMLParser::GetCommand(const std::string& name, const std::string& kind) const
{
    if (name.empty() || kind.empty())
        return nullptr;
    const auto [first, last] = m_commands.equal_range(kind);
    for (auto it = first; it != last; ++it)
        if (it->second->GetName() == name)
            return it->second.get();
    return nullptr;
}

bool CHotkeyXMLParser::IsCommandDefined(const std::string& name, const std::string& kind) const
{
    return GetCommand(name, kind) != nullptr;
}
