/*
 * Checks that styled caption text survives being turned into attributed strings and RTF and read
 * back. Style runs go in with a start, font, size, face and colour; the RTF tests pass bytes
 * through a memory handle and compare the runs that come out. Sizes in the runs are twentieths of
 * a point while attributed fonts use points, so 240 and 12 are the same size. The face is a set of
 * bits in which 32 is subscript, 64 superscript and both together, 96, a formula. Malformed RTF is
 * expected to keep the text read before the error.
 */
#include "AttributedString.h"
#include "HandleUtilities.h"
#include "RTF.h"
#include "ViewFontTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using namespace viewtest;

namespace {

// The default size of 240 becomes 12 points at the scale of 20 that the tests pass.
CaptionStyleElement Caption(std::int16_t start, int face, double size = 240)
{
    CaptionStyleElement run;
    run.start = start;
    run.font = 21;
    run.size = size;
    run.face = static_cast<std::int16_t>(face);
    return run;
}

ScrapTextStyle Style(std::int32_t start, std::int16_t font, double size, std::uint8_t face, ZVColor color)
{
    ScrapTextStyle style;
    style.start = start;
    style.font = font;
    style.size = size;
    style.face = face;
    style.color = color;
    return style;
}

// Channels have 16 bits, so full strength is 0xFFFF and not 255.
ZVColor Rgb(std::uint16_t r, std::uint16_t g, std::uint16_t b) { return ZVColor(RGBColor{r, g, b}); }

struct Read {
    std::int16_t status;
    std::string text;
    std::vector<ScrapTextStyle> styles;
};

// The handle holds exactly the bytes of the string, with no closing zero, so the reader has to go
// by the handle's size. It is disposed here, as the text and styles are held in containers of
// their own.
Read ReadRTFBytes(const std::string& rtf)
{
    compat::Handle handle = Handle_New(static_cast<std::int32_t>(rtf.size()));
    std::memcpy(*handle, rtf.data(), rtf.size());
    Read read;
    read.status = RTFHandleToTextAndStyle(handle, read.text, read.styles);
    Handle_Dispose(handle);
    return read;
}

// Takes over the handle: it copies the bytes by size, so zero bytes would survive, and then
// disposes it. The caller must not use the handle again.
std::string HandleText(compat::Handle handle)
{
    std::string text(*handle, compat::GetHandleSize(handle));
    Handle_Dispose(handle);
    return text;
}

}  // namespace

TEST_F(FakeFontsTest, SubscriptAndSuperscriptForms)
{
    struct Case {
        std::string text;
        int face;
        std::u16string shown;
        // Empty where no baseline attribute is set, which differs from a baseline of 0.
        std::optional<int> baseline;
    };
    // A run changes to Unicode's small forms only if all its characters have one. "12" does; "1b"
    // does not, as there is no subscript b, so the whole run keeps its plain characters and gets a
    // baseline of -1. An asterisk counts as already raised, so as a superscript it needs nothing,
    // but as a subscript it is lowered.
    const Case cases[] = {
        {"12", 32, u"\u2081\u2082", std::nullopt},
        {"1b", 32, u"1b", -1},
        {"*", 64, u"*", std::nullopt},
        {"*", 32, u"*", -1},
        {"n+", 64, u"\u207F\u207A", std::nullopt},
        {"12", 96, u"12", std::nullopt},  // formula runs are laid out by the caption layout
    };
    for (const Case& c : cases) {
        const AttributedString s = GetAttributedStringFromStyleString({c.text, {Caption(0, c.face)}}, 20);
        EXPECT_EQ(s.text, c.shown) << c.text;
        ASSERT_EQ(s.runs.size(), 1u);
        EXPECT_EQ(s.runs[0].attributes.superscript, c.baseline) << c.text;
        EXPECT_EQ(s.runs[0].attributes.font->size, 12);
    }
    EXPECT_TRUE(GetAttributedStringFromStyleString({"", {Caption(0, 0)}}, 20).text.empty());
    // A run starting beyond the text adds nothing; the last runs to the end.
    const AttributedString two =
        GetAttributedStringFromStyleString({"abc", {Caption(0, 0), Caption(1, 1), Caption(7, 0)}}, 20);
    EXPECT_EQ(two.text, u"abc");
    ASSERT_EQ(two.runs.size(), 2u);
    // The length reaches to the next start or to the end of the text, whichever comes first: 3 - 1
    // = 2, not 7 - 1.
    EXPECT_EQ(two.runs[1].length, 2u);
    EXPECT_EQ(MakeSuperSubCharacterSet().size(), 35u);
}

