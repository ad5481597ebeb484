/*
 * Assigns substructures to the atoms of a molecule, taking the list in order, so an earlier entry
 * claims atoms before a later one is tried. Each accepted match takes the next row of the shared
 * gSubList, and atoms and protons store that row number, with 0 meaning unassigned.
 * AssignSubstructures drives a backtracking search whose atom test is TotalCheck, then has the row
 * filled and the substituents searched. CorrespondingSearch repeats this with the looser CorrCheck
 * inside the atoms of an accepted row and recurses while substituents remain. The order matters:
 * the overlap test prepares row n + 1 before n is advanced and the row is completed.
 */
#include "NMRSubstructures.h"

#include <algorithm>
#include <functional>

#include "NMREngine.h"
#include "NMRResources.h"
#include "NMRShiftMolecule.h"

namespace {

Spinquill::ResourceManager& SubstructureResources() { return Spinquill::ResourceManager::GetInstance(); }

// The index is not checked here, so callers stay within the size set at the start of
// AssignSubstructures. The reference points into the vector and would dangle if the list were
// resized while it is held.
SubListType& Row(int number) { return SubstructureResources().gSubList[number]; }

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The number of substituents the increment method leaves without an increment line.
int SearchSubstituentsByStage(NMRMolType* molecule, SubstructureType* sub, int row)
{
    // The increment method is reached through a replaceable stage, which has to be set before a
    // substructure with an attachment atom and increments is matched.
    auto& stage = Spinquill::Stages().searchSubstituents;
    if (!stage)
        Spinquill::StageMissing("The substituent increment method");
    return stage(molecule, sub, row);
}

using AtomTest = std::function<bool(int entry, int candidate, int parentAtom, int k, int l)>;
using MatchTest = std::function<bool(std::vector<int>& map)>;

// Depth-first matching of the entries in index order over the free atoms. Returns true with
// the accepted match in map; false when no further match exists. Atoms taken by the match stay
// marked as not free.
bool NextMatch(NMRMolType* molecule, SubstructureType* sub, std::vector<int>& map, std::vector<char>& free,
               const AtomTest& atomTest, const MatchTest& accept)
{
    const int entries = sub->nAtoms;
    const int atoms = molecule->nAtoms();
    // While the search runs, map[j] is also the resume point of entry j: -1 means start from the
    // beginning, any other value means continue after that atom.
    map.assign(static_cast<size_t>(entries), -1);
    int j = 0;
    while (j >= 0) {
        const SubAtomType& entry = sub->atoms[j];
        // The first neighbor with a lower index is already placed, so the candidates for this
        // entry are just the neighbors of that atom. k is the slot of the bond in the entry and l
        // its slot in the parent atom, which lets the atom test compare the two bond orders.
        int parentEntry = -1, k = -1;
        for (int q = 0; q < entry.nNeighbors; ++q)
            if (entry.neighbors[q] < j) {
                parentEntry = entry.neighbors[q];
                k = q;
                break;
            }
        int found = -1;
        if (parentEntry >= 0) {
            const int parentAtom = map[parentEntry];
            const auto& neighbors = molecule->atoms[parentAtom]->neighbors;
            size_t from = 0;
            if (map[j] >= 0) {
                auto at = std::find(neighbors.begin(), neighbors.end(), map[j]);
                // Resumes one past the atom tried last. With neighbors 4, 9, 12 and map[j] at 9,
                // the scan goes on at index 2, atom 12.
                from = at == neighbors.end() ? neighbors.size() : static_cast<size_t>(at - neighbors.begin()) + 1;
            }
            for (size_t l = from; l < neighbors.size() && found < 0; ++l) {
                const int candidate = neighbors[l];
                if (free[candidate] && atomTest(j, candidate, parentAtom, k, static_cast<int>(l)))
                    found = candidate;
            }
        } else {
            // An entry without a placed neighbor can start anywhere, so all atoms above the last
            // one tried are scanned.
            for (int candidate = map[j] + 1; candidate < atoms && found < 0; ++candidate)
                if (free[candidate] && atomTest(j, candidate, -1, -1, -1))
                    found = candidate;
        }
        if (found < 0) {
            // Resetting to -1 makes this entry start afresh under the next choice of the entry
            // before it. That earlier atom is freed but stays in map, so its scan continues behind
            // it. Stepping below entry 0 ends the search.
            map[j] = -1;
            if (--j >= 0)
                free[map[j]] = 1;
            continue;
        }
        map[j] = found;
        free[found] = 0;
        if (++j < entries)
            continue;
        if (accept(map))
            return true;
        // A refused full match is handled like a dead end: only the last atom is released, and the
        // search moves on to its next alternative.
        j = entries - 1;
        free[map[j]] = 1;
    }
    return false;
}

void AcceptRow(int& n)
{
    ++n;
    // Row n + 1 must still exist, because the overlap test writes its roots before the next match
    // is accepted. With 1020 rows, n = 1018 passes and leaves row 1019 for that; n = 1019 throws.
    if (n > SubstructureResources().subMatchCapacity - 2)
        throw -11;
}

}  // namespace

