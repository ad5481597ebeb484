#include "vrPercep.h"

#include "vrAdj.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"

vrPercep::vrPercep(const vrMolecule& mol)
    : m_mol(&mol)
    , m_numAtoms(mol.GetNA())
    , m_numBonds(mol.GetNB())
    , atomsInSingleBonds(m_numAtoms)
    , atomsInDoubleBonds(m_numAtoms)
    , atomsInTripleBonds(m_numAtoms)
    , atomsInNonSingleBonds(m_numAtoms)
    , atomsInMultipleBonds(m_numAtoms)
    , atomsDegree1Plus(m_numAtoms)
    , atomsDegree2Plus(m_numAtoms)
    , atomsDegree3Plus(m_numAtoms)
    , atomsDegree4Plus(m_numAtoms)
    , cationAtoms(m_numAtoms)
    , neutralAtoms(m_numAtoms)
    , anionAtoms(m_numAtoms)
    , doubletAtoms(m_numAtoms)
    , singletOrTripletAtoms(m_numAtoms)
    , isotopeAtoms(m_numAtoms)
    , isolatedAtoms(m_numAtoms)
    , cumulatedAtoms(m_numAtoms)
    , variableAtoms(m_numAtoms)
    , carbonAtoms(m_numAtoms)
    , heteroAtoms(m_numAtoms)
    , nitrogenAtoms(m_numAtoms)
    , oxygenAtoms(m_numAtoms)
    , chalcogenAtoms(m_numAtoms)
    , hydrogenAtoms(m_numAtoms)
    , boronAtoms(m_numAtoms)
    , metalAtoms(m_numAtoms)
    , pseudoAtoms(m_numAtoms)
    , singleBonds(m_numBonds)
    , doubleBonds(m_numBonds)
    , tripleBonds(m_numBonds)
    , nonSingleBonds(m_numBonds)
    , multipleBonds(m_numBonds)
    , otherBonds(m_numBonds)
    , variableBonds(m_numBonds)
    , dativeBonds(-1)
    , delocalizedBonds(m_numBonds)
    , row1AtomsCache(0)
    , lonePairAtomsCache(0)
{
    const vrAdj* adj = mol.GetAdjInfo();

    vrSet quadrupleBonds(m_numBonds);
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond)
            continue;
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        switch (bond->GetCode()) {
        case vrBondCodes::Single:
        case vrBondCodes::Dative:
            singleBonds.SetMem(b);
            atomsInSingleBonds.SetMem(a1);
            atomsInSingleBonds.SetMem(a2);
            if (bond->GetCode() == vrBondCodes::Dative)
                dativeBonds.SetMem(b);
            break;
        case vrBondCodes::Double:
        case vrBondCodes::Triple: {
            vrSet& bonds = bond->GetCode() == vrBondCodes::Double ? doubleBonds : tripleBonds;
            vrSet& atoms = bond->GetCode() == vrBondCodes::Double ? atomsInDoubleBonds : atomsInTripleBonds;
            bonds.SetMem(b);
            for (int a : {a1, a2}) {
                if (atomsInDoubleBonds.IsMem(a) || atomsInTripleBonds.IsMem(a))
                    cumulatedAtoms.SetMem(a);
                atoms.SetMem(a);
            }
            break;
        }
        case vrBondCodes::Quadruple:
            quadrupleBonds.SetMem(b);
            break;
        case vrBondCodes::Deloc:
            delocalizedBonds.SetMem(b);
            break;
        default:
            otherBonds.SetMem(b);
            break;
        }
        if (bond->IsVariableBond())
            variableBonds.SetMem(b);
    }
    multipleBonds = quadrupleBonds + doubleBonds + tripleBonds;
    nonSingleBonds = ~singleBonds;
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond)
            continue;
        for (int a : {bond->GetAtom1(), bond->GetAtom2()}) {
            if (nonSingleBonds.IsMem(b))
                atomsInNonSingleBonds.SetMem(a);
            if (multipleBonds.IsMem(b))
                atomsInMultipleBonds.SetMem(a);
        }
    }

    for (int i = 0; i < m_numAtoms; ++i) {
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom)
            continue;
        const int f = atom->GetElement();
        const int charge = atom->GetCharge();
        if (charge != kvrFlexibleCharge && charge != kvrAnyCharge) {
            if (charge > 0)
                cationAtoms.SetMem(i);
            else if (charge < 0)
                anionAtoms.SetMem(i);
            else
                neutralAtoms.SetMem(i);
        }
        if (atom->GetRadical() == vrRadical::Doublet)
            doubletAtoms.SetMem(i);
        else if (atom->GetRadical() == vrRadical::Singlet || atom->GetRadical() == vrRadical::Triplet)
            singletOrTripletAtoms.SetMem(i);
        if (atom->GetIsotope() != 0)
            isotopeAtoms.SetMem(i);
        if (atom->IsVariableAtom())
            variableAtoms.SetMem(i);
        if (f == 6)
            carbonAtoms.SetMem(i);
        if (f >= 2 && f <= 112 && f != 6)
            heteroAtoms.SetMem(i);
        if (f == 7)
            nitrogenAtoms.SetMem(i);
        if (f == 8)
            oxygenAtoms.SetMem(i);
        if (f == 8 || f == 16 || f == 34 || f == 52)
            chalcogenAtoms.SetMem(i);
        if (f == 1)
            hydrogenAtoms.SetMem(i);
        if (f == 5)
            boronAtoms.SetMem(i);
        if (vrPeriodicTable::IsMetal(f))
            metalAtoms.SetMem(i);
        if (f == 0 || f > 112)
            pseudoAtoms.SetMem(i);

        const int degree = adj->GetAtchs(i).Count();
        if (degree == 0)
            isolatedAtoms.SetMem(i);
        if (degree >= 1)
            atomsDegree1Plus.SetMem(i);
        if (degree >= 2)
            atomsDegree2Plus.SetMem(i);
        if (degree >= 3)
            atomsDegree3Plus.SetMem(i);
        if (degree >= 4)
            atomsDegree4Plus.SetMem(i);
    }
}

