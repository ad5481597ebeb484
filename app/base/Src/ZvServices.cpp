#include "ZvServices.h"

#include "ZvAnalysisService.h"
#include "ZvArrowService.h"
#include "ZvBioObjectService.h"
#include "ZvContextMenuService.h"
#include "ZvDialogService.h"
#include "ZvDocumentIOService.h"
#include "ZvFileTypeService.h"
#include "ZvFormatService.h"
#include "ZvFrontEndService.h"
#include "ZvGraphicService.h"
#include "ZvGuiModelService.h"
#include "ZvLayoutService.h"
#include "ZvMDLService.h"
#include "ZvModelService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvQueryService.h"
#include "ZvReactionService.h"
#include "ZvScriptingService.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvSketchService.h"
#include "ZvTableService.h"
#include "ZvTemplateService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

MissingService::MissingService(std::string service, std::string member)
    : std::logic_error("Program error: the " + service + " service is not installed (" + member + ")")
    , m_service(std::move(service))
    , m_member(std::move(member))
{
}

NotBuilt::NotBuilt(std::string member)
    : std::logic_error("Program error: " + member + " is not built yet")
    , m_member(std::move(member))
{
}

ZvService<ZvModelService>& ZvServices::Model()
{
    static ZvService<ZvModelService> slot;
    return slot;
}

ZvService<ZvDocumentIOService>& ZvServices::DocumentIO()
{
    static ZvService<ZvDocumentIOService> slot;
    return slot;
}

ZvService<ZvShellService>& ZvServices::Shell()
{
    static ZvService<ZvShellService> slot;
    return slot;
}

ZvService<ZvPlatformService>& ZvServices::Platform()
{
    static ZvService<ZvPlatformService> slot;
    return slot;
}

ZvService<ZvViewService>& ZvServices::View()
{
    static ZvService<ZvViewService> slot;
    return slot;
}

ZvService<ZvTextLayoutService>& ZvServices::TextLayout()
{
    static ZvService<ZvTextLayoutService> slot;
    return slot;
}

ZvService<ZvTextObjectService>& ZvServices::TextObjects()
{
    static ZvService<ZvTextObjectService> slot;
    return slot;
}

ZvService<ZvToolService>& ZvServices::Tools()
{
    static ZvService<ZvToolService> slot;
    return slot;
}

ZvService<ZvSelectionService>& ZvServices::Selection()
{
    static ZvService<ZvSelectionService> slot;
    return slot;
}

ZvService<ZvGraphicService>& ZvServices::Graphics()
{
    static ZvService<ZvGraphicService> slot;
    return slot;
}

ZvService<ZvArrowService>& ZvServices::Arrows()
{
    static ZvService<ZvArrowService> slot;
    return slot;
}

ZvService<ZvReactionService>& ZvServices::Reactions()
{
    static ZvService<ZvReactionService> slot;
    return slot;
}

ZvService<ZvAnalysisService>& ZvServices::Analysis()
{
    static ZvService<ZvAnalysisService> slot;
    return slot;
}

ZvService<ZvLayoutService>& ZvServices::Layout()
{
    static ZvService<ZvLayoutService> slot;
    return slot;
}

ZvService<ZvFormatService>& ZvServices::Formats()
{
    static ZvService<ZvFormatService> slot;
    return slot;
}

ZvService<ZvMDLService>& ZvServices::MDL()
{
    static ZvService<ZvMDLService> slot;
    return slot;
}

ZvService<ZvSketchService>& ZvServices::Sketch()
{
    static ZvService<ZvSketchService> slot;
    return slot;
}

ZvService<ZvFileTypeService>& ZvServices::FileTypes()
{
    static ZvService<ZvFileTypeService> slot;
    return slot;
}

ZvService<ZvGuiModelService>& ZvServices::GuiModel()
{
    static ZvService<ZvGuiModelService> slot;
    return slot;
}

ZvService<ZvFrontEndService>& ZvServices::FrontEnd()
{
    static ZvService<ZvFrontEndService> slot;
    return slot;
}

ZvService<ZvContextMenuService>& ZvServices::ContextMenus()
{
    static ZvService<ZvContextMenuService> slot;
    return slot;
}

ZvService<ZvPreferenceService>& ZvServices::Preferences()
{
    static ZvService<ZvPreferenceService> slot;
    return slot;
}

ZvService<ZvDialogService>& ZvServices::Dialogs()
{
    static ZvService<ZvDialogService> slot;
    return slot;
}

ZvService<ZvBioObjectService>& ZvServices::BioObjects()
{
    static ZvService<ZvBioObjectService> slot;
    return slot;
}

ZvService<ZvTableService>& ZvServices::Tables()
{
    static ZvService<ZvTableService> slot;
    return slot;
}

ZvService<ZvTemplateService>& ZvServices::Templates()
{
    static ZvService<ZvTemplateService> slot;
    return slot;
}

ZvService<ZvQueryService>& ZvServices::Queries()
{
    static ZvService<ZvQueryService> slot;
    return slot;
}

ZvService<ZvScriptingService>& ZvServices::Scripting()
{
    static ZvService<ZvScriptingService> slot;
    return slot;
}
