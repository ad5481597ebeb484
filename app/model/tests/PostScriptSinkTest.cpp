// The PostScript sink's text: numbers, strings, line breaking, colours, settings and paths; the
// stack-machine sink's operands, text styles, curves and faded polygons; the EPS bounding box
// and the names of split parts.

#include "AppModelTestBed.h"

#include "PostScriptSink.h"
#include "SaveSpecifiedType.h"
#include "StackMachineGraphicSink.h"

#include "CwPoly.h"
#include "ResourceStrings.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <sstream>

using namespace testbed;

namespace {

// Collects the lines the sink hands on; its procedure set is one marker line.
class TextSink : public PostScriptSink {
public:
    // Keeps each line twice: joined in text for comparing whole outputs, and apart in lines for
    // checking where the sink broke them.
    void SendBuffer(const std::string& line) override
    {
        text += line;
        lines.push_back(line);
    }
    void PSProcs() override { PSstring("%procs"); }
    // The finished output, the pending buffer flushed.
    std::string All()
    {
        // Without the flush the last line could still sit in the sink's buffer and be absent from
        // the text. The result holds everything since the test last cleared text, not just the
        // newest output.
        Flush();
        return text;
    }
    std::string text;
    std::vector<std::string> lines;
};

// Logs each operator by number and keeps the operands.
class RecordingStackSink : public StackMachineGraphicSink {
public:
    // Takes no operands off the stack, so after a drawing call the stack still holds the numbers
    // pushed for the recorded operators, and a test can count or pop them.
    void PSstrn(int index) override { ops.push_back(index); }
    void SetupLineWidth(double width) override { widths.push_back(width); }
    int Count(int op) const { return static_cast<int>(std::count(ops.begin(), ops.end(), op)); }
    std::vector<int> ops;
    std::vector<double> widths;
};

struct PostScriptSinkTest : ::testing::Test {
    PostScriptSinkTest()
    {
        // The static initialiser runs once in the process, however many fixtures are built, so the
        // resource file is opened a single time. The operator names and the procedure set come
        // from resources, so this must precede their use.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
    }
    static std::string Op(int n) { return PostScriptSink::OperatorText(n); }

