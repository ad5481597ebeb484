// Brackets on a page: their usage tags, the repeat factors they give the formula, flipping with
// undo, and the exchange form read back from XML and binary.

#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "GraphicObjectServices.h"
#include "ObjectTagObject.h"

#include "AnalysisServices.h"
#include "AtomTestKit.h"
#include "ModelServices.h"
#include "MoleculeAnalyzer.h"
#include "ReadBackKit.h"
#include "ZVObjectTag.h"
#include "ZVXTestKit.h"
#include "vrStartup.h"

#include "ZVXDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

// Puts brackets on a page and checks them from three sides: the groups BracketAnalyzer forms, the
// formula MoleculeAnalyzer derives, and the text of the usage tag. A test sets a usage on a
// bracket, then lets Validate bring the tag up to date before reading or typing its text; that
// text in turn feeds the formula. The first fixture swaps services in for the length of a test and
// works on live objects. The second writes a page to a document tree, passes it through XML and
// binary or edits it, and reads it into a page again.
struct Brackets : AtomPageTest {
    static void SetUpTestSuite() { vrInstallCoreServices(); }
    // Install hands back the service it replaces. The initializer runs before the body, so
    // previous holds what was there before this fixture and not the service installed below.
    Brackets()
        : previous(ZvServices::Graphics().Install(nullptr))
    {
        InstallGraphicObjectServices();
        InstallUndoServices();
        InstallAnalysisServices();
    }
    // The base fixture is destroyed after this body, so its teardown runs with the earlier graphic
    // service back in place and no analysis service.
    ~Brackets() override
    {
        ZvServices::Analysis().Install(nullptr);
        ZvServices::Graphics().Install(previous);
    }
    // The order of the ends sets which way a bracket faces: opening brackets here run from y = 300
    // to y = -300, closing ones from -300 to 300. Swapping the arguments turns one into the other.
    ZVBracketObject* BracketFrom(Point start, Point end, ZVXBracketType type = kZVXBracketType_Square)
    {
        auto* bracket = ZVBracketObject::Of(page.MakeZVBracket(type, -1));
        bracket->SetStartAndEnd(start, end);
        return bracket;
    }
    // Validates first, because a change of usage reaches the tag there. A missing tag and an empty
    // text both come back as "", so a test that must tell them apart asks GetTag itself.
    std::string UsageText(ZVBracketObject* bracket)
    {
        bracket->Validate();
        const ZVObjectTag* tag = bracket->GetTag("bracketusage");
        return tag == nullptr ? "" : tag->GetText();
    }
    // Makes a new analyzer per call, so a usage or tag text changed since the last call is taken
    // into account.
    std::string Formula() { return MoleculeAnalyzer(page.AllObjects(), 0, 0, 0, 0).GetFormula(); }

    // A carbon with a methyl to its right, and a bracket pair around the methyl: the opening
    // bracket crosses the bond, the closing one (which carries the usage) does not.
    ZVBracketObject* MethylInBrackets()
    {
        ZVAtom* centre = AtomAt(0, 0);
        ZVAtom* methyl = AtomAt(600, 0);
        Bond(centre, methyl);
        // x = 300 is halfway along the bond from 0 to 600, while x = 900 lies beyond the methyl,
        // where there is nothing to cross.
        BracketFrom(Point(300, 300, 0), Point(300, -300, 0));
        return BracketFrom(Point(900, -300, 0), Point(900, 300, 0));
    }

    // Holding the pointer keeps the replaced service alive until the destructor installs it again.
    std::shared_ptr<ZvGraphicService> previous;
};

}  // namespace

TEST_F(Brackets, AMultipleGroupRepeatsItsAtomsAndTheBondItHangsOn)
{
    ZVBracketObject* closing = MethylInBrackets();
    // With no usage set the brackets are mere drawing: plain ethane.
    EXPECT_EQ(Formula(), "C2H6");
    closing->SetBracketUsage(kZVXBracketUsage_MultipleGroup);
    // The default count is two: CH2(CH3)2.
    EXPECT_EQ(UsageText(closing), "2");
    // One more CH3 is added and the centre gives up a hydrogen for the extra bond, a net CH2: C2H6
    // becomes C3H8.
    EXPECT_EQ(Formula(), "C3H8");
    closing->GetTag("bracketusage")->SetText("3", false);
    // Three methyls on one carbon, CH(CH3)3. The analyzer reads the count from the tag text, with
    // no Validate in between.
    EXPECT_EQ(Formula(), "C4H10");

    // A count that is no positive number repeats nothing.
    for (const char* text : {"0", "-2", "x"}) {
        // The loop starts from a count of 3, so returning to C2H6 also shows that the last good
        // count is not kept.
        closing->GetTag("bracketusage")->SetText(text, false);
        EXPECT_EQ(Formula(), "C2H6") << text;
    }
}

