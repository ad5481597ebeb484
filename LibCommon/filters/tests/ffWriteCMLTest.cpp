// Exchange documents written as CML, and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffLineNotation.h"
#include "ffReadCML.h"

namespace {

// Expected texts start with this line, except where there is no page to write and the result is
// empty.
const std::string kDeclaration = "<?xml version=\"1.0\"?>\n";

// Tests begin with a document that holds one page with one empty fragment, add nodes and bonds to
// it, and compare the text from Write().
class CMLWriting : public WithDefaultElementTable {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so whatever the base prepares would be skipped
        // without the explicit call.
        WithDefaultElementTable::SetUp();
        document = std::make_unique<ZVXDocument>(0);
        page = document->AddChild(std::make_unique<ZVXPage>(1));
        fragment = page->AddChild(std::make_unique<ZVXFragment>(2));
    }

    // Positions are in document units, 65536 to a point, with y growing downwards. The position is
    // set even when left at the origin, so x2 and y2 appear in the expected lines.
    static ZVXNode* AddNode(ZVXObject* parent, std::int32_t id, int element, ZVXCoordinate x = 0, ZVXCoordinate y = 0)
    {
        auto* node = parent->AddChild(std::make_unique<ZVXNode>(id));
        node->Element = static_cast<std::uint16_t>(element);
        node->position2D.Set({x, y});
        return node;
    }
    static ZVXBond* AddBond(ZVXObject* parent, std::int32_t id, ZVXNode* begin, ZVXNode* end, int order = 1,
                            ZVXBondDisplay display = kZVXBondDisplay_Solid)
    {
        auto* bond = parent->AddChild(std::make_unique<ZVXBond>(id));
        bond->Order = static_cast<ZVXBondOrder>(order);
        bond->Display = display;
        bond->Connects(begin, end);
        return bond;
    }
    std::string Write() const { return CMLFile(document.get()).str(); }
    // The newlines on both sides make this a match of whole lines, so an atom with an unexpected
    // extra attribute is not found. The argument may itself contain newlines, which checks that
    // lines follow each other directly.
    static bool Has(const std::string& text, const std::string& line)
    {
        return text.find("\n" + line + "\n") != std::string::npos;
    }

    std::unique_ptr<ZVXDocument> document;
    // These point into the tree that the document owns and are valid only while their objects stay
    // in it.
    ZVXPage* page = nullptr;
    ZVXFragment* fragment = nullptr;
};

TEST_F(CMLWriting, OneFragmentIsAMoleculeElement)
{
    AddNode(fragment, 2, 6);
    // 1966080 is 30 points, which comes out as 1.523. The y value changes sign because it grows
    // upwards in the written file. The charge of -16777216 below is one negative unit.
    auto* oxygen = AddNode(fragment, 3, 8, 1966080, 1966080);
    oxygen->Charge = -16777216;
    oxygen->Isotope = 18;
    AddBond(fragment, 4, fragment->FindByID(2) ? static_cast<ZVXNode*>(fragment->FindByID(2)) : nullptr, oxygen, 2);
    // Comparing the full text also fixes the layout: attributes in alphabetical order, charge and
    // isotope only where set, and a lone molecule as the root that carries the namespace.
    EXPECT_EQ(Write(),
              kDeclaration +
                  "<molecule xmlns=\"http://www.xml-cml.org/schema\">\n<atomArray>\n"
                  "<atom elementType=\"C\" id=\"a2\" x2=\"0\" y2=\"0\"/>\n"
                  "<atom elementType=\"O\" formalCharge=\"-1\" id=\"a3\" isotope=\"18\" "
                  "x2=\"1.523\" y2=\"-1.523\"/>\n</atomArray>\n<bondArray>\n"
                  "<bond atomRefs2=\"a2 a3\" id=\"b4\" order=\"2\"/>\n</bondArray>\n</molecule>\n");
}

TEST_F(CMLWriting, FragmentsInGroupsAndAlternativeGroups)
{
    // The alternative group is added before the plain group, yet its atom is expected last:
    // fragments of the page come first, then those in groups, then those in alternatives.
    auto* alternatives = page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(10));
    auto* inAlternative = alternatives->AddChild(std::make_unique<ZVXFragment>(11));
    AddNode(inAlternative, 12, 7);
    auto* group = page->AddChild(std::make_unique<ZVXGroup>(20));
    auto* inGroup = group->AddChild(std::make_unique<ZVXFragment>(21));
    AddNode(inGroup, 22, 8);
    AddNode(fragment, 3, 6);
    const std::string text = Write();
    // rfind with position 0 can match only at the start, so this is a prefix test. With several
    // molecules the namespace moves to an enclosing cml element.
    EXPECT_EQ(text.rfind(kDeclaration + "<cml xmlns=\"http://www.xml-cml.org/schema\">\n<molecule>\n", 0), 0u) << text;
    const auto a3 = text.find("id=\"a3\""), a22 = text.find("id=\"a22\""), a12 = text.find("id=\"a12\"");
    // A missing a12 would give npos, the largest value, and pass the comparison below. A missing
    // a3 or a22 fails those comparisons by itself.
    ASSERT_NE(a12, std::string::npos);
    EXPECT_LT(a3, a22);
    EXPECT_LT(a22, a12);
}

