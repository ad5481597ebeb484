#include "NativePalettes.h"

#include "AboutBox.h"
#include "AnalysisPalette.h"
#include "CharacterMapPalette.h"
#include "ChemicalPropertiesPalette.h"
#include "ClipboardPalette.h"
#include "GuiContext.h"
#include "InfoPalette.h"
#include "PeriodicTablePalette.h"
#include "PlatformHooks.h"
#include "TrackingStatistics.h"
#include "ZvDialogService.h"
#include "ZvServices.h"

#include <algorithm>
#include <set>

namespace palettes {

// ---- controller ----------------------------------------------------------------------------------

PaletteController::PaletteController(NativePaletteModel* model)
    : MacToolbarNativeController(model)
    , m_palette(model)
{
}

PaletteController::~PaletteController() = default;

void PaletteController::CreateWindowAtPoint(const ToolbarLayout::LayoutPoint& point, bool)
{
    const compat::Rect size = ContentSize();
    const auto clamp16 = [](std::int64_t v) {
        return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
    };
    const compat::Rect content{clamp16(point.v), clamp16(point.h), clamp16(std::int64_t{point.v} + size.Height()),
                               clamp16(std::int64_t{point.h} + size.Width())};
    compat::WindowRef window = MakePanel(content, kTitled);
    if (!window)
        return;
    window->SetTitle(WindowTitle());
    SetWindow(window, kTitled);
    // Newer than the base's handler, so the controls see the press first; a press elsewhere
    // goes on to the base (which drags the window).
    compat::InstallEventHandler(
        window->Target(), {{compat::kEventClassMouse, compat::kEventMouseDown}},
        [this, window](compat::EventHandlerCallRef, compat::Event& event) {
            const compat::Rect bounds = window->Bounds(compat::WindowRegion::Content);
            if (!ClickAt(event.mouseLocation.x - bounds.left, event.mouseLocation.y - bounds.top))
                return compat::eventNotHandledErr;
            if (Window())
                Redraw();
            return compat::noErr;
        });
    m_controls.clear();
    AwakeFromNib();
    Redraw();
}

void PaletteController::CloseWindow()
{
    StopTicking();
    SetWindow(nullptr, GetStyleMask());
}

PaletteControl* PaletteController::ControlWithTag(int tag)
{
    for (PaletteControl& control : m_controls)
        if (control.tag == tag)
            return &control;
    return nullptr;
}

PaletteControl* PaletteController::ControlAt(int x, int y)
{
    for (PaletteControl& control : m_controls)
        if (control.visible && control.enabled && control.action && x >= control.frame.left &&
            x < control.frame.right && y >= control.frame.top && y < control.frame.bottom)
            return &control;
    return nullptr;
}

bool PaletteController::ClickAt(int x, int y)
{
    PaletteControl* control = ControlAt(x, y);
    if (!control)
        return false;
    // The action may rebuild the controls: run a copy.
    const std::function<void(PaletteControl&)> action = control->action;
    action(*control);
    return true;
}

void PaletteController::DrawContent(cairo_t* cr)
{
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    for (const PaletteControl& control : m_controls) {
        if (!control.visible)
            continue;
        const compat::Rect& f = control.frame;
        if (control.kind == PaletteControl::kButton || control.kind == PaletteControl::kField) {
            const double shade = control.kind == PaletteControl::kField ? 1.0 : control.on ? 0.7 : 0.97;
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_rectangle(cr, f.left + 0.5, f.top + 0.5, f.Width() - 1, f.Height() - 1);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        if (control.title.empty())
            continue;
        cairo_save(cr);
        cairo_rectangle(cr, f.left, f.top, f.Width(), f.Height());
        cairo_clip(cr);
        cairo_select_font_face(cr, control.fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, control.fontSize);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, control.title.c_str(), &extents);
        const bool centred = control.kind == PaletteControl::kButton;
        const double x = centred ? f.left + (f.Width() - extents.x_advance) / 2 : f.left + 3;
        const double y = f.top + (f.Height() + control.fontSize * 0.7) / 2;
        if (control.shadow) {
            cairo_set_source_rgba(cr, 0.33, 0.33, 0.33, 1);
            cairo_move_to(cr, x + control.shadowOffset, y + control.shadowOffset);
            cairo_show_text(cr, control.title.c_str());
        }
        const double dim = control.enabled ? 1.0 : 0.4;
        cairo_set_source_rgba(cr, control.colour[0], control.colour[1], control.colour[2], control.colour[3] * dim);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, control.title.c_str());
        cairo_restore(cr);
    }
    DrawExtra(cr);
}

