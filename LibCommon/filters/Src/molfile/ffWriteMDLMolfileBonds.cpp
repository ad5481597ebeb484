// Exchange bonds as MDL bonds: codes, wedge orientation, dative bonds, and the crossing bonds
// and attachment points of contracted labels, whose two sides meet under the outer bond's id.

#include <algorithm>
#include <string>

#include "ZVXBond.h"
#include "ZVXNode.h"
#include "ZVXTreeUtilities.h"
#include "ffMDL.h"
#include "ffMDLWriterInternal.h"
#include "ffUtils.h"

namespace {

bool IsConnectionPoint(const ZVXNode* node)
{
    return node != nullptr && node->NodeType == kZVXNodeType_ExternalConnectionPoint;
}

// The results are molfile bond types, and the two numberings differ after 2: order 4 or 256 gives
// 3, a triple bond, while order 3 gives 5. An order not listed is written as a single bond.
int TypeOf(int order)
{
    switch (order) {
    case 2:
        return 2;
    case 3:
        return 5;
    case 4:
    case 256:
        return 3;
    case 128:
        return 4;
    case 129:
        return 6;
    case 130:
        return 7;
    case -1:
        return 8;
    default:
        return 1;
    }
}

// The ranges are Sc to Zn, Y to Cd, La to Hg and Ac to Lr, so main-group metals such as sodium or
// tin do not count.
bool IsDativeMetal(const std::string& symbol)
{
    const int z = MDLAtomicSymbolToNumber(symbol, true);
    return (z >= 21 && z <= 30) || (z >= 39 && z <= 48) || (z >= 57 && z <= 80) || (z >= 89 && z <= 103);
}

// An end whose node pointer is null still yields an id, so it can be looked up in objectAtoms like
// the others.
std::int32_t EndID(const ZVXBond* bond, bool begin)
{
    const ZVXNode* node = begin ? bond->beginNode : bond->endNode;
    return node != nullptr ? node->GetID() : (begin ? bond->B : bond->E);
}

}  // namespace

