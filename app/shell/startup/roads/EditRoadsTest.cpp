// A chemist's editing roads through the running program: drawing with the tools in the window,
// undo and redo, Repeat, the clipboard between documents, captions, the analysis texts, and
// saving, reverting and autosaving, each checked in the document or on disk.
#include "ProgramRoads.h"

#include "CommandStash.h"
#include "CurrentTool.h"
#include "CwAlert.h"
#include "CwPict.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "GuiContext.h"
#include "GuiMenus.h"
#include "PreferenceStore.h"
#include "SpecialFolders.h"
#include "TableObject.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVPictDesc.h"
#include "ZVPlateBase.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include "compatCarbonTypes.h"
#include "compatDialogs.h"
#include "compatScrap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>

namespace {

using namespace roads;

CommandNumber Named(const char* name)
{
    const CommandNumber number = GetCommandForName(name);
    EXPECT_NE(number, 0u) << "no command named " << name;
    return number;
}

// Runs the command the menus give that name, as its menu item does.
compat::OSStatus RunNamed(const char* name) { return RunCommand(Named(name)); }

// A drag in the window with the button held (and the modifiers, option for a copy), in a few
// steps, and the mouse goes away.
void DragFromTo(Document* document, double fromX, double fromY, double toX, double toY, std::uint32_t modifiers = 0)
{
    compat::Headless& headless = compat::GetHeadless();
    const compat::Point from = ScreenPoint(document, fromX, fromY);
    const compat::Point to = ScreenPoint(document, toX, toY);
    headless.SetModifiers(modifiers);  // held down through the drag
    headless.PressButton(from, modifiers);
    for (int step = 1; step <= 4; ++step) {
        const compat::Point at{static_cast<std::int16_t>(from.x + (to.x - from.x) * step / 4),
                               static_cast<std::int16_t>(from.y + (to.y - from.y) * step / 4)};
        headless.At(0.05 * step, [&headless, at] { headless.MoveMouse(at); });
    }
    headless.At(0.25, [&headless, to, modifiers] { headless.ReleaseButton(to, modifiers); });
    headless.Advance(0.6);
    headless.SetModifiers(0);
    headless.MoveMouse(compat::Point{2, 2});
    headless.Advance(0.1);
}

std::vector<ZVAtom*> Atoms(const Document* document)
{
    std::vector<ZVAtom*> atoms;
    for (ZVObject* object : document->GetMainPage()->GetObjects())
        if (auto* atom = dynamic_cast<ZVAtom*>(object))
            atoms.push_back(atom);
    return atoms;
}

// The captions of the document's main page (labels of atoms are not on the page's list).
std::vector<ZVText*> Captions(const Document* document)
{
    std::vector<ZVText*> captions;
    for (ZVObject* object : document->GetMainPage()->GetObjects())
        if (auto* text = dynamic_cast<ZVText*>(object))
            captions.push_back(text);
    return captions;
}

void Type(const std::string& text)
{
    for (char c : text)
        compat::GetHeadless().TypeKey(0, std::string(1, c));
    compat::GetHeadless().Advance(0.2);
}

// The save sheet's list index of a format.
int FormatIndex(const char (&type)[5])
{
    std::vector<FinderFileType> types;
    GetFileTypeList(true, &types);
    const auto found = std::find(types.begin(), types.end(), compat::FourCC(type));
    EXPECT_NE(found, types.end()) << type;
    return static_cast<int>(found - types.begin());
}

// A fresh folder of the test's own in the scratch folder.
fs::path TestFolder(const std::string& name)
{
    const fs::path folder = ScratchFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// What the file holds when the program opens it again, in a window of its own.
Counts Reopened(const fs::path& path)
{
    const Opened opened = OpenThroughProgram(path);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 0);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    return CountPageObjects(opened.document);
}

class EditRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        alertsBefore = compat::ShownAlerts().size();
        ASSERT_EQ(RunNamed("newDocument"), 0);
        document = FrontDocument();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(document->GetPort(), nullptr);
    }
    void TearDown() override
    {
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
    std::size_t alertsBefore = 0;
    Document* document = nullptr;
};

TEST_F(EditRoad, ABondDrawnWithTheBondToolIsUndoneAndRedone)
{
    const compat::SurfacePtr empty = FrontWindowPicture();
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    Counts counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    const compat::SurfacePtr drawn = FrontWindowPicture();
    EXPECT_GT(InkPixels(drawn.get()), InkPixels(empty.get()));

    ASSERT_EQ(RunCommand(CommandCode("undo")), 0);
    counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 0);
    EXPECT_EQ(counts.bonds, 0);
    const compat::SurfacePtr undone = FrontWindowPicture();
    EXPECT_EQ(InkPixels(undone.get()), InkPixels(empty.get()));

    ASSERT_EQ(RunCommand(CommandCode("redo")), 0);
    counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    EXPECT_EQ(InkPixels(FrontWindowPicture().get()), InkPixels(drawn.get()));
}

