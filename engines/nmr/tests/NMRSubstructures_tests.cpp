/*
 * Small molecules are matched against substructure tables, and the tests check which atoms each
 * record claims and which base shift their protons receive. A test writes its records with Table,
 * adds atoms and bonds, and calls Assign, which creates the proton records, classifies the
 * molecule and runs AssignSubstructures. Results are then read from the atoms and from the rows in
 * gSubList. The ResourceManager singleton carries state from one test to the next, so the fixture
 * resets the engine before and after each one.
 */
#include <gtest/gtest.h>

#include "NMRShiftMolecule.h"
#include "NMRSubstructures.h"
#include "NMRTestKit.h"

using Spinquill::ResourceManager;

namespace {

constexpr int C = 7, O = 13;

// A shift molecule in 1H mode with one proton record per atom that carries hydrogens, matched
// against a substructure table read from text.
class NMRSubstructureMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        resources.currentSettings = 1;
        // The substituent search is replaced by one that finds nothing, so an estimate is the
        // record's plain base value.
        Spinquill::Stages().searchSubstituents = [](NMRMolType*, SubstructureType*, int) { return 0; };
    }
    void TearDown() override
    {
        ResourceManager::DeleteSub(resources.subList);
        resources.subList = nullptr;
        // This pointer leads into the list just freed, so it has to be cleared along with subList.
        resources.firstAcyclicSub = nullptr;
        nmrtest::ResetEngine();
    }

    void Table(const std::string& text)
    {
        folder.Write("substrkey0.h1", text);
        resources.Load_Substructures(folder.Path(), 1);
    }
    // 5000 stands for a value that is not set: coordinates left out keep it, and so does the
    // estimate of a proton that no record matches.
    int Atom(int type, int hydrogens, double x = 5000.0, double y = 5000.0)
    {
        const int index = molecule.NewAtom();
        molecule.atoms[index]->atomType = type;
        molecule.atoms[index]->hCount = hydrogens;
        molecule.atoms[index]->x = x;
        molecule.atoms[index]->y = y;
        return index;
    }
    void Bond(int a, int b, int order = 1)
    {
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            molecule.atoms[from]->neighbors.push_back(to);
            molecule.atoms[from]->bondOrders.push_back(order);
        }
    }
    // Call this once all atoms and bonds are in place, since the proton records, sorted neighbours
    // and bond classes are built from them here.
    void Assign()
    {
        ProtonType* last = nullptr;
        for (int i = 0; i < molecule.nAtoms(); ++i)
            if (molecule.atoms[i]->hCount > 0) {
                // Passing the previous record links the protons into one chain in atom order. A
                // CH2 starts with a single record; a second one appears only if the matching adds
                // it.
                last = resources.NewProton(last, false);
                last->atom = i;
                molecule.atoms[i]->proton = last;
            }
        molecule.SortAtomNeighbors();
        ClassifyMolecule(&molecule);
        AssignSubstructures(&molecule);
    }
    const NMRAtomType& At(int i) const { return *molecule.atoms[i]; }
    // Rows count from 1 and firstAssignment holds an atom's row number, so 0 there means that no
    // record has claimed the atom.
    const SubListType& Row(int n) const { return resources.gSubList[n]; }

    ResourceManager& resources = ResourceManager::GetInstance();
    nmrtest::DataFolder folder;
    NMRMolType molecule;
};

}  // namespace

