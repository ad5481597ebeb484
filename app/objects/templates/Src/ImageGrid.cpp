/*
 * Keeps a grid of picture cells: a data source supplies the row and column counts and the items,
 * and a delegate supplies the cell size and hears about choices. reloadData builds and places the
 * cells, after which the mouse methods turn points into cell indexes and update the selection or
 * rollover flags. An index is a position in the row-by-row order of cellSubLayers. Frames are y
 * up, and DrawImageGrid flips them for cairo.
 */
#include "ImageGrid.h"

#include <algorithm>

using imagegrid::kNotFound;

namespace {

// Side of the square cell used without a delegate, or when the delegate gives no size.
constexpr double kDefaultCell = 50;

// The left and bottom edges count as inside, the right and top ones do not, so touching rectangles
// never share a point.
bool Contains(const compat::CGRect& r, const compat::CGPoint& p)
{
    return p.x >= r.origin.x && p.x < r.origin.x + r.size.width && p.y >= r.origin.y &&
        p.y < r.origin.y + r.size.height;
}

}  // namespace

void ZVImageGridCellLayer::setGridItem(ZVGridImageItem* item)
{
    m_item = item;
    syncImage();
}

void ZVImageGridCellLayer::setFrame(const compat::CGRect& frame)
{
    m_frame = frame;
    syncImage();
    // syncImage stops early when the picture is the same, but a new cell size alone can change
    // whether it is centered.
    syncImageGravity();
}

void ZVImageGridCellLayer::setIsSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    syncSelectionOpacity();
}

void ZVImageGridCellLayer::setIsRolloverHighlighted(bool highlighted)
{
    if (m_rollover == highlighted)
        return;
    m_rollover = highlighted;
    syncSelectionOpacity();
}

void ZVImageGridCellLayer::syncSelectionOpacity()
{
    // DrawImageGrid paints black at this opacity over the picture: a selected cell under the mouse
    // gets 0.75, a plain one 0 and no overlay.
    m_opacity = m_selected ? (m_rollover ? 0.75 : 0.5) : (m_rollover ? 0.25 : 0.0);
}

// Pictures are compared by reference, so only a different image object counts as a change.
bool ZVImageGridCellLayer::syncImage()
{
    compat::CGImageRef image = m_item ? m_item->imageRepresentation() : nullptr;
    if (image == m_contents)
        return false;
    m_contents = image;
    syncImageGravity();
    return true;
}

// Both comparisons are strict: in a 50 by 50 cell a 30 by 40 picture is centered at its own size,
// while a 60 by 10 one is scaled to fit. Without a picture or with an empty frame the flag stays
// as it was.
void ZVImageGridCellLayer::syncImageGravity()
{
    if (!m_contents || m_frame.size.width <= 0 || m_frame.size.height <= 0)
        return;
    // A picture smaller than the cell both ways is not enlarged.
    m_centered = m_frame.size.width > static_cast<double>(compat::CGImageGetWidth(m_contents)) &&
        m_frame.size.height > static_cast<double>(compat::CGImageGetHeight(m_contents));
}

ZVImageGrid::ZVImageGrid(compat::CGRect frame)
    : m_bounds(frame)
{
}

// The callback runs when the mouse is released in the menu without hitting a cell.
void ZVImageGrid::setInMenu(bool inMenu, std::function<void()> cancelTracking)
{
    m_inMenu = inMenu;
    m_cancelTracking = std::move(cancelTracking);
}

compat::CGSize ZVImageGrid::CellSize()
{
    if (m_delegate)
        if (const std::optional<compat::CGSize> size = m_delegate->cellSizeForImageGrid(*this))
            return *size;
    return {kDefaultCell, kDefaultCell};
}

// The pointers still belong to m_cells and die with the cells a reload drops. In a full grid of 3
// columns, row 1 column 2 is at position 5.
std::vector<ZVImageGridCellLayer*> ZVImageGrid::cellSubLayers() const
{
    std::vector<ZVImageGridCellLayer*> cells;
    for (const auto& cell : m_cells)
        cells.push_back(cell.get());
    std::sort(cells.begin(), cells.end(), [](const ZVImageGridCellLayer* a, const ZVImageGridCellLayer* b) {
        return a->row() != b->row() ? a->row() < b->row() : a->column() < b->column();
    });
    return cells;
}

