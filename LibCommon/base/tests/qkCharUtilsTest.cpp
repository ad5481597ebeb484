#include "qkCharUtils.h"
#include "DeleteAndNull.h"
#include "MacError.h"
#include "qkCodeNamesMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace qk;

TEST(CharUtils, Brackets)
{
    const char* text = "ab{c(d";
    EXPECT_EQ(StartOfFirstParen(text), text + 2);
    EXPECT_EQ(StartOfFirstParen("abc"), nullptr);
    EXPECT_EQ(StartOfFirstParen(nullptr), nullptr);

    struct Case {
        const char* text;
        int offset;  // -1: null
    };
    const Case cases[] = {
        {"(a(b)c)d", 6}, {"(a[b)c]d", 6}, {"abc", -1}, {"", -1}, {")x", 0}, {"{[()]}", 5}, {"((a)", -1},
    };
    for (const Case& c : cases) {
        const char* close = CloseForFirstParen(c.text);
        if (c.offset < 0) {
            EXPECT_EQ(close, nullptr) << c.text;
        } else {
            EXPECT_EQ(close, c.text + c.offset) << c.text;
        }
    }
    EXPECT_EQ(CloseForFirstParen(nullptr), nullptr);
}

TEST(CharUtils, CharacterClasses)
{
    for (unsigned short c : {9, 10, 13, 32, 160, 65, 255, 0x2022})
        EXPECT_FALSE(IsNonWhiteSpaceControlCharacter(c)) << c;
    for (unsigned short c : {0, 8, 11, 12, 14, 27, 31, 127})
        EXPECT_TRUE(IsNonWhiteSpaceControlCharacter(c)) << c;

    EXPECT_TRUE(IsDashedChar('-'));
    EXPECT_TRUE(IsDashedChar(0xD0));
    EXPECT_TRUE(IsDashedChar(0xD1));
    EXPECT_FALSE(IsDashedChar(0xD2));
    EXPECT_FALSE(IsDashedChar('_'));

    EXPECT_TRUE(IsBulletChar(0xA5));
    EXPECT_TRUE(IsBulletChar(0xE1));
    EXPECT_FALSE(IsBulletChar('*'));
}

TEST(CharUtils, DecimalPointIsStable)
{
    const char point = GetDecimalPoint();
    EXPECT_NE(point, '\0');
    EXPECT_EQ(GetDecimalPoint(), point);
}