TEST_F(EditRoad, TheTextToolWritesACaptionAndEditsItAgain)
{
    ASSERT_EQ(RunNamed("chooseEdittingTool_Text"), 0);
    ClickAt(document, 4000, 4000);
    Page* page = document->GetMainPage();
    ASSERT_TRUE(document->IsEditingTitle()) << "no editor on an empty spot";
    Type("Aspirin");
    ClickAt(document, 9000, 9000);  // elsewhere: the edit ends (and a new one begins there)
    std::vector<ZVText*> captions = Captions(document);
    ASSERT_GE(captions.size(), 1u);
    EXPECT_EQ(captions[0]->GetText(), "Aspirin");
    ASSERT_EQ(RunNamed("chooseSelectionTool_Lasso"), 0);
    EXPECT_FALSE(document->IsEditingTitle());
    ASSERT_EQ(Captions(document).size(), 1u) << "an empty caption stays behind";

    // Clicked with the text tool, the caption opens in the editor; typing goes into it and a click
    // elsewhere ends the edit with the text in the document.
    ASSERT_EQ(RunNamed("chooseEdittingTool_Text"), 0);
    const qk::RectTemplate<double> bounds = captions[0]->GetTextBounds();
    ClickAt(document, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    ASSERT_TRUE(document->IsEditingTitle());
    EXPECT_EQ(page->GetEditedText(), captions[0]);
    Type("!");
    ASSERT_EQ(RunNamed("chooseSelectionTool_Lasso"), 0);
    EXPECT_FALSE(document->IsEditingTitle());
    captions = Captions(document);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_NE(captions[0]->GetText().find('!'), std::string::npos) << captions[0]->GetText();
    EXPECT_EQ(captions[0]->GetText().size(), 8u) << captions[0]->GetText();
}

// The item of the menu bar's menu that runs the command, or null.
std::shared_ptr<ToolbarContext::TextMenuItem> MenuItemFor(const std::string& menuID, CommandNumber command)
{
    const auto set = ToolbarContext::Context::SGetMenuSet();
    const auto bar = set ? set->GetMenuBar("mainMenuBar") : nullptr;
    if (!bar)
        return nullptr;
    for (const auto& menu : bar->GetMenus())
        if (menu->GetSharedMenuID() == menuID || menu->GetUniqueID() == menuID)
            for (const auto& item : menu->GetItems())
                if (!item->IsSeparator() && item->GetCommandNumber(0) == command)
                    return item;
    return nullptr;
}

// Repeat after a drag of the selection moves it once more by the same distance (chosen from the
// Edit menu); after a copying drag (option held) it makes another copy that far on.
TEST_F(EditRoad, RepeatMovesOrCopiesTheSelectionAgain)
{
    constexpr int kRepeat = 55;
    const auto repeatItem = MenuItemFor("EditMenuID", kRepeat);
    ASSERT_TRUE(repeatItem) << "the Edit menu has no Repeat item";
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    std::vector<ZVAtom*> atoms = Atoms(document);
    ASSERT_EQ(atoms.size(), 2u);
    const auto start = atoms[0]->GetPos();
    const auto end = atoms[1]->GetPos();
    const double midX = (start.x + end.x) / 2;
    const double midY = (start.y + end.y) / 2;

    DragFromTo(document, midX, midY, midX + 1000, midY + 500);
    const auto moved = atoms[0]->GetPos();
    EXPECT_NEAR(moved.x - start.x, 1000, 40);
    EXPECT_NEAR(moved.y - start.y, 500, 40);
    compat::GetHeadless().Advance(0.2);  // the idle pass closes the move's undo record
    EXPECT_TRUE(repeatItem->FireCommand(""));
    compat::ProcessPendingEvents();
    EXPECT_NEAR(atoms[0]->GetPos().x - moved.x, moved.x - start.x, 1e-6);
    EXPECT_NEAR(atoms[0]->GetPos().y - moved.y, moved.y - start.y, 1e-6);
    EXPECT_EQ(CountPageObjects(document).atoms, 2);

    // Pressed on an atom: with option the selection's centre mark would move the centre instead.
    const auto now = atoms[0]->GetPos();
    DragFromTo(document, now.x, now.y, now.x + 1500, now.y, compat::optionKey);
    EXPECT_EQ(CountPageObjects(document).atoms, 4) << "the copying drag made no copy";
    EXPECT_EQ(CountPageObjects(document).bonds, 2);
    compat::GetHeadless().Advance(0.2);
    EXPECT_EQ(RunCommand(kRepeat), 0);
    EXPECT_EQ(CountPageObjects(document).atoms, 6) << "Repeat made no further copy";
    EXPECT_EQ(CountPageObjects(document).bonds, 3);
    // The third copy lies as far from the second as the second from the first.
    std::vector<double> xs;
    for (ZVAtom* atom : Atoms(document))
        xs.push_back(atom->GetPos().x);
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 6u);
    EXPECT_NEAR(xs[2] - xs[0], xs[4] - xs[2], 1e-6);
}

// Copied in one document and pasted into another, the structure arrives whole, and the first
// document keeps its own.
TEST_F(EditRoad, CopyAndPasteCarryAStructureIntoAnotherDocument)
{
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ClickAt(document, 3000, 6000);
    ASSERT_EQ(CountPageObjects(document).bonds, 2);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    EXPECT_EQ(RunCommand(CommandCode("copy")), 0);

    ASSERT_EQ(RunNamed("newDocument"), 0);
    Document* second = FrontDocument();
    ASSERT_NE(second, document);
    ASSERT_EQ(CountPageObjects(second).atoms, 0);
    EXPECT_EQ(RunCommand(CommandCode("past")), 0);
    Counts counts = CountPageObjects(second);
    EXPECT_EQ(counts.atoms, 4);
    EXPECT_EQ(counts.bonds, 2);
    EXPECT_EQ(counts.others, CountPageObjects(document).others);  // the structures' fragments
    EXPECT_TRUE(second->IsModified());
    // Pasted again: a second copy beside the first.
    EXPECT_EQ(RunCommand(CommandCode("past")), 0);
    counts = CountPageObjects(second);
    EXPECT_EQ(counts.atoms, 8);
    EXPECT_EQ(counts.bonds, 4);
    counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 4);
    EXPECT_EQ(counts.bonds, 2);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The flavours a copy leaves on the clipboard, in order, with their bytes.
std::vector<std::pair<std::string, std::string>> ClipboardFlavours()
{
    std::vector<std::pair<std::string, std::string>> flavours;
    compat::ScrapRef scrap = nullptr;
    compat::GetCurrentScrap(scrap);
    std::vector<compat::ScrapFlavorInfo> infos;
    compat::GetScrapFlavorInfoList(scrap, infos);
    for (const compat::ScrapFlavorInfo& info : infos) {
        std::string bytes;
        EXPECT_EQ(compat::GetScrapFlavorData(scrap, info.type, bytes), compat::noErr);
        const std::string name{static_cast<char>(info.type >> 24), static_cast<char>(info.type >> 16),
                               static_cast<char>(info.type >> 8), static_cast<char>(info.type)};
        flavours.emplace_back(name, bytes);
    }
    return flavours;
}

std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& flavours)
{
    std::vector<std::string> names;
    for (const auto& flavour : flavours)
        names.push_back(flavour.first);
    return names;
}

