/*
 * Tests the fragment database through single text lines, direct actions and whole files, comparing
 * stored items, queued messages and record counts. The database and the message queue are globals,
 * so the fixture clears the database before each test, and tests call error0_ where earlier
 * messages must not mix with later ones. Find, Names and Line wrap the calls that need
 * blank-padded buffers of fixed width. The file tests place text and images in the fixture's data
 * folder, which the engine reaches as $KW_ROOT/data. Statement order matters, since most steps
 * build on what earlier ones stored.
 */
#include "FlpCoreFixture.h"

#include "FlpDatabase.h"
#include "FlpErrors.h"
#include "FlpFiles.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

using namespace flp;
using flptest::DataFolder;

namespace {

// Collects what FIND hands back through its reference arguments. envKey is the environment after
// the call, which can differ from the one asked for.
struct Found {
    float value = 0.0F;
    int ival = 0;
    std::string cval, envKey;
};

// Runs one FIND on fresh buffers, so nothing a call rewrites leaks into the next. subst is the
// fragment number whose flagged positions may be substituted; 0 turns that search off.
Found Find(const char* tag, std::string_view name, std::string_view envText = " ", int o = 0, int subst = 0)
{
    std::string n = Fixed(name, 80), e = Fixed(envText, 15), c(80, ' ');
    Found f;
    fragdb_("FIND", tag, n, e, o, f.ival, f.value, c, subst);
    f.cval = std::string(Trimmed(c));
    f.envKey = std::string(Trimmed(e));
    return f;
}

// Every name of the index, walked with NEXT from a blank name.
std::vector<std::string> Names()
{
    // n is both input and output: each call moves it to the following name, and it turns blank
    // after the last one. The guard ends the walk if that never happens, so it must not be smaller
    // than kNames.
    std::vector<std::string> all;
    std::string n(80, ' '), e(15, ' '), c(80, ' ');
    int o = 0, ival = 0;
    float rval = 0.0F;
    for (int guard = 0; guard < 2000; ++guard) {
        fragdb_("NEXT", "ENGLISH", n, e, o, ival, rval, c, 0);
        if (lenstr_(n) == 0)
            break;
        all.emplace_back(Trimmed(n));
    }
    return all;
}

// Returns the text line dbwrit_ builds for one item. For DELETE, text2 names the kind of item; i1
// and i2 carry an orientation or a class pair.
std::string Line(std::string_view tag, std::string_view name, std::string_view envText, std::string_view text2, int i1,
                 int i2)
{
    std::string line(120, ' ');
    dbwrit_(line, tag, name, envText, text2, i1, i2);
    return std::string(Trimmed(line));
}

// Several lines are uneven on purpose: "Y1x" and "Yes" are longer than what is kept, one
// environment has runs of blanks, and the OVALUE pair has its higher class first. Tests below rely
// on exactly two constants and two names.
const char* kSample = "# a small database\n"
                      "ENGLISH|*O|hydroxyl on carbon\n"
                      "BRANCH|*O|-0.13\n"
                      "PROXTYPE|*O|Y1x\n"
                      "OHCONT|*O|Yes\n"
                      "FVALUE|*O|A|-1.64|0\n"
                      "FVALUE|*O|a|-0.44|1\n"
                      "ZWITTER|*O|a|3\n"
                      "OCLASS|*O|1|12\n"
                      "SIGMA|*O|1|-0.37\n"
                      "RHO|*O|1|2.25\n"
                      "FVALUE|*N(*)*|  A  A A |-2.18|5\n"
                      "CONSTANT|IC-AROMAT|0.13\n"
                      "CONSTANT|Z ADJUST|-0.3\n"
                      "OVALUE|3|2|0.42\n";

}  // namespace

// Starts every test with an empty database, because the tables would otherwise keep the items of
// the test before.
class FlpCoreDatabase : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        clrdb_();
    }
    // Feeds the lines to dbread_ one at a time, so no file handling is involved and a refused line
    // does not stop the rest.
    void Apply(const std::string& text)
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            dbread_(line);
    }
};

