// The functional name syntax classes: the rule books of the characteristic-group kinds, their
// name forms, the ranking of several matches of one kind and the factory the engine caches.

#include "sn_fgSyntax.h"
#include "sn_atomHelpers.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>

// Turns the matches of a characteristic group into pieces of a name: prefixes, suffixes, locants
// and retained words. SNFunctionalNameSyntax::GetName picks the form by comparing the first
// match's atoms with the parent's principal atoms and with the attachment atoms, and the kind
// classes override those forms. The acid family joins a stem, an infix and an ending, and retained
// acid words come from a lookup on reduced copies of the molecule. AcidRanker counts the arms of a
// centre, both to order matches and to choose acid words. GetFunctionalGroupImplementation creates
// the object for a kind, and a form that a kind lacks throws a numbered error.
bool SNIsCarbonAcidKind(molecularBaseType kind)
{
    return kind == baseTypeCarbonAcidAnion || kind == baseTypeCarbonAcid || kind == baseTypeCarbonEster ||
        kind == baseTypeCarbonAcidHalide || kind == baseTypeCarbonPseudoHalide || kind == baseTypeCarbonAmide;
}

namespace {

using snatoms::ChargeOf;
using snatoms::HydrogenCount;

// The null character is ruled out first because strchr also finds the string's terminator, which
// would make an empty character count as a vowel.
bool IsVowel(char c) { return c != '\0' && std::strchr("AEIOUaeiou", c) != nullptr; }
// Counts y as well, so that an ending such as "yl" joins a consonant stem without a linking "o".
// IsVowel leaves y out, and swapping the two changes where the joining code inserts or drops
// letters.
bool IsInitialVowel(char c) { return c != '\0' && std::strchr("AEIOUYaeiouy", c) != nullptr; }

// Gives 0 for a number outside the molecule, so a failed lookup that returned -1 can be passed
// straight in. No element has number 0, and comparisons with a real element then simply fail.
int SyntaxAtomElement(const vrMolecule& mol, int atom)
{
    if (atom < 0 || atom >= mol.GetNA())
        return 0;
    return mol.GetAtom(atom)->GetElement();
}

// The size is tested before compare because text.size() - n is unsigned and would wrap round for a
// text shorter than the tail.
bool EndsWithText(const std::string& text, const char* tail)
{
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Centres whose replacement infix is cited in front of the element stem: the transition metals,
// lanthanides and actinides, and silicon.
bool InfixLeadsStem(int element)
{
    return (element >= 21 && element <= 30) || (element >= 39 && element <= 48) || (element >= 57 && element <= 80) ||
        (element >= 89 && element <= 112) || element == 14;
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

// Stops an empty match list with error 1168, so callers can read the front match without a test of
// their own. The result refers into the caller's vector and lasts as long as that vector is
// unchanged.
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

// A substituent's own atoms bonded to its parent; none for a whole molecule, which has no
// parent to ask about (it throws).
const vrSet& SyntaxAttachmentAtoms(const SNNamedObject& named)
{
    // The empty set is static because the function returns a reference, which has to outlive the
    // call.
    static const vrSet none;
    return named.IsSubstituent() ? named.GetAttachmentAtoms() : none;
}

}  // namespace

// ---- The root ----

bool SNFunctionalNameSyntax::NameBaseGroupAsSubstituent(const SNNamedObject& named) const
{
    // A principal atom that is also an attachment atom means that the link to the parent runs
    // through the group itself.
    return named.IsSubstituent() &&
        named.GetParentBaseChain().GetAllPrincipalAtoms().Intersects(named.GetAttachmentAtoms());
}

// Chooses the form from the first match. A whole molecule whose principal atoms include one of the
// group's arms takes the suffix. A substituent held through an arm of its one match takes the base
// form, and so does a kind that keeps its centre out of the chain when that centre is a parent
// atom. What is left becomes a prefix. The tests overlap, so their order is part of the result.
std::string SNFunctionalNameSyntax::GetName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    // The centre is cleared in a copy so that the tests below see the arms alone. A centre can
    // itself be a parent atom, and leaving it in would let the parent's own atoms answer a
    // question about the group.
    vrSet atoms = first.memberAtoms;
    const int central = first.centralAtom;
    if (central >= 0 && central < named.GetMolecule().GetNA())
        atoms.SetMem(central, false);
    if (!named.IsSubstituent() && named.GetParentBaseChain().GetAllPrincipalAtoms().Intersects(atoms))
        return GetParentSuffixName(named, matches);
    vrSet attachment;
    if (named.IsSubstituent())
        attachment = named.GetAttachmentAtoms();
    // The base form stands for one group, so two or more matches skip it even when the link runs
    // through the first of them.
    if (named.IsSubstituent() && matches.size() == 1 && atoms.Intersects(attachment))
        return GetSubstituentBaseName(named, matches);
    if (ExcludeBaseAtomFromChain() && named.IsMemberAtom(central))
        return GetSubstituentBaseName(named, matches);
    return GetSubstituentName(named, matches);
}

// The root has no words of its own. This form, the suffix and the substituent base raise 1169,
// 1170 and 1171 in turn, so the code tells which override a kind was asked for and does not have.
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

std::string SNFunctionalNameSyntax::GetLocant(const SNNamedObject&, const SNFunctionalGroup*,
                                              const std::vector<const SNNamedObjectSubstituent*>&,
                                              std::map<int, SNLocant>&, bool) const
{
    return {};
}

std::string SNFunctionalNameSyntax::GetTrivialName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const
{
    return {};
}

// Tells whether the group's position is written. Ethanol shows the main case for leaving it out:
// one match on a two-atom parent without substituents, both carbons alike in element, charge,
// radical and mass, gives false. A longer open chain gives true. Rings are settled at the end by
// the kind of ring and the number of groups.
bool SNFunctionalNameSyntax::UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    if (parent.IsRingAssembly())
        return true;
    const vrSet& own = parent.GetChainAtoms();
    // A parent of one atom has one position, so a number would tell the reader nothing.
    if (own.Count() < 2)
        return false;
    const vrMolecule& mol = named.GetMolecule();
    int hydrogens = 0;
    // The sum is compared with 1 below and nowhere else, so counting stops once it has passed 1; a
    // CH3 end alone gives 3 and ends the loop.
    for (int a = own.NextMem(-1); a >= 0 && hydrogens <= 1; a = own.NextMem(a))
        hydrogens += HydrogenCount(mol, a);
    const int substituents = named.GetSubstituentCount(false);
    const int n = static_cast<int>(locants.size());
    if (n == 1 && own.Count() == 2 && (substituents == 0 || (named.IsSubstituent() && hydrogens + substituents == 1))) {
        // Both ends alike: the group's position says nothing. Ends of unlike isotopes are told
        // apart by the locant where the principal atoms hold that element (the label's descriptor
        // cites the end otherwise).
        const vrAtom* firstAtom = mol.GetAtom(own.NextMem(-1));
        const vrAtom* lastAtom = mol.GetAtom(own.LastMem());
        // The ends count as alike in charge when the last atom is neutral. Otherwise an ion kind
        // needs a neutral first atom and the other kinds need equal charges. For an ion kind the
        // charge is the group being placed, so a difference between the ends is expected there.
        const bool charges = lastAtom->GetCharge() == 0 || (IsIon() && firstAtom->GetCharge() == 0) ||
            (!IsIon() && firstAtom->GetCharge() == lastAtom->GetCharge());
        const int element = firstAtom->GetElement();
        if (element == lastAtom->GetElement() && charges && firstAtom->GetRadical() == lastAtom->GetRadical()) {
            bool principalOfElement = false;
            if (firstAtom->GetMassNumber() != lastAtom->GetMassNumber()) {
                const vrSet principal = parent.GetAllPrincipalAtoms();
                for (int a = principal.NextMem(-1); a >= 0 && !principalOfElement; a = principal.NextMem(a))
                    principalOfElement = mol.GetAtom(a)->GetElement() == element;
            }
            // principalOfElement can be true only when the two mass numbers differ, so an
            // unlabelled pair passes this test whatever its principal atoms are.
            if (!principalOfElement && firstAtom->GetValenceOverride() == lastAtom->GetValenceOverride())
                return false;
        }
    }
    if (!named.IsCyclic())
        return true;
    // A filed sulfonamide on a benzene ring with other prefixes cites its locant, as the other
    // sulfur acids' names do: "4-methylbenzene-1-sulfonamide".
    if (n == 1 && named.IsBenzene() && !named.IsSubstituent() && substituents > 0 &&
        SNAmideGroupsFiled::Kind() == baseTypeChalcogenAmide &&
        GetChalcogenSet().IsMem(SyntaxAtomElement(mol, locants.begin()->second.centralAtom)))
        return true;
    // One group on benzene needs no number (phenol), nor do two groups when the ring is itself a
    // substituent. Two groups on a whole benzene molecule are numbered, as in "benzene-1,4-diol".
    if (named.IsBenzene())
        return !(n == 1 || (n == 2 && named.IsSubstituent()));
    // One group on a simple ring with no other substituent can sit anywhere without changing the
    // structure (cyclohexanol). A second group or a further substituent makes the number
    // necessary.
    return !(parent.IsSimpleMonocyclicRing() && n == 1 && substituents == 0);
}

// Returns the ranks best first, with matches of equal rank together in their incoming order. The
// map's ascending keys do the sorting. For one-atom matches an oxygen gives the key (1, 1, 8) and
// a sulfur (1, 1, 16), so the oxygen ranks first, while two oxygens share a rank.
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
    // The groups were moved out of byKey, whose vectors are left in an unspecified state and are
    // not read again.
    return groups;
}

// ---- Ketones, alcohols, amines, imines ----

std::string SNFGKetone::GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    // The match has to be the one chalcogen atom, and a substituent has to be bound to exactly one
    // parent atom. Either failure raises 1172.
    const int atom = SingleAtom(matches, 1172);
    if (named.IsSubstituent() && ParentAttachmentCount(named) != 1)
        ThrowSNException(1172);
    const int element = SyntaxAtomElement(named.GetMolecule(), atom);
    if (element == 8)
        return "oxo";
    // Chalcogens other than oxygen put their base name in front of a shortened ending. With "thio"
    // as the base name this gives "thioxo" here and "thione" in the suffix.
    return GetChalcogenBaseName(element) + "xo";
}

std::string SNFGKetone::GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const int element = SyntaxAtomElement(named.GetMolecule(), SingleAtom(matches, 1172));
    if (element == 8)
        return "one";
    // Oxygen's "one" is written out above because its word does not follow the base name plus "ne"
    // pattern used here.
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
    // Sulfur and oxygen have prefixes of their own. The rest are "hydro" and the base name, so
    // "seleno" would give "hydroseleno".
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
    // With "thio" as the base name the suffix is "thiol". The anion class appends "ate" to
    // whatever this method returns, so a change here reaches the alcoholates too.
    return GetChalcogenBaseName(element) + "l";
}

// Names the chalcogen through which a substituent is attached. A charge of +1 takes an "onio" word
// from the small table, and a neutral atom takes the ether-like word ("oxy", "selanyl"). Other
// charges, and charged elements outside the table, raise 1013; a neutral element without a word
// raises 1188.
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

// Shortens the hydrocarbon name that stands before "oxy", in place and for oxygen alone. "methyl"
// also ends in "ethyl", so it loses its "yl" and becomes "meth", which later reads "methoxy".
// "pentyl" matches none of the four endings and stays whole. "acetyl" ends in "etyl", not "ethyl",
// and is left alone as well.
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

bool SNFGAmineOrAmmonium::UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const
{
    // A substituent attached through the group's own atom is named from it.
    if (!named.IsSubstituent() || matches.empty())
        return true;
    const vrSet& attachment = named.GetAttachmentAtoms();
    // The chain route is given up in one case: the substituent has a single attachment atom and
    // that atom is the lowest-numbered atom of the best match.
    return !(attachment.Count() == 1 && attachment.NextMem(-1) == matches.front().atoms.NextMem(-1));
}

// Names an amine by the groups on its nitrogen when they are all the same, with a multiplier in
// front. Triethylamine has three N-C bonds, each cut off as "ethyl", and the text is the
// multiplier for three, "ethyl" and the kind's symmetry suffix. Any unequal pair gives an empty
// string, which stands for no such name.
std::string SNFGAmineOrAmmonium::GetSymmetryName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                                 bool&) const
{
    // This form is for a whole molecule of the syntax object's own kind with a single group; two
    // amines in one molecule cannot be written this way.
    if (named.IsSubstituent() || named.GetBaseType() != baseType || matches.empty() || matches.size() > 1)
        return {};
    const vrMolecule& mol = named.GetMolecule();
    const vrSet& members = matches.front().memberAtoms;
    // What remains are the bonds that leave the group: those inside it and those to hydrogens of
    // the queried type are taken off. Fewer than two leaves nothing to multiply.
    const vrSet bonds =
        vrAlpha_AB(mol, members) - vrJoiningBonds(mol, members) - vrAlpha_AB(mol, mol.GetAtomsOfType(1, false));
    if (bonds.Count() < 2)
        return {};
    // The groups on the nitrogen, each cut off at its bond; all must be alike in size, then in name.
    std::vector<std::unique_ptr<SNParentSubstituent>> groups;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const int outer = (vrAlpha_BA(mol, b) - members).NextMem(-1);
        // A hydrogen that carries a mass number may still be among the outer atoms, and it is
        // passed over so that it does not count as one of the alike groups.
        if (SyntaxAtomElement(mol, outer) == 1 && mol.GetAtom(outer)->GetMassNumber() != 0)
            continue;
        groups.emplace_back(SNParentHydride::BuildSubstituentFromAtom(&named, outer, members, b));
        // Comparing atom counts is cheap and rejects most unequal sets before the costly step of
        // naming the groups.
        if (groups.back()->GetMolecule().GetNA() != groups.front()->GetMolecule().GetNA())
            return {};
    }
    if (groups.empty())
        return {};
    // These are plain pointers into the objects that the groups vector owns, so the vector has to
    // stay alive until the text is finished.
    std::vector<SNNamedObjectSubstituent*> alike;
    for (const auto& group : groups) {
        auto* substituent = dynamic_cast<SNNamedObjectSubstituent*>(group.get());
        if (!substituent)
            return {};
        alike.push_back(substituent);
    }
    SNNamedObjectSubstituent& lead = *alike.front();
    const std::string name = lead.GetStructureName(false, nullptr, nullptr, nullptr);
    // Groups of equal size can still differ, for instance propyl and isopropyl, and the full name
    // decides.
    for (SNNamedObjectSubstituent* other : alike)
        if (other->GetStructureName(false, nullptr, nullptr, nullptr) != name)
            return {};
    std::string multiplier;
    const bool enclosedMultiplier = named.GetNameMultiplicity(lead, static_cast<int>(alike.size()), multiplier);
    std::string text;
    // Marks are needed where a multiplier in front of a compound name would be misread. The mark
    // type is chosen from the name itself, so that brackets already inside it are taken into
    // account.
    if (named.NeedParens(lead, "", !multiplier.empty(), enclosedMultiplier, 1, false)) {
        const int mark = GetEnclosingMarkType(name);
        text = multiplier + ENCLOSING_MARK::GetOpen(mark) + name + ENCLOSING_MARK::GetClose(mark);
    } else if (!name.empty() && name.front() == '<') {
        // A name that opens with markup starts with a locant or descriptor and not with a letter,
        // so a hyphen separates it from the multiplier.
        text = multiplier + "-" + name;
    } else {
        text = multiplier + name;
    }
    return text + GetParentSuffixSymmetryName();
}

namespace {

// The order of the bond between a substituent's own atom and a parent atom; -1 when none.
int BondOrderToParent(const SNNamedObjectSubstituent& substituent, int atom, int parentAtom)
{
    // The first atom comes in the substituent's own numbers and is mapped to the parent's;
    // parentAtom is in the parent's numbers already. Mixing up the two numberings would look up an
    // unrelated bond.
    const std::vector<int>& toParent = substituent.GetSubToMoleculeAtoms();
    if (atom < 0 || atom >= static_cast<int>(toParent.size()))
        return -1;
    const vrMolecule& parentMol = substituent.GetParent()->GetMolecule();
    const int bond = SNFindBond(parentMol, toParent[static_cast<size_t>(atom)], parentAtom);
    return bond < 0 ? -1 : SNBondOrder(parentMol, bond);
}

}  // namespace

// Chooses the word by how many parent atoms the nitrogen holds and with which bonds. One parent
// atom gives "imino" for a double bond and "amino" otherwise, and three give "nitrilo". Two are
// told apart by counting the single and double links. A pattern without a word of its own falls
// through to "amine".
std::string SNFGAmine::GetSubstituentBaseName(const SNNamedObject& named, const SNFunctionalGroupMatches&) const
{
    const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(&named);
    const int parents = ParentAttachmentCount(named);
    const vrSet& attachment = SyntaxAttachmentAtoms(named);
    if (substituent && parents == 1 && attachment.Count() == 1 &&
        substituent->GetBaseBondOrder(attachment.NextMem(-1)) == 2)
        return "imino";
    if (parents == 1)
        return "amino";
    if (parents == 3)
        return "nitrilo";
    if (substituent && parents == 2 && attachment.Count() > 0) {
        int single = 0;
        int doubled = 0;
        const vrSet& parentAtoms = substituent->GetParentAttachmentAtoms();
        for (int a = attachment.NextMem(-1); a >= 0; a = attachment.NextMem(a))
            for (int p = parentAtoms.NextMem(-1); p >= 0; p = parentAtoms.NextMem(p)) {
                // A pair that is not bonded returns -1 and so raises neither counter, which lets
                // the loops try every pairing of attachment and parent atoms.
                const int order = BondOrderToParent(*substituent, a, p);
                single += order == 1 ? 1 : 0;
                doubled += order == 2 ? 1 : 0;
            }
        // A bridge of a bridged fused system takes the bridge words.
        const bool bridge = named.GetBridgeProperties() != 0;
        // Two single links and no double one are the plain bridging nitrogen, "azanediyl". Inside
        // a bridged fused system the same links are cited with the word "imine".
        if (single == 2 && doubled == 0)
            return bridge ? "imine" : "azanediyl";
        if (single == 2 && doubled == 1)
            return "azanylylidene";
        if (single == 1 && doubled == 1 && bridge)
            return "azeno";
    }
    return "amine";
}

// The charged form of the amine prefix: a double bond to the parent gives "iminio" and other links
// give "ammonio". SyntaxAttachmentAtoms returns an empty set for a whole molecule, so that case
// reaches the last line without a throw.
std::string SNFGAmmonium::GetSubstituentBaseName(const SNNamedObject& named, const SNFunctionalGroupMatches&) const
{
    const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(&named);
    const vrSet& attachment = SyntaxAttachmentAtoms(named);
    if (substituent && attachment.Count() == 1 && substituent->GetBaseBondOrder(attachment.NextMem(-1)) == 2)
        return "iminio";
    return "ammonio";
}

std::string SNFGImine::GetSubstituentBaseName(const SNNamedObject& named, const SNFunctionalGroupMatches&) const
{
    // A bridge of a bridged fused system takes the bridge word.
    return named.GetBridgeProperties() != 0 ? "azeno" : "imino";
}

// ---- Alcoholates, oxides, peroxides, phosphoranes, oximes ----

namespace {

bool IsSyntaxChalcogenAnion(int element, int charge)
{
    // A single negative charge on oxygen, sulfur, selenium or tellurium. Polonium is left out here
    // although IsChalcogen accepts it.
    return charge == -1 && (element == 8 || element == 16 || element == 34 || element == 52);
}

// The lowest chalcogen among the atoms; -1 when there is none.
int LowestChalcogen(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (IsChalcogen(SyntaxAtomElement(mol, a)))
            return a;
    return -1;
}

// Amine and imine oxides: the N+ and its O- (or another chalcogen anion).
bool IsOxideCharge(int element, int charge)
{
    return (element == 7 && charge == 1) || IsSyntaxChalcogenAnion(element, charge);
}

// An oxide word of a one-atom match is a separate word ("oxide").
bool OxideWordStandsApart(const SNFunctionalGroupMatches& matches)
{
    // The separator is asked for separately from the suffix, so both have to read the match size
    // the same way: one atom is a word on its own, more atoms become the ending "amine oxide".
    if (matches.empty())
        ThrowSNException(1013);
    return matches.front().memberAtoms.Count() == 1;
}

// The suffix of an amine or imine oxide: the class word of a one-atom match ("oxide"), else the
// head word, the count and the class word ("amine dioxide"). An amine oxide takes its lowest
// chalcogen's word (none: no suffix); an imine oxide its last chalcogen's, and "imine" once a
// nitrogen of the group has a double bond.
std::string OxideSuffix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches, bool imine)
{
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    // The one-atom match returns here with neither head word nor count, so a count for such groups
    // is not part of this text.
    if (first.memberAtoms.Count() == 1)
        return GetChalcogenFunctionalClassName(SyntaxAtomElement(mol, first.memberAtoms.NextMem(-1)));
    std::string head = "amine ";
    std::string word;
    if (!imine) {
        const int chalcogen = LowestChalcogen(mol, first.memberAtoms);
        if (chalcogen < 0)
            return {};
        word = GetChalcogenFunctionalClassName(SyntaxAtomElement(mol, chalcogen));
    }
    // The loop runs for imine oxides alone. word is overwritten at each chalcogen, which is why
    // the last one decides, and head changes as soon as one nitrogen has a double bond, whether or
    // not that bond lies inside the group.
    for (int a = first.memberAtoms.NextMem(-1); imine && a >= 0; a = first.memberAtoms.NextMem(a)) {
        const int element = SyntaxAtomElement(mol, a);
        if (IsChalcogen(element))
            word = GetChalcogenFunctionalClassName(element);
        if (element == 7)
            for (int i = 0; i < vrNatch(mol, a); ++i)
                if (SNBondOrder(mol, vrBatch(mol, a, i)) == 2)
                    head = "imine ";
    }
    return head + GetMultiplicityPrefix(static_cast<int>(matches.size()), false) + word;
}

// The ketone's count checks: one atom, and one parent atom for a substituent.
int SingleAtomOnOneParent(const SNNamedObject& named, const SNFunctionalGroupMatches& matches)
{
    const int atom = SingleAtom(matches, 1172);
    if (named.IsSubstituent() && ParentAttachmentCount(named) != 1)
        ThrowSNException(1172);
    return atom;
}

// The atom in the molecule the naming started from, with that molecule; the atom of a substituent
// is mapped up through its parents. Null when the map has a gap.
const vrMolecule* OutermostAtom(const SNNamedObject& named, int& atom)
{
    const SNNamedObject* current = &named;
    // Each step rewrites atom into the next parent's numbers, so atom and the returned molecule
    // belong together only on success. When null comes back, atom is in the numbering of the level
    // where the climb stopped.
    while (current->IsSubstituent()) {
        const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(current);
        if (!substituent)
            break;
        const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
        if (atom < 0 || atom >= static_cast<int>(toParent.size()))
            return nullptr;
        atom = toParent[static_cast<size_t>(atom)];
        current = current->GetParent();
    }
    return &current->GetMolecule();
}

// The element stem of a phosphorane: the substitution name less its last letter ("phosph").
std::string PhosphoraneStem(int element)
{
    std::string stem = GetHeteroatomSubstitutionName(element, false);
    if (!stem.empty())
        stem.pop_back();
    return stem;
}

}  // namespace

bool SNFGAlcoholate::AllowedCharge(int element, int charge) const { return IsSyntaxChalcogenAnion(element, charge); }

// The charged atom's prefix. The one-atom check raises 1165, as for alcohols, while an element
// without an "ido" word raises 1013.
std::string SNFGAlcoholate::GetSubstituentName(const SNNamedObject& named,
                                               const SNFunctionalGroupMatches& matches) const
{
    switch (SyntaxAtomElement(named.GetMolecule(), SingleAtom(matches, 1165))) {
    case 8:
        return "oxido";
    case 16:
        return "sulfido";
    case 34:
        return "selenido";
    case 52:
        return "tellurido";
    default:
        ThrowSNException(1013);
    }
}

// Builds on the alcohol suffix, so "ol" becomes "olate" and a sulfur's "thiol" becomes "thiolate".
std::string SNFGAlcoholate::GetParentSuffixName(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    return SNFGAlcohol::GetParentSuffixName(named, matches) + "ate";
}

// A charged chalcogen has no link form, since its one arm is used up by the charge.
std::string SNFGAlcoholate::GetSubstituentBaseName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    ThrowSNException(1013);
}

bool SNFGAmineOxide::UseSpaceSeparator(const SNFunctionalGroupMatches& matches) const
{
    return OxideWordStandsApart(matches);
}

bool SNFGAmineOxide::AllowedCharge(int element, int charge) const { return IsOxideCharge(element, charge); }

std::string SNFGAmineOxide::GetParentSuffixName(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    return OxideSuffix(named, matches, false);
}

bool SNFGImineOxide::UseSpaceSeparator(const SNFunctionalGroupMatches& matches) const
{
    return OxideWordStandsApart(matches);
}

bool SNFGImineOxide::AllowedCharge(int element, int charge) const { return IsOxideCharge(element, charge); }

std::string SNFGImineOxide::GetParentSuffixName(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    return OxideSuffix(named, matches, true);
}

// A whole molecule uses chains. A substituent does not as soon as its link touches one of the
// peroxide groups; the first atom is tested besides the atom set, so a match that lists the two
// apart is covered as well.
bool SNFGPeroxide::UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const
{
    if (!named.IsSubstituent())
        return true;
    const vrSet& attachment = named.GetAttachmentAtoms();
    for (const SNQueryMatch& match : matches)
        if (attachment.IsMem(match.firstAtom) || match.atoms.Intersects(attachment))
            return false;
    return true;
}

// Tells the free peroxide from the substituted one by what else the two oxygens hold. For C-O-O-H,
// taking away the group, the hydrogen and the centre leaves nothing, and the prefix is
// "hydroperoxy". For C-O-O-C the far carbon remains, and it is "peroxy".
std::string SNFGPeroxide::GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    vrSet bound;
    for (int a = first.memberAtoms.NextMem(-1); a >= 0; a = first.memberAtoms.NextMem(a))
        bound += vrAlpha_AA(mol, a);
    bound -= first.memberAtoms;
    // NextMem(a) looks above a, so clearing a inside the loop does not disturb the walk.
    for (int a = bound.NextMem(-1); a >= 0; a = bound.NextMem(a))
        if (SyntaxAtomElement(mol, a) == 1)
            bound.SetMem(a, false);
    if (first.centralAtom >= 0)
        bound.SetMem(first.centralAtom, false);
    return bound.Count() == 0 ? "hydroperoxy" : "peroxy";
}

// Uses the class word itself as the prefix and turns its final "e" into "o" for a substituent, so
// "oxide" becomes "oxido". On a whole molecule the word is returned unchanged.
std::string SNFGHeteroatomOxide::GetSubstituentName(const SNNamedObject& named,
                                                    const SNFunctionalGroupMatches& matches) const
{
    const int atom = SingleAtomOnOneParent(named, matches);
    std::string word = GetChalcogenFunctionalClassName(SyntaxAtomElement(named.GetMolecule(), atom));
    if (named.IsSubstituent() && !word.empty() && word.back() == 'e')
        word.back() = 'o';
    return word;
}

std::string SNFGHeteroatomOxide::GetParentSuffixName(const SNNamedObject& named,
                                                     const SNFunctionalGroupMatches& matches) const
{
    return GetChalcogenFunctionalClassName(SyntaxAtomElement(named.GetMolecule(), SingleAtom(matches, 1172)));
}

// A whole molecule is named from the group's own centre, not from a chain. A substituent follows
// the rule of the amines: the chain is given up when the one attachment atom is the first atom of
// the best match.
bool SNFGPhosphorane::UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const
{
    if (!named.IsSubstituent())
        return false;
    if (matches.empty())
        return true;
    const vrSet& attachment = named.GetAttachmentAtoms();
    return !(attachment.Count() == 1 && attachment.NextMem(-1) == matches.front().atoms.NextMem(-1));
}

std::string SNFGPhosphorane::GetSubstituentName(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    const int atom = SingleAtomOnOneParent(named, matches);
    const int element = SyntaxAtomElement(named.GetMolecule(), atom);
    // The chalcogens of the centre are read in the whole molecule: a substituent's copy may
    // have lost them.
    int outer = atom;
    const vrMolecule* mol = OutermostAtom(named, outer);
    int doubled = 0;
    int single = 0;
    // OutermostAtom returns null when the numbering has a gap. Both counts then stay 0 and the
    // prefix falls back to "oranyl".
    if (mol)
        for (int i = 0; i < vrNatch(*mol, outer); ++i) {
            if (!IsChalcogen(SyntaxAtomElement(*mol, vrAatch(*mol, outer, i))))
                continue;
            const int order = SNBondOrder(*mol, vrBatch(*mol, outer, i));
            doubled += order == 2 ? 1 : 0;
            single += order == 1 ? 1 : 0;
        }
    // One double and at least one single bond to chalcogens make the acid-like "phosphoryl"; other
    // patterns give "phosphoranyl". Halogens and carbons on the centre are not counted.
    return PhosphoraneStem(element) + (doubled == 1 && single >= 1 ? "oryl" : "oranyl");
}

std::string SNFGPhosphorane::GetParentSuffixName(const SNNamedObject& named,
                                                 const SNFunctionalGroupMatches& matches) const
{
    const int element = SyntaxAtomElement(named.GetMolecule(), SingleAtom(matches, 1172));
    // Element 83 takes its shortened stem alone; the others add "orane", as in "phosphorane".
    return PhosphoraneStem(element) + (element == 83 ? "" : "orane");
}

