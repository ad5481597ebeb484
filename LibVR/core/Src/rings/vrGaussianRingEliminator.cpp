/*
 * Keeps rings in echelon form over exclusive or, to tell whether a bond set is a sum of them and
 * of which ones. Each row pairs a sum of bond sets with the rings that went into it, and its pivot
 * is the lowest bond of that sum. Rows stay in strictly rising pivot order: DoEverything searches
 * and inserts by that rule, while RemoveRing disturbs it and lets NormalizeAndDeleteEmpties
 * restore it.
 */
#include "vrGaussianRingEliminator.h"

#include "vrRingInfo.h"

#include <algorithm>
#include <utility>

vrGaussianRingEliminator::vrGaussianRingEliminator(bool) { }

vrGaussianRingEliminator::vrGaussianRingEliminator(const vrRingInfo& info, const vrSet* rings, bool)
{
    vrSet which = rings ? *rings : info.RingsOfType(vrRingInfo::kSSSR);
    for (int r = which.NextMem(-1); r >= 0; r = which.NextMem(r))
        AddRing(r, info.GetRing(r).bonds);
}

// Returns true when the bonds are independent of the rows. Otherwise out names the rings that sum
// to them: with rows {1,2} from ring 0 and {2,3} from ring 1, bonds {1,3} fold to {2,3} and then
// to nothing, leaving rings 0 and 1.
bool vrGaussianRingEliminator::DoEverything(bool add, int ring, const vrSet& bonds, vrSet* out)
{
    vrSet work(bonds);
    vrSet scratch;
    vrSet& used = out ? *out : scratch;
    used.clear();
    if (work.IsEmpty())
        return false;
    int low = work.NextMem(-1);
    // Rows keep rising pivots, so the next row to fold is found by halving.
    const auto byPivot = [](const RBPair& row, int pivot) { return row.pivot < pivot; };
    auto at = std::lower_bound(m_rows.begin(), m_rows.end(), low, byPivot);
    while (at != m_rows.end() && at->pivot == low) {
        work ^= at->bonds;
        used ^= at->rings;
        if (work.IsEmpty())
            return false;
        low = work.NextMem(-1);
        // Both sets had low as their lowest bond, so it cancels and the new lowest is higher;
        // earlier rows cannot match any more.
        at = std::lower_bound(at + 1, m_rows.end(), low, byPivot);
    }
    const size_t place = static_cast<size_t>(at - m_rows.begin());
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
        // Takes the ring back out of the sum, which works only if bonds is the set the ring was
        // added with.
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
                m_rows[j].bonds ^= m_rows[i].bonds;
                m_rows[j].rings ^= m_rows[i].rings;
                m_rows[j].pivot = m_rows[j].bonds.NextMem(-1);
            }
        }
        ++i;
    }
    return dropped;
}
