/*
 * Runs captions and atom labels through making, copying, styling, moving, flipping, removal and a
 * round trip through an exchange tree. The TextObjects fixture installs the text object service,
 * and its Caption helper sets text and position without undo; tests then call the object directly
 * and compare its model or the document's recorded undo steps. LaidOutTexts adds the layout
 * service and a recording port, so that bounds, drawn pieces and hits can be checked against one
 * another. Coordinates are in twentieths of a point, with y growing downwards.
 */
#include "ZVTextObject.h"
#include "TextObjectServices.h"

#include "AppModelTestBed.h"
#include "RecordingPort.h"
#include "ViewServices.h"
#include "ZVAtom.h"
#include "ZVRects.h"
#include "ZVXReader.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"

#include "ZVXDrawingSettings.h"
#include "ZVXText.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using P = ZVObject::Point;

// A style run holds from its start character up to the next run's start. The default size of 240
// is 12 points at 20 units each.
CaptionStyleElement TextObjectStyleRun(std::int16_t start, double size = 240, std::int16_t face = 0,
                                       std::int16_t font = 3)
{
    CaptionStyleElement run;
    run.start = start;
    run.font = font;
    run.size = size;
    run.face = face;
    run.color = ZVColor(kColorMethodForeground);
    return run;
}

class TextObjects : public ::testing::Test {
protected:
    // m_previous is declared last, so the slot is emptied after the document and its page have
    // been made. Keeping the old service lets the destructor put it back, or later tests would run
    // with the one installed here.
    TextObjects()
        : m_previous(ZvServices::TextObjects().Install(nullptr))
    {
        InstallTextObjectServices();
    }
    ~TextObjects() override { ZvServices::TextObjects().Install(m_previous); }

