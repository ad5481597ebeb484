// Writing InChI: the first page of a document turned into the InChI library's atoms and 0D stereo
// records, multiple groups spelled out, and every feature InChI cannot express refused by name.

#include "ffWriteInChI.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXPage.h"
#include "ffReadInChI.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

// The library counts atoms in 16 bits.
constexpr std::size_t kMaxLibraryAtoms = 32767;

// Being [[noreturn]] lets the refusing cases of the switch in ReadFragment end in this call
// without a break.
[[noreturn]] void Refuse(const std::string& message) { throw ffTextError(message, -1, ""); }

// The ranges are wider than the usual d-block: 57 to 80 takes in the lanthanides as well as
// hafnium to mercury, and 89 to 103 is the actinides. Only the dative bond rule in ReadFragment
// depends on it.
bool IsTransitionMetal(int n)
{
    return (n >= 21 && n <= 30) || (n >= 39 && n <= 48) || (n >= 57 && n <= 80) || (n >= 89 && n <= 103);
}

// Gives the base from which the library counts isotopes. Chlorine averages about 35.45 and rounds
// to 35, so chlorine-37 is handed over as a shift of +2.
int RoundedAverageMass(int element)
{
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    return static_cast<int>(std::lround(table.GetMass(element).GetValue()));
}

// Results 1 to 4 are the library's single, double, triple and alternating bonds. Results 5 to 8
// exist only to be turned away by the range check in ReadFragment, so an order of 3 or -1 ends in
// "Unrecognized bond type". An order without a case of its own counts as single.
int BondType(std::int32_t order)
{
    switch (order) {
    case 2:
        return 2;
    case 3:
        return 5;
    case 4:
    case 0x100:
        return 3;
    case 0x80:
        return 4;
    case 0x81:
        return 6;
    case 0x82:
        return 7;
    case -1:
        return 8;
    default:
        return 1;
    }
}

// ReadFragment asks this both when it collects centres and when it decides whether a wedge counts.
// The two uses must agree, or a centre would be stated twice or not at all.
bool HasOrdering(const ZVXNode* node)
{
    return node && node->Geometry == kZVXAtomGeometry_Tetrahedral && node->BondOrdering && !node->BondOrdering->empty();
}

bool Lists(const inchi_Atom& atom, int neighbour)
{
    for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k)
        if (atom.neighbor[k] == neighbour)
            return true;
    return false;
}

// Writes one direction of a bond only, so the caller adds the matching entry on the other atom.
// There is no bounds check: num_bonds must be below MAXVAL on entry.
void AppendEntry(inchi_Atom& atom, int neighbour, int type, int stereo)
{
    const int k = atom.num_bonds;
    atom.neighbor[k] = static_cast<AT_NUM>(neighbour);
    atom.bond_type[k] = static_cast<S_CHAR>(type);
    atom.bond_stereo[k] = static_cast<S_CHAR>(stereo);
    ++atom.num_bonds;
}

// The three arrays are parallel and have to shift together. With three entries and k = 0, entries
// 1 and 2 move to 0 and 1 and slot 2 is cleared. k must be an existing entry.
void RemoveEntry(inchi_Atom& atom, int k)
{
    for (int j = k; j + 1 < atom.num_bonds; ++j) {
        atom.neighbor[j] = atom.neighbor[j + 1];
        atom.bond_type[j] = atom.bond_type[j + 1];
        atom.bond_stereo[j] = atom.bond_stereo[j + 1];
    }
    --atom.num_bonds;
    atom.neighbor[atom.num_bonds] = 0;
    atom.bond_type[atom.num_bonds] = 0;
    atom.bond_stereo[atom.num_bonds] = 0;
}

// A null node and a node that gave no atom, such as a nickname, both yield -1.
int IndexOf(const InChIData::AtomIndex& atomIndex, const ZVXNode* node)
{
    if (!node)
        return -1;
    auto found = atomIndex.find(node->GetID());
    return found == atomIndex.end() ? -1 : found->second;
}

bool InOrdering(const std::vector<std::int32_t>& ordering, const ZVXBond* bond)
{
    return bond && std::find(ordering.begin(), ordering.end(), bond->GetID()) != ordering.end();
}

