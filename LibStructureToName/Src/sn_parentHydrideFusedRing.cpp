// Ortho-fused ring systems with retained names. Each system is written as its periphery in
// locant order (an element symbol before a locant marks a heteroatom) and the interior bonds
// that close its rings; the block's atoms are matched onto that graph in every way possible, so
// the block's symmetry yields the alternative numberings the lowest-locant rules choose from.

#include "sn_parentHydrideFusedRing.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <cctype>
#include <map>
#include <sstream>

namespace {

struct RetainedFusedSystem {
    const char* name;
    const char* periphery;
    const char* interiorBonds;
};

// Ordered as the nomenclature recommendations list them; the numbering is each system's own.
const RetainedFusedSystem kRetainedSystems[] = {
    {"naphthalene", "1 2 3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"azulene", "1 2 3 3a 4 5 6 7 8 8a", "3a-8a"},
    {"indene", "1 2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"anthracene", "1 2 3 4 4a 10 10a 5 6 7 8 8a 9 9a", "4a-9a 8a-10a"},
    {"phenanthrene", "1 2 3 4 4a 4b 5 6 7 8 8a 9 10 10a", "4a-10a 4b-8a"},
    {"fluorene", "1 2 3 4 4a 4b 5 6 7 8 8a 9 9a", "4a-9a 4b-8a"},
    {"indole", "N1 2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"isoindole", "1 N2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"indolizine", "1 2 3 N4 5 6 7 8 8a", "4-8a"},
    {"indazole", "N1 N2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"benzimidazole", "N1 2 N3 3a 4 5 6 7 7a", "3a-7a"},
    {"purine", "N1 2 N3 4 N9 8 N7 5 6", "4-5"},
    {"quinoline", "N1 2 3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"isoquinoline", "1 N2 3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"quinolizine", "1 2 3 4 N5 6 7 8 9 9a", "5-9a"},
    {"cinnoline", "N1 N2 3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"phthalazine", "1 N2 N3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"quinazoline", "N1 2 N3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"quinoxaline", "N1 2 3 N4 4a 5 6 7 8 8a", "4a-8a"},
    {"pteridine", "N1 2 N3 4 4a N5 6 7 N8 8a", "4a-8a"},
    {"carbazole", "1 2 3 4 4a 4b 5 6 7 8 8a N9 9a", "4a-9a 4b-8a"},
    {"acridine", "1 2 3 4 4a N10 10a 5 6 7 8 8a 9 9a", "4a-9a 8a-10a"},
    {"chromene", "O1 2 3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"isochromene", "1 O2 3 4 4a 5 6 7 8 8a", "4a-8a"},
    {"1-benzofuran", "O1 2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"2-benzofuran", "1 O2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"1-benzothiophene", "S1 2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"2-benzothiophene", "1 S2 3 3a 4 5 6 7 7a", "3a-7a"},
    {"1,3-benzoxazole", "O1 2 N3 3a 4 5 6 7 7a", "3a-7a"},
    {"1,3-benzothiazole", "S1 2 N3 3a 4 5 6 7 7a", "3a-7a"},
};

struct Template {
    std::vector<int> elements;
    std::vector<SNLocant> locants;
    std::vector<std::pair<int, int>> bonds;
    std::vector<int> degree;
};

SNLocant ParseLocant(const std::string& text)
{
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    return SNLocant(std::stoi(text.substr(0, digits)), text.substr(digits));
}

const std::vector<Template>& Templates()
{
    static const std::vector<Template> templates = [] {
        std::vector<Template> all;
        for (const RetainedFusedSystem& system : kRetainedSystems) {
            Template t;
            std::map<std::string, int> index;
            std::istringstream periphery(system.periphery);
            for (std::string token; periphery >> token;) {
                int element = 6;
                size_t start = 0;
                if (std::isalpha(static_cast<unsigned char>(token[0]))) {
                    start = 1;
                    element = token[0] == 'N' ? 7 : token[0] == 'O' ? 8 : 16;
                }
                const std::string locant = token.substr(start);
                index[locant] = static_cast<int>(t.locants.size());
                t.elements.push_back(element);
                t.locants.push_back(ParseLocant(locant));
            }
            const int n = static_cast<int>(t.locants.size());
            for (int i = 0; i < n; ++i)
                t.bonds.emplace_back(i, (i + 1) % n);
            std::istringstream interior(system.interiorBonds);
            for (std::string token; interior >> token;) {
                const size_t dash = token.find('-');
                t.bonds.emplace_back(index.at(token.substr(0, dash)), index.at(token.substr(dash + 1)));
            }
            t.degree.assign(static_cast<size_t>(n), 0);
            for (const auto& [a, b] : t.bonds) {
                ++t.degree[static_cast<size_t>(a)];
                ++t.degree[static_cast<size_t>(b)];
            }
            all.push_back(std::move(t));
        }
        return all;
    }();
    return templates;
}

// Bonds joining two atoms of the set.
vrSet BondsWithin(const vrMolecule& mol, const vrSet& atoms)
{
    vrSet bonds;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (atoms.IsMem(mol.GetBond(b)->GetAtom1()) && atoms.IsMem(mol.GetBond(b)->GetAtom2()))
            bonds.SetMem(b);
    return bonds;
}

void Extend(const vrMolecule& mol, const Template& t, const vrSet& atoms, std::vector<int>& mapped, vrSet& used,
            std::vector<std::vector<int>>& out)
{
    const size_t i = mapped.size();
    if (i == t.locants.size()) {
        out.push_back(mapped);
        return;
    }
    // The periphery is walked in order, so every position after the first neighbours the last.
    const vrSet candidates = i == 0 ? atoms : (vrAlpha_AA(mol, mapped.back()) & atoms);
    for (int a = candidates.NextMem(-1); a >= 0; a = candidates.NextMem(a)) {
        if (used.IsMem(a) || mol.GetAtom(a)->GetElement() != t.elements[i] ||
            (vrAlpha_AA(mol, a) & atoms).Count() != t.degree[i])
            continue;
        bool fits = true;
        for (const auto& [x, y] : t.bonds) {
            const size_t other = static_cast<size_t>(x) == i ? static_cast<size_t>(y)
                : static_cast<size_t>(y) == i                ? static_cast<size_t>(x)
                                                             : i + 1;
            if (other < i && SNFindBond(mol, a, mapped[other]) < 0)
                fits = false;
        }
        if (!fits)
            continue;
        mapped.push_back(a);
        used.SetMem(a);
        Extend(mol, t, atoms, mapped, used, out);
        used.SetMem(a, false);
        mapped.pop_back();
    }
}

// The first retained system the atoms match, with every mapping onto it; -1 for none.
int MatchRetained(const vrMolecule& mol, const vrSet& atoms, std::vector<std::vector<int>>& mappings)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int first = atoms.NextMem(-1);
    if (first < 0)
        return -1;
    const int block = rings->GetAtomsRBlock(first);
    if (block < 0 || rings->GetRBlocksAtoms(block) != atoms)
        return -1;
    const int bondCount = BondsWithin(mol, atoms).Count();
    const std::vector<Template>& templates = Templates();
    for (size_t k = 0; k < templates.size(); ++k) {
        const Template& t = templates[k];
        if (static_cast<int>(t.locants.size()) != atoms.Count() || static_cast<int>(t.bonds.size()) != bondCount)
            continue;
        std::vector<int> mapped;
        vrSet used;
        mappings.clear();
        Extend(mol, t, atoms, mapped, used, mappings);
        if (!mappings.empty())
            return static_cast<int>(k);
    }
    return -1;
}

// Mancude: every position that can carry a double bond carries one, except one position when
// their number is odd, which then takes indicated hydrogen. Sets that position (or -1).
bool CheckMancude(const vrMolecule& mol, const Template& t, const std::vector<int>& mapping, const vrSet& bonds,
                  int& indicated)
{
    indicated = -1;
    int carriers = 0, missing = 0;
    for (size_t i = 0; i < mapping.size(); ++i) {
        const int element = t.elements[i];
        if (element != 6 && !(element == 7 && t.degree[i] == 2))
            continue;
        ++carriers;
        int doubles = 0;
        const vrSet at = vrAlpha_AB(mol, mapping[i]) & bonds;
        for (int b = at.NextMem(-1); b >= 0; b = at.NextMem(b))
            doubles += SNBondOrder(mol, b) == 2 ? 1 : SNBondOrder(mol, b) == 3 ? 2 : 0;
        if (doubles > 1)
            return false;
        if (doubles == 0) {
            ++missing;
            indicated = mapping[i];
        }
    }
    if (missing != carriers % 2)
        return false;
    if (missing == 0)
        indicated = -1;
    return true;
}

}  // namespace

SNParentHydrideFusedRing::SNParentHydrideFusedRing(const SNParentOwner* owner, const vrSet& atoms,
                                                   molecularBaseType kind)
    : SNParentHydrideRing(owner, atoms, kind)
{
}

SNParentHydrideFusedRing::SNParentHydrideFusedRing(const SNParentOwner* owner, const SNAtomSequences& sequences,
                                                   molecularBaseType kind)
    : SNParentHydrideRing(owner, sequences, kind)
{
}

void SNParentHydrideFusedRing::UpdateChainData()
{
    SNParentHydrideRing::UpdateChainData();
    retainedIndex = MatchRetained(*molecule, chainAtoms, mappings);
    if (retainedIndex < 0)
        return;
    retainedName = kRetainedSystems[retainedIndex].name;
    mancude = CheckMancude(*molecule, Templates()[static_cast<size_t>(retainedIndex)], mappings.front(), chainBonds,
                           indicatedHydrogenAtom);
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    for (int a = chainAtoms.NextMem(-1); a >= 0; a = chainAtoms.NextMem(a))
        if (rings->FusionAtoms().IsMem(a))
            fusionAtoms.SetMem(a);
}

const vrSet* SNParentHydrideFusedRing::GetBaseRingSet(const SNHydrideNumberingChoice* choice) const
{
    if (!choice || !UseIndicatedHydrogen())
        return nullptr;
    if (baseRingSet.Count() == 0)
        baseRingSet =
            vrGetRingInfo(*molecule)->GetAtomsRings(chainAtoms, vrRingInfo::kWithinAtoms, vrRingInfo::kSSSRAndExtended);
    return &baseRingSet;
}

void SNParentHydrideFusedRing::GetPossibleChains() const
{
    if (retainedIndex < 0)
        ThrowSNException("This fused ring system has no retained name; fusion names are not available");
    const Template& t = Templates()[static_cast<size_t>(retainedIndex)];
    numberingChoices.clear();
    for (const std::vector<int>& mapping : mappings) {
        SNLocantMap locants;
        for (size_t i = 0; i < mapping.size(); ++i)
            locants[mapping[i]] = t.locants[i];
        numberingChoices.emplace_back(locants, mapping, nullptr);
    }
}

bool IsNamedFusedRingBlock(const vrMolecule& mol, const vrSet& atoms)
{
    std::vector<std::vector<int>> mappings;
    const int k = MatchRetained(mol, atoms, mappings);
    if (k < 0)
        return false;
    int indicated = -1;
    return CheckMancude(mol, Templates()[static_cast<size_t>(k)], mappings.front(), BondsWithin(mol, atoms), indicated);
}
