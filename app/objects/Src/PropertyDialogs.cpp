/*
 * Runs three modal dialogs that show and edit the properties of the selected atoms, bonds and
 * brackets. Each constructor condenses the selection into one starting position per popup and
 * binds the controls to members. Item 1 reads the controls back and calls SetProps, item 3 only
 * resets the controls, and the document stays as it is until SetProps runs. SetProps visits the
 * selected objects one by one, skips those that would not change, and joins the bounds from before
 * and after each edit into one area to redraw. In the atom and bond dialogs a popup value of -1
 * means the objects differ, and SetProps then leaves that property alone.
 */
#include "PropertyDialogs.h"

#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "ChargeEffects.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "PasteAtomBondTable.h"
#include "ResourceStrings.h"
#include "SelectionChargeEffects.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVObjectTag.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvDialogService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace {

using Rect = qk::RectTemplate<double>;

constexpr int kChargeItem = 4;
constexpr int kRadicalItem = 5;
constexpr int kIsotopeItem = 7;
constexpr int kCountItem = 9;
constexpr int kCountPairItem = 10;
constexpr int kKindItem = 8;
constexpr int kFirstQueryItem = 11;
constexpr int kLastQueryItem = 19;

// An empty optional stands for "nothing yet", so the first rectangle is taken as it is. Starting
// from a zero rectangle would stretch the area to the page origin.
void Join(std::optional<Rect>& area, const Rect& r)
{
    if (!area) {
        area = r;
        return;
    }
    area->top = std::min(area->top, r.top);
    area->left = std::min(area->left, r.left);
    area->bottom = std::max(area->bottom, r.bottom);
    area->right = std::max(area->right, r.right);
}

// Redraws what changed and tells the page its lasso changed.
void Redraw(const ZvSelection& selection, const std::optional<Rect>& area)
{
    Page* page = selection.GetPage();
    // An area without width or height is skipped, as is the case where no object changed. The test
    // is written as a negated "greater than", so a NaN coordinate also ends here.
    if (!page || !area || !(area->right - area->left > 1e-10 && area->bottom - area->top > 1e-10))
        return;
    page->InvalWindow(*area);
    page->ModifiedLasso();
}

void NotifyDataChange(const ZvSelection& selection)
{
    if (Page* page = selection.GetPage())
        if (Document* document = page->GetDocument())
            document->CheckDataChange(false);
}

// Atoms of these two types take no part in the starting values or in SetProps, so the popups
// describe exactly the atoms that will be edited.
bool Eligible(const ZVAtom* atom)
{
    return atom->GetAtomType() != kAtomExternalConnection && atom->GetAtomType() != kAtomMultiCenter;
}

std::vector<ZVAtom*> EligibleAtoms(const ZvSelection& selection)
{
    std::vector<ZVAtom*> atoms;
    for (ZVAtom* atom : selection.RefreshCachedAtoms())
        if (Eligible(atom))
            atoms.push_back(atom);
    return atoms;
}

// The popup position of an atom's query property shown in the item (11 to 19).
int AtomPosition(const ZVAtom& atom, int item)
{
    const ZVAtom::QueryFields& q = atom.GetQueryFields();
    switch (item) {
    case 11:
        return q.implicitHydrogensAllowed ? 1 : 0;
    case 12:
        // The stored count starts at -1 while popup positions start at 0: -1 shows as position 0
        // and a count of 2 as position 3. SetOneProp takes the 1 off again.
        return q.ringBondCount + 1;
    case 13:
        return q.unsaturation;
    case 14:
        return q.reactionChange;
    case 15:
        return q.reactionStereo;
    case 16:
        return q.translation;
    case 17:
        return q.isotopicAbundance;
    case 18:
        return q.abnormalValence;
    default:
        // Types 0 and 1 share position 0, and 2, 3 and 4 become positions 1, 2 and 3. SetOneProp
        // maps a position p above 0 back to p + 1.
        return q.enhancedStereoType <= 1 ? 0 : q.enhancedStereoType - 1;
    }
}

// Indexed by item - kFirstQueryItem, so the order must follow the item numbers. Items 11 and 18
// use the same string list, 17.
const std::int16_t kAtomLists[] = {17, 18, 19, 20, 21, 22, 23, 17, 24};  // items 11 to 19

}  // namespace

// ================================ atoms ================================

