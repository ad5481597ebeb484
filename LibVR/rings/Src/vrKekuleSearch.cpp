#include "vrKekuleSearch.h"

#include "qkKekuleMatching.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrDelocAtom.h"
#include "vrMolecule.h"
#include "vrOutput.h"
#include "vrRingInfo.h"
#include "vrVal.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vrKekule {

namespace {

constexpr int kNoScore = -10000000;
constexpr int kNeverPenalty = 10000;

bool IsChalcogenClass(int z) { return z == 8 || z == 16 || z == 34 || z == 52 || z == 84; }
bool IsHeavyChalcogenClass(int z) { return z == 16 || z == 34 || z == 52 || z == 84; }
bool IsCarbonClass(int z) { return z == 6 || z == 14 || z == 32 || z == 50 || z == 82; }
bool IsHetero(int z) { return z >= 2 && z <= 112 && z != 6; }

const char* const kRoleNames[] = {"Irrelev", "Must", "Cant", "?", "Maybe"};

// Whether bonds, hydrogens and radical electrons summing to used are a valence of the element
// at that charge (and one less is not).
bool AtValence(int z, int charge, int used)
{
    return used > 0 && qk::AtomNeedsDoubleBond(z, charge, used - 1) && !qk::AtomNeedsDoubleBond(z, charge, used);
}

}  // namespace

State::State(int numAtoms, int numBonds, int chrg, int rad, int hydrogens)
    : residChrg(chrg)
    , residRad(rad)
    , hydrogensLeft(hydrogens)
    , doubleBonds(numBonds)
    , singleBonds(numBonds)
    , positiveAtoms(numAtoms)
    , negativeAtoms(numAtoms)
    , radicalAtoms(numAtoms)
    , esvd(static_cast<size_t>(numAtoms), 0)
{
}

bool StateQueue::AddIfRoom(int penalty, std::unique_ptr<State> state)
{
    if (IsFull()) {
        if (penalty >= HighestPenalty())
            return false;
        PopWorst();
    }
    // A multimap inserts after the entries of equal key.
    m_states.emplace(penalty, std::move(state));
    return true;
}

std::unique_ptr<State> StateQueue::Take()
{
    if (m_states.empty())
        return nullptr;
    auto it = m_states.begin();
    std::unique_ptr<State> state = std::move(it->second);
    m_states.erase(it);
    return state;
}

void StateQueue::PopWorst()
{
    if (!m_states.empty())
        m_states.erase(std::prev(m_states.end()));
}

vrDekek::vrDekek(vrDekekInfo& info)
    : m_info(info)
    , m_mol(info.m_mol)
    , m_adj(info.m_mol.GetAdjInfo())
    , m_alf(info.m_mol.GetAlphaSets())
    , m_val(info.m_mol.GetValenceInfo())
    , m_rings(info.m_mol.GetRingInfo(vrRingInfo::kPerceiveAll))
    , m_tables(vrGetEsvdTables())
    , m_na(m_adj->GetNumAtoms())
    , m_nb(m_adj->GetNumBonds())
    , m_mode(info.m_mode)
    , m_disfavorAntiaromatic((info.m_mode & kvrDekek_DontDisfavorAntiaromatic) == 0)
    , m_favorMultiplyBondedHetero((info.m_mode & kvrDekek_FavorMultiplyBondedHetero) != 0)
    , m_targets(m_nb)
    , m_initialTargets(m_nb)
    , m_bsCantHandle(m_nb)
    , m_sssr(m_rings->RingsOfType(vrRingInfo::kSSSR))
    ,
    // Every perception is taken before the first answer changes bond codes without notice.
    m_alternatingOrDeloc(info.m_mol.GetCyclicallyAlternatingOrGraphicallyDelocBonds())
    , m_numSysBonds(static_cast<size_t>(m_na), 0)
    , m_extSBO(static_cast<size_t>(m_na), 0)
    , m_hRole(static_cast<size_t>(m_na), 0)
{
    for (int b = info.m_bonds.NextMem(-1); b >= 0 && b < m_nb; b = info.m_bonds.NextMem(b))
        if (m_mol.GetBond(b)->GetCode() == vrBondCodes::Deloc)
            m_targets.SetMem(b);
    info.m_bondsSolved.EmptyAndResize(m_nb);

    // Delocalized-system atoms bonded to something (a metal) describe bonding the search
    // cannot express.
    if ((m_mode & kvrDekek_RemoveMuBondingDelreps) == 0)
        for (int a = 0; a < m_na; ++a) {
            const vrAtom* atom = m_mol.GetAtom(a);
            if (!atom || !atom->IsDelocNode() || m_adj->GetAtchs(a).Count() == 0)
                continue;
            vrSet bonds = static_cast<const vrDelocAtom*>(atom)->GetBonds();
            bonds.Resize(m_nb);
            m_bsCantHandle += bonds;
            m_targets -= bonds;
        }

    // An atom without states takes its bonds out, and with them the ring path through it up
    // to the next ring branch point.
    vrSet pending(m_nb);
    const vrSet targetAtoms = m_alf->Alpha_BA(m_targets);
    for (int a = targetAtoms.NextMem(-1); a >= 0; a = targetAtoms.NextMem(a))
        if (!m_tables.HasStates(m_mol.GetAtom(a)->GetElement()))
            pending += m_alf->BondsOfAtoms()[a];
    const vrSet& ringBonds = m_rings->RingBonds();
    while (!pending.IsEmpty()) {
        const int b = pending.NextMem(-1);
        pending.SetMem(b, false);
        m_targets.SetMem(b, false);
        m_bsCantHandle.SetMem(b);
        if (b >= ringBonds.Size() || !ringBonds.IsMem(b))
            continue;
        const vrBond* bond = m_mol.GetBond(b);
        for (int a : {bond->GetAtom1(), bond->GetAtom2()}) {
            const vrSet atRing = m_alf->BondsOfAtoms()[a] & ringBonds;
            if (atRing.Count() != 2)
                continue;
            for (int other = atRing.NextMem(-1); other >= 0; other = atRing.NextMem(other))
                if (other != b && m_targets.IsMem(other))
                    pending.SetMem(other);
        }
    }
    m_initialTargets = m_targets;
}

vrDekek::~vrDekek() = default;

bool vrDekek::IsCarbon(int atom) const { return m_mol.GetAtom(atom)->GetElement() == 6; }

bool vrDekek::IsChalcogen(int atom) const { return IsChalcogenClass(m_mol.GetAtom(atom)->GetElement()); }

int vrDekek::DrawnCharge(int atom) const { return m_mol.GetAtom(atom)->GetCharge(); }

int vrDekek::DrawnRadical(int atom) const
{
    const int r = m_mol.GetAtom(atom)->GetRadical();
    return r == 0 ? 0 : (r == 1 ? 1 : 2);
}

