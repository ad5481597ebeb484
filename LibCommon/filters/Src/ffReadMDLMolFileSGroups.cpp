// MDL S-groups in the exchange tree: contracted superatoms as fragment nodes, residues as
// hidden texts with chemical properties, data groups as texts with chemical properties, and
// every other type as a bracketed group; multiple groups hide their repeated copies.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXChemicalProperty.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXObjectTag.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffReadMDLMolFile.h"
#include "qkGeometry.h"
#include "qkPointTemplate.h"
#include "qkStringUtils.h"

namespace {

// The narrowing is done here in one place; ids are handed to the object constructors and compared
// as 32-bit values.
std::int32_t SGroupId(long id) { return static_cast<std::int32_t>(id); }

// "LGRP" is deliberately absent: callers test for leaving groups separately, because they get a
// terminus connection type and no sequence type.
bool IsBiopolymerClass(const std::string& sgroupClass)
{
    return sgroupClass == "AA" || sgroupClass == "dAA" || sgroupClass == "DNA" || sgroupClass == "RNA";
}

// Only copolymers look at the subtype, and one with an unlisted subtype stays a plain copolymer.
// An unlisted group type gives Unspecified.
ZVXBracketUsage UsageOf(const MDLConnTabSGroup& s)
{
    switch (s.type) {
    case kSGroupMultiple:
        return kZVXBracketUsage_MultipleGroup;
    case kSGroupRepeatUnit:
        return kZVXBracketUsage_SRU;
    case kSGroupMonomer:
        return kZVXBracketUsage_Monomer;
    case kSGroupMer:
        return kZVXBracketUsage_Mer;
    case kSGroupCopolymer:
        switch (s.subtype) {
        case kPolymerAlternating:
            return kZVXBracketUsage_CopolymerAlternating;
        case kPolymerRandom:
            return kZVXBracketUsage_CopolymerRandom;
        case kPolymerBlock:
            return kZVXBracketUsage_CopolymerBlock;
        default:
            return kZVXBracketUsage_Copolymer;
        }
    case kSGroupCrosslink:
        return kZVXBracketUsage_Crosslink;
    case kSGroupModification:
        return kZVXBracketUsage_Modification;
    case kSGroupGraft:
        return kZVXBracketUsage_Graft;
    case kSGroupComponent:
        return kZVXBracketUsage_Component;
    case kSGroupMixture:
        return kZVXBracketUsage_MixtureUnordered;
    case kSGroupFormulation:
        return kZVXBracketUsage_MixtureOrdered;
    case kSGroupAnyPolymer:
        return kZVXBracketUsage_Anypolymer;
    case kSGroupGeneric:
        return kZVXBracketUsage_Generic;
    default:
        return kZVXBracketUsage_Unspecified;
    }
}

// The length of the subscript decides the peptide style: "A" gives Peptide1 and "Ala" gives
// Peptide3. An unlisted class gives Unknown, which the caller takes as a reason to leave the outer
// fragment's type alone.
ZVXSeqType SuperatomSequenceType(const MDLConnTabSGroup& s)
{
    if (s.sgroupClass == "AA" || s.sgroupClass == "dAA")
        return s.subscript.size() < 3 ? kZVXSeqType_Peptide1 : kZVXSeqType_Peptide3;
    if (s.sgroupClass == "DNA")
        return kZVXSeqType_DNA;
    if (s.sgroupClass == "RNA")
        return kZVXSeqType_RNA;
    return kZVXSeqType_Unknown;
}

using Point = qk::PointTemplate3D<double>;

}  // namespace

