/*
 * Keeps the list of templates the application offers and shows each as a palette of thumbnails or
 * in an editor window. The manager finds the template files, puts each in a wrapper and publishes
 * two menu commands per wrapper; a chosen command's number leads back through the manager to the
 * wrapper. A wrapper opens its document only when something needs it, and makes its palette,
 * thumbnail source and editor the same way. Documents can be closed elsewhere, so wrappers check
 * the list of open documents before using theirs. The current manager and the replaceable hooks
 * are shared by the whole program.
 */
#include "TemplateManager.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "CwPict.h"
#include "CwPortMacCarbon.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "EnableVisitor.h"
#include "FileNameText.h"
#include "FileReference.h"
#include "FileTypes.h"
#include "ImageGrid.h"
#include "MenuUtilities.h"
#include "PreferenceStore.h"
#include "SpecialFolders.h"
#include "TemplateGridPane.h"
#include "TemplateSelection.h"
#include "TemplateThumbnails.h"
#include "ZvFrontEndService.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include "compatCarbonTypes.h"

#include <algorithm>

namespace {

// IsTemplateDocumentType accepts both types, but the search at start-up lists only files of this
// first one.
constexpr FinderFileType kManagerTemplateType = compat::FourCC("ZVTT");
constexpr FinderFileType kTemplateStationeryType = compat::FourCC("sVTT");
constexpr short kWindowlessTemplateKind = 16;
constexpr std::int32_t kTemplateToolID = 9;
constexpr const char* kPaletteVisible = "Palette Visible";
constexpr const char* kPaletteHorizontal = "Palette Horizontal Pos";
constexpr const char* kPaletteVertical = "Palette Vertical Pos";
constexpr const char* kServiceName = "templates and page definitions";

// The variable lives in a function so that it exists on first use, whatever order the program's
// other statics are set up in. The hooks below do the same.
std::shared_ptr<TemplateManager>& CurrentManager()
{
    static std::shared_ptr<TemplateManager> manager;
    return manager;
}

TemplateManager::StartupItemsProvider& StartupItems()
{
    static TemplateManager::StartupItemsProvider provider;
    return provider;
}

Document* OpenTemplateFile(const std::shared_ptr<FileReference>& reference)
{
    Document* document = nullptr;
    const CwFile file(reference);
    if (OpenOneTemplateDoc(&document, file, kWindowlessTemplateKind) != 0)
        return nullptr;
    return document;
}

void CloseTemplateDocument(Document* document) { CloseDocWindow(document); }

// Starts with the normal way to close and never becomes empty, so callers use it without a test.
TemplateDocumentWrapper::DocumentCloser& Closer()
{
    static TemplateDocumentWrapper::DocumentCloser closer = CloseTemplateDocument;
    return closer;
}

MacTemplateDocumentWrapper::DocumentOpener& Opener()
{
    static MacTemplateDocumentWrapper::DocumentOpener opener = OpenTemplateFile;
    return opener;
}

// Empty until SetEditorFactory is called, and ToggleEditorVisibility throws if it must make an
// editor before that.
MacTemplateDocumentWrapper::EditorFactory& EditorFactory()
{
    static MacTemplateDocumentWrapper::EditorFactory factory;
    return factory;
}

// May be empty; PopupPalletteUnderMouse then takes 0, 0 as the mouse position.
MacTemplateDocumentWrapper::MouseLocation& MouseLocation()
{
    static MacTemplateDocumentWrapper::MouseLocation location;
    return location;
}

// Opening a template for a palette or a thumbnail never lands in the recent-files list.
class ManagerMRUDisabler {
public:
    // The setting is a plain flag and not a count, so these objects must not be nested: the inner
    // one would switch the list on again for the outer.
    ManagerMRUDisabler() { ZvServices::Shell()->SetMRUDisabled(true); }
    ~ManagerMRUDisabler() { ZvServices::Shell()->SetMRUDisabled(false); }
    ManagerMRUDisabler(const ManagerMRUDisabler&) = delete;
    ManagerMRUDisabler& operator=(const ManagerMRUDisabler&) = delete;
};

// A name that cannot be converted becomes an empty string, not an error.
std::string ManagerUtf8(const std::u16string& text) { return FileTextToBytes(text).value_or(std::string()); }

// The toggle commands stay enabled in all states. Hiding one whose template is gone is left to the
// selection functions.
EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

bool ManagerFileExists(const CwFile* file) { return file && !file->IsNull() && file->TestExist() == 0; }

std::u16string ReferencePath(const std::shared_ptr<FileReference>& reference)
{
    return reference ? reference->GetFilePath() : std::u16string();
}

bool IsTemplateFile(const std::shared_ptr<FileReference>& reference)
{
    // The type stored with the file decides first. If it cannot be read or is a different one, the
    // extension of the name gets a second chance.
    FinderFileType type = 0;
    const CwFile file(reference);
    if (file.GetFileTypeFromDisk(&type) == 0 && type == kManagerTemplateType)
        return true;
    return ExtensionMap(ManagerUtf8(reference->GetName())).fileType == kManagerTemplateType;
}

}  // namespace

// ---- wrappers ----------------------------------------------------------------------------------

std::shared_ptr<TemplateDocumentWrapper> TemplateDocumentWrapper::SCreate(Document* document,
                                                                          std::shared_ptr<FileReference> reference)
{
    return std::make_shared<MacTemplateDocumentWrapper>(document, std::move(reference));
}

TemplateDocumentWrapper::TemplateDocumentWrapper(Document* document, std::shared_ptr<FileReference> reference)
    : m_document(document)
    , m_fileReference(std::move(reference))
{
}

TemplateDocumentWrapper::~TemplateDocumentWrapper()
{
    // The registered handlers stay until their numbers are handed out again.
    if (m_palletteToggleCommand != 0)
        MenuMgr_DeallocateCommandID(m_palletteToggleCommand);
    if (m_editorToggleCommand != 0)
        MenuMgr_DeallocateCommandID(m_editorToggleCommand);
    // The palette shows the document, so it goes before the document is closed. GetDocument gives
    // null for one that was closed elsewhere, which prevents a second close.
    m_pallette.reset();
    if (Document* document = GetDocument())
        Closer()(document);
}

// Returns the closer it replaces so that the caller can put it back. An empty one brings back the
// default.
TemplateDocumentWrapper::DocumentCloser TemplateDocumentWrapper::SetDocumentCloser(DocumentCloser closer)
{
    DocumentCloser previous = std::move(Closer());
    Closer() = closer ? std::move(closer) : DocumentCloser(CloseTemplateDocument);
    return previous;
}

