// Spiro systems: numbering walks and the spiro descriptor of monocycles, and unions of
// components named and numbered on their own.

#include "sn_parentHydrideSpiro.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace {

// Walks beyond this many steps make a system too complex to name here.
constexpr long kWorkLimit = 2000000;

// Every walk from the atom that uses each free bond once, ending where the bonds run out.
void IterateThroughAllBonds(const vrMolecule& mol, int atom, const vrSet& allowed, const vrSet& all, const vrSet& free,
                            std::vector<int>& walk, std::vector<std::vector<int>>& finished, long& work)
{
    if (++work > kWorkLimit)
        ThrowSNException(1240);
    walk.push_back(atom);
    const vrSet candidates = vrAlpha_AB(mol, atom) & free;
    if (candidates.Count() == 0 && free.Count() == 0 && all.Count() > 0)
        finished.push_back(walk);
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        const int other = bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
        if (!allowed.IsMem(other))
            continue;
        vrSet rest = free;
        rest.SetMem(b, false);
        IterateThroughAllBonds(mol, other, allowed, all, rest, walk, finished, work);
    }
    walk.pop_back();
}

// A ring cation's component is its uncharged ring. The copy dropped the charges, which leaves a
// cationic nitrogen that the drawing gives four bonds over its valence: the double bond moves to
// the nitrogen beside it that holds the hydrogen (the amidinium's other form), or, at a fusion
// nitrogen that has no other form (pyrido[2,1-a]isoindol-5-ium), goes.
void UnchargeComponent(vrMolecule& copy)
{
    auto over = [&copy](int a) { return copy.GetAtom(a)->GetElement() == 7 && vrValence(copy, a) > 3; };
    for (int a = 0; a < copy.GetNA(); ++a) {
        for (int k = 0; k < vrNatch(copy, a) && over(a); ++k) {
            const int c = vrAatch(copy, a, k), toC = vrBatch(copy, a, k);
            if (SNBondOrder(copy, toC) != 2)
                continue;
            for (int j = 0; j < vrNatch(copy, c); ++j) {
                const int x = vrAatch(copy, c, j), toX = vrBatch(copy, c, j);
                if (x != a && copy.GetAtom(x)->GetElement() == 7 && SNBondOrder(copy, toX) == 1 &&
                    vrNumImplicitHydrogens(copy, x) > 0) {
                    copy.GetBond(toC)->SetCode(vrBondCodes::Single);
                    copy.GetBond(toX)->SetCode(vrBondCodes::Double);
                    copy.Modified();
                    break;
                }
            }
        }
        for (int k = 0; k < vrNatch(copy, a) && over(a); ++k)
            if (SNBondOrder(copy, vrBatch(copy, a, k)) == 2) {
                copy.GetBond(vrBatch(copy, a, k))->SetCode(vrBondCodes::Single);
                copy.Modified();
            }
    }
}

struct ListOrder {
    bool operator()(const std::list<SNLocant>& a, const std::list<SNLocant>& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }
};

}  // namespace

SNParentHydrideSpiro::SNParentHydrideSpiro(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind)
    : SNParentHydrideRing(owner, atoms, kind)
{
    inheritedSpiroAtoms = chainAtoms & vrGetRingInfo(*molecule)->SpiroAtoms();
}

SNParentHydrideSpiro::SNParentHydrideSpiro(const SNParentOwner* owner, const SNAtomSequences& sequences,
                                           molecularBaseType kind)
    : SNParentHydrideRing(owner, sequences, kind)
{
    inheritedSpiroAtoms = chainAtoms & vrGetRingInfo(*molecule)->SpiroAtoms();
}

SNParentHydrideSpiro::~SNParentHydrideSpiro() = default;

