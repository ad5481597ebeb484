#include "MessageDialogs.h"
#include "ChangeSettingsDialog.h"

#include "AppModelTestBed.h"
#include "DialogTestKit.h"
#include "IdleTimer.h"
#include "MacError.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "RecordingPort.h"

#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testbed;
using LongRect = qk::RectTemplate<long>;

// Lassoing chooses the lasso tool.
class LassoTools : public TestTools {
public:
    void SelectNewTool(Document&, int, int) override { }
};

// The program's own dialogs 276, 283, 284 and 289, headless.
class MessageDialogsTest : public dialogtest::DialogTest {
protected:
    MessageDialogsTest() { compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA); }

    // The dialog in front while a modal run waits.
    static compat::DialogRef Front() { return compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()); }

    TestServices services;
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<LassoTools>()};
};

TEST_F(MessageDialogsTest, TheAreaViewShowsTheGroupOrCentresOnTheObjectWithinIt)
{
    const LongRect item(0, 0, 100, 200);  // 200 wide, 100 high
    struct Case {
        const char* what;
        LongRect object;
        LongRect group;
        LongRect view;
    } cases[] = {
        {"a small group shows whole and centred", {40, 40, 50, 60}, {20, 30, 80, 130}, {0, -20, 100, 180}},
        {"a wide group: centred on the object", {40, 500, 50, 520}, {40, 0, 50, 1000}, {-5, 410, 95, 610}},
        {"not past the group's left edge by more than 5", {40, 10, 50, 20}, {40, 0, 50, 1000}, {-5, -5, 95, 195}},
        {"nor past its right edge", {40, 990, 50, 1000}, {40, 0, 50, 1000}, {-5, 805, 95, 1005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LongRect view = areaview::ViewAround(item, c.object, c.group);
        EXPECT_TRUE(view.IsEqual(c.view, 0)) << view.top << " " << view.left << " " << view.bottom << " " << view.right;
    }
}

TEST_F(MessageDialogsTest, PartsOfTheViewOutsideTheOffscreenMapAreDrawnDirectlyWithinTheDrawingArea)
{
    LongRect view(-50, -20, 150, 220);
    const LongRect offscreen(0, 0, 100, 200);
    const LongRect area(-30, -10, 130, 250);
    const std::vector<LongRect> strips = areaview::CutStrips(view, offscreen, area);
    ASSERT_EQ(strips.size(), 4u);
    EXPECT_TRUE(strips[0].IsEqual({-30, -10, 130, 0}, 0));  // left, cut to the area
    EXPECT_TRUE(strips[1].IsEqual({-30, 0, 0, 220}, 0));  // top
    EXPECT_TRUE(strips[2].IsEqual({0, 200, 130, 220}, 0));  // right
    EXPECT_TRUE(strips[3].IsEqual({100, 0, 130, 200}, 0));  // bottom
    EXPECT_TRUE(view.IsEqual(offscreen, 0));

    LongRect inside(10, 10, 50, 50);
    EXPECT_TRUE(areaview::CutStrips(inside, offscreen, area).empty());
    EXPECT_TRUE(inside.IsEqual({10, 10, 50, 50}, 0));

    // The highlight grows by 5 but stays within the view and never turns inside out.
    EXPECT_TRUE(areaview::HighlightWithin({10, 10, 20, 20}, {0, 0, 100, 100}).IsEqual({5, 5, 25, 25}, 0));
    EXPECT_TRUE(areaview::HighlightWithin({2, 90, 20, 98}, {0, 0, 100, 100}).IsEqual({0, 85, 25, 100}, 0));
    const LongRect outside = areaview::HighlightWithin({200, 200, 210, 210}, {0, 0, 100, 100});
    EXPECT_LE(outside.top, outside.bottom);
    EXPECT_LE(outside.left, outside.right);
}

TEST_F(MessageDialogsTest, ThePictureHighlightsTheObjectInAViewAroundIt)
{
    TestDocument document;
    Page& page = document.NewPage();
    auto* object = Make<TestObject>(page);
    object->bounds = {1000, 1000, 1200, 1400};  // pixels 50, 50, 60, 70
    DisplayAreaDialog dialog(284, "message", object);
    dialog.CreateAllWindows(0, 0);
    const compat::Rect item = dialog.GetItemRect(DisplayAreaDialog::kPictureItem);
    const long width = item.right - item.left;
    const long height = item.bottom - item.top;
    RecordingPort port;
    dialog.DoItemDrawProc(DisplayAreaDialog::kPictureItem, port);
    auto find = [&](const std::string& name) -> std::vector<double> {
        for (const RecordingPort::Op& op : port.ops)
            if (op.name == name)
                return op.values;
        return {};
    };
    EXPECT_EQ(find("hilite rect"), (std::vector<double>{45, 45, 65, 75}));
    const double left = 60 - width / 2;
    const double top = 55 - height / 2;
    EXPECT_EQ(find("frame rect"), (std::vector<double>{top, left, top + height, left + width}));
    EXPECT_FALSE(find("erase rect").empty());
}

TEST_F(MessageDialogsTest, AnalyzerErrorsAreShownOneByOneUntilStoppedOrSelected)
{
    TestDocument document;
    Page& page = document.NewPage();
    auto* atom = Make<TestAtom>(page);
    TestText& label = atom->SetLabel("Xx");
    label.SetLabelAtom(atom);
    auto* other = Make<TestObject>(page);
    TestSelection selection(&page, [](const ZVObject*) { return false; });
    auto analyzerWith = [&](std::vector<AnalysisError> errors) {
        auto analyzer = std::make_unique<MoleculeAnalyzer>(selection, 0, 0, 0, 0);
        analyzer->graphicErrorsChecked = true;
        analyzer->errors = std::move(errors);
        return analyzer;
    };

    // A label's error pictures its atom.
    EXPECT_EQ(DisplayAreaDialog(284, "m", &label).GetObject(), atom);

    // Stop at the first of three: nothing more, now or in a later walk.
    auto stopped = analyzerWith({{atom, 1, "first"}, {other, 1, "second"}, {atom, 2, "third"}});
    headless.PushAnswer(3);
    EXPECT_EQ(RunModal([&] { return short(DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors(*stopped, 0)); }), 0);
    EXPECT_EQ(compat::GetParamTexts()[0], "first");
    EXPECT_EQ(RunModal([&] { return short(DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors(*stopped, 0)); }), 0);

    // Next, then Select: the second error's object is lassoed alone.
    auto selecting = analyzerWith({{atom, 1, "first"}, {other, 1, "second"}, {atom, 2, "third"}});
    headless.PushAnswer(1);
    headless.PushAnswer(2);
    EXPECT_EQ(RunModal([&] { return short(DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors(*selecting, 283)); }), 1);
    EXPECT_EQ(compat::GetParamTexts()[0], "second");
    ASSERT_FALSE(document.calls.empty());
    EXPECT_EQ(document.calls.back(), "NothingLassoed");
    EXPECT_EQ(page.LassoedOnly().GetNumItemsLassoed(), 1);
    EXPECT_TRUE(page.LassoedOnly().Contains(other));

    // Nothing to show: false at once.
    auto none = analyzerWith({});
    EXPECT_EQ(RunModal([&] { return short(DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors(*none, 0)); }), 0);
}

TEST_F(MessageDialogsTest, InputStringAnswersTheTypedTextOrThrowsTheCancelError)
{
    std::string answer;
    headless.At(0.1, [&] {
        ASSERT_NE(Front(), nullptr);
        EXPECT_EQ(Front()->Item(3)->Text(), "draft");
        Front()->Item(3)->SetText("final");
        compat::HitDialogItem(Front()->Item(1));
    });
    RunModal([&] {
        answer = GetInputString("draft", "Comment", "Enter a comment:");
        return short(0);
    });
    EXPECT_EQ(answer, "final");
    EXPECT_EQ(compat::GetParamTexts()[0], "Enter a comment:");

    short code = 0;
    headless.PushAnswer(2);
    RunModal([&] {
        try {
            GetInputString("draft", "Comment", "Enter a comment:");
        } catch (const MacError& error) {
            code = error.GetCode();
        }
        return short(0);
    });
    EXPECT_EQ(code, -128);
}

TEST_F(MessageDialogsTest, NumbersAreReadUpToTheFirstTokenThatIsNone)
{
    struct Case {
        const char* text;
        bool complete;
        std::vector<double> values;
    } cases[] = {
        {"1.5 2 3e2", true, {1.5, 2, 300}},
        {"1,2", false, {}},
        {"4 x 5", false, {4}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<double> values{-1};
        EXPECT_EQ(AskForDoubleValuesDialog::ParseNumbers(c.text, values), c.complete);
        std::vector<double> expected{-1};
        expected.insert(expected.end(), c.values.begin(), c.values.end());
        EXPECT_EQ(values, expected);
    }
}

TEST_F(MessageDialogsTest, OKIsEnabledOnlyForNumbersAndReadsThemBack)
{
    AskForDoubleValuesDialog dialog("Add Bands", "Enter positions:");
    std::vector<bool> enabled;
    headless.At(0.1, [&] {
        for (const char* text : {"", "1,2", "10 20.5"}) {
            dialog.SetItemText(3, text);
            dialog.OnIdle();
            enabled.push_back(dialog.IsEnabled(1));
        }
        compat::HitDialogItem(dialog.GetItemControlRef(1));
    });
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 1);
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(dialog.GetValues(), (std::vector<double>{10, 20.5}));
    EXPECT_TRUE(dialog.ReadCompletely());
    EXPECT_EQ(dialog.GetTitle(), "Add Bands");

    AskForDoubleValuesDialog cancelled("Add Bands", "Enter positions:");
    headless.PushAnswer(2);
    EXPECT_EQ(RunModal([&] { return cancelled.DoModal(nullptr); }), 2);
    EXPECT_FALSE(cancelled.ReadCompletely());
}

TEST_F(MessageDialogsTest, ChangingSettingsIsAcceptedOnlyThroughItemTwo)
{
    for (const short item : {1, 2}) {
        headless.PushAnswer(item);
        const bool accepted = RunModal([&] { return short(DoChangeSettingsDialog("Doc 1", "Settings", "Why.")); });
        EXPECT_EQ(accepted, item == 2) << item;
    }
    EXPECT_EQ(compat::GetParamTexts(), (std::array<std::string, 4>{"Doc 1", "Settings", "Why.", ""}));
}

TEST_F(MessageDialogsTest, AShortNameIsCentredInItsItemAndALongOneKeepsItsRectangle)
{
    const std::string wide(400, 'W');
    ChangeSettingsDialogMac dialog("Doc 1", wide, "Why.");
    LongRect before3;
    LongRect before4;
    {
        ChangeSettingsDialogMac plain("x", "y", "z");
        plain.CreateAllWindows(0, 0);
        before3 = plain.GetItemCurRect(3);
        before4 = plain.GetItemCurRect(4);
    }
    headless.PushAnswer(1);
    RunModal([&] { return dialog.DoModal(nullptr); });
    const LongRect after3 = dialog.GetItemCurRect(3);
    EXPECT_EQ(after3.top, before3.top + 8);
    EXPECT_EQ(after3.bottom, before3.bottom - 8);
    EXPECT_TRUE(dialog.GetItemCurRect(4).IsEqual(before4, 0));
    EXPECT_NE(dialog.GetNativeDialog()->DisplayText(5).find("Doc 1"), std::string::npos);
    EXPECT_NE(dialog.GetNativeDialog()->DisplayText(5).find("Why."), std::string::npos);
    EXPECT_EQ(dialog.GetNativeDialog()->DefaultItem(), 2);
}

}  // namespace