// A bond with atoms at both ends is written, or merged with the one already stored under its outer
// id. With an end missing, a plain fragment marks an attachment point on the other atom, while a
// label's bond is put aside for ReconnectBondsBetweenSGroups. That later pass calls in again with
// a null expanded, which sends the bond to CleanupLeftoverBonds.
void MDLConnTab::ReadBond(const ZVXBond* zbond, MDLIdNumbers& bondNumbers, MDLIdAtomSets& crossingAtoms,
                          const ZVXNode* labelNode, MDLConnTabSGroup& group, int* attachment,
                          const std::set<const ZVXNode*>* expanded)
{
    if (zbond == nullptr || attachment == nullptr)
        return;
    long externalId = zbond->GetID();
    ZVXBond* outer = nullptr;
    // The tests below use the counter as it was on entry, while *attachment itself may move on.
    const int d = *attachment;
    MDLConnTabBond bond;
    bond.number = static_cast<int>(bonds.size()) + 1;
    // An id without an atom gives 0, which cannot be a real atom because numbers start at 1. The
    // rest of the method reads 0 as a missing end.
    bond.atom1 = objectAtoms[EndID(zbond, true)];
    bond.atom2 = objectAtoms[EndID(zbond, false)];
    const ZVXNode* begin = zbond->beginNode;
    const ZVXNode* end = zbond->endNode;

    if (labelNode != nullptr) {
        // The inner bond to a connection point and the bond drawn outside are one bond in the
        // molfile. Both are filed under the outer bond's id, which is how the two sides find each
        // other.
        externalId = GetIDOfExternalBond(const_cast<ZVXBond*>(zbond), &outer);
        const auto fillEnd = [&](int atom) {
            if (bond.atom1 == 0)
                bond.atom1 = atom;
            else
                bond.atom2 = atom;
        };
        const std::size_t m = labelNode->BondOrdering ? labelNode->BondOrdering->size() : 0;
        if ((bond.atom1 == 0 || bond.atom2 == 0) && d >= 1 && static_cast<std::size_t>(d) <= m) {
            // BondOrdering lists outer bond ids by attachment, so with d = 2 its second id is
            // looked for among the label's bonds, and the node at the same index is the neighbour
            // wanted.
            const std::int32_t wanted = (*labelNode->BondOrdering)[static_cast<std::size_t>(d) - 1];
            for (std::size_t k = 0; k < labelNode->connectedBonds.size() && k < labelNode->connectedNodes.size(); ++k) {
                if (labelNode->connectedBonds[k]->GetID() != wanted)
                    continue;
                fillEnd(objectAtoms[labelNode->connectedNodes[k]->GetID()]);
                if (bond.atom1 != 0 && bond.atom2 != 0)
                    ++*attachment;
                break;
            }
        }
        // Used when there is no ordering or it led to no atom: the d-th neighbour is taken by
        // position. The counter moves even if that neighbour has no atom yet.
        if ((bond.atom1 == 0 || bond.atom2 == 0) && d >= 1 &&
            labelNode->connectedNodes.size() >= static_cast<std::size_t>(d)) {
            fillEnd(objectAtoms[labelNode->connectedNodes[static_cast<std::size_t>(d) - 1]->GetID()]);
            ++*attachment;
        }
        // The atom inside the first attachment now answers for the label, so bonds and link atoms
        // of the enclosing fragment that name the label find a number.
        if (d == 1) {
            if (bond.atom2 != 0 && IsConnectionPoint(begin))
                objectAtoms[labelNode->GetID()] = bond.atom2;
            else if (bond.atom1 != 0 && IsConnectionPoint(end))
                objectAtoms[labelNode->GetID()] = bond.atom1;
        }
        // The atom opposite the connection point is the inner one. A bond between two labels
        // collects two atoms under its id, one from each side, and CleanupLeftoverBonds joins
        // them.
        if (bond.atom2 != 0 && IsConnectionPoint(begin))
            crossingAtoms[externalId].insert(bond.atom2);
        if (bond.atom1 != 0 && IsConnectionPoint(end))
            crossingAtoms[externalId].insert(bond.atom1);
    }

    if (bond.atom1 != 0 && bond.atom2 != 0) {
        // The look of a crossing bond comes from the bond drawn outside; the inner one only
        // supplies the atoms.
        const ZVXBond* source = outer != nullptr ? outer : zbond;
        const int order = source->Order;
        bond.type = TypeOf(order);
        const ZVXBondDisplay display = source->Display;
        const auto tetrahedral = [](const ZVXNode* node) {
            return node != nullptr && node->Geometry == kZVXAtomGeometry_Tetrahedral;
        };
        // A molfile's wedge or hash starts at its first atom, the stereocentre: one drawn from its
        // end, or a dashed, hashed or bold bond whose one tetrahedral atom is its end, turns round.
        bool swap = display == kZVXBondDisplay_WedgedHashEnd || display == kZVXBondDisplay_WedgeEnd ||
            display == kZVXBondDisplay_HollowWedgeEnd || display == kZVXBondDisplay_WavyWedgeEnd;
        if ((display == kZVXBondDisplay_Dash || display == kZVXBondDisplay_Hash || display == kZVXBondDisplay_Bold) &&
            tetrahedral(source->endNode) && !tetrahedral(source->beginNode))
            swap = true;
        if (swap)
            std::swap(bond.atom1, bond.atom2);
        switch (display) {
        case kZVXBondDisplay_Dash:
        case kZVXBondDisplay_Hash:
        case kZVXBondDisplay_WedgedHashBegin:
        case kZVXBondDisplay_WedgedHashEnd:
        case kZVXBondDisplay_Dot:
        case kZVXBondDisplay_DashDot:
            // Molfile stereo marks depend on the bond type: 6 is a hash on a single bond, and a
            // dashed double bond gets 0.
            bond.stereo = bond.type == 1 ? 6 : 0;
            break;
        case kZVXBondDisplay_Bold:
        case kZVXBondDisplay_WedgeBegin:
        case kZVXBondDisplay_WedgeEnd:
        case kZVXBondDisplay_HollowWedgeBegin:
        case kZVXBondDisplay_HollowWedgeEnd:
            bond.stereo = bond.type == 1 ? 1 : 0;
            break;
        case kZVXBondDisplay_Wavy:
        case kZVXBondDisplay_WavyWedgeBegin:
        case kZVXBondDisplay_WavyWedgeEnd:
            // Unknown geometry has two codes, 3 for a double bond and 4 for the rest.
            bond.stereo = bond.type == 2 ? 3 : 4;
            break;
        default:
            bond.stereo = 0;
            break;
        }
        bond.topology = source->Topology == kZVXBondTopology_Chain ? 2
            : source->Topology == kZVXBondTopology_Ring            ? 1
                                                                   : 0;
        switch (source->RxnParticipation) {
        case kZVXBondRxnParticipation_ReactionCenter:
            bond.reactingCenter = 1;
            break;
        case kZVXBondRxnParticipation_MakeOrBreak:
            bond.reactingCenter = 4;
            break;
        case kZVXBondRxnParticipation_ChangeType:
            bond.reactingCenter = 8;
            break;
        case kZVXBondRxnParticipation_MakeAndChange:
            bond.reactingCenter = 12;
            // The codes add up: 12 is 4 for make or break plus 8 for a change of type.
            break;
        case kZVXBondRxnParticipation_NotReactionCenter:
            bond.reactingCenter = 15;
            break;
        case kZVXBondRxnParticipation_NoChange:
            bond.reactingCenter = 2;
            break;
        default:
            bond.reactingCenter = 0;
            break;
        }
        // A molfile has no dative bond: from a chalcogen it is written double (DMSO's S->O as
        // S=O), elsewhere single with the charges it stands for (an amine oxide's N+-O-).
        if (order == kZVXBondOrder_Dative) {
            MDLConnTabAtom& first = Atom(bond.atom1);
            MDLConnTabAtom& second = Atom(bond.atom2);
            if (first.symbol == "S" || first.symbol == "Se" || first.symbol == "Te" || first.symbol == "Po") {
                bond.type = 2;
            } else if (second.symbol != "C" || !IsDativeMetal(first.symbol)) {
                first.charge += 1;
                second.charge -= 1;
            } else {
                second.valence = 3;
                if (second.charge > 0)
                    second.charge -= 1;
            }
        }

        // The first sight of an id appends the bond. A known id is the other side of a crossing
        // bond and must not be written twice.
        if (expanded != nullptr && bondNumbers.find(externalId) == bondNumbers.end()) {
            bonds.push_back(bond);
            ++bondCount;
            bondNumbers[externalId] = bond.number;
        } else {
            CleanupLeftoverBonds(bond, externalId, bondNumbers, crossingAtoms);
        }

        const bool in1 = group.ContainsAtom(bond.atom1);
        const bool in2 = group.ContainsAtom(bond.atom2);
        // Exactly one end in the group means the bond crosses its border. A group of class LGRP
        // records the bond but gets neither a vector nor an attachment point.
        if (!group.atoms.empty() && in1 != in2) {
            if (group.sgroupClass != "LGRP") {
                MDLExternalConnection vector;
                // The vector is worked out from the bond's number and this table, which is why the
                // bond was stored first.
                vector.SetBond(bond.number, *this, group.atoms);
                group.externalConnections.push_back(vector);
                if (labelNode != nullptr) {
                    MDLSuperatomAttachmentPoint point;
                    point.atom = in1 ? bond.atom1 : bond.atom2;
                    point.leavingAtom = in1 ? bond.atom2 : bond.atom1;
                    if (outer != nullptr && outer->Connectivity == kZVXConnectivity_Bridged) {
                        // Bridged attachments are named by letters from C on. Those already
                        // present are counted, so the first is "Cx" and the next "Dx"; the "Al"
                        // and "Br" points are not counted.
                        const auto later = std::count_if(
                            group.attachmentPoints.begin(), group.attachmentPoints.end(),
                            [](const MDLSuperatomAttachmentPoint& p) { return !p.id.empty() && p.id[0] >= 'C'; });
                        point.id = std::string(1, static_cast<char>('C' + later)) + "x";
                    } else {
                        // Climbs from the inner bond until it meets one of the outer bond's end
                        // nodes, which tells at which end this label stands.
                        const ZVXObject* ancestor = zbond->GetParent();
                        while (ancestor != nullptr && outer != nullptr && ancestor != outer->beginNode &&
                               ancestor != outer->endNode)
                            ancestor = ancestor->GetParent();
                        if (ancestor != nullptr && outer != nullptr && outer->beginNode && outer->endNode) {
                            // "Al" goes to the label whose partner lies to its left. With the
                            // begin node at x = 10 and the end node at 40, a label at the
                            // beginning gets "Br" and one at the end "Al".
                            const bool endLeft = mdlwrite::NodeX(outer->endNode) < mdlwrite::NodeX(outer->beginNode);
                            if (ancestor == outer->beginNode)
                                point.id = endLeft ? "Al" : "Br";
                            else
                                point.id = endLeft ? "Br" : "Al";
                        } else {
                            point.id = vector.x > 0 ? "Al" : "Br";
                        }
                    }
                    group.attachmentPoints.push_back(point);
                }
            }
            // Data groups are the opposite of the others: they list the bonds that do not cross
            // their border, in the branch below.
            if (group.type != kSGroupData)
                group.bonds.push_back(bond.number);
        } else if (group.type == kSGroupData) {
            group.bonds.push_back(bond.number);
        }
        return;
    }

    if (labelNode == nullptr && d <= 2) {
        const bool missingFirst = bond.atom1 == 0;
        const ZVXNode* missing = missingFirst ? begin : end;
        // A bond to a label that was expanded is not an open attachment, so it must not mark the
        // atom.
        if (expanded != nullptr && missing != nullptr && expanded->count(missing) != 0)
            return;
        const int e = missingFirst ? bond.atom2 : bond.atom1;
        // If both ends are missing e is 0 and nothing is marked.
        if (e >= 1 && e <= atomCount) {
            MDLConnTabAtom& atom = Atom(e);
            // The first open bond marks its atom 1 and the second 2. When both hang on the same
            // atom it gets 3, the molfile's code for both points.
            atom.attachmentPoint = atom.attachmentPoint != 0 ? 3 : d;
            *attachment = d + 1;
        }
    } else if (labelNode != nullptr) {
        // Keeps the group by number, since sgroups may still grow and move, and keeps d so that
        // the retry picks the same attachment.
        bondCleanups.push_back(
            sgBondCleanup{const_cast<ZVXBond*>(zbond), group.number, d, const_cast<ZVXNode*>(labelNode)});
        *attachment = d + 1;
    }
}