// Gives the O marks of a group that joins several oximes, reading the first substituent alone. Two
// parent atoms give O and O', and a third adds O''. A group on one oxime returns an empty text.
std::string SNFGOxime::GetLocant(const SNNamedObject&, const SNFunctionalGroup*,
                                 const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                 std::map<int, SNLocant>&, bool) const
{
    if (substituents.empty() || !substituents.front())
        return {};
    const vrSet& parents = substituents.front()->GetParentAttachmentAtoms();
    if (parents.Count() < 2)
        return {};
    std::string text;
    int primes = 0;
    for (int p = parents.NextMem(-1); p >= 0; p = parents.NextMem(p), ++primes)
        text += (text.empty() ? "" : ",") + std::string("<i>O</i>") + std::string(static_cast<size_t>(primes), '\'');
    return text;
}

namespace {

// The acid word in an acid part's name: the name without its last word "acid" ("acetic"). A
// hydrogen ester salt is read as its acid first ("ethyl hydrogen sulfate": "ethyl sulfuric"). ""
// where the name is no acid's.
std::string AnhydrideAcidStem(std::string name)
{
    // The word before the rewriting is a salt or ester name, so its last word has to be turned
    // into an acid word first. "phosphate" and "sulfate" are tested ahead of the bare "ate", and
    // their "ite" forms ahead of "ite"; otherwise "sulfate" would become "sulfic acid".
    if (const size_t at = name.find("hydrogen "); at != std::string::npos) {
        bool rewritten = true;
        if (EndsWithText(name, "phosphate"))
            name.replace(name.size() - 9, 9, "phosphoric acid");
        else if (EndsWithText(name, "sulfate"))
            name.replace(name.size() - 7, 7, "sulfuric acid");
        else if (EndsWithText(name, "ate"))
            name.replace(name.size() - 3, 3, "ic acid");
        else if (EndsWithText(name, "phosphite"))
            name.replace(name.size() - 9, 9, "phosphorous acid");
        else if (EndsWithText(name, "sulfite"))
            name.replace(name.size() - 7, 7, "sulfurous acid");
        else if (EndsWithText(name, "ite"))
            name.replace(name.size() - 3, 3, "ous acid");
        else
            rewritten = false;
        // In "ethyl hydrogen sulfuric acid" the word starts at 6, right after the space at 5, and
        // nine characters go, leaving "ethyl sulfuric acid". In "dihydrogen phosphoric acid" there
        // is no space before the word, so the erasure starts at 0 and takes the "di" along.
        if (rewritten) {
            // The word that holds "hydrogen " goes, up to and with its space.
            const size_t white = at == 0 ? std::string::npos : name.find_last_of(" \t\n", at - 1);
            const size_t from = white == std::string::npos ? 0 : white + 1;
            name.erase(from, at + 9 - from);
        }
    }
    const size_t space = name.rfind(' ');
    // The name has to end in "acid" as a word of its own. The empty result makes the caller try
    // again without retained names, and then give up the anhydride name.
    if (name.size() < 4 || !EndsWithText(name, "acid") || space == std::string::npos)
        return {};
    std::string stem = name.substr(0, space);
    // A stem of several words is enclosed; a Symbol font tag's space does not count.
    for (size_t p = stem.find(' '); p != std::string::npos; p = stem.find(' ', p + 1))
        if (p < 5 || stem.compare(p - 5, 5, "<font") != 0) {
            const int mark = GetEnclosingMarkType(stem);
            return ENCLOSING_MARK::GetOpen(mark) + stem + ENCLOSING_MARK::GetClose(mark);
        }
    return stem;
}

}  // namespace

// Names an anhydride by its acids. For each bond that leaves a bridge atom, the side beyond it is
// copied with the bridge atom as an acid oxygen, and that copy is named. Acetic anhydride gives
// the copy "acetic acid" twice, so one stem is left and the text is "acetic anhydride". Two
// different acids are both written, in letter order.
std::string SNFGAnhydride::GetSymmetryName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                           bool& handled) const
{
    if (matches.size() > 1 || !named.GetParentBaseChain().GetDuplicateChains().empty())
        ThrowSNException(1196);
    if (matches.empty())
        return {};
    const vrMolecule& mol = named.GetMolecule();
    const vrSet& bridge = matches.front().memberAtoms;
    // Keyed by the acid word's letters, then the word itself: the order of citation, in which two
    // acids of the same letters ("2-chloropropanoic", "3-chloropropanoic") stay two words.
    std::map<std::string, std::string> stems;
    std::map<std::string, std::vector<int>> bridgeElements;
    std::map<std::string, int> bridgePrefixes;
    for (int x = bridge.NextMem(-1); x >= 0; x = bridge.NextMem(x)) {
        const int element = mol.GetAtom(x)->GetElement();
        // Counts the bridge atoms by their base name. It is read twice later: for the word before
        // "anhydride", and to see whether two kinds of chalcogen make element marks necessary.
        ++bridgePrefixes[GetChalcogenBaseName(element)];
        for (int k = 0; k < vrNatch(mol, x); ++k) {
            const int y = vrAatch(mol, x, k);
            if (bridge.IsMem(y))
                continue;
            // The acid: the bridge atom, as the acid's oxygen, and all on the side of y.
            const int z = vrOtherAtom(mol, x, y, nullptr);
            // A bridge atom with no second neighbour joins nothing, and the structure gets no name
            // of this form.
            if (z < 0)
                return {};
            vrSet barrier;
            // The path search starts at the bridge atom and stops at its other neighbour, so it
            // collects the bridge atom and the acid on y's side. Without the barrier both acids
            // would end up in one copy.
            barrier.SetMem(z);
            const std::unique_ptr<vrMolecule> part = SNChangedCopy(mol, vrPath_AA(mol, x, barrier), {{x, 8}});
            // An acid whose retained name is no acid's word (an amino acid's) is named again
            // without retained names.
            std::string stem = AnhydrideAcidStem(SNNameCopy(*part, true));
            if (stem.empty())
                stem = AnhydrideAcidStem(SNNameCopy(*part, false));
            if (stem.empty())
                return {};
            // The letters come first so that locants do not steer the sorting. The separator sorts
            // below the letters, and the whole stem after it keeps two acids with the same letters
            // apart.
            const std::string key = SNLettersOfCompoundPrefix(stem) + '\x01' + stem;
            stems[key] = stem;
            bridgeElements[key].push_back(element);
        }
    }
    if (stems.empty())
        return {};
    std::string text;
    // One stem means that the sides are the same acid, which is cited once without a multiplier.
    if (stems.size() == 1) {
        text = stems.begin()->second;
    } else {
        for (auto& [key, stem] : stems) {
            if (!text.empty())
                text += " ";
            // Bridge atoms of two chalcogens: each acid says which it hangs on ("<i>O</i>-acetic").
            std::vector<int>& elements = bridgeElements[key];
            // Sorting through reverse iterators leaves the elements in descending order, so back()
            // is the lightest and pop_back takes it off.
            std::sort(elements.rbegin(), elements.rend());
            if (bridgePrefixes.size() >= 2 && !elements.empty()) {
                text += "<i>" + GetElementSymbol(elements.back()) + "</i>-";
                elements.pop_back();
            }
            text += stem;
        }
    }
    text += " ";
    // An empty base name is skipped, so a chalcogen without one leaves the plain word. One sulfur
    // bridge with the base name "thio" gives "thioanhydride".
    for (const auto& [prefix, count] : bridgePrefixes)
        if (!prefix.empty())
            text += GetMultiplicityPrefix(count, false) + prefix;
    // Two bridge atoms are the O-O link of a peroxy anhydride.
    if (bridge.Count() == 2)
        text += "peroxy";
    // The flag is set on success alone; the earlier returns leave it as the caller had it.
    handled = true;
    return text + "anhydride";
}

std::string SNFGOxime::GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    // The prefix of C=N-OH.
    return "hydroxyimino";
}

namespace {

// The carbonyl groups (C=O) of an oxime's parent compound.
int OximeParentCarbonyls(const vrMolecule& mol)
{
    int carbonyls = 0;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond || SNBondOrder(mol, b) != 2)
            continue;
        // The bond can list its ends in either order, so both are tried. Every C=O in the copy
        // counts, those of acids and amides included.
        const int x = SyntaxAtomElement(mol, bond->GetAtom1());
        const int y = SyntaxAtomElement(mol, bond->GetAtom2());
        carbonyls += (x == 6 && y == 8) || (x == 8 && y == 6) ? 1 : 0;
    }
    return carbonyls;
}

}  // namespace

// Names an oxime from the carbonyl compound it comes from. Each C=N-O is turned back into C=O in a
// copy of the molecule, the copy is named, and the text is that name, the groups on the oxime
// oxygens and "oxime". Acetone's oxime gives "acetone oxime"; with a methyl on the oxygen it is
// "acetone", " O-methyl" and " oxime".
std::string SNFGOxime::GetSymmetryName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches, bool&) const
{
    if (named.GetBaseType() != baseType || matches.empty())
        return {};
    const vrMolecule& mol = named.GetMolecule();
    // Sorting a copy by oxime carbon makes the lists built below independent of the order in which
    // the matches were found.
    SNFunctionalGroupMatches oximes = matches;
    std::stable_sort(
        oximes.begin(), oximes.end(),
        [](const SNFunctionalGroupMatch& x, const SNFunctionalGroupMatch& y) { return x.centralAtom < y.centralAtom; });
    vrSet centrals, members;
    for (const SNFunctionalGroupMatch& oxime : oximes) {
        centrals.SetMem(oxime.centralAtom);
        members += oxime.memberAtoms;
    }
    std::map<std::string, std::vector<int>> substituted;  // O-substituent name -> oxime carbons
    std::set<std::string> compoundWords;  // the substituted ones among them
    int substitutedCount = 0;
    bool bridging = false;
    vrSet removed;
    SNElementChanges changes;
    std::map<int, vrCIPBondType> stereoBonds;  // C=N bond -> its descriptor, carried over
    vrStereoCIP& cip = named.GetOrigCIP();
    for (const SNFunctionalGroupMatch& oxime : oximes) {
        const int carbon = oxime.centralAtom;
        // The group atom beside the carbon is the nitrogen. A match without one cannot be turned
        // back into a carbonyl, and the method gives up with an empty text.
        const vrSet beside = vrAlpha_AA(mol, carbon) & oxime.memberAtoms;
        const int nitrogen = beside.NextMem(-1);
        if (nitrogen < 0)
            return {};
        const int bond = SNFindBond(mol, carbon, nitrogen);
        // The side is what hangs on the C=N bond, cut off at the oxime carbons. The carbons of all
        // oximes act as the barrier, so a side that bridges two of them stops at both.
        std::unique_ptr<SNParentSubstituent> side(
            SNParentHydride::BuildSubstituentFromAtom(&named, nitrogen, centrals, bond));
        auto* sideObject = dynamic_cast<SNNamedObjectSubstituent*>(side.get());
        if (!sideObject)
            return {};
        // A side held by more than one oxime carbon is one oxime unit shared between them, and the
        // final count is then written as one.
        bridging = bridging || side->GetAttachmentAtoms().Count() > 1;
        const vrMolecule& sideMol = side->GetMolecule();
        // Three atoms are the least that can be N, O and something on the oxygen. From the
        // nitrogen a the code steps to its neighbour x and then to the first atom y beyond it;
        // with plain N-OH there is no y and nothing is recorded.
        if (sideMol.GetNA() >= 3 && side->GetAttachmentAtoms().Count() == 1) {
            const int a = side->GetAttachmentAtoms().NextMem(-1);
            const int x = vrNatch(sideMol, a) > 0 ? vrAatch(sideMol, a, 0) : -1;
            int y = -1;
            for (int k = 0; x >= 0 && k < vrNatch(sideMol, x) && y < 0; ++k)
                if (vrAatch(sideMol, x, k) != a)
                    y = vrAatch(sideMol, x, k);
            if (y >= 0) {
                // The oxime's own atoms are set apart: the O-substituent is what lies beyond.
                vrSet apart;
                for (int m = members.NextMem(-1); m >= 0; m = members.NextMem(m))
                    if (const int sub = sideObject->GetSubAtomNumber(m); sub >= 0)
                        apart.SetMem(sub);
                std::unique_ptr<SNParentSubstituent> group(
                    SNParentHydride::BuildSubstituentFromAtom(sideObject, y, apart, SNFindBond(sideMol, x, y)));
                const std::string word = group->GetStructureName();
                substituted[word].push_back(carbon);
                ++substitutedCount;
                // The names are remembered by text, because the group object is gone by the time
                // the text is put together.
                if (SNIsCompoundGroupWord(group.get(), word))
                    compoundWords.insert(word);
            }
        }
        // The nitrogen becomes the carbonyl oxygen in the copy. The other atoms of the side are
        // dropped below, so the oxygen keeps its one double bond to the carbon.
        changes.emplace_back(nitrogen, 8);
        // The E or Z of the C=N bond is read from the original perception, since the carbonyl copy
        // has no geometry of its own to derive it from. Other codes are not carried over.
        if (const vrCIPBondType code = cip.GetBondStereo(bond, true);
            code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            stereoBonds[bond] = code;
        const vrSet& attachment = side->GetAttachmentAtoms();
        for (int a = 0; a < sideMol.GetNA(); ++a)
            if (!attachment.IsMem(a))
                removed.SetMem(sideObject->GetParentAtomNumber(a));
    }
    // The parent carbonyl compound.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= removed;
    std::vector<int> toCopy;
    // toCopy maps old atom numbers to the copy's and holds -1 for atoms that were left out. Later
    // look-ups in the copy go through it.
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, kept, changes, &toCopy);
    std::map<int, vrCIPBondType> copyStereo;
    for (const auto& [bond, code] : stereoBonds) {
        const vrBond* b = mol.GetBond(bond);
        // Both ends have to have survived in the copy before its bond can be looked up; otherwise
        // the descriptor is dropped.
        const int first = toCopy[static_cast<size_t>(b->GetAtom1())];
        const int second = toCopy[static_cast<size_t>(b->GetAtom2())];
        if (const int copied = first >= 0 && second >= 0 ? SNFindBond(*copy, first, second) : -1; copied >= 0)
            copyStereo[copied] = code;
    }
    auto carbonyl = std::make_unique<SNNamedObject>(*copy, copy.get(), &copyStereo);
    std::string parent = carbonyl->GetStructureName(false, nullptr, nullptr, nullptr);
    std::string markers = carbonyl->GetStereoMarkers();
    // Retained ketone names whose oximes are named from the systematic parent.
    if (carbonyl->HasTrivialName() && SNHasRetainedOximeKetoneStem(parent)) {
        // The guard switches retained names off for as long as it lives, so both the new object
        // and its name have to be made inside this block.
        const SNRetainedNamesOff off;
        carbonyl = std::make_unique<SNNamedObject>(*copy, copy.get(), &copyStereo);
        parent = carbonyl->GetStructureName(false, nullptr, nullptr, nullptr);
        markers = carbonyl->GetStereoMarkers();
    }
    if (parent.find("phthalaldehyde") != std::string::npos)
        named.SetStereoMarkers(markers);
    // Plain text as the parent's name is, so that they are found at its front.
    if (!StructName::Instance()->Config().symbolFontMarkup)
        carbonyl->MakePlainText(markers);
    // The markers are cited elsewhere.
    if (!markers.empty() && parent.find(markers) != std::string::npos)
        parent.erase(0, markers.size());
    // The O-substituents, each with the O marks of its oximes.
    std::map<std::string, std::map<SNLocant, int>> located;
    for (const auto& [groupName, carbons] : substituted)
        for (int carbon : carbons) {
            SNLocant locant = carbonyl->GetAtomLocant(toCopy[static_cast<size_t>(carbon)]);
            // A parent that gives the carbon no locant is taken to be at position 1, which keeps
            // the marks of a one-position parent sortable.
            if (locant == 0)
                locant = SNLocant(1, "");
            ++located[groupName][locant];
        }
    const int count = static_cast<int>(oximes.size());
    // The superscript locants are needed when a reader could not tell which oxime bears what: two
    // or more oximes that carry different groups, or of which only some are substituted. Two
    // oximes with the same methyl are written without them.
    const bool cite = count >= 2 && (substituted.size() > 1 || (substitutedCount > 0 && substitutedCount != count));
    std::string oPart;
    for (const auto& [groupName, locants] : located) {
        std::string marks;
        int k = 0;
        for (const auto& [locant, times] : locants)
            for (int i = 0; i < times; ++i, ++k)
                marks += (marks.empty() ? "" : ",") + std::string("<i>O</i>") +
                    (cite ? "<sup>" + locant.Get() + "</sup>" : std::string());
        // A substituted group is enclosed and counted with "bis" ("O,O-bis(2-chloroethyl)").
        const bool compound =
            compoundWords.count(groupName) > 0 || groupName.find_first_of("0123456789([{") != std::string::npos;
        // Enclosing is wider than compound: some simple names need marks too, but only compound
        // ones take the "bis" style of multiplier.
        const bool enclose = !marks.empty() && (compound || SNOximeOSubstituentNeedsEnclosing(groupName));
        const int mark = enclose ? GetEnclosingMarkType(groupName) : 0;
        oPart += " " + marks + "-" +
            (compound && k > 1 ? GetKisMultiplicityPrefix(k) : GetMultiplicityPrefix(k, false)) +
            (enclose ? ENCLOSING_MARK::GetOpen(mark) + groupName + ENCLOSING_MARK::GetClose(mark) : groupName);
    }
    // Not every carbonyl an oxime: the oximes' locants.
    std::set<SNLocant> cited;
    const auto* carbonylGroup =
        dynamic_cast<const SNFunctionalGroup*>(carbonyl->GetParentBaseChain().GetPrincipalGroup());
    const auto* oximeGroup = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    const bool duplicates = !named.GetParentBaseChain().GetDuplicateChains().empty();
    // Unequal match counts mean that some carbonyl groups of the parent were carbonyls all along.
    // The oximes then need locants, or the name would not say which ones were changed.
    if (carbonylGroup && oximeGroup && carbonylGroup->GetNumMatches() != oximeGroup->GetNumMatches()) {
        // The inverse of toCopy. The carbonyl group's matches are in the copy's numbers, while the
        // oxime carbons are in the molecule's.
        std::vector<int> fromCopy(static_cast<size_t>(copy->GetNA()), -1);
        for (size_t a = 0; a < toCopy.size(); ++a)
            if (toCopy[a] >= 0)
                fromCopy[static_cast<size_t>(toCopy[a])] = static_cast<int>(a);
        for (const SNFunctionalGroupMatch& match : carbonylGroup->GetFunctionalMatches()) {
            if (match.attachmentAtom < 0)
                continue;
            const int atom = fromCopy[static_cast<size_t>(match.attachmentAtom)];
            // A match counts only if its attachment atom is one of the oxime carbons; true
            // carbonyls are passed over. For a multiplied parent the locant is asked for in the
            // parent's own form.
            if (atom >= 0 && centrals.IsMem(atom))
                cited.insert(duplicates ? named.GetParentAtomLocant(atom, true) : named.GetAtomLocant(atom));
        }
    } else if (duplicates && OximeParentCarbonyls(*copy) > count) {
        // Multiplied units that keep carbonyl groups beside their oximes: without locants the
        // oximes would be read as all on one unit ("bis(2-oxoethanal) 1,1'-dioxime").
        for (int carbon = centrals.NextMem(-1); carbon >= 0; carbon = centrals.NextMem(carbon))
            cited.insert(named.GetAtomLocant(carbon));
    }
    std::string oximeLocants;
    for (const SNLocant& locant : cited)
        oximeLocants += (oximeLocants.empty() ? "" : ",") + locant.Get();
    if (!oximeLocants.empty())
        oximeLocants += "-";
    // The O-groups bring their own leading space, and the locants, when there are any, their
    // trailing hyphen. Two oximes on one diketone therefore read as the parent's name followed by
    // "dioxime".
    return parent + oPart + " " + oximeLocants + GetMultiplicityPrefix(bridging ? 1 : count, false) + "oxime";
}

// ---- Chalcogen imines and hydroxylamines ----

namespace {

// The chalcogen of the first match bonded to a nitrogen, as a match of its own without the
// group's nitrogens; the removed nitrogens that carry a charge go to the list when given.
SNFunctionalGroupMatches ChalcogenImineCentre(const vrMolecule& mol, const SNFunctionalGroupMatches& matches,
                                              std::vector<int>* chargedNitrogens)
{
    if (matches.empty())
        return {};
    const vrSet& members = matches.front().memberAtoms;
    // Looks for the first chalcogen with a nitrogen neighbour; one without is passed over, since
    // the imine's centre is the atom that bears the nitrogen.
    for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a)) {
        if (!IsChalcogen(SyntaxAtomElement(mol, a)))
            continue;
        const vrSet bound = vrAlpha_AA(mol, a);
        bool nitrogen = false;
        for (int b = bound.NextMem(-1); b >= 0 && !nitrogen; b = bound.NextMem(b))
            nitrogen = SyntaxAtomElement(mol, b) == 7;
        if (!nitrogen)
            continue;
        vrSet centre;
        for (int m = members.NextMem(-1); m >= 0; m = members.NextMem(m)) {
            if (SyntaxAtomElement(mol, m) != 7)
                centre.SetMem(m);
            else if (chargedNitrogens && ChargeOf(mol, m) != 0)
                chargedNitrogens->push_back(m);
        }
        // The same atom serves as centre and attachment. Leaving the nitrogens out of the members
        // makes the acid syntax see a plain sulfinyl or sulfonyl group.
        return {SNFunctionalGroupMatch(a, a, centre)};
    }
    return {};
}

// The chalcogen acid's substituent word for the centre ("sulfinyl", "sulfonyl").
std::string ChalcogenImineRoot(const SNNamedObject& named, const SNFunctionalGroupMatches& centre)
{
    // Without a chalcogen on a nitrogen there is no centre to name.
    if (centre.empty())
        ThrowSNException(1170);
    // A local acid syntax object is enough to get the acid's word; it is asked about the centre
    // without nitrogens and does not depend on the imine kind.
    const SNFGChalcogenAcid acid(baseTypeChalcogenAcid, baseTypeChalcogenEster);
    return acid.GetSubstituentName(named, centre);
}

}  // namespace

std::string SNFGChalcogenImine::GetSubstituentName(const SNNamedObject& named,
                                                   const SNFunctionalGroupMatches& matches) const
{
    return ChalcogenImineRoot(named, ChalcogenImineCentre(named.GetMolecule(), matches, nullptr)) + "imino";
}

std::string SNFGChalcogenImine::GetSubstituentBaseName(const SNNamedObject& named,
                                                       const SNFunctionalGroupMatches& matches) const
{
    return GetSubstituentName(named, matches);
}

// Adds the nitrogen's ending to the acid word by charge. No charged nitrogen gives "imine", a
// single -1 gives "iminide" and a single +1 gives "iminium". Two charged nitrogens, or another
// charge, raise 1013.
std::string SNFGChalcogenImine::GetParentSuffixName(const SNNamedObject& named,
                                                    const SNFunctionalGroupMatches& matches) const
{
    const vrMolecule& mol = named.GetMolecule();
    std::vector<int> charged;
    const SNFunctionalGroupMatches centre = ChalcogenImineCentre(mol, matches, &charged);
    const std::string root = ChalcogenImineRoot(named, centre);
    if (charged.empty())
        return root + "imine";
    if (charged.size() == 1 && ChargeOf(mol, charged.front()) == -1)
        return root + "iminide";
    if (charged.size() == 1 && ChargeOf(mol, charged.front()) == 1)
        return root + "iminium";
    ThrowSNException(1013);
}

// Puts the base name of a chalcogen that has replaced oxygen in front of the kind's word. The
// search stops at the first such atom; a group with oxygen alone gets the bare word.
std::string SNFGHydroxylAmineOrAmmonium::GetParentSuffixName(const SNNamedObject& named,
                                                             const SNFunctionalGroupMatches& matches) const
{
    const vrMolecule& mol = named.GetMolecule();
    int replacing = -1;
    const vrSet& members = FirstMatch(matches).memberAtoms;
    for (int a = members.NextMem(-1); a >= 0 && replacing < 0; a = members.NextMem(a)) {
        const int element = SyntaxAtomElement(mol, a);
        if (GetChalcogenSet().IsMem(element) && element != 8)
            replacing = element;
    }
    return (replacing < 0 ? std::string() : GetChalcogenBaseName(replacing)) + GetParentSuffixBaseName();
}

// Writes one italic element symbol for each substituent, taken from the atom it hangs on, so that
// a group on nitrogen and one on oxygen are told apart. For a multiplied parent the whole list is
// counted again for each duplicate, with one more prime each time: one N-methyl on a doubled
// parent gives N and N'.
std::string SNFGHydroxylAmineOrAmmonium::GetLocant(const SNNamedObject& named, const SNFunctionalGroup*,
                                                   const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                                   std::map<int, SNLocant>&, bool duplicates) const
{
    const vrMolecule& mol = named.GetMolecule();
    std::map<SNLocant, int> counted;
    const auto count = [&](const std::string& primes) {
        for (const SNNamedObjectSubstituent* substituent : substituents) {
            if (!substituent || substituent->GetParentAttachmentAtoms().Count() == 0)
                continue;
            const int element = SyntaxAtomElement(mol, substituent->GetParentAttachmentAtoms().NextMem(-1));
            ++counted[SNLocant(-1, "<i>" + GetElementSymbol(element) + "</i>" + primes)];
        }
    };
    count("");
    if (duplicates) {
        std::string primes;
        for (size_t d = 0; d < named.GetParentBaseChain().GetDuplicateChains().size(); ++d) {
            primes += "'";
            count(primes);
        }
    }
    std::string text;
    // The map keeps equal locants together and in order, and the count repeats them, so two groups
    // on one nitrogen are cited as N,N.
    for (const auto& [locant, n] : counted)
        for (int i = 0; i < n; ++i)
            text += (text.empty() ? "" : ",") + locant.Get();
    return text;
}

// ---- The acid family ----

bool SNFGAcid::NameBaseGroupAsSubstituent(const SNNamedObject& named) const
{
    // True in three cases: an open carbon chain held by a principal atom, a multiplied ring
    // aldehyde whose attachment atoms are all principal, and a group that has a retained name. The
    // last applies to whole molecules as well.
    const SNParentHydride& parent = named.GetParentBaseChain();
    const vrSet principal = parent.GetAllPrincipalAtoms();
    if (named.IsSubstituent() && !named.IsCyclic() && !IsHeterochain(named) &&
        principal.Intersects(named.GetAttachmentAtoms()))
        return true;
    // The attachment atoms less the principal ones have to be empty: a link through a ring atom
    // would make the ring the base instead of the aldehyde carbons.
    if (named.IsSubstituent() && baseType == baseTypeAldehyde && named.IsCyclic() &&
        !parent.GetDuplicateChains().empty() && (named.GetAttachmentAtoms() - principal).Count() == 0)
        return true;
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    return group && group->HasTrivialName();
}

// Carbon acids are named on chains, and acids of other non-chalcogen centres are not. A chalcogen
// acid uses chains except when the substituent is held by the centre itself and the centre's group
// atoms are all doubly bonded chalcogens, as in a sulfonyl group, where the centre is the whole
// base.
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
        // The flag starts true, so a centre with no bound group atoms also counts as the bare
        // centre.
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

// Chain acids end the chain, so their position is mostly implied. More than two groups, or a ring,
// go back to the root's rules, and so does a carbon whose centre is not the attachment atom,
// because the group then sits on a chain atom that has to be located.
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
        // Two acid carbons that belong to the chain occupy its two ends, as in butanedioic acid,
        // and need no numbers.
        if (n == 2)
            return false;
        // A chain acid's centre ends the chain: its locant is 1 unless a heteroatom chain says
        // otherwise.
        if (IsHeterochain(named))
            return SNLocant(1, "") < locants.begin()->first;
        return false;
    }
    // A substituent with a chalcogen centre is cited at its point of attachment, which leaves no
    // position of its own to state.
    if (named.IsSubstituent() && GetChalcogenSet().IsMem(element))
        return false;
    return SNFunctionalNameSyntax::UseFunctionalLocants(named, locants);
}

// Gives the part of the suffix that stands for the centre: an element stem such as "phosphor" for
// hetero and carbonic acids, "carb" for a carboxylic carbon outside the parent, or nothing when
// the carbon is part of the chain. Infixes and endings are added by the callers.
std::string SNFGAcid::GetAnalogPrefix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    // Acids of other centres, and the carbon acids (carbonic, carbamic, cyanic), take the
    // element stem of their central atom.
    const int element = SyntaxAtomElement(named.GetMolecule(), FirstMatch(matches).centralAtom);
    if ((element != 6 && element != 0) || (element == 6 && SNIsCarbonAcidKind(baseType))) {
        std::string stem, ending;
        GetAcidName(named, matches, stem, ending);
        // An analogue keeps its whole stem before the infixes ("phosphorothioic"); else the stem
        // shortens before the ester and anion endings ("phosphate", "sulfate") and where the
        // group is not the named object's own kind ("phosphono", "sulfo").
        if (stem.empty() || IsFunctionalAnalog(named.GetMolecule(), matches))
            return stem;
        const molecularBaseType namedType = named.GetBaseType();
        // The eight letters "phosphor" shrink to "phosph" so that the ester ending gives
        // "phosphate". In the same way "sulfur" shrinks to "sulf" and gives "sulfate". An analogue
        // has returned above with the full stem, because its infix follows directly.
        if (EndsWithText(stem, "phosphor") && (baseType != namedType || baseType == GetEsterType()))
            stem.replace(stem.size() - 8, 8, "phosph");
        else if (baseType != namedType && EndsWithText(stem, "sulfon"))
            stem.replace(stem.size() - 6, 6, "sulf");
        else if (baseType == GetEsterType() && EndsWithText(stem, "sulfur"))
            stem.replace(stem.size() - 6, 6, "sulf");
        return stem;
    }
    // Carboxylic acids: "carb" where the central carbon is not one of the parent's own atoms.
    if (matches.size() > 2)
        return "carb";
    // A centre outside a heteroatom chain is a substituent carbon, and it has to be named in the
    // suffix.
    if (IsHeterochain(named) && !named.IsMemberAtom(FirstMatch(matches).centralAtom))
        return "carb";
    if (!named.IsCyclic())
        return {};
    if (!named.IsBenzene())
        return "carb";
    // A single acid on plain benzene gets no "carb", which leaves room for "benzoic". An assembly
    // of benzene rings, or two acids on one ring, is named like other rings.
    return named.GetParentBaseChain().IsBenzeneAssembly() || matches.size() == 2 ? "carb" : "";
}

