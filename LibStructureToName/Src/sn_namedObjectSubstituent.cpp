// Substituent names: one-atom forms, the parent chain through the attachment atom, and the
// bonding suffix that ends a substituent's base name.

#include "sn_namedObjectSubstituent.h"

#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"
#include "sn_metalParents.h"
#include "sn_numerals.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_isotopes.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>

namespace {

// What stops this road, for the refusal text.
const char* const kUnsupportedSubstituent = "a substituent of this kind";
// Substituents of substituents nest no deeper than this.
constexpr int kMaxSubstituentDepth = 30;

// The open chain the base-group finder chooses for a link: its walks from the free valences, its
// pruning and its seniority rules. Empty where it chooses a ring, alike chains it multiplies
// about a link (given in `multiplied` where asked; with `rings`, alike rings in their place), or a
// chain that leaves out a free valence (no name of this form), or refuses.
vrSet FindersLinkChain(SNNamedObject& link, const vrSet& attachment, std::vector<vrSet>* multiplied = nullptr,
                       bool rings = false)
{
    try {
        SNNamedObjectFinder finder(&link, false);
        finder.SetChoiceOnly(true);
        finder.FindBaseGroup();
        const std::unique_ptr<SNParentHydride> found = finder.ReleaseBaseGroup();
        if (found && !found->IsRing() && found->GetDuplicateChains().empty() &&
            found->GetChainAtoms().Contains(attachment))
            return found->GetChainAtoms();
        if (multiplied && found && found->IsRing() == rings && !found->GetDuplicateChains().empty()) {
            multiplied->assign(1, found->GetChainAtoms());
            for (const SNParentHydride* copy : found->GetDuplicateChains())
                multiplied->push_back(copy->GetChainAtoms());
        }
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    return vrSet();
}

// The ring system the base-group finder chooses for a link, where it holds every free valence;
// empty where the finder chooses a chain or multiplied units, or refuses.
vrSet FindersLinkRing(SNNamedObject& link, const vrSet& attachment)
{
    try {
        SNNamedObjectFinder finder(&link, false);
        finder.SetChoiceOnly(true);
        finder.FindBaseGroup();
        const std::unique_ptr<SNParentHydride> found = finder.ReleaseBaseGroup();
        if (found && found->IsRing() && found->GetDuplicateChains().empty() &&
            found->GetChainAtoms().Contains(attachment))
            return found->GetChainAtoms();
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
    }
    return vrSet();
}

}  // namespace

// ---- Parts of a parent ----

SNNamedObjectSubset::SNNamedObjectSubset(const vrMolecule& subMolecule, const vrMolecule* outermost,
                                         const SNNamedObject* parent, const vrSet& attachmentAtoms,
                                         const vrSet& parentAttachmentAtoms, std::vector<int> parentToSubAtoms,
                                         std::vector<int> parentToSubBonds, std::vector<int> subToParentAtoms,
                                         std::vector<int> subToParentBonds)
    : SNNamedObject(subMolecule, outermost, nullptr)
    // The named object's copy of the part's molecule serves the substituent too.
    , SNParentSubstituent(&SNNamedObject::GetMolecule(), attachmentAtoms, parentAttachmentAtoms,
                          std::move(parentToSubAtoms), std::move(parentToSubBonds), std::move(subToParentAtoms),
                          std::move(subToParentBonds))
    , m_parent(parent)
{
}

SNNamedObjectSubset::SNNamedObjectSubset(const vrMolecule* subMolecule, const SNNamedObject* parent,
                                         const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                                         const std::vector<int>& parentToSubAtoms,
                                         const std::vector<int>& parentToSubBonds,
                                         const std::vector<int>& subToParentAtoms,
                                         const std::vector<int>& subToParentBonds)
    : SNNamedObjectSubset(*subMolecule, nullptr, parent, attachmentAtoms, parentAttachmentAtoms, parentToSubAtoms,
                          parentToSubBonds, subToParentAtoms, subToParentBonds)
{
}

SNNamedObjectSubset::SNNamedObjectSubset(const std::string& name, const SNNamedObject* parent, int parentAtom)
    : SNNamedObject(name)
    , SNParentSubstituent(vrMolecule(), vrSet(), vrMakeSet(parentAtom), {}, {}, {}, {})
    , m_parent(parent)
{
}

int SNNamedObjectSubset::GetBondOrderToParent(int atom, int parentAtom) const
{
    const vrMolecule& parentMol = GetParent()->GetMolecule();
    const int onParent = atom >= 0 && atom < static_cast<int>(GetSubToMoleculeAtoms().size())
        ? GetSubToMoleculeAtoms()[static_cast<size_t>(atom)]
        : -1;
    if (onParent < 0 || onParent >= parentMol.GetNA() || parentAtom < 0 || parentAtom >= parentMol.GetNA())
        return -1;
    const int bond = SNFindBond(parentMol, parentAtom, onParent);
    return bond < 0 ? -1 : SNBondOrder(parentMol, bond);
}

namespace {

// The own atoms whose parent atoms are in the parent-molecule set, narrowed to the base chain.
void SNCollectParentAtomsIn(const SNNamedObjectSubset& self, const vrSet& parentSet, vrSet& cache)
{
    if (cache.Count() == 0 && parentSet.Count() > 0) {
        const std::vector<int>& toParent = self.GetSubToMoleculeAtoms();
        for (int a = static_cast<int>(toParent.size()) - 1; a >= 0; --a)
            if (toParent[static_cast<size_t>(a)] >= 0 && parentSet.IsMem(toParent[static_cast<size_t>(a)]))
                cache.SetMem(a);
    }
    if (const vrSet atoms = self.GetAtoms(); atoms.Count() > 0)
        cache &= atoms;
}

}  // namespace

int SNNamedObjectSubset::GetOrigAtomNumber(const int& atom) const
{
    return GetParent()->GetOrigAtomNumber(GetParentAtomNumber(atom));
}

int SNNamedObjectSubset::GetOrigBondNumber(const int& bond) const
{
    return GetParent()->GetOrigBondNumber(GetParentBondNumber(bond));
}

int SNNamedObjectSubset::GetCorrespondingParentBase(int atom) const
{
    const vrSet near = vrAlpha_AA(GetParent()->GetMolecule(), GetParentAtomNumber(atom)) & GetParentAttachmentAtoms();
    if (near.Count() == 0)
        ThrowSNException(-1);
    return near.NextMem(-1);
}

int SNNamedObjectSubset::GetParentBaseAtomType(int atom) const
{
    return GetParent()->GetMolecule().GetAtom(GetCorrespondingParentBase(atom))->GetElement();
}

const vrSet& SNNamedObjectSubset::GetParentSpiroAtoms() const
{
    SNCollectParentAtomsIn(*this, vrGetRingInfo(GetParent()->GetMolecule())->SpiroAtoms(), m_parentSpiroAtoms);
    return m_parentSpiroAtoms;
}

const vrSet& SNNamedObjectSubset::GetParentFusionAtoms() const
{
    SNCollectParentAtomsIn(*this, vrGetRingInfo(GetParent()->GetMolecule())->FusionAtoms(), m_parentFusionAtoms);
    return m_parentFusionAtoms;
}

qkTimeout_Base* SNNamedObjectSubset::GetTimeout() const
{
    if (qkTimeout_Base* limit = GetMolecule().GetTimeout())
        return limit;
    return GetParent()->GetTimeout();
}

int SNNamedObjectSubset::GetBaseBondOrder(int atom) const
{
    // Numbers outside the maps are refused rather than read.
    if (atom < 0 || atom >= static_cast<int>(GetSubToMoleculeAtoms().size()))
        ThrowSNException(1023);
    const vrMolecule& parentMol = GetParent()->GetMolecule();
    const int bond = SNFindBond(parentMol, GetCorrespondingParentBase(atom), GetParentAtomNumber(atom));
    return bond < 0 ? -1 : SNBondOrder(parentMol, bond);
}

// ---- Substituents ----

SNNamedObjectSubstituent::SNNamedObjectSubstituent(const SNNamedObject* parent, const vrMolecule& subMolecule,
                                                   const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                                                   std::vector<int> molToSubAtoms, std::vector<int> molToSubBonds,
                                                   std::vector<int> subToMolAtoms, std::vector<int> subToMolBonds)
    : SNNamedObjectSubset(subMolecule, parent->GetOutermostMolecule(), parent, attachmentAtoms, parentAttachmentAtoms,
                          std::move(molToSubAtoms), std::move(molToSubBonds), std::move(subToMolAtoms),
                          std::move(subToMolBonds))
    , m_depth(parent->GetSubstitutentDepth() + 1)
{
    StartSubstituent();
}

SNNamedObjectSubstituent::SNNamedObjectSubstituent(const vrMolecule* subMolecule, const SNNamedObject* parent,
                                                   const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                                                   const std::vector<int>& subToParentAtoms,
                                                   const std::vector<int>& subToParentBonds,
                                                   const std::vector<int>& parentToSubAtoms,
                                                   const std::vector<int>& parentToSubBonds)
    : SNNamedObjectSubstituent(parent, *subMolecule, attachmentAtoms, parentAttachmentAtoms, parentToSubAtoms,
                               parentToSubBonds, subToParentAtoms, subToParentBonds)
{
}

SNNamedObjectSubstituent::SNNamedObjectSubstituent(const SNNamedObject* parent, int parentAtom,
                                                   const std::string& alphabetizationName, const std::string& name)
    : SNNamedObjectSubset(name, parent, parentAtom)
    , m_depth(parent->GetSubstitutentDepth() + 1)
{
    if (m_depth > kMaxSubstituentDepth)
        ThrowSNException(1025);
    m_alphabetizationName = alphabetizationName;
}

void SNNamedObjectSubstituent::StartSubstituent()
{
    // Nesting this deep is a structure too large for a name (and guards the recursion).
    if (m_depth > kMaxSubstituentDepth)
        ThrowSNException(1025);
    // A lone hydrogen isotope is cited by its own name.
    const vrMolecule& mol = GetMolecule();
    if (GetAttachmentAtoms().Count() == 1 && mol.GetNA() == 1 && mol.GetAtom(0)->GetElement() == 1 &&
        mol.GetAtom(0)->GetMassNumber() != 0)
        m_alphabetizationName = m_fullName = m_baseName = GetHydrogenName(mol.GetAtom(0)->GetMassNumber());
}

void SNNamedObjectSubstituent::OverrideName(const std::string& name)
{
    m_baseName = m_fullName = name;
    SetNoNamePrefix(true);
}

void SNNamedObjectSubstituent::OverrideName(const std::string& name, const std::string& alphabetization)
{
    OverrideName(name);
    m_alphabetizationName = alphabetization;
}

// ---- Bridges ----

SNNamedObjectBridge::SNNamedObjectBridge(const vrMolecule* subMolecule, const SNNamedObject* parent,
                                         const vrSet& attachmentAtoms, const vrSet& parentAttachmentAtoms,
                                         const std::vector<int>& subToParentAtoms,
                                         const std::vector<int>& subToParentBonds,
                                         const std::vector<int>& parentToSubAtoms,
                                         const std::vector<int>& parentToSubBonds, int bridgeProperties,
                                         const SNParentHydride* parentBaseChain)
    : SNNamedObjectSubstituent(subMolecule, parent, attachmentAtoms, parentAttachmentAtoms, subToParentAtoms,
                               subToParentBonds, parentToSubAtoms, parentToSubBonds)
    , m_bridgeProperties(bridgeProperties)
    , m_bridgedBaseChain(parentBaseChain)
{
}

std::string SNNamedObjectSubstituent::GetStructureName() const
{
    return const_cast<SNNamedObjectSubstituent*>(this)->GetStructureName(false, nullptr, nullptr, nullptr);
}

std::string SNNamedObjectSubstituent::GetAlphabetizationName() const
{
    // Naming a group form sets its key; the general composition would key it by its marks.
    const std::string key = const_cast<SNNamedObjectSubstituent*>(this)->SNNamedObject::GetAlphabetizationName();
    const std::string& raw = m_groupFormAlphabetization.empty() ? key : m_groupFormAlphabetization;
    // A substituted benzyl is a compound prefix too, keyed by the letters of its whole name with
    // the inner multipliers: "(trifluoromethyl)benzyl" under t, "3-ethoxy-4-methoxybenzyl" under e.
    return (m_oneAtomForm && HasSubstituents()) || m_substitutedBenzyl ? SNLettersOfCompoundPrefix(raw) : raw;
}

bool SNNamedObjectSubstituent::NameOneAtomForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (GetBridgeProperties() != 0 && NameHeteroatomBridge())
        return true;
    if (mol.GetNA() != 1 || attachment.Count() != 1 || GetBaseBondOrder(attachment.NextMem(-1)) != 1)
        return false;
    const vrAtom* atom = mol.GetAtom(0);
    if (!IsHalogenElement(atom->GetElement()))
        return false;
    const int charge = atom->GetCharge();
    if (charge != 0 && charge != 1)
        ThrowSNException(1013);
    std::string name = GetHalogenSubstitutionName(atom->GetElement());
    if (charge == 1)
        name += "nium";
    m_oneAtomForm = true;
    m_fullName = m_baseName = m_namePrefix = name;
    m_fullName += SNSubstituentIsotopeDescriptor(*this);
    m_initialized = m_prefixReady = true;
    return true;
}

