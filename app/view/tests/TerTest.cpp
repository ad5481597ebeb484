// The caption editor: its model and lifecycle, content, styles, positions, frame and repaint,
// keys, caret and highlight, and the clipboard, on laid-out captions of the test page.

#include "Cursors.h"
#include "HoverCursor.h"
#include "TerMac.h"
#include "TerTestKit.h"
#include "TextUndo.h"
#include "UndoTitleText.h"

#include "RasterImageMac.h"
#include "RecordingPort.h"

#include "compatCFBundle.h"
#include "compatCursors.h"
#include "compatHeadless.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

// Found by the test framework's printer next to the class.
void PrintTo(const TerPos& p, std::ostream* os) { *os << '(' << p.row << ", " << p.col << ')'; }

namespace viewtest {
namespace {

using LongRect = qk::RectTemplate<long>;
using LongPoint = qk::PointTemplate3D<long>;

// A window port that double-buffers, so the frame and the highlight are drawn on it.
class WindowPort : public testbed::RecordingPort {
public:
    bool IsNativelyDoubleBuffered() override { return native; }
    // A test that wants the offscreen road sets this to false.
    bool native = true;
};

// One editor row as the tests write it. The default means a row closed by a return, so {L"abc"} is
// a full paragraph; false marks a row that merely wraps into the next one.
struct Row {
    std::wstring chars;
    bool hardBreak = true;
};

struct TerTest : EditorTestOf<WindowPort> {
    // An editor whose rows are given directly (format 0 throughout), not the page's current one.
    Ter& Rows(const std::vector<Row>& rows)
    {
        // The caption "x" only serves to get an editor with a font table; its entry 0 is what the
        // zeros in the formats below refer to.
        Ter& ed = Edit(Caption("x"), false);
        ed.rows.clear();
        ed.rowFormats.clear();
        ed.hardBreaks.clear();
        // rows, rowFormats and hardBreaks run in parallel: one entry per row in each, and within a
        // row one format byte per character. Code that changes one must change the others.
        for (const Row& r : rows) {
            ed.rows.push_back(r.chars);
            ed.rowFormats.emplace_back(r.chars.size(), 0);
            ed.hardBreaks.push_back(r.hardBreak);
        }
        // The caret is reset because the row it stood on has just been replaced.
        ed.caretPos = TerPos(0, 0);
        return ed;
    }
    // Formats are left out of the snapshot, so a test that cares about them must compare
    // rowFormats itself.
    static std::vector<Row> RowsOf(const Ter& ed)
    {
        std::vector<Row> rows;
        for (std::size_t i = 0; i < ed.rows.size(); ++i)
            rows.push_back({ed.rows[i], ed.hardBreaks[i]});
        return rows;
    }
};

// Kept in the same namespace as Row, so that comparing two vectors of rows finds it by
// argument-dependent lookup.
bool operator==(const Row& a, const Row& b) { return a.chars == b.chars && a.hardBreak == b.hardBreak; }

// Used for failure messages only: each wide character is narrowed to a char, so one above 255
// prints as something else.
std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << '"' << std::string(r.chars.begin(), r.chars.end()) << '"' << (r.hardBreak ? " break" : "");
}

// ---- model and lifecycle ----

TEST_F(TerTest, RotatedCaptionIsEditedUprightAndGetsItsPositionBack)
{
    for (int just : {0, 1, -1}) {
        LaidText& text = Caption("abc", {2000, 3000, 0});
        text.rotation = 90;
        text.SetJustification(just);
        text.Validate();
        // Both are read after Validate and before Edit, since opening the editor moves the text.
        const auto before = text.GetPos();
        const auto box = text.GetBounds();
        Edit(text);
        // Justification 0 keeps the left edge, 1 the middle and -1 the right edge; the upright
        // text is anchored at that x of the rotated box.
        const double x = just == 1 ? (box.left + box.right) / 2 : just == -1 ? box.right : box.left;
        EXPECT_DOUBLE_EQ(text.GetPos().x, x) << just;
        EXPECT_GE(text.GetPos().y, box.top) << just;
        // Destroying the editor ends the editing. The comparison after it is exact, so the old
        // position must come back as it was stored; one turned back by arithmetic could differ in
        // its last bits.
        editor.reset();
        EXPECT_EQ(text.GetPos().x, before.x) << just;
        EXPECT_EQ(text.GetPos().y, before.y) << just;
    }
}

TEST_F(TerTest, EditingTakesTheParserAndReversalFlagUntilItEnds)
{
    LaidText& text = Caption("OH");
    text.parser = std::make_unique<testbed::TestDerivedLabel>();
    // Kept only to compare addresses. The editor owns the parser while it is open, so the pointer
    // must not be followed once the editor is gone.
    LabelParser* original = text.parser.get();
    Ter& ed = Edit(text);
    EXPECT_EQ(text.parser, nullptr);
    EXPECT_EQ(text.displayFlag, 0);
    EXPECT_EQ(ed.savedParser.get(), original);
    // A text with runs is stale at once: the first repaint commits the editor's content.
    EXPECT_FALSE(ed.synced);
    editor.reset();
    EXPECT_EQ(text.parser, nullptr);  // the saved parser is disposed of
    EXPECT_EQ(text.displayFlag, 1);
}

TEST_F(TerTest, AFirstFontWithoutAscentLeavesTheTextAsItWas)
{
    // The zero in the run's third argument is what leads to a first font with no ascent.
    LaidText& text = Caption("abc", {2000, 3000, 0}, {Run(0, 0, 0)});
    text.rotation = 45;
    text.parser = std::make_unique<testbed::TestDerivedLabel>();
    LabelParser* original = text.parser.get();
    text.Validate();
    const auto before = text.GetPos();
    page.SetEditedText(&text, nullptr);
    try {
        // SCreate is called directly, so that its exception reaches the test.
        Ter::SCreate(&text);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Ter::CreateNewFont: met.ascent == 0");
    }
    // No editor was handed out, so nothing remains that could give these back later. The parser,
    // the flag and the unrotated position must all be restored before the exception leaves
    // SCreate.
    EXPECT_EQ(text.parser.get(), original);
    EXPECT_EQ(text.displayFlag, 1);
    EXPECT_EQ(text.GetPos().x, before.x);
    EXPECT_EQ(text.GetPos().y, before.y);
}

TEST_F(TerTest, ATextPastTheEditorsByteLimitIsNotOpened)
{
    LaidText& text = Caption(std::string(40000, 'a'));
    page.SetEditedText(&text, nullptr);
    // Unlike the missing ascent, which throws, excess length is refused with a null result and a
    // single alert.
    EXPECT_EQ(Ter::SCreate(&text), nullptr);
    EXPECT_EQ(services.platform->stringAlerts, std::vector<short>{kTerNotEditableAlert});
}

TEST_F(TerTest, SelectionAccessors)
{
    Ter& ed = Rows({{L"abc"}, {L"de"}});
    // Equal ends make an empty selection, which does not count as selected and leaves the
    // highlight off.
    ed.highlight.SetStart(TerPos(0, 1));
    ed.highlight.SetEnd(TerPos(0, 1));
    EXPECT_FALSE(ed.IsTextSelected());
    EXPECT_FALSE(ed.highlight.on);

    // Rows does not make its editor the page's current one, so it is done here, before the part
    // that expects SetSelect to repaint.
    page.SetEditedText(ed.GetZVText(), &ed);
    ed.needsRepaint = false;
    // The end is cut to the text. The bytes are "abc", a return, "de" and a return, so the last
    // caret place is row 1, column 2, at offset 4 + 2 = 6.
    ed.SetSelect(0, 32767);
    EXPECT_TRUE(ed.highlight.IsHighlighted());
    EXPECT_EQ(ed.highlight.Begin(), TerPos(0, 0));
    EXPECT_EQ(ed.highlight.End(), TerPos(1, 2));
    EXPECT_EQ(ed.GetSelStart(), 0);
    EXPECT_EQ(ed.GetSelEnd(), 6);
    EXPECT_FALSE(ed.needsRepaint);  // repainted

    ed.highlight.SetHighlightingOff();
    // An empty range selects nothing but still moves the caret, here to offset 2.
    ed.SetSelect(2, 2);
    EXPECT_FALSE(ed.IsTextSelected());
    EXPECT_EQ(ed.caretPos, TerPos(0, 2));
}

// ---- content ----

TEST_F(TerTest, LoadingTextIntoRows)
{
    struct Case {
        const char* name;
        std::string bytes;
        // Byte offsets at which the lines end, which is also where the next ones begin; a return
        // belongs to the line it closes.
        std::vector<std::uint16_t> starts;
        std::vector<Row> rows;
    };
    // In the CR LF case the offset 3 splits the pair: the first slice is "ab" and the return, the
    // second starts with the line feed, which is dropped. In the wrapped case the slice up to 2
    // holds no return, so its row gets no hard break, while the last row gets one in either case.
    // The zero byte needs the explicit length 5, or the string itself would end at "ab".
    const std::vector<Case> cases = {
        {"one line", "xyz", {3}, {{L"xyz", true}}},
        {"empty", "", {}, {{L"", true}}},
        {"zero byte cuts", std::string("ab\0cd", 5), {}, {{L"ab", true}}},
        {"inner line feed dropped", "a\nb", {3}, {{L"ab", true}}},
        {"CR LF at a line end", "ab\r\ncd\r", {3, 7}, {{L"ab", true}, {L"cd", true}}},
        {"wrapped line", "abcd", {2, 4}, {{L"ab", false}, {L"cd", true}}},
    };
    for (const Case& c : cases) {
        Ter& ed = Edit(Caption("x"));
        // A single run made from format 0 that reaches to the end of the text.
        ed.SetAllText(c.bytes, {ed.FmtToScrp(0, 0, kScrapStyleEndOfText)}, c.starts);
        EXPECT_EQ(RowsOf(ed), c.rows) << c.name;
        // The format bytes must match the characters that are left after line feeds and cut tails
        // have gone, not the bytes that came in.
        for (std::size_t r = 0; r < ed.rows.size(); ++r)
            EXPECT_EQ(ed.rowFormats[r].size(), ed.rows[r].size()) << c.name;
    }
    Ter& ed = Edit(Caption("x"));
    // Neither styles nor line starts are required: even an empty text leaves one row, closed by a
    // return.
    ed.SetAllText("xyz", {}, {3});
    EXPECT_EQ(ed.GetText(), L"xyz\r");
    ed.SetAllText("", {}, {});
    EXPECT_EQ(ed.GetText(), L"\r");
}

TEST_F(TerTest, InsertingABuffer)
{
    Ter& ed = Rows({{L"xyz", false}});
    ed.caretPos = TerPos(0, 1);
    // The CR LF pair counts as one break. "x" and "pq" form a row with a hard break, while "rs"
    // takes over the tail "yz" together with the wrapped ending of the old row.
    ed.InsertBuffer(L"pq\r\nrs", {});
    EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"xpq", true}, {L"rsyz", false}}));
    EXPECT_EQ(ed.caretPos, TerPos(1, 2));

    // At the very start of the text leading spaces and breaks are dropped.
    Ter& start = Rows({{L"", true}});
    start.InsertBuffer(L" \r\n ab", {});
    EXPECT_EQ(RowsOf(start), (std::vector<Row>{{L"ab", true}}));
    start.caretPos = TerPos(0, 0);
    start.needsRepaint = false;
    // A buffer of nothing but spaces and breaks leaves no text to insert at the start, so the rows
    // stay the same and no repaint is asked for.
    start.InsertBuffer(L"  \r\n", {});
    EXPECT_EQ(RowsOf(start), (std::vector<Row>{{L"ab", true}}));
    EXPECT_FALSE(start.needsRepaint);
}

