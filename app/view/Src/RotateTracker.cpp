// Turning and mirroring the selection: the flip commands, rotation by an angle, the upright
// atom labels afterwards, and the tracker that turns the selection by dragging its handle.

#include "ToolTrackersB.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CwDocument.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "DragTrackers.h"
#include "EnableVisitor.h"
#include "InputPolling.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace {

constexpr std::int16_t kOptionKey = 11;
constexpr std::int16_t kCommandKey = 17;
constexpr std::int32_t kFlipUndoLabel = 218;
constexpr std::int32_t kUndoLabelRotate = 219;
// Repeat turns the selection again by the last angle.
constexpr CommandNumber kRotateFakeCommand = 707;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

using Matrix = qk::MatrixTemplate2D<double>;

// The turn by t about (x, y): to the origin, turned, back.
Matrix RotationAbout(double t, double x, double y)
{
    // The centre is the fixed point of this matrix: a point goes to (a·px + c·py + e, b·px + d·py
    // + f), and e and f are chosen so that (x, y) comes back as itself. A quarter turn about (10,
    // 0) gives e = 10 and f = -10, so (12, 0) lands on (10, 2).
    Matrix m;
    const double c = std::cos(t);
    const double s = std::sin(t);
    m.a = c;
    m.b = s;
    m.c = -s;
    m.d = c;
    m.e = -x * c + y * s + x;
    m.f = -x * s - y * c + y;
    return m;
}

Matrix Translation2D(double dx, double dy)
{
    // Two fields are set here, so the function relies on a default-constructed matrix being the
    // identity.
    Matrix m;
    m.e = dx;
    m.f = dy;
    return m;
}

// The selection's objects in stacking order, so that every run turns them the same way.
std::vector<ZVObject*> OrderedObjects(const ZvSelection& selection)
{
    // The result is a copy of the cached order, so callers can go on using the list while their
    // changes make the selection rebuild its cache. The pointers are borrowed.
    const ZVOrderedObjects& ordered = selection.RefreshCachedOrderedObjects();
    return std::vector<ZVObject*>(ordered.begin(), ordered.end());
}

void TransformAll(const std::vector<ZVObject*>& objects, const Matrix& m)
{
    // The list may have been taken before earlier steps changed the document, so objects deleted
    // since then are passed over.
    for (ZVObject* object : objects)
        if (!object->IsDeleted())
            object->Transform(m);
}

// The depth is left at 0; callers that turn or flip in depth fill in z themselves.
TrackPoint Centre(const qk::RectTemplate<double>& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0}; }

// The selected atoms with bonds leaving the selection.
std::vector<ZVAtom*> AtomsWithOutsideBonds(const ZvSelection& selection)
{
    // An atom is listed once however many of its bonds leave, so the size of the result counts
    // holding atoms and not bonds.
    std::vector<ZVAtom*> atoms;
    for (ZVAtom* atom : selection.RefreshCachedAtoms())
        if (!selection.ContainsAllBondsOfAtom(atom))
            atoms.push_back(atom);
    return atoms;
}

// One text's rotation before a turn.
class UndoRotateText : public UndoCommand {
public:
    // The angle is read at construction, so the command has to be created before the text gets its
    // new rotation.
    explicit UndoRotateText(ZVText* text)
        : UndoCommand(DocumentOf(text), kUndoLabelRotate)
        , m_text(text)
        , m_angle(static_cast<std::int16_t>(text->GetRotation()))
    {
    }
    void Perform() override
    {
        // The opposite command is recorded first, while the text still has its present angle;
        // after SetRotation it would store the angle being restored and redo would change nothing.
        m_text->UndoByObject(std::make_unique<UndoRotateText>(m_text));
        m_text->SetRotation(m_angle);
        m_text->Invalidate();
    }

private:
    ZVText* m_text;
    std::int16_t m_angle;
};

void RotateText(ZVText* text, double degrees)
{
    // Recorded ahead of SetRotation because the command reads the old angle from the text itself.
    text->UndoByObject(std::make_unique<UndoRotateText>(text));
    text->SetRotation(RotatedTextAngle(text->GetRotation(), degrees));
    text->Invalidate();
}

}  // namespace

// Adds the turn, drops the fraction towards zero and brings the sum into -180 to 180, both ends
// included. For example 170 turned by 30.7 gives 200.7, then 200, then -160.
int RotatedTextAngle(int old, double degrees)
{
    long angle = static_cast<long>(std::trunc(old + degrees));
    while (angle > 180)
        angle -= 360;
    while (angle < -180)
        angle += 360;
    return static_cast<int>(angle);
}

// Turns a raw drag angle in radians into one above -pi and up to pi, on request rounded to the
// nearest 15 degrees.
double RotationDragAngle(double raw, bool snap)
{
    double a = raw;
    if (snap) {
        constexpr double step = std::numbers::pi / 12;
        // Half a step is added away from zero before truncating, which rounds to the nearest step
        // alike for both directions. With 22.9 degrees the sum is 30.4, which holds two whole
        // steps, so the result is 30; -22.9 gives -30.
        a = std::trunc((a + (a >= 0 ? step / 2 : -step / 2)) / step) * step;
    }
    // The raw value is a difference of two atan2 results and can reach almost a full turn either
    // way. An angle of exactly -pi is turned into pi, so a half turn has a single form.
    while (a <= -std::numbers::pi)
        a += 2 * std::numbers::pi;
    while (a > std::numbers::pi)
        a -= 2 * std::numbers::pi;
    return a;
}

