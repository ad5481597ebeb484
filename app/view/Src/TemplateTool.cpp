/*
 * Places copies of the selected template page into a drawing page: by a click on an atom or empty
 * spot, by fusing onto a bond, or by dragging from an atom. The three routes differ in how they
 * build a transform in the template's coordinates; CreateTemplate then does the copying, moving,
 * joining and restyling. GetIndexAtom and GetIndexBond pick the part of the template that is laid
 * on the target, and OverlaySegments turns two segments into a transform. A drag keeps its state
 * in TemplateTracker, which recomputes the transform on mouse moves and places the copy when
 * tracking finishes.
 */
#include "TemplateTool.h"

#include "CwAlert.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "InputPolling.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "StructureJoin.h"
#include "StructureMoves.h"
#include "ToolState.h"
#include "ToolTrackersB.h"
#include "TrackingStatistics.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Id of the alert AlertNoTemplate shows; it keeps the last value given to SetNoTemplateReason.
std::int16_t lNoTemplateReason = 666;

std::int16_t SetNoTemplateReason(std::int16_t id)
{
    lNoTemplateReason = id;
    return id;
}

namespace {

using Point = ZVObject::Point;
using Matrix3D = qk::MatrixTemplate3D<double>;

constexpr std::int16_t kOptionKey = 11;
constexpr std::int16_t kNoIndexAtom = 665;
constexpr std::int16_t kTemplateAddedNothing = 601;

// Null when there is no template document or the index is negative or past the last page.
// documentOut is written in those cases too, so it can be set while the result is null.
Page* SelectedTemplatePage(Document** documentOut = nullptr)
{
    Document* document = ZvServices::Templates()->GetSelectedTemplateDocument();
    const std::int16_t index = ZvServices::Templates()->GetSelectedTemplateIndex();
    if (documentOut != nullptr)
        *documentOut = document;
    if (document == nullptr || index < 0)
        return nullptr;
    const std::vector<Page*> pages = document->GetPages();
    return static_cast<std::size_t>(index) < pages.size() ? pages[static_cast<std::size_t>(index)] : nullptr;
}

bool HasObjects(const Page* page) { return page != nullptr && !page->GetObjects().empty(); }

void Alert(short kind, std::int16_t id)
{
    const std::string none[4];
    ZvServices::Platform()->StringAlert(kind, id, nullptr, none);
}

void AlertNoTemplate() { Alert(1, lNoTemplateReason); }

std::vector<ZVAtom*> AtomsOf(const Page& page)
{
    std::vector<ZVAtom*> atoms;
    for (ZVObject* object : page.GetObjects())
        if (auto* atom = dynamic_cast<ZVAtom*>(object); atom != nullptr && !atom->IsDeleted())
            atoms.push_back(atom);
    return atoms;
}

// Tests only the first end: an atom that is at neither end gets GetAtom1 back, so the caller must
// pass an end of the bond.
ZVAtom* OtherEnd(const ZVBond* bond, const ZVAtom* atom)
{
    return bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
}

// Reads the turn, in radians, from the first row of the matrix. A uniform scale cancels out: a
// first row starting (0, 2) gives pi/2 just as (0, 1) does.
double AngleOf(const Matrix3D& m) { return std::atan2(m.m[0][1], m.m[0][0]); }

// The median bond length of the template page, else its document's bond length.
double TemplateMedian(const Page& templatePage)
{
    // The result can still be 0 when both sources give 0, so callers test it before dividing.
    double median = templatePage.AllObjects().FindMedianBond();
    if (median == 0)
        median = PageBondLength(templatePage);
    return median;
}

Point Centre(const qk::RectTemplate<double>& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2, 0); }

// The union of the bounds of the objects (the structures and groups holding them add nothing).
qk::RectTemplate<double> ObjectsRect(const ZVObjectSet<ZVObject*>& objects)
{
    ZVObjectSet<ZVObject*> drawn;
    for (ZVObject* object : objects)
        if (dynamic_cast<ZVGroupLikeThing*>(object) == nullptr)
            drawn.insert(object);
    return drawn.GetRect();
}

qk::RectTemplate<double> ObjectsRect(const Page& page)
{
    return ObjectsRect(ZVObjectSet<ZVObject*>(page.GetObjects().begin(), page.GetObjects().end()));
}

}  // namespace

