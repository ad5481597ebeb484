// The nine add3DProperty commands: each turns the selection, in the order it was selected, into
// a geometry object or a constraint, asking for a value where one is needed.

#include "GeometryDialogs.h"

#include "GeometryObjects.h"

#include "CommandStash.h"
#include "CwAlert.h"
#include "EnableVisitor.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvSelection.h"

#include <algorithm>

namespace {

// Prompts of the value and deviation dialogs.
constexpr std::int16_t kLineDeviationPrompt = 97;
constexpr std::int16_t kPlaneDeviationPrompt = 98;
// DoMakePoint picks between these two: the first when its list holds no normal, the second when it
// holds one.
constexpr std::int16_t kPointBetweenPrompt = 100;
constexpr std::int16_t kPointAlongNormalPrompt = 101;

// Colour components run up to 65535. Centroids are drawn in magenta, lines and normals in blue,
// planes in red.
const ZVColor kFeatureMagenta(RGBColor{65535, 0, 65535});
const ZVColor kBlue(RGBColor{0, 0, 65535});
const ZVColor kRed(RGBColor{65535, 0, 0});

void Alert() { PlayMacAlertSound(0); }

// These tests go by dynamic_cast, so a null pointer answers false and an object of a derived class
// also answers for its base.
bool IsNormal(const ZVObject* o) { return dynamic_cast<const ZVGeometryNormalFromPointPlane*>(o) != nullptr; }
bool IsLine(const ZVObject* o) { return dynamic_cast<const ZVGeometryLine*>(o) != nullptr; }
bool IsPlane(const ZVObject* o) { return dynamic_cast<const ZVGeometryPlane*>(o) != nullptr; }
bool IsPoint(const ZVObject* o) { return dynamic_cast<const ZVGeometryPoint*>(o) != nullptr; }

// The selection's atoms, then the selected geometry objects the command takes, in the order they
// were selected (objects selected in one stroke keep the order they were collected in).
template <class Takes>
std::vector<ZVObject*> BasisList(const ZvSelection& selection, Takes takes)
{
    std::vector<ZVObject*> list;
    for (ZVAtom* atom : selection.RefreshCachedAtoms())
        list.push_back(atom);
    for (ZVGeometry* geometry : selection.RefreshCachedGeometries())
        if (takes(geometry))
            list.push_back(geometry);
    // Atoms go in ahead of geometries, and the stable sort keeps that order among equal times. For
    // example, an atom of time 5 and a plane of time 3 come out as plane, atom, while with equal
    // times the atom stays first.
    std::stable_sort(list.begin(), list.end(),
                     [](const ZVObject* a, const ZVObject* b) { return a->GetLassoTime() < b->GetLassoTime(); });
    return list;
}

bool PointOrNormal(const ZVObject* o) { return IsPoint(o) || IsNormal(o); }

// The common ending of the commands that make a geometry object at once.
ZVGeometry* MakeAtOnce(Page* page, const std::vector<ZVObject*>& basis, ZVXGeometricFeature feature,
                       const ZVColor& color, bool lassoed)
{
    // The null return is passed on to the caller, and nothing else has been changed by then.
    ZVGeometry* made = page->MakeZVGeometry(feature, -1);
    if (made == nullptr)
        return nullptr;
    BasisOf(made)->AddBasisObjects(basis);
    MoveGeometryBehindBasisObjs(made, basis);
    made->SetColor(color);
    // The new object takes over the selected state that TakeSelection saved before clearing the
    // page, so the caller has to run that first and hand its result in here.
    if (lassoed)
        made->SetLassoed(true);
    if (made->IsAnythingLassoed())
        page->ModifiedLasso();
    return made;
}

// Remembers whether the first object is selected, then clears the page's selection.
bool TakeSelection(Page* page, const std::vector<ZVObject*>& basis)
{
    // Must be read before NothingLassoed, which clears the very state being asked for. An empty
    // list counts as not selected.
    const bool lassoed = !basis.empty() && basis.front()->IsAnythingLassoed();
    page->NothingLassoed();
    return lassoed;
}

// The allowed deviation of a line or plane fitted through more points than it needs: the
// deviation dialog's initial value.
void GiveInitialDeviation(ZVGeometry* fitted, std::int16_t prompt)
{
    // The dialog is constructed only to work out its starting deviation; it is not run here, so
    // the user sees no prompt. The fitted object must already have its basis.
    GeometryDeviationDialog dialog(fitted, Rsrc_GetString(prompt, "", "", "", ""));
    fitted->SetRelationValue(dialog.GetDeviation());
    fitted->Invalidate();
}

struct Shape {
    int points = 0;
    int lines = 0;
    int planes = 0;
};

Shape ShapeOfList(const std::vector<ZVObject*>& list)
{
    Shape s;
    for (const ZVObject* o : list) {
        if (IsLine(o))
            ++s.lines;
        else if (IsPlane(o))
            ++s.planes;
        else
            ++s.points;
    }
    return s;
}

// ---- enable callbacks ----

struct Counts {
    int points = 0;
    int lines = 0;
    int normals = 0;
    int planes = 0;
};

// Without a visitor all counts stay zero, which none of the rules below accepts, so the command is
// disabled.
Counts CountsOf(EnableVisitor* visitor)
{
    Counts c;
    if (visitor != nullptr)
        visitor->GetGeometryData(c.points, c.lines, c.normals, c.planes);
    return c;
}

EnableStatus EnableIfPoints2Lines0Planes0OrPoints1Lines1Normals1Planes0(EnableVisitor* v)
{
    const Counts c = CountsOf(v);
    return EnableIf3DPoint(c.points, c.lines, c.normals, c.planes);
}
EnableStatus EnableIfMultiplePointsSelected(EnableVisitor* v) { return EnableIf3DCentroidOrLine(CountsOf(v).points); }
EnableStatus EnableIfPoints1Lines0Planes1(EnableVisitor* v)
{
    const Counts c = CountsOf(v);
    return EnableIf3DNormal(c.points, c.lines, c.planes);
}
EnableStatus EnableIfPointsGreater2Lines0OrPoints1Lines1(EnableVisitor* v)
{
    const Counts c = CountsOf(v);
    return EnableIf3DPlane(c.points, c.lines);
}
// Starts from the rule for a normal, one point and one plane, and adds the case of two points. The
// test runs through the visitor, and its status 1 or 4 is handed back unchanged; any other status
// is returned only when the two-point case fails as well.
EnableStatus EnableIf3DDistanceOK(EnableVisitor* v)
{
    const EnableStatus plane = v != nullptr ? v->TestCallback(EnableIfPoints1Lines0Planes1) : kDisabled;
    if (plane == 1 || plane == 4)
        return plane;
    const Counts c = CountsOf(v);
    if (c.points == 2 && c.lines == 0 && c.planes == 0)
        return kEnabled;
    return plane;
}
EnableStatus EnableIfPoints3Lines0Planes0(EnableVisitor* v)
{
    const Counts c = CountsOf(v);
    return EnableIf3DAngle(c.points, c.lines, c.planes);
}
EnableStatus EnableIfPoints4Lines0Planes0OrPoints0Lines2Planes0OrPoints0Lines0Planes2(EnableVisitor* v)
{
    const Counts c = CountsOf(v);
    return EnableIf3DDihedral(c.points, c.lines, c.planes);
}
EnableStatus EnableIfAPointSelected(EnableVisitor* v) { return CountsOf(v).points >= 1 ? kEnabled : kDisabled; }

}  // namespace

