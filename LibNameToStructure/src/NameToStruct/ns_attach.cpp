// Conversions of a token's open ends: attach-in to attach-out and back, attach points to
// charges and radicals, double bonds to attach points.
#include "ChemNameException.h"
#include "nomToken.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrVal.h"

#include <algorithm>

int nomToken::NumAttach(int atom, bool withAttachPoints) const
{
    if (atom == -1)
        return 0;
    int n = Natch(atom);
    if (!withAttachPoints) {
        for (const auto& p : attachIn)
            if (p.first == atom)
                n -= p.second;
        for (const auto& p : attachOut)
            if (p.first == atom)
                n -= p.second;
    }
    return std::max(n, 0);
}

void nomToken::AttachInBecomesOut()
{
    if (attachIn.empty()) {
        CreateAttachOut(-1, true, false);
        return;
    }
    if (!AtomsAreEquivalent(attachIn, 0, 1))
        arbitraryChoice = true;
    const int atom = attachIn.front().first;
    attachIn.erase(attachIn.begin());
    CreateAttachOut(atom, true, false);
}

void nomToken::AttachOutBecomesIn()
{
    if (attachOut.empty()) {
        CreateAttachIn(-1, 1, false);
        return;
    }
    if (!AtomsAreEquivalent(attachOut, 0, 1))
        arbitraryChoice = true;
    const int atom = attachOut.front().first;
    attachOut.erase(attachOut.begin());
    CreateAttachIn(atom, 1, false);
}

bool nomToken::AttachOutToCation()
{
    if (attachOut.empty())
        return false;
    const int atom = attachOut.front().first;
    if (atom >= 0 && atom < mol.GetNA())
        SetAtomCharge(atom, mol.GetAtom(atom)->GetCharge() + FirstAttachOutOrder(), 0);
    if (!AtomsAreEquivalent(attachOut, 0, 1))
        arbitraryChoice = true;
    attachOut.erase(attachOut.begin());
    return true;
}

bool nomToken::AttachInToAnion()
{
    if (attachIn.empty())
        return false;
    const int atom = attachIn.front().first;
    if (atom >= 0 && atom < mol.GetNA())
        SetAtomCharge(atom, mol.GetAtom(atom)->GetCharge() - 1, 0);
    return true;
}

void nomToken::AttachOutBecomesRadical(int atom)
{
    if (atom < 0 || atom >= mol.GetNA())
        throw ChemNameExceptionVerbose("Could not identify atom", 2);
    auto entry = std::find_if(attachOut.begin(), attachOut.end(), [atom](const auto& p) { return p.first == atom; });
    if (entry == attachOut.end()) {
        if (attachOut.empty())
            throw ChemNameExceptionVerbose("Could not identify atom", 2);
        entry = attachOut.begin();
        atom = entry->first;
    }
    vrAtom* a = mol.GetAtom(atom);
    const int code = a->GetRadical();
    const int used = code == 1 ? 1 : (code == 2 || code == 3) ? 2 : 0;
    const int h = NumImplicitHydrogens(atom);
    const int b = entry->second;
    const int t = used + b;
    const int iso = a->GetElement() - a->GetCharge();
    if (t == 0)
        a->SetRadical(0);
    else if (t == 1 && iso > 0)
        a->SetRadical(1);
    else if (t >= 2 && iso >= 2)
        a->SetRadical(3);
    mol.Modified();
    if (mol.GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(&mol, atom, std::max(h - b, 0)))
        mol.Modified();
    attachOut.Erase(atom);
}

void nomToken::SplitAttachOuts()
{
    const BondOrderMap old = attachOut;
    attachOut.clear();
    for (const auto& [atom, order] : old)
        for (int k = 0; k < order; ++k)
            CreateAttachOut(atom, true, false);
}

void nomToken::ConsolidateAttachOuts(int n)
{
    if (n < 2 || TotalAttachOut() < 2 || TotalAttachOut() != static_cast<int>(attachOut.size()))
        return;
    BondOrderMap gathered;
    bool done = false;
    for (const auto& entry : attachOut) {
        if (done) {
            gathered.push_back(entry);
            continue;
        }
        const auto same =
            std::find_if(gathered.begin(), gathered.end(), [&entry](const auto& p) { return p.first == entry.first; });
        if (entry.first != -1 && same != gathered.end()) {
            same->second = static_cast<int16_t>(same->second + entry.second);
            done = same->second == n;
        } else {
            gathered.push_back(entry);
        }
    }
    if (!done)
        throw ChemNameExceptionVerbose("Could not build bridge: " + name, 2);
    attachOut = gathered;
}

bool nomToken::DoubleBondToAttachOuts(int bond)
{
    if (bond < 0 || bond >= mol.GetNB() || BondOrder(bond) == 1)
        return false;
    const int a = mol.GetBond(bond)->GetAtom1();
    const int b = mol.GetBond(bond)->GetAtom2();
    if (mol.GetAtom(a)->GetElement() != 6 || mol.GetAtom(b)->GetElement() != 6)
        return false;
    const bool triple = BondOrder(bond) == 3;
    SetBondOrder(bond, 1);
    for (int k = 0; k < (triple ? 2 : 1); ++k) {
        CreateAttachOut(a, true, false);
        CreateAttachOut(b, true, false);
    }
    tildeMark = false;
    return true;
}

vrSet nomToken::DoubleBondToAttachOutCandidates(bool includeTriple) const
{
    vrSet bonds;
    for (int bond = 0; bond < mol.GetNB(); ++bond) {
        const int a = mol.GetBond(bond)->GetAtom1();
        const int b = mol.GetBond(bond)->GetAtom2();
        if (mol.GetAtom(a)->GetElement() != 6 || mol.GetAtom(b)->GetElement() != 6)
            continue;
        const int order = BondOrder(bond);
        if (order == 2 || (includeTriple && order == 3) ||
            (order == 6 && NumAttachedBondsOfType(a, 6) <= 1 && NumAttachedBondsOfType(b, 6) <= 1))
            bonds.SetMem(bond);
    }
    return bonds;
}

bool nomToken::DoubleBondToCation(int count)
{
    for (int bond = 0; bond < mol.GetNB(); ++bond) {
        if (BondOrder(bond) != 2)
            continue;
        SetBondOrder(bond, 1);
        const int a = mol.GetBond(bond)->GetAtom1();
        const int b = mol.GetBond(bond)->GetAtom2();
        SetAtomCharge(a, mol.GetAtom(a)->GetCharge() + 1, 0);
        if (count >= 2)
            SetAtomCharge(b, mol.GetAtom(b)->GetCharge() + 1, 0);
        return true;
    }
    return false;
}

bool LigandNode::HasAttachIn() const
{
    if (!attachIn.empty())
        return true;
    for (const LigandNode* n = stashedSuffixes; n; n = n->next)
        if (n->HasAttachIn())
            return true;
    return false;
}

int LigandNode::AmbigValences() const
{
    int total = 0;
    for (const LigandNode* n = stashedSuffixes; n; n = n->next) {
        if (n->type == kTypeSuffix && n->subtype == kSubBondchange)
            total += (n->value - 1) * n->multiplier * 2;
        else if (n->type == kTypeSuffix && n->subtype == kSubYl)
            total += n->value * n->multiplier;
        else
            total += n->TotalAttachOut();
    }
    return total;
}
