// Fragment repositioning. Ions are joined to their counter-ions by temporary bonds in a copy of
// the molecule that a nested run lays out again; otherwise (or when the joined shape would be
// awkward) the fragments are sorted into groups and packed into columns one bond length apart.

#include "sdg.h"
#include "sdgRepo.h"

#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrFragInfo.h"
#include "vrGeometry.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"
#include "vrSmallestBoundingRect.h"
#include "vrVal.h"

#include <algorithm>
#include <cmath>

namespace {

// In a vrRect2D top is the smaller y and bottom the larger, so both sizes come out non-negative
// and "below" in the placing code means towards smaller y.
double Width(const vrRect2D& r) { return r.right - r.left; }
double Height(const vrRect2D& r) { return r.bottom - r.top; }
// The cast truncates, so adding 0.5 rounds halves up, which holds for the non-negative sizes
// passed here.
int Rounded(double size) { return static_cast<int>(size + 0.5); }

// Grows the first rectangle in place. The caller has to start from a real rectangle, as the
// starting edges count towards the result too.
void Unite(vrRect2D& into, const vrRect2D& r)
{
    into.top = std::min(into.top, r.top);
    into.left = std::min(into.left, r.left);
    into.bottom = std::max(into.bottom, r.bottom);
    into.right = std::max(into.right, r.right);
}

// Negative charges pass as well, since they lie below kvrFlexibleCharge; values from that constant
// upwards are markers that must not enter a sum.
bool Ordinary(int charge) { return charge != 0 && charge < kvrFlexibleCharge; }

// Inside a property, and recursively inside its nested ones, both or neither.
bool SameSide(const vrMoleculePropertyList& list, const vrSet& a, const vrSet& b)
{
    for (const auto& property : list) {
        // Touching the property with one atom is enough to count as inside it. A fragment that
        // straddles the edge therefore matches one that lies wholly inside.
        if (property->GetAtoms().Intersects(a) != property->GetAtoms().Intersects(b))
            return false;
        if (!SameSide(property->GetNested(), a, b))
            return false;
    }
    return true;
}

}  // namespace

// Sums formal charges and leaves out atoms at or above kvrFlexibleCharge. NextMem(-1) gives the
// first member and a negative result ends the walk, so an empty set totals 0.
int TotalCharge(const vrMolecule& mol, const vrSet& atoms)
{
    int total = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int c = mol.GetAtom(a)->GetCharge();
        if (c < kvrFlexibleCharge)
            total += c;
    }
    return total;
}

// Sums only charges of the sign opposite to the given atom's; a negative atom index asks for the
// plain total instead. For an atom of +1 and a set charged -1, +2 and -1 the result is -2. An
// uncharged atom is handled like a negative one and collects the positive charges.
int TotalOpposingCharge(const vrMolecule& mol, int atom, const vrSet& atoms)
{
    if (atom < 0)
        return TotalCharge(mol, atoms);
    const bool positive = mol.GetAtom(atom)->GetCharge() > 0;
    int total = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int c = mol.GetAtom(a)->GetCharge();
        if (c < kvrFlexibleCharge && (positive ? c <= 0 : c > 0))
            total += c;
    }
    return total;
}

// The fragment numbers must come from this same molecule's table: a copy with extra bonds numbers
// its fragments differently. Without properties the answer is true for any pair.
bool FragsAreInSameProperty(const vrMolecule& mol, int frag1, int frag2)
{
    const vrFragInfo& frags = *mol.GetAdjInfo()->GetFragInfo();
    return SameSide(mol.GetProperties(), frags.AtomsOfFrags()[frag1], frags.AtomsOfFrags()[frag2]);
}

// ---------------------------------------------------------------------------------------------
// Columns of fragments

FragmentSpreader::FragmentSpreader(vrMolecule& mol, const vrSet& frags, double colHeight, double bl, bool singleRow)
    : m_mol(&mol)
    , m_adj(mol.GetAdjInfo())
    , m_colHeight(colHeight)
    , m_bndLen(bl)
    , mf_singleRow(singleRow)
{
    const vrFragInfo& info = *m_adj->GetFragInfo();
    // m_bounds stays empty here, which tells Initialize to measure the fragments and merge those
    // that share a property.
    for (int f = frags.NextMem(-1); f >= 0; f = frags.NextMem(f))
        m_frags.push_back(info.AtomsOfFrags()[f]);
    Initialize();
}

FragmentSpreader::FragmentSpreader(vrMolecule& mol, const std::vector<vrSet>& frags, const SdgFragBounds& bounds,
                                   double colHeight, double bl, bool singleRow)
    : m_mol(&mol)
    , m_adj(mol.GetAdjInfo())
    , m_colHeight(colHeight)
    , m_bndLen(bl)
    , mf_singleRow(singleRow)
    , m_frags(frags)
{
    // Known rectangles are taken over as they are, so widened ones keep their bracket room. Once
    // one is present Initialize neither measures nor merges again.
    for (const vrSet& f : frags) {
        const auto it = bounds.find(f);
        if (it != bounds.end())
            m_bounds[f] = it->second;
    }
    Initialize();
}

// The returned reference may be the map's own entry, so it changes when MoveFragment shifts that
// fragment. Callers that need the old position must read it first.
const vrRect2D& FragmentSpreader::Rect(const vrSet& frag) const
{
    static const vrRect2D none;
    const auto it = m_bounds.find(frag);
    return it == m_bounds.end() ? none : it->second;
}

