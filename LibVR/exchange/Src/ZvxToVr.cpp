// Reading fragments, nodes and bonds of an exchange tree into a core molecule, and the pass over
// the whole molecule for what needs every atom first.
#include "ZvxToVr.h"

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ffUtils.h"
#include "qkCodeNamesMap.h"
#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrDelocAtom.h"
#include "vrDrawingSettings.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrReaction.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrStereoUtilities.h"
#include "vrSuperatom.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Generic nicknames, looked up in code order ignoring case; a label of two characters or more
// may be the start of a name.
const qk::qkCodeNamesData<int> kGenericNicknames[] = {
    {vrGenericTypes::Alkyl, "ALKYL"},
    {vrGenericTypes::Aliphatic, "ALIPH"},
    {vrGenericTypes::Aryl, "ARYL"},
    {vrGenericTypes::EWG, "EWG"},
    {vrGenericTypes::EWG, "Z"},
    {vrGenericTypes::EDG, "EDG"},
    {0, nullptr},
};

const qk::qkCodeNamesMap<int>& GenericNicknameMap()
{
    static const qk::qkCodeNamesMap<int> map("", kGenericNicknames);
    return map;
}

// The highest type code an element list may keep; it also sets the size of the set given to the
// query atom, 219 places for 0 to 218.
constexpr int kLastElementCode = 218;

// Accepts "R" alone, "R" followed by a digit or a prime, and "R_" with one letter or digit. So
// "R12", "R'" and "R_a" pass, while "Rb", "R_12" and a lower-case "r1" do not. After a digit or
// prime the rest is not looked at.
bool LooksLike_R_Label(const std::string& label)
{
    if (label.empty() || label[0] != 'R')
        return false;
    if (label.size() == 1)
        return true;
    const unsigned char second = static_cast<unsigned char>(label[1]);
    if (std::isdigit(second) || second == '\'')
        return true;
    return label.size() == 3 && second == '_' && std::isalnum(static_cast<unsigned char>(label[2]));
}

// An unknown id gives the null atom, not an error. Callers compare m_mol with their own molecule
// and check the index before using the result.
vrComponentAtom FindIn(const ZvxToVr::AtomIdMap& map, long id)
{
    const auto found = map.find(id);
    return found == map.end() ? vrComponentAtom::kNullComponentAtom : found->second;
}

bool HasFragment(const ZVXNode& node) { return !node.ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).empty(); }

// The node a bond end names: the connected node, else the object's child of that id.
const ZVXNode* EndNode(const ZVXObject& object, const ZVXBond& bond, bool begin)
{
    // The linked node is preferred, as it needs no search. The fallback gives null if the id
    // belongs to something other than a node.
    if (const ZVXNode* node = begin ? bond.beginNode : bond.endNode)
        return node;
    return dynamic_cast<const ZVXNode*>(object.FindByID(begin ? bond.B : bond.E));
}

template <class From, class To>
struct Row {
    From from;
    To to;
};

// The value a table gives a key, else the fallback.
template <class From, class To, size_t N>
To LookUp(const Row<From, To> (&table)[N], From key, To fallback)
{
    // A plain search in table order, so the first row with the key wins; the tables here are
    // short.
    for (const Row<From, To>& row : table)
        if (row.from == key)
            return row.to;
    return fallback;
}

const Row<std::int32_t, vrBondCode> kBondCodes[] = {
    {kZVXBondOrder_Single, vrBondCodes::Single},
    {kZVXBondOrder_Double, vrBondCodes::Double},
    {kZVXBondOrder_Triple, vrBondCodes::Triple},
    {kZVXBondOrder_Quadruple, vrBondCodes::Quadruple},
    {kZVXBondOrder_Quintuple, vrBondCodes::Quadruple},
    {kZVXBondOrder_Hextuple, vrBondCodes::Quadruple},
    {kZVXBondOrder_ThreeHalf, vrBondCodes::Quadruple},
    {kZVXBondOrder_FourHalf, vrBondCodes::Quadruple},
    {kZVXBondOrder_FiveHalf, vrBondCodes::Quadruple},
    {kZVXBondOrder_OneHalf, vrBondCodes::Deloc},
    {kZVXBondOrder_TwoHalf, vrBondCodes::Deloc},
    {kZVXBondOrder_Dative, vrBondCodes::Dative},
    {kZVXBondOrder_Any, vrBondCodes::Any},
};

// Orders that allow a choice: single or double, single or 1.5, double or 1.5, all three.
const std::int32_t kListOrders[] = {
    kZVXBondOrder_Single | kZVXBondOrder_Double,
    kZVXBondOrder_Single | kZVXBondOrder_OneHalf,
    kZVXBondOrder_Double | kZVXBondOrder_OneHalf,
    kZVXBondOrder_Single | kZVXBondOrder_Double | kZVXBondOrder_OneHalf,
};

// The bond code of an order; a list order fills the allowed codes. Any other order is single.
vrBondCode BondCodeForOrder(std::int32_t order)
{
    // The orders are bits that can be combined, and only the four listed combinations count as a
    // choice. Single with Double gives List; Single with Triple is in neither table and falls back
    // to Single.
    if (std::find(std::begin(kListOrders), std::end(kListOrders), order) == std::end(kListOrders))
        return LookUp(kBondCodes, order, vrBondCode(vrBondCodes::Single));
    return vrBondCodes::List;
}

// The codes a list order allows.
vrSet BondListForOrder(std::int32_t order)
{
    // Expects one of the list orders. Single with OneHalf gives a set holding the Single and Deloc
    // codes, which the caller stores as the flex type of the query bond.
    vrSet list(8);
    if (order & kZVXBondOrder_Single)
        list.SetMem(vrBondCodes::Single);
    if (order & kZVXBondOrder_Double)
        list.SetMem(vrBondCodes::Double);
    if (order & kZVXBondOrder_OneHalf)
        list.SetMem(vrBondCodes::Deloc);
    return list;
}

// The marks do not follow the order of the rows: MakeAndChange is 5 and NotReactionCenter is 4. A
// value with no row becomes 0.
const Row<ZVXBondReactionParticipation, vrRxnCenterMark> kRxnCenters[] = {
    {kZVXBondRxnParticipation_ReactionCenter, 1},    {kZVXBondRxnParticipation_MakeOrBreak, 2},
    {kZVXBondRxnParticipation_ChangeType, 3},        {kZVXBondRxnParticipation_MakeAndChange, 5},
    {kZVXBondRxnParticipation_NotReactionCenter, 4}, {kZVXBondRxnParticipation_NoChange, 6},
    {kZVXBondRxnParticipation_Unmapped, 7},
};

// Joins the core's code with the end it starts from, so that one table row can describe both
// directions of a wedge.
struct DrawnStereo {
    vrGStereoCode code;
    bool fromSecond;  // the wedge's narrow end is the bond's second atom
};

