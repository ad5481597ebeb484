#pragma once
// Native front end: toolbars, menus, palettes, the document view and the dialog controllers.
// Without palettes the info palette holds no tracking statistics.

#include "ZVVariant.h"
#include "ZvServices.h"

#include <cstdint>
#include <memory>
#include <string>

class GUIVisitor;
namespace ToolbarContext {
class XMLMenu;
}
namespace compat {
class Menu;
}

class Document;

class ZvFrontEndService {
public:
    static constexpr const char* kName = "native front end";
    virtual ~ZvFrontEndService() = default;

    // MouseSelectionTrackingStatistics::SIsHeld: the info palette holds its statistics.
    virtual bool MouseSelectionTrackingStatistics_SIsHeld() { return false; }
    // MouseSelectionTrackingStatistics::SGetValueForPath: the current value of the mouse-tracking
    // statistics for a path such as "tracking.cursorX".
    virtual ZVVariant MouseSelectionTrackingStatistics_SGetValueForPath(const std::string&)
    {
        throw MissingService(kName, "MouseSelectionTrackingStatistics::SGetValueForPath");
    }
    // StCurrentToolRestorer: makes the tool and subtype current until the answer is dropped,
    // which restores the previous ones.
    virtual std::shared_ptr<void> StCurrentToolRestorer(std::int32_t, std::int16_t)
    {
        throw MissingService(kName, "StCurrentToolRestorer");
    }
    // CarbonMenuWrapper over the menu for the description, accelerators not shown: Build with
    // the visitor, then Accept down to every level. The answer keeps the wrapper (and with it
    // the menu) alive.
    virtual std::shared_ptr<void> BuildPopUpMenu(compat::Menu&, const std::shared_ptr<ToolbarContext::XMLMenu>&,
                                                 GUIVisitor*)
    {
        throw MissingService(kName, "ToolbarContext::CarbonMenuWrapper");
    }
    // MouseSelectionTrackingStatistics::SUpdateSize: the info palette shows a size being dragged
    // (pixels); nothing shows it while there is no info palette.
    virtual void MouseSelectionTrackingStatistics_SUpdateSize(long /*width*/, long /*height*/) { }

    // Document::DoCommandTab: Command-Tab in a document window (the front end's palette cycling).
    virtual void DoCommandTab(Document&) { throw MissingService(kName, "Document::DoCommandTab"); }

    // App_CloseGreeting: closes the greeting window; there is none to close while no front end
    // shows one.
    virtual void App_CloseGreeting() { }
    // ZvToolBar::SelectNewTool: the tool and subtype become current for the document (or none):
    // editing ends, lassoes are dropped or kept, the pages leave the old tool and enter the new
    // one, the cursors follow; with auto-select the objects just drawn become lassoed.
    virtual void SelectNewTool(Document*, std::int32_t /*tool*/, std::int16_t /*subType*/, bool /*autoSelect*/)
    {
        throw MissingService(kName, "ZvToolBar::SelectNewTool");
    }
};