TEST_F(FlpCoreDatabase, ItemsFromTextLinesAndFindDefaults)
{
    Apply(kSample);
    // errbka is the number of queued messages, so 0 means that every sample line was accepted.
    EXPECT_EQ(errbka, 0) << QueuedMessage(1);
    EXPECT_EQ(Find("ENGLISH", "*O").cval, "hydroxyl on carbon");
    EXPECT_FLOAT_EQ(Find("BRANCH", "*O").value, -0.13F);
    EXPECT_EQ(Find("PROXTYPE", "*O").cval, "Y1");
    EXPECT_EQ(Find("OHCONT", "*O").cval, "Y");
    // The sample has no NEVERAGE line for this name, so the answer is the default.
    EXPECT_EQ(Find("NEVERAGE", "*O").cval, "N");
    Found f = Find("FVALUE", "*O", "a");
    EXPECT_FLOAT_EQ(f.value, -0.44F);
    EXPECT_EQ(f.ival, 1);
    EXPECT_EQ(Find("ZWITTER", "*O", "a").ival, 3);
    EXPECT_EQ(Find("OCLASS", "*O", " ", 1).ival, 12);
    EXPECT_FLOAT_EQ(Find("SIGMA", "*O", " ", 1).value, -0.37F);
    EXPECT_FLOAT_EQ(Find("RHO", "*O", " ", 1).value, 2.25F);
    EXPECT_FLOAT_EQ(Find("FVALUE", "*N(*)*", "A A A").value, -2.18F) << "blank runs squeezed";
    EXPECT_FLOAT_EQ(FindConstant("IC-AROMAT"), 0.13F);
    EXPECT_FLOAT_EQ(FindConstant("Z ADJUST"), -0.3F);
    float v = 0.0F;
    // The sample stored this pair as 3|2; asking for 2 and 3 must reach the same value.
    ovaldb_("FIND", 2, 3, "  ", v);
    EXPECT_FLOAT_EQ(v, 0.42F);
    EXPECT_EQ(auditc.dbmark, '+');

    // Unknown fragment, unknown environment: value 0 with the missing reliability 60.
    f = Find("FVALUE", "*S*", "AA");
    EXPECT_EQ(f.value, 0.0F);
    EXPECT_EQ(f.ival, 60);
    f = Find("FVALUE", "*O", "Z");
    EXPECT_EQ(f.value, 0.0F);
    EXPECT_EQ(f.ival, 60);
    EXPECT_EQ(Find("PROXTYPE", "*S*").cval, "NA");
    EXPECT_EQ(Find("OHCONT", "*S*").cval, "N");
    EXPECT_EQ(errbka, 0) << "unknown items are found silently";
    // Unlike a missing fragment, a missing constant queues a message as well as returning 0.
    EXPECT_EQ(FindConstant("NO-SUCH"), 0.0F);
    EXPECT_EQ(QueuedMessage(1), "ERROR   (DBCNST) CNSTID NOT FOUND");
}

// Sends one bad line or call after another and compares the whole queue, so both the wording and
// the order count. The blank line, the comment and the READ line must add nothing to it.
TEST_F(FlpCoreDatabase, BadLinesAndActionsAreReported)
{
    Apply("WHAT|x\nDELETE|THING|x\n\n#comment\nREAD|$KW_ROOT/data/fragdb_values.dat\nFVALUE|*O|A|lots|0\n"
          "OVALUE|46|1|1.0\n");
    std::string n = Fixed("*O", 80), e(15, ' '), c(80, ' ');
    int o = 0, ival = 0;
    float rval = 0.0F;
    fragdb_("ADD", "COLOUR", n, e, o, ival, rval, c, 0);
    fragdb_("FIND", "COLOUR", n, e, o, ival, rval, c, 0);
    fragdb_("NEXT", "COLOUR", n, e, o, ival, rval, c, 0);
    fragdb_("KEEP", "FVALUE", n, e, o, ival, rval, c, 0);
    // Class 0 in a FIND passes without a message, whereas class 46 is refused further down.
    ovaldb_("FIND", 0, 7, "  ", rval);
    ovaldb_("NEXT", 1, 1, "  ", rval);
    ovaldb_("DELETE", 1, 46, "  ", rval);
    // The texts are compared character by character, so the spelling here has to match the
    // engine's messages exactly.
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"ERROR   (DBREAD) BAD INITIAL TAG.", "ERROR   (DBREAD) BAD TAG AFTER DELETE.",
                                        "ERROR   (DBREAD) BAD NUMBER: LINE IGNORED.",
                                        "ERROR   (OVALDB) INVALID CLASS IN ADD", "ERROR   (FRAGDB) BAD TAG IN ADD.",
                                        "ERROR   (FRAGDB) BAD TAG IN FIND", "ERROR   (FRAGDB) BAD TAG IN NEXT",
                                        "ERROR   (FRAGDB) BAD ACTION", "ERROR   (OVALDB) NEXT NOT IMPLIMENTED YET.",
                                        "ERROR   (OVALDB) INVALID CLASS IN DELETE"}));
    EXPECT_EQ(dbcom3.nname, 0) << "nothing of the refused lines was stored";
    error0_();
    ovaldb_("FIND", 46, 1, "  ", rval);
    ovaldb_("SWAP", 1, 1, "  ", rval);
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"ERROR   (OVALDB) INVALID CLASS IN FIND", "ERROR   (OVALDB) INVALID ACTION"}));
}