void SNParentHydrideSpiro::GetPossibleChains() const
{
    const vrMolecule& mol = *molecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    // Two spiro components on a double bond are numbered as their ylidene forms are, each as
    // its own parent; a component of such an assembly is numbered as a spiro parent.
    if (IsRingAssembly() && GetNumRingAssemblyBlocks() == 2 && SNRingAssemblyDoubleJoint(mol, chainBonds) >= 0) {
        GetPossibleRingAssemblyChains(true);
        return;
    }
    if (IsRingAssembly() && GetNumRingAssemblyBlocks() > 1)
        ThrowSNUnsupported("a ring assembly of spiro systems");
    // Components that are themselves fused or bridged are named as parents of their own.
    if (rings->FusionAtoms().Intersects(chainAtoms) || rings->BridgeheadAtoms().Intersects(chainAtoms)) {
        GetBridgedFusedSpiroChains();
        return;
    }
    const vrSet& spiro = inheritedSpiroAtoms;
    // Terminal rings: one spiro atom each; numbering starts in the smallest.
    std::map<int, std::vector<int>> terminal;
    for (int r = 0; r < rings->GetNumRings(); ++r) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        if (chainAtoms.Contains(ring.atoms) && (ring.atoms & spiro).Count() == 1)
            terminal[ring.Size()].push_back(r);
    }
    numberingChoices.clear();
    spiroLocants.clear();
    if (terminal.empty())
        return;
    std::vector<std::vector<int>> walks;
    long work = 0;
    for (int r : terminal.begin()->second) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        const int s = (ring.atoms & spiro).NextMem(-1);
        const vrSet next = vrAlpha_AA(mol, s) & ring.atoms;
        for (int n = next.NextMem(-1); n >= 0; n = next.NextMem(n)) {
            vrSet free = chainBonds;
            free.SetMem(SNFindBond(mol, n, s), false);
            std::vector<int> walk;
            std::vector<std::vector<int>> found;
            IterateThroughAllBonds(mol, n, chainAtoms, free, free, walk, found, work);
            for (std::vector<int>& w : found)
                if (w.back() == s)
                    walks.push_back(std::move(w));
        }
    }
    std::map<std::list<SNLocant>, std::vector<std::vector<int>>, ListOrder> byDescriptor;
    for (const std::vector<int>& walk : walks) {
        std::vector<int> order;
        std::map<int, size_t> position;
        std::list<SNLocant> descriptor;
        int counter = 0;
        for (int atom : walk) {
            if (!spiro.IsMem(atom)) {
                order.push_back(atom);
                ++counter;
                continue;
            }
            std::string superscript;
            if (const auto met = position.find(atom); met == position.end()) {
                position[atom] = order.size();
                order.push_back(atom);
            } else if (spiro.Count() > 1) {
                superscript = "<sup>" + std::to_string(met->second + 1) + "</sup>";
            }
            descriptor.emplace_back(counter, superscript);
            counter = 0;
        }
        auto& group = byDescriptor[descriptor];
        if (std::find(group.begin(), group.end(), order) == group.end())
            group.push_back(order);
    }
    if (byDescriptor.empty())
        return;
    spiroLocants = byDescriptor.begin()->first;
    for (const std::vector<int>& order : byDescriptor.begin()->second) {
        SNLocantMap locants;
        for (size_t i = 0; i < order.size(); ++i)
            locants[order[i]] = SNLocant(static_cast<int>(i) + 1, "");
        numberingChoices.emplace_back(locants, order, nullptr);
    }
}

const std::string& SNParentHydrideSpiro::GetName(bool&, bool&, std::string&, std::string&, std::string&)
{
    GetNumberingChoices();
    if (!name.empty() || spiroLocants.empty())
        return name;
    if (!spiroComponents.empty()) {
        const int spiroAtoms = inheritedSpiroAtoms.Count();
        const std::string multiplier = GetMultiplicityPrefix(spiroAtoms, false);
        if (GetUniqueSpiroSegNamesCount() == 1) {
            // Alike components: "2,2'-spirobi[bicyclo[2.2.1]heptane]", pairs apart by ":".
            std::string locants;
            int k = 0;
            for (const SNLocant& locant : spiroLocants) {
                if (k > 0)
                    locants += k % 2 == 1 ? "," : ":";
                locants += locant.Get();
                ++k;
            }
            name = locants + "-" + multiplier + "spiro" +
                GetLatinMultiplicityPrefix(static_cast<int>(spiroComponents.size())) + "[" + componentTexts.front() +
                "]";
            return name;
        }
        // "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexane]": each spiro atom's two locants
        // between the components it joins.
        name = multiplier + "spiro[";
        auto cursor = spiroLocants.begin();
        for (size_t k = 0; k < spiroComponents.size(); ++k) {
            if (k > 0 && cursor != spiroLocants.end())
                name += (cursor++)->Get() + "-";
            name += componentTexts[k];
            if (k + 1 < spiroComponents.size() && cursor != spiroLocants.end())
                name += "-" + (cursor++)->Get() + ",";
        }
        name += "]";
        return name;
    }
    for (const SNLocant& locant : spiroLocants) {
        if (!name.empty())
            name += ".";
        // A spiro atom next to the previous one counts no atoms between them.
        name += locant.number < 1 ? "0" + locant.appendage : locant.Get();
    }
    return name;
}

