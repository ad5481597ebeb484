/*
 * Maps the atoms of a reaction's starting materials onto those of its products, one reaction step
 * at a time. vrAAMapReaction settles the version and builds a mapper for each step; MakeMap lists
 * which atoms may correspond and starts the search, and PossibleSolution keeps the better of two
 * candidate paths in the best packet. TranslateMaps then turns the best path into atom pairs and
 * lets three passes extend or rearrange them, each building on the pairs the one before it left.
 * UpdateReactionWithFoundMap finally writes the pairs into the reaction. A search that runs out of
 * time still delivers its best path, with the reaction marked incomplete.
 */
#include "vrAAMapper.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrFragInfo.h"
#include "vrMoleculeProperty.h"
#include "vrReaction.h"
#include "vrServices.h"

#include "qkTimer.h"

#include <algorithm>
#include <map>
#include <set>

// ---------------------------------------------------------------------------------------------
// Best packet

AaMapper_Impl::MapAlgStash::~MapAlgStash() = default;

AaMapper_Impl::BestPacketType::BestPacketType(int reactantAtoms, int productAtoms)
    : m_path(reactantAtoms, productAtoms)
{
}

// Stash and rating are owned, so a copy gets its own clone of each; a packet that lacks one yields
// a copy that lacks it too.
AaMapper_Impl::BestPacketType::BestPacketType(const BestPacketType& other)
    : m_stash(other.m_stash ? other.m_stash->Clone() : nullptr)
    , m_path(other.m_path)
    , m_rating(other.m_rating ? std::make_unique<PathRating>(*other.m_rating) : nullptr)
{
}

AaMapper_Impl::BestPacketType& AaMapper_Impl::BestPacketType::operator=(const BestPacketType& other)
{
    if (this != &other) {
        m_stash = other.m_stash ? other.m_stash->Clone() : nullptr;
        m_path = other.m_path;
        // PathRating has no assignment operator, so a new one is built with its copy constructor
        // and replaces the old.
        m_rating = other.m_rating ? std::make_unique<PathRating>(*other.m_rating) : nullptr;
    }
    return *this;
}

AaMapper_Impl::BestPacketType::~BestPacketType() = default;

void AaMapper_Impl::BestPacketType::Init()
{
    // The rating judged the path that is about to be emptied, so it must go with it.
    m_rating.reset();
    m_stash.reset();
    m_path.Empty();
    m_path.m_fragmentStart = 0;
}

AaMapper_Impl::BestPacketType& AaMapper_Impl::BestPacketType::operator+=(const vrAAMapper_Path& path)
{
    for (const PathEntry& e : path.Entries())
        m_path.Add(e);
    // The rating describes the path before these entries were added. Dropping it makes the next
    // GetPathRating judge the extended path.
    m_rating.reset();
    return *this;
}

// Takes over the rating along with a copy of the path. The rating may still point at the caller's
// path, which can change or vanish, so it is told to keep its own copy. A null rating is allowed:
// GetPathRating then builds one on demand.
void AaMapper_Impl::BestPacketType::SetPath(const vrAAMapper_Path& path, std::unique_ptr<PathRating> rating)
{
    m_path = path;
    m_rating = std::move(rating);
    if (m_rating)
        m_rating->PreservePath();
}

// Builds the rating on first use. The reference lasts only until the rating is replaced or
// dropped, which SetPath, Init, += and assignment do.
PathRating& AaMapper_Impl::BestPacketType::GetPathRating(const PerceptionData& data)
{
    if (!m_rating) {
        m_rating = std::make_unique<PathRating>(m_path, data);
        m_rating->PreservePath();
    }
    return *m_rating;
}

// ---------------------------------------------------------------------------------------------
// The mapper of one step

AaMapper_Impl::AaMapper_Impl(const vrReaction& reaction, const vrReactionStep* step, vrGestalt& reactants,
                             vrGestalt& products, unsigned short version)
    : m_data(std::make_unique<PerceptionData>(reaction, step, reactants, products, version ? version : 78))
    , m_reactants(reactants)
    , m_products(products)
    , m_best(reactants.m_molecule.GetNA(), products.m_molecule.GetNA())
    , m_version(version ? version : 78)
    , m_step(step)
{
}

AaMapper_Impl::~AaMapper_Impl() = default;