    ZVTextObject& Caption(const std::string& text, P at = {1000, 1000, 0})
    {
        // MakeZVTitle runs before the undo guard is up, so tests that count undo steps clear
        // document.undoSteps after calling this.
        auto& caption = dynamic_cast<ZVTextObject&>(*page.MakeZVTitle(nullptr, -1));
        UndoDisabler noUndo(&document);
        caption.SetText(text, false);
        caption.SetRawPosition(at);
        return caption;
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();

private:
    std::shared_ptr<ZvTextObjectService> m_previous;
};

TEST_F(TextObjects, ANewCaptionTakesThePageCaptionStyleAndACopyKeepsTheModelButNotItsParser)
{
    ZVTextObject& caption = Caption("Hello");
    ASSERT_EQ(caption.GetStyles().size(), 1u);
    EXPECT_EQ(caption.GetStyles()[0].font, page.GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    EXPECT_EQ(caption.GetStyles()[0].size, page.GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble());
    EXPECT_EQ(page.Texts(), std::vector<ZVText*>{&caption});
    EXPECT_EQ(caption.GetLabelAlignment(), 15);
    EXPECT_TRUE(caption.IsEditable());

    // These values differ from a fresh caption's, so a copy that fell back on the page's caption
    // style would be noticed.
    caption.SetRotation(30);
    caption.StoreWrapWidth(500);
    caption.SetStyles({TextObjectStyleRun(0), TextObjectStyleRun(2, 300, 1)});
    const auto& copy = dynamic_cast<ZVTextObject&>(*page.MakeZVTitle(&caption, -1));
    EXPECT_EQ(copy.GetText(), "Hello");
    EXPECT_EQ(copy.GetStyles(), caption.GetStyles());
    EXPECT_EQ(copy.GetRotation(), 30);
    EXPECT_EQ(copy.GetWrapWidth(), 500);
    EXPECT_EQ(copy.GetPos(), caption.GetPos());
    EXPECT_EQ(copy.GetParser(), nullptr);
    EXPECT_EQ(copy.GetLabelAtom(), nullptr);
}

TEST_F(TextObjects, TextChangesOnlyInTrailingBlanksKeepTheLineBreaks)
{
    ZVTextObject& caption = Caption("CO");
    // The text counts as broken after the C. A blank added at the end leaves that break valid; COH
    // changes what is seen, so the stored breaks are dropped.
    caption.SetLineStarts({0, 1});
    UndoDisabler noUndo(&document);
    caption.SetText("CO ", false);
    EXPECT_EQ(caption.GetText(), "CO ");
    EXPECT_EQ(caption.GetLineStarts().size(), 2u);
    caption.SetText("COH", false);
    EXPECT_TRUE(caption.GetLineStarts().empty());
}

TEST_F(TextObjects, InsertingAStyleRunMergesOrSplitsAsTheRunsDemand)
{
    struct Case {
        const char* what;
        std::vector<CaptionStyleElement> runs;
        CaptionStyleElement inserted;
        std::vector<std::int16_t> starts;
        std::vector<double> sizes;
    };
    // Runs are compared with their start left out. A run at 3 with the style already in force
    // there adds nothing. One of 300 at 2, before a run of 300 at 4, pulls that run back to 2
    // rather than leaving two equal ones side by side. A 200 at 2 between 240 and 300 holds for
    // characters 2 and 3.
    const std::vector<Case> cases = {
        {"into no runs", {}, TextObjectStyleRun(0), {0}, {240}},
        {"a run equal to the last adds nothing", {TextObjectStyleRun(0)}, TextObjectStyleRun(3), {0}, {240}},
        {"a different run after all goes last",
         {TextObjectStyleRun(0)},
         TextObjectStyleRun(3, 300),
         {0, 3},
         {240, 300}},
        {"a matching later run moves to the start",
         {TextObjectStyleRun(0), TextObjectStyleRun(4, 300)},
         TextObjectStyleRun(2, 300),
         {0, 2},
         {240, 300}},
        {"a run at an existing start replaces its attributes",
         {TextObjectStyleRun(0), TextObjectStyleRun(4, 300)},
         TextObjectStyleRun(4, 200),
         {0, 4},
         {240, 200}},
        {"a different run between two is inserted",
         {TextObjectStyleRun(0), TextObjectStyleRun(4, 300)},
         TextObjectStyleRun(2, 200),
         {0, 2, 4},
         {240, 200, 300}},
    };
    for (const Case& c : cases) {
        ZVTextObject& caption = Caption("abcdefgh");
        caption.SetStyles(c.runs);
        caption.InsertStyle(c.inserted, 255);
        std::vector<std::int16_t> starts;
        std::vector<double> sizes;
        for (const CaptionStyleElement& run : caption.GetStyles()) {
            starts.push_back(run.start);
            sizes.push_back(run.size);
        }
        EXPECT_EQ(starts, c.starts) << c.what;
        EXPECT_EQ(sizes, c.sizes) << c.what;
    }
}

TEST_F(TextObjects, SettingsAndSmallKindQueries)
{
    ZVTextObject& caption = Caption("+");
    for (ZVXDatumID id :
         {kZVXProp_ForegroundColor, kZVXProp_CaptionStyleSize, kZVXProp_LabelJustification, kZVXProp_Kelmiro_First})
        EXPECT_TRUE(caption.ValidSetting(id)) << id;
    // The two ends of this id range differ: the first is a valid setting for a caption and the
    // last is not, so a plain range test would not do.
    EXPECT_FALSE(caption.ValidSetting(kZVXProp_Kelmiro_Last));  // pKa
    EXPECT_FALSE(caption.ValidSetting(ZVXDatumID(0x0200)));
    EXPECT_TRUE(caption.CanBeInFragment());
    EXPECT_TRUE(caption.IsChargeOrRadical());
    UndoDisabler noUndo(&document);
    caption.SetText("++", false);
    EXPECT_FALSE(caption.IsChargeOrRadical());
    EXPECT_FALSE(caption.CanBeInFragment());

    // Parseable: every run sub- or superscript.
    caption.SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(true));
    // With no runs nothing breaks the rule, so the caption passes. One plain run of two is enough
    // to fail it, and 96 passes as it carries both the 32 and the 64 bit.
    caption.SetStyles({});
    EXPECT_TRUE(caption.IsParseable());
    caption.SetStyles({TextObjectStyleRun(0, 240, 32), TextObjectStyleRun(1, 240, 0)});
    EXPECT_FALSE(caption.IsParseable());
    caption.SetStyles({TextObjectStyleRun(0, 240, 96)});
    EXPECT_TRUE(caption.IsParseable());
}

TEST_F(TextObjects, ACaptionSizeSettingScalesEveryRunAndScalingNeverGoesBelowTwoPoints)
{
    ZVTextObject& caption = Caption("ab");
    caption.SetStyles({TextObjectStyleRun(0, 200), TextObjectStyleRun(1, 400)});
    // The factor comes from the first run, 300 / 200 = 1.5, and is applied to the second as well,
    // so 400 becomes 600 and the runs keep their proportions.
    caption.SetDrawSetting(kZVXProp_CaptionStyleSize, ZVVariant(300.0));
    ASSERT_EQ(caption.GetStyles().size(), 2u);
    EXPECT_DOUBLE_EQ(caption.GetStyles()[0].size, 300);
    EXPECT_DOUBLE_EQ(caption.GetStyles()[1].size, 600);
    EXPECT_EQ(caption.GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble(), 300);

    // Line heights: 1 (auto) stays, a fixed 3 scaled by 0.3 becomes 2.
    caption.SetStyles({TextObjectStyleRun(0, 200)});
    caption.SetLineHeight(1);
    // 200 * 0.1 would be 20 units, one point; the floor of two points makes it 40.
    caption.ResizeOneCaption({0.1, 0, 0, 0.1, 0, 0});
    EXPECT_DOUBLE_EQ(caption.GetStyles()[0].size, 40);
    EXPECT_EQ(caption.GetLineHeight(), 1);
    caption.SetLineHeight(3);
    // 3 * 0.3 is 0.9. Stopping at 2 keeps a fixed height from sliding into 1, which would turn it
    // into automatic spacing.
    caption.ResizeOneCaption({0.3, 0, 0, 0.3, 0, 0});
    EXPECT_EQ(caption.GetLineHeight(), 2);
}

TEST_F(TextObjects, MovingRecordsUndoOnlyForARealMoveAndCarriesTheLayout)
{
    ZVTextObject& caption = Caption("ab", {100, 200, 0});
    // Bounds and character boxes are set by hand, as top, left, bottom, right, to show that SetPos
    // shifts them along with the anchor.
    caption.SetTextBounds({180, 100, 210, 140});
    caption.CharRects() = {{180, 100, 200, 120}, {180, 120, 200, 140}};
    document.undoSteps.clear();
    caption.SetPos({100, 200, 0});
    EXPECT_TRUE(document.undoSteps.empty());
    // A shift of 10 across and 20 down: the top of the bounds goes from 180 to 200 and the left
    // from 100 to 110.
    caption.SetPos({110, 220, 0});
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{203});
    EXPECT_EQ(caption.GetPos(), P(110, 220, 0));
    EXPECT_TRUE(RectsEqualWithin(caption.GetTextBounds(), ZVObject::Rect(200, 110, 230, 150), 1e-10));
    EXPECT_TRUE(RectsEqualWithin(caption.CharRects()[1], ZVObject::Rect(200, 130, 220, 150), 1e-10));
    document.PerformUndoSteps();
    EXPECT_EQ(caption.GetPos(), P(100, 200, 0));

