/*
 * Runs the commands and dialogs that change the face, font, size, colour, justification and line
 * height of texts against the real text, model and layout services. The fixture fills the service
 * slots, makes a document with one page and undo history, and puts everything back afterwards.
 * Tests build captions and labelled atoms without recording undo, lasso or edit them, run a
 * command, and compare the style runs, the menu state and what undo restores. Commands that open a
 * dialog run on the headless clock, with later callbacks typing and pressing buttons. Several
 * globals, such as gCurrentStyle and gRepeating, carry state from one command to the next.
 */
#include "TextStyles.h"
#include "TextStyleCommands.h"
#include "TextStyleDialogs.h"

#include "TextObjectServices.h"
#include "TextObjectsKit.h"
#include "ZVTextObject.h"

#include "AppModelTestBed.h"
#include "CommandDispatch.h"
#include "EnableVisitor.h"
#include "IdleTimer.h"
#include "ModelServices.h"
#include "RecordingPort.h"
#include "Ter.h"
#include "TextEnabling.h"
#include "UndoTestKit.h"
#include "ViewServices.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvSelection.h"
#include "qkPeriodicTable.h"

#include "ZVXDrawingSettings.h"
#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>

namespace {

using namespace testbed;
using P = ZVObject::Point;

// Auxiliary data of commands and text data sources, as the GUI description keeps them.
class StyleGui : public TestGuiModel {
public:
    // An unknown command yields nullopt, but a known command without the key yields an empty
    // string, so the two can be told apart. An empty key means the title: with a title of "24",
    // asking for "" gives "24" and asking for "fontSize" gives "".
    std::optional<std::string> SGetAuxDataProperty(std::uint32_t command, const std::string& key) override
    {
        const auto data = aux.find(command);
        if (data == aux.end())
            return std::nullopt;
        const auto value = data->second.find(key.empty() ? "title" : key);
        return value == data->second.end() ? std::string() : value->second;
    }
    // Ids start at 1 because 0 is the answer for an unknown tag. The right side is evaluated
    // before sources[tag] inserts its entry, so the first tag gets 1 and the second 2. Installing
    // a tag again keeps its id.
    void InstallDataSource(int, int, const std::string& tag) override
    {
        if (sources.count(tag) == 0)
            sources[tag] = static_cast<int>(sources.size()) + 1;
    }
    int SGetDataSourceFromTag(const std::string& tag) override
    {
        const auto found = sources.find(tag);
        return found == sources.end() ? 0 : found->second;
    }
    void SSetSourcedString(int id, const std::optional<std::string>& text) override { strings[id] = text; }
    // An id never set and an id set to nullopt look the same to the caller: no text.
    std::optional<std::string> SGetSourcedString(int id) override
    {
        const auto found = strings.find(id);
        return found == strings.end() ? std::nullopt : found->second;
    }
    // Installs the tag first, since sources[tag] would otherwise create it with the id 0. Passing
    // nullopt clears the text but keeps the source.
    void Set(const std::string& tag, const std::optional<std::string>& text)
    {
        InstallDataSource(0, 1, tag);
        strings[sources[tag]] = text;
    }

