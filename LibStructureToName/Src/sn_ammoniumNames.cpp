// Whole molecules whose charged centres are protonated amine nitrogens (ethanaminium,
// butane-1,4-diaminium) or one quaternary nitrogen, alone or with halide counter-ions
// (ethanaminium chloride). The amine a protonated cation comes from is named by the name
// assembly and its "amine" ending becomes "aminium"; a quaternary cation is named by the
// assembly itself, two of them on their diamine or, as alike chain cations, multiplied on the
// group that joins them.

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_ions.h"
#include "sn_metalParents.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "sn_unitSeniority.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrMolToSmiles.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::EndsWith;

// What stops this road, for the refusal text.
const char* const kUnsupportedAmmonium = "an ammonium or iminium cation in this arrangement";

const char* HalideName(int element)
{
    switch (element) {
    case 9:
        return "fluoride";
    case 17:
        return "chloride";
    case 35:
        return "bromide";
    case 53:
        return "iodide";
    default:
        return nullptr;
    }
}

// The N-prefixes of a quaternary pair, "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethyl", for
// each of its group words with how often each nitrogen holds it.
std::string QuaternaryPairNPrefix(const std::string& word, int count, const std::set<std::string>& compound)
{
    std::string locants;
    for (const char* n : {"<i>N</i>", "<i>N</i>'"})
        for (int c = 0; c < count; ++c)
            locants += (locants.empty() ? "" : ",") + std::string(n);
    return locants + "-" + SNMultipliedWord(2 * count, word, compound.count(word) > 0);
}

// A quaternary pair whose diamine carries groups of its own, which may outrank the amine
// ("1,3-diaminopropan-2-ol"): the diaminium ion without the N-groups is senior to them and names
// the parent with them as prefixes ("2-hydroxypropane-1,3-diaminium"); the N-prefixes are put in
// alphabetical order among them ("2-hydroxy-N,N,N,N',N',N'-hexamethylpropane-1,3-diaminium").
// Only one kind of group on the diamine is taken: its prefix is then a single cited group.
std::string QuaternaryPairOnPrefixedParent(const vrMolecule& diamine, const std::vector<int>& centres,
                                           const std::vector<int>& toSub, const std::map<std::string, int>& words,
                                           const std::set<std::string>& compound)
{
    vrMolecule ion(diamine);
    for (int n : centres)
        ion.GetAtom(toSub[static_cast<size_t>(n)])->SetCharge(1);
    ion.Modified();
    std::string ionName, groupName, group, sortName;
    try {
        ionName = SNAssembleName(ion).name;
        SNNamedObject named(ion, &ion, nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        std::vector<SNParentHydride::SNSubstituentsByName> ordinary, bridging, outFront;
        named.GetParentBaseChain().LoadSubstituentsByAlphabeticalCitationName(ordinary, bridging, outFront);
        if (ordinary.size() != 1 || ordinary.front().size() != 1 || !bridging.empty() || !outFront.empty())
            ThrowSNUnsupported(kUnsupportedAmmonium);
        groupName = named.GetNamePrefix();
        group = named.GetForwardLocants() + named.GetForwardMultipliers() + groupName;
        // The group sorts by its entry's name, the leading entry's head included.
        const SNCitedPrefixes cited = named.GetCitedPrefixes();
        if (cited.entries.size() != 1)
            ThrowSNUnsupported(kUnsupportedAmmonium);
        sortName = cited.entries[0].text;
    } catch (const SNException& e) {
        // A timeout ends the naming; any other refusal of the ion is this cation's.
        if (e.m_code == 1240)
            throw;
        ThrowSNUnsupported(kUnsupportedAmmonium);
    }
    // The group must open the ion's name and be set off from a parent that ends in "diaminium".
    if (groupName.empty() || !std::isdigit(static_cast<unsigned char>(group[0])) ||
        ionName.compare(0, group.size(), group) != 0 || ionName.size() <= group.size() + 1 ||
        !EndsWith(ionName, "diaminium"))
        ThrowSNUnsupported(kUnsupportedAmmonium);
    std::string parent = ionName.substr(group.size());
    if (parent[0] == '-')
        parent.erase(0, 1);
    if (!std::isalpha(static_cast<unsigned char>(parent[0])))
        ThrowSNUnsupported(kUnsupportedAmmonium);
    std::map<std::string, std::string> byLetters;
    byLetters[SNLettersOfCompoundPrefix(sortName)] = group;
    for (const auto& [word, count] : words)
        if (!byLetters.emplace(word, QuaternaryPairNPrefix(word, count, compound)).second)
            ThrowSNUnsupported(kUnsupportedAmmonium);
    std::string prefixes;
    for (const auto& [letters, text] : byLetters)
        prefixes += (prefixes.empty() ? "" : "-") + text;
    return SNPrefixedName(prefixes, parent);
}

// Two quaternary nitrogens: the diamine they come from, without their groups, names the
// parent ("ethane-1,2-diaminium"); each nitrogen's groups are N-prefixes, the first nitrogen N
// and the second N' ("N,N,N,N',N',N'-hexamethyl"). Which nitrogen is N follows the diamine's
// numbering, so both must hold the same groups.
std::string QuaternaryPairName(const vrMolecule& cation, const std::vector<int>& subToMol, const vrSet& molCentres)
{
    std::vector<int> centres;
    for (int a = 0; a < cation.GetNA(); ++a)
        if (molCentres.IsMem(subToMol[static_cast<size_t>(a)]))
            centres.push_back(a);
    if (centres.size() != 2)
        ThrowSNUnsupported(kUnsupportedAmmonium);
    SNNamedObject root(cation, &cation, nullptr);
    vrSet groupAtoms;
    std::vector<std::map<std::string, int>> words(2);
    std::set<std::string> compound;  // substituted groups ("cyclopropylmethyl")
    for (size_t i = 0; i < 2; ++i) {
        const int n = centres[i];
        vrSet stop;
        stop.SetMem(n);
        int links = 0;
        for (int k = 0; k < vrNatch(cation, n); ++k) {
            const int x = vrAatch(cation, n, k);
            const vrSet reach = vrPath_AA(cation, x, stop);
            if (reach.IsMem(centres[1 - i])) {
                ++links;
                continue;
            }
            for (int a = reach.NextMem(-1); a >= 0; a = reach.NextMem(a))
                if (ElementOf(cation, a) != 6)
                    ThrowSNUnsupported(kUnsupportedAmmonium);
            groupAtoms += reach;
            std::unique_ptr<SNParentSubstituent> built(
                SNParentHydride::BuildSubstituentFromAtom(&root, x, stop, SNFindBond(cation, n, x)));
            const std::string word = built->GetStructureName();
            ++words[i][word];
            if (SNIsCompoundGroupWord(built.get(), word))
                compound.insert(word);
        }
        if (links != 1)
            ThrowSNUnsupported(kUnsupportedAmmonium);
    }
    if (words[0] != words[1] || words[0].empty())
        ThrowSNUnsupported(kUnsupportedAmmonium);
    for (const auto& [word, count] : words[0])
        if (word.find_first_of("0123456789-(),[]' ") != std::string::npos)
            ThrowSNUnsupported(kUnsupportedAmmonium);

    // The diamine: the chain between the nitrogens with hydrogen in place of the groups.
    vrSet kept;
    kept.FillRange(0, cation.GetNA() - 1);
    kept -= groupAtoms;
    const vrSet bonds = vrJoiningBonds(cation, kept);
    std::vector<int> toSub, toSubBonds, fromSub, fromSubBonds;
    vrMolecule diamine(cation, kept, &bonds, &toSub, &toSubBonds, &fromSub, &fromSubBonds);
    for (int n : centres)
        diamine.GetAtom(toSub[static_cast<size_t>(n)])->SetCharge(0);
    diamine.Modified();
    bool diaminePrefixed = false;
    {
        SNNamedObject plain(diamine, &diamine, nullptr);
        plain.GetStructureName(false, nullptr, nullptr, nullptr);
        diaminePrefixed = plain.CitesSubstituentPrefixes();
    }
    if (diaminePrefixed)
        return QuaternaryPairOnPrefixedParent(diamine, centres, toSub, words[0], compound);
    const std::string diamineName = SNAssembleName(diamine).name;
    if (!EndsWith(diamineName, "diamine"))
        ThrowSNUnsupported(kUnsupportedAmmonium);

    // Groups in alphabetical order (the words are plain names), each with its N locants.
    std::string prefixes;
    for (const auto& [word, count] : words[0])
        prefixes += (prefixes.empty() ? "" : "-") + QuaternaryPairNPrefix(word, count, compound);
    return SNPrefixedName(prefixes, diamineName.substr(0, diamineName.size() - 1) + "ium");
}

// Removes the marker's prefix, cited once at the top level of a unit's name, and returns its
// locant ("2-iodo-N,N,N-trimethylethan-1-aminium" gives "2" and "N,N,N-trimethylethan-1-aminium").
std::string TakeAmmoniumUnitMarker(std::string& name, const std::string& word)
{
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        if (depth != 0 || (i > 0 && name[i - 1] != '-') || !std::isdigit(static_cast<unsigned char>(c)))
            continue;
        size_t end = i;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])))
            ++end;
        if (name.compare(end, word.size() + 2, "-" + word + "-") != 0)
            continue;
        const std::string locant = name.substr(i, end - i);
        name.erase(i, end - i + word.size() + 2);
        if (name.find(word) != std::string::npos)
            return {};
        return locant;
    }
    return {};
}

