// Expansion of multiple-group brackets, through a small writer model that records every copy.
#include "ffUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"

namespace {

// A page with one fragment, bracket graphics and bracketed groups, built by id.
class Drawing {
public:
    // Member order matters here: page is declared before fragment, so it already exists when the
    // fragment is added to it.
    Drawing()
        : page(1)
        , fragment(page.AddChild(std::make_unique<ZVXFragment>(2)))
    {
    }

    void Node(std::int32_t id, double x, double y = 0)
    {
        auto* node = fragment->AddChild(std::make_unique<ZVXNode>(id));
        // Coordinates are stored scaled by 65536, so x = 10 becomes 655360. Callers pass the
        // unscaled value, fractions included, and the cast drops whatever is left after scaling.
        node->position2D.Set(ZVXPoint2D{static_cast<ZVXCoordinate>(x * 65536), static_cast<ZVXCoordinate>(y * 65536)});
        nodes[id] = node;
    }
    // Both end nodes must have been added through Node first, because nodes.at throws for an
    // unknown id.
    void Bond(std::int32_t id, std::int32_t from, std::int32_t to)
    {
        auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(id));
        bond->Connects(nodes.at(from), nodes.at(to));
    }
    // A bracket graphic spanning x from left to right; usage marks the labelled bracket.
    void Bracket(std::int32_t id, double left, double right, bool usage = false)
    {
        auto* graphic = page.AddChild(std::make_unique<ZVXGraphic>(id));
        // The second and fourth values are the x range; the first and third run from -10 to 10 in
        // y, tall enough to take in the rows at y = 0 and y = 10 used below.
        graphic->boundingBox.Set(ZVXRectangle{-10 * 65536, static_cast<ZVXCoordinate>(left * 65536), 10 * 65536,
                                              static_cast<ZVXCoordinate>(right * 65536)});
        if (usage)
            graphic->BracketUsage = kZVXBracketUsage_MultipleGroup;
    }
    // A group over the nodes; each attachment names a graphic and its crossing bonds.
    ZVXBracketedGroup* Group(std::int32_t id, std::vector<std::int32_t> enclosed, double repeat,
                             std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> attachments,
                             ZVXObject* parent = nullptr)
    {
        // Without a parent the group hangs on the page. Passing another group as parent is how
        // nesting is expressed, see the nested test.
        auto* group = (parent ? parent : &page)->AddChild(std::make_unique<ZVXBracketedGroup>(id));
        group->BracketUsage = kZVXBracketUsage_MultipleGroup;
        group->RepeatCount = repeat;
        // The ids are stored as given and not looked up, so a test may name nodes that do not
        // exist.
        group->BracketedObjectIDs = enclosed;
        // Children are numbered from the group id: group 30 with one crossing bond on each side
        // gets attachment 3001, crossing 3002, attachment 3003 and crossing 3004. Hand-made
        // children need ids outside that run, hence 3999 further down.
        std::int32_t next = id * 100;
        for (const auto& [graphicID, crossingBonds] : attachments) {
            auto* attachment = group->AddChild(std::make_unique<ZVXBracketAttachment>(++next));
            attachment->GraphicID = graphicID;
            for (std::int32_t bondID : crossingBonds) {
                auto* crossing = attachment->AddChild(std::make_unique<ZVXCrossingBond>(++next));
                crossing->BondID = bondID;
            }
        }
        return group;
    }

    // Owns the whole object tree. The raw pointers below, and those held by tests, are valid only
    // as long as this page is.
    ZVXPage page;
    ZVXFragment* fragment;
    // Holds only nodes added through Node. Nodes put directly into an inner fragment are absent,
    // so the recorder gives them no atom.
    std::map<std::int32_t, ZVXNode*> nodes;
};

// A writer model: atoms carry the id of the node they copy, bonds the id of the bond.
class Recorder : public ZVXBracketExpander {
public:
    // The id repeats across copies of one bond, so a record is identified by its position in bonds
    // and not by its id.
    struct BondRecord {
        long id;
        int atom1, atom2;
    };

