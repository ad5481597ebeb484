#include "ShellServices.h"

#include "AppMenus.h"
#include "ClosingRoad.h"
#include "CwDocument.h"
#include "CwPortBase.h"
#include "DocSettings.h"
#include "DocWindowUpdate.h"
#include "Document.h"
#include "DocumentFileTracking.h"
#include "ErrorReporting.h"
#include "HotkeyActions.h"
#include "OpenDialog.h"
#include "RecentFiles.h"
#include "RevertAlert.h"
#include "SaveRoad.h"
#include "SpecialFolders.h"
#include "ZVRects.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"
#include "ZvShellService.h"

#include "compatCarbonTypes.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

qk::RectTemplate<long> Union(const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b)
{
    return IsEmptyRect(a) ? b : UnionRect(a, b);
}

// The commands that ask for a style sheet in the open dialog.
constexpr std::uint32_t kShellGrabObjectSettings = 272;
constexpr std::uint32_t kShellGrabDocumentSettings = 274;
// A style sheet chosen from a menu never changes what the document shows of atoms and bonds.
constexpr ZVXDatumID kDisplayIndicatorSettings[] = {
    kZVXProp_ShowAtomQuery,  kZVXProp_ShowAtomStereo, kZVXProp_ShowAtomEnhancedStereo,
    kZVXProp_ShowAtomNumber, kZVXProp_ShowBondQuery,  kZVXProp_ShowBondStereo,
    kZVXProp_ShowBondRxn};

