/*
 * Keeps the objects of one page filed in several places at once: a drawing-order set, a registry,
 * an id map and a list for each type, with selections and caches built on top. AddObject assigns
 * id and index and files a new object in the first three; the InsertObject overloads fill the type
 * lists; RemoveObject cuts an object's ties, and KillAllObjects destroys the lot. Both sets are
 * ordered by the object's index, so it may change only while the object is out of them. Table
 * cells are pages too, so id searches and positions cross that nesting.
 */
#include "Page.h"

#include "CMultiCenterNode.h"
#include "Document.h"
#include "LabelParser.h"
#include "PageDraw.h"
#include "SequenceHandler.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVChemicalProperty.h"
#include "ZVCrossReference.h"
#include "ZVGeometry.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVPictLikeThing.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVRLogic.h"
#include "ZVRects.h"
#include "ZVSequence.h"
#include "ZVSpline.h"
#include "ZVStoichiometryGrid.h"
#include "ZVSymbol.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvStatusStyle.h"
#include "ZvTextLayoutService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Stands for "no last hit": a coordinate no real point on a page reaches.
constexpr double kNoPoint = std::numeric_limits<double>::max();

// The next id or index after the largest; the 32-bit range has no room for one beyond it.
std::int32_t Next(std::int32_t largest, const char* what)
{
    if (largest == std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error(std::string("No ") + what + " is left for a new object");
    return largest + 1;
}

// A pass over a list by index that re-reads its size at every step, repeated from the start
// while a pass ends with another size than it began with (each call may take entries out).
template <class List, class Action>
void PassUntilStable(List& list, Action action)
{
    // Taking out an entry shifts the later ones down. With [a, b, c], removing a while i is 0
    // makes the next step visit c and miss b; the size went from 3 to 2, so another pass catches
    // b. The action must therefore bear being run more than once on the same entry.
    for (;;) {
        const std::size_t before = list.size();
        for (std::size_t i = 0; i < list.size(); ++i)
            action(list[i]);
        if (list.size() == before)
            return;
    }
}

// Lanes and their items carry ids of their own without being entries in the page's id map, so they
// have to be searched for here.
bool PlateHolds(const ZVPlateBase& plate, std::int32_t id)
{
    for (const PlateLane* lane : plate.GetLanes()) {
        if (lane == nullptr)
            continue;
        if (lane->GetID() == id)
            return true;
        for (const PlateItemBase* item : lane->GetItems())
            if (item != nullptr && item->GetID() == id)
                return true;
    }
    return false;
}

}  // namespace

// The page takes an id from the same sequence as the document's objects: if the largest in use is
// 14, it becomes 15. Without a document it is 1.
Page::Page(Document* document, ZVTable* containingTable)
    : m_document(document)
    , m_containingTable(containingTable)
    , m_pageID(document ? Next(document->MaxID(), "id") : 1)
    , m_lastHitPoint(kNoPoint, kNoPoint, 0)
{
    m_scale = std::make_unique<DocScale>(kScreenScale);
    // A cell's origin is worked out through its containing pages' scales, so those pages must
    // already be complete.
    m_scale->currentOrigin = GetPagePosition();
    m_lassoed = std::make_unique<ZvLassoedOnly>(this, false);
    m_allObjects = std::make_unique<ZvAllObjects>(this, false);
    auto& textLayout = ZvServices::TextLayout().Get();
    m_lassoedStatusStyle = textLayout.MakeStatusStyle(*this, false, false);
    m_statusStyle = textLayout.MakeStatusStyle(*this, true, true);
    m_pageWideLassoed = std::make_unique<ZvLassoedOnly>(this, true);
    m_pageWideAllObjects = std::make_unique<ZvAllObjects>(this, true);
    m_pageWideStatusStyle = textLayout.MakeStatusStyle(*this, true, false);
    for (auto& border : m_borderLines)
        border = std::make_unique<BorderLineType>(this);
}

