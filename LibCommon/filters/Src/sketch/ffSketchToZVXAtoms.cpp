// Sketch to exchange document: atoms, bonds, and the atom labels made from what the atoms
// stated once every object exists.
#include <algorithm>
#include <cmath>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ffMDL.h"
#include "ffSketchToZVX.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

// The table is reached through a global pointer that is dereferenced as it stands, so an active
// periodic table must be set before a conversion starts.
const qk::qkPeriodicTable& Table() { return *qk::qkPeriodicTable::m_pActiveTable; }

// Hydrogen is left out on purpose of the count: the list starts at lithium, so element 1 falls
// through to the general valence rule when hydrogens are worked out.
bool IsAlkali(int n) { return n == 3 || n == 11 || n == 19 || n == 37 || n == 55 || n == 87; }
bool IsAlkalineEarth(int n) { return n == 4 || n == 12 || n == 20 || n == 38 || n == 56 || n == 88; }
// Gallium, indium, tin and lead. ApplyNodeAdjustments names the same four numbers again when it
// counts hydrogens (2 for tin and lead, 3 for gallium and indium), so a change here needs one
// there too.
bool IsLateMainGroupMetal(int n) { return n == 31 || n == 49 || n == 50 || n == 82; }
bool IsTransition(int n)
{
    // The ranges take in the lanthanides (57 to 71) and actinides (89 to 103) as well as the
    // d-block, with group 12 included.
    return (n >= 21 && n <= 30) || (n >= 39 && n <= 48) || (n >= 57 && n <= 80) || (n >= 89 && n <= 112);
}

// The whole charge sits in the signed top byte, so the shift drops the low 24 bits and keeps the
// sign. MakeZVXNode fills the field by multiplying the charge by kChargeUnit.
int FormalCharge(const ZVXNode* node) { return node->Charge >> 24; }

// The hydrogens an atom of the node's element and charge would carry at the bond-order sum.
int ExpectedHydrogens(const ZVXNode* node, int bondOrderSum)
{
    // An element of 0 or one outside the table has no valence list to index, so it counts as
    // carrying no hydrogens.
    if (!Table().IsValid(node->Element))
        return 0;
    const qk::qkValenceList& valences = Table().GetElements()[node->Element].GetValences(FormalCharge(node));
    // The valence used is at least the preferred one and moves up when the bonds call for more.
    // With a preferred valence of 4 and a bond sum of 3 the answer is 1. The difference is not
    // clamped here; ApplyNodeAdjustments passes it through HydrogenCount before storing it.
    const int valence = std::max(valences.FindSmallest(bondOrderSum), valences.GetPreferred());
    return valence - bondOrderSum;
}

// A negative count, which arises when the bonds already use more than the valence, becomes 0
// instead of wrapping to a huge unsigned number. The upper limit means that a computed count can't
// be 0xFFFF.
std::uint16_t HydrogenCount(long count) { return static_cast<std::uint16_t>(std::clamp(count, 0L, 0xFFFEL)); }

// Both ends' positions: xyz, else p at z 0, else the origin.
ZVXPoint3D Where(const ZVXNode* node)
{
    if (node->position3D.present)
        return node->position3D.value;
    if (node->position2D.present)
        return ZVXPoint3D{node->position2D.value.x, node->position2D.value.y, 0};
    return ZVXPoint3D{};
}

int ByteValue(const MDLSketchObj* record, int fallback)
{
    // A null record or one of another class gives the fallback. Callers that pass the current
    // setting as the fallback therefore leave it unchanged when the record is not a byte.
    const auto* byte = dynamic_cast<const MDLSketchByte*>(record);
    return byte ? byte->value : fallback;
}

int WordValue(const MDLSketchObj* record, int fallback)
{
    const auto* word = dynamic_cast<const MDLSketchWord*>(record);
    return word ? word->value : fallback;
}

}  // namespace

// ------------------------------------------------------------------------------- atoms