    std::map<std::uint32_t, std::map<std::string, std::string>> aux;
    std::map<std::string, int> sources;
    std::map<int, std::optional<std::string>> strings;
};

// Alerts answered with the chosen button, recorded with their texts.
class AnsweringPlatform : public TestPlatform {
public:
    // The base class is still called for the record it keeps, but its return value is dropped in
    // favour of the answer the test chose. Only the first of the four texts is kept.
    short StringAlert(short kind, short id, CwDocument* document, const std::string (&texts)[4]) override
    {
        alertTexts.push_back(texts[0]);
        TestPlatform::StringAlert(kind, id, document, texts);
        return answer;
    }
    short answer = 1;
    std::vector<std::string> alertTexts;
};

// These calls do nothing, so no drawing or idle work of the view mixes with the commands while the
// headless clock advances.
class QuietView : public TestView {
public:
    void App_IdleTasks(bool) override { }
    void NotifyDataChangedWhenIdle(Document&) override { }
    void DrawContents(Document&, CwPortBase&) override { }
    void OnIdle(Document&, bool) override { }
};

// A run holds from its start to the start of the next one. The default size of 240 is 12 points at
// 20 units each, and font 20 is the one these tests know as Times.
CaptionStyleElement StyleRun(std::int16_t start, std::uint8_t face, double size = 240, std::int16_t font = 20)
{
    CaptionStyleElement run;
    run.start = start;
    run.font = font;
    run.size = size;
    run.face = face;
    run.color = ZVColor(kColorMethodForeground);
    return run;
}

// Channels have 16 bits, so full strength is 0xFFFF and not 255.
ZVColor Rgb(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    ZVColor color(kColorMethodRGB);
    color.red = red;
    color.green = green;
    color.blue = blue;
    return color;
}

// Gives one number per run in text order, so a comparison also notices runs that were split or
// merged. The faces are bit sums: 1 is bold, 2 italic, 32 subscript, and 96, both script bits
// together, is formula.
std::vector<int> Faces(const ZVText& text)
{
    std::vector<int> faces;
    for (const CaptionStyleElement& run : text.GetStyles())
        faces.push_back(run.face);
    return faces;
}

// A page of a document with the real text objects, text layout (so the status style is the real
// record), undo history and text commands.
class Styling : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, so the scoped services are
    // already in place when these two slots are emptied. The previous services are kept for the
    // destructor.
    Styling()
        : m_previousText(ZvServices::TextObjects().Install(nullptr))
        , m_previousModel(ZvServices::Model().Install(nullptr))
    {
        // The table is shared by the whole process, so only the first test to find it empty loads
        // it.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallModelServices();
        InstallTextObjectServices();
        // Installing null hands back the real service that the line before put in the slot. In
        // another order the wrapper would hold null and fail on its first forwarded call.
        texts = std::make_shared<TextObjectsWithoutNicknames>(ZvServices::TextObjects().Install(nullptr));
        ZvServices::TextObjects().Install(texts);
        InstallTextLayoutServices();
        // The command handlers outlive a single fixture, so they are registered once per process,
        // through the initialisation of a static.
        static const bool registered = (RegisterTextStyleCommands(), true);
        (void)registered;
        document = std::make_unique<UndoDocument>();
        page = &document->NewPage();
        // The page is 792 by 612 points, large enough for every position used below.
        page->SetInternRect(qk::RectTemplate<double>(0, 0, 15840, 12240));
        port.SetPage(page);
        document->SetPort(&port);
        // Both are globals that commands read and tests change, so each test starts them from the
        // same values.
        gCurrentStyle = 0;
        gRepeating = false;
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        compat::ClearShownAlerts();
    }
    ~Styling() override
    {
        // Editing ends while the services it needs are still installed. An exception leaving a
        // destructor would end the whole program, so it is reported as a failure of this test
        // instead.
        try {
            page->EndEditing();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        // The document has to go before the slots are restored. Left to the member's own
        // destruction, it would be torn down with the earlier text and model services in place.
        document.reset();
        ZvServices::TextObjects().Install(m_previousText);
        ZvServices::Model().Install(m_previousModel);
    }

    // Sets text, runs and position with undo off, so the preparation does not appear among the
    // steps a test takes back. The lasso is set after that block, and EndAction closes the record
    // so that the next command starts its own. The page owns the text.
    ZVText& Caption(const std::string& chars, std::vector<CaptionStyleElement> runs, P at = {3000, 3000, 0},
                    bool lassoed = true)
    {
        ZVText& text = *page->MakeZVTitle(nullptr, -1);
        {
            UndoDisabler noUndo(document.get());
            text.SetText(chars, false);
            text.SetStyles(runs);
            text.SetRawPosition(at);
        }
        text.SetLassoed(lassoed);
        EndAction();
        return text;
    }
    // With bonded set, the atom is joined to an unlabelled one 600 units to its right. Only the
    // labelled atom is returned; tests reach the bond through GetBonds().
    ZVAtom& LabelledAtom(const std::string& label, P at, bool bonded)
    {
        ZVAtom* atom = page->MakeZVAtom(at, nullptr, -1);
        if (bonded)
            page->MakeZVBond(atom, page->MakeZVAtom({at.x + 600, at.y, 0}, nullptr, -1), 1, 0, -1, -1, -1);
        {
            UndoDisabler noUndo(document.get());
            atom->SetLabel(label);
        }
        EndAction();
        return *atom;
    }
    // Closes the current undo record. Two commands without this call in between may share a
    // record, and one PerformUndo would then take back more than the test expects.
    void EndAction() { ZvServices::Selection()->EndRecordUndo(*document); }
    const ZvSelection& Lasso() const { return page->LassoedOnly(); }
    // Undo puts back the lasso its record began with; the tests choose theirs again.
    void Relasso(std::initializer_list<ZVObject*> objects)
    {
        for (ZVObject* object : objects)
            object->SetLassoed(true);
        // The flags were set on the objects themselves, so the page has to gather its selection
        // again. Objects that are not named keep their state, as nothing is taken out of the lasso
        // here.
        page->LassoedOnly().Invalidate();
    }
    // Opens the text in the page's editor and selects from start up to end; equal values give a
    // caret. If the assertion fails, only this helper returns and the calling test goes on.
    void Edit(ZVText& text, int start, int end)
    {
        text.Select();
        EndAction();
        ASSERT_NE(page->GetTextEditor(), nullptr);
        page->GetTextEditor()->SetSelect(start, end);
    }
    // Runs the command while the headless front end answers its dialog: the text typed into the
    // value item, then OK (1) or Cancel (2); with `alerted` the alert of a refused entry takes its
    // first button. What the dialog showed first is kept in `shown`.
    template <class Command>
    void AnswerDialog(const std::string& typed, int button, Command command, bool alerted = false)
    {
        // The command is started at time 0 and blocks in the dialog's loop. The clock goes on
        // inside that loop, so the callbacks at 0.1 and 0.2 run before the command has returned.
        // The finished flag tells the last one whether the dialog is still open.
        compat::Headless& headless = compat::GetHeadless();
        bool finished = false;
        headless.At(0, [&] {
            command();
            StopIdleTimer();
            finished = true;
        });
        headless.At(0.1, [&] {
            const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
            ASSERT_NE(dialog, nullptr);
            // Taken before the typed text replaces it, because the tests check what the dialog
            // offered by itself.
            shown.push_back(dialog->Item(kTextStyleDialogValueItem)->Text());
            dialog->Item(kTextStyleDialogValueItem)->SetText(typed);
            // Hitting the button opens the alert at once, so its answer must already be waiting.
            if (alerted)
                compat::GetHeadless().PushAnswer(1);
            compat::HitDialogItem(dialog->Item(button));
        });
        headless.At(0.2, [&] {
            // A refused entry leaves the dialog up: cancel it.
            if (!finished)
                if (const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()))
                    compat::HitDialogItem(dialog->Item(2));
        });
        // Goes past the last callback, so the local variables the callbacks refer to are no longer
        // needed when this function returns.
        headless.Advance(1);
        EXPECT_TRUE(finished);
    }
    // Asks for the state of a menu item as a menu would, with a new visitor each time so that
    // nothing is remembered. The selection part is 0 when no text has the style, 1 when some have
    // it and 2 when all have it.
    SelectionResult Status(CommandNumber command)
    {
        EnableVisitor visitor(document.get(), page, nullptr);
        TempEnableable item(command);
        return visitor.FindStatus(&item);
    }

