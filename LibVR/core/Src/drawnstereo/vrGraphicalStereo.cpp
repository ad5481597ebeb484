// The drawn-stereo perception of a molecule: every candidate centre, double bond, cumulene and
// hindered biaryl axis read by its stereo model, then the non-graphical codes noted on top.

#include "vrGraphicalStereo.h"

#include "qkRealNum.h"
#include "vrAdj.h"
#include "vrAlf.h"
#include "vrGeometry.h"
#include "vrLogger.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrRingTransit.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrVal.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <typeinfo>

namespace {

size_t Index(int i) { return static_cast<size_t>(i); }

// The molecule's average bond length in the plane, summed in the order and with the fallback of
// vrMoleculeOrReaction::GetAvgBondLength, without the list of lengths it builds: the projection
// readers ask for it in every perception.
double AverageBondLength2D(const vrMolecule& mol)
{
    const int na = mol.GetNA();
    double sum = 0.0;
    int count = 0;
    for (int j = 0; j < mol.GetNB(); ++j) {
        const vrBond* bond = mol.GetBond(j);
        if (!bond)
            continue;
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        const vrAtom* atom1 = a1 < 0 || a1 >= na ? nullptr : mol.GetAtom(a1);
        const vrAtom* atom2 = a2 < 0 || a2 >= na ? nullptr : mol.GetAtom(a2);
        if (!atom1 || !atom2)
            continue;
        // The bond's squared 2D length, from the atoms already at hand.
        const double dx = atom1->GetPos().x - atom2->GetPos().x;
        const double dy = atom1->GetPos().y - atom2->GetPos().y;
        sum += dx * dx + dy * dy;
        ++count;
    }
    if (count == 0 || sum <= 0.0)
        return qkRealNum::SMALL_VALUE;
    return std::sqrt(sum / static_cast<double>(count));
}

// vrIsOneOf for a list fixed at compile time, unrolled: the "no centre" tests below ask it of
// nearly every atom.
template <int... Elements>
bool IsOneOfElements(int element)
{
    return ((element == Elements) || ...);
}

void LogModelError(const vrStereo_Base& model)
{
    const vrErr* err = model.GetError();
    if (err && !err->GetText().empty())
        vrLogger.Message(const_cast<vrErr*>(err));
}

}  // namespace

vrGraphicalStereo::DrawingSets& vrGraphicalStereo::Sets()
{
    if (!m_sets)
        m_sets = std::make_unique<DrawingSets>(m_noAtoms->Size(), m_noBonds->Size());
    return *m_sets;
}

vrSet& vrGraphicalStereo::AmbiguousAtomsToWrite() { return Sets().ambiguousAtoms; }

const vrSet& vrGraphicalStereo::GetStereoMarkedBonds() const
{
    return m_sets ? m_sets->stereoMarkedBonds : *m_noDefault;
}
const vrSet& vrGraphicalStereo::GetCollinearSingleBondedBonds() const
{
    return m_sets ? m_sets->terminus[2] : *m_noDefault;
}

vrGraphicalStereo::vrGraphicalStereo(const vrMolecule& mol, NoPerception)
    : vrCommonStereoAnalysis_Interface(mol.GetNA(), mol.GetNB())
    , m_noAtoms(&vrSet::EmptyOfSize(mol.GetNA()))
    , m_noBonds(&vrSet::EmptyOfSize(mol.GetNB()))
    , m_noDefault(&vrSet::EmptyOfSize(vrSet().Size()))
    , m_ambiguousBonds(mol.GetNB())
    , m_rawDoubleBondCodes(Index(mol.GetNB()), static_cast<signed char>(vrStereoCodes::Unperceived))
    , m_mol(&mol)
{
}

vrGraphicalStereo::vrGraphicalStereo(const vrMolecule& mol)
    : vrGraphicalStereo(mol, vrSet())
{
}

vrGraphicalStereo::vrGraphicalStereo(const vrMolecule& mol, const vrSet& unreadDoubleBonds)
    : vrGraphicalStereo(mol, NoPerception())
{
    m_adj = mol.GetAdjInfo();
    m_alf = mol.GetAlphaSets();
    m_rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    // The ring walks' slots are made with the first walk (GetRingTransitWithAngles): most
    // perceptions make none.

    PerceiveTetrahedralStereochemistry();
    // Nothing perceived later reads a double bond's own result, so leaving some out changes
    // nothing else.
    PerceiveDoubleBondStereochemistry(unreadDoubleBonds.IsEmpty() ? nullptr : &unreadDoubleBonds);
    PerceiveHinderedBiaryls();
    m_drawingOnlyAtomCodes = m_atoms.m_codes;
    m_drawingOnlyBondCodes = m_bonds.m_codes;
    NoteNonGraphicalStereochemistry();
    m_atoms.DeriveConvenienceSets();
    m_bonds.DeriveConvenienceSets();
    if (m_sets && m_sets->AsMade(m_noAtoms->Size(), m_noBonds->Size()))
        m_sets.reset();
    if (m_drawingOnlyAtomCodes == m_atoms.m_codes) {
        std::vector<vrStereoCode>().swap(m_drawingOnlyAtomCodes);
        m_drawingOnlyAtomsAsFinal = true;
    }
    if (m_drawingOnlyBondCodes == m_bonds.m_codes) {
        std::vector<vrStereoCode>().swap(m_drawingOnlyBondCodes);
        m_drawingOnlyBondsAsFinal = true;
    }
}