// Walks from start away from previous along two-bond nodes whose bonds are not in the ordering;
// the node where the walk stops, or null when it runs out or comes round again.
const ZVXNode* WalkToStereoEnd(const ZVXNode* start, const ZVXNode* previous, const std::vector<std::int32_t>& ordering,
                               const ZVXNode** cameFrom)
{
    // Nodes already visited; meeting one again means the chain closes on itself and has no stereo
    // end.
    std::set<const ZVXNode*> passed;
    const ZVXNode* current = start;
    // A node stops the walk when it branches, ends the chain or carries a bond of the ordering.
    // For a plain double bond with substituents in the ordering that is the start node itself; for
    // a cumulated chain it is the far atom that bears the substituents.
    while (current->connectedBonds.size() == 2 && current->connectedNodes.size() == 2 &&
           !InOrdering(ordering, current->connectedBonds[0]) && !InOrdering(ordering, current->connectedBonds[1])) {
        if (!passed.insert(current).second)
            return nullptr;
        const ZVXNode* next = nullptr;
        for (const ZVXNode* neighbour : current->connectedNodes)
            if (neighbour && neighbour != previous)
                next = neighbour;
        if (!next)
            return nullptr;
        previous = current;
        current = next;
    }
    *cameFrom = previous;
    // cameFrom is set only on this path, so after a null result the caller's pointer is unchanged.
    return current;
}

