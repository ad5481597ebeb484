/*
 * Works out whether a command item is enabled, disabled or hidden, and its selection mark, for one
 * document, page and click. An item leads to its callback index, the callback is asked with the
 * visitor as its only argument, and the handler's select callback may then refine the answer.
 * Callbacks query the visitor for the active selection and for data drawn from it. Answers and
 * most of that data are kept for the visitor's lifetime, so a visitor describes one moment and a
 * changed selection needs a new one.
 */
#include "EnableVisitor.h"

#include "DocScale.h"
#include "ZvArrowService.h"
#include "ZvGuiModelService.h"
#include "ZvModelService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

// ---- Enableable ----

std::shared_ptr<AuxData> Enableable::GetAuxData() const
{
    return ZvServices::GuiModel()->SGetAuxDataForCommand(GetCommandID());
}

int Enableable::GetEnableIndex()
{
    // A found index is kept for the life of the item. While the command has no handler it stays -1
    // and is looked up again on the next call.
    if (m_enableIndex == -1)
        m_enableIndex = CommandStash::Instance().GetEnableIndexForComand(GetCommandID());
    return m_enableIndex;
}

// ---- EnableVisitor ----

EnableVisitor::EnableVisitor(Document* document, Page* page, ZVObject* clickedObject, const Point& clickPoint)
    : m_cache(static_cast<std::size_t>(CommandStash::Instance().EnableCallbackCount()), 0)
    , m_document(document)
    , m_page(page)
    , m_clickedObject(clickedObject)
    , m_clickPoint(clickPoint)
{
    // The visitor owns this one-object selection, so pointers to it from GetActiveSelection are
    // good only as long as the visitor.
    if (clickedObject)
        m_clickedSelection = ZvServices::Model()->MakeSpecificObject(*clickedObject);
}

EnableVisitor::~EnableVisitor() = default;

bool EnableVisitor::VisitEnableable(Enableable* item)
{
    const SelectionResult result = FindStatus(item);
    item->Enable(result.enable);
    item->Select(result.selection);
    // The uncached form can still appear here, because a select callback may return it;
    // TestEnableCondition has already reduced its own answers.
    return result.enable == kEnabled || result.enable == kEnabledUncached;
}

SelectionResult EnableVisitor::FindStatus(Enableable* item)
{
    const int index = item->GetEnableIndex();
    if (index < 0)
        return {kHidden, 0};
    // Has to be set before the test: the callback receives just the visitor and has no other way
    // to learn which command is meant.
    m_currentCommand = item->GetCommandID();
    const EnableStatus status = TestEnableCondition(index);
    if (status == kHidden || status == kHiddenUncached)
        return {status, 0};
    return FindSelectionStatus(item, status);
}

// A select callback replaces the whole result, the enable status included. Without one the status
// stands and the selection is 0.
SelectionResult EnableVisitor::FindSelectionStatus(Enableable* item, EnableStatus status)
{
    const CommandNumber command = item->GetCommandID();
    if (command != 0)
        if (const CommandHandler* handler = CommandStash::Instance().GetHandler(command))
            if (const SelectCallback select = handler->GetSelectCallback())
                return select(this, command, status);
    return {status, 0};
}

EnableStatus EnableVisitor::TestEnableCondition(int index)
{
    // The cache was sized when the visitor was made, so a callback registered after that is out of
    // range and its items are hidden.
    if (index < 0 || index >= static_cast<int>(m_cache.size()))
        return kHidden;
    // This reference is used again after the callback, which may come back in through
    // TestCallback, so m_cache must not be resized during a visit.
    int& cached = m_cache[static_cast<std::size_t>(index)];
    // A 0 marks a callback not yet asked; it cannot be mistaken for an answer, because anything
    // below kEnabled is rejected further down.
    if (cached != 0)
        return cached;
    const EnableCallback callback = CommandStash::Instance().GetNthEnableCallback(index);
    if (!callback)
        return kHidden;
    const EnableStatus answer = callback(this);
    if (answer < kEnabled || answer > kHiddenUncached)
        return kHidden;
    // 4 to 6 stand for 1 to 3 and are asked again for every item that shares the callback.
    const EnableStatus status = answer > kHidden ? answer - kHidden : answer;
    // An answer of 2 is stored, while 5 returns 2 but leaves the slot at 0. A callback whose
    // answer depends on the current command must therefore use the uncached values.
    if (answer <= kHidden)
        cached = status;
    return status;
}

EnableStatus EnableVisitor::TestCallback(EnableCallback callback)
{
    if (!callback)
        return kHidden;
    const int index = CommandStash::Instance().GetEnableIndexForCallback(callback);
    if (index >= 0)
        return TestEnableCondition(index);
    // A callback without an index has no slot: it runs on every call, and its answer is passed on
    // as it is, so 4 to 6 can come out here.
    return callback(this);
}

