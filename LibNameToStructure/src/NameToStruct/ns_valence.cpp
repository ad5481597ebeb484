// Valence and charge rules of a token: the valence check and the charge sums.
#include "nomToken.h"

#include "vrAtom.h"
#include "vrPeriodicTable.h"

#include <algorithm>

namespace {

// The largest bond-order sum of an isoelectronic element; -1 for no limit.
int LargestBondOrderSum(int z)
{
    switch (z) {
    case 1:
    case 9:
        return 1;
    case 5:
    case 7:
        return 3;
    case 8:
        return 2;
    case 6:
    case 14:
    case 32:
    case 50:
        return 4;
    case 15:
    case 33:
    case 51:
    case 83:
        return 5;
    case 16:
    case 34:
    case 52:
        return 6;
    case 17:
    case 35:
    case 53:
        return 7;
    default:
        return -1;
    }
}

}  // namespace

bool nomToken::ConfirmValences() const
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int limit = LargestBondOrderSum(mol.GetAtom(a)->GetElement() - mol.GetAtom(a)->GetCharge());
        if (limit >= 0 && SumOfBondOrdersToAtom(a) > limit)
            return false;
    }
    return true;
}

int nomToken::TotalCharge() const
{
    int total = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        total += mol.GetAtom(a)->GetCharge();
    return total;
}

int nomToken::ZwitterionCount() const
{
    int positive = 0;
    int negative = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int charge = mol.GetAtom(a)->GetCharge();
        if (charge == 0)
            continue;
        bool balanced = false;
        for (int i = 0; i < Natch(a) && !balanced; ++i) {
            const int other = mol.GetAtom(Aatch(a, i))->GetCharge();
            balanced = (charge > 0 && other < 0) || (charge < 0 && other > 0);
        }
        if (balanced)
            continue;
        if (charge > 0)
            positive += charge;
        else
            negative -= charge;
    }
    return std::min(positive, negative);
}

bool nomToken::IsMetallicElement() const
{
    if (type != kTypeRoot)
        return false;
    if (subtype == kSubMetal)
        return true;
    if (subtype == kSubAlkane || mol.GetNA() == 0 || !attachIn.empty())
        return false;
    // A ring skeleton whose first atom is germanium, tin or antimony
    // ("octahydrostibolo[1,2-a]stibinin-3-yl acetate") is a parent hydride, not a salt's metal.
    if (mol.GetNA() > 1 && IsInRing(0))
        return false;
    const int e = mol.GetAtom(0)->GetElement();
    if (e != 12 && e != 13 && !vrPeriodicTable::IsMetal(e))
        return false;
    return HasAcidTermini(false) == 0;
}
