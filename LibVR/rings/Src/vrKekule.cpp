#include "vrKekule.h"

#include "qkTimer.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrGlobals.h"
#include "vrKekuleSearch.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"

#include <algorithm>
#include <utility>

namespace {

const qk::qkCodeNamesData<unsigned int> kModeBitNames[] = {
    {0x1, "kvrDekek_FailWithOne_FailWithAll"},
    {0x2, "kvrDekek_RemoveMuBondingDelreps"},
    {0x4, "kvrDekek_DoNotCreateCharges"},
    {0x8, "kvrDekek_DoNotCreateRadicals"},
    {0x10, "kvrDekek_DoNotMigrateCharges"},
    {0x20, "kvrDekek_DoNotMigrateRadicals"},
    {0x40, "kvrDekek_ConfineChargesToHeteroatoms"},
    {0x80, "kvrDekek_ConfineRadicalsToHeteroatoms"},
    {0x100, "kvrDekek_FavorMultiplyBondedHetero"},
    {0x200, "kvrDekek_DontDisfavorAntiaromatic"},
    {0x400, "kvrDekek_MustBeFullyAlternating"},
    {0x800, "kvrDekek_UseIncomingLabelH"},
    {0x1000, "kvrDekek_SpecifyHCount"},
    {0xC, "kvrDekek_Default"},
    {0, "kvrDekek_IgnoreIncomingLabelH"},
    {0, "kvrDekek_OkToCreateCharges"},
    {0, "kvrDekek_OkToCreateRadicals"},
    {0, "kvrDekek_DisfavorAntiaromaticSystems"},
    {0, "kvrDekek_SpareMuBondingDelreps"},
    {0, nullptr},
};

const qk::qkCodeNamesData<unsigned int> kBitmaskBitNames[] = {
    {0x1, "kHasInternalSingleBond"}, {0x2, "kHasTwoInternalSingleBonds"},
    {0x4, "kHasInternalDoubleBond"}, {0x8, "kHasTwoInternalDoubleBonds"},
    {0x10, "kHasExternalBond"},      {0x20, "kDoesNotHaveExternalBond"},
    {0x100, "kCharge_Neutral"},      {0x200, "kCharge_Plus"},
    {0x400, "kCharge_Minus"},        {0x800, "kCharge_NotMinus"},
    {0x1000, "kCharge_NotPlus"},     {0x2000, "kHasRadical"},
    {0x4000, "kDoesNotHaveRadical"}, {0, nullptr},
};

// The 30 states: charge, radical, the two internal bond orders, ext, electrons.
const int kDefinitions[vrEsvdTables::kNumCodes][6] = {
    {0, 0, 1, 1, 0, 2},  {0, 0, 1, 1, 1, 0},  {0, 0, 1, 1, 1, 2},  {0, 0, 1, 1, 2, 1},  {0, 0, 1, 1, 2, 2},
    {0, 0, 1, 1, 4, 0},  {0, 0, 1, 1, 3, 1},  {0, 0, 1, 1, 5, 1},  {0, 0, 1, 2, 3, 1},  {0, 0, 1, 2, 5, 1},
    {0, 0, 1, 2, 0, 1},  {0, 0, 1, 2, 1, 1},  {0, 0, 1, 2, 2, 1},  {0, 0, 1, 2, 4, 1},  {0, 0, 2, 2, 0, 2},
    {0, 0, 2, 2, 1, 1},  {0, 1, 1, 1, 1, 1},  {0, 1, 1, 2, 0, 1},  {-1, 0, 1, 1, 0, 2}, {-1, 0, 1, 1, 1, 1},
    {-1, 0, 1, 1, 2, 2}, {-1, 0, 1, 1, 4, 0}, {-1, 0, 1, 2, 1, 1}, {1, 0, 1, 1, 0, 2},  {1, 0, 1, 1, 1, 0},
    {1, 0, 1, 1, 1, 2},  {1, 0, 1, 1, 2, 1},  {1, 0, 1, 2, 0, 1},  {1, 0, 1, 2, 1, 1},  {1, 1, 1, 1, 1, 1},
};

using Pair = std::pair<int, int>;  // element, code

void BuildLookup(const std::vector<Pair>& pairs, std::vector<int>& starts, std::vector<int>& stops)
{
    starts.assign(vrEsvdTables::kMaxElement + 1, -1);
    stops.assign(vrEsvdTables::kMaxElement + 1, -1);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int z = pairs[i].first;
        if (starts[static_cast<size_t>(z)] < 0)
            starts[static_cast<size_t>(z)] = static_cast<int>(i);
        stops[static_cast<size_t>(z)] = static_cast<int>(i) + 1;
    }
}