// The closing bracket alone would reach back over a, b and c, and the opening one forward over b,
// c and d. Pairing leaves what both enclose.
TEST_F(Brackets, ThePairsGroupHoldsOnlyTheRepeatUnit)
{
    // CH3-[CH2-CH2]-CH3: each bracket crossed by one bond; before pairing each one's inside
    // atoms run on to the end of the chain.
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVAtom* c = AtomAt(1200, 0);
    ZVAtom* d = AtomAt(1800, 0);
    Bond(a, b);
    Bond(b, c);
    Bond(c, d);
    // The brackets stand at the midpoints of a-b (300) and c-d (1500), so b and c lie between them
    // and b-c is not crossed.
    BracketFrom(Point(300, 300, 0), Point(300, -300, 0));
    ZVBracketObject* closing = BracketFrom(Point(1500, -300, 0), Point(1500, 300, 0));
    const BracketAnalyzer analysis(page.AllObjects());
    ASSERT_EQ(analysis.Groups().size(), 1u);
    EXPECT_EQ(analysis.Groups().front()->InsideAtoms(), (ZVObjectSet<ZVAtom*>{b, c}));
    // The two are a-b and c-d, one from each bracket of the pair.
    EXPECT_EQ(analysis.Groups().front()->crossingBonds.size(), 2u);

    // A structural repeat unit shows "n" and leaves the formula as drawn.
    closing->SetBracketUsage(kZVXBracketUsage_SRU);
    EXPECT_EQ(UsageText(closing), "n");
    EXPECT_EQ(Formula(), "C4H10");
    closing->SetBracketUsage(kZVXBracketUsage_MultipleGroup);
    // The default count of two inserts one more C2H4 into the chain: C4H10 becomes C6H14. No
    // hydrogen is lost as in the methyl case, since the unit is bonded on both sides.
    EXPECT_EQ(Formula(), "C6H14");
}

// From the opening bracket at x = 300 the candidates lie 500 (round), 600 (near) and 1200 (far)
// away. The round one is closest but of another kind, so near must win.
TEST_F(Brackets, FacingBracketsWithoutBondsPairWithTheNearestOfTheSameKind)
{
    AtomAt(600, 0);
    ZVBracketObject* open = BracketFrom(Point(300, 300, 0), Point(300, -300, 0));
    // Made before the nearer one, so a pairing that took the first match in page order would fail.
    ZVBracketObject* far = BracketFrom(Point(1500, -300, 0), Point(1500, 300, 0));
    ZVBracketObject* near = BracketFrom(Point(900, -300, 0), Point(900, 300, 0));
    BracketFrom(Point(800, -300, 0), Point(800, 300, 0), kZVXBracketType_Round);
    const BracketAnalyzer analysis(page.AllObjects());
    ASSERT_EQ(analysis.BracketsOf(open).size(), 1u);
    const std::vector<AnalysedBracket*>& members = analysis.BracketsOf(open).front()->groupMembers;
    ASSERT_EQ(members.size(), 2u);
    // The order of the two members is left open; the other one is the opening bracket.
    EXPECT_TRUE(members[0]->bracket == near || members[1]->bracket == near);
    // A bracket without a partner still has an entry of its own, but with no group members.
    EXPECT_TRUE(analysis.BracketsOf(far).front()->groupMembers.empty());
}