    // The base constructor receives the map before it is filled, so the entries added here reach
    // the expander through the caller's map. That map has to outlive the recorder. The drawing is
    // read once, at this point: nodes and bonds added later are not in the model.
    Recorder(const Drawing& drawing, std::map<long, int>& index)
        : ZVXBracketExpander(&drawing.page, index)
    {
        // The map iterates by ascending id, so atom indices follow id order and not the order of
        // the Node calls. The ladder test adds 1, 5, 2, 6 and so on, yet node 3 is atom 2 and node
        // 7 is atom 6. Tests rely on this when they use literal indices.
        for (const auto& [id, node] : drawing.nodes) {
            index[id] = static_cast<int>(atoms.size());
            atoms.push_back(id);
        }
        // Runs after the atom loop because each bond end is translated from node id to atom index.
        for (const auto& [tag, child] : drawing.fragment->ContainedObjects(ZVXDatumID(ZVXBond::kTag))) {
            const auto* bond = static_cast<const ZVXBond*>(child);
            // The size before the push is the position the new record will take.
            bondIndex[bond->GetID()] = bonds.size();
            bonds.push_back({bond->GetID(), index.at(bond->B), index.at(bond->E)});
        }
    }

    // Appends, so indices handed out earlier stay valid. The copy keeps the node id of its source,
    // which lets tests recognise it by label.
    int DuplicateAtom(int atom) override
    {
        atoms.push_back(atoms.at(static_cast<std::size_t>(atom)));
        return static_cast<int>(atoms.size()) - 1;
    }
    // Leaves bondIndex alone: looking up the id still leads to the original record, never to a
    // copy.
    void DuplicateBond(long bondID, int atom1, int atom2) override { bonds.push_back({bondID, atom1, atom2}); }
    // Copies maps an atom to its duplicate. Only bonds with both ends in the map are repeated, so
    // crossing bonds stay out. For the chain with copies {1: 4, 2: 5}, bond 12 between atoms 1 and
    // 2 gains a twin between 4 and 5, while 11 and 13 gain none.
    void DuplicateBonds(const std::map<int, int>& copies) override
    {
        // The count is fixed before the loop so that records appended by it are not visited in
        // turn.
        const std::size_t existing = bonds.size();
        for (std::size_t i = 0; i < existing; ++i) {
            // Taken by value, since push_back may reallocate the vector and invalidate references
            // into it.
            const BondRecord bond = bonds[i];
            if (copies.count(bond.atom1) && copies.count(bond.atom2))
                bonds.push_back({bond.id, copies.at(bond.atom1), copies.at(bond.atom2)});
        }
    }
    // For an unknown id both outputs keep the values the caller gave them. The test with the
    // erased bond 13 depends on that.
    void GetAtoms(long bondID, int& atom1, int& atom2) override
    {
        const auto it = bondIndex.find(bondID);
        if (it == bondIndex.end())
            return;
        atom1 = bonds[it->second].atom1;
        atom2 = bonds[it->second].atom2;
    }
    // Rewires the original record in place, so a later GetAtoms reports the new ends. Unlike
    // GetAtoms, this throws on an unknown id.
    void SetAtoms(long bondID, int atom1, int atom2) override
    {
        bonds.at(bondIndex.at(bondID)).atom1 = atom1;
        bonds.at(bondIndex.at(bondID)).atom2 = atom2;
    }
    // Called once for each unit added, so a repeat count of 3 leaves 2 here.
    void CleanupAfterExpansionOneRepeat(std::map<int, int>&) override { ++repeats; }
    void CleanupAfterExpansionFinal() override { ++finals; }
    // A null message is kept as "(none)", so tests can tell a refusal without a reason from no
    // refusal at all.
    void UnsupportedType(const char* message) override { messages.push_back(message ? message : "(none)"); }

