// Ring assemblies of identical rings joined by single bonds: "1,1'-biphenyl", "2,2'-bipyridine",
// "1,1'-bi(cyclohexane)", "[1,1'-biphenyl]-4-yl", of two alike fused systems alone
// ("2,2'-biquinoline") and of two alike fused systems as a parent ("[1,1'-binaphthalene]-2,2'-diol");
// two alike halves joined by a double bond between their rings ("1,1'-bi(cyclopentylidene)",
// "[3,3'-bi(furan-3(2H)-ylidene)]-2,2'-dione").

#include "sn_namedObject.h"

#include "sn_exception.h"
#include "sn_metalParents.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"
#include "vrStereoCIP.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// What stops this road, for the refusal text.
const char* const kUnsupportedRingAssembly = "a ring assembly that is branched, closed or of unlike rings";

// The name the engine gives a ring system alone, as long as it is written in lowercase letters,
// digits and the commas and hyphens of heteroatom locants: no indicated or added hydrogen, no
// hydro prefixes. The assembly numbers each component as that name does.
std::string LoneRingSystemName(const vrMolecule& mol, const vrSet& ring)
{
    std::string name;
    try {
        name = SNNameCopy(*SNChangedCopy(mol, ring), true);
    } catch (const SNException&) {
        return {};
    }
    for (const char c : name)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == ',' ||
              c == '-'))
            return {};
    if (name.empty() || name.find("hydro") != std::string::npos)
        return {};
    return name;
}

// A fused component with a retained or fusion name of its own ("naphthalene", "quinoline"),
// mancude, with no multiple bond leaving it: empty otherwise.
std::string FusedComponentName(const vrMolecule& mol, const vrSet& block)
{
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (block.IsMem(bond->GetAtom1()) != block.IsMem(bond->GetAtom2()) && SNBondOrder(mol, b) != 1)
            return {};
    }
    for (int a = block.NextMem(-1); a >= 0; a = block.NextMem(a))
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0)
            return {};
    return LoneRingSystemName(mol, block);
}

// The component name of a monocycle that assemblies of it are named from, empty when such
// assemblies are not named here (rings with indicated hydrogen, partly hydrogenated rings,
// rings with several heteroatoms).
std::string ComponentName(const vrMolecule& mol, const vrSet& ring)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int ringCount = rings->GetAtomsRings(ring, vrRingInfo::kWithinAtoms, vrRingInfo::kSSSR).Count();
    if (const int block = rings->GetAtomsRBlock(ring.NextMem(-1));
        ringCount > 1 && block >= 0 && rings->GetRBlocksAtoms(block) == ring)
        return FusedComponentName(mol, ring);
    if (ringCount != 1)
        return {};
    int doubles = 0, hetero = 0, element = 6;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrBond* bond = mol.GetBond(b);
        const bool in = ring.IsMem(bond->GetAtom1()) && ring.IsMem(bond->GetAtom2());
        const int order = SNBondOrder(mol, b);
        if (order > 1 && (ring.IsMem(bond->GetAtom1()) || ring.IsMem(bond->GetAtom2()))) {
            if (!in || order > 2)
                return {};
            ++doubles;
        }
    }
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (const int e = mol.GetAtom(a)->GetElement(); e != 6) {
            ++hetero;
            element = e;
        }
    const int size = ring.Count();
    if (hetero == 0 && size == 6 && doubles == 3)
        return "phenyl";
    if (hetero == 0 && doubles == 0 && size >= 3)
        return "cyclo" +
            (size == 3       ? std::string("propa")
                 : size == 4 ? std::string("buta")
                             : GetMultiplicityPrefix(size, false)) +
            "ne";
    // Saturated rings of three to six members with one O, S or N: their Hantzsch-Widman names,
    // numbered from the heteroatom.
    if (hetero == 1 && doubles == 0 && size >= 3 && size <= 6) {
        static const char* const kNames[3][4] = {{"oxirane", "oxetane", "oxolane", "oxane"},
                                                 {"thiirane", "thietane", "thiolane", "thiane"},
                                                 {"aziridine", "azetidine", "pyrrolidine", "piperidine"}};
        const int row = element == 8 ? 0 : element == 16 ? 1 : element == 7 ? 2 : -1;
        if (row >= 0)
            return kNames[row][size - 3];
    }
    if (hetero == 1 && size == 6 && doubles == 3 && element == 7)
        return "pyridine";
    if (hetero == 1 && size == 5 && doubles == 2 && element == 16)
        return "thiophene";
    if (hetero == 1 && size == 5 && doubles == 2 && element == 8)
        return "furan";
    // Other five- and six-membered rings with two or three heteroatoms (pyrimidine, 1,3-thiazole,
    // 1,3-dioxolane) take the name the engine gives the ring alone, as long as it needs no
    // indicated or added hydrogen: the assembly numbers each ring as that name does.
    if (hetero >= 2 && hetero <= 3 && (size == 5 || size == 6))
        return LoneRingSystemName(mol, ring);
    return {};
}