void TemplateDocumentWrapper::SetFileReference(std::shared_ptr<FileReference> reference)
{
    m_fileReference = std::move(reference);
}

bool TemplateDocumentWrapper::IsFileSystemBased() const { return static_cast<bool>(GetFileReference()); }

// The document can be closed without the wrapper being told. The pointer is only looked up in the
// list of open documents and not followed, so an outdated one does no harm and is forgotten here.
Document* TemplateDocumentWrapper::GetDocument() const
{
    if (m_document && gDocumentList.count(m_document) == 0)
        m_document = nullptr;
    return m_document;
}

Document* TemplateDocumentWrapper::CreateDocumentIfNeeded()
{
    if (Document* document = GetDocument())
        return document;
    // The result is read back through GetDocument, so a document that did not reach the list of
    // open ones counts as not created.
    m_document = CreateDocument();
    return GetDocument();
}

// A wrapper made for an unsaved document has no file at first. Once that document has one on disk,
// the reference is picked up here and kept, and IsFileSystemBased turns true without further help.
std::shared_ptr<FileReference> TemplateDocumentWrapper::GetFileReference() const
{
    if (!m_fileReference)
        if (Document* document = GetDocument(); document && ManagerFileExists(document->GetCurFile()))
            m_fileReference = document->GetCurFile()->GetReference();
    return m_fileReference;
}

int TemplateDocumentWrapper::GetRowsTall()
{
    // An open document's own count wins over the recorded one. With 3 recorded and no document
    // open the answer is 3 and no file is opened; with 0 recorded the document is opened to find
    // out.
    if (m_rowsTall <= 0) {
        Document* document = CreateDocumentIfNeeded();
        return document ? document->GetTemplateRows() : m_rowsTall;
    }
    Document* document = GetDocument();
    return document ? document->GetTemplateRows() : m_rowsTall;
}

int TemplateDocumentWrapper::GetColumnsWide()
{
    if (m_columnsWide <= 0) {
        Document* document = CreateDocumentIfNeeded();
        return document ? document->GetTemplateColumns() : m_columnsWide;
    }
    Document* document = GetDocument();
    return document ? document->GetTemplateColumns() : m_columnsWide;
}

// These numbers serve while no document is open, and spare opening the file just to size a
// palette.
void TemplateDocumentWrapper::SetRowsAndColumns(int rows, int columns)
{
    m_rowsTall = rows;
    m_columnsWide = columns;
}

GridToolBar* TemplateDocumentWrapper::CreatePalletteIfNeeded()
{
    if (!m_pallette)
        m_pallette = CreatePallette();
    return m_pallette.get();
}

bool TemplateDocumentWrapper::IsPalletteShowing() const { return m_pallette && m_pallette->IsVisible(); }

// The document's name comes before the file's, and the part from the last dot on is cut:
// "Icons.v2.ext" gives "Icons.v2". Only if nothing remains is the document's visible title used,
// and that one is not cut.
std::u16string TemplateDocumentWrapper::GetTemplateName() const
{
    Document* document = GetDocument();
    std::u16string name;
    if (document && !document->GetName().empty())
        name = FileTextFromBytes(document->GetName());
    else if (const std::shared_ptr<FileReference> reference = GetFileReference())
        name = reference->GetName();
    if (const std::size_t dot = name.rfind(u'.'); dot != std::u16string::npos)
        name.erase(dot);
    if (name.empty() && document)
        name = FileTextFromBytes(CwDocument::SGetUserVisibleTitle(document));
    return name;
}

// The number is allocated on the first request and kept until the wrapper dies. The handler's name
// holds the template's name of that moment, and a later rename does not change it.
CommandNumber TemplateDocumentWrapper::GetPalletteToggleCommand()
{
    if (m_palletteToggleCommand == 0) {
        m_palletteToggleCommand = MenuMgr_AllocateCommandID();
        // An exhausted pool gives 0, and the command is tried again on the next request.
        if (m_palletteToggleCommand != 0) {
            auto* handler = new VoidCommandHandlerCmd(
                m_palletteToggleCommand, "toggle_template_pallette_" + ManagerUtf8(GetTemplateName()),
                ToggleTemplatePalletteCommand, EnableAlways, SelectIfGivenTemplatePalletteIsVisible);
            handler->SetOwned(true);
        }
    }
    return m_palletteToggleCommand;
}

// Works like the palette's command but with a number of its own, so one template takes two from
// the pool. GetTemplateWithCommand finds the wrapper by either.
CommandNumber TemplateDocumentWrapper::GetTemplateEditorToggleCommmand()
{
    if (m_editorToggleCommand == 0) {
        m_editorToggleCommand = MenuMgr_AllocateCommandID();
        if (m_editorToggleCommand != 0) {
            auto* handler = new VoidCommandHandlerCmd(
                m_editorToggleCommand, "toggle_template_editor_" + ManagerUtf8(GetTemplateName()),
                ToggleTemplateEditorCommand, EnableAlways, SelectIfGivenTemplateIsBeingEditted);
            handler->SetOwned(true);
        }
    }
    return m_editorToggleCommand;
}

// A template named "Icons" with an empty prefix gives ToolBars, Icons and Application, joined by
// the separator. The name is part of the path, so a renamed template starts with fresh settings.
std::string TemplateDocumentWrapper::GetPreferenceSection(const std::string& prefix) const
{
    const char separator = GetPreferencePathSeparator();
    return std::string("ToolBars") + separator + ManagerUtf8(GetTemplateName()) + separator +
        (prefix.empty() ? std::string("Application") : prefix);
}

void TemplateDocumentWrapper::StartupFromPreferences()
{
    // A template that was never saved has no settings to return to.
    if (!IsFileSystemBased())
        return;
    const std::string section = GetPreferenceSection(GetPreferencePrefix());
    // Asked before the palette is made, because making one opens the document. Templates whose
    // palette was hidden thus cost no file access at start-up.
    if (ReadPrefLong(kPaletteVisible, 0, section.c_str()) == 0)
        return;
    GridToolBar* palette = CreatePalletteIfNeeded();
    if (!palette)
        return;
    // The palette's present place stands in for a coordinate that was never stored.
    const ToolbarLayout::LayoutPoint here = palette->GetLocation();
    const ToolbarLayout::LayoutPoint place{ReadPrefLong(kPaletteHorizontal, here.h, section.c_str()),
                                           ReadPrefLong(kPaletteVertical, here.v, section.c_str())};
    // Moved before it is shown, so that it does not appear at its old place first.
    palette->SetLocation(place, true);
    palette->Show(true);
}

