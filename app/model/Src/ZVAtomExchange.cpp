// The atom's node in the exchange tree: its position, the kind of node its label stands for, and
// the label's structure, charge and query attributes.

#include "CMultiCenterNode.h"
#include "ErrorReporting.h"
#include "LabelParser.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXNode.h"

#include <algorithm>
#include <cstdint>

namespace {

// Document units to points in 16.16 fixed point, truncated toward zero.
ZVXCoordinate FixedOfUnits(double units) { return static_cast<ZVXCoordinate>(units * 65536 / 20); }

// The objects' ids in order, 0 for none.
template <class Objects>
std::unique_ptr<std::vector<std::int32_t>> IdsOf(const Objects& objects)
{
    auto ids = std::make_unique<std::vector<std::int32_t>>();
    // A null object still takes a slot, so positions in the list match positions in the input:
    // bonds 12, null, 15 give 12, 0, 15.
    for (const ZVObject* object : objects)
        ids->push_back(object != nullptr ? object->GetID() : 0);
    return ids;
}

}  // namespace

// Works in three stages: it settles the node type from the label or the atom type, writes the
// charge for the types that carry one, then lets the switch add what that type needs. nextID is
// shared with the writer calls, so each new id has to be taken from it by incrementing first, or
// two objects could end up with the same id.
std::unique_ptr<ZVXObject> ZVAtom::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    ZvDocumentIOService& writer = ZvServices::DocumentIO().Get();
    Validate();
    auto node = std::make_unique<ZVXNode>(GetID());
    // A negative index means no place in the order, and zOrder is then left unset.
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    // Twenty document units make one point, so x = 30 is 1.5 points and is stored as 98304.
    node->position2D.Set({FixedOfUnits(m_position.x), FixedOfUnits(m_position.y)});
    // SetPos snaps depths below 1e-10 to exactly 0, so an atom placed there gets no position3D
    // from mere rounding noise.
    if (m_position.z != 0)
        node->position3D.Set({FixedOfUnits(m_position.x), FixedOfUnits(m_position.y), FixedOfUnits(m_position.z)});

    const bool labelled = IsLabeled();
    LabelParser* parser = nullptr;
    const LabelParserDerived* derived = nullptr;
    const LabelParserContracted* contracted = nullptr;
    int type = kZVXNodeType_Element;
    if (labelled) {
        if (std::unique_ptr<ZVXObject> title = writer.WriteZVXTitle(selection, nextID, *m_label))
            node->AddChild(std::move(title));
        parser = m_label->GetParser();
        if (parser == nullptr) {
            // Writing is no edit: the parser made for it records nothing.
            UndoDisabler noUndo(const_cast<ZVAtom*>(this));
            parser = ZvServices::TextObjects()->ParseLabel(*m_label, *const_cast<ZVAtom*>(this));
        }
        // A cast of a null parser gives null, so the later tests of derived and contracted also
        // cover a label without a parser.
        derived = dynamic_cast<const LabelParserDerived*>(parser);
        contracted = dynamic_cast<const LabelParserContracted*>(parser);
        // Without a parser the type is Unspecified, and the switch then leaves that case before it
        // touches the atom table.
        type = parser != nullptr ? parser->Classify() : kZVXNodeType_Unspecified;
        // A label read as something other than its text is written as a fragment.
        if (derived != nullptr && derived->GetParsedText() != m_label->GetText() &&
            type != kZVXNodeType_AnonymousAlternativeGroup)
            type = kZVXNodeType_Fragment;
        node->LabelDisplay = static_cast<ZVXLabelDisplay>(ConvertZelvaneAtomType(m_type));
        // The order decides when several tests hold: residue comes first, then terminus. Except
        // for the terminus, m_connection is cast as it stands, so its values must keep the
        // numbering of ZVXExternalConnectionType.
        if (IsResidue())
            node->ExternalConnectionType = static_cast<ZVXExternalConnectionType>(m_connection);
        else if (IsTerminus())
            node->ExternalConnectionType = kZVXExternalConnectionType_Terminus;
        else if (m_type == kAtomExternalConnection)
            node->ExternalConnectionType = static_cast<ZVXExternalConnectionType>(m_connection);
        // A derived parser sets the flag unconditionally, while a contracted one decides for
        // itself.
        node->NeedsClean = derived != nullptr || (contracted != nullptr && contracted->NeedsClean());
    } else if (m_type == kAtomHydrogenDot) {
        // Only the mark is set; type stays Element, so the charge and geometry are still written
        // below.
        node->hydrogenMark = ZVXNode::kZVXProp_Node_HDot;
    } else if (m_type == kAtomHydrogenDash) {
        node->hydrogenMark = ZVXNode::kZVXProp_Node_HDash;
    } else if (m_type == kAtomExternalConnection) {
        node->ExternalConnectionType = static_cast<ZVXExternalConnectionType>(m_connection);
        type = kZVXNodeType_ExternalConnectionPoint;
    } else if (m_type == kAtomMultiCenter && m_node != nullptr) {
        const std::vector<ZVAtom*> attached = m_node->GetAttachedAtoms();
        // Only attached atoms inside the selection count. With three attached and one selected,
        // held is 1 and the node is written as a plain Element without attachments.
        const auto held = std::count_if(attached.begin(), attached.end(),
                                        [&selection](const ZVAtom* atom) { return selection.Contains(atom); });
        if (held >= 2)
            type = m_node->IsVariable() ? kZVXNodeType_VariableAttachment : kZVXNodeType_MultiAttachment;
    }

    node->NodeType = static_cast<ZVXNodeType>(type);
    node->AS = static_cast<ZVXAtomCIPType>(m_cip);
    if (HasAtomNumber())
        node->AtomNumber = m_atomNum;
    if (HasResidueID())
        node->ResidueID = m_residueID;
    node->EnhancedStereoType = static_cast<ZVXEnhancedStereoType>(m_query.enhancedStereoType);
    node->EnhancedStereoGroupNum = m_query.enhancedStereoGroup;

    // Points into the parser's own table and is null exactly when parser is null, so each case has
    // to establish a parser before using it.
    const std::vector<LabelAtomEntry>* entries = parser != nullptr ? &parser->GetAtomTable() : nullptr;
    const LabelAtomEntry* first = parser != nullptr ? FirstAtomEntry(*parser) : nullptr;
    const auto writeGeometryAndQuery = [&] {
        writer.WriteZVXAtomGeometry(selection, *node, *this);
        writer.WriteZVXAtomQueryProperties(*node, *this);
    };

    // An unlabelled Element gets its geometry and query properties here, while a labelled one is
    // left out and gets them in the switch after its table entry. Adding labelled Elements to this
    // test would write them twice.
    const bool chargeGroup = labelled ? (type == kZVXNodeType_Unspecified || type == kZVXNodeType_ElementList ||
                                         type == kZVXNodeType_ElementListNickname ||
                                         type == kZVXNodeType_GenericNickname || type == kZVXNodeType_LinkNode)
                                      : type == kZVXNodeType_Element;
    if (chargeGroup) {
        // For these two types the parsed label is the source of charge and radical, taken from its
        // first atom entry. Without such an entry the tool service works them out for the atom
        // within the selection.
        if (derived != nullptr && first != nullptr &&
            (type == kZVXNodeType_GenericNickname || type == kZVXNodeType_LinkNode)) {
            node->Charge = first->charge * ZVXNode::kChargeUnit;
            node->Radical = RadicalFromCount(first->radicals);
        } else {
            ZvToolService& tools = ZvServices::Tools().Get();
            node->Charge = tools.GetObjectCharge(selection, *this) * ZVXNode::kChargeUnit;
            node->Radical = static_cast<ZVXRadical>(tools.GetObjectRadical(selection, *this));
        }
        writeGeometryAndQuery();
    }

    switch (type) {
    case kZVXNodeType_Element:
        if (labelled) {
            if (first != nullptr)
                writer.WriteZVXAtomTabEntry(*this, *node, *first);
            writeGeometryAndQuery();
        }
        break;
    case kZVXNodeType_Unspecified:
    case kZVXNodeType_Nickname:
    case kZVXNodeType_Fragment:
        if (parser == nullptr)
            break;
        // Results 0 and 15 pass as they are, and result 1 passes only if the parse left at least
        // one atom. Anything else writes the node without a fragment.
        if (parser->Result() != 0 && parser->Result() != 15 && !(parser->Result() == 1 && !entries->empty()))
            break;
        if (contracted != nullptr) {
            // The fragment's id is taken before its contents are written, since the same counter
            // is handed on to the writer: with nextID at 40 the fragment gets 41.
            const std::int32_t id = ++nextID;
            if (std::unique_ptr<ZVXObject> fragment =
                    writer.WriteZVXMolecule(selection, nextID, contracted->GetObjects(), id, false))
                node->AddChild(std::move(fragment));
            const LabelParserContracted::ECMap& map = contracted->GetECMap();
            // With a single bond there is nothing to order, so BondOrdering stays unset. Otherwise
            // the map's iteration order becomes the ordering.
            if (map.size() > 1) {
                std::vector<const ZVBond*> bonds;
                for (const auto& entry : map)
                    bonds.push_back(entry.second);
                node->BondOrdering = IdsOf(bonds);
            }
        } else if (entries->size() < 256) {
            // The ordering pairs the atom's bonds with the fragment's outside connections.
            if (std::unique_ptr<ZVXObject> fragment = writer.WriteZVXAtomBondTable(*GetPage(), *this, *parser, nextID))
                node->AddChild(std::move(fragment));
            if (GetBonds().size() >= 2)
                node->BondOrdering = IdsOf(GetBonds());
        }
        break;
    case kZVXNodeType_ElementList:
        if (auto* list = dynamic_cast<LabelParserDerived*>(parser)) {
            std::vector<int> elements;
            std::vector<std::string> generics;
            // Fills notList directly as well as the two lists, which are then copied or moved into
            // the node.
            list->ParseElementList(node->notList, elements, generics);
            node->ElementList = std::make_unique<std::vector<std::int16_t>>(elements.begin(), elements.end());
            node->GenericList = std::make_unique<std::vector<std::string>>(std::move(generics));
        }
        break;
    case kZVXNodeType_GenericNickname:
        if (derived != nullptr && !entries->empty()) {
            node->GenericNickname = derived->GetAtomText(0);
            writer.WriteZVXAtomTabEntry(*this, *node, *first);
        }
        break;
    case kZVXNodeType_AnonymousAlternativeGroup:
        if (auto* alternatives = dynamic_cast<LabelParserDerived*>(parser)) {
            const int count = alternatives->CountAlternatives();
            for (int i = 0; i < count; ++i) {
                // Each pass parses alternative i into the same parser, so Result and the atom
                // table describe only that alternative and must be used before the next pass.
                ZVCheckError(alternatives->ParseOneAlternative(i));
                const int result = alternatives->Result();
                if (result == 0 || result == 15 || (result == 1 && !alternatives->GetAtomTable().empty()))
                    if (std::unique_ptr<ZVXObject> fragment =
                            writer.WriteZVXAtomBondTable(*GetPage(), *this, *alternatives, nextID))
                        node->AddChild(std::move(fragment));
            }
            node->GenericNickname = alternatives->GetParsedText();
        }
        break;
    case kZVXNodeType_NamedAlternativeGroup: {
        // An atom without an alternative group uses up a fresh id.
        node->AltGroupID = m_query.altGroup != nullptr ? m_query.altGroup->GetID() : ++nextID;
        if (GetBonds().size() >= 2) {
            // Sorts a copy, so the atom's own bond order is left alone.
            std::vector<ZVBond*> bonds = GetBonds();
            std::stable_sort(bonds.begin(), bonds.end(), ZVless());
            node->BondOrdering = IdsOf(bonds);
        }
        break;
    }
    case kZVXNodeType_MultiAttachment:
    case kZVXNodeType_VariableAttachment: {
        std::vector<const ZVAtom*> held;
        // Keeps only the selected atoms, by the same test that chose this type.
        if (m_node != nullptr)
            for (const ZVAtom* atom : m_node->GetAttachedAtoms())
                if (selection.Contains(atom))
                    held.push_back(atom);
        node->Attachments = IdsOf(held);
        break;
    }
    case kZVXNodeType_LinkNode:
        if (auto* link = dynamic_cast<LabelParserDerived*>(parser)) {
            // The range starts as 1 to 1, which is what is written if the parse leaves the counts
            // alone.
            int low = 1;
            int high = 1;
            link->ParseLinkNode(low, high);
            node->LinkCountLow = static_cast<std::int16_t>(low);
            node->LinkCountHigh = static_cast<std::int16_t>(high);
            // An entry with element value 200 is written by its text; any other goes out as an
            // ordinary atom entry.
            if (first != nullptr && first->element == 200)
                node->GenericNickname = link->GetAtomText(0);
            else if (first != nullptr)
                writer.WriteZVXAtomTabEntry(*this, *node, *first);
        }
        break;
    default:
        break;
    }

    // Runs for every type, including those whose case broke off early, because those breaks leave
    // only the switch.
    writer.WriteZVObjectToZVX(*this, *node, selection, nextID);
    return node;
}
