/*
 * Rates one path against the best one found so far, where a positive difference means worse.
 * CompareTopology runs the criteria in a fixed order, each adding to a shared set of changed
 * atoms, a charge count and a penalty, and it stops once the rating has fallen behind.
 * GetDifferenceFromBestRating combines these totals. CompareCosmetics separately scores how far
 * the drawing or the 3D shape changes. Its 3D branch reads the bond map that the topology pass
 * leaves behind, so CompareTopology has to run first.
 */
#include "vrAAMapperRating.h"

#include "vrAAMapperPerception.h"
#include "vrAdj.h"
#include "vrAngle.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"

#include "vrAAMapperMath.h"

#include <cmath>
#include <numbers>

namespace {

using vrAAMapperMath::Has;
using vrAAMapperMath::kPi;
using vrAAMapperMath::kTwoPi;
using vrAAMapperMath::Wrap;

// The root weighs many small deviations above one large one: four of 0.25 score 5 each, 20 in all,
// while a single 1.0 scores 10. The argument must not be negative.
int Score(double d) { return static_cast<int>(std::lround(10.0 * std::sqrt(d))); }

}  // namespace

// Path and data are held by pointer, so both must outlive the rating.
PathRating::PathRating(const vrAAMapper_Path& path, const PerceptionData& data)
    : m_data(&data)
    , m_molR(&data.m_reactants.m_molecule)
    , m_molP(&data.m_products.m_molecule)
    , m_adjR(data.m_adjR)
    , m_adjP(data.m_adjP)
    , m_alfR(data.m_alfR)
    , m_alfP(data.m_alfP)
    , m_path(&path)
    , m_asCharged(std::max(1, data.m_reactants.m_molecule.GetNA()))
    , m_mapVersion(data.m_version)
{
}

// The preserved path is duplicated because each rating owns its own.
PathRating::PathRating(const PathRating& other)
    : m_flipScore(other.m_flipScore)
    , m_deviationScore(other.m_deviationScore)
    , m_data(other.m_data)
    , m_molR(other.m_molR)
    , m_molP(other.m_molP)
    , m_adjR(other.m_adjR)
    , m_adjP(other.m_adjP)
    , m_alfR(other.m_alfR)
    , m_alfP(other.m_alfP)
    , m_path(other.m_path)
    , m_preservedPath(other.m_preservedPath ? std::make_unique<vrAAMapper_Path>(*other.m_preservedPath) : nullptr)
    , m_asCharged(other.m_asCharged)
    , m_numCharges(other.m_numCharges)
    , m_penalty(other.m_penalty)
    , m_hydrogensMoved(other.m_hydrogensMoved)
    , m_numExplicitH(other.m_numExplicitH)
    , m_mapVersion(other.m_mapVersion)
    , m_topologyDone(other.m_topologyDone)
    , m_cosmeticsDone(other.m_cosmeticsDone)
{
}

PathRating::~PathRating() = default;

// Takes a copy of the path as it stands now; a second call keeps the first copy.
void PathRating::PreservePath()
{
    if (!m_preservedPath)
        m_preservedPath = std::make_unique<vrAAMapper_Path>(*m_path);
}

int PathRating::NumMappedIgnoringExplicitHydrogens() const
{
    const vrAAMapper_Path& path = Path();
    // A negative value means not counted yet. The count is kept after that, so the path should
    // have its final entries before the first call.
    if (m_numExplicitH < 0) {
        m_numExplicitH = 0;
        for (int i = std::max(0, path.m_fragmentStart); i < path.Count(); ++i)
            if (m_adjR->IsExplicitHydrogen(path[i].m_reactantAtom))
                ++m_numExplicitH;
    }
    return path.Count() - m_numExplicitH;
}