TEST_F(FakeFontsTest, FormsReadBackAsPlainCharactersWithABaseline)
{
    FontAttributes plain;
    plain.font = GetNSFontFromQuickDraw(21, 0, 12);
    // A superscript two and a subscript x, written as characters and not by attributes.
    AttributedString s = GetAttributedString(plain, u"a\u00B2\u2093\nb");
    std::string text;
    std::vector<ScrapTextStyle> styles;
    EXPECT_EQ(AttributedStringToScrapTextStyle(s, text, styles), 0);
    EXPECT_EQ(text, "a2x\rb");
    // One attributed run becomes four styles: "a", the raised "2", the lowered "x", and the rest
    // from the line end on. The newline comes back as a carriage return.
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[1].start, 1);
    EXPECT_EQ(styles[1].face, 64);
    EXPECT_EQ(styles[2].face, 32);
    EXPECT_EQ(styles[3].start, 3);
    EXPECT_EQ(styles[3].face, 0);
    EXPECT_EQ(styles[0].size, 240);
    EXPECT_EQ(styles[0].font, 21);
    EXPECT_EQ(styles[0].color.method, kColorMethodForeground);
    // Unicode to the font's encoding: Mac Roman, Symbol for the Symbol font, composed first.
    FontAttributes symbol;
    symbol.font = GetNSFontFromQuickDraw(23, 0, 12);
    // The letter and its combining accent are two characters that must first be joined into one,
    // since Mac Roman has a single byte, 0x8E, for the accented letter.
    AttributedString mixed = GetAttributedString(plain, u"e\u0301");
    mixed.Append(u"\u03B1", symbol);
    text.clear();
    styles.clear();
    AttributedStringToScrapTextStyle(mixed, text, styles);
    EXPECT_EQ(text,
              "\x8E"
              "a");
    ASSERT_EQ(styles.size(), 2u);
    // In the Symbol font the Greek alpha has the code of a Latin "a", so the byte is right only
    // together with font 23.
    EXPECT_EQ(styles[1].font, 23);
}

TEST_F(FakeFontsTest, FormulaStretches)
{
    const AttributedString s =
        ScrapTextStyleToNSAttributedString("C6H12O6", {Style(0, 21, 240, 96, Rgb(0, 0, 0))}, {0, 32, 0, 32, 32, 0, 32});
    // The last argument gives one face for each of the seven characters. Neighbours with the same
    // face form one stretch, so the "1" and "2" of "12" share a run and six remain.
    ASSERT_EQ(s.runs.size(), 6u);
    const std::u16string parts[] = {u"C", u"6", u"H", u"12", u"O", u"6"};
    const int baselines[] = {0, -1, 0, -1, 0, -1};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.text.substr(s.runs[i].start, s.runs[i].length), parts[i]);
        // Within a formula the level parts carry an explicit baseline of 0.
        EXPECT_EQ(s.runs[i].attributes.superscript, baselines[i]);
    }
    // Styles beyond the text add nothing.
    EXPECT_EQ(
        ScrapTextStyleToNSAttributedString("ab", {Style(0, 21, 240, 0, {}), Style(5, 22, 240, 0, {})}, {}).runs.size(),
        1u);
    const auto empty = ScrapTextStyleToAttributedString("", {}, {});
    // Empty text still gives a string, an empty one, and not a missing result.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->text.empty());
}