bool SNNamedObjectSubstituent::NameHeteroatomBridge()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    const int n = mol.GetNA();
    std::string name;
    if (n >= 2 && attachment.Count() == 2) {
        // A chain of one chalcogen: "dioxy", "dithio".
        const int element = mol.GetAtom(0)->GetElement();
        for (int a = 0; a < n; ++a)
            if (mol.GetAtom(a)->GetElement() != element || mol.GetAtom(a)->GetCharge() != 0 ||
                mol.GetAtom(a)->GetMassNumber() != 0 || vrNatch(mol, a) > 2)
                return false;
        static const std::map<int, const char*> words = {{8, "oxy"}, {16, "thio"}, {34, "seleno"}, {52, "telluro"}};
        const auto word = words.find(element);
        if (word == words.end())
            return false;
        name = GetMultiplicityPrefix(n, false) + word->second;
    } else if (n == 1 && attachment.Count() == 1 && GetParentAttachmentAtoms().Count() >= 2) {
        const vrAtom* atom = mol.GetAtom(0);
        if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0)
            return false;
        switch (atom->GetElement()) {
        case 8:
            name = "oxy";
            break;
        case 16:
            name = "thio";
            break;
        case 34:
            name = "seleno";
            break;
        case 52:
            name = "telluro";
            break;
        case 7: {
            // The amine's bridge words: "imine", or "azeno" with a double bond to one bridgehead.
            vrSet atoms;
            atoms.SetMem(0);
            name = StructName::Instance()
                       ->GetFunctionalGroupImpl(baseTypeAmine)
                       ->GetSubstituentBaseName(*this, SNFunctionalGroupMatches{SNFunctionalGroupMatch(-1, -1, atoms)});
            if (name != "imine" && name != "azeno")
                return false;
            break;
        }
        default:
            return false;
        }
    } else {
        return false;
    }
    m_fullName = m_baseName = m_namePrefix = name;
    m_initialized = m_prefixReady = true;
    return true;
}

bool SNNamedObjectSubstituent::NameBivalentLinkForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (mol.GetNA() == 0 || mol.GetNA() > 4 || GetParentAttachmentAtoms().Count() != 2 || GetFreeValenceCount() != 2)
        return false;
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
        for (int p = GetParentAttachmentAtoms().NextMem(-1); p >= 0; p = GetParentAttachmentAtoms().NextMem(p))
            if (GetBondOrderToParent(a, p) > 1)
                return false;
    int oxo = 0, imino = 0, thioxo = 0;
    std::vector<int> centres;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return false;
        const int element = atom->GetElement();
        // A terminal atom doubly bonded to the centre: =O, =S or =NH.
        if (vrNatch(mol, a) == 1 && !attachment.IsMem(a) && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2) {
            oxo += element == 8 ? 1 : 0;
            thioxo += element == 16 ? 1 : 0;
            imino += element == 7 ? 1 : 0;
            if (element != 8 && element != 16 && element != 7)
                return false;
            continue;
        }
        centres.push_back(a);
    }
    const int element = mol.GetAtom(centres.front())->GetElement();
    std::string name;
    if (centres.size() == 1 && mol.GetNA() == 1) {
        const vrMolecule& whole = m_parent->GetMolecule();
        const int hydrogens = snatoms::HydrogenCount(whole, GetSubToMoleculeAtoms()[0]);
        if (element == 8)
            name = "oxy";
        else if (element == 16)
            name = "sulfanediyl";
        else if (element == 34)
            name = "selanediyl";
        else if (element == 7 && hydrogens == 1)
            name = "azanediyl";
    } else if (centres.size() == 1 && element == 16 && thioxo == 0 && imino == 0) {
        name = oxo == 1 ? "sulfinyl" : "sulfonyl";
    } else if (centres.size() == 1 && element == 6 && mol.GetNA() == 2) {
        name = oxo == 1 ? "carbonyl" : thioxo == 1 ? "carbonothioyl" : "carbonimidoyl";
        const vrMolecule& whole = m_parent->GetMolecule();
        const size_t end = static_cast<size_t>(1 - centres.front());
        if (imino == 1 && snatoms::HydrogenCount(whole, GetSubToMoleculeAtoms()[end]) != 1)
            name.clear();
    } else if (centres.size() == 2 && mol.GetNA() == 2 && attachment.Count() == 2 &&
               mol.GetAtom(centres.back())->GetElement() == element && SNBondOrder(mol, 0) == 1) {
        name = element == 16 ? "disulfanediyl" : element == 34 ? "diselanediyl" : "";
    } else if ((centres.size() == 3 || centres.size() == 4) && static_cast<int>(centres.size()) == mol.GetNA() &&
               element == 16 && attachment.Count() == 2) {
        // A plain chain of three or four sulfurs, bound to the units at its ends.
        bool chain = mol.GetNB() == mol.GetNA() - 1;
        for (int a = 0; chain && a < mol.GetNA(); ++a)
            chain = mol.GetAtom(a)->GetElement() == 16 && vrNatch(mol, a) == (attachment.IsMem(a) ? 1 : 2) &&
                (vrNatch(mol, a) == 0 || SNBondOrder(mol, vrBatch(mol, a, 0)) == 1) &&
                (vrNatch(mol, a) < 2 || SNBondOrder(mol, vrBatch(mol, a, 1)) == 1);
        if (chain)
            name = centres.size() == 3 ? "trisulfanediyl" : "tetrasulfanediyl";
    } else if (centres.size() == 2 && mol.GetNA() == 2 && attachment.Count() == 2 && element == 33 &&
               mol.GetAtom(centres.back())->GetElement() == 33 && SNBondOrder(mol, 0) == 2) {
        const vrMolecule& whole = m_parent->GetMolecule();
        if (snatoms::HydrogenCount(whole, GetSubToMoleculeAtoms()[0]) == 0 &&
            snatoms::HydrogenCount(whole, GetSubToMoleculeAtoms()[1]) == 0 && JoinsMultipliedUnits())
            name = "diarsene-1,2-diyl";
    } else if (centres.size() == 2 && mol.GetNA() == 2 && attachment.Count() == 2 && element == 7 &&
               mol.GetAtom(centres.back())->GetElement() == 7 && SNBondOrder(mol, 0) == 2 && JoinsMultipliedUnits()) {
        // An azo group between the units: "2,2'-diazenediylbis(2-methylpropanenitrile)".
        name = "diazenediyl";
    }
    return !name.empty() && TakeLinkFormName(name);
}

// ---- Compound, ylidene and many-ended links ----

