// CML documents, in the attribute and the "builtin" forms, read into exchange documents.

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
#include "ffReadCML.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

// Collects the direct children of parent that are of type T, in the order Children() yields them;
// deeper descendants are not searched. The dynamic_cast does the filtering, so the stored tag
// plays no part and objects of a class derived from T count too. The pointers are borrowed from
// the tree and hold only while its owner lives.
template <class T>
std::vector<T*> ChildrenOf(const ZVXObject* parent)
{
    std::vector<T*> found;
    // A null parent gives an empty list, which lets the helpers below be chained without a check
    // at each step.
    if (parent)
        for (const auto& [tag, child] : parent->Children())
            if (auto* object = dynamic_cast<T*>(child))
                found.push_back(object);
    return found;
}

// Returns the text of the node's first text child. A node with no text child and one whose text is
// empty both come back as an empty string, so a test that must tell them apart has to count the
// ZVXText children itself.
std::string Label(const ZVXNode* node)
{
    const auto texts = ChildrenOf<ZVXText>(node);
    return texts.empty() ? std::string() : texts.front()->text.Text();
}

// Shared steps for the tests: Atoms builds the markup, Read turns it into an object tree, and
// ReadMolecule picks out the first fragment with its nodes and bonds. The expectations then index
// those lists by position, which relies on nodes and bonds coming out in the order the markup
// lists them.
class CMLReading : public WithDefaultElementTable {
protected:
    // The stream and the CMLFile are gone once this returns, so the tests also depend on the
    // finished document not referring back to either. The caller owns the whole tree through the
    // returned pointer. An ffTextError thrown by MakeDocument passes straight through, which the
    // refusal test relies on.
    static std::unique_ptr<ZVXObject> Read(const std::string& text)
    {
        std::istringstream in(text);
        const CMLFile file(in);
        return std::unique_ptr<ZVXObject>(file.MakeDocument());
    }
    // Looks at the first page only, and returns an empty list when there is no page. The fragments
    // belong to the document, so the caller must keep the document in a variable; passing the
    // result of Read directly would leave the pointers dangling after the statement.
    static std::vector<ZVXFragment*> Fragments(const ZVXObject* document)
    {
        const auto pages = ChildrenOf<ZVXPage>(document);
        return pages.empty() ? std::vector<ZVXFragment*>() : ChildrenOf<ZVXFragment>(pages.front());
    }
    // The first molecule's atoms and bonds.
    struct Molecule {
        // Owns what the raw pointers below point into, so they are valid only as long as this
        // member is. Moving a Molecule is harmless, since the tree itself stays where it is on the
        // heap.
        std::unique_ptr<ZVXObject> document;
        ZVXFragment* fragment = nullptr;
        std::vector<ZVXNode*> nodes;
        std::vector<ZVXBond*> bonds;
    };
    static Molecule ReadMolecule(const std::string& text)
    {
        Molecule molecule;
        molecule.document = Read(text);
        const auto fragments = Fragments(molecule.document.get());
        // With no fragment the document is still handed back, fragment stays null and both lists
        // stay empty. That is why the tests assert the list sizes before they index or dereference
        // anything.
        if (fragments.empty())
            return molecule;
        molecule.fragment = fragments.front();
        molecule.nodes = ChildrenOf<ZVXNode>(molecule.fragment);
        molecule.bonds = ChildrenOf<ZVXBond>(molecule.fragment);
        return molecule;
    }
    // Wraps atom and bond markup in a single molecule. The pieces are pasted in as they are,
    // without escaping, and the bondArray element is written even when there are no bonds.
    static std::string Atoms(const std::string& atoms, const std::string& bonds = "")
    {
        return "<molecule><atomArray>" + atoms + "</atomArray><bondArray>" + bonds + "</bondArray></molecule>";
    }
};

