#include "vrMolSource.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAromaticityInfo.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrGlobals.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrRingInfo.h"
#include "vrSearchOptions.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"
#include "vrSymmetry.h"
#include "vrTautomerAnalysis.h"
#include "vrTautomericRegion.h"
#include "vrVal.h"

#include <algorithm>
#include <array>

namespace {

// What a plain atom or bond answers to the query-property questions: a query atom or bond with
// nothing set.
const vrSet& EmptyAtomFlexTypes()
{
    static const vrSet empty(vrQueryAtom::kFlexTypeSize);
    return empty;
}

const vrSet& EmptyBondFlexTypes()
{
    static const vrSet empty;
    return empty;
}

constexpr std::pair<int, int> kUnsetPair{kvrUnsetRange, kvrUnsetRange};

const vrQueryAtom* AsQueryAtom(const vrAtom* atom)
{
    return atom && atom->IsQuery() && atom->ObjType() == 2 ? static_cast<const vrQueryAtom*>(atom) : nullptr;
}

const vrQueryBond* AsQueryBond(const vrBond* bond)
{
    return bond && bond->IsQuery() && bond->ObjType() == 6 ? static_cast<const vrQueryBond*>(bond) : nullptr;
}

bool CountsAsCentreMark(vrRxnCenterMark mark) { return mark != 0 && mark != 4 && mark != 7; }

// Marks the bonds of a component, shifted by the offset.
void AddShifted(vrSet& into, const vrSet& from, int offset)
{
    for (int m = from.NextMem(-1); m >= 0; m = from.NextMem(m))
        into.SetMem(m + offset);
}

// A hindered-biaryl model about an axis bond with the slots the search fills itself.
class AxisModel : public vrStereoModel_Axial {
public:
    AxisModel(int centre, const std::array<int, 4>& atoms, const std::array<int, 4>& bonds,
              const std::array<int, 4>& axisAtoms, int axisBond, vrStereoCode code)
        : vrStereoModel_Axial(vrStereoTypes::HinderedBiaryl, centre, code)
        , m_axisBond(axisBond)
    {
        for (int k = 0; k < 4; ++k) {
            m_atoms[k] = atoms[static_cast<size_t>(k)];
            m_bonds[k] = bonds[static_cast<size_t>(k)];
            m_fromAtoms[k] = axisAtoms[static_cast<size_t>(k)];
        }
    }
    bool LookForOrthoStereobonds() const override { return true; }
    int GetAxisBond() const { return m_axisBond; }

private:
    int m_axisBond;
};

}  // namespace

// ---- vrMolOrMstSource ----

vrMolOrMstSource::~vrMolOrMstSource() = default;

void vrMolOrMstSource::FindEndOfCumulene(int& bond, int& end, int& from, int& neighbour1, int& neighbour2, int& bond1,
                                         int& bond2) const
{
    auto farAtom = [&](int b, int a) { return GetAtm1(b) == a ? GetAtm2(b) : GetAtm1(b); };
    if (bond >= 0)
        end = farAtom(bond, from);
    while (bond != -1 && BType(bond) == vrBondCodes::Double) {
        end = farAtom(bond, from);
        const vrSet& bonds = Alpha_AB(end);
        if (bonds.Count() != 2)
            break;
        int other = bonds.NextMem(-1);
        if (other == bond)
            other = bonds.NextMem(other);
        if (BType(other) != vrBondCodes::Double)
            break;
        bond = other;
        from = end;
    }
    if (end < 0)
        return;
    const vrSet& bonds = Alpha_AB(end);
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        if (b == bond)
            continue;
        if (bond1 == -1) {
            bond1 = b;
            neighbour1 = farAtom(b, end);
        } else {
            bond2 = b;
            neighbour2 = farAtom(b, end);
        }
    }
}

