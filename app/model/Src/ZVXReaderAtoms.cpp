// Building the chemical skeleton of a read: atoms with their positions, label display, queries and
// queued labels, bonds between built atoms, and the multi-centre nodes of a fragment.

#include "ZVXReader.h"

#include "AtomBondTable.h"
#include "CMultiCenterNode.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "LabelParser.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXBond.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "ffZvt.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Coordinates are 16.16 fixed point, so 65536 in the file is 20 units here and 655360 is 200.
constexpr double kAtomUnitsPerFixed = 20.0 / 65536.0;
constexpr std::int16_t kAtomOutOfMemory = -108;

bool HasTextChild(const ZVXObject* tree) { return !tree->ContainedObjects(kZVXObj_Text).empty(); }

// The label of an element-list node: "NOT " when negated, the element symbols, then the generic
// names, all joined by ", "; element numbers the active table does not know are left out.
std::string ElementListText(const ZVXNode& node)
{
    // With no active table every element number is dropped, while the generic names are still
    // added.
    std::vector<std::string> names;
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (node.ElementList) {
        for (const std::int16_t element : *node.ElementList)
            if (table && table->IsValid(element))
                names.push_back(table->GetSymbol(element));
    }
    if (node.GenericList)
        names.insert(names.end(), node.GenericList->begin(), node.GenericList->end());
    std::string text = node.notList ? "NOT " : "";
    // The separator goes before each name but the first, so a negated list of carbon and nitrogen
    // gives "NOT C, N".
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ", " : "") + names[i];
    return text;
}

// An attachment character as the bond stores it; what does not fit names no character.
std::int8_t AttachmentChar(std::int16_t value) { return value >= -1 && value <= 127 ? std::int8_t(value) : -1; }

// A derived parser stays with its label while a bond is made only when it no longer describes
// the label's text; others are held aside and come back afterwards when they are contracted.
struct HeldParser {
    ZVAtom* atom = nullptr;
    std::unique_ptr<LabelParser> parser;
    bool held = false;

    // The holder's own parser starts empty, so the swap moves the label's parser here and leaves
    // the label without one. Unlabelled atoms and residues are not touched, and held stays false
    // for them.
    void Take(ZVAtom* end)
    {
        ZVText* label = end->IsLabeled() ? end->GetLabel() : nullptr;
        if (!label || end->IsResidue())
            return;
        if (const auto* derived = dynamic_cast<const LabelParserDerived*>(label->GetParser());
            derived && derived->GetParsedText() != label->GetText())
            return;
        atom = end;
        label->SwapParser(parser);
        held = true;
    }
    void Restore()
    {
        if (!held)
            return;
        // Clearing the flag first makes a second call do nothing.
        held = false;
        ZVText* label = atom->GetLabel();
        // The label is fetched again because the bond was made in between. A parser that is not
        // contracted is not swapped back and is destroyed by the reset below.
        if (label && dynamic_cast<LabelParserContracted*>(parser.get()))
            label->SwapParser(parser);
        parser.reset();
    }
};

}  // namespace

