// Placing the generic shape tool's drawing: by a click at one bond length, or dragged to size and
// angle with a live preview drawn from a scratch copy that records no undo.

#include "GenericShapes.h"

#include "SegmentMatrix.h"

#include "Cursors.h"
#include "CwDocument.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "DocumentOpening.h"
#include "DocumentWindowLife.h"
#include "FileReference.h"
#include "Page.h"
#include "PortGuards.h"
#include "SpecialFolders.h"
#include "StructureMoves.h"
#include "ToolState.h"
#include "TrackingStatistics.h"
#include "UndoCommand.h"
#include "ZVObject.h"
#include "ZVXReader.h"
#include "ZvGuiModelService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvShellService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Point = qk::PointTemplate3D<double>;

constexpr std::int16_t kShapeFolderString = 120;
constexpr short kNoShapeFileAlert = 668;
constexpr short kShapeFileFailedAlert = 669;
constexpr std::int16_t kShapeCursor = 2;
constexpr std::int16_t kNothingPlaced = 128;

// Files opened for the tool stay off the recent-files list.
class NoRecentFiles {
public:
    // Tying the switch to an object's lifetime turns the list back on at every return of the
    // caller, early ones included.
    NoRecentFiles() { ZvServices::Shell()->SetMRUDisabled(true); }
    ~NoRecentFiles() { ZvServices::Shell()->SetMRUDisabled(false); }
    NoRecentFiles(const NoRecentFiles&) = delete;
    NoRecentFiles& operator=(const NoRecentFiles&) = delete;
};

void ShowAlert(short id, Document* document)
{
    const std::string none[4];
    ZvServices::Platform()->StringAlert(1, id, document, none);
}

double BondLengthOf(const Page* page) { return page->GetDrawSetting(kZVXProp_BondLength).AsDouble(); }

// Measured in the plane; z plays no part.
double Distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A snapshot that CreateGenericShape compares with the page after reading, to tell new objects
// from old.
ZVObjectSet<ZVObject*> ObjectsOf(const Page* page)
{
    ZVObjectSet<ZVObject*> objects;
    for (ZVObject* object : page->GetObjects())
        objects.insert(object);
    return objects;
}

// The shape document is closed after use unless it was already open for the user.
class ShapeDocument {
public:
    ShapeDocument(Document* document, bool ours)
        : m_document(document)
        , m_ours(ours)
    {
    }
    // Runs on every way out of TrackGenericShapeTool once the document is open. Copying is deleted
    // because two holders would close the same window twice.
    ~ShapeDocument()
    {
        if (m_document != nullptr && m_ours)
            CloseDocWindow(m_document);
    }
    ShapeDocument(const ShapeDocument&) = delete;
    ShapeDocument& operator=(const ShapeDocument&) = delete;
    Document* Get() const { return m_document; }

private:
    Document* m_document;
    bool m_ours;
};

}  // namespace

// Finds the file through the current tool: tool and subtype give a command, and the command's
// "ZVFile" property gives a name in the shape folder. Any step that fails yields an empty pointer,
// which the caller turns into a single alert.
std::shared_ptr<FileReference> GetGenericShapeFile()
{
    std::unique_ptr<CwFile> folder;
    if (InitZelvaneFolderFile(kShapeFolderString, &folder) != 0 || folder == nullptr)
        return {};
    const std::shared_ptr<FileReference> support = folder->GetReference();
    if (!support)
        return {};
    ZvToolService& tools = ZvServices::Tools().Get();
    const std::uint32_t command =
        ZvServices::GuiModel()->SGetCommandForTool(tools.GetCurrentTool(), tools.GetCurrentToolSubType());
    if (command == 0)
        return {};
    const std::optional<std::string> name = ZvServices::GuiModel()->SGetAuxDataProperty(command, "ZVFile");
    if (!name || name->empty())
        return {};
    // The name is a file inside the folder, never a path that leads out of it.
    if (name->find('/') != std::string::npos || *name == "." || *name == "..")
        return {};
    const compat::CFRef<compat::CFStringRef> text = compat::CFStringFromUTF8(*name);
    if (text.get() == nullptr || text.get()->Units().empty())
        return {};
    const std::u16string wide = text.get()->Units();
    std::shared_ptr<FileReference> item = support->GetNamedSubItem(wide);
    // A reference can name an item that is not on disk, so existence is checked separately.
    if (!item || !item->ActuallyExists())
        return {};
    return item;
}

