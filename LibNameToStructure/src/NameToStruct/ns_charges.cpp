// Charges of metals in salt names: the stated oxidation state, the charge that balances the
// anions after the metal (its -ic or -ous state where that fits), or the metal's usual charge.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"
#include "vrPeriodicTable.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace {

using Table = std::array<signed char, 104>;

Table MakeTable(int fallback, std::initializer_list<std::pair<int, std::initializer_list<int>>> groups)
{
    Table t{};
    t.fill(static_cast<signed char>(fallback));
    t[0] = 0;
    for (const auto& [value, elements] : groups)
        for (int e : elements)
            t[static_cast<size_t>(e)] = static_cast<signed char>(value);
    return t;
}

const Table& PreferredCharges()
{
    static const Table t = MakeTable(3,
                                     {{0, {2, 5, 6, 7, 8, 9, 10, 14, 15, 16, 17, 18, 33, 34, 35, 36, 53, 54, 85, 86}},
                                      {1, {1, 3, 11, 19, 37, 47, 55, 81, 87}},
                                      {2, {4, 12, 20, 25, 27, 28, 29, 30, 38, 46, 48, 56, 80, 82, 88}},
                                      {4, {22, 32, 40, 44, 50, 52, 72, 76, 77, 78, 84, 90, 94}},
                                      {5, {23, 41, 73, 91, 93}},
                                      {6, {42, 74, 92}},
                                      {7, {43, 75}}});
    return t;
}

const Table& IcValences()
{
    static const Table t =
        MakeTable(0, {{2, {29, 47, 80}}, {3, {23, 24, 25, 26, 27, 28, 79, 81}}, {4, {22, 45, 46, 50, 58, 78, 82}}});
    return t;
}

const Table& OusValences()
{
    static const Table t =
        MakeTable(0, {{1, {29, 47, 79, 80, 81}}, {2, {22, 23, 24, 25, 26, 27, 28, 46, 50, 78, 82}}, {3, {45, 58}}});
    return t;
}

int TableAt(const Table& t, const nomToken& token, int atom)
{
    if (atom < 0 || atom >= token.NumAtoms())
        return 0;
    const int e = token.mol.GetAtom(atom)->GetElement();
    return e >= 0 && e < 104 ? t[static_cast<size_t>(e)] : 0;
}

// Elements whose simple ion has one usual charge, so that taking it is no guess.
bool HasOneUsualCharge(int e)
{
    if (e < 15)
        return true;
    switch (e) {
    case 19:
    case 37:
    case 55:
    case 87:
    case 20:
    case 38:
    case 56:
    case 88:
    case 17:
    case 35:
    case 53:
    case 85:
    case 21:
    case 30:
    case 31:
    case 32:
    case 39:
    case 40:
    case 47:
    case 48:
    case 49:
    case 57:
    case 60:
    case 64:
    case 66:
    case 67:
    case 68:
    case 71:
    case 72:
    case 73:
    case 90:
        return true;
    default:
        return false;
    }
}

int NetCharge(const LigandNode* n) { return n->TotalCharge() - n->NumAcidTermini(true); }

// What an anion after a metal asks of it: a word already charged as an ion ("dihydrogen
// phosphate", H2PO4-) keeps the hydrogens its name states, so its acid sites ask nothing more.
int AnionCharge(const LigandNode* n) { return n->TotalCharge() < 0 ? n->TotalCharge() : NetCharge(n); }

bool IsOneAtomHydrogen(const LigandNode* n)
{
    return n->NumAtoms() == 1 && n->mol.GetAtom(0)->GetElement() == 1 && n->mol.GetAtom(0)->GetCharge() == 0;
}

bool IsHydrogenWord(const LigandNode* n)
{
    return n->IsRootLike() && n->subtype != kSubHydroroot && n->type != kTypeHydroh && IsOneAtomHydrogen(n);
}

bool IsMetalLike(const LigandNode* x)
{
    if (x->IsMetal())
        return true;
    if (!x->IsRootLike() || !x->HasAtoms() || x->HasAttachIn())
        return false;
    const int e = x->mol.GetAtom(0)->GetElement();
    return (e == 50 || e == 52) && x->Natch(0) <= 3;
}

