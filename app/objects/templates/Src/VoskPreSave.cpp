/*
 * Prepares a page for saving: gathers loose objects into groups by splitter section, asks for ID
 * terms and a heading, lays the page out and writes a side file next to the document. Grouping
 * must come first, because the layout and the prompts work on top-level groups. New captions get a
 * provisional place and find their final one in the closing layout. A refused question about a cut
 * object or a failed layout ends the work before the side file is written.
 */
#include "VoskPreSave.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentZoom.h"
#include "FontManager.h"
#include "Page.h"
#include "PageDefinitions.h"
#include "Splitters.h"
#include "VoskDialogs.h"
#include "VoskLayout.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZvGraphicService.h"
#include "ZvModelService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Rect = qk::RectTemplate<double>;

constexpr double kTagPointSize = 7;
constexpr std::int16_t kUnderline = 4;

bool Overlaps(const Rect& a, const Rect& b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 1e-10 &&
        std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 1e-10;
}

Rect AllObjectsRect(Page& page)
{
    Rect all;
    for (ZVObject* object : page.GetObjects())
        all = all | object->GetBounds();
    return all;
}

// Returns the number of the button hit; callers take 1 as consent and other values as refusal.
short Ask(short stringId)
{
    const std::string none[4];
    return ZvServices::Platform()->StringAlert(2, stringId, nullptr, none);
}

// True when there is nothing left to group, which avoids wrapping a group in another one.
bool IsOneGroup(const std::vector<ZVObject*>& objects)
{
    return objects.size() == 1 && dynamic_cast<ZVGroupLikeThing*>(objects.front()) != nullptr;
}

// A new group holding the objects; their headings and ID terms go to it.
ZVGroupLikeThing* GroupObjects(Page& page, const std::vector<ZVObject*>& objects)
{
    ZVGroupLikeThing* group = page.MakeZVGroup(-1);
    for (ZVObject* object : objects) {
        object->SetGroup(group);
        for (const char* kind : {"heading", "idterm"})
            if (ZVObjectTag* tag = object->GetTag(kind)) {
                // Detached before it is attached to the group, so the tag does not hang on two
                // owners.
                DetachTag(*object, tag);
                group->SetTag(kind, tag, false);
            }
    }
    return group;
}

// A caption of the tag kind in the ID terms' and headings' style.
ZVObjectTag* MakeTag(Page& page, const std::string& kind, const std::string& text,
                     const qk::PointTemplate3D<double>& at, bool heading)
{
    // Owned here until the release at the end; the caller must then attach the tag to a group.
    std::unique_ptr<ZVObjectTag> tag = ZvServices::Graphics()->MakeObjectTag(&page, kind);
    tag->SetPositioning(kPositioningAbsolute);
    ZvServices::TextObjects()->SetTitleDefaults(*tag, at);
    tag->SetText(text, false);
    if (!heading) {
        tag->SetJust(-1);
        // The layout shows it once it has its place.
        tag->SetVisible(false);
    }
    std::vector<CaptionStyleElement> styles = tag->GetStyles();
    // The list may be empty, and front() below needs an element.
    if (styles.empty())
        styles.emplace_back();
    styles.front().font = static_cast<std::int16_t>(Font_NameToID("Times New Roman"));
    styles.front().size = kTagPointSize;
    if (heading)
        styles.front().face = kUnderline;
    tag->SetStyles(styles);
    tag->Invalidate();
    return tag.release();
}

