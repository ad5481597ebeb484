/*
 * Redraws the molecule or reaction in a ZVX tree while keeping the rest of the tree. The tree is
 * read into a molecule, each component is laid out and written to a temporary document, and
 * positions and stereo marks are copied from there into a clone of the input. Atom and bond
 * indexes join the two sides: the reader's maps lead from tree ids to indexes, the writer's
 * vectors from indexes to temporary ids. Components go left to right, so each placement depends on
 * the right edge and bond lengths gathered before it.
 */
#include "ZvxTreeLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "VrMoleculeToZvx.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZvxToVrMolecule.h"
#include "ffTreeLayout.h"
#include "sdgCleanUp.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrReaction.h"

namespace {

// Every node and bond of the tree by id, contracted labels included.
void IndexObjects(ZVXObject* object, std::map<long, ZVXNode*>& nodes, std::map<long, ZVXBond*>& bonds)
{
    // The maps hold bare pointers into the tree, so they are usable only while the document lives.
    // If two nodes share an id, the one visited last stays.
    for (const auto& [tag, child] : object->Children()) {
        if (auto* node = dynamic_cast<ZVXNode*>(child))
            nodes[node->GetID()] = node;
        else if (auto* bond = dynamic_cast<ZVXBond*>(child))
            bonds[bond->GetID()] = bond;
        IndexObjects(child, nodes, bonds);
    }
}

// Separates marks with stereo meaning from mere line styles. PlaceMolecule copies just these, so a
// dashed or bold bond keeps its style.
bool IsStereoMark(ZVXBondDisplay display)
{
    switch (display) {
    case kZVXBondDisplay_WedgedHashBegin:
    case kZVXBondDisplay_WedgedHashEnd:
    case kZVXBondDisplay_WedgeBegin:
    case kZVXBondDisplay_WedgeEnd:
    case kZVXBondDisplay_Wavy:
    case kZVXBondDisplay_HollowWedgeBegin:
    case kZVXBondDisplay_HollowWedgeEnd:
    case kZVXBondDisplay_WavyWedgeBegin:
    case kZVXBondDisplay_WavyWedgeEnd:
        return true;
    default:
        return false;
    }
}

// The same mark seen from the other end of the bond.
ZVXBondDisplay Reversed(ZVXBondDisplay display)
{
    // Begin and End are relative to the bond's own direction, so a mark moved to a bond stored the
    // other way round must swap them. Wavy has no direction and passes through unchanged.
    switch (display) {
    case kZVXBondDisplay_WedgedHashBegin:
        return kZVXBondDisplay_WedgedHashEnd;
    case kZVXBondDisplay_WedgedHashEnd:
        return kZVXBondDisplay_WedgedHashBegin;
    case kZVXBondDisplay_WedgeBegin:
        return kZVXBondDisplay_WedgeEnd;
    case kZVXBondDisplay_WedgeEnd:
        return kZVXBondDisplay_WedgeBegin;
    case kZVXBondDisplay_HollowWedgeBegin:
        return kZVXBondDisplay_HollowWedgeEnd;
    case kZVXBondDisplay_HollowWedgeEnd:
        return kZVXBondDisplay_HollowWedgeBegin;
    case kZVXBondDisplay_WavyWedgeBegin:
        return kZVXBondDisplay_WavyWedgeEnd;
    case kZVXBondDisplay_WavyWedgeEnd:
        return kZVXBondDisplay_WavyWedgeBegin;
    default:
        return display;
    }
}

}  // namespace

