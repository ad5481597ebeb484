// Reading MDL V2000 connection tables: counts line, atom, bond, atom list and S-text blocks, the
// properties block, and the malformed tables with the error each gives.
#include "ffMDLTestKit.h"

#include <cstdio>

using namespace mdltest;

namespace {

// The fields hold the raw numbers of an atom line, not their decoded meaning: chargeCode 3 is read
// back as charge +1, and hydrogens 3 as a count of 2. The defaults give a plain carbon at the
// origin. Tests name just the fields they need, and designated initializers must follow the
// declaration order here, so moving a field can stop callers from compiling.
struct AtomSpec {
    const char* symbol = "C";
    double x = 0, y = 0;
    int massDifference = 0;
    int chargeCode = 0;
    int hydrogens = 0;
    int valence = 0;
    int componentType = 0, componentNumber = 0, map = 0;
};

// Lays the fields out in fixed columns: three coordinates of 10, a space, a symbol of 3, a mass
// difference of 2, then eleven fields of 3. The literal zeros fill columns that these tests do not
// vary, so removing one would shift the fields behind it.
std::string AtomLine(const AtomSpec& a)
{
    char line[128];
    std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f %-3s%2d%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d%3d", a.x, a.y, 0.0,
                  a.symbol, a.massDifference, a.chargeCode, 0, a.hydrogens, 0, a.valence, 0, a.componentType,
                  a.componentNumber, a.map, 0, 0);
    return line;
}

// Atom numbers count from 1, as in the file format. No check is made here, so a test can write a
// bond to an atom that does not exist.
std::string BondLine(int atom1, int atom2, int type, int stereo = 0)
{
    char line[64];
    std::snprintf(line, sizeof line, "%3d%3d%3d%3d  0  0  0", atom1, atom2, type, stereo);
    return line;
}

// The counts sit in columns of 3, which is why 999 is the largest count that fits; %3d is only a
// minimum width, and 1000 would push the later fields and the version out of place. Lists is the
// number of atom list lines expected after the bonds.
std::string CountsLine(int atoms, int bonds, int lists = 0, bool chiral = false, const char* version = "V2000")
{
    char line[64];
    std::snprintf(line, sizeof line, "%3d%3d%3d  0%3d  0  0  0  0  0999 %s", atoms, bonds, lists, chiral ? 1 : 0,
                  version);
    return line;
}

// The text must not be longer than width: the subtraction is unsigned, so a longer text would wrap
// round to a huge length and make the string constructor throw.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// Ends the last line with a newline too. Tests that need a text cut off without its line end
// append the final piece themselves.
std::string Lines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Derives from the element table fixture because the expected results depend on element data: a
// chlorine with mass difference 2, for instance, must come out as mass 37.
class MDLV2000 : public WithElementTable {
protected:
    // Reads a table; the text begins with the counts line.
    RecordingConnTab& Read(const std::string& text, bool cumulenes = false)
    {
        // Replaces the table of the previous call, so a reference returned by an earlier Read
        // dangles from here on. Tests that read several texts finish checking one table before
        // they read the next.
        table = std::make_unique<RecordingConnTab>(cumulenes);
        lines = std::make_unique<TextLines>(text);
        table->ParseConnTab(lines->tracker);
        return *table;
    }

    // Passes on only an ffTextError; an exception of another type goes through to the test. The
    // line number is written only when such an error is caught.
    std::string ErrorOf(const std::string& text, int* line = nullptr)
    {
        return TextErrorOf([&] { Read(text); }, line);
    }

    // Kept in the fixture, not in Read, so the table outlives the call that returns a reference to
    // it.
    std::unique_ptr<RecordingConnTab> table;
    // Kept after Read so that a test can go on reading from the point where the parser stopped.
    std::unique_ptr<TextLines> lines;
};

// Two carbons joined by a single bond, then the given property lines.
std::string Ethane(std::initializer_list<std::string> properties)
{
    std::string text = Lines({CountsLine(2, 1), AtomLine({}), AtomLine({.x = 1.5}), BondLine(1, 2, 1)});
    for (const std::string& line : properties)
        text += line + "\n";
    return text;
}