Page::~Page()
{
    ForgetMovedBounds(this);
    // Not lowered again: the page is going away, and nothing that happens during the teardown may
    // delete it a second time.
    ++m_selfDeleteBlocked;
    // Objects hold a bare pointer to the page's scale, set in AddObject, so they must be gone
    // before the scale is released below.
    KillAllObjects();
    NothingLassoed();
    m_scale.reset();
    m_splitters.clear();
    m_templatePict.reset();
    for (auto* style : {m_pageWideStatusStyle.get(), m_statusStyle.get(), m_lassoedStatusStyle.get()})
        if (style != nullptr)
            style->Invalidate();
}

// ---- ids and drawing order ----

std::int32_t Page::MaxID() const
{
    // The page's own id counts as well, so an empty page still reports one that is taken.
    std::int32_t largest = m_pageID;
    // The id map is ordered, so its last key is the largest. With page id 3, a last key of 9 and a
    // cell page reporting 14, the answer is 14.
    if (!m_idMap.empty())
        largest = std::max(largest, m_idMap.rbegin()->first);
    for (const ZVTable* table : m_tables)
        for (const Page* cell : table->GetCellPages())
            if (cell != nullptr)
                largest = std::max(largest, cell->MaxID());
    for (const ZVTLCPlate* plate : m_tlcPlates)
        largest = std::max(largest, plate->MaxID());
    for (const ZVGEPPlate* plate : m_gepPlates)
        largest = std::max(largest, plate->MaxID());
    return largest;
}

// Looks in this page's map first, then down through the table cells, then inside the plates; null
// means the id is unknown in all of them.
ZVObject* Page::GetObjectByID(std::int32_t id) const
{
    if (const auto found = m_idMap.find(id); found != m_idMap.end())
        return found->second;
    for (const ZVTable* table : m_tables) {
        const std::size_t cells = CellPageCount(*table);
        for (std::size_t i = 0; i < cells; ++i)
            if (const Page* cell = table->GetCellPages()[i])
                if (ZVObject* hit = cell->GetObjectByID(id))
                    return hit;
    }
    // The id of a lane or of an item in it is answered with the plate that holds it.
    for (ZVTLCPlate* plate : m_tlcPlates)
        if (PlateHolds(*plate, id))
            return plate;
    for (ZVGEPPlate* plate : m_gepPlates)
        if (PlateHolds(*plate, id))
            return plate;
    return nullptr;
}

ObjectIndex Page::GetMaxIndex() const
{
    // An empty page answers 0, so through Next the first object added gets drawing index 1.
    if (m_registry.empty())
        return ObjectIndex(0);
    const ZVObject* last = *m_registry.rbegin();
    return ObjectIndex(last ? last->GetIndex() : -1);
}

// First half of a change of index: both sets sort by that value, so an object must leave them
// before it changes, or it could not be found again. The two flags tell FileIndexed which of the
// sets to put it back into.
void Page::EraseIndexed(ZVObject* object, bool& onPage, bool& registered)
{
    onPage = m_objects.erase(object) != 0;
    if (onPage)
        object->m_filedOn = nullptr;
    registered = m_registry.erase(object) != 0;
}

void Page::FileIndexed(ZVObject* object, bool onPage, bool registered)
{
    // An object that was not on the page before stays off it; being registered and being on the
    // page are separate states.
    if (onPage) {
        m_objects.insert(object);
        object->m_filedOn = this;
    }
    if (registered)
        m_registry.insert(object);
}

void Page::Unregister(ZVObject* object)
{
    m_registry.erase(object);
    if (m_document != nullptr)
        m_document->NoteObjectDestroyed(object);
}

bool Page::IsOnPage(const ZVObject* object) const { return object != nullptr && object->m_filedOn == this; }

// The map holds one object per id. An object whose id is missing there, or belongs to another,
// gets the next one after the largest and is entered under it; the other object keeps its entry.
void Page::EnsureOwnID(ZVObject* object)
{
    if (const auto found = m_idMap.find(object->m_id); found != m_idMap.end() && found->second == object)
        return;
    object->m_id = (m_document != nullptr ? m_document->MaxID() : MaxID()) + 1;
    m_idMap.insert_or_assign(object->m_id, object);
}

