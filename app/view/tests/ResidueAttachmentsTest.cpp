// A bond drawn to a residue label: two chains joined at their termini, and a new attachment the
// nickname editor has to place.

#include "ToolTrackersKit.h"

#include "ResidueAttachments.h"
#include "StructureTools.h"
#include "ToolState.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <deque>

namespace {

using namespace trackerkit;

// The editor's answers in turn (1 accepted, 2 cancelled, 0 nothing to ask) and who was asked.
class EditorDouble : public testbed::TestLabels {
public:
    int EditNicknames(ZVAtom& atom, const std::string& text) override
    {
        asked.push_back(&atom);
        texts.push_back(text);
        if (answers.empty())
            return 0;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<int> answers;
    std::vector<ZVAtom*> asked;
    std::vector<std::string> texts;
};

// Undo takes back everything recorded since the test last cleared the steps: the bond drawing.
// What performing records is the redo, which a new step does not join.
class UndoDouble : public testbed::TestSelections {
public:
    void PerformUndo(Document& document) override
    {
        ++undos;
        auto& test = static_cast<testbed::TestDocument&>(document);
        test.PerformUndoSteps();
        test.undoSteps.clear();
    }
    int undos = 0;
};

struct ResidueAttachments : TrackerPage {
    std::shared_ptr<EditorDouble> editor = std::make_shared<EditorDouble>();
    testbed::ScopedService<ZvTextObjectService> editorSlot{ZvServices::TextObjects(), editor};
    std::shared_ptr<UndoDouble> undo = std::make_shared<UndoDouble>();
    testbed::ScopedService<ZvSelectionService> undoSlot{ZvServices::Selection(), undo};

    ZVAtom* Residue(double x, double y, const char* name, ZVGroupLikeThing* group)
    {
        ZVAtom* atom = AtomAt(x, y, group);
        Label(atom, name);
        atom->StoreExternalConnectionType(kConnectionResidue);
        return atom;
    }
    ZVAtom* Terminus(ZVAtom* residue, double x, double y, const char* name)
    {
        ZVAtom* atom = AtomAt(x, y, residue->GetOwnGroup());
        Label(atom, name);
        atom->StoreExternalConnectionType(kConnectionTerminus);
        Bond(residue, atom);
        return atom;
    }
    // H-residues-OH along y, in one group; the residues in the order of the chain.
    std::vector<ZVAtom*> Chain(double y, std::vector<const char*> names)
    {
        std::vector<ZVAtom*> residues;
        double x = 1000;
        for (const char* name : names) {
            residues.push_back(Residue(x, y, name, residues.empty() ? nullptr : residues[0]->GetOwnGroup()));
            if (residues.size() == 1)
                Terminus(residues[0], x - 600, y, "H");
            else
                Bond(residues[residues.size() - 2], residues.back());
            x += 600;
        }
        Terminus(residues.back(), x, y, "OH");
        return residues;
    }
    // The bond tool's bond from one atom to another, which the check then reads.
    ZVBond* Draw(ZVAtom* from, ZVAtom* to)
    {
        document.undoSteps.clear();
        ZVBond* bond = DropBondBetweenAtoms(from, to, -1, -1, 1, 1);
        CheckAttachments(to);
        return bond;
    }
    static int LiveTermini(const std::vector<ZVAtom*>& chain)
    {
        int count = 0;
        for (ZVAtom* residue : chain)
            for (ZVBond* bond : residue->GetBonds())
                count += bond->OtherAtom(residue)->IsTerminus();
        return count;
    }
};

TEST_F(ResidueAttachments, JoiningTwoChainsReplacesTheirTermini)
{
    const auto first = Chain(1000, {"Ala", "Gly"});
    const auto second = Chain(3000, {"Ser", "Val"});
    ASSERT_NE(first[0]->GetOwnGroup(), second[0]->GetOwnGroup());
    ZVAtom* gly = first[1];
    ZVAtom* ser = second[0];

    // From Gly (C-terminal residue) to Ser (N-terminal residue).
    ZVBond* drawn = Draw(gly, ser);
    EXPECT_EQ(undo->undos, 1);
    // A bond that left the page may be freed: it is looked for by address and read only while
    // on the page.
    const auto& objects = page.GetObjects();
    const bool drawnOnPage = drawn != nullptr && std::find(objects.begin(), objects.end(), drawn) != objects.end();
    EXPECT_TRUE(!drawnOnPage || drawn->IsDeleted());
    EXPECT_TRUE(editor->asked.empty());

    // Gly's hydroxyl and Ser's hydrogen are gone; one bond joins the residues.
    EXPECT_EQ(LiveTermini(first) + LiveTermini(second), 2);
    ZVBond* link = BondBetween(gly, ser, -1, -1);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetConnectivity(), kConnectivityStaggered);
    EXPECT_EQ(gly->GetBonds().size(), 2u);
    EXPECT_EQ(ser->GetBonds().size(), 2u);
    EXPECT_EQ(gly->GetOwnGroup(), ser->GetOwnGroup());
    EXPECT_EQ(first[0]->GetOwnGroup(), second[1]->GetOwnGroup());

