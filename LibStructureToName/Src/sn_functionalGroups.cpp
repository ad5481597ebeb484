// The functional group record: a kind with its matches, the syntax object of the kind, the
// substituents on the group's own atoms and the cached texts of its name.

#include "sn_functionalGroups.h"
#include "sn_atomHelpers.h"
#include "sn_baseGroupFinder.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrStereoCIP.h"
#include "vrSymmetry.h"

#include "qkTimer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

namespace {

// A substituent of no atoms on a group atom, cited by the word "hydrogen".
SNParentSubstituent* MakeFGRecordHydrogenSubstituent(const SNNamedObject& named, int atom)
{
    const vrMolecule& mol = named.GetMolecule();
    vrSet parentAttachment;
    parentAttachment.SetMem(atom);
    const vrMolecule empty;
    // The substituent owns no atom or bond of the parent, so both maps, sized to the parent's
    // atoms and bonds, hold -1 throughout. The only tie to the parent is the attachment set with
    // the one group atom. The raw pointer passes to the caller, and FindSubstituents puts it
    // straight into its owning list.
    auto* hydrogen = new SNNamedObjectSubstituent(&named, empty, vrSet(), parentAttachment,
                                                  std::vector<int>(static_cast<size_t>(mol.GetNA()), -1),
                                                  std::vector<int>(static_cast<size_t>(mol.GetNB()), -1), {}, {});
    hydrogen->OverrideName("hydrogen", "hydrogen");
    return hydrogen;
}

// The stereo atoms or bonds a substituent's own retained name states, in its own numbers.
const vrSet& FGRecordIgnoredStereoOf(const SNParentSubstituent& substituent, bool bonds)
{
    // The function returns a reference, so the empty answer needs storage that outlives the call.
    static const vrSet none;
    const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(&substituent);
    // Both casts may fail: a substituent of another class, or one whose principal group is absent
    // or not a functional group, has no ignored stereo to report.
    const auto* group =
        named ? dynamic_cast<const SNFunctionalGroup*>(named->GetParentBaseChain().GetPrincipalGroup()) : nullptr;
    if (!group)
        return none;
    return bonds ? group->GetIgnoredStereoBonds() : group->GetIgnoredStereoAtoms();
}

// The atoms the parent's silent multiplicative copies hold for the given ones.
vrSet FGRecordSilentEquivalents(const SNNamedObject& named, const vrSet& atoms)
{
    vrSet equivalents;
    const SNParentHydride& parent = named.GetParentBaseChain();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (const vrSet* found = parent.GetSilentMultiplicativeEquivalentAtoms(a))
            equivalents += *found;
    return equivalents;
}

// The bonds joining the copies' equivalents of each bond's two ends (not the bond's own ends).
vrSet FGRecordSilentEquivalentBonds(const SNNamedObject& named, const vrSet& bonds)
{
    vrSet equivalents;
    const vrMolecule& mol = named.GetMolecule();
    const SNParentHydride& parent = named.GetParentBaseChain();
    // The walk ends at the first number beyond the molecule's bonds, because GetBond is asked for
    // each one.
    for (int b = bonds.NextMem(-1); b >= 0 && b < mol.GetNB(); b = bonds.NextMem(b)) {
        const int x0 = std::min(mol.GetBond(b)->GetAtom1(), mol.GetBond(b)->GetAtom2());
        const int x1 = std::max(mol.GetBond(b)->GetAtom1(), mol.GetBond(b)->GetAtom2());
        const vrSet* e0 = parent.GetSilentMultiplicativeEquivalentAtoms(x0);
        const vrSet* e1 = parent.GetSilentMultiplicativeEquivalentAtoms(x1);
        if (!e0 || !e1)
            continue;
        // Each equivalent of one end is paired with each equivalent of the other, and a pair
        // counts only if a bond really joins it. For a bond 3-4 whose ends have the equivalents
        // {13} and {14}, the bond 13-14 is added when it exists. Pairs that touch atom 3 or 4 are
        // passed over.
        for (int u = e0->NextMem(-1); u >= 0; u = e0->NextMem(u))
            for (int v = e1->NextMem(-1); v >= 0; v = e1->NextMem(v))
                if (u != x0 && u != x1 && v != x0 && v != x1)
                    if (const int joining = SNFindBond(mol, u, v); joining >= 0)
                        equivalents.SetMem(joining);
    }
    return equivalents;
}

}  // namespace

// The syntax object is looked up by kind and supplies the wording rules; this record supplies the
// atoms. A kind without a syntax raises an error here, which is why the other methods use the
// pointer without testing it. The syntax also gives the first value of nameBaseChain, which
// GetTrivialName and GetSymmetryName may replace later.
SNFunctionalGroup::SNFunctionalGroup(molecularBaseType kind, const SNFunctionalGroupMatches& groupMatches)
    : baseType(kind)
    , matches(groupMatches)
{
    syntax = StructName::Instance()->GetFunctionalGroupImpl(kind);
    if (!syntax)
        ThrowSNException(1170);
    nameBaseChain = syntax->NameBaseChain();
}

SNFunctionalGroup::~SNFunctionalGroup() = default;

// Takes ownership of the numbering and keeps a copy of its atom locants for quick lookup. A
// non-null fixedLocants also switches GetLocant to the group's own numbering. Passing null drops
// the numbering object but leaves the copied atom locants as they were.
void SNFunctionalGroup::SetFixedLocants(std::unique_ptr<SNFixedLocants> locants)
{
    fixedLocants = std::move(locants);
    if (fixedLocants)
        fixedAtomLocants = fixedLocants->GetFixedAtomLocants();
}

// Ownership moves from one list to the other while the substituent objects stay where they are, so
// raw pointers to them, such as those filed by name, remain valid. The moved-from entries are null
// and must be cleared, since other methods dereference the entries of this list without a test.
void SNFunctionalGroup::MergeSubstituents()
{
    for (auto& substituent : substituents)
        mergedSubstituents.push_back(std::move(substituent));
    substituents.clear();
}

vrSet SNFunctionalGroup::GetMemberAtoms() const
{
    vrSet atoms;
    for (const SNFunctionalGroupMatch& match : matches)
        atoms += match.memberAtoms;
    // The set is cut to just above its highest member, so atoms {2, 5} give a size of 6 and no
    // match gives a size of 0.
    if (atoms.LastMem() >= 0)
        atoms.Resize(atoms.LastMem() + 1);
    else
        atoms.Resize(0);
    return atoms;
}

std::vector<vrSet> SNFunctionalGroup::GetMatches() const
{
    std::vector<vrSet> sets;
    for (const SNFunctionalGroupMatch& match : matches)
        sets.push_back(match.memberAtoms);
    return sets;
}

int SNFunctionalGroup::GetMatchParentAtom(int match) const
{
    if (match < 0 || match >= static_cast<int>(matches.size()))
        return -1;
    return matches[static_cast<size_t>(match)].attachmentAtom;
}

// Builds the substituents hanging on the group's own atoms, once for the life of the record. It is
// const because the naming methods call it lazily before they read the list. The work is a walk
// over the neighbours of each member atom that belong neither to the parent's chain nor to a
// principal group.
void SNFunctionalGroup::FindSubstituents(const SNParentHydride& parent) const
{
    if (substituentsFound)
        return;
    // The flag is set before any work, so a nested call would return at once. A parent without an
    // owner also counts as done, and a later call does not try again.
    substituentsFound = true;
    const SNParentOwner* owner = parent.GetOwner();
    if (!owner)
        return;
    const vrMolecule& mol = parent.GetMolecule();
    // Without the chain and principal atoms taken out, the group's own neighbours and the parent
    // itself would be built as substituents.
    vrSet excluded;
    parent.GetAllChainAtoms(excluded);
    excluded += parent.GetAllPrincipalAtoms();
    const bool hydrogens = syntax->UseHydrogenSubstituents();
    vrSet hydrogenAtoms;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == 1)
            hydrogenAtoms.SetMem(a);
    for (const SNFunctionalGroupMatch& match : matches)
        for (int m = match.memberAtoms.NextMem(-1); m >= 0; m = match.memberAtoms.NextMem(m)) {
            const vrSet outside = vrAlpha_AA(mol, m) - excluded;
            // Syntaxes that do not cite hydrogens, and atoms with at least one neighbour other
            // than hydrogen, take this road, where each outside neighbour starts a substituent.
            // The continue after the loop keeps such an atom from also getting a "hydrogen" entry.
            if (!hydrogens || (outside - hydrogenAtoms).Count() > 0) {
                for (int e = outside.NextMem(-1); e >= 0; e = outside.NextMem(e)) {
                    // An atom bound to two of the group's atoms is one substituent.
                    if (IsSubstituentAtom(e))
                        continue;
                    substituents.emplace_back(
                        SNParentHydride::BuildSubstituentFromAtom(owner, e, excluded, SNFindBond(mol, m, e)));
                }
                continue;
            }
            // The acid's own hydrogen on a singly bonded neutral chalcogen is cited as a
            // "hydrogen" group beside the ester groups (S-hydrogen, O,O-diethyl).
            const vrAtom* atom = mol.GetAtom(m);
            if (!GetChalcogenSet().IsMem(atom->GetElement()) || atom->GetCharge() != 0)
                continue;
            // With no hydrogen drawn as an atom, only a terminal chalcogen qualifies: an OH oxygen
            // has one bond, while an oxygen bridging two group atoms has two and is passed over. A
            // drawn hydrogen adds a bond of its own, so the count is not tested then.
            const vrSet bonds = vrAlpha_AB(mol, m);
            if (bonds.Count() != 1 && outside.Count() == 0)
                continue;
            // A terminal oxygen with a double bond also has exactly one bond; the order tells it
            // from the OH oxygen. An isolated atom has no bond to ask about and is passed over
            // first.
            if (bonds.Count() == 0 || SNBondOrder(mol, bonds.NextMem(-1)) != 1)
                continue;
            // An implicit hydrogen has no atom to build from, so a stand-alone entry without atoms
            // is made, which needs a named object as owner. A hydrogen present as an atom is built
            // like any other substituent.
            if (outside.Count() == 0) {
                const auto* named = dynamic_cast<const SNNamedObject*>(owner);
                if (named)
                    substituents.emplace_back(MakeFGRecordHydrogenSubstituent(*named, m));
            } else {
                const int h = outside.NextMem(-1);
                substituents.emplace_back(
                    SNParentHydride::BuildSubstituentFromAtom(owner, h, excluded, SNFindBond(mol, m, h)));
            }
        }
}

