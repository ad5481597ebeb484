/*
 * Keeps the value of a grid cell, shows it as styled text with prefix and unit, reads typed text
 * back, and supplies undo steps for the grid. SetValue is the way out: it stores a value, picks a
 * prefix and decides whether the text is drawn. Synchronize is the way in: it parses the number,
 * lets ParseUnits settle unit and factor, checks the range and hands the result to SetValue. Both
 * depend on m_units, which says what unit the stored number is in. The visibility, move and resize
 * steps push their own reverse before acting.
 */
#include "StoichiometryCells.h"

#include "StoichiometryColumns.h"

#include "DocScale.h"
#include "Document.h"
#include "NumberText.h"
#include "Page.h"
#include "ZVObjectTag.h"
#include "ZVObjectUndo.h"
#include "ZvGraphicService.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include "qkCharUtils.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

const std::map<PropertyType, std::string> mapPropertyTypeName = {
    {kFormula, "Formula"},
    {kMW, "MW"},
    {kFW, "FW"},
    {kLimiting, "Limiting?"},
    {kLimitMoles, "Limit Moles"},
    {kEquivalents, "Equivalents"},
    {kSampleMass, "Sample Mass"},
    {kPercentWeight, "%Weight"},
    {kVolume, "Volume"},
    {kMolarity, "Molarity"},
    {kMolality, "Molality"},
    {kDensity, "Density"},
    {kReactantMoles, "Reactant Moles"},
    {kReactantMass, "Reactant Mass"},
    {kExpectedMass, "Expected Mass"},
    {kExpectedMoles, "Expected Moles"},
    {kMeasuredMass, "Measured Mass"},
    {kPurity, "Purity"},
    {kProductMass, "Product Mass"},
    {kProductMoles, "Product Moles"},
    {kPercentYield, "%Yield"},
    {kPercentCompletion, "%Completion"},
};

// Unit a cell starts with. An empty unit also turns prefixes off in SetValue, and the percent
// types hold fractions: 0.85 is stored, 85 is shown.
const std::map<PropertyType, std::string> mapPropertyTypeUnits = {
    {kFormula, ""},          {kMW, ""},
    {kFW, "g/mol"},          {kLimiting, ""},
    {kLimitMoles, "mol"},    {kEquivalents, ""},
    {kSampleMass, "g"},      {kPercentWeight, "%"},
    {kVolume, "mL"},         {kMolarity, "M"},
    {kMolality, "mol/kg"},   {kDensity, "g/mL"},
    {kReactantMoles, "mol"}, {kReactantMass, "g"},
    {kExpectedMass, "g"},    {kExpectedMoles, "mol"},
    {kMeasuredMass, "g"},    {kPurity, "%"},
    {kProductMass, "g"},     {kProductMoles, "mol"},
    {kPercentYield, "%"},    {kPercentCompletion, "%"},
};

// Second unit a type may switch to. The number isn't converted, only m_units changes: 0.5 L typed
// into a volume is stored as 0.5 with m_units "L", not as 500, so code that reads the value must
// look at m_units too.
const std::map<PropertyType, std::string> mapPropertyTypeUnitsAlt = {
    {kVolume, "L"},
    {kDensity, "g/L"},
};

const std::map<PropertyType, bool> mapPropertyTypeFixedUnits = {
    {kFormula, true},
    {kMW, true},
    {kFW, true},
    {kLimiting, true},
    {kLimitMoles, false},
    {kEquivalents, true},
    {kSampleMass, false},
    {kPercentWeight, true},
    {kVolume, false},
    {kMolarity, false},
    {kMolality, false},
    {kDensity, false},
    {kReactantMoles, false},
    {kReactantMass, false},
    {kExpectedMass, false},
    {kExpectedMoles, false},
    {kMeasuredMass, false},
    {kPurity, true},
    {kProductMass, false},
    {kProductMoles, false},
    {kPercentYield, true},
    {kPercentCompletion, true},
};

// Limits for CheckDataRange, in stored units, so the percent types end at 1.0 and not at 100. The
// loop needs kFormula and kPercentCompletion to be the lowest and highest types; one outside them
// would get an empty range from Lookup.
const std::map<PropertyType, std::pair<double, double>> mapPropertyTypeRange = [] {
    std::map<PropertyType, std::pair<double, double>> ranges;
    for (int type = kFormula; type <= kPercentCompletion; ++type)
        ranges[static_cast<PropertyType>(type)] = {0.0, 1e8};
    for (PropertyType fraction : {kPercentWeight, kPurity, kPercentYield, kPercentCompletion})
        ranges[fraction] = {0.0, 1.0};
    return ranges;
}();

