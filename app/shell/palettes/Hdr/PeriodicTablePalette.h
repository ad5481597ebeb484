#pragma once
// The periodic table palette: a button per element. A click types the element's symbol into the
// caption being edited or makes the text tool place that element; the palette then shows the
// element's name, number and properties, and lets the user give it a colour (the preferences'
// element colour table), which its button shows with a drop shadow.

#include "NativePalettes.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qk {
class qkPeriodicTable;
}

namespace palettes {

inline constexpr const char* kPeriodicTableColumnLabelIdentifier = "PeriodicTablePropertyLabels";
inline constexpr const char* kPeriodicTableColumnValueIdentifier = "PeriodicTableProperties";

// Red, green, blue and alpha in 0..1.
struct PaletteColour {
    double red = 0, green = 0, blue = 0, alpha = 0;
    friend bool operator==(const PaletteColour&, const PaletteColour&) = default;
    static PaletteColour Clear() { return {}; }
};

class PeriodicTableMac : public PaletteController {
public:
    // The text tool, whose sub-type is the element it places.
    static constexpr std::int32_t kTextTool = 11;
    static constexpr std::int16_t kElementCursorBase = 1000;
    static constexpr int kNameFieldTag = -2;
    static constexpr int kNumberFieldTag = -3;
    static constexpr int kClearColourTag = -4;
    static constexpr int kChooseColourTag = -5;

    explicit PeriodicTableMac(NativePaletteModel* model);

    compat::Rect ContentSize() const override { return {0, 0, 420, 560}; }
    std::string WindowTitle() const override { return "Periodic Table"; }
    void AwakeFromNib() override;
    // The base's show, then the fields and the button colours.
    void ShowWindow();

    int SelectedElement() const { return m_selectedElement; }
    // 1 <= n < the current table's entry count.
    static bool IsValidElement(int n);
    // The button action of element n (0 deselects).
    void SetElement(int n);
    void ClearElementColor();
    // Asks the colour chooser for the selected element's colour; cancelling changes nothing.
    void ChooseElementColor();

    // The colour table as colours, built on first use and after every change.
    const std::map<int, PaletteColour>& ElementColorMap();
    std::optional<PaletteColour> ColorForElement(int n);
    // None removes the element's colour; a transparent one changes nothing.
    void SetColorForElement(const std::optional<PaletteColour>& colour, int n);

    // "selectedElementColor" (none: no colour of its own) and "isSelectedElementColorSet" (as a
    // colour with alpha 1 for true, 0 for false).
    std::optional<PaletteColour> ValueForKeyPath(const std::string& path);
    bool IsSelectedElementColorSet();
    void SetValueForKeyPath(const std::optional<PaletteColour>& value, const std::string& path);

    int NumberOfRows() const;
    // The label (column "PeriodicTablePropertyLabels") or value (column "PeriodicTableProperties")
    // of a row; none for any other column or row.
    std::optional<std::string> ObjectValue(const std::string& column, int row) const;

    // What the name and number fields show.
    std::string NameFieldText() const;
    std::string NumberFieldText() const;

protected:
    void DrawExtra(cairo_t* cr) override;

private:
    void SyncInterface();
    void UpdateTextColor();

    int m_selectedElement = 0;
    std::optional<std::map<int, PaletteColour>> m_elementColorMap;
    std::string m_nameField;
    std::string m_numberField;
};

}  // namespace palettes
