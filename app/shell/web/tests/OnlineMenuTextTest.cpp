#include "OnlineMenuText.h"

#include "ZvPreferenceService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<std::string> Titles(const std::vector<OnlineMenuEntry>& entries)
{
    std::vector<std::string> titles;
    for (const auto& entry : entries)
        titles.push_back(entry.title);
    return titles;
}

TEST(OnlineMenuDefinitions, EntriesEndAtLinesThatAreNoKeyLines)
{
    using Titles_ = std::vector<std::string>;
    const struct {
        std::string text;
        Titles_ titles;
    } cases[] = {
        // The last entry needs a line after its last key line.
        {"MenuItem: A\nLaunchURL: http://a/\n", {}},
        {"MenuItem: A\nLaunchURL: http://a/\n\n", {"A"}},
        // A second "MenuItem" before any ending line discards the first entry.
        {"MenuItem: A\nPostURL: x\nMenuItem: B\n\n", {"B"}},
        // A comment ends the entry; what follows has no title and is dropped.
        {"MenuItem: A\n# note\nPostURL: x\n\nMenuItem: -\n\nMenuItem: C\n\n", {"A", "-", "C"}},
        // A "#" before the colon makes a comment, after it a value.
        {"#MenuItem: A\n\nMenuItem: B#1\n\n", {"B#1"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Titles(ReadOnlineMenuDefinitions(c.text)), c.titles) << c.text;
}

TEST(OnlineMenuDefinitions, KeysAndValuesAreTakenAsWritten)
{
    const auto entries = ReadOnlineMenuDefinitions(
        "MenuItem:\t Look up &Name\nPostURL: http://h/x?a=b:c  \n  Prompt: p\nLaunchURL: a\nLaunchURL: b\nErrors:\n\n");
    ASSERT_EQ(entries.size(), 1u);
    const auto& p = entries[0].properties;
    EXPECT_EQ(entries[0].title, "Look up &Name");
    EXPECT_EQ(p.at("PostURL"), "http://h/x?a=b:c  ");
    EXPECT_EQ(p.at("  Prompt"), "p");
    EXPECT_EQ(p.at("LaunchURL"), "b");
    EXPECT_EQ(p.at("Errors"), "");
    EXPECT_EQ(p.size(), 5u);

    // With CR LF the LF after each key line ends the entry: only titles remain.
    const auto crlf = ReadOnlineMenuDefinitions("MenuItem: A\r\nPostURL: x\r\nMenuItem: B\r\n\r\n");
    ASSERT_EQ(Titles(crlf), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(crlf[0].properties.size(), 1u);
}

TEST(OnlineMenuHeaders, HeaderValuesDecipherWithTheirKeyOnly)
{
    const std::string key = "correct horse battery staple abc";
    // Enciphered with AES-256-CBC under that key, zero initialisation vector.
    const std::string value = "jsopMSpWZqtndVVwu+ob6K/b7AqC7vdlTIBvYuKFg3iUD+KLfE238RY9qScIZKka";
    EXPECT_EQ(Decrypt(value, key), "X-Api-Key: abc123;Accept: text/html");
    EXPECT_EQ(Decrypt(value, "correct horse battery staple abd"), "");
    EXPECT_EQ(Decrypt(value, "short"), "");
    EXPECT_EQ(Decrypt("not base64 at all!", key), "");
    EXPECT_EQ(Decrypt("", key), "");
    EXPECT_EQ(Decrypt(value.substr(0, 40), key), "");

    // The program's key is the preference's.
    struct Prefs : ZvPreferenceService {
        std::string GetPrefString(const char* name) override
        {
            return std::string(name) == kOnlineEncryptionPasswordPref ? "correct horse battery staple abc" : "";
        }
    };
    const auto old = ZvServices::Preferences().Install(std::make_shared<Prefs>());
    const std::string deciphered = Decrypt(value);
    ZvServices::Preferences().Install(old);
    EXPECT_EQ(deciphered, "X-Api-Key: abc123;Accept: text/html");
}

TEST(OnlineMenuInput, OnlyLettersAndDigitsGoUnescaped)
{
    EXPECT_EQ(EncodeOnlineInput("Az09 /\t\xE9+"), "Az09%20%2f%09%e9%2b");
    EXPECT_EQ(EncodeOnlineInput(""), "");
}

}  // namespace
