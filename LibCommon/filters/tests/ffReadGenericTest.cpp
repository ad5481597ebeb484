// Connection tables, SMD and MSI ChemNote files read into GenericMol and exchange documents.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffReadGeneric.h"
#include "qkPeriodicTable.h"

namespace {

class GenericReading : public WithDefaultElementTable {
protected:
    static GenericMol Read(const std::string& text, GenericType type)
    {
        std::istringstream in(text);
        return GenericMol(in, type, '\n');
    }
    // The error text and line number of a read that must fail.
    static std::pair<std::string, int> Failure(const std::string& text, GenericType type)
    {
        try {
            Read(text, type);
        } catch (const ffTextError& error) {
            return {error.what(), error.LineNumber()};
        }
        return {"(read)", 0};
    }
    // An atom line in the connection table's fixed columns.
    static std::string CtAtom(double x, double y, double z, const std::string& text)
    {
        char line[64];
        std::snprintf(line, sizeof line, "%10.4f%10.4f%10.4f ", x, y, z);
        return line + text + "\n";
    }
    static std::string CtFile(const std::vector<std::string>& atoms, const std::vector<std::string>& bonds)
    {
        std::string text = "title\n" + std::to_string(atoms.size()) + " " + std::to_string(bonds.size()) + "\n";
        for (const std::string& atom : atoms)
            text += atom;
        for (const std::string& bond : bonds)
            text += bond + "\n";
        return text;
    }
    static std::vector<const ZVXNode*> Nodes(const ZVXObject& document)
    {
        std::vector<const ZVXNode*> out;
        for (const auto& [tag, page] : document.Children())
            for (const auto& [childTag, child] : page->Children())
                if (auto* node = dynamic_cast<const ZVXNode*>(child))
                    out.push_back(node);
        return out;
    }
    static std::vector<const ZVXBond*> Bonds(const ZVXObject& document)
    {
        std::vector<const ZVXBond*> out;
        for (const auto& [tag, page] : document.Children())
            for (const auto& [childTag, child] : page->Children())
                if (auto* bond = dynamic_cast<const ZVXBond*>(child))
                    out.push_back(bond);
        return out;
    }
};

TEST_F(GenericReading, ConnectionTableAtoms)
{
    const GenericMol mol = Read(CtFile({CtAtom(1, -2, 0, "N+"), CtAtom(0, 0, 0, "O--"), CtAtom(0, 0, 0, "Me"),
                                        CtAtom(0, 0, 0, "C "), "1.0 2.0 0.0 S\n", CtAtom(0, 0, 0, "D")},
                                       {}),
                                kGenericConnTab);
    EXPECT_EQ(mol.name, "title");
    ASSERT_EQ(mol.atoms.size(), 6u);
    EXPECT_EQ(mol.atoms[0].symbol, "N");
    EXPECT_EQ(mol.atoms[0].charge, 1);
    EXPECT_DOUBLE_EQ(mol.atoms[0].x, 1.0);
    EXPECT_DOUBLE_EQ(mol.atoms[0].y, 2.0);
    EXPECT_EQ(mol.atoms[1].symbol, "O");
    EXPECT_EQ(mol.atoms[1].charge, -2);
    EXPECT_EQ(mol.atoms[2].symbol, "C");
    EXPECT_EQ(mol.atoms[2].label, "Me");
    EXPECT_EQ(mol.atoms[3].label, "C ");
    EXPECT_EQ(mol.atoms[4].symbol, "S");
    EXPECT_DOUBLE_EQ(mol.atoms[4].y, -2.0);
    EXPECT_EQ(mol.atoms[5].isotope, 2);

    const std::unique_ptr<ZVXObject> document(mol.MakeDocument());
    const auto nodes = Nodes(*document);
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(nodes[0]->Charge, 1 << 24);
    EXPECT_EQ(nodes[2]->Element, 6);
    ASSERT_EQ(nodes[2]->Children().size(), 1u);
    EXPECT_EQ(nodes[5]->Element, 1);
    EXPECT_EQ(nodes[5]->Isotope, 2);
    EXPECT_EQ(nodes[5]->NumHydrogens, ZVXNode::kNoHydrogenCount);
}

TEST_F(GenericReading, ConnectionTableBonds)
{
    struct Case {
        const char* line;
        int atom1, atom2, order, display, display2;
        int doublePosition;
    };
    const std::vector<Case> cases = {
        {"1 2 1 0", 1, 2, 1, 0, 0, 0},
        {"1 2 1 8", 1, 2, 1, kZVXBondDisplay_WedgeEnd, 0, 0},
        {"1 2 1 13", 2, 1, kZVXBondOrder_Dative, 0, 0, 0},
        {"1 2 1 14", 1, 2, kZVXBondOrder_Any, 0, 0, 0},
        {"1 2 2 0", 1, 2, 2, 0, 0, 1},
        {"1 2 2 9", 1, 2, 2, 0, 0, 258},
        {"1 2 2 4", 1, 2, 2, 0, kZVXBondDisplay_Dash, 1},
        {"1 2 2 64", 1, 2, 128, kZVXBondDisplay_Dash, 0, 1},
        {"1 2 3 0", 1, 2, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const GenericMol mol = Read(CtFile({CtAtom(0, 0, 0, "C"), CtAtom(1.5, 0, 0, "C")}, {c.line}), kGenericConnTab);
        const std::unique_ptr<ZVXObject> document(mol.MakeDocument());
        const auto nodes = Nodes(*document);
        const auto bonds = Bonds(*document);
        ASSERT_EQ(bonds.size(), 1u);
        EXPECT_EQ(bonds[0]->beginNode, nodes[static_cast<std::size_t>(c.atom1 - 1)]);
        EXPECT_EQ(bonds[0]->endNode, nodes[static_cast<std::size_t>(c.atom2 - 1)]);
        EXPECT_EQ(bonds[0]->Order, c.order);
        EXPECT_EQ(bonds[0]->Display, c.display);
        EXPECT_EQ(bonds[0]->Display2, c.display2);
        EXPECT_EQ(bonds[0]->DoublePosition, c.doublePosition);
    }
}

TEST_F(GenericReading, MalformedInput)
{
    const std::string eof = "Unexpected end of file.";
    const std::string counts = "Number of atoms or bonds must be at least 1 but less than 10000.";
    const std::string range = "Atom number in bond record is out of range.";
    struct Case {
        std::string text;
        GenericType type;
        std::string message;
        int line;
    };
    const std::string twoAtoms = "t\n2 1\n" + CtAtom(0, 0, 0, "C") + CtAtom(1, 0, 0, "C");
    const std::vector<Case> cases = {
        {"title only\n", kGenericConnTab, eof, 1},
        {"t\n1 0\n    \n", kGenericConnTab, eof, 3},
        {twoAtoms, kGenericConnTab, eof, 4},
        {"t\n10000 0\n", kGenericConnTab, counts, 2},
        {"t\n-1 0\n", kGenericConnTab, counts, 2},
        {"t\n9999 0\n", kGenericConnTab, eof, 3},
        {twoAtoms + "1 1 1 0\n", kGenericConnTab, range, 5},
        {twoAtoms + "1 3 1 0\n", kGenericConnTab, range, 5},
        {"! Polygen\nno atoms here\n", kGenericChemNote, eof, 2},
        {">STRT x\n>CT 1\n2 1\nC\nC\n1 3 1 0\n", kGenericSMD, range, 6},
        {">STRT x\n>CT 1\n1 0\nC\n>CO 1\n-1\n1 1\n", kGenericSMD, "Coordinate exponent must lie between 0 and 9.", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [message, line] = Failure(c.text, c.type);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(line, c.line);
    }
    EXPECT_TRUE(Read("t\n0 0\n", kGenericConnTab).atoms.empty());
}

TEST_F(GenericReading, SMDRecords)
{
    const std::string record = ">STRT name\n>CT x\n2 1\nC  3 0 0 1 1\nO\n1 2 1 6\n>CO 1\n4\n12345 -20000 0\n0 0\n"
                               ">LB 1\nheader\n1:Me\n5:ignored\n>DTCR\nsomething\n";
    const GenericMol mol = Read("first line\n" + record + record, kGenericSMD);
    ASSERT_EQ(mol.atoms.size(), 4u);
    const GenericAtom& carbon = mol.atoms[0];
    EXPECT_EQ(carbon.hydrogens, 3);
    EXPECT_EQ(carbon.radical, 2);
    EXPECT_EQ(carbon.isotope, 13);
    EXPECT_DOUBLE_EQ(carbon.x, 1.2345);
    EXPECT_DOUBLE_EQ(carbon.y, 2.0);
    EXPECT_EQ(carbon.z, 0);
    EXPECT_EQ(carbon.label, "Me");
    EXPECT_EQ(mol.atoms[1].hydrogens, -1);
    ASSERT_EQ(mol.bonds.size(), 2u);
    EXPECT_EQ(mol.bonds[0].display, kZVXBondDisplay_WedgedHashBegin);
    // The second record's bond joins its own atoms.
    EXPECT_EQ(mol.bonds[1].atom1, 3);
    EXPECT_EQ(mol.bonds[1].atom2, 4);
    EXPECT_EQ(mol.atoms[2].label, "Me");

    const GenericMol other = Read(">STRT\n>CT 1\n2 1\nC\nC\n1 2 4 0\n", kGenericSMD);
    ASSERT_EQ(other.bonds.size(), 1u);
    EXPECT_EQ(other.bonds[0].order, 0);
}

TEST_F(GenericReading, ChemNoteAtomsAndBonds)
{
    const std::string text = "! Polygen 133\nheader\n* Atom# Lbl Type x y x y z bits chrg ichrg frag istp\n"
                             "1 C 1 150 200 1.5 2.0 0.7 0 0 0 0 0\n"
                             "2 C 1 150 200 0 0 0 0 0 0 0 0\n"
                             "3 C 1 150 -199 1.5 -2.0 0.5 0 0 0 0 0\n"
                             "4 CH3 1 0 0 0 0 0 0 0 0 0 0\n"
                             "* end of atoms\n* Bond# Type\n1 2 1 2\n2 4 2 3\n3 19 3 4\n4 1 4 4\n* end\n";
    const GenericMol mol = Read(text, kGenericChemNote);
    ASSERT_EQ(mol.atoms.size(), 4u);
    EXPECT_DOUBLE_EQ(mol.atoms[0].z, 0.7);
    EXPECT_DOUBLE_EQ(mol.atoms[1].x, 1.5);
    EXPECT_DOUBLE_EQ(mol.atoms[1].y, 2.0);
    EXPECT_EQ(mol.atoms[1].z, 0);
    EXPECT_DOUBLE_EQ(mol.atoms[2].z, 0.5);
    ASSERT_EQ(mol.bonds.size(), 4u);
    EXPECT_EQ(mol.bondCount, 4);
    EXPECT_EQ(mol.bonds[0].order, 2);
    EXPECT_EQ(mol.bonds[1].display, kZVXBondDisplay_WedgeBegin);
    EXPECT_EQ(mol.bonds[2].display, kZVXBondDisplay_Bold);

    const std::unique_ptr<ZVXObject> document(mol.MakeDocument());
    const auto nodes = Nodes(*document);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[3]->Element, 6);
    EXPECT_TRUE(nodes[3]->Children().empty());
    // The bond from atom 4 to itself is left out.
    EXPECT_EQ(Bonds(*document).size(), 3u);
}

TEST_F(GenericReading, ThirdDimensionAndIds)
{
    // Every z is 0: no node gets a 3D position. One z apart from a zero minimum: only that node.
    // A minimum z that is not 0: every node.
    struct Case {
        double z1, z2;
        bool first3D, second3D;
    };
    for (const Case& c : std::vector<Case>{{0, 0, false, false}, {0, -0.5, false, true}, {-0.5, -0.5, true, true}}) {
        const GenericMol mol =
            Read(CtFile({CtAtom(0, 0, c.z1, "C"), CtAtom(1.523, 0, c.z2, "O")}, {"1 2 1 0"}), kGenericConnTab);
        const std::unique_ptr<ZVXObject> document(mol.MakeDocument());
        const auto nodes = Nodes(*document);
        ASSERT_EQ(nodes.size(), 2u);
        EXPECT_EQ(nodes[0]->position3D.present, c.first3D);
        EXPECT_EQ(nodes[1]->position3D.present, c.second3D);
        // 1.523 becomes one bond length of 30 points.
        EXPECT_EQ(nodes[1]->position2D.value.x - nodes[0]->position2D.value.x, 30 * 65536);
        EXPECT_EQ(nodes[0]->GetID(), 1);
        EXPECT_EQ(nodes[1]->GetID(), 2);
        EXPECT_EQ(Bonds(*document)[0]->GetID(), 3);
        EXPECT_EQ(static_cast<const ZVXDocument*>(document.get())->settings.bondLength.value, 30 * 65536);
    }
}

}  // namespace
