// Reading an exchange tree into the line-notation model, for the SMILES and SLN writers and the
// chemistry core.

#include <algorithm>
#include <vector>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXTreeUtilities.h"
#include "ffLineNotation.h"
#include "ffUtils.h"
#include "ffWriteLineNotation.h"
#include "qkPeriodicTable.h"

namespace {

// Appends the fragment itself, or every fragment inside another object (groups looked through).
void AppendFragments(const ZVXObject* object, std::vector<const ZVXFragment*>& list)
{
    if (!object)
        return;
    // A fragment is listed whole and the walk is skipped, so fragments held by its own nodes are
    // not listed. ReadFragment reaches those itself through the container nodes, and listing them
    // here would read them twice.
    if (auto* fragment = dynamic_cast<const ZVXFragment*>(object)) {
        list.push_back(fragment);
        return;
    }
    ZvxGetChildrenIgnoringGroups walk(object, ZVXFragment::kTag);
    while (ZVXObject* found = walk.NextChild())
        if (auto* fragment = dynamic_cast<const ZVXFragment*>(found))
            list.push_back(fragment);
}

void AppendFragments(const ZVXObject* page, const std::vector<std::int32_t>& ids, std::vector<const ZVXFragment*>& list)
{
    // The ids are looked up from the page, which must not be null. The overload above returns at
    // once for a null object, so an id whose lookup yields null adds nothing.
    for (std::int32_t id : ids)
        AppendFragments(page->FindByIDRecursive(id), list);
}

int BondType(const ZVXBond& bond)
{
    // ReadFragment settles dative bonds before it calls this, so they need no case here. An order
    // without a case of its own is written as type 1.
    switch (static_cast<std::int32_t>(bond.Order)) {
    case 1:
        return 1;
    case 2:
        // Bit 8 of Display picks type 13, so the same order gives two types depending on how the
        // bond is drawn.
        return (bond.Display & 8) ? 13 : 2;
    case 3:
        return 8;
    case 4:
    case 0x100:
        return 3;
    case 0x80:
        return 11;
    case 0x81:
        return 9;
    case 0x82:
        return 10;
    case -1:
        return 12;
    default:
        return 1;
    }
}

bool HasFragment(const ZVXNode& node) { return !node.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).empty(); }

}  // namespace

// Sets valence and hCount together. SBO with filling less SBO without it is the number of implicit
// hydrogens: a nitrogen with two single bonds gives 3 - 2 = 1. A negative hCount is a code and not
// a count, so readers must test the sign first.
void ZvxToLN_NumHydrogens(LineNotationAtom& atom, const ZVXNode* node, const std::map<long, long>& reactionMap)
{
    const bool unstated = node->NumHydrogens == ZVXNode::kNoHydrogenCount;
    atom.valence = SBO(node, unstated);
    const bool plainCarbon = node->Element == 6 && unstated && GetNodesText(node, nullptr).empty();
    const bool ordered = node->BondOrdering && !node->BondOrdering->empty();
    // A carbon with a bond ordering or an atom map gets its real count, here 4 - 3 = 1 for three
    // single bonds. The branch below would give it a negative code instead.
    if (plainCarbon && (ordered || reactionMap.count(node->GetID()) != 0)) {
        atom.hCount = 4 - SBO(node, false);
    } else if (plainCarbon && node->Charge == 0 && node->Isotope == 0 && node->Radical == kZVXRadical_None) {
        // Implicit hydrogens that only SLN writes, as the count a carbon lacks.
        atom.hCount = atom.valence <= 4 ? atom.valence - 5 : -1;
    } else if (!unstated) {
        // A stated count is taken as it is, and the radical step below leaves it alone.
        atom.hCount = node->NumHydrogens;
    } else {
        // Also a radical carbon: its real count, less the radical electrons below.
        atom.hCount = SBO(node, true) - SBO(node, false);
    }
    // Each unpaired or paired radical electron takes the place of one implicit hydrogen. A doublet
    // carbon with three single bonds starts at valence 4 and hCount 4 - 3 = 1, and ends at 3 and
    // 0. The clamp to 0 cannot wipe out a negative hCount code, because the branch that makes
    // those codes requires a node without a radical.
    if (unstated) {
        int electrons = 0;
        if (node->Radical == kZVXRadical_Singlet || node->Radical == kZVXRadical_Triplet)
            electrons = 2;
        else if (node->Radical == kZVXRadical_Doublet)
            electrons = 1;
        if (electrons > 0) {
            atom.valence = std::max(0, atom.valence - electrons);
            atom.hCount = std::max(0, atom.hCount - electrons);
        }
    }
}