namespace {

// The name of a part of a link (its centre, the group on its nitrogen), empty where that part
// is refused; a timeout ends the naming.
std::string SNLinkPartName(SNNamedObjectSubstituent& part)
{
    try {
        return part.GetStructureName(false, nullptr, nullptr, nullptr);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
}

}  // namespace

bool SNNamedObjectSubstituent::TakeLinkFormName(const std::string& name)
{

    // Named as a whole, every atom in the prefix.
    m_oneAtomForm = true;
    m_fullName = m_baseName = m_namePrefix = name;
    m_initialized = m_prefixReady = true;
    return true;
}

std::string SNNamedObjectSubstituent::CompoundLinkEndWord(int atom, bool twoAtoms, vrSet& ownAtoms, int& atCentre,
                                                          int& centreAtom) const
{
    const vrMolecule& mol = GetMolecule();
    const vrMolecule& whole = m_parent->GetMolecule();
    const auto plain = [&](int a) {
        const vrAtom* x = mol.GetAtom(a);
        return x->GetCharge() == 0 && x->GetMassNumber() == 0 && x->GetRadical() == 0 && !vrIsAtomInRing(mol, a);
    };
    if (!plain(atom))
        return {};
    ownAtoms = vrSet();
    ownAtoms.SetMem(atom);
    atCentre = atom;
    centreAtom = -1;
    int oxo = 0, innerOrder = 0, inner = 0;
    for (int i = 0; i < vrNatch(mol, atom); ++i) {
        const int x = vrAatch(mol, atom, i);
        const int order = SNBondOrder(mol, SNFindBond(mol, atom, x));
        if (vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetElement() == 8 && plain(x) && order == 2) {
            ownAtoms.SetMem(x);
            ++oxo;
            continue;
        }
        centreAtom = x;
        innerOrder = order;
        ++inner;
    }
    // An amine nitrogen with a group of its own besides its bond into the centre
    // ("(ethylazanediyl)"), only between multiplied units.
    if (inner == 2 && !twoAtoms && oxo == 0)
        return NitrogenEndWithGroup(atom, ownAtoms, centreAtom);
    // One bond into the centre, the others to the units.
    if (inner != 1)
        return {};
    const int valences = FreeValencesAt(atom);
    const int element = mol.GetAtom(atom)->GetElement();
    const int hydrogens = snatoms::HydrogenCount(whole, GetSubToMoleculeAtoms()[static_cast<size_t>(atom)]);
    if (twoAtoms) {
        // CH=N- or N=N-, the second nitrogen's single bond into the centre.
        const int nitrogen = centreAtom;
        const bool azo = element == 7 && hydrogens == 0;
        if ((element != 6 && !azo) || oxo != 0 || valences != 1 || (hydrogens != 1 && !azo) || innerOrder != 2 ||
            mol.GetAtom(nitrogen)->GetElement() != 7 || !plain(nitrogen) || vrNatch(mol, nitrogen) != 2)
            return {};
        const int next = vrOtherAtom(mol, nitrogen, atom, nullptr);
        if (next < 0 || SNBondOrder(mol, SNFindBond(mol, nitrogen, next)) != 1)
            return {};
        ownAtoms.SetMem(nitrogen);
        atCentre = nitrogen;
        centreAtom = next;
        return azo ? "diazene-2,1-diyl" : "azanylylidenemethanylylidene";
    }
    if (element == 6 && oxo == 0 && innerOrder == 2)
        return valences == 1 && hydrogens == 1 ? "methanylylidene" : "";
    if (innerOrder != 1)
        return {};
    if (element == 6 && oxo == 0 && valences + hydrogens == 3) {
        static const char* const carbonEnds[] = {"", "methylene", "methanetriyl", "methanetetrayl"};
        return carbonEnds[valences];
    }
    // A nitrogen bearing two units: "ethane-1,2-diyldinitrilo".
    if (element == 7 && oxo == 0 && valences == 2 && hydrogens == 0)
        return "nitrilo";
    if (valences != 1)
        return {};
    switch (element) {
    case 7:
        return oxo == 0 && hydrogens == 1 ? "azanediyl" : "";
    case 8:
        return oxo == 0 ? "oxy" : "";
    case 16:
        return oxo == 0 ? "sulfanediyl" : oxo == 1 ? "sulfinyl" : oxo == 2 ? "sulfonyl" : "";
    default:
        return {};
    }
}

std::string SNNamedObjectSubstituent::NitrogenEndWithGroup(int atom, vrSet& ownAtoms, int& centreAtom) const
{
    const vrMolecule& mol = GetMolecule();
    const vrMolecule& whole = m_parent->GetMolecule();
    if (mol.GetAtom(atom)->GetElement() != 7 || FreeValencesAt(atom) != 1 || !JoinsMultipliedUnits() ||
        snatoms::HydrogenCount(whole, GetSubToMoleculeAtoms()[static_cast<size_t>(atom)]) != 0)
        return {};
    // The group is the side that reaches no other end; the centre the one that does.
    vrSet others = SNParentSubstituent::GetAttachmentAtoms();
    others.SetMem(atom, false);
    int groupAtom = -1;
    centreAtom = -1;
    vrSet groupAtoms;
    for (int i = 0; i < vrNatch(mol, atom); ++i) {
        const int x = vrAatch(mol, atom, i);
        if (SNBondOrder(mol, vrBatch(mol, atom, i)) != 1 || mol.GetAtom(x)->GetElement() == 1)
            return {};
        const vrSet side = vrPath_AA(mol, x, vrMakeSet(atom));
        if (side.Intersects(others)) {
            if (centreAtom >= 0)
                return {};
            centreAtom = x;
        } else {
            if (groupAtom >= 0)
                return {};
            groupAtom = x;
            groupAtoms = side;
        }
    }
    if (groupAtom < 0 || centreAtom < 0)
        return {};
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(this, groupAtom, vrMakeSet(atom), SNFindBond(mol, atom, groupAtom)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group)
        return {};
    const std::string word = SNLinkPartName(*group);
    // Descriptors and italic locants would have to be cited with the whole link; the italic
    // words of a retained prefix ("tert-butyl") need not.
    std::string plain = word;
    for (const char* italic : {"<i>tert</i>", "<i>sec</i>"})
        for (size_t at = plain.find(italic); at != std::string::npos; at = plain.find(italic))
            plain.erase(at, std::string(italic).size());
    if (word.empty() || plain.find("<i>") != std::string::npos || word.find('%') != std::string::npos)
        return {};
    ownAtoms += groupAtoms;
    return (group->HasSubstituents() || SNNeedsEnclosing(word) || plain != word ? "(" + word + ")" : word) +
        "azanediyl";
}

bool SNNamedObjectSubstituent::LinksUnits() const
{
    if (SNParentSubstituent::IsLinkOfUnits())
        return true;
    // On the principal groups of several units of its parent's multiplied parent (two amide
    // nitrogens) it links them too; the polyol of esters is their word in front, named so.
    const SNParentHydride& parent = m_parent->GetParentBaseChain();
    return !parent.GetDuplicateChains().empty() && GetParentAttachmentAtoms().Count() > 1 &&
        parent.GetPrincipalGroup() && !parent.GetPrincipalGroup()->SubstituentNamesOutFront() &&
        parent.GetAllPrincipalAtoms().Contains(GetParentAttachmentAtoms());
}

bool SNNamedObjectSubstituent::JoinsMultipliedUnits() const
{
    // A centre built from the link itself asks the link.
    for (const SNNamedObjectSubstituent* link = this; link;
         link = dynamic_cast<const SNNamedObjectSubstituent*>(link->m_parent))
        if (link->LinksUnits())
            return true;
    return false;
}

bool SNNamedObjectSubstituent::NameCompoundLinkForm()
{
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() < 2 || GetParentAttachmentAtoms().Count() < attachment.Count())
        return false;
    // Elsewhere (the alcohol part of an ester) only two one-atom ends on single bonds.
    const auto twoOneAtomEnds = [&] {
        return attachment.Count() == 2 && GetParentAttachmentAtoms().Count() == 2 && GetFreeValenceCount() == 2 &&
            NameEndsOnCentre(false, false);
    };
    if (!JoinsMultipliedUnits())
        return twoOneAtomEnds();
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
        for (int p = GetParentAttachmentAtoms().NextMem(-1); p >= 0; p = GetParentAttachmentAtoms().NextMem(p))
            if (GetBondOrderToParent(a, p) > 1)
                return false;
    // A CH=N end is taken whole where a centre is left beyond it ("ethane-1,2-diyl"), else the
    // CH alone on a double bond ("hydrazine-1,2-diylidenebis(methanylylidene)"). A polyol's
    // ring between methylene ends on the groups of several units keeps its polyol name.
    return NameEndsOnCentre(true, true) || NameEndsOnCentre(false, true) || twoOneAtomEnds();
}

bool SNNamedObjectSubstituent::NameEndsOnCentre(bool twoAtomEnds, bool multipliedUnits)
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    std::string word;
    vrSet ends, atCentre;
    std::vector<std::pair<int, int>> joins, endBonds;
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a)) {
        vrSet own;
        int inner = -1, centreAtom = -1;
        const std::string endWord = CompoundLinkEndWord(a, twoAtomEnds, own, inner, centreAtom);
        if (endWord.empty() || (!word.empty() && endWord != word) || own.Intersects(ends))
            return false;
        // The CH=N of the end: within a two-atom end, or from the CH to the centre.
        if (endWord == "azanylylidenemethanylylidene" || endWord == "diazene-2,1-diyl")
            endBonds.emplace_back(a, inner);
        else if (endWord == "methanylylidene")
            endBonds.emplace_back(inner, centreAtom);
        if (!multipliedUnits && endWord != "methylene" && endWord != "azanediyl" && endWord != "oxy" &&
            endWord.rfind("sulf", 0) != 0)
            return false;
        word = endWord;
        ends += own;
        atCentre.SetMem(inner);
        joins.emplace_back(inner, centreAtom);
    }
    vrSet centre;
    centre.FillRange(0, mol.GetNA() - 1);
    centre -= ends;
    if (centre.Count() == 0)
        return false;
    for (const auto& [end, at] : joins)
        if (!centre.IsMem(at))
            return false;
    // One-carbon ends sit on a heteroatom centre only: a carbon centre makes one longer chain
    // ("butane-1,4-diyl", not "ethane-1,2-diylbis(methylene)"). Ring atoms at every join are
    // the exception, a ring being no chain ("(2-fluoro-1,3-phenylene)bis(methylene)").
    const bool ringJoins = std::all_of(
        joins.begin(), joins.end(), [&](const std::pair<int, int>& join) { return vrIsAtomInRing(mol, join.second); });
    if (word.rfind("meth", 0) == 0 && !snatoms::EndsWith(word, "azanediyl") && !ringJoins)
        for (int x = centre.NextMem(-1); x >= 0; x = centre.NextMem(x))
            if (mol.GetAtom(x)->GetElement() == 6)
                return false;
    // The centre is one piece between the ends, named as a group with a free valence to each.
    const int start = joins.front().second;
    if (vrPath_AA(mol, start, ends) != centre)
        return false;
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(this, start, ends, SNFindBond(mol, joins.front().first, start)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group || group->GetParentAttachmentAtoms() != atCentre)
        return false;
    std::string centreName = SNLinkPartName(*group);
    // A substituted ring between the methylene ends of an ester's alcohol part is named from its
    // polyol, as the esters' own groups are ("(2-fluoro-1,3-phenylene)bis(methylene)").
    if (centreName.empty() && ringJoins && word == "methylene" && joins.size() == 2 && !multipliedUnits) {
        vrSet inParent;
        for (int a = 0; a < mol.GetNA(); ++a)
            inParent.SetMem(GetSubToMoleculeAtoms()[static_cast<size_t>(a)]);
        std::string text;
        if (!SNRingBisMethyleneName(m_parent->GetMolecule(), GetParentAttachmentAtoms(), inParent, text) ||
            text.find("<i>") != std::string::npos)
            return false;
        m_compoundLink = true;
        return TakeLinkFormName(text);
    }
    // Stereodescriptors of the centre would have to be cited with the whole link.
    if (centreName.empty() || centreName.find("<i>") != std::string::npos)
        return false;
    // A centre that is itself a compound link is no centre: its ends belong to the ends beyond
    // ("oxybis(ethane-2,1-diylsulfanediyl)").
    // Amine ends are the exception where the centre holds a ring, which no chain end takes in
    // ("((1,2-phenylene)bis(methylene))bis(ethylazanediyl)").
    bool ringCentre = false;
    for (int x = centre.NextMem(-1); x >= 0 && !ringCentre; x = centre.NextMem(x))
        ringCentre = vrIsAtomInRing(mol, x);
    const bool compoundCentre = group->m_compoundLink && ringCentre && snatoms::EndsWith(word, "azanediyl");
    if (JoinsMultipliedUnits() && group->m_compoundLink && !compoundCentre)
        return false;
    // A ring centre between methylene ends is enclosed, as the polyol groups of esters write it
    // ("(1,4-phenylene)bis(methylene)"), and so is a centre of multiplied chains
    // ("((...diyl)bis(methylene))bis(oxy)").
    if ((!group->m_oneAtomForm && (group->HasSubstituents() || centreName.find('(') != std::string::npos)) ||
        (ringJoins && word == "methylene") || !group->m_multipliedChains.empty() || group->m_substitutedPhenylene ||
        compoundCentre)
        centreName = "(" + centreName + ")";
    if (!endBonds.empty() && !CiteEndBondDescriptors(endBonds, word))
        return false;
    m_compoundLink = true;
    // A simple end word takes the simple multiplier ("dinitrilo"); the others are enclosed.
    if (word == "nitrilo")
        return TakeLinkFormName(centreName + GetMultiplicityPrefix(static_cast<int>(joins.size()), false) + word);
    return TakeLinkFormName(centreName + GetKisMultiplicityPrefix(static_cast<int>(joins.size())) + "(" + word + ")");
}