// Builds one atom in dependent steps: position, display type, query fields, then a label, and last
// the inner structure, which needs that label. A label comes from a text child, is made here at
// once, or is queued in pendingLabels.
ZVObject* ZVXReader::BuildZVAtom(const ZVXNode* node, Page* page, bool placed)
{
    atomsBuilt = true;

    Point position(0, 0, 0);
    if (node->position2D.present) {
        const ZVXPoint2D& p = node->position2D.value;
        position = ApplyMatrix({p.x * kAtomUnitsPerFixed, p.y * kAtomUnitsPerFixed, 0}, placed, false);
    }
    // When both positions are present, the 3D one replaces the 2D one.
    if (node->position3D.present) {
        const ZVXPoint3D& p = node->position3D.value;
        position =
            ApplyMatrix({p.x * kAtomUnitsPerFixed, p.y * kAtomUnitsPerFixed, p.z * kAtomUnitsPerFixed}, placed, false);
        // Depth is scaled by the length of the matrix column (a, c), so that it keeps step with
        // the drawing: a = 3 and c = 4 multiply z by 5.
        if (!geometryUnchanged)
            position.z *= std::sqrt(geometry.a * geometry.a + geometry.c * geometry.c);
    }

    // The atom is entered under its file ID at once, because bonds, multi-centre nodes and inner
    // connection points look it up there.
    ZVAtom* atom = page->MakeZVAtom(position, CurrentGroup(), node->GetID());
    (*atoms)[node->GetID()] = atom;
    // An atom without either position sits at the transformed default of zero for now and is
    // remembered as unplaced.
    if (!node->position2D.present && !node->position3D.present)
        unplacedAtoms.insert(atom);
    if (node->zOrder.present)
        NoteZOrder(node->zOrder.value, atom);

    // The best display is not decided here; the atom is queued and keeps its present type until
    // then.
    if (node->LabelDisplay == kZVXLabelDisplay_Best)
        bestLabelAtoms.push_back(atom);
    else
        atom->StoreAtomType(ConvertZVXLabelDisplay(node->LabelDisplay));
    // A hydrogen mark overrides the display type stored just above.
    if (node->hydrogenMark == ZVXNode::kZVXProp_Node_HDot)
        atom->StoreAtomType(kAtomHydrogenDot);
    else if (node->hydrogenMark == ZVXNode::kZVXProp_Node_HDash)
        atom->StoreAtomType(kAtomHydrogenDash);
    // Used where no label is made; it makes the atom plain but leaves a hydrogen dot or dash set
    // above in place.
    const auto plainUnlessMarked = [atom] {
        if (atom->GetAtomType() != kAtomHydrogenDot && atom->GetAtomType() != kAtomHydrogenDash)
            atom->StoreAtomType(kAtomPlain);
    };

    SetColor(node, atom);
    // The bond order around the atom is kept for tetrahedral geometry alone; for other geometries
    // the file's ordering is dropped.
    if (node->Geometry == kZVXAtomGeometry_Tetrahedral && node->BondOrdering)
        bondOrderings[atom] = *node->BondOrdering;

    atom->SetAtomNum(node->AtomNumber);
    if (node->settings.showAtomNumber.present)
        atom->SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(node->settings.showAtomNumber.value));
    atom->SetResidueID(node->ResidueID);
    if (node->settings.showResidueID.present)
        atom->SetDrawSetting(kZVXProp_ShowResidueID, ZVVariant(node->settings.showResidueID.value));

    // This is a reference into the atom, so each assignment below changes the atom directly; the
    // property check must therefore come after the last of them.
    ZVAtom::QueryFields& query = atom->QueryFieldsForEdit();
    switch (node->substituentsKind) {
    case ZVXNode::kZVXProp_Node_FreeSites:
        query.substituentKind = 1;
        break;
    case ZVXNode::kZVXProp_Node_SubstituentsUpTo:
        query.substituentKind = 2;
        break;
    case ZVXNode::kZVXProp_Node_SubstituentsExactly:
        query.substituentKind = 3;
        break;
    default:
        break;
    }
    // Without a substituent kind the count has no meaning and the atom's own value stays.
    if (node->substituentsKind != 0)
        query.substituentCount = node->substituentsCount;
    query.ringBondCount = static_cast<std::int8_t>(node->RingBondCount);
    query.unsaturation = static_cast<std::int8_t>(node->UnsaturatedBonds);
    query.reactionStereo = static_cast<std::int8_t>(node->RxnStereo);
    query.translation = static_cast<std::int8_t>(node->Translation);
    query.isotopicAbundance = static_cast<std::int8_t>(node->IsotopicAbundance);
    query.abnormalValence = node->AbnormalValence ? 1 : 0;
    query.reactionChange = node->RxnChange ? 1 : 0;
    // The sense is reversed: a node flag that is true gives false here.
    query.implicitHydrogensAllowed = !node->ImplicitHydrogens;
    query.enhancedStereoType = node->EnhancedStereoType;
    query.enhancedStereoGroup = node->EnhancedStereoGroupNum;
    ZvServices::Dialogs()->CheckAtomProperties(*atom);

    const ZVXNodeType type = node->NodeType;
    // These node types can take a label from their own properties; it is used when the node has no
    // text child to supply one.
    const bool ownLabel = type == kZVXNodeType_Unspecified || type == kZVXNodeType_Element ||
        type == kZVXNodeType_ElementList || type == kZVXNodeType_ElementListNickname ||
        type == kZVXNodeType_GenericNickname || type == kZVXNodeType_LinkNode;
    // The upper count is raised to the lower one if need be, so a low of 3 with a high of 1 is
    // used as 3 to 3.
    const int linkHigh = std::max(node->LinkCountHigh, node->LinkCountLow);
    if (ownLabel && !HasTextChild(node)) {
        const auto labelWith = [&](const std::string& text) {
            ZVText* label = atom->MakeLabel(nullptr);
            label->SetText(text, false);
            ZvServices::TextObjects()->AddLinkNotation(*label, node->LinkCountLow, linkHigh);
        };
        // A nickname wins over the node type, so even an element node that has one is labelled
        // with it.
        if (!node->GenericNickname.empty()) {
            labelWith(node->GenericNickname);
        } else if (type == kZVXNodeType_Element || type == kZVXNodeType_LinkNode) {
            // The charge is fixed point, and a positive fraction below one unit counts as no
            // charge.
            const bool noCharge = node->Charge >= 0 && node->Charge < ZVXNode::kChargeUnit;
            const bool plainCarbon = noCharge && node->Isotope == 0 && node->Radical == kZVXRadical_None &&
                node->NumHydrogens == ZVXNode::kNoHydrogenCount && node->Element == 6 && node->LinkCountLow == 1 &&
                node->LinkCountHigh == 1;
            // Carbon with nothing special to show gets no label. A link count other than 1 to 1
            // rules this out, as the repeat range has to be written somewhere.
            if (plainCarbon) {
                plainUnlessMarked();
            } else if (node->Element != 0) {
                // The properties are copied into a holder and queued, so the atom is still
                // unlabelled when its label would be expected. The bond code has to allow for that
                // when it stores attachment characters.
                AtomInfoHolder holder;
                holder.atom = atom;
                holder.nodeType = type;
                holder.element = node->Element;
                holder.isotope = node->Isotope;
                // The whole charge is in the top byte: 33554432 gives 2 and -16777216 gives -1.
                holder.charge = node->Charge >> 24;
                holder.radical = node->Radical;
                // The negative form tells an explicit zero from no count at all: none given is 0,
                // zero hydrogens is -1 and three is -4.
                holder.hydrogens = node->NumHydrogens == ZVXNode::kNoHydrogenCount ? 0 : -(node->NumHydrogens + 1);
                holder.linkLow = node->LinkCountLow;
                holder.linkHigh = linkHigh;
                pendingLabels.push_back(holder);
            }
        } else if (type == kZVXNodeType_ElementList &&
                   ((node->ElementList && !node->ElementList->empty()) ||
                    (node->GenericList && !node->GenericList->empty()))) {
            // Reached when at least one of the two lists has an entry; a list node with both empty
            // becomes a plain atom instead.
            labelWith(ElementListText(*node));
        } else {
            plainUnlessMarked();
        }
    }
    if (type == kZVXNodeType_ExternalConnectionPoint)
        atom->StoreAtomType(kAtomExternalConnection);

    if (node->ExternalConnectionType != kZVXExternalConnectionType_Unspecified)
        atom->StoreExternalConnectionType(node->ExternalConnectionType);
    atom->SetCIPStereo(node->AS);
    // Read here before the text is built and once more at the end, when label, inner structure and
    // tags are in place.
    atom->ReadZVX(node, *fonts);

    // The type held before the title is put back afterwards, so building the text cannot change
    // the chosen display. Plain is the exception: an atom that now has text becomes automatic.
    for (const auto& [tag, child] : node->ContainedObjects(kZVXObj_Text)) {
        const std::int32_t before = atom->GetAtomType();
        BuildZVTitle(static_cast<const ZVXText*>(child), page, placed, nullptr, false);
        atom->StoreAtomType(before == kAtomPlain ? kAtomLabelAuto : before);
    }

    // The alias pairs the nickname from the file with the label's text, so it has to wait until a
    // label exists.
    if ((type == kZVXNodeType_GenericNickname || type == kZVXNodeType_AnonymousAlternativeGroup) && atom->GetLabel() &&
        atom->IsResidue() && !node->GenericNickname.empty())
        atom->SetAlias(node->GenericNickname, atom->GetLabel()->GetText(), false);

    BuildInnerStructure(node, atom, page, placed);
    BuildZVTags(node, atom, page, placed);
    atom->ReadZVX(node, *fonts);
    return atom;
}

