/*
 * Lays out captions and atom labels and checks the character kinds, line breaks, boxes and
 * positions that result. The first tests call the character classifier directly. The others build
 * a text with Caption or Label, set its justification, wrap width or stored line starts, and only
 * then run Laid. They read per-character results from the drawer that Laid returns, and line
 * heights, bounds and position from the text itself. Expected numbers are exact because the test
 * metrics are fixed, while the real-font test at the end compares sizes only with each other.
 */
#include "TextLayoutKit.h"

#include "ResourceStrings.h"

#include <cstdlib>

namespace viewtest {
namespace {

using Rect = qk::RectTemplate<double>;

// n normal, L lowered, R raised.
std::string Kinds(const std::string& text, const std::vector<CaptionStyleElement>& runs)
{
    std::vector<std::uint8_t> kinds;
    // Gives one kind per byte of the text, or nothing when there are no runs, so the result can be
    // shorter than the text.
    CalcCharPositions(text, runs, kinds);
    std::string out;
    for (const std::uint8_t k : kinds)
        out += k == kCharLowered ? 'L' : k == kCharRaised ? 'R' : 'n';
    return out;
}

// Only start and face are set here. In the tests below face 32 lowers the whole run, 64 raises it,
// and both together (96) select the formula rule.
CaptionStyleElement Face(std::int16_t start, std::int16_t face)
{
    CaptionStyleElement run;
    run.start = start;
    run.face = face;
    return run;
}

TEST(FormulaRule, KindsOfFormulaRuns)
{
    // Digits after a letter or bracket are lowered, and a digit that opens the text stays normal,
    // as in 2H2O. A sign is raised at the end (SO42- gives two lowered digits and a raised minus)
    // but stays normal between groups, as in CH2-CH2. Digits that follow a closing sign are raised
    // with it, as in Fe+3. A decimal point between digits is lowered along with them.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"H2O", "nLn"},   {"SO42-", "nnLLR"},     {"NH4+", "nnLR"},          {"CH2-CH2", "nnLnnnL"},
        {"Ca2+", "nnLR"}, {"H2SO4", "nLnnL"},     {"Fe3+", "nnLR"},          {"CH3-CH2-OH", "nnLnnnLnnn"},
        {"C2.5", "nLLL"}, {"C6H12O6", "nLnLLnL"}, {"H4N+", "nLnR"},          {"O4S-2", "nLnRR"},
        {"Fe+3", "nnRR"}, {"2H2O", "nnLn"},       {"(NH4)2SO4", "nnnLnLnnL"}};
    for (const auto& [text, kinds] : cases)
        EXPECT_EQ(Kinds(text, {Face(0, 96)}), kinds) << text;
}

TEST(FormulaRule, RunBoundariesAndPlainFaces)
{
    // After a plain run and a blank a formula run keeps its first digit normal; after a letter
    // it goes on.
    EXPECT_EQ(Kinds("x 2H2", {Face(0, 0), Face(2, 96)}), "nnnnL");
    // The run starts at the first 2, but the x before it belongs to the decision, so both digits
    // are lowered.
    EXPECT_EQ(Kinds("x22", {Face(0, 0), Face(1, 96)}), "nLL");
    // With 64 or 32 alone the face decides for the whole run and the characters themselves do not
    // matter.
    EXPECT_EQ(Kinds("ab", {Face(0, 64)}), "RR");
    EXPECT_EQ(Kinds("ab", {Face(0, 32)}), "LL");
    EXPECT_EQ(Kinds("H2O", {Face(0, 0)}), "nnn");
    EXPECT_EQ(Kinds("", {Face(0, 96)}), "");
    // Without runs no kinds are produced at all, which differs from the three normal ones of a
    // plain run.
    EXPECT_EQ(Kinds("H2O", {}), "");
}

TEST(FormulaRule, CommaDecimalLocale)
{
    // The decimal separator comes from the user's locale.
    const char* saved = std::getenv("LC_ALL");
    // Copied before setenv, because changing the variable may invalidate the pointer that getenv
    // returned. Afterwards saved is only compared with null.
    const std::string restore = saved != nullptr ? saved : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The separator and the kinds are both taken while the locale is switched, so they describe
    // the same setting.
    const bool comma = IU_GetIntlChar(0) == ',';
    const std::string kinds = Kinds("C2,5", {Face(0, 96)});
    // The environment is put back before the skip or the expectation, so neither way out leaves
    // the German locale to later tests. A variable that was unset is removed again, not set to an
    // empty string.
    if (saved != nullptr)
        setenv("LC_ALL", restore.c_str(), 1);
    else
        unsetenv("LC_ALL");
    if (!comma)
        GTEST_SKIP() << "no comma-decimal locale installed";
    EXPECT_EQ(kinds, "nLLL");
}

class TitleLayout : public LayoutTest { };

TEST_F(TitleLayout, RaisedRunBoxesAreMeasuredSmallCachedAtNominalSize)
{
    LaidText& text = Caption("ab", {1000, 1000, 0}, {Run(0, 64)});
    const auto drawer = Laid(text);
    ASSERT_EQ(drawer->charBoxes.size(), 2u);
    // 0.6 s advance at 180, cached as 144, drawn at 0.75: 108; top -0.75 x the cap height 126.
    EXPECT_DOUBLE_EQ(drawer->charBoxes[0].right, 108);
    EXPECT_DOUBLE_EQ(drawer->charBoxes[0].left, 0);
    // Boxes are relative to the baseline with y growing downwards, so the top is negative. The
    // bottom stays at 0, so the raising itself is not part of the box.
    EXPECT_DOUBLE_EQ(drawer->charBoxes[0].top, -0.75 * 126);
    EXPECT_DOUBLE_EQ(drawer->charBoxes[0].bottom, 0);
}

TEST_F(TitleLayout, TabBoxIsTheTabWidthWithoutHeight)
{
    LaidText& text = Caption("a\tb");
    const auto drawer = Laid(text);
    // The range 1 to 2 covers the tab byte alone.
    const auto boxes = drawer->CurSegmentBounds(drawer->measurer, kSize, 1, 2, Run(0));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0].top, 0);
    EXPECT_DOUBLE_EQ(boxes[0].bottom, 0);
    EXPECT_DOUBLE_EQ(boxes[0].right, 144);
}