TEST_F(FlpCoreDatabase, DeletesAndTheClassPairTriangle)
{
    Apply(kSample);
    Apply("DELETE|OVALUE|3|2\n");
    // Starting from 1 shows that FIND really writes the 0 for a deleted pair.
    float v = 1.0F;
    ovaldb_("FIND", 2, 3, "  ", v);
    EXPECT_EQ(v, 0.0F);
    // The last line deletes from a name that does not exist; the errbka check at the end shows
    // that this is accepted silently.
    Apply("DELETE|ENVIRON|*O|a\nDELETE|ORIENT|*O|1\nDELETE|CONSTANT|IC-AROMAT\nDELETE|ENVIRON|*Q|A\n");
    EXPECT_EQ(Find("FVALUE", "*O", "a").ival, 60);
    EXPECT_EQ(Find("FVALUE", "*O", "A").ival, 0);
    // A missing orientation gives 0, while a missing environment gives the level 60.
    EXPECT_EQ(Find("OCLASS", "*O", " ", 1).ival, 0);
    EXPECT_EQ(dbcom3.ncnst, 1);
    EXPECT_FLOAT_EQ(FindConstant("Z ADJUST"), -0.3F) << "the last constant moved into the hole";
    const int cellsBefore = dbcom3.nstr;
    // Removing a name takes its environments, orientations and strings with it. The one
    // environment left belongs to *N(*)*.
    Apply("DELETE|NAME|*O\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"*N(*)*"});
    EXPECT_EQ(dbcom3.nenv, 1);
    EXPECT_EQ(dbcom3.nori, 0);
    EXPECT_LT(dbcom3.nstr, cellsBefore);
    EXPECT_EQ(errbka, 0) << QueuedMessage(1);
}

// Byte order puts capitals before small letters, so "B" comes before "a". The same order decides
// where a walk goes on from a name that is not stored.
TEST_F(FlpCoreDatabase, NextWalksNamesInByteOrder)
{
    EXPECT_TRUE(Names().empty());
    Apply("ENGLISH|b|\nENGLISH|B|\nENGLISH|a|\nENGLISH|Ab|\nENGLISH|A|\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "Ab", "B", "a", "b"}));
    // A name not in the database continues with the first one after it.
    std::string n = Fixed("Ac", 80), e(15, ' '), c(80, ' ');
    int o = 0, ival = 0;
    float rval = 0.0F;
    fragdb_("NEXT", "ENGLISH", n, e, o, ival, rval, c, 0);
    EXPECT_EQ(Trimmed(n), "B");
    // The name must come back padded to its full width, since it serves as the input of the next
    // call.
    EXPECT_EQ(n.size(), 80U);

    // Environments newest first, then "*"; orientations, then 0.
    Apply("FVALUE|A|x|1|0\nFVALUE|A|y|2|0\nOCLASS|A|1|4\nOCLASS|A|2|5\n");
    n = Fixed("A", 80);
    e = Fixed("*", 15);
    std::vector<std::string> envs;
    // Five steps over two environments show the walk passing "*" and starting again with the
    // newest.
    for (int g = 0; g < 5; ++g) {
        fragdb_("NEXT", "FVALUE", n, e, o, ival, rval, c, 0);
        envs.emplace_back(Trimmed(e));
    }
    EXPECT_EQ(envs, (std::vector<std::string>{"y", "x", "*", "y", "x"}));
    o = 0;
    std::vector<int> oris;
    for (int g = 0; g < 3; ++g) {
        fragdb_("NEXT", "OCLASS", n, e, o, ival, rval, c, 0);
        // Packs orientation and class into one number: orientation 2 with class 5 gives 205, and
        // the end of the walk gives 0.
        oris.push_back(o * 100 + ival);
    }
    EXPECT_EQ(oris, (std::vector<int>{205, 104, 0}));
    n = Fixed("unknown", 80);
    e = Fixed("x", 15);
    fragdb_("NEXT", "FVALUE", n, e, o, ival, rval, c, 0);
    EXPECT_EQ(Trimmed(e), "x") << "an unknown name moves nothing";
}

// Only environments with a flagged position may match by substitution, and only when FIND is given
// the fragment number.
TEST_F(FlpCoreDatabase, SubstitutionSearchOfFlaggedPositions)
{
    frgmntdb.fill(0);
    // Flags position 2 of fragment 4, so a search for AA may replace its second letter and reach
    // the stored AR.
    frgmntdb(4, 2) = 1;
    Apply("FVALUE|*C(=O)*|AR|-1.0|2\nFVALUE|*O*|AA|-0.6|1\n");
    Found f = Find("FVALUE", "*C(=O)*", "AA", 0, 4);
    EXPECT_FLOAT_EQ(f.value, -1.0F);
    EXPECT_EQ(f.envKey, "AR") << "the key keeps the substituted letters";
    f = Find("FVALUE", "*O*", "AA", 0, 4);
    EXPECT_FLOAT_EQ(f.value, -0.6F) << "found with the key as given";
    EXPECT_EQ(f.envKey, "AA");
    EXPECT_EQ(Find("FVALUE", "*C(=O)*", "AA").ival, 60) << "no search without a fragment";
    // The flags are global and would change lookups in later tests.
    frgmntdb.fill(0);
}

// A string is kept as a chain of cells holding 20 characters each. The last cell's link is the
// negative count of characters in it.
TEST_F(FlpCoreDatabase, StringStoreCells)
{
    struct Case {
        std::string text;
        int cells, lastLink;
    };
    // Trailing blanks are not stored: 45 characters plus three blanks take 20 + 20 + 5, hence
    // three cells and the link -5. An all-blank string still takes one cell with one character.
    const Case cases[] = {{std::string(20, 'x'), 1, -20},
                          {std::string(21, 'y'), 2, -1},
                          {"   ", 1, -1},
                          {std::string(45, 'z') + "   ", 3, -5}};
    for (const Case& c : cases) {
        // A fresh store hands out cell 1 first, which the checks on h and sfree depend on.
        strini_();
        int h = 0;
        putstrx_(c.text, h);
        ASSERT_EQ(h, 1);
        EXPECT_EQ(dbcom3.nstr, c.cells);
        EXPECT_EQ(slink(c.cells), c.lastLink);
        EXPECT_EQ(dbcom3.sfree, c.cells + 1);
        // The question marks would show up in the comparison if getstr_ did not blank the rest of
        // the buffer.
        std::string back(80, '?');
        int n = 0;
        getstr_(back, h, n);
        EXPECT_EQ(n, std::max(1, lenstr_(c.text)));
        EXPECT_EQ(Trimmed(back), Trimmed(c.text));
        // A destination of 10 characters gets only the first 10, and n reports that shorter
        // length.
        std::string shorter(10, '?');
        getstr_(shorter, h, n);
        EXPECT_EQ(n, std::min(10, std::max(1, lenstr_(c.text))));
        delstr_(h);
        EXPECT_EQ(dbcom3.nstr, 0);
        EXPECT_EQ(dbcom3.sfree, 1);
    }
    // A store that runs out part way takes nothing.
    strini_();
    int h = 0;
    // Fills all cells but one. Thirty characters need two cells, so the store must refuse them and
    // keep its counts, after which "c" still gets the last cell.
    for (int k = 1; k < kCells; ++k)
        putstrx_("a", h);
    putstrx_(std::string(30, 'b'), h);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(dbcom3.nstr, kCells - 1);
    EXPECT_EQ(dbcom3.sfree, kCells);
    putstrx_("c", h);
    EXPECT_EQ(h, kCells);
    strini_();
}

// Fills the name table to its limit, then checks that one more name is refused and that deleting a
// name makes room again.
TEST_F(FlpCoreDatabase, NameCapacityAndReuse)
{
    std::string n(80, ' '), e(15, ' '), c(80, ' ');
    int o = 0, ival = 0;
    float rval = 0.5F;
    for (int k = 1; k <= kNames; ++k) {
        n = Fixed("N" + std::to_string(10000 + k), 80);
        fragdb_("ADD", "BRANCH", n, e, o, ival, rval, c, 0);
    }
    EXPECT_EQ(dbcom3.nname, kNames);
    EXPECT_EQ(errbka, 0);
    n = Fixed("ONE-TOO-MANY", 80);
    fragdb_("ADD", "BRANCH", n, e, o, ival, rval, c, 0);
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"ERROR   (ADDNAM) NO MORE AVAILABLE NAME RECORDS.",
                                        "ERROR   (ADDNAM) NAME NOT ENTERED IN DATABASE."}));
    // The refused name must not be found; a stored entry would have returned 0.5.
    EXPECT_EQ(Find("BRANCH", "ONE-TOO-MANY").value, 0.0F);
    error0_();
    int pos = 0, p = 0;
    // p is the record of a name about to be deleted. It is noted here so the name added next can
    // be shown to take the same record.
    srcnam_("N10500", pos, p);
    ASSERT_NE(p, 0);
    delnam_("N10500");
    fragdb_("ADD", "BRANCH", n, e, o, ival, rval, c, 0);
    EXPECT_EQ(errbka, 0);
    int p2 = 0;
    srcnam_(n, pos, p2);
    EXPECT_EQ(p2, p) << "the deleted name's record is taken again";
    EXPECT_EQ(Names().size(), static_cast<size_t>(kNames));
}