    // The node ids along a chain that starts at the atom.
    std::vector<long> Walk(int start) const
    {
        std::vector<long> path{atoms[static_cast<std::size_t>(start)]};
        // Tracks positions in bonds, because copied bonds share an id and would otherwise be taken
        // for already walked.
        std::set<std::size_t> used;
        int at = start;
        // Each step restarts the scan from the first record, as the next bond of the chain may be
        // stored before the current one. The walk ends when a full scan finds no unused bond at
        // the atom. At a branch it takes the bond stored first, so the result describes the whole
        // structure only for unbranched chains.
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t b = 0; b < bonds.size(); ++b) {
                if (used.count(b) || (bonds[b].atom1 != at && bonds[b].atom2 != at))
                    continue;
                used.insert(b);
                at = bonds[b].atom1 == at ? bonds[b].atom2 : bonds[b].atom1;
                path.push_back(atoms[static_cast<std::size_t>(at)]);
                moved = true;
                break;
            }
        }
        return path;
    }
    // The node ids of the atom's neighbours, sorted.
    std::vector<long> NeighbourLabels(int atom) const
    {
        std::vector<long> labels;
        // Adds one label per bond, so two neighbours copied from the same node appear twice, as in
        // {2, 2, 7}.
        for (const BondRecord& bond : bonds) {
            if (bond.atom1 == atom)
                labels.push_back(atoms[static_cast<std::size_t>(bond.atom2)]);
            else if (bond.atom2 == atom)
                labels.push_back(atoms[static_cast<std::size_t>(bond.atom1)]);
        }
        // Sorting makes the result independent of the order in which bonds were recorded.
        std::sort(labels.begin(), labels.end());
        return labels;
    }
    int Degree(int atom) const
    {
        int degree = 0;
        for (const BondRecord& bond : bonds)
            degree += (bond.atom1 == atom) + (bond.atom2 == atom);
        return degree;
    }

    // The position is the atom index and the value is the id of the node it came from, so
    // originals and copies share a value.
    std::vector<long> atoms;
    std::vector<BondRecord> bonds;
    // Maps a bond id to the position of its original record in bonds.
    std::map<long, std::size_t> bondIndex;
    std::vector<std::string> messages;
    int repeats = 0;
    int finals = 0;
};

// L(1) - P(2) - Q(3) - R(4), bonds 11, 12, 13; brackets 21 (left, crossed by 11) and 22 (right,
// crossed by 13, labelled) around P and Q.
struct Chain : Drawing {
    // The flag moves the label from the right bracket to the left one; exactly one of the two
    // carries it. The attachments are listed left first either way.
    explicit Chain(double repeat, bool labelledLeft = false)
    {
        Node(1, 0);
        Node(2, 10);
        Node(3, 20);
        Node(4, 30);
        Bond(11, 1, 2);
        Bond(12, 2, 3);
        Bond(13, 3, 4);
        Bracket(21, 5, 6, labelledLeft);
        Bracket(22, 24, 25, !labelledLeft);
        group = Group(30, {2, 3}, repeat, {{21, {11}}, {22, {13}}});
    }
    ZVXBracketedGroup* group;
};

}  // namespace

TEST(ZVXBracketExpander, ChainsHeadToTailUnits)
{
    for (bool labelledLeft : {false, true}) {
        Chain chain(3, labelledLeft);
        std::map<long, int> index;
        Recorder recorder(chain, index);
        // The labelled bracket is taken as the second one.
        ASSERT_TRUE(recorder.Perceive(chain.group));
        // With the label on the left, the right bracket comes first and its crossing bond 13
        // leads, although the attachments are still listed left to right.
        EXPECT_EQ(labelledLeft ? (std::vector<long>{13, 11}) : (std::vector<long>{11, 13}), recorder.CrossingBonds());
        // The first coordinate is the left edge of the bracket taken first: 5 for bracket 21, 24
        // for bracket 22.
        EXPECT_EQ((labelledLeft ? 24 : 5) * 65536, recorder.BracketCoordinates().at(0));
        recorder.Expand(chain.group, nullptr);
        EXPECT_TRUE(recorder.messages.empty());
        // Both labellings must give the same chain; only the order in which the brackets are
        // perceived differs.
        EXPECT_EQ((std::vector<long>{1, 2, 3, 2, 3, 2, 3, 4}), recorder.Walk(0)) << labelledLeft;
        EXPECT_EQ(2, recorder.repeats);
        EXPECT_EQ(1, recorder.finals);
    }
}

