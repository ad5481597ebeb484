#include "vrProteinAnalyzer.h"

#include "vrMolecule.h"
#include "vrResidueTableTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using PA = vrProteinAnalyzer;

int Add(vrMolecule& m, int element, double x, double y = 0)
{
    return m.AddAtom(vrMolecule::MakeAtom(element, x, y, 0));
}

void Bond(vrMolecule& m, int a, int b, int code = 1) { m.AddBond(vrMolecule::MakeBond(a, b, code)); }

std::string Correction(const PA& pa)
{
    const PA::Correction& c = pa.GetMfCorrection();
    return "H " + std::to_string(int(c[PA::kH])) + " C " + std::to_string(int(c[PA::kC])) + " N " +
        std::to_string(int(c[PA::kN])) + " O " + std::to_string(int(c[PA::kO]));
}

std::string Order(const PA::ChainDescription& chain)
{
    std::string s;
    for (int r : chain.m_order)
        s += (s.empty() ? "" : ",") + std::to_string(r);
    return s;
}

// Two rows Gly-Cys-Gly, the lower at y 0 (atoms 0-2), the upper at y 1.5 (atoms 3-5), with or
// without the disulfide bond between the two cysteines.
std::unique_ptr<vrMolecule> TwoChains(bool disulfide)
{
    auto m = std::make_unique<vrMolecule>();
    for (double y : {0.0, 1.5}) {
        const int a = Add(*m, ResidueTable::kGly, 0, y);
        const int b = Add(*m, ResidueTable::kCys, 1, y);
        const int c = Add(*m, ResidueTable::kGly, 2, y);
        Bond(*m, a, b);
        Bond(*m, b, c);
    }
    if (disulfide)
        Bond(*m, 1, 4);
    m->Modified();
    return m;
}

}  // namespace

TEST(vrProteinAnalyzer, SingleResidueAndCappedChains)
{
    ResidueTable table;
    {
        vrMolecule m;
        Add(m, ResidueTable::kGly, 0);
        m.Modified();
        PA pa(m, nullptr);
        ASSERT_EQ(1u, pa.GetChains().size());
        const PA::ChainDescription& chain = pa.GetChains()[0];
        EXPECT_FALSE(chain.m_cyclic);
        EXPECT_EQ(-1, chain.m_headCap);
        EXPECT_EQ(-1, chain.m_tailCap);
        EXPECT_EQ("H 0 C 0 N 0 O 0", Correction(pa));
        EXPECT_EQ(0, pa.GetErrorBits());
        EXPECT_EQ(PA::kRoleResidue, pa.GetRole(0));
    }

    // Head cap kinds and tail cap kinds on Gly-Gly: (head atom, tail atom) -> correction.
    struct Case {
        const char* name;
        int head;  // element before the first residue, 0 none
        int tail;  // element after the last residue, 0 none
        bool acyl;  // the tail atom is a carbon with a double bond to an oxygen
        int headKind;
        int tailKind;
        const char* correction;
    };
    const Case cases[] = {
        {"H-Gly-Gly-OH", 1, 8, false, PA::kHydrogenCap, PA::kOxygenCap, "H -4 C 0 N 0 O -2"},
        {"N-Gly-Gly-OH", 7, 8, false, PA::kNitrogenCap, PA::kOxygenCap, "H -5 C 0 N -1 O -2"},
        {"H-Gly-Gly-acyl", 1, 6, true, PA::kHydrogenCap, PA::kAcylCap, "H -4 C -1 N 0 O -3"},
        {"H-Gly-Gly-N", 1, 7, false, PA::kHydrogenCap, PA::kNitrogenCap, "H -4 C 0 N 0 O -2"},
    };
    for (const Case& c : cases) {
        vrMolecule m;
        const int head = Add(m, c.head, -1);
        Add(m, ResidueTable::kGly, 0), Add(m, ResidueTable::kGly, 1);
        const int tail = Add(m, c.tail, 2);
        Bond(m, head, 1), Bond(m, 1, 2), Bond(m, 2, tail);
        if (c.acyl)
            Bond(m, tail, Add(m, 8, 2, 1), 2);
        m.Modified();
        PA pa(m, nullptr);
        ASSERT_EQ(1u, pa.GetChains().size()) << c.name;
        const PA::ChainDescription& chain = pa.GetChains()[0];
        EXPECT_EQ(c.headKind, chain.m_headCapKind) << c.name;
        EXPECT_EQ(c.tailKind, chain.m_tailCapKind) << c.name;
        EXPECT_EQ(head, chain.m_headCap) << c.name;
        EXPECT_EQ(tail, chain.m_tailCap) << c.name;
        EXPECT_EQ("1,2", Order(chain)) << c.name;
        EXPECT_EQ(c.correction, Correction(pa)) << c.name;
        EXPECT_EQ(0, pa.GetErrorBits()) << c.name;
    }
}