vrPercep::~vrPercep() = default;

std::unique_ptr<vrPercep> vrPercep::CopyFor(const vrMolecule& mol) const
{
    std::unique_ptr<vrPercep> copy(new vrPercep(*this));
    copy->m_mol = &mol;
    return copy;
}

vrSet vrPercep::Row1Atoms() const
{
    if (row1AtomsCache.Size() == 0) {
        row1AtomsCache.EmptyAndResize(m_numAtoms);
        for (int i = 0; i < m_numAtoms; ++i)
            if (const vrAtom* atom = m_mol->GetAtom(i); atom && atom->GetElement() >= 3 && atom->GetElement() <= 10)
                row1AtomsCache.SetMem(i);
    }
    return row1AtomsCache;
}

const vrSet& vrPercep::GetLonePairAtoms() const
{
    if (lonePairAtomsCache.Size() != m_numAtoms) {
        lonePairAtomsCache.EmptyAndResize(m_numAtoms);
        const vrSet& lonePairElements = vrGlob().m_lonePairElements;
        for (int i = 0; i < m_numAtoms; ++i) {
            const vrAtom* atom = m_mol->GetAtom(i);
            if (!atom)
                continue;
            const int f = atom->GetElement();
            if (lonePairElements.IsMem(f) && !cationAtoms.IsMem(i))
                lonePairAtomsCache.SetMem(i);
            if (anionAtoms.IsMem(i) && f >= 1 && f <= 112 && f != 5)
                lonePairAtomsCache.SetMem(i);
        }
    }
    return lonePairAtomsCache;
}

vrSet vrPercep::GetAtomsOfType(int type, bool includeSuperatoms) const
{
    return m_mol->GetAtomsOfType(type, includeSuperatoms);
}
