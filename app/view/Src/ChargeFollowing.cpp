#include "DragTrackers.h"

#include "Page.h"
#include "ZVAtom.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

qk::PointTemplate3D<double> CentreOf(const ZVObject& object)
{
    const ZVObject::Rect b = object.GetBounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2, 0};
}

// A sign changed hands: the atom's hydrogens follow its charge.
void ChargeChangedOn(ZVObject* object)
{
    if (auto* atom = dynamic_cast<ZVAtom*>(object)) {
        atom->ChemistryChanged();
        atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    }
}

}  // namespace

CloseObjectMap FindCloseObjects(const ZVObjectSet<ZVObject*>& moving)
{
    CloseObjectMap close;
    if (moving.empty())
        return close;
    Page* page = (*moving.begin())->GetPage();
    if (!page)
        return close;
    const ZvSelection& all = page->AllObjects();
    auto& tools = ZvServices::Tools().Get();
    const auto record = [&](ZVObject* sign, ZVObject* owner) {
        if (!owner || (moving.count(sign) != 0) != (moving.count(owner) != 0))
            close[sign] = owner;
    };
    // The symbols first: finding a symbol's owner may attach it, which changes the page's lists, so
    // the signs are gathered before any is looked at. They come from the pages' own lists of charge
    // and radical symbols, in the order of the set of symbols (by address): a long file gives each
    // structure a stereo mark, and building and copying the set of every symbol, or reading every
    // symbol, for each move cost what the page holds.
    std::vector<ZVSymbol*> symbols;
    for (Page* each : all.RefreshCachedPages())
        for (ZVSymbol* symbol : each->ChargeSymbols())
            if (all.Contains(symbol))
                symbols.push_back(symbol);
    std::sort(symbols.begin(), symbols.end(), std::less<ZVSymbol*>());
    symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());
    for (ZVSymbol* symbol : symbols)
        record(symbol, tools.FindClosestChargeableObject(all, *symbol));
    std::vector<ZVText*> titles;
    for (ZVText* text : page->AllObjects().RefreshCachedTitles())
        if (text->IsChargeOrRadical())
            titles.push_back(text);
    for (ZVText* text : titles)
        record(text, tools.FindClosestChargeableObjectAtPoint(all, CentreOf(*text), text, 1));
    return close;
}

void UpdateCloseObjects(const CloseObjectMap& close)
{
    for (const auto& [sign, before] : close) {
        Page* page = sign->GetPage();
        if (!page || sign->IsDeleted())
            continue;
        ZVObject* now =
            ZvServices::Tools()->FindClosestChargeableObjectAtPoint(page->AllObjects(), CentreOf(*sign), sign, 1);
        if (now == before)
            continue;
        sign->SetGroupWithUndo(now ? now->GetOwnGroup() : nullptr);
        ChargeChangedOn(now);
        ChargeChangedOn(before);
    }
}
