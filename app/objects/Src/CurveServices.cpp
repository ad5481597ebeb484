/*
 * Creates curves for a page, ends the editing of a document's current curve, and installs the
 * service provider shared with arrows.
 */
#include "CurveServices.h"

#include "SplineCurve.h"

#include "ArrowServices.h"

#include "CwPortBase.h"
#include "Document.h"
#include "DocumentWindowDraw.h"
#include "Page.h"
#include "ZvArrowService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

std::unique_ptr<ZVSpline> NewSpline(Page* page) { return std::make_unique<SplineCurve>(page); }

void DeselectSpline(Document& document)
{
    ZVSpline* curve = document.AllObjects() ? document.AllObjects()->GetCurSpline() : nullptr;
    if (curve == nullptr)
        return;
    // The list is emptied first, so that earlier new objects do not stay in it beside the curve
    // just finished.
    document.NewObjects().clear();
    document.AddNewObject(curve);
    curve->ChemistryChanged();
    if (Page* page = curve->GetPage()) {
        page->SetCurrentSpline(nullptr);
        page->LassoedOnly().Invalidate();
    }
    if (CwPortBase* port = document.GetPort()) {
        port->ClearHighlightPrimitives();
        DrawContents(document, *port);
    }
}

// Arrows and curves share one provider of the slot.
void InstallCurveServices() { InstallArrowServices(); }