class ShellServices : public ZvShellService {
public:
    explicit ShellServices(FolderMenuBuilders builders)
        : m_builders(builders)
    {
    }
    void BuildSamplesMenu() override
    {
        if (!m_builders.buildSamples)
            ZvShellService::BuildSamplesMenu();
        else
            m_builders.buildSamples();
    }
    void BuildScriptsMenu() override
    {
        if (!m_builders.buildScripts)
            ZvShellService::BuildScriptsMenu();
        else
            m_builders.buildScripts();
    }
    void App_InvalMenus() override { ::App_InvalMenus(); }
    std::int16_t SetAtomLabelText(ZVAtom& atom, const std::string& text) override
    {
        return Hotkey_SetAtomLabel(atom, text);
    }
    void App_SetMenus(Document* document, bool enable) override
    {
        if (!m_builders.setMenus)
            ZvShellService::App_SetMenus(document, enable);
        else
            m_builders.setMenus(document, enable);
    }
    // Nothing the open documents show depends on the window change here: the palettes of the
    // document's window keep no per-document state.
    void App_CheckOpenDocuments(Document&, bool) override { }
    std::int16_t UpdateDocWindow(Document& document, const WindowInfo& info) override
    {
        return ::UpdateDocWindow(document, info);
    }
    void ModifiedRect(CwDocument& document, const qk::RectTemplate<long>& rect) override
    {
        document.SetModified();
        if (!CwDocument::SIsDocumentVisible(&document))
            return;
        document.SetChangedArea(Union(document.GetChangedArea(), rect));
        // The undo area is what an undo of the step redraws, and the offscreen image is drawn again
        // where it changed; while a step is performed its area is final and reported after it.
        if (!document.IsReplayingUndo()) {
            document.AddToUndoArea(document.GetChangedArea());
            document.SetOffscreenChangedArea(Union(document.GetOffscreenChangedArea(), rect));
        }
        if (CwPortBase* port = document.GetPort())
            port->InvalRect(rect);
    }
    // The question goes up as a sheet: the close waits (cancelled for now) and its handler ends it.
    int AskToSaveDocument(Document& document, int actionId) override
    {
        return ::AskToSaveDocument(&document, static_cast<std::int16_t>(actionId));
    }
    std::int16_t SaveCurrent(Document& document, bool close, bool autosave, std::uint32_t command) override
    {
        return ::SaveCurrent(document, close, autosave, command);
    }
    std::int16_t PrepareWritingFile(Document& document, CwFile& file, bool asStationery) override
    {
        return ::PrepareWritingFile(document, file, asStationery);
    }
    std::int16_t SafeOpen(Document& document, CwFile& file) override { return ::SafeOpen(document, file); }
    std::int16_t DoneWritingFile(Document& document, CwFile* file, std::int16_t status, bool asStationery,
                                 bool locked) override
    {
        return ::DoneWritingFile(document, file, status, asStationery, locked);
    }
    std::int16_t ExchangeTempFile(std::int16_t status, CwFile& file) override
    {
        return ::ExchangeTempFile(status, file);
    }
    void MRU_AddItem(const CwFile& file) override { ::MRU_AddItem(file); }
    bool IsGreetingWindowUp() override { return m_builders.greetingWindowUp && m_builders.greetingWindowUp(); }
    std::int16_t DoOpen(Document* target, bool insert) override { return ::DoOpen(target, insert); }
    // The two "grab settings" commands ask for a file; any other number is a style sheet of a
    // folder menu.
    std::int16_t DoGetParams(Document& document, bool toObjects, bool toDocument, std::uint32_t command) override
    {
        if (command == kShellGrabObjectSettings || command == kShellGrabDocumentSettings)
            return ::DoGetParams(document, toObjects, toDocument);
        const std::shared_ptr<CwFile> file =
            m_builders.settingsFileForCommand ? m_builders.settingsFileForCommand(command) : nullptr;
        if (!file)
            return static_cast<std::int16_t>(compat::fnfErr);
        DocSettings settings;
        std::int16_t status = GetParams(file.get(), &settings);
        if (status == 0) {
            for (const ZVXDatumID indicator : kDisplayIndicatorSettings)
                settings.settings.erase(indicator);
            if (const ZvLassoedOnly* lasso = document.LassoedOnly(); lasso && toObjects)
                status = document.ApplyParams(*lasso, &settings, {}, true, toDocument, 0, 0);
            else if (const ZvAllObjects* all = document.AllObjects())
                status = document.ApplyParams(*all, &settings, {}, toObjects, toDocument, 0, 0);
        }
        DisposeParams(&settings);
        return status;
    }
    std::int16_t SaveDocumentChemicalProperties(Document& document) override
    {
        return DoSaveDocumentChemicalPropertiesCocoa(document);
    }
    std::int16_t DoRevertAlert(Document& document) override { return RunRevertAlert(document); }
    void MyCheckFCBs() override { ::MyCheckFCBs(); }
    // A kept time that is not a number means never read.
    std::int16_t ReadZelvaneFolderTextFile(int id, std::string& text, double& time, bool force, bool& read) override
    {
        bool changed = force || std::isnan(time);
        TimeRec lastRead(std::isnan(time) ? 0 : time);
        const std::int16_t status = ::ReadZelvaneFolderTextFile(static_cast<std::int16_t>(id), changed, lastRead, text);
        read = status == 0 && changed;
        if (read)
            time = lastRead.GetAbsoluteTime();
        return status;
    }
    void DisplayFileError(int id, int line, const std::string& text) override
    {
        ::DisplayFileError(static_cast<short>(id), static_cast<short>(line), text);
    }
    std::string ErrToString(int code) override { return ::ErrToString(static_cast<std::int16_t>(code)); }
    // The model's guards come in pairs (on, then off) and may nest: each holds the list's own
    // guard until its pair ends.
    void SetMRUDisabled(bool disabled) override
    {
        if (disabled)
            m_recentFileGuards.push_back(std::make_unique<MRUDisabler>(false));
        else if (!m_recentFileGuards.empty())
            m_recentFileGuards.pop_back();
    }

private:
    std::vector<std::unique_ptr<MRUDisabler>> m_recentFileGuards;
    FolderMenuBuilders m_builders;
};

}  // namespace

void InstallShellServices(FolderMenuBuilders builders)
{
    ZvServices::Shell().Install(std::make_shared<ShellServices>(builders));
}