    TestServices services;
    TextSink sink;
};

TEST_F(PostScriptSinkTest, DefaultSettingsGiveTheDefaultWidths)
{
    const PSSettings defaults = PSSettings::Defaults();
    EXPECT_EQ(defaults.clipWidth, 2);
    EXPECT_EQ(defaults.boldWidth, 4);
    EXPECT_EQ(defaults.lineWidth, 1);
    EXPECT_EQ(defaults.hashSpacing, 3);
    EXPECT_EQ(defaults.foregroundColor, ZVColor(RGBColor{0, 0, 0}));
    EXPECT_EQ(defaults.backgroundColor, ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    // A new record holds the same.
    const PSSettings plain;
    EXPECT_EQ(plain.clipWidth, 2);
    EXPECT_EQ(plain.boldWidth, 4);
    EXPECT_EQ(plain.lineWidth, 1);
    EXPECT_EQ(plain.hashSpacing, 3);
}

// Since the text adds up, the second PSInit proves itself silent by leaving All() equal to the
// first result. The rectangle is given as top, left, bottom, right, so {0, 0, 100, 200} is 200
// wide and the clip's second point is 200 0.
TEST_F(PostScriptSinkTest, InitWritesTheHeaderOnceAndForgetsTheSettings)
{
    const PSSettings settings;
    sink.PSInit(settings, {0, 0, 100, 200});
    const std::string once = sink.All();
    EXPECT_EQ(once.rfind("%procs\ndivizeve30 begin\n/cW 2 def/bW 4 def/lW 1 def/hS 3 def/sh true def\n", 0), 0u)
        << once;
    // The clip to the rectangle, then the white background.
    EXPECT_NE(once.find("0 0 " + Op(18) + "\n200 0 " + Op(19)), std::string::npos) << once;
    EXPECT_NE(once.find("65535 65535 65535 " + Op(67)), std::string::npos) << once;
    // A width of -1 and no last colour mean that nothing is known to be set, so the first drawing
    // after the header has to write its own settings.
    EXPECT_EQ(sink.GetLineWidth(), -1);
    EXPECT_FALSE(sink.HasLastColor());
    sink.PSInit(settings, {0, 0, 100, 200});
    EXPECT_EQ(sink.All(), once);

    // Without the background flag no fill of the page.
    TextSink bare;
    bare.SetDrawBackground(false);
    bare.PSInit(settings, {0, 0, 100, 200});
    EXPECT_EQ(bare.All().find(Op(67)), std::string::npos);
}

TEST_F(PostScriptSinkTest, DrawSettingsAreFourLines)
{
    sink.PSInit(PSSettings(), {0, 0, 10, 10});
    // Drops the header, so that the comparison below sees the settings lines alone.
    sink.text.clear();
    TestDocument document;
    Page& page = document.NewPage();
    TestObject* object = Make<TestObject>(page);
    EXPECT_TRUE(sink.NeedToUpdateDrawSettings(*object));
    sink.UpdateDrawSettings(*object);
    EXPECT_FALSE(sink.NeedToUpdateDrawSettings(*object));
    EXPECT_EQ(sink.All(), "1 D sl/lW x\n2 /cW x\n4 /bW x\n3 /hS x\n");
    // Entering a new level forgets what was written, so the same object needs its settings again
    // although none of them changed.
    sink.PSEnter();
    EXPECT_TRUE(sink.NeedToUpdateDrawSettings(*object));
}

// Numbers have six significant digits and a trailing space, so 1234567 becomes 1.23457e+06. NaN
// turns into 0, and infinities and values too large for a float are held at 3.4e+38 with their
// sign, since PostScript could not read them otherwise.
TEST_F(PostScriptSinkTest, NumbersAreShortestGeneralFormWithAPeriod)
{
    struct Case {
        double value;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{1, "1 "},
                          {2.5, "2.5 "},
                          {1234567, "1.23457e+06 "},
                          {-0.125, "-0.125 "},
                          {std::numeric_limits<double>::quiet_NaN(), "0 "},
                          {inf, "3.4e+38 "},
                          {-inf, "-3.4e+38 "},
                          {1e300, "3.4e+38 "}};
    // Copied into a string, because the pointer setlocale returns may no longer hold this name
    // after the next call.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The German locale writes a decimal comma, which would break the PostScript if the formatting
    // followed the locale. A machine without that locale skips it.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, locale) == nullptr)
            continue;
        for (const Case& c : cases)
            EXPECT_EQ(PostScriptSink::FormatNumber(c.value), c.text) << c.value << " in " << locale;
    }
    // The locale belongs to the whole process, so it must be put back for the tests that run
    // later.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST_F(PostScriptSinkTest, StringsBreakLongLinesAndSeparateWords)
{
    // Each full line is 4093 characters plus a backslash and a line end, 4095 in all. Two of them
    // take 8186 characters, which leaves 1814 for the third.
    sink.PSstring(std::string(10000, 'a'));
    sink.Flush();
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_EQ(sink.lines[0], std::string(4093, 'a') + "\\\n");
    EXPECT_EQ(sink.lines[1], std::string(4093, 'a') + "\\\n");
    EXPECT_EQ(sink.lines[2], std::string(10000 - 2 * 4093, 'a') + "\n");

    TextSink words;
    words.PSstring("10");
    words.PSstring("moveto");
    EXPECT_EQ(words.All(), "10\nmoveto\n");
    TextSink spaced;
    // A word that ends in a space needs no line break after it, and a name starting with a slash
    // delimits itself, so all three share one line. In the case above, 10 and moveto would run
    // together without the break.
    spaced.PSstring("10 ");
    spaced.PSstring("moveto");
    spaced.PSstring("/name");
    EXPECT_EQ(spaced.All(), "10 moveto/name\n");

    // The chosen line end throughout.
    TextSink crlf;
    crlf.SetEOL(kEOL_CRLF);
    // A line end inside the string is converted as well as those the sink adds.
    crlf.PSstring("a\nb");
    crlf.PSstring("c");
    EXPECT_EQ(crlf.All(), "a\r\nb\r\nc\r\n");
}

TEST_F(PostScriptSinkTest, ParenStringsEscape)
{
    struct Case {
        std::string text;
        std::string written;
    };
    // Parentheses and the backslash get a backslash before them, since they would otherwise end or
    // change the string. Other bytes outside plain text become three octal digits: 0xC8 is 200,
    // octal 310.
    const Case cases[] = {{"a(b)\\", "(a\\(b\\)\\\\)\n"},
                          {"\xC8", "(\\310)\n"},
                          {"\t", "(\\011)\n"},
                          {"\v", "(\\010)\n"},
                          {std::string(1, '\0'), "(\\000)\n"}};
    for (const Case& c : cases) {
        TextSink s;
        s.PSParenString(c.text);
        EXPECT_EQ(s.All(), c.written) << c.text;
    }
    // A long string continues with a backslash, every line shorter than 4096 characters.
    sink.PSParenString(std::string(10000, '('));
    sink.Flush();
    ASSERT_GE(sink.lines.size(), 5u);
    for (std::size_t i = 0; i + 1 < sink.lines.size(); ++i) {
        EXPECT_LT(sink.lines[i].size(), 4096u);
        EXPECT_EQ(sink.lines[i].substr(sink.lines[i].size() - 2), "\\\n");
    }
}

TEST_F(PostScriptSinkTest, ColoursAreWrittenOnceUntilForgotten)
{
    const ZVColor red(RGBColor{0xFFFF, 0, 0});
    sink.PScolor(red);
    // The second call with the same colour must add nothing to the output.
    sink.PScolor(red);
    EXPECT_EQ(sink.All(), "65535 0 0 " + Op(33) + "\n");
    sink.text.clear();
    sink.PSEnter();
    sink.PScolor(red);
    EXPECT_EQ(sink.All(), "65535 0 0 " + Op(33) + "\n");

    // The foreground method writes the sink's foreground.
    PSSettings settings;
    settings.foregroundColor = ZVColor(RGBColor{0, 0x8000, 0});
    TextSink init;
    init.PSInit(settings, {0, 0, 1, 1});
    init.text.clear();
    // The method colour is looked up in the settings given to PSInit, and GetColor then returns
    // the real colour, 0x8000 being written as 32768.
    init.PScolor(ZVColor(kColorMethodForeground));
    EXPECT_EQ(init.All(), "0 32768 0 " + Op(33) + "\n");
    EXPECT_EQ(init.GetColor(), settings.foregroundColor);
}

TEST_F(PostScriptSinkTest, FourNumberColoursGiveBlackAsZeros)
{
    class GreySink : public TextSink {
    public:
        // Switches the sink from three components and operator 33 to four components and operator
        // 64.
        bool UseRGB() const override { return false; }
    };
    GreySink grey;
    grey.PScolor(ZVColor(RGBColor{0, 0, 0}));
    EXPECT_EQ(grey.All(), "0 0 0 0 " + Op(64) + "\n");
    GreySink red;
    red.PScolor(ZVColor(RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(red.All(), "0 1 1 1 " + Op(64) + "\n");
}

TEST_F(PostScriptSinkTest, PolygonsLeaveOutARepeatedFirstPoint)
{
    const DocScale scale(1);
    using P = PostScriptSink::Point;
    // The last point equals the first and is dropped, as operator 20 closes the outline anyway:
    // one move, two lines and the close remain.
    sink.PSpoly(&scale, {P(0, 0, 0), P(10, 0, 0), P(10, 10, 0), P(0, 0, 0)}, true);
    EXPECT_EQ(sink.All(),
              "\n" + Op(17) + "\n0 0 " + Op(18) + "\n10 0 " + Op(19) + "\n10 10 " + Op(19) + "\n" + Op(20) + "\n");
    TextSink one;
    // A single point makes no line, so the path is begun but neither a move nor a close is
    // written.
    one.PSpoly(&scale, {P(5, 5, 0)}, false);
    EXPECT_EQ(one.All(), "\n" + Op(17) + "\n");
    // Coordinates beyond any range are written as finite numbers.
    TextSink huge;
    huge.PSpoly(&scale, {P(1e300, -std::numeric_limits<double>::infinity(), 0), P(1, 1, 0)}, false);
    const std::string text = huge.All();
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

TEST_F(PostScriptSinkTest, SaveAndRestoreGiveTheSettingsBack)
{
    PSSettings settings;
    sink.PSInit(settings, {0, 0, 1, 1});
    sink.PScolor(ZVColor(RGBColor{1, 2, 3}));
    // The save must hold the colour on the sink's side too. If only the PostScript state came
    // back, the sink would still believe in 4, 5, 6 and would leave out a colour that has to be
    // written.
    sink.PSGSave();
    sink.PScolor(ZVColor(RGBColor{4, 5, 6}));
    sink.PSGRestore();
    EXPECT_EQ(sink.GetColor(), ZVColor(RGBColor{1, 2, 3}));
    const std::string text = sink.All();
    EXPECT_NE(text.find(Op(2)), std::string::npos);
    // Compares the tail of the text, the operator name and its line end, so the restore has to be
    // the very last thing written.
    EXPECT_EQ(text.substr(text.size() - Op(1).size() - 1), Op(1) + "\n");
}

TEST_F(PostScriptSinkTest, OperatorListNamesEveryOperatorTheSinksWrite)
{
    // These are the numbers the sinks use; an empty name would silently drop an operator from the
    // output.
    for (int n : {1,  2,  4,  5,  15, 16, 17, 18, 19, 20, 23, 24, 25, 26, 28, 29, 30, 33, 35, 36,
                  37, 42, 44, 45, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 69})
        EXPECT_FALSE(Op(n).empty()) << n;
    // The procedure set defines them in its dictionary.
    std::string procs;
    // The procedure set lies in two string lists, joined here so that a definition is found in
    // either. The second run of numbers is shorter: only those are looked up as procedures with a
    // body.
    for (std::int16_t list : {257, 263})
        for (const std::string& line : Rsrc_GetStringList(list))
            procs += line + "\n";
    EXPECT_NE(procs.find("/divizeve30 "), std::string::npos);
    for (int n : {1, 2, 4, 5, 16, 18, 23, 26, 28, 29, 30, 33, 35, 37, 44, 45, 56, 57})
        EXPECT_NE(procs.find("/" + Op(n) + " {"), std::string::npos) << n << " " << Op(n);
}

// ---- stack machine ----

TEST_F(PostScriptSinkTest, StackMachinePushesOperands)
{
    RecordingStackSink stack;
    stack.PSnum(2.5);
    stack.PSbool(true);
    ASSERT_EQ(stack.GetStack().size(), 2u);
    EXPECT_EQ(stack.GetStack().back().kind, PDFParameter::kBool);
    EXPECT_EQ(stack.GetStack().front().number, 2.5);
    // The string is pushed as it is, without the backslashes the text sink adds, because an
    // operand is never parsed again.
    stack.PSParenString("a(b)\\");
    EXPECT_EQ(stack.PopString(), "a(b)\\");
    // Takes the bool off, which lies above the 2.5 pushed before it.
    stack.PopDouble();
    EXPECT_EQ(stack.PopDouble(), 2.5);
    // Popping more than was pushed is refused, never read past the stack.
    EXPECT_THROW(stack.PopDouble(), std::logic_error);
    EXPECT_THROW(stack.PopString(), std::logic_error);
}

TEST_F(PostScriptSinkTest, StackMachineTextStyleResolvesItsColour)
{
    RecordingStackSink stack;
    PSSettings settings;
    settings.backgroundColor = ZVColor(RGBColor{10, 20, 30});
    stack.PSInit(settings, {0, 0, 10, 10});
    stack.ops.clear();
    // PSInit leaves operands behind, since the recorder uses none up; they must go before the size
    // of the stack means anything.
    while (!stack.GetStack().empty())
        stack.PopDouble();
    CaptionStyleElement style{0, 3, 240, 1, ZVColor(kColorMethodBackground)};
    stack.PSTextStyle(style);
    ASSERT_EQ(stack.GetStack().size(), 3u);
    // The last operand comes off first, so the background 10, 20, 30 is read in reverse.
    EXPECT_EQ(stack.PopDouble(), 30);
    EXPECT_EQ(stack.PopDouble(), 20);
    EXPECT_EQ(stack.PopDouble(), 10);
    EXPECT_EQ(stack.ops, std::vector<int>{33});
    EXPECT_EQ(stack.GetTextStyle().font, 3);
    // An unset colour pushes nothing.
    stack.ops.clear();
    style.color = ZVColor();
    stack.PSTextStyle(style);
    EXPECT_TRUE(stack.GetStack().empty());
    EXPECT_TRUE(stack.ops.empty());
}

TEST_F(PostScriptSinkTest, SplinesAddTheirCurveWhereTheFlagsSay)
{
    using P = PostScriptSink::Point;
    RecordingStackSink two;
    // Two points are too few for a curve, so no operator 58 appears, yet the save (2) and restore
    // (1) still come as a pair.
    two.DrawSpline(0, {P(0, 0, 0), P(1, 1, 0)});
    EXPECT_EQ(two.ops, (std::vector<int>{2, 16, 1}));
    RecordingStackSink filled;
    filled.DrawSpline(StackMachineGraphicSink::kSplineFilled, {P(0, 0, 0), P(1, 1, 0)});
    EXPECT_EQ(filled.ops, (std::vector<int>{2, 36, 18, 16, 1}));
    // Four points: a move and one curve; a closed dashed bold curve.
    RecordingStackSink four;
    // A curve needs a start and three further points, so the fifth point is left over. The stack
    // shows the same: 2 coordinates for the move and 6 for the curve make 8.
    four.DrawSpline(StackMachineGraphicSink::kSplineClosed | StackMachineGraphicSink::kSplineDashed,
                    {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(5, 5, 0)});
    EXPECT_EQ(four.ops, (std::vector<int>{2, 15, 18, 58, 20, 16, 1}));
    EXPECT_EQ(four.GetStack().size(), 8u);
    // A shadow with a zero vector has no direction: none is drawn.
    RecordingStackSink shadow;
    shadow.DrawSpline(StackMachineGraphicSink::kSplineShadowed, {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)});
    EXPECT_EQ(shadow.Count(69), 0);
    DocScale scale(1);
    shadow.SetShadowVector(&scale, P(3, 4, 0));
    // The first drawing's operators must go, or its curve would be counted along with those of the
    // shadowed one.
    shadow.ops.clear();
    shadow.DrawSpline(StackMachineGraphicSink::kSplineShadowed, {P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0)});
    EXPECT_EQ(shadow.Count(69), 1);
    EXPECT_EQ(shadow.Count(58), 4);
}

TEST_F(PostScriptSinkTest, MarksDrawInPrimitiveOperators)
{
    RecordingStackSink marks;
    marks.DrawHDash(1, 2, 3);
    // Two outlines, each a move, three lines, a close and a fill (36). The attachment point below
    // has a single outline of the same form, drawn with 16 in place of the fill.
    EXPECT_EQ(marks.ops, (std::vector<int>{2, 17, 61, 62, 18, 19, 19, 19, 20, 36, 18, 19, 19, 19, 20, 36, 1}));
    marks.ops.clear();
    marks.DrawAttachmentPoint(false, 4, 0, 0);
    EXPECT_EQ(marks.ops, (std::vector<int>{2, 17, 61, 62, 18, 19, 19, 19, 20, 16, 1}));
    marks.ops.clear();
    marks.DrawAtomMapBackground(0, 0, 10, 10);
    EXPECT_EQ(marks.Count(59), 4);
}

TEST_F(PostScriptSinkTest, ShadedPolygonsAreAClipAndFilledSteps)
{
    RecordingStackSink stack;
    DocScale scale(1);
    using P = CwPoly::Point;
    const CwPoly square({P(0, 0, 0), P(100, 0, 0), P(100, 100, 0), P(0, 100, 0)}, &scale);
    // The clip is set once and the fade is laid down inside it as 33 separate fills, so a change
    // in the number of steps shows here.
    DrawPolyPS(square, &stack, true, true, true, 1, ZVColor(RGBColor{0, 0, 0}), ZVColor(RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(stack.Count(54), 1);
    EXPECT_EQ(stack.Count(36), 33);
    // No extent to fade over: filled plainly in the first colour.
    RecordingStackSink flat;
    // All three points have y = 0, so there is no height to divide into steps. The polygon is then
    // filled once, without a clip.
    const CwPoly line({P(0, 0, 0), P(100, 0, 0), P(50, 0, 0)}, &scale);
    DrawPolyPS(line, &flat, true, true, false, 1, ZVColor(RGBColor{0, 0, 0}), ZVColor(RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(flat.Count(54), 0);
    EXPECT_EQ(flat.Count(36), 1);
}

// ---- EPS ----

TEST_F(PostScriptSinkTest, BoundingBoxRoundsOutToWholePoints)
{
    // The input is top, left, bottom, right at 20 units a point. Left is 210 / 20 = 10.5 and goes
    // down to 10, right is 30.75 and goes up to 31; likewise top 5.25 gives 5 and bottom 19.75
    // gives 20, so nothing drawn is cut off.
    const qk::RectTemplate<long> box = EPSBoundingBox({105, 210, 395, 615});
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    EXPECT_EQ(box.right, 31);
    EXPECT_EQ(box.bottom, 20);
}

TEST_F(PostScriptSinkTest, SplitPartsAreNumbered)
{
    // The number goes before the extension, padded to two digits but not cut, so 100 keeps all
    // three. Only the last dot starts the extension, which is why my.drawing stays whole.
    EXPECT_EQ(EPSPartFileName("Drawing.eps", 1), "Drawing01.eps");
    EXPECT_EQ(EPSPartFileName("Drawing.eps", 3), "Drawing03.eps");
    EXPECT_EQ(EPSPartFileName("Drawing.eps", 100), "Drawing100.eps");
    EXPECT_EQ(EPSPartFileName("my.drawing.eps", 2), "my.drawing02.eps");
    // A name without "." is numbered too, so that the parts do not overwrite each other.
    EXPECT_EQ(EPSPartFileName("Drawing", 2), "Drawing02");
}

}  // namespace
