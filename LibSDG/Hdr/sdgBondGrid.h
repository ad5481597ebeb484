#pragma once
// The placed bonds of a large fragment by square cells of the plane, so that the check of each
// newly placed atom against the placed bonds looks at the bonds near it, not at every one. The
// grid holds the bonds' boxes as they were when it took them: whoever moves a placed atom
// forgets the grid (`SDG::ForgetPlacedBondGrid`), and the next check builds it again.

#include "vrSet.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

class sdgBondGrid {
public:
    struct Box {
        double minX, maxX, minY, maxY;
    };

    void Forget()
    {
        m_cells.clear();
        m_wide.clear();
        m_held.clear();
        m_cell = 0.0;
    }
    bool Holds() const { return m_cell > 0.0; }
    const vrSet& Held() const { return m_held; }

    // Starts an empty grid of cells of the given side for bonds numbered below nBonds.
    void Start(double cell, int nBonds)
    {
        Forget();
        m_cell = cell;
        m_held.EmptyAndResize(nBonds);
    }

    // False when the box cannot be put in cells (a coordinate not finite or too far out): the
    // caller then checks every bond.
    bool Add(int bond, const Box& box)
    {
        long long x1, x2, y1, y2;
        if (!CellRange(box.minX, box.maxX, &x1, &x2) || !CellRange(box.minY, box.maxY, &y1, &y2))
            return false;
        m_held.SetMem(bond);
        // A bond across many cells (drawn far too long) is looked at by every check.
        if ((x2 - x1 + 1) * (y2 - y1 + 1) > kMostCells) {
            m_wide.push_back(bond);
            return true;
        }
        for (long long y = y1; y <= y2; ++y)
            for (long long x = x1; x <= x2; ++x)
                m_cells[Key(x, y)].push_back(bond);
        return true;
    }

    // Calls f(bond) for every held bond whose box may meet the square [x - r, x + r] x
    // [y - r, y + r] (some more than once) until f answers true; answers whether one did, or
    // nothing when the square cannot be put in cells.
    template <class F>
    int AnyNear(double x, double y, double r, F&& f) const
    {
        long long x1, x2, y1, y2;
        if (!CellRange(x - r, x + r, &x1, &x2) || !CellRange(y - r, y + r, &y1, &y2))
            return -1;
        for (int bond : m_wide)
            if (f(bond))
                return 1;
        for (long long cy = y1; cy <= y2; ++cy)
            for (long long cx = x1; cx <= x2; ++cx) {
                const auto it = m_cells.find(Key(cx, cy));
                if (it == m_cells.end())
                    continue;
                for (int bond : it->second)
                    if (f(bond))
                        return 1;
            }
        return 0;
    }

private:
    static constexpr long long kMostCells = 16;
    static constexpr double kFarthest = 1e9;

    bool CellRange(double lo, double hi, long long* from, long long* to) const
    {
        const double a = std::floor(lo / m_cell);
        const double b = std::floor(hi / m_cell);
        if (!(a >= -kFarthest && b <= kFarthest && a <= b))
            return false;
        *from = static_cast<long long>(a);
        *to = static_cast<long long>(b);
        return true;
    }
    static uint64_t Key(long long x, long long y)
    {
        return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(static_cast<uint32_t>(y));
    }

    double m_cell = 0.0;
    std::unordered_map<uint64_t, std::vector<int>> m_cells;
    std::vector<int> m_wide;
    vrSet m_held;
};