// Begin and End displays share a code and differ in the end. WedgeEnd on a bond from atom 3 to
// atom 8 gives Up starting at 8, where WedgeBegin gives Up starting at 3. Displays without a row
// draw no stereo.
const Row<ZVXBondDisplay, DrawnStereo> kDrawnStereo[] = {
    {kZVXBondDisplay_Dash, {vrGStereo::LineDash, false}},
    {kZVXBondDisplay_Hash, {vrGStereo::RectangHash, false}},
    {kZVXBondDisplay_WedgedHashBegin, {vrGStereo::Down, false}},
    {kZVXBondDisplay_WedgedHashEnd, {vrGStereo::Down, true}},
    {kZVXBondDisplay_Bold, {vrGStereo::RectangSolid, false}},
    {kZVXBondDisplay_WedgeBegin, {vrGStereo::Up, false}},
    {kZVXBondDisplay_WedgeEnd, {vrGStereo::Up, true}},
    {kZVXBondDisplay_Wavy, {vrGStereo::Either, false}},
    {kZVXBondDisplay_HollowWedgeBegin, {vrGStereo::WedgeHollow, false}},
    {kZVXBondDisplay_HollowWedgeEnd, {vrGStereo::WedgeHollow, true}},
    {kZVXBondDisplay_Dot, {vrGStereo::SchematicDash, false}},
    {kZVXBondDisplay_DashDot, {vrGStereo::WavyCut, false}},
};

const Row<ZVXRadical, vrRadicalCode> kRadicals[] = {
    {kZVXRadical_Singlet, vrRadical::Singlet},
    {kZVXRadical_Doublet, vrRadical::Doublet},
    {kZVXRadical_Triplet, vrRadical::Triplet},
};

// What a node became, for the attributes that apply.
enum class NodeKind { Element, Generic, ElementList, Link, Uninterpreted, Other };

}  // namespace

// Values up to 0 become carbon, and 1 to 112 pass without a lookup. Higher numbers need an entry
// in the active periodic table, or in the default table when none is active, and otherwise become
// carbon as well.
int ZvxToVr::XtoC_ElementType(int element)
{
    if (element <= 0)
        return 6;
    if (element <= 112)
        return element;
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (!table)
        table = &qk::qkPeriodicTable::m_defaultTable;
    return table->IsValid(element) ? element : 6;
}

// Scales a position to the core's bond length and flips the y axis. With m_bondLength twice
// kCoreBondLength, the point (10, 4) becomes (5, -2, 0). The object's own 2D position goes before
// any position of the fallback, and with no position at all the result is the origin. m_bondLength
// must not be zero.
vrPoint3D ZvxToVr::ZvxToVr_Coordinates(const ZVXGraphicObject* object, const ZVXGraphicObject* fallback) const
{
    const double scale = kCoreBondLength / m_bondLength;
    for (const ZVXGraphicObject* o : {object, fallback}) {
        if (!o)
            continue;
        // Negating y and z together is a half turn about the x axis, so a 3D structure keeps its
        // handedness.
        if (o->position3D.present)
            return vrPoint3D(o->position3D.value.x * scale, -(o->position3D.value.y * scale),
                             -(o->position3D.value.z * scale));
        if (o->position2D.present)
            return vrPoint3D(o->position2D.value.x * scale, -(o->position2D.value.y * scale), 0.0);
        if (o == object && !fallback)
            break;
    }
    return vrPoint3D(0.0, 0.0, 0.0);
}

namespace {

// Groups and fragments only hold other objects, so atoms are never noted under their ids.
bool CanOwnAtoms(const ZVXGraphicObject* o)
{
    return o->GetTag() != ZVXGroup::kTag && o->GetTag() != ZVXFragment::kTag;
}

bool CanOwnAtoms(const ZVXObject* o)
{
    const auto* graphic = ZVXAsGraphicObject(o);
    return graphic && CanOwnAtoms(graphic);
}

}  // namespace

// Climbs to the root and overwrites the choice at each owner it meets, so the one nearest the root
// remains. Null comes back if no object on the way qualifies, or for a null start.
const ZVXObject* ZvxToVr::OutermostOwner(const ZVXObject* object)
{
    const ZVXObject* chosen = nullptr;
    for (const ZVXObject* o = object; o; o = o->GetParent())
        if (CanOwnAtoms(o))
            chosen = o;
    return chosen;
}

// Records which exchange object the caller should see for a core atom. A node in a fragment
// directly on a page is noted under its own id; a node inside an expanded label is noted under the
// id of the outermost node around it. False means that neither the object nor anything above it
// can own atoms.
bool ZvxToVr::XtoC_NoteFragmentAtom(const ZVXGraphicObject* object, const vrMolecule* mol, int atom)
{
    // An owner above the object wins over the object itself; the climb above is shared by
    // siblings.
    const ZVXObject* parent = object->GetParent();
    // The climb is repeated only when the parent changes. The stored result is tied to the
    // parent's address, so the tree must not be rearranged while it is being read.
    if (!parent || parent != m_ownerParent) {
        m_ownerParent = parent;
        m_ownerOfParent = OutermostOwner(parent);
    }
    const ZVXObject* chosen = m_ownerOfParent ? m_ownerOfParent : CanOwnAtoms(object) ? object : nullptr;
    if (!chosen)
        return false;
    m_outAtoms.emplace_back(chosen->GetID(), vrComponentAtom{mol, atom});
    return true;
}

