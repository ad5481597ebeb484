#pragma once
// XML-configured GUI model: toolbars, menus, commands and themes of the GUI description.
// What the model asks of it: marking the GUI for an update.

#include "ZvServices.h"

class ZvGuiModelService {
public:
    static constexpr const char* kName = "XML-configured GUI model";
    virtual ~ZvGuiModelService() = default;

    // App_InvalGUI: menus and toolbars need an update at the next idle pass.
    virtual void App_InvalGUI() { throw MissingService(kName, "App_InvalGUI"); }
};
