// Unsaturation of a parent hydride: the ene/yne words, the locants of multiple bonds, the
// ending they make ("but-2-ene", "buta-1,3-diene", "pent-1-en-4-yne") and the lowest-locant
// rule that numbers them.

#include "sn_namedObject.h"

#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideRing.h"

#include "sn_exception.h"
#include "sn_numerals.h"
#include "sn_structutils.h"

#include "vrBond.h"
#include "vrRingInfo.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

bool IsNameVowel(char c) { return c != '\0' && std::strchr("aeiouyAEIOUY", c) != nullptr; }

}  // namespace

std::string SNNamedObject::GetBondOrderSuffix(const int& order, bool substituent)
{
    if (order != 2 && order != 3)
        return "%1001%";
    return std::string(substituent ? "ylid" : "") + (order == 2 ? "ene" : "yne");
}

std::string SNNamedObject::GetBondNumberingString(const vrSet& bonds) const
{
    // Two skeletal atoms have one bond between them: nothing to tell apart.
    if (GetNumAtoms() == 2 || bonds.Count() == 0)
        return {};
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    // Only a monocycle closes its ring with the bond from 1 to n; in a von Baeyer or spiro system
    // that bond is cited "1(n)" like any other between locants that are not consecutive.
    const bool polycyclic = parent.GetBaseType() == baseTypeBridgedRing || parent.GetBaseType() == baseTypeSpiro;
    const int ringSize = parent.IsRing() && !polycyclic ? GetNumAtoms() : 0;
    struct Entry {
        SNLocant other;
        bool compound = false;
    };
    std::multimap<SNLocant, Entry> cited;
    // A bond joining two rings of an assembly of three or more is cited by both its ends, its
    // other end in brackets: "[1,1':4',1''-tercyclohexane]-1(1'),4'(1'')-diene".
    const vrRingInfo* rings =
        parent.IsRingAssembly() && parent.GetNumRingAssemblyBlocks() > 2 ? vrGetRingInfo(mol) : nullptr;
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        const SNLocant first = GetAtomLocant(std::min(bond->GetAtom1(), bond->GetAtom2()));
        const SNLocant last = GetAtomLocant(std::max(bond->GetAtom1(), bond->GetAtom2()));
        const SNLocant& low = last < first ? last : first;
        const SNLocant& high = last < first ? first : last;
        const int gap = high.number - low.number;
        if (rings && rings->GetAtomsRBlock(bond->GetAtom1()) != rings->GetAtomsRBlock(bond->GetAtom2())) {
            cited.emplace(low, Entry{high, true});
        } else if (gap < 2) {
            cited.emplace(low, Entry{high, false});
        } else if (ringSize > 0 && low == 1 && high == ringSize) {
            // The bond closing a ring between atoms 1 and n is cited as n.
            cited.emplace(high, Entry{low, false});
        } else {
            cited.emplace(low, Entry{high, true});
        }
    }
    if (cited.size() == 1 && cited.begin()->first == 1) {
        if (GetNumAtoms() == 1)
            return {};
        // An unsubstituted monocycle with one multiple bond needs no locant: cyclohexene (but
        // spiro[4.5]dec-1-ene).
        const molecularBaseType kind = parent.GetBaseType();
        if (!IsSubstituent() && IsCyclic() && kind != baseTypeSpiro && kind != baseTypeBridgedRing) {
            parent.FindSubstituents();
            if (parent.GetSubstituents().empty() && parent.GetAllPrincipalAtoms().Count() == 0 &&
                parent.GetUnsaturatedBonds().size() == 1 && !parent.IsRingAssembly())
                return {};
        }
    }
    std::string text;
    for (const auto& [locant, entry] : cited) {
        if (!text.empty())
            text += ",";
        text += locant.Get();
        if (entry.compound)
            text += "(" + entry.other.Get() + ")";
    }
    return text;
}

std::string SNNamedObject::GetUnsaturationEnding(std::string& stem, const std::string& open,
                                                 const std::string& close) const
{
    const SNParentHydride& parent = GetParentBaseChain();
    const std::map<int, vrSet>& unsaturated = parent.GetUnsaturatedBonds();
    if (unsaturated.empty() || parent.IsBenzene())
        return {};
    // Lower orders stand first: double bonds, then triple bonds.
    struct Group {
        std::string locants;
        std::string word;
    };
    std::vector<Group> groups;
    for (const auto& [order, bonds] : unsaturated) {
        const int count = bonds.Count();
        if (count == 0)
            continue;
        const std::string locants = GetBondNumberingString(bonds);
        groups.push_back({locants.empty() ? std::string() : open + locants + close,
                          GetMultiplicityPrefix(count, false) + GetBondOrderSuffix(order, false)});
    }
    if (groups.empty())
        return {};
    // Euphony: "ene" keeps its "e" only before a consonant ("hex-3-ene-1,5-diyne" but
    // "pent-1-en-4-yne"); the stem keeps its final "a" only before one ("buta-1,3-diene").
    std::string ending;
    for (size_t i = 0; i < groups.size(); ++i) {
        std::string word = groups[i].word;
        if (i + 1 < groups.size() && IsNameVowel(groups[i + 1].word[0]) && word.back() == 'e')
            word.pop_back();
        ending += groups[i].locants + word;
    }
    if (IsNameVowel(groups.front().word[0]) && !stem.empty() && IsNameVowel(stem.back()))
        stem.pop_back();
    return ending;
}

void SNNamedObject::FindLowestUnsaturationLocants()
{
    SNParentHydride& parent = GetParentBaseChain();
    // Hydro prefixes of a fused parent rank with multiple bonds, after the indicated hydrogen.
    if (auto* fused = dynamic_cast<SNParentHydrideFusedRing*>(&parent))
        fused->FindLowestHydro();
    else if (auto* bridged = dynamic_cast<SNParentHydrideBridgedFusedRing*>(&parent))
        bridged->FindLowestHydro();
    else if (auto* monocycle = dynamic_cast<SNParentHydrideMonocycle*>(&parent))
        monocycle->FindLowestAddedAndHydroLocants();
    if (parent.IsBenzene() || !parent.MinimizeUnsaturationLocants())
        return;
    const std::map<int, vrSet>& unsaturated = parent.GetUnsaturatedBonds();
    vrSet all;
    for (const auto& [order, bonds] : unsaturated)
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            all.SetMem(b);
    if (all.Count() == 0)
        return;
    // Multiple bonds together first, then double bonds alone.
    parent.FindLowestBondLocants(all);
    const auto doubles = unsaturated.find(2);
    if (unsaturated.size() > 1 && doubles != unsaturated.end() && doubles->second.Count() > 0)
        parent.FindLowestBondLocants(doubles->second);
}
