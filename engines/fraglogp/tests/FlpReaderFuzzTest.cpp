#include "FlpReaderFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace flp;
using namespace flp::test;

namespace {

// Reads one text as far as the reader goes on its own; any exception fails the test.
void ReadAny(const std::string& text)
{
    std::string copy = text;
    stdSMILES(copy);
    EXPECT_LE(copy.size(), text.size());
    if (ReadKekule(text) == 0 && natoms == 0)
        return;
    if (nparts > 0) {
        ASSERT_LE(natoms, kMaxAtoms);
        ASSERT_LE(nparts, 10);
        for (int a = 1; a <= natoms; ++a)
            ASSERT_LE(ncon(a), kMaxNeighbours);
        ASSERT_TRUE(Symmetric()) << text;
    }
}

}  // namespace

TEST(FlpReaderFuzz, ArbitraryTextNeverBreaksTheReader)
{
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> length(0, 300), byte(0, 255);
    const std::string alphabet = "CCCCccccNnOoSsPFlBr[]()==#123%0@+-H.*\\/ 45";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 4000; ++round) {
        std::string text(static_cast<size_t>(length(random)), ' ');
        for (char& c : text)
            c = round % 2 ? static_cast<char>(byte(random)) : alphabet[pick(random)];
        ASSERT_NO_THROW(ReadAny(text)) << round;
        if (HasFatalFailure())
            return;
    }
}

TEST(FlpReaderFuzz, RandomWellFormedStructuresReachTheBondOrderSearch)
{
    // Balanced branches and paired ring digits, so that most texts parse and the valence and
    // bond-order steps see a wide range of graphs, aromatic hints and impossible ones.
    std::mt19937 random(57108);
    const char* atoms[] = {"C", "C",    "c",  "c",      "c", "N", "n",    "O",    "o",
                           "s", "[nH]", "Cl", "[NH4+]", "P", "*", "[Fe]", "[O-]", "S"};
    const char* bonds[] = {"", "", "", "=", "#", ":", "-"};
    std::uniform_int_distribution<int> atomPick(0, std::size(atoms) - 1), bondPick(0, std::size(bonds) - 1),
        percent(0, 99), size(1, 90);
    int parsed = 0, assigned = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = atoms[atomPick(random)];
        int depth = 0;
        std::vector<int> open;
        int nextRing = 1;
        for (int n = size(random); n > 0; --n) {
            const int r = percent(random);
            if (r < 15 && depth < 30) {
                text += "(";
                ++depth;
            } else if (r < 28 && depth > 0) {
                text += ")";
                --depth;
            }
            text += bonds[bondPick(random)];
            text += atoms[atomPick(random)];
            const int q = percent(random);
            if (q < 12 && nextRing < 100) {
                text += "%" + std::to_string(100 + nextRing).substr(1);
                open.push_back(nextRing++);
            } else if (q < 30 && !open.empty()) {
                text += "%" + std::to_string(100 + open.back()).substr(1);
                open.pop_back();
            }
        }
        for (; !open.empty(); open.pop_back())
            text += "CC%" + std::to_string(100 + open.back()).substr(1);
        text += std::string(static_cast<size_t>(depth), ')');
        ASSERT_NO_THROW(ReadAny(text)) << text;
        if (HasFatalFailure())
            return;
        parsed += nparts > 0 || Parse(text) > 0;
        assigned += ReadKekule(text);
    }
    EXPECT_GT(parsed, 300);
    EXPECT_GT(assigned, 50);
}

TEST(FlpReaderFuzz, LargeStructuresAtTheLimits)
{
    // Long aromatic chains and crowded rings: the bond-order search must finish either way.
    std::string polyacene = "c1ccc2cc3cc4cc5cc6cc7cc8cc9ccccc9cc8cc7cc6cc5cc4cc3cc2c1";
    std::string odd;
    for (int i = 0; i < 40; ++i)
        odd += "c1cccc1";
    std::string crowded = "C";
    for (int i = 0; i < 8; ++i)
        crowded = "C(" + crowded + ")";
    for (const std::string& s : {polyacene, odd, crowded, std::string(256, 'c'), std::string(255, 'C') + "1"}) {
        SCOPED_TRACE(s);
        ASSERT_NO_THROW(ReadAny(s));
    }
    EXPECT_EQ(ReadKekule(polyacene), 1);
    // Two dozen rings, each with two Kekule forms, ahead of a ring that has none: the search
    // gives up instead of trying every combination.
    std::string chain;
    for (int i = 0; i < 24; ++i)
        chain += "c1ccc(cc1)";
    EXPECT_EQ(ReadKekule(chain + "c1cccc1"), 0);
    EXPECT_EQ(ReadKekule(chain + "c1ccccc1"), 1);
}
