/*
 * Gives the rest of the program one service object for working with templates. Many methods pass
 * straight through to free functions of the same name; the others look up the current manager and
 * the wrapper it keeps for a document or file, and answer false, null or nothing when there is
 * none. InstallTemplateServices plugs the object in, registers the commands and menu sources and
 * sets the editor factory.
 */
#include "TemplateServices.h"

#include "CwFile.h"
#include "Page.h"
#include "PageDefinitions.h"
#include "Splitters.h"
#include "TemplateEditorWindow.h"
#include "TemplateGridPane.h"
#include "TemplateManager.h"
#include "TemplatePopupMenu.h"
#include "TemplateRowsColumns.h"
#include "TemplateSelection.h"
#include "VoskPreSave.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"

namespace {

class TemplateServices : public ZvTemplateService {
public:
    // The leading :: is needed here and below: without it the name would find the member itself,
    // and a call like this one would recurse without end.
    Document* GetSelectedTemplateDocument() override { return ::GetSelectedTemplateDocument(); }
    std::int16_t GetSelectedTemplateIndex() override { return ::GetSelectedTemplateIndex(); }
    void DrawSplitters(Page& page, CwPortBase& port) override { ::DrawSplitters(port, page); }
    std::int16_t VoskPreSaveActions(Page& page, CwFile* file) override { return ::VoskPreSaveActions(page, file); }
    bool HittingSplitter(Page& page, const qk::PointTemplate3D<double>& point) override
    {
        // The free function returns a splitter's index, and a value not below the count means no
        // hit. With 2 splitters, 0 and 1 give true and 2 gives false.
        return ::HittingSplitter(page, point) < page.GetSplitters().size();
    }
    std::shared_ptr<TrackingHandlerBase> TrackSplitter(Page& page, const qk::PointTemplate3D<double>& point) override
    {
        return ::TrackSplitter(&page, point);
    }

    void DrawAllTemplateBits(Document& document, CwPortBase&) override { ::DrawAllTemplateBits(document); }
    void DrawSplitBar(Document& document, CwPortBase& port) override { ::DrawSplitBar(document, port); }
    void DrawTplPalette(Document& document, CwPortBase& port) override { ::DrawTplPalette(document, port); }
    void EnableDrawTplPalette(Document&, bool on) override { ::EnableDrawTplPalette(on); }
    void DrawAllTemplates(Document& document, CwPortBase& port, bool highlight) override
    {
        ::DrawAllTemplates(document, port, highlight);
    }
    void InvalAllTemplates(Document& document) override { ::InvalAllTemplates(document); }
    void SetTplScrollBarMax(Document& document) override { ::SetTplScrollBarMax(document); }
    void TrackTplPane(Document& document, long x, long y) override { ::TrackTplPane(document, {x, y, 0}); }
    short TplCursor(Document& document, const qk::PointTemplate3D<long>& point, bool shift) override
    {
        return ::TplCursor(document, point, shift);
    }
    void SelectTemplate(Document& document, std::int32_t index) override { ::SelectTemplate(document, index); }
    void MakeTemplatePict(Document& document, CwPortBase* port) override { ::MakeTemplatePict(document, port); }
    void SetSelectedTemplate(Document* document, std::int16_t index) override
    {
        ::SetSelectedTemplate(document, index);
    }