// Puts an acid suffix together from up to six pieces and repairs the letters where they meet. The
// steps depend on their order, because each looks at the letters left by the one before. An ester
// with phosphorus as its centre has the stem "phosph", the word "ate" and no infix, and comes out
// as "phosphate"; the y-inclusive vowel test sees the "a" and adds no "o".
std::string SNFGAcid::GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    // Stem, infix, first word, closing mark, positions, second word.
    std::string stem = GetAnalogPrefix(named, matches);
    std::string first = GetSuffixFirstWord(named, matches);
    const std::string second = GetSuffixSecondWord(named, matches);
    std::string infix, closing, positions;
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& match = FirstMatch(matches);
    const int element = SyntaxAtomElement(mol, match.centralAtom);
    bool recurs = false;
    // Records whether the centre's own element occurs among the member atoms; for a halogen centre
    // this decides below whether the infix may be moved to the front.
    for (int a = match.memberAtoms.NextMem(-1); a >= 0 && !recurs; a = match.memberAtoms.NextMem(a))
        recurs = SyntaxAtomElement(mol, a) == element;
    // UseAnalogInfix can have been switched off by GetAcidNameOf while the stem and the first word
    // were fetched above, so this test has to come after those calls.
    if (IsFunctionalAnalog(mol, matches)) {
        if (named.UseAnalogInfix())
            infix = GetAnalogInfix(named, matches);
        // An infix can end with an enclosing mark. It is taken off here and put back after the
        // first word, so that the word lands inside the marks and the letter tests below see a
        // letter.
        if (EndsWithText(infix, ")")) {
            infix.pop_back();
            closing = ")";
        }
        // "amido" loses its "o" and becomes "amid", which lets "ic" or "ate" follow: "amidic",
        // "amidate".
        if (EndsWithText(infix, "ido"))
            infix.pop_back();
        // An ester cites its element positions through its own locants, so they are not repeated
        // in the suffix.
        if (baseType != GetEsterType())
            positions = GetAnalogPositions(named, matches);
    }
    if (stem == "isocyan") {
        if (infix.size() > 4)
            stem = "iso" + infix.substr(5) + "cyan";
        infix.clear();
    } else if (stem == "cyan") {
        // The replacing part precedes this stem, as in "thiocyanate". The infix is cleared because
        // it would otherwise be written a second time at the end.
        stem = infix + "cyan";
        infix.clear();
    } else if (!infix.empty() && !stem.empty() &&
               (InfixLeadsStem(element) ||
                (!recurs && (element == 9 || element == 17 || element == 35 || element == 53 || element == 85)))) {
        // The replacement infix is cited in front of a metal's or silicon's stem.
        std::swap(stem, infix);
    } else {
        if (infix.empty() || !stem.empty())
            stem += GetReplacements(named, matches);
        // With the stem "phosphor", an infix "thio" gives "phosphoro" and so "phosphorothioic".
        // For "amid" the "o" is added too, but the next step takes it away again and leaves
        // "phosphoramidic". Both steps are needed, since a stem can also bring an "o" from
        // GetReplacements.
        if (!stem.empty() && !infix.empty() && std::isalpha(static_cast<unsigned char>(stem.back())) &&
            !IsInitialVowel(stem.back()))
            stem += "o";
        if (!stem.empty() && stem.back() == 'o') {
            // The halide infix keeps it: "carbonoiodidic", "phosphoroiodidate".
            const bool beforeInfix =
                !infix.empty() && (infix[0] == 'a' || infix[0] == 'i') && infix.rfind("iodid", 0) != 0;
            // Without an infix the stem meets the first word directly. "ate" and "ic" are excepted
            // here, so a stem's final "o" stays in front of them, as in "benzoic".
            const bool beforeWord = infix.empty() && !first.empty() &&
                ((first[0] == 'a' && first != "ate") || (first[0] == 'i' && first != "ic"));
            if (beforeInfix || beforeWord)
                stem.pop_back();
        }
    }
    if (ElideTrailingVowel() && !infix.empty() && IsVowel(infix.back()))
        infix.pop_back();
    if (!infix.empty() && first == "yl" && !IsVowel(infix.back()))
        infix += "o";
    // The space is added at this point on purpose: the test above compares the word with "yl",
    // while those below look for "yl " and so apply only when a second word or positions follow.
    if (!positions.empty() || !second.empty())
        first += " ";
    if (!positions.empty() && !second.empty())
        positions += "-";
    // A carbonic halide's stem "carbo" becomes "carbon", so the acyl word is "carbonyl" and not
    // "carboyl".
    if (infix.empty() && stem == "carbo" && first == "yl ")
        stem += "n";
    if (infix.empty() && stem == "carbono" && first == "yl ")
        stem = "carbon";
    // One letter is shared where the infix ends with the letter the word begins with.
    if (!infix.empty() && !first.empty() && infix.back() == first[0])
        infix.pop_back();
    if (infix.empty() && !stem.empty() && !first.empty()) {
        // A consonant stem in front of a consonant word takes a linking "o", and a letter that
        // would stand twice is written once. With an infix present the steps above have already
        // settled the junction.
        if (!IsVowel(stem.back()) && !IsInitialVowel(first[0]))
            stem += "o";
        if (stem.back() == first[0])
            stem.pop_back();
    }
    // A nitrogen of valence 3 makes the nitrosyl halide: "nitr", "os" and "yl " give "nitrosyl "
    // in front of the halide word.
    if (stem == "nitr" && first == "yl " && vrValence(mol, match.centralAtom) == 3)
        infix = "os";
    // The closing mark goes after the first word and before the positions, which makes the
    // enclosed part the infix together with its word.
    return stem + infix + first + closing + positions + second;
}

// Required from the kinds whose prefixes are built by GetSubstituentName below; one that does not
// override it raises 1176. The root for the base form raises 1177 in the same way.
std::string SNFGAcid::GetSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const
{
    ThrowSNException(1176);
}

std::string SNFGAcid::GetBaseSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    ThrowSNException(1177);
}

// Builds the prefix as root, infix and "yl". A root "sulfon" alone gives "sulfonyl". With the
// infix "thio" it takes a linking "o" and becomes "sulfonothioyl"; with "imid" the "o" goes after
// the infix instead, for "sulfonimidoyl". An override that clears useYl supplies a complete word
// such as "sulfo".
std::string SNFGAcid::GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    std::string infix = GetAnalogInfix(named, matches);
    bool useYl = true;
    std::string root = GetSubstituentRootName(named, matches, useYl);
    if (baseType == baseTypePhosphorusAcid) {
        // A phosphorus acid whose group carries nothing takes its replacement into the root.
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
        if (group) {
            // HasSubstituents reads what FindSubstituents has collected, so the search has to run
            // first.
            group->FindSubstituents(named.GetParentBaseChain());
            if (!group->HasSubstituents() && !infix.empty() && !root.empty()) {
                // The infix is written in front of the root and then cleared, which keeps the
                // steps further down from adding it again.
                root = infix + root;
                infix.clear();
            }
        }
    }
    // "form" stands for a carbonyl carbon whose word depends on its links: a double bond to one
    // parent atom gives "oxomethylidene", a single bond gives "formyl", and single bonds to two
    // parent atoms give "carbonyl". Other bond orders raise 1171.
    if (named.IsSubstituent() && root == "form") {
        const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(&named);
        const int parents = ParentAttachmentCount(named);
        const vrSet& attachment = named.GetAttachmentAtoms();
        if (substituent && parents == 1 && attachment.Count() > 0) {
            const int order = substituent->GetBaseBondOrder(attachment.NextMem(-1));
            if (order == 2) {
                if (!infix.empty() && IsVowel(infix.back()))
                    infix.pop_back();
                return infix + "oxomethylidene";
            }
            if (order == 1)
                return infix + root + "yl";
            ThrowSNException(1171);
        }
        if (substituent && parents == 2 && attachment.Count() > 0) {
            if (substituent->GetBaseBondOrder(attachment.NextMem(-1)) != 1 ||
                substituent->GetBaseBondOrder(attachment.LastMem()) != 1)
                ThrowSNException(1171);
            return infix + "carbonyl";
        }
    }
    // These roots are complete words and take no "yl". For the "peroxo" infix the first four
    // letters are replaced: "carboxy" leaves "oxy" and becomes "carboperoxy", and "carboxylato"
    // becomes "carboperoxylato".
    if (root == "carboxy" || root == "carboxylato")
        return infix == "peroxo" ? "carboper" + root.substr(4) : infix + root;
    if (!infix.empty()) {
        if (!EndsWithText(root, "o") && !IsInitialVowel(infix[0]))
            root += "o";
        if (!EndsWithText(infix, "o"))
            infix += "o";
    }
    if (!useYl)
        return root + infix;
    // A root ending in "am" takes "oyl": "carbam" gives "carbamoyl" and "sulfam" gives
    // "sulfamoyl".
    if (!root.empty() && infix.empty() && EndsWithText(root, "am"))
        return root + "oyl";
    return root + infix + "yl";
}

// The form for a group that is itself the base of a substituent. It follows the same joining steps
// as the parent suffix, but there is no second word and the root comes from
// GetBaseSubstituentRootName. Changes to the letter rules in one of the two methods usually
// concern the other.
std::string SNFGAcid::GetSubstituentBaseName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    std::string stem = GetAnalogPrefix(named, matches);
    const std::string root = GetBaseSubstituentRootName(named, matches);
    std::string infix, closing;
    if (IsFunctionalAnalog(named.GetMolecule(), matches)) {
        infix = GetAnalogInfix(named, matches);
        if (EndsWithText(infix, ")")) {
            infix.pop_back();
            closing = ")";
        }
        if (EndsWithText(infix, "ido"))
            infix.pop_back();
    }
    if (infix.empty() || !stem.empty())
        stem += GetReplacements(named, matches);
    // The trailing vowel is elided before the comparison with the root's first letter below, which
    // would otherwise test a letter that is about to go.
    if (ElideTrailingVowel() && !infix.empty() && IsVowel(infix.back()))
        infix.pop_back();
    if (infix.empty() && stem == "carbo" && root == "yl ")
        stem += "n";
    if (!infix.empty() && !root.empty() && infix.back() == root[0])
        infix.pop_back();
    if (infix.empty() && !stem.empty() && !root.empty() && !IsVowel(stem.back()) && !IsInitialVowel(root[0]))
        stem += "o";
    return stem + infix + root + closing;
}

// Gives the ending that follows a retained stem. "benz" with "ic" becomes "benzoic" and with "yl"
// becomes "benzoyl", while "acet" keeps "ic" and "yl" for "acetic" and "acetyl". The principal
// group's own matches are read, not those of the caller.
std::string SNFGAcid::GetTrivialNameSuffix(const SNNamedObject& named, const std::string& stem) const
{
    const SNPrincipalGroup* group = named.GetParentBaseChain().GetPrincipalGroup();
    const auto* own = dynamic_cast<const SNFunctionalGroup*>(group);
    const SNFunctionalGroupMatches none;
    const SNFunctionalGroupMatches& matches = own ? own->GetFunctionalMatches() : none;
    // A replaced oxygen's infix goes in front of the first word ("imid" + "ic" gives "imidic"),
    // joined by "o" before a consonant; an infix closing a parenthesis closes after the word.
    std::string infix = IsFunctionalAnalog(named.GetMolecule(), matches) ? GetAnalogInfix(named, matches) : "";
    const std::string first = GetSuffixFirstWord(named, matches);
    // A replacement infix that ends in a consonant needs an "o" before a consonant ending; with y
    // not counted as a vowel here, "yl" takes one too: "imidoyl".
    if (!infix.empty() && !first.empty() && std::isalpha(static_cast<unsigned char>(infix.back())) &&
        !IsInitialVowel(infix.back()) && !IsVowel(first[0]))
        infix += "o";
    std::string closing;
    if (EndsWithText(infix, ")")) {
        infix.pop_back();
        closing = ")";
    }
    std::string text = infix + first + closing;
    const std::string second = GetSuffixSecondWord(named, matches);
    // These three stems take the "o" of "oic" and "oate". The comparison is with the whole text,
    // so an ending that already has an infix is left alone.
    if ((stem == "benz" || stem == "1-naphth" || stem == "2-naphth") && (text == "ic" || text == "ate"))
        text = "o" + text;
    static const char* const ylStems[] = {"form", "acet", "oxal", "butyr", "malon", "succin", "propion", "isobutyr"};
    const size_t yl = text.find("yl");
    // The listed stems take "yl"; the others take "oyl". A text that already holds "oyl" is passed
    // over, or it would end up with two o's.
    if (yl != std::string::npos && text.find("oyl") == std::string::npos &&
        std::none_of(std::begin(ylStems), std::end(ylStems), [&](const char* s) { return stem == s; }))
        text.replace(yl, 2, "oyl");
    if (!text.empty() && !second.empty())
        text += " ";
    return text + second;
}

// ---- Retained acid names ----

struct SNFGAcid::TrivialLookup {
    // Keeps references to the named object, its molecule and its parent, so it must not outlive
    // the object. The rest of the record is filled in by LookUpTrivialName and then by the
    // amino-acid analysis, in that order.
    TrivialLookup(const SNNamedObject& object, bool substitutedForm)
        : named(object)
        , mol(object.GetMolecule())
        , namedHydride(object.GetParentBaseChain())
        , useSubstitutedForm(substitutedForm)
    {
    }

    const SNNamedObject& named;
    const vrMolecule& mol;
    const SNParentHydride& namedHydride;
    // The parent whose principal group holds the matches, and that group.
    const SNParentHydride* carrying = nullptr;
    // The functional group of the carrying parent; set together with carrying, and later code
    // reads both without a null test.
    const SNFunctionalGroup* group = nullptr;
    // Atoms the query must not see, in the molecule's numbers.
    vrSet excluded;
    // The substituent joining the units of a multiplied parent.
    vrSet multiplying;
    bool useSubstitutedForm;
    // Whether amino-acid words are open to this structure. It starts from the kind and the number
    // of attachment atoms and goes false when an examined centre has no doubly bonded oxygen; once
    // false it is not raised again.
    bool bondCheck = false;
    // Set by the amino-acid analysis.
    bool amideRename = false;
    // The end of the chain away from the acid carbon also bears an oxo or amino mark and the
    // structure is amide-like, which limits the result to asparagine and glutamine.
    bool farEnd = false;
    // A ring parent has a substituent on one of its carbons. The word "proline" is refused in that
    // case.
    bool ringCarbon = false;
    // The chain atom at the other end from the acid carbon, in the molecule's numbers; -1 when the
    // parent is not a chain of the asparagine or glutamine shape.
    int farAcidEnd = -1;
    // The chain position of an acyl group's lone oxo. It is added to the attachment points of the
    // plain form, which stands in for the oxygen taken out of the query.
    int oxoAttachment = -1;
    vrSet alphaNitrogens;
};

namespace {

// Prefixes are named from their atoms here, without group records of their own: the group a
// substituent stands for is read from its structure. Oxo (a lone doubly bound oxygen), amino
// (a nitrogen attached by single bonds), guanidino (three nitrogens on one carbon, four atoms),
// carboxy (a carbon with a doubly bound and a hydroxy oxygen); -1 for a hydrocarbon or halogen
// prefix, which stands for no group; 0 for any other group.
int AcidTrivialGroupType(const SNParentSubstituent& substituent)
{
    const vrMolecule& mol = substituent.GetMolecule();
    const int a = substituent.GetAttachmentAtoms().NextMem(-1);
    if (a < 0 || substituent.GetAttachmentAtoms().Count() != 1)
        return 0;
    const int element = SyntaxAtomElement(mol, a);
    const auto* object = dynamic_cast<const SNNamedObjectSubstituent*>(&substituent);
    if (mol.GetNA() == 1 && element == 8 && object && object->GetBaseBondOrder(a) == 2)
        return baseTypeKetone;
    if (element == 7) {
        // Four atoms with the attachment nitrogen at an end, and a carbon that holds three
        // nitrogens: N-C(N)N, the guanidino group. It is reported as the carbon amide kind, which
        // the side-chain analysis uses to recognise arginine.
        if (mol.GetNA() == 4 && vrNatch(mol, a) == 1) {
            const int c = vrAatch(mol, a, 0);
            int nitrogens = 0;
            for (int i = 0; i < vrNatch(mol, c); ++i)
                nitrogens += SyntaxAtomElement(mol, vrAatch(mol, c, i)) == 7 ? 1 : 0;
            if (SyntaxAtomElement(mol, c) == 6 && nitrogens == 3)
                return baseTypeCarbonAmide;
        }
        // The bond to the parent is asked of the substituent object, because that bond is not part
        // of the substituent's own molecule; the loop then covers the bonds inside it.
        bool single = object && object->GetBaseBondOrder(a) == 1;
        for (int i = 0; i < vrNatch(mol, a) && single; ++i)
            single = SNBondOrder(mol, vrBatch(mol, a, i)) == 1;
        if (single)
            return baseTypeAmine;
    }
    if (element == 6 && mol.GetNA() == 3 && vrNatch(mol, a) == 2) {
        int oxo = 0, hydroxy = 0;
        for (int i = 0; i < vrNatch(mol, a); ++i) {
            const int o = vrAatch(mol, a, i);
            const int order = SNBondOrder(mol, vrBatch(mol, a, i));
            // Oxygens with one neighbour are sorted by bond order into the two counters; one of
            // each on the three-atom group makes it a carboxy group.
            if (SyntaxAtomElement(mol, o) == 8 && vrNatch(mol, o) == 1)
                (order == 2 ? oxo : hydroxy) += 1;
        }
        if (oxo == 1 && hydroxy == 1)
            return baseTypeCarboxylicAcid;
    }
    for (int x = 0; x < mol.GetNA(); ++x)
        if (const int e = SyntaxAtomElement(mol, x); e != 1 && e != 6 && !IsHalogenElement(e))
            return 0;
    return -1;
}

// The ring system a substituent is attached through (its parent), empty for a chain.
vrSet AcidTrivialSubstituentRing(const SNParentSubstituent& substituent)
{
    const vrMolecule& mol = substituent.GetMolecule();
    const int a = substituent.GetAttachmentAtoms().NextMem(-1);
    if (a < 0 || !vrIsAtomInRing(mol, a))
        return vrSet();
    // The whole ring block is returned, so a substituent attached through a fused system counts
    // all of its rings as its ring part.
    const vrRingInfo* rings = vrGetRingInfo(mol);
    return rings->GetRBlocksAtoms(rings->GetAtomsRBlock(a));
}

bool AcidTrivialIsBenzene(const vrMolecule& mol, const vrSet& ring)
{
    if (ring.Count() != 6)
        return false;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (SyntaxAtomElement(mol, a) != 6 || !vrIsAtomDeloc(mol, a))
            return false;
    return true;
}

// A negative number gives the empty set, which lets callers pass the result of NextMem on an empty
// set.
vrSet AcidTrivialOne(int atom)
{
    vrSet one;
    if (atom >= 0)
        one.SetMem(atom);
    return one;
}

// A substituent's atoms in its parent's numbers.
vrSet AcidTrivialParentAtoms(const SNParentSubstituent& substituent, const vrSet& atoms)
{
    vrSet mapped;
    const std::vector<int>& toParent = substituent.GetSubToMoleculeAtoms();
    // Atoms without a counterpart in the parent are dropped silently, so the result can be smaller
    // than the input.
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (a < static_cast<int>(toParent.size()) && toParent[static_cast<size_t>(a)] >= 0)
            mapped.SetMem(toParent[static_cast<size_t>(a)]);
    return mapped;
}

vrSet AcidTrivialAllAtoms(const vrMolecule& mol)
{
    vrSet atoms;
    if (mol.GetNA() > 0)
        atoms.FillRange(0, mol.GetNA() - 1);
    return atoms;
}

// The hydrogen atoms of the object that carry an isotope mass.
vrSet AcidTrivialLabelledHydrogens(const SNNamedObject& named)
{
    vrSet hydrogens;
    const vrSet& labelled = named.GetLabelledAtoms();
    const vrMolecule& mol = named.GetMolecule();
    for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
        if (a < mol.GetNA() && mol.GetAtom(a)->GetElement() == 1)
            hydrogens.SetMem(a);
    return hydrogens;
}

vrSet AcidTrivialNeighboursOfElement(const vrMolecule& mol, int atom, int element)
{
    vrSet found;
    for (int i = 0; i < vrNatch(mol, atom); ++i)
        if (SyntaxAtomElement(mol, vrAatch(mol, atom, i)) == element)
            found.SetMem(vrAatch(mol, atom, i));
    return found;
}

bool AcidTrivialHasUnsaturation(const SNParentHydride& hydride)
{
    for (const auto& [order, bonds] : hydride.GetUnsaturatedBonds())
        if (bonds.Count() > 0)
            return true;
    return false;
}

// Excludes the atoms of a group's substituents that meet neither the excluded atoms nor the
// carrying parent, then the group's own atoms.
// Whether the units of a multiplied parent are joined by a word in front that stands on the
// groups of several of them (a polyol's esters), not by a linking prefix.
bool AcidTrivialUnitsJoinedByWord(const SNParentHydride& hydride)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(hydride.GetPrincipalGroup());
    if (!group || !group->SubstituentNamesOutFront())
        return false;
    group->FindSubstituents(hydride);
    // A substituent that stands on several atoms, at least one of them outside this unit's own
    // group, reaches over to another unit and so joins them.
    const vrSet own = group->GetMemberAtoms();
    for (const SNParentSubstituent* substituent : group->GetSubstituents())
        if (const vrSet& on = substituent->GetParentAttachmentAtoms(); on.Count() > 1 && (on - own).Count() > 0)
            return true;
    return false;
}

// Takes a unit's group out of the lookup, with the substituents that the group carries. excluded
// grows during the loop, so a substituent that overlaps an earlier one is skipped. The group's own
// atoms are added after the loop, so that they take no part in those overlap tests.
void AcidTrivialExcludeGroup(const SNParentHydride& hydride, const vrSet& carryingAtoms, vrSet& excluded)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(hydride.GetPrincipalGroup());
    if (!group)
        return;
    group->FindSubstituents(hydride);
    for (const SNParentSubstituent* substituent : group->GetSubstituents()) {
        const vrSet atoms = AcidTrivialParentAtoms(*substituent, AcidTrivialAllAtoms(substituent->GetMolecule()));
        if (!atoms.Intersects(excluded) && !atoms.Intersects(carryingAtoms))
            excluded += atoms;
    }
    excluded += group->GetMemberAtoms();
}

// A saturated ring of four carbons and one nitrogen, alone in its ring block.
bool AcidTrivialInPyrrolidine(const vrMolecule& mol, int nitrogen)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int block = rings->GetAtomsRBlock(nitrogen);
    if (block < 0)
        return false;
    const vrSet blockRings = rings->GetRBlocksRings(block, 1);
    if (blockRings.Count() != 1)
        return false;
    const vrRingInfo::vrRing& ring = rings->GetRing(blockRings.NextMem(-1));
    if (ring.Size() != 5)
        return false;
    int nitrogens = 0, carbons = 0;
    for (int a = ring.atoms.NextMem(-1); a >= 0; a = ring.atoms.NextMem(a)) {
        nitrogens += SyntaxAtomElement(mol, a) == 7 ? 1 : 0;
        carbons += SyntaxAtomElement(mol, a) == 6 ? 1 : 0;
    }
    for (int b = ring.bonds.NextMem(-1); b >= 0; b = ring.bonds.NextMem(b))
        if (SNBondOrder(mol, b) != 1)
            return false;
    return nitrogens == 1 && carbons == 4;
}

// The path holds both ends, so acid carbon and side-chain carbon four bonds apart give five
// entries. The cast is needed because GetAdjInfo is not a const member.
std::vector<int> AcidTrivialPath(const vrMolecule& mol, int from, int to)
{
    std::vector<int> path;
    const_cast<vrMolecule&>(mol).GetAdjInfo()->FindPath_AA(from, to, path, nullptr);
    return path;
}

bool AcidTrivialAllCarbon(const vrMolecule& mol, const std::vector<int>& atoms)
{
    return std::all_of(atoms.begin(), atoms.end(), [&](int a) { return SyntaxAtomElement(mol, a) == 6; });
}

}  // namespace

