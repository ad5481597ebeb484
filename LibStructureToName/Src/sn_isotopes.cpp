// Isotope descriptors.

#include "sn_isotopes.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "qkStringUtils.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <utility>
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

void SNFindLowestIsotopeLocants(SNParentHydride& parent)
{
    const vrMolecule& mol = parent.GetMolecule();
    const vrSet& skeleton = parent.GetChainAtoms();
    // Element, then mass number, highest first, to the labelled atoms (hydrogens: their own).
    std::map<int, std::map<int, vrSet, std::greater<int>>, std::greater<int>> byElement;
    vrSet placed;
    for (int a = skeleton.NextMem(-1); a >= 0; a = skeleton.NextMem(a)) {
        if (const int mass = mol.GetAtom(a)->GetMassNumber(); mass != 0) {
            byElement[mol.GetAtom(a)->GetElement()][mass].SetMem(a);
            placed.SetMem(a);
        }
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int h = vrAatch(mol, a, k);
            if (const vrAtom* atom = mol.GetAtom(h); atom->GetElement() == 1 && atom->GetMassNumber() != 0) {
                byElement[1][atom->GetMassNumber()].SetMem(h);
                placed.SetMem(a);
            }
        }
    }
    if (placed.IsEmpty() || parent.GetNumberingChoices().size() < 2)
        return;
    auto unit = [](const vrSet& atoms) {
        std::map<int, int> weights;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            weights[a] = 1;
        return weights;
    };
    auto settled = [&] { return parent.GetNumberingChoices().size() < 2; };
    parent.FindLowestAtomLocants(unit(placed), false);
    for (const auto& [element, masses] : byElement)
        for (const auto& [mass, group] : masses) {
            if (settled())
                return;
            if (element != 1) {
                parent.FindLowestAtomLocants(unit(group), false);
                continue;
            }
            std::map<int, vrSet, std::greater<int>> byCount;
            for (int a = skeleton.NextMem(-1); a >= 0; a = skeleton.NextMem(a))
                if (const int n = (vrAlpha_AA(mol, a) & group).Count(); n > 0)
                    byCount[n].SetMem(a);
            for (const auto& [count, carriers] : byCount) {
                if (settled())
                    return;
                parent.FindLowestAtomLocants(unit(carriers), false);
            }
        }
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

namespace {

// The count after a nuclide's text where more than one atom bears it: a subscript in markup
// ("-d<sub>3</sub>"), bare digits otherwise ("-d3"); empty for one atom.
std::string NuclideCountText(int count)
{
    if (count < 2)
        return std::string();
    const std::string digits = qk::NumToStr(count);
    return Markup() ? "<sub>" + digits + "</sub>" : digits;
}

const SNFunctionalGroup* IsotopePrincipalGroup(const SNNamedObject& named)
{
    return dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
}

// The flag the group's retained word hands back beside it: the word names the parent too.
bool IsotopeGroupWordNamesParent(const SNFunctionalGroup* group)
{
    return group && group->HasTrivialName() && !group->NameBaseChain();
}

vrSet IsotopeHydrogensOn(const vrMolecule& mol, const vrSet& atoms)
{
    return AtomsOfElement(mol, vrAlpha_AA(mol, atoms), 1);
}

int IsotopeHydrogenCount(const vrMolecule& mol, int atom)
{
    int count = vrNumImplicitHydrogens(mol, atom);
    for (int k = 0; k < vrNatch(mol, atom); ++k)
        if (mol.GetAtom(vrAatch(mol, atom, k))->GetElement() == 1)
            ++count;
    return count;
}

const vrSet& IsotopeEquivalents(const vrMolecule& mol, int atom)
{
    return mol.GetSymmetry(8, 0)->AtomsEquivalentTo(atom);
}

// Other substituents of the parent that the hydrogen labels do not speak for.
bool IsotopeOtherSubstituents(const SNNamedObject& named, const vrSet& base)
{
    const vrSet atoms = named.GetAtoms();
    const SNParentHydride& parent = named.GetParentBaseChain();
    parent.FindSubstituents();
    if ((atoms & base).IsEmpty() || parent.GetSubstituents().empty())
        return false;
    for (const auto& [atom, list] : parent.GetSubstituents()) {
        if (!atoms.IsMem(atom))
            continue;
        for (const SNParentSubstituent* substituent : list) {
            if (substituent->IsIsotopicHydrogen())
                continue;
            const auto* object = dynamic_cast<const SNNamedObjectSubstituent*>(substituent);
            const SNFunctionalGroup* group = object ? IsotopePrincipalGroup(*object) : nullptr;
            if (!group || !group->HasTrivialName() || GetNonStandardIsotopes(substituent->GetMolecule(), 1).IsEmpty())
                return true;
        }
    }
    return false;
}

// Whether the labelled hydrogens of one mass leave their locants out.
bool IsotopeHydrogensLeaveLocantsOut(const vrMolecule& mol, const SNNamedObject* named, const vrSet* base,
                                     const vrSet& b, const vrSet& m, const vrSet& g, int k, int h)
{
    const SNFunctionalGroup* group = named ? IsotopePrincipalGroup(*named) : nullptr;
    const vrSet onBase = IsotopeHydrogensOn(mol, b);
    bool restHydrogen = true;
    for (int a = 0; a < mol.GetNA() && restHydrogen; ++a)
        restHydrogen = b.IsMem(a) || mol.GetAtom(a)->GetElement() == 1;
    bool leaveOut = true;
    if (b.Count() > 1 && base) {
        const bool others = named && IsotopeOtherSubstituents(*named, b);
        const bool noGroup = !named || !named->GetParentBaseChain().GetPrincipalGroup();
        bool u = false;
        bool last = false;
        if (!(noGroup && restHydrogen)) {
            if (!(named && named->HasTrivialName()) && !(group && group->HasTrivialName())) {
                last = true;
            } else {
                bool onRings = named && named->IsCyclic();
                for (int a = g.NextMem(-1); a >= 0 && onRings; a = g.NextMem(a)) {
                    const vrSet ring = vrAlpha_AA(mol, a);
                    bool inRing = false;
                    for (int r = ring.NextMem(-1); r >= 0; r = ring.NextMem(r))
                        inRing = inRing || vrIsAtomInRing(mol, r);
                    onRings = inRing;
                }
                last = onRings;
            }
        }
        if (!last) {
            if (g.Count() == h && k != 1)
                last = true;
            else if (g.Count() == h)
                u = restHydrogen || !others;
            else
                u = k == 1 && onBase.Count() == h;
        }
        if (last)
            u = named && !others && k == 1 && onBase.Count() == h;
        leaveOut = u;
    }
    // An amine nitrogen's labelled hydrogens stand only with their N locants ("-N,N-d2"):
    // unlocated, the reader puts them on the parent.
    if (leaveOut && group && group->GetBaseType() == baseTypeAmine &&
        !(m & IsotopeHydrogensOn(mol, group->GetMemberAtoms())).IsEmpty())
        leaveOut = false;
    if (leaveOut) {
        const bool principalHydrogens =
            named && !IsotopeHydrogensOn(mol, named->GetParentBaseChain().GetAllPrincipalAtoms()).IsEmpty();
        const bool objectHydrogens = named && !IsotopeHydrogensOn(mol, named->GetAtoms()).IsEmpty();
        if (b.Count() == 1 || !base || !named || named->HasTrivialName() || IsotopeGroupWordNamesParent(group) ||
            named->GetBaseType() == baseTypeCarboxylicAcid || !principalHydrogens || !objectHydrogens)
            return true;
    }
    // One labelled hydrogen: cited unless every place like its own carries it.
    if (k != 1 || m.Count() != 1)
        return false;
    if (named) {
        const SNParentHydride& parent = named->GetParentBaseChain();
        if (parent.GetPrincipalGroup())
            return false;
        if (parent.GetBaseType() == baseTypeHydrocarbon && !parent.IsRing() && parent.GetChainAtoms().Count() != 2) {
            const vrSet bonds = vrJoiningBonds(mol, parent.GetChainAtoms());
            for (int bond = bonds.NextMem(-1); bond >= 0; bond = bonds.NextMem(bond))
                if (mol.GetBond(bond)->GetCode() == vrBondCodes::Double ||
                    mol.GetBond(bond)->GetCode() == vrBondCodes::Triple)
                    return false;
        }
    }
    const int c = vrAlpha_AA(mol, m.NextMem(-1)).NextMem(-1);
    if (c < 0)
        return true;
    const vrSet& alike = IsotopeEquivalents(mol, c);
    if (named && named->IsSubstituent() && !(named->GetAttachmentAtoms() & alike).IsEmpty())
        return false;
    // Any other hydrogen place of the base asks for the locant, on atoms of every element: a
    // ring nitrogen's hydrogen would take an uncited label ("piperazine-d" is read N-deuterated).
    const vrSet others = b - alike;
    for (int a = others.NextMem(-1); a >= 0; a = others.NextMem(a))
        if (IsotopeHydrogenCount(mol, a) > 0)
            return false;
    return true;
}

// A carboxylic acid, also one named as an amino acid.
bool IsotopeCarboxylicKind(int kind) { return kind == baseTypeCarboxylicAcid || kind == baseTypeAminoAcid; }

// The carbon of the one carboxylic acid group, where the group is the molecule's one carboxylic
// acid: the name reader gives a "carboxy" label before the acid's word to that carbon.
int IsotopeCarboxylicHydroxyCount(const vrMolecule& mol);
vrSet IsotopeCarboxylicHydroxyOxygens(const vrMolecule& mol);

// Several carboxylic acids, all alike (their hydroxy oxygens one orbit), in a molecule of one
// label: the name reader gives a label before their word to the first of them.
bool IsotopeCarboxylicAcidsAlike(const vrMolecule& mol, const vrSet& hydroxy)
{
    return hydroxy.Count() > 1 && GetNonStandardIsotopes(mol, 0).Count() == 1 &&
        (hydroxy - mol.GetSymmetry(8, 0)->AtomsEquivalentTo(hydroxy.NextMem(-1))).IsEmpty();
}

bool IsotopeCarboxyCarbon(const vrMolecule& mol, const SNFunctionalGroup& group, int x)
{
    if (!IsotopeCarboxylicKind(group.GetBaseType()) || mol.GetAtom(x)->GetElement() != 6)
        return false;
    const vrSet hydroxy = IsotopeCarboxylicHydroxyOxygens(mol);
    if (group.GetNumMatches() == 1 && hydroxy.Count() == 1)
        return group.GetFunctionalMatches().front().centralAtom == x;
    // Acids alike (those the group holds and those of prefixes), the molecule's one label on one
    // of their carbons: the reader gives it to any.
    bool central = false;
    for (const auto& match : group.GetFunctionalMatches())
        central = central || match.centralAtom == x;
    return central && IsotopeCarboxylicAcidsAlike(mol, hydroxy);
}

// Whether a group of another element than hydrogen leaves its locants out.
bool IsotopeAtomsLeaveLocantsOut(const vrMolecule& mol, const SNNamedObject* named, const vrSet& scope, bool oneElement,
                                 const vrSet& m, const vrSet& g, const vrSet& allE, int k)
{
    // One oxygen of the one carboxylic acid group: the reader gives a label before the acid's
    // word to that acid's oxygen ("benzoic-18O acid"). Its carbon, where the parent does not
    // number it, is named by its group ("benzoic-carboxy-13C acid").
    if (named && k == 1 && m.Count() == 1) {
        const int a = m.NextMem(-1);
        const SNFunctionalGroup* group = IsotopePrincipalGroup(*named);
        if (group && mol.GetAtom(a)->GetElement() == 8 && IsotopeCarboxylicKind(group->GetBaseType()) &&
            group->GetNumMatches() == 1 && group->GetMemberAtoms().IsMem(a))
            return true;
        if (group && !named->GetAtoms().IsMem(a) && IsotopeCarboxyCarbon(mol, *group, a))
            return false;
    }
    if (k == 1 && m.Count() == allE.Count()) {
        if (!named || named->GetAtoms().Count() == 1)
            return true;
        const SNParentHydride& parent = named->GetParentBaseChain();
        const SNFunctionalGroup* group = IsotopePrincipalGroup(*named);
        parent.FindSubstituents();
        if ((!parent.GetPrincipalGroup() && parent.GetSubstituents().empty()) || (group && group->HasTrivialName()) ||
            named->HasTrivialName() || (parent.IsBenzene() && group && group->GetNumMatches() == 1))
            return true;
    }
    if ((oneElement && scope.Count() == 1) || (oneElement && allE.Count() == m.Count() + 1) ||
        (m.Count() == 1 && k == 2 && g.Count() == allE.Count())) {
        const vrSet& alike = IsotopeEquivalents(mol, scope.NextMem(-1));
        // A prefix's free valence sets its attachment apart, which the symmetry of its own atoms
        // does not see ("ethyl-2-13C", not "ethyl-13C").
        if (named && named->IsSubstituent() && SNSubstituentIsotopesCited::On() && alike.Count() > 1 &&
            !(named->GetAttachmentAtoms() & alike).IsEmpty())
            return false;
        return alike == allE;
    }
    return false;
}

// The locants of one labelled atom, from the named object's numbering and its principal group.
void AddIsotopeLocants(const vrMolecule& mol, const SNNamedObject& named, const vrSet& b, const vrSet* base,
                       const vrSet& m, int atom, std::vector<SNLocant>& locants)
{
    int x = atom;
    if (mol.GetAtom(x)->GetElement() == 1) {
        const vrSet on = vrAlpha_AA(mol, x) & b;
        if (on.IsEmpty())
            ThrowSNException(1029);
        x = on.NextMem(-1);
    }
    const SNParentHydride& parent = named.GetParentBaseChain();
    const SNFunctionalGroup* group = IsotopePrincipalGroup(named);
    const vrSet objectAtoms = named.GetAtoms();
    bool azido = named.IsSubstituent() && named.HasTrivialName() && mol.GetNA() == 3;
    for (int a = 0; a < mol.GetNA() && azido; ++a)
        azido = mol.GetAtom(a)->GetElement() == 7;
    const size_t before = locants.size();
    if (azido) {
        const vrSet& attachment = named.GetAttachmentAtoms();
        const int number = attachment.IsMem(x) ? 1 : (vrAlpha_AA(mol, x) & attachment).IsEmpty() ? 3 : 2;
        locants.emplace_back(number, "");
    } else if (objectAtoms.IsMem(x)) {
        SNLocant locant = parent.GetAtomLocant(x);
        if (IsotopeGroupWordNamesParent(group) && mol.GetAtom(x)->GetElement() == 7 &&
            locant.Get().find("<i>N</i>") == std::string::npos) {
            bool pyrrole = false;
            const vrRingInfo* rings = vrGetRingInfo(mol);
            int inRings = 0;
            for (int r = 0; r < rings->GetNumRings(); ++r) {
                const vrSet& ring = rings->GetRing(r).atoms;
                if (!ring.IsMem(x))
                    continue;
                ++inRings;
                pyrrole = ring.Count() == 5 && AtomsOfElement(mol, ring, 7).Count() == 1;
            }
            if (!(inRings == 1 && pyrrole)) {
                const std::string appendage = locant.GetPrimelessAppendage();
                locant =
                    SNLocant(locant.number, appendage.empty() ? "<i>N</i>" : "<i>N</i><sup>" + appendage + "</sup>");
            }
        }
        locants.push_back(locant);
    } else if (group && IsotopeCarboxyCarbon(mol, *group, x)) {
        // The carbon of an acid the parent does not number is named by its group.
        locants.emplace_back(-1, "carboxy");
    } else if (group) {
        if (group->HasTrivialName() && parent.IsRing()) {
            const int kind = group->GetBaseType();
            bool refused = kind != baseTypeCarboxylicAcid && kind != baseTypeCarboxylicAcidHalide;
            if (!refused && base && !(group->GetMemberAtoms() & *base).IsEmpty()) {
                const vrSet labelled = GetNonStandardIsotopes(mol, 0) & *base;
                for (int a = labelled.NextMem(-1); a >= 0 && !refused; a = labelled.NextMem(a)) {
                    const int element = mol.GetAtom(a)->GetElement();
                    refused = kind == baseTypeCarboxylicAcid ? element != 1 : !IsHalogenElement(element);
                }
            }
            if (refused)
                ThrowSNException(1033);
        }
        const SNFunctionalGroupMatches& matches = group->GetFunctionalMatches();
        if (group->GetNumMatches() < 2) {
            SNLocant locant = group->GetAtomLocant(named, x);
            if (locant.IsEmpty() && m.Count() > 1) {
                if (parent.IsRing())
                    ThrowSNException(1029);
                if (group->GetNumMatches() == 1) {
                    const SNFunctionalGroupMatch& match = matches.front();
                    if (match.centralAtom != x && !match.memberAtoms.IsMem(x))
                        ThrowSNException(1029);
                    locant = parent.GetAtomLocant(match.attachmentAtom);
                }
            }
            locants.push_back(locant);
        } else if (mol.GetAtom(x)->GetElement() != 6) {
            locants.push_back(group->GetAtomLocant(named, x));
        } else if (m.Count() != 1 || parent.GetNumberingChoices().size() == 1) {
            for (const SNFunctionalGroupMatch& match : matches)
                if (match.centralAtom == x || match.memberAtoms.IsMem(x))
                    locants.push_back(parent.GetAtomLocant(match.attachmentAtom));
        }
    }
    if (!objectAtoms.IsMem(x))
        return;
    const bool aldehydeHydrogen =
        named.GetBaseType() == baseTypeAldehyde && !(vrAlpha_AA(mol, x) & parent.GetAllPrincipalAtoms()).IsEmpty();
    if (!aldehydeHydrogen && (locants.size() == before || locants.back().IsEmpty()))
        ThrowSNException(1029);
}

}  // namespace

