// Saving a selection in a chosen type: the roads and the type codes files get, export flags,
// Base64, the document's bookkeeping, the warning check, safe save and the first failure,
// companions, split EPS parts, and the comment prompt.

#include "AppModelTestBed.h"
#include "CommandOutput.h"

#include "MoleculeAnalyzer.h"
#include "SaveSpecifiedType.h"
#include "Splitter.h"
#include "ZvDialogService.h"
#include "ZvTemplateService.h"

#include "CwFile.h"
#include "MacError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testbed;

namespace {

// Packs four characters into one code, the first in the highest byte: "EPSF" gives 0x45505346. The
// casts through uint8_t keep a character above 0x7F from spreading its sign over the higher bytes.
// The string must hold at least four characters, so short codes are padded, as in "PDF ".
constexpr FinderFileType Code(const char* c)
{
    return (FinderFileType(std::uint8_t(c[0])) << 24) | (FinderFileType(std::uint8_t(c[1])) << 16) |
        (FinderFileType(std::uint8_t(c[2])) << 8) | FinderFileType(std::uint8_t(c[3]));
}

// Reads in binary so that "\r\n" reaches the comparison unchanged. A file that cannot be opened
// reads as an empty string, the same as an empty file.
std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Conversion: the bytes the test sets, or its failure; each call recorded.
class RecordingExport : public ZvFileTypeService {
public:
    std::int16_t ConvertTo(std::uint32_t type, const ZvSelection&, std::ostream* out, long flags, double,
                           double) override
    {
        // Recorded before the failure is looked at, so a refused conversion still counts as a
        // call. On failure nothing is written to the stream.
        calls.push_back({type, flags});
        if (failure != 0)
            return failure;
        *out << bytes;
        return 0;
    }
    void SaveSpecifiedTypeImpl(const ZvSelection&, std::uint32_t, CwFile*, int, double, double, bool,
                               Document*) override
    {
        ++impls;
    }
    void SaveEPSFRectImpl(Page&, CwFile* file, std::uint32_t, const qk::RectTemplate<double>& area, std::int16_t&,
                          const ZvSelection&) override
    {
        // The name is stored as a string at the time of the call, so renaming the same CwFile for
        // the next part does not alter the parts already noted.
        parts.push_back({file->GetName(), area});
    }
    struct Call {
        std::uint32_t type;
        long flags;
    };
    struct Part {
        std::string name;
        qk::RectTemplate<double> area;
    };
    std::vector<Call> calls;
    std::vector<Part> parts;
    std::string bytes = "converted";
    std::int16_t failure = 0;
    int impls = 0;
};

// The safe-save protocol: an existing target is written as "ZV_Temp.0" beside it and swapped in
// on success, deleted on failure.
class SafeSaveShell : public TestShell {
public:
    // A set openFailure returns before the file or the remembered target is touched. Otherwise
    // TestExist() == 0 is the case of an existing target: its full path is kept first, because
    // SetName then points the CwFile at the temporary name. A new file is opened directly under
    // its own name.
    std::int16_t SafeOpen(Document&, CwFile& writtenFile) override
    {
        CwFile* file = &writtenFile;
        if (openFailure != 0)
            return openFailure;
        // Clears what an earlier save remembered. A stale path here would make the exchange for a
        // new file rename it over the older target.
        target.reset();
        if (file->TestExist() == 0) {
            target = file->GetFullPathName();
            file->SetName("ZV_Temp.0");
        }
        return file->Open(0);
    }
    // Ends what SafeOpen began, in one of three ways. A non-zero status deletes whatever path the
    // file now has, temporary or new. Zero with a remembered target renames the temporary file
    // over it. Zero without a target leaves the file where it was written.
    std::int16_t ExchangeTempFile(std::int16_t status, CwFile& writtenFile) override
    {
        CwFile* file = &writtenFile;
        exchanges.push_back(status);
        const std::string written = file->GetFullPathName();
        if (status != 0) {
            std::filesystem::remove(written);
        } else if (target) {
            std::filesystem::rename(written, *target);
            // The CwFile still carries the temporary name after the rename; putting the target's
            // path back lets callers read the saved file through the same object.
            file->SetFullPathName(*target);
        }
        target.reset();
        return 0;
    }
    // The type is set before the file is copied, so the document's own CwFile carries it as well.
    // A prepareFailure is reported only after both have happened.
    std::int16_t PrepareWritingFile(Document& document, CwFile& file, bool stationery) override
    {
        file.type = stationery ? Code("sVTS") : Code("ZVTS");
        document.SetCurFile(std::make_unique<CwFile>(file));
        return prepareFailure;
    }
    // The first failure wins. Close is asked only while the status is zero, and what it returns
    // becomes the status for the exchange. With -50 coming in, the exchange receives -50, deletes
    // the written file, and -50 is returned.
    std::int16_t DoneWritingFile(Document&, CwFile* file, std::int16_t status, bool, bool) override
    {
        if (file->IsDataForkOpen())
            status = status != 0 ? status : file->Close();
        return ExchangeTempFile(status, *file) != 0 && status == 0 ? -1 : status;
    }
    // Names arriving while the list is disabled are dropped, not kept for later.
    void MRU_AddItem(const CwFile& file) override
    {
        if (!mruDisabled)
            recent.push_back(file.GetName());
    }
    void SetMRUDisabled(bool disabled) override { mruDisabled = disabled; }

