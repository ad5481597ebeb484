/*
 * Holds the state of a drawing document (pages, draw settings, page layout, change notification)
 * and passes selection, tool, view and shell work to the ZvServices objects. The document owns its
 * pages through raw pointers, which the destructor deletes. Many calls go through the main page,
 * found by index, and cope with its absence by returning null, using a default scale or throwing.
 * Settings live in two places: a map of draw settings, and plain fields reached through GetSetting
 * and SetNonDrawSetting. Comparing the modification time with the time last notified decides
 * whether the data-change callbacks run.
 */
#include "Document.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "CwPrint.h"
#include "DocSettings.h"
#include "Page.h"
#include "SavedUndoRecord.h"
#include "SequenceHandler.h"
#include "TimeRec.h"
#include "UndoCommand.h"
#include "UndoSettingsCommand.h"
#include "ZVRects.h"
#include "ZVTable.h"
#include "ZvBioObjectService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

// GetDrawSetting returns a reference, so a missing setting needs an object that outlives the call.
const ZVVariant sZVVariantDummy;

namespace {

// NaN equals nothing, itself included, so a document that still has this as its notification time
// counts as changed in CheckDataChange.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();

// A page count from outside (settings, files, fitting) as the 16-bit field holds it.
std::int16_t ClampPageCount(double count)
{
    if (!(count >= 1))
        return 1;  // also NaN
    // The limit is applied while the value is still a double, because converting an out-of-range
    // double to a 16-bit integer is undefined. Fractions are cut off: 2.9 gives 2, and infinity
    // gives kMaxPageCount.
    return static_cast<std::int16_t>(std::min(count, static_cast<double>(kMaxPageCount)));
}

// A zero divisor leaves the value as it is, so an unset scale acts like a scale of 1 and no
// infinity reaches the coordinate code.
double DivideUnlessZero(double value, double divisor) { return divisor == 0 ? value : value / divisor; }

}  // namespace

// ---- lifecycle ----

Document::Document(Bare)
    : CwDocument(kDocViewNormal)
    , m_notificationTime(kUnset)
{
}

Document::Document(int viewType)
    : CwDocument(viewType)
    , m_notificationTime(kUnset)
{
    // The destructor does not run for an object whose constructor throws, so pages already created
    // must be deleted here before the exception goes on.
    try {
        InitFromDefaults();
    } catch (...) {
        for (Page* page : m_pages)
            delete page;
        m_pages.clear();
        throw;
    }
}

// Fills a new document from the preferences and DocSettings, and gives it its first page, which
// becomes the main page because the index is 0.
void Document::InitFromDefaults()
{
    m_showXHair = ZvServices::Preferences()->GetPrefBool("showXHair");
    m_showRulers = ZvServices::Preferences()->GetPrefBool("showRulers");
    DocSettings defaults;
    SetDefaultSettings(&defaults);
    Settings() = defaults.settings;
    SetPrintMargins(defaults.margins);
    m_pages.push_back(new Page(this, nullptr));
    SetParentType(0);
    SetPrinterScaleValue(1.0);
    SetCurFile(nullptr);
    // One reading of the clock serves both times. They start equal, so CheckDataChange stays quiet
    // on a new document until the modification time moves.
    const double now = TimeRec::CurrentTime().GetAbsoluteTime();
    SetModificationTime(now);
    m_notificationTime = now;
    m_sequenceHandler.reset(ZvServices::BioObjects()->MakeSequenceHandler(this));
}

void Document::RemoveDestructionWatch(DestructionWatch* watch)
{
    // Searches from the back, so the latest registration goes first: removing A from {A, B, A}
    // leaves {A, B}. A watch that is not in the list is ignored.
    const auto found = std::find(m_destructionWatches.rbegin(), m_destructionWatches.rend(), watch);
    if (found != m_destructionWatches.rend())
        m_destructionWatches.erase(std::next(found).base());
}