// ---- adding, re-inserting, removing ----

void Page::AddObject(ZVObject* object, std::int32_t askedID)
{
    ForgetMovedBounds(this);
    if (m_document == nullptr)
        throw std::logic_error("Program error: a page without a document cannot take objects");
    // What can fail comes first: a failed add leaves the object as it was.
    const std::int32_t id = m_document->ChooseID(askedID);
    const std::int32_t index = Next(GetMaxIndex().Get(), "drawing-order index");
    object->m_page = this;
    // The scale is shared by pointer, not copied, so a change to the page's scale reaches its
    // objects at once.
    object->m_scale = m_scale.get();
    object->m_id = id;
    // What SetIndex does for an object that is not filed yet; the new index is the largest, so
    // the object goes at the end of both ordered sets.
    object->m_index = ObjectIndex(index);
    // An object that fails to file is freed by its maker, whose destructor takes it out of the
    // id map and the registry but not out of the drawing order: it leaves that here, or the
    // page would keep a dangling entry to stumble on when it is placed or torn down.
    const auto filed = m_objects.insert(m_objects.end(), object);
    object->m_filedOn = this;
    try {
        m_idMap.insert_or_assign(m_idMap.end(), object->m_id, object);
        m_registry.insert(m_registry.end(), object);
        m_allObjects->Invalidate();
        ZvServices::View()->NeedToValidateObjects();
        // With undo disabled, as while a file is opened, no creation record is made and the object
        // does not join the document's new objects.
        if (!m_document->IsUndoDisabled()) {
            object->UndoByObject(std::make_unique<UndoCreateObject>(object));
            m_document->AddNewObject(object);
        }
    } catch (...) {
        // The iterator is used rather than a search, so the entry goes regardless of how the
        // object compares by now.
        m_objects.erase(filed);
        object->m_filedOn = nullptr;
        m_allObjects->Invalidate();
        throw;
    }
    // Reached only when everything above succeeded; a failed add does not mark the document.
    m_document->SetModified();
}

// The overloads share one pattern: append to the list of the type, then do the common filing. The
// list does not check for duplicates, though the drawing-order set does, so an object already
// listed must not be inserted again.
void Page::InsertObject(ZVAtom* object)
{
    m_atoms.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVBond* object)
{
    m_bonds.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVArrow* object)
{
    m_arrows.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVBracket* object)
{
    m_brackets.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVGraphic* object)
{
    m_graphics.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVSymbol* object)
{
    m_symbols.push_back(object);
    // Must follow the append: if the charge cache is stale, nothing is added to it here and the
    // later rebuild finds the symbol in the full list.
    FileChargeSymbol(object);
    InsertObjectCommon(object);
}

void Page::FileChargeSymbol(ZVSymbol* symbol)
{
    if (!m_chargeSymbolsStale && symbol != nullptr && symbol->IsChargeOrRadical())
        m_chargeSymbols.push_back(symbol);
}

const std::vector<ZVSymbol*>& Page::ChargeSymbols() const
{
    // Rebuilt on demand from the full symbol list. The returned reference is to the cache itself,
    // so its contents change as symbols come and go.
    if (m_chargeSymbolsStale) {
        m_chargeSymbols.clear();
        for (ZVSymbol* symbol : m_symbols)
            if (symbol != nullptr && symbol->IsChargeOrRadical())
                m_chargeSymbols.push_back(symbol);
        m_chargeSymbolsStale = false;
    }
    return m_chargeSymbols;
}

void Page::RemoveSymbol(ZVSymbol* symbol)
{
    if (const auto found = std::find(m_symbols.begin(), m_symbols.end(), symbol); found != m_symbols.end())
        m_symbols.erase(found);
    // The cache is a second list of the same pointers; leaving the symbol there would hand callers
    // an object that is no longer on the page.
    if (const auto found = std::find(m_chargeSymbols.begin(), m_chargeSymbols.end(), symbol);
        found != m_chargeSymbols.end())
        m_chargeSymbols.erase(found);
}

