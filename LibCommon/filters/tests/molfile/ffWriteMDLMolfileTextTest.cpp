// The text of connection tables, molfiles and R-group files: V2000 fields and property lines,
// S-group and 3D lines, V3000 blocks and their line splitting, and the molfile wrappers.

#include <cmath>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffMDL.h"
#include "ffUtils.h"
#include "ffWriteMDLMolfile.h"

namespace {

// Coordinates here are fixed-point numbers with 65536 units to the point, so 30 points are stored
// as 1966080. The fixtures think in points and multiply by this once, when they store a position
// or a length.
constexpr ZVXCoordinate kPt = 65536;

// Splits the text at each line ending and drops the ending itself. A final ending adds no empty
// last line, so "a\nb\n" gives two lines, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text, const std::string& eol = "\n")
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(eol, start);
        if (end == std::string::npos) {
            // The tail after the last ending is kept but marked, so a writer that forgets to end
            // its last line fails the comparison instead of passing unnoticed.
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + eol.size();
    }
    return lines;
}

// The lines of the text that begin with the prefix.
std::vector<std::string> Starting(const std::string& text, const std::string& prefix)
{
    // This splits at "\n" only, so it suits text written with the default ending and not the CR or
    // CRLF variants.
    std::vector<std::string> found;
    for (const std::string& line : Lines(text))
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

// A fixed time keeps the expected headers constant: the molfile header shows it as 0105091430
// (month, day, year, hour, minute) and the R-group header as 05JAN09 14:30.
qkDateTimeRec When()
{
    qkDateTimeRec when;
    when.year = 2009;
    when.month = 1;
    when.day = 5;
    when.hour = 14;
    when.minute = 30;
    return when;
}

MDLConnTabAtom Atom(const std::string& symbol, int number = 0)
{
    MDLConnTabAtom atom;
    atom.symbol = symbol;
    atom.number = number;
    return atom;
}

// A table of n carbon atoms without bonds.
MDLConnTab Carbons(int n)
{
    // The table keeps its atom count apart from the atom list, so both are filled here. Tests that
    // add bonds or atom lists and look at the counts line have to set the matching count
    // themselves.
    MDLConnTab table(true);
    for (int i = 1; i <= n; ++i)
        table.atoms.push_back(Atom("C", i));
    table.atomCount = n;
    return table;
}

// Expects that writing the table with the usual flags 0x5F throws ffTextError with exactly this
// message. Any other exception type is not caught here and fails the calling test.
void ExpectError(const MDLConnTab& table, const std::string& message)
{
    try {
        table.ConnTabToString(0x5F);
        // Reached only when the writer returned normally. FAIL records the failure and returns,
        // which is why this helper has to be a void function.
        FAIL() << "no error";
    } catch (const ffTextError& error) {
        EXPECT_EQ(error.what(), message);
        // The error arises while writing, when there is no input line to point at, so the line
        // number is expected to be -1.
        EXPECT_EQ(error.LineNumber(), -1);
    }
}

// The three-atom document: C at (0,0), C at (30,0), O- at (30,30) points, bond length 30.
class ThreeAtoms : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        document = std::make_unique<ZVXDocument>(1);
        // The bond length sets the output scale. Bonds of 30 points come out 0.825 long in the
        // expected molfiles, which is a factor of 0.0275 for each point.
        document->settings.bondLength.Set(30 * kPt);
        auto* page = document->AddChild(std::make_unique<ZVXPage>(2));
        auto* fragment = page->AddChild(std::make_unique<ZVXFragment>(3));
        // AddChild takes over the new object and returns a plain pointer to it. The pointers kept
        // below are therefore borrowed and are good only while the document lives.
        const auto node = [&](std::int32_t id, int element, double x, double y) {
            auto* made = fragment->AddChild(std::make_unique<ZVXNode>(id));
            made->Element = static_cast<std::uint16_t>(element);
            made->position2D.Set({static_cast<ZVXCoordinate>(x * kPt), static_cast<ZVXCoordinate>(y * kPt)});
            return made;
        };
        ZVXNode* c1 = node(10, 6, 0, 0);
        ZVXNode* c2 = node(11, 6, 30, 0);
        ZVXNode* o = node(12, 8, 30, 30);
        // Charges are stored in multiples of kChargeUnit, so one negative unit is written as
        // charge -1 and not as a raw number.
        o->Charge = -ZVXNode::kChargeUnit;
        // The bonds refer to nodes that must already exist, so they are made last. Their ids 13
        // and 14 follow the node ids, which keeps every id in the document different.
        for (auto [id, from, to] : {std::tuple{13, c1, c2}, std::tuple{14, c2, o}}) {
            auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(id));
            bond->Connects(from, to);
        }
    }
    std::unique_ptr<ZVXDocument> document;
};

