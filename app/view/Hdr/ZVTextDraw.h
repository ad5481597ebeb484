#pragma once
// Drawing a text object: through its cached bitmap or directly, for the screen, for output and
// for PostScript. The text object's own drawing operations call these.

class CwPortBase;
class PostScriptSink;
class TitleDrawer;
class ZVText;

// Lays the text out and draws it (validating: only lays it out and makes its bitmap).
void DrawTitle(const ZVText& text, CwPortBase*& port, bool validating, bool forceBitmap);
// Draws the text into a new cached bitmap of its bounds, in the pixels of the port's scale.
void CreateTitleBitMap(const ZVText& text, TitleDrawer* drawer, CwPortBase*& port);
// The text for output (printing, pictures): drawn with gAlwaysDraw set, when it will draw.
void DrawNonGraphicQD(const ZVText& text, CwPortBase*& port);
// The text as PostScript text to a sink that takes the non-graphic pass; the stored layout stays
// as it was.
void DrawNonGraphicPS(const ZVText& text, PostScriptSink* sink);