TEST_F(MDLV2000, AtomLines)
{
    RecordingConnTab& t = Read(Lines({
        CountsLine(9, 0, 0, true),
        AtomLine({.symbol = "cl", .x = 1.25, .y = -2.5}),
        AtomLine({.symbol = "D"}),
        AtomLine({.symbol = "H", .massDifference = 1}),
        AtomLine({.symbol = "H", .massDifference = -1}),
        AtomLine({.symbol = "C", .massDifference = 1, .chargeCode = 4, .hydrogens = 1}),
        AtomLine({.symbol = "Cl", .massDifference = 2, .chargeCode = 8, .hydrogens = 3, .valence = 16}),
        AtomLine({.symbol = "LP", .chargeCode = 3, .valence = 15}),
        AtomLine({.symbol = "R#", .chargeCode = 5, .hydrogens = 9, .componentType = 1, .componentNumber = 2, .map = 7}),
        AtomLine({.symbol = "", .chargeCode = 1}),
        "M  END",
    }));
    EXPECT_EQ(kMDLVersionV2000, t.version);
    EXPECT_TRUE(t.chiral);
    EXPECT_TRUE(t.sawEnd);
    ASSERT_EQ(9u, t.atoms.size());
    EXPECT_EQ("Cl", t.atoms[0].symbol);
    EXPECT_DOUBLE_EQ(1.25, t.atoms[0].x);
    EXPECT_DOUBLE_EQ(-2.5, t.atoms[0].y);
    EXPECT_EQ(1, t.atoms[0].number);

    // D becomes hydrogen of mass 2 without an alias, while an H with mass difference 1 reaches the
    // same mass but gains a label showing the 2. A difference of -1 would give 1 - 1 = 0, and the
    // mass stays unset.
    EXPECT_EQ("H", t.atoms[1].symbol);
    EXPECT_EQ(2, t.atoms[1].mass);
    EXPECT_FALSE(t.atoms[1].alias);
    EXPECT_EQ(2, t.atoms[2].mass);
    EXPECT_EQ("\\S2\\nH", t.atoms[2].alias.value_or(""));
    EXPECT_EQ(0, t.atoms[3].mass);

    // Charge code 4 is the exception among the codes: it stands for a doublet radical and leaves
    // the charge at 0. A hydrogen code of 1 means no hydrogens and is stored as -1, since 0
    // already means that nothing was specified.
    EXPECT_EQ(13, t.atoms[4].mass);
    EXPECT_EQ(0, t.atoms[4].charge);
    EXPECT_EQ(2, t.atoms[4].radical);
    EXPECT_EQ(-1, t.atoms[4].hydrogenCount);

    // Mass is 35 + 2 = 37, and hydrogen code 3 gives 3 - 1 = 2. Charge code 8 and valence 16 are
    // out of range, so both are set to 0 with a warning and the atom is still read.
    EXPECT_EQ(37, t.atoms[5].mass);
    EXPECT_EQ(0, t.atoms[5].charge);
    EXPECT_EQ(2, t.atoms[5].hydrogenCount);
    EXPECT_EQ(0, t.atoms[5].valence);

    EXPECT_EQ("LP", t.atoms[6].symbol);
    // The charge codes used here other than 4 and 8 decode as 4 minus the code: 3 gives +1, 5
    // gives -1 and 1 gives +3. Valence 15 is the highest value kept.
    EXPECT_EQ(1, t.atoms[6].charge);
    EXPECT_EQ(15, t.atoms[6].valence);

    EXPECT_EQ("R#", t.atoms[7].symbol);
    EXPECT_EQ(-1, t.atoms[7].charge);
    EXPECT_EQ(0, t.atoms[7].hydrogenCount);
    EXPECT_EQ(1, t.atoms[7].componentType);
    EXPECT_EQ(2, t.atoms[7].componentNumber);
    EXPECT_EQ(7, t.atoms[7].mapNumber);

    // A blank symbol is not an error; the atom is read as X and its other fields still apply.
    EXPECT_EQ("X", t.atoms[8].symbol);
    EXPECT_EQ(3, t.atoms[8].charge);

    // The warnings come in reading order: the two from the sixth atom first, then the hydrogen
    // count of the eighth.
    EXPECT_EQ((std::vector<std::string>{"Unrecognized charge (8) -- removed", "Unrecognized valence (16) -- removed",
                                        "Unrecognized hydrogen count (9) -- removed"}),
              t.Messages());
}