EnableStatus EnableVisitor::SGetCommandStatus(EnableVisitor* visitor, CommandNumber command)
{
    if (!visitor)
        return 0;
    // The temporary item goes through the same path as a real one, so the select callback has its
    // say in the status too.
    TempEnableable item(command);
    visitor->VisitEnableable(&item);
    return item.GetEnableStatus();
}

ZvSelection* EnableVisitor::GetActiveSelection(bool preferEditedCaption)
{
    ZvModelService& model = ZvServices::Model().Get();
    if (preferEditedCaption && m_document) {
        const ZvSelection* all = model.DocumentAllObjects(*m_document);
        // With the flag set, the document's lassoed objects come before the clicked object, unless
        // a title is being edited. Without the flag, the clicked object comes first. A null choice
        // falls through to the common order below.
        ZvSelection* preferred = all && model.SelectionTitleBeingEdited(*all) ? m_clickedSelection.get()
                                                                              : model.DocumentLassoedOnly(*m_document);
        if (preferred)
            return preferred;
    }
    if (m_clickedSelection)
        return m_clickedSelection.get();
    if (m_document)
        if (ZvSelection* lassoed = model.DocumentLassoedOnly(*m_document))
            return lassoed;
    return m_page ? model.PageLassoedOnly(*m_page) : nullptr;
}

const std::set<ZVChemicalProperty*>& EnableVisitor::GetLabelChemicalProperties()
{
    if (!m_labelPropertiesKnown) {
        if (const ZvSelection* selection = GetActiveSelection(false))
            for (ZVChemicalProperty* property : ZvServices::Model()->TitleChemicalProperties(*selection))
                m_labelProperties.insert(property);
        // Set even when nothing was found, since an empty set is a valid answer and should not be
        // searched for again.
        m_labelPropertiesKnown = true;
    }
    return m_labelProperties;
}

const std::set<ZVChemicalProperty*>& EnableVisitor::GetChemicalProperties()
{
    if (!m_propertiesKnown) {
        // Starts from the label properties, which may come from a different selection because that
        // call does not prefer the edited caption; the set drops duplicates.
        m_properties = GetLabelChemicalProperties();
        if (const ZvSelection* selection = GetActiveSelection(true))
            for (ZVChemicalProperty* property : ZvServices::Model()->SelectionChemicalProperties(*selection))
                m_properties.insert(property);
        m_propertiesKnown = true;
    }
    return m_properties;
}

SplineStats& EnableVisitor::GetSplineStats()
{
    if (!m_splineStats)
        m_splineStats = ZvServices::Arrows()->MakeSplineStats();
    // Without an active selection the flag stays false: the caller gets unpopulated stats and the
    // next call tries again.
    if (!m_splineStatsPopulated)
        if (const ZvSelection* selection = GetActiveSelection(true)) {
            ZvServices::Arrows()->PopulateSplineStats(*m_splineStats, *selection);
            m_splineStatsPopulated = true;
        }
    return *m_splineStats;
}

void EnableVisitor::GetGeometryData(int& points, int& lines, int& normals, int& planes)
{
    // A point count of -1 means not counted yet. It stays so, and is what the caller gets, while
    // there is no active selection.
    if (m_points == -1)
        if (const ZvSelection* selection = GetActiveSelection(true)) {
            ZvModelService& model = ZvServices::Model().Get();
            m_points = static_cast<int>(model.SelectionAtomCount(*selection));
            for (const ZvModelService::GeometryKind kind : model.SelectionGeometryKinds(*selection)) {
                switch (kind) {
                case ZvModelService::GeometryKind::Point:
                    ++m_points;
                    break;
                // Such a normal counts twice, as a line and as a normal.
                case ZvModelService::GeometryKind::NormalFromPointPlane:
                    ++m_lines;
                    ++m_normals;
                    break;
                case ZvModelService::GeometryKind::Line:
                    ++m_lines;
                    break;
                case ZvModelService::GeometryKind::Plane:
                    ++m_planes;
                    break;
                case ZvModelService::GeometryKind::Other:
                    break;
                }
            }
        }
    points = m_points;
    lines = m_lines;
    normals = m_normals;
    planes = m_planes;
}

bool EnableVisitor::IsClickingInATemplate()
{
    if (!m_document || !m_page)
        return false;
    const DocScale* scale = ZvServices::Model()->PageScale(*m_page);
    if (!scale)
        return false;
    const long x = scale->InternToCurXCoord(m_clickPoint.x);
    const long y = scale->InternToCurYCoord(m_clickPoint.y);
    const qk::RectTemplate<long> pane = ZvServices::View()->GetDrawingPaneRect(*m_document);
    // True when the click lies outside the drawing pane. The right and bottom edges count as
    // outside: with a pane from 0 to 100, 99 is inside and 100 is not.
    return x < pane.left || x >= pane.right || y < pane.top || y >= pane.bottom;
}
