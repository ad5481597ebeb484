/*
 * Checks how the fonts named in a document are replaced by fonts at hand, and how the text of
 * their runs is converted between platform encodings. A conversion table reads the document's font
 * list, then translates its ids and converts bytes by the character set of each id. A recording
 * alert service stands in for the platform, so the tests can see which names the user was told
 * about and how often.
 */
#include "FontSubstitution.h"
#include "ViewFontTestKit.h"
#include "ViewServices.h"
#include "ZVXFontTable.h"
#include "ZvPlatformService.h"
#include "ZvTextLayoutService.h"

#include <gtest/gtest.h>

using namespace viewtest;

namespace {

struct RecordingAlerts : ZvPlatformService {
    std::vector<std::vector<std::string>> shown;
    // Records the four texts and answers 1 at once, so no test waits for a user.
    short StringAlert(short kind, short id, CwDocument* document, const std::string (&texts)[4]) override
    {
        EXPECT_EQ(kind, 2);
        EXPECT_EQ(id, 523);
        EXPECT_EQ(document, nullptr);
        shown.push_back({texts[0], texts[1], texts[2], texts[3]});
        return 1;
    }
};

class SubstitutionTest : public FakeFontsTest {
protected:
    // The base fixture's fonts and the alert recorder are in place before the substitution table
    // is initialised. TearDown restores the previous service before the base fixture is taken
    // down.
    void SetUp() override
    {
        FakeFontsTest::SetUp();
        m_previous = ZvServices::Platform().Install(alerts);
        FontSubTable_Init();
    }
    void TearDown() override
    {
        ZvServices::Platform().Install(m_previous);
        FakeFontsTest::TearDown();
    }
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();

private:
    std::shared_ptr<ZvPlatformService> m_previous;
};

ZVXFontTable Fonts(std::initializer_list<ZVXFontTableEntry> entries)
{
    ZVXFontTable table;
    for (const ZVXFontTableEntry& entry : entries)
        table.Append(entry);
    return table;
}

}  // namespace

TEST_F(SubstitutionTest, FontsOfADocument)
{
    SubstitutingFontConversionTable table;
    table.ReadFontList(Fonts({{3, kZVXCharSetWindows1252, "Arial"},
                              {4, kZVXCharSetMacRoman, "Zeta"},
                              {5, kZVXCharSetWindows1252, "Unheard Of"},
                              {6, kZVXCharSetMacSymbol, "Wingbats"}}));
    EXPECT_EQ(table.TranslateFont(3), 21);
    EXPECT_EQ(table.TranslateFont(4), kFirstDynamicFontID + 2);
    EXPECT_EQ(table.TranslateFont(5), 21);
    EXPECT_EQ(table.TranslateFont(6), 23);  // the first font of the Symbol encoding
    // An id missing from the list falls back to 21 without an alert. The two alerts counted next
    // belong to "Unheard Of" and "Wingbats".
    EXPECT_EQ(table.TranslateFont(99), 21);
    ASSERT_EQ(alerts->shown.size(), 2u);
    EXPECT_EQ(alerts->shown[0], (std::vector<std::string>{"Unheard Of", "Helvetica", "", ""}));
    EXPECT_EQ(alerts->shown[1][1], "Symbol");

    // The same name in another document is not asked again.
    SubstitutingFontConversionTable second;
    second.ReadFontList(Fonts({{1, kZVXCharSetWindows1252, "Unheard Of"}}));
    EXPECT_EQ(second.TranslateFont(1), 21);
    EXPECT_EQ(alerts->shown.size(), 2u);

    // 1252 runs are converted, 10000 runs are not, a Symbol run is left alone.
    EXPECT_TRUE(table.CanConvert(3));
    EXPECT_TRUE(table.CanConvert(4));
    EXPECT_FALSE(table.CanConvert(6));
    EXPECT_FALSE(table.CanConvert(99));  // not every entry is of the other platform
    // E9, an e with acute accent in Windows 1252, becomes 8E in Mac Roman. The byte 80 finds no
    // counterpart, turns into 7F and raises the flag checked below.
    std::string windows = "caf\xE9\x80";
    table.Convert(3, windows.data(), static_cast<long>(windows.size()));
    EXPECT_EQ(windows, "caf\x8E\x7F");
    EXPECT_TRUE(table.MetUnconvertibleCharacter());
    std::string mac = "caf\x8E";
    table.Convert(4, mac.data(), static_cast<long>(mac.size()));
    EXPECT_EQ(mac, "caf\x8E");
    std::string clean = "ok";
    table.Convert(3, clean.data(), 2);
    // The flag describes the latest conversion and does not accumulate: plain "ok" clears what the
    // 80 byte had set.
    EXPECT_FALSE(table.MetUnconvertibleCharacter());
    std::string unknown = "\xE9";
    table.Convert(99, unknown.data(), 1);
    EXPECT_EQ(unknown, "\xE9");

    // The reader converts a run's range through the table's own interface.
    const FontConversionTable& reader = table;
    std::string run = "\xE9t\xE9";
    // The range starts at index 1, so the first E9 stays. The 99 reaches far past the three bytes
    // and must be cut to the string's end.
    reader.Convert(3, run, 1, 99);
    EXPECT_EQ(run, "\xE9t\x8E");
}

TEST_F(SubstitutionTest, EmptyFontList)
{
    // With an empty list ids pass through unchanged, and text counts as coming from the other
    // platform: the curly quotes 93 and 94 become D2 and D3. A list with entries leaves unlisted
    // ids unconverted instead, as id 99 shows in the test above.
    SubstitutingFontConversionTable table;
    table.ReadFontList(ZVXFontTable());
    EXPECT_EQ(table.TranslateFont(22), 22);
    EXPECT_TRUE(table.CanConvert(22));
    std::string bytes = "\x93ok\x94";
    table.Convert(22, bytes.data(), static_cast<long>(bytes.size()));
    EXPECT_EQ(bytes, "\xD2ok\xD3");
}

TEST_F(SubstitutionTest, NamesAreShownAsTheyAre)
{
    std::string out;
    // A caret with a digit is a placeholder in classic Mac alert texts. The name must reach the
    // alert and the remembered entry literally, with nothing substituted.
    FontSubTable_GetNativeFont(1252, out, "Odd^1Name^0");
    EXPECT_EQ(out, "Helvetica");
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0][0], "Odd^1Name^0");
    // The replacement is remembered; an empty name is replaced silently.
    EXPECT_EQ(FontSubTable_Entries().back().otherName, "Odd^1Name^0");
    FontSubTable_GetUserChoice(1252, out, "");
    EXPECT_EQ(alerts->shown.size(), 1u);
    FontSubTable_GetNativeFont(1252, out, "Courier New");
    EXPECT_EQ(out, "Courier");
    EXPECT_EQ(ConvertNCharsFromOtherPlatform(10000, 1252, out.data(), 1), 0);
}

TEST_F(SubstitutionTest, TheTextLayoutSlotMakesTables)
{
    InstallTextLayoutServices();
    // The table is obtained through the service slot and used only by its interface. Times New
    // Roman has a known replacement, id 20, so no alert appears.
    const auto table = ZvServices::TextLayout()->MakeFontConversionTable();
    table->ReadFontList(Fonts({{7, kZVXCharSetWindows1252, "Times New Roman"}}));
    EXPECT_EQ(table->TranslateFont(7), 20);
    EXPECT_TRUE(alerts->shown.empty());
    compat::SetFontFamilyEncodingLookup({});
}