// A code changed after the perception leaves the drawing-only codes as they were.
void vrGraphicalStereo::KeepDrawingOnlyCodes()
{
    if (m_drawingOnlyAtomsAsFinal)
        m_drawingOnlyAtomCodes = m_atoms.m_codes;
    if (m_drawingOnlyBondsAsFinal)
        m_drawingOnlyBondCodes = m_bonds.m_codes;
    m_drawingOnlyAtomsAsFinal = m_drawingOnlyBondsAsFinal = false;
}

vrGraphicalStereo::vrGraphicalStereo(const vrGraphicalStereo& other, const vrMolecule& mol)
    : vrObject(other)
    , vrCommonStereoAnalysis_Interface(other)
    , m_sets(other.m_sets ? std::make_unique<DrawingSets>(*other.m_sets) : nullptr)
    , m_noAtoms(other.m_noAtoms)
    , m_noBonds(other.m_noBonds)
    , m_noDefault(other.m_noDefault)
    , m_ambiguousBonds(other.m_ambiguousBonds)
    , m_smallRingCis(other.m_smallRingCis)
    , m_drawingOnlyAtomCodes(other.m_drawingOnlyAtomCodes)
    , m_drawingOnlyBondCodes(other.m_drawingOnlyBondCodes)
    , m_drawingOnlyAtomsAsFinal(other.m_drawingOnlyAtomsAsFinal)
    , m_drawingOnlyBondsAsFinal(other.m_drawingOnlyBondsAsFinal)
    , m_rawDoubleBondCodes(other.m_rawDoubleBondCodes)
    , m_biarylEnvironments(other.m_biarylEnvironments)
    , m_mol(&mol)
    , m_adj(mol.GetAdjInfo())
    , m_alf(mol.GetAlphaSets())
    , m_rings(mol.GetRingInfo(vrRingInfo::kPerceiveAll))
{
}

std::unique_ptr<vrGraphicalStereo> vrGraphicalStereo::CopyFor(const vrMolecule& mol) const
{
    // A derived perception would lose its own part in a copy of this one.
    if (typeid(*this) != typeid(vrGraphicalStereo) || !m_adj)
        return nullptr;
    return std::unique_ptr<vrGraphicalStereo>(new vrGraphicalStereo(*this, mol));
}

vrGraphicalStereo::~vrGraphicalStereo() = default;

// ---------------------------------------------------------------------------------------------
// Tetrahedral centres

bool vrGraphicalStereo::AbsorbOneTetrahedralStereocenter(const vrStereoModel_Tet& model)
{
    KeepDrawingOnlyCodes();
    LogModelError(model);
    const int c = model.GetCentre();
    if (c < 0 || c >= m_numAtoms)
        return false;
    m_atoms.m_codes[Index(c)] = model.GetCode();
    m_atoms.m_interpretations[Index(c)] = vrGStereoInterpretations::Tetrahedral;
    if (model.HasHydrogenSymmetry())
        Sets().hSymAtoms.SetMem(c);
    else if (model.IsDrawnAmbiguously())
        Sets().ambiguousAtoms.SetMem(c);
    return true;
}

