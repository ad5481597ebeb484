// Structures read from InChI text through the InChI library.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ffReadInChI.h"
#include "ffWriteInChI.h"
#include "qkPeriodicTable.h"

namespace {

class InChIReading : public WithDefaultElementTable {
protected:
    // The page of the document read from the text; null when nothing was read.
    const ZVXPage* Read(const std::string& text)
    {
        document = InChIToStructure(text);
        if (!document)
            return nullptr;
        EXPECT_EQ(document->GetTag(), ZVXDocument(0).GetTag());
        const ZVXObjectsRange pages = document->ContainedObjects(ZVXDatumID(ZVXPage::kTag));
        EXPECT_FALSE(pages.empty());
        return pages.empty() ? nullptr : dynamic_cast<const ZVXPage*>(pages.begin()->second);
    }
    template <class T>
    static std::vector<const T*> ChildrenOf(const ZVXObject* parent)
    {
        std::vector<const T*> out;
        for (const auto& [tag, child] : parent->Children())
            if (auto* t = dynamic_cast<const T*>(child))
                out.push_back(t);
        return out;
    }

    std::unique_ptr<ZVXObject> document;
};

TEST_F(InChIReading, MethaneWithOrWithoutSurroundingWhiteSpace)
{
    for (const std::string text : {"InChI=1S/CH4/h1H4", "  InChI=1S/CH4/h1H4\n", "\r\nInChI=1S/CH4/h1H4 \r\nmore\n"}) {
        SCOPED_TRACE(text);
        const ZVXPage* page = Read(text);
        ASSERT_TRUE(page);
        const auto nodes = ChildrenOf<ZVXNode>(page);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0]->GetID(), 1);
        EXPECT_EQ(nodes[0]->Element, 6);
        EXPECT_EQ(nodes[0]->NumHydrogens, 4);
        EXPECT_FALSE(nodes[0]->position2D.present);
        EXPECT_FALSE(nodes[0]->position3D.present);
        EXPECT_TRUE(ChildrenOf<ZVXBond>(page).empty());
    }
}

TEST_F(InChIReading, IsotopicHydrogensBecomeNodes)
{
    const ZVXPage* page = Read("InChI=1S/CH4/h1H4/i1T2");
    ASSERT_TRUE(page);
    const auto nodes = ChildrenOf<ZVXNode>(page);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->GetID(), 1);
    EXPECT_EQ(nodes[0]->NumHydrogens, 2);
    const auto bonds = ChildrenOf<ZVXBond>(page);
    ASSERT_EQ(bonds.size(), 2u);
    for (const ZVXNode* tritium : {nodes[1], nodes[2]}) {
        EXPECT_GT(tritium->GetID(), 1);
        EXPECT_EQ(tritium->Element, 1);
        EXPECT_EQ(tritium->Isotope, 3);
        ASSERT_EQ(tritium->connectedNodes.size(), 1u);
        EXPECT_EQ(tritium->connectedNodes[0], nodes[0]);
    }
    for (const ZVXBond* bond : bonds)
        EXPECT_EQ(bond->beginNode, nodes[0]);

    const ZVXPage* labelled = Read("InChI=1S/CH4/h1H4/i1+1");
    ASSERT_TRUE(labelled);
    EXPECT_EQ(ChildrenOf<ZVXNode>(labelled)[0]->Isotope, 13);
}

TEST_F(InChIReading, TetrahedralCentre)
{
    const std::string alanine = "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1";
    const ZVXPage* page = Read(alanine);
    ASSERT_TRUE(page);
    const ZVXNode* centre = nullptr;
    for (const ZVXNode* node : ChildrenOf<ZVXNode>(page))
        if (node->BondOrdering)
            centre = node;
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->GetID(), 2);
    EXPECT_EQ(centre->Geometry, kZVXAtomGeometry_Tetrahedral);
    ASSERT_EQ(centre->BondOrdering->size(), 4u);
    // The library hands the centre's hydrogen back as an atom of its own, so every entry names a
    // bond, one of them to that hydrogen.
    int toHydrogen = 0;
    for (std::int32_t id : *centre->BondOrdering) {
        ASSERT_NE(id, 0);
        for (const ZVXBond* bond : centre->connectedBonds)
            if (bond->GetID() == id && bond->OtherNode(centre)->Element == 1)
                ++toHydrogen;
    }
    EXPECT_EQ(toHydrogen, 1);
    EXPECT_EQ(ChildrenOf<ZVXBond>(page).size(), 6u);
}

TEST_F(InChIReading, WrittenBackTheSame)
{
    for (const char* text :
         {"InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m0/s1",
          "InChI=1S/C3H7NO2/c1-2(4)3(5)6/h2H,4H2,1H3,(H,5,6)/t2-/m1/s1", "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3+",
          "InChI=1S/C4H8/c1-3-4-2/h3-4H,1-2H3/b4-3-", "InChI=1S/C6H6/c1-2-4-6-5-3-1/h1-6H",
          "InChI=1S/CH3Cl/c1-2/h1H3/i2+2", "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Read(text));
        EXPECT_EQ(GetInChI(document.get()), text);
    }
}

TEST_F(InChIReading, RejectedTextGivesNothing)
{
    for (const std::string text :
         {"", "  \n", "InChI=1S/garbage", "not an identifier", "InChI=1S/CH4/h1H4 InChI=1S/H2O/h1H2",
          "InChI=1S/888888888888888888888888888CH4/h1H4",
          // Texts on which the library itself crashes.
          "InChI=1S/C4H8/c4", "InChI=1S/C4H8/c4-", "InChI=1S/C3H4/c12"})
        EXPECT_EQ(Read(text), nullptr) << text;
}

}  // namespace
