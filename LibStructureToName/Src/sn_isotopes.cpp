// Isotope descriptors.

#include "sn_isotopes.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "qkStringUtils.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <map>
#include <memory>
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

namespace {

// The substituent objects on a principal group's own atoms, cited ones first.
std::vector<const SNNamedObjectSubstituent*> IsotopeGroupSubstituents(const SNFunctionalGroup& group)
{
    std::vector<const SNNamedObjectSubstituent*> objects;
    for (const SNParentSubstituent* substituent : group.GetSubstituents())
        if (const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(substituent))
            objects.push_back(named);
    for (const auto& merged : group.GetMergedSubstituents())
        if (const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(merged.get()))
            objects.push_back(named);
    return objects;
}

// The descriptor of a group substituent's labels, on its own parent's atoms.
std::string IsotopeStringOfGroupSubstituent(const SNNamedObjectSubstituent& substituent)
{
    const vrSet atoms = substituent.GetAtoms();
    return GetIsotopeString(substituent.GetMolecule(), &substituent, &atoms, nullptr, nullptr);
}

}  // namespace

const vrSet& SNNamedObject::GetLabelledAtoms() const
{
    if (!m_labelledAtomsKnown) {
        m_labelledAtoms.clear();
        const vrMolecule& source = GetTopLevelBaseGroup()->GetMolecule();
        for (int a = 0; a < m_ownMolecule.GetNA(); ++a) {
            // A part's atom stands for the atom of the outermost molecule its numbers lead to.
            const int orig = SNOutermostNumber(*this, a, false);
            if (orig >= 0 && orig < source.GetNA() && source.GetAtom(orig)->GetMassNumber() != 0)
                m_labelledAtoms.SetMem(a);
        }
        m_labelledAtomsKnown = true;
    }
    return m_labelledAtoms;
}

