#include "BorderLineType.h"

#include "Document.h"
#include "Page.h"

#include "ZVXDrawingSettings.h"

BorderLineType::BorderLineType(const Page* page)
{
    if (page == nullptr)
        return;
    width = page->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    if (const Document* document = page->GetDocument())
        color = document->GetForegroundColor();
}
