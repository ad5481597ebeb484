// Molfiles written from structures read as SMILES, which carry no drawing: with the core's
// start-up the writer lays them out, so that the configurations reach the file as wedges and
// double-bond geometry. Our reader and obabel (Debian openbabel, installed by
// scripts/setup.sh) read every file, V2000 and V3000, back to the InChI the core gives the
// SMILES.

#include "ZvxReaderTestKit.h"

#include "ElementTableFixture.h"
#include "ZVXDocument.h"
#include "ffLineNotation.h"
#include "ffMDL.h"
#include "ffObabelKit.h"
#include "ffTreeLayout.h"
#include "ffWriteInChI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace obabeltest;

std::string InChIOfText(const std::string& text)
{
    std::istringstream stream(text);
    const MDLMolFile molfile(stream, true, '\n');
    const std::unique_ptr<ZVXDocument> tree = molfile.MakeDocument();
    return GetInChI(tree.get());
}

class MolfileFromSmiles : public WithDefaultElementTable {
protected:
    // Writes each SMILES as a molfile in both versions; our reader and obabel must read every
    // file to the InChI of the SMILES.
    void ExpectReadBack(const std::vector<std::string>& smiles)
    {
        RequireObabel();
        ASSERT_TRUE(ffTreeLayoutInstalled());
        const std::vector<bool> readsV3000 = ObabelReadsItsV3000(scratch, smiles);
        for (const MDLConnTabVersion version : {kMDLVersionV2000, kMDLVersionV3000}) {
            const char* name = version == kMDLVersionV3000 ? "V3000" : "V2000";
            std::vector<std::string> expected;
            std::string joined;
            for (const std::string& text : smiles) {
                const std::unique_ptr<ZVXDocument> tree = LineNotationMol(text, SMILES).MakeDocument();
                expected.push_back(GetInChI(tree.get()));
                MDLMolFile molfile(tree.get());
                molfile.SetVersion(version);
                const std::string written = molfile.str(0x5F);
                EXPECT_EQ(InChIOfText(written), expected.back()) << name << " " << text << "\n" << written;
                joined += written + "$$$$\n";
            }
            const std::vector<std::string> theirs = LinesOf(Obabel(scratch, joined, "sdf", "-oinchi"));
            ASSERT_EQ(theirs.size(), smiles.size()) << name;
            for (std::size_t i = 0; i < smiles.size(); ++i) {
                if (version == kMDLVersionV2000 || readsV3000[i]) {
                    EXPECT_EQ(theirs[i], expected[i]) << name << " " << smiles[i];
                }
            }
        }
    }
    Scratch scratch;
};

TEST_F(MolfileFromSmiles, ConfigurationsReachTheFile)
{
    // Both enantiomers, ring centres, both double-bond isomers, a centre beside an unspecified
    // double bond, a centre given by an explicit hydrogen and an aromatic stereo compound.
    const std::vector<std::string> smiles{"N[C@@H](C)C(=O)O",      "N[C@H](C)C(=O)O",
                                          "C[C@@H]1CC[C@H](O)CC1", "C[C@@H]1CC[C@@H](O)CC1",
                                          "C/C=C/C(=O)O",          "C/C=C\\C(=O)O",
                                          "CC=C[C@H](O)CC",        "[H][C@](F)(Cl)Br",
                                          "F/C=C/c1ccccc1",        "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O"};
    ExpectReadBack(smiles);

    // The file is a drawing: a 2D header and atoms that are not all at the origin.
    const std::unique_ptr<ZVXDocument> tree = LineNotationMol(smiles[0], SMILES).MakeDocument();
    const MDLMolFile molfile(tree.get());
    EXPECT_NE(molfile.programLine.find("2D"), std::string::npos) << molfile.programLine;
    double spread = 0;
    for (const MDLConnTabAtom& atom : molfile.atoms)
        spread += std::abs(atom.x) + std::abs(atom.y);
    EXPECT_GT(spread, 1.0);
    int wedges = 0;
    for (const MDLConnTabBond& bond : molfile.bonds)
        wedges += bond.stereo == 1 || bond.stereo == 6 ? 1 : 0;
    EXPECT_EQ(wedges, 1);
}