TEST_F(ThreeAtoms, V2000MolfileInEachLineEnding)
{
    // The drawing is centred and its y axis turned over: with the centre at (15,15), the atom at
    // (0,0) becomes x = -15 * 0.0275 = -0.4125 and y = +0.4125. The charge of -1 shows twice, as
    // code 5 (4 minus the charge) in the atom line and as a CHG property. The blanks that end the
    // bond lines are part of the expected text.
    const std::vector<std::string> expected = {
        "",
        "  Zelvane 01050914302D",
        "",
        "  3  2  0  0  0  0  0  0  0  0999 V2000",
        "   -0.4125    0.4125    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0",
        "    0.4125    0.4125    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0",
        "    0.4125   -0.4125    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0",
        "  1  2  1  0      ",
        "  2  3  1  0      ",
        "M  CHG  1   3  -1",
        "M  END",
    };
    const qkDateTimeRec when = When();
    MDLMolFile molfile(document.get(), &when);
    for (const auto& [ending, eol] :
         {std::pair{kEOL_LF, "\n"}, std::pair{kEOL_CR, "\r"}, std::pair{kEOL_CRLF, "\r\n"}}) {
        // One molfile object is written three times with only the ending changed, so writing must
        // not alter what it holds. Splitting at the requested ending makes a wrong one show up,
        // either as a stray character or as the marker for a missing line end.
        molfile.lineEnding = ending;
        EXPECT_EQ(Lines(molfile.str(0x5F, when), eol), expected) << ending;
    }
}

TEST_F(ThreeAtoms, V3000Molfile)
{
    const qkDateTimeRec when = When();
    MDLMolFile molfile(document.get(), &when);
    molfile.SetVersion(kMDLVersionV3000);
    // The counts in the fourth line stay zero because the real ones are in the COUNTS line. Bond
    // fields come in another order than in V2000: number, type, then the two atoms, so "2 1 2 3"
    // is bond 2, single, from atom 2 to atom 3. The charge needs no code here and appears once, as
    // CHG=-1.
    const std::vector<std::string> expected = {
        "",
        "  Zelvane 01050914302D",
        "",
        "  0  0  0     0  0              0 V3000",
        "M  V30 BEGIN CTAB",
        "M  V30 COUNTS 3 2 0 0 0",
        "M  V30 BEGIN ATOM",
        "M  V30 1 C -0.412500 0.412500 0.000000 0",
        "M  V30 2 C 0.412500 0.412500 0.000000 0",
        "M  V30 3 O 0.412500 -0.412500 0.000000 0 CHG=-1",
        "M  V30 END ATOM",
        "M  V30 BEGIN BOND",
        "M  V30 1 1 1 2",
        "M  V30 2 1 2 3",
        "M  V30 END BOND",
        "M  V30 END CTAB",
        "M  END",
    };
    EXPECT_EQ(Lines(molfile.str(0x5F, when)), expected);
}

class TableText : public WithDefaultElementTable { };

TEST_F(TableText, EmptyTableAndSizeLimit)
{
    // An empty table is still a complete one, with a counts line and the end line.
    EXPECT_EQ(MDLConnTab(true).ConnTabToString(0x5F), "  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n");
    const MDLConnTab largest = Carbons(999);
    // 999 atom lines plus the counts line and the end line make 1001. The counts have three
    // columns each, so 999 is the largest number that fits.
    EXPECT_EQ(Lines(largest.ConnTabToString(0x5F)).size(), 1001u);
    ExpectError(Carbons(1000), "This file format can support at most 999 atoms and 999 bonds.");
    MDLConnTab bonds = Carbons(2);
    // Only the list grows and bondCount is left alone, so the refusal has to come from the length
    // of the list.
    bonds.bonds.resize(1000);
    ExpectError(bonds, "This file format can support at most 999 atoms and 999 bonds.");
}