int vrDekek::SinglesAt(int atom) const { return m_alf->BondsOfAtoms()[atom].IntersectionSize(m_current->singleBonds); }

int vrDekek::DoublesAt(int atom) const { return m_alf->BondsOfAtoms()[atom].IntersectionSize(m_current->doubleBonds); }

bool vrDekek::Execute()
{
    qkTimeout* limit = m_info.m_timeout;
    if (limit)
        limit->Reset(true);
    m_info.m_solvedAny = false;
    m_info.m_failed = false;
    if (m_info.m_trace) {
        vrOut << "Mode = " << vrDekekModeBits().GetFlagsText(m_mode, nullptr) << "\n";
        if (m_mode & kvrDekek_SpecifyHCount)
            vrOut << "#Impl H required = " << m_info.m_requiredImplicitH << "\n";
        vrOut << "Timeout = ";
        if (limit)
            vrOut.Format("%d msec", limit->GetLimit());
        else
            vrOut << "<none>";
        vrOut << "\n";
        m_bsCantHandle.Dump("m_bsCantHandle", 0);
    }

    // What the first answer would overwrite, for kvrDekek_FailWithOne_FailWithAll.
    struct Saved {
        std::vector<int> charges, radicals, codes;
    };
    std::unique_ptr<Saved> saved;

    vrSet excluded(m_nb);
    for (int b = 0; b < m_nb; ++b)
        if (m_mol.GetBond(b)->GetCode() != vrBondCodes::Deloc || m_bsCantHandle.IsMem(b))
            excluded.SetMem(b);

    while (!m_targets.IsEmpty()) {
        const vrSet system = m_adj->Path_BB(m_targets.NextMem(-1), excluded);
        const bool ready = InitializeNextSystem(system);
        bool solved = ready && TryEverything();
        bool matched = false;
        // The search weighs rings, charges and radicals but not hydrogens: an atom left a bond
        // short takes a hydrogen, and a drawn quinoid system can score below an aromatic one
        // with hydrogens added on its ring nitrogens, which is another compound. Where a Kekule
        // structure keeping the drawn hydrogens exists it is the answer. A caller that asks for
        // a hydrogen count places hydrogens on purpose and is left to the search.
        if (ready && !m_expired && (m_mode & kvrDekek_SpecifyHCount) == 0 && (!solved || !KeepsHydrogens(*m_current)) &&
            UseKeptHydrogenForm())
            solved = matched = true;
        if (solved) {
            if (m_info.m_trace && !matched) {
                vrOut.Format("Found solution to current system (score = %d; #passes = %ld):\n", m_current->score,
                             m_dispatcherCalls);
                Dump(*m_current, true);
            }
            if ((m_mode & kvrDekek_FailWithOne_FailWithAll) && !saved) {
                saved = std::make_unique<Saved>();
                for (int a = 0; a < m_na; ++a) {
                    saved->charges.push_back(m_mol.GetAtom(a)->GetCharge());
                    saved->radicals.push_back(m_mol.GetAtom(a)->GetRadical());
                }
                for (int b = 0; b < m_nb; ++b)
                    saved->codes.push_back(m_mol.GetBond(b)->GetCode());
            }
            m_info.m_solvedAny = true;
            m_info.m_bondsSolved += system;
            BuildAnswer(*m_current);
        } else {
            if (m_info.m_trace) {
                vrOut << "No solution to system {bds ";
                for (int b = system.NextMem(-1); b >= 0; b = system.NextMem(b))
                    vrOut << b << " ";
                vrOut << "} (#passes = " << static_cast<long>(m_dispatcherCalls) << "):\n";
            }
            m_info.m_failed = true;
            if (m_mode & kvrDekek_FailWithOne_FailWithAll) {
                if (saved) {
                    for (int a = 0; a < m_na; ++a) {
                        m_mol.GetAtom(a)->SetCharge(saved->charges[static_cast<size_t>(a)]);
                        m_mol.GetAtom(a)->SetRadical(
                            static_cast<vrRadicalCode>(saved->radicals[static_cast<size_t>(a)]));
                    }
                    for (int b = 0; b < m_nb; ++b)
                        m_mol.GetBond(b)->SetCode(static_cast<vrBondCode>(saved->codes[static_cast<size_t>(b)]));
                    m_info.m_solvedAny = false;
                }
                break;
            }
        }
        if (m_info.m_trace && m_expired)
            vrOut << "Timed out\n";
        m_targets -= system;
    }

    if (!m_info.m_solvedAny) {
        m_info.m_bondsSolved.clear();
    } else if (!m_info.m_keepHydrogens) {
        m_mol.Modified();
        bool changed = false;
        vrVal* val = m_mol.GetValenceInfo();
        for (const auto& [atom, count] : m_implicitH)
            if (count > 0 && val->SetValenceOverrideForImplicitHydrogenCount(&m_mol, atom, count))
                changed = true;
        if (changed)
            m_mol.Modified();
    }
    m_info.m_timedOut = m_expired;
    return !m_info.m_failed;
}

void vrDekek::BuildAnswer(const State& state)
{
    for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a)) {
        vrAtom* atom = m_mol.GetAtom(a);
        atom->SetRadical(state.radicalAtoms.IsMem(a) ? 1 : 0);
        atom->SetCharge(state.negativeAtoms.IsMem(a) ? -1 : (state.positiveAtoms.IsMem(a) ? 1 : 0));
    }
    for (int b = m_sysBonds.NextMem(-1); b >= 0; b = m_sysBonds.NextMem(b))
        m_mol.GetBond(b)->SetCode(state.doubleBonds.IsMem(b) ? vrBondCodes::Double : vrBondCodes::Single);
}

bool vrDekek::KeepsHydrogens(const State& state) const
{
    for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a)) {
        const int z = m_mol.GetAtom(a)->GetElement();
        const int charge = state.negativeAtoms.IsMem(a) ? -1 : (state.positiveAtoms.IsMem(a) ? 1 : 0);
        if (!qk::AtomNeedsDoubleBond(z, charge, 0))
            continue;  // no valence to judge by
        int used = m_extSBO[static_cast<size_t>(a)] + (state.radicalAtoms.IsMem(a) ? 1 : 0);
        const vrAdj::Atchs& list = m_adj->GetAtchs(a);
        for (int k = 0; k < list.Count(); ++k)
            if (m_sysBonds.IsMem(list.Bond(k)))
                used += state.doubleBonds.IsMem(list.Bond(k)) ? 2 : 1;
        if (!AtValence(z, charge, used))
            return false;
    }
    return true;
}

