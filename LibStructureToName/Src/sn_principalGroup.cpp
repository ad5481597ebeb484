// The principal characteristic group of a whole molecule: the parent that carries the most of
// its matches, the group record handed to that parent, and the base name texts it adds (the
// suffix with its multiplier and locants, the benzene stems phen, benz and benzen).

#include "sn_principalGroup.h"
#include "sn_baseGroupFinder.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_ions.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolToSmiles.h"
#include "vrRingInfo.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// What stops this road, for the refusal text.
const char* const kUnsupportedPrincipalGroups = "this set of principal characteristic groups";

bool StartsWithVowel(const std::string& text) { return !text.empty() && std::strchr("AEIOUaeiou", text[0]) != nullptr; }

// The kinds whose names are written; the others are refused before a wrong name comes out.
bool IsNamedKind(molecularBaseType kind)
{
    switch (kind) {
    case baseTypeAminoAcid:
    case baseTypeCarboxylicAcid:
    case baseTypeCarboxylicNitrile:
    case baseTypeAldehyde:
    case baseTypeKetone:
    case baseTypeAlcohol:
    case baseTypeAmine:
    case baseTypeImine:
    case baseTypeAmmonium:
    case baseTypeDiazonium:
    case baseTypeAlcoholate:
    // The oxime syntax names the whole structure from its carbonyl compound.
    case baseTypeAldehydeOxime:
    case baseTypeKetoneOxime:
        return true;
    case baseTypeCarboxylicEster:
        return SNEsterGroupsFiled::On();
    // Filed only where the acid words name them (ChooseCarbonAcid).
    case baseTypeCarbonAcid:
    case baseTypeCarbonAcidAnion:
    case baseTypeCarbonEster:
    case baseTypeCarbonAcidHalide:
    case baseTypeCarbonPseudoHalide:
        return true;
    case baseTypeCarboxylicAmide:
    case baseTypeChalcogenAmide:
    case baseTypeCarboxylicHydrazide:
    case baseTypeCarboxylicAcidHalide:
    case baseTypeCarboxylicPseudoHalide:
    case baseTypeCarboxylicAcidAnion:
        return kind == SNAmideGroupsFiled::Kind();
    default:
        return false;
    }
}

// The acyclic carbons: the atoms a chain parent may hold.
bool HasRingDoubleBond(const vrMolecule& mol, const vrSet& ring)
{
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        for (int i = 0; i < vrNatch(mol, a); ++i)
            if (ring.IsMem(vrAatch(mol, a, i)) && SNBondOrder(mol, vrBatch(mol, a, i)) > 1)
                return true;
    return false;
}

vrSet ChainCarbonAtoms(const vrMolecule& mol)
{
    vrSet carbons;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetElement() == 6 && !vrIsAtomInRing(mol, a))
            carbons.SetMem(a);
    return carbons;
}

// The path between two atoms of a forest of carbons, both ends included; empty when apart.
vrSet ForestPath(const vrMolecule& mol, const vrSet& carbons, int from, int to)
{
    std::vector<int> previous(static_cast<size_t>(mol.GetNA()), -2);
    std::vector<int> queue{from};
    previous[static_cast<size_t>(from)] = -1;
    for (size_t i = 0; i < queue.size() && previous[static_cast<size_t>(to)] == -2; ++i) {
        const vrSet next = vrAlpha_AA(mol, queue[i]) & carbons;
        for (int b = next.NextMem(-1); b >= 0; b = next.NextMem(b))
            if (previous[static_cast<size_t>(b)] == -2) {
                previous[static_cast<size_t>(b)] = queue[i];
                queue.push_back(b);
            }
    }
    vrSet path;
    if (previous[static_cast<size_t>(to)] == -2)
        return path;
    for (int a = to; a != -1; a = previous[static_cast<size_t>(a)])
        path.SetMem(a);
    return path;
}

// The hydride name with the suffix: its final "e" goes before a vowel (pyridin-2-ol,
// prop-2-en-1-ol, naphthalene-2-carboxylic acid); an assembly is bracketed so that its own
// locants stay apart from the suffix's ([1,1'-biphenyl]-4-ol).
std::string JoinSuffix(std::string hydride, const std::string& locants, const std::string& suffix, bool assembly)
{
    if (hydride.empty())
        ThrowSNException(1000);
    // Inside a spiro union's bracket too (spiro[cyclohexane-1,3'-indolin]-2'-one), and inside a
    // component's parentheses: [1,1'-bi(cyclohexan)]-4-ol; an ylidene component keeps its
    // ending whole ([1,1'-bi(cyclopentylidene)]-2-one).
    const bool ylideneComponent =
        assembly && hydride.size() > 8 && hydride.compare(hydride.size() - 8, 8, "ylidene)") == 0;
    if (StartsWithVowel(suffix) && !ylideneComponent && !SNElideSpiroBracketE(hydride)) {
        const size_t last = hydride.back() == ')' && hydride.size() > 1 ? hydride.size() - 2 : hydride.size() - 1;
        if (hydride[last] == 'e')
            hydride.erase(last, 1);
    }
    // The assembly's indicated hydrogen stands before the bracket:
    // "2,2',3,3'-tetrahydro-1H,1'H-[1,1'-biindene]-4-carboxylic acid".
    // An assembly with enes of its own comes bracketed ("[1,1':4',1''-tercyclohexane]-1(1')-en").
    if (assembly) {
        // Only a leading run of indicated hydrogen ("1H,1'H-") is the assembly's; one inside a
        // component's parentheses stays there ("1,1'-bi(1H-inden-1-ylidene)").
        size_t cut = 0;
        for (size_t k = 0; k < hydride.size();) {
            if (hydride.compare(k, 9, "<i>H</i>-") == 0) {
                cut = k + 9;
                break;
            }
            if (hydride.compare(k, 8, "<i>H</i>") == 0)
                k += 8;
            else if (std::isdigit(static_cast<unsigned char>(hydride[k])) || hydride[k] == '\'' || hydride[k] == ',')
                ++k;
            else
                break;
        }
        if (hydride.compare(cut, 1, "[") != 0)
            hydride = hydride.substr(0, cut) + "[" + hydride.substr(cut) + "]";
    }
    return hydride + locants + suffix;
}

// The ring system (or chain) the base-group finder chooses as the parent, on the groups the
// finder perceived for the principal kind; null where it chooses the other, multiplied units or
// a parent without the principal group, or refuses. The finder keeps its choice, searched for
// once, until the caller takes it (IdentifyBaseGroupChoiceOrNone).
const SNParentHydride* FinderPrincipalParent(SNNamedObjectFinder& finder, bool ring)
{
    const SNParentHydride* parent = finder.PeekBaseGroupChoiceOrNone();
    if (!parent || parent->IsRing() != ring || !parent->GetDuplicateChains().empty() || !parent->GetPrincipalGroup())
        return nullptr;
    return parent;
}

// Whether a unit meets the link at a ring nitrogen of a ring that holds an oxo or thioxo carbon:
// the link's name would need added hydrogen at its own free valences ("2-thioxo-2,3-dihydro-
// 1H-benzimidazole-1,3-diyl"), which the name reader does not read back yet.
bool UnitMeetsOxoRingNitrogen(const vrMolecule& mol, const vrSet& units)
{
    for (int a = units.NextMem(-1); a >= 0; a = units.NextMem(a))
        for (int i = 0; i < vrNatch(mol, a); ++i) {
            const int n = vrAatch(mol, a, i);
            if (units.IsMem(n) || mol.GetAtom(n)->GetElement() != 7 || !vrIsAtomInRing(mol, n))
                continue;
            for (int j = 0; j < vrNatch(mol, n); ++j) {
                const int c = vrAatch(mol, n, j);
                if (c == a || mol.GetAtom(c)->GetElement() != 6 || !vrIsAtomInRing(mol, c))
                    continue;
                for (int k = 0; k < vrNatch(mol, c); ++k) {
                    const int x = vrAatch(mol, c, k);
                    const int e = mol.GetAtom(x)->GetElement();
                    if ((e == 8 || e == 16) && !vrIsAtomInRing(mol, x) && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
                        return true;
                }
            }
        }
    return false;
}

// Whether every double bond that may take a descriptor has an atom of a principal group at one
// end (and there is one).
bool StereoBondsOnGroupsOnly(const vrMolecule& mol, const std::vector<SNQueryMatch>& matches)
{
    vrSet groups;
    for (const SNQueryMatch& m : matches) {
        groups += m.atoms;
        if (m.firstAtom >= 0)
            groups.SetMem(m.firstAtom);
    }
    int found = 0;
    for (int b = 0; b < mol.GetNB(); ++b) {
        if (SNBondOrder(mol, b) != 2 || !SNBondTakesDescriptor(mol, b))
            continue;
        if (!groups.IsMem(mol.GetBond(b)->GetAtom1()) && !groups.IsMem(mol.GetBond(b)->GetAtom2()))
            return false;
        ++found;
    }
    return found > 0;
}

// The multiplied chains (or, with `rings`, ring units) the base-group finder chooses, where their
// units carry every one of the `all` principal groups, no two units the same; null where it
// chooses otherwise or refuses.
// Whether the ring systems that carry the principal groups off the units all rank below the
// units by the ring rules, and the units are exchanged by the molecule's symmetry: the
// substitutive parent would be a unit, which its alike partner forbids. Where one ties with the units, it stays the
// parent ("4-(bis(4-hydroxyphenyl)methyl)- 2-methoxyphenol").
bool UnitsOutrankTheOtherCarriers(const vrMolecule& mol, const SNParentHydride& parent, const vrSet& units,
                                  const std::vector<SNQueryMatch>& matches)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    std::vector<vrSet> systems{parent.GetChainAtoms()};
    for (const SNParentHydride* unit : parent.GetDuplicateChains())
        systems.push_back(unit->GetChainAtoms());
    const size_t unitCount = systems.size();
    for (const SNQueryMatch& m : matches) {
        vrSet group = m.atoms;
        if (m.firstAtom >= 0)
            group.SetMem(m.firstAtom);
        if (group.Intersects(units) || (vrAlpha_AA(mol, group) & units).Count() > 0)
            continue;
        int block = -1;
        for (int a = group.NextMem(-1); a >= 0 && block < 0; a = group.NextMem(a))
            block = vrIsAtomInRing(mol, a) ? rings->GetAtomsRBlock(a) : -1;
        const vrSet beside = vrAlpha_AA(mol, group) - group;
        for (int a = beside.NextMem(-1); a >= 0 && block < 0; a = beside.NextMem(a))
            block = vrIsAtomInRing(mol, a) ? rings->GetAtomsRBlock(a) : -1;
        if (block < 0)
            return false;
        const vrSet system = rings->GetRBlocksAtoms(block);
        if (std::find(systems.begin(), systems.end(), system) == systems.end())
            systems.push_back(system);
    }
    // Only units the molecule's symmetry exchanges: others leave one of them the parent.
    const vrSymmetry* symmetry = mol.GetSymmetry(vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, 0);
    if (!symmetry || systems.size() <= unitCount)
        return false;
    auto orbits = [&](const vrSet& atoms) {
        std::set<int> classes;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            classes.insert(symmetry->AtomsOrbitNumber(a));
        return classes;
    };
    for (size_t k = 1; k < unitCount; ++k)
        if (orbits(systems[k]) != orbits(systems[0]))
            return false;
    const std::vector<vrSet> unitSystems(systems.begin(), systems.begin() + static_cast<std::ptrdiff_t>(unitCount));
    return SNRingUnitsOutrank(mol, systems, unitSystems);
}

