// Cyclic imides of diacids ("succinimide", "phthalimide"): the imide word's nitrogen closes the
// ring between the diacid's two acid carbons, each of which becomes a carbonyl.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include <queue>
#include <string>
#include <vector>

namespace {

// The shortest path from a to b (both ends included); empty when they are not connected.
std::vector<int> ShortestPath(const nomToken& t, int a, int b)
{
    const int n = t.NumAtoms();
    std::vector<int> from(static_cast<size_t>(n), -2);
    std::queue<int> open;
    from[static_cast<size_t>(a)] = -1;
    open.push(a);
    while (!open.empty()) {
        const int x = open.front();
        open.pop();
        if (x == b)
            break;
        for (int i = 0; i < t.Natch(x); ++i) {
            const int y = t.Aatch(x, i);
            if (y >= 0 && from[static_cast<size_t>(y)] == -2) {
                from[static_cast<size_t>(y)] = x;
                open.push(y);
            }
        }
    }
    std::vector<int> path;
    if (from[static_cast<size_t>(b)] == -2)
        return path;
    for (int x = b; x != -1; x = from[static_cast<size_t>(x)])
        path.insert(path.begin(), x);
    return path;
}

// The atoms of the six-membered ring through the bonded atoms r1 and r2, walked from r2 away
// from r1 (r2 first, r1 last); empty when there is no such ring.
std::vector<int> SixRingFrom(const nomToken& t, int r2, int r1)
{
    std::vector<int> ring{r2};
    int prev = r1;
    int cur = r2;
    for (int step = 0; step < 5; ++step) {
        int nextAtom = -1;
        for (int i = 0; i < t.Natch(cur) && nextAtom < 0; ++i) {
            const int y = t.Aatch(cur, i);
            if (y != prev && t.IsInRing(y) && (step < 4 ? y != r1 : y == r1))
                nextAtom = y;
        }
        if (nextAtom < 0)
            return {};
        if (step < 4)
            ring.push_back(nextAtom);
        else
            ring.push_back(r1);
        prev = cur;
        cur = nextAtom;
    }
    return ring;
}

}  // namespace

bool nomToken::DoImide(nomToken& imide, int a, int b)
{
    if (a < 0 || b < 0 || a >= NumAtoms() || b >= NumAtoms() || a == b || !imide.HasAtoms())
        return false;
    const std::vector<int> path = ShortestPath(*this, a, b);
    if (path.size() < 3)
        return false;
    // The imide ring is numbered as its parent heterocycle is: a chain diacid as the
    // azacycloalkanedione (N 1, the carbonyls next to it), an ortho ring diacid as the fused
    // isoindoledione (carbonyls 1 and 3, N 2, the ring from 3a round to 7a).
    std::vector<std::pair<std::string, int>> numbering;
    bool fused = false;
    for (size_t i = 1; i + 1 < path.size(); ++i)
        fused = fused || IsInRing(path[i]);
    std::vector<int> ring;
    if (fused) {
        if (path.size() != 4)
            return false;
        ring = SixRingFrom(*this, path[2], path[1]);
        if (ring.size() != 6)
            return false;
    }

    const int n = NumAtoms();
    const int charge = imide.mol.GetAtom(0)->GetCharge();
    MergeMolecule(imide);
    for (int x = n; x < NumAtoms(); ++x)
        rootAtoms.SetMem(x);
    const int o1 = mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    const int o2 = mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    rootAtoms.SetMem(o1);
    rootAtoms.SetMem(o2);
    CreateBond(a, o1, 2, false);
    CreateBond(b, o2, 2, false);
    CreateBond(a, n, 1, false);
    CreateBond(b, n, 1, false);
    if (charge != 0)
        SetAtomCharge(n, charge, 0);

    locants.clear();
    locants["n"] = n;
    if (fused) {
        locants["1"] = a;
        locants["2"] = n;
        locants["3"] = b;
        locants["3a"] = ring[0];
        for (int k = 1; k <= 4; ++k)
            locants[std::to_string(3 + k)] = ring[static_cast<size_t>(k)];
        locants["7a"] = ring[5];
    } else {
        locants["1"] = n;
        for (size_t i = 0; i < path.size(); ++i)
            locants[std::to_string(i + 2)] = path[i];
    }
    mol.Modified();
    return true;
}

void Segment::CloseImides()
{
    for (LigandNode* m = first; m; m = m->next) {
        if (m->type != kTypeImide)
            continue;
        LigandNode* d = m->prev;
        if (!d || !d->IsRootLike() || d->subtype != kSubDiacid || (m->next && m->next->type == kTypeAcid)) {
            m = ReplaceWithNextLexName(m);
            continue;
        }
        // The salt of an imide ("potassium phthalimide"): its nitrogen is the anion.
        if (FindPrevRootOrInfix(d) && !FindPrevTypedChunk(m, kTypeLoveracid) &&
            (FindPrevTypedChunk(m, kTypeRoot, kSubMetal) || FindPrevCation(m)) && m->HasAtoms())
            m->SetAtomCharge(0, -1, 0);
        MergeAmbig(m, false, true);
        if (!d->DoImide(*m, 0, d->value))
            throw ChemNameExceptionVerbose("Could not close imide: " + d->name + m->name, 1);
        LigandNode* ord = d->prev;
        if (ord && ord->IsUnknownOrOrdinal() && d->HasAttachOut() &&
            m->LocantToAtomNum(ord->name, false, true, nullptr) >= 0) {
            d->name = ord->name + "-" + d->name;
            DeleteNode(ord, true);
        }
        d->name += m->name;
        d->subtype = kSubRoot;
        d->tildeMark = false;
        d->value = -1;
        DeleteNode(m, true);
        m = d;
    }
}
