#pragma once
// Preferences, hotkeys and dialog models: the stored preference values.

#include "ZvServices.h"

#include <cstdint>
#include <string>
#include <vector>

class Document;

// One hotkey of the hotkeys file: the key typed, the description (a residue's name) and the
// value it types.
struct Hotkey {
    std::string key;
    std::string description;
    std::string value;
};

class ZvPreferenceService {
public:
    static constexpr const char* kName = "preferences, hotkeys and dialog models";
    virtual ~ZvPreferenceService() = default;

    // The boolean preference of the key; false for a key that has no value.
    virtual bool GetPrefBool(const char* key)
    {
        (void)key;
        throw MissingService(kName, "GetPrefBool");
    }
    // The floating-point preference of the key (the ports read "shadowRatio").
    virtual double GetPrefDouble(const char* key)
    {
        (void)key;
        throw MissingService(kName, "GetPrefDouble");
    }
    // The integer preference of the key (the table's default when unset); "tolerance" is the
    // hit tolerance in pixels.
    virtual int GetPrefInteger(const char* key)
    {
        (void)key;
        throw MissingService(kName, "GetPrefInteger");
    }
    // The text preference of the key (the table's default when unset).
    virtual std::string GetPrefString(const char* key)
    {
        (void)key;
        throw MissingService(kName, "GetPrefString");
    }
    // Stores a boolean preference of the key (the table's internal key).
    virtual void SetPrefBool(const char* key, bool value)
    {
        (void)key;
        (void)value;
        throw MissingService(kName, "SetPrefBool");
    }
    // Stores an integer preference of the key.
    virtual void SetPrefInteger(const char* key, int value)
    {
        (void)key;
        (void)value;
        throw MissingService(kName, "SetPrefInteger");
    }
    // IsVoskVersion: the installation is the kind whose pages carry page definitions (the
    // preference "customInstallation" holds "|VOSK|").
    virtual bool IsVoskVersion() { throw MissingService(kName, "IsVoskVersion"); }
    // Document::DoHotKey: runs the document's hot key for the character; 0 done, -128 not a hot
    // key, any other value an error code to report.
    virtual std::int16_t DoHotKey(Document&, std::uint16_t /*key*/)
    {
        throw MissingService(kName, "Document::DoHotKey");
    }
    // CHotkeyXMLParser::GetHotkeys: the hotkeys the hotkeys file defines for an object type
    // ("DNA", "RNA", "AA1" ...), in file order.
    virtual std::vector<Hotkey> GetHotkeys(const std::string& objectType)
    {
        (void)objectType;
        throw MissingService(kName, "CHotkeyXMLParser::GetHotkeys");
    }
};
