#pragma once
// The six built-in palettes: their models (found in the GUI context by a fixed id, each keeping
// its window state under its own preference section), the controllers that make, draw and hit
// their windows, the commands that show and hide them, and their creation at start-up.
//
// A palette's window is made afresh every time it is shown and thrown away when it is hidden,
// so what its controls show is set up again at each show; the controller and its own state live
// as long as the model. Controls are drawn by the controller into the window's surface (the same
// pixels under GTK and headless); a click on one calls its action. Main thread only.

#include "CocoaToolbarModel.h"
#include "CommandStash.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnableVisitor;

namespace palettes {

// One control of a palette window: a button, a text field or a label, in local coordinates.
struct PaletteControl {
    enum Kind { kButton, kField, kLabel, kImage };
    Kind kind = kButton;
    int tag = 0;
    compat::Rect frame;
    std::string title;  // UTF-8
    bool enabled = true;
    bool on = false;
    bool visible = true;
    double fontSize = 11;
    std::string fontFamily = "Sans";
    // Foreground colour (red, green, blue, alpha in 0..1) and whether it casts a shadow.
    double colour[4] = {0, 0, 0, 1};
    bool shadow = false;
    double shadowOffset = 2;
    std::function<void(PaletteControl&)> action;
};

class NativePaletteModel;

// The controller of a built-in palette. Subclasses lay out their controls in AwakeFromNib (called
// each time the window is made) and keep them current.
class PaletteController : public MacToolbarNativeController {
public:
    explicit PaletteController(NativePaletteModel* model);
    ~PaletteController() override;

    NativePaletteModel* GetPaletteModel() const { return m_palette; }

    void CreateWindowAtPoint(const ToolbarLayout::LayoutPoint& point, bool floating) override;
    // Throws the window away (the palette was hidden); the controller stays.
    void CloseWindow();
    bool HasTicks() const override { return true; }

    // The window's content size.
    virtual compat::Rect ContentSize() const = 0;
    virtual std::string WindowTitle() const = 0;
    // The window was just made: build the controls.
    virtual void AwakeFromNib() { }
    // The built-in palettes have no context menu.
    bool HandleRightClick(const ToolbarLayout::LayoutPoint&) override { return false; }

    std::vector<PaletteControl>& Controls() { return m_controls; }
    const std::vector<PaletteControl>& Controls() const { return m_controls; }
    PaletteControl* ControlWithTag(int tag);
    // The visible, enabled control under a local point that has an action, else null.
    PaletteControl* ControlAt(int x, int y);
    // Runs the action of the control under the local point; true when one ran.
    bool ClickAt(int x, int y);

protected:
    void DrawContent(cairo_t* cr) override;
    // Drawn after the controls (pictures, tables).
    virtual void DrawExtra(cairo_t*) { }

    std::vector<PaletteControl> m_controls;

private:
    NativePaletteModel* m_palette;
};

// The model of a built-in palette: id and preference key are one text; the preference section
// holds the window state.
class NativePaletteModel : public ToolbarContext::CocoaToolbarModel {
public:
    NativePaletteModel(std::string nibName, const std::string& id, std::string section);
    ~NativePaletteModel() override;

    const std::string& GetPreferenceSection() const { return m_section; }
    std::optional<std::string> GetTitle() const override { return GetUniqueID(); }
    void Show(bool show) override;
    void CreateNativeToolbar(const ToolbarLayout::LayoutPoint& location, bool floating) override;
    compat::Rect CalculateRect(ToolbarLayout::Orientation orientation) const override;
    std::shared_ptr<NativeWindowModel> Clone() const override { return {}; }

    PaletteController* GetPaletteController() const;

private:
    std::string m_section;
};

// ---- the models ----

class AnalysisToolbarMac;
class CharacterMapToolbarMac;
class InfoToolbarMac;
class PeriodicTableMac;
class ClipboardWindowMac;
class ChemicalPropertiesToolbarMac;

class MacAnalysisToolbarModel : public NativePaletteModel {
public:
    MacAnalysisToolbarModel();
    void CreateNativeToolbarController() override;
};

class MacPeriodicTableModel : public NativePaletteModel {
public:
    MacPeriodicTableModel();
    void CreateNativeToolbarController() override;
};

class InfoToolbarModelMac : public NativePaletteModel {
public:
    InfoToolbarModelMac();
    ~InfoToolbarModelMac() override;
    void CreateNativeToolbarController() override;
    // The tracking numbers changed: the palette reads every value again.
    void HandleTrackingStatsChanged();
    bool IsListening() const { return m_listening; }

private:
    bool m_listening = false;
};

class ClipboardModelMac : public NativePaletteModel {
public:
    ClipboardModelMac();
    void CreateNativeToolbarController() override;
    // Reads the clipboard when shown; polls it only while shown.
    void Show(bool show) override;
};

class MacChemicalPropertiesToolbarModel : public NativePaletteModel {
public:
    MacChemicalPropertiesToolbarModel();
    void CreateNativeToolbarController() override;
};

// CharacterMapModel is declared in CharacterMapPalette.h.

// ---- ids, commands, start-up ----

inline constexpr const char* kAnalysisPaletteID = "Analysis";
inline constexpr const char* kCharacterMapPaletteID = "Character Map";
inline constexpr const char* kInfoPaletteID = "Info";
inline constexpr const char* kPeriodicTablePaletteID = "PeriodicTable";
inline constexpr const char* kClipboardPaletteID = "Clipboard";
inline constexpr const char* kChemicalPropertiesPaletteID = "Chemical Properties";

inline constexpr CommandNumber kToggleAnalysisWindow = 87;
inline constexpr CommandNumber kToggleCharacterMapWindow = 91;
inline constexpr CommandNumber kToggleInfoWindow = 89;
inline constexpr CommandNumber kTogglePeriodicTableWindow = 90;
inline constexpr CommandNumber kShowClipboardWindow = 67;
inline constexpr CommandNumber kToggleChemicalPropertiesWindow = 88;
inline constexpr CommandNumber kShowAboutBox = CommandCode("abou");

// The palette model of that id in the current GUI context, else null.
std::shared_ptr<NativePaletteModel> FindPalette(const std::string& id);

void DoToggleAnalysisToolbar();
void DoToggleCharacterMap();
void DoToggleInfoToolbar();
void DoTogglePeriodicTable();
void DoToggleClipboardToolbar();
void DoToggleChemicalPropertiesToolbar();

SelectionResult SelectIfAnalysisToolbarIsVisible(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfCharacterMapIsVisible(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfInfoToolbarIsVisible(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfPeriodicTableIsVisible(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfClipboardIsVisible(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
SelectionResult SelectIfChemicalPropertiesToolbarIsVisible(EnableVisitor* visitor, CommandNumber command,
                                                           EnableStatus status);
EnableStatus EnableIfChemicalPropertiesAvailable(EnableVisitor* visitor);

// Makes the analysis, periodic table, character map, info and chemical properties palettes and
// adds them, in that order, to the current GUI context. The clipboard palette is made when first
// asked for.
void AddSpecializedToolBars();

// Registers the seven palette and about-box commands (start-up calls it once).
void RegisterPaletteCommands();

}  // namespace palettes