// The first neighbour of node, other than cameFrom, joined by a bond of the ordering and with an
// atom: its atom index and the position of that bond in the ordering; -1 and -1 when none.
std::pair<int, int> OrderedNeighbour(const ZVXNode* node, const ZVXNode* cameFrom,
                                     const std::vector<std::int32_t>& ordering, const InChIData::AtomIndex& atomIndex)
{
    // connectedNodes and connectedBonds are read as parallel lists, entry k of one belonging to
    // entry k of the other; the shorter one sets the limit.
    for (std::size_t k = 0; k < node->connectedNodes.size() && k < node->connectedBonds.size(); ++k) {
        const ZVXNode* neighbour = node->connectedNodes[k];
        const ZVXBond* bond = node->connectedBonds[k];
        if (neighbour == cameFrom || !bond)
            continue;
        // A neighbour without an atom of its own is passed over and the search goes on, so the
        // second substituent can stand in for the first.
        auto position = std::find(ordering.begin(), ordering.end(), bond->GetID());
        const int index = IndexOf(atomIndex, neighbour);
        if (position != ordering.end() && index >= 0)
            return {index, static_cast<int>(position - ordering.begin())};
    }
    return {-1, -1};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading the document

InChIData::InChIData(const ZVXObject* document)
{
    // A null document, one without pages, or a first object that is no page leaves atoms empty,
    // which GetInChI turns into an empty string rather than an error.
    if (!document)
        return;
    const ZVXObjectsRange pages = document->ContainedObjects(ZVXDatumID(ZVXPage::kTag));
    if (pages.empty())
        return;
    auto* page = dynamic_cast<const ZVXPage*>(pages.begin()->second);
    if (!page)
        return;
    if (!page->ContainedObjects(ZVXDatumID(ZVXNamedAlternativeGroup::kTag)).empty())
        Refuse("Alternative groups are not supported by InChI");

    // These maps are shared by all the ReadFragment calls below and keep growing, so atom indices
    // run on from one fragment to the next.
    AtomIndex atomIndex;
    ZVXInteriorNodeMap connections;
    BondAtoms bondAtoms;
    ReadFragment(page, page, atomIndex, connections, bondAtoms, nullptr);
    std::vector<const ZVXObject*> fragments;
    ZvxGetChildrenIgnoringGroups walk(page, ZVXFragment::kTag);
    while (ZVXObject* found = walk.NextChild())
        if (dynamic_cast<const ZVXFragment*>(found))
            fragments.push_back(found);
    for (const ZVXObject* fragment : fragments)
        ReadFragment(page, fragment, atomIndex, connections, bondAtoms, nullptr);

    // Tested after the fragments are read, so the copies made by bracket expansion count too, and
    // before the total is narrowed to AT_NUM.
    if (atoms.size() > kMaxLibraryAtoms)
        Refuse("An error was found while generating InChI string: Too many atoms");
    // The library takes no aromatic bonds around a ring atom with a hydrogen (pyrrole's N-H).
    KekulizeAlternatingBonds(atoms);
    // The library input points straight into the two vectors. Nothing may be added to atoms or
    // stereo after this, since a reallocation would leave the pointers dangling.
    if (!atoms.empty()) {
        input.atom = atoms.data();
        input.num_atoms = static_cast<AT_NUM>(atoms.size());
    }
    if (!stereo.empty()) {
        input.stereo0D = stereo.data();
        input.num_stereo0D = static_cast<AT_NUM>(std::min(stereo.size(), kMaxLibraryAtoms));
    }
}

// The strings in output belong to the library and go back through its own free function, under the
// same mutex as the other library calls. An output that was never filled skips both.
InChIData::~InChIData()
{
    if (output.szInChI || output.szAuxInfo || output.szMessage || output.szLog) {
        std::lock_guard<std::mutex> lock(ffInChILibraryMutex());
        FreeStdINCHI(&output);
    }
}

// Works in a fixed order: the nodes of this level, the fragments inside its container nodes, the
// bonds, the tetrahedral centres, then the bracketed groups. Each stage uses indices made by the
// ones before it. outerNode is null at the top level and is the enclosing nickname or fragment
// node in a recursive call.
void InChIData::ReadFragment(const ZVXObject* page, const ZVXObject* object, AtomIndex& atomIndex,
                             ZVXInteriorNodeMap& connections, BondAtoms& bondAtoms, const ZVXNode* outerNode)
{
    if (!object)
        Refuse("Null object passed to ReadFragment()");
    // Remembers which atoms were there before this call, so that the bracket step at the end can
    // pick out those it added, including those added by recursive calls.
    const std::set<long> idsAtEntry = [&] {
        std::set<long> ids;
        for (const auto& entry : atomIndex)
            ids.insert(entry.first);
        return ids;
    }();
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;

    // Ordering by ID rather than by pointer makes the numbering of interior atoms the same from
    // run to run.
    auto byID = [](const ZVXNode* a, const ZVXNode* b) { return a->GetID() < b->GetID(); };
    std::set<const ZVXNode*, decltype(byID)> containers(byID);
    std::vector<const ZVXNode*> centres;
    for (const auto& child : object->ContainedObjects(ZVXDatumID(ZVXNode::kTag))) {
        auto* node = dynamic_cast<const ZVXNode*>(child.second);
        if (!node)
            continue;
        const std::string& text = GetNodesText(node, nullptr);
        std::string label = text;
        // D and T go to the library as atom names of their own. They skip the element lookup here
        // and the isotopic mass below, because the name already states the isotope.
        const bool hydrogenIsotope = label == "D" || label == "T";
        if (!hydrogenIsotope) {
            if (node->Element == 0 || !table.IsValid(node->Element))
                Refuse("Uninterpretable atom labels are not supported by InChI");
            label = table.GetSymbol(node->Element);
        }
        ZVXNodeType type = node->NodeType;
        const bool container = !node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).empty();
        // An untyped node counts as an atom only if its text is its own element's label. A
        // container is never promoted, because its interior supplies the atoms.
        if (type == kZVXNodeType_Unspecified && !container && !hydrogenIsotope && LabelIsOwnElement(text, label))
            type = kZVXNodeType_Element;
        switch (type) {
        case kZVXNodeType_Unspecified:
        case kZVXNodeType_Nickname:
        case kZVXNodeType_Fragment:
            if (!container)
                Refuse("Uninterpretable atom labels are not supported by InChI");
            containers.insert(node);
            break;
        case kZVXNodeType_Element: {
            inchi_Atom atom{};
            // Coordinates are 16.16 fixed point, so 98304 becomes 1.5. The y axis is turned over
            // because the page's y grows downwards; in 3D z is negated along with it, which makes
            // the change a rotation and keeps the handedness. An interior atom without a position
            // takes that of its container.
            if (node->position3D.present) {
                atom.x = node->position3D.value.x / 65536.0;
                atom.y = -node->position3D.value.y / 65536.0;
                atom.z = -node->position3D.value.z / 65536.0;
            } else if (node->position2D.present) {
                atom.x = node->position2D.value.x / 65536.0;
                atom.y = -node->position2D.value.y / 65536.0;
            } else if (outerNode && outerNode->position2D.present) {
                atom.x = outerNode->position2D.value.x / 65536.0;
                atom.y = -outerNode->position2D.value.y / 65536.0;
            }
            // Copying at most 5 characters into the zeroed record leaves the terminating null in
            // place.
            std::strncpy(atom.elname, label.c_str(), 5);
            // The whole charge sits in the top byte: 0x01000000 gives 1. The shift drops any
            // fractional part.
            atom.charge = static_cast<S_CHAR>(node->Charge >> 24);
            atom.radical = node->Radical >= 1 && node->Radical <= 3 ? static_cast<S_CHAR>(node->Radical) : 0;
            // A stated isotope is passed as ISOTOPIC_SHIFT_FLAG plus its distance from the rounded
            // average mass: carbon-13 gives the flag plus 1.
            if (node->Isotope != 0 && !hydrogenIsotope)
                atom.isotopic_mass =
                    static_cast<AT_NUM>(node->Isotope + ISOTOPIC_SHIFT_FLAG - RoundedAverageMass(node->Element));
            atom.num_iso_H[0] = static_cast<S_CHAR>(node->NumHydrogens);
            // The library would give neutral indium three hydrogens.
            if (node->Element == 49 && node->Charge == 0 && node->NumHydrogens == ZVXNode::kNoHydrogenCount)
                atom.num_iso_H[0] = static_cast<S_CHAR>(std::max(0, 1 - SBO(node, true)));
            // The index is taken before push_back and so equals the position the atom is about to
            // get.
            atomIndex[node->GetID()] = static_cast<int>(atoms.size());
            atoms.push_back(atom);
            if (HasOrdering(node))
                centres.push_back(node);
            break;
        }
        // A connection point is no atom. It records which interior atom the container's outside
        // bond reaches, and endAtom later resolves that bond through the list kept for the
        // container.
        case kZVXNodeType_ExternalConnectionPoint:
            if (!outerNode)
                Refuse("Attachment points are not supported by InChI");
            if (!node->connectedNodes.empty())
                connections[outerNode].push_back(node->connectedNodes.front());
            break;
        case kZVXNodeType_ElementList:
            Refuse("Element lists are not supported by InChI");
        case kZVXNodeType_GenericNickname:
            Refuse("Generic Nicknames are not supported by InChI");
        case kZVXNodeType_AnonymousAlternativeGroup:
        case kZVXNodeType_NamedAlternativeGroup:
            Refuse("Alternative groups are not supported by InChI");
        case kZVXNodeType_MultiAttachment:
        case kZVXNodeType_VariableAttachment:
            Refuse("Multicenter atoms and variable attachment points are not supported by InChI");
        case kZVXNodeType_LinkNode:
            Refuse("Link nodes are not supported by InChI");
        default:
            Refuse("Uninterpretable atom labels are not supported by InChI");
        }
    }

    // Has to run before the bond loop: until the interiors are read, connections holds no target
    // for a bond that ends on a container.
    for (const ZVXNode* container : containers)
        for (const auto& inner : container->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)))
            ReadFragment(page, inner.second, atomIndex, connections, bondAtoms, container);

    // The atom a bond end stands for: the node's own, or the interior atom that a nickname or
    // fragment node leads to along the bond.
    auto endAtom = [&](ZVXNode* node, std::int32_t id, const ZVXBond* bond) {
        return ffBondEndAtom(atomIndex, connections, node, id, bond, -1);
    };

    for (const auto& child : object->ContainedObjects(ZVXDatumID(ZVXBond::kTag))) {
        auto* bond = dynamic_cast<const ZVXBond*>(child.second);
        if (!bond)
            continue;
        int i1 = endAtom(bond->beginNode, bond->B, bond);
        int i2 = endAtom(bond->endNode, bond->E, bond);
        // Inside a container, a bond to a connection point has no atom at that end and is dropped,
        // as the container's outside bond takes its place. At the top level the same finding is an
        // error.
        if (i1 < 0 || i2 < 0 || i1 == i2) {
            if (!outerNode)
                Refuse("Bond to nonexistent atom");
            continue;
        }
        // Stored before the swap below, so the pair stays in begin, end order, which the expander
        // relies on when it maps new ends to a bond.
        bondAtoms[bond->GetID()] = {i1, i2};
        int type = BondType(bond->Order);
        const int display = bond->Display;
        // For these displays the narrow end is at the end node. After the swap i1 is the narrow
        // end, the one that receives the positive stereo code.
        if (display == 4 || display == 7 || display == 10 || display == 12)
            std::swap(i1, i2);

        // A centre with a stored ordering is stated by its own record (below), not by the wedges.
        int code = 0;
        if (display > 0 && display <= 14 && !HasOrdering(bond->beginNode) && !HasOrdering(bond->endNode)) {
            // The codes are the library's: 1 is up, 6 is down and 3 is a double bond of either
            // geometry. Display 7 on a single bond from atom 0 to atom 1 swaps the ends, so atom 1
            // stores 1 and atom 0 stores -1. A wedge on a bond that is not single gives 0.
            switch (display) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 13:
            case 14:
                code = type == 1 ? 6 : 0;
                break;
            case 5:
            case 6:
            case 7:
            case 9:
            case 10:
                code = type == 1 ? 1 : 0;
                break;
            default:
                code = type == 2 ? 3 : 0;
                break;
            }
        }

        // These references hold for the rest of the pass because nothing in the bond loop adds to
        // atoms.
        inchi_Atom& a1 = atoms[static_cast<std::size_t>(i1)];
        inchi_Atom& a2 = atoms[static_cast<std::size_t>(i2)];
        // The library has no dative bond: as for a molfile, double from a chalcogen, else single
        // with the charges it stands for.
        if (bond->Order == kZVXBondOrder_Dative) {
            const std::string donor = a1.elname;
            // The donor is i1, taken after any swap. With a chalcogen donor the bond becomes
            // double and both charges stay as they were.
            if (donor == "S" || donor == "Se" || donor == "Te" || donor == "Po") {
                type = 2;
            } else if (std::strcmp(a2.elname, "C") == 0 && IsTransitionMetal(table.GetAtomicNo(donor))) {
                a2.num_iso_H[0] = 0;
                if (a2.charge > 0)
                    --a2.charge;
            } else {
                ++a1.charge;
                --a2.charge;
            }
        }

        if (Lists(a1, i2) || Lists(a2, i1))
            Refuse("Multiple bonds between two atoms");
        // AppendEntry does not check for room, so both atoms are tested before either is changed.
        if (a1.num_bonds >= MAXVAL || a2.num_bonds >= MAXVAL) {
            char message[64];
            std::snprintf(message, sizeof message, "Atom '%s' has more than %d bonds",
                          a1.num_bonds >= MAXVAL ? a1.elname : a2.elname, MAXVAL);
            Refuse(message);
        }
        if (type < 1 || type > 4)
            Refuse("Unrecognized bond type");
        AppendEntry(a1, i2, type, code);
        // The sign tells the two ends of a wedge apart, so the wide end gets the negated code.
        // Code 3 has no direction and is stored alike on both atoms.
        AppendEntry(a2, i1, type, code == 3 ? 3 : -code);

        if (bond->BondCircularOrdering && !bond->BondCircularOrdering->empty())
            AddDoubleBondRecord(bond, atomIndex);
    }

    for (const ZVXNode* node : centres) {
        const int centre = IndexOf(atomIndex, node);
        // The parity is fixed at even, and the handedness lies wholly in the order of the four
        // neighbours; exchanging two of them would state the mirror image.
        inchi_Stereo0D record{};
        record.central_atom = static_cast<AT_NUM>(centre);
        record.type = INCHI_StereoType_Tetrahedral;
        record.parity = INCHI_PARITY_EVEN;
        const std::vector<std::int32_t>& ordering = *node->BondOrdering;
        bool complete = ordering.size() >= 4;
        for (int k = 0; k < 4 && complete; ++k) {
            const std::int32_t id = ordering[static_cast<std::size_t>(k)];
            int neighbour = -1;
            // A zero marks a place without a bond, a hydrogen or lone pair, which the library
            // expects as the centre's own index. On atom 4, an ordering of 11, 0, 12, 13 whose
            // bonds lead to atoms 2, 5 and 6 gives the neighbours 2, 4, 5, 6.
            if (id == 0) {
                neighbour = centre;
            } else {
                for (std::size_t j = 0; j < node->connectedBonds.size() && j < node->connectedNodes.size(); ++j)
                    if (node->connectedBonds[j] && node->connectedBonds[j]->GetID() == id)
                        neighbour = IndexOf(atomIndex, node->connectedNodes[j]);
            }
            // A bond that is not the node's own, or leads to no atom, leaves the centre unstated.
            complete = neighbour >= 0;
            record.neighbor[k] = static_cast<AT_NUM>(neighbour);
        }
        if (complete)
            stereo.push_back(record);
    }

    // Only a top-level call expands groups; the atoms of nested fragments are covered by the call
    // that encloses them.
    if (outerNode || !page)
        return;
    const ZVXObjectsRange groups = page->ContainedObjects(kZVXObj_BracketedGroup);
    if (groups.empty())
        return;
    // Limits the expander to this call's atoms. If an earlier fragment gave atoms 0 to 5 and this
    // one 6 to 11, only 6 to 11 are passed on.
    std::map<long, int> added;
    for (const auto& entry : atomIndex)
        if (idsAtEntry.count(entry.first) == 0)
            added.insert(entry);
    // The expander edits atoms and stereo in place, so the bonds and stereo records it is to copy
    // must be complete by now.
    ZVXBracketExpanderForInChI expander(*this, page, added, bondAtoms);
    for (const auto& group : groups)
        if (auto* bracketed = dynamic_cast<const ZVXBracketedGroup*>(group.second))
            expander.Expand(bracketed, nullptr);
}