void vrGraphicalStereo::PerceiveTetrahedralStereochemistry()
{
    const vrMolecule& mol = *m_mol;
    const uint8_t options = mol.GetPerceptionOptions();
    const bool hasCoordinates = m_numAtoms > 1 && !m_adj->HasDegenerateCoordinates();
    if (hasCoordinates && !m_adj->HasZCoordinates()) {
        // Both ring readers pass over rings whose bonds are all aromatic and change nothing
        // else, so a molecule without another ring needs neither them nor the mean bond length.
        const int numRings = m_rings->GetNumRings();
        bool rings = (options & (vrMolecule::kPerceiveHaworth | vrMolecule::kPerceivePerspective)) != 0 && numRings > 0;
        if (rings) {
            const vrSet& aromatic = mol.GetAromaticBonds();
            rings = false;
            for (int r = 0; r < numRings && !rings; ++r)
                rings = !aromatic.Contains(m_rings->GetRing(r).bonds);
        }
        const double average = rings ? AverageBondLength2D(mol) : 0.0;
        if (rings && (options & vrMolecule::kPerceiveHaworth))
            PerceiveHaworthProjections(average);
        if (rings && (options & vrMolecule::kPerceivePerspective))
            PerceivePerspective(average);
        if (options & vrMolecule::kPerceiveFischer)
            PerceiveFischer();
    }
    // Most atoms fail the sp3 model's first tests (neighbour count, coordination number,
    // radical, double bonds); those read as no centre here without building a model. The tests
    // mirror the early returns of vrStereo_sp3's constructor, which leave nothing but Incapable
    // behind.
    const vrVal* val = nullptr;
    const int adjacentAtoms = m_adj->GetNumAtoms();
    auto cannotBeCentre = [&](int a) {
        if (a >= adjacentAtoms)
            return false;
        const int k = m_adj->GetAtchs(a).Count();
        if (k < 2)
            return true;
        const vrAtom& atom = *mol.GetAtom(a);
        const int e = vrElementLessCharge(atom);
        if (k == 2 && !IsOneOfElements<15, 16, 33, 34, 52, 84>(e))
            return true;
        if (!val)
            val = mol.GetValenceInfo();
        const int cn = val->CoordinationNumber(a);
        if ((cn != 3 && cn != 4) || (cn == 4 && atom.GetRadical() != vrRadical::NoRadical))
            return true;
        // Next the model rejects these elements with a double or delocalised bond in its slots
        // (aromatic and carbonyl carbons); of what it gathers on the way only the hydrogen test
        // would leave a mark, and that needs two hydrogens.
        if (!IsOneOfElements<6, 14, 7, 32, 50, 82>(e) ||
            val->NumImplicitHydrogens(a) + val->NumHydrogenNeighbours(a) >= 2)
            return false;
        const vrAdj::Atchs& list = m_adj->GetAtchs(a);
        for (int i = 0; i < 4 && i < k; ++i) {
            const vrBond* bond = mol.GetBond(list.Bond(i));
            if (bond && (bond->GetCode() == vrBondCodes::Double || bond->GetCode() == vrBondCodes::Deloc))
                return !vrIsNeutralNitrogenOfSingleKekuleBonds(mol, a);
        }
        return false;
    };
    for (int a = 0; a < m_numAtoms; ++a)
        if (m_atoms.m_codes[Index(a)] == vrStereoCodes::Unperceived && mol.GetAtom(a)) {
            if (cannotBeCentre(a)) {
                m_atoms.m_codes[Index(a)] = vrStereoCodes::Incapable;
                m_atoms.m_interpretations[Index(a)] = vrGStereoInterpretations::Tetrahedral;
                continue;
            }
            const vrStereo_sp3 model(mol, a, m_rings);
            AbsorbOneTetrahedralStereocenter(model);
        }

    // One walk over the marked bonds: the codes and ambiguous atoms a reversed hash is judged
    // by are all in place before it, and only marked bonds can be hashes.
    auto defined = [&](int atom) {
        const vrStereoCode c = m_atoms.GetCode(atom);
        return c == vrStereoCodes::P1 || c == vrStereoCodes::P2;
    };
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond || bond->GetGStereo() == vrGStereo::NoStereo)
            continue;
        const vrGStereoCode g = bond->GetGStereo();
        Sets().markedBonds.SetMem(b);
        if (vrIsOneOf(g, {vrGStereo::Up, vrGStereo::Down, vrGStereo::WedgeHollow}))
            Sets().narrowEndAtoms.SetMem(bond->GetAtom1());
        if (g >= 1 && g <= 7)
            Sets().stereoMarkedBonds.SetMem(b);
        if (g == vrGStereo::Either)
            Sets().wavyBonds.SetMem(b);
        if (g == vrGStereo::Down && !defined(bond->GetAtom1()) && !Sets().ambiguousAtoms.IsMem(bond->GetAtom1()) &&
            defined(bond->GetAtom2()))
            Sets().reversedHashes.SetMem(b);
    }
    if (Sets().reversedHashes.IsEmpty())
        return;
    // Read those centres again as if each such hash started at its wide end.
    vrMolecule copy(mol);
    for (int b = Sets().reversedHashes.NextMem(-1); b >= 0; b = Sets().reversedHashes.NextMem(b)) {
        vrBond* bond = copy.GetBond(b);
        const int a1 = bond->GetAtom1();
        bond->SetAtom1(bond->GetAtom2());
        bond->SetAtom2(a1);
    }
    copy.Modified();
    const vrRingInfo* copyRings = copy.GetRingInfo(vrRingInfo::kPerceiveAll);
    for (int b = Sets().reversedHashes.NextMem(-1); b >= 0; b = Sets().reversedHashes.NextMem(b)) {
        const int centre = mol.GetBond(b)->GetAtom2();
        Sets().ambiguousAtoms.SetMem(centre, false);
        const vrStereo_sp3 model(copy, centre, copyRings);
        m_atoms.m_codes[Index(centre)] = model.GetCode();
        m_atoms.m_interpretations[Index(centre)] = vrGStereoInterpretations::Tetrahedral;
        if (model.IsDrawnAmbiguously())
            Sets().ambiguousAtoms.SetMem(centre);
    }
}

// ---------------------------------------------------------------------------------------------
// Double bonds and cumulenes