int SNFunctionalGroup::GetSubstituentAtomCount() const
{
    // A negative value means not yet counted; zero is a valid cached answer for a group without
    // substituents.
    if (substituentAtomCount >= 0)
        return substituentAtomCount;
    // A substituent knows its atoms only once it is named (a one-atom form such as benzhydryl
    // counts them whole): the count is kept once every substituent is.
    int count = 0;
    // The count is provisional until the substituents have been looked for and each named-object
    // substituent has its name. Until then the sum is returned but not kept, so a later call can
    // give a different number.
    bool settled = substituentsFound;
    for (const auto* list : BothSubstituentLists())
        for (const auto& substituent : *list)
            if (auto* named = dynamic_cast<SNNamedObjectSubstituent*>(substituent.get())) {
                count += named->GetAtomCount();
                settled = settled && named->IsNamed();
            }
    if (settled)
        substituentAtomCount = count;
    return count;
}

int SNFunctionalGroup::GetAtomCount()
{
    if (atomCount >= 0)
        return atomCount;
    // Members are summed match by match, so an atom shared by two matches counts twice here,
    // whereas GetMemberAtoms merges it into one.
    int count = 0;
    for (const SNFunctionalGroupMatch& match : matches)
        count += match.memberAtoms.Count();
    atomCount = count + GetSubstituentAtomCount();
    return atomCount;
}

// Counts the atoms of those substituents that are attached to two or more of the parent's atoms. A
// two-carbon bridge between two oxygens adds 2, while an ethyl on a single oxygen adds nothing.
int SNFunctionalGroup::GetMultiplicitySubstituentAtomCount()
{
    if (multiplicitySubstituentAtomCount >= 0)
        return multiplicitySubstituentAtomCount;
    int count = 0;
    for (const auto* list : BothSubstituentLists())
        for (const auto& substituent : *list)
            if (substituent->GetParentAttachmentAtoms().Count() >= 2)
                if (auto* named = dynamic_cast<SNNamedObjectSubstituent*>(substituent.get()))
                    count += named->GetAtomCount();
    multiplicitySubstituentAtomCount = count;
    return count;
}

// Tells whether an atom, in the parent molecule's numbers, already belongs to a built substituent.
// FindSubstituents relies on it while its list is still growing: a ring reached from two group
// atoms is built from the first and recognised from the second. Searching from the back does not
// affect the answer.
bool SNFunctionalGroup::IsSubstituentAtom(int atom) const
{
    for (const auto* list : BothSubstituentLists())
        for (const auto& substituent : *list) {
            const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
            if (std::find(toParent.rbegin(), toParent.rend(), atom) != toParent.rend())
                return true;
        }
    return false;
}

namespace {

using FGRecordSubstituentList = std::vector<std::unique_ptr<SNParentSubstituent>>;

// The parent numbers one of the substituents' maps gives, over both lists of substituents.
template <class Map>
vrSet ParentNumbersOfSubstituents(const std::vector<std::unique_ptr<SNParentSubstituent>>& substituents,
                                  const std::vector<std::unique_ptr<SNParentSubstituent>>& merged, Map map)
{
    vrSet numbers;
    // The member function to read is passed as a pointer, so one loop serves both the atom and the
    // bond maps. Negative entries have no counterpart in the parent and are left out.
    for (const auto* list : std::array<const FGRecordSubstituentList*, 2>{&substituents, &merged})
        for (const auto& substituent : *list)
            for (int n : (substituent.get()->*map)())
                if (n >= 0)
                    numbers.SetMem(n);
    return numbers;
}

// The same through a set of the substituent's own numbers.
vrSet ParentNumbersOfIgnoredStereo(const std::vector<std::unique_ptr<SNParentSubstituent>>& substituents,
                                   const std::vector<std::unique_ptr<SNParentSubstituent>>& merged, bool bonds)
{
    vrSet numbers;
    for (const auto* list : std::array<const FGRecordSubstituentList*, 2>{&substituents, &merged})
        for (const auto& substituent : *list) {
            const std::vector<int>& toParent =
                bonds ? substituent->GetSubToMoleculeBonds() : substituent->GetSubToMoleculeAtoms();
            const vrSet& own = FGRecordIgnoredStereoOf(*substituent, bonds);
            // The ignored stereo is held in the substituent's own numbers and goes through its map
            // to the parent's. If own atom 2 maps to parent atom 17, 17 is reported; numbers past
            // the end of the map or mapped to a negative value are dropped.
            for (int x = own.NextMem(-1); x >= 0; x = own.NextMem(x))
                if (x < static_cast<int>(toParent.size()) && toParent[static_cast<size_t>(x)] >= 0)
                    numbers.SetMem(toParent[static_cast<size_t>(x)]);
        }
    return numbers;
}

}  // namespace

vrSet SNFunctionalGroup::GetSubstituentAtomsAsParentAtomNumbers() const
{
    return ParentNumbersOfSubstituents(substituents, mergedSubstituents, &SNParentSubstituent::GetSubToMoleculeAtoms);
}

vrSet SNFunctionalGroup::GetSubstituentBondsAsParentBondNumbers() const
{
    return ParentNumbersOfSubstituents(substituents, mergedSubstituents, &SNParentSubstituent::GetSubToMoleculeBonds);
}

vrSet SNFunctionalGroup::GetSubstituentIgnoredStereoAtomsAsParentAtomNumbers() const
{
    return ParentNumbersOfIgnoredStereo(substituents, mergedSubstituents, false);
}

vrSet SNFunctionalGroup::GetSubstituentIgnoredStereoBondsAsParentBondNumbers() const
{
    return ParentNumbersOfIgnoredStereo(substituents, mergedSubstituents, true);
}

bool SNFunctionalGroup::HasSubstituents() const
{
    // Substituents that a symmetry name already covers do not count. With two ethyl groups and a
    // symmetry count of 2 the difference is 0, and the answer then depends on whether the first
    // ethyl carries substituents itself.
    if (static_cast<int>(substituents.size()) - symmetrySubstituentCount > 0)
        return true;
    if (substituents.empty() && mergedSubstituents.empty())
        return false;
    // Merged into the base name: the merged group tells whether it carries more.
    const SNParentSubstituent* first =
        mergedSubstituents.empty() ? substituents.front().get() : mergedSubstituents.front().get();
    const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(first);
    return named && named->HasSubstituents();
}

bool SNFunctionalGroup::GroupIsSubstituted(int match) const
{
    if (match < 0 || match >= static_cast<int>(matches.size()))
        return false;
    return GroupIsSubstituted(matches[static_cast<size_t>(match)]);
}

bool SNFunctionalGroup::GroupIsSubstituted(const SNFunctionalGroupMatch& match) const
{
    // A bridging substituent marks as substituted each match it touches, since one shared atom
    // with its attachment set is enough.
    for (const auto* list : BothSubstituentLists())
        for (const auto& substituent : *list)
            if (substituent->GetParentAttachmentAtoms().Intersects(match.memberAtoms))
                return true;
    return false;
}

std::vector<const SNParentSubstituent*> SNFunctionalGroup::GetSubstituents() const
{
    std::vector<const SNParentSubstituent*> list;
    for (const auto& substituent : substituents)
        list.push_back(substituent.get());
    return list;
}

bool SNFunctionalGroup::SubstituentNamesOutFront() const { return syntax->SubstituentNamesOutFront(); }

bool SNFunctionalGroup::IsEster() const { return syntax->IsEster(); }

bool SNFunctionalGroup::NameBaseGroupAsSubstituent(const SNNamedObject& named) const
{
    // A syntax without a kind of its own has no rule to apply, so the answer is whether the named
    // object is itself a substituent.
    if (syntax->GetBaseType() == baseTypeNone)
        return named.IsSubstituent();
    return syntax->NameBaseGroupAsSubstituent(named);
}