void ZVImageGrid::reloadData()
{
    const unsigned long rows = m_source ? m_source->numberOfRowsInImageGrid(*this) : 0;
    const unsigned long columns = m_source ? m_source->numberOfColumnsInImageGrid(*this) : 0;
    // kNotFound as a count means no grid; taken as a number it would drive the loops below.
    // m_selection is kept, so the choice returns once a later reload has cells.
    if (rows == 0 || columns == 0 || rows == kNotFound || columns == kNotFound) {
        m_cells.clear();
    } else {
        // Cells of an unchanged item keep their picture and flags.
        std::vector<std::unique_ptr<ZVImageGridCellLayer>> working = std::move(m_cells);
        // When several old cells hold the same item, null included, the search below takes the
        // first in reading order.
        std::stable_sort(working.begin(), working.end(), [](const auto& a, const auto& b) {
            return a->row() != b->row() ? a->row() < b->row() : a->column() < b->column();
        });
        m_cells.clear();
        for (unsigned long row = 0; row < rows; ++row) {
            for (unsigned long column = 0; column < columns; ++column) {
                ZVGridImageItem* item = m_source->itemAtRow(*this, row, column);
                auto reuse = std::find_if(working.begin(), working.end(),
                                          [item](const auto& cell) { return cell->gridItem() == item; });
                std::unique_ptr<ZVImageGridCellLayer> cell;
                if (reuse != working.end()) {
                    cell = std::move(*reuse);
                    // The entry must go at once: its pointer has been moved from, and the next
                    // search would dereference null.
                    working.erase(reuse);
                } else {
                    cell = std::make_unique<ZVImageGridCellLayer>();
                }
                cell->setGridItem(item);
                cell->setRow(row, column);
                m_cells.push_back(std::move(cell));
            }
        }
        const compat::CGSize size = CellSize();
        const double height = m_bounds.size.height;
        for (const auto& cell : m_cells) {
            const double x = static_cast<double>(cell->column()) * (size.width + 1) + 1;
            // Row 0 is at the top, with one unit left free around each cell. With 50 by 50 cells
            // and a height of 103, row 0 gets y 52 and row 1 gets y 1.
            const double y = height - (static_cast<double>(cell->row()) * (size.height + 1) + 1) - size.height;
            cell->setFrame(compat::CGRectMake(x, y, size.width, size.height));
        }
        // Reused cells bring along the flag of their old place, so the selection is applied again
        // by index: it stays with the position, not with the item.
        setSelectionIndexes(m_selection);
    }
}

// A point in the gaps between cells gives kNotFound.
unsigned long ZVImageGrid::indexOfClick(const compat::CGPoint& point) const
{
    const std::vector<ZVImageGridCellLayer*> cells = cellSubLayers();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (Contains(cells[i]->frame(), point))
            return i;
    return kNotFound;
}

std::vector<unsigned long> ZVImageGrid::selectionIndexes() const
{
    const std::vector<ZVImageGridCellLayer*> cells = cellSubLayers();
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i]->isSelected())
            return {i};
    // No cell is flagged before the first reload or when the chosen index lies outside the grid;
    // the requested list is returned then.
    return m_selection;
}

// Only the first index lights a cell, though the whole list is remembered; an empty list clears
// the highlight.
void ZVImageGrid::setSelectionIndexes(const std::vector<unsigned long>& indexes)
{
    m_selection = indexes;
    const unsigned long chosen = indexes.empty() ? kNotFound : indexes.front();
    const std::vector<ZVImageGridCellLayer*> cells = cellSubLayers();
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i]->setIsSelected(i == chosen);
}

// An index without a cell, such as kNotFound, clears the highlight and the tool tip and returns
// null.
ZVGridImageItem* ZVImageGrid::rolloverSelectIndex(unsigned long index)
{
    ZVGridImageItem* item = nullptr;
    const std::vector<ZVImageGridCellLayer*> cells = cellSubLayers();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setIsRolloverHighlighted(i == index);
        if (i == index)
            item = cells[i]->gridItem();
    }
    m_toolTip = item ? item->title() : std::nullopt;
    return item;
}

unsigned long ZVImageGrid::rowForIndex(unsigned long index)
{
    const unsigned long rows = m_source ? m_source->numberOfRowsInImageGrid(*this) : 0;
    const unsigned long columns = m_source ? m_source->numberOfColumnsInImageGrid(*this) : 0;
    if (rows == 0 || columns == 0)
        return kNotFound;
    // With 4 rows of 3 columns, index 7 is in row 2, while index 12 would be row 4 and gives
    // kNotFound.
    const unsigned long row = index / columns;
    return row < rows ? row : kNotFound;
}