TEST_F(TerTest, TheBufferStopsAtTheByteLimit)
{
    // The row is not closed by a return, so its byte length is exactly its character count, three
    // below the limit.
    Ter& ed = Rows({{std::wstring(kTerMaxBytes - 3, L'a'), false}});
    ed.caretPos = TerPos(0, 0);
    ed.caretPos.col = 1;
    // Five characters are offered and three fit. The rest is dropped with one beep, not one for
    // each character.
    ed.InsertBuffer(L"bcdef", {});
    EXPECT_EQ(ed.ByteLength(), kTerMaxBytes);
    EXPECT_EQ(services.platform->beeps, 1);
    ed.caretPos = TerPos(0, 5);
    // At the limit a typed character and a return are each refused with a beep of their own, which
    // brings the count to three.
    ed.ProcessOtherKey('z');
    ed.ProcessReturnKey();
    EXPECT_EQ(ed.ByteLength(), kTerMaxBytes);
    EXPECT_EQ(services.platform->beeps, 3);
}

TEST_F(TerTest, DeletingTheHighlight)
{
    {
        Ter& ed = Rows({{L"abc"}, {L"def"}, {L"ghi"}});
        // The highlight covers rows 1 and 2 completely. They vanish without leaving an empty row
        // behind.
        ed.highlight.SetStart(TerPos(1, 0));
        ed.highlight.SetEnd(TerPos(2, 3));
        ed.DeleteHighlightedText(false);
        EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"abc", true}}));
    }
    {
        Ter& ed = Rows({{L"abc"}, {L"def", true}, {L"ghi", false}});
        // The removed range runs from after "d" to after "g". What is left of the two rows joins
        // into "dhi", which takes the ending of the last row, here a wrapped one.
        ed.highlight.SetStart(TerPos(1, 1));
        ed.highlight.SetEnd(TerPos(2, 1));
        ed.DeleteHighlightedText(false);
        EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"abc", true}, {L"dhi", false}}));
        EXPECT_EQ(ed.caretPos, TerPos(1, 1));
        EXPECT_FALSE(ed.highlight.on);
    }
}

TEST_F(TerTest, TrimmingTheEnd)
{
    Ter& ed = Rows({{L"  x  "}, {L""}, {L""}});
    ed.caretPos = TerPos(2, 0);
    // Trailing empty rows go first with their returns, then the spaces at the end of "  x  ";
    // leading spaces stay. The caret stood on a row that is gone and is moved to the new end.
    ed.DeleteTrailingWhitespace();
    EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"  x", false}}));
    EXPECT_EQ(ed.caretPos, TerPos(0, 3));

    Ter& spaces = Rows({{L"   "}});
    // A text of spaces alone is not emptied: one space stays.
    spaces.DeleteTrailingWhitespace();
    EXPECT_EQ(RowsOf(spaces), (std::vector<Row>{{L" ", false}}));
    EXPECT_TRUE(Rows({{L" "}, {L"a"}}).ContainsNonWhitespaceCharacters());
    EXPECT_FALSE(Rows({{L" \t"}}).ContainsNonWhitespaceCharacters());
}

// ---- styles ----

TEST_F(TerTest, FaceChangesOnTheHighlight)
{
    Ter& ed = Rows({{L"abc"}});
    ed.highlight.SetStart(TerPos(0, 0));
    ed.highlight.SetEnd(TerPos(0, 3));
    TerTextStyle bold;
    bold.face = 1;
    // The mask says which fields of the style count, so size and the rest of bold are not applied.
    // The new style gets entry 1 of the font table, and the three characters point to it.
    ed.SetStyleOfHighlightedCharacters(kTerStyleFace, &bold);
    ASSERT_EQ(ed.fonts.size(), 2u);
    EXPECT_EQ(ed.rowFormats[0], (std::vector<std::uint8_t>{1, 1, 1}));
    // The table is searched before it grows, so a second use adds no entry.
    ed.SetStyleOfHighlightedCharacters(kTerStyleFace, &bold);
    EXPECT_EQ(ed.fonts.size(), 2u);

    // 32 is subscript and 64 superscript; 96 masks both. They exclude each other, so setting the
    // second clears the first and the masked value is 64, not 96.
    ed.SetCurCharFmt(32, true);
    ed.SetCurCharFmt(64, true);
    EXPECT_EQ(ed.fonts[ed.rowFormats[0][0]].style.face & 96, 64);
}

