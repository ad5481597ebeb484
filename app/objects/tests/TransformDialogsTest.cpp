/*
 * Checks how typed lengths become drawing units, then drives the scale and rotate dialogs without
 * a screen. A dialog test queues a callback with headless.At and opens the dialog through
 * RunModal; the callback fills in items, reads the state and presses a button while the dialog is
 * up. What the dialogs decide reaches TransformTools, which records resizes and rotations instead
 * of changing the page. Some globals and static dialog values outlive a dialog, so the fixture's
 * destructor resets them.
 */
#include "TransformDialogs.h"
#include "UnitText.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "CommandDispatch.h"
#include "DialogTestKit.h"
#include "EnableVisitor.h"
#include "ModelSlotKit.h"
#include "Page.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"
#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testbed;
using P = ZVObject::Point;

TEST(UnitText, LengthsReadInTheirUnitOrTheDefault)
{
    // Results are in drawing units, 1440 to the inch and so 20 to the point. "3p6" is 3 picas and
    // 6 points: 3 * 240 + 6 * 20 = 840. A unit without a number reads as 0 and succeeds. Refused
    // text still writes a result: "12 mm" leaves the bare 12, and "12 px" leaves 12 picas counted
    // in points, 144.
    struct Case {
        const char* text;
        char unit;
        double result;
        bool answer;
    } cases[] = {
        {"1 in", 3, 1440, true},  {"2.54cm", 3, 1440, true}, {"12", 3, 240, true},       {"3p6", 1, 840, true},
        {"3p 6", 1, 840, true},   {"12p", 1, 2880, true},    {"p6", 1, 120, true},       {"100 iu", 1, 100, true},
        {"in", 3, 0, true},       {"3P6", 1, 840, true},     {"2 CM", 1, 1133.86, true}, {"12 mm", 1, 12, false},
        {"12 px", 1, 144, false}, {"3 pica", 1, 36, false},  {"", 1, 0, false},          {"1 in ", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double result = -7;
        EXPECT_EQ(StringToUnit(c.text, c.unit, &result), c.answer);
        EXPECT_NEAR(result, c.result, 0.01);
    }

    TestServices services;
    // The preference supplies the unit in both directions: 30 units print as 30 / 20 = 1.5 points,
    // and a bare "2" is read as 2 points, 40 units.
    services.preferences->values["prefUnit"] = ZVVariant(3);
    EXPECT_EQ(UnitToString(30), "1.5 pt");
    double read = 0;
    EXPECT_TRUE(StringToUserUnit("2", &read));
    EXPECT_EQ(read, 40);
}

// The idle pass after each alert has nothing to do here.
class TransformQuietView : public TestView {
public:
    void App_IdleTasks(bool) override { }
};

// The tools the dialogs hand their transformations to.
class TransformTools : public TestTools {
public:
    void ResizeStructure(const ZvSelection&, double x, double y, bool preview, qk::PointTemplate3D<double>* anchor,
                         bool chooseAnchor) override
    {
        // The anchor is copied because the pointer need not outlive the call; a null one is
        // recorded as a default point. The two globals are sampled during the call, since Scale
        // puts them back before it returns.
        resizes.push_back({x, y, preview, anchor != nullptr ? *anchor : P(), chooseAnchor});
        labelsDuring = gScaleAtomLabelsAndSettings;
        deferredDuring = gDeferUpdate;
    }
    void PerformRotate(const ZvSelection&, double degrees, bool aboutCentre, bool rotateLabels) override
    {
        rotations.push_back({degrees, aboutCentre, rotateLabels});
    }
    struct Resize {
        double x, y;
        bool preview;
        P anchor;
        bool chooseAnchor;
    };
    struct Rotation {
        double degrees;
        bool aboutCentre, rotateLabels;
    };
    std::vector<Resize> resizes;
    std::vector<Rotation> rotations;
    bool labelsDuring = false;
    int deferredDuring = 0;
};

// A page with the program's dialogs 273 and 261 and alerts 633 and 672, headless; the document's
// bond length 14.4 units and a drawing area of 10000 by 10000.
class TransformDialogsTest : public dialogtest::DialogTest {
protected:
    TransformDialogsTest()
    {
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        services.preferences->values["prefUnit"] = ZVVariant(3);  // points
        document.Settings()[kZVXProp_BondLength] = ZVVariant(14.4);
        document.SetPageRectOnly({0, 0, 10000, 10000});
        gDocumentList.insert(&document);  // an open document
    }
    ~TransformDialogsTest() override
    {
        // The list holds a bare pointer to a member, so it must be taken out before the document
        // is destroyed.
        gDocumentList.erase(&document);
        gScaleAtomLabelsAndSettings = false;
        // RotateDialog keeps its last angle and direction in statics; without this reset one
        // test's answer would be the next test's starting value.
        RotateDialog::rotateAngle = 0;
        RotateDialog::cw = RotateDialog::kClockwise;
    }

    TestAtom* AtomAt(double x, double y)
    {
        auto* atom = Make<TestAtom>(page);
        atom->position = {x, y, 0};
        // Rectangles are given as top, left, bottom, right, so y comes first.
        atom->bounds = {y - 5, x - 5, y + 5, x + 5};
        return atom;
    }
    // Two atoms a bond of the length apart, both selected.
    void Bond(double length)
    {
        TestAtom* a = AtomAt(1000, 1000);
        TestAtom* b = AtomAt(1000 + length, 1000);
        Connect(page, *a, *b)->bounds = {1000, 1000, 1000, 1000 + length};
        for (ZVObject* object : page.GetObjects())
            object->SetLassoed(true);
        page.LassoedOnly().Invalidate();
    }
    const ZvSelection& Lasso() { return page.LassoedOnly(); }

    // Declaration order matters: installedTools takes tools and page takes document, so both must
    // be built before them.
    TestServices services;
    std::shared_ptr<TransformTools> tools = std::make_shared<TransformTools>();
    ScopedService<ZvToolService> installedTools{ZvServices::Tools(), tools};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<TransformQuietView>()};
    TestDocument document;
    Page& page = document.NewPage();
};

