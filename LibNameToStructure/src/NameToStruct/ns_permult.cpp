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

}  // namespace

void Segment::PrepPermult()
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
        // On the last parent the per group must wait for the groups with places of their own,
        // which are not all placed yet here; merged now or as a plain group it would be wrong.
        if (t == FindLastRoot(p) && OtherGroupBefore(p))
            nomNotBuilt("Segment::PrepPermult for a per group after other groups");
        MergeAmbig(t, false, true);
        if (ParentFreeValences(*t) <= 0)
            continue;
        if (p->subtype != kSubHydroroot || !HasAromaticBond(*t)) {
            MergeAmbig(p, false, true);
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
        } else {
            for (int b = 0; b < t->mol.GetNB(); ++b)
                if (t->BondOrder(b) == 6)
                    t->SetBondOrder(b, 1);
        }
        t->name = "per" + p->name + "-" + t->name;
        DeleteNode(p, true);
        p = t;
    }
}