std::unique_ptr<SNParentHydride> FinderMultipliedParent(SNNamedObjectFinder& finder, int all, const vrMolecule& mol,
                                                        bool rings, const std::vector<SNQueryMatch>& matches)
{
    const SNParentHydride* parent = finder.PeekBaseGroupChoiceOrNone();
    // One-carbon units are multiplied too: their names cite no locants ("oxydimethanol").
    if (!parent || parent->IsRing() != rings || parent->GetDuplicateChains().empty() ||
        parent->GetChainAtoms().Count() == 0)
        return nullptr;
    int carried = parent->GetPrincipalGroup() ? parent->GetPrincipalGroup()->GetNumMatches() : 0;
    vrSet held = parent->GetPrincipalGroup() ? parent->GetPrincipalGroup()->GetMemberAtoms() : vrSet();
    for (const SNParentHydride* unit : parent->GetDuplicateChains()) {
        const SNPrincipalGroup* group = unit->GetPrincipalGroup();
        if (!group)
            continue;
        carried += group->GetNumMatches();
        // One amine nitrogen between two units is no group of each ("N-phenylaniline").
        if (held.Intersects(group->GetMemberAtoms()))
            return nullptr;
        held += group->GetMemberAtoms();
    }
    vrSet units;
    parent->GetAllChainAtoms(units);
    // Ring units that carry more of the groups than the rest of the molecule, on senior rings,
    // are the parent, the link citing its own as prefixes
    // ("5,5'-(2-hydroxy-1,3-phenylene)di(naphthalen-2-ol)").
    if ((carried != all &&
         !(rings && carried > all - carried && UnitsOutrankTheOtherCarriers(mol, *parent, units, matches))) ||
        UnitMeetsOxoRingNitrogen(mol, units))
        return nullptr;
    return finder.IdentifyBaseGroupChoiceOrNone();
}

// The atoms of the words in front that stand on the ester oxygens of several units of a
// multiplied parent (a polyol's group), which the first unit's group holds for all of them.
int SharedGroupWordAtomCount(const SNFunctionalGroup& group)
{
    int count = 0;
    const vrSet own = group.GetMemberAtoms();
    for (const SNParentSubstituent* substituent : group.GetSubstituents())
        if (const vrSet& on = substituent->GetParentAttachmentAtoms(); on.Count() > 1 && (on - own).Count() > 0)
            if (auto* named = dynamic_cast<SNNamedObjectSubstituent*>(const_cast<SNParentSubstituent*>(substituent)))
                count += named->GetAtomCount();
    return count;
}

}  // namespace

void SNNamedObject::RefuseAddedHydrogen(const SNFunctionalGroup& group) const
{
    // A doubly bonded group on a ring atom of a fused or mancude heteroring parent needs added
    // hydrogen (naphthalen-1(2H)-one), which is not written yet.
    const SNParentHydride& parent = GetParentBaseChain();
    const molecularBaseType kind = parent.GetBaseType();
    if (kind != baseTypeFusedRing && kind != baseTypeHeteroMonocycle)
        return;
    // A ring named by replacement on its cycloalkane cites its double bonds by ene endings: its
    // ketones need no added hydrogen ("oxacyclotetradec-11-en-2-one").
    if (kind == baseTypeHeteroMonocycle && parent.UseSkeletalReplacement() && !parent.IsRingAssembly())
        return;
    const vrMolecule& mol = m_ownMolecule;
    // The ylidene components of an assembly on a double bond cite their hydro positions, where
    // the ketones stand ("[3,3'-bi(2,3-dihydrofuran-3-ylidene)]-2,2'-dione").
    if (parent.IsRingAssembly() && SNRingAssemblyDoubleJoint(mol, parent.GetChainBonds()) >= 0)
        return;
    // An assembly of heterorings places its units' added hydrogen with the suffix (below).
    if (parent.IsRingAssembly() && kind == baseTypeHeteroMonocycle &&
        (m_principalKind == baseTypeKetone || m_principalKind == baseTypeImine))
        return;
    const vrSet& ring = parent.GetChainAtoms();
    vrSet added = kind == baseTypeHeteroMonocycle ? GetMonocycleAddedHydrogenAtoms() : vrSet();
    if (kind == baseTypeHeteroMonocycle && added.Count() == 0)
        added = GetMonocycleHydro().added;
    for (const SNFunctionalGroupMatch& match : group.GetFunctionalMatches()) {
        const int a = match.attachmentAtom;
        if (a < 0 || !ring.IsMem(a))
            continue;
        for (int i = 0; i < vrNatch(mol, a); ++i)
            if (!ring.IsMem(vrAatch(mol, a, i)) && SNBondOrder(mol, vrBatch(mol, a, i)) > 1) {
                // A saturated heteroring keeps its plain ketone: piperidin-2-one.
                if (kind == baseTypeHeteroMonocycle && !HasRingDoubleBond(mol, ring))
                    continue;
                if (kind == baseTypeHeteroMonocycle &&
                    (GetIndicatedHydrogenAtom() == a || added.Count() > 0 || GetMonocyclePairedKetoneHydrogen() > -2))
                    continue;
                // An oxo prefix on a position of the hydro parent (4-oxo-1,4-dihydropyridine).
                if (kind == baseTypeHeteroMonocycle && RingKetonesArePrefixes() && GetMonocycleHydro().hydro.IsMem(a))
                    continue;
                // A fused parent takes ketones in pairs outside its hydro positions or on its
                // indicated hydrogen (anthracene-9,10-dione, 2H-chromen-2-one).
                if (const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&parent);
                    fused && (fused->GetIndicatedHydrogenAtom() == a || !fused->GetHydroAtoms().IsMem(a)))
                    continue;
                ThrowSNUnsupported(kUnsupportedPrincipalGroups);
            }
    }
}

std::vector<SNFunctionalGroupMatch> SNNamedObject::GetPrincipalMatchesOn(const vrSet& atoms, bool ring) const
{
    const vrMolecule& mol = m_ownMolecule;
    const SNFunctionalNameSyntax* syntax = StructName::Instance()->GetFunctionalGroupImpl(m_principalKind);
    const bool excluded = syntax && syntax->ExcludeBaseAtomFromChain();
    // On a chain, up to two acid-like centres end it (butanedioic acid); with more, every centre
    // beside the chain is a "carboxylic acid" of it (propane-1,2,3-tricarboxylic acid).
    int beside = 0;
    if (excluded && !ring)
        for (const SNQueryMatch& m : m_principalMatches) {
            const int a = m.firstAtom;
            if (a >= 0 && a < mol.GetNA() &&
                (atoms.IsMem(a) || ((vrAlpha_AA(mol, a) & atoms).Count() > 0 && !m.atoms.Intersects(atoms))))
                ++beside;
        }
    std::vector<SNFunctionalGroupMatch> on;
    for (const SNQueryMatch& m : m_principalMatches) {
        const int a = m.firstAtom;
        vrSet members = m.atoms - atoms;
        int attachment = -1;
        if (a >= 0 && a < mol.GetNA()) {
            if (atoms.IsMem(a) && excluded && !ring && beside > 2) {
                continue;
            } else if (atoms.IsMem(a)) {
                attachment = a;
            } else if (excluded && (ring || beside > 2 || mol.GetAtom(a)->GetElement() != 6)) {
                // The centre outside the parent joins the group: cyclohexanecarboxylic acid. A
                // centre of another element is never a chain atom: propane-1-sulfonamide.
                const vrSet bound = vrAlpha_AA(mol, a) & atoms;
                if (bound.Count() == 0)
                    continue;
                attachment = bound.NextMem(-1);
                members.SetMem(a);
            } else {
                continue;
            }
        } else {
            const vrSet bound = vrAlpha_AA(mol, m.atoms) & atoms;
            if (bound.Count() == 0)
                continue;
            attachment = bound.NextMem(-1);
        }
        on.emplace_back(a, attachment, members);
    }
    return on;
}

void SNNamedObject::AttachPrincipalGroupsToUnits(SNParentHydride& parent) const
{
    for (SNParentHydride* unit : parent.GetDuplicateChains()) {
        unit->ClearPrincipalGroup();
        AttachPrincipalGroup(*unit);
    }
    parent.ClearPrincipalGroup();
    AttachPrincipalGroup(parent);
    parent.RegenerateNumberingChoices();
}

void SNNamedObject::AttachPrincipalGroup(SNParentHydride& parent) const
{
    if (m_principalKind == baseTypeNone)
        return;
    if (auto* fused = dynamic_cast<SNParentHydrideFusedRing*>(&parent))
        fused->SetKetonesArePrefixes(RingKetonesArePrefixes(), RingIminesAreSuffixes());
    std::vector<SNFunctionalGroupMatch> on = GetPrincipalMatchesOn(parent.GetChainAtoms(), parent.IsRing());
    if (!on.empty())
        parent.AddPrincipalGroup(new SNFunctionalGroup(m_principalKind, on));
}