TEST_F(TerTest, SuperscriptEntryIsRaisedByHalfTheAscent)
{
    Ter& ed = Rows({{L"a"}});
    TerTextStyle plain = ed.fonts[0].style;
    plain.size = kSize;
    plain.face = 0;
    TerTextStyle sup = plain;
    sup.face = 64;
    const StrFont& p = ed.fonts[ed.GetNewFont(-1, plain)];
    // Copied out, because the next GetNewFont may grow the font table, after which p might no
    // longer be valid.
    const int plainHeight = p.height;
    const int plainAscent = p.ascent;
    const StrFont& s = ed.fonts[ed.GetNewFont(-1, sup)];
    // 12 points: ascent 192, descent 48 units at 20 units per pixel.
    EXPECT_EQ(plainHeight, 12);
    EXPECT_EQ(plainAscent, 10);
    // 9 and 7 are the smaller font's own height and ascent. The raise of 5, half the plain ascent
    // of 10, is added to both, so that the row leaves room for the lifted characters.
    EXPECT_EQ(s.height, 9 + 5);
    EXPECT_EQ(s.ascent, 7 + 5);
}

TEST_F(TerTest, NullStyleWithoutHighlight)
{
    Ter& ed = Rows({{L"ab"}});
    TerTextStyle bold;
    bold.face = 1;
    TerTextStyle italic;
    italic.face = 2;
    // With nothing highlighted the change is kept in nullStyle for the characters typed next.
    // Applying bold twice switches it on and off again: the mask still says that the face is set,
    // but the bold bit is 0.
    ed.SetStyleOfHighlightedCharacters(kTerStyleFace, &bold);
    ed.SetStyleOfHighlightedCharacters(kTerStyleFace, &bold);
    EXPECT_EQ(ed.nullStyleMask & kTerStyleFace, kTerStyleFace);
    EXPECT_EQ(ed.nullStyle.face & 1, 0);

    // Clearing the mask drops the pending style. After that italic and bold add up, 2 + 1 = 3, and
    // GetSelectedStyle reports the pending style as if it were selected.
    ed.nullStyleMask = 0;
    ed.SetStyleOfHighlightedCharacters(kTerStyleFace, &italic);
    ed.SetStyleOfHighlightedCharacters(kTerStyleFace, &bold);
    EXPECT_EQ(ed.nullStyle.face, 3);
    EXPECT_EQ(ed.GetSelectedStyle().face, 3);
}

TEST_F(TerTest, RunsOfARange)
{
    Ter& ed = Rows({{std::wstring{L'A', wchar_t(200), L'B'}}});
    // The three characters share format 0, yet two runs come back, the second starting at "B". The
    // last run ends with the end-of-text marker, not with an offset.
    const auto runs = ed.GetStyles(0, 0, 0, 3);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].start, 0);
    EXPECT_EQ(runs[0].end, 1);
    EXPECT_EQ(runs[1].start, 2);
    EXPECT_EQ(runs[1].end, kScrapStyleEndOfText);

    Ter& two = Rows({{L"ab"}});
    TerTextStyle bold = two.fonts[0].style;
    bold.face = 1;
    two.rowFormats[0][0] = static_cast<std::uint8_t>(two.GetNewFont(-1, bold));
    two.caretPos = TerPos(0, 0);
    // Without a highlight the style comes from the caret's place, here the bold first character.
    EXPECT_EQ(two.GetStyleHandlesOfSelection().front().face, 1);
}

TEST_F(TerTest, AFullFontTableMapsFurtherStylesToItsLastEntry)
{
    Ter& ed = Rows({{L"a"}});
    TerTextStyle style = ed.fonts[0].style;
    // Each size is new, so each call adds an entry: 1 to 254, which with entry 0 makes 255.
    for (int i = 1; i < 255; ++i) {
        style.size = 1000 + i;
        EXPECT_EQ(ed.GetNewFont(-1, style), i);
    }
    style.size = 999;
    // Size 999 is not in the table and there is no room left, so the last index comes back. It
    // still fits the single byte that a row keeps for each character.
    EXPECT_EQ(ed.GetNewFont(-1, style), 254);
    EXPECT_EQ(ed.fonts.size(), 255u);
}

// ---- positions and geometry ----

TEST_F(TerTest, PositionConversions)
{
    Ter& ed = Rows({{L"ab"}, {L"c"}});
    // Row 0 takes three bytes, "ab" and its return, so row 1, column 1 is offset 3 + 1 = 4. Offset
    // 2 is still before the return and 3 is the start of the next row; an offset past the end is
    // cut to the end.
    EXPECT_EQ(ed.RowColToAbs(TerPos(1, 1)), 4);
    EXPECT_EQ(ed.AbsToRowCol(2), TerPos(0, 2));
    EXPECT_EQ(ed.AbsToRowCol(3), TerPos(1, 0));
    EXPECT_EQ(ed.AbsToRowCol(99), TerPos(1, 1));
    // The offset behind each row, its return included: 3, then 3 + 2 = 5. SetAllText takes its
    // line starts in the same form.
    EXPECT_EQ(ed.BuildLineStarts(), (std::vector<std::uint16_t>{3, 5}));

    const wchar_t wide = static_cast<wchar_t>(0x4181);  // lead 0x81, trail 0x41
    Ter& mixed = Rows({{std::wstring{wide, L'a'}, false}});
    // The argument counts rows, not characters. The wide character takes two bytes and "a" one,
    // and a hard break adds the return.
    EXPECT_EQ(mixed.CountBytes(1), 3);
    mixed.hardBreaks[0] = true;
    EXPECT_EQ(mixed.CountBytes(1), 4);
    // An offset inside a double-byte character is rounded up to the whole character, so 1 and 2
    // both give one glyph.
    EXPECT_EQ(mixed.ConvertByteCountToGlyphCount(1), 1);
    EXPECT_EQ(mixed.ConvertByteCountToGlyphCount(2), 1);
    EXPECT_EQ(mixed.ConvertByteCountToGlyphCount(3), 2);
    // The literal is split because "a" is a hex digit: written in one piece, the escape would
    // swallow it.
    EXPECT_EQ(mixed.GetTextAsMBCS(),
              "\x81\x41"
              "a\r");
}

TEST_F(TerTest, PixelHitTests)
{
    Ter& ed = Rows({{L"ab"}});
    // The entries are the pixel edges of the characters, so the middle of each character decides:
    // 4 is nearer to edge 0 and 6 nearer to edge 10.
    ed.columns = {{0, 10, 20}};
    EXPECT_EQ(ed.CurCoordToCol(19, 0), 3);
    EXPECT_EQ(ed.CurCoordToCol(6, 0), 1);
    EXPECT_EQ(ed.CurCoordToCol(4, 0), 0);
    // Row 5 does not exist; the answer is column 0, not a read past the rows.
    EXPECT_EQ(ed.CurCoordToCol(4, 5), 0);

    const LongRect px = ed.PixelBounds();
    // Above the text the result is -1 and below it the number of rows, so neither can be used as
    // an index unchecked.
    EXPECT_EQ(ed.CurCoordToRow(px.top - 5), -1);
    EXPECT_EQ(ed.CurCoordToRow(px.bottom + 5), 1);
    EXPECT_EQ(ed.CurCoordToRow(px.top + 1), 0);
}

TEST_F(TerTest, CaretPlaceAndSize)
{
    Ter& ed = Rows({{L"ab"}});
    ed.fonts[0].height = 0;
    // A font without height would give an invisible caret, so it falls back to 10 pixels.
    ed.InitCaret(0);
    EXPECT_EQ(ed.caret.height, 10);

    Ter& sub = Edit(Caption("ab", {1000, 1000, 0}, {Run(0, 32)}));
    sub.caretPos = TerPos(0, 1);
    sub.InitCaret(6);
    // On a subscript the caret stands on the bottom of the row, so its lower edge equals the row's
    // top plus its height.
    EXPECT_EQ(sub.caret.y + sub.caret.height, sub.rowTops[0] + sub.GetRowHeight(0));
}

