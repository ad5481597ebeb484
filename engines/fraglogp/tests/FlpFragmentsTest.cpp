/*
 * Checks how a molecule is cut into fragments, how the remaining carbons are typed, how fragments
 * are named and how aromatic rings relate. Building a Molecule clears the shared work areas, so it
 * comes first. Then the order matters: mapf_ numbers the fragments in fmap and their count in
 * ffblk1, mapi_ types the carbons outside them in imap, and fident_ writes names and environments
 * from both. mapfaa_ is a second pass over the map, and redmat_ fills the ring table redist on its
 * own.
 */
#include "FlpFragments.h"
#include "FlpErrors.h"
#include "FlpFragmentsFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace flp;
using flpfrag_test::Molecule;

namespace {
// Runs the naming, or skips when a routine it rests on is not yet part of this build.
bool NameFragments(int& ok)
{
    // A false return tells the caller to skip, and ok then says nothing.
    try {
        fident_(ok);
        return true;
    } catch (const std::logic_error& e) {
        // Only the "not built" message means a skip; any other logic error is passed on so that
        // the test fails.
        if (std::string(e.what()).find("not built") == std::string::npos)
            throw;
        return false;
    }
}
}  // namespace

TEST(FlpFragmentsMap, TolueneHasNoFragmentAndTypedCarbons)
{
    Molecule m;
    const int ring = m.Benzene();
    const int methyl = m.Atom("C", 3);
    m.Bond(ring, methyl);
    auditc.sw(19) = 1;
    mapf_();
    mapi_();
    EXPECT_EQ(ffblk1, 0);
    for (int a = 1; a <= natoms; ++a)
        EXPECT_EQ(fmap(a), 0) << a;
    // Types run one behind the isotyp table, whose first entry is "?": type 5 is entry 6, "a", and
    // type 2 is entry 3, "Z".
    EXPECT_EQ(imap(ring), 5);
    EXPECT_EQ(imap(methyl), 2);  // "Z": aliphatic next to an aromatic carbon
}

TEST(FlpFragmentsMap, PolarAtomsCarbonylAndAromaticNitrogen)
{
    {  // acetone: the carbonyl carbon belongs to its fragment
        Molecule m;
        const int c1 = m.Atom("C", 3);
        const int c2 = m.Atom("C");
        const int o = m.Atom("O");
        const int c3 = m.Atom("C", 3);
        m.Bond(c1, c2);
        m.Bond(c2, o, 2);
        m.Bond(c2, c3);
        mapf_();
        mapi_();
        EXPECT_EQ(ffblk1, 1);
        EXPECT_EQ(fmap(c2), 1);
        EXPECT_EQ(fmap(o), 1);
        EXPECT_EQ(fmap(c1), 0);
        EXPECT_EQ(imap(c1), 1);
        // A carbon inside a fragment gets no type, which is why mapi_ has to run after mapf_.
        EXPECT_EQ(imap(c2), 0);
    }
    {  // pyridine: aromatic bonds to the nitrogen leave its carbons isolating, type "a"
        Molecule m;
        const int n = m.Atom("n");
        for (int k = 0; k < 5; ++k)
            m.Atom("c", 1);
        for (int k = 0; k < 6; ++k)
            m.Bond(1 + k, 1 + (k + 1) % 6, 4);
        m.Ring({1, 2, 3, 4, 5, 6}, true);
        mapf_();
        mapi_();
        EXPECT_EQ(ffblk1, 1);
        EXPECT_EQ(fmap(n), 1);
        EXPECT_EQ(fmap(2), 0);
        EXPECT_EQ(imap(2), 5);
        EXPECT_EQ(imap(6), 5);
    }
    {  // two hydroxyls apart are two fragments, numbered in atom order
        Molecule m;
        const int o1 = m.Atom("O", 1);
        const int c1 = m.Atom("C", 2);
        const int c2 = m.Atom("C", 2);
        const int o2 = m.Atom("O", 1);
        m.Bond(o1, c1);
        m.Bond(c1, c2);
        m.Bond(c2, o2);
        mapf_();
        EXPECT_EQ(ffblk1, 2);
        EXPECT_EQ(fmap(o1), 1);
        EXPECT_EQ(fmap(o2), 2);
    }
}

