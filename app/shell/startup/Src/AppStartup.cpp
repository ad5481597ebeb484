#include "AppStartup.h"
#include "AbtBridge.h"

#include "AboutBox.h"
#include "AlignDistribute.h"
#include "AltGroupObject.h"
#include "AnalysisCommands.h"
#include "AnalysisServices.h"
#include "AppGlobals.h"
#include "ArrowServices.h"
#include "BioObjectServices.h"
#include "BoolPrefCommands.h"
#include "ClosingRoad.h"
#include "CommandDispatch.h"
#include "ContextMenus.h"
#include "CurveStyleCommands.h"
#include "CwAlert.h"
#include "CwDocument.h"
#include "CwFile.h"
#include "CwToolBar.h"
#include "DatabaseGatewayToolBar.h"
#include "DialogServices.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "EditCommands.h"
#include "EditStructureCommands.h"
#include "ErrorReporting.h"
#include "FileTypeServices.h"
#include "FirstRun.h"
#include "FolderMenus.h"
#include "FragmentLogP.h"
#include "GelRangeDialog.h"
#include "GenericStructure.h"
#include "GeometryDialogs.h"
#include "GraphicObjectServices.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiModelServices.h"
#include "GuiXml.h"
#include "IdleTimer.h"
#include "MacError.h"
#include "MacXMLToolbar.h"
#include "MagnificationDialog.h"
#include "MassFragmentation.h"
#include "MenuTitles.h"
#include "ModelServices.h"
#include "MoleculeAnalyzer.h"
#include "NMREngine.h"
#include "NameToStructureFrontEnd.h"
#include "NativePalettes.h"
#include "NicknameCommands.h"
#include "NicknameFromSelection.h"
#include "OnlineMenu.h"
#include "OnlineQueryWindow.h"
#include "PaletteCommands.h"
#include "PlasmidDialogs.h"
#include "PlatformHooks.h"
#include "PlatformServices.h"
#include "PreferenceItems.h"
#include "PreferenceStore.h"
#include "PreferencesWindow.h"
#include "PrintServices.h"
#include "PropertyReport.h"
#include "RLogicDialog.h"
#include "RecentFiles.h"
#include "Repeat.h"
#include "RxnAutoMap.h"
#include "RxnServices.h"
#include "SavePanel.h"
#include "ScriptingEvents.h"
#include "ScriptingObjectModel.h"
#include "SequenceEditor.h"
#include "SettingsCommands.h"
#include "SettingsWindows.h"
#include "ShellServices.h"
#include "SpecialDocuments.h"
#include "SpecialFolders.h"
#include "SpectrumAssignment.h"
#include "StereoDisplay.h"
#include "StoichiometryGridCommands.h"
#include "StructureCleanUp.h"
#include "StructureCommands.h"
#include "TableObjectServices.h"
#include "TemplateEditorWindow.h"
#include "TemplateManager.h"
#include "TemplateServices.h"
#include "TextObjectServices.h"
#include "TextPlacementDialogs.h"
#include "TextStyleCommands.h"
#include "ToolBarCollection.h"
#include "ToolSelection.h"
#include "ToolServices.h"
#include "TransformDialogs.h"
#include "ViewServices.h"
#include "ViewToggles.h"
#include "WatchCursorTimer.h"
#include "WindowUtilities.h"
#include "ZVXWriter.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"
#include "vrStartup.h"

#include "compatAlerts.h"
#include "compatCFBundle.h"
#include "compatDataTree.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <cairo.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <map>
#include <new>

const char* const kInvalidFoldersMessage =
    "Zelvane is unable to run without valid Zelvane Items and Toolbars folders. Please check the locations of "
    "these folders and restart Zelvane.";

namespace {

bool sExitWorkDone = false;

// Seconds from 1 January 1904 to 1 January 1970.
constexpr double kSeconds1904To1970 = 2082844800.0;

double LocalSecondsSince1904()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<double>(now) + static_cast<double>(local.tm_gmtoff) + kSeconds1904To1970;
}

// The application's bundle and the preferences folder must be there; nothing else can be found
// without them.
void GetDirInfo()
{
    static bool done = false;
    if (done)
        return;
    if (!compat::CFBundleGetMainBundle())
        throw StartupFailure("the program's data folder (share/tolvarine beside its bin folder) is missing");
    done = true;
}

// The window whose picture a headless run leaves behind: the front document's.
compat::Window* FrontWindowForDump()
{
    if (compat::Window* window = FrontDocWindow())
        return window;
    for (Document* document : gDocumentList)
        if (document && document->GetPort())
            if (compat::Window* window = document->GetPort()->GetWindow())
                return window;
    return nullptr;
}