TEST_F(MDLV2000, BondsAtomListsAndSTexts)
{
    RecordingConnTab& t = Read(Lines({
        CountsLine(3, 2, 2),
        AtomLine({}),
        AtomLine({.symbol = "N"}),
        AtomLine({.symbol = "O"}),
        BondLine(1, 2, 9, 0),
        BondLine(3, 2, 2, 3),
        "  1 T    2   6   7",
        "  2 F    0",
        "M  END",
    }));
    ASSERT_EQ(2u, t.bonds.size());
    EXPECT_EQ(1, t.bonds[0].type);
    EXPECT_EQ(2, t.bonds[1].number);
    EXPECT_EQ(3, t.bonds[1].stereo);
    // Each bond is entered at both of its ends, by its number counted from 1, so the shared middle
    // atom lists 1 and 2.
    EXPECT_EQ(std::vector<int>{1}, t.atoms[0].bondNumbers);
    EXPECT_EQ((std::vector<int>{1, 2}), t.atoms[1].bondNumbers);
    EXPECT_EQ(std::vector<int>{2}, t.atoms[2].bondNumbers);
    EXPECT_EQ(std::vector<std::string>{"Unrecognized bond type (9) -- converted to a single bond"}, t.Messages());
    EXPECT_EQ(5, t.warnings[0].lineNumber);

    // T marks a list of excluded elements, and a list with entries clears the atom's symbol. The
    // second list has a count of 0, so its atom keeps the symbol N.
    EXPECT_TRUE(t.atoms[0].atomListNot);
    EXPECT_EQ("", t.atoms[0].symbol);
    EXPECT_EQ((std::vector<int>{6, 7}), t.atoms[0].atomList.value_or(std::vector<int>{}));
    EXPECT_FALSE(t.atoms[1].atomListNot);
    EXPECT_EQ("N", t.atoms[1].symbol);

    // S-texts: two lines each, counted in columns 15-17.
    RecordingConnTab& s =
        Read(Lines({"  0  0  0  0  0  1  0  0  0  0999 V2000", "    1.0000    2.5000", "A note", "M  END"}));
    ASSERT_EQ(1u, s.stexts.size());
    EXPECT_DOUBLE_EQ(2.5, s.stexts[0].y);
    EXPECT_EQ("A note", s.stexts[0].text);
}

// A table read after another takes over the room of the last one's lists: it must hold only
// its own atoms and bond lists.
TEST_F(MDLV2000, TableAfterALargerOneHoldsOnlyItsOwnRecords)
{
    Read(Lines({CountsLine(4, 3), AtomLine({}), AtomLine({.x = 1}), AtomLine({.x = 2}),
                AtomLine({.symbol = "N", .x = 3}), BondLine(1, 2, 1), BondLine(2, 3, 2), BondLine(3, 4, 1)}));
    // Frees the larger table before the next one is built. Read alone would construct the new
    // table while the old one still held its memory.
    table.reset();
    const RecordingConnTab& t =
        Read(Lines({CountsLine(2, 1), AtomLine({.symbol = "O", .y = -1}), AtomLine({}), BondLine(2, 1, 1)}));
    ASSERT_EQ(2u, t.atoms.size());
    ASSERT_EQ(1u, t.bonds.size());
    EXPECT_EQ("O", t.atoms[0].symbol);
    EXPECT_EQ(-1.0, t.atoms[0].y);
    EXPECT_EQ("C", t.atoms[1].symbol);
    EXPECT_EQ(std::vector<int>{1}, t.atoms[0].bondNumbers);
    EXPECT_EQ(std::vector<int>{1}, t.atoms[1].bondNumbers);
    EXPECT_EQ(2, t.bonds[0].atom1);
}

TEST_F(MDLV2000, VersionsOfTheCountsLine)
{
    // The V3000 tag is followed only when the atom and bond counts on this line are 0, the real
    // counts being in the V30 COUNTS line.
    RecordingConnTab& v3 =
        Read(Lines({CountsLine(0, 0, 0, false, "V3000"), "M  V30 BEGIN CTAB", "M  V30 COUNTS 1 0 0 0 0",
                    "M  V30 BEGIN ATOM", "M  V30 1 O 0 0 0 0", "M  V30 END ATOM", "M  V30 END CTAB", "M  END"}));
    EXPECT_EQ(kMDLVersionV3000, v3.version);
    ASSERT_EQ(1u, v3.atoms.size());
    EXPECT_EQ("O", v3.atoms[0].symbol);

    // With a nonzero atom count the V3000 tag is not believed: the fixed-column atom line is read
    // and the version is reported as none, just as for a counts line without a tag.
    RecordingConnTab& old = Read(Lines({CountsLine(1, 0, 0, false, "V3000"), AtomLine({}), "M  END"}));
    EXPECT_EQ(kMDLVersionNone, old.version);
    EXPECT_EQ(1u, old.atoms.size());
    EXPECT_EQ(kMDLVersionNone, Read(Lines({"  1  0  0  0  0  0  0  0  0  0999", AtomLine({})})).version);

    RecordingConnTab& empty = Read(Lines({CountsLine(0, 0), "M  END"}));
    EXPECT_TRUE(empty.atoms.empty());
    EXPECT_TRUE(empty.sawEnd);
}

