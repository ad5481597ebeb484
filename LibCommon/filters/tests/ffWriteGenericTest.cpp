// Exchange documents written as connection tables, SMD and MSI ChemNote files, and read back.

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
#include "ZVXTextEOL.h"
#include "ffReadGeneric.h"
#include "ffWriteGeneric.h"

namespace {

// Builds small drawings by hand, converts each to a GenericMol and checks the atoms, bonds and
// exact text lines that come out. SetUp makes a document with one page and one fragment; a test
// hangs nodes and bonds on the fragment, sets their drawing properties and then constructs the
// GenericMol from the document. Text from the writers goes through Lines to be compared line by
// line, or through ReadBack to be parsed again in the format it was written in.
class GenericWriting : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        WithDefaultElementTable::SetUp();
        document = std::make_unique<ZVXDocument>(0);
        document->name = ZVXString("mol");
        page = document->AddChild(std::make_unique<ZVXPage>(1));
        fragment = page->AddChild(std::make_unique<ZVXFragment>(2));
    }
    ZVXNode* AddNode(ZVXObject* parent, std::int32_t id, int element, double x, double y = 0)
    {
        auto* node = parent->AddChild(std::make_unique<ZVXNode>(id));
        node->Element = static_cast<std::uint16_t>(element);
        // Coordinates are fixed point with 65536 to the unit, so x = 30 is stored as 1966080.
        node->position2D.Set({static_cast<ZVXCoordinate>(x * 65536), static_cast<ZVXCoordinate>(y * 65536)});
        return node;
    }
    static ZVXBond* AddBond(ZVXObject* parent, std::int32_t id, ZVXNode* begin, ZVXNode* end, int order = 1)
    {
        auto* bond = parent->AddChild(std::make_unique<ZVXBond>(id));
        bond->Order = static_cast<ZVXBondOrder>(order);
        bond->Connects(begin, end);
        return bond;
    }
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> out;
        const std::string& eol = EOLText(kDefaultEOL);
        std::size_t start = 0;
        // Cuts at each line end, so two terminated lines give two entries and no empty third one.
        for (std::size_t end; (end = text.find(eol, start)) != std::string::npos; start = end + eol.size())
            out.push_back(text.substr(start, end - start));
        // After the last cut, start must sit at the end of the text. A last line without its line
        // end would otherwise be dropped unnoticed.
        EXPECT_EQ(start, text.size());
        return out;
    }
    static GenericMol ReadBack(const std::string& text, GenericType type)
    {
        std::istringstream in(text);
        // The reader takes a single character as its line end, so it gets the last character of
        // the line end the writers use.
        return GenericMol(in, type, EOLText(kDefaultEOL).back());
    }

    // Owns the whole tree; page and fragment point into it and are valid only while it lives.
    std::unique_ptr<ZVXDocument> document;
    ZVXPage* page = nullptr;
    ZVXFragment* fragment = nullptr;
};

TEST_F(GenericWriting, CoordinatesInAngstromAroundTheCentre)
{
    ZVXNode* a = AddNode(fragment, 3, 6, 100);
    ZVXNode* b = AddNode(fragment, 4, 6, 130);
    AddBond(fragment, 5, a, b);
    {
        // Without a bond length the points stay as they are.
        const auto lines = Lines(GenericMol(document.get()).AsConnTab());
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], "mol");
        EXPECT_EQ(lines[1], "2 1");
        // The signs on the zeros are part of the expected text: a writer printing 0.0000 would
        // fail here although the position is the same.
        EXPECT_EQ(lines[2], "  100.0000   -0.0000   -0.0000 C");
    }
    // With a bond length of 30 the points move to their centre and are scaled. The centre of 100
    // and 130 is 115, so the atoms lie at -15 and +15, and the expected 0.7615 makes the bond
    // 1.523 long.
    document->settings.bondLength.Set(30 * 65536);
    const auto lines = Lines(GenericMol(document.get()).AsConnTab());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "   -0.7615   -0.0000   -0.0000 C");
    EXPECT_EQ(lines[3], "    0.7615   -0.0000   -0.0000 C");
    EXPECT_EQ(lines[4], "1 2  1  1");
}