// Asks the syntax for a retained word and, if there is one, records what comes with it: the base
// name, whether the parent is still named, the numbering and the stereo the word implies. An empty
// answer leaves the base name, numbering and stereo alone, but the amino acid answer and
// retainedLeavesPrefixes are renewed in either case. With an accumulator passed, the atoms the
// word covers outside the parent are added to it.
std::string SNFunctionalGroup::GetTrivialName(const SNNamedObject& named, bool useSubstitutedForm,
                                              vrSet* outsideCoveredAtoms)
{
    FindSubstituents(named.GetParentBaseChain());
    // Passed by reference as the starting value, so the syntax may change it; the member takes the
    // result over only if a word is found.
    bool parentNamed = nameBaseChain;
    bool aminoAcid = false;
    vrSet stereoAtoms, stereoBonds;
    SNFixedLocants* found = nullptr;
    // The acid family answers with its numbering, covered atoms and implied stereo; the other
    // syntaxes with the word alone.
    const auto* acid = dynamic_cast<const SNFGAcid*>(syntax);
    // The atoms the word covers outside the parent tell whether it leaves substituents to cite.
    vrSet outside;
    std::string trivial = acid ? acid->GetTrivialName(named, matches, parentNamed, stereoAtoms, stereoBonds,
                                                      useSubstitutedForm, aminoAcid, &outside, &found)
                               : syntax->GetTrivialName(named, matches, parentNamed);
    // The caller's accumulator gathers what each word covers.
    if (outsideCoveredAtoms && acid && !trivial.empty())
        *outsideCoveredAtoms += outside;
    // The syntax hands back a raw pointer through its output argument. It is taken into a
    // unique_ptr before the word is examined, so the numbering is released even when no word comes
    // back.
    std::unique_ptr<SNFixedLocants> numbering(found);
    // The method can be called again with the other form, so the answer of an earlier call must
    // not linger.
    retainedLeavesPrefixes = false;
    if (!trivial.empty()) {
        // The word's outside atoms, the named object's atoms and the principal atoms are added up
        // as covered. Whatever UncoveredAtoms still finds has to be cited as prefixes beside the
        // retained word.
        if (acid && SNFGAcid::TakesPartlyCoveredParent(named, matches)) {
            const SNParentHydride& parent = named.GetParentBaseChain();
            retainedLeavesPrefixes =
                !SNFGAcid::UncoveredAtoms(named, matches, outside + named.GetAtoms() + parent.GetAllPrincipalAtoms())
                     .IsEmpty();
        }
        // The position argument 0 makes rfind a test for how the word starts. The other acid group
        // is worked in only for a single match and with an accumulator, because the atoms it
        // absorbs are reported through that accumulator below.
        if (aminoAcid && matches.size() == 1 && outsideCoveredAtoms &&
            (trivial.rfind("aspartic", 0) == 0 || trivial.rfind("glutamic", 0) == 0))
            trivial = WithOtherAcidGroupWords(named, trivial, useSubstitutedForm);
        // The numbering goes in before the prefix is asked for: when GetNamePrefix has to build
        // its text it calls GetLocant, which chooses its road by whether a numbering is set.
        if (numbering)
            SetFixedLocants(std::move(numbering));
        // Named for an object of another kind, the word takes the group's prefix.
        if (named.GetBaseType() != baseType && outsideCoveredAtoms)
            trivial = GetNamePrefix(named) + trivial;
        hasTrivialName = true;
        nameBaseChain = parentNamed;
        // The word states the stereo of one copy. The matching atoms and bonds of the parent's
        // silent copies are added, so that they are ignored along with it.
        SetIgnoredStereo(stereoAtoms + FGRecordSilentEquivalents(named, stereoAtoms),
                         stereoBonds + FGRecordSilentEquivalentBonds(named, stereoBonds));
        baseName = trivial;
    }
    isAminoAcid = aminoAcid;
    aminoAcidKnown = true;
    if (outsideCoveredAtoms)
        *outsideCoveredAtoms += absorbedAtoms;
    return trivial;
}

std::string SNFunctionalGroup::WithOtherAcidGroupWords(const SNNamedObject& named, const std::string& trivial,
                                                       bool useSubstitutedForm)
{
    // The acid group at the other end of the chain names its own part: "glutamic 1-methyl ...".
    const SNParentHydride& parent = named.GetParentBaseChain();
    // The numbering choices must be generated before they are read. Only the first choice is used,
    // and only for the two ends of its atom order.
    parent.GenerateNumberingChoices();
    const SNNumberingChoices& choices = parent.GetNumberingChoices();
    if (choices.empty() || choices.front().GetAtomOrder().empty())
        return trivial;
    const std::vector<int>& order = choices.front().GetAtomOrder();
    const int first = order.front(), last = order.back();
    // This group sits on one end of the chain, so the partner is sought at the opposite one. The
    // caller has checked that there is exactly one match, which makes front() valid.
    const int other = first == matches.front().centralAtom ? last : first;
    SNNamedObjectFinder finder(&named, false);
    SNGroupMatches acids;
    finder.GetAcidMatches(named.GetMolecule(), acids);
    std::string words;
    const molecularBaseType own = syntax->GetBaseType();
    for (const auto& [kind, hits] : acids) {
        if (kind == baseTypeCarboxylicAcid)
            continue;
        for (const SNQueryMatch& hit : hits) {
            const int d = hit.firstAtom;
            // A hit counts only on a chain end. When this group is a free acid the hit must be on
            // the other end; for other kinds both ends are open, so an ester also collects the
            // words of its own end.
            if ((d != first && d != last) || (own == baseTypeCarboxylicAcid && d != other))
                continue;
            const std::vector<int>& mapped = hit.queryToTargetAtoms.m_map;
            const int attachment = mapped.size() > 1 ? mapped[1] : -1;
            // A temporary record is built for the hit, with the second mapped query atom as its
            // attachment, or -1 if the map has no second entry.
            SNFunctionalGroup part(kind, {SNFunctionalGroupMatch(d, attachment, hit.atoms)});
            // The null accumulator stops the recursion, since GetTrivialName calls this method
            // only when it has one.
            const std::string word = part.GetTrivialName(named, useSubstitutedForm, nullptr);
            const size_t blank = word.find(' ');
            if (blank == std::string::npos)
                ThrowSNException(-1);
            // Everything from the first blank on is kept, blank included, so "glutamic 1-methyl
            // ester" contributes " 1-methyl ester". A word without a blank has no part to take and
            // raises the error above.
            words += word.substr(blank);
            // The hit's atoms are handed back as absorbed unless this group and the hit are both
            // carboxylic esters.
            if (!(own == baseTypeCarboxylicEster && kind == baseTypeCarboxylicEster))
                absorbedAtoms += hit.atoms;
        }
    }
    // Both accepted words start with a stem of eight letters, "aspartic" or "glutamic", so
    // "glutamic acid" becomes "glutamic" and the collected words follow it.
    return trivial.substr(0, 8) + words;
}

// Asks the syntax for a name that covers symmetrical groups together. If one comes back, it
// becomes the base name and the substituents count as already expressed in it, so that
// HasSubstituents and GetNamePrefix do not bring them up again.
std::string SNFunctionalGroup::GetSymmetryName(const SNNamedObject& named, bool& handled)
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    FindSubstituents(parent);
    SNFunctionalGroupMatches all = matches;
    const bool oxime = baseType == baseTypeAldehydeOxime || baseType == baseTypeKetoneOxime;
    // The matches of an oxime are spread over the parent's duplicate chains, so the syntax is
    // shown those as well. A local copy is extended; the record's own matches stay as they are.
    if (oxime)
        for (const SNParentHydride* copy : parent.GetDuplicateChains())
            if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(copy->GetPrincipalGroup()))
                all.insert(all.end(), group->matches.begin(), group->matches.end());
    const std::string text = syntax->GetSymmetryName(named, all, handled);
    // An empty answer leaves the base name as it was.
    if (text.empty())
        return text;
    // An oxime whose first substituent bridges two oxime oxygens keeps it as its own.
    if (!oxime || substituents.empty() || substituents.front()->GetParentAttachmentAtoms().Count() == 1) {
        // Marking the prefix as done keeps GetNamePrefix from building one for substituents the
        // symmetry name has cited. The count is taken here so that HasSubstituents can subtract
        // exactly these.
        prefixDone = true;
        prefixNames.clear();
        nameBaseChain = false;
        symmetrySubstituentCount = static_cast<int>(substituents.size());
    }
    baseName = text;
    return text;
}

bool SNFunctionalGroup::IsAminoAcid(const SNNamedObject& named) const
{
    // The syntax is asked at most once, and only after a retained word was found. Before that, the
    // current value is returned without being marked as known.
    if (!aminoAcidKnown && hasTrivialName) {
        isAminoAcid = syntax->IsAminoAcidTrivialName(named, matches);
        aminoAcidKnown = true;
    }
    return isAminoAcid;
}

std::string SNFunctionalGroup::GetBaseName(const SNNamedObject& named)
{
    // The stem comes from GetNamePrefix, which therefore has to run first, as GetName arranges: a
    // stem "meth" and the syntax's "oxy" give "methoxy". An empty syntaxName means not yet built,
    // and a base name set by GetTrivialName or GetSymmetryName is overwritten when it is.
    if (syntaxName.empty()) {
        syntaxName = syntax->GetName(named, matches);
        baseName = baseNameStem + syntaxName;
    }
    return baseName;
}

namespace {

// The text of a full name in front of the last place its alphabetization name stands: the
// locants and multipliers of a compound prefix ("2-" of "2-chloroethyl"); all of it when the
// alphabetization name does not occur.
std::string FGRecordLeadOf(const std::string& full, const std::string& alphabetization)
{
    const size_t at = full.rfind(alphabetization);
    return at == std::string::npos ? full : full.substr(0, at);
}

// A lone hydrogen atom with a mass number: deuterium and tritium are cited by the isotope
// descriptors, not as prefixes.
bool FGRecordIsLabelledHydrogen(const SNNamedObjectSubstituent& substituent)
{
    const vrMolecule& mol = substituent.GetMolecule();
    return mol.GetNA() == 1 && mol.GetAtom(0)->GetElement() == 1 && mol.GetAtom(0)->GetMassNumber() != 0;
}

const SNNamedObject& FGRecordOutermost(const SNNamedObject& named)
{
    const SNNamedObject* object = &named;
    // An object that is its own parent ends the climb as well; without that test the loop would
    // not finish.
    while (object->GetParent() && object->GetParent() != object)
        object = object->GetParent();
    return *object;
}

}  // namespace