TEST_F(MDLV2000, ChargesRadicalsAndIsotopes)
{
    // This local name hides the fixture's table member, but Read still stores its result there.
    // Each call therefore invalidates the reference from the one before.
    auto table = [&](std::initializer_list<std::string> properties) -> RecordingConnTab& {
        std::string text = Lines({CountsLine(3, 0), AtomLine({}), AtomLine({.massDifference = 1, .chargeCode = 3}),
                                  AtomLine({.symbol = "D"})});
        for (const std::string& line : properties)
            text += line + "\n";
        return Read(text + "M  END\n");
    };
    // The first CHG line clears charges from the atom lines, so the +1 of the second atom goes to
    // 0. The second CHG line must not clear again, or the +1 just given to the third atom would be
    // lost.
    RecordingConnTab& reset = table({"M  CHG  1   3   1", "M  CHG  1   1  -1"});
    EXPECT_EQ(-1, reset.atoms[0].charge);
    EXPECT_EQ(0, reset.atoms[1].charge);
    EXPECT_EQ(1, reset.atoms[2].charge);

    // When a RAD line comes first, the later CHG line leaves both the radical and the +1 from the
    // atom line in place.
    RecordingConnTab& kept = table({"M  RAD  1   1   2", "M  CHG  1   3   1"});
    EXPECT_EQ(1, kept.atoms[1].charge);
    EXPECT_EQ(2, kept.atoms[0].radical);

    // An ISO line drops the 13 that came from the second atom's mass difference, but the 2 that
    // comes from the symbol D stays.
    RecordingConnTab& iso = table({"M  ISO  1   1  14"});
    EXPECT_EQ(14, iso.atoms[0].mass);
    EXPECT_EQ(0, iso.atoms[1].mass);
    EXPECT_EQ(2, iso.atoms[2].mass);

    RecordingConnTab& odd = table({"M  CHG  1   1  16", "M  RAD  1   2   4"});
    EXPECT_EQ(0, odd.atoms[0].charge);
    EXPECT_EQ((std::vector<std::string>{"Unrecognized charge (16) -- removed", "Unrecognized radical (4) -- removed"}),
              odd.Messages());
}

TEST_F(MDLV2000, AtomPropertiesAndLabels)
{
    // A and G take their text from the following line, while V carries it on its own. SKP 2 drops
    // the next two lines, here the charges of 7. The unknown ZZZ line is passed over without an
    // error.
    RecordingConnTab& t = Read(Ethane({
        "A    1",
        "CO\\s2\\nH",
        "V    2 some value",
        "G    1  2",
        "Ph",
        "S  SKP  2",
        "M  CHG  1   1   7",
        "M  CHG  1   2   7",
        "M  CHG  1   1   5",
        "M  RAD  1   2   1",
        "M  RBC  1   1   3",
        "M  SUB  1   1  -2",
        "M  UNS  1   2   1",
        "M  APO  1   2   3",
        "M  RGP  1   1   4",
        "M  LIN  1   1   4   2   0",
        "M  ALS   1  2 F C   N",
        "M  AAL   1  2   2   1   3   2",
        "M  LOG  1   4   0   1 >2",
        "M  ZZZ anything",
    }));
    EXPECT_EQ("CO\\s2\\nH", t.atoms[0].alias.value_or(""));
    EXPECT_EQ("some value", t.atoms[1].value.value_or(""));
    ASSERT_EQ(1u, t.groupAbbrevs.size());
    EXPECT_EQ(2, t.groupAbbrevs[0].attachAtom);
    EXPECT_EQ("Ph", t.groupAbbrevs[0].text);
    // The skipped lines would have changed charges.
    EXPECT_EQ(5, t.atoms[0].charge);
    EXPECT_EQ(0, t.atoms[1].charge);
    EXPECT_EQ(1, t.atoms[1].radical);
    EXPECT_EQ(3, t.atoms[0].ringBondCount);
    EXPECT_EQ(-2, t.atoms[0].substitutionCount);
    EXPECT_TRUE(t.atoms[1].unsaturated);
    EXPECT_EQ(3, t.atoms[1].attachmentPoint);
    EXPECT_EQ(4, t.atoms[0].rgroup);
    EXPECT_EQ(4, t.atoms[0].linkMax);
    EXPECT_EQ(2, t.atoms[0].linkOuter1);
    ASSERT_TRUE(t.atoms[0].attachmentOrder);
    ASSERT_EQ(2u, t.atoms[0].attachmentOrder->size());
    // The entries are pairs of neighbour and order, so the second pair is 3 and 2. The table has
    // just two atoms, so a neighbour number beyond them is accepted here.
    EXPECT_EQ(3, (*t.atoms[0].attachmentOrder)[1].neighbour);
    EXPECT_EQ(2, (*t.atoms[0].attachmentOrder)[1].order);
    ASSERT_EQ(1u, t.rgroupLogic.size());
    EXPECT_EQ(4, t.rgroupLogic[0].rgroup);
    EXPECT_TRUE(t.rgroupLogic[0].restH);
    EXPECT_EQ(">2", t.rgroupLogic[0].occurrence);
    EXPECT_TRUE(t.sawEnd == false);  // no "M  END" in this table: the stream ended
}