// A copy of one caption puts the picture, the program's flavours and the molfile, then the
// caption's text, styles and RTF; with a bond beside it the text stays off, and the picture shows
// the drawing (not an empty page).
TEST_F(EditRoad, ACopyPutsADrawnPictureTheMolfileAndTheTextOfOneCaption)
{
    ASSERT_EQ(RunNamed("chooseEdittingTool_Text"), 0);
    ClickAt(document, 8000, 8000);
    Type("Benzene");
    ASSERT_EQ(RunNamed("chooseSelectionTool_Lasso"), 0);
    ASSERT_EQ(Captions(document).size(), 1u);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    ASSERT_EQ(RunCommand(CommandCode("copy")), 0);
    auto flavours = ClipboardFlavours();
    const std::vector<std::string> names = Names(flavours);
    ASSERT_EQ(names.size(), 8u) << ::testing::PrintToString(names);
    EXPECT_EQ(names, (std::vector<std::string>{"PDF ", "ZVIF", "swsD", "swsC", "TEXT", "styl", "Csty", "RTF "}));
    EXPECT_EQ(flavours[4].second, std::string("Benzene\0", 8)) << "the text and its ending zero byte";
    // 'Csty' is big-endian: one run, its count 1 in the first two bytes.
    ASSERT_GE(flavours[6].second.size(), 22u);
    EXPECT_EQ(flavours[6].second.substr(0, 2), std::string("\0\1", 2));
    EXPECT_EQ(flavours[5].second.size(), flavours[6].second.size());
    EXPECT_EQ(flavours[7].second.rfind("{\\rtf", 0), 0u) << flavours[7].second;
    EXPECT_NE(flavours[7].second.find("Benzene"), std::string::npos);

    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    ASSERT_EQ(RunCommand(CommandCode("copy")), 0);
    flavours = ClipboardFlavours();
    EXPECT_EQ(Names(flavours), (std::vector<std::string>{"PDF ", "ZVIF", "swsD", "swsC"}));
    ASSERT_FALSE(flavours.empty());
    ASSERT_EQ(flavours[0].second.rfind("%PDF-", 0), 0u);
    const fs::path pdf = TestFolder("copy-picture") / "copy.pdf";
    std::ofstream(pdf, std::ios::binary) << flavours[0].second;
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const fs::path png = pdf.parent_path() / "copy";
        ASSERT_EQ(
            std::system(("pdftoppm -r 72 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'").c_str()), 0);
        const compat::SurfacePtr picture = ReadPicture(png.string() + ".png");
        ASSERT_TRUE(picture);
        EXPECT_GT(InkPixels(picture.get()), 10) << "the bond and the caption are on the picture's page";
    }
}

// A styled caption copied pastes with its runs through its drawing. Text that reaches the
// clipboard without the program's structure flavours pastes as a caption with its runs too: from
// the style record when our own 'Csty' says the record is ours, else from the RTF another program
// put, else in the caption's default style.
TEST_F(EditRoad, PastedTextKeepsTheRunsOfItsStyleRecordOrItsRtf)
{
    ASSERT_EQ(RunNamed("chooseEdittingTool_Text"), 0);
    ClickAt(document, 8000, 8000);
    Type("Benzene");
    ASSERT_EQ(RunNamed("chooseSelectionTool_Lasso"), 0);
    const std::vector<ZVText*> typed = Captions(document);
    ASSERT_EQ(typed.size(), 1u);
    std::vector<CaptionStyleElement> runs = typed[0]->GetStyles();
    ASSERT_EQ(runs.size(), 1u);
    CaptionStyleElement bold = runs[0];
    bold.start = 3;
    bold.face = 1;
    bold.size = 360;  // 18 points
    runs.push_back(bold);
    typed[0]->SetStyles(runs);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    ASSERT_EQ(RunCommand(CommandCode("copy")), 0);
    std::map<std::string, std::string> copied;
    for (const auto& flavour : ClipboardFlavours())
        copied[flavour.first] = flavour.second;
    ASSERT_EQ(copied.size(), 8u);

    const auto pasteOnly = [&](std::initializer_list<const char*> names) {
        compat::ClearCurrentScrap();
        compat::ScrapRef scrap = nullptr;
        compat::GetCurrentScrap(scrap);
        for (const char* name : names) {
            const std::string& bytes = copied[name];
            const FinderFileType type = (std::uint32_t(std::uint8_t(name[0])) << 24) |
                (std::uint32_t(std::uint8_t(name[1])) << 16) | (std::uint32_t(std::uint8_t(name[2])) << 8) |
                std::uint8_t(name[3]);
            compat::PutScrapFlavor(scrap, type, compat::kScrapFlavorMaskNone, static_cast<long>(bytes.size()),
                                   bytes.data());
        }
        EXPECT_EQ(RunNamed("newDocument"), 0);
        Document* pasted = FrontDocument();
        EXPECT_EQ(RunCommand(CommandCode("past")), 0);
        const std::vector<ZVText*> captions = Captions(pasted);
        EXPECT_EQ(captions.size(), 1u);
        return captions.empty() ? std::vector<CaptionStyleElement>{} : captions[0]->GetStyles();
    };
    struct Row {
        std::initializer_list<const char*> flavours;
        std::size_t runs;
    };
    const Row rows[] = {
        {{"PDF ", "ZVIF", "swsD", "swsC", "TEXT", "styl", "Csty", "RTF "}, 2},  // the whole copy: its drawing
        {{"TEXT", "styl", "Csty", "RTF "}, 2},  // our own text: the style record
        {{"TEXT", "RTF "}, 2},  // another program's rich text
        {{"TEXT"}, 1},  // plain text: the default style
    };
    for (const Row& row : rows) {
        const std::vector<CaptionStyleElement> got = pasteOnly(row.flavours);
        ASSERT_EQ(got.size(), row.runs) << *row.flavours.begin() << " + " << row.flavours.size() - 1;
        if (row.runs == 2) {
            EXPECT_EQ(got[1].start, 3);
            EXPECT_EQ(got[1].face, 1);
            EXPECT_EQ(got[1].size, 360);
            EXPECT_EQ(got[0].face, 0);
            EXPECT_EQ(got[0].size, runs[0].size);
        }
    }
}

