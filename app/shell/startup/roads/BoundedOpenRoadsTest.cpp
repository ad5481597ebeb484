// Files that ask for more than the program holds, opened as a user opens them: each open ends in
// its reader's own message, no window is left behind, and the program goes on opening files; the
// same text pasted as a structure ends in the same message. And files that open to nothing keep
// their answers: a binary document whose top object is a page pastes nothing, an SD file without a
// molecule opens empty, three failed records stop the read.
#include "GuiMenus.h"
#include "OpenFile.h"
#include "ProgramRoads.h"

#include "compatScrap.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

bool AnyAlertSays(const std::vector<std::string>& alerts, const std::string& text)
{
    return std::any_of(alerts.begin(), alerts.end(),
                       [&](const std::string& alert) { return alert.find(text) != std::string::npos; });
}

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string LargeZVXML(std::size_t nodes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ZVXML>\n<page id=\"1\">\n<fragment id=\"2\">\n" +
        Repeated("<n p=\"100 120\"/>\n", nodes) + "</fragment>\n</page>\n</ZVXML>\n";
}

struct TooLarge {
    const char* name;  // the test's name, and the file's stem
    const char* extension;
    std::string (*content)();
    std::string message;  // what the alert and the headless run's error stream say
};

void PrintTo(const TooLarge& file, std::ostream* out) { *out << file.name; }

std::vector<TooLarge> TooLargeFiles()
{
    return {
        // A 1 MB chain: a million atoms and as many bonds.
        {"SMILESChain", ".smi", [] { return std::string(1 << 20, 'C') + "\n"; },
         "the SMILES string is too large: it holds more than " + std::to_string(kMaxOpenObjects) + " atoms and bonds"},
        // Two atom ids beside a million element types.
        {"CMLArraysOfUnequalLength", ".cml",
         [] {
             return "<cml><molecule id=\"m\"><atomArray atomID=\"a1 a2\" elementType=\"" + Repeated("C ", 1000000) +
                 "\"/></molecule></cml>\n";
         },
         "The CML data is too large"},
        {"ZVXMLOfTooManyObjects", ".zvxml", [] { return LargeZVXML(std::size_t(kMaxOpenObjects) + 10); },
         "The document is too large: it holds more than " + std::to_string(kMaxOpenObjects) + " objects."},
        // One atom line more than the budget: refused when the block is counted, before it is read.
        {"ChemNoteOfTooManyAtoms", ".msm",
         [] { return "! Polygen\n* Atom#\n" + Repeated("1 C\n", std::size_t(kMaxOpenObjects) + 1) + "*\n"; },
         "The connection table is too large: it holds more than " + std::to_string(kMaxOpenObjects) +
             " atoms and bonds."},
        {"InChIOfAMillionCharacters", ".inchi",
         [] { return "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3/b" + std::string(1 << 20, '1') + "\n"; },
         "The InChI text is too large: it is longer than 65536 characters."},
    };
}

class OpenTooLarge : public ::testing::TestWithParam<TooLarge> {
protected:
    void TearDown() override { EXPECT_TRUE(CloseAllDocuments()); }
};

TEST_P(OpenTooLarge, EndsInTheReadersMessageAndTheProgramGoesOn)
{
    const TooLarge& file = GetParam();
    const fs::path path = WriteScratchFile(std::string(file.name) + file.extension, file.content());
    Document* front = FrontDocument();
    const Opened opened = OpenThroughProgram(path);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 941);
    EXPECT_TRUE(AnyAlertSays(opened.alerts, file.message)) << ::testing::PrintToString(opened.alerts);
    EXPECT_EQ(opened.document, nullptr);
    EXPECT_EQ(FrontDocument(), front) << "no window is left for the failed open";

    const Opened next = OpenThroughProgram(Fixture("ethanol.smi"));
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(CountPageObjects(next.document).atoms, 3);

    const ProgramRun run = RunProgramHeadless(file.name, {path});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(file.message), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Files, OpenTooLarge, ::testing::ValuesIn(TooLargeFiles()),
                         [](const ::testing::TestParamInfo<TooLarge>& info) { return std::string(info.param.name); });