// Decides whether the structure can be an amino acid and cuts away what its word does not cover.
// It finds the chain's two ends, marks the amide-like far end, collects the amino nitrogens and
// adds side-chain atoms to excluded. carrying, group and multiplying have to be set before the
// call.
void SNFGAcid::AnalyzeAminoAcidForTrivialName(TrivialLookup& work) const
{
    const vrMolecule& mol = work.mol;
    const SNParentHydride& carrying = *work.carrying;
    const SNFunctionalGroupMatches& groupMatches = work.group->GetFunctionalMatches();
    const vrSet members = work.group->GetMemberAtoms();
    work.namedHydride.FindSubstituents();
    const SNSubstituentMap& substituents = work.namedHydride.GetSubstituents();
    auto substitutedAt = [&](int atom) {
        const auto found = substituents.find(atom);
        return found != substituents.end() && !found->second.empty();
    };

    // The ends of a four- or five-carbon chain: the acid carbon A and the far end B.
    bool chainEnd = false, amideEnd = false, alphaAmino = false, farMark = false;
    int acidEnd = -1, farEnd = -1;
    vrSet farNeighbours;
    const bool chainKind = carrying.GetBaseType() == baseTypeHydrocarbon || carrying.GetBaseType() == baseTypeNone;
    // The asparagine and glutamine shape is looked for in saturated open hydrocarbon chains alone;
    // others leave acidEnd at -1 and skip the block that reads it.
    if (!carrying.IsRing() && chainKind && !AcidTrivialHasUnsaturation(carrying) &&
        !carrying.GetNumberingChoices().empty()) {
        const std::vector<int>& order = carrying.GetNumberingChoices().front().GetAtomOrder();
        const size_t length = order.size();
        vrSet centres;
        for (const SNFunctionalGroupMatch& match : groupMatches)
            centres.SetMem(match.centralAtom);
        bool shaped = false;
        if (length == 4 || length == 5) {
            const int first = order.front(), last = order.back();
            if (centres.Count() == 2)
                shaped = centres.IsMem(first) && centres.IsMem(last);
            else if (centres.Count() == 1)
                shaped = (centres.IsMem(first) || centres.IsMem(last)) &&
                    !(centres.IsMem(first) && !substitutedAt(last)) &&
                    !(centres.IsMem(last) && !substitutedAt(first)) &&
                    (substitutedAt(order[1]) || substitutedAt(order[length - 2]));
        }
        if (shaped) {
            chainEnd = true;
            for (const SNFunctionalGroupMatch& match : groupMatches) {
                const SNLocant locant = work.named.GetAtomLocant(match.centralAtom);
                // The two ends are recognised by locant, 1 or the chain's length. The first match
                // that passes fixes which end is the acid, and the loop stops there.
                if (!(locant == 1) && !(locant == static_cast<int>(length)))
                    continue;
                if (match.centralAtom == order.front()) {
                    acidEnd = match.centralAtom;
                    farEnd = order.back();
                } else if (match.centralAtom == order.back()) {
                    acidEnd = match.centralAtom;
                    farEnd = order.front();
                }
                break;
            }
        }
    }
    if (acidEnd >= 0) {
        vrSet acidNeighbours = AcidTrivialNeighboursOfElement(mol, acidEnd, 6);
        acidNeighbours -= members;
        farNeighbours = AcidTrivialNeighboursOfElement(mol, farEnd, 6);
        farNeighbours -= members;
        for (const auto& [position, list] : substituents) {
            // One lone doubly bonded oxygen on the far end only marks it. An oxo together with an
            // amino group, in either order, is a primary amide written as two prefixes.
            if (position == farEnd && list.size() == 1) {
                const SNParentSubstituent& s = *list.front();
                const auto* object = dynamic_cast<const SNNamedObjectSubstituent*>(&s);
                const int a = s.GetAttachmentAtoms().NextMem(-1);
                if (object && s.GetAttachmentAtoms().Count() == 1 && s.GetMolecule().GetNA() == 1 &&
                    SyntaxAtomElement(s.GetMolecule(), a) == 8 && object->GetBaseBondOrder(a) == 2)
                    farMark = true;
            } else if (position == farEnd && list.size() == 2) {
                const int one = AcidTrivialGroupType(*list[0]);
                const int two = AcidTrivialGroupType(*list[1]);
                amideEnd =
                    (one == baseTypeKetone && two == baseTypeAmine) || (one == baseTypeAmine && two == baseTypeKetone);
            } else if ((acidNeighbours.IsMem(position) || farNeighbours.IsMem(position)) && list.size() == 1) {
                const SNParentSubstituent& s = *list.front();
                // A hydrocarbon or halogen prefix on an atom next to an end stops the whole scan,
                // so marks from positions later in the map are not collected.
                if (AcidTrivialGroupType(s) < 0)
                    break;
                const bool throughNitrogen = s.GetAttachmentAtoms().Count() == 1 &&
                    SyntaxAtomElement(s.GetMolecule(), s.GetAttachmentAtoms().NextMem(-1)) == 7;
                // Nitrogen beside the acid carbon is the alpha amino group; beside the far end it
                // is only a mark, which counts when the other conditions hold as well.
                if (throughNitrogen && acidNeighbours.IsMem(position))
                    alphaAmino = true;
                else if (throughNitrogen)
                    farMark = true;
            }
        }
    }

    // The flags the lookup reads.
    const size_t matchCount = groupMatches.size();
    const bool amideLike = amideEnd || (matchCount >= 2 && work.group->GetBaseType() == baseTypeCarboxylicAmide);
    // The stem "aspart" or "glutam" is later changed to the amide's own word. That needs an
    // amide-like structure with an alpha amino group, or two matches and a marked far end.
    work.amideRename = amideLike && (alphaAmino || (matchCount >= 2 && farMark));
    work.farEnd = amideLike && farMark;
    work.farAcidEnd = farEnd;

    // The nitrogens that make the structure an amino acid.
    vrSet& nitrogens = work.alphaNitrogens;
    // The first choice is the alpha position: nitrogens two bonds from an acid carbon through an
    // atom outside the group. A nitrogen with a double bond is left out, which keeps imines and
    // nitriles from passing as amino groups.
    for (const SNFunctionalGroupMatch& match : groupMatches) {
        const int c = match.centralAtom;
        for (int i = 0; i < vrNatch(mol, c); ++i) {
            const int x = vrAatch(mol, c, i);
            if (match.memberAtoms.IsMem(x))
                continue;
            const vrSet near = AcidTrivialNeighboursOfElement(mol, x, 7);
            for (int n = near.NextMem(-1); n >= 0; n = near.NextMem(n)) {
                bool single = true;
                for (int j = 0; j < vrNatch(mol, n) && single; ++j)
                    single = SNBondOrder(mol, vrBatch(mol, n, j)) == 1;
                if (single)
                    nitrogens.SetMem(n);
            }
        }
    }
    // With no alpha nitrogen but a marked far end, nitrogens beside the far end are taken, since
    // the amino acid may be read from its other acid group.
    if (nitrogens.Count() == 0 && farMark)
        for (int x = farNeighbours.NextMem(-1); x >= 0; x = farNeighbours.NextMem(x))
            nitrogens += AcidTrivialNeighboursOfElement(mol, x, 7);
    // A ring nitrogen disqualifies itself, except in a lone pyrrolidine ring, which is proline's.
    // This comes before the next fallback, so the nitrogens added there are not filtered.
    for (int n = nitrogens.NextMem(-1); n >= 0; n = nitrogens.NextMem(n))
        if (vrIsAtomInRing(mol, n) && !AcidTrivialInPyrrolidine(mol, n))
            nitrogens.SetMem(n, false);
    if (work.farEnd && nitrogens.Count() == 0)
        for (int i = 0; i < vrNatch(mol, farEnd); ++i)
            nitrogens += AcidTrivialNeighboursOfElement(mol, vrAatch(mol, farEnd, i), 7);

    // A multiplied parent: each unit needs its own nitrogen.
    const std::vector<SNParentHydride*>& duplicates = work.namedHydride.GetDuplicateChains();
    const vrSet allNitrogens = [&] {
        vrSet found;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (SyntaxAtomElement(mol, a) == 7)
                found.SetMem(a);
        return found;
    }();
    if (!duplicates.empty() && nitrogens.Count() > 0) {
        // The duplicates list does not hold the named parent itself, so the number of units is one
        // more than its size.
        const int units = static_cast<int>(duplicates.size()) + 1;
        if (allNitrogens.Count() < units)
            nitrogens.clear();
        // With fewer amino nitrogens than units, one may stand for the same place in the other
        // units. Those for which the parent knows no equivalent atoms are dropped.
        if (nitrogens.Count() < units)
            for (int n = nitrogens.NextMem(-1); n >= 0; n = nitrogens.NextMem(n))
                if (!work.namedHydride.GetSilentMultiplicativeEquivalentAtoms(n))
                    nitrogens.SetMem(n, false);
    }
    if (!duplicates.empty()) {
        vrSet outside = allNitrogens;
        outside -= work.multiplying;
        // The joining piece leaves the query, unless amino nitrogens were found and every nitrogen
        // of the molecule lies inside that piece: the nitrogens that make the amino acid are then
        // part of the link and have to stay visible.
        if (!(nitrogens.Count() > 0 && outside.Count() == 0))
            work.excluded += work.multiplying;
    }

    // Side chains: prefixes leave the skeleton, the amino acid's own side chains stay.
    work.ringCarbon = false;
    work.oxoAttachment = -1;
    // Without an amino nitrogen the acid is looked up as a plain one, and its side chains are left
    // as they are.
    if (nitrogens.Count() == 0)
        return;
    const SNNumberingChoices& carryingChoices = carrying.GetNumberingChoices();
    for (const auto& [position, list] : substituents) {
        for (const SNParentSubstituent* s : list) {
            if (s->GetAttachmentAtoms().Count() != 1 || s->GetParentAttachmentAtoms().Count() != 1)
                continue;
            const int a = s->GetAttachmentAtoms().NextMem(-1);
            const int p = s->GetParentAttachmentAtoms().NextMem(-1);
            // Noted for the proline test after the lookup. The substituent itself is not cut away
            // here.
            if (carrying.IsRing() && SyntaxAtomElement(mol, p) == 6) {
                work.ringCarbon = true;
                continue;
            }
            const vrMolecule& sMol = s->GetMolecule();
            const int aMol = s->GetSubToMoleculeAtoms()[static_cast<size_t>(a)];
            const bool carbonAttached = SyntaxAtomElement(mol, aMol) == 6;
            const vrSet own = AcidTrivialSubstituentRing(*s);
            const bool ringShaped = own.Count() > 0;
            if (ringShaped) {
                // A ring attached through one of its heteroatoms is not a side chain on carbon and
                // is left in place. For the ring cases below, the attachment atom is therefore a
                // carbon.
                if (vrIsAtomInRing(sMol, a) && !carbonAttached)
                    continue;
                vrSet onRing = s->GetAttachmentAtoms();
                onRing &= own;
                const vrSet ringAttachments = AcidTrivialParentAtoms(*s, onRing);
                if (ringAttachments.Intersects(nitrogens))
                    continue;
                vrSet tail = AcidTrivialAllAtoms(sMol);
                tail -= own;
                bool carbonMeetsTail = false;
                for (int t = tail.NextMem(-1); t >= 0 && !carbonMeetsTail; t = tail.NextMem(t))
                    for (int i = 0; i < vrNatch(sMol, t) && !carbonMeetsTail; ++i) {
                        const int x = vrAatch(sMol, t, i);
                        carbonMeetsTail = own.IsMem(x) && SyntaxAtomElement(sMol, x) == 6;
                    }
                const bool notLoneOxygen =
                    tail.Count() > 1 || (tail.Count() == 1 && SyntaxAtomElement(sMol, tail.NextMem(-1)) != 8);
                // A tail is cut off when the ring is not benzene and none of the ring's carbons
                // bears it, as with a group on the ring nitrogen of histidine's side chain. A
                // single oxygen is kept, because it can be part of the amino acid itself.
                if (notLoneOxygen && !AcidTrivialIsBenzene(sMol, own) && ringAttachments.Count() > 0 &&
                    !carbonMeetsTail)
                    work.excluded += AcidTrivialParentAtoms(*s, tail);
            }
            if (!ringShaped && carbonAttached)
                continue;
            // Carbon side chains stay whole, since the lookup recognises the amino acid by them.
            // What follows deals with substituents attached through other atoms.
            if (carbonAttached)
                continue;
            const int sideGroup = AcidTrivialGroupType(*s);
            for (const SNFunctionalGroupMatch& match : groupMatches) {
                const int c = match.centralAtom;
                if (sideGroup == baseTypeCarbonAmide) {
                    // A guanidino group four carbons from the acid carbon (arginine) stays whole.
                    const std::vector<int> path = AcidTrivialPath(mol, c, p);
                    if (path.size() == 5 && AcidTrivialAllCarbon(mol, path))
                        continue;
                } else if (SyntaxAtomElement(mol, aMol) == 16) {
                    const std::vector<int> path = AcidTrivialPath(mol, c, p);
                    int sCarbons = 0;
                    for (int x = 0; x < sMol.GetNA(); ++x)
                        sCarbons += SyntaxAtomElement(sMol, x) == 6 ? 1 : 0;
                    // Five carbons on the path are arginine's, four are methionine's: acid carbon,
                    // alpha carbon and two more, followed by a two-atom S-C side group. Such a
                    // side group belongs to the amino acid's own skeleton and is not trimmed.
                    if (path.size() == 4 && AcidTrivialAllCarbon(mol, path) && sMol.GetNA() == 2 && sCarbons == 1)
                        continue;
                }
                // The rest of a prefix leaves the skeleton; an acyl's oxo stays as its position.
                bool substituentOxo = false;
                if (work.named.IsSubstituent()) {
                    const auto* object = dynamic_cast<const SNNamedObjectSubstituent*>(s);
                    const int namedFirst = work.named.GetAttachmentAtoms().NextMem(-1);
                    const int sFirst = s->GetAttachmentAtoms().NextMem(-1);
                    const std::vector<int>* carryingOrder =
                        carryingChoices.empty() ? nullptr : &carryingChoices.front().GetAtomOrder();
                    const int base = object ? object->GetCorrespondingParentBase(sFirst) : -1;
                    const bool atEnd = carryingOrder && !carryingOrder->empty() &&
                        (base == carryingOrder->front() || base == carryingOrder->back());
                    // The acyl oxygen of a substituent: one doubly bonded oxygen, alone on an end
                    // of the carrying chain, at the same atom through which the structure is
                    // attached.
                    if (namedFirst == base && list.size() == 1 && atEnd && sMol.GetNA() == 1 &&
                        vrNatch(mol, aMol) == 1 && SyntaxAtomElement(sMol, 0) == 8 &&
                        SNBondOrder(mol, vrBatch(mol, aMol, 0)) == 2) {
                        substituentOxo = true;
                        if (chainEnd)
                            work.oxoAttachment = position;
                        int positions = 0;
                        for (const auto& [at, held] : substituents)
                            positions += held.empty() ? 0 : 1;
                        // The oxo is the only substituted position, so the plain form says as much
                        // as the substituted one and is used instead.
                        if (positions == 1)
                            work.useSubstitutedForm = false;
                    }
                }
                // As a rule the attachment atom stays and the atoms beyond it go: a methoxy side
                // group keeps its oxygen and so looks like the hydroxy group of serine. For the
                // acyl oxo and for the far end the attachment atom is excluded as well.
                vrSet trimmed = AcidTrivialAllAtoms(sMol);
                if (!(substituentOxo || (work.farEnd && p == farEnd)))
                    trimmed.SetMem(a, false);
                work.excluded += AcidTrivialParentAtoms(*s, trimmed);
            }
        }
    }
}

// The fallback when the lookup has no entry: recognises aspartic and glutamic residues directly.
// The chain has three or four carbons with exactly two substituted positions, a carboxy group on
// its last atom and another group on its second. With the carboxy carbon that makes four carbons
// for "aspart" and five for "glutam".
std::string SNFGAcid::GetAminoAcidSubstituentStem(const TrivialLookup& work, vrSet& coveredAtoms, bool& isFullName,
                                                  bool& isAminoAcid) const
{
    const SNNamedObject& named = work.named;
    if (!work.bondCheck || !named.IsSubstituent() || work.alphaNitrogens.Count() != 1)
        return {};
    const SNParentHydride& hydride = work.namedHydride;
    const vrSet atoms = hydride.GetAllChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (SyntaxAtomElement(work.mol, a) != 6)
            return {};
    hydride.FindSubstituents();
    const SNSubstituentMap& substituents = hydride.GetSubstituents();
    int positions = 0;
    for (const auto& [at, held] : substituents)
        positions += held.empty() ? 0 : 1;
    const int size = hydride.GetChainAtoms().Count();
    if (positions != 2 || (size != 3 && size != 4) || hydride.GetNumberingChoices().empty())
        return {};
    const std::vector<int>& order = hydride.GetNumberingChoices().front().GetAtomOrder();
    if (order.size() < 2)
        return {};
    coveredAtoms = atoms;
    bool carboxyEnd = false;
    for (const auto& [position, list] : substituents) {
        if (list.empty())
            continue;
        if (list.size() > 1)
            return {};
        const SNParentSubstituent& s = *list.front();
        if (position == order.back() && AcidTrivialGroupType(s) == baseTypeCarboxylicAcid) {
            coveredAtoms += AcidTrivialParentAtoms(s, AcidTrivialAllAtoms(s.GetMolecule()));
            carboxyEnd = true;
        } else if (position == order[1]) {
            // Only the atom attached to the chain is covered, so whatever hangs on the amino group
            // is still cited as a substituent of its own.
            coveredAtoms += AcidTrivialParentAtoms(s, AcidTrivialOne(s.GetAttachmentAtoms().NextMem(-1)));
        } else {
            return {};
        }
    }
    if (!carboxyEnd)
        return {};
    coveredAtoms += hydride.GetAllPrincipalAtoms();
    isFullName = false;
    isAminoAcid = true;
    return size == 3 ? "aspart" : "glutam";
}

// The entry for callers outside the class's own parent routes: it passes false for
// aminoAcidAldehydes, so a whole aldehyde is not given an amino-acid word here.
std::string SNFGAcid::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                     vrSet& coveredAtoms, bool& isFullName, int& substituentAtomCount,
                                     vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds, bool useSubstitutedForm,
                                     bool& isAminoAcid, SNFixedLocants** fixedLocants) const
{
    return LookUpTrivialName(named, matches, coveredAtoms, isFullName, substituentAtomCount, ignoredStereoAtoms,
                             ignoredStereoBonds, useSubstitutedForm, isAminoAcid, fixedLocants, false);
}

namespace {

// A parent that is the unit of a multiplied chain.
bool MultipliedChainUnit(const SNNamedObject& named)
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    return !named.IsSubstituent() && !parent.GetDuplicateChains().empty() && !parent.IsRing();
}

bool HoldsRetainedUnit(const SNNamedObject& named, const SNFunctionalGroupMatches& matches, const vrSet& coveredAtoms)
{
    // Each unit of a multiplied chain is the retained skeleton whole, its group's nitrogen
    // substituents cited with N-locants ("N,N'-(ethane-1,2-diyl)diacetamide"); a unit with
    // prefixes of its own keeps its systematic name, as a lone chain does.
    const SNParentHydride& parent = named.GetParentBaseChain();
    if (!(parent.GetChainAtoms() - coveredAtoms).IsEmpty())
        return false;
    vrSet unit = parent.GetChainAtoms() + parent.GetAllPrincipalAtoms();
    for (const SNFunctionalGroupMatch& match : matches)
        unit += match.memberAtoms;
    if (!(coveredAtoms - unit).IsEmpty())
        return false;
    parent.FindSubstituents();
    for (const auto& [position, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* s : list)
            if (s && s->GetParentAttachmentAtoms().Count() < 2)
                return false;
    return true;
}

}  // namespace

// Finds the retained stem of an acid in five stages: pick the parent that carries the group,
// reject centres without retained names, collect the atoms the query must not see, look up the
// reduced molecule, and map the hit back. An empty string means no retained word. coveredAtoms and
// the ignored stereo sets are added to, not replaced, and a non-null fixedLocants may receive an
// object created with new.
std::string SNFGAcid::LookUpTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                        vrSet& coveredAtoms, bool& isFullName, int& substituentAtomCount,
                                        vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds, bool useSubstitutedForm,
                                        bool& isAminoAcid, SNFixedLocants** fixedLocants, bool aminoAcidAldehydes) const
{
    if (!StructName::Instance()->Config().useTrivialNames || GetTrivialNameType() == 8)
        return {};
    isAminoAcid = false;
    TrivialLookup work(named, useSubstitutedForm);
    const vrMolecule& mol = work.mol;
    const bool substituent = named.IsSubstituent();

    // Amino-acid names only where the acid carbon bears an oxo group and the structure is
    // attached by at most one atom; never for carboxamides and hydrazides, nor for aldehyde
    // parents.
    if (baseType == baseTypeCarboxylicAmide || baseType == baseTypeCarboxylicHydrazide ||
        (baseType == baseTypeAldehyde && !substituent && !aminoAcidAldehydes))
        work.bondCheck = false;
    else
        work.bondCheck = !substituent || named.GetAttachmentAtoms().Count() < 2;

    // The parent whose principal group carries the matches: the named one or a duplicate.
    auto carries = [](const SNParentHydride& hydride, int central) -> const SNFunctionalGroup* {
        // A parent carries a match when one of its principal group's matches has the same central
        // atom; atom numbers are comparable because the units share one molecule.
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(hydride.GetPrincipalGroup());
        if (!group)
            return nullptr;
        for (const SNFunctionalGroupMatch& own : group->GetFunctionalMatches())
            if (own.centralAtom == central)
                return group;
        return nullptr;
    };
    const std::vector<SNParentHydride*>& duplicates = work.namedHydride.GetDuplicateChains();
    for (const SNFunctionalGroupMatch& match : matches) {
        if ((work.group = carries(work.namedHydride, match.centralAtom))) {
            work.carrying = &work.namedHydride;
            break;
        }
        for (const SNParentHydride* duplicate : duplicates)
            if ((work.group = carries(*duplicate, match.centralAtom))) {
                work.carrying = duplicate;
                break;
            }
        // The break above leaves only the loop over the duplicates, so the outer loop needs a stop
        // of its own.
        if (work.carrying)
            break;
    }
    if (!work.carrying)
        ThrowSNException(-1);

    // No retained name for a group whose centre bears a thiol chalcogen or a peroxy chain, or a
    // double bond to anything but nitrogen and oxygen.
    for (const SNFunctionalGroupMatch& match : matches) {
        const int c = match.centralAtom;
        if (c < 0 || c >= mol.GetNA())
            continue;
        // A match that fails the test switches amino-acid words off for the whole structure, and
        // the guard keeps a later match from switching them on again.
        if (work.bondCheck) {
            bool oxo = false;
            for (int i = 0; i < vrNatch(mol, c) && !oxo; ++i)
                oxo = SyntaxAtomElement(mol, vrAatch(mol, c, i)) == 8 && SNBondOrder(mol, vrBatch(mol, c, i)) == 2;
            work.bondCheck = oxo;
        }
        for (int i = 0; i < vrNatch(mol, c); ++i) {
            const int n = vrAatch(mol, c, i);
            const int order = SNBondOrder(mol, vrBatch(mol, c, i));
            const int element = SyntaxAtomElement(mol, n);
            // The group atom beyond the arm, or -1 if the arm ends there. A singly bonded oxygen
            // with a chalcogen behind it is a peroxy acid, and a singly bonded sulfur with nothing
            // behind it is a thiol; both end the search.
            const int x = vrOtherAtom(mol, n, c, &match.memberAtoms);
            const bool chalcogenBeyond = x >= 0 && IsChalcogen(SyntaxAtomElement(mol, x));
            if (order == 1 && (element == 8 || element == 84) && chalcogenBeyond)
                return {};
            if (order == 1 && (element == 16 || element == 34 || element == 52) && (x < 0 || chalcogenBeyond))
                return {};
            if (order == 2 && element != 7 && element != 8)
                return {};
        }
    }

    // Sulfonyl and sulfinyl sulfur and the group's own substituents stay out of the query.
    const vrMolecule& orig = named.GetOrigMolecule();
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (SyntaxAtomElement(mol, a) != 16)
            continue;
        const int o = named.GetOrigAtomNumber(a);
        // The valence is read in the original molecule through the mapped number. Sulfide and
        // thiol sulfurs, with valence 2, stay in the query, as cysteine and methionine need them.
        if (o >= 0 && o < orig.GetNA() && vrValence(orig, o) != 2)
            work.excluded.SetMem(a);
    }
    // Labelled hydrogens are cited by the isotope descriptor: the word is that of the unlabelled
    // acid ("acetic-d3 acid").
    work.excluded += AcidTrivialLabelledHydrogens(named);
    substituentAtomCount = 0;
    // The groups on the acid's arms, an ester's alkyl for instance, are cited outside the acid
    // word. They leave the query, and their atoms are counted for the caller.
    work.group->FindSubstituents(*work.carrying);
    for (const SNParentSubstituent* s : work.group->GetSubstituents()) {
        work.excluded += AcidTrivialParentAtoms(*s, AcidTrivialAllAtoms(s->GetMolecule()));
        substituentAtomCount += s->GetMolecule().GetNA();
    }
    vrSet carried = work.carrying->GetAllChainAtoms();
    carried += work.group->GetMemberAtoms();
    // A charged or otherwise unusual atom in the chain or in the group would be lost from the
    // retained word, so none is given.
    if (vrAtomsWithNonStandardValence(mol).Intersects(carried))
        return {};

    // Units of a multiplied parent other than the carrying one leave the query.
    const vrSet carryingAtoms = work.carrying->GetAllChainAtoms();
    // When a duplicate carries the matches, the named parent is one of the other units and has to
    // be taken out explicitly; the loop below covers the duplicates alone.
    if (&work.namedHydride != work.carrying) {
        work.excluded += work.namedHydride.GetAllChainAtoms();
        AcidTrivialExcludeGroup(work.namedHydride, carryingAtoms, work.excluded);
    }
    // Units joined by one word in front on their groups (a polyol's esters) leave the query
    // whole, their prefixes too.
    const vrSet joinedUnits = !duplicates.empty() && AcidTrivialUnitsJoinedByWord(work.namedHydride)
        ? work.namedHydride.GetAllPrincipalAtoms()
        : vrSet();
    for (const SNParentHydride* duplicate : duplicates) {
        if (duplicate == work.carrying || !duplicate->GetPrincipalGroup())
            continue;
        work.excluded += duplicate->GetAllChainAtoms();
        AcidTrivialExcludeGroup(*duplicate, carryingAtoms, work.excluded);
        // Walks from the unit's first atom and stops at the principal atoms, so a unit is removed
        // with everything that hangs on it but the carrying unit is not reached.
        if (const int start = duplicate->GetChainAtoms().NextMem(-1); joinedUnits.Count() > 0 && start >= 0)
            work.excluded += vrPath_AA(mol, start, joinedUnits);
    }
    if (!duplicates.empty()) {
        vrSet units = work.namedHydride.GetAllChainAtoms();
        for (const SNParentHydride* duplicate : duplicates)
            units += duplicate->GetAllChainAtoms();
        work.namedHydride.FindSubstituents();
        bool found = false;
        for (const auto& [position, list] : work.namedHydride.GetSubstituents()) {
            for (const SNParentSubstituent* s : list) {
                vrSet joined = s->GetParentAttachmentAtoms();
                joined &= units;
                // A substituent that sits on two or more atoms of the units is the link between
                // them. The first one found is recorded and both loops end.
                if (s->GetParentAttachmentAtoms().Count() > 1 && joined.Count() > 1) {
                    work.multiplying = AcidTrivialParentAtoms(*s, AcidTrivialAllAtoms(s->GetMolecule()));
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    }

    // Has to follow the exclusions and the search for the link, because it reads multiplying and
    // adds to excluded; the reduced copy below then takes both into account.
    if (work.bondCheck)
        AnalyzeAminoAcidForTrivialName(work);

    // The molecule less the excluded atoms, and the two forms the entries are matched on.
    // With nothing excluded the molecule itself is the reduced one.
    std::vector<int> toReduced, toReducedBonds, fromReduced, fromReducedBonds;
    std::unique_ptr<vrMolecule> reducedCopy;
    if (work.excluded.Count() > 0) {
        vrSet kept = AcidTrivialAllAtoms(mol);
        kept -= work.excluded;
        // The copy receives exactly the bonds with both ends among the kept atoms.
        const vrSet keptBonds = vrJoiningBonds(mol, kept);
        reducedCopy = std::make_unique<vrMolecule>(mol, kept, &keptBonds, &toReduced, &toReducedBonds, &fromReduced,
                                                   &fromReducedBonds);
    } else {
        // Identity maps let the later code translate numbers in the same way whether or not a copy
        // was made.
        for (int a = 0; a < mol.GetNA(); ++a)
            toReduced.push_back(a);
        for (int b = 0; b < mol.GetNB(); ++b)
            toReducedBonds.push_back(b);
        fromReduced = toReduced;
        fromReducedBonds = toReducedBonds;
    }
    const vrMolecule& reduced = reducedCopy ? *reducedCopy : mol;
    auto reducedAtom = [&](int a) {
        return a >= 0 && a < static_cast<int>(toReduced.size()) ? toReduced[static_cast<size_t>(a)] : -1;
    };
    // Decides whether the acid carbon belongs to the skeleton that is looked up. It does for a
    // substituent, and for rings and heteroatom chains of more than two atoms; elsewhere the
    // centre leaves with the rest of its group and the attachment marks show where it was.
    const bool centralSkeleton =
        substituent || ((named.IsCyclic() || named.IsHeterochain()) && named.GetNumAtoms() > 2);
    // The plain form is the reduced molecule without the group's atoms. Substituents of the parent
    // are still in it, so a hit on this form can cover more than the parent.
    vrSet plainAtoms = AcidTrivialAllAtoms(reduced);
    for (const SNFunctionalGroupMatch& match : matches)
        for (int a = match.memberAtoms.NextMem(-1); a >= 0; a = match.memberAtoms.NextMem(a))
            if (!(centralSkeleton && a == match.centralAtom) && reducedAtom(a) >= 0)
                plainAtoms.SetMem(reducedAtom(a), false);
    std::vector<int> toPlain, toPlainBonds, fromPlain, fromPlainBonds;
    const vrSet plainBonds = vrJoiningBonds(reduced, plainAtoms);
    const vrMolecule plain(reduced, plainAtoms, &plainBonds, &toPlain, &toPlainBonds, &fromPlain, &fromPlainBonds);
    // The substituted form is only read when entries may match it.
    std::unique_ptr<vrMolecule> substituted;
    std::vector<int> toSubstituted, toSubstitutedBonds, fromSubstituted, fromSubstitutedBonds;
    // The substituted form holds the parent's own atoms and, where the centre counts as skeleton,
    // the centres. What hangs on the parent is absent, so an entry can match although the parent
    // has prefixes.
    if (work.useSubstitutedForm) {
        vrSet own;
        const vrSet namedAtoms = named.GetAtoms();
        for (int a = namedAtoms.NextMem(-1); a >= 0; a = namedAtoms.NextMem(a))
            if (reducedAtom(a) >= 0)
                own.SetMem(reducedAtom(a));
        if (centralSkeleton)
            for (const SNFunctionalGroupMatch& match : matches)
                if (reducedAtom(match.centralAtom) >= 0)
                    own.SetMem(reducedAtom(match.centralAtom));
        const vrSet ownBonds = vrJoiningBonds(reduced, own);
        substituted = std::make_unique<vrMolecule>(reduced, own, &ownBonds, &toSubstituted, &toSubstitutedBonds,
                                                   &fromSubstituted, &fromSubstitutedBonds);
    }
    // Two maps in a row, molecule to reduced and reduced to form. Both steps give -1 for an atom
    // that was dropped; an unused substituted form has an empty map and so gives -1 as well.
    auto inForm = [&](const std::vector<int>& toForm, int a) {
        const int r = reducedAtom(a);
        return r >= 0 && r < static_cast<int>(toForm.size()) ? toForm[static_cast<size_t>(r)] : -1;
    };

    // Where the acid functions attach, in each form; two on one atom have no retained name.
    vrSet plainAttachments, substitutedAttachments;
    auto attach = [&](int a) {
        // The same atom is marked in both forms. A second mark on one atom returns false, which
        // ends the lookup without a retained name.
        for (auto [toForm, set] :
             {std::pair(&toPlain, &plainAttachments), std::pair(&toSubstituted, &substitutedAttachments)}) {
            const int f = inForm(*toForm, a);
            if (f < 0)
                continue;
            if (set->IsMem(f))
                return false;
            set->SetMem(f);
        }
        return true;
    };
    for (const SNFunctionalGroupMatch& match : matches)
        if (!work.excluded.IsMem(match.centralAtom) && !attach(match.centralAtom))
            return {};
    if (work.farEnd && work.farAcidEnd >= 0 && !work.excluded.IsMem(work.farAcidEnd) && !attach(work.farAcidEnd))
        return {};
    // Marked in the plain form alone, and without the check for a second group, as the oxo stands
    // in for an acyl position and not for another acid.
    if (work.oxoAttachment >= 0 && inForm(toPlain, work.oxoAttachment) >= 0)
        plainAttachments.SetMem(inForm(toPlain, work.oxoAttachment));

    const std::unique_ptr<SNTrivialName> found =
        StructName::Instance()
            ->GetTrivialNameGenerator(trivialNameType::acid)
            ->GetTrivialName(work.useSubstitutedForm, substituted ? *substituted : plain, plain,
                             substituted ? substitutedAttachments : plainAttachments, plainAttachments);
    // Either nothing was found or the entry does not admit substituents while the structure has
    // been matched in its substituted form. Aspartic and glutamic residues are still tried by
    // their shape.
    if (!found || (work.useSubstitutedForm && !found->allowSubs))
        return GetAminoAcidSubstituentStem(work, coveredAtoms, isFullName, isAminoAcid);

    std::string stem = substituent && !found->explicitSubName.empty() ? found->explicitSubName : found->trivialName;
    isAminoAcid = found->specificationLine.size() >= 10 && found->specificationLine.rfind("aminoAcid", 0) == 0;
    // An amino-acid entry was hit by its skeleton, but the kind or the missing C=O rules the word
    // out. The same goes for proline with a group on a ring carbon.
    if (isAminoAcid && (!work.bondCheck || (work.ringCarbon && stem == "proline"))) {
        isAminoAcid = false;
        return {};
    }
    isFullName = found->isFullName;
    // The query saw the amide end without its oxygen and nitrogen and so found the diacid's stem;
    // the amide's own word replaces it here.
    if (isAminoAcid && work.amideRename) {
        if (stem == "glutam")
            stem = "glutamine";
        else if (stem == "aspart")
            stem = "asparagine";
    }
    if (work.farEnd ||
        (isAminoAcid && (baseType == baseTypeCarboxylicAmide || baseType == baseTypeCarboxylicHydrazide))) {
        // For a marked far end, and for amides and hydrazides of amino acids, the two amide words
        // are the only ones admitted, and only with one match.
        if ((stem != "glutamine" && stem != "asparagine") || work.group->GetFunctionalMatches().size() != 1) {
            isAminoAcid = false;
            return {};
        }
    } else if (isAminoAcid && baseType == baseTypeAldehyde && substituent &&
               SyntaxAtomElement(mol, named.GetAttachmentAtoms().NextMem(-1)) != 6) {
        isAminoAcid = false;
        return {};
    }

    // The hit's atoms and bonds, back in the molecule's numbers.
    const bool bySubstituted = work.useSubstitutedForm && substituted;
    // The hit's numbers belong to the form that was matched, so the reverse maps have to be those
    // of the same form.
    const std::vector<int>& fromForm = bySubstituted ? fromSubstituted : fromPlain;
    const std::vector<int>& fromFormBonds = bySubstituted ? fromSubstitutedBonds : fromPlainBonds;
    // Goes back from the form to the reduced molecule and from there to the molecule. Numbers
    // without a counterpart are left out.
    auto back = [](const vrSet& set, const std::vector<int>& first, const std::vector<int>& second) {
        vrSet mapped;
        for (int x = set.NextMem(-1); x >= 0; x = set.NextMem(x)) {
            const int r = x < static_cast<int>(first.size()) ? first[static_cast<size_t>(x)] : -1;
            const int m = r >= 0 && r < static_cast<int>(second.size()) ? second[static_cast<size_t>(r)] : -1;
            if (m >= 0)
                mapped.SetMem(m);
        }
        return mapped;
    };
    SNTrivialNameParentGroup parent(*found);
    coveredAtoms += back(*parent.GetBaseGroupAtoms(), fromForm, fromReduced);
    // A retained word that reaches into the link between the units would take away atoms that the
    // name has to cite once for all of them.
    if (!duplicates.empty() && work.multiplying.Intersects(coveredAtoms))
        return {};
    ignoredStereoAtoms += back(*parent.GetIgnoredAtomStereo(), fromForm, fromReduced);
    ignoredStereoBonds += back(*parent.GetIgnoredBondStereo(), fromFormBonds, fromReducedBonds);
    if (fixedLocants) {
        const SNFixedABASLocants& locants = *parent.GetLocants();
        // An entry without numbered atoms leaves *fixedLocants untouched, so the caller can tell
        // the two cases apart by its own starting value.
        if (locants.GetNumberedAtoms().Count() == 0)
            return stem;
        SNLocantMap moleculeAtomLocants;
        for (const auto& [atom, locant] : locants.GetFixedAtomLocants()) {
            const vrSet one = back(AcidTrivialOne(atom), fromForm, fromReduced);
            if (one.Count() == 1)
                moleculeAtomLocants[one.NextMem(-1)] = locant;
        }
        *fixedLocants = new SNFixedABASLocants(back(locants.GetNumberedAtoms(), fromForm, fromReduced),
                                               moleculeAtomLocants, AbasHitMap::Map());
    }
    return stem;
}

// Asks for the stem of a whole molecule and checks that the word can stand for it. The plain form
// is used, and amino-acid aldehydes are admitted. aminoAcid is reset first and set only when a
// stem is returned.
std::string SNFGAcid::FindTrivialStem(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                      bool* aminoAcid) const
{
    if (aminoAcid)
        *aminoAcid = false;
    if (named.IsSubstituent())
        return {};
    vrSet covered, ignoredAtoms, ignoredBonds;
    bool fullName = false, isAminoAcid = false;
    int substituentAtoms = 0;
    // Amino-acid aldehydes keep their retained names here (alaninal).
    const std::string trivial = LookUpTrivialName(named, matches, covered, fullName, substituentAtoms, ignoredAtoms,
                                                  ignoredBonds, false, isAminoAcid, nullptr, true);
    if (trivial.empty() || !HoldsRetainedParent(named, matches, trivial, covered))
        return {};
    if (aminoAcid)
        *aminoAcid = isAminoAcid;
    return trivial;
}

// What a retained word leaves unnamed: all atoms less the covered ones, the group's own and the
// labelled hydrogens. An empty result means that the word describes the whole structure. Ester
// alkyls and groups on a filed amide's nitrogen are taken off as well, because the name cites them
// in places of their own.
vrSet SNFGAcid::UncoveredAtoms(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                               const vrSet& coveredAtoms)
{
    vrSet rest = AcidTrivialAllAtoms(named.GetMolecule());
    rest -= coveredAtoms;
    for (const SNFunctionalGroupMatch& match : matches)
        rest -= match.memberAtoms;
    rest -= AcidTrivialLabelledHydrogens(named);
    // The groups on an ester's oxygens are the words in front, not prefixes: "ethyl acetate".
    if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
        group && group->GetBaseType() == baseTypeCarboxylicEster && rest.Count() > 0) {
        group->FindSubstituents(named.GetParentBaseChain());
        for (const SNParentSubstituent* word : group->GetSubstituents())
            if (word &&
                GetChalcogenSet().IsMem(
                    SyntaxAtomElement(named.GetMolecule(), word->GetParentAttachmentAtoms().NextMem(-1))))
                for (const int a : word->GetSubToMoleculeAtoms())
                    if (a >= 0)
                        rest.SetMem(a, false);
        // The other units of a polyol's esters, alike acids, are the retained word's too
        // ("diacetate", "dimethacrylate").
        const vrSet principal = named.GetParentBaseChain().GetAllPrincipalAtoms();
        // From each duplicate's first atom the walk stops at the principal atoms, so the unit goes
        // with its own substituents while the alcohol part that joins the units is not taken off.
        for (const SNParentHydride* unit : named.GetParentBaseChain().GetDuplicateChains())
            if (const int start = unit->GetChainAtoms().NextMem(-1); start >= 0)
                rest -= vrPath_AA(named.GetMolecule(), start, principal);
        rest -= principal;
    }
    // So are the groups on a filed carboxamide's nitrogen, cited with N-locants: "N-methylacetamide".
    if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
        group && group->GetBaseType() == SNAmideGroupsFiled::Kind() && rest.Count() > 0) {
        group->FindSubstituents(named.GetParentBaseChain());
        for (const SNParentSubstituent* onNitrogen : group->GetSubstituents())
            if (onNitrogen &&
                SyntaxAtomElement(named.GetMolecule(), onNitrogen->GetParentAttachmentAtoms().NextMem(-1)) == 7)
                for (const int a : onNitrogen->GetSubToMoleculeAtoms())
                    if (a >= 0)
                        rest.SetMem(a, false);
    }
    return rest;
}

