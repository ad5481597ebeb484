#pragma once
// Keeping the GUI current: whoever changes what menus and toolbars may show calls App_InvalGUI,
// which only marks the GUI stale; the idle pass then runs one enabling pass over the showing
// toolbars. The fixed data sources every context gets are listed here. Main thread only.

#include "GuiStatusBroadcaster.h"

#include "ZVColor.h"

#include <set>
#include <string>
#include <vector>

class Document;

namespace ToolbarContext {
// The fixed sources, in the order a new context registers them.
const std::vector<DataSourceDefinition>& FixedDataSourceDefinitions();
}  // namespace ToolbarContext

// The palette of the colour menu and slots: the custom colours from the fifth on (with five or
// more), the six standard colours when there are none, then every explicit colour in use that
// is not the foreground colour, each once.
std::vector<ZVColor> BuildPalette(const std::vector<ZVColor>& customColors, const std::set<ZVColor>* colorsInUse,
                                  const ZVColor& foreground);
// Appends the colour unless an equal one is there.
void AddToColorVectorCheckUnique(std::vector<ZVColor>& colors, const ZVColor& color);
// The size text of "currentFontSize": hundredths of a point, at most six significant digits.
std::string FontSizeText(double documentUnits);

// The front document's texts and font list, and its colours and colour list, into the sources.
void UpdateStrings(Document* document);
void UpdatePaletteColors(Document* document);
// Before a context menu shows: the document's sources, no enabling pass.
void UpdateGUIDataSources(Document* document);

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