TEST_F(TerTest, NextFormatOnAnEmptyRow)
{
    Ter& ed = Rows({{L"ab"}, {L""}});
    TerTextStyle bold = ed.fonts[0].style;
    bold.face = 1;
    ed.rowFormats[0][1] = static_cast<std::uint8_t>(ed.GetNewFont(-1, bold));
    // An empty row has no formats of its own, so the one of the last character in the row above is
    // used.
    EXPECT_EQ(ed.TerGetNextFormat(TerPos(1, 0)), 1);
    // Only the size is pending. It comes from nullStyle, while the bold face is still taken from
    // the row above.
    ed.nullStyleMask = kTerStyleSize;
    ed.nullStyle.size = 480;
    const std::uint8_t f = ed.TerGetNextFormat(TerPos(1, 0));
    EXPECT_EQ(ed.fonts[f].style.size, 480);
    EXPECT_EQ(ed.fonts[f].style.face, 1);
}

TEST_F(TerTest, PointsRescalingAndRevert)
{
    LaidText& text = Caption("ab", {1000, 2000, 0}, {Run(0), Run(1, 2)});
    Ter& ed = Edit(text);
    // The repaint lays the text out; columns and rowTops are read only after it.
    ed.Repaint();
    const LongPoint second = ed.GetPoint(1);
    EXPECT_EQ(second.x, ed.columns[0][2]);  // the right edge of the character at byte 1
    EXPECT_EQ(second.y, ed.PixelBounds().top + ed.GetRowAscent(0));
    EXPECT_TRUE(ed.IsCharacterItalic(LongPoint(ed.columns[0][1] + 1, ed.rowTops[0] + 1, 0)));
    EXPECT_FALSE(ed.IsCharacterItalic(LongPoint(ed.columns[0][0] + 1, ed.rowTops[0] + 1, 0)));

    const int height = ed.fonts[0].height;
    // The scale is in units per pixel, so doubling it halves the pixel height. The fonts are
    // measured again in place, and the table keeps its two entries.
    page.GetScale()->scale = 2 * kScreenScale;
    ed.Rescale();
    EXPECT_EQ(ed.fonts[0].height, height / 2);
    EXPECT_EQ(ed.fonts.size(), 2u);
    page.GetScale()->scale = kScreenScale;

    ed.caretPos = TerPos(0, 2);
    // The typed character has already reached the rows; Revert goes back to the text as it was
    // when the editor opened.
    ed.TerDoChar('c', false, false);
    ed.Revert();
    EXPECT_EQ(ed.GetText(), L"ab\r");
}

TEST_F(TerTest, AttributedStringOfTheSelection)
{
    Ter& ed = Edit(Caption("abc", {1000, 1000, 0}, {Run(0), Run(1, 1)}), false);
    ed.highlight.SetStart(TerPos(0, 1));
    ed.highlight.SetEnd(TerPos(0, 3));
    // The attributed strings are offered by TerMac only, hence the cast, which throws if the
    // editor is of another kind.
    const auto selection = dynamic_cast<TerMac&>(ed).GetAttributedStringOfSelection();
    ASSERT_TRUE(selection.has_value());
    EXPECT_EQ(selection->text, u"bc");
    const auto all = dynamic_cast<TerMac&>(ed).GetAttributedString();
    ASSERT_TRUE(all.has_value());
    // The closing return that GetText adds is not part of the attributed string.
    EXPECT_EQ(all->text, u"abc");
    EXPECT_EQ(all->runs.size(), 2u);
}

// ---- frame and repaint ----

TEST_F(TerTest, FrameOfAnEmptyCaption)
{
    LaidText& text = Caption("", {1000, 2000, 0});
    Ter& ed = Edit(text);
    // The scale turns pixels into page units: even with no text the frame is at least 20 pixels
    // wide. The caption's y is the baseline, so the top lies one ascent above it.
    EXPECT_GE(ed.bounds.right - ed.bounds.left, 20 * kScreenScale);
    EXPECT_DOUBLE_EQ(ed.bounds.top, 2000 - ed.fonts[0].ascent * kScreenScale);
}

TEST_F(TerTest, FrameOfAWrappedCaptionIsTheWrapWidth)
{
    for (int just : {0, 1, -1}) {
        LaidText& text = Caption("ab", {1000, 2000, 0});
        text.SetJustification(just);
        text.StoreWrapWidth(3000);
        Ter& ed = Edit(text);
        // The frame takes the full wrap width, although "ab" is much narrower, and does so for
        // each of the justifications.
        EXPECT_DOUBLE_EQ(ed.bounds.right - ed.bounds.left, 3000) << just;
    }
}

TEST_F(TerTest, BlankTextObjectIsCommittedAtTheNextRepaint)
{
    LaidText& text = Caption("ab");
    Ter& ed = Edit(text);
    ed.Repaint();
    EXPECT_TRUE(ed.synced);
    EXPECT_EQ(text.text, "ab\r");
    // The text object is blanked behind the editor's back, after synced was already set. The next
    // repaint still writes the editor's rows into it.
    text.text = " \r";
    ed.needsRepaint = true;
    ed.Repaint();
    EXPECT_EQ(text.text, "ab\r");
    EXPECT_GE(services.factories->frameRectSizes, 2);
}

TEST_F(TerTest, ResizeHandle)
{
    LaidText& text = Caption("ab", {1000, 2000, 0});
    // With the text justified to the right the handle sits on the left side, its right edge
    // touching the frame.
    text.SetJustification(-1);
    Ter& ed = Edit(text);
    LongRect inflated = ed.GetInflatedBounds();
    LongRect strip = ed.TextResizeHandleRect();
    EXPECT_EQ(strip.right, inflated.left);
    EXPECT_EQ(strip.right - strip.left, 5);
    EXPECT_EQ(strip.bottom - strip.top, inflated.bottom - inflated.top);

    // Beyond the page's left edge the strip moves inside and is 10 pixels tall.
    ed.bounds.left = 0;
    ed.bounds.right = 400;
    strip = ed.TextResizeHandleRect();
    EXPECT_EQ(strip.left, 0);
    EXPECT_EQ(strip.bottom - strip.top, 10);

    // Cleared so that the first "paint rect" found is the one FrameTitle draws.
    port.Clear();
    CwPortBase* p = &port;
    ed.FrameTitle(p);
    const auto* painted = port.First("paint rect");
    ASSERT_NE(painted, nullptr);
    // The painted box is 5 by 5 pixels, smaller than the strip that takes the click, which is 10
    // tall here.
    EXPECT_EQ(painted->values[2] - painted->values[0], 5);
    EXPECT_EQ(painted->values[3] - painted->values[1], 5);

    inflated = ed.GetInflatedBounds();
    // The bounds are half open: the left and top edges belong to the view, the right and bottom
    // edges do not.
    EXPECT_TRUE(ed.PtInTextViewRect(LongPoint(inflated.left, inflated.top, 0)));
    EXPECT_FALSE(ed.PtInTextViewRect(LongPoint(inflated.right, inflated.top, 0)));
    EXPECT_FALSE(ed.PtInTextViewRect(LongPoint(inflated.left, inflated.bottom, 0)));
}