// Positive means this rating is worse, negative better. A null best gives 0.
int PathRating::GetDifferenceFromBestRating(const PathRating* best) const
{
    if (!best)
        return 0;
    // An atom left unmapped costs 3. With 9 mapped atoms against 10 and equal penalties, base is
    // 3; if this map changes 4 atoms against 6, s is 1 and the rating is still worse.
    const int base = 3 * (best->NumMappedIgnoringExplicitHydrogens() - NumMappedIgnoringExplicitHydrogens()) +
        (m_penalty - best->m_penalty);
    const int s = (m_asCharged.Count() - best->m_asCharged.Count()) + base;
    if (s != 0)
        return s;
    // Between maps that change the same atoms, the one that leaves every atom its hydrogens
    // wins before the bond changes are counted: a hydrogen moves only in a step of its own,
    // and without this a Diels-Alder map would shift one to keep a double bond in place.
    if (m_hydrogensMoved != best->m_hydrogensMoved)
        return m_hydrogensMoved - best->m_hydrogensMoved;
    // Reached only when changed atoms plus base balance out and the hydrogen counts agree, so the
    // number of charges breaks the tie.
    return base + (m_numCharges - best->m_numCharges);
}

// An atom charged twice counts once in m_asCharged but twice in m_numCharges. A charge of zero
// still marks the atom as changed, and a negative atom adds to the totals only.
void PathRating::Charge(int atom, int charges, int penalty)
{
    if (atom >= 0)
        m_asCharged.SetMem(atom);
    m_numCharges += charges;
    m_penalty += penalty;
}

// Stopping early is valid because Charge is only given values of zero or more: once worse, a
// rating stays worse, even with part of the totals still uncounted. A result of 0 does not mean a
// tie; it also comes back after a full run or a repeated call, and the caller then has to ask for
// the difference.
int PathRating::CompareTopology(const PathRating* best)
{
    if (m_topologyDone)
        return 0;
    m_topologyDone = true;
    m_asCharged.clear();
    m_numCharges = 0;
    m_penalty = 0;
    // Counted first and whole: the criteria below may stop the evaluation as soon as this
    // rating is worse, and the hydrogen count decides before the charge count does.
    CountHydrogensMoved();
    CountReactionCenters();
    if (WorseThan(best))
        return GetDifferenceFromBestRating(best);
    CountRingBonds(best);
    if (WorseThan(best))
        return GetDifferenceFromBestRating(best);
    CompileMappedBondsAndRingClosures(best);
    if (WorseThan(best))
        return GetDifferenceFromBestRating(best);
    EvaluateBondOrderFit(best);
    if (WorseThan(best))
        return GetDifferenceFromBestRating(best);
    CountUnmappedSubstituents(best);
    return 0;
}

// Only mapped atoms count. A hydrogen that moves between two mapped atoms adds 2, one for the atom
// that loses it and one for the atom that gains it.
void PathRating::CountHydrogensMoved()
{
    const vrAAMapper_Path& path = Path();
    m_hydrogensMoved = 0;
    for (int i = std::max(0, path.m_fragmentStart); i < path.Count(); ++i)
        m_hydrogensMoved += std::abs(m_data->m_hydrogensR[static_cast<size_t>(path[i].m_reactantAtom)] -
                                     m_data->m_hydrogensP[static_cast<size_t>(path[i].m_productAtom)]);
}

// Checks the reaction center marks on the bonds against what the map does with them. An entry
// without a bond on both sides has nothing to compare.
void PathRating::CountReactionCenters()
{
    const vrAAMapper_Path& path = Path();
    for (int i = std::max(0, path.m_fragmentStart); i < path.Count(); ++i) {
        const PathEntry& e = path[i];
        if (e.m_reactantBond < 0 || e.m_productBond < 0)
            continue;
        const vrBond* bondR = m_molR->GetBond(e.m_reactantBond);
        const vrBond* bondP = m_molP->GetBond(e.m_productBond);
        const int r = bondR->GetRxnCenter();
        const int p = bondP->GetRxnCenter();
        // These marks do not contradict a NotInvolvedQuery mark on the other side.
        const auto quiet = [](int mark) {
            return mark == 0 || mark == vrRxnCenter::NotInvolvedQuery || mark == 6 || mark == 7;
        };
        // A bond marked as made or broken may not be mapped onto a bond at all. A mark that asks
        // for some change is violated when the codes are equal and the first atoms agree on being
        // alternating, since nothing changed then.
        bool charged = false;
        if (r == vrRxnCenter::MadeOrBroken || p == vrRxnCenter::MadeOrBroken)
            charged = true;
        else if (r == 3 || r == vrRxnCenter::MadeBrokenOrChangedQuery || p == 3 ||
                 p == vrRxnCenter::MadeBrokenOrChangedQuery)
            charged = bondR->GetCode() == bondP->GetCode() &&
                Has(m_data->m_alternatingAtomsR, bondR->GetAtom1()) ==
                    Has(m_data->m_alternatingAtomsP, bondP->GetAtom1());
        else
            charged =
                (r == vrRxnCenter::NotInvolvedQuery && !quiet(p)) || (p == vrRxnCenter::NotInvolvedQuery && !quiet(r));
        if (charged) {
            // Both ends together add 200 to the penalty, about as much as leaving 66 atoms
            // unmapped at 3 each, so a contradicted mark outweighs nearly everything else.
            Charge(bondR->GetAtom1(), 1, 100);
            Charge(bondR->GetAtom2(), 1, 100);
        }
    }
}