// A table of three columns and two rows on the main page, with its top left corner at the point.
ZVTableObject& PlaceTable(Document* document, double x, double y)
{
    Page* page = document->GetMainPage();
    auto& table = dynamic_cast<ZVTableObject&>(*page->MakeZVTable(-1));
    {
        UndoDisabler noUndo(&table);
        while (table.Columns() < 3)
            table.AddCol(table.Columns(), -1);
    }
    table.SetEdges({0, 1000, 2000, 3000}, {0, 600, 1200});
    table.SetPos({x, y, 0});
    table.SetLassoed(false);  // a new object comes selected
    page->ModifiedLasso();
    return table;
}

std::set<int> SelectedCells(const ZVTable& table) { return table.GetSelectedSet().Numbers(); }

// With the lasso, a click on a row or column header selects the row or column (shift adds), a
// shift-click in a table selected as a whole leaves every cell but that one, and a click in a cell
// of a table not selected goes to the cell's own page and leaves the table as it was.
TEST_F(EditRoad, LassoClicksOnATableSelectItsRowsColumnsAndCells)
{
    ASSERT_EQ(RunNamed("chooseSelectionTool_Lasso"), 0);
    ZVTableObject& table = PlaceTable(document, 2000, 2000);

    ClickAt(document, 3500, 2900);  // inside cell 4, the table not selected
    EXPECT_FALSE(table.IsAnythingLassoed());

    ClickAt(document, 2000, 2900);  // the header of row 1
    EXPECT_EQ(SelectedCells(table), (std::set<int>{3, 4, 5}));
    compat::GetHeadless().Click(ScreenPoint(document, 2000, 2300), compat::shiftKey);  // row 0 added
    compat::GetHeadless().Advance(1.0);
    EXPECT_EQ(SelectedCells(table), (std::set<int>{0, 1, 2, 3, 4, 5}));
    ClickAt(document, 4500, 2000);  // the header of column 2 alone
    EXPECT_EQ(SelectedCells(table), (std::set<int>{2, 5}));

    document->GetMainPage()->NothingLassoed();
    table.SetLassoed(true);
    ASSERT_TRUE(table.GetSelectedSet().IsAll());
    compat::GetHeadless().Click(ScreenPoint(document, 3500, 2900), compat::shiftKey);
    compat::GetHeadless().Advance(1.0);
    EXPECT_FALSE(table.GetSelectedSet().IsAll());
    EXPECT_EQ(SelectedCells(table), (std::set<int>{0, 1, 2, 3, 5}));
}

// The window point of the first handle of the kind (101 stands for all resize handles) that the
// tool finds around the selection, as it finds them.
std::optional<compat::Point> HandlePoint(Document* document, int kind)
{
    Page* page = document->GetMainPage();
    const DocScale& scale = *page->GetScale();
    const qk::RectTemplate<double> box = page->LassoedOnly().GetLassoRect();
    for (long y = scale.InternToCurYCoord(box.top) - 40; y <= scale.InternToCurYCoord(box.bottom) + 40; ++y)
        for (long x = scale.InternToCurXCoord(box.left) - 40; x <= scale.InternToCurXCoord(box.right) + 40; ++x) {
            const int handle = ZvServices::Tools()->Resizing(*page, {x, y, 0});
            if ((handle >= 101 && handle <= 108 ? 101 : handle) == kind) {
                const CwPortBase::ShortPoint global = document->GetPort()->CurToGlobalPoint({x, y, 0});
                return compat::Point{global.x, global.y};
            }
        }
    return std::nullopt;
}

// A double-click on the rotation knob of the selection opens the rotate dialog; one on a resize
// handle the scale dialog (each answered here with Cancel, which leaves the drawing as it was).
TEST_F(EditRoad, ADoubleClickOnAHandleOpensTheRotateOrScaleDialog)
{
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_EQ(RunNamed("chooseSelectionTool_Lasso"), 0);
    ZVTableObject& table = PlaceTable(document, 6000, 6000);
    const qk::RectTemplate<double> tableBounds = table.GetBounds();
    const auto doubleClick = [&](int kind) {
        const std::optional<compat::Point> at = HandlePoint(document, kind);
        ASSERT_TRUE(at.has_value()) << "no handle of kind " << kind;
        compat::GetHeadless().PushAnswer(2);
        compat::GetHeadless().Click(*at);
        compat::GetHeadless().Advance(0.05);
        compat::GetHeadless().Click(*at);
        compat::GetHeadless().Advance(1.0);
        EXPECT_FALSE(compat::GetHeadless().TakeAnswer().has_value()) << "no dialog took the answer: " << kind;
    };

    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    table.SetLassoed(false);
    document->GetMainPage()->ModifiedLasso();
    doubleClick(2);
    EXPECT_EQ(CountPageObjects(document).bonds, 1);

    document->GetMainPage()->NothingLassoed();
    table.SetLassoed(true);
    document->GetMainPage()->ModifiedLasso();
    doubleClick(101);
    const qk::RectTemplate<double> after = table.GetBounds();
    EXPECT_EQ(std::vector<double>({after.left, after.top, after.right, after.bottom}),
              std::vector<double>({tableBounds.left, tableBounds.top, tableBounds.right, tableBounds.bottom}));
}

// A whole structure selected shows a frame with resize handles: a drag on its top left corner
// away from it makes the structure larger, and undo gives back its size.
TEST_F(EditRoad, ADragOnACornerHandleResizesAWholeStructure)
{
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_EQ(RunNamed("chooseSelectionTool_Lasso"), 0);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    const std::vector<ZVAtom*> atoms = Atoms(document);
    ASSERT_EQ(atoms.size(), 2u);
    const auto length = [&atoms] {
        const auto a = atoms[0]->GetPos();
        const auto b = atoms[1]->GetPos();
        return std::hypot(a.x - b.x, a.y - b.y);
    };
    const double before = length();
    // The corner across from the one dragged stays where it was.
    const auto farCorner = [&atoms] {
        return std::vector<double>{std::max(atoms[0]->GetPos().x, atoms[1]->GetPos().x),
                                   std::max(atoms[0]->GetPos().y, atoms[1]->GetPos().y)};
    };
    const std::vector<double> anchored = farCorner();
    const std::optional<compat::Point> corner = HandlePoint(document, 101);
    ASSERT_TRUE(corner.has_value()) << "the selected structure has no resize handle";

    compat::Headless& headless = compat::GetHeadless();
    headless.PressButton(*corner);
    for (int step = 1; step <= 4; ++step) {
        const compat::Point at{static_cast<std::int16_t>(corner->x - 10 * step),
                               static_cast<std::int16_t>(corner->y - 10 * step)};
        headless.At(0.05 * step, [&headless, at] { headless.MoveMouse(at); });
    }
    const compat::Point to{static_cast<std::int16_t>(corner->x - 40), static_cast<std::int16_t>(corner->y - 40)};
    headless.At(0.25, [&headless, to] { headless.ReleaseButton(to); });
    headless.Advance(0.6);
    EXPECT_GT(length(), before * 1.2);
    EXPECT_NEAR(farCorner()[0], anchored[0], 0.5);
    EXPECT_NEAR(farCorner()[1], anchored[1], 0.5);
    ASSERT_EQ(RunCommand(CommandCode("undo")), 0);
    EXPECT_NEAR(length(), before, 1e-6);
}

