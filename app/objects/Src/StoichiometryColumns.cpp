/*
 * Builds the grid's columns, for reactants, products or row labels, and lays out, hit-tests and
 * draws their cells. The constructors of both sides end in AddCells, which adds the common rows,
 * then those of its side, and sets the width last. A column owns its cells through m_cells, whose
 * order is the row order; m_cellsByType only points to them. Changing a row's visibility doesn't
 * move anything, so SetPos has to run again to close or open the gap. Update refreshes formula and
 * weight from the structure, found by its object id.
 */
#include "StoichiometryColumns.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "MoleculeAnalyzer.h"
#include "ObjectTags.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "TextStyles.h"
#include "UndoTitleText.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVStoichiometryGrid.h"
#include "ZvSelection.h"

#include "ZVXDrawingSettings.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Inside a rectangle, half-open with a small slack on every side.
bool Inside(const qk::RectTemplate<double>& r, const qk::PointTemplate3D<double>& p)
{
    // The slack lets a point on the line between two cells lie in both; GetSubIndexOfHit then
    // takes the later one.
    constexpr double kSlack = 1e-10;
    return r.left - kSlack <= p.x && p.x < r.right + kSlack && r.top - kSlack <= p.y && p.y < r.bottom + kSlack;
}

// A corner of a cell rectangle as a point for the plane distances.
qk::PointTemplate3D<double> Corner(double x, double y) { return qk::PointTemplate3D<double>(x, y, 0); }

}  // namespace

// ---- the column ----

CReactionComponent::CReactionComponent(ZVStoichiometryGrid* grid, long index)
    : m_pos(grid->GetPos())
    , m_index(index)
    , m_grid(grid)
{
}

CReactionComponent::~CReactionComponent()
{
    for (CPropertyData* cell : m_cells)
        delete cell;
    m_cells.clear();
    m_cellsByType.clear();
}

CPropertyData* CReactionComponent::GetCell(PropertyType type) const
{
    const auto found = m_cellsByType.find(type);
    return found == m_cellsByType.end() ? nullptr : found->second;
}

double CReactionComponent::Value(PropertyType type) const
{
    const CPropertyData* cell = GetCell(type);
    return cell == nullptr ? 0.0 : cell->m_value.AsDouble();
}

bool CReactionComponent::Edited(PropertyType type) const
{
    const CPropertyData* cell = GetCell(type);
    return cell != nullptr && cell->m_edited;
}

void CReactionComponent::AddCommonProperties(const ZVObject* structure, bool header)
{
    if (header) {
        m_isHeader = true;
        AddProperty(kFormula, "", true, false);
        SetPropertyValue(kFormula, "Formula");
        AddProperty(kMW, "", true, false);
        SetPropertyValue(kMW, "MW");
        AddProperty(kLimitMoles, "Limit Moles", true, true);
        return;
    }
    if (structure == nullptr) {
        AddProperty(kFormula, "", true, false);
        AddProperty(kMW, 0.0, true, false);
        AddProperty(kLimitMoles, 0.0, true, true);
        return;
    }
    // The id is kept and not the pointer, so that Update can find out whether the structure still
    // exists.
    m_objectId = structure->GetID();
    StyledString<char> formula;
    double weight = 0;
    AnalyzeMolecule(structure, formula, weight);
    AddProperty(kFormula, "", true, false);
    SetPropertyValue(kFormula, formula);
    if (CPropertyData* cell = GetCell(kFormula)) {
        std::vector<CaptionStyleElement> styles = cell->m_text->GetStyles();
        if (!styles.empty()) {
            styles.front().face = static_cast<std::int16_t>(styles.front().face | 1);
            cell->m_text->SetStyles(styles);
        }
    }
    // Added with 0.0 first so that 0.0 is the blank value. Had the weight itself been passed, it
    // would equal the blank value and SetValue would hide it.
    AddProperty(kMW, 0.0, true, false);
    SetPropertyValue(kMW, weight);
    AddProperty(kLimitMoles, 0.0, true, true);
}

// Flags go first because SetValue uses them to decide whether the number is drawn. The value given
// here also becomes the blank one, so a number stays undrawn until it changes. A type may be added
// only once: emplace keeps the first entry, and a second cell would take up a row that GetCell
// can't find.
void CReactionComponent::AddProperty(const PropertyType& type, const ZVVariant& value, bool readOnly, bool hidden)
{
    auto cell = std::make_unique<CPropertyData>(this, type);
    const bool shown = !cell->m_hidden && !hidden;
    cell->m_text->SetVisible(shown);
    cell->m_visible = shown;
    cell->SetHidden(hidden);
    cell->SetValue(value, true);
    cell->SetReadOnly(readOnly);
    m_cellsByType.emplace(type, cell.get());
    m_cells.push_back(cell.release());
}