TEST_F(MDLV2000, SGroups)
{
    // The STY line must come first, because the other lines refer to an SGroup by its number and
    // an undeclared one is an error.
    RecordingConnTab& t = Read(Ethane({
        "M  STY  2   1 SUP   2 SRU",
        "M  SST  1   1 BLO",
        "M  SLB  1   1   7",
        "M  SCN  1   2 HH ",
        "M  SDS EXP  1   1",
        "M  SAL   1  2   1   2",
        "M  SAL   2  3   1",
        "M  SBL   1  1   1",
        "M  SPA   2  1   1",
        "M  SMT   1 CO2H",
        "M  CRS   2  3   1   2   3",
        "M  SDI   2  4    1.0000    2.0000    1.0000    3.0000",
        "M  SBV   1   1    0.5000   -1.0000",
        "M  SPL  1   2   1",
        "M  SNC  1   2   5",
        "M  SBT  1   2   1",
        "M  SAP   1  2   1   2 Al",
        "M  SCL   1 AA",
        "M  END",
    }));
    ASSERT_EQ(2u, t.sgroups.size());
    const MDLConnTabSGroup& sup = t.sgroups[0];
    const MDLConnTabSGroup& sru = t.sgroups[1];
    EXPECT_EQ(kSGroupSuperatom, sup.type);
    EXPECT_EQ(kSGroupRepeatUnit, sru.type);
    EXPECT_EQ(kPolymerBlock, sup.subtype);
    EXPECT_EQ(7, sup.externalIndex);
    EXPECT_EQ(0, sru.connectivity);
    EXPECT_TRUE(sup.expanded);
    EXPECT_EQ((std::vector<int>{1, 2}), sup.atoms);
    EXPECT_EQ((std::vector<int>{1, 0, 0}), sru.atoms);  // a count beyond the entries appends 0
    EXPECT_EQ(std::vector<int>{1}, sup.bonds);
    EXPECT_EQ(std::vector<int>{1}, sru.parentAtoms);
    EXPECT_EQ("CO2H", sup.subscript);
    EXPECT_EQ(3, sru.crossBondCorrespondence[2]);
    EXPECT_EQ((std::vector<double>{1, 2, 1, 3}), sru.bracketCoords);
    ASSERT_EQ(1u, sup.externalConnections.size());
    EXPECT_DOUBLE_EQ(-1, sup.externalConnections[0].y);
    EXPECT_EQ(1, sru.parent);
    EXPECT_EQ(5, sru.componentNumber);
    EXPECT_EQ(1, sru.bracketStyle);
    ASSERT_EQ(2u, sup.attachmentPoints.size());
    EXPECT_EQ(2, sup.attachmentPoints[0].leavingAtom);
    EXPECT_EQ("Al", sup.attachmentPoints[0].id);
    // The SAP line announces two attachment points but holds one, so the second is still appended,
    // with atom 0 and an empty id.
    EXPECT_EQ(0, sup.attachmentPoints[1].atom);
    EXPECT_EQ("", sup.attachmentPoints[1].id);
    EXPECT_EQ("AA", sup.sgroupClass);
}

