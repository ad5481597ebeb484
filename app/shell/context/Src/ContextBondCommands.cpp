// Bond kind, double-bond position, query topology, reaction centre and indicator commands.

#include "ContextCommands.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVObjectSet.h"
#include "ZVVariant.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"

#include <set>
#include <utility>

namespace contextmenu {

namespace {

// kEnabledUncached counts as enabled as well, so comparing a status with kEnabled alone would miss
// a case.
bool IsOn(EnableStatus status) { return status == kEnabled || status == kEnabledUncached; }

// Returns false and leaves id untouched for a command outside the cases, so callers must test the
// result before they use id.
bool BondSettingOf(CommandNumber command, ZVXDatumID& id)
{
    switch (command) {
    case 456:
        id = kZVXProp_ShowBondQuery;
        return true;
    case 457:
        id = kZVXProp_ShowBondRxn;
        return true;
    case 458:
        id = kZVXProp_ShowBondStereo;
        return true;
    case 2065:
        id = kZVXProp_ShowSequenceBonds;
        return true;
    default:
        return false;
    }
}

// Single-bond styles and query kinds: command to display code.
constexpr std::pair<CommandNumber, int> kSingleCodes[] = {
    {576, 1},  {577, 2},  {578, 3},  {579, 4},  {580, 6},  {581, 7},  {584, 9},
    {582, 10}, {583, 12}, {640, 14}, {641, 15}, {642, 17}, {643, 16},
};
// The values are bits of the display code rather than whole codes, and 592 is the double bond with
// none of them set. Since other bits can stand beside them, ItemOfBond masks them one at a time
// instead of comparing the full code.
constexpr std::pair<CommandNumber, int> kDoubleBits[] = {{592, 0}, {593, 0x10}, {594, 0x20}, {595, 0x04}, {596, 0x40}};

// The item a bond's kind shows as; 0 for none.
CommandNumber ItemOfBond(const ZVBond& bond)
{
    // Going through uint8_t keeps the code within 0 to 255, so a negative signed byte can't carry
    // sign bits into the comparisons and masks below.
    const int display = static_cast<std::uint8_t>(bond.GetType());
    switch (bond.GetOrder()) {
    case 1:
        switch (display) {
        case 1:
            return 576;
        case 2:
            return 577;
        case 3:
            return 578;
        case 4:
            return 579;
        case 6:
            return 580;
        // Codes 7 and 8 share an item, as 12 and 13 do below. ChangeBondTypes treats the same
        // pairs as one kind, so a bond drawn the other way round still shows its mark.
        case 7:
        case 8:
            return 581;
        case 9:
            return 584;
        case 10:
            return 582;
        case 12:
        case 13:
            return 583;
        case 14:
            return 640;
        case 15:
            return 641;
        case 16:
            return 643;
        case 17:
            return 642;
        default:
            return 0;
        }
    case 2:
        // The first bit found wins, so the order of these tests decides when several are set: 0x30
        // gives 594, not 593. Position bits are ignored here, so 0x18 still gives 593.
        if (display & 0x20)
            return 594;
        if (display & 0x10)
            return 593;
        if (display & 0x40)
            return 596;
        if (display & 0x04)
            return 595;
        return 592;
    case 3:
        return 608;
    case 4:
        return 624;
    default:
        return 0;
    }
}

// The position item a double bond shows as.
CommandNumber ItemOfPosition(const ZVBond& bond)
{
    const int display = static_cast<std::uint8_t>(bond.GetType());
    // The position bits 0x01 and 0x02 count only together with 0x08; without it the bond shows as
    // 656 whatever they hold.
    if ((display & 0x08) == 0)
        return 656;
    if (display & 0x02)
        return 658;
    const ZVObject::Point a = bond.GetAtom1()->GetPos();
    const ZVObject::Point b = bond.GetAtom2()->GetPos();
    // The differences are signed, so the result depends on which atom comes first: from (0,0) to
    // (10,30) it is steep because 30 > 10, while the reverse compares -30 > -10 and is not.
    // ContextBondPositionMenu has to use the same test, or the mark would land on a different item
    // from the one chosen.
    const bool steep = (b.y - a.y) > (b.x - a.x);
    // Bit 0x01 has no fixed side; it is read against steep. Item 657 is 0x09 on a steep bond and
    // 0x08 on any other, and 659 is the reverse.
    if (display & 0x01)
        return steep ? 657 : 659;
    return steep ? 659 : 657;
}

}  // namespace

EnableStatus EnableIfBondSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && !active->RefreshCachedBonds().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfAtomOrBondSelected(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    return active != nullptr && (!active->RefreshCachedAtoms().empty() || !active->RefreshCachedBonds().empty())
        ? kEnabled
        : kDisabled;
}

// Toggles one display setting on the selected bonds. A command that BondSettingOf doesn't know, or
// a selection without a page, changes nothing.
void ContextBondMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    ZVXDatumID id{};
    if (page == nullptr || !BondSettingOf(command, id))
        return;
    // A mark of 2 means the setting is on throughout, so the command turns it off. Marks 0 and 1
    // turn it on, which brings a mixed selection to one state with the first click.
    const bool on = CurrentMark(page, nullptr, command) != 2;
    // The loop walks its own set, so a refresh of the selection's cache during the edits can't
    // disturb the iteration.
    const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
    for (ZVBond* bond : bonds)
        bond->SetDrawSetting(id, ZVVariant(on));
    page->ModifiedLasso();
}