// Copies the source page's objects into the target by way of a ZVX tree, then moves the copies by
// m. The source page is only read, so its document can be closed afterwards.
void CreateGenericShape(Page* target, Page* source, const qk::MatrixTemplate3D<double>& m)
{
    if (target == nullptr || source == nullptr)
        return;
    target->NothingLassoed();
    if (Document* document = target->GetDocument())
        document->NewObjects().clear();
    // This must be taken before ReadZVX, since the new objects are recognised by their absence
    // from it.
    const ZVObjectSet<ZVObject*> before = ObjectsOf(target);
    const ZVXDocument* tree = source->AllObjects().GetZVXDocumentObject();
    if (tree == nullptr || ReadZVX(target, tree, kZVXReadInsert, 2, nullptr, {0, 0, 0}) != 0)
        return;
    ZVObjectSet<ZVObject*> added;
    for (ZVObject* object : target->GetObjects())
        if (before.count(object) == 0)
            added.insert(object);
    if (added.empty())
        return;
    // Only the added objects are moved; what the page already held stays in place. The modified
    // rectangle is taken after the move, so it covers where the shape ends up.
    MoveStructure(m, added, true);
    target->ModifiedRect(added.GetRect());
}

void CreateGenericShape2D(Page* target, Page* source, const qk::MatrixTemplate2D<double>& m)
{
    CreateGenericShape(target, source, qk::GetMatrix3D(m));
}

// Builds the matrix that centres the drawing on the click and makes its shorter side one bond
// length. A 20 by 10 drawing at the origin with a bond length of 30 gives t = 3; for a click at
// (100, 100) the translation goes from (-10, -5) to (-30, -15) to (70, 85), so the centre (10, 5)
// lands on (100, 100).
bool GenericShapeClickMatrix(const qk::RectTemplate<double>& r, double bondLength, const Point& point,
                             qk::MatrixTemplate3D<double>& m)
{
    const double smaller = std::min(r.right - r.left, r.bottom - r.top);
    // Written as a negated test so that NaN is refused along with zero and negative sizes. A
    // perfectly flat drawing has no shorter side to scale by, and the division below would fail.
    if (!(smaller > 0) || !std::isfinite(smaller))
        return false;
    const double t = bondLength / smaller;
    m = qk::MatrixTemplate3D<double>();
    m.m[3][0] = -(r.left + r.right) / 2;
    m.m[3][1] = -(r.top + r.bottom) / 2;
    // The translation row is scaled too, because the centre is moved to the origin before scaling.
    // The click is added afterwards so that it is not scaled, and the last column is left alone.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            m.m[row][col] *= t;
    m.m[3][0] += point.x;
    m.m[3][1] += point.y;
    m.m[3][2] += point.z;
    return true;
}

// ---- the tracker ----

GenericShapeTracker::GenericShapeTracker(Page* target, const Point& click, Page* shape)
    : TrackingHandler(target, click, true, false)
    , m_target(target)
    , m_last(click)
{
    // FinishTracking goes back to this scale before placing the shape, as the scratch page is
    // switched to the target's scale for the preview.
    if (shape->GetScale() != nullptr)
        m_savedScale = *shape->GetScale();
    Document* document = target->GetDocument();
    DocSettings settings;
    GetSettingsFrom(document, &settings);
    // A failed call may still have set m_scratch, so it is closed here. The caller notices the
    // failure by the missing scratch page.
    if (NewDocWindow(&m_scratch, nullptr, kInvisibleDocumentKind, kDocViewHidden, settings, 0) != 0) {
        if (m_scratch != nullptr)
            CloseDocWindow(m_scratch);
        m_scratch = nullptr;
        SetInvalid();
        return;
    }
    m_shape = m_scratch->GetMainPage();
    CreateGenericShape(m_shape, shape, qk::MatrixTemplate3D<double>());

    // The preview is drawn at the target's scale and origin.
    m_shape->ChangeScale(target->GetScale()->scale);
    const Page* main = document->GetMainPage();
    Point origin = main->GetScale()->documentOrigin;
    // On a page other than the main one, the origin is shifted by the place where that page's own
    // zero falls in the main page's coordinates.
    if (target != main) {
        const DocScale& own = *target->GetScale();
        const DocScale& mainScale = *main->GetScale();
        origin.x -= mainScale.CurToInternXCoord(own.InternToLCurXCoord(0));
        origin.y -= mainScale.CurToInternYCoord(own.InternToLCurYCoord(0));
    }
    m_shape->GetScale()->documentOrigin = origin;
    m_shape->GetScale()->currentOrigin = main->GetScale()->currentOrigin;

    m_shape->AllObjects().ValidateAllObjects();
    // The rectangle is read after validation. Its centre becomes m_a, the point that will sit on
    // the click, and m_b lies one bond length from it along y, the segment that a drag stretches
    // and turns.
    const qk::RectTemplate<double> r = m_shape->AllObjects().GetObjectsRect();
    m_a = {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0};
    m_b = {m_a.x, m_a.y + BondLengthOf(m_shape), 0};

    Cursor_SetCursor(kShapeCursor);
    // The tracker starts as if the Option key were up; the loop reports the first change.
    m_option = false;
    gFixedLen = SavedFixedLength();
    gFixedAng = SavedFixedAngle();
}

