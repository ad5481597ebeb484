#include "vrSuperatomExpansion.h"

#include "qkRandom.h"
#include "qkRealNum.h"
#include "vrCircularlyOrderedSubstituents.h"
#include "vrGeometry.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrRenumberingMap.h"
#include "vrStereo.h"
#include "vrStereoUtilities.h"
#include "vrSuperatom.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <numbers>
#include <stdexcept>

namespace {

constexpr int kSuperatomType = vrSuperatom::kType;
constexpr double kSuperatomTwoPi = 2.0 * std::numbers::pi;
constexpr double kSpread = 100.0;
constexpr vrGStereoCode kWavyCut = 9;

int FirstSuperatom(const vrMolecule& mol)
{
    for (int i = 0; i < mol.GetNA(); ++i)
        if (const vrAtom* a = mol.GetAtom(i); a && a->GetElement() == kSuperatomType)
            return i;
    return -1;
}

// Entry v of the caller's map becomes the expansion's new index for v.
void Compose(std::vector<int>* map, const std::vector<int>& step)
{
    if (!map)
        return;
    if (map->empty())
        *map = step;
    else
        vrRemap_Vectors_Referent_usingVec(*map, step, -1);
}

// Spreads atoms that all sit at one place, so that no two coincide.
void SpreadSuperatom(vrMolecule& inner)
{
    qkRandom random(static_cast<std::uint32_t>(std::time(nullptr)), 0, 20);
    double sign = -1.0;
    for (int j = 0; j < inner.GetNA(); ++j) {
        vrAtom* atom = inner.GetAtom(j);
        if (!atom)
            continue;
        const int r1 = random();
        const int r2 = random();
        atom->GetPos().x = kSpread * j + r1;
        atom->GetPos().y = r2 + kSpread * j * sign;
        sign = -sign;
    }
}

// Lays the inner molecule out at the superatom's place, scaled to the outer bond length, the
// first link's anchor where the superatom was and its connection point along the outer bond.
void Place(const vrMolecule& outer, int s, const vrSuperatom& super, vrMolecule& inner)
{
    if (inner.GetNA() == 1) {
        if (vrAtom* only = inner.GetAtom(0))
            only->SetPos(super.GetPos());
        return;
    }
    const double a = outer.GetAvgBondLength(nullptr, k2Dimensions);
    double g = inner.GetAvgBondLength(nullptr, k2Dimensions);
    if (g <= 2 * qkRealNum::SMALL_VALUE) {
        SpreadSuperatom(inner);
        g = kSpread;
    }
    if (!(a > qkRealNum::SMALL_VALUE && g > qkRealNum::SMALL_VALUE))
        return;
    inner.Scale(a / g, nullptr);
    if (super.GetLinks().empty())
        return;
    const vrSuperatom::Link& link = super.GetLinks().front();
    const int n = link.internalAnchor;
    if (n < 0 || n >= inner.GetNA() || !inner.GetAtom(n))
        return;
    vrTranslate(inner, super.GetPos() - inner.GetAtom(n)->GetPos(), nullptr);
    const int c = link.internalConnection;
    const int e = link.externalConnection;
    if (c < 0 || c >= inner.GetNA() || !inner.GetAtom(c) || e < 0 || e >= outer.GetNA() || !outer.GetAtom(e))
        return;
    double turn = vrAtoA_Angle(outer, s, e) - vrAtoA_Angle(inner, n, c);
    if (turn < 0)
        turn += kSuperatomTwoPi;
    const vrPoint3D& pivot = inner.GetAtom(n)->GetPos();
    vrRotate_Z(inner, vrPoint2D(pivot.x, pivot.y), turn, nullptr);
}

// The structure-layout hook tidies the expanded atoms where they meet the rest.
void AdjustLayout(vrMolecule& mol, const vrSet& expanded)
{
    vrSet atoms(mol.GetNA());
    vrSet bonds(mol.GetNB());
    for (int j = 0; j < mol.GetNB(); ++j) {
        const vrBond* bond = mol.GetBond(j);
        if (!bond)
            continue;
        const int a1 = bond->GetAtom1();
        const int a2 = bond->GetAtom2();
        const bool in1 = a1 < expanded.Size() && expanded.IsMem(a1);
        const bool in2 = a2 < expanded.Size() && expanded.IsMem(a2);
        if (in1 != in2) {
            atoms.SetMem(in1 ? a1 : a2);
            bonds.SetMem(j);
        } else if (in1 && mol.GetAtom(a1) && mol.GetAtom(a2) &&
                   mol.GetAtom(a1)->GetPos() == mol.GetAtom(a2)->GetPos()) {
            atoms.SetMem(a1);
            atoms.SetMem(a2);
            bonds.SetMem(j);
        }
    }
    if (vrMolecule* laidOut = vrVarnesse::pSdg(mol, 3, &atoms, &bonds, kvrErrDiscard, mol.GetTimeout())) {
        mol.Swap(*laidOut);
        delete laidOut;
    }
}

// Whether the inner molecule's stereo perception gives a link's anchor, or a bond at it, a
// configuration (or leaves one unperceived): then the anchor's neighbour order matters.
bool AnchorsCarryStereo(const vrMolecule& inner, const std::vector<vrSuperatom::Link>& links)
{
    const vrStereo& stereo = *inner.GetStereo();
    const auto matters = [](vrStereoCode code) {
        return code != vrStereoCodes::Incapable && code != vrStereoCodes::Unspecified;
    };
    for (const vrSuperatom::Link& link : links) {
        const int anchor = link.internalAnchor;
        if (anchor < 0 || anchor >= inner.GetNA() || !inner.GetAtom(anchor))
            continue;
        if (matters(stereo.Atoms().GetCode(anchor)))
            return true;
        const vrSet bonds = inner.Alpha_AB(anchor);
        for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
            if (matters(stereo.Bonds().GetCode(b)))
                return true;
    }
    return false;
}

// Old-to-new order of the inner atoms in which the connection points of outer atoms numbered
// before the superatom come first and those of outer atoms after it last, so that each anchor's
// neighbours keep the order they will have once merged.
std::vector<int> OrderForMerging(int count, const vrSet& before, const vrSet& after)
{
    std::vector<int> order(static_cast<size_t>(count));
    for (int x = 0; x < count; ++x)
        order[static_cast<size_t>(x)] = x;
    const auto move = [&order](int atom, bool toFront) {
        const auto at = std::find(order.begin(), order.end(), atom);
        if (at == order.end())
            return;
        order.erase(at);
        if (toFront)
            order.insert(order.begin(), atom);
        else
            order.push_back(atom);
    };
    for (int b = before.NextMem(-1); b >= 0 && b < count; b = before.NextMem(b))
        move(b, true);
    for (int b = after.NextMem(-1); b >= 0 && b < count; b = after.NextMem(b))
        move(b, false);
    std::vector<int> oldToNew(static_cast<size_t>(count));
    for (int position = 0; position < count; ++position)
        oldToNew[static_cast<size_t>(order[static_cast<size_t>(position)])] = position;
    return oldToNew;
}

// One superatom expanded; the maps are its old-to-new numbering of the molecule.
void Expand(vrMolecule& mol, int s, bool flag, std::vector<int>& atomMap, std::vector<int>& bondMap, vrSet& expanded)
{
    auto& super = static_cast<vrSuperatom&>(*mol.GetAtom(s));
    const int na0 = mol.GetNA();
    const int nb0 = mol.GetNB();
    const bool vacuous = super.IsVacuous();
    super.IsInternallyValid(kvrErrThrow);
    if (!super.IsProperlyBound(mol, true, nullptr, nullptr))
        super.SetDefaultBinding(mol, s);
    vrCreateMap_BondFromAtom bondsByAtoms(mol);

    // Inside out; the links follow the inner renumbering.
    vrMolecule& inner = super.GetInnerMolecule();
    std::vector<int> innerMap;
    if (vrExplodeAnySuperatomsPresent(inner, &innerMap, nullptr, flag) && !innerMap.empty())
        super.OnChangeInternalAtomNumbering(innerMap);

    if (!super.IsVacuous()) {
        bool added = false;
        for (vrSuperatom::Link& link : super.GetLinks()) {
            if (link.internalConnection != -1 || link.internalAnchor < 0 || link.internalAnchor >= inner.GetNA())
                continue;
            const vrPoint2D p = vrCalcPositionForNewAtom(inner, link.internalAnchor);
            link.internalConnection =
                inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, p.x, p.y, 0.0));
            vrBond* wavy = vrMolecule::MakeBond(link.internalConnection, link.internalAnchor, 1);
            wavy->SetGStereo(kWavyCut);
            inner.AddBond(wavy);
            added = true;
        }
        if (added)
            inner.Modified();
        Place(mol, s, super, inner);
    }

    std::vector<vrSuperatom::Link> links = super.GetLinks();
    std::vector<int> crossing;
    vrSet before(inner.GetNA());
    vrSet after(inner.GetNA());
    for (const vrSuperatom::Link& link : links) {
        const int bond = link.externalConnection >= 0 ? vrFindBond(mol, s, link.externalConnection) : -1;
        if (bond < 0)
            throw std::runtime_error("Error expanding nickname");
        crossing.push_back(bond);
        if (link.internalConnection >= 0 && link.internalConnection < inner.GetNA())
            (link.externalConnection < s ? before : after).SetMem(link.internalConnection);
    }
    const bool stereo = !vacuous && AnchorsCarryStereo(inner, links);

    if (vacuous) {
        // The outer atoms are joined to each other directly; a configuration perceived at one
        // of them is written down first, since its neighbours change.
        const vrStereo* perception = links.empty() ? nullptr : mol.GetStereo();
        vrSet gone(mol.GetNB() + static_cast<int>(links.size() * links.size()));
        for (size_t k = 0; k < links.size(); ++k) {
            vrAtomFlags& flags = mol.GetAtom(links[k].externalConnection)->GetFlags();
            const vrStereoCode perceived = perception->Atoms().GetCode(links[k].externalConnection);
            if (perceived == vrStereoCodes::P1 || perceived == vrStereoCodes::P2)
                flags.SetStereoNG(perceived);
            const vrBondCode code = mol.GetBond(crossing[k])->GetCode();
            for (size_t l = k + 1; l < links.size(); ++l)
                mol.AddBond(vrMolecule::MakeBond(links[k].externalConnection, links[l].externalConnection, code));
            gone.SetMem(crossing[k]);
        }
        gone.Resize(mol.GetNB());
        atomMap.clear();
        bondMap.clear();
        mol.DeleteAB(vrMakeSet(s), gone, 1, 1, &atomMap, &bondMap);
        atomMap.resize(static_cast<size_t>(na0));
        bondMap.resize(static_cast<size_t>(nb0));
        return;
    }

    // Configurations at the anchors are written down as codes, which refer to the neighbour
    // order; the inner atoms are then ordered as they will stand among the outer ones.
    bool written = false;
    std::vector<int> order;
    if (stereo) {
        written = vrSetNonGraphStereo(inner);
        if (written)
            inner.Modified();
        order = OrderForMerging(inner.GetNA(), before, after);
        inner.RemapAb(order, nullptr, true);
        super.OnChangeInternalAtomNumbering(order);
    }

    std::vector<int> merged;
    mol.Merge(inner, 0, &merged, nullptr, nullptr, 0);
    // The links gathered above still use the inner numbering before the reordering.
    if (stereo)
        vrRemap_Vectors_Referent_rev_usingVec(merged, order, -1);
    vrSet connectionPoints(mol.GetNA());
    std::vector<int> anchors;
    for (size_t k = 0; k < links.size(); ++k) {
        const vrSuperatom::Link& link = links[k];
        const int a = link.internalAnchor >= 0 && link.internalAnchor < static_cast<int>(merged.size())
            ? merged[static_cast<size_t>(link.internalAnchor)]
            : -1;
        anchors.push_back(a);
        if (a < 0)
            continue;
        vrChangeBondedAtom(mol, crossing[k], s, a, false);
        if (vrAtom* outerAtom = mol.GetAtom(link.externalConnection))
            outerAtom->OnChangeExternalAtomNumbering(std::map<int, int>{{s, a}});
        if (link.internalConnection >= 0 && link.internalConnection < static_cast<int>(merged.size()) &&
            merged[static_cast<size_t>(link.internalConnection)] >= 0)
            connectionPoints.SetMem(merged[static_cast<size_t>(link.internalConnection)]);
    }

    mol.DeleteAB(vrMakeSet(s), vrSet(mol.GetNB()), 1, 0);
    if (!connectionPoints.IsEmpty())
        mol.DeleteAB(connectionPoints, vrSet(mol.GetNB()), 1, 0);
    vrSet replacement(mol.GetNA());
    for (int m : merged)
        if (m >= 0 && !connectionPoints.IsMem(m))
            replacement.SetMem(m);
    mol.OnChangeExternalAtomNumbering(s, replacement);

    // The merged atoms move to just after the superatom's place.
    const int count = mol.GetNA() - na0;
    std::vector<int> permutation(static_cast<size_t>(mol.GetNA()));
    for (int x = 0; x < mol.GetNA(); ++x)
        permutation[static_cast<size_t>(x)] = x <= s ? x : (x < na0 ? x + count : s + 1 + (x - na0));
    mol.RemapAb(permutation, nullptr, false);
    std::vector<int> compressed;
    std::vector<int> compressedBonds;
    mol.Compress(&compressed, &compressedBonds);
    atomMap = compressed;
    vrRemap_Vectors_Referent_rev_usingVec(atomMap, permutation, -1);
    vrRemap_Vectors_Referent_usingVec(merged, atomMap, -1);
    if (vrVarnesse::pSdg) {
        expanded = vrApplyMapToSet(expanded, atomMap, mol.GetNA());
        for (int m : merged)
            if (m >= 0)
                expanded.SetMem(m);
    }
    // Codes the merged drawing expresses by itself are not kept.
    if (written && mol.GetStereo()->ClearUnnecessaryNonGraphStereo(mol))
        mol.Modified();

    bondsByAtoms.ApplyAtomMap(mol, atomMap);
    bondMap = bondsByAtoms.GetBondMap();
    for (size_t k = 0; k < links.size(); ++k) {
        const int e = links[k].externalConnection;
        const int a = anchors[k];
        const int newE = e >= 0 && e < static_cast<int>(atomMap.size()) ? atomMap[static_cast<size_t>(e)] : -1;
        const int newA = a >= 0 && a < static_cast<int>(atomMap.size()) ? atomMap[static_cast<size_t>(a)] : -1;
        if (crossing[k] < static_cast<int>(bondMap.size()))
            bondMap[static_cast<size_t>(crossing[k])] = newE >= 0 && newA >= 0 ? vrFindBond(mol, newE, newA) : -1;
    }
    atomMap.resize(static_cast<size_t>(na0));
    bondMap.resize(static_cast<size_t>(nb0), -1);
}

}  // namespace