double FragmentSpreader::Width(size_t i) const { return ::Width(Rect(m_frags[i])); }
double FragmentSpreader::Height(size_t i) const { return ::Height(Rect(m_frags[i])); }

// Brings the fragments into a fixed order, lays them in one row and settles the column height that
// MakeColumnOfFragments works against. Atoms already move here, before SpreadFragments is called.
void FragmentSpreader::Initialize()
{
    // Non-empty bounds mark a nested spreader. Skipping the merge for it is what stops
    // ConsolidateFragmentsByProperty from recursing without end.
    if (m_bounds.empty()) {
        for (const vrSet& f : m_frags) {
            vrRect2D r;
            vrSmallestBoundingRect(*m_mol, r, &f);
            m_bounds[f] = r;
        }
        // Each call may replace several entries of m_frags with one unit, so later properties see
        // the units made by earlier ones.
        for (const auto& property : m_mol->GetProperties())
            ConsolidateFragmentsByProperty(*property, 0);
    }
    // Wider first, then taller, then by their atoms.
    std::stable_sort(m_frags.begin(), m_frags.end(), [this](const vrSet& a, const vrSet& b) {
        // A fragment without a rectangle gets the empty one: 0 wide and high.
        const vrRect2D& ra = Rect(a);
        const vrRect2D& rb = Rect(b);
        // Whole numbers keep the ordering consistent and stop tiny coordinate differences from
        // deciding it: widths 41.6 and 42.3 both become 42, and the heights are compared next.
        const int wa = Rounded(::Width(ra));
        const int wb = Rounded(::Width(rb));
        if (wa != wb)
            return wa > wb;
        const int ha = Rounded(::Height(ra));
        const int hb = Rounded(::Height(rb));
        if (ha != hb)
            return ha > hb;
        return vrSet::CompareFast(a, b) < 0;
    });
    if (m_frags.empty())
        return;
    // The first fragment stays where it is and each later one goes to the right of its
    // predecessor, so the loop must run in ascending order.
    for (size_t i = 1; i < m_frags.size(); ++i)
        PositionFragmentBeside(Rect(m_frags[i - 1]), m_frags[i]);
    m_overall = Rect(m_frags.front());
    double tallest = 0.0;
    for (size_t i = 0; i < m_frags.size(); ++i)
        tallest = std::max(tallest, Height(i));
    // A column can hold at least the tallest fragment, even when the caller asked for a height of
    // 0.
    m_colHeight = std::max(m_colHeight, tallest);

    // Runs of similar fragments end in a near-square grid.
    if (m_frags.size() >= 4 && !mf_singleRow) {
        size_t head = 0;
        while (head < m_frags.size()) {
            size_t end = head + 1;
            double v = Height(head);
            // Sizes are compared with the head of the run, not with the previous fragment, so a
            // slow decrease cannot stretch a run over very different sizes.
            while (end < m_frags.size() && Width(end) >= 0.75 * Width(head) && Height(end) >= 0.75 * Height(head)) {
                v = std::max(v, Height(end));
                ++end;
            }
            const size_t n = end - head;
            if (n >= 3) {
                // u + e is the square root of n rounded up, the number of rows in the grid: 7
                // fragments give u = 2 and e = 1, so 3 rows.
                const int u = static_cast<int>(std::floor(std::sqrt(static_cast<double>(n))));
                const int e = static_cast<size_t>(u * u) != n ? 1 : 0;
                // With v = 50, a bond length of 30 and 3 rows this gives 80 * 3 - 15 = 225. Three
                // fragments and two gaps need 210, so half a bond length is left as slack.
                m_colHeight = std::max(m_colHeight, (v + m_bndLen) * (u + e) - 0.5 * m_bndLen);
            }
            head = end;
        }
    }
}

// Lays out the fragments wholly inside a property as a block of their own and replaces them in
// m_frags by one unit. From then on the unit is moved as a single fragment, so the contents of a
// bracket stay together.
void FragmentSpreader::ConsolidateFragmentsByProperty(const vrMoleculeProperty& property, int depth)
{
    // Inner properties come first, so that the outer one finds each of them already merged and
    // with its bracket room included.
    for (const auto& nested : property.GetNested())
        ConsolidateFragmentsByProperty(*nested, depth + 1);
    std::vector<vrSet> inside;
    std::vector<vrSet> outside;
    for (const vrSet& f : m_frags)
        (property.GetAtoms().Contains(f) ? inside : outside).push_back(f);
    if (inside.empty())
        return;
    // ExtendBoundsForOneBracket works on a 3D box, so the flat rectangle is passed through one
    // with zero depth and read back.
    const auto widen = [this](const vrRect2D& r) {
        vrExtents3D box(r.top, r.left, r.bottom, r.right, 0.0, 0.0);
        ExtendBoundsForOneBracket(*m_mol, box, 0.0);
        return vrRect2D(box.top, box.left, box.bottom, box.right);
    };
    // A lone fragment needs no layout: only its rectangle changes, not its atoms.
    if (inside.size() == 1) {
        m_bounds[inside.front()] = widen(Rect(inside.front()));
        return;
    }
    // The rectangles are handed down rather than measured again, since measuring atoms would lose
    // the room added for inner brackets.
    SdgFragBounds bounds;
    vrSet unit(m_mol->GetNA());
    for (const vrSet& f : inside) {
        bounds[f] = Rect(f);
        unit += f;
    }
    // The nested spreader moves atoms of the same molecule, so after the next call the inner
    // fragments already stand in their final places relative to each other.
    FragmentSpreader nested(*m_mol, inside, bounds, m_colHeight, m_bndLen, mf_singleRow);
    nested.SpreadFragments();
    // The old entries must go: they hold positions from before the nested run, and
    // GetOverallBounds unites everything in the map.
    for (const vrSet& f : inside)
        m_bounds.erase(f);
    m_bounds[unit] = widen(nested.GetOverallBounds());
    // The vector is rebuilt with the unit in front; the order does not matter yet because
    // Initialize sorts afterwards.
    m_frags.clear();
    m_frags.push_back(unit);
    m_frags.insert(m_frags.end(), outside.begin(), outside.end());
}