void TemplateDocumentWrapper::TogglePalletteVisibility()
{
    GridToolBar* palette = CreatePalletteIfNeeded();
    if (!palette)
        return;
    const std::string section = GetPreferenceSection(GetPreferencePrefix());
    if (palette->IsVisible()) {
        palette->Show(false);
        // The position is stored on hiding, when the user can no longer move the palette. Showing
        // it stores just the visible flag.
        palette->SavePreferences(GetPreferencePrefix());
        WritePref(kPaletteVisible, 0, section.c_str());
    } else {
        palette->Show(true);
        WritePref(kPaletteVisible, 1, section.c_str());
    }
}

bool TemplateDocumentWrapper::Accept(GUIVisitor* visitor, int depth)
{
    // Asking a template without a palette does not create one: it reports no change.
    return m_pallette ? m_pallette->Accept(visitor, depth) : false;
}

void TemplateDocumentWrapper::Revert(bool closing)
{
    Document* document = GetDocument();
    if (!document)
        return;
    // The file to return to: the document's own, else the one it was made from, else ours.
    std::shared_ptr<FileReference> target;
    // The file is taken from the document before the document is closed, as the CwFile objects are
    // reached through it.
    for (CwFile* file : {document->GetCurFile(), document->GetStationeryFile()}) {
        if (ManagerFileExists(file)) {
            // The file is about to be read again for a new document, so the old one must not keep
            // it open.
            if (file->IsDataForkOpen())
                file->Close();
            target = file->GetReference();
            break;
        }
    }
    if (!target)
        if (const std::shared_ptr<FileReference> own = GetFileReference(); own && own->ActuallyExists())
            target = own;
    // With no file on disk there is nothing to go back to. The document stays open, and only its
    // thumbnails and editor are refreshed.
    if (!target) {
        HandleDocumentReverted();
        return;
    }
    // CreateDocument opens whatever reference is stored here, so this decides which file the next
    // request loads.
    SetFileReference(target);
    // The editor must forget its window while the document still exists. The pointer is then
    // cleared before the closer runs, so code called during the close finds no document in this
    // wrapper.
    HandleDocumentKilled();
    m_document = nullptr;
    Closer()(document);
    // When closing, nothing is refreshed, and the file is opened again only when something asks
    // for the document.
    if (!closing)
        HandleDocumentReverted();
}

void TemplateDocumentWrapper::ShutDown()
{
    // A palette that is already hidden had its place stored by the toggle that hid it.
    if (m_pallette && m_pallette->IsVisible())
        m_pallette->SavePreferences(GetPreferencePrefix());
}

bool TemplateDocumentWrapper::operator<(const TemplateDocumentWrapper& other) const
{
    // Templates with a file come before unsaved ones, and within each group empty names come last.
    // Two empty names are equal, as std::sort requires of its comparison.
    const bool mine = IsFileSystemBased();
    if (mine != other.IsFileSystemBased())
        return mine;
    const std::u16string a = GetTemplateName();
    const std::u16string b = other.GetTemplateName();
    if (a.empty() || b.empty())
        return !a.empty() && b.empty();
    // Code-unit order: upper case before lower case.
    return a < b;
}

MacTemplateDocumentWrapper::MacTemplateDocumentWrapper(Document* document, std::shared_ptr<FileReference> reference)
    : TemplateDocumentWrapper(document, std::move(reference))
{
}

MacTemplateDocumentWrapper::~MacTemplateDocumentWrapper()
{
    // The editor holds a plain pointer to this wrapper and uses it while closing its window, so it
    // goes first, while the document can still be reached.
    m_editorController.reset();
    if (m_thumbnailSource)
        m_thumbnailSource->clearCache();
    // The palette's grid uses the source: it goes first.
    DeletePallette();
    m_thumbnailSource.reset();
}

// As with the closer, the previous opener is returned and an empty one brings back the default.
MacTemplateDocumentWrapper::DocumentOpener MacTemplateDocumentWrapper::SetDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = std::move(Opener());
    Opener() = opener ? std::move(opener) : DocumentOpener(OpenTemplateFile);
    return previous;
}

MacTemplateDocumentWrapper::EditorFactory MacTemplateDocumentWrapper::SetEditorFactory(EditorFactory factory)
{
    // The file's accessor, not the type of the same name, which would make an empty factory.
    EditorFactory previous = std::move(::EditorFactory());
    ::EditorFactory() = std::move(factory);
    return previous;
}

// Lets a caller find out beforehand whether ToggleEditorVisibility could make an editor.
bool MacTemplateDocumentWrapper::HasEditorFactory() { return static_cast<bool>(::EditorFactory()); }

MacTemplateDocumentWrapper::MouseLocation MacTemplateDocumentWrapper::SetMouseLocation(MouseLocation location)
{
    MouseLocation previous = std::move(::MouseLocation());
    ::MouseLocation() = std::move(location);
    return previous;
}

Document* MacTemplateDocumentWrapper::CreateDocument()
{
    // A document that was never saved cannot be made again once closed: without a file the answer
    // is null.
    const std::shared_ptr<FileReference> reference = GetFileReference();
    return reference ? Opener()(reference) : nullptr;
}

std::unique_ptr<GridToolBar> MacTemplateDocumentWrapper::CreatePallette()
{
    // Opened first so that the palette takes its title and grid size from the document. A failure
    // is not fatal here: the palette is still made and falls back on the file's name and the
    // recorded size.
    CreateDocumentIfNeeded();
    return std::make_unique<GridToolBar>(this);
}

// Made on first use and kept until the wrapper dies. The palette's grid stores a pointer to it, so
// it must not be replaced while a palette exists.
TemplateThumbnailSource& MacTemplateDocumentWrapper::GetThumbnailSource()
{
    if (!m_thumbnailSource)
        m_thumbnailSource = std::make_unique<TemplateThumbnailSource>(this);
    return *m_thumbnailSource;
}

bool MacTemplateDocumentWrapper::IsBeingEditted() const
{
    return m_editorController && m_editorController->IsWindowVisible();
}