// Works in three passes: free texts, atom labels, object tags. Labels keep their angle unless the
// caller asks for them to turn, they are attached in several places, or their atom is a residue;
// tags turn regardless of rotateLabels.
void FixRotationOfLabels(const ZvSelection& selection, double degrees, bool rotateLabels)
{
    for (ZVObject* object : OrderedObjects(selection)) {
        auto* text = dynamic_cast<ZVText*>(object);
        // Atom labels and tags are left out here because the later passes deal with them; without
        // these tests a text could be turned twice.
        if (text != nullptr && text->GetLabelAtom() == nullptr && dynamic_cast<ZVObjectTag*>(text) == nullptr &&
            !text->IsAltGroup())
            RotateText(text, degrees);
    }
    for (ZVText* label : selection.RefreshCachedAtomLabels()) {
        const auto* atom = dynamic_cast<const ZVAtom*>(label->GetLabelAtom());
        if (rotateLabels || label->IsMultiAttached() || (atom != nullptr && atom->IsResidue()))
            RotateText(label, degrees);
    }
    for (ZVObject* object : selection.RefreshCachedAllSelectableObjects())
        if (auto* tag = dynamic_cast<ZVObjectTag*>(object))
            RotateText(tag, degrees);
}

// Turns the selection by an angle in degrees, with undo, and remembers the turn for Repeat. The
// tracker's final Apply comes through here too, so a drag can be repeated like a typed angle.
void PerformRotate(const ZvSelection& selection, double degrees, bool aboutCentre, bool rotateLabels,
                   bool useGivenCentre, const TrackPoint& given)
{
    // A zero angle or a selection without a page returns before the Repeat values are touched, so
    // the last real turn stays repeatable.
    if (degrees == 0)
        return;
    Page* page = selection.GetObjectsPage();
    if (page == nullptr)
        return;
    CommandHandler::SSetLastCommand(kRotateFakeCommand);
    gLastParam1 = degrees;
    // Both flags are packed into one number: 1 for rotateLabels plus 2 for aboutCentre, so 3 means
    // both and 2 means about the centre with upright labels. A centre given by the caller is not
    // recorded.
    gLastParam2 = static_cast<double>(rotateLabels) + 2.0 * static_cast<double>(aboutCentre);

    TrackPoint centre;
    // Bounds and holding atoms are taken while the objects are still in their old places, since
    // they decide the centre.
    const qk::RectTemplate<double> bounds = selection.GetAllSelectableObjectsRect();
    const std::vector<ZVAtom*> attached = AtomsWithOutsideBonds(selection);
    // The first case that fits wins: the given point, the page centre for an empty selection, a
    // lone label's atom, the single atom with bonds leaving the selection, then the middle or the
    // top left corner of the bounds. The holding atom comes ahead of the bounds so that it stays
    // put and its outside bonds keep their length.
    if (useGivenCentre)
        centre = given;
    else if (selection.RefreshCachedAllSelectableObjects().empty() && page->GetDocument() != nullptr)
        centre = Centre(page->GetDocument()->GetPageRect());
    else if (ZVAtom* label = aboutCentre ? selection.OneLabel() : nullptr)
        centre = label->GetPos();
    else if (attached.size() == 1)
        centre = attached.front()->GetPos();  // a fragment turns about the atom that holds it
    else if (aboutCentre)
        centre = Centre(bounds);
    else
        centre = {bounds.left, bounds.top, 0};

    if (Document* document = page->GetDocument())
        document->SetUndoLabel(kUndoLabelRotate);
    // The guard lives until the function returns, so the turn, the label angles and the final
    // invalidation all fall within it.
    UpdateDeferral deferred;
    TransformAll(OrderedObjects(selection), RotationAbout(degrees * kRadiansPerDegree, centre.x, centre.y));
    FixRotationOfLabels(selection, degrees, rotateLabels);
    if (Document* document = page->GetDocument())
        document->OffscreenInvalidate();
}

