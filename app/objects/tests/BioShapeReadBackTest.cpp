// Biological shapes written as exchange nodes and read back through the document reader: every
// kind writes back the same, and the reader converts and clamps what a node carries.

#include "BioObjectServices.h"
#include "BioShapes.h"
#include "GraphicObjectServices.h"

#include "ReadBackKit.h"
#include "ZVXTestKit.h"

#include "ZVXBioShape.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <regex>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

constexpr double kShapePi = std::numbers::pi;
// Internal units in the tree's fixed point.
constexpr std::int32_t Fixed(std::int64_t units) { return static_cast<std::int32_t>(units * 65536 / 20); }

// Blanks the digits of each id attribute, so id="12" becomes id="" and two trees that differ only
// in their numbering give equal text. The pattern has no word boundary before it, so an attribute
// whose name merely ends in id is blanked as well.
std::string ShapeXMLWithoutIDs(const std::string& xml)
{
    return std::regex_replace(xml, std::regex("id=\"[0-9]+\""), "id=\"\"");
}

// Both service sets are installed before a test body runs. The fixture also keeps the node tree
// that ReadOne builds, so one test can read several nodes in turn.
class BioShapeReadBack : public ReadBackTest {
protected:
    BioShapeReadBack()
    {
        InstallBioObjectServices();
        InstallGraphicObjectServices();
    }

    // Keeps the page's own order and drops graphics of other classes. The first test relies on
    // this: it makes kinds 1 to 21 in turn, so the shape of kind k sits at index k - 1. The list
    // is built afresh on each call.
    std::vector<BioShapeObject*> Shapes(Page& page)
    {
        std::vector<BioShapeObject*> shapes;
        for (ZVGraphic* graphic : page.Graphics())
            if (auto* shape = dynamic_cast<BioShapeObject*>(graphic))
                shapes.push_back(shape);
        return shapes;
    }

    // A page holding one tree shape of the kind, built by the test.
    Page& ReadOne(std::unique_ptr<ZVXBioShape> node)
    {
        auto document = std::make_unique<ZVXDocument>(1);
        auto page = std::make_unique<ZVXPage>(2);
        page->AddChild(std::move(node));
        document->AddChild(std::move(page));
        // The fixture takes the tree before it is read, so the nodes outlive this call. The next
        // ReadOne replaces the tree and destroys the previous one.
        tree = std::move(document);
        return Read(*tree);
    }

    // The axis ends are absolute points, not vectors. With the centre at (1000, 1000), the ends at
    // (1400, 1000) and (1000, 1300) give half axes of 400 and 300. Each node gets id 10, so a
    // second one in the same document needs another id.
    static std::unique_ptr<ZVXBioShape> Node(ZVXBioShapeType kind)
    {
        auto node = std::make_unique<ZVXBioShape>(10);
        node->BioShapeType = kind;
        node->position3D.Set(ZVXPoint3D{Fixed(1000), Fixed(1000), 0});
        node->MajorAxisEnd3D.Set(ZVXPoint3D{Fixed(1400), Fixed(1000), 0});
        node->MinorAxisEnd3D.Set(ZVXPoint3D{Fixed(1000), Fixed(1300), 0});
        return node;
    }

    std::unique_ptr<ZVXDocument> tree;
};

