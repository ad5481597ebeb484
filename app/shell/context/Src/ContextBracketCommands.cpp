// Bracket shapes, polymer usages, repeat patterns and flip types from the bracket menu.

#include "ContextCommands.h"

#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "ZVObjectTag.h"
#include "ZvSelection.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace contextmenu {

namespace {

// Names the tag that ContextBracketUsageMenu checks for editability and then selects.
constexpr const char* kUsageTag = "bracketusage";

struct UsageCommand {
    CommandNumber command;
    ZVXBracketUsage usage;
};

// Read in both directions: ContextBracketUsageMenu goes from command to usage, and UsageCommandOf
// goes back for the menu mark. One row per pair keeps the two in step, so a new usage needs just
// one entry here.
constexpr UsageCommand kUsages[] = {
    {1072, kZVXBracketUsage_Unspecified},      {1088, kZVXBracketUsage_SRU},
    {1086, kZVXBracketUsage_Monomer},          {1082, kZVXBracketUsage_Mer},
    {1075, kZVXBracketUsage_Copolymer},        {1076, kZVXBracketUsage_CopolymerAlternating},
    {1078, kZVXBracketUsage_CopolymerRandom},  {1077, kZVXBracketUsage_CopolymerBlock},
    {1079, kZVXBracketUsage_Crosslink},        {1081, kZVXBracketUsage_Graft},
    {1085, kZVXBracketUsage_Modification},     {1074, kZVXBracketUsage_Component},
    {1084, kZVXBracketUsage_MixtureUnordered}, {1083, kZVXBracketUsage_MixtureOrdered},
    {1087, kZVXBracketUsage_MultipleGroup},    {1080, kZVXBracketUsage_Generic},
    {1073, kZVXBracketUsage_Anypolymer},
};

CommandNumber UsageCommandOf(ZVXBracketUsage usage)
{
    for (const UsageCommand& entry : kUsages)
        if (entry.usage == usage)
            return entry.command;
    // A usage without a row gives 0, which matches no row's command, so such a bracket counts as
    // not matching in MarkOfBrackets.
    return 0;
}

std::vector<ZVBracketObject*> SelectedBrackets(const ZvSelection& selection)
{
    std::vector<ZVBracketObject*> brackets;
    // Brackets for which ZVBracketObject::Of gives null are left out, so callers can use the
    // returned pointers without a check.
    for (ZVBracket* bracket : selection.RefreshCachedBrackets())
        if (ZVBracketObject* object = ZVBracketObject::Of(bracket))
            brackets.push_back(object);
    return brackets;
}

// The brackets of the page's analysis that two bonds cross and that the selection holds.
std::vector<ZVBracketObject*> FlippableBrackets(const ZvSelection& selection)
{
    std::vector<ZVBracketObject*> brackets;
    Page* page = selection.GetPage();
    if (page == nullptr)
        return brackets;
    const std::vector<ZVBracketObject*> selected = SelectedBrackets(selection);
    // The analysis covers the page's objects as a whole, not just the selection, so the result is
    // narrowed to selected brackets afterwards.
    const BracketAnalyzer analysis(page->AllObjects());
    for (const std::unique_ptr<AnalysedBracket>& analysed : analysis.Brackets()) {
        // The analysis exposes its brackets as const, but ContextFlipTypeMenu has to change them.
        // The pointer is to the bracket itself, not to the analysis entry, so it doesn't depend on
        // the local analyzer that ends with this function.
        auto* bracket = const_cast<ZVBracketObject*>(analysed->bracket);
        // Needs exactly two crossing bonds; one or three rule the bracket out. The second search
        // keeps a bracket that the analysis lists twice from being returned, and so changed,
        // twice.
        if (analysed->crossingBonds.size() == 2 &&
            std::find(selected.begin(), selected.end(), bracket) != selected.end() &&
            std::find(brackets.begin(), brackets.end(), bracket) == brackets.end())
            brackets.push_back(bracket);
    }
    return brackets;
}

// 0 when no selected bracket's value gives the item, 2 when all do, 1 when some do.
template <class Command>
SelectionResult MarkOfBrackets(EnableVisitor* visitor, CommandNumber item, EnableStatus status, Command commandOf)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return {status, 0};
    int matching = 0;
    int other = 0;
    for (const ZVBracketObject* bracket : SelectedBrackets(*active))
        ++(commandOf(*bracket) == item ? matching : other);
    return {status, Mark(matching, other)};
}

}  // namespace

void ContextBracketMenu(const ZvSelection& selection, CommandNumber command)
{
    // Any command other than 1057 and 1058 means square. SelectIfBracketOfTypeSelected maps
    // commands the same way, and the two must agree for the mark to follow the choice.
    const ZVXBracketType type = command == 1057 ? kZVXBracketType_Round
        : command == 1058                       ? kZVXBracketType_Curly
                                                : kZVXBracketType_Square;
    for (ZVBracketObject* bracket : SelectedBrackets(selection))
        bracket->SetType(type);
    ModifiedLassoIfAny(selection.GetPage());
}

SelectionResult SelectIfBracketOfTypeSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr)
        return {status, 0};
    const ZVXBracketType wanted = command == 1057 ? kZVXBracketType_Round
        : command == 1058                         ? kZVXBracketType_Curly
                                                  : kZVXBracketType_Square;
    std::set<ZVXBracketType> present;
    for (const ZVBracketObject* bracket : SelectedBrackets(*active)) {
        const ZVXBracketType type = bracket->GetBracketType();
        // Other bracket types are ignored rather than counted as different, so a square bracket
        // next to one of another type still gives square the full mark 2. Square next to round
        // gives 1 for both.
        if (type == kZVXBracketType_Square || type == kZVXBracketType_Round || type == kZVXBracketType_Curly)
            present.insert(type);
    }
    if (present.count(wanted) == 0)
        return {status, 0};
    return {status, present.size() == 1 ? 2 : 1};
}

void ContextBracketUsageMenu(const ZvSelection& selection, CommandNumber command)
{
    Page* page = selection.GetPage();
    if (page != nullptr)
        page->ModifiedLasso();
    // A command that isn't in the table leaves this default, so the brackets are set to
    // unspecified.
    ZVXBracketUsage usage = kZVXBracketUsage_Unspecified;
    for (const UsageCommand& entry : kUsages)
        if (entry.command == command)
            usage = entry.usage;
    const std::vector<ZVBracketObject*> brackets = SelectedBrackets(selection);
    for (ZVBracketObject* bracket : brackets)
        bracket->SetBracketUsage(usage);
    // One bracket with a usage the user names: the usage tag takes the typing next.
    if (brackets.size() == 1 && brackets.front()->IsEditableTag(kUsageTag)) {
        brackets.front()->Validate();
        if (ZVObjectTag* tag = brackets.front()->GetTag(kUsageTag))
            tag->Select();
        return;
    }
    ModifiedLassoIfAny(page);
}

SelectionResult SelectIfGivenBracketUsageSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    return MarkOfBrackets(visitor, command, status,
                          [](const ZVBracketObject& bracket) { return UsageCommandOf(bracket.GetUsage()); });
}

void ContextRepeatPatternMenu(const ZvSelection& selection, CommandNumber command)
{
    // The offset from 1104 is the pattern, so 1105 gives 1. An offset outside the enum range
    // changes no bracket, though the page is still notified.
    const auto pattern = static_cast<ZVXPolymerRepeatPattern>(command - 1104);
    if (pattern >= kZVXPolymerRepeatPattern_HeadToTail && pattern <= kZVXPolymerRepeatPattern_EitherUnknown)
        for (ZVBracketObject* bracket : SelectedBrackets(selection))
            bracket->SetPolymerRepeatPattern(pattern, false);
    ModifiedLassoIfAny(selection.GetPage());
}

SelectionResult SelectIfGivenRepeatPatternSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    return MarkOfBrackets(visitor, command, status, [](const ZVBracketObject& bracket) -> CommandNumber {
        // Inverse of the offset in ContextRepeatPatternMenu: patterns 0 to 2 become 1104 to 1106,
        // and any other value becomes 0, which shows no item as chosen.
        const int pattern = bracket.GetRepeatPattern();
        return pattern >= 0 && pattern <= 2 ? static_cast<CommandNumber>(1104 + pattern) : 0;
    });
}

void ContextFlipTypeMenu(const ZvSelection& selection, CommandNumber command)
{
    const auto flip = static_cast<ZVXPolymerFlipType>(command - 1120);
    // Offsets 0 to 2 from 1120 are accepted. The change goes through FlippableBrackets, so
    // selected brackets without two crossing bonds keep their flip type.
    if (flip >= 0 && flip <= 2)
        for (ZVBracketObject* bracket : FlippableBrackets(selection))
            bracket->SetPolymerFlipType(flip, false);
    ModifiedLassoIfAny(selection.GetPage());
}

SelectionResult SelectIfGivenFlipTypeSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    // Counts all selected brackets, including those ContextFlipTypeMenu passes over. One bracket
    // at flip 1 and another that can't be flipped at 0 therefore give item 1121 the partial mark.
    return MarkOfBrackets(visitor, command, status, [](const ZVBracketObject& bracket) -> CommandNumber {
        const int flip = bracket.GetFlipType();
        return flip >= 0 && flip <= 2 ? static_cast<CommandNumber>(1120 + flip) : 0;
    });
}

// Uses the same search as ContextFlipTypeMenu, so the items are enabled exactly when that search
// finds a bracket to change. It repeats the bracket analysis of the page at every call.
EnableStatus EnableIfBracketsWith2CrossingBonds(EnableVisitor* visitor)
{
    const ZvSelection* active = visitor->GetActiveSelection(true);
    if (active == nullptr || visitor->GetPage() == nullptr)
        return kDisabled;
    return FlippableBrackets(*active).empty() ? kDisabled : kEnabled;
}

}  // namespace contextmenu