std::string GetIsotopeString(const vrMolecule& mol, const SNNamedObject* named, const vrSet* base,
                             const vrSet* restrict, const vrSet* exclude)
{
    vrSet labelled =
        named && &named->GetMolecule() == &mol ? named->GetLabelledAtoms() : GetNonStandardIsotopes(mol, 0);
    if (restrict)
        labelled &= * restrict;
    if (exclude)
        labelled -= *exclude;
    if (labelled.IsEmpty())
        return std::string();
    vrSet b;
    if (base)
        b = *base;
    else if (mol.GetNA() > 0)
        b.FillRange(0, mol.GetNA() - 1);
    vrSet scope = labelled & (b + IsotopeHydrogensOn(mol, b));
    // An ester's labelled hydrogen in place of its alcohol part is its own word's.
    const SNFunctionalGroup* principal = named ? IsotopePrincipalGroup(*named) : nullptr;
    if (principal && principal->IsEster()) {
        principal->FindSubstituents(named->GetParentBaseChain());
        for (const SNParentSubstituent* substituent : principal->GetSubstituents())
            if (substituent->IsIsotopicHydrogen() && !substituent->GetSubToMoleculeAtoms().empty())
                scope.SetMem(substituent->GetSubToMoleculeAtoms().front(), false);
    }
    if (scope.IsEmpty())
        return std::string();
    // The hydrogen places of the base, less those a substituent's attachment takes.
    int h = -1;
    auto hydrogenPlaces = [&]() {
        if (h >= 0)
            return h;
        h = 0;
        for (int a = b.NextMem(-1); a >= 0; a = b.NextMem(a))
            h += IsotopeHydrogenCount(mol, a);
        if (named && named->IsSubstituent()) {
            const vrSet& attachment = named->GetAttachmentAtoms();
            for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
                h -= named->GetBaseBondOrder(a);
        }
        return h;
    };

    // Element symbol, then mass number, to the atoms.
    std::map<std::string, std::map<int, vrSet>> groups;
    std::map<std::string, int> elementOfSymbol;
    for (int a = scope.NextMem(-1); a >= 0; a = scope.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        groups[GetElementSymbol(atom->GetElement())][atom->GetMassNumber()].SetMem(a);
        elementOfSymbol[GetElementSymbol(atom->GetElement())] = atom->GetElement();
    }
    const bool oneElement = groups.size() == 1;

    std::string result;
    for (const auto& [symbol, masses] : groups) {
        const int element = elementOfSymbol[symbol];
        const vrSet allE = AtomsOfElement(mol, b, element);
        const vrSet inScope = AtomsOfElement(mol, scope, element);
        const int k = static_cast<int>(masses.size());
        bool leftOut = false;
        for (const auto& [mass, atoms] : masses) {
            if (!leftOut)
                leftOut = element == 1
                    ? IsotopeHydrogensLeaveLocantsOut(mol, named, base, b, atoms, inScope, k, hydrogenPlaces())
                    : IsotopeAtomsLeaveLocantsOut(mol, named, scope, oneElement, atoms, inScope, allE, k);
            // Locants left out list one empty entry per atom; cited ones come from the named
            // object's numbering, so without one the list stays empty.
            std::vector<SNLocant> locants;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
                if (leftOut)
                    locants.emplace_back();
                else if (named)
                    AddIsotopeLocants(mol, *named, b, base, atoms, a, locants);
            }
            std::sort(locants.begin(), locants.end());
            std::string group;
            // Left-out locants have no text: the group reads "-" nuclide and count.
            for (const SNLocant& locant : locants)
                if (!locant.IsEmpty())
                    group += (group.empty() ? "" : ",") + locant.Get();
            group += "-" + GetNuclideText(element, mass);
            group += NuclideCountText(static_cast<int>(locants.size()));
            result += group.front() == '-' ? group : "-" + group;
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
            // An ester's base name leaves its alcohol words out ("methyl DL-alaninate" has
            // "DL-alanine"): it is no name of the whole molecule to take.
            const SNPrincipalGroup* copyGroup = named->GetParentBaseChain().GetPrincipalGroup();
            if (takes && !(copyGroup && copyGroup->SubstituentNamesOutFront()))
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

std::string SNNamedObject::RefreshBaseNameIsotopeDescriptor()
{
    const std::string first = GetBaseNameIsotopeDescriptor();
    if (first.empty() || HasTrivialName() || IsSubset())
        return first;
    const vrSet parentAtoms = GetAtoms();
    m_baseNameIsotopeDescriptor = GetIsotopeString(m_ownMolecule, this, &parentAtoms, nullptr, nullptr);
    return m_baseNameIsotopeDescriptor;
}

namespace {

thread_local const SNNamedObject* g_snIsotopeCitingRoot = nullptr;

}  // namespace

SNIsotopeDescriptorsCited::SNIsotopeDescriptorsCited(const SNNamedObject& root)
    : m_before(g_snIsotopeCitingRoot)
{
    g_snIsotopeCitingRoot = &root;
}

SNIsotopeDescriptorsCited::~SNIsotopeDescriptorsCited() { g_snIsotopeCitingRoot = m_before; }

bool SNIsotopeDescriptorsCited::On() { return g_snIsotopeCitingRoot != nullptr; }

bool SNIsotopeDescriptorsCited::Cites(const SNNamedObject& named) { return g_snIsotopeCitingRoot == &named; }

const SNNamedObject* SNIsotopeDescriptorsCited::Root() { return g_snIsotopeCitingRoot; }

namespace {

thread_local bool g_snSubstituentIsotopesCited = false;
// The innermost scope, which notes the labels cited inside prefix words.
thread_local SNSubstituentIsotopesCited* g_snSubstituentIsotopesScope = nullptr;

}  // namespace

SNSubstituentIsotopesCited::SNSubstituentIsotopesCited()
    : m_before(g_snSubstituentIsotopesCited)
    , m_outer(g_snSubstituentIsotopesScope)
{
    g_snSubstituentIsotopesCited = true;
    g_snSubstituentIsotopesScope = this;
}

SNSubstituentIsotopesCited::~SNSubstituentIsotopesCited()
{
    g_snSubstituentIsotopesCited = m_before;
    g_snSubstituentIsotopesScope = m_outer;
}

vrSet SNSubstituentIsotopesCited::CitedInsidePrefixWords()
{
    return g_snSubstituentIsotopesScope
        ? g_snSubstituentIsotopesScope->m_sound - g_snSubstituentIsotopesScope->m_unsound
        : vrSet();
}

vrSet SNSubstituentIsotopesCited::NotedInsidePrefixWords()
{
    return g_snSubstituentIsotopesScope
        ? g_snSubstituentIsotopesScope->m_sound + g_snSubstituentIsotopesScope->m_unsound
        : vrSet();
}

bool SNSubstituentIsotopesCited::On() { return g_snSubstituentIsotopesCited; }

bool SNCitesBaseNameIsotopes(const SNNamedObject& named)
{
    return SNIsotopeDescriptorsCited::Cites(named) && !named.IsSubstituent() && !named.IsSubset() &&
        named.GetTopLevelBaseGroup() == &named && named.GetLabelledAtoms().Count() > 0;
}

namespace {

// Whether the base name's labels are bound to the suffix: no element of theirs is on both the
// parent's atoms and the principal atoms (hydrogen: no hydrogen place on both).
bool IsotopeLabelsBoundToSuffix(const SNNamedObject& named)
{
    const vrMolecule& mol = named.GetMolecule();
    const SNParentHydride& parent = named.GetParentBaseChain();
    const vrSet labelled = named.GetLabelledAtoms();
    const vrSet parentAtoms = named.GetAtoms();
    const vrSet principal = parent.GetAllPrincipalAtoms();
    bool suffixBound = true;
    const bool hydrogenLabel = !AtomsOfElement(mol, labelled, 1).IsEmpty();
    int onParent = 0;
    int onPrincipal = 0;
    for (int a = parentAtoms.NextMem(-1); a >= 0; a = parentAtoms.NextMem(a))
        onParent += IsotopeHydrogenCount(mol, a);
    for (int a = principal.NextMem(-1); a >= 0; a = principal.NextMem(a))
        onPrincipal += IsotopeHydrogenCount(mol, a);
    if (hydrogenLabel && onParent != 0 && onPrincipal != 0) {
        suffixBound = false;
    } else {
        vrSet covered;
        for (int a = labelled.NextMem(-1); a >= 0 && suffixBound; a = labelled.NextMem(a)) {
            if (covered.IsMem(a))
                continue;
            const vrSet alike = mol.GetAtomsOfType(mol.GetAtom(a)->GetElement(), false);
            if (!(alike & parentAtoms).IsEmpty() && !(alike & principal).IsEmpty())
                suffixBound = false;
            covered += alike;
        }
    }
    return suffixBound;
}

}  // namespace

namespace {

bool IsotopeDescriptorLocated(const std::string& descriptor);

// Whether every label lies on the parent's own atoms or on hydrogens there, none on the principal
// group's, and the descriptor gives each its locant.
bool IsotopeParentLabelsLocated(const SNNamedObject& named, const std::string& descriptor)
{
    const vrMolecule& mol = named.GetMolecule();
    const vrSet labelled = named.GetLabelledAtoms();
    const vrSet parentAtoms = named.GetAtoms();
    const vrSet principal = named.GetParentBaseChain().GetAllPrincipalAtoms();
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a)) {
        if (mol.GetAtom(a)->GetElement() != 1) {
            if (!parentAtoms.IsMem(a) || principal.IsMem(a))
                return false;
            continue;
        }
        const vrSet on = vrAlpha_AA(mol, a);
        if (!(on & principal).IsEmpty() || (on & parentAtoms).IsEmpty())
            return false;
    }
    return IsotopeDescriptorLocated(descriptor);
}

}  // namespace

std::string SNJoinIsotopeDescriptor(SNNamedObject& named, const std::string& stem, const std::string& locants,
                                    const std::string& suffix)
{
    if (!SNCitesBaseNameIsotopes(named))
        return stem + locants + suffix;
    std::string descriptor = named.RefreshBaseNameIsotopeDescriptor();
    if (descriptor.empty())
        return stem + locants + suffix;
    const vrMolecule& mol = named.GetMolecule();
    const SNParentHydride& parent = named.GetParentBaseChain();
    const vrSet labelled = named.GetLabelledAtoms();
    // Labels shared by the parent's atoms and the suffix's are bound to the suffix.
    const bool suffixBound = IsotopeLabelsBoundToSuffix(named);
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    const int kind = group ? static_cast<int>(group->GetBaseType()) : 0;
    const bool allHydrogen = AtomsOfElement(mol, labelled, 1) == labelled;
    if (!suffixBound && allHydrogen && locants.empty() && kind == baseTypeCarboxylicAmide)
        return stem + locants + suffix;
    const bool acid = group && group->GetSyntax()->IsAcid() && kind != baseTypeCarboxylicAmide &&
        kind != baseTypeCarboxylicNitrile && kind != baseTypeAldehyde;
    if (!suffix.empty() && (stem.empty() || suffixBound || (!parent.IsBenzene() && acid))) {
        // Bound to the suffix: before an acid's or halide's word ("propanoic-3,3,3-d3 acid"),
        // else after the whole suffix.
        const size_t word = suffix.find(kind == baseTypeCarboxylicAcidHalide ? " " : " acid");
        if (word == std::string::npos)
            return stem + locants + suffix + descriptor;
        std::string joined = suffix;
        joined.insert(word, descriptor);
        return stem + locants + joined;
    }
    const std::string located = descriptor;
    if (!suffix.empty() && (locants.empty() || (locants.front() != '-' && locants.front() != ' ')))
        descriptor += "-";
    // Between stem and suffix the reader takes deuterium before one alcohol's ending, where the
    // descriptor gives locants or a count ("ethan-1,1-d2-ol", "methan-d3-ol"); a bare "d" there
    // and other suffixes it does not read. Located labels of the parent's own atoms it reads
    // after the whole suffix ("4-nitrophenol-2-d", "pentan-3-amine-1-d", "benzamide-3-13C").
    if (!suffix.empty()) {
        bool deuterium = true;
        for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
            deuterium = deuterium && mol.GetAtom(a)->GetElement() == 1 && mol.GetAtom(a)->GetMassNumber() == 2;
        const std::string bare = Markup() ? "-<i>d</i>-" : "-d-";
        if (!deuterium || kind != baseTypeAlcohol || group->GetNumMatches() != 1 || parent.IsBenzene() ||
            descriptor == bare) {
            if (IsotopeParentLabelsLocated(named, located)) {
                // An acid's or halide's word still comes last ("benzene-1,2-dicarboxylic-3-d acid").
                const size_t word = suffix.find(kind == baseTypeCarboxylicAcidHalide ? " " : " acid");
                if (word == std::string::npos)
                    return stem + locants + suffix + located;
                return stem + locants + suffix.substr(0, word) + located + suffix.substr(word);
            }
            ThrowSNUnsupported("an isotope label between stem and suffix");
        }
    }
    return stem + descriptor + locants + suffix;
}

std::string SNJoinIsotopeDescriptorToNamedHydride(SNNamedObject& named, const std::string& joined)
{
    if (!SNCitesBaseNameIsotopes(named))
        return joined;
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    if (!group)
        return joined;
    const int kind = static_cast<int>(group->GetBaseType());
    const bool acid = group->GetSyntax()->IsAcid() && kind != baseTypeCarboxylicAmide &&
        kind != baseTypeCarboxylicNitrile && kind != baseTypeAldehyde && kind != baseTypeCarboxylicAcidHalide;
    const size_t word = acid ? joined.find(" acid") : std::string::npos;
    // Other suffixes take labels of an element the principal atoms lack after the whole suffix
    // ("pyrrolidine-3,4-diol-2-14C"); the rest stay uncited, and the name is refused.
    if (word == std::string::npos && !IsotopeLabelsBoundToSuffix(named))
        return joined;
    const std::string descriptor = named.RefreshBaseNameIsotopeDescriptor();
    std::string labelled = joined;
    labelled.insert(std::min(word, joined.size()), descriptor);
    return labelled;
}

namespace {

// The labels of the parent's atoms, which the base name's descriptor cites.
vrSet IsotopeLabelsOnParent(const SNNamedObject& named)
{
    const vrSet atoms = named.GetAtoms();
    return named.GetLabelledAtoms() & (atoms + IsotopeHydrogensOn(named.GetMolecule(), atoms));
}

}  // namespace

std::string SNPrincipalGroupIsotopeDescriptor(SNNamedObject& named, const std::string& base)
{
    if (!SNCitesBaseNameIsotopes(named))
        return std::string();
    const SNParentHydride& parent = named.GetParentBaseChain();
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    if (!group || named.HasTrivialName() || group->HasTrivialName())
        return std::string();
    const vrMolecule& mol = named.GetMolecule();
    const vrSet members = group->GetMemberAtoms();
    const vrSet onParent = IsotopeLabelsOnParent(named);
    const vrSet labels = (named.GetLabelledAtoms() - onParent) & (members + IsotopeHydrogensOn(mol, members));
    // Labels of the group's own atoms follow the whole base name ("ethanamine-15N"); an acid's
    // words would take them inside, which is not written. After a retained name with a letter
    // locant ("o-cresol") the name reader takes no descriptor.
    if (labels.IsEmpty() || base.find(" acid") != std::string::npos || base.rfind("<i>", 0) == 0)
        return std::string();
    return GetIsotopeString(mol, &named, &members, nullptr, &onParent);
}

namespace {

// The labelled hydrogens on atoms of `on` that are bonded to a chalcogen too: an acid's own.
vrSet IsotopeHydrogensOnChalcogens(const SNNamedObject& named, const vrSet& on)
{
    const vrMolecule& mol = named.GetMolecule();
    vrSet found;
    const vrSet hydrogens = AtomsOfElement(mol, named.GetLabelledAtoms(), 1);
    for (int h = hydrogens.NextMem(-1); h >= 0; h = hydrogens.NextMem(h)) {
        const vrSet around = vrAlpha_AA(mol, h);
        bool chalcogen = false;
        for (int a = around.NextMem(-1); a >= 0; a = around.NextMem(a))
            chalcogen = chalcogen || GetChalcogenSet().IsMem(mol.GetAtom(a)->GetElement());
        if (chalcogen && !(around & on).IsEmpty())
            found.SetMem(h);
    }
    return found;
}

vrSet IsotopeHalogensOf(const SNNamedObject& named, const vrSet& members)
{
    vrSet found;
    const vrSet labelled = named.GetLabelledAtoms() & members;
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (IsHalogenElement(named.GetMolecule().GetAtom(a)->GetElement()))
            found.SetMem(a);
    return found;
}

// The descriptor `inner` put in front of the first `separator` of the base name.
void IsotopeInsertBefore(std::string& base, const std::string& separator, const std::string& inner)
{
    const size_t at = base.find(separator);
    if (at != std::string::npos)
        base.insert(at, inner);
}

}  // namespace