TEST_F(CMLWriting, EmptyAndMissingPages)
{
    // A fragment without atoms still counts as a structure and becomes an empty molecule element.
    EXPECT_EQ(Write(), kDeclaration + "<molecule xmlns=\"http://www.xml-cml.org/schema\"/>\n");
    // A declaration alone would be no XML document: a page without structures gives an empty
    // root.
    page->DeleteChild(fragment);
    EXPECT_EQ(Write(), kDeclaration + "<cml xmlns=\"http://www.xml-cml.org/schema\"/>\n");
    // The cast gives the null pointer the type of an exchange object. Neither a null object nor a
    // document without pages yields even the declaration.
    EXPECT_EQ(CMLFile(static_cast<const ZVXObject*>(nullptr)).str(), "");
    const ZVXDocument bare(0);
    EXPECT_EQ(CMLFile(&bare).str(), "");
}

TEST_F(CMLWriting, CoordinatesFollowTheDocumentBondLength)
{
    // The scale makes one bond length 1.523. With 15 points as the bond length, 983040 units (15 *
    // 65536) already reach that value.
    document->settings.bondLength.Set(15 * 65536);
    AddNode(fragment, 1, 6, 983040, 0);
    auto* node = AddNode(fragment, 2, 6, 0, 0);
    // y and z both change sign on the way out while x keeps its own: z of -983040 becomes 1.523.
    // The 2D position is written beside the 3D one.
    node->position3D.Set({983040, 983040, -983040});
    const std::string text = Write();
    EXPECT_TRUE(Has(text, R"(<atom elementType="C" id="a1" x2="1.523" y2="0"/>)")) << text;
    EXPECT_TRUE(Has(text, R"(<atom elementType="C" id="a2" x2="0" x3="1.523" y2="0" y3="-1.523" z3="1.523"/>)"))
        << text;
}

TEST_F(CMLWriting, NodeTypesChargesAndHydrogens)
{
    auto* unknown = AddNode(fragment, 1, 0);
    // The node type outranks the element: the nickname and the multi-attachment node are carbons
    // by number but come out as R and Du.
    auto* nickname = AddNode(fragment, 2, 6);
    nickname->NodeType = kZVXNodeType_Nickname;
    auto* attachment = AddNode(fragment, 3, 6);
    attachment->NodeType = kZVXNodeType_MultiAttachment;
    auto* list = AddNode(fragment, 4, 6);
    list->NodeType = kZVXNodeType_ElementListNickname;
    auto* carbon = AddNode(fragment, 5, 6);
    // A half unit is rounded to -2, not cut to -1.
    carbon->Charge = -25165824;  // -1.5
    // The two stated hydrogens and the hydrogen atom bonded by b20 add up to the hydrogenCount of
    // 3.
    carbon->NumHydrogens = 2;
    auto* hydrogen = AddNode(fragment, 6, 1);
    // A labelled node of unspecified type is written by its element. As NumHydrogens was not set,
    // no hydrogenCount appears, whatever the label says.
    auto* methane = AddNode(fragment, 7, 6);
    methane->NodeType = kZVXNodeType_Unspecified;
    methane->AddChild(std::make_unique<ZVXText>(8, "CH4"));
    auto* point = AddNode(fragment, 9, 6);
    point->NodeType = kZVXNodeType_ExternalConnectionPoint;
    point->Charge = ZVXNode::kChargeUnit;
    AddBond(fragment, 20, carbon, hydrogen);
    AddBond(fragment, 21, carbon, list);
    AddBond(fragment, 22, unknown, nickname, 0x1000);
    const std::string text = Write();
    EXPECT_TRUE(Has(text, R"(<atom elementType="R" id="a1" x2="0" y2="0"/>)")) << text;
    EXPECT_TRUE(Has(text, R"(<atom elementType="R" id="a2" x2="0" y2="0"/>)"));
    EXPECT_TRUE(Has(text, R"(<atom elementType="Du" id="a3" x2="0" y2="0"/>)"));
    // The quotes keep this to the atom's own id; a bond's atom pair would not match it, so the
    // bond b21 is searched for separately.
    EXPECT_EQ(text.find("\"a4\""), std::string::npos);
    EXPECT_TRUE(Has(text, R"(<atom elementType="C" formalCharge="-2" hydrogenCount="3" id="a5" x2="0" y2="0"/>)"));
    EXPECT_TRUE(Has(text, R"(<atom elementType="H" id="a6" x2="0" y2="0"/>)"));
    EXPECT_TRUE(Has(text, R"(<atom elementType="C" id="a7" x2="0" y2="0"/>)"));
    // A connection point is named by an R atom; its own values go on a dummy atom after it.
    EXPECT_TRUE(Has(
        text, "<atom elementType=\"R\" id=\"a9\"/>\n<atom elementType=\"Du\" formalCharge=\"1\" x2=\"0\" y2=\"0\"/>"));
    // The bond to the atom left out is left out too; a dative bond to an R atom is written.
    EXPECT_EQ(text.find("b21"), std::string::npos);
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a1 a2" id="b22" order="2"/>)"));
}