void MacTemplateDocumentWrapper::ToggleEditorVisibility()
{
    // Three cases follow: a visible editor is closed and destroyed, a hidden one is shown again,
    // and a missing one is made.
    if (m_editorController && m_editorController->IsWindowVisible()) {
        m_editorController->CloseWindow();
        m_editorController.reset();
        if (Document* document = GetDocument())
            document->SetWindow(nullptr);
        return;
    }
    if (m_editorController) {
        m_editorController->ShowWindow();
        return;
    }
    if (!CreateDocumentIfNeeded())
        return;
    // An absent factory is an error in the program's set-up and is thrown, unlike a factory that
    // returns null, which just leaves no editor.
    if (!::EditorFactory())
        throw MissingService(kServiceName, "TemplateEditorControllerMac");
    m_editorController = ::EditorFactory()(*this);
    if (!m_editorController)
        return;
    // The editor reaches its document through the wrapper, and ShowWindow does nothing without
    // one, so this must come first.
    m_editorController->SetTemplateDocumentWrapper(this);
    m_editorController->ShowWindow();
}

void MacTemplateDocumentWrapper::PopupPalletteUnderMouse(const ToolbarLayout::LayoutPoint& offset)
{
    // A palette already on the screen is hidden first, which stores its old place, and then shown
    // again under the mouse.
    if (IsPalletteShowing())
        TogglePalletteVisibility();
    GridToolBar* palette = CreatePalletteIfNeeded();
    if (!palette)
        return;
    const ToolbarLayout::LayoutPoint mouse = ::MouseLocation() ? ::MouseLocation()() : ToolbarLayout::LayoutPoint{};
    // The offset is the point of the palette that lands under the mouse: a mouse at 300, 200 with
    // an offset of 10, 10 puts the corner at 290, 190.
    palette->SetLocation({mouse.h - offset.h, mouse.v - offset.v}, true);
    if (!IsPalletteShowing())
        TogglePalletteVisibility();
}

bool MacTemplateDocumentWrapper::IsEmbeddedInApplication() const
{
    if (!IsFileSystemBased())
        return false;
    const std::u16string path = ReferencePath(GetFileReference());
    for (const std::shared_ptr<FileReference>& folder : GetEmbeddedInstallLocation()) {
        const std::u16string start = ReferencePath(folder);
        // An empty folder path is skipped because it is the beginning of every path and would make
        // all templates count as embedded.
        if (!start.empty() && path.compare(0, start.size(), start) == 0)
            return true;
    }
    return false;
}

// Neither display is created for this: one that is missing will read the thumbnail when it is
// made.
void MacTemplateDocumentWrapper::HandleThumbnailAtIndexChanged(unsigned long index)
{
    if (GridToolBar* palette = GetPallette())
        palette->HandleThumbnailAtIndexChanged(index);
    if (m_editorController)
        m_editorController->UpdateThumbnailAtIndex(index);
}

// The number of cells may have changed here, so both displays size their grid anew and do not
// update a single cell.
void MacTemplateDocumentWrapper::HandleThumbnailsRebuilding()
{
    if (GridToolBar* palette = GetPallette())
        palette->HandleGridResize();
    if (m_editorController)
        m_editorController->HandleGridResized();
}

void MacTemplateDocumentWrapper::HandleDocumentReplaced()
{
    // The editor gets the wrapper again because HandleDocumentKilled made it drop what it held.
    // The thumbnails came from the old document, so the whole cache is declared out of date.
    if (m_editorController)
        m_editorController->SetTemplateDocumentWrapper(this);
    GetThumbnailSource().invalidateCache();
}

void MacTemplateDocumentWrapper::HandleDocumentReverted() { HandleDocumentReplaced(); }

// Called by Revert just before the document closes. The editor itself stays and is only told to
// let go.
void MacTemplateDocumentWrapper::HandleDocumentKilled()
{
    if (m_editorController)
        m_editorController->ClearDocument();
}

void MacTemplateDocumentWrapper::ClearCache() { GetThumbnailSource().clearCache(); }

bool MacTemplateDocumentWrapper::AddToCache() { return GetThumbnailSource().addToCache(); }

// ---- the palette ---------------------------------------------------------------------------------

namespace {

// Draws the palette's grid into its window and hands the mouse to the grid.
class TemplateToolbarControllerMac : public MacToolbarNativeController {
public:
    TemplateToolbarControllerMac(GridToolBar* model)
        : MacToolbarNativeController(model)
        , m_palette(model)
    {
    }

protected:
    // The whole window is painted grey before the grid, so an empty palette and cells without a
    // picture show plain grey.
    void DrawContent(cairo_t* cr) override
    {
        ZVImageGrid& grid = m_palette->GetGrid();
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_paint(cr);
        DrawImageGrid(cr, grid);
    }

private:
    GridToolBar* m_palette;
};

}  // namespace

void GridToolBar::CreateNativeToolbarController()
{
    // CreateNativeToolbar relies on this call, and a second one keeps the existing controller and
    // its window.
    if (!m_controller)
        m_controller = std::make_unique<TemplateToolbarControllerMac>(this);
}

void GridToolBar::CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool)
{
    CreateNativeToolbarController();
    const compat::Rect size = PreferredSize();
    // A grid without cells still gets a window to show (empty).
    const int width = std::max(1, static_cast<int>(size.right));
    const int height = std::max(1, static_cast<int>(size.bottom));
    // Window rectangles hold 16-bit numbers. The sums below are made in 64 bits first, so a
    // palette at 32760 with a width of 154 ends at 32767 and does not wrap round.
    const auto clamp16 = [](std::int64_t v) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
    };
    const compat::Rect content{clamp16(location.v), clamp16(location.h), clamp16(std::int64_t{location.v} + height),
                               clamp16(std::int64_t{location.h} + width)};
    compat::WindowRef window = MacToolbarNativeController::MakePanel(content, MacToolbarNativeController::kTitled);
    // The controller then stays without a window, and neither grid nor handler is set up.
    if (!window)
        return;
    window->SetTitle(m_title);
    m_controller->SetWindow(window, MacToolbarNativeController::kTitled);
    m_grid.setFrame({{0, 0}, {static_cast<double>(width), static_cast<double>(height)}});
    // Newer than the controller's handler, so the grid sees the mouse first.
    compat::InstallEventHandler(window->Target(),
                                {{compat::kEventClassMouse, compat::kEventMouseDown},
                                 {compat::kEventClassMouse, compat::kEventMouseMoved},
                                 {compat::kEventClassWindow, compat::kEventWindowClose}},
                                [this, window](compat::EventHandlerCallRef, compat::Event& event) {
                                    // The close is only noted here. Answering that it was not
                                    // handled lets the next handler go on and close the window.
                                    if (event.eventClass == compat::kEventClassWindow) {
                                        WindowWillClose();
                                        return compat::eventNotHandledErr;
                                    }
                                    // Read for each event, since the window may have moved since
                                    // it was made.
                                    const compat::Rect bounds = window->Bounds(compat::WindowRegion::Content);
                                    // The mouse counts down from the top of the window and the
                                    // grid counts up from its bottom. In a grid 154 high, a click
                                    // 10 below the top becomes y 144.
                                    const compat::CGPoint point{
                                        static_cast<double>(event.mouseLocation.x - bounds.left),
                                        m_grid.bounds().size.height -
                                            static_cast<double>(event.mouseLocation.y - bounds.top)};
                                    if (event.kind == compat::kEventMouseDown)
                                        m_grid.mouseDown(point, static_cast<int>(event.clickCount));
                                    else
                                        m_grid.mouseMoved(point);
                                    m_controller->Redraw();
                                    // Mouse events end here and do not reach the controller's
                                    // older handler.
                                    return compat::noErr;
                                });
    SetLocation(location, false);
}