void CReactionComponent::AddProperty(const PropertyType& type, double value, bool readOnly, bool hidden)
{
    AddProperty(type, ZVVariant(value), readOnly, hidden);
}

void CReactionComponent::AddProperty(const PropertyType& type, const std::string& value, bool readOnly, bool hidden)
{
    AddProperty(type, ZVVariant(value), readOnly, hidden);
}

// Needed so that a string literal doesn't convert to bool, which C++ prefers to a conversion
// through a constructor such as ZVVariant's.
void CReactionComponent::AddProperty(const PropertyType& type, const char* value, bool readOnly, bool hidden)
{
    AddProperty(type, ZVVariant(std::string(value)), readOnly, hidden);
}

void CReactionComponent::AddProperty(const PropertyType& type, bool value, bool readOnly, bool hidden)
{
    AddProperty(type, ZVVariant(value), readOnly, hidden);
}

// Leaves the blank value as it is, unlike AddProperty, and skips a row the column doesn't have.
void CReactionComponent::SetPropertyValue(const PropertyType& type, const ZVVariant& value)
{
    if (CPropertyData* cell = GetCell(type))
        cell->SetValue(value, false);
}

void CReactionComponent::SetPropertyValue(const PropertyType& type, double value)
{
    SetPropertyValue(type, ZVVariant(value));
}

void CReactionComponent::SetPropertyValue(const PropertyType& type, const std::string& value)
{
    SetPropertyValue(type, ZVVariant(value));
}

void CReactionComponent::SetPropertyValue(const PropertyType& type, const char* value)
{
    SetPropertyValue(type, ZVVariant(std::string(value)));
}

void CReactionComponent::SetPropertyValue(const PropertyType& type, bool value)
{
    SetPropertyValue(type, ZVVariant(value));
}

// The text comes with its own style runs, which SetValue can't take, so both go straight to the
// tag. Each undo step is made before its change, while the tag still holds the old state, and the
// text step is left out when the text is the same.
void CReactionComponent::SetPropertyValue(const PropertyType& type, const StyledString<char>& text)
{
    CPropertyData* cell = GetCell(type);
    if (cell == nullptr)
        return;
    ZVObjectTag* tag = cell->m_text;
    if (text.text != tag->GetText()) {
        if (!tag->IsUndoDisabled())
            tag->UndoByObject(std::make_unique<UndoTitleText>(tag));
        tag->SetText(text.text, true);
    }
    if (!tag->IsUndoDisabled())
        tag->UndoByObject(std::make_unique<UndoTitleStyle>(tag));
    tag->SetStyles(text.styles);
}

// A value the user edited survives unless force is set. The edited flag has to be dropped before
// the blank value is set, or SetValue would keep the number in view.
void CReactionComponent::ClearProperty(const PropertyType& type, bool force)
{
    CPropertyData* cell = GetCell(type);
    if (cell == nullptr || (cell->m_edited && !force))
        return;
    std::vector<CaptionStyleElement> styles = cell->m_text->GetStyles();
    if (!styles.empty()) {
        styles.front().face = static_cast<std::int16_t>(styles.front().face | 96);
        cell->m_text->SetStyles(styles);
    }
    cell->m_edited = false;
    const ZVVariant blank = cell->m_blankValue;
    SetPropertyValue(type, blank);
}

void CReactionComponent::AnalyzeMolecule(const ZVObject* structure, StyledString<char>& formula, double& weight) const
{
    ZVObjectSet<ZVObject*> objects;
    if (const auto* group = dynamic_cast<const ZVGroupLikeThing*>(structure))
        group->GetAllContainedObjects(objects);
    Page* page = m_grid->GetPage();
    const ZvSetSelection selection(page, objects, false);
    MoleculeAnalyzer analyzer(selection, 0, 1, 0, 0);
    std::vector<unsigned char> faces;
    formula.text = analyzer.GetFormula(&faces);
    formula.styles.clear();
    CaptionStyleElement run;
    run.font = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    run.size = page->GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    const Document* document = DocumentOf(m_grid);
    run.color = document != nullptr ? document->GetForegroundColor() : ZVColor(kColorMethodForeground);
    // One run per character, since the face can change from one to the next: H2O gets runs at 0, 1
    // and 2. Characters beyond the faces the analyzer returned count as 0, and the lowest face bit
    // is set on all of them.
    for (std::size_t i = 0; i < formula.text.size(); ++i) {
        run.start = static_cast<std::int16_t>(i);
        run.face = static_cast<std::int16_t>((i < faces.size() ? faces[i] : 0) | 1);
        formula.styles.push_back(run);
    }
    weight = analyzer.GetMolWeight().GetValue();
}

