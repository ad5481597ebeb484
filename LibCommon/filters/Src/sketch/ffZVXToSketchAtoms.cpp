// Exchange nodes and bonds to sketch atom and bond records, R-group numbers, colours and fonts.

#include "ffZVXToSketch.h"

#include <algorithm>
#include <cctype>

#include "../ffMDLSGroupContext.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffMDL.h"
#include "ffUtils.h"
#include "qkCharUtils.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

namespace {

// The active table pointer is dereferenced on every call without a test, so a periodic table must
// be active before a conversion starts.
const qk::qkPeriodicTable& Table() { return *qk::qkPeriodicTable::m_pActiveTable; }

// Gives an empty string for zero, a negative number or an element the table does not know, so
// callers test the result with empty() and need no validity check of their own.
std::string SymbolOf(int element)
{
    if (element <= 0 || !Table().IsValid(element))
        return std::string();
    return Table().GetSymbol(element);
}

// Null both when the node has no text and when it has several. ReadAtom then falls back to the
// node's label style for the font and does not treat the label as right-justified.
const ZVXText* OnlyText(const ZVXNode* node)
{
    const ZVXObjectsRange texts = node->ContainedObjects(kZVXObj_Text);
    return texts.size() == 1 ? dynamic_cast<const ZVXText*>(texts.begin()->second) : nullptr;
}

// Plus counts as a dash here because the caller strips a charge sign of either kind. The cast
// keeps bytes above 127 from reaching the character test as negative values.
bool IsDash(char c) { return c == '+' || qk::IsDashedChar(static_cast<unsigned char>(c)); }

// The initial value is used only when the record has to be added; a record that is already there
// keeps its value, and the caller overwrites it if it needs to.
MDLSketchObj* FindOrAddByte(MDLSketchObj* record, MDLSketchID id, int initial)
{
    if (MDLSketchObj* found = record->HasSubObj(id))
        return found;
    return zvxsketch::Add<MDLSketchByte>(record, id, initial);
}

// The "$Atom_type:" of an atom record, 6 (carbon) when it has none.
int AtomType(const MDLSketchObj* atom)
{
    // A null atom also counts as carbon, so ReadBond can ask for the type of an end whose record
    // is not in the number map.
    const auto* type = atom ? dynamic_cast<const MDLSketchWord*>(atom->HasSubObj(kSketch_Atom_type)) : nullptr;
    return type ? type->value : 6;
}

}  // namespace

std::unique_ptr<MDLSketchColor> ZVXToSketch::Color(MDLSketchID id, int index) const
{
    const ZVXColor color = FullColor(index);
    return std::make_unique<MDLSketchColor>(id, color.red >> 8, color.green >> 8, color.blue >> 8);
}

ZVXColor ZVXToSketch::FullColor(int index) const
{
    if (doc == nullptr || index < 0 || static_cast<std::size_t>(index) >= doc->colorTable.size())
        return ZVXColor{};
    return doc->colorTable[static_cast<std::size_t>(index)];
}

// The first entry with the id wins. An unknown id gives an empty name, which ReadAtom takes as
// "family not set" and replaces with the document's label font.
std::string ZVXToSketch::FontFamily(int fontID) const
{
    if (doc == nullptr)
        return std::string();
    for (const ZVXFontTableEntry& entry : doc->fontTable.Fonts())
        if (entry.id == fontID)
            return entry.name;
    return std::string();
}

// Numbers start at 1 and follow the order of first requests, which holds only as long as entries
// are never removed from the map. Node ids and alternative group ids share this one key space.
int ZVXToSketch::GetRgNum(std::int32_t key, MDLSketchObj* record)
{
    const auto found = rgroups.find(key);
    if (found != rgroups.end()) {
        // A group may be numbered before its members are known: the named alternative group case
        // passes null. The first later call that brings a record fills the gap, and a record once
        // set is not replaced.
        if (found->second.second == nullptr)
            found->second.second = record;
        return found->second.first;
    }
    const int number = static_cast<int>(rgroups.size()) + 1;
    rgroups[key] = {number, record};
    return number;
}