// Besides grading the time, this marks the translated pairs as stale, because a search that is
// still asking for the time may yet change the best path. UpdateReactionWithFoundMap then
// translates again.
int AaMapper_Impl::TimeExpired()
{
    m_mapsTranslated = false;
    m_grade = m_clock.TimeExpired();
    return m_grade;
}

int AaMapper_Impl::TimeElapsed() const { return m_clock.TimeElapsed(); }

// With no atoms on one side the search is skipped, but the translation still runs, so the passes
// over the final pairs see the step in that case as well.
void AaMapper_Impl::MakeMap(qkTimeout* limit, unsigned directives)
{
    m_mappingStarted = true;
    m_directives = vrAAMapDirectives::Settle(directives);
    if (m_reactants.m_molecule.GetNA() > 0 && m_products.m_molecule.GetNA() > 0) {
        m_clock.Use(limit);
        m_grade = 0;
        MakeCorrespondenceLists();
        m_hagadone = std::make_unique<vrHagadone>(*this);
        // The correspondence lists and the clock are set up before the search starts. A grade of 2
        // means that at least the whole limit has elapsed; then, or when the search reports
        // failure, the map counts as incomplete, yet the best path so far is still translated
        // below.
        const bool ran = m_hagadone->Execute(m_clock.GetLimitMs(), false);
        if (!ran || TimeExpired() >= 2)
            m_mapIncomplete = true;
    }
    TranslateMaps();
}

// The path is converted in two stages, first to pairs between the two gestalts and then to pairs
// between atoms of the reaction's own molecules. The order of the passes matters: leaving atoms
// are matched only among what the isotope extension left unmapped, and the exchange of partners
// needs the full list of pairs.
void AaMapper_Impl::TranslateMaps()
{
    std::vector<vrSimplePair> pairs;
    m_data->ConvertPathToGestaltMap(m_best.m_path, pairs);
    m_data->ConvertPathToRxnGestaltMap(pairs, m_finalPairs);
    if (m_directives &
        (vrAAMapDirectives::kExtendMapToAdjacentIsotopes_1 | vrAAMapDirectives::kExtendMapToAdjacentIsotopes_2 |
         vrAAMapDirectives::kExtendMapToAdjacentIsotopes_all))
        ExtendMapToAdjacentIsotopes();
    MapLeavingAtoms();
    PreferChangesAtUnsaturatedCarbons();
    m_mapsTranslated = true;
}