// Environments, orientations and constants each have their own limit, so each table is filled and
// then given one item more.
TEST_F(FlpCoreDatabase, EnvironmentOrientationAndConstantCapacity)
{
    std::string n = Fixed("*O", 80), e(15, ' '), c(80, ' ');
    int o = 0, ival = 1;
    float rval = 0.25F;
    for (int k = 1; k <= kEnvirons; ++k) {
        e = Fixed("E" + std::to_string(k), 15);
        fragdb_("ADD", "FVALUE", n, e, o, ival, rval, c, 0);
    }
    for (int k = 1; k <= kOrients; ++k) {
        // Each orientation number makes a new record under the same name, so kOrients numbers use
        // up the table.
        o = k;
        fragdb_("ADD", "OCLASS", n, e, o, ival, rval, c, 0);
    }
    for (int k = 1; k <= kConstants; ++k) {
        std::string id = Fixed("K" + std::to_string(k), 10);
        cnstdb_("ADD", id, rval);
    }
    EXPECT_EQ(errbka, 0);
    e = Fixed("ONE-MORE", 15);
    o = kOrients + 1;
    fragdb_("ADD", "FVALUE", n, e, o, ival, rval, c, 0);
    // SIGMA on a new orientation needs a record just as OCLASS does, so it meets the same limit.
    fragdb_("ADD", "SIGMA", n, e, o, ival, rval, c, 0);
    // K81 must not be among the constants added above, which holds only while kConstants is at
    // most 80.
    std::string id = Fixed("K81", 10);
    cnstdb_("ADD", id, rval);
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"ERROR   (ADDENV) NO FREE ENVIRONMENT RECORDS.",
                                        "ERROR   (ADDENV) ENVIRONMENT NOT ADDED TO DATABASE.",
                                        "ERROR   (ADDORI) NO FREE ORIENTATION RECORDS AVAILABLE.",
                                        "ERROR   (ADDORI) ORIENTATION NOT ADDED TO DATABASE.",
                                        "ERROR   (DBCNST) NO ROOM FOR ANOTHER CONSTANT"}));
    EXPECT_EQ(dbcom3.nenv, kEnvirons);
    EXPECT_EQ(dbcom3.nori, kOrients);
    EXPECT_EQ(dbcom3.ncnst, kConstants);
    // Deleting the name frees every record for the next names.
    Apply("DELETE|NAME|*O\nFVALUE|*N*|A|-1|0\nOCLASS|*N*|1|3\n");
    EXPECT_EQ(dbcom3.nenv, 1);
    EXPECT_EQ(dbcom3.nori, 1);
    EXPECT_EQ(dbcom3.nstr, 2);
}

