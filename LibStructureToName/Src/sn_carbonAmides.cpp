// The carbon-centred amide parents with retained names, unsubstituted: urea (isourea,
// uronium and their chalcogen analogues), guanidine and guanidinium, semicarbazide. Substituted
// forms need the fixed 1/3 numbering of their nitrogens and are left to the other roads, which
// refuse them.

#include "sn_exception.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <string>

namespace {

const char* ChalcogenWord(int element)
{
    switch (element) {
    case 8:
        return "";
    case 16:
        return "thio";
    case 34:
        return "seleno";
    case 52:
        return "telluro";
    default:
        return nullptr;
    }
}

int ElementOf(const vrMolecule& mol, int a) { return mol.GetAtom(a)->GetElement(); }

}  // namespace

bool SNNameCarbonAmideParent(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty())
        return false;
    // Heavy atoms only: one carbon and its neighbours, nothing beyond a hydrazine nitrogen.
    int carbon = -1, heavy = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() == 1)
            continue;
        ++heavy;
        if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return false;
        if (atom->GetElement() == 6) {
            if (carbon >= 0)
                return false;
            carbon = a;
        }
    }
    if (carbon < 0 || (heavy != 4 && heavy != 5) || vrNatch(mol, carbon) != 3 || mol.GetAtom(carbon)->GetCharge() != 0)
        return false;
    int nitrogens = 0, doubleNitrogen = -1, chalcogen = -1, charge = 0, hydrazine = -1;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, carbon, k);
        const int order = SNBondOrder(mol, vrBatch(mol, carbon, k));
        const int element = ElementOf(mol, x);
        if (element == 7) {
            ++nitrogens;
            if (order == 2)
                doubleNitrogen = x;
            // The only heavy atom past the centre may be the hydrazine nitrogen of semicarbazide.
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                if (y == carbon || ElementOf(mol, y) == 1)
                    continue;
                if (ElementOf(mol, y) != 7 || hydrazine >= 0 || order != 1 || vrNatch(mol, y) != 1)
                    return false;
                hydrazine = y;
            }
        } else if (ChalcogenWord(element) && chalcogen < 0 && vrNatch(mol, x) == 1) {
            chalcogen = x;
        } else {
            return false;
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        charge += mol.GetAtom(a)->GetCharge();
    // Every atom keeps its standard valence; the one allowed charge sits where the retained
    // cation names put it.
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = ElementOf(mol, a);
        const int valence = vrValence(mol, a) - mol.GetAtom(a)->GetCharge();
        if ((element == 7 && valence != 3) || (element != 7 && element != 1 && element != 6 && valence != 2))
            return false;
    }
    if (heavy == 5) {
        // Semicarbazide: H2N-NH-C(=X)-NH2, uncharged.
        if (hydrazine < 0 || nitrogens != 2 || chalcogen < 0 || charge != 0 || doubleNitrogen >= 0 ||
            mol.GetAtom(hydrazine)->GetCharge() != 0)
            return false;
        const bool iso = SNBondOrder(mol, SNFindBond(mol, carbon, chalcogen)) == 1;
        name = std::string(iso ? "iso" : "") + ChalcogenWord(ElementOf(mol, chalcogen)) + "semicarbazide";
        return true;
    }
    if (hydrazine >= 0)
        return false;
    if (nitrogens == 3) {
        if (doubleNitrogen < 0 || charge < 0 || charge > 1)
            ThrowSNException(1013);
        name = charge == 1 ? "guanidinium" : "guanidine";
        return true;
    }
    if (nitrogens != 2 || chalcogen < 0)
        return false;
    // Either the chalcogen or one nitrogen takes the double bond (urea, isourea).
    const bool doubleChalcogen = SNBondOrder(mol, SNFindBond(mol, carbon, chalcogen)) == 2;
    if (doubleChalcogen == (doubleNitrogen >= 0))
        return false;
    if (charge < 0 || charge > 1)
        ThrowSNException(1013);
    const bool iso = !doubleChalcogen && mol.GetAtom(chalcogen)->GetCharge() == 0;
    // Urea protonated on its chalcogen is the uronium cation.
    name =
        std::string(iso ? "iso" : "") + ChalcogenWord(ElementOf(mol, chalcogen)) + (charge == 1 ? "uronium" : "urea");
    return true;
}