std::string SNNamedObject::GetBaseNameIsotopeDescriptor()
{
    if (m_baseNameIsotopeDescriptorKnown)
        return m_baseNameIsotopeDescriptor;
    const vrSet labelled = GetLabelledAtoms();
    // A part of a parent named on its own cites none; neither does an unlabelled object.
    if ((IsSubset() && !IsSubstituent()) || labelled.Count() == 0) {
        m_baseNameIsotopeDescriptorKnown = true;
        return m_baseNameIsotopeDescriptor;
    }
    const vrMolecule& mol = m_ownMolecule;
    const SNParentHydride& parent = GetParentBaseChain();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    // An amine substituent's labels lie on its nitrogen: asked again on every call.
    if (IsSubstituent() && group && GetBaseType() == baseTypeAmine) {
        const vrSet principal = parent.GetAllPrincipalAtoms();
        return GetIsotopeString(mol, this, &principal, nullptr, nullptr);
    }
    // Without its labelled hydrogens the molecule may have a name of its own over every atom.
    vrSet hydrogens;
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (mol.GetAtom(a)->GetElement() == 1)
            hydrogens.SetMem(a);
    std::string unlabelled;
    if (hydrogens.Count() > 0) {
        vrSet kept;
        if (mol.GetNA() > 0)
            kept.FillRange(0, mol.GetNA() - 1);
        kept -= hydrogens;
        const vrMolecule copy(mol, kept);
        auto named = std::make_unique<SNNamedObject>(copy, nullptr, nullptr);
        named->GetStructureName(false, nullptr, nullptr, nullptr);
        if (named->ArePeptidesFound())
            m_peptidesFound = true;
        m_aminoAcidCount += named->GetAminoAcidCount();
        const vrSet& copyAtoms = named->GetAtoms();
        if (copyAtoms.Count() == copy.GetNA()) {
            bool takes = named->HasTrivialName();
            if (!takes && named->GetParentBaseChain().GetPrincipalGroup()) {
                const vrRingInfo* rings = vrGetRingInfo(copy);
                vrSet ringAtoms;
                for (int r = 0; r < rings->GetNumRings(); ++r)
                    ringAtoms += rings->GetRing(r).atoms;
                takes = !(ringAtoms == copyAtoms);
            }
            if (takes)
                unlabelled = named->GetBaseName("-", "-");
        }
        if (unlabelled.find("hydrogen ") != std::string::npos || unlabelled.find("hydride") != std::string::npos)
            ThrowSNException(1033);
    }
    // The labelled atoms the base name speaks for.
    vrSet cited;
    if (!HasTrivialName() || GetNumAtoms() != 0) {
        vrSet scope = parent.GetAllPrincipalAtoms();
        scope += GetAtoms();
        const vrSet around = vrAlpha_AA(mol, scope);
        for (int a = around.NextMem(-1); a >= 0; a = around.NextMem(a))
            if (mol.GetAtom(a)->GetElement() == 1)
                scope.SetMem(a);
        cited = scope & labelled;
        // An aldehyde's own hydrogen is its suffix's, not the base name's.
        if (group && GetBaseType() == baseTypeAldehyde && !HasTrivialName() && group->GetNumMatches() > 0)
            for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches()) {
                const vrSet onCentre = vrAlpha_AA(mol, match.centralAtom);
                for (int a = onCentre.NextMem(-1); a >= 0; a = onCentre.NextMem(a))
                    if (mol.GetAtom(a)->GetElement() == 1)
                        cited.SetMem(a, false);
            }
    } else {
        cited = labelled;
    }
    std::string descriptor;
    if (cited.Count() == 0) {
        // A substituent's labels on the one substituent of its principal group.
        if (IsSubstituent() && group) {
            group->FindSubstituents(parent);
            const std::vector<const SNNamedObjectSubstituent*> objects = IsotopeGroupSubstituents(*group);
            if (objects.size() > 1)
                ThrowSNException(1081);
            if (objects.size() == 1)
                descriptor = IsotopeStringOfGroupSubstituent(*objects.front());
        }
        m_baseNameIsotopeDescriptor = descriptor;
        m_baseNameIsotopeDescriptorKnown = true;
        return descriptor;
    }
    const bool trivial = HasTrivialName();
    if (!trivial && !unlabelled.empty() && !IsSubset()) {
        // Named as the unlabelled molecule, with every atom its retained name's.
        m_baseName = m_fullName = unlabelled;
        m_baseChain = std::make_unique<SNParentHydride>(this);
        vrSet all;
        all.FillRange(0, mol.GetNA() - 1);
        m_baseChain->AddAtomsForTrivialName(all);
        m_initialized = m_trivialName = true;
        SetNoNamePrefix(true);
    }
    const SNParentHydride& named = GetParentBaseChain();
    const auto* principal = dynamic_cast<const SNFunctionalGroup*>(named.GetPrincipalGroup());
    const vrSet parentAtoms = GetAtoms();
    if (IsSubset()) {
        std::vector<const SNNamedObjectSubstituent*> objects;
        if (principal) {
            principal->FindSubstituents(named);
            objects = IsotopeGroupSubstituents(*principal);
        }
        if (trivial && (GetNumAtoms() == 0 || GetNumAtoms() == mol.GetNA()))
            descriptor = GetIsotopeString(mol, this, nullptr, nullptr, nullptr);
        else if (GetNumAtoms() != 0 || objects.empty())
            descriptor = GetIsotopeString(mol, this, &parentAtoms, nullptr, nullptr);
        else
            descriptor = IsotopeStringOfGroupSubstituent(*objects.front());
    } else if (!(principal && principal->HasTrivialName()) &&
               !(principal && principal->GetBaseType() == baseTypeAmmonium && !named.IsRing() && GetNumAtoms() == 0)) {
        descriptor = GetIsotopeString(mol, this, &parentAtoms, nullptr, nullptr);
    }
    m_baseNameIsotopeDescriptor = descriptor;
    m_baseNameIsotopeDescriptorKnown = true;
    return descriptor;
}