TEST(FlpFragmentsMap, TrifluoromethylRules)
{
    // Hangs a carbon with three fluorines on the given atom and returns the carbon's number.
    auto cf3 = [](Molecule& m, int on) {
        const int c = m.Atom("C");
        m.Bond(on, c);
        for (int k = 0; k < 3; ++k)
            m.Bond(c, m.Atom("F"));
        return c;
    };
    {  // on a benzene ring: one fragment of carbon and three fluorines
        Molecule m;
        const int c = cf3(m, m.Benzene());
        mapf_();
        EXPECT_EQ(ffblk1, 1);
        EXPECT_EQ(fmap(c), 1);
    }
    {  // on an aliphatic carbon: three fluorine fragments, or one with the second-pass rule
        Molecule m;
        const int ethyl = m.Atom("C", 3);
        const int ch2 = m.Atom("C", 2);
        m.Bond(ethyl, ch2);
        const int c = cf3(m, ch2);
        mapf_();
        // The fluorines count one by one and their carbon stays outside, fmap 0, until the second
        // pass joins all four atoms.
        EXPECT_EQ(ffblk1, 3);
        EXPECT_EQ(fmap(c), 0);
        auditc.sw(33) = 1;
        mapfaa_();
        EXPECT_EQ(ffblk1, 1);
        EXPECT_EQ(fmap(c), 1);
        auditc.sw(33) = 0;
        // The second pass has rewritten fmap, so the first is run again to restore three
        // fragments; with the switch off mapfaa_ must leave them alone.
        mapf_();
        mapfaa_();
        EXPECT_EQ(ffblk1, 3);
    }
    {  // the second pass makes a carbon marked -2 polar without a test
        Molecule m;
        const int c1 = m.Atom("C", 3);
        const int c2 = m.Atom("C", 3);
        m.Bond(c1, c2);
        // The mark is set by hand in place of a first pass. It must turn into a proper fragment
        // number, while the unmarked carbon stays at 0.
        fmap(c2) = -2;
        mapfaa_();
        EXPECT_EQ(ffblk1, 1);
        EXPECT_EQ(fmap(c2), 1);
        EXPECT_EQ(fmap(c1), 0);
    }
}

TEST(FlpFragmentsMap, VinylTypesSpreadFromTheRing)
{
    Molecule m;
    const int ring = m.Benzene();
    const int c7 = m.Atom("C", 1);
    const int c8 = m.Atom("C", 1);
    const int c9 = m.Atom("C", 1);
    const int c10 = m.Atom("C", 2);
    const int lone = m.Atom("C", 2);
    const int lone2 = m.Atom("C", 2);
    // The chain is ring-c7=c8-c9=c10. Only c7 touches the ring, so the others can reach type 4
    // only if it is handed on from atom to atom, across the single bond too.
    m.Bond(ring, c7);
    m.Bond(c7, c8, 2);
    m.Bond(c8, c9);
    m.Bond(c9, c10, 2);
    m.Bond(lone, lone2, 2);
    auditc.sw(19) = 1;
    mapf_();
    mapi_();
    EXPECT_EQ(imap(c7), 4);
    EXPECT_EQ(imap(c8), 4);
    EXPECT_EQ(imap(c9), 4);
    EXPECT_EQ(imap(c10), 4);
    EXPECT_EQ(imap(lone), 3);  // ethylene apart from the ring stays "V"
}

TEST(FlpFragmentsMap, AromaticNeighbourMustBeCarbonWithTheCurrentRules)
{
    // A methyl on an aromatic nitrogen (N-methyl pyridinium) is "A" with the current rules and
    // "Z" with the older ones, which count any aromatic neighbour.
    Molecule m;
    const int n = m.Atom("n");
    for (int k = 0; k < 5; ++k)
        m.Atom("c", 1);
    for (int k = 0; k < 6; ++k)
        m.Bond(1 + k, 1 + (k + 1) % 6, 4);
    const int methyl = m.Atom("C", 3);
    m.Bond(n, methyl);
    auditc.sw(19) = 1;
    mapf_();
    mapi_();
    EXPECT_EQ(imap(methyl), 1);
    // Only the typing is repeated, on the same fragment map, so the step from 1 to 2 comes from
    // mapi_ alone.
    auditc.sw(19) = 0;
    mapi_();
    EXPECT_EQ(imap(methyl), 2);
}

TEST(FlpFragmentsMap, MoreThanEightyFragmentsAreRefused)
{
    Molecule m;
    // Each pair is a separate hydroxyl on its own carbon, giving 81 fragments, one more than fit.
    for (int k = 0; k < 81; ++k) {
        const int c = m.Atom("C", 2);
        const int o = m.Atom("O", 1);
        m.Bond(c, o);
    }
    // Cleared before the call so that the count of 1 belongs to mapf_, which must both queue an
    // error and throw; cleared afterwards so that no later test sees it.
    error0_();
    EXPECT_THROW(mapf_(), FlpBoundsError);
    EXPECT_EQ(errbka, 1);
    error0_();
}