AtomPropertiesDialog::AtomPropertiesDialog(const ZvSelection& selection)
    : CwModal(kAtomPropertiesDialogID)
    , m_selection(selection)
{
    const ZVObjectSet<ZVAtom*>& atoms = m_selection.RefreshCachedAtoms();
    // The charge, radical and isotope fields work only for exactly one selected atom whose values
    // ReadSingleAtom can express. Otherwise they are neither filled nor bound here, and
    // OnInitDialog hides them.
    m_singleAtom = atoms.size() == 1 && ReadSingleAtom(**atoms.begin());
    if (m_singleAtom) {
        AddString(kChargeItem, Rsrc_GetStringList(14));
        AddString(kRadicalItem, Rsrc_GetStringList(15));
        // The starting values are kept beside the bound ones. SetOneProp compares the two sets to
        // see whether the label has to change, and ApplyChargeRadicalAndIsotope counts from them.
        m_startChargePosition = m_chargePosition;
        m_startRadical = m_radical;
        m_startIsotope = m_isotope;
        AssignInt(kChargeItem, &m_chargePosition);
        AssignInt(kRadicalItem, &m_radical);
        AssignInt(kIsotopeItem, &m_isotope);
    }
    AddString(kKindItem, Rsrc_GetStringList(16));
    for (int item = kFirstQueryItem; item <= kLastQueryItem; ++item)
        AddString(item, Rsrc_GetStringList(kAtomLists[item - kFirstQueryItem]));
    InitSubstituents(m_kind, m_count);
    m_countEnabled = m_kind > 0;
    // With no stored kind, or with atoms that differ, the disabled count field shows the number of
    // bonds drawn at the first eligible atom.
    if (m_kind <= 0)
        m_count = GetNumSubstituentsDrawn();
    for (int item = kFirstQueryItem; item <= kLastQueryItem; ++item)
        m_popups[item - kFirstQueryItem] = InitialSelection(item);
    AssignInt(kKindItem, &m_kind);
    AssignInt(kCountItem, &m_count);
    SetLimits(kCountItem, 0, 15);
    AssignEnable(kCountItem, &m_countEnabled);
    AssignEnable(kCountPairItem, &m_countEnabled);
    for (int item = kFirstQueryItem; item <= kLastQueryItem; ++item)
        AssignInt(item, &m_popups[item - kFirstQueryItem]);
}

// Finds the element, charge, radical count and isotope of the atom, from its label if it has one
// and otherwise as a carbon with the charge and radical assigned to it. It returns false when the
// dialog could not show the result, and the members are written only after every check has passed.
bool AtomPropertiesDialog::ReadSingleAtom(ZVAtom& atom)
{
    int element = 6;
    int isotope = 0;
    int charge = 0;
    int radicals = 0;
    if (ZVText* label = atom.IsLabeled() ? atom.GetLabel() : nullptr) {
        LabelParser* parser = label->GetParser();
        if (parser == nullptr) {
            // Parsing here only serves to read the label, so undo is switched off for the length
            // of this block and opening the dialog leaves no undo entry.
            const UndoDisabler quiet(&atom);
            parser = ZvServices::TextObjects()->ParseLabel(*label, atom);
        }
        if (parser == nullptr || parser->Classify() != 1 || parser->GetAtomTable().empty())
            return false;
        const LabelAtomEntry& first = parser->GetAtomTable().front();
        element = first.element;
        isotope = first.isotope;
        charge = first.charge;
        radicals = first.radicals;
        if (element < 1)
            return false;
    } else {
        const ChargeEffects& effects = m_selection.GetChargeEffects();
        charge = effects.GetObjectCharge(&atom);
        radicals = Radical_ToNumber(effects.GetObjectRadical(&atom));
    }
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (table == nullptr || !table->IsValid(element) || ZvServices::TextObjects()->ElementSymbol(element).empty())
        return false;
    // The popups cover charges from -8 to 8 and up to two radicals. A charge is stored as charge +
    // 8, so -1 is position 7 and neutral is position 8, the one that item 3 selects.
    if (charge < -8 || charge > 8 || radicals > 2)
        return false;
    m_element = element;
    m_chargePosition = charge + 8;
    m_radical = radicals;
    m_isotope = isotope;
    return true;
}