std::unique_ptr<vrStereoModel_Tet> vrMolOrMstSource::GetTetModelForAtom(int atom, int axisBond) const
{
    const vrStereoCode code = GetAtomsStereo_ST(atom);
    if (axisBond != -1) {
        const int c = GetAtm1(axisBond);
        const int d = GetAtm2(axisBond);
        auto twoLowest = [&](int end, int other, int* out) {
            out[0] = out[1] = -1;
            const vrSet& neighbours = Alpha_AA(end);
            int k = 0;
            for (int n = neighbours.NextMem(-1); n >= 0 && k < 2; n = neighbours.NextMem(n))
                if (n != other)
                    out[k++] = n;
        };
        int cn[2], dn[2];
        twoLowest(c, d, cn);
        twoLowest(d, c, dn);
        const std::array<int, 4> atoms{cn[0], cn[1], dn[0], dn[1]};
        std::array<int, 4> bonds{};
        for (int k = 0; k < 4; ++k) {
            const int from = k < 2 ? c : d;
            bonds[static_cast<size_t>(k)] =
                atoms[static_cast<size_t>(k)] < 0 ? -1 : FindBond(from, atoms[static_cast<size_t>(k)]);
        }
        return std::make_unique<AxisModel>(c, atoms, bonds, std::array<int, 4>{c, c, d, d}, axisBond, code);
    }

    const vrSet& bonds = Alpha_AB(atom);
    if (bonds.Count() == 2) {
        const int d1 = bonds.NextMem(-1);
        const int d2 = bonds.NextMem(d1);
        int ends[2] = {-1, -1};
        int n[4] = {-1, -1, -1, -1};
        int b[4] = {-1, -1, -1, -1};
        for (int side = 0; side < 2; ++side) {
            int bond = side == 0 ? d1 : d2;
            int from = atom;
            FindEndOfCumulene(bond, ends[side], from, n[2 * side], n[2 * side + 1], b[2 * side], b[2 * side + 1]);
        }
        return std::make_unique<vrStereo_Tet_Cumulenyl>(ends[0], ends[1], n[0], n[1], n[2], n[3], b[0], b[1], b[2],
                                                        b[3], code);
    }

    // The four lowest-numbered bonds, ordered by their far atoms with missing ones last.
    int nb[4] = {-1, -1, -1, -1};
    int bd[4] = {-1, -1, -1, -1};
    int k = 0;
    for (int bond = bonds.NextMem(-1); bond >= 0 && k < 4; bond = bonds.NextMem(bond), ++k) {
        bd[k] = bond;
        nb[k] = GetAtm1(bond) == atom ? GetAtm2(bond) : GetAtm1(bond);
    }
    static constexpr int kNetwork[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (const auto& [i, j] : kNetwork) {
        if (nb[j] != -1 && (nb[i] == -1 || nb[j] < nb[i])) {
            std::swap(nb[i], nb[j]);
            std::swap(bd[i], bd[j]);
        }
    }
    return std::make_unique<vrStereo_sp3>(atom, nb[0], nb[1], nb[2], nb[3], bd[0], bd[1], bd[2], bd[3], code);
}

void vrMolOrMstSource::MakeExplicitHydrogen()
{
    m_asExplicitH.EmptyAndResize(m_numAtoms);
    m_asLoneH.EmptyAndResize(m_numAtoms);
    for (int a = 0; a < m_numAtoms; ++a) {
        if (AType(a) != 1)
            continue;
        m_asExplicitH.SetMem(a);
        if (Natch(a) == 0)
            m_asLoneH.SetMem(a);
    }
}

bool vrMolOrMstSource::IsFeaturelessAtom(int atom) const
{
    return AType(atom) == 6 && ACharge(atom) == 0 && GetRadical(atom) == 0 && Isotope(atom) == 0 &&
        GetIsotopicAbundance(atom) == 0;
}

vrSet vrMolOrMstSource::Alpha_BA(int bond) const
{
    vrSet atoms(m_numAtoms);
    atoms.SetMem(GetAtm1(bond));
    atoms.SetMem(GetAtm2(bond));
    return atoms;
}

vrSet vrMolOrMstSource::Alpha_BB(int bond) const
{
    vrSet bonds(m_numBonds);
    bonds += Alpha_AB(GetAtm1(bond));
    bonds += Alpha_AB(GetAtm2(bond));
    bonds.SetMem(bond, false);
    return bonds;
}

vrSet vrMolOrMstSource::Alpha_AA(const vrSet& atoms) const
{
    vrSet result(m_numAtoms);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        result += Alpha_AA(a);
    return result;
}

vrSet vrMolOrMstSource::Alpha_AB(const vrSet& atoms) const
{
    vrSet result(m_numBonds);
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        result += Alpha_AB(a);
    return result;
}

vrSet vrMolOrMstSource::Alpha_BA(const vrSet& bonds) const
{
    vrSet result(m_numAtoms);
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        result += Alpha_BA(b);
    return result;
}

vrSet vrMolOrMstSource::Alpha_BB(const vrSet& bonds) const
{
    vrSet result(m_numBonds);
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        result += Alpha_BB(b);
    return result;
}

vrSet vrMolOrMstSource::GetAtomsInAtomsFrag(int atom) const
{
    vrSet result(m_numAtoms);
    vrSet frontier(m_numAtoms);
    frontier.SetMem(atom);
    while (!frontier.IsEmpty()) {
        for (int a = frontier.NextMem(-1); a >= 0; a = frontier.NextMem(a)) {
            result.SetMem(a);
            for (int k = 0; k < Natch(a); ++k) {
                const int n = Aatch(a, k);
                if (!result.IsMem(n))
                    frontier.SetMem(n);
            }
            frontier.SetMem(a, false);
        }
    }
    return result;
}

bool vrMolOrMstSource::IsIntermediateAtom(int atom) const
{
    return ReactantAtoms().IsMem(atom) && ProductAtoms().IsMem(atom);
}

// ---- vrMolSource: loading ----

vrMolSource::~vrMolSource() { DeallocateLastMol(); }

void vrMolSource::DeallocateLastMol()
{
    m_kekuleForm.reset();
    if (m_ownsMolecule)
        delete m_loaded;
    m_molecule = nullptr;
    m_loaded = nullptr;
    m_ownsMolecule = false;
    m_isRxn = false;
    m_adj = nullptr;
    m_val = nullptr;
    m_alf = nullptr;
    for (int k = 0; k < m_componentAtoms.Count(); ++k)
        m_componentAtoms[k].clear();
}

void vrMolSource::UseMol(const vrMoleculeOrReaction& object, bool useInPlace, const vrSearchOptions& options,
                         bool tetStereoOfInterest, unsigned short version)
{
    DeallocateLastMol();
    const auto* reaction = dynamic_cast<const vrReaction*>(&object);
    if (reaction) {
        if (!reaction->AreCentersPerceived())
            const_cast<vrReaction*>(reaction)->GenerateCtrInfo(0, version, nullptr);
        m_ownsMolecule = true;
        auto merged = std::make_unique<vrMolecule>();
        m_componentAtoms.Resize(reaction->GetComponentCount(), reaction->GetNA(), true);
        int offset = 0;
        for (int k = 0; k < reaction->GetComponentCount(); ++k) {
            vrMolecule* component = reaction->GetComponent(k);
            m_componentAtoms[k].clear();
            if (component->GetNA() > 0)
                m_componentAtoms[k].FillRange(offset, offset + component->GetNA() - 1);
            merged->Merge(*component, 0);
            offset += component->GetNA();
        }
        m_loaded = merged.release();
    } else {
        const auto& mol = dynamic_cast<const vrMolecule&>(object);
        m_ownsMolecule = !useInPlace;
        m_loaded = useInPlace ? &mol : mol.Clone(0);
        m_componentAtoms.Resize(0, 0, true);
    }
    // Data versions before 48 read delocalized bonds as aromatic, whatever their ring.
    if (version >= 48)
        m_kekuleForm = vrIdentityForm(*m_loaded);
    m_molecule = m_kekuleForm ? m_kekuleForm.get() : m_loaded;

    // The stereo perception is made when a question needs it: most searches ask none.
    m_isRxn = reaction != nullptr;
    m_adj = m_molecule->GetAdjInfo();
    m_val = m_molecule->GetValenceInfo();
    m_alf = m_molecule->GetAlphaInfo(false);
    m_numAtoms = m_molecule->GetNA();
    m_numBonds = m_molecule->GetNB();
    m_specialAtomSets.reset();

    if (reaction) {
        m_asReactant.EmptyAndResize(m_numAtoms);
        m_asProduct.EmptyAndResize(m_numAtoms);
        m_asRxnCtrOverall.EmptyAndResize(m_numAtoms);
        m_bsRxnCtrOverall.EmptyAndResize(m_numBonds);
        m_mappedPairs.clear();

        const int count = reaction->GetComponentCount();
        std::vector<int> atomOffsets(static_cast<size_t>(count));
        std::vector<int> bondOffsets(static_cast<size_t>(count));
        int atomOffset = 0, bondOffset = 0;
        for (int k = 0; k < count; ++k) {
            const vrMolecule* component = reaction->GetComponent(k);
            atomOffsets[static_cast<size_t>(k)] = atomOffset;
            bondOffsets[static_cast<size_t>(k)] = bondOffset;
            const int na = component->GetNA();
            if (na > 0) {
                if (reaction->IsReactant(component))
                    m_asReactant.FillRange(atomOffset, atomOffset + na - 1);
                if (reaction->IsProduct(component))
                    m_asProduct.FillRange(atomOffset, atomOffset + na - 1);
            }
            for (int b = 0; b < component->GetNB(); ++b) {
                const vrBond* bond = component->GetBond(b);
                if (bond && CountsAsCentreMark(bond->GetRxnCenter()))
                    m_bsRxnCtrOverall.SetMem(bondOffset + b);
            }
            atomOffset += na;
            bondOffset += component->GetNB();
        }

        if (!reaction->AreCentersPerceived())
            const_cast<vrReaction*>(reaction)->PerceiveReactionCentersAsNeeded(0, 0, nullptr);
        for (const vrReaction::OneReactionCenter& centre : reaction->GetCenters()) {
            const vrMolecule* r = centre.m_reactant.m_component;
            const vrMolecule* p = centre.m_product.m_component;
            if (version <= 75 && (reaction->IsIntermed(r) || reaction->IsIntermed(p)))
                continue;
            const int rk = reaction->ComponentIndex(r);
            const int pk = reaction->ComponentIndex(p);
            if (rk < 0 || pk < 0)
                continue;
            vrAbasMappedPair pair;
            pair.m_reactantComponent = static_cast<unsigned>(rk + 1);
            pair.m_productComponent = static_cast<unsigned>(pk + 1);
            pair.m_noGo = centre.m_noGo;
            pair.m_asReactant.EmptyAndResize(m_numAtoms);
            pair.m_asProduct.EmptyAndResize(m_numAtoms);
            AddShifted(pair.m_asReactant, centre.m_reactant.m_atoms, atomOffsets[static_cast<size_t>(rk)]);
            AddShifted(pair.m_asProduct, centre.m_product.m_atoms, atomOffsets[static_cast<size_t>(pk)]);
            pair.m_bondMarks.assign(static_cast<size_t>(m_numBonds), 0);
            for (const auto& [half, k] : {std::pair{&centre.m_reactant, rk}, std::pair{&centre.m_product, pk}}) {
                const int base = bondOffsets[static_cast<size_t>(k)];
                for (size_t b = 0; b < half->m_marks.size(); ++b)
                    if (base + static_cast<int>(b) < m_numBonds)
                        pair.m_bondMarks[static_cast<size_t>(base) + b] = half->m_marks[b];
            }
            m_asRxnCtrOverall += pair.m_asReactant;
            m_asRxnCtrOverall += pair.m_asProduct;
            for (int b = 0; b < m_numBonds; ++b)
                if (CountsAsCentreMark(pair.m_bondMarks[static_cast<size_t>(b)]))
                    m_bsRxnCtrOverall.SetMem(b);
            m_mappedPairs.push_back(std::move(pair));
        }

        // Components of a step without products (or without reactants) get pairs of their own.
        auto lonePair = [&](const vrMolecule* component, bool reactantSide, bool noGo) {
            const int k = reaction->ComponentIndex(component);
            if (k < 0)
                return;
            vrAbasMappedPair pair;
            (reactantSide ? pair.m_reactantComponent : pair.m_productComponent) = static_cast<unsigned>(k + 1);
            pair.m_noGo = noGo;
            pair.m_asReactant.EmptyAndResize(m_numAtoms);
            pair.m_asProduct.EmptyAndResize(m_numAtoms);
            pair.m_bondMarks.assign(static_cast<size_t>(m_numBonds), 0);
            const int base = bondOffsets[static_cast<size_t>(k)];
            for (int b = 0; b < component->GetNB(); ++b) {
                const vrBond* bond = component->GetBond(b);
                pair.m_bondMarks[static_cast<size_t>(base + b)] = bond ? bond->GetRxnCenter() : 0;
            }
            m_mappedPairs.push_back(std::move(pair));
        };
        auto isEmpty = [](const vrReactionUnit* unit) { return !unit || unit->IsEmpty(); };
        for (const auto& step : reaction->GetSteps()) {
            if (isEmpty(step->GetProducts())) {
                for (const vrReactionUnit* unit :
                     {step->GetReactants(), step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()})
                    if (unit)
                        for (const vrMolecule* m : unit->GetMolecules())
                            lonePair(m, true, step->IsNoGo());
            }
            if (isEmpty(step->GetReactants()))
                for (const vrMolecule* m :
                     step->GetProducts() ? step->GetProducts()->GetMolecules() : std::vector<vrMolecule*>{})
                    lonePair(m, false, step->IsNoGo());
        }
    }

    // The valence data list the hydrogen atoms already: no walk over every atom.
    if (m_val) {
        m_asExplicitH = m_val->HydrogenAtoms();
        m_asExplicitH.Resize(m_numAtoms);
        m_asLoneH.EmptyAndResize(m_numAtoms);
        for (int h = m_asExplicitH.NextMem(-1); h >= 0; h = m_asExplicitH.NextMem(h))
            if (m_adj->GetAtchs(h).Count() == 0)
                m_asLoneH.SetMem(h);
    } else {
        MakeExplicitHydrogen();
    }

    // Relative stereo, component by component with the same atom offsets as the merge.
    m_asRelStereo.EmptyAndResize(m_numAtoms);
    m_asBondRelStereo.EmptyAndResize(m_numAtoms);
    const int racemic = options.Has(vrSearchOptions::m_fChiralFlag) ? 1 : -1;
    const int relative = options.Has(vrSearchOptions::m_fRelativeTetStereo) && tetStereoOfInterest ? 1 : -1;
    // An atom is relative or racemic by its enhanced stereo type or by these options alone: a
    // component without such a type needs no stereo perception here.
    auto mayHoldRelative = [&](const vrMolecule& c) {
        if (racemic == 1 || relative == 1)
            return true;
        for (int a = 0; a < c.GetNA(); ++a) {
            const vrAtom* atom = c.GetAtom(a);
            const vrEnhancedStereoType type = atom ? atom->GetEnhancedStereoType() : vrEnhancedStereo::Unspecified;
            if (type == vrEnhancedStereo::Or || type == vrEnhancedStereo::And)
                return true;
        }
        return false;
    };
    int offset = 0;
    for (const vrMolecule* c = object.GetNextComponent(nullptr); c; c = object.GetNextComponent(c)) {
        if (!mayHoldRelative(*c)) {
            offset += c->GetNA();
            continue;
        }
        const vrStereo* stereo = c->GetNA() > 0 ? c->GetStereo() : nullptr;
        for (int a = 0; a < c->GetNA(); ++a) {
            // The perceived code first: most atoms are no centre, and it is the cheaper test.
            const vrStereoCode code = stereo ? stereo->Atoms().GetCode(a) : vrStereoCodes::Unperceived;
            if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2)
                continue;
            const int flag = vrGetRelativeStereoForAtom(*c, a, racemic, relative);
            if (flag != 3 && flag != 4)
                continue;
            (flag == 3 ? m_asBondRelStereo : m_asRelStereo).SetMem(offset + a);
        }
        offset += c->GetNA();
    }

    if (options.Has(vrSearchOptions::m_fTautomeric)) {
        m_asTautomeric.EmptyAndResize(m_numAtoms);
        vrTautomerAnalysis* analysis = m_molecule->GetTautomerAnalysis(true);
        analysis->IdentifyTautomericRegions();
        m_bsTautomeric = analysis->AllTautomericBonds();
        if (vrGlob().m_searchTautomerRegions) {
            for (const vrTautomericRegion& region : analysis->GetTautomericRegions())
                m_asTautomeric += region.m_asFocal;
            m_bsTautomericNonRing = Alpha_AB(m_asTautomeric) - m_molecule->GetRingInfo(0)->RingBonds();
        } else {
            m_bsTautomericNonRing.EmptyAndResize(m_numBonds);
        }
    }
}

