// Ketone words of functional-class names ("dimethyl sulfoxide", "diethyl ketone"): a linking
// unit with two attach-in points, joined to the groups named before it.
#include "nomToken.h"

namespace {

bool IsKetoneWord(const LigandNode* n) { return n && n->IsRootLike() && n->subtype == kSubKetone; }

int FirstElement(const nomToken& t) { return t.NumAtoms() > 0 ? t.mol.GetAtom(0)->GetElement() : 0; }

}  // namespace

void Segment::PrepKetones()
{
    for (LigandNode* k = first; k;) {
        if (!IsKetoneWord(k)) {
            k = k->next;
            continue;
        }
        LigandNode* g1 = FindPrevRootOrInfix(k);
        LigandNode* g2 = g1 ? FindPrevRootOrInfix(g1) : nullptr;

        // A sulfone-like word after a ring holding its element is fused into that ring.
        const int element = FirstElement(*k);
        if (g1 && k->NumAtoms() >= 2 && element != 6 && g1->FindHetero(element, -1) != -1 && k->mol.GetNB() > 0 &&
            k->BondOrder(0) == 2 && !g1->HasAttachOut()) {
            MergeAmbig(k, false, true);
            vrSet same;
            for (int a = 0; a < g1->NumAtoms(); ++a)
                if (g1->mol.GetAtom(a)->GetElement() == element)
                    same.SetMem(a);
            if (same.Count() >= k->multiplier) {
                if (!g1->AtomsAreEquivalent(same, 0, 1))
                    g1->arbitraryChoice = true;
                const int count = k->multiplier;
                k->multiplier = 1;
                for (int t = 0; t < count; ++t) {
                    const int host = same.NextMem(-1);
                    LigandNode copy(*k);
                    g1->AttachSpiro(copy, host, 0);
                    same.SetMem(host, false);
                    g1->name += " " + k->name;
                }
                LigandNode* following = k->next;
                DeleteNode(k, true);
                k = following;
                continue;
            }
            k = k->next;
            continue;
        }
        if (!g1) {
            k = k->next;
            continue;
        }
        if (!g2) {
            // One group named once stands for both ends.
            if (g1->multiplier == 1 && g1->TotalAttachOut() <= 1 && !(g1->IsMetal() && k->NumAcidTermini(false) > 0)) {
                MaybeRemoveNAlkanePrefix(g1, nullptr);
                g1->multiplier = 2;
            }
        } else if (g1->multiplier == 2 && CheckPrevQuotedOrdinals(g1, *g1, *g1)) {
            // Left for the step that joins each copy at its own locant.
            k = k->next;
            continue;
        }
        k->subtype = kSubRoot;
        if (g1->IsRootLike() && g1->multiplier == 2 && g1->delimBefore != ' ' && g1->TotalAttachOut() == 1 &&
            !(g1->prev && g1->prev->IsUnknownOrOrdinal())) {
            MergeAmbig(g1, false, true);
            g1->multiplier = 1;
            for (int t = 0; t < 2; ++t) {
                LigandNode copy(*g1);
                k->MergeLigand(copy, std::string(), false, true, false, false);
            }
            k->name = "di" + g1->name + " " + k->name;
            k->delimBefore = g1->delimBefore;
            DeleteNode(g1, false);
        }
        k = k->next;
    }
}
