#pragma once
// PDF data of a selection's drawing: one page around the objects, or one PDF page per printed
// page of the document; drawn through the PDF sink on a fresh PDF of its own.

#include "compatCFBase.h"

#include "qkRectTemplate.h"

class ZvSelection;

// transparent: no page background; quiet: the objects draw without notifying the user;
// scale: document units per PDF point (20); rect: the area in document units, empty for the
// objects' own (one page) or the document's page area (paginated). New data the caller
// releases, or null when the drawing fails. The page's scale, origin and page area are put back.
compat::CFDataRef GetPDF(const ZvSelection& selection, bool transparent, bool quiet, bool paginate, double scale,
                         const qk::RectTemplate<double>& rect = {});

class Document;

// PDF data of a template document's palette grid: every template drawn as a thumbnail in its
// cell. New data the caller releases, or null when the grid has no cells.
compat::CFDataRef GetTemplateGridPDF(Document& document);
