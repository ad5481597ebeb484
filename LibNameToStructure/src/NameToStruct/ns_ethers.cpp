// Ether and peroxide words of functional-class names ("diethyl ether", "ethylene glycol
// monomethyl ether", "di-tert-butyl peroxide"): groups named before the word are joined through
// its chalcogen, either by the ketone passes (the word turned into a two-ended linker) or here,
// on the hydroxy oxygens of an alcohol or the attach-outs of a linker named in front.
#include "ChemNameException.h"
#include "nomPending.h"
#include "nomToken.h"

namespace {

bool IsTyped(const LigandNode* n, int subtype) { return n && n->IsRootLike() && n->subtype == subtype; }

int FirstElement(const nomToken& t) { return t.NumAtoms() > 0 ? t.mol.GetAtom(0)->GetElement() : 8; }

bool IsLinkingWord(const LigandNode* n)
{
    return n->type == kTypeRoot && (n->subtype == kSubOxime || n->subtype == kSubAzine || n->subtype == kSubPeroxide);
}

// Hydroxy-type atoms of the element: one neighbour, single bond.
vrSet HydroxyAtoms(const nomToken& t, int element) { return t.FindAllHydroxy(element, 1); }

}  // namespace

void Segment::PrepEthers()
{
    for (LigandNode* x = first; x;) {
        if (IsTyped(x, kSubEther)) {
            // An anion word after the ether word, built into it with its chunk ("ethylene glycol
            // monomethyl ether acetate"), would be dropped with the word: no step esterifies
            // the hydroxy group the ether leaves.
            if (x->NumAtoms() != 1)
                nomNotBuilt("Segment::PrepEthers for an anion word after an ether word");
            LigandNode* g1 = FindPrevRootOrInfix(x);
            if (!g1) {
                x = x->next;
                continue;
            }
            // An alcohol named before the ether word acts as its alkyl group.
            if (!g1->HasAttachOut()) {
                MergeAmbig(g1, false, true);
                const vrSet h = HydroxyAtoms(*g1, 8);
                if (!h.IsEmpty()) {
                    if (!g1->AtomsAreEquivalent(h, 1, 1))
                        g1->arbitraryChoice = true;
                    g1->AtomBecomesAttachOut(h.NextMem(-1), false);
                }
            }
            LigandNode* g2 = FindPrevRootOrInfix(g1);
            bool stop = false;
            LigandNode* current = x;
            int need = g1->TotalAttachOut() * g1->multiplier;
            while (g2) {
                const int needed = need;
                bool done = false;
                while (g2) {
                    if (g1->multiplier >= 2 && g2->TotalAttachOut() == g1->multiplier) {
                        // A linker before a doubled group: each of its ends takes one ether group.
                        TempSegment q(lexicon);
                        {
                            Segment tail = SplitSegment(g2);
                            q.AppendSegment(tail);
                        }
                        ConsolidateChunks(false, false);
                        LigandNode* l = LastChunkOf();
                        if (l && l->IsRootLike()) {
                            MergeAmbig(l, false, true);
                        }
                        if (l && l->IsRootLike() && !l->attachOut.empty()) {
                            l->SplitAttachOuts();
                            while (!l->attachOut.empty())
                                l->AttachOutBecomesIn();
                            l->delimBefore = ' ';
                            TempSegment after(lexicon);
                            {
                                Segment rest = q.SplitSegment(x);
                                after.AppendSegment(rest);
                            }
                            x->type = kTypeInfix;
                            x->subtype = kSubInfix;
                            x->delimBefore = 'a';
                            x->CreateAttachOut(-1, true, false);
                            g1->multiplier = 1;
                            q.ConsolidateChunks(false, false);
                            if (q.first)
                                q.first->multiplier = l->TotalAttachIn();
                            PrependSegment(q);
                            ConsolidateChunks(false, false);
                            current = after.first;
                            AppendSegment(after);
                            g2 = nullptr;
                            done = true;
                            break;
                        }
                        AppendSegment(q);
                        g2 = l ? FindPrevRootOrInfix(l) : nullptr;
                        continue;
                    }
                    if (g2->HasAttachOut() && !IsLinkingWord(g2))
                        break;
                    // An alcohol named as a compound: its hydroxy oxygens become the ether oxygens.
                    TempSegment q(lexicon);
                    {
                        Segment tail = SplitSegment(g2);
                        q.AppendSegment(tail);
                    }
                    ConsolidateChunks(false, false);
                    LigandNode* l = LastChunkOf();
                    const int element = FirstElement(*x);
                    bool fits = false;
                    if (l && l->IsRootLike()) {
                        MergeAmbig(l, false, true);
                        fits = HydroxyAtoms(*l, element).Count() >= needed;
                    }
                    if (fits) {
                        MergeAmbig(l, false, true);
                        const vrSet h = HydroxyAtoms(*l, element);
                        // Fewer ether groups than unlike hydroxy groups ("propylene glycol
                        // monomethyl ether"): the first ones take them, a choice reported as such.
                        if (h.Count() > needed && !l->AtomsAreEquivalent(h, needed, 1))
                            l->arbitraryChoice = true;
                        int made = 0;
                        for (int a = h.NextMem(-1); a >= 0 && made < needed; a = h.NextMem(a), ++made)
                            l->CreateAttachIn(a, 1, false);
                        g1->SplitAttachOuts();
                        g1->subtype = kSubHeterolover;
                        TempSegment after(lexicon);
                        {
                            Segment rest = q.SplitSegment(x);
                            after.AppendSegment(rest);
                        }
                        q.DeleteNode(x, true);
                        x = nullptr;
                        if (first)
                            first->delimBefore = ' ';
                        PrependSegment(q);
                        ConsolidateChunks(false, false);
                        current = after.first;
                        AppendSegment(after);
                        // An anion word after the ether word names the ester of the hydroxy
                        // group the ether leaves: the alcohol is whole now.
                        if (current && current->type == kTypeCounterion)
                            nomHoldImplicitEsterAcids(*this);
                        g2 = nullptr;
                        done = true;
                        break;
                    }
                    AppendSegment(q);
                    if (l && l->mol.HasNonStoichiometryMoleculeProperty())
                        throw ChemNameExceptionVerbose("Could not create bond to polymeric unit", 1);
                    if (needed == 1)
                        stop = true;
                    g2 = l ? FindPrevRootOrInfix(l) : nullptr;
                }
                if (done || !g2)
                    break;
                need = needed + g2->TotalAttachOut() * g1->multiplier;
                g2 = FindPrevRootOrInfix(g2);
            }
            if (stop)
                return;
            if (!x || current != x) {
                // The word was consumed: the walk goes on after it.
                x = current;
                continue;
            }
            if (x->subtype != kSubEther || x->multiplier != 1)
                return;
            // Two groups before the word, or one doubled group: the ketone passes join them.
            x->delimBefore = ' ';
            x->CreateAttachIn(-1, 1, false);
            x->CreateAttachIn(-1, 1, false);
            x->subtype = kSubKetone;
            x = x->next;
            continue;
        }
        if (x->HasRootType() && x->subtype == kSubOfether && x->next) {
            // "ether of" a compound: its hydroxy oxygens take the groups named before.
            TempSegment built(lexicon);
            {
                Segment rest = SplitSegment(x);
                built.AppendSegment(rest);
            }
            built.ConsolidateChunks(false, false);
            LigandNode* t = built.first;
            if (t && t->IsRootLike()) {
                MergeAmbig(t, false, true);
                const vrSet h = HydroxyAtoms(*t, 8);
                for (int a = h.NextMem(-1); a >= 0; a = h.NextMem(a)) {
                    bool already = false;
                    for (const auto& p : t->attachIn)
                        already = already || p.first == a;
                    if (!already)
                        t->CreateAttachIn(a, 1, false);
                }
            }
            DeleteNode(x, true);
            AppendSegment(built);
            x = t ? t->next : nullptr;
            continue;
        }
        x = x->next;
    }
}

