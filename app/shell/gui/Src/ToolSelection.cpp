/*
 * Switches the current tool and brings the lasso, text editing and pages of the documents in line
 * with it. Callers come in through ZvToolBar::SelectNewTool, through DoCommandTab, or through the
 * service object that InstallFrontEndServices registers. SelectNewTool notes the old tool and the
 * object to edit before it changes anything, sets the new tool, and then either lassoes the
 * objects just drawn or opens the noted object for editing. The tool is shared by all windows,
 * while the lasso and the list of new objects belong to a document.
 */
#include "ToolSelection.h"

#include "AppGlobals.h"
#include "CarbonMenus.h"
#include "CwDocument.h"
#include "Document.h"
#include "GuiTools.h"
#include "GuiUpdate.h"
#include "Page.h"
#include "TrackingStatistics.h"
#include "ZVAtom.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZvArrowService.h"
#include "ZvFrontEndService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <climits>
#include <vector>

namespace {

// Gives null both for a missing lasso and for an empty one, so callers need only test the pointer.
ZvLassoedOnly* Lassoed(const Document& document)
{
    ZvLassoedOnly* lassoed = document.LassoedOnly();
    return lassoed && lassoed->Count() > 0 ? lassoed : nullptr;
}

// The page the document's lasso lies on: that of its lassoed objects.
Page* LassoedPage(const Document& document)
{
    const ZvLassoedOnly* lassoed = Lassoed(document);
    if (!lassoed)
        return nullptr;
    // The first object's page stands for the whole lasso.
    const ZVObjectSet<ZVObject*>& objects = lassoed->RefreshCachedObjects();
    return objects.empty() ? nullptr : (*objects.begin())->GetPage();
}

// Gives an object only when the choice is clear: the lasso's one object, or else the single
// selectable object in it. With two or more selectable objects the result is null.
ZVObject* ObjectToEdit(const Document& document)
{
    const ZvLassoedOnly* lassoed = Lassoed(document);
    if (!lassoed)
        return nullptr;
    if (ZVObject* one = lassoed->OneObject())
        return one;
    const ZVObjectSet<ZVObject*>& selectable = lassoed->RefreshCachedAllSelectableObjects();
    return selectable.size() == 1 ? *selectable.begin() : nullptr;
}

void EndEditing(Document& document) { ZvServices::TextObjects()->EndDocumentEditing(document); }

// The objects just drawn, with the other members of their groups, become lassoed.
void LassoNewObjects(Document& document)
{
    EndEditing(document);
    // A set, so that two new objects of the same group do not bring its members in twice.
    ZVObjectSet<ZVObject*> gathered;
    for (ZVObject* object : document.NewObjects()) {
        gathered.insert(object);
        object->GetObjectsInSameGroup(&gathered, true);
    }
    bool any = false;
    for (ZVObject* object : gathered)
        if (object->GetSelectedSet().IsNothing()) {
            object->SetLassoed(true);
            any = true;
        }
    if (any)
        document.ModifiedWindow();
}

bool NewObjectsLieOn(const Document& document, const Page* page)
{
    // NewObjects has no const form; the list is only read here. An empty list counts as lying on
    // the page.
    Document& editable = const_cast<Document&>(document);
    for (const ZVObject* object : editable.NewObjects())
        if (object->GetPage() != page)
            return false;
    return true;
}

class FrontEndServices : public ZvFrontEndService {
public:
    explicit FrontEndServices(void (*closeGreeting)())
        : m_closeGreeting(closeGreeting)
    {
    }
    void App_CloseGreeting() override
    {
        if (m_closeGreeting)
            m_closeGreeting();
    }
    // A pop-up's wrapper is built and enabled through every level before it shows.
    std::shared_ptr<void> BuildPopUpMenu(compat::Menu& menu,
                                         const std::shared_ptr<ToolbarContext::XMLMenu>& description,
                                         GUIVisitor* visitor) override
    {
        auto wrapper = std::make_shared<ToolbarContext::CarbonMenuWrapper>(&menu, description, 0, false);
        // Another kind of visitor, or none, gives null here; the menu is then built without the
        // enabling pass.
        auto* enabler = dynamic_cast<EnableVisitor*>(visitor);
        wrapper->Build(enabler);
        if (enabler)
            wrapper->Accept(*enabler, INT_MAX);
        return wrapper;
    }
    std::shared_ptr<void> StCurrentToolRestorer(std::int32_t tool, std::int16_t subType) override
    {
        // The leading colons name the class, not this method. The shared pointer remembers how to
        // destroy the restorer although the caller sees only void, so the caller decides its
        // lifetime by holding the pointer.
        return std::make_shared<::StCurrentToolRestorer>(static_cast<ToolID>(tool), subType);
    }
    // Without the colons the method would call itself.
    void DoCommandTab(Document& document) override { ::DoCommandTab(&document); }
    void SelectNewTool(Document* document, std::int32_t tool, std::int16_t subType, bool autoSelect) override
    {
        ZvToolBar::SelectNewTool(document, static_cast<ToolID>(tool), subType, autoSelect);
    }
    // The info palette's numbers.
    bool MouseSelectionTrackingStatistics_SIsHeld() override { return MouseSelectionTrackingStatistics::SIsHeld(); }
    ZVVariant MouseSelectionTrackingStatistics_SGetValueForPath(const std::string& path) override
    {
        return MouseSelectionTrackingStatistics::SGetValueForPath(path);
    }
    void MouseSelectionTrackingStatistics_SUpdateSize(long width, long height) override
    {
        MouseSelectionTrackingStatistics::SUpdateSize(width, height);
    }

private:
    void (*m_closeGreeting)();
};

}  // namespace

