/*
 * Collects the fonts, sizes, colours, faces and justifications found in a page's texts, and turns
 * face bits into names and menu commands. The record is a cache filled on demand:
 * ValidateAllStyles gathers from edited texts and then from objects, and Invalidate empties it and
 * passes the change on to wider records and related pages. Its const methods change this cached
 * state, with m_stale keeping repeated invalidations cheap. The free functions at the end share
 * the command numbers 132 and 133 and the face bits 8 and 16.
 */
#include "ZvStatusStyleRecord.h"

#include "CommandStash.h"
#include "Document.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "ScrapTextStyle.h"
#include "Ter.h"
#include "ZVAtom.h"
#include "ZVPlasmidMap.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvTextObjectService.h"

namespace {

// The string that prefixes the name of a face taken away.
constexpr std::int16_t kRemovedFaceString = 55;

std::int16_t CaptionJustification(const ZVText& text)
{
    return static_cast<std::int16_t>(text.GetDrawSetting(kZVXProp_CaptionJustification).AsInt());
}

// The alignment is converted because label and caption justifications end up in one set and must
// use the same codes.
std::int16_t LabelJustification(const ZVText& text)
{
    return static_cast<std::int16_t>(AtomTypeToTEJust(text.GetLabelAlignment()));
}

// A plain function that looks the service up when called, not when the command is registered.
EnableStatus EnableIfTextSelectedSlot(EnableVisitor* visitor)
{
    return ZvServices::Selection()->EnableIfTextSelected(visitor);
}

void StyleMenuSlot(const ZvSelection& selection, CommandNumber command)
{
    ZvServices::TextObjects()->StyleMenu(selection, command);
}

}  // namespace

ZvStatusStyleRecord::ZvStatusStyleRecord(const Page& page, bool withTablePages, bool allObjects)
    : m_allObjects(allObjects)
    , m_withTablePages(withTablePages)
    , m_page(&page)
{
}

// A null pointer means not gathered yet, while an empty set means gathered and nothing found.
void ZvStatusStyleRecord::Drop() const
{
    m_fonts.reset();
    m_sizes.reset();
    m_colors.reset();
    m_justifications.reset();
    m_runs.reset();
}

// Makes only what is missing and keeps existing contents, so AddRuns can call it after colours and
// justifications have been inserted.
void ZvStatusStyleRecord::Create() const
{
    if (!m_fonts)
        m_fonts = std::make_unique<std::set<std::int16_t>>();
    if (!m_sizes)
        m_sizes = std::make_unique<std::set<double>>();
    if (!m_colors)
        m_colors = std::make_unique<std::set<ZVColor>>();
    if (!m_justifications)
        m_justifications = std::make_unique<std::set<std::int16_t>>();
    if (!m_runs)
        m_runs = std::make_unique<std::vector<CaptionStyleElement>>();
}

// Wider records and the main page are told before the m_stale test, so they hear of a change even
// when this record is already empty.
void ZvStatusStyleRecord::Invalidate() const
{
    const Page& page = *m_page;
    // The page's wider records cover what this one covers.
    if (!m_withTablePages)
        page.StatusStyle(false).Invalidate();
    if (!m_allObjects)
        page.StatusStyle(true).Invalidate();
    // Comparing with this page stops the main page from calling its own record without end.
    if (const Document* document = page.GetDocument())
        if (const Page* main = document->GetMainPage(); main && main != &page)
            main->LassoedStatusStyle().Invalidate();
    // Nothing has been gathered since the last invalidation, so the reset, the containing page and
    // the menus need no second round.
    if (m_stale)
        return;
    Drop();
    m_hasEditedText = m_partialSelection = m_hasLabels = m_hasCaptions = false;
    m_facesInAny = m_facesInAll = 0;
    // A page inside a table also counts towards the page that holds the table, whose record is
    // emptied too.
    if (const ZVTable* table = page.GetContainingTable())
        if (const Page* holder = table->GetPage())
            holder->LassoedStatusStyle().Invalidate();
    ZvServices::Shell()->App_InvalMenus();
    m_stale = true;
}

