/*
 * Turns a parsed ZVX tree into objects on a page, either inserted into an existing drawing or read
 * as a whole document. The stream entry point parses and passes the tree to the tree entry point,
 * which gathers settings, fixes a placement and has a ZVXReader build the tree's pages one after
 * another. An insert gets its two matrices, one for geometry and one for labels, from
 * SettleInsert; a document read changes the Document itself first and builds with the default
 * placement. The settings must be complete before either branch runs, because both read bond
 * length, label size, colours or the print record from them. Results are 16-bit status codes, 0
 * for success, and helpers may throw such a code to end the read.
 */
#include "ZVXReader.h"

#include "DocSettings.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "FontConversionTable.h"
#include "Page.h"
#include "ZvFileTypeService.h"
#include "ZvPlatformService.h"
#include "ZvShellService.h"
#include "ZvTextLayoutService.h"
#include "compatErrorLog.h"

#include "DocScale.h"
#include "ErrorReporting.h"
#include "WatchCursorTimer.h"

#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXPage.h"
#include "ZVXTemplateGrid.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace {

constexpr std::int16_t kReadParamErr = -50;
constexpr std::int16_t kMemFullErr = -108;
constexpr std::int16_t kUnreadableContent = 536;
constexpr std::int16_t kFontsNotConverted = 524;
constexpr std::uint16_t kTemplateGridTag = 0x800B;
// Tree coordinates are 16.16 fixed point, so 65536 is one point and becomes 20 internal units; a
// length of 72 points becomes 1440.
constexpr double kUnitsPerFixed = 20.0 / 65536.0;
constexpr double kDefaultMagnification = 1000;

// A tree length in points as whole screen pixels, clamped to 16 bits.
std::int16_t Pixels(std::int32_t value)
{
    const double pixels = std::trunc(value * kUnitsPerFixed / kScreenScale);
    // Clamping comes before the cast because converting a double outside the 16-bit range is
    // undefined, and these sizes come straight from the file.
    return static_cast<std::int16_t>(std::clamp(pixels, -32768.0, 32767.0));
}

// The offset terms are multiplied too, so the scaling applies after whatever the matrix already
// does, about the origin. A shift added before this call grows with the factor; one added
// afterwards does not.
void Scale(qk::MatrixTemplate2D<double>& m, double factor)
{
    m.a *= factor;
    m.b *= factor;
    m.c *= factor;
    m.d *= factor;
    m.e *= factor;
    m.f *= factor;
}

// Maps two opposite corners, which gives the bounds as long as the matrix just scales and shifts,
// as SettleInsert makes it; a rotation would need all four corners. The result lists the vertical
// value before the horizontal one for both corners.
qk::RectTemplate<double> Transformed(const qk::MatrixTemplate2D<double>& m, const ZVXRectangle& box)
{
    const double left = box.left * kUnitsPerFixed, top = box.top * kUnitsPerFixed;
    const double right = box.right * kUnitsPerFixed, bottom = box.bottom * kUnitsPerFixed;
    return {m.b * left + m.d * top + m.f, m.a * left + m.c * top + m.e, m.b * right + m.d * bottom + m.f,
            m.a * right + m.c * bottom + m.e};
}

// Screen updates deferred and the busy cursor running for the whole read, on every path.
class ReadScope {
public:
    ReadScope()
        : m_watch(1)
    {
        // A counter rather than a flag, so nested reads keep updates deferred until the outermost
        // scope ends. Copying is deleted because a second destructor would lower the count twice.
        ++gDeferUpdate;
    }
    ~ReadScope() { --gDeferUpdate; }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    WatchCursorTimer m_watch;
};

WindowInfo WindowFromTree(const ZVXDocument& tree)
{
    WindowInfo window;
    if (tree.windowIsZoomed.present)
        window.zoomed = tree.windowIsZoomed.value;
    if (tree.windowPosition.present) {
        window.left = Pixels(tree.windowPosition.value.x);
        window.top = Pixels(tree.windowPosition.value.y);
        // Tells a window placed at 0, 0 from a tree that gives no position, since both leave the
        // same coordinates.
        window.positionGiven = true;
    }
    if (tree.windowSize.present) {
        window.width = Pixels(tree.windowSize.value.x);
        window.height = Pixels(tree.windowSize.value.y);
    }
    return window;
}

// The pointers are borrowed from the tree and are valid just as long as it lives. The cast relies
// on the lookup by page tag.
std::vector<const ZVXPage*> TreePages(const ZVXDocument& tree)
{
    std::vector<const ZVXPage*> pages;
    for (const auto& [tag, child] : tree.ContainedObjects(ZVXDatumID(ZVXPage::kTag)))
        pages.push_back(static_cast<const ZVXPage*>(child));
    return pages;
}