namespace {

// The id of the bond that a bond stands for outside its fragment; a bond with no external
// connection point at either end stands for itself, which needs no climb.
std::int32_t OuterBondID(const ZVXBond* bond)
{
    const auto isPoint = [](const ZVXNode* node) {
        return node && node->NodeType == kZVXNodeType_ExternalConnectionPoint;
    };
    // A bond with a missing end also stands for itself, since the outward lookup is used only when
    // both end nodes are known.
    if (!bond->beginNode || !bond->endNode || !(isPoint(bond->beginNode) || isPoint(bond->endNode)))
        return bond->GetID();
    return GetIDOfExternalBond(const_cast<ZVXBond*>(bond));
}

// A molecule with such a bond is perceived through its Kekule copy.
bool HasDelocalizedBond(const vrMolecule& mol)
{
    for (int b = 0; b < mol.GetNB(); ++b)
        if (const vrBond* bond = mol.GetBond(b); bond && bond->GetCode() == vrBondCodes::Deloc)
            return true;
    return false;
}

// The node attributes that make atom fields, for element, generic-label, element-list, link
// and uninterpreted nodes.
void ImportElementProperties(vrMolecule& mol, int k, const ZVXNode& node, ZvxToVrFragPostProcessing& post,
                             std::vector<std::string>& messages)
{
    // Hydrogen counts, substituent limits, ring bond counts as drawn and hydrogen dots need bonds
    // that are not read yet. They are noted in post under the atom's index and applied by
    // XtoC_WholeMoleculeProcessing.
    vrAtom* atom = mol.GetAtom(k);
    // The whole charge sits above the low 24 bits: a stored 0x02000000 is a charge of 2. What the
    // low bits hold is dropped.
    atom->SetCharge(node.Charge >> 24);
    // The usual values are in no table: most atoms and bonds then skip the search.
    if (node.Radical != kZVXRadical_None)
        atom->SetRadical(LookUp(kRadicals, node.Radical, vrRadicalCode(vrRadical::NoRadical)));
    else
        atom->SetRadical(vrRadical::NoRadical);
    // Two values share one number, the isotope in the low 16 bits and the abundance above them.
    // Isotope 13 with abundance code 2 gives 2 * 65536 + 13 = 131085.
    atom->SetIsotope(static_cast<std::uint16_t>(node.Isotope) |
                     (static_cast<std::uint32_t>(node.IsotopicAbundance) << 16));
    if (node.NumHydrogens != ZVXNode::kNoHydrogenCount) {
        // The core holds 0 to 15 implicit hydrogens.
        if (node.NumHydrogens > 15) {
            char text[160];
            std::snprintf(text, sizeof text, "Hydrogen count %u of node %ld is out of range and not applied",
                          static_cast<unsigned>(node.NumHydrogens), static_cast<long>(node.GetID()));
            messages.emplace_back(text);
        } else {
            post.hydrogenCounts[k] = node.NumHydrogens;
        }
    }
    if (node.UnsaturatedBonds != kZVXUnsaturation_Unspecified) {
        // From here on the atom is reached through mol and its index, not through the pointer
        // taken at the top, because the conversion to a query atom may put another object in its
        // place.
        vrQueryAtom* q = mol.ConvertToQueryAtom(k);
        q->SetUnsaturation(node.UnsaturatedBonds == kZVXUnsaturation_MustBeAbsent        ? 1
                               : node.UnsaturatedBonds == kZVXUnsaturation_MustBePresent ? 3
                                                                                         : 0);
    }
    if (node.RxnStereo != kZVXReactionStereo_Unspecified) {
        vrAtomFlags& flags = mol.GetAtom(k)->GetFlags();
        // The whole field is cleared first, so that the bit set next cannot combine with an
        // earlier mark.
        flags.Set(vrAtomFlags::RxnStereoMask, false);
        flags.Set(node.RxnStereo == kZVXReactionStereo_Inversion ? 0x4000u : 0x8000u);
    }
    if (node.ImplicitHydrogens)
        mol.ConvertToQueryAtom(k)->SetHCount(0, 0);
    if (node.RingBondCount != kZVXRingBondCount_Unspecified) {
        mol.ConvertToQueryAtom(k)->SetRingBondCount(node.RingBondCount, node.RingBondCount);
        // For the as-drawn setting, the value stored just above is only a placeholder. The real
        // count is filled in once the rings can be perceived.
        if (node.RingBondCount == kZVXRingBondCount_AsDrawn)
            post.asDrawn.SetMem(k);
    }
    // The node itself is kept, not a copy of its fields, so the exchange tree must outlive the
    // post-processing.
    if (node.substituentsKind != 0)
        post.substituentRestrictions.emplace_back(k, &node);
    if (node.hydrogenMark == ZVXNode::kZVXProp_Node_HDot)
        post.hDots.SetMem(k);
    else if (node.hydrogenMark == ZVXNode::kZVXProp_Node_HDash)
        post.hDashes.SetMem(k);
}

}  // namespace

