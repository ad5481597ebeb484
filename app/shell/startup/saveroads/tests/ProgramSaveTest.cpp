// The program's save road in-process: the real start-up (headless, as a batch run starts), a
// molfile opened through the open command, then Save As through the save sheet in every format
// the sheet offers. Each file is checked on disk; the chemistry formats must read back, in the
// reference toolkit, to the structure that was opened.
#include "AppStartup.h"

#include "CwFile.h"
#include "Document.h"
#include "FinderFileType.h"
#include "Page.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatAlerts.h"
#include "compatDataTree.h"
#include "compatEvents.h"
#include "compatFileDialogs.h"
#include "compatHeadless.h"
#include "compatInput.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(TOLVARINE_TEST_DATA) / "hydroxyethylcyclohexenone.mol";

fs::path Profile() { return fs::temp_directory_path() / ("tolvarine-saveroads-" + std::to_string(getpid())); }

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A command's standard output, with the error stream dropped.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            output.append(buffer.data(), got);
        ::pclose(pipe);
    }
    return output;
}

bool Have(const char* program) { return !Shell(std::string("command -v ") + program).empty(); }

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The reference toolkit's InChI of a file in one of its input formats; empty when it reads none.
std::string ReferenceInChI(const std::string& format, const fs::path& file)
{
    std::string text = Shell("obabel -i" + format + " " + Quoted(file) + " -oinchi");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// The pixels of a PNG that are not white.
long InkedPixels(const fs::path& png)
{
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    long inked = 0;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
        for (int y = 0; y < cairo_image_surface_get_height(surface); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
                const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
                const bool transparent = alpha && (pixel >> 24) == 0;
                if (!transparent && (pixel & 0xFFFFFFu) != 0xFFFFFFu)
                    ++inked;
            }
    }
    cairo_surface_destroy(surface);
    return inked;
}

// The program, started once for the whole run as its own main starts it, with a profile of its
// own (no Documents folder) so that nothing of the user's is read or written.
class Program : public ::testing::Environment {
public:
    void SetUp() override
    {
        const fs::path profile = Profile();
        fs::remove_all(profile);
        fs::create_directories(profile / ".config");
        ::setenv("HOME", profile.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (profile / ".config").c_str(), 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        compat::StartPlatform({"ProgramSave_tests", "--headless"});
        compat::OpenApplicationResourceFile(compat::DataTreeDirectory());
        compat::SetAlertsToStandardError(true);
        ::SetUp(true);
    }
    void TearDown() override
    {
        App_Exit();
        fs::remove_all(Profile());
    }
};

const auto* const sProgram = ::testing::AddGlobalTestEnvironment(new Program);

// A command as the menus and the keyboard send it: an event to the application's handler.
void SendCommand(CommandNumber command)
{
    compat::Event event;
    event.eventClass = kEventClassCommand;
    event.kind = kEventCommandProcess;
    event.command = command;
    ASSERT_EQ(AppEventHandler(nullptr, event), compat::noErr) << command;
    compat::ProcessPendingEvents();
}

Document* Front() { return ZvServices::View()->FrontDocument(); }

class ProgramSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(folder);
        // A copy of the fixture, so that a save in place never reaches the source tree.
        fs::create_directories(source.parent_path());
        fs::copy_file(kFixture, source, fs::copy_options::overwrite_existing);
        compat::PushOpenDialogReply({true, {source.string()}, 0});
        SendCommand(kOpenDocumentCommand);
        ASSERT_NE(Front(), nullptr);
        ASSERT_NE(Front()->GetCurFile(), nullptr);
        ASSERT_EQ(Front()->GetCurFile()->GetName(), kFixture.filename().string());
        opened = Front();
        objects = ObjectCount(*opened);
        compat::ClearShownAlerts();
    }
    void TearDown() override
    {
        while (Front() != nullptr && !HasFailure()) {
            Front()->ClearModified();
            SendCommand(kCloseDocumentCommand);
        }
        fs::remove_all(folder);
        fs::remove_all(source.parent_path());
    }

    // Save As through the sheet, choosing the format by its place in the sheet's list; the
    // non-native formats' data-loss warning is answered with OK.
    void SaveAs(int formatIndex, const fs::path& target)
    {
        compat::SaveSheetReply reply;
        reply.accepted = true;
        reply.path = target.string();
        reply.formatIndex = formatIndex;
        compat::PushSaveSheetReply(reply);
        compat::GetHeadless().PushAnswer(1);
        SendCommand(kSaveDocumentAsCommand);
        // An answer the road did not ask for is not left for the next save.
        (void)compat::GetHeadless().TakeAnswer();
    }

    std::string AlertTexts() const
    {
        std::string texts;
        for (const compat::ShownAlert& alert : compat::ShownAlerts())
            texts += alert.message + " " + alert.explanation + "\n";
        return texts;
    }

    bool SheetUp() const
    {
        for (compat::WindowRef window : compat::GetWindowList())
            if (window->IsVisible() && compat::GetSheetParent(window) == opened->GetWindow())
                return true;
        return false;
    }

    static int ObjectCount(const Document& document)
    {
        const Page* page = document.GetMainPage();
        return page ? page->AllObjects().Count() : -1;
    }

    // The file opened again through the open command: a window of its own with as many objects as the
    // opened structure had.
    void ExpectReopens(const fs::path& file)
    {
        // A copy, since the saved file is the window's own now.
        const fs::path copy = file.parent_path() / ("again" + file.extension().string());
        fs::copy_file(file, copy);
        compat::PushOpenDialogReply({true, {copy.string()}, 0});
        SendCommand(kOpenDocumentCommand);
        Document* again = Front();
        ASSERT_NE(again, opened) << ReadAll(copy).substr(0, 400);
        EXPECT_EQ(ObjectCount(*again), objects);
        again->ClearModified();
        SendCommand(kCloseDocumentCommand);
        ASSERT_EQ(Front(), opened);
    }

    fs::path folder = Profile() / "saved";
    fs::path source = Profile() / "opened" / kFixture.filename();
    Document* opened = nullptr;
    int objects = 0;
};