namespace {

// The centre of a carbon acid group of the kind the acid words name on a parent without atoms: a
// carbon outside rings with an oxo atom and one arm that replaces a hydroxy group, a cyanide or
// a halogen (carbonocyanidic and carbonohalidic acids, their esters, carbamoyl cyanides and
// halides); for the free acids (`acid`) also a second hydroxy group or an amino nitrogen beside
// the hydroxy group (carbonic and carbamic acid); and a thioxo atom in the oxo atom's place
// beside a halogen or cyanide and an amino nitrogen (carbamothioyl halides and cyanides).
// Whether the nitrogen `n` on the centre `c` begins an azido group, N=[N+]=[N-]: a pseudohalide
// in a hydroxy group's place (carbonazidic acid's esters, "ethyl carbonazidate").
bool IsAzidoLink(const vrMolecule& mol, int n, int c)
{
    if (vrNatch(mol, n) != 2 || mol.GetAtom(n)->GetCharge() != 0)
        return false;
    const int m = vrAatch(mol, n, vrAatch(mol, n, 0) == c ? 1 : 0);
    if (mol.GetAtom(m)->GetElement() != 7 || mol.GetAtom(m)->GetCharge() != 1 || vrNatch(mol, m) != 2 ||
        SNBondOrder(mol, SNFindBond(mol, n, m)) != 2)
        return false;
    const int end = vrAatch(mol, m, vrAatch(mol, m, 0) == n ? 1 : 0);
    return mol.GetAtom(end)->GetElement() == 7 && mol.GetAtom(end)->GetCharge() == -1 && vrNatch(mol, end) == 1 &&
        SNBondOrder(mol, SNFindBond(mol, m, end)) == 2;
}

bool IsFiledCarbonAcidCentre(const vrMolecule& mol, int c, bool acid)
{
    if (c < 0 || c >= mol.GetNA() || mol.GetAtom(c)->GetElement() != 6 || vrNatch(mol, c) != 3 ||
        vrIsAtomInRing(mol, c))
        return false;
    int oxo = 0, thioxo = 0, replaced = 0, hydroxy = 0, amino = 0, thiol = 0, esterOxygens = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = mol.GetAtom(x)->GetElement();
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 16 && order == 1 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++thiol;
        else if (e == 8 && order == 1 && vrNatch(mol, x) == 2 && mol.GetAtom(x)->GetCharge() == 0)
            ++esterOxygens;
        if (e == 8 && order == 2 && vrNatch(mol, x) == 1)
            ++oxo;
        else if (e == 16 && order == 2 && vrNatch(mol, x) == 1)
            ++thioxo;
        else if (e == 8 && order == 1 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
            ++hydroxy;
        else if (e == 7 && order == 1 && IsAzidoLink(mol, x, c))
            ++replaced;
        else if (e == 7 && order == 1 && !vrIsAtomInRing(mol, x))
            ++amino;
        else if (order == 1 && vrNatch(mol, x) == 1 && (e == 9 || e == 17 || e == 35 || e == 53))
            ++replaced;
        else if (order == 1 && e == 6 && vrNatch(mol, x) == 2)
            for (int j = 0; j < 2; ++j)
                replaced += vrAatch(mol, x, j) != c && mol.GetAtom(vrAatch(mol, x, j))->GetElement() == 7 &&
                        SNBondOrder(mol, vrBatch(mol, x, j)) == 3
                    ? 1
                    : 0;
    }
    // Of the thio analogues only carbamic acid's thioyl halides ("dimethylcarbamothioyl chloride").
    if (thioxo == 1 && oxo == 0 && amino == 1 && replaced == 1)
        return true;
    // The O-esters of dithiocarbonic acid that keep their acid hydrogen on the sulfur
    // ("O-ethyl S-hydrogen carbonodithioate").
    if (thioxo == 1 && oxo == 0 && thiol == 1 && esterOxygens == 1)
        return true;
    if (oxo != 1)
        return false;
    if (replaced == 1)
        return true;
    // A carbonic diester, while the carbonate roads name one.
    if (esterOxygens == 2 && SNCarbonatesFiled::On())
        return true;
    return acid && replaced == 0 && hydroxy >= 1 && hydroxy + amino == 2;
}

// The centre of an acyl cyanide: a carbon outside rings with an oxo atom, a cyanide and a carbon
// or ring nitrogen, the acid pseudohalide that outranks the nitrile its cyanide would make
// ("benzoyl cyanide", "4-hydroxypiperidine-1-carbonyl cyanide").
bool IsAcylCyanideCentre(const vrMolecule& mol, int c)
{
    if (c < 0 || c >= mol.GetNA() || mol.GetAtom(c)->GetElement() != 6 || vrNatch(mol, c) != 3 ||
        vrIsAtomInRing(mol, c))
        return false;
    int oxo = 0, cyanide = 0, acyl = 0;
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, c, k);
        const int e = mol.GetAtom(x)->GetElement();
        const int order = SNBondOrder(mol, vrBatch(mol, c, k));
        if (e == 8 && order == 2 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0) {
            ++oxo;
        } else if (e == 6 && order == 1 && vrNatch(mol, x) == 2 && mol.GetAtom(x)->GetCharge() == 0 && [&] {
                       const int n = vrAatch(mol, x, vrAatch(mol, x, 0) == c ? 1 : 0);
                       return mol.GetAtom(n)->GetElement() == 7 && vrNatch(mol, n) == 1 &&
                           mol.GetAtom(n)->GetCharge() == 0 && SNBondOrder(mol, SNFindBond(mol, x, n)) == 3;
                   }()) {
            ++cyanide;
        } else if (order == 1 && (e == 6 || (e == 7 && vrIsAtomInRing(mol, x)))) {
            ++acyl;
        }
    }
    return oxo == 1 && cyanide == 1 && acyl == 1;
}

// The carbon acid or carbon pseudohalide the acid pass files as the most senior group of a whole
// molecule, with its matches in the acid ranking's first group; false where the pass files a
// senior kind of another centre first, or no carbon acid. Only the kinds the acid words name are
// filed (IsFiledCarbonAcidCentre): carbonic and carbamic acid's esters, amides and analogues
// (carbamates, ureas, isocyanates, hydrazonoyl dicyanides) are named by their roads, whose names
// the assembly does not write yet; the carbonates while SNCarbonatesFiled lives. While SNPhosphorusEsterFiled lives,
// the phosphorus ester the pass files first is taken the same way.
bool ChooseCarbonAcid(SNNamedObjectFinder& finder, const vrMolecule& mol, molecularBaseType& kind,
                      std::vector<SNQueryMatch>& matches)
{
    // Most molecules hold no such centre: they are let go before the acid pass. (An acyl
    // cyanide's centre passes as one whose cyanide replaces a hydroxy group.)
    const bool phosphorus = SNPhosphorusEsterFiled::On();
    bool any = phosphorus;
    for (int a = 0; a < mol.GetNA() && !any; ++a)
        any = IsFiledCarbonAcidCentre(mol, a, true);
    if (!any)
        return false;
    SNGroupMatches acids;
    finder.GetAcidMatches(mol, acids);
    if (acids.empty())
        return false;
    const auto& [senior, list] = *acids.begin();
    // The acyl cyanides alike: the acid pass's pseudohalide, which the nitrile does not outrank.
    const bool acylCyanide = senior == baseTypeCarboxylicPseudoHalide;
    const bool phosphorusEster = phosphorus && senior == baseTypePhosphorusEster;
    if (senior != baseTypeCarbonAcid && senior != baseTypeCarbonAcidAnion && senior != baseTypeCarbonEster &&
        senior != baseTypeCarbonAcidHalide && senior != baseTypeCarbonPseudoHalide && !acylCyanide && !phosphorusEster)
        return false;
    const bool freeAcid = senior == baseTypeCarbonAcid;
    // A carbonate chosen among several: the others are its groups' prefixes.
    std::vector<SNQueryMatch> chosen;
    if (senior == baseTypeCarbonEster && SNCarbonatesFiled::Centre() >= 0) {
        for (const SNQueryMatch& m : list)
            if (m.firstAtom == SNCarbonatesFiled::Centre())
                chosen.push_back(m);
        if (chosen.size() != 1)
            return false;
    }
    // An isocyanate's or isothiocyanate's carbon beside a carbon acid is its isocyanato or
    // isothiocyanato prefix ("(3-isocyanatopropyl)carbamic acid").
    auto isocyanate = [&](const SNQueryMatch& m) {
        const int c = m.firstAtom;
        if (c < 0 || vrNatch(mol, c) != 2)
            return false;
        int oxo = 0, imino = 0;
        for (int k = 0; k < 2; ++k) {
            const int x = vrAatch(mol, c, k);
            const bool doubleBond = mol.GetBond(vrBatch(mol, c, k))->GetCode() == vrBondCodes::Double;
            const int e = mol.GetAtom(x)->GetElement();
            oxo += (e == 8 || e == 16) && doubleBond && vrNatch(mol, x) == 1 ? 1 : 0;
            imino += mol.GetAtom(x)->GetElement() == 7 && doubleBond && vrNatch(mol, x) == 2 ? 1 : 0;
        }
        return oxo == 1 && imino == 1;
    };
    if (chosen.empty() && list.size() > 1 && std::any_of(list.begin(), list.end(), isocyanate) &&
        !std::all_of(list.begin(), list.end(), isocyanate))
        for (const SNQueryMatch& m : list)
            if (!isocyanate(m))
                chosen.push_back(m);
    const std::vector<SNQueryMatch>& filed = chosen.empty() ? list : chosen;
    if (std::any_of(filed.begin(), filed.end(), [&](const SNQueryMatch& m) {
            return phosphorusEster ? false
                : acylCyanide      ? !IsAcylCyanideCentre(mol, m.firstAtom)
                                   : !IsFiledCarbonAcidCentre(mol, m.firstAtom, freeAcid);
        }))
        return false;
    // Several such groups are named by their own roads: the esters stand on a polyol's one word
    // ("ethane-1,2-diyl dicarbonocyanidate"), which a parent without atoms does not give, and no
    // nitrile parent may take the senior ester's cyanide in their place: where the polyol's word
    // is not written, the refusal says so.
    // Several acyl cyanides are filed where each stands on a ring ("piperazine-1,4-dicarbonyl
    // dicyanide", "terephthaloyl dicyanide"); on chains their words are not all read yet
    // ("malonyl dicyanide"), and their multiplied chains would take the cyanides' carbons.
    auto onRing = [&](const SNQueryMatch& m) {
        for (int k = 0; k < vrNatch(mol, m.firstAtom); ++k)
            if (vrIsAtomInRing(mol, vrAatch(mol, m.firstAtom, k)))
                return true;
        return false;
    };
    if (list.size() > 1 && acylCyanide && !std::all_of(list.begin(), list.end(), onRing))
        return false;
    if (filed.size() > 1 && !acylCyanide) {
        // Alike carbonates of one polyol: every one the principal group of its own unit.
        if (senior == baseTypeCarbonEster && SNCarbonatesFiled::AlikeUnits()) {
            kind = senior;
            matches = filed;
            return true;
        }
        if (senior == baseTypeCarbonEster)
            ThrowSNUnsupported("several esters of a carbon acid in this arrangement");
        return false;
    }
    const SNFunctionalNameSyntax* syntax = StructName::Instance()->GetFunctionalGroupImpl(senior);
    std::vector<std::vector<SNQueryMatch>> ranked = syntax->GetRankedMatches(mol, filed);
    if (ranked.empty() || ranked.front().empty())
        return false;
    kind = senior;
    matches = std::move(ranked.front());
    return true;
}

}  // namespace

bool SNIsLoneCarbenium(const vrMolecule& mol, int c)
{
    if (vrIsAtomInRing(mol, c) || mol.GetAtom(c)->GetRadical() != 0 || mol.GetAtom(c)->GetMassNumber() != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (SNBondOrder(mol, vrBatch(mol, c, k)) != 1 ||
            (mol.GetAtom(x)->GetElement() != 6 && mol.GetAtom(x)->GetElement() != 1))
            return false;
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != c && mol.GetAtom(a)->GetCharge() != 0)
            return false;
    return true;
}

bool SNNamedObject::ChoosePrincipalKind(SNNamedObjectFinder& finder)
{
    molecularBaseType kind = baseTypeNone;
    std::vector<SNQueryMatch> matches;
    const bool carbonAcid = !IsSubstituent() && ChooseCarbonAcid(finder, m_ownMolecule, kind, matches);
    if (!carbonAcid && !finder.ChoosePrincipalGroup(kind, matches))
        return false;
    // Of the charged centres only those of rings are named so far ("pyridin-1-ium"); of the
    // anions, a ring nitrogen's ("piperidin-1-ide").
    // An open-chain carbon cation, alone in the molecule, is the carbenium ion's ("propan-2-ylium").
    const bool ringCations =
        (kind == baseTypeCation || kind == baseTypeAnion) &&
        std::all_of(matches.begin(), matches.end(), [&](const SNQueryMatch& m) {
            return m.firstAtom >= 0 &&
                ((vrIsAtomInRing(m_ownMolecule, m.firstAtom) &&
                  (kind == baseTypeCation || m_ownMolecule.GetAtom(m.firstAtom)->GetElement() == 7)) ||
                 (kind == baseTypeCation && SNIsLoneCarbenium(m_ownMolecule, m.firstAtom)));
        });
    if (!IsNamedKind(kind) && !ringCations && !carbonAcid)
        ThrowSNUnsupported(kUnsupportedPrincipalGroups);
    m_principalKind = kind;
    m_principalMatches = std::move(matches);
    return true;
}