// ---- the rules ----

int EnableIf3DPoint(int points, int lines, int normals, int planes)
{
    const bool between = points == 2 && lines == 0 && planes == 0;
    const bool along = points == 1 && lines == 1 && normals == 1 && planes == 0;
    return between || along ? kEnabled : kDisabled;
}

int EnableIf3DCentroidOrLine(int points) { return points >= 2 ? kEnabled : kDisabled; }

int EnableIf3DNormal(int points, int lines, int planes)
{
    return points == 1 && lines == 0 && planes == 1 ? kEnabled : kDisabled;
}

// Three or more points without a line, or exactly one point with one line. Two points and a line
// fail both cases.
int EnableIf3DPlane(int points, int lines)
{
    return (points >= 3 && lines == 0) || (points == 1 && lines == 1) ? kEnabled : kDisabled;
}

int EnableIf3DDistance(int points, int lines, int planes)
{
    if (EnableIf3DNormal(points, lines, planes) == kEnabled)
        return kEnabled;
    return points == 2 && lines == 0 && planes == 0 ? kEnabled : kDisabled;
}

int EnableIf3DAngle(int points, int lines, int planes)
{
    return points == 3 && lines == 0 && planes == 0 ? kEnabled : kDisabled;
}

// Accepts four points, two lines or two planes, each with nothing else of the other kinds. One
// line with one plane is refused.
int EnableIf3DDihedral(int points, int lines, int planes)
{
    const bool chain = points == 4 && lines == 0 && planes == 0;
    const bool twoLines = points == 0 && lines == 2 && planes == 0;
    const bool twoPlanes = points == 0 && lines == 0 && planes == 2;
    return chain || twoLines || twoPlanes ? kEnabled : kDisabled;
}

