// The functional name syntax classes: the rule books of the characteristic-group kinds, their
// name forms, the ranking of several matches of one kind and the factory the engine caches.

#include "sn_fgSyntax.h"
#include "sn_atomHelpers.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

using snatoms::ChargeOf;
using snatoms::HydrogenCount;

bool IsVowel(char c) { return c != '\0' && std::strchr("AEIOUaeiou", c) != nullptr; }
bool IsInitialVowel(char c) { return c != '\0' && std::strchr("AEIOUYaeiouy", c) != nullptr; }

int SyntaxAtomElement(const vrMolecule& mol, int atom)
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    return mol.GetAtom(atom)->GetElement();
}

bool IsChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

// Explicit hydrogen neighbours and implicit hydrogens.
bool IsHeterochain(const SNNamedObject& named)
{
    return named.GetParentBaseChain().GetBaseType() == baseTypeHeterochain;
}

const SNFunctionalGroupMatch& FirstMatch(const SNFunctionalGroupMatches& matches)
{
    if (matches.empty())
        ThrowSNException(1168);
    return matches.front();
}

// The one atom of a single-atom match; the code when the match has another size.
int SingleAtom(const SNFunctionalGroupMatches& matches, int code)
{
    const SNFunctionalGroupMatch& match = FirstMatch(matches);
    if (match.memberAtoms.Count() != 1)
        ThrowSNException(code);
    return match.memberAtoms.NextMem(-1);
}

// A substituent object's count of parent atoms it is bound to; 0 for a whole molecule.
int ParentAttachmentCount(const SNNamedObject& named)
{
    const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(&named);
    return substituent ? substituent->GetParentAttachmentAtoms().Count() : 0;
}

}  // namespace

// ---- The root ----

bool SNFunctionalNameSyntax::NameBaseGroupAsSubstituent(const SNNamedObject& named) const
{
    return named.IsSubstituent() &&
        named.GetParentBaseChain().GetAllPrincipalAtoms().Intersects(named.GetAttachmentAtoms());
}

std::string SNFunctionalNameSyntax::GetName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    vrSet atoms = first.memberAtoms;
    const int central = first.centralAtom;
    if (central >= 0 && central < named.GetMolecule().GetNA())
        atoms.SetMem(central, false);
    if (!named.IsSubstituent() && named.GetParentBaseChain().GetAllPrincipalAtoms().Intersects(atoms))
        return GetParentSuffixName(named, matches);
    vrSet attachment;
    if (named.IsSubstituent())
        attachment = named.GetAttachmentAtoms();
    if (named.IsSubstituent() && matches.size() == 1 && atoms.Intersects(attachment))
        return GetSubstituentBaseName(named, matches);
    if (ExcludeBaseAtomFromChain() && named.IsMemberAtom(central))
        return GetSubstituentBaseName(named, matches);
    return GetSubstituentName(named, matches);
}

std::string SNFunctionalNameSyntax::GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    ThrowSNException(1169);
}

std::string SNFunctionalNameSyntax::GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    ThrowSNException(1170);
}

std::string SNFunctionalNameSyntax::GetSubstituentBaseName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    ThrowSNException(1171);
}

std::string SNFunctionalNameSyntax::GetTrivialName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const
{
    return {};
}

bool SNFunctionalNameSyntax::UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    if (parent.IsRingAssembly())
        return true;
    const vrSet& own = parent.GetChainAtoms();
    if (own.Count() < 2)
        return false;
    const vrMolecule& mol = named.GetMolecule();
    int hydrogens = 0;
    for (int a = own.NextMem(-1); a >= 0 && hydrogens <= 1; a = own.NextMem(a))
        hydrogens += HydrogenCount(mol, a);
    const int substituents = named.GetSubstituentCount(false);
    const int n = static_cast<int>(locants.size());
    if (n == 1 && own.Count() == 2 && (substituents == 0 || (named.IsSubstituent() && hydrogens + substituents == 1))) {
        // Both ends alike: the group's position says nothing.
        const vrAtom* firstAtom = mol.GetAtom(own.NextMem(-1));
        const vrAtom* lastAtom = mol.GetAtom(own.LastMem());
        const bool charges = lastAtom->GetCharge() == 0 || (IsIon() && firstAtom->GetCharge() == 0) ||
            (!IsIon() && firstAtom->GetCharge() == lastAtom->GetCharge());
        if (firstAtom->GetElement() == lastAtom->GetElement() && charges &&
            firstAtom->GetRadical() == lastAtom->GetRadical() &&
            firstAtom->GetMassNumber() == lastAtom->GetMassNumber())
            return false;
    }
    if (!named.IsCyclic())
        return true;
    if (named.IsBenzene())
        return !(n == 1 || (n == 2 && named.IsSubstituent()));
    return !(parent.IsSimpleMonocyclicRing() && n == 1 && substituents == 0);
}

