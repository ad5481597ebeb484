#pragma once
// The tool palettes of a host window: a collection owns its palettes, remembers the state each
// was added with, saves their places and visibility under a position name in the preferences
// ("ToolBars:<palette>:<name>") and brings them back in a fixed order: left to right, then top
// to bottom, then by identifier, so that palettes come up as they were laid out. The program's
// collection belongs to no window ("Application"); a host window's collection uses "InPlace";
// the plug-in keeps its own places under "Plugin". Main thread only.

#include "CurrentTool.h"
#include "CwToolBar.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ToolbarContext {
class Context;
class NativeWindowModel;
}  // namespace ToolbarContext

class Document;
class ToolBarCollection;

// The program's tool palette: a platform palette that knows its collection.
class ZvToolBar : public CwToolBar {
public:
    // Neither constructor adds the palette to the collection: the maker calls Add.
    ZvToolBar(ToolBarCollection* collection, short resourceId);
    ZvToolBar(ToolBarCollection* collection, std::shared_ptr<ToolbarContext::NativeWindowModel> model);
    // Takes the palette out of its collection.
    ~ZvToolBar() override;

    ToolBarCollection* GetCollection() const { return m_collection; }

    void Show(bool show) override;
    void Show(int item, bool show) override { CwToolBar::Show(item, show); }
    int GetCurrentSubtool() override { return m_currentSubtool; }
    void SetCurrentSubtool(int subtool, bool propagate) override;
    void OnShowHelp(int item) override;
    virtual int GetHelpID(int) { return 0; }
    // The first palette of the collection, other than except, with that unique identifier.
    ZvToolBar* FindToolBarByID(const std::string& id, const CwToolBar* except);

    bool HandleRightMouseClick(const ToolbarLayout::LayoutPoint& point) override;
    bool HandleLeftMouseDoubleClick(const ToolbarLayout::LayoutPoint& point) override;
    bool HandlePopupRequest(const compat::Rect& anchor, const std::string& toolbarID) override;

    // The current tool (for the front document, or the given one; none when there is none).
    static void SelectNewTool(ToolID tool, std::int16_t subType, bool autoSelect);
    // A subtype of -1 with the selection tool asks for that tool's last subtype.
    static void SelectNewTool(Document* document, ToolID tool, std::int16_t subType, bool autoSelect);

private:
    friend class ToolBarCollection;  // forgets itself in the palettes it destroys
    ToolBarCollection* m_collection;
    int m_currentSubtool = -1;
};

class ToolBarCollection {
public:
    // No context: the current GUI context. Every toolbar of the context joins hidden and floating.
    ToolBarCollection(void* host, CwWindowRef window1, CwWindowRef window2, CwWindowRef window3,
                      const std::shared_ptr<ToolbarContext::Context>& context = nullptr);
    // Hides the collection and destroys the palettes still in it.
    virtual ~ToolBarCollection();
    ToolBarCollection(const ToolBarCollection&) = delete;
    ToolBarCollection& operator=(const ToolBarCollection&) = delete;

    // Hands the palette the collection's host and windows and stores the state it is added with
    // (replacing any earlier one); the collection owns it from now on.
    ToolBarState& Add(ZvToolBar* palette, bool visible, bool floating);
    // Takes the palette out without destroying it.
    void Remove(ZvToolBar* palette);

    // The current tool, then every palette's visibility, docking and place under the name (the
    // flag has no effect). Before the places were first restored, the states the palettes were
    // added with are written, not their live state.
    void SaveCurrentPosition(const std::string& name, bool flag);
    // Reads every palette's state saved under the name and shows, in saved order, those saved as
    // visible; the others stay as they are.
    void MoveToSavedPosition(const std::string& name);
    // Once: the saved places ("InPlace" with a host, else "Application"; "Plugin" in the plug-in)
    // and the opening tool, then the GUI context's timer.
    void Initialize();
    void SetNeedsRepositioning(bool flag);
    bool NeedsRepositioning() const { return m_needsRepositioning; }
    // The platform half: hiding hides the shown palettes and remembers them, so that showing
    // again brings those back.
    void Show(bool show, bool flag);

    static bool ToolBarStateExtendedCompare(const std::pair<ZvToolBar*, ToolBarState>& a,
                                            const std::pair<ZvToolBar*, ToolBarState>& b);

    ZvToolBar* GetToolBarByID(const std::string& id, const CwToolBar* except) const;
    std::vector<ZvToolBar*> GetToolBars() const;
    std::size_t CountToolBars() const { return m_toolbars.size(); }
    const ToolBarState* GetAddedState(const ZvToolBar* palette) const;

    const std::shared_ptr<ToolbarContext::Context>& GetContext() const { return m_context; }
    void* GetHost() const { return m_host; }
    CwWindowRef GetWindow() const { return m_window1; }
    bool IsInitialized() const { return m_initialized; }
    bool PositionsRestored() const { return m_positionsRestored; }
    bool IsShown() const { return m_shown; }

    // Holders other than the registry (a page's docking reference).
    std::int16_t ExternalReferences() const { return m_externalReferences; }
    void AddExternalReference() { ++m_externalReferences; }
    void RemoveExternalReference();

private:
    // The position name of this collection's own places.
    std::string OwnPositionName() const;
    void ChangeOpenTool();

    void* m_host;
    CwWindowRef m_window1;
    CwWindowRef m_window2;
    CwWindowRef m_window3;
    std::shared_ptr<ToolbarContext::Context> m_context;
    std::map<ZvToolBar*, ToolBarState> m_toolbars;
    std::vector<ZvToolBar*> m_hiddenByUs;
    ToolID m_savedTool = kSelectionTool;
    std::int16_t m_savedSubType = 0;
    bool m_positionsRestored = false;
    bool m_initialized = false;
    bool m_needsRepositioning = false;
    bool m_shown = false;
    std::int16_t m_externalReferences = 0;
};

// The process-wide map from host window (none for the program's collection) to the collection
// it owns.
class ToolBarCollections {
public:
    virtual ~ToolBarCollections();
    ToolBarCollection* GetToolBars(CwWindowRef window) const;
    ToolBarCollection* Add(CwWindowRef window, std::unique_ptr<ToolBarCollection> collection);
    // Deletes the collection if it is filed here.
    void Delete(const ToolBarCollection* collection);
    void DeleteAll();
    std::size_t size() const { return m_collections.size(); }
    bool empty() const { return m_collections.empty(); }
    // The only collection when there is exactly one, else null.
    ToolBarCollection* OnlyCollection() const;

private:
    std::map<CwWindowRef, std::unique_ptr<ToolBarCollection>> m_collections;
};

ToolBarCollections& GetToolBarCollections();

// Makes the program's collection (under no window) unless there is one.
ToolBarCollection* CreateAppToolBars();
// Shows or hides the window's collection (the only collection when the window has none, else
// nothing); with the temporary position the live state is kept under "temp" around a hiding.
void ShowAppToolBars(CwWindowRef window, bool show, bool flag, bool useTemporaryPosition);
// At exit: the template manager goes, then every collection.
void DisposeAppToolBars();