ZVXNode* SketchToZVX::MakeZVXNode(const MDLSketchObj* atom, ObjectsByNumber& objectsByNumber,
                                  AttachmentPoints& attachmentPoints, Expansions& expansions)
{
    auto node = New<ZVXNode>();
    // This is the starting position for a node without a position record. The hpos and can_reverse
    // records below replace it.
    node->LabelDisplay = kZVXLabelDisplay_Left;

    // Collects what can't be settled yet, because labels, hydrogen counts and attachments depend
    // on bonds that are made after the atoms. ApplyNodeAdjustments works it off later.
    nodeAdjustment adjustment;
    int massDifference = 0;
    // Sub-records take effect in the order they are stored, and several cases overwrite the same
    // fields. Element, NodeType, Isotope and the label therefore come from whichever record wrote
    // them last.
    for (const auto& owned : atom->subObjs) {
        const MDLSketchObj* sub = owned.get();
        switch (sub->id) {
        case kSketch_Font: {
            const auto* font = dynamic_cast<const MDLSketchFont*>(sub);
            adjustment.font = font;
            if (font) {
                ZVXFontStyle style = node->settings.labelStyle.value;
                style.font = static_cast<std::uint16_t>(GetFontIndex(font));
                // ApplyNodeAdjustments sets the same bits when it builds the label text from this
                // font. Keep the two in step, or the node's style and its text will differ.
                style.face = static_cast<std::uint16_t>(font->style | 0x60);
                // The size is doubled and then saturated, so 10 becomes 20 and an oversized value
                // stops at 65535 rather than wrapping.
                style.size = sketchzvx::Saturate<std::uint16_t>(font->size * 2);
                node->settings.labelStyle.Set(style);
            }
            break;
        }
        case kSketch_BegSketch: {
            // Nested sketches are gathered per node: the first one opens an entry and later ones
            // join it in reading order. The records are only noted here, not read.
            auto pair = std::find_if(expansions.begin(), expansions.end(),
                                     [&](const auto& entry) { return entry.first == node.get(); });
            if (pair == expansions.end())
                expansions.emplace_back(node.get(), std::vector<const MDLSketchObj*>{sub});
            else
                pair->second.push_back(sub);
            break;
        }
        case kSketch_Atom_coords:
            if (const auto* at = dynamic_cast<const MDLSketchFloatPair*>(sub))
                node->position2D.Set(ZVXPoint2D{sketchzvx::Coord(at->x), sketchzvx::Coord(at->y)});
            break;
        case kSketch_Atom_type:
            if (const auto* word = dynamic_cast<const MDLSketchWord*>(sub)) {
                // The sketch's type number covers both elements and special atoms. NodeType is
                // first reset to a plain element, and the branches below change it where the
                // number means something else.
                const int t = word->value;
                node->NodeType = kZVXNodeType_Element;
                if (t >= 1 && t <= 103) {
                    node->Element = static_cast<std::uint16_t>(t);
                } else if (t > 1000 && t % 1000 == 275) {
                    // R-group numbers are packed into the thousands: 3275 leaves a remainder of
                    // 275 and gives label "R3" and number 3. A bare 275 does not pass the test
                    // above and ends as "unk".
                    adjustment.label = "R" + std::to_string(t / 1000);
                    adjustment.rgroupNumber = t / 1000;
                    node->NodeType = kZVXNodeType_GenericNickname;
                } else if (t == 104 || t == 105) {
                    // These two take their label from the symbol but stay plain element nodes,
                    // unlike the next group, which turns into generic nicknames.
                    if (const std::string symbol = MDLAtomicNumberToSymbol(t); !symbol.empty())
                        adjustment.label = symbol;
                } else if (t == 106 || t == 107 || (t >= 108 && t <= 131) || t == 257 || t == 258) {
                    if (const std::string symbol = MDLAtomicNumberToSymbol(t); !symbol.empty())
                        adjustment.label = symbol;
                    // The generic type matters later: ApplyNodeAdjustments starts such labels as
                    // composed, so charge, isotope and radical marks are added to their text.
                    node->NodeType = kZVXNodeType_GenericNickname;
                } else if (t == 270 || t == 271) {
                    node->NodeType = kZVXNodeType_ElementList;
                    if (t == 271)
                        node->notList = true;
                } else if (t == 272) {
                    node->NodeType = kZVXNodeType_Fragment;
                } else {
                    // Reached by numbers with no rule above, such as 0 or 132. The node stays an
                    // element node and shows this text in place of a symbol.
                    adjustment.label = "unk";
                }
            }
            break;
        case kSketch_Atom_list:
            if (const auto* list = dynamic_cast<const MDLSketchCountedWords*>(sub))
                for (int w : list->values) {
                    // One list can mix both kinds: numbers 1 to 103 go to the element list, others
                    // go by symbol to the generic list, and a number without a symbol is dropped.
                    // Each list is created on its first entry, so a kind that does not occur adds
                    // no empty list.
                    if (w >= 1 && w <= 103) {
                        if (!node->ElementList)
                            node->ElementList = std::make_unique<std::vector<std::int16_t>>();
                        node->ElementList->push_back(static_cast<std::int16_t>(w));
                    } else if (std::string symbol = MDLAtomicNumberToSymbol(w); !symbol.empty()) {
                        if (!node->GenericList)
                            node->GenericList = std::make_unique<std::vector<std::string>>();
                        node->GenericList->push_back(std::move(symbol));
                    }
                }
            break;
        case kSketch_Atom_alias:
            if (const auto* alias = dynamic_cast<const MDLSketchString*>(sub); alias && !alias->text.empty()) {
                adjustment.label = alias->text;
                // With the element cleared, no symbol or hydrogen count is derived for the alias,
                // and its text stands for the whole atom. A type or symbol record that follows can
                // set the element again.
                node->Element = 0;
            }
            break;
        case kSketch_Atom_number:
            if (const auto* word = dynamic_cast<const MDLSketchWord*>(sub)) {
                node->AtomNumber = std::to_string(word->value);
                // Records where AtomNumber came from, since ApplyNodeAdjustments tests a different
                // display flag for a number than for the text of an atom value record.
                adjustment.numberFromAtomNumber = true;
            }
            break;
        case kSketch_Atom_chg:
            // Charges the stored form cannot hold are left out.
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                // The byte is biased by 16: 16 is neutral, 17 is +1 and 15 is -1.
                const int charge = byte->value - 16;
                if (charge >= -16 && charge <= 127)
                    node->Charge = charge * ZVXNode::kChargeUnit;
            }
            break;
        case kSketch_Atom_rad:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub))
                node->Radical = static_cast<ZVXRadical>(byte->value);
            break;
        case kSketch_Atom_msdif:
            // The byte is biased by 19, so 19 means no difference and 20 means one mass unit more.
            // It is only noted here because the element may come from a later record.
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub))
                massDifference = byte->value - 19;
            break;
        case kSketch_Atom_valence:
            adjustment.valence = ByteValue(sub, adjustment.valence);
            break;
        case kSketch_Atom_rbcount:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                // The codes have gaps: 3 and 4, like other unlisted values, end as unspecified.
                switch (byte->value) {
                case 1:
                    node->RingBondCount = kZVXRingBondCount_AsDrawn;
                    break;
                case 2:
                    node->RingBondCount = kZVXRingBondCount_NoRingBonds;
                    break;
                case 5:
                    node->RingBondCount = kZVXRingBondCount_SimpleRing;
                    break;
                case 6:
                    node->RingBondCount = kZVXRingBondCount_Fusion;
                    break;
                case 7:
                    node->RingBondCount = kZVXRingBondCount_SpiroOrHigher;
                    break;
                default:
                    node->RingBondCount = kZVXRingBondCount_Unspecified;
                    break;
                }
            }
            break;
        case kSketch_Atom_substcount:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                const int v = byte->value;
                // Code 1 asks for no free sites and code 2 for exactly zero substituents. Codes 4
                // to 9 stand for one to six, so 5 gives 5 - 3 = 2. Code 3 and the rest leave the
                // node as it was.
                if (v == 1) {
                    node->substituentsKind = ZVXNode::kZVXProp_Node_FreeSites;
                    node->substituentsCount = 0;
                } else if (v == 2 || (v >= 4 && v <= 9)) {
                    node->substituentsKind = ZVXNode::kZVXProp_Node_SubstituentsExactly;
                    node->substituentsCount = static_cast<std::int8_t>(v == 2 ? 0 : v - 3);
                }
            }
            break;
        case kSketch_Atom_h0bit:
            node->ImplicitHydrogens = true;
            break;
        case kSketch_Atom_unsat:
            node->UnsaturatedBonds = kZVXUnsaturation_MustBePresent;
            break;
        case kSketch_Atom_value:
            if (const auto* value = dynamic_cast<const MDLSketchString*>(sub)) {
                node->AtomNumber = value->text;
                // The text replaces a number read earlier, so the flag must be taken back with it;
                // otherwise the wrong display bit would decide whether it is shown.
                adjustment.numberFromAtomNumber = false;
            }
            break;
        case kSketch_Atom_dispflags:
            adjustment.displayFlags = WordValue(sub, adjustment.displayFlags);
            break;
        case kSketch_Atom_hpos:
            // Codes 5 and 6 carry two facts at once: automatic placement and a dot or dash mark
            // for the hydrogen. Unlisted codes keep the position already set.
            switch (ByteValue(sub, 0)) {
            case 2:
                node->LabelDisplay = kZVXLabelDisplay_Auto;
                break;
            case 3:
                node->LabelDisplay = kZVXLabelDisplay_Above;
                break;
            case 4:
                node->LabelDisplay = kZVXLabelDisplay_Below;
                break;
            case 5:
                node->LabelDisplay = kZVXLabelDisplay_Auto;
                node->hydrogenMark = ZVXNode::kZVXProp_Node_HDot;
                break;
            case 6:
                node->LabelDisplay = kZVXLabelDisplay_Auto;
                node->hydrogenMark = ZVXNode::kZVXProp_Node_HDash;
                break;
            default:
                break;
            }
            break;
        case kSketch_Atom_rgroupAtch:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                // The bits are tested separately because one atom can be both attachment points: a
                // value of 3 enters it under 1 and 2. A later atom with the same bit takes the
                // place over.
                if (byte->value & 1)
                    attachmentPoints[1] = node.get();
                if (byte->value & 2)
                    attachmentPoints[2] = node.get();
            }
            break;
        case kSketch_Abbrev_atch:
            // Lists with fewer than two entries are ignored, as they state no order. Numbers are
            // resolved now, so the objects must already be in the map; an unknown number is kept
            // as null, which holds its place in the sequence.
            if (const auto* list = dynamic_cast<const MDLSketchCountedWords*>(sub); list && list->values.size() >= 2)
                for (int w : list->values)
                    adjustment.attachmentOrder.push_back(sketchzvx::Lookup(objectsByNumber, w));
            break;
        case kSketch_Atom_zcoord:
            if (const auto* z = dynamic_cast<const MDLSketchFloat*>(sub))
                node->position3D.Set(
                    ZVXPoint3D{node->position2D.value.x, node->position2D.value.y, sketchzvx::Coord(z->value)});
            break;
        case kSketch_Atom_exact_change:
            node->RxnChange = true;
            break;
        case kSketch_Atom_rxn_stereo:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub))
                node->RxnStereo = static_cast<ZVXReactionStereo>(byte->value);
            break;
        case kSketch_Pen_RGB2Color: {
            adjustment.colorIndex = GetColorIndex(sub);
            // A negative index means that no colour was found, and it must not reach the unsigned
            // field. The same value makes ApplyNodeAdjustments fall back to colour 0 for the
            // label.
            if (adjustment.colorIndex >= 0)
                node->foregroundColor.Set(static_cast<std::uint16_t>(adjustment.colorIndex));
            break;
        }
        case kSketch_Atom_aamap_num:
            // Nodes that share a mapping number gather under it by id, so the atoms on both sides
            // of a reaction can be paired once all of them are read.
            if (const auto* word = dynamic_cast<const MDLSketchWord*>(sub))
                atomMapGroups[word->value].push_back(node->GetID());
            break;
        case kSketch_Atom_hshow:
            adjustment.hydrogenDisplay = ByteValue(sub, adjustment.hydrogenDisplay);
            break;
        case kSketch_Atom_marginwidth:
            if (const auto* word = dynamic_cast<const MDLSketchWord*>(sub))
                marginWidths.push_back(word->value);
            break;
        case kSketch_Atom_symbol:
            if (const auto* symbol = dynamic_cast<const MDLSketchString*>(sub)) {
                const std::string& s = symbol->text;
                // Deuterium and tritium are stored as hydrogen with a mass of 2 or 3 but keep
                // their letter as the label. ApplyNodeAdjustments recognises this combination and
                // leaves out the mass prefix.
                if (s == "D" || s == "T") {
                    adjustment.label = s;
                    node->Element = 1;
                    node->Isotope = s == "D" ? 2 : 3;
                    break;
                }
                int matched = 0;
                short isotope = 0;
                // An isotope set by an earlier record wins: the symbol search may supply one only
                // while none is stated.
                const bool isotopes = node->Isotope == 0;
                node->Element = static_cast<std::uint16_t>(Table().FindElement(s, &matched, isotopes, &isotope));
                if (isotopes && isotope != 0)
                    node->Isotope = isotope;
                // The match must cover the whole string. If only part of it was recognised, the
                // element is dropped and the text becomes a generic nickname just below.
                if (matched != static_cast<int>(s.size()))
                    node->Element = 0;
                if (node->Element == 0 && !s.empty()) {
                    adjustment.label = s;
                    node->NodeType = kZVXNodeType_GenericNickname;
                }
            }
            break;
        case kSketch_Atom_can_reverse:
            node->LabelDisplay = kZVXLabelDisplay_Auto;
            break;
        case kSketch_Atom_rgroupAtLow:
            adjustment.rgroupAtLow = true;
            break;
        default:
            break;
        }
    }

    // The mass number is the element's most common isotope moved by the difference, as the
    // sketch writer counts it.
    if (massDifference != 0) {
        // A stored byte of 0 gives -19, which asks for the unshifted mass to be stated outright.
        // For carbon it sets isotope 12, a byte of 20 sets 13, and a byte of 19 never gets here
        // and leaves the isotope alone.
        const int d = massDifference == -19 ? 0 : massDifference;
        // Done after the loop so that the element is final, whichever record supplied it. Without
        // a valid element there is no mass to start from, and the difference is ignored.
        if (node->Element != 0 && Table().IsValid(node->Element)) {
            const double mass = Table().GetElements()[node->Element].GetExactMass().GetValue();
            node->Isotope = sketchzvx::Saturate<std::int16_t>(std::floor(mass + 0.5) + d);
        }
    }

    // The bitwise AND is negative only when all three values are. With the defaults -1, 0 and 0 it
    // is 0, so an atom with no special data is entered as well, and ApplyNodeAdjustments can still
    // label a charged or isolated carbon.
    if ((adjustment.valence & adjustment.displayFlags & adjustment.hydrogenDisplay) >= 0 || !adjustment.label.empty() ||
        !adjustment.attachmentOrder.empty() || adjustment.rgroupAtLow || adjustment.rgroupNumber >= 0 ||
        adjustment.numberFromAtomNumber) {
        // The entry holds a plain pointer and owns nothing; the node itself passes to the caller.
        // Code that deletes a node has to clear its entry too.
        adjustment.node = node.get();
        nodeAdjustments[node->GetID()] = adjustment;
    }
    return node.release();
}