// The analysis commands of the Structure menu put a text below an opened molecule, each adding its
// line to the structure's text; the values are computed at the page's next chemistry pass. The
// formula and masses are the reference toolkit's for the file (C9H8O4, 180.1574, 180.0422587), the
// name IUPAC's.
TEST_F(EditRoad, TheAnalysisCommandsWriteFormulaMassesAndNameBelowAspirin)
{
    const Opened opened = OpenThroughProgram(Fixture("aspirin_obabel.mol"));
    ASSERT_NE(opened.document, nullptr);
    Document* aspirin = opened.document;
    ASSERT_EQ(CountPageObjects(aspirin).atoms, 13);
    const struct {
        const char* command;
        const char* line;
    } rows[] = {
        {"insertChemicalFormula", "Chemical Formula: C9H8O4"},
        {"insertMolecularWeight", "Molecular Weight: 180.16"},
        {"insertExactMass", "Exact Mass: 180.04"},
        {"convertStructureToName", "2-(acetyloxy)benzoic acid"},
    };
    for (const auto& row : rows) {
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed(row.command), 0) << row.command;
        compat::GetHeadless().Advance(0.5);
        const std::vector<std::string> lines = CaptionLines(aspirin);
        EXPECT_TRUE(HasLine(lines, row.line)) << row.command << ": " << ::testing::PrintToString(lines);
    }
    EXPECT_EQ(CountPageObjects(aspirin).atoms, 13);
}

// A circle drawn inside a drawn cyclohexane makes it benzene: its formula counts the marked
// bonds as aromatic, though the circle is an object of its own until the ring is read.
TEST_F(EditRoad, ACircleDrawnInARingMakesItBenzene)
{
    ASSERT_EQ(RunNamed("chooseRingTool_Cyclohexane"), 0);
    ClickAt(document, 3000, 3000);
    const std::vector<ZVAtom*> atoms = Atoms(document);
    ASSERT_EQ(atoms.size(), 6u);
    double cx = 0, cy = 0;
    for (const ZVAtom* atom : atoms) {
        cx += atom->GetPos().x / 6;
        cy += atom->GetPos().y / 6;
    }
    const double radius = std::hypot(atoms[0]->GetPos().x - cx, atoms[0]->GetPos().y - cy);
    ASSERT_EQ(RunNamed("chooseDrawingTool_Circle_Hollow"), 0);
    DragFromTo(document, cx, cy, cx + radius * 0.45, cy + radius * 0.45);
    ASSERT_EQ(CountPageObjects(document).others, 2) << "the ring's fragment and the circle";
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    EXPECT_EQ(RunNamed("insertChemicalFormula"), 0);
    compat::GetHeadless().Advance(0.5);
    const std::vector<std::string> lines = CaptionLines(document);
    EXPECT_TRUE(HasLine(lines, "Chemical Formula: C6H6")) << ::testing::PrintToString(lines);
}

// A radical and a plus charge clicked onto the carbons of a drawn ethane take one hydrogen each
// from the formula (the radical cation is written with its dot, 0xA5 in the text), counted with
// the structure's own symbols.
TEST_F(EditRoad, ARadicalAndAChargeClickedOnCarbonsChangeTheFormula)
{
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    const std::vector<ZVAtom*> atoms = Atoms(document);
    ASSERT_EQ(atoms.size(), 2u);
    ASSERT_EQ(RunNamed("chooseSymbolTool_Radical"), 0);
    ClickAt(document, atoms[0]->GetPos().x, atoms[0]->GetPos().y);
    ASSERT_EQ(RunNamed("chooseSymbolTool_Plus"), 0);
    ClickAt(document, atoms[1]->GetPos().x, atoms[1]->GetPos().y);
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    EXPECT_EQ(RunNamed("insertChemicalFormula"), 0);
    compat::GetHeadless().Advance(0.5);
    const std::vector<std::string> lines = CaptionLines(document);
    EXPECT_TRUE(HasLine(lines, "Chemical Formula: C2H4\xA5+")) << ::testing::PrintToString(lines);
}

TEST_F(EditRoad, SaveWritesANewFileThroughTheSaveSheetAndSaveAsAnother)
{
    const fs::path folder = TestFolder("save");
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_TRUE(document->IsModified());

    AnswerNextSaveSheet(folder / "one.zvx", FormatIndex("ZVTS"));
    EXPECT_EQ(RunNamed("saveDocument"), 0);
    ASSERT_TRUE(fs::exists(folder / "one.zvx"));
    EXPECT_FALSE(document->IsModified());
    ASSERT_NE(document->GetCurFile(), nullptr);
    EXPECT_EQ(document->GetCurFile()->GetFullPathName(), (folder / "one.zvx").string());

    // A second bond elsewhere, saved under a new name in the program's text format: the first file
    // keeps what it had.
    ClickAt(document, 6000, 6000);
    AnswerNextSaveSheet(folder / "two.zvxml", FormatIndex("ZvxM"));
    EXPECT_EQ(RunNamed("saveDocumentAs"), 0);
    ASSERT_TRUE(fs::exists(folder / "two.zvxml"));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetCurFile()->GetFullPathName(), (folder / "two.zvxml").string());

    ASSERT_TRUE(CloseAllWithoutSaving());
    Counts counts = Reopened(folder / "one.zvx");
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    counts = Reopened(folder / "two.zvxml");
    EXPECT_EQ(counts.atoms, 4);
    EXPECT_EQ(counts.bonds, 2);
}