bool vrDekek::UseKeptHydrogenForm()
{
    std::vector<int> local(static_cast<size_t>(m_na), -1);
    std::vector<int> needy;
    for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a)) {
        const vrAtom* atom = m_mol.GetAtom(a);
        const int z = atom->GetElement(), charge = atom->GetCharge(), radical = atom->GetRadical();
        if (charge < -1 || charge > 1 || radical > vrRadical::Doublet || !qk::AtomNeedsDoubleBond(z, charge, 0))
            return false;
        const int used = m_numSysBonds[static_cast<size_t>(a)] + m_extSBO[static_cast<size_t>(a)] + radical;
        if (AtValence(z, charge, used)) {
            // Only a chalcogen-like atom may keep two single bonds in a fully alternating system.
            if ((m_mode & kvrDekek_MustBeFullyAlternating) && !IsChalcogenClass(z - charge))
                return false;
            continue;
        }
        if (!AtValence(z, charge, used + 1))
            return false;
        local[static_cast<size_t>(a)] = static_cast<int>(needy.size());
        needy.push_back(a);
    }
    // An odd number of atoms short of a double bond can never all be paired.
    if (needy.size() % 2 != 0)
        return false;
    std::vector<std::vector<int>> graph(needy.size());
    for (int b = m_sysBonds.NextMem(-1); b >= 0; b = m_sysBonds.NextMem(b)) {
        const int l1 = local[static_cast<size_t>(m_mol.GetBond(b)->GetAtom1())];
        const int l2 = local[static_cast<size_t>(m_mol.GetBond(b)->GetAtom2())];
        if (l1 >= 0 && l2 >= 0) {
            graph[static_cast<size_t>(l1)].push_back(l2);
            graph[static_cast<size_t>(l2)].push_back(l1);
        }
    }
    const std::vector<int> mates = qk::MaximumMatching(graph);
    if (std::find(mates.begin(), mates.end(), -1) != mates.end())
        return false;

    auto form = std::make_unique<State>(m_na, m_nb, 0, 0, m_info.m_requiredImplicitH);
    for (int b = m_sysBonds.NextMem(-1); b >= 0; b = m_sysBonds.NextMem(b)) {
        const int l1 = local[static_cast<size_t>(m_mol.GetBond(b)->GetAtom1())];
        const int l2 = local[static_cast<size_t>(m_mol.GetBond(b)->GetAtom2())];
        const bool paired = l1 >= 0 && l2 >= 0 && mates[static_cast<size_t>(l1)] == l2;
        (paired ? form->doubleBonds : form->singleBonds).SetMem(b);
    }
    for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a)) {
        const vrAtom* atom = m_mol.GetAtom(a);
        if (atom->GetCharge() > 0)
            form->positiveAtoms.SetMem(a);
        else if (atom->GetCharge() < 0)
            form->negativeAtoms.SetMem(a);
        if (atom->GetRadical() == vrRadical::Doublet)
            form->radicalAtoms.SetMem(a);
    }
    if (m_info.m_trace)
        vrOut << "Kekule structure with the drawn hydrogens, charges and radicals: " << needy.size() / 2
              << " double bonds\n";
    m_current = std::move(form);
    return true;
}

bool vrDekek::InitializeNextSystem(const vrSet& bonds)
{
    m_sysBonds = bonds;
    m_sysAtoms = m_alf->Alpha_BA(bonds);
    m_sysHetero.EmptyAndResize(m_na);
    m_extMultipleCarbons.EmptyAndResize(m_na);
    m_extMultipleCarbonBonds.EmptyAndResize(m_nb);
    m_chainEnds.EmptyAndResize(m_na);
    m_initResidChrg = 0;
    m_initResidRad = 0;

    vrSet extMultiple(m_na);  // atoms with an external bond of code 2, 3 or 4
    for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a)) {
        const vrAtom* atom = m_mol.GetAtom(a);
        const int z = atom->GetElement();
        if (IsHetero(z))
            m_sysHetero.SetMem(a);
        const int charge = atom->GetCharge();
        if (charge > 0 && charge < 4094)
            ++m_initResidChrg;
        else if (charge < 0)
            --m_initResidChrg;
        if (atom->GetRadical() == 1)
            ++m_initResidRad;

        const int h = m_val->NumImplicitHydrogens(a);
        const vrAdj::Atchs& list = m_adj->GetAtchs(a);
        int role;
        if ((m_mode & kvrDekek_UseIncomingLabelH) == 0)
            role = list.Count() < 3 ? kMaybe : kCant;
        else if (z == 6 && h == 0)
            role = kMaybe;
        else
            role = h > 0 ? kMust : kCant;
        int nSys = 0, ext = 0;
        for (int k = 0; k < list.Count(); ++k) {
            const int b = list.Bond(k);
            if (bonds.IsMem(b)) {
                ++nSys;
                continue;
            }
            const int code = m_mol.GetBond(b)->GetCode();
            if (code < 1 || code > 4)
                return false;
            ext += code;
            if (code >= 2) {
                extMultiple.SetMem(a);
                if (z == 6)
                    m_extMultipleCarbons.SetMem(a);
            }
        }
        ext += h;
        m_implicitH[a] = h;
        m_numSysBonds[static_cast<size_t>(a)] = nSys;
        m_extSBO[static_cast<size_t>(a)] = ext;
        if (nSys == 1)
            m_chainEnds.SetMem(a);
        int stored = (m_mode & kvrDekek_SpecifyHCount) ? role : kIrrelevant;
        if (IsChalcogenClass(z) && h == 0)
            stored = kCant;
        m_hRole[static_cast<size_t>(a)] = stored;
    }
    for (int a = m_extMultipleCarbons.NextMem(-1); a >= 0; a = m_extMultipleCarbons.NextMem(a))
        m_extMultipleCarbonBonds += m_alf->BondsOfAtoms()[a] & bonds;

    // The start atom.
    vrSet candidates = extMultiple;
    if (candidates.IsEmpty())
        for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a))
            if (DrawnCharge(a) > 0 && DrawnCharge(a) < 4094)
                candidates.SetMem(a);
    if (candidates.IsEmpty())
        for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a))
            if (DrawnCharge(a) < 0)
                candidates.SetMem(a);
    if (candidates.IsEmpty()) {
        for (int a = m_sysHetero.NextMem(-1); a >= 0; a = m_sysHetero.NextMem(a))
            candidates += m_alf->AtomsOfAtoms()[a];
        candidates &= m_sysAtoms;
        candidates -= m_sysHetero;
    }
    if (candidates.IsEmpty())
        candidates = m_sysAtoms;
    int start = -1;
    for (int r = m_sssr.NextMem(-1); r >= 0 && start < 0; r = m_sssr.NextMem(r)) {
        const vrSet inRing = m_rings->GetRing(r).atoms & candidates;
        if (!inRing.IsEmpty())
            start = inRing.NextMem(-1);
    }
    if (start < 0)
        start = candidates.NextMem(-1);

    BuildPath(start);
    FindRingClusters();
    BuildActions();
    if (m_info.m_trace)
        TraceSystem();
    return true;
}

