/*
 * Feeds an image grid with thumbnails of a template document's top-level pages, and reads grid
 * sizes from the resources of template files. The source creates items lazily in page order; an
 * item asks the shared document wrapper for its page when a picture or title is wanted, which may
 * create the document. Until a document exists, the cell count comes from the wrapper's stored
 * rows and columns, which the cache builder fills in.
 */
#include "TemplateThumbnails.h"

#include "CwFile.h"
#include "CwPict.h"
#include "Document.h"
#include "FileReference.h"
#include "Page.h"
#include "PlatformGlue.h"
#include "TemplateGridPane.h"
#include "TemplateManager.h"
#include "TemplateSelection.h"
#include "ZvFrontEndService.h"
#include "ZvServices.h"
#include "ZvShellService.h"

#include "compatCFBase.h"
#include "compatCarbonTypes.h"
#include "compatHandles.h"
#include "compatResources.h"

#include <algorithm>

namespace {

constexpr std::int32_t kTemplateToolID = 9;
constexpr std::int16_t kMasterPictureId = 200;
constexpr std::int16_t kCellSizeId = 0;

// Switches recent-file recording off for one scope. The destructor sets the flag to false whatever
// it was before, so two of these must not be nested: the inner one would switch recording back on
// too early.
class MRUDisabler {
public:
    MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(true); }
    ~MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(false); }
    MRUDisabler(const MRUDisabler&) = delete;
    MRUDisabler& operator=(const MRUDisabler&) = delete;
};

Page* PageAt(Document* document, unsigned index)
{
    if (!document)
        return nullptr;
    const std::vector<Page*>& pages = document->GetTopLevelPages();
    return index < pages.size() ? pages[index] : nullptr;
}

unsigned long NonNegative(int value) { return value > 0 ? static_cast<unsigned long>(value) : 0; }

}  // namespace

// ---- items ---------------------------------------------------------------------------------------

TemplateThumbnailItem::TemplateThumbnailItem(MacTemplateDocumentWrapper* wrapper, unsigned pageNumber)
    : m_wrapper(wrapper)
    , m_pageNumber(pageNumber)
{
}

std::string TemplateThumbnailItem::imageUID() { return std::to_string(m_pageNumber); }

// Asks GetDocument rather than CreateDocumentIfNeeded, so the question itself does not create a
// document. Once true, the answer stays true for this item.
bool TemplateThumbnailItem::imageIsLoaded()
{
    if (m_imageIsLoaded)
        return true;
    if (Page* page = PageAt(m_wrapper ? m_wrapper->GetDocument() : nullptr, m_pageNumber);
        page && page->HasTemplatePict())
        m_imageIsLoaded = true;
    return m_imageIsLoaded;
}

compat::CGImageRef TemplateThumbnailItem::imageRepresentation()
{
    // Set before the attempt, so a page that yields no picture also counts as loaded afterwards.
    m_imageIsLoaded = true;
    if (!m_wrapper)
        return nullptr;
    if (Page* page = PageAt(m_wrapper->GetDocument(), m_pageNumber); page && page->HasTemplatePict())
        return page->GetTemplatePict()->GetCGImageRef();
    // Has to be in scope before the document is created, or the template could land among the
    // recent files.
    const MRUDisabler noRecentFiles;
    Page* page = PageAt(m_wrapper->CreateDocumentIfNeeded(), m_pageNumber);
    CwPict* picture = page ? page->GetTemplatePict() : nullptr;
    return picture ? picture->GetCGImageRef() : nullptr;
}