// Checks the exact text dbwrit_ writes, then dumps the database to a file, reads it back and
// compares the two.
TEST_F(FlpCoreDatabase, WriterFieldsAndReadBack)
{
    Apply(kSample);
    // The two large values overflow their fields, 45 is the highest class, and 0.004 lies under
    // the limit for writing.
    Apply("BRANCH|wide|123.456\nCONSTANT|BIG|12345.6\nOVALUE|45|45|-1.5\nOVALUE|1|1|0.004\n");
    EXPECT_EQ(Line("ENGLISH", "*O", " ", " ", 0, 0), "ENGLISH|*O|hydroxyl on carbon");
    EXPECT_EQ(Line("BRANCH", "*O", " ", " ", 0, 0), "BRANCH|*O|-0.13");
    // The field has five places with two decimals. 123.456 would need six, as 123.46, so asterisks
    // fill it. BIG does the same in a field of seven places.
    EXPECT_EQ(Line("BRANCH", "wide", " ", " ", 0, 0), "BRANCH|wide|*****");
    EXPECT_EQ(Line("FVALUE", "*O", "A", " ", 0, 0), "FVALUE|*O|A|-1.64|0");
    EXPECT_EQ(Line("ZWITTER", "*O", "a", " ", 0, 0), "ZWITTER|*O|a|3");
    EXPECT_EQ(Line("OCLASS", "*O", " ", " ", 1, 0), "OCLASS|*O|1|12");
    EXPECT_EQ(Line("RHO", "*O", " ", " ", 1, 0), "RHO|*O|1|2.25");
    EXPECT_EQ(Line("CONSTANT", "IC-AROMAT", " ", " ", 0, 0), "CONSTANT|IC-AROMAT|0.130");
    EXPECT_EQ(Line("CONSTANT", "BIG", " ", " ", 0, 0), "CONSTANT|BIG|*******");
    // The pair is written with its lower class first, whichever way round it was asked for.
    EXPECT_EQ(Line("OVALUE", " ", " ", " ", 3, 2), "OVALUE|2|3|0.420");
    EXPECT_EQ(Line("DELETE", "*O", " ", "NAME", 0, 0), "DELETE|NAME|*O");
    EXPECT_EQ(Line("DELETE", "*O", "a", "ENVIRON", 0, 0), "DELETE|ENVIRON|*O|a");
    EXPECT_EQ(Line("DELETE", " ", " ", "OVALUE", 2, 3), "DELETE|OVALUE|2|3");
    EXPECT_EQ(errbka, 0) << QueuedMessage(1);

    // The dump read back into an empty database gives every item again.
    Apply("DELETE|NAME|wide\nDELETE|CONSTANT|BIG\n");
    int unit = 0, status = 0;
    fopen_("$KW_ROOT/data/dump.dat", "unknown seq", unit, status);
    ASSERT_EQ(status, 0);
    dbio_("WRITEFORMATTED", unit);
    fclose_(unit);
    const std::string dump = Read("dump.dat");
    EXPECT_EQ(dump.find("OVALUE|1|1|"), std::string::npos) << "values below 0.005 are not written";
    EXPECT_NE(dump.find("OVALUE|45|45|-1.500\n"), std::string::npos);
    std::vector<std::string> before;
    for (const std::string& name : Names())
        before.push_back(name);
    // With the database emptied, everything found afterwards must have come from the file.
    clrdb_();
    fopen_("$KW_ROOT/data/dump.dat", "old seq form read", unit, status);
    dbio_("READFORMATTED", unit);
    fclose_(unit);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Find("ENGLISH", "*O").cval, "hydroxyl on carbon");
    EXPECT_EQ(Find("PROXTYPE", "*O").cval, "Y1");
    EXPECT_FLOAT_EQ(Find("FVALUE", "*N(*)*", "A A A").value, -2.18F);
    EXPECT_EQ(Find("FVALUE", "*O", "A").ival, 0);
    EXPECT_EQ(Find("ZWITTER", "*O", "a").ival, 3);
    EXPECT_FLOAT_EQ(Find("SIGMA", "*O", " ", 1).value, -0.37F);
    EXPECT_FLOAT_EQ(FindConstant("Z ADJUST"), -0.3F);
    float v = 0.0F;
    ovaldb_("FIND", 2, 3, "  ", v);
    EXPECT_FLOAT_EQ(v, 0.42F);
    ovaldb_("FIND", 1, 1, "  ", v);
    // The pair left out of the dump reads as 0 after the reload.
    EXPECT_EQ(v, 0.0F);
    // The dump of the reread database holds the same lines (a name's environments come back in
    // the reverse order, as each new one heads its chain).
    fopen_("$KW_ROOT/data/dump2.dat", "unknown seq", unit, status);
    dbio_("WRITEFORMATTED", unit);
    fclose_(unit);
    // Sorting removes the difference in line order, so only the content of the two dumps is
    // compared.
    auto sortedLines = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(sortedLines(Read("dump2.dat")), sortedLines(dump));
    EXPECT_EQ(errbka, 0) << QueuedMessage(1);
}