// A coordinate wider than its ten columns would shift the rest of the line: the table is refused
// with a message instead, whether the value sits on an atom or on an S-text.
TEST_F(TableText, CoordinatesOutsideTheColumnsAreRefused)
{
    const std::string refused = "This file format can hold coordinates only from -9999.9999 to 99999.9999.";
    struct Case {
        double value;
        bool written;
    };
    // The limit applies to the value as rounded to four decimals. 99999.99996 would print as
    // 100000.0000 and -9999.99996 as -10000.0000, both eleven characters wide, although they lie
    // less than a rounding step beyond the limits. NaN fails every ordered comparison, so a check
    // for "too small or too large" alone would let it through.
    const Case cases[] = {
        {99999.9999, true}, {-9999.9999, true}, {99999.99996, false},  {-9999.99996, false},
        {1e9, false},       {-1e300, false},    {std::nan(""), false}, {INFINITY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Fields 0 to 2 put the value in x, y or z of the atom, and field 3 puts it in the x of an
        // S-text, so each value is tried in four places with all else left at its default.
        for (int field = 0; field < 4; ++field) {
            MDLConnTab table = Carbons(1);
            if (field == 0)
                table.atoms[0].x = c.value;
            else if (field == 1)
                table.atoms[0].y = c.value;
            else if (field == 2)
                table.atoms[0].z = c.value;
            else {
                MDLConnTabSText text;
                text.x = c.value;
                text.text = "note";
                table.stexts.push_back(text);
            }
            if (c.written)
                EXPECT_NO_THROW(table.ConnTabToString(0x5F));
            else
                ExpectError(table, refused);
        }
    }
}

// Mass and charge columns against the property lines, one atom per row.
TEST_F(TableText, MassAndChargeColumns)
{
    struct Case {
        const char* symbol;
        int mass, charge, radical;
        const char* columns;  // mass difference and charge code
        std::vector<std::string> properties;
    };
    // The mass column holds the difference from the element's usual mass: carbon 13 gives 1 and
    // chlorine 37 gives 2, while carbon 20 would give 8, which the column cannot express, so it
    // stays 0. The charge code is 4 minus the charge, so +1 gives 3 and -3 gives 7. A charge of +4
    // falls outside the codes and is written as 0. Code 4 stands for a doublet radical, and an
    // atom with both a radical and a charge gets 0. In every row the property line carries the
    // exact value.
    const Case cases[] = {
        {"C", 13, 0, 0, " 1  0", {"M  ISO  1   1  13"}},
        {"C", 20, 0, 0, " 0  0", {"M  ISO  1   1  20"}},
        {"Cl", 37, 0, 0, " 2  0", {"M  ISO  1   1  37"}},
        {"N", 0, 4, 0, " 0  0", {"M  CHG  1   1   4"}},
        {"N", 0, 1, 0, " 0  3", {"M  CHG  1   1   1"}},
        {"O", 0, -3, 0, " 0  7", {"M  CHG  1   1  -3"}},
        {"C", 0, 0, 2, " 0  4", {"M  RAD  1   1   2"}},
        {"C", 0, 1, 2, " 0  0", {"M  RAD  1   1   2", "M  CHG  1   1   1"}},
    };
    for (const Case& row : cases) {
        MDLConnTab table = Carbons(1);
        table.atoms[0].symbol = row.symbol;
        table.atoms[0].mass = row.mass;
        table.atoms[0].charge = row.charge;
        table.atoms[0].radical = row.radical;
        const std::vector<std::string> lines = Lines(table.ConnTabToString(0x5F));
        // The coordinates take 30 characters, then come a blank and three characters of symbol.
        // The mass difference therefore starts at offset 34, with two columns, and the charge code
        // follows with three.
        EXPECT_EQ(lines.at(1).substr(34, 5), row.columns) << row.symbol << row.mass << row.charge;
        // Dropping the counts line and the atom line in front and the end line behind leaves just
        // the property lines, so an unexpected extra property fails too.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end() - 1), row.properties)
            << row.symbol << row.mass << row.charge;
    }
}

TEST_F(TableText, NineChargesTakeTwoLines)
{
    // A CHG line holds at most eight entries. The ninth starts a new line with its own count of 1.
    MDLConnTab table = Carbons(9);
    for (MDLConnTabAtom& atom : table.atoms)
        atom.charge = 1;
    const auto lines = Starting(table.ConnTabToString(0x5F), "M  CHG");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 9), "M  CHG  8");
    EXPECT_EQ(lines[1], "M  CHG  1   9   1");
}

TEST_F(TableText, AliasesValuesAndAttachmentOrders)
{
    MDLConnTab table = Carbons(3);
    // Line breaks inside the texts would break the line structure of the file. In the alias the
    // break becomes a semicolon, and in the value it becomes a blank.
    table.atoms[0].alias = "CO2Me\rPh";
    table.atoms[1].value = "two\nlines";
    table.atoms[1].attachmentOrder = std::vector<MDLConnTabAtomAttach>{{3, 1, ""}};
    // Three entries are set on this atom, but its AAL line is expected to hold only the first two,
    // with a count of 2 to match.
    table.atoms[2].attachmentOrder = std::vector<MDLConnTabAtomAttach>{{1, 1, ""}, {2, 2, ""}, {1, 3, ""}};
    table.atoms[2].attachmentPoint = 3;
    const std::string text = table.ConnTabToString(0x5F);
    const std::vector<std::string> lines = Lines(text);
    const auto alias = std::find(lines.begin(), lines.end(), "A    1");
    ASSERT_NE(alias, lines.end());
    // An alias takes two lines, the "A" line with the atom number and then the text by itself. A
    // value stands on the same line as its atom number.
    EXPECT_EQ(*(alias + 1), "CO2Me;Ph");
    EXPECT_EQ(Starting(text, "V  "), std::vector<std::string>{"V    2 two lines"});
    EXPECT_EQ(Starting(text, "M  AAL"),
              (std::vector<std::string>{"M  AAL   2  1   3   1", "M  AAL   3  2   1   1   2   2"}));
    EXPECT_EQ(Starting(text, "M  APO"), std::vector<std::string>{"M  APO  1   3   3"});
    // Without 0x04 neither line is written.
    EXPECT_TRUE(Starting(table.ConnTabToString(0x5B), "M  A").empty());
}