// Two quaternary nitrogens, each at the end of its own unbranched carbon chain, the chains joined
// by a linking group of another kind (a ring, ether oxygens): the alike chain cations are
// multiplied on the linking group ("1,1'-(1,2-phenylene)bis(N,N,N-trimethylmethanaminium)").
bool QuaternaryPairMultiplied(const vrMolecule& cation, const std::vector<int>& centres, std::string& name)
{
    std::vector<vrSet> units(2);
    std::vector<int> chainEnds(2), linkAtoms(2);
    for (size_t i = 0; i < 2; ++i) {
        const int n = centres[i];
        units[i].SetMem(n);
        int x = -1;
        vrSet stop;
        stop.SetMem(n);
        for (int k = 0; k < vrNatch(cation, n); ++k) {
            const int y = vrAatch(cation, n, k);
            const vrSet reach = vrPath_AA(cation, y, stop);
            if (reach.IsMem(centres[1 - i]))
                x = y;
            else
                units[i] += reach;
        }
        // The chain: CH2 groups from the nitrogen up to a ring atom or a heteroatom.
        int previous = n, at = x;
        for (;;) {
            if (at < 0 || ElementOf(cation, at) != 6 || vrIsAtomInRing(cation, at) || vrNatch(cation, at) != 2 ||
                ChargeOf(cation, at) != 0)
                return false;
            units[i].SetMem(at);
            const int next = vrAatch(cation, at, 0) == previous ? vrAatch(cation, at, 1) : vrAatch(cation, at, 0);
            for (int k = 0; k < 2; ++k)
                if (SNBondOrder(cation, vrBatch(cation, at, k)) != 1)
                    return false;
            if (ElementOf(cation, next) != 6 || vrIsAtomInRing(cation, next)) {
                chainEnds[i] = at;
                linkAtoms[i] = next;
                break;
            }
            previous = at;
            at = next;
        }
    }
    vrSet linker;
    linker.FillRange(0, cation.GetNA() - 1);
    linker -= units[0];
    linker -= units[1];
    if (linker.Count() == 0 || (units[0] & units[1]).Count() != 0 ||
        vrPath_AA(cation, linkAtoms[0], units[0] + units[1]) != linker)
        return false;
    for (int a = linker.NextMem(-1); a >= 0; a = linker.NextMem(a))
        if (ChargeOf(cation, a) != 0)
            return false;

    // The units, each with a halogen marker in place of the linking group, must be alike.
    vrSet everything;
    everything.FillRange(0, cation.GetNA() - 1);
    const int marker = SNMultipliedUnitMarker(cation, everything);
    if (marker == 0)
        return false;
    std::string unitName, locant;
    std::string pattern;
    for (size_t i = 0; i < 2; ++i) {
        vrSet kept = units[i];
        kept.SetMem(linkAtoms[i]);
        std::unique_ptr<vrMolecule> copy = SNChangedCopy(cation, kept, {{linkAtoms[i], marker}});
        const std::string code = vrGetSmilesForMolecule_Priv(copy.get(), nullptr, kvrSmilesCanonical);
        if (i == 0) {
            pattern = code;
            unitName = SNAssembleName(*copy).name;
        } else if (code != pattern) {
            return false;
        }
    }
    locant = TakeAmmoniumUnitMarker(unitName, GetHalogenSubstitutionName(marker));
    if (locant.empty() || !EndsWith(unitName, "aminium") || unitName.find('\'') != std::string::npos)
        return false;
    // Descriptors of the units would have to be cited for each copy.
    for (const char* descriptor : {"<i>R</i>", "<i>S</i>", "<i>E</i>", "<i>Z</i>", "<i>r</i>", "<i>s</i>"})
        if (unitName.find(descriptor) != std::string::npos)
            return false;
    std::string linkerName;
    if (!SNMultipliedLinkerName(cation, linker, linkAtoms, chainEnds, linkerName))
        return false;
    name = locant + "," + locant + "'-" + linkerName + "bis(" + unitName + ")";
    return true;
}