// C constants stand before a file's READ line and D constants after it. Finding Dk therefore shows
// that reading went on in file k once its include had ended.
TEST_F(FlpCoreDatabase, IncludesNestSixFilesDeep)
{
    // f1 includes f2 ... f6 includes f7, which is one too many.
    for (int k = 1; k <= 7; ++k) {
        std::string text = "CONSTANT|C" + std::to_string(k) + "|" + std::to_string(k) + "\n";
        if (k < 7)
            text += "READ|$KW_ROOT/data/f" + std::to_string(k + 1) + ".dat\n";
        text += "CONSTANT|D" + std::to_string(k) + "|" + std::to_string(k) + "\n";
        Write("f" + std::to_string(k) + ".dat", text);
    }
    // f3 gets a second include that cannot be opened, with E3 behind it to show that the rest of
    // the file is still read.
    Write("f3.dat", Read("f3.dat") + "READ|$KW_ROOT/data/missing.dat\nCONSTANT|E3|3\n");
    int unit = 0, status = 0;
    fopen_("$KW_ROOT/data/f1.dat", "old seq form read", unit, status);
    ASSERT_EQ(status, 0);
    dbio_("READFORMATTED", unit);
    fclose_(unit);
    EXPECT_EQ(FindConstant("C6"), 6.0F);
    EXPECT_EQ(FindConstant("D6"), 6.0F) << "reading goes on in the sixth file";
    EXPECT_EQ(FindConstant("D1"), 1.0F);
    EXPECT_EQ(FindConstant("E3"), 3.0F) << "an include that does not open is passed over";
    error0_();
    // C7 stays unknown because f7 lies one level too deep. The lookup queues its own message,
    // which the next error0_ removes.
    EXPECT_EQ(FindConstant("C7"), 0.0F);
    error0_();
    dbio_("READFORMATTED", unit);  // a closed unit reads nothing
    fopen_("$KW_ROOT/data/f1.dat", "old seq form read", unit, status);
    // error0_ has dropped the messages of the first reading, so the files are read again to
    // collect them.
    dbio_("READFORMATTED", unit);
    fclose_(unit);
    const std::vector<std::string> q = Queue();
    EXPECT_NE(std::find(q.begin(), q.end(), "ERROR   (DBIO  ) FORM read stack overflow."), q.end());
    EXPECT_NE(std::find(q.begin(), q.end(), "ERROR   (DBIO  ) FORM READ COULDN't open file."), q.end());
    EXPECT_NE(std::find(q.begin(), q.end(), "ERROR   $KW_ROOT/data/missing.dat"), q.end());
    dbio_("SHUFFLE", unit);
    // errbka is also the index of the newest message, which lets this check ignore the ones before
    // it.
    EXPECT_EQ(QueuedMessage(errbka), "ERROR   (DBIO  ) UNKNOWN ACTION");
}

