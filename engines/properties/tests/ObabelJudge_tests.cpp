// Open Babel (Debian openbabel, installed by scripts/setup.sh) judges the hydrogens that the
// atom types imply: read, typed and completed here, the molecule must have its formula and,
// within the two element tables' differences, its weight.

#include "MolfileText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace PropertyEngine {
namespace {

using testing::MolAtom;
using testing::MolBond;
using testing::Molfile;

using Counts = std::map<std::string, int>;

// "C2H5O-" or "C6 H6 Cl1": element symbols with their counts; charge signs are left out.
Counts ParseFormula(std::string const& text)
{
    // An element gets a key as soon as its symbol is met, and an absent one has no key, so two
    // maps are equal only if the same elements occur with the same counts.
    Counts counts;
    for (size_t i = 0; i < text.size();) {
        // Spaces, signs and stray digits end up here, which lets "C2H5O-" and "C2 H5 O1" give the
        // same map: C 2, H 5, O 1.
        if (!std::isupper(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::string symbol(1, text[i++]);
        while (i < text.size() && std::islower(static_cast<unsigned char>(text[i])))
            symbol += text[i++];
        // The flag keeps a missing number apart from a written zero: "O" counts one oxygen, while
        // "O0" would add nothing.
        int n = 0;
        bool digits = false;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            n = n * 10 + (text[i++] - '0');
            digits = true;
        }
        // Adding instead of assigning makes repeated symbols sum up: "CH3CH3" gives C 2 and H 6.
        counts[symbol] += digits ? n : 1;
    }
    return counts;
}

// Runs the external program on one molfile at a time. The input and the answer live in a scratch
// directory made for the test, so parallel runs do not overwrite each other's files.
class ObabelJudge : public testing::EngineTables {
protected:
    void SetUp() override
    {
        EngineTables::SetUp();
        // mkdtemp replaces the six X in place, so the name has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/tolvarine-pe-XXXXXX";
        // On failure dir stays empty, which TearDown takes as the sign that there is nothing to
        // remove.
        if (mkdtemp(name) != nullptr)
            dir = name;
    }
    void TearDown() override
    {
        if (!dir.empty())
            std::system(("rm -rf '" + dir + "'").c_str());
        // The base class goes down last, the reverse of the order in SetUp.
        EngineTables::TearDown();
    }

    // Open Babel's formula and weight of the molfile text.
    std::pair<std::string, double> Judge(std::string const& text)
    {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before obabel opens it.
        std::ofstream(dir + "/in.mol", std::ios::binary) << text;
        // The txt format writes the title, and --append puts the formula and the weight behind it.
        // That gives the three words extracted below.
        std::string const command =
            "obabel -imol '" + dir + "/in.mol' -otxt --append 'formula MW' -O '" + dir + "/out.txt' 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir + "/out.txt");
        // Extraction splits at white space, so the molfile's title must be exactly one word; with
        // an empty title the formula would land in title. If there is no output, formula stays
        // empty and weight 0.0, and the comparisons in the test fail.
        std::string title, formula;
        double weight = 0.0;
        out >> title >> formula >> weight;
        return {formula, weight};
    }

    std::string dir;
};

TEST_F(ObabelJudge, CompletedMoleculesHaveTheFormulaAndWeightOpenBabelComputes)
{
    // An assertion here ends the test with one clear message instead of a mismatch for each
    // molecule.
    ASSERT_EQ(std::system("command -v obabel >/dev/null 2>&1"), 0)
        << "obabel is missing (Debian openbabel, installed by scripts/setup.sh)";
    std::vector<MolBond> benzene, pyridine;
    // The modulo closes the ring: i = 6 gives the bond 6-1. Type 4 is the molfile's aromatic bond.
    for (int i = 1; i <= 6; ++i)
        benzene.push_back({i, i % 6 + 1, 4});
    struct Case {
        char const* what;
        std::vector<MolAtom> atoms;
        std::vector<MolBond> bonds;
    };
    // No case lists a hydrogen. Ethanol goes in as C, C, O and must come out as C2H6O, so a wrong
    // atom type shows as a wrong hydrogen count.
    Case const cases[] = {
        {"ethanol", {{"C"}, {"C"}, {"O"}}, {{1, 2}, {2, 3}}},
        {"benzene", std::vector<MolAtom>(6, MolAtom{"C"}), benzene},
        {"pyridine", {{"N"}, {"C"}, {"C"}, {"C"}, {"C"}, {"C"}}, benzene},
        {"acetate", {{"C"}, {"C"}, {"O"}, {"O", 5}}, {{1, 2}, {2, 3, 2}, {2, 4}}},
        {"acetonitrile", {{"C"}, {"C"}, {"N"}}, {{1, 2}, {2, 3, 3}}},
        {"acetamide", {{"C"}, {"C"}, {"O"}, {"N"}}, {{1, 2}, {2, 3, 2}, {2, 4}}},
        {"nitromethane", {{"C"}, {"N"}, {"O"}, {"O"}}, {{1, 2}, {2, 3, 2}, {2, 4, 2}}},
        {"dimethyl sulfoxide", {{"S"}, {"O"}, {"C"}, {"C"}}, {{1, 2, 2}, {1, 3}, {1, 4}}},
        {"methanesulfonic acid", {{"S"}, {"O"}, {"O"}, {"O"}, {"C"}}, {{1, 2, 2}, {1, 3, 2}, {1, 4}, {1, 5}}},
        {"trimethyl phosphate",
         {{"P"}, {"O"}, {"O"}, {"O"}, {"O"}, {"C"}, {"C"}, {"C"}},
         {{1, 2, 2}, {1, 3}, {1, 4}, {1, 5}, {3, 6}, {4, 7}, {5, 8}}},
        {"chlorobenzene",
         [] {
             // The chlorine follows the six carbons and so is atom 7, which the extra bond 1-7
             // refers to.
             std::vector<MolAtom> a(6, MolAtom{"C"});
             a.push_back({"Cl"});
             return a;
         }(),
         [&] {
             std::vector<MolBond> b = benzene;
             b.push_back({1, 7});
             return b;
         }()},
        {"methylammonium", {{"C"}, {"N", 3}}, {{1, 2}}},
        {"propyne", {{"C"}, {"C"}, {"C"}}, {{1, 2}, {2, 3, 3}}},
        {"acetone", {{"C"}, {"C"}, {"O"}, {"C"}}, {{1, 2}, {2, 3, 2}, {2, 4}}},
    };
    for (Case const& c : cases) {
        // Both programs start from this same text without hydrogens, so each completes the
        // molecule by its own rules.
        std::string const text = Molfile(c.atoms, c.bonds);
        // One container serves all the cases. Emptying it makes the molecule just read number 1,
        // the number the calls below pass.
        m->Delallatoms();
        ASSERT_TRUE(Read(text)) << c.what;
        ASSERT_GE(m->Addhydrogens_2d(1), 0) << c.what;
        auto const [formula, weight] = Judge(text);
        // Both formulas are parsed because the two programs space and order them differently;
        // comparing the strings would fail on spelling alone.
        EXPECT_EQ(ParseFormula(m->Sum_formula(1)), ParseFormula(formula)) << c.what << ": " << formula;
        // The tolerance is far below the weight of one hydrogen, about 1.008, so a single hydrogen
        // too many or too few fails here as well.
        EXPECT_NEAR(m->Mol_weight(1), weight, 0.02) << c.what;
    }
}

}  // namespace
}  // namespace PropertyEngine