// Makes a bond between two atoms already in the atoms map. It returns null when an end is unknown,
// when both ends are the same atom, or when the group and label checks reject the pair.
ZVBond* ZVXReader::BuildZVBond(const ZVXBond* tree, Page* page, bool placed)
{
    const CrossCheckDeferral deferral;
    const auto atomOf = [this](std::int32_t id) -> ZVAtom* {
        // A lookup with find leaves the map unchanged; indexing would add a null entry for an
        // unknown ID.
        const auto found = atoms->find(id);
        return found == atoms->end() ? nullptr : found->second;
    };
    ZVAtom* begin = atomOf(tree->B);
    ZVAtom* end = atomOf(tree->E);
    if (!begin || !end || begin == end)
        return nullptr;

    ZVGroupLikeThing* current = CurrentGroup();
    const bool sameCurrentGroup = begin->GetOwnGroup() == end->GetOwnGroup() && begin->GetOwnGroup() == current;
    // The costly page search is skipped when both ends belong to the current group. An end that is
    // not on the page gives no bond, and the top of the group stack becomes the other end's group.
    if (!groupStack.empty() && !sameCurrentGroup && current && current->GetPage()) {
        const std::vector<ZVAtom*>& pageAtoms = current->GetPage()->Atoms();
        const auto onPage = [&pageAtoms](const ZVAtom* atom) {
            return std::find(pageAtoms.begin(), pageAtoms.end(), atom) != pageAtoms.end();
        };
        if (!onPage(begin)) {
            groupStack.back() = end->GetOwnGroup();
            return nullptr;
        }
        if (!onPage(end)) {
            groupStack.back() = begin->GetOwnGroup();
            return nullptr;
        }
        // A bond never crosses the boundary of a contracted label's hidden structure.
        for (const ZVAtom* labelled : pageAtoms) {
            const ZVText* label = labelled->GetLabel();
            const auto* contracted = label ? dynamic_cast<const LabelParserContracted*>(label->GetParser()) : nullptr;
            // Each count is 0 or 1. Both ends inside (1 and 1) or both outside (0 and 0) may be
            // joined; 1 against 0 crosses the boundary.
            if (contracted && contracted->GetObjects().count(begin) != contracted->GetObjects().count(end))
                return nullptr;
        }
    }

    short order = 1;
    short display = 1;
    ZVXToZvtBondType(tree->Order, tree->Display, tree->Display2, tree->DoublePosition, order, display);

    // The labels give up their parsers before the bond is made; from here on, every way out has to
    // go through restore.
    HeldParser held[2];
    held[0].Take(begin);
    held[1].Take(end);
    const auto restore = [&held] {
        held[0].Restore();
        held[1].Restore();
    };
    const auto attachment = [](const ZVAtom* atom, std::int16_t value) {
        // A character past the end of the label becomes -1. For "CH3", of size 3, the value 3 is
        // kept and 4 is not.
        if (atom->IsLabeled() && value > static_cast<int>(atom->GetLabel()->GetText().size()))
            return std::int8_t(-1);
        return AttachmentChar(value);
    };
    const std::int8_t beginChar = attachment(begin, tree->BeginAttach);
    const std::int8_t endChar = attachment(end, tree->EndAttach);
    ZVBond* bond = nullptr;
    try {
        bond = page->MakeZVBond(begin, end, static_cast<std::int8_t>(order), static_cast<std::int8_t>(display),
                                beginChar, endChar, tree->GetID());
    } catch (...) {
        restore();
        throw;
    }
    // Comes before the null test, so the labels get their contracted parsers back even if no bond
    // was made.
    restore();
    if (!bond)
        return nullptr;
    // An atom whose label is made later from its properties keeps the character the file names.
    bond->SetBeginAttachment(beginChar);
    bond->SetEndAttachment(endChar);
    // Has to follow the restore above, because it reads the label's parser.
    ReconstructAnonymousAlternativeGroup(begin);
    ReconstructAnonymousAlternativeGroup(end);

    bonds[tree->GetID()] = bond;
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, bond);
    bond->SetConnectivity(tree->Connectivity);
    // An empty ordering is treated like a missing one, so every entry in the map has content.
    if (tree->BondCircularOrdering && !tree->BondCircularOrdering->empty())
        circularOrderings[bond] = *tree->BondCircularOrdering;
    // Values outside the known range are stored as 0 rather than cut down to a byte: topology 4
    // becomes 0, as does participation 8 below.
    bond->SetTopology(tree->Topology >= 1 && tree->Topology <= 3 ? std::int8_t(tree->Topology) : 0);
    bond->SetReactionParticipation(
        tree->RxnParticipation >= 1 && tree->RxnParticipation <= 7 ? std::int8_t(tree->RxnParticipation) : 0);
    SetColor(tree, bond);
    bond->SetCIPStereo(tree->BS);
    BuildZVTags(tree, bond, page, placed);
    bond->ReadZVX(tree, *fonts);
    return bond;
}

