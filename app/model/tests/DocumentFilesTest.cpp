// A document's file, its untitled names and what happens when its file vanishes or is locked.
#include "AppModelTestBed.h"

#include "AppGlobals.h"

#include "CwAlert.h"
#include "CwFile.h"
#include "DocumentFiles.h"
#include "ErrorReporting.h"
#include "ModelServices.h"
#include "ZvModelService.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testbed::TestDocument;
using testbed::TestServices;

// Strings and string lists of the test's own on the resource chain for a scope.
class Resources {
public:
    // The bytes follow the layout the resource readers expect. A string is one length byte and its
    // text. A list is a 16-bit count, high byte first, then each entry with its own length byte,
    // so {"Template ", "Default "} becomes 0, 2, 9, "Template ", 8, "Default ".
    Resources(const std::vector<std::pair<std::int16_t, std::string>>& strings,
              const std::vector<std::pair<std::int16_t, std::vector<std::string>>>& lists = {})
    {
        compat::ResourceMap map;
        // The length has a single byte to itself, so a text may have at most 255 characters; an
        // empty one is stored as a lone zero byte.
        for (const auto& [id, text] : strings)
            map.Add(compat::kStringResType, id, std::string(1, static_cast<char>(text.size())) + text);
        for (const auto& [id, entries] : lists) {
            std::string bytes{static_cast<char>(entries.size() >> 8), static_cast<char>(entries.size() & 0xFF)};
            for (const std::string& entry : entries)
                bytes += static_cast<char>(entry.size()) + entry;
            map.Add(compat::kStringListResType, id, bytes);
        }
        // The map is handed over here, and the number that comes back is what the destructor needs
        // to close it.
        m_file = compat::OpenResourceMap(std::move(map));
    }
    // Closing takes these strings off the chain again, so that a later test does not find them.
    ~Resources() { compat::CloseResFile(m_file); }
    // A copy would close the same resource file a second time.
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

private:
    std::int16_t m_file = 0;
};