void vrDekek::AddToPath(int atom, int bond, int far)
{
    m_path.push_back(PathStep{atom, bond, far, false});
    if (m_firstPathIndex[static_cast<size_t>(atom)] < 0)
        m_firstPathIndex[static_cast<size_t>(atom)] = static_cast<int>(m_path.size()) - 1;
    m_remaining.SetMem(bond, false);
    for (int a : {atom, far})
        if ((m_alf->BondsOfAtoms()[a] & m_sysBonds) - m_remaining == (m_alf->BondsOfAtoms()[a] & m_sysBonds))
            m_complete.SetMem(a);
}

int vrDekek::BestBondFrom(const vrSet& candidates) const
{
    const vrSet atCarbons = candidates & m_extMultipleCarbonBonds;
    if (!atCarbons.IsEmpty())
        return atCarbons.NextMem(-1);
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b)) {
        const vrBond* bond = m_mol.GetBond(b);
        for (int a : {bond->GetAtom1(), bond->GetAtom2()})
            if (!m_sysHetero.IsMem(a) && !m_complete.IsMem(a))
                return b;
    }
    return candidates.NextMem(-1);
}

void vrDekek::BuildPath(int start)
{
    m_path.clear();
    m_firstPathIndex.assign(static_cast<size_t>(m_na), -1);
    m_complete.EmptyAndResize(m_na);
    m_remaining = m_sysBonds;

    // The first step, towards a carbon when it can.
    vrSet first = m_alf->BondsOfAtoms()[start] & m_sysBonds;
    const vrSet atCarbons = first & m_extMultipleCarbonBonds;
    if (!atCarbons.IsEmpty())
        first = atCarbons;
    int bestBond = -1, bestAtom = -1;
    bool bestIsCarbon = false;
    const vrAdj::Atchs& list = m_adj->GetAtchs(start);
    for (int k = 0; k < list.Count(); ++k) {
        if (!first.IsMem(list.Bond(k)))
            continue;
        const int n = list.Atom(k);
        const bool carbon = IsCarbon(n);
        if (bestAtom < 0 || (carbon && !bestIsCarbon) || (carbon == bestIsCarbon && n < bestAtom)) {
            bestAtom = n;
            bestBond = list.Bond(k);
            bestIsCarbon = carbon;
        }
    }
    AddToPath(start, bestBond, bestAtom);

    vrSet usedRings(m_rings->GetNumRings());
    for (size_t i = 0; i < m_path.size(); ++i) {
        for (;;) {
            const int bi = m_path[i].bond;
            vrSet touching = m_alf->BondsOfBonds()[bi] & m_remaining;
            if (touching.IsEmpty())
                break;
            if (m_path.size() == 1) {
                const vrSet atFar = touching & m_alf->BondsOfAtoms()[m_path[0].far];
                if (!atFar.IsEmpty())
                    touching = atFar;
            }
            const int nb = BestBondFrom(touching);
            const vrBond* bond = m_mol.GetBond(nb);
            const int shared = (bond->GetAtom1() == m_path[i].atom || bond->GetAtom1() == m_path[i].far)
                ? bond->GetAtom1()
                : bond->GetAtom2();
            const int far = shared == bond->GetAtom1() ? bond->GetAtom2() : bond->GetAtom1();
            AddToPath(shared, nb, far);

            // Walk on around every smallest ring of both bonds.
            for (int r = m_sssr.NextMem(-1); r >= 0; r = m_sssr.NextMem(r)) {
                const vrSet& ring = m_rings->GetRing(r).bonds;
                if (usedRings.IsMem(r) || !ring.IsMem(bi) || !ring.IsMem(nb))
                    continue;
                usedRings.SetMem(r);
                if (!m_sysBonds.Contains(ring) || !ring.Intersects(m_remaining))
                    continue;
                const int ringSize = ring.Count();
                int cur = far, prev = nb;
                for (int walked = 0; walked < ringSize && ring.Intersects(m_remaining); ++walked) {
                    const vrAdj::Atchs& at = m_adj->GetAtchs(cur);
                    int next = -1, nextBond = -1;
                    for (int k = at.Count() - 1; k >= 0; --k)
                        if (at.Bond(k) != prev && ring.IsMem(at.Bond(k))) {
                            next = at.Atom(k);
                            nextBond = at.Bond(k);
                            break;
                        }
                    if (nextBond < 0)
                        break;
                    if (m_remaining.IsMem(nextBond))
                        AddToPath(cur, nextBond, next);
                    prev = nextBond;
                    cur = next;
                }
            }
        }
    }

    // Check flags: the last step reaching an open end of the path checks it.
    vrSet later(m_na), closed(m_na);
    for (size_t i = m_path.size(); i-- > 0;) {
        const int far = m_path[i].far;
        if (!later.IsMem(far) && !closed.IsMem(far)) {
            m_path[i].check = true;
            closed.SetMem(far);
        }
        later.SetMem(m_path[i].atom);
    }
}

void vrDekek::FindRingClusters()
{
    vrSet chosen(m_rings->GetNumRings());
    for (int r = m_sssr.NextMem(-1); r >= 0; r = m_sssr.NextMem(r)) {
        const vrSet& ring = m_rings->GetRing(r).bonds;
        if (ring.Intersects(m_sysBonds) && ring.Intersects(m_alternatingOrDeloc))
            chosen.SetMem(r);
    }
    for (bool grown = true; grown && chosen.Count() < m_sssr.Count();) {
        grown = false;
        const vrSet chosenBonds = m_rings->GetBonds(chosen);
        for (int r = m_sssr.NextMem(-1); r >= 0; r = m_sssr.NextMem(r)) {
            const vrSet& ring = m_rings->GetRing(r).bonds;
            if (!chosen.IsMem(r) && ring.Intersects(chosenBonds) && ring.Intersects(m_alternatingOrDeloc)) {
                chosen.SetMem(r);
                grown = true;
            }
        }
    }
    m_clusters.Resize(0, m_rings->GetNumRings(), true);
    if (!chosen.IsEmpty())
        m_rings->PartitionAdjacentRings(chosen, m_clusters, vrRingInfo::kShareBonds);
}