SelectionResult SelectIfBondShowingProperty(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    ZVXDatumID id{};
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr || !BondSettingOf(command, id))
        return {status, 0};
    // Collects the distinct values instead of counting bonds: {true} gives mark 2, {true, false}
    // gives 1, and {false} or an empty set gives 0. Bonds for which the setting isn't valid have
    // no say.
    std::set<bool> values;
    for (ZVBond* bond : active->RefreshCachedBonds())
        if (bond->ValidSetting(id))
            values.insert(bond->GetDrawSetting(id).AsBool());
    if (values == std::set<bool>{true})
        return {status, 2};
    return {status, values.size() == 2 ? 1 : 0};
}

// Applies one order and display code to the selected bonds, with two exceptions that preserve how
// a bond is already drawn.
void ChangeBondTypes(const ZvSelection& selection, int order, int display)
{
    // Pairs of single-bond styles that are the same kind drawn the other way round.
    static const std::set<std::pair<int, int>> kSameKind = {{4, 5}, {5, 4},  {7, 8},   {7, 11},
                                                            {8, 7}, {11, 7}, {12, 13}, {13, 12}};
    const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
    for (ZVBond* bond : bonds) {
        const int current = static_cast<std::uint8_t>(bond->GetType());
        int type = display;
        // The pair is {wanted, current}. Choosing 583 asks for 12, and a single bond that has 13
        // is left alone, so its drawn direction survives.
        if (order == 1 && bond->GetOrder() == 1 && kSameKind.count({display, current}) != 0)
            continue;
        // A double bond that already has the wanted bit keeps its full code, position included:
        // 593 asks for 0x10, and a bond with 0x1A stays 0x1A instead of dropping to 0x10. For 592
        // the mask is 0, so this never applies and the code becomes plain 0.
        if (order == 2 && (display & current) != 0)
            type = current;
        bond->SetTypeAndOrder(static_cast<std::int8_t>(type), static_cast<std::int8_t>(order), true);
    }
}

// Looks the command up as a single-bond style, then as a double-bond kind, then as 608 or 624,
// which use display code 1. An unlisted command does nothing.
void ContextBondTypeMenu(const ZvSelection& selection, CommandNumber command)
{
    for (const auto& [item, code] : kSingleCodes)
        if (item == command)
            return ChangeBondTypes(selection, 1, code);
    for (const auto& [item, bits] : kDoubleBits)
        if (item == command)
            return ChangeBondTypes(selection, 2, bits);
    if (command == 608)
        ChangeBondTypes(selection, 3, 1);
    else if (command == 624)
        ChangeBondTypes(selection, 4, 1);
}

SelectionResult SelectIfBondOfGivenTypeIsSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return {status, 0};
    int matching = 0;
    int other = 0;
    // The conditional yields a reference to one of the two counters, so a bond adds to exactly
    // one. A bond whose item is 0 counts as other and keeps the mark from being complete.
    for (ZVBond* bond : active->RefreshCachedBonds())
        ++(ItemOfBond(*bond) == command ? matching : other);
    return {status, Mark(matching, other)};
}