// ---- the bodies ----

void DoMakePoint(const ZvSelection& selection)
{
    const std::vector<ZVObject*> list = BasisList(selection, PointOrNormal);
    // The list holds just points and normals, so with two entries a count of 0 means two points
    // and 1 means a point and a normal. The count also selects the prompt and is passed on to the
    // dialog.
    const auto normals = std::count_if(list.begin(), list.end(), IsNormal);
    Page* page = selection.GetObjectsPage();
    if (list.size() != 2 || normals > 1 || page == nullptr) {
        Alert();
        return;
    }
    const std::string prompt =
        Rsrc_GetString(normals == 1 ? kPointAlongNormalPrompt : kPointBetweenPrompt, "", "", "", "");
    GeometryValueDialog dialog(page, list, static_cast<int>(normals), prompt);
    dialog.DoModal(nullptr);
}

void DoMakeCentroid(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    const std::vector<ZVObject*> list = BasisList(selection, IsPoint);
    if (list.empty() || page == nullptr) {
        Alert();
        return;
    }
    // The rectangle has to be taken while the objects are still selected, since TakeSelection
    // clears the selection; it is reported as modified once the centroid exists.
    const ZVObject::Rect lasso = page->LassoedOnly().GetLassoRect();
    const bool lassoed = TakeSelection(page, list);
    MakeAtOnce(page, list, kZVXGeometricFeature_CentroidFromPoints, kFeatureMagenta, lassoed);
    page->ModifiedRect(lasso);
}

void DoMakeLine(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    const std::vector<ZVObject*> list = BasisList(selection, IsPoint);
    if (list.size() < 2 || page == nullptr) {
        Alert();
        return;
    }
    const bool lassoed = TakeSelection(page, list);
    ZVGeometry* line = MakeAtOnce(page, list, kZVXGeometricFeature_LineFromPoints, kBlue, lassoed);
    // Two points fix a line exactly, so a deviation is set only from the third point on, when the
    // line has to be fitted.
    if (line != nullptr && list.size() >= 3)
        GiveInitialDeviation(line, kLineDeviationPrompt);
}