// A reaction without a drawing: each component is laid out on its own, left to right, and keeps
// its configuration in the RXN file (our reader and obabel read the same InChI).
TEST_F(MolfileFromSmiles, ReactionComponentsAreLaidOutWithTheirConfigurations)
{
    RequireObabel();
    const std::string reaction = "N[C@@H](C)C(=O)O.CO>>N[C@@H](C)C(=O)OC.O";
    const std::unique_ptr<ZVXDocument> tree = LineNotationMol(reaction, SMILES).MakeDocument();
    const MDLRxnFile rxn(tree.get());
    ASSERT_EQ(rxn.reactants.size(), 2u);
    ASSERT_EQ(rxn.products.size(), 2u);
    std::vector<std::string> ours;
    for (const auto* side : {&rxn.reactants, &rxn.products})
        for (const MDLMolFile& component : *side) {
            if (component.atoms.size() > 1) {
                double spread = 0;
                for (const MDLConnTabAtom& atom : component.atoms)
                    spread += std::abs(atom.x - component.atoms[0].x) + std::abs(atom.y - component.atoms[0].y);
                EXPECT_GT(spread, 0.5) << "a drawing, not every atom on one point";
            }
            ours.push_back(InChIOfText(component.str(0x5F)));
        }
    const std::string expectedAcid = GetInChI(LineNotationMol("N[C@@H](C)C(=O)O", SMILES).MakeDocument().get());
    const std::string expectedEster = GetInChI(LineNotationMol("N[C@@H](C)C(=O)OC", SMILES).MakeDocument().get());
    EXPECT_EQ(ours[0], expectedAcid);
    EXPECT_EQ(ours[2], expectedEster);

    // obabel reads the RXN file; its reaction SMILES, component by component, gives the same
    // InChI for the acid and the ester.
    const std::vector<std::string> theirs = LinesOf(Obabel(scratch, rxn.str(false), "rxn", "-osmi"));
    ASSERT_EQ(theirs.size(), 1u);
    std::string lines;
    for (const char c : theirs[0].substr(0, theirs[0].find_first_of(" \t")))
        if (c != '>' && c != '.')
            lines += c;
        else if (!lines.empty() && lines.back() != '\n')
            lines += '\n';
    const std::vector<std::string> components = LinesOf(Obabel(scratch, lines, "smi", "-oinchi"));
    EXPECT_NE(std::find(components.begin(), components.end(), expectedAcid), components.end()) << theirs[0];
    EXPECT_NE(std::find(components.begin(), components.end(), expectedEster), components.end()) << theirs[0];
}

TEST_F(MolfileFromSmiles, DrugLikeSetReadsBack)
{
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/../../../bench/data/smiles_set.smi");
    ASSERT_TRUE(in);
    std::vector<std::string> smiles;
    for (std::string line; std::getline(in, line);)
        if (const std::string text = line.substr(0, line.find_first_of(" \t")); !text.empty())
            smiles.push_back(text);
    ASSERT_EQ(smiles.size(), 247u);
    ExpectReadBack(smiles);
}

}  // namespace

namespace {

TEST_F(MolfileFromSmiles, CrowdedCentresKeepTheirConfigurationsThroughTheLayout)
{
    // Brucine and strychnine (six ring centres in a cage) with stereoisomers whose cage centre
    // the layout once drew inverted, and phosphorus centres: a phosphine oxide, a phosphine with
    // its lone pair, phosphonates, cyclophosphamide, a phosphoramidate beside five carbon
    // centres (sofosbuvir) and both configurations of each, and two stereoisomers of a bridged
    // ketal macrolide (NCI 3360).
    const std::vector<std::string> smiles{
        "COC1=C(C=C2C(=C1)[C@]34CCN5[C@H]3C[C@@H]6[C@@H]7[C@@H]4N2C(=O)C[C@@H]7OCC=C6C5)OC",
        "COC1=C(C=C2C(=C1)[C@]34CCN5[C@H]3C[C@@H]6[C@@H]7[C@H]4N2C(=O)C[C@@H]7OCC=C6C5)OC",
        "COC1=C(C=C2C(=C1)[C@@]34CCN5[C@@H]3C[C@@H]6[C@@H]7[C@H]4N2C(=O)C[C@@H]7OCC=C6C5)OC",
        "C1CN2CC3=CCO[C@H]4CC(=O)N5[C@H]6[C@H]4[C@H]3C[C@H]2[C@@]61C7=CC=CC=C75",
        "C1CN2CC3=CCO[C@H]4CC(=O)N5[C@@H]6[C@H]4[C@H]3C[C@H]2[C@@]61C7=CC=CC=C75",
        "C1CN2CC3=CCO[C@H]4CC(=O)N5[C@@H]6[C@H]4[C@H]3C[C@@H]2[C@]61C7=CC=CC=C75",
        "CC(C)OC(=O)[C@H](C)N[P@](=O)(OC[C@@H]1[C@H]([C@@](C)([C@@H](O1)N2C=CC(=O)NC2=O)F)O)OC3=CC=CC=C3",
        "CC(C)OC(=O)[C@H](C)N[P@@](=O)(OC[C@@H]1[C@H]([C@@](C)([C@@H](O1)N2C=CC(=O)NC2=O)F)O)OC3=CC=CC=C3",
        "C[P@@](=O)(OC)c1ccccc1",
        "C[P@@](CC)c1ccccc1",
        "C[P@](=O)(OC)c1ccccc1",
        "C[P@](CC)c1ccccc1",
        "CC[P@@](=O)(OC)Oc1ccc(cc1)[N+](=O)[O-]",
        "ClCCN(CCCl)[P@]1(=O)NCCCO1",
        "CC(C)O[P@@](C)(=O)F",
        "C[P@@](=S)(Oc1ccccc1)N",
        // A bridgehead that the layout draws as a T (its ring neighbours in line through it): a
        // wedge on the stem shows no configuration to other readers, so it goes on a ring bond.
        "CNC(=O)[C@@H](C)[C@H]1C(=O)/C(=C(O)/C=C/C(C)=C\\[C@@H](C)[C@H]2O[C@@]3(C)O[C@@H](C=C[C@@]34CO4)[C@H]2C)C(=O)"
        "N1[C@H]1CC[C@H](O)[C@@H](C)O1",
        "CNC(=O)[C@H](C)[C@H]1C(=O)/C(=C(O)\\C=C\\C(C)=C/[C@H](C)[C@H]2O[C@]3(C)O[C@@H](C=C[C@@]34CO4)[C@H]2C)C(=O)"
        "N1[C@@H]1CC[C@H](O)[C@@H](C)O1",
    };
    ExpectReadBack(smiles);
}

}  // namespace