// The depth limit alone would still allow an enormous number of reads, so this checks the separate
// limit on the number of included files.
TEST_F(FlpCoreDatabase, AFileIncludingItselfIsReadABoundedNumberOfTimes)
{
    // Ten includes of itself, six deep, would be read a hundred thousand times over.
    std::string text = "CONSTANT|SELF|1\n";
    for (int k = 0; k < 10; ++k)
        text += "READ|$KW_ROOT/data/self.dat\n";
    Write("self.dat", text);
    int unit = 0, status = 0;
    fopen_("$KW_ROOT/data/self.dat", "old seq form read", unit, status);
    ASSERT_EQ(status, 0);
    error0_();
    dbio_("READFORMATTED", unit);
    fclose_(unit);
    EXPECT_EQ(FindConstant("SELF"), 1.0F);
    const std::vector<std::string> q = Queue();
    EXPECT_NE(std::find(q.begin(), q.end(), "ERROR   (DBIO  ) FORM READ: TOO MANY INCLUDED FILES."), q.end());
}

// Follows a load through its stages: a rebuild from text when there is no image, a LOAD that has
// nothing to do, and a load from the image just written.
TEST_F(FlpCoreDatabase, LoadRebuildsFromTextAndWritesTheImage)
{
    Write("fragdb.dat", kSample);
    Write("update.del", "# removals\nDELETE|CONSTANT|Z ADJUST\nCONSTANT|UPDATED|1.5\n");
    error0_();
    dbinit_("RELOAD", " ");
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"WARNING (FOPEN ) ERROR OPENING FILE " + File("fragdb.bin").string(),
                                        "WARNING (DBINIT) Attempting to reinstall the database."}));
    ASSERT_TRUE(std::filesystem::exists(File("fragdb.new")));
    // The size does not depend on the content: ShippedDatabaseLoads expects the same number for a
    // different database.
    EXPECT_EQ(std::filesystem::file_size(File("fragdb.new")), 185664U);
    const std::string image = Read("fragdb.new");
    // The bytes 68 10 read as hexadecimal 1068, which is 4200. The explicit length 4 is needed
    // because the literal contains zero bytes that would otherwise end the string.
    EXPECT_EQ(image.substr(0, 4), std::string("\x68\x10\0\0", 4)) << "4200 bytes, little-endian";
    EXPECT_EQ(image.substr(image.size() - 4), std::string("\x24\0\0\0", 4)) << "the 36-byte header closes it";
    EXPECT_FLOAT_EQ(FindConstant("UPDATED"), 1.5F);
    // The sample brings two constants; the update file removes one and adds UPDATED, which leaves
    // two.
    EXPECT_EQ(dbcom3.ncnst, 2) << "the update file was applied after the rebuild";

    // A repeated LOAD does nothing, even with the text source gone.
    std::filesystem::remove(File("fragdb.dat"));
    std::string id = Fixed("UPDATED", 10);
    float v = 9.0F;
    // Changes the value in memory only. A LOAD that read the files again would bring back 1.5
    // instead of 9.
    cnstdb_("ADD", id, v);
    error0_();
    dbinit_("LOAD", " ");
    EXPECT_EQ(errbka, 0);
    EXPECT_EQ(FindConstant("UPDATED"), 9.0F);

    // The image loads as it was written, update file applied again; it is never written back.
    std::filesystem::copy(File("fragdb.new"), File("fragdb.bin"));
    std::filesystem::remove(File("fragdb.new"));
    clrdb_();
    error0_();
    dbinit_("RELOAD", " ");
    EXPECT_EQ(errbka, 0) << QueuedMessage(1);
    EXPECT_FALSE(std::filesystem::exists(File("fragdb.new")));
    EXPECT_EQ(Find("ENGLISH", "*O").cval, "hydroxyl on carbon");
    EXPECT_FLOAT_EQ(Find("FVALUE", "*O", "a").value, -0.44F);
    EXPECT_FLOAT_EQ(FindConstant("UPDATED"), 1.5F);
    EXPECT_EQ(dbcom3.ncnst, 2);
}

