#include "PeriodicTablePalette.h"

#include "Cursors.h"
#include "ElementColors.h"
#include "PaletteDocuments.h"
#include "PlatformHooks.h"
#include "ZvFrontEndService.h"
#include "ZvServices.h"
#include "compatColors.h"
#include "compatTextEncoding.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <cmath>

namespace palettes {

namespace {

constexpr int kCell = 30;
constexpr int kGridTop = 8;
constexpr int kGridLeft = 8;

const qk::qkPeriodicTable& Table() { return *qk::qkPeriodicTable::m_pActiveTable; }

std::string Utf8(const std::string& macRoman)
{
    return compat::ConvertToUTF8(compat::kTextEncodingMacRoman, macRoman, macRoman.size() * 3 + 4).value_or("");
}

// The cached text of a significant-figure number.
std::string NumberText(const qkRealNum& number)
{
    number.MakeString();
    return number.GetText();
}

std::string DefinedNonZero(const qkRealNum& number)
{
    if (!number.IsDefined() || number.GetValue() == 0)
        return {};
    return NumberText(number);
}

// Where element n's button sits: periods as rows, groups as columns, the two f-block series in
// two rows of their own below.
std::optional<compat::Rect> ButtonFrame(const qk::qkElement& element)
{
    const int n = element.m_atomicNumber;
    int row = element.m_period - 1;
    int column = element.m_group - 1;
    if ((n >= 57 && n <= 71) || (n >= 89 && n <= 103)) {
        row = n <= 71 ? 7 : 8;
        column = 2 + (n <= 71 ? n - 57 : n - 89);
    }
    if (row < 0 || column < 0 || column > 17 || row > 9)
        return std::nullopt;
    const int top = kGridTop + row * kCell + (row >= 7 ? 8 : 0);
    const int left = kGridLeft + column * kCell;
    return compat::Rect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                        static_cast<std::int16_t>(top + kCell - 2), static_cast<std::int16_t>(left + kCell - 2)};
}

const char* const kLabels[] = {
    "Atomic Weight",
    "Natural Isotopes",
    "Common Valences",
    "Melting Point (°C)",
    "Boiling Point (°C)",
    "Density (g/cc)",
    "Electronegativity (Pauling)",
    "Ionization Potential (kJ/mol)",
    "Atomic Radius (pm)",
    "Discoverer",
};

}  // namespace

PeriodicTableMac::PeriodicTableMac(NativePaletteModel* model)
    : PaletteController(model)
{
}

bool PeriodicTableMac::IsValidElement(int n) { return n >= 1 && n < static_cast<int>(Table().GetElements().size()); }

void PeriodicTableMac::AwakeFromNib()
{
    const std::vector<qk::qkElement>& elements = Table().GetElements();
    for (std::size_t n = 1; n < elements.size(); ++n) {
        const std::optional<compat::Rect> frame = ButtonFrame(elements[n]);
        if (!frame || elements[n].m_symbol.empty())
            continue;
        PaletteControl button;
        button.tag = static_cast<int>(n);
        button.frame = *frame;
        button.title = Utf8(elements[n].m_symbol);
        button.fontSize = 12;
        button.on = button.tag == m_selectedElement;
        button.action = [this](PaletteControl& sender) { SetElement(sender.tag); };
        m_controls.push_back(button);
    }
    PaletteControl name;
    name.kind = PaletteControl::kField;
    name.tag = kNameFieldTag;
    name.frame = {336, 8, 354, 160};
    PaletteControl number = name;
    number.tag = kNumberFieldTag;
    number.frame = {336, 164, 354, 214};
    PaletteControl clear;
    clear.tag = kClearColourTag;
    clear.title = "No Colour";
    clear.frame = {336, 460, 356, 552};
    clear.action = [this](PaletteControl&) { ClearElementColor(); };
    PaletteControl choose = clear;
    choose.tag = kChooseColourTag;
    choose.title = "Colour…";
    choose.frame = {336, 364, 356, 456};
    choose.action = [this](PaletteControl&) { ChooseElementColor(); };
    m_controls.push_back(name);
    m_controls.push_back(number);
    m_controls.push_back(choose);
    m_controls.push_back(clear);
    ShowWindow();
}

void PeriodicTableMac::ShowWindow()
{
    SyncInterface();
    UpdateTextColor();
}