    // Holds a path only between the opening of an existing target and its exchange; empty means
    // the file is written under its final name.
    std::optional<std::string> target;
    std::vector<std::int16_t> exchanges;
    std::vector<std::string> recent;
    bool mruDisabled = false;
    std::int16_t openFailure = 0;
    std::int16_t prepareFailure = 0;
};

class ProgressPlatform : public TestPlatform {
public:
    // A second bar while one is open gets -128, yet the count rises for it too. So open returns to
    // zero only when CloseStatusBar has been called as often as NewStatusBar, which is what the
    // tests check after each save.
    std::int16_t NewStatusBar(const std::string&, long) override { return open++ == 0 ? 0 : -128; }
    void CloseStatusBar() override { --open; }
    int open = 0;
};

class Dialogs : public ZvDialogService {
public:
    // The answer decides the save: true means the user wants to look at the error, and the save
    // ends with -128; false lets it go on. The counter shows whether the question was asked at
    // all.
    bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer&, int) override
    {
        ++shown;
        return look;
    }
    // Cancelling is an exception here, not a return value. The answer is built from the initial
    // text, so a result of "first and more" proves that the old comment was offered for editing.
    std::string GetInputString(const std::string& initial, const std::string&, const std::string&) override
    {
        if (cancel)
            throw MacError(-128);
        return initial + " and more";
    }
    int shown = 0;
    bool look = true;
    bool cancel = false;
};

class Preferences : public TestPreferences {
public:
    bool IsVoskVersion() override { return vosk; }
    bool vosk = false;
};

class Templates : public ZvTemplateService {
public:
    std::int16_t VoskPreSaveActions(Page&, CwFile*) override { return 0; }
};

struct SaveSpecifiedTypeTest : ::testing::Test {
    // The process id and a counter that lives across fixtures give each test its own directory,
    // even when several test processes run at once. The body runs after all members are built, so
    // the page is there to receive the one object that keeps the selection from being empty.
    SaveSpecifiedTypeTest()
    {
        static int serial = 0;
        dir = std::filesystem::temp_directory_path() /
            ("tolvarine-save-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir);
        Make<TestObject>(page)->bounds = {0, 0, 100, 100};
    }
    ~SaveSpecifiedTypeTest() override { std::filesystem::remove_all(dir); }

    // Only forms the path; nothing is created on disk, so a save to a fresh name takes the road of
    // a new file.
    CwFile FileNamed(const std::string& name)
    {
        CwFile file;
        file.SetFullPathName((dir / name).string());
        return file;
    }
    // Takes the selection anew for each save. The file is passed by address and is changed by the
    // save, so tests read its type and name afterwards.
    std::int16_t Save(FinderFileType type, CwFile& file, int warn = 0, bool copy = false)
    {
        return SaveSpecifiedType(page.AllObjects(), type, &file, warn, 0, 0, copy);
    }
    // Sorted because directory iteration has no defined order. Listing the whole directory also
    // exposes a temporary file left behind.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of the members matters, as they are built downwards and destroyed upwards. Each
    // service object stands before the slot that installs it, the document comes after the slots
    // so that it lives wholly while they are in place, and page needs the document.
    TestServices services;
    std::shared_ptr<Preferences> prefs = std::make_shared<Preferences>();
    ScopedService<ZvPreferenceService> prefSlot{ZvServices::Preferences(), prefs};
    std::shared_ptr<RecordingExport> exporter = std::make_shared<RecordingExport>();
    std::shared_ptr<SafeSaveShell> shell = std::make_shared<SafeSaveShell>();
    std::shared_ptr<ProgressPlatform> platform = std::make_shared<ProgressPlatform>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    ScopedService<ZvFileTypeService> exportSlot{ZvServices::FileTypes(), exporter};
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), platform};
    ScopedService<ZvDialogService> dialogSlot{ZvServices::Dialogs(), dialogs};
    ScopedService<ZvTemplateService> templateSlot{ZvServices::Templates(), std::make_shared<Templates>()};
    TestDocument document;
    Page& page = document.NewPage();
    std::filesystem::path dir;
};