// Keeps two face summaries: m_facesInAny joins the codes and m_facesInAll keeps what they share.
// Runs with codes 1 and 3 give 3 and 1.
void ZvStatusStyleRecord::AddRuns(const std::vector<CaptionStyleElement>& runs) const
{
    Create();
    for (const CaptionStyleElement& run : runs) {
        m_fonts->insert(run.font);
        m_sizes->insert(run.size);
        m_colors->insert(run.color);
        const std::int16_t code = QDStyleToExtendStyle(run.face);
        // The first run seeds both summaries; an all-runs value starting at zero would stay zero
        // through every AND. The test relies on the run being pushed only at the end of the loop.
        if (m_runs->empty()) {
            m_facesInAny = code;
            m_facesInAll = code;
        }
        m_facesInAny = static_cast<std::int16_t>(m_facesInAny | code);
        m_facesInAll = static_cast<std::int16_t>(m_facesInAll & code);
        m_runs->push_back(run);
    }
}

void ZvStatusStyleRecord::AddJustification(const ZVText& text) const
{
    if (text.GetLabelAtom()) {
        m_hasLabels = true;
        m_justifications->insert(LabelJustification(text));
    } else {
        m_hasCaptions = true;
        m_justifications->insert(CaptionJustification(text));
    }
}

// Does nothing while the four sets exist. Otherwise it makes two passes: texts being edited give
// the styles of their selection, then the chosen objects give the styles of their whole text.
void ZvStatusStyleRecord::ValidateAllStyles() const
{
    if (m_fonts && m_sizes && m_colors && m_justifications)
        return;
    // Created up front, so a page without texts ends with empty sets and is not searched again
    // until the next invalidation.
    Create();
    const Page& page = *m_page;
    const ZvSelection& all = m_withTablePages ? static_cast<const ZvSelection&>(page.PageWideAllObjects())
                                              : static_cast<const ZvSelection&>(page.AllObjects());
    std::vector<CaptionStyleElement> runs;
    for (const Page* p : all.RefreshCachedPages()) {
        ZVText* text = p->GetEditedText();
        const Ter* editor = p->GetTextEditor();
        // Both are needed: the text gives the justification and the editor gives the selected
        // runs.
        if (!text || !editor)
            continue;
        m_hasEditedText = true;
        if (const Document* document = p->GetDocument()) {
            const auto selected = ScrpStyleToCaptionStyle(*document, editor->GetStyleHandlesOfSelection());
            runs.insert(runs.end(), selected.begin(), selected.end());
        }
        AddJustification(*text);
        const int rowCount = static_cast<int>(editor->rows.size());
        // A selection from 0 to the byte count less one is whole: with a count of 11, 0 to 10 is
        // whole and 0 to 5 is partial.
        if (editor->GetSelStart() != 0 || editor->GetSelEnd() != editor->CountBytes(rowCount) - 1)
            m_partialSelection = true;
    }
    // m_allObjects widens the search from lassoed objects to all of them; m_withTablePages decides
    // whether the page-wide lists are used.
    const ZvSelection& objects = m_allObjects ? all
        : m_withTablePages                    ? static_cast<const ZvSelection&>(page.PageWideLassoedOnly())
                                              : static_cast<const ZvSelection&>(page.LassoedOnly());
    for (ZVObject* object : objects.RefreshCachedAllSelectableObjects()) {
        const ZVText* text = dynamic_cast<const ZVText*>(object);
        // An atom stands for its label; one without a label leaves text null and adds only its
        // colours below.
        if (!text)
            if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
                text = atom->GetLabel();
        if (text) {
            AddJustification(*text);
            const auto& styles = text->GetStyles();
            runs.insert(runs.end(), styles.begin(), styles.end());
        } else if (const auto* map = dynamic_cast<const ZVPlasmidMap*>(object)) {
            // A plasmid map shows its text in its lassoed markers.
            for (const ZVObjectTag* tag : map->GetTags()) {
                const auto* marker = dynamic_cast<const ZVPlasmidMarker*>(tag);
                if (!marker)
                    continue;
                // Set for any marker, lassoed or not, whereas only lassoed ones add a
                // justification and runs.
                m_hasCaptions = true;
                if (!marker->IsAnythingLassoed())
                    continue;
                const bool ofAtom = dynamic_cast<const ZVAtom*>(marker->GetOwner()) != nullptr;
                m_justifications->insert(static_cast<std::int16_t>(
                    marker->GetDrawSetting(ofAtom ? kZVXProp_LabelJustification : kZVXProp_CaptionJustification)
                        .AsInt()));
                const auto& styles = marker->GetStyles();
                runs.insert(runs.end(), styles.begin(), styles.end());
            }
        }
        // Colours come from every object in the list, including those that carry no text.
        const std::set<ZVColor> colors = object->GetSelectedColorSet();
        m_colors->insert(colors.begin(), colors.end());
    }
    // The runs of both passes are added together, so the face summaries cover edited and lassoed
    // texts alike.
    AddRuns(runs);
    // Lets the next Invalidate do its full work again.
    m_stale = false;
}