std::vector<std::vector<SNQueryMatch>>
SNFunctionalNameSyntax::GetRankedMatches(const vrMolecule& mol, const std::vector<SNQueryMatch>& matches) const
{
    // Fewer chalcogens, fewer atoms and lighter atoms first.
    std::map<std::tuple<int, int, int>, std::vector<SNQueryMatch>> byKey;
    for (const SNQueryMatch& match : matches) {
        int chalcogens = 0;
        int weight = 0;
        for (int a = match.atoms.NextMem(-1); a >= 0; a = match.atoms.NextMem(a)) {
            const int element = SyntaxAtomElement(mol, a);
            chalcogens += GetChalcogenSet().IsMem(element) ? 1 : 0;
            weight += element;
        }
        byKey[{chalcogens, match.atoms.Count(), weight}].push_back(match);
    }
    std::vector<std::vector<SNQueryMatch>> groups;
    for (auto& [key, group] : byKey)
        groups.push_back(std::move(group));
    return groups;
}

// ---- Ketones, alcohols, amines, imines ----

std::string SNFGKetone::GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const int atom = SingleAtom(matches, 1172);
    if (named.IsSubstituent() && ParentAttachmentCount(named) != 1)
        ThrowSNException(1172);
    const int element = SyntaxAtomElement(named.GetMolecule(), atom);
    if (element == 8)
        return "oxo";
    return GetChalcogenBaseName(element) + "xo";
}

std::string SNFGKetone::GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const int element = SyntaxAtomElement(named.GetMolecule(), SingleAtom(matches, 1172));
    if (element == 8)
        return "one";
    return GetChalcogenBaseName(element) + "ne";
}

std::string SNFGKetone::GetSubstituentBaseName(const SNNamedObject& named,
                                               const SNFunctionalGroupMatches& matches) const
{
    return GetSubstituentName(named, matches);
}

std::string SNFGAlcohol::GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const int element = SyntaxAtomElement(named.GetMolecule(), SingleAtom(matches, 1165));
    if (element == 16)
        return "mercapto";
    if (element == 8)
        return "hydroxy";
    return "hydro" + GetChalcogenBaseName(element);
}

std::string SNFGAlcohol::GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const int element = SyntaxAtomElement(named.GetMolecule(), SingleAtom(matches, 1165));
    if (element == 8)
        return "ol";
    return GetChalcogenBaseName(element) + "l";
}

std::string SNFGAlcohol::GetSubstituentBaseName(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    const int atom = SingleAtom(matches, 1165);
    const int element = SyntaxAtomElement(named.GetMolecule(), atom);
    const int charge = named.GetMolecule().GetAtom(atom)->GetCharge();
    if (charge == 1) {
        static const std::map<int, const char*> onio{
            {8, "oxonio"}, {16, "sulfonio"}, {34, "selenonio"}, {52, "telluronio"}};
        const auto found = onio.find(element);
        if (found == onio.end())
            ThrowSNException(1013);
        return found->second;
    }
    if (charge != 0)
        ThrowSNException(1013);
    switch (element) {
    case 8:
        return "oxy";
    case 16:
        return GetChalcogenBaseName(16);
    case 34:
        return "selanyl";
    case 52:
        return "tellanyl";
    default:
        ThrowSNException(1188);
    }
}

void SNFGAlcohol::AlterBaseName(std::string& name, const SNNamedObject& named,
                                const SNFunctionalGroupMatches& matches) const
{
    if (matches.empty() || matches.front().memberAtoms.Count() == 0 ||
        SyntaxAtomElement(named.GetMolecule(), matches.front().memberAtoms.NextMem(-1)) != 8)
        return;
    auto endsWith = [&](const char* tail) {
        const size_t n = std::strlen(tail);
        return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
    };
    // Methoxy, ethoxy, butoxy; then propoxy, phenoxy. Acyl groups keep their word: acetyloxy.
    if (endsWith("butyl") || endsWith("ethyl"))
        name.erase(name.size() - 2);
    if (endsWith("propyl") || endsWith("phenyl"))
        name.erase(name.size() - 2);
}