// After a failed load, a plain LOAD must try again. If the failure had marked the database as
// loaded, the second call would do nothing and the constant would be missing.
TEST_F(FlpCoreDatabase, AFailedLoadIsTriedAgain)
{
    // No image and no text source: the load fails, and the database is not taken as loaded.
    std::filesystem::remove(File("fragdb.bin"));
    std::filesystem::remove(File("fragdb.dat"));
    // The fatal message goes to standard output and is captured to keep it out of the test log.
    testing::internal::CaptureStdout();
    EXPECT_THROW(dbinit_("RELOAD", " "), FlpFatal);
    testing::internal::GetCapturedStdout();
    Write("fragdb.dat", kSample);
    error0_();
    dbinit_("LOAD", " ");
    EXPECT_FLOAT_EQ(FindConstant("IC-AROMAT"), 0.13F);
}

// Covers an image chosen by number and an image cut short, first with a text source to rebuild
// from and then without one.
TEST_F(FlpCoreDatabase, SelectedAndDamagedImages)
{
    Write("fragdb.dat", kSample);
    Write("update.del", "CONSTANT|UPDATED|1.5\n");
    dbinit_("RELOAD", " ");
    ASSERT_TRUE(std::filesystem::exists(File("fragdb.new")));
    // The selection "5" leads to this file name. The capital extension matters on file systems
    // that distinguish case.
    std::filesystem::copy(File("fragdb.new"), File("fragdb05.BIN"));
    // Without the text source, a successful load can only have come from the selected image.
    std::filesystem::remove(File("fragdb.dat"));
    clrdb_();
    auditc.dbmark = '+';
    error0_();
    dbinit_("RELOAD", "5");
    EXPECT_EQ(errbka, 0) << QueuedMessage(1);
    EXPECT_EQ(auditc.dbmark, ' ');
    EXPECT_FLOAT_EQ(Find("RHO", "*O", " ", 1).value, 2.25F);
    // The image was built while the update file was present and still lacks UPDATED, so it is
    // written before the updates are applied.
    EXPECT_EQ(FindConstant("UPDATED"), 0.0F) << "a selected database skips the update file";

    // A short image is rebuilt from the text source like a missing one; no text source is fatal.
    const std::string image = Read("fragdb05.BIN");
    // Ten bytes are cut from the end, so the damage shows only once the image has been read almost
    // to its end.
    Write("fragdb.bin", image.substr(0, image.size() - 10));
    Write("fragdb.dat", "CONSTANT|REBUILT|2\n");
    error0_();
    dbinit_("RELOAD", " ");
    EXPECT_FLOAT_EQ(FindConstant("REBUILT"), 2.0F);
    // The old item must be gone, which shows that nothing read from the short image stayed in the
    // tables.
    EXPECT_EQ(Find("RHO", "*O", " ", 1).value, 0.0F);
    std::filesystem::remove(File("fragdb.bin"));
    std::filesystem::remove(File("fragdb.dat"));
    testing::internal::CaptureStdout();
    EXPECT_THROW(dbinit_("RELOAD", " "), FlpFatal);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("FATAL   (DBINIT) Unable to open FRAGDB.DAT"), std::string::npos) << out;
}

// Writes no source of its own, so the rebuild uses the text the fixture provides. The two expected
// warnings are the normal ones when there is no image.
TEST_F(FlpCoreDatabase, ShippedDatabaseLoads)
{
    error0_();
    dbinit_("RELOAD", " ");
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"WARNING (FOPEN ) ERROR OPENING FILE " + File("fragdb.bin").string(),
                                        "WARNING (DBINIT) Attempting to reinstall the database."}));
    EXPECT_EQ(std::filesystem::file_size(File("fragdb.new")), 185664U);
}

// Needs no fixture, because these calls work on plain strings. extrct_ remembers its position
// between calls: 0 starts at the front of the line and 1 goes on from there, so the calls cannot
// be reordered.
TEST(FlpCoreDatabaseFields, ExtractSqueezesBlanksAndContinuesOverlongFields)
{
    std::string f(8, ' ');
    extrct_(0, "  TAG |  a   b  |0123456789|", f);
    EXPECT_EQ(f, "TAG     ");
    extrct_(1, "  TAG |  a   b  |0123456789|", f);
    // Blanks at both ends are dropped and the run between a and b shrinks to one.
    EXPECT_EQ(f, "a b     ");
    extrct_(1, "  TAG |  a   b  |0123456789|", f);
    EXPECT_EQ(f, "01234567");
    extrct_(1, "  TAG |  a   b  |0123456789|", f);
    EXPECT_EQ(f, "9       ") << "the character that did not fit is lost";
    // Past the last field the result is blank rather than left over from the call before.
    extrct_(1, "  TAG |  a   b  |0123456789|", f);
    EXPECT_EQ(f, "        ");
    std::string line(16, '?');
    appnd_(0, line, " FVALUE ");
    appnd_(1, line, "  x   y ");
    appnd_(1, line, "overlong");
    // The first two fields and their bars take 11 of the 16 places, so only five letters of
    // "overlong" fit.
    EXPECT_EQ(line, "FVALUE|x y|overl");
}