// ---- vrMolSource: data questions ----

bool vrMolSource::HasChiralFlag() const { return m_molecule->GetFlags().IsSet(vrMolFlags::Chiral); }

int vrMolSource::FindBond(int atom1, int atom2) const { return m_adj->FindBond(atom1, atom2); }

bool vrMolSource::AIsInRing(int atom) const { return m_molecule->GetRingInfo(0)->RingAtoms().IsMem(atom); }

bool vrMolSource::BIsInRing(int bond) const { return m_molecule->GetRingInfo(0)->RingBonds().IsMem(bond); }

bool vrMolSource::BIsAromatic(int bond) const { return m_molecule->IsBondAromaticOrGraphicallyDeloc(bond); }

vrSet vrMolSource::GetCyclicallyAlternatingBonds() const { return m_molecule->GetCyclicallyAlternatingBonds(true); }

bool vrMolSource::HasAStereo() const { return !m_molecule->GetStereo()->Atoms().m_capable.IsEmpty(); }

bool vrMolSource::HasBStereo() const { return !m_molecule->GetStereo()->Bonds().m_capable.IsEmpty(); }

int vrMolSource::GetAtm1(int bond) const { return m_molecule->GetBond(bond)->GetAtom1(); }

int vrMolSource::GetAtm2(int bond) const { return m_molecule->GetBond(bond)->GetAtom2(); }