bool SNFGAmine::UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const
{
    // A substituent whose amine nitrogen is its attachment is named from the nitrogen.
    if (!named.IsSubstituent())
        return true;
    for (const SNQueryMatch& match : matches)
        if (match.atoms.Intersects(named.GetAttachmentAtoms()))
            return false;
    return true;
}

bool SNFGAmmonium::UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const
{
    for (const SNQueryMatch& match : matches)
        if (named.IsSubstituent() && match.atoms.Intersects(named.GetAttachmentAtoms()))
            return false;
    return true;
}

std::string SNFGImine::GetSubstituentBaseName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    return "imino";
}

// ---- The acid family ----

bool SNFGAcid::NameBaseGroupAsSubstituent(const SNNamedObject& named) const
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    const vrSet principal = parent.GetAllPrincipalAtoms();
    if (named.IsSubstituent() && !named.IsCyclic() && !IsHeterochain(named) &&
        principal.Intersects(named.GetAttachmentAtoms()))
        return true;
    if (named.IsSubstituent() && baseType == baseTypeAldehyde && named.IsCyclic() &&
        !parent.GetDuplicateChains().empty() && (named.GetAttachmentAtoms() - principal).Count() == 0)
        return true;
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    return group && group->HasTrivialName();
}

bool SNFGAcid::UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const
{
    if (matches.empty())
        return true;
    const vrMolecule& mol = named.GetMolecule();
    const SNQueryMatch& first = matches.front();
    const int central = first.firstAtom;
    const int element = SyntaxAtomElement(mol, central);
    if (!IsChalcogen(element))
        return element == 6;
    if (matches.size() == 1 && named.IsSubstituent() && named.GetAttachmentAtoms().IsMem(central)) {
        const vrSet bound = vrAlpha_AA(mol, central) & first.atoms;
        bool allDoubleChalcogens = true;
        for (int b = bound.NextMem(-1); b >= 0; b = bound.NextMem(b))
            if (!GetChalcogenSet().IsMem(SyntaxAtomElement(mol, b)) ||
                SNBondOrder(mol, SNFindBond(mol, central, b)) != 2)
                allDoubleChalcogens = false;
        if (allDoubleChalcogens)
            return false;
    }
    return true;
}

bool SNFGAcid::UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const
{
    const int n = static_cast<int>(locants.size());
    if (n > 2 || named.IsCyclic())
        return SNFunctionalNameSyntax::UseFunctionalLocants(named, locants);
    const SNFunctionalGroupMatch* first = n > 0 ? &locants.begin()->second : nullptr;
    const int element = first ? SyntaxAtomElement(named.GetMolecule(), first->centralAtom) : 0;
    if (element == 6) {
        if (first->centralAtom != first->attachmentAtom)
            return SNFunctionalNameSyntax::UseFunctionalLocants(named, locants);
        if (n == 2)
            return false;
        // A chain acid's centre ends the chain: its locant is 1 unless a heteroatom chain says
        // otherwise.
        if (IsHeterochain(named))
            return SNLocant(1, "") < locants.begin()->first;
        return false;
    }
    if (named.IsSubstituent() && GetChalcogenSet().IsMem(element))
        return false;
    return SNFunctionalNameSyntax::UseFunctionalLocants(named, locants);
}

std::string SNFGAcid::GetAnalogPrefix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    // Carbon acids: "carb" where the central carbon is not one of the parent's own atoms.
    if (matches.size() > 2)
        return "carb";
    if (IsHeterochain(named) && !named.IsMemberAtom(FirstMatch(matches).centralAtom))
        return "carb";
    if (!named.IsCyclic())
        return {};
    if (!named.IsBenzene())
        return "carb";
    return named.GetParentBaseChain().IsBenzeneAssembly() || matches.size() == 2 ? "carb" : "";
}