bool SNNamedObjectSubstituent::CiteEndBondDescriptors(const std::vector<std::pair<int, int>>& endBonds,
                                                      std::string& word)
{
    // Alike descriptors of the ends' C=N bonds stand in front of their word
    // ("bis((<i>Z</i>)-azanylylidenemethanylylidene)"); unlike ones are not cited here.
    const vrMolecule& whole = m_parent->GetMolecule();
    const std::vector<int>& toWhole = GetSubToMoleculeAtoms();
    SNNamedObject root(whole, &whole, nullptr);
    vrStereoCIP& cip = root.GetOrigCIP();
    vrSet cited;
    int described = 0;
    vrCIPBondType first = vrCIPBondTypes::E;
    for (const auto& [from, to] : endBonds) {
        const int b = SNFindBond(whole, toWhole[static_cast<size_t>(from)], toWhole[static_cast<size_t>(to)]);
        const vrCIPBondType code = b >= 0 ? cip.GetBondStereo(b, true) : vrCIPBondTypes::None;
        if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(whole, b))
            continue;
        if (described++ > 0 && code != first)
            return false;
        first = code;
        cited.SetMem(from);
        cited.SetMem(to);
    }
    if (described == 0)
        return true;
    if (described != static_cast<int>(endBonds.size()))
        return false;
    // Recorded with the molecule's name, which checks that none is left out.
    SNCitePrefixCopyStereo(*this, cited, whole, toWhole, -1);
    word = "(" + GetBondStereoString(first) + ")-" + word;
    return true;
}

bool SNNamedObjectSubstituent::NameDiylideneLinkForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (mol.GetNA() != 2 || attachment.Count() != 2 || GetParentAttachmentAtoms().Count() != 2 ||
        SNBondOrder(mol, 0) != 1 || !JoinsMultipliedUnits())
        return false;
    const vrMolecule& whole = m_parent->GetMolecule();
    for (int a = 0; a < 2; ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() != 7 || atom->GetCharge() != 0 || atom->GetMassNumber() != 0 ||
            atom->GetRadical() != 0 || FreeValencesAt(a) != 2 ||
            snatoms::HydrogenCount(whole, GetSubToMoleculeAtoms()[static_cast<size_t>(a)]) != 0)
            return false;
    }
    return TakeLinkFormName("hydrazine-1,2-diylidene");
}

bool SNNamedObjectSubstituent::NameNitrogenLinkForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() != 1 || GetParentAttachmentAtoms().Count() < 2)
        return false;
    const int n = attachment.NextMem(-1);
    const vrAtom* atom = mol.GetAtom(n);
    if (atom->GetElement() != 7 || atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0 ||
        vrIsAtomInRing(mol, n) || !JoinsMultipliedUnits())
        return false;
    for (int p = GetParentAttachmentAtoms().NextMem(-1); p >= 0; p = GetParentAttachmentAtoms().NextMem(p))
        if (GetBondOrderToParent(n, p) != 1)
            return false;
    const int valences = FreeValencesAt(n);
    std::string name;
    if (valences == 3 && mol.GetNA() == 1) {
        name = "nitrilo";
    } else if (valences == 2 && vrNatch(mol, n) == 1 && SNBondOrder(mol, vrBatch(mol, n, 0)) == 1 &&
               mol.GetAtom(vrAatch(mol, n, 0))->GetElement() != 1) {
        // A group on the nitrogen, by whatever atom: "(methylazanediyl)", enclosed where it is
        // cited.
        std::unique_ptr<SNParentSubstituent> built(
            SNParentHydride::BuildSubstituentFromAtom(this, vrAatch(mol, n, 0), vrMakeSet(n), vrBatch(mol, n, 0)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group)
            return false;
        const std::string word = SNLinkPartName(*group);
        // Stereodescriptors and italic locants would have to be cited with the whole link; the
        // italic words of a retained prefix ("tert-pentyl") need not.
        std::string plain = word;
        for (const char* italic : {"<i>tert</i>", "<i>sec</i>"})
            for (size_t at = plain.find(italic); at != std::string::npos; at = plain.find(italic))
                plain.erase(at, std::string(italic).size());
        if (word.empty() || plain.find("<i>") != std::string::npos)
            return false;
        name = (group->HasSubstituents() || SNNeedsEnclosing(word) || plain != word ? "(" + word + ")" : word) +
            "azanediyl";
        GetParentBaseChain().SetHasSubstituentsMark();
    } else {
        return false;
    }
    return TakeLinkFormName(name);
}

bool SNNamedObjectSubstituent::NameChainEndsLinkForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() != 2 || GetParentAttachmentAtoms().Count() != 2 || GetFreeValenceCount() != 2 ||
        !JoinsMultipliedUnits())
        return false;
    const vrMolecule& whole = m_parent->GetMolecule();
    const auto element = [&](int a) { return mol.GetAtom(a)->GetElement(); };
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrAtom* atom = mol.GetAtom(a);
            atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return false;
    // Alike ether oxygens or sulfides on the units, or none: the chains start beyond them.
    vrSet links;
    int starts[2] = {-1, -1}, outer[2] = {-1, -1};
    std::string linkWord;
    int i = 0;
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a), ++i) {
        if (FreeValencesAt(a) != 1)
            return false;
        starts[i] = a;
        if (element(a) == 6)
            continue;
        const char* word = element(a) == 8 ? "oxy" : element(a) == 16 ? "sulfanediyl" : nullptr;
        if (!word || vrNatch(mol, a) != 1 || vrValence(whole, GetSubToMoleculeAtoms()[static_cast<size_t>(a)]) != 2 ||
            (!linkWord.empty() && linkWord != word))
            return false;
        linkWord = word;
        links.SetMem(a);
        outer[i] = a;
        starts[i] = vrAatch(mol, a, 0);
    }
    if (links.Count() == 1)
        return false;
    // The centre: the heteroatoms left, a sulfur with its oxo atoms.
    vrSet centre;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!links.IsMem(a) && element(a) != 6 && element(a) != 1 && !IsHalogenElement(element(a)))
            centre.SetMem(a);
    if (centre.Count() == 0)
        return false;
    vrSet covered = centre + links, chains;
    int atCentre[2] = {-1, -1}, centreAtom = -1;
    for (i = 0; i < 2; ++i) {
        if (element(starts[i]) != 6 || covered.IsMem(starts[i]))
            return false;
        const vrSet chain = vrPath_AA(mol, starts[i], centre + links);
        if (chain.Intersects(covered))
            return false;
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); centre.IsMem(x)) {
                    if (atCentre[i] >= 0 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                        return false;
                    atCentre[i] = a;
                    centreAtom = i == 0 ? x : centreAtom;
                }
        if (atCentre[i] < 0)
            return false;
        covered += chain;
        chains += chain;
    }
    if (covered.Count() != mol.GetNA() || vrPath_AA(mol, centreAtom, chains + links) != centre)
        return false;
    // The centre named as a bivalent link of its own ("oxy", "disulfanediyl", "sulfonyl").
    std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
        this, centreAtom, chains + links, SNFindBond(mol, atCentre[0], centreAtom)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group || group->GetParentAttachmentAtoms() != vrMakeSet(atCentre[0]) + vrMakeSet(atCentre[1]))
        return false;
    std::string centreName, ends[2];
    try {
        centreName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        if (!group->m_oneAtomForm || centreName.find('(') != std::string::npos)
            return false;
        for (i = 0; i < 2; ++i)
            ends[i] = ChainEndName(starts[i], atCentre[i], centre, links, outer[i]);
    } catch (const SNException& e) {
        // A timeout ends the naming; any other refusal leaves the link unnamed.
        if (e.m_code == 1240)
            throw;
        return false;
    }
    if (ends[0].empty() || ends[0] != ends[1])
        return false;
    // An end enclosed for the word after it stands bare where none follows
    // ("disulfanediylbis((<i>S</i>)-propane-2,1-diyl)").
    std::string end = ends[0];
    if (linkWord.empty() && end.size() > 2 && end.front() == '(' && end.back() == ')')
        end = end.substr(1, end.size() - 2);
    m_compoundLink = true;
    return TakeLinkFormName(centreName + "bis(" + end + linkWord + ")");
}

std::string SNNamedObjectSubstituent::ChainEndName(int start, int atCentre, const vrSet& centre, const vrSet& links,
                                                   int outer, bool otherRings) const
{
    // Named on the whole molecule, with a free valence toward the unit and one at the centre.
    const vrMolecule& whole = m_parent->GetMolecule();
    const std::vector<int>& toWhole = GetSubToMoleculeAtoms();
    const auto inWhole = [&](int a) { return toWhole[static_cast<size_t>(a)]; };
    vrSet barrier;
    const vrSet inner = centre + links;
    for (int a = inner.NextMem(-1); a >= 0; a = inner.NextMem(a))
        barrier.SetMem(inWhole(a));
    int beyond = outer >= 0 ? inWhole(outer) : -1;
    for (int p = GetParentAttachmentAtoms().NextMem(-1); p >= 0 && beyond < 0;
         p = GetParentAttachmentAtoms().NextMem(p))
        if (SNFindBond(whole, inWhole(start), p) >= 0)
            beyond = p;
    if (beyond < 0)
        return {};
    barrier.SetMem(beyond);
    SNNamedObject root(whole, &whole, nullptr);
    SNLocant unitLocant, centreLocant;
    const auto named = [&](bool unitLow, std::string& text, bool& substituted) {
        std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
            &root, inWhole(start), barrier, SNFindBond(whole, inWhole(start), beyond)));
        auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (!group || group->GetFreeValenceCount() != 2)
            return false;
        const std::vector<int>& toGroup = group->GetSubToMoleculeAtoms();
        const auto own = [&](int a) {
            const auto it = std::find(toGroup.begin(), toGroup.end(), inWhole(a));
            return it == toGroup.end() ? -1 : static_cast<int>(it - toGroup.begin());
        };
        const int unitSide = own(start), centreSide = own(atCentre);
        if (unitSide < 0 || centreSide < 0)
            return false;
        group->m_valenceCitationOrder = {centreSide, unitSide};
        vrSetArray low;
        low.Insert(0, vrMakeSet(unitSide));
        text = group->GetStructureName(false, unitLow ? &low : nullptr, nullptr, nullptr);
        unitLocant = group->GetAtomLocant(unitSide);
        centreLocant = group->GetAtomLocant(centreSide);
        substituted = group->HasSubstituents();
        // Descriptors the chain's word cites ("(<i>S</i>)-propane-2,1-diyl") are recorded with the
        // molecule's name, which checks that none is left out.
        if (text.find("<i>") != std::string::npos) {
            vrSet chain;
            for (int a = 0; a < GetMolecule().GetNA(); ++a)
                if (std::find(toGroup.begin(), toGroup.end(), inWhole(a)) != toGroup.end())
                    chain.SetMem(a);
            SNCitePrefixCopyStereo(*this, chain, whole, toWhole, -1);
        }
        return !text.empty();
    };
    // A bare benzene ring between the centre and the unit is a phenylene, its atom at the unit
    // numbered 1 ("oxybis(4,1-phenylene)"); other rings are ends only where asked.
    if (vrIsAtomInRing(GetMolecule(), start) || vrIsAtomInRing(GetMolecule(), atCentre)) {
        std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
            &root, inWhole(start), barrier, SNFindBond(whole, inWhole(start), beyond)));
        auto* ring = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
        if (ring && ring->NamePhenyleneLinkForm() && ring->m_fullName.rfind("1,", 0) == 0 &&
            ring->m_fullName.size() >= 4)
            return ring->m_fullName.substr(2, 1) + ",1" + ring->m_fullName.substr(3);
        // With `otherRings` another ring is named as a ring link ("cyclohexane-4,1-diyl").
        if (!otherRings || !ring)
            return {};
    }
    std::string text;
    bool substituted = false;
    if (!named(false, text, substituted))
        return {};
    // Where the chain reads alike either way, the unit's end takes the lower locant
    // ("ethane-2,1-diyl").
    if (start != atCentre && centreLocant < unitLocant) {
        const std::string cited = "-" + centreLocant.Get() + "," + unitLocant.Get() + "-";
        const SNLocant before = unitLocant, beforeCentre = centreLocant;
        std::string again;
        bool againSubstituted = false;
        if (named(true, again, againSubstituted) && unitLocant == beforeCentre && centreLocant == before) {
            std::string swapped = again;
            const std::string reversed = "-" + centreLocant.Get() + "," + unitLocant.Get() + "-";
            if (const size_t at = swapped.rfind(reversed); at != std::string::npos)
                swapped.replace(at, reversed.size(), cited);
            if (swapped == text) {
                text = again;
                substituted = againSubstituted;
            }
        }
    }
    if (substituted || text.find('(') != std::string::npos)
        text = "(" + text + ")";
    return text;
}