// Mirrors the selection, or gives it a half turn, about its centre; then, if one or two atoms hold
// it to the rest of the drawing, moves and turns it so that it fits back onto them. Commands
// outside 239 to 242 do nothing.
void Flip(const ZvSelection& selection, unsigned long command)
{
    if (command < 239 || command > 242)
        return;
    Page* page = selection.GetObjectsPage();
    if (page == nullptr)
        return;
    const bool vertical = command == 240 || command == 242;
    // The Option key makes 239 behave as 241 and 240 as 242. The key is read once, so the undo
    // label, the flip and the restacking agree.
    const bool halfTurn = command >= 241 || KB_TestKeyDown(kOptionKey);

    // The atoms that hold the selection to the rest, with their places before the flip.
    std::vector<std::pair<ZVAtom*, TrackPoint>> attachments;
    // Places are saved now because the flip moves these atoms, and the fitting at the end needs to
    // know where they were.
    for (ZVAtom* atom : AtomsWithOutsideBonds(selection))
        attachments.emplace_back(atom, atom->GetPos());
    // A selected bond with one selected end also holds the selection, though its selected atom may
    // have no unselected bond and so be missed by the loop above.
    for (ZVBond* bond : selection.RefreshCachedBonds()) {
        const bool begin = selection.Contains(bond->GetAtom1());
        const bool end = selection.Contains(bond->GetAtom2());
        if (begin != end) {
            ZVAtom* inner = begin ? bond->GetAtom1() : bond->GetAtom2();
            attachments.emplace_back(inner, inner->GetPos());
        }
    }

    Document* document = page->GetDocument();
    if (document != nullptr)
        document->SetUndoLabel(halfTurn ? kUndoLabelRotate : kFlipUndoLabel);

    const std::vector<ZVObject*> objects = OrderedObjects(selection);
    TrackPoint centre;
    if (!objects.empty()) {
        // The bounds must describe the present geometry, since this centre is also the target to
        // which the flipped selection is brought back.
        selection.ValidateAllObjects();
        centre = Centre(selection.GetAllSelectableObjectsRect());
        // The rectangle has no depth, so the mean z of the objects completes the centre. The
        // division is sound because the list is not empty in this branch.
        double z = 0;
        for (ZVObject* object : objects)
            z += object->GetPos().z;
        centre.z = z / static_cast<double>(objects.size());
    } else if (document != nullptr) {
        centre = Centre(document->GetPageRect());
    }
    ZVObjectSet<ZVObject*> moving(objects.begin(), objects.end());
    // Gathered before anything moves; UpdateCloseObjects gets the map at the very end, when the
    // objects have their final places.
    const CloseObjectMap close = FindCloseObjects(moving);
    if (objects.size() == 1 && dynamic_cast<ZVGraphicOrbital*>(objects.front()) != nullptr)
        centre = objects.front()->GetPos();

    for (ZVObject* object : objects)
        object->Flip(static_cast<FlipType>(vertical ? 1 : 0), centre, halfTurn);
    page->ModifiedLasso();

    // Texts may change their extent: the selection's centre stays where it was. The bounds are
    // those of the flipped geometry, not the cached one.
    selection.ValidateAllObjects();
    // The shift is the old centre minus the new one: with a centre x of 50 and new bounds from 44
    // to 60, the new middle is 52 and everything moves by -2.
    const qk::RectTemplate<double> after = selection.GetAllSelectableObjectsRect();
    TransformAll(objects,
                 Translation2D(centre.x - (after.left + after.right) / 2, centre.y - (after.top + after.bottom) / 2));

    // With three or more holding atoms a mirrored fragment cannot in general meet them all again,
    // so it stays centred where it was.
    if (attachments.size() == 1 || attachments.size() == 2) {
        ZVAtom* first = attachments.front().first;
        const TrackPoint p = attachments.front().second;
        const TrackPoint now = first->GetPos();
        // The first holding atom goes back to its old place p, which is then the pivot of the turn
        // below and is not moved by it.
        TransformAll(objects, Translation2D(p.x - now.x, p.y - now.y));
        double turn = 0;
        if (attachments.size() == 2) {
            const TrackPoint before2 = attachments[1].second;
            const TrackPoint now2 = attachments[1].first->GetPos();
            // The turn is the old direction from the pivot to the second atom minus the present
            // one. If that atom was to the right (0) and is now to the left (pi), the turn is -pi,
            // and it returns to its place as far as the flip kept the distance.
            turn = std::atan2(before2.y - p.y, before2.x - p.x) - std::atan2(now2.y - p.y, now2.x - p.x);
        } else {
            double sum = 0;
            int count = 0;
            for (ZVBond* bond : first->GetBonds()) {
                ZVAtom* other = bond->OtherAtom(first);
                // Bonds wholly inside the selection are skipped; what counts is the direction
                // towards the neighbours outside.
                if (other == nullptr || (selection.Contains(bond) && selection.Contains(other)))
                    continue;
                sum += std::atan2(other->GetPos().y - p.y, other->GetPos().x - p.x);
                ++count;
            }
            const double b = count != 0 ? sum / count : 0;
            // Here b is the direction towards the outside neighbours and c is where the mirror
            // sends it. For b = 30 degrees a horizontal flip gives c = 150 and a turn of -120, a
            // vertical one gives c = -30 and a turn of 60. Either way a direction v ends at 2b -
            // v, a mirror image across the line of b, so both commands give the same picture.
            const double c = vertical ? -b : std::numbers::pi - b;
            turn = b - c;
        }
        if (turn != 0)
            TransformAll(objects, RotationAbout(turn, p.x, p.y));
    }

    if (halfTurn) {
        // The stacking order of the selected objects is reversed among themselves.
        std::vector<ZVObject*> fromTop(objects.rbegin(), objects.rend());
        // From the lowest selected object upwards, everything is brought to the front in turn, and
        // each selected slot takes the next object from the reversed list. A stack A, s1, B, s2, C
        // becomes A, s2, B, s1, C: unselected objects keep their order, and those below the
        // selection are not touched.
        std::size_t next = 0;
        // A copy, because BringToFront changes the page's own order during the walk.
        const ZVOrderedObjects stack = page->GetObjects();
        bool started = false;
        for (ZVObject* object : stack) {
            const bool selected = moving.count(object) != 0;
            started = started || selected;
            if (!started)
                continue;
            if (!selected)
                object->BringToFront();
            else if (next < fromTop.size())
                fromTop[next++]->BringToFront();
        }
    }

    UpdateCloseObjects(close);
    page->SetTimeToCheckForErrors(true);
    page->ModifiedLasso();
}