TEST(vrProteinAnalyzer, ChainOrderFollowsTheCaps)
{
    ResidueTable table;
    // OH on the lowest residue, H on the highest: the chain runs from the highest down.
    vrMolecule m;
    for (int i = 0; i < 3; ++i)
        Add(m, ResidueTable::kGly, i);
    Bond(m, 0, 1), Bond(m, 1, 2);
    Bond(m, 0, Add(m, 8, -1));
    Bond(m, 2, Add(m, 1, 3));
    m.Modified();
    PA pa(m, nullptr);
    ASSERT_EQ(1u, pa.GetChains().size());
    EXPECT_EQ("2,1,0", Order(pa.GetChains()[0]));
    EXPECT_EQ("H -6 C 0 N 0 O -3", Correction(pa));
}

TEST(vrProteinAnalyzer, SideChainLinks)
{
    ResidueTable table;
    // H-Gly-Cys with a sulfur on the cysteine and an OH at its end: the sulfur is the side chain.
    {
        vrMolecule m;
        Add(m, 1, -1), Add(m, ResidueTable::kGly, 0), Add(m, ResidueTable::kCys, 1);
        Add(m, 16, 1, 1), Add(m, 8, 2);
        Bond(m, 0, 1), Bond(m, 1, 2), Bond(m, 2, 3), Bond(m, 2, 4);
        m.Modified();
        PA pa(m, nullptr);
        ASSERT_EQ(1u, pa.GetChains().size());
        EXPECT_EQ("3", pa.GetChains()[0].m_sideLinked.SetToText());
        EXPECT_EQ(4, pa.GetChains()[0].m_tailCap);
        EXPECT_EQ(0, pa.GetErrorBits());
        EXPECT_EQ("H -4 C 0 N 0 O -2", Correction(pa));
    }
    // H-Gly-Ser with two oxygens on the serine: the one that continues the line is the tail
    // cap, the one at a quarter turn the side chain.
    for (bool swap : {false, true}) {
        vrMolecule m;
        Add(m, 1, -1), Add(m, ResidueTable::kGly, 0), Add(m, ResidueTable::kSer, 1);
        const int straight = Add(m, 8, swap ? 1 : 2, swap ? 1 : 0);
        const int turned = Add(m, 8, swap ? 2 : 1, swap ? 0 : 1);
        Bond(m, 0, 1), Bond(m, 1, 2), Bond(m, 2, straight), Bond(m, 2, turned);
        m.Modified();
        PA pa(m, nullptr);
        ASSERT_EQ(1u, pa.GetChains().size());
        const PA::ChainDescription& chain = pa.GetChains()[0];
        const int inLine = swap ? turned : straight;
        const int across = swap ? straight : turned;
        EXPECT_EQ(inLine, chain.m_tailCap) << swap;
        EXPECT_TRUE(chain.m_sideLinked.IsMem(across)) << swap;
        EXPECT_EQ(0, pa.GetErrorBits()) << swap;
    }
}