void vrDekek::BuildActions()
{
    m_actions.clear();
    for (size_t i = 0; i < m_path.size(); ++i) {
        const PathStep& step = m_path[i];
        if (m_firstPathIndex[static_cast<size_t>(step.atom)] == static_cast<int>(i))
            m_actions.push_back({PathAction::kAtom, step.atom, 0});
        m_actions.push_back({PathAction::kBond, step.bond, step.atom});
        if (i == 0 && m_chainEnds.IsMem(step.atom))
            m_actions.push_back({PathAction::kStartCheck, step.atom, 0});
        if (!step.check)
            continue;
        const bool chainEnd = m_chainEnds.IsMem(step.far);
        if (!chainEnd && m_firstPathIndex[static_cast<size_t>(step.far)] >= 0) {
            m_actions.push_back({PathAction::kFinalCheck, step.far, 0});
        } else {
            m_actions.push_back({chainEnd ? PathAction::kTerminalAtom : PathAction::kBrushedAtom, step.far, 0});
            m_actions.push_back({PathAction::kAcyclicCheck, step.far, 0});
        }
    }
    m_actions.push_back({PathAction::kEnd, 0, 0});
}

void vrDekek::TraceSystem() const
{
    vrOut.Format("There are %d ring blocks:\n", m_clusters.Count());
    for (int c = 0; c < m_clusters.Count(); ++c) {
        vrOut.Format("Ring block#%d: ", c);
        for (int r = m_clusters[c].NextMem(-1); r >= 0; r = m_clusters[c].NextMem(r))
            vrOut << r << " ";
        vrOut << "\n";
    }
    const bool specify = (m_mode & kvrDekek_SpecifyHCount) != 0;
    vrOut << "  PATH\nPath Index  Atom# Bond# ATerm# CheckTerm Ext_SBO H-role";
    if (specify)
        vrOut << " HRole";
    vrOut << "\n";
    for (size_t i = 0; i < m_path.size(); ++i) {
        const PathStep& s = m_path[i];
        vrOut.Format("%6d %9d %5d %5d%8c%9d", static_cast<int>(i), s.atom, s.bond, s.far, s.check ? 'T' : 'F',
                     m_extSBO[static_cast<size_t>(s.atom)]);
        if (specify)
            vrOut << "   " << kRoleNames[m_hRole[static_cast<size_t>(s.atom)]];
        vrOut << "\n";
    }
}

// ---- The search ----

bool vrDekek::TryEverything()
{
    m_best.reset();
    m_lastFlags = -1;
    bool skipLooserPass = false;
    if (m_sysHetero.IsEmpty()) {
        m_mode &=
            ~static_cast<unsigned int>(kvrDekek_ConfineChargesToHeteroatoms | kvrDekek_ConfineRadicalsToHeteroatoms);
    } else {
        if (TryOneMode(0xCC))
            return true;
        skipLooserPass = (m_initResidChrg == 0 || (m_mode & 0x40)) && (m_initResidRad == 0 || (m_mode & 0x80));
    }
    if (!skipLooserPass && TryOneMode(0x0C))
        return true;
    if ((m_mode & 0xC) != 0xC && TryOneMode(0))
        return true;
    if (m_best && m_best->score > -10000) {
        m_current = std::move(m_best);
        return true;
    }
    return false;
}

bool vrDekek::TryOneMode(int passFlags)
{
    m_flags = static_cast<int>(m_mode & 0x10CC) | passFlags;
    if (m_flags == m_lastFlags)
        return false;
    m_lastFlags = m_flags;
    m_queue.Clear();
    m_queue.AddIfRoom(0,
                      std::make_unique<State>(m_na, m_nb, m_initResidChrg, m_initResidRad, m_info.m_requiredImplicitH));
    while (!m_queue.IsEmpty() && !m_expired) {
        m_current = m_queue.Take();
        if (Dispatcher())
            return true;
    }
    return false;
}

void vrDekek::AssessTime()
{
    qkTimeout* limit = m_info.m_timeout;
    if (!limit)
        return;
    try {
        if (!limit->KeepGoing(false) || limit->FractionConsumed() >= 1.0)
            m_expired = true;
    } catch (const qkTimer::Timeout&) {
        m_expired = true;
    }
}

// The depth-first search along the path actions. Each action that goes on to the next one
// leaves a frame; when a later action fails, the frames are undone in turn, and a bond frame
// tries its double bond before it gives up. The frames live on the heap, so a system of any
// size is searched without exhausting the stack.
bool vrDekek::Dispatcher()
{
    std::vector<Frame> frames;
    bool calling = true;
    for (;;) {
        if (calling) {
            calling = false;
            if (m_dispatcherCalls++ % 2048 == 0)
                AssessTime();
            if (!m_expired) {
                State& cur = *m_current;
                const int index = ++cur.lastActionPathIndex;
                const PathAction& action = m_actions[static_cast<size_t>(index)];
                Frame frame{action.kind, action.arg1, -1, -1, false, false};
                bool next = false;
                switch (action.kind) {
                case PathAction::kAtom:
                case PathAction::kTerminalAtom:
                case PathAction::kBrushedAtom:
                    next = DoNextAtom(action.arg1, frame);
                    break;
                case PathAction::kBond:
                    frame.bond = action.arg1;
                    frame.atom = action.arg2;
                    next = DoBond(frame);
                    break;
                case PathAction::kFinalCheck:
                    next = CheckFinalCyclicESVD(action.arg1);
                    break;
                case PathAction::kAcyclicCheck:
                case PathAction::kStartCheck:
                    next = AtomHasPiOrbital(action.arg1);
                    break;
                default:
                    // A perfect assignment ends the search; nothing is undone.
                    if (ReachedEnd())
                        return true;
                    break;
                }
                if (next) {
                    frames.push_back(frame);
                    calling = true;
                    continue;
                }
                --cur.lastActionPathIndex;
            }
        }
        // The last call failed: undo the frame below it, or try its other choice.
        if (frames.empty())
            return false;
        if (RetryAfterFailure(frames.back())) {
            calling = true;
            continue;
        }
        frames.pop_back();
        --m_current->lastActionPathIndex;
    }
}

bool vrDekek::ReachedEnd()
{
    State& cur = *m_current;
    const bool acceptable = cur.residChrg == 0 &&
        (cur.residRad == 0 || ((m_mode & kvrDekek_DoNotCreateRadicals) == 0 && !cur.radicalAtoms.IsEmpty())) &&
        (cur.hydrogensLeft == 0 || (m_mode & kvrDekek_SpecifyHCount) == 0);
    if (!acceptable)
        return false;
    AssignStateScore();
    if (cur.score <= (m_best ? m_best->score : kNoScore))
        return false;
    if (cur.score == 0)
        return true;
    // The best so far; the search goes on for a better one.
    m_best = std::make_unique<State>(cur);
    return false;
}

