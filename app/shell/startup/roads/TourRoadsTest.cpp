// A first tour of the program as a chemist takes it: a ring and a chain drawn with the tools,
// atoms changed by typing, the structure saved in every chemistry format and read back by
// obabel to the structure that was drawn.
#include "ProgramRoads.h"

#include "GuiMenus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tourroad {

using namespace roads;

compat::OSStatus RunNamed(const char* name) { return RunCommand(GetCommandForName(name)); }

void TypeOnAtom(Document* document, const ZVAtom& atom, const std::string& keys)
{
    const compat::Point at = ScreenPoint(document, atom.GetPos().x, atom.GetPos().y);
    compat::GetHeadless().MoveMouse(at);
    compat::GetHeadless().Advance(0.1);
    compat::GetHeadless().MoveMouse(compat::Point{static_cast<std::int16_t>(at.x + 1), at.y});
    compat::GetHeadless().Advance(0.1);
    for (char c : keys)
        compat::GetHeadless().TypeKey(0, std::string(1, c));
    compat::GetHeadless().Advance(0.3);
    compat::GetHeadless().MoveMouse(compat::Point{2, 2});
    compat::GetHeadless().Advance(0.1);
}

std::vector<ZVAtom*> AtomsOf(const Document* document)
{
    std::vector<ZVAtom*> atoms;
    for (ZVObject* object : document->GetMainPage()->GetObjects())
        if (auto* atom = dynamic_cast<ZVAtom*>(object))
            atoms.push_back(atom);
    return atoms;
}

// A new document with one click of the tool at its (3000, 3000); null when no document came.
Document* NewDocumentClickedWith(const char* tool)
{
    if (RunNamed("newDocument") != 0 || !FrontDocument() || RunNamed(tool) != 0)
        return nullptr;
    Document* document = FrontDocument();
    ClickAt(document, 3000, 3000);
    return document;
}

// Save As through the save sheet, to that file in that format. A format that keeps less than the
// drawing asks first; the answer is to go on.
compat::OSStatus SaveAsIn(const fs::path& file, const char (&type)[5])
{
    AnswerNextSaveSheet(file, SaveFormatIndex(compat::FourCC(type)));
    ScriptedAnswers answers({1});
    const compat::OSStatus status = RunNamed("saveDocumentAs");
    while (compat::GetHeadless().TakeAnswer()) { }
    return status;
}

// obabel's canonical SMILES and formula of the file's first structure, in that format (the
// formula is the last word: a title, when there is one, comes first).
std::pair<std::string, std::string> ObabelReads(const fs::path& file, const std::string& format)
{
    auto firstWord = [](const std::string& text) {
        std::istringstream words(text);
        std::string word;
        words >> word;
        return word;
    };
    auto lastWord = [](const std::string& text) {
        std::istringstream words(text);
        std::string word;
        std::string last;
        while (words >> word)
            last = word;
        return last;
    };
    const std::string quoted = "'" + file.string() + "'";
    return {firstWord(CommandOutput("obabel -i" + format + " " + quoted + " -l 1 -ocan -xn 2>/dev/null")),
            lastWord(CommandOutput("obabel -i" + format + " " + quoted + " -l 1 -otxt --append formula 2>/dev/null"))};
}