// Gives each test model services, a headless backend with no alerts recorded and a folder of its
// own. The destructor puts the earlier model service back and removes the folder.
class DocumentFilesTest : public ::testing::Test {
protected:
    DocumentFilesTest()
    {
        InstallModelServices();
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        std::filesystem::create_directories(m_folder);
        // The write-protected file is opened by a child running as another user, who must be able
        // to enter this folder; otherwise the open would fail because of the folder and not the
        // file.
        std::filesystem::permissions(m_folder, std::filesystem::perms::all);
    }
    ~DocumentFilesTest() override
    {
        ZvServices::Model().Install(m_previousModel);
        // An answer that a test queued but no alert took would otherwise answer the first alert of
        // the next test.
        while (compat::GetHeadless().TakeAnswer()) { }
        // The overload with an error code does not throw, and an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the CwFile is pointed at the path. A file of the same name is overwritten.
    CwFile FileWith(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        CwFile file;
        file.SetFullPathName(path.string());
        return file;
    }

    TestServices services;
    // Members are initialised in declaration order, before the constructor's body runs. The
    // earlier service is therefore taken out and kept here before InstallModelServices puts in a
    // new one.
    std::shared_ptr<ZvModelService> m_previousModel = ZvServices::Model().Install(nullptr);
    // The process id and the test's name keep test programs running at the same time out of each
    // other's folders.
    std::filesystem::path m_folder = std::filesystem::temp_directory_path() /
        ("docfiles-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(DocumentFilesTest, ParentTypeFollowsTheFiles)
{
    // The own file outranks the stationery: 0 stands for neither, 1 for stationery alone, 2 as
    // soon as there is an own file. Taking the own file away falls back to 1 because the
    // stationery is still set.
    TestDocument document;
    EXPECT_EQ(document.GetParentType(), 0);
    document.SetStationeryFile(std::make_unique<CwFile>(FileWith("pad.zvx", "x")));
    EXPECT_EQ(document.GetParentType(), 1);
    document.SetCurFile(FileWith("own.zvx", "y"));
    EXPECT_EQ(document.GetParentType(), 2);
    EXPECT_EQ(document.GetName(), "own.zvx");
    document.SetCurFile(nullptr);
    EXPECT_EQ(document.GetParentType(), 1);
}

TEST_F(DocumentFilesTest, UntitledNamesFromThePattern)
{
    // In a pattern "#" becomes the window number and "^" the base name. List 4 holds prefixes to
    // strip from a stationery name without regard to case, so "template benzene.zvx" loses its
    // prefix and extension and leaves "benzene".
    const Resources strings({{13, "Copy # of ^"}, {14, "Untitled-#"}, {15, "^ Drawing"}, {16, "Sketch ^"}, {54, ""}},
                            {{4, {"Template ", "Default "}}});
    TestDocument fromPad;
    fromPad.SetStationeryFile(std::make_unique<CwFile>(FileWith("template benzene.zvx", "x")));
    // The window number is a global that runs on from test to test, so the expected names are
    // counted from its present value. The three numbered documents take next, next + 1 and next +
    // 2.
    const int next = gWindowNumber + 1;
    fromPad.Untitled(13);
    EXPECT_EQ(fromPad.GetName(), "Copy " + std::to_string(next) + " of benzene");
    // The stationery keeps its own name, so reading it again still finds it.
    EXPECT_EQ(fromPad.GetStationeryFile()->GetName(), "template benzene.zvx");

    TestDocument a, b;
    a.Untitled(14);
    b.Untitled(14);
    EXPECT_EQ(a.GetName(), "Untitled-" + std::to_string(next + 1));
    EXPECT_EQ(b.GetName(), "Untitled-" + std::to_string(next + 2));

    // No base name (string 54 is missing here): the "^" goes with the blanks beside it.
    TestDocument leading, trailing;
    leading.Untitled(15);
    trailing.Untitled(16);
    EXPECT_EQ(leading.GetName(), "Drawing");
    EXPECT_EQ(trailing.GetName(), "Sketch");
}

TEST_F(DocumentFilesTest, ADeletedFileIsReportedAndTheDocumentGoesOnUntitled)
{
    const Resources strings({{13, "Untitled-#"}, {559, "The file ^0 has vanished (^1)."}});
    TestDocument document;
    CwFile file = FileWith("gone.zvx", "bytes");
    document.SetCurFile(file);
    // TestExist returns a status, not a flag: 0 means that the file is there.
    ASSERT_EQ(document.GetCurFile()->TestExist(), 0);
    std::filesystem::remove(m_folder / "gone.zvx");
    // The answer has to be queued first, because the alert comes up inside SetWritable.
    compat::GetHeadless().PushAnswer(1);
    // The result is 0 although the file is gone: the document has let go of it and can be edited
    // as an untitled one.
    EXPECT_EQ(document.SetWritable(&ErrCheck), 0);
    EXPECT_EQ(document.GetCurFile(), nullptr);
    EXPECT_EQ(document.GetParentType(), 0);
    // Finding the prefix at position 0 means "starts with"; the number after it depends on the
    // tests that ran earlier.
    EXPECT_EQ(document.GetName().rfind("Untitled-", 0), 0u);
    EXPECT_EQ(GetOneStringError(), "The file gone.zvx has vanished (-43).");
    ASSERT_FALSE(compat::ShownAlerts().empty());
    EXPECT_EQ(compat::ShownAlerts().back().message, "The file gone.zvx has vanished (-43).");
}

TEST_F(DocumentFilesTest, AWritableFileOpensForWriting)
{
    TestDocument document;
    document.SetCurFile(FileWith("own.zvx", "bytes"));
    // A null error handler is enough here, as nothing goes wrong that would have to be reported.
    EXPECT_EQ(document.SetWritable(nullptr), 0);
    EXPECT_TRUE(document.GetCurFile()->IsDataForkOpen());
    EXPECT_TRUE(document.GetCurFile()->IsForWriting());
    EXPECT_EQ(document.SetWritable(nullptr), 0);  // open for writing already
    document.GetCurFile()->Close();
}

// Root may write anything, so the protected file is tried as the unprivileged user 65534 in a
// child process; each answer of alert 88 is one run.
TEST_F(DocumentFilesTest, AWriteProtectedFileAsksAlert88)
{
    FileWith("locked.zvx", "bytes");
    // Nobody has the right to write, so the open for writing fails for the owner as well as for
    // others, except for root.
    std::filesystem::permissions(m_folder / "locked.zvx",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    const std::string path = (m_folder / "locked.zvx").string();
    class Texts : public testbed::TestGuiModel {
    public:
        std::optional<std::string> SGetLocalizedText(const std::string& key) override
        {
            // The doubled backslash puts the four characters \001 into the text, not a control
            // character. They divide the message from the button captions, in the order of the
            // answers: 1 is "Edit as New", 2 is "Keep Read-Only".
            if (key == "ALERT_STRING_88")
                return "^0 cannot be changed.\\001Edit as New\\001Keep Read-Only";
            return std::nullopt;
        }
    };
    testbed::ScopedService<ZvGuiModelService> texts(ZvServices::GuiModel(), std::make_shared<Texts>());
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        // Giving up root cannot be undone within a process, so each answer gets a fresh child. The
        // child inherits the services and the files' folder, but what it changes in memory does
        // not reach the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never returns into the test program.
            bool ok = false;
            try {
                // A run without root rights is bound by the file's permissions already and keeps
                // its user.
                if (::geteuid() == 0 && ::setuid(65534) != 0)
                    ::_exit(10);
                TestDocument document;
                CwFile file;
                file.SetFullPathName(path);
                document.SetCurFile(file);
                compat::GetHeadless().PushAnswer(answer);
                const std::int16_t status = document.SetWritable(&ErrCheck);
                const bool asked = !compat::ShownAlerts().empty();
                if (answer == 2) {  // kept read-only: the open's status, the file stays
                    // Writable() below may ask again, so a second answer is waiting for it.
                    compat::GetHeadless().PushAnswer(2);
                    ok = asked && status == -54 && document.GetCurFile() != nullptr && !document.Writable();
                } else {  // freed from the file
                    ok = asked && status == 0 && document.GetCurFile() == nullptr && document.GetParentType() == 0;
                }
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(ok ? 0 : 1);
        }
        int result = 0;
        // A failed expectation in the child would not reach this program's results, so the outcome
        // travels as the exit code: 0 as expected, 1 a wrong outcome, 2 an exception, 10 no change
        // of user.
        ASSERT_EQ(::waitpid(child, &result, 0), child);
        // This is false when a signal ended the child, and then there is no exit code to read.
        ASSERT_TRUE(WIFEXITED(result));
        EXPECT_EQ(WEXITSTATUS(result), 0);
    }
}

TEST_F(DocumentFilesTest, DocumentsOfFiles)
{
    TestDocument document;
    const CwFile file = FileWith("mine.zvx", "x");
    document.SetCurFile(file);
    // A document does not enter the global list by itself, and FileToDocument looks for the file
    // among the listed ones.
    gDocumentList.insert(&document);
    EXPECT_EQ(FileToDocument(file), &document);
    EXPECT_EQ(FileToDocument(FileWith("other.zvx", "y")), nullptr);
    EXPECT_EQ(WindowToDocument(nullptr), nullptr);
    // The list holds plain pointers, so the document has to leave it before it is destroyed.
    gDocumentList.erase(&document);
}

TEST_F(DocumentFilesTest, ModifiedStateKeepsItsTimes)
{
    // A plain document (not the test double, which records SetModified instead).
    class Plain : public Document {
    public:
        Plain()
            : Document(Bare())
        {
        }
    } document;
    // The first change sets the clean time, and the second one must leave it alone and move only
    // the modification time.
    document.SetModified();
    const double clean = document.GetCleanTime();
    const double changed = document.GetModificationTime();
    EXPECT_TRUE(document.IsModified());
    document.SetModified();
    EXPECT_EQ(document.GetCleanTime(), clean);
    // Both calls can fall into the same clock tick, so equal times are allowed.
    EXPECT_GE(document.GetModificationTime(), changed);

    document.ClearModified();
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(services.selections->undoStackClears, 1);
    // During an undo step the stack stays.
    document.SetReplayingUndo(true);
    document.ClearModified();
    document.SetReplayingUndo(false);
    EXPECT_EQ(services.selections->undoStackClears, 1);
}

TEST_F(DocumentFilesTest, ClearModifiedLeavesADeletedFileAlone)
{
    TestDocument document;
    document.SetCurFile(FileWith("open.zvx", "x"));
    ASSERT_EQ(document.GetCurFile()->Open(0), 0);
    // On POSIX systems removing an open file takes away only its name; the open fork goes on
    // working, and ClearModified must not close it.
    std::filesystem::remove(m_folder / "open.zvx");
    document.ClearModified();
    EXPECT_TRUE(document.GetCurFile()->IsDataForkOpen());
    document.GetCurFile()->Close();
}

TEST_F(DocumentFilesTest, TheNewDocumentTitleFollowsTheStationery)
{
    class Gui : public testbed::TestGuiModel {
    public:
        bool SHasContext() override { return true; }
        std::optional<std::string> SGetLocalizedText(const std::string& key) override
        {
            if (key == "MenuItem_File_New_Document")
                return "&New Document";
            if (key == "MenuItem_NewDocumentPrefix")
                return "New &from ";
            return std::nullopt;
        }
        // Only the title's tag gets a source other than 0, so a string sent under another tag
        // would show up with the wrong number.
        int SGetDataSourceFromTag(const std::string& tag) override { return tag == "newDocumentTitle" ? 7 : 0; }
        void SSetSourcedString(int source, const std::optional<std::string>& text) override
        {
            // The marker tells a missing text apart from an empty one.
            titles.emplace_back(source, text.value_or("<none>"));
        }
        std::vector<std::pair<int, std::string>> titles;
    };
    auto gui = std::make_shared<Gui>();
    testbed::ScopedService<ZvGuiModelService> scoped(ZvServices::GuiModel(), gui);
    // The last stationery pad is kept outside the fixture, so it is cleared before the test as
    // well as at its end.
    ForgetLastStationeryPad();
    UpdateNewDocumentTitle();
    CwFile pad;
    EXPECT_EQ(GetLastStationeryPad(pad), -43);
    ASSERT_EQ(gui->titles.size(), 1u);
    EXPECT_EQ(gui->titles[0], std::make_pair(7, std::string("&New Document")));

    // Past the stationery: its name without extension after the prefix; "New from" names stay.
    pad = FileWith("Reaction.zvx", "x");
    SetLastStationeryPadForTesting(&pad);
    UpdateNewDocumentTitle();
    EXPECT_EQ(gui->titles.back().second, "New &from Reaction");
    CwFile named = FileWith("New from Kit.zvx", "x");
    // The name without its extension already begins with "New from", so it becomes the whole title
    // and no second prefix is put before it.
    SetLastStationeryPadForTesting(&named);
    UpdateNewDocumentTitle();
    EXPECT_EQ(gui->titles.back().second, "New from Kit");
    ForgetLastStationeryPad();
}

}  // namespace
