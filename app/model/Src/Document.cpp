#include "Document.h"

#include "Page.h"
#include "UndoCommand.h"
#include "ZVRects.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

Document::Document() = default;

Document::~Document()
{
    // Pages go last first; a page kills its objects as it goes.
    while (!m_pages.empty()) {
        Page* page = m_pages.back();
        m_pages.pop_back();
        delete page;
    }
}

Page* Document::AddPage(std::unique_ptr<Page> page)
{
    m_pages.push_back(page.release());
    return m_pages.back();
}

std::int32_t Document::MaxID() const
{
    std::int32_t largest = 0;
    for (const Page* page : m_pages)
        largest = std::max(largest, page->MaxID());
    return largest;
}

std::int32_t Document::ChooseID(std::int32_t askedID) const
{
    if (askedID != -1 &&
        std::none_of(m_pages.begin(), m_pages.end(), [askedID](const Page* p) { return p->GetObjectByID(askedID); }))
        return askedID;
    const std::int32_t largest = MaxID();
    if (largest == std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("No id is left for a new object");
    return largest + 1;
}

void Document::SetPageRect(const qk::RectTemplate<double>& rect)
{
    m_pageRect = rect;
    if (Page* main = GetMainPage())
        main->SetInternRect(rect);
    SetMySize();
}

const ZVVariant& Document::GetDrawSetting(ZVXDatumID id) const
{
    static const ZVVariant none;
    const auto found = m_settings.find(id);
    return found == m_settings.end() ? none : found->second;
}

ZVColor Document::GetForegroundColor() const { return GetDrawSetting(kZVXProp_ForegroundColor).GetColor(); }

ZVColor Document::GetBackgroundColor() const { return GetDrawSetting(kZVXProp_BackgroundColor).GetColor(); }

void Document::SetObjectHit(ZVObject* object, int subIndex)
{
    m_objectHit = object;
    m_objectHitSubIndex = subIndex;
}

void Document::AddToPendingRedraw(const qk::RectTemplate<long>& rect)
{
    m_pendingRedraw = IsEmptyRect(m_pendingRedraw) ? rect : UnionRect(m_pendingRedraw, rect);
}

void Document::UndoByObject(std::unique_ptr<UndoCommand> step) { ZvServices::Selection()->UndoByObject(*this, step); }

void Document::SetModified() { ZvServices::Shell()->SetModified(*this); }

void Document::AddNewObject(ZVObject* object) { ZvServices::Tools()->AddNewObject(*this, object); }

void Document::SetMySize() { ZvServices::View()->SetMySize(*this); }

ZvAllObjects* Document::AllObjects() const
{
    const Page* main = GetMainPage();
    return main ? &main->PageWideAllObjects() : nullptr;
}

ZvLassoedOnly* Document::LassoedOnly() const
{
    const Page* main = GetMainPage();
    return main ? &main->PageWideLassoedOnly() : nullptr;
}

void Document::NothingLassoed() { ZvServices::Tools()->NothingLassoedInDocument(*this); }

void Document::KillStructure() { ZvServices::View()->KillStructure(*this); }

qk::RectTemplate<long> Document::GetDrawingPaneRect() const { return ZvServices::View()->GetDrawingPaneRect(*this); }

void Document::DrawObjectAssignmentFlag(const ObjectHighlighterBase& highlighter, ZVObject* object, bool erase)
{
    ZvServices::View()->DrawObjectAssignmentFlag(*this, highlighter, object, erase);
}

void Document::BeginUndoReset() { ZvServices::Selection()->BeginUndoReset(*this); }

void Document::EndUndoReset() { ZvServices::Selection()->EndUndoReset(*this); }
