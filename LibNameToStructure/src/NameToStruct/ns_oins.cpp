// Glycerides named by their acyl stem ("triacetin", "1,3-dibutyrin"): each copy of the acyl group
// goes on an oxygen of the glycerol word after it, at its locant or, without one, on the outer
// oxygens first.
//
// Acyloins: two copies of the word before "oin" joined as R-CH(OH)-C(=O)-R. An acyl stem
// ("acetoin") joins its copies directly, one keeping the carbonyl and the other becoming the
// carbinol; a single ring ("benzoin", "furoin") goes on each end of the oin word's own
// CH(OH)-C(=O) unit.
#include "nomToken.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <algorithm>
#include <string>

namespace {

bool IsAcidLike(const LigandNode* n)
{
    if (!n)
        return false;
    const int t = n->type;
    return t == kTypeRoot || t == kTypeLoveracid || t == kTypeAminoacid || t == kTypeReqineaminoacid ||
        t == kTypeAminodiacid || n->subtype == kSubAminoacid;
}

// The double-bonded oxygen on the atom, or -1.
int OxoOn(const nomToken& t, int atom)
{
    for (int k = 0; k < t.Natch(atom); ++k) {
        const int o = t.Aatch(atom, k);
        const int bond = t.FindBond(atom, o);
        if (t.mol.GetAtom(o)->GetElement() == 8 && t.BondOrder(bond) == 2)
            return o;
    }
    return -1;
}

int AddOxygen(nomToken& t, int atom, short order)
{
    const int o = t.mol.AddAtom(vrMolecule::MakeAtom(8, 0.0, 0.0, 0.0));
    t.mol.Modified();
    t.CreateBond(atom, o, order, false);
    t.functionalGroupAtoms.SetMem(o);
    return o;
}

// An acyl stem: a chain numbered from its acid carbon. The retained acid stems ("acet", "butyr")
// hold no omega locant, their subtype marks them.
bool IsGlycerideAcylStem(const LigandNode& a)
{
    if (a.LocantToAtomNum("1", false, false, nullptr) < 0)
        return false;
    return a.locants.count("omega") || a.subtype == kSubTrivial;
}

bool IsGlycerideAcidWord(const LigandNode* n)
{
    return n && (n->type == kTypeAcid || n->type == kTypePart2acid || IsAcidLike(n));
}

}  // namespace

void Segment::BuildAcetins()
{
    for (LigandNode* g = first; g; g = g->next) {
        if (g->type != kTypeGlycerin)
            continue;
        LigandNode* a = g->prev;
        if (a && a->type == kTypeSuffix && (a->subtype == kSubAne || a->subtype == kSubIne))
            a = a->prev;
        LigandNode* before = a ? a->prev : nullptr;
        const bool fits = a && a->HasAtoms() && IsGlycerideAcylStem(*a) && !IsGlycerideAcidWord(g->next) &&
            (!before || (before->IsNonMultiplyingPrefix() && before->value < 4) ||
             (before->IsGreek() && g->LocantToAtomNum(before->name, false, false, nullptr) >= 0));
        if (!fits) {
            g = ReplaceWithNextLexName(g);
            continue;
        }
        const int head = a->LocantToAtomNum("1", false, false, nullptr);
        if (a->FreeValences(head) > 2)
            AddOxygen(*a, head, 2);
        a->attachOut.clear();
        a->CreateAttachOut(head, true, false);
        MaybeExpandOnePrefix(a, true);
        const int copies = a->multiplier;
        bool located = false;
        for (int k = 0; k < copies; ++k) {
            LigandNode* l = CheckPrevOrdinal(a, *g, 0, false);
            MergeAmbig(a, false, true);
            nomToken acyl(*a);
            // The copies still to place decide whether the oxygens left for them are alike.
            acyl.multiplier = copies - k;
            const bool chosenBefore = g->arbitraryChoice;
            const bool takesAllLeft = !l && static_cast<size_t>(copies - k) >= g->attachIn.size();
            g->MergeLigand(acyl, l ? l->name : std::string(), false, false, false, false);
            // Copies enough for every oxygen left leave no choice.
            if (takesAllLeft)
                g->arbitraryChoice = chosenBefore;
            if (l) {
                a->name = l->name + (located ? "," : "-") + a->name;
                located = true;
                DeleteNode(l, true);
            }
        }
        if (g->prev && g->prev != a && g->prev->type == kTypeSuffix &&
            (g->prev->subtype == kSubAne || g->prev->subtype == kSubIne)) {
            a->name += g->prev->name;
            DeleteNode(g->prev, true);
        }
        g->arbitraryChoice = g->arbitraryChoice || a->arbitraryChoice;
        g->name = a->name + g->name;
        DeleteNode(a, true);
        g->type = kTypeRoot;
    }
}