TEST_F(NMRSubstructureMatch, EachFreePlaceMatchesOnce)
{
    // Diethyl ether: two methyls, two methylenes, each with a row and the base value of its row.
    Table("methyl\n1 1 0\nC a90\n1 0 1\n*\nmethylene\n2 2 0\nC a340\nO 1\n1 2 1\n1 0 1\n*\n");
    const int m1 = Atom(C, 3), c1 = Atom(C, 2), o = Atom(O, 0), c2 = Atom(C, 2), m2 = Atom(C, 3);
    Bond(m1, c1);
    Bond(c1, o);
    Bond(o, c2);
    Bond(c2, m2);
    Assign();
    EXPECT_EQ(At(m1).firstAssignment, 1);
    EXPECT_EQ(At(m2).firstAssignment, 2);
    // Base shifts are in hundredths of a ppm, so a90 means 0.90 ppm.
    EXPECT_EQ(At(m1).proton->estimate, 90);
    EXPECT_EQ(At(m1).proton->increments[0].entryId, 1);
    EXPECT_EQ(Row(1).name, "methyl");
    EXPECT_EQ(Row(1).attachAtom, m1);
    // Atom 0 in the record's bond "1 0 1" stands for a neighbour outside the match. That neighbour
    // becomes a root, and root places without one hold -1.
    EXPECT_EQ(Row(1).roots[0], c1);
    EXPECT_EQ(Row(1).roots[1], -1);
    // The methylene record's attachment atom is its carbon; the first methylene also covers O.
    EXPECT_EQ(At(c1).proton->estimate, 340);
    EXPECT_EQ(At(c1).proton->label, 'a');
    // The methyl record comes first in the table and takes rows 1 and 2, which leaves row 3 for
    // the first methylene and its oxygen.
    EXPECT_EQ(At(o).firstAssignment, 3);
    // The second O-bound methylene finds its oxygen taken.
    EXPECT_EQ(At(c2).firstAssignment, 0);
    EXPECT_EQ(At(c2).proton->estimate, 5000);
    EXPECT_EQ(resources.subMatchCapacity, molecule.nAtoms() + 1000);
}

TEST_F(NMRSubstructureMatch, AttachmentNeedsAFreeSingleBondedNeighbour)
{
    // Methanol against a methyl record whose attachment atom must keep a neighbour outside.
    Table("methoxy\n2 2 0\nC a340\nO\n1 2 1\n1 0 1\n*\n");
    const int c = Atom(C, 3), o = Atom(O, 1);
    Bond(c, o);
    Assign();
    // The carbon's only heavy neighbour is the oxygen, which the record's own second atom needs,
    // so nothing is left for the bond "1 0 1". A failed match leaves both atoms unassigned.
    EXPECT_EQ(At(c).firstAssignment, 0);
    EXPECT_EQ(At(o).firstAssignment, 0);
}

TEST_F(NMRSubstructureMatch, RelaxedRecordsAcceptFurtherSubstituents)
{
    // The relaxed record takes CH3, CH2 and CH alike; the plain one only CH3.
    Table("!alkyl\n1 0 0\nC a100\n*\n");
    const int c1 = Atom(C, 3), c2 = Atom(C, 2), c3 = Atom(C, 1);
    const int m1 = Atom(C, 3), m2 = Atom(C, 3);
    Bond(c1, c2);
    Bond(c2, c3);
    Bond(c3, m1);
    Bond(c3, m2);
    Assign();
    for (int atom : {c1, c2, c3, m1, m2}) {
        EXPECT_GT(At(atom).firstAssignment, 0) << atom;
        // A record whose name starts with "!" is noted here as well as in firstAssignment.
        EXPECT_GT(At(atom).bangAssignment, 0) << atom;
        EXPECT_EQ(At(atom).proton->estimate, 100) << atom;
    }
}

TEST_F(NMRSubstructureMatch, PlainRecordNeedsExactHydrogens)
{
    Table("methane-like\n1 0 0\nC a100\n*\n");
    const int c1 = Atom(C, 3), c2 = Atom(C, 3);
    Bond(c1, c2);
    Assign();
    // A carbon written without bonds stands for four hydrogens, and each carbon of ethane has
    // three.
    EXPECT_EQ(At(c1).firstAssignment, 0);
}

TEST_F(NMRSubstructureMatch, WildcardAtomsTakeNoIncrements)
{
    // Ethanol with "R" standing for the oxygen.
    Table("ethyl R\n3 2 0\nC a100\nC a200\nR\n1 2 1\n2 3 1\n*\n");
    const int c1 = Atom(C, 3), c2 = Atom(C, 2), o = Atom(O, 1);
    Bond(c1, c2);
    Bond(c2, o);
    Assign();
    EXPECT_EQ(At(o).firstAssignment, 1);
    // The oxygen belongs to row 1 like the two carbons but is no target, so its proton keeps the
    // unset estimate.
    EXPECT_EQ(At(o).targetFlag, 0);
    EXPECT_EQ(At(o).proton->estimate, 5000);
    EXPECT_EQ(At(c1).targetFlag, 1);
    EXPECT_EQ(At(c2).proton->estimate, 200);
}