TEST_F(CMLReading, TextIdsAreNumberedInSortedOrderAndMadeIdsFollow)
{
    const Molecule m = ReadMolecule(Atoms(R"(<atom id="a1" elementType="C"/><atom id="a2" elementType="O"/>)"
                                          R"(<atom id="a10" elementType="N"/>)",
                                          R"(<bond atomRefs2="a1 a2" order="1"/>)"));
    ASSERT_EQ(m.nodes.size(), 3u);
    // Sorting as text puts "a10" before "a2", so a1, a10 and a2 become 1, 2 and 3. The nodes keep
    // document order, which is why the ids read 1, 3, 2 here.
    EXPECT_EQ(m.nodes[0]->GetID(), 1);
    EXPECT_EQ(m.nodes[1]->GetID(), 3);
    EXPECT_EQ(m.nodes[2]->GetID(), 2);
    // Made ids follow the counter: the fragment first, then the bond.
    EXPECT_EQ(m.fragment->GetID(), 4);
    ASSERT_EQ(m.bonds.size(), 1u);
    EXPECT_EQ(m.bonds[0]->GetID(), 5);
    // Bond ends hold the numbered ids and not positions in the atom list: a2 is the second atom,
    // but its id is 3.
    EXPECT_EQ(m.bonds[0]->B, 1);
    EXPECT_EQ(m.bonds[0]->E, 3);
}

TEST_F(CMLReading, NumericIdsAreKeptAndMadeIdsStartAboveThem)
{
    const Molecule m = ReadMolecule(Atoms(R"(<atom id="1" elementType="C"/><atom id="7" elementType="C"/>)"
                                          R"(<atom id="12" elementType="C"/>)",
                                          R"(<bond atomRefs2="1 7"/><bond atomRefs2="7 12"/>)"));
    ASSERT_EQ(m.nodes.size(), 3u);
    EXPECT_EQ(m.nodes[0]->GetID(), 1);
    EXPECT_EQ(m.nodes[1]->GetID(), 7);
    EXPECT_EQ(m.nodes[2]->GetID(), 12);
    // The fragment would otherwise share id 1 with the first atom.
    EXPECT_EQ(m.fragment->GetID(), 13);
    ASSERT_EQ(m.bonds.size(), 2u);
    EXPECT_EQ(m.bonds[0]->GetID(), 14);
    EXPECT_EQ(m.bonds[1]->GetID(), 15);
}

TEST_F(CMLReading, CoordinatesScaleByTheBondLengthWithYAndZTurned)
{
    // A length of 1.523 in the text becomes 1966080, which is 30 * 65536. The atoms cover 2D only,
    // 3D only, both together, an x2 with no y2, the paired xy2 and xyz3 forms, and values that
    // cannot be converted directly.
    const Molecule m = ReadMolecule(Atoms(
        R"(<atom id="a1" x2="1.523" y2="0"/><atom id="a2" x2="0" y2="1.523"/>)"
        R"(<atom id="a3" x3="1.523" y3="1.523" z3="-1.523"/><atom id="a4" x2="1" y2="2" x3="0" y3="0" z3="1.523"/>)"
        R"(<atom id="a5" x2="1"/><atom id="a6" xy2="1.523 1.523" xyz3="0 0 0"/><atom id="a7" x2="1e300" y2="nan"/>)"));
    ASSERT_EQ(m.nodes.size(), 7u);
    EXPECT_TRUE(m.nodes[0]->position2D.present);
    EXPECT_EQ(m.nodes[0]->position2D.value, (ZVXPoint2D{1966080, 0}));
    EXPECT_FALSE(m.nodes[0]->position3D.present);
    // The sign of y flips, so a y2 of 1.523 becomes -1966080, while x keeps its sign. In 3D both y
    // and z flip, as the next atom shows with a z3 of -1.523 coming out positive.
    EXPECT_EQ(m.nodes[1]->position2D.value, (ZVXPoint2D{0, -1966080}));
    EXPECT_FALSE(m.nodes[2]->position2D.present);
    EXPECT_EQ(m.nodes[2]->position3D.value, (ZVXPoint3D{1966080, -1966080, 1966080}));
    EXPECT_TRUE(m.nodes[3]->position2D.present);
    EXPECT_EQ(m.nodes[3]->position3D.value, (ZVXPoint3D{0, 0, -1966080}));
    // An x2 without a y2 gives no position at all, not one with y taken as 0.
    EXPECT_FALSE(m.nodes[4]->position2D.present);
    EXPECT_EQ(m.nodes[5]->position2D.value, (ZVXPoint2D{1966080, -1966080}));
    EXPECT_TRUE(m.nodes[5]->position3D.present);
    // Values beyond the coordinate range are held at its end; a value that is no number is 0.
    EXPECT_EQ(m.nodes[6]->position2D.value.x, INT32_MAX);
    EXPECT_EQ(m.nodes[6]->position2D.value.y, 0);

    // The document's bond length is the same 1966080 that 1.523 scales to, so a bond of that
    // length in the text is drawn at exactly the document's standard length.
    EXPECT_EQ(dynamic_cast<ZVXDocument*>(m.document.get())->settings.bondLength.value, 30 * 65536);
}

