/*
 * Prepares what the mapper needs to know about one reaction step before paths are rated.
 * UseReactants and UseProducts merge the molecules of each side into one gestalt molecule,
 * repeated by stoichiometry, and record which component atom each gestalt atom came from. The
 * PerceptionData constructor then derives fragments, bond codes, atom types and hydrogen counts
 * from both gestalts, so these must be filled first. An atom map already present in the reaction
 * is carried over to gestalt numbering and becomes the known partial path. Bond vectors,
 * directions and dihedrals are built on first request.
 */
#include "vrAAMapperPerception.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrErr.h"
#include "vrFragInfo.h"
#include "vrReaction.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A step may lack a unit; a null one contains nothing.
bool InUnit(const vrReactionUnit* unit, const vrMolecule* mol) { return unit && unit->Contains(mol); }

// A factor that is not a finite number counts as one copy.
double SaneFactor(double factor) { return std::isfinite(factor) ? factor : 1.0; }

// Rounds to the nearest whole copy, at least one: 2.5 gives 3, 2.4 gives 2 and 0.2 gives 1. The
// cap is tested before the cast because a double too large for int has no defined conversion.
int CopiesOf(double factor)
{
    factor = SaneFactor(factor);
    if (factor + 0.5 >= vrGestalt::kMaxCopies)
        return vrGestalt::kMaxCopies;
    return std::max(1, static_cast<int>(factor + 0.5));
}

}  // namespace

void vrGestalt::Reset()
{
    m_molecule = vrMolecule();
    m_origins.clear();
}

// Molecules above and below the arrow join the reactants, since they may supply atoms to the
// product. A molecule that is also listed as a product is left out, so it takes no part in the
// mapping.
void vrGestalt::UseReactants(const vrReactionStep* step)
{
    Reset();
    const vrReactionUnit* products = step->GetProducts();
    for (const vrReactionUnit* unit :
         {step->GetReactants(), step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()}) {
        if (!unit)
            continue;
        for (vrMolecule* mol : unit->GetMolecules())
            if (!InUnit(products, mol))
                MergeMolecule(*mol);
    }
    // The factors now exist as real copies of atoms; left in place they would describe the same
    // amount twice.
    m_molecule.ClearStoichiometry();
}

void vrGestalt::UseProducts(const vrReactionStep* step)
{
    Reset();
    if (const vrReactionUnit* products = step->GetProducts())
        for (vrMolecule* mol : products->GetMolecules())
            if (!step->IsReactant(mol))
                MergeMolecule(*mol);
    m_molecule.ClearStoichiometry();
}

// Adds the whole molecule once, then further copies of those fragments whose factor asks for them.
// The origins hold a pointer to the molecule, so it must outlive their use.
void vrGestalt::MergeMolecule(vrMolecule& molecule)
{
    const vrAdj* adj = molecule.GetAdjInfo();
    const vrFragInfo* frags = adj->GetFragInfo();
    const int numFrags = frags ? frags->GetNumFrags() : 0;
    int copies = 1;
    if (molecule.HasStoichiometry()) {
        // A lone atom with a factor above kSingleAtomExcess is dropped altogether instead of being
        // repeated up to the cap.
        if (numFrags == 1 && adj->GetAtomsInFrag(0).Count() == 1 && adj->GetStoichiometryOfFrag(0) > kSingleAtomExcess)
            return;
        for (int f = 0; f < numFrags; ++f)
            copies = std::max(copies, CopiesOf(adj->GetStoichiometryOfFrag(f)));
    }
    const vrRingInfo* rings = molecule.GetRingInfo(vrRingInfo::kPerceiveAll);
    for (int c = 0; c < copies; ++c) {
        // The first pass takes every atom; a later pass takes a fragment only if its rounded
        // factor exceeds c. With factors 1 and 3 there are three passes: both fragments, then the
        // second one twice more. The test factor - 0.5 >= c matches the rounding in CopiesOf, so a
        // factor of 2.5 still passes at c = 2.
        vrSet subset(molecule.GetNA());
        if (c == 0)
            subset.Fill(molecule.GetNA());
        else
            for (int f = 0; f < numFrags; ++f)
                if (SaneFactor(adj->GetStoichiometryOfFrag(f)) - 0.5 >= c)
                    subset += adj->GetAtomsInFrag(f);
        if (subset.IsEmpty())
            continue;
        std::vector<int> atomMap;
        m_molecule.Merge(molecule, 0, &atomMap, nullptr, &subset, vrMolecule::kMergeKeepUnmodified);
        // The index is the atom number in the component and the value its number in the gestalt; a
        // negative value marks an atom outside the subset.
        for (size_t e = 0; e < atomMap.size(); ++e) {
            const int n = atomMap[e];
            if (n < 0)
                continue;
            m_origins[n] = vrComponentAtom{&molecule, static_cast<int>(e)};
            if (rings && static_cast<int>(e) < rings->RingAtoms().Size() &&
                rings->RingAtoms().IsMem(static_cast<int>(e))) {
                // Doubling keeps the number of resizes low while atoms arrive one by one.
                if (n >= m_ringAtoms.Size())
                    m_ringAtoms.Resize(std::max(n + 1, 2 * m_ringAtoms.Size()));
                m_ringAtoms.SetMem(n);
            }
        }
    }
    // The merges pass kMergeKeepUnmodified, so the change is reported once, after the last copy.
    m_molecule.Modified();
}