// ---- model ---------------------------------------------------------------------------------------

NativePaletteModel::NativePaletteModel(std::string nibName, const std::string& id, std::string section)
    : CocoaToolbarModel(std::move(nibName))
    , m_section(std::move(section))
{
    SetUniqueID(id);
    SetPreferenceKey(id);
    SetDockable(false);
}

NativePaletteModel::~NativePaletteModel()
{
    // The controller may ask this model while it goes.
    DestroyNativeToolbarController();
}

PaletteController* NativePaletteModel::GetPaletteController() const
{
    return static_cast<PaletteController*>(GetController());
}

void NativePaletteModel::CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool)
{
    CreateNativeToolbarController();
    SetLocation(location, false);
}

compat::Rect NativePaletteModel::CalculateRect(ToolbarLayout::Orientation orientation) const
{
    if (const PaletteController* controller = GetPaletteController(); controller && !controller->Window())
        return controller->ContentSize();
    return CocoaToolbarModel::CalculateRect(orientation);
}

void NativePaletteModel::Show(bool show)
{
    const bool wasShowing = IsShowing();
    CocoaToolbarModel::Show(show);
    // A hidden palette's window is closed; the next show makes it again.
    if (wasShowing && !show)
        if (PaletteController* controller = GetPaletteController())
            controller->CloseWindow();
}

// ---- the six models ------------------------------------------------------------------------------

MacAnalysisToolbarModel::MacAnalysisToolbarModel()
    : NativePaletteModel("AnalysisToolbarMac", kAnalysisPaletteID, "ToolBars:Analysis:Application")
{
}

void MacAnalysisToolbarModel::CreateNativeToolbarController()
{
    if (!m_controller)
        m_controller = std::make_unique<AnalysisToolbarMac>(this);
}

MacPeriodicTableModel::MacPeriodicTableModel()
    : NativePaletteModel("PeriodicTableMac", kPeriodicTablePaletteID, "ToolBars:Periodic Table:Application")
{
}

void MacPeriodicTableModel::CreateNativeToolbarController()
{
    if (!m_controller)
        m_controller = std::make_unique<PeriodicTableMac>(this);
}

namespace {

// The statistics keep their listeners for ever; the info palettes come and go, so one listener
// that lives for ever passes the news on to those alive.
class InfoPaletteListeners : public ITrackingStatisticsListener {
public:
    static InfoPaletteListeners& Instance()
    {
        static InfoPaletteListeners* listeners = [] {
            auto* made = new InfoPaletteListeners;
            MouseSelectionTrackingStatistics::SAddListener(made);
            return made;
        }();
        return *listeners;
    }
    void Add(InfoToolbarModelMac* model) { m_models.insert(model); }
    void Remove(InfoToolbarModelMac* model) { m_models.erase(model); }
    void HandleTrackingStatsChanged(const MouseSelectionTrackingStatistics&, const std::vector<std::string>&) override
    {
        const std::set<InfoToolbarModelMac*> models = m_models;
        for (InfoToolbarModelMac* model : models)
            if (m_models.count(model))
                model->HandleTrackingStatsChanged();
    }

private:
    std::set<InfoToolbarModelMac*> m_models;
};

}  // namespace