double SettingOr(const DocSettings& settings, ZVXDatumID tag, double otherwise)
{
    const auto found = settings.settings.find(tag);
    return found == settings.settings.end() ? otherwise : found->second.AsDouble();
}

}  // namespace

// Decides where and how large an insert is drawn. The steps build on each other: settle the
// preference, scale to the page's bond length, keep or centre the drawing, push it onto the page,
// then derive the label matrix from the finished geometry. The unchanged flags must be cleared
// whenever a matrix is touched, as they go to the reader beside it.
ZVXPlacement SettleInsert(Page& page, const ZVXDocument& tree, const DocSettings& settings, PastePreference asked)
{
    Document& document = *page.GetDocument();
    const DocScale& scale = *page.GetScale();
    const std::vector<const ZVXPage*> pages = TreePages(tree);
    const bool keepPosition = (asked & kPasteKeepPosition) != 0;
    ZVXPlacement p;
    p.preference = asked & ~kPasteKeepPosition;
    const bool took =
        document.SetDocSetting(settings, tree.name.Text(), settings.printRecord.get(), p.preference, nullptr);
    // Preference 4 leaves the choice to the document: it becomes 3 if the document took the tree's
    // settings and 2 if not, so the caller gets back a settled value.
    if (p.preference == 4)
        p.preference = took ? 3 : 2;
    const PastePreference preference = p.preference;

    qk::PointTemplate3D<long> target;
    bool dropping = false;
    // A drop point wins over the middle of the drawing pane. Both are in current view coordinates
    // and are converted to internal ones when the drawing is centred.
    if (const auto drop = ZvServices::FileTypes()->Drag_GetDropPoint()) {
        target = *drop;
        dropping = true;
    } else {
        const qk::RectTemplate<long> pane = document.GetDrawingPaneRect();
        target = {(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2, 0};
    }

    // The first page's bounds are preferred to the document's. With neither, the drawing cannot be
    // centred and is not moved on that account.
    std::optional<ZVXRectangle> box;
    if (!pages.empty() && pages.front()->BoundingBox.present)
        box = pages.front()->BoundingBox.value;
    else if (tree.boundingBox.present)
        box = tree.boundingBox.value;

    bool scaled = false;
    const double pageBond = page.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    if (settings.Has(kZVXProp_BondLength)) {
        const double treeBond = settings.settings.at(kZVXProp_BondLength).AsDouble();
        if (pageBond != treeBond && preference != 0) {
            // With a page bond of 20 and a tree bond of 10 the drawing doubles. A tree bond of 0
            // gives factor 1 instead of a division by zero, yet still counts as scaled below.
            Scale(p.geometry, treeBond == 0 ? 1 : pageBond / treeBond);
            p.geometryUnchanged = false;
            scaled = true;
        }
    }

    bool keep = keepPosition;
    qk::RectTemplate<double> r;
    if (box) {
        r = Transformed(p.geometry, *box);
        // An unscaled insert that is not a drop stays where it was if part of it is in view.
        // Bounds 100 to 200 against a pane from 150 to 400 overlap by 50, so they count as visible
        // in that direction; both directions must overlap.
        if (!scaled && !dropping) {
            const qk::RectTemplate<long> shown = scale.InternToCurRect(r);
            const qk::RectTemplate<long> pane = document.GetDrawingPaneRect();
            const long width = std::min(shown.right, pane.right) - std::max(shown.left, pane.left);
            const long height = std::min(shown.bottom, pane.bottom) - std::max(shown.top, pane.top);
            keep = (width > 0 && height > 0) || keepPosition;
        }
        if (!keep) {
            // Moves the centre of the bounds onto the target: a centre at 300 and a target at 500
            // add 200. The bounds are then worked out again because the page check below needs the
            // moved ones.
            p.geometry.e += scale.CurToInternXCoord(target.x) - (r.left + r.right) * 0.5;
            p.geometry.f += scale.CurToInternYCoord(target.y) - (r.top + r.bottom) * 0.5;
            p.geometryUnchanged = false;
            r = Transformed(p.geometry, *box);
        }
    } else {
        // The page's own rectangle stands in for missing bounds, so the check below finds nothing
        // past the right or bottom edge.
        r = page.GetPageInternRectInOwnCoords();
    }

    if (!keep) {
        const qk::RectTemplate<double> onPage = page.GetPageInternRectInOwnCoords();
        // Bounds from 900 to 1100 on a page 1000 wide move by -100. The left and top edges are
        // tested first, so bounds that stick out on both sides end up with their left or top edge
        // at 0.
        const double dx = r.left < 0 ? -r.left : r.right > onPage.right ? onPage.right - r.right : 0;
        const double dy = r.top < 0 ? -r.top : r.bottom > onPage.bottom ? onPage.bottom - r.bottom : 0;
        if (dx != 0 || dy != 0) {
            p.geometry.e += dx;
            p.geometry.f += dy;
            p.geometryUnchanged = false;
        }
    }

    p.label = p.geometry;
    // Preference 1 lets labels scale with the drawing, so they share its matrix and its flag.
    if (preference == 1) {
        p.labelUnchanged = p.geometryUnchanged;
    } else {
        const double pageLabel = page.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
        const double treeLabel = SettingOr(settings, kZVXProp_LabelStyleSize, 0);
        const double treeBond = SettingOr(settings, kZVXProp_BondLength, 0);
        double factor = 1;
        if (keep) {
            if (treeLabel != 0)
                factor = pageLabel / treeLabel;
        } else if (pageBond * treeLabel != 0) {
            // The label matrix already holds the bond scaling, which this factor cancels before
            // applying the label ratio. With bonds 20 on the page and 10 in the tree, and labels
            // 12 and 10, the geometry scale is 2, the factor 0.6 and the labels grow by 1.2, which
            // is 12 / 10.
            factor = treeBond * pageLabel / (pageBond * treeLabel);
        }
        Scale(p.label, factor);
        p.labelUnchanged = false;
    }
    return p;
}

namespace {

// A document read: colours, margins, settings, scale and print record become the document's.
void AdoptAsDocument(Page& page, const ZVXDocument& tree, DocSettings& settings)
{
    Document& document = *page.GetDocument();
    document.SetComment(tree.comment.Text());
    if (settings.Has(kZVXProp_BackgroundColor))
        document.SetBackgroundColor(settings.settings.at(kZVXProp_BackgroundColor).GetColor());
    if (settings.Has(kZVXProp_ForegroundColor))
        document.SetForegroundColor(settings.settings.at(kZVXProp_ForegroundColor).GetColor());
    document.SetPrintMargins(settings.margins);
    document.Settings() = settings.settings;

    // A magnification of 1000 is full size, so 2000 gives twice the screen scale. A missing value
    // or one outside 100 to 10000 falls back to 1000.
    const double magnification =
        tree.magnification.present && tree.magnification.value >= 100 && tree.magnification.value <= 10000
        ? tree.magnification.value
        : kDefaultMagnification;
    DocScale& scale = *page.GetScale();
    double newScale = magnification * kScreenScale / 1000;
    if (newScale == 0)
        newScale = kScreenScale;
    // The document origin is kept in document units at the old scale's pixel grid.
    const double ratio = scale.scale == 0 ? 1 : newScale / scale.scale;
    // The ratio comes from the old scale, so it has to be worked out before the new one is stored.
    // Going from scale 1 to 2 moves an origin of 50 to 100.
    scale.documentOrigin = {scale.documentOrigin.x * ratio, scale.documentOrigin.y * ratio,
                            scale.documentOrigin.z * ratio};
    scale.scale = newScale;

    if (settings.printRecord) {
        const qk::RectTemplate<double> paper = settings.printRecord->GetPaperRect();
        // A print record whose paper has no width or height is not adopted, and the document keeps
        // the one it has. An adopted record is moved out of the settings, which is why they are
        // passed as non-const.
        if (std::abs(paper.right - paper.left) > 1e-10 && std::abs(paper.bottom - paper.top) > 1e-10) {
            document.SetPrintRecord(std::move(settings.printRecord));
            document.GetPrinterScale();
        }
    }
}

// A template grid read as a document: the pane and grid, and one page per further cell.
void ReadTemplateGrid(Page& page, const ZVXDocument& tree)
{
    const ZVXObjectsRange grids = tree.ContainedObjects(ZVXDatumID(kTemplateGridTag));
    if (grids.empty())
        return;
    const auto& grid = static_cast<const ZVXTemplateGrid&>(*grids.begin()->second);
    Document& document = *page.GetDocument();
    const double pane = std::trunc(grid.PaneHeight * kUnitsPerFixed);
    document.SetTemplatePaneHeight(static_cast<std::int16_t>(std::clamp(pane, -32768.0, 32767.0)));
    document.SetTemplateGrid(grid.NumRows, grid.NumColumns, 50, 50);
    // Rows and columns come from the file: a grid that would ask for thousands of pages is
    // refused, a negative count makes none.
    const int cells = grid.NumRows < 0 || grid.NumColumns < 0 ? 0 : int(grid.NumRows) * int(grid.NumColumns);
    if (cells > kMaxTemplateGridCells)
        throw kUnreadableContent;
    // Starts at 1 because the given page serves the first cell: a grid of 2 by 3 adds 5 pages.
    // Ownership of the new pages passes to the document.
    for (int i = 1; i < cells; ++i) {
        auto extra = std::make_unique<Page>(&document, nullptr);
        extra->SetInternRect(page.GetPageInternRectInContainingCoords());
        document.AddPage(std::move(extra));
    }
}

}  // namespace

std::int16_t ReadZVX(Page* page, std::istream* stream, ZVXReadType readType, PastePreference preference,
                     ZVXAtomMap* atoms, const qk::PointTemplate3D<double>& offset)
{
    try {
        ZVXistream source(*stream);
        std::unique_ptr<ZVXDocument> tree(ZVXReadDocFromStorage(source, true));
        if (!tree)
            ZVCheckError(kMemFullErr);
        // The overload called here handles ordinary exceptions itself and returns a status, so the
        // message made from an exception's text below is for failures while parsing.
        return ReadZVX(page, tree.get(), readType, preference, atoms, offset);
    } catch (const MissingService&) {
        throw;
    } catch (const NotBuilt&) {
        throw;
    } catch (const std::exception& failure) {
        return AppStringErr(failure.what());
    }
}

std::int16_t ReadZVX(Page* page, const ZVXDocument* tree, ZVXReadType readType, PastePreference preference,
                     ZVXAtomMap* atoms, const qk::PointTemplate3D<double>& offset)
{
    if (!page || !tree || !page->GetDocument())
        return kReadParamErr;
    // Declared outside the try block, so it lasts through the handlers too, and updates stay
    // deferred while a failure is being logged.
    ReadScope scope;
    try {
        Document& document = *page->GetDocument();
        std::unique_ptr<FontConversionTable> fonts = ZvServices::TextLayout()->MakeFontConversionTable();
        const WindowInfo window = WindowFromTree(*tree);
        PastePreference effective = preference & ~kPasteKeepPosition;

        DocSettings settings;
        // One settings object is filled in order: the defaults, then the document's values for any
        // preference but 0, then the tree's. Changing the order would change which source has the
        // last word.
        SetDefaultSettings(&settings);
        if (effective != 0)
            GetSettingsFrom(&document, &settings);
        GetDocSettings(*tree, settings, *fonts);

        ZVXPlacement placement;
        if (readType == kZVXReadInsert) {
            // Takes the preference with its keep-position bit, which SettleInsert needs, and
            // returns it without the bit and settled. The reader must get that result, not the
            // value passed in.
            placement = SettleInsert(*page, *tree, settings, preference);
            effective = placement.preference;
        } else {
            AdoptAsDocument(*page, *tree, settings);
            ReadTemplateGrid(*page, *tree);
            // Runs after the margins, print record and template grid have been stored, so that the
            // page rectangle is worked out from the new document state.
            CalcPageRect(&document);
        }
        settings.printRecord.reset();

        ZVXAtomMap localAtoms;
        // The local map stands in when the caller wants no atom map. It is declared before the
        // reader so that it outlives it.
        std::shared_ptr<ZVXReader> reader =
            ZVXReader::SCreate(page, *fonts, nullptr, placement.geometry, placement.geometryUnchanged, placement.label,
                               placement.labelUnchanged, effective, atoms ? *atoms : localAtoms, offset);

        // A normal document receives every tree page on the given page; a template document read
        // as a document receives tree page i on its page i while it has pages.
        Page* target = page;
        std::size_t index = 0;
        bool first = true;
        for (const ZVXPage* treePage : TreePages(*tree)) {
            const std::vector<Page*>& documentPages = document.GetTopLevelPages();
            // The index advances just for a template read as a document, where tree pages beyond
            // the document's are dropped: three tree pages for two document pages leave out the
            // third. Otherwise it stays 0, and this stops the loop only if the document has no
            // pages.
            if (index >= documentPages.size())
                break;
            if (readType == kZVXReadDocument && document.IsTemplate())
                target = documentPages[index++];
            reader->BuildZVPage(treePage, target, first || document.IsTemplate(), readType == kZVXReadInsert);
            first = false;
        }
        reader.reset();

        // An insert ends here, without the font alert or the window update.
        if (readType != kZVXReadDocument)
            return 0;
        // Fonts that could not be converted are reported to the user but do not fail the read.
        if (fonts->ConversionFailed()) {
            const std::string none[4];
            ZvServices::Platform()->StringAlert(1, kFontsNotConverted, nullptr, none);
        }
        // The result of the window update becomes the status of the whole document read.
        return ZvServices::Shell()->UpdateDocWindow(document, window);
    } catch (std::int16_t status) {
        // Receives codes thrown as plain 16-bit values, such as the one for a template grid with
        // too many cells.
        return status;
    } catch (const MissingService&) {
        // A part that is not built is no fault of the file: say which.
        throw;
    } catch (const NotBuilt&) {
        throw;
    } catch (const std::exception&) {
        compat::LogCurrentError("showing a document read");
        return kReadParamErr;
    }
}