namespace {

thread_local bool g_snPhosphorusEsterFiled = false;

}  // namespace

SNPhosphorusEsterFiled::SNPhosphorusEsterFiled()
    : m_before(g_snPhosphorusEsterFiled)
{
    g_snPhosphorusEsterFiled = true;
}

SNPhosphorusEsterFiled::~SNPhosphorusEsterFiled() { g_snPhosphorusEsterFiled = m_before; }

bool SNPhosphorusEsterFiled::On() { return g_snPhosphorusEsterFiled; }

namespace {

thread_local bool g_snCarbonatesFiled = false;
thread_local int g_snCarbonateCentre = -1;
thread_local bool g_snCarbonateUnits = false;

}  // namespace

SNCarbonatesFiled::SNCarbonatesFiled(int centre, bool alikeUnits)
    : m_before(g_snCarbonatesFiled)
    , m_centreBefore(g_snCarbonateCentre)
    , m_alikeUnitsBefore(g_snCarbonateUnits)
{
    g_snCarbonatesFiled = true;
    g_snCarbonateCentre = centre;
    g_snCarbonateUnits = alikeUnits;
}

SNCarbonatesFiled::~SNCarbonatesFiled()
{
    g_snCarbonatesFiled = m_before;
    g_snCarbonateCentre = m_centreBefore;
    g_snCarbonateUnits = m_alikeUnitsBefore;
}

bool SNCarbonatesFiled::On() { return g_snCarbonatesFiled; }

int SNCarbonatesFiled::Centre() { return g_snCarbonateCentre; }

bool SNCarbonatesFiled::AlikeUnits() { return g_snCarbonateUnits; }

namespace {

// The acids named on a parent without atoms: the carbon acids, and the phosphorus ester where it
// is filed.
bool IsParentlessAcidKind(molecularBaseType kind)
{
    return SNIsCarbonAcidKind(kind) || (kind == baseTypePhosphorusEster && SNPhosphorusEsterFiled::On());
}

}  // namespace

namespace {

bool& FinderMultipliedChainsOn()
{
    // Per thread: a copy named on one thread must not switch the road off for another's run.
    thread_local bool on = true;
    return on;
}

}  // namespace

SNFinderMultipliedChains::SNFinderMultipliedChains(bool on)
    : m_before(FinderMultipliedChainsOn())
{
    FinderMultipliedChainsOn() = on;
}

SNFinderMultipliedChains::~SNFinderMultipliedChains() { FinderMultipliedChainsOn() = m_before; }

bool SNFinderMultipliedChainsOn() { return FinderMultipliedChainsOn(); }

SNParentHydride* SNNamedObject::FindersMultipliedChains(SNNamedObjectFinder& finder, int all, bool rings,
                                                        bool alikeCarriers)
{
    if (!FinderMultipliedChainsOn() || IsSubstituent() || IsSubset())
        return nullptr;
    // Units exchanged with their configurations exchange their groups: every group's atom shares
    // its class with another's. Where none does, only the link can set the units apart, which
    // the finder's pairing of their sides and the proof judge.
    const vrSymmetry* symmetry = GetSymmetry();
    if (!symmetry)
        return nullptr;
    auto pairedGroups = [&] {
        std::map<int, int> perClass;
        for (const SNQueryMatch& m : m_principalMatches)
            if (m.firstAtom >= 0 && m.firstAtom < m_ownMolecule.GetNA())
                ++perClass[symmetry->AtomsOrbitNumber(m.firstAtom)];
        return !perClass.empty() &&
            std::none_of(perClass.begin(), perClass.end(), [](const auto& c) { return c.second < 2; });
    };
    // The groups' own double bonds drawn flat (the C=N of alike imines) take their geometry from
    // the drawing alone, which a name without descriptors does not cite: it sets no halves apart.
    // Nor do the units' own double bonds (the C=C of alike amides) where the molecule has no
    // descriptor at all.
    bool paired = pairedGroups();
    if (!paired) {
        const bool groupsOnly = StereoBondsOnGroupsOnly(m_ownMolecule, m_principalMatches) && !EmbedStereochemistry();
        if (groupsOnly || !SNHasStereoDescriptors(*this)) {
            symmetry = &GetSymmetryIgnoringStereo();
            paired = pairedGroups();
        }
    }
    // Open-chain units whose groups are not paired are not asked: the finder seldom joins them,
    // at the cost of its whole search.
    if (!paired && (!rings || !alikeCarriers))
        return nullptr;
    // An amine's match is one per carbon it holds; ring units carry one of each amine's, the one
    // on their own atom ("4,4'-((4-nitrophenyl)methylene)bis(N,N-dimethylaniline)"). Chain units
    // keep every match to carry: a polyamine chain stays one parent.
    if (m_principalKind == baseTypeAmine && rings) {
        std::vector<vrSet> groups;
        for (const SNQueryMatch& m : m_principalMatches)
            if (std::find(groups.begin(), groups.end(), m.atoms) == groups.end())
                groups.push_back(m.atoms);
        all = static_cast<int>(groups.size());
    }
    std::unique_ptr<SNParentHydride> found =
        FinderMultipliedParent(finder, all, m_ownMolecule, rings, m_principalMatches);
    if (!found)
        return nullptr;
    return TakeFindersMultipliedParent(std::move(found), symmetry, paired);
}

namespace {

// Each unit of a multiplied parent with its own principal groups' atoms, the parent's first.
std::vector<vrSet> MultipliedUnitAtoms(const SNParentHydride& parent)
{
    auto atoms = [](const SNParentHydride& unit) {
        const SNPrincipalGroup* group = unit.GetPrincipalGroup();
        return unit.GetChainAtoms() + (group ? group->GetMemberAtoms() : vrSet());
    };
    std::vector<vrSet> units{atoms(parent)};
    for (const SNParentHydride* unit : parent.GetDuplicateChains())
        units.push_back(atoms(*unit));
    return units;
}

// Whether the descriptors of the molecule stand on the link of the multiplied parent (outside its
// units and the groups that hang on one unit alone), or on the units alike: each unit with its
// own groups holds as many centres and as many double bonds with descriptors as every other.
// Units alike with their sides (UnitSidesAlike) are then alike with their configurations too,
// whatever the link's own make the molecule's symmetry.
bool DescriptorsOnLinkOrAlikeUnits(const vrMolecule& mol, const SNParentHydride& parent)
{
    const SNStereoAtomMap& centres = parent.GetStereoAtoms();
    const SNStereoBondMap& bonds = parent.GetStereoBonds();
    if (centres.empty() && bonds.empty())
        return true;
    std::vector<vrSet> units = MultipliedUnitAtoms(parent);
    vrSet held;
    for (const vrSet& unit : units)
        held += unit;
    vrSet outside;
    if (mol.GetNA() > 0)
        outside.FillRange(0, mol.GetNA() - 1);
    outside -= held;
    vrSet link;
    std::vector<vrSet> sides = units;
    for (vrSet rest = outside; rest.Count() > 0;) {
        const vrSet piece = vrPath_AA(mol, rest.NextMem(-1), held);
        rest -= piece;
        const vrSet near = vrAlpha_AA(mol, piece);
        const auto touched =
            std::count_if(units.begin(), units.end(), [&](const vrSet& unit) { return near.Intersects(unit); });
        if (touched >= 2)
            link += piece;
        else
            for (size_t i = 0; i < units.size(); ++i)
                if (near.Intersects(units[i]))
                    sides[i] += piece;
    }
    std::vector<int> sideCentres(sides.size(), 0), sideBonds(sides.size(), 0);
    auto sideOf = [&](int a) {
        for (size_t i = 0; i < sides.size(); ++i)
            if (a >= 0 && a < mol.GetNA() && sides[i].IsMem(a))
                return static_cast<int>(i);
        return -1;
    };
    for (const auto& [atom, code] : centres) {
        if (atom >= 0 && atom < mol.GetNA() && link.IsMem(atom))
            continue;
        const int side = sideOf(atom);
        if (side < 0)
            return false;
        ++sideCentres[static_cast<size_t>(side)];
    }
    for (const auto& [bond, code] : bonds) {
        const int a1 = mol.GetBond(bond)->GetAtom1(), a2 = mol.GetBond(bond)->GetAtom2();
        if (link.IsMem(a1) && link.IsMem(a2))
            continue;
        const int side = sideOf(a1);
        if (side < 0 || side != sideOf(a2))
            return false;
        ++sideBonds[static_cast<size_t>(side)];
    }
    return std::all_of(sideCentres.begin(), sideCentres.end(), [&](int n) { return n == sideCentres.front(); }) &&
        std::all_of(sideBonds.begin(), sideBonds.end(), [&](int n) { return n == sideBonds.front(); });
}

// Whether the path between two ends of a link reads alike from both ends about a ring system at
// its middle, as a linking unit of the finder's own pairing is: the ring system (the link's ring
// atoms joined through ring atoms) holds the path's middle atoms and both ends or neither, and
// the path's atoms outside it mirror each other by element, ring membership and bond order. The
// ring system itself may be told apart end for end ("naphthalene-1,2-diyl", "1H-indole-2,3-diyl",
// "quinoline-2,5-diylbis(oxy)").
bool PathAlikeAboutARingSystem(const vrMolecule& mol, const vrSet& link, const std::vector<int>& path)
{
    const size_t count = path.size();
    if (count == 0 || !vrIsAtomInRing(mol, path[(count - 1) / 2]))
        return false;
    const int centre = path[(count - 1) / 2];
    vrSet offRings;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!link.IsMem(a) || !vrIsAtomInRing(mol, a))
            offRings.SetMem(a);
    const vrSet system = vrPath_AA(mol, centre, offRings);
    if (!system.IsMem(path[count / 2]) || system.IsMem(path.front()) != system.IsMem(path.back()))
        return false;
    for (size_t k = 0; k < count; ++k) {
        const int a = path[k], b = path[count - 1 - k];
        if (system.IsMem(a) != system.IsMem(b))
            return false;
        if (system.IsMem(a))
            continue;
        if (ElementOf(mol, a) != ElementOf(mol, b) || vrIsAtomInRing(mol, a) != vrIsAtomInRing(mol, b))
            return false;
        if (k + 1 < count &&
            SNBondOrder(mol, SNFindBond(mol, a, path[k + 1])) !=
                SNBondOrder(mol, SNFindBond(mol, b, path[count - 2 - k])))
            return false;
    }
    return true;
}

