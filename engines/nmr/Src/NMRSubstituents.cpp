/*
 * Parses a short text notation into a SubstituentType, classifies its atoms and rings, and finds
 * where it occurs in an NMR molecule. PrepareSubstituent runs the steps in the order they depend
 * on: atoms and bonds, then bond classes, then rings, which may turn classes aromatic.
 * AssignSubstituent takes each open root through a rough check of the atoms at hand and then
 * through a backtracking assignment; both work on the available flags in DataType. Errors in the
 * notation are reported and thrown as an int.
 */
#include "NMRSubstituents.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "NMREngine.h"
#include "NMRProton.h"
#include "NMRShiftEstimation.h"
#include "NMRShiftMolecule.h"

namespace {

[[noreturn]] void Fail(const std::string& text)
{
    Report_Error(text);
    throw -15;
}

}  // namespace

// An atom normally brings a bond from the atom before it, and the first one a bond from -1, the
// link to the molecule. C(=O)N gives the bonds -1 to 0, 0 to 1 with order 2, and 0 to 2. The atoms
// are filled in while the text is read, so after a throw x is incomplete.
void GetSubstituent(const char* notation, SubstituentType* x)
{
    const std::string text = notation ? notation : "";
    std::vector<NMRBondType> bonds;
    int count = 0;
    int branch = -1;
    std::vector<int> stack;
    int labels[10];
    std::fill(std::begin(labels), std::end(labels), -1);
    bool explicitBond = false;
    bool labelOpened = false;
    // A bracket sets the atom to continue from; otherwise it is the last atom read, or -1 at the
    // start.
    auto from = [&] { return branch != -1 ? branch : count - 1; };
    auto addBond = [&](int order, int a1, int a2) {
        if (static_cast<int>(bonds.size()) >= SubstituentType::kMaxBonds)
            Fail("The substituent contains too many bonds: " + text);
        bonds.push_back({order, a1, a2});
    };
    const std::string syntax = "The syntax of the substituent is not correct: " + text;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (count >= SubstituentType::kMaxAtoms)
                Fail("The substituent contains too many atoms: " + text);
            // A bond symbol has already added the bond to this atom, so only an atom without one
            // adds a single bond.
            if (!explicitBond) {
                addBond(1, from(), count);
                branch = -1;
            }
            std::string symbol(1, c);
            if (i + 1 < text.size() && std::islower(static_cast<unsigned char>(text[i + 1])))
                symbol += text[++i];
            int hydrogens = 0;
            const int code = Convert_to_Symbol(symbol.c_str(), &hydrogens);
            if (code == kUnknownElement)
                Fail("Unknown element '" + symbol + "' encountered in substituent " + text);
            if (code == 1)
                Fail("Do not write H atoms in substituents");
            x->atoms[count] = XAtomType{};
            x->atoms[count].element = code;
            ++count;
            explicitBond = false;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            if (end - i > 1 || c - '0' > 9)
                Fail(syntax);
            const int label = c - '0';
            // A label stands before the atom that opens the ring, so it records the index that
            // atom is about to get. Its second occurrence bends the last bond back there: in
            // 1:C-C-C-1 the final bond, first 2 to 3, becomes 2 to 0.
            if (labels[label] == -1) {
                labels[label] = count;
                labelOpened = true;
            } else {
                if (!bonds.empty())
                    bonds.back().atom2 = labels[label];
                labels[label] = -1;
            }
        } else if (c == '(') {
            if (stack.size() >= 20)
                Fail("The substituent contains too many open brackets: " + text);
            branch = from();
            stack.push_back(branch);
        } else if (c == ')') {
            if (stack.empty())
                Fail("The substituent contains too many close brackets: " + text);
            branch = stack.back();
            stack.pop_back();
        } else if (c == '-' || c == '=' || c == '+' || c == '*') {
            const int order = c == '-' ? 1 : c == '=' ? 2 : c == '+' ? 3 : 4;
            // The bond points to the next atom, which is not read yet. If the text ends here, as
            // in "C-", that atom never comes and the range check further down skips the bond.
            addBond(order, from(), count);
            explicitBond = true;
            branch = -1;
        } else if (c == ':' && labelOpened) {
            labelOpened = false;
        } else {
            Fail(syntax);
        }
    }
    if (!stack.empty())
        Fail("The brackets in the substituent do not make sense: " + text);
    if (std::any_of(std::begin(labels), std::end(labels), [](int l) { return l != -1; }))
        Fail("The ring labels in the substituent do not make sense: " + text);

    x->nAtoms = count;
    x->nBonds = static_cast<int>(bonds.size());
    x->nRings = 0;
    for (int i = 0; i < count; ++i) {
        XAtomType& atom = x->atoms[i];
        int valence = DetermineValency(atom.element);
        if (valence == 0)
            valence = 6;
        double used = 0.0;
        for (const NMRBondType& bond : bonds) {
            // The link to the molecule uses up a valence when it is single, but it is not entered
            // as a neighbour.
            if (bond.atom1 == -1 && bond.atom2 == i) {
                if (bond.order == 1)
                    used += 1;
                continue;
            }
            const bool atoms = bond.atom1 >= 0 && bond.atom1 < count && bond.atom2 >= 0 && bond.atom2 < count &&
                bond.atom1 != bond.atom2;
            if (!atoms || (bond.atom1 != i && bond.atom2 != i) || atom.nNeighbors >= 6)
                continue;
            atom.neighbors[atom.nNeighbors] = bond.atom1 == i ? bond.atom2 : bond.atom1;
            atom.bondOrders[atom.nNeighbors] = bond.order;
            ++atom.nNeighbors;
            // Two aromatic bonds use 3, so a valence of 4 leaves one place free; three add up to
            // 4.5, which is counted as 4.
            used += bond.order == 4 ? 1.5 : bond.order;
            if (used == 4.5)
                used = 4.0;
        }
        atom.freeValence = std::max(0, static_cast<int>(valence - used));
        atom.nRings = 0;
        atom.smallestRing = 0;
    }
}