// SetValue keeps the last entry that fits, so the keys must sort from the smallest factor to the
// largest. Each prefix is at most one byte long, the micro sign included, and SetValue counts on
// that when it places the style runs.
const std::map<unitPrefix, std::pair<std::string, double>> mapUnitToPrefix = {
    {kMicro, {"\xB5", 0.000001}},
    {kMilli, {"m", 0.001}},
    {kNoPrefix, {"", 1.0}},
    {kKilo, {"k", 1000.0}},
};

const std::string unitPercent = "%";

namespace {

template <class Value>
const Value& Lookup(const std::map<PropertyType, Value>& table, PropertyType type)
{
    static const Value none{};
    const auto found = table.find(type);
    return found == table.end() ? none : found->second;
}

}  // namespace

const std::string& PropertyTypeName(PropertyType type) { return Lookup(mapPropertyTypeName, type); }
const std::string& PropertyTypeUnits(PropertyType type) { return Lookup(mapPropertyTypeUnits, type); }
const std::string& PropertyTypeUnitsAlt(PropertyType type) { return Lookup(mapPropertyTypeUnitsAlt, type); }
bool PropertyTypeFixedUnits(PropertyType type) { return Lookup(mapPropertyTypeFixedUnits, type); }
std::pair<double, double> PropertyTypeRange(PropertyType type) { return Lookup(mapPropertyTypeRange, type); }

double StoichiometryRowHeight(const ZVObject& grid)
{
    return grid.GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble() / kScreenScale * 30;
}

// ---- the cell ----