    TestServices services;
    std::shared_ptr<TextObjectsWithoutNicknames> texts;
    // The pointer is kept beside its slot so that tests can set the answer and read the alerts. It
    // has to be declared before the slot, which is initialised from it; the same goes for gui
    // below.
    std::shared_ptr<AnsweringPlatform> platform = std::make_shared<AnsweringPlatform>();
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), platform};
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), std::make_shared<EditingTools>()};
    std::shared_ptr<StyleGui> gui = std::make_shared<StyleGui>();
    ScopedService<ZvGuiModelService> guiSlot{ZvServices::GuiModel(), gui};
    ScopedService<ZvFileTypeService> rasterSlot{ZvServices::FileTypes(), std::make_shared<NoBitmaps>()};
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), std::make_shared<OpenDocuments>()};
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), std::make_shared<QuietView>()};
    ModelUndoSlot undoSlot;
    RecordingPort port;
    std::vector<std::string> shown;
    std::unique_ptr<UndoDocument> document;
    // Points into the document, and is of no use once the document has been reset.
    Page* page = nullptr;

private:
    std::shared_ptr<ZvTextObjectService> m_previousText;
    std::shared_ptr<ZvModelService> m_previousModel;
};

TEST_F(Styling, BoldFollowsTheCheckStateAndTheTargetFaceAndUndoRestoresTheRuns)
{
    // The faces 0 and 3 in one text and 4 in the other show that bold is added or removed as a
    // bit, with the other bits left alone.
    ZVText& a = Caption("Hello", {StyleRun(0, 0), StyleRun(2, 3)});
    ZVText& b = Caption("World", {StyleRun(0, 4)}, {3000, 6000, 0});
    EXPECT_EQ(Status(129).selection, 1) << "some runs are bold";

    // Mixed: bold goes on everywhere, other face bits kept.
    StyleMenu(Lasso(), 129);
    EndAction();
    // Adding bit 1 gives 0 + 1 = 1 and 4 + 1 = 5, while 3 already has it.
    EXPECT_EQ(Faces(a), (std::vector<int>{1, 3}));
    EXPECT_EQ(Faces(b), (std::vector<int>{5}));
    EXPECT_EQ(document->UndoLabel(), kUndoLabelTextStyle);
    EXPECT_EQ(Status(129).selection, 2);

    // All bold and the target face holds bold: the second command switches it off.
    StyleMenu(Lasso(), 129);
    EndAction();
    // Removing the bit turns 1, 3 and 5 into 0, 2 and 4.
    EXPECT_EQ(Faces(a), (std::vector<int>{0, 2}));
    EXPECT_EQ(Faces(b), (std::vector<int>{4}));

    // Undone one step at a time, the runs come back as they were.
    document->PerformUndo();
    EndAction();
    EXPECT_EQ(Faces(a), (std::vector<int>{1, 3}));
    document->PerformUndo();
    EndAction();
    EXPECT_EQ(Faces(a), (std::vector<int>{0, 3}));
    EXPECT_EQ(Faces(b), (std::vector<int>{4}));

    // All bold while the target face lacks bold (after plain): the texts stay bold, and the next
    // bold command switches it off.
    {
        UndoDisabler noUndo(document.get());
        a.SetStyles({StyleRun(0, 1)});
        b.SetStyles({StyleRun(0, 1)});
    }
    Relasso({&a, &b});
    // Sets the target face apart from the texts. The first command then only brings gCurrentStyle
    // into step, leaving the run at 1; the second finds both bold and gives 0.
    gCurrentStyle = 0;
    StyleMenu(Lasso(), 129);
    EXPECT_EQ(Faces(a), (std::vector<int>{1}));
    StyleMenu(Lasso(), 129);
    EXPECT_EQ(Faces(a), (std::vector<int>{0}));
}