// Builds the text that stands before the base name, in three parts: leading locants, multipliers
// and names. They are kept apart because GetAlphabetizationName drops the first, and sometimes the
// second. First each substituent is offered to the syntax, which may absorb it into the base word;
// failing that, the substituents are filed by name and then written out one entry at a time.
std::string SNFunctionalGroup::GetNamePrefix(const SNNamedObject& named)
{
    // Any text already built shows that the work is done, and prefixDone covers the case where the
    // result is empty. The merged lead is not part of this return; GetName adds it from
    // mergedPrefix when the prefix comes back empty.
    if (prefixDone || !prefixNames.empty() || !prefixLocants.empty() || !prefixMultipliers.empty() ||
        !mergedPrefix.empty())
        return prefixLocants + prefixMultipliers + prefixNames;
    FindSubstituents(named.GetParentBaseChain());
    std::string lead;
    bool merged = false;
    for (const auto& owned : substituents) {
        auto* substituent = dynamic_cast<SNNamedObjectSubstituent*>(owned.get());
        if (!substituent)
            ThrowSNException(1186);
        if (FGRecordIsLabelledHydrogen(*substituent))
            continue;
        const std::string full = substituent->GetStructureName(false, nullptr, nullptr, nullptr);
        const std::string alphabetization = substituent->GetAlphabetizationName();
        if (full.empty())
            ThrowSNException(1186);
        // The syntax may shorten the substituent into its own word: "meth" + "oxy".
        std::string shortened = alphabetization;
        // AlterBaseName changes its argument in place, so comparing it with the original tells
        // whether the syntax took the substituent. An unchanged name is filed for the writing loop
        // further down, under its alphabetization name and then its full name.
        syntax->AlterBaseName(shortened, named, matches);
        if (shortened == alphabetization) {
            FileSubstituentByName(alphabetization, full, substituent);
            continue;
        }
        // A compound prefix alphabetized by its letters alone is shortened as it is written:
        // "(furan-2-yl)meth" + "oxy".
        if (full.rfind(alphabetization) == std::string::npos) {
            shortened = full;
            syntax->AlterBaseName(shortened, named, matches);
        } else {
            // The locants in front of the alphabetization name would be lost with the shortening,
            // so they are kept aside. For "2-chloroethyl" shortened to "chloroeth", the lead is
            // "2-", and with "oxy" the whole name becomes "2-chloroethoxy".
            lead = FGRecordLeadOf(full, alphabetization);
        }
        baseNameStem = shortened;
        merged = true;
        // One absorbed substituent settles the form of the base word. The remaining ones are not
        // examined, and MergeSubstituents then moves the whole list.
        break;
    }
    // Nothing is left to write as a separate prefix. A non-empty lead marks the work as done by
    // itself through mergedPrefix; otherwise the flag has to do it.
    if (merged || substituents.empty()) {
        MergeSubstituents();
        if (!lead.empty())
            mergedPrefix = lead;
        else
            prefixDone = true;
        return mergedPrefix + prefixNames;
    }
    const int memberCount = matches.empty() ? 0 : matches.front().memberAtoms.Count();
    const std::string separator = syntax->GetFunctionalNameSeparator();
    // Parentheses are considered only where something stands beside the name: a second entry, a
    // further atom in the group, a locant or an enclosing multiplier. A lone substituent on a
    // one-atom group without a locant is written bare.
    const bool several = memberCount > 1 || substituentsByName.size() >= 2;
    bool firstEntry = true;
    for (const auto& [alphabetization, byFull] : substituentsByName)
        for (const auto& [full, list] : byFull) {
            const bool atStart = firstEntry;
            firstEntry = false;
            SNNamedObjectSubstituent& first = *list.front();
            std::string locants = GetLocant(named, list, false);
            if (!locants.empty())
                locants += "-";
            std::string multiplier;
            // The multiplier is filled in through the last argument, and the result tells whether
            // it brings its own parentheses, as "bis" does and "di" does not. Substituents with
            // the same full name share one entry, and the length of the list is their number.
            const bool enclosing = named.GetNameMultiplicity(first, static_cast<int>(list.size()), multiplier);
            bool parens = false;
            if (enclosing || several || !locants.empty())
                parens = named.NeedParens(first, locants, !multiplier.empty(), enclosing, memberCount, atStart);
            // With an empty separator a hyphen is needed before further locants. The entries ethyl
            // and methyl, both with the locant N, put "N-" into prefixLocants and "ethyl" into
            // prefixNames, and then add "-", "N-" and "methyl", which reads "N-ethyl-N-methyl".
            if (!prefixNames.empty() || !prefixLocants.empty()) {
                prefixNames += separator;
                if (separator.empty() && !locants.empty())
                    prefixNames += "-";
            }
            (prefixNames.empty() ? prefixLocants : prefixNames) += locants;
            // The enclosing multiplier's marks are the name's own: "bis(2-chloroethyl)", not
            // "(bis(2-chloroethyl))".
            bool opened = false;
            // Where entries are separate words, a blank already sets the name off, so an entry
            // without locants needs no marks. The flag makes sure a closing mark is written only
            // for an opening one.
            if (parens && !enclosing && (separator != " " || !locants.empty())) {
                (prefixNames.empty() ? prefixLocants : prefixNames) += "(";
                opened = true;
            }
            if (enclosing) {
                prefixNames += multiplier + "(" + full + ")";
            } else if (!prefixNames.empty()) {
                prefixNames += multiplier + full;
            } else {
                // A compound prefix's own leading locants stand in front of everything, so that
                // the group is alphabetized under the prefix's name.
                // A compound prefix alphabetized by its letters alone ("(furan-2-yl)methyl" under
                // "furanylmethyl") is cited whole.
                const std::string firstFull = first.GetStructureName(false, nullptr, nullptr, nullptr);
                std::string firstAlphabetization = first.GetAlphabetizationName();
                if (firstFull.rfind(firstAlphabetization) == std::string::npos)
                    firstAlphabetization = firstFull;
                const std::string firstLead = FGRecordLeadOf(firstFull, firstAlphabetization);
                // The lead joins the locants only for a single substituent whose lead is just its
                // forward locants: "2-chloroethyl" splits into "2-" and "chloroethyl". With a
                // multiplier the lead follows it into prefixMultipliers, so that their order in
                // the text is kept.
                if (multiplier.empty() && firstLead == first.GetForwardLocants())
                    prefixLocants += firstLead;
                else
                    prefixMultipliers += multiplier + firstLead;
                prefixNames += firstAlphabetization;
            }
            if (opened)
                prefixNames += ")";
        }
    // This is reached when labelled hydrogens were the only substituents: nothing was filed, and
    // the flag saves a second pass.
    if (prefixNames.empty())
        prefixDone = true;
    return prefixLocants + prefixMultipliers + prefixNames;
}

// Collects the descriptors of the first match's atoms, then those of its bonds, into one bracketed
// lead, for instance "(R,E)-". The bonds from the group to its substituents are included, since
// neither side holds them among its own. Only a non-empty text is kept; an empty one is worked out
// again on the next call.
std::string SNFunctionalGroup::GetStereoMarkers(const SNNamedObject& named)
{
    if (matches.empty() || !stereoMarkers.empty())
        return stereoMarkers;
    const SNNamedObject& outermost = FGRecordOutermost(named);
    if (!SNEmbedsStereo(outermost))
        return stereoMarkers;
    const vrMolecule& mol = named.GetMolecule();
    // A substituent's molecule is a copy numbered on its own, and a centre's descriptor is that
    // of the whole molecule: the outermost object's calculation is asked in its own numbers.
    vrStereoCIP& cip = outermost.GetOrigCIP();
    // The comma is added only after an earlier entry, so the closing step can wrap the text as it
    // is.
    const auto cite = [&](const std::string& text) { stereoMarkers += (stereoMarkers.empty() ? "" : ",") + text; };
    const vrSet& first = matches.front().memberAtoms;
    for (int a = first.NextMem(-1); a >= 0; a = first.NextMem(a)) {
        // The atom number is translated to the outermost molecule before the calculation is asked.
        // Results other than R, S, r and s add nothing, and the bonds below are limited to E and Z
        // in the same way.
        const vrCIPAtomType code = cip.GetAtomStereo(named.GetOrigAtomNumber(a), true);
        if (code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S || code == vrCIPAtomTypes::r ||
            code == vrCIPAtomTypes::s)
            cite(GetAtomStereoString(code));
    }
    // The group's own bonds, and those from the group to its substituents.
    vrSet bonds = vrJoiningBonds(mol, first);
    for (const auto* list : BothSubstituentLists())
        for (const auto& owned : *list) {
            const auto* substituent = dynamic_cast<const SNNamedObjectSubstituent*>(owned.get());
            if (!substituent)
                continue;
            const vrSet& attachment = substituent->GetAttachmentAtoms();
            const std::vector<int>& toParent = substituent->GetSubToMoleculeAtoms();
            // Each attachment atom is known in the substituent's own numbers. Its parent number
            // and the parent atom it corresponds to give the two ends of the joining bond, which
            // is looked up in the parent molecule.
            for (int d = attachment.NextMem(-1); d >= 0; d = attachment.NextMem(d))
                if (d < static_cast<int>(toParent.size()))
                    if (const int bond = SNFindBond(mol, substituent->GetCorrespondingParentBase(d),
                                                    toParent[static_cast<size_t>(d)]);
                        bond >= 0)
                        bonds.SetMem(bond);
        }
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrCIPBondType code = cip.GetBondStereo(named.GetOrigBondNumber(b), true);
        if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z)
            cite(GetBondStereoString(code));
    }
    if (!stereoMarkers.empty())
        stereoMarkers = "(" + stereoMarkers + ")-";
    return stereoMarkers;
}

