// Writing the connection-table, SMD and MSI ChemNote formats from an exchange document.

#include "ffWriteGeneric.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXObject.h"
#include "ZVXPage.h"
#include "ZVXTextEOL.h"
#include "qkPeriodicTable.h"

namespace {

// Text beyond 127 characters is cut off, so this suits short numeric fields; names and labels are
// appended separately. Arguments go through C varargs, so their types must match the format
// exactly and strings have to be passed as c_str().
std::string Format(const char* format, auto... values)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// SMD and ChemNote codes do not tell begin from end, so AsSMD and AsChemNote use this to decide
// when to write the atoms in reverse. The connection table has separate codes for most of these
// displays and keeps the atom order.
bool IsEndWedge(int display)
{
    return display == kZVXBondDisplay_WedgedHashEnd || display == kZVXBondDisplay_WedgeEnd ||
        display == kZVXBondDisplay_HollowWedgeEnd || display == kZVXBondDisplay_WavyWedgeEnd;
}

bool IsWavy(int display)
{
    return display == kZVXBondDisplay_Wavy || display == kZVXBondDisplay_WavyWedgeBegin ||
        display == kZVXBondDisplay_WavyWedgeEnd;
}

// Orders written as a single line with a display code.
bool IsSingleLike(int order) { return order == 1 || order == 64 || order == 8192 || order == 16384 || order == 32768; }

// The low part 1, 2, 0 maps to 0, 1, 2, and the 256 flag adds 8, so 257 becomes 8 and 256 becomes
// 10. Anything else gives -1, which ConnTabBondCode treats as 0.
int PositionFromDouble(int doublePosition)
{
    switch (doublePosition) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 0:
        return 2;
    case 257:
        return 8;
    case 258:
        return 9;
    case 256:
        return 10;
    default:
        return -1;
    }
}

void AppendFragments(const ZVXObject* object, std::vector<const ZVXObject*>& list)
{
    // Appends in walk order and keeps just the objects that really are ZVXFragment instances,
    // whatever their tag says.
    ZvxGetChildrenIgnoringGroups walk(object, ZVXFragment::kTag);
    while (ZVXObject* found = walk.NextChild())
        if (dynamic_cast<const ZVXFragment*>(found))
            list.push_back(found);
}

// Returns two right-aligned columns of three characters, the order and the display code. The
// leading blanks also separate the code from the atom number that AsConnTab writes before it, so
// every result has to start with a space.
std::string ConnTabBondCode(const GenericBond& bond)
{
    const int p = bond.position < 0 ? 0 : bond.position;
    const int d = bond.display;
    switch (bond.order) {
    case -1:
        return "  1 14";
    case 2:
        // The display column is a sum of the position and display flags. Position 1 with a bold
        // display gives 1 + 16 = 17, and position 8 with a wavy one gives 8 + 32 = 40.
        return "  2" +
            Format("%3d",
                   p + (d == kZVXBondDisplay_Dash ? 4 : 0) + (d == kZVXBondDisplay_Bold ? 16 : 0) +
                       (IsWavy(d) ? 32 : 0));
    case 3:
        return "  1 15";
    case 4:
    case 256:
        return "  3  1";
    case 8:
    case 512:
        return "  4  1";
    case 16:
    case 1024:
        return "  5  1";
    case 32:
    case 2048:
        return "  6  1";
    case 128:
        // The conditional covers the whole comparison and yields 4 or 64, which is added to the
        // position: position 1 gives 5 for a solid line paired with a dashed one and 65 for other
        // combinations.
        return "  2" +
            Format("%3d", p + (d == kZVXBondDisplay_Solid && bond.display2 == kZVXBondDisplay_Dash ? 4 : 64));
    case 129:
        return "  1 17";
    case 130:
        return "  1 16";
    case 4096:
        return "  1 12";
    default:
        break;
    }
    // Orders not handled above are written as a plain single bond, whatever their display.
    if (!IsSingleLike(bond.order))
        return "  1  1";
    switch (d) {
    case kZVXBondDisplay_Dash:
    case kZVXBondDisplay_Dot:
    case kZVXBondDisplay_DashDot:
        return "  1  2";
    case kZVXBondDisplay_Hash:
        return "  1  3";
    case kZVXBondDisplay_WedgedHashBegin:
        return "  1  4";
    case kZVXBondDisplay_WedgedHashEnd:
        return "  1  5";
    case kZVXBondDisplay_Bold:
        return "  1  6";
    case kZVXBondDisplay_WedgeBegin:
        return "  1  7";
    case kZVXBondDisplay_WedgeEnd:
        return "  1  8";
    case kZVXBondDisplay_Wavy:
    case kZVXBondDisplay_WavyWedgeBegin:
    case kZVXBondDisplay_WavyWedgeEnd:
        return "  1  9";
    case kZVXBondDisplay_HollowWedgeBegin:
        return "  1 10";
    case kZVXBondDisplay_HollowWedgeEnd:
        return "  1 11";
    default:
        return "  1  1";
    }
}