// Reaches the wanted values in two stages. Charge and radical symbols assigned to the atom that
// work against the wanted values are removed first; if a difference remains, the label is rebuilt
// from the element symbol.
void AtomPropertiesDialog::ApplyChargeRadicalAndIsotope(ZVAtom& atom)
{
    const int wantedCharge = m_chargePosition - 8;
    int wantedRadical = m_radical;
    int charge = m_startChargePosition - 8;
    int radical = m_startRadical;
    const ChargeEffects& effects = m_selection.GetChargeEffects();
    std::vector<ZVSymbol*> doomed;
    for (ZVObject* object : m_selection.RefreshCachedAllSelectableObjects()) {
        auto* symbol = dynamic_cast<ZVSymbol*>(object);
        if (symbol == nullptr || effects.GetAssignedObject(symbol) != &atom)
            continue;
        // A symbol goes only while it still pulls the wrong way. From +2 to 0 with two plus
        // symbols, both are taken and charge counts down to 0; from +2 to +1 the second one stays.
        if (symbol->IsPlusCharge() && wantedCharge < charge) {
            --charge;
            wantedRadical += symbol->IsRadical() ? 1 : 0;
        } else if (symbol->IsMinusCharge() && wantedCharge > charge) {
            ++charge;
            wantedRadical += symbol->IsRadical() ? 1 : 0;
        } else if (symbol->IsRadical() && wantedRadical < radical) {
            --radical;
            wantedRadical += symbol->IsLonePair() ? 1 : 0;
        } else {
            continue;
        }
        // Symbols are collected here and deleted after the loop, so that deleting cannot disturb
        // the collection being walked.
        doomed.push_back(symbol);
    }
    for (ZVSymbol* symbol : doomed)
        symbol->Delete();
    // Often the removed symbols were enough: going from +1 to 0 by dropping a plus sign ends here
    // and leaves the atom's label untouched.
    if (wantedCharge == charge && wantedRadical == radical && m_isotope == m_startIsotope)
        return;

    // Remembered before the label is replaced and set again at the end, so the atom is still
    // selected afterwards.
    const bool lassoed = atom.IsAnythingLassoed();
    if (atom.IsLabeled())
        atom.SetType(1, 0);
    ZVText* label = atom.MakeLabel(nullptr);
    if (label == nullptr)
        return;
    // The text is cut down to the bare element symbol. Isotope, radical and charge are then
    // inserted again, and hydrogens are adjusted last, when the rest of the label is final.
    label->SetText(ZvServices::TextObjects()->ElementSymbol(m_element), true);
    // The new label is parsed to learn what charge and radicals the atom already has, and only the
    // difference is inserted. With +2 wanted and +1 parsed, a charge of +1 is added.
    int parsedCharge = 0;
    int parsedRadicals = 0;
    if (LabelParser* parser = ZvServices::TextObjects()->ParseLabel(*label, atom);
        parser && !parser->GetAtomTable().empty()) {
        parsedCharge = parser->GetAtomTable().front().charge;
        parsedRadicals = parser->GetAtomTable().front().radicals;
    }
    // The isotope goes in at the front; radical and charge go at the end, in that order. The text
    // size is read afresh for each, since the insertion before it may have made the text longer.
    if (m_isotope != 0)
        Label_InsertIsotope(label, m_isotope, 0);
    if (wantedRadical != parsedRadicals)
        Label_InsertRadical(label, Radical_FromNumber(wantedRadical - parsedRadicals),
                            static_cast<int>(label->GetText().size()));
    if (wantedCharge != parsedCharge)
        Label_InsertCharge(label, wantedCharge - parsedCharge, static_cast<int>(label->GetText().size()));
    atom.AdjustHydrogensInLabel(nullptr, 0, &m_selection);
    if (lassoed)
        atom.SetLassoed(true);
}

void AtomPropertiesDialog::OnInitDialog()
{
    CwModal::OnInitDialog();
    if (m_singleAtom) {
        // Zero stands for "no isotope given" and is shown as an empty field.
        if (GetItemText(kIsotopeItem) == "0")
            SetItemText(kIsotopeItem, "");
        return;
    }
    // Measured before the loop, because the loop moves both items. If the bottoms are at 120 and
    // 60, every item moves up by 60 and the window loses the same height, closing the gap left by
    // the hidden items 4 to 7.
    const long shift = GetItemCurRect(kKindItem).bottom - GetItemCurRect(4).bottom;
    for (int item = 1; item < GetLastAtomPropItem(); ++item) {
        const LongRect r = GetItemCurRect(item);
        MoveItem(item, r.left, r.top - shift);
    }
    long width = 0;
    long height = 0;
    GetClientSize(width, height);
    SetClientSize(width, height - shift, false);
    for (int item = 4; item <= 7; ++item)
        Show(item, false);
    ShowAtomProp();
}

