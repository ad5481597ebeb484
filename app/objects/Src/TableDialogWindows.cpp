// The place-table and table-borders dialog windows.

#include "TableDialogWindows.h"

#include "CwAlert.h"
#include "CwColorBar.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentSheet.h"
#include "Page.h"
#include "TableObject.h"
#include "ZvSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

using LongRect = qk::RectTemplate<long>;
using LongPoint = qk::PointTemplate3D<long>;

// The inset has to stay larger than the crop marks, which reach 8 pixels outside the table area;
// 12 leaves 4 to spare within the item.
constexpr long kPreviewInset = 12;
constexpr long kCropMark = 8;
// One dash with its gap, in pixels; dashed lines shorter than this are drawn solid.
constexpr long kDashStep = 12;

ZVColor ContrastingGray() { return ZVColor(0.6, 0.6, 0.6, 1.0); }

}  // namespace

// ---- place table ----

PlaceTableDialog::PlaceTableDialog(Page* page, const ZVObject::Point& point)
    : CwModal(kPlaceTableDialogID)
    , m_page(page)
    , m_model(*page, point)
{
    AssignInt(PlaceTableModel::kRowsItem, &m_model.rows);
    AssignInt(PlaceTableModel::kColumnsItem, &m_model.columns);
    SetLimits(PlaceTableModel::kRowsItem, 1, 99);
    SetLimits(PlaceTableModel::kColumnsItem, 1, 99);
}

void PlaceTableDialog::OnItemChanged(int item)
{
    CwModal::OnItemChanged(item);
    if (item != PlaceTableModel::kRowsItem && item != PlaceTableModel::kColumnsItem)
        return;
    // An emptied field is still being typed: left alone until it holds a number.
    if (GetItemText(item).empty())
        return;
    // A reference into the model: the typed number is stored first, and m_model.OnItemChanged may
    // then correct it. When that returns true, the value it left goes back into the field with a
    // beep.
    int& value = item == PlaceTableModel::kRowsItem ? m_model.rows : m_model.columns;
    value = GetItemInt(item);
    if (m_model.OnItemChanged(item)) {
        PlayMacAlertSound(0);
        SetItemInt(item, value);
    }
}

void PlaceTableDialog::OnItemHit(int item)
{
    // Placing happens before the base class handles the button. GetAssigns copies the fields into
    // the model, and the limits are tested on those values; out of range, no table is placed, yet
    // the base class still gets the hit.
    if (item == 1 && IsInputCorrect(false)) {
        GetAssigns();
        if (WithinLimits(PlaceTableModel::kRowsItem, m_model.rows) &&
            WithinLimits(PlaceTableModel::kColumnsItem, m_model.columns)) {
            Document* document = m_page->GetDocument();
            // The page's own rectangle is the fallback; with a document and a scale the drawing
            // pane is used instead, converted to the page's units.
            ZVObject::Rect visible = m_page->GetPageInternRectInContainingCoords();
            if (document != nullptr && m_page->GetScale() != nullptr)
                visible = m_page->GetScale()->CurToInternRect(document->GetDrawingPaneRect());
            m_table = m_model.Place(visible);
        }
    }
    CwModal::OnItemHit(item);
}

void RunPlaceTableDialog(Page& page, double x, double y)
{
    RunDialogForDocument(std::make_unique<PlaceTableDialog>(&page, ZVObject::Point(x, y, 0)), page.GetDocument());
}

// ---- the preview's drawing ----

void DrawCropMarks(const LongRect& r, CwPortBase& port)
{
    // Two strokes start at each corner, and the signs of dx and dy point them away from the
    // rectangle, so its inside stays free.
    const auto mark = [&](long x, long y, long dx, long dy) {
        port.MovePenAbs(x, y);
        port.DrawLineRel(dx, 0);
        port.MovePenAbs(x, y);
        port.DrawLineRel(0, dy);
    };
    mark(r.left, r.top, -kCropMark, -kCropMark);
    mark(r.right, r.top, kCropMark, -kCropMark);
    mark(r.left, r.bottom, -kCropMark, kCropMark);
    mark(r.right, r.bottom, kCropMark, kCropMark);
}

void DrawCellPlaceholder(const LongRect& r, CwPortBase& port)
{
    // A hexagon with a corner at the top, fitted to the shorter side: 60 gives f = 20, g = 17 and
    // s = 10. The relative steps add up to zero, so the outline closes exactly whatever the
    // truncation.
    const long side = std::min(r.right - r.left, r.bottom - r.top);
    const long f = side / 3;
    const long g = static_cast<long>(f * std::sqrt(3.0) / 2);
    const long s = side / 6;
    const long cx = (r.left + r.right) / 2;
    const long cy = (r.top + r.bottom) / 2;
    port.MovePenAbs(cx, cy - f);
    port.DrawLineRel(g, s);
    port.DrawLineRel(0, f);
    port.DrawLineRel(-g, s);
    port.DrawLineRel(-g, -s);
    port.DrawLineRel(0, -f);
    port.DrawLineRel(g, -s);
}