// Gives the order and, for bonds written as single, an optional stereo value after it. Begin and
// end wedges share a value, so the caller must swap the atoms for the end variants. The display of
// double and triple bonds is dropped.
std::string SMDBondCode(const GenericBond& bond)
{
    const int order = bond.order;
    if (IsSingleLike(order) || order == 3 || order == 129 || order == 130 || order == -1 || order == 4096) {
        switch (bond.display) {
        case kZVXBondDisplay_Dash:
        case kZVXBondDisplay_Hash:
        case kZVXBondDisplay_WedgedHashBegin:
        case kZVXBondDisplay_WedgedHashEnd:
        case kZVXBondDisplay_Dot:
        case kZVXBondDisplay_DashDot:
            return " 1 6";
        case kZVXBondDisplay_Bold:
        case kZVXBondDisplay_WedgeBegin:
        case kZVXBondDisplay_WedgeEnd:
        case kZVXBondDisplay_HollowWedgeBegin:
        case kZVXBondDisplay_HollowWedgeEnd:
            return " 1 1";
        case kZVXBondDisplay_Wavy:
        case kZVXBondDisplay_WavyWedgeBegin:
        case kZVXBondDisplay_WavyWedgeEnd:
            return " 1 4";
        default:
            return " 1";
        }
    }
    if (order == 2 || order == 128)
        return " 2";
    if (order == 4 || order == 256)
        return " 3";
    return "  1";
}

