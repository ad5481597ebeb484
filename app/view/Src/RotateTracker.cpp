// Turning and mirroring the selection: the flip commands, rotation by an angle, the upright
// atom labels afterwards, and the tracker that turns the selection by dragging its handle.

#include "ToolTrackersB.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CwDocument.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "DragTrackers.h"
#include "InputPolling.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

namespace {

constexpr std::int16_t kOptionKey = 11;
constexpr std::int16_t kCommandKey = 17;
constexpr std::int32_t kUndoLabelFlip = 218;
constexpr std::int32_t kUndoLabelRotate = 219;
// Repeat turns the selection again by the last angle.
constexpr CommandNumber kFakeRotateCommand = 707;
constexpr double kDegree = std::numbers::pi / 180;

using Matrix = qk::MatrixTemplate2D<double>;

// The turn by t about (x, y): to the origin, turned, back.
Matrix RotationAbout(double t, double x, double y)
{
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
    Matrix m;
    m.e = dx;
    m.f = dy;
    return m;
}

// The selection's objects in stacking order, so that every run turns them the same way.
std::vector<ZVObject*> OrderedObjects(const ZvSelection& selection)
{
    const ZVOrderedObjects& ordered = selection.RefreshCachedOrderedObjects();
    return std::vector<ZVObject*>(ordered.begin(), ordered.end());
}

void TransformAll(const std::vector<ZVObject*>& objects, const Matrix& m)
{
    for (ZVObject* object : objects)
        if (!object->IsDeleted())
            object->Transform(m);
}

TrackPoint Centre(const qk::RectTemplate<double>& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0}; }

// The selected atoms with bonds leaving the selection.
std::vector<ZVAtom*> AtomsWithOutsideBonds(const ZvSelection& selection)
{
    std::vector<ZVAtom*> atoms;
    for (ZVAtom* atom : selection.RefreshCachedAtoms())
        if (!selection.ContainsAllBondsOfAtom(atom))
            atoms.push_back(atom);
    return atoms;
}

// One text's rotation before a turn.
class UndoRotateText : public UndoCommand {
public:
    explicit UndoRotateText(ZVText* text)
        : UndoCommand(DocumentOf(text), kUndoLabelRotate)
        , m_text(text)
        , m_angle(static_cast<std::int16_t>(text->GetRotation()))
    {
    }
    void Perform() override
    {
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
    text->UndoByObject(std::make_unique<UndoRotateText>(text));
    text->SetRotation(RotatedTextAngle(text->GetRotation(), degrees));
    text->Invalidate();
}

}  // namespace

int RotatedTextAngle(int old, double degrees)
{
    long angle = static_cast<long>(std::trunc(old + degrees));
    while (angle > 180)
        angle -= 360;
    while (angle < -180)
        angle += 360;
    return static_cast<int>(angle);
}

double RotationDragAngle(double raw, bool snap)
{
    double a = raw;
    if (snap) {
        constexpr double step = std::numbers::pi / 12;
        a = std::trunc((a + (a >= 0 ? step / 2 : -step / 2)) / step) * step;
    }
    while (a <= -std::numbers::pi)
        a += 2 * std::numbers::pi;
    while (a > std::numbers::pi)
        a -= 2 * std::numbers::pi;
    return a;
}