TEST_F(TableText, AtomListsAreQueryData)
{
    MDLConnTab table = Carbons(2);
    table.atoms[0].symbol = "L";
    // Seven elements are given, but a V2000 list holds five, so 17 and 35 are missing from both
    // the list line and the ALS line, and the count says 5. T marks a negated list and F a plain
    // one.
    table.atoms[0].atomList = std::vector<int>{7, 8, 9, 15, 16, 17, 35};
    table.atoms[0].atomListNot = true;
    // An element without an MDL symbol is left out and not counted.
    table.atoms[1].symbol = "L";
    table.atoms[1].atomList = std::vector<int>{7, 500, 8};
    // The counts line takes the number of lists from this field, so it has to agree with the two
    // lists set above.
    table.atomListCount = 2;
    const std::string text = table.ConnTabToString(0x5F);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines.at(0).substr(6, 3), "  2");
    EXPECT_EQ(lines.at(3), "  1 T    5   7   8   9  15  16");
    EXPECT_EQ(lines.at(4), "  2 F    2   7   8");
    EXPECT_EQ(Starting(text, "M  ALS"),
              (std::vector<std::string>{"M  ALS   1  5 T N   O   F   P   S   ", "M  ALS   2  2 F N   O   "}));
    const std::string plain = table.ConnTabToString(0x1F);
    // Without query data the counts line announces no list lines either.
    EXPECT_EQ(Lines(plain).size(), 4u);
    EXPECT_EQ(Lines(plain).at(0).substr(6, 3), "  0");
}

// With the reacting centre after it, an unset topology is written as 0.
TEST_F(TableText, BondFields)
{
    MDLConnTab table = Carbons(2);
    MDLConnTabBond bond;
    bond.atom1 = 1;
    bond.atom2 = 2;
    bond.type = 2;
    bond.stereo = 3;
    bond.reactingCenter = 4;
    table.bonds.push_back(bond);
    table.bondCount = 1;
    EXPECT_EQ(Lines(table.ConnTabToString(0x5F)).at(3), "  1  2  2  3      ");
    EXPECT_EQ(Lines(table.ConnTabToString(0x7B)).at(3), "  1  2  2  3     0  4");
    EXPECT_EQ(Lines(table.ConnTabToString(0x1B)).at(3), "  1  2  2  3   ");
    // With a topology set, the same column carries its value in place of the 0, and the reacting
    // centre stays where it was.
    table.bonds[0].topology = 1;
    EXPECT_EQ(Lines(table.ConnTabToString(0x7B)).at(3), "  1  2  2  3     1  4");
}

TEST_F(TableText, ExtendedQueryLines)
{
    MDLConnTab table = Carbons(2);
    // CFW lines number atoms from 0, unlike the other property lines in these tests, so the first
    // atom is 0 and the second is 1. They need the flag 0x80, which 0xDF has and 0x5F lacks.
    table.atoms[0].chargeFlex = std::vector<int>{-1, 1};
    table.atoms[0].hCountLow = 1;
    table.atoms[0].hCountHigh = 3;
    table.atoms[1].chargeWild = true;
    const std::string text = table.ConnTabToString(0xDF);
    EXPECT_EQ(
        Starting(text, "M  CFW"),
        (std::vector<std::string>{"M  CFW   0 CHRG_FLEX -1,1", "M  CFW   0 HCOUNT   1  3", "M  CFW   1 CHRG_WILD"}));
    EXPECT_TRUE(Starting(table.ConnTabToString(0x5F), "M  CFW").empty());
}

TEST_F(TableText, SGroupLines)
{
    // Sixteen atoms and seven attachment points are each one more than a line holds. SAL takes 15
    // atoms and SAP takes six points, so both have to continue on a second line.
    MDLConnTab table = Carbons(16);
    MDLConnTabSGroup sup(1, "SUP");
    for (int atom = 1; atom <= 16; ++atom)
        sup.atoms.push_back(atom);
    sup.sgroupClass = "AA";
    // The first two groups name each other as parent, yet just one pair is expected in the SPL
    // line: group 1 with parent 2.
    sup.parent = 2;
    sup.connectivity = 0;
    for (int i = 1; i <= 7; ++i)
        sup.attachmentPoints.push_back({i, 0, i == 1 ? "Al" : i == 2 ? "x" : ""});
    MDLConnTabSGroup sru(2, "SRU");
    // Both groups have connectivity 0, but only the SRU gets an SCN entry, as HH. On the SUP group
    // the value is not written.
    sru.connectivity = 0;
    sru.parent = 1;
    sru.attachmentPoints = {{1, 2, "1"}, {3, 4, "2"}};
    MDLConnTabSGroup dat(3, "DAT");
    // All data lines but the last are written as SCD and the last as SED, so a group with a single
    // line has only the SED. Without a field name there is no SDT line.
    dat.fieldData = {"first", "second", "last"};
    MDLConnTabSGroup named(4, "DAT");
    // The name is longer than its 30 columns and is cut to fit. The units of 25 characters are
    // written in full.
    named.fieldName = std::string(35, 'n');
    named.fieldType = 'N';
    named.fieldUnits = std::string(25, 'u');
    named.fieldData = {"only"};
    // Every line of a group names it by its place in the list, whatever number it was read with.
    MDLConnTabSGroup renumbered(1, "SUP");
    renumbered.sgroupClass = "AA";
    renumbered.attachmentPoints = {{1, 2, "Al"}, {3, 4, "Br"}};
    table.sgroups = {sup, sru, dat, named, renumbered};
    const std::string text = table.ConnTabToString(0x5F);
    const auto sal = Starting(text, "M  SAL   1");
    ASSERT_EQ(sal.size(), 2u);
    EXPECT_EQ(sal[0].substr(0, 13), "M  SAL   1 15");
    EXPECT_EQ(sal[1], "M  SAL   1  1  16");
    const auto sap = Starting(text, "M  SAP   1");
    ASSERT_EQ(sap.size(), 2u);
    // Ids are padded to two characters, so "x" is followed by a blank before the next atom number.
    // The check is made in two pieces that meet at offset 29.
    EXPECT_EQ(sap[0].substr(0, 29), "M  SAP   1  6   1   0 Al   2 ");
    EXPECT_EQ(sap[0].substr(29, 10), "  0 x    3");
    EXPECT_EQ(sap[1], "M  SAP   1  1   7   0   ");
    EXPECT_EQ(Starting(text, "M  SAP   5"), std::vector<std::string>{"M  SAP   5  2   1   2 Al   3   4 Br"});
    EXPECT_EQ(Starting(text, "M  SPL"), std::vector<std::string>{"M  SPL  1   1   2"});
    EXPECT_EQ(Starting(text, "M  SCN"), std::vector<std::string>{"M  SCN  1   2 HH "});
    EXPECT_TRUE(Starting(text, "M  SDT   3").empty());
    EXPECT_EQ(Starting(text, "M  SDD   3"),
              std::vector<std::string>{"M  SDD   3     0.0000    0.0000    AA    ALL  1        "});
    EXPECT_EQ(Starting(text, "M  SCD   3"), (std::vector<std::string>{"M  SCD   3 first", "M  SCD   3 second"}));
    EXPECT_EQ(Starting(text, "M  SED"), (std::vector<std::string>{"M  SED   3 last", "M  SED   4 only"}));
    EXPECT_EQ(Starting(text, "M  SDT"),
              std::vector<std::string>{"M  SDT   4 " + std::string(30, 'n') + " N" + std::string(25, 'u') + "  "});
    // 0x5D is 0x5F without 0x02, the flag that lets S-group lines through.
    EXPECT_TRUE(Starting(table.ConnTabToString(0x5D), "M  S").empty());
}