// The assembly's name of a cation whose quaternary centres all stand in the suffix
// ("N1,N1,N1,N4,N4,N4-hexamethyl-1,4-dioxobutane-1,4-diaminium"); empty where it refuses it or
// would cite a centre as an ammonio prefix.
thread_local bool assemblingQuaternaryCentres = false;

std::string QuaternaryCentresBySuffix(const vrMolecule& cation, int centres)
{
    static const char* const kEndings[] = {"diaminium", "triaminium", "tetraaminium"};
    if (centres < 2 || centres > 4)
        return {};
    std::string name;
    // The assembly comes back to this road for the same cation: there it leaves it to the
    // assembly's own suffix rules.
    if (assemblingQuaternaryCentres)
        return {};
    struct Assembling {
        Assembling() { assemblingQuaternaryCentres = true; }
        ~Assembling() { assemblingQuaternaryCentres = false; }
    } assembling;
    try {
        name = SNAssembleName(cation).name;
    } catch (const SNException& e) {
        // A timeout ends the naming; any other refusal leaves the cation's own.
        if (e.m_code == 1240)
            throw;
        return {};
    }
    if (!EndsWith(name, kEndings[centres - 2]) || name.find("ammonio") != std::string::npos)
        return {};
    return name;
}

// A ring chalcogen of charge +1 and three bonds: a saturated ring's onium centre or the cationic
// centre of a mancude ring (pyrylium, phenothiazin-5-ium), whose name the assembly gives.
bool IsRingChalcogenCation(const vrMolecule& mol, int atom)
{
    return IsChalcogenElement(ElementOf(mol, atom)) && ChargeOf(mol, atom) == 1 && vrIsAtomInRing(mol, atom) &&
        vrValence(mol, atom) == 3 && mol.GetAtom(atom)->GetRadical() == 0;
}

// A ring cation with halide counter-ions: the cation is named by the name assembly, which gives
// the charged ring atoms their "ium" ending; the halides follow ("1-methylpyridin-1-ium iodide").
bool RingCationSalt(const vrMolecule& mol, std::string& name)
{
    int centres = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ChargeOf(mol, a) > 0)
            centres += (ElementOf(mol, a) == 7 && (vrIsAtomInRing(mol, a) || SNIsDiazoniumNitrogen(mol, a))) ||
                    IsRingChalcogenCation(mol, a)
                ? 1
                : 1000;
    const vrAdj& adj = *mol.GetAdjInfo();
    const int frags = adj.GetFragInfo()->GetNumFrags();
    if (centres == 0 || centres >= 1000 || frags < 2 || mol.HasNonStoichiometryMoleculeProperty())
        return false;
    std::map<std::string, int> halides;
    int anions = 0;
    vrSet ions;
    for (int f = 0; f < frags; ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        const double count = adj.GetStoichiometryOfFrag(f);
        const int a = atoms.NextMem(-1);
        const char* halide = atoms.Count() == 1 ? HalideName(ElementOf(mol, a)) : nullptr;
        if (!halide || ChargeOf(mol, a) != -1)
            continue;
        const int copies = count > 1 ? static_cast<int>(count) : 1;
        if (copies != count || copies > 9)
            ThrowSNUnsupported(kUnsupportedAmmonium);
        halides[halide] += copies;
        anions += copies;
        ions.SetMem(a);
    }
    if (anions != centres || adj.GetFragInfo()->GetNumFrags() - ions.Count() != 1)
        return false;
    vrSet cation;
    cation.FillRange(0, mol.GetNA() - 1);
    cation -= ions;
    const vrSet bonds = vrJoiningBonds(mol, cation);
    const vrMolecule ring(mol, cation, &bonds);
    const std::string cationName = SNAssembleName(ring).name;
    if (!EndsWith(cationName, "ium"))
        ThrowSNUnsupported(kUnsupportedAmmonium);
    name = cationName;
    for (const auto& [word, count] : halides)
        name += " " + GetMultiplicityPrefix(count, false) + word;
    return true;
}

}  // namespace

