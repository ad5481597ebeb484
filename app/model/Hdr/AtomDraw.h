#pragma once
// The rank marks of attachment points drawn beside bonds and into PostScript.

#include "ZVColor.h"

#include "qkPointTemplate.h"

class Page;
class PostScriptSink;
class ZVAtom;
class ZVBond;
class CwPortBase;

// The rank numbers of both atoms of the bond that are attachment points of an alternative
// group, on the port or into the sink.
void DrawRankNumbers(const ZVBond* bond, CwPortBase* port, PostScriptSink* sink);
// The framed diamond of the atom's rank at the bond, with "showAttachRank" on.
void DrawBondRankGraphicPS(PostScriptSink* sink, const ZVAtom* atom, const ZVBond* bond);
// A diamond of the size centred on c in the page's scale, stroked (invert 0) or filled
// (invert 1) in the colour; other invert values draw nothing. The rank is not drawn.
void DrawRankIndicatorGraphicPS(const Page* page, PostScriptSink* sink, double size,
                                const qk::PointTemplate3D<double>& c, const ZVColor& colour, int rank, int invert);