// ------------------------------------------------------------------------------- bonds

ZVXBond* SketchToZVX::MakeZVXBond(const MDLSketchObj* record, ObjectsByNumber& objectsByNumber)
{
    auto bond = New<ZVXBond>();
    // The offset puts ordinary bonds in a high band of the drawing order. A bond marked as crossed
    // gives it up below and takes the bare counter.
    bond->zOrder.Set(static_cast<std::uint16_t>(NextZ() + 10000));
    bool alternative = false;
    bool connected = false;
    for (const auto& owned : record->subObjs) {
        const MDLSketchObj* sub = owned.get();
        switch (sub->id) {
        case kSketch_Pen_width:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                penWidths.push_back(byte->value);
                bond->settings.lineWidth.Set(sketchzvx::Coord(byte->value));
            }
            break;
        case kSketch_Bond_atoms:
            if (const auto* ends = dynamic_cast<const MDLSketchWordPair*>(sub)) {
                // Object numbers lead to records, and records to the nodes made from them, so both
                // atoms must have been converted before their bond. If either end does not lead to
                // a node, the bond stays unconnected and is dropped at the end.
                auto* begin = dynamic_cast<ZVXNode*>(SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, ends->value1)));
                auto* end = dynamic_cast<ZVXNode*>(SketchToZVXObj(sketchzvx::Lookup(objectsByNumber, ends->value2)));
                if (begin && end) {
                    // A second list of ends replaces the first: no node keeps the bond twice.
                    bond->Disconnect();
                    bond->Connects(begin, end);
                    connected = true;
                    // Lengths are collected in fixed-point units, for connected bonds whose first
                    // atom has a position.
                    if (begin->position2D.present || begin->position3D.present) {
                        const ZVXPoint3D a = Where(begin);
                        const ZVXPoint3D b = Where(end);
                        // The subtraction is done in double because two 32-bit coordinates near
                        // opposite limits would overflow an integer difference.
                        const double dx = static_cast<double>(a.x) - b.x;
                        const double dy = static_cast<double>(a.y) - b.y;
                        const double dz = static_cast<double>(a.z) - b.z;
                        bondLengths.push_back(sketchzvx::Saturate<long>(std::sqrt(dx * dx + dy * dy + dz * dz)));
                    }
                }
            }
            break;
        case kSketch_Bond_type:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                switch (byte->value) {
                case 2:
                    bond->Order = kZVXBondOrder_Double;
                    break;
                case 3:
                    bond->Order = kZVXBondOrder_Triple;
                    break;
                case 4:
                    // The one-and-a-half order is drawn with both lines dashed; codes 5 to 7
                    // instead combine order bits to say that either order is acceptable.
                    bond->Order = kZVXBondOrder_OneHalf;
                    bond->Display = kZVXBondDisplay_Dash;
                    bond->Display2 = kZVXBondDisplay_Dash;
                    break;
                case 5:
                    bond->Order = static_cast<ZVXBondOrder>(kZVXBondOrder_Single | kZVXBondOrder_Double);
                    break;
                case 6:
                    bond->Order = static_cast<ZVXBondOrder>(kZVXBondOrder_Single | kZVXBondOrder_OneHalf);
                    break;
                case 7:
                    bond->Order = static_cast<ZVXBondOrder>(kZVXBondOrder_Double | kZVXBondOrder_OneHalf);
                    break;
                case 8:
                    bond->Order = kZVXBondOrder_Any;
                    break;
                default:
                    bond->Order = kZVXBondOrder_Single;
                    break;
                }
            }
            break;
        case kSketch_Bond_stereo_type:
            switch (ByteValue(sub, 0)) {
            case 1:
                bond->Display = kZVXBondDisplay_WedgeBegin;
                break;
            case 6:
                bond->Display = kZVXBondDisplay_WedgedHashBegin;
                break;
            case 3:
            case 4:
                bond->Display = kZVXBondDisplay_Wavy;
                break;
            default:
                break;
            }
            break;
        case kSketch_Bond_qtopo:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub))
                bond->Topology = byte->value == 1 ? kZVXBondTopology_Ring
                    : byte->value == 2            ? kZVXBondTopology_Chain
                                                  : kZVXBondTopology_Unspecified;
            break;
        case kSketch_Bond_rxncenter:
            if (const auto* byte = dynamic_cast<const MDLSketchByte*>(sub)) {
                // The codes add up: 4 is make or break, 8 is a change of type and 12 is both. The
                // low bit in 5, 9 and 13 changes nothing. 15 is not read as such a sum but, like
                // -1, means outside the reaction centre.
                switch (byte->value) {
                case 1:
                    bond->RxnParticipation = kZVXBondRxnParticipation_ReactionCenter;
                    break;
                case 2:
                    bond->RxnParticipation = kZVXBondRxnParticipation_NoChange;
                    break;
                case 4:
                case 5:
                    bond->RxnParticipation = kZVXBondRxnParticipation_MakeOrBreak;
                    break;
                case 8:
                case 9:
                    bond->RxnParticipation = kZVXBondRxnParticipation_ChangeType;
                    break;
                case 12:
                case 13:
                    bond->RxnParticipation = kZVXBondRxnParticipation_MakeAndChange;
                    break;
                case 15:
                case -1:
                    bond->RxnParticipation = kZVXBondRxnParticipation_NotReactionCenter;
                    break;
                default:
                    bond->RxnParticipation = kZVXBondRxnParticipation_Unspecified;
                    break;
                }
            }
            break;
        case kSketch_Bond_dbl_side:
            switch (ByteValue(sub, 0)) {
            case 1:
                bond->DoublePosition = kZVXBondDoublePosition_UserRight;
                break;
            case 2:
                bond->DoublePosition = kZVXBondDoublePosition_UserLeft;
                break;
            case 3:
                bond->DoublePosition = kZVXBondDoublePosition_UserCenter;
                break;
            default:
                break;
            }
            break;
        case kSketch_Bond_crossed:
            bond->zOrder.Set(static_cast<std::uint16_t>(zCounter));
            break;
        case kSketch_Bond_alt_stereo:
            // Only remembered here, since its effect depends on the wedge type, which may come in
            // a later sub-record.
            alternative = ByteValue(sub, 0) == 1;
            break;
        case kSketch_Pen_RGB2Color: {
            const int color = GetColorIndex(sub);
            if (color >= 0)
                bond->foregroundColor.Set(static_cast<std::uint16_t>(color));
            break;
        }
        case kSketch_Bond_hash_spacing:
            if (const auto* word = dynamic_cast<const MDLSketchWord*>(sub)) {
                hashSpacings.push_back(word->value);
                bond->settings.hashSpacing.Set(sketchzvx::Coord(word->value));
            }
            break;
        case kSketch_Bond_bond_spacing:
            // The spacing counts only for a bond already known to be double, so the type record
            // has to come first. For other orders the value is neither applied nor collected.
            if (const auto* word = dynamic_cast<const MDLSketchWord*>(sub);
                word && bond->Order == kZVXBondOrder_Double) {
                bondSpacings.push_back(word->value);
                bond->settings.bondSpacing.Set(static_cast<std::uint16_t>(word->value * 10));
            }
            break;
        default:
            break;
        }
    }
    // Alternative stereo turns wedges into lines of even width: a hashed wedge becomes a dashed
    // bond and a solid wedge a bold one. Other displays stay as they are. The member flag records
    // that the converter made such a change.
    if (alternative && bond->Display == kZVXBondDisplay_WedgedHashBegin) {
        bond->Display = kZVXBondDisplay_Dash;
        boldFromAltStereo = true;
    } else if (alternative && bond->Display == kZVXBondDisplay_WedgeBegin) {
        bond->Display = kZVXBondDisplay_Bold;
        boldFromAltStereo = true;
    }
    // A bond without two nodes is destroyed here and the caller gets null. Widths and spacings it
    // had already added to the shared lists stay there.
    if (!connected)
        return nullptr;
    return bond.release();
}