// Status 2, or a color without a method, stands for differing lines and wins over color and width.
// Otherwise 0 is dashed and other values solid. A width of zero or less draws nothing. The port
// keeps the last pen size and color, so the caller has to restore them.
void DrawBorderLine(const LongPoint& from, const LongPoint& to, double width, int status, const ZVColor& color,
                    CwPortBase& port)
{
    if (width <= 0)
        return;
    const unsigned pen = std::max(1u, static_cast<unsigned>(width / kScreenScale));
    if (color.method == kColorMethodNone || status == 2) {
        // Mixed styles: a thick black dashed line.
        port.SetForeColor(ZVColor(0.0, 0.0, 0.0, 1.0));
        port.SetPenSize(4);
        port.UseDashedLine(2);
        port.MovePenAbs(from.x, from.y);
        port.DrawLineAbs(to.x, to.y);
        port.UseDashedLine(0);
        return;
    }
    port.SetForeColor(color);
    port.SetPenSize(pen);
    const long dx = to.x - from.x;
    const long dy = to.y - from.y;
    const long n = (std::labs(dx) + std::labs(dy)) / kDashStep;
    if (status != 0 || n == 0) {
        // Too short for one dash: drawn solid.
        port.MovePenAbs(from.x, from.y);
        port.DrawLineAbs(to.x, to.y);
        return;
    }
    for (long i = 0; i < n; ++i) {
        const double start = static_cast<double>(i) / n;
        const double middle = (i + 0.5) / n;
        port.MovePenAbs(from.x + std::lround(dx * start), from.y + std::lround(dy * start));
        port.DrawLineAbs(from.x + std::lround(dx * middle), from.y + std::lround(dy * middle));
    }
    // The n steps end at the end point: nothing is left to draw after the last dash.
}

// ---- borders ----

TableBordersDialog::TableBordersDialog(const ZvSelection& selection)
    : CwModal(kTableBordersDialogID)
    , m_model(selection)
    , m_dashed(static_cast<CheckMark>(m_model.dashedMark))
    , m_width(m_model.widthText)
    , m_color(m_model.Overall().color)
{
    auto bar = std::make_unique<TableBordersColorBar>(kColorBarDialogID);
    bar->SetTitle("Colors");
    bar->SetFlags(false, false);
    bar->MakePopupBar();
    // Without a native dialog the bar is destroyed with its unique_ptr and the dialog works
    // without one; the other methods test m_colorBar for this.
    if (bar->GetNativeDialog()) {
        m_colorBar = bar.release();
        AssignPopup(kColorItem, m_colorBar, true);
        LoadCIconHandle(kColorItem, kColorBarDialogID);
    }
    Assign(TableBordersModel::kNoBorders, TableBordersModel::kCustom, &m_preset);
    AssignCheck(kDashedItem, &m_dashed);
    AssignText(kWidthItem, &m_width);
}

void TableBordersDialog::OnInitDialog()
{
    if (m_colorBar) {
        m_colorBar->InitializeToolBar(true);
        m_colorBar->UpdateColors();
        const ZVColor common = m_model.Overall().color;
        if (common.method != kColorMethodNone)
            m_colorBar->CurrentColor(common);
        else
            m_colorBar->ClearCurrentColor();
    }
    // The button is self-drawn now; its control is made inactive by the item list, for a dialog
    // without a bar.
    if (const compat::DialogItemRef button = GetItemControlRef(kColorItem))
        button->SetActive(m_colorBar != nullptr);
    Enable(kColorItem, m_colorBar != nullptr);
    CwModal::OnInitDialog();
}

// The controls write to members of the dialog, not to the model, so this has to run before the
// model is checked, clicked or applied.
void TableBordersDialog::ReadItems()
{
    GetAssigns();
    m_model.dashedMark = m_dashed;
    m_model.widthText = m_width;
}

ZVColor TableBordersDialog::ChosenColor() const
{
    // Without a bar the selection's common color is used. A bar with nothing chosen gives a
    // default ZVColor.
    if (!m_colorBar)
        return m_color;
    return m_colorBar->CurrentColor().method != kColorMethodNone ? m_colorBar->CurrentColor() : ZVColor();
}