// ---- Texts of spiro unions ----

bool SNSpiroUnionMancudeRing(const vrMolecule& mol, const vrSet& ring, int spiroAtom)
{
    if (ring.Count() != 5 || !ring.IsMem(spiroAtom))
        return false;
    // The spiro atom between two chalcogens, the two carbons beyond them joined by the ring's one
    // double bond: 2H-1,3-dioxole and its kin, whose indicated hydrogen the spiro atom holds.
    const vrSet beside = vrAlpha_AA(mol, spiroAtom) & ring;
    for (int a = beside.NextMem(-1); a >= 0; a = beside.NextMem(a))
        if (const int e = mol.GetAtom(a)->GetElement(); e != 8 && e != 16 && e != 34)
            return false;
    const vrSet carbons = ring - beside - vrMakeSet(spiroAtom);
    const int c = carbons.NextMem(-1), d = carbons.NextMem(c);
    if (carbons.Count() != 2 || mol.GetAtom(c)->GetElement() != 6 || mol.GetAtom(d)->GetElement() != 6)
        return false;
    const int bond = SNFindBond(mol, c, d);
    if (bond < 0 || SNBondOrder(mol, bond) != 2)
        return false;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (vrBatch(mol, a, k) != bond && SNBondOrder(mol, vrBatch(mol, a, k)) != 1)
                return false;
    return true;
}

std::string SNSpiroComponentText(const std::string& name)
{
    size_t letter = 0;
    while (letter < name.size() && !std::isalpha(static_cast<unsigned char>(name[letter])))
        ++letter;
    if (letter == 0 || name[0] == '[' || name[letter - 1] != '-')
        return name;
    return "[" + name.substr(0, letter - 1) + "]" + name.substr(letter);
}

bool SNElideSpiroBracketE(std::string& name)
{
    if (name.size() <= 2 || name.back() != ']' || name[name.size() - 2] != 'e' ||
        name.find("spiro") == std::string::npos)
        return false;
    name.erase(name.size() - 2, 1);
    return true;
}

bool SNSpiroComponentFirst(const std::string& first, const std::string& second)
{
    auto letters = [](const std::string& text) {
        std::string kept;
        size_t from = 0;
        while (from < text.size() && !std::isalpha(static_cast<unsigned char>(text[from])))
            ++from;
        for (size_t i = from; i < text.size(); ++i)
            if (std::isalpha(static_cast<unsigned char>(text[i])))
                kept += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        return kept;
    };
    return letters(first) <= letters(second);
}

// ---- Unions of components ----

bool SNSpiroUnionHydrogenatedRing(const vrMolecule& mol, const vrSet& ring)
{
    const int size = ring.Count();
    if (size < 5 || size > 6)
        return false;
    bool hetero = false, unsaturated = false;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
        const int e = mol.GetAtom(a)->GetElement();
        if (e != 6 && e != 7 && e != 8 && e != 16)
            return false;
        hetero = hetero || e != 6;
        // A position between two ring chalcogens is indicated hydrogen of its own
        // (2H,4H-1,3-dithiine), which the union's steps do not place.
        int chalcogens = 0;
        const vrSet beside = vrAlpha_AA(mol, a) & ring;
        for (int b = beside.NextMem(-1); b >= 0; b = beside.NextMem(b))
            if (const int f = mol.GetAtom(b)->GetElement(); f == 8 || f == 16)
                ++chalcogens;
        if (e == 6 && chalcogens == 2)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (ring.IsMem(vrAatch(mol, a, k)) && SNBondOrder(mol, vrBatch(mol, a, k)) == 2)
                unsaturated = true;
    }
    return hetero && unsaturated;
}