void ContextBondPositionMenu(const ZvSelection& selection, CommandNumber command)
{
    const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
    for (ZVBond* bond : bonds) {
        // Both atoms are needed for the steep test below, so a bond lacking either is skipped, as
        // are bonds that aren't double.
        if (bond->GetOrder() != 2 || bond->GetAtom1() == nullptr || bond->GetAtom2() == nullptr)
            continue;
        const int current = static_cast<std::uint8_t>(bond->GetType());
        const ZVObject::Point a = bond->GetAtom1()->GetPos();
        const ZVObject::Point b = bond->GetAtom2()->GetPos();
        const bool steep = (b.y - a.y) > (b.x - a.x);
        // Keeps the kind bits and drops the old position; 0x20 is put back further down. Item 656
        // adds nothing, so 0x1A becomes 0x10, which ItemOfPosition reads as 656.
        int display = current & (0x04 | 0x10 | 0x40);
        if (command == 657)
            display |= 0x08 | (steep ? 0x01 : 0);
        else if (command == 658)
            display |= 0x08 | 0x02;
        else if (command == 659)
            display |= 0x08 | (steep ? 0 : 0x01);
        display |= current & 0x20;
        // A bond already in the wanted position is left unmodified and isn't recorded as a new
        // object.
        if (display == current)
            continue;
        bond->SetTypeAndOrder(static_cast<std::int8_t>(display), bond->GetOrder(), false);
        if (Document* document = bond->GetPage() != nullptr ? bond->GetPage()->GetDocument() : nullptr) {
            document->NewObjects().clear();
            document->AddNewObject(bond);
        }
    }
}

EnableStatus EnableIfBondSelectedHasAPosition(EnableVisitor* visitor)
{
    // A disabled result is handed back as it is, so the order-2 search runs only when bonds are
    // selected.
    const EnableStatus bonds = visitor->TestCallback(EnableIfBondSelected);
    if (!IsOn(bonds))
        return bonds;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active != nullptr)
        for (ZVBond* bond : active->RefreshCachedBonds())
            if (bond->GetOrder() == 2)
                return kEnabled;
    return kDisabled;
}

SelectionResult SelectIfDoubleBondOfGivenAlignmentSelected(EnableVisitor* visitor, CommandNumber command,
                                                           EnableStatus status)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return {status, 0};
    int matching = 0;
    int other = 0;
    // Uses the same filter as ContextBondPositionMenu, so single bonds in a mixed selection don't
    // lower the mark, and ItemOfPosition can rely on both atoms.
    for (ZVBond* bond : active->RefreshCachedBonds())
        if (bond->GetOrder() == 2 && bond->GetAtom1() != nullptr && bond->GetAtom2() != nullptr)
            ++(ItemOfPosition(*bond) == command ? matching : other);
    return {status, Mark(matching, other)};
}

void ContextBondTopologyMenu(const ZvSelection& selection, CommandNumber command)
{
    // Two command ranges share this function: 720 to 723 set the topology and 736 to 743 the
    // reaction participation. The offset in the range is the stored value, so 722 means topology 2
    // and 737 means participation 1.
    const bool topology = command >= 720 && command <= 723;
    const bool centre = command >= 736 && command <= 743;
    if (!topology && !centre)
        return;
    const auto value = static_cast<std::int8_t>(command - (topology ? 720 : 736));
    const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
    for (ZVBond* bond : bonds) {
        if ((topology ? bond->GetTopology() : bond->GetReactionParticipation()) == value)
            continue;
        // The undo record is created from the bond before the setters run, since afterwards the
        // old value would be gone. Bonds that already hold the value are skipped above and get no
        // record.
        bond->UndoByObject(std::make_unique<UndoBondProperties>(bond));
        bond->Modified();
        if (topology)
            bond->SetTopology(value);
        else
            bond->SetReactionParticipation(value);
        bond->ChemistryChanged();
        bond->Modified();
        bond->Invalidate();
    }
    ModifiedLassoIfAny(selection.GetPage());
}

SelectionResult SelectIfGivenTopologySelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const bool topology = command >= 720 && command <= 723;
    const bool centre = command >= 736 && command <= 743;
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr || (!topology && !centre))
        return {status, 0};
    std::set<int> values;
    for (ZVBond* bond : active->RefreshCachedBonds())
        values.insert(topology ? bond->GetTopology() : bond->GetReactionParticipation());
    // Uses the same offsets as ContextBondTopologyMenu. With values {0, 2}, command 722 gives mark
    // 1, because 2 is present but not alone, and 721 gives 0.
    const int value = static_cast<int>(command) - (topology ? 720 : 736);
    if (values.count(value) == 0)
        return {status, 0};
    return {status, values.size() == 1 ? 2 : 1};
}

}  // namespace contextmenu