TEST(vrProteinAnalyzer, RingsAndDisulfideLinks)
{
    ResidueTable table;
    vrMolecule ring;
    Add(ring, ResidueTable::kGly, 0, 0), Add(ring, ResidueTable::kGly, 1, 0);
    Add(ring, ResidueTable::kGly, 1, 1), Add(ring, ResidueTable::kGly, 0, 1);
    for (int i = 0; i < 4; ++i)
        Bond(ring, i, (i + 1) % 4);
    ring.Modified();
    PA cyclic(ring, nullptr);
    ASSERT_EQ(1u, cyclic.GetChains().size());
    EXPECT_TRUE(cyclic.GetChains()[0].m_cyclic);
    EXPECT_EQ(0, cyclic.GetChains()[0].m_order.front());
    EXPECT_EQ(4u, cyclic.GetChains()[0].m_order.size());
    // A ring of n residues holds n peptide bonds.
    EXPECT_EQ("H -8 C 0 N 0 O -4", Correction(cyclic));

    auto linked = TwoChains(true);
    auto apart = TwoChains(false);
    PA withLink(*linked, nullptr), withoutLink(*apart, nullptr);
    EXPECT_EQ(2u, withLink.GetChains().size());
    EXPECT_EQ(2u, withoutLink.GetChains().size());
    EXPECT_EQ(Correction(withoutLink), Correction(withLink));
    EXPECT_EQ("H -8 C 0 N 0 O -4", Correction(withLink));
    ASSERT_EQ(1u, withLink.GetDisulfideLinks().size());
    EXPECT_EQ(std::make_pair(1, 4), withLink.GetDisulfideLinks()[0]);
    EXPECT_EQ(PA::kRoleResidue | PA::kRoleLinkedCysteine, withLink.GetRole(1));
    EXPECT_EQ(PA::kRoleResidue | PA::kRoleLinkedCysteine, withLink.GetRole(4));
    EXPECT_EQ(0, withLink.GetErrorBits() & PA::kDisulfideAlongChain);
}

TEST(vrProteinAnalyzer, ProblemsAreLoggedNotThrown)
{
    ResidueTable table;
    // A residue with three residue neighbours: the third bond is rejected.
    {
        vrMolecule m;
        Add(m, ResidueTable::kGly, 0, 0);
        Add(m, ResidueTable::kGly, 1, 0), Add(m, ResidueTable::kGly, -1, 0), Add(m, ResidueTable::kGly, 0, 1);
        Bond(m, 0, 1), Bond(m, 0, 2), Bond(m, 0, 3);
        m.Modified();
        PA pa(m, nullptr);
        EXPECT_TRUE(pa.GetErrorBits() & PA::kTooManyResidueNeighbours);
        EXPECT_EQ(1, pa.GetRejectedBonds().Count());
        EXPECT_TRUE(pa.GetRejectedBonds().IsMem(2));
        EXPECT_EQ(2u, pa.GetChains().size());
    }
    // Oxygen on both ends: error 8 and the first end is the head.
    {
        vrMolecule m;
        Add(m, 8, -1), Add(m, ResidueTable::kGly, 0), Add(m, ResidueTable::kGly, 1), Add(m, 8, 2);
        Bond(m, 0, 1), Bond(m, 1, 2), Bond(m, 2, 3);
        m.Modified();
        PA pa(m, nullptr);
        EXPECT_EQ(PA::kBothEndsOxygenCapped, pa.GetErrorBits());
        ASSERT_EQ(1u, pa.GetErrors().size());
        EXPECT_EQ("1,2", pa.GetErrors()[0].second.SetToText());
        EXPECT_EQ("1,2", Order(pa.GetChains().at(0)));
    }
    // A neighbour that can be no cap, and a chain whose ends cannot be told apart.
    {
        vrMolecule m;
        Add(m, ResidueTable::kGly, 0), Add(m, ResidueTable::kGly, 1), Add(m, 17, 0, 1);
        Bond(m, 0, 1), Bond(m, 0, 2);
        m.Modified();
        PA pa(m, nullptr);
        EXPECT_EQ(PA::kUnknownNeighbour | PA::kHeadTailUnclear, pa.GetErrorBits());
    }
    // A residue set beyond the molecule and an empty one analyse nothing.
    {
        vrMolecule m;
        Add(m, 6, 0);
        m.Modified();
        const vrSet outside = MakeSet(10, {5});
        PA pa(m, &outside);
        EXPECT_TRUE(pa.GetChains().empty());
        EXPECT_TRUE(PA(m, nullptr).GetChains().empty());
    }
}