// Inverts m_origins. One component atom can stand for several gestalt atoms, one for each copy,
// hence a set as the value.
void vrGestalt::GetMapComponentAtomToGestalt(std::map<vrComponentAtom, vrSet>& out) const
{
    out.clear();
    const int size = std::max(1, m_molecule.GetNA());
    for (const auto& [gestaltAtom, origin] : m_origins) {
        auto it = out.try_emplace(origin, size).first;
        it->second.SetMem(gestaltAtom);
    }
}

// Sizes, types and codes are taken once here, so the gestalt molecules must not change afterwards.
// The atom sets get at least one place even when a side is empty.
PerceptionData::PerceptionData(const vrReaction& reaction, const vrReactionStep* step, vrGestalt& reactants,
                               vrGestalt& products, unsigned short version)
    : m_reactants(reactants)
    , m_products(products)
    , m_version(version)
    , m_adjR(reactants.m_molecule.GetAdjInfo())
    , m_adjP(products.m_molecule.GetAdjInfo())
    , m_alfR(m_adjR->GetAlpha(false))
    , m_alfP(m_adjP->GetAlpha(false))
    , m_knownPartialPath(reactants.m_molecule.GetNA(), products.m_molecule.GetNA())
    , m_alternatingAtomsR(std::max(1, reactants.m_molecule.GetNA()))
    , m_alternatingAtomsP(std::max(1, products.m_molecule.GetNA()))
{
    const vrMolecule& molR = reactants.m_molecule;
    const vrMolecule& molP = products.m_molecule;

    // Reactant fragments, largest first; explicit hydrogens do not count when there are any.
    const vrFragInfo* frags = m_adjR->GetFragInfo();
    const int numFrags = frags ? frags->GetNumFrags() : 0;
    const int atomSetSize = std::max(1, molR.GetNA());
    m_reactantFragments.Resize(numFrags, atomSetSize, true);
    if (numFrags == 1)
        m_reactantFragments[0] = m_adjR->GetAtomsInFrag(0);
    else if (numFrags > 1) {
        vrSet hydrogens(atomSetSize);
        for (int a = 0; a < molR.GetNA(); ++a)
            if (m_adjR->IsExplicitHydrogen(a))
                hydrogens.SetMem(a);
        // A fragment of five atoms with three explicit hydrogens has size 2 and so comes after one
        // of four heavy atoms.
        std::vector<int> sizes(static_cast<size_t>(numFrags));
        for (int f = 0; f < numFrags; ++f)
            sizes[static_cast<size_t>(f)] =
                m_adjR->GetAtomsInFrag(f).Count() - m_adjR->GetAtomsInFrag(f).IntersectionSize(hydrogens);
        std::vector<int> order(static_cast<size_t>(numFrags));
        for (int f = 0; f < numFrags; ++f)
            order[static_cast<size_t>(f)] = f;
        // Stable here so that equal sizes keep fragment order: runs stay repeatable.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return sizes[static_cast<size_t>(a)] > sizes[static_cast<size_t>(b)]; });
        for (int i = 0; i < numFrags; ++i)
            m_reactantFragments[i] = m_adjR->GetAtomsInFrag(order[static_cast<size_t>(i)]);
    }

    // A bond reported as cyclically alternating gets the shared code 6 in place of its own.
    // EvaluateBondOrderFit compares these codes, so a ring whose single and double bonds are drawn
    // the other way round in the product costs nothing. The atoms at both ends are noted for
    // CountReactionCenters.
    auto bondCodes = [](const vrMolecule& mol, std::vector<unsigned>& codes, vrSet& alternating) {
        codes.resize(static_cast<size_t>(mol.GetNB()));
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            codes[static_cast<size_t>(b)] = static_cast<unsigned>(bond->GetCode());
            if (mol.IsBondCyclicallyAlternating(b)) {
                codes[static_cast<size_t>(b)] = 6;
                alternating.SetMem(bond->GetAtom1());
                alternating.SetMem(bond->GetAtom2());
            }
        }
    };
    bondCodes(molR, m_bondCodesR, m_alternatingAtomsR);
    bondCodes(molP, m_bondCodesP, m_alternatingAtomsP);

    vrMakeCanonicalAtomTypes(molR, &m_typesR, &m_shortTypesR);
    vrMakeCanonicalAtomTypes(molP, &m_typesP, &m_shortTypesP);
    // Only the totals are kept; the implicit counts land in a scratch vector that both calls
    // share.
    std::vector<int> implicitH;
    vrCountHydrogens(molR, implicitH, m_hydrogensR, 0);
    vrCountHydrogens(molP, implicitH, m_hydrogensP, 0);

    if (reaction.HasAaMap() && ExtractKpmFromSourceRxn(reaction, step))
        CreateKnownPartialPath();
}

