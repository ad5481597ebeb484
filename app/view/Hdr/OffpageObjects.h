#pragma once
// Bringing objects that fall outside the page back onto it after a paste, drop or read.

#include "qkRectTemplate.h"

class Document;
class ZvSelection;
class ZVObject;
template <class T>
class ZVObjectSet;

// Moves the selection's objects (with the rest of their fragments) inside the page when they
// fit, asking first unless silent; objects that only fit a turned page turn it, and objects larger
// than the page enlarge the document (more pages, or a larger poster) after asking.
void MaybeRepositionOffpageObjects(Document& document, const ZvSelection& selection, bool silent, bool noTranslate);
// Moves the objects inside the page rectangle when they fit it strictly and stick out; their
// rectangle moves with them (they are laid out again when next drawn or measured). False when
// nothing moved.
bool MaybeTranslateObjectsWithinPage(Document& document, const ZVObjectSet<ZVObject*>& objects,
                                     qk::RectTemplate<double>& rect, const qk::RectTemplate<double>& page, bool silent);