std::string SNSpiroUnionMancudeText(const std::string& saturated)
{
    // Retained names have their own mancude forms; Hantzsch-Widman stems change their ending.
    static const std::pair<const char*, const char*> retained[] = {
        {"pyrrolidine", "pyrrole"},      {"pyrazolidine", "pyrazole"},
        {"imidazolidine", "imidazole"},  {"oxolane", "furan"},
        {"thiolane", "thiophene"},       {"piperidine", "pyridine"},
        {"piperazine", "pyrazine"},      {"oxane", "pyran"},
        {"thiane", "thiopyran"},         {"1,2-diazinane", "pyridazine"},
        {"1,3-diazinane", "pyrimidine"}, {"1,4-diazinane", "pyrazine"},
        {"morpholine", "1,4-oxazine"},   {"thiomorpholine", "1,4-thiazine"}};
    for (const auto& [from, to] : retained)
        if (saturated == from)
            return to;
    auto ends = [&](const char* tail) {
        const size_t n = std::strlen(tail);
        return saturated.size() > n && saturated.compare(saturated.size() - n, n, tail) == 0;
    };
    if (ends("olidine"))
        return saturated.substr(0, saturated.size() - 7) + "ole";
    if (ends("olane"))
        return saturated.substr(0, saturated.size() - 5) + "ole";
    if (ends("inane"))
        return saturated.substr(0, saturated.size() - 5) + "ine";
    // Six-membered rings of chalcogens alone: "1,4-dioxane", "1,4-dioxine".
    if (ends("ane"))
        return saturated.substr(0, saturated.size() - 3) + "ine";
    return std::string();
}

molecularBaseType SNRingBlockKindAlone(const vrMolecule& mol, const vrSet& block)
{
    if ((vrGetRingInfo(mol)->SpiroAtoms() & block).Count() < 2)
        return SNParentHydride::DetermineChainType(mol, block);
    const auto alone =
        SNNamedObject::PrepareRingFusionMolecule(mol, block, false, false, nullptr, nullptr, nullptr, nullptr, nullptr);
    vrSet all;
    for (int a = 0; a < alone->GetNA(); ++a)
        all.SetMem(a);
    return SNParentHydride::DetermineChainType(*alone, all);
}

bool SNIsSpiroComponentUnion(const vrMolecule& mol, const vrSet& atoms, const SNParentOwner* owner)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    bool polycyclic = false;
    vrSet covered;
    for (int k = 0; k < rings->GetNumRBlocks(); ++k) {
        const vrSet block = rings->GetRBlocksAtoms(k);
        if (!block.Intersects(atoms))
            continue;
        // A block met only at a spiro atom belongs to a larger system still being joined.
        if (!atoms.Contains(block)) {
            if (((block & atoms) - rings->SpiroAtoms()).Count() > 0)
                return false;
            continue;
        }
        covered += block;
        bool carbon = true, charged = false;
        for (int a = block.NextMem(-1); a >= 0; a = block.NextMem(a)) {
            charged = charged || mol.GetAtom(a)->GetCharge() != 0;
            carbon = carbon && mol.GetAtom(a)->GetElement() == 6;
        }
        if (rings->GetRBlocksRings(k, vrRingInfo::kSSSR).Count() > 1) {
            polycyclic = true;
            // A von Baeyer system is named as its saturated carbon skeleton: the union's ending
            // cites its double bonds and replacement prefixes its heteroatoms.
            const molecularBaseType kind = SNRingBlockKindAlone(mol, block);
            if (kind == baseTypeBridgedRing && !charged)
                continue;
            // A fused system by its own name, which cites none of its hydrogen; met at one spiro
            // atom or, in a chain of three, at two.
            const vrSet spiro = block & rings->SpiroAtoms() & atoms;
            const int first = spiro.NextMem(-1);
            if (kind != baseTypeFusedRing || spiro.Count() < 1 || spiro.Count() > 2 ||
                rings->BridgeheadAtoms().Intersects(block) ||
                !SNIsMancudeSpiroFusedBlock(mol, block, first, owner, spiro.Count() == 2 ? spiro.NextMem(first) : -1))
                return false;
            continue;
        }
        // A ring cation is a fused component only (its uncharged ring named, the cation the
        // union's suffix).
        if (charged)
            return false;
        // A heteromonocycle's name would cite its own hydrogenation; only saturated ones here,
        // the mancude rings whose one saturated position is the spiro atom ([1,3]dioxole), and
        // the partly hydrogenated ones whose hydrogen the union places (4'H-...isoxazole).
        const vrSet spiro = block & rings->SpiroAtoms() & atoms;
        if (!carbon && !(spiro.Count() == 1 && SNSpiroUnionMancudeRing(mol, block, spiro.NextMem(-1))) &&
            !SNSpiroUnionHydrogenatedRing(mol, block)) {
            const vrSet bonds = vrAlpha_AB(mol, block);
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
                const vrBond* bond = mol.GetBond(b);
                if (block.IsMem(bond->GetAtom1()) && block.IsMem(bond->GetAtom2()) && SNBondOrder(mol, b) != 1)
                    return false;
            }
        }
    }
    return polycyclic && covered == atoms;
}