std::string SNNamedObject::PlaceIsotopeDescriptor(std::string& base, const std::string& preset)
{
    if (!SNCitesBaseNameIsotopes(*this))
        return std::string();
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& labelled = GetLabelledAtoms();
    const SNParentHydride& parent = GetParentBaseChain();
    const SNFunctionalGroup* group = IsotopePrincipalGroup(*this);
    const vrSet principal = parent.GetAllPrincipalAtoms();
    const bool p1 = !(principal & labelled).IsEmpty();
    const bool p2 = !(IsotopeHydrogensOn(mol, principal) & labelled).IsEmpty();
    const vrSet members = group ? group->GetMemberAtoms() : vrSet();
    const vrSet baseAtoms = GetAtoms() + members;
    // The labels the base name's own descriptor cites are not cited twice.
    const vrSet onParent = IsotopeLabelsOnParent(*this);
    auto iso = [&](const vrSet& scope, const vrSet* restrict, const vrSet* exclude) {
        vrSet excluded = onParent;
        if (exclude)
            excluded += *exclude;
        return GetIsotopeString(mol, this, &scope, restrict, &excluded);
    };
    // After a retained name with a letter locant ("o-cresol") the name reader takes no descriptor.
    const bool letterLocant = base.rfind("<i>", 0) == 0;
    std::string descriptor;
    if (m_baseNameIsotopeDescriptor.empty()) {
        // A retained group word cites its labels itself.
        if (group && group->HasTrivialName() && preset.empty())
            return std::string();
        // A hydroxy-type substituent's labels are its group's (only substituents get here).
        if (IsSubstituent() && group && group->GetBaseType() == baseTypeAlcohol && GetNumAtoms() == 0) {
            group->FindSubstituents(parent);
            const std::vector<const SNNamedObjectSubstituent*> objects = IsotopeGroupSubstituents(*group);
            return objects.empty() ? GetIsotopeString(mol, this, &members, nullptr, nullptr)
                                   : IsotopeStringOfGroupSubstituent(*objects.front());
        }
        const int kind = group ? static_cast<int>(group->GetBaseType()) : 0;
        if (group && base != "benzidine" &&
            (kind == baseTypeAmmonium || kind == baseTypeAmine ||
             (!HasTrivialName() && !group->HasTrivialName() && (p1 || p2)))) {
            // The acid's stem takes the group's labels; its own hydrogens follow the name.
            if (base.find(" acid") != std::string::npos) {
                const vrSet acidHydrogens = IsotopeHydrogensOnChalcogens(*this, members);
                IsotopeInsertBefore(base, " acid", iso(members, nullptr, &acidHydrogens));
                descriptor = iso(members, &acidHydrogens, nullptr);
            } else if (!letterLocant) {
                descriptor = iso(members, nullptr, nullptr);
            }
            m_baseNameIsotopeDescriptor = descriptor;
            return descriptor;
        }
        // Before the acid's or halide's word the labels of the rest, after the name those of the
        // halogen or the acid's own hydrogens.
        const bool halide = kind == baseTypeCarboxylicAcidHalide;
        const std::string separator = halide ? " " : " acid";
        if (!group || base.find(separator) == std::string::npos)
            return letterLocant ? std::string() : iso(baseAtoms, nullptr, nullptr);
        const vrSet own = halide ? IsotopeHalogensOf(*this, members) : IsotopeHydrogensOnChalcogens(*this, members);
        IsotopeInsertBefore(base, separator, iso(baseAtoms, nullptr, &own));
        return iso(baseAtoms, &own, nullptr);
    }
    if (HasTrivialName() || !group || group->HasTrivialName() || !(p1 || p2))
        return std::string();
    const std::string& cited = m_baseNameIsotopeDescriptor;
    if (letterLocant)
        return std::string();
    // An acid's word takes its stem's labels inside; the labels of its own atoms other than its
    // hydrogens are not written there (the reader takes them for the stem's).
    if (base.find(" acid") != std::string::npos) {
        const vrSet acidHydrogens = IsotopeHydrogensOnChalcogens(*this, members);
        return iso(members, &acidHydrogens, nullptr);
    }
    return !cited.empty() && base.find(cited) == std::string::npos ? iso(members + GetAtoms(), nullptr, nullptr)
                                                                   : iso(members, nullptr, nullptr);
}

namespace {

const SNFunctionalGroup* IsotopeRetainedWordGroup(const SNNamedObject& named)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    return group && group->HasTrivialName() && !group->NameBaseChain() ? group : nullptr;
}

// The labelled hydrogens on the group's chalcogen atoms: an acid's own hydrogens.
vrSet IsotopeAcidHydrogens(const SNNamedObject& named, const SNFunctionalGroup& group)
{
    const vrMolecule& mol = named.GetMolecule();
    vrSet chalcogens;
    const vrSet members = group.GetMemberAtoms();
    for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
        if (GetChalcogenSet().IsMem(mol.GetAtom(a)->GetElement()))
            chalcogens.SetMem(a);
    return named.GetLabelledAtoms() & IsotopeHydrogensOn(mol, chalcogens);
}

}  // namespace

std::string SNTrivialGroupIsotopeDescriptor(const SNNamedObject& named)
{
    const SNFunctionalGroup* group = SNCitesBaseNameIsotopes(named) ? IsotopeRetainedWordGroup(named) : nullptr;
    if (!group)
        return std::string();
    vrSet scope = named.GetAtoms();
    scope += named.GetParentBaseChain().GetAllPrincipalAtoms();
    const vrSet acidHydrogens = IsotopeAcidHydrogens(named, *group);
    return GetIsotopeString(named.GetMolecule(), &named, &scope, nullptr, &acidHydrogens);
}

std::string SNWithTrivialGroupIsotopes(const SNNamedObject& named, const std::string& word)
{
    const SNFunctionalGroup* group = SNCitesBaseNameIsotopes(named) ? IsotopeRetainedWordGroup(named) : nullptr;
    if (!group)
        return word;
    const std::string descriptor = SNTrivialGroupIsotopeDescriptor(named);
    std::string labelled = word;
    const size_t acid = word.find(" acid");
    labelled.insert(std::min(acid, word.size()), descriptor);
    // The acid's own hydrogens follow its word ("acetic acid-d"); the reader takes a label there
    // for theirs.
    const vrSet acidHydrogens = IsotopeAcidHydrogens(named, *group);
    if (!acidHydrogens.IsEmpty()) {
        if (acid == std::string::npos)
            ThrowSNUnsupported("an isotope label on the acid's hydrogen");
        const vrSet principal = named.GetParentBaseChain().GetAllPrincipalAtoms();
        labelled += GetIsotopeString(named.GetMolecule(), &named, &principal, &acidHydrogens, nullptr);
    }
    return labelled;
}

namespace {

// A text as the full name writes it: without markup where the options ask for plain text.
std::string SNIsotopeAsWritten(const SNNamedObject& root, std::string text)
{
    if (!Markup())
        root.MakePlainText(text);
    return text;
}

}  // namespace

namespace {

// Whether a descriptor cites locants: digits outside its mass numbers and counts.
bool IsotopeDescriptorLocated(const std::string& descriptor)
{
    if (!Markup()) {
        // Plain text: a locant list ends at a hyphen or a comma; a mass number meets its symbol.
        for (size_t t = 1; t < descriptor.size(); ++t)
            if (std::isdigit(static_cast<unsigned char>(descriptor[t - 1])) &&
                (descriptor[t] == '-' || descriptor[t] == ','))
                return true;
        return false;
    }
    std::string bare = descriptor;
    for (const char* tag : {"<sub>", "<sup>"})
        for (size_t at = bare.find(tag); at != std::string::npos; at = bare.find(tag))
            bare.erase(at, bare.find('>', bare.find("</", at)) + 1 - at);
    return bare.find_first_of("0123456789") != std::string::npos;
}

// The labels a place carries, highest element and mass first: the place of more, or of higher,
// labels takes the lower locant among places alike but for their labels.
std::vector<std::pair<int, int>> IsotopePlaceLabels(const vrMolecule& mol, const vrSet& labelled, int place)
{
    std::vector<std::pair<int, int>> labels;
    if (labelled.IsMem(place))
        labels.emplace_back(mol.GetAtom(place)->GetElement(), mol.GetAtom(place)->GetMassNumber());
    for (int k = 0; k < vrNatch(mol, place); ++k)
        if (const int h = vrAatch(mol, place, k); labelled.IsMem(h) && mol.GetAtom(h)->GetElement() == 1)
            labels.emplace_back(1, mol.GetAtom(h)->GetMassNumber());
    std::sort(labels.rbegin(), labels.rend());
    return labels;
}

// Cited locants stand only where no place alike but for its labels, with a lower locant, carries
// fewer or lower labels (propanone labelled at one methyl would read "3"; "pentane-1,1,5-d3"
// stands). A substituent's attachment atoms stay apart from the rest (the symmetry sees charges,
// not mass numbers).
bool IsotopeLocantsLowest(const SNNamedObject& named, const vrSet& labelled)
{
    const vrMolecule& mol = named.GetMolecule();
    const SNParentHydride& parent = named.GetParentBaseChain();
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (mol.GetAtom(a)->GetElement() == 1)
            kept.SetMem(a, false);
    std::vector<int> toCopy;
    std::vector<int> fromCopy;
    vrMolecule blind(mol, kept, nullptr, &toCopy, nullptr, &fromCopy, nullptr);
    for (int a = 0; a < blind.GetNA(); ++a)
        blind.GetAtom(a)->SetMassNumber(0);
    if (named.IsSubstituent()) {
        const vrSet& attachment = named.GetAttachmentAtoms();
        for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
            if (toCopy[static_cast<size_t>(a)] >= 0)
                blind.GetAtom(toCopy[static_cast<size_t>(a)])->SetCharge(1);
    }
    blind.Modified();
    const vrSet chain = parent.GetChainAtoms();
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a)) {
        const int carrier = mol.GetAtom(a)->GetElement() == 1 ? vrAlpha_AA(mol, a).NextMem(-1) : a;
        if (carrier < 0 || !chain.IsMem(carrier) || toCopy[static_cast<size_t>(carrier)] < 0)
            continue;
        const SNLocant own = parent.GetAtomLocant(carrier);
        const std::vector<std::pair<int, int>> carried = IsotopePlaceLabels(mol, labelled, carrier);
        const vrSet& alike = blind.GetSymmetry(8, 0)->AtomsEquivalentTo(toCopy[static_cast<size_t>(carrier)]);
        for (int e = alike.NextMem(-1); e >= 0; e = alike.NextMem(e)) {
            const int other = fromCopy[static_cast<size_t>(e)];
            if (chain.IsMem(other) && parent.GetAtomLocant(other) < own &&
                IsotopePlaceLabels(mol, labelled, other) < carried)
                return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// The labels a substituent's own descriptor cites: those of its parent's atoms and the hydrogens
// on them; a one-atom prefix ("iodo") is its atom.
vrSet IsotopeSubstituentOwnLabels(const SNNamedObject& named)
{
    if (named.GetMolecule().GetNA() == 1)
        return named.GetLabelledAtoms();
    return IsotopeLabelsOnParent(named);
}

// Whether the reader takes a descriptor of several nuclides apart: no nuclide without locants
// after one with them ("quinoline-8a-13C-15N"), no fusion locant ("-10b-13C-4-15N", where "10b-13"
// is not read); "-2-13C-1-15N", "-1,2-13C2-1,1-d2" and "-13C-15N" it reads.
bool IsotopeNuclidesTakenApart(const std::string& descriptor)
{
    // Plain text, its nuclides not marked: one nuclide only (a mass number meets its symbol).
    if (descriptor.find('<') == std::string::npos) {
        int symbols = 0;
        for (size_t t = 1; t < descriptor.size(); ++t)
            symbols += std::isdigit(static_cast<unsigned char>(descriptor[t - 1])) &&
                    std::isupper(static_cast<unsigned char>(descriptor[t]))
                ? 1
                : 0;
        for (const char* letter : {"-d", "-t"})
            for (size_t at = descriptor.find(letter); at != std::string::npos; at = descriptor.find(letter, at + 1))
                symbols += at + 2 == descriptor.size() || !std::isalpha(static_cast<unsigned char>(descriptor[at + 2]));
        return symbols < 2;
    }
    int nuclides = 0;
    bool located = false, unlocatedAfter = false, letterLocant = false;
    for (size_t at = 0; at < descriptor.size(); ++at) {
        const bool mass = descriptor.compare(at, 5, "<sup>") == 0;
        const bool hydrogen = descriptor.compare(at, 8, "<i>d</i>") == 0 || descriptor.compare(at, 8, "<i>t</i>") == 0;
        if (!mass && !hydrogen)
            continue;
        ++nuclides;
        const bool here = at >= 2 && descriptor[at - 1] == '-' && descriptor[at - 2] != '>';
        // The reader takes a d or t only after its own locants once another nuclide stands
        // before it ("-13C-d3" is not read).
        unlocatedAfter = unlocatedAfter || (located && !here) || (hydrogen && !here && nuclides > 1);
        letterLocant = letterLocant || (here && std::isalpha(static_cast<unsigned char>(descriptor[at - 2])));
        located = located || here;
        // Past the nuclide's symbol, so that its mass number's digits are not read as locants.
        at = descriptor.find("</i>", at + 3);
        if (at == std::string::npos)
            break;
    }
    return nuclides < 2 || (!unlocatedAfter && !letterLocant);
}

// Whether a substituent's descriptor `text` places its own labels as the name reader takes
// them: at the lowest locants of places alike, and, without locants, on the one atom that can
// carry them (the reader takes the first places of the element: "methyl-d", "ethyl-d3" only
// where every hydrogen of the ethyl is labelled).
bool IsotopeSubstituentCitationSound(const SNNamedObject& sub, const vrSet& own, const std::string& text)
{
    if (!IsotopeNuclidesTakenApart(text))
        return false;
    const vrMolecule& sm = sub.GetMolecule();
    if (sm.GetNA() == 1)
        return true;
    if (!IsotopeLocantsLowest(sub, own))
        return false;
    if (IsotopeDescriptorLocated(text))
        return true;
    const vrSet atoms = sub.GetAtoms();
    for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a)) {
        const int element = sm.GetAtom(a)->GetElement();
        int places = 0;
        int carriers = 0;
        // The bond to the parent holds no hydrogen place.
        for (int x = atoms.NextMem(-1); x >= 0; x = atoms.NextMem(x)) {
            const int here = element != 1
                ? (sm.GetAtom(x)->GetElement() == element ? 1 : 0)
                : IsotopeHydrogenCount(sm, x) - (sub.GetAttachmentAtoms().IsMem(x) ? sub.GetBaseBondOrder(x) : 0);
            places += here;
            carriers += here > 0 ? 1 : 0;
        }
        if (places != AtomsOfElement(sm, own, element).Count() && (element != 1 || carriers != 1))
            return false;
    }
    return true;
}

// The atom's number in the whole molecule whose labels are being cited; -1 where the object
// belongs to another tree (a copy named on its own).
int IsotopeNumberInCitingRoot(const SNNamedObject& named, int number)
{
    const SNNamedObject* object = &named;
    while (number >= 0 && object->IsSubstituent()) {
        const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(object);
        if (!substituent)
            return -1;
        const std::vector<int>& map = substituent->GetSubToMoleculeAtoms();
        number = static_cast<size_t>(number) < map.size() ? map[static_cast<size_t>(number)] : -1;
        object = object->GetParent();
    }
    return number >= 0 && SNIsotopeDescriptorsCited::Cites(*object) ? number : -1;
}

}  // namespace

std::string SNSubstituentIsotopeDescriptor(const SNNamedObject& named, const std::string* before)
{
    if (!SNSubstituentIsotopesCited::On() || !SNIsotopeDescriptorsCited::On() || !named.IsSubstituent() ||
        named.GetLabelledAtoms().IsEmpty())
        return std::string();
    const vrMolecule& mol = named.GetMolecule();
    const vrSet own = IsotopeSubstituentOwnLabels(named);
    if (own.IsEmpty())
        return std::string();
    const vrSet atoms = named.GetAtoms();
    std::string text = mol.GetNA() == 1 ? GetIsotopeString(mol, nullptr, nullptr, nullptr, nullptr)
                                        : GetIsotopeString(mol, &named, &atoms, nullptr, nullptr);
    // The labels are noted as cited where the prefix is a part of another prefix's word, named on
    // an object the substituent tree does not keep ("(phenyl-2-13C)oxy").
    if (g_snSubstituentIsotopesScope && !text.empty()) {
        // After a divalent prefix ("methylene-d") the name reader takes no descriptor.
        const bool sound = !(before && before->size() >= 3 && before->compare(before->size() - 3, 3, "ene") == 0) &&
            IsotopeSubstituentCitationSound(named, own, text);
        for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
            if (const int outer = IsotopeNumberInCitingRoot(named, a); outer >= 0)
                (sound ? g_snSubstituentIsotopesScope->m_sound : g_snSubstituentIsotopesScope->m_unsound).SetMem(outer);
    }
    return text;
}