void PathRating::CountRingBonds(const PathRating* best)
{
    const vrAAMapper_Path& path = Path();
    for (int i = std::max(0, path.m_fragmentStart); i < path.Count(); ++i) {
        const PathEntry& e = path[i];
        // An atom in a ring on one side only means that a ring was opened or closed. It costs a
        // penalty point on top of the charge and so weighs more than a plain type change.
        if (Has(m_data->m_reactants.m_ringAtoms, e.m_reactantAtom) !=
            Has(m_data->m_products.m_ringAtoms, e.m_productAtom)) {
            Charge(e.m_reactantAtom, 1, 1);
            if (WorseThan(best))
                return;
        }
    }
}

// Builds the table from reactant bond to product bond, with -1 for no counterpart. The entries
// supply the bonds along the path; ring closing bonds belong to no entry and have to be found
// between atoms that are already mapped.
void PathRating::CompileMappedBondsAndRingClosures(const PathRating* best)
{
    const vrAAMapper_Path& path = Path();
    const int start = std::max(0, path.m_fragmentStart);
    // Without entries no table is made, which is why the later users test the pointer.
    if (start >= path.Count())
        return;
    m_rToPBondMap = std::make_unique<std::vector<int>>(static_cast<size_t>(m_molR->GetNB()), -1);
    auto& map = *m_rToPBondMap;
    for (int i = start + 1; i < path.Count(); ++i) {
        const PathEntry& e = path[i];
        if (e.m_reactantBond >= 0)
            map[static_cast<size_t>(e.m_reactantBond)] = e.m_productBond;
        const int a = e.m_reactantAtom;
        if (!Has(m_data->m_reactants.m_ringAtoms, a) || !Has(m_data->m_products.m_ringAtoms, e.m_productAtom))
            continue;
        // The atom this entry was reached from is skipped below, as its bond is already in the
        // table.
        int from = -1;
        if (e.m_reactantBond >= 0) {
            const vrBond* bond = m_molR->GetBond(e.m_reactantBond);
            from = bond->GetAtom1() == a ? bond->GetAtom2() : bond->GetAtom1();
        }
        for (int j = start; j < i; ++j) {
            const int c = path[j].m_reactantAtom;
            if (c == from)
                continue;
            const int bondAC = m_adjR->FindBond(a, c);
            if (bondAC < 0)
                continue;
            const int bondP = m_adjP->FindBond(e.m_productAtom, path[j].m_productAtom);
            // When the product atoms are bonded too, the ring bond survives and is recorded.
            // Otherwise it is broken, which costs two charges but no penalty.
            if (bondP >= 0) {
                map[static_cast<size_t>(bondAC)] = bondP;
            } else {
                Charge(a, 2, 0);
                Charge(from, 0, 0);
            }
            break;
        }
        if (WorseThan(best))
            return;
    }
}