// The object must be a ZVXBond with a BondCircularOrdering: the cast is unchecked and the ordering
// is dereferenced at once.
void InChIData::AddDoubleBondRecord(const ZVXObject* object, const AtomIndex& atomIndex)
{
    auto* bond = static_cast<const ZVXBond*>(object);
    if (!bond->beginNode || !bond->endNode)
        return;
    const std::vector<std::int32_t>& ordering = *bond->BondCircularOrdering;
    const ZVXNode* fromA = nullptr;
    const ZVXNode* fromB = nullptr;
    // Each walk starts at one end and heads away from the other, so a and b are the atoms that
    // carry the substituents even when the double bond is part of a longer chain.
    const ZVXNode* a = WalkToStereoEnd(bond->beginNode, bond->endNode, ordering, &fromA);
    const ZVXNode* b = WalkToStereoEnd(bond->endNode, bond->beginNode, ordering, &fromB);
    if (!a || !b || IndexOf(atomIndex, a) < 0 || IndexOf(atomIndex, b) < 0)
        return;
    const auto [x, xPosition] = OrderedNeighbour(a, fromA, ordering, atomIndex);
    const auto [y, yPosition] = OrderedNeighbour(b, fromB, ordering, atomIndex);
    // The ordering puts its first and third bonds on opposite sides (so also its second and
    // fourth); the library's even parity is that opposite arrangement. A record without both
    // outer atoms, or with both on one side of the ordering, states nothing.
    if (x < 0 || y < 0 || (xPosition < 2) == (yPosition < 2))
        return;
    // The four neighbours form the path x, a, b, y, with the substituents outside. A double bond
    // has no central atom, and CleanupAfterExpansionOneRepeat tells these records from tetrahedral
    // ones by that.
    inchi_Stereo0D record{};
    record.neighbor[0] = static_cast<AT_NUM>(x);
    record.neighbor[1] = static_cast<AT_NUM>(IndexOf(atomIndex, a));
    record.neighbor[2] = static_cast<AT_NUM>(IndexOf(atomIndex, b));
    record.neighbor[3] = static_cast<AT_NUM>(y);
    record.central_atom = NO_ATOM;
    record.type = INCHI_StereoType_DoubleBond;
    // Positions 0 and 2 are opposite and give even; positions 0 and 3 lie on the same side and
    // give odd.
    record.parity = (xPosition % 2) == (yPosition % 2) ? INCHI_PARITY_EVEN : INCHI_PARITY_ODD;
    stereo.push_back(record);
}