bool SNNamedObjectSubstituent::NamePhenyleneLinkForm()
{
    // A bare benzene ring joining two parent atoms by single bonds: "1,2-", "1,3-" or
    // "1,4-phenylene"; joined through a carbonyl at each end, "benzene-1,4-dicarbonyl".
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() != 2 || GetParentAttachmentAtoms().Count() != 2 || GetFreeValenceCount() != 2)
        return false;
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
        for (int p = GetParentAttachmentAtoms().NextMem(-1); p >= 0; p = GetParentAttachmentAtoms().NextMem(p))
            if (GetBondOrderToParent(a, p) > 1)
                return false;
    if (mol.GetNA() > 6 && NameSubstitutedPhenyleneLinkForm())
        return true;
    const bool carbonyls = mol.GetNA() == 10;
    if (mol.GetNA() != 6 && !carbonyls)
        return false;
    // The ring atoms the two ends sit on.
    int ends[2] = {-1, -1};
    int e = 0;
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a), ++e) {
        if (!carbonyls) {
            ends[e] = a;
            continue;
        }
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() != 6 || atom->GetCharge() != 0 || atom->GetMassNumber() != 0 ||
            atom->GetRadical() != 0 || vrNatch(mol, a) != 2 || vrIsAtomInRing(mol, a))
            return false;
        int oxo = 0;
        for (int i = 0; i < vrNatch(mol, a); ++i) {
            const int x = vrAatch(mol, a, i);
            const vrAtom* other = mol.GetAtom(x);
            const int order = SNBondOrder(mol, SNFindBond(mol, a, x));
            if (vrNatch(mol, x) == 1 && other->GetElement() == 8 && other->GetCharge() == 0 &&
                other->GetMassNumber() == 0 && order == 2)
                ++oxo;
            else if (order == 1 && vrIsAtomInRing(mol, x))
                ends[e] = x;
            else
                return false;
        }
        if (oxo != 1 || ends[e] < 0)
            return false;
    }
    vrSet none;
    if (ends[0] == ends[1] || !IsAtomInPhenyl(ends[0], none, 0))
        return false;
    // Steps around the ring from one end to the other.
    int distance = 0;
    int previous = -1, current = ends[0];
    while (current != ends[1] && distance < 6) {
        int next = -1;
        for (int i = 0; i < vrNatch(mol, current) && next < 0; ++i) {
            const int x = vrAatch(mol, current, i);
            if (x != previous && vrIsAtomInRing(mol, x))
                next = x;
        }
        previous = current;
        current = next;
        ++distance;
    }
    if (current != ends[1])
        return false;
    const int across = std::min(distance, 6 - distance);
    if (across < 1 || across > 3)
        return false;
    const std::string locants = std::string("1,") + char('1' + across);
    return TakeLinkFormName(carbonyls ? "benzene-" + locants + "-dicarbonyl" : locants + "-phenylene");
}

bool SNNamedObjectSubstituent::NameSubstitutedPhenyleneLinkForm()
{
    // Only inside a link of multiplied units: a ring bridge and the polyol of esters keep their
    // own words.
    if (GetBridgeProperties() != 0 || !JoinsMultipliedUnits())
        return false;
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    const int first = attachment.NextMem(-1), second = attachment.NextMem(first);
    if (FreeValencesAt(first) != 1 || FreeValencesAt(second) != 1 || !IsAtomInPhenyl(first, vrSet(), 0))
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    bool oneRing = false;
    for (int r = 0; r < rings->GetNumRings() && !oneRing; ++r)
        oneRing = rings->GetRing(r).atoms.IsMem(first) && rings->GetRing(r).atoms.IsMem(second);
    if (!oneRing)
        return false;
    // Only a ring whose groups leave its two ends alike: otherwise the units are unlike and one
    // of them is the parent of a substitutive name ("2-methyl-5-(...sulfonyl)benzene-1-sulfonyl").
    const std::vector<int>& toParent = GetSubToMoleculeAtoms();
    const vrSymmetry* symmetry = m_parent->GetMolecule().GetSymmetry(8192, 0);
    if (!symmetry ||
        symmetry->AtomsOrbitNumber(toParent[static_cast<size_t>(first)]) !=
            symmetry->AtomsOrbitNumber(toParent[static_cast<size_t>(second)]))
        return false;
    // The diol's numbering is the group's: its hydroxy groups stand where the free valences are,
    // so they take the lowest locants before the prefixes do.
    vrSet group;
    for (int a = 0; a < mol.GetNA(); ++a)
        group.SetMem(toParent[static_cast<size_t>(a)]);
    std::string name;
    try {
        name = SNRingPolyolGroupName(m_parent->GetMolecule(), group, GetParentAttachmentAtoms());
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // Descriptors of the groups would have to be cited with the whole link; a diol on another
    // parent (a biphenyl) is no phenylene.
    if (!snatoms::EndsWith(name, "-phenylene") || name.find("<i>") != std::string::npos ||
        !std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    m_substitutedPhenylene = true;
    return TakeLinkFormName(name);
}

// ---- Ring links of a multiplied parent ----

SNParentHydride* SNNamedObjectSubstituent::ChooseRingLink()
{
    // A ring system holding every free valence by single bonds is the link, named as the ring
    // with its free valences at the lowest locants its own numbering allows
    // ("quinoxaline-2,3-diyl", "cyclohexane-1,4-diyl"). A benzene ring is a phenylene, whose
    // substituted forms are not written here.
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() == 0 || GetFreeValenceCount() < 2)
        return nullptr;
    const vrMolecule& parentMol = m_parent->GetMolecule();
    const vrSet& parentAtoms = GetParentAttachmentAtoms();
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a)) {
        if (!vrIsAtomInRing(mol, a))
            return nullptr;
        const int inParent = GetSubToMoleculeAtoms()[static_cast<size_t>(a)];
        for (int p = parentAtoms.NextMem(-1); p >= 0; p = parentAtoms.NextMem(p))
            if (const int bond = SNFindBond(parentMol, inParent, p); bond >= 0 && SNBondOrder(parentMol, bond) != 1)
                return nullptr;
    }
    // The ring is the finder's choice among the ring systems and assemblies holding every free
    // valence ("[4,4'-bi(1,3-dioxane)]-5,5'-diyl").
    std::vector<vrSet> rings = GetMonocycles(mol, this);
    if (const vrSet found = FindersLinkRing(*this, attachment); found.Count() > 0) {
        const std::vector<vrSet> assemblies = JoinRingAssemblies(mol, rings);
        if (std::find(rings.begin(), rings.end(), found) != rings.end() ||
            std::find(assemblies.begin(), assemblies.end(), found) != assemblies.end())
            rings = {found};
    }
    for (const vrSet& ring : rings) {
        if (!ring.Contains(attachment))
            continue;
        // Two free valences on benzene make a phenylene, named elsewhere; three or more are the
        // ring's own word ("benzene-1,2,4-triyl").
        if (IsRingLinkBenzene(ring) && GetFreeValenceCount() < 3)
            return nullptr;
        return ChooseAmong({ring}, attachment.NextMem(-1), false);
    }
    return nullptr;
}

bool SNNamedObjectSubstituent::IsRingLinkBenzene(const vrSet& ring) const
{
    const vrMolecule& mol = GetMolecule();
    const vrSet bonds = vrJoiningBonds(mol, ring);
    if (ring.Count() != 6 || bonds.Count() != 6)
        return false;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (mol.GetAtom(a)->GetElement() != 6)
            return false;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        if (!vrIsBondDeloc(mol, b))
            return false;
    return true;
}

bool SNNamedObjectSubstituent::IsPlainCarbon(int atom) const
{
    const vrAtom* a = GetMolecule().GetAtom(atom);
    if (!a || a->GetElement() != 6 || a->GetCharge() != 0 || a->GetRadical() != 0 || a->GetMassNumber() != 0)
        return false;
    // The valence is read where the atom keeps its bond to the parent.
    const std::vector<int>& toParent = GetSubToMoleculeAtoms();
    return vrValence(m_parent->GetMolecule(), toParent[static_cast<size_t>(atom)]) == 4;
}

int SNNamedObjectSubstituent::NumPlainCarbons() const
{
    int plain = 0;
    for (int a = 0; a < GetMolecule().GetNA(); ++a)
        plain += IsPlainCarbon(a) ? 1 : 0;
    return plain;
}

// Delocalised bonds between benzene-ring carbons only: a cumulated six-ring drawn aromatic does
// not make a benzyl or tolyl.
int SNNamedObjectSubstituent::NumAromaticBonds() const
{
    const vrMolecule& mol = GetMolecule();
    int aromatic = 0;
    for (int bond = 0; bond < mol.GetNB(); ++bond)
        aromatic += vrIsBondDeloc(mol, bond) && IsBenzeneRingCarbon(mol.GetBond(bond)->GetAtom1()) &&
                IsBenzeneRingCarbon(mol.GetBond(bond)->GetAtom2())
            ? 1
            : 0;
    return aromatic;
}