InfoToolbarModelMac::InfoToolbarModelMac()
    : NativePaletteModel("InfoToolbarMac", kInfoPaletteID, "ToolBars:Info:Application")
{
}

InfoToolbarModelMac::~InfoToolbarModelMac()
{
    if (m_listening)
        InfoPaletteListeners::Instance().Remove(this);
}

void InfoToolbarModelMac::CreateNativeToolbarController()
{
    if (m_controller)
        return;
    m_controller = std::make_unique<InfoToolbarMac>(this);
    InfoPaletteListeners::Instance().Add(this);
    m_listening = true;
}

void InfoToolbarModelMac::HandleTrackingStatsChanged()
{
    if (auto* controller = static_cast<InfoToolbarMac*>(GetController()))
        controller->TrackingChanged();
}

ClipboardModelMac::ClipboardModelMac()
    : NativePaletteModel("ClipboardWindowMac", kClipboardPaletteID, "ToolBars:Clipboard:Application")
{
}

void ClipboardModelMac::CreateNativeToolbarController()
{
    if (!m_controller)
        m_controller = std::make_unique<ClipboardWindowMac>(this);
}

void ClipboardModelMac::Show(bool show)
{
    NativePaletteModel::Show(show);
    auto* controller = static_cast<ClipboardWindowMac*>(GetController());
    if (show && controller && controller->Window()) {
        controller->SynchWithPasteboard();
        controller->StartTicking();
    } else if (!show && controller) {
        controller->StopTicking();
    }
}

MacChemicalPropertiesToolbarModel::MacChemicalPropertiesToolbarModel()
    : NativePaletteModel("ChemicalPropertiesToolbarMac", kChemicalPropertiesPaletteID,
                         "ToolBars:Chemical Properties:Application")
{
}

void MacChemicalPropertiesToolbarModel::CreateNativeToolbarController()
{
    if (m_controller)
        return;
    auto controller = std::make_unique<ChemicalPropertiesToolbarMac>(this);
    auto model = std::make_unique<ChemicalPropertiesTableModel>();
    model->SetChemicalPropertiesToDisplay();
    controller->SetDataModel(std::move(model));
    m_controller = std::move(controller);
}

// ---- commands ------------------------------------------------------------------------------------

std::shared_ptr<NativePaletteModel> FindPalette(const std::string& id)
{
    if (!ToolbarContext::Context::SGetCurrentContext())
        return {};
    return std::dynamic_pointer_cast<NativePaletteModel>(ToolbarContext::Context::SGetToolbarByID(id));
}

namespace {

template <class Model>
void Toggle(const char* id)
{
    std::shared_ptr<NativePaletteModel> model = FindPalette(id);
    if (!model) {
        if (!ToolbarContext::Context::SGetCurrentContext())
            return;
        model = std::make_shared<Model>();
        ToolbarContext::Context::SAddToolbar(model);
    }
    model->Show(!model->IsShowing());
}

SelectionResult Visible(const char* id, EnableStatus status)
{
    const std::shared_ptr<NativePaletteModel> model = FindPalette(id);
    return {status, model && model->IsShowing() ? 2 : 0};
}

}  // namespace

void DoToggleAnalysisToolbar() { Toggle<MacAnalysisToolbarModel>(kAnalysisPaletteID); }
void DoToggleCharacterMap() { Toggle<CharacterMapModel>(kCharacterMapPaletteID); }
void DoToggleInfoToolbar() { Toggle<InfoToolbarModelMac>(kInfoPaletteID); }
void DoTogglePeriodicTable() { Toggle<MacPeriodicTableModel>(kPeriodicTablePaletteID); }
void DoToggleClipboardToolbar()
{
    if (!IsPluginVersion())
        Toggle<ClipboardModelMac>(kClipboardPaletteID);
}
void DoToggleChemicalPropertiesToolbar() { Toggle<MacChemicalPropertiesToolbarModel>(kChemicalPropertiesPaletteID); }