// Text on the clipboard pasted as a structure goes through the readers with the same budget and
// says the same; the document stays empty and takes the next paste.
TEST(PasteTooLarge, EndsInTheReadersMessage)
{
    const struct {
        const char* command;
        std::string text;
        std::string message;
    } cases[] = {
        {"pasteAsSMILES", std::string(1 << 20, 'C'),
         "the SMILES string is too large: it holds more than " + std::to_string(kMaxOpenObjects) + " atoms and bonds"},
        {"pasteAsInChi", "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3/b" + std::string(1 << 20, '1'),
         "The InChI text is too large: it is longer than 65536 characters."},
        {"pasteAsZvxml", LargeZVXML(std::size_t(kMaxOpenObjects) + 10),
         "The document is too large: it holds more than " + std::to_string(kMaxOpenObjects) + " objects."},
    };
    const auto putText = [](const std::string& text) {
        compat::ClearCurrentScrap();
        compat::ScrapRef scrap = nullptr;
        compat::GetCurrentScrap(scrap);
        return compat::PutScrapFlavor(scrap, compat::FourCC("TEXT"), 0, static_cast<long>(text.size()), text.data());
    };
    ASSERT_EQ(RunCommand(GetCommandForName("newDocument")), 0);
    Document* document = FrontDocument();
    ASSERT_NE(document, nullptr);
    for (const auto& c : cases) {
        ASSERT_EQ(putText(c.text), compat::noErr) << c.command;
        const std::size_t before = compat::ShownAlerts().size();
        EXPECT_EQ(RunCommand(GetCommandForName(c.command)), 0) << c.command;
        const std::vector<std::string> alerts = AlertsSince(before);
        EXPECT_TRUE(AnyAlertSays(alerts, c.message)) << c.command << ::testing::PrintToString(alerts);
        const Counts counts = CountPageObjects(document);
        EXPECT_EQ(counts.atoms + counts.bonds + counts.others, 0) << c.command;
    }
    ASSERT_EQ(putText("CCO"), compat::noErr);
    EXPECT_EQ(RunCommand(GetCommandForName("pasteAsSMILES")), 0);
    EXPECT_EQ(CountPageObjects(document).atoms, 3);
    EXPECT_TRUE(CloseAllWithoutSaving());
}

// A structure the readers allow but the 2D layout cannot place: the atoms are built, the layout
// refuses, and the half-built page is torn down with its document; the message says why.
TEST(OpenTooLargeToLayOut, TheHalfBuiltPageGoesWithItsDocument)
{
    const fs::path path = WriteScratchFile("chain25000.smi", std::string(25000, 'C') + "\n");
    Document* front = FrontDocument();
    const Opened opened = OpenThroughProgram(path);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 941);
    EXPECT_TRUE(AnyAlertSays(opened.alerts, "The structure could not be laid out: 25000 atoms have no coordinates"))
        << ::testing::PrintToString(opened.alerts);
    EXPECT_EQ(opened.document, nullptr);
    EXPECT_EQ(FrontDocument(), front);
    EXPECT_TRUE(CloseAllDocuments());
}

// Files that open to nothing keep the answers their reading gives.
TEST(OpenToNothing, ABinaryDocumentWhoseTopObjectIsAPagePastesNothing)
{
    // The signature, then a page record (tag 0x8001) where the document's objects begin.
    const std::string pageFirst("VjZV0100\x04\x03\x02\x01\0\0\0\0\0\0\0\0\0\0\0\x80\0\0\0\0\x01\x80\x01\0\0\0\0\0\0\0",
                                36);
    const fs::path path = WriteScratchFile("page_first.zvx", pageFirst);
    const Opened opened = OpenThroughProgram(path);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.status, 0);
    EXPECT_EQ(opened.alerts, std::vector<std::string>{});
    ASSERT_NE(opened.document, nullptr);
    const Counts counts = CountPageObjects(opened.document);
    EXPECT_EQ(counts.atoms + counts.bonds + counts.others, 0);
    EXPECT_TRUE(CloseAllDocuments());
}

TEST(OpenToNothing, AnSDFileStopsAfterThreeFailedRecordsInARow)
{
    const std::string junk = "not a molfile\nat all\n\n\n$$$$\n";
    const std::string aspirin = [] {
        std::ifstream in(Fixture("aspirin_obabel.mol"));
        std::ostringstream text;
        text << in.rdbuf();
        return text.str() + "$$$$\n";
    }();
    struct Case {
        const char* name;
        std::string content;
        std::int16_t status;
        int atoms;
    };
    const Case cases[] = {
        {"no_molecule.sdf", ">  <NAME>\nnothing\n\n$$$$\n", 0, 0},
        {"two_failed.sdf", junk + junk + aspirin, 0, 13},
        {"failed_between.sdf", junk + junk + aspirin + junk + junk + aspirin, 0, 26},
        {"three_failed.sdf", junk + junk + junk + aspirin, 941, 0},
    };
    for (const Case& c : cases) {
        const Opened opened = OpenThroughProgram(WriteScratchFile(c.name, c.content));
        EXPECT_EQ(opened.error, "") << c.name;
        EXPECT_EQ(opened.status, c.status) << c.name;
        if (c.status == 0) {
            EXPECT_EQ(opened.alerts, std::vector<std::string>{}) << c.name;
            ASSERT_NE(opened.document, nullptr) << c.name;
            EXPECT_EQ(CountPageObjects(opened.document).atoms, c.atoms) << c.name;
        } else {
            EXPECT_TRUE(AnyAlertSays(opened.alerts, "Unknown error while parsing SDfile"))
                << c.name << ::testing::PrintToString(opened.alerts);
            EXPECT_EQ(opened.document, nullptr) << c.name;
        }
        EXPECT_TRUE(CloseAllDocuments()) << c.name;
    }
}

}  // namespace
