/*
 * Forwards reaction-mapping and neatening requests to free functions and to the RxnMapList found
 * for a page. Queries and drawing calls look that list up first, from the atom's page or from a
 * page passed in, and take a null list to mean no mappings: they then answer false, 0, null, an
 * empty vector or plain bounds, or draw nothing. Calls that change mappings go to the free
 * functions. Nothing is kept between calls.
 */
#include "RxnMapServices.h"

#include "RxnAtomMap.h"
#include "RxnAutoMap.h"
#include "RxnNeatener.h"

#include "Page.h"
#include "ZVAtom.h"
#include "ZvSelection.h"

namespace {

const RxnMapList* MapsOf(const ZVAtom& atom) { return ReactionMapsOf(atom.GetPage()); }

}  // namespace

// The leading :: selects the free function. Without it the name would resolve to this member,
// which would call itself without end; the other forwards that share a name with their target need
// it too.
void RxnMapServices::DisposeReactionMappings(Page& page) { ::DisposeReactionMappings(page); }

bool RxnMapServices::IsMapNumberVisible(const ZVAtom& atom)
{
    const RxnMapList* maps = MapsOf(atom);
    return maps != nullptr && maps->IsMapNumberVisible(&atom);
}

qk::RectTemplate<double> RxnMapServices::GetMapNumberRect(const ZVAtom& atom)
{
    const RxnMapList* maps = MapsOf(atom);
    if (maps != nullptr && maps->IsMapNumberVisible(&atom))
        return maps->GetMapNumberRect(&atom);
    // The qualified call is not virtual, so an unnumbered atom yields its ZVObject bounds even
    // where ZVAtom overrides GetBounds.
    return atom.ZVObject::GetBounds();
}

std::vector<ZVAtom*> RxnMapServices::GetMappedAtoms(const ZVAtom& atom)
{
    const RxnMapList* maps = MapsOf(atom);
    const std::vector<ZVAtom*>* mapped = maps != nullptr ? maps->mapList.GetMappedAtoms(&atom) : nullptr;
    // The vector is returned by value, so the caller can change mappings while walking it.
    return mapped != nullptr ? *mapped : std::vector<ZVAtom*>();
}

void RxnMapServices::DefineAtomMap(ZVAtom& atom, ZVAtom& other, bool manual) { ::DefineAtomMap(atom, &other, manual); }

int RxnMapServices::NumReactionMaps(const Page& page)
{
    const RxnMapList* maps = ReactionMapsOf(&page);
    return maps != nullptr ? maps->mapList.NumAll() : 0;
}

int RxnMapServices::NumManualReactionMaps(const Page& page)
{
    const RxnMapList* maps = ReactionMapsOf(&page);
    return maps != nullptr ? maps->mapList.NumManual() : 0;
}

ZVAtom* RxnMapServices::GetFirstMappedAtom(const Page& page, int number)
{
    const RxnMapList* maps = ReactionMapsOf(&page);
    return maps != nullptr ? maps->mapList.GetFirstMappedAtom(number) : nullptr;
}

int RxnMapServices::GetAtomMapNumber(const ZVAtom& atom) { return ::GetAtomMapNumber(atom); }

void RxnMapServices::DeleteMapping(ZVAtom& atom) { DeleteAtomMapping(atom); }

void RxnMapServices::DrawAtomMapNumberGraphicQD(const ZVAtom& atom, CwPortBase* port)
{
    if (const RxnMapList* maps = MapsOf(atom))
        maps->DrawAtomMapNumberGraphicQD(port, &atom, false);
}

void RxnMapServices::DrawAtomMapNumberNonGraphicQD(const ZVAtom& atom, CwPortBase* port)
{
    if (const RxnMapList* maps = MapsOf(atom))
        maps->DrawAtomMapNumberNonGraphic(port, nullptr, &atom, false);
}

void RxnMapServices::DrawAtomMapNumberGraphicPS(const ZVAtom& atom, PostScriptSink* sink)
{
    if (const RxnMapList* maps = MapsOf(atom))
        maps->DrawAtomMapNumberGraphicPS(sink, &atom);
}

void RxnMapServices::DrawAtomMapNumberNonGraphicPS(const ZVAtom& atom, PostScriptSink* sink)
{
    CwPortBase* none = nullptr;
    if (const RxnMapList* maps = MapsOf(atom))
        maps->DrawAtomMapNumberNonGraphic(none, sink, &atom, false);
}

void RxnMapServices::EnterReactionTool(Page& page) { ::EnterReactionTool(page); }

void RxnMapServices::ExitReactionTool(Page& page) { ::ExitReactionTool(page); }

void RxnMapServices::MapStepOfManualMap(ZVAtom& a, ZVAtom& b)
{
    Page* page = a.GetPage();
    if (page == nullptr)
        return;
    MapAdditionalReactionAtoms(page->AllObjects(), true, &a, &b);
    // Looked up after the mapping rather than before, so a list that first appears during the
    // mapping is found and shown too.
    if (RxnMapList* maps = ReactionMapsOf(b.GetPage()))
        maps->Show(true);
}

// The bool of the free function is dropped, so callers are not told when a scheme was left as it
// stood.
void RxnMapServices::NeatenReaction(const RxnScheme& scheme, bool insertPlus, bool reposition)
{
    ::NeatenReaction(scheme, insertPlus, reposition);
}

void RxnMapServices::NeatenSelection(const ZvSelection& selection, bool insertPlus, bool reposition)
{
    ::NeatenReaction(selection, insertPlus, reposition);
}

bool RxnMapServices::IsNeatenableSelection(const ZvSelection& selection) { return ::IsNeatenableSelection(selection); }