// Tests one atom against one entry. l is -1 for an entry placed without a parent, and then no bond
// is compared.
bool TotalCheck(SubstructureType* sub, int entryIndex, NMRAtomType* a, NMRAtomType* p, int k, int l)
{
    const SubAtomType& e = sub->atoms[entryIndex];
    if (sub->configKind == 6 && a->proton && a->proton->kind != 6 && a->proton->kind != 7)
        return false;
    const bool bondMatches = l == -1 || (p && k >= 0 && e.bondOrders[k] == p->bondOrders[l]);
    // Element 0 is a wildcard that needs only the right bond; any other difference in element
    // fails.
    if (e.element != a->atomType)
        return e.element == 0 && bondMatches;
    // A relaxed entry also accepts fewer hydrogens than it lists: with freeValence 3, an atom with
    // hCount 1 passes, while a plain entry needs exactly 3. A smallestRing of 0 sets no ring size
    // limit.
    return e.atomClass == a->bondClass &&
        (a->hCount == e.freeValence || (sub->relaxedMatch && a->hCount < e.freeValence)) && bondMatches &&
        (e.smallestRing == 0 || a->minRing <= e.smallestRing) && a->ringCount >= e.nRings;
}

// The search compares only the bond to the parent entry, so ring closures and other extra bonds
// are verified here, once all entries have an atom.
bool AllBondsEquivalent(NMRMolType* molecule, SubstructureType* sub, std::vector<int>& map)
{
    if (sub->nAtoms <= 1)
        return true;
    for (int i = 0; i < sub->nAtoms; ++i) {
        const SubAtomType& entry = sub->atoms[i];
        const NMRAtomType& atom = *molecule->atoms[map[i]];
        for (int q = 0; q < entry.nNeighbors; ++q) {
            const int other = map[entry.neighbors[q]];
            bool present = false;
            for (size_t j = 0; j < atom.neighbors.size() && !present; ++j)
                present = atom.neighbors[j] == other && atom.bondOrders[j] == entry.bondOrders[q];
            if (!present)
                return false;
        }
    }
    return true;
}