// Records in copyAtoms which atoms merely repeat the parent atoms. The superatom and bracket
// conversions read that map to skip repeats, so this has to run for the multiple groups before
// those conversions do.
void MoleculeGenerator::PrepMultipleGroup(const MDLConnTabSGroup& s)
{
    if (s.type != kSGroupMultiple || s.parentAtoms.empty())
        return;
    // The first parent is only a provisional answer. With atoms 1 to 6 and parents 1 and 2, atoms
    // 3 to 6 all map to 1 until the coordinate match below refines them.
    for (int atom : s.atoms)
        if (std::find(s.parentAtoms.begin(), s.parentAtoms.end(), atom) == s.parentAtoms.end())
            copyAtoms[atom] = s.parentAtoms.front();
    // A copy stands for the parent drawn at exactly its place.
    for (auto& [copy, parent] : copyAtoms) {
        // The map also holds entries from groups prepared earlier. A number outside the table has
        // no coordinates to compare, so its entry keeps the parent it has.
        if (copy < 1 || copy > table.atomCount)
            continue;
        const MDLConnTabAtom& c = table.Atom(copy);
        for (int q : s.parentAtoms) {
            const MDLConnTabAtom& candidate = table.Atom(q);
            // The comparison is exact, so a copy drawn even slightly off its parent keeps its
            // current entry. A parent that is itself recorded as a copy is passed over, so that a
            // match does not lead to another repeat.
            if (copyAtoms.count(q) == 0 && candidate.x == c.x && candidate.y == c.y && candidate.z == c.z) {
                parent = q;
                break;
            }
        }
    }
    multipleBonds.insert(s.bonds.begin(), s.bonds.end());
}

// Chooses the conversion by type. Contracted superatoms are folded into one node; expanded ones
// keep their drawn atoms and produce something only for residue classes and leaving groups, so an
// ordinary expanded abbreviation adds no object.
void MoleculeGenerator::operator()(const MDLConnTabSGroup& s)
{
    if (s.type == kSGroupSuperatom) {
        if (s.atoms.empty() && s.bonds.empty())
            return;
        if (!s.expanded)
            ConvertContractedSuperatom(s);
        else if (IsBiopolymerClass(s.sgroupClass) || s.sgroupClass == "LGRP")
            ConvertResidue(s);
        return;
    }
    if (s.type == kSGroupData)
        ConvertDataGroup(s);
    else
        ConvertBracketedGroup(s);
}