TEST_F(TransformDialogsTest, WithoutBondsOnlyThePercentageIsOffered)
{
    auto* atom = AtomAt(100, 100);
    atom->SetLassoed(true);
    ScaleDialog dialog(Lasso());
    EXPECT_EQ(dialog.GetWay(), ScaleDialog::kByPercent);
    EXPECT_EQ(dialog.GetMedianBondLength(), 14.4);
    // The callback has to be queued before RunModal, which does not return until the dialog
    // closes. It therefore ends by pressing an item: 2 cancels, 1 confirms.
    headless.At(0.1, [&] {
        EXPECT_EQ(dialog.GetItemText(4), "100");
        // Radio buttons 5, 6 and 7 choose the document's length, a typed length and a percentage;
        // 3 and 4 are the fields of the last two. With no bond there is no length to scale from,
        // so the first two ways are shut.
        for (const int item : {3, 5, 6})
            EXPECT_FALSE(dialog.IsEnabled(item)) << item;
        EXPECT_TRUE(dialog.IsEnabled(8));
        EXPECT_EQ(dialog.GetFocus(), 4);
        EXPECT_EQ(dialog.GetRadio(5, 7), 7);
        compat::HitDialogItem(dialog.GetItemControlRef(2));
    });
    EXPECT_EQ(RunModal([&] { return dialog.DoModal(nullptr); }), 2);
    EXPECT_TRUE(tools->resizes.empty());
    // The fixed bond length is the dialog's first parameter, in the user's unit.
    EXPECT_EQ(dialog.GetParamTexts()[0], "0.72 pt");
}

TEST_F(TransformDialogsTest, AMedianWithinOneUnitOfTheDocumentsBondLengthCountsAsIt)
{
    // 14.6 is 0.2 units from the document's 14.4, so the dialog takes 14.4 as the median and works
    // out its ratios from that.
    Bond(14.6);
    ScaleDialog dialog(Lasso());
    EXPECT_EQ(dialog.GetMedianBondLength(), 14.4);
    EXPECT_EQ(dialog.GetWay(), ScaleDialog::kToTypedLength);
    headless.At(0.1, [&] {
        dialog.SetRadio(5, 7, 5);
        EXPECT_DOUBLE_EQ(dialog.GetRatio(), 1);
        dialog.SetRadio(5, 7, 6);
        dialog.SetItemText(3, "1.44 pt");  // 28.8 units: twice the bond
        EXPECT_DOUBLE_EQ(dialog.GetRatio(), 2);
        compat::HitDialogItem(dialog.GetItemControlRef(2));
    });
    RunModal([&] { return dialog.DoModal(nullptr); });

    // A bond far from the document's length is scaled from its own.
    TestDocument other;
    other.Settings()[kZVXProp_BondLength] = ZVVariant(14.4);
    Page& page2 = other.NewPage();
    auto* a = Make<TestAtom>(page2);
    auto* b = Make<TestAtom>(page2);
    b->position = {30, 0, 0};
    Connect(page2, *a, *b);
    // The predicate accepts all objects, so nothing needs lassoing. The bond of 30 units is 15.6
    // away from 14.4 and stays its own median.
    TestSelection all(&page2, [](const ZVObject*) { return true; });
    EXPECT_DOUBLE_EQ(ScaleDialog(all).GetMedianBondLength(), 30);
}

