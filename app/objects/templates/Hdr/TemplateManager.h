#pragma once
// The registry of template documents: the manager finds them on disk, wraps each in a
// TemplateDocumentWrapper, publishes the two sorted template lists to the menus and follows a
// template through save-as and closing without saving. A wrapper stands for one template
// document whether or not it is open, owns its palette (GridToolBar) and its two toggle commands,
// and knows the template grid's size before the document is opened.
//
// The manager is one process-wide object (none before the first request, none after clearing).
// Main thread only.

#include "CocoaToolbarModel.h"
#include "CommandStash.h"
#include "ImageGrid.h"
#include "ToolbarLayout.h"

#include "qkRectTemplate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CwPict;
class Document;
class FileReference;
class GUIVisitor;
class MacTemplateDocumentWrapper;
class TemplateThumbnailSource;

class GridToolBar;

// The template editor window of one wrapper. The window itself is the platform's; the wrapper
// only shows, hides and tells it about its document.
class TemplateEditorController {
public:
    virtual ~TemplateEditorController() = default;
    // The window is loaded and visible.
    virtual bool IsWindowVisible() const = 0;
    virtual void ShowWindow() = 0;
    virtual void CloseWindow() = 0;
    // The wrapper's (possibly new) document is to be shown.
    virtual void SetTemplateDocumentWrapper(MacTemplateDocumentWrapper*) = 0;
    // The document is about to be closed: stop showing it.
    virtual void ClearDocument() = 0;
    virtual void UpdateThumbnailAtIndex(unsigned long) = 0;
    virtual void HandleGridResized() = 0;
};

class TemplateDocumentWrapper {
public:
    // A new platform wrapper (document may be null, reference empty).
    static std::shared_ptr<TemplateDocumentWrapper> SCreate(Document* document,
                                                            std::shared_ptr<FileReference> reference);

    virtual ~TemplateDocumentWrapper();
    TemplateDocumentWrapper(const TemplateDocumentWrapper&) = delete;
    TemplateDocumentWrapper& operator=(const TemplateDocumentWrapper&) = delete;

    virtual void SetFileReference(std::shared_ptr<FileReference> reference);
    virtual bool IsFileSystemBased() const;
    virtual bool IsEmbeddedInApplication() const { return false; }
    virtual bool IsBeingEditted() const = 0;
    virtual void HandleDocumentReverted() { }
    virtual void HandleDocumentKilled() { }
    virtual void HandleDocumentReplaced() { }
    // Drops the open document so that its file is read again on next use; `closing` when the
    // document is being closed anyway (nothing is refreshed then).
    virtual void Revert(bool closing);
    virtual void PopupPalletteUnderMouse(const ToolbarLayout::LayoutPoint&) { }
    virtual std::string GetPreferenceSection(const std::string& prefix) const;
    virtual void StartupFromPreferences();
    virtual void TogglePalletteVisibility();
    virtual void ToggleEditorVisibility() = 0;
    virtual bool Accept(GUIVisitor* visitor, int depth);
    virtual Document* CreateDocument() = 0;
    virtual std::unique_ptr<GridToolBar> CreatePallette() = 0;
    virtual std::string GetPreferencePrefix() const = 0;
    virtual bool AddToCache() = 0;
    virtual void ClearCache() = 0;
    virtual void HandleThumbnailAtIndexChanged(unsigned long index) = 0;
    virtual void HandleThumbnailsRebuilding() = 0;

    // The open document (still in the open-document list), else null (and forgotten).
    Document* GetDocument() const;
    Document* CreateDocumentIfNeeded();
    // The stored reference, else the open document's own file (then kept).
    std::shared_ptr<FileReference> GetFileReference() const;

    int GetRowsTall();
    int GetColumnsWide();
    void SetRowsAndColumns(int rows, int columns);
    // Rows and columns are known without opening the document.
    bool KnowsGridSize() const { return m_rowsTall > 0 && m_columnsWide > 0; }
    void SetPictureCache(std::vector<std::shared_ptr<CwPict>> pictures) { m_pictureCache = std::move(pictures); }
    const std::vector<std::shared_ptr<CwPict>>& GetPictureCache() const { return m_pictureCache; }

    GridToolBar* GetPallette() const { return m_pallette.get(); }
    GridToolBar* CreatePalletteIfNeeded();
    bool IsPalletteShowing() const;

    // The document's name, else the file name, without its last extension; for an unnamed
    // unsaved document the title of the window that shows it.
    std::u16string GetTemplateName() const;
    std::u16string GetPalletteToggleCommandTitle() const { return GetTemplateName(); }
    // The toggle commands, made (and registered) on first request; 0 when the pool is used up.
    CommandNumber GetPalletteToggleCommand();
    CommandNumber GetTemplateEditorToggleCommmand();

