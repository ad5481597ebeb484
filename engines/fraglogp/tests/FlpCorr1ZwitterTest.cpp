// Zwitterion pairs and halogens inside calculated fragments.
#include "FlpCorr1Fixture.h"

using namespace corr1test;

namespace {
// Columns 19 to 58 of an explanation line hold the description, after the correction's name (1 to
// 10) and its class (12 to 17). The text is returned without its padding, so the tests can compare
// it whole.
std::string FlpCorr1ZwitterDesc(int k)
{
    std::string_view d = Trimmed(xplain(k).substr(19, 40));
    // An all-blank description makes find_first_not_of return npos; clamping that to the size
    // gives an empty string instead of removing more characters than there are.
    d.remove_prefix(std::min(d.find_first_not_of(' '), d.size()));
    return std::string(d);
}

// zclass is the class stored under ZWITTER: positive for a base, negative for an acid, 0 for
// neither. Name and env together form the key, which is how two fragments both called *N can
// differ.
struct Frag {
    const char* name;
    const char* env;
    int zclass;
};

// One single-atom fragment on each carbon of a chain, so that no two share a carbon.
void OnSeparateCarbons(const std::vector<Frag>& frags)
{
    Mol m;
    int prev = 0;
    for (size_t k = 0; k < frags.size(); ++k) {
        const int c = m.Atom("C", 1);
        if (prev)
            m.Bond(prev, c);
        // One oxygen stands in for whatever fragment is wanted; the name given after mapping
        // decides how it is classed.
        m.Bond(c, m.Atom("O"));
        prev = c;
    }
    m.Map();
    // Relies on Map numbering the fragments in the order their carbons were added: frags[k] must
    // be fragment k + 1 for the numbers in the expected texts to hold.
    for (size_t k = 0; k < frags.size(); ++k) {
        Mol::Name(static_cast<int>(k) + 1, frags[k].name, frags[k].env);
        PutItem("ZWITTER", frags[k].name, frags[k].env, 0, {frags[k].zclass, 0.0F, ""});
    }
}

const Frag kBase{"*N", "A", 1}, kAromaticBase{"*N", "a", 1}, kWeakAcid{"*C(=O)O", "A", -1},
    kStrongAcid{"*S(=O)(=O)O", "A", -2}, kNeutral{"*O*", "AA", 0};
}  // namespace

TEST_F(FlpCorr1, AcidAndBaseOnOneCarbon)
{
    // Glycine: amine and carboxylic acid hang on the same carbon.
    Mol m;
    const int n = m.Atom("N", 2), ca = m.Atom("C", 2), c = m.Atom("C"), o1 = m.Atom("O"), o2 = m.Atom("O", 1);
    m.Bond(n, ca);
    m.Bond(ca, c);
    m.Bond(c, o1, 2);
    m.Bond(c, o2);
    m.Map();
    ASSERT_EQ(ffblk1, 2);
    Mol::Name(1, "*N", "A");
    Mol::Name(2, "*C(=O)O", "A");
    PutItem("ZWITTER", "*N", "A", 0, {1, 0.0F, ""});
    PutItem("ZWITTER", "*C(=O)O", "A", 0, {-1, 0.0F, ""});
    zwitti_(1);
    EXPECT_EQ(fmap(ca), -2);
    // Classes 1 and -1 do pair on separate carbons, as the first case of the next test shows. On a
    // shared carbon both fragments have flagfcf at -1, no line is written and nothing is added.
    EXPECT_EQ(flagfcf(1), -1);
    EXPECT_EQ(flagfcf(2), -1);
    EXPECT_EQ(nxblok, 0);
    EXPECT_EQ(total0_(), 0.0F);
}