    void CreateNewTemplateWindow(Document& document, const qk::RectTemplate<short>* frame) override
    {
        ::CreateNewTemplateWindow(&document, frame);
    }
    // False tells the caller that the document belongs to no known template and that nothing was
    // done. A wrapper can only come from a manager, so manager needs no second test.
    bool HandleDocumentClosedNoSave(Document& document) override
    {
        const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
        const std::shared_ptr<TemplateDocumentWrapper> wrapper =
            manager ? manager->GetTemplateWithDocument(&document) : nullptr;
        if (!wrapper)
            return false;
        manager->HandleDocumentClosedNoSave(wrapper.get());
        return true;
    }
    // Toggles the template's editor and returns its document, creating one if needed. Null means
    // that nothing was toggled.
    Document* ToggleTemplateDocumentFor(const CwFile& file) override
    {
        const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
        const std::shared_ptr<TemplateDocumentWrapper> wrapper =
            manager ? manager->GetTemplateWithFileReference(file.GetReference()) : nullptr;
        // Without an editor the file opens as any other document would.
        if (!wrapper || !MacTemplateDocumentWrapper::HasEditorFactory())
            return nullptr;
        wrapper->ToggleEditorVisibility();
        return wrapper->CreateDocumentIfNeeded();
    }
    bool IsTemplateBeingEdited(const Document& document) override
    {
        const std::shared_ptr<TemplateDocumentWrapper> wrapper = WrapperOf(document);
        return wrapper && wrapper->IsBeingEditted();
    }
    bool IsTemplateEmbeddedInApplication(const Document& document) override
    {
        const std::shared_ptr<TemplateDocumentWrapper> wrapper = WrapperOf(document);
        return wrapper && wrapper->IsEmbeddedInApplication();
    }
    void SetTemplateRowsAndColumns(Document& document, std::int16_t rows, std::int16_t columns) override
    {
        // A document without a wrapper is passed over silently; the grid is changed through the
        // wrapper, not on the document here.
        if (const std::shared_ptr<TemplateDocumentWrapper> wrapper = WrapperOf(document))
            wrapper->SetRowsAndColumns(rows, columns);
    }
    void SUpdateTemplatesMenuIfNeeded() override { TemplateManager::SUpdateTemplatesMenuIfNeeded(); }
    void CreateTemplateManager() override { TemplateManager::SCreateCurrentTemplateManagerIfNeeded(); }
    // The manager is shut down while it is still the current one and only then cleared. The local
    // pointer keeps it alive during ShutDown and is gone before the clear, which also runs when
    // there was no manager.
    void ShutDownTemplateManager() override
    {
        if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager())
            manager->ShutDown();
        TemplateManager::SClearCurrentTemplateManager();
    }
    // Keeps the three outcomes apart: nullopt for a button not handled here, 0 when no menu could
    // be made, otherwise the command from the menu.
    std::optional<std::uint32_t> PopUpSubtoolMenu(const std::string& buttonID, std::int16_t top,
                                                  std::int16_t left) override
    {
        return ::PopUpSubtoolMenu(buttonID, top, left);
    }
    // True means that the editor has taken over the question, not that the user agreed to save. On
    // false, asking is left to the caller.
    bool AskTemplateEditorToSave(Document& document, bool quitting) override
    {
        const std::shared_ptr<TemplateDocumentWrapper> wrapper = WrapperOf(document);
        // A dynamic_cast of a null pointer gives null, so a missing wrapper, another kind of
        // wrapper and another kind of controller all end in the one test below.
        auto* mac = dynamic_cast<MacTemplateDocumentWrapper*>(wrapper.get());
        // Only the split editor window puts the question itself; a template shown in its own
        // document window takes the shell's.
        auto* editor = mac ? dynamic_cast<TemplateEditorControllerMac*>(mac->GetEditorController()) : nullptr;
        if (!editor || !editor->IsWindowVisible())
            return false;
        editor->AskToSaveDocument(quitting);
        return true;
    }
    bool AcceptTemplatePalettes(GUIVisitor* visitor, int depth) override
    {
        const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
        // The visitor's answer is passed on, and without a manager there is nothing to visit and
        // the result is false.
        return manager && manager->Accept(visitor, depth);
    }

private:
    // Finds the wrapper by the document's address. Null covers both no manager and a document that
    // is not a template of the manager, so callers need a single test.
    static std::shared_ptr<TemplateDocumentWrapper> WrapperOf(const Document& document)
    {
        const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
        return manager ? manager->GetTemplateWithDocument(&document) : nullptr;
    }
};

}  // namespace

void InstallTemplateServices()
{
    ZvServices::Templates().Install(std::make_shared<TemplateServices>());
    RegisterSplitterCommands();
    RegisterPageDefinitionCommands();
    RegisterTemplateRowColumnCommands();
    InstallTemplateMenuSources();
    // ToggleTemplateDocumentFor asks whether a factory is set and returns null without one,
    // leaving the file to open as an ordinary document.
    MacTemplateDocumentWrapper::SetEditorFactory(MakeTemplateEditorWindow);
}