// Charges atoms whose canonical type differs and then both ends of each mapped bond whose code
// differs. A double bond that becomes single between two heavy atoms thus adds two charges.
void PathRating::EvaluateBondOrderFit(const PathRating* best)
{
    const vrAAMapper_Path& path = Path();
    for (int i = std::max(0, path.m_fragmentStart); i < path.Count(); ++i) {
        const PathEntry& e = path[i];
        if (m_data->m_typesR[static_cast<size_t>(e.m_reactantAtom)] !=
            m_data->m_typesP[static_cast<size_t>(e.m_productAtom)]) {
            Charge(e.m_reactantAtom, 1, 0);
            if (WorseThan(best))
                return;
        }
    }
    if (!m_rToPBondMap)
        return;
    const auto& map = *m_rToPBondMap;
    for (size_t b = 0; b < map.size(); ++b) {
        if (map[b] < 0 || m_data->m_bondCodesR[b] == m_data->m_bondCodesP[static_cast<size_t>(map[b])])
            continue;
        const vrBond* bond = m_molR->GetBond(static_cast<int>(b));
        // Explicit hydrogens are spared, so a changed bond to one costs a single charge.
        for (int atom : {bond->GetAtom1(), bond->GetAtom2()})
            if (!m_adjR->IsExplicitHydrogen(atom))
                Charge(atom, 1, 0);
        if (WorseThan(best))
            return;
    }
}

// Compares the surroundings of each mapped pair and charges an atom at most once here, whatever
// number of differences it has.
void PathRating::CountUnmappedSubstituents(const PathRating* best)
{
    const vrAAMapper_Path& path = Path();
    const vrSet& inR = path.ReactantAtoms();
    const vrSet inP = path.AtomsInPathFrag_P();
    for (int i = std::max(0, path.m_fragmentStart); i < path.Count(); ++i) {
        const int a = path[i].m_reactantAtom;
        const int b = path[i].m_productAtom;
        bool charged = false;
        // Above version 32 a different type or label is enough for the charge, including a label
        // present on one side only; the neighbours are then not examined.
        if (m_mapVersion > 32) {
            charged = m_data->m_typesR[static_cast<size_t>(a)] != m_data->m_typesP[static_cast<size_t>(b)];
            const std::string& la = m_molR->GetAtom(a)->GetLabel();
            const std::string& lb = m_molP->GetAtom(b)->GetLabel();
            charged = charged || (!la.empty() && lb != la) || (!lb.empty() && la.empty());
        }
        if (!charged) {
            bool outsideR = false, outsideP = false;
            int heavyR = 0, heavyP = 0;
            const auto& atchsR = m_adjR->GetAtchs(a);
            for (int k = 0; k < atchsR.Count(); ++k) {
                const int n = atchsR.Atom(k);
                if (m_adjR->IsExplicitHydrogen(n))
                    continue;
                if (Has(inR, n))
                    ++heavyR;
                else
                    outsideR = true;
            }
            const auto& atchsP = m_adjP->GetAtchs(b);
            for (int k = 0; k < atchsP.Count(); ++k) {
                const int n = atchsP.Atom(k);
                if (m_adjP->IsExplicitHydrogen(n))
                    continue;
                if (Has(inP, n))
                    ++heavyP;
                else
                    outsideP = true;
            }
            // For neighbours outside the sets only their presence matters, so one or three of them
            // compare equal. For those inside the number has to agree: two against three is a
            // change.
            charged = outsideR != outsideP || heavyR != heavyP;
        }
        if (charged) {
            Charge(a, 1, 0);
            if (WorseThan(best))
                return;
        }
    }
}

// The scores are computed once and kept. Depth is used only if both sides have z coordinates,
// since a flat side has no dihedrals worth comparing.
void PathRating::CompareCosmetics()
{
    if (m_cosmeticsDone)
        return;
    m_flipScore = 0;
    m_deviationScore = 0;
    if (m_adjR->HasZCoordinates() && m_adjP->HasZCoordinates())
        CompareCosmetics_3D();
    else
        CompareCosmetics_2D();
    m_cosmeticsDone = true;
}