std::string SNFGAcid::GetAcidName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                  std::string& stem, std::string& ending) const
{
    const int element = SyntaxAtomElement(named.GetMolecule(), FirstMatch(matches).centralAtom);
    // Acids of other central elements are named by their own roads before this class is asked.
    if (element != 6 && element != 0)
        ThrowSNException(1183);
    // A carbon centre: no element stem, the higher ending.
    stem.clear();
    ending = IsEster() ? "ate" : "ic";
    return ending;
}

std::string SNFGAcid::GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    std::string stem = GetAnalogPrefix(named, matches);
    std::string first = GetSuffixFirstWord(named, matches);
    const std::string second = GetSuffixSecondWord(named, matches);
    stem += GetReplacements(named, matches);
    if (!stem.empty() && stem.back() == 'o' && !first.empty() &&
        ((first[0] == 'a' && first != "ate") || (first[0] == 'i' && first != "ic")))
        stem.pop_back();
    if (!second.empty())
        first += " ";
    if (stem == "carbo" && first == "yl ")
        stem += "n";
    if (stem == "carbono" && first == "yl ")
        stem = "carbon";
    if (!stem.empty() && !first.empty()) {
        if (!IsVowel(stem.back()) && !IsInitialVowel(first[0]))
            stem += "o";
        if (stem.back() == first[0])
            stem.pop_back();
    }
    return stem + first + second;
}

std::string SNFGAcid::GetSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const
{
    ThrowSNException(1176);
}

std::string SNFGAcid::GetBaseSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    ThrowSNException(1177);
}

std::string SNFGAcid::GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    bool useYl = true;
    const std::string root = GetSubstituentRootName(named, matches, useYl);
    if (named.IsSubstituent() && root == "form") {
        const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(&named);
        const int parents = ParentAttachmentCount(named);
        const vrSet& attachment = named.GetAttachmentAtoms();
        if (substituent && parents == 1 && attachment.Count() > 0) {
            const int order = substituent->GetBaseBondOrder(attachment.NextMem(-1));
            if (order == 2)
                return "oxomethylidene";
            if (order == 1)
                return root + "yl";
            ThrowSNException(1171);
        }
        if (substituent && parents == 2 && attachment.Count() > 0) {
            if (substituent->GetBaseBondOrder(attachment.NextMem(-1)) != 1 ||
                substituent->GetBaseBondOrder(attachment.LastMem()) != 1)
                ThrowSNException(1171);
            return "carbonyl";
        }
    }
    if (root == "carboxy" || root == "carboxylato")
        return root;
    if (!useYl)
        return root;
    if (root.size() >= 2 && root.compare(root.size() - 2, 2, "am") == 0)
        return root + "oyl";
    return root + "yl";
}

std::string SNFGAcid::GetSubstituentBaseName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    std::string stem = GetAnalogPrefix(named, matches) + GetReplacements(named, matches);
    const std::string root = GetBaseSubstituentRootName(named, matches);
    if (stem == "carbo" && root == "yl ")
        stem += "n";
    if (!stem.empty() && !root.empty() && !IsVowel(stem.back()) && !IsInitialVowel(root[0]))
        stem += "o";
    return stem + root;
}

std::string SNFGAcid::GetTrivialNameSuffix(const SNNamedObject& named, const std::string& stem) const
{
    const SNPrincipalGroup* group = named.GetParentBaseChain().GetPrincipalGroup();
    const auto* own = dynamic_cast<const SNFunctionalGroup*>(group);
    const SNFunctionalGroupMatches none;
    const SNFunctionalGroupMatches& matches = own ? own->GetFunctionalMatches() : none;
    std::string text = GetSuffixFirstWord(named, matches);
    const std::string second = GetSuffixSecondWord(named, matches);
    if ((stem == "benz" || stem == "1-naphth" || stem == "2-naphth") && (text == "ic" || text == "ate"))
        text = "o" + text;
    static const char* const ylStems[] = {"form", "acet", "oxal", "butyr", "malon", "succin", "propion", "isobutyr"};
    const size_t yl = text.find("yl");
    if (yl != std::string::npos && text.find("oyl") == std::string::npos &&
        std::none_of(std::begin(ylStems), std::end(ylStems), [&](const char* s) { return stem == s; }))
        text.replace(yl, 2, "oyl");
    if (!text.empty() && !second.empty())
        text += " ";
    return text + second;
}