// Fixes the centre and the starting direction of the drag. The modifier keys are read here for the
// first time and afterwards followed by KeyModifiersChanged.
RotationTracker2D::RotationTracker2D(const ZvSelection& selection, const Point& mouse, bool hasCentre,
                                     const Point& centre)
    : TrackingHandler(selection.GetObjectsPage(), mouse, true, false)
    , m_selection(selection)
    , m_rotateLabels(KB_TestKeyDown(kCommandKey))
    , m_snap(KB_TestKeyDown(kOptionKey))
    , m_oneLabel(selection.OneLabel())
    , m_hasCentre(hasCentre)
{
    ZVObjectSet<ZVBond*> moved;
    ZVObjectSet<ZVAtom*> atoms;
    // Of the three sets the joining bonds are kept; FinishTracking needs them. The other two are
    // dropped when the constructor ends.
    GetMovingAtomSets(selection, &moved, &m_joining, &atoms);
    m_tracked = OrderedObjects(selection);
    // A lone label would show no effect if it stayed upright, so turning labels is the default for
    // it.
    if (m_oneLabel != nullptr)
        m_rotateLabels = true;

    ZVAtom* inner = nullptr;
    // Stays true while the joining bonds all meet in the same selected atom. Without joining bonds
    // it starts false, and the centre falls through to the bounds.
    bool oneInner = !m_joining.empty();
    for (ZVBond* bond : m_joining) {
        ZVAtom* in = selection.Contains(bond->GetAtom1()) ? bond->GetAtom1() : bond->GetAtom2();
        oneInner = oneInner && (inner == nullptr || inner == in);
        inner = in;
    }
    if (hasCentre)
        m_centre = centre;
    else if (m_oneLabel != nullptr)
        m_centre = m_oneLabel->GetPos();
    else if (oneInner && inner != nullptr)
        m_centre = inner->GetPos();
    else
        m_centre = Centre(selection.GetAllSelectableObjectsRect());
    // The drag is measured from this direction, so pressing anywhere on the handle starts at an
    // angle of 0 and the selection does not jump.
    m_startAngle = std::atan2(mouse.y - m_centre.y, mouse.x - m_centre.x);
    const qk::RectTemplate<double> r = selection.GetActualObjectsRect();
    SetBlankingRect(r);
}

// The final call hands over to PerformRotate, with undo; the preview transforms, draws and
// restores. FixRotationOfLabels does not run in the preview.
void RotationTracker2D::Apply(double angle, bool preview)
{
    if (!preview) {
        // The angle is converted to degrees. Unless a centre was given, PerformRotate picks one by
        // its own list, so a change to the constructor's choice of centre has to be matched there.
        PerformRotate(m_selection, angle / kRadiansPerDegree, true, m_rotateLabels, m_hasCentre, m_centre);
        return;
    }
    // Shown on the real objects and turned back at once, recording nothing.
    std::map<ZVAtom*, Point> places;
    // Turning forth and back leaves small rounding errors, which would add up over the many moves
    // of a drag; the saved places remove them for atoms.
    for (ZVAtom* atom : m_selection.RefreshCachedAtoms())
        places.emplace(atom, atom->GetPos());
    // Must stand before the first transformation and last until the atoms are back, or the preview
    // would leave undo records.
    UndoDisabler quiet(GetDocument());
    TransformAll(m_tracked, RotationAbout(angle, m_centre.x, m_centre.y));
    if (CwPortBase* port = GetPort())
        for (ZVObject* object : m_tracked)
            if (object->WillDraw()) {
                object->Draw(port, nullptr);
                DirtyRect() = qk::operator|(DirtyRect(), object->GetBounds());
            }
    // The opposite angle about the same centre undoes the turn for objects that are not atoms; the
    // loop after it then sets the atoms exactly.
    TransformAll(m_tracked, RotationAbout(-angle, m_centre.x, m_centre.y));
    for (const auto& [atom, place] : places)
        atom->SetPos(place);
}

void RotationTracker2D::OnMouseMove()
{
    const Point m = GetCurrentPoint();
    // The angle is taken from the start of the drag and not from the last move, so nothing
    // accumulates and the last value is the one FinishTracking applies.
    m_angle = RotationDragAngle(std::atan2(m.y - m_centre.y, m.x - m_centre.x) - m_startAngle, m_snap);
    Apply(m_angle, true);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f\xA1", m_angle / kRadiansPerDegree);
    // Read after Apply, which has widened the rectangle to the objects just drawn; the angle is
    // shown at its top right corner.
    const Rect& drawn = DirtyRect();
    DrawTextLabel(text, {drawn.right, drawn.top, 0}, 0);
}