// Corrects a stored bond once more is known about the atoms on its two sides. It returns the
// bond's number, or 0 when nothing was changed, and updates bond.number in the caller's copy for a
// known id even then.
int MDLConnTab::CleanupLeftoverBonds(MDLConnTabBond& bond, long externalId, MDLIdNumbers& bondNumbers,
                                     MDLIdAtomSets& crossingAtoms)
{
    bool known = false;
    if (const auto found = bondNumbers.find(externalId); found != bondNumbers.end()) {
        bond.number = found->second;
        known = true;
    }
    const auto crossing = crossingAtoms.find(externalId);
    if (crossing == crossingAtoms.end() || crossing->second.empty() || crossing->second.size() > 2)
        return 0;
    const MDLConnTabBond existing = Bond(bond.number);
    const auto crossesSomewhere = [&](int atom) {
        return std::any_of(crossingAtoms.begin(), crossingAtoms.end(),
                           [atom](const auto& entry) { return entry.second.count(atom) != 0; });
    };
    if (crossing->second.size() == 1) {
        // One side is known. With 3-7 stored, k = 3 and a new bond ending at 9, the result is 3-9,
        // provided 7 is not an end of the new bond and is itself recorded as a crossing atom.
        // Otherwise the stored bond is left alone.
        const int k = *crossing->second.begin();
        if (!known)
            return 0;
        if (k == existing.atom1) {
            if (existing.atom2 == bond.atom1 || existing.atom2 == bond.atom2 || !crossesSomewhere(existing.atom2))
                return 0;
            bond.atom1 = existing.atom1;
        } else if (k == existing.atom2) {
            if (existing.atom1 == bond.atom1 || existing.atom1 == bond.atom2 || !crossesSomewhere(existing.atom1))
                return 0;
            bond.atom2 = existing.atom2;
        } else {
            return 0;
        }
        if (bond.atom1 == bond.atom2)
            return 0;
    } else {
        // Both sides are known, so the bond runs between the two recorded atoms: a set of 4 and 9
        // gives 4-9.
        bond.atom1 = *crossing->second.begin();
        bond.atom2 = *crossing->second.rbegin();
        if (bond.atom1 == existing.atom1 && bond.atom2 == existing.atom2)
            return 0;
    }
    if (bond.number >= 1 && bond.number <= bondCount) {
        // Attachment points name atoms and not bonds, so those written for the old ends have to
        // follow. Either group may hold the bond's first atom, hence the test in both directions.
        for (MDLConnTabSGroup& group : sgroups) {
            for (MDLSuperatomAttachmentPoint& point : group.attachmentPoints) {
                if (point.atom == existing.atom1 && point.leavingAtom == existing.atom2) {
                    point.atom = bond.atom1;
                    point.leavingAtom = bond.atom2;
                } else if (point.atom == existing.atom2 && point.leavingAtom == existing.atom1) {
                    point.atom = bond.atom2;
                    point.leavingAtom = bond.atom1;
                }
            }
        }
        Bond(bond.number) = bond;
    } else {
        bond.number = static_cast<int>(bonds.size()) + 1;
        bonds.push_back(bond);
        ++bondCount;
        bondNumbers[externalId] = bond.number;
    }
    return bond.number;
}

// Retries the bonds that lacked an atom on the far side, now that the page's fragments have given
// out their numbers. Entries are handled in the order they were put aside.
void MDLConnTab::ReconnectBondsBetweenSGroups(MDLIdNumbers& bondNumbers, MDLIdAtomSets& crossingAtoms)
{
    std::vector<sgBondCleanup> pending;
    // Emptied first because ReadBond may put an entry back on bondCleanups, which would change the
    // list during the loop.
    pending.swap(bondCleanups);
    for (const sgBondCleanup& entry : pending) {
        if (entry.sgroup < 1 || entry.sgroup > static_cast<int>(sgroups.size()))
            continue;
        // A copy of the stored index, so the retry starts at the bond's own attachment and its
        // changes to the counter affect no other bond.
        int counter = entry.attachmentIndex;
        ReadBond(entry.bond, bondNumbers, crossingAtoms, entry.node,
                 sgroups[static_cast<std::size_t>(entry.sgroup) - 1], &counter, nullptr);
    }
}
