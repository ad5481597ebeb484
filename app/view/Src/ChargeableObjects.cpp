/*
 * Finds the atom or text that a charge, radical or other symbol belongs to by measuring distances
 * between rectangles. Searches share one limit derived from the page's settings and compare
 * squared distances throughout. Atoms are tried first, through a short walk over the selection's
 * own atoms where that pays and otherwise over the page, and texts only when no atom is in reach.
 * FindClosestChargeableObject also puts the symbol into the group of what it found, so unlike the
 * Exact variants it can change the page.
 */
#include "ChargeableObjects.h"

#include "DocScale.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

using Rect = qk::RectTemplate<double>;

// A point becomes a rectangle of no size, so point and rectangle searches share the same code.
Rect PointRect(const qk::PointTemplate3D<double>& p) { return {p.y, p.x, p.y, p.x}; }

// The squared reach of a search: half the larger of the bond length and thirty caption points.
double Reach(const Page& page, int scale)
{
    const double bond = page.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    const double caption = page.GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    const double e = std::max(2 * (caption / kScreenScale * 15), bond);
    // scale multiplies the square, so the distance grows with its root. With e of 30, scale 1
    // gives 225, a reach of 15, and scale 16 gives 3600, a reach of 60.
    return scale * e * e / 4;
}

// For a set selection much smaller than its page (one structure's, as a derived table asks): the
// nearest of its own atoms, walked instead of every atom of the page: the page walk keeps only the
// atoms the selection contains, which are these. No answer when the walk does not apply or on a
// tie, which the page's order decides; null when none lies within reach.
std::optional<ZVObject*> NearestOwnAtom(const ZvSelection& selection, Page& page, const Rect& rect,
                                        const ZVObject* skip, double limit)
{
    if (dynamic_cast<const ZvSetSelection*>(&selection) == nullptr)
        return std::nullopt;
    const ZVObjectSet<ZVAtom*>& own = selection.RefreshCachedAtoms();
    // Worth it only below an eighth of the page's atoms: with 100 on the page, 12 are walked here
    // and 13 go to the page walk.
    if (own.size() * 8 >= page.Atoms().size())
        return std::nullopt;
    ZVAtom* found = nullptr;
    double best = limit;
    bool tie = false;
    for (ZVAtom* atom : own) {
        if (!atom || atom == skip || atom->IsDeleted() || atom->GetPage() != &page)
            continue;
        const double d = RectDistanceSquared(rect, atom->GetBoundsWithoutTags());
        if (d < best) {
            best = d;
            found = atom;
            // A strictly nearer atom makes an earlier tie irrelevant.
            tie = false;
        } else if (found != nullptr && d == best) {
            // Without the test for found, an atom exactly at the limit would count as a tie,
            // though it is out of reach.
            tie = true;
        }
    }
    if (tie)
        return std::nullopt;
    // A null found is still an answer here, namely that no atom is in reach; only nullopt sends
    // the caller to the page walk.
    return found;
}

}  // namespace

// Adds the squared gaps along both axes; an axis on which the rectangles overlap or touch adds
// nothing. Gaps of 3 and 4 give 25, and overlapping rectangles give 0.
double RectDistanceSquared(const Rect& a, const Rect& b)
{
    double sum = 0;
    if (a.right < b.left)
        sum += (b.left - a.right) * (b.left - a.right);
    else if (a.left > b.right)
        sum += (a.left - b.right) * (a.left - b.right);
    if (a.top > b.bottom)
        sum += (a.top - b.bottom) * (a.top - b.bottom);
    else if (a.bottom < b.top)
        sum += (b.top - a.bottom) * (b.top - a.bottom);
    return sum;
}

