/*
 * Drives a context click on a document from hit testing to the finished command.
 * PrepareContextClick finds what lies under the point, adjusts the lasso and names the menu usage;
 * ContextMenu goes on to ask a popper for a command and runs it. The page and point of the click
 * are shared state that lasts until HandleCompletedContextMenu, so a test that clicks twice ends
 * the first click before the second.
 */
#include "ContextTestKit.h"

#include "ZVAtom.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;
using testbed::Connect;
using testbed::Make;
using testbed::TestAtom;
using testbed::TestBond;

// Chooses a scripted command and remembers the usage it was asked for.
class ScriptedPopper : public PopupMenuPopper {
public:
    // Setting runCommand tells ContextMenu to carry out the scripted choice, just as if the user
    // had picked it.
    CommandNumber PopUpMenuSelect(GUIVisitor*, const std::string& usage, bool& runCommand) override
    {
        usages.push_back(usage);
        runCommand = true;
        return choice;
    }
    CommandNumber choice = 0;
    std::vector<std::string> usages;
};

class ContextEntry : public ::testing::Test {
protected:
    TestAtom* AtomAt(double x, double y)
    {
        auto* atom = Make<TestAtom>(f.page);
        atom->position = {x, y, 0};
        // A box of 5 on each side, with y before x: an atom at (0, 50) gets {45, -5, 55, 5}.
        atom->bounds = {y - 5, x - 5, y + 5, x + 5};  // top, left, bottom, right
        atom->nearInBounds = true;
        return atom;
    }
    TestBond* BondBetween(TestAtom* a, TestAtom* b)
    {
        TestBond* bond = Connect(f.page, *a, *b);
        const ZVObject::Point p = a->position;
        const ZVObject::Point q = b->position;
        bond->position = {(p.x + q.x) / 2, (p.y + q.y) / 2, 0};
        // The box stops 6 short of each end, clear of the atoms' boxes. For atoms at x = 0 and 40
        // it spans 6 to 34, so a click at 20 hits the bond and neither atom.
        bond->bounds = {std::min(p.y, q.y) - 2, std::min(p.x, q.x) + 6, std::max(p.y, q.y) + 2, std::max(p.x, q.x) - 6};
        bond->nearInBounds = true;
        return bond;
    }
    std::string UsageAt(double x, double y) { return PrepareContextClick(f.document, {x, y, 0}).usage; }
    // Ends the last click even when a check has failed, so its page and point do not reach the
    // next test.
    void TearDown() override { HandleCompletedContextMenu(f.document); }

    Fixture f;
};

TEST_F(ContextEntry, EmptySpaceKeepsTheSelection)
{
    TestAtom* a = AtomAt(0, 0);
    a->SetLassoed(true);
    EXPECT_EQ(UsageAt(500, 500), "documentClick");
    EXPECT_TRUE(a->GetSelectedSet().IsAll());
    EXPECT_EQ(GetContextMenuPage(), &f.page);
    EXPECT_EQ(GetContextClickPoint()->x, 500);
}

TEST_F(ContextEntry, AClickedAtomReplacesTheSelectionAndNamesItsMenu)
{
    TestAtom* other = AtomAt(100, 0);
    other->SetLassoed(true);
    TestAtom* a = AtomAt(0, 0);
    EXPECT_EQ(UsageAt(0, 0), "atomClick");
    EXPECT_TRUE(a->GetSelectedSet().IsAll());
    // The old lasso was dropped exactly once, before the clicked atom was selected.
    EXPECT_EQ(f.document.calls, std::vector<std::string>{"NothingLassoed"});

    HandleCompletedContextMenu(f.document);
    a->SetLassoed(false);
    other->SetLassoed(false);
    TestAtom* labelled = AtomAt(0, 50);
    labelled->SetLabel("OH");
    EXPECT_EQ(UsageAt(0, 50), "atomLabelClick");
    HandleCompletedContextMenu(f.document);
    labelled->SetLassoed(false);
    TestAtom* residue = AtomAt(0, 100);
    residue->SetLabel("Gly");
    residue->residue = true;
    EXPECT_EQ(UsageAt(0, 100), "biopolymerClick");
}

TEST_F(ContextEntry, SeveralLassoedObjectsUnderTheClickGiveTheMixedMenu)
{
    TestAtom* a = AtomAt(0, 0);
    TestAtom* b = AtomAt(40, 0);
    TestAtom* c = AtomAt(80, 0);
    TestBond* ab = BondBetween(a, b);
    TestBond* bc = BondBetween(b, c);
    ab->SetLassoed(true);
    bc->SetLassoed(true);
    // x = 20 lies in ab's box (6 to 34), not in bc's (46 to 74). The menu is mixed because bc is
    // lassoed along with the clicked bond; without bc it is the plain bond menu.
    EXPECT_EQ(UsageAt(20, 0), "mixedSelectionClick");
    HandleCompletedContextMenu(f.document);
    bc->SetLassoed(false);
    EXPECT_EQ(UsageAt(20, 0), "bondClick");
}

TEST_F(ContextEntry, AViewOnlyDocumentHitsNothing)
{
    AtomAt(0, 0);
    f.document.SetViewOnly(true);
    EXPECT_EQ(UsageAt(0, 0), "documentClick");
}

TEST_F(ContextEntry, TheChosenCommandActsOnTheClickedAtomAndTheLassoIsThenDropped)
{
    TestAtom* a = AtomAt(0, 0);
    ScriptedPopper popper;
    popper.choice = 801;  // no ring bonds
    f.services.tools->currentTool = 2;
    EXPECT_EQ(ContextMenu(&f.document, {0, 0, 0}, nullptr, &popper), 0);
    EXPECT_EQ(popper.usages, std::vector<std::string>{"atomClick"});
    EXPECT_EQ(a->GetQueryFields().ringBondCount, 0);
    // Once the command has run, the click's page is forgotten and the lasso cleared.
    EXPECT_EQ(GetContextMenuPage(), nullptr);
    EXPECT_EQ(f.document.calls.back(), "NothingLassoed");
}

TEST_F(ContextEntry, NeitherDocumentNorToolbarIsACancel)
{
    EXPECT_EQ(ContextMenu(nullptr, {0, 0, 0}, nullptr, nullptr), -128);
}

}  // namespace
