// The late repair pass (rules 52-58): charges left in unusual states by the drawing or by the
// earlier passes.
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrVal.h"

// Tries the late charge repairs in rule order and stops at the first that reports a change, so one
// call applies at most one rule. True means that later rules were not tried in this call; false
// means that none of the active rules changed anything. Rules 52, 53, 55 and 56 are delegated to
// helpers, while 54, 57 and 58 edit atom charges here and log the atoms they touched.
bool Normalizer::Normalize_Repair_Late()
{
    vrNormalizationInfo& info = *m_pInfo;
    if (!info.IsAnyRuleActiveInCategory(kvrNormCat_Repair))
        return false;
    if (info.IsRuleActive(52) && DoNeutralDiazo(true))
        return true;
    if (info.IsRuleActive(53) && DoIsonitrile(true))
        return true;
    vrMolecule& mol = *m_pMolecule;

    // Rule 54: M-C#O(+) loses the oxygen's charge.
    if (info.IsRuleActive(54)) {
        const vrPercep& pd = *mol.GetPD();
        vrSet oxygens = pd.oxygenAtoms & pd.cationAtoms & pd.atomsInTripleBonds;
        for (int o = oxygens.NextMem(-1); o >= 0; o = oxygens.NextMem(o))
            if (vrNorm::Degree(mol, o) != 1)
                oxygens.SetMem(o, false);
        // Atoms bonded both to a terminal, triple-bonded cationic oxygen and to a metal.
        const vrSet carbons = mol.Alpha_AA(oxygens) & mol.Alpha_AA(pd.metalAtoms);
        vrSet changed(mol.GetNA());
        for (int c = carbons.NextMem(-1); c >= 0; c = carbons.NextMem(c)) {
            // With one oxygen and one metal already required, two neighbours means nothing else is
            // attached; a carbon bridging two metals has three and is skipped.
            if (vrNorm::Degree(mol, c) != 2)
                continue;
            const int o = (mol.Alpha_AA(c) & oxygens).NextMem(-1);
            if (vrNorm::Charge(mol, o) == 1) {
                mol.GetAtom(o)->SetCharge(0);
                changed.SetMem(o);
            }
        }
        if (!changed.IsEmpty()) {
            Log(54, changed, vrSet::kNullSet,
                new vrErr(".i.#Removed plus charge from M--C##O(+) (atom%s affected: %s).", vrNorm::Plural(changed),
                          changed.SetToText().c_str()));
            return true;
        }
    }

    if ((info.IsRuleActive(55) && DoXMinusToX(true)) || (info.IsRuleActive(56) && DoXPlusToX(true)))
        return true;

    // Rules 57 and 58: tetravalent neutral and trivalent anionic nitrogen.
    for (int rule : {57, 58}) {
        if (!info.IsRuleActive(static_cast<vrNormalizationRule>(rule)))
            continue;
        const vrPercep& pd = *mol.GetPD();
        const vrVal& val = *mol.GetValenceInfo();
        // Rule 57 looks at neutral nitrogens and rule 58 at anionic ones; radicals are left out of
        // both.
        const vrSet candidates = pd.nitrogenAtoms & m_asNonRadical & (rule == 57 ? pd.neutralAtoms : pd.anionAtoms);
        vrSet changed(mol.GetNA());
        for (int n = candidates.NextMem(-1); n >= 0; n = candidates.NextMem(n))
            if (val.SumOfBondOrders(n) == (rule == 57 ? 4 : 3) && val.NumActualDativeBondsFrom(n) == 0 &&
                vrNorm::Charge(mol, n) < kvrFlexibleCharge) {
                // A neutral nitrogen with four single bonds sums to 4 and becomes +1; an anionic
                // one with three sums to 3 and becomes 0. Nitrogens that donate a dative bond
                // never get here.
                mol.GetAtom(n)->SetCharge(rule == 57 ? 1 : 0);
                changed.SetMem(n);
            }
        if (changed.IsEmpty())
            continue;
        if (rule == 57)
            Log(57, changed, vrSet::kNullSet,
                new vrErr(".i.#Supplied plus charge for tetravalent nitrogen%s %s.", vrNorm::Plural(changed),
                          changed.SetToText().c_str()));
        else
            Log(58, changed, vrSet::kNullSet,
                new vrErr(".i.#Removed charge from anionic trivalent nitrogen%s %s.", vrNorm::Plural(changed),
                          changed.SetToText().c_str()));
        return true;
    }
    return false;
}