// Adds the content of one fragment to mol in a fixed order: nodes, fragments nested in nodes,
// variable attachments, bonds, and the members of alternative groups. Each step looks up atoms
// that earlier steps entered in atomIds. The container is the node around a nested fragment, or
// null at the outer level. Work that needs the finished molecule goes into post, so
// XtoC_WholeMoleculeProcessing has to follow.
void ZvxToVr::XtoC_ReadFragment(const ZVXObject* object, vrMolecule* mol, AtomIdMap& atomIds, BondIdMap& bondIds,
                                ZvxToVrFragPostProcessing& post, std::vector<int>* externalPoints,
                                const ZVXNode* container, vrReaction* rxn, int depth)
{
    if (depth > kMaxNesting)
        XtoC_ParseError("Structures nested inside nodes too deeply", kFatal);
    AnyAbsRacRelMarkers(object, post.absolute, post.racemic, post.relative);
    // Within a reaction the labels go into the reaction's table, so its molecules share one set of
    // groups.
    vrRGroupTable& table = rxn ? rxn->GetRGroupTable() : mol->GetRGroupTable();

    std::vector<const ZVXNode*> nested;
    std::vector<std::pair<int, const ZVXNode*>> varAttachments;
    std::vector<std::pair<const ZVXNode*, int>> anonymousGroups;

    // The reader's output lists take an entry per atom and bond: room for them at once.
    const ZVXObjectsRange nodes = object->ContainedObjects(ZVXDatumID(ZVXNode::kTag));
    const ZVXObjectsRange bonds = object->ContainedObjects(ZVXDatumID(ZVXBond::kTag));
    m_outAtoms.reserve(m_outAtoms.size() + nodes.size());
    m_outBonds.reserve(m_outBonds.size() + bonds.size());

    for (const auto& [tag, child] : nodes) {
        const auto* node = ZVXCast<const ZVXNode>(child);
        if (!node)
            continue;
        // Every node starts as a carbon atom at the origin, so that index k exists for the
        // conversions below. A node that turns out to be no atom is taken back with
        // SetAtomListSize(k), which drops just this atom because k is the last index.
        const int k = mol->AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        std::string label = GetNodesText(node, nullptr);
        bool keepLabel = false;
        NodeKind kind = NodeKind::Other;
        // Only element and link nodes carry a usable element. Other kinds start from carbon, which
        // stays if nothing below replaces it.
        int element = (node->NodeType == kZVXNodeType_Element || node->NodeType == kZVXNodeType_LinkNode)
            ? XtoC_ElementType(node->Element)
            : 6;
        bool isNested = false;
        bool uninterpreted = false;
        bool external = false;
        const bool isLink = node->NodeType == kZVXNodeType_LinkNode;

        // Settles a node by its text. The order matters: a nested fragment goes first, then
        // generic nicknames, R labels and names in the periodic table. What is left becomes any
        // atom for a link node and an uninterpreted label otherwise.
        const auto genericLabel = [&]() {
            if (HasFragment(*node) && !isLink) {
                isNested = true;
                return;
            }
            // Without text the node reads as "R", which the R-label test below turns into any atom
            // or hydrogen.
            if (label.empty())
                label = "R";
            kind = isLink ? NodeKind::Link : NodeKind::Generic;
            if (const auto* entry = GenericNicknameMap().LookUpText(label, qk::kIgnoreCase, 2, nullptr)) {
                element = entry->first;
                keepLabel = true;
            } else if (LooksLike_R_Label(label)) {
                element = vrGenericTypes::AnyAtomOrH;
                keepLabel = true;
            } else if (const int number = label == "*" ? vrGenericTypes::Cutoff : kvrPTable.GetAtomicNo(label)) {
                element = number;
                if (number == vrGenericTypes::List)
                    mol->ConvertToQueryAtom(k);
            } else if (isLink) {
                element = vrGenericTypes::AnyAtomOrH;
            } else {
                uninterpreted = true;
            }
        };

        switch (node->NodeType) {
        case kZVXNodeType_Element:
            kind = NodeKind::Element;
            break;
        case kZVXNodeType_LinkNode:
            // A link node without a nickname is a repeated element, so its own Element value is
            // used and its text is not examined.
            if (node->GenericNickname.empty()) {
                kind = NodeKind::Link;
                break;
            }
            if (!LooksLike_R_Label(label))
                label = node->GenericNickname;
            genericLabel();
            break;
        case kZVXNodeType_GenericNickname:
            // An R label in the text wins over the stored nickname. Text "R1" with nickname "Aryl"
            // stays "R1", while text "Foo" with the same nickname is replaced by "Aryl".
            if (!LooksLike_R_Label(label))
                label = node->GenericNickname;
            genericLabel();
            break;
        case kZVXNodeType_Unspecified:
        case kZVXNodeType_ElementListNickname:
        case kZVXNodeType_Fragment:
        case kZVXNodeType_Formula:
            genericLabel();
            break;
        case kZVXNodeType_ElementList: {
            kind = NodeKind::ElementList;
            // Codes up to 255 are kept for the message; the allowed types stop at 218.
            vrSet types(256);
            bool any = false;
            bool outside = false;
            if (node->ElementList)
                for (std::int16_t e : *node->ElementList) {
                    if (e >= 0 && e < 256)
                        types.SetMem(e);
                    else
                        outside = true;
                }
            if (node->GenericList)
                for (const std::string& g : *node->GenericList) {
                    if (g == "X")
                        types.SetMem(vrGenericTypes::Halogen);
                    else if (g == "M")
                        types.SetMem(vrGenericTypes::Metal);
                    else if (g == "Q")
                        types.SetMem(vrGenericTypes::Heteroatom);
                    else if (g == "A")
                        any = true;
                    else
                        m_messages->push_back("Unsupported generic nickname in element list: " + g);
                }
            // "A" accepts every atom but hydrogen, so the rest of the list adds nothing. This
            // break leaves the switch before notList is looked at, and no query list is stored.
            if (any) {
                element = vrGenericTypes::AnyNonH;
                break;
            }
            if (node->notList)
                types = vrYesListToNotList(types);
            // A list with bad entries is reported but not thrown away; the entries in range are
            // kept. A plain list of 6, 7 and 230 gives the message and goes on as 6 and 7.
            if (types.IsEmpty() || types.IsMem(0) || outside || types.LastMem() > kLastElementCode) {
                m_messages->push_back("Bad anonymous element list: " + types.SetToText());
                types.ClearOutsideOfRange(1, kLastElementCode, false);
            }
            types.Resize(kLastElementCode + 1);
            // If nothing is left in range, the atom keeps the carbon it started with.
            if (!types.IsEmpty()) {
                mol->ConvertToQueryAtom(k)->SetFlexType(types);
                element = vrGenericTypes::List;
                keepLabel = true;
            }
            break;
        }
        case kZVXNodeType_AnonymousAlternativeGroup: {
            element = vrGenericTypes::AnyAtomOrH;
            // The group's label always ends up in brackets: "X" becomes "[X]" and empty text
            // becomes "[]". The opening bracket goes in first, so the string is not empty when its
            // last character is read.
            if (label.empty() || label.front() != '[')
                label.insert(label.begin(), '[');
            if (label.back() != ']')
                label.push_back(']');
            // Only the first node with a given label defines the group. Later nodes with that
            // label refer to the same group, and their own fragments are not loaded again.
            if (table.LabelToInternal(label) < 0)
                anonymousGroups.emplace_back(node, table.FindOrCreateRGroup(label));
            keepLabel = true;
            break;
        }
        case kZVXNodeType_NamedAlternativeGroup:
            element = vrGenericTypes::AnyAtomOrH;
            // The node is filed under the id of the group it names, so that the group can be
            // matched with its users. A node without text gets a label not yet in use, so it does
            // not join an existing group by accident.
            m_altGroupRefs[node->AltGroupID].push_back(node);
            if (label.empty())
                label = table.CreateUnusedRLabel();
            table.FindOrCreateRGroup(label);
            keepLabel = true;
            break;
        case kZVXNodeType_MultiAttachment:
            mol->ReplaceAtom(k, new vrDelocAtom());
            post.multiAttachments[k] = node;
            // A negative element makes the assignment after the switch skip this atom, which
            // leaves the special atom's own type untouched. Its bonds can be set only when the
            // whole molecule is there.
            element = -1;
            break;
        case kZVXNodeType_VariableAttachment:
            mol->ReplaceAtom(k, new vrVarAttachAtom());
            varAttachments.emplace_back(k, node);
            element = -1;
            break;
        case kZVXNodeType_ExternalConnectionPoint: {
            // At the outer level a connection point is a real atom. Inside a node it is kept only
            // if its single bond has no counterpart outside, which shows when GetIDOfExternalBond
            // gives back the bond's own id.
            bool keep = !container;
            if (container && node->connectedBonds.size() == 1) {
                ZVXBond* bond = node->connectedBonds.front();
                keep = GetIDOfExternalBond(bond) == bond->GetID();
            }
            if (!keep) {
                // The dropped point leaves behind the atom it was attached to, listed under the
                // container. Bonds that end on the container are later moved to that atom.
                if (!node->connectedNodes.empty())
                    post.interiorConnections[container].push_back(node->connectedNodes.front());
                mol->SetAtomListSize(k);
                continue;
            }
            external = true;
            if (externalPoints)
                externalPoints->push_back(k);
            element = vrGenericTypes::ConnectionPoint;
            // Only the middle character is replaced, so a star point is labelled "[*]". Types
            // without a case clear the string, and the atom then has a label only if the node has
            // text.
            std::string defaultLabel = "[-]";
            switch (node->ExternalConnectionType) {
            case kZVXExternalConnectionType_Diamond:
                defaultLabel[1] = 'x';
                break;
            case kZVXExternalConnectionType_Star:
                defaultLabel[1] = '*';
                break;
            case kZVXExternalConnectionType_PolymerBead:
                defaultLabel[1] = '@';
                break;
            case kZVXExternalConnectionType_Wavy:
                defaultLabel[1] = '~';
                break;
            default:
                defaultLabel.clear();
                break;
            }
            if (label.empty())
                label = defaultLabel;
            keepLabel = !label.empty();
            break;
        }
        default:
            if (HasFragment(*node))
                isNested = true;
            else
                uninterpreted = true;
            break;
        }

        if (isNested) {
            // Reading waits until the loop is over. Atoms added from inside would take the indices
            // after k, and taking back a later node relies on that node being last.
            nested.push_back(node);
            mol->SetAtomListSize(k);
            continue;
        }
        if (uninterpreted) {
            kind = NodeKind::Uninterpreted;
            element = vrGenericTypes::StaticBlob;
            // A node with neither text nor a known meaning is shown as "?" and gives no message,
            // since there is no text to report.
            if (label.empty()) {
                label = "?";
            } else {
                m_messages->push_back("Uninterpreted atom/node: \"" + label + "\"");
            }
            keepLabel = true;
        }

        vrAtom* atom = mol->GetAtom(k);
        if (element >= 0)
            atom->SetElement(element);
        if (m_colorMarking && node->foregroundColor.present)
            atom->GetFlags().Set(vrAtomFlags::Colored);
        atom->SetEnhancedStereoType(node->EnhancedStereoType);
        atom->SetEnhancedStereoGroup(node->EnhancedStereoGroupNum);
        if (!node->AtomNumber.empty())
            atom->SetAtomNumberString(node->AtomNumber);
        // A range of 1 to 1 is the normal case and leaves the atom as it is; any other range needs
        // a query atom to hold it.
        if (node->LinkCountLow != 1 || node->LinkCountHigh != 1)
            mol->ConvertToQueryAtom(k)->SetRepeatCount(node->LinkCountLow, node->LinkCountHigh);
        if (kind != NodeKind::Other)
            ImportElementProperties(*mol, k, *node, post, *m_messages);

        // Fetched again, because the steps above may have converted the atom.
        atom = mol->GetAtom(k);
        // Atoms placed at the origin for lack of a position are remembered here. Stored stereo
        // orderings are used just near such atoms. Connection points are left out.
        if (!node->position2D.present && !node->position3D.present && !external)
            m_positionless[mol].SetMem(k);
        atom->SetPos(ZvxToVr_Coordinates(node, nullptr));
        if (keepLabel)
            atom->SetLabel(label);
        if (node->BondOrdering && !node->BondOrdering->empty() && node->NodeType == kZVXNodeType_Element &&
            node->Geometry == kZVXAtomGeometry_Tetrahedral)
            post.tetrahedralOrderings.emplace_back(k, *node->BondOrdering);
        // atomIds uses the node's own id, which bonds and attachment lists refer to. The output
        // list may use the id of an enclosing node instead.
        atomIds[node->GetID()] = vrComponentAtom{mol, k};
        XtoC_NoteFragmentAtom(node, mol, k);
    }

    mol->Modified();
    // Nested fragments are read before the bonds: a bond that ends on a node holding a fragment
    // (an expanded label) is carried over to the inner atom its connection point names, and
    // reading the fragment is what notes that atom.
    for (const ZVXNode* node : nested)
        for (const auto& [tag, fragment] : node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)))
            XtoC_ReadFragment(fragment, mol, atomIds, bondIds, post, nullptr, node, rxn, depth + 1);
    // This runs after the nested fragments, so an attachment list may also name atoms inside them.
    // Ids that lead to another molecule or to nothing are passed over, and the set has room for at
    // least one member.
    for (const auto& [k, node] : varAttachments) {
        vrSet atoms(std::max(1, mol->GetNA()));
        if (node->Attachments)
            for (std::int32_t id : *node->Attachments) {
                const vrComponentAtom a = FindIn(atomIds, id);
                if (a.m_mol == mol && a.m_index >= 0)
                    atoms.SetMem(a.m_index);
            }
        static_cast<vrVarAttachAtom*>(mol->GetAtom(k))->SetAtoms(atoms);
    }
    mol->Modified();

    for (const auto& [tag, child] : bonds) {
        const auto* bond = ZVXCast<const ZVXBond>(child);
        // An end id of 0 names nothing, and a bond from a node to itself cannot be held, so both
        // are skipped without a message.
        if (!bond || bond->B == 0 || bond->E == 0 || bond->B == bond->E)
            continue;
        int ends[2] = {-1, -1};
        bool interior = false;
        for (int e = 0; e < 2; ++e) {
            const long id = e == 0 ? bond->B : bond->E;
            vrComponentAtom a = FindIn(atomIds, id);
            // The id named no atom of this molecule. If its node holds a fragment, the bond
            // belongs to the atom that the node's connection point was attached to, so a bond from
            // atom 2 to an expanded label ends on an atom within the label.
            if (a.m_mol != mol || a.m_index < 0) {
                const ZVXNode* endNode = EndNode(*object, *bond, e == 0);
                if (endNode) {
                    const ZVXNode* inner =
                        GetInteriorConnectionForNode(post.interiorConnections, const_cast<ZVXNode*>(endNode), bond);
                    if (inner && inner != endNode) {
                        a = FindIn(atomIds, inner->GetID());
                        if (a.m_mol == mol && a.m_index >= 0) {
                            m_interiorAtoms[mol].SetMem(a.m_index);
                            interior = true;
                        }
                    }
                }
            }
            // Leaving early keeps this end at -1, and the check after the loop then drops the
            // bond.
            if (a.m_mol != mol || a.m_index < 0)
                break;
            ends[e] = a.m_index;
        }
        // The ends are compared again here because two different nodes may have led to the same
        // inner atom.
        if (ends[0] < 0 || ends[1] < 0 || ends[0] == ends[1])
            continue;

        // The bond is added as a single bond first, since the query conversion needs an index to
        // work on; its real code follows at once.
        const int b = mol->AddBond(vrMolecule::MakeBond(ends[0], ends[1], vrBondCodes::Single));
        const vrBondCode code = BondCodeForOrder(bond->Order);
        if (code == vrBondCodes::List) {
            vrQueryBond* q = mol->ConvertToQueryBond(b);
            q->SetCode(vrBondCodes::List);
            q->SetFlexType(BondListForOrder(bond->Order));
        } else {
            mol->GetBond(b)->SetCode(code);
        }
        vrBond* core = mol->GetBond(b);
        // Wedges and the other stereo displays are read for single bonds only. For a double bond a
        // wavy line is the one display with a meaning: its geometry is left open. On other bond
        // codes the display is ignored.
        if (code == vrBondCodes::Single) {
            const DrawnStereo g = bond->Display == kZVXBondDisplay_Solid
                ? DrawnStereo{vrGStereo::NoStereo, false}
                : LookUp(kDrawnStereo, bond->Display, DrawnStereo{vrGStereo::NoStereo, false});
            if (g.code != vrGStereo::NoStereo)
                core->SetGStereo(g.code, g.fromSecond ? ends[1] : ends[0]);
        } else if (code == vrBondCodes::Double && bond->Display == kZVXBondDisplay_Wavy) {
            core->SetGStereo(vrGStereo::Either);
        }
        core->SetRxnCenter(bond->RxnParticipation == kZVXBondRxnParticipation_Unspecified
                               ? vrRxnCenterMark(0)
                               : LookUp(kRxnCenters, bond->RxnParticipation, vrRxnCenterMark(0)));
        if (bond->Topology == kZVXBondTopology_Ring || bond->Topology == kZVXBondTopology_Chain)
            mol->ConvertToQueryBond(b)->SetTopology(bond->Topology == kZVXBondTopology_Ring ? 1 : 2);
        // The bond is fetched by index again, since setting the topology may have converted it.
        if (m_colorMarking && bond->foregroundColor.present)
            mol->GetBond(b)->GetFlags().Set(vrBondFlags::Colored);
        if (code == vrBondCodes::Double && bond->BondCircularOrdering && !bond->BondCircularOrdering->empty())
            post.doubleBondOrderings.emplace_back(b, *bond->BondCircularOrdering);
        if (interior)
            m_interiorBonds[mol].SetMem(b);
        // Two ids are used on purpose. The output list names the bond that is visible outside an
        // expanded label, while bondIds keeps the bond's own id, which is what the stored
        // orderings list.
        m_outBonds.emplace_back(OuterBondID(bond), vrComponentBond{mol, b});
        bondIds[bond->GetID()] = vrComponentBond{mol, b};
    }

    // Group members are loaded after the bonds, because linking them needs the neighbours of the
    // group's atom in this molecule.
    for (const auto& [node, rgroup] : anonymousGroups) {
        const long id = node->GetID();
        // A group node inside an expanded label was noted under the outer node's id, not its own,
        // so it is not found here and its members are not loaded.
        if (std::none_of(m_outAtoms.begin(), m_outAtoms.end(), [id](const auto& entry) { return entry.first == id; }))
            continue;
        const vrComponentAtom a = FindIn(atomIds, node->GetID());
        if (a.m_mol != mol || a.m_index < 0)
            continue;
        // The group's members belong to the alternative group, not to this molecule's output.
        const OutAtomList savedAtoms = m_outAtoms;
        const OutBondList savedBonds = m_outBonds;
        for (const auto& [tag, fragment] : node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)))
            XtoC_LoadFragment(table, rgroup, fragment, mol, node, a.m_index, true);
        // Puts the lists back as they were, since reading the members has added their atoms and
        // bonds to them.
        m_outAtoms = savedAtoms;
        m_outBonds = savedBonds;
    }
}