// Decides whether a bond-checked match adds anything new, and collects in row n + 1 the roots, the
// neighbors from which substituents are searched. It marks atoms as targets even when it then
// refuses the match; a later call clears the row's roots again.
bool NewOverlappingSub(NMRMolType* molecule, SubstructureType* sub, std::vector<int>& map, int n)
{
    SubListType& row = Row(n + 1);
    std::fill(std::begin(row.roots), std::end(row.roots), -1);
    std::fill(std::begin(row.rootDone), std::end(row.rootDone), 0);
    for (int atom : map)
        molecule->atoms[atom]->targetFlag = 1;
    int roots = 0;
    auto addRoot = [&](int atom) {
        // Roots beyond the sixth are dropped; unused slots keep -1, which ends the list for
        // readers.
        if (roots < 6)
            row.roots[roots++] = atom;
    };
    const int attach = sub->attachAtom >= 0 ? map[sub->attachAtom] : -1;
    // Plain substructures need no comparison with earlier rows. Without an attachment atom the
    // match is accepted as it is; otherwise at least one single-bonded neighbor outside the match
    // is required.
    if (!sub->relaxedMatch) {
        if (attach < 0)
            return true;
        const NMRAtomType& a = *molecule->atoms[attach];
        for (size_t j = 0; j < a.neighbors.size(); ++j)
            if (a.bondOrders[j] == 1 && !Contains(map, a.neighbors[j]))
                addRoot(a.neighbors[j]);
        return roots > 0;
    }
    if (attach < 0) {
        // Without an attachment atom, a relaxed match must cover at least one unassigned atom.
        // Otherwise the caller, which searches again after each acceptance, would find the same
        // match forever.
        for (int atom : map)
            if (molecule->atoms[atom]->firstAssignment == 0)
                return true;
        return false;
    }
    const NMRAtomType& a = *molecule->atoms[attach];
    bool crossed = false;
    int q = 0;
    // Looks from the newest row back for one on the same attachment atom. From bondClass 200 up
    // that is enough; below it, the row must also contain the whole match, and rows that overlap
    // only in part set crossed.
    for (int i = n; i >= 1 && q == 0; --i) {
        const SubListType& earlier = Row(i);
        if (earlier.attachAtom != attach)
            continue;
        if (a.bondClass >= 200) {
            q = i;
            break;
        }
        bool all = true;
        for (int atom : map)
            all = all && Contains(earlier.atoms, atom);
        if (all)
            q = i;
        else
            crossed = true;
    }
    if (q > 0) {
        const SubListType& earlier = Row(q);
        if (earlier.name == sub->name)
            return false;
        // The new row takes over just the roots the earlier row has not dealt with. If none are
        // left, the match has nothing to add.
        for (int r = 0; r < 6 && earlier.roots[r] != -1; ++r)
            if (earlier.rootDone[r] == 0)
                addRoot(earlier.roots[r]);
        if (roots == 0)
            return false;
        // A name already used on this attachment atom is refused in older rows too, which keeps
        // relaxed matches from repeating.
        for (int i = q; i >= 1; --i)
            if (Row(i).attachAtom == attach && Row(i).name == sub->name)
                return false;
        const int first = a.firstAssignment;
        // The roots taken over are no longer counted as missing; CorrespondingSearch adds back
        // those that stay unresolved. With 3 missing, 2 roots taken over and 1 left, the count
        // goes 3, 1, 2. This happens only on the accepting path, so a refused match leaves the
        // count alone.
        if (first > 0 && first < static_cast<int>(SubstructureResources().gSubList.size()) && Row(first).nMissing > 0)
            Row(first).nMissing -= roots;
        return true;
    }
    const bool lenient = crossed || sub->configKind == 3;
    for (size_t j = 0; j < a.neighbors.size(); ++j) {
        const int neighbor = a.neighbors[j];
        if (a.bondOrders[j] != 1 || Contains(map, neighbor))
            continue;
        const NMRAtomType& other = *molecule->atoms[neighbor];
        // Unless the match is lenient, a neighbor first assigned by the same row as the attachment
        // atom belongs to that skeleton and is not a substituent.
        if (!lenient && a.firstAssignment != 0 && other.firstAssignment == a.firstAssignment)
            continue;
        if (!lenient && sub->nRings == 0 && a.firstAssignment != 0 && Contains(Row(a.firstAssignment).atoms, neighbor))
            continue;
        addRoot(neighbor);
    }
    if (roots == 0)
        return false;
    int target = a.firstAssignment;
    if (crossed) {
        target = 0;
        // For a crossed match, the target is the lowest row that holds all its atoms. If there is
        // none it stays 0, and only unassigned atoms remain targets.
        for (int t = 0; t <= n; ++t) {
            const SubListType& candidate = Row(t);
            if (candidate.nAtoms < sub->nAtoms)
                continue;
            bool all = true;
            for (int atom : map)
                all = all && Contains(candidate.atoms, atom);
            if (all) {
                target = t;
                break;
            }
        }
    }
    for (int atom : map)
        if (molecule->atoms[atom]->firstAssignment != target)
            molecule->atoms[atom]->targetFlag = 0;
    return true;
}