void WriteHeadlessDump(const char* path)
{
    compat::ProcessPendingEvents();
    compat::Window* window = FrontWindowForDump();
    const compat::SurfacePtr surface = window ? compat::CaptureWindowFromScreen(window) : nullptr;
    if (!surface) {
        std::cerr << "tolvarine: no window to write to " << path << "\n";
        return;
    }
    if (const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path); status != CAIRO_STATUS_SUCCESS)
        std::cerr << "tolvarine: could not write " << path << ": " << cairo_status_to_string(status) << "\n";
}

// Opens each file of the command line; a failure is alerted with its reason. Answers the number
// of files that did not open.
int OpenFileArguments(const std::vector<std::string>& files)
{
    int failed = 0;
    for (const std::string& path : files) {
        CwFile file;
        file.SetFullPathName(path);
        std::int16_t status = file.TestExist();
        if (status == 0) {
            Document* document = nullptr;
            status = ZvServices::View()->App_OpenDocument(&document, &file, 0, 0);
        }
        if (status == -1)
            status = compat::fnfErr;
        ErrCheck(kStopAlert, status, nullptr);
        if (status != 0) {
            ++failed;
            std::cerr << "tolvarine: " << path << " did not open (status " << status << ")\n";
        }
    }
    return failed;
}

// What an error that escaped a handler is reported as: its status, and the text that tells one
// error from another.
struct EscapedError {
    std::int16_t status = 0;
    std::string key;
};

EscapedError DescribeEscapedError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const MacError& failure) {
        return {failure.GetCode(), std::to_string(failure.GetCode())};
    } catch (const std::bad_alloc&) {
        constexpr std::int16_t kOutOfMemory = -108;
        return {kOutOfMemory, std::to_string(kOutOfMemory)};
    } catch (const std::exception& failure) {
        return {AppStringErr(failure.what()), failure.what()};
    } catch (std::int16_t code) {
        return {code, std::to_string(code)};
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        const std::string text = "An unexpected error stopped the last action.";
        return {AppStringErr(text), text};
    }
}

// The style sheet a menu item stands for: the file its command's data names (with the type the
// data give), else the window menu's file of that number.
std::shared_ptr<CwFile> StyleSheetOfMenuItem(std::uint32_t command)
{
    if (const std::shared_ptr<AuxData> data = ToolbarContext::Command::SGetAuxDataForCommand(command)) {
        auto file = data->GetFile() ? std::make_shared<CwFile>(data->GetFile()) : std::make_shared<CwFile>();
        const std::string type = data->GetProperty("filesType", {});
        FinderFileType parsed = 0;
        if (!type.empty()) {
            const auto [end, error] = std::from_chars(type.data(), type.data() + type.size(), parsed);
            if (error == std::errc() && end == type.data() + type.size())
                file->type = parsed;
        }
        return file;
    }
    const auto& entries = GetMenuWindowsMap();
    const auto found = entries.find(command);
    return found == entries.end() ? nullptr : found->second.file;
}

}  // namespace

void RunApplicationLoop()
{
    // An error that comes back at once after its alert (a redraw that fails each time) is not
    // shown again until it has been quiet for a while, so the loop cannot turn into alerts only.
    constexpr double kQuietSeconds = 3;
    std::map<std::string, double> answeredAt;
    std::exception_ptr pending;
    for (;;) {
        if (!pending) {
            try {
                compat::RunApplicationEventLoop();
                return;
            } catch (const ExitRequest&) {
                throw;
            } catch (const compat::HeadlessStall&) {
                throw;  // a scripted run that waits for nothing is the script's fault
            } catch (...) {
                pending = std::current_exception();
            }
        }
        if (gQuit)
            return;
        const EscapedError escaped = DescribeEscapedError(pending);
        pending = nullptr;
        const auto last = answeredAt.find(escaped.key);
        if (last != answeredAt.end() && compat::GetCurrentEventTime() - last->second < kQuietSeconds) {
            last->second = compat::GetCurrentEventTime();
            continue;
        }
        // The alert runs a loop of its own, whose handlers may fail in turn: that error is the
        // next one to report.
        try {
            ErrCheck(kStopAlert, escaped.status, nullptr);
        } catch (const ExitRequest&) {
            throw;
        } catch (const compat::HeadlessStall&) {
            throw;
        } catch (...) {
            pending = std::current_exception();
        }
        answeredAt[escaped.key] = compat::GetCurrentEventTime();
    }
}

StartupOptions ParseStartupOptions(const std::vector<std::string>& arguments)
{
    StartupOptions options;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--headless")
            options.headless = true;
        else
            options.files.push_back(arguments[i]);
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        options.headless = true;
    return options;
}

int ReferenceSeed(double secondsSince1904Local)
{
    const double whole = std::floor(secondsSince1904Local);
    const auto value = static_cast<std::uint64_t>(whole < 0 ? 0 : whole);
    return static_cast<int>(value & 0x3FFF);
}

