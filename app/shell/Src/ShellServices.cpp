#include "ShellServices.h"

#include "AppMenus.h"
#include "CwDocument.h"
#include "CwPortBase.h"
#include "RecentFiles.h"
#include "RevertAlert.h"
#include "SaveRoad.h"
#include "ZVRects.h"
#include "ZvShellService.h"

#include <memory>
#include <vector>

namespace {

qk::RectTemplate<long> Union(const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b)
{
    return IsEmptyRect(a) ? b : UnionRect(a, b);
}

class ShellServices : public ZvShellService {
public:
    void App_InvalMenus() override { ::App_InvalMenus(); }
    void ModifiedRect(CwDocument& document, const qk::RectTemplate<long>& rect) override
    {
        document.SetModified();
        if (!CwDocument::SIsDocumentVisible(&document))
            return;
        document.SetChangedArea(Union(document.GetChangedArea(), rect));
        // While an undo step is performed its own area is final.
        if (!document.IsReplayingUndo())
            document.SetUndoStepChangedArea(Union(document.GetUndoStepChangedArea(), document.GetChangedArea()));
        if (CwPortBase* port = document.GetPort())
            port->InvalRect(rect);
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
    std::int16_t DoRevertAlert(Document& document) override { return RunRevertAlert(document); }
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
};

}  // namespace

void InstallShellServices() { ZvServices::Shell().Install(std::make_shared<ShellServices>()); }
