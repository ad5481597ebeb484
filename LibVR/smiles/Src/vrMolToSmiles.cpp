/*
 * Writes a molecule as SMILES in two stages: a line-notation model is built from the atoms, bonds
 * and perceptions, and the model then produces the text. The entry function blocks nested
 * requests, settles the options and, for canonical text, swaps in a Kekule form before the model
 * is built. The builder adds one copy of the atoms and bonds after another, with index maps that
 * lead from core numbers to line numbers. For canonical text the finished model is renumbered as a
 * whole, which is why the builder records the core atom, copy and core bond behind each line
 * entry.
 */
#include "vrMolToSmiles.h"

#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrDrawingSettings.h"
#include "vrFragInfo.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedCanonicalOrder.h"
#include "vrPercep.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrSymmetry.h"
#include "vrVal.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <tuple>

// Set and cleared by the guard class below; the entry function reads it before it makes a guard.
bool gvrMolToSmiles_Disabled = false;

namespace {

// Stoichiometry copies beyond this many line atoms are refused: the factor comes from files.
constexpr double kMostLineAtoms = 100000.0;
// Types from 1 to this number go into the record as plain elements without a label; a type above
// it takes the branch that keeps the label of the atom. The metal test for dative bonds uses the
// same bound.
constexpr int kSmilesLastElement = 112;

// Just these two codes lead to stereo in the model; an atom or bond with another code is written
// without it.
bool IsStereoParity(vrStereoCode code) { return code == vrStereoCodes::P1 || code == vrStereoCodes::P2; }

// Clears the nesting guard on every way out.
class DisabledWhileWriting {
public:
    // A guard is made only after the flag was found false, so setting it to false at the end
    // restores the earlier state. A guard made in a nested call would open the gate while the
    // outer call is still writing.
    DisabledWhileWriting() { gvrMolToSmiles_Disabled = true; }
    ~DisabledWhileWriting() { gvrMolToSmiles_Disabled = false; }
    // A copy would clear the flag when it is destroyed, while the first guard still needs it set.
    DisabledWhileWriting(const DisabledWhileWriting&) = delete;
    DisabledWhileWriting& operator=(const DisabledWhileWriting&) = delete;
};

// Serves atom and bond maps alike. An index out of range and an entry not made in this copy both
// give -1, so callers need a single test for "not in the model".
int LineIndex(const std::vector<int>& map, int core)
{
    return core >= 0 && static_cast<size_t>(core) < map.size() ? map[static_cast<size_t>(core)] : -1;
}

// The fields of one atom's record that do not depend on the copy.
LineNotationAtom AtomRecord(const vrMolecule& mol, int a, int type, const vrVal& val,
                            const std::vector<int>* mapNumbers)
{
    const vrAtom& atom = *mol.GetAtom(a);
    const vrQueryAtom* query = atom.IsQuery() ? static_cast<const vrQueryAtom*>(&atom) : nullptr;
    const int neighbours = mol.Alpha_AA(a).Count();

    LineNotationAtom record;
    if (type >= 1 && type <= kSmilesLastElement) {
        record.element = type;
    } else if (type == vrGenericTypes::List) {
        record.element = 0;
        // An atom of list type that is no query atom has no list to read and starts from an empty
        // set.
        vrSet allowed = query ? query->GetFlexType() : vrSet(vrQueryAtom::kFlexTypeSize);
        // A set that is really an exclusion is stored as the excluded elements plus a flag, so the
        // record holds the short list and not nearly all elements.
        if (vrIsReallyANotList(allowed)) {
            allowed = vrYesListToNotList(allowed);
            record.elementListIsNot = true;
        }
        vrSetToVector(allowed, record.elementList);
    } else if (type == vrGenericTypes::AnyNonH) {
        record.element = vrGenericTypes::AnyNonH;
        record.label = "*";
    } else {
        record.element = type;
        record.label = atom.GetLabel();
    }

    if (query) {
        const int most = query->GetSubstituentCountMax();
        // An unset maximum leaves the default of the record in place, so no substituent count is
        // stated for the atom.
        if (most != kvrUnsetRange) {
            switch (query->GetSubstituentCountKind()) {
            case vrQueryAtom::kSubstExactly:
            case vrQueryAtom::kSubstUpTo:
                record.substituents = most;
                break;
            case vrQueryAtom::kSubstFreeSites:
                // The maximum of a free-sites query already counts the drawn neighbours.
                record.substituents = most != 0 ? most : neighbours;
                break;
            default:
                break;
            }
        }
        if (query->GetRingBondCountMax() != kvrUnsetRange)
            record.ringBondCount = query->GetRingBondCountMax();
        // The repeat range goes into the label, and a label set above wins. A carbon repeated 1 to
        // 3 times gets "C1-3"; with equal bounds of 2 it gets "C2".
        if (query->IsLinkNode() && record.label.empty()) {
            const int low = query->GetRepeatCountMin();
            const int high = query->GetRepeatCountMax();
            record.label = kvrPTable.GetSymbol(type) + std::to_string(low);
            if (low < high)
                record.label += "-" + std::to_string(high);
        }
    }

    record.charge = atom.GetCharge();
    record.isotope = atom.GetMassNumber();
    record.hCount = val.NumImplicitHydrogens(a);
    // Valence is hydrogens plus bond orders as the core counts them: a CH2 with two single bonds
    // gives 2 + 2 = 4. The builder corrects it later for dative bonds that it writes in another
    // way.
    record.valence = record.hCount + val.SumOfBondOrders(a);
    if (mapNumbers && static_cast<size_t>(a) < mapNumbers->size())
        record.aaMap = (*mapNumbers)[static_cast<size_t>(a)];
    return record;
}

// Puts the model's atoms and bonds in the molecule's canonical order and numbers its rings
// canonically, so that the writer's canonical walk, which follows atom indices and ring
// numbers, gives one text per molecule whatever the numbering. lineCore and lineCopy give the
// core atom and the stoichiometry copy of each line atom. Nothing changes when the molecule
// has no canonical order (a time limit).
void PutInCanonicalOrder(const vrMolecule& mol, LineNotationMol& model, const std::vector<int>& lineCore,
                         const std::vector<int>& lineCopy, const std::vector<int>& lineBondCore)
{
    // The order is computed on the core molecule, not on the model, so its ranks are indexed by
    // core atoms and bonds; lineCore and lineBondCore make the link.
    vrPerceivedCanonicalOrder order(mol, 0, nullptr, nullptr, 0, true);
    if (!order.IsCanonicalized())
        return;
    const std::vector<int>& rank = order.GetAtomRank();
    const std::vector<int>& bondRank = order.GetBondRank();
    const int numReduced = static_cast<int>(order.GetAtomOrder().size());
    const vrAdj& adj = *mol.GetAdjInfo();
    // Atoms outside the reduced structure (featureless hydrogens) follow the lowest-ranked
    // atom they are bonded to rather than their index.
    auto atomKey = [&](int core) {
        // Ranks below numReduced belong to the reduced structure and sort first. With numReduced
        // 3, a hydrogen on the atom of rank 1 gets the key (4, own rank) and follows all reduced
        // atoms. Without a reduced neighbour, lowest stays at the atom count, which puts the atom
        // last.
        const int r = rank[static_cast<size_t>(core)];
        if (r < numReduced)
            return std::make_pair(r, 0);
        int lowest = mol.GetNA();
        const vrSet& neighbours = adj.Alpha_AA(core);
        for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n))
            if (rank[static_cast<size_t>(n)] < numReduced)
                lowest = std::min(lowest, rank[static_cast<size_t>(n)]);
        return std::make_pair(numReduced + lowest, r);
    };

    const size_t na = model.atoms.size();
    const size_t nb = model.bonds.size();
    std::vector<int> atomOrder(na), bondOrder(nb);
    std::iota(atomOrder.begin(), atomOrder.end(), 0);
    std::iota(bondOrder.begin(), bondOrder.end(), 0);
    // The copy number leads the key, so the atoms of one stoichiometry copy stay together and the
    // copies keep their order.
    std::stable_sort(atomOrder.begin(), atomOrder.end(), [&](int x, int y) {
        return std::make_pair(lineCopy[static_cast<size_t>(x)], atomKey(lineCore[static_cast<size_t>(x)])) <
            std::make_pair(lineCopy[static_cast<size_t>(y)], atomKey(lineCore[static_cast<size_t>(y)]));
    });
    // Inverse of the sort result: atomOrder maps new to old, newAtom maps old to new. For
    // atomOrder 2, 0, 1 the old atoms 0, 1, 2 become 1, 2, 0. The bond keys need newAtom, so atoms
    // must be ordered before bonds.
    std::vector<int> newAtom(na), newBond(nb);
    for (size_t i = 0; i < na; ++i)
        newAtom[static_cast<size_t>(atomOrder[i])] = static_cast<int>(i);
    // Bonds sort by their lower new atom, then the higher one; the canonical bond rank decides
    // only between bonds that join the same two atoms.
    auto bondKey = [&](int line) {
        const LineNotationBond& b = model.bonds[static_cast<size_t>(line)];
        const int x = newAtom[static_cast<size_t>(b.atom1)];
        const int y = newAtom[static_cast<size_t>(b.atom2)];
        return std::make_tuple(std::min(x, y), std::max(x, y),
                               bondRank[static_cast<size_t>(lineBondCore[static_cast<size_t>(line)])]);
    };
    std::stable_sort(bondOrder.begin(), bondOrder.end(), [&](int x, int y) { return bondKey(x) < bondKey(y); });
    for (size_t i = 0; i < nb; ++i)
        newBond[static_cast<size_t>(bondOrder[i])] = static_cast<int>(i);
    // Passes -1 through, since neighbour lists use it for a place without a drawn bond.
    const auto bondIndex = [&](int b) {
        return b >= 0 && static_cast<size_t>(b) < nb ? newBond[static_cast<size_t>(b)] : b;
    };

    std::vector<LineNotationAtom> atoms;
    atoms.reserve(na);
    for (int old : atomOrder) {
        LineNotationAtom a = std::move(model.atoms[static_cast<size_t>(old)]);
        a.index = static_cast<int>(atoms.size());
        for (int& b : a.bonds)
            b = bondIndex(b);
        // The plain bond list may be sorted, because its order carries no meaning of its own. The
        // list in bondOrdering is renamed but keeps its order, as that order is the handedness of
        // the centre.
        std::sort(a.bonds.begin(), a.bonds.end());
        for (int& b : a.bondOrdering)
            b = bondIndex(b);
        // The keys of this map are old bond numbers, so the entries are dropped here and made anew
        // after the bonds have moved.
        a.bondRings.clear();
        atoms.push_back(std::move(a));
    }
    std::vector<LineNotationBond> bonds;
    bonds.reserve(nb);
    for (int old : bondOrder) {
        LineNotationBond b = std::move(model.bonds[static_cast<size_t>(old)]);
        b.index = static_cast<int>(bonds.size());
        const int a1 = newAtom[static_cast<size_t>(b.atom1)];
        const int a2 = newAtom[static_cast<size_t>(b.atom2)];
        // A bond is stored with its lower atom first. For new atoms 5 and 2 the ends change
        // places, and the two neighbour pairs must move with them. Swapping whole pairs keeps
        // which neighbours face each other, so the double-bond geometry stays the same.
        if (a1 > a2) {
            // The neighbour list names the first atom's bonds first.
            if (b.neighbours.size() == 4) {
                std::swap(b.neighbours[0], b.neighbours[2]);
                std::swap(b.neighbours[1], b.neighbours[3]);
            }
        }
        b.atom1 = std::min(a1, a2);
        b.atom2 = std::max(a1, a2);
        for (int& n : b.neighbours)
            n = bondIndex(n);
        bonds.push_back(std::move(b));
    }
    // The ring step below looks up bonds and atoms by their new numbers, so the reordered lists
    // must be in place first.
    model.atoms = std::move(atoms);
    model.bonds = std::move(bonds);

    // Ring numbers by the rings' canonical order (size, then their atoms' ranks); a bond in
    // several rings keeps the last.
    const vrRingInfo* rings = mol.GetRingInfo(vrRingInfo::kPerceiveAll);
    const vrSet perceived = rings->RingsOfType(vrRingInfo::kSSSRAndExtended);
    std::vector<std::pair<std::vector<int>, int>> keyed;
    for (int r = perceived.NextMem(-1); r >= 0 && r < rings->GetNumRings(); r = perceived.NextMem(r)) {
        const vrRingInfo::vrRing& ring = rings->GetRing(r);
        // The size stays in front and only the ranks behind it are sorted: a ring of three atoms
        // with ranks 7, 2, 4 gets the key 3, 2, 4, 7. Smaller rings thus come first, and the ring
        // index decides only between equal keys.
        std::vector<int> key{ring.Size()};
        for (int a = ring.atoms.NextMem(-1); a >= 0; a = ring.atoms.NextMem(a))
            key.push_back(rank[static_cast<size_t>(a)]);
        std::sort(key.begin() + 1, key.end());
        keyed.emplace_back(std::move(key), r);
    }
    std::sort(keyed.begin(), keyed.end());
    // One core bond has a line bond in each copy that contains it, so the map holds lists. It is
    // filled with new line numbers, reached through bondOrder.
    std::vector<std::vector<int>> lineBondsOfCore(static_cast<size_t>(mol.GetNB()));
    for (size_t line = 0; line < nb; ++line)
        lineBondsOfCore[static_cast<size_t>(lineBondCore[static_cast<size_t>(bondOrder[line])])].push_back(
            static_cast<int>(line));
    for (size_t number = 0; number < keyed.size(); ++number) {
        const vrSet& ringBonds = rings->GetRing(keyed[number].second).bonds;
        for (int b = ringBonds.NextMem(-1); b >= 0 && b < mol.GetNB(); b = ringBonds.NextMem(b))
            for (int line : lineBondsOfCore[static_cast<size_t>(b)]) {
                const LineNotationBond& lb = model.bonds[static_cast<size_t>(line)];
                model.atoms[static_cast<size_t>(lb.atom1)].bondRings[line] = static_cast<int>(number);
                model.atoms[static_cast<size_t>(lb.atom2)].bondRings[line] = static_cast<int>(number);
            }
    }
}

}  // namespace