// The result tells whether either choice changed. The snap setting takes effect at the next
// OnMouseMove, the label setting when the final turn is made.
bool RotationTracker2D::KeyModifiersChanged(bool command, bool option, bool, bool)
{
    // For a lone label, whose default is to turn, the Command key has the opposite meaning and
    // keeps it upright.
    const bool labels = m_oneLabel != nullptr ? !command : command;
    const bool changed = labels != m_rotateLabels || option != m_snap;
    m_rotateLabels = labels;
    m_snap = option;
    return changed;
}

std::int16_t RotationTracker2D::FinishTracking()
{
    // A drag that ends at 0 records no undo step, but the preview may still be on the screen, so
    // the view is invalidated.
    if (m_angle == 0) {
        if (Document* document = GetDocument())
            document->OffscreenInvalidate();
        return 0;
    }
    Apply(m_angle, false);
    GetPage()->ModifiedLasso();
    // One end of these bonds moved while the other stayed, so they are told of the change even
    // though they need not belong to the selection.
    for (ZVBond* bond : m_joining) {
        bond->Modified();
        bond->ChemistryChanged();
    }
    return 0;
}

TrackerHandle TrackRotate(const ZvSelection& selection, const TrackPoint& mouse, bool hasCentre,
                          const TrackPoint& centre)
{
    return std::make_shared<RotationTracker2D>(selection, mouse, hasCentre, centre);
}

namespace {

constexpr std::int32_t kUndoLabelMoveCentroid = 273;
constexpr std::int16_t kShiftKey = 19;

// A move of the rotation centre; undone (and redone) it leaves no centre set.
class UndoMoveCentroid : public UndoCommand {
public:
    explicit UndoMoveCentroid(Page* page)
        : UndoCommand(page->GetDocument(), kUndoLabelMoveCentroid)
        , m_page(page)
    {
    }
    void Perform() override
    {
        // An equal command is recorded before the centre changes, which is what makes redo
        // possible.
        UndoByObject(std::make_unique<UndoMoveCentroid>(m_page));
        m_page->LassoedOnly().SetCentroid(m_point);
    }

private:
    Page* m_page;
    // Nothing in the class changes this value, so Perform sets the origin as the centre.
    TrackPoint m_point{0, 0, 0};
};

using Matrix3D = qk::MatrixTemplate3D<double>;

// The translation sits in the last row: points are row vectors, and in a chain of *= the factors
// act in the order they are written.
Matrix3D Translation3D(const TrackPoint& t)
{
    Matrix3D m;
    m.m[3][0] = t.x;
    m.m[3][1] = t.y;
    m.m[3][2] = t.z;
    return m;
}

// The orthonormal change of coordinates that takes the direction onto the z axis.
Matrix3D CoordConvert(const TrackPoint& d)
{
    Matrix3D m;
    const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // With no direction, or one already along positive z, the identity serves. The negative z
    // direction goes through the full calculation, since its axis has to be reversed.
    if (l == 0 || (d.x == 0 && d.y == 0 && d.z > 0))
        return m;
    const TrackPoint z(d.x / l, d.y / l, d.z / l);
    // Any unit vector across z, then the third by the cross product.
    TrackPoint x = std::fabs(z.x) < 0.9 ? TrackPoint(1, 0, 0) : TrackPoint(0, 1, 0);
    const double dot = x.x * z.x + x.y * z.y + x.z * z.z;
    // Removes the part of x along z, leaving a vector at right angles to it. The 0.9 limit keeps
    // the starting vector well away from z, so the remaining length is never near 0 and the
    // division below is sound.
    x = TrackPoint(x.x - dot * z.x, x.y - dot * z.y, x.z - dot * z.z);
    const double xl = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
    x = TrackPoint(x.x / xl, x.y / xl, x.z / xl);
    const TrackPoint y(z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x);
    // Row vectors: the new coordinates are the dot products with x, y and z.
    const TrackPoint axes[3] = {x, y, z};
    for (int col = 0; col < 3; ++col) {
        m.m[0][col] = axes[col].x;
        m.m[1][col] = axes[col].y;
        m.m[2][col] = axes[col].z;
    }
    return m;
}

// Stands in for the inverse, which holds because CoordConvert returns an orthonormal matrix
// without translation; it would be wrong for a general matrix.
Matrix3D Transposed(const Matrix3D& a)
{
    Matrix3D t;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t.m[r][c] = a.m[c][r];
    return t;
}

// Every object turns with the matrix, atoms to their new places.
void TransformAll3D(const std::vector<ZVObject*>& objects, const Matrix3D& m)
{
    for (ZVObject* object : objects) {
        if (object->IsDeleted())
            continue;
        object->Transform(m);
    }
}

}  // namespace