TEST_F(TitleLayout, WidthCacheIsSharedAcrossTextsAndColours)
{
    // Fills the cache with H and O before the miss count is read. Only differences from that count
    // are compared, so earlier use of the cache does not matter.
    Laid(Caption("HO"));
    const long misses = WidthCacheMissesForTesting();
    Laid(Caption("HO", {3000, 3000, 0}));
    CaptionStyleElement red = Run(0);
    red.color = ZVColor(RGBColor{0xFFFF, 0, 0});
    // Neither position nor colour is part of what makes a width distinct, so this layout and the
    // one before it add no misses.
    Laid(Caption("HO", {5000, 5000, 0}, {red}));
    EXPECT_EQ(WidthCacheMissesForTesting(), misses);
    CaptionStyleElement bold = Run(0, 1);
    Laid(Caption("HO", {5000, 5000, 0}, {bold}));
    // A bold face needs widths of its own, one miss each for H and O.
    EXPECT_EQ(WidthCacheMissesForTesting(), misses + 2);
}

TEST_F(TitleLayout, LineHeightOneGivesEveryLineTheTallestRun)
{
    // The second run starts at byte 2, after the a and the return, so the second line alone is set
    // at 480.
    LaidText& text = Caption("a\rb", {1000, 1000, 0}, {Run(0), Run(2, 0, 480)});
    text.SetLineHeightSetting(1);
    Laid(text);
    const auto& lines = text.LineHeights();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].height, lines[1].height);
    EXPECT_DOUBLE_EQ(lines[0].ascent, lines[1].ascent);
    // 480 units: ascent 384, descent 96 and one unit without leading; the formula ascent 392.
    EXPECT_DOUBLE_EQ(lines[0].height, 481);
    // The formula ascent is the cap height of 336 plus a sixth of it, 56. It exceeds the font's
    // 384 and therefore wins.
    EXPECT_DOUBLE_EQ(lines[0].ascent, 392);
}

TEST_F(TitleLayout, LinesSizedByContent)
{
    LaidText& text = Caption("a\rb", {1000, 1000, 0}, {Run(0), Run(2, 0, 480)});
    Laid(text);
    const auto& lines = text.LineHeights();
    ASSERT_EQ(lines.size(), 2u);
    // Ink from the baseline to the cap height, plus a sixth.
    EXPECT_DOUBLE_EQ(lines[0].ascent, 168 + 28);
    EXPECT_DOUBLE_EQ(lines[1].ascent, 336 + 56);
    const Rect b = text.GetTextBounds();
    // The text's position is the baseline of its first line, so the top lies one ascent of 196
    // above it.
    EXPECT_DOUBLE_EQ(b.top, 1000 - 196);
    EXPECT_DOUBLE_EQ(b.bottom, 1000 - 196 + lines[0].height + lines[1].height);
    // The wider second line decides: one character at 480 advances 288, against 144 for the a at
    // 240.
    EXPECT_DOUBLE_EQ(b.right - b.left, 288);
}