// Turns the fragment's attachment nodes into multi-centre atoms. It needs the nodes to be built
// already, since attachments are resolved by ID through the atoms map and may name nodes that come
// later in the fragment.
void ZVXReader::UpdateNodeReference(const ZVXGroupOrFragment* fragment, Page*)
{
    for (const auto& [tag, child] : fragment->ContainedObjects(ZVXDatumID(ZVXNode::kTag))) {
        const auto* node = static_cast<const ZVXNode*>(child);
        if (node->NodeType != kZVXNodeType_MultiAttachment && node->NodeType != kZVXNodeType_VariableAttachment)
            continue;
        const auto found = atoms->find(node->GetID());
        if (found == atoms->end() || !found->second)
            continue;
        ZVAtom* atom = found->second;
        atom->StoreAtomType(kAtomMultiCenter);
        // IDs with no built atom are left out, so attachments 4 and 9 with 9 unknown give a list
        // holding just the atom for 4. The file's order is kept.
        std::vector<ZVAtom*> attached;
        if (node->Attachments) {
            for (const std::int32_t id : *node->Attachments) {
                const auto other = atoms->find(id);
                if (other != atoms->end() && other->second)
                    attached.push_back(other->second);
            }
        }
        // The filter above lets two node types through, so anything that is not a multi attachment
        // is a variable one.
        const int kind = node->NodeType == kZVXNodeType_MultiAttachment ? 0 : 1;
        CMultiCenterNode* record = ZvServices::Tools()->MakeMultiCenterNode(*atom, kind, attached);
        if (!record)
            ZVCheckError(kAtomOutOfMemory);
        atom->SetMultiCenterNode(record);
    }
}