bool IsAlkaliOrAlkalineEarth(int e)
{
    switch (e) {
    case 3:
    case 11:
    case 19:
    case 37:
    case 55:
    case 87:
    case 4:
    case 12:
    case 20:
    case 38:
    case 56:
    case 88:
        return true;
    default:
        return false;
    }
}

}  // namespace

int nomToken::GetPreferredCharge(int atom) const
{
    const int preferred = value >= 0 ? value : TableAt(PreferredCharges(), *this, atom);
    return preferred - SumOfBondOrdersToAtom(atom);
}

void nomToken::SetPreferredCharge(int atom)
{
    if (atom < 0 || atom >= NumAtoms())
        return;
    SetAtomCharge(atom, GetPreferredCharge(atom), 0);
    if (value >= 0) {
        value = -1;
        return;
    }
    SetAtomValence(atom, 0);
    // Taking one of several usual charges is a guess the caller is told about.
    if (!HasOneUsualCharge(mol.GetAtom(atom)->GetElement()))
        ambiguous = arbitraryChoice = true;
}

int nomToken::IcValence(int atom) const { return TableAt(IcValences(), *this, atom); }

int nomToken::OusValence(int atom) const { return TableAt(OusValences(), *this, atom); }

void Segment::PrepCharges()
{
    // A charge number the charge-giving step left: on a word that is no lone element, on a counted
    // element, or one that contradicts the element's own charge.
    for (const LigandNode* n = first; n; n = n->next)
        if (n->type == kTypeChargegiver && n->subtype == kSubNamedcharge)
            nomNotBuilt(("Segment::AttachChargegivers for the charge number \"" + n->name + "\"").c_str());
    nomPending(*this, "Segment::PrepCharges for a charge ending no word took", {},
               {kSubNamedcharge, kSubNamedchargePlusH, kSubNamedchargeMinusH});
    bool charged = false;
    for (LigandNode* x = first; x; x = x->next) {
        if (charged) {
            if (NetCharge(x) > 0)
                continue;
        } else if (x->TotalCharge() != 0) {
            for (LigandNode* h = first; h; h = h->next)
                if (IsHydrogenWord(h) && h->HasAttachOut() &&
                    !(h->next && h->next->IsRootLike() && static_cast<int>(h->next->attachIn.size()) > h->multiplier))
                    h->AttachOutToCation();
            charged = true;
            continue;
        }
        // The anions' own charges are set where they are freed as ions; here the metals.
        if (!IsMetalLike(x) || x->HasAttachOut() || x->TotalCharge() != 0)
            continue;
        // An oxidation state written after the metal ("iron(III)").
        if (x->next && x->next->type == kTypeRoman && x->next->value > 0) {
            x->value = x->next->value;
            x->name += "(" + x->next->name + ")";
            DeleteNode(x->next, true);
        }
        if (x->prev && x->prev->TotalCharge() > 0) {
            if (!x->prev->HasAttachOut()) {
                x->SetPreferredCharge(0);
                x->subtype = kSubRoot;
                charged = true;
            }
            continue;
        }
        const vrAtom* a0 = x->mol.GetAtom(0);
        const int bonds = x->SumOfBondOrdersToAtom(0);
        if (x->value >= 0 && a0->GetCharge() == 0 && x->value > bonds) {
            x->SetAtomCharge(0, x->value - bonds, 0);
            const int code = x->mol.GetAtom(0)->GetValenceOverride();
            if (x->value + 1 < code)
                x->SetAtomValence(0, code - x->value);
            x->subtype = kSubRoot;
            charged = true;
            continue;
        }
        LigandNode* anion = nullptr;
        for (LigandNode* n = x->next; n && !anion; n = n->next)
            if (!n->HasAttachOut() && (n->TotalCharge() < 0 || n->NumAcidTermini(true) >= 1))
                anion = n;
        if (!anion) {
            if (x->prev && x->prev->HasAttachOut())
                x->subtype = kSubRoot;
            continue;
        }

        int need = 0;
        bool plural = true;
        for (LigandNode* n = x->next; n; n = n->next) {
            const int net = AnionCharge(n);
            need += n->multiplier * net;
            if (net > 0 || (net < 0 && n->multiplier == 1 && !n->explicitMultiplier))
                plural = false;
        }
        for (LigandNode* n = x->prev; n; n = n->prev)
            if (n->TotalCharge() > 0)
                plural = false;
        int groups = 0;
        if (x->delimBefore != ' ')
            for (LigandNode* n = x->prev; n && n->HasAttachOut(); n = n->prev)
                groups += n->multiplier * n->TotalAttachOut();
        // A count written in front of the metal ("dialuminium", "diiron") is how many of its
        // atoms share the anions' charge, though the ion joining folds it into the metal only
        // later: each atom takes its part ("dialuminium tris(sulfate)" holds Al3+, not one
        // Al6+ that the charge then split, leaving the count over).
        const LigandNode* stated = x->prev;
        const bool countedBefore = x->multiplier == 1 && !x->explicitMultiplier && stated &&
            stated->type == kTypePrefix && stated->subtype == kSubPrefix && stated->value >= 2 && !stated->HasAtoms() &&
            x->delimBefore == 'a';
        const int count = countedBefore ? stated->value : (x->multiplier > 0 ? x->multiplier : 1);
        const int e = a0->GetElement();
        bool preferred = !plural;
        if (plural) {
            int v = (-need - groups) / count;
            if (v == 0) {
                if (x->MaxValence(0, 0) < (groups - need) / count || -need / count == 0)
                    preferred = true;
                else
                    v = -need / count;
            }
            if (!preferred) {
                const int maxValence = x->MaxValence(0, 0);
                const bool besideMetal = (x->next && x->next->IsMetal()) || (x->prev && x->prev->IsMetal());
                int charge = v;
                if (x->explicitMultiplier && (e == 4 || e == 12 || e == 20 || e == 38 || e == 56 || e == 88)) {
                    charge = 2;
                } else if (besideMetal || IsAlkaliOrAlkalineEarth(e)) {
                    charge = std::min(maxValence, v);
                } else if (count == 1 && !x->explicitMultiplier && x->NumAtoms() == 1 &&
                           (v == x->IcValence(0) || v == x->OusValence(0))) {
                    charge = v;
                } else if (count == 1 && !x->explicitMultiplier && x->NumAtoms() == 1 &&
                           v == x->GetPreferredCharge(0) + maxValence && x->GetPreferredCharge(0) != maxValence) {
                    // Two ions of the metal in different states (a mixed-valence salt).
                    auto* other = new LigandNode(*x);
                    other->SetAtomCharge(0, maxValence, 0);
                    other->SetAtomValence(0, bonds + 1);
                    other->subtype = kSubRoot;
                    InsertNodeBefore(other, x);
                    charge = x->GetPreferredCharge(0);
                } else if (count == 1 && !x->explicitMultiplier && v > maxValence) {
                    // Only a state the one metal atom cannot take spreads over several atoms: one
                    // atom takes it all ("manganese dioxide" MnO2, "manganese tetrachloride" MnCl4
                    // had become Mn2O2 and Mn2Cl4).
                    const int p = x->NumAtoms() == 1 ? x->GetPreferredCharge(0) : 0;
                    if (maxValence > 1 && v % maxValence == 0) {
                        x->multiplier = v / maxValence;
                        charge = maxValence;
                    } else if (p > 1 && v % p == 0) {
                        x->multiplier = v / p;
                        charge = p;
                    }
                }
                // A charge beyond every state of the metal is no salt a chemist draws
                // ("aluminium bis(sulfate)" asks Al4+).
                if (const int highest = vrPeriodicTable::HighestMetalState(e); highest > 0 && charge > highest)
                    throw ChemNameExceptionVerbose(
                        "The charges do not balance: " + x->name + " takes no charge of +" + std::to_string(charge), 1);
                x->SetAtomCharge(0, charge, 0);
                x->SetAtomValence(0, bonds + 1);
            }
        }
        if (preferred) {
            x->SetPreferredCharge(0);
            if (x->value == -1)
                x->value = x->HasAtoms() ? x->mol.GetAtom(0)->GetCharge() : 0;
        }
        MaybeMergeIsotope(x, nullptr, false);
        x->subtype = kSubRoot;
        charged = true;
    }
}