// A product with one heavy atom that the common-substructure search left out is what a
// reactant gave off (a halide, the water of a condensation): it takes an unmapped reactant
// atom of its element.
void AaMapper_Impl::MapLeavingAtoms()
{
    const vrReactionUnit* products = m_step->GetProducts();
    if (!products)
        return;
    // Holds atoms of both sides, each known by its molecule and index, and grows with every pair
    // added in the loop below, so no atom is given away twice there.
    std::set<vrComponentAtom> mapped;
    for (const auto& pair : m_finalPairs) {
        mapped.insert(pair.m_reactant);
        mapped.insert(pair.m_product);
    }
    auto heavyAtoms = [](const vrMolecule& mol) {
        std::vector<int> atoms;
        for (int a = 0; a < mol.GetNA(); ++a)
            if (mol.GetAtom(a) && mol.GetAtom(a)->GetElement() != 1)
                atoms.push_back(a);
        return atoms;
    };
    for (const vrMolecule* product : products->GetMolecules()) {
        if (!product)
            continue;
        const std::vector<int> heavy = heavyAtoms(*product);
        if (heavy.size() != 1)
            continue;
        // Even a mapped explicit hydrogen rules the product out, since the search has then already
        // placed part of it.
        bool touched = false;
        for (int a = 0; a < product->GetNA() && !touched; ++a)
            touched = mapped.count(vrComponentAtom{product, a}) > 0;
        if (touched)
            continue;
        const int element = product->GetAtom(heavy[0])->GetElement();
        bool done = false;
        // Reactants are tried before the molecules above and below the arrow, and the first free
        // atom wins. The mass number has to agree as well, so a labelled oxygen goes only to an
        // equally labelled one. Molecules that also stand among the products are passed over. With
        // two waters as products and two free oxygens, the first water takes the first oxygen and,
        // as that is now mapped, the second water takes the other.
        for (const vrReactionUnit* unit :
             {m_step->GetReactants(), m_step->GetMoleculesAboveArrow(), m_step->GetMoleculesBelowArrow()}) {
            if (!unit || done)
                continue;
            for (const vrMolecule* mol : unit->GetMolecules()) {
                if (!mol || products->Contains(mol) || done)
                    continue;
                for (int a = 0; a < mol->GetNA() && !done; ++a) {
                    const vrComponentAtom reactant{mol, a};
                    if (mol->GetAtom(a) && mol->GetAtom(a)->GetElement() == element &&
                        mol->GetAtom(a)->GetMassNumber() == product->GetAtom(heavy[0])->GetMassNumber() &&
                        !mapped.count(reactant)) {
                        const vrComponentAtom target{product, heavy[0]};
                        m_finalPairs.push_back(vrSimpleAtomPair{reactant, target});
                        mapped.insert(reactant);
                        mapped.insert(target);
                        done = true;
                    }
                }
            }
        }
    }

    // An element left with one unmapped atom on each side (the carbon a Grignard reagent
    // gives): those two are one atom, unless an isotope label tells them apart.
    std::map<int, std::vector<vrComponentAtom>> leftReactant, leftProduct;
    // Collects what is still unmapped after the loop above, grouped by element and without
    // hydrogens.
    for (const vrReactionUnit* unit :
         {m_step->GetReactants(), m_step->GetMoleculesAboveArrow(), m_step->GetMoleculesBelowArrow()}) {
        if (!unit)
            continue;
        for (const vrMolecule* mol : unit->GetMolecules())
            if (mol && !products->Contains(mol))
                for (int a : heavyAtoms(*mol))
                    if (!mapped.count(vrComponentAtom{mol, a}))
                        leftReactant[mol->GetAtom(a)->GetElement()].push_back(vrComponentAtom{mol, a});
    }
    for (const vrMolecule* product : products->GetMolecules())
        if (product)
            for (int a : heavyAtoms(*product))
                if (!mapped.count(vrComponentAtom{product, a}))
                    leftProduct[product->GetAtom(a)->GetElement()].push_back(vrComponentAtom{product, a});
    // Only a one-to-one leftover is unambiguous. With one carbon and two bromines left among the
    // reactants and one of each among the products, the carbons are paired and the bromines stay
    // unmapped. Each element comes up once, so the set of mapped atoms needs no update here.
    for (const auto& [element, atoms] : leftReactant) {
        const auto found = leftProduct.find(element);
        if (atoms.size() == 1 && found != leftProduct.end() && found->second.size() == 1 &&
            atoms[0].GetAtom()->GetMassNumber() == found->second[0].GetAtom()->GetMassNumber())
            m_finalPairs.push_back(vrSimpleAtomPair{atoms[0], found->second[0]});
    }
}

void AaMapper_Impl::UpdateReactionWithFoundMap(vrReaction& reaction)
{
    // TranslateMaps sets the flag as its last act, which ends the loop; the bound keeps it from
    // running on if the flag were cleared again.
    for (int i = 0; i < 2 && !m_mapsTranslated; ++i)
        TranslateMaps();
    for (const auto& pair : m_finalPairs)
        reaction.AddAtomMapping(pair.m_reactant, pair.m_product);
}

// Pads the vector with -1 up to the number of reactant atoms, so that maps of different paths have
// equal length and can be compared or used as keys.
std::vector<int> AaMapper_Impl::MapVector(const vrAAMapper_Path& path) const
{
    std::vector<int> map = path.ReactantToProduct();
    map.resize(static_cast<size_t>(m_reactants.m_molecule.GetNA()), -1);
    return map;
}