PerceptionData::~PerceptionData() = default;

// Collects each legal pair that leads from a reactant or arrow molecule to a product molecule of
// this step. Returns false when there is none, and the constructor then builds no known path.
bool PerceptionData::ExtractKpmFromSourceRxn(const vrReaction& reaction, const vrReactionStep* step)
{
    m_kpmByRxn.clear();
    m_kpmByGestalt.clear();
    const vrReactionUnit* products = step->GetProducts();
    for (const vrReactionUnit* unit :
         {step->GetReactants(), step->GetMoleculesAboveArrow(), step->GetMoleculesBelowArrow()}) {
        if (!unit)
            continue;
        for (const vrMolecule* mol : unit->GetMolecules())
            for (int a = 0; a < mol->GetNA(); ++a) {
                const vrComponentAtom source{mol, a};
                for (const vrComponentAtom& m : reaction.GetAtomMap(source))
                    if (m.IsLegal() && InUnit(products, m.m_mol))
                        m_kpmByRxn.push_back(vrSimpleAtomPair{source, m});
            }
    }
    if (m_kpmByRxn.empty())
        return false;
    CheckMapByRxn(step, m_kpmByRxn, nullptr);
    ConvertMapByRxnToGestalt(m_kpmByRxn, m_kpmByGestalt, kvrErrDiscard);
    return true;
}

// Stops at the first fault. An atom may occur once on its side: after A to P, a pair A to Q is
// reported as redundant. Both sets are filled only with pairs that passed.
bool PerceptionData::CheckMapByRxn(const vrReactionStep* step, const std::vector<vrSimpleAtomPair>& pairs,
                                   vrErr** errors) const
{
    std::set<vrComponentAtom> reactantsSeen, productsSeen;
    for (const auto& pair : pairs) {
        const char* fault = nullptr;
        if (reactantsSeen.count(pair.m_reactant) || productsSeen.count(pair.m_product))
            fault = "KPM contains redundant entries";
        else if (!pair.m_reactant.IsLegal() || !pair.m_product.IsLegal())
            fault = "KPM contains nonsensical atom numbers";
        else if (!step->IsReactant(pair.m_reactant.m_mol) || !InUnit(step->GetProducts(), pair.m_product.m_mol))
            fault = "KPM contains nonsensical reactant/product pair";
        if (fault) {
            SetFRE(errors, std::string(fault));
            return false;
        }
        reactantsSeen.insert(pair.m_reactant);
        productsSeen.insert(pair.m_product);
    }
    return true;
}

// Writes each combination of copies: a reactant atom present twice and a product atom present once
// give two pairs. A pair is skipped when either atom has no gestalt counterpart, for example
// because its molecule stands on both sides or was dropped as excess.
bool PerceptionData::ConvertMapByRxnToGestalt(const std::vector<vrSimpleAtomPair>& pairs,
                                              std::vector<vrSimplePair>& out, vrErr**) const
{
    out.clear();
    std::map<vrComponentAtom, vrSet> toR, toP;
    m_reactants.GetMapComponentAtomToGestalt(toR);
    m_products.GetMapComponentAtomToGestalt(toP);
    for (const auto& pair : pairs) {
        auto r = toR.find(pair.m_reactant);
        auto p = toP.find(pair.m_product);
        if (r == toR.end() || p == toP.end())
            continue;
        for (int a = r->second.NextMem(-1); a >= 0; a = r->second.NextMem(a))
            for (int b = p->second.NextMem(-1); b >= 0; b = p->second.NextMem(b))
                out.push_back(vrSimplePair{a, b});
    }
    return true;
}