// Replaces the atoms of the group by one fragment node: places and labels it, fills an inner
// fragment with the atoms and their bonds, adds a connection point for crossing bonds, and last
// redirects the atom entries to the new node.
void MoleculeGenerator::ConvertContractedSuperatom(const MDLConnTabSGroup& s)
{
    // One repeated copy among the atoms is enough to drop the whole superatom.
    if (!copyAtoms.empty())
        for (int atom : s.atoms)
            if (copyAtoms.count(atom) != 0)
                return;
    // A leaving hydrogen gets no node here, and the crossing-bond loop below likewise gives no
    // connection point to a bond that leads to one.
    if (s.sgroupClass == "LGRP" && s.atoms.size() == 1 && IsLeavingHydrogen(s.atoms.front()))
        return;

    // -1 stands for a group without atoms; such a group can still get here if it has bonds.
    const int firstAtom = s.atoms.empty() ? -1 : s.atoms.front();
    ZVXObject* const outer = GetZVXFragment(firstAtom);
    auto* node = outer->AddChild(std::make_unique<ZVXNode>(SGroupId(NextId())));
    node->NodeType = kZVXNodeType_Fragment;
    // The address of the group is stored, not a copy, so the group must stay in place for as long
    // as superatomGroups is used.
    superatomGroups[node] = &s;

    // Placed on the attachment atoms, leaving out those of crosslink attachment points.
    std::set<int> crosslinkAtoms;
    // The second character of the id marks a crosslink: "Bx" matches and "Al" does not. Both the
    // attachment atom and its leaving atom are excluded.
    for (const MDLSuperatomAttachmentPoint& point : s.attachmentPoints)
        if (point.id.size() >= 2 && point.id[1] == 'x') {
            crosslinkAtoms.insert(point.atom);
            crosslinkAtoms.insert(point.leavingAtom);
        }
    // Gives the end of a crossing bond that lies in the group. It assumes one end does: if atom1
    // is outside, atom2 is returned without a check.
    auto innerEnd = [&](const MDLConnTabBond& bond) { return s.ContainsAtom(bond.atom1) ? bond.atom1 : bond.atom2; };
    // With a single crossing bond the node sits exactly on its inner atom, even if that is a
    // crosslink atom.
    if (s.bonds.size() == 1) {
        const MDLConnTabAtom& inner = table.Atom(innerEnd(table.Bond(s.bonds.front())));
        SetPosition(*node, inner.x, inner.y, inner.z);
    } else {
        // The mean is taken over bonds, not over distinct atoms: inner atoms at x 0, 0 and 3 give
        // x 1, so an atom with two crossing bonds weighs double.
        double x = 0, y = 0, z = 0;
        int counted = 0;
        for (int number : s.bonds) {
            const int inner = innerEnd(table.Bond(number));
            if (crosslinkAtoms.count(inner) != 0)
                continue;
            const MDLConnTabAtom& atom = table.Atom(inner);
            x += atom.x;
            y += atom.y;
            z += atom.z;
            ++counted;
        }
        // Nothing is counted when there are no crossing bonds or all of them are crosslinks. The
        // first atom then gives the place; without atoms no position is set.
        if (counted > 0) {
            SetPosition(*node, x / counted, y / counted, z / counted);
        } else if (!s.atoms.empty()) {
            const MDLConnTabAtom& first = table.Atom(s.atoms.front());
            SetPosition(*node, first.x, first.y, first.z);
        }
    }

    if (!s.subscript.empty()) {
        CreateLabelFromAlias(node, s.subscript, NextId(), -1, -1, -1, -1);
        node->LabelDisplay = kZVXLabelDisplay_Best;
    }
    if (s.sgroupClass == "LGRP" || IsBiopolymerClass(s.sgroupClass)) {
        node->ExternalConnectionType = s.sgroupClass == "LGRP" ? kZVXExternalConnectionType_Terminus
            : s.sgroupClass == "DNA"                           ? kZVXExternalConnectionType_DNA
            : s.sgroupClass == "RNA"                           ? kZVXExternalConnectionType_RNA
                                                               : kZVXExternalConnectionType_Peptide;
        node->NeedsClean = true;
    }

    // Without an outer fragment the node stays a labelled node with no inner structure, and the
    // atoms' entries in nodes are left as they were.
    auto* outerFragment = dynamic_cast<ZVXFragment*>(outer);
    if (!outerFragment)
        return;
    auto* inner = node->AddChild(std::make_unique<ZVXFragment>(SGroupId(NextId())));
    // The current fragment is switched to the inner one while the atom and bond conversions below
    // run. Both members must be put back at the end, or objects converted later would be handled
    // with the inner fragment as current.
    ZVXFragment* const savedFragment = fragment;
    std::map<int, ZVXFragment*>* const savedComponents = componentFragments;
    fragment = inner;
    componentFragments = nullptr;

    inner->SequenceType = SuperatomSequenceType(s);
    // Only a known type is passed outward, so an ordinary abbreviation does not wipe out the type
    // a residue gave the outer fragment.
    if (inner->SequenceType != kZVXSeqType_Unknown)
        outerFragment->SequenceType = inner->SequenceType;

    // Atoms may or may not have been converted already. A missing node is created now, and an
    // existing one is moved, which keeps its id and avoids a second node for the same atom.
    for (int number : s.atoms) {
        ZVXNode* existing = Node(number);
        if (!existing) {
            (*this)(table.Atom(number));
        } else if (existing->GetParent() != inner && existing->GetParent()) {
            existing->GetParent()->TransferChildTo(existing, inner);
        }
    }
    // Only bonds with both ends in the group go inside. Crossing bonds are represented there by
    // the connection points made next.
    for (const MDLConnTabBond& bond : table.bonds)
        if (s.ContainsAtom(bond.atom1) && s.ContainsAtom(bond.atom2))
            (*this)(bond);

    // Each usable crossing bond becomes a connection point at the outer atom's position, linked to
    // the inner node. The points enter ConnectionOrder in the order of s.bonds.
    for (int number : s.bonds) {
        const MDLConnTabBond& bond = table.Bond(number);
        // A record numbered 0 is treated as no bond at all.
        if (bond.number == 0)
            continue;
        const int innerAtom = innerEnd(bond);
        const int outerAtom = innerAtom == bond.atom1 ? bond.atom2 : bond.atom1;
        ZVXNode* innerNode = Node(innerAtom);
        if (!innerNode || outerAtom < 1 || outerAtom > table.atomCount || IsLeavingHydrogen(outerAtom))
            continue;
        auto* point = inner->AddChild(std::make_unique<ZVXNode>(SGroupId(NextId())));
        point->NodeType = kZVXNodeType_ExternalConnectionPoint;
        const MDLConnTabAtom& outerRecord = table.Atom(outerAtom);
        SetPosition(*point, outerRecord.x, outerRecord.y, outerRecord.z);
        auto* link = inner->AddChild(std::make_unique<ZVXBond>(SGroupId(NextId())));
        link->Connects(point, innerNode);
        inner->ConnectionOrder.push_back(point->GetID());
    }
    // A single connection has no order to state, so the list is kept only for two or more.
    if (inner->ConnectionOrder.size() == 1)
        inner->ConnectionOrder.clear();

    // This must come last: the loops above need the atoms' own nodes, and bond ordering is
    // assigned to each before its entry is overwritten. Afterwards entry n-1 of nodes leads to the
    // fragment node for each atom n in the group.
    for (int number : s.atoms) {
        AssignOneFragmentBondOrdering(Node(number));
        if (number >= 1 && static_cast<std::size_t>(number) <= nodes.size())
            nodes[static_cast<std::size_t>(number - 1)] = node;
    }
    fragment = savedFragment;
    componentFragments = savedComponents;
}