std::string SNFGAcid::FindTrivialStem(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                      bool* aminoAcid) const
{
    if (aminoAcid)
        *aminoAcid = false;
    if (!StructName::Instance()->Config().useTrivialNames || GetTrivialNameType() == 8 || named.IsSubstituent())
        return {};
    const vrMolecule& mol = named.GetMolecule();
    // The retained names match the whole structure less the group atoms (their queries are
    // full matches), so a name found covers every atom.
    const bool centralSkeleton = named.IsCyclic() && named.GetNumAtoms() > 2;
    vrSet plain;
    plain.FillRange(0, mol.GetNA() - 1);
    vrSet attachments;
    for (const SNFunctionalGroupMatch& match : matches) {
        if (attachments.IsMem(match.centralAtom))
            return {};
        attachments.SetMem(match.centralAtom);
        for (int a = match.memberAtoms.NextMem(-1); a >= 0; a = match.memberAtoms.NextMem(a))
            if (!(centralSkeleton && a == match.centralAtom))
                plain.SetMem(a, false);
    }
    std::vector<int> toSub, toSubBonds, fromSub, fromSubBonds;
    const vrSet bonds = vrJoiningBonds(mol, plain);
    vrMolecule form(mol, plain, &bonds, &toSub, &toSubBonds, &fromSub, &fromSubBonds);
    vrSet formAttachments;
    for (int a = attachments.NextMem(-1); a >= 0; a = attachments.NextMem(a))
        if (a < static_cast<int>(toSub.size()) && toSub[static_cast<size_t>(a)] >= 0)
            formAttachments.SetMem(toSub[static_cast<size_t>(a)]);
    const std::unique_ptr<SNTrivialName> found =
        StructName::Instance()
            ->GetTrivialNameGenerator(trivialNameType::acid)
            ->GetTrivialName(false, form, form, formAttachments, formAttachments);
    if (!found)
        return {};
    // Threonine and isoleucine fix two centres, the DL marker only the alpha one: with either
    // drawn without its configuration the acid takes its systematic name.
    const std::string& trivial = found->trivialName;
    if ((trivial.find("threon") != std::string::npos || trivial.find("isoleuc") != std::string::npos) &&
        SNHasUnsetStereoCentre(named))
        return {};
    if (aminoAcid)
        *aminoAcid = found->specificationLine.rfind("aminoAcid:", 0) == 0;
    return trivial;
}

bool SNFGAcid::IsAminoAcidTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    bool aminoAcid = false;
    return !FindTrivialStem(named, matches, &aminoAcid).empty() && aminoAcid;
}

std::string SNFGAcid::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                     bool& nameBaseChain) const
{
    if (named.GetNumAtoms() == 0)
        return {};
    bool aminoAcid = false;
    std::string stem = FindTrivialStem(named, matches, &aminoAcid);
    if (stem.empty())
        return {};
    nameBaseChain = false;
    // Most amino acids are named whole (alanine, and alaninal for the aldehyde); aspartic and
    // glutamic acid are stems like any acid's.
    const std::string ine = "ine";
    if (aminoAcid && stem.size() > ine.size() && stem.compare(stem.size() - ine.size(), ine.size(), ine) == 0) {
        if (baseType == baseTypeCarboxylicAcid)
            return stem;
        if (baseType == baseTypeAldehyde)
            return stem.substr(0, stem.size() - 1) + "al";
        // Other kinds are named systematically.
        nameBaseChain = true;
        return {};
    }
    const std::string ending = GetTrivialNameSuffix(named, stem);
    const bool maleOrOle = stem == "ole" || stem == "male";
    if (!ending.empty() && IsInitialVowel(ending[0]) && !maleOrOle && IsInitialVowel(stem.back()))
        stem.pop_back();
    if (!ending.empty() && !IsInitialVowel(ending[0]))
        stem += "o";
    return stem + ending;
}