void Document::NoteObjectDestroyed(const ZVObject* object) const
{
    // The loop runs over the live list, so ObjectDestroyed must not add or remove watches on this
    // document.
    for (DestructionWatch* watch : m_destructionWatches)
        watch->ObjectDestroyed(object);
}

Document::~Document()
{
    // Steps may hold deleted objects, which need their pages while they die.
    ClearUndoStack();
    Undo().aside.clear();
    DeleteAutosaveFile();
    // Dropped before the pages die, so that no callback is handed a document that is partly torn
    // down.
    m_dataChangeCallbacks.clear();
    // Code run while a page dies that asks for the main page gets the page being deleted.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        m_mainPageIndex = static_cast<int>(i);
        delete m_pages[i];
        // The slot is cleared at once, so GetPages, which skips null entries, does not return a
        // deleted page while later ones are being destroyed.
        m_pages[i] = nullptr;
    }
    m_pages.clear();
    // With the list empty, index 0 is out of range and GetMainPage returns null for the calls that
    // follow.
    m_mainPageIndex = 0;
    m_sequenceHandler.reset();
    ZvServices::View()->HandleDocumentListChange();
    SetPort(nullptr);
}

bool Document::SAreUserDocumentsClosed()
{
    // A document counts as open only if it has a port whose kind is neither of the two offscreen
    // kinds nor 0. Documents without a port are passed over.
    for (const Document* document : gDocumentList) {
        CwPortBase* port = document->GetPort();
        if (!port)
            continue;
        const short kind = port->GetKind();
        if (kind != kInvisibleDocumentKind && kind != kOtherOffscreenKind && kind != 0)
            return false;
    }
    return true;
}

// ---- pages ----

Page* Document::AddPage(std::unique_ptr<Page> page)
{
    // Ownership moves from the unique_ptr to the document. The returned pointer is borrowed and
    // stays valid until the page is deleted.
    m_pages.push_back(page.release());
    return m_pages.back();
}

Page* Document::GetMainPage() const
{
    // The index is checked for sign before the cast, since a negative value would turn into a huge
    // unsigned one.
    if (m_mainPageIndex < 0 || static_cast<std::size_t>(m_mainPageIndex) >= m_pages.size())
        return nullptr;
    return m_pages[static_cast<std::size_t>(m_mainPageIndex)];
}

// Lists each top-level page followed by the cell pages of its tables. A page with one table of
// four cells, one of them null, gives four entries. Tables inside cell pages are not searched.
std::vector<Page*> Document::GetPages() const
{
    std::vector<Page*> pages;
    for (Page* page : m_pages) {
        if (!page)
            continue;
        pages.push_back(page);
        for (const ZVTable* table : page->Tables())
            for (Page* cell : table->GetCellPages())
                if (cell)
                    pages.push_back(cell);
    }
    return pages;
}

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

// Returns a reference, so unlike AllObjects and LassoedOnly it has no null to give back and throws
// when there is no main page.
ZvStatusStyle& Document::StatusStyle(bool first) const
{
    const Page* main = GetMainPage();
    if (!main)
        throw std::logic_error("Document::StatusStyle: the document has no main page");
    return main->StatusStyle(first);
}

bool Document::IsEditingTitle() const
{
    // Goes through GetPages rather than m_pages, so that text being edited inside a table cell
    // counts too.
    const std::vector<Page*> pages = GetPages();
    return std::any_of(pages.begin(), pages.end(),
                       [](const Page* page) { return page->GetEditedText() && page->GetTextEditor(); });
}

int Document::TotalObjectsInAllTopLevelPages() const
{
    // Adds up the objects of the pages that each top-level page reports after refreshing its
    // cache, so the count does not depend on the main page.
    int total = 0;
    for (const Page* page : m_pages)
        for (const Page* cached : page->AllObjects().RefreshCachedPages())
            total += cached->AllObjects().Count();
    return total;
}

bool Document::EmptyDocument() const
{
    const ZvAllObjects* all = AllObjects();
    // Both counts must be zero: the page-wide set of the main page, and the total over the
    // top-level pages. Without a main page only the total decides.
    return (!all || all->Count() == 0) && TotalObjectsInAllTopLevelPages() == 0;
}