void CReactionComponent::Update()
{
    Page* page = m_grid->GetPage();
    const ZVObject* structure = page != nullptr && m_objectId != -1 ? page->GetObjectByID(m_objectId) : nullptr;
    // With no page, no id or a structure that is gone, the column keeps what it last showed.
    if (structure == nullptr)
        return;
    StyledString<char> formula;
    double weight = 0;
    AnalyzeMolecule(structure, formula, weight);
    const CPropertyData* formulaCell = GetCell(kFormula);
    const bool formulaChanged = formulaCell == nullptr || formula.text != formulaCell->m_value.AsString();
    const double shown = Value(kMW);
    const bool weightChanged = weight != shown || std::isnan(weight) || std::isnan(shown);
    Document* document = DocumentOf(m_grid);
    if (formulaChanged) {
        const UndoResetter joined(document);
        SetPropertyValue(kFormula, formula);
        if (CPropertyData* cell = GetCell(kFormula)) {
            std::vector<CaptionStyleElement> styles = cell->m_text->GetStyles();
            if (!styles.empty()) {
                styles.front().face = static_cast<std::int16_t>(styles.front().face | 1);
                cell->m_text->SetStyles(styles);
            }
        }
    }
    if (weightChanged) {
        const UndoResetter joined(document);
        SetPropertyValue(kMW, weight);
    }
    // Reported once, after both cells have been written, so that whatever reacts sees formula and
    // weight together.
    if (formulaChanged || weightChanged)
        OnPropertyChange(kMW);
}

void CReactionComponent::SetWidth(int width)
{
    // Cells that aren't shown get the width too, so that a row brought back later fits its column.
    for (CPropertyData* cell : m_cells)
        cell->m_bounds.right = cell->m_bounds.left + width;
    CalculateObjectBounds();
}

void CReactionComponent::SetMaxWidth()
{
    const double rowHeight = StoichiometryRowHeight(*m_grid);
    // Starts from the present width, so the column can grow but not shrink here. The extra row
    // height makes room for the half-row inset of SetPos on both sides: text 62.4 wide with a row
    // height of 20 gives 82.
    int width = static_cast<int>(m_bounds.right - m_bounds.left);
    for (const CPropertyData* cell : m_cells) {
        const Rect text = cell->m_text->GetBoundsWithoutTags();
        width = std::max(width, static_cast<int>(text.right - text.left + rowHeight));
    }
    SetWidth(width);
}

// Relies on SetPos having stacked the shown cells in order, so the first gives the top left and
// the last the bottom right. With no cell shown the old bounds stay.
void CReactionComponent::CalculateObjectBounds()
{
    const CPropertyData* first = nullptr;
    const CPropertyData* last = nullptr;
    for (const CPropertyData* cell : m_cells)
        if (cell->IsShown()) {
            if (first == nullptr)
                first = cell;
            last = cell;
        }
    if (first == nullptr)
        return;
    m_bounds.top = first->m_bounds.top;
    m_bounds.left = first->m_bounds.left;
    m_bounds.bottom = last->m_bounds.bottom;
    m_bounds.right = last->m_bounds.right;
}

void CReactionComponent::SetPos(const Point& point)
{
    m_pos = point;
    const double rowHeight = StoichiometryRowHeight(*m_grid);
    Point at = point;
    // A cell that isn't shown takes no space and keeps its old position: with a row height of 20
    // and the second of three cells off, the third is placed 20 below the first.
    for (CPropertyData* cell : m_cells)
        if (cell->IsShown()) {
            cell->SetPos(at);
            at.y += rowHeight;
        }
    CalculateObjectBounds();
}

void CReactionComponent::SetColor(const ZVColor& color)
{
    for (CPropertyData* cell : m_cells)
        cell->m_text->SetColor(color);
}

void CReactionComponent::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_grid->Invalidate();
}