GridToolBar::GridToolBar(MacTemplateDocumentWrapper* wrapper)
    : CocoaToolbarModel("TemplateTemplate")
    , m_wrapper(wrapper)
    , m_title(wrapper ? ManagerUtf8(wrapper->GetTemplateName()) : std::string())
{
    // Without a wrapper the grid has neither data nor delegate, and the other methods test for
    // that case and do nothing or return an empty result.
    if (m_wrapper) {
        m_grid.setDataSource(&m_wrapper->GetThumbnailSource());
        m_grid.setDelegate(this);
    }
}

GridToolBar::~GridToolBar() = default;

bool GridToolBar::IsVisible() const { return HasNativeWindow() && IsShowing(); }

void GridToolBar::Show(bool show)
{
    // The document can change while the palette is hidden, so the grid reads its cells anew before
    // it appears.
    if (show)
        m_grid.reloadData();
    CocoaToolbarModel::Show(show);
}

void GridToolBar::SetCurrentSubtool(int tag, bool)
{
    // Tags count from 1 and template indexes from 0: tag 3 selects index 2. A tag of -1 stands for
    // no choice and leaves the tool as it is.
    if (!m_wrapper || tag == -1)
        return;
    Document* document = m_wrapper->GetDocument();
    ZvServices::FrontEnd()->SelectNewTool(document, kTemplateToolID, 0, true);
    SetSelectedTemplate(document, static_cast<std::int16_t>(tag - 1));
}

bool GridToolBar::Accept(GUIVisitor*, int)
{
    // Brings the grid's selection in line with the template selected in the program, which another
    // palette or a command may have changed. If that template belongs to a different document,
    // this grid should show no selection.
    Document* document = m_wrapper ? m_wrapper->GetDocument() : nullptr;
    const unsigned long shown = document && GetSelectedTemplateDocument() == document && GetSelectedTemplateIndex() >= 0
        ? static_cast<unsigned long>(GetSelectedTemplateIndex())
        : imagegrid::kNotFound;
    const std::vector<unsigned long> selection = m_grid.selectionIndexes();
    const unsigned long current = selection.empty() ? imagegrid::kNotFound : selection.front();
    // Covers the case of no selection on both sides too. The return value says whether the palette
    // changed, so an unneeded redraw is avoided.
    if (current == shown)
        return false;
    m_grid.setSelectionIndexes(shown == imagegrid::kNotFound ? std::vector<unsigned long>{}
                                                             : std::vector<unsigned long>{shown});
    if (m_controller)
        m_controller->Redraw();
    return true;
}

void GridToolBar::SavePreferences(const std::string& prefix) const
{
    if (!m_wrapper)
        return;
    const std::string section = m_wrapper->GetPreferenceSection(prefix);
    // Stores the state at the time of the call, so a caller that wants the visible state kept must
    // save before hiding.
    WritePref(kPaletteVisible, IsVisible() ? 1 : 0, section.c_str());
    WritePref(kPaletteHorizontal, GetLocation().h, section.c_str());
    WritePref(kPaletteVertical, GetLocation().v, section.c_str());
}

std::u16string GridToolBar::GetName() const { return m_wrapper ? m_wrapper->GetTemplateName() : std::u16string(); }

// The index is not used: the grid reloads all of its cells.
void GridToolBar::HandleThumbnailAtIndexChanged(unsigned long)
{
    m_grid.reloadData();
    if (m_controller)
        m_controller->Redraw();
}

void GridToolBar::HandleGridResize()
{
    const compat::Rect size = PreferredSize();
    m_grid.setFrame({{0, 0}, {static_cast<double>(size.right), static_cast<double>(size.bottom)}});
    if (m_controller && m_controller->Window()) {
        // The top left corner stays where the user put it and only the far edges move. A side of 0
        // becomes 1, as when the window was made.
        const compat::Rect content = m_controller->Window()->Bounds(compat::WindowRegion::Content);
        m_controller->Window()->SetBounds({content.top, content.left,
                                           static_cast<std::int16_t>(content.top + std::max<int>(1, size.bottom)),
                                           static_cast<std::int16_t>(content.left + std::max<int>(1, size.right))});
    }
    m_grid.reloadData();
    if (m_controller)
        m_controller->Redraw();
}

// Each row and column takes 51 pixels, with one more for the closing edge: 3 columns are 154 wide.
// A side stops at kMaxWindowSide. If the template's size was not recorded, asking for it opens the
// document.
compat::Rect GridToolBar::PreferredSize() const
{
    if (!m_wrapper)
        return {};
    const int rows = std::max(0, m_wrapper->GetRowsTall());
    const int columns = std::max(0, m_wrapper->GetColumnsWide());
    if (rows == 0 || columns == 0)
        return {};
    compat::Rect size;
    size.bottom = static_cast<std::int16_t>(std::min(rows * 51 + 1, kMaxWindowSide));
    size.right = static_cast<std::int16_t>(std::min(columns * 51 + 1, kMaxWindowSide));
    return size;
}

// Reached from the window's close event, which does not pass through TogglePalletteVisibility. The
// manager stores the hidden state instead, so the palette does not come back at the next start.
void GridToolBar::WindowWillClose()
{
    if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager())
        manager->HandleGridtoolbarClosing(this);
}

