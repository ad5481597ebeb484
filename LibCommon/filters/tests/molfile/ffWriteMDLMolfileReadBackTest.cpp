// Molfiles that readers take as meant: aromatic rings written as Kekule structures (bond type 4
// is a query bond to them) and the valence written where the format's default valences would
// give an atom other hydrogens than it has. Judged by our reader and by obabel.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ffLineNotation.h"
#include "ffMDL.h"
#include "ffMDLInteropKit.h"
#include "ffObabelKit.h"
#include "ffTreeLayout.h"
#include "ffUtils.h"
#include "ffWriteInChI.h"

namespace {

using namespace obabeltest;
using namespace mdlinterop;

// Every node of the tree below the object, contracted labels included.
void Nodes(ZVXObject* object, std::vector<ZVXNode*>& nodes)
{
    for (const auto& [tag, child] : object->Children()) {
        if (auto* node = dynamic_cast<ZVXNode*>(child))
            nodes.push_back(node);
        Nodes(child, nodes);
    }
}

// The tree of a SMILES with its atoms placed along a line: written as drawn, without a layout.
std::unique_ptr<ZVXDocument> PlacedTree(const std::string& smiles)
{
    std::unique_ptr<ZVXDocument> tree = LineNotationMol(smiles, SMILES).MakeDocument();
    std::vector<ZVXNode*> nodes;
    Nodes(tree.get(), nodes);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->position2D.Set({static_cast<ZVXCoordinate>(i * 30 * 65536), 0});
    return tree;
}

std::string Text(const ZVXObject* tree, MDLConnTabVersion version)
{
    MDLMolFile molfile(tree);
    molfile.SetVersion(version);
    return molfile.str(0x5F);
}

MDLMolFile WriteMDLMolfileReadBackRead(const std::string& text)
{
    std::istringstream stream(text);
    return MDLMolFile(stream, true, '\n');
}

class ReadBack : public WithDefaultElementTable {
protected:
    // Our reader and obabel read the V2000 and V3000 texts of each tree to its InChI.
    void ExpectReadersAgree(const std::vector<std::string>& smiles)
    {
        RequireObabel();
        const std::vector<bool> readsV3000 = ObabelReadsItsV3000(scratch, smiles);
        for (const MDLConnTabVersion version : {kMDLVersionV2000, kMDLVersionV3000}) {
            std::string joined;
            std::vector<std::string> expected;
            for (const std::string& text : smiles) {
                const std::unique_ptr<ZVXDocument> tree = PlacedTree(text);
                expected.push_back(GetInChI(tree.get()));
                const std::string written = Text(tree.get(), version);
                EXPECT_EQ(InChIOf(WriteMDLMolfileReadBackRead(written)), expected.back()) << text << "\n" << written;
                joined += written + "$$$$\n";
            }
            const std::vector<std::string> theirs = LinesOf(Obabel(scratch, joined, "sdf", "-oinchi"));
            ASSERT_EQ(theirs.size(), smiles.size());
            for (std::size_t i = 0; i < smiles.size(); ++i)
                if (version == kMDLVersionV2000 || readsV3000[i]) {
                    EXPECT_EQ(theirs[i], expected[i])
                        << smiles[i] << " V" << (version == kMDLVersionV3000 ? 3000 : 2000);
                }
        }
    }
    Scratch scratch;
};

TEST_F(ReadBack, AromaticRingsAreWrittenAsKekuleStructures)
{
    // Hydrogens on ring nitrogens, fused rings, charged and exocyclic double bonds.
    const std::vector<std::string> smiles{"N=c1[nH]cc([N+](=O)[O-])s1",
                                          "c1ccc2[nH]ccc2c1",
                                          "Cn1cnc2c1c(=O)n(C)c(=O)n2C",
                                          "c1ccc2ccccc2c1",
                                          "Oc1ccc[n+]([O-])c1",
                                          "c1cc[nH]c1",
                                          "o1cccc1"};
    for (const std::string& text : smiles) {
        const MDLMolFile written(PlacedTree(text).get());
        for (const MDLConnTabBond& bond : written.bonds)
            EXPECT_NE(bond.type, 4) << text;
    }
    ExpectReadersAgree(smiles);
}

TEST_F(ReadBack, QueryAndUnmatchableAromaticBondsStayAromatic)
{
    // A ring with an element list is a query; five carbons have no Kekule structure.
    std::unique_ptr<ZVXDocument> query = PlacedTree("c1ccccc1");
    std::vector<ZVXNode*> nodes;
    Nodes(query.get(), nodes);
    ASSERT_EQ(nodes.size(), 6u);
    nodes[0]->NodeType = kZVXNodeType_ElementList;
    nodes[0]->ElementList = std::make_unique<std::vector<std::int16_t>>(std::vector<std::int16_t>{6, 7});
    const std::unique_ptr<ZVXDocument> odd = PlacedTree("c1cccc1");
    for (const auto& [tree, count] : {std::pair{query.get(), 6u}, std::pair{odd.get(), 5u}}) {
        const MDLMolFile written(tree);
        ASSERT_EQ(written.bonds.size(), count);
        for (const MDLConnTabBond& bond : written.bonds)
            EXPECT_EQ(bond.type, 4);
    }
}

TEST_F(ReadBack, UnusualValencesAreWritten)
{
    // Atoms the default valences would give a hydrogen (or more) that they do not have; the
    // ordinary atoms beside them keep the default. The adamantyl radical (C10H15) would gain one.
    struct WriteMDLMolfileReadBackCase {
        const char* smiles;
        int atom;  // 1-based
        int valence;
    };
    for (const WriteMDLMolfileReadBackCase& c :
         {WriteMDLMolfileReadBackCase{"NC[S](=O)=O", 3, 5}, WriteMDLMolfileReadBackCase{"c1ccc(cc1)[I]c1ccccc1", 7, 2},
          WriteMDLMolfileReadBackCase{"Cl[I]Cl", 2, 2}, WriteMDLMolfileReadBackCase{"F[P](F)(F)(F)(F)F", 2, 6},
          WriteMDLMolfileReadBackCase{"I[I]I", 2, 2}, WriteMDLMolfileReadBackCase{"[CH3]", 1, 3},
          WriteMDLMolfileReadBackCase{"[Se]", 1, 15}}) {
        const MDLMolFile written(PlacedTree(c.smiles).get());
        for (const MDLConnTabAtom& atom : written.atoms)
            EXPECT_EQ(atom.valence, atom.number == c.atom ? c.valence : 0) << c.smiles << " atom " << atom.number;
    }
    ExpectReadersAgree({"NC[S](=O)=O", "c1ccc(cc1)[I]c1ccccc1", "Cl[I]Cl", "F[P](F)(F)(F)(F)F", "I[I]I",
                        "CC(C)(C)c1ccc(cc1)[I]c1ccc(cc1)C(C)(C)C", "[CH3]", "[C]12CC3CC(CC(C3)C1)C2"});
}

TEST_F(ReadBack, StructureWithoutCoordinatesNeedsTheLayout)
{
    // This program installs no layout: a single atom is written, two atoms drawn nowhere are
    // refused rather than written without their configuration.
    ASSERT_FALSE(ffTreeLayoutInstalled());
    EXPECT_NO_THROW(MDLMolFile(LineNotationMol("[Na+]", SMILES).MakeDocument().get()));
    EXPECT_THROW(MDLMolFile(LineNotationMol("C[C@H](N)O", SMILES).MakeDocument().get()), ffTextError);

    int calls = 0;
    const ffTreeLayout previous = ffInstallTreeLayout([&](const ZVXDocument& tree) {
        ++calls;
        std::unique_ptr<ZVXDocument> copy = ZVXClone(tree);
        std::vector<ZVXNode*> nodes;
        Nodes(copy.get(), nodes);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->position2D.Set({static_cast<ZVXCoordinate>(i * 30 * 65536), 0});
        return copy;
    });
    const MDLMolFile laid(LineNotationMol("CCO", SMILES).MakeDocument().get());
    const MDLMolFile drawn(PlacedTree("CCO").get());
    ffInstallTreeLayout(previous);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(laid.atoms.size(), 3u);
    EXPECT_NE(laid.atoms[0].x, laid.atoms[2].x);
}

}  // namespace