// Whether the link of a multiplied parent is alike end for end as a skeleton: the paths between
// its ends (the link atoms bonded to the units) with the ring blocks they pass through, its other
// atoms (its substituents) left out. A link that only its substituents set apart still
// multiplies the units ("2-nitro-1,4-phenylene"); so does one whose paths read alike about a
// ring system at their middle, whatever sets that ring system's own ends apart
// ("naphthalene-1,2-diyl"). A chain whose own skeleton tells its ends apart
// ("ethane-1,2-diylbis(oxy)" with a sulfur at one end) is a substituent of one unit.
bool LinkSkeletonAlikeEndForEnd(const vrMolecule& mol, const SNParentHydride& parent, const vrSet& link)
{
    vrSet units = parent.GetChainAtoms() + parent.GetAllPrincipalAtoms();
    for (const SNParentHydride* unit : parent.GetDuplicateChains())
        units += unit->GetChainAtoms() + unit->GetAllPrincipalAtoms();
    std::vector<int> ends;
    for (int a = link.NextMem(-1); a >= 0; a = link.NextMem(a))
        if (vrAlpha_AA(mol, a).Intersects(units))
            ends.push_back(a);
    if (ends.size() < 2)
        return ends.size() == 1;
    // Shortest paths inside the link from the first end to each other.
    const int n = mol.GetNA();
    std::vector<int> from(static_cast<size_t>(n), -2);
    std::vector<int> queue{ends.front()};
    from[static_cast<size_t>(ends.front())] = -1;
    for (size_t i = 0; i < queue.size(); ++i)
        for (int k = 0; k < vrNatch(mol, queue[i]); ++k)
            if (const int x = vrAatch(mol, queue[i], k); link.IsMem(x) && from[static_cast<size_t>(x)] == -2) {
                from[static_cast<size_t>(x)] = queue[i];
                queue.push_back(x);
            }
    vrSet core;
    bool aboutRings = true;
    for (int end : ends) {
        if (from[static_cast<size_t>(end)] == -2)
            return false;
        std::vector<int> path;
        for (int x = end; x >= 0; x = from[static_cast<size_t>(x)]) {
            core.SetMem(x);
            path.push_back(x);
        }
        aboutRings = aboutRings && (end == ends.front() || PathAlikeAboutARingSystem(mol, link, path));
    }
    // A ring system of the link alike with the units' rings is their equal: the units are its
    // substituents, as about a symmetric link ("2,6-bis((pyridin-4-yl)oxy)pyridine").
    if (aboutRings && ends.size() >= 2) {
        auto composition = [&](const vrSet& atoms) {
            std::vector<int> elements;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                elements.push_back(ElementOf(mol, a));
            std::sort(elements.begin(), elements.end());
            return elements;
        };
        const std::vector<int> unit = composition(parent.GetChainAtoms());
        const vrRingInfo* ringInfo = vrGetRingInfo(mol);
        bool alikeRing = false;
        for (int a = link.NextMem(-1); a >= 0 && !alikeRing && ringInfo; a = link.NextMem(a))
            if (vrIsAtomInRing(mol, a) && ringInfo->GetAtomsRBlock(a) >= 0)
                alikeRing = composition(ringInfo->GetRBlocksAtoms(ringInfo->GetAtomsRBlock(a)) & link) == unit;
        if (!alikeRing)
            return true;
    }
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (int x = core.NextMem(-1); x >= 0; x = core.NextMem(x))
        if (rings && vrIsAtomInRing(mol, x) && rings->GetAtomsRBlock(x) >= 0)
            core += rings->GetRBlocksAtoms(rings->GetAtomsRBlock(x)) & link;
    // The skeleton alone, its ends marked, on a copy of its own: the symmetry of the molecule
    // would tell the atoms apart by the substituents left out.
    std::vector<int> toCopy;
    const std::unique_ptr<vrMolecule> skeleton = SNChangedCopy(mol, core, {}, &toCopy);
    for (int end : ends)
        skeleton->GetAtom(toCopy[static_cast<size_t>(end)])->SetMassNumber(200);
    skeleton->Modified();
    const vrSymmetry* symmetry = skeleton->GetSymmetry(8192, 0);
    if (!symmetry)
        return false;
    const int first = symmetry->AtomsOrbitNumber(toCopy[static_cast<size_t>(ends.front())]);
    return first >= 0 && std::all_of(ends.begin(), ends.end(), [&](int a) {
               return symmetry->AtomsOrbitNumber(toCopy[static_cast<size_t>(a)]) == first;
           });
}

// Whether the units of a multiplied parent, each with the groups that hang on it alone and its
// atoms bonded to the link marked, are the same structure with the same descriptors: the units a
// multiplicative name cites once (an oxide on one unit makes it another).
bool UnitSidesAlike(const vrMolecule& mol, const SNParentHydride& parent, const vrSet& link)
{
    const std::vector<vrSet> units = MultipliedUnitAtoms(parent);
    vrSet barrier = link;
    for (const vrSet& unit : units)
        barrier += unit;
    std::string first;
    for (size_t i = 0; i < units.size(); ++i) {
        vrSet side = units[i];
        const vrSet near = vrAlpha_AA(mol, units[i]) - barrier;
        for (int a = near.NextMem(-1); a >= 0; a = near.NextMem(a))
            side += vrPath_AA(mol, a, barrier);
        if (side.Intersects(barrier - units[i]))
            return false;
        std::vector<int> toCopy;
        const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, side, {}, &toCopy);
        for (int a = units[i].NextMem(-1); a >= 0; a = units[i].NextMem(a))
            if (vrAlpha_AA(mol, a).Intersects(link))
                copy->GetAtom(toCopy[static_cast<size_t>(a)])->SetMassNumber(200);
        copy->Modified();
        const std::string smiles = vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
        if (i == 0)
            first = smiles;
        else if (smiles != first)
            return false;
    }
    return true;
}

}  // namespace

SNParentHydride* SNNamedObject::TakeFindersMultipliedParent(std::unique_ptr<SNParentHydride> found,
                                                            const vrSymmetry* symmetry, bool exchanged)
{
    // The units must be exchanged with their configurations: halves alike but for their
    // descriptors are named on one of them. Where the link alone sets them apart (its groups, an
    // end that is not alike, its own descriptors), the finder's pairing of their sides stands,
    // their configurations alike, and the proof below looks for the link's middle.
    if (!symmetry)
        symmetry = GetSymmetry();
    if (!symmetry)
        return nullptr;
    // Units that are ring assemblies must be rows of rings of one name: the finder joins ring
    // systems that only hydro prefixes tell apart, and a cyclohexenone beside a benzene ring
    // would be cited as a "[1,1'-biphenyl]-3-one" without them.
    if (found->IsRingAssembly()) {
        std::vector<vrSet> rows;
        try {
            rows = JoinRingAssemblies(m_ownMolecule, GetMonocycles(m_ownMolecule, this), true, true);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return nullptr;
        }
        auto isRow = [&rows](const vrSet& atoms) { return std::find(rows.begin(), rows.end(), atoms) != rows.end(); };
        if (!isRow(found->GetChainAtoms()))
            return nullptr;
        for (const SNParentHydride* unit : found->GetDuplicateChains())
            if (!isRow(unit->GetChainAtoms()))
                return nullptr;
    }
    auto orbits = [&](const vrSet& atoms) {
        std::set<int> classes;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            classes.insert(symmetry->AtomsOrbitNumber(a));
        return classes;
    };
    const std::set<int> own = orbits(found->GetChainAtoms());
    for (const SNParentHydride* unit : found->GetDuplicateChains())
        exchanged = exchanged && orbits(unit->GetChainAtoms()) == own;
    if (!exchanged) {
        const vrSet link = SNMultipliedParentLink(m_ownMolecule, *found);
        if (!DescriptorsOnLinkOrAlikeUnits(m_ownMolecule, *found) || !UnitSidesAlike(m_ownMolecule, *found, link) ||
            !LinkSkeletonAlikeEndForEnd(m_ownMolecule, *found, link))
            return nullptr;
    }
    // The parent stands only where the structure is proved symmetric about the link.
    AttachPrincipalGroupsToUnits(*found);
    m_baseChain = std::move(found);
    // Marked before the proof, which names the substituents on the units.
    m_onFindersMultipliedChains = true;
    if (!CheckIfMultiplicativeNameCorrect()) {
        m_onFindersMultipliedChains = false;
        m_baseChain.reset();
        return nullptr;
    }
    OptimizeLocants();
    return m_baseChain.release();
}