// Returns the numeric bond type and the bracketed order tag that closes the ChemNote bond line.
// The display refines the number just for single-like orders, while the tag stays "[S]" for all of
// them. The tags are string literals, so the returned pointer stays valid.
std::pair<int, const char*> ChemNoteBondCode(const GenericBond& bond)
{
    const int order = bond.order;
    if (IsSingleLike(order) || order == 3 || order == 129 || order == 130 || order == -1 || order == 4096) {
        switch (bond.display) {
        case kZVXBondDisplay_Dash:
            return {13, "[S]"};
        case kZVXBondDisplay_Hash:
        case kZVXBondDisplay_WedgedHashBegin:
        case kZVXBondDisplay_WedgedHashEnd:
            return {5, "[S]"};
        case kZVXBondDisplay_Bold:
            return {19, "[S]"};
        case kZVXBondDisplay_WedgeBegin:
        case kZVXBondDisplay_WedgeEnd:
        case kZVXBondDisplay_HollowWedgeBegin:
        case kZVXBondDisplay_HollowWedgeEnd:
            return {4, "[S]"};
        case kZVXBondDisplay_Wavy:
        case kZVXBondDisplay_WavyWedgeBegin:
        case kZVXBondDisplay_WavyWedgeEnd:
            return {18, "[S]"};
        case kZVXBondDisplay_Dot:
        case kZVXBondDisplay_DashDot:
            return {14, "[S]"};
        default:
            return {1, "[S]"};
        }
    }
    if (order == 2)
        return {2, "[D]"};
    if (order == 4 || order == 256)
        return {3, "[T]"};
    if (order == 128)
        return {7, "[A]"};
    return {1, "[S]"};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Collecting the records

GenericMol::GenericMol(const ZVXObject* object)
{
    // Any other object, including null, leaves the molecule unnamed.
    if (auto* document = dynamic_cast<const ZVXDocument*>(object))
        name = document->name.Text();
    program = "QK Zelvane";
    if (!object)
        return;
    // Just the first page is read. Returning here leaves a molecule without atoms or bonds, which
    // the text writers can still print.
    const ZVXObjectsRange pages = object->ContainedObjects(ZVXDatumID(ZVXPage::kTag));
    if (pages.empty() || !dynamic_cast<const ZVXPage*>(pages.begin()->second))
        return;
    const ZVXObject* page = pages.begin()->second;

    // These maps are shared by all fragments on the page. They translate exchange IDs to the
    // 1-based numbers of the output, and connections lists, for each node that contains a
    // fragment, the inner atoms its outer bonds attach to.
    std::map<long, int> atomNumbers, bondNumbers;
    ZVXInteriorNodeMap connections;
    std::vector<const ZVXObject*> fragments;
    AppendFragments(page, fragments);
    for (const ZVXObject* fragment : fragments)
        ReadFragment(page, fragment, atomNumbers, bondNumbers, connections, nullptr);
    std::vector<const ZVXObject*> groups;
    ZvxGetChildrenIgnoringGroups walk(page, ZVXNamedAlternativeGroup::kTag);
    while (ZVXObject* found = walk.NextChild())
        groups.push_back(found);
    for (const ZVXObject* group : groups) {
        std::vector<const ZVXObject*> inner;
        AppendFragments(group, inner);
        for (const ZVXObject* fragment : inner)
            ReadFragment(page, fragment, atomNumbers, bondNumbers, connections, nullptr);
    }
    // Runs once, after every atom is in place, since the centre depends on all of them, including
    // those copied for bracketed groups.
    Rescale(object);
}

// Adds one fragment in a fixed order: its own atoms, the fragments nested in its nodes, its bonds,
// then the expansion of bracketed groups. Bonds come after the nested fragments because a bond may
// end at a node that was replaced by its contents, whose atoms must already have numbers. A null
// parent marks a top-level fragment.
void GenericMol::ReadFragment(const ZVXObject* page, const ZVXObject* fragment, std::map<long, int>& atomNumbers,
                              std::map<long, int>& bondNumbers, ZVXInteriorNodeMap& connections, const ZVXNode* parent)
{
    if (!fragment)
        return;
    // Kept so that the end of the function can tell which entries this call and its nested calls
    // added.
    const std::map<long, int> atomsBefore = atomNumbers;
    const std::map<long, int> bondsBefore = bondNumbers;
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    auto byID = [](const ZVXNode* a, const ZVXNode* b) { return a->GetID() < b->GetID(); };
    // Ordered by node ID and not by address, so nested atoms are numbered the same way in every
    // run.
    std::set<const ZVXNode*, decltype(byID)> toRead(byID);

    for (const auto& child : fragment->ContainedObjects(ZVXDatumID(ZVXNode::kTag))) {
        auto* node = dynamic_cast<const ZVXNode*>(child.second);
        if (!node)
            continue;
        const std::string& text = GetNodesText(node, nullptr);
        GenericAtom atom;
        // The number is the future index plus one. It is taken before the checks below, but a
        // skipped node uses none up, because the next node computes it afresh.
        atom.number = static_cast<int>(atoms.size()) + 1;
        atom.symbol = node->Element != 0 && table.IsValid(node->Element) ? table.GetSymbol(node->Element) : text;
        const int type = node->NodeType;
        if (type > 13 || type == kZVXNodeType_ElementListNickname)
            continue;
        // A node with a fragment inside gets no atom of its own; its contents are read later in
        // its place. Without one, its text serves as the symbol.
        if (type == kZVXNodeType_Unspecified || type == kZVXNodeType_Nickname || type == kZVXNodeType_Fragment) {
            if (!node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).empty()) {
                toRead.insert(node);
                continue;
            }
            atom.symbol = text;
        } else if (type == kZVXNodeType_Element) {
            // Charge, radical, isotope and hydrogen count are taken over for plain element nodes
            // alone. The charge is held in the top byte, so 33554432 gives 2. Radical values
            // outside 1 to 3 become 0.
            atom.charge = node->Charge >> 24;
            atom.radical = node->Radical >= 1 && node->Radical <= 3 ? node->Radical : 0;
            atom.isotope = node->Isotope;
            // Without a stored count, the number is the difference between the two SBO results. It
            // may be negative, which AsSMD writes as 0.
            atom.hydrogens = node->NumHydrogens != ZVXNode::kNoHydrogenCount ? node->NumHydrogens
                                                                             : SBO(node, true) - SBO(node, false);
            if (atom.symbol.empty())
                atom.label = text;
        } else if (type == kZVXNodeType_ExternalConnectionPoint) {
            // A connection point yields no atom. Its first neighbour is noted under the enclosing
            // node, and ffBondEndAtom uses that to attach bonds drawn to the enclosing node. The
            // order of the entries follows the order in which the points are met.
            if (parent && !node->connectedNodes.empty())
                connections[parent].push_back(node->connectedNodes.front());
            continue;
        } else {
            atom.label = text;
        }
        // A 3D position wins over a 2D one. An atom with neither takes the place of the node that
        // contains its fragment, if that has a 2D position. The y axis is not flipped here;
        // AsConnTab and AsSMD do that when writing.
        if (node->position3D.present) {
            atom.x = node->position3D.value.x / 65536.0;
            atom.y = node->position3D.value.y / 65536.0;
            atom.z = node->position3D.value.z / 65536.0;
        } else if (node->position2D.present) {
            atom.x = node->position2D.value.x / 65536.0;
            atom.y = node->position2D.value.y / 65536.0;
        } else if (parent && parent->position2D.present) {
            atom.x = parent->position2D.value.x / 65536.0;
            atom.y = parent->position2D.value.y / 65536.0;
        }
        const bool marked = text.empty() &&
            (node->hydrogenMark == ZVXNode::kZVXProp_Node_HDot || node->hydrogenMark == ZVXNode::kZVXProp_Node_HDash);
        // The marked hydrogen becomes a separate atom below and must not be counted twice: a node
        // with one hydrogen ends up with 0 plus a bonded H.
        if (marked && atom.hydrogens > 0)
            --atom.hydrogens;
        // An unlabelled node without a symbol is a carbon.
        if (atom.symbol.empty())
            atom.symbol.assign(1, 'C');
        atoms.push_back(atom);
        // Recorded under the exchange ID so that bonds, here and in the enclosing fragment, can
        // find the atom.
        atomNumbers[node->GetID()] = atom.number;
        if (marked) {
            // The hydrogen goes into the widest gap between the node's bonds.
            long length = 0;
            // The length comes back in exchange units and is divided by 65536 to match the
            // coordinates already stored in atom.
            const double angle = FindLargestAngle(node, &length, nullptr);
            GenericAtom hydrogen;
            hydrogen.number = static_cast<int>(atoms.size()) + 1;
            hydrogen.symbol = "H";
            hydrogen.x = atom.x + length / 65536.0 * std::cos(angle);
            hydrogen.y = atom.y + length / 65536.0 * std::sin(angle);
            hydrogen.z = atom.z;
            atoms.push_back(hydrogen);
            GenericBond bond;
            bond.number = static_cast<int>(bonds.size()) + 1;
            bond.atom1 = atom.number;
            bond.atom2 = hydrogen.number;
            bond.order = kZVXBondOrder_Single;
            // The bond starts at the marked node, so the begin variants are the right ones for
            // both marks. The hydrogen and its bond have no exchange ID and therefore get no entry
            // in the maps.
            bond.display = node->hydrogenMark == ZVXNode::kZVXProp_Node_HDot ? kZVXBondDisplay_WedgeBegin
                                                                             : kZVXBondDisplay_WedgedHashBegin;
            bonds.push_back(bond);
        }
    }
    atomCount = static_cast<int>(atoms.size());
    bondCount = static_cast<int>(bonds.size());

    // Passing the node as parent lets connection points register under it and supplies the
    // fallback position. Its atoms join the same list, numbered on from the current end.
    for (const ZVXNode* node : toRead)
        for (const auto& inner : node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)))
            ReadFragment(page, inner.second, atomNumbers, bondNumbers, connections, node);

    const auto endNumber = [&](ZVXNode* node, std::int32_t id, const ZVXBond* bond) {
        return ffBondEndAtom(atomNumbers, connections, node, id, bond, 0);
    };
    for (const auto& child : fragment->ContainedObjects(ZVXDatumID(ZVXBond::kTag))) {
        auto* zbond = dynamic_cast<const ZVXBond*>(child.second);
        if (!zbond)
            continue;
        const int first = endNumber(zbond->beginNode, zbond->B, zbond);
        const int second = endNumber(zbond->endNode, zbond->E, zbond);
        // Zero means that an end has no atom, for example because its node was skipped; such a
        // bond is dropped and uses up no number.
        if (first == 0 || second == 0)
            continue;
        GenericBond bond;
        bond.number = static_cast<int>(bonds.size()) + 1;
        bond.atom1 = first;
        bond.atom2 = second;
        bond.order = zbond->Order;
        bond.display = zbond->Display;
        bond.display2 = zbond->Display2;
        bond.position = PositionFromDouble(zbond->DoublePosition);
        bonds.push_back(bond);
        bondNumbers[zbond->GetID()] = bond.number;
    }
    bondCount = static_cast<int>(bonds.size());

    // Nested calls stop here. Brackets are expanded once, by the top-level call, when the atoms
    // and bonds of all nested fragments are known.
    if (parent || !page)
        return;
    const ZVXObjectsRange groups = page->ContainedObjects(kZVXObj_BracketedGroup);
    if (groups.empty())
        return;
    // Limits the expansion to what this fragment contributed. If earlier fragments used IDs 1 to
    // 10 and this one added 11 to 15, just those five are handed over, so atoms from earlier
    // fragments are not multiplied again.
    std::map<long, int> addedAtoms, addedBonds;
    for (const auto& entry : atomNumbers)
        if (atomsBefore.count(entry.first) == 0)
            addedAtoms.insert(entry);
    for (const auto& entry : bondNumbers)
        if (bondsBefore.count(entry.first) == 0)
            addedBonds.insert(entry);
    ZVXBracketExpanderForGenericMol expander(page, addedAtoms, *this, addedBonds);
    for (const auto& group : groups)
        if (auto* bracketed = dynamic_cast<const ZVXBracketedGroup*>(group.second))
            expander.Expand(bracketed, nullptr);
    // Expansion may have appended atoms and bonds. The next fragment numbers from the vector
    // sizes, so its atoms follow the copies.
    atomCount = static_cast<int>(atoms.size());
    bondCount = static_cast<int>(bonds.size());
}