vrSetRow vrMolSource::Alpha_AA(int atom) const
{
    return IsAtomIndex(atom) ? m_alf->AtomsOfAtoms()[atom] : vrSetRow(vrSet::kNullSet);
}

vrSetRow vrMolSource::Alpha_AB(int atom) const
{
    return IsAtomIndex(atom) ? m_alf->BondsOfAtoms()[atom] : vrSetRow(vrSet::kNullSet);
}

vrSet vrMolSource::JoiningBonds(const vrSet& atoms) const { return m_adj->JoiningBonds(atoms); }

vrSet vrMolSource::Path_AA(int atom, const vrSet& excludedAtoms) const { return m_adj->Path_AA(atom, excludedAtoms); }

vrSet vrMolSource::Path_BB(int bond, const vrSet& excludedBonds) const { return m_adj->Path_BB(bond, excludedBonds); }

int vrMolSource::AType(int atom) const { return m_molecule->GetAtom(atom)->GetElement(); }

int vrMolSource::ACharge(int atom) const { return m_molecule->GetAtom(atom)->GetCharge(); }

int vrMolSource::Natch(int atom) const { return m_adj->GetAtchs(atom).Count(); }

int vrMolSource::Aatch(int atom, int k) const { return m_adj->GetAtchs(atom).Atom(k); }