TEST_F(Styling, ScriptCommandsReplaceEachOtherAndFormulaTogglesBothBits)
{
    // Labels only, so that formula does not try to turn captions into atoms.
    ZVAtom& atom = LabelledAtom("CH3", {2000, 2000, 0}, false);
    ZVText& label = *atom.GetLabel();
    // The atom is lassoed, not its label, so the commands have to reach the text through the atom.
    atom.SetLassoed(true);
    {
        UndoDisabler noUndo(document.get());
        label.SetStyles({StyleRun(0, 64)});
    }
    StyleMenu(Lasso(), 134);
    // The run goes from 64 to 32 and not to 96: a script command clears the other script bit
    // before it sets its own.
    EXPECT_EQ(Faces(label), (std::vector<int>{32})) << "subscript, not formula";
    StyleMenu(Lasso(), 136);
    EXPECT_EQ(Faces(label), (std::vector<int>{96}));
    EXPECT_EQ(Status(136).selection, 2);
    StyleMenu(Lasso(), 136);
    EXPECT_EQ(Faces(label), (std::vector<int>{0})) << "formula on formula removes both script bits";

    // A dynamic face command: its words give both bits, and its check mark uses that mask.
    gui->aux[5000] = {{"textPropertyList", "Bold\tItalic Plain\nUnknown"}};
    // Tabs, spaces and line breaks all separate words. Bold gives 1 and Italic 2, Plain adds no
    // bit and an unknown word is passed over, so the sum is 3.
    EXPECT_EQ(GetTextFaceStyleFromCommandAuxData(5000), 3);
    EXPECT_EQ(GetTextFaceStyleFromCommandAuxData(5001), 0) << "no auxiliary data";
    // The handler is found through the command stash from here on. The stash outlives the test, so
    // the handler is removed again at the end.
    new VoidCommandHandlerWhichobjCmd(5000, "boldItalic", StyleMenu, EnableIfTextSelected, SelectIfTextStyleInUse);
    EXPECT_EQ(Status(5000).selection, 0);
    StyleMenu(Lasso(), 5000);
    EXPECT_EQ(Faces(label), (std::vector<int>{3}));
    // The item counts as in use only when the runs hold the whole mask of 3.
    EXPECT_EQ(Status(5000).selection, 2);
    CommandStash::Instance().Remove(5000);
}

TEST_F(Styling, FormulaAsksSelectedCaptionsToBecomeAtomLabels)
{
    ZVText& caption = Caption("H2O", {StyleRun(0, 0)});
    ZVAtom& atom = LabelledAtom("OH", {2000, 2000, 0}, false);
    atom.SetLassoed(true);
    StyleMenu(Lasso(), 136);
    // Formula sets both script bits, 32 + 64, on the caption before its conversion is asked for.
    EXPECT_EQ(Faces(caption), (std::vector<int>{96}));
    EXPECT_EQ(texts->conversionsAsked, (std::vector<ZVText*>{&caption})) << "labels are atoms already";
}

// The question comes only when the selection covers all labels of the document. Yes changes the
// document's defaults as well as the selected texts; no changes the texts alone.
TEST_F(Styling, AStyleForEveryLabelOfTheDocumentMayBecomeItsDefault)
{
    ZVAtom& first = LabelledAtom("OH", {2000, 2000, 0}, false);
    ZVAtom& second = LabelledAtom("NH2", {4000, 2000, 0}, false);
    gui->aux[6000] = {{"fondID", "22"}};

    // Part of the labels: no question, the selection alone changes.
    first.SetLassoed(true);
    FontMenu(Lasso(), 6000);
    // One of two labels is selected, so the font is applied without an alert.
    EXPECT_TRUE(platform->stringAlerts.empty());
    EXPECT_EQ(first.GetLabel()->GetStyles().front().font, 22);

    // Every label, answered no: the selection changes, the defaults stay.
    second.SetLassoed(true);
    platform->answer = 2;
    gui->aux[6001] = {{"fondID", "20"}};
    FontMenu(Lasso(), 6001);
    EXPECT_EQ(platform->stringAlerts, (std::vector<short>{kMakeDefaultStyleAlert}));
    // The alert names the font by its family, found from the id 20 in the command's data.
    EXPECT_EQ(platform->alertTexts.back(), "Times");
    EXPECT_EQ(second.GetLabel()->GetStyles().front().font, 20);
    // Both labels now have font 20, yet the default is still the 21 it was at the start.
    EXPECT_EQ(document->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt(), 21);

    // Answered yes: labels and captions take the font as the document's default.
    platform->answer = 1;
    FontMenu(Lasso(), 6000);
    EXPECT_EQ(document->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt(), 22);
    // The caption default changes too, although only labels were selected.
    EXPECT_EQ(document->GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt(), 22);
    EXPECT_EQ(first.GetLabel()->GetStyles().front().font, 22);
    EXPECT_EQ(second.GetLabel()->GetStyles().front().font, 22);
}