TEST_F(SaveSpecifiedTypeTest, RoadsGiveFilesTheirTypes)
{
    struct SaveSpecifiedTypeCase {
        const char* type;
        const char* fileType;
    };
    // The file's type is not always the requested one: "EPSP" is stored as "EPSF", "EPSI" and
    // "SMI~" as "TEXT", while "mMOL" keeps its own code. The blank in "CML " is part of the code.
    for (const SaveSpecifiedTypeCase& c : {SaveSpecifiedTypeCase{"EPSF", "EPSF"}, SaveSpecifiedTypeCase{"EPSP", "EPSF"},
                                           SaveSpecifiedTypeCase{"EPSI", "TEXT"}, SaveSpecifiedTypeCase{"EPST", "TEXT"},
                                           SaveSpecifiedTypeCase{"SMI~", "TEXT"}, SaveSpecifiedTypeCase{"CML ", "TEXT"},
                                           SaveSpecifiedTypeCase{"mMOL", "mMOL"}}) {
        CwFile file = FileNamed(std::string("out.") + c.type);
        EXPECT_EQ(Save(Code(c.type), file), 0) << c.type;
        EXPECT_EQ(file.type, Code(c.fileType)) << c.type;
        EXPECT_EQ(Slurp(file.GetFullPathName()), "converted") << c.type;
        // The conversion gets the requested code, not the file's type: for "EPSP" it sees "EPSP"
        // although the file becomes "EPSF".
        EXPECT_EQ(exporter->calls.back().type, Code(c.type));
        EXPECT_EQ(platform->open, 0) << "the progress bar is closed";
    }
    // EPS saves leave the bookkeeping to the platform.
    EXPECT_EQ(exporter->impls, 4);
}

TEST_F(SaveSpecifiedTypeTest, PDFFlagsFollowThePreferences)
{
    CwFile file = FileNamed("out.pdf");
    ASSERT_EQ(Save(Code("PDF "), file), 0);
    EXPECT_EQ(exporter->calls.back().flags, 48);
    // Both preferences change together, so the step from 48 to 32 shows that the bit of value 16
    // goes away, but not which of the two settings governs it.
    prefs->values["paginatePDFs"] = ZVVariant(false);
    prefs->values["embedMetadataInPDFs"] = ZVVariant(true);
    ASSERT_EQ(Save(Code("PDF "), file), 0);
    EXPECT_EQ(exporter->calls.back().flags, 32);
}