void CReactionComponent::SetPropertyTypeVisibility(const PropertyType& type, bool visible)
{
    CPropertyData* cell = GetCell(type);
    if (cell == nullptr)
        return;
    const bool shown = visible && !cell->m_hidden;
    cell->m_text->SetVisible(shown);
    cell->m_visible = shown;
    // A row that is shown but holds its untouched blank number looks empty.
    if (cell->m_value.GetKind() == kZVVariantDouble && cell->m_value == cell->m_blankValue && !cell->m_edited)
        cell->m_text->SetVisible(false);
}

bool CReactionComponent::CanSelect(const PropertyType& type) const
{
    const CPropertyData* cell = GetCell(type);
    return cell != nullptr && !cell->m_readOnly;
}

bool CReactionComponent::Select(const PropertyType& type)
{
    if (!CanSelect(type))
        return false;
    ZVObjectTag* text = GetCell(type)->m_text;
    // The text of a blank number is switched off, so it's turned on and drawn at once; otherwise
    // the selection would sit on text that can't be seen.
    if (!text->IsVisible()) {
        text->SetVisible(true);
        if (Page* page = m_grid->GetPage()) {
            CwPortBase* port = page->GetPort();
            if (port != nullptr)
                text->Draw(port, nullptr);
        }
    }
    text->Select();
    return true;
}

int CReactionComponent::GetSubIndexOfHit(const Point& point) const
{
    if (!m_visible || !Inside(m_bounds, point))
        return -1;
    const double tolerance = m_grid->GetInternTolerance();
    const double t2 = tolerance * tolerance;
    int result = -1;
    for (const auto& [type, cell] : m_cellsByType) {
        if (!cell->IsShown() || !Inside(cell->m_bounds, point))
            continue;
        const Rect& r = cell->m_bounds;
        // Edge codes are added to the cell id, whose low four bits must therefore be free. The
        // right edge is tested first, so a corner there counts as 2, the one bit ShiftColumnEdge
        // accepts. With a tolerance of 3, a point 2 inside the right edge gives 4 <= 9 and returns
        // the id plus 2.
        int edge = 0;
        if (qk::DistSquaredToLine2D(point, Corner(r.right, r.top), Corner(r.right, r.bottom)) <= t2)
            edge = 2;
        else if (qk::DistSquaredToLine2D(point, Corner(r.left, r.top), Corner(r.right, r.top)) <= t2)
            edge = 1;
        else if (qk::DistSquaredToLine2D(point, Corner(r.left, r.top), Corner(r.left, r.bottom)) <= t2)
            edge = 8;
        else if (qk::DistSquaredToLine2D(point, Corner(r.left, r.bottom), Corner(r.right, r.bottom)) <= t2)
            edge = 4;
        result = StoichiometryCellID(type, m_index) + edge;
    }
    return result;
}

CReactionComponent::Rect CReactionComponent::GetSubSelectionBounds(const PropertyType& type) const
{
    const CPropertyData* cell = GetCell(type);
    return cell != nullptr ? cell->m_bounds : m_bounds;
}

void CReactionComponent::Draw(CwPortBase*& port, PostScriptSink* sink) const
{
    if (!m_visible)
        return;
    Rect frame = m_bounds;
    // Columns can show different numbers of rows, so each frame takes the height of the tallest
    // column instead of its own.
    frame.bottom = frame.top + m_grid->GetMaxComponentHeight();
    const CwPoly polygon = m_grid->GetBoundsAsPoly(frame);
    const double lineWidth = m_grid->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    if (port != nullptr) {
        port->ChoosePenColor(m_grid->GetColor(), m_grid->IsHighlighted());
        MyPenSize(port, lineWidth, 0, 1);
        polygon.Frame(port);
    }
    if (sink != nullptr && !polygon.points.empty()) {
        // The frame hides what lies under the column, then outlines it.
        sink->SetPenSize(static_cast<unsigned>(std::max(0L, std::lround(lineWidth))));
        sink->SetForeColor(port != nullptr ? port->GetBackColor() : ZVColor(kColorMethodBackground));
        sink->PSpoly(polygon.scale, polygon.points, true);
        sink->Fill();
        sink->SetForeColor(m_grid->GetColor());
        // PostScript's fill uses up the current path, so the polygon has to be sent again before
        // it can be stroked.
        sink->PSpoly(polygon.scale, polygon.points, true);
        sink->Stroke();
    }
    for (const CPropertyData* cell : m_cells) {
        if (!cell->IsShown())
            continue;
        // With a sink the text goes there alone, even if a port was passed too.
        if (sink != nullptr)
            cell->m_text->DrawNonGraphicPS(sink);
        else
            cell->m_text->Draw(port, nullptr);
    }
}