// Applies what post collected. Order counts: attachment bonds and hydrogen counts come before
// stereo, stereo before the query counts, and the markers for the whole molecule come last because
// they act on the centres that result. Steps that change the molecule call Modified, so that later
// perceptions are made afresh.
void ZvxToVr::XtoC_WholeMoleculeProcessing(vrMolecule* mol, AtomIdMap& atomIds, BondIdMap& bondIds,
                                           ZvxToVrFragPostProcessing& post)
{
    mol->Modified();
    if (!post.multiAttachments.empty()) {
        for (const auto& [k, node] : post.multiAttachments) {
            vrSet atoms(std::max(1, mol->GetNA()));
            if (node->Attachments)
                for (std::int32_t id : *node->Attachments) {
                    const vrComponentAtom a = FindIn(atomIds, id);
                    if (a.m_mol == mol && a.m_index >= 0)
                        atoms.SetMem(a.m_index);
                }
            // The listed ids name atoms, but the special atom stores bonds. Those joining the
            // listed atoms are taken: for a ring of five atoms that is its five ring bonds.
            const vrSet bonds = mol->GetAdjInfo()->JoiningBonds(atoms);
            if (auto* deloc = dynamic_cast<vrDelocAtom*>(mol->GetAtom(k)))
                deloc->SetBonds(bonds);
        }
        mol->Modified();
    }

    if (!post.hydrogenCounts.empty()) {
        bool changed = false;
        // Modified is called once after the loop, and only if at least one override was accepted.
        for (const auto& [k, count] : post.hydrogenCounts)
            if (mol->GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(mol, k, count))
                changed = true;
        if (changed)
            mol->Modified();
    }

    const auto positionless = m_positionless.find(mol);
    const bool anyPositionless = positionless != m_positionless.end() && !positionless->second.IsEmpty();
    // True if the atom or a direct neighbour has no position, which means that the drawing cannot
    // show its configuration.
    const auto touchesPositionless = [&](int atom) {
        if (!anyPositionless)
            return false;
        const vrSet& set = positionless->second;
        if (set.IsMem(atom))
            return true;
        const vrSet neighbours = mol->Alpha_AA(atom);
        return neighbours.Intersects(set);
    };
    // Gives the atom across a bond, or -1 for id 0, an unknown id or a bond of another molecule.
    // The given atom must be one of the bond's ends for the answer to make sense.
    const auto bondFarAtom = [&](long id, int from) {
        if (id == 0)
            return -1;
        const auto found = bondIds.find(id);
        if (found == bondIds.end() || found->second.m_mol != mol)
            return -1;
        const vrBond* b = mol->GetBond(found->second.m_index);
        return b->GetAtom1() == from ? b->GetAtom2() : b->GetAtom1();
    };

    // Stored orderings are read only next to an atom without a position: where the atoms are
    // drawn, the drawing says the configuration.
    bool changedStereo = false;
    for (const auto& [b, ordering] : post.doubleBondOrderings) {
        const vrBond* bond = mol->GetBond(b);
        if (!anyPositionless || !(touchesPositionless(bond->GetAtom1()) || touchesPositionless(bond->GetAtom2())))
            continue;
        // A wavy double bond says that the geometry is open, and that wins over a stored ordering.
        if (bond->GetGStereo() == vrGStereo::Either)
            continue;
        // The listed order puts the first and the third substituent trans.
        vrStereo_sp2 model(*mol, b, vrStereoCodes::P2);
        for (int slot = 0; slot < 4; ++slot) {
            int atom = -1;
            if (slot < static_cast<int>(ordering.size())) {
                // A zero or unknown id leaves its slot at -1. If bonds 10 and 12 lead to atoms 5
                // and 7, the ordering 10, 0, 12, 0 fills the slots with 5, -1, 7, -1 and so puts
                // atoms 5 and 7 trans.
                const long id = ordering[static_cast<size_t>(slot)];
                const auto found = id == 0 ? bondIds.end() : bondIds.find(id);
                if (found != bondIds.end() && found->second.m_mol == mol) {
                    const vrBond* sub = mol->GetBond(found->second.m_index);
                    // The far end seen from the double bond.
                    const bool firstOnBond = sub->GetAtom1() == bond->GetAtom1() || sub->GetAtom1() == bond->GetAtom2();
                    atom = firstOnBond ? sub->GetAtom2() : sub->GetAtom1();
                }
            }
            model.SetAtom(slot, atom);
        }
        model.Normalize();
        // An aromatic bond has no cis or trans form of its own to store, so the model is dropped.
        if (!mol->IsBondAromatic(b)) {
            mol->GetBond(b)->GetFlags().SetStereoNG(model.GetCode());
            changedStereo = true;
        }
    }

    if (!post.tetrahedralOrderings.empty() && anyPositionless) {
        const vrGraphicalStereo* drawn = mol->GetGraphicalStereo();
        const vrSet incapable = drawn->GetIncapableAtoms();
        const vrSet& marked = drawn->GetStereoMarkedBonds();
        for (const auto& [atom, ordering] : post.tetrahedralOrderings) {
            // Centres that cannot be stereo are skipped, and so are those with a marked bond,
            // where the drawing already states the configuration.
            if (incapable.IsMem(atom) || mol->Alpha_AB(atom).Intersects(marked))
                continue;
            if (ordering.size() != 3 && ordering.size() != 4)
                continue;
            if (!touchesPositionless(atom))
                continue;
            // The model lists the neighbours in the order that belongs to code 1. Counting the
            // swaps that turn this order into the stored one tells whether the code stays or
            // flips.
            const std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(*mol, atom, 1);
            if (!model)
                continue;
            int slots[4];
            for (int s = 0; s < 4; ++s)
                slots[s] = model->GetAtom(s);
            int swaps = 0;
            bool complete = true;
            for (size_t p = 0; p < ordering.size(); ++p) {
                // A zero stands for a neighbour without a bond. Once the other three are in place,
                // the remaining neighbour can only be in this slot.
                if (ordering[p] == 0)
                    continue;
                const int far = bondFarAtom(ordering[p], atom);
                // An unknown bond makes the comparison meaningless, so the centre is left without
                // a code instead of getting a guessed one.
                if (far < 0) {
                    complete = false;
                    break;
                }
                int at = -1;
                for (int s = 0; s < 4; ++s)
                    if (slots[s] == far)
                        at = s;
                if (at < 0) {
                    complete = false;
                    break;
                }
                // Each swap puts one neighbour in its final slot. With slots 3, 5, 7, 9 and stored
                // order 5, 3, 7, 9, the first step swaps 3 and 5 and the rest already fit: one
                // swap, so the code is 2.
                if (at != static_cast<int>(p)) {
                    std::swap(slots[at], slots[p]);
                    ++swaps;
                }
            }
            if (!complete)
                continue;
            mol->GetAtom(atom)->GetFlags().SetStereoNG(swaps % 2 == 0 ? 1 : 2);
            changedStereo = true;
        }
    }

    for (const vrSet* set : {&post.hDots, &post.hDashes}) {
        for (int atom = set->NextMem(-1); atom >= 0; atom = set->NextMem(atom)) {
            // A dot or dash stands for a hydrogen as the fourth neighbour, so it gives a
            // configuration only with exactly three drawn neighbours.
            if (atom >= mol->GetNA() || mol->Alpha_AA(atom).Count() != 3)
                continue;
            const bool dash = !post.hDots.IsMem(atom);
            const vrStereoCode code = vrGetStereoFromHDot(*mol, atom, dash ? vrHDot::kDash : vrHDot::kDot);
            mol->GetAtom(atom)->GetFlags().SetStereoNG(code);
            changedStereo = true;
        }
    }
    if (changedStereo)
        mol->Modified();

    if (!post.substituentRestrictions.empty()) {
        const int rCount = mol->GetAtomsOfType(vrGenericTypes::AnyAtomOrH, false).Count();
        for (const auto& [k, node] : post.substituentRestrictions) {
            const vrSet neighbours = mol->Alpha_AA(k);
            // Hydrogens, element 1, are not counted as substituents; anything else attached is.
            int heavy = 0;
            for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n))
                if (mol->GetAtom(n)->GetElement() != 1)
                    ++heavy;
            const int n = node->substituentsCount;
            vrQueryAtom* q = mol->ConvertToQueryAtom(k);
            switch (node->substituentsKind) {
            case ZVXNode::kZVXProp_Node_FreeSites:
                q->SetSubstituentCountKind(vrQueryAtom::kSubstFreeSites);
                // The low bound takes off the molecule's any-atom-or-hydrogen atoms, since each
                // may turn out to be hydrogen. With 3 heavy neighbours, 1 such atom and 2 free
                // sites, the range is 2 to 5.
                q->SetSubstituentCount(std::max(0, heavy - rCount), heavy + n);
                break;
            case ZVXNode::kZVXProp_Node_SubstituentsUpTo:
                q->SetSubstituentCountKind(vrQueryAtom::kSubstUpTo);
                // What is already drawn is the least allowed: 2 heavy neighbours and a limit of 4
                // give the range 2 to 4.
                q->SetSubstituentCount(heavy, n);
                break;
            case ZVXNode::kZVXProp_Node_SubstituentsExactly:
                q->SetSubstituentCountKind(vrQueryAtom::kSubstExactly);
                q->SetSubstituentCount(n, n);
                break;
            default:
                break;
            }
        }
        mol->Modified();
    }

    if (!post.asDrawn.IsEmpty()) {
        const vrSet ringBonds = mol->GetRingInfo(vrRingInfo::kPerceiveAll)->RingBonds();
        // All counts are taken before any atom is converted, so they rest on one state of the
        // molecule and its rings. An atom with three bonds, two of them in a ring, gets exactly 2.
        std::vector<std::pair<int, int>> counts;
        for (int atom = post.asDrawn.NextMem(-1); atom >= 0; atom = post.asDrawn.NextMem(atom)) {
            if (atom >= mol->GetNA())
                continue;
            const vrSet bonds = mol->Alpha_AB(atom);
            counts.emplace_back(atom, (bonds & ringBonds).Count());
        }
        for (const auto& [atom, count] : counts)
            mol->ConvertToQueryAtom(atom)->SetRingBondCount(count, count);
        mol->Modified();
    }

    if (post.absolute || post.racemic || post.relative) {
        const vrStereo* stereo = mol->GetStereo();
        // A copy, so the loops below do not depend on the perceived stereo while the centres are
        // being marked.
        const vrSet centres = stereo->Atoms().m_capable;
        int highest = 0;
        // Absolute outranks the other two markers, and racemic outranks relative. The value is
        // used only when absolute is not set.
        const vrEnhancedStereoType kindOf = post.racemic ? vrEnhancedStereo::And : vrEnhancedStereo::Or;
        // The perceptions read a centre's group only as "Or" or "And" (symmetry orders such a
        // group by relative configuration); an "Absolute" mark on a centre that already read
        // as absolute changes none of them, so they stay and are not made again at once. A
        // molecule with delocalized bonds is perceived through a copy that would keep the old
        // marks, so it drops them.
        bool perceptionsStay = post.absolute && !HasDelocalizedBond(*mol);
        if (post.absolute)
            for (int atom = centres.NextMem(-1); atom >= 0 && perceptionsStay; atom = centres.NextMem(atom))
                if (atom < mol->GetNA() && vrGetRelativeStereoForAtom(*mol, atom, 0, 0) != vrEnhancedStereo::Absolute)
                    perceptionsStay = false;
        if (!post.absolute)
            for (int atom = centres.NextMem(-1); atom >= 0; atom = centres.NextMem(atom))
                if (atom < mol->GetNA() && mol->GetAtom(atom)->GetEnhancedStereoType() == kindOf)
                    highest = std::max(highest, mol->GetAtom(atom)->GetEnhancedStereoGroup());
        for (int atom = centres.NextMem(-1); atom >= 0; atom = centres.NextMem(atom)) {
            if (atom >= mol->GetNA())
                continue;
            vrAtom* a = mol->GetAtom(atom);
            if (post.absolute) {
                a->SetEnhancedStereoType(vrEnhancedStereo::Absolute);
            } else {
                a->SetEnhancedStereoType(kindOf);
                // All centres share one new group, numbered one above the highest group of that
                // type found on them: with groups 1 and 2 present it is 3, and with none it is 1.
                a->SetEnhancedStereoGroup(highest + 1);
            }
        }
        if (perceptionsStay) {
            // Stands in for Modified on the shorter path: the validated, normalized and derived
            // flags are reset while the perceptions are kept.
            mol->GetFlags().Set(vrMolFlags::Validated | vrMolFlags::Normalized, false);
            mol->GetFlags().ClearDerivedFlags();
        } else {
            mol->Modified();
        }
    }
}