// Completes row n for an accepted match. The roots are left untouched, since NewOverlappingSub has
// already stored them in this row.
void SetAssignFlags(NMRMolType* molecule, SubstructureType* sub, std::vector<int>& map, int n)
{
    SubListType& row = Row(n);
    row.name = sub->name;
    row.configKind = sub->configKind;
    row.nAtoms = sub->nAtoms;
    row.nMissing = 0;
    row.attachAtom = sub->attachAtom >= 0 ? map[sub->attachAtom] : -1;
    row.atoms.assign(map.begin(), map.begin() + sub->nAtoms);
    const bool chairModel = sub->configKind == 6;
    for (int i = 0; i < sub->nAtoms; ++i) {
        const SubAtomType& entry = sub->atoms[i];
        NMRAtomType& v = *molecule->atoms[map[i]];
        ProtonType* p = v.proton;
        // q is a second proton on the same atom, taken only if its kind is 6; it carries its own
        // shift, baseShift2.
        ProtonType* q =
            p && p->nextProton && p->nextProton->atom == p->atom && p->nextProton->kind == 6 ? p->nextProton : nullptr;
        // Only the first row to reach an atom sets its base shift and first increment. Later rows
        // change just the latest assignment, the target flag and the label.
        if (v.firstAssignment == 0) {
            v.firstAssignment = n;
            if (p) {
                int value = entry.baseShift;
                const bool chairProton = p->kind == 6 || p->kind == 7;
                if (chairProton && chairModel && p->kind == 6)
                    value = entry.baseShift2;
                // Outside the chair model the two protons are not told apart: the first loses its
                // kind and position, and the second is unlinked below.
                if (chairProton && !chairModel) {
                    p->kind = 0;
                    p->position[0] = 5000.0;
                    p->position[1] = 5000.0;
                }
                p->estimate = value;
                p->increments[0] = {n, p->estimate};
                if (q) {
                    q->estimate = entry.baseShift2;
                    q->increments[0] = {n, q->estimate};
                    if (!chairModel) {
                        // The record stays in the pool until the prediction ends.
                        p->nextProton = q->nextProton;
                        // Cleared so that the label step further down skips the unlinked record.
                        q = nullptr;
                    }
                }
            }
        }
        if (sub->relaxedMatch)
            v.bangAssignment = n;
        else
            v.plainAssignment = n;
        // A wildcard or an exchanged element matches the atom, but the entry's values do not
        // describe it, so it is no target.
        if (entry.element != v.atomType)
            v.targetFlag = 0;
        if (p) {
            if (p->estimate == 5000)
                v.targetFlag = 0;
            p->label = entry.posLetter;
            if (q)
                q->label = entry.posLetter;
        }
    }
}