// Judges a candidate in order of cost: identical maps are dropped first, then the topology
// decides, and the drawing is compared only on a full tie. The first candidate is taken without
// any comparison, because an empty best path has nothing to offer against it.
void AaMapper_Impl::PossibleSolution(const vrAAMapper_Path& path)
{
    std::vector<int> map = MapVector(path);
    if (!m_best.m_path.IsEmpty() && map == MapVector(m_best.m_path))
        return;
    // These maps have already tied with the current best on topology and failed to beat it on the
    // drawing, so rating them again could not change the result.
    if (m_ratedMaps.count(map))
        return;
    auto rating = std::make_unique<PathRating>(path, *m_data);
    // This refers to an object owned by the best packet. SetPath destroys it, so it must not be
    // read after either of the SetPath calls below.
    PathRating& best = m_best.GetPathRating(*m_data);
    if (m_best.m_path.IsEmpty()) {
        m_best.SetPath(path, std::move(rating));
        return;
    }
    // The best is evaluated without a rival, so all of its criteria are worked out. The candidate
    // is then measured against it and may stop at the first criterion where it is worse.
    best.CompareTopology(nullptr);
    rating->CompareTopology(&best);
    const int diff = rating->GetDifferenceFromBestRating(&best);
    if (diff > 0)
        return;
    bool better = diff < 0;
    if (!better) {
        best.CompareCosmetics();
        rating->CompareCosmetics();
        // Fewer flips win, and the deviation counts only when the flips are equal. With one flip
        // each and deviations of 40 for the candidate and 55 for the best, the candidate wins. If
        // both scores are equal, the earlier map stays, so the result depends on the order in
        // which candidates arrive.
        if (rating->m_flipScore != best.m_flipScore)
            better = rating->m_flipScore < best.m_flipScore;
        else
            better = rating->m_deviationScore < best.m_deviationScore;
    }
    if (better) {
        // The remembered maps were measured against the former best, so the list starts afresh
        // with the new one.
        m_ratedMaps.clear();
        m_best.SetPath(path, std::move(rating));
    } else if (path.ReactantAtoms() == m_best.m_path.ReactantAtoms()) {
        // Only ties that cover the same reactant atoms are remembered. A candidate with worse
        // topology has returned above and would be rated again if it came back.
        m_ratedMaps.insert(std::move(map));
    }
}

// Returns the atoms of every reactant fragment that has at least one atom in the path. An atom
// already in the result has had its whole fragment added, so it is skipped. Without fragment
// information the result is empty.
vrSet AaMapper_Impl::AllAtomsInFragsTouchedByPath_R(const vrAAMapper_Path& path) const
{
    const int n = m_reactants.m_molecule.GetNA();
    vrSet touched(std::max(1, n));
    const vrFragInfo* frags = m_data->m_adjR->GetFragInfo();
    if (!frags)
        return touched;
    const vrSet& inPath = path.ReactantAtoms();
    for (int a = inPath.NextMem(-1); a >= 0 && a < n; a = inPath.NextMem(a))
        if (!touched.IsMem(a))
            touched += frags->GetAtomsInAtomsFrag(a);
    return touched;
}

// Fills, for each reactant atom, the set of product atoms it may be mapped to. The loose row asks
// for equal short types and compatible labels, the tight row also for equal full types, so a tight
// row is a subset of its loose row. Fragments whose molecule properties disagree are then barred
// from each other.
void AaMapper_Impl::MakeCorrespondenceLists()
{
    const vrMolecule& molR = m_reactants.m_molecule;
    const vrMolecule& molP = m_products.m_molecule;
    const int nR = molR.GetNA();
    const int nP = molP.GetNA();
    m_looseCorrespondence.Resize(nR, std::max(1, nP), true);
    m_tightCorrespondence.Resize(nR, std::max(1, nP), true);
    const auto& typesR = m_data->m_typesR;
    const auto& typesP = m_data->m_typesP;
    const auto& shortR = m_data->m_shortTypesR;
    const auto& shortP = m_data->m_shortTypesP;
    std::map<long, int> firstUnlabelled;
    for (int i = 0; i < nR; ++i) {
        const std::string& li = molR.GetAtom(i)->GetLabel();
        if (li.empty()) {
            // For an unlabelled atom the row depends on its types alone, so later atoms of the
            // same full type copy the row of the first. This relies on equal full types having
            // equal short types. Labelled atoms are always worked out one by one.
            auto [it, fresh] = firstUnlabelled.try_emplace(typesR[static_cast<size_t>(i)], i);
            if (!fresh) {
                m_looseCorrespondence[i] = m_looseCorrespondence[it->second];
                m_tightCorrespondence[i] = m_tightCorrespondence[it->second];
                continue;
            }
        }
        for (int j = 0; j < nP; ++j) {
            if (shortP[static_cast<size_t>(j)] != shortR[static_cast<size_t>(i)])
                continue;
            const std::string& lj = molP.GetAtom(j)->GetLabel();
            // Two unlabelled atoms or two equal labels match, and a plain "R" also matches an
            // unlabelled atom. So "R1" matches "R1", but neither "R" nor an atom without a label.
            const bool pass = (li.empty() && lj.empty()) || (!li.empty() && li == lj) || (li == "R" && lj.empty()) ||
                (lj == "R" && li.empty());
            if (!pass)
                continue;
            m_looseCorrespondence[i].SetMem(j);
            if (typesR[static_cast<size_t>(i)] == typesP[static_cast<size_t>(j)])
                m_tightCorrespondence[i].SetMem(j);
        }
    }
    // This has to follow the loop above: atoms that share a copied row can lie in different
    // fragments, and from here on their rows may differ.
    const auto& propsR = molR.GetProperties();
    const auto& propsP = molP.GetProperties();
    if (propsR.empty() && propsP.empty())
        return;
    const vrFragInfo* fragsR = m_data->m_adjR->GetFragInfo();
    const vrFragInfo* fragsP = m_data->m_adjP->GetFragInfo();
    if (!fragsR || !fragsP)
        return;
    for (int f = 0; f < fragsR->GetNumFrags(); ++f) {
        const vrSet& atomsF = fragsR->AtomsOfFrags()[f];
        // The lowest atom stands for its whole fragment in the property test. On a mismatch, every
        // atom of the one fragment loses all atoms of the other as possible partners, in both
        // tables.
        const int lowF = atomsF.NextMem(-1);
        for (int g = 0; g < fragsP->GetNumFrags(); ++g) {
            const vrSet& atomsG = fragsP->AtomsOfFrags()[g];
            const int lowG = atomsG.NextMem(-1);
            if (lowF < 0 || lowG < 0 || MoleculePropertiesMatch(lowF, propsR, lowG, propsP, true, true))
                continue;
            for (int a = lowF; a >= 0; a = atomsF.NextMem(a)) {
                m_looseCorrespondence[a] -= atomsG;
                m_tightCorrespondence[a] -= atomsG;
            }
        }
    }
}