void TableBordersDialog::RefusedWidth()
{
    StringAlert(kStopAlert, kBadTableWidthAlert, nullptr, m_width);
    MoveFocus(kWidthItem);
}

void TableBordersDialog::DoItemDrawProc(int item, CwPortBase& port)
{
    if (item != kPreviewItem) {
        CwModal::DoItemDrawProc(item, port);
        return;
    }
    ThemeDrawingState pen;
    port.GetPenState(pen);
    const ZVColor foreground = port.GetForeColor();
    const LongRect whole = GetItemCurRect(kPreviewItem);
    const LongRect r{whole.top + kPreviewInset, whole.left + kPreviewInset, whole.bottom - kPreviewInset,
                     whole.right - kPreviewInset};
    const long midX = (r.left + r.right) / 2;
    const long midY = (r.top + r.bottom) / 2;
    const LongRect quarters[] = {{r.top, r.left, midY, midX},
                                 {r.top, midX, midY, r.right},
                                 {midY, r.left, r.bottom, midX},
                                 {midY, midX, r.bottom, r.right}};
    port.SetForeColor(ContrastingGray());
    port.SetPenSize(1);
    for (const LongRect& quarter : quarters)
        DrawCropMarks(quarter, port);
    // Order matters here: the marks at the middle lines run along the table's edges and into it,
    // so erasing after them leaves just the parts outside. The placeholders and borders have to
    // come after the erasing.
    port.EraseRect(LongRect{r.top - 1, r.left - 1, r.bottom + 1, r.right + 1});
    port.SetForeColor(ContrastingGray());
    port.SetPenSize(1);
    for (const LongRect& quarter : quarters)
        DrawCellPlaceholder(quarter, port);
    const auto line = [&](int which, LongPoint from, LongPoint to) {
        const BorderLineType& style = m_model.lines[static_cast<std::size_t>(which)];
        DrawBorderLine(from, to, style.width, style.status, style.color, port);
    };
    line(TableBordersModel::kOuterTop, {r.left, r.top, 0}, {r.right, r.top, 0});
    line(TableBordersModel::kInnerHorizontal, {r.left, midY, 0}, {r.right, midY, 0});
    line(TableBordersModel::kOuterBottom, {r.left, r.bottom, 0}, {r.right, r.bottom, 0});
    line(TableBordersModel::kOuterLeft, {r.left, r.top, 0}, {r.left, r.bottom, 0});
    line(TableBordersModel::kInnerVertical, {midX, r.top, 0}, {midX, r.bottom, 0});
    line(TableBordersModel::kOuterRight, {r.right, r.top, 0}, {r.right, r.bottom, 0});
    // Ports whose pen state is not saved whole still get their plain pen back.
    port.SetPenSize(1);
    port.UseDashedLine(0);
    port.SetForeColor(foreground);
    port.SetPenState(pen);
}

void TableBordersDialog::OnMouseDown(const LongPoint& point)
{
    if (!IsInItem(point, kPreviewItem)) {
        CwModal::OnMouseDown(point);
        return;
    }
    // The width may have been typed but not yet read; a click is refused until it is correct.
    ReadItems();
    if (!m_model.IsInputCorrect()) {
        RefusedWidth();
        return;
    }
    if (m_model.Click(GetItemCurRect(kPreviewItem), point.x, point.y, ChosenColor())) {
        DrawItem(kPreviewItem);
        // A border changed by hand no longer stands for a preset, so the choice moves to custom.
        SetRadio(TableBordersModel::kNoBorders, TableBordersModel::kCustom, TableBordersModel::kCustom);
    }
}

bool TableBordersDialog::IsInputCorrect(bool alert)
{
    ReadItems();
    if (m_model.IsInputCorrect())
        return true;
    if (alert) {
        PlayMacAlertSound(0);
        RefusedWidth();
    }
    return false;
}

void TableBordersDialog::OnItemHit(int item)
{
    switch (item) {
    case TableBordersModel::kNoBorders:
    case TableBordersModel::kOutline:
    case TableBordersModel::kAllBorders:
        ReadItems();
        m_model.ApplyPreset(item, ChosenColor());
        DrawItem(kPreviewItem);
        break;
    case 1:
        // Applied before the base class gets the hit; a wrong width skips the changes silently and
        // leaves the rest to the base class.
        if (IsInputCorrect(false))
            m_model.Apply();
        break;
    default:
        break;
    }
    CwModal::OnItemHit(item);
}

void DoTableBordersDialog(const ZvSelection& selection)
{
    // Without a table in the selection there is nothing to edit and no dialog appears.
    if (selection.RefreshCachedTables().empty())
        return;
    TableBordersDialog dialog(selection);
    dialog.DoModal(nullptr);
}