namespace {

bool NameAmmoniumCation(const vrMolecule& prepared, std::string& name, bool asDrawn)
{
    const vrMolecule& mol = prepared;
    // The cationic centres: nitrogens outside rings with charge +1, bonded only to carbons by
    // single bonds and still carrying hydrogen (a quaternary centre has no amine to come from).
    vrSet centres;
    int quaternary = -1;
    // A ring chalcogen cation with its halides: "1-methylthiolan-1-ium iodide", "pyrylium
    // chloride", "3,7-bis(dimethylamino)phenothiazin-5-ium chloride".
    for (int a = 0; a < mol.GetNA(); ++a)
        if (IsRingChalcogenCation(mol, a))
            return RingCationSalt(mol, name);
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 7 || ChargeOf(mol, a) != 1)
            continue;
        // Ring cations and diazonium cations with their halides: "benzenediazonium chloride".
        if (vrIsAtomInRing(mol, a) || SNIsDiazoniumNitrogen(mol, a))
            return RingCationSalt(mol, name);
        if (vrNatch(mol, a) == 0)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (ElementOf(mol, vrAatch(mol, a, k)) != 6 || SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return false;
        centres.SetMem(a);
        if (vrNumImplicitHydrogens(mol, a) == 0)
            quaternary = a;
    }
    if (centres.Count() == 0)
        return false;
    // A quaternary centre has no amine to come from: the name assembly names it with the
    // "aminium" suffix and its groups as N-prefixes; here only its counter-ions are added.
    bool allQuaternary = true;
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c))
        allQuaternary = allQuaternary && vrNumImplicitHydrogens(mol, c) == 0;
    if (quaternary >= 0 && centres.Count() != 1 && !allQuaternary)
        ThrowSNUnsupported(kUnsupportedAmmonium);
    // Every other charge is a lone halide ion; identical ones come folded into a counted fragment.
    std::map<std::string, int> halides;
    int anions = 0;
    vrSet ions;
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupportedAmmonium);
    const vrAdj& adj = *mol.GetAdjInfo();
    for (int f = 0; f < adj.GetFragInfo()->GetNumFrags(); ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        const double count = adj.GetStoichiometryOfFrag(f);
        const int a = atoms.NextMem(-1);
        const char* halide = atoms.Count() == 1 ? HalideName(ElementOf(mol, a)) : nullptr;
        const bool anion = halide && ChargeOf(mol, a) == -1;
        const int copies = count > 1 ? static_cast<int>(count) : 1;
        if (count > 1 && (!anion || copies != count || copies > 9))
            ThrowSNUnsupported(kUnsupportedAmmonium);
        if (anion) {
            halides[halide] += copies;
            anions += copies;
            ions.SetMem(a);
        }
    }
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ChargeOf(mol, a) != 0 && !centres.IsMem(a) && !ions.IsMem(a))
            ThrowSNUnsupported(kUnsupportedAmmonium);
    if (anions != 0 && anions != centres.Count())
        ThrowSNUnsupported(kUnsupportedAmmonium);

    // The amine: the cation without its counter-ions and with each centre's proton taken off.
    vrSet cation;
    cation.FillRange(0, mol.GetNA() - 1);
    cation -= ions;
    std::vector<int> molToSub, molToSubBonds, subToMol, subToMolBonds;
    const vrSet bonds = vrJoiningBonds(mol, cation);
    vrMolecule amine(mol, cation, &bonds, &molToSub, &molToSubBonds, &subToMol, &subToMolBonds);
    std::string words;
    for (const auto& [word, count] : halides)
        words += " " + GetMultiplicityPrefix(count, false) + word;
    if (quaternary >= 0 && centres.Count() >= 2) {
        if (asDrawn || assemblingQuaternaryCentres)
            return false;
        try {
            if (centres.Count() != 2)
                ThrowSNUnsupported(kUnsupportedAmmonium);
            name = QuaternaryPairName(amine, subToMol, centres) + words;
        } catch (const SNException& e) {
            // Chains on a linking group of another kind are multiplied on it.
            if (e.m_code == 1240)
                throw;
            std::vector<int> pair;
            for (int a = 0; a < amine.GetNA(); ++a)
                if (centres.IsMem(subToMol[static_cast<size_t>(a)]))
                    pair.push_back(a);
            std::string multiplied;
            if (pair.size() == 2 && QuaternaryPairMultiplied(amine, pair, multiplied)) {
                name = multiplied + words;
                return true;
            }
            // Else the assembly names the cation with every centre in its suffix and the groups
            // the diaminium outranks as prefixes ("...-1,4-dioxobutane-1,4-diaminium"), each
            // nitrogen's groups under its own N-locant; where it cannot, the refusal stands.
            const std::string cationName = QuaternaryCentresBySuffix(amine, static_cast<int>(pair.size()));
            if (cationName.empty())
                throw;
            name = cationName + words;
        }
        return true;
    }
    if (quaternary >= 0) {
        // A lone cation goes to the name assembly itself.
        if (ions.Count() == 0)
            return false;
        const std::string cationName = SNAssembleName(amine).name;
        if (!EndsWith(cationName, "aminium"))
            ThrowSNUnsupported(kUnsupportedAmmonium);
        name = cationName + words;
        return true;
    }
    // The cation as drawn, for the assembly to name when the amine's name cannot give it.
    const vrMolecule charged(amine);
    for (int c = centres.NextMem(-1); c >= 0; c = centres.NextMem(c))
        amine.GetAtom(molToSub[static_cast<size_t>(c)])->SetCharge(0);
    amine.Modified();
    // The amine's name gives the cation's where every nitrogen is a centre and the amine is the
    // suffix: a neutral amine beside a cationic one would be an amino prefix, which the amine's
    // name does not show.
    bool fromAmine = !asDrawn;
    for (int a = 0; a < amine.GetNA(); ++a)
        if (ElementOf(amine, a) == 7 && !centres.IsMem(subToMol[static_cast<size_t>(a)]))
            fromAmine = false;
    std::string amineName;
    if (fromAmine) {
        try {
            amineName = SNAssembleName(amine).name;
        } catch (const SNException& e) {
            // A timeout ends the naming; any other refusal of the amine leaves the aminium road.
            if (e.m_code == 1240)
                throw;
            amineName.clear();
        }
    }
    // Every nitrogen is a centre, so one cited as an amino prefix would lose its charge in the
    // cation's name ("2-(4-(2-aminoethyl)phenyl)ethan-1-aminium" for a dication).
    if (amineName.find("amino") != std::string::npos)
        amineName.clear();
    if (!EndsWith(amineName, "amine")) {
        // A group senior to the amine (an alcohol, ketone, ester, nitrile, acid) is junior to the
        // cation: the assembly names the cation with the aminium suffix and that group as a
        // prefix ("3-hydroxy-N,N-dimethylpropan-1-aminium"). A lone cation goes on to the
        // assembly itself, also with several centres ("...anthracene-1,5-diaminium").
        if (ions.Count() == 0)
            return false;
        if (centres.Count() != 1)
            ThrowSNUnsupported(kUnsupportedAmmonium);
        const std::string cationName = SNAssembleName(charged).name;
        if (!EndsWith(cationName, "aminium"))
            ThrowSNUnsupported(kUnsupportedAmmonium);
        name = cationName + words;
        return true;
    }
    name = amineName.substr(0, amineName.size() - 1) + "ium";
    name += words;
    return true;
}

}  // namespace