CPropertyData::CPropertyData(const CReactionComponent* column, const PropertyType& type)
    : m_grid(column->m_grid)
    , m_id(StoichiometryCellID(type, column->m_index))
    , m_type(type)
    , m_name(PropertyTypeName(type))
    , m_units(PropertyTypeUnits(type))
{
    std::unique_ptr<ZVObjectTag> text = ZvServices::Graphics()->MakeObjectTag(m_grid->GetPage(), std::to_string(m_id));
    text->SetOwner(m_grid);
    CaptionStyleElement run;
    run.start = 0;
    run.font = static_cast<std::int16_t>(m_grid->GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    run.size = m_grid->GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    run.face = 96;
    run.color = m_grid->GetColor();
    text->SetStyles({run});
    text->SetColor(m_grid->GetColor());
    m_text = text.release();
    m_bounds.bottom = StoichiometryRowHeight(*m_grid);
}

CPropertyData::~CPropertyData()
{
    if (m_text != nullptr)
        m_text->Delete();
}

// Takes over the given tag and deletes the old one. The owner is read from the old tag first,
// since it's gone afterwards; the current tag, passed again, is kept.
void CPropertyData::SetText(ZVObjectTag* text)
{
    if (text == nullptr)
        return;
    text->SetOwner(m_text != nullptr ? m_text->GetOwner() : m_grid);
    if (m_text != nullptr && m_text != text)
        m_text->Delete();
    m_text = text;
}

void CPropertyData::OrFirstFace(int bits)
{
    std::vector<CaptionStyleElement> styles = m_text->GetStyles();
    if (styles.empty())
        return;
    styles.front().face = static_cast<std::int16_t>(styles.front().face | bits);
    m_text->SetStyles(styles);
}

void CPropertyData::SetEdited(bool edited)
{
    OrFirstFace(edited ? 3 : 96);
    m_edited = edited;
}

// With alsoBlank the value becomes the one the cell goes back to when emptied. A number equal to
// the blank value isn't drawn unless the cell is marked edited; Yes/No and text return before that
// step, so the rule doesn't touch them.
void CPropertyData::SetValue(const ZVVariant& value, bool alsoBlank)
{
    m_value = value;
    if (alsoBlank)
        m_blankValue = value;
    switch (value.GetKind()) {
    case kZVVariantBool:
        m_text->SetText(value.AsBool() ? "Yes" : "No", true);
        return;
    case kZVVariantText:
        m_text->SetText(value.AsString(), true);
        return;
    case kZVVariantDouble:
        break;
    default:
        return;
    }

    const double x = value.AsDouble();
    double shown = x;
    std::string prefix;
    if (!m_units.empty() && m_units != unitPercent) {
        // Later entries overwrite earlier ones, so the largest factor not above x wins: 0.0025 g
        // passes micro and milli but not 1.0, and is shown as 2.50mg. Zero, negative numbers and
        // anything below 0.000001 match no entry and keep the bare unit.
        for (const auto& [key, entry] : mapUnitToPrefix)
            if (entry.second <= x) {
                shown = x / entry.second;
                prefix = entry.first;
            }
    } else if (m_units == unitPercent) {
        shown = x * 100;
    }

    std::string number;
    {
        // The user's decimal point is put in below, whatever the process's numeric locale.
        const qk::qkPushNumericLocale classic("C");
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%6.2lf", shown);
        number = qk::TrimWhitespaceLeftRight(buffer);
    }
    const std::string text = number + prefix + m_units;

    std::vector<CaptionStyleElement> styles = m_text->GetStyles();
    if (!styles.empty()) {
        // Prefix and unit are drawn at three quarters of the number's size.
        const CaptionStyleElement first = styles.front();
        CaptionStyleElement small = first;
        small.size = first.size * 0.75;
        std::vector<CaptionStyleElement> runs{first};
        auto add = [&](std::size_t start) {
            if (start >= text.size())
                return;  // a run after the last character would style nothing
            small.start = static_cast<std::int16_t>(start);
            runs.push_back(small);
        };
        // For 2.50mg the number has four characters, so small runs start at 4 for the prefix and
        // at 5 for the unit; the third start, 6, is past the end and add drops it.
        std::size_t start = number.size();
        add(start);
        if (!prefix.empty())
            add(++start);
        if (!m_units.empty())
            add(++start);
        m_text->SetStyles(runs);
    }
    m_text->SetText(Internationalize(text, true, false, false), true);

    const double blank = m_blankValue.AsDouble();
    const bool differs = x != blank || std::isnan(x) || std::isnan(blank);
    m_text->SetVisible((differs || m_edited) && m_visible && !m_hidden);
}

void CPropertyData::Synchronize()
{
    const std::string typed = m_text->GetText();
    if (qk::TrimWhitespaceLeftRight(typed).empty()) {
        // Calculated before the blank value is shown, so that the cell looks empty.
        m_edited = false;
        SetValue(m_blankValue, false);
        OrFirstFace(96);
        return;
    }
    switch (m_value.GetKind()) {
    case kZVVariantDouble: {
        double x = 0;
        {
            // The user's decimal point has to become a plain one first, since strtod reads under
            // the C locale here. It stops where the number ends, so "250 mg" gives 250, and text
            // without a leading number gives 0.
            const std::string plain = Uninternationalize(typed, true, false, false);
            const qk::qkPushNumericLocale classic("C");
            x = std::strtod(plain.c_str(), nullptr);
        }
        // Reads the tag's text again, so it must run before SetValue rewrites it. The factor goes
        // back to 1.0 afterwards because ParseUnits can return without setting it; 250 mg becomes
        // 250 * 0.001 = 0.25 g.
        ParseUnits();
        x *= m_unitFactor;
        m_unitFactor = 1.0;
        if (CheckDataRange(x)) {
            SetValue(ZVVariant(x), false);
            return;
        }
        // A number out of range is refused: the old value is written back, and the text is forced
        // visible and selected so that the user can type again.
        OrFirstFace(3);
        m_edited = true;
        ZvServices::Platform()->PlayAlertSound();
        SetValue(m_value, false);
        m_text->SetVisible(true);
        m_text->Select();
        return;
    }
    case kZVVariantText:
        SetValue(ZVVariant(typed), false);
        return;
    default:
        return;
    }
}

void CPropertyData::ParseUnits()
{
    const std::string& text = m_text->GetText();
    const char point = qk::GetDecimalPoint();
    // Everything from the first character that is neither digit nor decimal point counts as the
    // unit. An exponent lands there too: "1e-05" leaves "e-05", which for a mass matches no unit
    // and so leaves the factor alone.
    const auto firstOther =
        std::find_if(text.begin(), text.end(), [point](char c) { return !(c >= '0' && c <= '9') && c != point; });
    const std::string u = qk::TrimWhitespaceLeftRight(std::string(firstOther, text.end()));

    if (m_units == unitPercent) {
        m_unitFactor = 0.01;
        return;
    }
    if (u.empty())
        return;
    const std::string& unit = PropertyTypeUnits(m_type);
    const std::string& alternative = PropertyTypeUnitsAlt(m_type);
    if (u == unit || PropertyTypeFixedUnits(m_type)) {
        m_units = unit;
        m_unitFactor = 1.0;
        return;
    }
    if (!alternative.empty() && u == alternative) {
        m_units = alternative;
        m_unitFactor = 1.0;
        return;
    }
    for (const auto& [key, entry] : mapUnitToPrefix)
        if (u == entry.first + m_units) {
            m_unitFactor = entry.second;
            return;
        }
    // Tries the unit not in use, with a prefix: "5 kL" in a cell that is in mL switches it to L
    // with a factor of 1000, so 5000 is stored. Text that matches nothing here either changes
    // neither unit nor factor.
    const std::string& other = m_units == unit ? alternative : unit;
    if (other.empty())
        return;
    for (const auto& [key, entry] : mapUnitToPrefix)
        if (u == entry.first + other) {
            m_units = other;
            m_unitFactor = entry.second;
            return;
        }
}

// The lower limit is exclusive, but the blank value is accepted first: 0 passes for a mass whose
// blank is 0, yet fails for a purity whose blank is 1.0. NaN fails the comparisons and is refused.
bool CPropertyData::CheckDataRange(double x) const
{
    if (x == m_blankValue.AsDouble())
        return true;
    const auto [minimum, maximum] = PropertyTypeRange(m_type);
    return minimum < x && x <= maximum;
}

void CPropertyData::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_text->SetEditable(!readOnly);
}

