// Reactions of exchange documents as RXN text: which objects become component tables, the atom
// maps, the counts and blocks of both versions and the R-group blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ffMDL.h"
#include "ffUtils.h"

namespace {

// Coordinates are integers with 65536 to one drawing unit, so 30 * kWriteMDLRxnFilePt is the
// 30-unit step between neighbouring atoms.
constexpr ZVXCoordinate kWriteMDLRxnFilePt = 65536;

// Splits at line feeds and drops the empty piece after a final one, so "a\n\nb\n" gives "a", ""
// and "b", and back() is the last line written.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        // Without this exit, npos + 1 would wrap to 0 and the loop would start again at the top of
        // the text. The substr above is fine with npos, since it clips to what is left.
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Compares whole lines, blanks included, so "$RXN V3000" is not counted as "$RXN".
std::size_t Count(const std::string& text, const std::string& line)
{
    const std::vector<std::string> lines = Lines(text);
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Fixture whose document owns everything the helpers add; the pointers they return are borrowed.
// Steps name their objects by number, so each test must give its objects distinct numbers and
// finish the drawing before it calls Read().
class Reaction : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        // This override hides the base version, so the element table setup has to be called by
        // hand.
        WithDefaultElementTable::SetUp();
        document = std::make_unique<ZVXDocument>(1);
        document->name.Text() = "a\rreaction";
        page = document->AddChild(std::make_unique<ZVXPage>(2));
    }
    // A fragment of n carbons in a row under parent, its nodes numbered id+1, id+2, ...
    ZVXFragment* Fragment(ZVXObject* parent, std::int32_t id, int n, double x = 0)
    {
        auto* fragment = parent->AddChild(std::make_unique<ZVXFragment>(id));
        ZVXNode* previous = nullptr;
        for (int i = 0; i < n; ++i) {
            auto* node = fragment->AddChild(std::make_unique<ZVXNode>(id + 1 + i));
            node->Element = 6;
            // The offset x keeps two fragments apart: with x = 100 the second atom lies at 130 *
            // 65536 = 8519680.
            node->position2D.Set({static_cast<ZVXCoordinate>((x + 30 * i) * kWriteMDLRxnFilePt), 0});
            if (previous != nullptr) {
                // Bonds start at the second atom and are numbered from id + 51. Fragment(page,
                // 400, 4) holds atoms 401 to 404 and bonds 451 to 453, so a chain of more than 50
                // atoms would run into its own bond numbers.
                auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(id + 50 + i));
                bond->Connects(previous, node);
            }
            previous = node;
        }
        return fragment;
    }
    // Reactants and products are object numbers, not pointers, so a step may name objects under
    // another parent. The step is returned so that a test can add arrow objects or an atom map.
    ZVXReactionStep* Step(ZVXObject* parent, std::int32_t id, std::vector<std::int32_t> reactants,
                          std::vector<std::int32_t> products)
    {
        auto* step = parent->AddChild(std::make_unique<ZVXReactionStep>(id));
        step->ReactionStepReactants = std::move(reactants);
        step->ReactionStepProducts = std::move(products);
        return step;
    }
    // A fixed time makes the stamp in the header predictable: 5 January 2009, 14:30 becomes 0105
    // 09 1430, followed by "2D". The tables are built in the constructor, so errors in the drawing
    // come out of this call.
    MDLRxnFile Read() const
    {
        qkDateTimeRec when;
        when.year = 2009;
        when.month = 1;
        when.day = 5;
        when.hour = 14;
        when.minute = 30;
        return MDLRxnFile(document.get(), &when);
    }

    std::unique_ptr<ZVXDocument> document;
    ZVXPage* page = nullptr;
};

