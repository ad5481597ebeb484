#include "DocWindowUpdate.h"

#include "CwPortBase.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvShellService.h"
#include "ZvViewService.h"

std::int16_t UpdateDocWindow(Document& document, const WindowInfo& info)
{
    if (document.GetWindow() != nullptr) {
        CalcPageRect(&document);
        if (info.positionGiven) {
            WindowInfo placed = info;
            ZvServices::View()->SSetupDocumentsMaxZoomSize(document);
            ZvServices::View()->SetDocumentSize(document, placed);
        } else if (!document.HasInvisiblePortKind()) {
            ZvServices::View()->SSetupDocumentsMaxZoomSize(document);
            document.SetControls();
        }
    }
    if (const ZvAllObjects* all = document.AllObjects()) {
        all->InvalAllObjects();
        for (ZVText* text : all->RefreshCachedTitles())
            text->ResetLineStarts();
    }
    if (gDeferUpdate == 0)
        if (CwPortBase* port = document.GetPort())
            port->InvalAll();
    ZvServices::Shell()->App_CheckOpenDocuments(document, false);
    return 0;
}