void CPropertyData::SetVisible(bool visible)
{
    const bool shown = visible && !m_hidden;
    m_text->SetVisible(shown);
    m_visible = shown;
}

void CPropertyData::SetHidden(bool hidden)
{
    // Returning early matters: without it, SetHidden(false) on a cell that isn't hidden would call
    // SetVisible(true) and bring back a row that had been switched off.
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    SetVisible(!hidden);
}

void CPropertyData::SetPos(const Point& p)
{
    const double h = StoichiometryRowHeight(*m_grid);
    const int justification = m_text->GetJustificationSetting();
    // Text is inset by half a row at the side it's aligned to. With a row height of 20 and a width
    // of 100 it's placed at 10, at 90 for -1 and at 50 for 1.
    double offset = h * 0.5;
    if (justification == -1)
        offset = (m_bounds.right - m_bounds.left) - h * 0.5;
    else if (justification == 1)
        offset = (m_bounds.right - m_bounds.left) * 0.5;
    m_text->SetPos({p.x + offset, p.y + 0.75 * h, p.z});
    // The bounds are moved by the step from the old position, not set anew, which keeps the width;
    // m_pos must therefore change last.
    const double dx = p.x - m_pos.x;
    const double dy = p.y - m_pos.y;
    m_bounds.left += dx;
    m_bounds.right += dx;
    m_bounds.top += dy;
    m_bounds.bottom += dy;
    m_pos = p;
}

// ---- undo steps ----

namespace {

CwDocument* DocumentOfGrid(const ZVStoichiometryGrid* grid) { return DocumentOf(grid); }

}  // namespace

UndoPropertyChange::UndoPropertyChange(ZVStoichiometryGrid* grid, int cellId, ZVVariant value, bool edited)
    : UndoCommand(DocumentOfGrid(grid), kUndoLabelPropertyChange)
    , m_grid(grid)
    , m_cellId(cellId)
    , m_value(std::move(value))
    , m_edited(edited)
{
}

void UndoPropertyChange::Perform()
{
    // The step keeps an id and not a cell pointer, and does nothing if the column or row is no
    // longer there.
    CReactionComponent* column = m_grid->GetComponent(StoichiometryColumnOf(m_cellId));
    if (column == nullptr)
        return;
    CPropertyData* cell = column->GetCell(static_cast<PropertyType>(StoichiometryRowOf(m_cellId)));
    if (cell == nullptr)
        return;
    // Plain decimal text, a percentage times 100, so that reading it again gives the saved value:
    // every digit the value needs, with the user's decimal point, which the reading expects.
    std::string written = m_value.AsString();
    if (m_value.GetKind() == kZVVariantDouble) {
        const double x = cell->m_units == unitPercent ? m_value.AsDouble() * 100 : m_value.AsDouble();
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
        written = Internationalize(std::string(buffer, end), true, false, false);
    }
    cell->m_text->SetText(written, true);
    m_grid->ModifiedBounds();
    m_grid->OnPropertyChange(m_cellId, true);
    m_grid->ModifiedBounds();
}