bool SNNameRingCationOwnCarboxylate(const vrMolecule& mol, int nitrogen, int oxygen, std::string& name)
{
    if (vrNatch(mol, oxygen) != 1 || !vrIsAtomInRing(mol, nitrogen))
        return false;
    const int carbon = vrAatch(mol, oxygen, 0);
    int arm = -1;
    for (int k = 0; k < vrNatch(mol, carbon); ++k)
        if (const int x = vrAatch(mol, carbon, k); ElementOf(mol, x) != 8)
            arm = arm < 0 ? x : -2;
    if (arm < 0 || !vrIsAtomInRing(mol, arm))
        return false;
    // The arm on the cation's ring system.
    if (!SNRingSystemOf(mol, nitrogen).IsMem(arm))
        return false;
    // The cation with the acid group drawn whole cites it as a prefix of the ring, whose numbering
    // puts the ring heteroatoms first and then the prefix; the suffix takes its place.
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    std::string cation, anion;
    vrSet ring = kept;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k)
        if (!vrIsBondInRing(mol, vrBatch(mol, nitrogen, k)))
            ring -= vrPath_AA(mol, vrAatch(mol, nitrogen, k), vrMakeSet(nitrogen));
    // A copy the assembly refuses leaves the other roads to the molecule.
    if (!SNRoadOrLeave(cation, [&] {
            cation = SNNameChangedCopy(mol, kept, {{oxygen, 8}});
            // Only the anion copy's locants are read: it need keep none of the stereo elements.
            const vrSet none;
            anion = SNNameChangedCopy(mol, ring, {{nitrogen, 7}}, false, &none);
            return true;
        }))
        return false;
    const size_t at = cation.find("carboxy");
    if (cation.empty() || cation[0] == '%' || cation.find(' ') != std::string::npos || !EndsWith(cation, "ium") ||
        at == std::string::npos || at < 2 || cation.find("carboxy", at + 1) != std::string::npos ||
        cation[at - 1] != '-')
        return false;
    // At the top level of the name, not inside a compound prefix.
    int depth = 0;
    for (size_t i = 0; i < at; ++i)
        depth += cation[i] == '(' || cation[i] == '[' ? 1 : (cation[i] == ')' || cation[i] == ']' ? -1 : 0);
    size_t from = at - 1;
    while (from > 0 && cation[from - 1] == '\'')
        --from;
    if (from > 1 && std::islower(static_cast<unsigned char>(cation[from - 1])) &&
        std::isdigit(static_cast<unsigned char>(cation[from - 2])))
        --from;
    while (from > 0 && std::isdigit(static_cast<unsigned char>(cation[from - 1])))
        --from;
    const std::string locant = cation.substr(from, at - 1 - from);
    if (depth != 0 || locant.empty() || !std::isdigit(static_cast<unsigned char>(locant[0])) ||
        (from > 0 && cation[from - 1] != '-'))
        return false;
    // The suffix comes before the prefixes in the numbering: the anion on the uncharged ring
    // without the nitrogen's own groups (`anion`) must take the same locant ("1,6-dimethylpyridin-1-ium-
    // 3-carboxylate", where the cation's name numbers its prefixes 1,2,5).
    if (!EndsWith(anion, "-" + locant + "-carboxylate") || anion.find(' ') != std::string::npos)
        return false;
    const size_t end = at + 7;
    std::string rest =
        from == 0 ? cation.substr(end + (cation[end] == '-' ? 1 : 0)) : cation.substr(0, from - 1) + cation.substr(end);
    name = rest + "-" + locant + "-carboxylate";
    return true;
}

bool SNNameAmmoniumCation(const vrMolecule& prepared, std::string& name, bool asDrawn)
{
    if (!asDrawn)
        return NameAmmoniumCation(prepared, name, false);
    // A lone cation with descriptors is the assembly's own; a salt whose cation cannot be named
    // as drawn is left to the refusals after this road.
    if (prepared.GetNA() == 0 || prepared.GetAdjInfo()->GetFragInfo()->GetNumFrags() < 2)
        return false;
    return SNRoadOrLeave(name, [&] { return NameAmmoniumCation(prepared, name, true); });
}

namespace {

// Whether p, bonded to the ring carbon c of the cation n through ring bond cp, is an uncharged
// three-bonded nitrogen with only single bonds, which can carry the charge instead.
bool IsAmidinePartner(const vrMolecule& mol, int n, int p, int cp)
{
    if (p == n || ElementOf(mol, p) != 7 || ChargeOf(mol, p) != 0 || !vrIsBondInRing(mol, cp) || vrValence(mol, p) != 3)
        return false;
    for (int i = 0; i < vrNatch(mol, p); ++i)
        if (SNBondOrder(mol, vrBatch(mol, p, i)) != 1)
            return false;
    return true;
}

// The ring double bond of a, or -1.
int RingDoubleBondOf(const vrMolecule& mol, int a)
{
    for (int k = 0; k < vrNatch(mol, a); ++k)
        if (SNBondOrder(mol, vrBatch(mol, a, k)) == 2 && vrIsBondInRing(mol, vrBatch(mol, a, k)))
            return vrBatch(mol, a, k);
    return -1;
}

// A four-bonded ring nitrogen cation whose double bond is a ring bond.
bool IsRingDoubleBondCation(const vrMolecule& mol, int n)
{
    return ElementOf(mol, n) == 7 && ChargeOf(mol, n) == 1 && vrIsAtomInRing(mol, n) && vrValence(mol, n) == 4 &&
        RingDoubleBondOf(mol, n) >= 0;
}

// The nitrogens that can take the charge of the ring cation n: those of its amidinium units, one
// ring carbon away, whichever of its ring bonds the drawing made double (ascending).
std::vector<int> AmidinePartners(const vrMolecule& mol, int n)
{
    std::vector<int> partners;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int c = vrAatch(mol, n, k);
        if (ElementOf(mol, c) != 6 || !vrIsBondInRing(mol, vrBatch(mol, n, k)))
            continue;
        for (int j = 0; j < vrNatch(mol, c); ++j)
            if (IsAmidinePartner(mol, n, vrAatch(mol, c, j), vrBatch(mol, c, j)))
                partners.push_back(vrAatch(mol, c, j));
    }
    std::sort(partners.begin(), partners.end());
    partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
    return partners;
}