void GridToolBar::imageGridSelected(ZVImageGrid& grid)
{
    Document* document = m_wrapper ? m_wrapper->GetDocument() : nullptr;
    const std::vector<unsigned long> selection = grid.selectionIndexes();
    // Clearing the selection also arrives here and must not change the current template.
    if (!document || selection.empty())
        return;
    const auto index = static_cast<std::int32_t>(selection.front());
    // The document's main page follows the click as well, so an open editor window shows the
    // template that was picked.
    SelectTemplate(*document, index);
    ZvServices::FrontEnd()->SelectNewTool(document, kTemplateToolID, 0, true);
    SetSelectedTemplate(document, static_cast<std::int16_t>(index));
}

// ---- the manager ---------------------------------------------------------------------------------

std::shared_ptr<TemplateManager> TemplateManager::SCreate() { return std::make_shared<MacTemplateManager>(); }

TemplateManager::~TemplateManager() = default;

std::shared_ptr<TemplateManager> TemplateManager::SGetCurrentTemplateManager() { return CurrentManager(); }

std::shared_ptr<TemplateManager> TemplateManager::SCreateCurrentTemplateManagerIfNeeded()
{
    if (CurrentManager())
        return CurrentManager();
    // Templates are shown through the GUI description's menus and palettes: none without it.
    if (!ZvServices::GuiModel()->SHasContext())
        return {};
    std::shared_ptr<TemplateManager> manager = SCreate();
    // Made current before the files are read and palettes opened, so that code asking for the
    // manager meanwhile finds this one and does not start a second.
    CurrentManager() = manager;
    manager->InitializeFromFileSystem();
    // Runs over a copy of the list: opening palettes and documents could add or remove wrappers
    // and break a loop over the original.
    for (const std::shared_ptr<TemplateDocumentWrapper>& wrapper : std::vector(manager->m_templates))
        wrapper->StartupFromPreferences();
    manager->StartBuildingCache();
    return manager;
}

// The caller receives the manager and with it the moment of its destruction. By then there is no
// current manager, so late calls find none.
std::shared_ptr<TemplateManager> TemplateManager::SClearCurrentTemplateManager()
{
    std::shared_ptr<TemplateManager> manager = std::move(CurrentManager());
    CurrentManager().reset();
    return manager;
}

void TemplateManager::SUpdateTemplatesMenuIfNeeded()
{
    if (const std::shared_ptr<TemplateManager> manager = SCreateCurrentTemplateManagerIfNeeded())
        manager->UpdateTemplatesMenuIfNeeded();
}

TemplateManager::StartupItemsProvider TemplateManager::SetStartupItemsProvider(StartupItemsProvider provider)
{
    StartupItemsProvider previous = std::move(StartupItems());
    StartupItems() = std::move(provider);
    return previous;
}

// Only the file's direct parent folder counts, by an exact match of paths, so a template in a
// subfolder is not on the search path. A file that does not exist is not either.
bool TemplateManager::SIsLocationInSearchPath(const std::shared_ptr<FileReference>& reference)
{
    if (!reference || !reference->ActuallyExists())
        return false;
    const std::shared_ptr<FileReference> parent = reference->GetParentFileRefPtr();
    if (!parent)
        return false;
    const std::u16string folder = parent->GetFilePath();
    if (const std::shared_ptr<FileReference> templates = GetUserTemplatesDirectory(false);
        templates && templates->ActuallyExists() && templates->GetFilePath() == folder)
        return true;
    for (const CwFile& item : GetActiveZVItemsSearchPath())
        if (ManagerFileExists(&item) && ReferencePath(item.GetReference()) == folder)
            return true;
    return false;
}

// Such a template would not be found again at the next start: it is unsaved, its file is gone or
// its file lies outside the search path. A null wrapper counts as one too.
bool TemplateManager::SIsDocumentEphemeral(const std::shared_ptr<TemplateDocumentWrapper>& wrapper)
{
    return !(wrapper && wrapper->IsFileSystemBased() && SIsLocationInSearchPath(wrapper->GetFileReference()));
}

// Adds to the list without clearing it or comparing with what it holds, so it is meant to run once
// for each manager.
void TemplateManager::InitializeFromFileSystem()
{
    m_menuNeedsUpdate = true;
    std::vector<std::shared_ptr<FileReference>> candidates;
    if (const std::shared_ptr<FileReference> folder = GetUserTemplatesDirectory(false);
        folder && folder->ActuallyExists() && folder->IsDirectory()) {
        std::vector<std::shared_ptr<FileReference>> files;
        if (folder->GetSubfiles(files))
            candidates = std::move(files);
    }
    // These go after the user's files because the order decides which of two equal names is kept.
    if (StartupItems())
        for (std::shared_ptr<FileReference>& item : StartupItems()())
            candidates.push_back(std::move(item));

    // The first file of a name wins: the user's templates hide start-up items of that name.
    std::vector<std::u16string> names;
    for (const std::shared_ptr<FileReference>& candidate : candidates) {
        if (!candidate || candidate->IsDirectory() || !IsTemplateFile(candidate))
            continue;
        // The name with its extension is compared exactly, so two names that differ in case are
        // both listed.
        const std::u16string name = candidate->GetName();
        if (std::find(names.begin(), names.end(), name) != names.end())
            continue;
        names.push_back(name);
        // No document is opened here, so a long list costs little at start-up.
        m_templates.push_back(TemplateDocumentWrapper::SCreate(nullptr, candidate));
    }
}

void TemplateManager::UpdateTemplatesMenuIfNeeded()
{
    if (!m_menuNeedsUpdate)
        return;
    // Cleared before the work, so a change made while the menus are being told sets it again and
    // is not lost.
    m_menuNeedsUpdate = false;
    std::sort(m_templates.begin(), m_templates.end(), [](const auto& a, const auto& b) { return *a < *b; });
    std::vector<ToolbarContext::DynamicCommandDefinition> palettes;
    std::vector<ToolbarContext::DynamicCommandDefinition> editors;
    for (const std::shared_ptr<TemplateDocumentWrapper>& wrapper : m_templates) {
        const std::string name = ManagerUtf8(wrapper->GetTemplateName());
        // Asking for the number also allocates it and registers its handler, so a template gets
        // its commands when it first reaches the menu.
        palettes.push_back({wrapper->GetPalletteToggleCommand(), name, {}});
        editors.push_back({wrapper->GetTemplateEditorToggleCommmand(), name, {}});
    }
    // Published in our order (the broadcaster's own sort would mix unsaved ones in); the menus
    // bound to the sources are told either way.
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    gui.SSetSourcedStringArray(gui.SGetDataSourceFromTag(kAvailableTemplateToolbarsTag), palettes, false);
    gui.SSetSourcedStringArray(gui.SGetDataSourceFromTag(kAvailableTemplatesTag), editors, false);
}