void ReadStepInfo(const ZVXReactionStep* step, int& pairCount, const ZVXObject* page,
                  std::vector<const ZVXFragment*>& reactants, std::vector<const ZVXFragment*>& agents,
                  std::vector<const ZVXFragment*>& products, std::map<long, long>& reactionMap)
{
    // A failed dynamic_cast in the constructor arrives here as null and is skipped.
    if (!step)
        return;
    // Only the first step with content sets the roles; every step adds its atom map.
    if (reactants.empty() && agents.empty() && products.empty()) {
        // Objects above and below the arrow both become agents, those above first. This order
        // fixes the order of their atoms in the model.
        AppendFragments(page, step->ReactionStepReactants, reactants);
        AppendFragments(page, step->ReactionStepObjectsAboveArrow, agents);
        AppendFragments(page, step->ReactionStepObjectsBelowArrow, agents);
        AppendFragments(page, step->ReactionStepProducts, products);
    }
    // Each pair is stored in both directions, so a lookup from either side finds the partner: (5,
    // 9) gives 5 to 9 and 9 to 5. A later pair that names the same atom replaces its partner:
    // after (5, 12), atom 5 leads to 12, while 9 still leads to 5.
    for (const ZVXIDPair& pair : step->ReactionStepAtomMap) {
        reactionMap[pair.first] = pair.second;
        reactionMap[pair.second] = pair.first;
        ++pairCount;
    }
}

// Builds the model in a fixed order: roles and atom map from the reaction steps, then the
// fragments role by role, then alternative groups, and last the map numbers. The numbers need
// nodeIndex complete, so they cannot be given any earlier.
LineNotationMol::LineNotationMol(const ZVXObject* tree)
{
    if (!tree)
        return;
    const ZVXObjectsRange pages = tree->ContainedObjects(ZVXDatumID(ZVXPage::kTag));
    if (pages.empty())
        return;
    // Only the first page is read.
    const ZVXObject* page = pages.begin()->second;

    std::vector<const ZVXFragment*> reactants, agents, products;
    std::map<long, long> reactionMap;
    int pairCount = 0;
    // Steps inside schemes come before steps placed directly on the page, so a scheme's step with
    // content is the one that sets the roles.
    for (const auto& scheme : page->ContainedObjects(kZVXObj_ReactionScheme))
        for (const auto& step : scheme.second->ContainedObjects(kZVXObj_ReactionStep))
            ReadStepInfo(dynamic_cast<const ZVXReactionStep*>(step.second), pairCount, page, reactants, agents,
                         products, reactionMap);
    for (const auto& step : page->ContainedObjects(kZVXObj_ReactionStep))
        ReadStepInfo(dynamic_cast<const ZVXReactionStep*>(step.second), pairCount, page, reactants, agents, products,
                     reactionMap);
    const bool reaction = !reactants.empty() || !agents.empty() || !products.empty();
    // Not a reaction: every fragment is a product. (A step with agents alone keeps its roles,
    // or the agents would be read twice.)
    if (!reaction)
        AppendFragments(page, products);

    // These maps are shared by all the ReadFragment calls, so the atom map can later join nodes
    // from different fragments.
    std::map<long, int> nodeIndex, bondIndex, spare;
    std::map<const ZVXNode*, std::vector<ZVXNode*>> connections;
    // The roles are index ranges in atoms. With 6 reactant atoms and 2 agent atoms, reactantEnd is
    // 6 and productStart is 8. Each top-level call also expands its multiple groups before it
    // returns, so the copies appended to the end still fall inside the range of their role.
    for (const ZVXFragment* fragment : reactants)
        ReadFragment(page, fragment, nodeIndex, bondIndex, spare, reactionMap, connections, nullptr);
    if (reaction)
        reactantEnd = static_cast<int>(atoms.size());
    for (const ZVXFragment* fragment : agents)
        ReadFragment(page, fragment, nodeIndex, bondIndex, spare, reactionMap, connections, nullptr);
    if (reaction)
        productStart = static_cast<int>(atoms.size());
    for (const ZVXFragment* fragment : products)
        ReadFragment(page, fragment, nodeIndex, bondIndex, spare, reactionMap, connections, nullptr);

    // Alternative-group fragments are read last, so their atoms follow the products and move
    // neither role boundary.
    for (const auto& group : page->ContainedObjects(ZVXDatumID(ZVXNamedAlternativeGroup::kTag))) {
        std::vector<const ZVXFragment*> fragments;
        ZvxGetChildrenIgnoringGroups walk(group.second, ZVXFragment::kTag);
        while (ZVXObject* found = walk.NextChild())
            if (auto* fragment = dynamic_cast<const ZVXFragment*>(found))
                fragments.push_back(fragment);
        for (const ZVXFragment* fragment : fragments)
            ReadFragment(page, fragment, nodeIndex, bondIndex, spare, reactionMap, connections, nullptr);
    }

    int number = 1;
    for (const auto& [a, b] : reactionMap) {
        // The map holds both directions, so taking only a < b numbers a pair once. It also drops
        // an atom mapped to itself.
        if (a >= b)
            continue;
        auto first = nodeIndex.find(a);
        auto second = nodeIndex.find(b);
        // A node that made no atom, such as one replaced by its interior fragment, has no index.
        // The pair is then passed over without using up a number, so the numbers run from 1
        // without gaps.
        if (first == nodeIndex.end() || second == nodeIndex.end())
            continue;
        atoms[static_cast<std::size_t>(first->second)].aaMap = number;
        atoms[static_cast<std::size_t>(second->second)].aaMap = number;
        ++number;
    }
}