SNParentHydride* SNNamedObject::ChoosePrincipalParent()
{
    SNNamedObjectFinder finder(this, false);
    if (!ChoosePrincipalKind(finder))
        return nullptr;
    const molecularBaseType kind = m_principalKind;
    const std::vector<SNQueryMatch>& matches = m_principalMatches;
    // A carbon acid's centre is no chain atom and the group holds every other atom of its
    // skeleton: the parent has no atoms, and the acid words are the whole base name.
    if (IsParentlessAcidKind(kind)) {
        auto empty = std::make_unique<SNParentHydride>(this);
        std::vector<SNFunctionalGroupMatch> on;
        for (const SNQueryMatch& m : matches) {
            vrSet members = m.atoms;
            members.SetMem(m.firstAtom);
            on.emplace_back(m.firstAtom, -1, members);
        }
        // Alike carbonates on one polyol are the units of a multiplied parent, one group each,
        // paired by the molecule's symmetry ("ethane-1,2-diyl bis(ethyl carbonate)").
        if (on.size() > 1 && kind == baseTypeCarbonEster && SNCarbonatesFiled::AlikeUnits()) {
            const vrSymmetry* symmetry = GetMolecule().GetSymmetry(8192, 0);
            if (!symmetry)
                ThrowSNUnsupported(kUnsupportedPrincipalGroups);
            empty->AddPrincipalGroup(new SNFunctionalGroup(kind, {on.front()}));
            for (size_t i = 1; i < on.size(); ++i) {
                auto unit = std::make_unique<SNParentHydride>(this);
                unit->AddPrincipalGroup(new SNFunctionalGroup(kind, {on[i]}));
                empty->AddDuplicateChain(unit.release(), *symmetry);
            }
            return empty.release();
        }
        empty->AddPrincipalGroup(new SNFunctionalGroup(kind, on));
        return empty.release();
    }

    // Candidates: every ring and every chain of open-chain carbons; the parent carries the most
    // principal groups, rings before chains, then the longest chain.
    const vrMolecule& mol = m_ownMolecule;
    struct Candidate {
        vrSet atoms;
        bool ring;
        int groups;
    };
    std::vector<Candidate> candidates;
    // A ring assembly is a candidate beside its rings and wins over them when it carries as many
    // groups: [1,1'-biphenyl]-4-carboxylic acid, not 4-phenylbenzoic acid.
    const std::vector<vrSet> rings = GetMonocycles(mol, this);
    for (const vrSet& ring : JoinRingAssemblies(mol, rings, !IsSubstituent(), true)) {
        const int groups = static_cast<int>(GetPrincipalMatchesOn(ring, true).size());
        candidates.push_back({ring, true, groups});
    }
    for (const vrSet& ring : rings)
        candidates.push_back({ring, true, static_cast<int>(GetPrincipalMatchesOn(ring, true).size())});
    // Matches left off the parent are cited with the substituents that hold them. One amine
    // nitrogen between alike rings is cited on one of them ("N-phenylbenzenamine"); alike rings
    // with a group each call for a multiplicative name.
    vrSet amineAtoms;
    for (const SNQueryMatch& m : matches)
        amineAtoms += m.atoms;
    // So is an imide's nitrogen between two alike acyl groups on rings: one amide is the
    // principal group, the other acyl group its N-prefix ("N-benzoylbenzamide").
    // So is one quaternary centre between alike rings ("<i>N</i>-cyclohexyl-<i>N</i>,<i>N</i>-
    // dimethylcyclohexanaminium").
    const bool sharedNitrogen = ((kind == baseTypeAmine || kind == baseTypeAmmonium) && amineAtoms.Count() == 1) ||
        (kind == baseTypeCarboxylicAmide && matches.size() == 2 && matches[0].atoms.Intersects(matches[1].atoms));
    // The base-group finder chooses the parent on the groups it perceived for the kind. Where
    // that is a ring system that carries every principal group, no chain carries more, so the
    // chains are not searched: the ring systems that carry them all compete as below.
    // The finder's own object, its group attached again and numbered as it is named.
    auto findersOwn = [&](std::unique_ptr<SNParentHydride> parent) {
        parent->ClearPrincipalGroup();
        m_baseChain = std::move(parent);
        AttachPrincipalGroup(*m_baseChain);
        m_baseChain->RegenerateNumberingChoices();
        OptimizeLocants();
        return m_baseChain.release();
    };
    const int all = static_cast<int>(matches.size());
    const bool ringCarriesAll = all > 0 &&
        std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) { return c.groups == all; });
    std::unique_ptr<SNParentHydride> found;
    if (!IsSubstituent() && ringCarriesAll && FinderPrincipalParent(finder, true))
        found = finder.IdentifyBaseGroupChoiceOrNone();
    if (const vrSet chosen = found ? found->GetChainAtoms() : vrSet(); chosen.Count() > 0 &&
        std::any_of(candidates.begin(), candidates.end(),
                    [&](const Candidate& c) { return c.atoms == chosen && c.groups == all; })) {
        std::vector<vrSet> kept;
        for (const Candidate& c : candidates) {
            const bool inAssembly = std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& o) {
                return o.groups == all && o.atoms.Count() > c.atoms.Count() && (c.atoms - o.atoms).Count() == 0;
            });
            if (c.groups == all && !inAssembly && std::find(kept.begin(), kept.end(), c.atoms) == kept.end())
                kept.push_back(c.atoms);
        }
        if (kept.size() == 1 && kept.front() == chosen)
            return findersOwn(std::move(found));
        if (std::find(kept.begin(), kept.end(), chosen) != kept.end())
            return ChooseAmong(kept, -1, !sharedNitrogen);
    }
    vrSet carbons = ChainCarbonAtoms(mol);
    // An acyl cyanide's cyanide carbon is its group's, named by the class word ("butanoyl cyanide").
    if (kind == baseTypeCarboxylicPseudoHalide)
        for (const SNQueryMatch& m : matches) {
            const bool centre = carbons.IsMem(m.firstAtom);
            carbons -= m.atoms;
            carbons.SetMem(m.firstAtom, centre);
        }
    // A nitrile or acid that is not principal is cited as cyano or carboxy, its carbon with it
    // (an acid yields only to cations: 2-carboxyethan-1-aminium).
    for (const molecularBaseType prefixed : {baseTypeCarboxylicNitrile, baseTypeCarboxylicAcid, baseTypeAminoAcid}) {
        // An amino acid is filed under its own kind and under the acid's: the same groups.
        const bool acidKind = kind == baseTypeCarboxylicAcid || kind == baseTypeAminoAcid;
        if (kind == prefixed || (acidKind && prefixed != baseTypeCarboxylicNitrile))
            continue;
        const auto found = finder.GetGroupMatches().find(prefixed);
        if (found != finder.GetGroupMatches().end())
            for (const SNQueryMatch& m : found->second)
                if (m.firstAtom >= 0)
                    carbons.SetMem(m.firstAtom, false);
    }
    for (int i = carbons.NextMem(-1); i >= 0; i = carbons.NextMem(i))
        for (int j = i; j >= 0; j = carbons.NextMem(j)) {
            CheckTimeout();
            const vrSet path = ForestPath(mol, carbons, i, j);
            if (path.Count() == 0)
                continue;
            const int groups = static_cast<int>(GetPrincipalMatchesOn(path, false).size());
            if (groups > 0)
                candidates.push_back({path, false, groups});
        }
    int most = 0;
    for (const Candidate& c : candidates)
        most = std::max(most, c.groups);
    const bool ringCarries = std::any_of(candidates.begin(), candidates.end(),
                                         [&](const Candidate& c) { return c.ring && c.groups == most; });
    // A chain of four or more heteroatom units that carries as many principal groups as any
    // carbon chain is senior to them by its heteroatoms ("2,5,8,11-tetraoxatetradecan-13-ol");
    // a ring that carries as many stays senior to it. The finder chooses and numbers it.
    // A ring the finder chose above is its answer here too: no second search.
    if (!found && !IsSubstituent() && SNMayHoldReplacementChain(mol))
        if (const SNParentHydride* chain = FinderPrincipalParent(finder, false); chain &&
            chain->GetBaseType() == baseTypeHeterochain && chain->rank() > 0 &&
            (chain->rank() > most || (chain->rank() == most && !ringCarries)))
            return findersOwn(finder.IdentifyBaseGroupChoiceOrNone());
    if (most == 0)
        ThrowSNUnsupported(kUnsupportedPrincipalGroups);
    int longest = 0;
    for (const Candidate& c : candidates)
        if (c.groups == most && c.ring == ringCarries)
            longest = std::max(longest, c.atoms.Count());
    std::vector<vrSet> kept;
    for (const Candidate& c : candidates) {
        const bool inAssembly = c.ring && std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& o) {
                                    return o.ring && o.groups == most && o.atoms.Count() > c.atoms.Count() &&
                                        (c.atoms - o.atoms).Count() == 0;
                                });
        if (c.groups == most && c.ring == ringCarries && (ringCarries || c.atoms.Count() == longest) && !inAssembly &&
            std::find(kept.begin(), kept.end(), c.atoms) == kept.end())
            kept.push_back(c.atoms);
    }
    // A lone longest chain that carries every principal group is the finder's own object where
    // the finder chooses it too, its group attached again and numbered as it is named.
    if (!ringCarries && most == all && kept.size() == 1 && !IsSubstituent())
        if (const SNParentHydride* chain = FinderPrincipalParent(finder, false);
            chain && chain->GetChainAtoms() == kept.front())
            return findersOwn(finder.IdentifyBaseGroupChoiceOrNone());
    // Where no chain carries them all, alike chains that carry them together, joined
    // symmetrically, are the finder's multiplied parent ("2,2'-azanediyldi(ethan-1-ol)"); so are
    // alike rings ("4,4'-methylenediphenol"), but for the amides and hydrazides on rings, whose
    // units the amide roads lay out.
    const bool amideUnits = kind >= baseTypeCarboxylicAmide && kind <= baseTypeCarboxylicImide;
    // Ring units are asked of the finder only where two of the rings that carry the most groups
    // are alike in size and elements: its search costs more than most molecules' names.
    auto alikeCarriers = [&] {
        std::vector<std::pair<std::vector<int>, vrSet>> seen;
        for (const vrSet& carrier : kept) {
            std::vector<int> elements;
            for (int a = carrier.NextMem(-1); a >= 0; a = carrier.NextMem(a))
                elements.push_back(mol.GetAtom(a)->GetElement());
            std::sort(elements.begin(), elements.end());
            for (const auto& [other, atoms] : seen)
                if (other == elements && !atoms.Intersects(carrier))
                    return true;
            seen.emplace_back(std::move(elements), carrier);
        }
        return false;
    };
    // Amides whose rings the molecule's symmetry does not exchange (a link alike end for end only
    // about its ring system, "4,4'-(1<i>H</i>-indole-2,3-diyl)dibenzamide") no amide road lays
    // out: the finder's units are asked for them.
    const auto amidesUnpaired = [&] {
        // A link bonded through a ring heteroatom of its own ("1H-indol-1-yl)oxy") has no
        // multivalent name here: the substitutive name stands.
        vrSet carried;
        for (const vrSet& carrier : kept)
            carried += carrier;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (!carried.IsMem(a) && vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetElement() != 6)
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (const int x = vrAatch(mol, a, k);
                        !vrIsAtomInRing(mol, x) && mol.GetAtom(x)->GetElement() != 1 && !carried.IsMem(x))
                        return false;
        // Units linked at their amides' nitrogens are the amide layout's
        // ("<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)").
        for (const SNQueryMatch& m : matches)
            for (int n = m.atoms.NextMem(-1); n >= 0; n = m.atoms.NextMem(n))
                if (mol.GetAtom(n)->GetElement() == 7)
                    for (int k = 0; k < vrNatch(mol, n); ++k)
                        if (const int x = vrAatch(mol, n, k); !m.atoms.IsMem(x) && x != m.firstAtom &&
                            mol.GetAtom(x)->GetElement() != 1 &&
                            vrPath_AA(mol, x, m.atoms + vrMakeSet(n)).Intersects(carried))
                            return false;
        const vrSymmetry* symmetry = GetSymmetry();
        if (!symmetry)
            return false;
        std::map<int, int> perClass;
        for (const SNQueryMatch& m : matches)
            if (m.firstAtom >= 0 && m.firstAtom < mol.GetNA())
                ++perClass[symmetry->AtomsOrbitNumber(m.firstAtom)];
        return std::all_of(perClass.begin(), perClass.end(), [](const auto& c) { return c.second < 2; });
    };
    if (most < all && !IsSubstituent() && !(ringCarries && amideUnits && !amidesUnpaired())) {
        const bool alike = ringCarries && alikeCarriers();
        if (!ringCarries || alike)
            if (SNParentHydride* units = FindersMultipliedChains(finder, all, ringCarries, alike))
                return units;
    }
    // The finder's choice lost: it leaves the owner's parents before the candidates are numbered.
    finder.DropKeptBaseGroupChoice();
    return ChooseAmong(kept, -1, ringCarries && !sharedNitrogen);
}

