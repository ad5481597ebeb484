#pragma once
// Keeping the GUI current: whoever changes what menus and toolbars may show calls App_InvalGUI,
// which only marks the GUI stale; the idle pass then runs one enabling pass over the showing
// toolbars. The fixed data sources every context gets are listed here. Main thread only.

#include "GuiStatusBroadcaster.h"

#include <vector>

class Document;

namespace ToolbarContext {
// The fixed sources, in the order a new context registers them.
const std::vector<DataSourceDefinition>& FixedDataSourceDefinitions();
}  // namespace ToolbarContext

void App_InvalGUI();
// Whether the enabling pass has run since the last App_InvalGUI.
bool IsGUIUpToDate();
// The enabling pass over the showing toolbars of the current context, at most once per
// App_InvalGUI; toolbars are visited only when `toolbars` is set. Without a document the front
// one is taken.
void UpdateGUI(Document* document, bool toolbars);
// The idle timer's work: the front document's pass, unless the progress window is up.
void ToolbarIdle();
void ToolbarIdleForDocument(Document* document);