namespace {

// Whether the labels of a group, cited without locants, stand where the reader puts them: it
// fills the first places of each element, so every place of a labelled element in the group
// carries the one label of its element, or, for hydrogen, the labelled ones sit on one atom.
bool IsotopeGroupLabelsPlaceable(const vrMolecule& mol, const vrSet& group, const vrSet& labelled)
{
    std::map<int, std::set<int>> masses;
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        masses[mol.GetAtom(a)->GetElement()].insert(mol.GetAtom(a)->GetMassNumber());
    for (const auto& [element, of] : masses) {
        if (of.size() != 1)
            return false;
        if (element != 1) {
            if (AtomsOfElement(mol, labelled, element).Count() != AtomsOfElement(mol, group, element).Count())
                return false;
            continue;
        }
        int carriers = 0;
        int places = 0;
        for (int x = group.NextMem(-1); x >= 0; x = group.NextMem(x))
            if (const int here = mol.GetAtom(x)->GetElement() == 1 ? 0 : IsotopeHydrogenCount(mol, x); here > 0) {
                ++carriers;
                places += here;
            }
        if (carriers != 1 && places != AtomsOfElement(mol, labelled, 1).Count())
            return false;
    }
    return true;
}

// Whether the object is a group on the aryl group a benzyl-like substituent is named from: the
// aryl holds every atom of that substituent but its attachment carbon, an open-chain carbon
// that carries nothing else but hydrogens.
bool IsotopeOnBenzylsAryl(const SNNamedObject& named)
{
    const auto* aryl = dynamic_cast<const SNNamedObjectSubstituent*>(named.GetParent());
    const auto* holder = aryl ? dynamic_cast<const SNNamedObjectSubstituent*>(aryl->GetParent()) : nullptr;
    if (!aryl || !holder || aryl == &named || holder == aryl)
        return false;
    const vrMolecule& mol = holder->GetMolecule();
    const vrSet& attachment = holder->SNParentSubstituent::GetAttachmentAtoms();
    const int first = attachment.Count() == 1 ? attachment.NextMem(-1) : -1;
    if (first < 0 || mol.GetAtom(first)->GetElement() != 6 || vrIsAtomInRing(mol, first))
        return false;
    vrSet rest;
    rest.FillRange(0, mol.GetNA() - 1);
    for (const int a : aryl->GetSubToMoleculeAtoms())
        if (a >= 0)
            rest.SetMem(a, false);
    vrSet carbon;
    carbon.SetMem(first);
    return (rest - carbon - IsotopeHydrogensOn(mol, carbon)).IsEmpty();
}

}  // namespace

bool SNLabelsOnlyOnGroupSulfur(const vrMolecule& group, const vrSet& labelled, const std::string& word)
{
    const auto endsWith = [&](const std::string& end) {
        return word.size() > end.size() && word.compare(word.size() - end.size(), end.size(), end) == 0;
    };
    if (labelled.Count() != 1 || !(endsWith("sulfanyl") || endsWith("sulfonyl") || endsWith("sulfinyl")) ||
        endsWith("disulfanyl"))
        return false;
    const int s = labelled.NextMem(-1);
    return group.GetAtom(s)->GetElement() == 16 && group.GetAtomsOfType(16, false).Count() == 1;
}

bool SNNameWithLoneSulfurLabel(const vrMolecule& mol, std::string& name, bool (*road)(const vrMolecule&, std::string&))
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    const int s = labelled.Count() == 1 ? labelled.NextMem(-1) : -1;
    if (s < 0 || mol.GetAtom(s)->GetElement() != 16 || mol.GetAtomsOfType(16, false).Count() != 1)
        return road(mol, name);
    vrMolecule bare(mol);
    bare.GetAtom(s)->SetMassNumber(0);
    bare.Modified();
    if (!road(bare, name))
        return false;
    const auto endsWith = [&](const std::string& end) {
        return name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    // The molecule's one sulfur is the suffix's: the suffix ends the name.
    const std::string nuclide = "-" + GetNuclideText(16, mol.GetAtom(s)->GetMassNumber());
    if (endsWith("sulfonic acid") || endsWith("sulfinic acid"))
        name.insert(name.size() - 5, nuclide);
    else if (endsWith("thiol") || endsWith("sulfonamide") || endsWith("sulfinamide"))
        name += nuclide;
    else
        ThrowSNUnsupported("an isotope label in this position");
    return true;
}

std::string SNGroupWordIsotopeDescriptor(const SNNamedObject& named)
{
    if (!SNSubstituentIsotopesCited::On() || !SNIsotopeDescriptorsCited::On() || !named.IsSubstituent() ||
        named.GetLabelledAtoms().IsEmpty())
        return std::string();
    // A substituted benzyl names itself from its ring's aryl group and cites that group's labels
    // with its own ("(4-cyanobenzyl-15N)"): the word on the aryl cites none.
    if (IsotopeOnBenzylsAryl(named))
        return std::string();
    const vrMolecule& mol = named.GetMolecule();
    vrSet group;
    group.FillRange(0, mol.GetNA() - 1);
    if (!IsotopeGroupLabelsPlaceable(mol, group, named.GetLabelledAtoms()))
        return std::string();
    return GetIsotopeString(mol, nullptr, nullptr, nullptr, nullptr);
}

std::string SNAminoPrefixIsotopeDescriptor(const SNNamedObject& named, int nitrogen)
{
    // A substituted benzyl cites its aryl's labels with its own descriptor ("(4-(methylamino)benzyl-15N)").
    if (!SNSubstituentIsotopesCited::On() || !SNIsotopeDescriptorsCited::On() || !named.IsSubstituent() ||
        IsotopeOnBenzylsAryl(named))
        return std::string();
    const vrMolecule& mol = named.GetMolecule();
    const vrAtom* atom = mol.GetAtom(nitrogen);
    vrSet on;
    on.SetMem(nitrogen);
    // A hydrogen label after the word would go to the first hydrogen place the reader meets.
    if (atom->GetElement() != 7 || atom->GetMassNumber() == 0 ||
        !(IsotopeHydrogensOn(mol, on) & named.GetLabelledAtoms()).IsEmpty())
        return std::string();
    return "-" + GetNuclideText(7, atom->GetMassNumber());
}

namespace {

// Whether a word's name (with markup) cites a label where the reader does not place it: after a
// divalent prefix ("methylene-d", "(phenylmethylene-13C)amino").
bool IsotopeWordLabelUnread(const std::string& name)
{
    for (size_t at = name.find("ene-"); at != std::string::npos; at = name.find("ene-", at + 1)) {
        size_t next = at + 4;
        while (next < name.size() && (std::isdigit(static_cast<unsigned char>(name[next])) || name[next] == ','))
            ++next;
        if (next < name.size() && name[next] == '-')
            ++next;
        if (name.compare(next, 5, "<sup>") == 0 || name.compare(next, 3, "<i>") == 0)
            return true;
    }
    return false;
}

// The labels the substituents' descriptors cite, in the outermost molecule's numbers; false where
// a substituent's labels are not in its name as cited, or stand where a place alike but for its
// label has a lower locant. `byWords` takes the labels of groups named by a word of their own
// (an acyl group from its acid's name: "(4-nitrobenzoyl-2-13C)amino"), whose name, checked as
// the whole name of that acid, cites each label of the group once.
bool IsotopeSubstituentLabelsCited(const SNNamedObject& named, vrSet& cited, vrSet& byWords)
{
    // The parent's substituents, then, where the parent holds no label of its own, those on its
    // principal group's atoms (an amine's N-groups: "N-(2-((amino-d2)methyl)thiazol-5-yl)pyridin-2-amine").
    std::vector<const SNParentSubstituent*> substituents;
    for (const auto& [atom, list] : named.GetParentBaseChain().GetSubstituents())
        substituents.insert(substituents.end(), list.begin(), list.end());
    if (const SNPrincipalGroup* group = named.GetParentBaseChain().GetPrincipalGroup();
        group && group->HasSubstituents() && IsotopeLabelsOnParent(named).IsEmpty())
        for (const SNParentSubstituent* substituent : group->GetSubstituents())
            if (std::find(substituents.begin(), substituents.end(), substituent) == substituents.end())
                substituents.push_back(substituent);
    for (const SNParentSubstituent* substituent : substituents) {
        const auto* object = dynamic_cast<const SNNamedObjectSubstituent*>(substituent);
        if (!object || substituent->IsIsotopicHydrogen())
            continue;
        auto& sub = const_cast<SNNamedObjectSubstituent&>(*object);
        const vrSet own = IsotopeSubstituentOwnLabels(sub);
        if (own.IsEmpty() && sub.GetLabelledAtoms().IsEmpty())
            continue;
        // A compound prefix over a ring block ("4-chlorobenzyl") holds its substituents' atoms.
        if (sub.IsSubstitutedBenzyl())
            return false;
        vrSet inner;
        if (sub.GetMolecule().GetNA() > 1 && !IsotopeSubstituentLabelsCited(sub, inner, byWords))
            return false;
        const std::string full = sub.GetStructureName(false, nullptr, nullptr, nullptr);
        // Labels a prefix inside the word's name cited are judged by that prefix.
        const vrSet notedInside = SNSubstituentIsotopesCited::NotedInsidePrefixWords();
        vrSet rest;
        for (int a = sub.GetLabelledAtoms().NextMem(-1); a >= 0; a = sub.GetLabelledAtoms().NextMem(a))
            if (const int outer = SNOutermostNumber(sub, a, false); outer >= 0 && !own.IsMem(a) &&
                !inner.IsMem(outer) && !byWords.IsMem(outer) && !notedInside.IsMem(outer))
                rest.SetMem(outer);
        if (!rest.IsEmpty() && SNRoadNameCitesEveryLabel(sub.GetMolecule(), full) && !IsotopeWordLabelUnread(full))
            byWords += rest;
        if (!own.IsEmpty()) {
            const std::string text = SNSubstituentIsotopeDescriptor(sub);
            const size_t at = text.empty() ? std::string::npos : full.find(text);
            // After a divalent prefix ("methylene-d") the name reader takes no descriptor.
            if (at == std::string::npos || (at >= 3 && full.compare(at - 3, 3, "ene") == 0))
                return false;
            if (!IsotopeSubstituentCitationSound(sub, own, text))
                return false;
            for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
                if (const int outer = SNOutermostNumber(sub, a, false); outer >= 0) {
                    // One label cited twice: by the prefix and by a prefix inside it.
                    if (inner.IsMem(outer))
                        return false;
                    cited.SetMem(outer);
                }
        }
        cited += inner;
    }
    return true;
}

}  // namespace

// Retained words whose atoms the name reader numbers only in part: "isobutyr" and "pival" number
// C1 and C2, not the methyls ("isobutyric-3-13C acid" is not read); "cinnam" numbers its ring
// from 1, not its chain; the methyl of "methacryl" has no locant at all. True where the written
// name cites no label such a word does not place.
bool SNIsotopeRetainedWordLocantsRead(const std::string& name)
{
    static const std::pair<const char*, int> kPartlyNumbered[] = {
        {"isobutyr", 2}, {"pival", 2}, {"cinnam", 0}, {"methacryl", -1}};

    for (const auto& [stem, highest] : kPartlyNumbered)
        for (size_t at = name.find(stem); at != std::string::npos; at = name.find(stem, at + 1)) {
            size_t end = at + std::char_traits<char>::length(stem);
            while (end < name.size() && std::islower(static_cast<unsigned char>(name[end])))
                ++end;
            const bool located =
                end + 1 < name.size() && name[end] == '-' && std::isdigit(static_cast<unsigned char>(name[end + 1]));
            // Every label on "cinnamic acid" is misplaced by its ring numbering; one on the
            // methyl of "methacrylic acid" would be dropped.
            if (highest == 0 || (highest < 0 && !located))
                return false;
            for (size_t i = end + 1; located && i < name.size() && name[i] != '-'; ++i) {
                if (!std::isdigit(static_cast<unsigned char>(name[i])))
                    continue;
                size_t last = i;
                while (last < name.size() && std::isdigit(static_cast<unsigned char>(name[last])))
                    ++last;
                if (highest > 0 && std::stoi(name.substr(i, last - i)) > highest)
                    return false;
                i = last - 1;
            }
        }
    return true;
}