// A benzene ring's carbon has three attached atoms, hydrogens counted, in the whole molecule: a
// ring of six carbons with a cumulated one (C6H3 drawn with C=C=C) is no phenyl, whatever its
// bonds' delocalisation says.
bool SNNamedObjectSubstituent::IsBenzeneRingCarbon(int atom) const
{
    const vrMolecule& whole = m_parent->GetMolecule();
    const int a = GetSubToMoleculeAtoms()[static_cast<size_t>(atom)];
    return vrNatch(whole, a) + vrNumImplicitHydrogens(whole, a) == 3;
}

bool SNNamedObjectSubstituent::IsAtomInPhenyl(int atom, const vrSet& excluded, int depth) const
{
    const vrMolecule& mol = GetMolecule();
    if (depth > mol.GetNA() || !vrIsAtomInRing(mol, atom))
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet* block = nullptr;
    for (int r = 0; r < rings->GetNumRings(); ++r)
        if (rings->GetRing(r).atoms.IsMem(atom))
            block = &rings->GetRing(r).atoms;
    if (!block || block->Count() != 6)
        return false;
    const vrSet blockAtoms = *block;
    const vrSet blockBonds = vrJoiningBonds(mol, blockAtoms);
    if (blockBonds.Count() != 6)
        return false;
    for (int a = blockAtoms.NextMem(-1); a >= 0; a = blockAtoms.NextMem(a))
        if (!IsPlainCarbon(a) || !IsBenzeneRingCarbon(a))
            return false;
    for (int b = blockBonds.NextMem(-1); b >= 0; b = blockBonds.NextMem(b))
        if (!vrIsBondDeloc(mol, b))
            return false;
    // A benzene ring bonded directly to another one is not a phenyl group.
    const vrSet outside = vrAlpha_AA(mol, blockAtoms) - blockAtoms - excluded;
    for (int x = outside.NextMem(-1); x >= 0; x = outside.NextMem(x))
        if (IsAtomInPhenyl(x, blockAtoms, depth + 1))
            return false;
    return true;
}

bool SNNamedObjectSubstituent::NameSubstitutedBenzyl(int first, int ring, int bondOrder, std::string& name,
                                                     std::string& leadingText)
{
    vrSet barrier;
    barrier.SetMem(first);
    std::unique_ptr<SNParentSubstituent> built(
        SNParentHydride::BuildSubstituentFromAtom(this, ring, barrier, SNFindBond(GetMolecule(), first, ring)));
    auto* aryl = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!aryl)
        return false;
    aryl->SetTrivialNamesAllowed(false);
    const std::string full = aryl->GetStructureName(false, nullptr, nullptr, nullptr);
    if (aryl->AreTrivialNamesAllowed())
        return false;
    // The benzyl name covers every atom, so it would cite the descriptors of the phenyl's groups
    // a second time: such groups keep the systematic name.
    // So would those with locants in their markers ("((4<i>S</i>,4a<i>R</i>)-...-4-yl)amino").
    if (full.find("(<i>") != std::string::npos || SNNameHoldsDescriptorMarker(full))
        return false;
    const std::string alphabetized = aryl->GetNameWithoutForwardLocants();
    static const std::string phenyl = "phenyl";
    if (alphabetized.size() < 7 || alphabetized.compare(alphabetized.size() - phenyl.size(), phenyl.size(), phenyl))
        return false;
    static const char* const benzyl[] = {"", "benzyl", "benzylidene", "benzylidyne"};
    if (bondOrder < 1 || bondOrder > 3)
        return false;
    // "per" before benzyl would take the hydrogens of its CH2 or CH as well ("perfluorobenzyl" is
    // C6F5CF2-): the ring keeps its own name, "(perfluorophenyl)methyl".
    if (alphabetized.rfind("per", 0) == 0 && bondOrder < 3)
        return false;
    name = alphabetized.substr(0, alphabetized.size() - phenyl.size()) + benzyl[bondOrder];
    if (full.size() > alphabetized.size() &&
        full.compare(full.size() - alphabetized.size(), alphabetized.size(), alphabetized) == 0)
        leadingText = full.substr(0, full.size() - alphabetized.size());
    else
        leadingText.clear();
    return true;
}

bool SNNamedObjectSubstituent::GetTrivialSubstituentName(std::string& substituentName, std::string& namePrefix,
                                                         std::string& leadingText)
{
    (void)namePrefix;
    m_substitutedBenzyl = false;
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (GetParentAttachmentAtoms().Count() != 1 || attachment.Count() == 0)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetElement() == 6 && atom->GetCharge() == 0 && !IsPlainCarbon(a))
            return false;
    }
    const int first = attachment.NextMem(-1);
    if (mol.GetAtom(first)->GetElement() != 6)
        return false;
    const int n = mol.GetNA();
    const int bonds = mol.GetNB();
    const int k = vrNatch(mol, first);
    const int b = GetBaseBondOrder(first);
    const int plain = NumPlainCarbons();
    const int aromatic = NumAromaticBonds();
    bool allSingle = true;
    for (int bond = 0; bond < bonds; ++bond)
        allSingle = allSingle && SNBondOrder(mol, bond) == 1;
    auto set = [&](const char* name, const char* leading) {
        substituentName = name;
        if (leading)
            leadingText = leading;
        return true;
    };
    if (n <= 5) {
        // Open chains only: a cyclopropyl or cyclobutyl group has the same atom and branch counts.
        if (plain != n || !allSingle || b != 1 || bonds != n - 1)
            return false;
        if (n == 3 && k == 2)
            return set("isopropyl", nullptr);
        if (n == 4 && k == 3)
            return set("butyl", "<i>tert</i>-");
        if (n == 4 && k == 2)
            return set("butyl", "<i>sec</i>-");
        if (n == 4 && k == 1 && vrNatch(mol, vrAatch(mol, first, 0)) == 3)
            return set("isobutyl", nullptr);
        if (n == 5 && k == 3)
            return set("pentyl", "<i>tert</i>-");
        if (n == 5 && k == 1) {
            const int next = vrAatch(mol, first, 0);
            if (vrNatch(mol, next) == 4)
                return set("neopentyl", nullptr);
            if (vrNatch(mol, next) == 2) {
                const int other = vrAatch(mol, next, 0) == first ? vrAatch(mol, next, 1) : vrAatch(mol, next, 0);
                if (vrNatch(mol, other) == 3)
                    return set("isopentyl", nullptr);
            }
        }
        return false;
    }
    const vrRingInfo* rings = vrGetRingInfo(mol);
    auto ringsOfSix = [&](int count) {
        if (rings->GetNumRings() != count)
            return false;
        for (int r = 0; r < count; ++r)
            if (rings->GetRing(r).atoms.Count() != 6)
                return false;
        return true;
    };
    if (n == 7) {
        if (plain != 7 || aromatic != 6 || !ringsOfSix(1))
            return false;
        if (k == 1) {
            if (SNBondOrder(mol, SNFindBond(mol, first, vrAatch(mol, first, 0))) != 1)
                return false;
            static const char* const benzyl[] = {"", "benzyl", "benzylidene", "benzylidyne"};
            return b >= 1 && b <= 3 && set(benzyl[b], nullptr);
        }
        if (k == 2 && rings->GetRing(0).atoms.IsMem(first)) {
            const int r1 = vrAatch(mol, first, 0);
            const int r2 = vrAatch(mol, first, 1);
            if (vrNatch(mol, r1) == 3 || vrNatch(mol, r2) == 3)
                return set("tolyl", "<i>o</i>-");
            for (int r : {r1, r2}) {
                const int beyond = vrAatch(mol, r, 0) == first ? vrAatch(mol, r, 1) : vrAatch(mol, r, 0);
                if (vrNatch(mol, beyond) == 3)
                    return set("tolyl", "<i>m</i>-");
            }
            return set("tolyl", "<i>p</i>-");
        }
        return false;
    }
    if (n > 7 && k == 1) {
        const int ring = vrAatch(mol, first, 0);
        if (SNBondOrder(mol, SNFindBond(mol, first, ring)) == 1 && IsAtomInPhenyl(ring, vrSet(), 0)) {
            std::string name, leading;
            if (NameSubstitutedBenzyl(first, ring, b, name, leading)) {
                static const char* const plainBenzyl[] = {"", "benzyl", "benzylidene", "benzylidyne"};
                m_substitutedBenzyl = name != plainBenzyl[b];
                substituentName = name;
                leadingText = leading;
                return true;
            }
        }
    }
    if (n == 9 && b == 1 && plain == 9 && aromatic == 6 && ringsOfSix(1) && k == 2 &&
        rings->GetRing(0).atoms.IsMem(first)) {
        // Methyls on both neighbours of the attachment and on the far ring atom.
        const int r1 = vrAatch(mol, first, 0);
        const int r2 = vrAatch(mol, first, 1);
        if (vrNatch(mol, r1) != 3 || vrNatch(mol, r2) != 3)
            return false;
        auto ringNext = [&](int r) {
            for (int i = 0; i < vrNatch(mol, r); ++i) {
                const int x = vrAatch(mol, r, i);
                if (x != first && vrNatch(mol, x) != 1)
                    return x;
            }
            return -1;
        };
        const int f1 = ringNext(r1);
        const int f2 = ringNext(r2);
        if (f1 < 0 || f2 < 0 || vrNatch(mol, f1) != 2 || vrNatch(mol, f2) != 2)
            return false;
        const int far = vrAatch(mol, f1, 0) == r1 ? vrAatch(mol, f1, 1) : vrAatch(mol, f1, 0);
        return vrNatch(mol, far) == 3 && set("mesityl", nullptr);
    }
    auto singleBondsAtFirst = [&]() {
        for (int i = 0; i < k; ++i)
            if (SNBondOrder(mol, SNFindBond(mol, first, vrAatch(mol, first, i))) != 1)
                return false;
        return true;
    };
    if (n == 13 && b == 1 && plain == 13 && k == 2 && aromatic == 12 && ringsOfSix(2) && singleBondsAtFirst())
        return set("benzhydryl", nullptr);
    if (n == 19 && b == 1 && plain == 19 && k == 3 && aromatic == 18 && ringsOfSix(3) && singleBondsAtFirst())
        return set("trityl", nullptr);
    return false;
}

std::string SNNamedObjectSubstituent::GetStructureName(bool noIndicatedHydrogen, const vrSetArray* lowLocantAtoms,
                                                       const vrSetArray* lowLocantBonds, SNFixedLocants* fixedLocants)
{
    if (!m_fullName.empty() && !m_baseName.empty())
        return m_fullName;
    if (NameOneAtomForm() || NameBivalentLinkForm() || NameDiylideneLinkForm() || NameNitrogenLinkForm() ||
        NameCompoundLinkForm() || NameChainEndsLinkForm() || NamePhenyleneLinkForm() || NameGroupForm())
        return m_fullName;
    std::string name, prefix, leading;
    if (!m_initialized && m_trivialNamesAllowed && StructName::Instance()->Config().useTrivialNames &&
        GetTrivialSubstituentName(name, prefix, leading)) {
        m_baseName = name;
        m_namePrefix = prefix;
        m_forwardLocants = leading;
        // The retained prefix covers every atom of the substituent.
        m_baseChain = std::make_unique<SNParentHydride>(this);
        vrSet all;
        all.FillRange(0, GetMolecule().GetNA() - 1);
        m_baseChain->AddAtomsForTrivialName(all);
        m_initialized = m_trivialName = true;
        SetNoNamePrefix(true);
        return SNNamedObject::GetStructureName(false, nullptr, nullptr, nullptr);
    }
    try {
        return SNNamedObject::GetStructureName(noIndicatedHydrogen, lowLocantAtoms, lowLocantBonds, fixedLocants);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        // Alike chains the finder multiplies about a centre of the link: a compound link.
        if (!m_multipliedChains.empty()) {
            const std::vector<vrSet> chains = std::move(m_multipliedChains);
            Destroy(true);
            m_multipliedChains = chains;
            if (NameMultipliedChainsLinkForm())
                return m_fullName;
            throw;
        }
        if (!LinksUnits())
            throw;
        Destroy(true);
        if (!NameLayoutLinkForm())
            throw;
        return m_fullName;
    }
}