// Starts another round from the best path only if both sides still have unmapped atoms; a leftover
// on one side alone has nothing to be matched with. It does nothing below version 64 or before
// MakeMap has created the search object.
void AaMapper_Impl::AssignLeftoverPartialFragments()
{
    if (m_version < 64 || !m_hagadone)
        return;
    const bool reactantLeft = m_best.m_path.ReactantAtoms().Count() < m_reactants.m_molecule.GetNA();
    const bool productLeft = m_best.m_path.ProductAtoms().Count() < m_products.m_molecule.GetNA();
    if (reactantLeft && productLeft)
        m_hagadone->InitPathToBest(nullptr);
}

// Gives an unmapped reactant atom a partner when its mapped neighbours leave exactly one
// possibility in the product. If several of the directives are set, the one asking for the fewest
// mapped neighbours applies.
void AaMapper_Impl::ExtendMapToAdjacentIsotopes()
{
    unsigned required = 0;  // 0: every neighbour
    if (m_directives & vrAAMapDirectives::kExtendMapToAdjacentIsotopes_1)
        required = 1;
    else if (m_directives & vrAAMapDirectives::kExtendMapToAdjacentIsotopes_2)
        required = 2;
    const vrReactionUnit* products = m_step->GetProducts();
    for (const vrReactionUnit* unit :
         {m_step->GetReactants(), m_step->GetMoleculesAboveArrow(), m_step->GetMoleculesBelowArrow()}) {
        if (!unit)
            continue;
        for (const vrMolecule* mol : unit->GetMolecules()) {
            if (!mol || (products && products->Contains(mol)))
                continue;
            const int n = mol->GetNA();
            std::vector<vrComponentAtom> partner(static_cast<size_t>(n));
            std::map<const vrMolecule*, vrSet> received;
            for (const auto& pair : m_finalPairs)
                if (pair.m_reactant.m_mol == mol && pair.m_reactant.m_index >= 0 && pair.m_reactant.m_index < n &&
                    pair.m_product.IsLegal()) {
                    partner[static_cast<size_t>(pair.m_reactant.m_index)] = pair.m_product;
                    auto it =
                        received.try_emplace(pair.m_product.m_mol, std::max(1, pair.m_product.m_mol->GetNA())).first;
                    it->second.SetMem(pair.m_product.m_index);
                }
            vrSet open(std::max(1, n));
            for (int a = 0; a < n; ++a)
                if (!partner[static_cast<size_t>(a)].IsLegal())
                    open.SetMem(a);
            // Works only on a molecule that still has unmapped atoms and whose mapped atoms all
            // went to a single product; otherwise it would be unclear where to look for the
            // partner.
            if (open.IsEmpty() || received.size() != 1)
                continue;
            const vrMolecule* q = received.begin()->first;
            vrSet& receivedQ = received.begin()->second;
            vrSet freeQ(std::max(1, q->GetNA()));
            freeQ.Fill(q->GetNA());
            freeQ -= receivedQ;
            const vrAdj* adjM = mol->GetAdjInfo();
            const vrAdj* adjQ = q->GetAdjInfo();
            vrSet queue = open;
            // The queue is changed while it is walked. An atom put back with an index above the
            // current one is met in this pass, one with a lower index in the next round of the
            // outer loop. Atoms are put back only after another atom has been mapped, so the loop
            // ends.
            while (!queue.IsEmpty()) {
                for (int c = queue.NextMem(-1); c >= 0; c = queue.NextMem(c)) {
                    queue.SetMem(c, false);
                    const auto& atchs = adjM->GetAtchs(c);
                    std::vector<int> mapped;
                    for (int k = 0; k < atchs.Count(); ++k)
                        if (partner[static_cast<size_t>(atchs.Atom(k))].IsLegal())
                            mapped.push_back(atchs.Atom(k));
                    // With no number required, every neighbour must be mapped, which an atom
                    // without neighbours fulfils trivially.
                    const bool enough =
                        required ? mapped.size() >= required : static_cast<int>(mapped.size()) == atchs.Count();
                    if (!enough)
                        continue;
                    // The partner has to be bonded to the partners of all mapped neighbours. If
                    // those are product atoms 4 and 7, with free neighbours {5, 6} and {6, 8},
                    // only 6 remains and is taken. Two or more candidates leave the atom unmapped.
                    vrSet candidates = freeQ;
                    for (int m : mapped) {
                        const vrComponentAtom& p = partner[static_cast<size_t>(m)];
                        if (p.m_mol == q)
                            candidates &= adjQ->Alpha_AA(p.m_index);
                    }
                    if (candidates.Count() != 1)
                        continue;
                    const int h = candidates.NextMem(-1);
                    m_finalPairs.push_back(vrSimpleAtomPair{vrComponentAtom{mol, c}, vrComponentAtom{q, h}});
                    partner[static_cast<size_t>(c)] = vrComponentAtom{q, h};
                    open.SetMem(c, false);
                    freeQ.SetMem(h, false);
                    receivedQ.SetMem(h);
                    // The new pair gives the still open neighbours one more mapped neighbour, so
                    // an atom that was turned away before may now qualify.
                    for (int k = 0; k < atchs.Count(); ++k)
                        if (open.IsMem(atchs.Atom(k)))
                            queue.SetMem(atchs.Atom(k));
                }
            }
        }
    }
}