vrEsvdTables MakeTables()
{
    vrEsvdTables t;
    const std::pair<int, std::vector<int>> parents[] = {
        {5, {1, 22, 10}},
        {6, {11, 24, 19, 16, 3, 17}},
        {7, {2, 10, 18, 28, 26, 29}},
        {8, {0, 25, 27}},
        {9, {23}},
        {16, {0, 11, 4, 5, 25, 27}},
        {15, {2, 10, 18, 22, 20, 21, 28, 26, 29}},
        {17, {27, 2, 12, 15, 6, 7, 13}},
    };
    std::vector<Pair> pairs;
    for (const auto& [z, codes] : parents)
        for (int code : codes)
            pairs.emplace_back(z, code);
    t.parentPairs = static_cast<int>(pairs.size());
    std::sort(pairs.begin(), pairs.end());
    BuildLookup(pairs, t.starts, t.stops);

    // Heavier congeners take the states of the lighter element as they stand now.
    const std::pair<int, int> congeners[] = {
        {14, 6},  {32, 6},  {50, 6},  {82, 6},  {35, 17}, {53, 17}, {33, 15}, {51, 15},
        {83, 15}, {34, 16}, {52, 16}, {84, 16}, {13, 5},  {31, 5},  {49, 5},  {81, 5},
    };
    for (const auto& [heavy, light] : congeners) {
        const int from = t.starts[static_cast<size_t>(light)], to = t.stops[static_cast<size_t>(light)];
        t.starts[static_cast<size_t>(heavy)] = static_cast<int>(pairs.size());
        for (int i = from; i < to; ++i)
            pairs.emplace_back(heavy, pairs[static_cast<size_t>(i)].second);
        t.stops[static_cast<size_t>(heavy)] = static_cast<int>(pairs.size());
        ++t.congenerCopies;
    }

    const Pair supplemental[] = {{15, 12}, {16, 11}, {16, 8}, {16, 14}};
    for (const Pair& p : supplemental)
        pairs.push_back(p);
    t.supplementalPairs = 4;
    std::sort(pairs.begin(), pairs.end());
    BuildLookup(pairs, t.starts, t.stops);

    for (const auto& [z, code] : pairs) {
        ESVD_Type e = vrEsvdTables::Definition(code);
        e.element = z;
        t.table.push_back(e);
    }
    return t;
}

}  // namespace

const qk::qkCodeNamesMapFlags& vrDekekModeBits()
{
    static const qk::qkCodeNamesMapFlags map("Dekek mode bits", kModeBitNames);
    return map;
}

const qk::qkCodeNamesMapFlags& vrDekekBitmaskBits()
{
    static const qk::qkCodeNamesMapFlags map("Dekek bitmask bits", kBitmaskBitNames);
    return map;
}

unsigned int MakeEsvdBitmask(const ESVD_Type& e)
{
    unsigned int mask = 0;
    if (e.bond1 == 2 && e.bond2 == 2)
        mask |= 0xC;
    else if (e.bond1 == 1 && e.bond2 == 1)
        mask |= 0x3;
    else
        mask |= 0x5;
    mask |= e.ext != 0 ? 0x10 : 0x20;
    mask |= e.charge == 0 ? 0x1900 : (e.charge > 0 ? 0xA00 : 0x1400);
    mask |= e.radical ? 0x2000 : 0x4000;
    return mask;
}