TEST_F(TransformDialogsTest, RatiosOutsideTheRangeOrTooBigForTheDrawingAreaAreRefused)
{
    Bond(14.4);  // the objects span about 24 by 10 units, inside the area
    struct Case {
        const char* percent;
        bool accepted;
    } cases[] = {{"1", false}, {"1.01", true}, {"10000", true}, {"10001", false}};
    // The lower limit itself is refused and the upper one accepted. At 10000 percent the objects
    // grow 100 times to about 2440 by 1000 units, still inside the area, so 10001 fails on the
    // range alone.
    for (const Case& c : cases) {
        ScaleDialog dialog(Lasso());
        bool answer = !c.accepted;
        headless.At(0.1, [&] {
            dialog.SetRadio(5, 7, 7);
            dialog.SetItemText(4, c.percent);
            answer = dialog.IsInputCorrect(false);
            compat::HitDialogItem(dialog.GetItemControlRef(2));
        });
        RunModal([&] { return dialog.DoModal(nullptr); });
        EXPECT_EQ(answer, c.accepted) << c.percent;
    }
    EXPECT_TRUE(compat::ShownAlerts().empty());

    // Objects that would outgrow the area: alert 672 when messages are allowed.
    AtomAt(9000, 9000)->SetLassoed(true);
    page.LassoedOnly().Invalidate();
    ScaleDialog dialog(Lasso());
    bool answer = true;
    headless.At(0.1, [&] {
        dialog.SetRadio(5, 7, 7);
        // The objects now reach from 995 to 9005 in both directions, 8010 units. Doubled they need
        // 16020, more than the area's 10000, though 200 percent is within the permitted range.
        dialog.SetItemText(4, "200");
        headless.PushAnswer(1);
        answer = dialog.IsInputCorrect(true);
        compat::HitDialogItem(dialog.GetItemControlRef(2));
    });
    RunModal([&] { return dialog.DoModal(nullptr); });
    EXPECT_FALSE(answer);
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_NE(compat::ShownAlerts()[0].message.find("10000"), std::string::npos);
}

TEST_F(TransformDialogsTest, AnUnreadableLengthIsNamedAndFocused)
{
    Bond(14.4);
    ScaleDialog dialog(Lasso());
    bool answer = true;
    headless.At(0.1, [&] {
        // With a bond present the dialog opens on the typed length, so field 3 is the one checked.
        // Passing false gives the verdict silently; true also shows the alert, whose answer must
        // be queued first.
        dialog.SetItemText(3, "2 furlongs");
        EXPECT_FALSE(dialog.IsInputCorrect(false));
        EXPECT_TRUE(compat::ShownAlerts().empty());
        headless.PushAnswer(1);
        answer = dialog.IsInputCorrect(true);
        compat::HitDialogItem(dialog.GetItemControlRef(2));
    });
    RunModal([&] { return dialog.DoModal(nullptr); });
    EXPECT_FALSE(answer);
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_NE(compat::ShownAlerts()[0].message.find("2 furlongs"), std::string::npos);
    EXPECT_EQ(dialog.GetFocus(), 3);
}

TEST_F(TransformDialogsTest, TypingInAFieldChoosesItsWay)
{
    Bond(14.4);
    ScaleDialog dialog(Lasso());
    std::vector<int> ways;
    headless.At(0.1, [&] {
        // Field 4 goes first because the dialog opens on the typed length: a radio of 6 at the end
        // then proves a real switch back from 7.
        dialog.MoveFocus(4);
        dialog.OnItemChanged(4);
        ways.push_back(dialog.GetRadio(5, 7));
        dialog.MoveFocus(3);
        dialog.OnItemChanged(3);
        ways.push_back(dialog.GetRadio(5, 7));
        compat::HitDialogItem(dialog.GetItemControlRef(2));
    });
    RunModal([&] { return dialog.DoModal(nullptr); });
    EXPECT_EQ(ways, (std::vector<int>{7, 6}));
}