// Over the edited caption's frame the cursor is the resize box's, or the text beam, slanted over
// italic characters; the pictures come from the staged data tree.
TEST_F(TerTest, OverTheEditedCaptionTheCursorIsTheResizeBoxOrTheTextBeam)
{
    // The folder is a process-wide setting and is put back at the end of the test, so that later
    // tests do not read from it.
    compat::SetMainBundleFolderForTesting(std::filesystem::path(TOLVARINE_STAGED_DATA));
    // The theme's name, or a picture's hot spot.
    const auto current = [] {
        const compat::CursorState state = compat::GetCursorState();
        // Picture cursors share the name "image", so the hot spot is what tells one from another.
        return std::make_pair(state.name, state.name == "image" ? state.hotSpot : compat::Point{});
    };
    // Both helpers change the one global cursor, but each reads it back before returning, so the
    // order in which a comparison evaluates them does not matter.
    const auto cursorOf = [&current](std::int16_t kind) {
        SetEnumeratedCocoaCursor(kind);
        return current();
    };
    const auto shown = [this, &current](const LongPoint& p) {
        DocWindow_AdjustCursor(document, {static_cast<short>(p.x), static_cast<short>(p.y), 0}, false, false, false,
                               false);
        return current();
    };
    // Plain, italic and plain, one character each: one pixel into the second must give the slanted
    // beam, one pixel into the third the upright one.
    LaidText& text = Caption("abc", {1000, 2000, 0}, {Run(0), Run(1, 2), Run(2)});
    Ter& ed = Edit(text);
    ed.Repaint();
    const LongRect strip = ed.TextResizeHandleRect();
    EXPECT_EQ(shown(LongPoint((strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2, 0)), cursorOf(306));
    EXPECT_EQ(shown(LongPoint(ed.columns[0][1] + 1, ed.rowTops[0] + 1, 0)), cursorOf(303));
    EXPECT_EQ(shown(LongPoint(ed.columns[0][2] + 1, ed.rowTops[0] + 1, 0)), cursorOf(kIBeamCursor));
    // Away from the frame the editor decides nothing.
    const LongRect frame = ed.GetInflatedBounds();
    EXPECT_NE(shown(LongPoint(frame.right + 40, frame.bottom + 40, 0)), cursorOf(kIBeamCursor));
    compat::SetMainBundleFolderForTesting(std::nullopt);
}

TEST_F(TerTest, CaretIsThreeQuartersHighOnSubAndSuperscript)
{
    for (std::int16_t face : {32, 64}) {
        Ter& ed = Edit(Caption("ab", {1000, 1000, 0}, {Run(0, face)}));
        ed.caretPos = TerPos(0, 1);
        // Assigning caretPos does not mark the editor for redrawing, so the flag is set by hand.
        ed.needsRepaint = true;
        ed.Repaint();
        const StrFont& f = ed.GetFont(ed.caretPos);
        // The cast cuts the fraction off: a font height of 14 gives 10.5 and so a caret of 10.
        EXPECT_EQ(ed.caret.height, static_cast<int>(0.75 * f.height)) << face;
    }
}

TEST_F(TerTest, RepaintCommitsTypingAndPaintsTheHighlight)
{
    LaidText& text = Caption("ab");
    Ter& ed = Edit(text);
    ed.Repaint();
    ed.caretPos = TerPos(0, 2);
    // A key repaints at once, and the repaint writes the rows back. The text object gets the
    // closing return, which the editor's row does not hold.
    EXPECT_TRUE(ed.TerDoChar('c', false, false));
    EXPECT_EQ(text.text, "abc\r");
    EXPECT_EQ(ed.rows[0], L"abc");
    ed.SetSelect(0, 2);
    EXPECT_GE(port.Count("hilite rect"), 1);
}

TEST_F(TerTest, TheOffscreenRoadCommitsTypingToo)
{
    LaidText& text = Caption("ab");
    // Must be set before Edit, so that the editor's first drawing goes offscreen too.
    port.native = false;
    Ter& ed = Edit(text);
    ed.caretPos = TerPos(0, 2);
    ed.TerDoChar('c', false, false);
    EXPECT_EQ(text.text, "abc\r");
    EXPECT_FALSE(ed.needsRepaint);
    EXPECT_TRUE(ed.synced);
}

// A raster port that says it double-buffers, so the editor draws straight onto it.
class DirectRasterPort : public RasterImagePort {
public:
    using RasterImagePort::RasterImagePort;
    bool IsNativelyDoubleBuffered() override { return true; }
};

TEST_F(TerTest, BothRepaintRoadsGiveTheSamePixels)
{
    const LongRect rect(0, 0, 120, 160);
    std::vector<std::vector<std::uint32_t>> drawn;
    // The same steps are drawn twice, straight onto a port that calls itself double-buffered and
    // then through the image's own port, which leads to the offscreen road.
    for (bool direct : {true, false}) {
        RasterImageMac image(rect);
        std::shared_ptr<CwPortBase> raster =
            direct ? std::make_shared<DirectRasterPort>(&image, image.Surface()) : image.GetPort();
        raster->SetPage(&page);
        // The raster and the image live only for this round, so the editor is closed and the
        // document gets its usual port back before the round ends.
        document.SetPort(raster.get());
        Ter& ed = Edit(Caption("abc", {1600, 1600, 0}));
        // Repainted three times, as typing and selecting do: an erase's rim would build up.
        ed.Repaint();
        ed.SetSelect(0, 2);
        ed.needsRepaint = true;
        ed.Repaint();
        std::vector<std::uint32_t> pixels;
        // Rows are copied one by one and only as wide as the image, so any padding between rows
        // stays out of the comparison.
        for (long row = 0; row < image.Height(); ++row)
            pixels.insert(pixels.end(), image.GetRowPixels(row), image.GetRowPixels(row) + image.Width());
        drawn.push_back(pixels);
        editor.reset();
        page.SetEditedText(nullptr, nullptr);
        document.SetPort(&port);
    }
    ASSERT_EQ(drawn[0].size(), drawn[1].size());
    int differing = 0;
    // Each difference is counted but only the first ten are reported. The rectangle starts at 0,
    // so rect.right is the row width that turns an index into x and y.
    for (std::size_t i = 0; i < drawn[0].size(); ++i)
        if (drawn[0][i] != drawn[1][i] && differing++ < 10)
            ADD_FAILURE() << "pixel " << i % rect.right << ", " << i / rect.right << ": " << std::hex << drawn[0][i]
                          << " direct, " << drawn[1][i] << " offscreen";
    EXPECT_EQ(differing, 0);
    // Erased whole pixels and the frame are there, and no pixel is left half covered.
    EXPECT_GT(std::count(drawn[0].begin(), drawn[0].end(), 0xFFFFFFFFu), 0);
    EXPECT_GT(std::count(drawn[0].begin(), drawn[0].end(), 0xFF000000u), 0);
    EXPECT_EQ(std::count_if(drawn[0].begin(), drawn[0].end(),
                            [](std::uint32_t p) { return p >> 24 != 0 && p >> 24 != 0xFF; }),
              0);
}

// A caption that grows each time its bounds are read: its frame never settles.
class GrowingText : public LaidText {
public:
    using LaidText::LaidText;
    Rect GetBoundsWithoutTags() const override
    {
        Rect r = GetTextBounds();
        // Each read widens the result by another 200 units, so two readings in a row never agree.
        // The field is mutable because the overridden method is const.
        grown += 200;
        r.right += grown;
        return r;
    }
    mutable double grown = 0;
};

TEST_F(TerTest, AFrameThatNeverSettlesIsLeftToTheNextUpdate)
{
    // Built by hand, since the subclass is needed; owned takes the pointer over, so it must not be
    // deleted here.
    auto* text = new GrowingText(&page);
    owned.emplace_back(text);
    text->text = "ab";
    text->styles = {Run(0)};
    text->SetRawPosition({1000, 1000, 0});
    text->SetLineHeightSetting(0);
    text->SetJustification(0);
    Ter& ed = Edit(*text);
    port.native = false;
    // Cleared after the editor was opened, so that the recorded calls are those of the one Repaint
    // below.
    port.Clear();
    ed.synced = false;
    ed.needsRepaint = true;
    ed.Repaint();
    // Repaint gives up instead of looping for ever: it clears the flag and, as its last act,
    // invalidates the area, which leaves the drawing to the next update.
    EXPECT_FALSE(ed.needsRepaint);
    ASSERT_FALSE(port.ops.empty());
    EXPECT_EQ(port.ops.back().name, "inval");
    EXPECT_GT(services.factories->frameRectSizes, 0);
}

// ---- keys ----

struct KeyCase {
    const char* name;
    std::vector<Row> rows;
    TerPos caret;
    // 28 to 31 are left, right, up and down, 1 and 4 are home and end, 8 is backspace, 13 return
    // and 127 the forward delete.
    std::vector<std::uint16_t> keys;
    bool shift;
    bool option;
    TerPos expected;
    std::vector<Row> after;  // empty: unchanged
};

TEST_F(TerTest, Keys)
{
    // A hard break is a character of its own: backspace or delete next to it removes the break and
    // joins the rows. A wrapped row has none, so the key removes a letter instead: backspace takes
    // "b" from the row above, delete takes "c" from the row below. Option moves by words, and
    // going right it also skips the space: from column 1 of "xy uv" to 3, then to 5. Up on the
    // first row goes to its start, down on the last row to its end.
    const std::vector<KeyCase> cases = {
        {"right at text end", {{L"ab"}}, {0, 2}, {29}, false, false, {0, 2}, {}},
        {"left at text start", {{L"ab"}}, {0, 0}, {28}, false, false, {0, 0}, {}},
        {"right across rows", {{L"ab"}, {L"cd"}}, {0, 2}, {29}, false, false, {1, 0}, {}},
        {"left across rows", {{L"ab"}, {L"cd"}}, {1, 0}, {28}, false, false, {0, 2}, {}},
        {"option right 1", {{L"xy uv"}}, {0, 1}, {29}, false, true, {0, 3}, {}},
        {"option right 3", {{L"xy uv"}}, {0, 3}, {29}, false, true, {0, 5}, {}},
        {"option left 5", {{L"xy uv"}}, {0, 5}, {28}, false, true, {0, 3}, {}},
        {"option left 3", {{L"xy uv"}}, {0, 3}, {28}, false, true, {0, 0}, {}},
        {"up on row 0", {{L"abc"}}, {0, 2}, {30}, false, false, {0, 0}, {}},
        {"down on the last row", {{L"ab"}, {L"cde"}}, {1, 1}, {31}, false, false, {1, 3}, {}},
        {"end on an empty row", {{L"ab"}, {L""}}, {1, 0}, {4}, false, false, {1, 0}, {}},
        {"home", {{L"abc"}}, {0, 2}, {1}, false, false, {0, 0}, {}},
        {"return at column 2", {{L"abcd", false}}, {0, 2}, {13}, false, false, {1, 0}, {{L"ab", true}, {L"cd", false}}},
        {"backspace after a hard break", {{L"ab"}, {L"cd"}}, {1, 0}, {8}, false, false, {0, 2}, {{L"abcd"}}},
        {"backspace after a wrapped row", {{L"ab", false}, {L"cd"}}, {1, 0}, {8}, false, false, {0, 1}, {{L"acd"}}},
        {"backspace at the text start", {{L"ab"}}, {0, 0}, {8}, false, false, {0, 0}, {}},
        {"delete at a hard row end", {{L"ab"}, {L"cd"}}, {0, 2}, {127}, false, false, {0, 2}, {{L"abcd"}}},
        {"delete at a wrapped row end",
         {{L"ab", false}, {L"cd"}},
         {0, 2},
         {127},
         false,
         false,
         {1, 0},
         {{L"ab", false}, {L"d"}}},
        {"delete at the text end", {{L"ab"}}, {0, 2}, {127}, false, false, {0, 2}, {}},
        {"typing", {{L"ab"}}, {0, 1}, {'x', 'y'}, false, false, {0, 3}, {{L"axyb"}}},
    };
    for (const KeyCase& c : cases) {
        Ter& ed = Rows(c.rows);
        ed.caretPos = c.caret;
        // The result is true even when the key changes nothing, such as right at the text's end:
        // the key still counts as handled.
        for (std::uint16_t key : c.keys)
            EXPECT_TRUE(ed.TerDoChar(key, c.shift, c.option)) << c.name;
        EXPECT_EQ(ed.caretPos, c.expected) << c.name;
        EXPECT_EQ(RowsOf(ed), c.after.empty() ? c.rows : c.after) << c.name;
    }
}

TEST_F(TerTest, ArrowsAndTheHighlight)
{
    for (std::uint16_t key : {std::uint16_t{28}, std::uint16_t{30}}) {
        Ter& ed = Rows({{L"abcdef"}});
        ed.highlight.SetStart(TerPos(0, 0));
        ed.highlight.SetEnd(TerPos(0, 3));
        ed.caretPos = TerPos(0, 3);
        ed.TerDoChar(key, false, false);
        // With a highlight on, the arrow goes to its beginning and drops it. A plain left from
        // column 3 would have stopped at 2.
        EXPECT_EQ(ed.caretPos, TerPos(0, 0)) << key;
        EXPECT_FALSE(ed.highlight.IsHighlighted()) << key;
    }
    Ter& ed = Rows({{L"abcdef"}});
    // With shift down the first arrow fixes the start at the caret, and the following ones move
    // the end only.
    for (int i = 0; i < 3; ++i)
        ed.TerDoChar(29, true, false);
    EXPECT_EQ(ed.highlight.start, TerPos(0, 0));
    EXPECT_EQ(ed.highlight.end, TerPos(0, 3));
}

TEST_F(TerTest, ALeadingSpaceIsNotTypedIntoALabel)
{
    LaidText& label = Label(Atom(1000, 1000), "OH");
    Ter& ed = Edit(label);
    ed.caretPos = TerPos(0, 0);
    // At the very start of an atom's label the space is swallowed.
    ed.TerDoChar(' ', false, false);
    EXPECT_EQ(ed.rows[0], L"OH");
}

TEST_F(TerTest, ANonEditableTextRefusesEditsButMoves)
{
    Ter& ed = Rows({{L"abc"}});
    ed.caretPos = TerPos(0, 1);
    labels->textEditable = false;
    for (std::uint16_t key : {std::uint16_t{8}, std::uint16_t{13}, std::uint16_t{127}, std::uint16_t{'x'}})
        EXPECT_FALSE(ed.TerDoChar(key, false, false)) << key;
    EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"abc"}}));
    // Each of the four editing keys raises its own alert. The moving keys still work: right goes
    // from column 1 to 2 and end goes to 3.
    EXPECT_EQ(services.platform->stringAlerts, std::vector<short>(4, kTerNotEditableAlert));
    EXPECT_TRUE(ed.TerDoChar(29, false, false));
    EXPECT_TRUE(ed.TerDoChar(4, false, false));
    EXPECT_EQ(ed.caretPos, TerPos(0, 3));

    // A text that shows a chemical property refuses the key without a word, so the count of alerts
    // stays at four.
    labels->showsChemicalProperty = true;
    EXPECT_FALSE(ed.TerDoChar('x', false, false));
    EXPECT_EQ(services.platform->stringAlerts.size(), 4u);
}