// Moves p1 to the origin, takes the axis onto z, turns about z, and undoes the first two steps in
// reverse order. For an axis along positive z and a quarter turn, p1 + (1, 0, 0) goes to p1 + (0,
// 1, 0). If the two points coincide, the turn is about the z direction through p1.
Matrix3D RotationAboutAxis(const TrackPoint& p1, const TrackPoint& p2, double angle)
{
    Matrix3D m;
    if (angle == 0)
        return m;
    const Matrix3D change = CoordConvert(p2 - p1);
    Matrix3D turn;
    turn.m[0][0] = std::cos(angle);
    turn.m[0][1] = std::sin(angle);
    turn.m[1][0] = -std::sin(angle);
    turn.m[1][1] = std::cos(angle);
    m = Translation3D(TrackPoint(-p1.x, -p1.y, -p1.z));
    m *= change;
    m *= turn;
    m *= Transposed(change);
    m *= Translation3D(p1);
    return m;
}

CentroidTracker::CentroidTracker(Page* page, const Point& point)
    : TrackingHandler(page, point, true, false)
{
}

// The centre follows the pointer but snaps to the position of an atom beneath it. With nothing
// under the pointer the cast yields null and the pointer's own place is used.
void CentroidTracker::OnMouseMove()
{
    Page* page = GetPage();
    ZVObject* under = page->FindObject(GetCurrentPoint(), nullptr);
    if (Document* document = page->GetDocument())
        document->UndoByObject(std::make_unique<UndoMoveCentroid>(page));
    auto* atom = dynamic_cast<ZVAtom*>(under);
    page->LassoedOnly().SetCentroid(atom != nullptr ? atom->GetPos() : GetCurrentPoint());
    page->ModifiedLasso();
}

std::int16_t CentroidTracker::FinishTracking()
{
    GetPage()->InvalLasso();
    return 0;
}

TrackerHandle TrackCentroid(Page* page, const TrackPoint& mouse)
{
    return std::make_shared<CentroidTracker>(page, mouse);
}

// Finds the one bond about which the selection can twist against the rest, or null if there is
// none or the choice is ambiguous.
ZVBond* FindAxisBond(const ZvSelection& selection)
{
    if (selection.ContainsAllObjects())
        return nullptr;
    // A set, because both ends of a bond can propose it and that must count as one candidate.
    ZVObjectSet<ZVBond*> candidates;
    for (ZVAtom* atom : selection.RefreshCachedAtoms()) {
        std::vector<ZVBond*> outside;
        std::vector<ZVBond*> inside;
        for (ZVBond* bond : atom->GetBonds())
            (selection.Contains(bond) ? inside : outside).push_back(bond);
        // A single outside bond is the link to the rest and so the axis. An atom with several
        // outside bonds is itself fixed by them, so its one selected bond becomes the axis
        // instead.
        if (outside.size() == 1)
            candidates.insert(outside.front());
        else if (outside.size() >= 2 && inside.size() == 1)
            candidates.insert(inside.front());
    }
    for (ZVBond* bond : selection.RefreshCachedBonds())
        if (!selection.Contains(bond->GetAtom1()) || !selection.Contains(bond->GetAtom2()))
            candidates.insert(bond);
    if (candidates.size() != 1)
        return nullptr;
    ZVBond* bond = *candidates.begin();
    // Counts what is selected besides the bond and its ends. Two atoms and their bond give 3 - 3 =
    // 0 and no axis, since turning them about their own line would move nothing.
    long rest = static_cast<long>(selection.RefreshCachedObjects().size());
    for (const ZVObject* part : {static_cast<const ZVObject*>(bond), static_cast<const ZVObject*>(bond->GetAtom1()),
                                 static_cast<const ZVObject*>(bond->GetAtom2())})
        if (selection.Contains(part))
            --rest;
    return rest > 0 ? bond : nullptr;
}

