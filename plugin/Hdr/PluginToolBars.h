#pragma once
// The toolbars that the plug-in's instances show: a collection of the GUI description's toolbars
// for a host window (no window here, so every instance shares one), filed in a process-wide
// registry. The collection remembers the state each toolbar was added with, saves the toolbars'
// visibility and places under a position name in the preferences and brings them back in a fixed
// order when it is first shown.

#include "compatWindows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ToolbarContext {
class Context;
class NativeWindowModel;
}  // namespace ToolbarContext

class ToolBarCollection {
public:
    // No context: the current GUI context.
    ToolBarCollection(void* host, compat::WindowRef window1, compat::WindowRef window2, compat::WindowRef window3,
                      const std::shared_ptr<ToolbarContext::Context>& context);
    // Hides the toolbars it shows.
    virtual ~ToolBarCollection();
    ToolBarCollection(const ToolBarCollection&) = delete;
    ToolBarCollection& operator=(const ToolBarCollection&) = delete;

    const std::shared_ptr<ToolbarContext::Context>& GetContext() const { return m_context; }
    compat::WindowRef GetWindow() const { return m_window1; }
    void* GetHost() const { return m_host; }
    std::size_t CountToolBars() const { return m_toolbars.size(); }
    bool IsShown() const { return m_shown; }
    bool IsInitialized() const { return m_initialized; }
    bool PositionsRestored() const { return m_positionsRestored; }

    // Holders other than the instances (a page's docking reference).
    std::int16_t ExternalReferences() const { return m_externalReferences; }
    void AddExternalReference() { ++m_externalReferences; }
    ToolBarCollection& RemoveExternalReference();

    // Writes the current tool and, per toolbar, its visibility, docking and place under the
    // name (the flag has no effect). Before the places were first restored, the states the
    // toolbars were added with are written, not their live state.
    void SaveCurrentPosition(const char* name, bool flag);
    // Shows, in saved order, the toolbars saved as visible under the name; a toolbar with nothing
    // saved there follows the description's own default.
    void MoveToSavedPosition(const std::string& name);
    // Once: the positions saved for the plug-in, then the GUI context's timer.
    void Initialize();
    // The platform half: hiding remembers what showed so that showing again brings it back.
    void Show(bool show);

private:
    struct Entry {
        std::shared_ptr<ToolbarContext::NativeWindowModel> model;
        bool visible = false;
        bool floating = true;
    };

    void* m_host;
    compat::WindowRef m_window1;
    compat::WindowRef m_window2;
    compat::WindowRef m_window3;
    std::shared_ptr<ToolbarContext::Context> m_context;
    std::vector<Entry> m_toolbars;
    std::vector<std::shared_ptr<ToolbarContext::NativeWindowModel>> m_hiddenByUs;
    bool m_positionsRestored = false;
    bool m_initialized = false;
    bool m_shown = false;
    std::int16_t m_externalReferences = 0;
};

// The process-wide map from host window (none for the shared collection) to its collection,
// which it owns.
class ToolBarCollections {
public:
    virtual ~ToolBarCollections();
    ToolBarCollection* GetToolBars(compat::WindowRef window) const;
    ToolBarCollection* Add(compat::WindowRef window, std::unique_ptr<ToolBarCollection> collection);
    // Deletes the collection if it is filed here.
    void Delete(const ToolBarCollection* collection);
    void DeleteAll();
    std::size_t size() const { return m_collections.size(); }
    bool empty() const { return m_collections.empty(); }
    // The only collection when there is exactly one, else null.
    ToolBarCollection* OnlyCollection() const;

private:
    std::map<compat::WindowRef, std::unique_ptr<ToolBarCollection>> m_collections;
};

ToolBarCollections& GetToolBarCollections();

// Shows or hides the toolbars of the window's collection (the only collection when the window
// has none); with the temporary position the live state is kept under "temp" around a hiding.
void ShowAppToolBars(compat::WindowRef window, bool show, bool flag, bool useTemporaryPosition);