// Puts the group's name together and keeps it. For a named object of the same kind the retained
// word is tried first; for another kind the stereo markers and the prefix go in front of the base
// name. The accumulator is filled only by the call that builds the name, because the early return
// leaves it untouched.
std::string SNFunctionalGroup::GetName(const SNNamedObject& named, vrSet* outsideCoveredAtoms)
{
    if (!name.empty())
        return name;
    // Built once for the state it leaves (a merged stem, the substituents by name); its text
    // stands in front only for a named object of another kind.
    GetNamePrefix(named);
    std::string prefix, base;
    // The retained word. Where a retained parent may leave substituents, of a parent that has
    // some, the substituted form is asked: its word names the whole structure or is written after
    // the parent's prefixes. Elsewhere, without an accumulator, only the plain form is asked,
    // whose word names the whole structure (the principal-group road writes it without prefixes).
    if (named.GetBaseType() == baseType) {
        const bool leavesPrefixes = !outsideCoveredAtoms && dynamic_cast<const SNFGAcid*>(syntax) &&
            SNFGAcid::TakesPartlyCoveredParent(named, matches);
        base = GetTrivialName(named, (outsideCoveredAtoms || leavesPrefixes) && named.HasSubstituents(),
                              outsideCoveredAtoms);
    } else {
        prefix = GetStereoMarkers(named) + GetNamePrefix(named);
    }
    // A merged lead is not in the text GetNamePrefix returns once it has been built, and an object
    // of the group's own kind has set no prefix, so the lead is added here. This keeps the "2-" of
    // "2-chloroethoxy".
    if (prefix.empty())
        prefix = mergedPrefix;
    if (base.empty()) {
        // Substituents on the group's own atoms take forms (O-locants of other kinds) not built
        // here; an ester's stand in front as words, those of amine, ammonium and imine nitrogens
        // are cited with N-locants (several take N<sup>1</sup>, N<sup>4</sup>), those of one
        // imine nitrogen with N, and so are those of a filed carboxamide's nitrogen. Those of a
        // filed carbamoyl cyanide's nitrogen are the carbamoyl group's, without a locant
        // ("methylcarbamoyl cyanide"), and so are those of a filed carbamic acid's
        // ("dimethylcarbamic acid").
        // A labelled hydrogen on the group's atoms is cited by the isotope descriptor.
        const bool cited = std::all_of(substituents.begin(), substituents.end(), [](const auto& s) {
            return SNIsotopeDescriptorsCited::On() && s->IsIsotopicHydrogen();
        });
        // The carbon acid kinds are principal groups only where the acid words name them.
        const bool carbamoyl = baseType == baseTypeCarbonPseudoHalide || baseType == baseTypeCarbonAcidHalide ||
            baseType == baseTypeCarbonEster || baseType == baseTypeCarbonAcid;
        // An empty list counts as cited, so a group without substituents passes, and so does one
        // whose substituents were merged into the stem, because merging empties the list. For
        // kinds outside this condition, naming stops with an error rather than leaving a
        // substituent out of the name.
        if (!cited && !carbamoyl && baseType != baseTypeAmine && baseType != baseTypeAmmonium &&
            baseType != baseTypeImine && baseType != baseTypeCarboxylicEster &&
            baseType != SNAmideGroupsFiled::Kind() &&
            !(baseType == baseTypePhosphorusEster && SNPhosphorusEsterFiled::On()))
            ThrowSNUnsupported("a characteristic group in this arrangement");
        base = GetBaseName(named);
    }
    name = prefix + base;
    return name;
}

// Removes the part of the name that does not count for alphabetical order. "2-chloroethoxy" loses
// its merged lead and is sorted as "chloroethoxy".
std::string SNFunctionalGroup::GetAlphabetizationName(const SNNamedObject& named, vrSet* outsideCoveredAtoms)
{
    if (!alphabetizationName.empty())
        return alphabetizationName;
    const std::string full = GetName(named, outsideCoveredAtoms);
    size_t dropped = 0;
    if (named.GetBaseType() == baseType || (prefixLocants.empty() && prefixMultipliers.empty()))
        dropped = mergedPrefix.size();
    else
        dropped = HasSubstituents() ? prefixLocants.size() : prefixLocants.size() + prefixMultipliers.size();
    // Limiting the offset to the length keeps substr from throwing when the stored parts are
    // longer than the name.
    alphabetizationName = full.substr(std::min(dropped, full.size()));
    return alphabetizationName;
}

namespace {

std::vector<const SNNamedObjectSubstituent*> FGRecordConstList(const std::vector<SNNamedObjectSubstituent*>& list)
{
    return {list.begin(), list.end()};
}

}  // namespace

std::map<SNLocant, int> SNFunctionalGroup::CountOwnLocants(const SNNamedObject& named,
                                                           const std::vector<SNNamedObjectSubstituent*>& located) const
{
    // GetLocant calls this only with a numbering set, so the pointer is valid. If the copied
    // locants do not match the numbered atoms in number, the syntax is asked to complete them; the
    // base syntax raises an error instead.
    if (static_cast<int>(fixedAtomLocants.size()) != fixedLocants->GetNumberedAtoms().Count())
        syntax->GetFixedLocants(named, this, fixedAtomLocants);
    const vrMolecule& mol = named.GetMolecule();
    const std::string nitrogenMark = "<i>N</i>";
    // The map keeps the locants in order and remembers how often each occurs. Two substituents on
    // the same nitrogen give a count of 2 and are later written as "N,N". A substituent attached
    // at two atoms is counted at both.
    std::map<SNLocant, int> counts;
    for (const SNNamedObjectSubstituent* substituent : located) {
        if (!substituent)
            continue;
        const vrSet& at = substituent->GetParentAttachmentAtoms();
        for (int v = at.NextMem(-1); v >= 0; v = at.NextMem(v)) {
            const auto fixed = fixedAtomLocants.find(v);
            // An imposed locant takes precedence over the one the named object would give the
            // atom.
            SNLocant locant = fixed != fixedAtomLocants.end() ? fixed->second : named.GetAtomLocant(v);
            const bool nitrogen = v < mol.GetNA() && mol.GetAtom(v)->GetElement() == 7;
            // This is for amino acid nitrogens that have no locant yet or only a Greek letter.
            // They are to be cited with an N mark instead of the bare position.
            if (baseType == baseTypeAminoAcid && nitrogen &&
                (locant.Get().empty() || locant.appendage.find("<font face=\"Symbol\">") != std::string::npos)) {
                if (locant.Get().empty()) {
                    // The amino nitrogen takes the locant of the one parent carbon it is on.
                    const vrSet& own = named.GetParentBaseChain().GetChainAtoms();
                    vrSet carbons;
                    const vrSet bound = vrAlpha_AA(mol, v);
                    for (int c = bound.NextMem(-1); c >= 0; c = bound.NextMem(c))
                        if (mol.GetAtom(c)->GetElement() == 6 && own.IsMem(c))
                            carbons.SetMem(c);
                    // With no parent carbon, or with several, there is no single position to
                    // borrow, and the naming stops.
                    if (carbons.Count() != 1)
                        ThrowSNException(1245);
                    const int c = carbons.NextMem(-1);
                    const auto onCarbon = fixedAtomLocants.find(c);
                    locant = onCarbon != fixedAtomLocants.end() ? onCarbon->second : named.GetAtomLocant(c);
                }
                if (locant.appendage.find(nitrogenMark) == std::string::npos) {
                    const vrSet atoms = named.GetAtoms();
                    // A lone nitrogen needs nothing but the mark. With more than one in the named
                    // object the position is added as a superscript: on a carbon with locant 2 the
                    // result is N with a superscript 2.
                    int nitrogens = 0;
                    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                        nitrogens += a < mol.GetNA() && mol.GetAtom(a)->GetElement() == 7 ? 1 : 0;
                    if (nitrogens == 1)
                        locant = SNLocant(-1, nitrogenMark);
                    else
                        locant = SNLocant(-1, nitrogenMark + "<sup>" + locant.Get() + "</sup>", locant.compositeNumber);
                }
            }
            ++counts[locant];
        }
    }
    return counts;
}

// Chooses between three sources of locants. An amino acid word on a group of another kind leaves
// the matter to the acid syntax, a group without imposed numbering asks its own syntax, and
// otherwise the imposed locants are written in order, each repeated as often as it was counted.
std::string SNFunctionalGroup::GetLocant(const SNNamedObject& named,
                                         const std::vector<SNNamedObjectSubstituent*>& located,
                                         bool duplicateParents) const
{
    if (IsAminoAcid(named) && baseType != baseTypeAminoAcid)
        if (const auto* acid = dynamic_cast<const SNFGAcid*>(syntax))
            return acid->GetAminoAcidLocant(named, this, located, fixedAtomLocants, duplicateParents);
    if (!fixedLocants)
        return syntax->GetLocant(named, this, FGRecordConstList(located), fixedAtomLocants, duplicateParents);
    std::string text;
    for (const auto& [locant, count] : CountOwnLocants(named, located))
        for (int n = 0; n < count; ++n)
            text += (text.empty() ? "" : ",") + locant.Get();
    return text;
}

void SNFunctionalGroup::GetLocant(const SNNamedObject& named, const std::vector<SNNamedObjectSubstituent*>& located,
                                  std::vector<SNLocant>& out, bool) const
{
    // Only the group's own numbering gives locants as a list.
    if ((IsAminoAcid(named) && baseType != baseTypeAminoAcid) || !fixedLocants)
        return;
    for (const auto& [locant, count] : CountOwnLocants(named, located))
        out.insert(out.end(), static_cast<size_t>(count), locant);
}