TEST(ZVXBracketExpander, ChainsHeadToHeadUnits)
{
    Chain chain(3);
    chain.group->PolymerRepeatPattern = kZVXPolymerRepeatPattern_HeadToHead;
    std::map<long, int> index;
    Recorder recorder(chain, index);
    recorder.Expand(chain.group, nullptr);
    // Every second unit is reversed: 2 3, then 3 2, then 2 3, with the outside atoms 1 and 4 still
    // at the ends.
    EXPECT_EQ((std::vector<long>{1, 2, 3, 3, 2, 2, 3, 4}), recorder.Walk(0));
}

TEST(ZVXBracketExpander, RoundsTheRepeatCountAndHonoursTheCopyLimit)
{
    struct Case {
        double repeat;
        int limit;
        // Expected total: the 4 original atoms plus 2 for each unit beyond the first, so three
        // units give 4 + 2 * 2 = 8.
        std::size_t atoms;
    };
    const Case cases[] = {
        {1, -1, 4},  // nothing to do
        {2.5, -1, 8},  // three units
        {2.4, -1, 6},  // two units
        {3, 2, 6},  // the writer takes two at most
        {3, 1, 8},  // a limit below 2 is none
        {1.2, -1, 4},  // rounds to one unit
    };
    for (const Case& c : cases) {
        Chain chain(c.repeat);
        std::map<long, int> index;
        Recorder recorder(chain, index);
        recorder.SetCopyLimit(c.limit);
        recorder.Expand(chain.group, nullptr);
        EXPECT_EQ(c.atoms, recorder.atoms.size()) << c.repeat << " limit " << c.limit;
        // A count that comes to one unit is no error: nothing is copied and nothing is reported.
        EXPECT_TRUE(recorder.messages.empty());
    }
}

TEST(ZVXBracketExpander, OneCrossedBracketHangsEveryCopyOnTheSameAtom)
{
    // C(1) with a bracketed O(2)-C(3) substituent, repeat 3: the bracket at the outside end is
    // not crossed.
    Drawing drawing;
    drawing.Node(1, 0);
    drawing.Node(2, 10);
    drawing.Node(3, 20);
    drawing.Bond(11, 1, 2);
    drawing.Bond(12, 2, 3);
    drawing.Bracket(21, 5, 6);
    drawing.Bracket(22, 24, 25, true);
    ZVXBracketedGroup* group = drawing.Group(30, {2, 3}, 3, {{21, {11}}, {22, {}}});
    std::map<long, int> index;
    Recorder recorder(drawing, index);
    recorder.Expand(group, nullptr);
    EXPECT_TRUE(recorder.messages.empty());
    // Three original atoms plus two copies of the two-atom unit.
    ASSERT_EQ(7u, recorder.atoms.size());
    // Atom 0 is C(1), which now holds the O of all three units.
    EXPECT_EQ(3, recorder.Degree(0));
    // Atoms 3 to 6 are the copies. A copied O has two bonds, to C(1) and to its own carbon; a
    // copied carbon has only the bond to its O.
    for (int copy = 3; copy < 7; ++copy)
        EXPECT_EQ(recorder.atoms[static_cast<std::size_t>(copy)] == 2 ? 2 : 1, recorder.Degree(copy)) << copy;
}

TEST(ZVXBracketExpander, FreeStandingUnitsStayApart)
{
    Drawing drawing;
    drawing.Node(1, 0);
    drawing.Node(2, 10);
    drawing.Bond(11, 1, 2);
    drawing.Bracket(21, -5, -4);
    drawing.Bracket(22, 14, 15, true);
    ZVXBracketedGroup* group = drawing.Group(30, {1, 2}, 3, {{21, {}}, {22, {}}});
    std::map<long, int> index;
    Recorder recorder(drawing, index);
    recorder.Expand(group, nullptr);
    EXPECT_EQ(6u, recorder.atoms.size());
    // One bond per unit and none between units, which the degree of 1 for each atom confirms.
    ASSERT_EQ(3u, recorder.bonds.size());
    for (int atom = 0; atom < 6; ++atom)
        EXPECT_EQ(1, recorder.Degree(atom));
}