// The first loop counts mirrored bends and the second adds up how far each mapped bond has turned.
// The directions are angles in radians that run from the first atom of a bond to its second.
void PathRating::CompareCosmetics_2D()
{
    const vrAAMapper_Path& path = Path();
    const auto& dirR = m_data->GetBondDirections_R().m_directions;
    const auto& dirP = m_data->GetBondDirections_P().m_directions;
    for (const PathEntry& e : path.Entries()) {
        const int a = e.m_reactantAtom;
        const auto& atchs = m_adjR->GetAtchs(a);
        if (atchs.Count() <= 1 || m_adjR->IsExplicitHydrogen(a))
            continue;
        double angR[2] = {0, 0}, angP[2] = {0, 0};
        // Only an atom with exactly two mapped heavy neighbours is judged: a third sets the count
        // to 3 and ends the scan, and the test after the loop rejects it.
        int usable = 0;
        for (int k = 0; k < atchs.Count() && usable <= 2; ++k) {
            const int bond = atchs.Bond(k);
            const int partner = bond == e.m_reactantBond ? e.m_productBond : m_data->R_to_P_bond(path, bond);
            if (partner < 0 || m_adjR->IsExplicitHydrogen(atchs.Atom(k)))
                continue;
            if (usable == 2) {
                usable = 3;
                break;
            }
            // Adding pi turns the direction around when the bond is stored towards this atom, so
            // both angles point outwards from it.
            angR[usable] = dirR[static_cast<size_t>(bond)] + (m_molR->GetBond(bond)->GetAtom1() != a ? kPi : 0);
            angP[usable] = dirP[static_cast<size_t>(partner)] +
                (m_molP->GetBond(partner)->GetAtom1() != e.m_productAtom ? kPi : 0);
            ++usable;
        }
        if (usable != 2)
            continue;
        // The side of pi on which the difference falls tells which way the bend goes. Neighbours
        // at 0 and pi/2 give 3 pi/2; mirrored to 0 and -pi/2 they give pi/2, which counts as a
        // flip.
        const double dR = Wrap(angR[0] - angR[1]);
        const double dP = Wrap(angP[0] - angP[1]);
        if ((dR < kPi) != (dP < kPi))
            ++m_flipScore;
    }
    for (const PathEntry& e : path.Entries()) {
        if (e.m_reactantBond < 0 || e.m_productBond < 0)
            continue;
        const vrBond* bondR = m_molR->GetBond(e.m_reactantBond);
        const vrBond* bondP = m_molP->GetBond(e.m_productBond);
        if (m_adjR->IsExplicitHydrogen(bondR->GetAtom1()) || m_adjR->IsExplicitHydrogen(bondR->GetAtom2()))
            continue;
        // Two mapped bonds may store their atoms in opposite order. Without the half turn an
        // unmoved bond would then seem to point backwards.
        double angle = dirP[static_cast<size_t>(e.m_productBond)];
        if ((bondR->GetAtom1() == e.m_reactantAtom) != (bondP->GetAtom1() == e.m_productAtom))
            angle += kPi;
        // Takes the shorter way round: directions 0.1 and 6.2 differ by 6.1, which becomes about
        // 0.18 and scores 4.
        double d = Wrap(std::fabs(dirR[static_cast<size_t>(e.m_reactantBond)] - angle));
        if (d > kPi)
            d = kTwoPi - d;
        m_deviationScore += Score(d);
    }
}

// Compares the dihedral angles around each mapped bond. The table from
// CompileMappedBondsAndRingClosures is needed, so if the topology pass stopped before that step
// the score stays 0.
void PathRating::CompareCosmetics_3D()
{
    if (!m_rToPBondMap)
        return;
    const auto& map = *m_rToPBondMap;
    const Dihedrals& dihR = m_data->GetDihedrals_R();
    const Dihedrals& dihP = m_data->GetDihedrals_P();
    for (size_t m = 0; m < map.size(); ++m) {
        if (map[m] < 0 || static_cast<int>(m) >= dihR.m_middle.Count())
            continue;
        const vrSet& middles = dihR.m_middle[static_cast<int>(m)];
        for (int k = middles.NextMem(-1); k >= 0; k = middles.NextMem(k)) {
            const auto& trio = dihR.m_trios[static_cast<size_t>(k)];
            // All three bonds of a dihedral need a product counterpart, and those must form a
            // dihedral in the product as well; otherwise there is no angle to compare with and it
            // adds nothing.
            const int f = map[static_cast<size_t>(trio.m_bonds[0])];
            const int l = map[static_cast<size_t>(trio.m_bonds[2])];
            if (f < 0 || l < 0)
                continue;
            const int other = dihP.GetIndexOfDihedral(f, map[m], l);
            if (other < 0)
                continue;
            const double d = vrAngle::Separation(vrAngle::Normalize(trio.m_angle),
                                                 vrAngle::Normalize(dihP.m_trios[static_cast<size_t>(other)].m_angle))
                                 .Value();
            m_deviationScore += Score(d);
        }
    }
}