// Finds the leftmost bonded atom, the smaller y deciding between equal x. The first atom on the
// page starts as the candidate without a bond test, so a page of unbonded atoms still yields its
// first one. Null means the page has no live atoms.
ZVAtom* GetIndexAtom(const Page& page)
{
    const std::vector<ZVAtom*> atoms = AtomsOf(page);
    if (atoms.empty())
        return nullptr;
    ZVAtom* index = atoms.front();
    for (std::size_t k = 1; k < atoms.size(); ++k) {
        ZVAtom* atom = atoms[k];
        if (atom->GetBonds().empty())
            continue;
        const Point p = atom->GetPos(), q = index->GetPos();
        if (p.x < q.x || (p.x == q.x && p.y < q.y))
            index = atom;
    }
    return index;
}

// Gives the segment a-b of the template that is laid on a bond or a drag. Without atoms it is one
// bond length along y from the centre of the drawing. With an unbonded index atom only a is
// written and b keeps the caller's value, which is why callers preset b.
void GetIndexBond(const Page& page, Point& a, Point& b)
{
    ZVAtom* index = GetIndexAtom(page);
    if (index == nullptr) {
        a = Centre(ObjectsRect(page));
        b = a;
        b.y += PageBondLength(page);
        return;
    }
    a = index->GetPos();
    const auto& bonds = index->GetBonds();
    if (bonds.empty())
        return;
    if (bonds.size() == 1) {
        b = OtherEnd(bonds.front(), index)->GetPos();
        return;
    }
    // Slopes are compared by cross-multiplication, without division. (p, q) tracks the bond with
    // the largest dy/dx and (u, w) the one with the smallest; the starting values let the first
    // neighbour with positive dx win both tests.
    double p = 0, q = -1, u = 0, w = 1;
    for (const ZVBond* bond : bonds) {
        const Point n = OtherEnd(bond, index)->GetPos();
        const double dx = n.x - a.x, dy = n.y - a.y;
        // A vertical bond has no finite slope and is taken at once, ordered so that the segment
        // runs toward larger y.
        if (dx == 0) {
            if (dy > 0)
                b = n;
            else {
                b = a;
                a = n;
            }
            return;
        }
        if (p * dy > q * dx) {
            p = dx;
            q = dy;
            b = n;
        }
        if (w * dx > u * dy) {
            u = dx;
            w = dy;
        }
    }
    // Takes the smallest slope instead when it falls more steeply than the largest one rises. With
    // neighbours at (1, 0.5) and (1, -2) from the index atom, 2 > 0.5 holds, so the segment runs
    // from (1, -2) to the index atom, again toward larger y. b must take the index position before
    // a is overwritten.
    if (-(p * w) > q * u) {
        b = a;
        a = Point(a.x + u, a.y + w, a.z);
    }
}

// Either pointer may be null. Without a selected template page both outputs keep their old values,
// so the caller should preset them.
void GetTemplateCenter(Point* centre, double* median)
{
    Page* page = SelectedTemplatePage();
    if (page == nullptr)
        return;
    if (centre != nullptr)
        *centre = Centre(ObjectsRect(*page));
    if (median != nullptr)
        *median = TemplateMedian(*page);
}

// Tells on which side of the line from atom to other the remaining neighbours lie, as a signed
// count. With atom at (0, 0) and other at (1, 0), a neighbour at (0, 1) adds 1 and one at (0, -1)
// adds -1. A tie is broken by weighting each neighbour with its own bond count: 3 bonds against 1
// gives 2.
int NumClockwise(const ZVAtom& atom, const ZVAtom& other)
{
    const Point a = atom.GetPos(), o = other.GetPos();
    int sum = 0, weighted = 0;
    for (const ZVBond* bond : atom.GetBonds()) {
        const ZVAtom* n = OtherEnd(bond, &atom);
        if (n == &other)
            continue;
        const Point d = n->GetPos();
        // A neighbour exactly on the line makes both products equal and counts as +1.
        const int sign = (d.x - a.x) * (o.y - a.y) > (d.y - a.y) * (o.x - a.x) ? -1 : 1;
        sum += sign;
        weighted += sign * static_cast<int>(n->GetBonds().size());
    }
    return sum != 0 ? sum : weighted;
}

// Scales the fourth row, the translation, along with the rest, so the scaling is about the origin.
// Callers therefore move their pivot to the origin first.
void ScaleMatrix(Matrix3D& m, double factor)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            m.m[r][c] *= factor;
}