// The looser atom test for corrections: it compares with the parent substructure as well and lets
// some elements stand in for others.
bool CorrCheck(NMRMolType* molecule, SubstructureType* c, int u, int m, int parentAtom, int k, int l, int parentRow,
               SubstructureType* parent)
{
    const SubAtomType& e = c->atoms[u];
    const NMRAtomType& a = *molecule->atoms[m];
    // The parent's attachment atom may be matched only by the attachment entry of the correction,
    // so both refer to the same position.
    if (m == Row(parentRow).attachAtom && u != c->attachAtom)
        return false;
    if (c->configKind == 6 && a.proton && a.proton->kind != 6 && a.proton->kind != 7)
        return false;
    const bool bondMatches =
        l == -1 || (parentAtom >= 0 && k >= 0 && e.bondOrders[k] == molecule->atoms[parentAtom]->bondOrders[l]);
    if (e.element == 0)
        return bondMatches;
    // Only the hundreds of the class have to agree: 301 and 312 both give 3.
    if (e.atomClass / 100 != a.bondClass / 100)
        return false;
    if (e.element == 7) {
        if (a.atomType != 7 && !c->relaxedMatch)
            return false;
    } else {
        if (a.atomType == 7)
            return false;
        // An element that the parent also contains must match exactly; one that it lacks may be
        // replaced by another, except by type 7.
        const bool parentHasElement = std::any_of(parent->atoms.begin(), parent->atoms.end(),
                                                  [&](const SubAtomType& entry) { return entry.element == e.element; });
        if (parentHasElement && a.atomType != e.element)
            return false;
        // Hydrogens and neighbors are counted together, so a substituent can take the place of a
        // hydrogen. An entry with freeValence 1 and 2 neighbors needs 3, which an atom with no
        // hydrogen and 3 neighbors meets; the hydrogen test below then still requires a relaxed
        // correction.
        if (a.hCount + static_cast<int>(a.neighbors.size()) < e.freeValence + e.nNeighbors)
            return false;
    }
    return (a.hCount == e.freeValence || c->relaxedMatch) && bondMatches &&
        (e.smallestRing == 0 || a.minRing <= e.smallestRing) && a.ringCount >= e.nRings;
}

// Refines row n with the corrections of its parent substructure. n is shared with the caller and
// grows with each accepted row, also in the recursion, so p keeps the number of the row being
// refined.
void CorrespondingSearch(NMRMolType* molecule, SubstructureType* parent, int& n, int nLeft)
{
    const int p = n;
    const int attach = Row(p).attachAtom;
    if (attach >= 0) {
        const int f = molecule->atoms[attach]->firstAssignment;
        // Unresolved substituents are charged to the row that first assigned the attachment atom,
        // which may be older than p. This has to come before the return for a parent without
        // corrections.
        if (f > 0)
            Row(f).nMissing += nLeft;
    }
    if (parent->corrections.empty())
        return;
    const std::vector<int> rowAtoms = Row(p).atoms;
    std::vector<char> candidates(static_cast<size_t>(molecule->nAtoms()), 0);
    // Only atoms of row p take part, and those that a later plain row has already refined are left
    // out.
    for (int atom : rowAtoms)
        candidates[atom] = molecule->atoms[atom]->plainAssignment <= molecule->atoms[atom]->firstAssignment;
    auto& resources = SubstructureResources();
    for (const std::string& name : parent->corrections) {
        SubstructureType* c = molecule->nRings ? resources.subList : resources.firstAcyclicSub;
        while (c && c->name != name)
            c = c->next;
        if (!c) {
            Report_Error("Corresponding substructure could not be found: " + name);
            continue;
        }
        if (c->attachAtom < 0) {
            Report_Error("No increments available for corresponding substructure: " + name);
            continue;
        }
        std::vector<int> map;
        for (;;) {
            // NextMatch marks atoms in its copy, so each search starts from a fresh one.
            std::vector<char> free = candidates;
            const bool matched = NextMatch(
                molecule, c, map, free,
                [&](int entry, int candidate, int parentAtom, int k, int l) {
                    return CorrCheck(molecule, c, entry, candidate, parentAtom, k, l, p, parent);
                },
                [&](std::vector<int>& found) {
                    return AllBondsEquivalent(molecule, c, found) && NewOverlappingSub(molecule, c, found, n);
                });
            if (!matched)
                break;
            AcceptRow(n);
            SetAssignFlags(molecule, c, map, n);
            const int left = SearchSubstituentsByStage(molecule, c, n);
            if (left > 0)
                CorrespondingSearch(molecule, c, n, left);
            for (int atom : rowAtoms) {
                const NMRAtomType& a = *molecule->atoms[atom];
                // A plain correction uses up its atoms: with p = 4 and a new row 5, an atom first
                // assigned by 4 gets plainAssignment 5, and 4 < 5 removes it. A relaxed correction
                // leaves plainAssignment alone, so there the name test in NewOverlappingSub ends
                // the loop.
                if (a.plainAssignment <= p)
                    candidates[atom] = 1;
                if (a.firstAssignment < a.plainAssignment)
                    candidates[atom] = 0;
            }
        }
    }
}