// Tells whether a found stem may be used for this parent. Benzoic acid is covered whole and passes
// at once; 4-hydroxybenzoic acid leaves its oxygen uncovered and passes through the partial route;
// a substituted chain acid leaves atoms uncovered too, but is turned away.
bool SNFGAcid::HoldsRetainedParent(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                   const std::string& stem, const vrSet& coveredAtoms)
{
    // Covered whole, the word names the whole structure: the principal-group road writes it
    // without prefixes.
    if (UncoveredAtoms(named, matches, coveredAtoms).IsEmpty())
        return HoldsRetainedCentres(named, stem);
    // A partly covered parent: the retained skeleton is the parent hydride with its principal
    // groups, and the atoms it leaves are the parent's substituents, cited as prefixes.
    if (!TakesPartlyCoveredParent(named, matches))
        return false;
    vrSet parentAtoms = named.GetAtoms();
    // The word has to fit from both sides: no parent atom may be left out of it, and below, it may
    // not reach beyond the parent and its groups. Otherwise an atom would be named twice or not at
    // all.
    if (!(parentAtoms - coveredAtoms).IsEmpty())
        return false;
    parentAtoms += named.GetParentBaseChain().GetAllPrincipalAtoms();
    for (const SNFunctionalGroupMatch& match : matches)
        parentAtoms += match.memberAtoms;
    if (!(coveredAtoms - parentAtoms).IsEmpty())
        return false;
    return HoldsRetainedCentres(named, stem);
}

bool SNFGAcid::TakesPartlyCoveredParent(const SNNamedObject& named, const SNFunctionalGroupMatches& matches)
{
    // Benzene's one acid group: the retained word with prefixes is the word the ring's systematic
    // name writes ("4-hydroxybenzoic acid"); chains and other rings keep their systematic names
    // when substituted (2-chloroethanoic acid, 6-chloropyridine-3-carboxylic acid).
    return !named.IsSubstituent() && matches.size() == 1 && named.IsBenzene();
}

bool SNFGAcid::HoldsRetainedCentres(const SNNamedObject& named, const std::string& stem)
{
    // Threonine and isoleucine fix two centres, the DL marker only the alpha one: with either
    // drawn without its configuration the acid takes its systematic name.
    return (stem.find("threon") == std::string::npos && stem.find("isoleuc") == std::string::npos) ||
        !SNHasUnsetStereoCentre(named);
}

// True needs both a usable stem and the amino-acid mark on its entry, so an amino acid that has to
// take a systematic name counts as none.
bool SNFGAcid::IsAminoAcidTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    bool aminoAcid = false;
    return !FindTrivialStem(named, matches, &aminoAcid).empty() && aminoAcid;
}

std::string SNFGAcid::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                     bool& nameBaseChain) const
{
    // The parent's word alone: the group-level word on the plain form.
    if (named.IsSubstituent())
        return {};
    bool aminoAcid = false;
    vrSet ignoredAtoms, ignoredBonds;
    return GetTrivialName(named, matches, nameBaseChain, ignoredAtoms, ignoredBonds, false, aminoAcid, nullptr,
                          nullptr);
}

// Turns the stem into a finished retained word. After the lookup it checks that the word fits the
// structure, turns away combinations of kind and stem that are named systematically, and then
// joins the ending that suits a parent or a substituent. nameBaseChain becomes false once a word
// is accepted; an empty result leaves it unchanged.
std::string SNFGAcid::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                     bool& nameBaseChain, vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds,
                                     bool useSubstitutedForm, bool& isAminoAcid, vrSet* outsideCoveredAtoms,
                                     SNFixedLocants** fixedLocants) const
{
    if (named.GetNumAtoms() == 0)
        return {};
    vrSet covered;
    bool fullName = false;
    int substituentAtoms = 0;
    const bool substituent = named.IsSubstituent();
    // A multiplied carboxamide's or hydrazide's unit is asked on its own atoms, the link that
    // joins the units being a substituent of each ("2,2'-sulfanediyldiacetamide").
    const bool unit =
        (baseType == baseTypeCarboxylicAmide || baseType == baseTypeCarboxylicHydrazide) && MultipliedChainUnit(named);
    // A parent keeps the amino-acid aldehyde's retained name (alaninal).
    std::string stem =
        LookUpTrivialName(named, matches, covered, fullName, substituentAtoms, ignoredStereoAtoms, ignoredStereoBonds,
                          useSubstitutedForm || unit, isAminoAcid, fixedLocants, !substituent);
    if (stem.empty())
        return {};
    if (!substituent &&
        !(unit ? HoldsRetainedUnit(named, matches, covered) && HoldsRetainedCentres(named, stem)
               : HoldsRetainedParent(named, matches, stem, covered))) {
        isAminoAcid = false;
        return {};
    }
    // Of the retained acid words, a filed carboxamide or hydrazide takes those of formic, acetic,
    // benzoic and the naphthoic acids only ("propanamide", "prop-2-enamide",
    // "pyridine-4-carboxamide", "propanedihydrazide").
    if (!substituent && (baseType == baseTypeCarboxylicAmide || baseType == baseTypeCarboxylicHydrazide) &&
        SNAmideGroupsFiled::Kind() == baseType && stem != "form" && stem != "acet" && stem != "benz" &&
        stem != "1-naphth" && stem != "2-naphth")
        return {};
    // A filed acid halide's acyl word is retained for formic, acetic, benzoic and the naphthoic
    // acids only ("butanoyl chloride", "(E)-but-2-enedioyl dichloride").
    if (!substituent && (baseType == baseTypeCarboxylicAcidHalide || baseType == baseTypeCarboxylicPseudoHalide) &&
        SNAmideGroupsFiled::Kind() == baseType && stem != "form" && stem != "acet" && stem != "benz" &&
        stem != "1-naphth" && stem != "2-naphth")
        return {};
    // In the amino-acid kind the word is the class's own, and it takes the acid's usual endings
    // further down; in another kind it is a borrowed name and comes under the rules that follow.
    const bool aminoAcidClass = baseType == baseTypeAminoAcid && isAminoAcid;
    // Outside their own class most amino acids are named whole as the acid (alanine,
    // tryptophan), the aldehyde (alaninal, tryptophanal) and the ester, whose word takes the
    // ester ending (alaninate, tryptophanate), other kinds systematically; aspartic and glutamic
    // acid are stems like any acid's.
    const bool wholeAminoAcid = isAminoAcid && !substituent && !aminoAcidClass &&
        (EndsWithText(stem, "ine") ||
         (EndsWithText(stem, "an") && (baseType == baseTypeCarboxylicAcid || baseType == baseTypeAldehyde)));
    // Units of a multiplied ester would cite the configuration word once for all ("di-L-"), which
    // is not written: they take it only for glycine, which has none.
    const bool aminoAcidEster = wholeAminoAcid && baseType == baseTypeCarboxylicEster &&
        (named.GetParentBaseChain().GetDuplicateChains().empty() || stem == "glycine");
    if (wholeAminoAcid && baseType != baseTypeCarboxylicAcid && baseType != baseTypeAldehyde && !aminoAcidEster) {
        isAminoAcid = false;
        return {};
    }
    nameBaseChain = false;
    // Reports the covered atoms that lie outside the parent and its principal groups: side chains
    // that the retained word has swallowed and that are not to be cited again as prefixes.
    if (outsideCoveredAtoms) {
        *outsideCoveredAtoms = covered;
        *outsideCoveredAtoms -= named.GetAtoms();
        *outsideCoveredAtoms -= named.GetParentBaseChain().GetAllPrincipalAtoms();
    }
    if (fullName)
        return stem;
    // The acid returns the bare word. The aldehyde drops a final "e" before "al", so "alanine"
    // gives "alaninal" while "tryptophan" gives "tryptophanal".
    if (wholeAminoAcid && !aminoAcidEster)
        return baseType == baseTypeAldehyde ? (stem.back() == 'e' ? stem.substr(0, stem.size() - 1) : stem) + "al"
                                            : stem;
    const bool residueStem = stem == "aspart" || stem == "glutam";
    std::string ending;
    // Aspartic and glutamic acid with one of their acid groups in the name: "glutamic 1-...".
    if (matches.size() == 1 && isAminoAcid && !aminoAcidClass && !named.IsSubstituent() && residueStem) {
        ending = "ic ";
        // The locant of the acid group that is being named comes from the entry's fixed numbering
        // and is written after "ic ". If the centre has no fixed number, nothing is added.
        if (fixedLocants && *fixedLocants) {
            const SNLocantMap& locants = (*fixedLocants)->GetFixedAtomLocants();
            if (const auto found = locants.find(matches.front().centralAtom); found != locants.end())
                ending += found->second.Get() + "-";
        }
    }
    if (named.IsSubstituent()) {
        ending += GetTrivialNameAsSubstituentSuffix(named, stem);
        // Amino-acid residues: alanyl, tryptophyl, cysteinyl, the bare "aspart".
        if (isAminoAcid && EndsWithText(ending, "oyl")) {
            // The "oyl" ending is reworked for residues. "alanine" loses "ine" and takes "yl" for
            // "alanyl", and "tryptophan" loses "an" for "tryptophyl". "cysteine" is kept here and
            // loses only its "e" in JoinTrivialWord, for "cysteinyl". The aspartic and glutamic
            // stems stay bare.
            if (residueStem) {
                ending.clear();
            } else if (stem == "cysteine" || stem == "homocysteine" || stem == "asparagine" || stem == "glutamine") {
                ending = "yl";
            } else {
                if (EndsWithText(stem, "ine"))
                    stem.resize(stem.size() - 3);
                else if (EndsWithText(stem, "an"))
                    stem.resize(stem.size() - 2);
                ending = "yl";
            }
        }
    } else if (!(aminoAcidClass && (EndsWithText(stem, "e") || EndsWithText(stem, "n")))) {
        ending += GetTrivialNameSuffix(named, stem);
    }
    return JoinTrivialWord(stem, ending, isAminoAcid, aminoAcidClass);
}

// Joins stem and ending with at most one letter dropped or added. "alanine" and "ate" give
// "alaninate", because the "e" goes before a vowel, and "acet" and "nitrile" give "acetonitrile".
// y counts as a vowel on both sides of the join.
std::string SNFGAcid::JoinTrivialWord(std::string stem, const std::string& ending, bool aminoAcid, bool aminoAcidClass)
{
    // A vowel ending takes the stem's final vowel, but maleic and oleic keep theirs.
    if (((aminoAcidClass && ending == "o") || (!ending.empty() && IsInitialVowel(ending[0]))) && stem != "ole" &&
        stem != "male" && !stem.empty() && IsInitialVowel(stem.back()))
        stem.pop_back();
    // A consonant ending is joined by "o" (acetonitrile), except after an amino acid's vowel.
    const bool aminoAcidVowel = aminoAcid && (stem.empty() || IsInitialVowel(stem.back()));
    if (!aminoAcidVowel && !ending.empty() && !IsInitialVowel(ending[0]))
        stem += "o";
    return stem + ending;
}

// Gives the ending of a retained stem used as a substituent, chosen by the element that holds the
// link: carbon gives the acyl ending, and oxygen the acyl ending with "oxy". Attachment atoms of
// different elements set element to 0, which ends in 1178 unless the amino-acid branch returns
// first.
std::string SNFGAcid::GetTrivialNameAsSubstituentSuffix(const SNNamedObject& named, const std::string& stem) const
{
    const vrMolecule& mol = named.GetMolecule();
    const vrSet& attachments = named.GetAttachmentAtoms();
    int element = 0;
    for (int a = attachments.NextMem(-1); a >= 0; a = attachments.NextMem(a)) {
        const int e = SyntaxAtomElement(mol, a);
        // The first atom only supplies the element; comparing it with the starting 0 would look
        // like a mismatch.
        if (a != attachments.NextMem(-1) && e != element) {
            element = 0;
            break;
        }
        element = e;
    }
    std::string ending = "oyl";
    static const char* const ylStems[] = {"form", "acet", "oxal", "butyr", "malon", "succin", "propion", "isobutyr"};
    if (std::any_of(std::begin(ylStems), std::end(ylStems), [&](const char* s) { return stem == s; }))
        ending = "yl";
    // With both oxygens of the acid group present the acyl ending stays "oyl"; another oxygen
    // count in the substituent gives "yl".
    if (stem == "aspart" || stem == "glutam") {
        int oxygens = 0;
        for (int a = 0; a < mol.GetNA(); ++a)
            oxygens += SyntaxAtomElement(mol, a) == 8 ? 1 : 0;
        if (oxygens != 2)
            ending = "yl";
    }
    if (baseType == baseTypeAminoAcid && stem.find("picol") == std::string::npos && stem.rfind("nicot", 0) != 0) {
        // The amino nitrogen in the parent, or among the atoms of another acid group that an
        // aspartic or glutamic name took in.
        vrSet parent = named.GetAtoms();
        if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup()))
            parent += group->GetAbsorbedAtoms();
        for (int a = 0; a < mol.GetNA(); ++a)
            if (SyntaxAtomElement(mol, a) == 7 && parent.IsMem(a))
                return element == 7 ? "o" : "";
    }
    if (element == 6)
        return ending;
    // "acet" gives "acetyloxy". With several oxygens the multiplier encloses the word, as in
    // "bis(oxy)".
    if (element == 8) {
        const std::string kis = GetKisMultiplicityPrefix(attachments.Count());
        return ending + (kis.empty() ? "oxy" : kis + "(oxy)");
    }
    ThrowSNException(1178);
}

// Amino acids use locants of their own kind, but only when the principal group says that this
// structure is one. The substituents are copied into a list of non-const pointers because the
// amino-acid routine takes them so; other structures go the way of the plain acids.
std::string SNFGAminoAcid::GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                     const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                     std::map<int, SNLocant>& locants, bool duplicates) const
{
    const auto* principal = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    if (principal && principal->IsAminoAcid(named)) {
        std::vector<SNNamedObjectSubstituent*> located;
        for (const SNNamedObjectSubstituent* substituent : substituents)
            located.push_back(const_cast<SNNamedObjectSubstituent*>(substituent));
        return GetAminoAcidLocant(named, group, located, locants, duplicates);
    }
    return SNFGAcid::GetLocant(named, group, substituents, locants, duplicates);
}

// The root of the prefix is the retained word itself, looked up on the substituted form. The flags
// and sets are local, so what the lookup reports besides the word is discarded.
std::string SNFGAminoAcid::GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                                  bool&) const
{
    bool nameBaseChain = true;
    bool aminoAcid = false;
    vrSet ignoredAtoms, ignoredBonds;
    return GetTrivialName(named, matches, nameBaseChain, ignoredAtoms, ignoredBonds, true, aminoAcid, nullptr, nullptr);
}

// A substituent that consists of the aldehyde carbon alone is formyl or one of its link forms, and
// the general prefix builder writes it. The acid lookup is skipped, since there is no chain for a
// retained word to cover.
std::string SNFGAldehyde::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                         bool& nameBaseChain, vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds,
                                         bool useSubstitutedForm, bool& isAminoAcid, vrSet* outsideCoveredAtoms,
                                         SNFixedLocants** fixedLocants) const
{
    if (named.IsSubstituent() && named.GetNumAtoms() == 1 && matches.size() == 1 &&
        matches.front().centralAtom == named.GetAtoms().NextMem(-1))
        return SNFGAcid::GetSubstituentName(named, matches);
    return SNFGAcid::GetTrivialName(named, matches, nameBaseChain, ignoredStereoAtoms, ignoredStereoBonds,
                                    useSubstitutedForm, isAminoAcid, outsideCoveredAtoms, fixedLocants);
}

// ---- Ranking acid matches ----

namespace {

bool IsRankerChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

bool IsRankerHalogen(int element)
{
    return element == 9 || element == 17 || element == 35 || element == 53 || element == 85;
}

// The first atom bound to the atom, other than the one to skip, that lies in the set; -1 if none.
int FirstBoundInSet(const vrMolecule& mol, int atom, int skip, const vrSet& set)
{
    for (int i = 0; i < vrNatch(mol, atom); ++i) {
        const int x = vrAatch(mol, atom, i);
        if (x != skip && set.IsMem(x))
            return x;
    }
    return -1;
}

}  // namespace

// Counts the arms of one centre within a group. A centre outside the molecule leaves the counters
// at their initial values. With extend, centres reached through bridges are followed to the end of
// the chain, so a three-centre acid seen from one end lists the other two.
AcidRanker::AcidRanker(const vrMolecule& mol, int central, const vrSet& atoms, const SNQueryMatch* queryMatch,
                       bool extend)
    : molecule(&mol)
    , centralAtom(central)
    , match(queryMatch)
    , matchAtoms(atoms)
{
    if (central < 0 || central >= mol.GetNA())
        return;
    centralElement = mol.GetAtom(central)->GetElement();
    Classify(mol);
    // The inner rankers are built with extend false and so report direct neighbours alone; the
    // work set does the rest, and the constructors do not call each other without end.
    if (extend && linkedCentralAtoms.Count() > 0) {
        // Close the polynuclear chain: centres linked to the linked centres, and so on.
        vrSet work = linkedCentralAtoms;
        while (work.Count() > 0) {
            const int f = work.NextMem(-1);
            work.SetMem(f, false);
            if (f == central)
                continue;
            linkedCentralAtoms.SetMem(f);
            const AcidRanker next(mol, f, matchAtoms, match, false);
            // Only centres not yet listed are added to the work. The starting centre is not in the
            // list and can come back, which the test above passes over.
            const vrSet added = next.linkedCentralAtoms - linkedCentralAtoms;
            work += added;
        }
    }
    // Runs after Classify, whose count it corrects: one anionic oxygen is moved to the doubly
    // bonded ones, so the two drawings of an N-oxide rank alike.
    if (centralElement == 7 && mol.GetAtom(central)->GetCharge() == 1 && anionicChalcogens > 0) {
        // An N-oxide drawn as N+-O- counts its oxygen as doubly bonded.
        --anionicChalcogens;
        ++oxoChalcogens;
    }
}

// Sorts each arm of the centre by the chain a, b, d of group atoms that starts at it. Phosphoric
// acid gives one doubly bonded and three hydroxy chalcogens and an oxygen count of 4. The branches
// are tried in turn and the first that fits takes the arm, so their order is part of the rules.
void AcidRanker::Classify(const vrMolecule& mol)
{
    const int c = centralAtom;
    const int e = centralElement;
    bool anyBridging = false;
    auto elementOf = [&](int atom) { return atom < 0 ? 0 : mol.GetAtom(atom)->GetElement(); };
    // Nitrogen is left out on purpose: a nitrogen next to a nitrogen centre is a hydrazine-like
    // arm and not a second acid centre.
    auto centreLike = [&](int atom) { return atom >= 0 && elementOf(atom) == e && e != 7; };
    for (int i = 0; i < vrNatch(mol, c); ++i) {
        const int a = vrAatch(mol, c, i);
        if (!matchAtoms.IsMem(a))
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, c, i));
        // A neighbour of the centre's own element with three or more neighbours is a second centre
        // without a bridge; it later gives names such as "hypodiphosphoric".
        if (centreLike(a) && vrNatch(mol, a) >= 3) {
            linkedCentralAtoms.SetMem(a);
            ++directCentreLinks;
            continue;
        }
        bool bridging = false;
        int b = FirstBoundInSet(mol, a, c, matchAtoms);
        int d = -1;
        // The atom beyond the arm is another centre, so the arm is a bridge. Setting b to -1 makes
        // the arm count as an ordinary one-atom arm below, with the bridge recorded separately.
        if (b >= 0 && centreLike(b) &&
            (vrNatch(mol, b) >= 3 || (e == 6 && SNBondOrder(mol, SNFindBond(mol, a, b)) == 1))) {
            linkedCentralAtoms.SetMem(b);
            b = -1;
            bridging = true;
        } else if (b >= 0) {
            // One atom further on, the same test finds a centre behind a two-atom link such as
            // O-O.
            d = FirstBoundInSet(mol, b, a, matchAtoms);
            if (centreLike(d) && vrNatch(mol, d) >= 3) {
                linkedCentralAtoms.SetMem(d);
                d = -1;
                bridging = true;
            }
        }
        anyBridging = anyBridging || bridging;
        const int ea = elementOf(a);
        const int eb = elementOf(b);
        const int ed = elementOf(d);
        auto countElement = [&](int element, bool bridge) {
            switch (element) {
            case 8:
                ++oxygenCount;
                oxygenBridges += bridge ? 1 : 0;
                break;
            case 16:
                ++sulfurCount;
                sulfurBridges += bridge ? 1 : 0;
                break;
            case 34:
                ++seleniumCount;
                seleniumBridges += bridge ? 1 : 0;
                break;
            case 52:
                ++telluriumCount;
                telluriumBridges += bridge ? 1 : 0;
                break;
            default:
                break;
            }
        };
        // A chalcogen with nothing of the group behind it is sorted by its bond: double, single
        // with a negative charge, single without another neighbour, and single with one. A
        // bridging oxygen falls into the last class, so bridges have to be taken off when esters
        // are counted.
        if (b < 0 && IsRankerChalcogen(ea)) {
            if (order == 2)
                ++oxoChalcogens;
            else if (order == 1 && mol.GetAtom(a)->GetCharge() < 0)
                ++anionicChalcogens;
            else if (order == 1 && vrNatch(mol, a) < 2)
                ++hydroxyChalcogens;
            else if (order == 1)
                ++substitutedChalcogens;
            countElement(ea, bridging);
        } else if (IsRankerHalogen(ea)) {
            ++halogens;
            // The weights go in steps of eight, so one fluorine (512) outweighs seven chlorines
            // (448) and the heaviest step decides before the number of lighter ones.
            halogenWeight += ea == 9 ? 512 : ea == 17 ? 64 : ea == 35 ? 8 : ea == 53 ? 1 : 0;
        } else if (order == 1 && IsRankerChalcogen(ea) && IsRankerChalcogen(eb)) {
            // Two chalcogens in a row are a peroxy or similar arm. It counts once as a pair, its
            // charge is read on the outer atom, and both elements are counted.
            ++chalcogenPairs;
            if (mol.GetAtom(b)->GetCharge() < 0)
                ++anionicChalcogens;
            else
                ++substitutedChalcogens;
            countElement(ea, false);
            countElement(eb, false);
            if (bridging && eb != 84) {
                if (ea == 8 && eb == 8)
                    ++peroxyBridges;
                else
                    ++chalcogenPairBridges;
            }
        } else if (order == 1 && ea == 7 && b < 0) {
            ++aminoNitrogens;
            aminoBridges += bridging ? 1 : 0;
        } else if (order == 1 && ea == 7 && eb == 7 && d < 0) {
            ++hydrazinoNitrogens;
        } else if (b < 0 && ea == 7 && order == 2) {
            ++iminoNitrogens;
        } else if (ea == 7 && eb == 7 && order == 2) {
            ++hydrazonoNitrogens;
        } else if (ea == 7 && eb == 7 && ed == 7) {
            ++pseudohalides;
            // The same steps of eight as for the halogens, set above them: azide, cyanide,
            // isocyanide, then the isocyanates from oxygen to tellurium, whose weights are 512,
            // 64, 8 and 1.
            pseudohalideWeight += 262144;
        } else if (ea == 6 && eb == 7 && d < 0) {
            ++pseudohalides;
            pseudohalideWeight += 32768;
        } else if (ea == 7 && eb == 6 && d < 0) {
            ++pseudohalides;
            pseudohalideWeight += 4096;
        } else if (ea == 7 && eb == 6 && (ed == 8 || ed == 16 || ed == 34 || ed == 52)) {
            ++pseudohalides;
            pseudohalideWeight += ed == 8 ? 512 : ed == 16 ? 64 : ed == 34 ? 8 : 1;
        } else if (ea == 7 && order == 3) {
            ++nitrileNitrogens;
        }
    }
    // On a carbon centre a triply bonded nitrogen counts only in a bridged group; for others it
    // must not influence the ranking.
    if (e == 6 && !anyBridging)
        nitrileNitrogens = 0;
}

