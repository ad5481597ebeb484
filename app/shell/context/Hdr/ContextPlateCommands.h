#pragma once
// The context commands of TLC and gel plates, their lanes, spots and bands: whole-plate display
// options (toggled together over every selected plate), lane commands at the clicked lane, and
// item styles, values and pictures over the chosen items.

#include "CommandStash.h"

#include <set>
#include <vector>

class EnableVisitor;
class Page;
class PlateCore;
class PlateItem;
class ZvSelection;

namespace contextmenu {

// The selection's TLC and gel plates, TLC plates first.
std::vector<PlateCore*> GetZVPlateBaseSet(const ZvSelection& selection);
// The plate's chosen items (its sub-selected items and the items of its sub-selected lanes, or
// every item without a sub-selection) and their distances to base.
void LoadItemsAndSizes(const PlateCore& plate, std::vector<PlateItem*>& items, std::set<double>& distances);
// Applies an item command to the items; `distance` is the value of an Rf command.
void ContextPlateItemMenu(CommandNumber command, Page* page, const std::vector<PlateItem*>& items, double distance);

void ContextZVPlateCommonMenu(const ZvSelection& selection, CommandNumber command);
void ContextTLCPlateMenu(const ZvSelection& selection, CommandNumber command);
void ContextGEPPlateMenu(const ZvSelection& selection, CommandNumber command);
void ContextCommonItemMenu(const ZvSelection& selection, CommandNumber command);
void ContextTLCSpotMenu(const ZvSelection& selection, CommandNumber command);
void ContextGEPBandMenu(const ZvSelection& selection, CommandNumber command);

SelectionResult SelectIfZVPlateShowingProperty(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfSelectedPlateItemHasProperty(EnableVisitor* visitor, CommandNumber command,
                                                     EnableStatus status);

EnableStatus EnableIfPlateSelected(EnableVisitor* visitor);
EnableStatus EnableIfTLCPlateSelected(EnableVisitor* visitor);
EnableStatus EnableIfGEPPlateSelected(EnableVisitor* visitor);
EnableStatus EnableIfPlateItemSelected(EnableVisitor* visitor);
EnableStatus EnableIfGEPPlateItemSelected(EnableVisitor* visitor);
EnableStatus EnableIfPlateIsOnlySelection(EnableVisitor* visitor);
EnableStatus EnableIfPlateLaneIsOnlySelection(EnableVisitor* visitor);
EnableStatus EnableIfCustomPlateItemSelected(EnableVisitor* visitor);

}  // namespace contextmenu