// Gives a labelled residue its alias from the parser's text, provided the parser is a derived one
// of class 8 with text. In all other cases the atom is left as it was.
void ReconstructAnonymousAlternativeGroup(ZVAtom* atom)
{
    if (!atom->IsResidue() || !atom->IsLabeled())
        return;
    ZVText* label = atom->GetLabel();
    const auto* parser = dynamic_cast<const LabelParserDerived*>(label->GetParser());
    if (parser && parser->Classify() == 8 && !parser->GetParsedText().empty())
        atom->SetAlias(parser->GetParsedText(), label->GetText(), false);
}

// Builds the fragments nested in a node and hides them behind the atom's label. It first checks
// all nodes without building anything, then builds, places loose connection points, reparents the
// new objects to the atom and contracts the label.
void ZVXReader::BuildInnerStructure(const ZVXNode* node, ZVAtom* atom, Page* page, bool placed)
{
    const ZVXObjectsRange fragments = node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag));
    if (node->NodeType == kZVXNodeType_AnonymousAlternativeGroup || !atom->GetLabel() || fragments.empty())
        return;
    std::vector<std::int32_t> unplacedPoints;
    bool first = true;
    for (const auto& [tag, child] : fragments) {
        const ZVXObjectsRange nodes = child->ContainedObjects(ZVXDatumID(ZVXNode::kTag));
        // An empty first fragment ends the whole method; a later empty one is merely passed over.
        if (first && nodes.empty())
            return;
        first = false;
        for (const auto& [nodeTag, inner] : nodes) {
            const auto* innerNode = static_cast<const ZVXNode*>(inner);
            // Just the 2D position counts here. An inner node without one must be an external
            // connection point, which can be placed from its neighbour; any other type gives up
            // before anything is built.
            if (innerNode->position2D.present)
                continue;
            if (innerNode->NodeType != kZVXNodeType_ExternalConnectionPoint)
                return;
            unplacedPoints.push_back(innerNode->GetID());
        }
        const auto* fragment = static_cast<const ZVXGroupOrFragment*>(child);
        // Set during the check, so it stays even if a later fragment or the depth limit ends the
        // method.
        if (fragment->SequenceType != kZVXSeqType_Unknown && atom->GetOwnGroup())
            atom->GetOwnGroup()->SetSequenceType(fragment->SequenceType);
    }
    // Each level of nesting costs a dispatch and a fragment build on the stack: past the cap the
    // label stays uncontracted and its inner fragments are not built.
    if (innerStructureDepth >= kMaxInnerStructureDepth)
        return;

    ZVText* label = atom->GetLabel();
    // Remembered here and put back as the last step, after the contraction.
    const int alignment = label->GetJustification();
    // New objects are recognised by their index: whatever is at or beyond this count after the
    // build came from the inner fragments. This relies on the page adding objects at the end.
    const std::size_t countBefore = page->GetObjects().size();
    const bool charges = separateCharges;
    // Turned off for the inner build and put back on both the normal and the throwing path, as is
    // the depth counter.
    separateCharges = false;
    std::vector<std::int32_t> connectionOrder;
    ++innerStructureDepth;
    try {
        for (const auto& [tag, child] : fragments) {
            BuildZVObject(child, page, placed, false);
            // Overwritten by each fragment, so with several of them the last one's order is used.
            connectionOrder = static_cast<const ZVXGroupOrFragment*>(child)->ConnectionOrder;
        }
    } catch (...) {
        --innerStructureDepth;
        separateCharges = charges;
        throw;
    }
    --innerStructureDepth;

    // A point read without a position goes where a new bond from its neighbour would.
    for (const std::int32_t id : unplacedPoints) {
        const auto found = atoms->find(id);
        ZVAtom* point = found == atoms->end() ? nullptr : found->second;
        // The position can be derived when exactly one bond leads to the point; with none or
        // several it stays where it is.
        if (!point || point->GetBonds().size() != 1)
            continue;
        ZVBond* bond = point->GetBonds().front();
        ZVAtom* neighbour = bond->OtherAtom(point);
        if (!neighbour)
            continue;
        const double length = neighbour->GetDrawSetting(kZVXProp_BondLength).AsDouble();
        std::vector<ZVBond*>& neighbourBonds = neighbour->Bonds();
        const auto at = std::find(neighbourBonds.begin(), neighbourBonds.end(), bond);
        if (at == neighbourBonds.end())
            continue;
        const auto index = at - neighbourBonds.begin();
        // The point's own bond is taken out of the neighbour's list for the calculation, which
        // would otherwise count its direction as occupied. It goes back at the same index, so the
        // order of the neighbour's bonds does not change.
        neighbourBonds.erase(at);
        int charIndex = -1;
        Point position = neighbour->GetPos();
        neighbour->CalcBestPosition(neighbour->GetPos(), length, charIndex, position, bond->GetOrder(), nullptr);
        neighbourBonds.insert(neighbourBonds.begin() + index, bond);
        // Moving the point is part of the read and is not recorded as an undo step.
        UndoDisabler noUndo(page->GetDocument());
        point->SetPos(position);
    }
    separateCharges = charges;
    if (page->GetObjects().size() == countBefore)
        return;

    const ZvSetSelection created(page, static_cast<int>(countBefore), static_cast<int>(page->GetObjects().size()),
                                 false);
    // If the new objects cover some fragment only in part, they cannot be hidden as a unit; they
    // stay on the page and the label stays uncontracted.
    if (!created.RefreshCachedPartialFragments().empty())
        return;
    ZVObjectSet<ZVObject*> hidden;
    for (ZVObject* object : created.RefreshCachedObjects()) {
        // Groups are not hidden themselves. An object that already has a parent belongs to a
        // deeper nested atom and must keep it.
        if (dynamic_cast<ZVGroupLikeThing*>(object) || object->GetParent())
            continue;
        // The undo record is made before the parent changes, while the object is still in its
        // earlier state.
        atom->UndoByObject(std::make_unique<UndoRemoveObj>(object));
        object->SetParent(atom);
        hidden.insert(object);
    }

    std::map<std::int32_t, std::int32_t> connections;
    if (node->BondOrdering) {
        // The two lists are paired by position up to the shorter length: connection order 7, 9
        // with bond ordering 21, 22 maps 7 to 21 and 9 to 22. Surplus entries are ignored.
        const std::size_t n = std::min(node->BondOrdering->size(), connectionOrder.size());
        for (std::size_t i = 0; i < n; ++i)
            connections[connectionOrder[i]] = (*node->BondOrdering)[i];
    }
    // Queued even when the map is empty, so each label that gets this far has an entry.
    nicknameConnections.emplace_back(label, std::move(connections));
    if (ZVGroupLikeThing* group = atom->GetOwnGroup()) {
        // Hidden objects without a group join the atom's; those that have one keep it.
        for (ZVObject* object : hidden)
            if (!object->GetOwnGroup())
                object->SetGroup(group);
    }

    // Table and analyzer work on the hidden objects alone, so the rest of the page does not affect
    // the result.
    const ZvSetSelection hiddenSelection(page, hidden, false);
    const DerivedAtomBondTable table(hiddenSelection, 0);
    MoleculeAnalyzer analyzer(hiddenSelection, 0, 1, 0, 0);
    analyzer.CheckGraphicErrors();
    int code = 0;
    int lastClean = 0;
    // Reduces the error list to one code. Kinds 0, 7 and 8 are ignored, 1 and 15 are remembered
    // while the search goes on, and any other kind ends it. Kinds 1, 7, 15 give 15, while 1, 5
    // give 5.
    for (int i = 0; i < analyzer.CountErrors(); ++i) {
        const std::int32_t kind = analyzer.GetError(i).kind;
        if (kind == 1 || kind == 15) {
            lastClean = kind;
        } else if (kind != 0 && kind != 7 && kind != 8) {
            code = kind;
            break;
        }
    }
    // A remembered 1 or 15 is used when nothing stronger was found; with neither, the code stays
    // 0.
    if (code == 0)
        code = lastClean;
    ZvServices::TextObjects()->ContractReadStructure(*label, hidden, table, code, node->NeedsClean, node->NodeType);
    label->SetJust(static_cast<char>(alignment));
}