void DoMakeNormal(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    const std::vector<ZVObject*> list =
        BasisList(selection, [](const ZVObject* o) { return IsPoint(o) || IsPlane(o); });
    // Two entries of which exactly one is a plane leave exactly one point, in either order.
    if (list.size() != 2 || std::count_if(list.begin(), list.end(), IsPlane) != 1 || page == nullptr) {
        Alert();
        return;
    }
    const bool lassoed = TakeSelection(page, list);
    MakeAtOnce(page, list, kZVXGeometricFeature_NormalFromPointPlane, kBlue, lassoed);
}

void DoMakePlane(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    const std::vector<ZVObject*> list = BasisList(selection, [](const ZVObject* o) { return IsPoint(o) || IsLine(o); });
    if (page == nullptr) {
        Alert();
        return;
    }
    const auto lines = std::count_if(list.begin(), list.end(), IsLine);
    const bool lassoed = TakeSelection(page, list);
    ZVGeometry* plane = nullptr;
    if (lines == 1 && list.size() == 2)
        plane = MakeAtOnce(page, list, kZVXGeometricFeature_PlaneFromPointLine, kRed, lassoed);
    else if (lines == 0 && list.size() >= 3)
        plane = MakeAtOnce(page, list, kZVXGeometricFeature_PlaneFromPoints, kRed, lassoed);
    // Reached with null both when the list has neither accepted shape and when the page could not
    // make the object, so one alert serves both.
    if (plane == nullptr) {
        Alert();
        return;
    }
    // Three points fix a plane exactly, and the point and line case has two entries, so only a fit
    // through four or more points gets a deviation.
    if (list.size() >= 4)
        GiveInitialDeviation(plane, kPlaneDeviationPrompt);
    plane->Invalidate();
}

void DoMakeDistance(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    // Takes every selected geometry, so an object of an unsuitable kind or an extra one makes the
    // shape test fail instead of being left out unnoticed.
    const std::vector<ZVObject*> list = BasisList(selection, [](const ZVObject*) { return true; });
    const Shape s = ShapeOfList(list);
    const bool fits = (s.points == 2 && s.lines == 0 && s.planes == 0) ||
        (s.points == 1 && s.lines == 1 && s.planes == 0) || (s.points == 1 && s.lines == 0 && s.planes == 1);
    if (!fits || page == nullptr) {
        Alert();
        return;
    }
    ConstraintDistanceDialog(page, list).CreateDistance();
}

// Serves both the angle and the dihedral command. Which constraint results depends on the shape of
// the list, not on the command chosen.
void DoMakeAngle(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    std::vector<ZVObject*> list = BasisList(selection, [](const ZVObject*) { return true; });
    const Shape s = ShapeOfList(list);
    const bool fits = (s.points == 3 && s.lines == 0 && s.planes == 0) ||
        (s.points == 0 && s.lines == 2 && s.planes == 0) || (s.points == 0 && s.lines == 0 && s.planes == 2) ||
        (s.points == 4 && s.lines == 0 && s.planes == 0);
    if (!fits || page == nullptr) {
        Alert();
        return;
    }
    // The result can be ignored: on failure the list is untouched and the selection order stands.
    // For two lines or two planes s.points is 0, so there are no atoms to reorder.
    TryToOrderLinearlyBondedAtoms(list, s.points);
    ConstraintAngleDialog(page, list).CreateAngle();
}

void DoMakeExclusion(const ZvSelection& selection)
{
    Page* page = selection.GetObjectsPage();
    const std::vector<ZVObject*> list = BasisList(selection, IsPoint);
    if (list.empty() || page == nullptr) {
        Alert();
        return;
    }
    ConstraintExclusionDialog(page, list).CreateExclusion();
}