// The hundreds give the highest bond order and, for double and triple bonds, the rest gives the
// partner's element code: a double bond to element 10 makes 210. Among several double bonds the
// partner with the highest code is named.
void ClassifyXAtom(SubstituentType* x, int index)
{
    XAtomType& atom = x->atoms[index];
    if (atom.nNeighbors == 0) {
        atom.atomClass = 100;
        return;
    }
    int best = 1;
    int partner = atom.neighbors[0];
    for (int k = 0; k < atom.nNeighbors; ++k) {
        const int order = atom.bondOrders[k];
        const int neighbor = atom.neighbors[k];
        if (order > best) {
            best = order;
            partner = neighbor;
        } else if (order == 2 && x->atoms[partner].element < x->atoms[neighbor].element) {
            partner = neighbor;
        }
    }
    atom.atomClass = best * 100 + ((best == 2 || best == 3) ? x->atoms[partner].element : 0);
}

namespace {

// The atoms keep the order of the walk, so neighbouring entries, and the last and the first, are
// bonded; MakeAromatic relies on this.
struct XRing {
    std::vector<int> atoms;
    int size = 0;
};

// The walk can meet a ring in both directions and from different atoms, so a ring counts as known
// if one of the same size holds the same atoms.
bool NewRing(const std::vector<XRing>& rings, int size, int start, const std::vector<int>& path)
{
    for (const XRing& ring : rings) {
        if (ring.size != size)
            continue;
        bool all = true;
        for (int i = start; i < start + size && all; ++i)
            all = std::find(ring.atoms.begin(), ring.atoms.end(), path[i]) != ring.atoms.end();
        if (all)
            return false;
    }
    return true;
}

// Depth-first walk from atom 0 over every non-reversing path; false when a fifth ring turns up.
bool FindXRings(const SubstituentType* x, std::vector<XRing>& rings)
{
    constexpr int kLimit = SubstituentType::kMaxAtoms;
    // path holds the atoms of the current walk, visits how often each is on it, and branch[level]
    // how many neighbours of path[level - 1] have been tried.
    std::vector<int> path(kLimit, 0), branch(kLimit, 0), visits(kLimit, 0);
    if (x->atoms[0].nNeighbors == 0)
        return true;
    int level = 0;
    visits[0] = 1;
    branch[0] = 1;
    bool forward = true;
    for (;;) {
        if (forward) {
            const int c = path[level];
            const int p = level > 0 ? path[level - 1] : 0;
            if (level + 1 >= kLimit) {
                Report_Error("For programmer: 'level' in FindXRings exceeds arrays");
                throw -5;
            }
            const XAtomType& atom = x->atoms[c];
            if (atom.nNeighbors == 0) {
                forward = false;
                continue;
            }
            int next = atom.neighbors[0];
            if (next == p && atom.nNeighbors >= 2) {
                next = atom.neighbors[1];
                branch[level + 1] = 2;
            } else {
                branch[level + 1] = 1;
            }
            path[level + 1] = next;
            ++visits[next];
            ++level;
        } else {
            --visits[path[level]];
            const int b = branch[level]++;
            if (level == 0)
                break;
            if (b + 1 > x->atoms[path[level - 1]].nNeighbors) {
                branch[level] = 1;
                --level;
                if (level == 0)
                    break;
                continue;
            }
            path[level] = x->atoms[path[level - 1]].neighbors[b];
            ++visits[path[level]];
            forward = true;
        }
        if (visits[path[level]] >= 2) {
            for (int k = level - 2; k >= 0; --k) {
                if (path[k] != path[level])
                    continue;
                const int size = level - k;
                // A step straight back to the atom before last looks like a ring of size 2 and is
                // rejected here.
                if (size > 2 && NewRing(rings, size, k, path)) {
                    if (static_cast<int>(rings.size()) >= SubstituentType::kMaxRings) {
                        Report_Error("Too many substituent rings found");
                        return false;
                    }
                    rings.push_back({std::vector<int>(path.begin() + k, path.begin() + level), size});
                }
                break;
            }
            // A path ends where it meets itself, so the atoms before that point are distinct and
            // the walk stays finite.
            forward = false;
        } else if (x->atoms[path[level]].nNeighbors == 1) {
            // A chain end: step back.
            forward = false;
        }
    }
    return true;
}

// The ring is changed only after all its atoms have passed, so one that fails keeps its classes
// and bond orders.
void MakeAromatic(SubstituentType* x, const XRing& ring)
{
    static const int kSizes[] = {5, 6, 9, 10, 13, 14, 17, 18};
    if (std::find(std::begin(kSizes), std::end(kSizes), ring.size) == std::end(kSizes))
        return;
    auto inRing = [&](int a) { return std::find(ring.atoms.begin(), ring.atoms.end(), a) != ring.atoms.end(); };
    for (int a : ring.atoms) {
        const XAtomType& atom = x->atoms[a];
        // Atoms made aromatic by a fused ring pass at once, so the order in which rings are
        // handled can matter.
        if (atom.atomClass == 400)
            continue;
        if (atom.atomClass == 100) {
            const int e = atom.element;
            if (atom.smallestRing != 5 || (e != 0 && e != 10 && e != 13 && e != 23))
                return;
            continue;
        }
        const int partner = atom.atomClass - 200;
        if (partner != 0 && partner != 7 && partner != 10 && partner != 11)
            return;
        // The double bond has to lie inside the ring; an atom whose double bond points outwards
        // rules the ring out.
        int doubleBonded = -1;
        for (int j = 0; j < atom.nNeighbors && doubleBonded < 0; ++j)
            if (atom.bondOrders[j] == 2)
                doubleBonded = atom.neighbors[j];
        if (doubleBonded < 0 || !inRing(doubleBonded))
            return;
    }
    for (int k = 0; k < ring.size; ++k) {
        XAtomType& atom = x->atoms[ring.atoms[k]];
        atom.atomClass = 400;
        const int next = ring.atoms[(k + 1) % ring.size];
        const int previous = ring.atoms[(k + ring.size - 1) % ring.size];
        for (int j = 0; j < atom.nNeighbors; ++j)
            if (atom.neighbors[j] == next || atom.neighbors[j] == previous)
                atom.bondOrders[j] = 4;
    }
}

}  // namespace

