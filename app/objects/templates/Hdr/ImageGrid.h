#pragma once
// A grid of image cells fed by a data source: layout (cells reused by item identity), hit
// testing, single selection, the rollover highlight and tool tips. It keeps no model of its own:
// rows, columns and items are asked of the data source at every layout. Sizes are points, y up
// (row 0 at the top of the layer). Main thread only.

#include "compatQuartz.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace imagegrid {
// No cell (the largest positive 32-bit integer).
inline constexpr unsigned long kNotFound = 0x7fffffffUL;
}  // namespace imagegrid

class ZVImageGrid;

class ZVGridImageItem {
public:
    virtual ~ZVGridImageItem() = default;
    virtual std::string imageUID() = 0;
    // The cell's picture, compared by identity to know whether the cell must be refreshed.
    virtual compat::CGImageRef imageRepresentation() = 0;
    virtual unsigned imageVersion() const = 0;
    virtual std::optional<std::string> title() = 0;
    virtual bool imageIsLoaded() = 0;
};

class ZVImageGridDataSource {
public:
    virtual ~ZVImageGridDataSource() = default;
    virtual unsigned long numberOfRowsInImageGrid(ZVImageGrid&) = 0;
    virtual unsigned long numberOfColumnsInImageGrid(ZVImageGrid&) = 0;
    virtual ZVGridImageItem* itemAtRow(ZVImageGrid&, unsigned long row, unsigned long column) = 0;
};

class ZVImageGridDelegate {
public:
    virtual ~ZVImageGridDelegate() = default;
    virtual void imageGridSelected(ZVImageGrid&) = 0;
    // The cell size; none gives 50 by 50.
    virtual std::optional<compat::CGSize> cellSizeForImageGrid(ZVImageGrid&) { return std::nullopt; }
};

// One cell: its item, place and flags; the overlay opacity shows selection and rollover.
class ZVImageGridCellLayer {
public:
    ZVGridImageItem* gridItem() const { return m_item; }
    void setGridItem(ZVGridImageItem* item);
    unsigned long row() const { return m_row; }
    unsigned long column() const { return m_column; }
    void setRow(unsigned long row, unsigned long column)
    {
        m_row = row;
        m_column = column;
    }
    const compat::CGRect& frame() const { return m_frame; }
    void setFrame(const compat::CGRect& frame);
    bool isSelected() const { return m_selected; }
    void setIsSelected(bool selected);
    bool isRolloverHighlighted() const { return m_rollover; }
    void setIsRolloverHighlighted(bool highlighted);
    double selectionOpacity() const { return m_opacity; }
    // The picture shown (the item's, taken when it changed identity); true when it changed.
    bool syncImage();
    compat::CGImageRef contents() const { return m_contents; }
    // True: the picture is centred at its own size; false: scaled down to fit.
    bool contentsCentered() const { return m_centered; }

private:
    void syncSelectionOpacity();
    void syncImageGravity();

    ZVGridImageItem* m_item = nullptr;
    unsigned long m_row = 0;
    unsigned long m_column = 0;
    compat::CGRect m_frame{};
    bool m_selected = false;
    bool m_rollover = false;
    double m_opacity = 0;
    compat::CGImageRef m_contents = nullptr;
    bool m_centered = false;
};

class ZVImageGrid {
public:
    explicit ZVImageGrid(compat::CGRect frame = {});

    void setDataSource(ZVImageGridDataSource* source) { m_source = source; }
    ZVImageGridDataSource* dataSource() const { return m_source; }
    void setDelegate(ZVImageGridDelegate* delegate) { m_delegate = delegate; }
    ZVImageGridDelegate* delegate() const { return m_delegate; }
    void setFrame(const compat::CGRect& frame) { m_bounds = frame; }
    const compat::CGRect& bounds() const { return m_bounds; }
    // Inside a menu item: a release over a cell chooses it, elsewhere it closes the menu.
    void setInMenu(bool inMenu, std::function<void()> cancelTracking = {});
    bool isInMenu() const { return m_inMenu; }
    // Closes the enclosing menu (nothing outside a menu).
    void cancelTracking() const
    {
        if (m_cancelTracking)
            m_cancelTracking();
    }

    // Lays the cells out again.
    void reloadData();
    // Cells ordered by row, then column.
    std::vector<ZVImageGridCellLayer*> cellSubLayers() const;
    unsigned long indexOfClick(const compat::CGPoint& point) const;

    std::vector<unsigned long> selectionIndexes() const;
    void setSelectionIndexes(const std::vector<unsigned long>& indexes);
    ZVGridImageItem* rolloverSelectIndex(unsigned long index);
    unsigned long rowForIndex(unsigned long index);
    unsigned long columnForIndex(unsigned long index);
    compat::CGSize preferredSize();
    std::optional<std::string> toolTip() const { return m_toolTip; }
    std::optional<std::string> toolTipForPoint(const compat::CGPoint& point) const;

    // Mouse events at points of the view.
    void mouseDown(const compat::CGPoint& point, int clickCount);
    void mouseUp(const compat::CGPoint& point);
    void mouseMoved(const compat::CGPoint& point);
    void mouseExited();

private:
    compat::CGSize CellSize();

    ZVImageGridDataSource* m_source = nullptr;
    ZVImageGridDelegate* m_delegate = nullptr;
    compat::CGRect m_bounds{};
    std::vector<std::unique_ptr<ZVImageGridCellLayer>> m_cells;
    std::vector<unsigned long> m_selection;
    std::optional<std::string> m_toolTip;
    bool m_inMenu = false;
    std::function<void()> m_cancelTracking;
};

// Paints the grid's cells (white cells, their pictures, the selection and rollover shade) with
// its top left at the origin of a y-down space.
void DrawImageGrid(cairo_t* cr, ZVImageGrid& grid);