// A cheap key of a ring: its size, elements and multiple bonds; rings with different keys never
// form one assembly, so only rings that share a key with a bonded ring are named.
std::string RingKey(const vrMolecule& mol, const vrSet& ring)
{
    std::string key = std::to_string(ring.Count()) + ":";
    std::vector<int> elements;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        elements.push_back(mol.GetAtom(a)->GetElement());
    std::sort(elements.begin(), elements.end());
    for (const int e : elements)
        key += std::to_string(e) + ",";
    int doubles = 0;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (ring.IsMem(mol.GetBond(b)->GetAtom1()) && ring.IsMem(mol.GetBond(b)->GetAtom2()) && SNBondOrder(mol, b) > 1)
            ++doubles;
    return key + std::to_string(doubles);
}

// The junction locant and stem of one fused component of a two-part assembly, from the name of
// the component with a methyl group in place of the other ("2-methylquinoline": 2 and
// "quinoline"); false where the component's name takes indicated or added hydrogen, hydro
// prefixes or anything but its own letters and heteroatom locants.
bool FusedComponentJunction(const vrMolecule& mol, const vrSet& block, int junction, std::string& locant,
                            std::string& stem)
{
    vrSet kept = block;
    kept.SetMem(junction);
    std::string named;
    try {
        named = SNNameChangedCopy(mol, kept, {{junction, 6}}, false);
    } catch (const SNException&) {
        // A component not named alone leaves the molecule to the other roads and their refusals.
        return false;
    }
    const size_t dash = named.find("-methyl");
    if (dash == 0 || dash == std::string::npos)
        return false;
    locant = named.substr(0, dash);
    stem = named.substr(dash + 7);
    if (!stem.empty() && stem[0] == '-')
        stem.erase(0, 1);
    if (!std::all_of(locant.begin(), locant.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    // The stem's own locants lead it ("1,3-benzothiazole"); after them only lowercase letters.
    size_t letters = 0;
    if (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem[0]))) {
        letters = stem.find('-');
        if (letters == std::string::npos ||
            !std::all_of(stem.begin(), stem.begin() + static_cast<std::ptrdiff_t>(letters),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ','; }))
            return false;
        ++letters;
    }
    return letters < stem.size() && stem.find("hydro") == std::string::npos &&
        std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(letters), stem.end(),
                    [](char c) { return std::islower(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

bool SNNameFusedRingAssembly(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // Every atom a ring atom of one of two fused systems joined by one single bond.
    if (mol.GetNA() < 16)
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (!vrIsAtomInRing(mol, a) || mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0)
            return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    if (rings->GetNumRBlocks() != 2)
        return false;
    std::array<vrSet, 2> blocks = {rings->GetRBlocksAtoms(0), rings->GetRBlocksAtoms(1)};
    if (blocks[0].Count() + blocks[1].Count() != mol.GetNA() || blocks[0].Count() != blocks[1].Count())
        return false;
    for (int i = 0; i < 2; ++i)
        if (rings->GetRBlocksRings(i, vrRingInfo::kSSSR).Count() < 2)
            return false;
    std::array<int, 2> junction = {-1, -1};
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (blocks[0].IsMem(a1) == blocks[0].IsMem(a2))
            continue;
        if (junction[0] >= 0 || SNBondOrder(mol, b) != 1)
            return false;
        junction = blocks[0].IsMem(a1) ? std::array<int, 2>{a1, a2} : std::array<int, 2>{a2, a1};
    }
    if (junction[0] < 0)
        return false;
    std::array<std::string, 2> locants, stems;
    for (int i = 0; i < 2; ++i)
        if (!FusedComponentJunction(mol, blocks[static_cast<size_t>(i)], junction[static_cast<size_t>(1 - i)],
                                    locants[static_cast<size_t>(i)], stems[static_cast<size_t>(i)]))
            return false;
    if (stems[0] != stems[1])
        return false;
    // The lower junction locant unprimed: "1,2'-binaphthalene".
    if (std::stoi(locants[1]) < std::stoi(locants[0]))
        std::swap(locants[0], locants[1]);
    const std::string stem = std::isdigit(static_cast<unsigned char>(stems[0][0])) ? "(" + stems[0] + ")" : stems[0];
    name = locants[0] + "," + locants[1] + "'-bi" + stem;
    return true;
}

namespace {

// A prefix word that names a characteristic group (or holds one), which an assembly of the halves
// would have to weigh against its suffix: only plain prefixes are cited on the halves here.
bool HoldsCharacteristicGroupWord(const std::string& text)
{
    static const char* const kWords[] = {"hydroxy", "amino",     "imino",    "carboxy",  "formyl",     "cyano",
                                         "sulfo",   "carbamoyl", "carbonyl", "sulfanyl", "hydrazinyl", "oxo",
                                         "thioxo",  "selanyl",   "phosph",   "ars",      "bor",        "sil",
                                         "ium",     "ide",       "yl)oxy"};
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](const char* w) { return text.find(w) != std::string::npos; });
}

