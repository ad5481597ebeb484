// InChI and InChIKey of exchange trees, and the library input built from them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXBracketedGroup.h"
#include "ZVXDocument.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffLineNotation.h"
#include "ffMDL.h"
#include "ffUtils.h"
#include "ffWriteInChI.h"
#include "qkPeriodicTable.h"

namespace {

// Checks the InChI and InChIKey made from document trees, the atom records handed to the InChI
// library, and the messages given when a tree can't be expressed. Trees come either from SMILES
// through FromSMILES or from nodes and bonds that a test puts on the page from NewPage. Where the
// final text would hide a detail, a test builds an InChIData from the tree and looks at its atoms
// directly. Refusals arrive as ffTextError, which InChIOf and Refusal turn into plain strings that
// can be compared.
class InChIWriting : public WithDefaultElementTable {
protected:
    static std::unique_ptr<ZVXObject> FromSMILES(const std::string& text)
    {
        const LineNotationMol mol(text, SMILES);
        // MakeDocument hands over a raw pointer, which is taken into a unique_ptr at once so that
        // the caller owns the tree.
        return std::unique_ptr<ZVXObject>(mol.MakeDocument());
    }

    // An empty document with one page, filled by the test.
    ZVXPage* NewPage()
    {
        // Replacing the document destroys the previous tree, so pages, nodes and bonds from an
        // earlier call must not be used afterwards.
        document = std::make_unique<ZVXDocument>(0);
        auto* page = document->AddChild(std::make_unique<ZVXPage>(1));
        return page;
    }
    static ZVXNode* AddNode(ZVXObject* parent, std::int32_t id, int element)
    {
        auto* node = parent->AddChild(std::make_unique<ZVXNode>(id));
        node->Element = static_cast<std::uint16_t>(element);
        return node;
    }
    static ZVXBond* AddBond(ZVXObject* parent, std::int32_t id, ZVXNode* begin, ZVXNode* end, std::int32_t order = 1)
    {
        auto* bond = parent->AddChild(std::make_unique<ZVXBond>(id));
        bond->Order = static_cast<ZVXBondOrder>(order);
        bond->Connects(begin, end);
        return bond;
    }
    // The InChI, or the refusal's text.
    static std::string InChIOf(const ZVXObject* tree)
    {
        try {
            return GetInChI(tree);
        } catch (const ffTextError& error) {
            // Returning the message lets one comparison cover both outcomes, and a case that is
            // refused unexpectedly shows the reason in the failure output.
            return error.what();
        }
    }
    static std::string Refusal(const ZVXObject* tree)
    {
        try {
            GetInChI(tree);
        } catch (const ffTextError& error) {
            // The tree has no source lines, so the error must carry -1 and an empty line text
            // instead of a position.
            EXPECT_EQ(error.LineNumber(), -1);
            EXPECT_EQ(error.LineText(), "");
            return error.what();
        }
        // Stands for no exception at all. No expected message reads like this, so a tree that gets
        // through makes the comparison fail.
        return "(accepted)";
    }

    std::unique_ptr<ZVXObject> document;
};

TEST_F(InChIWriting, StructuresFromLineNotation)
{
    struct Case {
        const char* smiles;
        const char* inchi;
        // A null key means that only the InChI is checked for this case.
        const char* key;
    };
    const std::vector<Case> cases = {
        {"C", "InChI=1S/CH4/h1H4", "VNWKTOKETHGBQD-UHFFFAOYSA-N"},
        {"CCO", "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3", "LFQSCWFLJHTTHZ-UHFFFAOYSA-N"},
        {"[13CH4]", "InChI=1S/CH4/h1H4/i1+1", nullptr},
        {"c1ccccc1", "InChI=1S/C6H6/c1-2-4-6-5-3-1/h1-6H", nullptr},
        {"N[C@@H](C)C(=O)O", "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1",
         "QNAYBMKLOCPYGJ-REOHCLBHSA-N"},
        {"C/C=C/C", "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+", nullptr},
        {"C/C=C\\C", "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3-", nullptr},
        {"C[37Cl]", "InChI=1S/CH3Cl/c1-2/h1H3/i2+2", nullptr},
    };
    // The isotope cases show mass shifts, not masses: 13C is one above 12 and gives i1+1, 37Cl is
    // two above 35 and gives i2+2. The two butenes differ only in the direction of one bond mark,
    // which must turn b4-3+ into b4-3-.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smiles);
        const auto tree = FromSMILES(c.smiles);
        EXPECT_EQ(InChIOf(tree.get()), c.inchi);
        if (c.key) {
            EXPECT_EQ(GetInChIKey(tree.get()), c.key);
        }
    }
}

