#pragma once
// The template editor window: one window split in two stacked panes, the grid of the document's
// templates above (a ZVImageGrid fed by the wrapper's thumbnail source) and the document view
// below, showing the template chosen in the grid. The controller keeps the edited template's
// thumbnail fresh (a one-shot refresh two seconds after the last edit), names the window after
// the document's file, saves the template document through a save sheet of its own and asks
// whether to save a changed document when its window closes.
//
// The geometry (how the panes share the window, the window's best frame) is kept in free
// functions, in window pixels with y down. Main thread only.

#include "TemplateManager.h"

#include "compatCarbonTypes.h"
#include "compatEvents.h"
#include "compatQuartz.h"
#include "compatWindows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CwWindowController;
class Document;
class FileReference;

namespace tpleditor {

// The pause after the last edit before the edited template's thumbnail is rebuilt.
inline constexpr double kThumbnailRefreshDelay = 2.0;
// The bar between the two panes.
inline constexpr double kDividerThickness = 5;
// The document pane gives room to the grid only while it stays taller than this.
inline constexpr double kMinDocumentPaneHeight = 400;
// Save errors: the target is held open by another program; the document's own file vanished.
inline constexpr std::int16_t kErrTargetFileOpen = 558;
inline constexpr std::int16_t kErrFileVanished = -609;
inline constexpr std::int16_t kErrFileNotFound = -43;

struct PaneHeights {
    double grid = 0;
    double document = 0;
};

// A scroll view with both scroll bars around content of this size.
compat::CGSize ScrollFrameSize(const compat::CGSize& content);

// The panes after the split view took `height`: the document pane fills what the grid and the
// divider leave; a grid pane taller than `need` (what its grid's preferred size needs) gives the
// rest to the document; a shorter one grows towards `need` while the document pane stays above
// kMinDocumentPaneHeight.
PaneHeights ResizeSplitPanes(double height, double gridHeight, double need);

// How far the window's frame reaches beyond its content on each side.
struct FrameInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// The window's best frame for a proposed frame: big enough for the document's page and the
// grid (each in a scroll view) and the divider, within the available area, moved back inside it
// where it overflows. `screen` is the main screen's visible frame (none: no screen); `area` the
// screen within the docked palettes.
compat::CGRect PreferredFrameForFrame(const compat::CGRect& proposed, const std::optional<compat::CGRect>& screen,
                                      const compat::CGRect& area, const FrameInsets& insets,
                                      const compat::CGSize& documentSize, const compat::CGSize& gridSize);

// The extension of a template type: zwp for 'ZVTT', zwr for 'ZVTR', zws for 'sVTT'; empty for a
// type without one. Type 0 stands for 'ZVTT'.
std::string TemplateSaveExtension(std::uint32_t type);
// The name proposed in the save sheet: the name with "." and the extension unless it has a dot
// already; none without an extension.
std::string ProposedTemplateSaveName(const std::string& name, const std::string& extension);

}  // namespace tpleditor

class TemplateEditorControllerMac : public TemplateEditorController, public ZVImageGridDelegate {
public:
    explicit TemplateEditorControllerMac(MacTemplateDocumentWrapper& wrapper);
    ~TemplateEditorControllerMac() override;
    TemplateEditorControllerMac(const TemplateEditorControllerMac&) = delete;
    TemplateEditorControllerMac& operator=(const TemplateEditorControllerMac&) = delete;

    // ---- TemplateEditorController ----
    bool IsWindowVisible() const override;
    // Shown at its preferred frame the first time.
    void ShowWindow() override;
    void CloseWindow() override;
    void SetTemplateDocumentWrapper(MacTemplateDocumentWrapper* wrapper) override;
    void ClearDocument() override;
    void UpdateThumbnailAtIndex(unsigned long) override { m_grid.reloadData(); }
    void HandleGridResized() override;