TEST_F(TransformDialogsTest, OKScalesAboutTheObjectsCornerAndRecordsTheRepeat)
{
    Bond(14.4);
    gScaleAtomLabelsAndSettings = false;
    const std::int16_t deferred = gDeferUpdate;
    headless.At(0.1, [&] {
        // Scale builds its own dialog, so the callback finds it as the front window instead of
        // through a variable.
        const compat::DialogRef front = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
        ASSERT_NE(front, nullptr);
        front->Item(3)->SetText("2.16 pt");  // 43.2 units: three times the bond
        // Item 8 turns on gScaleAtomLabelsAndSettings for the length of the resize; it must be
        // false again afterwards.
        front->Item(8)->SetValue(1);
        compat::HitDialogItem(front->Item(1));
    });
    EXPECT_EQ(RunModal([&] { return short(Scale(Lasso())); }), 1);
    ASSERT_EQ(tools->resizes.size(), 1u);
    const TransformTools::Resize& r = tools->resizes[0];
    EXPECT_DOUBLE_EQ(r.x, 3);
    EXPECT_DOUBLE_EQ(r.y, 3);
    EXPECT_FALSE(r.preview);
    EXPECT_FALSE(r.chooseAnchor);
    // The anchor is the top left corner of the selection's bounds: the first atom sits at 1000 and
    // its box starts 5 units before it.
    EXPECT_EQ(r.anchor.x, 995);
    EXPECT_EQ(r.anchor.y, 995);
    EXPECT_TRUE(tools->labelsDuring);
    EXPECT_EQ(tools->deferredDuring, deferred + 1);
    EXPECT_FALSE(gScaleAtomLabelsAndSettings);
    EXPECT_EQ(gDeferUpdate, deferred);
    EXPECT_EQ(CommandHandler::SLastCommand(), 706u);
    EXPECT_DOUBLE_EQ(gLastParam1, 3);
    EXPECT_DOUBLE_EQ(gLastParam2, 3);
    EXPECT_EQ(gLastParam4.x, 995);
}

// Scaling and rotating are offered for a lasso that holds objects that can take them.
TEST_F(TransformDialogsTest, ScalingAndRotatingAreOfferedForALassoOfObjectsThatTakeThem)
{
    RegisterScaleCommand();
    RegisterRotateDialogCommand();
    const ModelSlot model;
    const struct {
        EnableStatus (*enable)(EnableVisitor*);
        CommandNumber command;
        const char* name;
    } commands[] = {{EnableIfSelectionScaleable, 244, "showScaleDialog"},
                    {EnableIfSelectionCanRotate, kShowRotationDialog, "showRotationDialog"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        EnableVisitor nothing(&document, &page, nullptr);
        EXPECT_EQ(c.enable(&nothing), kDisabled);
        const CommandHandler* handler = CommandStash::Instance().GetHandler(c.command);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->GetName(), c.name);
    }
    Bond(14.4);
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        EnableVisitor lassoed(&document, &page, nullptr);
        EXPECT_EQ(c.enable(&lassoed), kEnabled);
    }
}

TEST_F(TransformDialogsTest, AReadOnlyDocumentOpensNeitherDialog)
{
    Bond(14.4);
    document.SetViewOnly(true);
    // No callback is queued: both calls must return before opening a dialog, for nothing here
    // would close it.
    EXPECT_FALSE(Scale(Lasso()));
    EXPECT_EQ(DoRotateDialog(Lasso()), 0);
    EXPECT_TRUE(tools->resizes.empty());
    EXPECT_TRUE(tools->rotations.empty());
}

TEST_F(TransformDialogsTest, RotationKeepsTheLastAngleAndDirectionAndSkipsZero)
{
    Bond(14.4);
    auto answer = [&](const char* angle, int direction) {
        // Captured by value, because the callback runs after answer has returned and its
        // parameters are gone.
        headless.At(0.1, [=] {
            const compat::DialogRef front = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
            ASSERT_NE(front, nullptr);
            front->Item(3)->SetText(angle);
            compat::HitDialogItem(front->Item(direction));
            compat::HitDialogItem(front->Item(1));
        });
    };
    answer("0", 5);
    EXPECT_EQ(RunModal([&] { return short(DoRotateDialog(Lasso())); }), 1);
    EXPECT_TRUE(tools->rotations.empty());

    answer("30", 6);
    RunModal([&] { return short(DoRotateDialog(Lasso())); });
    ASSERT_EQ(tools->rotations.size(), 1u);
    // Button 6 turns the typed 30 into -30 for the tools, while the dialog remembers angle and
    // direction apart and later shows 30 with button 6 again.
    EXPECT_EQ(tools->rotations[0].degrees, -30);
    EXPECT_TRUE(tools->rotations[0].aboutCentre);

    RotateDialog again(Lasso());
    headless.At(0.1, [&] {
        EXPECT_EQ(again.GetItemDouble(3), 30);
        EXPECT_EQ(again.GetRadio(5, 6), 6);
        EXPECT_FALSE(again.IsEnabled(4));  // no atom labels
        again.SetItemText(3, "0");
        // The state of OK is settled in the idle pass, so OnIdle is called by hand before item 1
        // is looked at.
        again.OnIdle();
        EXPECT_FALSE(again.IsEnabled(1));
        compat::HitDialogItem(again.GetItemControlRef(2));
    });
    RunModal([&] { return again.DoModal(nullptr); });
}

}  // namespace
