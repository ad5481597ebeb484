// Multi-centre and variable attachment nodes: made from selected atoms, drawn as an asterisk,
// kept on their page's list with undo, and shrinking as their atoms are deleted.

#include "MultiCenterNodes.h"

#include "AtomTestKit.h"
#include "ModelServices.h"
#include "RecordingPort.h"
#include "UndoTestKit.h"

#include "Document.h"
#include "EnableVisitor.h"
#include "GraphicPrimitive.h"
#include "Page.h"
#include "ZvModelService.h"
#include "ZvSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using namespace testbed;
using Point = ZVObject::Point;

// The page lives in an undo document while the model slot holds this fixture's own services. The
// slot is emptied in the initialiser list, before the document is built, and filled in the
// constructor body; the destructor puts the earlier service back.
struct MultiCenterNodes : ::testing::Test {
    MultiCenterNodes()
        : previousModel(ZvServices::Model().Install(nullptr))
    {
        InstallUndoServices();
        InstallModelServices();
    }
    ~MultiCenterNodes() override { ZvServices::Model().Install(previousModel); }

    ZVAtom* AtomAt(double x, double y, ZVGroupLikeThing* group = nullptr)
    {
        // A null group is passed for an atom that starts a structure; passing another atom's group
        // puts the new atom into that structure.
        return page.MakeZVAtom(Point(x, y, 0), group, -1);
    }
    // A six-membered ring centred at (3000, 3000).
    std::vector<ZVAtom*> Ring()
    {
        std::vector<ZVAtom*> ring;
        for (int i = 0; i < 6; ++i) {
            const double a = std::numbers::pi * i / 3;
            // The first atom lies at (3600, 3000) and the second at about (3300, 3519.6). The
            // first is made without a group, and the other five take its group, so all six belong
            // together.
            ring.push_back(AtomAt(3000 + 600 * std::cos(a), 3000 + 600 * std::sin(a),
                                  ring.empty() ? nullptr : ring.front()->GetOwnGroup()));
        }
        // The remainder closes the ring: for i = 5 the partner is (5 + 1) % 6 = 0.
        for (std::size_t i = 0; i < 6; ++i)
            page.MakeZVBond(ring[i], ring[(i + 1) % 6], 1, 1, -1, -1, -1);
        return ring;
    }
    ZvSetSelection Selecting(const std::vector<ZVAtom*>& atoms)
    {
        return ZvSetSelection(&page, ZVObjectSet<ZVObject*>(atoms.begin(), atoms.end()), false);
    }
    // The node made by the command from the atoms.
    MultiCenterNode* Create(const std::vector<ZVAtom*>& atoms, CommandNumber command = kAddMultiCenterAttachment)
    {
        // The count taken beforehand shows whether the command really added a node, because a
        // return value of 0 alone does not: a view-only document also gives 0.
        const std::size_t before = page.MultiCenterNodes().size();
        // This is an EXPECT because the fatal ASSERT macros need a function returning void.
        // Callers therefore test the returned pointer themselves before using it.
        EXPECT_EQ(CreateMultiCenterNode(Selecting(atoms), command), 0);
        if (page.MultiCenterNodes().size() != before + 1)
            return nullptr;
        // A new node is appended, so the last entry of the page's list is the one just made.
        return dynamic_cast<MultiCenterNode*>(page.MultiCenterNodes().back());
    }

    // Declaration order matters: the services exist before the model slot is emptied, and both
    // come before the document and its page. Destruction runs the other way round.
    TestServices services;
    std::shared_ptr<ZvModelService> previousModel;
    UndoDocument document;
    Page& page = document.NewPage();
};