    // A transform moves only the anchor: the size stays.
    caption.Transform({2, 0, 0, 2, 10, 0});
    // Starting from the position that undo restored, the matrix gives 2 * 100 + 10 = 210 and 2 *
    // 200 + 0 = 400.
    EXPECT_EQ(caption.GetPos(), P(210, 400, 0));
    EXPECT_EQ(caption.GetStyles()[0].size, page.GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble());
}

TEST_F(TextObjects, FlippingMirrorsTheAnchorAndSwapsSides)
{
    ZVTextObject& caption = Caption("ab", {100, 200, 0});
    caption.SetTextBounds({180, 100, 210, 140});
    caption.SetJust(0);
    caption.Flip(FlipType(0), {300, 0, 0}, false);
    // Mirrored about 300, the anchor at 100 lands on 2 * 300 - 100 = 500. Text that ran to the
    // right of it must now run to the left, so justification 0 becomes -1.
    EXPECT_EQ(caption.GetPos().x, 500);
    EXPECT_EQ(caption.GetJustificationSetting(), -1);
    // Vertically the middle of the bounds is mirrored; the justification stays.
    caption.Flip(FlipType(1), {0, 300, 0}, false);
    // The middle of the bounds is (180 + 210) / 2 = 195 and its mirror image is 405, so the anchor
    // moves by 210, from 200 to 410.
    EXPECT_EQ(caption.GetPos().y, 200 + (600 - 390));
    EXPECT_EQ(caption.GetJustificationSetting(), -1);

    ZVAtom* atom = page.MakeZVAtom({0, 0, 0}, nullptr, -1);
    ZVText* label = atom->MakeLabel(nullptr);
    atom->StoreAtomType(7);
    // For a label the flip reaches through to its atom, whose type goes from 7 to 9.
    label->Flip(FlipType(0), {50, 0, 0}, false);
    EXPECT_EQ(atom->GetAtomType(), 9);
}