TEST_F(CMLReading, ElementsChargesIsotopesAndHydrogens)
{
    const Molecule m = ReadMolecule(
        Atoms(R"(<atom id="a1" elementType="D"/><atom id="a2" elementType="D" isotope="3"/>)"
              R"(<atom id="a3" elementType="Xx"/><atom id="a4" elementType="R"/>)"
              R"(<atom id="a5" elementType="N" formalCharge="-1" isotope="12.7"/>)"
              R"(<atom id="a6" elementType="O" isotopeNumber="18" hydrogenCount="3"/><atom id="a7" elementType="H"/>)"
              R"(<atom id="a8" elementType="c"/>)",
              R"(<bond atomRefs2="a6 a7"/>)"));
    ASSERT_EQ(m.nodes.size(), 8u);
    // D without an isotope is read as hydrogen with isotope 2. The next atom gives its own
    // isotope, 3, and there D is not turned into hydrogen: it is handled like an unknown symbol, a
    // carbon carrying the label "D", and the given isotope is kept.
    EXPECT_EQ(m.nodes[0]->Element, 1);
    EXPECT_EQ(m.nodes[0]->Isotope, 2);
    EXPECT_EQ(m.nodes[1]->Element, 6);
    EXPECT_EQ(Label(m.nodes[1]), "D");
    EXPECT_EQ(m.nodes[1]->Isotope, 3);
    EXPECT_EQ(m.nodes[2]->NodeType, kZVXNodeType_Element);
    EXPECT_EQ(m.nodes[2]->Element, 6);
    EXPECT_EQ(Label(m.nodes[2]), "Xx");
    // Label reads only the first text, so the count is checked separately to catch a label added
    // twice.
    EXPECT_EQ(ChildrenOf<ZVXText>(m.nodes[2]).size(), 1u);
    EXPECT_EQ(m.nodes[3]->NodeType, kZVXNodeType_GenericNickname);
    EXPECT_EQ(m.nodes[3]->GenericNickname, "R");
    EXPECT_EQ(m.nodes[4]->Element, 7);
    // The charge is stored multiplied by 2^24: -1 * 16777216 = -16777216.
    EXPECT_EQ(m.nodes[4]->Charge, -16777216);
    // A fractional isotope is rounded to the nearest whole number and not cut off: 12.7 gives 13,
    // where truncation would give 12.
    EXPECT_EQ(m.nodes[4]->Isotope, 13);
    EXPECT_EQ(m.nodes[5]->Isotope, 18);
    // Three hydrogens in all, one of them drawn as an atom.
    EXPECT_EQ(m.nodes[5]->NumHydrogens, 2);
    // An atom with no hydrogenCount keeps the "no count" marker, which is different from a count
    // of 0.
    EXPECT_EQ(m.nodes[6]->NumHydrogens, ZVXNode::kNoHydrogenCount);
    // Symbols match with case.
    EXPECT_EQ(Label(m.nodes[7]), "c");
}