// The ring counters are only incremented here and are cleared in GetSubstituent, so this must run
// once per parsed substituent. Too many rings leave nRings at 0, and a thrown error leaves it at
// -1.
void ClassifyXRings(SubstituentType* x)
{
    if (x->nAtoms < 3)
        return;
    std::vector<XRing> rings;
    try {
        if (!FindXRings(x, rings))
            rings.clear();
    } catch (int) {
        x->nRings = -1;
        throw;
    }
    x->nRings = static_cast<int>(rings.size());
    if (rings.empty())
        return;
    for (int i = 0; i < x->nAtoms; ++i)
        for (const XRing& ring : rings)
            if (std::find(ring.atoms.begin(), ring.atoms.end(), i) != ring.atoms.end()) {
                ++x->atoms[i].nRings;
                if (x->atoms[i].smallestRing == 0 || x->atoms[i].smallestRing > ring.size)
                    x->atoms[i].smallestRing = ring.size;
            }
    // MakeAromatic reads smallestRing, so it has to wait until the loop above has seen all rings.
    for (const XRing& ring : rings)
        MakeAromatic(x, ring);
}

void PrepareSubstituent(const char* notation, SubstituentType* x)
{
    GetSubstituent(notation, x);
    for (int i = 0; i < x->nAtoms; ++i)
        ClassifyXAtom(x, i);
    ClassifyXRings(x);
}

