// Mass fragmentation of drawn structures: the pieces fragmentation lines cut, their combinations
// by mode, monoisotopic masses checked by hand, and the hover, stepping and selection feedback.

#include "MassFragmentation.h"

#include "AnalysisServices.h"
#include "ChemistryTestKit.h"
#include "EnableVisitor.h"
#include "ModelServices.h"
#include "ZVSpline.h"

#include "vrStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testbed;

namespace {

// Monoisotopic masses: 12C 12, 1H 1.00782503, 16O 15.99491462.
constexpr double kC = 12.0;
constexpr double kH = 1.00782503207;
constexpr double kO = 15.99491461956;
double Mass(int c, int h, int o = 0) { return c * kC + h * kH + o * kO; }

// A fragmentation line whose crossings are those of its anchor polyline with the bonds of the
// objects it is asked about.
class CutLine : public TestSpline {
public:
    using TestSpline::TestSpline;
    bool CanBeInFragment() const override { return true; }
    bool IsPagesCurrentSpline() const override { return current; }
    void Delete() override { deleted = true; }
    std::set<ZVBond*> FindCrossedBonds(const ZvSelection& selection) const override
    {
        Validate();
        std::set<ZVBond*> crossed;
        const std::vector<Point>& line = GetDrawnPoints();
        for (ZVObject* object : selection.GetObjects())
            if (auto* bond = dynamic_cast<ZVBond*>(object))
                for (std::size_t i = 0; i + 1 < line.size(); ++i)
                    if (Cross(line[i], line[i + 1], bond->GetAtom1()->GetPos(), bond->GetAtom2()->GetPos()))
                        crossed.insert(bond);
        return crossed;
    }
    bool current = false;
    bool deleted = false;

private:
    static double Side(const Point& a, const Point& b, const Point& p)
    {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    static bool Cross(const Point& a, const Point& b, const Point& c, const Point& d)
    {
        return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
    }
};

struct MassFragmentationTest : ChemistryTest {
    MassFragmentationTest()
    {
        vrInstallCoreServices();
        InstallModelServices();
    }
    ~MassFragmentationTest() override { ZvServices::Model().Install(previousModel); }

    // A chain of carbons 30 apart along y = 100.
    std::vector<ZVAtom*> Chain(int n)
    {
        std::vector<ZVAtom*> atoms;
        for (int i = 0; i < n; ++i) {
            atoms.push_back(AtomAt(100 + 30.0 * i, 100));
            if (i > 0)
                Bond(atoms[static_cast<std::size_t>(i - 1)], atoms.back());
        }
        return atoms;
    }
    // A vertical line across the chain between x and the next atom, in the chain's structure.
    CutLine* CutAt(double x, const ZVAtom* member)
    {
        auto* line = Make<CutLine>(page);
        line->SetMassFragmentation(true);
        line->SetCorners({ZVObject::Point(x, 60, 0), ZVObject::Point(x, 140, 0)});
        line->SetGroup(FragmentOf(member));
        return line;
    }
    std::unique_ptr<MassFragmentationAnalyzer> Analyze(const ZVAtom* member, int mode)
    {
        return std::make_unique<MassFragmentationAnalyzer>(FragmentOf(member), mode);
    }
    static std::vector<double> Masses(const MassFragmentationAnalyzer& analyzer)
    {
        std::vector<double> masses;
        for (const MassSpecFragment* f : analyzer.Fragments())
            masses.push_back(f->exactMass);
        return masses;
    }
    static void ExpectMasses(const MassFragmentationAnalyzer& analyzer, const std::vector<double>& expected)
    {
        const std::vector<double> masses = Masses(analyzer);
        ASSERT_EQ(masses.size(), expected.size());
        for (std::size_t i = 0; i < masses.size(); ++i)
            EXPECT_NEAR(masses[i], expected[i], 1e-6) << "fragment " << i;
    }
    static std::vector<std::string> Labels(const RecordingHighlighter& highlighter)
    {
        std::vector<std::string> texts;
        for (const GraphicPrimitive& p : highlighter.primitives)
            if (p.kind == GraphicPrimitive::kStyledText)
                texts.push_back(p.styledText.text);
        return texts;
    }
    TestPreferences& Prefs() { return *services.preferences; }