bool SNNamedObjectSubstituent::NameMultipliedChainsLinkForm()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    const size_t count = m_multipliedChains.size();
    if (count < 2 || static_cast<size_t>(attachment.Count()) != count ||
        static_cast<size_t>(GetFreeValenceCount()) != count)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const vrAtom* atom = mol.GetAtom(a);
            atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return false;
    // Each chain holds one free valence and is bonded once, by a single bond, to the centre:
    // everything that is no chain, in one piece, but for the groups on a ring unit, which are
    // its word's ("(2-phenyl-1,3-dioxane-5,4-diyl)"), and the groups on an open chain between its
    // ends, which are the prefixes of the chain's word ("(1,4-phenylene)bis(2-hydroxyethane-1,1-diyl)"),
    // the end's own carbons included: the word cites the centre's end first
    // ("(1,4-phenylene)bis(1-chloroethane-1,2-diyl)" has the chlorine beside the ring).
    vrSet chains;
    for (const vrSet& chain : m_multipliedChains)
        chains += chain;
    vrSet centre, rest;
    rest.FillRange(0, mol.GetNA() - 1);
    rest -= chains;
    for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a)) {
        const vrSet piece = vrPath_AA(mol, a, chains);
        rest -= piece;
        size_t touched = 0;
        for (const vrSet& chain : m_multipliedChains)
            touched += vrAlpha_AA(mol, piece).Intersects(chain) ? 1 : 0;
        if (touched == count && centre.Count() == 0)
            centre = piece;
        else if (touched != 1)
            return false;
    }
    std::vector<int> starts, atCentre;
    int centreAtom = -1;
    for (const vrSet& chain : m_multipliedChains) {
        vrSet own = chain;
        own &= attachment;
        if (own.Count() != 1 || FreeValencesAt(own.NextMem(-1)) != 1)
            return false;
        int at = -1;
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            for (int k = 0; k < vrNatch(mol, a); ++k)
                if (const int x = vrAatch(mol, a, k); centre.IsMem(x)) {
                    if (at >= 0 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                        return false;
                    at = a;
                    centreAtom = centreAtom < 0 ? x : centreAtom;
                }
        // A one-carbon chain with a group of its own would be an acyl-like word
        // ("disulfanediylbis(carbonothioyl)") that names no unit read back.
        if (at < 0 || (chain.Count() == 1 && !((vrAlpha_AA(mol, chain) - chains) - centre).IsEmpty()))
            return false;
        starts.push_back(own.NextMem(-1));
        atCentre.push_back(at);
    }
    if (centre.Count() == 0 || vrPath_AA(mol, centreAtom, chains) != centre)
        return false;
    vrSet centreEnds;
    for (int a : atCentre)
        centreEnds.SetMem(a);
    // The centre named as a link of its own ("oxy", "nitrilo", "ethane-1,2-diylbis(oxy)").
    std::unique_ptr<SNParentSubstituent> built(SNParentHydride::BuildSubstituentFromAtom(
        this, centreAtom, chains, SNFindBond(mol, atCentre.front(), centreAtom)));
    auto* group = dynamic_cast<SNNamedObjectSubstituent*>(built.get());
    if (!group || group->GetParentAttachmentAtoms() != centreEnds)
        return false;
    // The centre links the chains as a link of units does ("nitrilo" on three of them).
    group->MarkLinkOfUnits();
    std::string centreName, end;
    try {
        centreName = group->GetStructureName(false, nullptr, nullptr, nullptr);
        for (size_t i = 0; i < count; ++i) {
            const std::string text = ChainEndName(starts[i], atCentre[i], centre, vrSet(), -1, true);
            if (text.empty() || (i > 0 && text != end))
                return false;
            end = text;
        }
    } catch (const SNException& e) {
        // A timeout ends the naming; any other refusal leaves the link unnamed.
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // A centre cited as more than a group and its one multiplied part ("(X)bis(methylene)bis(oxy)")
    // has no enclosure that reads as one link here.
    int depth = 0, groups = 0;
    for (const char c : centreName) {
        groups += c == '(' && depth == 0 ? 1 : 0;
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    if (centreName.empty() || centreName.find('%') != std::string::npos || groups > 2)
        return false;
    if (group->HasSubstituents() || centreName.find_first_of("(-") != std::string::npos)
        centreName = "(" + centreName + ")";
    // The chain's word is enclosed once, by the multiplier ("bis(ethane-2,1-diyl)").
    if (end.size() > 2 && end.front() == '(' && end.back() == ')')
        end = end.substr(1, end.size() - 2);
    m_compoundLink = true;
    return TakeLinkFormName(centreName + GetKisMultiplicityPrefix(static_cast<int>(count)) + "(" + end + ")");
}

bool SNNamedObjectSubstituent::NameLayoutLinkForm()
{
    const vrMolecule& whole = m_parent->GetMolecule();
    const std::vector<int>& toWhole = GetSubToMoleculeAtoms();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    const vrSet& parentAtoms = GetParentAttachmentAtoms();
    vrSet linker;
    for (int a = 0; a < GetMolecule().GetNA(); ++a)
        linker.SetMem(toWhole[static_cast<size_t>(a)]);
    // One link atom per bond to a unit, beside the unit atom it is bonded to.
    std::vector<int> linkAtoms, unitAtoms;
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
        for (int p = parentAtoms.NextMem(-1); p >= 0; p = parentAtoms.NextMem(p))
            if (SNFindBond(whole, toWhole[static_cast<size_t>(a)], p) >= 0) {
                linkAtoms.push_back(toWhole[static_cast<size_t>(a)]);
                unitAtoms.push_back(p);
            }
    std::string name;
    if (linkAtoms.size() < 2 || !SNMultipliedLinkerName(whole, linker, linkAtoms, unitAtoms, name, true) ||
        name.empty())
        return false;
    // The linking group comes enclosed as it is cited; the citation encloses it here.
    const std::string opens = "([{", closes = ")]}";
    if (opens.find(name.front()) != std::string::npos) {
        int depth = 0;
        size_t close = 0;
        for (size_t i = 0; i < name.size() && close == 0; ++i) {
            depth += opens.find(name[i]) != std::string::npos ? 1 : 0;
            depth -= closes.find(name[i]) != std::string::npos ? 1 : 0;
            close = depth == 0 ? i : 0;
        }
        if (close == name.size() - 1)
            name = name.substr(1, name.size() - 2);
    }
    m_compoundLink = true;
    return TakeLinkFormName(name);
}

bool SNNamedObjectSubstituent::TakesTrivialNames() const
{
    // A retained prefix ("pyridin-1-yl") would hide the charge of a monocycle's cation, which the
    // systematic prefix cites ("pyridin-1-ium-1-yl").
    for (int a = 0; a < GetMolecule().GetNA(); ++a)
        if (SNIsMonocycleCationNitrogen(GetMolecule(), a))
            return false;
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    return GetParentAttachmentAtoms().Count() == 1 && attachment.Count() >= 1 &&
        GetBaseBondOrder(attachment.NextMem(-1)) == 1;
}

int SNNamedObjectSubstituent::GetAtomCount()
{
    // A trivial name or a one-atom word stands for every atom of the substituent.
    if (m_oneAtomForm || HasTrivialName())
        return GetMolecule().GetNA();
    return SNNamedObject::GetAtomCount();
}

int SNNamedObjectSubstituent::FreeValencesAt(int atom) const
{
    const std::vector<int>& toParent = GetSubToMoleculeAtoms();
    if (atom < 0 || atom >= static_cast<int>(toParent.size()))
        ThrowSNException(1023);
    const vrMolecule& parentMol = m_parent->GetMolecule();
    const vrSet& parentAtoms = GetParentAttachmentAtoms();
    int count = 0;
    for (int p = parentAtoms.NextMem(-1); p >= 0; p = parentAtoms.NextMem(p))
        if (const int bond = SNFindBond(parentMol, toParent[static_cast<size_t>(atom)], p); bond >= 0)
            count += SNBondOrder(parentMol, bond);
    return count;
}

int SNNamedObjectSubstituent::GetFreeValenceCount() const
{
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    int count = 0;
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
        count += FreeValencesAt(a);
    return count;
}

bool SNNamedObjectSubstituent::IsMultivalent() const
{
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    return attachment.Count() > 1 || GetParentAttachmentAtoms().Count() > 1;
}

SNParentHydride* SNNamedObjectSubstituent::ChooseSiloxaneLink()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    const vrMolecule& parentMol = m_parent->GetMolecule();
    const vrSet& parentAtoms = GetParentAttachmentAtoms();
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a)) {
        if (mol.GetAtom(a)->GetElement() != 14 || vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0)
            return nullptr;
        const int inParent = GetSubToMoleculeAtoms()[static_cast<size_t>(a)];
        for (int p = parentAtoms.NextMem(-1); p >= 0; p = parentAtoms.NextMem(p))
            if (const int bond = SNFindBond(parentMol, inParent, p); bond >= 0 && SNBondOrder(parentMol, bond) != 1)
                return nullptr;
    }
    // The finder's chain: the alternating chain of silicon and oxygen that holds them all.
    const vrSet chain = FindersLinkChain(*this, attachment);
    if (chain.Count() < 3)
        return nullptr;
    for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
        if (const int e = mol.GetAtom(a)->GetElement(); e != 14 && e != 8)
            return nullptr;
    return ChooseAmong({chain}, attachment.NextMem(-1), false);
}