TEST_F(TerTest, WordsWrapPositionsAndRowDeletion)
{
    Ter& ed = Rows({{L"  xy  uv"}});
    // A word takes its trailing spaces with it. From column 0 the leading spaces are skipped and
    // "xy" with two spaces is columns 2 to 6; the end is exclusive.
    EXPECT_EQ(ed.FindWord(TerPos(0, 0)), std::make_pair(2, 6));
    EXPECT_EQ(ed.FindWord(TerPos(0, 7)), std::make_pair(6, 8));

    Ter& wrapped = Rows({{L"ab", false}, {L"cd"}});
    // The end of a wrapped row and the start of the next have the same offset, 2, as no return
    // lies between them. atRowEnd keeps them apart, so that each converts back to its own place.
    const TerWrapAbsPos end(wrapped, TerPos(0, 2));
    EXPECT_TRUE(end.atRowEnd);
    EXPECT_EQ(end.GetPos(wrapped), TerPos(0, 2));
    EXPECT_EQ(TerWrapAbsPos(wrapped, TerPos(1, 0)).GetPos(wrapped), TerPos(1, 0));

    // Deleting all the rows leaves one empty row, so the rest of the editor can count on there
    // being a row 0.
    wrapped.DeleteLines(0, 2);
    EXPECT_EQ(RowsOf(wrapped), (std::vector<Row>{{L"", true}}));
}