TEST_F(Reaction, ComponentsOfTheFirstStepInV2000)
{
    Fragment(page, 100, 1);
    Fragment(page, 200, 2);
    Fragment(page, 300, 3);
    Fragment(page, 400, 4);
    ZVXReactionStep* step = Step(page, 10, {100, 200}, {400});
    // An object above the arrow joins the reactants after the listed ones, so fragment 300 with
    // its three atoms becomes reactants[2].
    step->ReactionStepObjectsAboveArrow = {300};
    const MDLRxnFile reaction = Read();
    EXPECT_EQ(reaction.reactantCount, 3);
    EXPECT_EQ(reaction.productCount, 1);
    ASSERT_EQ(reaction.reactants.size(), 3u);
    EXPECT_EQ(reaction.reactants[2].atomCount, 3);
    const std::string text = reaction.str(false);
    const std::vector<std::string> lines = Lines(text);
    // Line breaks in the document name would shift the counts line: they become blanks.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"$RXN", "a reaction", "  Zelvane 01050914302D", "", "  3  1"}));
    EXPECT_EQ(Count(text, "$MOL"), 4u);
    // Each component is a molfile with empty header lines; its atoms carry the mapping fields
    // and its bonds the reacting centre after a written topology.
    EXPECT_EQ(lines.at(5), "$MOL");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.begin() + 9), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(lines.at(9), "  1  0  0  0  0  0  0  0  0  0999 V2000");
    EXPECT_NE(text.find("  1  2  1  0     0  0\n"), std::string::npos);
}

TEST_F(Reaction, GroupsTextsAndSchemes)
{
    // The two fragments of this group end up in one table of 1 + 2 = 3 atoms, because the step
    // names the group and not its fragments.
    auto* group = page->AddChild(std::make_unique<ZVXGroup>(500));
    Fragment(group, 100, 1);
    Fragment(group, 200, 2, 100);
    page->AddChild(std::make_unique<ZVXText>(600, "heat"));
    Fragment(page, 300, 2);
    Fragment(page, 400, 2);
    auto* first = page->AddChild(std::make_unique<ZVXReactionScheme>(20));
    auto* second = page->AddChild(std::make_unique<ZVXReactionScheme>(21));
    ZVXReactionStep* named = Step(first, 22, {500}, {300});
    // The text raises reactantCount to 2 but yields no table. The counts line follows the tables,
    // hence "  1  1" at the end.
    named->ReactionStepObjectsAboveArrow = {600};
    named->ReactionStepAtomMap = {{101, 301}};
    ZVXReactionStep* later = Step(second, 23, {400}, {300});
    // This later step adds no components, yet its atom map still counts. The pair 101/301 gets
    // number 1 and 401/302 gets number 2, which shows on atom 302 although 401 is in no table.
    // Nothing in the document is numbered 999.
    later->ReactionStepAtomMap = {{401, 302}, {402, 999}};
    const MDLRxnFile reaction = Read();
    EXPECT_EQ(reaction.reactantCount, 2);
    ASSERT_EQ(reaction.reactants.size(), 1u);
    EXPECT_EQ(reaction.reactants[0].atomCount, 3);
    EXPECT_EQ(reaction.reactants[0].atoms[0].mapNumber, 1);
    ASSERT_EQ(reaction.products.size(), 1u);
    EXPECT_EQ(reaction.products[0].atoms[0].mapNumber, 1);
    EXPECT_EQ(reaction.products[0].atoms[1].mapNumber, 2);
    EXPECT_EQ(Lines(reaction.str(false)).at(4), "  1  1");
}

TEST_F(Reaction, WithoutTablesTheTextStaysV2000)
{
    page->AddChild(std::make_unique<ZVXText>(600, "no structure"));
    Step(page, 10, {600}, {});
    MDLRxnFile reaction = Read();
    // Asking for V3000 has no effect when there is no table to write: the first line stays "$RXN".
    reaction.SetVersion(kMDLVersionV3000);
    EXPECT_EQ(reaction.reactantCount, 1);
    EXPECT_EQ(Lines(reaction.str(true)),
              (std::vector<std::string>{"$RXN", "a reaction", "  Zelvane 01050914302D", "", "  0  0"}));
    // Without a document the name and stamp lines are empty, but the five header lines remain.
    EXPECT_EQ(MDLRxnFile(nullptr).str(false), "$RXN\n\n\n\n  0  0\n");
}