SNLocant SNFunctionalGroup::GetAtomLocant(const SNNamedObject& named, int atom) const
{
    // Imposed locants answer at once. Otherwise the first substituent found on the atom is located
    // through GetLocant and its text is turned back into a locant; an atom without a substituent
    // gets an empty one.
    if (const auto fixed = fixedAtomLocants.find(atom); fixed != fixedAtomLocants.end())
        return fixed->second;
    const SNParentSubstituent* carrier = nullptr;
    for (const auto* list : BothSubstituentLists()) {
        for (const auto& substituent : *list)
            if (substituent->GetParentAttachmentAtoms().IsMem(atom)) {
                carrier = substituent.get();
                break;
            }
        if (carrier)
            break;
    }
    // GetLocant takes lists of non-const pointers, hence the const_cast. A null carrier passes
    // through both casts and is caught by the test below.
    auto* located = dynamic_cast<SNNamedObjectSubstituent*>(const_cast<SNParentSubstituent*>(carrier));
    if (!located)
        return {};
    const std::string text = GetLocant(named, {located}, true);
    if (text.empty())
        return {};
    // Nine digits are the most that fit an int whatever their values, as 999999999 lies below
    // 2147483647. Longer or mixed text, such as an N mark, is kept as an appendage with -1 for the
    // number.
    if (text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return SNLocant(std::atoi(text.c_str()), "");
    return SNLocant(-1, text);
}

// ---- Heteroatom locants of the syntax: the N-locants the amine, imine and amide families and
// the acid groups cite ----

void SNFunctionalNameSyntax::GetFixedLocants(const SNNamedObject&, const SNFunctionalGroup*, SNLocantMap&) const
{
    // A syntax whose groups can have imposed numbering with unfilled atoms has to override this.
    ThrowSNException(1193);
}

namespace {

const char kNLocantMark[] = "<i>N</i>";

int NLocantElement(const vrMolecule& mol, int atom)
{
    // An index outside the molecule gives 0, which equals no element the callers compare with, so
    // they may pass -1.
    return atom >= 0 && atom < mol.GetNA() ? mol.GetAtom(atom)->GetElement() : 0;
}

int NLocantBondOrder(const vrMolecule& mol, int a, int b)
{
    // The value -1 tells a missing bond apart from the real bond orders.
    const int bond = SNFindBond(mol, a, b);
    return bond < 0 ? -1 : SNBondOrder(mol, bond);
}

std::vector<int> NLocantMembers(const vrSet& set)
{
    std::vector<int> members;
    for (int a = set.NextMem(-1); a >= 0; a = set.NextMem(a))
        members.push_back(a);
    return members;
}

// Some neighbour of an atom of the set lies in the other set.
bool NLocantNeighbourIn(const vrMolecule& mol, const vrSet& atoms, const vrSet& within)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (vrAlpha_AA(mol, a).Intersects(within))
            return true;
    return false;
}

// One group on one atom: its entries, the central atom's symbol for a substituent on it and the
// nitrogen mark with primes that count through the group's nitrogens.
std::string NLocantOfOneMatch(const SNNamedObject& named, const SNFunctionalGroupMatch& m0,
                              const std::vector<const SNNamedObjectSubstituent*>& substituents, vrSet at,
                              const vrSet& au, const vrSet& av)
{
    // Writes the locants for a group that has no other to be told apart from. The parameter at is
    // a copy and shrinks to the nitrogens that can carry a substituent, while au and av, those
    // singly and doubly bound to the centre, keep the caller's contents.
    const vrMolecule& mol = named.GetMolecule();
    const int c0 = m0.centralAtom;
    // Nitrile nitrogens are no places for a substituent.
    for (int a = at.NextMem(-1); a >= 0; a = at.NextMem(a))
        if (vrNatch(mol, a) == 1 && NLocantBondOrder(mol, a, vrAatch(mol, a, 0)) == 3)
            at.SetMem(a, false);
    // Nor is the nitrogen of N=C=O, N=C=S.
    if (au.Count() == 1) {
        const int n1 = au.NextMem(-1);
        if (vrNatch(mol, n1) == 2)
            for (int i = 0; i < 2; ++i) {
                const int x = vrAatch(mol, n1, i);
                if (NLocantElement(mol, x) != 6 || NLocantBondOrder(mol, n1, x) != 2 || vrNatch(mol, x) != 2)
                    continue;
                // The nitrogen has a doubly bound carbon with two neighbours; this is the
                // neighbour on the far side. If it is a doubly bound chalcogen, the nitrogen is
                // taken out of the count that decides the primes.
                const int other = vrAatch(mol, x, 0) == n1 ? vrAatch(mol, x, 1) : vrAatch(mol, x, 0);
                if (GetChalcogenSet().IsMem(NLocantElement(mol, other)) && NLocantBondOrder(mol, x, other) == 2) {
                    at.SetMem(n1, false);
                    break;
                }
            }
    }
    const int nat = at.Count();
    const bool hydrazide = named.GetBaseType() == baseTypeCarboxylicHydrazide;
    // Repeated entries have to survive, so that two substituents on one nitrogen give "N,N", and
    // the ordering puts "N" before "N'" whatever the order of the substituents.
    std::multiset<std::string> entries;
    for (const SNNamedObjectSubstituent* substituent : substituents) {
        if (!substituent)
            continue;
        const vrSet& a = substituent->GetParentAttachmentAtoms();
        // A substituent on the central atom is cited by that atom's symbol and takes no part in
        // the counting of nitrogens.
        if (a.IsMem(c0)) {
            entries.insert("<i>" + GetElementSymbol(NLocantElement(mol, c0)) + "</i>");
            continue;
        }
        const vrSet s2 = vrAlpha_AA(mol, c0) & a;
        const int lowest = s2.NextMem(-1);
        const int b0 = lowest >= 0 ? SNFindBond(mol, c0, lowest) : -1;
        const bool nextToCentre = NLocantNeighbourIn(mol, a, [&] {
            vrSet centre;
            centre.SetMem(c0);
            return centre;
        }());
        // The number of primes follows from where the nitrogen sits. In an amidine, C(=NH)NH2, the
        // singly bound nitrogen is "N" and the doubly bound one "N'". In a hydrazide, C(=O)NHNH2,
        // the nitrogen next to the centre is "N" and the outer one, with no doubly bound nitrogen
        // present, "N'". Two primes are for a hydrazide's further nitrogens, beyond such a pair.
        int p = 0;
        if (hydrazide &&
            ((lowest >= 0 && !vrAlpha_AA(mol, lowest).Intersects(at)) ||
             (lowest < 0 && nat == 4 && au.Count() == 1 && av.Count() == 1 && NLocantNeighbourIn(mol, a, av))))
            p = 2;
        else if (b0 >= 0 && nat >= 2 && SNBondOrder(mol, b0) == 2)
            p = 1;
        else if (nat < 2)
            p = 0;
        else if (nextToCentre)
            p = 0;
        else if (av.Count() == 0)
            p = 1;
        else if (nat == 3 && av.Count() == 1)
            p = 1;
        else if (hydrazide && nat == 4)
            p = NLocantNeighbourIn(mol, a, au) ? 1 : 0;
        else
            p = 0;
        for (int x = a.NextMem(-1); x >= 0; x = a.NextMem(x)) {
            entries.insert(kNLocantMark + std::string(static_cast<size_t>(p), '\''));
            p += nat;
        }
    }
    std::string text;
    for (const std::string& entry : entries)
        text += (text.empty() ? "" : ",") + entry;
    return text;
}

// The primes that tell apart the nitrogens of amide groups on one parent atom
// ("N-methyl-N'-phenyl"): of the orders of those groups, the one that gives the lowest locants to
// the substituents on them all, then to those cited first (`cited`: their nitrogens in the order
// of citation). A group's nitrogen on its central atom comes first; `k` primes of the parent
// locant lead.
void NLocantPrimesOfGroupsOnOneAtom(const vrMolecule& mol, const std::vector<const SNFunctionalGroupMatch*>& groups,
                                    const std::vector<int>& cited, int k, int step, std::map<int, int>& primes)
{
    std::vector<std::vector<int>> nitrogens;
    for (const SNFunctionalGroupMatch* match : groups) {
        std::vector<int> own;
        for (int a = match->memberAtoms.NextMem(-1); a >= 0; a = match->memberAtoms.NextMem(a))
            if (NLocantElement(mol, a) == 7)
                own.push_back(a);
        // The nitrogen bound to the centre has to come first, because a nitrogen's place in this
        // list is added to its primes. The stable form keeps the others in the order of their atom
        // numbers.
        std::stable_partition(own.begin(), own.end(),
                              [&](int a) { return SNFindBond(mol, a, match->centralAtom) >= 0; });
        nitrogens.push_back(std::move(own));
    }
    std::vector<size_t> order(groups.size());
    // The permutation loop starts from ascending order; next_permutation would otherwise end
    // before all orders had been tried.
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::pair<std::vector<int>, std::vector<int>> best;
    std::map<int, int> chosen;
    do {
        std::map<int, int> trial;
        for (size_t pos = 0; pos < order.size(); ++pos) {
            const std::vector<int>& own = nitrogens[order[pos]];
            // Each group takes a block of primes by its place in the trial order. With k = 0 and
            // step = 1, two groups of one nitrogen each get 0 and 1; with step = 2 and two
            // nitrogens each they get 0, 1 and 2, 3.
            for (size_t i = 0; i < own.size(); ++i)
                trial[own[i]] = (k + static_cast<int>(pos)) * step + static_cast<int>(i);
        }
        std::pair<std::vector<int>, std::vector<int>> key;
        for (const int n : cited)
            if (const auto found = trial.find(n); found != trial.end())
                key.second.push_back(found->second);
        // The sorted list is compared first and the list in citation order settles ties. If both
        // of two groups are substituted, either order sorts to 0, 1, and the nitrogen cited first
        // gets 0. If only one is substituted, the order that gives it 0 wins outright.
        key.first = key.second;
        std::sort(key.first.begin(), key.first.end());
        // The first trial is accepted without a comparison, and after that only a strictly lower
        // key replaces it, so the earliest of equal orders stays.
        if (chosen.empty() || key < best) {
            best = std::move(key);
            chosen = std::move(trial);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    for (const auto& [atom, prime] : chosen)
        primes[atom] = prime;
}

}  // namespace

// Works out the N-locants of the given substituents. The groups come from the parent's principal
// group, and from its duplicate chains on request, not from the group argument. One group on its
// own is settled by a short road. Otherwise each located nitrogen is filed under its group's
// locant, given a number of primes, and written as a bare N or with the locant as a superscript.
std::string SNFunctionalNameSyntax::GetNLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                               const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                               bool duplicates) const
{
    const vrMolecule& mol = named.GetMolecule();
    const SNParentHydride& parent = named.GetParentBaseChain();
    const auto* principal = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
    SNFunctionalGroupMatches all;
    if (principal)
        all = principal->GetFunctionalMatches();
    if (duplicates)
        for (const SNParentHydride* chain : parent.GetDuplicateChains())
            if (const auto* other =
                    chain ? dynamic_cast<const SNFunctionalGroup*>(chain->GetPrincipalGroup()) : nullptr)
                all.insert(all.end(), other->GetFunctionalMatches().begin(), other->GetFunctionalMatches().end());
    if (all.empty())
        return {};
    const size_t count = all.size();
    // Imines on a parent with no hydrogen left to replace, one substituent on each: nothing to
    // tell apart.
    if (named.GetActualFreeValencesCount() <= 0 && baseType == baseTypeImine && count >= 2 &&
        count == substituents.size())
        return {};
    const SNFunctionalGroupMatch& m0 = all.front();
    const int c0 = m0.centralAtom;
    // This concerns a group through which the named object is itself a substituent. If the group
    // is a single atom, there is no other place on it to tell apart.
    if (count == 1 && named.IsSubstituent() && parent.GetAllPrincipalAtoms().Intersects(m0.memberAtoms)) {
        if (m0.memberAtoms.Count() == 1)
            return {};
        vrSet nitrogens, carbons, chalcogens;
        for (int a = m0.memberAtoms.NextMem(-1); a >= 0; a = m0.memberAtoms.NextMem(a)) {
            const int element = NLocantElement(mol, a);
            if (element == 7)
                nitrogens.SetMem(a);
            else if (element == 6)
                carbons.SetMem(a);
            else if (GetChalcogenSet().IsMem(element))
                chalcogens.SetMem(a);
        }
        if (nitrogens.Count() == 1 && carbons.Count() == 1 && chalcogens.Count() == 1 &&
            NLocantBondOrder(mol, nitrogens.NextMem(-1), c0) == 1) {
            const vrSet& attachment = named.GetAttachmentAtoms();
            // An amide group attached through its carbon has only the nitrogen left to carry
            // substituents, so no locant is needed. Attached through the nitrogen alone, it goes
            // on to the roads below.
            const bool onCarbon = attachment.Intersects(carbons);
            if (onCarbon || !attachment.Intersects(nitrogens))
                return {};
        }
    }
    bool single = count == 1;
    // Duplicates were asked for, but the parent's own group has one match and there is one
    // substituent, so the case is handled like a single group. Nitrogen amides are left to the
    // general road.
    if (!single && duplicates && principal && principal->GetNumMatches() == 1 && substituents.size() == 1 &&
        principal->GetBaseType() != baseTypeNitrogenAmide)
        single = true;
    if (single) {
        if (m0.memberAtoms.Count() == 1 || c0 < 0) {
            // A group of one atom gives a plain mark for each substituent, so two on an amine read
            // "N,N". With duplicates, the several groups may need telling apart, and the general
            // road takes over.
            if (!duplicates) {
                std::string text;
                for (size_t i = 0; i < substituents.size(); ++i)
                    text += (i ? "," : "") + std::string(kNLocantMark);
                return text;
            }
            single = false;
        }
    }
    if (single) {
        vrSet at;
        for (int a = m0.memberAtoms.NextMem(-1); a >= 0; a = m0.memberAtoms.NextMem(a))
            if (NLocantElement(mol, a) == 7)
                at.SetMem(a);
        vrSet au, av;
        const vrSet bound = vrAlpha_AA(mol, c0) & at;
        // The nitrogens on the centre are sorted by bond order. A triply bound one goes into
        // neither set, and any other order raises an error.
        for (int a = bound.NextMem(-1); a >= 0; a = bound.NextMem(a)) {
            const int order = NLocantBondOrder(mol, c0, a);
            if (order == 1)
                au.SetMem(a);
            else if (order == 2)
                av.SetMem(a);
            else if (order != 3)
                ThrowSNException(1199);
        }
        if (au.Count() > 1 || av.Count() >= 2)
            ThrowSNException(1194);
        // With duplicates, the short road is kept only for a centre that has both a singly and a
        // doubly bound nitrogen.
        if (!duplicates || (au.Count() == 1 && av.Count() == 1))
            return NLocantOfOneMatch(named, m0, substituents, at, au, av);
    }
    // General path. Two amine groups on one parent atom are told apart by primes, in the order
    // their substituents are cited.
    std::map<std::vector<int>, int> primeOfSet;
    if (baseType == baseTypeAmine && count >= 2) {
        // Amines are gathered by the parent atom they sit on, and only atoms that hold two or more
        // of them need primes. Their members are joined into one set with a running number.
        std::map<int, std::vector<const SNFunctionalGroupMatch*>> byAttachment;
        for (const SNFunctionalGroupMatch& match : all)
            byAttachment[match.attachmentAtom].push_back(&match);
        std::map<std::vector<int>, std::pair<vrSet, int>> unions;
        for (const auto& [attachment, list] : byAttachment) {
            if (list.size() < 2)
                continue;
            vrSet joined;
            for (const SNFunctionalGroupMatch* match : list)
                joined += match->memberAtoms;
            unions.emplace(NLocantMembers(joined), std::make_pair(joined, 0));
        }
        if (!unions.empty() && group)
            for (const auto& [alphabetization, byFull] : group->GetSubstituentsByName())
                for (const auto& [full, list] : byFull)
                    for (const SNNamedObjectSubstituent* substituent : list) {
                        // The first cited nitrogen of a joined set gets 0 and the next new one 1,
                        // so methyl and phenyl on two amines of one carbon give "N" and "N'". A
                        // nitrogen met before keeps its number, and a substituent reaching beyond
                        // the set gets none here.
                        const vrSet& a = substituent->GetParentAttachmentAtoms();
                        const std::vector<int> key = NLocantMembers(a);
                        if (primeOfSet.count(key))
                            continue;
                        for (auto& [members, entry] : unions)
                            if (a.Intersects(entry.first) && (a - entry.first).Count() == 0)
                                primeOfSet[key] = entry.second++;
                    }
    }
    const bool ringAssembly = parent.IsRingAssembly();
    const bool ringPrimesOnly = ringAssembly && parent.GetDuplicateChains().empty();
    const auto locantOf = [&](int atom) {
        return duplicates || ringAssembly ? named.GetAtomLocant(atom) : named.GetParentAtomLocant(atom, true);
    };
    // A group's locant: its central atom's, or that of the parent atom it is on.
    const auto matchLocant = [&](const SNFunctionalGroupMatch& match) {
        const int c = match.centralAtom;
        if (named.IsMemberAtom(c))
            return locantOf(c);
        // An amide carbon, for example, may lie outside the named object's own atoms; the parent
        // atom next to it then lends its locant. If no neighbour belongs to the object, the locant
        // stays empty.
        const vrSet near = vrAlpha_AA(mol, c) - match.memberAtoms;
        for (int x = near.NextMem(-1); x >= 0; x = near.NextMem(x))
            if (named.IsMemberAtom(x))
                return locantOf(x);
        return SNLocant();
    };
    std::set<SNLocant> principalLocants;
    std::map<SNLocant, std::map<int, const SNFunctionalGroupMatch*>> perLocant;
    struct Entry {
        SNLocant locant;
        int atom;
        const SNFunctionalGroupMatch* match;
    };
    std::vector<Entry> entries;
    // A chain that is symmetric without its groups still cites the superscript parent locants of
    // several groups: "<i>N</i><sup>1</sup>-(2-aminoethyl)ethane-1,2-diamine".
    for (const SNNamedObjectSubstituent* substituent : substituents) {
        if (!substituent)
            continue;
        const vrSet& a = substituent->GetParentAttachmentAtoms();
        for (const SNFunctionalGroupMatch& match : all) {
            const int c = match.centralAtom;
            if (c < 0 || c >= mol.GetNA())
                continue;
            const SNLocant locant = matchLocant(match);
            // Locants of the parent's own groups are collected whether or not this substituent
            // sits on them. In ethane-1,2-diamine with one substituent the set still holds 1 and
            // 2, which brings in the superscripts. Groups of duplicate chains are left out of this
            // count.
            bool counted = !duplicates;
            if (!counted && principal)
                for (const SNFunctionalGroupMatch& own : principal->GetFunctionalMatches())
                    counted = counted || own.centralAtom == c;
            if (counted)
                principalLocants.insert(locant);
            const vrSet on = a & match.memberAtoms;
            for (int x = on.NextMem(-1); x >= 0; x = on.NextMem(x)) {
                // The map holds each nitrogen once, for handing out primes, while the entries list
                // repeats it for each substituent on it, for writing.
                perLocant[locant].emplace(x, &match);
                entries.push_back({locant, x, &match});
            }
        }
    }
    // The step is the number of prime counts reserved for one group: two for hydrazides and for
    // chalcogen amides with exactly two nitrogens, one for the rest.
    int step = 1;
    if (group && group->GetBaseType() == baseTypeCarboxylicHydrazide)
        step = 2;
    else if (group && group->GetBaseType() == baseTypeChalcogenAmide) {
        int nitrogens = 0;
        for (int x = m0.memberAtoms.NextMem(-1); x >= 0; x = m0.memberAtoms.NextMem(x))
            nitrogens += NLocantElement(mol, x) == 7 ? 1 : 0;
        step = nitrogens == 2 ? 2 : 1;
    }
    // Amide groups on one parent atom: their nitrogens are told apart over all the groups'
    // substituents, whichever of them are located here.
    std::map<SNLocant, std::vector<const SNFunctionalGroupMatch*>> onOneAtom;
    if (group && group->GetBaseType() == SNAmideGroupsFiled::Kind() && count >= 2) {
        for (const SNFunctionalGroupMatch& match : all)
            if (const int c = match.centralAtom; c >= 0 && c < mol.GetNA() && !named.IsMemberAtom(c))
                if (const SNLocant locant = matchLocant(match); !locant.IsEmpty())
                    onOneAtom[locant].push_back(&match);
        // A locant with a single group has nothing to tell apart. Erasing returns the next
        // iterator, so the loop must not advance by itself.
        for (auto it = onOneAtom.begin(); it != onOneAtom.end();)
            it = it->second.size() < 2 ? onOneAtom.erase(it) : std::next(it);
    }
    std::vector<int> citedNitrogens;
    if (!onOneAtom.empty()) {
        // The prime order depends on all of the group's substituents, so they are found before the
        // list is read. Sorting by alphabetization name gives the order of citation, and the
        // stable form leaves equal names as they were built.
        group->FindSubstituents(parent);
        std::vector<std::pair<std::string, const SNParentSubstituent*>> cited;
        for (const SNParentSubstituent* substituent : group->GetSubstituents())
            if (substituent)
                cited.emplace_back(substituent->GetAlphabetizationName(), substituent);
        std::stable_sort(cited.begin(), cited.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (const auto& [alphabetization, substituent] : cited)
            for (const int a : NLocantMembers(substituent->GetParentAttachmentAtoms()))
                citedNitrogens.push_back(a);
    }
    std::map<int, int> primes;
    for (const auto& [locant, atoms] : perLocant) {
        const std::string& text = locant.Get();
        const size_t first = text.find('\'');
        int k = 0;
        // Only the first unbroken run of primes is counted: a locant 4'' gives 2 and a locant
        // without primes gives 0.
        for (size_t i = first; i != std::string::npos && i < text.size() && text[i] == '\''; ++i)
            ++k;
        // Primes of a ring assembly's or spiro union's ring count no nitrogens ("N'-methyl-4'H-
        // spiro[...]-1'-carbohydrazide").
        if (ringPrimesOnly)
            k = 0;
        if (const auto shared = onOneAtom.find(locant); shared != onOneAtom.end()) {
            NLocantPrimesOfGroupsOnOneAtom(mol, shared->second, citedNitrogens, k, step, primes);
        } else if (!primeOfSet.empty()) {
            for (const auto& [atom, match] : atoms) {
                // The key is the match's full member set, which for a one-atom amine equals the
                // attachment set filed earlier. An amine that was not filed gets no primes.
                const auto found = primeOfSet.find(NLocantMembers(match->memberAtoms));
                primes[atom] = found == primeOfSet.end() ? 0 : found->second;
            }
        } else if (atoms.size() >= 2 && group && group->GetBaseType() == baseTypeCarboxylicHydrazide) {
            // Each hydrazide group's nitrogens take two counts, the inner one's first: its outer
            // nitrogen is N' beside a substituted inner one too ("N1,N'1-dimethyl", never "N''1",
            // the inner nitrogen of a second group).
            std::vector<const SNFunctionalGroupMatch*> seen;
            for (const auto& [atom, match] : atoms) {
                const size_t at = static_cast<size_t>(std::find(seen.begin(), seen.end(), match) - seen.begin());
                if (at == seen.size())
                    seen.push_back(match);
                const bool outer = match->memberAtoms.Count() > 1 && SNFindBond(mol, atom, match->centralAtom) < 0;
                // With k = 0 and step = 2, the first group met has 0 for its inner nitrogen and 1
                // for the outer one, and the second group has 2 and 3. Groups are met in the order
                // of their lowest located atom numbers.
                primes[atom] = (k + static_cast<int>(at)) * step + (outer ? 1 : 0);
            }
        } else if (atoms.size() >= 2) {
            // Other nitrogens that share a locant take rising counts by atom number: atoms 5 and
            // 8, with k = 0 and step = 1, get 0 and 1.
            int p = k * step;
            for (const auto& [atom, match] : atoms) {
                primes[atom] = p;
                p += step;
            }
        } else {
            const auto& [atom, match] = *atoms.begin();
            const int c = match->centralAtom;
            const bool onCentre = SNFindBond(mol, atom, c) >= 0;
            // A lone located nitrogen gets a prime only where its group has another place before
            // it, which is so for a doubly bound nitrogen, except in imidic acids, and for one not
            // bound to the centre. Otherwise it gets no entry at all, and the writing loop treats
            // that differently from a count of 0.
            if (match->memberAtoms.Count() > 1 &&
                ((NLocantBondOrder(mol, atom, c) == 2 && baseType != baseTypeImidicAcid) || !onCentre))
                primes[atom] = k * step + 1;
        }
    }
    // Entries of one locant must stand together, because the loop below closes a run each time the
    // locant changes.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.locant < y.locant; });
    // With fewer than two distinct group locants the position adds nothing, and a bare N is
    // enough.
    const bool plain = principalLocants.size() < 2;
    // Primed nitrogens of groups on one atom beside a parent locant ("N1,N1'") are not written:
    // the older roads name the molecule.
    if (!plain && !onOneAtom.empty())
        ThrowSNUnsupported("amide groups on one parent atom beside others");
    std::string result;
    // Texts of one locant are gathered by their number of primes, so that "N" comes before "N'"
    // even if the substituents arrive the other way round.
    std::map<int, std::vector<std::string>> run;
    const auto flush = [&] {
        std::string joined;
        for (const auto& [p, texts] : run)
            for (const std::string& text : texts)
                joined += (joined.empty() ? "" : ",") + text;
        if (!joined.empty())
            result += (result.empty() ? "" : ",") + joined;
        run.clear();
    };
    SNLocant previous;
    for (const Entry& entry : entries) {
        if (!(entry.locant == previous))
            flush();
        previous = entry.locant;
        // A nitrogen missing from the map is not the same as one with 0 primes: in the plain form
        // it keeps the primes of the parent locant, unless those count rings.
        const auto counted = primes.find(entry.atom);
        std::string text = kNLocantMark;
        if (counted != primes.end())
            text += std::string(static_cast<size_t>(counted->second), '\'');
        if (plain) {
            // A ring assembly's or spiro union's primes count its rings, not the group's
            // nitrogens: the amide on the primed ring is still "N"
            // ("N-phenyl-[3,5'-biisoxazole]-4'-carboxamide", "N-methyl-4'H-spiro[...]-1'-amine").
            const bool ringPrimes = ringPrimesOnly;
            for (char ch : entry.locant.appendage)
                if (ch != '\'' || (counted == primes.end() && !ringPrimes))
                    text += ch;
        } else
            text += "<sup>" + entry.locant.Get() + "</sup>";
        run[counted == primes.end() ? 0 : counted->second].push_back(text);
    }
    // The last run has no change of locant after it and is written here.
    flush();
    return result;
}

// Decides whether an acid group's substituent needs a locant at all, and leaves the wording to
// GetNLocant. It looks at the first match and the first substituent only; an attachment that is
// neither a nitrogen nor the central atom gets no locant.
std::string SNFGAcid::GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                std::map<int, SNLocant>&, bool duplicates) const
{
    if (!group || group->GetFunctionalMatches().empty() || substituents.empty() || !substituents.front())
        return {};
    const vrMolecule& mol = named.GetMolecule();
    const SNFunctionalGroupMatch& match = group->GetFunctionalMatches().front();
    const int c = match.centralAtom;
    const int a = substituents.front()->GetParentAttachmentAtoms().NextMem(-1);
    if (a < 0 || (NLocantElement(mol, a) != 7 && a != c))
        return {};
    // The nitrogens that can carry a substituent: those with hydrogen, and those bound to an
    // atom outside the group.
    vrSet nitrogens, kept;
    for (int x = match.memberAtoms.NextMem(-1); x >= 0; x = match.memberAtoms.NextMem(x)) {
        if (NLocantElement(mol, x) != 7)
            continue;
        nitrogens.SetMem(x);
        // A nitrogen with hydrogen can still take a substituent, and one bound outside the group
        // already has one. A nitrogen that is itself the centre qualifies by its hydrogen alone,
        // as its outside bonds may lead to the parent.
        if (snatoms::HydrogenCount(mol, x) > 0) {
            kept.SetMem(x);
            continue;
        }
        const vrSet bound = vrAlpha_AA(mol, x);
        for (int y = bound.NextMem(-1); y >= 0 && x != c; y = bound.NextMem(y))
            if (y != c && !match.memberAtoms.IsMem(y)) {
                kept.SetMem(x);
                break;
            }
    }
    if (kept.Count() == 0)
        return {};
    // With one eligible nitrogen a locant is needed only if a substituent could also be meant for
    // another place. The tests below find the acids where it could; two or more eligible nitrogens
    // go straight to GetNLocant.
    if (kept.Count() == 1) {
        bool general = false;
        if (baseType == baseTypeChalcogenAcid) {
            const vrSet bound = vrAlpha_AA(mol, c);
            for (int y = bound.NextMem(-1); y >= 0 && !general; y = bound.NextMem(y))
                general = NLocantElement(mol, y) == 6;
            // A chalcogen acid takes the general road if its centre is bound to carbon or the
            // group has just two atoms.
            general = general || match.memberAtoms.Count() == 2;
        } else if (baseType == baseTypeCarbonPseudoHalide)
            general = vrAlpha_AA(mol, kept.NextMem(-1)).Intersects(nitrogens);
        if (!general) {
            // When the centre's neighbours all lie in the group and it has no hydrogen, the
            // nitrogen is the only place left. In carbamic acid, HOC(=O)NH2, this gives
            // "dimethylcarbamic acid" without a locant. A centre bound to anything outside the
            // group keeps the locant.
            const vrSet bound = vrAlpha_AA(mol, c);
            const bool allInGroup = (bound - match.memberAtoms).Count() == 0;
            if (allInGroup && snatoms::HydrogenCount(mol, c) == 0)
                return {};
        }
    }
    return GetNLocant(named, group, substituents, duplicates);
}