// ---- ids ----

std::int32_t Document::MaxID() const
{
    // Starting at 0 means a document without objects reports 0, so the first id handed out is 1.
    std::int32_t largest = 0;
    for (const Page* page : m_pages)
        largest = std::max(largest, page->MaxID());
    return largest;
}

// Returns the asked id if no page has an object with it, otherwise one more than the largest in
// use. With ids 3 and 7 taken, asking for 5 gives 5, while asking for 7 or -1 gives 8.
std::int32_t Document::ChooseID(std::int32_t askedID) const
{
    if (askedID != -1 &&
        std::none_of(m_pages.begin(), m_pages.end(), [askedID](const Page* p) { return p->GetObjectByID(askedID); }))
        return askedID;
    const std::int32_t largest = MaxID();
    // Adding one to the largest 32-bit value would overflow, which is undefined for signed
    // integers. Gaps among lower ids are not searched.
    if (largest == std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("No id is left for a new object");
    return largest + 1;
}

// ---- settings ----

const ZVVariant& Document::GetDrawSetting(ZVXDatumID id) const
{
    // A small cache in front of the map: each id has one slot, chosen by remainder, and two ids
    // that share a slot replace each other. The stored id tells whether the slot belongs to the
    // one asked for.
    FoundSetting& slot = m_foundSettings[static_cast<std::size_t>(id) % m_foundSettings.size()];
    if (slot.value != nullptr && slot.id == id)
        return *slot.value;
    const auto found = m_settings.find(id);
    if (found == m_settings.end())
        return sZVVariantDummy;
    slot = {id, &found->second};
    return found->second;
}

ZVVariant Document::GetSetting(ZVXDatumID id) const
{
    // The map is asked first, so an entry there wins over the document field with the same id. An
    // id known to neither gives an empty variant.
    if (const auto found = m_settings.find(id); found != m_settings.end())
        return found->second;
    switch (static_cast<int>(id)) {
    case static_cast<int>(kDocSetting_Comment):
        return ZVVariant(GetComment());
    case static_cast<int>(kDocSetting_WidthPages):
        return ZVVariant(static_cast<std::int32_t>(m_pagesAcross));
    case static_cast<int>(kDocSetting_HeightPages):
        return ZVVariant(static_cast<std::int32_t>(m_pagesDown));
    case static_cast<int>(kDocSetting_DrawingSpace):
        // The flag is stored the other way round from the setting: 0 means the drawing space is
        // made of pages, 1 means a poster with its own width and height.
        return ZVVariant(static_cast<std::int32_t>(m_pagesFlag ? 0 : 1));
    case static_cast<int>(kDocSetting_Width):
        return ZVVariant(m_posterWidth);
    case static_cast<int>(kDocSetting_Height):
        return ZVVariant(m_posterHeight);
    case static_cast<int>(kDocSetting_PageOverlap):
        return ZVVariant(m_pageOverlap);
    case static_cast<int>(kDocSetting_Header):
        return ZVVariant(m_header);
    case static_cast<int>(kDocSetting_HeaderPosition):
        return ZVVariant(m_headerPosition);
    case static_cast<int>(kDocSetting_Footer):
        return ZVVariant(m_footer);
    case static_cast<int>(kDocSetting_FooterPosition):
        return ZVVariant(m_footerPosition);
    case static_cast<int>(kDocSetting_PrintTrimMarks):
        return ZVVariant(m_printTrimMarks);
    default:
        return ZVVariant();
    }
}

// The writing counterpart of the switch in GetSetting; an id added to one belongs in the other. It
// returns false and changes nothing for an id that is not a document field.
bool Document::SetNonDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    switch (static_cast<int>(id)) {
    case static_cast<int>(kDocSetting_Comment):
        SetComment(value.AsString());
        return true;
    case static_cast<int>(kDocSetting_WidthPages):
        SetPagesAcross(value.AsInt());
        return true;
    case static_cast<int>(kDocSetting_HeightPages):
        SetPagesDown(value.AsInt());
        return true;
    case static_cast<int>(kDocSetting_DrawingSpace):
        // Any value other than 0 selects the poster.
        m_pagesFlag = value.AsInt() == 0;
        return true;
    case static_cast<int>(kDocSetting_Width):
        m_posterWidth = value.AsDouble();
        return true;
    case static_cast<int>(kDocSetting_Height):
        m_posterHeight = value.AsDouble();
        return true;
    case static_cast<int>(kDocSetting_PageOverlap):
        m_pageOverlap = value.AsDouble();
        return true;
    case static_cast<int>(kDocSetting_Header):
        m_header = value.AsString();
        return true;
    case static_cast<int>(kDocSetting_HeaderPosition):
        m_headerPosition = value.AsDouble();
        return true;
    case static_cast<int>(kDocSetting_Footer):
        m_footer = value.AsString();
        return true;
    case static_cast<int>(kDocSetting_FooterPosition):
        m_footerPosition = value.AsDouble();
        return true;
    case static_cast<int>(kDocSetting_PrintTrimMarks):
        m_printTrimMarks = value.AsBool();
        return true;
    default:
        return false;
    }
}

