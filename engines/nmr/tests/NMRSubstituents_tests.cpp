// The substituent notation, its classification and the substituent search.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NMRProton.h"
#include "NMRShiftMolecule.h"
#include "NMRSubstituents.h"
#include "NMRTestKit.h"

namespace {

std::unique_ptr<SubstituentType> Parse(const char* notation)
{
    auto x = std::make_unique<SubstituentType>();
    PrepareSubstituent(notation, x.get());
    return x;
}

// A shift molecule of heavy atoms: (type, hydrogens) and bonds (a, b, order); bond classes from
// the strongest bond as the classification gives them.
std::unique_ptr<NMRMolType> Molecule(const std::vector<std::pair<int, int>>& atoms,
                                     const std::vector<std::array<int, 3>>& bonds)
{
    auto m = std::make_unique<NMRMolType>();
    for (auto [type, h] : atoms) {
        NMRAtomType& a = *m->atoms[m->NewAtom()];
        a.atomType = type;
        a.hCount = h;
    }
    for (const auto& b : bonds) {
        m->atoms[b[0]]->neighbors.push_back(b[1]);
        m->atoms[b[0]]->bondOrders.push_back(b[2]);
        m->atoms[b[1]]->neighbors.push_back(b[0]);
        m->atoms[b[1]]->bondOrders.push_back(b[2]);
    }
    for (auto& a : m->atoms) {
        int best = 1, partner = -1;
        for (size_t j = 0; j < a->neighbors.size(); ++j)
            if (a->bondOrders[j] > best) {
                best = a->bondOrders[j];
                partner = a->neighbors[j];
            }
        a->bondClass = best * 100 + (partner >= 0 && best < 4 ? m->atoms[partner]->atomType : 0);
    }
    return m;
}

bool MatchesAt(NMRMolType* m, const char* notation, int root, int mode = 0)
{
    auto x = Parse(notation);
    std::vector<int> available(m->atoms.size(), 1), map;
    return XAssign(m, x.get(), root, available, map, mode);
}

}  // namespace

TEST(SubstituentNotation, AtomsBondsAndHydrogens)
{
    auto c = Parse("C");
    EXPECT_EQ(c->nAtoms, 1);
    EXPECT_EQ(c->nBonds, 1);
    EXPECT_EQ(c->atoms[0].freeValence, 3);
    EXPECT_EQ(c->atoms[0].atomClass, 100);

    auto branched = Parse("C(C)C");
    ASSERT_EQ(branched->nAtoms, 3);
    EXPECT_EQ(branched->nBonds, 3);
    EXPECT_EQ(branched->atoms[0].nNeighbors, 2);
    EXPECT_EQ(branched->atoms[0].freeValence, 1);
    EXPECT_EQ(branched->atoms[1].freeValence, 3);
    EXPECT_EQ(branched->atoms[2].freeValence, 3);
    EXPECT_EQ(branched->atoms[2].neighbors[0], 0);

    auto carbonyl = Parse("C=O");
    EXPECT_EQ(carbonyl->atoms[0].atomClass, 213);
    EXPECT_EQ(carbonyl->atoms[0].freeValence, 1);
    EXPECT_EQ(carbonyl->atoms[1].atomClass, 207);
    EXPECT_EQ(carbonyl->atoms[1].freeValence, 0);

    auto chloro = Parse("Cl");
    EXPECT_EQ(chloro->nAtoms, 1);
    EXPECT_EQ(chloro->atoms[0].freeValence, 0);
}

TEST(SubstituentNotation, Rings)
{
    auto ring = Parse("1CCCCCC-1");
    ASSERT_EQ(ring->nAtoms, 6);
    EXPECT_EQ(ring->nBonds, 7);
    EXPECT_EQ(ring->nRings, 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ring->atoms[i].nRings, 1) << i;
        EXPECT_EQ(ring->atoms[i].smallestRing, 6) << i;
        EXPECT_EQ(ring->atoms[i].atomClass, 100) << i;
    }
    EXPECT_EQ(ring->atoms[0].freeValence, 1);
    EXPECT_EQ(ring->atoms[1].freeValence, 2);

    // A digit right after an atom redirects that atom's bond: five ring atoms, atom 5 alone.
    auto redirected = Parse("1CCCCCC1");
    EXPECT_EQ(redirected->nRings, 1);
    EXPECT_EQ(redirected->atoms[0].smallestRing, 5);
    EXPECT_EQ(redirected->atoms[5].nNeighbors, 0);

    // Phenyl with alternating bonds becomes aromatic.
    auto phenyl = Parse("1C=CC=CC=C-1");
    EXPECT_EQ(phenyl->nRings, 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(phenyl->atoms[i].atomClass, 400) << i;
        for (int q = 0; q < phenyl->atoms[i].nNeighbors; ++q)
            EXPECT_EQ(phenyl->atoms[i].bondOrders[q], 4);
    }
    EXPECT_EQ(phenyl->atoms[0].freeValence, 0);
    EXPECT_EQ(phenyl->atoms[1].freeValence, 1);
}