// The visible windows that are some window's sheet.
std::vector<compat::WindowRef> ShownSheets()
{
    std::vector<compat::WindowRef> sheets;
    for (compat::WindowRef window : compat::GetWindowList())
        if (window->IsVisible() && compat::GetSheetParent(window) != nullptr)
            sheets.push_back(window);
    return sheets;
}

// An alert sheet left unanswered goes with its document's window, and the next document saves.
TEST_F(EditRoad, AnAlertSheetGoesWithItsClosedWindow)
{
    EXPECT_EQ(StringAlert(kNoteAlert, "A note on this document.", document), -128) << "shown as a sheet";
    ASSERT_EQ(ShownSheets().size(), 1u);
    EXPECT_EQ(compat::GetSheetParent(ShownSheets()[0]), document->GetWindow());
    alertsBefore = compat::ShownAlerts().size();
    ASSERT_TRUE(CloseAllWithoutSaving());
    EXPECT_EQ(ShownSheets(), std::vector<compat::WindowRef>{}) << "no sheet outlives its window";

    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(RunNamed("newDocument"), 0);
        document = FrontDocument();
        ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
        ClickAt(document, 3000, 3000);
        const fs::path file = TestFolder("after-sheet") / "saved.zvx";
        AnswerNextSaveSheet(file, FormatIndex("ZVTS"));
        EXPECT_EQ(RunNamed("saveDocument"), 0);
        EXPECT_TRUE(fs::exists(file)) << "round " << round;
        ASSERT_TRUE(CloseAllWithoutSaving());
    }
}

TEST_F(EditRoad, RevertTakesTheDocumentBackToTheSavedFile)
{
    const fs::path folder = TestFolder("revert");
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    AnswerNextSaveSheet(folder / "saved.zvx", FormatIndex("ZVTS"));
    ASSERT_EQ(RunNamed("saveDocument"), 0);

    ClickAt(document, 6000, 6000);
    ClickAt(document, 6000, 9000);
    ASSERT_EQ(CountPageObjects(document).bonds, 3);
    const std::size_t before = compat::ShownAlerts().size();
    {
        const ScriptedAnswers revert{1};
        EXPECT_EQ(RunNamed("revertDocument"), 0);
    }
    EXPECT_EQ(AlertsSince(before),
              std::vector<std::string>{"Revert \u201csaved.zvx\u201d to the version last saved? The "
                                       "changes made since then will be lost."});
    alertsBefore = compat::ShownAlerts().size();
    ASSERT_EQ(FrontDocument(), document);
    const Counts counts = CountPageObjects(document);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(EditRoad, AutosaveWritesAnUntitledDocumentToItsOwnFileAfterTheInterval)
{
    struct AutosaveOn {
        AutosaveOn()
        {
            ZvServices::Preferences()->SetPrefBool("autoSave", true);
            ZvServices::Preferences()->SetPrefInteger("autoSaveMinutes", 1);
        }
        ~AutosaveOn()
        {
            ZvServices::Preferences()->SetPrefBool("autoSave", false);
            ZvServices::Preferences()->SetPrefInteger("autoSaveMinutes", 5);
        }
    } autosaveOn;
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ASSERT_TRUE(document->IsModified());

    compat::GetHeadless().Advance(30);
    EXPECT_EQ(document->GetAutosaveFile(), nullptr) << "autosaved before the interval";
    compat::GetHeadless().Advance(40);
    ASSERT_NE(document->GetAutosaveFile(), nullptr) << "no autosave after the interval";
    const fs::path autosaved = document->GetAutosaveFile()->GetFullPathName();
    EXPECT_TRUE(fs::exists(autosaved));
    // Still untitled and still to be saved.
    EXPECT_EQ(document->GetCurFile(), nullptr);
    EXPECT_TRUE(document->IsModified());

    const fs::path copy = TestFolder("autosave") / "autosaved.zvx";
    fs::copy_file(autosaved, copy);
    ASSERT_TRUE(CloseAllWithoutSaving());  // asks about the changes: autosave saved none for the user
    alertsBefore = compat::ShownAlerts().size();
    EXPECT_FALSE(fs::exists(autosaved)) << "the autosave file outlives its document";
    const Counts counts = Reopened(copy);
    EXPECT_EQ(counts.atoms, 2);
    EXPECT_EQ(counts.bonds, 1);
}

}  // namespace