// ---- the grid's column geometry ----

double ZVStoichiometryGrid::GetMaxComponentHeight() const
{
    double tallest = 0;
    for (const CReactionComponent* column : GetComponents())
        tallest = std::max(tallest, column->m_bounds.bottom - column->m_bounds.top);
    return tallest;
}

void ZVStoichiometryGrid::ShiftColumnEdge(int subIndex, int delta)
{
    // -1 needs its own test because all its bits are set and it would pass for a right edge.
    if (subIndex == -1 || (subIndex & 2) == 0)
        return;
    CReactionComponent* column = GetComponent(StoichiometryColumnOf(subIndex));
    if (column == nullptr)
        return;
    // A width outside the limits is refused whole, not cut down to fit. On a page 600 wide, 280
    // plus 30 gives 310, which isn't below 300, and nothing moves.
    const int width = static_cast<int>(column->m_bounds.right - column->m_bounds.left) + delta;
    const Page* page = GetPage();
    const Rect pageRect = page != nullptr ? page->GetPageInternRectInOwnCoords() : Rect{};
    if (!(GetInternTolerance() < width && width < (pageRect.right - pageRect.left) / 2))
        return;
    ModifiedBounds();
    column->SetWidth(width);
    Invalidate();
    ModifiedBounds();
}

// ---- reactants and products ----

namespace {

// The rows a side has after the first three, with the value a structure's cell starts at.
struct CellRow {
    PropertyType type;
    ZVVariant value;
    bool readOnly;
};

const std::vector<CellRow>& ReactantRows()
{
    // List order is row order. The starting numbers stay undrawn as blank values, while the false
    // of kLimiting appears as No from the start. A 1.0 in kPercentWeight stands for 100%.
    static const std::vector<CellRow> rows = {
        {kLimiting, ZVVariant(false), true},    {kEquivalents, ZVVariant(1.0), false},
        {kSampleMass, ZVVariant(0.0), false},   {kPercentWeight, ZVVariant(1.0), false},
        {kMolarity, ZVVariant(0.0), false},     {kDensity, ZVVariant(0.0), false},
        {kVolume, ZVVariant(0.0), false},       {kReactantMoles, ZVVariant(0.0), false},
        {kReactantMass, ZVVariant(0.0), false},
    };
    return rows;
}

const std::vector<CellRow>& ProductRows()
{
    // Read-only rows can't be selected for typing; equivalents, completion, measured mass and
    // purity are the inputs of this side.
    static const std::vector<CellRow> rows = {
        {kEquivalents, ZVVariant(1.0), false},  {kPercentCompletion, ZVVariant(1.0), false},
        {kExpectedMass, ZVVariant(0.0), true},  {kExpectedMoles, ZVVariant(0.0), true},
        {kMeasuredMass, ZVVariant(0.0), false}, {kPurity, ZVVariant(1.0), false},
        {kProductMass, ZVVariant(0.0), true},   {kProductMoles, ZVVariant(0.0), true},
        {kPercentYield, ZVVariant(0.0), true},
    };
    return rows;
}

// A label column holds every row's name, read-only.
void AddCells(CReactionComponent& column, const ZVObject* structure, bool header, const std::vector<CellRow>& rows)
{
    // The common rows go first because the order of adding is the order on screen. Label and data
    // columns of a side use one list, so their rows line up.
    column.AddCommonProperties(structure, header);
    for (const CellRow& row : rows)
        if (header)
            column.AddProperty(row.type, PropertyTypeName(row.type), true, false);
        else
            column.AddProperty(row.type, row.value, row.readOnly, false);
    column.SetMaxWidth();
}

}  // namespace

CReactant::CReactant(ZVStoichiometryGrid* grid, const ZVObject* structure, long index)
    : CReactionComponent(grid, index)
{
    AddCells(*this, structure, false, ReactantRows());
}

CReactant::CReactant(ZVStoichiometryGrid* grid, long index)
    : CReactionComponent(grid, index)
{
    // Without a structure argument this is the label column; a null structure passed to the other
    // constructor makes an empty data column instead.
    AddCells(*this, nullptr, true, ReactantRows());
}

CProduct::CProduct(ZVStoichiometryGrid* grid, const ZVObject* structure, long index)
    : CReactionComponent(grid, index)
{
    AddCells(*this, structure, false, ProductRows());
}

CProduct::CProduct(ZVStoichiometryGrid* grid, long index)
    : CReactionComponent(grid, index)
{
    AddCells(*this, nullptr, true, ProductRows());
}
