/*
 * Sorts the atoms and bonds of one molecule into index sets by bond type, charge, radical, element
 * and degree, so that later questions become set lookups. The constructor does nearly all the work
 * in two passes, bonds first and atoms second, taking degrees from the molecule's adjacency data.
 * Row 1 and lone pair atoms are worked out on first request and then kept. Nothing here refreshes
 * a set when the molecule changes afterwards.
 */
#include "vrPercep.h"

#include "vrAdj.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"

// The sets are sized from m_numAtoms and m_numBonds, so the class has to declare those two members
// ahead of them. The molecule is only borrowed and must outlive the calls that read it again.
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
    , dativeBonds(vrSet::m_defaultSize)  // made inline, unlike the unsized constructor's checked path
    , delocalizedBonds(m_numBonds)
    , row1AtomsCache(0)
    , lonePairAtomsCache(0)
{
    const vrAdj* adj = mol.GetAdjInfo();
    // Sets that hold nearly every atom or bond start full and lose the exceptions.
    singleBonds.Fill();
    neutralAtoms.Fill();
    atomsDegree1Plus.Fill();

    // One pass over the bonds fills the bond sets and the atom sets that follow from a bond's
    // code; membership does not depend on the order the bits are set in. The multiple bonds and
    // their atoms are mostly the double bonds and theirs: those are added as whole sets after it.
    bool triplesOrQuadruples = false;
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = mol.GetBond(b);
        // An empty slot is taken out of the prefilled set here, since it never reaches the test on
        // the code below.
        if (!bond) {
            singleBonds.SetMem(b, false);
            continue;
        }
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        const int code = bond->GetCode();
        // A dative bond counts as single as well as dative, so it stays in singleBonds.
        if (code != vrBondCodes::Single && code != vrBondCodes::Dative)
            singleBonds.SetMem(b, false);
        switch (code) {
        case vrBondCodes::Single:
        case vrBondCodes::Dative:
            atomsInSingleBonds.SetMem(a1);
            atomsInSingleBonds.SetMem(a2);
            if (code == vrBondCodes::Dative)
                dativeBonds.SetMem(b);
            break;
        case vrBondCodes::Double:
        case vrBondCodes::Triple: {
            vrSet& bonds = code == vrBondCodes::Double ? doubleBonds : tripleBonds;
            vrSet& atoms = code == vrBondCodes::Double ? atomsInDoubleBonds : atomsInTripleBonds;
            bonds.SetMem(b);
            // The test comes before the atom is added, so the first double or triple bond of an
            // atom does not mark it and the second does. In C=C=C the middle carbon is marked when
            // the second double bond is read. Quadruple bonds play no part in this.
            for (int a : {a1, a2}) {
                if (atomsInDoubleBonds.IsMem(a) || atomsInTripleBonds.IsMem(a))
                    cumulatedAtoms.SetMem(a);
                atoms.SetMem(a);
            }
            // A double bond stops here and joins the multiple sets after the loop; a triple bond
            // goes on to be added singly.
            if (code == vrBondCodes::Double)
                break;
            [[fallthrough]];
        }
        case vrBondCodes::Quadruple:
            triplesOrQuadruples = true;
            multipleBonds.SetMem(b);
            atomsInMultipleBonds.SetMem(a1);
            atomsInMultipleBonds.SetMem(a2);
            break;
        // Delocalized bonds, like the other bonds below, make their atoms non-single but stay out
        // of the multiple sets.
        case vrBondCodes::Deloc:
            delocalizedBonds.SetMem(b);
            atomsInNonSingleBonds.SetMem(a1);
            atomsInNonSingleBonds.SetMem(a2);
            break;
        default:
            otherBonds.SetMem(b);
            atomsInNonSingleBonds.SetMem(a1);
            atomsInNonSingleBonds.SetMem(a2);
            break;
        }
        // The bond's own variable test, with its code read once above.
        if (code == vrBondCodes::Any || code == vrBondCodes::List || bond->IsQuery())
            variableBonds.SetMem(b);
    }
    nonSingleBonds = ~singleBonds;
    // With no triple or quadruple bond the multiple sets are still empty, so a plain assignment
    // gives the same result as the union.
    if (triplesOrQuadruples) {
        multipleBonds += doubleBonds;
        atomsInMultipleBonds += atomsInDoubleBonds;
    } else {
        multipleBonds = doubleBonds;
        atomsInMultipleBonds = atomsInDoubleBonds;
    }
    // This has to wait until atomsInMultipleBonds is complete, because the loop added only the
    // atoms of delocalized and other bonds.
    atomsInNonSingleBonds += atomsInMultipleBonds;

    // The atom's own variable test, with the settings' variable types looked up once.
    const vrSet& variableTypes = vrGlob().m_variableAtomTypes;
    for (int i = 0; i < m_numAtoms; ++i) {
        const vrAtom* atom = mol.GetAtom(i);
        if (!atom) {
            neutralAtoms.SetMem(i, false);
            atomsDegree1Plus.SetMem(i, false);
            continue;
        }
        const int f = atom->GetElement();
        const int charge = atom->GetCharge();
        // Flexible and any charge are markers and not amounts, so their sign must not be read as
        // cation or anion. They make the atom variable further down.
        if (charge != kvrFlexibleCharge && charge != kvrAnyCharge) {
            if (charge > 0)
                cationAtoms.SetMem(i);
            else if (charge < 0)
                anionAtoms.SetMem(i);
        }
        if (charge != 0)
            neutralAtoms.SetMem(i, false);
        const vrRadicalCode radical = atom->GetRadical();
        if (radical == vrRadical::Doublet)
            doubletAtoms.SetMem(i);
        else if (radical == vrRadical::Singlet || radical == vrRadical::Triplet)
            singletOrTripletAtoms.SetMem(i);
        if (atom->GetIsotope() != 0)
            isotopeAtoms.SetMem(i);
        if (charge == kvrFlexibleCharge || charge == kvrAnyCharge || variableTypes.IsMem(f) || atom->IsQuery())
            variableAtoms.SetMem(i);
        switch (f) {
        case 1:
            hydrogenAtoms.SetMem(i);
            break;
        case 5:
            boronAtoms.SetMem(i);
            heteroAtoms.SetMem(i);
            break;
        case 6:
            carbonAtoms.SetMem(i);
            break;
        case 7:
            nitrogenAtoms.SetMem(i);
            heteroAtoms.SetMem(i);
            break;
        case 8:
            oxygenAtoms.SetMem(i);
            chalcogenAtoms.SetMem(i);
            heteroAtoms.SetMem(i);
            break;
        case 16:
        case 34:
        case 52:
            chalcogenAtoms.SetMem(i);
            heteroAtoms.SetMem(i);
            break;
        default:
            // Elements from 2 to 112 without a case of their own are hetero atoms, metals
            // included: sodium, 11, lands in both heteroAtoms and metalAtoms. Code 0 and codes
            // above 112 are pseudo atoms, so the generic D, 225, is one of these and is not in
            // hydrogenAtoms.
            if (f >= 2 && f <= 112)
                heteroAtoms.SetMem(i);
            else if (f == 0 || f > 112)
                pseudoAtoms.SetMem(i);
            // The elements named above are none of them metals.
            if (vrPeriodicTable::IsMetal(f))
                metalAtoms.SetMem(i);
            break;
        }

        // The plus sets are nested: an atom with three neighbours is in the sets for 1, 2 and 3
        // but not in the one for 4.
        const int degree = adj->GetAtchs(i).Count();
        if (degree == 0) {
            isolatedAtoms.SetMem(i);
            atomsDegree1Plus.SetMem(i, false);
        } else {
            if (degree >= 2) {
                atomsDegree2Plus.SetMem(i);
                if (degree >= 3) {
                    atomsDegree3Plus.SetMem(i);
                    if (degree >= 4)
                        atomsDegree4Plus.SetMem(i);
                }
            }
        }
    }
}

vrPercep::~vrPercep() = default;

// Copies the sets and both caches as they stand and only repoints the molecule. The given molecule
// must therefore have the same atoms and bonds in the same order.
std::unique_ptr<vrPercep> vrPercep::CopyFor(const vrMolecule& mol) const
{
    std::unique_ptr<vrPercep> copy(new vrPercep(*this));
    copy->m_mol = &mol;
    return copy;
}

vrSet vrPercep::Row1Atoms() const
{
    // An unsized cache means not yet computed. Later calls return a copy of the first result, even
    // if elements have changed since.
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
    // The cache counts as filled once its size matches the atom count, so the loop runs on the
    // first call only.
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
            // An anion counts even when its element is not in the settings: a carbon with a
            // negative charge is added here whatever lonePairElements holds. Boron, 5, is left out
            // and can only come in through the settings.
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