// The sizes each kind writes, changed from their defaults, with styles and colours on some.
void Customise(BioShapeObject& shape, int kind)
{
    std::vector<double> values = shape.ParamValues();
    // An index past the end is ignored, so a kind with fewer sizes than the switch names keeps its
    // values unchanged.
    const auto grow = [&values](std::size_t i, double f) {
        if (i < values.size())
            values[i] *= f;
    };
    switch (kind) {
    case 1:
    case 6:
    case 11:
    case 13:
    case 14:
        grow(0, 1.5);
        break;
    case 3:
        grow(1, 0.7);
        break;
    case 12:
        grow(0, 1.5);
        // A start of -60 degrees lies below zero on purpose: it must come back as 5 pi / 3, which
        // is 300 degrees, while the end of 135 degrees comes back as it is.
        values[3] = -kShapePi / 3;
        values[4] = 3 * kShapePi / 4;
        break;
    case 15:
    case 16:
        // The factors run 0.9, 0.95, 1.0, 1.05, 1.1 by index, so neighbouring sizes change by
        // different amounts and a swap of two attributes would show up in the comparison.
        for (std::size_t i = 0; i < values.size(); ++i)
            grow(i, 0.9 + 0.05 * static_cast<double>(i));
        break;
    default:
        break;
    }
    shape.SetParamValues(values);
    // The different divisors spread the styles unevenly, so that kinds carry different mixtures.
    // Kind 17, for example, is dashed (17 % 4 = 1), filled (17 % 5 = 2), shaded (17 % 7 = 3) and
    // coloured (17 % 6 = 5), but neither bold nor given a fade.
    if (kind % 3 == 0)
        shape.SetBold(true);
    if (kind % 4 == 1)
        shape.SetDashed(true);
    if (kind % 5 == 2)
        shape.SetFilled(true);
    if (kind % 7 == 3)
        shape.SetShaded(true);
    if (kind % 2 == 0)
        shape.SetFadePercent(55);
    if (kind % 6 == 5)
        shape.SetColor(ZVColor(0.0, 0.5, 1.0, 1.0));
}

TEST_F(BioShapeReadBack, EveryKindWritesBackTheSameTree)
{
    Page& source = NewPage();
    for (int kind = 1; kind <= 21; ++kind) {
        auto* shape = dynamic_cast<BioShapeObject*>(source.MakeZVBioShapeBase(ZVXBioShapeType(kind), -1));
        ASSERT_NE(shape, nullptr) << kind;
        // Lays the shapes out in five columns. Kind 7 has remainder 2 and quotient 1, so it lands
        // at x = 4000, y = 2200.
        const double x = 1000.0 + 1500 * (kind % 5);
        const double y = 1000.0 + 1200 * (kind / 5);
        shape->SetCenter({x, y, 0});
        // Even kinds get a slanted major axis while the minor axis stays vertical, so their two
        // axes are not perpendicular and both have to be carried through the node on their own.
        shape->SetMajorAxis({500, kind % 2 ? 0.0 : -150.0, 0});
        shape->SetMinorAxis({0, 300, 0});
        Customise(*shape, kind);
    }
    // Strand colours and part styles ride as curve children.
    auto* dna = dynamic_cast<ZVGraphicDNA*>(Shapes(source)[14]);
    ASSERT_NE(dna, nullptr);
    dna->SetHelixColor(1, ZVColor(1.0, 0.0, 0.0, 1.0));
    auto* helix = dynamic_cast<ZVGraphicHelixProtein*>(Shapes(source)[15]);
    ASSERT_NE(helix, nullptr);
    // The outline and then the style splines are built explicitly here, and the list is checked
    // before back() is called, because back() on an empty list is undefined.
    helix->Validate();
    helix->CreateStyleSplines();
    ASSERT_FALSE(helix->CylinderStyles().empty());
    helix->CylinderStyles().back()->SetColor(ZVColor(0.0, 1.0, 0.0, 1.0));
    helix->CylinderStyles().back()->SetDashed(true);

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    Page& read = Read(*first);
    const std::vector<BioShapeObject*> before = Shapes(source);
    const std::vector<BioShapeObject*> after = Shapes(read);
    // Stops the test on a mismatch, since the loop and the fixed indices 11 and 14 below read both
    // lists by position.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const BioShapeObject& a = *before[i];
        const BioShapeObject& b = *after[i];
        const std::string what = "kind " + std::to_string(a.GetKind());
        EXPECT_EQ(b.GetKind(), a.GetKind()) << what;
        // Applied to references of a polymorphic type, typeid compares the dynamic classes, so a
        // shape read back as its base class fails even when its kind number is right.
        EXPECT_EQ(typeid(b), typeid(a)) << what;
        EXPECT_EQ(b.GetColor(), a.GetColor()) << what;
        EXPECT_EQ(b.IsBold(), a.IsBold()) << what;
        EXPECT_EQ(b.IsDashed(), a.IsDashed()) << what;
        // One unit is 65536 / 20 = 3276.8 fixed-point steps, so cutting off the fraction loses
        // less than 0.0004, well inside this tolerance.
        EXPECT_NEAR(b.GetPos().x, a.GetPos().x, 0.001) << what;
        EXPECT_NEAR(b.GetMajorAxis().y, a.GetMajorAxis().y, 0.001) << what;
        EXPECT_NEAR(b.GetFadePercent(), a.GetFadePercent(), 0.1) << what;
    }
    EXPECT_EQ(dynamic_cast<ZVGraphicDNA*>(after[14])->GetHelixColor(1), ZVColor(1.0, 0.0, 0.0, 1.0));
    EXPECT_NEAR(after[11]->Params()[3].value, 5 * kShapePi / 3, 1e-6);  // the arc's start, taken once round
    EXPECT_NEAR(after[11]->Params()[4].value, 3 * kShapePi / 4, 1e-6);

    const std::unique_ptr<ZVXDocument> second = Written(read);
    ASSERT_TRUE(second);
    // Comparing the whole text covers attributes the loop above does not look at. The ids are
    // blanked because the two writes may number their objects differently.
    EXPECT_EQ(ShapeXMLWithoutIDs(zvxkit::WriteXML(*second)), ShapeXMLWithoutIDs(xml));
}