// Moves atoms and stored rectangle by the same amount. Every shift in this class goes through
// here, as the layout reads only the rectangles and would go wrong if they fell out of step.
void FragmentSpreader::MoveFragment(double dx, double dy, const vrSet& frag)
{
    vrTranslate(*m_mol, vrPoint3D(dx, dy, 0.0), &frag);
    vrRect2D& r = m_bounds[frag];
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
}

// Leaves one bond length between the two and lines up their vertical middles. With r.right = 120,
// a bond length of 30 and f.left = 10 the shift is 140, which puts the left edge at 150.
void FragmentSpreader::PositionFragmentBeside(const vrRect2D& r, const vrSet& frag)
{
    const vrRect2D& f = Rect(frag);
    MoveFragment(r.right + m_bndLen - f.left, (r.top + r.bottom) / 2 - (f.top + f.bottom) / 2, frag);
}

// Centres the fragment under the rectangle, one bond length lower. With r.top = 0, a bond length
// of 30 and a fragment from 0 to 40 the shift is -70, so it ends up between -70 and -30.
void FragmentSpreader::PositionFragmentBelow(const vrRect2D& r, const vrSet& frag)
{
    const vrRect2D& f = Rect(frag);
    MoveFragment((r.left + r.right) / 2 - (f.left + f.right) / 2, r.top - m_bndLen - f.bottom, frag);
}

// Gaps are counted between fragments only: three widths of 40 with a bond length of 30 make 180.
// An empty range gives 0.
double FragmentSpreader::TotalWidth(size_t from, size_t end) const
{
    double w = 0.0;
    for (size_t i = from; i < end; ++i)
        w += Width(i) + (i > from ? m_bndLen : 0.0);
    return w;
}

double FragmentSpreader::TotalHeight(size_t from, size_t end) const
{
    double h = 0.0;
    for (size_t i = from; i < end; ++i)
        h += Height(i) + (i > from ? m_bndLen : 0.0);
    return h;
}

