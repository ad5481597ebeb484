// Spiro systems of monocycles: numbering walks and the spiro descriptor.

#include "sn_parentHydrideSpiro.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_structutils.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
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

void SNParentHydrideSpiro::GetPossibleChains() const
{
    const vrMolecule& mol = *molecule;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    // Components that are themselves fused or bridged are named as parents of their own.
    if (rings->FusionAtoms().Intersects(chainAtoms) || rings->BridgeheadAtoms().Intersects(chainAtoms) ||
        IsRingAssembly())
        ThrowSNException("Spiro systems with polycyclic components cannot be named yet");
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
    for (const SNLocant& locant : spiroLocants) {
        if (!name.empty())
            name += ".";
        // A spiro atom next to the previous one counts no atoms between them.
        name += locant.number < 1 ? "0" + locant.appendage : locant.Get();
    }
    return name;
}

// ---- Spiro unions of a fused block and a monocycle ----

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

std::optional<SNSpiroUnion> SNFindSpiroUnion(const vrMolecule& mol, const vrSet& atoms, const SNParentOwner* owner)
{
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const vrSet spiro = rings->SpiroAtoms() & atoms;
    if (spiro.Count() != 1)
        return std::nullopt;
    SNSpiroUnion found;
    found.spiroAtom = spiro.NextMem(-1);
    vrSet covered;
    int blocks = 0;
    for (int k = 0; k < rings->GetNumRBlocks(); ++k) {
        const vrSet block = rings->GetRBlocksAtoms(k);
        if (!block.Intersects(atoms))
            continue;
        if (!atoms.Contains(block) || !block.IsMem(found.spiroAtom) || ++blocks > 2)
            return std::nullopt;
        covered += block;
        const bool fused = rings->GetRBlocksRings(k, vrRingInfo::kSSSR).Count() > 1;
        (fused && found.fused.Count() == 0 ? found.fused : found.ring) = block;
    }
    if (blocks != 2 || !(covered == atoms) || found.fused.Count() == 0 || found.ring.Count() == 0)
        return std::nullopt;
    // The other component is a saturated uncharged monocycle or a second named fused system; the
    // fused one is an ortho-fused system with a name.
    found.twoFused = rings->GetAtomsRings(found.ring, vrRingInfo::kWithinAtoms, vrRingInfo::kSSSR).Count() > 1;
    if (found.twoFused &&
        (rings->BridgeheadAtoms().Intersects(found.ring) ||
         SNParentHydride::DetermineChainType(mol, found.ring) != baseTypeFusedRing ||
         !IsNamedFusedRingBlock(mol, found.ring, owner)))
        return std::nullopt;
    for (int a = found.ring.NextMem(-1); a >= 0 && !found.twoFused; a = found.ring.NextMem(a)) {
        if (mol.GetAtom(a)->GetCharge() != 0)
            return std::nullopt;
        const vrSet inRing = vrAlpha_AA(mol, a) & found.ring;
        for (int b = inRing.NextMem(-1); b >= 0; b = inRing.NextMem(b))
            if (SNBondOrder(mol, SNFindBond(mol, a, b)) != 1 &&
                !SNSpiroUnionMancudeRing(mol, found.ring, found.spiroAtom))
                return std::nullopt;
    }
    if (rings->BridgeheadAtoms().Intersects(found.fused) ||
        SNParentHydride::DetermineChainType(mol, found.fused) != baseTypeFusedRing ||
        !IsNamedFusedRingBlock(mol, found.fused, owner))
        return std::nullopt;
    return found;
}

SNSpiroUnionRing SNNameSpiroUnionRing(const vrMolecule& mol, const vrSet& ring, int spiroAtom)
{
    SNSpiroUnionRing result;
    // The ring alone, saturated, named as a parent of its own.
    auto copy =
        SNNamedObject::PrepareRingFusionMolecule(mol, ring, true, false, nullptr, nullptr, nullptr, nullptr, nullptr);
    {
        SNNamedObject plain(*copy, copy.get(), nullptr);
        std::string name;
        try {
            name = plain.GetStructureName(false, nullptr, nullptr, nullptr);
        } catch (const SNException& e) {
            if (e.m_code == 1240)
                throw;
            return result;
        }
        if (name.empty() || name.find('<') != std::string::npos || name.find('(') != std::string::npos)
            return result;
        // The ring's own double bond makes the mancude ring of the saturated one's name.
        if (SNSpiroUnionMancudeRing(mol, ring, spiroAtom)) {
            if (name.size() < 5 || name.compare(name.size() - 5, 5, "olane") != 0)
                return result;
            name = name.substr(0, name.size() - 3) + "e";
        }
        result.name = SNSpiroComponentText(name);
    }
    // Every walk round the ring; the heteroatoms take the lowest locants together, then in the
    // order of their seniority, then the spiro atom.
    std::vector<int> cycle{ring.NextMem(-1)};
    while (static_cast<int>(cycle.size()) < ring.Count()) {
        const vrSet next = vrAlpha_AA(mol, cycle.back()) & ring;
        int step = -1;
        for (int n = next.NextMem(-1); n >= 0 && step < 0; n = next.NextMem(n))
            if (std::find(cycle.begin(), cycle.end(), n) == cycle.end())
                step = n;
        if (step < 0)
            return {};
        cycle.push_back(step);
    }
    using Key = std::vector<std::vector<int>>;
    std::vector<std::pair<Key, std::vector<int>>> walks;
    const size_t n = cycle.size();
    for (size_t start = 0; start < n; ++start)
        for (int direction = 0; direction < 2; ++direction) {
            std::vector<int> order;
            for (size_t i = 0; i < n; ++i)
                order.push_back(cycle[direction == 0 ? (start + i) % n : (start + n - i) % n]);
            std::vector<int> all;
            std::map<int, std::vector<int>> byElement;
            int spiroLocant = 0;
            for (size_t i = 0; i < n; ++i) {
                const int element = mol.GetAtom(order[i])->GetElement();
                if (order[i] == spiroAtom)
                    spiroLocant = static_cast<int>(i) + 1;
                if (element == 6)
                    continue;
                all.push_back(static_cast<int>(i) + 1);
                byElement[GetHeterocycleHeteroatomSeniority(element)].push_back(static_cast<int>(i) + 1);
            }
            Key key{all};
            for (const auto& [seniority, locants] : byElement)
                key.push_back(locants);
            key.push_back({spiroLocant});
            walks.emplace_back(std::move(key), std::move(order));
        }
    const Key lowest = std::min_element(walks.begin(), walks.end(), [](const auto& x, const auto& y) {
                           return x.first < y.first;
                       })->first;
    for (auto& [key, order] : walks)
        if (key == lowest)
            result.orders.push_back(std::move(order));
    return result;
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