namespace {

// How one acid match ranks among the matches of its kind.
struct AcidRanker {
    AcidRanker(const vrMolecule& mol, const SNQueryMatch& match)
        : match(&match)
    {
        central = match.firstAtom;
        if (central < 0 || central >= mol.GetNA())
            return;
        centralElement = mol.GetAtom(central)->GetElement();
        for (int i = 0; i < vrNatch(mol, central); ++i) {
            const int a = vrAatch(mol, central, i);
            if (!match.atoms.IsMem(a))
                continue;
            const int order = SNBondOrder(mol, vrBatch(mol, central, i));
            const int element = mol.GetAtom(a)->GetElement();
            if (IsChalcogen(element)) {
                if (order == 2)
                    ++oxoChalcogens;
                else if (order == 1 && mol.GetAtom(a)->GetCharge() < 0)
                    ++anionicChalcogens;
                else if (order == 1 && vrNatch(mol, a) < 2)
                    ++hydroxyChalcogens;
                else if (order == 1)
                    ++substitutedChalcogens;
            } else if (IsHalogenElement(element)) {
                static const std::map<int, int> weights{{9, 512}, {17, 64}, {35, 8}, {53, 1}};
                ++halogens;
                const auto w = weights.find(element);
                halogenWeight += w == weights.end() ? 0 : w->second;
            } else if (element == 7 && order == 1) {
                ++aminoNitrogens;
            } else if (element == 7 && order == 2) {
                ++iminoNitrogens;
            }
        }
        int outside = 0;
        for (int i = 0; i < vrNatch(mol, central); ++i)
            outside += match.atoms.IsMem(vrAatch(mol, central, i)) ? 0 : 1;
        suffix = (centralElement == 6 || IsChalcogen(centralElement)) && outside == 1;
    }

    bool operator<(const AcidRanker& o) const
    {
        if (anionicChalcogens != o.anionicChalcogens)
            return anionicChalcogens > o.anionicChalcogens;
        if ((hydroxyChalcogens > 0) != (o.hydroxyChalcogens > 0))
            return hydroxyChalcogens > 0;
        if ((substitutedChalcogens > 0) != (o.substitutedChalcogens > 0))
            return substitutedChalcogens > 0;
        if ((halogens > 0) != (o.halogens > 0))
            return halogens > 0;
        if (halogenWeight != o.halogenWeight)
            return halogenWeight > o.halogenWeight;
        if ((aminoNitrogens > 0) != (o.aminoNitrogens > 0))
            return aminoNitrogens > 0;
        if (suffix != o.suffix)
            return suffix;
        if (centralElement != o.centralElement) {
            if (centralElement == 6 || o.centralElement == 6)
                return centralElement == 6;
            return GetBaseChainHeteroatomSeniority(centralElement) < GetBaseChainHeteroatomSeniority(o.centralElement);
        }
        if (hydroxyChalcogens != o.hydroxyChalcogens)
            return hydroxyChalcogens > o.hydroxyChalcogens;
        if (oxoChalcogens != o.oxoChalcogens)
            return oxoChalcogens > o.oxoChalcogens;
        return iminoNitrogens > o.iminoNitrogens;
    }

    const SNQueryMatch* match;
    int central = -1;
    int centralElement = 6;
    int anionicChalcogens = 0;
    int hydroxyChalcogens = 0;
    int oxoChalcogens = 0;
    int substitutedChalcogens = 0;
    int halogens = 0;
    int halogenWeight = 0;
    int aminoNitrogens = 0;
    int iminoNitrogens = 0;
    bool suffix = false;
};

}  // namespace

std::vector<std::vector<SNQueryMatch>> SNFGAcid::GetRankedMatches(const vrMolecule& mol,
                                                                  const std::vector<SNQueryMatch>& matches) const
{
    if (matches.size() <= 1)
        return {matches};
    std::vector<AcidRanker> rankers;
    for (const SNQueryMatch& match : matches)
        rankers.emplace_back(mol, match);
    std::stable_sort(rankers.begin(), rankers.end());
    std::vector<std::vector<SNQueryMatch>> groups;
    for (size_t i = 0; i < rankers.size(); ++i) {
        if (i == 0 || rankers[i - 1] < rankers[i])
            groups.emplace_back();
        groups.back().push_back(*rankers[i].match);
    }
    return groups;
}

std::string SNFGCarboxylicAcid::GetReplacements(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    if (SyntaxAtomElement(named.GetMolecule(), first.centralAtom) != 6)
        return {};
    if (matches.size() > 2)
        return GetMultiplierPrefix(named, matches);
    // Two acids on benzene take the ring form too (benzene-1,4-dicarboxylic acid).
    const bool ring = named.IsCyclic() &&
        (named.GetParentBaseChain().IsBenzeneAssembly() || !named.IsBenzene() || matches.size() == 2);
    const bool offChain =
        !named.IsCyclic() || named.IsBenzene() ? IsHeterochain(named) && !named.IsMemberAtom(first.centralAtom) : false;
    if (ring || offChain)
        return GetMultiplierPrefix(named, matches);
    switch (baseType) {
    case baseTypeCarbonAcidAnion:
    case baseTypeCarbonAcid:
    case baseTypeCarbonEster:
    case baseTypeImidicAcid:
    case baseTypeImidicEster:
        return {};
    default:
        return "o";
    }
}