// Reads one fragment in the order its parts depend on each other: its atoms, the interiors of its
// container nodes, its bonds, then the orderings that name those bonds. The owner is the container
// node during recursion and null for a top-level fragment. Only the top-level call expands
// bracketed groups.
void LineNotationMol::ReadFragment(const ZVXObject* page, const ZVXObject* fragment, std::map<long, int>& nodeIndex,
                                   std::map<long, int>& bondIndex, std::map<long, int>& spare,
                                   const std::map<long, long>& reactionMap,
                                   std::map<const ZVXNode*, std::vector<ZVXNode*>>& connections, const ZVXObject* owner)
{
    if (!fragment)
        return;
    // What this call adds to the maps has indices from here on.
    const int atomStart = static_cast<int>(atoms.size());
    const int bondStart = static_cast<int>(bonds.size());
    // The active periodic table must be set before any fragment is read, because it is bound to a
    // reference here.
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    auto* ownerNode = dynamic_cast<const ZVXNode*>(owner);

    std::vector<const ZVXNode*> containers;
    // Orderings name bonds that are not read yet, so only the atom's index and a pointer to the
    // node's own list are kept. The tree must stay unchanged until they are resolved below.
    std::vector<std::pair<int, const std::vector<std::int32_t>*>> atomOrderings;
    for (const auto& child : fragment->ContainedObjects(ZVXDatumID(ZVXNode::kTag))) {
        auto* node = dynamic_cast<const ZVXNode*>(child.second);
        if (!node)
            continue;
        LineNotationAtom atom;
        atom.label = GetNodesText(node, nullptr);

        const int neighbours = static_cast<int>(node->connectedNodes.size());
        // Free sites come on top of the bonds already drawn: 2 free sites on an atom with 1
        // neighbour give 3. The other two kinds state the total themselves, so their count is
        // taken unchanged.
        if (node->substituentsKind == ZVXNode::kZVXProp_Node_FreeSites)
            atom.substituents = node->substituentsCount == 0 ? neighbours : node->substituentsCount + neighbours;
        else if (node->substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsUpTo ||
                 node->substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsExactly)
            atom.substituents = node->substituentsCount;
        atom.ringBondCount = node->RingBondCount;

        switch (node->NodeType) {
        case kZVXNodeType_Unspecified:
        case kZVXNodeType_Nickname:
        case kZVXNodeType_Fragment:
            // A node with a fragment inside is replaced by that fragment and gets no atom or
            // nodeIndex entry. Bonds to it are resolved through connections. Without a fragment it
            // stays as an atom of element 0 that carries its label.
            if (HasFragment(*node)) {
                containers.push_back(node);
                continue;
            }
            atom.element = 0;
            break;
        case kZVXNodeType_Element:
            // Numbers outside 1 to 103 become 0. The label is cleared because the element now says
            // what the atom is.
            atom.element = node->Element >= 1 && node->Element <= 103 ? node->Element : 0;
            atom.label.clear();
            atom.charge = node->Charge / ZVXNode::kChargeUnit;
            atom.isotope = node->Isotope;
            atom.geometry = node->Geometry;
            if (node->BondOrdering && !node->BondOrdering->empty())
                atomOrderings.emplace_back(static_cast<int>(atoms.size()), node->BondOrdering.get());
            ZvxToLN_NumHydrogens(atom, node, reactionMap);
            // An abnormal valence is stored as -1 - valence, so 0 becomes -1 and 3 becomes -4, and
            // even 0 can be told from an ordinary valence. This must follow the hydrogen step,
            // which works on the plain value.
            if (node->AbnormalValence)
                atom.valence = -1 - atom.valence;
            break;
        case kZVXNodeType_ElementList:
            atom.element = 0;
            // A generic list leaves elementList as it was, and the atom is then known by its label
            // alone.
            if (!node->GenericList && node->ElementList) {
                atom.elementList = *node->ElementList;
                atom.elementListIsNot = node->notList;
            }
            break;
        case kZVXNodeType_ExternalConnectionPoint:
            // Inside a container, a connection point makes no atom. Its first neighbour is
            // recorded as an interior atom that outer bonds to the container can attach to. At the
            // top level, or as a polymer bead, the point is kept as a "*" atom.
            if (ownerNode && node->ExternalConnectionType != kZVXExternalConnectionType_PolymerBead) {
                if (!node->connectedNodes.empty())
                    connections[ownerNode].push_back(node->connectedNodes.front());
                continue;
            }
            atom.element = 0;
            atom.label = "*";
            break;
        case kZVXNodeType_LinkNode:
            atom.element = 0;
            // Without text of its own, a link node gets a label made of symbol, hydrogens and
            // range: nitrogen with one stated hydrogen and links 1 to 3 gives "NH1-3". A count of
            // 1 writes a bare H, a zero or negative hCount writes none, and equal limits write
            // only the low one.
            if (atom.label.empty() && table.IsValid(node->Element)) {
                ZvxToLN_NumHydrogens(atom, node, reactionMap);
                atom.label = table.GetSymbol(node->Element);
                if (atom.hCount > 0) {
                    atom.label += 'H';
                    if (atom.hCount > 1)
                        atom.label += std::to_string(atom.hCount);
                }
                atom.label += std::to_string(node->LinkCountLow);
                if (node->LinkCountLow < node->LinkCountHigh)
                    atom.label += "-" + std::to_string(node->LinkCountHigh);
            }
            break;
        default:
            atom.element = 0;
            break;
        }
        // An atom's index is its position in atoms. The role ranges, the bond ends and bracket
        // expansion rely on this, so atoms may be appended but not removed or reordered.
        atom.index = static_cast<int>(atoms.size());
        nodeIndex[node->GetID()] = atom.index;
        atoms.push_back(atom);
    }

    // Interiors are read before this fragment's bonds, because endAtom needs both their atoms and
    // the connections they record.
    for (const ZVXNode* container : containers)
        for (const auto& inner : container->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)))
            ReadFragment(page, inner.second, nodeIndex, bondIndex, spare, reactionMap, connections, container);

    // The atom a bond end stands for: the node's own, or the interior atom of a nickname or
    // fragment node that the bond reaches through its connection point.
    auto endAtom = [&](ZVXNode* node, std::int32_t id, const ZVXBond* bond) {
        return ffBondEndAtom(nodeIndex, connections, node, id, bond, -1);
    };

    std::vector<std::pair<int, const std::vector<std::int32_t>*>> bondOrderings;
    for (const auto& child : fragment->ContainedObjects(ZVXDatumID(ZVXBond::kTag))) {
        auto* zbond = dynamic_cast<const ZVXBond*>(child.second);
        if (!zbond)
            continue;
        // The beginning of the bond is its donor end and the end its acceptor, which matters for
        // dative bonds below.
        const int a1 = endAtom(zbond->beginNode, zbond->B, zbond);
        const int a2 = endAtom(zbond->endNode, zbond->E, zbond);
        // A bond from an atom to itself has no notation (it would read back as a ring number
        // that closes on its own atom).
        if (a1 < 0 || a2 < 0 || a1 == a2)
            continue;
        LineNotationBond bond;
        bond.atom1 = a1;
        bond.atom2 = a2;
        bond.topology = zbond->Topology;
        bond.index = static_cast<int>(bonds.size());
        if (zbond->BondCircularOrdering && !zbond->BondCircularOrdering->empty())
            bondOrderings.emplace_back(bond.index, zbond->BondCircularOrdering.get());
        // These references stay valid because atoms does not grow in this loop; only bonds does.
        LineNotationAtom& donor = atoms[static_cast<std::size_t>(a1)];
        LineNotationAtom& acceptor = atoms[static_cast<std::size_t>(a2)];
        // A dative bond has no type of its own here. From sulfur, selenium, tellurium or polonium
        // it becomes a double bond without charges. SBO counted the dative bond as 1, so each
        // end's valence rises by one.
        if (zbond->Order == kZVXBondOrder_Dative) {
            const int e = donor.element;
            if (e == 16 || e == 34 || e == 52 || e == 84) {
                bond.type = 2;
                ++donor.valence;
                ++acceptor.valence;
            } else {
                bond.type = 1;
                // A metal bound to carbon becomes a plain single bond without charges, and the
                // carbon's valence is set to the code for an abnormal 0. Other donors get
                // separated charges: the nitrogen of an amine oxide ends at +1 and its oxygen at
                // -1.
                if (acceptor.element == 6 && qk::qkPeriodicTable::IsMetal(e)) {
                    acceptor.valence = -1;
                } else {
                    ++donor.charge;
                    --acceptor.charge;
                }
            }
        } else {
            bond.type = BondType(*zbond);
        }
        donor.bonds.push_back(bond.index);
        acceptor.bonds.push_back(bond.index);
        bondIndex[zbond->GetID()] = bond.index;
        bonds.push_back(bond);
    }

    // Orderings name bonds by id; 0 stands for an implicit hydrogen or lone pair, and so does a
    // bond that was not read.
    auto toIndices = [&](const std::vector<std::int32_t>& ids) {
        // An unresolved entry keeps its place as -1, since the order of the list carries the
        // meaning. If id 17 is bond 3, the ids 0, 17 give -1, 3.
        std::vector<int> indices;
        for (std::int32_t id : ids) {
            auto found = id == 0 ? bondIndex.end() : bondIndex.find(id);
            indices.push_back(found == bondIndex.end() ? -1 : found->second);
        }
        return indices;
    };
    // This waits until every bond of the fragment has an index. Resolved earlier, the entries for
    // bonds still to come would turn into -1.
    for (const auto& [atom, ids] : atomOrderings)
        atoms[static_cast<std::size_t>(atom)].bondOrdering = toIndices(*ids);
    for (const auto& [bond, ids] : bondOrderings)
        bonds[static_cast<std::size_t>(bond)].neighbours = toIndices(*ids);

    // Multiple groups are spelled out once the top-level fragment and everything inside it
    // are read.
    if (owner || !page)
        return;
    const ZVXObjectsRange groups = page->ContainedObjects(kZVXObj_BracketedGroup);
    if (groups.empty())
        return;
    // Each top-level call walks all the bracketed groups of the page. The expander therefore gets
    // only the nodes and bonds added by this call, interiors included, picked out by index.
    std::map<long, int> addedNodes, addedBonds;
    for (const auto& entry : nodeIndex)
        if (entry.second >= atomStart)
            addedNodes.insert(entry);
    for (const auto& entry : bondIndex)
        if (entry.second >= bondStart)
            addedBonds.insert(entry);
    // The expander works on these local maps, so nodeIndex and bondIndex keep pointing at the
    // original atoms and bonds. The map numbers given later by the constructor therefore go to the
    // originals and not to their copies.
    ZVXBracketExpanderForLineNotation expander(page, addedNodes, *this, addedBonds);
    for (const auto& group : groups)
        if (auto* bracketed = dynamic_cast<const ZVXBracketedGroup*>(group.second))
            expander.Expand(bracketed, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Bracket expansion

void UpdateBondOrderingForAtoms(LineNotationMol& mol, int atom1, int atom2, int oldBond, int newBond)
{
    // A copied atom starts with the ordering of its original, which still names the original
    // bonds. If bond 4 was copied as 11, the entries 3, 4, 5 become 3, 11, 5. An original atom
    // passed as an end is switched to the new bond too.
    for (int atom : {atom1, atom2}) {
        if (atom < 0 || atom >= static_cast<int>(mol.atoms.size()))
            continue;
        for (int& entry : mol.atoms[static_cast<std::size_t>(atom)].bondOrdering)
            if (entry == oldBond)
                entry = newBond;
        if (atom1 == atom2)
            break;
    }
}

ZVXBracketExpanderForLineNotation::ZVXBracketExpanderForLineNotation(const ZVXObject* root,
                                                                     std::map<long, int>& nodeIndex,
                                                                     LineNotationMol& mol,
                                                                     std::map<long, int>& bondIndex)
    : ZVXBracketExpander(root, nodeIndex)
    , mMol(mol)
    , mBondIndex(bondIndex)
{
}

int ZVXBracketExpanderForLineNotation::DuplicateAtom(int atom)
{
    // The copy is completed in a local object before push_back, which may move the whole vector.
    // It still carries the bond list and ordering of its original: AppendCopy corrects the
    // ordering bond by bond, and CleanupAfterExpansionFinal rebuilds the list.
    LineNotationAtom copy = mMol.Atom(atom);
    copy.index = static_cast<int>(mMol.atoms.size());
    mMol.atoms.push_back(copy);
    return copy.index;
}

LineNotationBond* ZVXBracketExpanderForLineNotation::FindBond(long bondID)
{
    // Returns null for an unknown id or an index out of range. The pointer leads into mMol.bonds
    // and is void once a bond is appended, so DuplicateBond passes on the index instead.
    auto found = mBondIndex.find(bondID);
    if (found == mBondIndex.end() || found->second < 0 || found->second >= static_cast<int>(mMol.bonds.size()))
        return nullptr;
    return &mMol.bonds[static_cast<std::size_t>(found->second)];
}

void ZVXBracketExpanderForLineNotation::AppendCopy(int bond, int atom1, int atom2)
{
    // The index must be valid, as both callers ensure. The atoms' own bond lists are not touched
    // here, so they are out of date until CleanupAfterExpansionFinal has run.
    LineNotationBond copy = mMol.bonds[static_cast<std::size_t>(bond)];
    copy.index = static_cast<int>(mMol.bonds.size());
    copy.atom1 = atom1;
    copy.atom2 = atom2;
    mMol.bonds.push_back(copy);
    UpdateBondOrderingForAtoms(mMol, atom1, atom2, bond, copy.index);
}

void ZVXBracketExpanderForLineNotation::DuplicateBond(long bondID, int atom1, int atom2)
{
    const int count = static_cast<int>(mMol.atoms.size());
    // A copy with an end outside the atom list is not made at all, so no half-attached bond enters
    // the model.
    if (atom1 < 0 || atom1 >= count || atom2 < 0 || atom2 >= count)
        return;
    if (const LineNotationBond* bond = FindBond(bondID))
        AppendCopy(bond->index, atom1, atom2);
}

void ZVXBracketExpanderForLineNotation::DuplicateBonds(const std::map<int, int>& copies)
{
    // The count is fixed before the loop, so the bonds appended by it are not copied in turn. Only
    // bonds with both ends copied are repeated: with 2 to 10 and 3 to 11, bond 2-3 gives 10-11,
    // while bond 3-4 gives nothing.
    const std::size_t existing = mMol.bonds.size();
    for (std::size_t i = 0; i < existing; ++i) {
        const auto first = copies.find(mMol.bonds[i].atom1);
        const auto second = copies.find(mMol.bonds[i].atom2);
        if (first != copies.end() && second != copies.end())
            AppendCopy(static_cast<int>(i), first->second, second->second);
    }
}

void ZVXBracketExpanderForLineNotation::GetAtoms(long bondID, int& atom1, int& atom2)
{
    // Both outputs keep their old values when the bond is not found, so the caller has to set them
    // first.
    if (const LineNotationBond* bond = FindBond(bondID)) {
        atom1 = bond->atom1;
        atom2 = bond->atom2;
    }
}

void ZVXBracketExpanderForLineNotation::SetAtoms(long bondID, int atom1, int atom2)
{
    // Moves an existing bond to other atoms. Its index stays the same, so orderings that name it
    // need no change, but the bond lists of the old and new atoms do until the final cleanup.
    if (LineNotationBond* bond = FindBond(bondID)) {
        bond->atom1 = atom1;
        bond->atom2 = atom2;
    }
}

// Rebuilds every atom's bond list from the bonds, because copied atoms and moved bonds leave stale
// entries. It has to run after the last change to the bonds. A bond with the same atom at both
// ends is listed once.
void ZVXBracketExpanderForLineNotation::CleanupAfterExpansionFinal()
{
    for (LineNotationAtom& atom : mMol.atoms)
        atom.bonds.clear();
    const int count = static_cast<int>(mMol.atoms.size());
    for (const LineNotationBond& bond : mMol.bonds) {
        if (bond.atom1 >= 0 && bond.atom1 < count)
            mMol.atoms[static_cast<std::size_t>(bond.atom1)].bonds.push_back(bond.index);
        if (bond.atom2 >= 0 && bond.atom2 < count && bond.atom2 != bond.atom1)
            mMol.atoms[static_cast<std::size_t>(bond.atom2)].bonds.push_back(bond.index);
    }
}
