// Substructure queries of the naming engine.

#include "sn_querygroup.h"

#include "sn_structname.h"
#include "sn_structutils.h"

#include "qkTimer.h"
#include "vrAdj.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"
#include "vrVal.h"

namespace {

using RingCounts = SNQueryTarget::Rings;

RingCounts CountRings(const vrMolecule& mol)
{
    RingCounts counts;
    mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard);
    const vrRingInfo& info = *mol.GetRingInfo(0);
    counts.rings = info.RingsOfType(vrRingInfo::kSSSR).Count();
    counts.blocks = info.GetNumRBlocks();
    for (int block = 0; block < counts.blocks; ++block) {
        const vrSet rings = info.GetRBlocksRings(block, vrRingInfo::kSSSR);
        const int n = rings.Count();
        counts.largestBlock = std::max(counts.largestBlock, n);
        int chain = n;
        if (n > 2) {
            vrSet atoms;
            vrSet bonds;
            std::vector<std::vector<int>> chains;
            vrGetLongestChainOfRings(mol, rings, atoms, bonds, chains);
            // A chain is held as its fusion bonds: k rings in a row are joined by k - 1 of them.
            chain = 1;
            for (const auto& c : chains)
                chain = std::max(chain, static_cast<int>(c.size()) + 1);
        }
        counts.longestChain = std::max(counts.longestChain, chain);
    }
    return counts;
}

}  // namespace

void SNQueryGroupConfigOpts::SetFixedNumbering(int atom, const std::string& locant)
{
    size_t digits = 0;
    while (digits < locant.size() && locant[digits] >= '0' && locant[digits] <= '9')
        ++digits;
    const int number = digits ? std::stoi(locant.substr(0, digits)) : -1;
    fixedNumbering[atom] = SNLocant(number, locant.substr(digits));
}

SNQueryGroupConfig::SNQueryGroupConfig(const SNQueryGroupConfigOpts& options, vrMolecule* query,
                                       SNQueryCallback callback, const molecularBaseType& baseType, const char* text,
                                       const std::string& callbackName)
    : SNQueryGroupConfigOpts(options)
    , m_query(query)
    , m_baseType(baseType)
    , m_text(text ? text : "")
    , m_callbackName(callbackName)
    , m_callback(callback)
{
    vrMolecule& mol = *m_query;
    for (const auto& [atom, charges] : allowedCharges) {
        vrQueryAtom* flexible = vrMolecule::MakeQueryAtom(*mol.GetAtom(atom));
        flexible->SetFlexCharge(charges);
        mol.ReplaceAtom(atom, flexible);
    }
    if (!allowedCharges.empty())
        mol.Modified();
    mol.FlagIsInUseAsQuery(true);

    for (int a = mol.GetNA() - 1; a >= 0; --a) {
        const vrAtom* atom = mol.GetAtom(a);
        const int code = atom->GetElement();
        if (code >= 1 && code <= 109)
            ++m_elementCounts[code];
        if (atom->IsSimpleHydrogen())
            continue;
        ++m_heavyAtoms;
        if (!atom->IsQuery() && code != 6 && code != vrGenericTypes::Halogen)
            m_requiredElements.SetMem(code);
    }
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int code = mol.GetBond(b)->GetCode();
        if (code >= 1 && code <= 3)
            ++m_bondOrderCounts[code];
    }
    m_bonds = mol.GetNB();
    // A whole-structure search maps every target atom but hydrogens on a neighbour; a query atom
    // maps one target atom unless it is a link node or may stand for hydrogens.
    bool oneToOne = searchOptions.Has(vrSearchOptions::m_fFullStructure);
    for (int a = 0; a < mol.GetNA() && oneToOne; ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        oneToOne = !atom->AsLinkNode() && !atom->QueryCouldMatchH() && atom->GetElement() != vrGenericTypes::AnyAtomOrH;
    }
    if (oneToOne)
        m_mostTargetAtoms = mol.GetNA();

    m_timeout = std::make_shared<qkTimeout>(static_cast<int>(StructName::Instance()->Config().queryTimeout), false);
    m_search = std::make_shared<SNQuerySearch>(mol, searchOptions, m_timeout.get());
}

SNQuerySearch::SNQuerySearch(const vrMolecule& query, const vrSearchOptions& options, qkTimeout* timeout)
    : m_query(query)
    , m_options(options)
    , m_timeout(timeout)
{
}

ABAS& SNQuerySearch::Get()
{
    if (!m_search)
        m_search = std::make_unique<ABAS>(m_query, true, m_options, m_timeout, true, 0);
    return *m_search;
}