struct Expected {
    const char* name;
    FinderFileType type;
    const char* extension;
    std::function<void(const fs::path& file, const std::string& bytes)> check;
    // The program opens the file again to as many objects.
    bool reopens = false;
};

bool StartsWith(const std::string& bytes, const std::string& prefix) { return bytes.rfind(prefix, 0) == 0; }

// What each format's file must look like.
std::vector<Expected> ExpectedFormats()
{
    const auto magic = [](std::string prefix) {
        return [prefix](const fs::path&, const std::string& bytes) {
            EXPECT_TRUE(StartsWith(bytes, prefix)) << bytes.substr(0, 40);
        };
    };
    const auto text = [](std::string within) {
        return [within](const fs::path&, const std::string& bytes) {
            EXPECT_NE(bytes.find(within), std::string::npos) << bytes.substr(0, 200);
        };
    };
    return {
        {"Zelvane", FileTypeCode("ZVTS"), "zvx", magic("VjZV0100"), true},
        {"Zelvane XML", FileTypeCode("ZvxM"), "zvxml", magic("<?xml"), true},
        {"Zvt", FileTypeCode("ZT35"), "zvt", magic("V"), true},
        {"CML", FileTypeCode("CML "), "cml", text("<molecule"), true},
        {"Connection Table", FileTypeCode("ZvCt"), "ct", text("10 10"), true},
        {"MDL Molfile", FileTypeCode("mMOL"), "mol", text("V2000"), true},
        {"MDL Molfile V3000", FileTypeCode("m300"), "mol", text("V3000"), true},
        {"MDL SD File", FileTypeCode("mSDF"), "sdf", text("$$$$"), true},
        {"MDL ISIS Sketch", FileTypeCode("mSKC"), "skc", nullptr, true},
        {"MDL TGF", FileTypeCode("mTGF"), "tgf", text("$Version"), true},
        {"ChemNote", FileTypeCode("msiM"), "msm", magic("! Polygen"), true},
        {"SMD", FileTypeCode("cSmd"), "smd", magic(">STRT")},
        {"SMILES", FileTypeCode("SMI~"), "smi", text("O")},
        {"SLN", FileTypeCode("SLN~"), "sln", text("C")},
        {"InChI", FileTypeCode("InCh"), "inchi", magic("InChI=1S/C8H12O2/")},
        {"InChIKey", FileTypeCode("InCK"), "inchikey", text("-")},
        {"PDF", FileTypeCode("PDF "), "pdf",
         [](const fs::path& file, const std::string& bytes) {
             EXPECT_TRUE(StartsWith(bytes, "%PDF-")) << bytes.substr(0, 20);
             if (!Have("pdftoppm"))
                 return;
             const fs::path page = file.parent_path() / "page";
             Shell("pdftoppm -png -r 72 -singlefile " + Quoted(file) + " " + Quoted(page));
             EXPECT_GT(InkedPixels(page.string() + ".png"), 50) << "the drawing is on the rendered page";
         },
         true},
        {"EPS", FileTypeCode("EPSF"), "eps",
         [](const fs::path& file, const std::string& bytes) {
             EXPECT_TRUE(StartsWith(bytes, "%!PS-Adobe-3.0 EPSF-3.0")) << bytes.substr(0, 40);
             if (!Have("gs"))
                 return;
             const std::string out =
                 Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage " + Quoted(file) + " && echo read");
             EXPECT_EQ(out, "read\n") << "ghostscript reads it without an error";
         }},
        {"PNG", FileTypeCode("PNGf"), "png",
         [](const fs::path& file, const std::string& bytes) {
             EXPECT_TRUE(StartsWith(bytes, "\x89PNG\r\n"));
             EXPECT_GT(InkedPixels(file), 50) << "the drawing's pixels";
         }},
        {"GIF", FileTypeCode("GIFf"), "gif", magic("GIF8")},
        {"TIFF", FileTypeCode("TIFF"), "tif",
         [](const fs::path&, const std::string& bytes) {
             EXPECT_TRUE(StartsWith(bytes, "MM") || StartsWith(bytes, "II")) << bytes.substr(0, 4);
         }},
        {"JPEG", FileTypeCode("JPEG"), "jpg", magic("\xFF\xD8\xFF")},
        {"BMP", FileTypeCode("BMP "), "bmp", magic("BM")},
    };
}