std::optional<std::string> TemplateThumbnailItem::title()
{
    if (!m_wrapper)
        return std::nullopt;
    const MRUDisabler noRecentFiles;
    Page* page = PageAt(m_wrapper->CreateDocumentIfNeeded(), m_pageNumber);
    if (!page)
        return std::nullopt;
    compat::CFStringRef text = UserStringFromString(page->GetAnnotation("Name"));
    if (!text)
        return std::nullopt;
    // The bytes are copied out before the release below. A failed conversion becomes an empty
    // string and so ends as no title, like an empty name.
    std::string bytes = compat::CFStringGetBytes(text, compat::kCFStringEncodingUTF8).value_or(std::string());
    compat::CFRelease(text);
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

// ---- the source ----------------------------------------------------------------------------------

TemplateThumbnailSource::TemplateThumbnailSource(MacTemplateDocumentWrapper* wrapper)
    : m_wrapper(wrapper)
{
}

TemplateThumbnailSource::~TemplateThumbnailSource()
{
    clearCache();
    m_wrapper = nullptr;
}

unsigned long TemplateThumbnailSource::numberOfRowsInImageGrid(ZVImageGrid&)
{
    return m_wrapper ? NonNegative(m_wrapper->GetRowsTall()) : 0;
}

unsigned long TemplateThumbnailSource::numberOfColumnsInImageGrid(ZVImageGrid&)
{
    return m_wrapper ? NonNegative(m_wrapper->GetColumnsWide()) : 0;
}

// Row-major order: with 3 columns, row 2 and column 1 give 2 * 3 + 1 = 7.
unsigned long TemplateThumbnailSource::indexForRow(unsigned long row, unsigned long column)
{
    const unsigned long columns = m_wrapper ? NonNegative(m_wrapper->GetColumnsWide()) : 0;
    return row * columns + column;
}

ZVGridImageItem* TemplateThumbnailSource::itemAtRow(ZVImageGrid&, unsigned long row, unsigned long column)
{
    return itemAtIndex(indexForRow(row, column));
}

unsigned long TemplateThumbnailSource::count()
{
    if (!m_wrapper)
        return 0;
    // An existing document's page count wins over the stored grid, so the count can change once a
    // thumbnail request has created the document.
    if (Document* document = m_wrapper->GetDocument())
        return document->GetTopLevelPages().size();
    // Unknown sizes (-1) count as no cells, not as one.
    return NonNegative(m_wrapper->GetRowsTall()) * NonNegative(m_wrapper->GetColumnsWide());
}

TemplateThumbnailItem* TemplateThumbnailSource::itemAtIndex(unsigned long index)
{
    if (index < m_thumbnails.size())
        return m_thumbnails[index].get();
    if (!m_wrapper || index >= count())
        return nullptr;
    // Fills the gap up to the index so that an item's position equals its page number: with 2
    // items cached, asking for index 4 creates 2, 3 and 4.
    while (m_thumbnails.size() <= index)
        m_thumbnails.push_back(
            std::make_unique<TemplateThumbnailItem>(m_wrapper, static_cast<unsigned>(m_thumbnails.size())));
    return m_thumbnails.back().get();
}

void TemplateThumbnailSource::updateCacheAtIndex(unsigned long index)
{
    if (!m_wrapper)
        return;
    // The old picture goes first, so that whatever the item's update or the wrapper's notification
    // triggers finds it already invalidated.
    if (Page* page = PageAt(m_wrapper->GetDocument(), static_cast<unsigned>(index)))
        page->InvalidateTemplatePict();
    if (TemplateThumbnailItem* item = itemAtIndex(index))
        item->update();
    m_wrapper->HandleThumbnailAtIndexChanged(index);
}

// One step of a gradual fill: creates the next item and requests its picture for the side effect
// of having it made. False means the cache has caught up with count().
bool TemplateThumbnailSource::addToCache()
{
    if (m_thumbnails.size() >= count())
        return false;
    if (TemplateThumbnailItem* item = itemAtIndex(m_thumbnails.size()))
        item->imageRepresentation();
    return true;
}

// Pointers handed out by itemAtIndex must not be used after this.
void TemplateThumbnailSource::clearCache()
{
    for (const auto& item : m_thumbnails)
        item->setWrapper(nullptr);
    m_thumbnails.clear();
}

void TemplateThumbnailSource::invalidateCache()
{
    clearCache();
    if (m_wrapper)
        m_wrapper->HandleThumbnailsRebuilding();
}

void TemplateThumbnailSource::imageGridSelected(ZVImageGrid& grid)
{
    Document* document = m_wrapper ? m_wrapper->GetDocument() : nullptr;
    const std::vector<unsigned long> selection = grid.selectionIndexes();
    if (!document || selection.empty())
        return;
    const auto index = static_cast<std::int32_t>(selection.front());
    SelectTemplate(*document, index);
    // In a menu the choice also picks the template tool and ends the tracking; elsewhere it stops
    // at the selected template.
    if (!grid.isInMenu())
        return;
    ZvServices::FrontEnd()->SelectNewTool(document, kTemplateToolID, 0, true);
    SetSelectedTemplate(document, static_cast<std::int16_t>(index));
    grid.cancelTracking();
}

// ---- the stored grid -----------------------------------------------------------------------------

std::optional<StoredTemplateGrid> TemplateGridFromStored(const qk::RectTemplate<long>& frame, int cellHeight,
                                                         int cellWidth)
{
    if (cellHeight <= 0 || cellWidth <= 0)
        return std::nullopt;
    // The frame's bottom and right count as inside, hence the + 1: top 0 and bottom 199 give 200,
    // which is 4 rows of 50. Without it that frame would yield 3. Remainders are dropped.
    const long height = frame.bottom - frame.top + 1;
    const long width = frame.right - frame.left + 1;
    if (height < cellHeight || width < cellWidth)
        return std::nullopt;
    return StoredTemplateGrid{static_cast<int>(height / cellHeight), static_cast<int>(width / cellWidth)};
}

void MacTemplateManagerCacheBuilder::loadCachedThumbnails()
{
    if (!m_manager)
        return;
    for (const std::shared_ptr<TemplateDocumentWrapper>& wrapper : m_manager->GetTemplates()) {
        // Tested between files, so stopping does not leave a resource file open.
        if (m_done)
            return;
        const std::shared_ptr<FileReference> reference = wrapper->GetFileReference();
        if (!reference || reference->GetFilePath().empty() || !reference->ActuallyExists())
            continue;
        CwFile file(reference);
        if (file.OpenRsrc() != 0)
            continue;
        compat::Handle picture = compat::Get1Resource(compat::FourCC("PICT"), kMasterPictureId);
        compat::Handle cells = compat::Get1Resource(compat::FourCC("ZVTT"), kCellSizeId);
        // Two big-endian 16-bit numbers are needed, height first: the bytes 1 and 44 make 1 * 256
        // + 44 = 300. A file with a shorter resource leaves the wrapper's sizes as they were.
        if (picture && cells && compat::GetHandleSize(cells) >= 4) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(*cells);
            const auto cellHeight = static_cast<std::int16_t>((bytes[0] << 8) | bytes[1]);
            const auto cellWidth = static_cast<std::int16_t>((bytes[2] << 8) | bytes[3]);
            // The picture is detached from the resource file, which is closed below.
            compat::Handle copy = picture;
            if (compat::HandToHand(&copy) == 0) {
                const CwPict master(copy, true, false);
                if (const std::optional<StoredTemplateGrid> grid =
                        TemplateGridFromStored(master.GetFrame(), cellHeight, cellWidth))
                    wrapper->SetRowsAndColumns(grid->rows, grid->columns);
            }
        }
        file.CloseRsrc();
    }
}