// Chooses the centre, and an axis if there is one, then sorts the objects into those that
// transform and those that merely change place.
RotationTracker3D::RotationTracker3D(const ZvSelection& selection, const Point& mouse)
    : TrackingHandler(selection.GetObjectsPage(), mouse, true, false)
    , m_selection(selection)
{
    ZVObjectSet<ZVBond*> moved;
    ZVObjectSet<ZVBond*> joining;
    ZVObjectSet<ZVAtom*> atoms;
    GetMovingAtomSets(selection, &moved, &joining, &atoms);
    m_tracked = OrderedObjects(selection);
    // Atoms that move along without being selected are added, so they are transformed and drawn
    // with the others.
    for (ZVAtom* atom : atoms)
        if (std::find(m_tracked.begin(), m_tracked.end(), atom) == m_tracked.end())
            m_tracked.push_back(atom);
    if (m_tracked.empty())
        return;
    if (ZVAtom* label = selection.OneLabel()) {
        m_centre = label->GetPos();
    } else if (ZVBond* axis = FindAxisBond(selection)) {
        const Point a = axis->GetAtom1()->GetPos();
        const Point b = axis->GetAtom2()->GetPos();
        m_axis = b - a;
        // The direction of the axis on the page; OnMouseMove subtracts it to find how far the
        // pointer moves across the axis.
        m_axisAngle = std::atan2(m_axis.y, m_axis.x);
        m_centre = (a + b) * 0.5;
        if (std::find(m_tracked.begin(), m_tracked.end(), axis) == m_tracked.end())
            m_tracked.push_back(axis);
    } else if (m_tracked.size() == 1 && !m_tracked.front()->CanRotate3D()) {
        // With the object's own place as the centre, an object that cannot turn in depth stays
        // where it is.
        m_centre = m_tracked.front()->GetPos();
    } else {
        m_centre = Centre(selection.GetAllSelectableObjectsRect());
        double low = 0;
        double high = 0;
        bool first = true;
        for (ZVObject* object : m_tracked) {
            const double z = object->GetPos().z;
            // The first object sets both limits. Starting from 0 would draw the range towards the
            // page plane: depths 10 and 14 must give 12, not 7.
            low = first ? z : std::min(low, z);
            high = first ? z : std::max(high, z);
            first = false;
        }
        m_centre.z = (low + high) / 2;
    }
    // What cannot turn in depth follows the turn without turning; groups have no place of their
    // own, their members turn.
    for (auto it = m_tracked.begin(); it != m_tracked.end();)
        if (dynamic_cast<ZVGroupLikeThing*>(*it) != nullptr) {
            it = m_tracked.erase(it);
        } else if (!(*it)->CanRotate3D() && dynamic_cast<ZVAtom*>(*it) == nullptr &&
                   dynamic_cast<ZVBond*>(*it) == nullptr) {
            // The start place is stored because Apply computes each new position from it, and the
            // object leaves m_tracked so that it is not transformed as well.
            m_fixedShape.emplace_back(*it, (*it)->GetPos());
            it = m_tracked.erase(it);
        } else {
            ++it;
        }
    SetBlankingRect(selection.GetActualObjectsRect());
}

// Takes the centre to the origin, turns there and moves back. It is rebuilt from the accumulated
// angles on each call.
Matrix3D RotationTracker3D::GetMatrix() const
{
    Matrix3D m = Translation3D(TrackPoint(-m_centre.x, -m_centre.y, -m_centre.z));
    // A nonzero axis is the sign that FindAxisBond found a bond. Then m_a alone counts; the axis
    // may start at the origin because the centre is the bond's midpoint.
    if (m_axis.x != 0 || m_axis.y != 0 || m_axis.z != 0) {
        m *= RotationAboutAxis({0, 0, 0}, m_axis, m_a);
    } else {
        Matrix3D aboutX;
        aboutX.m[1][1] = std::cos(m_a);
        aboutX.m[1][2] = std::sin(m_a);
        aboutX.m[2][1] = -std::sin(m_a);
        aboutX.m[2][2] = std::cos(m_a);
        Matrix3D aboutY;
        aboutY.m[0][0] = std::cos(m_b);
        aboutY.m[0][2] = -std::sin(m_b);
        aboutY.m[2][0] = std::sin(m_b);
        aboutY.m[2][2] = std::cos(m_b);
        // Shift limits the turn to whichever of the two angles is larger. The key is read at each
        // call, so its state when the drag finishes decides the final result.
        if (KB_TestKeyDown(kShiftKey))
            m *= std::fabs(m_a) > std::fabs(m_b) ? aboutX : aboutY;
        else {
            m *= aboutX;
            m *= aboutY;
        }
    }
    m *= Translation3D(m_centre);
    return m;
}

// With draw set, the atoms are left in their turned places and the caller must put them back;
// OnMouseMove does this before the next call, which would otherwise turn them further.
void RotationTracker3D::Apply(const Matrix3D& m, bool draw)
{
    if (!draw) {
        TransformAll3D(m_tracked, m);
    } else {
        // The preview moves atoms only, which it can put back exactly; bonds follow them.
        for (ZVObject* object : m_tracked)
            if (auto* atom = dynamic_cast<ZVAtom*>(object))
                atom->SetPos(m * atom->GetPos());
    }
    // Computed from the stored start and not the present place, so repeated calls do not add up.
    for (const auto& [object, start] : m_fixedShape)
        object->SetPos(m * start);
    if (!draw)
        return;
    if (CwPortBase* port = GetPort())
        for (ZVObject* object : m_tracked)
            if (object->WillDraw()) {
                object->Draw(port, nullptr);
                DirtyRect() = qk::operator|(DirtyRect(), object->GetBounds());
            }
}

// Adds the latest pointer step to the two angles, then shows the whole turn from the start state.
void RotationTracker3D::OnMouseMove()
{
    const Point d = GetCurrentPoint() - GetPreviousPoint();
    double t = std::atan2(d.y, d.x);
    const double s = std::hypot(d.x, d.y);
    if (m_axis.x != 0 || m_axis.y != 0 || m_axis.z != 0)
        t -= m_axisAngle;
    // Without an axis this is 0.001 radian per unit of movement: a step of (30, 40) adds 0.04 to
    // m_a and takes 0.03 from m_b. With an axis, t is relative to it, so movement across the bond
    // feeds m_a and movement along it goes to m_b, which GetMatrix then ignores.
    m_a += std::sin(t) * s * 0.001;
    m_b += std::cos(t) * s * -0.001;
    // Shown on the real objects from the start state and put back at once, recording nothing.
    std::map<ZVObject*, Point> places;
    for (ZVObject* object : m_tracked)
        if (dynamic_cast<ZVAtom*>(object) != nullptr)
            places.emplace(object, object->GetPos());
    for (const auto& [object, start] : m_fixedShape)
        places.emplace(object, object->GetPos());
    // Covers the restoring loop as well, so neither the preview nor its removal is recorded.
    UndoDisabler quiet(GetDocument());
    Apply(GetMatrix(), true);
    for (const auto& [object, place] : places)
        object->SetPos(place);
}