TEST_F(MultiCenterNodes, TwoRingAtomsGiveANodeMidwayDrawnAsAnAsterisk)
{
    const std::vector<ZVAtom*> ring = Ring();
    MultiCenterNode* node = Create({ring[0], ring[1]});
    ASSERT_NE(node, nullptr);
    ZVAtom* atom = node->GetAtom();
    ASSERT_NE(atom, nullptr);
    EXPECT_EQ(atom->GetAtomType(), kAtomMultiCenter);
    EXPECT_EQ(atom->GetMultiCenterNode(), node);
    const Point a = ring[0]->GetPos(), b = ring[1]->GetPos();
    // With the ring's first two atoms at (3600, 3000) and (3300, 3519.6), the node's atom belongs
    // at about (3450, 3259.8).
    EXPECT_DOUBLE_EQ(atom->GetPos().x, (a.x + b.x) / 2);
    EXPECT_DOUBLE_EQ(atom->GetPos().y, (a.y + b.y) / 2);
    EXPECT_EQ(node->GetAttachmentList(), (std::vector<ZVAtom*>{ring[0], ring[1]}));
    EXPECT_EQ(node->GetAttachedAtoms(), (std::vector<ZVAtom*>{ring[0], ring[1]}));
    EXPECT_EQ(node->GetNodeKind(), kMultiCenterAttachment);
    EXPECT_EQ(atom->GetOwnGroup(), ring[0]->GetOwnGroup());  // joins the structure
    EXPECT_EQ(document.UndoLabel(), kUndoLabelAddAttachment);
    // The fifth ring atom is not attached to the node, so the answer rests on the shared structure
    // and not on the attachment list. The atom in the next check is made without a group and has
    // no bonds.
    EXPECT_TRUE(node->IsInSameMoleculeAs(ZVObjectSet<ZVAtom*>{ring[4]}));
    EXPECT_FALSE(node->IsInSameMoleculeAs(ZVObjectSet<ZVAtom*>{AtomAt(9000, 9000)}));

    // Three lines of half-length 4w through the point; no dot.
    const double w = atom->GetPropLineWid();
    RecordingPort port;
    CwPortBase* p = &port;
    node->DrawMarker(p);
    EXPECT_EQ(port.Count("line"), 3);
    EXPECT_EQ(port.Count("paint oval"), 0);
    const RecordingPort::Op* first = port.First("line");
    ASSERT_NE(first, nullptr);
    // Values 1 and 3 are the y coordinates of the line's two ends. The first stroke thus reaches
    // 4w to either side of the atom, 8w in all.
    EXPECT_NEAR(first->values[1], atom->GetPos().y - 4 * w, 1e-9);
    EXPECT_NEAR(first->values[3], atom->GetPos().y + 4 * w, 1e-9);

    // A variable attachment adds a filled dot, on a port and through a highlighter.
    const std::vector<ZVAtom*> other = Ring();
    MultiCenterNode* variable = Create({other[2], other[3], other[4]}, kAddVariableAttachment);
    ASSERT_NE(variable, nullptr);
    EXPECT_TRUE(variable->IsVariable());
    // The operations of the first marker are dropped, or its lines would stay in the record that
    // is counted next.
    port.Clear();
    p = &port;
    variable->DrawMarker(p);
    EXPECT_EQ(port.Count("paint oval"), 1);
    RecordingHighlighter highlighter;
    variable->DrawMarker(highlighter);
    // The size is asserted first because fixed indices follow. The dot at index 2 comes before the
    // first polygon at index 3, and the state saved at the start is restored at the very end.
    ASSERT_EQ(highlighter.primitives.size(), 7u);
    EXPECT_EQ(highlighter.primitives.front().operation, GraphicPrimitive::kSaveState);
    EXPECT_EQ(highlighter.primitives[2].kind, GraphicPrimitive::kOval);
    EXPECT_EQ(highlighter.primitives[2].operation, GraphicPrimitive::kFill);
    EXPECT_EQ(highlighter.primitives[3].kind, GraphicPrimitive::kPolygon);
    EXPECT_EQ(highlighter.primitives.back().operation, GraphicPrimitive::kRestoreState);
}