TEST_F(CMLReading, LoneCarbonAndAlleneCentreGetLabels)
{
    const Molecule m = ReadMolecule(Atoms(R"(<atom id="a1" elementType="C"/><atom id="a2" elementType="C"/>)"
                                          R"(<atom id="a3" elementType="C"/><atom id="a4" elementType="C"/>)"
                                          R"(<atom id="a5" elementType="C" isotope="13"/>)"
                                          R"(<atom id="a6" elementType="C" hydrogenCount="3"/>)"
                                          R"(<atom id="a7" elementType="C" hydrogenCount="4"/>)",
                                          R"(<bond atomRefs2="a2 a3" order="2"/><bond atomRefs2="a3 a4" order="D"/>)"));
    ASSERT_EQ(m.nodes.size(), 7u);
    // A carbon with no bonds is labelled CH4, but only if nothing contradicts methane: below,
    // isotope 13 or a hydrogen count of 3 leaves it without a label, while a count of 4 agrees and
    // keeps it.
    EXPECT_EQ(Label(m.nodes[0]), "CH4");
    EXPECT_EQ(Label(m.nodes[1]), "");
    // This carbon has a double bond on both sides, so it gets a visible "C"; its neighbour a2,
    // with one double bond, does not. One of the two orders is written "2" and the other "D", so
    // both spellings have to count as double.
    EXPECT_EQ(Label(m.nodes[2]), "C");
    EXPECT_EQ(Label(m.nodes[4]), "");
    // A methyl radical is no methane.
    EXPECT_EQ(Label(m.nodes[5]), "");
    EXPECT_EQ(m.nodes[5]->NumHydrogens, 3);
    EXPECT_EQ(Label(m.nodes[6]), "CH4");
}