// Kind 0 has no count, so the count field and its partner item are switched off together. The
// controls are set directly; m_kind and m_count follow at the next GetAssigns.
void AtomPropertiesDialog::SetSubstituents(int kind, int count)
{
    m_countEnabled = kind != 0;
    Enable(kCountItem, m_countEnabled);
    Enable(kCountPairItem, m_countEnabled);
    EnableAtomProp();
    SetItemInt(kCountItem, count);
    ListSetSelect(kKindItem, kind);
}

int AtomPropertiesDialog::GetNumSubstituentsDrawn() const
{
    const std::vector<ZVAtom*> atoms = EligibleAtoms(m_selection);
    if (atoms.empty())
        return 1;
    return static_cast<int>(atoms.front()->GetBonds().size());
}

// Gives the kind and count shared by all eligible atoms. A kind of -1 means that they differ or
// that there are none, and a difference in the count alone is enough for it.
void AtomPropertiesDialog::InitSubstituents(int& kind, int& count) const
{
    kind = -1;
    count = 0;
    bool first = true;
    for (const ZVAtom* atom : EligibleAtoms(m_selection)) {
        const ZVAtom::QueryFields& q = atom->GetQueryFields();
        if (first) {
            kind = q.substituentKind;
            count = q.substituentCount;
            first = false;
        } else if (q.substituentKind != kind || q.substituentCount != count) {
            kind = -1;
            return;
        }
    }
}

// Returns the common position, -1 as soon as two atoms differ, or -2 if no atom is eligible. The
// -2 never reaches an atom, because SetProps skips the same atoms.
int AtomPropertiesDialog::InitialSelection(int item) const
{
    int shared = -2;
    for (const ZVAtom* atom : EligibleAtoms(m_selection)) {
        const int position = AtomPosition(*atom, item);
        if (shared == -2)
            shared = position;
        else if (shared != position)
            return -1;
    }
    return shared;
}

void AtomPropertiesDialog::OnItemHit(int item)
{
    if (item == 1) {
        GetAssigns();
        if (IsInputCorrect(true) && WithinLimits(kCountItem, m_count))
            SetProps();
    } else if (item == 3) {
        if (m_singleAtom) {
            ListSetSelect(kChargeItem, 8);
            ListSetSelect(kRadicalItem, 0);
            SetItemText(kIsotopeItem, "");
        }
        SetSubstituents(0, 0);
        // Item 11 is reset to position 1, hydrogens allowed, whereas position 0 is the neutral
        // choice of the other query items.
        ListSetSelect(kFirstQueryItem, 1);
        for (int i = kFirstQueryItem + 1; i <= kLastQueryItem; ++i)
            ListSetSelect(i, 0);
    } else if (item == kKindItem) {
        SetSubstituents(ListGetSelect(kKindItem), GetItemInt(kCountItem));
    }
    CwModal::OnItemHit(item);
    NotifyDataChange(m_selection);
}

void AtomPropertiesDialog::SetProps()
{
    GetAssigns();
    std::optional<Rect> area;
    // Works on a copy of the set, since editing an atom may cause the cached set to be rebuilt
    // while the loop is running.
    const std::vector<ZVAtom*> atoms(m_selection.RefreshCachedAtoms().begin(), m_selection.RefreshCachedAtoms().end());
    for (ZVAtom* atom : atoms) {
        if (!Eligible(atom))
            continue;
        const Rect before = atom->GetBounds();
        if (SetOneProp(*atom)) {
            atom->Validate();
            Join(area, before);
            Join(area, atom->GetBounds());
        }
    }
    Redraw(m_selection, area);
}