TEST_F(Styling, BoldOnARunInsideTheEditedTextAndTheTypingStyleAtTheCaret)
{
    ZVText& text = Caption("Hello", {StyleRun(0, 0)}, {3000, 3000, 0}, false);
    // Selects "el" in "Hello". The text is not lassoed, so the style goes to the editor's
    // selection.
    Edit(text, 1, 3);
    gCurrentStyle = 1;
    SetTitle(Lasso(), stylechange::kFace, 0, 1, 0, document->GetForegroundColor(), true);
    EndAction();
    Ter& editor = *page->GetTextEditor();
    std::vector<int> faces;
    for (const ScrapTextStyle& run : editor.GetStyleHandlesOfAll())
        faces.push_back(run.face);
    // The run was split in three: "H", the bold "el", and "lo".
    EXPECT_EQ(faces, (std::vector<int>{0, 1, 0}));

    // At a caret the typing face toggles: a second press switches it off.
    editor.SetSelect(5, 5);
    // With a caret there are no characters to change, so the face 2 is kept for what is typed
    // next.
    SetCurTitle(Lasso(), stylechange::kFace, 0, 2, 0, document->GetForegroundColor());
    EXPECT_EQ(editor.GetSelectedStyle().face, 2);
    SetCurTitle(Lasso(), stylechange::kFace, 0, 2, 0, document->GetForegroundColor());
    EXPECT_EQ(editor.GetSelectedStyle().face, 0);

    // Sizes of 1000 points and more are refused with the size alert.
    SetCurTitle(Lasso(), stylechange::kSize, 0, 0, 1000 * kScreenScale, document->GetForegroundColor());
    // The refused size goes through the platform's alert, which is why it appears in this record.
    EXPECT_EQ(platform->stringAlerts, (std::vector<short>{kSizeOutOfRangeAlert}));

    // The edited runs become the text's own when its editing ends.
    page->EndEditing();
    // Only the bold run has reached the text; the typing face was switched on and off without
    // leaving a run behind.
    EXPECT_EQ(Faces(text), (std::vector<int>{0, 1, 0}));
}

TEST_F(Styling, ASizeCommandResizesALabelAndLetsItsBondsFollow)
{
    ZVAtom& atom = LabelledAtom("OH", {2000, 2000, 0}, true);
    ZVText& label = *atom.GetLabel();
    ZVBond* bond = atom.GetBonds().front();
    // Label and bond are made valid first. Otherwise the bounds might be out of date, and finding
    // the bond invalid later would prove nothing.
    label.Validate();
    bond->Validate();
    // Copied by value, because the label's own bounds change with the command.
    const ZVObject::Rect before = label.GetBounds();
    atom.SetLassoed(true);

    gui->aux[153] = {{"fontSize", "18"}};
    EXPECT_EQ(FontSizeMenu(Lasso(), 153), 0);
    EndAction();
    for (const CaptionStyleElement& run : label.GetStyles())
        EXPECT_EQ(run.size, 18 * kScreenScale);
    EXPECT_FALSE(bond->IsValid()) << "the bond is clipped at the label again";
    label.Validate();
    const ZVObject::Rect after = label.GetBounds();
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_EQ(Status(153).selection, 2);

    // Repeat applies the last size without asking.
    gui->aux[153] = {{"fontSize", "9"}};
    // The command's data now says 9, but a repeat ignores it and uses the 18 of the last run.
    gRepeating = true;
    EXPECT_EQ(FontSizeMenu(Lasso(), 153), 0);
    gRepeating = false;
    EndAction();
    EXPECT_EQ(label.GetStyles().front().size, 18 * kScreenScale);

    // The command and its repeat are separate records, so it takes two undos to get back to the
    // label's original 10 points.
    document->PerformUndo();
    document->PerformUndo();
    EXPECT_EQ(label.GetStyles().front().size, 10 * kScreenScale);
}