TEST_F(TextObjects, ANewLabelIsCentredOnItsAtomInTheLabelStyle)
{
    ZVAtom* atom = page.MakeZVAtom({1000, 2000, 0}, nullptr, -1);
    auto* label = dynamic_cast<ZVTextObject*>(atom->MakeLabel(nullptr));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabelAtom(), atom);
    EXPECT_EQ(atom->GetLabel(), label);
    EXPECT_TRUE(label->IsLabelPlaced());
    const double size = page.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    ASSERT_EQ(label->GetStyles().size(), 1u);
    EXPECT_EQ(label->GetStyles()[0].size, size);
    EXPECT_EQ(label->GetStyles()[0].font, page.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    // The test layout measures an advance of 0.6 and an ascent of 0.8 of the size.
    EXPECT_DOUBLE_EQ(label->GetPos().x, 1000 - 0.3 * size);
    // Half the ascent is added because y grows downwards and the position is on the baseline. At a
    // size of 200 the label starts 60 units left of the atom and 80 below it, which centres the
    // letter on the atom.
    EXPECT_DOUBLE_EQ(label->GetPos().y, 2000 + 0.4 * size);
    EXPECT_TRUE(std::find(page.Texts().begin(), page.Texts().end(), label) == page.Texts().end());
    // A label always reads as chemistry unless told otherwise.
    EXPECT_TRUE(label->GetDrawSetting(kZVXProp_InterpretChemically).AsBool());
}

TEST_F(TextObjects, RemovingACaptionKeepsItForUndo)
{
    ZVTextObject& caption = Caption("note");
    document.undoSteps.clear();
    // Removal takes the caption out of Texts() but does not destroy it: the same object is marked
    // deleted and the undo step puts it back, so the reference stays usable.
    caption.RemoveTitleFromPage();
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{207});
    EXPECT_TRUE(caption.IsDeleted());
    EXPECT_TRUE(page.Texts().empty());
    document.PerformUndoSteps();
    EXPECT_FALSE(caption.IsDeleted());
    EXPECT_EQ(page.Texts(), std::vector<ZVText*>{&caption});
}

TEST_F(TextObjects, ACaptionReadFromAnExchangeTreeWritesBackTheSame)
{
    ZVXText tree(7, "Hello");
    ZVXStyle plain;
    plain.startChar = 0;
    plain.font = 3;
    plain.size = 12 * 20;
    plain.color = 3;
    ZVXStyle bold = plain;
    bold.startChar = 2;
    bold.face = 1;
    tree.text.Styles() = {plain, bold};
    // Tree positions are in points with 16 fractional bits, so 65536 is one point. The reader
    // turns 100 points into 2000 units, and writing must undo the factor of 20 to return 100 *
    // 65536.
    tree.position2D.Set({100 * 65536, 50 * 65536});
    tree.justification = kZVXTextJustification_Center;
    TestFontConversion fonts;
    fonts.offset = 0;
    ZVXAtomMap atoms;
    const auto reader = ZVXReader::SCreate(&page, fonts, nullptr, {}, true, {}, true, 0, atoms, {});
    auto* caption = dynamic_cast<ZVTextObject*>(reader->BuildZVTitle(&tree, &page, false, nullptr, false));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText(), "Hello");
    ASSERT_EQ(caption->GetStyles().size(), 2u);
    EXPECT_EQ(caption->GetStyles()[1].face, 1);
    EXPECT_EQ(caption->GetPos(), P(100 * 20, 50 * 20, 0));
    EXPECT_EQ(caption->GetJustificationSetting(), 1);

    // Reading the caption as chemistry is the label parser's work, not this one's.
    caption->SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(false));
    ZvSpecificObject selection(caption);
    std::int32_t nextID = 100;
    const std::unique_ptr<ZVXObject> written = caption->WriteZVX(selection, nextID);
    const auto* back = dynamic_cast<const ZVXText*>(written.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text.Text(), "Hello");
    ASSERT_EQ(back->text.Styles().size(), 2u);
    EXPECT_EQ(back->text.Styles()[1].startChar, 2);
    EXPECT_EQ(back->text.Styles()[1].face, 1);
    EXPECT_EQ(back->text.Styles()[0].size, 12 * 20);
    EXPECT_EQ(back->justification, kZVXTextJustification_Center);
    EXPECT_EQ(back->position2D.value.x, 100 * 65536);
    EXPECT_EQ(back->position2D.value.y, 50 * 65536);
}