void Segment::PrepPeroxides()
{
    for (LigandNode* x = first; x; x = x->next) {
        if (!IsTyped(x, kSubPeroxide) || !x->prev)
            continue;
        LigandNode* p = x->prev;
        // "sodium hydroperoxide": the hydro group of the word and a cation before it make the
        // hydroperoxide anion, one oxygen bearing the hydrogen; linked, the cation had no place.
        LigandNode* cation = p->subtype == kSubHydroroot && p->delimBefore == ' ' && x->delimBefore != ' ' &&
                p->multiplier == 1 && !p->explicitMultiplier && p->NumAtoms() == 1 && p->prev
            ? p->prev
            : nullptr;
        if (cation && x->NumAtoms() == 2 && (cation->IsMetal() || cation->TotalCharge() > 0)) {
            x->SetAtomCharge(1, -1, 0);
            x->ClearAttachIn(false);
            x->subtype = kSubRoot;
            x->name = p->name + x->name;
            DeleteNode(p, true);
            continue;
        }
        if (p->HasAttachOut()) {
            x->subtype = kSubKetone;
        } else if (p->IsMetal() || p->TotalCharge() > 0) {
            for (int a = 0; a < x->NumAtoms(); ++a)
                x->SetAtomCharge(a, -1, 0);
            // An ion, no longer a linker: its ends take no groups.
            x->ClearAttachIn(false);
            x->subtype = kSubRoot;
        }
    }
}
