#include "DocumentWindows.h"

#include "AppGlobals.h"
#include "ZvViewService.h"

Document* WindowToDocument(CwWindowRef window)
{
    if (!window)
        return nullptr;
    for (Document* document : gDocumentList)
        if (ZvServices::View()->SIsDocumentAssociatedWithWindow(document, window))
            return document;
    return nullptr;
}