// Counts outside the valid range are pulled into it, so 0 or a negative number becomes 1.
void Document::SetPagesAcross(int count) { m_pagesAcross = ClampPageCount(count); }

void Document::SetPagesDown(int count) { m_pagesDown = ClampPageCount(count); }

void Document::SetDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    const auto found = m_settings.find(id);
    // A new id has no old value to preserve. The two colors are left out on purpose of the rule
    // below, so objects without a color of their own follow the new one.
    if (found == m_settings.end() || id == kZVXProp_ForegroundColor || id == kZVXProp_BackgroundColor) {
        m_settings[id] = value;
        return;
    }
    // Must be a copy, because the next line overwrites the map entry it comes from.
    const ZVVariant old = found->second;
    found->second = value;
    // Existing objects keep their look: those that inherited the old value now hold it.
    for (Page* page : m_pages) {
        const ZVObjectSet<ZVObject*> objects = page->AllObjects().RefreshCachedObjects();
        for (ZVObject* object : objects) {
            if (object->GetOwnDrawSettings().count(id) == 0)
                object->ZVObject::SetDrawSetting(id, old);
            else
                object->ZVObject::SetDrawSetting(id, ZVVariant(object->GetDrawSetting(id)));
        }
    }
}

ZVColor Document::GetForegroundColor() const { return GetDrawSetting(kZVXProp_ForegroundColor).GetColor(); }

ZVColor Document::GetBackgroundColor() const { return GetDrawSetting(kZVXProp_BackgroundColor).GetColor(); }

void Document::SetForegroundColor(const ZVColor& color)
{
    // An unchanged color ends here, before the setting or either port is touched.
    if (color == GetForegroundColor())
        return;
    SetDrawSetting(kZVXProp_ForegroundColor, ZVVariant(color));
    if (CwPortBase* port = GetPort())
        port->SetDefaultFGColor(color);
    // The offscreen world keeps its own default color and has to be told separately, or the two
    // would draw in different colors.
    if (CwPortBase* offscreen = GetOffscreenWorld())
        offscreen->SetDefaultFGColor(color);
}

void Document::SetBackgroundColor(const ZVColor& color)
{
    if (color == GetBackgroundColor())
        return;
    SetDrawSetting(kZVXProp_BackgroundColor, ZVVariant(color));
    if (CwPortBase* port = GetPort())
        port->SetDefaultBGColor(color);
    if (CwPortBase* offscreen = GetOffscreenWorld())
        offscreen->SetDefaultBGColor(color);
}

