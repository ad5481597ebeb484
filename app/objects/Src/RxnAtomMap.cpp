/*
 * Keeps, for each page, which atoms of a reaction correspond to each other, as numbered elements
 * in a manual and an automatic list. Edits enter through the free functions, which find or create
 * the page's RxnMapList, save its state for undo and then change the lists. Adding a mapping first
 * takes the atoms out of their old elements, so joining and deleting share the same path. Numbers
 * run through the manual list and on into the automatic one, and renumbering redraws the page.
 * Undo works on copies of both lists, which hold pointers to atoms and not the atoms themselves.
 */
#include "RxnAtomMap.h"

#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZvFrontEndService.h"
#include "ZvPlatformService.h"

#include <algorithm>

namespace {

constexpr std::int32_t kReactionMapTool = 13;

// Skips null and atoms already present, so joined lists keep their first-seen order without
// duplicates.
void Append(std::vector<ZVAtom*>& atoms, ZVAtom* atom)
{
    if (atom != nullptr && std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
        atoms.push_back(atom);
}

// The drawing pane and the offscreen picture, so that every number is drawn again.
void RedrawPage(const Page* page)
{
    if (page == nullptr)
        return;
    Document* document = page->GetDocument();
    if (document == nullptr)
        return;
    if (CwPortBase* port = page->GetPort())
        ZvServices::Platform()->InvalRect(*port, document->GetDrawingPaneRect());
    document->OffscreenInvalidate();
}

ZVGroupLikeThing* GroupOf(const ZVAtom* atom) { return atom != nullptr ? atom->GetGroup(false) : nullptr; }

}  // namespace

bool AtomMapElement::Contains(const ZVAtom* atom) const
{
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

std::vector<AtomMapElement>::iterator FindAtomMapElement(std::vector<AtomMapElement>& elements, const ZVAtom* atom)
{
    return std::find_if(elements.begin(), elements.end(),
                        [atom](const AtomMapElement& element) { return element.Contains(atom); });
}

std::vector<AtomMapElement>::const_iterator FindAtomMapElement(const std::vector<AtomMapElement>& elements,
                                                               const ZVAtom* atom)
{
    return std::find_if(elements.begin(), elements.end(),
                        [atom](const AtomMapElement& element) { return element.Contains(atom); });
}

// ---- MappedAtomList ----

const std::vector<ZVAtom*>* MappedAtomList::GetMappedAtoms(const ZVAtom* atom) const
{
    // The pointer returned leads into the element's own vector, so it must not be used after the
    // lists change.
    if (auto found = FindAtomMapElement(manualMaps, atom); found != manualMaps.end())
        return &found->atoms;
    if (auto found = FindAtomMapElement(automaticMaps, atom); found != automaticMaps.end())
        return &found->atoms;
    return nullptr;
}

// Returns -1 for an atom in neither list; numbers given by RenumberMapping start at 1.
int MappedAtomList::MapNumber(const ZVAtom* atom) const
{
    if (auto found = FindAtomMapElement(manualMaps, atom); found != manualMaps.end())
        return found->number;
    if (auto found = FindAtomMapElement(automaticMaps, atom); found != automaticMaps.end())
        return found->number;
    return -1;
}

ZVAtom* MappedAtomList::GetFirstMappedAtom(int number) const
{
    for (const std::vector<AtomMapElement>* list : {&manualMaps, &automaticMaps})
        for (const AtomMapElement& element : *list)
            if (element.number == number)
                return element.atoms.empty() ? nullptr : element.atoms.front();
    return nullptr;
}

std::vector<ZVAtom*> MappedAtomList::AllMappedAtoms(bool manualOnly) const
{
    std::vector<ZVAtom*> all;
    for (const AtomMapElement& element : manualMaps)
        for (ZVAtom* atom : element.atoms)
            Append(all, atom);
    if (!manualOnly)
        for (const AtomMapElement& element : automaticMaps)
            for (ZVAtom* atom : element.atoms)
                Append(all, atom);
    return all;
}

void MappedAtomList::RenumberMapping()
{
    // One counter serves both lists: 2 manual and 3 automatic elements get 1 to 2 and 3 to 5.
    int number = 0;
    for (AtomMapElement& element : manualMaps)
        element.number = ++number;
    for (AtomMapElement& element : automaticMaps)
        element.number = ++number;
    RedrawPage(page);
}

void MappedAtomList::DeleteMapping(const ZVAtom* atom)
{
    for (std::vector<AtomMapElement>* list : {&manualMaps, &automaticMaps}) {
        auto found = FindAtomMapElement(*list, atom);
        if (found == list->end())
            continue;
        // An element needs two atoms to mean anything. Of three, the other two stay mapped under
        // the same number; of two, the whole element goes and the numbers close up.
        if (found->atoms.size() >= 3) {
            // The find cannot miss, because the element was chosen for containing this atom.
            found->atoms.erase(std::find(found->atoms.begin(), found->atoms.end(), atom));
        } else {
            list->erase(found);
            RenumberMapping();
        }
        return;
    }
}

void MappedAtomList::AddMapping(const ZVAtom* a, const ZVAtom* b, MappingType kind)
{
    const std::vector<ZVAtom*>* ofA = GetMappedAtoms(a);
    const std::vector<ZVAtom*>* ofB = GetMappedAtoms(b);
    // This must be a copy: the DeleteMapping calls below change the vectors that ofA and ofB point
    // into.
    std::vector<ZVAtom*> joined = ofA != nullptr ? *ofA : std::vector<ZVAtom*>();
    // With both mapped, b leaves its element: the others there stay mapped among themselves.
    if (ofA == nullptr && ofB != nullptr)
        for (ZVAtom* atom : *ofB)
            Append(joined, atom);
    Append(joined, const_cast<ZVAtom*>(a));
    Append(joined, const_cast<ZVAtom*>(b));
    // Taking out every joined atom first keeps an atom from ending up in two elements.
    for (const ZVAtom* atom : joined)
        DeleteMapping(atom);

    if (joined.size() > 2) {
        // Besides a and b, at most one atom of each fragment stays.
        std::vector<const ZVGroupLikeThing*> groups = {GroupOf(a), GroupOf(b)};
        std::vector<ZVAtom*> kept;
        for (ZVAtom* atom : joined) {
            const ZVGroupLikeThing* group = GroupOf(atom);
            const bool seen = std::find(groups.begin(), groups.end(), group) != groups.end();
            if (atom == a || atom == b || !seen)
                kept.push_back(atom);
            groups.push_back(group);
        }
        joined = std::move(kept);
    }

    AtomMapElement element;
    element.atoms = std::move(joined);
    element.number = NumAll() + 1;
    if (kind == kManualMapping) {
        manualMaps.push_back(std::move(element));
        // A manual element must be numbered before the automatic ones: with 2 manual and 3
        // automatic, the new one becomes 3 and the others 4 to 6. An automatic element goes last,
        // so it shifts no number.
        if (!automaticMaps.empty())
            RenumberMapping();
    } else {
        automaticMaps.push_back(std::move(element));
    }
}

// ---- RxnMapList ----

void RxnMapList::Show(bool show)
{
    shown = show;
    RedrawPage(page);
}

// A null b means removing a from its mapping; mapping an atom to itself does nothing.
void RxnMapList::DefineAtomMap(const ZVAtom* a, const ZVAtom* b, bool manual)
{
    if (a != nullptr && b != nullptr && a != b)
        mapList.AddMapping(a, b, manual ? MappedAtomList::kManualMapping : MappedAtomList::kAutomaticMapping);
    else if (a != nullptr && b == nullptr)
        mapList.DeleteMapping(a);
}

void RxnMapList::SaveForUndo() const
{
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr || document->GetUndoDisableCount() > 0)
        return;
    // The command receives the lists by value, so this must run before the change it is meant to
    // undo.
    document->UndoByObject(std::make_unique<UndoReactionMapping>(page, mapList, UndoReactionMapping::kLabel));
}

// ---- undo ----

UndoReactionMapping::UndoReactionMapping(Page* page, MappedAtomList saved, std::int32_t label)
    : UndoCommand(page != nullptr ? page->GetDocument() : nullptr, label)
    , m_page(page)
    , m_savedMaps(std::move(saved))
{
}

void UndoReactionMapping::Perform()
{
    if (m_page == nullptr)
        return;
    RxnMapList& maps = MakeReactionMaps(*m_page);
    // Saving the current state before overwriting it lets this step be undone in turn, unless undo
    // is disabled.
    maps.SaveForUndo();
    maps.mapList.page = m_savedMaps.page;
    maps.mapList.manualMaps = m_savedMaps.manualMaps;
    maps.mapList.automaticMaps = m_savedMaps.automaticMaps;
    ZvServices::FrontEnd()->SelectNewTool(m_page->GetDocument(), kReactionMapTool, 0, false);
}

// ---- the page's and atom's members ----

RxnMapList* ReactionMapsOf(const Page* page) { return page != nullptr ? page->GetReactionMappings() : nullptr; }

// The page holds the list as a raw pointer, created on first use and freed by
// DisposeReactionMappings.
RxnMapList& MakeReactionMaps(Page& page)
{
    if (page.GetReactionMappings() == nullptr)
        page.SetReactionMappings(new RxnMapList(&page));
    return *page.GetReactionMappings();
}

void EnterReactionTool(Page& page) { MakeReactionMaps(page).Show(true); }

void ExitReactionTool(Page& page)
{
    // Leaving the tool only hides the numbers; the mappings stay on the page.
    if (RxnMapList* maps = ReactionMapsOf(&page))
        maps->Show(false);
}

void DisposeReactionMappings(Page& page)
{
    delete page.GetReactionMappings();
    // Clearing the pointer keeps later lookups off the freed list and lets MakeReactionMaps create
    // a new one.
    page.SetReactionMappings(nullptr);
}

void DefineAtomMap(const ZVAtom& atom, const ZVAtom* other, bool manual)
{
    Page* page = atom.GetPage();
    if (page == nullptr)
        return;
    RxnMapList& maps = MakeReactionMaps(*page);
    if (Document* document = page->GetDocument())
        document->ModifiedWindow();
    maps.SaveForUndo();
    maps.DefineAtomMap(&atom, other, manual);
}

void DeleteAtomMapping(const ZVAtom& atom)
{
    RxnMapList* maps = ReactionMapsOf(atom.GetPage());
    // An unmapped atom returns here, so no undo step is stored for a deletion that changes
    // nothing.
    if (maps == nullptr || maps->mapList.MapNumber(&atom) <= 0)
        return;
    const Document* document = atom.GetPage()->GetDocument();
    // During an undo replay the deletion still happens but stores no step of its own.
    if (document == nullptr || !document->IsReplayingUndo())
        maps->SaveForUndo();
    maps->mapList.DeleteMapping(&atom);
}

// Returns 0 when the page has no list, but -1 when it has one without this atom, so test for a
// number above 0.
int GetAtomMapNumber(const ZVAtom& atom)
{
    const RxnMapList* maps = ReactionMapsOf(atom.GetPage());
    return maps == nullptr ? 0 : maps->mapList.MapNumber(&atom);
}