// Builds the wanted fields in a copy and compares before touching the atom, so an atom that
// already matches gets no undo entry and no redraw. Returns whether anything was changed.
bool AtomPropertiesDialog::SetOneProp(ZVAtom& atom)
{
    const ZVAtom::QueryFields& own = atom.GetQueryFields();
    ZVAtom::QueryFields wanted = own;
    if (m_kind != -1) {
        wanted.substituentKind = m_kind;
        wanted.substituentCount = static_cast<std::int8_t>(m_count);
    }
    auto pick = [&](int item) { return m_popups[item - kFirstQueryItem]; };
    // Position -1 leaves the atom's own value standing, so a mixed selection can be edited in one
    // property without levelling the others. The offset turns a position back into the stored
    // value.
    auto take = [&](int item, std::int8_t& field, int offset) {
        if (pick(item) != -1)
            field = static_cast<std::int8_t>(pick(item) + offset);
    };
    if (pick(11) != -1)
        wanted.implicitHydrogensAllowed = pick(11) != 0;
    take(12, wanted.ringBondCount, -1);
    take(13, wanted.unsaturation, 0);
    take(14, wanted.reactionChange, 0);
    take(15, wanted.reactionStereo, 0);
    take(16, wanted.translation, 0);
    take(17, wanted.isotopicAbundance, 0);
    take(18, wanted.abnormalValence, 0);
    if (pick(19) != -1)
        wanted.enhancedStereoType = pick(19) == 0 ? 0 : pick(19) + 1;
    const bool labelChanges = m_singleAtom &&
        (m_chargePosition != m_startChargePosition || m_radical != m_startRadical || m_isotope != m_startIsotope);
    // The comparison has to come before the fields are written: own refers to the atom's live
    // fields and would equal wanted afterwards.
    if (wanted == own && !labelChanges)
        return false;

    atom.UndoByObject(std::make_unique<UndoAtomProperties>(&atom));
    atom.QueryFieldsForEdit() = wanted;
    const std::int32_t type = wanted.enhancedStereoType;
    if (type == 3 || type == 4) {
        // One new group for all the selected atoms: the first number no other atom of the
        // page of the same type uses.
        std::set<int> used;
        if (Page* page = atom.GetPage())
            for (ZVObject* object : page->GetObjects())
                if (auto* other = dynamic_cast<ZVAtom*>(object))
                    if (m_selection.RefreshCachedAtoms().count(other) == 0 &&
                        other->GetQueryFields().enhancedStereoType == type)
                        used.insert(other->GetQueryFields().enhancedStereoGroup);
        int group = 1;
        // Takes the lowest gap, not the highest number plus one: with 1, 2 and 4 in use, the group
        // becomes 3.
        while (used.count(group) != 0)
            ++group;
        atom.QueryFieldsForEdit().enhancedStereoGroup = static_cast<std::int16_t>(group);
    }
    ZvServices::Dialogs()->CheckAtomProperties(atom);
    if (labelChanges)
        ApplyChargeRadicalAndIsotope(atom);
    atom.ChemistryChanged();
    atom.Invalidate();
    return true;
}

// ================================ bonds ================================

BondPropertiesDialog::BondPropertiesDialog(const ZvSelection& selection)
    : CwModal(kBondPropertiesDialogID)
    , m_selection(selection)
{
    AddString(4, Rsrc_GetStringList(27));
    AddString(5, Rsrc_GetStringList(28));
    AddString(6, Rsrc_GetStringList(29));
    for (int item = 4; item <= 6; ++item) {
        m_popups[item - 4] = InitialSelection(item);
        AssignInt(item, &m_popups[item - 4]);
    }
}

// Maps a bond to its position in the first popup. Single bonds use positions 0 to 8 and 16 to 19,
// double bonds 9 to 13, orders 3 and 4 use 14 and 15. Pairs of codes such as 4 and 5 share one
// position, so the direction is lost here and SBondOfPosition has to recover it.
int BondPropertiesDialog::SPositionOfBond(const ZVBond& bond)
{
    const int display = static_cast<std::uint8_t>(bond.GetType());
    switch (bond.GetOrder()) {
    case 1:
        switch (display) {
        case 1:
        case 2:
        case 3:
            return display - 1;
        case 4:
        case 5:
            return 3;
        case 6:
            return 4;
        case 7:
        case 8:
            return 5;
        case 9:
            return 6;
        case 10:
        case 11:
            return 7;
        case 12:
        case 13:
            return 8;
        case 14:
        case 15:
        case 16:
        case 17:
            return display + 2;
        default:
            return 0;
        }
    case 2:
        // The display value of a double bond is a set of bits. The first one found decides the
        // position, and with none of the four set it is 9.
        if (display & 0x20)
            return 10;
        if (display & 0x10)
            return 11;
        if (display & 0x40)
            return 12;
        if (display & 0x04)
            return 13;
        return 9;
    case 3:
        return 14;
    case 4:
        return 15;
    default:
        return 0;
    }
}