// Both component blocks are always there, so that readers expecting them find them.
TEST_F(Reaction, V3000BlocksAndRGroups)
{
    Fragment(page, 100, 2);
    Step(page, 10, {100}, {});
    // The fragment takes id + 1 and its single atom id + 2, so group 700 holds fragment 701 and
    // atom 702.
    const auto alternative = [&](std::int32_t id, std::int16_t valence) {
        auto* group = page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(id));
        group->Valence = valence;
        Fragment(group, id + 1, 1);
    };
    alternative(700, 1);
    alternative(800, 3);
    MDLRxnFile reaction = Read();
    reaction.SetVersion(kMDLVersionV3000);
    // The second value, restH and the text make up the line "RLOGIC 0 1 >0"; the leading 1 does
    // not appear in it.
    reaction.rgroupLogic.push_back({1, 0, true, ">0"});
    const std::string text = reaction.str(true);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines.at(0), "$RXN V3000");
    EXPECT_EQ(lines.at(4), "M  V30 COUNTS 1 0");
    EXPECT_EQ(Count(text, "M  V30 BEGIN REACTANT"), 1u);
    EXPECT_EQ(Count(text, "M  V30 BEGIN PRODUCT"), 1u);
    EXPECT_EQ(Count(text, "M  V30 END PRODUCT"), 1u);
    EXPECT_EQ(Count(text, "M  V30 BEGIN RGROUP 1"), 1u);
    EXPECT_EQ(Count(text, "M  V30 RLOGIC 0 1 >0"), 1u);
    // The group of valence 3 keeps its number but is not written.
    EXPECT_EQ(text.find("M  V30 BEGIN RGROUP 2"), std::string::npos);
    EXPECT_EQ(lines.back(), "M  END");
    // With false the R-group blocks are left out, although the version is still V3000.
    EXPECT_EQ(reaction.str(false).find("RGROUP"), std::string::npos);
    // Changing restH alone turns the second number of the line from 1 to 0, which tells it apart
    // from the 0 before it.
    reaction.rgroupLogic[0].restH = false;
    EXPECT_EQ(Count(reaction.str(true), "M  V30 RLOGIC 0 0 >0"), 1u);
}

// The V3000 text reads back through our reaction reader with the same components.
TEST_F(Reaction, TextsReadBack)
{
    Fragment(page, 100, 2);
    Fragment(page, 200, 3);
    Step(page, 10, {100}, {200})->ReactionStepAtomMap = {{101, 201}};
    for (const MDLConnTabVersion version : {kMDLVersionV2000, kMDLVersionV3000}) {
        // A fresh object for each version keeps the first pass from influencing the second.
        MDLRxnFile reaction = Read();
        reaction.SetVersion(version);
        std::istringstream stream(reaction.str(true));
        const MDLRxnFile again(stream, true, '\n');
        // These size checks must stop the test on failure, since the lines below index into both
        // lists.
        ASSERT_EQ(again.reactants.size(), 1u) << version;
        ASSERT_EQ(again.products.size(), 1u) << version;
        EXPECT_EQ(again.products[0].atomCount, 3) << version;
        EXPECT_EQ(again.reactants[0].atoms[0].mapNumber, 1) << version;
    }
}

// The fragment is built by hand because the helper makes plain carbons. A contracted label bonded
// to a connection point cannot be written, and the error must reach the caller of Read().
TEST_F(Reaction, TableErrorsPassOut)
{
    auto* fragment = page->AddChild(std::make_unique<ZVXFragment>(100));
    auto* label = fragment->AddChild(std::make_unique<ZVXNode>(101));
    label->NodeType = kZVXNodeType_Nickname;
    label->AddChild(std::make_unique<ZVXText>(102, "Ph"));
    // Drawn, so that the writer asks for no layout.
    label->position2D.Set({0, 0});
    auto* point = fragment->AddChild(std::make_unique<ZVXNode>(103));
    point->NodeType = kZVXNodeType_ExternalConnectionPoint;
    point->position2D.Set({30 * kWriteMDLRxnFilePt, 0});
    auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(104));
    bond->Connects(label, point);
    Step(page, 10, {100}, {});
    try {
        Read();
        FAIL() << "no error";
    } catch (const ffTextError& error) {
        EXPECT_STREQ(error.what(),
                     "Attachment points cannot be connected to contracted labels in MDL Molfiles and Rxnfiles.");
        // The error arises from a document and not from a line of text, so the line number is -1.
        EXPECT_EQ(error.LineNumber(), -1);
    }
}

}  // namespace