TEST_F(CMLWriting, BondOrdersWedgesAndDatives)
{
    std::vector<ZVXNode*> n;
    // Ids start at 1 and the vector at 0, so n[0] is a1. Atom 6 is nitrogen, 8 iron, 9 boron and
    // the others are carbon.
    for (int k = 1; k <= 9; ++k)
        n.push_back(AddNode(fragment, k, k == 8 ? 26 : k == 9 ? 5 : k == 6 ? 7 : 6));
    // The stereo mark belongs to the first atom named, so a display at the end of the bond swaps
    // the pair: b11 runs from a1 to a2 but is written "a2 a1". b13 is marked without a swap.
    AddBond(fragment, 11, n[0], n[1], 1, kZVXBondDisplay_WedgeEnd);
    AddBond(fragment, 12, n[1], n[2], 1, kZVXBondDisplay_WedgedHashEnd);
    AddBond(fragment, 13, n[2], n[3], 1, kZVXBondDisplay_Hash);
    // The wedge is dropped here because the bond is double, and the wavy display of b18 leaves no
    // mark either.
    AddBond(fragment, 14, n[3], n[4], 2, kZVXBondDisplay_WedgeBegin);
    // A dative bond is written with order 2 when it leads to nitrogen, and left out when it leads
    // to iron or boron.
    AddBond(fragment, 15, n[4], n[5], 0x1000);
    AddBond(fragment, 16, n[4], n[7], 0x1000);
    AddBond(fragment, 17, n[4], n[8], 0x1000);
    AddBond(fragment, 18, n[5], n[6], 1, kZVXBondDisplay_Wavy);
    AddBond(fragment, 19, n[6], n[0], 0x100);
    AddBond(fragment, 20, n[0], n[2], 0x80);
    const std::string text = Write();
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a2 a1" bondStereo="W" id="b11" order="1"/>)")) << text;
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a3 a2" bondStereo="H" id="b12" order="1"/>)"));
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a3 a4" bondStereo="H" id="b13" order="1"/>)"));
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a4 a5" id="b14" order="2"/>)"));
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a5 a6" id="b15" order="2"/>)"));
    EXPECT_EQ(text.find("b16"), std::string::npos);
    EXPECT_EQ(text.find("b17"), std::string::npos);
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a6 a7" id="b18" order="1"/>)"));
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a7 a1" id="b19" order="3"/>)"));
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a1 a3" id="b20" order="A"/>)"));
}

TEST_F(CMLWriting, BondsJoinTwoDifferentWrittenAtoms)
{
    // A bond from an atom to itself or to a node the file holds no atom for would make a file
    // that the reader refuses: such bonds are left out.
    ZVXNode* a = AddNode(fragment, 1, 6);
    AddNode(fragment, 2, 8);
    auto* loop = fragment->AddChild(std::make_unique<ZVXBond>(11));
    // The end ids are set directly, without Connects, since no node with id 77 exists to pass in.
    loop->B = loop->E = 1;
    auto* dangling = fragment->AddChild(std::make_unique<ZVXBond>(12));
    dangling->B = 1;
    dangling->E = 77;
    AddBond(fragment, 13, a, static_cast<ZVXNode*>(fragment->FindByID(2)));
    const std::string text = Write();
    EXPECT_EQ(text.find("b11"), std::string::npos) << text;
    EXPECT_EQ(text.find("b12"), std::string::npos);
    EXPECT_TRUE(Has(text, R"(<bond atomRefs2="a1 a2" id="b13" order="1"/>)"));
    std::istringstream in(text);
    const CMLFile back(in);
    // MakeDocument hands over a document that the caller must free, hence the unique_ptr around
    // the result.
    EXPECT_NO_THROW(std::unique_ptr<ZVXObject>(back.MakeDocument()));
}