TEST(SubstituentNotation, Errors)
{
    const struct {
        std::string notation, message;
    } cases[] = {
        {"CH3", "Do not write H atoms in substituents!"},
        {"Xx", "Unknown element 'Xx' encountered in substituent Xx!"},
        {"c", "The syntax of the substituent is not correct: c!"},
        {"C10", "The syntax of the substituent is not correct: C10!"},
        {"C:", "The syntax of the substituent is not correct: C:!"},
        {"C(C", "The brackets in the substituent do not make sense: C(C!"},
        {")C", "The substituent contains too many close brackets: )C!"},
        {"1CC", "The ring labels in the substituent do not make sense: 1CC!"},
        {std::string(31, 'C'), "The substituent contains too many atoms: " + std::string(31, 'C') + "!"},
    };
    for (const auto& c : cases) {
        SubstituentType x;
        try {
            GetSubstituent(c.notation.c_str(), &x);
            ADD_FAILURE() << c.notation << " was accepted";
        } catch (int code) {
            EXPECT_EQ(code, -15) << c.notation;
        }
        EXPECT_EQ(StatusMessage(), c.message) << c.notation;
    }
    // A ring label followed by ":" is accepted.
    SubstituentType x;
    EXPECT_NO_THROW(GetSubstituent("1:CCC-1", &x));
}

TEST(SubstituentMatching, HydrogensClassesAndModes)
{
    // Propanal CH3-CH2-CH=O and isobutane's methine.
    auto propanal = Molecule({{7, 3}, {7, 2}, {7, 1}, {13, 0}}, {{{0, 1, 1}}, {{1, 2, 1}}, {{2, 3, 2}}});
    EXPECT_TRUE(MatchesAt(propanal.get(), "C", 1));
    EXPECT_TRUE(MatchesAt(propanal.get(), "CC", 1));  // CH2 for a substituent CH2: same count
    EXPECT_FALSE(MatchesAt(propanal.get(), "CC", 0));  // CH3 has more hydrogens than CH2
    EXPECT_TRUE(MatchesAt(propanal.get(), "C=O", 2));
    EXPECT_FALSE(MatchesAt(propanal.get(), "CO", 2));  // single bond to O written
    // A carbonyl carbon matches a carbon written with single bonds only in mode 3.
    EXPECT_FALSE(MatchesAt(propanal.get(), "C", 2, 0));
    EXPECT_TRUE(MatchesAt(propanal.get(), "C", 2, 3));

    auto isobutane = Molecule({{7, 1}, {7, 3}, {7, 3}, {7, 3}}, {{{0, 1, 1}}, {{0, 2, 1}}, {{0, 3, 1}}});
    EXPECT_TRUE(MatchesAt(isobutane.get(), "CC", 0));  // CH for a substituent CH2
    EXPECT_TRUE(MatchesAt(isobutane.get(), "C(C)C", 0));
    EXPECT_FALSE(MatchesAt(isobutane.get(), "C(C)(C)(C)C", 0));
    // Backtracking: the second branch needs the atom the first did not take.
    auto chloro = Molecule({{7, 1}, {7, 3}, {7, 2}, {17 + 7, 0}}, {{{0, 1, 1}}, {{0, 2, 1}}, {{2, 3, 1}}});
    EXPECT_TRUE(MatchesAt(chloro.get(), "C(C)CCl", 0));
}

TEST(SubstituentMatching, RootsOfARow)
{
    // Ethanol's CH2 belongs to the match; its two roots, O and CH3, take the substituents.
    auto ethanol = Molecule({{7, 3}, {7, 2}, {13, 1}}, {{{0, 1, 1}}, {{1, 2, 1}}});
    ethanol->atoms[1]->plainAssignment = 1;
    SubListType row;
    row.roots[0] = 2;
    row.roots[1] = 0;
    DataType data;
    data.assignment = 1;
    data.nRoots = 2;
    auto methyl = Parse("C");
    AssignSubstituent(ethanol.get(), methyl.get(), &data, &row);
    EXPECT_EQ(data.nMatches, 1);
    EXPECT_EQ(row.rootDone[0], 0);
    EXPECT_EQ(row.rootDone[1], 1);
    EXPECT_EQ(data.map[0], 0);
    // A root accounted for is not tried again, nor is it available to another substituent.
    AssignSubstituent(ethanol.get(), methyl.get(), &data, &row);
    EXPECT_EQ(data.nMatches, 1);
    auto hydroxy = Parse("O");
    EXPECT_TRUE(RoughXAssign(ethanol.get(), hydroxy.get(), &data, &row));
    EXPECT_EQ(data.available[0], 0);
    EXPECT_EQ(data.available[1], 0);
    EXPECT_EQ(data.available[2], 1);
    AssignSubstituent(ethanol.get(), hydroxy.get(), &data, &row);
    EXPECT_EQ(data.nMatches, 2);
    EXPECT_EQ(row.rootDone[0], 1);
}