TEST_F(Brackets, UsageTextsFollowTheUsage)
{
    ZVBracketObject* bracket = BracketFrom(Point(0, 0, 0), Point(0, 400, 0));
    struct Case {
        ZVXBracketUsage usage;
        const char* typed;  // the text the user left in the tag, or null
        const char* shown;
    };
    // An SRU keeps whatever was typed. A multiple group falls back to "2" when the text is no
    // count, as with "x3". A component is a "c" followed by the number: "12" gains the prefix,
    // "c7" already has it, and "z" holds no number, which leaves the bare "c".
    const Case cases[] = {
        {kZVXBracketUsage_SRU, nullptr, "n"},        {kZVXBracketUsage_SRU, "x", "x"},
        {kZVXBracketUsage_MultipleGroup, "x3", "2"}, {kZVXBracketUsage_Component, "12", "c12"},
        {kZVXBracketUsage_Component, "c7", "c7"},    {kZVXBracketUsage_Component, "z", "c"},
        {ZVXBracketUsage(15), nullptr, "f"},         {ZVXBracketUsage(17), nullptr, ""},
    };
    for (const Case& c : cases) {
        // Neighbouring rows can share a usage, as the first two do. Passing through Unspecified
        // makes the next line a real change for them too.
        bracket->SetBracketUsageRaw(kZVXBracketUsage_Unspecified);
        bracket->SetBracketUsageRaw(c.usage);
        if (c.typed != nullptr) {
            // The tag has to exist before text can be typed into it. The Invalidate afterwards
            // lets the Validate inside UsageText work over the typed text.
            bracket->Validate();
            bracket->GetTag("bracketusage")->SetText(c.typed, false);
            bracket->Invalidate();
        }
        EXPECT_EQ(UsageText(bracket), c.shown) << c.usage << " " << (c.typed ? c.typed : "");
    }
    bracket->SetBracketUsageRaw(kZVXBracketUsage_Component);
    // What is legal depends on the current usage, not just on the tag name. For a component it is
    // "c" and digits, with a trailing blank tolerated; a letter after the digits or another prefix
    // is refused.
    EXPECT_TRUE(bracket->IsLegalTagText("bracketusage", "c12 "));
    EXPECT_FALSE(bracket->IsLegalTagText("bracketusage", "c1a"));
    EXPECT_FALSE(bracket->IsLegalTagText("bracketusage", "d1"));
    bracket->SetBracketUsageRaw(kZVXBracketUsage_MultipleGroup);
    // Zero and negative counts are refused here, the same ones that repeat nothing when they reach
    // the formula.
    EXPECT_FALSE(bracket->IsLegalTagText("bracketusage", "0"));
    EXPECT_FALSE(bracket->IsLegalTagText("bracketusage", "-2"));
    EXPECT_TRUE(bracket->IsLegalTagText("bracketusage", "3"));
}

TEST_F(Brackets, AFlipMirrorsAndSwapsTheEndsAndUndoes)
{
    ZVBracketObject* bracket = BracketFrom(Point(2, 0, 0), Point(2, 40, 0));
    // Drops whatever making and placing the bracket filed, so the one step counted below comes
    // from the flip.
    document.undoSteps.clear();
    bracket->Flip(FlipType(0), Point(10, 0, 0), false);
    // Mirrored about x = 10, x = 2 becomes 2 * 10 - 2 = 18 and y stays. The old end (2, 40) is now
    // the start, so the bracket runs towards smaller y instead of larger and faces the other way,
    // as a mirror image must.
    EXPECT_EQ(bracket->GetStartPoint(), Point(18, 40, 0));
    EXPECT_EQ(bracket->GetEndPoint(), Point(18, 0, 0));
    ASSERT_EQ(document.undoSteps.size(), 1u);
    EXPECT_EQ(document.undoSteps.front()->GetLabel(), 218);
    // Taken out of the list first, so the command is owned here while Perform runs, even if
    // Perform files steps of its own in that list.
    std::unique_ptr<UndoCommand> step = std::move(document.undoSteps.front());
    step->Perform();
    EXPECT_EQ(bracket->GetStartPoint(), Point(2, 0, 0));
    EXPECT_EQ(bracket->GetEndPoint(), Point(2, 40, 0));
}

namespace {

// ReadBackTest supplies NewPage, Written and Read, which carry a page to a document tree and back.
// This fixture adds the graphic object services, so that the pages hold real bracket objects.
class BracketReadBack : public ReadBackTest {
protected:
    BracketReadBack() { InstallGraphicObjectServices(); }
};

}  // namespace