TEST_F(TableText, ThreeDFeatureLines)
{
    MDLConnTab table = Carbons(4);
    MDLConnTab3DFeature distance;
    distance.type = -9;
    distance.color = 2;
    distance.name = "d";
    distance.basis = {1, 2};
    distance.value1 = 1.5;
    distance.value2 = 2;
    MDLConnTab3DFeature sphere;
    sphere.type = -16;
    sphere.basis = {4, 1, 2};
    sphere.value1 = 3;
    sphere.unconnectedOk = true;
    table.features3D = {distance, sphere};
    // The first line gives the number of features. Each feature then has a line with type, colour
    // and name, followed by its data: two basis numbers and two values for the distance. For the
    // sphere the data line begins with its centre 4 and a 1 for unconnectedOk, and a further line
    // lists the whole basis.
    EXPECT_EQ(Starting(table.ConnTabToString(0x5F), "M  $3D"),
              (std::vector<std::string>{"M  $3D  2", "M  $3D -9  2 d", "M  $3D  1  2    1.5000    2.0000",
                                        "M  $3D-16  0", "M  $3D  4  1  3    3.0000", "M  $3D  4  1  2"}));
    // Three basis objects are not enough for this type, so the table must be refused rather than
    // written with a partial line.
    table.features3D[0].type = -15;
    table.features3D[0].basis = {1, 2, 3};
    ExpectError(table, "Incomplete description of basis objects for 3D feature.");
}

TEST(V3000Lines, SplittingAndQuoting)
{
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    const std::string x72(72, 'x');
    const std::string words = std::string(60, 'a') + " " + std::string(8, 'b') + " " + std::string(5, 'c');
    // A line has at most 79 characters, seven of them the prefix, which leaves 72. Content of 73
    // is cut after 71 to make room for the dash. Where there are blanks the cut comes after the
    // last one that fits, here after 70 characters. A dash at the real end of the content gets a
    // blank after it, since a reader would otherwise take it for a continuation.
    const Case cases[] = {
        {x72, {"M  V30 " + x72}},
        {x72 + "y", {"M  V30 " + std::string(71, 'x') + "-", "M  V30 xy"}},
        {words, {"M  V30 " + words.substr(0, 70) + "-", "M  V30 " + words.substr(70)}},
        {"ends-", {"M  V30 ends- "}},
    };
    for (const Case& row : cases) {
        std::string out;
        AddV3000Line(out, row.content, "\n");
        EXPECT_EQ(Lines(out), row.lines) << row.content;
        for (const std::string& line : Lines(out))
            EXPECT_LE(line.size(), 79u);
    }
    // Quotes are added only where they are needed: for a blank, a quote mark or an empty value.
    // Quote marks inside are doubled.
    const std::pair<const char*, const char*> values[] = {
        {"Ph", "Ph"}, {"a b", "\"a b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"", "\"\""}};
    for (const auto& [value, written] : values) {
        std::string line;
        AddV3000String(line, value);
        EXPECT_EQ(line, written);
    }
}