TEST_F(CMLWriting, MarkedHydrogenBecomesAnAtom)
{
    // A centre at the origin with bonds to the left, up and down: the widest gap faces right.
    auto* centre = AddNode(fragment, 1, 6);
    // The mark asks for the hydrogen to be drawn with a hashed bond. The hydrogen then becomes an
    // atom of its own, so the count on the centre falls from 1 to 0.
    centre->hydrogenMark = ZVXNode::kZVXProp_Node_HDash;
    centre->NumHydrogens = 1;
    AddBond(fragment, 5, centre, AddNode(fragment, 2, 6, -1966080, 0));
    AddBond(fragment, 6, centre, AddNode(fragment, 3, 8, 0, -1966080));
    AddBond(fragment, 7, centre, AddNode(fragment, 4, 7, 0, 1966080));
    const std::string text = Write();
    // The neighbours lie at 30 points from the centre, and the new atom is placed at the same
    // distance in the middle of the free half: x2 is 1.523 and y2 is 0.
    EXPECT_TRUE(Has(text,
                    "<atom elementType=\"C\" hydrogenCount=\"0\" id=\"a1\" x2=\"0\" y2=\"0\"/>\n"
                    "<atom elementType=\"H\" id=\"H1\" x2=\"1.523\" y2=\"0\"/>"))
        << text;
    // The added bond comes before the ordinary ones and carries neither an id nor an order.
    EXPECT_NE(text.find("<bondArray>\n<bond atomRefs2=\"a1 H1\" bondStereo=\"H\"/>\n<bond atomRefs2=\"a1 a2\""),
              std::string::npos);
}

// Elements, charges and hydrogen counts of the atoms, and the orders and wedges of the bonds
// with the elements at their ends, each sorted: what a round trip must keep.
std::vector<std::string> Chemistry(const ZVXObject* object)
{
    std::vector<std::string> items;
    for (const auto& [tag, child] : object->Children()) {
        if (const auto* node = dynamic_cast<const ZVXNode*>(child)) {
            items.push_back("atom " + std::to_string(node->Element) + " " + std::to_string(node->Charge) + " " +
                            std::to_string(node->NumHydrogens));
        } else if (const auto* bond = dynamic_cast<const ZVXBond*>(child)) {
            // The end elements are listed as begin, then end, so a bond that comes back reversed
            // between different elements shows as a difference. An end with no node counts as -1.
            items.push_back("bond " + std::to_string(bond->Order) + " " + std::to_string(bond->Display) + " " +
                            std::to_string(bond->beginNode ? bond->beginNode->Element : -1) + " " +
                            std::to_string(bond->endNode ? bond->endNode->Element : -1));
        } else {
            // Anything that is not a node or bond, such as a page or fragment, is searched in
            // turn. Labels beneath a node are not visited.
            const std::vector<std::string> inner = Chemistry(child);
            items.insert(items.end(), inner.begin(), inner.end());
        }
    }
    // Sorting lets the reader create atoms and bonds in another order without failing the
    // comparison.
    std::sort(items.begin(), items.end());
    return items;
}

TEST_F(CMLWriting, WrittenTextReadsBack)
{
    // The line covers both charges, a ring with alternating bonds, a lone carbon, cumulated double
    // bonds, a triple bond and an isotope, in five separate parts.
    const LineNotationMol mol("[NH3+]C[C@@H](C(=O)[O-])C1=CC=CC=C1.C.C=C=C.CC#N.[2H]C", SMILES);
    const std::unique_ptr<ZVXObject> source(mol.MakeDocument());
    ASSERT_TRUE(source);
    // A wedge, so that stereo travels too.
    ZVXBond* wedge = nullptr;
    // The bonds are three levels down: pages, fragments, then their contents. Only a single bond
    // will do, since a wedge on a double bond is not written.
    for (const auto& [tag, child] : source->Children())
        for (const auto& [innerTag, inner] : child->Children())
            for (const auto& [bondTag, object] : inner->Children())
                if (auto* bond = dynamic_cast<ZVXBond*>(object); bond && !wedge && bond->Order == kZVXBondOrder_Single)
                    wedge = bond;
    ASSERT_TRUE(wedge);
    // The wedge is put at the beginning because a display at the end would be written with its
    // atoms swapped, and the bond would come back with its ends reversed.
    wedge->Display = kZVXBondDisplay_WedgeBegin;

    const std::string text = CMLFile(source.get()).str();
    std::istringstream in(text);
    const std::unique_ptr<ZVXObject> back(CMLFile(in).MakeDocument());
    EXPECT_EQ(Chemistry(back.get()), Chemistry(source.get())) << text;
}

}  // namespace