namespace {

// Puts a folder of the test's own holding a hotkeys file first on the items search path while it
// lives (in memory only, as start-up takes the stored path).
class HotkeysFile {
public:
    HotkeysFile(const fs::path& folder, const std::string& bondKeys)
        : m_path(folder / "hotkeys.xml")
        , m_saved(GetZVItemsSearchPath())
    {
        std::ofstream(m_path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Objects><Object type=\"Bond\"><Hotkeys>"
                              << bondKeys << "</Hotkeys></Object></Objects>\n";
        CwFile first;
        first.SetFullPathName(folder.string());
        std::vector<CwFile> path{first};
        path.insert(path.end(), m_saved.begin(), m_saved.end());
        ReplaceZVItemsSearchPath(path);
    }
    ~HotkeysFile() { ReplaceZVItemsSearchPath(m_saved); }
    HotkeysFile(const HotkeysFile&) = delete;
    HotkeysFile& operator=(const HotkeysFile&) = delete;

private:
    fs::path m_path;
    std::vector<CwFile> m_saved;
};

std::vector<ZVBond*> Bonds(const Document* document)
{
    std::vector<ZVBond*> bonds;
    for (ZVObject* object : document->GetMainPage()->GetObjects())
        if (auto* bond = dynamic_cast<ZVBond*>(object))
            bonds.push_back(bond);
    return bonds;
}

// The key typed with the mouse resting on the bond's middle.
void TypeOnBond(Document* document, const ZVBond& bond, char key)
{
    const auto a = bond.GetAtom1()->GetPos();
    const auto b = bond.GetAtom2()->GetPos();
    const compat::Point middle = ScreenPoint(document, (a.x + b.x) / 2, (a.y + b.y) / 2);
    compat::GetHeadless().MoveMouse(middle);
    compat::GetHeadless().Advance(0.1);
    compat::GetHeadless().MoveMouse(compat::Point{static_cast<std::int16_t>(middle.x + 1), middle.y});
    compat::GetHeadless().Advance(0.1);
    compat::GetHeadless().TypeKey(0, std::string(1, key));
    compat::GetHeadless().Advance(0.2);
}

// The electron-pushing tool, dragged from a bond to an atom of another structure, draws a curved
// arrow that names the bond as its source and the atom as its target.
TEST_F(EditRoad, TheElectronPushingToolDrawsAnArrowFromABondToAnAtom)
{
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ClickAt(document, 7000, 3000);
    const std::vector<ZVBond*> bonds = Bonds(document);
    ASSERT_EQ(bonds.size(), 2u);
    const ZVObject::Point a = bonds[0]->GetAtom1()->GetPos();
    const ZVObject::Point b = bonds[0]->GetAtom2()->GetPos();
    const ZVAtom* target = bonds[1]->GetAtom1();
    ASSERT_EQ(RunNamed("choosePushElectronTool"), 0);
    DragFromTo(document, (a.x + b.x) / 2, (a.y + b.y) / 2, target->GetPos().x, target->GetPos().y);
    std::vector<ZVArrow*> arrows;
    for (ZVObject* object : document->GetMainPage()->GetObjects())
        if (auto* arrow = dynamic_cast<ZVArrow*>(object))
            arrows.push_back(arrow);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->GetArrowSource(), bonds[0]->GetID());
    EXPECT_EQ(arrows[0]->GetArrowTarget(), target->GetID());
}

// Each stereochemistry flag tool places its flag with a click beside a structure and with a click
// on the empty paper.
TEST_F(EditRoad, TheStereochemistryFlagToolsPlaceTheirFlags)
{
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    int expected = CountPageObjects(document).others;
    for (const char* tool : {"chooseQueryTool_AbsoluteStereochemistry", "chooseQueryTool_RacemicStereochemistry",
                             "chooseQueryTool_RelativeStereochemistry"}) {
        ASSERT_EQ(RunNamed(tool), 0);
        ClickAt(document, 3300, 3600);
        EXPECT_EQ(CountPageObjects(document).others, ++expected) << tool << " beside the structure";
        ClickAt(document, 9000, 9000 + 600 * expected);
        EXPECT_EQ(CountPageObjects(document).others, ++expected) << tool << " on the paper";
    }
}

// The reaction atom-atom map tool, dragged from a reactant's atom to the product's across the
// reaction arrow, gives both atoms one map number; the rest of the reaction is then mapped after it.
TEST_F(EditRoad, TheAtomMapToolMapsAReactantAtomToAProductAtom)
{
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    ClickAt(document, 9000, 3000);
    ASSERT_EQ(RunNamed("chooseArrowTool_Large_Solid"), 0);
    DragFromTo(document, 5500, 2800, 8000, 2800);
    const std::vector<ZVBond*> bonds = Bonds(document);
    ASSERT_EQ(bonds.size(), 2u);
    ZVAtom* reactant = bonds[0]->GetAtom1();
    ZVAtom* product = bonds[1]->GetAtom1();
    ASSERT_EQ(RunNamed("chooseQueryTool_ReactionAtomAtomMap"), 0);
    DragFromTo(document, reactant->GetPos().x, reactant->GetPos().y, product->GetPos().x, product->GetPos().y);
    const int number = ZvServices::Reactions()->GetAtomMapNumber(*reactant);
    EXPECT_GT(number, 0);
    EXPECT_EQ(ZvServices::Reactions()->GetAtomMapNumber(*product), number);
    EXPECT_NE(ZvServices::Reactions()->GetAtomMapNumber(*bonds[0]->GetAtom2()), number);
    EXPECT_EQ(ZvServices::Reactions()->GetAtomMapNumber(*bonds[0]->GetAtom2()),
              ZvServices::Reactions()->GetAtomMapNumber(*bonds[1]->GetAtom2()));
}

// The bond keys that reach the bond tool's own actions: a ring fused onto the hovered bond, the
// bond brought above the ring's bonds, and the bond made dative.
TEST_F(EditRoad, HotKeysOnAHoveredBondFuseARingBringItToFrontAndMakeItDative)
{
    const HotkeysFile keys(TestFolder("hotkeys"),
                           R"(<Hotkey key="u" command="FUSERING" value="6" description="Fuse a six-ring"/>)"
                           R"(<Hotkey key="t" command="BONDPOSITION" value="FRONT" description="To front"/>)"
                           R"(<Hotkey key="v" command="BONDDISPLAY" value="DATIVE" description="Dative"/>)");
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    ClickAt(document, 3000, 3000);
    std::vector<ZVBond*> bonds = Bonds(document);
    ASSERT_EQ(bonds.size(), 1u);
    ZVBond* first = bonds[0];
    const int ringCode = GetRingCode();

    TypeOnBond(document, *first, 'u');
    EXPECT_EQ(CountPageObjects(document).atoms, 6) << "no ring was fused onto the bond";
    EXPECT_EQ(CountPageObjects(document).bonds, 6);
    EXPECT_EQ(GetRingCode(), ringCode) << "the ring tool's own ring changed";

    bonds = Bonds(document);
    ASSERT_EQ(bonds.size(), 6u);
    auto highest = [&] {
        return *std::max_element(bonds.begin(), bonds.end(),
                                 [](const ZVBond* a, const ZVBond* b) { return a->GetIndex() < b->GetIndex(); });
    };
    ASSERT_NE(highest(), first) << "the fused ring's bonds lie above the first bond";
    TypeOnBond(document, *first, 't');
    EXPECT_EQ(highest(), first) << "the bond was not brought to the front";

    TypeOnBond(document, *first, 'v');
    EXPECT_EQ(first->GetOrder(), 1);
    EXPECT_TRUE(first->GetType() == 12 || first->GetType() == 13) << int(first->GetType());
}

}  // namespace