const ESVD_Type& vrEsvdTables::Definition(int code)
{
    static const std::vector<ESVD_Type> definitions = [] {
        std::vector<ESVD_Type> v;
        for (int c = 0; c < kNumCodes; ++c) {
            const int* d = kDefinitions[c];
            ESVD_Type e;
            e.code = c;
            e.charge = d[0];
            e.radical = d[1];
            e.bond1 = d[2];
            e.bond2 = d[3];
            e.ext = d[4];
            e.electrons = d[5];
            e.bitmask = MakeEsvdBitmask(e);
            v.push_back(e);
        }
        return v;
    }();
    return definitions[static_cast<size_t>(code)];
}

int vrEsvdTables::Start(int element) const
{
    return element >= 1 && element <= kMaxElement ? starts[static_cast<size_t>(element)] : -1;
}

int vrEsvdTables::Stop(int element) const
{
    return element >= 1 && element <= kMaxElement ? stops[static_cast<size_t>(element)] : -1;
}

const vrEsvdTables& vrGetEsvdTables()
{
    // Built once; a function-local static makes a racing first use safe.
    static const vrEsvdTables tables = MakeTables();
    return tables;
}

std::string ESVD_Type::Text(bool withElement) const
{
    std::string s = "[";
    if (withElement)
        s += kvrPTable.GetSymbol(element);
    s += vrBondTypeChar(static_cast<vrBondCode>(bond1), false);
    s += vrBondTypeChar(static_cast<vrBondCode>(bond2), false);
    s += std::to_string(ext);
    if (charge != 0 || radical != 0) {
        if (withElement)
            s += '(';
        if (radical)
            s += '*';
        if (charge > 0)
            s += '+';
        else if (charge < 0)
            s += '-';
        if (!withElement)
            return s + "]";
        s += ')';
    }
    if (withElement)
        s += "/" + std::to_string(electrons);
    return s + "]";
}

void vrKekulize(vrMolecule& mol, const vrSet* bonds, bool* changed)
{
    vrSet alternating = mol.GetCyclicallyAlternatingBonds(false);
    if (bonds)
        alternating &= *bonds;
    for (int b = alternating.NextMem(-1); b >= 0; b = alternating.NextMem(b)) {
        vrBond* bond = b < mol.GetNB() ? mol.GetBond(b) : nullptr;
        if (!bond || bond->GetCode() == vrBondCodes::Deloc)
            continue;
        bond->SetCode(vrBondCodes::Deloc);
        if (changed)
            *changed = true;
    }
}

vrDekekInfo::vrDekekInfo(vrMolecule& mol, unsigned int mode, qkTimeout* limit, bool keepHydrogens)
    : m_mol(mol)
    , m_bonds(mol.GetNB())
    , m_mode(mode)
    , m_bondsSolved(mol.GetNB())
    , m_timeout(limit)
    , m_keepHydrogens(keepHydrogens)
{
    m_bonds.Fill();
    if (!m_timeout) {
        m_timeout = new qkTimeout(vrGlob().m_defaultTimeLimit / 30, false);
        m_ownsTimeout = true;
    }
}

vrDekekInfo::~vrDekekInfo()
{
    if (m_ownsTimeout)
        delete m_timeout;
}

bool vrDekekulize(vrDekekInfo& info)
{
    const vrMolecule& mol = info.m_mol;
    bool any = false;
    for (int b = info.m_bonds.NextMem(-1); b >= 0 && b < mol.GetNB() && !any; b = info.m_bonds.NextMem(b))
        any = mol.GetBond(b) && mol.GetBond(b)->GetCode() == vrBondCodes::Deloc;
    if (!any)
        return true;
    vrKekule::vrDekek search(info);
    return search.Execute();
}