void Page::InsertObject(ZVSpline* object)
{
    m_splines.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVText* object)
{
    // A parser derived from the label parser is dropped before the text is filed; one of another
    // kind stays with the text.
    if (dynamic_cast<LabelParserDerived*>(object->GetParser()) != nullptr)
        object->ClearParser();
    m_texts.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVPictLikeThing* object)
{
    m_pictLikeThings.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVTable* object)
{
    m_tables.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVTLCPlate* object)
{
    m_tlcPlates.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVGEPPlate* object)
{
    m_gepPlates.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVStoichiometryGrid* object)
{
    m_stoichiometryGrids.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVPlasmidMap* object)
{
    m_plasmidMaps.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVGroupLikeThing* object)
{
    m_groups.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVGeometry* object)
{
    m_geometries.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObject(ZVConstraint* object)
{
    m_constraints.push_back(object);
    InsertObjectCommon(object);
}

void Page::InsertObjectCommon(ZVObject* object)
{
    // For an object that AddObject has already filed this changes nothing; for one coming back
    // after RemoveObject it restores its place in the drawing order.
    m_objects.insert(object);
    object->m_filedOn = this;
    object->ModifiedBounds();
    // An object that still names a group is entered among that group's members again, which keeps
    // both sides of the link in agreement.
    if (ZVGroupLikeThing* group = object->GetOwnGroup())
        group->InsertObject(object);
    ZvServices::View()->NeedToValidateObjects();
    m_allObjects->Invalidate();
}

// Takes the object off the page without destroying it. The id map and the registry are not touched
// in this body. The ties to hit cache, group, lasso and new objects are cut even if the object is
// not on the page.
void Page::RemoveObject(ZVObject* object)
{
    ForgetMovedBounds(this);
    if (object == m_lastHitObject)
        ResetHitCache();
    if (object->GetOwnGroup() != nullptr)
        object->SetGroupWithUndo(nullptr);
    object->SetLassoed(false);
    if (m_document != nullptr)
        m_document->NewObjects().erase(object);
    m_changedChemistry.erase(object);
    if (IsOnPage(object)) {
        // Properties, geometries and constraints may rest on this object. Losing it can make one
        // of them leave its own list, which is why these passes repeat until the list keeps its
        // size.
        PassUntilStable(m_chemicalProperties,
                        [object](ZVChemicalProperty* property) { property->RemoveBasisObject(object); });
        PassUntilStable(m_geometries, [object](ZVGeometry* geometry) { geometry->RemoveBasisObject(object); });
        PassUntilStable(m_constraints, [object](ZVConstraint* constraint) { constraint->RemoveBasisObject(object); });
        object->RemoveFromPage();
        m_objects.erase(object);
        // From here on IsOnPage is false, so a second removal skips this whole block.
        object->m_filedOn = nullptr;
        if (m_document != nullptr && m_document->GetObjectHit() == object)
            m_document->SetObjectHit(nullptr, -1);
    }
    m_timeToCheckForErrors = true;
    m_allObjects->Invalidate();
}

// Takes the property off the list without disposing of it; one that is not listed is ignored and
// the selections keep their caches.
void Page::RemoveProperty(ZVChemicalProperty* property)
{
    const auto found = std::find(m_chemicalProperties.begin(), m_chemicalProperties.end(), property);
    if (found == m_chemicalProperties.end())
        return;
    m_chemicalProperties.erase(found);
    m_allObjects->Invalidate();
    m_lassoed->Invalidate();
}

void Page::CleanUpUnusedAtom(bool deleteIt, ZVAtom* atom)
{
    // The pointer is looked up before the atom is read, so an atom no longer on this page is not
    // dereferenced.
    const bool listed = std::find(m_atoms.begin(), m_atoms.end(), atom) != m_atoms.end();
    if (listed && deleteIt && atom->GetBonds().empty() && !atom->IsLabeled()) {
        atom->Delete();
        m_changedChemistry.erase(atom);
        if (m_document != nullptr) {
            m_document->NewObjects().erase(atom);
            // Nothing new is left of the gesture: its undo record has nothing to undo.
            if (m_document->NewObjects().empty())
                ZvServices::Selection()->CancelSavedUndo(*m_document);
        }
    } else if (m_document != nullptr && m_document->UndoLabel() == kUndoLabelNothing) {
        ZvServices::Selection()->CancelSavedUndo(*m_document);
    }
}

// The page owns the buckets. Setting each to null after the delete lets this run again with
// nothing to free, as it does twice in KillAllObjects.
void Page::ForgetBondIndex()
{
    m_bondsAwaitingIndex.clear();
    for (ZVObjectSet<ZVBond*>*& bucket : m_bondIndex) {
        delete bucket;
        bucket = nullptr;
    }
}

// Empties the page in a fixed order: editing state and outside references first, then links
// between objects, then the objects, then the type lists. The result is 0.
int Page::KillAllObjects()
{
    UndoDisabler noUndo(m_document);
    ++m_selfDeleteBlocked;
    // Lowers the count on every way out, including an exception, so the page does not stay blocked
    // from deletion.
    struct Unblock {
        int& count;
        ~Unblock() { --count; }
    } unblock{m_selfDeleteBlocked};

    EndEditing();
    NothingLassoed();
    m_currentSpline = nullptr;
    ResetHitCache();
    InvalidateTemplatePict();
    if (m_document != nullptr) {
        // The document outlives these objects, so its pointers to any on this page are cleared
        // before they are destroyed.
        if (const ZVObject* hotKey = m_document->GetHotKeyObject(); hotKey && hotKey->GetPage() == this)
            m_document->SetHotKeyObject(nullptr);
        if (const ZVObject* hit = m_document->GetObjectHit(); hit && hit->GetPage() == this)
            m_document->SetObjectHit(nullptr, -1);
        if (SequenceHandler* sequences = m_document->GetSequenceHandler()) {
            const ZVAtom* residue = sequences->GetActiveSequenceResidue();
            if (residue != nullptr && residue->GetPage() == this)
                sequences->SetActiveSequenceResidue(nullptr);
        }
    }
    // The nodes are deleted from a copy with the member already empty, so a node that reaches back
    // to the page's list cannot disturb this loop.
    const std::vector<CMultiCenterNode*> nodes = m_multiCenterNodes;
    m_multiCenterNodes.clear();
    for (CMultiCenterNode* node : nodes)
        delete node;
    for (ZVChemicalProperty* property : m_chemicalProperties)
        property->Dispose();
    m_chemicalProperties.clear();
    DisposeReactionMappings();
    ForgetBondIndex();
    m_allObjects->Invalidate();
    m_lassoed->Invalidate();
    m_lassoedStatusStyle->Invalidate();
    m_changedChemistry.clear();
    m_analysisErrors.clear();
    m_splitters.clear();
    // Groups and members let go of each other first; otherwise a destructor could follow the link
    // to an object that is already gone.
    for (ZVGroupLikeThing* group : m_groups)
        group->ClearMembers();
    for (ZVObject* object : m_objects)
        object->SetGroup(nullptr);
    m_geometries.clear();
    m_constraints.clear();
    m_arrows.clear();
    // Each object leaves the z-ordered set before it is destroyed (the set orders by a field of
    // the object); its destructor takes it out of the registry and the id map.
    while (!m_objects.empty()) {
        // The first entry is fetched anew each time instead of keeping an iterator, so a
        // destructor may take further objects out of the set.
        ZVObject* object = *m_objects.begin();
        m_objects.erase(m_objects.begin());
        object->m_filedOn = nullptr;
        delete object;
    }
    // The atom and bond lists, and those after them, still held their pointers during the loop
    // above, so destructors must not walk them.
    m_atoms.clear();
    m_bonds.clear();
    m_brackets.clear();
    m_graphics.clear();
    m_symbols.clear();
    m_chargeSymbols.clear();
    m_chargeSymbolsStale = false;
    m_splines.clear();
    m_pictLikeThings.clear();
    m_texts.clear();
    m_tables.clear();
    m_tlcPlates.clear();
    m_gepPlates.clear();
    m_stoichiometryGrids.clear();
    m_sequences.clear();
    m_crossReferences.clear();
    m_groups.clear();
    m_plasmidMaps.clear();
    m_geometries.clear();
    m_constraints.clear();
    m_rLogicTexts.clear();
    ForgetBondIndex();
    return 0;
}

// ---- annotations, splitters ----

const std::string& Page::GetAnnotation(const std::string& key) const
{
    // Gives a missing key a lasting string to refer to; a reference to a local one would dangle.
    static const std::string none;
    const auto found = m_annotations.find(key);
    return found == m_annotations.end() ? none : found->second;
}

void Page::SetAnnotation(const std::string& key, const std::string& value)
{
    // An empty value removes the key, which reads back the same, as GetAnnotation answers a
    // missing key with an empty string.
    if (value.empty())
        m_annotations.erase(key);
    else
        m_annotations[key] = value;
}

const std::vector<Splitter>& Page::GetSplitters()
{
    // The first splitter, at position 0, is created on first request, and only if the preference
    // is on; with it off, an empty list is returned.
    if (m_splitters.empty() && ZvServices::Preferences()->GetPrefBool("splitters"))
        m_splitters.emplace_back(0.0, m_pageDefinition);
    return m_splitters;
}

void Page::AddSplitter(const Splitter& splitter)
{
    m_splitters.push_back(splitter);
    // Keeps the list ordered by position: adding 100 to 0 and 300 gives 0, 100, 300. Splitters at
    // equal positions stay in the order they were added.
    std::stable_sort(m_splitters.begin(), m_splitters.end(),
                     [](const Splitter& a, const Splitter& b) { return a.position < b.position; });
}

// ---- geometry ----

Page* Page::GetContainingPage() const { return m_containingTable ? m_containingTable->GetPage() : nullptr; }

qk::PointTemplate3D<long> Page::GetPagePosition() const
{
    // Walks outwards from cell to containing page, adding each corner converted with the
    // container's scale. A cell at (100, 50) in a page that itself lies at (20, 10) comes to (120,
    // 60); a page outside any table gives (0, 0).
    qk::PointTemplate3D<long> position(0, 0, 0);
    for (const Page* page = this; page->m_containingTable != nullptr;) {
        const Page* container = page->GetContainingPage();
        if (container == nullptr)
            break;
        position.x += container->m_scale->InternToLCurXCoord(page->m_internRect.left);
        position.y += container->m_scale->InternToLCurYCoord(page->m_internRect.top);
        page = container;
    }
    return position;
}

qk::RectTemplate<double> Page::GetPageInternRectInOwnCoords() const
{
    if (m_containingTable == nullptr)
        return m_internRect;
    const DocScale* tableScale = m_containingTable->GetScale();
    // The rectangle is held in the containing table's units. With an own scale of 2 and a table
    // scale of 1, a width of 200 becomes 400. A missing or zero table scale gives a factor of 1
    // and avoids dividing by zero.
    const double k = tableScale && tableScale->scale != 0 ? m_scale->scale / tableScale->scale : 1.0;
    return {0, 0, (m_internRect.bottom - m_internRect.top) * k, (m_internRect.right - m_internRect.left) * k};
}

qk::RectTemplate<long> Page::GetCurRect() const
{
    const Page* container = GetContainingPage();
    // A cell's rectangle is in its container's coordinates, so the container's scale converts it,
    // not the cell's own.
    const DocScale& scale = container ? *container->m_scale : *m_scale;
    return scale.InternToCurRect(m_internRect);
}

void Page::SetInternRect(const qk::RectTemplate<double>& rect)
{
    // Differences up to rounding size are ignored, which spares refiling all the bonds for no
    // visible change.
    if (RectsEqualWithin(rect, m_internRect, 1e-10))
        return;
    // The index's cells divide the page's interior: every bond is filed anew, and none needs
    // drawing anew for it.
    for (ZVBond* bond : m_bonds) {
        // Must run while the old rectangle is still in place, since the bond was filed by the
        // cells it defines; the waiting list then has the bond filed again under the new one.
        ChangeBondOnTree(bond, false);
        m_bondsAwaitingIndex.insert(bond);
    }
    m_internRect = rect;
}

// ---- plumbing ----

CwPortBase* Page::GetPort() const { return m_document ? m_document->GetPort() : nullptr; }

compat::Window* Page::GetWindow() const { return m_document ? m_document->GetWindow() : nullptr; }

const ZVVariant& Page::GetDrawSetting(ZVXDatumID id) const
{
    // Without a document the caller still gets a reference, to a default value that lives as long
    // as the program.
    static const ZVVariant none;
    return m_document ? m_document->GetDrawSetting(id) : none;
}

void Page::ModifiedRect(const qk::RectTemplate<double>& rect) const
{
    if (m_document != nullptr)
        m_document->ModifiedRect(m_scale->InternToCurRect(rect));
}

void Page::InvalWindow(const qk::RectTemplate<double>& rect) const
{
    if (CwPortBase* port = GetPort())
        ZvServices::Platform()->InvalRect(*port, m_scale->InternToCurRect(rect));
}

void Page::InvalLasso() const
{
    if (!IsAnythingLassoed())
        return;
    const ZvLassoedOnly& lasso = LassoedOnly();
    // The lasso frame and the objects' real bounds can differ, so their union is redrawn to leave
    // no remains of either.
    InvalWindow(UnionRect(lasso.GetLassoRect(), lasso.GetActualObjectsRect()));
    if (CwPortBase* port = GetPort())
        ZvServices::Platform()->InvalidateHighlightLayer(*port);
}

bool Page::IsAnythingLassoed() const
{
    // Asks the objects themselves instead of a cached selection, so the answer is current, at the
    // cost of a walk that ends at the first hit.
    return std::any_of(m_objects.begin(), m_objects.end(), [](const ZVObject* o) { return o->IsAnythingLassoed(); });
}

void Page::LassoAllObjects()
{
    if (m_document)
        ZvServices::Tools()->SelectNewTool(*m_document, 6, -1);
    // A copy: lassoing drops the selections' caches, not the page's objects.
    const std::vector<ZVObject*> objects(m_objects.begin(), m_objects.end());
    for (ZVObject* object : objects)
        if (object && !object->IsDeleted())
            object->SetLassoed(true);
}

void Page::NothingLassoed()
{
    // The tool service is not called when nothing is lassoed, so a repeated call, or one on an
    // emptied page, does nothing.
    if (IsAnythingLassoed())
        ZvServices::Tools()->NothingLassoed(*this);
}

void Page::ModifiedLasso() { ZvServices::Tools()->ModifiedLasso(*this); }

void Page::DisposeReactionMappings()
{
    if (m_reactionMappings != nullptr)
        ZvServices::Reactions()->DisposeReactionMappings(*this);
}

// ---- editing state, changed chemistry ----

void Page::SetTimeToCheckForErrors(bool due)
{
    // Only raising the flag drops the cached analysis; lowering it records that the check is done
    // and leaves the analyzers as they are.
    if (due) {
        m_allObjects->InvalidateAnalyzer();
        m_lassoed->InvalidateAnalyzer();
    }
    m_timeToCheckForErrors = due;
}

void Page::ResetChargedObjects()
{
    m_lassoed->InvalidateChargeEffects();
    m_allObjects->InvalidateChargeEffects();
}

void Page::SetLastHit(ZVObject* object, const qk::PointTemplate3D<double>& point)
{
    // A bare pointer with no ownership: RemoveObject and KillAllObjects clear it through
    // ResetHitCache, so it does not outlast the object's stay on the page.
    m_lastHitObject = object;
    m_lastHitPoint = point;
}

void Page::ResetHitCache()
{
    m_lastHitObject = nullptr;
    m_lastHitPoint = qk::PointTemplate3D<double>(kNoPoint, kNoPoint, 0);
}

void Page::InvalWindowPixels(const qk::RectTemplate<long>& rect) const
{
    // The rectangle is already in window pixels and goes through unscaled, unlike in InvalWindow;
    // without a port there is nothing to redraw.
    if (CwPortBase* port = GetPort())
        ZvServices::Platform()->InvalRect(*port, rect);
}