TEST_F(FakeFontsTest, RTFRoundTrip)
{
    const std::string text = "plain bold italic under outline shadow low high zeta";
    std::vector<ScrapTextStyle> styles;
    // Each start is the offset of a word in the text, and the words up to "high" name the face
    // they get: "bold" starts at 6 with face 1, "high" at 43 with face 64.
    const std::pair<int, std::uint8_t> faces[] = {{0, 0},   {6, 1},   {11, 2},  {18, 4}, {24, 8},
                                                  {32, 16}, {39, 32}, {43, 64}, {48, 0}};
    // The values are chosen to survive RTF. Sizes of 200, 220 and 240 are whole points, and RTF
    // counts in half points. Its colours have 8 bits for each channel, so each 16-bit channel
    // repeats one byte, as in 0x8080, and comes back unchanged. The last word alone uses another
    // font.
    for (const auto& [start, face] : faces)
        styles.push_back(Style(start, start == 48 ? kFirstDynamicFontID + 2 : 21, 200 + 20 * (start % 3), face,
                               Rgb(start % 2 ? 0xFFFF : 0, 0x8080, 0x0101)));
    const std::string rtf = HandleText(StrapTextStyleToRTFHandle(text, styles, {}));
    const Read read = ReadRTFBytes(rtf);
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.text, text);
    // Fatal, because the loop below indexes both lists by the same count.
    ASSERT_EQ(read.styles.size(), styles.size()) << rtf;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        EXPECT_EQ(read.styles[i].start, styles[i].start) << i;
        EXPECT_EQ(read.styles[i].font, styles[i].font) << i;
        EXPECT_EQ(read.styles[i].face, styles[i].face) << i;
        EXPECT_EQ(read.styles[i].size, styles[i].size) << i;
        EXPECT_EQ(read.styles[i].color, styles[i].color) << i;
    }

    // What another reader shows.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "unrtf is not installed (scripts/setup.sh installs it)";
    // The process id keeps test runs at the same time from writing to one file.
    const std::string path = ::testing::TempDir() + "roundtrip-" + std::to_string(::getpid()) + ".rtf";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command below opens it.
    std::ofstream(path, std::ios::binary) << rtf;
    // The pipe is closed by its owner, also when a check below ends the test early.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("unrtf --text '" + path + "' 2>/dev/null").c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::string shown;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        shown += buffer;
    const std::size_t rule = shown.find("-----------------\n");
    ASSERT_NE(rule, std::string::npos) << shown;
    // The text starts after the rule that unrtf prints under its header; 18 is the length of the
    // rule with its newline.
    shown = shown.substr(rule + 18);
    // Line ends and blanks added at the end are dropped; the text itself ends in a letter, so
    // nothing of it is lost.
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == ' '))
        shown.pop_back();
    EXPECT_EQ(shown, text);
}

TEST_F(FakeFontsTest, FacesFollowTheFont)
{
    // Alpha has neither bold nor italic: bold is lost, italic comes back as a slant.
    const FontID alpha = kFirstDynamicFontID;
    const Read read = ReadRTFBytes(HandleText(StrapTextStyleToRTFHandle(
        "ab", {Style(0, alpha, 240, 1, Rgb(0, 0, 0)), Style(1, alpha, 240, 2, Rgb(0, 0, 0))}, {})));
    ASSERT_EQ(read.styles.size(), 2u);
    EXPECT_EQ(read.styles[0].face, 0);
    EXPECT_EQ(read.styles[1].face, 2);
    EXPECT_EQ(read.styles[1].font, alpha);
}

TEST_F(FakeFontsTest, EmptyText)
{
    const std::string rtf = HandleText(StrapTextStyleToRTFHandle("", {}, {}));
    // Empty text still gives a document with its header, not an empty handle.
    EXPECT_TRUE(rtf.starts_with("{\\rtf1"));
    const Read read = ReadRTFBytes(rtf);
    EXPECT_EQ(read.status, 0);
    EXPECT_TRUE(read.text.empty());
    EXPECT_TRUE(read.styles.empty());
    EXPECT_EQ(AttributedStringToRTF(nullptr), "");
}