// Pyrrole shows what has to happen: its four carbons pair off into two double bonds and the N-H
// keeps single bonds. The last check goes the other way: five ring carbons that each need a double
// bond can't be paired, since 5 is odd, so the library's own error text is expected.
TEST_F(InChIWriting, AromaticSpellingsGetTheInChIOfTheirKekuleForm)
{
    // The library takes no aromatic bonds around a ring N-H; each aromatic spelling must give
    // what the library itself gives for the Kekule form.
    struct Case {
        const char* aromatic;
        const char* kekule;
        const char* inchi;
    };
    const std::vector<Case> cases = {
        {"c1cc[nH]c1", "C1=CC=CN1", "InChI=1S/C4H5N/c1-2-4-5-3-1/h1-5H"},
        {"Nc1ncnc2[nH]cnc12", "NC1=NC=NC2=C1N=CN2", "InChI=1S/C5H5N5/c6-4-3-5(9-1-7-3)10-2-8-4/h1-2H,(H3,6,7,8,9,10)"},
        {"NCCc1c[nH]cn1", "NCCC1=CNC=N1", "InChI=1S/C5H9N3/c6-2-1-5-3-7-4-8-5/h3-4H,1-2,6H2,(H,7,8)"},
        {"N[C@@H](Cc1c[nH]c2ccccc12)C(=O)O", "N[C@@H](CC1=CNC2=CC=CC=C12)C(=O)O",
         "InChI=1S/C11H12N2O2/c12-9(11(14)15)5-7-6-13-10-4-2-1-3-8(7)10/h1-4,6,9,13H,5,12H2,(H,14,15)/t9-/m0/s1"},
        {"O=c1[nH][nH]c2c(Cl)cccc12", "O=C1NNC2=C(Cl)C=CC=C12",
         "InChI=1S/C7H5ClN2O/c8-5-3-1-2-4-6(5)9-10-7(4)11/h1-3H,(H2,9,10,11)"},
        {"N=c1nn[nH][nH]1", "N=C1N=NNN1", "InChI=1S/CH3N5/c2-1-3-5-6-4-1/h(H3,2,3,4,5,6)"},
        {"O=c1cccc[nH]1", "O=C1C=CC=CN1", "InChI=1S/C5H5NO/c7-5-3-1-2-4-6-5/h1-4H,(H,6,7)"},
        // Odd rings (a blossom for the matching), charges and a system of five rings.
        {"c1ccc2cccc2cc1", "C1=CC=C2C=CC=C2C=C1", "InChI=1S/C10H8/c1-2-5-9-7-4-8-10(9)6-3-1/h1-8H"},
        {"C[n+]1ccccc1", "C[N+]1=CC=CC=C1", "InChI=1S/C6H8N/c1-7-5-3-2-4-6-7/h2-6H,1H3/q+1"},
        {"[O-][n+]1ccccc1", "[O-][N+]1=CC=CC=C1", "InChI=1S/C5H5NO/c7-6-4-2-1-3-5-6/h1-5H"},
        {"c1cc[cH-]c1", "C1=CC=C[CH-]1", "InChI=1S/C5H5/c1-2-4-5-3-1/h1-5H/q-1"},
        {"c1cc2cccc3c4cccc5cccc(c(c1)c23)c54", "C12=CC=CC3=C1C(C4=C5C3=CC=CC5=CC=C4)=CC=C2",
         "InChI=1S/C20H12/c1-5-13-6-2-11-17-18-12-4-8-14-7-3-10-16(20(14)18)15(9-1)19(13)17/h1-12H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aromatic);
        // The Kekule spelling is checked first. If it fails too, the expected text or the general
        // path is at fault and not the handling of aromatic bonds.
        EXPECT_EQ(InChIOf(FromSMILES(c.kekule).get()), c.inchi);
        EXPECT_EQ(InChIOf(FromSMILES(c.aromatic).get()), c.inchi);
    }

    // An aromatic molfile (bond type 4) whose pyrrole nitrogen carries a drawn hydrogen.
    const std::string molfile = "pyrrole\n  test\n\n"
                                "  6  6  0  0  0  0  0  0  0  0999 V2000\n"
                                "    0.0000    1.0000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                "    0.9500    0.3100    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                "    0.5900   -0.8100    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                "   -0.5900   -0.8100    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                "   -0.9500    0.3100    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                "    0.0000    2.0000    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                "  1  2  4  0\n  2  3  4  0\n  3  4  4  0\n  4  5  4  0\n  5  1  4  0\n  1  6  1  0\n"
                                "M  END\n";
    std::istringstream stream(molfile);
    const MDLMolFile read(stream, true, '\n');
    const std::unique_ptr<ZVXObject> tree(read.MakeDocument());
    // The drawn hydrogen must count as the one on nitrogen and not be added again: four on the
    // carbons and one drawn give the five in h1-5H.
    EXPECT_EQ(InChIOf(tree.get()), "InChI=1S/C4H5N/c1-2-4-5-3-1/h1-5H");

    // A system without a Kekule structure stays aromatic, and the library refuses it as before.
    EXPECT_EQ(InChIOf(FromSMILES("c1cccc1").get()),
              "An error was found while generating InChI string: Cannot process aromatic bonds");
}

TEST_F(InChIWriting, LibraryInputOfAtoms)
{
    const auto labelled = FromSMILES("[13CH4]");
    const InChIData isotope(labelled.get());
    ASSERT_EQ(isotope.atoms.size(), 1u);
    EXPECT_STREQ(isotope.atoms[0].elname, "C");
    // The library takes isotopes as 10000 plus the shift from the rounded average mass: 13 - 12 =
    // 1 gives 10001.
    EXPECT_EQ(isotope.atoms[0].isotopic_mass, 10001);

    ZVXPage* page = NewPage();
    ZVXNode* deuterium = AddNode(page, 2, 1);
    deuterium->Isotope = 2;
    deuterium->AddChild(std::make_unique<ZVXText>(3, "D"));
    ZVXNode* indium = AddNode(page, 4, 49);
    indium->position2D.Set({65536, 2 * 65536});
    const InChIData data(document.get());
    ASSERT_EQ(data.atoms.size(), 2u);
    // The symbol D already names the isotope, so the mass field stays 0; setting both would state
    // it twice.
    EXPECT_STREQ(data.atoms[0].elname, "D");
    EXPECT_EQ(data.atoms[0].isotopic_mass, 0);
    // With -1 the library works out the missing hydrogens itself. Indium below gets 0, so none are
    // added to it.
    EXPECT_EQ(data.atoms[0].num_iso_H[0], -1);
    EXPECT_STREQ(data.atoms[1].elname, "In");
    EXPECT_EQ(data.atoms[1].num_iso_H[0], 0);
    EXPECT_DOUBLE_EQ(data.atoms[1].x, 1.0);
    // The drawing's y axis points down and the library's points up, so 2 becomes -2. Coordinates
    // are also divided by 65536.
    EXPECT_DOUBLE_EQ(data.atoms[1].y, -2.0);
    // The count given to the library must match the atom array; the text child of the deuterium is
    // no atom.
    EXPECT_EQ(data.input.num_atoms, 2);
}

TEST_F(InChIWriting, EmptyPageGivesEmptyTexts)
{
    NewPage();
    // GetInChI is called directly here, so a refusal would end the test as an exception instead of
    // being compared as text.
    EXPECT_EQ(GetInChI(document.get()), "");
    EXPECT_EQ(GetInChIKey(document.get()), "");
    // A null tree and a document without a page are treated as empty input too and don't throw.
    EXPECT_EQ(GetInChI(nullptr), "");
    ZVXDocument bare(0);
    EXPECT_EQ(GetInChIKey(&bare), "");
}

TEST_F(InChIWriting, WedgesAndStereoCodes)
{
    // A wedge drawn from its end: the up entry sits on the atom at the narrow end.
    ZVXPage* page = NewPage();
    ZVXNode* c1 = AddNode(page, 2, 6);
    ZVXNode* c2 = AddNode(page, 3, 6);
    ZVXNode* c3 = AddNode(page, 4, 6);
    ZVXNode* c4 = AddNode(page, 5, 6);
    // The bond is drawn from c1 to c2 but is narrow at c2, so the positive code belongs to c2.
    AddBond(page, 10, c1, c2)->Display = kZVXBondDisplay_WedgeEnd;
    AddBond(page, 11, c2, c3)->Display = kZVXBondDisplay_Hash;
    AddBond(page, 12, c3, c4, 2)->Display = kZVXBondDisplay_Wavy;
    {
        const InChIData data(document.get());
        EXPECT_EQ(data.atoms[1].neighbor[0], 0);
        // Each bond is entered at both of its atoms. The sign tells which one has the narrow end:
        // 1 here at c2, and -1 at c1 for the same bond. The hash uses 6 and -6 in the same way.
        EXPECT_EQ(data.atoms[1].bond_stereo[0], 1);
        EXPECT_EQ(data.atoms[0].bond_stereo[0], -1);
        EXPECT_EQ(data.atoms[1].bond_stereo[1], 6);
        EXPECT_EQ(data.atoms[2].bond_stereo[0], -6);
        // A wavy double bond leaves the geometry open and has no narrow end, so both atoms get 3.
        EXPECT_EQ(data.atoms[2].bond_stereo[1], 3);
        EXPECT_EQ(data.atoms[3].bond_stereo[0], 3);
    }
    // A centre with a bond ordering takes its stereo from that, not from wedges.
    c2->Geometry = kZVXAtomGeometry_Tetrahedral;
    // The ordering lists bond ids, not atom ids: 10 and 11 are the two bonds of c2, and zeros fill
    // the two places without a bond.
    c2->BondOrdering = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{10, 11, 0, 0});
    // InChIData is built anew because the earlier one was made before the geometry was set. Both
    // wedge codes at c2 must now be 0, or the centre would be described twice.
    const InChIData data(document.get());
    EXPECT_EQ(data.atoms[1].bond_stereo[0], 0);
    EXPECT_EQ(data.atoms[1].bond_stereo[1], 0);
}