// The locants of a half's entry on both halves: "2,3" gives "2,2',3,3'".
std::string BothHalvesLocants(const std::string& locants)
{
    std::string out;
    size_t start = 0;
    while (start <= locants.size()) {
        const size_t comma = locants.find(',', start);
        const std::string one = locants.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        out += (out.empty() ? "" : ",") + one + "," + one + "'";
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return out;
}

// The one double bond outside rings between ring atoms of two ring systems, splitting the
// molecule into two halves of as many atoms: its atoms, the first half's first; false where there
// is none.
bool HalvesOnADoubleBond(const vrMolecule& mol, int& one, int& other, vrSet& half)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    one = other = -1;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (SNBondOrder(mol, b) != 2 || vrIsBondInRing(mol, b) || !vrIsAtomInRing(mol, a1) ||
            !vrIsAtomInRing(mol, a2) || rings->GetAtomsRBlock(a1) == rings->GetAtomsRBlock(a2))
            continue;
        if (one >= 0)
            return false;
        one = a1;
        other = a2;
    }
    if (one < 0)
        return false;
    half = vrPath_AA(mol, one, vrMakeSet(other));
    return 2 * half.Count() == mol.GetNA() && vrPath_AA(mol, other, vrMakeSet(one)).Count() == half.Count();
}

// The half at `half` named as the ylidene prefix of a stand-in copy in which the other half is
// the carbon (`partner`) of a propanedinitrile, numbered as a substituent from its free valence:
// the prefix ("2,3,5,6-tetrachloro-4-oxocyclohexa-2,5-dien-1-ylidene") and its own cited
// entries; false where the copy is named otherwise.
bool HalfAsYlidenePrefix(const vrMolecule& flat, const vrSet& half, int partner, std::string& prefix,
                         SNCitedPrefixes& own)
{
    std::vector<int> toCopy;
    std::unique_ptr<vrMolecule> copy = SNChangedCopy(flat, half + vrMakeSet(partner), {}, &toCopy);
    const int centre = toCopy[static_cast<size_t>(partner)];
    for (int k = 0; k < 2; ++k) {
        const int c = copy->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        const int n = copy->AddAtom(vrMolecule::MakeAtom(7, 0.0, 0.0, 0.0));
        copy->AddBond(vrMolecule::MakeBond(centre, c, vrBondCodes::Single));
        copy->AddBond(vrMolecule::MakeBond(c, n, vrBondCodes::Triple));
    }
    copy->Modified();
    SNNamedObject root(*copy, copy.get(), nullptr);
    SNRefuseUnsupported(root);
    const std::string whole = root.GetStructureName(false, nullptr, nullptr, nullptr);
    const std::string parentWord = "propanedinitrile";
    if (whole.size() <= parentWord.size() ||
        whole.compare(whole.size() - parentWord.size(), parentWord.size(), parentWord) != 0)
        return false;
    const SNParentHydride& parent = root.GetParentBaseChain();
    parent.FindSubstituents();
    SNNamedObject* ylidene = nullptr;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (SNParentSubstituent* substituent : list) {
            auto* named = dynamic_cast<SNNamedObject*>(substituent);
            if (!named || ylidene)
                return false;
            ylidene = named;
        }
    const SNCitedPrefixes cited = root.GetCitedPrefixes();
    if (!ylidene || cited.entries.size() != 1 || !cited.whole)
        return false;
    prefix = cited.entries.front().text;
    if (prefix.size() > 2 && (prefix.front() == '(' || prefix.front() == '['))
        prefix = prefix.substr(1, prefix.size() - 2);
    own = ylidene->GetCitedPrefixes();
    return own.whole;
}

}  // namespace