TEST_F(MDLV2000, DataSGroups)
{
    // The SDT and SDD fields are found by column, hence the padding to 30 and 20 characters. The
    // stored name and units keep their trailing blanks, so comparisons must include them.
    RecordingConnTab& t = Read(Ethane({
        "M  STY  1   1 DAT",
        "M  SDT   1 " + Padded("pKa", 30) + " N" + Padded("units", 20) + "IQlike",
        "M  SDD   1     1.5000    2.0000    DRU     1" + std::string(7, ' ') + "A  C",
        "M  SCD   1 first part ",
        "M  SED   1 last",
        "M  END",
    }));
    const MDLConnTabSGroup& data = t.sgroups.at(0);
    EXPECT_EQ("pKa                           ", data.fieldName);
    EXPECT_EQ('N', data.fieldType);
    EXPECT_EQ("units               ", data.fieldUnits);
    EXPECT_EQ("IQ", data.queryType);
    EXPECT_EQ("like", data.queryOp);
    EXPECT_DOUBLE_EQ(1.5, data.displayX);
    EXPECT_DOUBLE_EQ(2.0, data.displayY);
    EXPECT_TRUE(data.detached);
    EXPECT_TRUE(data.relative);
    EXPECT_TRUE(data.showUnits);
    EXPECT_EQ(1, data.displayChars);
    EXPECT_EQ('A', data.tagChar);
    EXPECT_EQ('C', data.displayPosition);
    // The SCD and SED texts stay separate entries, not one joined string, and the blank that ends
    // the first is kept.
    EXPECT_EQ((std::vector<std::string>{"first part ", "last"}), data.fieldData);
}

TEST_F(MDLV2000, GenericQueryLines)
{
    // The number after CFW counts from 0 for the atom items and for the bond items in this table,
    // unlike the atom numbers of the other property lines.
    RecordingConnTab& t = Read(Ethane({
        "M  CFW   0 CHRG_WILD",
        "M  CFW   1 HCOUNT 1 3",
        "M  CFW   1 A_NG_STER 2",
        "M  CFW   0 SUB_COUNT 2",
        "M  CFW   1 LIN 1 4",
        "M  CFW   0 CHRG_FLEX 3,1",
        "M  CFW   0 VAR_ATTACH 2",
        "M  CFW   0 ATM_DELOC empty",
        "M  CFW   0 BOND_FLEX 1-2",
        "M  CFW   0 BOND_GSTEREO 3",
        "M  CFW   0 B_NG_STER 1",
        "M  CFW   0 SOMETHING 1",
        "M  END",
    }));
    EXPECT_TRUE(t.atoms[0].chargeWild);
    EXPECT_EQ(1, t.atoms[1].hCountLow);
    EXPECT_EQ(3, t.atoms[1].hCountHigh);
    EXPECT_EQ(2, t.atoms[1].nonGeometricStereo);
    EXPECT_EQ(2, t.atoms[0].subCountLow);
    // With a single number only the low end is set; -1 marks the high end as not given.
    EXPECT_EQ(-1, t.atoms[0].subCountHigh);
    EXPECT_EQ(4, t.atoms[1].linHigh);
    // The list comes back in ascending order although the line says 3,1.
    EXPECT_EQ((std::vector<int>{1, 3}), t.atoms[0].chargeFlex.value_or(std::vector<int>{}));
    EXPECT_EQ(std::vector<int>{2}, t.atoms[0].varAttach.value_or(std::vector<int>{}));
    // The word empty gives a list that is present but has no entries, which differs from an atom
    // with no such line.
    ASSERT_TRUE(t.atoms[0].atomDeloc);
    EXPECT_TRUE(t.atoms[0].atomDeloc->empty());
    EXPECT_EQ((std::vector<int>{1, 2}), t.bonds[0].flexOrders.value_or(std::vector<int>{}));
    EXPECT_EQ(3, t.bonds[0].genericStereo);
    EXPECT_EQ(1, t.bonds[0].nonGeometricStereo);

    // BOND_RELS counts bonds from 1, unlike the other bond items: 1 names the only bond here, and
    // 0 is an error in the malformed cases.
    RecordingConnTab& wedge = Read(Lines({CountsLine(2, 1), AtomLine({}), AtomLine({.x = 1.5}), BondLine(1, 2, 1, 6),
                                          "M  CFW   1 BOND_RELS", "M  END"}));
    EXPECT_EQ(4, wedge.bonds[0].genericStereo);
}