TEST_F(MultiCenterNodes, SelectionsThatCannotMakeANode)
{
    const std::vector<ZVAtom*> ring = Ring();
    const std::vector<ZVAtom*> other = Ring();
    // A single atom gets the same alert as atoms of two structures: a node needs at least two
    // atoms, all from one structure.
    EXPECT_EQ(CanCreateMultiCenterNode(Selecting({ring[0]})), kAlertNeedsAtomsOfOneStructure);
    EXPECT_EQ(CanCreateMultiCenterNode(Selecting({ring[0], other[0]})), kAlertNeedsAtomsOfOneStructure);
    // Atoms 0 and 3 lie opposite each other and share no bond, so being in one structure is
    // enough. A result of 0 means that no alert stands in the way.
    EXPECT_EQ(CanCreateMultiCenterNode(Selecting({ring[0], ring[3]})), 0);
    // The selection has just passed the check, so the -50 comes from the command number alone.
    EXPECT_EQ(CreateMultiCenterNode(Selecting({ring[0], ring[3]}), 361), -50);
    MultiCenterNode* node = Create({ring[0], ring[3]});
    ASSERT_NE(node, nullptr);
    // The node's own atom has joined the ring's structure, yet it may not become an attachment of
    // a further node. This gives a different alert from the one for separate structures.
    EXPECT_EQ(CanCreateMultiCenterNode(Selecting({ring[1], node->GetAtom()})), kAlertAlreadyANode);

    // Both commands are disabled for atoms of two structures.
    ring[1]->SetLassoed(true);
    other[1]->SetLassoed(true);
    // The visitor is given no selection here; the lassoed atoms decide the outcome. A second
    // visitor is made after the lasso has changed.
    EnableVisitor visitor(&document, &page, nullptr);
    EXPECT_EQ(EnableIfCanCreateMultiCenterNode(&visitor), kDisabled);
    other[1]->SetLassoed(false);
    ring[2]->SetLassoed(true);
    EnableVisitor again(&document, &page, nullptr);
    EXPECT_EQ(EnableIfCanCreateMultiCenterNode(&again), kEnabled);

    // A document that may not change makes nothing.
    document.SetViewOnly(true);
    const std::size_t nodes = page.MultiCenterNodes().size();
    // The command still reports 0 here, so only the unchanged length of the list shows that
    // nothing was made.
    EXPECT_EQ(CreateMultiCenterNode(Selecting({ring[4], ring[5]}), kAddMultiCenterAttachment), 0);
    EXPECT_EQ(page.MultiCenterNodes().size(), nodes);
}

TEST_F(MultiCenterNodes, DeletingAttachedAtomsShrinksTheNodeUntilItsAtomGoes)
{
    const std::vector<ZVAtom*> ring = Ring();
    MultiCenterNode* node = Create({ring[0], ring[2], ring[4]});
    ASSERT_NE(node, nullptr);
    // Going from three attachments to two leaves a usable node. The next deletion leaves one, and
    // then the node's atom is deleted as well.
    ring[2]->Delete();
    EXPECT_EQ(node->GetAttachmentList(), (std::vector<ZVAtom*>{ring[0], ring[4]}));
    EXPECT_FALSE(node->GetAtom()->IsDeleted());
    ring[4]->Delete();
    EXPECT_TRUE(node->GetAtom()->IsDeleted());
    // An atom the node does not hold changes nothing.
    node->RemoveOneAttachment(ring[1]);
    // The last attachment stays listed even after the node's atom is gone, and both node and atom
    // can still be asked, since deleting marks them and does not free them.
    EXPECT_EQ(node->GetAttachmentList(), (std::vector<ZVAtom*>{ring[0]}));
}

TEST_F(MultiCenterNodes, UndoTakesTheNewNodeOffItsPageAndRedoPutsItBack)
{
    const std::vector<ZVAtom*> ring = Ring();
    // Closing the step here keeps the ring out of the node's undo step, so that the undo below
    // takes back the node and leaves the ring's atoms alone.
    document.EndRecordUndo();
    MultiCenterNode* node = Create({ring[0], ring[1]});
    ASSERT_NE(node, nullptr);
    document.EndRecordUndo();
    document.PerformUndo();
    EXPECT_TRUE(std::find(page.MultiCenterNodes().begin(), page.MultiCenterNodes().end(), node) ==
                page.MultiCenterNodes().end());
    document.PerformRedo();
    // Redo restores the same node object, not a copy, and lists it exactly once.
    EXPECT_EQ(std::count(page.MultiCenterNodes().begin(), page.MultiCenterNodes().end(), node), 1);

    // A removed attachment comes back at the end of the list.
    MultiCenterNode* three = Create({ring[2], ring[3], ring[4]});
    ASSERT_NE(three, nullptr);
    // Creation and removal must be separate steps; otherwise the undo would take back the whole
    // node instead of the one removal.
    document.EndRecordUndo();
    three->RemoveOneAttachment(ring[2]);
    document.EndRecordUndo();
    document.PerformUndo();
    // The order goes from {2, 3, 4} to {3, 4} on removal and to {3, 4, 2} on undo, so code that
    // uses the list must not count on the original order surviving an undo.
    EXPECT_EQ(three->GetAttachmentList(), (std::vector<ZVAtom*>{ring[3], ring[4], ring[2]}));
}

}  // namespace