// A carbon or chalcogen centre with exactly one neighbour outside the group can be cited as a
// suffix on a parent. None or two such neighbours make it a separate acid or a link.
bool AcidRanker::IsSuffix() const
{
    if (centralAtom < 0 || !(centralElement == 6 || IsRankerChalcogen(centralElement)))
        return false;
    int outside = 0;
    for (int i = 0; i < vrNatch(*molecule, centralAtom); ++i)
        outside += matchAtoms.IsMem(vrAatch(*molecule, centralAtom, i)) ? 0 : 1;
    return outside == 1;
}

// An element that compares less ranks first, so "more" of a favoured arm returns true. Charged
// arms come first, then the presence of hydroxy, substituted and halogen arms, the pseudohalides,
// the nitrogens, the centre, and at last the plain counts. Two rankers that agree in everything
// are equal, which GetRankedMatches uses to share a rank.
bool AcidRanker::operator<(const AcidRanker& o) const
{
    if (anionicChalcogens != o.anionicChalcogens)
        return anionicChalcogens > o.anionicChalcogens;
    // "Has some" comes first at each of these steps.
    const std::pair<int, int> present[] = {
        {hydroxyChalcogens, o.hydroxyChalcogens},
        {substitutedChalcogens, o.substitutedChalcogens},
        {halogens, o.halogens},
    };
    // Only presence is compared here, so one hydroxy arm and three are still equal at this point;
    // their number is compared much further down.
    for (const auto& [mine, theirs] : present)
        if ((mine > 0) != (theirs > 0))
            return mine > 0;
    if (halogenWeight != o.halogenWeight)
        return halogenWeight > o.halogenWeight;
    if ((pseudohalides > 0) != (o.pseudohalides > 0))
        return pseudohalides > 0;
    if (pseudohalideWeight != o.pseudohalideWeight)
        return pseudohalideWeight > o.pseudohalideWeight;
    const std::pair<int, int> nitrogens[] = {
        {aminoNitrogens, o.aminoNitrogens},
        {hydrazinoNitrogens, o.hydrazinoNitrogens},
        {nitrileNitrogens, o.nitrileNitrogens},
    };
    for (const auto& [mine, theirs] : nitrogens)
        if ((mine > 0) != (theirs > 0))
            return mine > 0;
    const bool suffix = IsSuffix();
    const bool otherSuffix = o.IsSuffix();
    if (suffix != otherSuffix)
        return suffix;
    if (centralElement != o.centralElement) {
        if (centralElement == 6 || o.centralElement == 6)
            return centralElement == 6;
        // Two centres that are both not carbon are ordered by heteroatom seniority, the lower
        // value first.
        return GetBaseChainHeteroatomSeniority(centralElement) < GetBaseChainHeteroatomSeniority(o.centralElement);
    }
    // The count is cached in the objects because a sort compares each of them many times; a
    // negative value means that it has not been counted yet.
    if (linkedCount < 0)
        linkedCount = linkedCentralAtoms.Count();
    if (o.linkedCount < 0)
        o.linkedCount = o.linkedCentralAtoms.Count();
    if (linkedCount != o.linkedCount)
        return linkedCount > o.linkedCount;
    if (hydroxyChalcogens != o.hydroxyChalcogens)
        return hydroxyChalcogens > o.hydroxyChalcogens;
    // The one count in this part where fewer ranks first: arms with two linked chalcogens give way
    // to plain ones.
    if (chalcogenPairs != o.chalcogenPairs)
        return chalcogenPairs < o.chalcogenPairs;
    const std::pair<int, int> more[] = {
        {oxoChalcogens, o.oxoChalcogens},
        {iminoNitrogens, o.iminoNitrogens},
        {hydrazonoNitrogens, o.hydrazonoNitrogens},
        {oxygenCount, o.oxygenCount},
        {sulfurCount, o.sulfurCount},
        {seleniumCount, o.seleniumCount},
        {telluriumCount, o.telluriumCount},
    };
    for (const auto& [mine, theirs] : more)
        if (mine != theirs)
            return mine > theirs;
    return false;
}

// Sorts the matches with AcidRanker and cuts the sequence where one ranker is truly less than the
// next, so equal neighbours share a group. The stable sort keeps the incoming order within a rank.
// The rankers hold pointers into matches, which is why that vector must not change meanwhile.
std::vector<std::vector<SNQueryMatch>> SNFGAcid::GetRankedMatches(const vrMolecule& mol,
                                                                  const std::vector<SNQueryMatch>& matches) const
{
    if (matches.size() <= 1)
        return {matches};
    std::vector<AcidRanker> rankers;
    rankers.reserve(matches.size());
    for (const SNQueryMatch& match : matches)
        rankers.emplace_back(mol, match.firstAtom, match.atoms, &match, true);
    std::stable_sort(rankers.begin(), rankers.end());
    std::vector<std::vector<SNQueryMatch>> groups;
    for (size_t i = 0; i < rankers.size(); ++i) {
        if (i == 0 || rankers[i - 1] < rankers[i])
            groups.emplace_back();
        groups.back().push_back(*rankers[i].match);
    }
    return groups;
}

// Gives the letters that link the stem to what follows. Ring acids, more than two groups and
// centres outside a heteroatom chain use the multiplier prefix; other carbon centres use "o" or
// nothing, depending on the kind. Hetero centres need a link only for analogues.
std::string SNFGCarboxylicAcid::GetReplacements(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    const vrMolecule& mol = named.GetMolecule();
    const bool analog = IsFunctionalAnalog(mol, matches);
    if (SyntaxAtomElement(mol, first.centralAtom) == 6) {
        if (matches.size() > 2)
            return GetMultiplierPrefix(named, matches);
        // Two acids on benzene take the ring form too (benzene-1,4-dicarboxylic acid).
        const bool ring = named.IsCyclic() &&
            (named.GetParentBaseChain().IsBenzeneAssembly() || !named.IsBenzene() || matches.size() == 2);
        const bool offChain = !named.IsCyclic() || named.IsBenzene()
            ? IsHeterochain(named) && !named.IsMemberAtom(first.centralAtom)
            : false;
        // An analogue skips this return and takes its link from the switch, because its infix
        // comes between the stem and the ending.
        if ((ring || offChain) && !analog)
            return GetMultiplierPrefix(named, matches);
        switch (baseType) {
        case baseTypeCarbonAcidAnion:
        case baseTypeCarbonAcid:
        case baseTypeCarbonEster:
        case baseTypeImidicAcid:
        case baseTypeImidicEster:
            return {};
        case baseTypeCarbonAcidHalide:
            return analog ? "o" : "";
        default:
            return "o";
        }
    }
    if (!analog) {
        return {};
    }
    // An analogue: "o" unless the centre's only other arms are oxygens and a singly bonded
    // nitrogen.
    vrSet nitrogens, oxygens;
    const vrSet bound = vrAlpha_AA(mol, first.centralAtom) & first.memberAtoms;
    for (int a = bound.NextMem(-1); a >= 0; a = bound.NextMem(a)) {
        const int element = SyntaxAtomElement(mol, a);
        if (element == 7)
            nitrogens.SetMem(a);
        if (element == 8)
            oxygens.SetMem(a);
    }
    if (nitrogens.Count() == 0)
        return "o";
    if ((nitrogens + oxygens) == bound &&
        SNBondOrder(mol, SNFindBond(mol, first.centralAtom, nitrogens.NextMem(-1))) == 1)
        return {};
    return "o";
}

std::string SNFGCarboxylicAcid::GetSuffixFirstWord(const SNNamedObject& named,
                                                   const SNFunctionalGroupMatches& matches) const
{
    // The stem is the analogue prefix's; only the ending is the first word.
    std::string stem, ending;
    GetAcidName(named, matches, stem, ending);
    return ending;
}

// A ring, more than two groups or a centre outside a heteroatom chain puts the carbon into the
// suffix, which then reads "carbaldehyde" with the stem. On a chain the carbon is already counted,
// and "al" is enough.
std::string SNFGAldehyde::GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    if (named.IsCyclic() || matches.size() > 2 ||
        (IsHeterochain(named) && !named.IsMemberAtom(FirstMatch(matches).centralAtom)))
        return "aldehyde";
    return "al";
}

std::string SNFGAldehyde::GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                                 bool&) const
{
    // A substituent through the aldehyde carbon that carries something beyond its group is a
    // carbonyl; otherwise it is formyl (a labelled hydrogen on the carbon keeps formyl).
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    const int c = first.centralAtom;
    if (!named.IsSubstituent() || !named.GetAttachmentAtoms().IsMem(c))
        return "form";
    const vrMolecule& mol = named.GetMolecule();
    const vrSet beyond = vrAlpha_AA(mol, c) - first.memberAtoms;
    if (beyond.Count() == 0)
        return "form";
    // A labelled hydrogen is an explicit neighbour and would otherwise look like a second link on
    // the carbon.
    if (beyond.Count() == 1 && GetNonStandardIsotopes(mol, 1).IsMem(beyond.NextMem(-1)))
        return "form";
    return "carbon";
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

// ---- Acid names by central element ----

namespace {

// Nitrogen match atoms single-bonded to the centre with no other neighbour in the group.
int AminoArms(const vrMolecule& mol, int central, const vrSet& atoms)
{
    int arms = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        if (SyntaxAtomElement(mol, a) != 7)
            continue;
        const int bond = SNFindBond(mol, central, a);
        if (bond < 0 || SNBondOrder(mol, bond) != 1)
            continue;
        bool alone = true;
        for (int i = 0; i < vrNatch(mol, a); ++i) {
            const int x = vrAatch(mol, a, i);
            // A group neighbour other than the centre means that the nitrogen goes on to another
            // atom, as in a hydrazide, and does not count as an amino arm.
            alone = alone && (x == central || !atoms.IsMem(x));
        }
        arms += alone ? 1 : 0;
    }
    return arms;
}

// A polynuclear acid whose centres carry other than the plain oxygen arms, or that is esterified
// on more than one centre, has no name here.
void CheckPolynuclearAcid(const vrMolecule& mol, int central, const vrSet& matchAtoms, const vrSet& linked)
{
    vrSet centres = linked;
    centres.SetMem(central);
    vrSet work = matchAtoms;
    work.SetMem(central);
    const bool pair = centres.Count() == 2;
    int acidic = 0;
    int esterified = 0;
    for (int m = centres.NextMem(-1); m >= 0; m = centres.NextMem(m)) {
        const AcidRanker r(mol, m, work, nullptr, true);
        acidic += r.hydroxyChalcogens + r.anionicChalcogens;
        // A bridge atom is singly bonded and has a second neighbour, so the ranker counts it as
        // substituted. Taking the bridges off leaves the arms that are really esterified.
        esterified += r.substitutedChalcogens -
            (r.oxygenBridges + r.sulfurBridges + r.seleniumBridges + r.telluriumBridges + r.peroxyBridges +
             r.chalcogenPairBridges);
        // With two centres, a replacement may sit in the bridge, so bridge atoms are taken off
        // these counts and what remains refuses the name. With three or more centres the second
        // list is used, and there a replaced bridge refuses it too.
        const int pairCounts[] = {r.sulfurCount - r.sulfurBridges,
                                  r.seleniumCount - r.seleniumBridges,
                                  r.telluriumCount - r.telluriumBridges,
                                  r.chalcogenPairs - r.peroxyBridges,
                                  r.aminoNitrogens - r.aminoBridges,
                                  r.halogens,
                                  r.hydrazinoNitrogens,
                                  r.hydrazonoNitrogens,
                                  r.iminoNitrogens,
                                  r.nitrileNitrogens,
                                  r.pseudohalides,
                                  r.chalcogenPairBridges};
        const int chainCounts[] = {r.sulfurCount,        r.seleniumCount,  r.telluriumCount,   r.chalcogenPairs,
                                   r.aminoNitrogens,     r.halogens,       r.pseudohalides,    r.hydrazinoNitrogens,
                                   r.hydrazonoNitrogens, r.iminoNitrogens, r.nitrileNitrogens, r.chalcogenPairBridges};
        if (pair ? std::any_of(std::begin(pairCounts), std::end(pairCounts), [](int n) { return n > 0; })
                 : std::any_of(std::begin(chainCounts), std::end(chainCounts), [](int n) { return n > 0; }))
            ThrowSNException(1211);
    }
    // The totals run over all centres, so two ester groups refuse the name wherever they sit,
    // provided that at least two acidic arms remain beside them.
    if (esterified >= 2 && acidic >= 2)
        ThrowSNException(1213);
}

// Valence limits of some metal acid rows.
enum class AcidValenceLimit { none, titanium, zirconium, rhenium };

// One row for each pattern of a centre: the element and both bond counts have to match exactly, so
// the order of the rows does not matter while no two share all three values.
struct SimpleAcidStem {
    int element;
    int d;  // double bonds to the group's atoms
    int s;  // single bonds
    const char* stem;
    bool lower;  // "ous"/"ite" rather than "ic"/"ate"
    // Rows without a limit leave this out and are not checked against the valence.
    AcidValenceLimit limit = AcidValenceLimit::none;
};

// Zinc and every element without a row have no acid name.
constexpr SimpleAcidStem kSimpleAcidStems[] = {
    {5, 1, 1, "metabor", false},
    {5, 0, 1, "borin", false},
    {5, 0, 2, "boron", false},
    {5, 0, 3, "bor", false},
    {13, 1, 1, "alumin", false},
    {31, 1, 1, "gall", false},
    {14, 0, 4, "silic", false},
    {22, 1, 2, "titan", false, AcidValenceLimit::titanium},
    {22, 2, 2, "titan", false, AcidValenceLimit::titanium},
    {23, 1, 3, "orthovanad", false},
    {23, 2, 1, "vanad", false},
    {41, 2, 1, "niob", false},
    {73, 2, 1, "tantal", false},
    {24, 1, 2, "chrom", true},
    {24, 2, 2, "chrom", false},
    {25, 2, 2, "mangan", false},
    {25, 3, 1, "permangan", false},
    {40, 1, 2, "zircon", false, AcidValenceLimit::zirconium},
    {50, 1, 2, "stann", false, AcidValenceLimit::zirconium},
    {42, 2, 2, "molybd", false},
    {74, 2, 2, "tungst", false},
    {44, 3, 2, "ruthen", false},
    {44, 3, 1, "perruthen", false},
    {75, 3, 1, "perrhen", false, AcidValenceLimit::rhenium},
};

int BondOrderSum(const vrMolecule& mol, int atom)
{
    int sum = 0;
    for (int i = 0; i < vrNatch(mol, atom); ++i)
        sum += SNBondOrder(mol, vrBatch(mol, atom, i));
    return sum;
}

}  // namespace

std::string SNFGAcid::GetAcidName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                  std::string& stem, std::string& ending) const
{
    return GetAcidNameOf(named.GetMolecule(), FirstMatch(matches), &named, stem, ending);
}

// Derives stem and ending from the centre's element and its bonds to the group. Two double and two
// single bonds on sulfur give "sulfur" and "ic", for sulfuric acid; with one single bond it is
// "sulfon". The ending is "ate" or "ite" for ester kinds. named may be null; patterns without a
// row throw.
std::string SNFGAcid::GetAcidNameOf(const vrMolecule& mol, const SNFunctionalGroupMatch& first,
                                    const SNNamedObject* named, std::string& stem, std::string& ending) const
{
    const int c = first.centralAtom;
    const bool substituentNamed = named && named->IsSubstituent();
    const int element = SyntaxAtomElement(mol, c);
    if (baseType == baseTypeHeteroPseudoHalide && IsHalogenElement(element))
        ThrowSNException(1173);
    stem.clear();
    ending.clear();
    const std::string higher = IsEster() ? "ate" : "ic";
    const std::string lower = IsEster() ? "ite" : "ous";
    if (element == 0) {
        // No centre: named as a carbon acid without a stem.
        ending = higher;
        return ending;
    }
    const vrSet& atoms = first.memberAtoms;
    const AcidRanker ranker(mol, c, atoms, nullptr, true);
    const vrSet& linked = ranker.linkedCentralAtoms;
    if (linked.Count() > 0)
        CheckPolynuclearAcid(mol, c, atoms, linked);
    int s = 0;
    int d = 0;
    int t = 0;
    // Only bonds to group atoms are counted, so a carbon on the sulfur of a sulfonic acid does not
    // count as a single arm.
    for (int i = 0; i < vrNatch(mol, c); ++i) {
        if (!atoms.IsMem(vrAatch(mol, c, i)))
            continue;
        const int order = SNBondOrder(mol, vrBatch(mol, c, i));
        s += order == 1 ? 1 : 0;
        d += order == 2 ? 1 : 0;
        t += order == 3 ? 1 : 0;
    }
    int h = vrNumImplicitHydrogens(mol, c);
    const int charge = ChargeOf(mol, c);
    const int valence = vrValence(mol, c);
    // refuse throws and does not return, so the code after a call to it, such as the use of row
    // further down, is reached for accepted patterns only.
    auto refuse = [](int code) { ThrowSNException(code); };
    auto set = [&](const std::string& st, const std::string& en) {
        stem = st;
        ending = en;
    };
    switch (element) {
    case 6:
        if (!SNIsCarbonAcidKind(baseType)) {
            set("", higher);
            break;
        }
        {
            int nitrogens = 0;
            int nitrogen = -1;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                if (SyntaxAtomElement(mol, a) == 7) {
                    ++nitrogens;
                    nitrogen = a;
                }
            // One single and one triple bond are N-C≡N-type centres, the cyanic acid pattern. Two
            // double bonds with one nitrogen are the isocyanic pattern, whose ending turns into
            // "ate" when that nitrogen has a negative charge.
            if (s == 1 && t == 1)
                set("cyan", higher);
            else if (d == 2 && nitrogens == 1)
                set("isocyan", ChargeOf(mol, nitrogen) == -1 ? "ate" : higher);
            else if (AminoArms(mol, c, atoms) == 1)
                set("carbam", higher);
            else
                set("carbon", higher);
        }
        break;
    case 7:
        stem = d == 0 && s == 3 ? "azon" : d == 0 && s == 2 ? "azin" : "nitr";
        // Nitrous acid, HO-N=O, has no charge, one single and one double bond and takes the lower
        // ending. Nitric acid is drawn with N+, two single bonds and one double, and takes the
        // higher one.
        if (charge == 0 && s == 1 && d == 1)
            ending = lower;
        else if (charge == 1 && ((s == 2 && d == 1) || (s == 3 && d == 0) || (s == 2 && d == 0)))
            ending = higher;
        else
            refuse(1183);
        break;
    case 9:
    case 17:
    case 35:
    case 53: {
        std::string x = GetHalogenSubstitutionName(element);
        if (!x.empty())
            x.pop_back();
        // The number of double bonds selects the member of the series. For chlorine none gives
        // "hypochlorous", one "chlorous", two "chloric" and three "perchloric". The stem is the
        // substitution prefix without its last letter.
        if (s == 1 && d == 0)
            set("hypo" + x, lower);
        else if (s == 1 && d == 1)
            set(x, lower);
        else if (s == 1 && d == 2)
            set(x, higher);
        else if (s == 1 && d == 3)
            set("per" + x, higher);
        else if (element == 53 && s == 5 && d == 1)
            set("orthoper" + x, higher);
        else
            refuse(1183);
        break;
    }
    case 15:
    case 33:
    case 51: {
        stem = element == 15 ? "phosph" : element == 33 ? "ars" : "stib";
        ending = higher;
        // A substituent centre with one double and one single arm is read as if it had three
        // single ones, because its links to the parent are not among the group's bonds; the stem
        // then ends in "or".
        const int sp = substituentNamed && d == 1 && s == 1 ? 3 : s;
        if (substituentNamed && h == 0)
            h = BondOrderSum(mol, c) == 3 ? 2 : 0;
        // The empty branch is deliberate: three or more double bonds leave the bare stem with the
        // higher ending and do not fall into the branch for none.
        if (d >= 3) {
        } else if (d == 2) {
            stem += sp == 1 ? "en" : "";
        } else if (d == 1) {
            if (sp == 0 || sp == 3) {
                stem += "or";
            } else if (sp == 2) {
                stem += "on";
            } else if (sp == 1) {
                if (BondOrderSum(mol, c) == 3 && HydrogenCount(mol, c) == 0) {
                    const int chalcogens =
                        ranker.oxygenCount + ranker.sulfurCount + ranker.seleniumCount + ranker.telluriumCount;
                    if (ranker.hydroxyChalcogens == 0 && ranker.oxoChalcogens == 1 && chalcogens == 1) {
                        const int chalcogen = ranker.sulfurCount == 1 ? 16
                            : ranker.seleniumCount == 1               ? 34
                            : ranker.telluriumCount == 1              ? 52
                                                                      : 8;
                        // The centre holds one doubly bonded chalcogen and nothing acidic. The
                        // text is the base name, "xo" and the stem, with "anyl" as the ending; for
                        // oxygen it reads "oxophosphanyl".
                        stem = GetChalcogenBaseName(chalcogen) + (chalcogen == 8 ? "oxo" : "xo") + stem;
                        ending = "anyl";
                        // The stem names the replacing chalcogen: no infix repeats it.
                        if (named)
                            named->UseAnalogInfix(false);
                    } else {
                        stem += "en";
                        ending = lower;
                    }
                } else {
                    stem += "in";
                }
            } else {
                refuse(1183);
            }
        } else {
            if (sp == 1) {
                stem += "in";
                ending = lower;
            } else if (sp == 2) {
                stem += "on";
                ending = lower;
            } else if (sp == 3) {
                stem += element == 15 ? "or" : "en";
                // A centre with further bonds outside the group returns an empty name. stem and
                // ending keep what has been set so far, so the return value has to be read and not
                // only the two outputs.
                if (valence >= 4)
                    return {};
                ending = lower;
            } else {
                refuse(1183);
            }
        }
        break;
    }
    case 16:
    case 34:
    case 52:
        stem = element == 16 ? "sulf" : element == 34 ? "selen" : "tellur";
        ending = higher;
        if (d == 2 && s == 2) {
            // "sulfam" only for sulfamic acid's one amino nitrogen: a group with more nitrogens
            // keeps "sulfur" before its infixes ("sulfuramidimidic").
            if (element == 16) {
                int nitrogens = 0;
                for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                    nitrogens += SyntaxAtomElement(mol, a) == 7 ? 1 : 0;
                stem += nitrogens == 1 && AminoArms(mol, c, atoms) == 1 ? "am" : "ur";
            }
        } else if (d == 2) {
            stem += "on";
        } else if (d == 1 && s == 2) {
            // Sulfur takes "sulfur" for "sulfurous"; selenium and tellurium keep their short stems
            // with the same ending.
            if (element == 16)
                stem = "sulfur";
            ending = lower;
            if (valence >= 5)
                refuse(1036);
        } else if (d == 1 && s <= 1) {
            stem += "in";
        } else if (d == 0 && s == 1) {
            stem += "en";
        } else if (d == 0 && s == 2) {
            stem += "oxyl";
        } else {
            refuse(1183);
        }
        break;
    default: {
        // The boron and metal acids: one stem per bond pattern.
        const auto row =
            std::find_if(std::begin(kSimpleAcidStems), std::end(kSimpleAcidStems),
                         [&](const SimpleAcidStem& r) { return r.element == element && r.d == d && r.s == s; });
        if (row == std::end(kSimpleAcidStems))
            refuse(element == 14 ? 1070 : 1183);
        // The titanium limit refuses a centre that has more valence than its bonds to the group
        // account for, which means that something else is attached. The other two limits compare
        // the total valence with a fixed number.
        if ((row->limit == AcidValenceLimit::titanium && valence > s + 2 * d + 3 * t) ||
            (row->limit == AcidValenceLimit::rhenium && valence >= 8))
            refuse(1039);
        if (row->limit == AcidValenceLimit::zirconium && valence > 3 * t + 4)
            refuse(1036);
        set(row->stem, row->lower ? lower : higher);
    }
    }
    if (linked.Count() > 0) {
        // linked leaves out the centre itself, so one is added: one linked phosphorus gives
        // "diphosphor". With exactly two centres the kind of link is put in front: "hypo" for a
        // direct bond, "seleno", "telluro", "imino" or "peroxy" for a bridge. A plain oxygen
        // bridge adds nothing.
        stem = GetMultiplicityPrefix(linked.Count() + 1, false) + stem;
        if (linked.Count() == 1) {
            if (ranker.directCentreLinks == 1)
                stem = "hypo" + stem;
            else if (ranker.seleniumBridges == 1)
                stem = "seleno" + stem;
            else if (ranker.telluriumBridges == 1)
                stem = "telluro" + stem;
            else if (ranker.aminoBridges == 1)
                stem = "imino" + stem;
            else if (ranker.peroxyBridges == 1)
                stem = "peroxy" + stem;
        }
        // Two directly linked sulfurs have a stem of their own, which replaces the one that has
        // just been built and gives "dithionic".
        if (stem == "hypodisulfur")
            stem = "dithion";
    }
    const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(named);
    if (!stem.empty() && substituent && named->GetAttachmentAtoms().Count() == 1) {
        // The hydrogens a substituent centre keeps beyond its free valences.
        const int o = substituent->GetBaseBondOrder(named->GetAttachmentAtoms().NextMem(-1));
        const int p = ParentAttachmentCount(*named);
        // Hydrogens beyond those that the links to the parent use up are cited as "hydro". Two or
        // more after one link bond is taken off get a multiplier, for "dihydro".
        if (h - o * p > 0) {
            stem = "hydro" + stem;
            if (h - o >= 2)
                stem = GetMultiplicityPrefix(h - o, false) + stem;
        }
    }
    return stem + ending;
}

namespace {

// Whether any arm of the acid group, other than the centre, hangs on its partner by a single
// bond: the partner is the centre, or the one group atom bound to the arm.
bool HasSingleArm(const vrMolecule& mol, const SNFunctionalGroupMatch& match)
{
    const int c = match.centralAtom;
    vrSet others = match.memberAtoms;
    if (c >= 0)
        others.SetMem(c, false);
    for (int a = others.NextMem(-1); a >= 0; a = others.NextMem(a)) {
        int partner = c;
        if (c < 0 || SNFindBond(mol, a, c) < 0) {
            const vrSet bound = vrAlpha_AA(mol, a) & others;
            // An arm that is not on the centre has to hang on exactly one other group atom; with
            // none or several, no single partner bond can be read, and 1187 is raised.
            if (bound.Count() != 1)
                ThrowSNException(1187);
            partner = bound.NextMem(-1);
        }
        if (SNBondOrder(mol, SNFindBond(mol, a, partner)) == 1)
            return true;
    }
    return false;
}

}  // namespace

// Chooses between the acyl and the acid prefix. A sulfur whose arms are all doubly bonded returns
// "sulfon", which becomes "sulfonyl". With a singly bonded arm such as OH the word is "sulfo",
// complete in itself, and useYl is cleared.
std::string SNFGChalcogenAcid::GetSubstituentRootName(const SNNamedObject& named,
                                                      const SNFunctionalGroupMatches& matches, bool& useYl) const
{
    std::string stem, ending;
    GetAcidName(named, matches, stem, ending);
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(&named);
    const vrSet& attachment = SyntaxAttachmentAtoms(named);
    // A singly bound centre without hydrogen receives "hydro" here, before the arms are examined,
    // so both return paths carry it.
    if (substituent && ParentAttachmentCount(named) == 1 && attachment.Count() == 1 &&
        substituent->GetBaseBondOrder(attachment.NextMem(-1)) == 1 && first.centralAtom >= 0 &&
        HydrogenCount(mol, first.centralAtom) == 0)
        stem = "hydro" + stem;
    if (!HasSingleArm(mol, first))
        return stem;
    useYl = false;
    return stem == "sulfon" ? "sulfo" : stem + "o";
}

// The same choice for the other centres. For phosphorus only two stems have an acid prefix:
// "phosphor" gives "phospho" and "phosphon" gives "phosphono"; the rest raise 1204. Other elements
// add "o" to their stem.
std::string SNFGHeteroAcid::GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                                   bool& useYl) const
{
    std::string stem, ending;
    GetAcidName(named, matches, stem, ending);
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    if (!HasSingleArm(mol, first))
        return stem;
    useYl = false;
    if (SyntaxAtomElement(mol, first.centralAtom) == 15) {
        if (stem == "phosphor")
            return "phospho";
        if (stem == "phosphon")
            return stem + "o";
        ThrowSNException(1204);
    }
    return stem + "o";
}

namespace {

// An anion's own suffix as a prefix root: "sulfonate" gives "sulfonato".
std::string AnionRoot(const std::string& suffix, bool& useYl)
{
    if (suffix.size() < 5 || suffix.compare(suffix.size() - 2, 2, "te") != 0)
        ThrowSNException(1176);
    useYl = false;
    return suffix.substr(0, suffix.size() - 1) + "o";
}

}  // namespace

std::string SNFGChalcogenAcidAnion::GetSubstituentRootName(const SNNamedObject& named,
                                                           const SNFunctionalGroupMatches& matches, bool& useYl) const
{
    return AnionRoot(GetParentSuffixName(named, matches), useYl);
}

std::string SNFGHeteroAcidAnion::GetSubstituentRootName(const SNNamedObject& named,
                                                        const SNFunctionalGroupMatches& matches, bool& useYl) const
{
    return AnionRoot(GetParentSuffixName(named, matches), useYl);
}