// Compares one substituent atom with one molecule atom. k and l are the places of the connecting
// bond in x and in the parent p; l = -1 skips the bond check for the root. Element 0 in the
// substituent accepts a different element on the strength of the bond alone.
bool TotalXCheck(const XAtomType* x, const NMRAtomType* a, const NMRAtomType* p, int k, int l, int mode)
{
    const bool bondMatches = l == -1 ||
        (p && k >= 0 && k < 6 && l < static_cast<int>(p->bondOrders.size()) && x->bondOrders[k] == p->bondOrders[l]);
    if (x->element != a->atomType)
        return x->element == 0 && bondMatches;
    // A class without a partner accepts any partner: 200 in the substituent matches 210 in the
    // molecule, but 210 does not match 200. Mode 3 ignores classes.
    if (mode != 3 && a->bondClass != x->atomClass && x->atomClass != a->bondClass / 100 * 100)
        return false;
    // freeValence is the number of hydrogens the notation leaves room for; the molecule atom may
    // carry fewer.
    if (x->freeValence < a->hCount)
        return false;
    if (!bondMatches)
        return false;
    // The molecule atom may lie in more rings than the notation shows, or in a smaller one, but
    // not in fewer.
    return (x->smallestRing == 0 || x->smallestRing >= a->minRing) && a->ringCount >= x->nRings;
}

// Places the atoms in index order, each next to a neighbour already placed, and steps back when
// none fits. available needs an entry for each molecule atom, as RoughXAssign provides. On success
// map[s] is the molecule atom for s, and the atoms used stay unavailable.
bool XAssign(NMRMolType* molecule, SubstituentType* x, int root, std::vector<int>& available, std::vector<int>& map,
             int mode)
{
    const int n = x->nAtoms;
    if (n <= 0 || root < 0 || root >= molecule->nAtoms())
        return false;
    map.assign(static_cast<size_t>(std::max(n, SubstituentType::kMaxAtoms)), -1);
    auto parentOf = [&](int i, int& position) {
        const XAtomType& atom = x->atoms[i];
        for (int q = 0; q < atom.nNeighbors; ++q)
            if (atom.neighbors[q] < i && map[atom.neighbors[q]] >= 0) {
                position = q;
                return atom.neighbors[q];
            }
        return -1;
    };
    int i = 0;
    while (true) {
        if (i == n) {
            bool bondsMatch = true;
            // The walk tests only the bond to one parent, so ring closures are verified here, once
            // all atoms are placed. A single atom has nothing to verify.
            for (int s = 0; s < n && bondsMatch && n >= 2; ++s) {
                const XAtomType& atom = x->atoms[s];
                const NMRAtomType& mapped = *molecule->atoms[map[s]];
                for (int q = 0; q < atom.nNeighbors && bondsMatch; ++q) {
                    const int other = map[atom.neighbors[q]];
                    bool found = false;
                    for (size_t j = 0; j < mapped.neighbors.size(); ++j)
                        found = found || (mapped.neighbors[j] == other && mapped.bondOrders[j] == atom.bondOrders[q]);
                    bondsMatch = found;
                }
            }
            if (bondsMatch)
                return true;
            --i;
            available[map[i]] = 1;
        }
        int position = -1;
        const int parent = i == 0 ? -1 : parentOf(i, position);
        if (parent < 0) {
            if (i != 0 || map[0] != -1 || !available[root])
                return false;
            map[0] = root;
            if (!TotalXCheck(&x->atoms[0], molecule->atoms[root].get(), nullptr, -1, -1, mode))
                return false;
            available[root] = 0;
            i = 1;
            continue;
        }
        const NMRAtomType& host = *molecule->atoms[map[parent]];
        size_t start = 0;
        // A value in map[i] means that the walk has stepped back to this atom; that candidate and
        // those before it are spent.
        if (map[i] >= 0) {
            auto at = std::find(host.neighbors.begin(), host.neighbors.end(), map[i]);
            start = at == host.neighbors.end() ? host.neighbors.size()
                                               : static_cast<size_t>(at - host.neighbors.begin()) + 1;
        }
        int taken = -1;
        for (size_t l = start; l < host.neighbors.size() && taken < 0; ++l) {
            const int c = host.neighbors[l];
            if (available[c] &&
                TotalXCheck(&x->atoms[i], molecule->atoms[c].get(), &host, position, static_cast<int>(l), mode))
                taken = c;
        }
        if (taken >= 0) {
            map[i] = taken;
            available[taken] = 0;
            ++i;
            continue;
        }
        // Cleared so that the next visit to this atom starts again at the first neighbour.
        map[i] = -1;
        --i;
        if (i == 0) {
            // The root is never tried again.
            available[root] = 1;
            return false;
        }
        available[map[i]] = 1;
    }
}

