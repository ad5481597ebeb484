// Opening files by content: the signature table, the quick content tests of the open dialog, the
// whole-file reader and the open road's bookkeeping of file, save type, stationery and recent
// files.
#include "OpenFile.h"

#include "AppModelTestBed.h"
#include "CwFile.h"
#include "DocumentFiles.h"
#include "ErrorReporting.h"
#include "FontConversionTable.h"
#include "HexBytes.h"
#include "Page.h"
#include "PasteTestKit.h"
#include "ResourceStrings.h"
#include "ZvShellService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace testbed;

namespace {

// The first match wins. libmagic's `file` agrees on the GIF, TIFF, PDF and EPS rows; it names no
// JPEG or PNG from so few bytes.
TEST(OpenFileSignatures, TableOfFirstBytes)
{
    // Several rows stand one byte apart to fix the shortest accepted input: FF D8 gives 0 and a
    // third byte FF gives JPEG, the eight PNG bytes need a ninth, and the four TIFF bytes need a
    // fifth. The TIFF mark must also agree with its byte order, so 49 49 goes with 2A 00 and 4D 4D
    // with 00 2A. Bytes that include zeros go through Hex, because a plain literal would end at
    // its first zero.
    const struct {
        std::string bytes;
        FinderFileType type;
    } rows[] = {
        {"%!PS-Adobe-3.0 EPSF-3.0\n", FileTypeCode("EPSF")},
        {"%PDF-1.4\n", FileTypeCode("PDF ")},
        {Hex("FF D8"), 0},
        {Hex("FF D8 FF"), FileTypeCode("JPEG")},
        {"GIF87a", FileTypeCode("GIFf")},
        {"GIF89a....", FileTypeCode("GIFf")},
        {"GIF88a", 0},
        {Hex("89 50 4E 47 0D 0A 1A 0A"), 0},
        {Hex("89 50 4E 47 0D 0A 1A 0A 00"), FileTypeCode("PNGf")},
        {Hex("49 49 2A 00 08"), FileTypeCode("TIFF")},
        {Hex("4D 4D 00 2A 00"), FileTypeCode("TIFF")},
        {Hex("49 49 00 2A 00"), 0},
        {Hex("49 49 2A 00"), 0},
        {"", 0},
        {"%", 0},
        {"VjZV0100", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SignatureFileType(row.bytes), row.type) << ToHex(row.bytes);
}

TEST(OpenFileSignatures, FASTAKindFromTheSequenceLetters)
{
    // Blank space before the > is skipped, but sequence letters before it are not.
    EXPECT_TRUE(LooksLikeFASTA("  \n>seq1\nACGT\n"));
    EXPECT_FALSE(LooksLikeFASTA("ACGT\n>seq1\n"));
    EXPECT_FALSE(LooksLikeFASTA(""));
    // Header letters do not count.
    EXPECT_EQ(FASTAKindOf(">protein kinase\nacgtn\nACG\n"), "DNA");
    EXPECT_EQ(FASTAKindOf(">x\r\nACGU\r\n"), "RNA");
    // M, K and V also exist as nucleotide ambiguity codes, so this row guards against reading a
    // protein as DNA.
    EXPECT_EQ(FASTAKindOf(">x\nMKV*\n"), "AA1");
}

TEST(OpenFileContent, ProgramsOwnFormats)
{
    EXPECT_TRUE(IsZelvaneContent("VjZV0100\x01\x02"));
    // After a V the second byte decides: 1 and a are accepted, 0 and b are refused, and a V alone
    // is too short.
    EXPECT_TRUE(IsZelvaneContent("V1"));
    EXPECT_TRUE(IsZelvaneContent("Va"));
    EXPECT_FALSE(IsZelvaneContent("V0"));
    EXPECT_FALSE(IsZelvaneContent("Vb"));
    EXPECT_FALSE(IsZelvaneContent("V"));
    EXPECT_FALSE(IsZelvaneContent(""));
    EXPECT_TRUE(IsZelvaneContent("<?xml version=\"1.0\"?><ZVXML>"));
    // The root must begin within the first 256 bytes.
    const std::string late = "<?xml version=\"1.0\"?>" + std::string(240, ' ') + "<ZVXML></ZVXML>";
    // The declaration takes 21 bytes, the blanks 240 and the two tags 15. The root therefore
    // begins at offset 261, just past the limit.
    ASSERT_EQ(late.size(), 276u);
    EXPECT_FALSE(IsZelvaneContent(late));
    EXPECT_FALSE(IsZelvaneContent("<?xml version=\"1.0\"?><cml/>"));
}

TEST(OpenFileContent, JCampLabelAtALineStart)
{
    EXPECT_TRUE(IsJCampContent("##JCAMP-DX=4.24\n"));
    // Case, a missing hyphen, leading blank lines and a space after the equals sign do not matter,
    // but the label must open its line.
    EXPECT_TRUE(IsJCampContent("\r\n##jcamp-dx= 5.0"));
    EXPECT_TRUE(IsJCampContent("##TITLE=x\n##JcampDX=4.24"));
    EXPECT_FALSE(IsJCampContent("##TITLE=x ##JCAMP-DX=4.24"));
    // The label starts a line here too, but at offset 601, beyond the stretch that is searched.
    EXPECT_FALSE(IsJCampContent(std::string(600, ' ') + "\n##JCAMP-DX=4.24"));
    EXPECT_FALSE(IsJCampContent(""));
}

// Reports success for the window update, so an open can run to its end without a real window, and
// keeps the names sent to the recent files list.
class OpenShell : public TestShell {
public:
    std::int16_t UpdateDocWindow(Document&, const WindowInfo&) override { return 0; }
    void MRU_AddItem(const CwFile& file) override { recent.push_back(file.GetName()); }
    std::vector<std::string> recent;
};

class OpenFileTest : public ::testing::Test {
protected:
    OpenFileTest()
    {
        // A static initialiser runs once per process, so the resource file is opened for the first
        // test and shared by the later ones.
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        std::filesystem::create_directories(m_folder);
    }
    ~OpenFileTest() override
    {
        // The overload taking an error code does not throw when removal fails, which matters
        // inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CwFile FileWith(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a CwFile is pointed at them. Binary mode keeps the line ends as given.
        std::ofstream(path, std::ios::binary) << bytes;
        CwFile file;
        file.SetFullPathName(path.string());
        return file;
    }

    // The order of these members matters. Each double is made before the slot that installs it,
    // and the document comes after the slots, so it is built with the doubles in place and
    // destroyed before they are taken out.
    TestServices services;
    std::shared_ptr<OpenShell> shell = std::make_shared<OpenShell>();
    std::shared_ptr<NoNicknames> labels = std::make_shared<NoNicknames>();
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    ScopedService<ZvTextObjectService> labelsSlot{ZvServices::TextObjects(), labels};
    PasteServices paste;
    std::shared_ptr<HotkeyPreferences>& preferences = paste.preferences;
    TestDocument document;
    Page& page = document.NewPage();
    // The process id keeps test programs running side by side from deleting each other's folder.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("openfile-" + std::to_string(::getpid()));
};

TEST_F(OpenFileTest, QuickContentTestsReadTheFile)
{
    CwFile zvx = FileWith("a.zvx", "VjZV0100 and more");
    CwFile empty = FileWith("empty.zvx", "");
    CwFile jdx = FileWith("s.jdx", "\n##JCAMP-DX=4.24\n");
    CwFile missing;
    missing.SetFullPathName((m_folder / "none").string());
    // The content decides here, not the extension: empty.zvx carries the same extension and is
    // refused.
    EXPECT_TRUE(CheckZelvaneByExt(&zvx));
    EXPECT_FALSE(CheckZelvaneByExt(&empty));
    EXPECT_FALSE(CheckZelvaneByExt(&missing));
    EXPECT_FALSE(CheckZelvaneByExt(&jdx));
    EXPECT_TRUE(CheckJCamp(&jdx));
    EXPECT_FALSE(CheckJCamp(&missing));
    // The quick test must close what it opened, so the real open starts from a closed file.
    EXPECT_FALSE(zvx.IsDataForkOpen());
}

TEST_F(OpenFileTest, ReadFileBufferReadsWholeOrRefusesTooLarge)
{
    CwFile file = FileWith("big.mol", "0123456789");
    // The old text shows that the buffer is replaced and not appended to.
    std::string bytes = "old";
    EXPECT_EQ(ReadFileBuffer(&file, bytes), 0);
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_FALSE(file.IsDataForkOpen());

    // The file holds ten bytes, so a limit of nine is exceeded by one.
    EXPECT_EQ(ReadFileBuffer(&file, bytes, 9), 941);
    EXPECT_EQ(GetOneStringError(),
              Rsrc_GetString(531, "big.mol", Rsrc_GetString(532), "exceeds the maximum size supported", ""));
    EXPECT_FALSE(file.IsDataForkOpen());

    CwFile missing;
    missing.SetFullPathName((m_folder / "none").string());
    EXPECT_NE(ReadFileBuffer(&missing, bytes), 0);
}

TEST_F(OpenFileTest, ASuccessfulOpenSettlesFileSaveTypeUndoAndRecentFiles)
{
    CwFile file = FileWith("ethane.mol", kEthaneMolfile);
    // Marked as modified first, so the clean state checked below must come from the open itself.
    document.SetModified();
    ASSERT_EQ(ZVOpenFile(&document, &file, false, 0), 0);
    EXPECT_EQ(page.Atoms().size(), 2u);
    ASSERT_NE(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetCurFile()->GetName(), "ethane.mol");
    EXPECT_EQ(document.GetFileType(), FileTypeCode("mMOL"));
    // The detected type is also written back into the caller's file object.
    EXPECT_EQ(file.type, FileTypeCode("mMOL"));
    EXPECT_GE(services.selections->undoStackClears, 1);
    EXPECT_EQ(shell->recent, std::vector<std::string>{"ethane.mol"});
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(labels->genericLoads, 1);
    EXPECT_FALSE(document.IsUndoDisabled());
}

TEST_F(OpenFileTest, APartNotBuiltIsNamedInsteadOfCallingTheFileUnreadable)
{
    CwFile file = FileWith("ethane.mol", kEthaneMolfile);
    // Empties the graphics slot for this scope. The exception must reach the caller and not be
    // turned into an error code that blames the file.
    ScopedService<ZvGraphicService> none{ZvServices::Graphics(), nullptr};
    EXPECT_THROW(ZVOpenFile(&document, &file, false, 0), MissingService);
}

TEST_F(OpenFileTest, PlainTextOfAFASTARecordOpensAsASequence)
{
    CwFile file = FileWith("reads.txt", ">read one\nACGT\n");
    ASSERT_EQ(ZVOpenFile(&document, &file, false, 0), 0);
    // Four letters give six atoms, so the opening adds two of its own.
    EXPECT_EQ(page.Atoms().size(), 6u);
    // Sequences cannot be saved back in their own format.
    EXPECT_EQ(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetFileType(), 0u);
}

TEST_F(OpenFileTest, FailuresDropTheFileAndNameUnreopenableTypes)
{
    CwFile picture = FileWith("broken.bmp", "BM but nothing else");
    EXPECT_EQ(ZVOpenFile(&document, &picture, false, 0), 536);
    EXPECT_EQ(document.GetCurFile(), nullptr);
    EXPECT_TRUE(shell->recent.empty());

    // Ring bond 1 is opened and never closed, so the text is not a valid SMILES string.
    CwFile smiles = FileWith("bad.smi", "C1NC");
    EXPECT_EQ(ZVOpenFile(&document, &smiles, false, FileTypeCode("SMI~")), 941);
}

TEST_F(OpenFileTest, ARevertThatCannotReadLeavesTheDocument)
{
    CwFile file = FileWith("ethane.mol", kEthaneMolfile);
    ASSERT_EQ(ZVOpenFile(&document, &file, false, 0), 0);
    const std::string name = document.GetName();
    std::filesystem::remove(m_folder / "ethane.mol");
    CwFile gone;
    gone.SetFullPathName((m_folder / "ethane.mol").string());
    EXPECT_NE(ZVOpenFile(&document, &gone, true, 0), 0);
    EXPECT_EQ(document.GetName(), name);
    ASSERT_NE(document.GetCurFile(), nullptr);
    // The atoms survive, so a revert must not cost the document its contents when the file cannot
    // be read.
    EXPECT_EQ(page.Atoms().size(), 2u);
}

TEST_F(OpenFileTest, AStationeryPadBecomesUntitledAndTheDefaultPad)
{
    const std::string zvxml = "<?xml version=\"1.0\"?><ZVXML><page id=\"1\"><fragment id=\"2\">"
                              "<n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 0\"/><b id=\"5\" B=\"3\" E=\"4\"/>"
                              "</fragment></page></ZVXML>";
    CwFile pad = FileWith("pad.zvxml", zvxml);
    // The stationery mark cannot be stored on every file system, and without it the file would
    // open as an ordinary document.
    if (pad.MakeStationery(true) != 0)
        GTEST_SKIP() << "the scratch folder keeps no extended attributes";
    // Clears any pad recorded earlier, so the one found below was recorded by this open.
    SetLastStationeryPadForTesting(nullptr);
    preferences->values["openingStationeryChangesDefault"] = ZVVariant(true);
    document.SetName("Before");
    ASSERT_EQ(ZVOpenFile(&document, &pad, false, FileTypeCode("ZvxM")), 0);
    // The pad is remembered as stationery and not as the current file, which keeps the document
    // separate from the pad it came from.
    EXPECT_EQ(document.GetCurFile(), nullptr);
    ASSERT_NE(document.GetStationeryFile(), nullptr);
    EXPECT_EQ(document.GetStationeryFile()->GetName(), "pad.zvxml");
    // A search from the end limited to position 0 is a test for the prefix. The number after it is
    // left open.
    EXPECT_EQ(document.GetName().rfind("Untitled-", 0), 0u) << document.GetName();
    CwFile last;
    ASSERT_EQ(GetLastStationeryPad(last), 0);
    EXPECT_EQ(last.GetName(), "pad.zvxml");

    // By revert the document keeps its name and the default stays.
    SetLastStationeryPadForTesting(nullptr);
    document.SetName("Kept");
    ASSERT_EQ(ZVOpenFile(&document, &pad, true, FileTypeCode("ZvxM")), 0);
    EXPECT_EQ(document.GetName(), "Kept");
    // A nonzero result means that no pad is recorded, so the revert did not set one.
    EXPECT_NE(GetLastStationeryPad(last), 0);
}

}  // namespace