// The reverse of SPositionOfBond. It also needs the present bond, because a position alone tells
// neither the direction of a wedge nor the low bits of a double bond.
void BondPropertiesDialog::SBondOfPosition(int position, const ZVBond& bond, std::int8_t& order, std::int8_t& display)
{
    const int own = static_cast<std::uint8_t>(bond.GetType());
    const bool single = bond.GetOrder() == 1;
    // A wedge keeps the direction it already has.
    auto kept = [&](int code, int other) { return static_cast<std::int8_t>(single && own == other ? other : code); };
    // Keeps the three bits that the popup does not show. A double bond with 0x21 that is set to
    // position 11 becomes 0x11: the 0x01 stays and 0x20 gives way to 0x10.
    const int positionBits = bond.GetOrder() == 2 ? own & 0x0B : 0;
    order = 1;
    switch (position) {
    case 0:
    case 1:
    case 2:
        display = static_cast<std::int8_t>(position + 1);
        return;
    case 3:
        display = kept(4, 5);
        return;
    case 4:
        display = 6;
        return;
    case 5:
        display = kept(7, 8);
        return;
    case 6:
        display = 9;
        return;
    case 7:
        display = kept(10, 11);
        return;
    case 8:
        display = kept(12, 13);
        return;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13: {
        static constexpr int kBits[] = {0, 0x20, 0x10, 0x40, 0x04};
        order = 2;
        display = static_cast<std::int8_t>(positionBits + kBits[position - 9]);
        return;
    }
    case 14:
        order = 3;
        display = 0;
        return;
    case 15:
        order = 4;
        display = 0;
        return;
    case 16:
    case 17:
    case 18:
    case 19:
        display = static_cast<std::int8_t>(position - 2);
        return;
    default:
        display = 1;
    }
}

// The second and third popups use the stored topology and reaction value directly as position;
// only the first needs a mapping. As for atoms, -1 means different and -2 means no bonds.
int BondPropertiesDialog::InitialSelection(int item) const
{
    int shared = -2;
    for (const ZVBond* bond : m_selection.RefreshCachedBonds()) {
        const int position = item == 4 ? SPositionOfBond(*bond)
            : item == 5                ? bond->GetTopology()
                                       : bond->GetReactionParticipation();
        if (shared == -2)
            shared = position;
        else if (shared != position)
            return -1;
    }
    return shared;
}

void BondPropertiesDialog::OnItemHit(int item)
{
    if (item == 1) {
        GetAssigns();
        if (IsInputCorrect(true))
            SetProps();
    } else if (item == 3) {
        for (int i = 4; i <= 6; ++i)
            ListSetSelect(i, 0);
    }
    CwModal::OnItemHit(item);
    NotifyDataChange(m_selection);
}

void BondPropertiesDialog::SetProps()
{
    GetAssigns();
    std::optional<Rect> area;
    const std::vector<ZVBond*> bonds(m_selection.RefreshCachedBonds().begin(), m_selection.RefreshCachedBonds().end());
    for (ZVBond* bond : bonds) {
        std::int8_t order = bond->GetOrder();
        std::int8_t display = bond->GetType();
        if (m_popups[0] != -1)
            SBondOfPosition(m_popups[0], *bond, order, display);
        const std::int8_t topology = m_popups[1] != -1 ? static_cast<std::int8_t>(m_popups[1]) : bond->GetTopology();
        std::int8_t centre = bond->GetReactionParticipation();
        // Only positions 1 to 7 are stored as they are; any other choice is written as 0.
        if (m_popups[2] != -1)
            centre = static_cast<std::int8_t>(m_popups[2] >= 1 && m_popups[2] <= 7 ? m_popups[2] : 0);
        const bool external = (bond->GetAtom1() && bond->GetAtom1()->GetAtomType() == kAtomExternalConnection) ||
            (bond->GetAtom2() && bond->GetAtom2()->GetAtomType() == kAtomExternalConnection);
        const bool displayChanges = display != bond->GetType();
        // For a bond that ends in an external connection atom, a different order does not count as
        // a change by itself.
        const bool orderChanges = order != bond->GetOrder() && !external;
        if (!displayChanges && !orderChanges && topology == bond->GetTopology() &&
            centre == bond->GetReactionParticipation())
            continue;
        // The old bounds and the undo record must both be taken before the bond is modified, or
        // the old place would not be redrawn and undo would hold the new values.
        const Rect before = bond->GetBounds();
        bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
        if (displayChanges || orderChanges)
            bond->SetTypeAndOrder(display, order, true);
        bond->SetTopology(topology);
        bond->SetReactionParticipation(centre);
        for (ZVAtom* end : {bond->GetAtom1(), bond->GetAtom2()})
            if (end)
                end->InvalAlphaBonds();
        Join(area, before);
        Join(area, bond->GetBounds());
    }
    Redraw(m_selection, area);
}

