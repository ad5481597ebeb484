/*
 * Looks up Pascal strings and string lists in an in-memory resource file and checks how
 * placeholders are filled in. The fixture opens that file before each test and closes it
 * afterwards, and lookups depend on which file is current. The last test needs no resources: it
 * pins the locale and checks comparison, separators, status codes and double-byte detection.
 */
#include "ResourceStrings.h"

#include "compatResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Puts the length in one leading byte, so a text may have at most 255 bytes. "first" becomes a
// byte of value 5 followed by five letters.
std::string Pascal(const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; }

class ResourceStringsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::ResourceMap strings;
        strings.Add(compat::kStringResType, 1, Pascal("^0 ^1"));
        strings.Add(compat::kStringResType, 2, Pascal("^0"));
        strings.Add(compat::kStringResType, 3, Pascal("[^0|^0] ^3 ^2"));
        strings.Add(compat::kStringResType, 4, Pascal("The file ^0 could not be saved (^1)."));
        // The length byte claims 9 but five bytes follow; the lookup must stop at the end of the
        // data and give "short".
        strings.Add(compat::kStringResType, 5,
                    "\x09"
                    "short");  // length byte past the data
        // A list resource is a two-byte count, here in the machine's own byte order, followed by
        // the Pascal strings back to back.
        std::string list(2, '\0');
        const std::uint16_t count = 2;
        std::memcpy(list.data(), &count, 2);
        strings.Add(compat::kStringListResType, 10, list + Pascal("first") + Pascal("second"));
        file = compat::OpenResourceMap(std::move(strings));
    }
    void TearDown() override { compat::CloseResFile(file); }

    std::int16_t file = 0;
};

TEST_F(ResourceStringsTest, PlaceholdersAreFilledInOrder)
{
    struct Row {
        std::int16_t id;
        std::vector<std::string> args;
        std::string expected;
    };
    // An empty argument leaves its placeholder standing. Otherwise the placeholders are replaced
    // one number after the other over the whole text: with "^2" for ^0, string 3 first becomes
    // "[^2|^2] ^3 ^2", and the later pass for ^2 fills all three places.
    const Row rows[] = {
        {1, {"a", ""}, "a ^1"},
        {1, {"", "b"}, "^0 b"},
        {1, {"a", "b"}, "a b"},
        {2, {"x^1y", "Z"}, "xZy"},  // text inserted for ^0 is searched for ^1
        {3, {"^0", "", "c", "d"}, "[^0|^0] d c"},  // an argument holding its own placeholder
        {3, {"^2", "", "two"}, "[two|two] ^3 two"},
        {4, {"Résumé.zvx", "disk full"}, "The file Résumé.zvx could not be saved (disk full)."},
        {5, {}, "short"},
        {99, {"a"}, ""},  // no such string
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = row.args;
        // Rows list just the arguments they need; padding to four with empty strings keeps args[3]
        // in range.
        args.resize(4);
        EXPECT_EQ(Rsrc_GetString(row.id, args[0], args[1], args[2], args[3]), row.expected) << row.id;
    }
}

TEST_F(ResourceStringsTest, StringListsWholeAndByIndex)
{
    EXPECT_EQ(Rsrc_GetStringList(10), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Rsrc_GetStringList(11).empty());
    struct Row {
        std::int16_t list;
        std::int16_t index;
        std::string expected;
    };
    // Indexes count from 1. Zero, a negative index, one past the end and an unknown list give an
    // empty string, not an error.
    const Row rows[] = {{10, 1, "first"}, {10, 2, "second"}, {10, 0, ""}, {10, 3, ""}, {10, -1, ""}, {11, 1, ""}};
    for (const Row& row : rows)
        EXPECT_EQ(Rsrc_GetStringFromList(row.list, row.index), row.expected) << row.list << "/" << row.index;

    // The current file is searched first; switching away finds nothing of it.
    compat::ResourceMap other;
    other.Add(compat::kStringResType, 2, Pascal("other"));
    // Opening a file also makes it the current one, which is why string 2 now reads "other".
    const std::int16_t second = compat::OpenResourceMap(std::move(other));
    EXPECT_EQ(Rsrc_GetString(2, "q"), "other");
    Rsrc_SetCurResFile(file);
    EXPECT_EQ(Rsrc_GetString(2, "q"), "q");
    compat::CloseResFile(second);
}

TEST(InternationalHelpers, ComparisonSeparatorsAndStatuses)
{
    const char* saved = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer getenv returned. Later saved is
    // tested for null alone, which tells an unset variable from an empty one.
    const std::string old = saved ? saved : "";
    setenv("LC_ALL", "C", 1);

    struct Compare {
        std::string a, b;
        int expected;
    };
    // Case is ignored and the result is -1, 0 or 1. By plain byte values "Banana" (66) would come
    // before "apple" (97); here it comes after.
    const Compare compares[] = {
        {"word", "WORD", 0},
        {"Word", "word", 0},
        {"apple", "Banana", -1},
        {"b", "A", 1},
        {"", "", 0},
        {"a", "", 1},
        {std::string(255, 'x') + "A", std::string(255, 'X') + "b", 0},  // only 255 bytes count
    };
    for (const Compare& c : compares)
        EXPECT_EQ(IU_stricmp(c.a, c.b), c.expected) << c.a << " / " << c.b;

    EXPECT_EQ(IU_GetIntlChar(0), '.');
    EXPECT_EQ(IU_GetIntlChar(1), ',');
    EXPECT_EQ(IU_GetIntlChar(2), ';');
    EXPECT_EQ(IU_GetIntlChar(3), ' ');
    EXPECT_EQ(IU_GetIntlChar(-1), ' ');

    for (std::int16_t status : {0, 128, -128})
        EXPECT_TRUE(CanceledOrAborted(status)) << status;
    for (std::int16_t status : {1, -1, 127, -43, 941})
        EXPECT_FALSE(CanceledOrAborted(status)) << status;

    EXPECT_FALSE(IsDoubleByte("\x82\xA0"));  // the system script is Roman
    EXPECT_FALSE(IsDoubleByte("\x82\xA0", 20));  // a Roman font
    // The font number chooses the script: from 16384 on, each script has a block of 512 numbers,
    // so 16384 + 512 * 2 = 17408 opens the third block.
    EXPECT_TRUE(IsDoubleByte("\x82\xA0", 16384));  // the first Japanese font number
    EXPECT_FALSE(IsDoubleByte("A", 16384));
    EXPECT_TRUE(IsDoubleByte("\xB0\xA1", 16384 + 512 * 2));  // Korean
    EXPECT_FALSE(IsDoubleByte(nullptr, 16384));

    if (saved)
        setenv("LC_ALL", old.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
