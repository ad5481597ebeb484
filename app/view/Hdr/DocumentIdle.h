#pragma once
// The idle work of the documents: each document's idle turn (deferred chemistry, the lasso
// centre, autosave at the interval the preferences ask for) and the application's idle pass
// over the front document (closing the open undo record, validating objects a few ticks at a
// time, rendering an out-of-date offscreen image, the bond index, the background drawing task).

#include "GraphicPrimitive.h"

#include <functional>
#include <optional>
#include <vector>

class Document;

// The biopolymer tool, whose active residue is highlighted.
inline constexpr int kSequenceTool = 38;

// Objects need validating (set by NeedToValidateObjects, cleared by the idle pass).
extern bool lValidateObjects;
void NeedToValidateObjects();

// The document's idle turn: nothing for a document that is not visible unless forced.
void DocumentOnIdle(Document& document, bool force);
void HandleIdleTasks(Document& document);

// Rebuilds the highlight of the active residue of a sequence being typed (two chevrons ahead of
// it, or a rounded box in edit mode) and invalidates what changed.
void GenerateActiveSequenceHighlights(Document& document);
// Appends a right-pointing chevron from a to (a.x + width, c.y) to (a.x, b.y); b and c take those
// x values.
void DrawChevron(std::vector<GraphicPrimitive>& list, const GraphicPrimitive::Point& a, GraphicPrimitive::Point& b,
                 GraphicPrimitive::Point& c, double width);

// One idle pass; true while work is pending.
bool App_IdleTasks(bool);
// The general idle step: the open files follow their moves, then the front document's bond
// index takes a few bonds.
void Idle();

// Tests: the absolute time autosave reads (seconds), none for the clock.
void SetIdleClockForTesting(std::optional<double> now);