TEST_F(InChIWriting, DativeBonds)
{
    ZVXPage* page = NewPage();
    ZVXNode* iron = AddNode(page, 2, 26);
    ZVXNode* carbon = AddNode(page, 3, 6);
    ZVXNode* sulfur = AddNode(page, 4, 16);
    ZVXNode* oxygen = AddNode(page, 5, 8);
    ZVXNode* nitrogen = AddNode(page, 6, 7);
    ZVXNode* boron = AddNode(page, 7, 5);
    // Three dative bonds with three different results. Atoms keep the order in which they were
    // added, so ids 2 to 7 are atoms 0 to 5.
    AddBond(page, 10, iron, carbon, kZVXBondOrder_Dative);
    AddBond(page, 11, sulfur, oxygen, kZVXBondOrder_Dative);
    AddBond(page, 12, nitrogen, boron, kZVXBondOrder_Dative);
    const InChIData data(document.get());
    // Towards the metal the bond becomes a plain single bond without charges, and the carbon is
    // told to take no added hydrogens.
    EXPECT_EQ(data.atoms[0].bond_type[0], 1);
    EXPECT_EQ(data.atoms[1].num_iso_H[0], 0);
    EXPECT_EQ(data.atoms[0].charge, 0);
    // From sulfur to oxygen the bond is written as a double bond, so no charges are needed.
    EXPECT_EQ(data.atoms[2].bond_type[0], 2);
    EXPECT_EQ(data.atoms[3].charge, 0);
    // Nitrogen and boron get a single bond with the charges split, +1 on the giver and -1 on the
    // taker, which leaves the sum at 0.
    EXPECT_EQ(data.atoms[4].bond_type[0], 1);
    EXPECT_EQ(data.atoms[4].charge, 1);
    EXPECT_EQ(data.atoms[5].charge, -1);
}