void ZvToolBar::SelectNewTool(ToolID tool, std::int16_t subType, bool autoSelect)
{
    SelectNewTool(ZvServices::View()->FrontDocument(), tool, subType, autoSelect);
}

void ZvToolBar::SelectNewTool(Document* document, ToolID tool, std::int16_t subType, bool autoSelect)
{
    const ToolID oldTool = GetCurrentTool();
    const std::int16_t oldSubType = GetCurrentToolSubType();
    // No palette collection keeps a tool of its own here: every window shares the one tool.
    if (tool == kSelectionTool) {
        // For the selection tool -1 means the lasso subtype used last; another value becomes the
        // new last one.
        if (subType == -1)
            subType = GetLastLassoSubtype();
        else
            SetLastLassoSubtype(static_cast<std::int8_t>(subType));
    }
    // Must be read now, because the lasso may be emptied further down.
    ZVObject* toEdit = document ? ObjectToEdit(*document) : nullptr;
    ZvServices::Templates()->SetSelectedTemplate(nullptr, -1);

    SetCurrentToolAndSubType(tool, subType);
    SelectNewXMLTool(tool, subType);
    if (tool == kSelectionTool)
        SetLastLassoSubtype(static_cast<std::int8_t>(subType));
    else
        SetLastTool(tool, subType);
    ChooseToolCursors(tool, subType);

    // Leaving the selection tool clears the lasso in the open documents that have a window, not
    // only in the given one. The list is copied in case it changes during the loop.
    if (tool != kSelectionTool)
        for (Document* open : std::vector<Document*>(gDocumentList.begin(), gDocumentList.end()))
            if (open && CwDocument::SDocumentHasAWindow(open) && Lassoed(*open))
                open->NothingLassoed();
    // Judged after the clearing above, so it holds only when going to the selection tool with
    // something lassoed.
    const bool keepLasso = tool == kSelectionTool && document && Lassoed(*document);

    if (document && (tool != oldTool || subType != oldSubType)) {
        ZvServices::Arrows()->DeselectSpline(*document);
        // Text editing goes on when the new tool is the text tool, for instance when only its
        // subtype changes.
        if (tool != kTextTool)
            EndEditing(*document);
        if (!keepLasso && !(tool == kSelectionTool && oldTool == kSelectionTool && subType == oldSubType))
            document->NothingLassoed();
        for (Page* page : document->GetPages()) {
            // Each page leaves the old tool before it enters the new one, also when just the
            // subtype differs.
            page->ExitTool(oldTool);
            page->EnterTool(tool);
        }
    }

    if (document && !keepLasso && !ZvServices::Platform()->IsWindowCollapsed(document->GetWindow())) {
        const bool nothingLassoed = !Lassoed(*document);
        const Page* lassoedPage = LassoedPage(*document);
        // Lassoing the new objects needs the caller's consent, the preference and the selection
        // tool. If something is lassoed already, the new objects must lie on its page; otherwise
        // the object noted at the start is tried.
        if (GetCurrentTool() == kSelectionTool && autoSelect && ZvServices::Preferences()->GetPrefBool("autoLasso") &&
            (nothingLassoed || document->NewObjects().empty() || NewObjectsLieOn(*document, lassoedPage))) {
            LassoNewObjects(*document);
        } else if (toEdit && (nothingLassoed || toEdit->GetPage() == lassoedPage)) {
            CurDoc_SelectObjectToEdit(toEdit);
        }
    }
    ZvServices::Shell()->App_InvalMenus();
    App_InvalGUI();
}

void CurDoc_SelectObjectToEdit(ZVObject* object)
{
    if (!object)
        return;
    // Only a matching pair of object and tool has an effect: a curve with the curve tool, a text
    // with the text or alternative group tool, an atom with the text tool.
    const ToolID tool = GetCurrentTool();
    if ((dynamic_cast<ZVSpline*>(object) && tool == kCurveTool) ||
        (dynamic_cast<ZVText*>(object) && (tool == kTextTool || tool == kAltGroupTool))) {
        object->Select();
    } else if (auto* atom = dynamic_cast<ZVAtom*>(object); atom && tool == kTextTool) {
        ZvServices::Tools()->TrackTextAtAtom(*atom);
    }
}

void DoCommandTab(Document* document)
{
    if (!document)
        return;
    // The command goes back and forth: from a drawing tool to the last used lasso, and from the
    // selection tool to the last drawing tool.
    if (GetCurrentTool() != kSelectionTool) {
        ZvToolBar::SelectNewTool(document, kSelectionTool, -1, true);
        return;
    }
    ZvLassoedOnly* lassoed = Lassoed(*document);
    if (lassoed) {
        // The lassoed objects become the new objects before the tool change empties the lasso. The
        // next switch back to the selection tool can then lasso them again.
        document->NewObjects().clear();
        for (ZVObject* object : lassoed->RefreshCachedObjects())
            document->NewObjects().insert(object);
    }
    if (lassoed && lassoed->Count() == 1) {
        // Fetched before SelectNewTool, which clears the lasso it comes from.
        ZVObject* object = *lassoed->RefreshCachedObjects().begin();
        // Runs before the last tool is read, so a tool it sets there is the one selected next.
        object->SetPaletteTool();
        ZvToolBar::SelectNewTool(document, GetLastTool(), GetLastSubType(), true);
        CurDoc_SelectObjectToEdit(object);
        return;
    }
    ZvToolBar::SelectNewTool(document, GetLastTool(), GetLastSubType(), true);
}

void InstallFrontEndServices(void (*closeGreeting)())
{
    ZvServices::FrontEnd().Install(std::make_shared<FrontEndServices>(closeGreeting));
}