int vrMolSource::BType(int bond) const { return m_molecule->GetBond(bond)->GetCode(); }

int vrMolSource::GetRadical(int atom) const { return m_molecule->GetAtom(atom)->GetRadical(); }

int vrMolSource::Isotope(int atom) const { return m_molecule->GetAtom(atom)->GetMassNumber(); }

int vrMolSource::GetIsotopicAbundance(int atom) const { return m_molecule->GetAtom(atom)->GetAbundance(); }

vrStereoCode vrMolSource::GetAtomsStereo_ST(int atom) const
{
    if (!IsAtomIndex(atom))
        return vrStereoCodes::Unperceived;
    return m_molecule->GetStereo()->Atoms().GetCode(atom);
}

vrStereoCode vrMolSource::GetBondsStereo_ST(int bond) const
{
    if (!IsBondIndex(bond))
        return vrStereoCodes::Unperceived;
    return m_molecule->GetStereo()->Bonds().GetCode(bond);
}

vrStereoCode vrMolSource::GetBondsStereo_GS(int bond) const
{
    if (!IsBondIndex(bond))
        return vrStereoCodes::Unperceived;
    return m_molecule->GetGraphicalStereo()->Bonds().GetCode(bond);
}

int vrMolSource::GetEnhancedStereoType(int atom) const { return m_molecule->GetAtom(atom)->GetEnhancedStereoType(); }