TEST_F(InChIWriting, NicknameJoinsItsInnerAtom)
{
    // A methyl nickname on an oxygen: the bond reaches the inner carbon behind the point.
    ZVXPage* page = NewPage();
    auto* outer = page->AddChild(std::make_unique<ZVXFragment>(2));
    ZVXNode* oxygen = AddNode(outer, 3, 8);
    ZVXNode* nickname = AddNode(outer, 4, 6);
    nickname->NodeType = kZVXNodeType_Nickname;
    nickname->position2D.Set({3 * 65536, 0});
    auto* inner = nickname->AddChild(std::make_unique<ZVXFragment>(5));
    ZVXNode* carbon = AddNode(inner, 6, 6);
    ZVXNode* point = AddNode(inner, 7, 6);
    point->NodeType = kZVXNodeType_ExternalConnectionPoint;
    AddBond(inner, 8, carbon, point);
    AddBond(outer, 9, oxygen, nickname);
    nickname->Attachments = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{7});
    const InChIData data(document.get());
    // Of the four nodes two remain: the oxygen and the inner carbon. The nickname is replaced by
    // its contents and the connection point only leads the bond.
    ASSERT_EQ(data.atoms.size(), 2u);
    EXPECT_STREQ(data.atoms[1].elname, "C");
    // The inner carbon has no position set and takes that of the nickname, x = 3.
    EXPECT_DOUBLE_EQ(data.atoms[1].x, 3.0);
    EXPECT_EQ(data.atoms[0].num_bonds, 1);
    EXPECT_EQ(GetInChI(document.get()), "InChI=1S/CH4O/c1-2/h2H,1H3");
}