// Benzene from the ring tool, a two-bond chain from the bond tool on one of its atoms, and the
// chain's atoms typed to N and O: the analysis commands say N-phenylhydroxylamine, each chemistry
// format the save sheet offers reads back in obabel as that structure, and the program's own
// formats reopen to the drawing.
TEST(TourRoad, ADrawnRingAndChainWithTypedAtomsSaveAsTheDrawnStructureInEveryFormat)
{
    ASSERT_EQ(std::system("command -v obabel >/dev/null 2>&1"), 0) << "obabel is missing";
    const std::size_t alertsBefore = compat::ShownAlerts().size();
    Document* document = NewDocumentClickedWith("chooseRingTool_Benzene");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(AtomsOf(document).size(), 6u);
    ASSERT_EQ(RunNamed("chooseBondTool_Solid"), 0);
    const ZVAtom* ringAtom = AtomsOf(document).front();
    ClickAt(document, ringAtom->GetPos().x, ringAtom->GetPos().y);
    const ZVAtom* middle = AtomsOf(document).back();
    ClickAt(document, middle->GetPos().x, middle->GetPos().y);
    const std::vector<ZVAtom*> atoms = AtomsOf(document);
    ASSERT_EQ(atoms.size(), 8u);
    TypeOnAtom(document, *atoms[7], "o");
    TypeOnAtom(document, *atoms[6], "n");
    EXPECT_EQ(CountPageObjects(document).atoms, 8);

    for (const char* command : {"insertChemicalFormula", "convertStructureToName"}) {
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunNamed(command), 0) << command;
        compat::GetHeadless().Advance(0.5);
    }
    const std::vector<std::string> lines = CaptionLines(document);
    for (const char* line : {"Chemical Formula: C6H7NO", "N-phenylhydroxylamine"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << ::testing::PrintToString(lines);

    const fs::path folder = ScratchFolder() / "tour";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const struct {
        const char type[5];
        const char* file;
        const char* obabelFormat;  // null: the program's own format, reopened
    } rows[] = {
        {"ZVTS", "drawn.zvx", nullptr}, {"ZvxM", "drawn.zvxml", nullptr}, {"CML ", "drawn.cml", "cml"},
        {"mMOL", "drawn.mol", "mol"},   {"m300", "drawn3.mol", "mol"},    {"mSDF", "drawn.sdf", "sdf"},
        {"SMI~", "drawn.smi", "smi"},   {"InCh", "drawn.inchi", "inchi"},
    };
    for (const auto& row : rows) {
        const fs::path saved = folder / row.file;
        EXPECT_EQ(SaveAsIn(saved, row.type), 0) << row.file;
        ASSERT_TRUE(fs::exists(saved)) << row.file;
        if (row.obabelFormat) {
            const auto [smiles, formula] = ObabelReads(saved, row.obabelFormat);
            EXPECT_EQ(smiles, "ONc1ccccc1") << row.file;
            EXPECT_EQ(formula, "C6H7NO") << row.file;
        }
    }
    EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
    ASSERT_TRUE(CloseAllWithoutSaving());

    for (const char* own : {"drawn.zvx", "drawn.zvxml"}) {
        const Opened reopened = OpenThroughProgram(folder / own);
        ASSERT_NE(reopened.document, nullptr) << own << ": " << reopened.error;
        EXPECT_EQ(reopened.alerts, std::vector<std::string>{}) << own;
        const Counts counts = CountPageObjects(reopened.document);
        EXPECT_EQ(counts.atoms, 8) << own;
        EXPECT_EQ(counts.bonds, 8) << own;
        EXPECT_EQ(CaptionLines(reopened.document), lines) << own;
        ASSERT_TRUE(CloseAllWithoutSaving());
    }
}

// The separate marks of the picture: groups of dark pixels that touch (sideways or corner to
// corner).
int DarkMarks(cairo_surface_t* picture)
{
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    // Dark and opaque (a picture with a clear background has its ink opaque only).
    auto dark = [&](int x, int y) {
        const unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
        return p[3] > 0x80 && p[0] < 0x80 && p[1] < 0x80 && p[2] < 0x80;
    };
    std::vector<char> seen(static_cast<std::size_t>(width) * height);
    int marks = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (seen[static_cast<std::size_t>(y) * width + x] || !dark(x, y))
                continue;
            ++marks;
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[static_cast<std::size_t>(y) * width + x] = 1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        char& mark = seen[static_cast<std::size_t>(ny) * width + nx];
                        if (!mark && dark(nx, ny)) {
                            mark = 1;
                            stack.emplace_back(nx, ny);
                        }
                    }
            }
        }
    return marks;
}

// A bond to an atom typed to O, exported as a PNG picture and as PDF: the bond stops short of
// the label "OH" as it does in the window, so the line, the O and the H are three marks apart;
// a bond run through the label would join the line and the O.
TEST(TourRoad, AnExportedPictureStopsTheBondShortOfTheAtomLabel)
{
    Document* document = NewDocumentClickedWith("chooseBondTool_Solid");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(AtomsOf(document).size(), 2u);
    TypeOnAtom(document, *AtomsOf(document)[1], "o");
    ASSERT_EQ(AtomsOf(document)[1]->GetLabel() ? AtomsOf(document)[1]->GetLabel()->GetText() : "", "OH");

    const fs::path folder = ScratchFolder() / "tour-picture";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const struct {
        const char type[5];
        const char* file;
        bool pdf;
    } rows[] = {{"PNGf", "methanol.png", false}, {"PDF ", "methanol.pdf", true}};
    for (const auto& row : rows) {
        const fs::path saved = folder / row.file;
        EXPECT_EQ(SaveAsIn(saved, row.type), 0) << row.file;
        ASSERT_TRUE(fs::exists(saved)) << row.file;
        fs::path png = saved;
        if (row.pdf) {
            const fs::path stem = folder / "methanol-pdf";
            ASSERT_EQ(
                std::system(
                    ("pdftoppm -png -r 150 -singlefile '" + saved.string() + "' '" + stem.string() + "'").c_str()),
                0);
            png = stem.string() + ".png";
        }
        const compat::SurfacePtr picture = ReadPicture(png);
        ASSERT_NE(picture, nullptr) << row.file;
        EXPECT_EQ(DarkMarks(picture.get()), 3) << row.file;
    }
    ASSERT_TRUE(CloseAllWithoutSaving());
}

// The first line of a file read as text.
std::string FirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// Saved under one name and then as a molfile and an SD file under others: each title line holds
// the name it is saved under (the file name, as the document takes it), never the one before.
TEST(TourRoad, AMolfileOrSDFileSavedAfterAnotherFormatIsTitledWithItsOwnName)
{
    Document* document = NewDocumentClickedWith("chooseRingTool_Benzene");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(AtomsOf(document).size(), 6u);

    const fs::path folder = ScratchFolder() / "tour-title";
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_EQ(SaveAsIn(folder / "out3.cml", "CML "), 0);
    const struct {
        const char type[5];
        const char* file;
        const char* title;
    } rows[] = {{"mMOL", "out5", "out5"}, {"m300", "out6.mol", "out6.mol"}, {"mSDF", "out7.sdf", "out7.sdf"}};
    for (const auto& row : rows) {
        const fs::path saved = folder / row.file;
        EXPECT_EQ(SaveAsIn(saved, row.type), 0) << row.file;
        ASSERT_TRUE(fs::exists(saved)) << row.file;
        EXPECT_EQ(FirstLine(saved), row.title) << row.file;
    }
    ASSERT_TRUE(CloseAllWithoutSaving());
}

}  // namespace tourroad