GenericShapeTracker::~GenericShapeTracker() { CloseScratch(); }

// The pointers are cleared so that a second call does nothing: FinishTracking calls this and so
// does the destructor.
void GenericShapeTracker::CloseScratch()
{
    if (m_scratch != nullptr)
        CloseDocWindow(m_scratch);
    m_scratch = nullptr;
    m_shape = nullptr;
}

// True only when the Option key changed; the other modifiers have no effect on this tool.
bool GenericShapeTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    const bool changed = option != m_option;
    m_option = option;
    ApplyOptionToFixedGeometry(option, SavedFixedLength(), SavedFixedAngle());
    return changed;
}

// Every call records its result in m_last, which FinishTracking uses, so the shape is placed
// exactly where the last preview put it.
GenericShapeTracker::Point GenericShapeTracker::ConstrainedPoint()
{
    Point p = GetCurrentPoint();
    if (gFixedLen || gFixedAng) {
        double length = Distance(m_a, m_b);
        p = FixedAngleScale(p, GetStartPoint(), length);
    }
    m_last = p;
    return p;
}

// The zone is a square around the click, not a circle. With a preference of 5 and a page scale of
// 2, the point must be less than 10 away in both x and y.
bool GenericShapeTracker::WithinTolerance(const Point& p) const
{
    const double tol = ZvServices::Preferences()->GetPrefInteger("tolerance") * m_target->GetScale()->scale;
    const Point& click = GetStartPoint();
    return std::fabs(p.x - click.x) < tol && std::fabs(p.y - click.y) < tol;
}

void GenericShapeTracker::OnMouseMove()
{
    if (m_shape == nullptr)
        return;
    const Point p = ConstrainedPoint();
    const Point& click = GetStartPoint();
    // Coming back to the click hides the figures but still counts as a move, so releasing here
    // uses m_last and places nothing.
    if (WithinTolerance(p)) {
        MouseSelectionTrackingStatistics::SClear(true);
        m_moved = true;
        return;
    }
    CwPortBase* port = GetPort();
    if (port == nullptr)
        return;
    const ClipRegionRestore clip(port);
    const qk::RectTemplate<long> pane = m_target->GetCurRect();
    if (pane.right > pane.left && pane.bottom > pane.top)
        port->SetClipRect(pane);

    const qk::MatrixTemplate2D<double> m = SegmentMatrix(m_a, m_b, click, p);
    const double reference = Distance(m_a, m_b);
    // The mapped point starts out beside m_a rather than at m_b, so the angle shown is how far the
    // drawing has turned: it is a quarter turn away from the direction of the drag.
    MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(click, MapPoint2D(m, {m_a.x + reference, m_a.y, 0}));

    const UndoDisabler noUndo(m_scratch);
    // The same segments with their roles swapped undo m. The scratch objects are moved, drawn and
    // moved back in each call, so every preview starts from the same geometry.
    const qk::MatrixTemplate2D<double> back = SegmentMatrix(click, p, m_a, m_b);
    std::vector<ZVObject*> objects(m_shape->GetObjects().begin(), m_shape->GetObjects().end());
    for (ZVObject* object : objects)
        object->Transform(m);
    CwPortBase* scratchPort = m_shape->GetPort();
    CwPortBase* parent = port->GetParentPort();
    if (scratchPort != nullptr)
        port->SetParentPort(scratchPort);
    for (ZVObject* object : objects) {
        if (!object->WillDraw())
            continue;
        // Bounds are read while the objects are transformed, so they cover what is drawn now. With
        // a tolerance of 3, each side grows by 6 before joining the dirty area.
        qk::RectTemplate<double> bounds = object->GetBounds();
        const double grow = 2 * object->GetInternTolerance();
        bounds.top -= grow;
        bounds.left -= grow;
        bounds.bottom += grow;
        bounds.right += grow;
        DirtyRect() = DirtyRect() | bounds;
        object->Draw(port, nullptr);
    }
    // The port belongs to the target's window, so its own parent is put back before returning.
    port->SetParentPort(parent);
    for (ZVObject* object : objects)
        object->Transform(back);
    m_moved = true;
}

