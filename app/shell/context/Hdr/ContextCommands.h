#pragma once
// The commands of the context menus and their enable and check-mark callbacks. Every function
// serving several commands receives the command number and branches on it.

#include "CommandStash.h"
#include "TextEnabling.h"

class Document;
class EnableVisitor;
class Page;
class ZVObject;
class ZvSelection;

namespace contextmenu {

// ---- shared steps ----

// The check mark of a command's own item for the page's document, with the object as the
// clicked one; a toggle turns on unless that mark is 2.
SelectionStatus CurrentMark(Page* page, ZVObject* object, CommandNumber command);
// 0 when nothing matched, 2 when everything did, 1 for a mix.
SelectionStatus Mark(int matching, int other);
// Marks the page's lasso changed when the document has lassoed objects.
void ModifiedLassoIfAny(Page* page);

// ---- the enable tests other commands also use ----

EnableStatus EnableIfAtomsSelected(EnableVisitor* visitor);
EnableStatus EnableIfBondSelected(EnableVisitor* visitor);
EnableStatus EnableIfAtomOrBondSelected(EnableVisitor* visitor);
EnableStatus EnableIfSelection(EnableVisitor* visitor);
EnableStatus EnableIfArrowSelected(EnableVisitor* visitor);
EnableStatus EnableIfBracketsSelected(EnableVisitor* visitor);
EnableStatus EnableIfTableSelected(EnableVisitor* visitor);
EnableStatus EnableAlways(EnableVisitor* visitor);
EnableStatus EnableInvisibleAlways(EnableVisitor* visitor);
// Commands whose work is not built here: disabled, so the item shows but cannot be chosen.
EnableStatus EnableNever(EnableVisitor* visitor);

// ---- atoms, labels, captions, biopolymers ----

CommandStatus ContextAtomLabelMenu(const ZvSelection& selection, CommandNumber command);
CommandStatus ContextBiopolymerMenu(const ZvSelection& selection, CommandNumber command);
CommandStatus ContextCaptionMenu(const ZvSelection& selection, CommandNumber command);
EnableStatus EnableIfSingleAtomSelectedAndEditable(EnableVisitor* visitor);
EnableStatus EnableIfAtomRepeatable(EnableVisitor* visitor);
EnableStatus EnableIfAtomsNotLabelSelected(EnableVisitor* visitor);
EnableStatus EnableIfEditableTextOrLabelsSelected(EnableVisitor* visitor);
EnableStatus EnableIfUnExpandedResidueSelected(EnableVisitor* visitor);
EnableStatus EnableIfExpandedResidueSelected(EnableVisitor* visitor);
EnableStatus EnableIfSequenceSelected(EnableVisitor* visitor);
SelectionResult SelectIfAtomShowingProperty(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// ---- atom query properties ----

void ContextAtomQueryMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfGivenAtomQuerySelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
void ContextAtomEnhancedStereochemistryMenu(const ZvSelection& selection, CommandNumber command);
EnableStatus EnableIfEnhanceStereoCanBeCleared(EnableVisitor* visitor);
SelectionResult SelectIfGivenPropertyActive(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// ---- bonds ----

void ContextBondMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfBondShowingProperty(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
void ContextBondTypeMenu(const ZvSelection& selection, CommandNumber command);
void ChangeBondTypes(const ZvSelection& selection, int order, int display);
SelectionResult SelectIfBondOfGivenTypeIsSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
void ContextBondPositionMenu(const ZvSelection& selection, CommandNumber command);
EnableStatus EnableIfBondSelectedHasAPosition(EnableVisitor* visitor);
SelectionResult SelectIfDoubleBondOfGivenAlignmentSelected(EnableVisitor* visitor, CommandNumber command,
                                                           EnableStatus status);
void ContextBondTopologyMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfGivenTopologySelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// ---- arrows, molecules, structure to name ----

void ContextArrowMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfArrowHasGivenHead(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
EnableStatus EnableIfSolidHeadEnableable(EnableVisitor* visitor);
EnableStatus EnableIfAngleHeadEnableable(EnableVisitor* visitor);
EnableStatus EnableIfArrowCanBeNoGoCross(EnableVisitor* visitor);
EnableStatus EnabledIfArrowCanBeDipole(EnableVisitor* visitor);

// ---- brackets ----

void ContextBracketMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfBracketOfTypeSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
void ContextBracketUsageMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfGivenBracketUsageSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
void ContextRepeatPatternMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfGivenRepeatPatternSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
void ContextFlipTypeMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfGivenFlipTypeSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
EnableStatus EnableIfBracketsWith2CrossingBonds(EnableVisitor* visitor);

// ---- tables ----

void ContextTableMenu(const ZvSelection& selection, CommandNumber command);
void ContextTableMenuClearContents(const ZvSelection& selection);
EnableStatus EnableIfRowAddable(EnableVisitor* visitor);
EnableStatus EnableIfColumnAddable(EnableVisitor* visitor);
EnableStatus EnableIfRowDeletable(EnableVisitor* visitor);
EnableStatus EnableIfColumnDeletable(EnableVisitor* visitor);
CommandStatus ContextMoleculeMenu(const ZvSelection& selection, CommandNumber command);
EnableStatus EnableIfPartOfMoleculeSelected(EnableVisitor* visitor);
CommandStatus StructureToName(const ZvSelection& selection);
EnableStatus EnableIfStructToNameWorksOnSelection(EnableVisitor* visitor);

// ---- warnings, groups ----

CommandStatus ContextSelectionMenu(const ZvSelection& selection, CommandNumber command);
EnableStatus EnableIfASelectionAndWarningsEnabled(EnableVisitor* visitor);
EnableStatus EnableIfAtomsSelectedAndWarningsEnabled(EnableVisitor* visitor);
EnableStatus EnableIfWarningsToExplain(EnableVisitor* visitor);
SelectionResult SelectIfSelectionShowingChemicalWarnings(EnableVisitor* visitor, CommandNumber command,
                                                         EnableStatus status);
SelectionResult SelectIfAtomsShowingChemicalWarnings(EnableVisitor* visitor, CommandNumber command,
                                                     EnableStatus status);
CommandStatus ContextGroupMenu(const ZvSelection& selection, CommandNumber command);
SelectionResult SelectIfIntegralGroupSelected(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// ---- generic query labels ----

// Fills the "genericQueries" source from the generic-query file once per run.
void SetContextGenericsMenu(const Document* document);
void ContextGenericsMenu(const ZvSelection& selection, CommandNumber command);

// ---- placeholders of commands whose objects lack the operations ----

void NotAvailable(const ZvSelection& selection, CommandNumber command);
CommandStatus NotAvailableStatus(const ZvSelection& selection, CommandNumber command);

}  // namespace contextmenu