void InstallApplicationServices()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    vrInstallCoreServices();
    InstallPlatformServices();
    InstallModelServices();
    InstallUndoServices();
    InstallDocumentWriter();
    InstallShellServices(
        {BuildSamplesMenu, BuildScriptsMenu, App_SetMenus, palettes::IsGreetingWindowUp, StyleSheetOfMenuItem});
    InstallPreferenceServices();
    InstallFileTypeServices();
    InstallTextLayoutServices();
    InstallDocumentWindowServices();
    InstallGuiModelServices();
    // Commands of the GUI description that switch a boolean preference, and the sequence
    // toolbars' buttons.
    RegisterBoolPrefCommandFactory();
    RegisterResidueButtonFactories();
    InstallFrontEndServices(palettes::App_CloseGreeting);
    // Before the GUI context is made: it numbers every installed source.
    InstallFolderMenuSources();
    InstallOnlineMenuSource();
    // Before the GUI description is read: its commands may name the online menu's handlers.
    RegisterOnlineMenuFactories();
    InstallOnlineSheetWindows();
    InstallToolServices();
    InstallTextObjectServices();
    InstallGraphicObjectServices();
    InstallArrowServices();
    InstallTableObjectServices();
    InstallTemplateServices();
    // A template editor's save question that a quit asked goes on with the quit.
    TemplateEditorControllerMac::SetQuitter([] { DoQuit(kSaveOptionAsk, false); });
    // Templates among the items folders are found after the user's own.
    TemplateManager::SetStartupItemsProvider([] {
        std::vector<CwFile*> files;
        std::vector<std::shared_ptr<FileReference>> references;
        GetStartupItems(files);
        for (CwFile* file : files) {
            if (std::shared_ptr<FileReference> reference = file->GetReference())
                references.push_back(std::move(reference));
            delete file;
        }
        return references;
    });
    InstallBioObjectServices();
    InstallReactionServices();
    InstallAnalysisServices();
    InstallAltGroupServices();
    InstallDialogServices();
    // The line-spacing dialog hands every other dialog to the shell's.
    InstallTextPlacementDialogs();
    // The nickname dialogs hand every other dialog to those before.
    InstallNicknameDialogs();
    // The transform dialogs, which the lasso tool opens, likewise.
    InstallTransformDialogs();
    // After the dialog services: the print dialogs hand every other dialog to them.
    InstallPrintingServices();
    InstallFragmentLogPServices();
    // Last of the dialog providers: the property report hands every other member down.
    InstallPropertyReportServices();
    RegisterRepeatCommand();
    RegisterFileCommands();
    RegisterRepeatPseudoCommands();
    RegisterSpecialDocumentCommands();
    RegisterFolderMenuCommands();
    RegisterSettingsCommands();
    RegisterEditCommands();
    RegisterEditStructureCommands();
    RegisterCleanUpCommands();
    RegisterStructureCommands();
    RegisterViewToggleCommands();
    RegisterAlignCommands();
    RegisterStereoDisplayCommands();
    RegisterAnalysisCommands();
    RegisterNameToStructureCommands();
    RegisterMassFragmentationCommands();
    RegisterTextStyleCommands();
    RegisterScaleCommand();
    RegisterRotateDialogCommand();
    RegisterCurveStyleCommands();
    RegisterStoichiometryGridCommands();
    RegisterDefineNicknameCommand();
    RegisterNicknameListCommand();
    RegisterToolbarDockingCommand();
    RegisterMagnificationCommand();
    RegisterPaletteToggleCommands();
    RegisterReactionMapCommands();
    RegisterSpectrumAssignmentCommands();
    RegisterExpandGenericStructureCommand();
    RegisterRLogicQueryCommand();
    RegisterGeometryCommands();
    RegisterSequenceCommands();
    RegisterPlasmidMapCommands();
    palettes::RegisterPaletteCommands();
    RegisterSettingsWindowCommands();
    RegisterPreferencesCommand();
    // The preferences window lists the NMR engine's solvents.
    SetSolventTypesSource([] { return GetSolventTypes(); });
    // Its Reinstall button runs the first-run window again.
    SetReinstallRunner([] { return TryReinstall(); });
    RegisterGelRangeCommand();
    // The plug-in's context menus keep the program's own commands (NMR prediction) hidden.
    if (IsPluginVersion())
        InstallPluginContextMenus();
    else
        InstallContextMenus();
    InstallSavePanel();
}