// Turns a plain pointer into a shared one and so keeps the wrapper alive for the caller. The
// pointer is only compared, and may belong to a wrapper that is already gone.
std::shared_ptr<TemplateDocumentWrapper>
TemplateManager::GetTemplateWithWrapper(const TemplateDocumentWrapper* wrapper) const
{
    for (const auto& entry : m_templates)
        if (entry.get() == wrapper)
            return entry;
    return {};
}

std::shared_ptr<TemplateDocumentWrapper> TemplateManager::GetTemplateWithCommand(unsigned long command) const
{
    for (const auto& entry : m_templates)
        if (entry->GetPalletteToggleCommand() == command || entry->GetTemplateEditorToggleCommmand() == command)
            return entry;
    return {};
}

// Paths are compared, not objects, so two references to one file match.
std::shared_ptr<TemplateDocumentWrapper>
TemplateManager::GetTemplateWithFileReference(const std::shared_ptr<FileReference>& reference) const
{
    if (!reference)
        return {};
    const std::u16string path = reference->GetFilePath();
    for (const auto& entry : m_templates)
        if (const std::shared_ptr<FileReference> own = entry->GetFileReference(); own && own->GetFilePath() == path)
            return entry;
    return {};
}

std::shared_ptr<TemplateDocumentWrapper> TemplateManager::GetTemplateWithDocument(const Document* document) const
{
    // Wrappers whose document is not open also answer null, so a null argument would match the
    // first of them.
    if (!document)
        return {};
    for (const auto& entry : m_templates)
        if (entry->GetDocument() == document)
            return entry;
    return {};
}

void TemplateManager::AddTemplateWrapper(std::shared_ptr<TemplateDocumentWrapper> wrapper)
{
    m_templates.push_back(std::move(wrapper));
    m_menuNeedsUpdate = true;
}

// Drops just the manager's hold on the wrapper. A caller that still shares it can go on using it,
// and its document is closed when the last holder lets go.
void TemplateManager::RemoveTemplateWrapper(const TemplateDocumentWrapper* wrapper)
{
    m_menuNeedsUpdate = true;
    const auto found =
        std::find_if(m_templates.begin(), m_templates.end(), [wrapper](const auto& e) { return e.get() == wrapper; });
    if (found != m_templates.end())
        m_templates.erase(found);
}

void TemplateManager::ToggleTemplateEditorVisible(unsigned long command)
{
    if (const std::shared_ptr<TemplateDocumentWrapper> wrapper = GetTemplateWithCommand(command))
        wrapper->ToggleEditorVisibility();
}

void TemplateManager::TogglePalletteVisible(unsigned long command)
{
    if (const std::shared_ptr<TemplateDocumentWrapper> wrapper = GetTemplateWithCommand(command))
        wrapper->TogglePalletteVisibility();
}

void TemplateManager::HandleDocumentClosedNoSave(const TemplateDocumentWrapper* which)
{
    // The shared pointer held here keeps the wrapper alive after it leaves the list, as the editor
    // still has to be closed at the end.
    const std::shared_ptr<TemplateDocumentWrapper> wrapper = GetTemplateWithWrapper(which);
    if (!wrapper)
        return;
    if (SIsDocumentEphemeral(wrapper)) {
        // Hidden through the toggle, which works on the wrapper itself, so it comes before the
        // wrapper is dropped.
        if (wrapper->IsPalletteShowing())
            wrapper->TogglePalletteVisibility();
        RemoveTemplateWrapper(wrapper.get());
        m_menuNeedsUpdate = true;
    } else {
        // The template is still on disk, so it stays listed. Its changed document is closed, and
        // the next request loads the saved state.
        wrapper->Revert(true);
    }
    // Revert may already have made the editor forget its window, and then this does nothing. For a
    // dropped template it closes the window that is still open.
    if (wrapper->IsBeingEditted())
        wrapper->ToggleEditorVisibility();
}

void TemplateManager::HandleDocumentSavedAs(Document* document, const std::shared_ptr<FileReference>& reference,
                                            bool closing)
{
    const std::shared_ptr<TemplateDocumentWrapper> wrapper = GetTemplateWithDocument(document);
    m_menuNeedsUpdate = true;
    if (!wrapper)
        return;
    const std::u16string newPath = ReferencePath(reference);
    const std::u16string newName = reference ? reference->GetName() : std::u16string();
    // Must be read before SetFileReference below replaces it, because the old file may need a
    // wrapper of its own.
    const std::shared_ptr<FileReference> previous = wrapper->GetFileReference();
    const std::u16string oldPath = ReferencePath(previous);
    const std::u16string oldName = previous ? previous->GetName() : std::u16string();

    wrapper->SetFileReference(reference);
    // Saved to the same file: the document is closed and will be loaded from what was just
    // written.
    if (previous && oldPath == newPath) {
        wrapper->Revert(closing);
    } else if (SIsLocationInSearchPath(reference)) {
        // The first template stays listed beside the new one; the same name elsewhere on the
        // path would be hidden at the next start anyway.
        if (oldName != newName && SIsLocationInSearchPath(previous))
            AddTemplateWrapper(TemplateDocumentWrapper::SCreate(nullptr, previous));
    } else if (SIsLocationInSearchPath(previous)) {
        AddTemplateWrapper(TemplateDocumentWrapper::SCreate(nullptr, previous));
    }
    // The reference is already the new one, so whether the wrapper stays or goes depends on where
    // the file was saved.
    if (closing)
        HandleDocumentClosedNoSave(wrapper.get());
}

void TemplateManager::HandleGridtoolbarClosing(const GridToolBar* palette)
{
    for (const auto& entry : m_templates) {
        // Only the visible flag is written: the place stored earlier stays. A palette that belongs
        // to no listed template is ignored.
        if (palette && entry->GetPallette() == palette) {
            const std::string section = entry->GetPreferenceSection(entry->GetPreferencePrefix());
            WritePref(kPaletteVisible, 0, section.c_str());
            return;
        }
    }
}