int vrMolSource::GetEnhancedStereoGroupNum(int atom) const
{
    return m_molecule->GetAtom(atom)->GetEnhancedStereoGroup();
}

int vrMolSource::GetValence(int atom) const { return m_val->NumImplicitHydrogens(atom) + m_val->SumOfBondOrders(atom); }

const std::string* vrMolSource::GetLabel(int atom) const { return &m_molecule->GetAtom(atom)->GetLabel(); }

const vrSet& vrMolSource::GetAtomsFlexTypes(int atom) const
{
    const vrQueryAtom* q = AsQueryAtom(m_molecule->GetAtom(atom));
    return q ? q->GetFlexType() : EmptyAtomFlexTypes();
}

const vrSet& vrMolSource::GetBondsFlexTypes(int bond) const
{
    const vrQueryBond* q = AsQueryBond(m_molecule->GetBond(bond));
    return q ? q->GetFlexType() : EmptyBondFlexTypes();
}

const vrPoint3D& vrMolSource::GetCoordinates(int atom) const { return m_molecule->GetAtom(atom)->GetPos(); }

bool vrMolSource::IsSimpleHydrogen(int atom) const { return m_molecule->GetAtom(atom)->IsSimpleHydrogen(); }

int vrMolSource::GetAtomsObjectType(int atom) const { return m_molecule->GetAtom(atom)->ObjType(); }

bool vrMolSource::IsVariableAtom(int atom) const { return m_molecule->GetAtom(atom)->IsVariableAtom(); }

void vrMolSource::AreAtomsFeatureless(std::vector<int>& featureless) const
{
    if (featureless.size() < static_cast<size_t>(m_numAtoms))
        featureless.resize(static_cast<size_t>(m_numAtoms), 0);
    for (int a = 0; a < m_numAtoms; ++a)
        featureless[static_cast<size_t>(a)] = IsAtomFeatureless(a) ? 1 : 0;
}

bool vrMolSource::IsAtomFeatureless(int atom) const
{
    // Read from the atom itself: five virtual reads per atom cost more than the test.
    const vrAtom& a = *m_molecule->GetAtom(atom);
    return a.GetElement() == 6 && a.GetCharge() == 0 && a.GetRadical() == 0 && a.GetMassNumber() == 0 &&
        a.GetAbundance() == 0 && a.GetValenceOverride() == 0;
}

const vrSet& vrMolSource::AtomsWithMultipleBonds() const { return m_molecule->GetPD()->atomsInNonSingleBonds; }

std::pair<int, int> vrMolSource::LinkNodeRepeatCount(int atom) const
{
    const vrQueryAtom* q = AsQueryAtom(m_molecule->GetAtom(atom));
    return q ? std::pair{q->GetRepeatCountMin(), q->GetRepeatCountMax()} : kUnsetPair;
}

std::pair<int, int> vrMolSource::GetRingBondCount(int atom) const
{
    const vrQueryAtom* q = AsQueryAtom(m_molecule->GetAtom(atom));
    return q ? std::pair{q->GetRingBondCountMin(), q->GetRingBondCountMax()} : kUnsetPair;
}

std::pair<int, int> vrMolSource::GetSubCountRange(int atom) const
{
    const vrQueryAtom* q = AsQueryAtom(m_molecule->GetAtom(atom));
    return q ? std::pair{q->GetSubstituentCountMin(), q->GetSubstituentCountMax()} : kUnsetPair;
}

std::pair<int, int> vrMolSource::GetHCountRange(int atom) const
{
    const vrQueryAtom* q = AsQueryAtom(m_molecule->GetAtom(atom));
    return q ? std::pair{q->GetHCountMin(), q->GetHCountMax()} : kUnsetPair;
}

int vrMolSource::GetUnsaturation(int atom) const
{
    const vrQueryAtom* q = AsQueryAtom(m_molecule->GetAtom(atom));
    return q ? q->GetUnsaturation() : 0;
}

int vrMolSource::GetBondTopology(int bond) const
{
    const vrQueryBond* q = AsQueryBond(m_molecule->GetBond(bond));
    return q ? q->GetTopology() : 0;
}

const std::vector<vrConstraint>& vrMolSource::Get3dConstraints() const { return m_molecule->GetConstraints(); }

const std::vector<vrTautomericRegion>& vrMolSource::GetTautomericRegions() const
{
    return m_molecule->GetTautomerAnalysis(true)->GetTautomericRegions();
}

const vrMoleculePropertyList& vrMolSource::GetMoleculeProperties() const { return m_molecule->GetProperties(); }

