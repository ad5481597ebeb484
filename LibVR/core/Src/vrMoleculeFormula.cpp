#include "vrFormula.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"

namespace {

bool HasBracketsInFormula(const vrMoleculePropertyList& properties)
{
    for (const auto& p : properties)
        if (p->IsOrContainsNonStoichiometry())
            return true;
    return false;
}

}  // namespace

std::string vrMolecule::GetFormulaString(bool, std::vector<unsigned char>* styles, bool option1, bool option2) const
{
    // The cached formula is shared with copies of the molecule: its texts are taken from a copy.
    vrFormula formula(*GetFormula(option1, option2));
    if (!HasBracketsInFormula(GetProperties()))
        return formula.GetFormula(styles);

    vrSet all(GetNA());
    all.Fill(GetNA());
    auto textOfAtoms = [&](const vrSet& atoms, std::vector<unsigned char>* atomStyles) {
        vrFormula part(*this, &atoms);
        part.SetSignFirst(option1);
        part.SetAsteriskRadical(option2);
        // The text's styles go after those already written.
        std::vector<unsigned char> own;
        const std::string& text = part.GetFormula(&own);
        if (atomStyles)
            atomStyles->insert(atomStyles->end(), own.begin(), own.end());
        return text;
    };
    std::vector<unsigned char> built;
    std::string text = GetFormulaStringForProperties(*this, all, GetProperties(), &built, textOfAtoms);
    if (styles)
        *styles = built;
    return text;
}

std::string vrMolecule::GetFormulaString(std::vector<unsigned char>* styles) const
{
    return GetFormulaString(true, styles, true, true);
}