// Fills the row list for the whole molecule; existing rows are discarded, and numbering starts at
// 1 because AcceptRow increments first.
void AssignSubstructures(NMRMolType* molecule)
{
    auto& resources = SubstructureResources();
    resources.gSubList.assign(static_cast<size_t>(molecule->nAtoms()) + 1000, SubListType{});
    resources.subMatchCapacity = static_cast<int>(resources.gSubList.size());
    int n = 0;
    SubstructureType* start = molecule->nRings == 0 ? resources.firstAcyclicSub : resources.subList;
    const int atoms = molecule->nAtoms();
    for (SubstructureType* sub = start; sub; sub = sub->next) {
        if (sub->nAtoms > atoms)
            continue;
        for (;;) {
            std::vector<char> free(static_cast<size_t>(atoms), 0);
            for (int i = 0; i < atoms; ++i) {
                const NMRAtomType& a = *molecule->atoms[i];
                // Relaxed substructures may also reuse atoms that a relaxed row has covered, so
                // they can overlap; plain ones get unassigned atoms only.
                free[i] = a.firstAssignment == 0 || (sub->relaxedMatch && a.bangAssignment != 0);
            }
            // Every entry needs a possible atom before any search.
            std::vector<char> marked(static_cast<size_t>(atoms), 0);
            bool possible = true;
            for (int j = 0; j < sub->nAtoms && possible; ++j) {
                const SubAtomType& entry = sub->atoms[j];
                int found = -1;
                for (int i = 0; i < atoms && found < 0; ++i) {
                    const NMRAtomType& a = *molecule->atoms[i];
                    if (!free[i] || marked[i])
                        continue;
                    if (entry.element == 0 ||
                        (a.atomType == entry.element && a.bondClass == entry.atomClass &&
                         (sub->relaxedMatch || a.hCount == entry.freeValence)))
                        found = i;
                }
                possible = found >= 0;
                // A marked atom cannot serve two entries, so three equal entries need three such
                // atoms. Wildcards mark nothing, which keeps this a quick filter and leaves the
                // real decision to NextMatch.
                if (found >= 0 && entry.element != 0)
                    marked[found] = 1;
            }
            if (!possible)
                break;
            std::vector<int> map;
            const bool matched = NextMatch(
                molecule, sub, map, free,
                [&](int entry, int candidate, int parentAtom, int k, int l) {
                    return TotalCheck(sub, entry, molecule->atoms[candidate].get(),
                                      parentAtom >= 0 ? molecule->atoms[parentAtom].get() : nullptr, k, l);
                },
                [&](std::vector<int>& found) {
                    return AllBondsEquivalent(molecule, sub, found) && NewOverlappingSub(molecule, sub, found, n);
                });
            if (!matched)
                break;
            AcceptRow(n);
            SetAssignFlags(molecule, sub, map, n);
            int left = 0;
            if (sub->attachAtom >= 0 && sub->incTable)
                left = SearchSubstituentsByStage(molecule, sub, n);
            // Runs even when nothing is left over, because corrections apply to the skeleton
            // itself. The next round rebuilds the free atoms from the new assignments.
            CorrespondingSearch(molecule, sub, n, left > 0 ? left : 0);
        }
    }
}
