/*
 * Holds the look of a border line, taken from a page's line width and its document's foreground
 * colour, and writes it as a node for one side.
 */
#include "BorderLineType.h"

#include "Document.h"
#include "Page.h"
#include "ZVXWriter.h"
#include "ZVXWriterSupport.h"

#include "ZVXDrawingSettings.h"

BorderLineType::BorderLineType(const Page* page)
{
    if (page == nullptr)
        return;
    width = page->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    if (const Document* document = page->GetDocument())
        color = document->GetForegroundColor();
}

bool BorderLineType::operator!=(const BorderLineType& other) const
{
    return status != other.status || width != other.width || color != other.color || mixed != other.mixed;
}

std::unique_ptr<ZVXBorder> BorderLineType::WriteZVX(ZVXSideType side, std::int32_t& nextID) const
{
    // The counter is raised before use: with nextID at 7 the node gets 8, and nextID stays at 8,
    // the last id given.
    auto node = std::make_unique<ZVXBorder>(++nextID);
    node->Side = side;
    if (status == 0)
        node->LineType = kZVXLineType_Dashed;
    node->LineWidth.value = zvxwrite::Fixed(width);
    node->LineWidth.present = true;
    // Other colour methods leave the colour absent, and alpha is written only when it differs from
    // 0xFFFF.
    if (color.method == kColorMethodRGB) {
        node->color.value = GetColorIndex(color);
        node->color.present = true;
        if (color.alpha != 0xFFFF) {
            node->alpha.value = color.alpha;
            node->alpha.present = true;
        }
    }
    return node;
}
