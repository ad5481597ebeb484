// The texts of the online menu: its definitions file, the enciphered header values of its
// entries and the encoding of a look-up's input.
#pragma once

#include <map>
#include <string>
#include <vector>

// One entry of the definitions file: its title ("MenuItem"; "-" is a separator) and every key
// of the entry, the title among them.
struct OnlineMenuEntry {
    std::string title;
    std::map<std::string, std::string> properties;

    bool IsSeparator() const { return title == "-"; }
};

// The entries of the definitions file in file order. Lines end at every CR and every LF; a key
// line has a ":" before any "#"; any other line ends the entry, which is kept when it has a
// "MenuItem" (which itself starts a new entry).
std::vector<OnlineMenuEntry> ReadOnlineMenuDefinitions(const std::string& text);

// The preference that holds the deciphering key.
inline constexpr const char* kOnlineEncryptionPasswordPref = "onlineEncryptionPassword";

// Deciphers a header value: Base64 of AES-256-CBC (zero initialisation vector, PKCS#7) under the
// 32-byte key. Empty on any failure (bad Base64, wrong key, a key that is not 32 bytes).
std::string Decrypt(const std::string& value, const std::string& key);
// The same with the key of the preference.
std::string Decrypt(const std::string& value);

// A look-up's input for a form body: ASCII letters and digits as they are, every other byte as
// "%" and two lower-case hexadecimal digits.
std::string EncodeOnlineInput(const std::string& text);
