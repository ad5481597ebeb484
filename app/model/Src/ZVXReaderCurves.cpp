// Curves from exchange curves.

#include "ZVXReader.h"

#include "Page.h"
#include "ZVSpline.h"

#include "ZVXCurve.h"

#include <vector>

// Builds one page curve from its exchange tree: coordinates are scaled and mapped to the page, cut
// to whole corners, and set before tags, colour and the remaining attributes are read. Returns
// null when the page makes no curve.
ZVObject* ZVXReader::BuildZVCurve(const ZVXCurve* tree, Page* page, bool placed)
{
    ZVSpline* curve = page->MakeZVSpline(tree->GetID());
    if (curve == nullptr)
        return nullptr;
    curve->SetGroup(CurrentGroup());
    constexpr double kUnit = 20.0 / 65536.0;
    std::vector<Point> points;
    // The 3D list wins whenever it has points; the flat list is the fallback, with z as 0.
    if (!tree->CurvePoints3D.empty()) {
        for (const ZVXPoint3D& p : tree->CurvePoints3D)
            points.push_back(ApplyMatrix(Point(p.x * kUnit, p.y * kUnit, p.z * kUnit), placed, false));
    } else {
        for (const ZVXPoint2D& p : tree->CurvePoints)
            points.push_back(ApplyMatrix(Point(p.x * kUnit, p.y * kUnit, 0), placed, false));
    }
    // Points come in threes per corner; a trailing part of a corner is dropped.
    points.resize(points.size() - points.size() % 3);
    // Eight converted points, for example, leave six.
    curve->SetControlPoints(std::move(points));
    BuildZVTags(tree, curve, page, placed);
    SetColor(tree, curve);
    curve->ReadZVX(tree, *fonts);
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, curve);
    return curve;
}
