// Bracketed groups in the exchange tree: the atoms inside, the usage of their brackets with its
// repeat count, component order or repeat-unit label, and the bonds crossing each bracket.

#include "ZVXWriter.h"

#include "BracketedGroup.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectTag.h"
#include "ZvGraphicService.h"
#include "ZvServices.h"

#include "ZVXBracketedGroup.h"
#include "ZVXPage.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr std::int32_t kUsageSRU = 3;
constexpr std::int32_t kUsageComponent = 13;
constexpr std::int32_t kUsageMultipleGroup = 16;

}  // namespace

// Ids come from the shared counter by pre-increment, so nextID holds the last id used, and the
// order of the steps below fixes the numbering. From nextID 10, a group with one bracket crossed
// by one bond takes 11, its attachment 12, the crossing bond 13, and a first nested group 14.
std::unique_ptr<ZVXBracketedGroup> WriteOneBracketedGroup(const BracketedGroup& group, std::int32_t& nextID)
{
    auto node = std::make_unique<ZVXBracketedGroup>(++nextID);
    for (const ZVAtom* atom : group.InsideAtoms())
        node->BracketedObjectIDs.push_back(atom->GetID());
    // Sorting makes the written list follow atom ids rather than the order in which InsideAtoms
    // yields them.
    std::sort(node->BracketedObjectIDs.begin(), node->BracketedObjectIDs.end());

    // The last bracket with a value decides each.
    std::int32_t usage = 0, pattern = 0, flip = 0;
    std::string text;
    for (const ParsedBracket& bracket : group.brackets) {
        // Zero counts as unset, so usages 3 then 0 leave 3, while 3 then 16 leave 16.
        if (bracket.usage != 0)
            usage = bracket.usage;
        if (bracket.repeatPattern != 0)
            pattern = bracket.repeatPattern;
        if (bracket.flipType != 0)
            flip = bracket.flipType;
        if (bracket.bracket != nullptr)
            if (const ZVObjectTag* tag = bracket.bracket->GetTag("bracketusage"); tag && !tag->GetText().empty())
                text = tag->GetText();
    }
    node->BracketUsage = static_cast<ZVXBracketUsage>(usage);
    node->PolymerRepeatPattern = static_cast<ZVXPolymerRepeatPattern>(pattern);
    node->PolymerFlipType = static_cast<ZVXPolymerFlipType>(flip);
    // How the text is read depends on the usage settled above; under a usage other than these
    // three it is not written.
    if (!text.empty()) {
        if (usage == kUsageSRU) {
            node->SRULabel = text;
        } else if (usage == kUsageMultipleGroup) {
            // Only a leading number is read: "4 n" gives 4, while "n" fails to parse and leaves
            // RepeatCount untouched.
            std::istringstream in(text);
            double count = 0;
            if (in >> count && count > 0)
                node->RepeatCount = count;
        } else if (usage == kUsageComponent) {
            // The first character is skipped, so "c12" gives order 12. The text is not empty here,
            // so substr(1) cannot throw; a single character leaves nothing to parse and no order
            // is set. The upper bound protects the narrowing cast where long is 64 bits wide.
            std::istringstream in(text.substr(1));
            long order = 0;
            if (in >> order && order > 0 && order <= INT32_MAX)
                node->ComponentOrder = static_cast<std::int32_t>(order);
        }
    }

    for (const ParsedBracket& bracket : group.brackets) {
        auto attachment = std::make_unique<ZVXBracketAttachment>(++nextID);
        // A bracket without an object still gets its attachment, with GraphicID 0, so its crossing
        // bonds are kept.
        attachment->GraphicID = bracket.bracket != nullptr ? bracket.bracket->GetID() : 0;
        for (const ZVBond* bond : bracket.crossingBonds) {
            if (bond == nullptr)
                continue;
            auto crossing = std::make_unique<ZVXCrossingBond>(++nextID);
            crossing->BondID = bond->GetID();
            const ZVAtom* begin = bond->GetAtom1();
            // The test uses this bracket's own inside atoms, not the whole group's. For a bond
            // from atom 5 to atom 8 with only 8 inside, begin is not found and 8 is written.
            const ZVAtom* inner = bracket.insideAtoms.count(begin) != 0 ? begin : bond->GetAtom2();
            crossing->InnerAtomID = inner != nullptr ? inner->GetID() : 0;
            attachment->AddChild(std::move(crossing));
        }
        node->AddChild(std::move(attachment));
    }
    // Nested groups follow the attachments as children of this node, to whatever depth they go.
    for (const std::unique_ptr<BracketedGroup>& nested : group.nested)
        if (nested)
            node->AddChild(WriteOneBracketedGroup(*nested, nextID));
    return node;
}

void WriteBracketedGroups(ZVXPage* node, const ZvSelection& selection, std::int32_t& nextID)
{
    for (const std::shared_ptr<const BracketedGroup>& group : ZvServices::Graphics()->GetBracketedGroups(selection))
        if (group)
            node->AddChild(WriteOneBracketedGroup(*group, nextID));
}