// Returns false for nodes that get no atom record: attachment points outside a contracted label,
// and kinds the switch does not list. The atom number and font may have been added by then, so
// false does not mean an untouched record. Long element lists and anonymous alternative groups
// also append a molecule to the file and raise the top counter.
bool ZVXToSketch::ReadAtom(const ZVXNode* node, MDLSketchObjObj* atom, const ZVXObject* parent,
                           FragmentMap& fragmentMap, std::vector<const ZVXNode*>& deferredPoints)
{
    const ZVXDrawingSettings& docSettings = doc->settings;
    auto plainLabel = [&] { return GetNodesText(node, nullptr); };
    auto formattedLabel = [&] { return GetNodesTextWithSuperSubFormatting(node, nullptr, false); };

    // Atom number.
    const bool numberShown = node->settings.showAtomNumber.present ? node->settings.showAtomNumber.value
        : docSettings.showAtomNumber.present                       ? docSettings.showAtomNumber.value
                                                                   : true;
    // The node's own setting wins over the document's, and a number is shown when neither is
    // present.
    if (!node->AtomNumber.empty() && numberShown)
        zvxsketch::AddString(atom, kSketch_Atom_value, node->AtomNumber);

    // Label font: the label text's first run, else the node's own label style; what is unset
    // then comes from the document.
    {
        std::string family;
        int size = 0, face = 0;
        bool familySet = false, sizeSet = false, faceSet = false;
        // Font 0xFFFF, size 0 and face 0 each mean "not given" and leave the fallback open. Sizes
        // arrive doubled, so 20 becomes 10, and only the low three bits of the face are kept. A
        // font id without a table entry also leaves the family unset.
        auto take = [&](int font, int runSize, int runFace) {
            if (font != 0xFFFF) {
                family = FontFamily(font);
                familySet = !family.empty();
            }
            if (runSize != 0) {
                size = runSize / 2;
                sizeSet = true;
            }
            if (runFace != 0) {
                face = runFace & 7;
                faceSet = true;
            }
        };
        const ZVXText* text = OnlyText(node);
        if (text != nullptr && !text->text.Styles().empty()) {
            const ZVXStyle& run = text->text.Styles().front();
            take(run.font, run.size, run.face);
        } else if (node->settings.labelStyle.present) {
            const ZVXFontStyle& style = node->settings.labelStyle.value;
            take(style.font, style.size, style.face);
        }
        // With none of the three set, no font record is written at all, even if the document has a
        // label style. One set part is enough to write the record, and the document fills in the
        // others.
        if (familySet || sizeSet || faceSet) {
            const ZVXFontStyle& style = docSettings.labelStyle.value;
            if (!familySet)
                family = FontFamily(style.font);
            if (!sizeSet)
                size = style.size / 2;
            if (!faceSet)
                face = style.face & 7;
            zvxsketch::Add<MDLSketchFont>(atom, kSketch_Font, family, size, face);
        }
    }

    // Working labels and the kind the node is written as.
    std::string label = plainLabel();
    // The two strings have separate uses below: the plain one is looked up as an atom symbol, the
    // formatted one is what gets written. Most branches replace both together so that they keep
    // naming the same thing.
    std::string formatted = formattedLabel();
    ZVXNodeType kind = node->NodeType;
    if (kind == kZVXNodeType_ExternalConnectionPoint &&
        node->ExternalConnectionType == kZVXExternalConnectionType_PolymerBead) {
        // A polymer bead is written as an ordinary element from here on, so it does not reach the
        // attachment point case of the switch, although its NodeType still says attachment point.
        label = formatted = "Pol";
        kind = kZVXNodeType_Element;
    } else if (kind == kZVXNodeType_LinkNode && IsAcceptableGeneric(node->GenericNickname, node)) {
        label = formatted = node->GenericNickname;
    } else if (kind != kZVXNodeType_Nickname && kind != kZVXNodeType_NamedAlternativeGroup &&
               IsAcceptableGeneric(formatted, node)) {
        // A label that reads as a generic makes the node an element whatever its kind was, except
        // for nicknames and named alternative groups, which keep their own cases below.
        kind = kZVXNodeType_Element;
    } else if (formatted.empty() && kind == kZVXNodeType_GenericNickname) {
        label = formatted = node->GenericNickname;
    } else if (!SymbolOf(node->Element).empty() && formatted != "D" && formatted != "T") {
        // D and T stay as drawn: the label itself names the hydrogen isotope.
        label = formatted = SymbolOf(node->Element);
    }

    // A charged generic keeps its symbol without the charge.
    if (kind == kZVXNodeType_GenericNickname && node->Charge != 0 && formatted.size() >= 2 && !label.empty()) {
        // If "A" is an acceptable generic, "A+" leaves "+" as the rest, which is stripped to
        // nothing, and "A2+" leaves "2"; both are then written as "A". A rest that is neither
        // empty nor a number keeps the label as drawn.
        const std::string first = label.substr(0, 1);
        std::string rest = label.substr(1);
        if (IsAcceptableGeneric(first, node)) {
            if (!rest.empty() && IsDash(rest.front()))
                rest.erase(0, 1);
            else if (!rest.empty() && IsDash(rest.back()))
                rest.pop_back();
        }
        if (rest.empty() || qk::IsInteger(rest, nullptr))
            formatted = first;
    }

    // Looked up from the plain label, which the charge step above leaves alone. Zero means the
    // label has no code, and the branches below then use the element number or an alias.
    const int symbolCode = MDLAtomicSymbolToNumber(label, false);

    switch (kind) {
    case kZVXNodeType_Element:
    case kZVXNodeType_GenericNickname:
    case kZVXNodeType_LinkNode: {
        const std::string symbol = SymbolOf(node->Element);
        if (kind != kZVXNodeType_GenericNickname && symbolCode == 0 && node->Element != 0 && node->Element != 6 &&
            !symbol.empty()) {
            zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, node->Element);
            zvxsketch::AddString(atom, kSketch_Atom_symbol, symbol);
        } else if (symbolCode != 0) {
            zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, symbolCode);
            zvxsketch::AddString(atom, kSketch_Atom_symbol, formatted);
        } else {
            // The label is read again from the node because the working copy may have been
            // replaced by the element's symbol. "R3" gives 3 * 1000 + 275 = 3275, the same form
            // the R-group cases below use, but its number comes straight from the text and not
            // from GetRgNum.
            const std::string fresh = plainLabel();
            int n = 0;
            if (fresh.size() >= 2 && fresh[0] == 'R' && qk::IsInteger(fresh.substr(1), &n))
                zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, n * 1000 + 275);
            else if (kind == kZVXNodeType_GenericNickname)
                zvxsketch::AddString(atom, kSketch_Atom_alias, formattedLabel());
            else if (Table().GetAtomicNo(label) == 0 && !fresh.empty())
                zvxsketch::AddString(atom, kSketch_Atom_alias, formattedLabel());
        }

        const std::string fresh = plainLabel();
        const bool carbonLabel = kind != kZVXNodeType_GenericNickname && node->Element == 6 && !fresh.empty();
        // Only the node's own setting counts here; a number hidden by the document setting still
        // gives the 4 variant. The four results are 4 or 8, each with 0x20 added when a carbon
        // label is shown.
        const bool numberHidden =
            !node->AtomNumber.empty() && node->settings.showAtomNumber.present && !node->settings.showAtomNumber.value;
        // 0x20 marks a carbon whose label is shown.
        zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_dispflags,
                                      numberHidden ? (carbonLabel ? 0x28 : 8) : (carbonLabel ? 0x24 : 4));
        // A label that shows hydrogens ("NH2", "OH") asks the reader to draw them too.
        if (fresh != "H" && fresh.find('H') != std::string::npos)
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_hshow, 3);
        // The whole charge sits in the top byte and is stored with an offset of 16: 0x01000000
        // (+1) becomes 17, and -1 becomes 15. ReadBond relies on this offset when it moves
        // charges.
        if (node->Charge != 0)
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_chg, (node->Charge >> 24) + 16);
        if (node->Radical != kZVXRadical_None)
            zvxsketch::Add<MDLSketchByte>(
                atom, kSketch_Atom_rad,
                node->Radical >= kZVXRadical_Singlet && node->Radical <= kZVXRadical_Triplet ? int(node->Radical) : 0);
        // D and T carry their mass in the label; a mass difference as well would count it twice.
        if (node->Isotope != 0 && formatted != "D" && formatted != "T") {
            int matched = 0;
            const int element = Table().FindElement(formatted, &matched, false, nullptr);
            if (element > 0 && !SymbolOf(element).empty()) {
                // Counted from the most common isotope, as the reader counts it; no difference
                // is written 0, since 19 reads as "no isotope".
                const double mass = Table().GetElements()[element].GetExactMass().GetValue();
                // Adding 19.5 and truncating rounds away the gap between exact mass and mass
                // number. Carbon-13 gives 13 - 12 + 19.5 = 20.5, so 20; chlorine-37 against about
                // 34.97 gives about 21.5, so 21, two above the neutral 19.
                const int difference = static_cast<int>(node->Isotope - mass + 19.5);
                zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_msdif, difference == 19 ? 0 : difference);
            }
        }
        if (node->AbnormalValence) {
            // A result outside 1 to 15 is written as 15, so zero is covered as well and the byte
            // stays in range.
            const int v = SBO(node, true);
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_valence, v >= 1 && v <= 15 ? v : 15);
        }
        if (node->UnsaturatedBonds == kZVXUnsaturation_MustBePresent)
            zvxsketch::AddFlag(atom, kSketch_Atom_unsat);
        if (node->ImplicitHydrogens)
            zvxsketch::AddFlag(atom, kSketch_Atom_h0bit);
        if (node->hydrogenMark == ZVXNode::kZVXProp_Node_HDash || node->hydrogenMark == ZVXNode::kZVXProp_Node_HDot) {
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_hpos,
                                          node->hydrogenMark == ZVXNode::kZVXProp_Node_HDash ? 6 : 5);
            // The width is rounded to tenths of a point before it is multiplied: a line of 1 point
            // (65536 units) gives 10, and so a dot width of 50.
            if (docSettings.lineWidth.present)
                zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_DotWidth,
                                              zvxsketch::Tenths(docSettings.lineWidth.value) * 5);
        }
        // Indexed by the ring bond count: 0 gives 2, 1 gives 1, and 2 to 4 give 5 to 7. A count
        // outside 0 to 4 writes no record.
        static const int kRingBondCodes[] = {2, 1, 5, 6, 7};
        if (node->RingBondCount >= 0 && node->RingBondCount <= 4)
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_rbcount, kRingBondCodes[node->RingBondCount]);
        if (node->substituentsKind == ZVXNode::kZVXProp_Node_FreeSites) {
            // Free sites are turned into a total by adding the neighbours already drawn: 2 free
            // sites on an atom with 1 neighbour give 2 + 1 + 3 = 6, the code a plain count of 3
            // gets below. Zero free sites has its own code, 1.
            const int count = node->substituentsCount;
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_substcount,
                                          count == 0 ? 1 : count + static_cast<int>(node->connectedNodes.size()) + 3);
        } else if (node->substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsUpTo ||
                   node->substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsExactly) {
            // "Up to" and "exactly" are written alike. Counts 1 to 6 become 4 to 9, larger ones
            // stay at 9, and zero or less becomes 2.
            const int count = node->substituentsCount;
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_substcount, count <= 0 ? 2 : count <= 6 ? count + 3 : 9);
        }
        if (const auto mapped = atomMapNumbers.find(node->GetID()); mapped != atomMapNumbers.end())
            zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_aamap_num, mapped->second);
        if (node->RxnStereo == kZVXReactionStereo_Inversion || node->RxnStereo == kZVXReactionStereo_Retention)
            zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_rxn_stereo, node->RxnStereo);
        if (node->RxnChange)
            zvxsketch::AddFlag(atom, kSketch_Atom_exact_change);
        break;
    }
    case kZVXNodeType_Unspecified:
    case kZVXNodeType_Nickname:
    case kZVXNodeType_Fragment:
    case kZVXNodeType_Formula:
    case kZVXNodeType_MultiAttachment: {
        // The exception is not caught here, so one such neighbour ends the read of this atom. The
        // test looks at NodeType alone, which means a neighbouring polymer bead counts too.
        for (const ZVXNode* neighbour : node->connectedNodes)
            if (neighbour->NodeType == kZVXNodeType_ExternalConnectionPoint)
                throw ffTextError("Attachment points cannot be connected to contracted labels in MDL SKC and TGF "
                                  "files.",
                                  -1, "");
        const std::string fl = formattedLabel();
        bool canReverse = false;
        const ZVXText* text = OnlyText(node);
        if (!fl.empty() && text != nullptr && text->justification == kZVXTextJustification_Right &&
            node->LabelDisplay == kZVXLabelDisplay_Auto) {
            // For a right-justified label the flag goes in before the alias, for other automatic
            // labels after it. The local variable remembers this so that the flag is not written
            // twice.
            zvxsketch::AddFlag(atom, kSketch_Atom_can_reverse);
            canReverse = true;
        }
        std::vector<const ZVXFragment*> fragments;
        for (const auto& [tag, child] : node->ContainedObjects(kZVXObj_Fragment))
            if (const auto* fragment = dynamic_cast<const ZVXFragment*>(child))
                fragments.push_back(fragment);
        // Type 272 is given only to a label that has a structure inside; a label of plain text
        // carries just its alias.
        if (!fragments.empty())
            zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, 272);
        zvxsketch::AddString(atom, kSketch_Atom_alias, fl);
        if (node->LabelDisplay == kZVXLabelDisplay_Auto && !canReverse)
            zvxsketch::AddFlag(atom, kSketch_Atom_can_reverse);
        if (fragments.empty())
            break;
        auto inner = std::make_unique<MDLSketchObj>(kSketch_BegSketch);
        auto* innerCounter = zvxsketch::Add<MDLSketchWord>(inner.get(), kSketch_Totobjs, 0);
        // Each fragment gets fresh maps, so a bond can resolve its ends only within its own
        // fragment. The receiver and the counter are shared, so all the fragments end up in one
        // inner sketch with a running count.
        for (const ZVXFragment* fragment : fragments) {
            IDMap idMap;
            NumberMap numberMap;
            // A label with several fragments is entered once for each, every time with the same
            // atom record, so the caller can get from a fragment back to its label.
            fragmentMap.emplace_back(fragment, atom);
            ReadSubObjs(fragment, inner.get(), innerCounter, idMap, numberMap, true, nullptr);
        }
        zvxsketch::AddFlag(inner.get(), kSketch_EndSketch);
        // A label with bonds holds its structure directly. One without bonds goes on below, where
        // the structure is wrapped in a molecule beside an S-group.
        if (!node->connectedNodes.empty()) {
            atom->AddSubObj(std::move(inner));
            break;
        }
        // A free-standing abbreviation: its structure and an S-group naming it.
        auto holder = std::make_unique<MDLSketchObj>(kSketch_BegSketch);
        // The count is fixed because exactly two objects follow: the molecule and the S-group.
        // Adding another object to this holder means raising it.
        zvxsketch::Add<MDLSketchWord>(holder.get(), kSketch_Totobjs, 2);
        auto* mol = zvxsketch::Add<MDLSketchObjObj>(holder.get(), kSketch_Obj, kSketchObj_mol);
        zvxsketch::Add<MDLSketchByte>(mol, kSketch_Mol_type, 3);
        mol->AddSubObj(std::move(inner));
        AddRxnAtchsIfNecessary(mol);
        auto* group = zvxsketch::Add<MDLSketchObjObj>(holder.get(), kSketch_Obj, kSketchObj_sgroup);
        zvxsketch::AddString(group, kSketch_SGroupName, fl);
        zvxsketch::Add<MDLSketchByte>(group, kSketch_SGroupType, 2);
        zvxsketch::AddFlag(group, kSketch_SGroupAtchPt);
        auto* attach = zvxsketch::Add<MDLSketchSGroupNewAtch>(group, kSketch_SGroupNewAtch);
        attach->value1 = 1;
        attach->value2 = 0;
        MDLSketchSGroupAtchData data(kSketch_SGroupNewAtch);
        data.value1 = -1;
        data.value5 = 1;
        attach->attachments.push_back(data);
        // A null result means the label has no context to state, and the record is then left out.
        if (const char* context = mdlcontext::ResidueContext(node->ExternalConnectionType, fl))
            zvxsketch::AddString(group, kSketch_SGroupContext, context);
        zvxsketch::AddFlag(holder.get(), kSketch_EndSketch);
        atom->AddSubObj(std::move(holder));
        break;
    }
    case kZVXNodeType_ElementList: {
        std::vector<int> elements;
        if (node->ElementList)
            elements.assign(node->ElementList->begin(), node->ElementList->end());
        // Generic symbols join the element numbers as their codes; a symbol without a code is
        // dropped.
        if (node->GenericList)
            for (const std::string& symbol : *node->GenericList)
                if (const int n = MDLAtomicSymbolToNumber(symbol, true); n != 0)
                    elements.push_back(n);
        // With nothing usable in the list the atom gets no type here, but the tail still runs and
        // the node is still written.
        if (elements.empty())
            break;
        // Up to five entries fit on the atom itself, with a readable symbol beside the codes:
        // nitrogen and oxygen give "[N, O]", or "NOT [N, O]" for an excluded list.
        if (elements.size() <= 5) {
            zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, node->notList ? 271 : 270);
            zvxsketch::Add<MDLSketchCountedWords>(atom, kSketch_Atom_list)->values = elements;
            std::string symbol = node->notList ? "NOT [" : "[";
            for (std::size_t i = 0; i < elements.size(); ++i)
                symbol += (i ? ", " : "") + MDLAtomicNumberToSymbol(elements[i]);
            zvxsketch::AddString(atom, kSketch_Atom_symbol, symbol + "]");
            break;
        }
        // A longer list becomes an R-group whose members are the single elements.
        auto defs = std::make_unique<MDLSketchObj>(kSketch_BegSketch);
        // One object for the R-group id plus one molecule for each element, so a list of 6 gives
        // 7.
        zvxsketch::Add<MDLSketchWord>(defs.get(), kSketch_Totobjs, static_cast<int>(elements.size()) + 1);
        // The map keeps a raw pointer to this sketch. It stays valid after the moves below, since
        // they pass on ownership without relocating the object, and the file owns it in the end.
        const int n = GetRgNum(node->GetID(), defs.get());
        zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, n * 1000 + 275);
        auto* id = zvxsketch::Add<MDLSketchObjObj>(defs.get(), kSketch_Obj, kSketchObj_rgroupid);
        const ZVXObjectsRange texts = node->ContainedObjects(kZVXObj_Text);
        // Takes the first text even if there are several, unlike OnlyText. Without a text the
        // coordinates are an empty rectangle.
        const auto* text = texts.empty() ? nullptr : dynamic_cast<const ZVXText*>(texts.begin()->second);
        zvxsketch::Add<MDLSketchRect>(id, kSketch_Obj_coords, text ? text->boundingBox.value : ZVXRectangle{});
        zvxsketch::Add<MDLSketchByte>(id, kSketch_RGroupNo, n);
        for (int element : elements) {
            // Every member is a one-atom sketch at the position of the list atom, with attachment
            // mark 1. They all start at the same point, and the layout entry below marks the whole
            // set to be placed beside the drawing.
            auto* mol = zvxsketch::Add<MDLSketchObjObj>(defs.get(), kSketch_Obj, kSketchObj_mol);
            zvxsketch::Add<MDLSketchByte>(mol, kSketch_Mol_type, 2);
            auto* sketch = zvxsketch::Add<MDLSketchObj>(mol, kSketch_BegSketch);
            zvxsketch::Add<MDLSketchWord>(sketch, kSketch_Totobjs, 1);
            auto* member = zvxsketch::Add<MDLSketchObjObj>(sketch, kSketch_Obj, kSketchObj_atom);
            zvxsketch::Add<MDLSketchWord>(member, kSketch_Atom_type, element);
            zvxsketch::AddString(member, kSketch_Atom_symbol, MDLAtomicNumberToSymbol(element));
            zvxsketch::Add<MDLSketchWord>(member, kSketch_Atom_dispflags, 4);
            if (node->position2D.present)
                zvxsketch::Add<MDLSketchFloatPair>(member, kSketch_Atom_coords,
                                                   zvxsketch::Tenths(node->position2D.value.x),
                                                   zvxsketch::Tenths(node->position2D.value.y));
            if (docSettings.marginWidth.present)
                zvxsketch::Add<MDLSketchWord>(member, kSketch_Atom_marginwidth,
                                              zvxsketch::Tenths(docSettings.marginWidth.value));
            zvxsketch::Add<MDLSketchByte>(member, kSketch_Atom_rgroupAtch, 1);
            if (docSettings.bondLength.present)
                zvxsketch::Add<MDLSketchWord>(member, kSketch_Atom_AttachLen,
                                              zvxsketch::Tenths(docSettings.bondLength.value));
            zvxsketch::AddFlag(sketch, kSketch_EndSketch);
        }
        zvxsketch::AddFlag(defs.get(), kSketch_EndSketch);
        layout.push_back(defs.get());
        auto mol = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_mol);
        zvxsketch::Add<MDLSketchByte>(mol.get(), kSketch_Mol_type, 2);
        mol->AddSubObj(std::move(defs));
        file->AddSubObj(std::move(mol));
        // The counter follows the molecule just appended to the file; the two steps belong
        // together, or the stated number of top-level objects no longer matches.
        topCounter->value += 1;
        break;
    }
    case kZVXNodeType_AnonymousAlternativeGroup: {
        auto inner = std::make_unique<MDLSketchObj>(kSketch_BegSketch);
        auto* innerCounter = zvxsketch::Add<MDLSketchWord>(inner.get(), kSketch_Totobjs, 0);
        IDMap idMap;
        NumberMap numberMap;
        // Reading the content comes before this group asks for its number, so groups and long
        // lists nested inside that are not yet numbered take the lower numbers, and their
        // molecules reach the file first.
        ReadSubObjs(node, inner.get(), innerCounter, idMap, numberMap, true, nullptr);
        topCounter->value += 1;
        zvxsketch::AddFlag(inner.get(), kSketch_EndSketch);
        layout.push_back(inner.get());
        auto mol = std::make_unique<MDLSketchObjObj>(kSketch_Obj, kSketchObj_mol);
        zvxsketch::Add<MDLSketchByte>(mol.get(), kSketch_Mol_type, 2);
        mol->AddSubObj(std::move(inner));
        // The record registered here is the molecule, whereas the long element list registers the
        // sketch inside its molecule. Code that uses the map's record has to accept both forms.
        const int n = GetRgNum(node->GetID(), mol.get());
        zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, n * 1000 + 275);
        file->AddSubObj(std::move(mol));
        break;
    }
    case kZVXNodeType_NamedAlternativeGroup:
        if (node->AltGroupID > 0) {
            // Null is passed because only the number is needed at this point; the record with the
            // members is entered by a later call with the same key, if it has not been already.
            zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_type, GetRgNum(node->AltGroupID, nullptr) * 1000 + 275);
        } else {
            zvxsketch::AddString(atom, kSketch_Atom_alias, formattedLabel());
            if (node->LabelDisplay == kZVXLabelDisplay_Auto)
                zvxsketch::AddFlag(atom, kSketch_Atom_can_reverse);
        }
        break;
    case kZVXNodeType_ExternalConnectionPoint: {
        const ZVXObject* grandparent = parent ? parent->GetParent() : nullptr;
        const auto* holder = dynamic_cast<const ZVXNode*>(grandparent);
        // Only a point in a fragment held by a contracted label becomes an atom, and it is also
        // put on the deferred list. Elsewhere the point is dropped, and its neighbour carries the
        // attachment bits set at the end of this method.
        if (holder == nullptr || holder->NodeType == kZVXNodeType_AnonymousAlternativeGroup)
            return false;
        deferredPoints.push_back(node);
        break;
    }
    default:
        return false;
    }

    // The tail: coordinates, colour, margin and attachment marks.
    const ZVXGraphicObject* placed = node;
    // A node without a position borrows that of its parent node, or else of the node above its
    // parent, as for atoms in the fragment of a contracted label. Height then comes from the same
    // source. If neither is a node, no coordinates are written.
    if (!node->position2D.present) {
        placed = dynamic_cast<const ZVXNode*>(parent);
        if (placed == nullptr && parent != nullptr)
            placed = dynamic_cast<const ZVXNode*>(parent->GetParent());
    }
    if (placed != nullptr) {
        zvxsketch::Add<MDLSketchFloatPair>(atom, kSketch_Atom_coords, zvxsketch::Tenths(placed->position2D.value.x),
                                           zvxsketch::Tenths(placed->position2D.value.y));
        if (placed->position3D.present)
            zvxsketch::Add<MDLSketchFloat>(atom, kSketch_Atom_zcoord, zvxsketch::Tenths(placed->position3D.value.z));
    }
    if (node->foregroundColor.present)
        atom->AddSubObj(Color(kSketch_Pen_RGB2Color, node->foregroundColor.value));
    if (docSettings.marginWidth.present)
        zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_marginwidth, zvxsketch::Tenths(docSettings.marginWidth.value));

    if (const auto* fragment = dynamic_cast<const ZVXGroupOrFragment*>(parent)) {
        const auto* outer = dynamic_cast<const ZVXNode*>(fragment->GetParent());
        // The bits are for fragments on the page level or in an anonymous alternative group, the
        // places where attachment points themselves get no atom. Inside a contracted label the
        // points are real atoms, so no bits are needed.
        if (outer == nullptr || outer->NodeType == kZVXNodeType_AnonymousAlternativeGroup) {
            int bits = 0;
            const std::vector<std::int32_t>& order = fragment->ConnectionOrder;
            for (const ZVXNode* neighbour : node->connectedNodes) {
                if (neighbour->NodeType != kZVXNodeType_ExternalConnectionPoint ||
                    neighbour->ExternalConnectionType == kZVXExternalConnectionType_PolymerBead)
                    continue;
                // Without a connection order the first point gives 1 and any further one adds 2,
                // so two points on one atom give 3. With an order of, say, 7 then 9, a bond to
                // point 9 alone gives 2, and points past the second add nothing.
                if (order.empty())
                    bits = bits == 0 ? 1 : (bits | 2);
                else if (neighbour->GetID() == order[0])
                    bits |= 1;
                else if (order.size() >= 2 && neighbour->GetID() == order[1])
                    bits |= 2;
            }
            if (bits != 0) {
                zvxsketch::Add<MDLSketchByte>(atom, kSketch_Atom_rgroupAtch, bits);
                if (docSettings.bondLength.present)
                    zvxsketch::Add<MDLSketchWord>(atom, kSketch_Atom_AttachLen,
                                                  zvxsketch::Tenths(docSettings.bondLength.value));
            }
        }
    }
    return true;
}