// Annotates an expanded residue without changing its atoms: a text with the residue's name and a
// chemical property tying that text to the nodes and inner bonds. The text is hidden only for a
// leaving group.
void MoleculeGenerator::ConvertResidue(const MDLConnTabSGroup& s)
{
    auto text = std::make_unique<ZVXText>(SGroupId(NextId()), s.subscript);
    // Keeps the residue name plain text instead of having it read as a formula.
    text->settings.interpretChemically.Set(false);
    if (s.sgroupClass == "LGRP")
        text->visible = false;
    auto property = std::make_unique<ZVXChemicalProperty>(SGroupId(NextId()));
    property->Name = "Residue";
    property->ChemicalPropertyIsActive = true;
    property->ChemicalPropertyType.push_back(0);

    // Ids of the bonds leading out of the residue, gathered so they can be left out of the basis
    // objects. An entry in bonds may be null, hence the test before its id is read.
    std::set<std::int32_t> crossing;
    for (int number : s.bonds)
        if (number >= 1 && static_cast<std::size_t>(number) <= bonds.size() &&
            bonds[static_cast<std::size_t>(number - 1)])
            crossing.insert(bonds[static_cast<std::size_t>(number - 1)]->GetID());
    bool sequenceFound = false;
    for (int number : s.atoms) {
        ZVXNode* node = Node(number);
        if (!node)
            continue;
        property->BasisObjects.push_back(node->GetID());
        for (const ZVXBond* bond : node->connectedBonds)
            if (crossing.count(bond->GetID()) == 0)
                property->BasisObjects.push_back(bond->GetID());
        // The first atom whose parent is a fragment settles the sequence type; later atoms are not
        // consulted. A leaving group does not touch it.
        if (sequenceFound || s.sgroupClass == "LGRP")
            continue;
        if (auto* parent = dynamic_cast<ZVXFragment*>(node->GetParent())) {
            sequenceFound = true;
            if ((s.sgroupClass == "AA" || s.sgroupClass == "dAA") && s.subscript.size() == 1)
                parent->SequenceType = kZVXSeqType_Peptide1;
            else if (s.sgroupClass == "AA")
                parent->SequenceType = kZVXSeqType_Peptide3;
            else if (s.sgroupClass == "DNA")
                parent->SequenceType = kZVXSeqType_DNA;
            else if (s.sgroupClass == "RNA")
                parent->SequenceType = kZVXSeqType_RNA;
        }
    }
    // The id links the two objects and has to be read before the text is moved into the page.
    property->ChemicalPropertyDisplayID = text->GetID();
    page->AddChild(std::move(property));
    page->AddChild(std::move(text));
}