TEST(ZVXBracketExpander, NestedGroupsExpandInnerFirstIntoTheOuterUnit)
{
    // L(1) - P(2) - Q(3) - R(4) with X(5) on Q; inner group around X (one crossed bracket),
    // outer around P, Q and X; both repeat 2.
    Chain chain(2);
    chain.Node(5, 20, 10);
    chain.Bond(14, 3, 5);
    chain.Bracket(23, 18, 19);
    chain.Bracket(24, 22, 23, true);
    // Replaces the {2, 3} set by the chain so that X belongs to the outer unit. The inner copy of
    // X does not exist yet and cannot be listed, but it must still be repeated with the outer
    // unit.
    chain.group->BracketedObjectIDs = {2, 3, 5};
    // Being a child of the outer group is what makes this one nested. Its right bracket has no
    // crossing bond, so both X end up on Q.
    chain.Group(40, {5}, 2, {{23, {14}}, {24, {}}}, chain.group);
    std::map<long, int> index;
    Recorder recorder(chain, index);
    recorder.Expand(chain.group, nullptr);
    EXPECT_TRUE(recorder.messages.empty());
    // Five atoms, one inner copy of X, then P, Q, X and the inner copy again.
    EXPECT_EQ((std::vector<long>{1, 2, 3, 4, 5, 5, 2, 3, 5, 5}), recorder.atoms);
    // Atoms 0 to 4 are the originals, 5 is the inner copy of X, and 6 to 9 are the outer copies of
    // P, Q, X and the second X.
    const int copyOfQ = 7;
    EXPECT_EQ(4, recorder.Degree(copyOfQ));  // P', R and two X
    EXPECT_EQ(4, recorder.Degree(2));  // P, P' and two X
}

TEST(ZVXBracketExpander, RefusesWhatItCannotExpand)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; inf is constexpr
        // and can be named without a capture.
        void (*edit)(Chain&);
        const char* message;
    };
    const Case cases[] = {
        {"SRU", [](Chain& c) { c.group->BracketUsage = kZVXBracketUsage_SRU; },
         "Only Multiple Group brackets can be expanded"},
        {"below one", [](Chain& c) { c.group->RepeatCount = 0.5; }, "Bracket has a repeat count of less than 1"},
        {"one bracket",
         [](Chain& c) { c.group->DeleteChild(c.group->ContainedObjects(kZVXObj_BracketAttachment).begin()->second); },
         "Enclosing brackets must be paired"},
        {"three brackets",
         [](Chain& c) {
             c.Bracket(23, 40, 41);
             auto* third = c.group->AddChild(std::make_unique<ZVXBracketAttachment>(3999));
             third->GraphicID = 23;
         },
         "Enclosing brackets must be paired"},
        {"unbalanced",
         [](Chain& c) {
             c.Node(5, 20, 10);
             c.Bond(14, 3, 5);
             auto crossing = std::make_unique<ZVXCrossingBond>(3999);
             crossing->BondID = 14;
             // Adds the extra crossing to the last attachment, giving one crossing bond on the
             // left and two on the right.
             std::prev(c.group->ContainedObjects(kZVXObj_BracketAttachment).end())
                 ->second->AddChild(std::move(crossing));
         },
         "Crossing bonds on paired brackets must be balanced"},
        {"infinite", [](Chain& c) { c.group->RepeatCount = inf; }, "Bracket repeat count is not a finite number"},
        {"not a number", [](Chain& c) { c.group->RepeatCount = std::nan(""); },
         "Bracket repeat count is not a finite number"},
        {"huge", [](Chain& c) { c.group->RepeatCount = 1e9; }, "Bracket repeat count is too large to expand"},
        {"just too many", [](Chain& c) { c.group->RepeatCount = 50001; },
         "Bracket repeat count is too large to expand"},
    };
    for (const Case& c : cases) {
        Chain chain(3);
        // The edit comes before the recorder is built, so nodes and bonds it adds are part of the
        // model and of atomsBefore.
        c.edit(chain);
        std::map<long, int> index;
        Recorder recorder(chain, index);
        const std::size_t atomsBefore = recorder.atoms.size();
        recorder.Expand(chain.group, nullptr);
        EXPECT_EQ((std::vector<std::string>{c.message}), recorder.messages) << c.name;
        // A refusal must come before any copying, leaving the writer's atoms as they were.
        EXPECT_EQ(atomsBefore, recorder.atoms.size()) << c.name;
        EXPECT_EQ(0, recorder.finals) << c.name;
    }

    // A crossing bond that the writer's model does not hold joins nothing.
    Chain foreign(3);
    std::map<long, int> foreignIndex;
    Recorder partial(foreign, foreignIndex);
    // Removes only the lookup entry. The bond record remains, but GetAtoms no longer finds it and
    // leaves its outputs untouched.
    partial.bondIndex.erase(13);
    partial.Expand(foreign.group, nullptr);
    EXPECT_EQ((std::vector<std::string>{"(none)"}), partial.messages);
    EXPECT_EQ(4u, partial.atoms.size());

    Chain chain(3);
    std::map<long, int> index;
    Recorder recorder(chain, index);
    recorder.Expand(nullptr, nullptr);
    EXPECT_EQ((std::vector<std::string>{"(none)"}), recorder.messages);

    // A large count within the ceiling still expands when the writer limits the copies.
    Chain limited(1e9);
    std::map<long, int> limitedIndex;
    Recorder writer(limited, limitedIndex);
    // The same count of 1e9 is refused above, where no limit is set. Limited to four units it
    // gives 4 + 2 * 3 = 10 atoms.
    writer.SetCopyLimit(4);
    writer.Expand(limited.group, nullptr);
    EXPECT_TRUE(writer.messages.empty());
    EXPECT_EQ(10u, writer.atoms.size());
}