// ------------------------------------------------------------------------------ labels

void SketchToZVX::ApplyNodeAdjustments()
{
    // Must run after the bonds are connected, because bond sums, neighbour counts and attachment
    // indices are read from them. For each node it settles the hydrogen count, then whether a
    // label is needed, then its text, and last the attachment order. Entries are taken by
    // reference, so changes to their flags stay in the map.
    for (auto& [id, entry] : nodeAdjustments) {
        nodeAdjustment& adjustment = entry;
        ZVXNode* node = adjustment.node;
        if (!node || node->NodeType == kZVXNodeType_LinkNode)
            continue;
        std::string label = adjustment.label;
        // Taken before the valence step, which may fill in the count and so hide whether the
        // sketch had stated one.
        const bool unset = node->NumHydrogens == ZVXNode::kNoHydrogenCount;

        if (adjustment.valence >= 0) {
            // A valence of 15 is a special code for no hydrogens at all, not a number to subtract
            // from. It is also excluded from the checks further down.
            if (adjustment.valence == 15) {
                node->NumHydrogens = 0;
            } else if (unset) {
                // With no stated count, the hydrogens fill what the bonds leave open: valence 4
                // with a bond sum of 3 gives 1.
                node->NumHydrogens = HydrogenCount(adjustment.valence - SBO(node, false));
            } else {
                // A stated count is only ever reduced: with a sum of 5, a valence of 4 and 3
                // hydrogens, the excess of 1 leaves 2.
                const int excess = SBO(node, true) - adjustment.valence;
                if (excess > 0)
                    node->NumHydrogens = HydrogenCount(static_cast<long>(node->NumHydrogens) - excess);
            }
            // A count that differs from the usual one can't be inferred by a reader, so display
            // mode 3 is forced, which makes a carbon spell out its hydrogens below.
            if (adjustment.valence != 15 && node->NumHydrogens != 0 &&
                node->NumHydrogens != ExpectedHydrogens(node, SBO(node, false)))
                adjustment.hydrogenDisplay = 3;
            node->AbnormalValence = true;
        }

        const int element = node->Element;
        const int charge = FormalCharge(node);
        const bool bonded = !node->connectedBonds.empty();
        // Carbon is normally drawn as a bare vertex. One with a radical, charge, isotope or no
        // bonds would lose that information or not be visible, so the flag that produces the
        // letter "C" is switched on.
        if (node->NodeType == kZVXNodeType_Element && element == 6 &&
            (node->Radical != kZVXRadical_None || charge != 0 || node->Isotope != 0 || !bonded)) {
            adjustment.displayFlags |= 0x20;
            if (adjustment.hydrogenDisplay == 0 && node->Radical == kZVXRadical_None && node->Isotope == 0 &&
                node->connectedNodes.empty())
                node->settings.hideImplicitHydrogens.Set(true);
        }

        // Composed means that the text is built from the node's own data and gets isotope, charge
        // and radical marks. An alias on an element node starts as not composed, so its text is
        // normally used as written.
        bool composed = node->NodeType == kZVXNodeType_GenericNickname;
        if (adjustment.displayFlags >= 0) {
            if ((adjustment.displayFlags & 0x20) && label.empty() && element == 6) {
                composed = true;
                label = "C";
            }
            // The two sources use opposite senses: an atom number is shown when bit 0x02 is set, a
            // value text unless bit 0x80 is set. With flags of 0 the number is hidden and the text
            // shown.
            if (!node->AtomNumber.empty())
                node->settings.showAtomNumber.Set(adjustment.numberFromAtomNumber
                                                      ? (adjustment.displayFlags & 0x02) != 0
                                                      : (adjustment.displayFlags & 0x80) == 0);
        }

        const bool known = element != 0 && Table().IsValid(element);
        if (node->NodeType == kZVXNodeType_Element && (adjustment.hydrogenDisplay >= 0 || node->Isotope > 0)) {
            bool need = false;
            // Decides whether the label must be written out here. The listed metals qualify by
            // element; carbon qualifies in mode 3, or in mode 2 when it has fewer than two bonds.
            if (element != 0) {
                need = IsAlkali(element) || IsAlkalineEarth(element) || IsLateMainGroupMetal(element);
                if (element == 6) {
                    if (adjustment.hydrogenDisplay == 3)
                        need = true;
                    if (adjustment.hydrogenDisplay == 2 && node->connectedBonds.size() < 2)
                        need = true;
                }
            }
            const bool plainCarbon =
                element == 6 && node->Isotope == 0 && charge == 0 && node->Radical == kZVXRadical_None;
            const bool metal =
                IsAlkali(element) || IsAlkalineEarth(element) || IsTransition(element) || IsLateMainGroupMetal(element);
            // Plain carbon, metals and atoms with valence 15 are left out, so their setting stays
            // untouched. For the others, hydrogens are hidden exactly when the display mode is 0.
            if (adjustment.valence != 15 && !plainCarbon && !metal)
                node->settings.hideImplicitHydrogens.Set(adjustment.hydrogenDisplay == 0);
            if (need || node->Isotope > 0) {
                if (label.empty() && known)
                    label = Table().GetSymbol(element);
                if (node->NumHydrogens == ZVXNode::kNoHydrogenCount) {
                    // The marker for "no count" is replaced by 0 before the bond sum is taken, so
                    // it can't be read as a real number of hydrogens.
                    node->NumHydrogens = 0;
                    const int s = SBO(node, true);
                    if (known) {
                        // Subtracting the charge picks the neighbour with the same electron count.
                        // Magnesium with charge +1 gives 12 - 1 = 11 and is treated like sodium,
                        // with one hydrogen at most. Sodium with +1 gives 10, matches no metal
                        // case and goes to the general rule.
                        const int e = element - charge;
                        long count = 0;
                        if (IsAlkali(e))
                            count = 1 - s;
                        else if (e == 4 || e == 12 || e == 20 || e == 38 || e == 56 || e == 88 || e == 50 || e == 82)
                            count = 2 - s;
                        else if (e == 31 || e == 49)
                            count = 3 - s;
                        else
                            count = ExpectedHydrogens(node, s);
                        node->NumHydrogens = HydrogenCount(count);
                    }
                    // Unpaired or non-bonding radical electrons take up hydrogen places: a bare
                    // carbon with 4 open places and a doublet radical is left with 3.
                    // HydrogenCount stops the result at 0.
                    const int lost = node->Radical == kZVXRadical_Singlet || node->Radical == kZVXRadical_Triplet ? 2
                        : node->Radical == kZVXRadical_Doublet                                                    ? 1
                                                                                                                  : 0;
                    node->NumHydrogens = HydrogenCount(static_cast<long>(node->NumHydrogens) - lost);
                }
                composed = true;
                if (adjustment.hydrogenDisplay != 0) {
                    std::string h;
                    // A single hydrogen is written without a number, so counts of 0, 1 and 3 give
                    // an empty text, "H" and "H3".
                    if (node->NumHydrogens != 0)
                        h = node->NumHydrogens >= 2 ? "H" + std::to_string(node->NumHydrogens) : "H";
                    // A carriage return stacks the hydrogens under or over the symbol; otherwise
                    // they follow it on the same line, as in "CH3".
                    if (node->LabelDisplay == kZVXLabelDisplay_Below)
                        label = label + '\r' + h;
                    else if (node->LabelDisplay == kZVXLabelDisplay_Above)
                        label = h + '\r' + label;
                    else
                        label += h;
                }
            }
        }

        // This exact label does not become text: the node turns into a polymer bead connection
        // point, and the attachment step below is skipped with it.
        if (label == "Pol") {
            node->NodeType = kZVXNodeType_ExternalConnectionPoint;
            node->ExternalConnectionType = kZVXExternalConnectionType_PolymerBead;
        } else if (!label.empty()) {
            std::string text = label;
            if (composed) {
                // The letter already states the mass, so these labels go out bare, without a mass
                // number in front. This branch also leaves out charge and radical marks.
                if ((label == "D" && element == 1 && node->Isotope == 2) ||
                    (label == "T" && element == 1 && node->Isotope == 3)) {
                    text = label;
                } else {
                    // Mass number and marks are wrapped in the \S and \n codes around the plain
                    // symbol. Isotope 13, label "CH3" and charge +1 give \S13\nCH3\S+\n.
                    text = node->Isotope > 0 ? "\\S" + std::to_string(node->Isotope) + "\\n" + label : label;
                    std::string marks;
                    // The digit is written from 2 upward, so charges of +1 and -2 give "+" and
                    // "2-".
                    if (std::abs(charge) >= 2)
                        marks = std::to_string(std::abs(charge));
                    if (charge > 0)
                        marks += "+";
                    else if (charge < 0)
                        marks += "-";
                    if (node->Radical == kZVXRadical_Singlet || node->Radical == kZVXRadical_Triplet)
                        marks += ":";
                    else if (node->Radical == kZVXRadical_Doublet)
                        marks += '\xA5';
                    // A lone colon is appended outside the codes. Together with a charge, as in
                    // "+:", the whole group is wrapped.
                    if (!marks.empty() && marks != ":")
                        text += "\\S" + marks + "\\n";
                    else
                        text += marks;
                }
            }
            // The document's label style is the default, with -1 for font, face and size when it
            // has none. The atom's own font, if present, replaces all three.
            const bool styled = doc->settings.labelStyle.present;
            const ZVXFontStyle& style = doc->settings.labelStyle.value;
            int font = styled ? style.font : -1;
            int face = styled ? style.face : -1;
            int size = styled ? style.size : -1;
            if (adjustment.font) {
                font = GetFontIndex(adjustment.font);
                face = adjustment.font->style | 0x60;
                size = sketchzvx::Saturate<std::uint16_t>(adjustment.font->size * 2);
            }
            const int color = adjustment.colorIndex < 0 ? 0 : adjustment.colorIndex;
            // The label takes its id from the same counter as New, so it can't clash with other
            // objects.
            const int attach = CreateLabelFromAlias(node, text, ++idCounter, font, face, size, color);
            // The returned index is written to the end of each bond that touches this node,
            // leaving the other end alone. A result of -1 gives no index, and the bonds stay as
            // they were.
            if (attach != -1)
                for (ZVXBond* bond : node->connectedBonds) {
                    if (bond->beginNode == node)
                        bond->BeginAttach = static_cast<std::int16_t>(attach);
                    if (bond->endNode == node)
                        bond->EndAttach = static_cast<std::int16_t>(attach);
                }
        }

        if (!adjustment.attachmentOrder.empty())
            ApplyAttachmentOrder(adjustment);

        // Applies only to a node with exactly two bonds inside a group or fragment that already
        // lists two connections. The higher bond id goes first: ids 12 and 15 are stored as 15,
        // 12.
        if (adjustment.rgroupAtLow && node->connectedBonds.size() == 2)
            if (auto* parent = dynamic_cast<ZVXGroupOrFragment*>(node->GetParent());
                parent && parent->ConnectionOrder.size() >= 2) {
                const std::int32_t a = node->connectedBonds[0]->GetID();
                const std::int32_t b = node->connectedBonds[1]->GetID();
                parent->ConnectionOrder[0] = std::max(a, b);
                parent->ConnectionOrder[1] = std::min(a, b);
            }
    }
}