TEST_F(GenericWriting, SymbolsLabelsAndMarkedHydrogens)
{
    ZVXNode* methyl = AddNode(fragment, 3, 6, 0);
    methyl->AddChild(std::make_unique<ZVXText>(30, "CH3"));
    ZVXNode* r = AddNode(fragment, 4, 6, 30);
    r->NodeType = kZVXNodeType_GenericNickname;
    r->AddChild(std::make_unique<ZVXText>(31, "R"));
    // A fusion carbon with three bonds and a hashed hydrogen mark.
    ZVXNode* fusion = AddNode(fragment, 5, 6, 60);
    fusion->hydrogenMark = ZVXNode::kZVXProp_Node_HDash;
    ZVXNode* o = AddNode(fragment, 6, 8, 60, 30);
    o->Charge = -1 * ZVXNode::kChargeUnit;
    AddBond(fragment, 10, methyl, r);
    AddBond(fragment, 11, r, fusion);
    AddBond(fragment, 12, fusion, o);
    AddBond(fragment, 13, fusion, AddNode(fragment, 7, 6, 90));
    const GenericMol mol(document.get());
    // Four of the six atoms come from nodes 3 to 6 and one from node 7; the sixth is the hydrogen
    // made from the mark. It follows its carbon directly as atom 4, which moves the oxygen to 5.
    ASSERT_EQ(mol.atoms.size(), 6u);
    EXPECT_EQ(mol.Atom(1).symbol, "C");
    // The CH3 label says no more than the carbon itself and is dropped, while the R below keeps
    // its label beside the symbol C.
    EXPECT_EQ(mol.Atom(1).label, "");
    EXPECT_EQ(mol.Atom(2).symbol, "C");
    EXPECT_EQ(mol.Atom(2).label, "R");
    // The marked hydrogen is now an atom of its own, so the carbon must not count it a second
    // time.
    EXPECT_EQ(mol.Atom(3).hydrogens, 0);
    EXPECT_EQ(mol.Atom(4).symbol, "H");
    EXPECT_EQ(mol.Atom(5).charge, -1);
    ASSERT_EQ(mol.bonds.size(), 5u);
    // The bond to the added hydrogen comes before the four drawn ones and starts at the carbon,
    // which puts the narrow end of the hash there.
    EXPECT_EQ(mol.Bond(1).atom1, 3);
    EXPECT_EQ(mol.Bond(1).atom2, 4);
    EXPECT_EQ(mol.Bond(1).display, kZVXBondDisplay_WedgedHashBegin);
    // The hydrogen sits in the widest gap, across from the oxygen (y grows downwards here).
    EXPECT_NEAR(mol.Atom(4).x, 60.0, 1e-6);
    EXPECT_NEAR(mol.Atom(4).y, -30.0, 1e-6);
    // Atoms and bonds are numbered from 1. A number outside the range gives a blank entry, not a
    // failure.
    EXPECT_EQ(mol.Atom(99).number, 0);
    EXPECT_EQ(mol.Bond(0).position, -1);
}

TEST_F(GenericWriting, NicknameWrittenAsItsInnerAtoms)
{
    ZVXNode* oxygen = AddNode(fragment, 3, 8, 0);
    ZVXNode* nickname = AddNode(fragment, 4, 6, 30);
    nickname->NodeType = kZVXNodeType_Nickname;
    auto* inner = nickname->AddChild(std::make_unique<ZVXFragment>(5));
    auto* carbon = inner->AddChild(std::make_unique<ZVXNode>(6));
    ZVXNode* point = AddNode(inner, 7, 6, 0);
    point->NodeType = kZVXNodeType_ExternalConnectionPoint;
    AddBond(inner, 8, carbon, point);
    AddBond(fragment, 9, oxygen, nickname);
    // Attachments names the connection point by its id, 7. The outer bond ends at the nickname and
    // is led through this point to the inner carbon.
    nickname->Attachments = std::make_unique<std::vector<std::int32_t>>(std::vector<std::int32_t>{7});
    const GenericMol mol(document.get());
    ASSERT_EQ(mol.atoms.size(), 2u);
    // The inner carbon was given no position of its own; it appears where the nickname stands.
    EXPECT_DOUBLE_EQ(mol.Atom(2).x, 30.0);
    // Only the outer bond is left: the point is not written as an atom, so the bond leading to it
    // goes too.
    ASSERT_EQ(mol.bonds.size(), 1u);
    EXPECT_EQ(mol.Bond(1).atom1, 1);
    EXPECT_EQ(mol.Bond(1).atom2, 2);
}

