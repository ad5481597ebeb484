/*
 * Lets menu commands set the definition of a whole page or of one section between splitters, and
 * produces the text that lists the sections. RegisterPageDefinitionCommands ties the command
 * numbers to a handler, an enable test and, except for the dummy command, a test for the current
 * choice. A section is known by the index of the splitter that starts it, which SectionAt finds
 * both for changing a definition and for showing it.
 */
#include "PageDefinitions.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "ZVObject.h"
#include "ZvContextMenuService.h"
#include "ZvServices.h"

#include <cmath>
#include <sstream>

namespace {

constexpr CommandNumber kPageDefinitionLastCommand = 922;

// The visitor's own page goes before the main page of its document; null when there is neither.
Page* VisitorPage(EnableVisitor* visitor)
{
    if (!visitor)
        return nullptr;
    if (Page* page = visitor->GetPage())
        return page;
    return visitor->GetDocument() ? visitor->GetDocument()->GetMainPage() : nullptr;
}

}  // namespace

PageDefinition DefinitionOfCommand(CommandNumber command)
{
    // Page commands map by offset, so 922 gives the definition with value 10; the values of
    // PageDefinition must keep step with the command numbers.
    if (command >= kPageDefinitionFirstCommand && command <= kPageDefinitionLastCommand)
        return static_cast<PageDefinition>(command - 912);
    switch (command) {
    case 923:
        return kPageDefinitionCenter;
    case 924:
        return kPageDefinitionTL4;
    case 925:
        return kPageDefinitionIDTerm;
    case 926:
        return kPageDefinitionFlushLeft;
    case 927:
        return kPageDefinitionFlushRight;
    case kIndividualDefinitionUserDefined:
        return kPageDefinitionUserDefined;
    default:
        // IndividualDefinitionMenu takes this as nothing to set.
        return kPageDefinitionUndefined;
    }
}

// Expects splitters in rising order of position, since the last match wins. With positions 100,
// 300 and 500, y 350 and y 300 both give 1, y 900 gives 2, and y 50 gives -1 because it comes
// before the first splitter.
int SectionAt(const std::vector<Splitter>& splitters, double y)
{
    int found = -1;
    for (std::size_t i = 0; i < splitters.size(); ++i)
        if (splitters[i].position <= y)
            found = static_cast<int>(i);
    return found;
}

void PageDefinitionMenu(Document* document, CommandNumber command)
{
    if (!document || !document->Writable())
        return;
    Page* page = document->GetMainPage();
    if (!page)
        return;
    const auto definition = static_cast<PageDefinition>(command - 912);
    // The page keeps the definition itself too, so it is recorded even without splitters and
    // SelectIfCurrentPageUsesGivenDefinition can find it.
    page->SetVoskPageDefinition(definition);
    std::vector<Splitter> splitters = page->GetSplitters();
    for (Splitter& splitter : splitters)
        splitter.definition = definition;
    // The loop changed a copy; the page gets the new definitions only here.
    page->SetSplitters(splitters);
    document->SetModified();
}

// Works on the page where the context menu was opened and on the section under that click, not on
// the main page of the given document.
void IndividualDefinitionMenu(Document* document, CommandNumber command)
{
    Page* page = ZvServices::ContextMenus()->GetContextMenuPage();
    if (!page)
        return;
    const qk::PointTemplate3D<double> click = ZvServices::ContextMenus()->GetContextClickPoint();
    std::vector<Splitter> splitters = page->GetSplitters();
    const int section = SectionAt(splitters, click.y);
    // A click before the first splitter is in no section and changes no definition.
    if (section >= 0) {
        const PageDefinition definition = DefinitionOfCommand(command);
        // The dummy command shares this handler, so it is ruled out by number.
        if (command != kVoskAvailableDummy && definition != kPageDefinitionUndefined) {
            splitters[static_cast<std::size_t>(section)].definition = definition;
            page->SetSplitters(splitters);
        }
    }
    // The page's own document is marked; the one passed in only stands in when the page has none.
    Document* owner = page->GetDocument() ? page->GetDocument() : document;
    if (owner)
        owner->SetModified();
}

EnableStatus EnableIfDocumentOpenAndSplitterAvailable(EnableVisitor* visitor)
{
    const EnableStatus status =
        visitor ? visitor->TestCallback(&EnableIfSplittersAvailable) : EnableIfSplittersAvailable(nullptr);
    // Both enabled results become kEnabled, or kDisabled when there is no document. Other results
    // pass through unchanged.
    if (status == kEnabled || status == kEnabledUncached)
        return visitor && visitor->GetDocument() ? kEnabled : kDisabled;
    return status;
}