// Reads one member of an alternative group into a molecule of its own and adds it to the group as
// a superatom. With no container given, the member's connection points stay as atoms and are
// collected in points, from which the links are made. A member without atoms, or one for which no
// superatom can be built, adds nothing to the table.
void ZvxToVr::XtoC_LoadFragment(vrRGroupTable& table, int rgroup, const ZVXObject* fragment, vrMolecule* mol,
                                const ZVXNode* node, int atom, bool clean)
{
    vrMolecule member;
    AtomIdMap memberAtoms;
    BondIdMap memberBonds;
    ZvxToVrFragPostProcessing post;
    std::vector<int> points;
    // Passing no reaction makes any labels inside the member go to the member's own table.
    XtoC_ReadFragment(fragment, &member, memberAtoms, memberBonds, post, &points, nullptr, nullptr, 1);
    XtoC_WholeMoleculeProcessing(&member, memberAtoms, memberBonds, post);
    if (member.GetNA() > 0) {
        if (clean)
            XtoC_MaybeCleanMolecule(&member);
        if (std::unique_ptr<vrSuperatom> super =
                XtoC_BuildSuperatom(fragment, mol, &member, node, memberAtoms, atom, points)) {
            const int index = table.GetRGroup(rgroup).AddValue(*super, 0, kTakeOwnership);
            m_memberAtomIds[{rgroup, index}] = memberAtoms;
        }
    }
    // The member molecule goes: nothing may stay keyed by its address.
    m_positionless.erase(&member);
    m_interiorAtoms.erase(&member);
    m_interiorBonds.erase(&member);
}