TEST_F(TitleLayout, RotatedBounds)
{
    LaidText& upright = Caption("abc");
    // With the second argument false the angle of 90 has no effect on the bounds: three characters
    // of 144 still extend 432 to the right.
    Laid(upright, false, 90);
    Rect b = upright.GetTextBounds();
    EXPECT_DOUBLE_EQ(b.top, 1000 - 196);
    EXPECT_DOUBLE_EQ(b.bottom, 1000);
    EXPECT_DOUBLE_EQ(b.left, 1000);
    EXPECT_DOUBLE_EQ(b.right, 1000 + 432);

    LaidText& turned = Caption("abc");
    // Now the text turns about its position. The 432 of width runs down the page and the 196 of
    // ascent points to the right. The tolerances allow for rounding in the rotation.
    Laid(turned, true, 90);
    b = turned.GetTextBounds();
    EXPECT_NEAR(b.top, 1000, 1e-9);
    EXPECT_NEAR(b.bottom, 1000 + 432, 1e-9);
    EXPECT_NEAR(b.left, 1000, 1e-9);
    EXPECT_NEAR(b.right, 1000 + 196, 1e-9);
}

TEST_F(TitleLayout, NoRunsGivesZeroHeightAtTheBaseline)
{
    // An empty run list still yields a line end at the text's length but no line width, so the two
    // lists may differ in length and must not be indexed together blindly.
    LaidText& text = Caption("abc", {1000, 1000, 0}, {});
    const auto drawer = Laid(text);
    const Rect b = text.GetTextBounds();
    EXPECT_DOUBLE_EQ(b.top, 1000);
    EXPECT_DOUBLE_EQ(b.bottom, 1000);
    EXPECT_TRUE(drawer->lineWidths.empty());
    EXPECT_EQ(drawer->lineEnds, std::vector<std::uint16_t>{3});
}

// One row of the line-break table. Justification is 0 for left, 1 for centred and -1 for right, a
// wrap of 0 leaves the page edge as the limit, and each line end is the byte offset just past its
// line.
struct BreakCase {
    const char* name;
    std::string text;
    ZVObject::Point at;
    int justification;
    int angle;
    double wrap;
    std::int16_t face;
    std::vector<std::uint16_t> lineEnds;
};

// At x 11000 the page leaves 1240, less than the 1296 of nine characters, so the line breaks after
// the blank at 5. Centred text has 2480 and fits. Right-justified text at x 1000 has only the 1000
// to its left. In CH2-CH2 the part up to the hyphen takes 540 of the 600 allowed. SO42- needs 612,
// and as its raised minus offers no break, the line is cut between characters after 504.
TEST_F(TitleLayout, LineBreaks)
{
    // Characters are 144 wide (lowered ones 108); the page is 12240 wide and 15840 high.
    const std::vector<BreakCase> cases{
        {"page edge", "aaaa bbbb", {11000, 1000, 0}, 0, 0, 0, 0, {5, 9}},
        {"centred has twice the room", "aaaa bbbb", {11000, 1000, 0}, 1, 0, 0, 0, {9}},
        {"right-justified grows left", "aaaa bbbb", {1000, 1000, 0}, -1, 0, 0, 0, {5, 9}},
        {"left-justified grows right", "aaaa bbbb", {1000, 1000, 0}, 0, 0, 0, 0, {9}},
        {"90 degrees: bottom edge", "aaaa bbbb", {1000, 14840, 0}, 0, 90, 0, 0, {5, 9}},
        {"90 degrees: never the right edge", "aaaa bbbb", {11500, 1000, 0}, 0, 90, 0, 0, {9}},
        {"blanks stay at line ends", "aaaa bbbb cccc", {1000, 1000, 0}, 0, 0, 1000, 0, {5, 10, 14}},
        {"hyphen of a formula", "CH2-CH2", {1000, 1000, 0}, 0, 0, 600, 96, {4, 7}},
        {"raised minus is no break", "SO42-", {1000, 1000, 0}, 0, 0, 600, 96, {4, 5}},
        {"too wide a word", "aaaaaaaaaa", {1000, 1000, 0}, 0, 0, 500, 0, {3, 6, 9, 10}},
        {"one character at least", "aaa", {1000, 1000, 0}, 0, 0, 50, 0, {1, 2, 3}},
        {"return ends a line", "a\rb", {1000, 1000, 0}, 0, 0, 0, 0, {2, 3}},
        {"return at the end", "ab\r", {1000, 1000, 0}, 0, 0, 0, 0, {2}},
    };
    for (const BreakCase& c : cases) {
        LaidText& text = Caption(c.text, c.at, {Run(0, c.face)});
        text.SetJustification(c.justification);
        // Justification and wrap width must be stored before Laid, because the breaks are computed
        // there.
        text.StoreWrapWidth(c.wrap);
        const auto drawer = Laid(text, true, c.angle);
        // A return counts in the line it ends, so a, return, b gives 2 and 3. A return that closes
        // the text opens no further line, and the one line ends before it, at 2.
        EXPECT_EQ(drawer->lineEnds, c.lineEnds) << c.name;
    }
}