bool vrExplodeAnySuperatomsPresent(vrMolecule& mol, std::vector<int>* atomMap, std::vector<int>* bondMap, bool flag)
{
    vrMoleculeOrReaction::InstallTimeout limit;
    limit.Install(&mol, -1, false);
    bool result = false;
    vrSet expanded(0);
    for (;;) {
        const int s = FirstSuperatom(mol);
        if (s < 0)
            break;
        vrAtom* atom = mol.GetAtom(s);
        if (!atom->IsSuperatom()) {
            atom->SetElement(6);
            mol.Modified();
            result = true;
            continue;
        }
        std::vector<int> atoms;
        std::vector<int> bonds;
        Expand(mol, s, flag, atoms, bonds, expanded);
        Compose(atomMap, atoms);
        Compose(bondMap, bonds);
        result = true;
    }
    if (vrVarnesse::pSdg && !expanded.IsEmpty())
        AdjustLayout(mol, expanded);
    return result;
}

vrCreateMap_BondFromAtom::vrCreateMap_BondFromAtom(const vrMolecule& mol)
    : m_bondMap(static_cast<size_t>(mol.GetNB()), -1)
{
    m_atoms.reserve(static_cast<size_t>(mol.GetNB()));
    for (int j = 0; j < mol.GetNB(); ++j) {
        const vrBond* bond = mol.GetBond(j);
        m_atoms.emplace_back(bond ? bond->GetAtom1() : -1, bond ? bond->GetAtom2() : -1);
    }
}

void vrCreateMap_BondFromAtom::ApplyAtomMap(const vrMolecule& mol, const std::vector<int>& atomMap)
{
    const auto mapped = [&atomMap](int a) {
        return a >= 0 && a < static_cast<int>(atomMap.size()) ? atomMap[static_cast<size_t>(a)] : -1;
    };
    for (size_t j = 0; j < m_atoms.size(); ++j) {
        const int a1 = mapped(m_atoms[j].first);
        const int a2 = mapped(m_atoms[j].second);
        m_bondMap[j] = a1 >= 0 && a2 >= 0 ? vrFindBond(mol, a1, a2) : -1;
    }
}

void vrRemap_Vectors_Referent_rev_usingVec(std::vector<int>& values, const std::vector<int>& permutation, int fill,
                                           bool)
{
    std::vector<int> out(values.size(), fill);
    for (size_t i = 0; i < values.size() && i < permutation.size(); ++i) {
        const int p = permutation[i];
        if (p >= 0 && static_cast<size_t>(p) < permutation.size() && static_cast<size_t>(p) < values.size())
            out[i] = values[static_cast<size_t>(p)];
    }
    values = std::move(out);
}