TEST(FlpFragmentsNaming, NameAndEnvironmentFromTheFragmentSmiles)
{
    struct Case {
        const char* smiles;
        const char* name;
        const char* env;
    } cases[] = {
        {"AO", "*O", "A"},
        {"AOa", "*O*", "Aa"},
        {"A[N+]([O-])=O", "*[N+]([O-])=O", "A"},
        {"aS(N)(=O)=O", "*S(N)(=O)=O", "a"},
        {"ZC(Y)=O", "*C(*)=O", "ZY"},
        {"[Na+]", "[Na+]", ""},
        {"R*", "**", "R*"},
    };
    // Each attachment letter becomes * in the name and is collected, in order, in the environment:
    // ZC(Y)=O gives *C(*)=O and ZY. The a inside [Na+] is part of a symbol and not an attachment.
    // Both texts keep their fixed lengths of 80 and 15, padded with blanks.
    for (const Case& c : cases) {
        std::string name(80, ' ');
        std::string env(15, ' ');
        // Starts at a value that is neither 0 nor 1, so a call that forgets to set it is noticed.
        int ok = 7;
        gnamer_(Fixed(c.smiles, 80), name, env, ok);
        EXPECT_EQ(ok, 1) << c.smiles;
        EXPECT_EQ(Trimmed(name), c.name) << c.smiles;
        EXPECT_EQ(Trimmed(env), c.env) << c.smiles;
        EXPECT_EQ(name.size(), 80U);
        EXPECT_EQ(env.size(), 15U);
    }
    // Fifteen attachment letters fit; a sixteenth fails with a blank environment.
    std::string name(80, ' ');
    std::string env(15, ' ');
    int ok = 7;
    gnamer_(Fixed("N(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)A", 80), name, env, ok);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Trimmed(env), "AAAAAAAAAAAAAAA");
    // env still holds the fifteen letters of the call before, so a blank result shows that failure
    // clears it.
    gnamer_(Fixed("N(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)(A)A", 80), name, env, ok);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(Trimmed(env), "");
}

TEST(FlpFragmentsNaming, SquishKeepsTheFlaggedAtomsInOrder)
{
    Molecule m;
    for (int k = 0; k < 4; ++k)
        m.Atom("C", 3);
    m.Bond(1, 2);
    m.Bond(2, 3, 2);
    m.Bond(3, 4);
    {
        // Keeping every atom must change nothing.
        const int keep[4] = {1, 1, 1, 1};
        squish_(keep, 4);
        EXPECT_EQ(natoms, 4);
        EXPECT_EQ(ncon(2), 2);
    }
    // Atoms 2 and 3 stay and become 1 and 2, with orig holding their former numbers. The bonds to
    // the dropped ends disappear, the double bond between them is renumbered, and hydrogens and
    // atomic weight move along with their atom.
    const int keep[4] = {0, 1, 1, 0};
    hcount(3) = 1;
    atomwt(3) = 13;
    squish_(keep, 4);
    EXPECT_EQ(natoms, 2);
    EXPECT_EQ(orig(1), 2);
    EXPECT_EQ(orig(2), 3);
    EXPECT_EQ(ncon(1), 1);
    EXPECT_EQ(con(1, 1), 2);
    EXPECT_EQ(bond(1, 1), 2);
    EXPECT_EQ(hcount(2), 1);
    EXPECT_EQ(atomwt(2), 13);
    // The flags go by the present numbering, so two are enough now. The kept atom loses its only
    // neighbour and ends with no bonds.
    const int apart[2] = {1, 0};
    squish_(apart, 2);
    EXPECT_EQ(natoms, 1);
    EXPECT_EQ(ncon(1), 0);
}

TEST(FlpFragmentsNaming, TolueneNamesNothing)
{
    Molecule m;
    const int ring = m.Benzene();
    m.Bond(ring, m.Atom("C", 3));
    mapf_();
    mapi_();
    // Starts at 0, so the 1 below must come from fident_: having no fragments to name counts as
    // success.
    int ok = 0;
    if (!NameFragments(ok))
        GTEST_SKIP() << "ring membership table not in this build";
    EXPECT_EQ(ok, 1);
}