namespace {

// The labelled hydrogens on the chalcogens of an acid group that names the molecule.
vrSet IsotopeAcidHydrogensOfName(const SNNamedObject& root)
{
    const SNFunctionalGroup* group = IsotopePrincipalGroup(root);
    if (!group || !group->GetSyntax()->IsAcid() || !IsotopeCarboxylicKind(group->GetBaseType()))
        return vrSet();
    return IsotopeHydrogensOnChalcogens(root, group->GetMemberAtoms());
}

// Whether the acid's labelled hydrogens stand as the reader takes them: after the acid's word at
// the end of the name, without locants, so every hydrogen of the acid's chalcogens must carry
// the one label (the reader labels the first ones it meets).
bool IsotopeAcidHydrogensCited(SNNamedObject& root, const vrSet& acidHydrogens)
{
    const vrMolecule& mol = root.GetMolecule();
    const SNFunctionalGroup* group = IsotopePrincipalGroup(root);
    const vrSet members = group->GetMemberAtoms();
    int places = 0;
    for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
        if (GetChalcogenSet().IsMem(mol.GetAtom(a)->GetElement()))
            places += IsotopeHydrogenCount(mol, a);
    std::set<int> masses;
    for (int h = acidHydrogens.NextMem(-1); h >= 0; h = acidHydrogens.NextMem(h))
        masses.insert(mol.GetAtom(h)->GetMassNumber());
    if (places != acidHydrogens.Count() || masses.size() != 1)
        return false;
    const std::string text = SNIsotopeAsWritten(root, GetIsotopeString(mol, &root, &members, &acidHydrogens, nullptr));
    const std::string ending = " acid" + text;
    const std::string full = root.GetStructureName(false, nullptr, nullptr, nullptr);
    return full.size() >= ending.size() && full.compare(full.size() - ending.size(), ending.size(), ending) == 0;
}

int AcidCarbonOfHydroxy(const vrMolecule& mol, int o);

// The hydroxy oxygens of carboxylic acid groups, as the name reader finds them: a neutral oxygen
// with a hydrogen, single-bonded to its one other neighbour, a carbon with a double bond to a
// chalcogen.
int IsotopeCarboxylicHydroxyCount(const vrMolecule& mol) { return IsotopeCarboxylicHydroxyOxygens(mol).Count(); }

vrSet IsotopeCarboxylicHydroxyOxygens(const vrMolecule& mol)
{
    vrSet found;
    for (int o = 0; o < mol.GetNA(); ++o) {
        const vrAtom* atom = mol.GetAtom(o);
        if (atom->GetElement() != 8 || atom->GetCharge() != 0)
            continue;
        int carbon = -1;
        bool single = true;
        bool hydrogen = vrNumImplicitHydrogens(mol, o) > 0;
        for (int k = 0; k < vrNatch(mol, o); ++k) {
            const int x = vrAatch(mol, o, k);
            if (mol.GetAtom(x)->GetElement() == 1) {
                hydrogen = true;
                continue;
            }
            single = single && carbon < 0 && mol.GetBond(vrBatch(mol, o, k))->GetCode() == vrBondCodes::Single;
            carbon = x;
        }
        if (hydrogen && single && carbon >= 0 && mol.GetAtom(carbon)->GetElement() == 6 &&
            AcidCarbonOfHydroxy(mol, o) == carbon)
            found.SetMem(o);
    }
    return found;
}

// One labelled chalcogen of the one acid group, cited before the acid's word: where every atom
// of its element in the molecule belongs to that group, or, for an oxygen, where the group is
// the molecule's one carboxylic acid and its label ends the name before the word ("hexanoic-18O
// acid"), which the reader gives that acid's oxygen.
bool IsotopeAcidOxygenCited(SNNamedObject& root, const SNFunctionalGroup& group, const vrSet& onGroup)
{
    const vrMolecule& mol = root.GetMolecule();
    const vrSet members = group.GetMemberAtoms();
    if (onGroup.Count() != 1)
        return false;
    const vrAtom* label = mol.GetAtom(onGroup.NextMem(-1));
    const int element = label->GetElement();
    const std::string full = root.GetStructureName(false, nullptr, nullptr, nullptr);
    if (const vrSet hydroxy = IsotopeCarboxylicHydroxyOxygens(mol); group.GetNumMatches() != 1 || hydroxy.Count() > 1) {
        // Acids alike ("butanedioic-18O acid"), of the group or of prefixes: the reader gives the
        // label to any of them, the molecule's one label.
        if ((element != 8 && (element != 6 || !IsotopeCarboxyCarbon(mol, group, onGroup.NextMem(-1)))) ||
            root.GetLabelledAtoms().Count() != 1 || !IsotopeCarboxylicAcidsAlike(mol, hydroxy))
            return false;
        const std::string ending =
            SNIsotopeAsWritten(root,
                               (element == 8 ? "-" : "-carboxy-") + GetNuclideText(element, label->GetMassNumber())) +
            " acid";
        return full.find(ending) == full.rfind(ending) && full.size() > ending.size() &&
            full.compare(full.size() - ending.size(), ending.size(), ending) == 0;
    }
    if ((mol.GetAtomsOfType(element, false) - members).IsEmpty()) {
        const std::string text = SNIsotopeAsWritten(root, GetIsotopeString(mol, &root, &members, &onGroup, nullptr));
        return !text.empty() && full.find(text + " acid") != std::string::npos && full.find(text) == full.rfind(text);
    }
    if ((element != 8 && element != 6) || IsotopeCarboxylicHydroxyCount(mol) != 1)
        return false;
    const std::string nuclide = GetNuclideText(element, label->GetMassNumber());
    const std::string text = SNIsotopeAsWritten(root, (element == 8 ? "-" : "-carboxy-") + nuclide);
    const std::string ending = text + " acid";
    return full.find(text) == full.rfind(text) && full.size() > ending.size() &&
        full.compare(full.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

namespace {

// `insidePrefixWords` tells whether labels cited inside another prefix's word were counted.
bool IsotopeLabelsCitedAt(SNNamedObject& root, bool& insidePrefixWords)
{
    if (!SNCitesBaseNameIsotopes(root))
        return false;
    const vrMolecule& mol = root.GetMolecule();
    const SNParentHydride& parent = root.GetParentBaseChain();
    // The acid's own hydrogens are cited after the whole name; the other labels are judged below.
    const vrSet acidHydrogens = IsotopeAcidHydrogensOfName(root);
    if (!acidHydrogens.IsEmpty() && !IsotopeAcidHydrogensCited(root, acidHydrogens))
        return false;
    const vrSet labelled = root.GetLabelledAtoms() - acidHydrogens;
    const vrSet onParent = IsotopeLabelsOnParent(root) - acidHydrogens;
    {
        std::string written = root.GetStructureName(false, nullptr, nullptr, nullptr);
        root.MakePlainText(written);
        if (!SNIsotopeRetainedWordLocantsRead(written))
            return false;
    }
    // Labels of substituents are cited by their prefixes ("(iodo-125I)", "(methyl-d3)").
    vrSet bySubstituents;
    vrSet insideWords;
    if (SNSubstituentIsotopesCited::On() && !IsotopeSubstituentLabelsCited(root, bySubstituents, insideWords))
        return false;
    // A retained name of the whole ("glycine") holds no prefix of the tree: a prefix's labels are
    // cited only where its word stands in the name.
    if (!bySubstituents.IsEmpty()) {
        const std::string whole = root.GetStructureName(false, nullptr, nullptr, nullptr);
        for (const auto& [atom, list] : parent.GetSubstituents())
            for (const SNParentSubstituent* substituent : list)
                if (const auto* object = dynamic_cast<const SNNamedObjectSubstituent*>(substituent); object &&
                    !substituent->IsIsotopicHydrogen() && !object->GetLabelledAtoms().IsEmpty() &&
                    whole.find(const_cast<SNNamedObjectSubstituent*>(object)->GetStructureName(
                        false, nullptr, nullptr, nullptr)) == std::string::npos)
                    return false;
    }
    vrSet onGroup = labelled - onParent;
    if (SNSubstituentIsotopesCited::On())
        insideWords += SNSubstituentIsotopesCited::CitedInsidePrefixWords();
    for (int a = onGroup.NextMem(-1); a >= 0; a = onGroup.NextMem(a))
        if (bySubstituents.IsMem(a)) {
            onGroup.SetMem(a, false);
        } else if (insideWords.IsMem(a)) {
            onGroup.SetMem(a, false);
            insidePrefixWords = true;
        }
    if (onParent.IsEmpty() && onGroup.IsEmpty())
        return !bySubstituents.IsEmpty() || !acidHydrogens.IsEmpty() || insidePrefixWords;
    if (!onGroup.IsEmpty()) {
        // Only other elements than hydrogen on the group's atoms: the reader takes a hydrogen
        // label after the name for one on the parent ("ethanamine-d2").
        // So are the labelled hydrogens of an amine's nitrogen ("pyridin-2-amine-N,N-d2").
        const auto* principal = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        const bool amine = principal && principal->GetBaseType() == baseTypeAmine;
        if (!principal ||
            !(onGroup - principal->GetMemberAtoms() -
              (amine ? IsotopeHydrogensOn(mol, principal->GetMemberAtoms()) : vrSet()))
                 .IsEmpty())
            return false;
        // A label on an acid's oxygen stands before its word ("acetic-18O acid"), where the
        // reader takes it onto the first atom of its element: written only where that is an
        // oxygen of the one acid group, its only labelled atom.
        if (IsotopeCarboxylicKind(principal->GetBaseType()))
            return onParent.IsEmpty() && acidHydrogens.IsEmpty() && IsotopeAcidOxygenCited(root, *principal, onGroup);
        // Uncited or cited by the group's own locants, the label is read onto the first atom of
        // its element ("pyridin-2-amine-15N" labels the ring nitrogen, "hexane-1,6-diol-18O"
        // both oxygens): only an element whose every atom carries the one mass is written. The
        // oxygen of one "one", "ol" or "al" suffix the reader labels beside other oxygens
        // ("4-hydroxycyclohexan-1-one-18O", "morpholin-3-one-18O", "4-nitrophenol-18O").
        const molecularBaseType kind = principal->GetBaseType();
        const bool oneSuffixOxygen = onGroup.Count() == 1 && principal->GetNumMatches() == 1 &&
            (kind == baseTypeKetone || kind == baseTypeAlcohol || kind == baseTypeAldehyde) &&
            mol.GetAtom(onGroup.NextMem(-1))->GetElement() == 8 &&
            AtomsOfElement(mol, root.GetLabelledAtoms(), 8).Count() == 1;
        for (int a = oneSuffixOxygen ? -1 : onGroup.NextMem(-1); a >= 0; a = onGroup.NextMem(a)) {
            const vrSet alike = mol.GetAtomsOfType(mol.GetAtom(a)->GetElement(), false);
            for (int x = alike.NextMem(-1); x >= 0; x = alike.NextMem(x))
                if (mol.GetAtom(x)->GetMassNumber() != mol.GetAtom(a)->GetMassNumber())
                    return false;
        }
        const std::string marked = root.GetBaseName("-", "-");
        const std::string text = SNIsotopeAsWritten(root, SNPrincipalGroupIsotopeDescriptor(root, marked));
        const std::string base = SNIsotopeAsWritten(root, marked);
        const std::string full = root.GetStructureName(false, nullptr, nullptr, nullptr);
        const size_t at = full.rfind(base);
        if (text.empty() || at == std::string::npos || full.compare(at + base.size(), text.size(), text) != 0)
            return false;
        // An amine nitrogen's hydrogen labels stand only with their N locants ("-N1,N1-d2"):
        // unlocated, the reader puts them on the parent.
        if (amine && !(onGroup & IsotopeHydrogensOn(mol, principal->GetMemberAtoms())).IsEmpty() &&
            text.find("<i>N</i>") == std::string::npos)
            return false;
        // The parent's own labels are judged below: the reader takes two descriptors in a row
        // apart ("2,3-dimethylbutan-2-ol-3-13C-18O").
        if (onParent.IsEmpty())
            return true;
    }
    // After a Hantzsch-Widman name of a larger ring with several heteroatoms ("1,3-dioxocane",
    // "1,3,5-trioxepane") the reader takes no descriptor; "1,3-dioxane-2,2-d2" it reads.
    if (root.HasHantzschWidmanName() && parent.GetChainAtoms().Count() > 6) {
        int heteroatoms = 0;
        const vrSet& ring = parent.GetChainAtoms();
        for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
            heteroatoms += mol.GetAtom(a)->GetElement() != 6 ? 1 : 0;
        if (heteroatoms > 1)
            return false;
    }
    // Several nuclides: the reader takes them apart where each has its locants (below).
    std::set<std::pair<int, int>> nuclides;
    for (int a = onParent.NextMem(-1); a >= 0; a = onParent.NextMem(a))
        nuclides.emplace(mol.GetAtom(a)->GetElement(), mol.GetAtom(a)->GetMassNumber());
    const std::string retained = SNTrivialGroupIsotopeDescriptor(root);
    const std::string descriptor = retained.empty() ? root.GetBaseNameIsotopeDescriptor() : retained;
    if (nuclides.size() > 1 && !IsotopeNuclidesTakenApart(descriptor))
        return false;
    const std::string baseName = root.GetBaseName("-", "-");
    // A labelled heteroatom the reader does not place after a retained name ("benzil-18O") or,
    // without a locant, after a name that opens with one ("1-benzofuran-18O"; "pyridine-15N" and
    // "1,3-dioxolane-1-18O" it reads).
    const bool openingLocant = !baseName.empty() && std::isdigit(static_cast<unsigned char>(baseName[0])) &&
        baseName.find_first_not_of("0123456789,") == baseName.find('-');
    const bool locatedHeteroatoms = IsotopeDescriptorLocated(descriptor);
    for (int a = onParent.NextMem(-1); a >= 0; a = onParent.NextMem(a))
        if (mol.GetAtom(a)->GetElement() != 6 && mol.GetAtom(a)->GetElement() != 1 &&
            (root.HasTrivialName() || (openingLocant && !locatedHeteroatoms)))
            return false;
    // After a retained name with a letter locant ("o-cresol") the name reader takes no descriptor.
    if (descriptor.empty() || baseName.find(descriptor) == std::string::npos || baseName.rfind("<i>", 0) == 0)
        return false;
    // The numbering knows no isotopes: cited locants stand only where no place alike but for its
    // label has a lower one (propanone labelled at one methyl would read "3").
    // An uncited hydrogen label on a parent with prefixes: the reader takes the first free place
    // of the parent for it, which need not be alike. An imine's labels it does not place.
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    if (group && group->GetBaseType() == baseTypeImine)
        return false;
    std::string bare = descriptor;
    for (const char* tag : {"<sub>", "<sup>"})
        for (size_t at = bare.find(tag); at != std::string::npos; at = bare.find(tag))
            bare.erase(at, bare.find('>', bare.find("</", at)) + 1 - at);
    const bool located = bare.find_first_of("0123456789") != std::string::npos;
    const bool hydrogenLabel = !AtomsOfElement(mol, labelled, 1).IsEmpty();
    // Prefixes cited without locants where a labelled hydrogen holds the last free place
    // ("tetrachloropyridine-4-d"): the reader fills that place with a prefix first.
    const std::string full = root.GetStructureName(false, nullptr, nullptr, nullptr);
    const std::string prefix = full.substr(0, std::min(full.size(), full.rfind(SNIsotopeAsWritten(root, baseName))));
    if (located && hydrogenLabel && root.GetSubstituentCount(false) > 1 &&
        prefix.find_first_of("0123456789") == std::string::npos)
        return false;
    if (!located) {
        const vrSet atoms = root.GetAtoms();
        int places = 0;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            places += IsotopeHydrogenCount(mol, a);
        if (hydrogenLabel && atoms.Count() > 1 && root.GetSubstituentCount(false) > 0 &&
            (labelled & IsotopeHydrogensOn(mol, atoms)).Count() < places)
            return false;
        return true;
    }
    return IsotopeLocantsLowest(root, labelled);
}

}  // namespace

bool SNIsotopeLabelsCited(SNNamedObject& root)
{
    bool insidePrefixWords = false;
    if (!IsotopeLabelsCitedAt(root, insidePrefixWords))
        return false;
    // A word that names a prefix inside it may drop a label its inner prefix cited, or cite one
    // twice: the name must cite each label once, where a word of it stands.
    return !insidePrefixWords ||
        SNRoadNameCitesEveryLabel(root.GetMolecule(), root.GetStructureName(false, nullptr, nullptr, nullptr));
}

namespace {

// The attachment carbon of a labelled atom that is a whole one-atom prefix (a halogen, an
// isocyano group's nitrogen), with the prefix's word; -1 for any other atom.
int LonePrefixAtomCarbon(const vrMolecule& mol, int a, std::string& word)
{
    const vrAtom* atom = mol.GetAtom(a);
    const int element = atom->GetElement();
    if (atom->GetRadical() != 0)
        return -1;
    if (IsHalogenElement(element) && element != 85 && atom->GetCharge() == 0 && vrNatch(mol, a) == 1) {
        word = GetHalogenSubstitutionName(element);
        return vrAatch(mol, a, 0);
    }
    if (element != 7 || atom->GetCharge() != 1 || vrNatch(mol, a) != 2)
        return -1;
    int carbon = -1;
    bool terminal = false;
    for (int k = 0; k < 2; ++k) {
        const int x = vrAatch(mol, a, k);
        const vrAtom* other = mol.GetAtom(x);
        if (other->GetElement() == 6 && other->GetCharge() == -1 && vrNatch(mol, x) == 1 && other->GetMassNumber() == 0)
            terminal = true;
        else
            carbon = x;
    }
    word = "isocyano";
    return terminal ? carbon : -1;
}

// The carbon of a cyano, carbamoyl or carbamimidoyl group of the bare form (C#N, C(=O)NH2,
// C(=NH)NH2) on one other atom, with the group's word and its atoms (hydrogens included); -1
// for any other carbon.
int LoneGroupWordAtoms(const vrMolecule& mol, int c, std::string& word, vrSet& atoms)
{
    const vrAtom* carbon = mol.GetAtom(c);
    if (carbon->GetElement() != 6 || carbon->GetCharge() != 0 || carbon->GetRadical() != 0)
        return -1;
    atoms.clear();
    atoms.SetMem(c);
    int outside = 0;
    int nitrile = 0, oxo = 0, imino = 0, amino = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        const vrAtom* atom = mol.GetAtom(x);
        const int code = mol.GetBond(vrBatch(mol, c, k))->GetCode();
        int heavy = 0;
        for (int j = 0; j < vrNatch(mol, x); ++j)
            if (mol.GetAtom(vrAatch(mol, x, j))->GetElement() != 1)
                ++heavy;
        const bool terminal = heavy == 1 && atom->GetCharge() == 0 && atom->GetRadical() == 0;
        const int hydrogens = terminal ? IsotopeHydrogenCount(mol, x) : -1;
        if (terminal && atom->GetElement() == 7 && code == vrBondCodes::Triple)
            ++nitrile;
        else if (terminal && atom->GetElement() == 8 && code == vrBondCodes::Double)
            ++oxo;
        else if (terminal && atom->GetElement() == 7 && code == vrBondCodes::Double && hydrogens == 1)
            ++imino;
        else if (terminal && atom->GetElement() == 7 && code == vrBondCodes::Single && hydrogens == 2)
            ++amino;
        else {
            ++outside;
            continue;
        }
        atoms.SetMem(x);
        atoms += AtomsOfElement(mol, vrAlpha_AA(mol, x), 1);
    }
    if (outside != 1)
        return -1;
    if (nitrile == 1 && oxo + imino + amino == 0)
        word = "cyano";
    else if (oxo == 1 && amino == 1 && nitrile + imino == 0)
        word = "carbamoyl";
    else if (imino == 1 && amino == 1 && nitrile + oxo == 0)
        word = "carbamimidoyl";
    else
        return -1;
    return c;
}

// The name of a molecule whose every label lies on its one cyano, carbamoyl or carbamimidoyl
// group, cited by the one bare word of that kind in the name: the word takes the labels after
// it, enclosed ("2-(cyano-13C)ethyl acetate"). Only where every place of a labelled element in
// the group carries the one label (on one of an amidine's two nitrogens the reader would choose).
bool CiteLoneGroupWordLabels(const vrMolecule& mol, std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    std::string word;
    vrSet group;
    int found = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        std::string kind;
        vrSet atoms;
        if (LoneGroupWordAtoms(mol, c, kind, atoms) < 0 || (atoms & labelled).IsEmpty())
            continue;
        ++found;
        word = kind;
        group = atoms;
    }
    if (found != 1 || !(labelled - group).IsEmpty())
        return false;
    // No other group of the kind, which the word might name instead.
    for (int c = 0; c < mol.GetNA(); ++c) {
        std::string kind;
        vrSet atoms;
        if (!group.IsMem(c) && LoneGroupWordAtoms(mol, c, kind, atoms) >= 0 && kind == word)
            return false;
    }
    if (!IsotopeGroupLabelsPlaceable(mol, group, labelled))
        return false;
    // One nuclide of each element, in the order of their symbols.
    std::map<std::pair<std::string, int>, std::pair<int, int>> nuclides;
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        auto& [element, count] = nuclides[{GetElementSymbol(atom->GetElement()), atom->GetMassNumber()}];
        element = atom->GetElement();
        ++count;
    }
    std::string descriptor;
    for (const auto& [key, value] : nuclides) {
        descriptor += "-" + GetNuclideText(value.first, key.second) + NuclideCountText(value.second);
    }
    // The word once in the name, bare: not inside another word ("(methylcarbamoyl)", "isocyano").
    const size_t at = name.find(word);
    if (at == std::string::npos || name.find(word, at + 1) != std::string::npos ||
        (at > 0 && name[at - 1] != '(' && name[at - 1] != '-'))
        return false;
    std::string cited = name;
    // The assembly's word may cite them already.
    if (cited.compare(at, word.size() + descriptor.size(), word + descriptor) != 0)
        cited.replace(at, word.size(), "(" + word + descriptor + ")");
    if (!SNRoadNameCitesEveryLabel(mol, cited))
        return false;
    name = std::move(cited);
    return true;
}

// The suffix word a labelled heteroatom belongs to: the nitrogen of a nitrile, the nitrogen or
// oxygen of a carboxamide or the nitrogen of a sulfonamide; empty for any other atom.
std::string SuffixGroupWordOfLabel(const vrMolecule& mol, int a)
{
    const vrAtom* atom = mol.GetAtom(a);
    const int element = atom->GetElement();
    if ((element != 7 && element != 8) || atom->GetCharge() != 0 || atom->GetRadical() != 0)
        return std::string();
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int c = vrAatch(mol, a, k);
        const int centre = mol.GetAtom(c)->GetElement();
        if ((centre != 6 && centre != 16) || mol.GetAtom(c)->GetCharge() != 0)
            continue;
        const int code = mol.GetBond(vrBatch(mol, a, k))->GetCode();
        if (centre == 6 && element == 7 && code == vrBondCodes::Triple && vrNatch(mol, a) == 1)
            return "nitrile";
        // The centre's other neighbours: oxo groups and the amide's nitrogen.
        int oxo = 0, nitrogen = 0;
        for (int j = 0; j < vrNatch(mol, c); ++j) {
            const int x = vrAatch(mol, c, j);
            const int order = mol.GetBond(vrBatch(mol, c, j))->GetCode();
            if (mol.GetAtom(x)->GetElement() == 8 && order == vrBondCodes::Double && vrNatch(mol, x) == 1)
                ++oxo;
            else if (mol.GetAtom(x)->GetElement() == 7 && order == vrBondCodes::Single)
                ++nitrogen;
        }
        if (centre == 6 && oxo == 1 && nitrogen == 1 && vrNatch(mol, c) == 3 &&
            (element == 8 || code == vrBondCodes::Single))
            return "amide";
        if (centre == 16 && element == 7 && oxo == 2 && nitrogen == 1 && vrNatch(mol, c) == 4 &&
            code == vrBondCodes::Single)
            return "sulfonamide";
    }
    return std::string();
}