void FixRotationOfLabels(const ZvSelection& selection, double degrees, bool rotateLabels)
{
    for (ZVObject* object : OrderedObjects(selection)) {
        auto* text = dynamic_cast<ZVText*>(object);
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

void PerformRotate(const ZvSelection& selection, double degrees, bool aboutCentre, bool rotateLabels,
                   bool useGivenCentre, const TrackPoint& given)
{
    if (degrees == 0)
        return;
    Page* page = selection.GetObjectsPage();
    if (page == nullptr)
        return;
    CommandHandler::SSetLastCommand(kFakeRotateCommand);
    gLastParam1 = degrees;
    gLastParam2 = static_cast<double>(rotateLabels) + 2.0 * static_cast<double>(aboutCentre);

    TrackPoint centre;
    const qk::RectTemplate<double> bounds = selection.GetAllSelectableObjectsRect();
    const std::vector<ZVAtom*> attached = AtomsWithOutsideBonds(selection);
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
    UpdateDeferral deferred;
    TransformAll(OrderedObjects(selection), RotationAbout(degrees * kDegree, centre.x, centre.y));
    FixRotationOfLabels(selection, degrees, rotateLabels);
    if (Document* document = page->GetDocument())
        document->OffscreenInvalidate();
}

void Flip(const ZvSelection& selection, unsigned long command)
{
    if (command < 239 || command > 242)
        return;
    Page* page = selection.GetObjectsPage();
    if (page == nullptr)
        return;
    const bool vertical = command == 240 || command == 242;
    const bool halfTurn = command >= 241 || KB_TestKeyDown(kOptionKey);

    // The atoms that hold the selection to the rest, with their places before the flip.
    std::vector<std::pair<ZVAtom*, TrackPoint>> attachments;
    for (ZVAtom* atom : AtomsWithOutsideBonds(selection))
        attachments.emplace_back(atom, atom->GetPos());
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
        document->SetUndoLabel(halfTurn ? kUndoLabelRotate : kUndoLabelFlip);

    const std::vector<ZVObject*> objects = OrderedObjects(selection);
    TrackPoint centre;
    if (!objects.empty()) {
        selection.ValidateAllObjects();
        centre = Centre(selection.GetAllSelectableObjectsRect());
        double z = 0;
        for (ZVObject* object : objects)
            z += object->GetPos().z;
        centre.z = z / static_cast<double>(objects.size());
    } else if (document != nullptr) {
        centre = Centre(document->GetPageRect());
    }
    ZVObjectSet<ZVObject*> moving(objects.begin(), objects.end());
    const CloseObjectMap close = FindCloseObjects(moving);
    if (objects.size() == 1 && dynamic_cast<ZVGraphicOrbital*>(objects.front()) != nullptr)
        centre = objects.front()->GetPos();

    for (ZVObject* object : objects)
        object->Flip(static_cast<FlipType>(vertical ? 1 : 0), centre, halfTurn);
    page->ModifiedLasso();

    // Texts may change their extent: the selection's centre stays where it was. The bounds are
    // those of the flipped geometry, not the cached one.
    selection.ValidateAllObjects();
    const qk::RectTemplate<double> after = selection.GetAllSelectableObjectsRect();
    TransformAll(objects,
                 Translation2D(centre.x - (after.left + after.right) / 2, centre.y - (after.top + after.bottom) / 2));

    if (attachments.size() == 1 || attachments.size() == 2) {
        ZVAtom* first = attachments.front().first;
        const TrackPoint p = attachments.front().second;
        const TrackPoint now = first->GetPos();
        TransformAll(objects, Translation2D(p.x - now.x, p.y - now.y));
        double turn = 0;
        if (attachments.size() == 2) {
            const TrackPoint before2 = attachments[1].second;
            const TrackPoint now2 = attachments[1].first->GetPos();
            turn = std::atan2(before2.y - p.y, before2.x - p.x) - std::atan2(now2.y - p.y, now2.x - p.x);
        } else {
            double sum = 0;
            int count = 0;
            for (ZVBond* bond : first->GetBonds()) {
                ZVAtom* other = bond->OtherAtom(first);
                if (other == nullptr || (selection.Contains(bond) && selection.Contains(other)))
                    continue;
                sum += std::atan2(other->GetPos().y - p.y, other->GetPos().x - p.x);
                ++count;
            }
            const double b = count != 0 ? sum / count : 0;
            const double c = vertical ? -b : std::numbers::pi - b;
            turn = b - c;
        }
        if (turn != 0)
            TransformAll(objects, RotationAbout(turn, p.x, p.y));
    }

    if (halfTurn) {
        // The stacking order of the selected objects is reversed among themselves.
        std::vector<ZVObject*> fromTop(objects.rbegin(), objects.rend());
        std::size_t next = 0;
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
    GetMovingAtomSets(selection, &moved, &m_joining, &atoms);
    m_tracked = OrderedObjects(selection);
    if (m_oneLabel != nullptr)
        m_rotateLabels = true;

    ZVAtom* inner = nullptr;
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
    m_startAngle = std::atan2(mouse.y - m_centre.y, mouse.x - m_centre.x);
    const qk::RectTemplate<double> r = selection.GetActualObjectsRect();
    SetBlankingRect(r);
}

void RotationTracker2D::Apply(double angle, bool preview)
{
    if (!preview) {
        PerformRotate(m_selection, angle / kDegree, true, m_rotateLabels, m_hasCentre, m_centre);
        return;
    }
    // Shown on the real objects and turned back at once, recording nothing.
    std::map<ZVAtom*, Point> places;
    for (ZVAtom* atom : m_selection.RefreshCachedAtoms())
        places.emplace(atom, atom->GetPos());
    UndoDisabler quiet(GetDocument());
    TransformAll(m_tracked, RotationAbout(angle, m_centre.x, m_centre.y));
    if (CwPortBase* port = GetPort())
        for (ZVObject* object : m_tracked)
            if (object->WillDraw()) {
                object->Draw(port, nullptr);
                DirtyRect() = qk::operator|(DirtyRect(), object->GetBounds());
            }
    TransformAll(m_tracked, RotationAbout(-angle, m_centre.x, m_centre.y));
    for (const auto& [atom, place] : places)
        atom->SetPos(place);
}

void RotationTracker2D::OnMouseMove()
{
    const Point m = GetCurrentPoint();
    m_angle = RotationDragAngle(std::atan2(m.y - m_centre.y, m.x - m_centre.x) - m_startAngle, m_snap);
    Apply(m_angle, true);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f\xA1", m_angle / kDegree);
    const Rect& drawn = DirtyRect();
    DrawTextLabel(text, {drawn.right, drawn.top, 0}, 0);
}

bool RotationTracker2D::KeyModifiersChanged(bool command, bool option, bool, bool)
{
    const bool labels = m_oneLabel != nullptr ? !command : command;
    const bool changed = labels != m_rotateLabels || option != m_snap;
    m_rotateLabels = labels;
    m_snap = option;
    return changed;
}

std::int16_t RotationTracker2D::FinishTracking()
{
    if (m_angle == 0) {
        if (Document* document = GetDocument())
            document->OffscreenInvalidate();
        return 0;
    }
    Apply(m_angle, false);
    GetPage()->ModifiedLasso();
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
