// A ring's circle belongs to the structure whose ring it marks: where structures are drawn over
// one another the circle also catches a bond of the other one, and which structure it joins must
// not depend on what the program opened before (the order of the objects' addresses).
#include "CommandStash.h"
#include "GuiMenus.h"
#include "ProgramRoads.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <map>
#include <numbers>
#include <sstream>

namespace {

using namespace roads;

// The circles of the page that do not belong to the structure of their ring, each as its index
// and the owners of the rings it sits in: a ring's atoms stand at one distance from its circle's
// centre, which a few atoms of a structure drawn across it do not. Empty when every circle is
// right; the page must hold circles.
std::string CirclesOutsideTheirRing(const Document& document)
{
    const Page* page = document.GetMainPage();
    const double bond = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    const auto indexOf = [](const ZVObject* object) { return std::to_string(object ? object->GetIndex() : -1); };
    std::string wrong;
    int circles = 0;
    for (ZVObject* object : page->GetObjects()) {
        const auto* circle = dynamic_cast<const ZVGraphic*>(object);
        if (circle == nullptr || !circle->IsFlatCircle() || circle->IsDeleted())
            continue;
        ++circles;
        const ZVObject::Point centre = circle->GetPos();
        // Each structure's atoms near the centre, counted by their distance in fiftieths of a bond.
        std::map<const ZVGroupLikeThing*, std::map<long, int>, ZVless> near;
        for (ZVObject* other : page->GetObjects())
            if (const auto* atom = dynamic_cast<const ZVAtom*>(other)) {
                const ZVObject::Point at = atom->GetPos();
                const double d = std::hypot(at.x - centre.x, at.y - centre.y);
                if (d < 1.3 * bond)
                    ++near[atom->GetOwnGroup()][std::lround(50 * d / bond)];
            }
        std::vector<const ZVGroupLikeThing*> rings;
        for (const auto& [group, distances] : near)
            for (const auto& [distance, count] : distances)
                if (count >= 5 && std::find(rings.begin(), rings.end(), group) == rings.end())
                    rings.push_back(group);
        if (rings.size() != 1 || rings[0] != circle->GetOwnGroup()) {
            wrong += "circle " + indexOf(circle) + " of " + indexOf(circle->GetOwnGroup()) + " in the ring of";
            for (const ZVGroupLikeThing* ring : rings)
                wrong += " " + indexOf(ring);
            wrong += "\n";
        }
    }
    EXPECT_GT(circles, 0);
    return wrong;
}

int RingFormatIndex(const char (&type)[5]) { return SaveFormatIndex(compat::FourCC(type)); }

class RingCircle : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(CloseAllWithoutSaving()); }
};

// Benzenes drawn with their circles, each with a chain drawn across its right edge, some before
// their benzene and some after: each circle catches the chain's bond as well as its ring's six.
std::string CrossedBenzenes(int pairs)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<ZVXML BondLength=\"30\">\n<page id=\"1\">\n";
    int id = 1;
    const auto at = [](double x, double y) {
        std::ostringstream point;
        point.imbue(std::locale::classic());
        point << x << ' ' << y;
        return point.str();
    };
    for (int pair = 0; pair < pairs; ++pair) {
        const double y = 60 + 200.0 * pair;
        std::string benzene = "<fragment id=\"" + std::to_string(++id) + "\">\n";
        const int first = id + 1;
        for (int i = 0; i < 6; ++i) {
            const double angle = std::numbers::pi / 6 + i * std::numbers::pi / 3;
            benzene += "<n id=\"" + std::to_string(++id) + "\" p=\"" +
                at(270 + 30 * std::cos(angle), y + 30 * std::sin(angle)) + "\"/>\n";
        }
        for (int i = 0; i < 6; ++i)
            benzene += "<b id=\"" + std::to_string(++id) + "\" B=\"" + std::to_string(first + i) + "\" E=\"" +
                std::to_string(first + (i + 1) % 6) + "\"/>\n";
        benzene += "<graphic id=\"" + std::to_string(++id) + "\" GraphicType=\"Oval\" OvalType=\"Circle\" Center3D=\"" +
            at(270, y) + " 0\" MajorAxisEnd3D=\"" + at(291.18, y) + " 0\" MinorAxisEnd3D=\"" + at(270, y + 21.18) +
            " 0\"/>\n</fragment>\n";
        // The chain's first bond passes 27 points from the circle's centre, inside the band where
        // the circle marks bonds, and its atoms lie farther out than its midpoint.
        std::string chain = "<fragment id=\"" + std::to_string(++id) + "\">\n";
        const int a = id + 1;
        chain += "<n id=\"" + std::to_string(++id) + "\" p=\"" + at(297, y - 20.5) + "\"/>\n";
        chain += "<n id=\"" + std::to_string(++id) + "\" p=\"" + at(297, y + 20.5) + "\"/>\n";
        chain += "<n id=\"" + std::to_string(++id) + "\" p=\"" + at(320, y + 35) + "\"/>\n";
        chain += "<b id=\"" + std::to_string(++id) + "\" B=\"" + std::to_string(a) + "\" E=\"" + std::to_string(a + 1) +
            "\"/>\n";
        chain += "<b id=\"" + std::to_string(++id) + "\" B=\"" + std::to_string(a + 1) + "\" E=\"" +
            std::to_string(a + 2) + "\"/>\n</fragment>\n";
        text += pair % 2 == 0 ? chain + benzene : benzene + chain;
    }
    return text + "</page>\n</ZVXML>\n";
}