TEST(ZVXBracketExpander, PairsFourCrossingBondsBySide)
{
    // A ladder: top row 1-2-3-4, bottom row 5-6-7-8 with rungs, unit 2, 3, 6, 7.
    struct Case {
        std::vector<std::int32_t> right;  // crossing bonds of the right bracket, as listed
        bool flip;
        // Left bracket first, then the right one, each from the top row to the bottom row. Listing
        // the right pair as {17, 13} must not change this.
        std::vector<long> perceived;
        std::vector<long> aroundTop, aroundBottom;  // labels around nodes 3 and 7 of the first unit
    };
    const Case cases[] = {
        {{13, 17}, false, {11, 15, 13, 17}, {2, 2, 7}, {3, 6, 6}},
        {{17, 13}, false, {11, 15, 13, 17}, {2, 2, 7}, {3, 6, 6}},
        {{13, 17}, true, {11, 15, 13, 17}, {2, 6, 7}, {2, 3, 6}},  // joined crosswise
    };
    for (const Case& c : cases) {
        Drawing drawing;
        for (int i = 0; i < 4; ++i) {
            drawing.Node(1 + i, 10.0 * i, 0);
            drawing.Node(5 + i, 10.0 * i, 10);
        }
        drawing.Bond(11, 1, 2);
        drawing.Bond(12, 2, 3);
        drawing.Bond(13, 3, 4);
        drawing.Bond(15, 5, 6);
        drawing.Bond(16, 6, 7);
        drawing.Bond(17, 7, 8);
        drawing.Bond(18, 2, 6);
        drawing.Bond(19, 3, 7);
        drawing.Bracket(21, 5, 6);
        drawing.Bracket(22, 24, 25, true);
        ZVXBracketedGroup* group = drawing.Group(30, {2, 3, 6, 7}, 2, {{21, {11, 15}}, {22, c.right}});
        // Without the flip, node 3 joins the next unit's 2 and node 7 its 6. With it, 3 joins the
        // copied 6 and 7 the copied 2, which turns the labels around node 3 from {2, 2, 7} into
        // {2, 6, 7}.
        if (c.flip)
            group->PolymerFlipType = kZVXPolymerFlipType_Flip;
        std::map<long, int> index;
        Recorder recorder(drawing, index);
        ASSERT_TRUE(recorder.Perceive(group));
        EXPECT_EQ(c.perceived, recorder.CrossingBonds());
        EXPECT_EQ(2, recorder.BracketCount());
        // Each bracket is crossed by two bonds, one per row.
        EXPECT_EQ(2, recorder.MostCrossings());
        recorder.Expand(group, nullptr);
        EXPECT_TRUE(recorder.messages.empty());
        // Copies 8 to 11 are of nodes 2, 3, 6 and 7.
        ASSERT_EQ(12u, recorder.atoms.size());
        EXPECT_EQ(c.aroundTop, recorder.NeighbourLabels(2));
        EXPECT_EQ(c.aroundBottom, recorder.NeighbourLabels(6));
        // The outside nodes 4 and 8 now hang on the copies of 3 and 7.
        EXPECT_EQ((std::vector<long>{2, 4, 7}), recorder.NeighbourLabels(9));
        // Holds for the flipped case too: the flip changes the joint between units, while the last
        // unit keeps its outside neighbours on their own rows.
        EXPECT_EQ((std::vector<long>{3, 6, 8}), recorder.NeighbourLabels(11));
    }

    // A crossing bond that does not exist is refused without a reason.
    Drawing broken;
    for (int i = 0; i < 4; ++i)
        broken.Node(1 + i, 10.0 * i);
    broken.Bracket(21, 5, 6);
    broken.Bracket(22, 24, 25, true);
    // No bond was added to this drawing, so none of the four ids can be resolved. The crossings
    // are balanced, two and two, so that check is not what refuses the group.
    ZVXBracketedGroup* missing = broken.Group(30, {2, 3}, 2, {{21, {11, 15}}, {22, {17, 13}}});
    std::map<long, int> brokenIndex;
    Recorder refuser(broken, brokenIndex);
    refuser.Expand(missing, nullptr);
    EXPECT_EQ((std::vector<std::string>{"(none)"}), refuser.messages);
}

