// Curves written as exchange curves, read into a fresh page and written again; what a curve
// takes from the attributes of a node and what it keeps of the current-object style.

#include "CurveServices.h"
#include "SplineCurve.h"

#include "CurveEditingState.h"
#include "ReadBackKit.h"
#include "ZVXTestKit.h"

#include "ZVXCurve.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

ZVXCurve* FirstCurve(const ZVXObject& object)
{
    for (const auto& [tag, child] : object.Children()) {
        if (auto* curve = dynamic_cast<ZVXCurve*>(child))
            return curve;
        if (ZVXCurve* found = FirstCurve(*child))
            return found;
    }
    return nullptr;
}

class CurveReadBack : public ReadBackTest {
protected:
    CurveReadBack()
    {
        ResetCurObjStyle();
        InstallCurveServices();
    }
    ~CurveReadBack() override { ResetCurObjStyle(); }

    // The curve read from a written two-corner curve whose node the edit changed.
    ZVSpline* ReadEdited(const std::function<void(ZVXCurve&)>& edit)
    {
        Page& source = NewPage();
        source.MakeZVSpline(-1)->SetCorners({Point(0, 0, 0), Point(400, 0, 0)});
        std::unique_ptr<ZVXDocument> tree = Written(source);
        ZVXCurve* node = tree ? FirstCurve(*tree) : nullptr;
        if (!node)
            return nullptr;
        edit(*node);
        Page& read = Read(*tree);
        return read.Splines().size() == 1 ? read.Splines().front() : nullptr;
    }
};

