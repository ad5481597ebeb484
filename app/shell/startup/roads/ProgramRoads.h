#pragma once
// What the road tests do as a user would, on the program that ProgramRoadsMain.cpp started the
// way the program starts itself: open a file through the program's open road, look at the front
// document and its window's picture, run a menu command, answer the save sheet and alerts, and run
// the program binary itself on a file.

#include "AppGlobals.h"
#include "AppStartup.h"
#include "CwAlert.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "WindowUtilities.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatAlerts.h"
#include "compatEvents.h"
#include "compatFileDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <cairo.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace roads {

namespace fs = std::filesystem;

inline fs::path StagedData() { return TOLVARINE_STAGED_DATA; }
// The fixtures of the road tests.
inline fs::path Fixture(const std::string& name) { return fs::path(TOLVARINE_TEST_DATA) / "roads" / name; }
inline fs::path TestData(const std::string& name) { return fs::path(TOLVARINE_TEST_DATA) / name; }

// The scratch folder of this test process (the profile lives in it too).
fs::path& ScratchFolder();

// Writes the bytes to a file of that name in the scratch folder; its path.
inline fs::path WriteScratchFile(const std::string& name, const std::string& bytes)
{
    const fs::path path = ScratchFolder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The whole of a file's bytes (empty when it cannot be read).
inline std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a shell command writes to its standard output.
inline std::string CommandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// Alerts shown from this index on.
inline std::vector<std::string> AlertsSince(std::size_t first)
{
    std::vector<std::string> texts;
    const std::vector<compat::ShownAlert>& shown = compat::ShownAlerts();
    for (std::size_t i = first; i < shown.size(); ++i)
        texts.push_back(shown[i].message + (shown[i].explanation.empty() ? "" : " / " + shown[i].explanation));
    return texts;
}

struct Opened {
    std::int16_t status = 0;
    Document* document = nullptr;
    std::vector<std::string> alerts;  // shown while opening
    std::string error;  // what escaped the road, as the event loop would report it
};

// Opens the file as the program opens a file named on its command line or dropped on it: the view
// service's App_OpenDocument into a shown window, and a failure reported with the stop alert.
inline Opened OpenThroughProgram(const fs::path& path)
{
    Opened opened;
    const std::size_t before = compat::ShownAlerts().size();
    try {
        CwFile file;
        file.SetFullPathName(path.string());
        opened.status = file.TestExist();
        if (opened.status == 0)
            opened.status = ZvServices::View()->App_OpenDocument(&opened.document, &file, 0, 0);
        if (opened.status == -1)
            opened.status = compat::fnfErr;
        ErrCheck(kStopAlert, opened.status, nullptr);
        compat::ProcessPendingEvents();
    } catch (const std::exception& error) {
        opened.error = error.what();
    }
    opened.alerts = AlertsSince(before);
    return opened;
}

inline Document* FrontDocument() { return ZvServices::View()->FrontDocument(); }

// The screen point of a point of the document's main page, in document units.
inline compat::Point ScreenPoint(Document* document, double x, double y)
{
    Page* page = document->GetMainPage();
    const DocScale& scale = *page->GetScale();
    const CwPortBase::LongPoint local(scale.InternToCurXCoord(x), scale.InternToCurYCoord(y), 0);
    const CwPortBase::ShortPoint global = document->GetPort()->CurToGlobalPoint(local);
    return compat::Point{global.x, global.y};
}

// A click in the window, then the mouse goes away from what it drew (hovering is not on these
// roads).
inline void ClickAt(Document* document, double x, double y)
{
    compat::GetHeadless().Click(ScreenPoint(document, x, y));
    // Past the wait for a second click.
    compat::GetHeadless().Advance(1.0);
    compat::GetHeadless().MoveMouse(compat::Point{2, 2});
    compat::GetHeadless().Advance(0.1);
}

struct Counts {
    int atoms = 0;
    int bonds = 0;
    int others = 0;  // every other object of the page
};

// The lines of the main page's captions, in page order (atom labels are not on the page's list).
inline std::vector<std::string> CaptionLines(const Document* document)
{
    std::vector<std::string> lines;
    for (ZVObject* object : document->GetMainPage()->GetObjects())
        if (auto* text = dynamic_cast<ZVText*>(object)) {
            std::string line;
            for (char c : text->GetText() + "\r")
                if (c == '\r' || c == '\n') {
                    if (!line.empty())
                        lines.push_back(line);
                    line.clear();
                } else {
                    line += c;
                }
        }
    return lines;
}

// The objects of the document's main page.
inline Counts CountPageObjects(const Document* document)
{
    Counts counts;
    const Page* page = document ? document->GetMainPage() : nullptr;
    if (!page)
        return counts;
    for (ZVObject* object : page->GetObjects()) {
        if (dynamic_cast<ZVAtom*>(object))
            ++counts.atoms;
        else if (dynamic_cast<ZVBond*>(object))
            ++counts.bonds;
        else
            ++counts.others;
    }
    return counts;
}

// Sends the command to the application's own handler, as a menu item or its key does.
inline compat::OSStatus RunCommand(CommandNumber command)
{
    compat::Event event;
    event.eventClass = kEventClassCommand;
    event.kind = kEventCommandProcess;
    event.command = command;
    const compat::OSStatus status = AppEventHandler(nullptr, event);
    compat::ProcessPendingEvents();
    return status;
}

// The place of the file type in the save sheet's list of formats.
inline int SaveFormatIndex(FinderFileType type)
{
    std::vector<FinderFileType> types;
    GetFileTypeList(true, &types);
    return static_cast<int>(std::find(types.begin(), types.end(), type) - types.begin());
}
// The answer the next save sheet gives (accepted, to that path in that format of its list).
inline void AnswerNextSaveSheet(const fs::path& path, int formatIndex)
{
    compat::SaveSheetReply reply;
    reply.accepted = true;
    reply.path = path.string();
    reply.formatIndex = formatIndex;
    compat::PushSaveSheetReply(std::move(reply));
}
// The buttons the next alerts and dialogs take, in order (1 the default button, 2 cancel, 3 the
// other one), while it lives. The program's batch mode answers every alert with its default
// button on the error stream; meanwhile an alert without a scripted answer stalls instead.
class ScriptedAnswers {
public:
    explicit ScriptedAnswers(std::initializer_list<int> items)
    {
        compat::SetAlertsToStandardError(false);
        for (int item : items)
            compat::GetHeadless().PushAnswer(item);
    }
    ~ScriptedAnswers() { compat::SetAlertsToStandardError(true); }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;
};

// Closes every document with the Close All command; true when none is left. A document with
// changes would ask to save them: answer with ScriptedAnswers and AnswerNextSaveSheet first.
inline bool CloseAllDocuments()
{
    RunCommand(kCloseAllDocumentsCommand);
    return gDocumentList.empty();
}

// Closes every document, answering each question about changes with Don't Save, as a user who
// keeps nothing would; true when none is left.
inline bool CloseAllWithoutSaving()
{
    compat::SetAlertsToStandardError(false);
    for (std::size_t round = 0; round < 20 && !gDocumentList.empty(); ++round) {
        const bool changed = std::any_of(gDocumentList.begin(), gDocumentList.end(),
                                         [](const Document* each) { return each->IsModified(); });
        if (changed)
            compat::GetHeadless().PushAnswer(compat::kAlertStdAlertOtherButton);
        CloseAllDocuments();
        compat::GetHeadless().Advance(0.1);
        while (compat::GetHeadless().TakeAnswer()) { }
    }
    compat::SetAlertsToStandardError(true);
    return gDocumentList.empty();
}

// The front document window's picture, as a headless run writes it.
inline compat::SurfacePtr FrontWindowPicture()
{
    compat::ProcessPendingEvents();
    compat::Window* window = FrontDocWindow();
    return window ? compat::CaptureWindowFromScreen(window) : nullptr;
}

inline compat::SurfacePtr ReadPicture(const fs::path& png)
{
    compat::SurfacePtr surface(cairo_image_surface_create_from_png(png.c_str()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return surface;
}

// The drawing in the picture: dark pixels, less those of long straight lines (the page's edges and
// shadow, window frames), which no structure at the document's scale draws.
inline long InkPixels(cairo_surface_t* picture)
{
    if (!picture || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS)
        return -1;
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    if (!data || width <= 0 || height <= 0)
        return -1;
    std::vector<char> dark(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
            dark[static_cast<std::size_t>(y) * width + x] = p[0] < 0x80 && p[1] < 0x80 && p[2] < 0x80;
        }
    constexpr int kLongLine = 100;
    std::vector<char> line(dark.size());
    auto markRuns = [&](int count, int length, auto index) {
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < length;) {
                if (!dark[index(i, j)]) {
                    ++j;
                    continue;
                }
                int end = j;
                while (end < length && dark[index(i, end)])
                    ++end;
                if (end - j >= kLongLine)
                    for (int k = j; k < end; ++k)
                        line[index(i, k)] = 1;
                j = end;
            }
    };
    markRuns(height, width, [width](int y, int x) { return static_cast<std::size_t>(y) * width + x; });
    markRuns(width, height, [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; });
    long ink = 0;
    for (std::size_t i = 0; i < dark.size(); ++i)
        ink += dark[i] && !line[i];
    return ink;
}

// The picture of the empty untitled document that start-up made.
compat::SurfacePtr& EmptyDocumentPicture();

struct ProgramRun {
    int status = -1;
    std::string errors;  // the error stream
    fs::path picture;  // written by the program when it got that far
};

// Runs the program binary headless on the files with a fresh profile of its own, leaving the
// front window's picture in the scratch folder under `name`.png.
inline ProgramRun RunProgramHeadless(const std::string& name, const std::vector<fs::path>& files)
{
    ProgramRun run;
    const fs::path folder = ScratchFolder() / ("run-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder / "profile" / ".config");
    fs::create_directories(folder / "profile" / "Documents");
    run.picture = folder / (name + ".png");
    const fs::path errors = folder / "errors.txt";
    auto quoted = [](const fs::path& path) {
        std::string text = "'";
        for (char c : path.string())
            text += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return text + "'";
    };
    const fs::path profile = folder / "profile";
    std::string command = "env HOME=" + quoted(profile) + " XDG_CONFIG_HOME=" + quoted(profile / ".config") +
        " XDG_DOCUMENTS_DIR=" + quoted(profile / "Documents") + " TOLVARINE_HEADLESS_PICTURE=" + quoted(run.picture) +
        " " + quoted(TOLVARINE_PROGRAM) + " --headless";
    for (const fs::path& file : files)
        command += " " + quoted(file);
    command += " </dev/null >/dev/null 2>" + quoted(errors);
    const int raw = std::system(command.c_str());
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream stream(errors);
    std::ostringstream text;
    text << stream.rdbuf();
    run.errors = text.str();
    return run;
}

}  // namespace roads