bool vrDekek::RetryAfterFailure(Frame& frame)
{
    switch (frame.kind) {
    case PathAction::kAtom:
    case PathAction::kTerminalAtom:
    case PathAction::kBrushedAtom:
        if (frame.esvd >= 0)
            UnapplyESVD(frame.atom, frame.esvd);
        else
            m_current->esvd[static_cast<size_t>(frame.atom)] = -1;
        return false;
    case PathAction::kBond:
        WithdrawBond(frame.bond, frame.isDouble);
        if (!frame.doubleNext)
            return false;
        frame.doubleNext = false;
        frame.isDouble = true;
        DepositBond(frame.bond, true);
        return true;
    default:
        return false;
    }
}

bool vrDekek::DoNextAtom(int atom, Frame& frame)
{
    State& cur = *m_current;
    std::vector<int> candidates;
    if (cur.pendingESVD >= 0) {
        candidates.push_back(cur.pendingESVD);
        cur.pendingESVD = -1;
    } else {
        candidates = PossibleESVDs(atom, MakeBitmask(atom));
    }
    if (candidates.empty()) {
        if (!m_chainEnds.IsMem(atom))
            return false;
        // A chain end may stay without a state of its own.
        cur.esvd[static_cast<size_t>(atom)] = 0;
        frame.esvd = -1;
        return true;
    }
    int chosen = candidates[0];
    if (candidates.size() > 1) {
        std::vector<std::pair<int, int>> pairs;
        for (int e : candidates)
            pairs.emplace_back(PenaltyOfProposedEsvd(atom, e), e);
        const int n = static_cast<int>(pairs.size());
        for (int k = n; k >= 1; --k)
            for (int j = k - 2; j >= 0; --j)
                if (pairs[static_cast<size_t>(k - 1)].first < pairs[static_cast<size_t>(j)].first)
                    std::swap(pairs[static_cast<size_t>(k - 1)], pairs[static_cast<size_t>(j)]);
        for (size_t i = 1; i < pairs.size(); ++i)
            QueueState(atom, pairs[i].second, pairs[i].first);
        chosen = pairs[0].second;
    }
    ApplyESVD(atom, chosen);
    frame.esvd = chosen;
    return true;
}

unsigned int vrDekek::MakeBitmask(int atom) const
{
    const State& cur = *m_current;
    const int s = SinglesAt(atom), d = DoublesAt(atom);
    unsigned int m = 0;
    const int x = (s > 0 && s + d > 2) ? 1 : 0;
    if (s != x)
        m |= (s - x > 1) ? 0x3 : 0x1;
    if (d > 0) {
        m |= 0x4;
        if (d > 1)
            m |= 0x8;
    }
    const int role = m_hRole[static_cast<size_t>(atom)];
    if (m_adj->GetAtchs(atom).Count() >= 3)
        m |= 0x10;
    else if (role == kCant)
        m |= 0x20;
    else if (role == kMust)
        m |= 0x10;
    else if ((m_mode & kvrDekek_SpecifyHCount) && cur.hydrogensLeft == 0)
        m |= 0x20;
    if ((cur.residRad == 0 && (m_flags & 0x8)) || ((m_flags & 0x80) && IsCarbon(atom)))
        m |= 0x4000;
    if (cur.negativeAtoms.IsMem(atom))
        m |= 0x1000;
    else if (cur.positiveAtoms.IsMem(atom))
        m |= 0x800;
    else if (((m_flags & 0x4) && cur.residChrg == 0) || ((m_flags & 0x40) && IsCarbon(atom)))
        m |= 0x1800;
    else if (cur.residChrg > 0)
        m |= 0x800;
    else if (cur.residChrg < 0)
        m |= 0x1000;
    if ((role == kMust || role == kMaybe) && cur.hydrogensLeft <= 0)
        m |= 0x20;
    return m;
}

std::vector<int> vrDekek::PossibleESVDs(int atom, unsigned int mask) const
{
    std::vector<int> out;
    const vrAtom* a = m_mol.GetAtom(atom);
    const int z = a->GetElement();
    const int start = m_tables.Start(z), stop = m_tables.Stop(z);
    if (start < 0)
        return out;
    const size_t ai = static_cast<size_t>(atom);
    const int nSys = m_numSysBonds[ai];
    if (nSys >= 3 && (mask & 0x2) && !(mask & 0x4))
        mask &= ~0x2u;
    const int drawnCharge = DrawnCharge(atom);
    const int h = m_val->NumImplicitHydrogens(atom);
    const int hNeighbours = m_adj->GetAtchs(atom).Count() + h;
    const int targetsHere = m_alf->BondsOfAtoms()[atom].IntersectionSize(m_initialTargets);
    const int extSBO = m_extSBO[ai];
    const int role = m_hRole[ai];
    const State& cur = *m_current;
    for (int i = start; i < stop; ++i) {
        const ESVD_Type& e = Esvd(i);
        if ((e.bitmask & mask) != mask)
            continue;
        if ((m_mode & kvrDekek_DoNotMigrateCharges) && e.charge != drawnCharge)
            continue;
        if ((m_mode & kvrDekek_DoNotMigrateRadicals) && e.radical != DrawnRadical(atom))
            continue;
        if (e.ext < h && e.charge == drawnCharge)
            continue;
        if (m_extMultipleCarbons.IsMem(atom)) {
            if (e.ext != 2)
                continue;
        } else if (e.ext == 2 && hNeighbours <= 3 && targetsHere == 2) {
            continue;
        }
        if ((m_mode & kvrDekek_MustBeFullyAlternating) && e.bond1 == 1 && e.bond2 == 1 && DoublesAt(atom) == 0 &&
            !IsChalcogenClass(e.element - e.charge))
            continue;
        if (!(e.ext >= extSBO || nSys <= 1) || !(e.ext < 2 || e.ext == extSBO || nSys <= 1))
            continue;
        if (mask & 0x20) {
            if (e.ext != 0)
                continue;
        } else if (!(e.ext == 0 || (role != kMust && role != kMaybe) || cur.hydrogensLeft > 0)) {
            continue;
        }
        out.push_back(i);
    }
    return out;
}

int vrDekek::PenaltyOfProposedEsvd(int atom, int esvd) const
{
    const ESVD_Type& e = Esvd(esvd);
    const State& cur = *m_current;
    int n = cur.radicalAtoms.Count();
    int p;
    if (!e.radical) {
        p = DrawnRadical(atom) != 0 ? 1 : 0;
    } else {
        ++n;
        p = cur.residRad == 0 ? 3 : 0;
    }
    if (n > 1)
        p = p - 2 + 2 * n;
    const int c = DrawnCharge(atom);
    int q;
    if (e.charge == 0) {
        q = c != 0 ? p + 1 : p;
    } else {
        if (e.charge * cur.residChrg < 0)
            return kNeverPenalty;
        q = cur.residChrg != 0 ? p : p + 2;
        if ((e.charge > 0 && c <= 0) || (e.charge < 0 && c >= 0)) {
            if (IsCarbon(atom))
                ++q;
            if (e.charge > 0 && IsChalcogen(atom))
                ++q;
        }
    }
    if (e.bond1 != 2 && e.bond2 != 2)
        ++q;
    return q;
}