int OtherAtomOf(const vrMolecule& mol, int b, int a)
{
    const vrBond* bond = mol.GetBond(b);
    return bond->GetAtom1() == a ? bond->GetAtom2() : bond->GetAtom1();
}

// An alternating path of ring bonds from `from`, which has lost its double bond, to `target`:
// single, double, single ... ending in a single bond to the target. Every simple path is tried
// (backtracking), within a step budget.
bool AlternatingPathTo(const vrMolecule& mol, int from, int target, vrSet& visited, std::vector<int>& path, int& budget)
{
    for (int k = 0; k < vrNatch(mol, from); ++k) {
        if (--budget < 0)
            return false;
        const int b = vrBatch(mol, from, k), y = vrAatch(mol, from, k);
        if (visited.IsMem(y) || SNBondOrder(mol, b) != 1 || !vrIsBondInRing(mol, b))
            continue;
        if (y == target) {
            path.push_back(b);
            return true;
        }
        const int d = RingDoubleBondOf(mol, y);
        if (d < 0)
            continue;
        const int y2 = OtherAtomOf(mol, d, y);
        if (visited.IsMem(y2))
            continue;
        visited.SetMem(y);
        visited.SetMem(y2);
        path.push_back(b);
        path.push_back(d);
        if (AlternatingPathTo(mol, y2, target, visited, path, budget))
            return true;
        path.pop_back();
        path.pop_back();
        visited.SetMem(y, false);
        visited.SetMem(y2, false);
    }
    return false;
}

// Moves the charge of the ring cation n to the nitrogen p: n gives up its ring double bond and
// the bonds of an alternating path from its other atom to p turn over, so that p takes one.
bool MoveRingCharge(vrMolecule& form, int n, int p)
{
    const int d = RingDoubleBondOf(form, n);
    if (d < 0)
        return false;
    const int m = OtherAtomOf(form, d, n);
    vrSet visited;
    visited.SetMem(n);
    visited.SetMem(m);
    std::vector<int> path;
    int budget = 20000;
    if (!AlternatingPathTo(form, m, p, visited, path, budget))
        return false;
    form.GetBond(d)->SetCode(vrBondCodes::Single);
    for (int b : path)
        form.GetBond(b)->SetCode(SNBondOrder(form, b) == 2 ? vrBondCodes::Single : vrBondCodes::Double);
    form.GetAtom(n)->SetCharge(0);
    form.GetAtom(p)->SetCharge(1);
    return true;
}

// The locants of a name in the order they are cited; markup and the letters of the words are
// skipped ("1-ethyl-3-methyl-1H-imidazol-3-ium" gives 1, 3, 1, 3).
std::vector<SNLocant> CitedLocants(const std::string& name)
{
    std::vector<SNLocant> locants;
    size_t i = 0;
    while (i < name.size()) {
        if (name[i] == '<') {
            const size_t close = name.find('>', i);
            i = close == std::string::npos ? name.size() : close + 1;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end])))
            ++end;
        size_t primes = end;
        while (primes < name.size() && name[primes] == '\'')
            ++primes;
        locants.emplace_back(std::stoi(name.substr(i, std::min<size_t>(end - i, 6))), name.substr(end, primes - end));
        i = primes;
    }
    return locants;
}

// The locants of the charge ending ("1'" of "...pyrimidin]-1'-ium", "1,3" of "-1,3-diium"), or
// none when the ending cites no locant.
std::vector<SNLocant> ChargeEndingLocants(const std::string& name)
{
    const size_t ending = name.rfind("ium");
    if (ending == std::string::npos)
        return {};
    size_t start = ending;
    while (start > 0 && std::islower(static_cast<unsigned char>(name[start - 1])))
        --start;
    if (start < 2 || name[start - 1] != '-')
        return {};
    const size_t dash = name.rfind('-', start - 2);
    const size_t from = dash == std::string::npos ? 0 : dash + 1;
    return CitedLocants(name.substr(from, start - 1 - from));
}

}  // namespace

std::vector<std::unique_ptr<vrMolecule>> SNAmidiniumForms(const vrMolecule& mol, size_t limit)
{
    // Every placement of each ring cation's charge on itself or one of its amidinium nitrogens,
    // the drawn one left out. The partners are found from the ring atoms, not from where the
    // drawing put the double bonds, and each form gets its double bonds afresh: which forms there
    // are must not hang on the Kekule form or the atom order of the drawing.
    std::vector<std::unique_ptr<vrMolecule>> forms;
    std::vector<std::vector<int>> places;
    std::vector<int> cations;
    for (int n = 0; n < mol.GetNA(); ++n) {
        if (!IsRingDoubleBondCation(mol, n))
            continue;
        std::vector<int> partners = AmidinePartners(mol, n);
        if (partners.empty())
            continue;
        partners.insert(partners.begin(), n);
        cations.push_back(n);
        places.push_back(std::move(partners));
    }
    // More than a few units in one molecule are left as drawn.
    if (cations.empty() || cations.size() > 4)
        return forms;
    std::vector<size_t> pick(cations.size(), 0);
    for (;;) {
        size_t i = 0;
        while (i < pick.size() && ++pick[i] == places[i].size())
            pick[i++] = 0;
        if (i == pick.size() || forms.size() >= limit)
            break;
        vrSet targets;
        bool distinct = true;
        for (size_t c = 0; c < cations.size() && distinct; ++c) {
            distinct = !targets.IsMem(places[c][pick[c]]);
            targets.SetMem(places[c][pick[c]]);
        }
        if (!distinct)
            continue;
        auto form = std::make_unique<vrMolecule>(mol);
        bool moved = true;
        for (size_t c = 0; c < cations.size() && moved; ++c)
            if (pick[c] != 0)
                moved = MoveRingCharge(*form, cations[c], places[c][pick[c]]);
        if (!moved)
            continue;
        form->Modified();
        forms.push_back(std::move(form));
    }
    return forms;
}