std::string ElementNameGenerator(int number) { return kvrPTable.GetSymbol(number); }

vrSet vrGetSmilesPermittedAromaticTypes()
{
    // The size must be above 34 for the largest member to fit; callers test the size before they
    // ask for membership.
    vrSet types(35);
    for (int element : {6, 7, 8, 15, 16, 33, 34})
        types.SetMem(element);
    return types;
}

LineNotationMol LineNotationMolFromMolecule(const vrMolecule* mol, unsigned options, const std::vector<int>* mapNumbers)
{
    LineNotationMol model(static_cast<const ZVXObject*>(nullptr));
    if (!mol || mol->GetNA() == 0)
        return model;
    const vrMolecule& m = *mol;
    const int numAtoms = m.GetNA();
    const int numBonds = m.GetNB();
    const vrVal& val = *m.GetValenceInfo();

    // Copies: fragments repeated by their stoichiometry.
    std::vector<double> stoichiometry(static_cast<size_t>(numAtoms), 1.0);
    int copies = 1;
    if (m.HasStoichiometry()) {
        const vrFragInfo& frags = *m.GetAdjInfo()->GetFragInfo();
        double largest = 1.0;
        double lineAtoms = 0.0;
        for (int a = 0; a < numAtoms; ++a) {
            const double s = frags.GetAtomsStoichiometry(a);
            stoichiometry[static_cast<size_t>(a)] = s;
            if (std::isfinite(s))
                largest = std::max(largest, s);
            // The line atoms are added up before any copy is made, with each factor rounded up, so
            // a huge factor is refused before memory is used for it.
            lineAtoms += std::isfinite(s) ? std::max(std::ceil(s), 0.0) : kMostLineAtoms;
        }
        if (lineAtoms > kMostLineAtoms)
            throw std::length_error("Stoichiometry too large to write as SMILES");
        copies = std::max(1, static_cast<int>(std::lround(largest)));
    }

    // Stereo: the perception's codes, read once.
    const bool tetrahedral = !(options & kvrSmilesNoTetrahedralStereo);
    const bool doubleBonds = !(options & kvrSmilesNoDoubleBondStereo);
    // Stays null when both kinds of stereo are switched off; later uses are behind the tetrahedral
    // or doubleBonds flag.
    const vrStereo* stereo = tetrahedral || doubleBonds ? m.GetStereo() : nullptr;
    const vrGraphicalStereo* drawn = stereo ? stereo->GetGraphicalStereo() : nullptr;
    if (stereo && !drawn)
        drawn = m.GetGraphicalStereo();

    // Narrows the double bonds to those that may carry stereo: first the bonds of rings with up to
    // seven atoms go, unless the option keeps them, then those without a parity. The double bond
    // of cyclohexene is dropped at the ring step, that of cyclooctene passes it.
    vrSet candidates(numBonds);
    if (doubleBonds) {
        candidates = m.GetPD()->doubleBonds;
        candidates.Resize(numBonds);
        if (!(options & kvrSmilesSmallRingStereo)) {
            const vrRingInfo* rings = m.GetRingInfo(vrRingInfo::kPerceiveAll);
            for (int r = 0; r < rings->GetNumRings(); ++r)
                if (rings->GetRing(r).Size() <= 7)
                    candidates -= rings->GetRing(r).bonds;
        }
        for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b))
            if (!IsStereoParity(stereo->Bonds().GetCode(b)))
                candidates.SetMem(b, false);
    }
    const vrSet* aromatic =
        (options & kvrSmilesAromatic) ? &m.GetCyclicallyAlternatingOrGraphicallyDelocBonds() : nullptr;
    const vrRingInfo* ringList = m.GetRingInfo(vrRingInfo::kPerceiveAll);

    std::vector<int> lineCore, lineCopy, lineBondCore;
    for (int copy = 0; copy < copies; ++copy) {
        // The maps are new for each copy, so a bond can only join atoms of its own copy.
        std::vector<int> atomMap(static_cast<size_t>(numAtoms), -1);
        std::vector<int> bondMap(static_cast<size_t>(numBonds), -1);
        const size_t firstAtom = model.atoms.size();
        const size_t firstBond = model.bonds.size();

        for (int a = 0; a < numAtoms; ++a) {
            const vrAtom* atom = m.GetAtom(a);
            // An atom is in the copies whose number is below its factor. With factors 1 and 2,
            // copy 0 holds both fragments and copy 1 only the second; a factor of 0.5 still gives
            // one copy, and 0 gives none.
            if (!atom || !(copy < stoichiometry[static_cast<size_t>(a)]))
                continue;
            int type = atom->GetElement();
            // A text atom without bonds is left out altogether. A bonded one must stay, or its
            // neighbour would lose a bond, so it becomes a generic atom.
            if (type == vrGenericTypes::Text) {
                if (m.Alpha_AA(a).IsEmpty())
                    continue;
                type = vrGenericTypes::AnyAtomOrH;
            } else if (type == vrGenericTypes::ConnectionPoint && (options & kvrSmilesIcpAsR)) {
                type = vrGenericTypes::AnyAtomOrH;
            }
            LineNotationAtom record = AtomRecord(m, a, type, val, mapNumbers);
            if (tetrahedral && IsStereoParity(stereo->Atoms().GetCode(a)) &&
                drawn->Atoms().GetInterpretation(a) != vrGStereoInterpretations::HinderedBiaryl) {
                const vrStereoCode code = stereo->Atoms().GetCode(a);
                // The geometry value is the same for both parities, so the order of the four bonds
                // alone tells them apart: exchanging two entries inverts the centre. A place
                // without an atom is -1. The entries are core bond numbers for now.
                std::unique_ptr<vrStereoModel_Tet> tet = GetTetModelForAtom(m, a, code);
                record.geometry = 7;
                record.bondOrdering.resize(4);
                for (int s = 0; s < 4; ++s)
                    record.bondOrdering[static_cast<size_t>(s)] = tet->GetAtom(s) >= 0 ? tet->GetBond(s) : -1;
                if (code == vrStereoCodes::P2)
                    std::swap(record.bondOrdering[0], record.bondOrdering[1]);
            }
            record.index = static_cast<int>(model.atoms.size());
            atomMap[static_cast<size_t>(a)] = record.index;
            model.atoms.push_back(std::move(record));
            lineCore.push_back(a);
            lineCopy.push_back(copy);
        }

        for (int b = 0; b < numBonds; ++b) {
            const vrBond* bond = m.GetBond(b);
            if (!bond)
                continue;
            // An atom left out of this copy maps to -1, and its bonds are left out with it.
            const int a1 = LineIndex(atomMap, bond->GetAtom1());
            const int a2 = LineIndex(atomMap, bond->GetAtom2());
            if (a1 < 0 || a2 < 0)
                continue;
            LineNotationBond line;
            line.index = static_cast<int>(model.bonds.size());
            line.atom1 = a1;
            line.atom2 = a2;
            // These references stay valid because the bond loop adds no atoms to the model.
            LineNotationAtom& first = model.atoms[static_cast<size_t>(a1)];
            LineNotationAtom& second = model.atoms[static_cast<size_t>(a2)];
            const vrBondCode code = bond->GetCode();
            // The aromatic set is asked before the bond's own code, so a drawn double bond in it
            // loses its double type and gets no stereo neighbours. A delocalized bond is aromatic
            // even when that option is off.
            if (aromatic && aromatic->IsMem(b)) {
                line.type = LineNotationBond::kAromatic;
            } else {
                switch (code) {
                case vrBondCodes::Any:
                    line.type = LineNotationBond::kAny;
                    break;
                case vrBondCodes::Double:
                    line.type = LineNotationBond::kDouble;
                    break;
                case vrBondCodes::Triple:
                    line.type = LineNotationBond::kTriple;
                    break;
                case vrBondCodes::Deloc:
                    line.type = LineNotationBond::kAromatic;
                    break;
                // Dative bonds arrive here too and start as single; the dative branch below then
                // adjusts the bond type, a valence or the charges.
                default:
                    line.type = LineNotationBond::kSingle;
                    break;
                }
            }
            if (code == vrBondCodes::Double && line.type == LineNotationBond::kDouble && candidates.IsMem(b)) {
                const vrDbStereoEnv env(m, b);
                // A bond inside a cumulene has other ends than its own atoms: its neighbours
                // would not be this bond's.
                const vrStereoCode parity = stereo->Bonds().GetCode(b);
                if (env.m_ends[0] == bond->GetAtom1() && env.m_ends[1] == bond->GetAtom2()) {
                    // Entries 0 and 1 belong to the first atom, 2 and 3 to the second, with -1
                    // where a substituent is absent. Swapping the pair at one end turns the
                    // geometry round, which separates the two parities.
                    line.neighbours.assign(std::begin(env.m_bonds), std::end(env.m_bonds));
                    for (int k = 0; k < 4; ++k)
                        if (env.m_substituents[k] < 0)
                            line.neighbours[static_cast<size_t>(k)] = -1;
                    if (parity == vrStereoCodes::P1)
                        std::swap(line.neighbours[2], line.neighbours[3]);
                }
            } else if (code == vrBondCodes::Dative) {
                // A dative bond runs from atom 1 to atom 2 and is rewritten in one of three ways.
                // From S, Se, Te or Po to an atom outside the listed metals it becomes double, and
                // both valences grow by one. From a metal to carbon it stays single and the
                // valence of the carbon is replaced. Otherwise the charges are split: neutral N to
                // O becomes N+ and O-, with the total unchanged.
                const int e1 = m.GetAtom(bond->GetAtom1())->GetElement();
                const int e2 = m.GetAtom(bond->GetAtom2())->GetElement();
                if ((e1 == 16 || e1 == 34 || e1 == 52 || e1 == 84) &&
                    !qk::qkPeriodicTable::IsAlkaliOrAlkalineEarthOrTransitionMetal(e2)) {
                    line.type = LineNotationBond::kDouble;
                    ++first.valence;
                    ++second.valence;
                } else if (e2 == 6 && e1 >= 1 && e1 <= kSmilesLastElement && qk::qkPeriodicTable::IsMetal(e1)) {
                    second.valence = -1;
                } else {
                    ++first.charge;
                    --second.charge;
                }
            }
            first.bonds.push_back(line.index);
            second.bonds.push_back(line.index);
            bondMap[static_cast<size_t>(b)] = line.index;
            model.bonds.push_back(std::move(line));
            lineBondCore.push_back(b);
        }

        // Neighbour orders name core bonds until every bond of the copy has its line index.
        for (size_t i = firstAtom; i < model.atoms.size(); ++i)
            for (int& entry : model.atoms[i].bondOrdering)
                entry = LineIndex(bondMap, entry);
        // Starts at the first bond of this copy: earlier copies already hold line numbers, and
        // mapping those again as core numbers would point to wrong bonds.
        for (size_t i = firstBond; i < model.bonds.size(); ++i)
            for (int& entry : model.bonds[i].neighbours)
                entry = LineIndex(bondMap, entry);

        // Both end atoms of a ring bond record the ring number. A bond shared by rings 0 and 2
        // ends with 2, because later rings overwrite earlier ones.
        for (int r = 0; r < ringList->GetNumRings(); ++r) {
            const vrSet& bonds = ringList->GetRing(r).bonds;
            for (int b = bonds.NextMem(-1); b >= 0 && b < numBonds; b = bonds.NextMem(b)) {
                const int line = bondMap[static_cast<size_t>(b)];
                if (line < 0)
                    continue;
                const LineNotationBond& lb = model.bonds[static_cast<size_t>(line)];
                model.atoms[static_cast<size_t>(lb.atom1)].bondRings[line] = r;
                model.atoms[static_cast<size_t>(lb.atom2)].bondRings[line] = r;
            }
        }
    }
    // Runs once after all copies, since it sorts the whole model and needs the three link lists
    // complete.
    if (options & kvrSmilesCanonical)
        PutInCanonicalOrder(m, model, lineCore, lineCopy, lineBondCore);
    return model;
}