SNParentHydride* SNNamedObjectSubstituent::ChooseMultivalentChain()
{
    // Single bonds from carbons outside rings only: "ethane-1,2-diyl", "methylene"; ylidene
    // forms and ring groups with several free valences are not written.
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    // A ring bridge is named on its ring ("1,2-phenylene"), the finder's where it chooses one.
    if (GetBridgeProperties() != 0) {
        std::vector<vrSet> rings = JoinRingAssemblies(mol, GetMonocycles(mol, this));
        if (const vrSet found = FindersLinkRing(*this, attachment);
            std::find(rings.begin(), rings.end(), found) != rings.end())
            rings = {found};
        for (const vrSet& ring : rings)
            if (ring.Contains(attachment))
                return ChooseAmong({ring}, attachment.NextMem(-1), false);
    }
    if (SNParentHydride* ring = ChooseRingLink())
        return ring;
    // Free valences on the silicons of a siloxane: the alternating chain that holds them all,
    // bonded by single bonds to the parent ("1,1,3,3-tetramethyldisiloxane-1,3-diyl").
    if (SNParentHydride* siloxane = ChooseSiloxaneLink())
        return siloxane;
    // The base-group finder chooses the chain, which is numbered as it is named. Its multiplied
    // units name the link; for the polyol of groups cited out front (esters) only about a ring
    // centre ("(cyclohexane-1,2-diyl)bis(methylene) diacetate") and where the road has multiplied
    // parents on: an open-chain polyol's alike esters name one of them, the others its prefixes
    // ("2-(2-(acetyloxy)ethoxy)ethyl acetate").
    const SNParentHydride& parent = m_parent->GetParentBaseChain();
    const bool polyol = parent.GetPrincipalGroup() && parent.GetPrincipalGroup()->SubstituentNamesOutFront() &&
        parent.GetAllPrincipalAtoms().Intersects(GetParentAttachmentAtoms());
    const bool unitsOnPolyol = polyol && SNFinderMultipliedChainsOn() && [&] {
        for (int a = 0; a < mol.GetNA(); ++a)
            if (vrIsAtomInRing(mol, a))
                return true;
        return false;
    }();
    m_multipliedChains.clear();
    const auto ringAttachments = [&] {
        for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
            if (!vrIsAtomInRing(mol, a))
                return false;
        return true;
    };
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a)) {
        if (mol.GetAtom(a)->GetElement() != 6 || vrIsAtomInRing(mol, a)) {
            // Free valences on rings (no ring holds them all): alike rings the finder multiplies
            // about a centre name the link as alike chains do ("carbonylbis(4,1-phenylene)"),
            // the esters' alcohol word among them ("carbonylbis(4,1-phenylene) diacetate").
            if (attachment.Count() == GetFreeValenceCount() && ringAttachments())
                FindersLinkChain(*this, attachment, &m_multipliedChains, true);
            if (mol.GetAtom(a)->GetElement() != 6)
                ThrowSNUnsupported("a multivalent group with a free valence on " +
                                   GetElementName(mol.GetAtom(a)->GetElement()));
            ThrowSNUnsupported(ringAttachments() ? "a multivalent group with free valences on several ring systems"
                                                 : "a multivalent group with free valences on rings and on chains");
        }
        const vrMolecule& parentMol = m_parent->GetMolecule();
        const int inParent = GetSubToMoleculeAtoms()[static_cast<size_t>(a)];
        const vrSet& parentAtoms = GetParentAttachmentAtoms();
        // A one-carbon bridge may take a double bond to one end: the metheno bridge.
        const bool oneCarbonBridge = GetBridgeProperties() != 0 && mol.GetNA() == 1;
        for (int p = parentAtoms.NextMem(-1); p >= 0 && !oneCarbonBridge; p = parentAtoms.NextMem(p))
            if (const int bond = SNFindBond(parentMol, inParent, p); bond >= 0 && SNBondOrder(parentMol, bond) != 1)
                ThrowSNUnsupported("a multivalent chain bonded to its parent by a multiple bond");
    }
    const vrSet chain = FindersLinkChain(*this, attachment, polyol && !unitsOnPolyol ? nullptr : &m_multipliedChains);
    if (chain.Count() == 0)
        ThrowSNUnsupported("a multivalent group whose free valences no one chain joins");
    return ChooseAmong({chain}, attachment.NextMem(-1), false);
}

SNParentHydride* SNNamedObjectSubstituent::ChooseBaseChain()
{
    const vrMolecule& mol = GetMolecule();
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() > 0 && IsMultivalent())
        return ChooseMultivalentChain();
    if (attachment.Count() != 1)
        ThrowSNUnsupported(kUnsupportedSubstituent);
    const int attach = attachment.NextMem(-1);
    // A double bond to the parent makes an ylidene group of a chain or ring ("propan-2-ylidene",
    // "cyclohexylidene", "piperidin-4-ylidene"), a triple bond an ylidyne ("ethylidyne"); the
    // suffix refuses any other order.
    // A ring holding the free valence is the parent; otherwise the longest chain through it,
    // then the lowest free-valence locant and the substituent rules.
    // Of a branched assembly, its longest chains of rings through the free valence compete.
    std::vector<vrSet> holding;
    for (const vrSet& ring : JoinRingAssemblies(mol, GetMonocycles(mol, this), true, true))
        if (ring.IsMem(attach))
            holding.push_back(ring);
    if (!holding.empty())
        return ChooseAmong(holding, attach, false);
    // Outside rings, the chain of the attachment atom's element: "propyl", "disilanyl"; carboxy
    // and cyano carbons are cited with their groups (carboxymethyl, cyanomethyl).
    const int element = mol.GetAtom(attach)->GetElement();
    // The groups of such an atom have prefix words of their own where a road names them; here
    // none did.
    if (element != 6 && !IsAcyclicParentElement(element))
        ThrowSNUnsupported("a group bonded through " + GetElementName(element) + " that has no prefix name here");
    // A chain of four or more heteroatom units through the free valence is senior to the carbon
    // chains by its heteroatoms, as for a whole molecule ("2,5,8,11-tetraoxatridecan-13-yl").
    if (element == 6 && SNMayHoldReplacementChain(mol))
        if (const vrSet chain = FindersLinkChain(*this, attachment); chain.IsMem(attach)) {
            bool hetero = false;
            for (int a = chain.NextMem(-1); a >= 0 && !hetero; a = chain.NextMem(a))
                hetero = mol.GetAtom(a)->GetElement() != 6;
            if (hetero)
                return ChooseAmong({chain}, attach, false);
        }
    const vrSet groupCarbons = element == 6 ? SNPrefixGroupCarbons(mol, attach) : vrSet();
    std::vector<vrSet> chains = GetLongestChains(mol, attach, element, groupCarbons);
    // A chain alternating with a chalcogen through the free valence is the parent where it is
    // longer than the element's own chain, as for a whole molecule ("pentamethyldisiloxanyl").
    if (element != 6) {
        std::vector<vrSet> alternating;
        for (const vrSet& chain : GetLongestAlternatingChains(mol, element))
            if (chain.IsMem(attach))
                alternating.push_back(chain);
        if (!alternating.empty() && (chains.empty() || alternating.front().Count() > chains.front().Count())) {
            // Groups of heteroatoms beyond the chain, such as a second acid like the parent's,
            // call for a multiplicative name ("3,3'-(...disiloxane-1,3-diyl)dipropanoic acid").
            for (int a = 0; a < mol.GetNA(); ++a)
                if (const int e = mol.GetAtom(a)->GetElement();
                    !alternating.front().IsMem(a) && e != 1 && e != 6 && !IsHalogenElement(e))
                    ThrowSNUnsupported(kUnsupportedSubstituent);
            chains = alternating;
        }
    }
    return ChooseAmong(chains, attach, false);
}

void SNNamedObjectSubstituent::OptimizeLocants()
{
    // Ring heteroatoms and indicated hydrogen come first; then the free valence takes the
    // lowest locant before multiple bonds and substituents are considered.
    FindLowestHeteroatomLocants();
    SNParentHydride& parent = GetParentBaseChain();
    std::map<int, int> counts;
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
        if (parent.GetChainAtoms().IsMem(a))
            counts[a] = IsMultivalent() ? FreeValencesAt(a) : 1;
    if (!counts.empty())
        parent.FindLowestAtomLocants(counts, false);
    SNNamedObject::OptimizeLocants();
}

std::string SNNamedObjectSubstituent::GetBondingSuffix()
{
    const vrSet& attachment = SNParentSubstituent::GetAttachmentAtoms();
    if (attachment.Count() > 0 && IsMultivalent()) {
        // Every free valence cites its locant ("ethane-1,1,2-triyl"); one carbon cites none and
        // its two free valences are "methylene" (the ending is replaced: "meth" + "ylene").
        const int count = GetFreeValenceCount();
        if (GetNumAtoms() == 1)
            return count == 2 ? "ylene" : "ane" + GetMultiplicityPrefix(count, false) + "yl";
        std::vector<SNLocant> locants;
        for (int a : m_valenceCitationOrder)
            for (int i = 0; attachment.IsMem(a) && i < FreeValencesAt(a); ++i)
                locants.push_back(GetAtomLocant(a));
        if (static_cast<int>(locants.size()) != count) {
            locants.clear();
            for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
                for (int i = 0; i < FreeValencesAt(a); ++i)
                    locants.push_back(GetAtomLocant(a));
            std::sort(locants.begin(), locants.end());
        }
        std::string text;
        for (const SNLocant& locant : locants)
            text += (text.empty() ? "" : ",") + locant.Get();
        return "-" + text + "-" + GetMultiplicityPrefix(count, false) + "yl";
    }
    if (attachment.Count() != 1)
        ThrowSNUnsupported(kUnsupportedSubstituent);
    const int attach = attachment.NextMem(-1);
    // The joining bond as the base map lists it; an atom outside the parent's atoms and groups
    // is joined where it stands.
    SNBaseMap bonds, multiplied;
    GetBaseMap(bonds, multiplied);
    const bool listed =
        bonds.size() == 1 && bonds.begin()->second.size() == 1 && bonds.begin()->second.begin()->second.size() == 1;
    const int order = listed ? bonds.begin()->first : GetBaseBondOrder(attach);
    const SNParentHydride& parent = GetParentBaseChain();
    std::string ending;
    switch (order) {
    case 1: {
        // A mercury atom takes the prefix form "mercurio" ("chloromercurio") except as a ring
        // member ("phenomercurazin-10-yl").
        const molecularBaseType kind = parent.GetBaseType();
        const bool ring = kind == baseTypeSpiro || kind == baseTypeFusedRing || kind == baseTypeBridgedRing ||
            kind == baseTypeHeteroMonocycle;
        ending = GetMolecule().GetAtom(attach)->GetElement() == 80 && !ring ? "o" : "yl";
        break;
    }
    case 2:
        // One carbon on a double bond is "methylene"; longer chains and other atoms are ylidenes
        // ("triphenyl-lambda5-phosphanylidene").
        ending = GetNumAtoms() == 1 && GetMolecule().GetAtom(attach)->GetElement() == 6 ? "ylene" : "ylidene";
        break;
    case 3:
        ending = "ylidyne";
        break;
    default:
        ThrowSNException(1014);
    }
    const SNLocant locant = listed ? bonds.begin()->second.begin()->first : GetAtomLocant(attach);
    // The free valence at locant 1 of a saturated chain or carbocycle (or of a two-atom chain)
    // is cited without a locant; a heteroring, or a parent with multiple bonds, cites it.
    const bool saturated = parent.GetUnsaturatedBonds().empty();
    const bool chain = parent.GetBaseType() == baseTypeHydrocarbon || parent.GetBaseType() == baseTypeHeterochain;
    if (GetNumAtoms() == 1 || (locant == 1 && chain && (saturated || GetNumAtoms() == 2)))
        return ending;
    return "-" + locant.Get() + GetIndicatedHydrogenSuffix() + "-" + ending;
}