std::int16_t GenericShapeTracker::FinishTracking()
{
    std::int16_t result = kNothingPlaced;
    // Without any mouse move m_last is still the click itself, so the current point is constrained
    // here instead.
    const Point p = m_moved ? m_last : ConstrainedPoint();
    if (m_shape != nullptr && !WithinTolerance(p)) {
        DocScale* scale = m_shape->GetScale();
        const double current = scale->scale;
        // With a saved scale of 2, a current scale of 4 and a saved origin of 100, the origin is
        // set to 50 before ChangeScale is called. The current scale has to be read before that
        // call.
        scale->documentOrigin.x = m_savedScale.documentOrigin.x * m_savedScale.scale / current;
        scale->documentOrigin.y = m_savedScale.documentOrigin.y * m_savedScale.scale / current;
        scale->documentOrigin.z = m_savedScale.documentOrigin.z * m_savedScale.scale / current;
        m_shape->ChangeScale(m_savedScale.scale);
        CreateGenericShape2D(m_target, m_shape, SegmentMatrix(m_a, m_b, GetStartPoint(), p));
        result = 0;
    }
    CloseScratch();
    return result;
}

// ---- the tool's entry ----

std::shared_ptr<TrackingHandlerBase> TrackGenericShapeTool(Page* page, const Point& point, bool stillDown)
{
    if (page == nullptr)
        return {};
    Document* document = page->GetDocument();
    // Declared before the shape document and so destroyed after it: the list is still off when
    // that document closes.
    const NoRecentFiles noRecent;
    const std::shared_ptr<FileReference> file = GetGenericShapeFile();
    if (!file) {
        ShowAlert(kNoShapeFileAlert, document);
        return {};
    }
    CwFile shapeFile(file);
    shapeFile.GuessFileType();
    // This has to be asked before opening, because afterwards the file would always have a
    // document.
    const bool alreadyOpen = FileToDocument(shapeFile) != nullptr;
    Document* opened = nullptr;
    if (App_OpenDocument(&opened, &shapeFile, kDocViewHidden, shapeFile.type) != 0 || opened == nullptr) {
        ShowAlert(kShapeFileFailedAlert, document);
        return {};
    }
    const ShapeDocument shape(opened, !alreadyOpen);
    Page* shapePage = shape.Get()->GetMainPage();
    if (shapePage == nullptr || shapePage->GetObjects().empty())
        return {};
    if (document != nullptr)
        document->NewObjects().clear();
    if (stillDown) {
        // The tracker copies the shape into its own scratch document, so it outlives the shape
        // document, which may close when this function returns.
        auto tracker = std::make_shared<GenericShapeTracker>(page, point, shapePage);
        if (tracker->ScratchPage() == nullptr)
            return {};
        return tracker;
    }
    // Without a drag the shape is placed at once, and the empty result means there is nothing to
    // track.
    qk::MatrixTemplate3D<double> m;
    if (!GenericShapeClickMatrix(shapePage->AllObjects().GetObjectsRect(), BondLengthOf(page), point, m))
        return {};
    CreateGenericShape(page, shapePage, m);
    return {};
}