// Two heteroatoms of one element may trade partners when the map then makes and breaks as
// many bonds and fewer of them at saturated carbons: an ester forms and splits at its acyl
// bond, so the alcohol's oxygen stays on its carbon and the acid's hydroxyl leaves as water.
void AaMapper_Impl::PreferChangesAtUnsaturatedCarbons()
{
    const vrReactionUnit* products = m_step->GetProducts();
    // Each round may recount all bonds for every two pairs, up to 79,800 combinations for 400
    // pairs, so longer lists are left as they are.
    if (!products || m_finalPairs.size() < 2 || m_finalPairs.size() > 400)
        return;
    std::vector<const vrMolecule*> reactantSide;
    for (const vrReactionUnit* unit :
         {m_step->GetReactants(), m_step->GetMoleculesAboveArrow(), m_step->GetMoleculesBelowArrow()})
        if (unit)
            for (const vrMolecule* mol : unit->GetMolecules())
                if (mol && !products->Contains(mol))
                    reactantSide.push_back(mol);
    // A carbon counts as saturated when none of its bonds is other than single; a carbon without
    // bonds counts too.
    auto saturatedCarbon = [](const vrComponentAtom& atom) {
        const vrMolecule& mol = *atom.m_mol;
        if (mol.GetAtom(atom.m_index)->GetElement() != 6)
            return false;
        const vrAdj::Atchs& at = mol.GetAdjInfo()->GetAtchs(atom.m_index);
        for (int k = 0; k < at.Count(); ++k)
            if (mol.GetBond(at.Bond(k))->GetCode() != vrBondCodes::Single)
                return false;
        return true;
    };
    // Bonds made or broken by the pairs, and how many of them end at a saturated carbon of the
    // reactant side.
    auto changes = [&](const std::vector<vrSimpleAtomPair>& pairs) {
        std::map<vrComponentAtom, vrComponentAtom> forward, backward;
        for (const auto& pair : pairs)
            if (pair.m_reactant.IsLegal() && pair.m_product.IsLegal()) {
                forward[pair.m_reactant] = pair.m_product;
                backward[pair.m_product] = pair.m_reactant;
            }
        // Atom indices mean something only within one molecule, so the molecules are compared
        // before a bond is looked up. Atoms of different molecules are not bonded.
        auto bonded = [](const vrComponentAtom& a, const vrComponentAtom& b) {
            return a.m_mol == b.m_mol && a.m_mol->GetAdjInfo()->FindBond(a.m_index, b.m_index) >= 0;
        };
        std::pair<int, int> count{0, 0};
        // The first number counts changed bonds, the second their ends at saturated carbons, so a
        // bond between two such carbons adds 2 to the second.
        auto add = [&](const vrComponentAtom& a, const vrComponentAtom& b) {
            ++count.first;
            count.second += (saturatedCarbon(a) ? 1 : 0) + (saturatedCarbon(b) ? 1 : 0);
        };
        // A reactant bond is broken when both ends are mapped and their partners are not bonded.
        // Bonds with an unmapped end say nothing about the map and are left out.
        for (const vrMolecule* mol : reactantSide)
            for (int k = 0; k < mol->GetNB(); ++k) {
                const vrComponentAtom a{mol, mol->GetBond(k)->GetAtom1()}, b{mol, mol->GetBond(k)->GetAtom2()};
                const auto fa = forward.find(a), fb = forward.find(b);
                if (fa != forward.end() && fb != forward.end() && !bonded(fa->second, fb->second))
                    add(a, b);
            }
        // The same test from the product side finds the bonds made. The ends are traced back to
        // the reactant atoms, so saturation is judged before the reaction in both cases.
        for (const vrMolecule* mol : products->GetMolecules())
            for (int k = 0; mol && k < mol->GetNB(); ++k) {
                const vrComponentAtom a{mol, mol->GetBond(k)->GetAtom1()}, b{mol, mol->GetBond(k)->GetAtom2()};
                const auto ba = backward.find(a), bb = backward.find(b);
                if (ba != backward.end() && bb != backward.end() && !bonded(ba->second, bb->second))
                    add(ba->second, bb->second);
            }
        return count;
    };
    // Nitrogen, oxygen and sulfur.
    auto heteroatom = [](const vrComponentAtom& atom) {
        const int z = atom.m_mol->GetAtom(atom.m_index)->GetElement();
        return z == 7 || z == 8 || z == 16;
    };
    // Pairs the reaction came with (drawn by hand) stay as they are.
    auto movable = [&](const vrSimpleAtomPair& pair) {
        return pair.m_reactant.IsLegal() && pair.m_product.IsLegal() && heteroatom(pair.m_reactant) &&
            std::find(m_data->m_kpmByRxn.begin(), m_data->m_kpmByRxn.end(), pair) == m_data->m_kpmByRxn.end();
    };
    // Takes the first exchange that helps and starts over with a new count. The number of changed
    // bonds stays the same and the second count drops by at least 1 each time without going below
    // 0, so the loop must end.
    for (bool improved = true; improved;) {
        improved = false;
        const std::pair<int, int> now = changes(m_finalPairs);
        for (size_t i = 0; i < m_finalPairs.size() && !improved; ++i) {
            const vrComponentAtom& ri = m_finalPairs[i].m_reactant;
            if (!movable(m_finalPairs[i]))
                continue;
            for (size_t j = i + 1; j < m_finalPairs.size() && !improved; ++j) {
                const vrComponentAtom& rj = m_finalPairs[j].m_reactant;
                if (!movable(m_finalPairs[j]) ||
                    rj.m_mol->GetAtom(rj.m_index)->GetElement() != ri.m_mol->GetAtom(ri.m_index)->GetElement())
                    continue;
                std::vector<vrSimpleAtomPair> swapped = m_finalPairs;
                std::swap(swapped[i].m_product, swapped[j].m_product);
                const std::pair<int, int> then = changes(swapped);
                // For acid plus alcohol, a map that keeps the acid's hydroxyl in the ester breaks
                // and makes a bond at the alcohol's saturated carbon, giving (2, 2). After the two
                // oxygens trade partners both changes lie at the acyl carbon, giving (2, 0), and
                // the exchange is accepted.
                if (then.first == now.first && then.second < now.second) {
                    // The assignment invalidates ri and rj, which refer into the old list. Setting
                    // the flag ends both inner loops before either is read again.
                    m_finalPairs = std::move(swapped);
                    improved = true;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Tasks and the entry point

vrMapperShell::vrMapperShell(const vrReaction& reaction, const vrReactionStep* step, unsigned short version)
{
    auto nonEmpty = [](const vrReactionUnit* unit) { return unit && !unit->GetMolecules().empty(); };
    // The gestalts are filled only if there is something on both sides, where molecules above or
    // below the arrow count as starting material. Otherwise both stay empty and MakeMap skips the
    // search.
    if (step &&
        (nonEmpty(step->GetReactants()) || nonEmpty(step->GetMoleculesAboveArrow()) ||
         nonEmpty(step->GetMoleculesBelowArrow())) &&
        nonEmpty(step->GetProducts())) {
        m_reactants.UseReactants(step);
        m_products.UseProducts(step);
    }
    // The mapper takes its atom counts and perception data from the gestalts when it is
    // constructed, so they must be filled first.
    m_mapper = std::make_unique<AaMapper_Impl>(reaction, step, m_reactants, m_products, version);
}

// The mapper holds references to the shell's gestalts, so it is released while they still exist.
vrMapperShell::~vrMapperShell() { m_mapper.reset(); }

void vrAAMapper::SetReactionStep(const vrReaction& reaction, const vrReactionStep* step, unsigned short version)
{
    m_shell.reset();
    m_shell = std::make_unique<vrMapperShell>(reaction, step, version);
}

// Replaces the reaction's map with a newly computed one. The old map is removed first, so a
// reaction without steps ends up with none.
void vrAAMapReaction(vrReaction& reaction, qkTimeout* limit, unsigned short version, unsigned directives)
{
    reaction.UndefineAdvancedMap();
    const int steps = reaction.GetStepCount();
    if (steps == 0)
        return;
    // A version given by the caller takes precedence; with 0, the version stored in the reaction
    // is handed over instead.
    version = static_cast<unsigned short>(vrQuantumMappingVersion(version, version ? 0 : reaction.GetMappingVersion()));
    reaction.SetMappingVersion(version);
    reaction.FlagHasAutogeneratedMap(true);

    // Every step gets a fresh mapper, so no best path carries over. Pairs are written even when
    // the map is incomplete.
    auto mapOne = [&](const vrReactionStep* step, qkTimeout* stepLimit) {
        vrAAMapper mapper;
        mapper.SetReactionStep(reaction, step, version);
        AaMapper_Impl& impl = *mapper.Mapper();
        impl.MakeMap(stepLimit, directives);
        if (impl.IsMapIncomplete())
            reaction.SetMapIncomplete(true);
        impl.UpdateReactionWithFoundMap(reaction);
    };

    const vrReactionStep* first = reaction.GetStep(0);
    const vrReactionStep* last = reaction.GetStep(steps - 1);
    if (steps == 1) {
        mapOne(first, limit);
    } else if (version > 44 || first->GetReactants() == last->GetProducts()) {
        // All steps share one limit of their own.
        qkTimeout shared(vrAAMapperClock::kDefaultLimitMs, false);
        // Elapsed time is measured from the start of the shared limit, so later steps have only
        // what earlier ones left. After an incomplete step the remaining steps are not mapped,
        // while the pairs found so far stay.
        for (int s = 0; s < steps; ++s) {
            mapOne(reaction.GetStep(s), &shared);
            if (reaction.IsMapIncomplete())
                break;
        }
    } else {
        // Up to version 44 the steps are treated as a single one, from the first step's starting
        // materials to the last step's products, and what lies between is ignored. When both ends
        // are the same unit, the branch above is taken instead, as this would map the unit onto
        // itself.
        vrReactionStep combined;
        combined.SetReactants(first->GetReactants(), false);
        combined.SetMoleculesAboveArrow(first->GetMoleculesAboveArrow(), false);
        combined.SetMoleculesBelowArrow(first->GetMoleculesBelowArrow(), false);
        combined.SetProducts(last->GetProducts(), false);
        mapOne(&combined, limit);
    }
}

void vrInstallAtomMapper() { vrServices::AtomMapper().Install(&vrAAMapReaction); }