TEST_F(BioShapeReadBack, NodeValuesAreConvertedAndClampedByTheKindsLimits)
{
    // One row sets a single attribute on a fresh node and names the parameter it should reach. The
    // fill member is a plain function pointer, so the lambdas in the table cannot capture
    // anything.
    struct Case {
        const char* what;
        ZVXBioShapeType kind;
        void (*fill)(ZVXBioShape&);
        std::size_t param;
        // Lengths are in internal units and angles in radians. The value -1 asks for a limit
        // instead: the minimum for parameter 0 and the maximum for any other index, so a new limit
        // row has to fit that rule.
        double expected;
    };
    // Angles are stored in degrees times 65536 and change sign on reading: -90 becomes pi / 2. An
    // attribute of -1000 gives 2 pi, so it is held at the limit and not reduced to the 280 degrees
    // left after whole turns. A DNA wave spans two segments, hence 300 becomes 150.
    const Case cases[] = {
        {"element size under its floor", kZVXBioShapeType_MembraneLine,
         [](ZVXBioShape& n) { n.MembraneElementSize.Set(Fixed(5)); }, 0, 20},
        {"element size", kZVXBioShapeType_MembraneEllipse, [](ZVXBioShape& n) { n.MembraneElementSize.Set(Fixed(64)); },
         0, 64},
        {"the start attribute is the end angle", kZVXBioShapeType_MembraneArc,
         [](ZVXBioShape& n) { n.MembraneStartAngle.Set(-90 * 65536); }, 4, kShapePi / 2},
        {"the end attribute is the start angle", kZVXBioShapeType_MembraneArc,
         [](ZVXBioShape& n) { n.MembraneEndAngle.Set(-270 * 65536); }, 3, 3 * kShapePi / 2},
        {"an angle beyond two turns", kZVXBioShapeType_MembraneArc,
         [](ZVXBioShape& n) { n.MembraneStartAngle.Set(-1000 * 65536); }, 4, 2 * kShapePi},
        {"DNA wave length halved", kZVXBioShapeType_DNA, [](ZVXBioShape& n) { n.DNAWaveLength.Set(Fixed(300)); }, 1,
         150},
        {"DNA wave height under its floor", kZVXBioShapeType_DNA, [](ZVXBioShape& n) { n.DNAWaveHeight.Set(0); }, 0,
         -1},
        {"cylinder height halved", kZVXBioShapeType_HelixProtein,
         [](ZVXBioShape& n) { n.CylinderHeight.Set(Fixed(400)); }, 1, 200},
        {"pipe width over its ceiling", kZVXBioShapeType_HelixProtein,
         [](ZVXBioShape& n) { n.PipeWidth.Set(Fixed(100000)); }, 3, -1},
        {"neck width", kZVXBioShapeType_Receptor, [](ZVXBioShape& n) { n.NeckWidth.Set(Fixed(-40)); }, 1, 0},
        {"enzyme size", kZVXBioShapeType_1SubstrateEnzyme, [](ZVXBioShape& n) { n.EnzymeReceptorSize.Set(Fixed(640)); },
         0, 640},
        {"upper height", kZVXBioShapeType_GProteinGamma, [](ZVXBioShape& n) { n.GproteinUpperHeight.Set(Fixed(320)); },
         0, 320},
    };
    for (const Case& c : cases) {
        auto node = Node(c.kind);
        c.fill(*node);
        Page& page = ReadOne(std::move(node));
        const std::vector<BioShapeObject*> shapes = Shapes(page);
        ASSERT_EQ(shapes.size(), 1u) << c.what;
        // The checked at() throws when a kind has fewer parameters than the row expects, so a
        // wrong index fails the test and does not read past the end.
        const ZVPParam& p = shapes[0]->Params().at(c.param);
        // -1: the limit the value was pushed past.
        const double expected = c.expected != -1 ? c.expected : (c.param == 0 ? p.min : p.max);
        EXPECT_NEAR(p.value, expected, 1e-3) << c.what;
        EXPECT_GE(p.value, p.min) << c.what;
        EXPECT_LE(p.value, p.max) << c.what;
    }
}