TEST_F(SaveSpecifiedTypeTest, Base64LinesOfSeventyTwo)
{
    // 54 bytes are 18 groups of three and give 18 * 4 = 72 characters, exactly one line, with no
    // empty line after it. Every six bits of 0xFF bytes are 63, which is '/'.
    EXPECT_EQ(Base64Lines(std::string(54, '\xFF')), std::string(72, '/') + "\r\n");
    // The 55th byte splits into 111111 and 110000, that is '/' and 'w', and two '=' fill the
    // group.
    EXPECT_EQ(Base64Lines(std::string(55, '\xFF')), std::string(72, '/') + "\r\n/w==\r\n");
    // The same as the system's encoder with CR added.
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>(i * 37 + 11);
    // The 300 bytes run through every byte value, since 37 is odd and the first 256 steps cannot
    // repeat modulo 256. They encode to 400 characters: five full lines and one of 40.
    const auto raw = dir / "raw";
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the command reads them.
    std::ofstream(raw, std::ios::binary) << bytes;
    std::string expected;
    for (const char c : CommandOutput("base64 -w 72 '" + raw.string() + "'"))
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Base64Lines(bytes), expected);

    prefs->values["saveZVXAsBase64"] = ZVVariant(true);
    exporter->bytes = std::string(55, '\xFF');
    CwFile file = FileNamed("doc.zvx");
    ASSERT_EQ(Save(Code("ZVTS"), file), 0);
    EXPECT_EQ(Slurp(file.GetFullPathName()), std::string(72, '/') + "\r\n/w==\r\n");
}