bool vrGraphicalStereo::AbsorbOneDoubleBondStereocenter(const vrStereoModel_Dbd& model, bool cumulene)
{
    KeepDrawingOnlyCodes();
    LogModelError(model);
    const int b = model.GetCentre();
    if (b < 0 || b >= m_numBonds)
        return false;
    vrStereoCode c = model.GetCode();
    m_rawDoubleBondCodes[Index(b)] = static_cast<signed char>(c);
    if (c != vrStereoCodes::Incapable && !cumulene && !IsReasonableStereocenter_sp2(model))
        Sets().unreasonable.SetMem(b);
    if ((c == vrStereoCodes::P1 || c == vrStereoCodes::P2) && m_mol->GetBond(b)->GetGStereo() == vrGStereo::Either)
        c = vrStereoCodes::Unspecified;
    m_bonds.m_codes[Index(b)] = c;
    m_bonds.m_interpretations[Index(b)] =
        cumulene ? vrGStereoInterpretations::Cumulene : vrGStereoInterpretations::DoubleBond;
    if (model.HasHydrogenSymmetry())
        Sets().hSymBonds.SetMem(b);
    if (model.IsDrawnAmbiguously() && c != vrStereoCodes::Incapable) {
        m_ambiguousBonds.SetMem(b);
        if (vrLoggerClass::KeepsMessages()) {
            vrErr warning(2058, "", std::to_string(b).c_str(), "has");
            vrLogger.Message(&warning);
        }
    }
    if (model.GeminalCollinear() && vrLoggerClass::KeepsMessages()) {
        vrErr warning(2059, "", std::to_string(b).c_str(), "is");
        vrLogger.Message(&warning);
    }
    const bool bytes[4] = {model.SameSide(), model.AcuteSubstituent(), model.CollinearSingleBonded(),
                           model.GeminalCollinear()};
    for (int i = 0; i < 4; ++i)
        if (bytes[i])
            Sets().terminus[i].SetMem(b);
    if (model.CisForcedBySmallRing())
        m_smallRingCis.SetMem(b);
    return true;
}

void vrGraphicalStereo::PerceiveDoubleBondStereochemistry(const vrSet* unread)
{
    const vrMolecule& mol = *m_mol;
    vrSet doubles(m_numBonds);
    std::fill(m_rawDoubleBondCodes.begin(), m_rawDoubleBondCodes.end(),
              static_cast<signed char>(vrStereoCodes::Incapable));
    std::fill(m_bonds.m_codes.begin(), m_bonds.m_codes.end(), vrStereoCodes::Incapable);
    std::fill(m_bonds.m_interpretations.begin(), m_bonds.m_interpretations.end(), vrGStereoInterpretations::None);
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (bond && bond->GetCode() == vrBondCodes::Double)
            doubles.SetMem(b);
    }

    // Cumulated double bonds, grouped into unbranched chains.
    vrSet cumulated(m_numBonds);
    auto meetsAnotherDouble = [&](int b) {
        const vrBond& bond = *mol.GetBond(b);
        for (const int end : {bond.GetAtom1(), bond.GetAtom2()}) {
            const vrAdj::Atchs& list = m_adj->GetAtchs(end);
            for (int k = 0; k < list.Count(); ++k)
                if (list.Bond(k) != b && doubles.IsMem(list.Bond(k)))
                    return true;
        }
        return false;
    };
    for (int b = doubles.NextMem(-1); b >= 0; b = doubles.NextMem(b))
        if (meetsAnotherDouble(b))
            cumulated.SetMem(b);
    auto chainAtom = [&](int atom) {
        // An atom the chain passes through: at most two neighbours, only cumulated bonds.
        const vrAdj::Atchs& list = m_adj->GetAtchs(atom);
        if (list.Count() > 2)
            return false;
        for (int k = 0; k < list.Count(); ++k)
            if (!cumulated.IsMem(list.Bond(k)))
                return false;
        return true;
    };
    vrSet used(m_numBonds);
    const bool perceive = (mol.GetPerceptionOptions() & vrMolecule::kPerceiveDoubleBondStereo) != 0;
    for (int start = cumulated.NextMem(-1); start >= 0; start = cumulated.NextMem(start)) {
        if (used.IsMem(start))
            continue;
        vrSet chain(m_numBonds);
        std::vector<int> pending{start};
        while (!pending.empty()) {
            const int b = pending.back();
            pending.pop_back();
            if (chain.IsMem(b))
                continue;
            chain.SetMem(b);
            const vrBond& bond = *mol.GetBond(b);
            for (int a : {bond.GetAtom1(), bond.GetAtom2()}) {
                if (!chainAtom(a))
                    continue;
                const vrAdj::Atchs& list = m_adj->GetAtchs(a);
                for (int k = 0; k < list.Count(); ++k)
                    if (!chain.IsMem(list.Bond(k)))
                        pending.push_back(list.Bond(k));
            }
        }
        used += chain;
        doubles -= chain;
        if (!perceive)
            continue;
        if (chain.CountTotalBits() % 2 == 1) {
            const vrStereo_Planar_Cumulenyl model(mol, chain, vrStereoCodes::Incapable);
            AbsorbOneDoubleBondStereocenter(model, true);
        } else {
            const vrStereo_Tet_Cumulenyl model(mol, chain, m_rings);
            if (AbsorbOneTetrahedralStereocenter(model))
                m_atoms.m_interpretations[Index(model.GetCentre())] = vrGStereoInterpretations::Cumulene;
        }
    }

    if (unread)
        doubles -= *unread;
    for (int b = doubles.NextMem(-1); b >= 0; b = doubles.NextMem(b)) {
        // An end with nothing else on it (a carbonyl oxygen, a terminal methylene) leaves the
        // bond no centre; its model would say so before looking at anything else. No bond left
        // here meets another double bond, so its ends are its own atoms.
        const vrBond& bond = *mol.GetBond(b);
        if (m_adj->GetAtchs(bond.GetAtom1()).Count() < 2 || m_adj->GetAtchs(bond.GetAtom2()).Count() < 2) {
            m_bonds.m_interpretations[Index(b)] = vrGStereoInterpretations::DoubleBond;  // codes: Incapable above
            continue;
        }
        const vrStereo_sp2 model(mol, b, m_rings);
        AbsorbOneDoubleBondStereocenter(model, false);
    }
}

