// Alternative groups in the exchange tree: the name as the first child, the frames, and the
// member fragments that parsing the group finds.

#include "ZVXWriter.h"

#include "ZVAltGroup.h"
#include "ZVGroupLikeThing.h"
#include "ZVXWriterSupport.h"
#include "ZvQueryService.h"
#include "ZvServices.h"
#include "compatErrorLog.h"

#include "ZVXNamedAlternativeGroup.h"
#include "ZVXText.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

constexpr std::int16_t kMemFullErr = -108;

}  // namespace

std::int16_t FragmentZVXWriter::operator()(const ZVObjectSet<ZVObject*>& fragment)
{
    try {
        std::vector<ZVObject*> members;
        for (ZVObject* object : m_working)
            if (fragment.count(object) != 0 && m_written.insert(object).second)
                members.push_back(object);
        WriteZVXObjectSet(m_selection, m_nextID, m_node, members, m_group);
        return 0;
    } catch (std::int16_t status) {
        return status;
    } catch (const MissingService&) {
        // A part that is not built is named to the caller, not reported as lack of memory.
        throw;
    } catch (const NotBuilt&) {
        throw;
    } catch (...) {
        compat::LogCurrentError("writing an alternative group");
        return kMemFullErr;
    }
}

std::unordered_set<const ZVObject*> WriteZVXAltGroup(const ZvSelection& selection, std::int32_t& nextID,
                                                     ZVXObject* parent, const ZVAltGroup& group,
                                                     const ZVGroupLikeThing* parentGroup,
                                                     const std::vector<ZVObject*>& working)
{
    std::unordered_set<const ZVObject*> written{&group};
    auto node = std::make_unique<ZVXNamedAlternativeGroup>(group.GetID());
    auto title = std::make_unique<ZVXText>(++nextID);
    WriteZVXTitle(selection, nextID, group, *title);
    node->AddChild(std::move(title));
    node->boundingBox.Set(zvxwrite::FixedRect(group.GetBounds()));
    node->SetGroupFrame(zvxwrite::FixedRect(group.GetGroupFrame()));
    node->SetTextFrame(zvxwrite::FixedRect(group.GetTextFrame()));

    // Without the group parser the members stay where they are and are written as they are.
    ZvService<ZvQueryService>& queries = ZvServices::Queries();
    if (queries.IsInstalled()) {
        FragmentZVXWriter each(selection, nextID, node.get(), parentGroup, working, written);
        int valence = 0;
        try {
            if (queries->ForEachAltGroupFragment(group, valence, std::ref(each)))
                node->Valence =
                    static_cast<std::int16_t>(std::clamp(valence, int{std::numeric_limits<std::int16_t>::min()},
                                                         int{std::numeric_limits<std::int16_t>::max()}));
        } catch (const MissingService&) {
        }
    }
    parent->AddChild(std::move(node));
    return written;
}
