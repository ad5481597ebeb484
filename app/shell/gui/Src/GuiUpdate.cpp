#include "GuiUpdate.h"

#include "EnableVisitor.h"
#include "GuiContext.h"
#include "ToolbarLayout.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include <cstdio>

namespace {

// True once the enabling pass has run since the last App_InvalGUI.
bool sGUIChecked = false;

std::vector<ToolbarContext::DataSourceDefinition> MakeFixedDefinitions()
{
    using namespace ToolbarContext;
    std::vector<DataSourceDefinition> definitions = {
        {28, kDataSourceString, "currentZoom", {}},         {1, kDataSourceString, "currentFontFace", {}},
        {25, kDataSourceString, "defaultSanSerifFont", {}}, {26, kDataSourceString, "defaultSerifFont", {}},
        {27, kDataSourceString, "defaultSymbolFont", {}},   {2, kDataSourceImage, "currentColor", {}},
    };
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "paletteColorOther%02u", slot);
        definitions.push_back({slot + 2, kDataSourceImage, tag, {}});
    }
    return definitions;
}

}  // namespace

const std::vector<ToolbarContext::DataSourceDefinition>& ToolbarContext::FixedDataSourceDefinitions()
{
    static const std::vector<DataSourceDefinition> definitions = MakeFixedDefinitions();
    return definitions;
}

void App_InvalGUI() { sGUIChecked = false; }

bool IsGUIUpToDate() { return sGUIChecked; }

void UpdateGUI(Document* document, bool toolbars)
{
    if (sGUIChecked)
        return;
    if (!document)
        document = ZvServices::View()->FrontDocument();
    EnableVisitor visitor(document, nullptr, nullptr, EnableVisitor::Point(0, 0, 0));
    const ToolbarContext::StContextGuard guard(ToolbarContext::Context::SGetCurrentContext());
    if (guard.Get() && toolbars) {
        // A copy: enabling may show or hide windows, never add models.
        const auto models = guard.Get()->GetNativeWindowModels();
        for (const auto& model : models)
            if (model->IsShowing())
                model->Accept(visitor, 2);
    }
    sGUIChecked = true;
}

void ToolbarIdle()
{
    if (ZvServices::Platform()->StatusBarShowing())
        return;
    ToolbarIdleForDocument(ZvServices::View()->FrontDocument());
}

void ToolbarIdleForDocument(Document* document)
{
    const ToolbarContext::StContextGuard guard(ToolbarContext::Context::SGetCurrentContext());
    UpdateGUI(document, true);
}