// Appends to m the steps that carry a1 onto b1 and the direction and length of a1-a2 onto those of
// b1-b2: shift to the origin, scale, shift to b1, turn about b1.
void OverlaySegments(Matrix3D& m, const Point& a1, const Point& a2, const Point& b1, const Point& b2)
{
    m *= qk::Translation3D<double>(-a1.x, -a1.y, -a1.z);
    const Point da = a2 - a1, db = b2 - b1;
    const double la = std::sqrt(da.x * da.x + da.y * da.y + da.z * da.z);
    const double lb = std::sqrt(db.x * db.x + db.y * db.y + db.z * db.z);
    // A segment of length 30 laid on one of length 15 scales by 0.5. When the first has no length
    // the factor is the second length itself, which avoids a division by zero.
    ScaleMatrix(m, la != 0 ? lb / la : lb);
    m *= qk::Translation3D<double>(b1.x, b1.y, b1.z);
    // A segment too short to normalise stays almost zero. With zero length the cross and dot
    // products vanish, the angle is 0 and only shift and scale remain.
    const Point u = la > 1e-10 ? da * (1 / la) : da;
    const Point v = lb > 1e-10 ? db * (1 / lb) : db;
    const Point axis(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
    // For segments in the drawing plane axis.z is the sine and the dot product the cosine, so the
    // angle is signed: from (1, 0) to (0, 1) it is pi/2.
    const double angle = std::atan2(axis.z, u.x * v.x + u.y * v.y + u.z * v.z);
    if (angle == 0)
        return;
    const double al = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Opposite directions have a zero cross product but an angle of pi, so they too must turn
    // about z; dividing the axis by its length would fail there.
    if (al < 1e-10 || (std::fabs(axis.x) < 1e-12 && std::fabs(axis.y) < 1e-12)) {
        // A flat drawing: the turn about the z axis through b1.
        m *= qk::Translation3D<double>(-b1.x, -b1.y, -b1.z);
        m *= qk::RotationZ3D<double>(angle);
        m *= qk::Translation3D<double>(b1.x, b1.y, b1.z);
        return;
    }
    m *= RotationAboutAxis(b1, b1 + axis * (1 / al), angle);
}

// The transform is expressed in the coordinates of the source page. A non-zero result is the
// status of ReadZVX; a write that yields no tree ends with 0 before anything is read into the
// target.
std::int16_t CreateTemplate(Page& source, Page& target, const Matrix3D& transform, bool rotateLabels)
{
    Document* document = target.GetDocument();
    target.NothingLassoed();
    if (document != nullptr)
        document->NewObjects().clear();
    // ReadZVX is asked only for a status, so the copy is found afterwards as the objects that are
    // not in this snapshot. It must be taken before the read.
    const ZVObjectSet<ZVObject*> before(target.GetObjects().begin(), target.GetObjects().end());
    ZVObjectSet<ZVText*> labelsBefore;
    for (ZVAtom* atom : AtomsOf(target))
        if (ZVText* label = atom->GetLabel())
            labelsBefore.insert(label);

    // An owned tree: the source may be the target, whose cached tree the read would outdate.
    std::unique_ptr<ZVXDocument> tree;
    if (WriteZVX(source.AllObjects(), tree, kZVXWriteSelection) != 0 || !tree)
        return 0;
    const std::int16_t status = ReadZVX(&target, tree.get(), kZVXReadInsert, kPasteKeepPosition, nullptr, {0, 0, 0});
    if (status != 0)
        return status;

    ZVObjectSet<ZVObject*> added;
    for (ZVObject* object : target.GetObjects())
        if (before.count(object) == 0)
            added.insert(object);
    if (!added.empty()) {
        // The reader places the copy in the target page's own frame; the transform is in the
        // source's, so the copy goes back onto the source's place first.
        const Point from = Centre(ObjectsRect(added));
        const Point to = Centre(ObjectsRect(source));
        // The shift comes first and the transform is multiplied on after it. A copy centred at
        // (100, 50) from a source centred at (40, 20) is first moved by (-60, -30).
        Matrix3D placed = qk::Translation3D<double>(to.x - from.x, to.y - from.y, 0);
        placed *= transform;
        MoveStructure(placed, added, true);
        const double angle = AngleOf(transform);
        // The transform's angle is in radians and is passed on in degrees, pi/2 becoming 90. An
        // unturned copy needs no label correction.
        if (angle != 0)
            FixRotationOfLabels(ZvSetSelection(&target, added, false), angle * 180 / std::numbers::pi, rotateLabels);
        // Joining follows the move, since only then does the copy lie where it meets the objects
        // of the target.
        JoinLassoedStructures(ZvSetSelection(&target, added, false), target.AllObjects());
    }

    const bool hideHydrogens = target.GetDrawSetting(kZVXProp_HideImplicitHydrogens).AsBool();
    const std::int16_t sourceFont = static_cast<std::int16_t>(source.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    const std::int16_t font = static_cast<std::int16_t>(target.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    const std::int16_t face = static_cast<std::int16_t>(target.GetDrawSetting(kZVXProp_LabelStyleFace).AsInt());
    const double size = target.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    for (ZVAtom* atom : AtomsOf(target)) {
        ZVText* label = atom->GetLabel();
        // Labels that were on the target before the read keep their styles.
        if (label == nullptr || labelsBefore.count(label) != 0)
            continue;
        if (hideHydrogens)
            label->SetDrawSetting(kZVXProp_HideImplicitHydrogens, ZVVariant(true));
        std::vector<CaptionStyleElement> styles = label->GetStyles();
        bool changed = false;
        // Only runs in the source page's label font are changed. With source font 3 and target
        // font 7, a run in 3 becomes 7 with the target's face and size, while a run in 12 stays as
        // it is.
        for (CaptionStyleElement& run : styles)
            if (run.font == sourceFont) {
                run.font = font;
                run.face = face;
                run.size = size;
                changed = true;
            }
        if (changed)
            label->SetStyles(styles);
    }
    // Copies marked deleted by now must not stretch the changed rectangle.
    ZVObjectSet<ZVObject*> live;
    for (ZVObject* object : added)
        if (!object->IsDeleted())
            live.insert(object);
    if (!live.empty())
        target.ModifiedRect(live.GetRect());
    if (!source.GetObjects().empty() && target.GetObjects().size() == before.size())
        Alert(0, kTemplateAddedNothing);
    return 0;
}

// Over an atom, the template's index atom lands on that atom and the template is turned away from
// its bonds. Elsewhere the centre of the template lands on the point. An empty template does
// nothing, without an alert.
std::int16_t DropTemplate(Page& page, const TrackPoint& point, bool command)
{
    Document* templateDocument = nullptr;
    Page* templatePage = SelectedTemplatePage(&templateDocument);
    if (templateDocument == nullptr || templatePage == nullptr) {
        AlertNoTemplate();
        return 0;
    }
    if (!HasObjects(templatePage))
        return 0;
    if (&page == templatePage &&
        ZvServices::Templates()->GetSelectedTemplateIndex() == templateDocument->GetActiveTemplateIndex()) {
        StringAlert(2, "A template cannot overwrite itself.", nullptr);
        return 0;
    }
    const double median = TemplateMedian(*templatePage);
    // Brings the template to the page's bond length: a median of 30 on a page with bonds of 15
    // gives 0.5.
    const double factor = median != 0 ? PageBondLength(page) / median : 1.0;
    Matrix3D t;
    if (ZVAtom* atom = page.FindZVAtom(point, nullptr)) {
        // Without atoms nothing can be attached to the clicked atom. The other branch needs only a
        // centre, so it has no such check.
        ZVAtom* index = GetIndexAtom(*templatePage);
        if (index == nullptr) {
            Alert(0, kNoIndexAtom);
            return 0;
        }
        const Point i = index->GetPos();
        t = qk::Translation3D<double>(-i.x, -i.y, -i.z);
        if (median != 0)
            ScaleMatrix(t, factor);
        if (!atom->GetBonds().empty() && !index->GetBonds().empty()) {
            // Adds the bond directions as unit vectors, so long bonds weigh no more than short
            // ones. Bonds of zero length are skipped to avoid a division by zero.
            auto unitSum = [](const ZVAtom& from) {
                Point s(0, 0, 0);
                const Point p = from.GetPos();
                for (const ZVBond* bond : from.GetBonds()) {
                    const Point d = OtherEnd(bond, &from)->GetPos() - p;
                    const double l = std::hypot(d.x, d.y);
                    if (l > 0)
                        s = s + Point(d.x / l, d.y / l, 0);
                }
                return s;
            };
            const Point s1 = unitSum(*index);
            // Negated, the sum points to the free side of the clicked atom. If its bond points to
            // (1, 0), s2 is (-1, 0); a template whose index bond also points to (1, 0) is then
            // turned by pi.
            const Point s2 = Point(0, 0, 0) - unitSum(*atom);
            // Bonds that cancel out, such as two in opposite directions, give no direction, and
            // the template keeps its drawn orientation.
            if ((s1.x != 0 || s1.y != 0) && (s2.x != 0 || s2.y != 0))
                t *= qk::RotationZ3D<double>(std::atan2(s2.y, s2.x) - std::atan2(s1.y, s1.x));
        }
        // This shift comes last because scaling and turning need the index atom at the origin.
        const Point target = atom->GetPos();
        t *= qk::Translation3D<double>(target.x, target.y, target.z);
    } else {
        const Point c = Centre(ObjectsRect(*templatePage));
        t = qk::Translation3D<double>(-c.x, -c.y, 0);
        if (median != 0)
            ScaleMatrix(t, factor);
        t *= qk::Translation3D<double>(point.x, point.y, 0);
    }
    return CreateTemplate(*templatePage, page, t, command);
}

// Lays the template's index segment on the bond, so the scale comes from the two segment lengths
// and not from the median. What is decided here is which way round the bond is taken, and with it
// the side the template falls on.
std::int16_t FuseTemplate(ZVBond& bond, bool command)
{
    Page* templatePage = SelectedTemplatePage();
    if (templatePage == nullptr) {
        AlertNoTemplate();
        return 0;
    }
    if (!HasObjects(templatePage) || bond.GetPage() == nullptr)
        return 0;
    Point a, b(0, 0, 0);
    GetIndexBond(*templatePage, a, b);
    ZVAtom* begin = bond.GetAtom1();
    ZVAtom* end = bond.GetAtom2();
    Point p1 = begin->GetPos(), p2 = end->GetPos();
    // Seen from opposite ends, the same side has opposite signs. For a bond from (0, 0) to (1, 0)
    // with neighbours at (0, 1) and (1, 1), ca is 1 and cb is -1, so there is no swap, and a
    // template lying at larger x than its downward-y index segment falls at negative y, away from
    // them.
    const int ca = NumClockwise(*begin, *end);
    const int cb = NumClockwise(*end, *begin);
    bool swap = false;
    // With no fuller side the order depends on position alone: a mostly horizontal bond runs from
    // smaller to larger x, any other from larger to smaller y.
    if (ca != cb)
        swap = ca < cb;
    else if (std::fabs(p2.x - p1.x) > std::fabs(p2.y - p1.y))
        swap = p1.x > p2.x;
    else
        swap = p1.y < p2.y;
    if (swap)
        std::swap(p1, p2);
    Matrix3D t;
    OverlaySegments(t, a, b, p1, p2);
    return CreateTemplate(*templatePage, *bond.GetPage(), t, command);
}

// ---- the drag ----

TemplateTracker::TemplateTracker(ZVAtom* start, Page* templatePage, bool created)
    : TrackingHandler(start->GetPage(), start->GetPos(), true, false)
    , m_start(start)
    , m_template(templatePage)
    , m_created(created)
{
    // Preset because GetIndexBond leaves b alone when the index atom has no bonds.
    m_b = Point(0, 0, 0);
    GetIndexBond(*m_template, m_a, m_b);
    m_median = TemplateMedian(*m_template);
    // A key already held when the drag starts is applied here, and a template without atoms starts
    // in the option state as well.
    if (KB_TestKeyDown(kOptionKey) || AtomsOf(*m_template).empty())
        KeyModifiersChanged(false, true, false, false);
}

TemplateTracker::~TemplateTracker()
{
    // The start atom may be gone from the page by now, hence the IsOnPage test before it is
    // cleaned up.
    try {
        if (m_created && GetPage() != nullptr && GetPage()->IsOnPage(m_start))
            GetPage()->CleanUpUnusedAtom(true, m_start);
    } catch (...) {
        // A destructor reports nothing: what is left is an atom the user can erase.
    }
}

// The fixed length and angle are derived from the saved settings on each call, so repeated calls
// do not build on one another. The result tells whether either key state differs from before.
bool TemplateTracker::KeyModifiersChanged(bool command, bool option, bool, bool)
{
    const bool changed = command != m_rotateLabels || option != m_option;
    m_rotateLabels = command;
    m_option = option;
    ApplyOptionToFixedGeometry(option, SavedFixedLength(), SavedFixedAngle());
    return changed;
}

// Snaps in order of priority: near the start atom the point becomes the start, otherwise fixed
// length or angle may apply, and an atom found at the result then overrides it.
TemplateTracker::Point TemplateTracker::ConstrainedCurrent()
{
    Page* page = GetPage();
    Point p = GetCurrentPoint();
    const Point start = m_start->GetPos();
    if (m_start->Near(p))
        p = start;
    else if (gFixedLen || gFixedAng) {
        // The fixed length is that of the index segment at page scale: a segment of 30 with a
        // median of 30 on a page with bonds of 15 gives 15.
        double length = std::hypot(m_b.x - m_a.x, m_b.y - m_a.y);
        if (m_median != 0)
            length *= PageBondLength(*page) / m_median;
        p = FixedAngleScale(p, start, length);
    }
    if (ZVAtom* atom = page->FindZVAtom(p, nullptr))
        p = atom->GetPos();
    // Stored as well as returned, because CurrentTransform reads GetCurrentPoint and takes no
    // point of its own.
    SetNewPoint(p);
    return p;
}

qk::MatrixTemplate3D<double> TemplateTracker::CurrentTransform() const
{
    Matrix3D m;
    OverlaySegments(m, m_a, m_b, m_start->GetPos(), GetCurrentPoint());
    return m;
}

void TemplateTracker::OnMouseMove()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    const Point p = ConstrainedCurrent();
    // m_end is null over empty space, which still counts as a valid end. Equal to m_start it means
    // the drag has not left the start, and then there is neither preview nor placement.
    m_end = page->FindZVAtom(p, nullptr);
    if (m_start->Near(p))
        m_end = m_start;
    CwPortBase* port = GetPort();
    if (m_end == m_start) {
        MouseSelectionTrackingStatistics::SClear(true);
    } else {
        const Matrix3D m = CurrentTransform();
        const double length = std::hypot(m_b.x - m_a.x, m_b.y - m_a.y);
        // The point lies one segment length along x from m_a, so its image shows the drag length
        // together with the angle by which the template is turned, not the direction of the drag.
        MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(m_start->GetPos(),
                                                                  m * Point(m_a.x + length, m_a.y, m_a.z));
        // The preview: the template's bonds where the drop would put them.
        const DocScale* scale = page->GetScale();
        for (ZVObject* object : m_template->GetObjects()) {
            auto* bond = dynamic_cast<ZVBond*>(object);
            if (bond == nullptr || bond->IsDeleted())
                continue;
            const Point q1 = m * bond->GetAtom1()->GetPos();
            const Point q2 = m * bond->GetAtom2()->GetPos();
            // RectTemplate is filled as top, left, bottom, right, so y comes before x. The
            // rectangle grows even without a port to draw on.
            DirtyRect() = qk::operator|(DirtyRect(),
                                        qk::RectTemplate<double>{std::min(q1.y, q2.y) - 1, std::min(q1.x, q2.x) - 1,
                                                                 std::max(q1.y, q2.y) + 1, std::max(q1.x, q2.x) + 1});
            if (port != nullptr && scale != nullptr) {
                port->MovePenAbs(static_cast<long>(scale->InternToCurXCoord(q1.x)),
                                 static_cast<long>(scale->InternToCurYCoord(q1.y)));
                port->DrawLineAbs(static_cast<long>(scale->InternToCurXCoord(q2.x)),
                                  static_cast<long>(scale->InternToCurYCoord(q2.y)));
            }
        }
    }
    if (auto highlighter = ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *page, port, nullptr)) {
        m_start->Hilite(*highlighter, -1);
        DirtyRect() = qk::operator|(DirtyRect(), m_start->GetHiliteRect(-1));
    }
}

// Nothing is placed when the pointer did not move or ended on the start atom. CurrentTransform
// uses the point last stored by OnMouseMove.
std::int16_t TemplateTracker::FinishTracking()
{
    Page* page = GetPage();
    if (page == nullptr || m_end == m_start || !Moved())
        return 0;
    const std::int16_t status = CreateTemplate(*m_template, *page, CurrentTransform(), m_rotateLabels);
    // Joining can take the start atom off the page, so it is passed on only if it is still there.
    CheckAttachments(page->IsOnPage(m_start) ? m_start : nullptr);
    return status;
}

// An empty handle means no drag starts. Only a missing template raises an alert; an empty template
// or an atom without a page is passed over silently.
TrackerHandle TrackTemplate(ZVAtom* atom, bool created)
{
    Page* templatePage = SelectedTemplatePage();
    if (templatePage == nullptr) {
        AlertNoTemplate();
        return {};
    }
    if (atom == nullptr || atom->GetPage() == nullptr || !HasObjects(templatePage))
        return {};
    return std::make_shared<TemplateTracker>(atom, templatePage, created);
}