// ---- caret and highlight ----

TEST_F(TerTest, HighlightRecord)
{
    Ter& ed = Rows({{L"abcdef"}, {L"abcdef"}, {L"abcdef"}, {L"abcdef"}});
    TerHighlight& h = ed.highlight;
    h.SetStart(TerPos(1, 1));
    h.SetEnd(TerPos(1, 1));
    EXPECT_FALSE(h.IsHighlighted());
    EXPECT_FALSE(h.IsInHighlightedRegion(TerPos(1, 1)));

    // The ends may be set backwards, as in a drag upwards: start and end keep what they were
    // given, while Begin and End put them in order.
    h.SetStart(TerPos(2, 5));
    h.SetEnd(TerPos(0, 3));
    EXPECT_EQ(h.BeginRow(), 0);
    EXPECT_EQ(h.BeginCol(), 3);
    EXPECT_EQ(h.EndRow(), 2);
    EXPECT_EQ(h.EndCol(), 5);
    EXPECT_TRUE(h.IsInHighlightedRegion(TerPos(0, 3)));
    // The region includes its end position: column 5 is in, column 6 is out.
    EXPECT_TRUE(h.IsInHighlightedRegion(TerPos(2, 5)));
    EXPECT_FALSE(h.IsInHighlightedRegion(TerPos(2, 6)));

    h.SetHighlightingOff();
    // The first call fixes the start at its first position. The second call only moves the end,
    // since a highlight is already there.
    h.ExtendHighlighting(true, TerPos(0, 0), TerPos(0, 2));
    h.ExtendHighlighting(true, TerPos(0, 2), TerPos(0, 4));
    EXPECT_EQ(h.start, TerPos(0, 0));
    EXPECT_EQ(h.end, TerPos(0, 4));

    h.SetHighlightingOff();
    // The flag is cleared between the two calls, to show that switching off a highlight that is
    // already off asks for no repaint.
    ed.needsRepaint = false;
    h.SetHighlightingOff();
    EXPECT_FALSE(ed.needsRepaint);

    h.SetStart(TerPos(0, 1));
    h.SetEnd(TerPos(3, 2));
    // Positions below the removed row move up by one: the end goes from row 3 to row 2, while the
    // start above it stays.
    h.RemoveRow(1);
    EXPECT_EQ(h.start, TerPos(0, 1));
    EXPECT_EQ(h.end, TerPos(2, 2));
}

TEST_F(TerTest, CaretBlinksOnTheLoopEveryHalfSecond)
{
    // 30 ticks of a sixtieth of a second are half a second.
    EXPECT_EQ(TerCaretTime(), 30);
    Ter& ed = Edit(Caption("ab"));
    auto& mac = dynamic_cast<TerMac&>(ed);
    mac.StartCursorTimer();
    // A second start must not add a second timer: two would flip the caret twice in each half
    // second and leave the phase as it was.
    mac.StartCursorTimer();
    EXPECT_TRUE(mac.HasBlinkTimer());
    auto& headless = compat::GetHeadless();
    headless.Advance(0.01);  // the first blink comes at once
    const bool phase = ed.blinkState;
    headless.Advance(0.5);
    EXPECT_NE(ed.blinkState, phase);  // one timer: one change per half second
    headless.Advance(0.5);
    EXPECT_EQ(ed.blinkState, phase);
    mac.StopCursorTimer();
    EXPECT_FALSE(mac.HasBlinkTimer());
    // Stopping also resets the phase, so the caret is not left in the drawn state.
    EXPECT_FALSE(ed.blinkState);
}

// ---- clipboard ----

std::string ClipboardFlavor(compat::FourCharCode type)
{
    compat::ScrapRef scrap = nullptr;
    // The result codes are not looked at. The string starts empty, and the tests take an empty one
    // for a missing flavour.
    std::string bytes;
    compat::GetCurrentScrap(scrap);
    compat::GetScrapFlavorData(scrap, type, bytes);
    return bytes;
}

TEST_F(TerTest, CopyPutsPlainTextAndTheStyledFlavours)
{
    Ter& ed = Rows({{L"ab"}, {L"cd"}});
    ed.highlight.SetStart(TerPos(0, 0));
    ed.highlight.SetEnd(TerPos(1, 2));
    ed.CopyToClipboard(false);
    // The hard break inside the selection becomes one return; none is added after the last
    // character.
    EXPECT_EQ(ClipboardFlavor(compat::kScrapFlavorTypeText), "ab\rcd");
    EXPECT_FALSE(ClipboardFlavor(kTerFlavorInternalStyles).empty());
    EXPECT_FALSE(ClipboardFlavor(kTerFlavorStyles).empty());
    // Searching backwards from 0 can match only at the very start, so this is a test for the
    // prefix.
    EXPECT_EQ(ClipboardFlavor(kTerFlavorRTF).rfind("{\\rtf", 0), 0u);
    EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"ab"}, {L"cd"}}));
    EXPECT_TRUE(ed.highlight.IsHighlighted());

    Ter& zero = Rows({{std::wstring{L'a', L'\0', L'b'}}});
    zero.highlight.SetStart(TerPos(0, 0));
    zero.highlight.SetEnd(TerPos(0, 3));
    zero.CopyToClipboard(false);
    // A zero character ends the plain text, so "b" is not copied.
    EXPECT_EQ(ClipboardFlavor(compat::kScrapFlavorTypeText), "a");

    Ter& cut = Rows({{L"abcd"}});
    cut.highlight.SetStart(TerPos(0, 1));
    cut.highlight.SetEnd(TerPos(0, 3));
    // With true the highlighted "bc" is removed after copying, and the caret stays where it began.
    cut.CopyToClipboard(true);
    EXPECT_EQ(RowsOf(cut), (std::vector<Row>{{L"ad"}}));
    EXPECT_EQ(cut.caretPos, TerPos(0, 1));
}

TEST_F(TerTest, StyleDescriptorLayout)
{
    Ter& ed = Rows({{L"ab"}, {L"c"}});
    TerTextStyle bold = ed.fonts[0].style;
    bold.face = 1;
    ed.rowFormats[1][0] = static_cast<std::uint8_t>(ed.GetNewFont(-1, bold));
    std::vector<int> map;
    // Rows 0 to 1 and columns 0 to 1, the end column being exclusive, so the selection is "ab",
    // the return and "c". Two formats are in use there.
    const int f = ed.CalculateFontsUsed(0, 1, 0, 1, map);
    ASSERT_EQ(f, 2);
    std::string clipText;
    const auto block = ed.BuildStyleDescriptor(0, 1, 0, 1, map, f, clipText);
    // With n = 5 and f = 2 the block is five integers and two records of 288 bytes, 596 in all,
    // followed by two areas of 2 * 5 + 6 = 16 bytes each. The text starts at 596, the format bytes
    // at 612, and the whole is 628 bytes long.
    const int n = 2 + 2 + 1;
    auto at = [&block](std::size_t i) {
        // Copied out byte by byte, since the block gives no promise that an integer in it is
        // aligned.
        std::int32_t v;
        std::memcpy(&v, block.data() + i, 4);
        return v;
    };
    EXPECT_EQ(block.size(), static_cast<std::size_t>(4 * n + 12 + 20 + 288 * f));
    EXPECT_EQ(at(0), 2);
    EXPECT_EQ(at(4), 20 + 288 * f);
    EXPECT_EQ(at(8), 20 + 288 * f + 2 * n + 6);
    EXPECT_EQ(at(12), 4);
    EXPECT_EQ(at(16), f);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()) + at(4), 4), "ab\rc");
    // The format bytes run parallel to the text, so byte 3 belongs to "c", the fourth character
    // after "ab" and the return.
    EXPECT_EQ(block[at(8) + 3], 1);  // c: the second font record
}