TEST_F(NMRSubstructureMatch, MissingCorrespondingRecordIsReported)
{
    // The last number of the count line announces one corresponding record, whose name follows on
    // the next line.
    Table("methyl\n1 1 1\nno such record\nC a90\n1 0 1\n*\n");
    const int c1 = Atom(C, 3), c2 = Atom(C, 3);
    Bond(c1, c2);
    Assign();
    EXPECT_EQ(StatusMessage(), "Corresponding substructure could not be found: no such record!");
    // The missing name is only reported; matching goes on and the second methyl still gets its
    // row.
    EXPECT_EQ(At(c2).firstAssignment, 2);
}

TEST_F(NMRSubstructureMatch, RingRecordsOnlyForMoleculesWithRings)
{
    Table("ring\n3 3 0\nC a10\nC a10\nC a10\n1 2 1\n2 3 1\n3 1 1\n*\nchain\n1 0 0\nC a50\n*\n");
    const int c = Atom(C, 4);
    Assign();
    EXPECT_EQ(At(c).proton->estimate, 50);
    // Rows number the matches and not the table's records: the chain is second in the table but
    // fills row 1.
    EXPECT_EQ(Row(1).name, "chain");
}

TEST_F(NMRSubstructureMatch, ChairProtons)
{
    // Cyclohexane drawn as a chair: an axial/equatorial record gives both values, any other
    // record one value for both protons.
    const double chair[6][2] = {{1.5, 0.6}, {0.75, -0.21}, {-0.75, 0.99}, {-1.5, -0.6}, {-0.75, 0.21}, {0.75, -0.99}};
    const std::string bonds = "1 2 1\n2 3 1\n3 4 1\n4 5 1\n5 6 1\n6 1 1\n*\n";
    for (bool axial : {true, false}) {
        // SetUp ran only once for both passes, so the engine, table, settings and atoms are
        // renewed here. With the old atoms left in place, the second ring's indices would start at
        // 6 while Bond and At still use 0 to 5.
        nmrtest::ResetEngine();
        ResourceManager::DeleteSub(resources.subList);
        resources.currentSettings = 1;
        Spinquill::Stages().searchSubstituents = [](NMRMolType*, SubstructureType*, int) { return 0; };
        molecule.atoms.clear();
        // Only axial records read a second base shift; elsewhere a second number is a valence.
        std::string atoms;
        for (int i = 0; i < 6; ++i)
            atoms += axial ? "C a150 130\n" : "C a150\n";
        Table(std::string("cyclohexane\n6 6 0 ") + (axial ? "axial" : "") + "\n" + atoms + bonds);
        for (const auto& point : chair)
            Atom(C, 2, point[0], point[1]);
        // The chair's points are listed in ring order, so neighbouring entries are bonded and the
        // modulo closes the ring from 5 to 0.
        for (int i = 0; i < 6; ++i)
            Bond(i, (i + 1) % 6);
        Assign();
        for (int i = 0; i < 6; ++i) {
            const ProtonType* first = At(i).proton;
            const ProtonType* second = first->nextProton;
            // The chain runs on across atoms, so the next record may belong to the following
            // carbon, or be null at the end. It is this carbon's second proton only if the atom
            // agrees.
            const bool pair = second && second->atom == i;
            if (axial) {
                EXPECT_EQ(first->kind, 7) << i;
                EXPECT_EQ(first->estimate, 150) << i;
                // This has to stop the test on failure, because the lines below dereference
                // second.
                ASSERT_TRUE(pair) << i;
                EXPECT_EQ(second->kind, 6) << i;
                EXPECT_EQ(second->estimate, 130) << i;
            } else {
                EXPECT_EQ(first->kind, 0) << i;
                EXPECT_EQ(first->estimate, 150) << i;
                // The carbon has coordinates, but with one value for both protons the record's own
                // position stays unset.
                EXPECT_EQ(first->position[0], 5000.0) << i;
                EXPECT_FALSE(pair) << i;
            }
        }
    }
}
