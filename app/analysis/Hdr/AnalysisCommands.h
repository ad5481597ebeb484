#pragma once
// The analysis commands: formula, masses, m/z, elemental analysis, name or the complete analysis
// as a property text below the selected structures; auto-update and the linked objects of
// selected property texts; chemical interpretation of captions; and the placing of captions and
// property texts below a structure.

#include "ChemicalPropertyText.h"
#include "CommandStash.h"

#include "qkPointTemplate.h"

class EnableVisitor;
class Page;
class ZVText;
class ZvSelection;

// Registers the commands (start-up calls it once).
void RegisterAnalysisCommands();

// 464 (select linked objects) or 488 (auto-update) on the property texts of the selected captions.
void CaptionChemicalPropertiesHandler(const ZvSelection& selection, CommandNumber command);
// The insert commands 1280 to 1288; 0, or the alert's status.
CommandStatus ContextAnalysisMenu(const ZvSelection& selection, CommandNumber command);
// 18 when every interpretable caption of the selection is read chemically, 45 for a mix, else 0.
short ShouldInterpretChemically(const ZvSelection& selection);
// All on turns off, anything else on.
void InterpretChemically(const ZvSelection& selection);
// The attach-data command (229): a named data text bound to the selected objects.
void AttachDataMenu(const ZvSelection& selection);

EnableStatus EnableIfHasASupportedProperty(EnableVisitor* visitor);
EnableStatus EnableIfBasisSetSelectable(EnableVisitor* visitor);
EnableStatus EnableIfAtomsSelected(EnableVisitor* visitor);
EnableStatus EnableIfStructToNameWorksOnSelection(EnableVisitor* visitor);
EnableStatus EnableIfAnalysisMenuAppropriate(EnableVisitor* visitor);
EnableStatus EnableIfSelectionIncludesOptionallyInterpretableText(EnableVisitor* visitor);
SelectionResult SelectIfSelectedPropertyActive(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfGivenChemicalPropertyActive(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfShowingCaptionChemicalInterpretation(EnableVisitor* visitor, CommandNumber command,
                                                             EnableStatus status);

// A property text of the kinds below the selection, or the selection's own live texts extended
// by them; null when no kind is available. Without a text the values come with the page's next
// chemistry pass.
ZVChemicalPropertyObject* AddTextDisplayPropertyBelow(const PropertyKinds& kinds, const ZvSelection& selection,
                                                      const PropertyText* text);
ZVChemicalPropertyObject* AddTextDisplayPropertyBelow(ZVXChemicalPropertyType kind, const ZvSelection& selection,
                                                      const PropertyText* text);
// Gives the caption the caption defaults centred below the point and lays it out to the width
// of the drawing pane.
void PlaceTextBelowObj(Page* page, ZVText* text, const qk::PointTemplate3D<double>& point);
// A new caption with the text placed below the point; null when none can be made.
ZVText* AddTitleBelow(Page* page, const PropertyText& text, const qk::PointTemplate3D<double>& point);
// The paste button of the analysis window.
void SPasteAnalysisPropertiesForSelection(const ZvSelection* selection);