    // One undo brings both chains back with their termini.
    document.PerformUndoSteps();
    EXPECT_EQ(LiveTermini(first) + LiveTermini(second), 4);
    EXPECT_EQ(BondBetween(gly, ser, -1, -1), nullptr);
    EXPECT_EQ(gly->GetBonds().size(), 2u);
    EXPECT_EQ(ser->GetBonds().size(), 2u);
    EXPECT_NE(gly->GetOwnGroup(), ser->GetOwnGroup());
}

TEST_F(ResidueAttachments, ClosingOneChainMakesACyclicBond)
{
    const auto chain = Chain(1000, {"Ala", "Gly", "Ser"});
    Draw(chain[2], chain[0]);
    EXPECT_EQ(undo->undos, 1);
    EXPECT_EQ(LiveTermini(chain), 0);
    ZVBond* link = BondBetween(chain[0], chain[2], -1, -1);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetConnectivity(), kConnectivityCyclic);
    EXPECT_EQ(chain[0]->GetBonds().size(), 2u);
    EXPECT_EQ(chain[2]->GetBonds().size(), 2u);
}

TEST_F(ResidueAttachments, ANewAttachmentAsksTheEditor)
{
    struct Case {
        const char* what;
        std::deque<int> answers;
        int askedTimes;
        bool bondStays;
        int undos;
    };
    // A residue drawn to a plain carbon: the residue is asked, then the carbon (which has
    // nothing to ask).
    for (const Case& c : {Case{"accepted", {1, 0}, 2, true, 0}, Case{"nothing to ask", {0, 0}, 2, true, 0},
                          Case{"cancelled", {2}, 1, false, 1}}) {
        SCOPED_TRACE(c.what);
        undo->undos = 0;
        editor->answers = c.answers;
        editor->asked.clear();
        ZVAtom* residue = Residue(1000, 5000, "Lys", nullptr);
        ZVAtom* carbon = AtomAt(1600, 5000);
        document.undoSteps.clear();
        ZVBond* bond = DropBondBetweenAtoms(carbon, residue, -1, -1, 1, 1);
        ASSERT_NE(bond, nullptr);
        CheckAttachments(residue);
        ASSERT_EQ(editor->asked.size(), static_cast<std::size_t>(c.askedTimes));
        EXPECT_EQ(editor->asked[0], residue);
        if (c.askedTimes > 1) {
            EXPECT_EQ(editor->asked[1], carbon);
        }
        EXPECT_EQ(editor->texts[0], "");
        EXPECT_EQ(undo->undos, c.undos);
        EXPECT_EQ(BondBetween(residue, carbon, -1, -1) != nullptr, c.bondStays);
    }
}

TEST_F(ResidueAttachments, AcceptedAttachmentDropsTheTerminusItReplaces)
{
    // Gly-OH drawn to a second residue that has no terminus: Gly's hydroxyl is the only
    // terminus, so the other residue's editor places the bond and the hydroxyl goes.
    const auto chain = Chain(1000, {"Ala", "Gly"});
    ZVAtom* gly = chain[1];
    ZVAtom* lys = Residue(1600, 3000, "Lys", nullptr);
    ZVAtom* carbon = AtomAt(2200, 3000);
    Bond(lys, carbon);
    editor->answers = {1};
    Draw(lys, gly);
    ASSERT_EQ(editor->asked.size(), 1u);
    EXPECT_EQ(editor->asked[0], lys);
    EXPECT_EQ(LiveTermini(chain), 1);  // Ala's hydrogen stays
    EXPECT_NE(BondBetween(gly, lys, -1, -1), nullptr);

    // The same cancelled: the bond is taken back and the hydroxyl stays.
    const auto other = Chain(5000, {"Ala", "Gly"});
    ZVAtom* lys2 = Residue(1600, 7000, "Lys", nullptr);
    Bond(lys2, AtomAt(2200, 7000));
    editor->answers = {2};
    undo->undos = 0;
    Draw(lys2, other[1]);
    EXPECT_EQ(undo->undos, 1);
    EXPECT_EQ(LiveTermini(other), 2);
    EXPECT_EQ(BondBetween(other[1], lys2, -1, -1), nullptr);
}

TEST_F(ResidueAttachments, BridgedBondAsksOnlyTheEditor)
{
    // A bridge between two chains (a disulfide, say) keeps every terminus.
    const auto first = Chain(1000, {"Cys", "Gly"});
    const auto second = Chain(3000, {"Cys", "Val"});
    document.undoSteps.clear();
    ZVBond* bridge = DropBondBetweenAtoms(first[0], second[0], -1, -1, 1, 1);
    ASSERT_NE(bridge, nullptr);
    bridge->SetConnectivity(kConnectivityBridged);
    editor->answers = {0, 0};
    CheckAttachments(second[0]);
    EXPECT_EQ(editor->asked, (std::vector<ZVAtom*>{second[0], first[0]}));
    EXPECT_EQ(undo->undos, 0);
    EXPECT_EQ(LiveTermini(first) + LiveTermini(second), 4);
    EXPECT_EQ(BondBetween(first[0], second[0], -1, -1), bridge);
}

TEST_F(ResidueAttachments, PlainAtomsAreLeftAlone)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    Bond(a, b);
    CheckAttachments(b);
    CheckAttachments(nullptr);
    EXPECT_TRUE(editor->asked.empty());
    EXPECT_EQ(undo->undos, 0);
}

}  // namespace