TEST_F(ProgramSave, TheSheetOffersEveryFormatAndEachWritesItsFile)
{
    // The sheet's list, as the user sees it.
    compat::PushSaveSheetReply({});
    SendCommand(kSaveDocumentAsCommand);
    const compat::SaveSheetRequest sheet = compat::LastSaveSheetRequest();
    const std::vector<Expected> expected = ExpectedFormats();
    for (const Expected& format : expected)
        EXPECT_NE(std::find(sheet.formats.begin(), sheet.formats.end(), format.name), sheet.formats.end())
            << format.name << " is offered";

    for (std::size_t index = 0; index < sheet.formats.size(); ++index) {
        const std::string& name = sheet.formats[index];
        SCOPED_TRACE(name);
        const auto known =
            std::find_if(expected.begin(), expected.end(), [&](const Expected& format) { return name == format.name; });
        if (known == expected.end())
            continue;  // the reaction files, below
        const fs::path target = folder / (std::string("saved.") + known->extension);
        compat::ClearShownAlerts();
        SaveAs(static_cast<int>(index), target);
        EXPECT_EQ(AlertTexts(), "");
        ASSERT_TRUE(fs::exists(target));
        const std::string bytes = ReadAll(target);
        EXPECT_GT(bytes.size(), 0u);
        if (known->check)
            known->check(target, bytes);
        if (known->reopens)
            ExpectReopens(target);
        // No temporary file is left beside it.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().rfind("ZV_Temp.", 0), std::string::npos);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

// The chemistry formats, read by the reference toolkit, give the InChI (and key) of the opened
// molfile.
TEST_F(ProgramSave, TheChemistryFormatsReadBackToTheOpenedStructure)
{
    if (!Have("obabel"))
        GTEST_SKIP() << "obabel is not installed";
    const std::string inchi = ReferenceInChI("mol", kFixture);
    ASSERT_TRUE(StartsWith(inchi, "InChI=1S/C8H12O2/")) << inchi;
    std::string key = Shell("obabel -imol " + Quoted(kFixture) + " -oinchikey");
    key = key.substr(0, key.find_first_of("\r\n"));
    ASSERT_EQ(key.size(), 27u) << key;

    compat::PushSaveSheetReply({});
    SendCommand(kSaveDocumentAsCommand);
    const std::vector<std::string> formats = compat::LastSaveSheetRequest().formats;
    // Sheet name, extension, how the toolkit reads it (empty: the text is compared).
    const std::vector<std::array<std::string, 3>> table = {
        {"MDL Molfile", "mol", "mol"}, {"MDL Molfile V3000", "mol", "mol"},
        {"MDL SD File", "sdf", "sdf"}, {"SMILES", "smi", "smi"},
        {"CML", "cml", "cml"},         {"InChI", "inchi", ""},
        {"InChIKey", "inchikey", ""},
    };
    for (const auto& [name, extension, format] : table) {
        SCOPED_TRACE(name);
        const auto found = std::find(formats.begin(), formats.end(), name);
        ASSERT_NE(found, formats.end());
        const fs::path target = folder / ("saved." + extension);
        SaveAs(static_cast<int>(found - formats.begin()), target);
        const std::string bytes = ReadAll(target);
        if (!format.empty())
            EXPECT_EQ(ReferenceInChI(format, target), inchi) << bytes;
        else
            EXPECT_EQ(bytes.substr(0, bytes.find_first_of("\r\n")), name == "InChI" ? inchi : key) << bytes;
    }
}

TEST_F(ProgramSave, AReactionFileOfAStructureWithoutReactionSaysSoAndWritesNothing)
{
    compat::PushSaveSheetReply({});
    SendCommand(kSaveDocumentAsCommand);
    const std::vector<std::string> formats = compat::LastSaveSheetRequest().formats;
    for (const char* name : {"MDL Reaction File", "MDL Reaction File V3000"}) {
        SCOPED_TRACE(name);
        const auto found = std::find(formats.begin(), formats.end(), name);
        ASSERT_NE(found, formats.end());
        const fs::path target = folder / "saved.rxn";
        compat::ClearShownAlerts();
        SaveAs(static_cast<int>(found - formats.begin()), target);
        EXPECT_FALSE(fs::exists(target));
        ASSERT_EQ(compat::ShownAlerts().size(), 1u) << AlertTexts();
        EXPECT_NE(AlertTexts().find("reaction"), std::string::npos) << AlertTexts();
        // The alert is a sheet on the window; Return dismisses it.
        EXPECT_TRUE(compat::ShownAlerts().front().sheet);
        ASSERT_TRUE(SheetUp());
        compat::GetHeadless().TypeKey(compat::kKeyCodeReturn, "\r");
        compat::ProcessPendingEvents();
        EXPECT_FALSE(SheetUp());
    }
}

}  // namespace

namespace {

// Save (not Save As) of a document that came from a molfile asks whether to keep that format.
TEST_F(ProgramSave, SavingADocumentFromAMolfileAsksWhetherToKeepItsFormat)
{
    const std::string before = ReadAll(source);
    // Keep the format: the molfile is written again in place. (Save wants a changed document;
    // what changed does not matter here.)
    opened->SetModified();
    compat::GetHeadless().PushAnswer(1);
    SendCommand(kSaveDocumentCommand);
    EXPECT_EQ(compat::GetHeadless().TakeAnswer(), std::nullopt) << "the question was asked";
    EXPECT_EQ(AlertTexts(), "");
    const std::string kept = ReadAll(source);
    EXPECT_NE(kept.find("V2000"), std::string::npos) << kept;
    EXPECT_NE(kept, before) << "written by the program";
    if (Have("obabel")) {
        EXPECT_EQ(ReferenceInChI("mol", source), ReferenceInChI("mol", kFixture));
    }

    // Save in the program's own format: a document file beside it becomes the window's file.
    opened->SetModified();
    compat::GetHeadless().PushAnswer(3);
    SendCommand(kSaveDocumentCommand);
    EXPECT_EQ(compat::GetHeadless().TakeAnswer(), std::nullopt);
    const fs::path native = fs::path(source).replace_extension("zvx");
    EXPECT_TRUE(StartsWith(ReadAll(native), "VjZV0100"));
    ASSERT_NE(opened->GetCurFile(), nullptr);
    EXPECT_EQ(opened->GetCurFile()->GetName(), native.filename().string());
    EXPECT_EQ(ReadAll(source), kept) << "the molfile stays as it was";
}

}  // namespace
