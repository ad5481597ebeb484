#pragma once
// What view-only drawings show: three switches (reaction atom mapping, reaction indicators on
// bonds, stereochemistry marks), each a preference shared by every instance and flipped by a
// command that redraws every open document; and the point context-menu commands act at, put into
// the middle of the visible drawing when a document opens.

#include "CommandStash.h"

#include "qkPointTemplate.h"

class Page;

inline constexpr CommandNumber kToggleStereochemistryViewOnly = 75;
inline constexpr CommandNumber kToggleReactionMapViewOnly = 76;
inline constexpr CommandNumber kToggleReactionIndicatorsViewOnly = 77;

// The enable status passed in, checked (2) while the preference is on, else 0.
SelectionResult SelectIfShowingReactionMapViewOnly(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfShowingReactionIndicatorsViewOnly(EnableVisitor* visitor, CommandNumber command,
                                                          EnableStatus status);
SelectionResult SelectIfShowingStereoViewOnly(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

void ViewOnlyShowRxnMenu();
// Bonds recompute their shapes, so that their indicators come or go.
void ViewOnlyShowRxnIndicators();
// Stereo tags are shown or hidden; turned on, objects whose descriptor was never perceived join
// their page's changed chemistry, so the next chemistry pass makes their marks.
void ViewOnlyShowStereoMenu();

// Registers the three switches under their numbers and names, always enabled, unless a handler
// already serves the number.
void RegisterViewOnlyToggles();

// The middle of the page's document's visible content area, in document coordinates.
void ResetContextClickPoint(Page* page);
const qk::PointTemplate3D<double>& GetLastClickPoint();