// The scripting handlers reach the shell's new-document, quit and window questions through their
// host; the table is installed before the event handlers, and a failure only alerts.
static void InstallScripting()
{
    ScriptingHost host;
    host.newDocument = [] { return OSErr(DoNew(0)); };
    host.quit = [](std::uint32_t option) { return OSErr(DoQuit(option, true)); };
    host.documentWindowOrSheetUp = [] { return FrontDocWindow() != nullptr; };
    host.showPreferences = [] { return OSErr(PrefDialog()); };
    // The first document of a print event shows the print dialog; the others print with it.
    host.printDocument = [](Document& document, bool showDialog) {
        return OSErr(showDialog ? ZvServices::View()->PrintDocument(document, false)
                                : ZvServices::View()->DoPrint(document));
    };
    SetScriptingHost(std::move(host));
    SetGreetingWindowTest(&palettes::IsWindowTheGreetingWindow);
    ErrCheck(kStopAlert, InstallAEHandlers(), nullptr);
}

int SetUp(bool headless)
{
    LoadPreferences();
    InstallApplicationServices();
    ZVInitVarnesse();
    const WatchCursorTimer watch(1.0);
    GetDirInfo();
    if (ReadPreferencesAndValidateDir() != 0) {
        StringAlert(kStopAlert, kInvalidFoldersMessage, nullptr);
        throw StartupFailure(kInvalidFoldersMessage);
    }
    ToolbarContext::ZVSetupXMLToolbars(true);
    // The built-in palettes join the GUI context hidden; their commands show them.
    palettes::AddSpecializedToolBars();
    // The hot-link palette joins hidden, when its preference allows it.
    AddHotlinkPalette();
    SetUpMenus();
    ReadMRUList();
    ErrCheck(kStopAlert, DoNew(0), nullptr);
    gNextRefCon = ReferenceSeed(LocalSecondsSince1904());
    InstallScripting();
    if (!headless) {
        palettes::App_StartGreeting();
        InstallCarbonEventHandlers();
        // Other programs of this user reach the running window program; a batch run takes none.
        StartScriptingSocket();
        // A batch run has no use for the tool palettes. The program's collection is made and shown
        // where the palettes were at the last quit.
        ShowStartingXMLToolbars();
        // The template palettes open where they were at the last quit.
        ZvServices::Templates()->CreateTemplateManager();
    } else {
        // A batch run serves no menus or palettes, but its documents still do their idle work:
        // undo steps closed, chemistry and property texts brought up to date, autosave.
        StartIdleTimer();
    }
    if (const std::int16_t status = CheckElementsTable(); status != 0) {
        ReportError(kStopAlert, status, nullptr);
        MyExit();
    }
    // The nicknames and the generic groups are read now so that labels opened with the first
    // document know them.
    ZvServices::TextObjects()->LoadNicknamesFromFolder(true);
    ZvServices::TextObjects()->GetGenericFile();
    MaybeRunFirstRunDialog(headless);
    return 1;
}

void App_Exit()
{
    if (sExitWorkDone)
        return;
    sExitWorkDone = true;
    palettes::App_CloseGreeting();
    const WatchCursorTimer watch(1.0);
    StopIdleTimer();
    // The template palettes' places are saved before the preferences are written; the palettes
    // go with their collections.
    DisposeAppToolBars();
    WriteDirtyPreferenceItems();
    ZVTerminateVarnesse();
}

void MyExit()
{
    App_Exit();
    throw ExitRequest();
}

int TolvarineMain(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const StartupOptions options = ParseStartupOptions(arguments);
    try {
        std::vector<std::string> platformArguments = arguments;
        if (options.headless)
            platformArguments.push_back("--headless");
        compat::StartPlatform(platformArguments);
        compat::OpenApplicationResourceFile(compat::DataTreeDirectory());
        // A batch run has nobody to answer: alerts go to the error stream.
        compat::SetAlertsToStandardError(options.headless);
        SetUp(options.headless);
        const int unopened = OpenFileArguments(options.files);
        if (options.headless) {
            if (const char* dump = std::getenv("TOLVARINE_HEADLESS_PICTURE"); dump && *dump)
                WriteHeadlessDump(dump);
            FileMenu(nullptr, kQuitCommand);
            // Nobody can answer a question about unsaved changes: a batch run keeps no changes.
            if (!gQuit)
                DoQuit(kSaveOptionNo, false);
            if (!gQuit) {
                std::cerr << "tolvarine: the documents could not be closed\n";
                App_Exit();
                return 1;
            }
            // A batch run whose file did not open has failed, whatever else it did.
            if (unopened != 0) {
                App_Exit();
                return 1;
            }
        }
        RunApplicationLoop();
        App_Exit();
        return 0;
    } catch (const ExitRequest&) {
        return 1;
    } catch (const StartupFailure& failure) {
        std::cerr << "tolvarine: " << failure.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tolvarine: " << error.what() << "\n";
        App_Exit();
        return 1;
    }
}
