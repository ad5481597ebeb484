/*
 * Keeps the bond sets of rings as a reduced basis under exclusive or, to tell whether a ring is a
 * combination of those already held. Rows are sorted by pivot, the lowest bond in the row, with no
 * two pivots equal, and each records which rings were summed into it. DoEverything needs that
 * order for its single pass; RemoveRing can disturb it and has NormalizeAndDeleteEmpties restore
 * it.
 */
#include "vrGaussianRingEliminator.h"

#include "vrRingInfo.h"

#include <utility>

vrGaussianRingEliminator::vrGaussianRingEliminator(bool) { }

vrGaussianRingEliminator::vrGaussianRingEliminator(const vrRingInfo& info, const vrSet* rings, bool)
{
    vrSet which = rings ? *rings : info.RingsOfType(vrRingInfo::kSSSR);
    for (int r = which.NextMem(-1); r >= 0; r = which.NextMem(r))
        AddRing(r, info.GetRing(r).bonds);
}

bool vrGaussianRingEliminator::DoEverything(bool add, int ring, const vrSet& bonds, vrSet* out)
{
    vrSet work(bonds);
    vrSet scratch;
    vrSet& used = out ? *out : scratch;
    used.clear();
    if (work.IsEmpty())
        return false;
    int low = work.NextMem(-1);
    size_t place = m_rows.size();
    for (size_t k = 0; k < m_rows.size(); ++k) {
        const RBPair& row = m_rows[k];
        if (row.pivot < low)
            continue;
        if (row.pivot > low) {
            place = k;
            break;
        }
        // Both sets share their lowest bond, so it cancels and low can only rise, which is why
        // earlier rows need no second look. Bonds {1, 2, 3} against a row {1, 2, 5} leave {3, 5},
        // and low goes from 1 to 3.
        work ^= row.bonds;
        used ^= row.rings;
        // Nothing left means the bonds are the sum of the rings now in used, so no row is added.
        if (work.IsEmpty())
            return false;
        low = work.NextMem(-1);
    }
    if (add) {
        used.SetMem(ring);
        RBPair row;
        row.pivot = low;
        row.rings = used;
        row.bonds = std::move(work);
        m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(place), std::move(row));
    }
    return true;
}

int vrGaussianRingEliminator::RemoveRing(int ring, const vrSet& bonds)
{
    bool touched = false;
    for (RBPair& row : m_rows) {
        if (!row.rings.IsMem(ring))
            continue;
        // A second exclusive or cancels the ring's share, so bonds must be the same set the ring
        // was added with.
        row.bonds ^= bonds;
        row.rings.SetMem(ring, false);
        row.pivot = row.bonds.NextMem(-1);
        touched = true;
    }
    return touched ? NormalizeAndDeleteEmpties() : 0;
}

int vrGaussianRingEliminator::NormalizeAndDeleteEmpties()
{
    int dropped = 0;
    size_t i = 0;
    while (i < m_rows.size()) {
        if (m_rows[i].bonds.IsEmpty()) {
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(i));
            ++dropped;
            continue;
        }
        // Bring the smallest pivot to position i, folding equal pivots into it.
        for (size_t j = i + 1; j < m_rows.size(); ++j) {
            if (m_rows[j].bonds.IsEmpty())
                continue;
            if (m_rows[j].pivot < m_rows[i].pivot) {
                std::swap(m_rows[i], m_rows[j]);
            } else if (m_rows[j].pivot == m_rows[i].pivot) {
                // The row at j loses the shared pivot and gets a higher one; if it becomes empty,
                // the outer loop drops it on reaching it.
                m_rows[j].bonds ^= m_rows[i].bonds;
                m_rows[j].rings ^= m_rows[i].rings;
                m_rows[j].pivot = m_rows[j].bonds.NextMem(-1);
            }
        }
        ++i;
    }
    return dropped;
}