// ---------------------------------------------------------------------------------------------
// The library calls

std::string GetInChI(const ZVXObject* document)
{
    InChIData data(document);
    if (data.atoms.empty())
        return std::string();
    {
        // This lock is released before data is destroyed, which matters because the destructor
        // takes the same mutex.
        std::lock_guard<std::mutex> lock(ffInChILibraryMutex());
        GetStdINCHI(&data.input, &data.output);
    }
    // Success is judged by the string, not by the return code, so a message that comes along with
    // an InChI is ignored. The text is copied into the result before data frees it. With neither a
    // string nor a message the result is empty.
    if (data.output.szInChI)
        return data.output.szInChI;
    if (data.output.szMessage && *data.output.szMessage)
        throw ffTextError(std::string("An error was found while generating InChI string: ") + data.output.szMessage, -1,
                          "");
    return std::string();
}

std::string GetInChIKey(const ZVXObject* document)
{
    const std::string inchi = GetInChI(document);
    if (inchi.empty())
        return std::string();
    char key[30] = {};
    // Locked only once GetInChI has returned, since that function takes the same non-recursive
    // mutex itself.
    std::lock_guard<std::mutex> lock(ffInChILibraryMutex());
    if (GetStdINCHIKeyFromStdINCHI(inchi.c_str(), key) != 0)
        return std::string();
    return key;
}