TEST_F(BioShapeReadBack, FrameStylesAndKindComeFromTheNode)
{
    auto node = Node(kZVXBioShapeType_Cloud);
    // The node holds the fade in tenths of a percent, so 450 is read as 45.
    node->FadePercent.Set(450);
    node->fillType = kZVXFillType_Shaded;
    node->lineType = ZVXLineType(kZVXLineType_Dashed | kZVXLineType_Bold);
    Page& page = ReadOne(std::move(node));
    ASSERT_EQ(Shapes(page).size(), 1u);
    const BioShapeObject& cloud = *Shapes(page)[0];
    EXPECT_EQ(cloud.GetID(), 10);
    EXPECT_EQ(cloud.GetPos(), Point(1000, 1000, 0));
    EXPECT_EQ(cloud.GetMajorAxisEnd(), Point(1400, 1000, 0));
    EXPECT_EQ(cloud.GetMinorAxisEnd(), Point(1000, 1300, 0));
    EXPECT_EQ(cloud.GetFadePercent(), 45);
    EXPECT_TRUE(cloud.IsShaded());
    EXPECT_FALSE(cloud.IsFilled());
    EXPECT_TRUE(cloud.IsBold());
    EXPECT_TRUE(cloud.IsDashed());
    EXPECT_FALSE(cloud.GetBoundsWithoutTags().IsNull(1e-9));

    // A fade beyond the whole is not taken.
    auto odd = Node(kZVXBioShapeType_Cloud);
    odd->FadePercent.Set(-500);
    Page& oddPage = ReadOne(std::move(odd));
    ASSERT_EQ(Shapes(oddPage).size(), 1u);
    // The fade stays at 30. Clamping -50 percent would have given 0 and dropping the sign 50, so
    // the value is ignored as a whole.
    EXPECT_EQ(Shapes(oddPage)[0]->GetFadePercent(), 30);

    // Kind 0 makes nothing; a kind the table does not name is a generic shape.
    EXPECT_TRUE(Shapes(ReadOne(Node(kZVXBioShapeType_Undefined))).empty());
    Page& other = ReadOne(Node(ZVXBioShapeType(42)));
    ASSERT_EQ(Shapes(other).size(), 1u);
    EXPECT_NE(dynamic_cast<ZVBioShape*>(Shapes(other)[0]), nullptr);
}