    // How an open template document is closed with its window: CloseDocWindow unless replaced
    // (tests).
    using DocumentCloser = std::function<void(Document*)>;
    static DocumentCloser SetDocumentCloser(DocumentCloser closer);

    // Saves a visible palette's place and visibility (at quit).
    void ShutDown();

    // File-system based ones first, then by name (case-sensitive), unnamed ones last.
    bool operator<(const TemplateDocumentWrapper& other) const;

protected:
    TemplateDocumentWrapper(Document* document, std::shared_ptr<FileReference> reference);
    void ForgetDocument() { m_document = nullptr; }
    void StoreDocument(Document* document) { m_document = document; }
    void DeletePallette() { m_pallette.reset(); }

private:
    mutable Document* m_document;
    mutable std::shared_ptr<FileReference> m_fileReference;
    std::unique_ptr<GridToolBar> m_pallette;
    CommandNumber m_palletteToggleCommand = 0;
    CommandNumber m_editorToggleCommand = 0;
    int m_rowsTall = -1;
    int m_columnsWide = -1;
    std::vector<std::shared_ptr<CwPict>> m_pictureCache;
};

class MacTemplateDocumentWrapper : public TemplateDocumentWrapper {
public:
    MacTemplateDocumentWrapper(Document* document, std::shared_ptr<FileReference> reference);
    ~MacTemplateDocumentWrapper() override;

    bool IsEmbeddedInApplication() const override;
    bool IsBeingEditted() const override;
    void HandleDocumentReverted() override;
    void HandleDocumentKilled() override;
    void HandleDocumentReplaced() override;
    void PopupPalletteUnderMouse(const ToolbarLayout::LayoutPoint& offset) override;
    void ToggleEditorVisibility() override;
    Document* CreateDocument() override;
    std::unique_ptr<GridToolBar> CreatePallette() override;
    std::string GetPreferencePrefix() const override { return "Application"; }
    bool AddToCache() override;
    void ClearCache() override;
    void HandleThumbnailAtIndexChanged(unsigned long index) override;
    void HandleThumbnailsRebuilding() override;

    TemplateThumbnailSource& GetThumbnailSource();
    TemplateEditorController* GetEditorController() const { return m_editorController.get(); }

    // How a template file is opened (window kind 16, no window of its own): OpenOneTemplateDoc
    // unless replaced (tests).
    using DocumentOpener = std::function<Document*(const std::shared_ptr<FileReference>&)>;
    static DocumentOpener SetDocumentOpener(DocumentOpener opener);
    // Makes the editor window of a wrapper. Without one (no window toolkit for the editor),
    // opening the editor is refused with MissingService.
    using EditorFactory = std::function<std::unique_ptr<TemplateEditorController>(MacTemplateDocumentWrapper&)>;
    static EditorFactory SetEditorFactory(EditorFactory factory);
    static bool HasEditorFactory();
    // Where the mouse is, in layout coordinates (the tear-off places the palette under it).
    using MouseLocation = std::function<ToolbarLayout::LayoutPoint()>;
    static MouseLocation SetMouseLocation(MouseLocation location);

private:
    std::unique_ptr<TemplateThumbnailSource> m_thumbnailSource;
    std::unique_ptr<TemplateEditorController> m_editorController;
};

// The floating palette of one template document: a window whose content is the grid of its
// thumbnails.
class GridToolBar : public ToolbarContext::CocoaToolbarModel, public ZVImageGridDelegate {
public:
    explicit GridToolBar(MacTemplateDocumentWrapper* wrapper);
    ~GridToolBar() override;

    MacTemplateDocumentWrapper* GetWrapper() const { return m_wrapper; }
    std::optional<std::string> GetTitle() const override { return m_title; }
    // Its window is loaded and visible.
    bool IsVisible() const;
    void Show(bool show) override;
    // A click on cell `tag` (1-based; -1 is none): the template tool with that template.
    void SetCurrentSubtool(int tag, bool);
    // The grid's selection follows the selected template; true when it changed.
    bool Accept(GUIVisitor* visitor, int depth);
    bool Accept(EnableVisitor&, int depth) override { return Accept(nullptr, depth); }
    void SavePreferences(const std::string& prefix) const;
    std::u16string GetName() const;
    void HandleThumbnailAtIndexChanged(unsigned long index);
    void HandleGridResize();
    // Content size for the grid: columns x 51 + 1 by rows x 51 + 1 points, 0 by 0 without cells.
    compat::Rect PreferredSize() const;
    // The palette's window is about to close: it will not reopen at the next start.
    void WindowWillClose();
    // A cell was chosen: the template tool with that template of this document.
    void imageGridSelected(ZVImageGrid& grid) override;
    ZVImageGrid& GetGrid() { return m_grid; }