SelectionResult SelectIfCurrentPageUsesGivenDefinition(EnableVisitor* visitor, CommandNumber command,
                                                       EnableStatus status)
{
    const Page* page = VisitorPage(visitor);
    // Compares with the page's own definition, so changing single sections does not alter the
    // answer.
    const bool on = page && page->GetPageDefinition() == static_cast<PageDefinition>(command - 912);
    return {status, on ? 2 : 0};
}

SelectionResult SelectIfShowingReactionIndividualViewOnly(EnableVisitor* visitor, CommandNumber command,
                                                          EnableStatus status)
{
    Page* page = VisitorPage(visitor);
    // This also covers a null visitor, for which VisitorPage returns null, so the visitor can be
    // used below.
    if (!page)
        return {status, 0};
    const std::vector<Splitter>& splitters = page->GetSplitters();
    const int section = SectionAt(splitters, visitor->GetClickPoint().y);
    // Before the first splitter the definition counts as undefined, which matches none of the
    // individual commands registered below.
    const PageDefinition shown =
        section >= 0 ? splitters[static_cast<std::size_t>(section)].definition : kPageDefinitionUndefined;
    return {status, shown == DefinitionOfCommand(command) ? 2 : 0};
}

// ---- side file ----

std::string VoskSideFileText(Page& page)
{
    const std::vector<Splitter>& splitters = page.GetSplitters();
    std::ostringstream out;
    // The count comes from the width of all objects together, so it is given only with fewer than
    // two splitters.
    if (splitters.size() >= 2) {
        out << "Tab Count Not Available\n";
    } else {
        qk::RectTemplate<double> objects;
        for (ZVObject* object : page.GetObjects())
            objects = objects | object->GetBounds();
        // The width is divided by 20 and then by the column step, and rounded up: 2880 gives 144,
        // then about 20.67, so 21.
        out << "Tab Count = " << std::ceil((objects.right - objects.left) / 1440 * 72 / 6.9677419) << "\n";
    }
    out << "________________________\n\n";
    // One line per splitter, numbered from 1; without splitters the text ends after the rule.
    for (std::size_t i = 0; i < splitters.size(); ++i)
        out << "Section " << i + 1 << '\t' << PageDefinitionToText(splitters[i].definition) << "\n";
    return out.str();
}

// Only the last extension is replaced: "page.one.cdx" gives "page.one.txt", and "page" without a
// dot gives "page.txt".
std::string VoskSideFileName(const std::string& documentName)
{
    const std::size_t dot = documentName.rfind('.');
    return (dot == std::string::npos ? documentName : documentName.substr(0, dot)) + ".txt";
}

void RegisterPageDefinitionCommands()
{
    CommandStash& stash = CommandStash::Instance();
    stash.Add(&EnableIfDocumentOpenAndSplitterAvailable);
    static const char* const kPageNames[] = {"pageDefinitionCenter",
                                             "pageDefinitionTL4",
                                             "pageDefinitionTerm",
                                             "pageDefinitionFlushLeft",
                                             "pageDefinitionFlushRight",
                                             "pageDefinitionReaction1",
                                             "pageDefinitionReaction2",
                                             "pageDefinitionMultiColumnTL4",
                                             "pageDefinitionMultiColumnNonTL4",
                                             "pageDefinitionUserDefined"};
    // Names are picked by offset from the first command, so kPageNames must stay in command order
    // and have an entry for every number up to the last, or the index runs past its end.
    for (CommandNumber id = kPageDefinitionFirstCommand; id <= kPageDefinitionLastCommand; ++id) {
        const char* name = kPageNames[id - kPageDefinitionFirstCommand];
        stash.Add(id, name,
                  new VoidCommandHandlerDocCmd(id, name, &PageDefinitionMenu, &EnableIfDocumentOpenAndSplitterAvailable,
                                               &SelectIfCurrentPageUsesGivenDefinition));
    }
    const std::pair<CommandNumber, const char*> individual[] = {
        {923, "individualDefinitionCenter"},     {924, "individualDefintionTL4"},
        {925, "individualDefinitionTerm"},       {926, "individualDefinitionFlushLeft"},
        {927, "individualDefinitionFlushRight"}, {kIndividualDefinitionUserDefined, "individualDefinitionUserDefined"},
    };
    for (const auto& [id, name] : individual)
        stash.Add(id, name,
                  new VoidCommandHandlerDocCmd(id, name, &IndividualDefinitionMenu,
                                               &EnableIfDocumentOpenAndSplitterAvailable,
                                               &SelectIfShowingReactionIndividualViewOnly));
    // Depends on the splitter test alone, without the check for an open document, and never shows
    // as the current choice.
    stash.Add(kVoskAvailableDummy, "VoskAvailableDummy",
              new VoidCommandHandlerDocCmd(kVoskAvailableDummy, "VoskAvailableDummy", &IndividualDefinitionMenu,
                                           &EnableIfSplittersAvailable, nullptr));
}