TEST_F(GenericWriting, WedgesIsotopesAndFixedLines)
{
    ZVXNode* carbon = AddNode(fragment, 3, 6, 0, -2);
    carbon->Isotope = 13;
    ZVXNode* deuterium = AddNode(fragment, 4, 1, 30);
    deuterium->Isotope = 2;
    AddBond(fragment, 5, carbon, deuterium)->Display = kZVXBondDisplay_WedgeEnd;
    const GenericMol mol(document.get());

    const auto ct = Lines(mol.AsConnTab());
    // The last column follows the bond display: 1 for the plain bond in the first test, 8 for this
    // wedge. The atoms keep their drawn order.
    EXPECT_EQ(ct.back(), "1 2  1  8");

    qkDateTimeRec when;
    when.year = 2024;
    when.month = 3;
    when.day = 5;
    when.hour = 9;
    when.minute = 7;
    when.second = 3;
    // Passing a fixed time makes the >DTCR line predictable.
    const auto smd = Lines(mol.AsSMD(&when));
    ASSERT_EQ(smd.size(), 11u);
    EXPECT_EQ(smd[0], ">STRT mol");
    EXPECT_EQ(smd[1], ">DTCR Zelvane        0 05-MAR-24 09:07:03");
    // The count covers the lines of the block: one header, two atoms and one bond make 4. The >CO
    // block likewise has a header and two points, 3 lines.
    EXPECT_EQ(smd[2], ">CT                  4");
    EXPECT_EQ(smd[3], "2 1 (A2,5I2) (2I4,4I2)");
    EXPECT_EQ(smd[4], "C  3 0 0 0 1");
    EXPECT_EQ(smd[5], "H  0 0 0 0 1");
    // The wedge is narrow at its end atom, so here the bond is written from atom 2 to atom 1,
    // unlike in the connection table.
    EXPECT_EQ(smd[6], "   2   1 1 1");
    EXPECT_EQ(smd[7], ">CO   Points         3");
    EXPECT_EQ(smd[8], "4 (2I8)");
    // Coordinates are whole numbers scaled by 10000 with y turned over: y = -2 becomes 20000.
    EXPECT_EQ(smd[9], "       0   20000       0");

    const auto note = Lines(mol.AsChemNote());
    ASSERT_EQ(note.size(), 43u);
    EXPECT_EQ(note[1], "ChemNote molecule file created by QK Zelvane\xA8");
    EXPECT_EQ(note[8], "mol");
    EXPECT_EQ(note[29], "1 C 255 0 -199 0 -2 0 0 0.0 0 0 13 0 0 0 0 C 0 -1 0 0 0 0 0 0 [C]");
    EXPECT_EQ(note[33], "1 4 2 1 0 0.000 0 0 0 0 [S]");
    EXPECT_EQ(note.back(), "* End of File");
}

TEST_F(GenericWriting, ReadsBackInEveryFormat)
{
    document->settings.bondLength.Set(30 * 65536);
    ZVXNode* n = AddNode(fragment, 3, 7, 0);
    n->Charge = ZVXNode::kChargeUnit;
    ZVXNode* c = AddNode(fragment, 4, 6, 30);
    ZVXNode* o = AddNode(fragment, 5, 8, 60, 15);
    AddBond(fragment, 6, n, c)->Display = kZVXBondDisplay_WedgeBegin;
    AddBond(fragment, 7, c, o, 2);
    const GenericMol written(document.get());
    for (GenericType type : {kGenericConnTab, kGenericSMD, kGenericChemNote}) {
        SCOPED_TRACE(type);
        const std::string text = type == kGenericConnTab ? written.AsConnTab()
            : type == kGenericSMD                        ? written.AsSMD()
                                                         : written.AsChemNote();
        const GenericMol read = ReadBack(text, type);
        ASSERT_EQ(read.atoms.size(), 3u);
        ASSERT_EQ(read.bonds.size(), 2u);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(read.Atom(i).symbol, written.Atom(i).symbol);
            EXPECT_EQ(read.Atom(i).charge, written.Atom(i).charge);
            // Written coordinates are rounded to the digits each format holds, so they are
            // compared with a tolerance while symbols and charges must match exactly.
            EXPECT_NEAR(read.Atom(i).x, written.Atom(i).x, 0.01);
        }
        EXPECT_EQ(read.Bond(1).display, kZVXBondDisplay_WedgeBegin);
        EXPECT_EQ(read.Bond(2).order, kZVXBondOrder_Double);
    }
}

}  // namespace