TEST_F(InChIWriting, MultipleGroupIsSpelledOut)
{
    // (CH2)3 between two chlorines, drawn once with a count of 3.
    ZVXPage* page = NewPage();
    auto* fragment = page->AddChild(std::make_unique<ZVXFragment>(2));
    ZVXNode* left = AddNode(fragment, 3, 17);
    ZVXNode* unit = AddNode(fragment, 4, 6);
    ZVXNode* right = AddNode(fragment, 5, 17);
    left->position2D.Set({0, 0});
    // The three atoms stand at x = 0, 1.5 and 3, so the brackets at 0.5 and 2.5 enclose only the
    // middle one.
    unit->position2D.Set({3 * 65536 / 2, 0});
    right->position2D.Set({3 * 65536, 0});
    AddBond(fragment, 6, left, unit);
    AddBond(fragment, 7, unit, right);
    for (std::int32_t id : {20, 21}) {
        auto* graphic = page->AddChild(std::make_unique<ZVXGraphic>(id));
        const ZVXCoordinate x = id == 20 ? 65536 / 2 : 5 * 65536 / 2;
        // The rectangle is given as top, left, bottom, right: each bracket is 20 units high and a
        // quarter of a unit wide.
        graphic->boundingBox.Set(ZVXRectangle{-10 * 65536, x, 10 * 65536, x + 65536 / 4});
        if (id == 20)
            graphic->BracketUsage = kZVXBracketUsage_MultipleGroup;
    }
    auto* group = page->AddChild(std::make_unique<ZVXBracketedGroup>(8));
    group->BracketUsage = kZVXBracketUsage_MultipleGroup;
    group->RepeatCount = 3;
    // Only the carbon, id 4, is repeated; the chlorines stay outside and appear once.
    group->BracketedObjectIDs = {4};
    for (std::int32_t id : {6, 7}) {
        auto* attachment = group->AddChild(std::make_unique<ZVXBracketAttachment>(id + 30));
        // Ties each bracket to the bond it cuts: bond 6 goes with graphic 20 and bond 7 with
        // graphic 21. The offsets also keep the new ids 36, 37, 16 and 17 apart from those in use.
        attachment->GraphicID = id + 14;
        auto* crossing = attachment->AddChild(std::make_unique<ZVXCrossingBond>(id + 10));
        crossing->BondID = id;
    }
    // One CH2 repeated three times between the two chlorines gives C3H6Cl2. Without the expansion
    // the formula would have a single carbon.
    EXPECT_EQ(GetInChI(document.get()), "InChI=1S/C3H6Cl2/c4-2-1-3-5/h1-3H2");

    // The same tree with another kind of bracket must be refused, since a repeat of that kind has
    // no fixed meaning that could be spelled out.
    group->BracketUsage = kZVXBracketUsage_SRU;
    EXPECT_EQ(Refusal(document.get()), "Only Multiple Group brackets can be expanded");
}

