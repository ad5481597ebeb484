/*
 * Checks the short texts that describe an atom's neighbours, and the searches made in those texts.
 * A molecule is built by hand into the engine's shared arrays, one of four routines writes the
 * list for a chosen atom, and the entries and the atom numbers behind them are compared with the
 * expected ones. Other tests hand such lists to fc_has__ and test94_. Each new Mol wipes the
 * shared arrays, so a molecule must be listed before the next one is built.
 */
#include "FlpEstimate.h"
#include "FlpEstimateFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace flp;
using flp::esttest::Mol;

namespace {

// Envv reads an ester oxygen as -O-C where Env looks on to the isolating carbon and gives -O-V-AL.
// Envs and Envvs pass over atoms marked in fragcalc.seen.
enum class Kind { Env, Envs, Envv, Envvs };

// One list taken apart by position: the text without its padding, the neighbour's atom number, and
// the number of the second-shell atom used to describe it. An atom number of 0 means none.
struct Built {
    std::vector<std::string> entries;
    std::vector<int> nb, nb2;
};

// Runs one list routine for n positions and m table columns. If n exceeds the atom's neighbours
// the spare positions read H; if it is smaller, the later neighbours are left out.
Built List(Kind kind, int atom, int n, int m = 2)
{
    std::string list;
    // The fill value -7 is no atom number, so a cell the routine did not write shows up in a
    // comparison instead of passing for an empty 0.
    std::vector<int> table(static_cast<size_t>(n * m), -7);
    switch (kind) {
    case Kind::Env:
        fc_env__(atom, list, n, table.data(), m);
        break;
    case Kind::Envs:
        fc_envs__(atom, list, n, table.data(), m);
        break;
    case Kind::Envv:
        fc_envv__(atom, list, n, table.data(), m);
        break;
    case Kind::Envvs:
        fc_envvs__(atom, list, n, table.data(), m);
        break;
    }
    Built b;
    for (int p = 0; p < n; ++p) {
        b.entries.emplace_back(Trimmed(std::string_view(list).substr(static_cast<size_t>(p) * 10, 10)));
        b.nb.push_back(table[static_cast<size_t>(p)]);
        // The table runs column by column: with n = 3, the second column of position 0 is element
        // 3, after the three neighbours of the first column. With one column there is no such
        // element.
        b.nb2.push_back(m >= 2 ? table[static_cast<size_t>(n + p)] : 0);
    }
    return b;
}

std::string Entries(std::initializer_list<std::string> e)
{
    std::string s;
    for (const auto& t : e)
        s += Fixed(t, 10);
    return s;
}

}  // namespace