void vrDekek::QueueState(int atom, int esvd, int penalty)
{
    if (m_expired)
        return;
    if (penalty == -1)
        penalty = PenaltyOfProposedEsvd(atom, esvd);
    if (penalty >= kNeverPenalty)
        return;
    if (m_queue.IsFull() && m_queue.HighestPenalty() <= penalty)
        return;
    auto copy = std::make_unique<State>(*m_current);
    --copy->lastActionPathIndex;
    copy->pendingESVD = esvd;
    m_queue.AddIfRoom(penalty, std::move(copy));
}

void vrDekek::ApplyESVD(int atom, int esvd)
{
    const ESVD_Type& e = Esvd(esvd);
    State& cur = *m_current;
    cur.esvd[static_cast<size_t>(atom)] = esvd;
    cur.residChrg -= e.charge;
    if (e.radical) {
        cur.residRad = 1 - cur.residRad;
        cur.radicalAtoms.SetMem(atom);
    }
    if (e.charge < 0)
        cur.negativeAtoms.SetMem(atom);
    else if (e.charge > 0)
        cur.positiveAtoms.SetMem(atom);
    const int role = m_hRole[static_cast<size_t>(atom)];
    if (e.ext != 0 && (role == kMust || role == kMaybe))
        --cur.hydrogensLeft;
}

void vrDekek::UnapplyESVD(int atom, int esvd)
{
    const ESVD_Type& e = Esvd(esvd);
    State& cur = *m_current;
    cur.residChrg += e.charge;
    if (e.radical) {
        cur.residRad = 1 - cur.residRad;
        cur.radicalAtoms.SetMem(atom, false);
    }
    if (e.charge < 0)
        cur.negativeAtoms.SetMem(atom, false);
    else if (e.charge > 0)
        cur.positiveAtoms.SetMem(atom, false);
    const int role = m_hRole[static_cast<size_t>(atom)];
    if (e.ext != 0 && (role == kMust || role == kMaybe))
        ++cur.hydrogensLeft;
    cur.esvd[static_cast<size_t>(atom)] = -1;
}

bool vrDekek::DoBond(Frame& frame)
{
    const int atom = frame.atom;
    const ESVD_Type& e = Esvd(m_current->esvd[static_cast<size_t>(atom)]);
    const unsigned int m = MakeBitmask(atom);
    const int s = SinglesAt(atom), d = DoublesAt(atom);
    const unsigned int missing = e.bitmask & ~m;
    const int room = (e.bond1 + e.bond2 + e.ext) - (s + 2 * d + m_extSBO[static_cast<size_t>(atom)]);
    bool trySingle = room > 0 && (missing & 0x3);
    const bool tryDouble = room > 1 && (missing & 0xC);
    const int nSys = m_numSysBonds[static_cast<size_t>(atom)];
    if (room > 0 && nSys > 2 && (m & 0x10)) {
        const int r = nSys - (s + d);
        if (r > 0 && (r > 1 || !tryDouble))
            trySingle = true;
    }
    if (!trySingle && !tryDouble)
        return false;
    // The single first; the double waits in the frame.
    frame.isDouble = !trySingle;
    frame.doubleNext = trySingle && tryDouble;
    DepositBond(frame.bond, frame.isDouble);
    return true;
}

void vrDekek::DepositBond(int bond, bool isDouble)
{
    (isDouble ? m_current->doubleBonds : m_current->singleBonds).SetMem(bond);
    m_current->pendingESVD = -1;
}

void vrDekek::WithdrawBond(int bond, bool isDouble)
{
    (isDouble ? m_current->doubleBonds : m_current->singleBonds).SetMem(bond, false);
}

bool vrDekek::CheckFinalCyclicESVD(int atom) const
{
    const int esvd = m_current->esvd[static_cast<size_t>(atom)];
    if (esvd < 0)
        return false;
    const ESVD_Type& e = Esvd(esvd);
    unsigned int low = MakeBitmask(atom) & 0xF;
    if (low == 0x7)
        low = 0x5;
    const int s = SinglesAt(atom), d = DoublesAt(atom);
    return low == (e.bitmask & 0xF) && s + 2 * d + m_extSBO[static_cast<size_t>(atom)] <= e.bond1 + e.bond2 + e.ext;
}

bool vrDekek::AtomHasPiOrbital(int atom) const
{
    const int esvd = m_current->esvd[static_cast<size_t>(atom)];
    if (esvd < 0)
        return false;
    const ESVD_Type& e = Esvd(esvd);
    if (e.charge != 0 || DoublesAt(atom) > 0 || e.electrons == 2)
        return true;
    if (e.ext > 1) {
        const vrAdj::Atchs& list = m_adj->GetAtchs(atom);
        for (int k = 0; k < list.Count(); ++k) {
            if (m_sysBonds.IsMem(list.Bond(k)))
                continue;
            const int code = m_mol.GetBond(list.Bond(k))->GetCode();
            if (code == 2 || code == 3 || code == 4)
                return true;
        }
    }
    return false;
}

// ---- Scores: higher is better, 0 at most ----

void vrDekek::AssignStateScore()
{
    State& cur = *m_current;
    m_scoreRings = Score_RingSystem();
    m_scoreRad = -12 * (cur.radicalAtoms.Count() - m_initResidRad);
    m_scoreCharge = Score_Charge();
    m_scoreAlpha = Score_AlphaEffects();
    m_scoreMisc = 0;
    if (m_favorMultiplyBondedHetero && !m_sysHetero.IsEmpty()) {
        const int c = CountNonMultiplyBondedHeteros(m_sysHetero);
        if (c >= 2)
            m_scoreMisc = 6 - 6 * c;
    }
    cur.score = m_scoreRings + m_scoreRad + m_scoreCharge + m_scoreAlpha + m_scoreMisc;
}

int vrDekek::Score_RingSystem() const
{
    int score = 0;
    for (int c = 0; c < m_clusters.Count(); ++c) {
        const vrSet& cluster = m_clusters[c];
        vrSet all(m_nb);
        for (int r = cluster.NextMem(-1); r >= 0; r = cluster.NextMem(r)) {
            const vrSet& ring = m_rings->GetRing(r).bonds;
            all ^= ring;
            score += 2 * ScoreRing(ring);
            for (int q = cluster.NextMem(r); q >= 0; q = cluster.NextMem(q)) {
                const vrSet& other = m_rings->GetRing(q).bonds;
                if (ring.Intersects(other))
                    score += ScoreRing(ring ^ other);
            }
        }
        if (cluster.Count() > 2)
            score += ScoreRing(all);
    }
    return score;
}

