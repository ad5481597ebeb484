#include "TextTyping.h"

#include "TextToolTracker.h"
#include "ToolState.h"
#include "ToolTrackers.h"

#include "TextObjectServices.h"
#include "TextObjectsKit.h"
#include "TextResizeTracker.h"
#include "ZVTextObject.h"

#include "AppModelTestBed.h"
#include "LabelParser.h"
#include "ModelServices.h"
#include "RecordingPort.h"
#include "Ter.h"
#include "UndoTestKit.h"
#include "ViewServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvSelection.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;
using P = ZVObject::Point;

class DataChanges : public TestView {
public:
    void NotifyDataChangedWhenIdle(Document&) override { ++notifications; }
    void DrawContents(Document&, CwPortBase&) override { }
    void OnIdle(Document&, bool) override { }
    int notifications = 0;
};

// A page of a document with the real undo history, text objects and caption editor, so that
// keys go through the same road as in a window.
class Typing : public ::testing::Test {
protected:
    Typing()
        : m_previous(ZvServices::TextObjects().Install(nullptr))
        , m_previousModel(ZvServices::Model().Install(nullptr))
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallModelServices();
        InstallTextObjectServices();
        ZvServices::TextObjects().Install(
            std::make_shared<TextObjectsWithoutNicknames>(ZvServices::TextObjects().Install(nullptr)));
        InstallTextLayoutServices();
        page.SetInternRect(qk::RectTemplate<double>(0, 0, 15840, 12240));
        port.SetPage(&page);
        document.SetPort(&port);
        gTypingCharacters = false;
    }
    ~Typing() override
    {
        try {
            page.EndEditing();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        ZvServices::TextObjects().Install(m_previous);
        ZvServices::Model().Install(m_previousModel);
    }

    void EndAction() { ZvServices::Selection()->EndRecordUndo(document); }
    // One key as the window passes it on: the document's handling, then typing when it asks.
    bool Key(std::uint16_t key, bool shift = false, bool option = false)
    {
        bool typeIt = false;
        const bool handled = ZvServices::TextObjects()->HandleKeyEvent(document, key, false, shift, option, typeIt);
        if (typeIt)
            ZvServices::TextObjects()->TitleKey(document, key, shift, option);
        EndAction();
        return handled || typeIt;
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            Key(static_cast<unsigned char>(c));
    }
    ZVText* Edited() const { return page.GetEditedText(); }
    // The editor's characters without the break its last row ends with.
    std::string EditorText() const
    {
        std::string chars = page.GetTextEditor()->GetTextAsMBCS();
        if (!chars.empty() && chars.back() == '\r')
            chars.pop_back();
        return chars;
    }

    // A new text where the text tool clicked: on an atom it becomes the atom's label.
    ZVText& StartText(P at)
    {
        ZVText& text = *page.MakeZVTitle(nullptr, -1);
        text.SetRawPosition(at);
        text.Select();
        EndAction();
        return text;
    }
    ZVText& StartCaption(const std::string& chars)
    {
        ZVText& text = *page.MakeZVTitle(nullptr, -1);
        {
            UndoDisabler noUndo(&document);
            text.SetText(chars, false);
            text.SetRawPosition({3000, 3000, 0});
        }
        text.Select();
        EndAction();
        return text;
    }

    TestServices services;
    std::shared_ptr<EditingTools> tools = std::make_shared<EditingTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    ScopedService<ZvFileTypeService> rasterSlot{ZvServices::FileTypes(), std::make_shared<NoBitmaps>()};
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), std::make_shared<OpenDocuments>()};
    std::shared_ptr<DataChanges> view = std::make_shared<DataChanges>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    ModelUndoSlot undoSlot;
    UndoDocument document;
    Page& page = document.NewPage();
    RecordingPort port;

private:
    std::shared_ptr<ZvTextObjectService> m_previous;
    std::shared_ptr<ZvModelService> m_previousModel;
};