    std::shared_ptr<ZvModelService> previousModel = ZvServices::Model().Install(nullptr);
};

TEST_F(MassFragmentationTest, CuttingEthanolsCarbonBondGivesTheTwoRadicalsAndTheWhole)
{
    ZVAtom* c1 = AtomAt(100, 100);
    ZVAtom* c2 = AtomAt(130, 100);
    ZVAtom* o = AtomAt(160, 100);
    Scripted(o, "OH", Element(8, "O", 1));
    Bond(c1, c2);
    Bond(c2, o);
    CutAt(115, c1);
    for (const int mode : {1, 2}) {
        const auto analyzer = Analyze(c1, mode);
        ASSERT_EQ(analyzer->Lines().size(), 1u);
        // CH3 and CH2OH keep the cut bond's valence unfilled.
        ExpectMasses(*analyzer, {Mass(1, 3), Mass(1, 3, 1), Mass(2, 6, 1)});
        // The open valence reads as a radical (the bullet, superscript).
        EXPECT_EQ(analyzer->Fragments()[0]->formula.text, "CH3\xA5");
        EXPECT_EQ(analyzer->Fragments()[1]->formula.text, "CH3O\xA5");
        EXPECT_EQ(analyzer->Fragments()[2]->formula.text, "C2H6O");
        EXPECT_TRUE(analyzer->Fragments()[2]->cutBonds.empty());
        EXPECT_EQ(analyzer->Fragments()[0]->cutBonds.size(), 1u);
        // The label text: counts are subscripts, the whole text smaller than captions, in red.
        const StyledString<char>& formula = analyzer->Fragments()[0]->formula;
        ASSERT_EQ(formula.styles.size(), 3u);
        EXPECT_EQ(formula.styles[1].start, 2);
        EXPECT_EQ(formula.styles[1].face & 96, 32);
        EXPECT_EQ(formula.styles[2].face & 96, 64);
        EXPECT_EQ(formula.styles[0].face & 96, 0);
        EXPECT_EQ(formula.styles[0].color.red, 65535);
    }
}

TEST_F(MassFragmentationTest, TwoLinesOnAChainCombineByMode)
{
    // C1 | C2-C3 | C4-C5: A = CH3, B = C2H4, C = C2H5.
    const std::vector<ZVAtom*> chain = Chain(5);
    CutAt(115, chain[0]);
    CutAt(175, chain[0]);
    struct Case {
        int mode;
        std::vector<double> masses;
    };
    const Case cases[] = {
        // every combination: A, B, C, A+B, B+C, whole (repeats dropped)
        {1, {Mass(1, 3), Mass(2, 4), Mass(2, 5), Mass(3, 7), Mass(4, 9), Mass(5, 12)}},
        // each line alone: A and B+C, A+B and C, whole
        {2, {Mass(1, 3), Mass(2, 5), Mass(3, 7), Mass(4, 9), Mass(5, 12)}},
        // the primitives only
        {0, {Mass(1, 3), Mass(2, 4), Mass(2, 5), Mass(5, 12)}},
        {3, {Mass(1, 3), Mass(2, 4), Mass(2, 5), Mass(5, 12)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto analyzer = Analyze(chain[0], c.mode);
        EXPECT_EQ(analyzer->Primitives().size(), 3u);
        ExpectMasses(*analyzer, c.masses);
    }
}

TEST_F(MassFragmentationTest, GetSubsetsListsEveryOtherNonEmptySubsetOnce)
{
    std::vector<FragmentationLine*> lines;
    for (int i = 0; i < 4; ++i)
        lines.push_back(reinterpret_cast<FragmentationLine*>(static_cast<std::uintptr_t>(16 * (i + 1))));
    std::vector<std::set<FragmentationLine*>> out;
    MassFragmentationAnalyzer::GetSubsets({lines.begin(), lines.end()}, out);
    EXPECT_EQ(out.size(), 14u);  // 2^4 - 1 less the full set
    std::set<std::set<FragmentationLine*>> distinct(out.begin(), out.end());
    EXPECT_EQ(distinct.size(), out.size());
    EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](const auto& s) { return s.empty(); }));
    out.clear();
    MassFragmentationAnalyzer::GetSubsets({lines[0]}, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(MassFragmentationTest, ALineAcrossARingCutsItInTwoWithBothBondsAtEachBorder)
{
    // Cyclohexane centred at (200, 200), radius 30: a vertical line at x = 200 crosses the two
    // bonds over and under the centre.
    const std::vector<ZVAtom*> ring = Ring(6);
    auto* line = Make<CutLine>(page);
    line->SetMassFragmentation(true);
    line->SetCorners({ZVObject::Point(200, 150, 0), ZVObject::Point(200, 250, 0)});
    line->SetGroup(FragmentOf(ring[0]));
    const auto analyzer = Analyze(ring[0], 1);
    ASSERT_EQ(analyzer->Primitives().size(), 2u);
    for (const MassSpecFragment* piece : analyzer->Primitives())
        EXPECT_EQ(piece->cutBonds.size(), 2u);
    // Two C3H6 diradicals (each end carbon keeps both ring bonds' valence) and the ring.
    ExpectMasses(*analyzer, {Mass(3, 6), Mass(3, 6), Mass(6, 12)});
}

TEST_F(MassFragmentationTest, TheCircleOfAnAromaticRingGoesWithEachPieceOfTheRing)
{
    const std::vector<ZVAtom*> ring = Ring(6);
    ZVObject* circle = Circle();
    FragmentOf(ring[0])->InsertObject(circle);
    auto* line = Make<CutLine>(page);
    line->SetMassFragmentation(true);
    line->SetCorners({ZVObject::Point(200, 150, 0), ZVObject::Point(200, 250, 0)});
    line->SetGroup(FragmentOf(ring[0]));
    const auto analyzer = Analyze(ring[0], 1);
    ASSERT_EQ(analyzer->Fragments().size(), 3u);
    for (const MassSpecFragment* fragment : analyzer->Fragments())
        EXPECT_TRUE(fragment->Contains(circle));
    EXPECT_FALSE(analyzer->Fragments().back()->Contains(line));  // lines are never members
}

TEST_F(MassFragmentationTest, LinesThatCrossNothingOrAnotherStructureAreNotTaken)
{
    const std::vector<ZVAtom*> chain = Chain(2);
    AtomAt(500, 100);
    CutAt(300, chain[0]);  // crosses no bond
    const auto analyzer = Analyze(chain[0], 1);
    EXPECT_TRUE(analyzer->Lines().empty());
    EXPECT_TRUE(analyzer->Fragments().empty());
    Prefs().values["fragmentationAutoUpdate"] = ZVVariant(false);
    CutAt(115, chain[0]);
    const auto idle = Analyze(chain[0], 1);
    EXPECT_EQ(idle->Lines().size(), 1u);
    EXPECT_TRUE(idle->Fragments().empty());
}

TEST_F(MassFragmentationTest, HoverShowsTheLightestHolderAndTabStepsThroughTheHeavierOnesAndWraps)
{
    const std::vector<ZVAtom*> chain = Chain(5);
    CutAt(115, chain[0]);
    CutAt(175, chain[0]);
    const auto analyzer = Analyze(chain[0], 1);
    RecordingHighlighter highlighter;
    analyzer->OnObjectEnter(highlighter, chain[0]);
    ASSERT_NE(analyzer->Current(), nullptr);
    EXPECT_NEAR(analyzer->Current()->exactMass, Mass(1, 3), 1e-6);
    // Formula and mass lines; CH3's M+1 is under 2 % of the first peak, so no isotope is listed.
    EXPECT_EQ(Labels(highlighter), (std::vector<std::string>{"CH3\xA5", "15.023"}));

    std::vector<double> steps;
    for (int i = 0; i < 3; ++i) {
        analyzer->DoHotKey(9, chain[0]);
        steps.push_back(analyzer->Current()->exactMass);
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_NEAR(steps[0], Mass(3, 7), 1e-6);  // A+B
    EXPECT_NEAR(steps[1], Mass(5, 12), 1e-6);  // the whole
    EXPECT_NEAR(steps[2], Mass(1, 3), 1e-6);  // wrapped to A
    // The one stepped to is what the window's redraw shows.
    EXPECT_TRUE(analyzer->Current()->highlighted);
    EXPECT_EQ(std::count_if(analyzer->Fragments().begin(), analyzer->Fragments().end(),
                            [](const MassSpecFragment* f) { return f->highlighted; }),
              1);
    analyzer->DoHotKey(9, chain[0], true);
    EXPECT_NEAR(analyzer->Current()->exactMass, Mass(5, 12), 1e-6);

    // Leaving clears the feedback.
    analyzer->OnObjectExit(highlighter, chain[0]);
    EXPECT_EQ(analyzer->Current(), nullptr);
    EXPECT_TRUE(std::none_of(analyzer->Fragments().begin(), analyzer->Fragments().end(),
                             [](const MassSpecFragment* f) { return f->highlighted; }));
}

TEST_F(MassFragmentationTest, TheMassLabelListsIsotopePeaksBetweenTwoPercentAndTheFirst)
{
    const std::vector<ZVAtom*> chain = Chain(5);
    CutAt(115, chain[0]);
    const auto analyzer = Analyze(chain[0], 1);
    MassSpecFragment* whole = analyzer->Fragments().back();
    // C5H12: M+1 at about 5.6 % is listed.
    EXPECT_EQ(whole->MassText().rfind("72.094 [73.09", 0), 0u) << whole->MassText();
    // A peak above 99.9 % of the first is left out, as is one under 2 %.
    whole->exactMass = 100;
    whole->isotopes = {{100.0, 1.0}, {101.0, 1.5}, {102.0, 0.5}, {103.0, 0.01}};
    EXPECT_EQ(whole->MassText(), "100.000 [102.000]");
}

TEST_F(MassFragmentationTest, LabelsFollowTheHighlightPreferencesAndLowFragmentsAnchorAtTheirCentre)
{
    const std::vector<ZVAtom*> chain = Chain(3);
    CutAt(115, chain[0]);
    const auto analyzer = Analyze(chain[0], 1);
    const MassSpecFragment* light = analyzer->Fragments().front();
    {
        RecordingHighlighter highlighter;
        light->Highlight(highlighter);
        // Near the top of the page the label is centred on the fragment instead of above it.
        const auto label =
            std::find_if(highlighter.primitives.begin(), highlighter.primitives.end(),
                         [](const GraphicPrimitive& p) { return p.kind == GraphicPrimitive::kStyledText; });
        ASSERT_NE(label, highlighter.primitives.end());
        // Two lines stacked above the fragment's vertical centre.
        const qk::RectTemplate<double> bounds = light->basis.GetRect();
        EXPECT_NEAR(label->rect.top + 2 * (label->rect.bottom - label->rect.top), (bounds.top + bounds.bottom) / 2,
                    1e-9);
        EXPECT_EQ(label->styledText.styles.front().color.alpha, 0x7F7F);
    }
    Prefs().values["fragmentationHighlightTypeFormula"] = ZVVariant(false);
    Prefs().values["fragmentationHighlightTypeMass"] = ZVVariant(false);
    RecordingHighlighter highlighter;
    light->Highlight(highlighter);
    EXPECT_TRUE(Labels(highlighter).empty());
    EXPECT_FALSE(highlighter.hitBoxes.empty() && highlighter.segments.empty());
}

TEST_F(MassFragmentationTest, DoubleClickSelectsTheHeaviestAndEveryFragmentInsideItThenNone)
{
    const std::vector<ZVAtom*> chain = Chain(5);
    CutAt(115, chain[0]);
    CutAt(175, chain[0]);
    const auto analyzer = Analyze(chain[0], 1);
    analyzer->OnMouseDblClick(chain[2]);
    EXPECT_EQ(analyzer->GetSelectedFragments().size(), analyzer->Fragments().size());
    EXPECT_TRUE(chain[2]->IsHighlighted());
    analyzer->OnMouseDblClick(chain[2]);
    EXPECT_TRUE(analyzer->GetSelectedFragments().empty());
    EXPECT_FALSE(chain[2]->IsHighlighted());
}

TEST_F(MassFragmentationTest, HoveringALineShowsBothSidesOfItsNearestBondInComplementaryColours)
{
    const std::vector<ZVAtom*> chain = Chain(3);
    CutLine* line = CutAt(115, chain[0]);
    line->SetColor(ZVColor(0.0, 0.0, 1.0, 1.0));
    RecordingHighlighter highlighter;
    const auto own = Analyze(chain[0], 1);
    // The line asks the analyzer of the structure of its nearest bond, made through the slot.
    struct Slot : ZvAnalysisService {
        std::unique_ptr<FragmentationAnalyzer> MakeFragmentationAnalyzer(ZVFragment& s) override
        {
            return MakeMassFragmentationAnalyzer(s);
        }
    };
    const auto previous = ZvServices::Analysis().Install(std::make_shared<Slot>());
    own->OnObjectEnter(highlighter, line);
    auto* made = dynamic_cast<MassFragmentationAnalyzer*>(FragmentOf(chain[0])->GetFragmentationAnalyzer(false));
    ASSERT_NE(made, nullptr);
    const std::vector<MassSpecFragment*>& fragments = made->Fragments();
    ASSERT_EQ(fragments.size(), 3u);
    EXPECT_TRUE(fragments[0]->highlighted);  // CH3
    EXPECT_TRUE(fragments[1]->highlighted);  // C2H5
    EXPECT_FALSE(fragments[2]->highlighted);
    EXPECT_EQ(fragments[0]->color.blue, 65535);  // the lighter in the line's colour
    EXPECT_EQ(fragments[1]->color, ZVColor(0.0, 0.0, 1.0, 1.0).Complement());
    EXPECT_EQ(fragments[0]->color.alpha, 0x7F7F);
    FragmentOf(chain[0])->InvalidateFragmentationAnalyzer();
    ZvServices::Analysis().Install(previous);
}

TEST_F(MassFragmentationTest, DeleteOverALineDeletesItAndTheSlotMakesNoAnalyzerWithoutLines)
{
    const std::vector<ZVAtom*> chain = Chain(3);
    EXPECT_EQ(MakeMassFragmentationAnalyzer(*FragmentOf(chain[0])), nullptr);
    CutLine* line = CutAt(115, chain[0]);
    Prefs().values["fragmentationMode"] = ZVVariant(2);
    const auto made = MakeMassFragmentationAnalyzer(*FragmentOf(chain[0]));
    auto* analyzer = dynamic_cast<MassFragmentationAnalyzer*>(made.get());
    ASSERT_NE(analyzer, nullptr);
    EXPECT_EQ(analyzer->Type(), 2);
    analyzer->DoHotKey(127, line);
    EXPECT_TRUE(line->deleted);
}

TEST_F(MassFragmentationTest, PredictMassFragmentationIsEnabledOnlyWithAtomsAndChangesNothing)
{
    static const bool registered = [] {
        RegisterMassFragmentationCommands();
        return true;
    }();
    (void)registered;
    const auto state = [this] {
        EnableVisitor visitor(&document, &page, nullptr);
        TempEnableable item(372);
        visitor.VisitEnableable(&item);
        return item.GetEnableStatus();
    };
    const std::vector<ZVAtom*> chain = Chain(3);
    EXPECT_EQ(state(), kDisabled);
    for (ZVAtom* atom : chain)
        atom->SetLassoed(true);
    FragmentOf(chain[0])->SetLassoed(true);
    page.LassoedOnly().Invalidate();
    EXPECT_EQ(state(), kEnabled);

    const auto previous = ZvServices::Analysis().Install(nullptr);
    InstallAnalysisServices();
    const std::size_t objects = page.GetObjects().size();
    EXPECT_EQ(PredictMassSpec(page.LassoedOnly()), 0);
    EXPECT_EQ(page.GetObjects().size(), objects);
    ZvServices::Analysis().Install(previous);
}

}  // namespace