void TemplateManager::ShutDown()
{
    for (const auto& entry : m_templates)
        entry->ShutDown();
}

bool TemplateManager::Accept(GUIVisitor* visitor, int depth)
{
    bool any = false;
    for (const auto& entry : m_templates)
        any = entry->Accept(visitor, depth) || any;
    return any;
}

MacTemplateManager::MacTemplateManager() = default;

MacTemplateManager::~MacTemplateManager()
{
    // The builder works for this manager through a plain pointer, so it is stopped before it is
    // destroyed.
    if (m_cacheBuilder)
        m_cacheBuilder->invalidate();
    m_cacheBuilder.reset();
}

void MacTemplateManager::StartBuildingCache()
{
    // The builder is made once and can be started again by later calls.
    if (!m_cacheBuilder)
        m_cacheBuilder = std::make_unique<MacTemplateManagerCacheBuilder>(this);
    m_cacheBuilder->startBuilding();
}

// ---- the editor window ------------------------------------------------------------------------------

namespace {

// Edits a template in an ordinary document window. It remembers the window it made and compares it
// with the one the document has now; a window that no longer matches is neither used nor disposed
// of.
class DocumentWindowEditor : public TemplateEditorController {
public:
    ~DocumentWindowEditor() override { CloseWindow(); }

    bool IsWindowVisible() const override
    {
        Document* document = m_wrapper ? m_wrapper->GetDocument() : nullptr;
        // The comparison comes before the visibility test, so a window that was replaced or closed
        // elsewhere is not followed.
        return document && document->GetWindow() == m_window && m_window && m_window->IsVisible();
    }
    void ShowWindow() override
    {
        Document* document = m_wrapper ? m_wrapper->CreateDocumentIfNeeded() : nullptr;
        if (!document)
            return;
        // A window the document already has is brought up as it is and not taken over, so
        // CloseWindow will leave it alone.
        if (!document->GetWindow()) {
            NewDocWindowW(document, nullptr, kDocumentWindowKind, ManagerUtf8(m_wrapper->GetTemplateName()), nullptr,
                          0);
            m_window = document->GetWindow();
        }
        CwDocument::SShowDocumentsWindow(document);
    }
    void CloseWindow() override
    {
        if (!m_window)
            return;
        // The member is cleared first, so a call that comes back in during the closing finds
        // nothing left to do.
        compat::Window* window = m_window;
        m_window = nullptr;
        // The document stays open without a window, as it was before it was edited.
        if (Document* document = m_wrapper ? m_wrapper->GetDocument() : nullptr;
            document && document->GetWindow() == window) {
            // The document gets a port without a window, and then loses its window, before the
            // window is disposed of. It would otherwise keep a port that draws into a window that
            // is gone.
            document->SetPort(CwPortMacCarbon::SCreate(static_cast<compat::CGrafPtr>(nullptr)));
            document->SetWindow(nullptr);
            compat::DisposeWindow(window);
        }
    }
    void SetTemplateDocumentWrapper(MacTemplateDocumentWrapper* wrapper) override { m_wrapper = wrapper; }
    // The document takes its window with it when it closes, so the pointer is dropped without
    // disposing of anything.
    void ClearDocument() override { m_window = nullptr; }
    void UpdateThumbnailAtIndex(unsigned long) override { }
    void HandleGridResized() override { }

private:
    MacTemplateDocumentWrapper* m_wrapper = nullptr;
    compat::Window* m_window = nullptr;
};

}  // namespace

// The argument is unused because ToggleEditorVisibility hands over the wrapper right after the
// editor is made.
std::unique_ptr<TemplateEditorController> MakeTemplateDocumentWindowEditor(MacTemplateDocumentWrapper&)
{
    return std::make_unique<DocumentWindowEditor>();
}

// ---- commands and hooks ----------------------------------------------------------------------------

void InstallTemplateMenuSources()
{
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    gui.InstallDataSource(0, 2, kAvailableTemplateToolbarsTag);
    gui.InstallDataSource(0, 2, kAvailableTemplatesTag);
}

void ToggleTemplatePalletteCommand(CommandNumber command)
{
    // Showing a palette can open the template's file, so the recent-files list is off until the
    // toggle is done.
    const ManagerMRUDisabler noRecentFiles;
    if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager())
        manager->TogglePalletteVisible(command);
}

void ToggleTemplateEditorCommand(CommandNumber command)
{
    // The current manager is used if there is one; a command does not create it.
    if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager())
        manager->ToggleTemplateEditorVisible(command);
}

SelectionResult SelectIfGivenTemplatePalletteIsVisible(EnableVisitor*, CommandNumber command, EnableStatus status)
{
    const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
    const std::shared_ptr<TemplateDocumentWrapper> wrapper =
        manager ? manager->GetTemplateWithCommand(command) : nullptr;
    // A number without a template, for instance after an unsaved one was closed, hides its menu
    // item.
    if (!wrapper)
        return {kHidden, 0};
    // A second value of 2 goes with a visible palette and 0 with a hidden one. The status handed
    // in is passed on unchanged.
    return {status, wrapper->IsPalletteShowing() ? 2 : 0};
}

SelectionResult SelectIfGivenTemplateIsBeingEditted(EnableVisitor*, CommandNumber command, EnableStatus status)
{
    const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
    const std::shared_ptr<TemplateDocumentWrapper> wrapper =
        manager ? manager->GetTemplateWithCommand(command) : nullptr;
    if (!wrapper)
        return {kHidden, 0};
    return {status, wrapper->IsBeingEditted() ? 2 : 0};
}

void CreateNewTemplateWindow(Document* document, const qk::RectTemplate<short>*)
{
    if (!document)
        return;
    const std::shared_ptr<TemplateDocumentWrapper> wrapper = TemplateDocumentWrapper::SCreate(document, nullptr);
    const std::shared_ptr<TemplateManager> manager = TemplateManager::SCreateCurrentTemplateManagerIfNeeded();
    // The wrapper owns the document from here on. Without a manager to hold it, it dies on return,
    // and its destructor closes the document.
    if (!manager)
        return;
    // Listed before the editor opens, so that the manager can find it by its document or command
    // from the start.
    manager->AddTemplateWrapper(wrapper);
    if (!wrapper->IsBeingEditted())
        wrapper->ToggleEditorVisibility();
}

bool IsTemplateDocumentType(std::uint32_t type)
{
    return type == kManagerTemplateType || type == kTemplateStationeryType;
}