int SNParentHydrideSpiro::GetUniqueSpiroSegNamesCount() const
{
    GetNumberingChoices();
    std::vector<std::string> seen;
    for (const std::string& text : componentTexts)
        if (std::find(seen.begin(), seen.end(), text) == seen.end())
            seen.push_back(text);
    return static_cast<int>(seen.size());
}

const std::vector<int>* SNParentHydrideSpiro::GetJoinedComponentOrder(const SNHydrideNumberingChoice& choice) const
{
    const auto joined = joinedOrders.find(choice.GetAtomOrder());
    return joined == joinedOrders.end() ? nullptr : &joined->second;
}

void SNParentHydrideSpiro::GetBridgedFusedSpiroChains() const
{
    const vrMolecule& mol = *molecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    if (!SNIsSpiroComponentUnion(mol, chainAtoms, owner))
        ThrowSNUnsupported("a spiro union of these components");
    const auto* owned = dynamic_cast<const SNNamedObject*>(owner);
    if (!owned)
        ThrowSNUnsupported("a spiro union of these components");
    GenerateRingBlocksChainNumChoices();
    if (ringBlockChains.empty())
        ThrowSNException(1244);
    std::vector<int> blocks = ringBlockChains.front();
    spiroComponents.clear();
    componentMolecules.clear();
    componentTexts.clear();
    componentNumberings.clear();
    componentPicks.clear();
    joinedOrders.clear();
    baseRingSets.clear();
    replacedHeteroatoms = vrSet();
    indicatedHydrogenBlocks = vrSet();
    bool anyFused = false;
    for (int block : blocks) {
        const vrSet atoms = rings->GetRBlocksAtoms(block);
        const vrSet spiro = atoms & inheritedSpiroAtoms;
        if (spiro.Count() > 2)
            ThrowSNException(1244);
        // The bare ring system, saturated: its own name and numberings; the union's ending cites
        // the double bonds. A fused system keeps them: its name is the mancude one.
        const bool polycyclic = rings->GetRBlocksRings(block, vrRingInfo::kSSSR).Count() > 1;
        const bool fused = polycyclic && SNRingBlockKindAlone(mol, atoms) == baseTypeFusedRing;
        std::vector<int> toSub, toSubBonds, toMol, toMolBonds;
        const auto bare = SNNamedObject::PrepareRingFusionMolecule(mol, atoms, !fused, false, &toSub, &toSubBonds,
                                                                   &toMol, &toMolBonds, nullptr);
        // The component's own name cites no configuration: the whole name does.
        componentMolecules.push_back(SNWithoutStereo(*bare));
        // A charged block is named as its uncharged form.
        if (fused)
            UnchargeComponent(*componentMolecules.back());
        // A von Baeyer component's heteroatoms are replacement prefixes of the whole union.
        const bool replaced = polycyclic && !fused;
        vrMolecule& skeleton = *componentMolecules.back();
        std::map<int, int> elements;
        for (int a = 0; a < skeleton.GetNA(); ++a)
            if (const int element = skeleton.GetAtom(a)->GetElement(); element != 6) {
                elements[a] = element;
                if (replaced) {
                    skeleton.GetAtom(a)->SetElement(6);
                    skeleton.Modified();
                }
            }
        vrSet own;
        for (int a = spiro.NextMem(-1); a >= 0; a = spiro.NextMem(a))
            own.SetMem(toSub[static_cast<size_t>(a)]);
        const vrSet beside = (vrAlpha_AA(mol, spiro) & chainAtoms) - atoms;
        spiroComponents.push_back(std::make_unique<SNNamedObjectSubset>(componentMolecules.back().get(), owned, own,
                                                                        beside, toSub, toSubBonds, toMol, toMolBonds));
        SNNamedObjectSubset& component = *spiroComponents.back();
        // Named as a parent of its own; its base name cites no configuration. A fused system is
        // cited by its mancude name alone: the union places the hydrogen.
        std::string text = component.GetBaseName("[", "]");
        // A block with a saturated name (indoline, chromane) is cited by it, as it is outside a
        // spiro union ("indolin-2-one"): its name cites no hydrogen of its own.
        bool saturatedName = false;
        if (fused) {
            const auto* system = dynamic_cast<const SNParentHydrideFusedRing*>(&component.GetParentBaseChain());
            saturatedName = system && !system->GetSaturatedName().empty();
            text = !system ? std::string() : saturatedName ? system->GetSaturatedName() : system->GetRetainedName();
        }
        // A ring whose spiro atom is its one saturated position takes its mancude name
        // ("[1,3]dioxole"), whose double bond the union's ending then leaves out.
        const bool dioxole =
            !polycyclic && spiro.Count() == 1 && SNSpiroUnionMancudeRing(mol, atoms, spiro.NextMem(-1));
        // A partly hydrogenated heteromonocycle is cited by its mancude name; the union places
        // its indicated hydrogen and hydro prefixes ("4'H-spiro[indoline-2,5'-isoxazole]").
        if (!polycyclic && !dioxole && SNSpiroUnionHydrogenatedRing(mol, atoms)) {
            text = SNSpiroUnionMancudeText(text);
            if (text.empty())
                ThrowSNUnsupported("a spiro union of these components");
            indicatedHydrogenBlocks.SetMem(block);
        } else if (dioxole) {
            if (text.size() < 5 || text.compare(text.size() - 5, 5, "olane") != 0)
                ThrowSNUnsupported("a spiro union of these components");
            text = text.substr(0, text.size() - 3) + "e";
        }
        // (A fusion name's letters are italic: "benzo[<i>d</i>][1,3]dioxole".)
        if (text.empty() || text.find('(') != std::string::npos || (!fused && text.find("<i>") != std::string::npos))
            ThrowSNUnsupported("a spiro union of these components");
        // Its numberings: a named heteromonocycle's heteroatoms lowest, together and then by
        // seniority, then its spiro atoms. A von Baeyer system's heteroatoms, like the groups,
        // bonds and configurations, rank in the whole union, after its spiro atoms.
        SNParentHydride& parent = component.GetParentBaseChain();
        parent.RegenerateNumberingChoices();
        std::map<int, std::map<int, int>> bySeniority;
        std::map<int, int> hetero, spiroWeights;
        for (const auto& [a, element] : elements) {
            hetero[a] = 1;
            bySeniority[GetHeterocycleHeteroatomSeniority(element)][a] = 1;
        }
        for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
            spiroWeights[a] = 1;
        // A fused system's numberings are its name's own.
        if (!replaced && !fused) {
            if (!hetero.empty())
                parent.FindLowestAtomLocants(hetero, false);
            for (const auto& [seniority, atomsOf] : bySeniority)
                parent.FindLowestAtomLocants(atomsOf, false);
        }
        parent.FindLowestAtomLocants(spiroWeights, false);
        if (replaced && !elements.empty())
            for (const auto& [a, element] : elements)
                replacedHeteroatoms.SetMem(toMol[static_cast<size_t>(a)]);
        // A heteroatom named by replacement would stand in front of the whole union.
        if (parent.GetHeteroatoms().Count() > 0 && parent.UseSkeletalReplacement())
            ThrowSNUnsupported("a spiro union of these components");
        componentTexts.push_back(SNSpiroComponentText(text));
        anyFused = anyFused || fused;
        // A component whose own name cites hydrogen (indicated, added or hydro prefixes) has the
        // union place it in its block.
        if (parent.UseIndicatedHydrogen() && !saturatedName) {
            parent.AssignIndicatedHydrogens();
            const SNNumberingChoices& own = parent.GetNumberingChoices();
            if (parent.GetPrefixIndicatedHydrogenAtoms().Count() > 0 ||
                parent.GetSuffixIndicatedHydrogenAtoms().Count() > 0 ||
                (!own.empty() && own.front().GetHydroAtoms().Count() > 0))
                indicatedHydrogenBlocks.SetMem(block);
        }
        std::vector<std::vector<std::pair<int, SNLocant>>> numberings;
        for (const SNHydrideNumberingChoice& choice : parent.GetNumberingChoices()) {
            std::vector<std::pair<int, SNLocant>> numbering;
            for (int a : choice.GetAtomOrder())
                numbering.emplace_back(toMol[static_cast<size_t>(a)], choice.GetAtomLocant(parent, a));
            numberings.push_back(std::move(numbering));
        }
        if (numberings.empty())
            ThrowSNUnsupported("a spiro union of these components");
        componentNumberings.push_back(std::move(numberings));
    }
    // Cited from the end whose component comes first in alphanumerical order.
    const size_t n = blocks.size();
    bool symmetric = true;
    for (size_t i = 0; i < n / 2; ++i)
        if (componentTexts[i] != componentTexts[n - 1 - i]) {
            symmetric = false;
            // Beside a fused component by the letters first, the bracketed locants left out
            // ("[1,3]dioxane" before "fluorene"), as the fused parent's unions cite them.
            const std::string& front = componentTexts[i];
            const std::string& back = componentTexts[n - 1 - i];
            const bool frontFirst = anyFused ? SNSpiroComponentFirst(front, back) &&
                    (!SNSpiroComponentFirst(back, front) || AlphaNumericalSort()(front, back))
                                             : AlphaNumericalSort()(front, back);
            if (!frontFirst) {
                std::reverse(blocks.begin(), blocks.end());
                std::reverse(spiroComponents.begin(), spiroComponents.end());
                std::reverse(componentMolecules.begin(), componentMolecules.end());
                std::reverse(componentTexts.begin(), componentTexts.end());
                std::reverse(componentNumberings.begin(), componentNumberings.end());
            }
            break;
        }
    // Every numbering of each component in turn, read from the other end too when the system
    // reads the same both ways; the lowest spiro atom locants are kept.
    std::vector<std::vector<size_t>> orders{{}};
    for (size_t k = 0; k < n; ++k)
        orders.front().push_back(k);
    if (symmetric && n > 1)
        orders.push_back(std::vector<size_t>(orders.front().rbegin(), orders.front().rend()));
    // A numbering of the union: each spiro atom once, the joined sequence it came from and the
    // component numberings picked. Its locants come later, from the components, when first asked.
    struct Joined {
        std::vector<int> unique;
        std::vector<int> joined;
        std::vector<size_t> picks;
    };
    std::map<std::list<SNLocant>, std::vector<Joined>, SortListOfLocantsForRingAssembly> byKey;
    long work = 0;
    for (const std::vector<size_t>& sequence : orders) {
        std::vector<size_t> pick(n, 0);
        while (true) {
            if (++work > kWorkLimit)
                ThrowSNException(1240);
            std::vector<int> order;
            for (size_t k : sequence)
                for (const auto& entry : componentNumberings[k][pick[k]])
                    order.push_back(entry.first);
            // Each spiro atom's two locants, the lower first, one pair per spiro atom in the
            // order the components meet.
            std::list<SNLocant> key;
            std::vector<int> unique;
            std::map<int, SNLocant> firstMet;
            std::string primes;
            for (size_t k : sequence) {
                for (const auto& [atom, locant] : componentNumberings[k][pick[k]]) {
                    const SNLocant here(locant.number, locant.appendage + primes);
                    if (!inheritedSpiroAtoms.IsMem(atom)) {
                        unique.push_back(atom);
                        continue;
                    }
                    const auto met = firstMet.find(atom);
                    if (met == firstMet.end()) {
                        firstMet.emplace(atom, here);
                        unique.push_back(atom);
                        continue;
                    }
                    const bool lowerFirst = funcSortLocantsForRingAssembly(met->second, here) ||
                        !funcSortLocantsForRingAssembly(here, met->second);
                    key.push_back(lowerFirst ? met->second : here);
                    key.push_back(lowerFirst ? here : met->second);
                }
                primes += "'";
            }
            byKey[key].push_back(Joined{std::move(unique), std::move(order), pick});
            size_t k = 0;
            while (k < n && ++pick[k] == componentNumberings[k].size())
                pick[k++] = 0;
            if (k == n)
                break;
        }
    }
    numberingChoices.clear();
    spiroLocants.clear();
    if (byKey.empty())
        return;
    spiroLocants = byKey.begin()->first;
    // Of the joined numberings that come out alike, the first of the lowest spiro locants stands.
    for (Joined& kept : byKey.begin()->second) {
        if (componentPicks.count(kept.unique))
            continue;
        componentPicks.emplace(kept.unique, std::move(kept.picks));
        joinedOrders.emplace(kept.unique, std::move(kept.joined));
        numberingChoices.emplace_back(std::move(kept.unique));
    }
}