TEST(FlpFragmentsNaming, EthanolHydroxylAndTetrahydrofuranOxygen)
{
    {
        Molecule m;
        const int c1 = m.Atom("C", 3);
        const int c2 = m.Atom("C", 2);
        const int o = m.Atom("O", 1);
        m.Bond(c1, c2);
        m.Bond(c2, o);
        mapf_();
        mapi_();
        int ok = 0;
        if (!NameFragments(ok))
            GTEST_SKIP() << "canonical writer not in this build";
        EXPECT_EQ(ok, 1);
        // The three texts belong together: AO splits into the name *O and the environment A, as in
        // the gnamer_ cases.
        EXPECT_EQ(Trimmed(gsmile(1)), "*O");
        EXPECT_EQ(Trimmed(fenvir(1)), "A");
        EXPECT_EQ(Trimmed(fsmile(1)), "AO");
        EXPECT_EQ(natoms, 3);  // the molecule is as it was
        // The carbon must read as C again and not as the letter A that stands for it in the
        // fragment text.
        EXPECT_EQ(ssblk1.atsym(c2), "C ");
        // The neighbour is given by its number in the whole molecule, not by its place in the
        // fragment.
        EXPECT_EQ(frgcfrg(o, 1), c2);
    }
    {
        Molecule m;
        const int o = m.Atom("O");
        for (int k = 0; k < 4; ++k)
            m.Atom("C", 2);
        // The modulo closes the ring, joining atom 5 back to the oxygen, atom 1.
        for (int k = 0; k < 5; ++k)
            m.Bond(1 + k, 1 + (k + 1) % 5);
        m.Ring({1, 2, 3, 4, 5}, false);
        mapf_();
        mapi_();
        int ok = 0;
        if (!NameFragments(ok))
            GTEST_SKIP() << "canonical writer not in this build";
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(Trimmed(gsmile(1)), "*O*");
        EXPECT_EQ(Trimmed(fenvir(1)), "AA");
        EXPECT_EQ(frgmntdb(1, 1), 1);
        EXPECT_EQ(frgmntdb(1, 2), 1);
        // Atoms 2 and 5 are the ring carbons bonded to the oxygen; atom 3 is one bond further away
        // and stays unflagged.
        EXPECT_EQ(naromsmi(2), 1);
        EXPECT_EQ(naromsmi(5), 1);
        EXPECT_EQ(naromsmi(3), 0);
        EXPECT_EQ(o, 1);
    }
}

TEST(FlpFragmentsRings, AromaticRingRelations)
{
    struct Expect {
        int i, j, value;
    };
    // Ring r starts at atom 4r and takes six, so neighbours share two atoms: of the ten in
    // naphthalene, a[0] to a[5] and a[4] to a[9]. No bonds are made, so redmat_ has to find the
    // fusion from the ring lists.
    auto fused = [](Molecule& m, int rings) {  // linear acenes, ring atoms listed in ring order
        int a[32];
        for (int k = 0; k < 4 * rings + 2; ++k)
            a[k] = m.Atom("c", 1);
        for (int r = 0; r < rings; ++r) {
            const int b = 4 * r;
            m.Ring({a[b], a[b + 1], a[b + 2], a[b + 3], a[b + 4], a[b + 5]}, true);
        }
    };
    {  // naphthalene
        Molecule m;
        fused(m, 2);
        redmat_();
        EXPECT_EQ(redist(1, 2), 1);
        EXPECT_EQ(redist(2, 1), 1);
        EXPECT_EQ(redist(1, 1), 0);
    }
    {  // anthracene
        Molecule m;
        fused(m, 3);
        redmat_();
        // Rings 1 and 3 share no atom; their 2 counts the two fusions passed by way of ring 2.
        for (const Expect& e : {Expect{1, 3, 2}, Expect{3, 1, 2}, Expect{1, 2, 1}, Expect{2, 3, 1}})
            EXPECT_EQ(redist(e.i, e.j), e.value) << e.i << "," << e.j;
    }
    {  // biphenyl, and two rings through a CH2
        for (bool bridged : {false, true}) {
            Molecule m;
            const int r1 = m.Benzene();
            const int r2 = m.Benzene();
            if (bridged) {
                const int ch2 = m.Atom("C", 2);
                m.Bond(r1, ch2);
                m.Bond(ch2, r2);
            } else {
                m.Bond(r1, r2);
            }
            redmat_();
            // A direct bond between the rings gives -2; with a CH2 in between they count as
            // unrelated, -1. The table must be symmetric in both cases.
            EXPECT_EQ(redist(1, 2), bridged ? -1 : -2);
            EXPECT_EQ(redist(2, 1), bridged ? -1 : -2);
        }
    }
    {  // phenylcyclohexane: the saturated ring has no relation
        Molecule m;
        const int r1 = m.Benzene();
        const int c = m.Atom("C", 1);
        for (int k = 0; k < 5; ++k)
            m.Atom("C", 2);
        for (int k = 0; k < 6; ++k)
            m.Bond(c + k, c + (k + 1) % 6);
        m.Ring({c, c + 1, c + 2, c + 3, c + 4, c + 5}, false);
        m.Bond(r1, c);
        redmat_();
        // The rings are bonded directly, which gave -2 for biphenyl, but ring 2 is not aromatic
        // and so the entry is -1. Its own diagonal entry is still 0.
        EXPECT_EQ(redist(1, 2), -1);
        EXPECT_EQ(redist(2, 2), 0);
    }
}