std::string SNFGCarboxylicAcid::GetSuffixFirstWord(const SNNamedObject& named,
                                                   const SNFunctionalGroupMatches& matches) const
{
    std::string stem, ending;
    return GetAcidName(named, matches, stem, ending);
}

std::string SNFGAldehyde::GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    if (named.IsCyclic() || matches.size() > 2 ||
        (IsHeterochain(named) && !named.IsMemberAtom(FirstMatch(matches).centralAtom)))
        return "aldehyde";
    return "al";
}

std::string SNFGAldehyde::GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                                 bool& useYl) const
{
    (void)named;
    (void)matches;
    (void)useYl;
    return "form";
}

std::string SNFGCarboxylicNitrile::GetReplacements(const SNNamedObject& named,
                                                   const SNFunctionalGroupMatches& matches) const
{
    // The linking "o" of a carbonitrile; benzonitrile and chain nitriles take none.
    if (matches.size() > 2)
        return GetMultiplierPrefix(named, matches);
    if (named.IsCyclic() &&
        (!named.IsBenzene() || named.GetParentBaseChain().IsBenzeneAssembly() || matches.size() == 2))
        return GetMultiplierPrefix(named, matches);
    if (IsHeterochain(named) && !named.IsMemberAtom(FirstMatch(matches).centralAtom))
        return GetMultiplierPrefix(named, matches);
    return {};
}

// ---- The factory ----

// ---- Charged parents ----

namespace {

enum class ChargeClass { none, ium, ylium, ide, uide };

ChargeClass ClassOf(int element, int charge)
{
    const bool group13 = element == 5 || element == 13 || element == 31 || element == 49 || element == 81;
    const bool group14 = element == 6 || element == 14 || element == 32 || element == 50 || element == 82;
    const bool group15 = element == 7 || element == 15 || element == 33 || element == 51 || element == 83;
    const bool group16 = element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
    const bool group17 = element == 9 || element == 17 || element == 35 || element == 53 || element == 85;
    if (charge == 1)
        return group15 || group16 || group17 ? ChargeClass::ium
            : group13 || group14             ? ChargeClass::ylium
                                             : ChargeClass::none;
    if (group14 || group15)
        return ChargeClass::ide;
    return group13 ? ChargeClass::uide : ChargeClass::none;
}

}  // namespace

std::string SNFGIon::GetName(const SNNamedObject& named) const
{
    std::string locants;
    return GetName(named, locants);
}

std::string SNFGIon::GetName(const SNNamedObject& named, std::string& locants) const
{
    const vrMolecule& mol = named.GetMolecule();
    const vrSet& parentAtoms = named.GetParentBaseChain().GetChainAtoms();
    std::string ending;
    if (parentAtoms.Count() == 0)
        return ending;
    const int first = parentAtoms.NextMem(-1);
    if (parentAtoms.Count() == 1 && SyntaxAtomElement(mol, first) != 6)
        return ending;
    vrSet charged, ium, ylium, ide, uide;
    for (int a = first; a >= 0; a = parentAtoms.NextMem(a))
        if (ChargeOf(mol, a) != 0)
            charged.SetMem(a);
    for (int a = charged.NextMem(-1); a >= 0; a = charged.NextMem(a)) {
        const int charge = ChargeOf(mol, a);
        if (charge != 1 && charge != -1)
            ThrowSNException(1013);
        if (charge == 1 && IsNitrogenOxide(mol, a))
            continue;
        switch (ClassOf(SyntaxAtomElement(mol, a), charge)) {
        case ChargeClass::ium:
            ium.SetMem(a);
            break;
        case ChargeClass::ylium:
            ylium.SetMem(a);
            break;
        case ChargeClass::ide:
            ide.SetMem(a);
            break;
        case ChargeClass::uide:
            uide.SetMem(a);
            break;
        case ChargeClass::none:
            break;
        }
    }
    // The chromene names are read as pyran cations: chromenylium, thiochromenylium.
    const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&named.GetParentBaseChain());
    const std::string retained = fused ? fused->GetRetainedName() : std::string();
    if (snatoms::EndsWith(retained, "chromene")) {
        ylium += ium;
        ium = vrSet();
    }
    AddChargeSuffix(named, ending, locants, charged, ium, "ium");
    AddChargeSuffix(named, ending, locants, charged, ylium, "ylium");
    AddChargeSuffix(named, ending, locants, parentAtoms, ide, "ide");
    AddChargeSuffix(named, ending, locants, parentAtoms, uide, "uide");
    return ending;
}