TEST_F(TitleLayout, TwoByteCharactersBreakAtEveryBoundary)
{
    // Font ids from 16384 up are of the Japanese script (Shift_JIS lead bytes).
    CaptionStyleElement japanese = Run(0);
    japanese.font = 16384;
    LaidText& text = Caption("\x82\xA0\x82\xA2\x82\xA4", {1000, 1000, 0}, {japanese});
    // Narrower than any character, so each line takes the least it can hold. That is a whole
    // two-byte character, never its lead byte alone.
    text.StoreWrapWidth(1);
    const auto drawer = Laid(text);
    // A lead byte carries the length of its character and the trail byte after it carries 1, so
    // the list still has one entry per byte.
    EXPECT_EQ(drawer->charBytes, (std::vector<std::int32_t>{2, 1, 2, 1, 2, 1}));
    EXPECT_EQ(drawer->lineEnds, (std::vector<std::uint16_t>{2, 4, 6}));
}

TEST_F(TitleLayout, StoredLinesLeaveTrailingBlanksOut)
{
    LaidText& text = Caption("aaaa bbbb cccc");
    text.StoreWrapWidth(1000);
    auto drawer = Laid(text);
    // On the first pass a broken line is measured with its trailing blank: five characters of 144
    // make 720, while the last line has four and 576.
    EXPECT_EQ(drawer->lineWidths, (std::vector<double>{720, 720, 576}));
    // The stored values are the ends of the lines, the last being the text's length of 14.
    EXPECT_EQ(text.GetLineStarts(), (std::vector<std::uint16_t>{5, 10, 14}));
    // The second pass begins with the stored lines and measures them without the trailing blank,
    // so all come to 576. A repeated layout may thus give other widths than the first.
    drawer = Laid(text);
    EXPECT_EQ(drawer->lineWidths, (std::vector<double>{576, 576, 576}));
    EXPECT_DOUBLE_EQ(drawer->maxLineWidth, 576);
}

TEST_F(TitleLayout, ObjectOfAParentNeverWrapsAtThePage)
{
    LaidText& owner = Caption("x");
    // The same text at the same place breaks at 5 when it has no parent, as the page edge case
    // shows.
    LaidText& text = Caption("aaaa bbbb", {11000, 1000, 0});
    text.SetParent(&owner);
    EXPECT_EQ(Laid(text)->lineEnds, std::vector<std::uint16_t>{9});
    // The link is undone before the fixture goes, so neither caption is destroyed while tied to
    // the other.
    text.SetParent(nullptr);
}

TEST_F(TitleLayout, MalformedRunsAndLineStarts)
{
    // Negative, decreasing and out-of-text starts, stored starts beyond the text or out of order.
    const std::vector<std::vector<CaptionStyleElement>> runs{
        {Run(-5), Run(3)}, {Run(0), Run(4), Run(2)}, {Run(0), Run(200)}, {Run(3), Run(3), Run(-1)}};
    const std::vector<std::vector<std::uint16_t>> starts{{}, {900, 4}, {3, 2, 7}, {7}};
    // Every run list is paired with every list of starts. The exact breaks are left open. What
    // must hold is at least one line, no end beyond the 8 bytes, and one box per byte, the return
    // included.
    for (const auto& r : runs)
        for (const auto& s : starts) {
            LaidText& text = Caption("ab cd\reg", {1000, 1000, 0}, r);
            text.SetLineStarts(s);
            const auto drawer = Laid(text);
            EXPECT_FALSE(drawer->lineEnds.empty());
            for (const std::uint16_t e : drawer->lineEnds)
                EXPECT_LE(e, 8);
            EXPECT_EQ(drawer->charBoxes.size(), 8u);
        }
}