SelectionResult SelectIfAnalysisToolbarIsVisible(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Visible(kAnalysisPaletteID, status);
}
SelectionResult SelectIfCharacterMapIsVisible(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Visible(kCharacterMapPaletteID, status);
}
SelectionResult SelectIfInfoToolbarIsVisible(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Visible(kInfoPaletteID, status);
}
SelectionResult SelectIfPeriodicTableIsVisible(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Visible(kPeriodicTablePaletteID, status);
}
SelectionResult SelectIfClipboardIsVisible(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Visible(kClipboardPaletteID, status);
}
SelectionResult SelectIfChemicalPropertiesToolbarIsVisible(EnableVisitor*, CommandNumber, EnableStatus status)
{
    return Visible(kChemicalPropertiesPaletteID, status);
}

EnableStatus EnableIfChemicalPropertiesAvailable(EnableVisitor*)
{
    return ZvServices::Dialogs()->IsPropertyEngineAvailable() ? kEnabled : kDisabled;
}

namespace {

EnableStatus PaletteEnableAlways(EnableVisitor*) { return kEnabled; }

}  // namespace

void AddSpecializedToolBars()
{
    if (!ToolbarContext::Context::SGetCurrentContext())
        return;
    ToolbarContext::Context::SAddToolbar(std::make_shared<MacAnalysisToolbarModel>());
    ToolbarContext::Context::SAddToolbar(std::make_shared<MacPeriodicTableModel>());
    ToolbarContext::Context::SAddToolbar(std::make_shared<CharacterMapModel>());
    ToolbarContext::Context::SAddToolbar(std::make_shared<InfoToolbarModelMac>());
    ToolbarContext::Context::SAddToolbar(std::make_shared<MacChemicalPropertiesToolbarModel>());
}

void RegisterPaletteCommands()
{
    CommandStash& stash = CommandStash::Instance();
    struct Row {
        CommandNumber number;
        const char* name;
        EnableCallback enable;
        SelectCallback select;
        VoidCommandHandlerVoid::Function function;
    };
    const Row rows[] = {
        {kToggleAnalysisWindow, "toggleAnalysisWindow", PaletteEnableAlways, SelectIfAnalysisToolbarIsVisible,
         DoToggleAnalysisToolbar},
        {kToggleCharacterMapWindow, "toggleCharacterMapWindow", PaletteEnableAlways, SelectIfCharacterMapIsVisible,
         DoToggleCharacterMap},
        {kToggleInfoWindow, "toggleInfoWindow", PaletteEnableAlways, SelectIfInfoToolbarIsVisible, DoToggleInfoToolbar},
        {kTogglePeriodicTableWindow, "togglePeriodicTableWindow", PaletteEnableAlways, SelectIfPeriodicTableIsVisible,
         DoTogglePeriodicTable},
        {kShowClipboardWindow, "showClipboardWindow", PaletteEnableAlways, SelectIfClipboardIsVisible,
         DoToggleClipboardToolbar},
        {kToggleChemicalPropertiesWindow, "toggleChemicalPropertiesWindow", EnableIfChemicalPropertiesAvailable,
         SelectIfChemicalPropertiesToolbarIsVisible, DoToggleChemicalPropertiesToolbar},
    };
    for (const Row& row : rows) {
        // The plug-in has no clipboard palette.
        if (row.number == kShowClipboardWindow && IsPluginVersion())
            continue;
        stash.Add(row.enable);
        stash.Add(row.number, row.name,
                  new VoidCommandHandlerVoid(row.number, row.name, row.function, row.enable, row.select));
    }
    stash.Add(PaletteEnableAlways);
    stash.Add(kShowAboutBox, "showAboutBox",
              new VoidCommandHandlerDoc(kShowAboutBox, "showAboutBox", DoAboutBox, PaletteEnableAlways, nullptr));
}

}  // namespace palettes
