#include "PaletteDocuments.h"

#include "Document.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

namespace palettes {

Document* FrontPaletteDocument() { return ZvServices::View()->FrontDocument(); }

ZVText* FrontCaptionBeingEdited()
{
    Document* document = FrontPaletteDocument();
    if (!document)
        return nullptr;
    const ZvSelection* all = document->AllObjects();
    return all ? all->GetTitleBeingEdited() : nullptr;
}

void TypeIntoCaption(Document& document, unsigned char byte)
{
    ZvServices::TextObjects()->TitleKey(document, byte, false, false);
}

}  // namespace palettes