TEST_F(CMLReading, BondOrdersAndStereo)
{
    // One row of the table: the attributes put on the bond, the convention put on the molecule,
    // and the order and two display values expected.
    struct Case {
        const char* bond;
        const char* moleculeConvention;
        ZVXBondOrder order;
        ZVXBondDisplay display;
        ZVXBondDisplay display2;
    };
    // The convention decides what a number means. The two rows with order 4 differ only in the
    // molecule's convention, and give one and a half or single. The row with order 8 shows that
    // the convention may also stand on the bond itself. A stereo mark takes effect on a single
    // bond only: W gives a wedge with order S but leaves a double bond solid. Aromatic bonds set
    // both display values to dashed; the wedge, hash and wavy rows change the first alone.
    const Case cases[] = {
        {R"(order="A")", "", kZVXBondOrder_OneHalf, kZVXBondDisplay_Dash, kZVXBondDisplay_Dash},
        {R"(order="T")", "", kZVXBondOrder_Triple, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
        {R"(order="6")", "MDLMol", static_cast<ZVXBondOrder>(129), kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
        {R"(order="4")", "MDLMol", kZVXBondOrder_OneHalf, kZVXBondDisplay_Dash, kZVXBondDisplay_Dash},
        {R"(order="4")", "", kZVXBondOrder_Single, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
        {R"(order="8" convention="MDL")", "", kZVXBondOrder_Any, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
        {R"(order="S" stereo="W")", "", kZVXBondOrder_Single, kZVXBondDisplay_WedgeBegin, kZVXBondDisplay_Solid},
        {R"(order="2" stereo="W")", "", kZVXBondOrder_Double, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
        {R"(order="1" stereo="4")", "MDL", kZVXBondOrder_Single, kZVXBondDisplay_Wavy, kZVXBondDisplay_Solid},
        {R"(order="1" stereo="H")", "", kZVXBondOrder_Single, kZVXBondDisplay_WedgedHashBegin, kZVXBondDisplay_Solid},
        {R"(order="1" stereo="6")", "", kZVXBondOrder_Single, kZVXBondDisplay_Solid, kZVXBondDisplay_Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bond);
        const Molecule m =
            ReadMolecule(std::string("<molecule convention=\"") + c.moleculeConvention +
                         R"("><atomArray><atom id="a1"/><atom id="a2"/></atomArray>)" +
                         R"(<bondArray><bond atomRefs2="a1 a2" )" + c.bond + "/></bondArray></molecule>");
        // A failure here ends the whole test, so later rows are not tried; the EXPECT checks below
        // let the loop go on.
        ASSERT_EQ(m.bonds.size(), 1u);
        EXPECT_EQ(m.bonds[0]->Order, c.order);
        EXPECT_EQ(m.bonds[0]->Display, c.display);
        EXPECT_EQ(m.bonds[0]->Display2, c.display2);
    }
}

TEST_F(CMLReading, BuiltinForm)
{
    // The values stand in child elements named by their builtin attribute, in place of attributes
    // on the atom or bond. The two atomRef children of a bond are told apart by order alone: the
    // first becomes B and the second E.
    const Molecule m = ReadMolecule(R"(<cml><molecule id="m"><atomArray>
        <atom id="a1"><string builtin="elementType">N</string><float builtin="x2">1.523</float>
          <float builtin="y2">0</float><integer builtin="hydrogenCount">2</integer></atom>
        <atom id="a2"><string builtin="elementType">C</string></atom>
        <atom id="a3"><string builtin="elementType">O</string></atom>
        </atomArray><bondArray>
        <bond id="b1"><string builtin="atomRef">a1</string><string builtin="atomRef">a2</string>
          <string builtin="order">1</string><bondStereo>W</bondStereo></bond>
        <bond id="b2"><string builtin="atomRef">a2</string><string builtin="atomRef">a3</string>
          <string builtin="order">1</string>
          <string builtin="bondStereo" convention="MDL" conventionValue="6"/></bond>
        </bondArray></molecule></cml>)");
    ASSERT_EQ(m.nodes.size(), 3u);
    EXPECT_EQ(m.nodes[0]->Element, 7);
    EXPECT_EQ(m.nodes[0]->position2D.value, (ZVXPoint2D{1966080, 0}));
    EXPECT_EQ(m.nodes[0]->NumHydrogens, 2);
    ASSERT_EQ(m.bonds.size(), 2u);
    EXPECT_EQ(m.bonds[0]->B, m.nodes[0]->GetID());
    EXPECT_EQ(m.bonds[0]->E, m.nodes[1]->GetID());
    // A stereo element that is no builtin value is not read.
    EXPECT_EQ(m.bonds[0]->Display, kZVXBondDisplay_Solid);
    // Here the stereo value comes from the conventionValue attribute, as the element has no text.
    // Under MDL, 6 means a hashed wedge that starts at the bond's first atom.
    EXPECT_EQ(m.bonds[1]->Display, kZVXBondDisplay_WedgedHashBegin);
}

TEST_F(CMLReading, ArrayForm)
{
    // One element describes all the atoms, with the n-th word of each attribute belonging to the
    // n-th atom. The raw string pieces are joined as they stand, so the space that opens a piece
    // is needed to keep two attributes apart.
    const Molecule m = ReadMolecule(R"(<molecule><atomArray atomID="a1 a2 a3" elementType="C O N")"
                                    R"( x2="0 1.523" y2="0 0"/><bondArray atomRef1="a1 a2" atomRef2="a2 a3")"
                                    R"( order="2 1"/></molecule>)");
    ASSERT_EQ(m.nodes.size(), 3u);
    EXPECT_EQ(m.nodes[0]->Element, 6);
    EXPECT_EQ(m.nodes[1]->Element, 8);
    EXPECT_EQ(m.nodes[2]->Element, 7);
    EXPECT_TRUE(m.nodes[1]->position2D.present);
    // The x2 and y2 lists hold two values for three atoms. The short lists are accepted, and the
    // atom left over has no position.
    EXPECT_FALSE(m.nodes[2]->position2D.present);
    ASSERT_EQ(m.bonds.size(), 2u);
    EXPECT_EQ(m.bonds[0]->Order, kZVXBondOrder_Double);
    // The second words of atomRef1 and atomRef2 are a2 and a3, so this bond joins the second and
    // third atoms.
    EXPECT_EQ(m.bonds[1]->B, m.nodes[1]->GetID());
    EXPECT_EQ(m.bonds[1]->E, m.nodes[2]->GetID());
}

TEST_F(CMLReading, WhichMoleculesAreRead)
{
    // A cml element one level down, two molecules, a prefixed name; a molecule in a list is not read.
    const auto nested = Read(R"(<doc><cml xmlns:c="x"><molecule><atomArray><atom id="a1"/></atomArray></molecule>)"
                             R"(<c:molecule><atomArray><atom id="a2"/></atomArray></c:molecule>)"
                             R"(<list><molecule><atomArray><atom id="a3"/></atomArray></molecule></list></cml></doc>)");
    EXPECT_EQ(Fragments(nested.get()).size(), 2u);
    // A cml element is still found two levels below the root, but not three, as the next case
    // shows. An empty molecule element is enough to produce a fragment.
    const auto deeper = Read(R"(<a><b><cml><molecule/></cml></b></a>)");
    EXPECT_EQ(Fragments(deeper.get()).size(), 1u);
    const auto none = Read(R"(<a><b><c><cml><molecule/></cml></c></b></a>)");
    // Finding no molecule is not an error: the result is a document with one page and no
    // fragments.
    ASSERT_EQ(ChildrenOf<ZVXPage>(none.get()).size(), 1u);
    EXPECT_TRUE(Fragments(none.get()).empty());
    // A stream with no XML in it gives an empty document.
    for (const char* text : {"", " \n\t", "<?xml version=\"1.0\"?>\n"}) {
        const auto empty = Read(text);
        ASSERT_EQ(ChildrenOf<ZVXPage>(empty.get()).size(), 1u);
        EXPECT_TRUE(Fragments(empty.get()).empty());
    }
}

TEST_F(CMLReading, BondsWithoutTwoDifferentAtomsAreRefused)
{
    // Such a bond could be kept only without ends, and an exchange tree holding one cannot be
    // read again once saved.
    const std::string atoms = R"(<atom id="a1"/><atom id="a2"/>)";
    // Pairs of a document and the name its error must use: "Bond" with the id when the bond has
    // one, otherwise "A bond". The cases are the same atom twice, an unknown atom, no ends, and a
    // single end. In the array case b1 is complete, but atomRef2 has no second word, so b2 is the
    // bond refused.
    const std::pair<std::string, std::string> bad[] = {
        {Atoms(atoms, R"(<bond id="b1" atomRefs2="a1 a1"/>)"), "Bond b1"},
        {Atoms(atoms, R"(<bond id="b2" atomRefs2="a1 zz"/>)"), "Bond b2"},
        {Atoms(atoms, R"(<bond/>)"), "A bond"},
        {Atoms(atoms, R"(<bond><string builtin="atomRef">a2</string></bond>)"), "A bond"},
        {R"(<molecule><atomArray elementType="C C" id="a1 a2"/>)"
         R"(<bondArray atomRef1="a1 a2" atomRef2="a2" id="b1 b2"/></molecule>)",
         "Bond b2"},
    };
    for (const auto& [text, bond] : bad) {
        SCOPED_TRACE(text);
        try {
            Read(text);
            // Reached only if the read did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const ffTextError& error) {
            EXPECT_EQ(error.what(), bond + " does not join two different atoms of the document.");
            // The error carries no line number, shown by -1; the bond's name in the message is the
            // only pointer to the place.
            EXPECT_EQ(error.LineNumber(), -1);
        }
    }
    // Ends in another molecule of the document are atoms of the document.
    const auto document = Read(R"(<cml><molecule><atomArray><atom id="a1"/></atomArray></molecule>)"
                               R"(<molecule><atomArray><atom id="a2"/></atomArray>)"
                               R"(<bondArray><bond atomRefs2="a1 a2"/></bondArray></molecule></cml>)");
    const auto fragments = Fragments(document.get());
    ASSERT_EQ(fragments.size(), 2u);
    // The bond belongs to the molecule that lists it, here the second, though one of its ends lies
    // in the first. The non-zero ends below show that both references were resolved.
    const auto bonds = ChildrenOf<ZVXBond>(fragments[1]);
    ASSERT_EQ(bonds.size(), 1u);
    EXPECT_NE(bonds[0]->B, 0);
    EXPECT_NE(bonds[0]->E, 0);
}

TEST_F(CMLReading, MalformedXmlFails)
{
    for (const char* text : {"<molecule><atomArray></molecule>", "<cml>", "<molecule a=1/>"}) {
        SCOPED_TRACE(text);
        std::istringstream in(text);
        // Built outside the try block on purpose of the check: constructing a CMLFile from
        // malformed text must not throw, and the error has to come from MakeDocument.
        const CMLFile file(in);
        try {
            std::unique_ptr<ZVXObject> document(file.MakeDocument());
            ADD_FAILURE() << "read";
        } catch (const ffTextError& error) {
            // rfind with start position 0 can match only at the beginning, so this tests for a
            // prefix. The line is given inside the message text, while LineNumber and LineText
            // stay at their unset values.
            EXPECT_EQ(std::string(error.what()).rfind("Error: [line:", 0), 0u) << error.what();
            EXPECT_EQ(error.LineNumber(), -1);
            EXPECT_EQ(error.LineText(), "");
        }
    }
}

}  // namespace