TEST_F(TitleLayout, LongTextsKeepTheirOffsetsInSixteenBits)
{
    // 70000 bytes exceed what a 16-bit offset can hold, so the laid out string is cut at
    // kMaxLaidOutBytes and the last line ends exactly there.
    LaidText& text = Caption(std::string(70000, 'a'));
    text.StoreWrapWidth(144 * 1000);
    const auto drawer = Laid(text);
    EXPECT_EQ(drawer->string.size(), kMaxLaidOutBytes);
    ASSERT_FALSE(drawer->lineEnds.empty());
    EXPECT_EQ(drawer->lineEnds.back(), kMaxLaidOutBytes);
    // An offset that wrapped round would be smaller than the one before it, so strictly rising
    // ends show that none did.
    for (std::size_t k = 1; k < drawer->lineEnds.size(); ++k)
        EXPECT_LT(drawer->lineEnds[k - 1], drawer->lineEnds[k]);
}

class LabelLayout : public LayoutTest { };

TEST_F(LabelLayout, OneLetterIsLeftJustified)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelRight);
    LaidText& label = Label(atom, "N");
    const auto drawer = Laid(label);
    EXPECT_EQ(drawer->justification, 0);
    EXPECT_EQ(label.GetJustificationSetting(), 0);
    // An empty map means that the shown string is the stored one, byte for byte.
    EXPECT_TRUE(drawer->charMap.empty());
}

TEST_F(LabelLayout, AutomaticAboveShowsTheHydrogensOverTheAtom)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelAuto);
    // Both neighbours lie at a greater y, that is below the atom, which leaves the space above
    // free for the hydrogens.
    Bond(atom, Atom(4000, 6000));
    Bond(atom, Atom(6000, 6000));
    LaidText& label = Label(atom, "NH2");
    const auto drawer = Laid(label);
    EXPECT_EQ(drawer->justification, 3);
    // The placement found is kept in the drawer alone; the label's own setting stays at 0.
    EXPECT_EQ(label.GetJustificationSetting(), 0);
    EXPECT_EQ(drawer->string, "H2\rN");
    // For each shown byte the map gives its place in the stored text: H is 1, 2 is 2 and N is 0.
    // The return exists only in the shown string and is marked kInsertedByte.
    EXPECT_EQ(drawer->charMap, (std::vector<std::uint16_t>{1, 2, kInsertedByte, 0}));
    EXPECT_EQ(drawer->lineEnds, (std::vector<std::uint16_t>{3, 4}));
    // N's ink (96 wide) is centred on the atom, its cap height halved below it, one line up.
    const ZVObject::Point p = label.GetPos();
    EXPECT_DOUBLE_EQ(p.x, 5000 - 48);
    // The position belongs to the first line, here H2, so it lies one line height above N's
    // baseline.
    EXPECT_DOUBLE_EQ(p.y, 5000 + 84 - label.LineHeights()[0].height);
}

// A label that opens with a bracket keeps its order and falls back to left justification, whether
// the atom asks for above or below.
TEST_F(LabelLayout, OpeningBracketIsNotRearranged)
{
    for (const std::int32_t type : {kAtomLabelAbove, kAtomLabelBelow}) {
        ZVAtom* atom = Atom(5000, 5000, type);
        LaidText& label = Label(atom, "(CH3)3");
        const auto drawer = Laid(label);
        EXPECT_EQ(drawer->justification, 0);
        EXPECT_EQ(label.GetJustificationSetting(), 0);
        EXPECT_EQ(drawer->string, "(CH3)3");
        EXPECT_TRUE(drawer->charMap.empty());
    }
}

TEST_F(LabelLayout, BelowPutsTheRestOnTheNextLine)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelBelow);
    LaidText& label = Label(atom, "NH2");
    const auto drawer = Laid(label);
    EXPECT_EQ(drawer->string, "N\rH2");
    // Below keeps the stored order, and the inserted return is the one entry without a source
    // byte.
    EXPECT_EQ(drawer->charMap, (std::vector<std::uint16_t>{0, kInsertedByte, 1, 2}));
}

