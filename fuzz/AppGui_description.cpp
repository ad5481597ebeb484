// Reads arbitrary text as a file of the GUI description into a fresh GUI context. The reader and
// the model objects never fail loudly: a malformed text gives a document without elements, and
// a well-formed one loads whatever of it the model knows. What was loaded answers consistently:
// element counts agree with the children walked, menu lookups end, a missing attribute gives
// the default, and toolbar grids stay within their bounds.
#include "FuzzCheck.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiFolder.h"
#include "GuiMenus.h"
#include "GuiToolbars.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace ToolbarContext;

void Walk(const LiteXMLNode& node, int depth)
{
    const int count = node.CountSubElements();
    int named = 0;
    std::string first;
    for (int i = 0; i < count; ++i) {
        const std::shared_ptr<LiteXMLNode> child = node.GetNthElement(i);
        fuzzkit::Check(child != nullptr);
        if (i == 0)
            first = child->GetName();
        if (child->GetName() == first)
            ++named;
        if (depth < 8)
            Walk(*child, depth + 1);
    }
    fuzzkit::Check(!node.GetNthElement(count));
    // A name holding "." or a colon step is a path, not one name: only plain names compare.
    if (count > 0 && first.find_first_of(".:") == std::string::npos) {
        fuzzkit::Check(node.CountElements(first) == named);
        fuzzkit::Check(node.GetProperty(first + ".\x01missing", "default") == "default");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<LiteXMLParser> parser = LiteXMLParser::SCreate(text);
    fuzzkit::Check(parser->Valid() == (parser->CountSubElements() > 0));
    Walk(*parser, 0);

    Context::SSetCurrentContext(nullptr);
    const std::shared_ptr<Context> context = Context::SCreate(30);
    Context::SSetCurrentContext(context);
    for (int i = 0; i < parser->CountSubElements(); ++i) {
        const std::shared_ptr<LiteXMLNode> element = parser->GetNthElement(i);
        if (XMLToolbars::ToolbarModel::SCreateAToolbar(parser, element) || MenuSet::SLoadMenuSet(*element) ||
            TranslationSet::SLoadText(*element) || GraphicSet::SLoadGraphics(*element) ||
            CommandSet::SLoadCommands(*element))
            continue;
        GUIConfiguration::SLoadConfiguration(*element);
    }
    XMLToolbars::ToolbarModel::SLinkDynamicSources();
    for (int i = 0; i < Context::SCountToolbars(); ++i) {
        const auto* toolbar = dynamic_cast<const XMLToolbars::ToolbarModel*>(context->GetNthToolbar(i).get());
        if (!toolbar)
            continue;
        for (const ToolbarLayout::Orientation orientation : {ToolbarLayout::kHorizontal, ToolbarLayout::kVertical}) {
            const XMLToolbars::CellGrid grid = toolbar->GetCellGeometries(orientation);
            fuzzkit::Check(grid.size() <= 256);
            toolbar->CalculateRect(orientation);
            for (const auto& item : toolbar->GetItems())
                toolbar->GetItemLocation(grid, item.get());
        }
        toolbar->FindSelectedToolCommandID();
    }
    // Stand-in chains end however the ids refer to each other.
    if (const std::shared_ptr<MenuSet> set = Context::SGetMenuSet())
        for (const auto& [usage, bar] : set->GetMenuBars())
            for (const auto& menu : bar->GetMenus()) {
                Context::SGetMenuForID(menu->GetUniqueID());
                Context::SGetMenuForID(menu->GetSharedMenuID());
                for (const auto& item : menu->GetItems()) {
                    Context::SGetMenuItemForID(item->GetSharedItemID());
                    item->GetUserViewableString();
                    item->GetGraphic();
                }
            }
    Context::SSetCurrentContext(nullptr);
    return 0;
}