bool SNMayHoldReplacementChain(const vrMolecule& mol)
{
    // Inner open-chain heteroatoms that no characteristic group holds: not beside an acyl or
    // imidoyl carbon, not an oxo sulfur. Bonded ones form clusters, of which one chain passes
    // the atoms of one path at the most (O-Si-O of a tetraalkoxysilane); the clusters of one
    // piece of open chain bound the units of any chain in it.
    const int n = mol.GetNA();
    auto acylCarbon = [&](int c, int from) {
        if (mol.GetAtom(c)->GetElement() != 6)
            return false;
        for (int i = 0; i < vrNatch(mol, c); ++i) {
            const int e = mol.GetAtom(vrAatch(mol, c, i))->GetElement();
            if (vrAatch(mol, c, i) != from && (e == 8 || e == 16 || e == 7) &&
                SNBondOrder(mol, vrBatch(mol, c, i)) == 2)
                return true;
        }
        return false;
    };
    auto open = [&](int a) { return !vrIsAtomInRing(mol, a) && mol.GetAtom(a)->GetElement() != 1; };
    std::vector<char> inner(static_cast<size_t>(n), 0);
    int any = 0;
    for (int x = 0; x < n; ++x) {
        const int e = mol.GetAtom(x)->GetElement();
        if (e == 6 || !open(x))
            continue;
        bool ok = true;
        int heavy = 0;
        for (int i = 0; i < vrNatch(mol, x) && ok; ++i) {
            const int y = vrAatch(mol, x, i);
            const int ey = mol.GetAtom(y)->GetElement();
            heavy += ey != 1 ? 1 : 0;
            ok = !acylCarbon(y, x) && !(SNBondOrder(mol, vrBatch(mol, x, i)) == 2 && (ey == 8 || ey == 16));
        }
        inner[static_cast<size_t>(x)] = ok && heavy >= 2 ? 1 : 0;
        any += inner[static_cast<size_t>(x)];
    }
    if (any < 4)
        return false;
    // The farthest atom from `from` within the cluster of inner atoms, and its distance in atoms.
    std::vector<int> depth(static_cast<size_t>(n), -1);
    auto farthest = [&](int from, std::vector<int>* members) {
        std::vector<int> queue{from};
        depth[static_cast<size_t>(from)] = 1;
        int far = from;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int x = queue[q];
            if (depth[static_cast<size_t>(x)] > depth[static_cast<size_t>(far)])
                far = x;
            for (int i = 0; i < vrNatch(mol, x); ++i) {
                const int y = vrAatch(mol, x, i);
                if (inner[static_cast<size_t>(y)] && depth[static_cast<size_t>(y)] < 0) {
                    depth[static_cast<size_t>(y)] = depth[static_cast<size_t>(x)] + 1;
                    queue.push_back(y);
                }
            }
        }
        const int length = depth[static_cast<size_t>(far)];
        if (members)
            *members = queue;
        for (int x : queue)
            depth[static_cast<size_t>(x)] = -1;
        return std::make_pair(far, length);
    };
    std::vector<int> piece(static_cast<size_t>(n), -1);
    std::vector<char> clustered(static_cast<size_t>(n), 0);
    for (int a = 0; a < n; ++a) {
        if (piece[static_cast<size_t>(a)] >= 0 || !open(a))
            continue;
        int units = 0;
        std::vector<int> queue{a};
        piece[static_cast<size_t>(a)] = a;
        for (size_t q = 0; q < queue.size(); ++q) {
            const int x = queue[q];
            if (inner[static_cast<size_t>(x)] && !clustered[static_cast<size_t>(x)]) {
                std::vector<int> members;
                const int end = farthest(x, &members).first;
                units += farthest(end, nullptr).second;
                for (int m : members)
                    clustered[static_cast<size_t>(m)] = 1;
            }
            for (int i = 0; i < vrNatch(mol, x); ++i) {
                const int y = vrAatch(mol, x, i);
                if (piece[static_cast<size_t>(y)] < 0 && open(y)) {
                    piece[static_cast<size_t>(y)] = a;
                    queue.push_back(y);
                }
            }
        }
        if (units >= 4)
            return true;
    }
    return false;
}

vrSet SNPrefixGroupCarbons(const vrMolecule& mol, int kept)
{
    vrSet carbons;
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (c == kept || mol.GetAtom(c)->GetElement() != 6)
            continue;
        int oxo = 0, hydroxy = 0, nitrile = 0, carbon = 0, imino = 0, amino = 0;
        for (int i = 0; i < vrNatch(mol, c); ++i) {
            const int x = vrAatch(mol, c, i);
            const int e = mol.GetAtom(x)->GetElement();
            const int order = SNBondOrder(mol, vrBatch(mol, c, i));
            oxo += e == 8 && order == 2 ? 1 : 0;
            hydroxy += e == 8 && order == 1 && vrNatch(mol, x) == 1 ? 1 : 0;
            nitrile += e == 7 && order == 3 ? 1 : 0;
            carbon += e == 6 ? 1 : 0;
            // The carbon of a carbamimidoyl group, -C(=NH)NH2.
            imino += e == 7 && order == 2 && vrNatch(mol, x) == 1 ? 1 : 0;
            amino += e == 7 && order == 1 && vrNatch(mol, x) == 1 ? 1 : 0;
        }
        if ((oxo == 1 && hydroxy == 1 && carbon == 1) || (nitrile == 1 && carbon == 1) ||
            (imino == 1 && amino == 1 && carbon == 1 && vrNatch(mol, c) == 3))
            carbons.SetMem(c);
    }
    return carbons;
}

std::list<SNLocant> SNNamedObject::GetPrincipalLocants(const SNParentHydride& parent)
{
    std::vector<SNLocant> locants;
    if (const SNPrincipalGroup* group = parent.GetPrincipalGroup())
        for (int m = 0; m < group->GetNumMatches(); ++m)
            locants.push_back(parent.GetAtomLocant(group->GetMatchParentAtom(m)));
    std::sort(locants.begin(), locants.end());
    return {locants.begin(), locants.end()};
}

void SNNamedObject::FindLowestPrincipalLocants(SNParentHydride& parent)
{
    const SNPrincipalGroup* group = parent.GetPrincipalGroup();
    if (!group)
        return;
    std::map<int, int> counts;
    for (int m = 0; m < group->GetNumMatches(); ++m)
        if (group->GetMatchParentAtom(m) >= 0)
            ++counts[group->GetMatchParentAtom(m)];
    if (!counts.empty())
        parent.FindLowestAtomLocants(counts, false);
}

int SNNamedObject::CountPrincipalAtoms()
{
    const SNParentHydride& parent = GetParentBaseChain();
    int count = (parent.GetAllPrincipalAtoms() - parent.GetAllChainAtoms()).Count();
    // The groups on the first unit's principal groups ("N,N-dimethyl") stand for every unit's.
    // A word on the groups of several units (a polyol's esters) counts once.
    if (const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup())) {
        const int units = static_cast<int>(parent.GetDuplicateChains().size() + 1);
        const int shared = units > 1 ? SharedGroupWordAtomCount(*group) : 0;
        count += (group->GetSubstituentAtomCount() - shared) * units + shared;
    }
    return count;
}