TEST(ZVXBracketExpander, FindsAtomsThroughInnerFragments)
{
    // Node 3 is a nickname whose inner fragment holds atoms 31 and 32 and a connection point.
    Chain chain(2);
    ZVXNode* nickname = chain.nodes.at(3);
    nickname->NodeType = kZVXNodeType_Nickname;
    auto* inner = nickname->AddChild(std::make_unique<ZVXFragment>(300));
    for (std::int32_t id : {31, 32, 33}) {
        auto* node = inner->AddChild(std::make_unique<ZVXNode>(id));
        if (id == 33)
            node->NodeType = kZVXNodeType_ExternalConnectionPoint;
    }
    // Node 3 has no entry, which forces the search into its inner fragment. The connection point
    // 33 is mapped on purpose, to show that it is left out even so.
    const std::map<long, int> index = {{2, 0}, {31, 5}, {32, 6}, {33, 7}};
    std::set<int> found;
    EXPECT_TRUE(ZVXBracketExpander::GetIDsOfAtomsRecursive(&chain.page, {2, 3}, index, found));
    EXPECT_EQ((std::set<int>{0, 5, 6}), found);

    // An id that is neither mapped nor a node ends its level; what was found stays.
    found.clear();
    EXPECT_FALSE(ZVXBracketExpander::GetIDsOfAtomsRecursive(&chain.page, {2, 999, 3}, index, found));
    // The search stops at 999 before it reaches node 3, so atoms 5 and 6 are missing.
    EXPECT_EQ((std::set<int>{0}), found);

    // A group whose ids name no mapped atom expands nothing.
    found.clear();
    EXPECT_FALSE(ZVXBracketExpander::GetIDsOfAtomsRecursive(&chain.page, {4}, index, found));
    std::map<long, int> none;
    Recorder recorder(chain, none);
    // The recorder's constructor has just filled the map. Clearing it afterwards leaves the model
    // with its atoms but the expander with no way to map a node to one.
    none.clear();
    recorder.Expand(chain.group, nullptr);
    EXPECT_EQ(4u, recorder.atoms.size());
    // This case ends silently: no message, no copies and no final cleanup, unlike the refusals
    // above that report one.
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(0, recorder.finals);
}