bool vrGraphicalStereo::IsReasonableStereocenter_sp2(const vrStereoModel_Dbd& model) const
{
    const vrMolecule& mol = *m_mol;
    const vrVal* val = mol.GetValenceInfo();
    int acceptable = 0;
    for (int e = 0; e < 2; ++e) {
        const int end = model.GetEnd(e);
        if (end < 0 || end >= m_numAtoms)
            return false;
        const int cn = val->CoordinationNumber(end);
        const vrAtom& atom = *mol.GetAtom(end);
        const int element = atom.GetElement();
        if (cn == 3) {
            ++acceptable;
        } else if (cn == 2) {
            const bool transitionMetal = (element >= 21 && element <= 30) || (element >= 39 && element <= 48) ||
                (element >= 57 && element <= 80) || (element >= 89 && element <= 112);
            const int e2 = atom.GetCharge() >= kvrFlexibleCharge ? element : element - atom.GetCharge();
            if (!transitionMetal &&
                ((element >= vrGenericTypes::AnyNonH && element <= vrPeriodicTable::kLastGeneric) ||
                 vrIsOneOf(e2, {7, 15, 33, 51, 83})))
                ++acceptable;
        } else {
            return false;
        }
    }
    if (acceptable == 2)
        return true;
    if (acceptable == 1 && m_rings->RingBonds().IsMem(model.GetCentre())) {
        const int ring = m_rings->GetBondsRings(model.GetCentre(), vrRingInfo::kSSSR).NextMem(-1);
        return ring >= 0 && m_rings->GetRing(ring).Size() <= 8;
    }
    return false;
}

int vrGraphicalStereo::DoubleBondRelationship(int bond, int atom1, int atom2) const
{
    const vrStereoCode c = m_bonds.GetCode(bond);
    if (m_bonds.m_unspecified.IsMem(bond) || (c != vrStereoCodes::P1 && c != vrStereoCodes::P2))
        return 0;
    vrStereo_sp2 model(*m_mol, bond, c);
    return model.Relationship(atom1, atom2);
}

// ---------------------------------------------------------------------------------------------
// Hindered biaryls