TEST_F(LabelLayout, RightJustifiedLabelWithDefaultsIsReversed)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelRight);
    LaidText& label = Label(atom, "OH");
    // This flag is what separates the two labels of the test: with the same text and atom type,
    // the label without it stays OH.
    label.SetLabelPlaced(true);
    const auto drawer = Laid(label);
    EXPECT_EQ(drawer->string, "HO");
    EXPECT_EQ(drawer->charMap, (std::vector<std::uint16_t>{1, 0}));
    // A right-justified position is the right end of the text, so it lies half of O's 96 wide ink
    // beyond the atom.
    EXPECT_DOUBLE_EQ(label.GetPos().x, 5000 + 48);
    EXPECT_DOUBLE_EQ(label.GetPos().y, 5000 + 84);

    ZVAtom* plain = Atom(8000, 5000, kAtomLabelRight);
    EXPECT_EQ(Laid(Label(plain, "OH"))->string, "OH");
}

TEST_F(LabelLayout, AnchorCharacter)
{
    struct Case {
        const char* name;
        ZVObject::Point neighbour;
        std::string text;
        std::int16_t face;
        double x;  // relative to the atom
    };
    // With a vertical bond the anchor is the H, one advance of 144 plus half its ink into the
    // text. With a horizontal bond the leading digit serves, at 48. In the lowered run that half
    // is scaled by 0.75 to 36.
    const std::vector<Case> cases{
        {"steep bond skips the digit", {5000, 6000, 0}, "2HC", 0, -(144 + 48)},
        {"flat bond anchors on the digit", {6000, 5000, 0}, "2HC", 0, -48},
        {"subscript-only run", {6000, 5000, 0}, "HC", 32, -36},
    };
    for (const Case& c : cases) {
        ZVAtom* atom = Atom(5000, 5000, kAtomLabelLeft);
        Bond(atom, Atom(c.neighbour.x, c.neighbour.y));
        LaidText& label = Label(atom, c.text, {Run(0, c.face)});
        Laid(label);
        EXPECT_DOUBLE_EQ(label.GetPos().x, 5000 + c.x) << c.name;
        // Half the cap height, or two thirds of the 0.75-size cap height: 84 either way.
        EXPECT_DOUBLE_EQ(label.GetPos().y, 5000 + 84) << c.name;
    }
}

TEST_F(LabelLayout, CentredOneLineLabelMovesDownByHalfItsLastCapHeight)
{
    ZVAtom* atom = Atom(5000, 5000, kAtomLabelCentered);
    LaidText& label = Label(atom, "NH", {Run(0), Run(1, 0, 480)});
    Laid(label);
    EXPECT_DOUBLE_EQ(label.GetPos().x, 5000);
    // The last run is set at 480, so its cap height is 336 and half of that is 168. The N at 240
    // would give only 84.
    EXPECT_DOUBLE_EQ(label.GetPos().y, 5000 + 168);
}

// Real fonts: relations only.
class RealFontLayout : public LayoutTestOf<RealFontsTest> { };

TEST_F(RealFontLayout, FormulaCharactersAndLines)
{
    LaidText& text = Caption("H2O", {1000, 1000, 0}, {Run(0, 96)});
    const auto drawer = Laid(text);
    ASSERT_EQ(drawer->charBoxes.size(), 3u);
    const auto advance = [&drawer](int k) { return drawer->charBoxes[k].right - drawer->charBoxes[k].left; };
    EXPECT_GT(advance(0), 0);
    EXPECT_LT(advance(1), advance(0));
    // The H reaches higher than the lowered digit, and higher means a smaller y.
    EXPECT_LT(drawer->charBoxes[0].top, drawer->charBoxes[1].top);
    ASSERT_EQ(text.LineHeights().size(), 1u);
    // The lowered digit hangs below the baseline, so the line needs more than its ascent, and the
    // bounds extend past 1000 for the same reason.
    EXPECT_GT(text.LineHeights()[0].height, text.LineHeights()[0].ascent);
    const Rect b = text.GetTextBounds();
    EXPECT_LT(b.top, 1000);
    EXPECT_GT(b.bottom, 1000);
    EXPECT_NEAR(b.right - b.left, advance(0) + advance(1) + advance(2), 1e-9);

    LaidText& wrapped = Caption("alpha beta gamma");
    // The limit is taken from the measured width of H2O, so it suits whichever font is in use.
    wrapped.StoreWrapWidth(drawer->maxLineWidth * 2);
    const auto lines = Laid(wrapped);
    EXPECT_GT(lines->lineEnds.size(), 1u);
    for (const double width : lines->lineWidths)
        EXPECT_LE(width, drawer->maxLineWidth * 2 + 1e-9);
}

}  // namespace
}  // namespace viewtest