TEST_F(CurveReadBack, CurvesReadBackAndWriteTheSameInBothForms)
{
    Page& source = NewPage();
    ZVSpline* open = source.MakeZVSpline(-1);
    open->SetControlPoints({Point(0, 0, 0), Point(20, 40, 0), Point(100, 40, 0), Point(300, 200, 0), Point(400, 200, 0),
                            Point(400, 200, 0)});
    open->SetHeadPositionAtStart(kZVXArrowHeadPosition_HalfRight);
    open->SetHeadPositionAtEnd(kZVXArrowHeadPosition_Full);
    open->SetHeadSize(2.5);
    open->SetHeadCenterSize(2.19);
    open->SetHeadWidth(0.63);
    open->SetDashed(true);
    open->SetBold(true);
    ZVSpline* ring = source.MakeZVSpline(-1);
    ring->ComputeOval(Point(1000, 1000, 0), Point(1100, 1000, 0), 1);
    ring->SetClosed(true);
    ring->SetShaded(true);
    ring->SetFadePercent(60);
    ZVSpline* doubled = source.MakeZVSpline(-1);
    doubled->SetCorners({Point(0, 500, 0), Point(600, 500, 30)});
    doubled->SetDoubled(true);

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    // Twenty document units are one point; a point off the plane writes every point in three
    // dimensions too.
    EXPECT_NE(xml.find("CurvePoints=\"0 0 1 2 5 2 15 10 20 10 20 10\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("CurvePoints3D"), std::string::npos) << xml;

    Page& read = Read(*first);
    ASSERT_EQ(read.Splines().size(), 3u);
    const ZVSpline* back = read.Splines()[0];
    EXPECT_EQ(back->GetControlPoints(), open->GetControlPoints());
    EXPECT_EQ(back->GetHeadPositionAtStart(), kZVXArrowHeadPosition_HalfRight);
    EXPECT_TRUE(back->IsDashed());
    EXPECT_TRUE(read.Splines()[1]->IsShaded());
    EXPECT_EQ(read.Splines()[1]->GetFadePercent(), 60);
    EXPECT_TRUE(read.Splines()[2]->IsDoubled());
    EXPECT_EQ(read.Splines()[2]->GetControlPoints()[4].z, 30);

    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    EXPECT_EQ(zvxkit::WriteXML(*second), xml);
    EXPECT_EQ(zvxkit::WriteBinary(*second), zvxkit::WriteBinary(*first));
}

TEST_F(CurveReadBack, CoordinatesAreTruncatedTowardZero)
{
    Page& source = NewPage();
    source.MakeZVSpline(-1)->SetCorners({Point(20, -0.0001, 0)});
    const std::unique_ptr<ZVXDocument> tree = Written(source);
    ASSERT_TRUE(tree);
    const ZVXCurve* node = FirstCurve(*tree);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->CurvePoints.size(), 3u);
    EXPECT_EQ(node->CurvePoints[0].x, 65536);
    EXPECT_EQ(node->CurvePoints[0].y, 0);
    EXPECT_TRUE(node->CurvePoints3D.empty());
}

TEST_F(CurveReadBack, WhatANodeGivesAndWhatTheCurrentStyleKeeps)
{
    const ZVSpline* faded = ReadEdited([](ZVXCurve& n) { n.FadePercent = -300; });
    ASSERT_NE(faded, nullptr);
    EXPECT_EQ(faded->GetFadePercent(), 30);

    const ZVSpline* sized = ReadEdited([](ZVXCurve& n) { n.HeadSize = 200; });
    ASSERT_NE(sized, nullptr);
    EXPECT_DOUBLE_EQ(sized->GetHeadSize(), 2);
    EXPECT_DOUBLE_EQ(sized->GetHeadCenterSize(), 1.75);
    EXPECT_DOUBLE_EQ(sized->GetHeadWidth(), 0.5);

    const ZVSpline* bits = ReadEdited([](ZVXCurve& n) {
        n.ArrowheadTail = kZVXArrowHeadPosition_Unspecified;
        n.CurveType = kZVXCurveType_ArrowAtStart;
    });
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits->GetHeadPositionAtStart(), kZVXArrowHeadPosition_Full);
    const ZVSpline* named = ReadEdited([](ZVXCurve& n) {
        n.ArrowheadTail = kZVXArrowHeadPosition_HalfRight;
        n.CurveType = kZVXCurveType_ArrowAtStart;
    });
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetHeadPositionAtStart(), kZVXArrowHeadPosition_HalfRight);

    // Asking for heads and filling yields an open curve with heads: the heads come later.
    const ZVSpline* both = ReadEdited([](ZVXCurve& n) {
        n.CurveType = kZVXCurveType_Filled | kZVXCurveType_Closed;
        n.ArrowheadHead = kZVXArrowHeadPosition_Full;
    });
    ASSERT_NE(both, nullptr);
    EXPECT_FALSE(both->IsFilled());
    EXPECT_FALSE(both->IsClosed());
    EXPECT_EQ(both->GetHeadPositionAtEnd(), kZVXArrowHeadPosition_Full);

    // The current-object style gives what the node leaves out; closing removes its head.
    SetCurObjShadowed(true);
    SetCurObjArrowheadEnd(kZVXArrowHeadPosition_Full);
    const ZVSpline* styled = ReadEdited([](ZVXCurve& n) {
        n.CurveType = 0;
        n.ArrowheadHead = kZVXArrowHeadPosition_Unspecified;
        n.ArrowheadTail = kZVXArrowHeadPosition_Unspecified;
    });
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->GetHeadPositionAtEnd(), kZVXArrowHeadPosition_Full);
    const ZVSpline* closed = ReadEdited([](ZVXCurve& n) {
        n.CurveType = 0;
        n.ArrowheadHead = kZVXArrowHeadPosition_Unspecified;
        n.Closed = true;
    });
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(closed->IsClosed());
    EXPECT_EQ(closed->GetHeadPositionAtEnd(), kZVXArrowHeadPosition_None);
}

TEST_F(CurveReadBack, APointListOfPartCornersKeepsItsWholeCorners)
{
    const ZVSpline* curve = ReadEdited([](ZVXCurve& n) { n.CurvePoints.resize(4); });
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetControlPoints().size(), 3u);
    curve->Validate();
    EXPECT_EQ(curve->GetDrawnPoints().size(), 1u);
}

}  // namespace