// Builds one column from m_frags[first] downwards and returns the index after its last fragment.
// Each step stacks the next fragment, puts several in a row underneath, or ends the column. The
// result is greater than first, which lets SpreadFragments advance.
size_t FragmentSpreader::MakeColumnOfFragments(size_t first, size_t end)
{
    enum Action { kStack, kRow, kEnd };
    vrRect2D column = Rect(m_frags[first]);
    // Height of a single stack of everything from first on, gaps included. It is fixed before the
    // loop, while the column itself grows.
    const double totalHeight = TotalHeight(first, end);
    if (first + 1 >= end)
        return end;
    const bool firstColumn = first == 0;
    const double bl = m_bndLen;
    size_t k = first + 1;
    int n = 1;
    while (k < end) {
        // The width the remaining fragments would need side by side; it shrinks as k advances.
        const double w = TotalWidth(k, end);
        const double wK = ::Width(column);
        const double hK = ::Height(column);
        double hMax = 0.0;
        for (size_t i = k; i < end; ++i)
            hMax = std::max(hMax, Height(i));
        const double t = m_colHeight;
        const bool last = k + 1 == end;
        // True when the next fragment is clearly slimmer, or there is none, so this one has no
        // partner of similar width for a new column.
        const bool narrow = last || Width(k + 1) < 0.8 * Width(k);

        // The strictest rule: the first column ends, and a later one takes the fragment only if
        // there is height left, it is nearly as wide as the column and nothing of similar width
        // follows.
        const auto ruleC = [&] {
            if (firstColumn)
                return kEnd;
            return 0.95 * t > hK && Width(k) > 0.8 * wK && narrow ? kStack : kEnd;
        };
        // Stacks while the height allows: with t = 200, a column of 90, a fragment of 60 and a gap
        // of 30 the sum is 180, so it fits. Otherwise rule C decides.
        const auto ruleA = [&] { return !mf_singleRow && t > Height(k) + hK + bl ? kStack : ruleC(); };
        // Prefers filling the width under the column and falls back to stacking; of the three
        // rules only this one can answer with a row.
        const auto ruleB = [&] {
            if (last)
                return mf_singleRow ? kEnd : kStack;
            // A later column stops before it outgrows what has been laid out so far.
            if (!firstColumn && hK + 0.5 * bl > ::Height(m_overall))
                return kEnd;
            // With less than half a bond length to spare there is no room for a neighbour, so a
            // row would gain nothing.
            if (Width(k) + 0.5 * bl > wK)
                return kStack;
            // A first column may be widened by its row, while a later one has to hold both
            // fragments within its width. At a width of 100, later fragments of 50 and 40 form a
            // row, but 60 and 50 are stacked.
            const bool fits = firstColumn ? Width(k) + bl + Width(k + 1) <= std::max(2 * wK, 2 * bl) + wK
                                          : Width(k) + Width(k + 1) <= wK;
            return fits ? kRow : kStack;
        };
        Action action;
        // The tests run from the clearest case to the least clear, and their order matters. First,
        // if all fragments fit in one stack, rule B shapes it. Next, a narrow remainder or a full
        // later column goes to rule A. After that the width-to-height ratio decides: a flat shape
        // goes to rule B, while a tall one goes to rule A, or to rule C when a single row was
        // asked for.
        if (t + bl > totalHeight)
            action = ruleB();
        else if (w < 0.49 * wK || (!firstColumn && hK + 0.5 * bl > t))
            action = ruleA();
        else if (wK / (hMax + hK + bl) > 1.5 || (n >= 2 && w <= wK && w > 0.75 * hMax))
            action = ruleB();
        else if (mf_singleRow)
            action = ruleC();
        else if (wK / (hK + hMax + bl) <= 0.85)
            action = ruleA();
        else
            action = ruleB();

        // Fragment k is left untouched and becomes the head of the next column.
        if (action == kEnd)
            return k;
        if (action == kStack) {
            PositionFragmentBelow(column, m_frags[k]);
            Unite(column, Rect(m_frags[k]));
            ++k;
            ++n;
            continue;
        }
        // A row of the following fragments under the column.
        const std::vector<vrSet> rest(m_frags.begin() + static_cast<long>(k), m_frags.begin() + static_cast<long>(end));
        // Passing the rectangles keeps the nested spreader from measuring and merging again.
        SdgFragBounds bounds;
        for (const vrSet& f : rest)
            bounds[f] = Rect(f);
        // A column height of 0 is raised to the tallest fragment, which favours a flat layout. If
        // all the rest fits within the column's width plus one bond length, a single row is
        // demanded.
        FragmentSpreader row(*m_mol, rest, bounds, 0.0, bl, w < wK + bl);
        row.SpreadFragments();
        // The nested run moved the atoms, so its rectangles have to be copied back, also for
        // fragments that do not end up in this row.
        for (const vrSet& f : rest)
            m_bounds[f] = row.Rect(f);
        const double start = Rect(m_frags[k]).left;
        size_t rowEnd = k + 1;
        // Takes fragments while their left edge starts within reach. For a column width of 100 and
        // a bond length of 30, offsets 0, 80 and 125 belong to the row, and 160 ends it.
        while (rowEnd < end && Rect(m_frags[rowEnd]).left - start < wK + bl)
            ++rowEnd;
        vrRect2D rowRect = Rect(m_frags[k]);
        for (size_t i = k + 1; i < rowEnd; ++i)
            Unite(rowRect, Rect(m_frags[i]));
        // One shift serves the whole row, so the spacing the nested spreader gave it is kept.
        const double dx = (column.left + column.right) / 2 - (rowRect.left + rowRect.right) / 2;
        const double dy = column.top - bl - rowRect.bottom;
        for (size_t i = k; i < rowEnd; ++i) {
            MoveFragment(dx, dy, m_frags[i]);
            Unite(column, Rect(m_frags[i]));
        }
        n += static_cast<int>(rowEnd - k);
        k = rowEnd;
    }
    return end;
}

// Builds columns from left to right until the fragments are used up. The first stays in place;
// each later one is moved as a block to the right of everything before it and centred vertically
// on it.
void FragmentSpreader::SpreadFragments()
{
    size_t first = 0;
    while (first < m_frags.size()) {
        const size_t next = MakeColumnOfFragments(first, m_frags.size());
        if (first > 0) {
            // The leftmost edge need not belong to the first fragment, as a row further down may
            // stick out.
            double left = Rect(m_frags[first]).left;
            for (size_t i = first + 1; i < next; ++i)
                left = std::min(left, Rect(m_frags[i]).left);
            // The middle is taken between the upper edge of the column's first fragment and the
            // lower edge of its last.
            const double middle = (Rect(m_frags[first]).bottom + Rect(m_frags[next - 1]).top) / 2;
            const double dx = m_overall.right + m_bndLen - left;
            const double dy = (m_overall.top + m_overall.bottom) / 2 - middle;
            for (size_t i = first; i < next; ++i)
                MoveFragment(dx, dy, m_frags[i]);
        }
        for (size_t i = first; i < next; ++i)
            Unite(m_overall, Rect(m_frags[i]));
        // If a column came out taller than planned, later ones may use that height too.
        m_colHeight = std::max(m_colHeight, ::Height(m_overall));
        first = next;
    }
}

// Unites the rectangles in the map, starting from a stored one so that a default rectangle's
// corner cannot stretch the result.
vrRect2D FragmentSpreader::GetOverallBounds() const
{
    if (m_bounds.empty())
        return vrRect2D();
    vrRect2D all = m_bounds.begin()->second;
    for (const auto& [frag, r] : m_bounds)
        Unite(all, r);
    return all;
}

// ---------------------------------------------------------------------------------------------
// The analytic method

vrRect2D SDG::Reposition_Analytic(const vrSet& frags, double colHeight, double bl)
{
    if (frags.IsEmpty())
        return vrRect2D();
    // A single fragment stays where it is and is only measured.
    if (frags.Count() == 1) {
        vrRect2D r;
        vrSmallestBoundingRect(*m_mol, r, &m_adj->GetFragInfo()->AtomsOfFrags()[frags.NextMem(-1)]);
        return r;
    }
    FragmentSpreader spreader(*m_mol, frags, colHeight, bl, false);
    spreader.SpreadFragments();
    return spreader.GetOverallBounds();
}