// Returns false with the record still empty when either end has no number at this level. Dative
// bonds change the records of their end atoms, so the atoms must have been read and numbered
// before their bonds.
bool ZVXToSketch::ReadBond(const ZVXBond* bond, MDLSketchObjObj* record, const IDMap& idMap, const NumberMap& numberMap)
{
    const auto begin = idMap.find(bond->B);
    const auto end = idMap.find(bond->E);
    if (begin == idMap.end() || end == idMap.end())
        return false;
    int first = begin->second, second = end->second;
    const ZVXBondDisplay display = bond->Display;
    // Displays that start at the far end are written by reversing the atoms: a WedgeEnd bond from
    // atom 3 to atom 5 becomes the pair 5, 3. That is why the Begin and End forms can share one
    // stereo code below.
    if (display == kZVXBondDisplay_WedgedHashEnd || display == kZVXBondDisplay_WedgeEnd ||
        display == kZVXBondDisplay_HollowWedgeEnd || display == kZVXBondDisplay_WavyWedgeEnd)
        std::swap(first, second);
    zvxsketch::Add<MDLSketchWordPair>(record, kSketch_Bond_atoms, first, second);

    const ZVXDrawingSettings& settings = doc->settings;
    if (settings.lineWidth.present)
        zvxsketch::Add<MDLSketchByte>(record, kSketch_Pen_width, zvxsketch::Tenths(settings.lineWidth.value));
    if (bond->foregroundColor.present)
        record->AddSubObj(Color(kSketch_Pen_RGB2Color, bond->foregroundColor.value));

    // Orders that are not listed keep 1, and 1 is expressed by leaving out the type record.
    int t = 1;
    switch (static_cast<int>(bond->Order)) {
    case 2:
        t = 2;
        break;
    case 3:
        t = 5;
        break;
    case 4:
    case 256:
        t = 3;
        break;
    case 128:
        t = 4;
        break;
    case 129:
        t = 6;
        break;
    case 130:
        t = 7;
        break;
    case -1:
        t = 8;
        break;
    default:
        break;
    }

    if (bond->Order == kZVXBondOrder_Dative) {
        // A charge-separated single bond, or a double bond from a chalcogen donor.
        const auto donorFound = numberMap.find(first);
        const auto acceptorFound = numberMap.find(second);
        MDLSketchObj* donor = donorFound == numberMap.end() ? nullptr : donorFound->second;
        MDLSketchObj* acceptor = acceptorFound == numberMap.end() ? nullptr : acceptorFound->second;
        const int donorType = AtomType(donor);
        const int acceptorType = AtomType(acceptor);
        // Sulfur, selenium, tellurium and polonium. Oxygen is not among them, so an oxygen donor
        // takes the charge-separated form below.
        if (donorType == 16 || donorType == 34 || donorType == 52 || donorType == 84) {
            t = 2;
        } else if (acceptorType == 6 && qk::qkPeriodicTable::IsMetal(donorType)) {
            if (acceptor != nullptr) {
                // A valence that ReadAtom wrote earlier is overwritten with 3. The null test is
                // needed because an acceptor without a record also reports type 6.
                static_cast<MDLSketchByte*>(FindOrAddByte(acceptor, kSketch_Atom_valence, 3))->value = 3;
                // The test is on the stored byte with its offset of 16, not on the sign of the
                // charge: 17 becomes 16, and 16 becomes 15. An acceptor without a charge record
                // gets none.
                if (auto* charge = dynamic_cast<MDLSketchByte*>(acceptor->HasSubObj(kSketch_Atom_chg));
                    charge && charge->value > 0)
                    charge->value -= 1;
            }
        } else if (donor != nullptr && acceptor != nullptr) {
            // Nitrogen to boron, both uncharged, gives 17 on the nitrogen and 15 on the boron.
            // Existing charges are adjusted, not replaced, so two donors on one acceptor bring it
            // to 14. If either record is missing, the bond stays single and no charge moves.
            if (auto* charge = dynamic_cast<MDLSketchByte*>(donor->HasSubObj(kSketch_Atom_chg)))
                charge->value += 1;
            else
                zvxsketch::Add<MDLSketchByte>(donor, kSketch_Atom_chg, 17);
            if (auto* charge = dynamic_cast<MDLSketchByte*>(acceptor->HasSubObj(kSketch_Atom_chg)))
                charge->value -= 1;
            else
                zvxsketch::Add<MDLSketchByte>(acceptor, kSketch_Atom_chg, 15);
        }
    }
    if (t != 1)
        zvxsketch::Add<MDLSketchByte>(record, kSketch_Bond_type, t);
    // Taken only after the dative step, which may have turned the bond into a double one.
    const bool single = t == 1;

    int g = 0;
    bool wedge = false;
    switch (display) {
    case kZVXBondDisplay_Dash:
    case kZVXBondDisplay_Hash:
    case kZVXBondDisplay_Dot:
    case kZVXBondDisplay_DashDot:
        g = 6;
        break;
    case kZVXBondDisplay_WedgedHashBegin:
    case kZVXBondDisplay_WedgedHashEnd:
        g = 6;
        wedge = true;
        break;
    case kZVXBondDisplay_Bold:
        g = 1;
        break;
    case kZVXBondDisplay_WedgeBegin:
    case kZVXBondDisplay_WedgeEnd:
    case kZVXBondDisplay_HollowWedgeBegin:
    case kZVXBondDisplay_HollowWedgeEnd:
        g = 1;
        wedge = true;
        break;
    case kZVXBondDisplay_Wavy:
        g = t == 2 ? 3 : 4;
        break;
    case kZVXBondDisplay_WavyWedgeBegin:
    case kZVXBondDisplay_WavyWedgeEnd:
        g = t == 2 ? 3 : 4;
        wedge = true;
        break;
    default:
        break;
    }
    // Stereo codes belong to single bonds, except 3, the wavy double bond. A wedge or hash on a
    // double bond therefore writes no stereo record.
    if (g != 0 && (single || g == 3))
        zvxsketch::Add<MDLSketchByte>(record, kSketch_Bond_stereo_type, g);
    // Plain dashed and bold bonds share codes 6 and 1 with the wedged forms; this mark tells them
    // apart. It is written for any bond order.
    if (display == kZVXBondDisplay_Dash || display == kZVXBondDisplay_Bold)
        zvxsketch::Add<MDLSketchByte>(record, kSketch_Bond_alt_stereo, 1);

    if (t == 2) {
        const int position = bond->DoublePosition;
        // Positions 1 and 257 give the same side, as do 2 and 258, while 256 gives 3. Any other
        // value leaves the record out.
        const int side = position == 1 || position == 257 ? 1
            : position == 2 || position == 258            ? 2
            : position == 256                             ? 3
                                                          : 0;
        if (side != 0)
            zvxsketch::Add<MDLSketchByte>(record, kSketch_Bond_dbl_side, side);
    }
    if (t >= 2 && settings.bondSpacing.present)
        zvxsketch::Add<MDLSketchWord>(record, kSketch_Bond_bond_spacing, settings.bondSpacing.value / 10);
    // For a wedge the spacing record carries one and a half times the bold width: 2 points give 20
    // tenths and so 30. The multiplication comes first, so 25 gives 37 and not 25.
    if (wedge && settings.bondSpacing.present)
        zvxsketch::Add<MDLSketchWord>(record, kSketch_Bond_bond_spacing,
                                      zvxsketch::Tenths(settings.boldWidth.value) * 3 / 2);
    // Depends on the display alone, so a dashed double bond gets its hash spacing even though its
    // stereo code was left out.
    if (g == 6 && settings.hashSpacing.present)
        zvxsketch::Add<MDLSketchWord>(record, kSketch_Bond_hash_spacing, zvxsketch::Tenths(settings.hashSpacing.value));

    if (bond->Topology == kZVXBondTopology_Chain)
        zvxsketch::Add<MDLSketchByte>(record, kSketch_Bond_qtopo, 2);
    else if (bond->Topology == kZVXBondTopology_Ring)
        zvxsketch::Add<MDLSketchByte>(record, kSketch_Bond_qtopo, 1);

    // Indexed by the participation value. The entry for 0 is only a filler, since the guard admits
    // 1 to 6: 2 gives 4, 5 gives 15 and 6 gives 2.
    static const int kCenterCodes[] = {0, 1, 4, 8, 12, 15, 2};
    if (bond->RxnParticipation >= 1 && bond->RxnParticipation <= 6)
        zvxsketch::Add<MDLSketchByte>(record, kSketch_Bond_rxncenter, kCenterCodes[bond->RxnParticipation]);
    return true;
}