TEST_F(InChIWriting, Refusals)
{
    struct Case {
        const char* what;
        // Adds the offending part to a page that already holds one carbon with id 2, so the
        // builders can look that atom up and must choose other ids.
        std::function<void(ZVXPage*)> build;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"named alternative group",
         [](ZVXPage* page) { page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(50)); },
         "Alternative groups are not supported by InChI"},
        {"element 0", [](ZVXPage* page) { AddNode(page, 50, 0); },
         "Uninterpretable atom labels are not supported by InChI"},
        {"nickname without fragment", [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_Nickname; },
         "Uninterpretable atom labels are not supported by InChI"},
        {"element list", [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_ElementList; },
         "Element lists are not supported by InChI"},
        {"generic nickname", [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_GenericNickname; },
         "Generic Nicknames are not supported by InChI"},
        {"alternative group node",
         [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_AnonymousAlternativeGroup; },
         "Alternative groups are not supported by InChI"},
        {"variable attachment", [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_VariableAttachment; },
         "Multicenter atoms and variable attachment points are not supported by InChI"},
        {"attachment point",
         [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_ExternalConnectionPoint; },
         "Attachment points are not supported by InChI"},
        {"link node", [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_LinkNode; },
         "Link nodes are not supported by InChI"},
        {"formula node", [](ZVXPage* page) { AddNode(page, 50, 6)->NodeType = kZVXNodeType_Formula; },
         "Uninterpretable atom labels are not supported by InChI"},
        {"bond to a missing atom",
         [](ZVXPage* page) {
             auto* bond = page->AddChild(std::make_unique<ZVXBond>(51));
             // The ends are set by id because Connects needs two existing nodes, and there is no
             // node 99.
             bond->B = 2;
             bond->E = 99;
         },
         "Bond to nonexistent atom"},
        {"second bond",
         [](ZVXPage* page) {
             ZVXNode* other = AddNode(page, 50, 6);
             AddBond(page, 51, other, static_cast<ZVXNode*>(page->FindByIDRecursive(2)));
             // The second bond runs the opposite way, so a repeated pair must be noticed whichever
             // atom comes first.
             AddBond(page, 52, static_cast<ZVXNode*>(page->FindByIDRecursive(2)), other);
         },
         "Multiple bonds between two atoms"},
        {"any bond",
         [](ZVXPage* page) {
             AddBond(page, 51, AddNode(page, 50, 6), static_cast<ZVXNode*>(page->FindByIDRecursive(2)), -1);
         },
         "Unrecognized bond type"},
        {"twenty-one bonds",
         [](ZVXPage* page) {
             auto* centre = static_cast<ZVXNode*>(page->FindByIDRecursive(2));
             // One bond more than the 20 that an atom record has room for. The check must come
             // before the neighbour arrays are filled past their end.
             for (int k = 0; k < 21; ++k)
                 AddBond(page, 200 + k, centre, AddNode(page, 100 + k, 1));
         },
         "Atom 'C' has more than 20 bonds"},
        {"too many atoms for the library",
         [](ZVXPage* page) {
             // Together with the starting carbon this makes 1024 atoms. The message starts with
             // the general error text, so this refusal comes from the library and not from the
             // conversion, as does the one for element 105.
             for (int k = 0; k < 1023; ++k)
                 AddNode(page, 100 + k, 6);
         },
         "An error was found while generating InChI string: Too many atoms"},
        {"element the library does not know", [](ZVXPage* page) { AddNode(page, 50, 105); },
         "An error was found while generating InChI string: Unknown element(s): Db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document for each case keeps parts of one refusal from causing the next.
        ZVXPage* page = NewPage();
        AddNode(page, 2, 6);
        c.build(page);
        EXPECT_EQ(Refusal(document.get()), c.message);
    }
}

}  // namespace