// ================================ brackets ================================

namespace {

// The index is the popup position and the value is the usage. Positions 2, 15 and 16 give usages
// 13, 16 and 3, the three that carry a text, so the position constants below must move with the
// table.
constexpr int kUsageByPosition[] = {0, 18, 13, 6, 7, 9, 8, 10, 17, 11, 5, 15, 14, 12, 4, 16, 3};
constexpr int kUsagePositions = 17;
constexpr int kComponentPosition = 2;
constexpr int kMultiplePosition = 15;
constexpr int kSRUPosition = 16;

std::vector<ZVBracketObject*> SelectedBrackets(const ZvSelection& selection)
{
    std::vector<ZVBracketObject*> brackets;
    for (ZVBracket* bracket : selection.RefreshCachedBrackets())
        if (auto* object = dynamic_cast<ZVBracketObject*>(bracket))
            brackets.push_back(object);
    return brackets;
}

// Returns the first tag with this name, or null if the bracket has none; both callers check for
// that.
ZVObjectTag* UsageTag(const ZVBracketObject& bracket)
{
    for (ZVObjectTag* tag : bracket.GetTags())
        if (tag->GetName() == "bracketusage")
            return tag;
    return nullptr;
}

}  // namespace

int BracketPropertiesDialog::SUsageOfPosition(int position)
{
    return position >= 0 && position < kUsagePositions ? kUsageByPosition[position] : 0;
}

int BracketPropertiesDialog::SPositionOfUsage(int usage)
{
    for (int i = 0; i < kUsagePositions; ++i)
        if (kUsageByPosition[i] == usage)
            return i;
    return -1;
}

BracketPropertiesDialog::BracketPropertiesDialog(const ZvSelection& selection)
    : CwModal(kBracketPropertiesDialogID)
    , m_selection(selection)
{
    AddString(4, Rsrc_GetStringList(30));
    AddString(5, Rsrc_GetStringList(31));
    AddString(6, Rsrc_GetStringList(32));
    for (int item = 4; item <= 6; ++item) {
        m_popups[item - 4] = InitialSelection(item);
        AssignInt(item, &m_popups[item - 4]);
    }
    AssignInt(8, &m_component);
    AssignInt(10, &m_repeat);
}

// Returns -1 when no bracket is selected and 0 when the brackets differ, unlike the atom and bond
// dialogs, where -1 stands for a difference.
int BracketPropertiesDialog::InitialSelection(int item) const
{
    int shared = -1;
    for (const ZVBracketObject* bracket : SelectedBrackets(m_selection)) {
        const int position = item == 4 ? SPositionOfUsage(bracket->GetUsage())
            : item == 5                ? static_cast<int>(bracket->GetRepeatPattern())
                                       : static_cast<int>(bracket->GetFlipType());
        if (shared == -1)
            shared = position;
        else if (shared != position)
            return 0;
    }
    return shared;
}

void BracketPropertiesDialog::OnInitDialog()
{
    CwModal::OnInitDialog();
    for (int item = 8; item <= 11; ++item)
        Show(item, false);
    UpdateEditBox();
    // The flip type applies only to brackets whose group is crossed by exactly two bonds. They are
    // remembered here, and SetProps sets the flip type on no others.
    BracketAnalyzer analyzer(m_selection);
    for (const auto& analysed : analyzer.Brackets())
        if (analysed->group != nullptr && analysed->group->crossingBonds.size() == 2)
            m_flippable.insert(analysed->bracket);
    Enable(6, !m_flippable.empty());
    EnableAtomProp();

    // One distinct text per usage fills its field; several leave it empty.
    std::set<std::string> texts[3];
    for (const ZVBracketObject* bracket : SelectedBrackets(m_selection)) {
        const ZVObjectTag* tag = UsageTag(*bracket);
        if (tag == nullptr)
            continue;
        const std::string& text = tag->GetText();
        switch (bracket->GetUsage()) {
        case kZVXBracketUsage_Component:
            // A component text is stored with a leading letter, so "c3" is shown as "3", and
            // SetProps puts the "c" back. The check for an empty text is needed because substr(1)
            // would throw on it.
            texts[0].insert(text.empty() ? text : text.substr(1));
            break;
        case kZVXBracketUsage_MultipleGroup:
            texts[1].insert(text);
            break;
        case kZVXBracketUsage_SRU:
            texts[2].insert(text);
            break;
        default:
            break;
        }
    }
    const int fields[] = {8, 10, 12};
    for (int i = 0; i < 3; ++i)
        if (!texts[i].empty())
            SetItemText(fields[i], texts[i].size() == 1 ? *texts[i].begin() : std::string());
}

