// Isotope descriptors.

#include "sn_isotopes.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "qkStringUtils.h"
#include "vrMolecule.h"
#include "vrSymmetry.h"

#include <map>
#include <vector>

namespace {

bool Markup() { return StructName::Instance()->Config().symbolFontMarkup; }

vrSet AtomsOfElement(const vrMolecule& mol, const vrSet& within, int element)
{
    vrSet atoms;
    for (int a = within.NextMem(-1); a >= 0; a = within.NextMem(a))
        if (mol.GetAtom(a)->GetElement() == element)
            atoms.SetMem(a);
    return atoms;
}

}  // namespace

vrSet GetNonStandardIsotopes(const vrMolecule& mol, int element)
{
    vrSet atoms;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetMassNumber() != 0 && (element == 0 || atom->GetElement() == element))
            atoms.SetMem(a);
    }
    return atoms;
}

std::string GetNuclideText(int element, int massNumber)
{
    const bool markup = Markup();
    if (element == 1) {
        const char* letter = massNumber == 2 ? "d" : massNumber == 3 ? "t" : "H";
        return markup ? std::string("<i>") + letter + "</i>" : std::string(letter);
    }
    const std::string mass = qk::NumToStr(massNumber);
    if (markup)
        return "<sup>" + mass + "</sup><i>" + GetElementSymbol(element) + "</i>";
    return mass + GetElementSymbol(element);
}

std::string GetIsotopeString(const vrMolecule& mol, const SNNamedObject* named, const vrSet* base,
                             const vrSet* restrict, const vrSet* exclude)
{
    if (named || base)
        ThrowSNException("Isotope locants need the named object's numbering, which is not available");
    vrSet labelled = GetNonStandardIsotopes(mol, 0);
    if (restrict)
        labelled &= * restrict;
    if (exclude)
        labelled -= *exclude;
    if (labelled.IsEmpty())
        return std::string();
    // Without a base set every atom is in the base, so the whole labelled set is in scope.
    const vrSet& scope = labelled;
    vrSet all;
    if (mol.GetNA() > 0)
        all.FillRange(0, mol.GetNA() - 1);

    // Element symbol, then mass number, to the atoms.
    std::map<std::string, std::map<int, vrSet>> groups;
    std::map<std::string, int> elementOfSymbol;
    for (int a = scope.NextMem(-1); a >= 0; a = scope.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        groups[GetElementSymbol(atom->GetElement())][atom->GetMassNumber()].SetMem(a);
        elementOfSymbol[GetElementSymbol(atom->GetElement())] = atom->GetElement();
    }
    const bool oneElement = groups.size() == 1;
    const bool markup = Markup();

    std::string result;
    for (const auto& [symbol, masses] : groups) {
        const int element = elementOfSymbol[symbol];
        const vrSet allE = AtomsOfElement(mol, all, element);
        const vrSet inScope = AtomsOfElement(mol, scope, element);
        const int k = static_cast<int>(masses.size());
        bool leftOut = false;
        for (const auto& [mass, atoms] : masses) {
            const int m = atoms.Count();
            if (!leftOut) {
                if (element == 1 || (k == 1 && m == allE.Count())) {
                    // Hydrogen never cites locants without a base; a whole labelling needs none.
                    leftOut = true;
                } else if ((oneElement && scope.Count() == 1) || (oneElement && allE.Count() == m + 1) ||
                           (m == 1 && k == 2 && inScope.Count() == allE.Count())) {
                    const vrSymmetry* symmetry = mol.GetSymmetry(8, 0);
                    leftOut = symmetry->AtomsEquivalentTo(scope.NextMem(-1)) == allE;
                }
            }
            // Cited locants come from a numbering, so without a named object the list is empty;
            // locants left out list one empty entry per atom.
            const int entries = leftOut ? m : 0;
            std::string group = "-" + GetNuclideText(element, mass);
            if (entries >= 2)
                group += markup ? "<sub>" + qk::NumToStr(entries) + "</sub>" : qk::NumToStr(entries);
            result += group;
        }
    }
    return result;
}