std::string vrGetSmilesForMolecule_Priv(const vrMolecule* mol, const vrAtomMapNumbers* maps, unsigned options)
{
    if (gvrMolToSmiles_Disabled)
        return std::string();
    const DisabledWhileWriting guard;
    if (!mol)
        return std::string();

    // A canonical text is written from the molecule's Kekule form, as its canonical code is,
    // and with rings that alternate aromatic: Kekule structures of one molecule differ in where
    // their double bonds stand, and the text must not.
    const vrMolecule* const given = mol;
    std::unique_ptr<vrMolecule> kekuleForm;
    if (options & kvrSmilesCanonical) {
        options |= kvrSmilesAromatic;
        kekuleForm = vrKekuleFormForIdentity(*mol);
        if (kekuleForm)
            mol = kekuleForm.get();
    }
    // One alternating bond at an element outside the permitted set switches the option off for the
    // whole molecule. A ring with boron (5) therefore makes a separate benzene ring come out with
    // single and double bonds as well.
    if (options & kvrSmilesAromatic) {
        const vrSet permitted = vrGetSmilesPermittedAromaticTypes();
        const auto allowed = [&](int atom) {
            const vrAtom* a = mol->GetAtom(atom);
            // A missing atom counts as element 0, which is not in the set.
            const int e = a ? a->GetElement() : 0;
            return e < permitted.Size() && permitted.IsMem(e);
        };
        const vrSet& bonds = mol->GetCyclicallyAlternatingOrGraphicallyDelocBonds();
        for (int b = bonds.NextMem(-1); b >= 0 && b < mol->GetNB(); b = bonds.NextMem(b)) {
            const vrBond* bond = mol->GetBond(b);
            if (bond && (!allowed(bond->GetAtom1()) || !allowed(bond->GetAtom2()))) {
                options &= ~kvrSmilesAromatic;
                break;
            }
        }
    }

    const std::vector<int>* numbers = nullptr;
    if (maps) {
        const auto found = maps->find(given);
        if (found != maps->end())
            numbers = &found->second;
    }
    const LineNotationMol model = LineNotationMolFromMolecule(mol, options, numbers);
    return model.AsSMILES((options & kvrSmilesCanonical) != 0, ElementNameGenerator);
}

void vrInstallSmilesWriter()
{
    vrServices::Smiles().Install([](const vrMolecule& mol, const vrSet* atoms, unsigned options) {
        if (!atoms)
            return vrGetSmilesForMolecule_Priv(&mol, nullptr, options);
        // The part has its own atom numbering and perceptions, and it lives until the text has
        // been returned.
        const vrMolecule part(mol, *atoms);
        return vrGetSmilesForMolecule_Priv(&part, nullptr, options);
    });
    vrServices::MappedSmiles().Install([](const vrMolecule& mol, const std::vector<int>& numbers, unsigned options) {
        // The map is keyed by the same address that is passed on in the next line, so the lookup
        // finds the numbers.
        const vrAtomMapNumbers maps = {{&mol, numbers}};
        return vrGetSmilesForMolecule_Priv(&mol, &maps, options);
    });
}