void PerceptionData::CreateKnownPartialPath()
{
    m_knownPartialPath.Empty();
    for (const auto& pair : m_kpmByGestalt) {
        PathEntry entry;
        entry.m_reactantAtom = pair.m_reactantAtom;
        entry.m_productAtom = pair.m_productAtom;
        // Looks for an earlier pair bonded to this one on both sides and takes the first, so that
        // the entry records how it is connected. Without such a pair the entry keeps its default
        // bonds.
        for (const auto& earlier : m_knownPartialPath.Entries()) {
            const int bondR = m_adjR->FindBond(pair.m_reactantAtom, earlier.m_reactantAtom);
            const int bondP = m_adjP->FindBond(pair.m_productAtom, earlier.m_productAtom);
            if (bondR >= 0 && bondP >= 0) {
                entry.m_reactantBond = bondR;
                entry.m_productBond = bondP;
                break;
            }
        }
        m_knownPartialPath.Add(entry);
    }
}

void PerceptionData::ConvertPathToGestaltMap(const vrAAMapper_Path& path, std::vector<vrSimplePair>& out) const
{
    out.clear();
    for (const auto& e : path.Entries())
        out.push_back(vrSimplePair{e.m_reactantAtom, e.m_productAtom});
}

// Translates gestalt pairs back to component atoms through the origins; an atom without an origin
// becomes a default vrComponentAtom. Sorting makes the result independent of the order in which
// the pairs were found.
void PerceptionData::ConvertPathToRxnGestaltMap(const std::vector<vrSimplePair>& pairs,
                                                std::vector<vrSimpleAtomPair>& out) const
{
    out.clear();
    auto origin = [](const vrGestalt& g, int atom) {
        auto it = g.m_origins.find(atom);
        return it == g.m_origins.end() ? vrComponentAtom{} : it->second;
    };
    for (const auto& pair : pairs)
        out.push_back(
            vrSimpleAtomPair{origin(m_reactants, pair.m_reactantAtom), origin(m_products, pair.m_productAtom)});
    std::sort(out.begin(), out.end());
}

// Gives -1 for a bond number out of range, for an unmapped end, and for two mapped ends that share
// no bond in the product. A caller cannot tell these cases apart.
int PerceptionData::R_to_P_bond(const vrAAMapper_Path& path, int reactantBond) const
{
    const vrMolecule& molR = m_reactants.m_molecule;
    if (reactantBond < 0 || reactantBond >= molR.GetNB())
        return -1;
    const int a1 = path.ProductOf(molR.GetBond(reactantBond)->GetAtom1());
    const int a2 = path.ProductOf(molR.GetBond(reactantBond)->GetAtom2());
    if (a1 < 0 || a2 < 0)
        return -1;
    return m_adjP->FindBond(a1, a2);
}

// The first call builds the object and later ones return the same, so the reference stays good as
// long as this PerceptionData exists. The other getters below work likewise.
const BondVectors& PerceptionData::GetBondVectors_R() const
{
    if (!m_vectorsR)
        m_vectorsR = std::make_unique<BondVectors>(m_reactants.m_molecule);
    return *m_vectorsR;
}

const BondVectors& PerceptionData::GetBondVectors_P() const
{
    if (!m_vectorsP)
        m_vectorsP = std::make_unique<BondVectors>(m_products.m_molecule);
    return *m_vectorsP;
}

// Built from the bond vectors, so the first call may create those as well.
const BondDirections& PerceptionData::GetBondDirections_R() const
{
    if (!m_directionsR)
        m_directionsR = std::make_unique<BondDirections>(GetBondVectors_R());
    return *m_directionsR;
}

const BondDirections& PerceptionData::GetBondDirections_P() const
{
    if (!m_directionsP)
        m_directionsP = std::make_unique<BondDirections>(GetBondVectors_P());
    return *m_directionsP;
}

const Dihedrals& PerceptionData::GetDihedrals_R() const
{
    if (!m_dihedralsR)
        m_dihedralsR = std::make_unique<Dihedrals>(m_reactants.m_molecule);
    return *m_dihedralsR;
}

const Dihedrals& PerceptionData::GetDihedrals_P() const
{
    if (!m_dihedralsP)
        m_dihedralsP = std::make_unique<Dihedrals>(m_products.m_molecule);
    return *m_dihedralsP;
}