// ---------------------------------------------------------------------------------------------
// Bracket expansion

ZVXBracketExpanderForInChI::ZVXBracketExpanderForInChI(InChIData& data, const ZVXObject* root,
                                                       std::map<long, int>& atomIndex,
                                                       const InChIData::BondAtoms& bondAtoms)
    : ZVXBracketExpander(root, atomIndex)
    , mData(data)
    , mBondAtoms(bondAtoms)
{
}

ZVXBracketExpanderForInChI::~ZVXBracketExpanderForInChI() = default;

// Only bonds that were found are cached; an unknown ID is searched for again each time.
const ZVXBond* ZVXBracketExpanderForInChI::GetZVXBond(long id)
{
    auto cached = mBondCache.find(id);
    if (cached != mBondCache.end())
        return cached->second;
    auto* bond =
        mRoot ? dynamic_cast<const ZVXBond*>(mRoot->FindByIDRecursive(static_cast<std::int32_t>(id))) : nullptr;
    if (bond)
        mBondCache[id] = bond;
    return bond;
}

// The stored pairs come first, so a bond moved by SetAtoms reports its new ends and not those
// drawn in the document. An ID that matches no bond gives -1 for both; a bond ending on a node
// without an atom of its own is refused.
void ZVXBracketExpanderForInChI::GetAtoms(long bondID, int& atom1, int& atom2)
{
    auto known = mBondAtoms.find(bondID);
    if (known != mBondAtoms.end()) {
        atom1 = known->second.first;
        atom2 = known->second.second;
        return;
    }
    const ZVXBond* bond = GetZVXBond(bondID);
    if (!bond) {
        atom1 = atom2 = -1;
        return;
    }
    atom1 = GetAtomNum(bond->B);
    atom2 = GetAtomNum(bond->E);
    if (atom1 < 0 || atom2 < 0)
        Refuse("Cannot expand bracketed group containing contracted label");
    mBondAtoms[bondID] = {atom1, atom2};
}

