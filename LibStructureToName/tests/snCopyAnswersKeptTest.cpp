// The answers about stand-in copies kept for one naming run: the same drawing under the same
// naming modes is worked out once, anything else afresh.

#include "snTestKit.h"

#include "sn_isotopes.h"
#include "sn_principalGroup.h"

#include "vrAtom.h"

#include <functional>
#include <string>

namespace {

using snkit::Smiles;

class SNCopyAnswersKeptTest : public snkit::AssembledNames {
protected:
    // Asks the question of the copy, counting the times it is worked out.
    std::string Ask(const vrMolecule& copy, char kind = 'T')
    {
        return SNKeptCopyAnswer(copy, kind, [&] {
            ++computed;
            return std::string("answer");
        });
    }
    int computed = 0;
};

TEST_F(SNCopyAnswersKeptTest, TheSameDrawingUnderTheSameModesIsComputedOnce)
{
    const auto acid = Smiles("CC(=O)O");
    const auto again = Smiles("CC(=O)O");
    // Outside a naming run nothing is kept.
    Ask(*acid);
    Ask(*acid);
    EXPECT_EQ(computed, 2);

    const SNCopyAnswersKept kept;
    computed = 0;
    Ask(*acid);
    // Another molecule object with the same drawing takes the kept answer.
    EXPECT_EQ(Ask(*again), "answer");
    EXPECT_EQ(computed, 1);
    // Another question, another mode or another drawing is computed again.
    Ask(*acid, 'U');
    EXPECT_EQ(computed, 2);
    {
        const SNRetainedNamesOff off;
        Ask(*acid);
    }
    EXPECT_EQ(computed, 3);
    {
        const SNAcylCopyEmbedsStereo embeds(acid.get());
        Ask(*acid);
        // The mode names the copy itself: the same drawing elsewhere is not that copy.
        Ask(*again);
    }
    EXPECT_EQ(computed, 5);
    {
        const SNEsterGroupsFiled filed;
        Ask(*acid);
    }
    EXPECT_EQ(computed, 6);
    again->GetAtom(0)->SetMassNumber(13);
    Ask(*again);
    EXPECT_EQ(computed, 7);
    // An inner scope keeps the outer one's answers.
    {
        const SNCopyAnswersKept inner;
        Ask(*acid);
    }
    Ask(*acid);
    EXPECT_EQ(computed, 7);
}

TEST_F(SNCopyAnswersKeptTest, ARefusalIsKeptATimeOutIsNotAndACollectingModeKeepsNothing)
{
    const auto acid = Smiles("CC(=O)O");
    const SNCopyAnswersKept kept;
    for (const int code : {1050, 1240}) {
        computed = 0;
        auto refuse = [&]() -> std::string {
            ++computed;
            ThrowSNException(code);
        };
        const char kind = code == 1240 ? 'V' : 'W';
        EXPECT_EQ(snkit::ThrownCode([&] { SNKeptCopyAnswer(*acid, kind, refuse); }), code);
        EXPECT_EQ(snkit::ThrownCode([&] { SNKeptCopyAnswer(*acid, kind, refuse); }), code);
        EXPECT_EQ(computed, code == 1240 ? 2 : 1) << code;
    }
    // The labels cited inside prefix words are collected while the copy is named.
    computed = 0;
    const SNSubstituentIsotopesCited collecting;
    Ask(*acid);
    Ask(*acid);
    EXPECT_EQ(computed, 2);
}

TEST_F(SNCopyAnswersKeptTest, ACopyNamedWithAndWithoutRetainedNamesKeepsBothNames)
{
    const auto acid = Smiles("CC(=O)O");
    const SNCopyAnswersKept kept;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SNNameCopy(*acid, true), "acetic acid");
        EXPECT_EQ(SNNameCopy(*acid, false), "ethanoic acid");
        const SNRetainedNamesOff off;
        EXPECT_EQ(SNNameCopy(*acid, true), "ethanoic acid");
    }
}

TEST_F(SNCopyAnswersKeptTest, ACopyAskedAgainWhileItIsNamedIsRefusedAndNothingBeneathIsKept)
{
    const auto acid = Smiles("CC(=O)O");
    const SNCopyAnswersKept kept;
    // A road that asks for the very copy it is naming would never end.
    std::string inner;
    auto selfAsking = [&]() -> std::string {
        ++computed;
        try {
            return SNKeptCopyAnswer(*acid, 'L', [&] { return std::string("loop"); });
        } catch (const SNException& e) {
            inner = e.m_text;
        }
        return std::string("answer");
    };
    EXPECT_EQ(SNKeptCopyAnswer(*acid, 'L', selfAsking), "answer");
    EXPECT_NE(inner.find("comes back to the structure"), std::string::npos) << inner;
    // An answer found beside the loop depends on it: asked again, the copy is worked out again.
    EXPECT_EQ(SNKeptCopyAnswer(*acid, 'L', selfAsking), "answer");
    EXPECT_EQ(computed, 2);
    // Copies nesting without end are refused too, long before the stack runs out.
    int depth = 0;
    std::function<std::string()> deeper = [&]() -> std::string {
        ++depth;
        return SNKeptCopyAnswer(*Smiles(std::string(static_cast<size_t>(depth), 'C')), 'D', deeper);
    };
    EXPECT_EQ(snkit::ThrownCode([&] { deeper(); }), kSNFreeTextError);
    EXPECT_LT(depth, 200);
}

TEST_F(SNCopyAnswersKeptTest, AnAmideRoadWhoseCopyIsTheWholeStructureEndsWithANameOrARefusal)
{
    // The formamide copy of a ring amide's nitrogen held the whole molecule again: the program
    // overflowed its stack on this drawing.
    const std::string name = Name("O=CNCC(=O)C1C(NC=O)C1NC=O");
    EXPECT_FALSE(name.empty());
}

}  // namespace