// One table with a case for each V3000 conversion, shared by the two tests that follow. Many
// values are V2000 codes that have to be translated on writing.
MDLConnTab V3000Table()
{
    MDLConnTab table = Carbons(10);
    table.atoms[0].attachmentOrder = std::vector<MDLConnTabAtomAttach>{{3, 1, ""}, {5, 2, ""}};
    // 15 is the V2000 code for a valence of zero and is written as VAL=-1. The attachment point
    // value 3, meaning both sites, likewise becomes ATTCHPT=-1.
    table.atoms[1].valence = 15;
    table.atoms[1].attachmentPoint = 3;
    table.atoms[2].symbol = "L";
    table.atoms[2].atomList = std::vector<int>{7, 8};
    table.atoms[2].atomListNot = true;
    table.atoms[3].symbol = "L";
    table.atoms[3].atomList = std::vector<int>{7, 8};
    // Atom 5 may repeat up to three times between its neighbours 4 and 6. This gives LINKNODE 1 3
    // 2 5 4 5 6: the range 1 to 3, two bonds, then the pairs 5-4 and 5-6.
    table.atoms[4].linkMax = 3;
    table.atoms[4].linkOuter1 = 4;
    table.atoms[4].linkOuter2 = 6;
    // Type and stereo of each bond. Stereo 1, 4 and 6 on single bonds become CFG 1, 2 and 3. On
    // double bonds 3 becomes CFG 2 and 4 writes no CFG. The third element is a filler that lets
    // each row unpack into three names.
    const int bondCases[][3] = {{1, 1}, {1, 4}, {2, 3}, {2, 4}, {1, 6}};
    for (const auto& [type, stereo, unused] : bondCases) {
        (void)unused;
        MDLConnTabBond bond;
        bond.number = static_cast<int>(table.bonds.size()) + 1;
        // Bond n joins atoms n and n + 1, so the five bonds form a chain over the first six atoms.
        bond.atom1 = bond.number;
        bond.atom2 = bond.number + 1;
        bond.type = type;
        bond.stereo = stereo;
        table.bonds.push_back(bond);
    }
    table.bondCount = 5;
    MDLConnTabSGroup dat(1, "DAT");
    dat.atoms = {1};
    dat.bonds = {1};
    dat.fieldName = "note";
    // The data lines are joined without a separator, so the blank that ends the first one is what
    // keeps the words apart in "one two".
    dat.fieldData = {"one ", "two"};
    MDLConnTabSGroup mul(2, "MUL");
    // The same field is written under different keywords: MULT for a MUL group and LABEL for a SUP
    // group.
    mul.subscript = "3";
    MDLConnTabSGroup sup(3, "SUP");
    sup.subscript = "Ph";
    sup.sgroupClass = "AA";
    sup.attachmentPoints = {{1, 2, "Al"}, {1, 3, "Br"}, {1, 4, ""}};
    MDLConnTabSGroup sru(4, "SRU");
    table.sgroups = {dat, mul, sup, sru};
    MDLConnTab3DFeature point;
    point.type = -1;
    // Basis numbers above the atom count refer to 3D features. With ten atoms, 12 is feature 12 -
    // 10 = 2, written as O3D.2.
    point.basis = {1, 12};
    point.value1 = 1.5;
    point.value2 = 2;
    MDLConnTab3DFeature sphere;
    sphere.type = -16;
    sphere.basis = {4, 7, 9};
    table.features3D = {point, sphere};
    // Given out of order on purpose: the text is expected to list the bonds in ascending order,
    // after their count.
    table.FindCollection("MDLV30/STEABS").bonds = {7, 2};
    return table;
}

TEST_F(TableText, V3000AtomsBondsAndLinkNodes)
{
    const std::string text = V3000Table().ConnTabV3000ToString(0);
    const std::vector<std::string> lines = Lines(text);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("M  V30 COUNTS 10 5 4 2 0"));
    EXPECT_TRUE(has("M  V30 1 C 0.000000 0.000000 0.000000 0 ATTCHORD=(4 3 1 5 2)"));
    EXPECT_TRUE(has("M  V30 2 C 0.000000 0.000000 0.000000 0 VAL=-1 ATTCHPT=-1"));
    EXPECT_TRUE(has("M  V30 3 \"NOT [N,O]\" 0.000000 0.000000 0.000000 0"));
    EXPECT_TRUE(has("M  V30 4 [N,O] 0.000000 0.000000 0.000000 0"));
    EXPECT_TRUE(has("M  V30 LINKNODE 1 3 2 5 4 5 6"));
    const char* bonds[] = {"M  V30 1 1 1 2 CFG=1", "M  V30 2 1 2 3 CFG=2", "M  V30 3 2 3 4 CFG=2", "M  V30 4 2 4 5",
                           "M  V30 5 1 5 6 CFG=3"};
    for (const char* bond : bonds)
        EXPECT_TRUE(has(bond)) << bond;
    EXPECT_TRUE(has("M  V30 MDLV30/STEABS BONDS=(2 2 7)"));
    // The connection table ends with its own end line. The closing "M  END" belongs to the molfile
    // around it.
    EXPECT_EQ(lines.back(), "M  V30 END CTAB");
}