// The descriptors every rule is written in, one small structure per group.
TEST(FlpEstimateEnv, DescriptorsOfCommonGroups)
{
    // The molecule comes from a function because every Mol clears the shared arrays; built in
    // advance, all but the last would be gone. The length of expected is also the number of
    // positions asked for, so a closing H has to be listed.
    struct Case {
        const char* what;
        std::function<int()> build;  // returns the atom whose list is built
        Kind kind;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"acid carbon: isolating carbon, carbonyl, hydroxyl",
         [] {
             Mol m;
             const int c1 = m.al(3), c2 = m.atom("C", 0, 1), o3 = m.atom("O", 0, 1), o4 = m.atom("O", 1, 1);
             m.bond(c1, c2);
             m.bond(c2, o3, 2);
             m.bond(c2, o4);
             return c2;
         },
         Kind::Env,
         {"V-AL", "=O", "-O"}},
        {"ester carbon, attachments two bonds away not described: ether seen as -O-C",
         [] {
             Mol m;
             const int c1 = m.al(3), c2 = m.atom("C", 0, 1), o3 = m.atom("O", 0, 1), o4 = m.atom("O", 0, 1),
                       c5 = m.al(3);
             m.bond(c1, c2);
             m.bond(c2, o3, 2);
             m.bond(c2, o4);
             m.bond(o4, c5);
             return c2;
         },
         Kind::Envv,
         {"V-AL", "=O", "-O-C"}},
        {"ester carbon with attachments two bonds away: -O-V-AL",
         [] {
             Mol m;
             const int c1 = m.al(3), c2 = m.atom("C", 0, 1), o3 = m.atom("O", 0, 1), o4 = m.atom("O", 0, 1),
                       c5 = m.al(3);
             m.bond(c1, c2);
             m.bond(c2, o3, 2);
             m.bond(c2, o4);
             m.bond(o4, c5);
             return c2;
         },
         Kind::Env,
         {"V-AL", "=O", "-O-V-AL"}},
        {"amide nitrogen: the carbonyl carbon's isolating carbon comes first",
         [] {
             Mol m;
             const int c1 = m.al(3), c2 = m.atom("C", 0, 1), o3 = m.atom("O", 0, 1), n4 = m.atom("N", 1, 1),
                       c5 = m.al(3);
             // This bond is made before the one to the oxygen, so c1 is the carbon's first
             // neighbour and gives -C-V-AL. Where the oxygen is bonded first, as in
             // NeighbourTableMarksAndPositions, the same routine gives -C=O.
             m.bond(c2, c1);
             m.bond(c2, o3, 2);
             m.bond(c2, n4);
             m.bond(n4, c5);
             return n4;
         },
         Kind::Env,
         {"-C-V-AL", "V-AL", "H"}},
        {"amide nitrogen without attachments two bonds away: -C=O",
         [] {
             Mol m;
             const int c1 = m.al(3), c2 = m.atom("C", 0, 1), o3 = m.atom("O", 0, 1), n4 = m.atom("N", 1, 1),
                       c5 = m.al(3);
             m.bond(c2, c1);
             m.bond(c2, o3, 2);
             m.bond(c2, n4);
             m.bond(n4, c5);
             return n4;
         },
         Kind::Envv,
         {"-C=O", "V-AL", "H"}},
        {"dialkylamide carbon: the nitrogen carries two aliphatic carbons",
         [] {
             Mol m;
             const int c2 = m.atom("C", 1, 1), o3 = m.atom("O", 0, 1), n4 = m.atom("N", 0, 1), c5 = m.al(3),
                       c6 = m.al(3);
             m.bond(c2, o3, 2);
             m.bond(c2, n4);
             m.bond(n4, c5);
             m.bond(n4, c6);
             return c2;
         },
         Kind::Env,
         {"=O", "-N-V-AL2", "H"}},
        {"nitrate ester oxygen: -N(=O)=O",
         [] {
             Mol m;
             const int c1 = m.al(3), o2 = m.atom("O", 0, 1), n3 = m.atom("N", 0, 1), o4 = m.atom("O", 0, 1),
                       o5 = m.atom("O", 0, 1);
             m.bond(c1, o2);
             m.bond(o2, n3);
             m.bond(n3, o4, 2);
             m.bond(n3, o5, 2);
             return o2;
         },
         Kind::Envv,
         {"V-AL", "-N(=O)=O"}},
        {"nitrosamide carbon: -N-N=O",
         [] {
             Mol m;
             const int c2 = m.atom("C", 1, 1), o3 = m.atom("O", 0, 1), n4 = m.atom("N", 0, 1), n5 = m.atom("N", 0, 1),
                       o6 = m.atom("O", 0, 1), c7 = m.al(3);
             m.bond(c2, o3, 2);
             m.bond(c2, n4);
             // The methyl is bonded to n4 before n5 is, yet the entry must read -N-N=O: here the
             // nitroso group wins over the isolating carbon.
             m.bond(n4, c7);
             m.bond(n4, n5);
             m.bond(n5, o6, 2);
             return c2;
         },
         Kind::Env,
         {"=O", "-N-N=O", "H"}},
        {"ketone on a benzene ring: the ring carbon is an aromatic attachment",
         [] {
             Mol m;
             const int c1 = m.al(3), c2 = m.atom("C", 0, 1), o3 = m.atom("O", 0, 1);
             m.bond(c2, c1);
             m.bond(c2, o3, 2);
             const int r = m.ar(0);
             m.bond(c2, r);
             m.benzene(r);
             return c2;
         },
         Kind::Env,
         {"V-AL", "=O", "V-AR"}},
        {"pyridine nitrogen: ring carbons described as atoms, a phenyl beyond as -c-V-AR",
         [] {
             Mol m;
             const int n1 = m.atom("n", 0, 1);
             std::vector<int> r{n1};
             for (int k = 0; k < 5; ++k)
                 r.push_back(m.ar());
             // The bond to r[1] is made first and the one to r[5] last, so the nitrogen's first
             // entry describes r[1], which gets the phenyl, and its second describes r[5].
             for (size_t k = 0; k < 6; ++k)
                 m.bond(r[k], r[(k + 1) % 6], 4);
             m.ring({r[0], r[1], r[2], r[3], r[4], r[5]});
             hcount(r[1]) = 0;
             const int p = m.ar(0);
             m.bond(r[1], p);
             m.benzene(p);
             return n1;
         },
         Kind::Env,
         {"-c-V-AR", "-c-c", "H"}},
    };
    for (const auto& c : cases) {
        const int atom = c.build();
        const Built b = List(c.kind, atom, static_cast<int>(c.expected.size()));
        EXPECT_EQ(b.entries, c.expected) << c.what;
    }
}