int SNCompareAmidiniumNames(const std::string& a, const std::string& b)
{
    if (a == b)
        return 0;
    // The cationic centres rank with the suffixes, before hydro prefixes and indicated hydrogen:
    // the drawing whose charge ending has the lower locants is named ("3'H-spiro[...]-1'-ium" as
    // drawn, not "1',3'-dihydrospiro[...]-4'-ium" with the charge moved to a ring-fusion nitrogen).
    std::vector<SNLocant> ca = ChargeEndingLocants(a), cb = ChargeEndingLocants(b);
    std::sort(ca.begin(), ca.end());
    std::sort(cb.begin(), cb.end());
    if (!ca.empty() && ca.size() == cb.size() && ca != cb)
        return std::lexicographical_compare(ca.begin(), ca.end(), cb.begin(), cb.end()) ? -1 : 1;
    const std::vector<SNLocant> la = CitedLocants(a), lb = CitedLocants(b);
    // Lowest locants first as a set, then to the prefix cited first.
    std::vector<SNLocant> sa = la, sb = lb;
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    if (sa != sb)
        return std::lexicographical_compare(sa.begin(), sa.end(), sb.begin(), sb.end()) ? -1 : 1;
    if (la != lb)
        return std::lexicographical_compare(la.begin(), la.end(), lb.begin(), lb.end()) ? -1 : 1;
    return 0;
}

namespace {

// The parent's side of a junior cation's group: the cation of a monocycle, saturated unless
// `mancude`, whose nitrogen holds the group's bond towards `parentSide`, through an open-chain
// atom. -1 where the nitrogen is no such cation.
int JuniorRingCationLink(const vrMolecule& mol, int n, bool mancude, int parentSide)
{
    if (!SNIsMonocycleCationNitrogen(mol, n))
        return -1;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet ring = rings->GetRBlocksAtoms(rings->GetAtomsRBlock(n));
    for (int b = 0; b < mol.GetNB(); ++b)
        if (!mancude && ring.IsMem(mol.GetBond(b)->GetAtom1()) && ring.IsMem(mol.GetBond(b)->GetAtom2()) &&
            SNBondOrder(mol, b) != 1)
            return -1;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (const int x = vrAatch(mol, n, k);
            !ring.IsMem(x) && ElementOf(mol, x) != 1 && vrPath_AA(mol, x, vrMakeSet(n)).IsMem(parentSide))
            return x;
    return -1;
}

}  // namespace