// Covers where a size command gets its number, which numbers it refuses, and what the size dialog
// offers. Sizes are kept at 20 units to the point, so "14.5" gives 290.
TEST_F(Styling, SizeCommandsReadTheirSizeAndRefuseWhatIsOutOfRange)
{
    struct Case {
        std::map<std::string, std::string> aux;
        std::optional<std::string> custom;
        std::optional<std::string> current;
        double size;
    };
    // A size of -1 sends the command to the custom size and then to the current one. An empty
    // custom text counts as missing, so "9" is used and gives 180. With neither, or with a text
    // that is no number, the result is 10 points, or 200.
    const Case cases[] = {
        {{{"fontSize", "14.5"}}, {}, {}, 290},  {{{"title", "24"}}, {}, {}, 480},  // the command's own text
        {{{"fontSize", "-1"}}, "14", "9", 280},  // the custom size
        {{{"fontSize", "-1"}}, "", "9", 180},  // else the current one
        {{{"fontSize", "-1"}}, {}, {}, 200},  // else 10 points
        {{{"fontSize", "big"}}, {}, {}, 200},
    };
    for (const Case& c : cases) {
        gui->aux[7000] = c.aux;
        gui->Set(kCustomFontSizeTag, c.custom);
        gui->Set(kCurrentFontSizeTag, c.current);
        EXPECT_EQ(GetSizeMenuValue(7000), c.size) << c.aux.begin()->second;
    }

    ZVText& text = Caption("Me", {StyleRun(0, 0)});
    gui->aux[153] = {{"fontSize", "1000"}};
    // The refusal is returned as the alert's number, and the text keeps its 240.
    EXPECT_EQ(FontSizeMenu(Lasso(), 153), kSizeOutOfRangeAlert);
    EXPECT_EQ(text.GetStyles().front().size, 240);

    // The size dialog: 12 at first, the last size typed later, a size in use over both.
    gui->Set(kCustomFontSizeTag, std::nullopt);
    gui->Set(kCurrentFontSizeTag, std::nullopt);
    AnswerDialog("16", 1, [&] { EXPECT_EQ(FontSizeMenu(Lasso(), 151), 0); });
    EXPECT_EQ(text.GetStyles().front().size, 16 * kScreenScale);
    EXPECT_EQ(gui->SGetSourcedString(gui->SGetDataSourceFromTag(kCustomFontSizeTag)), "16.000");
    // Clears the custom size the dialog has just stored, so that the 16 shown next can only come
    // from the remembered entry.
    gui->Set(kCustomFontSizeTag, std::nullopt);
    // Cancel is reported as -128, and the 30 that was typed does not reach the text.
    AnswerDialog("30", 2, [&] { EXPECT_EQ(FontSizeMenu(Lasso(), 151), -128); });
    gui->Set(kCurrentFontSizeTag, "11");
    AnswerDialog(
        "1000", 1, [&] { EXPECT_EQ(FontSizeMenu(Lasso(), 151), -128) << "refused, then cancelled"; }, true);
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_NE(compat::ShownAlerts().front().message.find("1000 points"), std::string::npos);
    // The first dialog offers 12, the second the 16 typed before, and the third the current size
    // 11, which goes before the remembered one.
    EXPECT_EQ(shown, (std::vector<std::string>{"12", "16", "11"}));
    EXPECT_EQ(text.GetStyles().front().size, 16 * kScreenScale);

    document->SetViewOnly(true);
    gui->aux[153] = {{"fontSize", "20"}};
    // In a view-only document the command returns the same -128 as a cancelled dialog and leaves
    // the size alone.
    EXPECT_EQ(FontSizeMenu(Lasso(), 153), -128);
    EXPECT_EQ(text.GetStyles().front().size, 16 * kScreenScale);
}

TEST_F(Styling, TheCustomSizeShowsTheOneSizeInUse)
{
    gui->Set(kCustomFontSizeTag, std::nullopt);
    // Looks the text up anew on each call, so it shows the state after the latest update.
    const auto custom = [&] { return gui->SGetSourcedString(gui->SGetDataSourceFromTag(kCustomFontSizeTag)); };
    ZVText& a = Caption("Small", {StyleRun(0, 0, 290)});
    SetCustomFontSizeText(document.get());
    // 290 units are 14.5 points. The text is written without padding, unlike the "16.000" that the
    // size dialog stores.
    EXPECT_EQ(custom(), "14.5");
    Caption("Large", {StyleRun(0, 0, 480)}, {3000, 6000, 0});
    SetCustomFontSizeText(document.get());
    EXPECT_EQ(custom(), "14.5") << "several sizes leave it";
    a.SetLassoed(false);
    page->LassoedOnly().Invalidate();
    SetCustomFontSizeText(document.get());
    // With the first caption out of the lasso, 480 units is the only size left, which is 24
    // points.
    EXPECT_EQ(custom(), "24");
    page->NothingLassoed();
    SetCustomFontSizeText(document.get());
    EXPECT_EQ(custom(), std::nullopt) << "no size in use";
    // A null document is accepted and leaves the custom size empty.
    SetCustomFontSizeText(nullptr);
    EXPECT_EQ(custom(), std::nullopt);
}

TEST_F(Styling, JustificationCommandsMapToLabelAlignmentsAndCaptionJustifications)
{
    struct Case {
        CommandNumber command;
        int labelAlignment;
        int labelJust;
        int captionJust;  // a caption given stacked or automatic keeps its own
    };
    // The order of the cases matters for the caption: 263 and 264 apply to labels only, so the 2
    // expected there is what 262 left behind. For the label, 262 gives the same result as 259.
    const Case cases[] = {
        {259, 7, 0, 0}, {260, 8, 1, 1}, {261, 9, -1, -1}, {262, 7, 2, 2}, {263, 13, 0, 2}, {264, 15, 0, 2},
    };
    ZVAtom& atom = LabelledAtom("NH2", {2000, 2000, 0}, true);
    ZVText& caption = Caption("Note", {StyleRun(0, 0)});
    atom.SetLassoed(true);
    for (const Case& c : cases) {
        TextJust(Lasso(), c.command);
        EndAction();
        EXPECT_EQ(atom.GetAtomType(), c.labelAlignment) << c.command;
        EXPECT_EQ(atom.GetLabel()->GetJustificationSetting(), c.labelJust) << c.command;
        EXPECT_EQ(caption.GetJustificationSetting(), c.captionJust) << c.command;
    }
    EXPECT_EQ(document->UndoLabel(), kUndoLabelTextJust);
    document->PerformUndo();
    // One undo takes back only the last command, 264, and returns the atom to the 13 that 263 had
    // given it.
    EXPECT_EQ(atom.GetAtomType(), 13);

    // Nothing changes in a read-only document.
    document->SetViewOnly(true);
    TextJust(Lasso(), 259);
    EXPECT_EQ(atom.GetAtomType(), 13);
}