// Returns -1 for anything but an atom with a non-empty label. Of equally near characters the first
// wins.
int FindClosestCharacterInAtomLabel(const ZVObject* object, const Rect& rect)
{
    const auto* atom = dynamic_cast<const ZVAtom*>(object);
    ZVText* label = atom ? atom->GetLabel() : nullptr;
    if (!label || label->GetText().empty())
        return -1;
    label->Validate();
    int best = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(label->GetText().size()); ++i) {
        const double d = RectDistanceSquared(rect, label->GetCharRect(i));
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

int FindClosestCharacterInAtomLabel(const ZVObject* object, const qk::PointTemplate3D<double>& point)
{
    return FindClosestCharacterInAtomLabel(object, PointRect(point));
}

// An atom in reach wins even over a nearer text. charIndex is optional and is set to -1 at the
// start, so it stays so for texts and for failed searches.
ZVObject* FindClosestChargeableObjectExact(const ZvSelection& selection, const Rect& rect, int* charIndex,
                                           const ZVObject* skip, int scale)
{
    if (charIndex)
        *charIndex = -1;
    Page* page = selection.GetPage();
    if (!page)
        return nullptr;
    const double limit = Reach(*page, scale);
    // Ties keep the earlier object.
    const auto nearest = [&](const auto& objects, auto bounds, auto usable) -> ZVObject* {
        ZVObject* found = nullptr;
        double best = limit;
        for (auto* object : objects) {
            if (!object || object == skip || object->IsDeleted() || !usable(*object) || !selection.Contains(object))
                continue;
            const double d = RectDistanceSquared(rect, bounds(*object));
            if (d < best) {
                best = d;
                found = object;
            }
        }
        return found;
    };
    // The test is on the optional and not on the pointer inside it, so a null answer from the
    // short walk does not start the page walk.
    const std::optional<ZVObject*> own = NearestOwnAtom(selection, *page, rect, skip, limit);
    ZVObject* atom = own ? *own
                         : nearest(
                               page->Atoms(), [](const ZVAtom& a) { return a.GetBoundsWithoutTags(); },
                               [](const ZVAtom&) { return true; });
    if (atom) {
        if (charIndex)
            *charIndex = FindClosestCharacterInAtomLabel(atom, rect);
        return atom;
    }
    return nearest(
        page->Texts(), [](const ZVText& t) { return t.GetBounds(); },
        [](const ZVText& t) { return !t.GetText().empty(); });
}

ZVObject* FindClosestChargeableObjectExact(const ZvSelection& selection, const qk::PointTemplate3D<double>& point,
                                           int* charIndex, const ZVObject* skip, int scale)
{
    return FindClosestChargeableObjectExact(selection, PointRect(point), charIndex, skip, scale);
}

// Charges are measured from their bounds, other symbols from their position. The symbol itself is
// passed as the object to skip.
ZVObject* FindClosestChargeableObjectExactFor(const ZvSelection& selection, const ZVSymbol& symbol, int scale)
{
    return symbol.IsCharge()
        ? FindClosestChargeableObjectExact(selection, symbol.GetBoundsWithoutTags(), nullptr, &symbol, scale)
        : FindClosestChargeableObjectExact(selection, symbol.GetPos(), nullptr, &symbol, scale);
}

// A ZVSymbolRelStereo searches four times as far as other symbols. The symbol comes in as const,
// yet its group may change, so callers walking the page's lists must gather their symbols first,
// as FindCloseObjects does. When nothing is found, the group stays as it is.
ZVObject* FindClosestChargeableObject(const ZvSelection& selection, const ZVSymbol& symbol)
{
    const int scale = dynamic_cast<const ZVSymbolRelStereo*>(&symbol) ? 16 : 1;
    ZVObject* found = FindClosestChargeableObjectExactFor(selection, symbol, scale);
    // The symbol moves and selects with what it marks.
    if (found && found->GetOwnGroup() && symbol.GetOwnGroup() != found->GetOwnGroup())
        const_cast<ZVSymbol&>(symbol).SetGroup(found->GetOwnGroup());
    return found;
}