TEST_F(Typing, TypingOHOnAnAtomGivesAHydroxylLabelAndEachStepIsOneUndoRecord)
{
    ZVAtom* atom = page.MakeZVAtom({2000, 2000, 0}, nullptr, -1);
    ZVAtom* carbon = page.MakeZVAtom({2600, 2000, 0}, nullptr, -1);
    page.MakeZVBond(atom, carbon, 1, 0, -1, -1, -1);
    EndAction();
    ZVText& label = StartText(atom->GetPos());
    ASSERT_EQ(Edited(), &label);
    EXPECT_EQ(atom->GetLabel(), &label);
    EXPECT_EQ(document.UndoLabel(), kUndoLabelEndLabelEditing);

    Type("O");
    EXPECT_EQ(document.UndoLabel(), kUndoLabelTyping);
    Type("H");
    EXPECT_EQ(document.UndoLabel(), kUndoLabelTyping);
    EXPECT_EQ(EditorText(), "OH");
    // The window draws the text being edited through the text objects.
    port.ops.clear();
    ASSERT_NE(document.AllObjects()->GetTer(), nullptr);
    ZvServices::TextObjects()->DrawEditor(*document.AllObjects()->GetTer(), port);
    EXPECT_FALSE(port.ops.empty());

    EXPECT_TRUE(Key(13));  // Return ends a label's editing
    EXPECT_EQ(Edited(), nullptr);
    EXPECT_EQ(document.UndoLabel(), kUndoLabelEndLabelEditing);
    EXPECT_EQ(label.GetText(), "OH");
    // The page's chemistry parses the committed label when it next runs.
    LabelParser* parser = ZvServices::TextObjects()->ParseLabel(label, *atom);
    ASSERT_NE(parser, nullptr);
    const std::vector<LabelAtomEntry>& parsed = parser->GetAtomTable();
    ASSERT_FALSE(parsed.empty());
    EXPECT_EQ(parsed.front().element, 8);
    EXPECT_EQ(parsed.front().hydrogens, 1);

    // Undoing the end of editing edits the label again with the text as typed.
    document.PerformUndo();
    EndAction();
    ASSERT_EQ(Edited(), &label);
    EXPECT_EQ(EditorText(), "OH");
    // Both keys are one typing step: undoing it puts the text back as it was before the first.
    EXPECT_EQ(document.UndoLabel(), kUndoLabelTyping);
    document.PerformUndo();
    EndAction();
    ASSERT_EQ(Edited(), &label);
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(document.UndoLabel(), kUndoLabelEndLabelEditing);
    document.PerformRedo();
    EndAction();
    EXPECT_EQ(EditorText(), "OH");
}

TEST_F(Typing, ReturnEnterTabAndEscapeFollowTheKindOfTextAndThePreferences)
{
    struct Case {
        std::uint16_t key;
        bool option;
        bool label;
        bool ends;
    };
    const Case cases[] = {
        {13, false, true, true},  // Return ends a label
        {13, true, true, false},  // Option-Return types a new line in a label
        {13, false, false, false},  // and Return one in a caption
        {3, false, true, true},  // Enter as Return
        {10, false, true, true},  // line feed as Return
        {26, false, false, true},  // Escape ends any text
        {26, true, true, true},
    };
    double x = 1000;
    for (const Case& c : cases) {
        ZVText* text = nullptr;
        x += 1000;
        if (c.label) {
            ZVAtom* atom = page.MakeZVAtom({x, 6000, 0}, nullptr, -1);
            text = &StartText(atom->GetPos());
        } else {
            text = &StartCaption("");
        }
        Type("Me");
        Key(c.key, false, c.option);
        EXPECT_EQ(Edited() == nullptr, c.ends) << c.key << " option " << c.option << " label " << c.label;
        if (!c.ends) {
            EXPECT_EQ(EditorText(), "Me\r") << c.key;
            page.EndEditing();
        }
        (void)text;
    }
    // With the caption preference on, a plain Return ends a caption too.
    services.preferences->values["ttlOptReturn"] = ZVVariant(true);
    StartCaption("");
    Type("x");
    Key(13);
    EXPECT_EQ(Edited(), nullptr);
}

