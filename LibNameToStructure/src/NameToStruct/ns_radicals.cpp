// What a structure with open ends is meant to be once the passes are done: lone nonmetals
// become their diatomic molecules, element words take their stated valence, lone counterions
// become anions, and attach points nobody used become radical centres.
#include "ChemNameException.h"
#include "nomToken.h"

#include "vrBond.h"

namespace {

int ElementOf(const nomToken& t, int atom) { return t.mol.GetAtom(atom)->GetElement(); }

bool IsChalcogen(int e) { return e == 8 || e == 16 || e == 34 || e == 52 || e == 84; }

bool IsTransitionElement(int e)
{
    return (e >= 21 && e <= 30) || (e >= 39 && e <= 48) || (e >= 57 && e <= 80) || (e >= 89 && e <= 112);
}

bool IsAminoAcidWord(const LigandNode& t)
{
    return t.type == kTypeAminoacid || t.type == kTypeReqineaminoacid || t.type == kTypeAminodiacid ||
        t.subtype == kSubAminoacid;
}

void AttachOutToAnion(nomToken& t)
{
    for (const auto& [atom, order] : t.attachOut)
        if (atom >= 0 && atom < t.mol.GetNA())
            t.SetAtomCharge(atom, t.mol.GetAtom(atom)->GetCharge() - order, 0);
    t.attachOut.clear();
}

void NukeBareHydrogens(nomToken& t)
{
    for (int a = t.mol.GetNA() - 1; a >= 0; --a)
        if (t.IsBareHydrogen(a))
            t.DeleteAtom(a, false);
}

// Carbonyls on transition metals written with M=C double bonds keep only the C=O part.
void CutMetalCarbonyls(nomToken& t)
{
    for (int m = 0; m < t.mol.GetNA(); ++m) {
        if (!IsTransitionElement(ElementOf(t, m)))
            continue;
        for (int i = t.Natch(m) - 1; i >= 0; --i) {
            const int c = t.Aatch(m, i);
            if (ElementOf(t, c) != 6 || t.BondOrder(t.Batch(m, i)) != 2 || t.Natch(c) != 2 ||
                t.NumAttachedBondsOfType(c, 2) != 2 || t.FreeValences(c) != 0)
                continue;
            const int other = t.Aatch(c, 0) == m ? t.Aatch(c, 1) : t.Aatch(c, 0);
            if (!IsChalcogen(ElementOf(t, other)))
                continue;
            t.BreakBond(m, c);
            t.SetAtomValence(c, 3);
        }
    }
}

void ValenceBranch(Segment& list, LigandNode& t)
{
    const int f = t.FreeValences(0, false, false);
    const bool nonmetalRoot = t.type == kTypeRoot && t.subtype == kSubNonmetal;
    if (!t.explicitMultiplier && f > 0 && nonmetalRoot && t.NumAtoms() == 1 &&
        (f == 1 || f == 2 || (f == 3 && ElementOf(t, 0) == 7))) {
        list.MergeAmbig(&t, false, true);
        LigandNode copy(t);
        copy.attachOut.clear();
        copy.CreateAttachOut(0, true, false);
        copy.attachOut.back().second = static_cast<int16_t>(f);
        t.MergeLigand(copy, std::string(), false, true, false, false);
    } else if (nonmetalRoot && t.FreeValences(0) > 0 && t.mol.GetAtom(0)->GetValenceOverride() == 0) {
        if (ElementOf(t, 0) == 6 && t.Natch(0) == 1 && t.BondOrder(t.Batch(0, 0)) == 2 &&
            IsChalcogen(ElementOf(t, t.Aatch(0, 0)))) {
            const int partner = t.Aatch(0, 0);
            t.SetBondOrder(t.Batch(0, 0), 3);
            t.SetAtomCharge(0, -1, 0);
            t.SetAtomCharge(partner, 1, 0);
        } else {
            t.SetAtomValence(0, t.SumOfBondOrdersToAtom(0) + 1);
        }
    } else if (t.value >= 0 && t.FreeValences(0) > 0 && t.value - t.SumOfBondOrdersToAtom(0) >= 0) {
        const int valence = t.mol.GetAtom(0)->GetCharge() > 0 ? t.SumOfBondOrdersToAtom(0) + 1 : t.value + 1;
        t.SetAtomValence(0, valence);
    }
    CutMetalCarbonyls(t);
}

void CounterionBranch(Segment& list, LigandNode& t)
{
    if (t.type == kTypeCounterion && (t.subtype == kSubOxide || t.subtype == kSubIonable)) {
        AttachOutToAnion(t);
        t.type = kTypeRoot;
        t.subtype = kSubRoot;
        LigandNode* n = t.next;
        if (n && n->type == kTypeSuffix &&
            (n->subtype == kSubNamedcharge || n->subtype == kSubNamedchargePlusH ||
             n->subtype == kSubNamedchargeMinusH) &&
            n->value <= 0) {
            t.name += " " + n->name;
            list.DeleteNode(n, true);
        }
    } else if (t.type == kTypeCounterion || t.subtype == kSubCounterion) {
        const int a = t.attachOut.empty() ? 0 : t.attachOut.front().first;
        if (a < 0 || a >= t.NumAtoms())
            return;
        const vrSet acids = t.FindAcids();
        bool becomesRoot = false;
        if (!acids.IsEmpty())
            becomesRoot = ElementOf(t, acids.NextMem(-1)) != 6 && acids.IsMem(a);
        else
            becomesRoot =
                ElementOf(t, a) != 6 && t.NumAttachedBondsOfType(a, 2) > 0 && t.NumAttachedBondsOfType(a, 1) > 0;
        if (becomesRoot) {
            t.type = kTypeRoot;
            t.subtype = kSubRoot;
            t.attachOut.clear();
        }
    } else if (IsAminoAcidWord(t)) {
        for (int r = t.rootAtoms.NextMem(-1); r >= 0; r = t.rootAtoms.NextMem(r))
            if (r < t.NumAtoms() && t.Natch(r) == 3 && t.IsLikeSulfur(r) && t.NumImplicitHydrogens(r) == 1)
                t.SetAtomCharge(r, 1, 0);
    }
}

}  // namespace