// Centres the molecule on the origin and scales it so that one document bond length becomes 1.523.
// With a length of 30, atoms at x 100 and 130 have their centre at 115 and move to -0.7615 and
// 0.7615. Without a usable bond length the coordinates stay as read, neither centred nor scaled.
void GenericMol::Rescale(const ZVXObject* object)
{
    auto* document = dynamic_cast<const ZVXDocument*>(object);
    if (!document || !document->settings.bondLength.present || document->settings.bondLength.value == 0)
        return;
    const RangeFinder<GenericAtom> range(atoms, 1.0, 1, -1, -1, true);
    const double factor = 1.523 / (document->settings.bondLength.value / 65536.0);
    // The centre is worked out before the loop, because the loop changes the coordinates it is
    // derived from.
    const double cx = (range.MinX() + range.MaxX()) / 2;
    const double cy = (range.MinY() + range.MaxY()) / 2;
    const double cz = (range.MinZ() + range.MaxZ()) / 2;
    for (GenericAtom& atom : atoms) {
        atom.x = (atom.x - cx) * factor;
        atom.y = (atom.y - cy) * factor;
        atom.z = (atom.z - cz) * factor;
    }
}

// Numbers count from 1. Any other number yields a shared default atom instead of failing, so a
// caller cannot tell a bad number from the result. The reference into the vector is invalid once
// atoms grows.
const GenericAtom& GenericMol::Atom(int n) const
{
    static const GenericAtom none;
    return n >= 1 && n <= static_cast<int>(atoms.size()) ? atoms[static_cast<std::size_t>(n - 1)] : none;
}