// Turns a data group into a text showing its value and a chemical property naming the field and
// listing what the value belongs to.
void MoleculeGenerator::ConvertDataGroup(const MDLConnTabSGroup& s)
{
    auto text = std::make_unique<ZVXText>(SGroupId(NextId()));
    text->settings.interpretChemically.Set(false);
    std::string value;
    // Data lines are joined with nothing between them.
    for (const std::string& line : s.fieldData)
        value += line;
    std::string op = s.queryOp;
    // A "like" query with a wildcard at both ends is shown in words: "%abc%" becomes "contains
    // abc". The length test leaves a bare "%%" as it is, since nothing would remain.
    if (op == "like" && value.size() >= 3 && value.front() == '%' && value.back() == '%') {
        op = "contains";
        value = value.substr(1, value.size() - 2);
    }
    // Truncation comes before units and operator are added, so the limit counts only data
    // characters. Value "12.345" with a limit of 4, units "mg" and operator ">" ends as "> 12.3
    // mg".
    if (s.displayChars > 0 && static_cast<std::size_t>(s.displayChars) < value.size())
        value.resize(static_cast<std::size_t>(s.displayChars));
    if (s.showUnits)
        value += " " + s.fieldUnits;
    if (!value.empty() && !op.empty())
        value = op + " " + value;
    text->text = ZVXString(qk::TrimWhitespaceRight(value));

    double x = s.displayX, y = s.displayY;
    // A relative position is an offset from the mean of the atoms: atoms at x 0 and 4 with
    // displayX 1.5 put the text at 3.5. This is done in file coordinates, before the transform to
    // the drawing.
    if (s.relative && !s.atoms.empty()) {
        double sumX = 0, sumY = 0;
        for (int number : s.atoms) {
            sumX += table.Atom(number).x;
            sumY += table.Atom(number).y;
        }
        x += sumX / static_cast<double>(s.atoms.size());
        y += sumY / static_cast<double>(s.atoms.size());
    }
    text->position2D.Set(rangeFinder.Transform(x, y));

    auto property = std::make_unique<ZVXChemicalProperty>(SGroupId(NextId()));
    property->Name = qk::TrimWhitespaceRight(s.fieldName);
    // The prefix alone is not enough to hide the text; at least one character must follow it.
    if (property->Name.size() > 5 && property->Name.compare(0, 5, "SMMX:") == 0)
        text->visible = false;
    // Data attached to a bracketed parent refers to the parent's brackets, otherwise to its own
    // atoms and bonds. bracketIds is filled by ConvertBracketedGroup, so the parent must be
    // converted first for its brackets to be found.
    const auto parentBrackets = s.parent != 0 ? bracketIds.find(s.parent) : bracketIds.end();
    if (parentBrackets != bracketIds.end()) {
        for (long id : parentBrackets->second)
            property->BasisObjects.push_back(SGroupId(id));
    } else {
        for (int number : s.atoms)
            if (const ZVXNode* node = Node(number))
                property->BasisObjects.push_back(node->GetID());
        for (int number : s.bonds)
            if (number >= 1 && static_cast<std::size_t>(number) <= bonds.size() &&
                bonds[static_cast<std::size_t>(number - 1)])
                property->BasisObjects.push_back(bonds[static_cast<std::size_t>(number - 1)]->GetID());
    }
    property->ChemicalPropertyDisplayID = text->GetID();
    property->ChemicalPropertyType.push_back(0);
    property->PositioningType = kZVXPositioningType_Absolute;
    property->PositioningOffset = text->position2D.value;
    page->AddChild(std::move(property));
    GetZVXFragment(s.atoms.empty() ? -1 : s.atoms.front())->AddChild(std::move(text));
}