TEST_F(FlpCorr1, ZwitterionPairs)
{
    struct FlpCorr1ZwitterCase {
        const char* what;
        std::vector<Frag> frags;
        int pairs;
        const char* text;
    };
    // A pair uses up one base and one acid, so two bases with one weak acid give 1. The text still
    // lists the unpaired base: #1,3,4, with the neutral #2 left out.
    const FlpCorr1ZwitterCase cases[] = {
        {"aliphatic amine and weak acid", {kBase, kWeakAcid}, 1, "1 zwitterion pair (#1,2)"},
        {"aromatic amine and weak acid", {kAromaticBase, kWeakAcid}, 0, ""},
        {"aromatic amine and strong acid", {kStrongAcid, kAromaticBase}, 1, "1 zwitterion pair (#1,2)"},
        {"two bases, one weak acid", {kBase, kNeutral, kBase, kWeakAcid}, 1, "1 zwitterion pair (#1,3,4)"},
        {"two bases, two acids", {kBase, kWeakAcid, kStrongAcid, kBase}, 2, "2 zwitterion pairs (#1,2,3,4)"},
        {"a single fragment", {kBase}, 0, ""},
        {"no charged classes", {kNeutral, kNeutral}, 0, ""},
    };
    for (const FlpCorr1ZwitterCase& c : cases) {
        clearx_();
        Items().clear();
        OnSeparateCarbons(c.frags);
        zwitti_(1);
        // total0_ returns the running total and zeroes it, so the next case starts from nothing.
        // Two pairs add -4.6 but share a single line.
        EXPECT_NEAR(total0_(), c.pairs * -2.3F, 1e-6) << c.what;
        if (c.pairs == 0) {
            EXPECT_EQ(nxblok, 0) << c.what;
            continue;
        }
        ASSERT_EQ(nxblok, 1) << c.what;
        EXPECT_EQ(Trimmed(xplain(1).substr(1, 10)), "Zwitterion");
        EXPECT_EQ(Trimmed(xplain(1).substr(12, 6)), "Pairs");
        EXPECT_EQ(FlpCorr1ZwitterDesc(1), c.text) << c.what;
    }
}

namespace {
// O=C(X)X on its own: one fragment whose carbon carries two halogens.
void AcylHalide(Mol& m, std::string_view x)
{
    const int c = m.Atom("C");
    m.Bond(c, m.Atom("O"), 2);
    m.Bond(c, m.Atom(x));
    m.Bond(c, m.Atom(x));
}
}  // namespace

TEST_F(FlpCorr1, HalogensInCalculatedFragments)
{
    // Two fluorines on one carbon of a calculated fragment: 0.8 + 0.8 / 2.
    {
        Mol m;
        AcylHalide(m, "F");
        m.Map();
        ASSERT_EQ(ffblk1, 1);
        Mol::Name(1, "O=C(F)F", "");
        xinfrag_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Trimmed(xplain(1).substr(1, 10)), "HaloInFrag");
        EXPECT_EQ(FlpCorr1ZwitterDesc(1), "2 halogens in calc. fragment (#1)");
        EXPECT_NEAR(total0_(), 1.2F, 1e-6);
    }
    // Two calculated fragments: the line names the last one that took a halogen value.
    {
        // Only the table needs emptying here, because reading the total above has already zeroed
        // it.
        clearx_();
        Mol m;
        AcylHalide(m, "F");
        AcylHalide(m, "Cl");
        m.Map();
        ASSERT_EQ(ffblk1, 2);
        Mol::Name(1, "O=C(F)F", "");
        Mol::Name(2, "O=C(Cl)Cl", "");
        xinfrag_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(FlpCorr1ZwitterDesc(1), "4 halogens in calc. fragment (#2)");
        // The fragments add up: 1.2 for the fluorines and 1.5 for the chlorines, which is 1.0 +
        // 1.0 / 2.
        EXPECT_NEAR(total0_(), 1.2F + 1.5F, 1e-6);
    }
    // A fragment value found in the database, a trifluoromethyl name, and switch 19 off: nothing.
    {
        Mol m;
        AcylHalide(m, "F");
        m.Map();
        Mol::Name(1, "O=C(F)F", "");
        PutItem("FVALUE", "O=C(F)F", "", 0, {10, -0.5F, ""});
        xinfrag_(1);
        EXPECT_EQ(total0_(), 0.0F);
    }
    {
        Mol m;
        const std::vector<int> r = m.Cycle(6, "c", 1);
        m.Ring(r);
        const int c = m.Atom("C");
        m.Bond(r[0], c);
        for (int k = 0; k < 3; ++k)
            m.Bond(c, m.Atom("F"));
        m.Map();
        ASSERT_EQ(ffblk1, 1);
        Mol::Name(1, "*C(F)(F)F", "a");
        xinfrag_(1);
        EXPECT_EQ(total0_(), 0.0F);
    }
    auditc.sw(19) = 0;
    // With the stored entries gone, the zero below cannot be owed to an FVALUE entry.
    Items().clear();
    Mol m;
    AcylHalide(m, "Br");
    m.Map();
    Mol::Name(1, "O=C(Br)Br", "");
    xinfrag_(1);
    EXPECT_EQ(total0_(), 0.0F);
}