ZVVariant Document::SGetDefaultLabelForProperty(ZVXDatumID id)
{
    static const char* const kLabels[] = {
        "Name",          "Chemical Formula",
        "Exact Mass",    "Mol Wt",
        "m/z",           "Elem. Anal.",
        "Boiling Point", "Melting Point",
        "Critical Temp", "Critical Pres",
        "Critical Vol",  "Gibbs Energy",
        "Log P",         "MR",
        "Henry's Law",   "Heat of Form",
        "tPSA",          "RUdeD",
        "CMR",           "LogS",
        "pKa",
    };
    // Ids are consecutive from 2996 and the table follows their order: 2996 gives "Name", 2999
    // gives "Mol Wt", and 3016, the last, gives "pKa". Inserting a label in the middle would shift
    // those after it. Ids outside the range give an empty variant.
    const int index = static_cast<int>(id) - 2996;
    if (index < 0 || index >= static_cast<int>(std::size(kLabels)))
        return ZVVariant();
    return ZVVariant(kLabels[index]);
}

// ---- page rectangle, fitting and printer units ----

void Document::SetPageRect(const qk::RectTemplate<double>& rect)
{
    m_pageRect = rect;
    // The main page holds its own copy of the rectangle, which has to match before the size is
    // worked out again.
    if (Page* main = GetMainPage())
        main->SetInternRect(rect);
    SetMySize();
}

bool Document::AddPagesToFit(const qk::PointTemplate3D<double>& point)
{
    const qk::RectTemplate<double>& r = m_pageRect;
    bool grew = false;
    // A degenerate page rectangle or a far point gives an infinite or NaN count: the clamp keeps
    // the 16-bit counts within range.
    const double down = std::trunc(m_pagesDown + (point.y - r.top - 1) / (r.bottom - r.top));
    // Counts only grow. A point above the top gives a smaller number, and a NaN fails the
    // comparison, so both leave the field alone.
    if (down > m_pagesDown) {
        m_pagesDown = ClampPageCount(down);
        grew = true;
    }
    const double across = std::trunc(m_pagesAcross + (point.x - r.left - 1) / (r.right - r.left));
    if (across > m_pagesAcross) {
        m_pagesAcross = ClampPageCount(across);
        grew = true;
    }
    return grew;
}

void Document::ExpandToFit(const qk::PointTemplate3D<double>& point)
{
    // Comes before any change, so that undo gets the layout as it was, and runs even when the
    // point turns out to fit.
    SaveSettingsForUndo();
    if (m_pagesFlag) {
        if (!AddPagesToFit(point))
            return;
    } else {
        bool changed = false;
        // The right and bottom edges are exclusive: with right at 300, a point at 300 moves the
        // edge to 301. The left and top edges never move.
        if (point.x >= m_pageRect.right) {
            m_pageRect.right = point.x + 1;
            changed = true;
        }
        if (point.y >= m_pageRect.bottom) {
            m_pageRect.bottom = point.y + 1;
            changed = true;
        }
        if (!changed)
            return;
        // The page rectangle of a poster is recomputed from its size: the size grows with it.
        m_posterWidth = m_pageRect.right - m_pageRect.left;
        m_posterHeight = m_pageRect.bottom - m_pageRect.top;
    }
    InstallPageSetup();
}

double Document::GetPrinterScale()
{
    // The print record holds a percentage, so 50 becomes 0.5. With no record, a zero or a NaN, the
    // scale falls back to 1.
    double scale = GetPrintRecord() ? GetPrintRecord()->GetScaleFactor() / 100 : 0;
    if (scale == 0 || std::isnan(scale))
        scale = 1;
    // Also stores the result, which the conversions below read through GetPrinterScaleValue. They
    // do not consult the print record themselves.
    SetPrinterScaleValue(scale);
    return scale;
}

int Document::PrintToCurHCoord(double x) const
{
    const Page* main = GetMainPage();
    // Two steps: dividing by the printer scale gives document units, then the page scale and its
    // origins give the screen coordinate.
    const double document = DivideUnlessZero(x, GetPrinterScaleValue());
    return main ? main->GetScale()->InternToCurXCoord(document) : DocScale().InternToCurXCoord(document);
}