TEST_F(Styling, RightJustifyingAnEditedCaptionKeepsItWhereItIsOnScreen)
{
    ZVText& text = Caption("Wide caption", {StyleRun(0, 0)}, {3000, 3000, 0}, false);
    Edit(text, 0, 0);
    // The frame and the x position are taken before the command, since it changes both.
    const qk::RectTemplate<long> frame = page->GetTextEditor()->PixelBounds();
    const double x = text.GetPos().x;
    TextJust(Lasso(), 261);
    EXPECT_EQ(text.GetJustificationSetting(), -1);
    // The position now marks the right edge instead of the left, so it moves by the frame's width
    // less one pixel, scaled to page units. A frame from 0 to 101 at 20 units a pixel would move
    // it by 100 * 20 = 2000.
    EXPECT_DOUBLE_EQ(text.GetPos().x, x + (frame.right - 1 - frame.left) * page->GetScale()->scale);
}

TEST_F(Styling, ColourGoesToMixedSelectionsAndReplacingLeavesOtherColours)
{
    const ZVColor red = Rgb(0xFFFF, 0, 0);
    const ZVColor blue = Rgb(0, 0, 0xFFFF);
    CaptionStyleElement second = StyleRun(2, 0);
    second.color = blue;
    ZVText& caption = Caption("Two colours", {StyleRun(0, 0), second});
    ZVAtom& atom = LabelledAtom("OH", {2000, 2000, 0}, true);
    ZVBond* bond = atom.GetBonds().front();
    atom.SetLassoed(true);
    bond->SetLassoed(true);

    // One call colours caption runs, atom labels and bonds alike, and returns 0 on success.
    EXPECT_EQ(ColorMenuID(document.get(), red), 0);
    EndAction();
    for (const CaptionStyleElement& run : caption.GetStyles())
        EXPECT_EQ(run.color, red);
    EXPECT_EQ(atom.GetLabel()->GetStyles().front().color, red);
    EXPECT_EQ(bond->GetColor(), red);
    // Undo gives the caption back both of its colours.
    document->PerformUndo();
    EndAction();
    // An ASSERT, because the next line reads the second run, which exists only if undo has split
    // the colours again.
    ASSERT_EQ(caption.GetStyles().size(), 2u);
    EXPECT_EQ(caption.GetStyles()[1].color, blue);

    // Replacing blue by red touches blue objects only, and no text runs.
    {
        UndoDisabler noUndo(document.get());
        bond->SetColor(blue);
    }
    Relasso({&caption, &atom, bond});
    const ZVColor atomColour = atom.GetColor();
    // The new colour comes first and the one to be replaced second. The bond is blue and turns
    // red, the atom has another colour and keeps it, and the blue text run is not touched although
    // its caption is selected.
    SetObjectsColor(Lasso(), red, blue);
    EXPECT_EQ(bond->GetColor(), red);
    EXPECT_EQ(atom.GetColor(), atomColour);
    EXPECT_EQ(caption.GetStyles()[1].color, blue);
}

// The two captions differ in justification and face, so each menu item has a text for it and one
// against it, and shows the mixed state 1.
TEST_F(Styling, MenuStatesFollowWhatIsSelectedAndEdited)
{
    ZVText& left = Caption("Left", {StyleRun(0, 0)});
    ZVText& centred = Caption("Centred", {StyleRun(0, 1)}, {3000, 6000, 0});
    {
        UndoDisabler noUndo(document.get());
        centred.SetJust(1);
    }
    EXPECT_EQ(Status(260), (SelectionResult{kEnabled, 1})) << "some texts are centred";
    EXPECT_EQ(Status(259).selection, 1);
    EXPECT_EQ(Status(261).selection, 0);
    EXPECT_EQ(Status(262).enable, kEnabled);
    EXPECT_EQ(Status(263).enable, kDisabled) << "no atom label";
    EXPECT_EQ(Status(128).selection, 1) << "plain in some runs";
    EXPECT_EQ(Status(209).enable, kEnabled);
    left.SetLassoed(false);
    // With the left caption out of the lasso, the remaining text is centred, and the state rises
    // from 1 to 2.
    EXPECT_EQ(Status(260).selection, 2);

    // Editing a label: the caption-only command is off, the label ones on.
    centred.SetLassoed(false);
    EXPECT_EQ(Status(129).enable, kDisabled) << "no text";
    ZVAtom& atom = LabelledAtom("OH", {6000, 2000, 0}, false);
    Edit(*atom.GetLabel(), 0, 2);
    EXPECT_EQ(Status(129).enable, kEnabled);
    // While a label is edited, 262 is off because it is for captions, and 263, which was off for
    // captions alone, comes on.
    EXPECT_EQ(Status(262).enable, kDisabled);
    EXPECT_EQ(Status(263).enable, kEnabled);
    EXPECT_EQ(Status(259).enable, kEnabled);
}