void SNFGIon::AddChargeSuffix(const SNNamedObject& named, std::string& ending, std::string& locants,
                              const vrSet& reference, const vrSet& members, const std::string& suffix) const
{
    if (members.Count() == 0)
        return;
    const vrMolecule& mol = named.GetMolecule();
    const SNParentHydride& parent = named.GetParentBaseChain();
    const vrSet& parentAtoms = parent.GetChainAtoms();
    std::map<SNLocant, int> counts;
    for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
        ++counts[named.GetAtomLocant(a)];
    const int first = members.NextMem(-1);
    bool cite = SyntaxAtomElement(mol, first) == 6 || !(members == reference) || named.GetNumAtoms() != 2 ||
        reference.Count() != 1;
    if (!cite) {
        // A two-atom parent whose only charged atom is this heteroatom.
        const int lowestElement = SyntaxAtomElement(mol, parentAtoms.NextMem(-1));
        bool alike = true;
        for (int a = parentAtoms.NextMem(-1); a >= 0; a = parentAtoms.NextMem(a))
            alike = alike && SyntaxAtomElement(mol, a) == lowestElement;
        if (!alike) {
            cite = true;
        } else {
            parent.FindSubstituents();
            cite = named.IsSubstituent() || !parent.GetSubstituents().empty();
        }
    }
    std::string text;
    if (cite)
        for (const auto& [locant, count] : counts)
            for (int i = 0; i < count; ++i)
                text += (text.empty() ? "" : ",") + locant.Get();
    if (text == "1" && reference.Count() == 1 &&
        (named.GetMolecule().GetNA() == 1 ||
         (named.GetSubstituentCount(true) == 0 && parent.GetUnsaturatedBonds().empty() &&
          parent.GetAllPrincipalAtoms() == members)))
        text.clear();
    if (!text.empty()) {
        if (!ending.empty())
            ending += "-" + text + "-";
        else
            locants = text;
    }
    ending += GetMultiplicityPrefix(members.Count(), false) + suffix;
}

bool SNFGIon::GetFunctionalLocants(const SNNamedObject& named, std::string& locants) const
{
    GetName(named, locants);
    return !locants.empty();
}

bool SNFGIon::UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const
{
    if (named.IsBenzene() && !locants.empty())
        return true;
    return SNFunctionalNameSyntax::UseFunctionalLocants(named, locants);
}

SNFunctionalNameSyntax* GetFunctionalGroupImplementation(molecularBaseType kind)
{
    switch (kind) {
    case baseTypeCarboxylicAcid:
    case baseTypeHydrazonicAcid:
    case baseTypeImidicAcid:
        return new SNFGCarboxylicAcid(kind, baseTypeCarboxylicEster);
    case baseTypeCarboxylicNitrile:
        return new SNFGCarboxylicNitrile(kind, baseTypeNone);
    case baseTypeAldehyde:
        return new SNFGAldehyde(kind, baseTypeNone);
    case baseTypeKetone:
        return new SNFGKetone(kind);
    case baseTypeAlcohol:
        return new SNFGAlcohol(kind);
    case baseTypeAmine:
        return new SNFGAmine(kind);
    case baseTypeAmmonium:
        return new SNFGAmmonium(kind);
    case baseTypeImine:
        return new SNFGImine(kind);
    case baseTypeAnion:
    case baseTypeCation:
        return new SNFGIon(kind);
    default:
        // Kinds whose rules are not written: the plain root refuses every name form.
        return new SNFunctionalNameSyntax(baseTypeNone);
    }
}

void DeleteFunctionalGroupImplementation(SNFunctionalNameSyntax* syntax) { delete syntax; }