std::int16_t RotationTracker3D::FinishTracking()
{
    Document* document = GetDocument();
    if (m_a == 0 && m_b == 0) {
        if (document != nullptr)
            document->OffscreenInvalidate();
        return 0;
    }
    if (document != nullptr)
        document->SetUndoLabel(kUndoLabelRotate);
    // The previews have put everything back, so the accumulated matrix is applied once to the
    // start state, this time with undo active.
    Apply(GetMatrix(), false);
    GetPage()->ModifiedLasso();
    return 0;
}

TrackerHandle TrackRotate3D(const ZvSelection& selection, const TrackPoint& mouse)
{
    return std::make_shared<RotationTracker3D>(selection, mouse);
}

// Combines the general status passed in as shared with the selection's own abilities. A status
// that is not one of the enabled kinds is returned unchanged, and a lone label cannot be flipped.
int FlippableStatus(const ZvSelection& selection, int shared)
{
    if (shared != kEnabled && shared != kEnabledUncached)
        return shared;
    const ZVObjectSet<ZVObject*>& selectable = selection.RefreshCachedAllSelectableObjects();
    if (selectable.empty() || selection.OneLabel() != nullptr)
        return kDisabled;
    if (selectable.size() == 1)
        return (*selectable.begin())->CanFlip() ? shared : kDisabled;
    return selection.CanRotate() ? shared : kDisabled;
}

// Applies the ordinary flip test, then disables the vertical commands when the selection hangs on
// one or two connections.
int VerticalFlippableStatus(const ZvSelection& selection, int shared)
{
    const int status = FlippableStatus(selection, shared);
    if (status != kEnabled && status != kEnabledUncached)
        return status;
    if (selection.RefreshCachedObjects().empty())
        return kEnabled;
    const auto held = [](const ZVObject* object) {
        return object->IsAnythingLassoed() || object->GetNumSubselected() > 0;
    };
    int connections = 0;
    for (const ZVAtom* atom : selection.RefreshCachedAtoms()) {
        int outside = 0;
        // Counting stops at 3 for an atom, because the answer depends on the total being 1 or 2
        // and more makes no difference.
        for (const ZVBond* bond : atom->GetBonds())
            if (!held(bond) && ++outside == 3)
                break;
        connections += outside;
    }
    for (const ZVBond* bond : selection.RefreshCachedBonds())
        if (held(bond->GetAtom1()) != held(bond->GetAtom2()))
            ++connections;
    // Joined by one or two connections, the re-attachment makes it the horizontal flip.
    return connections == 1 || connections == 2 ? kDisabled : kEnabled;
}

namespace {

// Null when there is no visitor, no document or no selection; both callers treat that as disabled.
const ZvSelection* VisitedSelection(EnableVisitor* visitor)
{
    Document* document = visitor != nullptr ? visitor->GetDocument() : nullptr;
    return document != nullptr ? document->LassoedOnly() : nullptr;
}

EnableStatus EnableIfFlippableSelection(EnableVisitor* visitor)
{
    const ZvSelection* selection = VisitedSelection(visitor);
    if (selection == nullptr)
        return kDisabled;
    return FlippableStatus(*selection, ZvServices::Selection()->EnableIfSelection(visitor));
}

EnableStatus EnableIfVerticalFlippableSelection(EnableVisitor* visitor)
{
    const ZvSelection* selection = VisitedSelection(visitor);
    if (selection == nullptr)
        return kDisabled;
    return VerticalFlippableStatus(*selection, ZvServices::Selection()->EnableIfSelection(visitor));
}

void FlipCommand(const ZvSelection& selection, CommandNumber command) { Flip(selection, command); }

}  // namespace

void RegisterFlipCommands()
{
    CommandStash& stash = CommandStash::Instance();
    stash.Add(EnableIfFlippableSelection);
    stash.Add(EnableIfVerticalFlippableSelection);
    // The numbers have to match those Flip tests: from 241 on it is a half turn, and the even ones
    // are vertical.
    const struct {
        CommandNumber number;
        const char* name;
        EnableCallback enable;
    } rows[] = {
        {239, "flipObjectsHorizontal", EnableIfFlippableSelection},
        {240, "flipObjectsVertical", EnableIfVerticalFlippableSelection},
        {241, "rotateObjects180Horizontal", EnableIfFlippableSelection},
        {242, "rotateObjects180Vertical", EnableIfVerticalFlippableSelection},
    };
    for (const auto& row : rows)
        if (stash.GetHandler(row.number) == nullptr)
            stash.Add(row.number, row.name,
                      new VoidCommandHandlerWhichobjCmd(row.number, row.name, FlipCommand, row.enable, nullptr));
}
