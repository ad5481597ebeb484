#pragma once
// The structure commands: join, group and ungroup, flatten, bring to front and send to back,
// centre on the page and the frames, with their enablers, and the curve joining
// the Join command does for open curves.

#include "CommandStash.h"
#include "StructureJoin.h"

class Document;
class EnableVisitor;
class Page;
class ZVGroup;
class ZvSelection;

// The Join command: tables, then curves, then two atoms or two bonds brought together, then the
// coincident atoms.
void DoJoin(const ZvSelection& selection);
// Chains the selection's open curves into one curve, closest ends first.
void JoinCurves(const ZvSelection& selection);

CommandStatus DoGroup(const ZvSelection& selection);
void DoUngroup(const ZvSelection& selection);
// With a group the selection's top-level objects join it; without, they leave their groups.
void SetGrouping(const ZvSelection& selection, ZVGroup* group);
void DoFlatten(const ZvSelection& selection);
CommandStatus Flatten(const ZvSelection& selection, bool wholeGroups);
void DoBringToFront(Document* document);
void DoSendToBack(Document* document);
enum BringToEndFlag { kBringToFront = 0, kSendToBack = 1 };
void BringLassoedToFront(Page* page, BringToEndFlag flag);
// The frame commands (896 to 902) around the lassoed objects.
void AddFrameMenu(Document* document, CommandNumber command);

EnableStatus EnableIfSelectionJoinable(EnableVisitor* visitor);
EnableStatus EnableIfNonIntegralGroupSelected(EnableVisitor* visitor);
EnableStatus EnableIfSelectionCanBeFlattened(EnableVisitor* visitor);
EnableStatus EnableIfSelectionButIncompleteAndNotFrontmost(EnableVisitor* visitor);
EnableStatus EnableIfSelectionButIncompleteAndNotRearmost(EnableVisitor* visitor);

// Registers the structure commands once, at start-up (an id already registered keeps its
// handler).
void RegisterStructureCommands();