TEST_F(SaveSpecifiedTypeTest, CopiesLeaveTheDocumentAsItWas)
{
    // Marked first, so that the checks below can tell a mark left alone from one that was never
    // set.
    document.SetModified();
    CwFile file = FileNamed("copy.smi");
    ASSERT_EQ(Save(Code("SMI~"), file, 0, true), 0);
    // The shell would have given the document a current file if PrepareWritingFile had been
    // called; for a copy it stays null.
    EXPECT_EQ(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetFileType(), 0u);
    EXPECT_TRUE(document.IsModified());
    // A save proper makes the file the document's and, for native types, clears the mark.
    ASSERT_EQ(Save(Code("SMI~"), file), 0);
    ASSERT_NE(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetCurFile()->GetName(), "copy.smi");
    EXPECT_EQ(document.GetFileType(), Code("SMI~"));
    EXPECT_TRUE(document.IsModified());
    // Both saves are listed, so a copy also reaches the recent files although the document ignores
    // it.
    EXPECT_EQ(shell->recent, (std::vector<std::string>{"copy.smi", "copy.smi"}));
    CwFile native = FileNamed("doc.zvx");
    ASSERT_EQ(Save(Code("ZVTS"), native), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(SaveSpecifiedTypeTest, WarningsAreCheckedOnlyWhenAsked)
{
    page.AllObjects().GetAnalyzer().inError = true;
    CwFile file = FileNamed("out.smi");
    // The error is present but warn is 0, so the dialog is not consulted. The EPS save below
    // passes 1 and still does not ask.
    EXPECT_EQ(Save(Code("SMI~"), file, 0), 0);
    EXPECT_EQ(dialogs->shown, 0);
    CwFile eps = FileNamed("out.eps");
    EXPECT_EQ(Save(kTypeEPSF, eps, 1), 0);
    EXPECT_EQ(dialogs->shown, 0);
    // The user goes to look at an error: nothing is written. (The EPS save rescaled the page,
    // which drops the selection's analysis.)
    exporter->calls.clear();
    page.AllObjects().GetAnalyzer().inError = true;
    EXPECT_EQ(Save(Code("SMI~"), file, 1), -128);
    EXPECT_EQ(dialogs->shown, 1);
    EXPECT_TRUE(exporter->calls.empty());
    dialogs->look = false;
    page.AllObjects().GetAnalyzer().inError = true;
    // With look false the dialog is shown once more, making two in all, and the save then succeeds
    // in spite of the error.
    EXPECT_EQ(Save(Code("SMI~"), file, 1), 0);
    EXPECT_EQ(dialogs->shown, 2);
}

TEST_F(SaveSpecifiedTypeTest, FailuresLeaveAnExistingTargetAsItWas)
{
    const auto path = dir / "kept.smi";
    std::ofstream(path, std::ios::binary) << "old contents";
    CwFile file = FileNamed("kept.smi");
    // The target exists, so the failing conversion runs against the temporary file. The exchange
    // sees -50 and deletes that file, which is why the old contents stay and the directory holds
    // one name.
    exporter->failure = -50;
    EXPECT_EQ(Save(Code("SMI~"), file), -50);
    EXPECT_EQ(Slurp(path), "old contents");
    EXPECT_EQ(Files(), std::vector<std::string>{"kept.smi"});
    EXPECT_EQ(shell->exchanges.back(), -50);
    EXPECT_TRUE(shell->recent.empty());
    // The open's failure comes before the conversion's.
    shell->openFailure = -49;
    exporter->calls.clear();
    // A new CwFile is needed: on failure the shell deletes the temporary file but leaves the old
    // object under the temporary name.
    CwFile again = FileNamed("kept.smi");
    EXPECT_EQ(Save(Code("SMI~"), again), -49);
    EXPECT_TRUE(exporter->calls.empty());
    // Success swaps the new contents in and leaves no temporary file.
    shell->openFailure = 0;
    exporter->failure = 0;
    CwFile third = FileNamed("kept.smi");
    EXPECT_EQ(Save(Code("SMI~"), third), 0);
    EXPECT_EQ(Slurp(path), "converted");
    EXPECT_EQ(Files(), std::vector<std::string>{"kept.smi"});
}

TEST_F(SaveSpecifiedTypeTest, CompanionsGiveTheFileItsNameBack)
{
    prefs->vosk = true;
    prefs->values["saveTIFFWithZVX"] = ZVVariant(true);
    exporter->failure = -34;
    CwFile file = FileNamed("Drawing.zvx");
    EXPECT_EQ(Save(Code("ZVTS"), file), -34);
    // The failed companion stops the save; the file keeps the document's name.
    EXPECT_EQ(file.GetName(), "Drawing.zvx");
    // A single call, for TIFF, shows that the companion is written before the document and that
    // its failure keeps the document itself from being converted.
    ASSERT_EQ(exporter->calls.size(), 1u);
    EXPECT_EQ(exporter->calls[0].type, Code("TIFF"));
    // Whatever the save did to the recent list for its companions, the list must be enabled again
    // even after a failure, or later saves would go unrecorded.
    EXPECT_FALSE(shell->mruDisabled);

    exporter->failure = 0;
    prefs->values["saveMolFileWithZVX"] = ZVVariant(true);
    EXPECT_EQ(Save(Code("ZVTS"), file), 0);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Drawing.mol", "Drawing.tif", "Drawing.zvx"}));
    EXPECT_EQ(file.GetName(), "Drawing.zvx");
}

TEST_F(SaveSpecifiedTypeTest, SplittersCutTheEPSIntoNumberedParts)
{
    prefs->vosk = true;
    // With the fixture's object the page holds three, spanning 0 to 100, 300 to 400 and 700 to 800
    // from top to bottom. Splitters at 0, 250 and 600 put one in each strip; the second strip, 250
    // to 600, shrinks to 300 to 400.
    Make<TestObject>(page)->bounds = {300, 0, 400, 100};
    Make<TestObject>(page)->bounds = {700, 0, 800, 100};
    page.SetSplitters({Splitter(0, {}), Splitter(250, {}), Splitter(600, {})});
    CwFile file = FileNamed("Drawing.eps");
    ASSERT_EQ(document.SaveEPSF(&file, kTypeEPSF, {0, 0, 0, 0}), 0);
    ASSERT_EQ(exporter->parts.size(), 3u);
    EXPECT_EQ(exporter->parts[0].name, "Drawing01.eps");
    EXPECT_EQ(exporter->parts[2].name, "Drawing03.eps");
    // Each part is tightened to the objects that meet it.
    EXPECT_EQ(exporter->parts[1].area.top, 300);
    EXPECT_EQ(exporter->parts[1].area.bottom, 400);
    // The number goes before the extension, from 01, and no file with the plain name is left
    // beside the parts.
    EXPECT_EQ(Files(), (std::vector<std::string>{"Drawing01.eps", "Drawing02.eps", "Drawing03.eps"}));
}

TEST_F(SaveSpecifiedTypeTest, CancellingTheCommentKeepsIt)
{
    document.SetComment("first");
    EXPECT_EQ(document.AskForComment(), 0);
    EXPECT_EQ(document.GetComment(), "first and more");
    dialogs->cancel = true;
    // The dialog's exception comes back as a status, and the comment is replaced only after an
    // answer has been given.
    EXPECT_EQ(document.AskForComment(), -128);
    EXPECT_EQ(document.GetComment(), "first and more");
}

}  // namespace