// The road's name with its labels cited replaces the name where it reads back with every label.
bool TakeIfEveryLabelCited(const vrMolecule& mol, std::string written, std::string& name)
{
    if (!SNRoadNameCitesEveryLabel(mol, written))
        return false;
    name = std::move(written);
    return true;
}

// The name of a molecule whose labels all lie on the heteroatoms of its suffix groups
// ("-nitrile", "-amide", "-sulfonamide", which end the name), those of one nuclide on every atom
// of its element: the descriptor follows the whole name ("benzonitrile-15N", "pentanamide-18O").
// The reader puts such a label on the first atoms of its element, which are those.
bool CitePrincipalSuffixLabels(const vrMolecule& mol, std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    const int first = labelled.NextMem(-1);
    if (first < 0)
        return false;
    const int element = mol.GetAtom(first)->GetElement();
    const int mass = mol.GetAtom(first)->GetMassNumber();
    const std::string word = SuffixGroupWordOfLabel(mol, first);
    if (word.empty())
        return false;
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (mol.GetAtom(a)->GetMassNumber() != mass || SuffixGroupWordOfLabel(mol, a) != word)
            return false;
    const vrSet alike = mol.GetAtomsOfType(element, false);
    if (!(alike - labelled).IsEmpty())
        return false;
    const std::string descriptor = "-" + GetNuclideText(element, mass) + NuclideCountText(labelled.Count());
    // The word ends the name, bare or with the descriptor already; a prefix word of the kind
    // ("cyano", "carbamoyl", "sulfamoyl") would hold such a group outside the suffix.
    const auto endsWith = [&](const std::string& tail) {
        return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    const bool cited = endsWith(word + descriptor);
    if ((!cited && !endsWith(word)) || name.find("cyano") != std::string::npos ||
        name.find("carbamoyl") != std::string::npos || name.find("sulfamoyl") != std::string::npos)
        return false;
    std::string written = cited ? name : name + descriptor;
    return TakeIfEveryLabelCited(mol, std::move(written), name);
}

}  // namespace

namespace {

// The copy of the kept atoms without their labels: labelled hydrogens dropped, the other labels
// cleared. `toCopy` maps the molecule's atoms to the copy's.
std::unique_ptr<vrMolecule> IsotopeBareCopy(const vrMolecule& mol, const vrSet& kept, std::vector<int>& toCopy)
{
    std::unique_ptr<vrMolecule> copy =
        SNChangedCopy(mol, kept - AtomsOfElement(mol, GetNonStandardIsotopes(mol, 0), 1), {}, &toCopy);
    for (int a = 0; a < copy->GetNA(); ++a)
        copy->GetAtom(a)->SetMassNumber(0);
    copy->Modified();
    return copy;
}

}  // namespace

std::string SNLabelledSulfonylWord(const vrMolecule& acid)
{
    const vrSet labelled = GetNonStandardIsotopes(acid, 0);
    if (labelled.IsEmpty())
        return std::string();
    // The one sulfonic acid group: a sulfur of two oxo groups, one hydroxy group and one carbon.
    int sulfur = -1;
    vrSet group;
    for (int s = 0; s < acid.GetNA(); ++s) {
        if (acid.GetAtom(s)->GetElement() != 16 || acid.GetAtom(s)->GetCharge() != 0)
            continue;
        int oxo = 0, hydroxy = 0, carbons = 0;
        vrSet atoms;
        atoms.SetMem(s);
        for (int k = 0; k < vrNatch(acid, s); ++k) {
            const int x = vrAatch(acid, s, k);
            const int element = acid.GetAtom(x)->GetElement();
            const int code = acid.GetBond(vrBatch(acid, s, k))->GetCode();
            if (element == 8 && code == vrBondCodes::Double && vrNatch(acid, x) == 1)
                ++oxo;
            else if (element == 8 && code == vrBondCodes::Single && IsotopeHydrogenCount(acid, x) == 1 &&
                     acid.GetAtom(x)->GetCharge() == 0)
                ++hydroxy;
            else if (element == 6)
                ++carbons;
            if (element == 8) {
                atoms.SetMem(x);
                atoms += AtomsOfElement(acid, vrAlpha_AA(acid, x), 1);
            }
        }
        if (oxo != 2 || hydroxy != 1 || carbons != 1 || vrNatch(acid, s) != 4)
            continue;
        if (sulfur >= 0)
            return std::string();
        sulfur = s;
        group = atoms;
    }
    if (sulfur < 0 || !(labelled & group).IsEmpty())
        return std::string();
    // The acid without its labels.
    vrSet kept;
    kept.FillRange(0, acid.GetNA() - 1);
    std::vector<int> toPlain;
    const std::unique_ptr<vrMolecule> plain = IsotopeBareCopy(acid, kept, toPlain);
    kept -= group;
    kept.SetMem(sulfur);
    vrSet plainKept;
    for (int a = kept.NextMem(-1); a >= 0; a = kept.NextMem(a))
        if (toPlain[static_cast<size_t>(a)] >= 0)
            plainKept.SetMem(toPlain[static_cast<size_t>(a)]);
    try {
        std::string plainAcid;
        if (!SNNameSulfurAcid(*plain, plainAcid) || plainAcid.size() <= 13 ||
            plainAcid.compare(plainAcid.size() - 13, 13, "sulfonic acid") != 0 ||
            plainAcid.find("sulfonic") != plainAcid.size() - 13)
            return std::string();
        // The alcohol copies, as the acid's road names them: the sulfur as the hydroxy oxygen.
        const std::string plainAlcohol =
            SNNameChangedCopy(*plain, plainKept, {{toPlain[static_cast<size_t>(sulfur)], 8}}, false);
        const std::string alcohol = SNNameChangedCopy(acid, kept, {{sulfur, 8}}, false);
        if (plainAlcohol.size() < 2 || plainAlcohol.compare(plainAlcohol.size() - 2, 2, "ol") != 0 ||
            alcohol.size() <= plainAlcohol.size() + 1 || alcohol.compare(0, plainAlcohol.size(), plainAlcohol) != 0 ||
            alcohol[plainAlcohol.size()] != '-')
            return std::string();
        return plainAcid.substr(0, plainAcid.size() - 7) + "yl" + alcohol.substr(plainAlcohol.size());
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    return std::string();
}

namespace {

// The descriptor stereo prefix of a name ("(<i>R</i>)-", "(1<i>R</i>,2<i>S</i>)-"), empty without one.
std::string IsotopeStereoPrefix(const std::string& name)
{
    const size_t close = name.rfind(")-", name.find(' '));
    if (name.rfind("(", 0) != 0 || close == std::string::npos || name.find('(', 1) < close ||
        name.substr(0, close).find("<i>") == std::string::npos)
        return std::string();
    return name.substr(0, close + 2);
}

}  // namespace

namespace {

// The one hydrogen label with its locants inside an alcohol's stem ("ethan-1-<i>d</i>-",
// "butan-1-<i>d</i>-2-"), taken out: true where the stem without it is `bare`, the label's text
// then in `descriptor` ("-1-<i>d</i>").
bool MoveHydrogenLabelOutOfStem(std::string& stem, const std::string& bare, std::string& descriptor)
{
    size_t at = std::string::npos;
    for (const char* letter : {"-<i>d</i>", "-<i>t</i>"})
        if (const size_t found = stem.find(letter); found != std::string::npos) {
            if (at != std::string::npos || stem.find(letter, found + 1) != std::string::npos)
                return false;
            at = found;
        }
    if (at == std::string::npos)
        return false;
    size_t from = at;
    while (from > 0 && (std::isdigit(static_cast<unsigned char>(stem[from - 1])) || stem[from - 1] == ','))
        --from;
    size_t to = at + 9;
    if (stem.compare(to, 5, "<sub>") == 0) {
        const size_t close = stem.find("</sub>", to);
        if (close == std::string::npos)
            return false;
        to = close + 6;
    }
    if (from == at || from == 0 || stem[from - 1] != '-' || to >= stem.size() || stem[to] != '-')
        return false;
    std::string rest = stem.substr(0, from) + stem.substr(to + 1);
    if (rest != bare && (rest.empty() || rest.back() != '-' || rest.substr(0, rest.size() - 1) != bare))
        return false;
    descriptor = "-" + stem.substr(from, to - from);
    stem = bare;
    return true;
}

}  // namespace

std::string SNEsterAlcoholLabelsCited(const vrMolecule& mol, const std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    if (labelled.IsEmpty() || name.find("<sup>") != std::string::npos || name.find("-<i>d</i>") != std::string::npos ||
        name.find("-<i>t</i>") != std::string::npos)
        return std::string();
    // The acyl sides of the ester oxygens: each acyl carbon with all it reaches away from the oxygen.
    vrSet acyl;
    vrSet esterOxygens;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (mol.GetAtom(o)->GetElement() != 8 || mol.GetAtom(o)->GetCharge() != 0 || vrNatch(mol, o) != 2)
            continue;
        for (int k = 0; k < 2; ++k) {
            const int c = vrAatch(mol, o, k);
            const int other = vrAatch(mol, o, 1 - k);
            // A sulfonate ester's sulfonyl sulfur, two oxo groups on it, stands where the acyl
            // carbon does ("cyclohexyl-4-13C 4-methylbenzene-1-sulfonate").
            const int centre = mol.GetAtom(c)->GetElement();
            if ((centre != 6 && centre != 16) || mol.GetAtom(c)->GetCharge() != 0 ||
                mol.GetAtom(other)->GetElement() != 6 || vrIsAtomInRing(mol, c))
                continue;
            int oxo = 0;
            for (int j = 0; j < vrNatch(mol, c); ++j)
                oxo += mol.GetAtom(vrAatch(mol, c, j))->GetElement() == 8 &&
                        mol.GetBond(vrBatch(mol, c, j))->GetCode() == vrBondCodes::Double
                    ? 1
                    : 0;
            if (oxo != (centre == 6 ? 1 : 2))
                continue;
            vrSet barrier;
            barrier.SetMem(o);
            const vrSet side = vrPath_AA(mol, c, barrier);
            if (side.IsMem(other))
                return std::string();
            acyl += side;
            esterOxygens.SetMem(o);
        }
    }
    if (esterOxygens.IsEmpty() || !(labelled & (acyl + esterOxygens)).IsEmpty())
        return std::string();
    // The alcohol's word ends the first word of the name; the acids' words follow.
    const std::string stereo = IsotopeStereoPrefix(name);
    const size_t space = name.find(' ', stereo.size());
    if (space == std::string::npos || space < stereo.size() + 3 || name.compare(space - 2, 2, "yl") != 0)
        return std::string();
    const std::string word = name.substr(stereo.size(), space - stereo.size());
    // The alcohol copy, labelled and bare (labelled hydrogens dropped): named as the ester's
    // alcohol part is, its numbering that of the ester's word. Retained prefix words ("trityloxy")
    // as the road's, or none.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= acyl;
    std::vector<int> toPlain;
    const std::unique_ptr<vrMolecule> plain = IsotopeBareCopy(mol, kept, toPlain);
    std::string labelledWord;
    for (const bool retained : {true, false}) {
        std::string alcohol, plainAlcohol;
        try {
            alcohol = SNNameChangedCopy(mol, kept, {}, retained);
            plainAlcohol = SNNameCopy(*plain, retained);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            continue;
        }
        // The labelled name: its stem, with the labels its prefixes cite, "ol" and the descriptor
        // of the parent's labels.
        const size_t ol = alcohol.rfind("ol");
        const std::string stereo = IsotopeStereoPrefix(plainAlcohol);
        if (plainAlcohol.size() < stereo.size() + 3 || plainAlcohol.compare(plainAlcohol.size() - 2, 2, "ol") != 0 ||
            ol == std::string::npos || IsotopeStereoPrefix(alcohol) != stereo || ol < stereo.size() ||
            (ol + 2 < alcohol.size() && alcohol[ol + 2] != '-'))
            continue;
        std::string descriptor = alcohol.substr(ol + 2);
        const std::string stem = plainAlcohol.substr(stereo.size(), plainAlcohol.size() - stereo.size() - 2);
        std::string labelledStem = alcohol.substr(stereo.size(), ol - stereo.size());
        // A hydrogen label stands between the alcohol's stem and its "ol" ("ethan-1-d-ol"); the
        // word takes it after its ending ("ethyl-1-d").
        if (descriptor.empty())
            MoveHydrogenLabelOutOfStem(labelledStem, stem, descriptor);
        // "ethane-1,2-diol" gives "ethane-1,2-diyl"; "propan-1-ol", "cyclohexanol" give "propyl", "cyclohexyl".
        for (const char* ending : {"", "an-1-", "an"}) {
            const size_t n = std::char_traits<char>::length(ending);
            if (stem.size() <= n || labelledStem.size() <= n || stem.compare(stem.size() - n, n, ending) != 0 ||
                labelledStem.compare(labelledStem.size() - n, n, ending) != 0 ||
                stem.substr(0, stem.size() - n) + "yl" != word)
                continue;
            labelledWord = labelledStem.substr(0, labelledStem.size() - n) + "yl" + descriptor;
            break;
        }
        if (!labelledWord.empty())
            break;
    }
    if (labelledWord.empty() || labelledWord == word)
        return std::string();
    std::string cited = name;
    cited.replace(stereo.size(), word.size(), labelledWord);
    return SNRoadNameCitesEveryLabel(mol, cited) ? cited : std::string();
}

namespace {

// The carboxylic ester groups, each as its oxo and alkoxy oxygens, as the shared ester finder
// gives them (its acyl carbons are outside rings, so a lactone's ring oxygen is none of them);
// beside them `acids` counts the other C(=O)O units (acids, anions, anhydrides), which an oxygen
// label after an acid word could name as well.
std::vector<std::pair<int, int>> EsterGroupsAndOtherAcids(const vrMolecule& mol, int& acids)
{
    std::vector<std::pair<int, int>> groups;
    const vrSet esterOxygens = SNCarboxylicEsterOxygens(mol, nullptr, &groups);
    acids = 0;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (mol.GetAtom(c)->GetElement() != 6)
            continue;
        int oxo = -1, single = -1, singles = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (mol.GetAtom(x)->GetElement() != 8)
                continue;
            const int code = mol.GetBond(vrBatch(mol, c, k))->GetCode();
            if (code == vrBondCodes::Double && vrNatch(mol, x) == 1)
                oxo = x;
            else if (code == vrBondCodes::Single) {
                single = x;
                ++singles;
            }
        }
        if (oxo < 0 || singles != 1 || esterOxygens.IsMem(oxo) || vrIsAtomInRing(mol, single))
            continue;
        ++acids;
    }
    return groups;
}

// A label on an ester's oxo oxygen alone: the reader takes an oxygen label after the ester's acid
// word ("ethyl benzoate-18O") for the alkoxy oxygen's; an acyl prefix ("(acetyl-18O)oxy") names it.
bool IsotopeEsterOxoLabelUnread(const vrMolecule& mol)
{
    int acids = 0;
    for (const auto& [oxo, alkoxy] : EsterGroupsAndOtherAcids(mol, acids))
        if (mol.GetAtom(oxo)->GetMassNumber() != 0 &&
            mol.GetAtom(alkoxy)->GetMassNumber() != mol.GetAtom(oxo)->GetMassNumber())
            return true;
    return false;
}