TEST_F(FakeFontsTest, HandWrittenRTF)
{
    struct Case {
        std::string rtf;
        std::string text;
        // Starts count bytes of the text read, not of the RTF: in "H2O+" the faces change at 1, 2
        // and 3.
        std::vector<std::pair<std::int32_t, std::uint8_t>> faces;  // start, face
    };
    const Case cases[] = {
        {R"({\rtf1\ansi\ansicpg1252 caf\'e9 \u8364?!})", "caf\x8E \xDB!", {{0, 0}}},
        {R"({\rtf1\ansi\uc2 a\u945xxb})",
         "a\xCE\xB1"
         "b",
         {{0, 0}}},  // no Mac Roman alpha: UTF-8
        {R"({\rtf1 H{\dn4 2}O{\up6 +}})", "H2O+", {{0, 0}, {1, 32}, {2, 0}, {3, 64}}},
        {"{\\rtf1 one\\par\ntwo\\line three}", "one\rtwo\rthree", {{0, 0}}},
        {R"({\rtf1{\fonttbl{\f0\fswiss Helvetica;}{\f1 Symbol;}}\f1 a\f0\b b\plain\i c})",
         "abc",
         {{0, 0}, {1, 1}, {2, 2}}},
        {R"({\rtf1{\*\generator x;}{\info{\title t}}\{x\}\\})", "{x}\\", {{0, 0}}},
    };
    for (const Case& c : cases) {
        const Read read = ReadRTFBytes(c.rtf);
        EXPECT_EQ(read.status, 0) << c.rtf;
        EXPECT_EQ(read.text, c.text) << c.rtf;
        ASSERT_EQ(read.styles.size(), c.faces.size()) << c.rtf;
        for (std::size_t i = 0; i < c.faces.size(); ++i) {
            EXPECT_EQ(read.styles[i].start, c.faces[i].first) << c.rtf;
            EXPECT_EQ(read.styles[i].face, c.faces[i].second) << c.rtf;
        }
    }
    // The same alpha that became UTF-8 above fits the Symbol font as "a". RTF sizes are half
    // points, so 36 is 18 points, or 360 twentieths.
    const Read symbol = ReadRTFBytes(R"({\rtf1{\fonttbl{\f1 Symbol;}}\f1\fs36 \u945?})");
    ASSERT_EQ(symbol.styles.size(), 1u);
    EXPECT_EQ(symbol.text, "a");
    EXPECT_EQ(symbol.styles[0].font, 23);
    EXPECT_EQ(symbol.styles[0].size, 360);
}

// The font-table name is looked up once, however many characters and style changes use it.
TEST_F(FakeFontsTest, RTFLooksUpEachFontNameOnce)
{
    std::string rtf = R"({\rtf1{\fonttbl{\f1 No Such Font;}}\f1 )";
    // Each letter comes before the switch that follows it, so every "a" is plain and every "b"
    // bold: 200 letters in 200 runs of one character.
    for (int i = 0; i < 200; ++i)
        rtf += i % 2 ? "b\\b0 " : "a\\b ";
    rtf += "}";
    // The counter goes on across tests, so only the difference tells what this read did.
    const long before = FontNameLookupsForTesting();
    const std::optional<AttributedString> read = ReadRTF(rtf);
    EXPECT_EQ(FontNameLookupsForTesting() - before, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text.size(), 200u);
    EXPECT_EQ(read->runs.size(), 200u);
}

// Clipboard RTF that breaks the reader's limits gives what was read before it and -50.
TEST_F(FakeFontsTest, MalformedRTF)
{
    struct Case {
        std::string rtf;
        std::int16_t status;
        std::string text;
    };
    // Refused are nesting 300 deep, a \bin that claims more bytes than are left, numbers too large
    // for a size or a character, a hex escape cut short and a group left open. A closing brace too
    // many is accepted, and input that doesn't start as RTF gives empty text with status 0. The
    // last case shows a valid \bin, whose two bytes "xy" are skipped.
    const Case cases[] = {
        {"{\\rtf1 ab" + std::string(300, '{') + "c" + std::string(300, '}') + "}", -50, "ab"},
        {R"({\rtf1 ab\bin99 xy})", -50, "ab"},
        {R"({\rtf1 ab\fs99999999999 c})", -50, "ab"},
        {R"({\rtf1 ab\u70000 c})", -50, "ab"},
        {R"({\rtf1 ab\'4)", -50, "ab"},
        {R"({\rtf1 abc)", -50, "abc"},
        {R"({\rtf1 ab}})", 0, "ab"},
        {"hello", 0, ""},
        {"", 0, ""},
        {R"({\rtf1 a\bin2 xyb})", 0, "ab"},
    };
    for (const Case& c : cases) {
        const Read read = ReadRTFBytes(c.rtf);
        // The first case is over 600 characters long, so the message shows just its beginning.
        EXPECT_EQ(read.status, c.status) << c.rtf.substr(0, 40);
        EXPECT_EQ(read.text, c.text) << c.rtf.substr(0, 40);
    }
}
