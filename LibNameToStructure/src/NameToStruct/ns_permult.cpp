// "per" groups (perfluorohexane, perchloroethane): the group goes on every free valence of the
// parent's own atoms; perhydro saturates an aromatic parent instead.
#include "ChemNameException.h"
#include "nomPending.h"
#include "nomToken.h"

namespace {

int ParentFreeValences(const LigandNode& t) { return t.TotalFreeValences(false, nullptr, 1); }

bool HasAromaticBond(const LigandNode& t)
{
    for (int b = 0; b < t.mol.GetNB(); ++b)
        if (t.BondOrder(b) == 6)
            return true;
    return false;
}

// A group written before the per group in the same word.
bool OtherGroupBefore(const LigandNode* p)
{
    for (const LigandNode* n = p; n->prev && n->delimBefore != ' '; n = n->prev)
        if ((n->prev->IsRootLike() || n->prev->type == kTypeInfix) && n->prev->HasAttachOut())
            return true;
    return false;
}

// The per group on every free valence of its parent's own atoms, or perhydro's saturation; false
// when the parent has none to give.
bool ApplyPerGroup(Segment& list, LigandNode* p, LigandNode* t)
{
    list.MergeAmbig(t, false, true);
    if (ParentFreeValences(*t) <= 0)
        return false;
    if (p->subtype != kSubHydroroot || !HasAromaticBond(*t)) {
        list.MergeAmbig(p, false, true);
        // The hydrogens of a characteristic group the parent's word holds keep their group
        // ("perfluorophenol" is C6F5OH): its heteroatoms off the skeleton take no per group.
        const vrSet rootAtoms = t->rootAtoms;
        for (int a = rootAtoms.NextMem(-1); a >= 0; a = rootAtoms.NextMem(a))
            if (t->mol.GetAtom(a)->GetElement() != 6 && t->Natch(a) == 1 && !t->IsInRing(a))
                t->rootAtoms.SetMem(a, false);
        if (ParentFreeValences(*t) <= 0)
            t->rootAtoms = rootAtoms;
        // Bounded by the valences: each merge takes one, and one that takes none stops.
        for (int left = ParentFreeValences(*t); left > 0;) {
            nomToken copy(*p);
            copy.multiplier = 1;
            t->MergeLigand(copy, std::string(), true, false, false, false);
            const int now = ParentFreeValences(*t);
            if (now >= left)
                break;
            left = now;
        }
        t->rootAtoms = rootAtoms;
    } else {
        for (int b = 0; b < t->mol.GetNB(); ++b)
            if (t->BondOrder(b) == 6)
                t->SetBondOrder(b, 1);
    }
    t->name = "per" + p->name + "-" + t->name;
    return true;
}

}  // namespace

void Segment::MergePendingPerGroups(PendingPerGroups& pending)
{
    for (auto& [p, t] : pending) {
        bool present = false;
        for (const LigandNode* n = first; n && !present; n = n->next)
            present = n == t;
        if (!present)
            nomNotBuilt("Segment::PrepPermult for a per group whose parent was merged away");
        if (!ApplyPerGroup(*this, p.get(), t))
            nomNotBuilt("Segment::PrepPermult for a per group on a parent without hydrogen");
    }
    pending.clear();
}

void Segment::PrepPermult(PendingPerGroups& pending)
{
    // A "per" prefix makes a per group of the one-valent group after it; before anything else
    // it is another word.
    for (LigandNode* c = first; c; c = c ? c->next : nullptr) {
        if (c->type != kTypePrefix || c->subtype != kSubPermult)
            continue;
        LigandNode* a = c->next;
        if (a && a->IsRootLike() && a->TotalAttachOut() == 1 && a->TotalFreeValences(true, nullptr, 1) == 0) {
            a->type = kTypePermult;
            DeleteNode(c, true);
            c = a;
        } else {
            c = ReplaceWithNextLexName(c);
        }
    }
    for (LigandNode* p = first; p; p = p ? p->next : nullptr) {
        if (p->type != kTypePermult)
            continue;
        LigandNode* t = p->next;
        if (!t || !t->IsRootLike() || t->type == kTypePermult)
            continue;
        // On the last parent the per group waits for the groups with places of their own
        // ("1-iodoperfluorohexane"): merged first it would leave them no hydrogen, merged as a
        // plain group it gave "1,1-dichloroperfluoroethane" one fluorine.
        if (t == FindLastRoot(p) && OtherGroupBefore(p)) {
            pending.emplace_back(std::make_unique<LigandNode>(*p), t);
            DeleteNode(p, true);
            p = t;
            continue;
        }
        if (!ApplyPerGroup(*this, p, t))
            continue;
        DeleteNode(p, true);
        p = t;
    }
}