void vrGraphicalStereo::PerceiveHinderedBiaryls()
{
    const vrMolecule& mol = *m_mol;
    if (!(mol.GetPerceptionOptions() & vrMolecule::kPerceiveHinderedBiaryls))
        return;
    const vrVal* val = mol.GetValenceInfo();
    // An axis needs two three-coordinate ends with two other neighbours each, at least three of
    // those four substituted: judged from the graph alone, so that molecules without such a bond
    // never ask for aromaticity here.
    const auto substitutedOrtho = [&](int ortho) {
        const vrAdj::Atchs& list = m_adj->GetAtchs(ortho);
        int heavy = 0;
        for (int k = 0; k < list.Count(); ++k)
            if (mol.GetAtom(list.Atom(k))->GetElement() != 1)
                ++heavy;
        return list.Count() > 2 && heavy == 3;
    };
    const auto mayBeAxis = [&](int b, const vrBond& bond) {
        const int ends[2] = {bond.GetAtom1(), bond.GetAtom2()};
        // Neighbour counts first: they refuse nearly every bond without the valence lookups.
        for (const int end : ends)
            if (m_adj->GetAtchs(end).Count() != 3)
                return false;
        for (const int end : ends)
            if (val->CoordinationNumber(end) != 3)
                return false;
        int substituted = 0;
        for (const int end : ends) {
            const vrAdj::Atchs& list = m_adj->GetAtchs(end);
            for (int k = 0; k < list.Count(); ++k)
                if (list.Bond(k) != b)
                    substituted += substitutedOrtho(list.Atom(k));
        }
        return substituted >= 3;
    };
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = mol.GetBond(b);
        if (!bond || bond->GetCode() != vrBondCodes::Single || !mayBeAxis(b, *bond) ||
            mol.IsBondAromaticOrGraphicallyDeloc(b))
            continue;
        HinderedBiarylEnvironment env;
        env.m_bond = b;
        env.m_ends[0] = bond->GetAtom1();
        env.m_ends[1] = bond->GetAtom2();
        bool axis = true;
        for (int e = 0; e < 2 && axis; ++e) {
            const int end = env.m_ends[e];
            if (val->CoordinationNumber(end) != 3) {
                axis = false;
                break;
            }
            const vrAdj::Atchs& list = m_adj->GetAtchs(end);
            int n = 0;
            for (int k = 0; k < list.Count(); ++k) {
                if (list.Bond(k) == b)
                    continue;
                if (!mol.IsBondAromaticOrGraphicallyDeloc(list.Bond(k)) || n == 2) {
                    axis = false;
                    break;
                }
                env.m_ortho[2 * e + n++] = list.Atom(k);
            }
            if (n != 2)
                axis = false;
        }
        if (!axis)
            continue;

        env.m_contributingBonds = m_adj->Alpha_BB(b);
        env.m_otherBonds = vrSet(m_numBonds);
        for (int e = 0; e < 2 && axis; ++e) {
            const vrSet common = m_rings->GetAtomsRings(env.m_ortho[2 * e], vrRingInfo::kSSSR) &
                m_rings->GetAtomsRings(env.m_ortho[2 * e + 1], vrRingInfo::kSSSR);
            env.m_rings[e] = common.NextMem(-1);
            if (env.m_rings[e] < 0) {
                axis = false;
                break;
            }
            const vrSet& ringBonds = m_rings->GetRing(env.m_rings[e]).bonds;
            for (int k = 0; k < 2; ++k) {
                const int ortho = env.m_ortho[2 * e + k];
                // The first bond by index that leaves the ring.
                const vrAdj::Atchs& list = m_adj->GetAtchs(ortho);
                int best = -1, bestAtom = -1;
                for (int j = 0; j < list.Count(); ++j)
                    if (!ringBonds.IsMem(list.Bond(j)) && (best < 0 || list.Bond(j) < best)) {
                        best = list.Bond(j);
                        bestAtom = list.Atom(j);
                    }
                env.m_orthoSubstituents[2 * e + k] = bestAtom;
                if (best >= 0)
                    env.m_contributingBonds.SetMem(best);
            }
        }
        if (!axis)
            continue;

        if (m_rings->RingBonds().IsMem(b)) {
            const int ring = m_rings->GetBondsRings(b, vrRingInfo::kSSSR).NextMem(-1);
            if (ring < 0 || m_rings->GetRing(ring).Size() != 7)
                continue;
        }

        Sets().biarylBonds.SetMem(b);
        m_biarylEnvironments[b] = env;
        const vrStereo_Tet_HinderedBiaryl model(mol, env.m_ends[0], b, *this, m_rings);
        LogModelError(model);
        for (int end : env.m_ends) {
            m_atoms.m_codes[Index(end)] = model.GetCode();
            m_atoms.m_interpretations[Index(end)] = vrGStereoInterpretations::HinderedBiaryl;
            if (model.IsDrawnAmbiguously())
                Sets().ambiguousAtoms.SetMem(end);
        }
    }
}

const vrGraphicalStereo::HinderedBiarylEnvironment* vrGraphicalStereo::GetHinderedBiarylEnvironment(int bond) const
{
    const auto it = m_biarylEnvironments.find(bond);
    return it == m_biarylEnvironments.end() ? nullptr : &it->second;
}