bool nomToken::JoinAdjacentRadicals()
{
    // Two free valences on bonded atoms are one more bond between them.
    BondOrderMap pending = attachOut;
    bool joined = false;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].second != 1)
            continue;
        for (size_t j = i + 1; j < pending.size(); ++j) {
            if (pending[j].second != 1)
                continue;
            const int bond = FindBond(pending[i].first, pending[j].first);
            if (bond < 0)
                continue;
            if (BondOrder(bond) == 6)
                throw ChemNameExceptionVerbose("Diradical unexpected in aromatic system", 1);
            SetBondOrder(bond, BondOrder(bond) + 1);
            mol.Modified();
            attachOut.Erase(pending[i].first);
            attachOut.Erase(pending[j].first);
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
            break;
        }
    }
    return joined;
}

void Segment::MarkLeftoverRadicals()
{
    for (LigandNode* t = first; t; t = t->next) {
        MergeAmbig(t, false, true);
        if (t->subtype == kSubYlene && t->TotalAttachOut() >= 2)
            t->JoinAdjacentRadicals();
        const bool element =
            t->IsMetallicElement() || (t->type == kTypeRoot && t->subtype == kSubNonmetal && t->TotalCharge() == 0);
        const bool valenceWord =
            t->HasAtoms() && (element || (t->IsRootLike() && ElementOf(*t, 0) != 6 && t->value >= 0));
        if (valenceWord && !t->HasAttachOut() && t->attachIn.empty())
            ValenceBranch(*this, *t);
        else
            CounterionBranch(*this, *t);

        NukeBareHydrogens(*t);
        while (!t->attachOut.empty())
            t->AttachOutBecomesRadical(t->attachOut.front().first);
        if (t->mol.HasNonStoichiometryMoleculeProperty() && t->TotalCharge() == 0)
            t->ClearAttachIn(false);
        while (!t->attachIn.empty()) {
            auto& entry = t->attachIn.front();
            if (entry.second == 2 && entry.first >= 0 && entry.first < t->NumAtoms() && t->Natch(entry.first) == 1) {
                entry.second = 1;
                t->AttachInToAnion();
            } else {
                t->attachIn.erase(t->attachIn.begin());
            }
        }
    }
}

void Segment::SetRadicals()
{
    for (LigandNode* r = first; r; r = r ? r->next : nullptr) {
        if (r->type != kTypeRadical || !r->prev || !r->prev->IsRootLike())
            continue;
        LigandNode* p = r->prev;
        LigandNode* group = r;
        if (StashAmbigPost(p, &group, 0)) {
            r = p;
            continue;
        }
        int unpaired = 0;
        for (int a = 0; a < p->NumAtoms(); ++a) {
            const int code = p->mol.GetAtom(a)->GetRadical();
            unpaired += code == 1 ? 1 : (code == 2 || code == 3) ? 2 : 0;
        }
        if (unpaired > 0) {
            if (unpaired < r->multiplier)
                throw ChemNameExceptionVerbose("Could not identify radical atom", 1);
            p->name += " " + r->name;
            DeleteNode(r, true);
            r = p;
            continue;
        }
        if (!p->HasAttachOut()) {
            const vrSet candidates = p->FindAllAttachmentCandidates(1, 0, -1, nullptr);
            if (candidates.IsEmpty())
                throw ChemNameExceptionVerbose("Could not identify radical atom", 1);
            if (!p->AtomsAreEquivalent(candidates, r->multiplier, 1))
                p->ambiguous = p->arbitraryChoice = true;
            int a = -1;
            for (int k = 0; k < r->multiplier; ++k) {
                a = candidates.NextMem(a);
                if (a < 0)
                    a = candidates.NextMem(-1);
                p->CreateAttachOut(a, true, false);
            }
        }
        vrSet centres;
        if (r->multiplier != 1 || r->explicitMultiplier) {
            if (p->TotalAttachOut() < r->multiplier)
                throw ChemNameExceptionVerbose("Could not identify radical atoms", 1);
            if (!p->AtomsAreEquivalent(p->attachOut, r->multiplier, 1))
                p->ambiguous = p->arbitraryChoice = true;
            for (int k = 0; k < r->multiplier; ++k) {
                const int a = p->attachOut.empty() ? 0 : p->attachOut.front().first;
                centres.SetMem(a);
                p->AttachOutBecomesRadical(a);
                p->name += " " + r->name;
            }
        } else {
            while (p->HasAttachOut() && !p->attachOut.empty()) {
                const int a = p->attachOut.front().first;
                centres.SetMem(a);
                p->AttachOutBecomesRadical(a);
            }
            p->name += " " + r->name;
        }
        LigandNode* q = r->next;
        if (q && q->type == kTypeChargegiver) {
            int charge = q->value * q->multiplier;
            if (charge == 1 || charge == r->multiplier)
                charge = charge > 0 ? 1 : 0;
            for (int a = centres.NextMem(-1); a >= 0; a = centres.NextMem(a)) {
                p->SetAtomCharge(a, p->mol.GetAtom(a)->GetCharge() + charge, 0);
                p->name += " " + q->name;
            }
            DeleteNode(q, true);
        }
        DeleteNode(r, true);
        r = p;
    }
}
