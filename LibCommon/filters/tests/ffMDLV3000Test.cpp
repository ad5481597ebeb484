// Reading MDL V3000 connection tables: logical lines, the key-value reader, atoms, bonds,
// S-groups, 3D features, collections and link nodes, and the malformed tables.
#include "ffMDLTestKit.h"

using namespace mdltest;

namespace {

// A table from BEGIN CTAB through END CTAB around the given "M  V30 " lines (without prefix).
std::string Table(std::initializer_list<std::string> body, const char* counts = "COUNTS 3 2 1 0 0")
{
    std::string text = "M  V30 BEGIN CTAB\nM  V30 " + std::string(counts) + "\n";
    for (const std::string& line : body)
        text += line.empty() ? "\n" : "M  V30 " + line + "\n";
    return text + "M  V30 END CTAB\nM  END\n";
}

class MDLV3000 : public ::testing::Test {
protected:
    RecordingConnTab& Read(const std::string& text, bool cumulenes = false)
    {
        table = std::make_unique<RecordingConnTab>(cumulenes);
        lines = std::make_unique<TextLines>(text);
        lines->tracker.getline();
        table->ParseConnTabV3000(lines->tracker);
        return *table;
    }

    std::unique_ptr<RecordingConnTab> table;
    std::unique_ptr<TextLines> lines;
};

TEST(MDLV3000Tokens, KeyValuePairs)
{
    struct Case {
        const char* text;
        bool result;
        const char* key;
        const char* value;
        std::size_t end;
    };
    const Case cases[] = {
        {" chg=1 MASS=13", true, "CHG", "1", 6},
        {"FIELDDATA=\"say \"\"hi\"\"\" X=1", true, "FIELDDATA", "say \"hi\"", 22},
        {"ATOMS=(3 1 2 3) X=1", true, "ATOMS", "3 1 2 3", 15},
        {"LABEL=(a)b)", true, "LABEL", "a", 9},
        {"FIELDDATA=\"open", true, "FIELDDATA", "\"open", 15},
        {"ATOMS=(2 1", true, "ATOMS", "(2 1", 10},
        {"WORD", false, "", "", 0},
        {"KEY=", false, "", "", 0},
        {"=1", false, "", "", 0},
        {"KEY=\"\" X=1", false, "KEY", "", 6},
        {"", false, "", "", 0},
    };
    for (const Case& c : cases) {
        std::size_t position = 0;
        std::string key, value;
        EXPECT_EQ(c.result, ReadV3000KeyValue(c.text, position, key, value)) << c.text;
        if (c.result || *c.key) {
            EXPECT_EQ(c.key, key) << c.text;
            EXPECT_EQ(c.value, value) << c.text;
            EXPECT_EQ(c.end, position) << c.text;
        }
    }
    std::size_t position = 0;
    EXPECT_EQ("1", ReadSpaceDelimString("  1 C", position));
    EXPECT_EQ("C", ReadSpaceDelimString("  1 C", position));
    EXPECT_EQ("", ReadSpaceDelimString("  1 C", position));
    position = 14;
    EXPECT_EQ("", ReadSpaceDelimString("M  V30 COUNTS", position));
}

// A continued line belongs to the line before it, whatever it begins with.
TEST_F(MDLV3000, ContinuedLineThatReadsLikeTheTableEnd)
{
    RecordingConnTab& t = Read(Table(
        {
            "BEGIN ATOM",
            "1 C 0 0 0 0",
            "END ATOM",
            "BEGIN SGROUP",
            "1 DAT 0 ATOMS=(1 1) FIELDNAME=note FIELDDATA=\"a -",
            "END CTAB b\"",
            "2 DAT 0 ATOMS=(1 1) FIELDNAME=next",
            "END SGROUP",
        },
        "COUNTS 1 0 2 0 0"));
    ASSERT_EQ(2u, t.sgroups.size());
    EXPECT_EQ(std::vector<std::string>{"a END CTAB b"}, t.sgroups[0].fieldData);
    EXPECT_EQ("next", t.sgroups[1].fieldName);
}

TEST_F(MDLV3000, Atoms)
{
    RecordingConnTab& t = Read(Table({
        "BEGIN ATOM",
        "1 C 1.5 -2 0 4 CHG=2 -",
        "MASS=13 chg=1 RAD=2 CFG=1 VAL=-1 STBOX=1 INVRET=2 EXACHG=1 SUBST=-2 UNSAT=1 RBCNT=3 SEQID=7",
        "2 R# 0 0 0 0 ATTCHPT=-1 RGROUPS=(2 3 4) ATTCHORD=(4 1 Al 3 2) CLASS=AA HCOUNT=-1",
        "3 D inf nan 1e400 0 CHG=16 HCOUNT=6 RAD=5 CFG=4",
        "END ATOM",
    }));
    EXPECT_FALSE(t.sawEnd);  // the table ended at END CTAB
    ASSERT_EQ(3u, t.atoms.size());
    const MDLConnTabAtom& c = t.atoms[0];
    EXPECT_EQ(1, c.number);
    EXPECT_EQ("C", c.symbol);
    EXPECT_DOUBLE_EQ(1.5, c.x);
    EXPECT_DOUBLE_EQ(-2, c.y);
    EXPECT_EQ(4, c.mapNumber);
    EXPECT_EQ(1, c.charge);
    EXPECT_EQ(13, c.mass);
    EXPECT_EQ(2, c.radical);
    EXPECT_EQ(1, c.stereoParity);
    EXPECT_EQ(15, c.valence);
    EXPECT_TRUE(c.stereoCareBox);
    EXPECT_EQ(2, c.inversionRetention);
    EXPECT_TRUE(c.exactChange);
    EXPECT_EQ(-2, c.substitutionCount);
    EXPECT_TRUE(c.unsaturated);
    EXPECT_EQ(3, c.ringBondCount);
    EXPECT_EQ(7, c.sequenceId);
    EXPECT_EQ(0, c.hydrogenCount);

    const MDLConnTabAtom& r = t.atoms[1];
    EXPECT_EQ(3, r.attachmentPoint);
    EXPECT_EQ(3, r.rgroup);
    ASSERT_TRUE(r.attachmentOrder);
    ASSERT_EQ(2u, r.attachmentOrder->size());
    EXPECT_EQ(-1, (*r.attachmentOrder)[0].order);
    EXPECT_EQ("Al", (*r.attachmentOrder)[0].id);
    EXPECT_EQ(3, (*r.attachmentOrder)[1].neighbour);
    EXPECT_EQ(2, (*r.attachmentOrder)[1].order);
    EXPECT_EQ("", (*r.attachmentOrder)[1].id);
    EXPECT_EQ("AA", r.atomClass.value_or(""));
    EXPECT_EQ(-1, r.hydrogenCount);

    const MDLConnTabAtom& d = t.atoms[2];
    EXPECT_EQ("D", d.symbol);
    EXPECT_EQ(0, d.mass);
    EXPECT_EQ(0, d.x);
    EXPECT_EQ(0, d.y);
    EXPECT_EQ(0, d.z);
    EXPECT_EQ(0, d.charge);
    EXPECT_EQ(
        (std::vector<std::string>{"Unrecognized charge (16) -- removed", "Unrecognized hydrogen count (6) -- removed",
                                  "Unrecognized radical (5) -- removed", "Unrecognized stereo parity (4) -- removed"}),
        t.Messages());
    EXPECT_EQ(7, t.warnings[0].lineNumber);
}

// Unquoted, "NOT" begins an excluded-element list; quoted, it is the atom's own symbol, as the
// writer quotes it. The elements are known, as in the program.
TEST_F(MDLV3000, NotBeginsAListOnlyUnquoted)
{
    qk::qkPeriodicTable elements;
    elements.LoadDefault();
    qk::qkPeriodicTable* const before = qk::qkPeriodicTable::SetPTable(elements);
    RecordingConnTab& t =
        Read(Table({"BEGIN ATOM", "1 NOT [N,O] 0 0 0 0", "2 \"NOT\" 1 0 0 0", "END ATOM"}, "COUNTS 2 0 0 0 0"));
    qk::qkPeriodicTable::SetPTable(*before);
    ASSERT_EQ(2u, t.atoms.size());
    EXPECT_EQ("L", t.atoms[0].symbol);
    EXPECT_EQ((std::vector<int>{7, 8}), t.atoms[0].atomList.value_or(std::vector<int>{}));
    EXPECT_TRUE(t.atoms[0].atomListNot);
    EXPECT_EQ("NOT", t.atoms[1].symbol);
    EXPECT_FALSE(t.atoms[1].atomList.has_value());
    EXPECT_NE(std::string::npos, t.ConnTabV3000ToString(0).find("M  V30 2 \"NOT\" 1.000000 "));
}

TEST_F(MDLV3000, AHugeCoordinateIsWrittenWholeAndReadsBackTheSame)
{
    const std::string huge(81, '8');
    RecordingConnTab& t = Read(Table({"BEGIN ATOM", "1 C " + huge + " 3 0 0", "END ATOM"}, "COUNTS 1 0 0 0 0"));
    ASSERT_EQ(1u, t.atoms.size());
    const double x = t.atoms[0].x;
    const std::string written = t.ConnTabV3000ToString(0);
    RecordingConnTab& again = Read(written);
    ASSERT_EQ(1u, again.atoms.size());
    EXPECT_EQ(x, again.atoms[0].x);
    EXPECT_EQ(written, again.ConnTabV3000ToString(0));
}

TEST_F(MDLV3000, Bonds)
{
    RecordingConnTab& t = Read(Table(
        {
            "BEGIN ATOM",
            "1 C 0 0 0 0",
            "2 C 1 0 0 0",
            "3 O 2 0 0 0",
            "END ATOM",
            "BEGIN BOND",
            "1 1 1 2 CFG=2 TOPO=1 RXCTR=-1 STBOX=1",
            "2 2 2 3 CFG=2",
            "END BOND",
        },
        "COUNTS 3 6 0 0 0"));
    EXPECT_EQ(4, t.bonds[0].stereo);
    EXPECT_EQ(1, t.bonds[0].topology);
    EXPECT_EQ(-1, t.bonds[0].reactingCenter);
    EXPECT_TRUE(t.bonds[0].stereoCareBox);
    EXPECT_EQ(3, t.bonds[1].stereo);
    EXPECT_EQ(std::vector<int>{1}, t.atoms[0].bondNumbers);
    EXPECT_EQ((std::vector<int>{1, 2}), t.atoms[1].bondNumbers);
    EXPECT_EQ(2u, t.bonds.size());  // bonds declared but not listed make no records

    auto stereo = [&](int type, int code) {
        Read(Table({"BEGIN ATOM", "1 C 0 0 0 0", "2 C 1 0 0 0", "END ATOM", "BEGIN BOND",
                    "1 " + std::to_string(type) + " 1 2 CFG=" + std::to_string(code), "END BOND"},
                   "COUNTS 2 1 0 0 0"));
        return table->bonds[0].stereo;
    };
    EXPECT_EQ(2, stereo(3, 2));
    EXPECT_EQ(3, stereo(2, 2));
    EXPECT_EQ(4, stereo(1, 2));
    EXPECT_EQ(6, stereo(1, 3));
    EXPECT_EQ(1, stereo(1, 1));
    EXPECT_EQ(0, stereo(2, 1));
    EXPECT_EQ(std::vector<std::string>{"Unrecognized bond stereo type (1) -- removed"}, table->Messages());
}

TEST_F(MDLV3000, SGroups)
{
    RecordingConnTab& t = Read(Table({
        "BEGIN ATOM",
        "1 C 0 0 0 0",
        "2 C 1 0 0 0",
        "3 O 2 0 0 0",
        "END ATOM",
        "BEGIN SGROUP",
        "DEFAULT CLASS=AA",
        "1 SRU 5 ATOMS=(2 3 4 5) XBONDS=(1 1) CBONDS=(1 2) PATOMS=(1 2) SUBTYPE=BLO CONNECT=HH -",
        "LABEL=n BRKXYZ=(9 1.0 2.0 0.0000 1.0 3.0 0.0 0 0 0) BRKTYP=paren XBCORR=(4 1 2 3 4)",
        "2 SUP 0 ATOMS=(1 1) MULT=3 ESTATE=E CSTATE=(4 1 0.5 -1 0) CLASS=AA SAP=(3 1 2 Al) -",
        "BRKTYP=PAREN PARENT=1 COMPNO=2 XBHEAD=(1 1)",
        "3 DAT 0 FIELDNAME=pKa QUERYTYPE=IQ QUERYOP=\"like\" FIELDDATA=\"say \"\"hi\"\"\" -",
        "FIELDDISP=\"    1.5000    2.0000    DRU     1       A  C\" SAP=(0)",
        "END SGROUP",
    }));
    ASSERT_EQ(3u, t.sgroups.size());
    const MDLConnTabSGroup& sru = t.sgroups[0];
    EXPECT_EQ(kSGroupRepeatUnit, sru.type);
    EXPECT_EQ(5, sru.externalIndex);
    EXPECT_EQ((std::vector<int>{3, 4, 5}), sru.atoms);
    EXPECT_EQ((std::vector<int>{1, 2}), sru.bonds);
    EXPECT_EQ(std::vector<int>{2}, sru.parentAtoms);
    EXPECT_EQ(kPolymerBlock, sru.subtype);
    EXPECT_EQ(0, sru.connectivity);
    EXPECT_EQ("n", sru.subscript);
    EXPECT_EQ((std::vector<double>{1.0, 2.0, 1.0, 3.0}), sru.bracketCoords);
    EXPECT_EQ(0, sru.bracketStyle);
    EXPECT_EQ(4, sru.crossBondCorrespondence[3]);

    const MDLConnTabSGroup& sup = t.sgroups[1];
    EXPECT_EQ("3", sup.subscript);
    EXPECT_TRUE(sup.expanded);
    ASSERT_EQ(1u, sup.externalConnections.size());
    EXPECT_EQ(1, sup.externalConnections[0].bond);
    EXPECT_DOUBLE_EQ(-1, sup.externalConnections[0].y);
    EXPECT_EQ("AA", sup.sgroupClass);
    ASSERT_EQ(1u, sup.attachmentPoints.size());
    EXPECT_EQ(2, sup.attachmentPoints[0].leavingAtom);
    EXPECT_EQ("Al", sup.attachmentPoints[0].id);
    EXPECT_EQ(1, sup.bracketStyle);
    EXPECT_EQ(1, sup.parent);
    EXPECT_EQ(2, sup.componentNumber);

    const MDLConnTabSGroup& data = t.sgroups[2];
    EXPECT_EQ("pKa", data.fieldName);
    EXPECT_EQ("IQ", data.queryType);
    EXPECT_EQ("like", data.queryOp);
    EXPECT_EQ(std::vector<std::string>{"say \"hi\""}, data.fieldData);
    EXPECT_DOUBLE_EQ(1.5, data.displayX);
    EXPECT_DOUBLE_EQ(2.0, data.displayY);
    EXPECT_TRUE(data.detached);
    EXPECT_TRUE(data.relative);
    EXPECT_TRUE(data.showUnits);
    EXPECT_EQ(1, data.displayChars);
    EXPECT_EQ('A', data.tagChar);
    EXPECT_EQ('C', data.displayPosition);
    ASSERT_EQ(1u, data.attachmentPoints.size());
    EXPECT_EQ(1, data.attachmentPoints[0].atom);  // missing entries read 1
    EXPECT_EQ(1, data.attachmentPoints[0].leavingAtom);
}

TEST_F(MDLV3000, FeaturesCollectionsAndLinkNodes)
{
    RecordingConnTab& t = Read(Table(
        {
            "BEGIN OBJ3D",
            "1 -1 3 \"dist\" 1.5 0 BASIS=(2 1 O3D.2) UNCONNOK=1 COMMENT=\"a note\" DATA=(1 2)",
            "END OBJ3D",
            "BEGIN COLLECTION",
            "MDLV30/STEABS ATOMS=(2 1 2) BONDS=(1 1)",
            "MDLV30/STEABS ATOMS=(1 3) SGROUPS=(1 1) OBJ3DS=(1 1)",
            "MDLV30/STERAC2 MEMBERS=(2 a b) RGROUPS=(1 R1)",
            "END COLLECTION",
            "LINKNODE 1 4 2 1 2 1 5",
        },
        "COUNTS 10 0 0 1 1"));
    EXPECT_TRUE(t.chiral);
    ASSERT_EQ(1u, t.features3D.size());
    EXPECT_EQ(-1, t.features3D[0].type);
    EXPECT_EQ(3, t.features3D[0].color);
    EXPECT_EQ("dist", t.features3D[0].name);
    EXPECT_DOUBLE_EQ(1.5, t.features3D[0].value1);
    EXPECT_EQ((std::vector<int>{1, 12}), t.features3D[0].basis);
    EXPECT_TRUE(t.features3D[0].unconnectedOk);
    EXPECT_EQ("a note", t.features3D[0].text);

    ASSERT_EQ(2u, t.collections.size());
    EXPECT_EQ((std::set<int>{1, 2, 3}), t.collections[0].atoms);
    EXPECT_EQ(std::set<int>{1}, t.collections[0].bonds);
    EXPECT_EQ(std::set<int>{1}, t.collections[0].sgroups);
    EXPECT_EQ(std::set<int>{1}, t.collections[0].objects3D);
    EXPECT_EQ((std::set<std::string>{"a", "b"}), t.collections[1].members);
    EXPECT_EQ(std::set<std::string>{"R1"}, t.collections[1].rgroups);

    EXPECT_EQ(4, t.atoms[0].linkMax);
    EXPECT_EQ(2, t.atoms[0].linkOuter1);
    EXPECT_EQ(5, t.atoms[0].linkOuter2);
    EXPECT_EQ(1u, t.atoms.size());  // the link node's atom is placed; the second in-atom is not
}

TEST_F(MDLV3000, WhereTheTableEnds)
{
    RecordingConnTab& empty = Read("M  V30 BEGIN CTAB\nM  END\n", true);
    EXPECT_TRUE(empty.atoms.empty());
    EXPECT_FALSE(empty.sawEnd);

    RecordingConnTab& ended = Read("M  V30 BEGIN CTAB\nM  V30 COUNTS 1 0 0 0 0\nM  V30 BEGIN ATOM\n"
                                   "M  V30 1 C 0 0 0 0\nM  END\n",
                                   true);
    EXPECT_TRUE(ended.sawEnd);
    EXPECT_EQ("CH4", ended.atoms[0].alias.value_or(""));  // the finishing steps ran

    // An empty line ends the table quietly; the lines after it are left.
    RecordingConnTab& quiet = Read("M  V30 BEGIN CTAB\nM  V30 COUNTS 2 0 0 0 0\nM  V30 BEGIN ATOM\n"
                                   "M  V30 1 C 0 0 0 0\n\nM  V30 2 C 0 0 0 0\n");
    EXPECT_EQ("C", quiet.atoms[0].symbol);
    EXPECT_EQ(1u, quiet.atoms.size());
    EXPECT_EQ("M  V30 2 C 0 0 0 0", lines->tracker.getline());

    // A last line without its line end is read.
    RecordingConnTab& last = Read("M  V30 BEGIN CTAB\nM  V30 COUNTS 1 0 0 0 0\nM  V30 BEGIN ATOM\n"
                                  "M  V30 1 N 0 0 0 0");
    EXPECT_EQ("N", last.atoms[0].symbol);
    EXPECT_TRUE(Read("M  V30 BEGIN CTAB\nM  V30 COUNTS 0 0 0 0 0\nM  END").sawEnd);

    // Other blocks are passed over.
    RecordingConnTab& other = Read(Table({"BEGIN RGROUP 1", "1 C 0 0 0 0", "END RGROUP"}, "COUNTS 1 0 0 0 0"));
    EXPECT_TRUE(other.atoms.empty());
}

TEST_F(MDLV3000, ListsGrowFromTheRecordsRead)
{
    // A count that no line lives up to costs nothing; the count still bounds the numbers.
    RecordingConnTab& huge = Read(
        Table({"BEGIN ATOM", "1 C 0 0 0 0", "2 O 1 0 0 0", "END ATOM"}, "COUNTS 2000000000 2000000000 2000000000 0 0"));
    EXPECT_EQ(2000000000, huge.atomCount);
    EXPECT_EQ(2u, huge.atoms.size());
    EXPECT_TRUE(huge.bonds.empty());
    EXPECT_EQ(0u, huge.sgroups.capacity());

    // Records are placed by number, in any order; a number skipped over stays a default record.
    RecordingConnTab& placed = Read(Table({"BEGIN ATOM", "4 N 0 0 0 0", "1 C 0 0 0 0", "2 O 0 0 0 0", "END ATOM",
                                           "BEGIN BOND", "2 1 1 4", "1 1 2 1", "END BOND"},
                                          "COUNTS 5 2 0 0 0"));
    ASSERT_EQ(4u, placed.atoms.size());
    EXPECT_EQ("C", placed.atoms[0].symbol);
    EXPECT_EQ("N", placed.atoms[3].symbol);
    EXPECT_EQ(0, placed.atoms[2].number);
    EXPECT_EQ((std::vector<int>{2, 1}), placed.atoms[0].bondNumbers);
    EXPECT_EQ(std::vector<int>{2}, placed.atoms[3].bondNumbers);
    EXPECT_EQ(2, placed.bonds[1].number);
}

TEST_F(MDLV3000, TablesShareTheBudgetOfTheirFile)
{
    const std::string text = Table({"BEGIN ATOM", "1 C 0 0 0 0", "2 C 1 0 0 0", "END ATOM"}, "COUNTS 2 0 0 0 0");
    MDLRecordBudget budget(7);
    auto read = [&] {
        RecordingConnTab table;
        TextLines in(text);
        in.tracker.getline();
        table.ParseConnTabV3000(in.tracker, &budget);
    };
    read();
    EXPECT_EQ(3, budget.Used());  // the table and its two atoms
    read();
    EXPECT_EQ("The file asks for more than 7 atoms, bonds and other records.", TextErrorOf(read));

    // Records skipped over have an allowance of their own.
    MDLRecordBudget records;
    RecordingConnTab table;
    TextLines in(Table({"BEGIN ATOM", "600 C 0 0 0 0", "1300 C 0 0 0 0", "END ATOM"}, "COUNTS 3000 0 0 0 0"));
    in.tracker.getline();
    int line = 0;
    EXPECT_EQ("The file numbers more than 1000 atoms or bonds that it does not list.",
              TextErrorOf([&] { table.ParseConnTabV3000(in.tracker, &records); }, &line));
    EXPECT_EQ(5, line);
    EXPECT_EQ(600u, table.atoms.size());
    EXPECT_EQ(599, records.Skipped());
}

TEST_F(MDLV3000, MalformedTables)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const char* notMol = "This does not appear to be an MDL Molfile.";
    const Case cases[] = {
        {"M  V30 BEGIN CTA\n", notMol},
        {"M  V30 BEGIN CTAB\nM  V30 COUNT 1 0 0 0 0\n", notMol},
        {"M  V30 BEGIN CTAB\nM  V30 COUNTS 1 0 0 0 0\nM  V31 x\n", notMol},
        {"M  V30 BEGIN CTAB\nM  V30 COUNTS 1 0 0 0 0\nM  V30 \n", notMol},
        {Table({"BEGIN ATOM", "4 C 0 0 0 0"}), "Atom number is out of range."},
        {Table({"BEGIN ATOM", "0 C 0 0 0 0"}), "Atom number is out of range."},
        {Table({"BEGIN BOND", "3 1 1 2"}), "Bond number is out of range."},
        {Table({"BEGIN BOND", "1 1 1 4"}), "Atom number in bond record is out of range."},
        {Table({"BEGIN BOND", "1 1 2 2"}), "Atom number in bond record is out of range."},
        {Table({"BEGIN BOND", "1 1 0 1"}), "Atom number in bond record is out of range."},
        {Table({"BEGIN SGROUP", "1 SRU 0 CONNECT=ht"}), "Unrecognized sgroup connectivity"},
        {Table({"LINKNODE 1 4 2 9 2 9 5"}), "Atom number is out of range."},
        {Table({"BEGIN ATOM", "200000 C 0 0 0 0"}, "COUNTS 200000 0 0 0 0"),
         "The file numbers more than 1000 atoms or bonds that it does not list."},
        {Table({"BEGIN BOND", "1 1 1 150000"}, "COUNTS 150000 1 0 0 0"),
         "The file numbers more than 1000 atoms or bonds that it does not list."},
        {"M  V30 BEGIN CTAB\nM  V30 COUNTS -1 0 0 0 0\n", notMol},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, TextErrorOf([&] { Read(c.text); })) << c.text;

    for (const char* line : {"1 XYZ 0", "1 SRU 0 SUBTYPE=BLK", "1 sru 0"}) {
        try {
            Read(Table({"BEGIN SGROUP", line}));
            ADD_FAILURE() << line;
        } catch (const ffTextError&) {
            ADD_FAILURE() << line;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ("unexpected code", error.what());
        }
    }
}

}  // namespace