// Adds a name only when the face differs between before and after. With mask 8, going from 0 to 8
// adds "Outline", and going from 8 to 0 adds the removal prefix first.
void AppendStyleName(std::uint8_t before, std::string& text, std::uint8_t after, std::uint8_t mask,
                     std::uint32_t command)
{
    // All bits of the mask must be set, so a mask of several bits counts as off when only some are
    // present.
    const bool was = (before & mask) == mask;
    const bool is = (after & mask) == mask;
    if (was == is)
        return;
    // The separator depends on what text already holds, so calls can be chained on one string.
    if (!text.empty())
        text += ", ";
    if (was)
        text += Rsrc_GetString(kRemovedFaceString, "", "", "", "");
    switch (command) {
    case 129:
        text += "Bold";
        break;
    case 130:
        text += "Italic";
        break;
    case 131:
        text += "Underline";
        break;
    case 132:
    case 133:
        GetSpecificStyleName(command, text);
        break;
    case 134:
        text += "Subscript";
        break;
    case 135:
        text += "Superscript";
        break;
    case 136:
        text += "Formula";
        break;
    default:
        break;
    }
}

void AppendSpecificStyleName(std::uint8_t before, std::string& text, std::uint8_t after)
{
    // Going from 8 to 16 with an empty text gives the prefix and "Outline" here, then ", Shadow"
    // from the next call.
    AppendStyleName(before, text, after, 8, 132);
    // Shadowed text is drawn by our ports, so the shadow group always counts.
    AppendStyleName(before, text, after, 16, 133);
}

// Appends to the text and leaves it unchanged for other commands.
void GetSpecificStyleName(std::uint32_t command, std::string& text)
{
    if (command == 132)
        text += "Outline";
    else if (command == 133)
        text += "Shadow";
}

// For other commands the answer is false and face keeps its former value, so callers must test the
// result first.
bool GetSpecificStyleMenu(std::uint32_t command, std::uint8_t& face)
{
    if (command == 132) {
        face = 8;
        return true;
    }
    if (command == 133) {
        face = 16;
        return true;
    }
    return false;
}

// The numbers registered here must stay in step with GetSpecificStyleName and
// GetSpecificStyleMenu. Both commands share one enabling slot and one action slot, which tells
// them apart by the command number.
void RegisterSpecificStyleCommands()
{
    CommandStash& stash = CommandStash::Instance();
    stash.Add(EnableIfTextSelectedSlot);
    stash.Add(
        132, "textStyleOutline",
        new VoidCommandHandlerWhichobjCmd(132, "textStyleOutline", StyleMenuSlot, EnableIfTextSelectedSlot, nullptr));
    stash.Add(
        133, "textStyleShadow",
        new VoidCommandHandlerWhichobjCmd(133, "textStyleShadow", StyleMenuSlot, EnableIfTextSelectedSlot, nullptr));
}