TEST(FlpEstimateEnv, NeighbourTableMarksAndPositions)
{
    Mol m;
    // C1 bonded to five fragment oxygens would exceed the list: only the first n are described.
    const int c1 = m.atom("C", 0, 1), o2 = m.atom("O", 0, 1), o3 = m.atom("O", 1, 1), c4 = m.al(3),
              o5 = m.atom("O", 1, 1);
    // The order of the bonds sets the positions: o2, o3 and c4 are 1 to 3, and o5 as fourth falls
    // outside a list of three.
    m.bond(c1, o2, 2);
    m.bond(c1, o3);
    m.bond(c1, c4);
    m.bond(c1, o5);
    Built b = List(Kind::Env, c1, 3, 2);
    EXPECT_EQ(b.entries, (std::vector<std::string>{"=O", "-O", "V-AL"}));
    EXPECT_EQ(b.nb, (std::vector<int>{o2, o3, c4}));
    // Positions beyond the atom's neighbours are "H" with empty table entries.
    b = List(Kind::Env, o3, 3, 2);
    EXPECT_EQ(b.entries, (std::vector<std::string>{"-C=O", "H", "H"}));
    EXPECT_EQ(b.nb, (std::vector<int>{c1, 0, 0}));
    EXPECT_EQ(b.nb2, (std::vector<int>{o2, 0, 0}));

    // A neighbour already used by a rule is blank in the honouring lists, and its table stays 0.
    fragcalc.seen(o2) = 1;
    b = List(Kind::Envs, c1, 3, 2);
    EXPECT_EQ(b.entries, (std::vector<std::string>{"", "-O", "V-AL"}));
    EXPECT_EQ(b.nb[0], 0);
    EXPECT_EQ(b.nb2[0], 0);
    // ... and is skipped as a second-shell atom: the carbon reads by its last neighbour examined.
    b = List(Kind::Envvs, o3, 2, 2);
    EXPECT_EQ(b.entries, (std::vector<std::string>{"-C-O", "H"}));
    // Of c1's neighbours o2 is marked and o3 is the atom being described, which leaves o5 as the
    // last one to supply both the -O and the table entry.
    EXPECT_EQ(b.nb2[0], o5);
    std::string list = Entries({"", "-O"});
    int index = 5;
    EXPECT_EQ(fc_has__("=", list, 2, index), 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(fc_has__("hetero", list, 2, index), 0);
}

TEST(FlpEstimateEnv, PatternTests)
{
    // fc_has__ returns 1 with the one-based position of the match, or 0 with position 0. A number
    // before a colon asks for that many matches and reports the last of them: 2:V finds V-AL at 1
    // and V-AR at 4 and gives 4.
    const std::string list = Entries({"V-AL", "-O-C", "-O", "V-AR"});
    const std::string nitro = Entries({"-N(=O)=O", "-As=O", "-n", "=O"});
    struct Case {
        const std::string* list;
        const char* pattern;
        int result, index;
    };
    const Case cases[] = {
        {&list, "O", 1, 2},  // "O" tests "-O": the ether comes first
        {&list, "O ", 1, 3},  // whole entry: only the hydroxyl
        {&list, "2:O", 1, 3},  // two matches needed
        {&list, "3:O", 0, 0},  // three are not there
        {&list, "2:V", 1, 4},  // one V-AL and one V-AR: index of the second
        {&list, "V-AR", 1, 4},  // no prefix before V
        {&list, "O-C", 1, 2},  // a prefix match
        {&list, "=", 0, 0},  // no double-bonded neighbour
        {&list, "hetero", 0, 0},  // no aromatic heteroatom
        {&nitro, "N(=O)=O", 1, 1},  // nitro
        {&nitro, "N=O", 0, 0},  // not a prefix of the nitro descriptor
        {&nitro, "P=O", 1, 2},  // phosphorus patterns also find arsenic
        {&nitro, "=O", 1, 4},  // a doubly bonded oxygen
        {&nitro, "het", 1, 3},  // the aromatic nitrogen
        {&nitro, "2:hetero", 0, 0},  // only one of them
    };
    for (const auto& c : cases) {
        // -1 is neither a position nor the value for no match, so an index left untouched fails.
        int index = -1;
        EXPECT_EQ(fc_has__(c.pattern, *c.list, 4, index), c.result) << c.pattern;
        EXPECT_EQ(index, c.index) << c.pattern;
    }
    const std::string phos = Entries({"-P=O"});
    int index = -1;
    EXPECT_EQ(fc_has__("As=O", phos, 1, index), 0);
    EXPECT_EQ(fc_has__("P=O", phos, 1, index), 1);
    // Only the first n entries count.
    EXPECT_EQ(fc_has__("V-AR", list, 3, index), 0);
}

TEST(FlpEstimateEnv, CompoundTestOfSinglyBondedOxygen)
{
    // X-O-C5 with X a carbonyl, thiocarbonyl or sulfinyl group bonded to an isolating carbon.
    auto build = [](const char* x, const char* dbl, int& xAtom, int& dAtom) {
        // Mol has no destructor and writes to the shared arrays, so the molecule stays after this
        // function returns, until the next build clears it. That clearing also removes the marks
        // in fragcalc.seen.
        Mol m;
        const int c1 = m.al(3);
        xAtom = m.atom(x, 0, 1);
        dAtom = m.atom(dbl, 0, 1);
        const int o4 = m.atom("O", 0, 1), c5 = m.al(3);
        m.bond(c1, xAtom);
        m.bond(xAtom, dAtom, 2);
        m.bond(xAtom, o4);
        m.bond(o4, c5);
        return o4;
    };
    auto run = [](int o, const std::vector<int>& marks) {
        std::string list;
        int table[4] = {};
        fc_envv__(o, list, 2, table, 2);
        return test94_(o, list, marks.data(), table, 2);
    };
    // One mark per atom, counted from zero: atom x has element x - 1. Unlike the shared arrays
    // these marks survive a new build and have to be cleared by hand.
    std::vector<int> marks(256, 0);
    int x = 0, d = 0;
    int o = build("C", "O", x, d);
    EXPECT_EQ(run(o, marks), 1);
    marks[static_cast<size_t>(x - 1)] = 1;  // that carbonyl carbon already counted: no later test
    EXPECT_EQ(run(o, marks), 0);
    marks.assign(256, 0);
    o = build("C", "S", x, d);
    EXPECT_EQ(run(o, marks), 1);
    fragcalc.seen(d) = 1;  // the thiocarbonyl sulfur used by a rule
    EXPECT_EQ(run(o, marks), 0);
    o = build("S", "O", x, d);
    EXPECT_EQ(run(o, marks), 1);
    // A sulfinic hydroxyl has one neighbour only.
    Mol m;
    const int c1 = m.al(3), s2 = m.atom("S", 0, 1), o3 = m.atom("O", 0, 1), o4 = m.atom("O", 1, 1);
    m.bond(c1, s2);
    m.bond(s2, o3, 2);
    m.bond(s2, o4);
    // The marks were cleared earlier and the new Mol wiped fragcalc.seen, so the 0 comes from the
    // structure alone.
    EXPECT_EQ(run(o4, marks), 0);
}