std::vector<const SNHydrideNumberingChoice*>
SNParentHydrideSpiro::ComponentChoices(const SNHydrideNumberingChoice& choice) const
{
    const auto picks = componentPicks.find(choice.GetAtomOrder());
    if (picks == componentPicks.end() || picks->second.size() != spiroComponents.size())
        ThrowSNException("Spiro problems");
    std::vector<const SNHydrideNumberingChoice*> choices;
    for (size_t k = 0; k < spiroComponents.size(); ++k) {
        const SNNumberingChoices& own = spiroComponents[k]->GetParentBaseChain().GetNumberingChoices();
        if (picks->second[k] >= own.size())
            ThrowSNException("Spiro problems");
        choices.push_back(&*std::next(own.begin(), static_cast<std::ptrdiff_t>(picks->second[k])));
    }
    return choices;
}

vrSet SNParentHydrideSpiro::FromComponents(const SNHydrideNumberingChoice* choice, ChoiceQuery query,
                                           PlainQuery plain) const
{
    // Monocycles alone answer as every ring parent does.
    if (!HasComponents())
        return (this->*plain)();
    vrSet result;
    if (!choice)
        return result;
    const std::vector<const SNHydrideNumberingChoice*> choices = ComponentChoices(*choice);
    for (size_t k = 0; k < spiroComponents.size(); ++k) {
        const SNNamedObjectSubset& component = *spiroComponents[k];
        const vrSet own = (component.GetParentBaseChain().*query)(choices[k]);
        for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
            result.SetMem(component.GetParentAtomNumber(a));
    }
    return result;
}