TEST(CharUtilsDeathTest, DecimalPointWithMissingLocale)
{
    // Runs in a fresh process, so the decimal point is read for the first
    // time under a locale name that is not installed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
            setenv("LANG", "xx_NOWHERE.UTF-8", 1);
            std::exit(GetDecimalPoint() == '.' ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

namespace {

const qkCodeNamesData<unsigned int> kFlagRows[] = {{1, "A"}, {2, "B"}, {4, "C"}, {0, nullptr}};
const qkCodeNamesData<unsigned int> kCombinedRows[] = {{3, "AB"}, {1, "A"}, {2, "B"}, {0, nullptr}};
const qkCodeNamesData<unsigned int> kPrefixRows[] = {{1, "kAromatic"}, {2, "Kind"}, {4, "Other"}, {0, nullptr}};

enum class Mode : short { kFast = 1, kSlow = -2 };

}  // namespace

TEST(CodeNamesMap, FallbackTexts)
{
    const qkCodeNamesData<int> rows[] = {{1, "One"}, {0, nullptr}};
    EXPECT_EQ(qkCodeNamesMap<int>("Mode", rows).GetText(1), "One");
    EXPECT_EQ(qkCodeNamesMap<int>("Mode", rows).GetText(7), "<Mode 7>");
    EXPECT_EQ(qkCodeNamesMap<int>("Mode_", rows).GetText(7), "<Mode_7>");
    EXPECT_EQ(qkCodeNamesMap<int>("Mode ", rows).GetText(7), "<Mode 7>");
    EXPECT_EQ(qkCodeNamesMap<int>("", rows).GetText(7), "<7>");
    EXPECT_EQ(qkCodeNamesMap<int>("M", rows).GetText(-7), "<M -7>");
    EXPECT_EQ(qkCodeNamesMap<unsigned int>("U", nullptr).GetText(0xFFFFFFFFu), "<U 4294967295>");

    const qkCodeNamesData<Mode> modeRows[] = {{Mode::kFast, "fast"}, {Mode::kSlow, nullptr}};
    qkCodeNamesMap<Mode> modes("Mode", modeRows);
    EXPECT_EQ(modes.GetText(Mode::kFast), "fast");
    EXPECT_EQ(modes.GetText(Mode::kSlow), "<Mode -2>");
}

TEST(CodeNamesMap, InitOrderAndDamagedTables)
{
    const qkCodeNamesData<long> rows[] = {{5, "first"},       {2, "two"},    {5, "second"},
                                          {9, "bad\x01name"}, {10, "after"}, {0, nullptr}};
    qkCodeNamesMap<long> map("L", rows);
    ASSERT_EQ(map.size(), 3u);  // the damaged name ends the table
    EXPECT_EQ(map.GetText(5), "first");
    auto range = map.equal_range(5);
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_STREQ(range.first->second, "first");
    EXPECT_STREQ(std::next(range.first)->second, "second");
    EXPECT_EQ(map.count(10), 0u);

    const qkCodeNamesData<long> tabbed[] = {{1, "tab\there"}, {0, nullptr}};
    EXPECT_EQ(qkCodeNamesMap<long>("T", tabbed).size(), 1u);
    EXPECT_TRUE(qkCodeNamesMap<long>("T", nullptr).empty());
}

TEST(CodeNamesMap, FlagsText)
{
    qkCodeNamesMapFlags flags("F", kFlagRows);
    EXPECT_EQ(flags.GetFlagsText(5, nullptr), "A,C");
    EXPECT_EQ(flags.GetFlagsText(9, nullptr), "A,<F 8>");
    EXPECT_EQ(flags.GetFlagsText(8, nullptr), "<F 8>");
    EXPECT_EQ(flags.GetFlagsText(0xFFFFFFFFu, nullptr), "A,B,C");
    EXPECT_EQ(flags.GetFlagsText(0, nullptr), "");

    // Single bits sort before the row that combines them.
    EXPECT_EQ(qkCodeNamesMapFlags("F", kCombinedRows).GetFlagsText(3, nullptr), "A,B");

    qkCodeNamesMapFlags prefixed("P", kPrefixRows);
    EXPECT_EQ(prefixed.GetFlagsText(7, "k"), "Aromatic,ind,Other");
    EXPECT_EQ(prefixed.GetFlagsText(7, ""), "kAromatic,Kind,Other");
}

TEST(CodeNamesMap, LookUpText)
{
    const qkCodeNamesData<int> rows[] = {
        {30, "kCarbon"}, {10, "kChlorine"}, {20, "kCalcium"}, {40, "Nitrogen"}, {0, nullptr}};
    qkCodeNamesMap<int> map("Element", rows);
    auto code = [&](const std::string& text, qkMatchCase match, unsigned long minimum, const char* prefix) -> int {
        const auto* entry = map.LookUpText(text, match, minimum, prefix);
        return entry ? entry->first : -1;
    };
    EXPECT_EQ(code("kC", kMatchCase, 0, nullptr), 10);  // code order, not table order
    EXPECT_EQ(code("kCa", kMatchCase, 0, nullptr), 20);
    EXPECT_EQ(code("kca", kMatchCase, 0, nullptr), -1);
    EXPECT_EQ(code("kca", kIgnoreCase, 0, nullptr), 20);
    EXPECT_EQ(code("kCa", kMatchCase, 4, nullptr), -1);  // too short an abbreviation
    EXPECT_EQ(code("kCarbon", kMatchCase, 20, nullptr), 30);  // the whole name is never too short
    EXPECT_EQ(code("Carbon", kMatchCase, 0, nullptr), -1);
    EXPECT_EQ(code("Carbon", kMatchCase, 0, "k"), 30);  // prefix put in front
    EXPECT_EQ(code("kNitro", kMatchCase, 0, "k"), 40);  // prefix taken off
    EXPECT_EQ(code("Oxygen", kMatchCase, 0, "k"), -1);

    const qkCodeNamesData<long> longRows[] = {{-3, "minus three"}, {0, nullptr}};
    const qkCodeNamesMap<long> longMap("L", longRows);
    const auto* entry = longMap.LookUpText("min", kMatchCase, 0, nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->first, -3);
}

TEST(MacErrorTest, MessageAndCode)
{
    const MacError error(-43);
    EXPECT_STREQ(error.what(), "Mac OS error -43");
    EXPECT_EQ(error.GetCode(), -43);
    EXPECT_EQ(MacError::Message(128), "Mac OS error 128");
    try {
        throw MacError(-128);
    } catch (const std::runtime_error& caught) {
        EXPECT_STREQ(caught.what(), "Mac OS error -128");
    }
}

TEST(DeleteAndNullTest, FreesAndNulls)
{
    auto* shorts = new std::vector<std::uint16_t>{1, 2};
    auto* ids = new std::vector<std::int32_t>{7};
    auto* text = new std::string("owned");
    DeleteAndNull(shorts);
    DeleteAndNull(ids);
    DeleteAndNull(text);
    EXPECT_EQ(shorts, nullptr);
    EXPECT_EQ(ids, nullptr);
    EXPECT_EQ(text, nullptr);
    DeleteAndNull(text);  // a null pointer stays null
    EXPECT_EQ(text, nullptr);
}

TEST(DeleteAndNullTest, EraseContainerOfPointersFreesEachAndEmpties)
{
    struct Counted {
        explicit Counted(int& count)
            : mCount(count)
        {
        }
        ~Counted() { ++mCount; }
        int& mCount;
    };
    int freed = 0;
    std::vector<Counted*> owned{new Counted(freed), new Counted(freed), nullptr, new Counted(freed)};
    qkEraseContainerOfPointers(owned);
    EXPECT_EQ(freed, 3);
    EXPECT_TRUE(owned.empty());
}