// Rebuilds available for one attempt, then compares elements and classes without looking at bonds.
// A substituent of one atom passes at once, but XAssign still needs the flags, so they are filled
// first.
bool RoughXAssign(NMRMolType* molecule, SubstituentType* x, DataType* d, SubListType* row)
{
    const int n = molecule->nAtoms();
    d->available.assign(static_cast<size_t>(n), 1);
    for (int a = 0; a < n; ++a) {
        const NMRAtomType& atom = *molecule->atoms[a];
        if (atom.plainAssignment == d->assignment || atom.bangAssignment == d->assignment)
            d->available[a] = 0;
    }
    // Roots that have matched are blocked, so a later attempt cannot run over them.
    for (int r = 0; r < 6; ++r)
        if (row->rootDone[r] && row->roots[r] >= 0 && row->roots[r] < n)
            d->available[row->roots[r]] = 0;
    if (x->nAtoms <= 1)
        return true;
    std::vector<char> marked(static_cast<size_t>(n), 0);
    for (int s = 0; s < x->nAtoms; ++s) {
        const XAtomType& e = x->atoms[s];
        bool found = false;
        for (int a = 0; a < n && !found; ++a) {
            if (!d->available[a] || marked[a])
                continue;
            if (e.element == 0) {
                found = true;
                continue;
            }
            const NMRAtomType& atom = *molecule->atoms[a];
            if (atom.atomType == e.element &&
                (atom.bondClass == e.atomClass || atom.bondClass / 100 * 100 == e.atomClass)) {
                // A molecule atom is claimed only once, so two substituent atoms of the same kind
                // need two of them.
                marked[a] = 1;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// After an attempt d->map[0] ends up as the last root that matched, or 0 if none did; until the
// end, a 0 there also marks a failed attempt.
void AssignSubstituent(NMRMolType* molecule, SubstituentType* x, DataType* d, SubListType* row)
{
    int remembered = 0;
    for (int i = 0; i < d->nRoots && i < 6; ++i) {
        if (row->rootDone[i])
            continue;
        const int r = row->roots[i];
        if (r < 0 || r >= molecule->nAtoms())
            continue;
        const NMRAtomType& root = *molecule->atoms[r];
        if (x->atoms[0].element != 0 &&
            (root.atomType != x->atoms[0].element || root.bondClass != x->atoms[0].atomClass))
            continue;
        // Runs again for each root, because the previous attempt has used up flags in available
        // and may have marked its root as done.
        if (!RoughXAssign(molecule, x, d, row))
            continue;
        if (XAssign(molecule, x, r, d->available, d->map, 0)) {
            ++d->nMatches;
            row->rootDone[i] = 1;
            remembered = r;
        } else {
            if (d->map.empty())
                d->map.assign(static_cast<size_t>(SubstituentType::kMaxAtoms), -1);
            d->map[0] = 0;
        }
    }
    if (d->map.empty())
        d->map.assign(static_cast<size_t>(SubstituentType::kMaxAtoms), -1);
    if (d->map[0] == 0)
        d->map[0] = remembered;
}