// Shows the one text field that fits the usage, and hides all three for other usages. It asks the
// list itself, since m_popups is only brought up to date by GetAssigns.
void BracketPropertiesDialog::UpdateEditBox()
{
    const int usage = ListGetSelect(4);
    Show(7, usage == kComponentPosition);
    Show(8, usage == kComponentPosition);
    Show(9, usage == kMultiplePosition);
    Show(10, usage == kMultiplePosition);
    Show(11, usage == kSRUPosition);
    Show(12, usage == kSRUPosition);
    ShowAtomProp();
}

void BracketPropertiesDialog::OnItemChanged(int item)
{
    CwModal::OnItemChanged(item);
    if (item == 4)
        UpdateEditBox();
}

void BracketPropertiesDialog::OnItemHit(int item)
{
    if (item == 1) {
        GetAssigns();
        if (IsInputCorrect(true))
            SetProps();
    } else if (item == 3) {
        for (int i = 4; i <= 6; ++i)
            ListSetSelect(i, 0);
        // After the reset the usage is position 0, which has no text field, so the fields are
        // hidden here explicitly.
        UpdateEditBox();
    } else if (item != 2)
        OnItemChanged(item);
    CwModal::OnItemHit(item);
    NotifyDataChange(m_selection);
}

void BracketPropertiesDialog::SetProps()
{
    GetAssigns();
    const int usage = m_popups[0] != -1 ? SUsageOfPosition(m_popups[0]) : -1;
    const std::string component = GetItemText(8);
    const std::string repeat = GetItemText(10);
    const std::string unit = GetItemText(12);
    std::optional<Rect> area;
    for (ZVBracketObject* bracket : SelectedBrackets(m_selection)) {
        // Usages 3, 13 and 16 count as a change even if the bracket already has them, because the
        // user may have edited only the text.
        const bool usageChanges =
            usage != -1 && (usage != bracket->GetUsage() || usage == 3 || usage == 13 || usage == 16);
        const bool patternChanges = m_popups[1] != -1 && m_popups[1] != bracket->GetRepeatPattern();
        const bool flipChanges = m_popups[2] != -1 && m_popups[2] != bracket->GetFlipType();
        if (!usageChanges && !patternChanges && !flipChanges)
            continue;
        const Rect before = bracket->GetBounds();
        if (usageChanges) {
            bracket->SetBracketUsage(static_cast<ZVXBracketUsage>(usage));
            bracket->Validate();
            std::string text;
            if (usage == 3)
                text = unit;
            else if (usage == 16)
                text = repeat;
            else if (usage == 13 && !component.empty() && component != "0")
                text = "c" + component;
            // The tag is looked up only after the usage has been set and the bracket validated. An
            // empty text leaves the tag as it is, as does a component of "0"; a component of "2"
            // is written as "c2".
            if (!text.empty())
                if (ZVObjectTag* tag = UsageTag(*bracket))
                    tag->SetText(text, true);
            bracket->ChemistryChanged();
        }
        if (m_popups[1] != -1)
            bracket->SetPolymerRepeatPattern(static_cast<ZVXPolymerRepeatPattern>(m_popups[1]), true);
        if (m_popups[2] != -1 && m_flippable.count(bracket) != 0)
            bracket->SetPolymerFlipType(static_cast<ZVXPolymerFlipType>(m_popups[2]), true);
        Join(area, before);
        Join(area, bracket->GetBounds());
        bracket->Invalidate();
    }
    Redraw(m_selection, area);
}

// ================================ running them ================================

namespace {

template <class Dialog>
CommandStatus Run(const ZvSelection& selection)
{
    // The dialog lives on the stack for the whole of DoModal, which keeps the members bound by
    // address valid while the controls use them. Without a page it runs with a null document.
    Dialog dialog(selection);
    Page* page = selection.GetPage();
    return dialog.DoModal(page ? page->GetDocument() : nullptr, 0);
}

}  // namespace

CommandStatus DoAtomPropertiesDialog(const ZvSelection& selection) { return Run<AtomPropertiesDialog>(selection); }
CommandStatus DoBondPropertiesDialog(const ZvSelection& selection) { return Run<BondPropertiesDialog>(selection); }
CommandStatus DoBracketPropertiesDialog(const ZvSelection& selection)
{
    return Run<BracketPropertiesDialog>(selection);
}