TEST_F(BracketReadBack, SettingsAndTagsSurviveXMLAndBinary)
{
    Page& source = NewPage();
    auto* bracket = ZVBracketObject::Of(source.MakeZVBracket(kZVXBracketType_Round, -1));
    // Drawn bottom-up: the box keeps the two ends as they are.
    bracket->SetStartAndEnd(Point(100, 200, 0), Point(100, 50, 0));
    bracket->SetBracketUsageRaw(kZVXBracketUsage_MultipleGroup);
    bracket->SetPolymerRepeatPattern(kZVXPolymerRepeatPattern_HeadToHead, true);
    bracket->SetPolymerFlipType(kZVXPolymerFlipType_Flip, true);
    bracket->Validate();
    // 4 is not the default count, so a tag lost on the way and rebuilt as "2" would be noticed.
    bracket->GetTag("bracketusage")->SetText("4", false);

    const std::unique_ptr<ZVXDocument> first = Written(source);
    ASSERT_TRUE(first);
    const std::string xml = zvxkit::WriteXML(*first);
    // Both trees are read before the first pass and live until the loop ends. They are bound by
    // reference because a unique_ptr cannot be copied out of the list.
    for (const std::unique_ptr<ZVXDocument>& tree :
         {zvxkit::ReadXML<ZVXDocument>(xml, zvxkit::StandardFactory()),
          zvxkit::ReadBinary<ZVXDocument>(zvxkit::WriteBinary(*first), zvxkit::StandardFactory())}) {
        ASSERT_TRUE(tree);
        Page& read = Read(*tree);
        ASSERT_EQ(read.Brackets().size(), 1u);
        auto* back = ZVBracketObject::Of(read.Brackets().front());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetBracketType(), kZVXBracketType_Round);
        // The start keeps the larger y (200 against 50), so reading does not sort the ends into a
        // top-to-bottom box.
        EXPECT_NEAR(back->GetStartPoint().y, 200, 1e-3);
        EXPECT_NEAR(back->GetEndPoint().y, 50, 1e-3);
        EXPECT_EQ(back->GetUsage(), kZVXBracketUsage_MultipleGroup);
        EXPECT_EQ(back->GetRepeatPattern(), kZVXPolymerRepeatPattern_HeadToHead);
        EXPECT_EQ(back->GetFlipType(), kZVXPolymerFlipType_Flip);
        back->Validate();
        ASSERT_NE(back->GetTag("bracketusage"), nullptr);
        EXPECT_EQ(back->GetTag("bracketusage")->GetText(), "4");
        ASSERT_NE(back->GetTag("polymerflip"), nullptr);
        EXPECT_EQ(back->GetTag("polymerflip")->GetText(), "flip");
        const std::unique_ptr<ZVXDocument> again = Written(read);
        ASSERT_TRUE(again);
        const std::string rewritten = zvxkit::WriteXML(*again);
        const std::size_t from = rewritten.find("<graphic");
        ASSERT_NE(from, std::string::npos);
        // Cuts out the opening tag of the graphic with its attributes and stops before the first
        // object tag, so the children take no part in the comparison.
        const std::string graphic = rewritten.substr(from, rewritten.find("><objecttag", from) - from);
        // Finding the rewritten tag exactly where the first graphic of the original text begins
        // means the two are identical. A changed attribute would give npos or a later position.
        EXPECT_EQ(xml.find(graphic), xml.find("<graphic")) << graphic;
    }
}

TEST_F(BracketReadBack, APairKindReadsAsTwoFacingBrackets)
{
    Page& source = NewPage();
    // The ends are opposite corners here, so they can serve as the rectangle 0..400 by 0..300 once
    // the kind is changed below.
    ZVBracketObject::Of(source.MakeZVBracket(kZVXBracketType_Square, -1))
        ->SetStartAndEnd(Point(0, 0, 0), Point(400, 300, 0));
    const std::unique_ptr<ZVXDocument> tree = Written(source);
    ASSERT_TRUE(tree);
    // Walks the tree depth first and returns the first graphic, or null. A lambda cannot name
    // itself, hence the std::function captured by reference.
    std::function<ZVXGraphic*(const ZVXObject&)> first = [&first](const ZVXObject& object) -> ZVXGraphic* {
        for (const auto& [tag, child] : object.Children()) {
            if (auto* graphic = dynamic_cast<ZVXGraphic*>(child))
                return graphic;
            if (ZVXGraphic* found = first(*child))
                return found;
        }
        return nullptr;
    };
    ZVXGraphic* node = first(*tree);
    ASSERT_NE(node, nullptr);
    // Changed in the tree itself, which owns the node, so the Read below meets a pair kind held by
    // a single graphic.
    node->BracketType = kZVXBracketType_SquarePair;
    Page& read = Read(*tree);
    ASSERT_EQ(read.Brackets().size(), 2u);
    // The left side runs from y = 300 to 0 and the right side from 0 to 300; the opposite
    // directions make the two face each other.
    EXPECT_EQ(read.Brackets()[0]->GetStartPoint(), Point(0, 300, 0));
    EXPECT_EQ(read.Brackets()[0]->GetEndPoint(), Point(0, 0, 0));
    EXPECT_EQ(read.Brackets()[1]->GetStartPoint(), Point(400, 0, 0));
    EXPECT_EQ(read.Brackets()[1]->GetEndPoint(), Point(400, 300, 0));
}

TEST_F(Brackets, DeletingTheUsageTagClearsTheUsageAndDetachesTheTag)
{
    ZVBracketObject* bracket = BracketFrom(Point(0, 0, 0), Point(0, 400, 0));
    bracket->SetBracketUsage(kZVXBracketUsage_SRU);
    EXPECT_EQ(UsageText(bracket), "n");
    ZVObjectTag* tag = bracket->GetTag("bracketusage");
    ASSERT_NE(tag, nullptr);
    // The tag is deleted directly, not through the bracket, so the change has to travel back to
    // its owner. The local pointer is not used after this.
    tag->Delete();
    EXPECT_EQ(bracket->GetUsage(), kZVXBracketUsage_Unspecified);
    EXPECT_EQ(bracket->GetTag("bracketusage"), nullptr);
    // UsageText validates again, which must not bring the deleted tag back.
    EXPECT_EQ(UsageText(bracket), "");
}
