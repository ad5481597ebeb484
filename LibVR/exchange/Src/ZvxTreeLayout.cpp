#include "ZvxTreeLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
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

namespace {

// Every node and bond of the tree by id, contracted labels included.
void IndexObjects(ZVXObject* object, std::map<long, ZVXNode*>& nodes, std::map<long, ZVXBond*>& bonds)
{
    for (const auto& [tag, child] : object->Children()) {
        if (auto* node = dynamic_cast<ZVXNode*>(child))
            nodes[node->GetID()] = node;
        else if (auto* bond = dynamic_cast<ZVXBond*>(child))
            bonds[bond->GetID()] = bond;
        IndexObjects(child, nodes, bonds);
    }
}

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

std::unique_ptr<ZVXDocument> ZvxLaidOutTree(const ZVXDocument& tree)
{
    vrZvxAtomMap atomMap;
    vrZvxBondMap bondMap;
    vrErr* error = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> read(
        ZvxToVrMolecule(&tree, &atomMap, &bondMap, ZvxToVrOptions::kLenient, nullptr, &error));
    delete error;
    if (!read || read->IsRxn())
        return nullptr;
    auto* mol = static_cast<vrMolecule*>(read.get());
    if (mol->GetNA() < 2)
        return nullptr;
    sdgException layoutError(0, nullptr);
    if (!SDG_CleanUp(mol, kDeNovo, nullptr, nullptr, 0, nullptr, nullptr, &layoutError))
        return nullptr;

    vrZvxIdsPerMolecule atomIds, bondIds;
    const std::unique_ptr<ZVXDocument> laid =
        VrMoleculeToZvx(*mol, nullptr, &atomIds, &bondIds, 0, false, nullptr, nullptr);
    if (!laid)
        return nullptr;
    std::map<long, ZVXNode*> laidNodes, nodes;
    std::map<long, ZVXBond*> laidBonds, bonds;
    IndexObjects(laid.get(), laidNodes, laidBonds);
    std::unique_ptr<ZVXDocument> copy = ZVXClone(tree);
    IndexObjects(copy.get(), nodes, bonds);
    const std::vector<long>& laidAtomIds = atomIds[mol];
    const std::vector<long>& laidBondIds = bondIds[mol];

    // Each node takes the position of the atom it became.
    std::vector<long> nodeOfAtom(static_cast<size_t>(mol->GetNA()), 0);
    for (const auto& [id, atom] : atomMap) {
        if (atom.m_mol != mol || atom.m_index < 0 || atom.m_index >= mol->GetNA())
            continue;
        nodeOfAtom[static_cast<size_t>(atom.m_index)] = id;
        const auto node = nodes.find(id);
        if (node == nodes.end() || static_cast<size_t>(atom.m_index) >= laidAtomIds.size())
            continue;
        const auto placed = laidNodes.find(laidAtomIds[static_cast<size_t>(atom.m_index)]);
        if (placed != laidNodes.end() && placed->second->position2D.present)
            node->second->position2D.Set(placed->second->position2D.value);
    }

    // Each bond takes the stereo mark of the bond it became, seen from its own begin node.
    std::vector<double> lengths;
    for (const auto& [id, component] : bondMap) {
        const auto bond = bonds.find(id);
        if (component.m_mol != mol || bond == bonds.end() || component.m_index < 0 ||
            static_cast<size_t>(component.m_index) >= laidBondIds.size())
            continue;
        const auto placed = laidBonds.find(laidBondIds[static_cast<size_t>(component.m_index)]);
        if (placed == laidBonds.end())
            continue;
        const ZVXNode* begin = placed->second->beginNode;
        const ZVXNode* end = placed->second->endNode;
        if (begin != nullptr && end != nullptr && begin->position2D.present && end->position2D.present)
            lengths.push_back(std::hypot(static_cast<double>(begin->position2D.value.x) - end->position2D.value.x,
                                         static_cast<double>(begin->position2D.value.y) - end->position2D.value.y));
        const ZVXBondDisplay display = placed->second->Display;
        if (!IsStereoMark(display))
            continue;
        const int first = mol->GetBond(component.m_index)->GetAtom1();
        const bool sameWay = first >= 0 && first < mol->GetNA() &&
            nodeOfAtom[static_cast<size_t>(first)] ==
                (bond->second->beginNode ? bond->second->beginNode->GetID() : bond->second->B);
        bond->second->Display = sameWay ? display : Reversed(display);
    }
    if (!copy->settings.bondLength.present && !lengths.empty()) {
        std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                         lengths.end());
        copy->settings.bondLength.Set(static_cast<std::int32_t>(lengths[lengths.size() / 2]));
    }
    return copy;
}

void vrInstallTreeLayout() { ffInstallTreeLayout(ZvxLaidOutTree); }