// Draws the brackets into the fragment of the first atom and puts on the page a group object that
// lists the enclosed nodes and, for each bracket, the bonds crossing it.
void MoleculeGenerator::ConvertBracketedGroup(const MDLConnTabSGroup& s)
{
    if (std::all_of(s.atoms.begin(), s.atoms.end(), [&](int atom) { return copyAtoms.count(atom) != 0; }))
        return;  // no atoms, or only repeated copies
    auto group = std::make_unique<ZVXBracketedGroup>(SGroupId(NextId()));
    // A bracket takes four numbers, x and y of each end. End 1 of bracket 1 is therefore read from
    // entries 6 and 7; an incomplete set of four at the end is ignored.
    const std::size_t bracketCount = s.bracketCoords.size() / 4;
    auto model = [&](std::size_t bracket, int end) {
        return Point{s.bracketCoords[4 * bracket + 2 * static_cast<std::size_t>(end)],
                     s.bracketCoords[4 * bracket + 2 * static_cast<std::size_t>(end) + 1], 0};
    };
    auto atomPoint = [&](int number) {
        const MDLConnTabAtom& atom = table.Atom(number);
        return Point{atom.x, atom.y, 0};
    };
    auto squared = [](const Point& a, const Point& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };

    ZVXPolymerFlipType flip = kZVXPolymerFlipType_NoFlip;
    const int* cross = s.crossBondCorrespondence;
    // Flip is judged only for exactly two brackets with the first three correspondence entries
    // filled in, since p and q are taken from brackets 0 and 1.
    if (cross[0] != 0 && cross[1] != 0 && cross[2] != 0 && s.bracketCoords.size() == 8) {
        const Point p = model(0, 0);
        const Point q = model(1, 1);
        auto nearest = [&](int bond, const Point& to) {
            const MDLConnTabBond& record = table.Bond(bond);
            return std::min(squared(atomPoint(record.atom1), to), squared(atomPoint(record.atom2), to));
        };
        const double dC = nearest(cross[2], q);
        const double dB = nearest(cross[1], p);
        const double dA = nearest(cross[0], p);
        // Distances are squared throughout. With dA 4, dB 1 and dC 1 the test is 3 > 0 and the
        // group is flipped; a tie means no flip.
        if (std::fabs(dA - dC) > std::fabs(dB - dC))
            flip = kZVXPolymerFlipType_Flip;
    }

    // The label goes on the bracket whose second end lies furthest right in the drawing, ties
    // going to the larger y. Second ends at (10,5), (30,5) and (30,8) select the third bracket.
    std::size_t labelBracket = 0;
    for (std::size_t i = 1; i < bracketCount; ++i) {
        const ZVXPoint2D chosen = rangeFinder.Transform(model(labelBracket, 1).x, model(labelBracket, 1).y);
        const ZVXPoint2D here = rangeFinder.Transform(model(i, 1).x, model(i, 1).y);
        if (here.x > chosen.x || (here.x == chosen.x && here.y > chosen.y))
            labelBracket = i;
    }

    ZVXObject* const owner = GetZVXFragment(s.atoms.empty() ? -1 : s.atoms.front());
    for (std::size_t i = 0; i < bracketCount; ++i) {
        auto* bracket = owner->AddChild(std::make_unique<ZVXGraphic>(SGroupId(NextId())));
        bracket->GraphicType = kZVXGraphicType_Bracket;
        bracket->BracketType = s.bracketStyle == 1 ? kZVXBracketType_Round : kZVXBracketType_Square;
        const Point first = model(i, 0), second = model(i, 1);
        const ZVXPoint2D a = rangeFinder.Transform(first.x, first.y);
        const ZVXPoint2D b = rangeFinder.Transform(second.x, second.y);
        // The rectangle takes y before x, and the ends are kept in file order, not sorted.
        bracket->boundingBox.Set(ZVXRectangle{a.y, a.x, b.y, b.x});

        // Only the labelled bracket carries usage, repeat pattern and flip type, and the group
        // copies them from it. A group without brackets therefore keeps the defaults.
        if (i == labelBracket) {
            bracket->BracketUsage = UsageOf(s);
            bracket->PolymerRepeatPattern = s.connectivity == 0 ? kZVXPolymerRepeatPattern_HeadToHead
                : s.connectivity == 1                           ? kZVXPolymerRepeatPattern_HeadToTail
                                                                : kZVXPolymerRepeatPattern_EitherUnknown;
            bracket->PolymerFlipType = flip;
            // A component number replaces the subscript in the visible label, so component 2 shows
            // "c2". The repeat count and the SRU label below still come from the subscript.
            const std::string label = s.componentNumber > 0 ? "c" + std::to_string(s.componentNumber) : s.subscript;
            if (!label.empty()) {
                auto* tag = bracket->AddChild(std::make_unique<ZVXObjectTag>(SGroupId(NextId())));
                tag->SetStringValue(label);
                tag->Name = "bracketusage";
                tag->AddChild(std::make_unique<ZVXText>(SGroupId(NextId()), label));
            }
            group->BracketUsage = bracket->BracketUsage;
            group->PolymerFlipType = bracket->PolymerFlipType;
            if (group->BracketUsage == kZVXBracketUsage_MultipleGroup)
                group->RepeatCount = qk::StrToDub(s.subscript.c_str());
            group->PolymerRepeatPattern = bracket->PolymerRepeatPattern;
            if (group->BracketUsage == kZVXBracketUsage_SRU)
                group->SRULabel = s.subscript;
        }
        // Recorded under the group's number so that a data group naming this one as its parent can
        // refer to its brackets.
        bracketIds[s.number].push_back(bracket->GetID());

        auto* attachment = group->AddChild(std::make_unique<ZVXBracketAttachment>(SGroupId(NextId())));
        attachment->GraphicID = bracket->GetID();
        // Every bond of the group is tried against every bracket, but it is attached only where
        // the line between its atoms meets that bracket. An unattached crossing object is
        // discarded, though its id has been used up.
        for (int number : s.bonds) {
            auto crossing = std::make_unique<ZVXCrossingBond>(SGroupId(NextId()));
            if (number >= 1 && static_cast<std::size_t>(number) <= bonds.size() &&
                bonds[static_cast<std::size_t>(number - 1)])
                crossing->BondID = bonds[static_cast<std::size_t>(number - 1)]->GetID();
            const MDLConnTabBond& bond = table.Bond(number);
            if (bond.number == 0)
                continue;
            const int inner = s.ContainsAtom(bond.atom1) ? bond.atom1 : bond.atom2;
            const int outerAtom = inner == bond.atom1 ? bond.atom2 : bond.atom1;
            const ZVXNode* innerNode = Node(inner);
            Point meet;
            if (innerNode && Node(outerAtom) &&
                qk::FindIntersection2D(first, second, atomPoint(inner), atomPoint(outerAtom), &meet)) {
                crossing->InnerAtomID = innerNode->GetID();
                attachment->AddChild(std::move(crossing));
            }
        }
    }

    // Atoms of a contracted superatom share one node, so a set is used to list each id once; it
    // also puts the ids in ascending order.
    std::set<std::int32_t> bracketed;
    for (int number : s.atoms)
        if (number >= 1 && number <= table.atomCount)
            if (const ZVXNode* node = Node(number))
                bracketed.insert(node->GetID());
    group->BracketedObjectIDs.assign(bracketed.begin(), bracketed.end());
    page->AddChild(std::move(group));
}