TEST_F(BioShapeReadBack, SizesThatWouldRepeatPartsWithoutEndAreBounded)
{
    // No width and no distance: every cylinder would stand on the last one.
    auto helixNode = Node(kZVXBioShapeType_HelixProtein);
    helixNode->CylinderWidth.Set(0);
    helixNode->CylinderDistance.Set(0);
    Page& page = ReadOne(std::move(helixNode));
    ASSERT_EQ(Shapes(page).size(), 1u);
    auto* helix = dynamic_cast<ZVGraphicHelixProtein*>(Shapes(page)[0]);
    ASSERT_NE(helix, nullptr);
    helix->Validate();
    // With both sizes at 0 the step from one cylinder to the next would be 0, and dividing the
    // length by it would give no finite count. The result must still lie between 1 and 10000.
    EXPECT_GE(helix->CylinderCount(), 1);
    EXPECT_LE(helix->CylinderCount(), 10000);
    // Converting infinity or NaN to an integer is undefined in C++, so both need an answer of
    // their own: the upper bound for infinity and 1 for NaN. Ordinary values lose their fraction,
    // as 7.9 does.
    EXPECT_EQ(RepeatCount(std::numeric_limits<double>::infinity()), 10000);
    EXPECT_EQ(RepeatCount(std::nan("")), 1);
    EXPECT_EQ(RepeatCount(7.9), 7);
}

TEST_F(BioShapeReadBack, CurveChildrenFillTheStrandColoursAndThePartStylesInOrder)
{
    // Children told apart by their fades. Five on a helix: three links (one upper, two lower),
    // then two cylinders; three on a DNA, which has two strands.
    const auto withChildren = [](ZVXBioShapeType kind, int count) {
        auto node = Node(kind);
        for (int k = 1; k <= count; ++k) {
            auto curve = std::make_unique<ZVXCurve>(100 + k);
            // The fade doubles as a marker of position: child k carries 100 * k tenths, which
            // reads as 10 * k percent.
            curve->FadePercent = static_cast<std::int16_t>(100 * k);
            node->AddChild(std::move(curve));
        }
        return node;
    };
    auto document = std::make_unique<ZVXDocument>(1);
    auto* page = document->AddChild(std::make_unique<ZVXPage>(2));
    page->AddChild(withChildren(kZVXBioShapeType_HelixProtein, 5));
    auto dnaNode = withChildren(kZVXBioShapeType_DNA, 3);
    // Node gives both shapes id 10, so the second is renumbered to keep the two apart in one
    // document.
    dnaNode->SetID(11);
    page->AddChild(std::move(dnaNode));
    Page& read = Read(*document);
    ASSERT_EQ(Shapes(read).size(), 2u);
    auto* helix = dynamic_cast<ZVGraphicHelixProtein*>(Shapes(read)[0]);
    ASSERT_NE(helix, nullptr);
    ASSERT_EQ(helix->CylinderStyles().size(), 2u);
    // The first three children go to the links, so the cylinder styles begin with the fourth
    // child, whose 400 tenths read as 40.
    EXPECT_EQ(helix->CylinderStyles()[0]->GetFadePercent(), 40);
    EXPECT_EQ(helix->CylinderStyles()[1]->GetFadePercent(), 50);

    // Written again: the helix keeps all five in order, the DNA its two strands.
    const std::unique_ptr<ZVXDocument> again = Written(read);
    ASSERT_TRUE(again);
    std::vector<std::vector<int>> fades;
    for (const auto& [tag, child] : again->Children())
        for (const auto& [pageTag, object] : child->Children())
            if (dynamic_cast<const ZVXBioShape*>(object)) {
                fades.emplace_back();
                for (const auto& [curveTag, curve] : object->ContainedObjects(kZVXObj_Curve))
                    fades.back().push_back(static_cast<const ZVXCurve*>(curve)->FadePercent);
            }
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ(fades[0], (std::vector<int>{100, 200, 300, 400, 500}));
    // The third child has no strand to go to, so it is dropped on reading and does not reappear in
    // the written node.
    EXPECT_EQ(fades[1], (std::vector<int>{100, 200}));
}

}  // namespace