namespace {

// The cited name of a substituent on an ester chalcogen; "hydrogen" for the acid's own.
std::string EsterGroupName(const SNParentSubstituent& substituent) { return substituent.GetStructureName(); }

// The matches of the parent's own principal group and of its duplicates', in that order.
std::vector<const SNFunctionalGroup*> EsterGroupsOf(const SNParentHydride& parent)
{
    std::vector<const SNFunctionalGroup*> groups;
    // Entries can be null, for a parent without a functional group or a missing chain, and the
    // positions follow the parent and its duplicates. Readers have to test each entry.
    groups.push_back(dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup()));
    for (const SNParentHydride* chain : parent.GetDuplicateChains())
        groups.push_back(chain ? dynamic_cast<const SNFunctionalGroup*>(chain->GetPrincipalGroup()) : nullptr);
    return groups;
}

// True when the central atoms the attachment atoms sit on pair off as copies of one another
// across the duplicates of a multiplied parent.
bool EsterAtomsAreCopies(const SNNamedObject& named, const vrSet& attachments)
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    vrSet recorded;
    for (int h = attachments.NextMem(-1); h >= 0; h = attachments.NextMem(h))
        for (const SNFunctionalGroup* group : EsterGroupsOf(parent)) {
            if (!group)
                continue;
            for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches())
                if (match.memberAtoms.IsMem(h)) {
                    // Two attachment atoms on one centre cannot be copies of each other in
                    // different units.
                    if (recorded.IsMem(match.centralAtom))
                        return false;
                    recorded.SetMem(match.centralAtom);
                }
        }
    if (recorded.Count() == 0)
        return true;
    const vrMolecule& mol = named.GetMolecule();
    // Symmetry is perceived only after the cheap checks, because it runs over the whole molecule.
    const vrSymmetry symmetry(mol, 0, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                              static_cast<const vrSetArray*>(nullptr), static_cast<const vrSetArray*>(nullptr));
    symmetry.Perceive();
    while (recorded.Count() > 0) {
        bool removed = false;
        for (int c = recorded.NextMem(-1); c >= 0 && !removed; c = recorded.NextMem(c)) {
            vrSet equivalents;
            const int orbit = symmetry.AtomsOrbitNumber(c);
            for (int a = 0; a < mol.GetNA(); ++a)
                if (a != c && symmetry.AtomsOrbitNumber(a) == orbit)
                    equivalents.SetMem(a);
            // The parent may know equivalents that the symmetry classes do not show, so both
            // sources are joined.
            if (const vrSet* silent = parent.GetSilentMultiplicativeEquivalentAtoms(c))
                equivalents += *silent;
            vrSet others = recorded;
            others.SetMem(c, false);
            if (!equivalents.Intersects(others))
                continue;
            // Removes a centre together with its partners. The search then starts afresh, since
            // the set being walked has changed. A pass that removes nothing means that a centre
            // has no partner, and the answer is false.
            recorded -= equivalents;
            recorded.SetMem(c, false);
            removed = true;
        }
        if (!removed)
            return false;
    }
    return true;
}

}  // namespace

// Works out which ester group sits on which acid group. The locant can consist of element symbols,
// for mixed chalcogens, copies and anions, of the acid's number, or of a symbol with the number
// raised. An empty text means that the name is clear without it.
std::string SNFGCarboxylicEster::GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                           const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                           std::map<int, SNLocant>& locants, bool duplicates) const
{
    if (!group)
        return {};
    std::string acid = SNFGAcid::GetLocant(named, group, substituents, locants, duplicates);
    if (!acid.empty())
        return acid;
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatches& matches = group->GetFunctionalMatches();
    if (matches.empty())
        return {};
    // Reset beforehand and filled by the call; the call's own result is not needed here.
    bool mixed = false;
    IsMixedFunctionalAnalog(mol, matches, mixed);
    const SNParentHydride& parent = named.GetParentBaseChain();
    const int d = static_cast<int>(parent.GetDuplicateChains().size());
    // s: the ester groups on the chalcogens, the acid's own hydrogens left out.
    group->FindSubstituents(parent);
    int s = 0;
    for (const SNParentSubstituent* substituent : group->GetSubstituents()) {
        if (!substituent || substituent->IsIsotopicHydrogen())
            continue;
        const vrSet& at = substituent->GetParentAttachmentAtoms();
        // Counts attachment atoms and not substituents, so a group that bridges two ester oxygens
        // counts twice. The acid's own hydrogens are named "hydrogen" and are left out.
        for (int a = at.NextMem(-1); a >= 0; a = at.NextMem(a))
            if (GetChalcogenSet().IsMem(SyntaxAtomElement(mol, a)) && EsterGroupName(*substituent) != "hydrogen")
                ++s;
    }
    bool anion = false;
    const vrSet& firstAtoms = matches.front().memberAtoms;
    for (int a = firstAtoms.NextMem(-1); a >= 0 && !anion; a = firstAtoms.NextMem(a))
        anion = ChargeOf(mol, a) < 0;
    const bool z = anion && s > 0 && d == 0;
    // A negatively charged oxygen takes up one of the acid groups, so it is counted as one more
    // occupied place before the totals are compared.
    if (z)
        ++s;
    const int t = s * (d + 1);
    const int n = static_cast<int>(substituents.size());
    const int m = static_cast<int>(matches.size());
    bool numeric = false;
    // With two matches, two ester groups and one unit, t is 2. If both groups were passed in, n is
    // 2 as well and no numbers are needed. If only one was passed, n is 1, and numbers tell which
    // acid group it is on.
    if (t == n && s == m)
        numeric = false;
    else if (m >= 2 && (named.HasNonPrincipalSubstituents() || (t != n && named.GetNumAtoms() >= 1)))
        numeric = true;
    else
        numeric = z;
    if (!numeric && !mixed)
        return {};
    std::map<std::string, int> names;
    for (const SNNamedObjectSubstituent* substituent : substituents) {
        if (!substituent || substituent->GetParentAttachmentAtoms().Count() == 0)
            continue;
        if (GetChalcogenSet().IsMem(SyntaxAtomElement(mol, substituent->GetParentAttachmentAtoms().NextMem(-1))))
            ++names[EsterGroupName(*substituent)];
    }
    // One kind of ester group needs no locant.
    if (names.empty() || (names.size() == 1 && !anion && t == n && !mixed && named.GetNumAtoms() >= 1))
        return {};
    SNLocantMatchMap byLocant;
    // Keyed by the locant of the atom that bears the acid group; the loop below takes the first
    // entry whose atoms meet the ester group.
    if (numeric)
        for (const SNFunctionalGroupMatch& match : matches)
            byLocant.emplace(named.GetAtomLocant(match.attachmentAtom), match);
    int c = matches.front().centralAtom;
    std::multimap<std::string, std::string> entries;
    for (const SNNamedObjectSubstituent* substituent : substituents) {
        if (!substituent)
            continue;
        const vrSet& at = substituent->GetParentAttachmentAtoms();
        if (at.Count() == 0)
            continue;
        const bool copies = d > 0 && EsterAtomsAreCopies(named, at);
        int j = 0;
        // j counts the attachment atoms of one substituent and supplies its primes, so a group on
        // two oxygens has the second marked with one prime.
        for (int h = at.NextMem(-1); h >= 0; h = at.NextMem(h), ++j) {
            std::string key, display;
            for (const SNFunctionalGroupMatch& match : matches)
                if (match.centralAtom >= 0 && SNFindBond(mol, match.centralAtom, h) >= 0) {
                    c = match.centralAtom;
                    break;
                }
            if (mixed || copies || anion) {
                std::string text = "<i>";
                bool bridged = false;
                // h is neither the centre nor bonded to it, so there is an atom in between, as in
                // a peroxy ester. Its symbol is written first, which makes the two oxygens read as
                // OO.
                if (h != c && SNFindBond(mol, h, c) < 0)
                    for (int i = 0; c >= 0 && i < vrNatch(mol, c) && !bridged; ++i) {
                        const int b = vrAatch(mol, c, i);
                        if (SNFindBond(mol, b, h) >= 0) {
                            text += GetElementSymbol(SyntaxAtomElement(mol, b));
                            bridged = true;
                        }
                    }
                if (mixed || copies || bridged) {
                    const std::string& symbol = GetElementSymbol(SyntaxAtomElement(mol, h));
                    display += text + symbol + "</i>";
                    key += symbol;
                }
            }
            key += std::string(static_cast<size_t>(j), '\'');
            display += std::string(static_cast<size_t>(j), '\'');
            if (numeric)
                for (const auto& [locant, match] : byLocant) {
                    if (!match.memberAtoms.Intersects(at) || locant.Get().empty())
                        continue;
                    // The number stands alone when nothing precedes it and is raised when it
                    // follows an element symbol.
                    key += locant.Get();
                    display += display.empty() ? locant.Get() : "<sup>" + locant.Get() + "</sup>";
                    break;
                }
            if (display.empty())
                continue;
            if (at.Count() == 1) {
                std::string primes;
                for (const SNParentHydride* chain : parent.GetDuplicateChains()) {
                    // One more prime for each duplicate, up to the one whose group holds the atom,
                    // which marks the unit by its place in the list. Atoms of the parent's own
                    // group get none.
                    primes += "'";
                    const auto* other =
                        chain ? dynamic_cast<const SNFunctionalGroup*>(chain->GetPrincipalGroup()) : nullptr;
                    if (!other)
                        continue;
                    const SNFunctionalGroupMatches& copies = other->GetFunctionalMatches();
                    if (std::any_of(copies.begin(), copies.end(), [&](const SNFunctionalGroupMatch& match) {
                            return match.memberAtoms.Intersects(at);
                        })) {
                        key += primes;
                        display += primes;
                        break;
                    }
                }
            }
            // The key holds the same text without markup, so that sorting follows symbols, primes
            // and numbers and not the tags. Entries with equal keys are all kept.
            entries.emplace(key, display);
        }
    }
    std::string text;
    for (const auto& [key, display] : entries)
        text += (text.empty() ? "" : ",") + display;
    return text;
}

// A carbonic ester has its arms on one carbon, so numbers have nothing to tell apart. Locants are
// needed only when different chalcogens carry the groups.
std::string SNFGCarbonEster::GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                       const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                       std::map<int, SNLocant>& locants, bool duplicates) const
{
    bool mixed = false;
    if (!group || !IsMixedFunctionalAnalog(named.GetMolecule(), group->GetFunctionalMatches(), mixed))
        return {};
    return SNFGCarboxylicEster::GetLocant(named, group, substituents, locants, duplicates);
}

// Of the hetero ester kinds only phosphorus has a base form here; the others raise 1177.
std::string SNFGHeteroEster::GetBaseSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&) const
{
    if (baseType == baseTypePhosphorusEster)
        return "yl";
    ThrowSNException(1177);
}

std::string SNFGCarboxylicEster::GetSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&,
                                                        bool&) const
{
    ThrowSNException(1179);
}

bool SNFGAcid::AllowedCharge(int element, int charge) const
{
    // The acid anions (kinds 2 to 14) carry their charge on a chalcogen.
    if (baseType >= baseTypeCarboxylicAcidAnion && baseType <= baseTypeHeteroAcidAnion)
        return charge == -1 && GetChalcogenSet().IsMem(element);
    return charge == 0;
}

// ---- Acid halides and pseudohalides ----

namespace {

// The members of the first match of these elements, the centre left out.
vrSet HalideMembersOf(const vrMolecule& mol, const SNFunctionalGroupMatch& match, const vrSet& elements)
{
    vrSet found;
    for (int a = match.memberAtoms.NextMem(-1); a >= 0; a = match.memberAtoms.NextMem(a))
        if (a != match.centralAtom && elements.IsMem(SyntaxAtomElement(mol, a)))
            found.SetMem(a);
    return found;
}

// "dichloride", "bromide chloride": each word once, in text order, with its count's prefix.
std::string JoinHalideWords(const std::map<std::string, int>& counts)
{
    std::string text;
    // The words come in alphabetical order from the map, before the multipliers are added, so
    // "dichloride" is sorted under c.
    for (const auto& [word, count] : counts)
        text += (text.empty() ? "" : " ") + GetMultiplicityPrefix(count, false) + word;
    return text;
}

// The doubly bonded chalcogen, imino and hydrazono arms of the centre.
int HalideDoubleArms(const AcidRanker& ranker)
{
    return ranker.oxoChalcogens + ranker.iminoNitrogens + ranker.hydrazonoNitrogens;
}

AcidRanker HalideRanker(const vrMolecule& mol, const SNFunctionalGroupMatch& match)
{
    // With extend on, the linked centres are collected too; the halide methods read the arm
    // counts.
    return AcidRanker(mol, match.centralAtom, match.memberAtoms, nullptr, true);
}

}  // namespace

std::string SNFGCarboxylicAcidHalide::GetSuffixFirstWord(const SNNamedObject& named,
                                                         const SNFunctionalGroupMatches& matches) const
{
    // A carbon with two arms and no hydrogen is the centre of a carbonic halide ("carbonic").
    const vrMolecule& mol = named.GetMolecule();
    const int c = FirstMatch(matches).centralAtom;
    if (SyntaxAtomElement(mol, c) == 6 && vrNatch(mol, c) == 2 && HydrogenCount(mol, c) == 0)
        return "ic";
    return "yl";
}

std::string SNFGCarboxylicAcidHalide::GetSuffixSecondWord(const SNNamedObject& named,
                                                          const SNFunctionalGroupMatches& matches) const
{
    // Only the first match's halogens are read; each counts once per match.
    const vrMolecule& mol = named.GetMolecule();
    const vrSet halogens = HalideMembersOf(mol, FirstMatch(matches), GetHalogenSet());
    std::map<std::string, int> counts;
    for (int a = halogens.NextMem(-1); a >= 0; a = halogens.NextMem(a))
        counts[GetHalogenFunctionalClassName(SyntaxAtomElement(mol, a))] += static_cast<int>(matches.size());
    return JoinHalideWords(counts);
}

// Puts the halogen's prefix in front of the acid stem and lets the caller add "yl". For a
// carboxylic chloride the stem is empty, "carbon" takes its place, and the prefix becomes
// "chlorocarbonyl".
std::string SNFGCarboxylicAcidHalide::GetSubstituentRootName(const SNNamedObject& named,
                                                             const SNFunctionalGroupMatches& matches, bool&) const
{
    const vrSet halogens = HalideMembersOf(named.GetMolecule(), FirstMatch(matches), GetHalogenSet());
    if (halogens.Count() == 0)
        return {};
    const std::string prefix = GetHalogenSubstitutionName(SyntaxAtomElement(named.GetMolecule(), halogens.NextMem(-1)));
    std::string stem, ending;
    GetAcidName(named, matches, stem, ending);
    return prefix + (stem.empty() ? "carbon" : stem);
}

// A chalcogen with two double arms and two pseudohalide or amino arms, or a phosphorus with one
// double arm and three pseudohalides, has no place left for an acid function and takes the acyl
// word. The other patterns are handled as for plain halides.
std::string SNFGPseudoHalide::GetSuffixFirstWord(const SNNamedObject& named,
                                                 const SNFunctionalGroupMatches& matches) const
{
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    const AcidRanker ranker = HalideRanker(mol, first);
    const int element = SyntaxAtomElement(mol, first.centralAtom);
    if (IsChalcogen(element) && HalideDoubleArms(ranker) == 2 && ranker.pseudohalides + ranker.aminoNitrogens == 2)
        return GetReplacements(named, matches) + "yl";
    if (element == 15 && HalideDoubleArms(ranker) == 1 && ranker.pseudohalides == 3)
        return GetReplacements(named, matches) + "yl";
    return SNFGCarboxylicAcidHalide::GetSuffixFirstWord(named, matches);
}

std::string SNFGPseudoHalide::GetSuffixSecondWord(const SNNamedObject& named,
                                                  const SNFunctionalGroupMatches& matches) const
{
    // Every match's arms count: the chain of up to three group atoms from the centre decides.
    struct Arm {
        // The elements of the arm from the centre outwards; 0 stands for no group atom at that
        // place, which matches what the reading code sets when the chain ends.
        int a, b, d;
        const char* word;
    };
    static const Arm arms[] = {
        {7, 7, 7, "azide"},
        {6, 7, 0, "cyanide"},
        {7, 6, 0, "isocyanide"},
        {7, 6, 8, "isocyanate"},
        {7, 6, 16, "isothiocyanate"},
        {7, 6, 34, "isoselenocyanate"},
        {7, 6, 52, "isotellurocyanate"},
    };
    const vrMolecule& mol = named.GetMolecule();
    std::map<std::string, int> counts;
    for (const SNFunctionalGroupMatch& match : matches) {
        const int c = match.centralAtom;
        if (c < 0 || c >= mol.GetNA())
            continue;
        for (int i = 0; i < vrNatch(mol, c); ++i) {
            const int a = vrAatch(mol, c, i);
            if (!match.memberAtoms.IsMem(a))
                continue;
            // Each step looks for the next group atom away from the one it came from. Following
            // C-N=C=S gives nitrogen, carbon, sulfur, hence "isothiocyanate", while a C-C≡N arm
            // gives carbon, nitrogen and nothing, hence "cyanide".
            const int b = vrOtherAtom(mol, a, c, &match.memberAtoms);
            const int d = b >= 0 ? vrOtherAtom(mol, b, a, &match.memberAtoms) : -1;
            const int ea = SyntaxAtomElement(mol, a);
            const int eb = b >= 0 ? SyntaxAtomElement(mol, b) : 0;
            const int ed = d >= 0 ? SyntaxAtomElement(mol, d) : 0;
            for (const Arm& arm : arms)
                if (arm.a == ea && arm.b == eb && arm.d == ed) {
                    ++counts[arm.word];
                    break;
                }
        }
    }
    return JoinHalideWords(counts);
}

std::string SNFGChalcogenAcidHalide::GetSuffixFirstWord(const SNNamedObject& named,
                                                        const SNFunctionalGroupMatches& matches) const
{
    // Two double arms and two others (halogen, amino or outside the group): "sulfonyl".
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    const AcidRanker ranker = HalideRanker(mol, first);
    // Neighbours of the centre outside the group count as arms, so a sulfonyl chloride on a carbon
    // chain reaches two with one halogen and one outside atom.
    const int outside = (vrAlpha_AA(mol, first.centralAtom) - first.memberAtoms).Count();
    if (HalideDoubleArms(ranker) == 2 && ranker.halogens + ranker.aminoNitrogens + outside == 2)
        return GetReplacements(named, matches) + "yl";
    return SNFGCarboxylicAcid::GetSuffixFirstWord(named, matches);
}

std::string SNFGHeteroAcidHalide::GetSuffixFirstWord(const SNNamedObject& named,
                                                     const SNFunctionalGroupMatches& matches) const
{
    // P(=O)X3 is a phosphoryl halide.
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    const AcidRanker ranker = HalideRanker(mol, first);
    if (SyntaxAtomElement(mol, first.centralAtom) == 15 && HalideDoubleArms(ranker) == 1 && ranker.halogens == 3)
        return GetReplacements(named, matches) + "yl";
    return SNFGCarboxylicAcid::GetSuffixFirstWord(named, matches);
}

std::string SNFGCarbonAcidHalide::GetReplacements(const SNNamedObject& named,
                                                  const SNFunctionalGroupMatches& matches) const
{
    // A thio, seleno or telluro carbonic halide links its stem with "o" ("carbonothioyl"), and so
    // does carbamic acid's acyl word ("carbamoyl").
    const vrMolecule& mol = named.GetMolecule();
    const vrSet chalcogens = HalideMembersOf(mol, FirstMatch(matches), GetChalcogenSet());
    for (int a = chalcogens.NextMem(-1); a >= 0; a = chalcogens.NextMem(a))
        if (SyntaxAtomElement(mol, a) != 8)
            return "o";
    return IsCarbamoyl(named, matches) ? "o" : std::string();
}

// The acid name decides, not a count of atoms, so the test follows GetAcidNameOf: a carbon centre
// with exactly one amino arm.
bool SNFGCarbonAcidHalide::IsCarbamoyl(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    if (matches.empty())
        return false;
    std::string stem, ending;
    GetAcidName(named, matches, stem, ending);
    return stem == "carbam";
}

std::string SNFGCarbonAcidHalide::GetSuffixFirstWord(const SNNamedObject& named,
                                                     const SNFunctionalGroupMatches& matches) const
{
    // Carbonic acid's halides keep the acid's ending ("carbonic dichloride"); carbamic acid's
    // are named from its acyl group ("dimethylcarbamoyl chloride", not "carbamic chloride").
    return IsCarbamoyl(named, matches) ? "yl" : "ic";
}

std::string SNFGNitrogenAcidHalide::GetSuffixFirstWord(const SNNamedObject& named,
                                                       const SNFunctionalGroupMatches& matches) const
{
    // Nitryl (three arms) and nitrosyl (two) halides.
    switch (vrNatch(named.GetMolecule(), FirstMatch(matches).centralAtom)) {
    case 3:
        return "yl";
    case 2:
        return "osyl";
    default:
        ThrowSNException(1183);
    }
}

namespace {

// Declared ahead because the amide words here need it; the definition stands further down, before
// the methods for the substituent forms.
const SNFunctionalGroupMatch& AmidePrincipalMatch(const SNNamedObject& named);

// The class word replaces the acid ending on a carbon centre, an amine-oxide-like nitrogen and a
// chalcogen with an arm outside the group (carboxamide, sulfonamide).
bool AmideWordReplacesEnding(const SNNamedObject& named)
{
    const SNFunctionalGroupMatch& principal = AmidePrincipalMatch(named);
    const vrMolecule& mol = named.GetMolecule();
    const int p = principal.centralAtom;
    const int element = SyntaxAtomElement(mol, p);
    if (element == 6)
        return true;
    if (element == 7)
        return vrNatch(mol, p) == 3 && principal.memberAtoms.Count() == 4;
    return IsChalcogen(element) && (vrAlpha_AA(mol, p) - principal.memberAtoms).Count() > 0;
}

}  // namespace

// The class word goes either here or into the second word, and both methods ask the same test, so
// it is written once. A sulfonamide on a chain has it here; a phosphoric amide writes the acid's
// ending here and "amide" as a word of its own.
std::string SNFGAmide::GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    if (AmideWordReplacesEnding(named))
        return GetClassWord(named, matches);
    std::string stem, ending;
    GetAcidName(named, matches, stem, ending);
    return ending;
}

std::string SNFGAmide::GetSuffixSecondWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    return AmideWordReplacesEnding(named) ? std::string() : GetClassWord(named, matches);
}

std::string SNFGCarbonAmide::GetSuffixFirstWord(const SNNamedObject& named,
                                                const SNFunctionalGroupMatches& matches) const
{
    // Carbonic diamide style unless the centre carries a triple bond.
    const int p = AmidePrincipalMatch(named).centralAtom;
    return vrHasAttachedBondOfOrder(named.GetMolecule(), p, 3, -1) < 0 ? "ic" : GetClassWord(named, matches);
}

std::string SNFGCarbonAmide::GetSuffixSecondWord(const SNNamedObject& named,
                                                 const SNFunctionalGroupMatches& matches) const
{
    const int p = AmidePrincipalMatch(named).centralAtom;
    return vrHasAttachedBondOfOrder(named.GetMolecule(), p, 3, -1) < 0 ? GetClassWord(named, matches) : std::string();
}

std::string SNFGAmide::GetClassWord(const SNNamedObject& named, const SNFunctionalGroupMatches&) const
{
    // The word counts the nitrogens of the principal group's first match on its centre: ends
    // of amino arms make amides, nitrogens that go on to another make hydrazides.
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    if (!group || group->GetFunctionalMatches().empty())
        ThrowSNException(1170);
    const SNFunctionalGroupMatch& principal = group->GetFunctionalMatches().front();
    const vrMolecule& mol = named.GetMolecule();
    const int p = principal.centralAtom;
    vrSet nitrogens;
    const vrSet& members = principal.memberAtoms;
    for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
        if (a != p && SyntaxAtomElement(mol, a) == 7)
            nitrogens.SetMem(a);
    int amides = 0;
    int hydrazides = 0;
    for (int i = 0; p >= 0 && p < mol.GetNA() && i < vrNatch(mol, p); ++i) {
        const int n = vrAatch(mol, p, i);
        // Only nitrogens singly bonded to the centre count, so the imino nitrogen of an amidine is
        // not taken for an amide arm.
        if (!nitrogens.IsMem(n) || SNBondOrder(mol, vrBatch(mol, p, i)) != 1)
            continue;
        // A further group nitrogen beyond this one makes the arm a hydrazide.
        if (vrOtherAtom(mol, n, p, &nitrogens) < 0)
            ++amides;
        else
            ++hydrazides;
    }
    // "hydrazide" needs all counted arms to be of that kind; with at least one amide arm the word
    // is "amide", and its multiplier counts the amide arms alone.
    if (amides == 0 && hydrazides > 0)
        return GetMultiplicityPrefix(hydrazides, false) + "hydrazide";
    return GetMultiplicityPrefix(amides, false) + "amide";
}

namespace {

// The atoms of the set bonded to the atom.
vrSet AmideNeighboursIn(const vrMolecule& mol, int atom, const vrSet& set)
{
    if (atom < 0 || atom >= mol.GetNA())
        return vrSet();
    return vrAlpha_AA(mol, atom) & set;
}

int AmideBondOrder(const vrMolecule& mol, int a, int b)
{
    const int bond = SNFindBond(mol, a, b);
    return bond < 0 ? 0 : SNBondOrder(mol, bond);
}

// The positive charges and the magnitudes of the negative ones over the set.
std::pair<int, int> AmideCharges(const vrMolecule& mol, const vrSet& atoms)
{
    int positive = 0;
    int negative = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int charge = ChargeOf(mol, a);
        (charge > 0 ? positive : negative) += charge > 0 ? charge : -charge;
    }
    return {positive, negative};
}

// Formazan: one carbon, and the nitrogens in pairs of which exactly one is joined by N=N.
bool IsFormazanShape(const vrMolecule& mol, const vrSet& members, const vrSet& nitrogens, int& carbon)
{
    vrSet carbons;
    for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a))
        if (SyntaxAtomElement(mol, a) == 6)
            carbons.SetMem(a);
    if (carbons.Count() != 1)
        return false;
    carbon = carbons.NextMem(-1);
    vrSet seen;
    int doubles = 0;
    for (int n = nitrogens.NextMem(-1); n >= 0; n = nitrogens.NextMem(n)) {
        if (seen.IsMem(n))
            continue;
        const vrSet partners = AmideNeighboursIn(mol, n, nitrogens);
        if (partners.Count() != 1)
            return false;
        const int partner = partners.NextMem(-1);
        // The partner is marked as seen, so each pair is visited once and a double bond between
        // its atoms is counted once.
        seen.SetMem(partner);
        if (AmideBondOrder(mol, n, partner) == 2)
            ++doubles;
    }
    return doubles == 1;
}

}  // namespace

std::string SNFGAmide::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                      bool& nameBaseChain) const
{
    return GetAmideTrivialName(named, matches, nameBaseChain, nullptr);
}

// First tries the words of the amide family itself, such as guanidine and urea. When the group is
// an ordinary amide arm the flag comes back set, and the acid's full lookup is run with the stereo
// and locant parameters that the shorter overload has no place for.
std::string SNFGAmide::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                      bool& nameBaseChain, vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds,
                                      bool useSubstitutedForm, bool& isAminoAcid, vrSet* outsideCoveredAtoms,
                                      SNFixedLocants** fixedLocants) const
{
    bool acidWord = false;
    std::string word = GetAmideTrivialName(named, matches, nameBaseChain, fixedLocants, &acidWord);
    if (acidWord)
        word = SNFGAcid::GetTrivialName(named, matches, nameBaseChain, ignoredStereoAtoms, ignoredStereoBonds,
                                        useSubstitutedForm, isAminoAcid, outsideCoveredAtoms, fixedLocants);
    return word;
}