// Follows the same rule as Atom: 1 is the first bond, and 0 or a number past the end gives a
// default bond.
const GenericBond& GenericMol::Bond(int n) const
{
    static const GenericBond none;
    return n >= 1 && n <= static_cast<int>(bonds.size()) ? bonds[static_cast<std::size_t>(n - 1)] : none;
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string GenericMol::AsConnTab(EOLIndex eolIndex) const
{
    // The layout is the name, a line with both counts, one line per atom and one per bond. Bonds
    // refer to atoms by their position in that list, so the atoms must be written in vector order.
    const std::string& eol = EOLText(eolIndex);
    std::string out = name + eol + std::to_string(atoms.size()) + " " + std::to_string(bonds.size()) + eol;
    for (const GenericAtom& atom : atoms) {
        out += Format("%10.4f%10.4f%10.4f ", atom.x, -atom.y, -atom.z);
        out += atom.label.empty() ? atom.symbol : atom.label;
        // The charge is spelled out as repeated signs after the symbol: 2 gives "++", -1 gives "-"
        // and 0 gives nothing.
        out += std::string(static_cast<std::size_t>(std::abs(atom.charge)), atom.charge > 0 ? '+' : '-');
        out += eol;
    }
    for (const GenericBond& bond : bonds)
        out += std::to_string(bond.atom1) + " " + std::to_string(bond.atom2) + ConnTabBondCode(bond) + eol;
    return out;
}

std::string GenericMol::AsSMD(const qkDateTimeRec* when, EOLIndex eolIndex) const
{
    const std::string& eol = EOLText(eolIndex);
    // Declared outside the branch because when may point to it until the end of the function.
    qkDateTimeRec now;
    if (!when) {
        ffGetTime(&now);
        when = &now;
    }
    // Drops the three-character "QK " prefix and pads to ten characters so that the columns after
    // it line up. A seven-letter name gets three blanks; a longer one is not cut.
    std::string creator = program.rfind("QK ", 0) == 0 ? program.substr(3) : program;
    if (creator.size() < 10)
        creator.resize(10, ' ');
    std::string out = ">STRT " + name + eol;
    out += ">DTCR " + creator + "     0 " +
        Format("%02d-%s-%02d %02d:%02d:%02d", when->day, ffGetShortMonth(when).c_str(), when->year % 100, when->hour,
               when->minute, when->second) +
        eol;
    // The block header gives the number of lines that follow: one per atom and bond plus the line
    // with the counts. Three atoms and two bonds give 6. The coordinate and label blocks count
    // their own leading line the same way.
    out += ">CT               " + Format("%4zu", atoms.size() + bonds.size() + 1) + eol;
    // The Fortran formats describe the records below: a two-character symbol with five fields of
    // width 2, then two atom numbers of width 4 followed by the bond code. Changing a width there
    // means changing this line too.
    out += std::to_string(atoms.size()) + " " + std::to_string(bonds.size()) + " (A2,5I2) (2I4,4I2)" + eol;
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    for (const GenericAtom& atom : atoms) {
        int difference = 0;
        const int element = table.GetAtomicNo(atom.symbol);
        // The difference stays 0 when no isotope is set or the symbol is not an element of the
        // table, such as a nickname's text.
        if (atom.isotope != 0 && table.IsValid(element)) {
            const double mass = table.GetElements()[static_cast<std::size_t>(element)].GetExactMass().GetValue();
            difference = static_cast<int>(atom.isotope - mass + 0.5);
        }
        // One-letter symbols get a blank to fill the two-character column. The second number is
        // always 0, and the radical is reduced to whether there is one.
        out += atom.symbol + (atom.symbol.size() == 1 ? " " : "") +
            Format("%2d%2d%2d%2d%2d", atom.hydrogens < 0 ? 0 : atom.hydrogens, 0, atom.charge,
                   atom.radical != 0 ? 1 : 0, difference) +
            eol;
    }
    for (const GenericBond& bond : bonds) {
        // SMDBondCode gives a begin and an end wedge the same value, so the direction survives in
        // the atom order alone: an end wedge from 3 to 7 is written as 7 3.
        const bool swap = IsEndWedge(bond.display);
        out +=
            Format("%4d%4d", swap ? bond.atom2 : bond.atom1, swap ? bond.atom1 : bond.atom2) + SMDBondCode(bond) + eol;
    }
    out += ">CO   Points" + Format("%10zu", atoms.size() + 1) + eol;
    out += "4 (2I8)" + eol;
    // Coordinates are written as integers in units of 1/10000, so an x of 1.523 becomes 15230. The
    // casts to long match %8ld.
    for (const GenericAtom& atom : atoms)
        out += Format("%8ld%8ld%8ld", static_cast<long>(atom.x * 10000 + 0.5), static_cast<long>(-atom.y * 10000 + 0.5),
                      static_cast<long>(-atom.z * 10000 + 0.5)) +
            eol;
    // Counted beforehand because the header needs the total. With no labels the whole block is
    // left out.
    std::size_t labelled = 0;
    for (const GenericAtom& atom : atoms)
        labelled += atom.label.empty() ? 0 : 1;
    if (labelled > 0) {
        out += ">LB" + Format("%19zu", labelled + 1) + eol;
        out += std::to_string(labelled) + " (I3,X,A)" + eol;
        for (const GenericAtom& atom : atoms)
            if (!atom.label.empty())
                out += Format("%3d", atom.number) + ":" + atom.label + eol;
    }
    return out;
}

std::string GenericMol::AsChemNote(EOLIndex eolIndex) const
{
    const std::string& eol = EOLText(eolIndex);
    std::string out;
    // Appends one line with the chosen line ending. Everything in this format goes through it, as
    // the file is a fixed sequence of headings and records.
    const auto line = [&](const std::string& text) { out += text + eol; };
    line("! Polygen 133");
    line("ChemNote molecule file created by " + program + "\xA8");
    for (const char* text :
         {"* File format version number", "90.0928", "* File update version number", "92.0319", "*", "* molecule name"})
        line(text);
    line(name);
    for (const char* text :
         {"* empirical formula",
          "Undefined Empirical Formula",
          "* need 3D conversion?",
          "0",
          "* 3D displacement vector",
          "   0.000    0.000    0.000",
          "* 3D rotation matrix",
          " 1.000  0.000  0.000  0.000  1.000  0.000  0.000  0.000  1.000",
          "* 3D scale factor",
          "1.000000",
          "* 2D scale factor",
          "1.000000",
          "* 2D attributes",
          "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
          "* 3D attributes",
          "0 0 0 0 0 0 0 0 0 0 0",
          "* Global display attributes",
          "1 0 1 12 256",
          "* Atom List",
          "* Atom# Lbl Type x y x y z bits chrg ichrg frag istp lp chrl ring frad name seg grp FLAGS sat dfoxid "
          "useroxid Sh_type Sh_nr Qstring"})
        line(text);
    for (const GenericAtom& atom : atoms) {
        std::ostringstream fields;
        // Each atom carries its position twice: x and y as whole hundredths, where 1.523 gives
        // 152, then x, y and z as plain numbers. Unlike the other two formats, y and z keep their
        // sign here. The name field falls back to the symbol when there is no label.
        fields << atom.number << ' ' << atom.symbol << ' ' << atom.type << ' ' << static_cast<long>(100 * atom.x + 0.5)
               << ' ' << static_cast<long>(100 * atom.y + 0.5) << ' ' << atom.x << ' ' << atom.y << ' ' << atom.z
               << " 0 0.0 " << atom.charge << " 0 " << atom.isotope << " 0 0 0 0 "
               << (atom.label.empty() ? atom.symbol : atom.label) << " 0 -1 0 0 0 0 0 0 [" << atom.symbol << ']';
        line(fields.str());
    }
    line("* Bond List");
    line("* Bond# bond_type atom1 atom2 cis/trans length locked ring Sh_type Sh_nr Qorder Qtopol Qstereo");
    for (const GenericBond& bond : bonds) {
        // As in AsSMD, the bond type does not record which end a wedge starts from, so end wedges
        // are written with their atoms exchanged.
        const bool swap = IsEndWedge(bond.display);
        const auto [code, tag] = ChemNoteBondCode(bond);
        line(std::to_string(bond.number) + " " + std::to_string(code) + " " +
             std::to_string(swap ? bond.atom2 : bond.atom1) + " " + std::to_string(swap ? bond.atom1 : bond.atom2) +
             " 0 0.000 0 0 0 0 " + tag);
    }
    // These closing sections are written as headings without entries.
    for (const char* text : {"* Fragment List", "* Fgmt#  Label  Atoms", "* Bond Angles", "* bond1 bond2 angle locked",
                             "* Dihedral Angles", "* at1-cons at1 at2 at2-cons angle locked", "* Planarity data",
                             "* User data area", "* End of File"})
        line(text);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Multiple-group expansion

ZVXBracketExpanderForGenericMol::ZVXBracketExpanderForGenericMol(const ZVXObject* root,
                                                                 std::map<long, int>& atomNumbers, GenericMol& mol,
                                                                 std::map<long, int>& bondNumbers)
    : ZVXBracketExpander(root, atomNumbers)
    , mMol(mol)
    , mBondNumbers(bondNumbers)
{
}

ZVXBracketExpanderForGenericMol::~ZVXBracketExpanderForGenericMol() = default;

// Goes from exchange ID to bond number to record, and returns null for an unknown ID or a number
// outside the list. The pointer refers into mMol.bonds and must not be used after a bond has been
// appended.
GenericBond* ZVXBracketExpanderForGenericMol::FindBond(long bondID)
{
    auto found = mBondNumbers.find(bondID);
    if (found == mBondNumbers.end() || found->second < 1 || found->second > static_cast<int>(mMol.bonds.size()))
        return nullptr;
    return &mMol.bonds[static_cast<std::size_t>(found->second - 1)];
}

int ZVXBracketExpanderForGenericMol::DuplicateAtom(int atom)
{
    // Copied by value because Atom returns a reference into the vector that push_back may
    // reallocate. The copy keeps the coordinates, so it lies exactly on the original, and its new
    // number is returned for wiring up bonds.
    GenericAtom copy = mMol.Atom(atom);
    copy.number = static_cast<int>(mMol.atoms.size()) + 1;
    mMol.atoms.push_back(copy);
    mMol.atomCount = static_cast<int>(mMol.atoms.size());
    return copy.number;
}

void ZVXBracketExpanderForGenericMol::DuplicateBond(long bondID, int atom1, int atom2)
{
    const GenericBond* bond = FindBond(bondID);
    if (!bond)
        return;
    // A full copy is taken before appending, since growth would invalidate the pointer from
    // FindBond. The ID map is left alone, so bondID still leads to the original bond. An unknown
    // ID adds nothing.
    GenericBond copy = *bond;
    copy.number = static_cast<int>(mMol.bonds.size()) + 1;
    copy.atom1 = atom1;
    copy.atom2 = atom2;
    mMol.bonds.push_back(copy);
    mMol.bondCount = static_cast<int>(mMol.bonds.size());
}

// Copies the bonds that lie wholly inside a duplicated set of atoms. With copies 3 to 11 and 4 to
// 12, bond 3-4 gains a twin 11-12, while bond 4-5 is skipped because atom 5 has no copy.
void ZVXBracketExpanderForGenericMol::DuplicateBonds(const std::map<int, int>& copies)
{
    // The size is fixed before the loop, so bonds appended here are not visited and copied in
    // turn.
    const std::size_t existing = mMol.bonds.size();
    for (std::size_t i = 0; i < existing; ++i) {
        GenericBond copy = mMol.bonds[i];
        auto first = copies.find(copy.atom1);
        auto second = copies.find(copy.atom2);
        if (first == copies.end() || second == copies.end())
            continue;
        copy.number = static_cast<int>(mMol.bonds.size()) + 1;
        copy.atom1 = first->second;
        copy.atom2 = second->second;
        mMol.bonds.push_back(copy);
    }
    mMol.bondCount = static_cast<int>(mMol.bonds.size());
}

void ZVXBracketExpanderForGenericMol::GetAtoms(long bondID, int& atom1, int& atom2)
{
    // For an unknown bond both outputs keep their values, so the caller should set them
    // beforehand.
    if (const GenericBond* bond = FindBond(bondID)) {
        atom1 = bond->atom1;
        atom2 = bond->atom2;
    }
}

void ZVXBracketExpanderForGenericMol::SetAtoms(long bondID, int atom1, int atom2)
{
    // Rewires the existing bond in place; its number, order and display stay as they are, and an
    // unknown ID is ignored.
    if (GenericBond* bond = FindBond(bondID)) {
        bond->atom1 = atom1;
        bond->atom2 = atom2;
    }
}
