// The selection base: stamps, invalidation and the cache builders.

#include "ZvSelection.h"

#include "CMultiCenterNode.h"
#include "Document.h"
#include "Page.h"
#include "ZVAltGroup.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVPictLikeThing.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVRLogic.h"
#include "ZVRects.h"
#include "ZVSpline.h"
#include "ZVStoichiometryGrid.h"
#include "ZVSymbol.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvGuiModelService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The stamp counter counts in unsigned arithmetic, so that it wraps round instead of
// overflowing; stamps are only compared for difference.
std::uint32_t gRefConCounter = 0;

void InvalGUI() { ZvServices::GuiModel()->App_InvalGUI(); }

// Sizes are clamped, not wrapped: 3,000,000,000 would come out as 2,147,483,647. Wrapping could
// give a negative number, which Count() and the cached name lengths take to mean "not worked out
// yet".
std::int32_t SizeOf(std::size_t size)
{
    return static_cast<std::int32_t>(std::min<std::size_t>(size, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---- platform hooks ----

std::shared_ptr<ZvSelectionUtilBase> ZvSelectionUtilBase::SCreate(const ZvSelection& selection)
{
    // The ZvSelection constructor calls this from its initialiser list, so the selection passed in
    // is still being built. A helper made here can keep the reference but can't count on the
    // selection's state until the constructor has finished.
    return std::make_shared<ZvSelectionUtilBase>(selection);
}

std::shared_ptr<ZvAllObjectsUtilBase> ZvAllObjectsUtilBase::SCreate(const ZvAllObjects& selection)
{
    return std::make_shared<ZvAllObjectsUtilBase>(selection);
}

// ---- construction, stamps ----

ZvSelection::ZvSelection(const Page* page, bool withTablePages)
    : m_withTablePages(withTablePages)
    , m_page(const_cast<Page*>(page))
    , m_util(ZvSelectionUtilBase::SCreate(*this))
    , m_refCon(GetNewRefCon())
    , m_chemistryRefCon(GetNewRefCon())
{
}

ZvSelection::~ZvSelection() = default;

// All selections draw from the one counter, so two of them don't get the same stamp until it has
// wrapped round. The first stamp is 1, and past 2,147,483,647 the cast gives negative numbers, so
// neither the sign nor the order of stamps means anything.
std::int32_t ZvSelection::GetNewRefCon() { return static_cast<std::int32_t>(++gRefConCounter); }

// The next stamp is one more than the value set here: after 0xFFFFFFFF it is 0, which lets a test
// reach the wrap at once.
void ZvSelection::SetRefConCounterForTesting(std::uint32_t value) { gRefConCounter = value; }

// ---- invalidation ----

void ZvSelection::Invalidate() const
{
    // This flag is set at the end of a full invalidation. While it stands, this method,
    // InvalidateDocument() and InvalidateChemistry() return without taking a stamp or telling the
    // GUI.
    if (m_nothingCached)
        return;
    // This has to run while m_nothingCached is still false, or it would return at its own first
    // test and leave the chemistry and exchange results standing. That is why the flag is set only
    // near the end.
    InvalidateChemistry();
    InvalidateParent();
    m_pages.reset();
    m_atoms.reset();
    m_bonds.reset();
    m_arrows.reset();
    m_brackets.reset();
    m_graphics.reset();
    m_symbols.reset();
    m_splines.reset();
    m_objects.reset();
    m_orderedObjects.reset();
    m_allSelectable.reset();
    m_titles.reset();
    m_textItems.reset();
    m_objectTags.reset();
    m_pictures.reset();
    m_tables.reset();
    m_groups.reset();
    m_fragments.reset();
    m_atomLabels.reset();
    m_atomsFromBonds.reset();
    m_altGroups.reset();
    m_geometries.reset();
    m_constraints.reset();
    m_tlcPlates.reset();
    m_gepPlates.reset();
    m_properties.reset();
    m_partialFragments.reset();
    m_stoichiometryGrids.reset();
    m_plasmidMaps.reset();
    m_rLogics.reset();
    m_multiCenterNodes.reset();
    m_usedFonts.reset();
    // Here -1 means "not counted", because 0 is a proper answer for an empty selection. The median
    // bond length uses -1.0 in the same way.
    m_objectCount = -1;
    m_medianBondLength = -1.0;
    // The stamp changes here whether or not anyone has read the old one, unlike in
    // InvalidateDocument(), which first looks for a reader or a held result.
    m_refCon = GetNewRefCon();
    m_refConRead = false;
    m_nothingCached = true;
    InvalGUI();
}

// The notices of new atoms and bonds invalidate the same selections again and again while a
// structure is built: with no result held and no stamp read since the last one, there is nothing
// to drop and nobody to tell.
bool ZvSelection::HoldsDocumentResults() const
{
    // Each result that InvalidateDocument() drops must be named here. One left out would survive
    // when it is the only thing held, since the caller returns early on false. A stamp that has
    // been read counts as held, because its reader will compare it later.
    return m_refConRead || m_actualObjectsRect || m_allSelectableObjectsRect || m_zvxDocument || m_base64 ||
        !m_fileFormats.empty() || m_rxnInterpreter;
}

bool ZvSelection::HoldsChemistryResults() const
{
    // The integer fields are tested against -1 and not against 0: a group count of 0 or a "no" for
    // residues is a result that was worked out and has to be dropped like the others. As with the
    // document results, this list must match what InvalidateChemistry() resets.
    return m_chemistryRefConRead || m_analyzer || m_analyzerNoQuery || m_bracketAnalyzer || m_aromaticBonds ||
        m_oddSystems || m_aromaticMarkers || m_chargeEffects || m_closestObjects || m_atomBondTable || m_coreMolecule ||
        m_altGroups || m_anyObjectGrouped != -1 || m_groupCount != -1 || m_fragmentCount != -1 || m_hasResidues != -1 ||
        m_hasQuadrupleBond != -1 || m_longestAltGroupName != -1 || m_shortestAltGroupName != -1;
}

// Drops what is derived from the selection as a whole (extents, exchange forms and reactions) and
// leaves the object lists and the chemistry alone.
void ZvSelection::InvalidateDocument() const
{
    if (m_nothingCached || !HoldsDocumentResults())
        return;
    m_actualObjectsRect.reset();
    m_allSelectableObjectsRect.reset();
    m_zvxDocument.reset();
    m_base64.reset();
    m_fileFormats.clear();
    m_rxnInterpreter.reset();
    m_refCon = GetNewRefCon();
    // With the results gone and the new stamp unread, a second notice straight after this one
    // finds nothing held and returns at once.
    m_refConRead = false;
    InvalGUI();
}

// Drops the chemistry and, before it, the document results, which go even when no chemistry is
// held. The object lists stay, so this suits a change in the chemistry of objects that are still
// the same ones.
void ZvSelection::InvalidateChemistry() const
{
    if (m_nothingCached)
        return;
    // Not the kind's own: the kinds that pass invalidations on have passed this one on already,
    // and the selection it reached dropped its exchange results with its chemistry.
    ZvSelection::InvalidateDocument();
    if (!HoldsChemistryResults())
        return;
    m_analyzer.reset();
    m_analyzerNoQuery.reset();
    m_bracketAnalyzer.reset();
    m_aromaticBonds.reset();
    m_oddSystems.reset();
    m_aromaticMarkers.reset();
    m_chargeEffects.reset();
    m_closestObjects.reset();
    m_atomBondTable.reset();
    m_coreMolecule.reset();
    m_altGroups.reset();
    m_anyObjectGrouped = -1;
    m_groupCount = -1;
    m_fragmentCount = -1;
    m_hasResidues = -1;
    m_hasQuadrupleBond = -1;
    // The two name lengths go together with m_altGroups, since RefreshCachedAltGroups() fills all
    // three in one pass and returns early when the set is there. Resetting the lengths alone would
    // leave them at -1.
    m_longestAltGroupName = -1;
    m_shortestAltGroupName = -1;
    // The chemistry has a stamp of its own, so a change that touches only the document results
    // does not make a reader of the chemistry stamp start again.
    m_chemistryRefCon = GetNewRefCon();
    m_chemistryRefConRead = false;
}

// Drops just the analyzers. The other chemistry results and the chemistry stamp stay, and no test
// comes first: each call takes a new document stamp, passes the notice on and tells the GUI.
void ZvSelection::InvalidateAnalyzer() const
{
    m_analyzer.reset();
    m_analyzerNoQuery.reset();
    m_bracketAnalyzer.reset();
    m_refCon = GetNewRefCon();
    ForwardToTablePage(&ZvSelection::InvalidateAnalyzer);
    InvalGUI();
}

// For changes to tags or texts that leave the set of objects as it is: m_objects stays cached. The
// text items are built from the other two caches dropped here, so the three have to go together.
void ZvSelection::InvalidateSelectableObjects() const
{
    m_allSelectable.reset();
    m_objectTags.reset();
    m_textItems.reset();
    m_refCon = GetNewRefCon();
    ForwardToTablePage(&ZvSelection::InvalidateSelectableObjects);
    InvalGUI();
}

void ZvSelection::InvalidateChargeEffects() const
{
    // Each atom moved or placed sends this: as with the exchange results, a selection that holds
    // no charge effects and whose stamp nobody has read has nothing to drop and nobody to tell. A
    // table's cell page still passes it on to the page that holds the table.
    const bool quiet = !m_chargeEffects && !m_closestObjects && !m_refConRead;
    // The null test has to come before the question about the table. A quiet selection on a cell
    // page carries on and also takes a new stamp, though it has nothing to drop.
    if (quiet && (m_page == nullptr || m_page->GetContainingTable() == nullptr))
        return;
    m_chargeEffects.reset();
    m_closestObjects.reset();
    m_refCon = GetNewRefCon();
    ForwardToTablePage(&ZvSelection::InvalidateChargeEffects);
    InvalGUI();
}

// Only the number is forgotten; the stamp stays the same and the GUI is not told.
void ZvSelection::InvalidateMedianBond() const { m_medianBondLength = -1.0; }

// Takes an invalidation from a table's cell page to the page that holds the table, where both the
// lassoed and the all-objects selections receive it. One call climbs one level; a method that
// forwards again from there takes the notice on through nested tables until a page outside any
// table ends it.
void ZvSelection::ForwardToTablePage(void (ZvSelection::*invalidation)() const) const
{
    if (m_page == nullptr || m_page->GetContainingTable() == nullptr)
        return;
    const Page* holder = m_page->GetContainingPage();
    if (holder == nullptr)
        return;
    (static_cast<const ZvSelection&>(holder->LassoedOnly()).*invalidation)();
    (static_cast<const ZvSelection&>(holder->AllObjects()).*invalidation)();
}

// ---- simple operations ----

const ZVObjectSet<ZVObject*>& ZvSelection::GetObjects() const { return RefreshCachedObjects(); }

// The count is kept apart from the set, and an empty selection stores 0, which passes the test
// below and isn't counted again.
int ZvSelection::Count() const
{
    if (m_objectCount < 0)
        m_objectCount = SizeOf(RefreshCachedObjects().size());
    return m_objectCount;
}

Page* ZvSelection::GetObjectsPage() const { return m_page; }

// Compares numbers of objects, not the objects themselves. Without a page the answer is false,
// while an empty selection on an empty page gives true, as 0 matches 0.
bool ZvSelection::ContainsAllObjects() const
{
    if (m_page == nullptr)
        return false;
    // The page's all-objects selection holds at least the page's own objects: a selection of
    // fewer is answered without rebuilding it, which after every added object costs the page.
    const std::size_t held = GetObjects().size();
    // With 10 objects on the page and 4 held, the first comparison fails and AllObjects() is not
    // asked for its set. With 10 held, the second comparison decides, and it needs an exact match.
    return held >= m_page->GetObjects().size() && held == m_page->AllObjects().GetObjects().size();
}

// ---- pages and tables ----

const ZVObjectSet<ZVTable*>& ZvSelection::RefreshCachedTables() const
{
    if (m_tables)
        return *m_tables;
    auto tables = std::make_unique<ZVObjectSet<ZVTable*>>();
    if (m_page != nullptr) {
        for (ZVTable* table : m_page->Tables())
            if (table != nullptr && Contains(table))
                tables->insert(table);
        if (m_withTablePages) {
            // Tables inside the cells, reached through each cell page's own table-wide selection.
            const std::vector<ZVTable*> found(tables->begin(), tables->end());
            // The walk goes over a copy because the loop inserts into the set the tables came
            // from. Tables added on the way are not walked again here.
            for (const ZVTable* table : found) {
                const std::size_t cells = CellPageCount(*table);
                for (std::size_t i = 0; i < cells; ++i)
                    if (const Page* cell = table->GetCellPages()[i])
                        for (ZVTable* nested : cell->PageWideAllObjects().RefreshCachedTables())
                            if (Contains(nested))
                                tables->insert(nested);
            }
        }
    }
    m_tables = std::move(tables);
    // RefreshCachedPages() comes through here whenever there is a page, so the caches built from a
    // walk over pages need no NoteCached() of their own.
    NoteCached();
    return *m_tables;
}

// The selection's own page comes first, followed by the cell pages if table pages are wanted. A
// table with 4 cells, one of them without a page, adds 3 entries, 4 with the own page. Without a
// page the list is empty, and each builder that walks it stores an empty result.
const std::vector<Page*>& ZvSelection::RefreshCachedPages() const
{
    if (m_pages)
        return *m_pages;
    auto pages = std::make_unique<std::vector<Page*>>();
    if (m_page != nullptr) {
        pages->push_back(m_page);
        // The tables are fetched even when no cell pages are wanted, and that call is what notes
        // that something is now cached; this method does not do so itself.
        const ZVObjectSet<ZVTable*>& tables = RefreshCachedTables();
        if (m_withTablePages)
            for (const ZVTable* table : tables) {
                const std::size_t cells = CellPageCount(*table);
                for (std::size_t i = 0; i < cells; ++i)
                    if (Page* cell = table->GetCellPages()[i])
                        pages->push_back(cell);
            }
    }
    m_pages = std::move(pages);
    return *m_pages;
}

// ---- objects by kind ----

template <class T, class List>
const ZVObjectSet<T*>& ZvSelection::BuildByKind(Cache<ZVObjectSet<T*>>& cache, List list) const
{
    // The test asks whether a set was built, not whether it holds anything, so a kind with no
    // objects in the selection is not searched for again.
    if (cache)
        return *cache;
    auto built = std::make_unique<ZVObjectSet<T*>>();
    // The list is copied so that the walk stays valid even if a call made during it drops m_pages.
    // For the same reason the new set is local and goes into the cache only when complete.
    const std::vector<Page*> pages = RefreshCachedPages();
    for (Page* page : pages)
        for (T* object : list(*page))
            if (object != nullptr && Contains(object))
                built->insert(object);
    cache = std::move(built);
    return *cache;
}

// Copying a whole list untested is right only for a page whose every object is held. With table
// pages the selection may hold all of its own page's objects while holding only some of a cell
// page's, or as many objects in all without holding all of its own page: the cell pages are
// walked, and the own page is copied only when all of its objects are held.
template <class T, class List>
const ZVObjectSet<T*>& ZvSelection::BuildWholeListsWhenAllHeld(Cache<ZVObjectSet<T*>>& cache, List list) const
{
    if (cache)
        return *cache;
    // Without table pages the comparison of counts is enough, because every object then comes from
    // the own page.
    bool ownPageWhole = ContainsAllObjects();
    if (ownPageWhole && m_withTablePages && m_page != nullptr) {
        const ZVObjectSet<ZVObject*>& objects = GetObjects();
        // Say the own page has 5 objects, and the selection holds 3 of them and 2 from cells.
        // ContainsAllObjects() sees 5 against 5 and says yes, but only 3 are counted here, so the
        // own page is not taken whole and each atom or bond is tested with Contains().
        const auto onOwnPage =
            std::count_if(objects.begin(), objects.end(), [this](const ZVObject* o) { return o->GetPage() == m_page; });
        ownPageWhole = static_cast<std::size_t>(onOwnPage) == m_page->AllObjects().GetObjects().size();
    }
    auto built = std::make_unique<ZVObjectSet<T*>>();
    const std::vector<Page*> pages = RefreshCachedPages();
    for (Page* page : pages) {
        // Cell pages never count as whole, so their objects are always tested one by one.
        const bool whole = ownPageWhole && page == m_page;
        for (T* object : list(*page))
            if (object != nullptr && (whole || Contains(object)))
                built->insert(object);
    }
    cache = std::move(built);
    return *cache;
}

const ZVObjectSet<ZVAtom*>& ZvSelection::RefreshCachedAtoms() const
{
    return BuildWholeListsWhenAllHeld(
        m_atoms, [](Page & page) -> auto& { return page.Atoms(); });
}

const ZVObjectSet<ZVBond*>& ZvSelection::RefreshCachedBonds() const
{
    return BuildWholeListsWhenAllHeld(
        m_bonds, [](Page & page) -> auto& { return page.Bonds(); });
}

const ZVObjectSet<ZVObject*>& ZvSelection::RefreshCachedObjects() const
{
    // This must stay with BuildByKind(). BuildWholeListsWhenAllHeld() starts with
    // ContainsAllObjects(), which calls GetObjects() and so comes back here before m_objects is
    // set: the calls would never end.
    return BuildByKind(
        m_objects, [](Page & page) -> auto& { return page.GetObjects(); });
}

const ZVObjectSet<ZVArrow*>& ZvSelection::RefreshCachedArrows() const
{
    return BuildByKind(
        m_arrows, [](Page & page) -> auto& { return page.Arrows(); });
}

const ZVObjectSet<ZVBracket*>& ZvSelection::RefreshCachedBrackets() const
{
    return BuildByKind(
        m_brackets, [](Page & page) -> auto& { return page.Brackets(); });
}

const ZVObjectSet<ZVGraphic*>& ZvSelection::RefreshCachedGraphics() const
{
    return BuildByKind(
        m_graphics, [](Page & page) -> auto& { return page.Graphics(); });
}

const ZVObjectSet<ZVSymbol*>& ZvSelection::RefreshCachedSymbols() const
{
    // Symbols() is called through a const Page here, so it is a const member that runs; the other
    // kinds call theirs on a page that may be changed.
    return BuildByKind(
        m_symbols, [](Page & page) -> auto& { return std::as_const(page).Symbols(); });
}

const ZVObjectSet<ZVSpline*>& ZvSelection::RefreshCachedSplines() const
{
    return BuildByKind(
        m_splines, [](Page & page) -> auto& { return page.Splines(); });
}

const ZVObjectSet<ZVPictLikeThing*>& ZvSelection::RefreshCachedPictures() const
{
    return BuildByKind(
        m_pictures, [](Page & page) -> auto& { return page.PictLikeThings(); });
}

const ZVObjectSet<ZVGroupLikeThing*>& ZvSelection::RefreshCachedGroups() const
{
    return BuildByKind(
        m_groups, [](Page & page) -> auto& { return page.Groups(); });
}

const ZVObjectSet<ZVGeometry*>& ZvSelection::RefreshCachedGeometries() const
{
    return BuildByKind(
        m_geometries, [](Page & page) -> auto& { return page.Geometries(); });
}

const ZVObjectSet<ZVConstraint*>& ZvSelection::RefreshCachedConstraints() const
{
    return BuildByKind(
        m_constraints, [](Page & page) -> auto& { return page.Constraints(); });
}

const ZVObjectSet<ZVTLCPlate*>& ZvSelection::RefreshCachedTLCPlates() const
{
    return BuildByKind(
        m_tlcPlates, [](Page & page) -> auto& { return page.TLCPlates(); });
}

const ZVObjectSet<ZVGEPPlate*>& ZvSelection::RefreshCachedGEPPlates() const
{
    return BuildByKind(
        m_gepPlates, [](Page & page) -> auto& { return page.GEPPlates(); });
}

const ZVObjectSet<ZVStoichiometryGrid*>& ZvSelection::RefreshCachedStoichiometryGrids() const
{
    return BuildByKind(
        m_stoichiometryGrids, [](Page & page) -> auto& { return page.StoichiometryGrids(); });
}

const ZVObjectSet<ZVPlasmidMap*>& ZvSelection::RefreshCachedPlasmidMaps() const
{
    return BuildByKind(
        m_plasmidMaps, [](Page & page) -> auto& { return page.PlasmidMaps(); });
}

const ZVObjectSet<ZVRLogic*>& ZvSelection::RefreshCachedRLogics() const
{
    return BuildByKind(
        m_rLogics, [](Page & page) -> auto& { return page.RLogicTexts(); });
}

const ZVObjectSet<ZVText*>& ZvSelection::RefreshCachedTitles() const
{
    return BuildByKind(
        m_titles, [](Page & page) -> auto& { return page.Texts(); });
}

// Picked from the cached groups, with no second walk over the pages. A group has to both call
// itself a fragment and be of that type, so no null pointer gets into the set.
const ZVObjectSet<ZVFragment*>& ZvSelection::RefreshCachedFragments() const
{
    if (m_fragments)
        return *m_fragments;
    auto fragments = std::make_unique<ZVObjectSet<ZVFragment*>>();
    for (ZVGroupLikeThing* group : RefreshCachedGroups())
        if (group->IsFragment())
            if (auto* fragment = dynamic_cast<ZVFragment*>(group))
                fragments->insert(fragment);
    m_fragments = std::move(fragments);
    return *m_fragments;
}

// Properties are not asked for through Contains(): one belongs here when its basis lies within the
// selection. An inactive property is left out if it is supported, but kept if it is not.
const ZVObjectSet<ZVChemicalProperty*>& ZvSelection::RefreshCachedProperties() const
{
    if (m_properties)
        return *m_properties;
    auto properties = std::make_unique<ZVObjectSet<ZVChemicalProperty*>>();
    const std::vector<Page*> pages = RefreshCachedPages();
    for (Page* page : pages)
        for (ZVChemicalProperty* property : page->ChemicalProperties())
            if (property != nullptr && (property->IsActive() || !property->IsSupported()) &&
                property->BasisWithin(*this))
                properties->insert(property);
    m_properties = std::move(properties);
    return *m_properties;
}

// A node is held when its atom is. The result is a vector, so the nodes keep the order of the
// pages and of each page's list.
const std::vector<CMultiCenterNode*>& ZvSelection::RefreshCachedMultiCenterNodes() const
{
    if (m_multiCenterNodes)
        return *m_multiCenterNodes;
    auto nodes = std::make_unique<std::vector<CMultiCenterNode*>>();
    const std::vector<Page*> pages = RefreshCachedPages();
    for (Page* page : pages)
        for (CMultiCenterNode* node : page->MultiCenterNodes())
            if (node != nullptr && node->GetAtom() != nullptr && Contains(node->GetAtom()))
                nodes->push_back(node);
    m_multiCenterNodes = std::move(nodes);
    return *m_multiCenterNodes;
}

const ZVOrderedObjects& ZvSelection::RefreshCachedOrderedObjects() const
{
    if (m_orderedObjects)
        return *m_orderedObjects;
    auto ordered = std::make_unique<ZVOrderedObjects>();
    for (ZVObject* object : GetObjects())
        ordered->insert(object);
    m_orderedObjects = std::move(ordered);
    return *m_orderedObjects;
}

const ZVObjectSet<ZVObject*>& ZvSelection::RefreshCachedAllSelectableObjects() const
{
    if (m_allSelectable)
        return *m_allSelectable;
    RefreshCachedObjects();
    // Validation may make or move tags, so the objects are read again after it.
    ValidateAllObjects();
    // GetObjects() gives the cached set, or builds it anew if the validation dropped it. The set
    // is copied, so the tags added below do not get into m_objects.
    auto selectable = std::make_unique<ZVObjectSet<ZVObject*>>(GetObjects());
    // The tags held beside the objects; a selection that holds only its objects has them all
    // already, and the walk over every object of its pages is spared.
    if (!HoldsOnlyItsObjects()) {
        const std::vector<Page*> pages = RefreshCachedPages();
        for (const Page* page : pages)
            for (const ZVObject* object : page->GetObjects())
                for (ZVObjectTag* tag : object->GetTags())
                    if (Contains(tag))
                        selectable->insert(tag);
    }
    m_allSelectable = std::move(selectable);
    return *m_allSelectable;
}

// Takes every tag of the held objects without asking Contains().
// RefreshCachedAllSelectableObjects() goes the other way: it asks about each tag, and the tag's
// object need not be held.
const ZVObjectSet<ZVObjectTag*>& ZvSelection::RefreshCachedObjectTags() const
{
    if (m_objectTags)
        return *m_objectTags;
    auto tags = std::make_unique<ZVObjectSet<ZVObjectTag*>>();
    for (const ZVObject* object : GetObjects())
        tags->insert(object->GetTags().begin(), object->GetTags().end());
    m_objectTags = std::move(tags);
    return *m_objectTags;
}

const ZVObjectSet<ZVText*>& ZvSelection::RefreshCachedAtomLabels() const
{
    if (m_atomLabels)
        return *m_atomLabels;
    auto labels = std::make_unique<ZVObjectSet<ZVText*>>();
    for (const ZVAtom* atom : RefreshCachedAtoms())
        if (ZVText* label = atom->GetLabel())
            labels->insert(label);
    m_atomLabels = std::move(labels);
    return *m_atomLabels;
}

// Gathers texts from several places: atom labels, tags, selectable objects that are texts, and the
// texts that belong to parts of plasmid maps and plates.
const ZVObjectSet<ZVText*>& ZvSelection::RefreshCachedTextItems() const
{
    if (m_textItems)
        return *m_textItems;
    auto texts = std::make_unique<ZVObjectSet<ZVText*>>(RefreshCachedAtomLabels());
    for (ZVObjectTag* tag : RefreshCachedObjectTags())
        texts->insert(tag);
    for (ZVObject* object : RefreshCachedAllSelectableObjects())
        if (auto* text = dynamic_cast<ZVText*>(object))
            texts->insert(text);
    // For maps and plates it is not enough that the object is held: only the markers or lanes
    // numbered in its own selected set add their text, and a number without a text is passed over.
    for (const ZVPlasmidMap* map : RefreshCachedPlasmidMaps())
        for (int n : map->GetSelectedSet().Numbers())
            if (ZVText* marker = map->GetMarker(n))
                texts->insert(marker);
    for (const ZVGEPPlate* plate : RefreshCachedGEPPlates())
        for (int n : plate->GetSelectedSet().Numbers())
            if (ZVText* label = plate->GetLaneLabelFromSubIndex(n))
                texts->insert(label);
    m_textItems = std::move(texts);
    return *m_textItems;
}

// Both ends of each held bond are taken, whether or not the atoms are held themselves. If one end
// is lassoed with the bond and the other is not, both are in this set, while RefreshCachedAtoms()
// has only the first.
const ZVObjectSet<ZVAtom*>& ZvSelection::RefreshCachedAtomsFromBonds() const
{
    if (m_atomsFromBonds)
        return *m_atomsFromBonds;
    auto atoms = std::make_unique<ZVObjectSet<ZVAtom*>>();
    for (const ZVBond* bond : RefreshCachedBonds())
        for (ZVAtom* atom : {bond->GetAtom1(), bond->GetAtom2()})
            if (atom != nullptr)
                atoms->insert(atom);
    m_atomsFromBonds = std::move(atoms);
    return *m_atomsFromBonds;
}

// Maps each fragment that is not itself held to those of its objects that are. If 2 atoms of a
// 6-atom fragment are selected and the fragment is not, its entry has those 2.
const std::map<ZVFragment*, ZVObjectSet<ZVObject*>>& ZvSelection::RefreshCachedPartialFragments() const
{
    if (m_partialFragments)
        return *m_partialFragments;
    auto partial = std::make_unique<std::map<ZVFragment*, ZVObjectSet<ZVObject*>>>();
    // When the selection counts as holding everything, no fragment is taken to be partly held: the
    // map stays empty and the walk is spared.
    if (!ContainsAllObjects())
        for (ZVObject* object : GetObjects()) {
            ZVGroupLikeThing* group = object->GetOwnGroup();
            if (group == nullptr || !group->IsFragment() || Contains(group))
                continue;
            if (auto* fragment = dynamic_cast<ZVFragment*>(group))
                (*partial)[fragment].insert(object);
        }
    m_partialFragments = std::move(partial);
    return *m_partialFragments;
}

// Finds the alternative groups among the cached titles and measures their names on the way. With
// no groups both lengths become 0, which differs from the -1 that means they were not worked out.
const ZVObjectSet<ZVAltGroup*>& ZvSelection::RefreshCachedAltGroups() const
{
    if (m_altGroups)
        return *m_altGroups;
    auto groups = std::make_unique<ZVObjectSet<ZVAltGroup*>>();
    std::int32_t longest = 0;
    std::int32_t shortest = 0;
    for (ZVText* caption : RefreshCachedTitles()) {
        if (!caption->IsAltGroup())
            continue;
        auto* group = dynamic_cast<ZVAltGroup*>(caption);
        if (group == nullptr)
            continue;
        groups->insert(group);
        const std::int32_t length = SizeOf(group->GetText().size());
        longest = std::max(longest, length);
        // Here 0 means "no name measured yet"; a plain minimum starting from 0 would never leave
        // it. Names of 4, 2 and 7 characters take the shortest from 4 to 2, where it stays, and
        // the longest ends at 7.
        shortest = shortest < 1 ? length : std::min(shortest, length);
    }
    m_longestAltGroupName = longest;
    m_shortestAltGroupName = shortest;
    m_altGroups = std::move(groups);
    return *m_altGroups;
}

// ---- reactions ----

const RxnInterpreter* ZvSelection::GetRxnInterpreter() const
{
    // A call that arrives while the reactions are being read gets null, so code run from the
    // reading must cope with that. If the service returns nothing, the cache stays empty and the
    // next call tries again.
    if (!m_rxnInterpreter) {
        // Reading the reactions asks the selection for its caches, but must not start over.
        if (m_makingRxnInterpreter)
            return nullptr;
        m_makingRxnInterpreter = true;
        // The flag is cleared by a destructor so that this also happens when the service throws.
        // Left set, it would make each later call return null.
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{m_makingRxnInterpreter};
        m_rxnInterpreter = ZvServices::Reactions()->MakeRxnInterpreter(*this);
        NoteCached();
    }
    // The selection keeps the interpreter, and callers only borrow it: an invalidation that drops
    // the document results resets it, so the pointer should not be held across one.
    return m_rxnInterpreter.get();
}
