#pragma once
// Templates and page definitions: the template manager, page definitions and splitters.
// The drawing-object model asks nothing of this subsystem yet; members are added here by the
// first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CwFile;
class CwPortBase;
class GUIVisitor;
class Document;
class Page;
class TrackingHandlerBase;

class ZvTemplateService {
public:
    static constexpr const char* kName = "templates and page definitions";
    virtual ~ZvTemplateService() = default;
    // GetSelectedTemplateDocument / GetSelectedTemplateIndex: the template the template tool
    // copies (a template document and one of its pages; a negative index is none).
    virtual Document* GetSelectedTemplateDocument() { throw MissingService(kName, "GetSelectedTemplateDocument"); }
    virtual std::int16_t GetSelectedTemplateIndex() { throw MissingService(kName, "GetSelectedTemplateIndex"); }
    // DrawAllTemplateBits: the template pane's cells of a template document.
    virtual void DrawAllTemplateBits(Document&, CwPortBase&) { throw MissingService(kName, "DrawAllTemplateBits"); }
    // DrawSplitBar: the bar between the template pane and the drawing pane.
    virtual void DrawSplitBar(Document&, CwPortBase&) { throw MissingService(kName, "DrawSplitBar"); }
    // DrawTplPalette: the template grid's palette frame.
    virtual void DrawTplPalette(Document&, CwPortBase&) { throw MissingService(kName, "DrawTplPalette"); }
    // Page::DrawSplitters: the page's divider lines.
    virtual void DrawSplitters(Page&, CwPortBase&) { throw MissingService(kName, "Page::DrawSplitters"); }
    // CreateNewTemplateWindow: the window of a template document (at the frame when given).
    virtual void CreateNewTemplateWindow(Document&, const qk::RectTemplate<short>*)
    {
        throw MissingService(kName, "CreateNewTemplateWindow");
    }
    // TemplateManager::HandleDocumentClosedNoSave: the current template manager takes over a
    // template document it knows that closes without the save question; false (nothing done)
    // for any other document, and while there is no template manager.
    virtual bool HandleDocumentClosedNoSave(Document&) { return false; }
    // VoskPreSaveActions: what the custom installation does to a page before it is saved; a
    // status.
    virtual std::int16_t VoskPreSaveActions(Page&, CwFile*) { throw MissingService(kName, "VoskPreSaveActions"); }
    // The template document the template manager keeps for the file, with its editor's
    // visibility toggled; null when it keeps none for it, and while there is no template manager.
    virtual Document* ToggleTemplateDocumentFor(const CwFile&) { return nullptr; }
    // EnableDrawTplPalette: whether drawing the window draws the template pane.
    virtual void EnableDrawTplPalette(Document&, bool) { throw MissingService(kName, "EnableDrawTplPalette"); }
    // DrawAllTemplates: every template's cell into the port (with the progress display when asked).
    virtual void DrawAllTemplates(Document&, CwPortBase&, bool) { throw MissingService(kName, "DrawAllTemplates"); }
    // InvalAllTemplates: drops every cached template picture of the document.
    virtual void InvalAllTemplates(Document&) { throw MissingService(kName, "InvalAllTemplates"); }
    // SetTplScrollBarMax: the template pane's scroll range after its cells changed size.
    virtual void SetTplScrollBarMax(Document&) { throw MissingService(kName, "SetTplScrollBarMax"); }
    // TrackTplPane: a click in the template pane of a template document (port point).
    virtual void TrackTplPane(Document&, long /*x*/, long /*y*/) { throw MissingService(kName, "TrackTplPane"); }
    // TplCursor: the cursor over the template pane at the point (window pixels).
    virtual short TplCursor(Document&, const qk::PointTemplate3D<long>&, bool /*shift*/)
    {
        throw MissingService(kName, "TplCursor");
    }
    // HittingSplitter: the point (document units) lies on one of the page's splitters.
    virtual bool HittingSplitter(Page&, const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "HittingSplitter");
    }
    // TrackSplitter: the drag of the splitter under the click (document units); empty when the
    // click is on none or splitters cannot be edited.
    virtual std::shared_ptr<TrackingHandlerBase> TrackSplitter(Page&, const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "TrackSplitter");
    }
    // SelectTemplate: the template document shows another of its templates (nothing for an index
    // out of range or the one shown).
    virtual void SelectTemplate(Document&, std::int32_t /*index*/) { throw MissingService(kName, "SelectTemplate"); }
    // TemplateManager::GetTemplateWithDocument(...)->IsBeingEditted: the template wrapping the
    // document is being edited in the template manager; false while there is no template manager.
    virtual bool IsTemplateBeingEdited(const Document&) { return false; }
    // TemplateDocumentWrapper::IsEmbeddedInApplication for the document's template: it is held
    // inside the application, not in a file the user owns; false while there is no template
    // manager (no template wraps it).
    virtual bool IsTemplateEmbeddedInApplication(const Document&) { return false; }
    // TemplateDocumentWrapper::SetRowsAndColumns: the template wrapping the document takes its grid
    // size; nothing takes it while there is no template manager.
    virtual void SetTemplateRowsAndColumns(Document&, std::int16_t /*rows*/, std::int16_t /*columns*/) { }
    // MakeTemplatePict: the template's preview picture, made from the document.
    virtual void MakeTemplatePict(Document&, CwPortBase*) { throw MissingService(kName, "MakeTemplatePict"); }
    // TemplateManager::SUpdateTemplatesMenuIfNeeded: the templates menu is rebuilt when its list
    // changed; nothing to rebuild while there is no template manager.
    virtual void SUpdateTemplatesMenuIfNeeded() { }
    // SetSelectedTemplate: the template the template tool drops (none and -1: no template); none
    // is chosen while there is no template manager.
    virtual void SetSelectedTemplate(Document*, std::int16_t /*index*/) { }
    // TemplateManager::SCreateCurrentTemplateManagerIfNeeded (when the toolbars are made): the
    // template documents on disk are found and their palettes reopened.
    virtual void CreateTemplateManager()
    {
        throw MissingService(kName, "TemplateManager::SCreateCurrentTemplateManagerIfNeeded");
    }
    // TemplateManager::ShutDown and SClearCurrentTemplateManager (at quit): the palettes' places are
    // saved and the manager goes; nothing to shut down while there is no template manager.
    virtual void ShutDownTemplateManager() { }
    // GetSubtoolMenu: the sub-tool menu of a toolbar button of that id (the templates popup for
    // "TemplatesToolBarID"), shown below the button at the global top and left; the command chosen
    // (0: none, and no menu while there is no template manager). None for any other button.
    virtual std::optional<std::uint32_t> PopUpSubtoolMenu(const std::string&, std::int16_t /*top*/,
                                                          std::int16_t /*left*/)
    {
        return std::nullopt;
    }
    // AskToSaveDocumentCocoa: the template editor showing the document puts the save question
    // itself (and quits once done when `quitting`); false when no editor takes it.
    virtual bool AskTemplateEditorToSave(Document&, bool /*quitting*/) { return false; }
    // TemplateManager::Accept: the template palettes follow the selected template on a GUI update;
    // true when any changed. False while there is no template manager.
    virtual bool AcceptTemplatePalettes(GUIVisitor*, int /*depth*/) { return false; }
};