const std::map<int, PaletteColour>& PeriodicTableMac::ElementColorMap()
{
    if (!m_elementColorMap) {
        std::map<int, PaletteColour> map;
        for (const auto& [number, colour] : GetElementColors())
            if (colour.method != kColorMethodForeground)
                map[number] = {(colour.red >> 8) / 255.0, (colour.green >> 8) / 255.0, (colour.blue >> 8) / 255.0,
                               (colour.alpha >> 8) / 255.0};
        m_elementColorMap = std::move(map);
    }
    return *m_elementColorMap;
}

std::optional<PaletteColour> PeriodicTableMac::ColorForElement(int n)
{
    const std::map<int, PaletteColour>& map = ElementColorMap();
    const auto found = map.find(n);
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

void PeriodicTableMac::SetColorForElement(const std::optional<PaletteColour>& colour, int n)
{
    if (colour && ColorForElement(n) == colour)
        return;
    std::map<int, ZVColor> table = GetElementColors();
    std::map<int, PaletteColour> map = ElementColorMap();
    if (colour && colour->alpha != 0) {
        map[n] = *colour;
        const auto channel = [](double v) {
            return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
        };
        ZVColor stored;
        stored.method = kColorMethodRGB;
        stored.red = channel(colour->red);
        stored.green = channel(colour->green);
        stored.blue = channel(colour->blue);
        stored.alpha = channel(colour->alpha);
        table[n] = stored;
    } else if (!colour) {
        map.erase(n);
        table.erase(n);
    }
    SaveElementColors(table);
    m_elementColorMap = std::move(map);
    UpdateTextColor();
}

void PeriodicTableMac::UpdateTextColor()
{
    const double offset = IsPluginVersion() ? 1 : 2;
    for (PaletteControl& control : m_controls) {
        if (control.tag <= 0)
            continue;
        if (const std::optional<PaletteColour> colour = ColorForElement(control.tag)) {
            control.colour[0] = colour->red;
            control.colour[1] = colour->green;
            control.colour[2] = colour->blue;
            control.colour[3] = colour->alpha;
            control.shadow = true;
            control.shadowOffset = offset;
        } else {
            control.colour[0] = control.colour[1] = control.colour[2] = 0;
            control.colour[3] = 1;
            control.shadow = false;
        }
    }
    if (Window())
        Redraw();
}

void PeriodicTableMac::SetElement(int n)
{
    if (m_selectedElement)
        if (PaletteControl* old = ControlWithTag(m_selectedElement))
            old->on = false;
    m_selectedElement = n;
    if (n != 0)
        if (PaletteControl* button = ControlWithTag(n))
            button->on = true;
    if (Document* document = FrontPaletteDocument()) {
        if (FrontCaptionBeingEdited()) {
            if (IsValidElement(n))
                for (const char byte : Table().GetElements()[static_cast<std::size_t>(n)].m_symbol)
                    TypeIntoCaption(*document, static_cast<unsigned char>(byte));
        } else {
            ZvServices::FrontEnd()->SelectNewTool(document, kTextTool, static_cast<std::int16_t>(n), true);
        }
    }
    Cursor_SetCursor(static_cast<std::int16_t>(kElementCursorBase + n));
    SyncInterface();
}

void PeriodicTableMac::ClearElementColor()
{
    SetColorForElement(std::nullopt, m_selectedElement);
    SyncInterface();
}

void PeriodicTableMac::ChooseElementColor()
{
    if (!IsValidElement(m_selectedElement))
        return;
    const PaletteColour current = ColorForElement(m_selectedElement).value_or(PaletteColour{0, 0, 0, 1});
    const auto channel = [](double v) {
        return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
    };
    const compat::RGBColor16 in{channel(current.red), channel(current.green), channel(current.blue)};
    compat::RGBColor16 out;
    const compat::Rect content = Window() ? Window()->Bounds(compat::WindowRegion::Content) : compat::Rect{};
    if (!compat::GetColor({content.left, content.top}, NameFieldText(), in, &out))
        return;
    SetValueForKeyPath(PaletteColour{out.red / 65535.0, out.green / 65535.0, out.blue / 65535.0, 1},
                       "selectedElementColor");
}

void PeriodicTableMac::SyncInterface()
{
    if (IsValidElement(m_selectedElement)) {
        const qk::qkElement& element = Table().GetElements()[static_cast<std::size_t>(m_selectedElement)];
        m_nameField = Utf8(element.m_name);
        m_numberField = std::to_string(m_selectedElement);
    } else {
        m_nameField.clear();
        m_numberField.clear();
    }
    if (PaletteControl* name = ControlWithTag(kNameFieldTag))
        name->title = m_nameField;
    if (PaletteControl* number = ControlWithTag(kNumberFieldTag))
        number->title = m_numberField;
    if (PaletteControl* clear = ControlWithTag(kClearColourTag))
        clear->enabled = IsSelectedElementColorSet();
    if (PaletteControl* choose = ControlWithTag(kChooseColourTag))
        choose->enabled = IsValidElement(m_selectedElement);
    if (Window())
        Redraw();
}

std::optional<PaletteColour> PeriodicTableMac::ValueForKeyPath(const std::string& path)
{
    if (path == "selectedElementColor") {
        if (!IsValidElement(m_selectedElement))
            return PaletteColour::Clear();
        return ColorForElement(m_selectedElement);
    }
    if (path == "isSelectedElementColorSet")
        return PaletteColour{0, 0, 0, IsSelectedElementColorSet() ? 1.0 : 0.0};
    return PaletteColour::Clear();
}

bool PeriodicTableMac::IsSelectedElementColorSet()
{
    // The clear colour stands for "no element": only a colour of the element's own counts.
    return IsValidElement(m_selectedElement) && ColorForElement(m_selectedElement).has_value();
}

void PeriodicTableMac::SetValueForKeyPath(const std::optional<PaletteColour>& value, const std::string& path)
{
    if (path == "selectedElementColor" && IsValidElement(m_selectedElement)) {
        SetColorForElement(value, m_selectedElement);
        SyncInterface();
    }
}

int PeriodicTableMac::NumberOfRows() const { return IsValidElement(m_selectedElement) ? 10 : 0; }

std::optional<std::string> PeriodicTableMac::ObjectValue(const std::string& column, int row) const
{
    if (row < 0 || row >= NumberOfRows())
        return std::nullopt;
    if (column == kPeriodicTableColumnLabelIdentifier)
        return std::string(kLabels[row]);
    if (column != kPeriodicTableColumnValueIdentifier)
        return std::nullopt;
    const qk::qkElement& e = Table().GetElements()[static_cast<std::size_t>(m_selectedElement)];
    switch (row) {
    case 0:
        return NumberText(e.m_mass);
    case 1: {
        std::string text;
        for (const qk::qkIsotope& isotope : e.m_isotopes) {
            const std::string abundance = NumberText(isotope.m_abundance);
            // An isotope without a known abundance is not a natural one either.
            if (abundance == "0" || abundance.empty())
                continue;
            if (!text.empty())
                text += ", ";
            text += std::to_string(isotope.m_massNumber) + " (" + abundance + ")";
        }
        return text;
    }
    case 2: {
        std::string text;
        for (const int valence : e.GetValences(0).GetValues()) {
            if (!text.empty())
                text += ", ";
            text += std::to_string(valence);
        }
        return text;
    }
    case 3:
        return DefinedNonZero(e.m_meltingPoint);
    case 4:
        return DefinedNonZero(e.m_boilingPoint);
    case 5:
        return DefinedNonZero(e.m_density);
    case 6:
        return DefinedNonZero(e.m_electronegativity);
    case 7:
        return DefinedNonZero(e.m_ionizationEnergy);
    case 8:
        return e.m_atomicRadius >= 1 ? std::to_string(e.m_atomicRadius) : std::string();
    case 9:
        return Utf8(e.m_discovery);
    default:
        return std::nullopt;
    }
}

std::string PeriodicTableMac::NameFieldText() const { return m_nameField; }
std::string PeriodicTableMac::NumberFieldText() const { return m_numberField; }

void PeriodicTableMac::DrawExtra(cairo_t* cr)
{
    cairo_save(cr);
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // Two columns of five rows beside each other keep the table inside the window.
    for (int row = 0; row < NumberOfRows(); ++row) {
        const double x = row < 5 ? 8 : 284;
        const double y = 370 + (row % 5) * 10;
        const std::string text = *ObjectValue(kPeriodicTableColumnLabelIdentifier, row) + ": " +
            *ObjectValue(kPeriodicTableColumnValueIdentifier, row);
        cairo_move_to(cr, x, y);
        cairo_show_text(cr, text.c_str());
    }
    cairo_restore(cr);
}

}  // namespace palettes
