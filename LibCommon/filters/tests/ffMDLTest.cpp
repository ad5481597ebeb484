// The MDL connection-table model: type tables, copies, default records, S-group order, the
// label helpers, the creation line, and the shared value checks and list readers.
#include "ffMDLTestKit.h"

#include <memory>

#include "ZVXBond.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXText.h"

using namespace mdltest;

namespace {

TEST(MDLTypeTables, TextsAndCodes)
{
    // Starts from a valid "SUP" group and overwrites its type, because the constructor looks its
    // text up and throws on an unknown one. That is how codes outside the table, such as 99 and
    // -1, reach GetTypeAsText, which answers "GEN" for them.
    auto typeText = [](int code) {
        MDLConnTabSGroup group(1, "SUP");
        group.type = static_cast<MDLSGroupType>(code);
        return group.GetTypeAsText();
    };
    EXPECT_EQ("SUP", typeText(0));
    EXPECT_EQ("DAT", typeText(12));
    EXPECT_EQ("GEN", typeText(14));
    EXPECT_EQ("GEN", typeText(99));
    EXPECT_EQ("GEN", typeText(-1));

    EXPECT_EQ(kSGroupCopolymer, theSGroupTypeMap["COP"]);
    // "COP" is a key in both maps: as a type it names the copolymer, as a subtype it gives
    // kPolymerNoSubtype instead of failing.
    EXPECT_EQ(kPolymerNoSubtype, theSGroupSubtypeMap["COP"]);
    EXPECT_EQ(kPolymerBlock, theSGroupSubtypeMap["BLO"]);
    // Lookup is exact: other letter case, a longer or shorter text and the empty text throw rather
    // than match the nearest entry.
    for (const char* text : {"SUPERATOM", "Sup", "sup", "SU", "SUPX", ""}) {
        try {
            (void)theSGroupTypeMap[text];
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ("unexpected code", error.what()) << text;
        }
    }
    EXPECT_THROW((void)theSGroupSubtypeMap["BLK"], std::runtime_error);
    EXPECT_THROW(MDLConnTabSGroup(1, "XYZ"), std::runtime_error);
}

TEST(MDLModel, CopiesKeepBondListsOnlyThroughTheTable)
{
    MDLConnTab table;
    table.atomCount = 2;
    table.bondCount = 1;
    table.atoms.resize(2);
    table.atoms[0].bondNumbers = {1};
    table.atoms[1].bondNumbers = {1};
    table.atoms[0].SetAlias("OMe");
    table.atoms[1].atomList = std::vector<int>{6, 7};
    table.bonds.resize(1);
    table.bonds[0].flexOrders = std::vector<int>{1, 2};

    // An atom copied by itself loses its bond numbers, which mean something only next to the bonds
    // of its table. The rest, such as the alias, comes along.
    const MDLConnTabAtom atom(table.atoms[0]);
    EXPECT_TRUE(atom.bondNumbers.empty());
    EXPECT_EQ("OMe", *atom.alias);

    MDLConnTabAtom assigned;
    assigned.bondNumbers = {7};
    // Assignment leaves the target's own bond list {7} alone, neither clearing it nor taking the
    // source's {1}, while the other data is replaced.
    assigned = table.atoms[1];
    EXPECT_EQ(std::vector<int>{7}, assigned.bondNumbers);
    ASSERT_TRUE(assigned.atomList);
    EXPECT_EQ((std::vector<int>{6, 7}), *assigned.atomList);

    // Copying the whole table takes the bonds along, so here the atoms keep their bond lists.
    MDLConnTab copy(table);
    table.atoms[1].atomList->push_back(8);  // deep copies: the source changes alone
    EXPECT_EQ(std::vector<int>{1}, copy.atoms[0].bondNumbers);
    EXPECT_EQ(std::vector<int>{1}, copy.atoms[1].bondNumbers);
    EXPECT_EQ(2u, copy.atoms[1].atomList->size());
    EXPECT_EQ(2u, copy.bonds[0].flexOrders->size());

    MDLConnTab assignedTable;
    assignedTable = table;
    EXPECT_EQ(std::vector<int>{1}, assignedTable.atoms[1].bondNumbers);

    // The atom list grows without losing bond lists.
    table.atoms.resize(100);
    // Growing may move the atoms to new storage. If that went through the atom's copy constructor,
    // which drops bond numbers, this list would come out empty.
    EXPECT_EQ(std::vector<int>{1}, table.atoms[0].bondNumbers);
}

TEST(MDLModel, NumbersOutOfRangeGiveTheDefaultRecordOrFail)
{
    MDLConnTab table;
    table.atomCount = 1;
    table.atoms.resize(1);
    table.atoms[0].symbol = "C";
    // Numbers start at 1, so with one atom these are the nearest values below and above the range.
    for (int number : {0, 2}) {
        // The const view selects the read-only overload; the write to atom 5 below goes through
        // the other one, which has the same fallback.
        const MDLConnTabAtom& atom = std::as_const(table).Atom(number);
        EXPECT_EQ("", atom.symbol);
        EXPECT_EQ(1, atom.linkMax);
        for (int value : {atom.nonGeometricStereo, atom.hCountLow, atom.hCountHigh, atom.subCountLow, atom.subCountHigh,
                          atom.linLow, atom.linHigh})
            EXPECT_EQ(-1, value);
    }
    table.Atom(5).symbol = "Xx";  // a careless write to the shared record does not stick
    EXPECT_EQ("", table.Atom(5).symbol);
    EXPECT_EQ("C", table.Atom(1).symbol);
    EXPECT_EQ(-1, table.Bond(1).genericStereo);

    TextLines in("line\n");
    in.tracker.getline();
    int line = 0;
    EXPECT_EQ("Atom number is out of range.", TextErrorOf([&] { table.CheckAtomNum(2, in.tracker); }, &line));
    EXPECT_EQ(1, line);
    EXPECT_EQ("Bond number is out of range.", TextErrorOf([&] { table.CheckBondNum(1, in.tracker); }));
    EXPECT_EQ("no error", TextErrorOf([&] { table.CheckAtomNum(1, in.tracker); }));
    EXPECT_EQ("Can't find specified SGroup", TextErrorOf([&] { table.FindSGroup(3, in.tracker); }));

    // A name not yet present is added and a reference to the new entry returned. The second call
    // finds that same entry, which is why the count stays at 1.
    MDLConnTabCollection& first = table.FindCollection("MDLV30/STEABS");
    first.atoms.insert(1);
    EXPECT_EQ(1u, table.FindCollection("MDLV30/STEABS").atoms.size());
    EXPECT_EQ(1u, table.collections.size());
    EXPECT_TRUE(table.HasCollection("MDLV30/STEABS"));
    EXPECT_FALSE(table.HasCollection("MDLV30/STERAC1"));
}

// Parent 0 means none, as groups are numbered from 1.
MDLConnTabSGroup Group(int number, const char* type, std::vector<int> atoms, int parent = 0)
{
    MDLConnTabSGroup group(number, type);
    group.atoms = std::move(atoms);
    group.parent = parent;
    return group;
}

// The sort fills a separate list, leaving its input alone; the numbers by themselves are enough to
// show the order.
std::vector<int> SortedNumbers(const std::vector<MDLConnTabSGroup>& in)
{
    std::vector<MDLConnTabSGroup> out;
    SortSGroupsByContainmentHierarchy(in, out);
    std::vector<int> numbers;
    for (const MDLConnTabSGroup& group : out)
        numbers.push_back(group.number);
    return numbers;
}

TEST(MDLSGroupOrder, ContainedAndChildGroupsComeFirst)
{
    // Disjoint atoms and no parents give no reason to move a group, so the input order stands.
    EXPECT_EQ((std::vector<int>{1, 2, 3}),
              SortedNumbers({Group(1, "SUP", {1, 2}), Group(2, "DAT", {3}), Group(3, "SRU", {4, 5})}));
    // A superatom of two atoms inside a multiple group of six.
    EXPECT_EQ((std::vector<int>{2, 1}), SortedNumbers({Group(1, "MUL", {1, 2, 3, 4, 5, 6}), Group(2, "SUP", {2, 3})}));
    // Declared children precede their parents; others keep their order.
    EXPECT_EQ((std::vector<int>{2, 3, 1}),
              SortedNumbers({Group(1, "COP", {}), Group(2, "SRU", {1}, 1), Group(3, "DAT", {7})}));
    // Equal overlaps make no entry; a cycle is broken rather than looping.
    EXPECT_EQ((std::vector<int>{1, 2}), SortedNumbers({Group(1, "SRU", {1, 2}), Group(2, "SRU", {2, 3})}));
    // Each group names the other as its parent, so no order can satisfy both. Both must still come
    // out, once each.
    EXPECT_EQ((std::vector<int>{1, 2}), SortedNumbers({Group(1, "SRU", {1}, 2), Group(2, "SRU", {2}, 1)}));
    // Two groups of one number end in the input order.
    EXPECT_EQ((std::vector<int>{1, 1, 2}),
              SortedNumbers({Group(1, "SUP", {1}), Group(1, "SUP", {2}), Group(2, "DAT", {}, 1)}));
}

// Just the two parts of a style that the tests compare. A run reaches from its start to the start
// of the next one.
struct StyleRun {
    int start;
    int face;
};

std::vector<StyleRun> Runs(const ZVXText& text)
{
    std::vector<StyleRun> out;
    for (const ZVXStyle& style : text.text.Styles())
        out.push_back({style.startChar, style.face});
    return out;
}

// Takes the first text child without checking that there is one, so a label must have been created
// on the node before.
const ZVXText* LabelOf(const ZVXNode& node)
{
    return dynamic_cast<const ZVXText*>(node.ContainedObjects(kZVXObj_Text).begin()->second);
}

TEST(MDLLabels, AliasNotationToStyledText)
{
    constexpr int kFace = 1;
    {
        ZVXNode node(1);
        // The result is the position of a caret that the label could not express, or -1 if nothing
        // is left for the caller to handle.
        EXPECT_EQ(-1, CreateLabelFromAlias(&node, "CO\\s2\\nH", 2, 3, kFace, 200, -1));
        const ZVXText* label = LabelOf(node);
        EXPECT_EQ(2, label->GetID());
        EXPECT_EQ("CO2H", label->text.Text());
        const std::vector<StyleRun> runs = Runs(*label);
        // Starts count characters of the plain text, not of the notation: "CO" at 0, the lowered
        // "2" at 2 and "H" at 3, where "\n" returns to the base face.
        ASSERT_EQ(3u, runs.size());
        EXPECT_EQ(0, runs[0].start);
        EXPECT_EQ(kFace, runs[0].face);
        EXPECT_EQ(2, runs[1].start);
        // The script bit is added to the base face rather than replacing it: 0x20 for "\s" here,
        // 0x40 for "\S" below.
        EXPECT_EQ(kFace | 0x20, runs[1].face);
        EXPECT_EQ(3, runs[2].start);
        EXPECT_EQ(kFace, runs[2].face);
        // A colour of -1 leaves the label without one; the next case passes 5 and finds it in the
        // label.
        EXPECT_FALSE(label->foregroundColor.present);
        EXPECT_EQ("CO\\s2\\nH", GetNodesTextWithSuperSubFormatting(&node, nullptr, false));
    }
    {
        ZVXNode node(1);
        // A caret standing alone is kept as the label's text, and its position 0 is returned.
        EXPECT_EQ(0, CreateLabelFromAlias(&node, "^", 2, -1, -1, -1, 5));
        EXPECT_EQ("^", LabelOf(node)->text.Text());
        EXPECT_EQ(5, LabelOf(node)->foregroundColor.value);
    }
    {
        ZVXNode node(1);
        // A caret before the last character can be expressed by right justification, so it leaves
        // the text and the result is -1. Reading the label back restores it, while the optional
        // second argument receives the text without marks.
        EXPECT_EQ(-1, CreateLabelFromAlias(&node, "CH^3", 2, -1, -1, -1, -1));
        EXPECT_EQ("CH3", LabelOf(node)->text.Text());
        EXPECT_EQ(kZVXTextJustification_Right, LabelOf(node)->justification);
        EXPECT_EQ(kZVXLabelDisplay_Right, node.LabelDisplay);
        std::string plain;
        EXPECT_EQ("CH^3", GetNodesTextWithSuperSubFormatting(&node, &plain, false));
        EXPECT_EQ("CH3", plain);
    }
    {
        ZVXNode node(1);
        EXPECT_EQ(-1, CreateLabelFromAlias(&node, "\\S2\\nH", 2, 0, 0, 0, -1));
        EXPECT_EQ("2H", LabelOf(node)->text.Text());
        const std::vector<StyleRun> runs = Runs(*LabelOf(node));
        // Notation that opens with a script leaves no empty run in front of it, hence two runs and
        // not three.
        ASSERT_EQ(2u, runs.size());
        EXPECT_EQ(0, runs[0].start);
        EXPECT_EQ(0x40, runs[0].face);
        EXPECT_EQ(1, runs[1].start);
        EXPECT_EQ(0, runs[1].face);
        EXPECT_EQ("\\S2\\nH", GetNodesTextWithSuperSubFormatting(&node, nullptr, false));
    }
    {
        // A caret in the middle that no justification expresses is left to the caller.
        ZVXNode node(1);
        EXPECT_EQ(1, CreateLabelFromAlias(&node, "N^Me2", 2, -1, -1, -1, -1));
        // The position is counted in plain text: "CH\s2" is three characters long once its mark is
        // gone, so the caret is at 3.
        EXPECT_EQ(3, CreateLabelFromAlias(&node, "CH\\s2^OH", 3, -1, -1, -1, -1));
    }
    EXPECT_EQ("", GetNodesTextWithSuperSubFormatting(nullptr, nullptr, false));
}

TEST(MDLLabels, CaretFromTheFirstBondOrTheJustification)
{
    ZVXNode node(1);
    ZVXNode other(2);
    CreateLabelFromAlias(&node, "COOH", 3, -1, -1, -1, -1);
    EXPECT_EQ("COOH", GetNodesTextWithSuperSubFormatting(&node, nullptr, true));
    // The label is changed in place so that the same text can be read under another justification.
    auto* label = const_cast<ZVXText*>(LabelOf(node));
    label->justification = kZVXTextJustification_Right;
    EXPECT_EQ("^COOH", GetNodesTextWithSuperSubFormatting(&node, nullptr, true));
    // The same label gives no caret when the last argument is false, so that argument decides
    // whether one is derived here.
    EXPECT_EQ("COOH", GetNodesTextWithSuperSubFormatting(&node, nullptr, false));
    ZVXBond bond(4);
    bond.Connects(&other, &node);
    // The node is the second end of the bond, so EndAttach is the value that applies to it. With 2
    // the caret goes behind two characters, "CO^OH", and this wins over the right justification
    // that is still set.
    bond.EndAttach = 2;
    EXPECT_EQ("CO^OH", GetNodesTextWithSuperSubFormatting(&node, nullptr, true));
}

TEST(MDLLabels, AcceptableGenerics)
{
    ZVXNode plain(1);
    ZVXNode withFragment(2);
    // Holding a fragment is what sets this node apart: it makes even a bare "R" unacceptable. "R"
    // followed by a letter fails with or without a fragment.
    withFragment.AddChild(std::make_unique<ZVXFragment>(3));
    EXPECT_TRUE(IsAcceptableGeneric("R12", &plain));
    EXPECT_TRUE(IsAcceptableGeneric("Q", &plain));
    EXPECT_FALSE(IsAcceptableGeneric("R", &withFragment));
    EXPECT_FALSE(IsAcceptableGeneric("Rx", &plain));
    EXPECT_FALSE(IsAcceptableGeneric("Rx", &withFragment));
    EXPECT_FALSE(IsAcceptableGeneric("C", &plain));
}

TEST(MDLLabels, CreationLine)
{
    // A fixed time makes the text comparable; the call without one below can be checked by length
    // alone.
    qkDateTimeRec when;
    when.year = 2009;
    when.month = 3;
    when.day = 5;
    when.hour = 14;
    when.minute = 7;
    // Two blanks, a name padded to eight characters, then month, day and two-digit year (030509),
    // hour and minute (1407) and the dimension, 22 characters in total. "Program1" fills its
    // field, so no blank precedes the date.
    EXPECT_EQ("  Zelvane 03050914073D", GetMDLCreationString(true, nullptr, when));
    EXPECT_EQ("  Program103050914072D", GetMDLCreationString(false, "Program1", when));
    EXPECT_EQ(22u, GetMDLCreationString(false, nullptr).size());
}

// ------------------------------------------------------------------ value checks

TEST(MDLBondChecks, ReplaceAndReport)
{
    RecordingConnTab table;
    TextLines in("a bond line\n");
    in.tracker.getline();
    struct Case {
        int type, stereo, topology, centre;
        int wantType, wantStereo, wantTopology, wantCentre;
        std::vector<std::string> warnings;
    };
    // Which stereo values are allowed depends on the bond type: 3 is removed from type 1 but kept
    // on types 2 and 3, and 1 is removed from type 2. A reacting centre of -1 is kept, while 16 is
    // reset to 0.
    const Case cases[] = {
        {9, 0, 0, 0, 1, 0, 0, 0, {"Unrecognized bond type (9) -- converted to a single bond"}},
        {1, 3, 0, 0, 1, 0, 0, 0, {"Unrecognized bond stereo type (3) -- removed"}},
        {3, 3, 0, 0, 3, 3, 0, 0, {}},
        {2, 3, 2, -1, 2, 3, 2, -1, {}},
        {2,
         1,
         3,
         16,
         2,
         0,
         0,
         0,
         {"Unrecognized bond stereo type (1) -- removed", "Unrecognized bond topology (3) -- converted to either",
          "Unrecognized bond reacting center status (16) -- converted to unmarked"}},
        // The stereo check sees the corrected type.
        {0, 6, 0, 0, 1, 6, 0, 0, {"Unrecognized bond type (0) -- converted to a single bond"}},
    };
    for (const Case& c : cases) {
        // The table is shared by the cases, so warnings left from the one before would spoil the
        // comparison.
        table.warnings.clear();
        MDLConnTabBond bond;
        bond.type = c.type;
        bond.stereo = c.stereo;
        bond.topology = c.topology;
        bond.reactingCenter = c.centre;
        // The type must be checked first. Type 0 with stereo 6 becomes type 1, for which 6 is
        // valid, so one warning results; the order of the calls also fixes the order of the
        // messages.
        bond.CheckBondType(in.tracker, table);
        bond.CheckBondStereo(in.tracker, table);
        bond.CheckBondTopology(in.tracker, table);
        bond.CheckBondRxnCenter(in.tracker, table);
        EXPECT_EQ(c.wantType, bond.type);
        EXPECT_EQ(c.wantStereo, bond.stereo);
        EXPECT_EQ(c.wantTopology, bond.topology);
        EXPECT_EQ(c.wantCentre, bond.reactingCenter);
        EXPECT_EQ(c.warnings, table.Messages());
        for (const Warning& w : table.warnings)
            EXPECT_EQ(1, w.lineNumber);
    }
}

TEST(MDLLists, CommaListsAndCollectionSets)
{
    // A value already in the list shows that reading appends: the new numbers are sorted among
    // themselves and "3-4" is expanded, but 9 stays in front. The word "empty" succeeds and adds
    // nothing.
    std::vector<int> list{9};
    EXPECT_TRUE(ReadCommaDelimitedList("empty", list));
    EXPECT_EQ(std::vector<int>{9}, list);
    EXPECT_TRUE(ReadCommaDelimitedList("5,1,3-4", list));
    EXPECT_EQ((std::vector<int>{9, 1, 3, 4, 5}), list);
    try {
        ReadCommaDelimitedList("a,b", list);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Bad format", error.what());
    }

    std::set<int> numbers;
    // The first number is the count of entries that follow, not an entry itself.
    MDLConnTabCollection::ReadOneSet("3 7 9 11", numbers);
    EXPECT_EQ((std::set<int>{7, 9, 11}), numbers);
    numbers.clear();
    // Reading stops at the first entry that is not a number: 1 is kept, and the 2 behind "x" is
    // lost although the count promised four.
    MDLConnTabCollection::ReadOneSet("4 1 x 2", numbers);
    EXPECT_EQ(std::set<int>{1}, numbers);
    numbers.clear();
    // The entry is too large for an int, so it fails like a word would and the set stays empty.
    MDLConnTabCollection::ReadOneSet("1 99999999999", numbers);
    EXPECT_TRUE(numbers.empty());
    std::set<std::string> words;
    MDLConnTabCollection::ReadOneSet("2 R1 R2", words);
    EXPECT_EQ((std::set<std::string>{"R1", "R2"}), words);
}

TEST(MDLModel, ExternalConnectionPointsFromTheInnerAtom)
{
    MDLConnTab table;
    table.atomCount = 2;
    table.bondCount = 1;
    table.atoms.resize(2);
    table.atoms[0].x = 1;
    table.atoms[1].x = 3;
    table.atoms[1].y = 1;
    table.bonds.resize(1);
    table.bonds[0].atom1 = 1;
    table.bonds[0].atom2 = 2;
    MDLExternalConnection connection;
    // The list names the atoms inside the group, and the point is the outer atom minus the inner
    // one. From atom 2 at (3, 1) to atom 1 at (1, 0) that is (-2, -1); with atom 1 inside, x turns
    // to 2.
    connection.SetBond(1, table, {2});
    EXPECT_EQ(1, connection.bond);
    EXPECT_DOUBLE_EQ(-2, connection.x);
    EXPECT_DOUBLE_EQ(-1, connection.y);
    connection.SetBond(1, table, {1});
    EXPECT_DOUBLE_EQ(2, connection.x);
}

TEST(MDLModel, RGroupVersions)
{
    MDLConnTabRGroup rgroup;
    // The members must exist before SetVersion, which hands the version on to them; the last one
    // is checked.
    rgroup.members.resize(2);
    rgroup.SetVersion(kMDLVersionV3000);
    EXPECT_EQ(kMDLVersionV3000, rgroup.members[1].version);
}

}  // namespace