    // One loop pass after the wrapper was set: the document is shown again and the window comes
    // up when the wrapper does not count as edited yet.
    void HandleDocumentFinishedSettingup();
    // The grid shows the document's current template.
    void UpdateDocument();
    // Edits arm (or re-arm) the thumbnail refresh; a new template count rebuilds the whole cache.
    void SetDocumentEdited(bool edited);
    bool IsRefreshPending() const { return m_refreshTimer != nullptr; }

    // ---- the grid ----
    void imageGridSelected(ZVImageGrid& grid) override;
    std::optional<compat::CGSize> cellSizeForImageGrid(ZVImageGrid&) override { return compat::CGSize{50, 50}; }
    ZVImageGrid& Grid() { return m_grid; }

    // ---- the window ----
    compat::WindowRef Window() const { return m_window; }
    // The grid pane above and the document pane below, in window pixels.
    tpleditor::PaneHeights Panes() const { return m_panes; }
    // The split view took the window's content height.
    void LayOutPanes();
    compat::CGRect PreferredRectForRect(const compat::CGRect& proposed) const;
    // The window's title, file and controller property follow the document.
    void SyncWindowFileRepresentation();
    // The window's close box: a changed document asks first (false: the window stays).
    bool WindowShouldClose();

    // ---- saving ----
    // Shows the save sheet (what the save road calls).
    void TryToSave() { PresentSaveAsSheet(); }
    void PresentSaveAsSheet();
    // Saves to the path in the chosen type; the result is saveError.
    void CompleteSave(const std::string& path);
    std::int16_t SaveError() const { return m_saveError; }
    std::uint32_t CurrentFileType() const { return m_currentFileType; }
    void SetFileType(std::uint32_t type) { m_currentFileType = type; }
    std::string MakeFileExtension() const { return tpleditor::TemplateSaveExtension(m_currentFileType); }
    // The user's templates folder, made when missing; empty when there is none.
    static std::string GetTemplatesPath();

    // ---- closing with changes ----
    // Save, don't save or cancel, as a sheet on the window; `quitting` quits once done.
    void AskToSaveDocument(bool quitting);
    // The answer of that sheet: 1 save, 0 don't save, anything else cancels.
    void AskToSaveSheetDismissed(int code);

    // How the application quits with the saving option 'ask ' once a save or a discard that the
    // quit asked for is done; installed at start (without one a quit cannot finish here).
    using Quitter = std::function<void()>;
    static Quitter SetQuitter(Quitter quitter);

    // The window's controller property (the link between window and editor).
    class WindowLink;

private:
    Document* zvDocument() const;
    TemplateThumbnailSource* thumbnailSource() const;
    void setZVDocumentInLayer(Document* document);
    void updateCurrentThumbnail();
    void stopRefreshTimer();
    void quitIfAppropriate();
    void drawGrid();
    void makeWindow();
    compat::OSStatus handleWindowEvent(compat::EventHandlerCallRef next, compat::Event& event);

    MacTemplateDocumentWrapper* m_wrapper = nullptr;
    ZVImageGrid m_grid;
    compat::WindowRef m_window = nullptr;
    std::unique_ptr<WindowLink> m_link;
    Document* m_shown = nullptr;
    // The shown document's own template pane height, given back when it leaves the window.
    std::int16_t m_documentPaneHeight = 0;
    tpleditor::PaneHeights m_panes;
    compat::EventLoopTimerRef m_refreshTimer = nullptr;
    compat::EventLoopTimerRef m_setupTimer = nullptr;
    unsigned long m_lastThumbnailCount = 0;
    bool m_shownOnce = false;
    bool m_closeWhenDone = false;
    bool m_quitWhenDone = false;
    std::uint32_t m_currentFileType = 0;
    std::int16_t m_saveError = 0;
};

// The split editor window of a wrapper; installed as the editor factory at start.
std::unique_ptr<TemplateEditorController> MakeTemplateEditorWindow(MacTemplateDocumentWrapper& wrapper);
// The editor driving a window (found through the window's controller property), or null.
TemplateEditorControllerMac* TemplateEditorForWindow(compat::WindowRef window);