int Document::PrintToCurVCoord(double y) const
{
    const Page* main = GetMainPage();
    const double document = DivideUnlessZero(y, GetPrinterScaleValue());
    return main ? main->GetScale()->InternToCurYCoord(document) : DocScale().InternToCurYCoord(document);
}

// A distance has no position, so only the scales matter and the origins are left out. With a
// printer scale of 0.5 and a page scale of 2, 100 becomes 200 document units and then 100 on
// screen.
int Document::PrintToCurDistance(double d) const
{
    const Page* main = GetMainPage();
    const double scale = main ? main->GetScale()->scale : kScreenScale;
    const double document = DivideUnlessZero(d, GetPrinterScaleValue());
    return RoundAwayFromZero(DivideUnlessZero(document, scale), document);
}

double Document::CurToPrintDistance(long n) const
{
    const Page* main = GetMainPage();
    const double scale = main ? main->GetScale()->scale : kScreenScale;
    return static_cast<double>(n) * scale * GetPrinterScaleValue();
}

qk::RectTemplate<long> Document::PrintToCurRect(const qk::RectTemplate<double>& r) const
{
    // Rectangles are initialized in the order top, left, bottom, right, so vertical and horizontal
    // conversions alternate.
    return {PrintToCurVCoord(r.top), PrintToCurHCoord(r.left), PrintToCurVCoord(r.bottom), PrintToCurHCoord(r.right)};
}

qk::RectTemplate<double> Document::CurToPrintRect(const qk::RectTemplate<long>& r) const
{
    const Page* main = GetMainPage();
    const DocScale scale = main ? *main->GetScale() : DocScale();
    const double printer = GetPrinterScaleValue();
    const auto x = [&](long px) {
        // Undoes the offsets from the screen side. For px 110, current origin 10, scale 0.5,
        // document origin 20 and printer scale 2, this gives (100 * 0.5 + 20) * 2 = 140.
        return (static_cast<double>(px - scale.currentOrigin.x) * scale.scale + scale.documentOrigin.x) * printer;
    };
    const auto y = [&](long py) {
        return (static_cast<double>(py - scale.currentOrigin.y) * scale.scale + scale.documentOrigin.y) * printer;
    };
    return {y(r.top), x(r.left), y(r.bottom), x(r.right)};
}

// ---- data change ----

void Document::CheckDataChange(bool force)
{
    // Unequal also when either is NaN.
    if (force || !(m_notificationTime == GetModificationTime()))
        OnDataChange();
}

void Document::OnDataChange()
{
    for (auto& [key, callback] : m_dataChangeCallbacks)
        callback(this);
    // Recorded after the callbacks, so a modification made by one of them counts as already
    // notified and does not set off another round.
    m_notificationTime = GetModificationTime();
}

// Marks the current state as notified without running the callbacks.
void Document::ClearDataChangedEvent() { m_notificationTime = GetModificationTime(); }

// ---- what the objects read and write ----

void Document::SetObjectHit(ZVObject* object, int subIndex)
{
    m_objectHit = object;
    m_objectHitSubIndex = subIndex;
}

void Document::SetSequenceHandler(std::unique_ptr<SequenceHandler> handler) { m_sequenceHandler = std::move(handler); }

void Document::AddToPendingRedraw(const qk::RectTemplate<long>& rect)
{
    // An empty area is replaced rather than merged, so its own coordinates cannot stretch the area
    // to redraw.
    m_pendingRedraw = IsEmptyRect(m_pendingRedraw) ? rect : UnionRect(m_pendingRedraw, rect);
}

void Document::SetPort(CwPortBase* port)
{
    if (port == GetPort())
        return;
    // The base class takes the port first; a new port then gets the document's colors, since it
    // knows nothing of earlier changes. Passing null only detaches.
    CwDocument::SetPort(port);
    if (port) {
        port->SetDefaultFGColor(GetForegroundColor());
        port->SetDefaultBGColor(GetBackgroundColor());
    }
}

