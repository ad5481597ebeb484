// The page's coarse spatial index of bonds: a fixed 16 x 16 grid over the page's interior,
// reached by halving the interior eight times, alternately along x and y. Answers are
// candidates; callers make the exact geometric test.

#include "Page.h"

#include "DocScale.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCellDepth = 8;

struct Box {
    double x0, x1, y0, y1;
};

Box BoxOf(const qk::PointTemplate3D<double>& a, const qk::PointTemplate3D<double>& b)
{
    return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}

// Visits every cell the box reaches; every comparison includes equality, so a box touching a
// dividing line reaches both sides, and the first half is always visited first.
template <class AtCell>
void Descend(const Box& box, int depth, int index, const qk::RectTemplate<double>& rect, AtCell& atCell)
{
    if (depth == kCellDepth) {
        atCell(index);
        return;
    }
    // Even depths split the x range, odd ones the y range.
    const bool alongX = depth % 2 == 0;
    const double low = alongX ? rect.left : rect.top;
    const double high = alongX ? rect.right : rect.bottom;
    const double from = alongX ? box.x0 : box.y0;
    const double to = alongX ? box.x1 : box.y1;
    const double middle = (low + high) * 0.5;
    qk::RectTemplate<double> first = rect;
    qk::RectTemplate<double> second = rect;
    (alongX ? first.right : first.bottom) = middle;
    (alongX ? second.left : second.top) = middle;
    if (from <= middle && to >= low)
        Descend(box, depth + 1, index, first, atCell);
    if (from <= high && to >= middle)
        Descend(box, depth + 1, index + (1 << depth), second, atCell);
}

Box BondBox(const ZVBond& bond)
{
    const ZVAtom* a = bond.GetAtom1();
    const ZVAtom* b = bond.GetAtom2();
    if (a == nullptr || b == nullptr) {
        const qk::PointTemplate3D<double> at = a ? a->GetPos() : b ? b->GetPos() : qk::PointTemplate3D<double>();
        return BoxOf(at, at);
    }
    return BoxOf(a->GetPos(), b->GetPos());
}

}  // namespace

// One query: unites the bonds of every reached cell into the result.
class HitSetGatherer {
public:
    HitSetGatherer(const qk::PointTemplate3D<double>& corner1, const qk::PointTemplate3D<double>& corner2,
                   const std::array<ZVObjectSet<ZVBond*>*, 256>& cells, ZVObjectSet<ZVBond*>& result)
        : m_box(BoxOf(corner1, corner2))
        , m_cells(cells)
        , m_result(result)
    {
    }
    virtual ~HitSetGatherer() = default;

    void AddToHitSet(int depth, int index, const qk::RectTemplate<double>& rect)
    {
        auto atCell = [this](int cell) {
            const ZVObjectSet<ZVBond*>* bonds = m_cells[static_cast<std::size_t>(cell)];
            if (bonds != nullptr && !bonds->empty())
                m_result.insert(bonds->begin(), bonds->end());
        };
        Descend(m_box, depth, index, rect, atCell);
    }

private:
    Box m_box;
    const std::array<ZVObjectSet<ZVBond*>*, 256>& m_cells;
    ZVObjectSet<ZVBond*>& m_result;
};

void Page::ChangeBondOnTree(ZVBond* bond, bool add)
{
    if (bond != nullptr)
        ChangeBondOnTreeR(bond, add, 0, 0, GetPageInternRectInOwnCoords());
}

void Page::ChangeBondOnTreeR(ZVBond* bond, bool add, int depth, int index, const qk::RectTemplate<double>& rect)
{
    if (!add && !bond->m_indexed)
        return;
    Box box;
    if (add) {
        box = BondBox(*bond);
        // Filed anew: it leaves the cells of its old box first.
        if (bond->m_indexed &&
            (box.x0 != bond->m_indexedBox.left || box.x1 != bond->m_indexedBox.right ||
             box.y0 != bond->m_indexedBox.top || box.y1 != bond->m_indexedBox.bottom))
            ChangeBondOnTreeR(bond, false, depth, index, rect);
        bond->m_indexed = true;
        bond->m_indexedBox = {box.y0, box.x0, box.y1, box.x1};
    } else {
        const qk::RectTemplate<double>& filed = bond->m_indexedBox;
        box = {filed.left, filed.right, filed.top, filed.bottom};
        bond->m_indexed = false;
    }
    auto atCell = [this, bond, add](int cell) {
        ZVObjectSet<ZVBond*>*& bonds = m_bondIndex[static_cast<std::size_t>(cell)];
        if (add) {
            if (bonds == nullptr)
                bonds = new ZVObjectSet<ZVBond*>;
            bonds->insert(bond);
        } else if (bonds != nullptr) {
            bonds->erase(bond);
        }
    };
    Descend(box, depth, index, rect, atCell);
}

std::unique_ptr<ZVObjectSet<ZVBond*>> Page::BuildHitSet(const ZVBond* bond) const
{
    if (bond == nullptr)
        return nullptr;
    auto hits = std::make_unique<ZVObjectSet<ZVBond*>>();
    const Box box = BondBox(*bond);
    HitSetGatherer({box.x0, box.y0, 0}, {box.x1, box.y1, 0}, m_bondIndex, *hits)
        .AddToHitSet(0, 0, GetPageInternRectInOwnCoords());
    return hits;
}

ZVObjectSet<ZVBond*> Page::FindNearBondSet(const qk::PointTemplate3D<double>& point) const
{
    const double pixels = std::trunc(ZvServices::Preferences()->GetPrefDouble("tolerance"));
    const double half = pixels * (m_scale ? m_scale->scale : kScreenScale) * 0.5;
    ZVObjectSet<ZVBond*> near;
    HitSetGatherer({point.x - half, point.y - half, point.z}, {point.x + half, point.y + half, point.z}, m_bondIndex,
                   near)
        .AddToHitSet(0, 0, GetPageInternRectInOwnCoords());
    return near;
}

void Page::AddBondsToTreeFromSet(ZVObjectSet<ZVBond*>& bonds, int count)
{
    if (m_indexRefresh) {
        m_indexRefresh = false;
        for (ZVObjectSet<ZVBond*>* cell : m_bondIndex)
            if (cell != nullptr) {
                // A few bonds leave a large cell one by one: the pass costs the bonds, not the page.
                if (bonds.size() < cell->size())
                    for (ZVBond* bond : bonds)
                        cell->erase(bond);
                else
                    cell->Subtract(bonds);
            }
        for (ZVBond* bond : bonds)
            bond->m_indexed = false;
    }
    int taken = 0;
    while (!bonds.empty()) {
        ZVBond* bond = *bonds.begin();
        // A bond leaving the page leaves the pending set too, so its page and state tell
        // whether it is still among the page's bonds without a search of them.
        if (bond->GetPage() == this && !bond->IsDeleted())
            ChangeBondOnTree(bond, true);
        bonds.erase(bonds.begin());
        if (++taken == count)
            break;
    }
}