// The labelled alkoxy oxygen of the molecule's one ester group, every other label cited by the
// name: the oxygen's nuclide follows the ester's acid word ending the name ("ethyl
// benzoate-18O", "methyl acetate-1-13C-18O"), where the reader gives it the alkoxy oxygen.
bool CiteEsterAlkoxyLabel(const vrMolecule& mol, std::string& name)
{
    int acids = 0;
    const auto groups = EsterGroupsAndOtherAcids(mol, acids);
    if (groups.size() != 1 || acids != 0)
        return false;
    const auto [oxo, alkoxy] = groups.front();
    const int mass = mol.GetAtom(alkoxy)->GetMassNumber();
    if (mass == 0 || mol.GetAtom(oxo)->GetMassNumber() != 0)
        return false;
    // The reader gives the label to a ring oxygen of the acid's parent ("furan-2-carboxylate") or,
    // after an amino acid's word ("glycinate"), to the oxo oxygen.
    const int carbon = vrAatch(mol, oxo, 0);
    vrSet barrier;
    barrier.SetMem(alkoxy);
    const vrSet acyl = vrPath_AA(mol, carbon, barrier);
    for (int a = acyl.NextMem(-1); a >= 0; a = acyl.NextMem(a))
        if (mol.GetAtom(a)->GetElement() == 8 && vrIsAtomInRing(mol, a))
            return false;
    for (int k = 0; k < vrNatch(mol, carbon); ++k)
        if (const int x = vrAatch(mol, carbon, k); mol.GetAtom(x)->GetElement() == 6)
            for (int j = 0; j < vrNatch(mol, x); ++j)
                if (mol.GetAtom(vrAatch(mol, x, j))->GetElement() == 7)
                    return false;
    // The acid's word is the last one, outside brackets, its descriptor after it if any.
    const size_t space = name.rfind(' ');
    if (space == std::string::npos)
        return false;
    int depth = 0;
    for (size_t i = 0; i < space; ++i)
        depth += name[i] == '(' || name[i] == '[' ? 1 : (name[i] == ')' || name[i] == ']' ? -1 : 0);
    const size_t ate = name.rfind("ate");
    if (depth != 0 || ate == std::string::npos || ate < space)
        return false;
    const std::string rest = name.substr(ate + 3);
    if (!rest.empty() && (rest[0] != '-' || rest.find_first_of(" ()") != std::string::npos))
        return false;
    vrMolecule others(mol);
    others.GetAtom(alkoxy)->SetMassNumber(0);
    others.Modified();
    // The alcohol part's labels are cited in its word ("ethyl-1-13C acetate-18O").
    std::string cited = name;
    if (!SNRoadNameCitesEveryLabel(others, cited) && (cited = SNEsterAlcoholLabelsCited(others, name)).empty())
        return false;
    name = std::move(cited);
    // Last in the name, after any descriptor of the acid's own ("-2-13C-18O"), which the reader
    // takes apart.
    name += "-" + GetNuclideText(8, mass);
    return true;
}

// An amino acid's retained word whose nitrogens all carry the one label: the nuclide, counted,
// stands before " acid" or after the word ("DL-aspartic-15N acid", "L-lysine-15N2"), where the
// reader labels every nitrogen. The word names the whole molecule: one word of letters after its
// D/L mark, on a carboxylic acid whose carbon beside it bears a nitrogen.
bool CiteAminoAcidNitrogenLabels(const vrMolecule& mol, std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    const vrSet nitrogens = mol.GetAtomsOfType(7, false);
    const int first = labelled.NextMem(-1);
    if (first < 0 || labelled != nitrogens)
        return false;
    const int mass = mol.GetAtom(first)->GetMassNumber();
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (mol.GetAtom(a)->GetMassNumber() != mass)
            return false;
    bool aminoAcid = false;
    for (int o = 0; o < mol.GetNA() && !aminoAcid; ++o) {
        const int carbon = AcidCarbonOfHydroxy(mol, o);
        if (carbon < 0 || IsotopeHydrogenCount(mol, o) != 1)
            continue;
        for (int k = 0; k < vrNatch(mol, carbon) && !aminoAcid; ++k)
            if (const int alpha = vrAatch(mol, carbon, k); mol.GetAtom(alpha)->GetElement() == 6)
                for (int j = 0; j < vrNatch(mol, alpha); ++j)
                    aminoAcid = aminoAcid || mol.GetAtom(vrAatch(mol, alpha, j))->GetElement() == 7;
    }
    if (!aminoAcid)
        return false;
    std::string word = name;
    for (const char* mark : {"<i>DL</i>-", "<i>D</i>-", "<i>L</i>-", "DL-", "D-", "L-"})
        if (word.rfind(mark, 0) == 0) {
            word.erase(0, std::char_traits<char>::length(mark));
            break;
        }
    const size_t acid = word.find(" acid");
    if (acid != std::string::npos && acid + 5 == word.size())
        word.erase(acid);
    if (word.empty() || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        return false;
    const std::string descriptor = "-" + GetNuclideText(7, mass) + NuclideCountText(labelled.Count());
    std::string written = name;
    written.insert(std::min(written.find(" acid"), written.size()), descriptor);
    return TakeIfEveryLabelCited(mol, std::move(written), name);
}

// Labelled hydrogens on the nitrogen of an amine's one suffix, the molecule's only labels: the
// name's descriptor gives them the nitrogen's locant ("N-methylbenzenamine-N-d",
// "benzenamine-N,N-d2"); without it the reader puts them on the parent's carbons.
bool CiteAmineNitrogenHydrogenLabels(const vrMolecule& mol, std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    const int first = labelled.NextMem(-1);
    if (first < 0 || mol.GetAtom(first)->GetElement() != 1 || vrNatch(mol, first) != 1)
        return false;
    const int nitrogen = vrAatch(mol, first, 0);
    const int mass = mol.GetAtom(first)->GetMassNumber();
    if (mol.GetAtom(nitrogen)->GetElement() != 7 || mol.GetAtom(nitrogen)->GetCharge() != 0 ||
        vrIsAtomInRing(mol, nitrogen))
        return false;
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (mol.GetAtom(a)->GetElement() != 1 || mol.GetAtom(a)->GetMassNumber() != mass || vrNatch(mol, a) != 1 ||
            vrAatch(mol, a, 0) != nitrogen)
            return false;
    // An amine's nitrogen: single bonds to carbons that bear no heteroatom on a double bond.
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        const int x = vrAatch(mol, nitrogen, k);
        if (mol.GetAtom(x)->GetElement() == 1)
            continue;
        if (mol.GetAtom(x)->GetElement() != 6 ||
            mol.GetBond(vrBatch(mol, nitrogen, k))->GetCode() != vrBondCodes::Single)
            return false;
        for (int j = 0; j < vrNatch(mol, x); ++j)
            if (mol.GetAtom(vrAatch(mol, x, j))->GetElement() != 6 &&
                mol.GetAtom(vrAatch(mol, x, j))->GetElement() != 1 &&
                mol.GetBond(vrBatch(mol, x, j))->GetCode() != vrBondCodes::Single)
                return false;
    }
    const int count = labelled.Count();
    if (mass != 2 && mass != 3)
        return false;
    const bool markup = Markup();
    const std::string counted = GetNuclideText(1, mass) + NuclideCountText(count);
    // The name ends with the one amine suffix and the descriptor without locants.
    std::string bare = name;
    if (bare.size() > counted.size() + 1 &&
        bare.compare(bare.size() - counted.size() - 1, counted.size() + 1, "-" + counted) == 0)
        bare.erase(bare.size() - counted.size() - 1);
    // "aniline" may be the whole name.
    const auto endsWith = [&](const std::string& tail) {
        return bare.size() >= tail.size() && bare.compare(bare.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (!(endsWith("amine") || endsWith("aniline")) || endsWith("diamine") || endsWith("triamine") ||
        mol.GetAtomsOfType(7, false).Count() != 1)
        return false;
    const std::string n = markup ? "<i>N</i>" : "N";
    std::string locants = n;
    for (int i = 1; i < count; ++i)
        locants += "," + n;
    std::string written = bare + "-" + locants + "-" + counted;
    return TakeIfEveryLabelCited(mol, std::move(written), name);
}

// The nitrogens of the molecule's sulfonamide groups: an open-chain nitrogen single-bonded to a
// sulfur with two oxo oxygens.
vrSet SulfonamideNitrogens(const vrMolecule& mol)
{
    vrSet found;
    for (int s = 0; s < mol.GetNA(); ++s) {
        if (mol.GetAtom(s)->GetElement() != 16)
            continue;
        int oxo = 0;
        vrSet nitrogens;
        for (int k = 0; k < vrNatch(mol, s); ++k) {
            const int x = vrAatch(mol, s, k);
            const vrBond* bond = mol.GetBond(vrBatch(mol, s, k));
            if (mol.GetAtom(x)->GetElement() == 8 && bond->GetCode() == vrBondCodes::Double && vrNatch(mol, x) == 1)
                ++oxo;
            else if (mol.GetAtom(x)->GetElement() == 7 && bond->GetCode() == vrBondCodes::Single &&
                     !vrIsAtomInRing(mol, x))
                nitrogens.SetMem(x);
        }
        if (oxo == 2)
            found += nitrogens;
    }
    return found;
}

// The labelled nitrogen of an amide or carbamate named by a road, the molecule's one nitrogen
// and only label: its nuclide follows the class word ending the name ("butyl carbamate-15N",
// "N-phenylacetamide-15N"), where the reader puts it on that nitrogen.
bool CiteLoneAmideNitrogenLabel(const vrMolecule& mol, std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    const vrSet nitrogens = mol.GetAtomsOfType(7, false);
    const auto endsWith = [&](const char* tail) {
        const size_t n = std::char_traits<char>::length(tail);
        return name.size() > n && name.compare(name.size() - n, n, tail) == 0;
    };
    // Beside other nitrogens, the nitrogen of the one sulfonamide whose word ends the name, on a
    // parent without nitrogen: the reader puts a label after "sulfonamide" on the parent's first
    // nitrogen, else on the amide's ("N-(pyridin-2-yl)benzenesulfonamide-15N").
    const bool loneSulfonamide = labelled.Count() == 1 && SulfonamideNitrogens(mol) == labelled &&
        endsWith("sulfonamide") && name.find("sulfonamide") == name.size() - 11 &&
        name.find("<sup>") == std::string::npos && [&] {
            const int n = labelled.NextMem(-1);
            for (int k = 0; k < vrNatch(mol, n); ++k)
                if (const int sulfur = vrAatch(mol, n, k); mol.GetAtom(sulfur)->GetElement() == 16) {
                    vrSet stop;
                    stop.SetMem(n);
                    return AtomsOfElement(mol, vrPath_AA(mol, sulfur, stop), 7).IsEmpty();
                }
            return false;
        }();
    if (!loneSulfonamide && (labelled.Count() != 1 || nitrogens.Count() != 1 || labelled != nitrogens))
        return false;
    if (!endsWith("amide") && !endsWith("carbamate"))
        return false;
    std::string written = name + "-" + GetNuclideText(7, mol.GetAtom(labelled.NextMem(-1))->GetMassNumber());
    return TakeIfEveryLabelCited(mol, std::move(written), name);
}

// Labelled hydrogens of the molecule's one methoxy group on carbon, all three of one mass and the
// molecule's only labels, where the name holds its one "methoxy" word: the general assembly's
// form of the word takes them ("(6-((methyl-d3)oxy)pyridin-3-yl)").
bool CiteLoneMethoxyHydrogenLabels(const vrMolecule& mol, std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    if (labelled.Count() != 3)
        return false;
    int methoxy = 0, labelledCarbon = -1;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (mol.GetAtom(c)->GetElement() != 6 || IsotopeHydrogenCount(mol, c) != 3)
            continue;
        int heavy = -1, count = 0;
        for (int k = 0; k < vrNatch(mol, c); ++k)
            if (const int x = vrAatch(mol, c, k); mol.GetAtom(x)->GetElement() != 1) {
                heavy = x;
                ++count;
            }
        if (count != 1 || mol.GetAtom(heavy)->GetElement() != 8 || vrNatch(mol, heavy) != 2 ||
            mol.GetAtom(heavy)->GetCharge() != 0)
            continue;
        const int other = vrAatch(mol, heavy, 0) == c ? vrAatch(mol, heavy, 1) : vrAatch(mol, heavy, 0);
        if (mol.GetAtom(other)->GetElement() != 6)
            continue;
        ++methoxy;
        vrSet on;
        on.SetMem(c);
        if (IsotopeHydrogensOn(mol, on) == labelled)
            labelledCarbon = c;
    }
    const int mass = labelled.IsEmpty() ? 0 : mol.GetAtom(labelled.NextMem(-1))->GetMassNumber();
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (mol.GetAtom(a)->GetMassNumber() != mass)
            return false;
    const std::string word = "methoxy";
    const size_t at = name.find(word);
    // The word alone, not the end of a group's ("(furan-2-yl)methoxy", "phenylmethoxy").
    if (methoxy != 1 || labelledCarbon < 0 || at == std::string::npos ||
        (at > 0 && std::string("-( ").find(name[at - 1]) == std::string::npos) ||
        name.find(word, at + 1) != std::string::npos || name.compare(at + word.size(), 8, "carbonyl") == 0 ||
        name.find("<sup>") != std::string::npos)
        return false;
    // Enclosed already where the road wrote the word in brackets of its own ("6-(methoxy)").
    const std::string group = "(methyl-" + GetNuclideText(1, mass) + NuclideCountText(3) + ")oxy";
    const bool enclosed =
        at > 0 && name[at - 1] == '(' && at + word.size() < name.size() && name[at + word.size()] == ')';
    std::string written = name;
    written.replace(at, word.size(), enclosed ? group : "(" + group + ")");
    return TakeIfEveryLabelCited(mol, std::move(written), name);
}

// Labelled hydrogens of an ester's methyl group, the molecule's only labels: its word takes them
// ("methyl-d3 benzoate"). The methyl's alcohol copy, methanol, gives no word for them: "methanol-d"
// is the hydroxy hydrogen's name.
bool CiteEsterMethylHydrogenLabels(const vrMolecule& mol, std::string& name)
{
    // Labels elsewhere (hydrogens on an amino nitrogen) are the name's already; the reading back
    // below checks them.
    const vrSet all = GetNonStandardIsotopes(mol, 0);
    vrSet labelled;
    for (int a = all.NextMem(-1); a >= 0; a = all.NextMem(a))
        if (mol.GetAtom(a)->GetElement() != 7 &&
            (mol.GetAtom(a)->GetElement() != 1 || vrNatch(mol, a) != 1 ||
             mol.GetAtom(vrAatch(mol, a, 0))->GetElement() != 7))
            labelled.SetMem(a);
    const int first = labelled.NextMem(-1);
    if (first < 0 || mol.GetAtom(first)->GetElement() != 1 || vrNatch(mol, first) != 1 || name.rfind("methyl ", 0) != 0)
        return false;
    const int carbon = vrAatch(mol, first, 0);
    const int mass = mol.GetAtom(first)->GetMassNumber();
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (mol.GetAtom(a)->GetElement() != 1 || mol.GetAtom(a)->GetMassNumber() != mass || vrNatch(mol, a) != 1 ||
            vrAatch(mol, a, 0) != carbon)
            return false;
    // A methyl on an ester's alkoxy oxygen: one heavy neighbour, that oxygen.
    int heavy = 0, oxygen = -1;
    for (int k = 0; k < vrNatch(mol, carbon); ++k)
        if (const int x = vrAatch(mol, carbon, k); mol.GetAtom(x)->GetElement() != 1) {
            ++heavy;
            oxygen = x;
        }
    if (mol.GetAtom(carbon)->GetElement() != 6 || heavy != 1 || IsotopeHydrogenCount(mol, carbon) != 3)
        return false;
    int acids = 0;
    bool ester = false;
    for (const auto& [oxo, alkoxy] : EsterGroupsAndOtherAcids(mol, acids))
        ester = ester || alkoxy == oxygen;
    if (!ester || (mass != 2 && mass != 3))
        return false;
    // The reader takes no labelled alcohol word before the acid's stereo descriptor
    // ("methyl-d3 (S)-2-aminopropanoate").
    if (const size_t close = name.find(")-"); name.compare(7, 1, "(") == 0 && close != std::string::npos &&
        name.find_first_not_of("0123456789,RSEZrs<>/i", 8) == close)
        return false;
    const std::string descriptor = "-" + GetNuclideText(1, mass) + NuclideCountText(labelled.Count());
    std::string written = name;
    written.insert(std::char_traits<char>::length("methyl"), descriptor);
    return TakeIfEveryLabelCited(mol, std::move(written), name);
}

// Labelled hydrogens on the alpha nitrogen of an amino acid (or its ester) named by its retained
// word: the nitrogen's locants and the nuclide follow the word ("DL-alanine-N,N-d2", "methyl-d3
// DL-phenylalaninate-N,N-d2"), where the reader puts them on that nitrogen. The molecule's other
// labels are cited first as they would be without these.
bool CiteAminoAcidNitrogenHydrogenLabels(const vrMolecule& mol, std::string& name)
{
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    int nitrogen = -1, mass = 0;
    vrSet onNitrogen;
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a)) {
        if (mol.GetAtom(a)->GetElement() != 1 || vrNatch(mol, a) != 1)
            continue;
        const int x = vrAatch(mol, a, 0);
        if (mol.GetAtom(x)->GetElement() != 7)
            continue;
        if ((nitrogen >= 0 && x != nitrogen) || (mass != 0 && mol.GetAtom(a)->GetMassNumber() != mass))
            return false;
        nitrogen = x;
        mass = mol.GetAtom(a)->GetMassNumber();
        onNitrogen.SetMem(a);
    }
    if (nitrogen < 0 || (mass != 2 && mass != 3) || mol.GetAtom(nitrogen)->GetCharge() != 0 ||
        vrIsAtomInRing(mol, nitrogen) || mol.GetAtomsOfType(7, false).Count() != 1)
        return false;
    // The nitrogen on the carbon beside a carboxy or ester carbon.
    bool alpha = false;
    for (int k = 0; k < vrNatch(mol, nitrogen) && !alpha; ++k) {
        const int c = vrAatch(mol, nitrogen, k);
        if (mol.GetAtom(c)->GetElement() != 6)
            continue;
        for (int j = 0; j < vrNatch(mol, c) && !alpha; ++j) {
            const int acid = vrAatch(mol, c, j);
            if (mol.GetAtom(acid)->GetElement() != 6)
                continue;
            int oxo = 0, single = 0;
            for (int i = 0; i < vrNatch(mol, acid); ++i)
                if (mol.GetAtom(vrAatch(mol, acid, i))->GetElement() == 8)
                    ++(mol.GetBond(vrBatch(mol, acid, i))->GetCode() == vrBondCodes::Double ? oxo : single);
            alpha = oxo == 1 && single == 1;
        }
    }
    if (!alpha)
        return false;
    std::string cited = name;
    if (labelled != onNitrogen) {
        vrMolecule others(mol);
        for (int a = onNitrogen.NextMem(-1); a >= 0; a = onNitrogen.NextMem(a))
            others.GetAtom(a)->SetMassNumber(0);
        others.Modified();
        if (!SNRoadNameCitesEveryLabel(others, cited) && !SNCiteLonePrefixAtomLabels(others, cited))
            return false;
    }
    // The word ends the name, a bare retained word after its D/L mark.
    const size_t space = cited.rfind(' ');
    std::string word = cited.substr(space == std::string::npos ? 0 : space + 1);
    for (const char* mark : {"<i>DL</i>-", "<i>D</i>-", "<i>L</i>-", "DL-", "D-", "L-"})
        if (word.rfind(mark, 0) == 0) {
            word.erase(0, std::char_traits<char>::length(mark));
            break;
        }
    if (word.empty() || word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        return false;
    const std::string n = Markup() ? "<i>N</i>" : "N";
    std::string locants = n;
    for (int i = 1; i < onNitrogen.Count(); ++i)
        locants += "," + n;
    return TakeIfEveryLabelCited(
        mol, cited + "-" + locants + "-" + GetNuclideText(1, mass) + NuclideCountText(onNitrogen.Count()), name);
}

}  // namespace