vrSet vrMolSource::GetSymmetricallyRedundantAtoms() const
{
    return m_molecule->GetSymmetry(0, vrSymCanVers::kDefaultVersion)->ComputeRedundantAtoms(true);
}

int vrMolSource::NumFrags() const { return m_adj->GetFragInfo()->GetNumFrags(); }

bool vrMolSource::HasStoichiometry() const { return m_molecule->HasStoichiometry(); }

double vrMolSource::GetStoichiometryOfAtom(int atom) const { return m_adj->GetFragInfo()->GetAtomsStoichiometry(atom); }

int vrMolSource::GetComponentOfAtom(int atom) const
{
    for (int k = 0; k < m_componentAtoms.Count(); ++k)
        if (m_componentAtoms[k].IsMem(atom))
            return k;
    return -1;
}

vrSet vrMolSource::GetAtomsInAtomsComponent(int atom) const
{
    const int k = GetComponentOfAtom(atom);
    return k < 0 ? vrSet::kNullSet : m_componentAtoms[k];
}

const vrMoleculeOrReaction* vrMolSource::ProduceMoleculeOrReaction() const { return m_loaded; }

int vrMolSource::TotalNumHydrogens(int atom) const
{
    const unsigned char h = m_val->GetHydrogenByte(atom);
    return (h & 0xF) + (h >> 4);
}

int vrMolSource::NumImplicitHydrogens(int atom) const { return m_val->NumImplicitHydrogens(atom); }

bool vrMolSource::IsAromatic(int atom) const
{
    const vrSet& aromatic = m_molecule->GetAromaticBonds();
    return IsAtomIndex(atom) && Alpha_AB(atom).Intersects(aromatic);
}

bool vrMolSource::IsPolymerBead(int atom) const
{
    const vrAtom* a = m_molecule->GetAtom(atom);
    return (a->GetElement() == 243 || a->GetElement() == 244) && a->GetLabel() == "[@]";
}

const AbasSpecialAtomSets& vrMolSource::ConstructSpecialAtomSetsIfNecessary() const
{
    if (!m_specialAtomSets)
        m_specialAtomSets = std::make_unique<AbasSpecialAtomSets>(m_molecule, nullptr, 0);
    return *m_specialAtomSets;
}

bool vrMolSource::IsEWG(int atom) const { return ConstructSpecialAtomSetsIfNecessary().IsEWG(atom); }

bool vrMolSource::IsEDG(int atom) const { return ConstructSpecialAtomSetsIfNecessary().IsEDG(atom); }

bool vrMolSource::IsAlkyl(int attachment, int substituent) const
{
    return ConstructSpecialAtomSetsIfNecessary().IsAlkyl(attachment, substituent);
}

bool vrMolSource::IsAliphatic(int attachment, int substituent) const
{
    return ConstructSpecialAtomSetsIfNecessary().IsAliphatic(attachment, substituent);
}

// ---- Targets ----

Target_Common::~Target_Common() = default;

bool Target_Common::UseMol_Target(const vrMoleculeOrReaction&, bool, const vrSearchOptions&, bool, bool, unsigned short,
                                  bool)
{
    return false;
}

bool Target_Common::UseMst_Target(const vrAbasTargetInfo&, const vrSearchOptions&, bool, bool, bool) { return false; }

namespace {

// What vrMolSource::UseMol reads besides the molecule: a source made with the same is the same.
struct SharedTarget {
    const vrMoleculeOrReaction* object;
    bool chiralFlag;
    bool relativeTetStereo;
    bool tautomeric;
    bool tetStereoOfInterest;
    unsigned short version;
    std::shared_ptr<vrMolOrMstSource> source;

    bool Serves(const SharedTarget& other) const
    {
        return object == other.object && chiralFlag == other.chiralFlag &&
            relativeTetStereo == other.relativeTetStereo && tautomeric == other.tautomeric &&
            tetStereoOfInterest == other.tetStereoOfInterest && version == other.version;
    }
};

// The molecules of the live scopes of this thread, and the sources made for them.
thread_local std::vector<const vrMoleculeOrReaction*> tSharedObjects;
thread_local std::vector<SharedTarget> tSharedTargets;

}  // namespace

vrSharedTargetScope::vrSharedTargetScope(const vrMoleculeOrReaction& target)
    : m_target(&target)
{
    tSharedObjects.push_back(m_target);
}

vrSharedTargetScope::~vrSharedTargetScope()
{
    tSharedObjects.erase(std::find(tSharedObjects.begin(), tSharedObjects.end(), m_target));
    if (std::find(tSharedObjects.begin(), tSharedObjects.end(), m_target) == tSharedObjects.end())
        std::erase_if(tSharedTargets, [this](const SharedTarget& made) { return made.object == m_target; });
}