TEST_F(Styling, FontCommandsTakeTheirFontFromTheAuxiliaryDataOrTheDialog)
{
    gui->aux[6000] = {{"fondID", "22"}};
    gui->aux[6001] = {{"specialName", "Serif"}};
    gui->aux[6002] = {{"fondID", "twenty"}};
    gui->aux[6003] = {{"specialName", "Fancy"}};
    // The special name Serif is looked up through this data source: Serif leads to Times, and
    // Times to the id 20.
    gui->Set("defaultSerifFont", "Times");
    EXPECT_EQ(ExtractFontFamilyID(6000), 22);
    EXPECT_EQ(ExtractFontFamilyID(6001), 20);
    // A font id that is no number throws, whereas an unknown special name and missing data both
    // give 0.
    EXPECT_THROW(ExtractFontFamilyID(6002), std::invalid_argument);
    EXPECT_EQ(ExtractFontFamilyID(6003), 0);
    EXPECT_EQ(ExtractFontFamilyID(6004), 0) << "no auxiliary data";

    ZVText& a = Caption("Times", {StyleRun(0, 0, 240, 20)});
    ZVText& b = Caption("Courier", {StyleRun(0, 0, 240, 22)}, {3000, 6000, 0});
    FontMenu(Lasso(), 6000);
    EXPECT_EQ(a.GetStyles().front().font, 22);
    {
        UndoDisabler noUndo(document.get());
        // Sets the first caption back to font 20 so that the two differ again, which the empty
        // name in the next dialog depends on.
        a.SetStyles({StyleRun(0, 0, 240, 20)});
    }
    // Captions in two fonts open the dialog with an empty name.
    AnswerDialog("Helvetica", 1, [&] { FontMenu(Lasso(), 159); });
    EXPECT_EQ(shown, (std::vector<std::string>{""}));
    EXPECT_EQ(a.GetStyles().front().font, 21);
    EXPECT_EQ(b.GetStyles().front().font, 21);
    // A name that is no installed family does not close the dialog.
    AnswerDialog("No Such Family", 1, [&] { FontMenu(Lasso(), 159); });
    // Both captions now share Helvetica, so the dialog opens with that name. The unknown family
    // keeps it open until AnswerDialog cancels it, and the font stays 21.
    EXPECT_EQ(shown.back(), "Helvetica");
    EXPECT_EQ(a.GetStyles().front().font, 21);
}

TEST_F(Styling, TheDialogsAcceptOnlySizesInRangeAndInstalledFonts)
{
    FontSizeDialog size;
    // Creates the windows without running the dialog, so that items can be filled and checked
    // directly.
    size.CreateAllWindows(0, 0);
    // The limits are one unit at the bottom and 1000 points at the top, the latter excluded: 0.05
    // is 1 unit and passes, 0.04 is 0.8 and fails, and 999.9 still passes.
    for (const auto& [text, valid] : {std::pair{"12", true},
                                      {"0.05", true},
                                      {"0.04", false},
                                      {"999.9", true},
                                      {"1000", false},
                                      {"-3", false},
                                      {"ten", false},
                                      {"", false}}) {
        size.SetItemText(kTextStyleDialogValueItem, text);
        // With false the check only returns its verdict; the last expectation of the test relies
        // on this.
        EXPECT_EQ(size.IsInputCorrect(false), valid) << '"' << text << '"';
    }
    FontNameDialog name;
    name.CreateAllWindows(0, 0);
    for (const auto& [text, valid] : {std::pair{"Helvetica", true}, {"DejaVu Sans", true}, {"No Such Family", false}}) {
        name.SetItemText(kTextStyleDialogValueItem, text);
        EXPECT_EQ(name.IsInputCorrect(false), valid) << '"' << text << '"';
    }
    EXPECT_TRUE(compat::ShownAlerts().empty()) << "no alert without the flag";
}

TEST_F(Styling, LineHeightsGoToEachTextAndNegativeOnesAreIgnored)
{
    ZVText& text = Caption("Two\rlines", {StyleRun(0, 0)});
    // Keeps the height the caption started with, whatever its value, to compare with after the
    // ignored call and after undo.
    const long automatic = text.GetLineHeight();
    // A negative height returns 0 just as a valid one does, so only the text itself shows that
    // nothing happened.
    EXPECT_EQ(SetLineHeight(Lasso(), -5), 0);
    EXPECT_EQ(text.GetLineHeight(), automatic);
    EXPECT_EQ(SetLineHeight(Lasso(), 400), 0);
    EndAction();
    EXPECT_EQ(text.GetLineHeight(), 400);
    document->PerformUndo();
    EndAction();
    EXPECT_EQ(text.GetLineHeight(), automatic);
    Relasso({&text});
    gRepeating = true;
    // A repeat takes the height from here and opens no dialog. The fraction is cut off, not
    // rounded, so 300.7 becomes 300.
    gLastParam1 = 300.7;
    EXPECT_EQ(SetTextLineHeight(Lasso()), 0);
    gRepeating = false;
    EXPECT_EQ(text.GetLineHeight(), 300);
}

}  // namespace