// Splits the fragments into three groups: a for the given ones, b for other charged ones and c for
// the rest. Each group is spread by itself, then b is placed against a, and c against what a and b
// cover together.
void SDG::Reposition_Analytic(const vrSet* given)
{
    double bl = m_mol->MedianBondLength(nullptr, k2Dimensions);
    // A molecule without bonds has no usable median, so the working bond length serves, or 100 if
    // that is practically zero. Written as a negated comparison, the test also catches a NaN.
    if (m_mol->GetNB() == 0 || !(bl > 0))
        bl = m_bndLen_W < 1e-12 ? 100.0 : m_bndLen_W;
    const vrFragInfo& info = *m_adj->GetFragInfo();
    const int nFrags = info.GetNumFrags();
    vrSet a(nFrags);
    vrSet b(nFrags);
    vrSet c(nFrags);
    vrSet inProperty(m_nAtoms);
    for (const auto& property : m_mol->GetProperties())
        inProperty += property->GetAtoms();
    for (int f = 0; f < nFrags; ++f) {
        const vrSet& atoms = info.AtomsOfFrags()[f];
        // This test comes first, so a fragment touching a property goes to c even if it is given
        // or charged. Fragments of one property thus reach the same spreader, which can merge them
        // only when it holds them all.
        if (atoms.Intersects(inProperty))
            c.SetMem(f);
        else if (given && given->IsMem(f))
            a.SetMem(f);
        else if (TotalCharge(*m_mol, atoms) != 0)
            b.SetMem(f);
        else
            c.SetMem(f);
    }
    // Shifts atoms only; the caller has to correct the group's rectangle itself.
    const auto moveGroup = [&](const vrSet& group, double dx, double dy) {
        for (int f = group.NextMem(-1); f >= 0; f = group.NextMem(f))
            vrTranslate(*m_mol, vrPoint3D(dx, dy, 0.0), &info.AtomsOfFrags()[f]);
    };
    // Below the reference when both are wider than high and the two together stay compact;
    // otherwise beside it on the right.
    const auto place = [&](const vrRect2D& ref, vrRect2D& r, const vrSet& group) {
        const double wR = Width(ref);
        const double hR = Height(ref);
        const double w = Width(r);
        const double h = Height(r);
        const double wide = std::max(wR, w);
        double dx = 0.0;
        double dy = 0.0;
        // With a reference of 300 by 100, a group of 200 by 60 and a bond length of 30, the ratios
        // are 300 / 190 = 1.58 and 300 / 200 = 1.5, so the group goes below. The check for a
        // positive width has to stand before the division by it.
        if (wR > hR && w > h && wide / (hR + h + bl) > 1.2 && std::min(wR, w) > 0 && wide / std::min(wR, w) < 2) {
            dx = (ref.left + ref.right) / 2 - (r.left + r.right) / 2;
            dy = ref.top - bl - r.bottom;
        } else {
            dx = ref.right + bl - r.left;
            dy = (ref.top + ref.bottom) / 2 - (r.top + r.bottom) / 2;
        }
        moveGroup(group, dx, dy);
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    };

    // Up to three given fragments with nothing else get 0, which Initialize raises to the tallest
    // of them; any other mix starts from two bond lengths.
    const double heightA = b.IsEmpty() && c.IsEmpty() && a.Count() < 4 ? 0.0 : 2 * bl;
    const vrRect2D rectA = Reposition_Analytic(a, heightA, bl);
    vrRect2D rectB;
    if (!b.IsEmpty()) {
        const double hA = Height(rectA);
        double heightB = std::max(hA, 1.5 * bl);
        // Up to three charged fragments on their own are not given the extra height of 1.5 bond
        // lengths.
        if (a.IsEmpty() && c.IsEmpty() && b.Count() < 4)
            heightB = hA;
        rectB = Reposition_Analytic(b, heightB, bl);
        if (!a.IsEmpty())
            place(rectA, rectB, b);
    }
    if (!c.IsEmpty()) {
        double heightC = Height(rectB);
        if (!(a.IsEmpty() && b.IsEmpty() && c.Count() <= 3))
            heightC = std::max(heightC, 1.5 * bl);
        vrRect2D rectC = Reposition_Analytic(c, heightC, bl);
        if (!a.IsEmpty() || !b.IsEmpty()) {
            // A copy, so that uniting it with rectA leaves rectB alone. Using both rectangles
            // keeps group c from landing on group a.
            vrRect2D ref = b.IsEmpty() ? rectA : rectB;
            if (!a.IsEmpty() && !b.IsEmpty())
                Unite(ref, rectA);
            place(ref, rectC, c);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Ionic joining

void SDG::Reposition(const vrSet* repoFrags)
{
    const vrFragInfo& info = *m_adj->GetFragInfo();
    // With a single fragment there is nothing to arrange, and either of the two mode bits is
    // enough to go on.
    if (info.GetNumFrags() < 2 || !(m_mode & (kReposition | kIgnoreCoordinates)))
        return;

    // Charges and bonds change only in this copy. Atom numbers are the same in both molecules, so
    // tables of the original can be read with atoms found in the copy.
    vrMolecule copy(*m_mol);
    // A terminal charged atom and its oppositely charged neighbour cancel in the copy, so that the
    // N+ of a nitro group on a cation is never taken for the atom that pairs with the anion.
    for (int a = 0; a < m_nAtoms; ++a) {
        const vrAdj::Atchs& around = m_adj->GetAtchs(a);
        if (around.Count() != 1)
            continue;
        const int n = around.Atom(0);
        const int c = m_mol->GetAtom(a)->GetCharge();
        const int d = m_mol->GetAtom(n)->GetCharge();
        // Both charges must be ordinary and of opposite sign, and neither atom may be carbon.
        if (!Ordinary(c) || !Ordinary(d) || (c > 0) == (d > 0) || m_mol->GetAtom(a)->GetElement() == 6 ||
            m_mol->GetAtom(n)->GetElement() == 6)
            continue;
        // The atom with the larger charge keeps the difference: -1 next to +2 leaves 0 and +1,
        // while -1 next to +1 leaves 0 on both.
        const bool atomTakes = std::abs(c) > std::abs(d);
        copy.GetAtom(atomTakes ? a : n)->SetCharge(c + d);
        copy.GetAtom(atomTakes ? n : a)->SetCharge(0);
    }
    for (int a = 0; a < copy.GetNA(); ++a)
        copy.GetAtom(a)->SetValenceOverride(0);
    copy.OnChangeBonding();

    // Both sets begin full and lose members as atoms and bonds are freed. What remains is held
    // fixed in the nested run.
    vrSet keepAtoms(m_nAtoms);
    keepAtoms.Fill(m_nAtoms);
    vrSet keepBonds(m_nBonds);
    keepBonds.Fill(m_nBonds);
    std::vector<int> newBonds;
    bool awkward = false;
    const bool hasProperties = !m_mol->GetProperties().empty();
    // Counts neighbours in the original molecule, so temporary bonds do not show up here; cadj
    // gives the count that includes them.
    const auto degree = [this](int atom) { return m_adj->GetAtchs(atom).Count(); };
    // Only atoms with two or more neighbours can spoil linearity, so single atoms and two-atom
    // fragments pass.
    const auto linearFragment = [this](const vrSet& atoms) {
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (m_adj->GetAtchs(a).Count() >= 2 && !m_asLinearAtoms.IsMem(a))
                return false;
        return true;
    };

    // Each pass joins one positive and one negative fragment, then looks at the new fragments
    // afresh. For a +2 ion with two -1 ions the first pass leaves +1 on the joined fragment, the
    // second joins the other anion and brings it to 0, and the third finds no pair.
    for (;;) {
        // Until a bond is added the copy is bonded as the molecule is, whose table serves.
        const vrAdj& cadj = newBonds.empty() ? *m_adj : *copy.GetAdjInfo();
        const vrFragInfo& cinfo = *cadj.GetFragInfo();
        const int nFrags = cinfo.GetNumFrags();
        if (nFrags < 2)
            break;
        int f = -1;
        int g = -1;
        if (!hasProperties) {
            // Without properties the first positive and the first negative fragment pair up:
            // no list of either is needed.
            int p = -1;
            int m = -1;
            for (int fr = 0; fr < nFrags && (p < 0 || m < 0); ++fr) {
                const int q = TotalCharge(copy, cinfo.AtomsOfFrags()[fr]);
                if (q > 0 && p < 0)
                    p = fr;
                else if (q < 0 && m < 0)
                    m = fr;
            }
            if (p >= 0 && m >= 0) {
                f = p;
                g = m;
            }
        } else {
            std::vector<int> positive;
            std::vector<int> negative;
            for (int fr = 0; fr < nFrags; ++fr) {
                const int q = TotalCharge(copy, cinfo.AtomsOfFrags()[fr]);
                if (q > 0)
                    positive.push_back(fr);
                else if (q < 0)
                    negative.push_back(fr);
            }
            // Takes the first pair that lies on the same side of each property, so that no
            // temporary bond crosses a bracket.
            for (size_t i = 0; i < positive.size() && f < 0; ++i)
                for (int n : negative)
                    if (FragsAreInSameProperty(copy, positive[i], n)) {
                        f = positive[i];
                        g = n;
                        break;
                    }
        }
        if (f < 0)
            break;
        // Read in place: charges change below, the table only when the bond is added at the end.
        const vrSet& fAtoms = cinfo.AtomsOfFrags()[f];
        const vrSet& gAtoms = cinfo.AtomsOfFrags()[g];
        // The opposing charge of the atom's neighbours, each counted once, read from its row
        // without a set of them (the sum is of integers, so its order does not matter).
        const auto opposing = [&](int atom) {
            const bool positive = copy.GetAtom(atom)->GetCharge() > 0;
            const vrAdj::Atchs& at = cadj.GetAtchs(atom);
            int total = 0;
            for (int k = 0; k < at.Count(); ++k) {
                const int n = at.Atom(k);
                bool seen = false;
                for (int j = 0; j < k && !seen; ++j)
                    seen = at.Atom(j) == n;
                if (seen)
                    continue;
                const int c = copy.GetAtom(n)->GetCharge();
                if (c < kvrFlexibleCharge && (positive ? c <= 0 : c > 0))
                    total += c;
            }
            return total;
        };
        // Picks the leftmost atom whose charge its neighbours do not cancel: +1 beside -1 sums to
        // 0 and is passed over. An atom of +2 or more also qualifies when its neighbours outweigh
        // it.
        int h = -1;
        for (int a = fAtoms.NextMem(-1); a >= 0; a = fAtoms.NextMem(a)) {
            const int c = copy.GetAtom(a)->GetCharge();
            if (c < 1 || c >= kvrFlexibleCharge)
                continue;
            const int o = opposing(a);
            if ((c + o > 0 || (c >= 2 && c + o < 0)) &&
                (h < 0 || copy.GetAtom(a)->GetPos().x < copy.GetAtom(h)->GetPos().x))
                h = a;
        }
        // The mirror case for the anion, which takes the rightmost atom.
        int t = -1;
        for (int a = gAtoms.NextMem(-1); a >= 0; a = gAtoms.NextMem(a)) {
            const int u = copy.GetAtom(a)->GetCharge();
            if (u >= 0)
                continue;
            const int o = opposing(a);
            if ((u + o < 0 || (u <= -2 && u + o > 0)) &&
                (t < 0 || copy.GetAtom(a)->GetPos().x > copy.GetAtom(t)->GetPos().x))
                t = a;
        }
        // A fragment can carry a net charge without having a suitable atom. Joining stops then,
        // but the bonds added so far stay.
        if (h < 0 || t < 0)
            break;

        // Awkward shapes go to the analytic method.
        const int degH = degree(h);
        const int degT = degree(t);
        const int copyH = cadj.GetAtchs(h).Count();
        const int copyT = cadj.GetAtchs(t).Count();
        const int sizeF = fAtoms.Count();
        const int sizeG = gAtoms.Count();
        // Shape matters only if both ions have some extent: more than two atoms, or exactly two
        // facing an atom with three or more neighbours.
        if ((sizeG > 2 || (sizeG == 2 && degH >= 3)) && (sizeF > 2 || (sizeF == 2 && degT >= 3))) {
            if ((degH != 0 && degH != 2 && copyT > 1) || (degT != 0 && degT != 2 && copyH > 1))
                awkward = true;
            if (!linearFragment(fAtoms) && !linearFragment(gAtoms)) {
                // Tells whether an earlier pass bonded this atom to one that has further
                // neighbours. The bond of the current pass does not exist yet.
                const auto heldTemporary = [&](int atom) {
                    for (int b : newBonds) {
                        const vrBond* bond = copy.GetBond(b);
                        if (bond->GetAtom1() != atom && bond->GetAtom2() != atom)
                            continue;
                        const int other = bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
                        if (cadj.GetAtchs(other).Count() > 1)
                            return true;
                    }
                    return false;
                };
                if ((degT != 2 && heldTemporary(h)) || (degH != 2 && heldTemporary(t)))
                    awkward = true;
            }
        }

        // The pair's charges neutralise each other in the copy.
        const int bigN = copy.GetAtom(h)->GetCharge();
        const int bigC = copy.GetAtom(t)->GetCharge();
        int spare = bigN + bigC;
        // A surplus on h is spent on negative neighbours of t. With h at +2, t at -1 and a
        // neighbour of t at -1, the neighbour takes 1 and the pair cancels the other 1, so all
        // three end at 0. Limiting each step to spare keeps h from dropping below zero.
        if (spare > 0) {
            const vrAdj::Atchs& at = cadj.GetAtchs(t);
            for (int k = 0; k < at.Count() && spare > 0; ++k) {
                vrAtom* nb = copy.GetAtom(at.Atom(k));
                if (nb->GetCharge() >= 0)
                    continue;
                const int take = std::min(-nb->GetCharge(), spare);
                copy.GetAtom(h)->SetCharge(copy.GetAtom(h)->GetCharge() - take);
                nb->SetCharge(nb->GetCharge() + take);
                spare -= take;
            }
        } else if (spare < 0) {
            // The same with signs reversed: positive neighbours of h give to t until the deficit
            // is used up.
            const vrAdj::Atchs& at = cadj.GetAtchs(h);
            for (int k = 0; k < at.Count() && spare < 0; ++k) {
                vrAtom* nb = copy.GetAtom(at.Atom(k));
                if (nb->GetCharge() <= 0 || nb->GetCharge() >= kvrFlexibleCharge)
                    continue;
                const int give = std::min(nb->GetCharge(), -spare);
                nb->SetCharge(nb->GetCharge() - give);
                copy.GetAtom(t)->SetCharge(copy.GetAtom(t)->GetCharge() + give);
                spare += give;
            }
        }
        // Only the smaller amount cancels: +2 against -1 moves 1, and the +1 left on h can pair
        // again in a later pass.
        const int moved = std::min(bigN, -bigC);
        copy.GetAtom(h)->SetCharge(copy.GetAtom(h)->GetCharge() - moved);
        copy.GetAtom(t)->SetCharge(copy.GetAtom(t)->GetCharge() + moved);

        // Free what moves: a small linear ion whole, else the end with fewer neighbours.
        const auto freeWhole = [&](const vrSet& atoms, int atom) {
            // The joining atom must sit at an end of the ion, counted without temporary bonds.
            if (!linearFragment(atoms) || degree(atom) > 1)
                return;
            // Here temporary bonds do count: an ion with a branching atom stays fixed.
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                if (cadj.GetAtchs(a).Count() >= 3)
                    return;
            keepAtoms -= atoms;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                if (a < m_nAtoms)
                    keepBonds -= m_alf->BondsOfAtoms()[a];
        };
        freeWhole(fAtoms, h);
        freeWhole(gAtoms, t);
        // On equal neighbour counts the atom of the smaller original fragment is freed, and if
        // those are equal too, h is.
        int freed = h;
        if (copyT < copyH)
            freed = t;
        else if (copyT == copyH &&
                 m_adj->GetAtomsInFrag(info.GetAtomsFragNum(h)).Count() >
                     m_adj->GetAtomsInFrag(info.GetAtomsFragNum(t)).Count())
            freed = t;
        keepAtoms.SetMem(freed, false);

        // The bond is added last because fAtoms, gAtoms and cadj refer to tables that it makes out
        // of date.
        newBonds.push_back(copy.AddBond(new vrBond(h, t, vrBondCodes::Single)));
        copy.Modified();
    }

    // Metal carbonyl-like ligands go round the metals of their property.
    {
        const vrAdj& cadj = *copy.GetAdjInfo();
        const vrFragInfo& cinfo = *cadj.GetFragInfo();
        const vrVal& val = *copy.GetValenceInfo();
        // Collects the carbons of two-atom fragments made of carbon and a chalcogen, with no
        // hydrogen on the carbon. Fragments are those of the copy, so a ligand already joined to
        // an ion is no longer found.
        std::vector<int> ligands;
        for (int f = 0; f < cinfo.GetNumFrags(); ++f) {
            const vrSet& atoms = cinfo.AtomsOfFrags()[f];
            if (atoms.Count() != 2)
                continue;
            const int x = atoms.NextMem(-1);
            const int y = atoms.NextMem(x);
            const int ex = copy.GetAtom(x)->GetElement();
            const int ey = copy.GetAtom(y)->GetElement();
            const int carbon = ex == 6 && qk::qkPeriodicTable::IsChalcogen(ey)
                ? x
                : (ey == 6 && qk::qkPeriodicTable::IsChalcogen(ex) ? y : -1);
            if (carbon >= 0 && val.GetHydrogenByte(carbon) == 0)
                ligands.push_back(carbon);
        }
        std::vector<int> metals;
        for (int a = 0; a < m_nAtoms; ++a)
            if (qk::qkPeriodicTable::IsTransitionOrInnerTransitionMetal(copy.GetAtom(a)->GetElement()))
                metals.push_back(a);
        // Ligands are dealt out in turn: with two metals and four ligands, and no properties, each
        // metal gets two.
        size_t current = 0;
        std::vector<bool> used(ligands.size(), false);
        size_t left = ligands.size();
        // A metal with at most one neighbour in the copy may move; one with more is left as it is,
        // since it anchors what is drawn around it.
        const auto freeMetal = [&](int metal) {
            if (copy.GetAdjInfo()->GetAtchs(metal).Count() <= 1)
                keepAtoms.SetMem(metal, false);
        };
        while (left > 0 && current < metals.size()) {
            for (size_t i = 0; i < ligands.size() && left > 0; ++i) {
                if (used[i])
                    continue;
                const int metal = metals[current];
                // Both numbers come from the original's table, to match the molecule passed in.
                if (!FragsAreInSameProperty(*m_mol, info.GetAtomsFragNum(ligands[i]), info.GetAtomsFragNum(metal)))
                    continue;
                newBonds.push_back(copy.AddBond(new vrBond(metal, ligands[i], vrBondCodes::Triple)));
                copy.Modified();
                freeMetal(metal);
                current = (current + 1) % metals.size();
                freeMetal(metals[current]);
                // The whole ligand moves: a carbon freed alone would leave its oxygen behind.
                const vrSet& pair = m_adj->GetAtomsInFrag(info.GetAtomsFragNum(ligands[i]));
                keepAtoms -= pair;
                keepBonds -= m_adj->GetBondsInFrag(info.GetAtomsFragNum(ligands[i]));
                used[i] = true;
                --left;
            }
            // The current metal suits none of the ligands still left, so the next is tried; the
            // search ends after the last metal.
            if (left > 0)
                ++current;
        }
    }

    // The sets are sized for the copy, so added bonds, numbered after the original ones, are
    // placed automatically: with 10 bonds and 2 added, 10 and 11 are included even if all the old
    // ones are kept.
    vrSet atomsToPlace(copy.GetNA());
    atomsToPlace.Fill(copy.GetNA());
    atomsToPlace -= keepAtoms;
    vrSet bondsToPlace(copy.GetNB());
    bondsToPlace.Fill(copy.GetNB());
    bondsToPlace -= keepBonds;
    // No bond to place means that nothing was joined, so the fragments are packed into columns
    // instead.
    if (awkward || bondsToPlace.IsEmpty()) {
        Reposition_Analytic(repoFrags);
        return;
    }

    // The fragments of the copy that hold temporary bonds are laid out again, within this run's
    // own time limit; a time-out or error passes to the entry before anything is copied back.
    const vrFragInfo& cinfo = *copy.GetAdjInfo()->GetFragInfo();
    vrSet joined(cinfo.GetNumFrags());
    for (int b : newBonds)
        joined.SetMem(cinfo.GetBondsFragNum(b));
    // Collapsing is allowed only when coordinates are ignored and no joined fragment contains a
    // kept bond, because a kept bond needs its present coordinates.
    bool collapse = mf_ignoreCoords;
    if (collapse) {
        vrSet joinedBonds(copy.GetNB());
        for (int fr = joined.NextMem(-1); fr >= 0; fr = joined.NextMem(fr))
            joinedBonds += cinfo.BondsOfFrags()[fr];
        collapse = keepBonds.IsEmpty() || !keepBonds.Intersects(joinedBonds);
    }
    // Only the joined fragments are handed over, and within them only the atoms and bonds that
    // were freed.
    SDG::CleanUp(&copy, collapse ? (kN2S | kCollapseToPoint) : kN2S, &atomsToPlace, &bondsToPlace, m_bndLen_W, nullptr,
                 m_timeout, &joined);
    // Positions alone are taken back; the altered charges and temporary bonds disappear with the
    // copy.
    for (int a = 0; a < m_nAtoms; ++a)
        m_mol->GetAtom(a)->GetPos() = copy.GetAtom(a)->GetPos();
}