// The copy keeps element, charge, isotope, hydrogens and coordinates but starts without bonds,
// which the DuplicateBond calls add. Growing the vector invalidates references into mData.atoms,
// so callers work with the returned index.
int ZVXBracketExpanderForInChI::DuplicateAtom(int atom)
{
    if (atom < 0 || atom >= static_cast<int>(mData.atoms.size()))
        return -1;
    inchi_Atom copy = mData.atoms[static_cast<std::size_t>(atom)];
    std::fill(std::begin(copy.neighbor), std::end(copy.neighbor), 0);
    std::fill(std::begin(copy.bond_type), std::end(copy.bond_type), 0);
    std::fill(std::begin(copy.bond_stereo), std::end(copy.bond_stereo), 0);
    copy.num_bonds = 0;
    mData.atoms.push_back(copy);
    return static_cast<int>(mData.atoms.size()) - 1;
}

// Repeats the bond a-b between ca and cb. Each direction is copied from its own source entry
// because the stereo codes differ: if a holds 1 and b holds -1, ca gets 1 and cb gets -1. Nothing
// happens if a and b are not bonded.
void ZVXBracketExpanderForInChI::DuplicateBond(int a, int b, int ca, int cb)
{
    const int count = static_cast<int>(mData.atoms.size());
    if (a < 0 || b < 0 || ca < 0 || cb < 0 || a >= count || b >= count || ca >= count || cb >= count)
        return;
    auto copyEntry = [&](int from, int to, int copyFrom, int copyTo) {
        const inchi_Atom& source = mData.atoms[static_cast<std::size_t>(from)];
        for (int k = 0; k < source.num_bonds && k < MAXVAL; ++k) {
            if (source.neighbor[k] != to)
                continue;
            inchi_Atom& target = mData.atoms[static_cast<std::size_t>(copyFrom)];
            if (target.num_bonds >= MAXVAL) {
                char message[64];
                std::snprintf(message, sizeof message, "Atom '%s' has more than %d bonds", target.elname, MAXVAL);
                Refuse(message);
            }
            AppendEntry(target, copyTo, source.bond_type[k], source.bond_stereo[k]);
            return;
        }
    };
    copyEntry(a, b, ca, cb);
    copyEntry(b, a, cb, ca);
}