// Matches the neighbours of the group's atom with the connection points of the member, one by one
// in order. The result is null if the member has no connection point or its listed order cannot be
// resolved.
std::unique_ptr<vrSuperatom> ZvxToVr::XtoC_BuildSuperatom(const ZVXObject* fragment, vrMolecule* outer,
                                                          vrMolecule* inner, const ZVXNode* node,
                                                          const AtomIdMap& innerAtomIds, int atom,
                                                          const std::vector<int>& externalPoints)
{
    std::vector<int> outerAtoms;
    // The node's bond ordering says which neighbour belongs to the first point, the second and so
    // on. A neighbour that cannot be found still takes a place, so the later ones do not shift.
    if (node->BondOrdering)
        for (std::int32_t id : *node->BondOrdering) {
            for (size_t i = 0; i < node->connectedBonds.size(); ++i) {
                if (node->connectedBonds[i]->GetID() != id)
                    continue;
                const ZVXNode* other = node->connectedBonds[i]->OtherNode(node);
                const vrComponentAtom a =
                    other ? FindIn(m_atomIds, other->GetID()) : vrComponentAtom::kNullComponentAtom;
                outerAtoms.push_back(a.m_index);
                break;
            }
        }
    if (outer && atom >= 0 && atom < outer->GetNA()) {
        const vrSet neighbours = outer->Alpha_AA(atom);
        // If the ordering does not account for every neighbour, it is dropped as a whole, and the
        // neighbours are taken by rising atom index.
        if (static_cast<int>(outerAtoms.size()) != neighbours.Count()) {
            outerAtoms.clear();
            for (int n = neighbours.NextMem(-1); n >= 0; n = neighbours.NextMem(n))
                outerAtoms.push_back(n);
        }
    }

    std::vector<int> points = externalPoints;
    const auto* group = dynamic_cast<const ZVXGroupOrFragment*>(fragment);
    // The fragment's own order replaces the reading order only if it lists as many entries as
    // there are points. One of a different length is ignored, while one of the right length with
    // an unknown id ends the attempt.
    if (group && group->ConnectionOrder.size() == points.size() && !points.empty()) {
        std::vector<int> ordered;
        for (std::int32_t id : group->ConnectionOrder) {
            const vrComponentAtom a = FindIn(innerAtomIds, id);
            if (a.m_mol == inner && a.m_index >= 0)
                ordered.push_back(a.m_index);
        }
        if (ordered.size() != points.size())
            return nullptr;
        points = ordered;
    }
    if (points.empty())
        return nullptr;

    auto super = std::make_unique<vrSuperatom>(*inner, atom, kTakeOwnership);
    // The superatom was given ownership of the inner molecule, so from here on the atoms are read
    // from the molecule it holds and not from inner.
    const vrMolecule& held = super->GetInnerMolecule();
    // The shorter list sets the number of links. With outer atoms 4 and 7 and points 2 and 5,
    // whose neighbours are 1 and 3, the links are 4, 2, 1 and 7, 5, 3.
    for (size_t i = 0; i < points.size() && i < outerAtoms.size(); ++i) {
        const int point = points[i];
        if (point < 0 || point >= held.GetNA())
            continue;
        const vrSet neighbours = held.Alpha_AA(point);
        // A point must have exactly one neighbour, as that atom is the one joined to the outside;
        // other points get no link.
        if (neighbours.Count() != 1)
            continue;
        super->AddLink(vrSuperatom::Link{outerAtoms[i], point, neighbours.NextMem(-1)});
    }
    return super;
}