vrSet vrGraphicalStereo::GetBondsPossiblyContributingToHinderedBiarylStereo() const
{
    vrSet s(m_numBonds);
    for (const auto& [bond, env] : m_biarylEnvironments)
        if (GetHinderedBiarylBonds().IsMem(bond))
            s += env.m_contributingBonds;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Non-graphical codes

void vrGraphicalStereo::NoteNonGraphicalStereochemistry()
{
    for (int a = 0; a < m_numAtoms; ++a) {
        const vrAtom* atom = m_mol->GetAtom(a);
        if (!atom)
            continue;
        const vrStereoCodeNG ng = atom->GetFlags().GetStereoNG();
        vrStereoCode& c = m_atoms.m_codes[Index(a)];
        if (ng != vrStereoCodesNG::NoValue && c != vrStereoCodes::Incapable && c != ng)
            c = ng;
    }
    for (int b = 0; b < m_numBonds; ++b) {
        const vrBond* bond = m_mol->GetBond(b);
        if (!bond)
            continue;
        // Most bonds carry no stored code: asked first, it spares the ring test.
        const vrStereoCodeNG ng = bond->GetFlags().GetStereoNG();
        if (ng == vrStereoCodesNG::NoValue || m_smallRingCis.IsMem(b))
            continue;
        vrStereoCode& c = m_bonds.m_codes[Index(b)];
        if (c != vrStereoCodes::Incapable && c != ng)
            c = ng;
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

vrStereoCode vrGraphicalStereo::GetRawDoubleBondCode(int bond) const
{
    return bond >= 0 && bond < static_cast<int>(m_rawDoubleBondCodes.size())
        ? static_cast<vrStereoCode>(m_rawDoubleBondCodes[Index(bond)])
        : vrStereoCodes::Unperceived;
}

bool vrGraphicalStereo::IsIncapableAtom_JustFromHighLevel(int atom) const
{
    return GetHydrogenSymmetryAtoms().IsMem(atom) &&
        (m_atoms.m_specified.IsMem(atom) || m_atoms.m_unspecified.IsMem(atom));
}

bool vrGraphicalStereo::IsIncapableBond_JustFromHighLevel(int bond) const
{
    return GetUnreasonableDoubleBonds().IsMem(bond) ||
        (GetHydrogenSymmetryBonds().IsMem(bond) &&
         (m_bonds.m_specified.IsMem(bond) || m_bonds.m_unspecified.IsMem(bond)));
}

vrStereoCode vrGraphicalStereo::GetAtomsStereo_HighLevel(int atom) const
{
    if (atom < 0 || atom >= m_numAtoms)
        return vrStereoCodes::Unperceived;
    return IsIncapableAtom_JustFromHighLevel(atom) ? vrStereoCodes::Incapable : m_atoms.GetCode(atom);
}

vrStereoCode vrGraphicalStereo::GetBondsStereo_HighLevel(int bond) const
{
    if (bond < 0 || bond >= m_numBonds)
        return vrStereoCodes::Unperceived;
    return IsIncapableBond_JustFromHighLevel(bond) ? vrStereoCodes::Incapable : m_bonds.GetCode(bond);
}

vrSet vrGraphicalStereo::GetIncapableAtoms_JustFromHighLevel() const
{
    return GetHydrogenSymmetryAtoms() & (m_atoms.m_specified | m_atoms.m_unspecified);
}

vrSet vrGraphicalStereo::GetIncapableBonds_JustFromHighLevel() const
{
    return (GetHydrogenSymmetryBonds() & (m_bonds.m_specified | m_bonds.m_unspecified)) | GetUnreasonableDoubleBonds();
}

vrSet vrGraphicalStereo::GetIncapableAtoms_HighLevel() const
{
    return GetIncapableAtoms() | GetIncapableAtoms_JustFromHighLevel();
}

vrSet vrGraphicalStereo::GetIncapableBonds_HighLevel() const
{
    return GetIncapableBonds() | GetIncapableBonds_JustFromHighLevel();
}

vrSet vrGraphicalStereo::GetUnspecifiedAtoms_HighLevel() const
{
    return m_atoms.m_unspecified - GetIncapableAtoms_JustFromHighLevel();
}

vrSet vrGraphicalStereo::GetSpecifiedAtoms_HighLevel() const
{
    return m_atoms.m_specified - GetIncapableAtoms_JustFromHighLevel();
}

const vrRingTransit_WithAngles* vrGraphicalStereo::GetRingTransitWithAngles(int ring) const
{
    // A stand-in without perception has no rings and so no walks.
    const int numRings = m_adj ? m_rings->GetNumRings() : 0;
    if (ring < 0 || ring >= numRings)
        return nullptr;
    if (m_ringWalks.empty())
        m_ringWalks.resize(Index(numRings));
    auto& walk = m_ringWalks[Index(ring)];
    if (!walk)
        walk = std::make_unique<vrRingTransit_WithAngles>(*m_mol, ring, qk::CW_CounterClockwise);
    return walk.get();
}

void vrGraphicalStereo::PrefetchTetModelList() const
{
    const char* const list = reinterpret_cast<const char*>(m_tetModels.data());
    const size_t bytes = m_tetModels.size() * sizeof(m_tetModels[0]);
    for (size_t at = 0; at < bytes && at < 1024; at += 64)
        __builtin_prefetch(list + at);
}

void vrGraphicalStereo::PrefetchTetModels() const
{
    const size_t made = m_tetModels.size();
    if (made == 0)
        return;
    const std::unique_ptr<vrStereoModel_Tet>* const models = m_tetModels.data();
    for (const vrSet* centres : {&Atoms().m_specified, &Atoms().m_unspecified})
        for (int a = centres->NextMem(-1); a >= 0 && static_cast<size_t>(a) < made; a = centres->NextMem(a))
            if (const vrStereoModel_Tet* model = models[a].get())
                __builtin_prefetch(model);
}

const vrStereoModel_Tet* vrGraphicalStereo::GetTetModelForAtom(int atom) const
{
    if (m_tetModels.empty())
        m_tetModels.resize(Index(m_numAtoms));
    if (atom < 0 || atom >= m_numAtoms)
        return nullptr;
    auto& model = m_tetModels[Index(atom)];
    if (!model)
        model = ::GetTetModelForAtom(*m_mol, atom, GetAtomsStereo_HighLevel(atom));
    return model.get();
}

// ---------------------------------------------------------------------------------------------
// Free functions

std::unique_ptr<vrStereoModel_Tet> GetTetModelForAtom(const vrMolecule& mol, int atom, vrStereoCode code)
{
    const vrGraphicalStereo* gs = mol.GetGraphicalStereo();
    const vrGStereoInterpretation interpretation = gs->Atoms().GetInterpretation(atom);
    if (interpretation == vrGStereoInterpretations::HinderedBiaryl) {
        const vrSet& axes = gs->GetHinderedBiarylBonds();
        for (int b = axes.NextMem(-1); b >= 0; b = axes.NextMem(b)) {
            const vrBond& bond = *mol.GetBond(b);
            if (bond.GetAtom1() == atom || bond.GetAtom2() == atom)
                return std::make_unique<vrStereo_Tet_HinderedBiaryl>(mol, atom, b, code, *gs, nullptr);
        }
    } else if (interpretation == vrGStereoInterpretations::Cumulene) {
        return std::make_unique<vrStereo_Tet_Cumulenyl>(mol, atom, code, nullptr);
    }
    return std::make_unique<vrStereo_sp3>(mol, atom, code);
}

std::unique_ptr<vrStereoModel_Dbd> GetDbdModelForBond(const vrMolecule& mol, int bond, vrStereoCode code)
{
    if ((mol.GetPerceptionOptions() & vrMolecule::kPerceiveDoubleBondStereo) &&
        mol.GetStereo()->Bonds().GetInterpretation(bond) == vrGStereoInterpretations::Cumulene) {
        const vrAdj* adj = mol.GetAdjInfo();
        vrSet bonds(mol.GetNB());
        bonds.SetMem(bond);
        int ends[2] = {mol.GetBond(bond)->GetAtom1(), mol.GetBond(bond)->GetAtom2()};
        for (;;) {
            int next[2], far[2];
            bool go = true;
            for (int e = 0; e < 2 && go; ++e) {
                const vrAdj::Atchs& list = adj->GetAtchs(ends[e]);
                if (list.Count() != 2) {
                    go = false;
                    break;
                }
                const int k = bonds.IsMem(list.Bond(0)) ? 1 : 0;
                next[e] = list.Bond(k);
                far[e] = list.Atom(k);
                if (bonds.IsMem(next[e]) || mol.GetBond(next[e])->GetCode() != vrBondCodes::Double)
                    go = false;
            }
            if (!go || next[0] == next[1])
                break;
            for (int e = 0; e < 2; ++e) {
                bonds.SetMem(next[e]);
                ends[e] = far[e];
            }
        }
        if (bonds.CountTotalBits() > 1)
            return std::make_unique<vrStereo_Planar_Cumulenyl>(mol, bonds, code);
    }
    return std::make_unique<vrStereo_sp2>(mol, bond, code);
}

vrStereoCode vrGetBondsStereo(const vrMolecule& mol, int bond, vrStereoLevel level)
{
    if (bond < 0 || bond >= mol.GetNB())
        return vrStereoCodes::Unperceived;
    if (level >= 4)
        return mol.GetStereo()->Bonds().GetCode(bond);
    const vrGraphicalStereo* gs = mol.GetGraphicalStereo();
    switch (level) {
    case 0:
        return gs->GetRawDoubleBondCode(bond);
    case 1:
        return gs->GetDrawingOnlyBondCodes()[Index(bond)];
    case 2:
        return gs->Bonds().GetCode(bond);
    default:
        return gs->GetBondsStereo_HighLevel(bond);
    }
}

int vrIsRingTransDoubleBond(const vrMolecule& mol, int bond, vrStereoLevel level, int largest, int ring,
                            vrStereoCodeNG* code)
{
    if (code)
        *code = vrStereoCodesNG::NoValue;
    vrStereo_sp2 model(mol, bond, vrGetBondsStereo(mol, bond, level));
    const vrStereoCode c = model.GetCode();
    if (c != vrStereoCodes::P1 && c != vrStereoCodes::P2)
        return 0;
    const vrRingInfo* rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    vrSet candidates(rings->GetNumRings());
    if (ring >= 0 && ring < rings->GetNumRings())
        candidates.SetMem(ring);
    else if (ring < 0)
        candidates = rings->GetBondsRings(bond, vrRingInfo::kSSSRAndExtended);
    const vrAdj* adj = mol.GetAdjInfo();
    const vrBond& b = *mol.GetBond(bond);
    for (int r = candidates.NextMem(-1); r >= 0; r = candidates.NextMem(r)) {
        const vrRingInfo::vrRing& ringData = rings->GetRing(r);
        if (ringData.Size() > largest)
            continue;
        // The ring atoms next to the bond's ends.
        std::vector<int> beside;
        for (int end : {b.GetAtom1(), b.GetAtom2()}) {
            const vrAdj::Atchs& list = adj->GetAtchs(end);
            for (int k = 0; k < list.Count(); ++k) {
                const int n = list.Atom(k);
                if (n != b.GetAtom1() && n != b.GetAtom2() && ringData.atoms.IsMem(n))
                    beside.push_back(n);
            }
        }
        if (beside.empty())
            continue;
        std::sort(beside.begin(), beside.end());
        const int a1 = beside[0];
        const int a2 = beside.size() > 1 ? beside[1] : beside[0];
        if (model.Relationship(a1, a2) == kvrTrans) {
            if (code)
                *code = c == vrStereoCodes::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1;
            return 1;
        }
    }
    return -1;
}

void vrInstallDrawnStereoPerception()
{
    vrServices::GraphicalStereo().Install(
        [](const vrMolecule& mol) { return std::unique_ptr<vrGraphicalStereo>(new vrGraphicalStereo(mol)); });
}