bool Target_Mol::UseMol_Target(const vrMoleculeOrReaction& object, bool useInPlace, const vrSearchOptions& options,
                               bool tetStereoOfInterest, bool dbStereoOfInterest, unsigned short version,
                               bool needUnsaturatedAtoms)
{
    m_source.reset();
    // A reaction is merged into a molecule of its own, and a copy is the source's own: only a
    // molecule searched in place is shared.
    const bool shareable = useInPlace && !tSharedObjects.empty() &&
        std::find(tSharedObjects.begin(), tSharedObjects.end(), &object) != tSharedObjects.end() &&
        !dynamic_cast<const vrReaction*>(&object);
    SharedTarget wanted{&object,
                        options.Has(vrSearchOptions::m_fChiralFlag),
                        options.Has(vrSearchOptions::m_fRelativeTetStereo),
                        options.Has(vrSearchOptions::m_fTautomeric),
                        tetStereoOfInterest,
                        version,
                        nullptr};
    if (shareable)
        for (const SharedTarget& made : tSharedTargets)
            if (made.Serves(wanted))
                m_source = made.source;
    if (!m_source) {
        auto source = std::make_unique<vrMolSource>();
        source->UseMol(object, useInPlace, options, tetStereoOfInterest, version);
        m_source = std::move(source);
        if (shareable) {
            wanted.source = m_source;
            tSharedTargets.push_back(std::move(wanted));
        }
    }
    InitializeAfterGainTarget(options, tetStereoOfInterest, dbStereoOfInterest, needUnsaturatedAtoms);
    return true;
}

void Target_Common::InitializeAfterGainTarget(const vrSearchOptions& options, bool tetStereoOfInterest,
                                              bool dbStereoOfInterest, bool needUnsaturatedAtoms)
{
    const vrMolOrMstSource& source = *m_source;
    const unsigned short version = source.GetTargetVersion();
    if (source.IsRxn() && (version > 75 || (version > 10 && version <= 75)) &&
        options.Has(vrSearchOptions::m_fExact | vrSearchOptions::m_fReactionCenters)) {
        if (version > 75)
            m_reactantsAndProductsApart = true;
        else
            m_reactantsAndProductsApart = !source.ReactantAtoms().Contains(source.ProductAtoms()) &&
                !source.ProductAtoms().Contains(source.ReactantAtoms());
    } else {
        m_reactantsAndProductsApart = false;
    }
    if (tetStereoOfInterest || dbStereoOfInterest || options.m_tetLogic.IsLiteral() || options.m_dbLogic.IsLiteral())
        MakeStereoT(options);
    if (needUnsaturatedAtoms)
        MakeUnsaturatedAtoms();
}

void Target_Common::MakeStereoT(const vrSearchOptions& options)
{
    const vrMolOrMstSource& source = *m_source;
    m_asStereoOfInterest.EmptyAndResize(source.m_numAtoms);
    m_bsStereoOfInterest.EmptyAndResize(source.m_numBonds);
    m_bsTwoHydrogenEndDB.EmptyAndResize(source.m_numBonds);
    bool atomCodeOfInterest[4], bondCodeOfInterest[4];
    for (int i = 0; i < 4; ++i) {
        atomCodeOfInterest[i] = !options.m_tetLogic.QueryMatchesTarget(3, i);
        bondCodeOfInterest[i] = !options.m_dbLogic.QueryMatchesTarget(3, i);
    }
    const bool tautomeric = options.Has(vrSearchOptions::m_fTautomeric);
    const int lowestAtomCode = tautomeric && options.Has(vrSearchOptions::m_fExact) ? 1 : 0;
    for (int a = 0; a < source.m_numAtoms; ++a) {
        const vrStereoCode code = source.GetAtomsStereo_ST(a);
        if (code >= lowestAtomCode && code <= 3 && atomCodeOfInterest[code])
            m_asStereoOfInterest.SetMem(a);
    }
    for (int b = 0; b < source.m_numBonds; ++b) {
        if (tautomeric && source.m_bsTautomeric.IsMem(b))
            continue;
        const vrStereoCode code = source.GetBondsStereo_ST(b);
        if (code >= 0 && code <= 3 && bondCodeOfInterest[code])
            m_bsStereoOfInterest.SetMem(b);
        if (source.BType(b) == vrBondCodes::Double && code == 0) {
            for (int end : {source.GetAtm1(b), source.GetAtm2(b)}) {
                const int total = source.TotalNumHydrogens(end);
                if (total == 2 && total - source.NumImplicitHydrogens(end) > 0) {
                    m_bsTwoHydrogenEndDB.SetMem(b);
                    break;
                }
            }
        }
    }
}

void Target_Common::MakeUnsaturatedAtoms()
{
    const vrMolOrMstSource& source = *m_source;
    m_asUnsaturated.EmptyAndResize(source.m_numAtoms);
    for (int b = 0; b < source.m_numBonds; ++b) {
        if (source.BType(b) > vrBondCodes::Single) {
            m_asUnsaturated.SetMem(source.GetAtm1(b));
            m_asUnsaturated.SetMem(source.GetAtm2(b));
        }
    }
}