// Asks for the group's ID term (or the drawing's heading) and applies the answer.
void Prompt(Page& page, ZVGroupLikeThing& group, bool heading)
{
    const std::string kind = heading ? "heading" : "idterm";
    ZVObjectTag* tag = group.GetTag(kind);
    const std::string initial = tag ? tag->GetText() : std::string();
    Document* document = page.GetDocument();
    // A heading belongs to the whole drawing, so it gets no port: no group is highlighted and the
    // dialog's target stays an empty rectangle.
    CwPortBase* port = document && !heading ? ZvServices::Model()->DocumentPort(*document) : nullptr;
    // Taken once before the dialog opens, so that both HiliteRect calls cover the same area.
    const qk::RectTemplate<long> onScreen = group.GetCurBounds();
    CwPortBase::ShortRect target{};
    if (port) {
        target = port->CurToGlobalRect(onScreen);
        port->HiliteRect(onScreen);
    }
    std::unique_ptr<VoskAddDialog> dialog;
    if (heading)
        dialog = std::make_unique<VoskAddHeadingDialog>(initial, target);
    else
        dialog = std::make_unique<VoskAddIDTermDialog>(initial, target);
    const short hit = dialog->DoModal(nullptr);
    if (port) {
        port->HiliteRect(onScreen);
        if (document)
            document->ModifiedRect(onScreen);
    }
    if (hit == 1) {
        const std::string text = dialog->GetItemText(VoskAddDialog::kTextItem);
        // Accepting an empty text removes an existing tag, and without a tag it does nothing.
        // Leaving the dialog another way than with button 1 keeps the tag as it was.
        if (text.empty()) {
            if (tag)
                group.SetTag(kind, nullptr, false);
        } else if (tag) {
            if (tag->GetText() != text)
                tag->SetText(text, false);
        } else {
            const Rect R = page.GetPageInternRectInOwnCoords();
            // A provisional spot; the layout that follows the prompts moves the new tag to its
            // place.
            const qk::PointTemplate3D<double> at = heading
                ? qk::PointTemplate3D<double>{(R.left + R.right) / 2, 0, 0}
                : qk::PointTemplate3D<double>{R.right, group.GetBounds().top, 0};
            group.SetTag(kind, MakeTag(page, kind, text, at, heading), false);
        }
    }
    group.ModifiedBounds();
}

std::int16_t Layout(Page& page)
{
    const std::int16_t status = VoskRepositionGroupsBetweenSplitters(page);
    if (Document* document = page.GetDocument())
        document->SetModified();
    return status;
}

void WriteSideFile(Page& page, const CwFile& file)
{
    // The document itself may not exist yet: its folder is what counts.
    FSRef parent;
    std::filesystem::path folder;
    if (file.GetParentFSRef(&parent) == 0 && !parent.path.empty())
        folder = parent.path;
    else
        folder = std::filesystem::path(file.GetFullPathNameForExternC()).parent_path();
    // Without a folder or a name no side file is attempted.
    if (folder.empty() || file.GetName().empty())
        return;
    std::ofstream out(folder / VoskSideFileName(file.GetName()), std::ios::binary | std::ios::trunc);
    // A side file that cannot be written does not stop the save.
    if (out)
        out << VoskSideFileText(page);
}

}  // namespace