int vrDekek::ScoreRing(const vrSet& ringBonds) const
{
    const vrSet atoms = m_alf->Alpha_BA(ringBonds);
    bool cumulated = false;
    const int electrons = CountElectronsInRing(atoms, &cumulated);
    int score = cumulated ? -10 : 0;
    if (m_disfavorAntiaromatic && electrons != -1) {
        const int n = ringBonds.Count();
        if (electrons % 4 != 2 && n % 2 == 0 && 2 * ringBonds.IntersectionSize(m_current->doubleBonds) == n)
            score -= m_current->singleBonds.IntersectionSize(m_rings->FusionBonds());
        if (electrons % 4 == 0)
            score -= 2;
        else if (electrons % 2 == 1)
            score -= 1;
    }
    return score;
}

int vrDekek::CountElectronsInRing(const vrSet& atoms, bool* hasCumulatedChalcogen) const
{
    int total = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int index = m_current->esvd[static_cast<size_t>(a)];
        if (index < 0)
            continue;
        const ESVD_Type& e = Esvd(index);
        const int cls = m_mol.GetAtom(a)->GetElement() - e.charge;
        if (hasCumulatedChalcogen && e.bond1 == 2 && e.bond2 == 2 && IsHeavyChalcogenClass(cls))
            *hasCumulatedChalcogen = true;
        if (e.electrons == 0 && IsCarbonClass(cls))
            return -1;
        total += e.electrons;
    }
    return total;
}

int vrDekek::Score_Charge() const
{
    const State& cur = *m_current;
    const vrSet charged = cur.positiveAtoms + cur.negativeAtoms;
    int carbons = 0;
    for (int a = charged.NextMem(-1); a >= 0; a = charged.NextMem(a))
        carbons += IsCarbon(a) ? 1 : 0;
    int hetero = 0;
    for (int a = 0; a < m_na; ++a)
        if (!charged.IsMem(a) && m_mol.GetAtom(a) && IsHetero(m_mol.GetAtom(a)->GetElement()))
            ++hetero;
    return (std::abs(m_initResidChrg) - charged.Count()) * 8 - std::max(0, carbons - hetero);
}

int vrDekek::Score_AlphaEffects() const
{
    int score = 0;
    const State& cur = *m_current;
    for (int a = m_sysAtoms.NextMem(-1); a >= 0; a = m_sysAtoms.NextMem(a)) {
        const int ia = cur.esvd[static_cast<size_t>(a)];
        if (ia < 0 || Esvd(ia).electrons == 1)
            continue;
        const vrAdj::Atchs& list = m_adj->GetAtchs(a);
        for (int k = 0; k < list.Count(); ++k) {
            const int n = list.Atom(k);
            if (n <= a || !m_sysBonds.IsMem(list.Bond(k)))
                continue;
            const int in = cur.esvd[static_cast<size_t>(n)];
            if (in >= 0 && Esvd(in).electrons == Esvd(ia).electrons)
                score -= 5;
        }
    }
    return score;
}

int vrDekek::CountNonMultiplyBondedHeteros(const vrSet& atoms) const
{
    int n = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int index = m_current->esvd[static_cast<size_t>(a)];
        if (index >= 0 && Esvd(index).bond1 == 1 && Esvd(index).bond2 == 1)
            ++n;
    }
    return n;
}

void vrDekek::Dump(const State& state, bool complete) const
{
    vrOut << "Index  Action\n";
    for (int i = 0; i <= state.lastActionPathIndex && i < static_cast<int>(m_actions.size()); ++i) {
        const PathAction& a = m_actions[static_cast<size_t>(i)];
        vrOut.Format("%3d:  ", i);
        auto atomText = [&](int atom) {
            vrOut.Format("Atom %2d", atom);
            const int e = state.esvd[static_cast<size_t>(atom)];
            if (e < 0) {
                vrOut << "'s ESVD = <undefined>";
            } else {
                vrOut.Format("'s ESVD = %2d ", Esvd(e).code);
                vrOut << Esvd(e).Text(true);
            }
        };
        switch (a.kind) {
        case PathAction::kAtom:
            atomText(a.arg1);
            break;
        case PathAction::kTerminalAtom:
            vrOut << "Unencountered terminal ";
            atomText(a.arg1);
            break;
        case PathAction::kBrushedAtom:
            vrOut << "Unassigned but brushed ";
            atomText(a.arg1);
            break;
        case PathAction::kBond:
            vrOut.Format("Bond %2d", a.arg1);
            vrOut.Format("'s order = %d", state.doubleBonds.IsMem(a.arg1) ? 2 : 1);
            break;
        case PathAction::kFinalCheck:
            vrOut.Format("Verify cyclic atom %d complete", a.arg1);
            break;
        case PathAction::kAcyclicCheck:
            vrOut.Format("Verify acyclic atom %d complete", a.arg1);
            break;
        case PathAction::kStartCheck:
            vrOut.Format("Verify starting acyclic terminal atom %d complete", a.arg1);
            break;
        default:
            vrOut << "Complete";
            break;
        }
        vrOut << "\n";
    }
    if (!complete)
        vrOut << "lastActionPathIndex = " << state.lastActionPathIndex << "; pendingESVD = " << state.pendingESVD
              << "\n";
    // The ring scores are those of the current state, which the dump shows.
    if (&state == m_current.get())
        for (int c = 0; c < m_clusters.Count(); ++c) {
            if (m_clusters.Count() > 1)
                vrOut << "Ring cluster #" << c << ": ";
            for (int r = m_clusters[c].NextMem(-1); r >= 0; r = m_clusters[c].NextMem(r)) {
                const vrSet& ring = m_rings->GetRing(r).bonds;
                const int electrons = CountElectronsInRing(m_alf->Alpha_BA(ring), nullptr);
                if (electrons < 0)
                    vrOut.Format("Ring%2d is non-alternating", r);
                else
                    vrOut.Format("Ring%2d has %2d electrons; its score =%4d", r, electrons, ScoreRing(ring));
                vrOut << "\n";
            }
        }
    int carbons = 0;
    const vrSet charged = state.positiveAtoms + state.negativeAtoms;
    for (int a = charged.NextMem(-1); a >= 0; a = charged.NextMem(a))
        carbons += IsCarbon(a) ? 1 : 0;
    vrOut << "Score = " << state.score << " (#charged carbons = " << carbons << "; residChrg = " << state.residChrg
          << "; residRad = " << state.residRad << ")\n";
    if (complete)
        vrOut.Format("...Rings = %d;  Charge = %d;  Rad = %d;  Alpha = %d;  Misc = %d\n", m_scoreRings, m_scoreCharge,
                     m_scoreRad, m_scoreAlpha, m_scoreMisc);
}

}  // namespace vrKekule