    // The palette window: a titled floating panel of the grid's size whose content is the grid.
    void CreateNativeToolbarController() override;
    void CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool floating) override;
    compat::Rect CalculateRect(ToolbarLayout::Orientation) const override { return PreferredSize(); }

    std::shared_ptr<NativeWindowModel> Clone() const override { return {}; }
    std::string FindSelectedToolCommandID() const override { return {}; }
    ToolbarLayout::Orientation GetDefaultOrientation() const override { return ToolbarLayout::Orientation(1); }

private:
    MacTemplateDocumentWrapper* m_wrapper;
    std::string m_title;
    ZVImageGrid m_grid;
};

class TemplateManager {
public:
    static std::shared_ptr<TemplateManager> SCreate();
    static std::shared_ptr<TemplateManager> SGetCurrentTemplateManager();
    static std::shared_ptr<TemplateManager> SCreateCurrentTemplateManagerIfNeeded();
    static std::shared_ptr<TemplateManager> SClearCurrentTemplateManager();
    static void SUpdateTemplatesMenuIfNeeded();
    static bool SIsLocationInSearchPath(const std::shared_ptr<FileReference>& reference);
    static bool SIsDocumentEphemeral(const std::shared_ptr<TemplateDocumentWrapper>& wrapper);

    // The start-up items (the shell's items folders) searched after the user's templates folder.
    using StartupItemsProvider = std::function<std::vector<std::shared_ptr<FileReference>>()>;
    static StartupItemsProvider SetStartupItemsProvider(StartupItemsProvider provider);

    virtual ~TemplateManager();
    TemplateManager(const TemplateManager&) = delete;
    TemplateManager& operator=(const TemplateManager&) = delete;
    virtual bool Accept(GUIVisitor* visitor, int depth);
    virtual void StartBuildingCache() { }

    void InitializeFromFileSystem();
    void UpdateTemplatesMenuIfNeeded();
    bool MenuNeedsUpdate() const { return m_menuNeedsUpdate; }
    const std::vector<std::shared_ptr<TemplateDocumentWrapper>>& GetTemplates() const { return m_templates; }

    std::shared_ptr<TemplateDocumentWrapper> GetTemplateWithWrapper(const TemplateDocumentWrapper* wrapper) const;
    std::shared_ptr<TemplateDocumentWrapper> GetTemplateWithCommand(unsigned long command) const;
    std::shared_ptr<TemplateDocumentWrapper>
    GetTemplateWithFileReference(const std::shared_ptr<FileReference>& reference) const;
    std::shared_ptr<TemplateDocumentWrapper> GetTemplateWithDocument(const Document* document) const;
    void AddTemplateWrapper(std::shared_ptr<TemplateDocumentWrapper> wrapper);
    void RemoveTemplateWrapper(const TemplateDocumentWrapper* wrapper);

    void ToggleTemplateEditorVisible(unsigned long command);
    void TogglePalletteVisible(unsigned long command);
    void HandleDocumentClosedNoSave(const TemplateDocumentWrapper* wrapper);
    void HandleDocumentSavedAs(Document* document, const std::shared_ptr<FileReference>& reference, bool closing);
    void HandleGridtoolbarClosing(const GridToolBar* palette);
    void ShutDown();

protected:
    TemplateManager() = default;

private:
    std::vector<std::shared_ptr<TemplateDocumentWrapper>> m_templates;
    bool m_menuNeedsUpdate = true;
};

class MacTemplateManagerCacheBuilder;

class MacTemplateManager : public TemplateManager {
public:
    MacTemplateManager();
    ~MacTemplateManager() override;
    void StartBuildingCache() override;

private:
    std::unique_ptr<MacTemplateManagerCacheBuilder> m_cacheBuilder;
};

// The editor of a template document: the document's own window, whose template pane shows and
// edits its templates. Installed as the editor factory at start.
std::unique_ptr<TemplateEditorController> MakeTemplateDocumentWindowEditor(MacTemplateDocumentWrapper& wrapper);

// The menu data sources' tags.
inline constexpr const char* kAvailableTemplateToolbarsTag = "availableTemplateToolbars";
inline constexpr const char* kAvailableTemplatesTag = "availableTemplates";
// Registers the two data sources (start-up, before the GUI context numbers its sources).
void InstallTemplateMenuSources();

void ToggleTemplatePalletteCommand(CommandNumber command);
void ToggleTemplateEditorCommand(CommandNumber command);
SelectionResult SelectIfGivenTemplatePalletteIsVisible(EnableVisitor*, CommandNumber command, EnableStatus status);
SelectionResult SelectIfGivenTemplateIsBeingEditted(EnableVisitor*, CommandNumber command, EnableStatus status);
// The types of template documents and template stationery.
bool IsTemplateDocumentType(std::uint32_t type);
// A new template document (type 'ZVTT' or 'sVTT') gets a wrapper and its editor.
void CreateNewTemplateWindow(Document* document, const qk::RectTemplate<short>* frame);