SNQueryGroupConfig::SNQueryGroupConfig(SNQueryCallback callback, const std::string& callbackName)
    : m_query(std::make_shared<vrMolecule>())
    , m_callbackName(callbackName)
    , m_callback(callback)
{
}

SNQueryGroupConfig::SNQueryGroupConfig()
    : SNQueryGroupConfig(nullptr, std::string())
{
}

SNQueryGroupConfig::SNQueryGroupConfig(const SNQueryGroupConfig& other) = default;

SNQueryGroupConfig::~SNQueryGroupConfig() = default;

const RingCounts& SNQueryGroupConfig::QueryRings() const
{
    if (!*m_queryRings)
        *m_queryRings = CountRings(*m_query);
    return **m_queryRings;
}

SNQueryTarget::SNQueryTarget(const vrMolecule& mol)
    : m_mol(mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const int element = mol.GetAtom(a)->GetElement(); element >= 1 && element <= 109) {
            ++m_elements[static_cast<size_t>(element)];
            m_heavyElementAtoms += element != 1;
        }
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const int order = mol.GetBond(b)->GetCode(); order >= 1 && order <= 3)
            ++m_bondOrders[static_cast<size_t>(order)];
}

int SNQueryTarget::ElementCount(int element) const
{
    return element >= 1 && element <= 109 ? m_elements[static_cast<size_t>(element)] : 0;
}

int SNQueryTarget::BondOrderCount(int order) const
{
    return order >= 1 && order <= 3 ? m_bondOrders[static_cast<size_t>(order)] : 0;
}

const SNQueryTarget::Rings& SNQueryTarget::GetRings() const
{
    if (!m_rings)
        m_rings = CountRings(m_mol);
    return *m_rings;
}

bool SNQueryGroupConfig::QualifiesForSearch(const vrMolecule& target, bool allowLarger) const
{
    return QualifiesForSearch(SNQueryTarget(target), allowLarger);
}

bool SNQueryGroupConfig::QualifiesForSearch(const SNQueryTarget& counted, bool allowLarger) const
{
    const vrMolecule& target = counted.Molecule();
    const int atoms = target.GetNA();
    const int bonds = target.GetNB();
    if (allowLarger ? (atoms < m_heavyAtoms || bonds < m_bonds) : (atoms != m_heavyAtoms || bonds != m_bonds))
        return false;
    // A whole-structure query finds nothing in a target with more atoms to map than it has; a
    // callback may find matches of its own, and parts counted zero times need not be mapped.
    if (m_mostTargetAtoms >= 0 && !m_callback && counted.HeavyElementAtomCount() > m_mostTargetAtoms &&
        !target.HasStoichiometry())
        return false;
    const RingCounts& rings = counted.GetRings();
    const RingCounts& own = QueryRings();
    if (rings.rings < own.rings || rings.blocks < own.blocks)
        return false;
    if (own.rings > 2 && (rings.largestBlock < own.largestBlock || rings.longestChain < own.longestChain))
        return false;
    for (int e = m_requiredElements.NextMem(-1); e >= 0; e = m_requiredElements.NextMem(e))
        if (e != vrGenericTypes::AnyNonH &&
            (e >= 1 && e <= 109 ? counted.ElementCount(e) == 0 : !target.GetAtomsOfType(e, nullptr, false)))
            return false;
    // The target holds at least as many atoms of each element, and bonds of each order.
    for (const auto& [code, count] : m_elementCounts)
        if (counted.ElementCount(code) < count)
            return false;
    for (const auto& [code, count] : m_bondOrderCounts)
        if (counted.BondOrderCount(code) < count)
            return false;
    return true;
}

SNQueryMatch::SNQueryMatch(const int& firstAtom, const vrSet& atoms, const vrSet& baseChainAtoms,
                           const AbasHitMap::Map& targetToQueryAtoms, const AbasHitMap::Map& queryToTargetAtoms,
                           const AbasHitMap::Map& targetToQueryBonds, const AbasHitMap::Map& queryToTargetBonds)
    : firstAtom(firstAtom)
    , atoms(atoms)
    , baseChainAtoms(baseChainAtoms)
    , targetToQueryAtoms(targetToQueryAtoms)
    , queryToTargetAtoms(queryToTargetAtoms)
    , targetToQueryBonds(targetToQueryBonds)
    , queryToTargetBonds(queryToTargetBonds)
{
}

SNQueryGroup::SNQueryGroup(const SNQueryGroupConfig& config)
    : SNQueryGroupConfig(config)
{
}