unsigned long ZVImageGrid::columnForIndex(unsigned long index)
{
    const unsigned long rows = m_source ? m_source->numberOfRowsInImageGrid(*this) : 0;
    const unsigned long columns = m_source ? m_source->numberOfColumnsInImageGrid(*this) : 0;
    if (rows == 0 || columns == 0)
        return kNotFound;
    return index < rows * columns ? index % columns : kNotFound;
}

// Matches the spacing in reloadData: 2 rows of 3 columns with 50 by 50 cells need 154 by 103.
compat::CGSize ZVImageGrid::preferredSize()
{
    if (!m_source)
        return {0, 0};
    const compat::CGSize cell = CellSize();
    const auto rows = static_cast<double>(m_source->numberOfRowsInImageGrid(*this));
    const auto columns = static_cast<double>(m_source->numberOfColumnsInImageGrid(*this));
    return {columns * (cell.width + 1) + 1, rows * (cell.height + 1) + 1};
}

std::optional<std::string> ZVImageGrid::toolTipForPoint(const compat::CGPoint& point) const
{
    const unsigned long index = indexOfClick(point);
    if (index == kNotFound)
        return std::nullopt;
    ZVGridImageItem* item = cellSubLayers()[index]->gridItem();
    return item ? item->title() : std::nullopt;
}

void ZVImageGrid::mouseDown(const compat::CGPoint& point, int clickCount)
{
    // The second press of a double click is ignored, so it does not choose again.
    if (clickCount != 1)
        return;
    const unsigned long index = indexOfClick(point);
    if (index == kNotFound)
        return;
    const std::vector<unsigned long> selection = selectionIndexes();
    if (selection.empty() || selection.front() != index)
        setSelectionIndexes({index});
    // Told also when the cell was selected already: a palette click re-chooses the template.
    if (m_delegate)
        m_delegate->imageGridSelected(*this);
}

// Outside a menu the press has already chosen. In a menu the mouse may have been pressed elsewhere
// and dragged here, so the release chooses too.
void ZVImageGrid::mouseUp(const compat::CGPoint& point)
{
    if (!m_inMenu)
        return;
    const unsigned long index = indexOfClick(point);
    if (index != kNotFound && m_source) {
        setSelectionIndexes({index});
        if (m_delegate)
            m_delegate->imageGridSelected(*this);
    } else if (m_cancelTracking) {
        m_cancelTracking();
    }
}

void ZVImageGrid::mouseMoved(const compat::CGPoint& point) { rolloverSelectIndex(indexOfClick(point)); }

void ZVImageGrid::mouseExited() { rolloverSelectIndex(kNotFound); }

void DrawImageGrid(cairo_t* cr, ZVImageGrid& grid)
{
    const double height = grid.bounds().size.height;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, grid.bounds().size.width, height);
    // This gray stays visible in the gaps and forms the grid lines.
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_fill(cr);
    for (const ZVImageGridCellLayer* cell : grid.cellSubLayers()) {
        const compat::CGRect& f = cell->frame();
        // Cells are laid out y up.
        const double top = height - f.origin.y - f.size.height;
        // The clip, the shift and the scale hold for this cell's picture only; the overlay after
        // the restore needs grid coordinates again.
        cairo_save(cr);
        cairo_rectangle(cr, f.origin.x, top, f.size.width, f.size.height);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        if (cairo_surface_t* picture = cell->contents() ? compat::CGImageGetSurface(cell->contents()) : nullptr) {
            const auto w = static_cast<double>(compat::CGImageGetWidth(cell->contents()));
            const auto h = static_cast<double>(compat::CGImageGetHeight(cell->contents()));
            if (w > 0 && h > 0) {
                // A 100 by 200 picture in a 50 by 50 cell gets scale 0.25, is drawn 25 by 50 and
                // starts 12.5 from the cell's left edge.
                const double scale = cell->contentsCentered() ? 1.0 : std::min(f.size.width / w, f.size.height / h);
                cairo_translate(cr, f.origin.x + (f.size.width - w * scale) / 2, top + (f.size.height - h * scale) / 2);
                cairo_scale(cr, scale, scale);
                cairo_set_source_surface(cr, picture, 0, 0);
                cairo_paint(cr);
            }
        }
        cairo_restore(cr);
        if (cell->selectionOpacity() > 0) {
            cairo_set_source_rgba(cr, 0, 0, 0, cell->selectionOpacity());
            cairo_rectangle(cr, f.origin.x, top, f.size.width, f.size.height);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}