namespace {

// Lays one molecule out and gives the tree's nodes of its atoms their new positions, moved right
// by `shift`, and their bonds the new stereo marks; the bond lengths go to `lengths`. Returns the
// largest x given; nothing when no node was placed.
std::optional<double> PlaceMolecule(vrMolecule* mol, const vrZvxAtomMap& atomMap, const vrZvxBondMap& bondMap,
                                    std::map<long, ZVXNode*>& nodes, std::map<long, ZVXBond*>& bonds, double shift,
                                    std::vector<double>& lengths)
{
    if (mol->GetNA() < 1)
        return std::nullopt;
    sdgException layoutError(0, nullptr);
    // A single atom needs no layout but is still written and placed, so a one-atom reaction
    // component gets its slot in the row.
    if (mol->GetNA() > 1 && !SDG_CleanUp(mol, kDeNovo, nullptr, nullptr, 0, nullptr, nullptr, &layoutError))
        return std::nullopt;
    // The writer is used for its coordinates and wedges, which come out in the tree's own terms.
    // Its vectors are indexed by atom or bond and give ids in the temporary document, not in the
    // caller's tree.
    vrZvxIdsPerMolecule atomIds, bondIds;
    const std::unique_ptr<ZVXDocument> laid =
        VrMoleculeToZvx(*mol, nullptr, &atomIds, &bondIds, 0, false, nullptr, nullptr);
    if (!laid)
        return std::nullopt;
    std::map<long, ZVXNode*> laidNodes;
    std::map<long, ZVXBond*> laidBonds;
    IndexObjects(laid.get(), laidNodes, laidBonds);
    const std::vector<long>& laidAtomIds = atomIds[mol];
    const std::vector<long>& laidBondIds = bondIds[mol];

    // The component's own left edge goes to `shift`.
    double left = HUGE_VAL;
    for (const long id : laidAtomIds)
        if (const auto placed = laidNodes.find(id); placed != laidNodes.end() && placed->second->position2D.present)
            left = std::min(left, static_cast<double>(placed->second->position2D.value.x));
    // With shift 100 and a left edge of 30, dx is 70 and an atom at 45 lands at 115. A zero shift
    // leaves the writer's coordinates alone, and an infinite left means no position was found.
    const double dx = std::isfinite(left) && shift != 0 ? shift - left : 0;

    // Each node takes the position of the atom it became.
    std::optional<double> right;
    std::vector<long> nodeOfAtom(static_cast<size_t>(mol->GetNA()), 0);
    for (const auto& [id, atom] : atomMap) {
        if (atom.m_mol != mol || atom.m_index < 0 || atom.m_index >= mol->GetNA())
            continue;
        // Recorded before the checks below, because the stereo step needs the tree id even of an
        // atom that gets no position.
        nodeOfAtom[static_cast<size_t>(atom.m_index)] = id;
        const auto node = nodes.find(id);
        if (node == nodes.end() || static_cast<size_t>(atom.m_index) >= laidAtomIds.size())
            continue;
        const auto placed = laidNodes.find(laidAtomIds[static_cast<size_t>(atom.m_index)]);
        if (placed == laidNodes.end() || !placed->second->position2D.present)
            continue;
        auto position = placed->second->position2D.value;
        position.x = static_cast<decltype(position.x)>(position.x + dx);
        node->second->position2D.Set(position);
        right = std::max(right.value_or(-HUGE_VAL), static_cast<double>(position.x));
    }

    // Each bond takes the stereo mark of the bond it became, seen from its own begin node.
    for (const auto& [id, component] : bondMap) {
        const auto bond = bonds.find(id);
        if (component.m_mol != mol || bond == bonds.end() || component.m_index < 0 ||
            static_cast<size_t>(component.m_index) >= laidBondIds.size())
            continue;
        const auto placed = laidBonds.find(laidBondIds[static_cast<size_t>(component.m_index)]);
        if (placed == laidBonds.end())
            continue;
        // Lengths are measured in the temporary document, where the shift has no effect, and
        // before the stereo test, so plain bonds count too.
        const ZVXNode* begin = placed->second->beginNode;
        const ZVXNode* end = placed->second->endNode;
        if (begin != nullptr && end != nullptr && begin->position2D.present && end->position2D.present)
            lengths.push_back(std::hypot(static_cast<double>(begin->position2D.value.x) - end->position2D.value.x,
                                         static_cast<double>(begin->position2D.value.y) - end->position2D.value.y));
        const ZVXBondDisplay display = placed->second->Display;
        if (!IsStereoMark(display))
            continue;
        // The laid mark is seen from the molecule's first atom. If that atom came from node 7 but
        // the tree's bond begins at node 9, WedgeBegin must become WedgeEnd. B serves when the
        // begin node pointer is not set.
        const int first = mol->GetBond(component.m_index)->GetAtom1();
        const bool sameWay = first >= 0 && first < mol->GetNA() &&
            nodeOfAtom[static_cast<size_t>(first)] ==
                (bond->second->beginNode ? bond->second->beginNode->GetID() : bond->second->B);
        bond->second->Display = sameWay ? display : Reversed(display);
    }
    return right;
}

}  // namespace

// Gives null when the tree cannot be read, when a lone molecule has fewer than two atoms, or when
// no component could be placed.
std::unique_ptr<ZVXDocument> ZvxLaidOutTree(const ZVXDocument& tree)
{
    vrZvxAtomMap atomMap;
    vrZvxBondMap bondMap;
    vrErr* error = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> read(
        ZvxToVrMolecule(&tree, &atomMap, &bondMap, ZvxToVrOptions::kLenient, nullptr, &error));
    // The error's content is not used; a null result is signal enough.
    delete error;
    if (!read)
        return nullptr;
    // A reaction's components are laid out one by one, left to right.
    std::vector<vrMolecule*> molecules;
    // The vector borrows its pointers from `read`, which has to outlive the loop below.
    if (read->IsRxn()) {
        const auto* rxn = static_cast<vrReaction*>(read.get());
        for (int i = 0; i < rxn->GetComponentCount(); ++i)
            molecules.push_back(rxn->GetComponent(i));
    } else if (static_cast<vrMolecule*>(read.get())->GetNA() >= 2) {
        molecules.push_back(static_cast<vrMolecule*>(read.get()));
    }
    if (molecules.empty())
        return nullptr;

    std::unique_ptr<ZVXDocument> copy = ZVXClone(tree);
    std::map<long, ZVXNode*> nodes;
    std::map<long, ZVXBond*> bonds;
    // The reader's ids come from `tree` but are looked up in the clone, so this relies on the
    // clone keeping them.
    IndexObjects(copy.get(), nodes, bonds);
    std::vector<double> lengths;
    double shift = 0;
    bool placed = false;
    for (vrMolecule* mol : molecules) {
        const std::optional<double> right = PlaceMolecule(mol, atomMap, bondMap, nodes, bonds, shift, lengths);
        // A component that fails leaves its nodes where they were and takes no room in the row.
        if (!right)
            continue;
        placed = true;
        // Three bond lengths of room before the next component.
        const double gap = 3 * (lengths.empty() ? 1.5 : *std::max_element(lengths.begin(), lengths.end()));
        shift = *right + gap;
    }
    if (!placed)
        return nullptr;
    if (!copy->settings.bondLength.present && !lengths.empty()) {
        // The median is not pulled by one odd bond: of 28, 30, 31 and 60 it takes index 2, which
        // is 31. The reordering does no harm, as the lengths are not needed in order.
        std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                         lengths.end());
        copy->settings.bondLength.Set(static_cast<std::int32_t>(lengths[lengths.size() / 2]));
    }
    return copy;
}

void vrInstallTreeLayout() { ffInstallTreeLayout(ZvxLaidOutTree); }