vrSet SNParentHydrideSpiro::GetChainBridgeAtoms(const SNHydrideNumberingChoice* choice) const
{
    return FromComponents(choice, &SNParentHydride::GetChainBridgeAtoms, &SNParentHydride::GetChainBridgeAtoms);
}

vrSet SNParentHydrideSpiro::GetBridgeheadAtoms(const SNHydrideNumberingChoice* choice) const
{
    return FromComponents(choice, &SNParentHydride::GetBridgeheadAtoms, &SNParentHydride::GetBridgeheadAtoms);
}

vrSet SNParentHydrideSpiro::GetFusionAtoms(const SNHydrideNumberingChoice* choice) const
{
    return FromComponents(choice, &SNParentHydride::GetFusionAtoms, &SNParentHydride::GetFusionAtoms);
}

vrSet SNParentHydrideSpiro::GetInteriorAtoms(const SNHydrideNumberingChoice* choice) const
{
    return FromComponents(choice, &SNParentHydride::GetInteriorAtoms, &SNParentHydride::GetInteriorAtoms);
}

const vrSet* SNParentHydrideSpiro::GetBaseRingSet(const SNHydrideNumberingChoice* choice) const
{
    if (!choice)
        return nullptr;
    if (const auto cached = baseRingSets.find(choice->GetAtomOrder()); cached != baseRingSets.end())
        return &cached->second;
    const vrRingInfo* rings = vrGetRingInfo(*molecule);
    // A spiro system of monocycles has no components: its set stays empty.
    const std::vector<const SNHydrideNumberingChoice*> choices =
        HasComponents() ? ComponentChoices(*choice) : std::vector<const SNHydrideNumberingChoice*>();
    vrSet found;
    for (size_t k = 0; k < choices.size(); ++k) {
        const SNNamedObjectSubset& component = *spiroComponents[k];
        const vrSet* own = component.GetParentBaseChain().GetBaseRingSet(choices[k]);
        const vrRingInfo* ownRings = vrGetRingInfo(component.GetMolecule());
        // A heteromonocycle is named saturated, without indicated hydrogen of its own; when the
        // union cites it by its mancude name, the union's hydrogen lies on its one ring.
        vrSet lone;
        if (!own && ownRings->GetNumRings() == 1) {
            vrSet atoms;
            for (int a = 0; a < component.GetMolecule().GetNA(); ++a)
                atoms.SetMem(component.GetParentAtomNumber(a));
            if (SNSpiroUnionHydrogenatedRing(*molecule, atoms)) {
                lone.SetMem(0);
                own = &lone;
            }
        }
        if (!own)
            continue;
        for (int r = own->NextMem(-1); r >= 0; r = own->NextMem(r)) {
            // The component's ring in this parent's atoms, and the rings of the molecule within it.
            vrSet atoms;
            const vrSet& ring = ownRings->GetRing(r).atoms;
            for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
                atoms.SetMem(component.GetParentAtomNumber(a));
            vrSet within = rings->GetAtomsRings(atoms, vrRingInfo::kWithinAtoms, vrRingInfo::kSSSRAndExtended);
            if (within.Count() == 0) {
                bool limited = false;
                rings->GenerateCompositeRings(ownRings->GetCompositeLevel(), &limited, 0, false);
                if (limited)
                    ThrowSNException(1226);
                within = rings->GetAtomsRings(atoms, vrRingInfo::kWithinAtoms, vrRingInfo::kAllRings);
            }
            found += within;
        }
    }
    return &baseRingSets.emplace(choice->GetAtomOrder(), found).first->second;
}