bool SNCiteLonePrefixAtomLabels(const vrMolecule& mol, std::string& name)
{
    if (CiteLoneGroupWordLabels(mol, name) || CitePrincipalSuffixLabels(mol, name) || CiteEsterAlkoxyLabel(mol, name) ||
        CiteAminoAcidNitrogenLabels(mol, name) || CiteAmineNitrogenHydrogenLabels(mol, name) ||
        CiteLoneAmideNitrogenLabel(mol, name) || CiteEsterMethylHydrogenLabels(mol, name) ||
        CiteLoneMethoxyHydrogenLabels(mol, name) || CiteAminoAcidNitrogenHydrogenLabels(mol, name))
        return true;
    if (std::string cited = SNEsterAlcoholLabelsCited(mol, name); !cited.empty()) {
        name = std::move(cited);
        return true;
    }
    std::vector<std::pair<std::string, std::string>> words;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetMassNumber() == 0)
            continue;
        const int element = atom->GetElement();
        std::string word;
        // A prefix atom on a carbon of no other heteroatom is a plain prefix: a halogen on an
        // acyl or carbonyl carbon is an acid halide's word or a part of another prefix.
        const int carbon = LonePrefixAtomCarbon(mol, a, word);
        if (carbon < 0 || mol.GetAtom(carbon)->GetElement() != 6)
            return false;
        for (int b = 0; b < mol.GetNA(); ++b)
            if (b != a && mol.GetAtom(b)->GetElement() == element)
                return false;
        for (int k = 0; k < vrNatch(mol, carbon); ++k) {
            const int e = mol.GetAtom(vrAatch(mol, carbon, k))->GetElement();
            if (vrAatch(mol, carbon, k) != a && e != 6 && e != 1)
                return false;
        }
        words.emplace_back(word, GetNuclideText(element, atom->GetMassNumber()));
    }
    if (words.empty())
        return false;
    std::string cited = name;
    for (const auto& [word, nuclide] : words) {
        const size_t at = cited.find(word);
        if (at == std::string::npos || cited.find(word, at + 1) != std::string::npos)
            return false;
        // A road that names the prefix through the assembly has cited it already.
        if (cited.compare(at, word.size() + 1 + nuclide.size(), word + "-" + nuclide) != 0)
            cited.replace(at, word.size(), "(" + word + "-" + nuclide + ")");
    }
    // A word that cited a label of another's atoms ("benzyl-18F") would cite it twice.
    if (!SNRoadNameCitesEveryLabel(mol, cited))
        return false;
    name = std::move(cited);
    return true;
}

namespace {

// The count a nuclide's subscript gives it ("<sub>3</sub>"), 1 without one; `at` moves past it.
int RoadNuclideCount(const std::string& name, size_t& at)
{
    static const std::string open = "<sub>";
    if (name.compare(at, open.size(), open) != 0)
        return 1;
    const size_t close = name.find("</sub>", at);
    if (close == std::string::npos)
        return 1;
    const std::string digits = name.substr(at + open.size(), close - at - open.size());
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 1;
    at = close + 6;
    return std::stoi(digits);
}

int RoadElementOfSymbol(const std::string& symbol)
{
    for (int element = 1; element <= 118; ++element)
        if (GetElementSymbol(element) == symbol)
            return element;
    return 0;
}

// Whether a nuclide's text from `from` to `to` stands as a descriptor a road's word cites: after
// a hyphen, plain locants and a hyphen behind a word ("-yl-8-", "methyl-"), and before the end of
// an enclosed prefix, of the name or its acid's word. Other places are a descriptor spliced into
// a word ("ethan-2-de-1-sulfonic"), or before a word the reader does not take it at.
bool RoadNuclideStandsAlone(const std::string& name, size_t from, size_t to)
{
    if (from == 0 || name[from - 1] != '-')
        return false;
    // Nuclides of several elements in a row after one word ("cyano-13C-15N"): the later ones,
    // without locants, follow the one before; that one is judged where it stands.
    const auto endsAt = [&](size_t end, const char* tail) {
        const size_t n = std::char_traits<char>::length(tail);
        return end >= n && name.compare(end - n, n, tail) == 0;
    };
    const bool follows = endsAt(from - 1, "</i>") || endsAt(from - 1, "</sub>");
    const bool followed = name.compare(to, 6, "-<sup>") == 0 || name.compare(to, 9, "-<i>d</i>") == 0 ||
        name.compare(to, 9, "-<i>t</i>") == 0;
    if (follows)
        return followed || to == name.size() || name[to] == ')' || name.compare(to, 5, " acid") == 0;
    size_t at = from - 1;
    while (at > 0 &&
           (std::isdigit(static_cast<unsigned char>(name[at - 1])) || name[at - 1] == ',' || name[at - 1] == '\''))
        --at;
    if (at != from - 1) {
        if (at == 0 || name[at - 1] != '-')
            return false;
        --at;
    }
    if (at == 0 || !std::isalpha(static_cast<unsigned char>(name[at - 1])))
        return false;
    if (to == name.size() || name[to] == ')' || name.compare(to, 5, " acid") == 0 || (followed && at == from - 1))
        return true;
    // Before an acid halide's word ("acetyl-2-13C chloride").
    for (const char* halide : {" fluoride", " chloride", " bromide", " iodide"})
        if (name.compare(to, std::char_traits<char>::length(halide), halide) == 0)
            return at >= 2 && name.compare(at - 2, 2, "yl") == 0;
    // After an ester's alcohol group before the acid's word ("propane-1,2,3-triyl-2-13C
    // triacetate", "methyl-13C benzoate").
    if (name[to] == ' ' && at >= 2 && name.compare(at - 2, 2, "yl") == 0)
        return true;
    return false;
}

// The multiplier of the enclosed prefix a nuclide's text ends at `to` ("2,3-di(hydroxy-17O)propyl"
// cites two labels, "bis(...)" as many): 1 where the text does not close such a prefix.
int RoadEnclosingMultiplier(const std::string& name, size_t to)
{
    if (to >= name.size() || name[to] != ')')
        return 1;
    static const std::pair<const char*, int> multipliers[] = {{"tetrakis", 4}, {"tris", 3}, {"bis", 2},
                                                              {"tetra", 4},    {"tri", 3},  {"di", 2}};
    // Every bracket that encloses the word multiplies it: "bis((methyl-d3)oxy)" cites six.
    int product = 1;
    int depth = 0;
    for (size_t at = to; at-- > 0;) {
        if (name[at] == ')') {
            ++depth;
            continue;
        }
        if (name[at] != '(' || depth-- > 0)
            continue;
        depth = 0;
        for (const auto& [word, count] : multipliers) {
            const size_t n = std::char_traits<char>::length(word);
            if (at >= n && name.compare(at - n, n, word) == 0 &&
                (at == n || std::string("-([ ").find(name[at - n - 1]) != std::string::npos)) {
                product *= count;
                break;
            }
        }
    }
    return product;
}

}  // namespace

bool SNRoadNameCitesEveryLabel(const vrMolecule& mol, const std::string& name)
{
    // The reader takes a "carboxy" descriptor only before the one acid's word ending the name; a
    // road that turned the acid's word into an acyl group's ("benzoyl-carboxy-13C") keeps it.
    for (size_t at = name.find("-carboxy-<sup>"); at != std::string::npos; at = name.find("-carboxy-<sup>", at + 1))
        if (name.find(" acid", at) + 5 != name.size())
            return false;
    std::map<std::pair<int, int>, int> held;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrAtom* atom = mol.GetAtom(a); atom->GetMassNumber() != 0) {
            ++held[{atom->GetElement(), atom->GetMassNumber()}];
        }
    const bool oxoUnread = IsotopeEsterOxoLabelUnread(mol);
    std::map<std::pair<int, int>, int> cited;
    // "<sup>13</sup><i>C</i>": a mass number and a symbol.
    for (size_t at = name.find("<sup>"); at != std::string::npos; at = name.find("<sup>", at + 1)) {
        const size_t close = name.find("</sup><i>", at);
        const size_t end = close == std::string::npos ? close : name.find("</i>", close + 9);
        if (end == std::string::npos)
            continue;
        const std::string mass = name.substr(at + 5, close - at - 5);
        if (mass.empty() || mass.size() > 3 || mass.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int element = RoadElementOfSymbol(name.substr(close + 9, end - close - 9));
        if (element == 0)
            continue;
        // After an ester's acid word ("ethyl benzoate-18O") an oxygen label is the alkoxy oxygen's.
        if (const size_t ate = name.rfind("ate-", at);
            element == 8 && oxoUnread && ate != std::string::npos && name.find_first_of(" ()", ate) > at)
            return false;
        size_t after = end + 4;
        const int count = RoadNuclideCount(name, after);
        cited[{element, std::stoi(mass)}] += count * RoadEnclosingMultiplier(name, after);
        if (!RoadNuclideStandsAlone(name, at, after))
            return false;
    }
    // "-<i>d</i>", "-<i>t</i>": a fusion letter stands in brackets before "]", "," or ":".
    for (const char* letter : {"-<i>d</i>", "-<i>t</i>"})
        for (size_t at = name.find(letter); at != std::string::npos; at = name.find(letter, at + 1)) {
            size_t after = at + 9;
            if (after < name.size() && (name[after] == ']' || name[after] == ',' || name[after] == ':'))
                continue;
            const int count = RoadNuclideCount(name, after);
            cited[{1, letter[4] == 'd' ? 2 : 3}] += count * RoadEnclosingMultiplier(name, after);
            if (!RoadNuclideStandsAlone(name, at + 1, after))
                return false;
        }
    if (cited != held)
        return false;
    std::string plain = name;
    for (const char* tag : {"<i>", "</i>", "<sup>", "</sup>", "<sub>", "</sub>"})
        for (size_t at = plain.find(tag); at != std::string::npos; at = plain.find(tag))
            plain.erase(at, std::char_traits<char>::length(tag));
    return SNIsotopeRetainedWordLocantsRead(plain);
}

namespace {

// The carbon of a carboxyl-like centre at the chalcogen `o` (single-bonded, one neighbour
// besides its hydrogens): a carbon with a double bond to a chalcogen; -1 otherwise.
int AcidCarbonOfHydroxy(const vrMolecule& mol, int o)
{
    int carbon = -1;
    for (int k = 0; k < vrNatch(mol, o); ++k) {
        const int x = vrAatch(mol, o, k);
        if (mol.GetAtom(x)->GetElement() == 1)
            continue;
        if (carbon >= 0 || mol.GetAtom(x)->GetElement() != 6)
            return -1;
        carbon = x;
    }
    if (carbon < 0)
        return -1;
    for (int k = 0; k < vrNatch(mol, carbon); ++k) {
        const int x = vrAatch(mol, carbon, k);
        if (IsChalcogenElement(mol.GetAtom(x)->GetElement()) &&
            mol.GetBond(vrBatch(mol, carbon, k))->GetCode() == vrBondCodes::Double)
            return carbon;
    }
    return -1;
}

}  // namespace

std::vector<std::unique_ptr<vrMolecule>> SNLabelMovedToPlacesAlike(const vrMolecule& mol)
{
    std::vector<std::unique_ptr<vrMolecule>> copies;
    const vrSet labelled = GetNonStandardIsotopes(mol, 0);
    const int a = labelled.NextMem(-1);
    if (labelled.Count() != 1 || mol.GetAtom(a)->GetElement() == 1)
        return copies;
    const int mass = mol.GetAtom(a)->GetMassNumber();
    // The symmetry sees no mass numbers: the label's place and its likes form one orbit.
    const vrSet alike = mol.GetSymmetry(8, 0)->AtomsEquivalentTo(a);
    constexpr int kMostPlaces = 8;
    for (int b = alike.NextMem(-1); b >= 0 && static_cast<int>(copies.size()) < kMostPlaces; b = alike.NextMem(b)) {
        if (b == a)
            continue;
        auto copy = std::make_unique<vrMolecule>(mol);
        copy->GetAtom(a)->SetMassNumber(0);
        copy->GetAtom(b)->SetMassNumber(mass);
        copy->Modified();
        copies.push_back(std::move(copy));
    }
    return copies;
}

bool SNLabelsOnAcidWords(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() != 1 || atom->GetMassNumber() == 0 || vrNatch(mol, a) != 1)
            continue;
        const int o = vrAatch(mol, a, 0);
        if (GetChalcogenSet().IsMem(mol.GetAtom(o)->GetElement()) && mol.GetAtom(o)->GetCharge() == 0 &&
            AcidCarbonOfHydroxy(mol, o) >= 0)
            return true;
    }
    return false;
}

namespace {

// The kind of labelled place that no word of a name cites apart, for the refusal: a peroxide's
// oxygen, the oxo oxygen of an acid, ester or amide group whose other oxygen or nitrogen is not
// labelled alike, an oxygen of a phosphorus acid group; empty for any other place.
std::string UncitedLabelPlace(const vrMolecule& mol, const vrSet& labelled)
{
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a)) {
        if (mol.GetAtom(a)->GetElement() != 8)
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int ex = mol.GetAtom(x)->GetElement();
            if (ex == 8)
                return "an isotope label on a peroxide oxygen";
            if (ex == 15)
                return "an isotope label on an oxygen of a phosphorus acid group";
            if (ex != 6 || mol.GetBond(vrBatch(mol, a, k))->GetCode() != vrBondCodes::Double)
                continue;
            for (int j = 0; j < vrNatch(mol, x); ++j) {
                const int y = vrAatch(mol, x, j);
                const int ey = mol.GetAtom(y)->GetElement();
                if (y != a && (ey == 8 || ey == 7) &&
                    mol.GetAtom(y)->GetMassNumber() != mol.GetAtom(a)->GetMassNumber())
                    return "an isotope label on the oxo oxygen of an acid, ester or amide group";
            }
        }
    }
    return {};
}

}  // namespace

void SNRefineIsotopeRefusal(const vrMolecule& drawn, const vrMolecule& prepared, const SNException& refusal,
                            const std::function<SNNamingAttempt(const vrMolecule&)>& assemble)
{
    static const std::string generic = "This structure cannot be named yet: an isotope label in this position";
    const vrSet labelled = GetNonStandardIsotopes(prepared, 0);
    if (refusal.m_text != generic || labelled.IsEmpty())
        return;
    // Where the unlabelled molecule is refused too, its own refusal says what stops the name.
    std::vector<int> toCopy;
    vrSet all;
    all.FillRange(0, prepared.GetNA() - 1);
    const std::unique_ptr<vrMolecule> bare = IsotopeBareCopy(prepared, all, toCopy);
    try {
        if (const SNNamingAttempt attempt = SNAssembleWithPeptidePass(*bare, assemble); attempt.refusal)
            std::rethrow_exception(attempt.refusal);
    } catch (const SNException& e) {
        if (e.m_code != 1240 && e.m_text != generic)
            throw;
        return;
    }
    // A component's labels would be cited inside the salt form, which the reader takes apart.
    if (vrNumFrags(drawn) > 1)
        ThrowSNUnsupported("an isotope label on a component of several");
    if (const std::string place = UncitedLabelPlace(prepared, labelled); !place.empty())
        ThrowSNUnsupported(place);
}