namespace {

// The pixels of the picture close to the colour (each channel within 40).
long PixelsOfColour(cairo_surface_t* picture, unsigned char red, unsigned char green, unsigned char blue)
{
    if (!picture)
        return -1;
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    long count = 0;
    auto near = [](int a, int b) { return a - b < 40 && b - a < 40; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
            count += near(p[2], red) && near(p[1], green) && near(p[0], blue);
        }
    return count;
}

// A small opaque square of one colour, as a PNG file.
void WriteSquarePNG(const fs::path& path, double red, double green, double blue)
{
    compat::SurfacePtr square(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32));
    cairo_t* cr = cairo_create(square.get());
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(square.get(), path.c_str()), CAIRO_STATUS_SUCCESS);
}

// The items of the page's first plate, lane by lane.
std::vector<PlateItemBase*> PlateItems(const Document* document)
{
    std::vector<PlateItemBase*> items;
    for (ZVObject* object : document->GetMainPage()->GetObjects())
        if (auto* plate = dynamic_cast<ZVPlateBase*>(object)) {
            for (const PlateLane* lane : plate->GetLanes())
                items.insert(items.end(), lane->GetItems().begin(), lane->GetItems().end());
            break;
        }
    return items;
}

// A PNG chosen with the plate's "custom picture" command becomes the picture of its spots: drawn
// in their place, taken back by undo, and kept by a saved document that is opened again.
TEST_F(EditRoad, APictureFileBecomesTheCustomPictureOfTheSelectedSpots)
{
    constexpr CommandNumber kSetCustomPicture = 1179;  // "setPlateItemCustomItem"
    constexpr CommandNumber kUndo = compat::FourCC("undo");
    const fs::path folder = TestFolder("custom-picture");
    WriteSquarePNG(folder / "green.png", 0, 0.8, 0);
    const Opened opened = OpenThroughProgram(Fixture("tlc_plate.zvxml"));
    ASSERT_EQ(opened.status, 0);
    ASSERT_EQ(opened.alerts, std::vector<std::string>{});
    Document* plateDocument = opened.document;
    std::vector<PlateItemBase*> items = PlateItems(plateDocument);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(PixelsOfColour(FrontWindowPicture().get(), 0, 204, 0), 0);

    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    // The pop-up's first type is PNG, its last all files.
    constexpr int kPNG = 0;
    constexpr int kAllFiles = 6;
    auto choose = [](const fs::path& file, int type) {
        compat::OpenDialogReply reply;
        reply.accepted = true;
        reply.paths = {file.string()};
        reply.popupIndex = type;
        compat::PushOpenDialogReply(reply);
    };

    // A file that does not read: an alert says so and no spot changes.
    std::ofstream(folder / "broken.zvx") << "no drawing here";
    choose(folder / "broken.zvx", kAllFiles);
    RunCommand(kSetCustomPicture);
    EXPECT_EQ(compat::ShownAlerts().size(), alertsBefore + 1);
    alertsBefore = compat::ShownAlerts().size();
    for (const PlateItemBase* item : items)
        EXPECT_EQ(item->GetCustomPict(), nullptr);

    choose(folder / "green.png", kPNG);
    EXPECT_EQ(RunCommand(kSetCustomPicture), 0);
    for (const PlateItemBase* item : items)
        EXPECT_NE(item->GetCustomPict(), nullptr);
    ASSERT_NE(items[0]->GetCustomPict(), items[1]->GetCustomPict()) << "each spot has its own copy";
    const compat::SurfacePtr drawn = FrontWindowPicture();
    cairo_surface_write_to_png(drawn.get(), (folder / "drawn.png").c_str());
    const long green = PixelsOfColour(drawn.get(), 0, 204, 0);
    EXPECT_GT(green, 100) << "the pictures are not drawn";

    compat::GetHeadless().Advance(0.2);
    EXPECT_EQ(RunCommand(kUndo), 0);
    for (const PlateItemBase* item : items)
        EXPECT_EQ(item->GetCustomPict(), nullptr);
    EXPECT_EQ(PixelsOfColour(FrontWindowPicture().get(), 0, 204, 0), 0);
    EXPECT_EQ(RunCommand(compat::FourCC("redo")), 0);
    for (const PlateItemBase* item : items)
        EXPECT_NE(item->GetCustomPict(), nullptr);

    // Both of the program's own formats carry the pictures.
    const struct {
        char type[5];
        const char* name;
    } formats[] = {{"ZVTS", "spots.zvx"}, {"ZvxM", "spots.zvxml"}};
    for (const auto& [type, name] : formats) {
        const fs::path saved = folder / name;
        AnswerNextSaveSheet(saved, FormatIndex(type));
        EXPECT_EQ(RunNamed("saveDocumentAs"), 0) << type;
        ASSERT_TRUE(fs::exists(saved)) << type;
        const Opened again = OpenThroughProgram(saved);
        ASSERT_EQ(again.status, 0) << type;
        EXPECT_EQ(again.alerts, std::vector<std::string>{}) << type;
        const std::vector<PlateItemBase*> read = PlateItems(again.document);
        ASSERT_EQ(read.size(), 2u) << type;
        for (const PlateItemBase* item : read)
            EXPECT_NE(item->GetCustomPict(), nullptr) << type;
        EXPECT_GT(PixelsOfColour(FrontWindowPicture().get(), 0, 204, 0), green / 2) << type;
        EXPECT_EQ(CountPageObjects(again.document).others, 1) << type << ": the pictures stay off the page";
    }

    // A drawing becomes a picture of the whole drawing.
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    const std::vector<PlateItemBase*> front = PlateItems(FrontDocument());
    ASSERT_EQ(front.size(), 2u);
    const ZVPictDesc* before = front[0]->GetCustomPict();
    choose(Fixture("aspirin_obabel.mol"), kAllFiles);
    EXPECT_EQ(RunCommand(kSetCustomPicture), 0);
    for (const PlateItemBase* item : front) {
        ASSERT_NE(item->GetCustomPict(), nullptr);
        EXPECT_NE(item->GetCustomPict(), before);
        ASSERT_NE(item->GetCustomPict()->GetPicture(), nullptr);
        EXPECT_NE(item->GetCustomPict()->GetPicture()->GetPDF(), nullptr) << "no picture of the drawing";
    }
}

}  // namespace