// Takes the visibility being set and stores its opposite. Perform passes the stored flag to a new
// step, which flips it again: after hiding, this one stores true, pushes a step that stores false,
// and shows the column.
UndoChangeColumnVisibility::UndoChangeColumnVisibility(ZVStoichiometryGrid* grid, int columnIndex, bool visible)
    : UndoCommand(DocumentOfGrid(grid), kUndoLabelStoichiometryVisibility)
    , m_grid(grid)
    , m_columnIndex(columnIndex)
    , m_visible(!visible)
{
}

void UndoChangeColumnVisibility::Perform()
{
    m_grid->UndoByObject(std::make_unique<UndoChangeColumnVisibility>(m_grid, m_columnIndex, m_visible));
    m_grid->SetColumnVisibility(m_columnIndex, m_visible);
}

UndoChangeRowVisibility::UndoChangeRowVisibility(ZVStoichiometryGrid* grid, PropertyType type, int columnIndex,
                                                 bool visible)
    : UndoCommand(DocumentOfGrid(grid), kUndoLabelStoichiometryVisibility)
    , m_grid(grid)
    , m_type(type)
    , m_columnIndex(columnIndex)
    , m_visible(!visible)
{
}

void UndoChangeRowVisibility::Perform()
{
    m_grid->UndoByObject(std::make_unique<UndoChangeRowVisibility>(m_grid, m_type, m_columnIndex, m_visible));
    m_grid->SetPropertyTypeVisibility(m_type, m_columnIndex, m_visible);
}

UndoMoveStoichiometryGrid::UndoMoveStoichiometryGrid(ZVStoichiometryGrid* grid)
    : UndoCommand(DocumentOfGrid(grid), kUndoLabelMoveStoichiometryGrid)
    , m_grid(grid)
    , m_pos(grid->GetPos())
{
}

void UndoMoveStoichiometryGrid::Perform()
{
    // The new step reads the grid's position in its constructor, so it has to be made before
    // SetPos changes it.
    m_grid->UndoByObject(std::make_unique<UndoMoveStoichiometryGrid>(m_grid));
    m_grid->SetPos(m_pos);
}

UndoResizeStoichiometryGrid::UndoResizeStoichiometryGrid(ZVStoichiometryGrid* grid, int subIndex, double delta)
    : UndoCommand(DocumentOfGrid(grid), kUndoLabelResizeStoichiometryGrid)
    , m_grid(grid)
    , m_subIndex(subIndex)
    , m_delta(-delta)
{
}

void UndoResizeStoichiometryGrid::Perform()
{
    m_grid->UndoByObject(std::make_unique<UndoResizeStoichiometryGrid>(m_grid, m_subIndex, m_delta));
    // Truncation goes toward zero, so undo and redo ask for equal steps: 12.7 gives 12 and -12.7
    // gives -12.
    m_grid->ShiftColumnEdge(m_subIndex, static_cast<int>(std::trunc(m_delta)));
}

UndoDeleteZVStoichiometryGrid::UndoDeleteZVStoichiometryGrid(ZVStoichiometryGrid* grid)
    : UndoCommand(DocumentOfGrid(grid), kUndoLabelDeleteStoichiometryGrid)
    , m_grid(grid)
{
}

// The step owns the deleted grid until Perform gives it back to the page; a step dropped before
// that deletes the grid here.
UndoDeleteZVStoichiometryGrid::~UndoDeleteZVStoichiometryGrid() { delete m_grid; }

void UndoDeleteZVStoichiometryGrid::Perform()
{
    if (m_grid == nullptr)
        return;
    ZVStoichiometryGrid* grid = m_grid;
    Page* page = grid->GetPage();
    grid->SetDeleted(false);
    grid->UndoByObject(std::make_unique<UndoCreateObject>(grid));
    page->InsertObject(grid);
    // The lasso tool keeps the restored grid selected.
    grid->SetLassoed(ZvServices::Tools()->GetCurrentTool() == 6);
    if (Document* document = DocumentOf(grid))
        document->AddNewObject(grid);
    page->InvalWindow(grid->GetBounds());
    // The page has the grid now; clearing the pointer keeps the destructor from deleting it and
    // makes a second Perform do nothing.
    m_grid = nullptr;
}
