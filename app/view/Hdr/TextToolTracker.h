#pragma once
// The text tool's click and double click (TrackText is declared with the other trackers).

#include "qkPointTemplate.h"

class Page;
class ZVChemicalProperty;
class ZVText;

// Makes the text the page's edited text; with none, the caption, tag or atom label at the point
// (an atom's label made when it has none), or else a new caption there.
void SelectText(Page* page, ZVText* text, const qk::PointTemplate3D<double>& point);
// The page's property whose display the text is, or null.
ZVChemicalProperty* PropertyDisplayedBy(const Page& page, const ZVText& text);
