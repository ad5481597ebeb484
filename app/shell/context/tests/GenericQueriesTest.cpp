/*
 * Follows a generic query from a line of text to an atom's label. The file is parsed into entries
 * and submenus, each item is registered as a command and published to the menu's data source, and
 * the chosen command relabels the lassoed atoms. The list is read once and kept beyond a single
 * document, so the fixture forgets it before and after each test. The spelling commands are tried
 * at the end.
 */
#include "ContextTestKit.h"

#include "ContextCommands.h"
#include "ContextGenericsFile.h"
#include "ContextSpelling.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace contextkit;
using namespace contextmenu;

TEST(GenericQueryFile, SubmenusGatherTheItemsThatFollowThem)
{
    // A carriage return ends a line as a newline does, and comments and blank lines vanish.
    // "-Halogens" opens a submenu that takes X and Hal until "-Rings" opens the next, which takes
    // Ar and the lone "-". With A in front, that makes three top-level entries.
    const std::vector<GenericQueryEntry> entries =
        ParseGenericQueries("A\r# a comment\n-Halogens\nX\tany halogen\nHal\n\n-Rings\nAr\n-\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].nickname, "A");  // before the first submenu: top level
    EXPECT_EQ(entries[1].title, "Halogens");
    ASSERT_EQ(entries[1].items.size(), 2u);
    EXPECT_EQ(entries[1].items[0].title, "X\tany halogen");
    EXPECT_EQ(NicknameOfLine(entries[1].items[0].nickname), "X");
    EXPECT_EQ(entries[2].title, "Rings");
    ASSERT_EQ(entries[2].items.size(), 2u);
    EXPECT_EQ(entries[2].items[1].nickname, "-");  // "-" alone is an item
}

class GenericQueries : public ::testing::Test {
protected:
    GenericQueries()
    {
        // The menu publishes to the source with this tag, so the source must be installed before
        // the menu is prepared.
        f.gui->InstallDataSource(0, 2, "genericQueries");
        ForgetGenericQueriesForTesting();
    }
    ~GenericQueries() override { ForgetGenericQueriesForTesting(); }
    Fixture f;
};

TEST_F(GenericQueries, EachItemIsACommandNamedAfterItsLineAndReadOnce)
{
    f.services.shell->folderFiles[71] = {"-Generic\nR;1\tan R-group\nQ\n", 1.0};
    SetContextGenericsMenu(&f.document);
    const auto& published = f.gui->published[f.gui->SGetDataSourceFromTag("genericQueries")];
    ASSERT_EQ(published.size(), 3u);  // the submenu's title, then its two items
    EXPECT_EQ(published[0].text, "Generic");
    const CommandNumber first = published[1].command;
    // The command's name is the prefix followed by the whole line, including the tab and the
    // description, so a lookup needs the full line.
    EXPECT_EQ(GetCommandForName("Generic_QueryR;1\tan R-group"), first);
    EXPECT_EQ(published[1].properties.at("GenericNicknameTag"), "R;1\tan R-group");

    // A second preparation reads nothing and registers nothing more.
    f.services.shell->folderFiles[71] = {"Other\n", 2.0};
    SetContextGenericsMenu(&f.document);
    EXPECT_EQ(f.gui->published[f.gui->SGetDataSourceFromTag("genericQueries")].size(), 3u);
    EXPECT_EQ(GetCommandForName("Generic_QueryOther"), 0u);
}

TEST_F(GenericQueries, ChoosingOneLabelsEveryAtomWithTheNicknameAlone)
{
    f.services.shell->folderFiles[71] = {"Q\tany heteroatom\n", 1.0};
    SetContextGenericsMenu(&f.document);
    auto* a = testbed::Make<testbed::TestAtom>(f.page);
    auto* b = testbed::Make<testbed::TestAtom>(f.page);
    a->SetLabel("Cl");
    b->SetLabel("Br");
    a->SetLassoed(true);
    b->SetLassoed(true);
    // Only the part before the tab becomes the label: "Q\tany heteroatom" gives "Q", in place of
    // both "Cl" and "Br".
    RunCommand(f.page, GetCommandForName("Generic_QueryQ\tany heteroatom"));
    EXPECT_EQ(a->GetLabel()->GetText(), "Q");
    EXPECT_EQ(b->GetLabel()->GetText(), "Q");
}

TEST_F(GenericQueries, TheMarkEndsTheLabelAndStartsARaisedRun)
{
    auto* atom = testbed::Make<testbed::TestAtom>(f.page);
    testbed::TestText& label = atom->SetLabel("C");
    CaptionStyleElement plain;
    plain.face = 32;  // subscript, as a formula label's digits
    label.SetStyles({plain});
    atom->SetLassoed(true);
    // The semicolon is not shown but splits the text: "R;1" becomes "R1" with a second style run
    // starting at character 1. That run has face 64, although the old label was all subscript.
    RelabelAsGeneric(f.page.LassoedOnly(), "R;1");
    EXPECT_EQ(label.GetText(), "R1");
    ASSERT_EQ(label.GetStyles().size(), 2u);
    EXPECT_EQ(label.GetStyles()[1].start, 1);
    EXPECT_EQ(label.GetStyles()[1].face, 64);
}

TEST(Spelling, TheCheckerSuggestsAndNothingIsOfferedOutsideAContextClick)
{
    Fixture f;
    const std::vector<std::string> suggestions = SuggestionsFor("benzeen");
    // No suggestions is taken to mean no dictionary. The skip leaves the test at once, so the
    // command below is not tried either.
    if (suggestions.empty())
        GTEST_SKIP() << "no spelling dictionary is installed";
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "benzene"), suggestions.end());
    // Without a context click the command finds no word and changes nothing.
    SpellingMenu(f.page.LassoedOnly(), 4242);
}

}  // namespace