// Texts laid out by the text layer's real fonts on a recording port.
class LaidOutTexts : public TextObjects {
protected:
    LaidOutTexts()
    {
        InstallTextLayoutServices();
        // In top, left, bottom, right order this is a page 12240 / 1440 = 8.5 inches wide and
        // 15840 / 1440 = 11 inches high.
        page.SetInternRect(qk::RectTemplate<double>(0, 0, 15840, 12240));
        port.SetPage(&page);
        document.SetPort(&port);
    }
    RecordingPort port;
};

TEST_F(LaidOutTexts, ACaptionIsDrawnWhereItsBoundsAreAndHitByItsCharacters)
{
    ZVTextObject& caption = Caption("Hello", {1000, 1000, 0});
    caption.SetStyles({TextObjectStyleRun(0, 240, 0, 3)});
    caption.Validate();
    const ZVObject::Rect bounds = caption.GetBounds();
    EXPECT_GT(bounds.right - bounds.left, 0);
    EXPECT_LT(bounds.top, 1000);  // the position is on the baseline
    EXPECT_GT(bounds.bottom, 1000);
    EXPECT_DOUBLE_EQ(bounds.left, 1000);  // left-justified at its anchor

    // Drawing places the characters.
    CwPortBase* drawing = &port;
    caption.DrawNonGraphicQD(drawing);
    ASSERT_EQ(caption.CharRects().size(), 5u);
    std::string drawn;
    std::vector<const RecordingPort::Op*> pieces;
    // The text may reach the port in more than one piece, so the pieces are joined before
    // comparing. A text operation's name is "text " followed by the characters; its first two
    // values are the x and y it is drawn at.
    for (const RecordingPort::Op& op : port.ops)
        if (op.name.rfind("text ", 0) == 0) {
            drawn += op.name.substr(5);
            pieces.push_back(&op);
        }
    EXPECT_EQ(drawn, "Hello");
    ASSERT_FALSE(pieces.empty());
    // On one baseline from the anchor, inside the bounds.
    EXPECT_DOUBLE_EQ(pieces.front()->values[0], 1000);
    for (const RecordingPort::Op* piece : pieces) {
        EXPECT_DOUBLE_EQ(piece->values[1], 1000);
        EXPECT_LT(piece->values[0], bounds.right);
    }

    // Characters: inside one, between two, beyond the end.
    const ZVObject::Rect second = caption.GetCharRect(1);
    const P inSecond((second.left + second.right) / 2, (second.top + second.bottom) / 2, 0);
    // Points off the text are pulled to the nearer end: 500 units past the right gives 4, the last
    // index of five characters, and 500 before the left gives 0. An index with no character, such
    // as 99, yields the whole text's bounds.
    EXPECT_EQ(caption.GetSubObjectHit(inSecond), 1);
    EXPECT_EQ(caption.GetSubObjectHit({bounds.right + 500, inSecond.y, 0}), 4);
    EXPECT_EQ(caption.GetSubObjectHit({bounds.left - 500, inSecond.y, 0}), 0);
    EXPECT_TRUE(RectsEqualWithin(caption.GetCharRect(99), caption.GetTextBounds(), 1e-10));
    EXPECT_TRUE(caption.Near(inSecond));
    EXPECT_FALSE(caption.Near({bounds.right + 5000, inSecond.y, 0}));
    for (auto [tool, hit] : {std::pair{3, false}, {2, false}, {5, true}, {6, true}, {11, true}})
        EXPECT_EQ(caption.IsHitByTool(ToolID(tool), inSecond, false, false), hit) << tool;

    // After a change the width is collapsed until the next layout.
    caption.Invalidate();
    // Code that needs the width after a change must let the layout run first, since left and right
    // are both 0 here whatever the text.
    EXPECT_EQ(caption.GetTextBounds().left, 0);
    EXPECT_EQ(caption.GetTextBounds().right, 0);
}

}  // namespace