namespace {

// A measuring run over many stereoisomers, skipped unless TOLVARINE_STEREO_SWEEP names a file of
// "SMILES name" lines (tools/fixtures/make_nci_stereoisomers.py writes the NCI set's): each is
// written as a molfile in both versions, read back by our reader and by obabel, and every reading
// that misses the InChI of the SMILES is listed with a count per version and reader.
TEST_F(MolfileFromSmiles, StereoisomerSweep)
{
    const char* path = std::getenv("TOLVARINE_STEREO_SWEEP");
    if (path == nullptr || *path == '\0')
        GTEST_SKIP() << "TOLVARINE_STEREO_SWEEP names no file";
    RequireObabel();
    ASSERT_TRUE(ffTreeLayoutInstalled());
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::vector<std::string> smiles, names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t gap = line.find_first_of(" \t");
        smiles.push_back(line.substr(0, gap));
        names.push_back(gap == std::string::npos ? std::to_string(smiles.size()) : line.substr(gap + 1));
    }
    // The files our reader misses, as one SD file, when TOLVARINE_STEREO_SWEEP_FAILED names it.
    const char* failedPath = std::getenv("TOLVARINE_STEREO_SWEEP_FAILED");
    std::ofstream failed;
    if (failedPath != nullptr && *failedPath != '\0')
        failed.open(failedPath);
    std::vector<std::string> expected;
    for (const std::string& text : smiles)
        expected.push_back(GetInChI(LineNotationMol(text, SMILES).MakeDocument().get()));
    for (const MDLConnTabVersion version : {kMDLVersionV2000, kMDLVersionV3000}) {
        const char* name = version == kMDLVersionV3000 ? "V3000" : "V2000";
        int oursFailed = 0, theirsFailed = 0;
        std::string joined;
        for (std::size_t i = 0; i < smiles.size(); ++i) {
            const std::unique_ptr<ZVXDocument> tree = LineNotationMol(smiles[i], SMILES).MakeDocument();
            MDLMolFile molfile(tree.get());
            molfile.SetVersion(version);
            std::string written = molfile.str(0x5F);
            written = names[i] + written.substr(written.find('\n'));
            if (const std::string ours = InChIOfText(written); ours != expected[i]) {
                ++oursFailed;
                if (failed)
                    failed << written << "$$$$\n";
                ADD_FAILURE() << name << " ours " << names[i] << " " << smiles[i] << "\n  want " << expected[i]
                              << "\n  got  " << ours;
            }
            joined += written + "$$$$\n";
        }
        // obabel writes the record's title after each InChI, so a record it cannot read shifts
        // nothing.
        std::map<std::string, std::string> theirs;
        for (const std::string& line : LinesOf(Obabel(scratch, joined, "sdf", "-oinchi -xt")))
            if (const std::size_t gap = line.find_first_of(" \t"); gap != std::string::npos)
                theirs[line.substr(gap + 1)] = line.substr(0, gap);
        for (std::size_t i = 0; i < smiles.size(); ++i)
            if (theirs[names[i]] != expected[i]) {
                ++theirsFailed;
                ADD_FAILURE() << name << " obabel " << names[i] << " " << smiles[i] << "\n  want " << expected[i]
                              << "\n  got  " << theirs[names[i]];
            }
        std::cout << name << ": " << smiles.size() << " molecules, our reader misses " << oursFailed
                  << ", obabel misses " << theirsFailed << "\n";
    }
}

}  // namespace