TEST_F(MDLV2000, ThreeDFeatures)
{
    // The first line announces four features, and each takes a header line and its data lines. The
    // 22 on its own line is a basis size, and the numbers run over two lines of 20 and 2. In the
    // last feature, the 2 before 0.5000 says that two more basis numbers follow on the next line.
    RecordingConnTab& t = Read(Ethane({
        "M  $3D  4",
        "M  $3D -1  3 " + Padded("dist", 32) + " note",
        "M  $3D  1  2    1.5000",
        "M  $3D -7  0  plane",
        "M  $3D 22",
        "M  $3D  1  2  1  2  1  2  1  2  1  2  1  2  1  2  1  2  1  2  1  2",
        "M  $3D  2  1",
        "M  $3D  5  0  other",
        "M  $3D  1  2",
        "M  $3D-16  0  excl",
        "M  $3D  1  1  2    0.5000",
        "M  $3D  2  3",
        "M  END",
    }));
    // The dropped feature's data line must still be consumed, or it would be taken for the header
    // of the fourth feature.
    ASSERT_EQ(3u, t.features3D.size());  // the feature of type 5 is read and dropped
    EXPECT_EQ(-1, t.features3D[0].type);
    EXPECT_EQ(3, t.features3D[0].color);
    EXPECT_EQ("dist", t.features3D[0].name.substr(0, 4));
    EXPECT_EQ("note", t.features3D[0].text);
    EXPECT_EQ((std::vector<int>{1, 2}), t.features3D[0].basis);
    EXPECT_DOUBLE_EQ(1.5, t.features3D[0].value1);
    EXPECT_EQ(22u, t.features3D[1].basis.size());
    EXPECT_EQ(1, t.features3D[1].basis[21]);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), t.features3D[2].basis);
    EXPECT_TRUE(t.features3D[2].unconnectedOk);
    EXPECT_DOUBLE_EQ(0.5, t.features3D[2].value1);
    EXPECT_TRUE(t.sawEnd);
}

TEST_F(MDLV2000, EndOfTheBlock)
{
    // An empty line ends the block and leaves the rest to the caller.
    RecordingConnTab& t = Read(Ethane({"M  CHG  1   1   1", "", "M  CHG  1   2   1"}));
    EXPECT_FALSE(t.sawEnd);
    EXPECT_EQ(0, t.atoms[1].charge);
    // The empty line itself has been consumed, so the caller's next line is the one right after
    // it.
    EXPECT_EQ("M  CHG  1   2   1", lines->tracker.getline());

    // A last line without its line end still counts.
    std::string text = Ethane({"M  CHG  1   2   1"}) + "M  END";
    EXPECT_TRUE(Read(text).sawEnd);
    text = Ethane({}) + "M  CHG  1   2  -1";
    EXPECT_EQ(-1, Read(text).atoms[1].charge);
}

TEST_F(MDLV2000, CumuleneLabelsAndTheLoneCarbonFix)
{
    RecordingConnTab& t = Read(Lines({CountsLine(3, 2), AtomLine({}), AtomLine({.x = 1.3}), AtomLine({.x = 2.6}),
                                      BondLine(1, 2, 2), BondLine(2, 3, 2), "M  END"}),
                               true);
    // Only the middle carbon, which has a double bond on either side, gets a visible label; the
    // end carbons have one double bond each.
    EXPECT_EQ("C", t.atoms[1].alias.value_or(""));
    EXPECT_FALSE(t.atoms[0].alias);

    RecordingConnTab& lone =
        Read(Lines({CountsLine(2, 0), AtomLine({}), AtomLine({.x = 5}), "M  APO  1   2   1", "M  END"}), true);
    // A carbon without bonds is labelled CH4, but the second one has an attachment point and so is
    // not a lone methane. With the flag off, no label is added.
    EXPECT_EQ("CH4", lone.atoms[0].alias.value_or(""));
    EXPECT_FALSE(lone.atoms[1].alias);
    EXPECT_FALSE(Read(Lines({CountsLine(1, 0), AtomLine({}), "M  END"}), false).atoms[0].alias);
}

