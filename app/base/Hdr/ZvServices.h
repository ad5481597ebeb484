#pragma once
// The app's one registry of neighbour services. Each app layer may call down the stack, but
// the drawing-object model also needs subsystems that sit above it (the document window, the
// tools, the shell, the preferences ...) or that are not built yet. It reaches each of them
// through one slot here, never by linking upward.
//
// A slot holds the provider of one neighbour subsystem: an object derived from that
// subsystem's service interface (ZvShellService, ZvSelectionService ...). The subsystem fills
// its slot from an install function that the program's start-up calls (a static registration
// object would be dropped by the linker). An empty slot answers through the interface's own
// members: a request whose "none" answer the subsystem defines (no port, no drag, no
// document) gets it, and every other request throws MissingService naming the service and the
// member, so nothing is ever answered with made-up data.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

// A request reached a service slot that nobody filled.
class MissingService : public std::logic_error {
public:
    MissingService(std::string service, std::string member);
    const std::string& Service() const { return m_service; }
    const std::string& Member() const { return m_member; }

private:
    std::string m_service;
    std::string m_member;
};

// A member of the program that is not built yet was called.
class NotBuilt : public std::logic_error {
public:
    explicit NotBuilt(std::string member);
    const std::string& Member() const { return m_member; }

private:
    std::string m_member;
};

// One slot. Interface must be default-constructible: a default-made Interface is the empty
// slot's answer.
template <class Interface>
class ZvService {
public:
    using Provider = std::shared_ptr<Interface>;

    ZvService() = default;
    ZvService(const ZvService&) = delete;
    ZvService& operator=(const ZvService&) = delete;

    // Installs a provider (null empties the slot) and returns the one it replaces, so that
    // tests can put it back.
    Provider Install(Provider provider)
    {
        m_provider.swap(provider);
        return provider;
    }
    bool IsInstalled() const { return static_cast<bool>(m_provider); }

    Interface* operator->() const { return &Get(); }
    Interface& Get() const { return m_provider ? *m_provider : Unfilled(); }

private:
    static Interface& Unfilled()
    {
        static Interface none;
        return none;
    }

    Provider m_provider;
};

class ZvModelService;
class ZvDocumentIOService;
class ZvShellService;
class ZvPlatformService;
class ZvViewService;
class ZvTextLayoutService;
class ZvTextObjectService;
class ZvToolService;
class ZvSelectionService;
class ZvGraphicService;
class ZvArrowService;
class ZvReactionService;
class ZvAnalysisService;
class ZvLayoutService;
class ZvFormatService;
class ZvMDLService;
class ZvSketchService;
class ZvFileTypeService;
class ZvGuiModelService;
class ZvFrontEndService;
class ZvContextMenuService;
class ZvPreferenceService;
class ZvDialogService;
class ZvBioObjectService;
class ZvTableService;
class ZvTemplateService;
class ZvQueryService;
class ZvScriptingService;

// One slot per neighbour subsystem, named after what the subsystem provides.
class ZvServices {
public:
    static ZvService<ZvModelService>& Model();  // drawing object model (for lower layers)
    static ZvService<ZvDocumentIOService>& DocumentIO();  // document file input and output
    static ZvService<ZvShellService>& Shell();  // application shell
    static ZvService<ZvPlatformService>& Platform();  // window and drawing platform layer
    static ZvService<ZvViewService>& View();  // document window and view
    static ZvService<ZvTextLayoutService>& TextLayout();  // text layout and editing
    static ZvService<ZvTextObjectService>& TextObjects();  // text objects and atom labels
    static ZvService<ZvToolService>& Tools();  // editing tools and mouse tracking
    static ZvService<ZvSelectionService>& Selection();  // selection, command enabling, undo
    static ZvService<ZvGraphicService>& Graphics();  // graphic and annotation objects
    static ZvService<ZvArrowService>& Arrows();  // arrows and curves
    static ZvService<ZvReactionService>& Reactions();  // reaction interpretation, stoichiometry
    static ZvService<ZvAnalysisService>& Analysis();  // chemical analysis front ends
    static ZvService<ZvLayoutService>& Layout();  // structure diagram generation
    static ZvService<ZvFormatService>& Formats();  // file-format detection, text formats
    static ZvService<ZvMDLService>& MDL();  // MDL molfile, RXN and SD formats
    static ZvService<ZvSketchService>& Sketch();  // MDL sketch format
    static ZvService<ZvFileTypeService>& FileTypes();  // file types, export and clipboard
    static ZvService<ZvGuiModelService>& GuiModel();  // XML-configured GUI model
    static ZvService<ZvFrontEndService>& FrontEnd();  // native front end
    static ZvService<ZvContextMenuService>& ContextMenus();  // context menus
    static ZvService<ZvPreferenceService>& Preferences();  // preferences, hotkeys, dialog models
    static ZvService<ZvDialogService>& Dialogs();  // settings and object dialogs
    static ZvService<ZvBioObjectService>& BioObjects();  // biological drawing objects
    static ZvService<ZvTableService>& Tables();  // tables, spectra and plots
    static ZvService<ZvTemplateService>& Templates();  // templates and page definitions
    static ZvService<ZvQueryService>& Queries();  // query and generic-structure objects
    static ZvService<ZvScriptingService>& Scripting();  // Apple events and scripting
};