// Recognises groups by the number of their atoms besides the centre, by the nitrogens and
// chalcogens among them, and by how many of these are on the centre. If none of the words fits,
// the acid's retained name is next: with acidWordFollows the flag is set and an empty text
// returned, otherwise the acid method is called directly.
std::string SNFGAmide::GetAmideTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                           bool& nameBaseChain, SNFixedLocants** fixedLocants,
                                           bool* acidWordFollows) const
{
    if (matches.empty())
        return acidWordFollows ? (*acidWordFollows = true, std::string())
                               : SNFGAcid::GetTrivialName(named, matches, nameBaseChain);
    const SNFunctionalGroupMatch& first = matches.front();
    const int c = first.centralAtom;
    const vrSet& members = first.memberAtoms;
    // The number of group atoms without the centre. One is also taken off when there is no central
    // atom, because the carbon is then among the members.
    const int n = members.Count() - ((c == -1 || members.IsMem(c)) ? 1 : 0);
    // A plain amide or hydrazide arm: the acid's retained name (acetamide).
    if (n == 2)
        return acidWordFollows ? (*acidWordFollows = true, std::string())
                               : SNFGAcid::GetTrivialName(named, matches, nameBaseChain);
    const vrMolecule& mol = named.GetMolecule();
    if (c != -1 && SyntaxAtomElement(mol, c) != 6)
        return {};
    vrSet nitrogens, chalcogens;
    for (int a = members.NextMem(-1); a >= 0; a = members.NextMem(a)) {
        const int element = SyntaxAtomElement(mol, a);
        if (element == 7)
            nitrogens.SetMem(a);
        else if (GetChalcogenSet().IsMem(element))
            chalcogens.SetMem(a);
    }
    const int nN = nitrogens.Count();
    const int nX = chalcogens.Count();
    int counted = c;
    // Without a usable centre the first carbon of the group takes its part, so the neighbour
    // counts below still mean the atoms on the carbon.
    if (counted < 0 || counted >= mol.GetNA()) {
        counted = -1;
        for (int a = members.NextMem(-1); a >= 0 && counted < 0; a = members.NextMem(a))
            if (SyntaxAtomElement(mol, a) == 6)
                counted = a;
    }
    const int aN = AmideNeighboursIn(mol, counted, nitrogens).Count();
    const int aX = AmideNeighboursIn(mol, counted, chalcogens).Count();
    // Decides between the parent word and the prefix: "urea" against "ureido". A substituent takes
    // the prefix even if its group is principal within it.
    const bool principal = !named.IsSubstituent() && members.Count() > 0 && named.IsPrincipalAtom(members.NextMem(-1));
    const int x = chalcogens.NextMem(-1);

    SNLocantMap locants;
    vrSet numbered;
    bool numbering = false;
    // Records a fixed number for an atom. The set of numbered atoms is kept separately and can be
    // larger, since atoms without a fixed number also take part in the numbering.
    const auto number = [&](int atom, int locant) { locants[atom] = SNLocant(locant, ""); };
    std::string text;
    int formazanCarbon = -1;
    if (n == 3 && nN == 3 && aN == 3) {
        // Guanidine: the imino nitrogen is 2.
        for (int a = nitrogens.NextMem(-1); a >= 0; a = nitrogens.NextMem(a))
            if (AmideBondOrder(mol, c, a) == 2) {
                number(a, 2);
                break;
            }
        const auto [positive, negative] = AmideCharges(mol, members);
        // A negative charge, two positive ones, or a positive one in a substituent has no word in
        // this family and raises 1013.
        if (negative != 0 || (positive != 0 && named.IsSubstituent()) || positive >= 2)
            ThrowSNException(1013);
        numbered = nitrogens;
        numbering = true;
        text = principal ? (positive == 1 ? "guanidinium" : "guanidine") : "guanidino";
    } else if (n == 3 && nN == 2 && aN == 2 && nX == 1 && aX == 1) {
        // Urea, isourea (the chalcogen singly bonded) and uronium (the chalcogen protonated).
        const bool single = AmideBondOrder(mol, c, x) == 1;
        // In isourea and uronium the chalcogen has position 2, and in urea the carbon. The set of
        // numbered atoms changes with it: the chalcogen joins the nitrogens in the first case, the
        // carbon in the second.
        if (single || ChargeOf(mol, x) == 1) {
            number(x, 2);
            numbered = chalcogens + nitrogens;
        } else {
            number(c, 2);
            numbered = nitrogens;
            numbered.SetMem(c);
        }
        numbering = true;
        const auto [positive, negative] = AmideCharges(mol, members);
        // Built from three parts. A doubly bonded sulfur gives the base name and "urea", as in
        // "thiourea"; a singly bonded oxygen adds "iso" for "isourea"; one positive charge turns
        // the last part into "uronium" or "uronio".
        text = std::string(single ? "iso" : "") + GetChalcogenBaseName(SyntaxAtomElement(mol, x)) +
            (positive == 1 && negative == 0 ? (principal ? "uronium" : "uronio") : (principal ? "urea" : "ureido"));
    } else if (n == 4 && nN == 3 && nX == 1 && aX == 1 && aN == 2) {
        // Semicarbazide: H2N(1)-NH(2)-C(3)(=O)-NH2(4).
        text = std::string(AmideBondOrder(mol, c, x) == 1 ? "iso" : "") +
            GetChalcogenBaseName(SyntaxAtomElement(mol, x)) + (principal ? "semicarbazide" : "semicarbazido");
        numbered = members - chalcogens;
        numbered.SetMem(c);
        number(c, 3);
        const vrSet bound = AmideNeighboursIn(mol, c, nitrogens);
        for (int y = bound.NextMem(-1); y >= 0; y = bound.NextMem(y)) {
            const vrSet further = AmideNeighboursIn(mol, y, nitrogens);
            // The nitrogen that ends at the carbon is 4. The one that goes on to another nitrogen
            // is 2, and the outer one behind it is 1.
            if (further.Count() == 0) {
                number(y, 4);
            } else if (further.Count() == 1) {
                number(y, 2);
                number(further.NextMem(-1), 1);
            }
        }
        numbering = true;
    } else if (n == 4 && nX == 0 && nN == 4 && aN == 2 && IsFormazanShape(mol, members, nitrogens, formazanCarbon)) {
        // Formazan: N(1)-N(2)-C(3)=N(4)-N(5) read from the single bond at the carbon.
        numbered = members;
        number(formazanCarbon, 3);
        const vrSet bound = AmideNeighboursIn(mol, formazanCarbon, nitrogens);
        for (int y = bound.NextMem(-1); y >= 0; y = bound.NextMem(y)) {
            const vrSet partner = AmideNeighboursIn(mol, y, nitrogens);
            if (partner.Count() == 0)
                continue;
            const int p = partner.NextMem(-1);
            const int order = AmideBondOrder(mol, formazanCarbon, y);
            if (order == 1) {
                number(y, 2);
                number(p, 1);
            } else if (order == 2) {
                number(y, 4);
                number(p, 5);
            }
        }
        numbering = true;
        text = principal ? "formazan" : "formazano";
    } else if (n == 5 && nN == 4 && aN == 2) {
        // Carbonohydrazide, carbazone and carbodiazone by their N=N bonds.
        vrSet azo;
        for (int a = nitrogens.NextMem(-1); a >= 0; a = nitrogens.NextMem(a)) {
            const vrSet partner = AmideNeighboursIn(mol, a, nitrogens);
            if (partner.Count() == 1 && AmideBondOrder(mol, a, partner.NextMem(-1)) == 2)
                azo.SetMem(SNFindBond(mol, a, partner.NextMem(-1)));
        }
        numbered = members - chalcogens;
        numbered.SetMem(c);
        number(c, 3);
        if (azo.Count() == 1) {
            text = principal ? "carbazone" : "carbazono";
            const vrSet bound = AmideNeighboursIn(mol, c, nitrogens);
            for (int y = bound.NextMem(-1); y >= 0; y = bound.NextMem(y)) {
                const vrSet further = AmideNeighboursIn(mol, y, nitrogens);
                if (further.Count() == 0)
                    continue;
                const int p = further.NextMem(-1);
                // The arm with the N=N bond takes 4 and 5, the hydrazine arm 2 and 1. With none or
                // two such bonds the arms are alike, and the carbon's 3 is the only fixed number.
                if (AmideBondOrder(mol, y, p) == 2) {
                    number(y, 4);
                    number(p, 5);
                } else {
                    number(y, 2);
                    number(p, 1);
                }
            }
        } else if (azo.Count() == 2) {
            text = principal ? "carbodiazone" : "carbodiazono";
        } else if (azo.Count() == 0) {
            text = principal ? "carbonohydrazide" : "carbonohydrazido";
        }
        // A count of azo bonds without a word leaves the text empty, so no numbering is handed out
        // and the acid word is tried below.
        numbering = !text.empty();
        if (!text.empty() && x >= 0)
            text = GetChalcogenBaseName(SyntaxAtomElement(mol, x)) + text;
    }
    if (text.empty())
        return acidWordFollows ? (*acidWordFollows = true, std::string())
                               : SNFGAcid::GetTrivialName(named, matches, nameBaseChain);
    if (numbering && fixedLocants) {
        // The numbers are first extended to the copies in a multiplied parent, then stored in an
        // object created with new, which the caller receives.
        SetupCustomMultiplicativeLocants(named.GetSymmetryIgnoringStereo(), named.GetParentBaseChain(), locants);
        *fixedLocants = new SNFixedABASLocants(numbered, locants, AbasHitMap::Map());
    }
    nameBaseChain = false;
    return text;
}

// True when a substituent is attached through the amide group and that group can serve as its
// base. A ring other than benzene or a heteroatom chain as the parent rules it out. Without
// readable matches the answer stays true.
bool SNFGAmide::NameBaseGroupAsSubstituent(const SNNamedObject& named) const
{
    if (!named.IsSubstituent())
        return false;
    const SNParentHydride& parent = named.GetParentBaseChain();
    const vrSet& attachment = named.GetAttachmentAtoms();
    if (!parent.GetAllPrincipalAtoms().Intersects(attachment))
        return false;
    const vrMolecule& mol = named.GetMolecule();
    if (named.GetNumAtoms() > 0) {
        if (!named.IsBenzene() && vrIsAtomInRing(mol, named.GetAtoms().NextMem(-1)))
            return false;
        if (named.IsHeterochain())
            return false;
    }
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    if (!group || group->GetFunctionalMatches().empty())
        return true;
    // A carbamoyl-like arm through its nitrogen is named as an amino substituent instead.
    const SNFunctionalGroupMatch& first = group->GetFunctionalMatches().front();
    return !(first.memberAtoms.Count() == 2 && SyntaxAtomElement(mol, first.centralAtom) == 6 &&
             !group->HasTrivialName() && SyntaxAtomElement(mol, attachment.NextMem(-1)) == 7);
}

namespace {

// The first match of the parent's principal group: the amide words read it, whatever matches
// they are given.
const SNFunctionalGroupMatch& AmidePrincipalMatch(const SNNamedObject& named)
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    if (!group || group->GetFunctionalMatches().empty())
        ThrowSNException(1170);
    return group->GetFunctionalMatches().front();
}

}  // namespace

std::string SNFGAmide::GetBaseSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches&) const
{
    const SNFunctionalGroupMatch& principal = AmidePrincipalMatch(named);
    const vrMolecule& mol = named.GetMolecule();
    const int p = principal.centralAtom;
    vrSet group = principal.memberAtoms;
    // The centre is added because a match may leave it out of its members, and the bonds from the
    // centre have to count as bonds inside the group.
    if (p >= 0)
        group.SetMem(p);
    const vrSet joining = vrJoiningBonds(mol, group);
    vrSet nitrogens;
    for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
        if (SyntaxAtomElement(mol, a) == 7)
            nitrogens.SetMem(a);
    // The atom across the first multiple bond of the centre within the group.
    int across = -1;
    const vrSet bonds = p >= 0 && p < mol.GetNA() ? vrAlpha_AB(mol, p) : vrSet();
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        if (!joining.IsMem(b) || SNBondOrder(mol, b) < 2)
            continue;
        vrSet ends = vrAlpha_BA(mol, b);
        ends.SetMem(p, false);
        if (ends.Count() == 1)
            across = ends.NextMem(-1);
        // The loop ends at the first multiple bond of the centre within the group, whether or not
        // one far end could be read from it.
        break;
    }
    // Nitrogen across the multiple bond is an amidine-like group, whose second nitrogen must not
    // be taken for a hydrazide's, so this return comes before the count of nitrogens.
    if (across >= 0 && SyntaxAtomElement(mol, across) == 7)
        return "amido";
    if (nitrogens.Count() == 2) {
        const int first = nitrogens.NextMem(-1);
        // Two nitrogens bonded to each other are a hydrazide; two separate ones without a C=N bond
        // have no base word and raise 1199.
        if (SNFindBond(mol, first, nitrogens.NextMem(first)) >= 0)
            return "hydrazido";
        ThrowSNException(1199);
    }
    return "amido";
}

// Gives the link between "carb" and the amide word. A plain amide takes "ox" for "carboxamide". A
// thio analogue takes "o" for "carbothioamide", and a vowel infix takes "ox" again, for
// "carboximidamide". A hydrazide takes "o", as in "carbohydrazide".
std::string SNFGAmide::GetMultiplierPrefix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const vrMolecule& mol = named.GetMolecule();
    const bool analog = IsFunctionalAnalog(mol, matches);
    const std::string infix = analog ? GetAnalogInfix(named, matches) : std::string();
    const int element = SyntaxAtomElement(mol, FirstMatch(matches).centralAtom);
    if (!infix.empty() && IsVowel(infix[0]) && element == 6)
        return "ox";
    if (analog || GetSuffixFirstWord(named, matches) == "hydrazide")
        return "o";
    return element == 6 ? "ox" : "";
}

std::string SNFGAmide::GetReplacements(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
{
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    // Two groups on a benzene ring are cited as on any other ring ("benzene-1,3-dicarboxamide"):
    // only the one group of benzamide is written into its retained word.
    if (matches.size() > 2 || (IsHeterochain(named) && !named.IsMemberAtom(first.centralAtom)) ||
        (named.IsCyclic() && !named.IsBenzene()) ||
        (named.IsBenzene() && (named.GetParentBaseChain().IsBenzeneAssembly() || matches.size() == 2)))
        return GetMultiplierPrefix(named, matches);
    const vrMolecule& mol = named.GetMolecule();
    return SyntaxAtomElement(mol, first.centralAtom) != 6 && IsFunctionalAnalog(mol, matches) ? "o" : "";
}

// The acyl root of an amide, to which the caller adds its ending. For a carbon centre with one
// amino arm the empty stem becomes "carb", then "carbam", and ends as "carbamoyl". "sulfon" is cut
// to "sulf" and becomes "sulfam" in the same way. No nitrogen on the centre, or three or more,
// raises 1195.
std::string SNFGAmide::GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                              bool&) const
{
    const SNFunctionalGroupMatch& first = FirstMatch(matches);
    const vrMolecule& mol = named.GetMolecule();
    const int c = first.centralAtom;
    const vrSet& atoms = first.memberAtoms;
    vrSet nitrogens;
    const vrSet near = c >= 0 && c < mol.GetNA() ? vrAlpha_AA(mol, c) : vrSet();
    for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a))
        if (atoms.IsMem(a) && SyntaxAtomElement(mol, a) == 7)
            nitrogens.SetMem(a);
    if (nitrogens.Count() == 0 || nitrogens.Count() >= 3)
        ThrowSNException(1195);
    std::string root, ending;
    GetAcidName(named, matches, root, ending);
    const int element = SyntaxAtomElement(mol, c);
    if (root == "sulfon")
        root = "sulf";
    else if (root.empty() && element == 6)
        root = "carb";
    // A sulfinamide keeps its root bare; a sulfonamide's one amino group is cited ("sulfam").
    std::string amino;
    // A chalcogen centre cites its amino group only when there is one nitrogen and the valence is
    // 6; other centres cite each amino arm that qualifies.
    if (!IsChalcogen(element) || (nitrogens.Count() == 1 && vrValence(mol, c) == 6))
        for (int n = nitrogens.NextMem(-1); n >= 0; n = nitrogens.NextMem(n)) {
            const int bond = SNFindBond(mol, c, n);
            if (bond < 0)
                ThrowSNException(1201);
            bool terminal = true;
            for (int k = 0; k < vrNatch(mol, n) && terminal; ++k)
                terminal = vrAatch(mol, n, k) == c || !atoms.IsMem(vrAatch(mol, n, k));
            if (SNBondOrder(mol, bond) == 1 && terminal)
                amino = "am" + amino;
        }
    return root + amino;
}

// Gives the ending for an amide held by its nitrogen, so "acet" becomes "acetamido". An infix that
// ends in a consonant takes an "o" before "hydrazido" but not before "amido", and a closing mark
// is moved behind the root.
std::string SNFGAmide::GetTrivialNameAsSubstituentSuffix(const SNNamedObject& named, const std::string&) const
{
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(named.GetParentBaseChain().GetPrincipalGroup());
    if (!group)
        ThrowSNException(1170);
    const SNFunctionalGroupMatches& matches = group->GetFunctionalMatches();
    std::string infix = GetAnalogInfix(named, matches);
    const std::string root = GetBaseSubstituentRootName(named, matches);
    if (!infix.empty() && !root.empty() && std::isalpha(static_cast<unsigned char>(infix.back())) &&
        !IsInitialVowel(infix.back()) && root[0] != 'a')
        infix += "o";
    if (EndsWithText(infix, ")")) {
        infix.pop_back();
        return infix + root + ")";
    }
    return infix + root;
}

std::string SNFGCarboxylicNitrile::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                                  bool& nameBaseChain) const
{
    if (!IsCyanide(named, matches))
        return SNFGAcid::GetTrivialName(named, matches, nameBaseChain);
    return GetCyanideWord(named, nameBaseChain);
}

std::string SNFGCarboxylicNitrile::GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                                  bool& nameBaseChain, vrSet& ignoredStereoAtoms,
                                                  vrSet& ignoredStereoBonds, bool useSubstitutedForm, bool& isAminoAcid,
                                                  vrSet* outsideCoveredAtoms, SNFixedLocants** fixedLocants) const
{
    if (!IsCyanide(named, matches))
        return SNFGAcid::GetTrivialName(named, matches, nameBaseChain, ignoredStereoAtoms, ignoredStereoBonds,
                                        useSubstitutedForm, isAminoAcid, outsideCoveredAtoms, fixedLocants);
    return GetCyanideWord(named, nameBaseChain);
}

// True for a structure that is nothing but one carbon and one nitrogen besides hydrogens, with a
// single match. Acetonitrile has three such atoms and goes to the acid lookup.
bool SNFGCarboxylicNitrile::IsCyanide(const SNNamedObject& named, const SNFunctionalGroupMatches& matches)
{
    const vrMolecule& mol = named.GetMolecule();
    int heavy = 0;
    int carbons = 0;
    int nitrogens = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = SyntaxAtomElement(mol, a);
        heavy += element != 1 ? 1 : 0;
        carbons += element == 6 ? 1 : 0;
        nitrogens += element == 7 ? 1 : 0;
    }
    return matches.size() == 1 && heavy == 2 && carbons == 1 && nitrogens == 1;
}

// The word follows from the role and the carbon's charge: "cyano" for a substituent, "cyanide" for
// a charge of -1 and "hydrogen cyanide" for a neutral carbon. Another charge raises 1013, but only
// for a whole molecule, since the substituent returns first.
std::string SNFGCarboxylicNitrile::GetCyanideWord(const SNNamedObject& named, bool& nameBaseChain)
{
    const vrMolecule& mol = named.GetMolecule();
    int carbonCharge = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        carbonCharge += SyntaxAtomElement(mol, a) == 6 ? ChargeOf(mol, a) : 0;
    nameBaseChain = false;
    if (named.IsSubstituent())
        return "cyano";
    if (carbonCharge == -1)
        return "cyanide";
    if (carbonCharge == 0)
        return "hydrogen cyanide";
    ThrowSNException(1013);
}

vrSet SNFGAmide::GetNoInfixAtomTypes() const
{
    vrSet types;
    types.SetMem(7);
    types.SetMem(8);
    return types;
}

// ---- The factory ----

// ---- Charged parents ----

namespace {

// The suffix that a charged parent atom takes. none marks elements without one, which
// SNFGIon::GetName leaves out of its sets.
enum class ChargeClass { none, ium, ylium, ide, uide };

// Maps the element's group and the sign to a suffix: a positive nitrogen, oxygen or halogen gives
// "ium", a positive carbon or boron "ylium", a negative carbon or nitrogen "ide" and a negative
// boron "uide". Whatever is not +1 is read as negative, so the caller has to have checked for -1.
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

// Sorts the charged atoms of the parent by suffix and appends the suffixes in a fixed order: ium,
// ylium, ide, uide. The first cited position goes to locants and the later ones into the ending,
// so a nitrogen cation at 1 with a carbanion at 2 gives the locants "1" and the ending
// "ium-2-ide".
std::string SNFGIon::GetName(const SNNamedObject& named, std::string& locants) const
{
    const vrMolecule& mol = named.GetMolecule();
    const vrSet& parentAtoms = named.GetParentBaseChain().GetChainAtoms();
    std::string ending;
    if (parentAtoms.Count() == 0)
        return ending;
    const int first = parentAtoms.NextMem(-1);
    // A parent of a single heteroatom brings its own charged name, and a suffix here would repeat
    // the charge.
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
        // The positive nitrogen of an N-oxide is covered by the oxide's word. It stays in the
        // charged set, though, so other cations see that they are not the only charge.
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
    // The positive suffixes are measured against the charged atoms and the negative ones against
    // the whole parent. The reference decides in AddChargeSuffix when positions may be left out.
    AddChargeSuffix(named, ending, locants, charged, ium, "ium");
    AddChargeSuffix(named, ending, locants, charged, ylium, "ylium");
    AddChargeSuffix(named, ending, locants, parentAtoms, ide, "ide");
    AddChargeSuffix(named, ending, locants, parentAtoms, uide, "uide");
    return ending;
}

// Appends one kind of charge to the ending, with its positions where they are needed. An empty set
// adds nothing. The suffix gets a multiplier for the number of atoms, so two cationic nitrogens
// give "diium".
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
    // The position can be left out only for a heteroatom that is the single reference atom of a
    // two-atom parent. For the negative suffixes the reference is the whole parent, which then has
    // two atoms, so they cite their position.
    bool cite = SyntaxAtomElement(mol, first) == 6 || !(members == reference) || named.GetNumAtoms() != 2 ||
        reference.Count() != 1;
    if (!cite) {
        // A two-atom parent whose only charged atom is this heteroatom.
        const int lowestElement = SyntaxAtomElement(mol, parentAtoms.NextMem(-1));
        bool alike = true;
        for (int a = parentAtoms.NextMem(-1); a >= 0; a = parentAtoms.NextMem(a))
            alike = alike && SyntaxAtomElement(mol, a) == lowestElement;
        // Unlike atoms make the ends distinguishable, so the position is cited. Between like atoms
        // it is cited only for a substituent or when something else is attached.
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
    // A lone "1" is dropped when there is no other place to mean: a one-atom molecule, or a
    // saturated parent without substituents whose principal atoms are exactly the charged ones.
    if (text == "1" && reference.Count() == 1 &&
        (named.GetMolecule().GetNA() == 1 ||
         (named.CountSubstituentsBelow() == 0 && parent.GetUnsaturatedBonds().empty() &&
          parent.GetAllPrincipalAtoms() == members)))
        text.clear();
    if (!text.empty()) {
        // With an earlier suffix in place the positions go between hyphens into the ending. For
        // the first suffix they go to locants, and the caller writes them in front.
        if (!ending.empty())
            ending += "-" + text + "-";
        else
            locants = text;
    }
    ending += GetMultiplicityPrefix(members.Count(), false) + suffix;
}

// Runs the full naming and keeps only the positions, so the two cannot disagree. The result tells
// whether there is anything to cite.
bool SNFGIon::GetFunctionalLocants(const SNNamedObject& named, std::string& locants) const
{
    GetName(named, locants);
    return !locants.empty();
}

// On benzene the root drops the number of a single group, but a charged ring atom has to be
// located, so an ion there is numbered whenever it has locants.
bool SNFGIon::UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const
{
    if (named.IsBenzene() && !locants.empty())
        return true;
    return SNFunctionalNameSyntax::UseFunctionalLocants(named, locants);
}

// Creates the syntax object for a kind. The caller owns it and hands it back to
// DeleteFunctionalGroupImplementation. Ester and anion kinds pass themselves as the second
// argument, while acids pass the ester kind that belongs to them, or none. No kind returns null:
// what has no class of its own gets the plain root.
SNFunctionalNameSyntax* GetFunctionalGroupImplementation(molecularBaseType kind)
{
    const int k = kind;
    switch (kind) {
    case baseTypeAnion:
    case baseTypeCation:
        return new SNFGIon(kind);
    case baseTypeCarboxylicAcidAnion:
    case baseTypeHydrazonicAcidAnion:
    case baseTypeImidicAcidAnion:
        return new SNFGCarboxylicAcidAnion(kind, kind);
    case baseTypeChalcogenAcidAnion:
        return new SNFGChalcogenAcidAnion(kind, kind);
    case baseTypeCarbonAcidAnion:
        return new SNFGCarbonAcidAnion(kind, kind);
    case baseTypeNitrogenAcidAnion:
        return new SNFGNitrogenAcidAnion(kind, kind);
    case baseTypeHalogenAcidAnion:
    case baseTypePhosphorusAcidAnion:
    case baseTypeArsenicAcidAnion:
    case baseTypeAntimonyAcidAnion:
    case baseTypeSiliconAcidAnion:
    case baseTypeBoronAcidAnion:
    case baseTypeHeteroAcidAnion:
        return new SNFGHeteroAcidAnion(kind, kind);
    case baseTypeAmineOxide:
        return new SNFGAmineOxide(kind);
    case baseTypeImineOxide:
        return new SNFGImineOxide(kind);
    case baseTypeAlcoholate:
        return new SNFGAlcoholate(kind);
    case baseTypeUronium:
    case baseTypeGuanidinium:
    case baseTypeCarbonAmide:
        return new SNFGCarbonAmide(kind, baseTypeNone);
    case baseTypeDiazonium:
        return new SNFGDiazonium(kind);
    case baseTypeAmmonium:
        return new SNFGAmmonium(kind);
    case baseTypeHydroxylAmmonium:
        return new SNFGHydroxylAmmonium(kind);
    case baseTypeIminium:
        return new SNFGIminium(kind);
    case baseTypeAminoAcid:
        return new SNFGAminoAcid(kind, baseTypeCarboxylicEster);
    case baseTypeCarboxylicAcid:
    case baseTypeHydrazonicAcid:
    case baseTypeImidicAcid:
        return new SNFGCarboxylicAcid(kind, baseTypeCarboxylicEster);
    case baseTypeHalogenAcid:
        return new SNFGHalogenAcid(kind, baseTypeHalogenEster);
    case baseTypeChalcogenAcid:
        return new SNFGChalcogenAcid(kind, baseTypeChalcogenEster);
    case baseTypeCarbonAcid:
        return new SNFGCarbonAcid(kind, baseTypeCarbonEster);
    case baseTypeNitrogenAcid:
        return new SNFGNitrogenAcid(kind, baseTypeNitrogenEster);
    case baseTypePhosphorusAcid:
    case baseTypeArsenicAcid:
    case baseTypeAntimonyAcid:
    case baseTypeSiliconAcid:
    case baseTypeBoronAcid:
    case baseTypeHeteroAcid:
        return new SNFGHeteroAcid(kind, baseTypeNone);
    case baseTypeAnhydride:
        return new SNFGAnhydride(kind);
    case baseTypeCarboxylicEster:
    case baseTypeHydrazonicEster:
    case baseTypeImidicEster:
        return new SNFGCarboxylicEster(kind, kind);
    case baseTypeHalogenEster:
        return new SNFGHalogenEster(kind, kind);
    case baseTypeChalcogenEster:
        return new SNFGChalcogenEster(kind, kind);
    case baseTypeCarbonEster:
        return new SNFGCarbonEster(kind, kind);
    case baseTypeNitrogenEster:
        return new SNFGNitrogenEster(kind, kind);
    case baseTypePhosphorusEster:
    case baseTypeArsenicEster:
    case baseTypeAntimonyEster:
    case baseTypeSiliconEster:
    case baseTypeBoronEster:
    case baseTypeHeteroEster:
        return new SNFGHeteroEster(kind, kind);
    case baseTypeCarboxylicAcidHalide:
        return new SNFGCarboxylicAcidHalide(kind, baseTypeNone);
    case baseTypeCarboxylicPseudoHalide:
        return new SNFGPseudoHalide(kind, baseTypeNone);
    case baseTypeChalcogenAcidHalide:
        return new SNFGChalcogenAcidHalide(kind, baseTypeNone);
    case baseTypeCarbonAcidHalide:
        return new SNFGCarbonAcidHalide(kind, baseTypeCarbonEster);
    case baseTypeCarbonPseudoHalide:
        return new SNFGCarbonPseudoHalide(kind, baseTypeNone);
    case baseTypeNitrogenAcidHalide:
        return new SNFGNitrogenAcidHalide(kind, baseTypeNitrogenEster);
    case baseTypeFormazan:
        return new SNFGFormazan(kind, baseTypeNone);
    case baseTypeCarboxylicAmide:
    case baseTypeCarboxylicHydrazide:
        return new SNFGAmide(kind, baseTypeNone);
    case baseTypeChalcogenAmide:
        return new SNFGChalcogenAmide(kind, baseTypeNone);
    case baseTypeNitrogenAmide:
    case baseTypePhosphorusAmide:
    case baseTypeArsenicAmide:
    case baseTypeAntimonyAmide:
    case baseTypeSiliconAmide:
    case baseTypeBoronAmide:
    case baseTypeHeteroAmide:
        return new SNFGHeteroAmide(kind, baseTypeNone);
    case baseTypeCarboxylicNitrile:
        return new SNFGCarboxylicNitrile(kind, baseTypeNone);
    case baseTypeAldehyde:
        return new SNFGAldehyde(kind, baseTypeNone);
    case baseTypeAldehydeOxime:
    case baseTypeKetoneOxime:
        return new SNFGOxime(kind);
    case baseTypeKetone:
        return new SNFGKetone(kind);
    case baseTypeHeteroatomOxide:
        return new SNFGHeteroatomOxide(kind);
    case baseTypeAlcohol:
        return new SNFGAlcohol(kind);
    case baseTypeHydroperoxide:
    case baseTypePeroxide:
        return new SNFGPeroxide(kind);
    case baseTypeAmine:
        return new SNFGAmine(kind);
    case baseTypeHydroxylAmine:
        return new SNFGHydroxylAmine(kind);
    case baseTypeImine:
        return new SNFGImine(kind);
    case baseTypeChalcogenImine:
        return new SNFGChalcogenImine(kind);
    case baseTypePhosphorane:
        return new SNFGPhosphorane(kind);
    default:
        break;
    }
    // The pseudohalides of the other elements (even kinds 56 to 72) and their acid halides (odd
    // kinds 61 to 71).
    if (k == baseTypeChalcogenPseudoHalide || (k >= baseTypeNitrogenPseudoHalide && k <= baseTypeHeteroPseudoHalide))
        return k % 2 == 0 ? static_cast<SNFunctionalNameSyntax*>(new SNFGHeteroPseudoHalide(kind, baseTypeNone))
                          : new SNFGHeteroAcidHalide(kind, baseTypeNone);
    // Imides, ethers and every kind outside 1 to 100: the plain root, whose name forms refuse.
    return new SNFunctionalNameSyntax(baseTypeNone);
}

// The counterpart of the factory, which keeps new and delete in one place. A null pointer is
// accepted, as delete ignores it.
void DeleteFunctionalGroupImplementation(SNFunctionalNameSyntax* syntax) { delete syntax; }