void Segment::BuildOins()
{
    for (LigandNode* o = first; o; o = o->next) {
        while (o && o->type == kTypeOin) {
            LigandNode* a = o->prev;
            if (a && (IsAcidLike(a) || a->type == kTypeInfix) && a->subtype == kSubTrivial && a->HasAtoms()) {
                MergeAmbig(a, false, true);
                MaybeRemoveNAlkanePrefix(a, nullptr);
                nomToken copy(*a);
                const int head = copy.LocantToAtomNum("1", false, false, nullptr);
                const int keep = head >= 0 ? head : 0;
                // A retained acid stem holds its acid carbon alone: the carbonyl and the
                // carbinol oxygen are put on here.
                if (OxoOn(copy, keep) < 0)
                    AddOxygen(copy, keep, 2);
                a->CreateAttachIn(0, 1, false);
                copy.CreateAttachOut(keep, true, false);
                if (OxoOn(*a, 0) >= 0)
                    a->SetBondOrder(a->FindBond(0, OxoOn(*a, 0)), 1);
                else
                    AddOxygen(*a, 0, 1);
                a->MergeLigand(copy, "", false, false, false, false);
                a->type = kTypeRoot;
                a->subtype = kSubRoot;
                a->tildeMark = false;
                a->name += o->name;
                DeleteNode(o, true);
                o = a;
                break;
            }
            if (!a || !a->IsSimpleRing(false)) {
                o = ReplaceWithNextLexName(o);
                continue;
            }
            MergeAmbig(a, false, true);
            a->multiplier = 2;
            nomToken copy(*a);
            copy.PrimifyLocants();
            LigandNode* l1 = CheckPrevOrdinal(a, copy, 0, false);
            LigandNode* l2 = l1 ? CheckPrevOrdinal(l1, *a, 0, false) : nullptr;
            if (!l2)
                l1 = nullptr;
            auto atomOf = [](const nomToken& t, const LigandNode* l) {
                const int at = l ? t.LocantToAtomNum(l->name, false, false, nullptr) : -1;
                return at >= 0 ? at : std::max(t.LocantToAtomNum("1", false, false, nullptr), 0);
            };
            a->attachOut.clear();
            copy.attachOut.clear();
            a->CreateAttachOut(atomOf(*a, l2), true, false);
            copy.CreateAttachOut(atomOf(copy, l1), true, false);
            a->multiplier = 1;
            copy.multiplier = 1;
            o->MergeLigand(*a, "", false, false, false, false);
            o->MergeLigand(copy, "", false, false, false, false);
            o->tildeMark = false;
            o->name = a->name + o->name;
            if (l2)
                o->name = l2->name + "," + l1->name + "-" + o->name;
            DeleteNode(a, true);
            if (l2) {
                DeleteNode(l2, true);
                DeleteNode(l1, true);
            }
            o->type = kTypeRoot;
            o->subtype = kSubRoot;
            break;
        }
        if (!o)
            break;
    }
}
