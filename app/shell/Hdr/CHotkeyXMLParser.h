#pragma once
// The hotkeys file ("hotkeys.xml" in the items folders): typed characters bound to drawing
// commands, per kind of object. A reader is made for each use and reads the file afresh, so an
// edited file acts at the next key; the program never writes the file.

#include "XMLObjectIDTranslator.h"
#include "XMLParser.h"
#include "ZVXObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One command kind a hotkey can name, for one object kind ("Atom", "Bond", "Generic", or a kind
// a file introduces).
class CHotkeyCommand {
public:
    CHotkeyCommand(std::string name, std::string objectKind, std::string description)
        : m_name(std::move(name))
        , m_object(std::move(objectKind))
        , m_description(std::move(description))
    {
    }
    const std::string& GetName() const { return m_name; }
    const std::string& GetObject() const { return m_object; }
    const std::string& GetDescription() const { return m_description; }

private:
    std::string m_name;
    std::string m_object;
    std::string m_description;
};

// One binding: the characters typed, the command's argument and a description.
class CHotkey {
public:
    // The command is not owned.
    CHotkey(std::string key, CHotkeyCommand* command, std::string value, std::string description)
        : m_key(std::move(key))
        , m_value(std::move(value))
        , m_description(std::move(description))
        , m_command(command)
    {
    }
    const std::string& GetKey() const { return m_key; }
    const std::string& GetValue() const { return m_value; }
    const std::string& GetDescription() const { return m_description; }
    CHotkeyCommand* GetCommand() const { return m_command; }
    // The object kind of the command; empty without one.
    std::string GetObject() const { return m_command ? m_command->GetObject() : std::string(); }

private:
    std::string m_key;
    std::string m_value;
    std::string m_description;
    CHotkeyCommand* m_command;
};

// Element names of the hotkeys file to their tags; one process-wide instance.
class CHotkeyXMLParserTranslator : public XMLObjectIDTranslator {
public:
    static const CHotkeyXMLParserTranslator& GetTranslator();

private:
    CHotkeyXMLParserTranslator();
};

enum : std::uint16_t {
    kHotkeyObjects = 1000,
    kHotkeyObject = 1001,
    kHotkeyCommands = 1002,
    kHotkeyCommand = 1003,
    kHotkeyHotkeys = 1004,
    kHotkeyHotkey = 1005,
    kHotkeyAttributeId = 2000,
    kHotkeyAttributeType = 2001,
    kHotkeyAttributeKey = 2002,
    kHotkeyAttributeCommand = 2003,
    kHotkeyAttributeValue = 2004,
    kHotkeyAttributeDescription = 2005,
};

// The element or attribute name of a tag of the file; empty for any other tag.
const char* HotkeyTagName(std::uint16_t tag);

// A node of the file's tree: one class per element and attribute tag, differing only in the
// name and tag they answer.
template <std::uint16_t Tag>
class HotkeyNode : public ZVXObject {
public:
    explicit HotkeyNode(std::int32_t id)
        : ZVXObject(Tag, id)
    {
    }
    HotkeyNode(const HotkeyNode&) = default;
    std::string XMLObjectName() const override { return HotkeyTagName(Tag); }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<HotkeyNode>(*this); }
    std::uint16_t GetTag() const override { return Tag; }
};
using HotkeyObjects = HotkeyNode<kHotkeyObjects>;
using HotkeyObject = HotkeyNode<kHotkeyObject>;
using HotkeyCommands = HotkeyNode<kHotkeyCommands>;
using HotkeyCommand = HotkeyNode<kHotkeyCommand>;
using HotkeyHotkeys = HotkeyNode<kHotkeyHotkeys>;
using HotkeyHotkey = HotkeyNode<kHotkeyHotkey>;
using HotkeyAttributeId = HotkeyNode<kHotkeyAttributeId>;
using HotkeyAttributeType = HotkeyNode<kHotkeyAttributeType>;
using HotkeyAttributeKey = HotkeyNode<kHotkeyAttributeKey>;
using HotkeyAttributeCommand = HotkeyNode<kHotkeyAttributeCommand>;
using HotkeyAttributeValue = HotkeyNode<kHotkeyAttributeValue>;
using HotkeyAttributeDescription = HotkeyNode<kHotkeyAttributeDescription>;

// The node of one of the twelve tags above with the id; null for any other tag.
std::unique_ptr<ZVXObject> ZVXCreateHotkeyTags(std::uint16_t tag, std::int32_t id);

// Reads the hotkeys file into its tree and indexes the command kinds and the hotkeys by object
// kind, in file order. Owns every command and hotkey in its tables.
class CHotkeyXMLParser : public XMLParser {
public:
    // Registers the built-in commands, then reads the file (UpdateHotkeys).
    CHotkeyXMLParser();
    ~CHotkeyXMLParser() override;
    CHotkeyXMLParser(const CHotkeyXMLParser&) = delete;
    CHotkeyXMLParser& operator=(const CHotkeyXMLParser&) = delete;

    // Reads the file again and refills the hotkey table. No file, or one that does not open:
    // no hotkeys. Malformed XML: what was read before the error is used.
    void UpdateHotkeys();
    // "hotkeys.xml" in the first folder of the active items search path that holds it; when none
    // does, a path naming no existing file.
    std::string getHotkeysXMLFullPath() const;

    // The tag of an attribute name of the file, 0 for any other name.
    std::uint16_t getAttributeID(const XML_Char* name) const override;
    // The bytes of the node's attribute, or empty.
    static std::string getAttributeValue(const ZVXObject* node, std::uint16_t tag);

    // Returns the command, now owned by the reader.
    CHotkeyCommand* AddCommand(std::unique_ptr<CHotkeyCommand> command);
    // Keeps the hotkey when its command is defined for the command's object kind; otherwise the
    // hotkey is dropped.
    void AddHotkey(std::unique_ptr<CHotkey> hotkey);
    void ClearHotkeys();
    void ClearCommands();

    // The first hotkey of the kind whose key equals the key exactly; null for an empty key or kind.
    CHotkey* FindHotkey(const std::string& key, const std::string& kind) const;
    // FindHotkey with the key, then its upper-case and its lower-case form where they differ.
    CHotkey* GetHotkey(const std::string& key, const std::string& kind) const;
    // Every hotkey of the kind in file order (none for an empty kind).
    std::vector<CHotkey*> GetHotkeys(const std::string& kind) const;
    CHotkeyCommand* GetCommand(const std::string& name, const std::string& kind) const;
    bool IsCommandDefined(const std::string& name, const std::string& kind) const;

private:
    std::map<std::string, std::uint16_t> m_attributeIDs;
    std::multimap<std::string, std::unique_ptr<CHotkeyCommand>> m_commands;
    std::multimap<std::string, std::unique_ptr<CHotkey>> m_hotkeys;
};