TEST_F(Typing, TabMovesToTheNextTextAndDeleteAtTheEndIsRefused)
{
    ZVText& first = StartCaption("ab");
    ZVText& second = *page.MakeZVTitle(nullptr, -1);
    {
        UndoDisabler noUndo(&document);
        second.SetText("cd", false);
        second.SetRawPosition({6000, 3000, 0});
    }
    page.EndEditing();
    first.Select();
    EndAction();
    Ter& editor = *page.GetTextEditor();
    editor.SetSelect(2, 2);
    const int alerts = services.platform->beeps;
    EXPECT_FALSE(Key(127));  // nothing follows the caret
    EXPECT_EQ(services.platform->beeps, alerts + 1);
    EXPECT_TRUE(Key(8));  // Backspace still takes the character before it
    EXPECT_EQ(EditorText(), "a");
    // With text selected, Delete clears it.
    page.GetTextEditor()->SetSelect(0, 1);
    EXPECT_TRUE(Key(127));
    EXPECT_EQ(EditorText(), "");

    EXPECT_TRUE(Key(9));
    EXPECT_EQ(Edited(), &second);
}

TEST_F(Typing, RunsFollowAChangeOfLengthAndAttachmentsShiftBehindIt)
{
    ZVAtom* atom = page.MakeZVAtom({2000, 2000, 0}, nullptr, -1);
    ZVAtom* other = page.MakeZVAtom({2600, 2000, 0}, nullptr, -1);
    ZVBond* bond = page.MakeZVBond(atom, other, 1, 0, -1, -1, -1);
    ZVText& label = StartText(atom->GetPos());
    page.EndEditing();
    auto& own = dynamic_cast<ZVTextObject&>(label);
    CaptionStyleElement plain = own.GetStyles().front();
    CaptionStyleElement sub = plain;
    sub.face = 32;
    {
        UndoDisabler noUndo(&document);
        own.SetText("CH2OH", false);
        plain.start = 0;
        CaptionStyleElement s2 = sub;
        s2.start = 2;
        CaptionStyleElement p3 = plain;
        p3.start = 3;
        own.SetStyles({plain, s2, p3});
        bond->SetAttachmentAt(atom, 4);
    }
    // "H2" at 1 becomes "" : the subscript run falls inside the removed range and joins its like.
    own.AdjustTextLength(1, 2, 0);
    ASSERT_EQ(own.GetStyles().size(), 1u);
    EXPECT_EQ(own.GetStyles()[0].start, 0);
    EXPECT_EQ(bond->AttachmentAt(atom), 2);

    // Inserting before a later run moves it; attachments before the insertion stay.
    {
        UndoDisabler noUndo(&document);
        own.SetText("COH", false);
        CaptionStyleElement s1 = sub;
        s1.start = 1;
        own.SetStyles({plain, s1});
        bond->SetAttachmentAt(atom, 1);
    }
    own.AdjustTextLength(1, 0, 2);
    ASSERT_EQ(own.GetStyles().size(), 2u);
    EXPECT_EQ(own.GetStyles()[1].start, 3);
    EXPECT_EQ(bond->AttachmentAt(atom), 1);
}

TEST_F(Typing, TheWrapWidthFollowsTheHandleButNeverBelowTheMinimum)
{
    ZVText& caption = StartCaption("A long caption");
    Ter& editor = *page.GetTextEditor();
    const double left = editor.bounds.left;
    TextResizeTracker tracker(P(editor.bounds.right, editor.bounds.top, 0), &caption);
    const double startWidth = caption.GetWrapWidth();
    EXPECT_GT(startWidth, 0) << "an unwrapped text starts from its frame's width";

    tracker.SetNewPoint(P(left + 100, editor.bounds.top, 0));
    tracker.PrepareMouseMove();
    tracker.OnMouseMove();
    EXPECT_EQ(caption.GetWrapWidth(), 400);
    tracker.SetNewPoint(P(left + 2000, editor.bounds.top, 0));
    tracker.OnMouseMove();
    EXPECT_DOUBLE_EQ(caption.GetWrapWidth(), 2000);

    EXPECT_EQ(tracker.FinishTracking(), 0);
    EndAction();
    EXPECT_EQ(document.UndoLabel(), 223);
    document.PerformUndo();
    EXPECT_EQ(caption.GetWrapWidth(), 0) << "undone, the text no longer wraps";
}