bool SNNameRingsJoinedByADoubleBond(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.GetNA() < 6 || !mol.GetProperties().empty())
        return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetCharge() != 0 || mol.GetAtom(a)->GetMassNumber() != 0 || mol.GetAtom(a)->GetRadical())
            return false;
    int one = -1, other = -1;
    vrSet half;
    if (!HalvesOnADoubleBond(mol, one, other, half))
        return false;
    // The junction's E or Z, the molecule's only stereo element, stands in front of the name.
    std::string stereo;
    {
        SNNamedObject root(mol, &mol, nullptr);
        if (SNHasStereoDescriptors(root)) {
            vrStereoCIP& cip = root.GetOrigCIP();
            for (int a = 0; a < mol.GetNA(); ++a)
                if (const vrCIPAtomType code = cip.GetAtomStereo(a, true);
                    code >= vrCIPAtomTypes::R && code <= vrCIPAtomTypes::s)
                    return false;
            const int junction = SNFindBond(mol, one, other);
            for (int b = 0; b < mol.GetNB(); ++b) {
                const vrCIPBondType code = cip.GetBondStereo(b, true);
                if ((code != vrCIPBondTypes::E && code != vrCIPBondTypes::Z) || !SNBondTakesDescriptor(mol, b))
                    continue;
                if (b != junction)
                    return false;
                stereo = "(" + GetBondStereoString(code) + ")-";
            }
        }
    }
    // The halves are alike where they are named alike; a half the stand-in cannot name leaves the
    // molecule to the other roads.
    const std::unique_ptr<vrMolecule> flat = SNWithoutStereo(mol);
    std::string prefix, otherPrefix;
    SNCitedPrefixes own, otherOwn;
    try {
        if (!HalfAsYlidenePrefix(*flat, half, other, prefix, own) ||
            !HalfAsYlidenePrefix(*flat, vrPath_AA(mol, other, vrMakeSet(one)), one, otherPrefix, otherOwn) ||
            prefix != otherPrefix)
            return false;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // The half's own prefixes, the principal ketone's oxo among them, and its stem.
    std::string ownText;
    for (const SNCitedEntry& entry : own.entries)
        ownText += entry.joiner + entry.Cited() + entry.trailing;
    if (prefix.compare(0, ownText.size(), ownText) != 0)
        return false;
    std::string stem = prefix.substr(ownText.size());
    if (!stem.empty() && stem.front() == '-')
        stem.erase(0, 1);
    const std::string ending = "ylidene";
    if (stem.size() <= ending.size() || stem.find(ending) != stem.size() - ending.size())
        return false;
    // The junction's locant: the one cited before the ending ("cyclohexa-2,5-dien-1-ylidene",
    // "furan-3(2H)-ylidene"), 1 where none is ("cyclopentylidene").
    std::string junction = "1";
    if (stem.size() > ending.size() + 1 && stem[stem.size() - ending.size() - 1] == '-') {
        std::string before = stem.substr(0, stem.size() - ending.size() - 1);
        if (before.back() == ')') {
            const size_t open = before.rfind('(');
            if (open == std::string::npos)
                return false;
            before.erase(open);
        }
        const size_t dash = before.rfind('-');
        junction = before.substr(dash == std::string::npos ? 0 : dash + 1);
        if (junction.empty() || !std::all_of(junction.begin(), junction.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return false;
    }
    // The principal group: the senior of the half's ketones, alcohols and amines, its prefix the
    // assembly's suffix.
    static const std::pair<const char*, const char*> kSuffixes[] = {
        {"oxo", "one"}, {"hydroxy", "ol"}, {"amino", "amine"}};
    const char* principal = nullptr;
    const char* suffix = nullptr;
    for (const auto& row : kSuffixes) {
        const char* word = row.first;
        if (!principal && std::any_of(own.entries.begin(), own.entries.end(), [word](const SNCitedEntry& entry) {
                return entry.text == word;
            })) {
            principal = word;
            suffix = row.second;
        }
    }
    std::string prefixes, groupLocants;
    for (const SNCitedEntry& entry : own.entries) {
        if (principal && entry.text == principal) {
            groupLocants = entry.locants;
            continue;
        }
        if (entry.locants.empty() || entry.text.empty() || HoldsCharacteristicGroupWord(entry.text))
            return false;
        const int count = 2 * static_cast<int>(std::count(entry.locants.begin(), entry.locants.end(), ',') + 1);
        // An italic letter opens the prefix after a hyphen ("di-<i>o</i>-tolyl").
        const bool enclosed = entry.text.front() == '(' || entry.text.front() == '[';
        const bool italic = entry.text.rfind("<i>", 0) == 0;
        prefixes += (prefixes.empty() ? "" : "-") + BothHalvesLocants(entry.locants) + "-" +
            (enclosed ? GetKisMultiplicityPrefix(count) : GetMultiplicityPrefix(count, false)) + (italic ? "-" : "") +
            entry.text;
    }
    const std::string assembly = junction + "," + junction + "'-bi(" + stem + ")";
    if (!principal) {
        name = stereo + prefixes + (prefixes.empty() ? "" : "-") + assembly;
        return true;
    }
    // The brackets keep the junction locants apart from the suffix's.
    const int groups = 2 * static_cast<int>(std::count(groupLocants.begin(), groupLocants.end(), ',') + 1);
    name = stereo + prefixes + (prefixes.empty() ? "" : "-") + "[" + assembly + "]-" + BothHalvesLocants(groupLocants) +
        "-" + GetMultiplicityPrefix(groups, false) + suffix;
    return true;
}

std::vector<vrSet> SNNamedObject::JoinRingAssemblies(const vrMolecule& mol, const std::vector<vrSet>& rings)
{
    // Rings of one component name joined by single bonds, each pair by one bond, in a chain.
    const size_t n = rings.size();
    std::vector<std::string> keys(n), names(n);
    for (size_t i = 0; i < n; ++i)
        keys[i] = RingKey(mol, rings[i]);
    for (size_t i = 0; i < n; ++i) {
        bool partner = false;
        for (size_t j = 0; j < n && !partner; ++j)
            partner = j != i && keys[j] == keys[i] && vrAlpha_AA(mol, rings[i]).Intersects(rings[j]);
        if (partner)
            names[i] = ComponentName(mol, rings[i]);
    }
    std::vector<std::vector<size_t>> joined(n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (names[i].empty() || names[i] != names[j])
                continue;
            int bonds = 0;
            for (int b = 0; b < mol.GetNB(); ++b) {
                const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
                if ((rings[i].IsMem(a1) && rings[j].IsMem(a2)) || (rings[i].IsMem(a2) && rings[j].IsMem(a1)))
                    bonds += SNBondOrder(mol, b) == 1 ? 1 : 100;
            }
            if (bonds == 1) {
                joined[i].push_back(j);
                joined[j].push_back(i);
            }
        }
    std::vector<vrSet> out;
    std::vector<bool> taken(n, false);
    for (size_t i = 0; i < n; ++i) {
        if (taken[i])
            continue;
        std::vector<size_t> group{i}, stack{i};
        taken[i] = true;
        bool chain = true;
        while (!stack.empty()) {
            const size_t k = stack.back();
            stack.pop_back();
            chain = chain && joined[k].size() <= 2;
            for (size_t m : joined[k])
                if (!taken[m]) {
                    taken[m] = true;
                    group.push_back(m);
                    stack.push_back(m);
                }
        }
        // A branched assembly or a closed loop of rings needs other name forms.
        if (group.size() > 1 && (!chain || group.size() > 13))
            ThrowSNUnsupported(kUnsupportedRingAssembly);
        vrSet atoms;
        for (size_t k : group)
            atoms += rings[k];
        out.push_back(atoms);
    }
    return out;
}

std::string SNNamedObject::GetRingAssemblyBaseName()
{
    SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet& blocks = parent.GetRingBlocks();
    const int count = blocks.Count();
    const std::string component = ComponentName(mol, rings->GetRBlocksAtoms(blocks.NextMem(-1)));
    if (component.empty() || count < 2)
        ThrowSNUnsupported(kUnsupportedRingAssembly);
    // An assembly prefix would not cite the charge of a ring cation.
    for (int a = parent.GetChainAtoms().NextMem(-1); a >= 0 && IsSubstituent(); a = parent.GetChainAtoms().NextMem(a))
        if (SNIsRingCationNitrogen(mol, a))
            ThrowSNUnsupported(kUnsupportedRingAssembly);
    // The junction locants, paired across each joining bond: 1,1' and 1,1':4',1''.
    std::vector<std::pair<SNLocant, int>> junctions;
    const vrSet& atoms = parent.GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrSet out = (vrAlpha_AA(mol, a) & atoms) - rings->GetRBlocksAtoms(rings->GetAtomsRBlock(a));
        for (int o = out.NextMem(-1); o >= 0; o = out.NextMem(o))
            junctions.emplace_back(GetAtomLocant(a), o);
    }
    std::string locants;
    int written = 0;
    while (!junctions.empty()) {
        std::stable_sort(junctions.begin(), junctions.end(),
                         [](const auto& x, const auto& y) { return funcSortLocantsForRingAssembly(x.first, y.first); });
        const auto first = junctions.front();
        junctions.erase(junctions.begin());
        const int firstAtom = first.second;  // its partner across the bond
        auto partner = std::find_if(junctions.begin(), junctions.end(),
                                    [&](const auto& j) { return GetAtomLocant(firstAtom) == j.first; });
        locants += (written == 0 ? "" : ":") + first.first.Get();
        if (partner != junctions.end()) {
            locants += "," + partner->first.Get();
            junctions.erase(partner);
        }
        ++written;
    }
    const std::string multiplier = GetLatinMultiplicityPrefix(count);
    std::string stem = component;
    const bool substituent = IsSubstituent();
    // The final "e" goes before a vowel only: "[2,2'-bipyridin]-3-yl", but
    // "[4,4'-bi(1,3-dioxane)]-5,5'-diyl".
    const std::string suffix = substituent ? GetBondingSuffix() : std::string();
    const size_t dash = suffix.rfind('-');
    const char next = suffix.empty() ? '\0' : suffix[dash == std::string::npos ? 0 : dash + 1];
    if (substituent && stem.back() == 'e' && next != '\0' && std::strchr("aeiouy", next))
        stem.pop_back();
    // "bi(cyclohexane)": the parentheses keep "bicyclo" from being read as a von Baeyer prefix.
    if (stem.rfind("cyclo", 0) == 0 && multiplier == "bi")
        stem = "(" + stem + ")";
    // A component with its own locants is enclosed: "4,4'-bi(1,3-dioxolane)".
    if (std::isdigit(static_cast<unsigned char>(stem[0])))
        stem = "(" + stem + ")";
    const std::string assembly = locants + "-" + multiplier + stem;
    // The junction locants and the multiplier stand in front of the component, the multiplier
    // with the component's opening mark where it has one ("bi(").
    m_ringAssemblyMultiplier = multiplier + (stem.front() == '(' ? "(" : "");
    if (!substituent) {
        m_ringAssemblyLocants = locants + "-";
        m_baseFront = m_ringAssemblyLocants + m_ringAssemblyMultiplier;
        m_baseName = assembly;
        return m_baseName;
    }
    // "[1,1'-biphenyl]-4-yl": the bracket keeps the assembly locants apart from the free valence.
    m_ringAssemblyLocants = "[" + locants + "-";
    m_baseFront = m_ringAssemblyLocants + m_ringAssemblyMultiplier;
    m_baseName = "[" + assembly + "]" + suffix;
    return m_baseName;
}