// Puts the first n entries into bonded order, from one end of the chain to the other. The list
// changes only on success; a branch, a ring, a gap or an entry that is no atom gives false.
bool TryToOrderLinearlyBondedAtoms(std::vector<ZVObject*>& list, int n)
{
    if (n < 0 || static_cast<std::size_t>(n) > list.size())
        return false;
    // Differing times mean that the user picked the objects one after another, and that deliberate
    // order must not be overridden. Only objects selected in one stroke may be rearranged.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i - 1]->GetLassoTime() != list[i]->GetLassoTime())
            return false;
    std::vector<ZVAtom*> atoms;
    for (int i = 0; i < n; ++i) {
        auto* atom = dynamic_cast<ZVAtom*>(list[static_cast<std::size_t>(i)]);
        if (atom == nullptr)
            return false;
        atoms.push_back(atom);
    }
    const auto neighbour = [](const ZVBond* bond, const ZVAtom* atom) {
        return bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
    };
    // Fills position p with a fitting atom from those not yet placed. With the chain A-B-C listed
    // as B, A, C, B is passed over at p = 0 because two neighbours are still unplaced; A has one
    // and is swapped to the front. At p = 1, B follows A and has only C ahead, giving A, B, C. The
    // last position needs no search, as the atom before it has that one as its single unplaced
    // neighbour.
    for (int p = 0; p + 1 < n; ++p) {
        bool placed = false;
        for (int q = p; q < n && !placed; ++q) {
            ZVAtom* candidate = atoms[static_cast<std::size_t>(q)];
            // The first atom has no predecessor to be bonded to; each later one must be bonded to
            // the atom just placed.
            bool linked = p == 0;
            int ahead = 0;
            for (const ZVBond* bond : candidate->GetBonds()) {
                const ZVAtom* other = neighbour(bond, candidate);
                if (p > 0 && other == atoms[static_cast<std::size_t>(p - 1)]) {
                    linked = true;
                    continue;
                }
                // The search starts at p, so neighbours already placed and atoms outside the list
                // do not count.
                if (std::find(atoms.begin() + p, atoms.end(), other) != atoms.end())
                    ++ahead;
            }
            // Exactly one unplaced neighbour means that the chain goes on without branching. In a
            // ring of three each atom has two at p = 0, so nothing is placed and the function
            // returns false.
            if (linked && ahead == 1) {
                std::swap(atoms[static_cast<std::size_t>(p)], atoms[static_cast<std::size_t>(q)]);
                placed = true;
            }
        }
        if (!placed)
            return false;
    }
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(i)] = atoms[static_cast<std::size_t>(i)];
    return true;
}

void RegisterGeometryCommands()
{
    // The table is gone when this function returns, but the names are string literals and the
    // callbacks plain functions, so what the handlers are given stays valid.
    const struct {
        CommandNumber command;
        const char* name;
        void (*body)(const ZvSelection&);
        EnableCallback enable;
    } commands[] = {
        {1144, "add3DProperty_Point", DoMakePoint, EnableIfPoints2Lines0Planes0OrPoints1Lines1Normals1Planes0},
        {1145, "add3DProperty_Centroid", DoMakeCentroid, EnableIfMultiplePointsSelected},
        {1140, "add3DProperty_Line", DoMakeLine, EnableIfMultiplePointsSelected},
        {1143, "add3DProperty_Normal", DoMakeNormal, EnableIfPoints1Lines0Planes1},
        {1141, "add3DProperty_Plane", DoMakePlane, EnableIfPointsGreater2Lines0OrPoints1Lines1},
        {1139, "add3DProperty_Distance", DoMakeDistance, EnableIf3DDistanceOK},
        {1137, "add3DProperty_Angle", DoMakeAngle, EnableIfPoints3Lines0Planes0},
        {1138, "add3DProperty_Dihedral", DoMakeAngle,
         EnableIfPoints4Lines0Planes0OrPoints0Lines2Planes0OrPoints0Lines0Planes2},
        {1142, "add3DProperty_ExclusionSphere", DoMakeExclusion, EnableIfAPointSelected},
    };
    // Each handler registers itself and lives as long as the program.
    for (const auto& c : commands)
        new VoidCommandHandlerWhichobj(c.command, c.name, c.body, c.enable, nullptr);
}