// Which structure each circle joins stays the same whatever the program opened before, on the
// page and in both saved formats.
TEST_F(RingCircle, ACircleStaysWithItsRingWhereAnotherStructureCrossesIt)
{
    for (const char* earlier : {"aspirin_obabel.mol", "ethanol.smi", "tlc_plate.zvxml"})
        EXPECT_EQ(OpenThroughProgram(Fixture(earlier)).status, 0) << earlier;
    EXPECT_TRUE(CloseAllWithoutSaving());

    const Opened opened = OpenThroughProgram(WriteScratchFile("crossed.zvxml", CrossedBenzenes(8)));
    ASSERT_EQ(opened.status, 0) << opened.error;
    ASSERT_NE(opened.document, nullptr);
    Page* page = opened.document->GetMainPage();
    page->ProcessAllChangedChemistry();
    page->UpdateAnalysisErrors();
    EXPECT_EQ(CirclesOutsideTheirRing(*opened.document), "");

    const struct {
        const char* name;
        char type[5];
    } formats[] = {{"overlapping.zvx", "ZVTS"}, {"overlapping.zvxml", "ZvxM"}};
    for (const auto& format : formats) {
        AnswerNextSaveSheet(ScratchFolder() / format.name, RingFormatIndex(format.type));
        ASSERT_EQ(RunCommand(GetCommandForName("saveDocumentAs")), 0) << format.name;
    }
    EXPECT_TRUE(CloseAllWithoutSaving());
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        const Opened again = OpenThroughProgram(ScratchFolder() / format.name);
        ASSERT_EQ(again.status, 0) << again.error;
        ASSERT_NE(again.document, nullptr);
        EXPECT_EQ(CirclesOutsideTheirRing(*again.document), "");
        again.document->GetMainPage()->ProcessAllChangedChemistry();
        EXPECT_EQ(CirclesOutsideTheirRing(*again.document), "");
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

}  // namespace

namespace {

// A file long enough for a second column, whose first structures are narrow and the next ones
// wide: centred under the narrow ones, the wide ones keep to the right of the first column, so no
// structure is drawn over another and no circle or bond is caught by a structure it is not in.
TEST_F(RingCircle, NoStructureOfALaterColumnIsDrawnOverTheColumnBefore)
{
    std::string lines;
    for (int i = 0; i < 45; ++i)
        lines += "CCC\n";
    for (int i = 0; i < 40; ++i)
        lines += "c1ccccc1CCCCCCCCCCCCCCCCCCCCc1ccccc1\n";
    const Opened opened = OpenThroughProgram(WriteScratchFile("two-columns.smi", lines));
    ASSERT_EQ(opened.status, 0) << opened.error;
    ASSERT_NE(opened.document, nullptr);
    std::vector<qk::RectTemplate<double>> covered;
    for (ZVObject* object : opened.document->GetMainPage()->GetObjects())
        if (auto* fragment = dynamic_cast<ZVFragment*>(object); fragment && !fragment->GetOwnGroup()) {
            ZVObjectSet<ZVObject*> objects{fragment};
            fragment->GetAllContainedObjects(objects);
            covered.push_back(objects.GetRect());
        }
    ASSERT_EQ(covered.size(), 85u);
    double widest = 0;
    int overlapping = 0;
    for (std::size_t i = 0; i < covered.size(); ++i) {
        widest = std::max(widest, covered[i].right);
        for (std::size_t j = i + 1; j < covered.size(); ++j)
            if (covered[i].left < covered[j].right && covered[j].left < covered[i].right &&
                covered[i].top < covered[j].bottom && covered[j].top < covered[i].bottom)
                ++overlapping;
    }
    EXPECT_GT(widest, covered.front().right + 10000);  // the wide ones stand in a second column
    EXPECT_EQ(overlapping, 0);
    EXPECT_EQ(CirclesOutsideTheirRing(*opened.document), "");
}

}  // namespace