bool SNNameCationBesideJuniorRingCation(const vrMolecule& prepared, std::string& name)
{
    // Two cations: the parent's, on a ring senior to the other's, and a saturated monocycle's
    // nitrogen cation in a group of the parent, which is that group's "-ium-yl" prefix
    // ("1-methylpyrrolidin-1-ium-1-yl"). The copy holds a carbon in that nitrogen's place, whose
    // ring group ("1-methylcyclopentyl") the group's word replaces where no prefix moves for it
    // ("3-((3-(1-methylpyrrolidin-1-ium-1-yl)propyl)carbamoyl)-1-methylpyridin-1-ium").
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1)
        return false;
    // Beside one anionic oxygen of a carboxylate, sulfonate or phosphate the cation is the prefix
    // of the anion's parent, senior to every cation ("4-(1-methylpyrrolidin-1-ium-1-yl)butanoate").
    std::vector<int> cations, anions;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int charge = ChargeOf(mol, a);
        if (charge == 0 || SNInChargeSeparatedGroup(mol, a))
            continue;
        if (charge == -1 && ElementOf(mol, a) == 8 && vrNatch(mol, a) == 1) {
            const int centre = vrAatch(mol, a, 0);
            const int e = ElementOf(mol, centre);
            bool oxo = false;
            for (int k = 0; k < vrNatch(mol, centre); ++k)
                oxo = oxo ||
                    (ElementOf(mol, vrAatch(mol, centre, k)) == 8 && SNBondOrder(mol, vrBatch(mol, centre, k)) == 2);
            if ((e != 6 && e != 16 && e != 15) || !oxo)
                return false;
            anions.push_back(a);
            continue;
        }
        if (charge != 1 || ElementOf(mol, a) != 7 || vrValence(mol, a) != 4)
            return false;
        cations.push_back(a);
    }
    const bool zwitterion = cations.size() == 1 && anions.size() == 1;
    if (cations.size() != 2 && !zwitterion)
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    for (size_t j = 0; j < cations.size(); ++j) {
        const int n = cations[j], parentCation = zwitterion ? anions[0] : cations[1 - j];
        if (!zwitterion && !vrIsAtomInRing(mol, parentCation))
            continue;
        // An open-chain ammonium nitrogen of carbon groups is an ammonio prefix, its copy a silicon
        // whose silyl word takes the same groups ("(trimethylammonio)").
        const bool ammonio = !vrIsAtomInRing(mol, n);
        // Beside an anion the inner-salt road names the ammonio prefix.
        if (ammonio && zwitterion)
            continue;
        int link = -1;
        if (ammonio) {
            for (int k = 0; k < vrNatch(mol, n); ++k)
                if (const int x = vrAatch(mol, n, k);
                    ElementOf(mol, x) != 1 && vrPath_AA(mol, x, vrMakeSet(n)).IsMem(parentCation))
                    link = x;
        } else {
            // A mancude ring's cation is junior to an anion only: between two ring cations the
            // general assembly chooses; beside a carboxylate the inner-salt road, where it names it.
            link = JuniorRingCationLink(mol, n, zwitterion, parentCation);
            if (zwitterion && link >= 0 && ElementOf(mol, vrAatch(mol, anions[0], 0)) == 6 &&
                JuniorRingCationLink(mol, n, false, parentCation) < 0) {
                // Where the inner-salt road refuses it, this road names it.
                if (std::string other; SNRoadOrLeave(other, [&] { return SNNameInnerSalt(mol, other); }))
                    continue;
            }
        }
        if (link < 0 || vrIsBondInRing(mol, SNFindBond(mol, n, link)))
            continue;
        const vrSet group = vrPath_AA(mol, n, vrMakeSet(link));
        if (group.IsMem(parentCation))
            continue;
        bool plain = true;
        for (int a = group.NextMem(-1); a >= 0; a = group.NextMem(a))
            plain = plain && (a == n || ElementOf(mol, a) == 6 || ElementOf(mol, a) == 1);
        for (int k = 0; k < vrNatch(mol, n); ++k)
            plain = plain &&
                (SNBondOrder(mol, vrBatch(mol, n, k)) == 1 || (!ammonio && vrIsBondInRing(mol, vrBatch(mol, n, k))));
        if (!plain)
            continue;
        const int standInElement = ammonio ? 14 : 6;
        if (ammonio)
            for (int a = 0; a < mol.GetNA(); ++a)
                if (ElementOf(mol, a) == 14)
                    return false;
        // Ring seniority (a ring before a chain): more rings; as many and more ring atoms; as many
        // atoms and more heteroatoms; as many of one nitrogen, the less hydrogenated ring (the
        // group's is saturated).
        const int ownBlock = ammonio ? -1 : rings->GetAtomsRBlock(n);
        const int parentBlock = zwitterion ? -1 : rings->GetAtomsRBlock(parentCation);
        if (parentBlock < 0 && !zwitterion)
            continue;
        const vrSet parentRing = zwitterion ? vrSet() : rings->GetRBlocksAtoms(parentBlock);
        const int parentSize = parentRing.Count();
        const int ownSize = ammonio ? 0 : rings->GetRBlocksAtoms(ownBlock).Count();
        int heteroatoms = 0;
        bool multiple = false;
        for (int a = parentRing.NextMem(-1); a >= 0; a = parentRing.NextMem(a)) {
            heteroatoms += ElementOf(mol, a) != 6 ? 1 : 0;
            for (int k = 0; k < vrNatch(mol, a); ++k)
                multiple =
                    multiple || (parentRing.IsMem(vrAatch(mol, a, k)) && SNBondOrder(mol, vrBatch(mol, a, k)) != 1);
        }
        if (!zwitterion && rings->GetRBlocksRings(parentBlock, vrRingInfo::kSSSR).Count() == 1 &&
            parentSize <= ownSize && !(parentSize == ownSize && (heteroatoms > 1 || multiple)))
            continue;
        vrSet all;
        all.FillRange(0, mol.GetNA() - 1);
        const vrSet rest = all - group;
        std::string copyName, standIn, word;
        try {
            std::vector<int> toCopy;
            const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, all, {{n, standInElement}}, &toCopy);
            copyName = SNNameChangedCopy(mol, all, {{n, standInElement}}, true, &rest);
            vrSet copyRest;
            for (int a = rest.NextMem(-1); a >= 0; a = rest.NextMem(a))
                copyRest.SetMem(toCopy[static_cast<size_t>(a)]);
            const int c = toCopy[static_cast<size_t>(n)], l = toCopy[static_cast<size_t>(link)];
            SNNamedObject copyRoot(*copy, copy.get(), nullptr);
            std::unique_ptr<SNParentSubstituent> ring(
                SNParentHydride::BuildSubstituentFromAtom(&copyRoot, c, copyRest, SNFindBond(*copy, c, l)));
            standIn = ring ? ring->GetStructureName() : std::string();
            if (ammonio) {
                const size_t silyl = standIn.rfind("silyl");
                if (silyl == std::string::npos || silyl + 5 != standIn.size() || standIn.find("silyl") != silyl)
                    return false;
                word = standIn.substr(0, silyl) + "ammonio";
            } else {
                SNNamedObject root(mol, &mol, nullptr);
                std::unique_ptr<SNParentSubstituent> built(
                    SNParentHydride::BuildSubstituentFromAtom(&root, n, rest, SNFindBond(mol, n, link)));
                word = built ? built->GetStructureName() : std::string();
            }
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return false;
        }
        if (standIn.empty() || standIn[0] == '%' || word.empty() || word[0] == '%' ||
            (!ammonio && word.find("ium") == std::string::npos) || !EndsWith(copyName, zwitterion ? "ate" : "ium") ||
            (zwitterion && copyName.find("ium") != std::string::npos))
            return false;
        // The stand-in's one group, cited alone: after a locant or an opening mark, not multiplied
        // ("diphenyl", "bis(1-methylcyclopentyl)" would hold another group of the molecule).
        const size_t at = copyName.find(standIn);
        if (at == std::string::npos || copyName.find(standIn, at + 1) != std::string::npos ||
            (at > 0 && copyName[at - 1] != '(' && copyName[at - 1] != '-') ||
            (at > 1 && copyName[at - 1] == '(' && std::isalpha(static_cast<unsigned char>(copyName[at - 2])) &&
             copyName.compare(at - 2, 1, "s") == 0))
            return false;
        auto with = [&](const std::string& text) {
            return copyName.substr(0, at) + text + copyName.substr(at + standIn.size());
        };
        if (!SNSameCitationOrder(with(SNLettersOfCompoundPrefix(standIn)), with(SNLettersOfCompoundPrefix(word))))
            return false;
        // A stand-in cited without marks ("3-phenylpropane") gives a word that needs them.
        const bool enclosed = at > 0 && copyName[at - 1] == '(' && at + standIn.size() < copyName.size() &&
            copyName[at + standIn.size()] == ')';
        name = with(!enclosed && SNNeedsEnclosing(word) ? "(" + word + ")" : word);
        return true;
    }
    return false;
}