TEST_F(MDLV2000, MalformedTables)
{
    struct Case {
        std::string text;
        std::string message;
        int line;
    };
    const Case cases[] = {
        {"  1  0  0  0  0  0  0  0  0  0999 V2000", "Unexpected end of file.", 1},
        {Lines({"  1"}), "This does not appear to be an MDL Molfile.", 1},
        {Lines({" -1  0  0  0  0  0  0  0  0  0999 V2000"}), "This does not appear to be an MDL Molfile.", 1},
        {Lines({"  1 -1  0  0  0  0  0  0  0  0999 V2000"}),
         "Number of atoms or bonds must be at least 1 but less than 10000.", 1},
        {Lines({CountsLine(1, 0), "    1.0E+00    0.0000    0.0000 C   0  0"}),
         "This does not appear to be an MDL Molfile.", 2},
        {Lines({CountsLine(1, 0), "    0.0000    0.0"}), "This does not appear to be an MDL Molfile.", 2},
        {Lines({CountsLine(1, 1), AtomLine({}), BondLine(1, 1, 1)}), "Atom number in bond record is out of range.", 3},
        {Lines({CountsLine(1, 1), AtomLine({}), BondLine(1, 2, 1)}), "Atom number in bond record is out of range.", 3},
        {Lines({CountsLine(2, 1), AtomLine({}), AtomLine({})}),
         "Unexpected end of file. The file ends after 0 of 1 bond lines.", 4},
        {Lines({CountsLine(999, 0), AtomLine({}), AtomLine({}), AtomLine({})}),
         "This does not appear to be an MDL Molfile. The file ends after 3 of 999 atom lines.", 5},
        {Ethane({"M  CHG  2   1   1"}), "Atom number is out of range.", 5},
        {Ethane({"M  ISO  1   3  13"}), "Atom number is out of range.", 5},
        {Ethane({"A    3", "x"}), "Atom number is out of range.", 5},
        {Ethane({"M  SAL   1  1   1", "M  STY  1   1 SUP"}), "Can't find specified SGroup", 5},
        {Ethane({"M  STY  1   1 SRU", "M  SCN  1   1 XX "}), "Unrecognized sgroup connectivity", 6},
        {Ethane({"M  $3D  1", "M  $3D -1  0  name", "M  3D   1  2    1.0000"}),
         "Incomplete description of 3D features.", 7},
        {Ethane({"M  $3D  1", "M  $3D -1  0  name"}), "Incomplete description of 3D features.", 7},
        {Lines({CountsLine(1, 0, 1), AtomLine({}), "  1 F    1 200"}),
         "Atomic number must be at least 1 but less than 109.", 3},
        {Lines({CountsLine(1, 0, 1), AtomLine({}), "  1 F    2   6"}),
         "Atomic number must be at least 1 but less than 109.", 3},
        {Lines({CountsLine(1, 0, 1), AtomLine({}), "  2 F    1   6"}), "Atom number is out of range.", 3},
        {Lines({CountsLine(1, 0, 1), AtomLine({}), "  1 F"}), "This does not appear to be an MDL Molfile.", 3},
        {Ethane({"M  CFW   0 BOND_RELS"}), "Bond number is out of range.", 5},
        {Ethane({"M  CFW   2 CHRG_WILD"}), "Atom number is out of range.", 5},
    };
    for (const Case& c : cases) {
        // Reset for each case, because the number is written only when an ffTextError is caught; a
        // case that raises none then shows 0 and not the line of the case before.
        int line = 0;
        EXPECT_EQ(c.message, ErrorOf(c.text, &line)) << c.text;
        EXPECT_EQ(c.line, line) << c.text;
    }

    // Unknown SGroup type and subtype codes raise a plain runtime_error without a line number. The
    // second entry holds two lines, since the subtype needs a declared SGroup. The ffTextError
    // handler stands first so that such an error is counted as a failure and not taken by the more
    // general handler.
    for (const char* property : {"M  STY  1   1 XYZ", "M  STY  1   1 SUP\nM  SST  1   1 BLK"}) {
        try {
            Read(Ethane({property}));
            ADD_FAILURE() << property;
        } catch (const ffTextError&) {
            ADD_FAILURE() << property;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ("unexpected code", error.what());
        }
    }
    // A list item that is not a number also raises a plain runtime_error, so ErrorOf cannot be
    // used for it.
    try {
        Read(Ethane({"M  CFW   0 CHRG_FLEX a,b"}));
        ADD_FAILURE();
    } catch (const ffTextError&) {
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Bad format", error.what());
    }
}

}  // namespace