TEST_F(TableText, V3000SGroupsAndObjects)
{
    const std::string text = V3000Table().ConnTabV3000ToString(0);
    std::string joined;
    // Continued lines joined back into their logical lines.
    bool continued = false;
    for (const std::string& line : Lines(text)) {
        // A continuation repeats the seven-character prefix, which has to go before the pieces are
        // joined. The dash that marks the break is dropped as well, while a blank before it
        // belongs to the content and stays.
        const std::string content = continued ? line.substr(7) : line;
        continued = line.back() == '-';
        joined += continued ? content.substr(0, content.size() - 1) : content + "\n";
    }
    const std::vector<std::string> lines = Lines(joined);
    const auto find = [&](const std::string& start) {
        for (const std::string& line : lines)
            if (line.compare(0, start.size(), start) == 0)
                return line;
        return std::string();
    };
    EXPECT_EQ(find("M  V30 1 DAT"),
              "M  V30 1 DAT 0 ATOMS=(1 1) CBONDS=(1 1) FIELDNAME=note FIELDDISP=\"    0.0000    "
              "0.0000    AA    ALL  1        \" FIELDDATA=\"one two\"");
    EXPECT_EQ(find("M  V30 2 MUL"), "M  V30 2 MUL 0 MULT=3 CONNECT=HT");
    EXPECT_EQ(find("M  V30 3 SUP"), "M  V30 3 SUP 0 CLASS=AA LABEL=Ph SAP=(3 1 2 Al) SAP=(3 1 3 Br) SAP=(3 1 4 )");
    EXPECT_EQ(find("M  V30 4 SRU"), "M  V30 4 SRU 0 CONNECT=HT");
    EXPECT_EQ(find("M  V30 1 -1"), "M  V30 1 -1 0 \"\" 1.5 2 BASIS=(2 1 O3D.2)");
    // The first basis object of a sphere is its centre and goes into BASIS. The others are the
    // atoms allowed inside and go into ALLOW.
    EXPECT_EQ(find("M  V30 2 -16"), "M  V30 2 -16 0 \"\" 0 0 BASIS=(1 4) ALLOW=(2 7 9)");
}

// The table of V3000 text that begins with its "BEGIN CTAB" line.
MDLConnTab ReadV3000Table(const std::string& text)
{
    std::istringstream stream(text);
    istreamTracker in(stream, '\n');
    // The parser expects to start after the "BEGIN CTAB" line, so this line is consumed first.
    in.getline();
    MDLConnTab read(true);
    read.ParseConnTabV3000(in);
    return read;
}

// An atom list read from V3000 text writes back as the same list.
TEST_F(TableText, V3000AtomListsReadBack)
{
    for (const bool negated : {true, false}) {
        MDLConnTab table = Carbons(1);
        table.atoms[0].symbol = "L";
        table.atoms[0].atomList = std::vector<int>{7, 8};
        table.atoms[0].atomListNot = negated;
        const std::string text = table.ConnTabV3000ToString(0);
        const MDLConnTab read = ReadV3000Table(text);
        ASSERT_EQ(read.atoms.size(), 1u);
        ASSERT_TRUE(read.atoms[0].atomList.has_value()) << negated;
        EXPECT_EQ(*read.atoms[0].atomList, (std::vector<int>{7, 8}));
        EXPECT_EQ(read.atoms[0].atomListNot, negated);
        // Comparing the second text with the first also covers what the single checks above leave
        // out.
        EXPECT_EQ(read.ConnTabV3000ToString(0), text);
    }
}

// An atom type that is empty or a word the reader treats specially is quoted, so that it reads
// back as itself and the coordinates after it stay in place.
TEST_F(TableText, V3000AtomTypesReadBack)
{
    for (const std::string type : {"", "NOT", "C"}) {
        MDLConnTab table = Carbons(1);
        table.atoms[0].symbol = type;
        // A nonzero x shows whether the columns moved: if the type were lost in reading, 1.5 would
        // no longer arrive as x.
        table.atoms[0].x = 1.5;
        const std::string text = table.ConnTabV3000ToString(0);
        const MDLConnTab read = ReadV3000Table(text);
        ASSERT_EQ(read.atoms.size(), 1u) << type;
        EXPECT_EQ(read.atoms[0].symbol, type);
        EXPECT_DOUBLE_EQ(read.atoms[0].x, 1.5) << type;
        EXPECT_EQ(read.ConnTabV3000ToString(0), text) << type;
    }
}