void Document::SetModified()
{
    // The cached page-wide sets are invalidated before the base class records the change, so they
    // get rebuilt from the modified document.
    if (Page* main = GetMainPage()) {
        main->PageWideAllObjects().InvalidateDocument();
        main->PageWideLassoedOnly().InvalidateDocument();
    }
    CwDocument::SetModified();
}

// The service receives the step by reference. Whatever it does not take over is destroyed when
// this call ends.
void Document::UndoByObject(std::unique_ptr<UndoCommand> step) { ZvServices::Selection()->UndoByObject(*this, step); }

void Document::AddNewObject(ZVObject* object) { ZvServices::Tools()->AddNewObject(*this, object); }

void Document::NothingLassoed() { ZvServices::Tools()->NothingLassoedInDocument(*this); }

void Document::KillStructure() { ZvServices::View()->KillStructure(*this); }

std::int16_t Document::SaveCurrent(bool closeWhenDone, bool autosave, std::uint32_t command)
{
    return ZvServices::Shell()->SaveCurrent(*this, closeWhenDone, autosave, command);
}

void Document::OnIdle(bool force) { ZvServices::View()->OnIdle(*this, force); }

std::int16_t Document::MyPrValidate(bool always) { return ZvServices::View()->MyPrValidate(*this, always); }

std::int16_t Document::PrintDocumentContentsToPSSink(PostScriptSink* sink, int column, int row)
{
    return ZvServices::View()->PrintDocumentContentsToPSSink(*this, sink, column, row);
}

std::int16_t Document::PrintDocument(bool sheetAllowed)
{
    return ZvServices::View()->PrintDocument(*this, sheetAllowed);
}

std::int16_t Document::DoPrint() { return ZvServices::View()->DoPrint(*this); }

qk::RectTemplate<long> Document::GetDrawingPaneRect() const { return ZvServices::View()->GetDrawingPaneRect(*this); }

void Document::DrawObjectAssignmentFlag(const ObjectHighlighterBase& highlighter, ZVObject* object, bool erase)
{
    ZvServices::View()->DrawObjectAssignmentFlag(*this, highlighter, object, erase);
}

void Document::LassoObjectsInSet(const ZVObjectSet<ZVObject*>& objects, bool clearFirst)
{
    constexpr int kLassoTool = 6;
    ZvToolService& tools = ZvServices::Tools().Get();
    // Done before the selection is compared, so the comparison sees what the tool change left
    // behind. An empty set does not switch tools.
    if (!objects.empty() && tools.GetCurrentTool() != kLassoTool)
        tools.SelectNewTool(*this, kLassoTool, -1);
    ZvLassoedOnly* lasso = LassoedOnly();
    // The selection already matches, so clearing and selecting again is skipped.
    if (lasso && lasso->GetObjects() == objects)
        return;
    // Without clearFirst the objects are added to the current selection. With it, an empty set
    // simply clears the selection.
    if (clearFirst)
        NothingLassoed();
    if (objects.empty())
        return;
    for (ZVObject* object : objects)
        if (object && !object->IsDeleted())
            object->SetLassoed(true);
    // Runs after the flags are set, so the page of the lasso refreshes for the new selection.
    if (lasso)
        if (Page* page = lasso->GetPageOfLasso()) {
            page->InvalLasso();
            page->ModifiedLasso();
        }
}

void Document::LassoNewObjects()
{
    // Works on a copy and puts it back afterwards, so m_newObjects ends up the same whatever the
    // selection calls do to it.
    const ZVObjectSet<ZVObject*> saved = m_newObjects;
    LassoObjectsInSet(saved, true);
    m_newObjects = saved;
}

void Document::BeginUndoReset() { ZvServices::Selection()->BeginUndoReset(*this); }

void Document::EndUndoReset() { ZvServices::Selection()->EndUndoReset(*this); }

void Document::SaveSettingsForUndo() { ZvServices::Selection()->SaveSettingsForUndo(*this); }

void Document::SavePageLayoutForUndo() { RecordPageLayoutForUndo(*this); }