TEST_F(Typing, ATextToolClickEditsWhatLiesUnderItOrMakesItsText)
{
    tools->currentTool = toolid::kText;
    bool handled = false;
    // Empty paper: a new caption with the caption defaults at the point, typed into at once.
    EXPECT_EQ(TrackText(&page, nullptr, P(5000, 5000, 0), 0, false, false, false, false, handled), nullptr);
    EXPECT_TRUE(handled);
    ZVText* caption = Edited();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetLabelAtom(), nullptr);
    EXPECT_TRUE(gTypingCharacters);
    Type("Note");
    EndAction();

    // An atom without a label: its label is made and edited; the new-object set of the last
    // gesture goes, since the atom is not among the new objects.
    ZVAtom* atom = page.MakeZVAtom({2000, 2000, 0}, nullptr, -1);
    EndAction();
    document.NewObjects().clear();
    document.NewObjects().insert(caption);
    gTypingCharacters = false;
    TrackText(&page, nullptr, atom->GetPos(), 0, false, false, false, false, handled);
    ASSERT_NE(Edited(), nullptr);
    EXPECT_EQ(Edited(), atom->GetLabel());
    EXPECT_EQ(EditorText(), "");
    EXPECT_TRUE(gTypingCharacters);
    EXPECT_EQ(document.NewObjects().count(caption), 0u);
    EndAction();

    // A click on the caption edits it again, keeping its characters.
    TrackText(&page, nullptr, caption->GetPos(), 0, false, false, false, false, handled);
    EXPECT_EQ(Edited(), caption);
    EXPECT_EQ(EditorText(), "Note");
    EndAction();

    // Another tool's single click is not the text tool's.
    tools->currentTool = toolid::kBond;
    handled = true;
    TrackText(&page, nullptr, P(7000, 7000, 0), 0, false, false, false, false, handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(Edited(), caption);
}

TEST_F(Typing, ADoubleClickOnAPropertyCaptionSelectsItWithTheStructureOfAnActiveProperty)
{
    ZVAtom* a = page.MakeZVAtom({2000, 2000, 0}, nullptr, -1);
    ZVAtom* b = page.MakeZVAtom({2600, 2000, 0}, nullptr, -1);
    ZVBond* bond = page.MakeZVBond(a, b, 1, 0, -1, -1, -1);
    ZVAtom* other = page.MakeZVAtom({6000, 2000, 0}, nullptr, -1);
    ZVText& display = StartCaption("C2H6");
    page.EndEditing();
    EndAction();
    TestChemicalProperty property;
    property.display = &display;
    property.basis = {a, b, bond};
    page.ChemicalProperties().push_back(&property);
    EXPECT_EQ(ZvServices::TextObjects()->GetChemicalProperty(display), &property);

    for (const bool active : {false, true}) {
        page.NothingLassoed();
        property.active = active;
        bool handled = false;
        TrackText(&page, &display, display.GetPos(), 1, false, false, false, false, handled);
        EXPECT_TRUE(handled);
        EXPECT_TRUE(display.IsAnythingLassoed());
        EXPECT_EQ(a->IsAnythingLassoed(), active);
        EXPECT_EQ(bond->IsAnythingLassoed(), active);
        EXPECT_FALSE(other->IsAnythingLassoed());
        EXPECT_EQ(Edited(), nullptr) << "the caption is selected, not edited";
    }
    page.ChemicalProperties().clear();
}

}  // namespace