// Strings read from V2000 columns write V3000 text that reads back whole: field data that is only
// empty lines writes no keyword (an empty value would end the line's keywords), and attachment
// point ids lose the blanks that pad their columns and the parenthesis that would end the list, and
// quotes in ids and in the display line are doubled.
TEST_F(TableText, V3000SGroupStringsReadBack)
{
    MDLConnTab table = Carbons(1);
    MDLConnTabSGroup sup(1, "SUP");
    sup.atoms = {1};
    sup.fieldData = {"", ""};
    sup.sgroupClass = "AA";
    sup.attachmentPoints = {{1, 2, "A "}, {1, 3, "  "}, {1, 4, "B)"}, {1, 5, "\"\""}};
    // Set so that a keyword other than the attachment points is checked after reading. If an odd
    // id ended the list early or swallowed the rest of the line, this value would be lost.
    sup.bracketStyle = 1;
    MDLConnTabSGroup dat(2, "DAT");
    dat.atoms = {1};
    dat.fieldName = "tag";
    dat.tagChar = '"';
    dat.displayPosition = 'C';
    table.sgroups = {sup, dat};
    const std::string text = table.ConnTabV3000ToString(0);
    EXPECT_EQ(text.find("FIELDDATA"), std::string::npos);
    // The parenthesis after B is the one that closes the list, since the one in the id has been
    // removed.
    EXPECT_NE(text.find("SAP=(3 1 2 A) SAP=(3 1 3 ) SAP=(3 1 4 B)"), std::string::npos) << text;
    const MDLConnTab read = ReadV3000Table(text);
    ASSERT_EQ(read.sgroups.size(), 2u);
    ASSERT_EQ(read.sgroups[0].attachmentPoints.size(), 4u);
    EXPECT_EQ(read.sgroups[0].attachmentPoints[0].id, "A");
    EXPECT_EQ(read.sgroups[0].attachmentPoints[1].id, "");
    EXPECT_EQ(read.sgroups[0].attachmentPoints[3].id, "\"\"");
    EXPECT_EQ(read.sgroups[0].bracketStyle, 1);
    EXPECT_EQ(read.sgroups[1].tagChar, '"');
    EXPECT_EQ(read.sgroups[1].displayPosition, 'C');
    EXPECT_EQ(read.ConnTabV3000ToString(0), text);
}

MDLMolFile WithRGroups()
{
    MDLMolFile molfile;
    molfile.atoms.push_back(Atom("R#", 1));
    molfile.atoms[0].rgroup = 7;
    molfile.atomCount = 1;
    // R-groups are found by their number used as index, so 13 slots are needed to reach 12. The
    // slots without members must not appear in the output.
    molfile.rgroups.resize(13);
    for (int number : {7, 12}) {
        molfile.rgroups[number].number = number;
        molfile.rgroups[number].members.push_back(Carbons(1));
    }
    // Group 7, no dependent group, the flag set and an occurrence of more than zero, which V2000
    // writes as "7   0   1 >0".
    molfile.rgroupLogic.push_back({7, 0, true, ">0"});
    return molfile;
}

TEST_F(TableText, RGroupFiles)
{
    const MDLMolFile molfile = WithRGroups();
    const std::string text = molfile.str(0x5F, When());
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "$MDL REV 1 05JAN09 14:30");
    // The molfile was not built from a document and has no header text, so the three header lines
    // are empty.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 7),
              (std::vector<std::string>{"$MOL", "$HDR", "", "", "", "$END HDR"}));
    EXPECT_EQ(lines[7], "$CTAB");
    // The main table leaves out the H0 and component fields.
    EXPECT_EQ(Starting(text, "$RGP").size(), 2u);
    // The number stands alone on its line, right-aligned in three columns, between "$RGP" and the
    // member's "$CTAB".
    const auto seven = std::find(lines.begin(), lines.end(), "  7");
    ASSERT_NE(seven, lines.end());
    EXPECT_EQ(*(seven - 1), "$RGP");
    EXPECT_EQ(*(seven + 1), "$CTAB");
    EXPECT_NE(std::find(lines.begin(), lines.end(), " 12"), lines.end());
    EXPECT_EQ(Starting(text, "M  LOG"), std::vector<std::string>{"M  LOG  1   7   0   1 >0"});
    EXPECT_EQ(Starting(text, "M  RGP"), std::vector<std::string>{"M  RGP  1   1   7"});
    EXPECT_EQ(lines.back(), "$END MOL");

    MDLMolFile empty = WithRGroups();
    for (MDLConnTabRGroup& rgroup : empty.rgroups)
        rgroup.members.clear();
    // Without a member to write there is no block, and such a file would read back as a plain
    // molfile: it is written as one, with its R-group atom.
    const std::string memberless = empty.str(0x5F, When());
    EXPECT_TRUE(Starting(memberless, "$").empty());
    EXPECT_EQ(Starting(memberless, "M  RGP"), std::vector<std::string>{"M  RGP  1   1   7"});
    std::istringstream stream(memberless);
    // The memberless text is read as an ordinary molfile and written again. Equal text shows that
    // the R-group number of the atom survives the trip.
    EXPECT_EQ(MDLMolFile(stream, true, '\n').str(0x5F, When()), memberless);
}

TEST_F(TableText, V3000RGroupBlocks)
{
    MDLMolFile molfile = WithRGroups();
    molfile.SetVersion(kMDLVersionV3000);
    // Set after the version of the file, so that one member differs from the file around it and
    // the two versions are mixed in one text.
    molfile.rgroups[12].members[0].SetVersion(kMDLVersionV2000);
    const std::string text = molfile.str(0x5F, When());
    EXPECT_EQ(Starting(text, "M  V30 BEGIN RGROUP"),
              (std::vector<std::string>{"M  V30 BEGIN RGROUP 7", "M  V30 BEGIN RGROUP 12"}));
    // The logic line stands inside the block of its group and so leaves out the group's own
    // number. Group 12 has no logic and gets no such line.
    EXPECT_EQ(Starting(text, "M  V30 RLOGIC"), std::vector<std::string>{"M  V30 RLOGIC 0 1 >0"});
    EXPECT_EQ(Starting(text, "$CTAB").size(), 1u);
    EXPECT_EQ(Lines(text).back(), "M  END");
}

}  // namespace
