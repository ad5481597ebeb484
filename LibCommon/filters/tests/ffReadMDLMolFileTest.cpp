// Reading whole MDL files: molfile headers, V2000 R-group files, V3000 R-group and template
// blocks, V2000 and V3000 reaction files, and their malformed forms.
#include "ffMDLTestKit.h"

#include <memory>

#include "ZVXObject.h"

using namespace mdltest;

namespace {

const char* const kV2000Methane = "  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                  "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                  "M  END\n";

// A V3000 table of the given atoms ("C", "N" ...), each on its own place, and no bonds.
std::string V3000Table(std::initializer_list<const char*> symbols, const std::string& extra = "")
{
    std::string text = "M  V30 BEGIN CTAB\nM  V30 COUNTS " + std::to_string(symbols.size()) + " 0 0 0 0\n";
    text += "M  V30 BEGIN ATOM\n";
    int number = 0;
    for (const char* symbol : symbols) {
        ++number;
        text += "M  V30 " + std::to_string(number) + " " + symbol + " " + std::to_string(number) + ".0 0 0 0\n";
    }
    text += "M  V30 END ATOM\n" + extra + "M  V30 END CTAB\n";
    return text;
}

std::string V3000Header(const std::string& name = "name")
{
    return name + "\n  prog\ncomment\n  0  0  0     0  0            999 V3000\n";
}

MDLMolFile ReadMolFile(const std::string& text)
{
    std::istringstream stream(text);
    return MDLMolFile(stream, true, '\n');
}

MDLRxnFile ReadRxnFile(const std::string& text)
{
    std::istringstream stream(text);
    return MDLRxnFile(stream, true, '\n');
}

std::vector<std::string> Symbols(const MDLConnTab& table)
{
    std::vector<std::string> out;
    for (const MDLConnTabAtom& atom : table.atoms)
        out.push_back(atom.symbol);
    return out;
}

class MDLMolFileRead : public WithElementTable { };

TEST_F(MDLMolFileRead, HeaderLinesAndV2000Table)
{
    const MDLMolFile molfile = ReadMolFile(std::string("methane\n  prog\nA comment\n") + kV2000Methane);
    EXPECT_EQ(molfile.name, "methane");
    EXPECT_EQ(molfile.programLine, "  prog");
    EXPECT_EQ(molfile.comment, "A comment");
    EXPECT_EQ(Symbols(molfile), std::vector<std::string>{"C"});
    EXPECT_TRUE(molfile.sawEnd);
    EXPECT_TRUE(molfile.rgroups.empty());
}

TEST_F(MDLMolFileRead, StreamEndingWithinTheHeaderIsNoFailure)
{
    {
        const MDLMolFile molfile = ReadMolFile("");
        EXPECT_TRUE(molfile.name.empty());
        EXPECT_EQ(molfile.atomCount, 0);
    }
    {
        const MDLMolFile molfile = ReadMolFile("a\nb\nc");
        EXPECT_EQ(molfile.name, "a");
        EXPECT_EQ(molfile.programLine, "b");
        EXPECT_EQ(molfile.comment, "c");
        EXPECT_EQ(molfile.atomCount, 0);
    }
    MDLMolFile molfile;
    TextLines lines("only a name");
    EXPECT_FALSE(molfile.ParseMolFile(lines.tracker));
    TextLines whole(std::string("m\n\n\n") + kV2000Methane);
    EXPECT_TRUE(molfile.ParseMolFile(whole.tracker));
}

TEST_F(MDLMolFileRead, StreamEndingAfterTheHeaderFailsAtTheCountsLine)
{
    int line = 0;
    EXPECT_EQ(TextErrorOf([] { ReadMolFile("a\nb\nc\n"); }, &line), "Unexpected end of file.");
    EXPECT_EQ(line, 4);
}

TEST_F(MDLMolFileRead, FourCharacterDollarMDLIsAName)
{
    const MDLMolFile molfile = ReadMolFile(std::string("$MDL\n\n\n") + kV2000Methane);
    EXPECT_EQ(molfile.name, "$MDL");
    EXPECT_EQ(molfile.atomCount, 1);
}

// Two R-groups in the order 2, 1; R-group 2 has two members.
const char* const kV2000RGroupFile = "$MDL  REV  1\n$MOL\n$HDR\nscaffold\n  prog\nnote\n$END HDR\n$CTAB\n"
                                     "  2  1  0  0  0  0  0  0  0  0999 V2000\n"
                                     "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "    1.0000    0.0000    0.0000 R#  0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "  1  2  1  0  0  0  0\n"
                                     "M  RGP  1   2   2\n"
                                     "M  END\n"
                                     "$END CTAB\n"
                                     "$RGP\n  2\n"
                                     "$CTAB\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                     "    0.0000    0.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "M  APO  1   1   1\nM  END\n$END CTAB\n"
                                     "$CTAB\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                     "    0.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "M  END\n$END CTAB\n"
                                     "$END RGP\n"
                                     "$RGP\n  1\n"
                                     "$CTAB\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                     "    0.0000    0.0000    0.0000 S   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                     "M  END\n$END CTAB\n"
                                     "$END RGP\n"
                                     "$END MOL\n";

TEST_F(MDLMolFileRead, V2000RGroupFileKeepsFileOrder)
{
    const MDLMolFile molfile = ReadMolFile(kV2000RGroupFile);
    EXPECT_EQ(molfile.name, "scaffold");
    EXPECT_EQ(molfile.programLine, "  prog");
    EXPECT_EQ(molfile.comment, "note");
    EXPECT_EQ(Symbols(molfile), (std::vector<std::string>{"C", "R#"}));
    ASSERT_EQ(molfile.rgroups.size(), 2u);
    EXPECT_EQ(molfile.rgroups[0].number, 2);
    ASSERT_EQ(molfile.rgroups[0].members.size(), 2u);
    EXPECT_EQ(Symbols(molfile.rgroups[0].members[0]), std::vector<std::string>{"N"});
    EXPECT_EQ(molfile.rgroups[0].members[0].Atom(1).attachmentPoint, 1);
    EXPECT_EQ(Symbols(molfile.rgroups[0].members[1]), std::vector<std::string>{"O"});
    EXPECT_EQ(molfile.rgroups[1].number, 1);
    ASSERT_EQ(molfile.rgroups[1].members.size(), 1u);
    EXPECT_EQ(Symbols(molfile.rgroups[1].members[0]), std::vector<std::string>{"S"});

    // A copy carries the header, the R-groups and the bond lists.
    const MDLMolFile copy(molfile);
    EXPECT_EQ(copy.name, "scaffold");
    EXPECT_EQ(copy.rgroups.size(), 2u);
    EXPECT_EQ(copy.Atom(1).bondNumbers, std::vector<int>{1});
}

TEST_F(MDLMolFileRead, V3000RGroupsAreIndexedByNumber)
{
    const std::string text = V3000Header() + V3000Table({"C", "R#"}) +
        "M  V30 BEGIN RGROUP 3\n"
        "M  V30 RLOGIC 1 1 >0\n" +
        V3000Table({"N"}) + V3000Table({"O"}) +
        "M  V30 END RGROUP\n"
        "M  V30 BEGIN RGROUP 3\n" +
        V3000Table({"S"}) + "M  V30 END RGROUP\nM  END\n";
    const MDLMolFile molfile = ReadMolFile(text);
    EXPECT_EQ(molfile.version, kMDLVersionV3000);
    EXPECT_EQ(Symbols(molfile), (std::vector<std::string>{"C", "R#"}));
    ASSERT_EQ(molfile.rgroups.size(), 3u);
    EXPECT_EQ(molfile.rgroups[0].number, 0);
    EXPECT_TRUE(molfile.rgroups[0].members.empty());
    EXPECT_EQ(molfile.rgroups[1].number, 0);
    EXPECT_EQ(molfile.rgroups[2].number, 3);
    ASSERT_EQ(molfile.rgroups[2].members.size(), 3u);
    EXPECT_EQ(Symbols(molfile.rgroups[2].members[1]), std::vector<std::string>{"O"});
    EXPECT_EQ(Symbols(molfile.rgroups[2].members[2]), std::vector<std::string>{"S"});
    EXPECT_EQ(molfile.rgroups[2].members[0].version, kMDLVersionV3000);

    ASSERT_EQ(molfile.rgroupLogic.size(), 1u);
    EXPECT_EQ(molfile.rgroupLogic[0].rgroup, 3);
    EXPECT_EQ(molfile.rgroupLogic[0].thenRgroup, 1);
    EXPECT_TRUE(molfile.rgroupLogic[0].restH);
    EXPECT_EQ(molfile.rgroupLogic[0].occurrence, ">0");
}

TEST_F(MDLMolFileRead, V3000RGroupNumberBelowOneStopsAndAHugeOneFails)
{
    const MDLMolFile molfile = ReadMolFile(V3000Header() + V3000Table({"C"}) + "M  V30 BEGIN RGROUP 0\nM  END\n");
    EXPECT_TRUE(molfile.rgroups.empty());

    int line = 0;
    EXPECT_EQ(
        TextErrorOf([] { ReadMolFile(V3000Header() + V3000Table({"C"}) + "M  V30 BEGIN RGROUP 2000000000\n"); }, &line),
        "R-group number must be less than 1000.");
    EXPECT_EQ(line, 11);
}

TEST_F(MDLMolFileRead, V3000TemplatesWithNamesClassAndLeavingAtoms)
{
    // A residue template: atom 2 is the leaving group of attachment point "Al" of the residue.
    const std::string residue = V3000Table({"N", "O"},
                                           "M  V30 BEGIN SGROUP\n"
                                           "M  V30 1 SUP 1 ATOMS=(1 1) SAP=(3 1 2 Al) CLASS=AA\n"
                                           "M  V30 2 SUP 2 ATOMS=(1 2) CLASS=LGRP\n"
                                           "M  V30 END SGROUP\n");
    const std::string text = V3000Header() + V3000Table({"Ala"}) +
        "M  V30 BEGIN TEMPLATE\n"
        "M  V30 TEMPLATE 1 AA/Ala/A/\n" +
        residue + "M  V30 TEMPLATE 2 Gly\n" + V3000Table({"C"}) + "M  V30 END TEMPLATE\nM  END\n";
    const MDLMolFile molfile = ReadMolFile(text);
    ASSERT_EQ(molfile.templates.size(), 2u);
    const MDLConnTabTemplate& ala = molfile.templates[0];
    EXPECT_EQ(ala.number, 1);
    EXPECT_EQ(ala.templateClass, "AA");
    EXPECT_EQ(ala.names, (std::vector<std::string>{"Ala", "A"}));
    EXPECT_EQ(Symbols(ala.table), (std::vector<std::string>{"N", "O"}));
    EXPECT_EQ(ala.leavingAtoms, (std::map<std::string, int>{{"Al", 2}}));
    const MDLConnTabTemplate& gly = molfile.templates[1];
    EXPECT_EQ(gly.number, 2);
    EXPECT_EQ(gly.templateClass, "");
    EXPECT_EQ(gly.table.version, kMDLVersionV3000);
    EXPECT_EQ(gly.names, std::vector<std::string>{"Gly"});
    EXPECT_TRUE(gly.leavingAtoms.empty());
    ASSERT_NE(molfile.GetTemplates(), nullptr);
    EXPECT_EQ(molfile.GetTemplates()->size(), 2u);
}

TEST_F(MDLMolFileRead, V3000RGroupBlockWithAStrayLineFails)
{
    EXPECT_EQ(TextErrorOf(
                  [] { ReadMolFile(V3000Header() + V3000Table({"C"}) + "M  V30 BEGIN RGROUP 1\nM  V30 SOMETHING\n"); }),
              "This does not appear to be an MDL Molfile.");
}

// ------------------------------------------------------------------------ reaction files

std::string V2000Component(const char* symbol)
{
    return std::string("$MOL\n\n  prog\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                       "    0.0000    0.0000    0.0000 ") +
        symbol + "   0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n";
}

TEST_F(MDLMolFileRead, V2000ReactionFile)
{
    const MDLRxnFile rxn = ReadRxnFile("$RXN\nesterification\n  prog\nnote\n  2  1\n" + V2000Component("C") +
                                       V2000Component("O") + V2000Component("N"));
    EXPECT_EQ(rxn.name, "esterification");
    EXPECT_EQ(rxn.programLine, "  prog");
    EXPECT_EQ(rxn.comment, "note");
    EXPECT_EQ(rxn.reactantCount, 2);
    EXPECT_EQ(rxn.productCount, 1);
    ASSERT_EQ(rxn.reactants.size(), 2u);
    ASSERT_EQ(rxn.products.size(), 1u);
    EXPECT_EQ(Symbols(rxn.reactants[1]), std::vector<std::string>{"O"});
    EXPECT_EQ(Symbols(rxn.products[0]), std::vector<std::string>{"N"});
    EXPECT_EQ(rxn.bondLength, ffPreferredZVXBondLength);

    // Counts 0 0 read nothing further.
    const MDLRxnFile empty = ReadRxnFile("$RXN\n\n\n\n  0  0\nnot read\n");
    EXPECT_TRUE(empty.reactants.empty());
    EXPECT_TRUE(empty.products.empty());
}

std::string V3000Rxn(const std::string& counts, const std::string& body)
{
    return "$RXN V3000\nname\n  prog\nnote\nM  V30 COUNTS " + counts + "\n" + body + "M  END\n";
}

TEST_F(MDLMolFileRead, V3000ReactionFileReadsEveryTableOfABlock)
{
    const MDLRxnFile rxn = ReadRxnFile(V3000Rxn("2 1",
                                                "M  V30 BEGIN REACTANT\n" + V3000Table({"C"}) + V3000Table({"O"}) +
                                                    V3000Table({"S"}) + "M  V30 END REACTANT\nM  V30 BEGIN PRODUCT\n" +
                                                    V3000Table({"N"}) + "M  V30 END PRODUCT\nM  V30 BEGIN AGENT\n" +
                                                    V3000Table({"P"}) + "M  V30 END AGENT\n"));
    EXPECT_EQ(rxn.reactantCount, 2);
    EXPECT_EQ(rxn.productCount, 1);
    ASSERT_EQ(rxn.reactants.size(), 3u);
    EXPECT_EQ(Symbols(rxn.reactants[2]), std::vector<std::string>{"S"});
    EXPECT_EQ(rxn.reactants[0].version, kMDLVersionV3000);
    ASSERT_EQ(rxn.products.size(), 1u);
    EXPECT_EQ(Symbols(rxn.products[0]), std::vector<std::string>{"N"});
}

TEST_F(MDLMolFileRead, V3000ReactionFileRGroups)
{
    const MDLRxnFile rxn = ReadRxnFile(V3000Rxn("1 0",
                                                "M  V30 BEGIN REACTANT\n" + V3000Table({"R#"}) +
                                                    "M  V30 END REACTANT\nM  V30 BEGIN RGROUP 2\n" +
                                                    V3000Table({"Cl"}) + "M  V30 END RGROUP\n"));
    ASSERT_EQ(rxn.rgroups.size(), 2u);
    EXPECT_EQ(rxn.rgroups[1].number, 2);
    ASSERT_EQ(rxn.rgroups[1].members.size(), 1u);
    EXPECT_EQ(Symbols(rxn.rgroups[1].members[0]), std::vector<std::string>{"Cl"});
}

TEST_F(MDLMolFileRead, MalformedReactionFiles)
{
    const std::string v3000Reactants = "M  V30 BEGIN REACTANT\n" + V3000Table({"C"});
    const struct {
        std::string text;
        const char* message;
        int line;
    } cases[] = {
        {"$RX\n", "This does not appear to be an MDL Rxnfile.", 1},
        {"$MDL\n", "This does not appear to be an MDL Rxnfile.", 1},
        {"$RXN\n\n\n\n -1  1\n", "This does not appear to be an MDL Rxnfile.", 5},
        {"$RXN\n\n\n\n  1  0\n$MOL\n", "Unexpected end of file.", 6},
        {"$RXN\n\n\n\n", "Unexpected end of file.", 5},
        {"$RXN V3000\n\n\n\n  1  1\n", "This does not appear to be an MDL Rxnfile.", 5},
        {"$RXN V3000\n\n\n\nM  V30 COUNTS 1 -1\nM  END\n", "This does not appear to be an MDL Rxnfile.", 5},
        {"$RXN V3000\n\n\n\nM  V30 COUNTS 1 0", "Unexpected end of file.", 5},
        {V3000Rxn("1 0", v3000Reactants + "M  V30 STRAY\n"), "This does not appear to be an MDL Rxnfile.", 13},
        {"$RXN V3000\n\n\n\nM  V30 COUNTS 1 0\n" + v3000Reactants, "Unexpected end of file.", 13},
    };
    for (const auto& c : cases) {
        int line = 0;
        EXPECT_EQ(TextErrorOf([&] { ReadRxnFile(c.text); }, &line), c.message) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
    }
}

// A V3000 table whose counts line asks for many atoms, listing only the atom lines given.
std::string CountsOnlyTable(const std::string& atomLines = "", int declared = 100000)
{
    return "M  V30 BEGIN CTAB\nM  V30 COUNTS " + std::to_string(declared) + " 0 0 0 0\n" +
        (atomLines.empty() ? "" : "M  V30 BEGIN ATOM\n" + atomLines + "M  V30 END ATOM\n") + "M  V30 END CTAB\n";
}

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Small files that once cost gigabytes: counts lines and record numbers that ask for records no
// line holds, in as many tables as an RXN file or an R-group block can carry. Each reads what
// its lines hold, or fails with what is wrong; the conversion follows the records read.
TEST_F(MDLMolFileRead, SmallHostileFilesCostWhatTheirLinesHold)
{
    const std::string farAtom = "M  V30 900 C 0 0 0 0\n";  // 899 records skipped
    const std::string rgroupRoot = V3000Header() + V3000Table({"R#"}) + "M  V30 BEGIN RGROUP 1\n";
    const struct {
        const char* what;
        std::string text;
        const char* error;  // null: the file reads, with no more atoms than it lists
        std::size_t atoms;
    } cases[] = {
        {"molfile of 100000 declared atoms", V3000Header() + CountsOnlyTable() + "M  END\n", nullptr, 0},
        {"RXN of 6 such tables",
         V3000Rxn("6 0", "M  V30 BEGIN REACTANT\n" + Repeated(CountsOnlyTable(), 6) + "M  V30 END REACTANT\n"), nullptr,
         0},
        {"RXN of 1000 such tables",
         V3000Rxn("1000 0", "M  V30 BEGIN REACTANT\n" + Repeated(CountsOnlyTable(), 1000) + "M  V30 END REACTANT\n"),
         nullptr, 0},
        {"100 R-group members", rgroupRoot + Repeated(CountsOnlyTable(), 100) + "M  V30 END RGROUP\nM  END\n", nullptr,
         1},
        {"RXN of 10 tables numbering atom 900",
         V3000Rxn("10 0", "M  V30 BEGIN REACTANT\n" + Repeated(CountsOnlyTable(farAtom), 10) + "M  V30 END REACTANT\n"),
         "The file numbers more than 1000 atoms or bonds that it does not list.", 0},
        {"R-group members numbering atom 900",
         rgroupRoot + Repeated(CountsOnlyTable(farAtom), 3) + "M  V30 END RGROUP\nM  END\n",
         "The file numbers more than 1000 atoms or bonds that it does not list.", 0},
        {"one atom numbered 2000000000",
         V3000Header() + CountsOnlyTable("M  V30 2000000000 C 0 0 0 0\n", 2000000000) + "M  END\n",
         "The file asks for more than 1000000 atoms, bonds and other records.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = TextErrorOf([&] {
            std::size_t atoms = 0;
            std::unique_ptr<ZVXObject> tree;
            if (c.text.compare(0, 4, "$RXN") == 0) {
                const MDLRxnFile rxn = ReadRxnFile(c.text);
                for (const MDLMolFile& component : rxn.reactants)
                    atoms += component.atoms.size();
                tree = rxn.MakeDocument();
            } else {
                const MDLMolFile molfile = ReadMolFile(c.text);
                atoms = molfile.atoms.size();
                for (const MDLConnTabRGroup& rgroup : molfile.rgroups)
                    for (const MDLConnTab& member : rgroup.members)
                        atoms += member.atoms.size();
                tree = molfile.MakeDocument();
            }
            EXPECT_EQ(atoms, c.atoms);
            EXPECT_NE(tree, nullptr);
        });
        EXPECT_EQ(message, c.error ? c.error : "no error");
    }
}

// One budget covers the whole file, and the caller sets it.
TEST_F(MDLMolFileRead, TheCallerSetsTheFileBudget)
{
    const std::string rxn =
        V3000Rxn("2 1",
                 "M  V30 BEGIN REACTANT\n" + V3000Table({"C", "C"}) + V3000Table({"O"}) +
                     "M  V30 END REACTANT\nM  V30 BEGIN PRODUCT\n" + V3000Table({"N", "N"}) + "M  V30 END PRODUCT\n");
    auto read = [&](long budget) {
        std::istringstream stream(rxn);
        return MDLRxnFile(stream, true, '\n', budget);
    };
    EXPECT_EQ(read(8).products.size(), 1u);  // three tables and five atoms
    int line = 0;
    EXPECT_EQ(TextErrorOf([&] { read(7); }, &line), "The file asks for more than 7 atoms, bonds and other records.");
    EXPECT_EQ(line, 26);  // the second product atom

    std::istringstream molfile(V3000Header() + V3000Table({"C", "O"}) + "M  END\n");
    EXPECT_EQ(TextErrorOf([&] { MDLMolFile(molfile, true, '\n', 2); }),
              "The file asks for more than 2 atoms, bonds and other records.");
}

// Components and R-group members move into their lists: each keeps its atoms' bond lists.
TEST_F(MDLMolFileRead, ComponentsMoveWithTheirBondLists)
{
    static_assert(std::is_nothrow_move_constructible_v<MDLMolFile>);
    static_assert(std::is_nothrow_move_assignable_v<MDLMolFile>);
    const std::string ethane = "M  V30 BEGIN CTAB\nM  V30 COUNTS 2 1 0 0 0\nM  V30 BEGIN ATOM\nM  V30 1 C 0 0 0 0\n"
                               "M  V30 2 C 1.5 0 0 0\nM  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\n"
                               "M  V30 END BOND\nM  V30 END CTAB\n";
    const MDLRxnFile rxn =
        ReadRxnFile(V3000Rxn("9 0", "M  V30 BEGIN REACTANT\n" + Repeated(ethane, 9) + "M  V30 END REACTANT\n"));
    ASSERT_EQ(rxn.reactants.size(), 9u);
    for (const MDLMolFile& component : rxn.reactants)
        EXPECT_EQ(component.atoms[1].bondNumbers, std::vector<int>{1});
}

}  // namespace