std::string SNNamedObject::GetPrincipalBaseName()
{
    SNParentHydride& parent = GetParentBaseChain();
    auto* group = dynamic_cast<SNFunctionalGroup*>(const_cast<SNPrincipalGroup*>(parent.GetPrincipalGroup()));
    if (!group || group->GetNumMatches() == 0)
        ThrowSNException(1170);
    // A saturated carbon stem or benzene is written here; every other parent is named as its
    // hydride and takes the suffix after it.
    const bool plainStem = parent.GetBaseType() == baseTypeHydrocarbon && !parent.IsRingAssembly() &&
        (parent.IsBenzene() || parent.GetUnsaturatedBonds().empty());
    if (!plainStem)
        RefuseAddedHydrogen(*group);
    const SNFunctionalNameSyntax* syntax = group->GetSyntax();
    // Locant rules count the substituents.
    parent.FindSubstituents();
    if (parent.GetChainAtoms().Count() == 0 && IsParentlessAcidKind(m_principalKind))
        return group->GetName(*this);
    if (const auto* ion = dynamic_cast<const SNFGIon*>(syntax)) {
        // The charge ending follows the hydride's name: "pyridin-1-ium".
        std::string ionLocants;
        const std::string ending = ion->GetName(*this, ionLocants);
        if (ending.empty())
            ThrowSNUnsupported(kUnsupportedPrincipalGroups);
        if (!SNRingAnionsCiteTheirHydrogen(parent))
            ThrowSNUnsupported("an anionic nitrogen in a partly hydrogenated ring");
        const std::string hydride = GetHydrideBaseName("-", "-");
        // A ring chalcogen cation has no added hydron, so "ium" would misstate it: the mancude
        // pyran cation is pyrylium (thiopyrylium ...), the hydride's "an" giving way to
        // "ylium" and the oxygen's locant 1 dropped.
        const vrMolecule& mol = GetMolecule();
        const vrSet& ring = parent.GetChainAtoms();
        const bool hydroPrefixed =
            hydride.find("hydro") != std::string::npos || parent.GetHydroSubstituentAtoms().Count() > 0;
        for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
            const vrAtom* atom = mol.GetAtom(a);
            if (atom->GetCharge() != 1 || !IsChalcogenElement(atom->GetElement()))
                continue;
            // A chalcogen with a third single bond in a saturated monocycle or von Baeyer parent
            // has its added group: "ium" is right ("1-methylthiolan-1-ium"). Retained, fused and
            // partly hydrogenated parents would state another hydrogenation.
            if (SNIsRingOniumChalcogen(mol, a) &&
                (parent.GetBaseType() == baseTypeHeteroMonocycle || parent.GetBaseType() == baseTypeBridgedRing) &&
                !hydroPrefixed && hydride.find("<i>H</i>") == std::string::npos)
                continue;
            // An assembly of such cations cites each by its "ylium" ("4,4'-bipyrylium").
            const int blocks = parent.IsRingAssembly() ? parent.GetNumRingAssemblyBlocks() : 1;
            std::string oxygens = "1";
            for (int k = 1; k < blocks; ++k)
                oxygens += ",1" + std::string(static_cast<size_t>(k), '\'');
            const bool pyrylium = parent.GetBaseType() == baseTypeHeteroMonocycle && ring.Count() == 6 * blocks &&
                ending == GetMultiplicityPrefix(blocks, false) + "ium" && ionLocants == oxygens &&
                hydride.size() >= 5 && hydride.compare(hydride.size() - 5, 5, "pyran") == 0 && !hydroPrefixed &&
                hydride.find("<i>H</i>") == std::string::npos;
            // A fused mancude parent whose ring chalcogen takes the charge needs no indicated
            // hydrogen, and the cation is named by its "ium" ending as it is written
            // ("benzo[a]phenoxazin-7-ium", "phenothiazin-5-ium").
            // An assembly of such parents cites one charge per unit ("-5,5'-diium").
            const bool assembly = parent.IsRingAssembly();
            const bool fusedCation = parent.GetBaseType() == baseTypeFusedRing &&
                ending ==
                    (assembly ? GetMultiplicityPrefix(parent.GetNumRingAssemblyBlocks(), false) + "ium" : "ium") &&
                !ionLocants.empty() && (assembly || ionLocants.find(',') == std::string::npos) && !hydroPrefixed &&
                hydride.find("<i>H</i>") == std::string::npos;
            if (fusedCation)
                break;
            if (!pyrylium)
                ThrowSNUnsupported("a charged " + GetElementName(atom->GetElement()) + " atom in this position");
            return hydride.substr(0, hydride.size() - 2) + "ylium";
        }
        // A carbenium ion: at the end of a saturated chain of up to four carbons the cation is
        // named as its substituent group is ("methylium", "ethylium", "diphenylmethylium");
        // elsewhere the hydride's final
        // "e" goes before "ylium" as before a vowel ("butan-2-ylium"). A chain with multiple bonds
        // is refused: its ene and ylium locants are not read together.
        const bool ylium =
            ending.rfind("yl", 0) == 0 && !parent.IsRingAssembly() && hydride.size() > 1 && hydride.back() == 'e';
        if (ending == "ylium" && parent.GetBaseType() == baseTypeHydrocarbon && !IsCyclic()) {
            if (!parent.GetUnsaturatedBonds().empty())
                ThrowSNUnsupported("a carbon cation on a chain with multiple bonds");
            // Of the numeral stems the reader takes "pent..." as a multiplier before "yl":
            // "pentan-1-ylium" is written for those.
            if ((ionLocants.empty() || ionLocants == "1") &&
                (hydride == "methane" || hydride == "ethane" || hydride == "propane" || hydride == "butane"))
                return hydride.substr(0, hydride.size() - 3) + "ylium";
        }
        return JoinSuffix(ylium ? hydride.substr(0, hydride.size() - 1) : hydride,
                          ionLocants.empty() ? "" : "-" + ionLocants + "-", ending, parent.IsRingAssembly());
    }

    const std::string name = group->GetName(*this);
    if (group->HasTrivialName() && !group->NameBaseChain()) {
        // A retained parent that leaves the parent's substituents cites them as prefixes:
        // "4-hydroxybenzoic acid".
        if (group->RetainedWordLeavesPrefixes())
            return SNWithTrivialGroupIsotopes(*this, name);
        // The retained name covers the whole structure: no prefixes. The substituents are
        // still set up, so that the name accounts for their atoms. An ester's words in front
        // are cited still ("diethyl succinate").
        // A filed carboxamide's word keeps the groups on its nitrogen, the only prefixes left
        // ("N-methylacetamide"); a filed acid halide's or anion's word none ("pivalate").
        const int kind = group->GetBaseType();
        if (kind == baseTypeCarboxylicEster)
            m_onlyWordsInFront = true;
        else if (kind != SNAmideGroupsFiled::Kind() || kind == baseTypeCarboxylicAcidHalide ||
                 kind == baseTypeCarboxylicPseudoHalide || kind == baseTypeCarboxylicAcidAnion)
            SetNoNamePrefix(true);
        for (const auto& [atom, list] : parent.GetSubstituents())
            for (const SNParentSubstituent* substituent : list)
                substituent->GetStructureName();
        return SNWithTrivialGroupIsotopes(*this, name);
    }
    const std::string alphabetized = group->GetAlphabetizationName(*this);

    SNLocantMatchMap byLocant;
    for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches())
        byLocant.emplace(GetAtomLocant(match.attachmentAtom), match);
    std::string multiplier;
    const int n = group->GetNumMatches();
    if (syntax->UseMultipliers() && GetNumAtoms() > 0 && group->NameBaseChain() && byLocant.size() > 1)
        multiplier = GetMultiplicityPrefix(n, false);
    // Multiplied diazonium groups take bis, tris: "benzene-1,4-bis(diazonium)".
    const bool kis = !multiplier.empty() && syntax->AlwaysUseKisPrefixes(*this);
    std::string suffix = kis ? GetKisMultiplicityPrefix(n) + "(" + alphabetized + ")" : multiplier + alphabetized;
    // A filed hydrazide of one group on a chain takes the acid's "o": "butanohydrazide".
    if (m_principalKind == baseTypeCarboxylicHydrazide && SNAmideGroupsFiled::Kind() == m_principalKind &&
        suffix == "hydrazide" && !IsCyclic())
        suffix = "ohydrazide";
    std::string locants;
    if (!group->HasTrivialName() && syntax->UseFunctionalLocants(*this, byLocant))
        for (const auto& [locant, match] : byLocant)
            locants += (locants.empty() ? "" : ",") + locant.Get();
    std::string locantText = locants.empty() ? std::string() : "-" + locants + "-";
    const bool ylideneAssembly =
        parent.IsRingAssembly() && SNRingAssemblyDoubleJoint(m_ownMolecule, parent.GetChainBonds()) >= 0;
    vrSet added;
    if (const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&parent); fused && !locantText.empty()) {
        added = fused->GetAddedHydrogenAtoms();
    } else if (const auto* bridged = dynamic_cast<const SNParentHydrideBridgedFusedRing*>(&parent);
               bridged && !locantText.empty()) {
        added = bridged->GetAddedHydrogenAtoms();
    } else if (const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(&parent);
               spiro && spiro->HasComponents()) {
        // A spiro union's numbering places its components' added hydrogen.
        parent.AssignIndicatedHydrogens();
        added = parent.GetSuffixIndicatedHydrogenAtoms();
        if (added.Count() > 0 && locantText.empty())
            ThrowSNUnsupported("a spiro union whose components need added hydrogen");
    } else if (parent.GetBaseType() == baseTypeHeteroMonocycle && parent.IsRingAssembly() &&
               (m_principalKind == baseTypeKetone || m_principalKind == baseTypeImine) && !ylideneAssembly) {
        // The assembly's numbering places the added hydrogen of every unit ("[3,3'-bipyridine]-
        // 2,2'(1H,1'H)-dione"), as its hydro positions and indicated hydrogen. Where numberings
        // tie up to the ketones, the lowest added hydrogen decides, as for the unit alone
        // ("[5,5'-bipyrimidine]-2,2'(1H,1'H)-dione", as pyrimidin-2(1H)-one).
        parent.FindLowestSuffixIndicatedHydrogenLocants(nullptr);
        parent.AssignIndicatedHydrogens();
        // Saturated units cite no added hydrogen, as the unit alone does not
        // ("[3,3'-bipiperidine]-2,2'-dione", as piperidin-2-one).
        if (HasRingDoubleBond(m_ownMolecule, parent.GetChainAtoms()))
            added = parent.GetSuffixIndicatedHydrogenAtoms();
        if (locantText.empty())
            ThrowSNUnsupported(kUnsupportedPrincipalGroups);
    } else if (const auto* units = dynamic_cast<const SNParentHydrideMonocycle*>(&parent);
               units && m_principalKind == baseTypeKetone && units->IsHydrogenatedBenzeneAssembly()) {
        // A ring ketone beside a saturated position of a hydro benzene assembly takes added
        // hydrogen there ("5,6-dihydro[1,1'-biphenyl]-3(4H)-one").
        parent.AssignIndicatedHydrogens();
        added = parent.GetSuffixIndicatedHydrogenAtoms();
        if (added.Count() > 0 && locantText.empty())
            ThrowSNUnsupported(kUnsupportedPrincipalGroups);
    } else if (parent.GetBaseType() == baseTypeHeteroMonocycle) {
        added = GetMonocycleAddedHydrogenAtoms();
        if (added.Count() == 0)
            added = GetMonocycleHydro().added;
        // Every ring ketone or imine of a monocycle is the principal group and takes one added
        // hydrogen, but for one on the indicated hydrogen (2H-pyran-2,4(3H)-dione).
        vrSet ketoneAtoms;
        for (const SNFunctionalGroupMatch& match : group->GetFunctionalMatches())
            ketoneAtoms.SetMem(match.attachmentAtom);
        const int indicated = added.Count() > 0 ? GetIndicatedHydrogenAtom() : -1;
        if (indicated >= 0)
            ketoneAtoms.SetMem(indicated, false);
        // Two ketones beyond them stand where a double bond of the mancude ring was, and take
        // none ("1H-1,3-diazepine-2,4,7(3H)-trione").
        const int unpaired = ketoneAtoms.Count() - added.Count();
        if (added.Count() > 0 &&
            (locantText.empty() || (m_principalKind != baseTypeKetone && m_principalKind != baseTypeImine) ||
             unpaired < 0 || unpaired % 2 != 0))
            ThrowSNUnsupported(kUnsupportedPrincipalGroups);
    }
    // The ylidene components of an assembly on a double bond cite every hydro position of their
    // own, the ketones' among them: "[3,3'-bi(indolin-3-ylidene)]-2,2'-dione".
    if (ylideneAssembly)
        added = vrSet();
    if (added.Count() > 0) {
        // The added hydrogen follows the suffix locants, in ascending order: "-2,4(1H,3H)-".
        std::vector<SNLocant> addedLocants;
        for (int a = added.NextMem(-1); a >= 0; a = added.NextMem(a))
            addedLocants.push_back(GetAtomLocant(a));
        std::sort(addedLocants.begin(), addedLocants.end());
        std::string text;
        for (const SNLocant& l : addedLocants)
            text += (text.empty() ? "" : ",") + l.Get() + "<i>H</i>";
        locantText.insert(locantText.size() - 1, "(" + text + ")");
    }

    // The substituted parent of a chalcogen imine is enclosed up to its suffix; the full name
    // opens the mark.
    if (EnclosesSubstitutedParent(true))
        locantText.insert(0, ")");
    if (!plainStem) {
        std::string hydride = GetHydrideBaseName("-", "-");
        // An olate on a parent with a ring nitrogen cation is a zwitterion: the parent's charge
        // ending comes first, the anion's suffix after it ("1-methylpyridin-1-ium-3-olate").
        if (m_principalKind == baseTypeAlcoholate) {
            const SNFGIon ion(baseTypeAnion);
            std::string ionLocants;
            const std::string ending = ion.GetName(*this, ionLocants);
            if (!ending.empty()) {
                if (ending != "ium" || ionLocants.empty() || ionLocants.find(',') != std::string::npos ||
                    parent.IsRingAssembly() || hydride.find("hydro") != std::string::npos)
                    ThrowSNUnsupported("a zwitterion of these charges on its parent");
                hydride = JoinSuffix(hydride, "-" + ionLocants + "-", ending, false);
            }
        }
        return SNJoinIsotopeDescriptorToNamedHydride(*this,
                                                     JoinSuffix(hydride, locantText, suffix, parent.IsRingAssembly()));
    }

    std::string stem;
    if (IsBenzene()) {
        if (syntax->NameBaseGroupAsSubstituent(*this) || (m_principalKind == baseTypeAlcohol && suffix == "ol") ||
            (m_principalKind == baseTypeAlcoholate && suffix == "olate"))
            stem = "phen";
        else if (byLocant.size() == 1 && syntax->IsAcid() && syntax->GetTrivialNameType() != 8)
            return SNJoinIsotopeDescriptor(*this, "benz" + std::string(StartsWithVowel(suffix) ? "" : "o"), locantText,
                                           suffix);
        else
            stem = StartsWithVowel(suffix) ? "benzen" : "benzene";
        return SNJoinIsotopeDescriptor(*this, stem, locantText, suffix);
    }
    if (IsCyclic())
        stem = "cyclo";
    static const char* const small[] = {"", "metha", "etha", "propa", "buta"};
    const int atoms = GetNumAtoms();
    stem += atoms <= 4 ? small[atoms] : GetMultiplicityPrefix(atoms, false);
    // The saturation ending loses its "e" before a vowel: ethanol, propan-2-one.
    stem += StartsWithVowel(suffix) ? "n" : "ne";
    return SNJoinIsotopeDescriptor(*this, stem, locantText, suffix);
}