// atom1 stands for the bond's begin atom and atom2 for its end atom, following the order of the
// stored pair.
void ZVXBracketExpanderForInChI::DuplicateBond(long bondID, int atom1, int atom2)
{
    int a = -1, b = -1;
    GetAtoms(bondID, a, b);
    if (a >= 0 && b >= 0)
        DuplicateBond(a, b, atom1, atom2);
}

// Copies the bonds that run between two atoms of the map, which leads from original to copy. Bonds
// that leave the set are not copied here.
void ZVXBracketExpanderForInChI::DuplicateBonds(const std::map<int, int>& copies)
{
    for (const auto& [atom, copy] : copies) {
        if (atom < 0 || atom >= static_cast<int>(mData.atoms.size()))
            continue;
        // Entries are read by position: the copy's own entries are appended elsewhere.
        const inchi_Atom source = mData.atoms[static_cast<std::size_t>(atom)];
        for (int k = 0; k < source.num_bonds && k < MAXVAL; ++k) {
            const int neighbour = source.neighbor[k];
            auto other = copies.find(neighbour);
            // Both atoms list the bond, so it is taken only from the lower index. With copies 1 to
            // 7 and 2 to 8, the bond 1-2 is repeated as 7-8 at atom 1 and skipped at atom 2.
            if (neighbour > atom && other != copies.end())
                DuplicateBond(atom, neighbour, copy, other->second);
        }
    }
}

// Points a's entry for b at c, keeping its type and stereo code, and deletes b's entry for a. The
// list of atom c is not touched.
void ZVXBracketExpanderForInChI::ChangeBondOnAtom(int a, int b, int c)
{
    const int count = static_cast<int>(mData.atoms.size());
    if (b == c || a < 0 || b < 0 || a >= count || b >= count)
        return;
    inchi_Atom& first = mData.atoms[static_cast<std::size_t>(a)];
    for (int k = 0; k < first.num_bonds && k < MAXVAL; ++k)
        if (first.neighbor[k] == b)
            first.neighbor[k] = static_cast<AT_NUM>(c);
    inchi_Atom& second = mData.atoms[static_cast<std::size_t>(b)];
    // Runs backwards because RemoveEntry shifts the later entries down; going forwards would skip
    // the one that moves into slot k.
    for (int k = std::min<int>(second.num_bonds, MAXVAL) - 1; k >= 0; --k)
        if (second.neighbor[k] == a)
            RemoveEntry(second, k);
}

// Moving bond 3-4 to 3-9 makes atom 3 list 9 and removes 3 from atom 4. The second call then
// returns at once, because its old and new ends are both 3.
void ZVXBracketExpanderForInChI::SetAtoms(long bondID, int atom1, int atom2)
{
    int d = -1, e = -1;
    GetAtoms(bondID, d, e);
    if (d >= 0 && e >= 0) {
        ChangeBondOnAtom(d, e, atom2);
        ChangeBondOnAtom(e, d, atom1);
    }
    // Stored last, since GetAtoms above has to see the old ends.
    mBondAtoms[bondID] = {atom1, atom2};
}

// Gives copied tetrahedral centres records of their own. The count is taken beforehand so that
// records appended here are not copied again, and each record is held by value because push_back
// may move the vector.
void ZVXBracketExpanderForInChI::CleanupAfterExpansionOneRepeat(std::map<int, int>& copies)
{
    const std::size_t present = mData.stereo.size();
    for (std::size_t r = 0; r < present; ++r) {
        const inchi_Stereo0D record = mData.stereo[r];
        auto centre = copies.find(record.central_atom);
        if (record.central_atom < 0 || centre == copies.end())
            continue;
        inchi_Stereo0D copy = record;
        copy.central_atom = static_cast<AT_NUM>(centre->second);
        // With copies 4 to 9 and 5 to 10, centre 4 with neighbours 2, 4, 5, 6 becomes centre 9
        // with 2, 9, 10, 6. A centre listed as its own neighbour thus still points at itself, and
        // neighbours outside the map keep their index.
        for (AT_NUM& neighbour : copy.neighbor) {
            auto moved = copies.find(neighbour);
            if (moved != copies.end())
                neighbour = static_cast<AT_NUM>(moved->second);
        }
        mData.stereo.push_back(copy);
    }
}

// Ends the whole conversion by exception; a null message falls back to the general wording.
void ZVXBracketExpanderForInChI::UnsupportedType(const char* message)
{
    Refuse(message ? message : "Bracketed groups are not supported by InChI");
}