bool SNQueryGroup::MatchesQuery(const vrMolecule& target, const vrSet* excluded, const vrSet* atoms1,
                                const int* substituentBase, const vrSet* atoms2)
{
    m_target = &target;
    m_matches.clear();
    m_excluded = excluded ? *excluded : vrSet();
    m_atoms1 = atoms1 ? *atoms1 : vrSet();
    m_atoms2 = atoms2 ? *atoms2 : vrSet();
    m_substituentBase = substituentBase ? *substituentBase : -1;
    if (m_search && m_query->GetNA() > 0) {
        m_timeout->Reset(true);
        m_search->Get().ssMatches(target, &SNQueryGroup::ProcessAbasSearchHit, this);
    }
    if (GetCallback())
        GetCallback()(this);
    m_target = nullptr;
    return !m_matches.empty();
}

bool SNQueryGroup::ProcessAbasSearchHit(const AbasHitMapPerComponent& hit, void* data)
{
    if (hit.empty())
        return false;
    auto* group = static_cast<SNQueryGroup*>(data);
    const AbasHitMap& map = hit[0];
    if (!group->Accepts(map))
        return true;
    const vrSet& involved = map.GetInvolvedAtoms_T();
    auto target = [&map](int q) {
        return q < static_cast<int>(map.m_qToTAtoms.m_map.size()) ? map.m_qToTAtoms.m_map[q] : -1;
    };
    vrSet matched = involved;
    for (int q = group->dontMatch.NextMem(-1); q >= 0; q = group->dontMatch.NextMem(q))
        if (target(q) >= 0)
            matched.SetMem(target(q), false);
    vrSet baseChain;
    for (int q = group->isBaseChain.NextMem(-1); q >= 0; q = group->isBaseChain.NextMem(q))
        if (target(q) >= 0)
            baseChain.SetMem(target(q));
    group->m_matches[group->GetBaseType()].emplace_back(target(0), matched, baseChain, map.GetAtomMap_T_to_Q(),
                                                        map.m_qToTAtoms, map.GetBondMap_T_to_Q(), map.m_qToTBonds);
    return true;
}

bool SNQueryGroup::Accepts(const AbasHitMap& map) const
{
    const vrMolecule& mol = *m_target;
    const vrSet& involved = map.GetInvolvedAtoms_T();
    const std::vector<int>& qToT = map.m_qToTAtoms.m_map;
    auto target = [&qToT](int q) { return q >= 0 && q < static_cast<int>(qToT.size()) ? qToT[q] : -1; };
    auto valid = [&mol](int t) { return t >= 0 && t < mol.GetNA(); };

    if (m_substituentBase >= 0) {
        const std::vector<int>& tToQ = map.GetAtomMap_T_to_Q().m_map;
        const int q = m_substituentBase < static_cast<int>(tToQ.size()) ? tToQ[m_substituentBase] : -1;
        if (!substituentBase.IsEmpty() && (q < 0 || !substituentBase.IsMem(q)))
            return false;
        if (!notSubstituentBase.IsEmpty() && (q < 0 || notSubstituentBase.IsMem(q)))
            return false;
    }
    if (m_excluded.Intersects(involved))
        return false;

    mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard);
    const vrSet& plainHydrogens = mol.GetValenceInfo()->FeaturelessHydrogenAtoms();
    // Whether every neighbour of the target atom is in the hit or a plain hydrogen.
    auto closed = [&](int t) {
        for (int k = 0; k < vrNatch(mol, t); ++k) {
            const int n = vrAatch(mol, t, k);
            if (!involved.IsMem(n) && !plainHydrogens.IsMem(n))
                return false;
        }
        return true;
    };
    for (int q = endpoint.NextMem(-1); q >= 0; q = endpoint.NextMem(q))
        if (!valid(target(q)) || !closed(target(q)))
            return false;
    for (int q = notEndpoint.NextMem(-1); q >= 0; q = notEndpoint.NextMem(q))
        if (valid(target(q)) && closed(target(q)))
            return false;
    if (!notFusionAtom.IsEmpty()) {
        const vrRingInfo& rings = *vrGetRingInfo(mol);
        const vrSet fusion = rings.FusionAtoms();
        for (int q = notFusionAtom.NextMem(-1); q >= 0; q = notFusionAtom.NextMem(q)) {
            const int t = target(q);
            if (!valid(t))
                continue;
            const int block = rings.GetAtomsRBlock(t);
            if (block >= 0 && rings.GetRBlocksAtoms(block).Intersects(fusion))
                return false;
        }
    }
    for (int q = notRingMember.NextMem(-1); q >= 0; q = notRingMember.NextMem(q))
        if (valid(target(q)) && vrIsAtomInRing(mol, target(q)))
            return false;
    return true;
}
