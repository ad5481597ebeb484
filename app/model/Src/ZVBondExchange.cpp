// The bond's node in the exchange tree.

#include "BondGeometry.h"

#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVXBond.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ffZvt.h"

#include <algorithm>

// Builds the bond's ZVX node by copying its stored state and returns it to the caller. Validation
// comes first because the tags and the double-bond side it refreshes are what the later lines
// read. A bond with a negative index leaves zOrder unset, and a missing atom is written as ID 0.
// When a dative bond is turned round, its atoms and its attachment characters must be exchanged
// together, or each attachment would name a character in the wrong label.
std::unique_ptr<ZVXObject> ZVBond::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    // Current tags and the automatic side of a double bond.
    Validate();
    auto node = std::make_unique<ZVXBond>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    node->Connectivity = static_cast<ZVXConnectivity>(m_connectivity);
    const bool aromatic = selection.GetAromaticBonds().count(const_cast<ZVBond*>(this)) != 0;
    ZvtToZVXBondType(node.get(), m_order, m_type, aromatic);
    // A dative bond is always stored pointing from B to E.
    const bool reversed = m_order == 1 && m_type == 13;
    const ZVAtom* b = reversed ? m_end : m_begin;
    const ZVAtom* e = reversed ? m_begin : m_end;
    node->B = b != nullptr ? b->GetID() : 0;
    node->E = e != nullptr ? e->GetID() : 0;
    node->BeginAttach = reversed ? m_endChar : m_beginChar;
    node->EndAttach = reversed ? m_beginChar : m_endChar;
    node->Topology = static_cast<ZVXBondTopology>(m_topology);
    node->RxnParticipation = static_cast<ZVXBondReactionParticipation>(m_participation);
    node->BS = static_cast<ZVXBondCIPType>(m_cip);
    std::vector<const ZVBond*> ordering;
    // An empty slot in the ordering is written as 0, so the list keeps its four positions.
    if (GetBondCircularOrdering(this, ordering)) {
        node->BondCircularOrdering = std::make_unique<std::vector<std::int32_t>>();
        for (const ZVBond* bond : ordering)
            node->BondCircularOrdering->push_back(bond != nullptr ? bond->GetID() : 0);
    }
    if (!m_crossings.empty()) {
        node->CrossingBonds = std::make_unique<std::vector<std::int32_t>>();
        for (const ZVBond* bond : m_crossings)
            node->CrossingBonds->push_back(bond->GetID());
        // Sorting by ID makes the output independent of the order in which the crossing set yields
        // its bonds.
        std::sort(node->CrossingBonds->begin(), node->CrossingBonds->end());
    }
    ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
    return node;
}