// Returns 0 when the save may go on, kVoskCancelled when the user declines a cut, or the layout's
// error status. Changes made up to that point stay on the page. The file may be null, which skips
// the side file.
std::int16_t VoskPreSaveActions(Page& page, CwFile* file)
{
    Document* document = page.GetDocument();
    // ---- the top-level objects ----
    std::vector<Rect> rects;
    std::vector<ZVObject*> loose;
    for (ZVObject* object : page.GetObjects())
        if (!object->IsDeleted() && object->GetOwnGroup() == nullptr) {
            rects.push_back(object->GetBounds());
            loose.push_back(object);
        }

    // ---- grouping ----
    std::vector<Splitter> lines = page.GetSplitters();
    // Without splitters the whole drawing becomes one group.
    if (lines.empty()) {
        if (!loose.empty() && !IsOneGroup(loose))
            GroupObjects(page, loose);
    } else {
        const Rect O = AllObjectsRect(page);
        const double tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance") * kScreenScale;
        // Raises the first line above the drawing, so that nothing lies over the first section.
        if (lines.front().position > O.top)
            lines.front().position = O.top - tolerance;
        for (std::size_t s = 0; s < lines.size(); ++s)
            for (const Rect& r : rects) {
                if (!(r.top < lines[s].position && lines[s].position < r.bottom))
                    continue;
                // The first line has no section above it, so it simply moves clear of the object
                // without a question: a top of 50 puts it at 49.
                if (s == 0) {
                    lines[s].position = r.top - 1;
                    continue;
                }
                if (Ask(kVoskSplitterCutsAlert) != 1) {
                    page.SetSplitters(lines);
                    return kVoskCancelled;
                }
                // Marks the sections on both sides of the line as user-defined. The layout leaves
                // a user-defined line where it is when it cuts a group's body.
                lines[s].definition = kPageDefinitionUserDefined;
                lines[s - 1].definition = kPageDefinitionUserDefined;
            }
        page.SetSplitters(lines);

        for (std::size_t s = 0; s < lines.size(); ++s) {
            const double top = lines[s].position;
            const double bottom = s + 1 < lines.size() ? lines[s + 1].position : std::max(O.bottom, top + 1);
            std::vector<std::pair<double, double>> passes{{O.left, O.right}};
            // The column split at 4500 has to match kColumnSplit in the layout, or objects would
            // be grouped across the boundary that later places them.
            if (lines[s].definition == kPageDefinitionMultiColumnTL4 ||
                lines[s].definition == kPageDefinitionMultiColumnNonTL4)
                passes = {{std::min(0.1, O.left), 4500}, {4500, std::max(4501.0, O.right)}};
            for (const auto& [left, right] : passes) {
                const Rect band(top, left, bottom, right);
                std::vector<ZVObject*> inBand;
                for (ZVObject* object : loose) {
                    const bool isGroup = dynamic_cast<ZVGroupLikeThing*>(object) != nullptr;
                    // Groups are measured without their tags, so that an ID term sticking out does
                    // not pull a group into the neighbouring section.
                    if (Overlaps(isGroup ? object->GetBoundsWithoutTags() : object->GetBounds(), band))
                        inBand.push_back(object);
                }
                if (inBand.empty() || IsOneGroup(inBand))
                    continue;
                ZVGroupLikeThing* group = GroupObjects(page, inBand);
                // The new group takes the place of its objects in the list. A later band can then
                // no longer pick them one by one, though it may still take in the group as a
                // whole.
                std::erase_if(loose, [&](ZVObject* object) {
                    return std::find(inBand.begin(), inBand.end(), object) != inBand.end();
                });
                loose.push_back(group);
            }
        }
    }

    MagnifyShowPage(document);

    // ---- ID terms ----
    if (gInHighLevelEvent == 0 && Ask(kVoskAskIDTermsAlert) == 1) {
        // Laid out before the prompts, so that the groups are asked about at their arranged places
        // and in reading order.
        if (const std::int16_t status = Layout(page))
            return status;
        if (document) {
            document->ModifiedRect(page.GetCurRect());
            if (page.LassoedOnly().Count() > 0)
                page.ModifiedLasso();
        }
        for (ZVGroupLikeThing* group : SortedTopLevelGroups(page))
            Prompt(page, *group, false);
    }

    // ---- heading ----
    if (gInHighLevelEvent == 0) {
        const std::vector<ZVGroupLikeThing*> groups = SortedTopLevelGroups(page);
        // Asked on the first group in reading order; the layout later hands the heading to the
        // topmost one.
        if (!groups.empty() && Ask(kVoskAskHeadingAlert) == 1)
            Prompt(page, *groups.front(), true);
    }

    // Places the captions just entered and shows new ID terms, which were created hidden. The side
    // file comes after it and so describes the final arrangement.
    if (const std::int16_t status = Layout(page))
        return status;
    if (file)
        WriteSideFile(page, *file);
    return 0;
}
