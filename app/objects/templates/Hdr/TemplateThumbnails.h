#pragma once
// The thumbnails of a template document: one item per template (page), made on demand, which
// draws the page's template picture (opening the document without a window when first needed).
// The wrapper's thumbnail source is the data source and delegate of every grid that shows the
// document. The cache builder reads, once at start, the stored picture of the whole grid and the
// cell size from each template file, so that grids are sized before any template is opened.
// Main thread only.

#include "ImageGrid.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CwPict;
class MacTemplateDocumentWrapper;
class MacTemplateManager;

class TemplateThumbnailItem : public ZVGridImageItem {
public:
    TemplateThumbnailItem(MacTemplateDocumentWrapper* wrapper, unsigned pageNumber);
    void setWrapper(MacTemplateDocumentWrapper* wrapper) { m_wrapper = wrapper; }
    unsigned pageNumber() const { return m_pageNumber; }

    std::string imageUID() override;
    compat::CGImageRef imageRepresentation() override;
    unsigned imageVersion() const override { return m_imageVersion; }
    std::optional<std::string> title() override;
    bool imageIsLoaded() override;
    // The grid redraws the cell.
    void update() { ++m_imageVersion; }

private:
    MacTemplateDocumentWrapper* m_wrapper;
    unsigned m_pageNumber;
    unsigned m_imageVersion = 0;
    bool m_imageIsLoaded = false;
};

class TemplateThumbnailSource : public ZVImageGridDataSource, public ZVImageGridDelegate {
public:
    explicit TemplateThumbnailSource(MacTemplateDocumentWrapper* wrapper);
    ~TemplateThumbnailSource() override;
    TemplateThumbnailSource(const TemplateThumbnailSource&) = delete;
    TemplateThumbnailSource& operator=(const TemplateThumbnailSource&) = delete;

    unsigned long numberOfRowsInImageGrid(ZVImageGrid&) override;
    unsigned long numberOfColumnsInImageGrid(ZVImageGrid&) override;
    ZVGridImageItem* itemAtRow(ZVImageGrid& grid, unsigned long row, unsigned long column) override;
    // The grid of the templates popup chose a cell.
    void imageGridSelected(ZVImageGrid& grid) override;

    // Pages of the open document, else rows x columns as stored.
    unsigned long count();
    unsigned long indexForRow(unsigned long row, unsigned long column);
    TemplateThumbnailItem* itemAtIndex(unsigned long index);
    std::size_t itemsMade() const { return m_thumbnails.size(); }
    // The template at the index changed: its picture is rebuilt on the next request.
    void updateCacheAtIndex(unsigned long index);
    // Makes the next item and its picture; false when every item exists.
    bool addToCache();
    void clearCache();
    // Everything is rebuilt; the grids resize.
    void invalidateCache();
    void forgetWrapper() { m_wrapper = nullptr; }

private:
    std::vector<std::unique_ptr<TemplateThumbnailItem>> m_thumbnails;
    MacTemplateDocumentWrapper* m_wrapper;
};

// What the stored thumbnails of a template file give: the grid and the cell pictures.
struct StoredTemplateGrid {
    int rows = 0;
    int columns = 0;
};

// Rows and columns from the master picture's frame and the cell size (height first, as the
// record stores them); none when a cell size is not positive or the frame is under one cell.
std::optional<StoredTemplateGrid> TemplateGridFromStored(const qk::RectTemplate<long>& frame, int cellHeight,
                                                         int cellWidth);

class MacTemplateManagerCacheBuilder {
public:
    explicit MacTemplateManagerCacheBuilder(MacTemplateManager* manager)
        : m_manager(manager)
    {
    }
    void startBuilding() { loadCachedThumbnails(); }
    void stopBuilding() { m_done = true; }
    void invalidate()
    {
        stopBuilding();
        m_manager = nullptr;
    }
    void loadCachedThumbnails();

private:
    MacTemplateManager* m_manager;
    bool m_done = false;
};
