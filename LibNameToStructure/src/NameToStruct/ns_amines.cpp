// Amines: a lone nitrogen parent ("amine") either takes the groups written before it
// ("methylamine", "triethylamine") or becomes an amino group for the parent before it
// ("propan-1-amine", "pyridin-4-amine").
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include "vrAtom.h"

namespace {

bool IsAminePlainMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsAmineAlkaneRoot(const LigandNode* n)
{
    return n && n->type == kTypeRoot &&
        (n->subtype == kSubAlkane || n->subtype == kSubAlthet || n->subtype == kSubBranchedalk);
}

bool HasRings(const nomToken& t) { return t.mol.GetNB() >= t.mol.GetNA() && t.HasAtoms(); }

int FreeValencesOf(const nomToken& t) { return t.TotalFreeValences(false, nullptr, 1); }

bool IsNitrogenToken(const LigandNode* n)
{
    return n && n->IsRootLike() && !(n->type == kTypeRoot && n->subtype == kSubNonmetal) && n->NumAtoms() == 1 &&
        n->mol.GetAtom(0)->GetElement() == 7;
}

bool IsAmineOrdinal(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

// The nitrogen becomes an amino group that the counterion pass bonds to the parent before it.
void MakeAminoGroup(LigandNode* n)
{
    n->type = kTypeCounterion;
    n->subtype = kSubCounterion;
    n->CreateAttachOut(-1, true, false);
}

}  // namespace

void Segment::BuildAmines()
{
    LigandNode* n = LastChunkOf();
    while (n && n->prev) {
        LigandNode* q = n->prev;
        const bool candidate = IsNitrogenToken(n) && n->subtype != kSubEther && n->subtype != kSubOfether &&
            n->subtype != kSubHydrochloride && n->subtype != kSubUnderivable && n->attachOut.empty() &&
            !n->IsMetallicElement() && FreeValencesOf(*n) >= 1 && !(q->HasAttachIn() && n->TotalCharge() > 0);
        if (!candidate) {
            n = q;
            continue;
        }

        // A substituent on a chain or ring before the nitrogen.
        const bool ringAttach = HasRings(*q) && q->IsInRing(q->FindAttachmentCandidate(1, 0, -1, nullptr));
        if ((IsAmineAlkaneRoot(q) || ringAttach) && !q->HasAttachOut()) {
            const LigandNode* d = q->prev;
            if (IsAmineOrdinal(d) || IsAminePlainMultiplier(d) || (d && d->IsRootLike() && HasRings(*d))) {
                MakeAminoGroup(n);
                n = n->prev;
                continue;
            }
        }
        // Locants for an amino group.
        if (q->IsRootLike() && !q->HasAttachOut() && !q->IsMetal() && n->delimBefore == 'a') {
            MakeAminoGroup(n);
            n = n->prev;
            continue;
        }
        // A multiplier with as many locants before it ("-1,6-diamine"), or a locant of the
        // parent before it ("-1-amine").
        const bool counted = IsAminePlainMultiplier(q) && CountPrevOrdinals(q, true, false) == q->value;
        const bool located =
            IsAmineOrdinal(q) && q->prev && q->prev->IsRootLike() && CheckPrevOrdinal(n, *q->prev, 0, true);
        // A counted ending right after its parent, the locants written before the parent's
        // word ("1,6-hexanediamine", "1,4-benzenediamine").
        const bool countedAfterParent = IsAminePlainMultiplier(q) && q->value >= 2 && q->delimBefore == 'a' &&
            n->delimBefore == 'a' && q->prev && q->prev->IsRootLike() && !q->prev->HasAttachOut() &&
            CountPrevOrdinals(q, true, false) == 0 && CountPrevOrdinals(q->prev, true, false) == q->value;
        if ((counted || located || countedAfterParent) && FindPrevRootOrInfix(q)) {
            MaybeExpandOnePrefix(n, false);
            MakeAminoGroup(n);
            n = n->prev;
            continue;
        }

        // The substituent directly before the nitrogen is merged into it.
        MaybeRemoveNAlkanePrefix(q, nullptr);
        LigandNode* g = n->prev;
        const bool merge = n->delimBefore != ' ' && g->IsRootLike() && g->multiplier == 1 && g->TotalAttachOut() == 1 &&
            !CheckPrevOrdinal(g, *n, 0, false) && !(IsAminePlainMultiplier(g->prev) && g->prev->value > 1) &&
            g->subtype != kSubClosed;
        if (merge) {
            MergeAmbig(g, false, true);
            // The group's chain end names no place of the amine ("ethylenebis(methylamine)").
            g->RemoveOmegaLocants();
            n->MergeLigand(*g, std::string(), false, true, false, false);
            n->name = g->name + n->name;
            DeleteNode(g, true);
            MaybeMergeIsotope(n, nullptr, false);
            continue;
        }

        // The part before the nitrogen is built first when it holds more than the nitrogen takes.
        int substituents = 0;
        if (q->IsRootLike() && q->HasAttachOut())
            substituents = IsAminePlainMultiplier(q->prev) ? q->prev->value : q->multiplier;
        const bool skip = !n->next || (n->delimBefore == ' ' && n->mol.GetAtom(0)->GetCharge() != 0) ||
            substituents >= FreeValencesOf(*n) ||
            ((n->next->type == kTypeCounterion || n->next->subtype == kSubCounterion) && n->next->multiplier == 1 &&
             n->next->subtype != kSubOxide);
        if (!skip) {
            TempSegment tail(lexicon);
            {
                Segment rest = SplitSegment(n);
                tail.AppendSegment(rest);
            }
            ConsolidateChunks(false, false);
            n = LastChunkOf();
            AppendSegment(tail);
        }
        n = n ? n->prev : nullptr;
    }
}