TEST_F(TerTest, PastingPlainText)
{
    Ter& ed = Rows({{L""}});
    // The leading line break is dropped, because the paste goes to the very start of the text.
    // Plain text brings no styles, so both letters get format 0.
    compat::GetHeadless().SetForeignScrap({{compat::kScrapFlavorTypeText, "\r\nab"}});
    ed.CopyFromClipboard();
    EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"ab"}}));
    EXPECT_EQ(ed.rowFormats[0], (std::vector<std::uint8_t>{0, 0}));

    // With nothing on the clipboard a paste leaves the rows alone.
    compat::GetHeadless().SetForeignScrap({});
    ed.CopyFromClipboard();
    EXPECT_EQ(RowsOf(ed), (std::vector<Row>{{L"ab"}}));
}

TEST_F(TerTest, PastingStyledFlavours)
{
    Ter& source = Rows({{L"ab"}});
    TerTextStyle big = source.fonts[0].style;
    big.size = 480;
    source.rowFormats[0][1] = static_cast<std::uint8_t>(source.GetNewFont(-1, big));
    source.highlight.SetStart(TerPos(0, 0));
    source.highlight.SetEnd(TerPos(0, 2));
    source.CopyToClipboard(false);
    // The three flavours are read before the clipboard is replaced below, which would lose them.
    const std::string zsty = ClipboardFlavor(kTerFlavorInternalStyles);
    const std::string styl = ClipboardFlavor(kTerFlavorStyles);
    const std::string rtf = ClipboardFlavor(kTerFlavorRTF);

    compat::GetHeadless().SetForeignScrap(
        {{kTerFlavorInternalStyles, zsty}, {kTerFlavorRTF, rtf}, {compat::kScrapFlavorTypeText, "ab"}});
    Ter& ed = Rows({{L""}});
    bool internal = false;
    bool isRTF = false;
    // The internal flavour wins over the RTF and the plain text offered beside it, and its bytes
    // are handed over unchanged.
    EXPECT_EQ(ed.GetClipboardContent(internal, isRTF), zsty);
    EXPECT_TRUE(internal);
    EXPECT_FALSE(isRTF);
    ed.CopyFromClipboard();
    EXPECT_EQ(ed.rows[0], L"ab");
    EXPECT_EQ(ed.fonts[ed.rowFormats[0][1]].style.size, 480);

    // The standard scrap is in points: 24 points are 480 units; the same bytes as "Zsty" stay 24.
    compat::GetHeadless().SetForeignScrap({{kTerFlavorStyles, styl}, {compat::kScrapFlavorTypeText, "ab"}});
    Ter& points = Rows({{L""}});
    points.CopyFromClipboard();
    EXPECT_EQ(points.fonts[points.rowFormats[0][1]].style.size, 480);
    compat::GetHeadless().SetForeignScrap({{kTerFlavorInternalStyles, styl}, {compat::kScrapFlavorTypeText, "ab"}});
    Ter& units = Rows({{L""}});
    units.CopyFromClipboard();
    EXPECT_EQ(units.fonts[units.rowFormats[0][1]].style.size, 24);

    // No plain text is offered here, so both the letters and the size must come out of the RTF.
    compat::GetHeadless().SetForeignScrap({{kTerFlavorRTF, rtf}});
    Ter& fromRTF = Rows({{L""}});
    fromRTF.CopyFromClipboard();
    EXPECT_EQ(fromRTF.rows[0], L"ab");
    EXPECT_EQ(fromRTF.fonts[fromRTF.rowFormats[0][1]].style.size, 480);
}

}  // namespace
}  // namespace viewtest

namespace viewtest {
namespace {

// ---- text undo records ----

TEST_F(TerTest, UndoingTypingRestoresRunsThenText)
{
    LaidText& text = Caption("ab");
    Ter& ed = Edit(text);
    // The repaint first writes the editor's form of the text back, with its closing return, so
    // that before is what the undo record will hold.
    ed.Repaint();
    const std::string before = text.text;
    document.UndoByObject(std::make_unique<UndoTitleText>(&text));
    ed.caretPos = TerPos(0, 2);
    ed.TerDoChar('c', false, false);
    TerTextStyle bold = ed.fonts[0].style;
    bold.face = 1;
    ed.SetSelect(0, 1);
    // One bold letter splits the text into at least two runs. Without them the undo below would
    // have no styles to put back.
    ed.SetStyleOfHighlightedCharacters(kTerStyleFace, &bold);
    ed.Repaint();
    const std::string typed = text.text;
    const auto typedRuns = text.styles;
    ASSERT_GT(typedRuns.size(), 1u);

    // The first call undoes and leaves a step of its own under label 210; the second performs that
    // step and so brings the typing back.
    document.PerformUndoSteps();
    EXPECT_EQ(text.text, before);
    EXPECT_EQ(text.styles.size(), 1u);
    ASSERT_EQ(document.UndoLabels(), std::vector<std::int32_t>{210});
    document.PerformUndoSteps();
    EXPECT_EQ(text.text, typed);
    EXPECT_EQ(text.styles.size(), typedRuns.size());
}

TEST_F(TerTest, UndoingAWidthRedrawsTheEditorOrInvalidatesTheText)
{
    LaidText& edited = Caption("ab");
    Ter& ed = Edit(edited);
    ed.Repaint();
    // The width is written straight into the field, and the record is given 2000 as the value to
    // restore instead of reading it from the text.
    edited.wrapWidth = 500;
    UndoTextWidth(&edited, 2000).Perform();
    EXPECT_EQ(edited.wrapWidth, 2000);
    EXPECT_FALSE(ed.needsRepaint);  // redrawn at once
    ASSERT_EQ(document.UndoLabels(), std::vector<std::int32_t>{223});

    LaidText& other = Caption("cd");
    other.StoreWrapWidth(700);
    UndoTextWidth record(&other);
    other.StoreWrapWidth(100);
    // Made valid first, so that the invalid state found after Perform can only come from Perform.
    // A text without an editor is not redrawn at once.
    other.Validate();
    record.Perform();
    EXPECT_EQ(other.wrapWidth, 700);
    EXPECT_FALSE(other.IsValid());

    other.SetLineHeightSetting(300);
    // The record takes the height at its creation, 300, and Perform puts it back over the 0 set in
    // between.
    UndoLineHeight height(&other);
    other.SetLineHeightSetting(0);
    height.Perform();
    EXPECT_EQ(other.lineHeight, 300);
}

TEST_F(TerTest, UndoingJustificationGoesThroughTheTextsOwnStep)
{
    LaidText& caption = Caption("ab");
    caption.SetJustification(1);
    // Perform does not set the field itself but hands the text and the saved value, 1, to the
    // label service.
    UndoTextJust(&caption).Perform();
    ZVAtom* atom = Atom(1000, 1000);
    // For a label the saved justification comes from the atom's type, here -1. That step is never
    // performed, so the service has seen the caption only.
    atom->StoreAtomType(TEJustToAtomType(-1));
    LaidText& label = Label(atom, "OH");
    const UndoTextJust labelStep(&label);
    EXPECT_EQ(labelStep.GetSavedJustification(), -1);
    ASSERT_EQ(labels->justified.size(), 1u);
    EXPECT_EQ(labels->justified[0], std::make_pair(static_cast<ZVText*>(&caption), 1));
}

TEST_F(TerTest, UndoingStylesKeepsTheLabel)
{
    LaidText& text = Caption("ab");
    document.UndoByObject(std::make_unique<UndoTextStyles>(&text, 42));
    // The record was made while the text had one run. Undoing drops the second, and the step that
    // takes the change back keeps the label 42 it was given.
    text.styles = {Run(0, 1), Run(1)};
    document.PerformUndoSteps();
    EXPECT_EQ(text.styles.size(), 1u);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{42});
}

}  // namespace
}  // namespace viewtest
