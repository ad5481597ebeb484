/*
 * Primes a vrStructureMechanic_NoGui with a problem and checks which answer code PutUpAlert or
 * ResolveProblem gives back. The user is played by the global hook vrVarnesse::pAlert, which
 * returns a button bit that the mechanic turns into its own code: 32 becomes 4, 64 becomes 5, 256
 * becomes 1, and 16 flashes and asks again. Prime_Error comes before the question and is called
 * again for a new problem. The hooks outlive a test, so whoever sets one clears it, by hand or
 * through ScriptedHost's destructor.
 */
#include "vrStructureMechanic.h"

#include "vrGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

TEST(StructureMechanic, AnswersWithoutHostAndStoredAnswers)
{
    vrStructureMechanic_NoGui mechanic;
    mechanic.Prime_Error(nullptr, new vrErr("some problem"), 0x204, {}, {});
    // No alert hook, not quiet: the default answer, Ignore.
    EXPECT_EQ(2, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    {
        // The same primed problem now gives 5 instead of 2. The block ends the quiet state before
        // the alert hooks are tried.
        vrPushNonInteractive quiet;
        EXPECT_EQ(5, mechanic.PutUpAlert());
    }
    // The user ticks "always" with Stop: later problems of that kind stop without asking.
    vrVarnesse::pAlert = [](vrErr*, unsigned, vrFlowType, bool* always) -> vrFlowType {
        *always = true;
        return 256;
    };
    EXPECT_EQ(1, mechanic.PutUpAlert());
    // This hook would answer 8 if it were asked. The result 1 below shows that the stored Stop
    // wins and that it survives a new Prime_Error with the same text.
    vrVarnesse::pAlert = [](vrErr*, unsigned, vrFlowType, bool*) -> vrFlowType { return 8; };
    mechanic.Prime_Error(nullptr, new vrErr("some problem"), 0x204, {}, {});
    EXPECT_EQ(1, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    vrVarnesse::pAlert = nullptr;
    // Without a repair message the chain is the problem alone.
    EXPECT_EQ(nullptr, mechanic.GetErr()->GetNext());
}

TEST(StructureMechanic, FixersAndRepairMessage)
{
    vrStructureMechanic_NoGui mechanic;
    mechanic.Prime_Error(nullptr, new vrErr("bad valence"), vrStructureMechanic::kOfferTwoFixers, {}, {});
    // GetErr returns the head of the chain, which is now the repair note and not "bad valence".
    EXPECT_EQ("It should be repaired.", mechanic.GetErr()->GetText());
    vrVarnesse::pAlert = [](vrErr*, unsigned answers, vrFlowType, bool*) -> vrFlowType {
        EXPECT_TRUE(answers & 32);
        return 32;
    };
    using Packet = StructureMechanic_Space::SMechCorrector_Packet;
    Packet failing([](Packet&) { return false; }, "Repair it", nullptr);
    // A packet that returns false keeps the answer 4 but has kFixFailed or-ed in, so a plain
    // comparison with 4 no longer matches.
    EXPECT_EQ(4 | vrStructureMechanic::kFixFailed, mechanic.ResolveProblem(nullptr, &failing, false, nullptr));
    // The test never sets m_mechanic; ResolveProblem ties the packet to the mechanic itself.
    EXPECT_EQ(&mechanic, failing.m_mechanic);
    // Answer 4 with no second packet runs the empty packet, which succeeds.
    EXPECT_EQ(4, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    vrVarnesse::pAlert = nullptr;
}

namespace {

// A host that answers from a script and records what it was offered.
struct ScriptedHost {
    // The members are static because the hook lambdas capture nothing and could not reach an
    // instance.
    static inline std::vector<vrFlowType> answers;
    static inline std::vector<unsigned> offered;
    static inline bool tick = false;
    static inline std::vector<std::pair<int, std::string>> captions;

    // Starts from a clean record each time. Only one host may live at a time: a second would
    // overwrite the shared script, and the first to be destroyed would clear the hooks for both.
    ScriptedHost(std::vector<vrFlowType> script, bool tickBox)
    {
        answers = std::move(script);
        offered.clear();
        captions.clear();
        tick = tickBox;
        vrVarnesse::pAlert = [](vrErr*, unsigned buttons, vrFlowType flow, bool* always) -> vrFlowType {
            offered.push_back(buttons);
            if (always)
                *always = tick;
            // Once the script is used up the host returns the flow it was handed, so an empty
            // script stands for a user who accepts the default.
            if (answers.empty())
                return flow;
            const vrFlowType a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        vrVarnesse::pSetButtonText = [](int button, const std::string* text) { captions.emplace_back(button, *text); };
    }
    ~ScriptedHost()
    {
        vrVarnesse::pAlert = nullptr;
        vrVarnesse::pSetButtonText = nullptr;
    }
};

// A display that can flash a given number of times.
class Display : public vrStructureMechanic_NoGui {
public:
    // Succeeds for the first canFlash calls and fails from then on. The failing call is counted in
    // flashes too.
    bool FlashAtomsAndBonds(ZvxMol*, const vrSetPerMolecule&, const vrSetPerMolecule&, int count) override
    {
        EXPECT_EQ(20, count);
        ++flashes;
        return flashes <= canFlash;
    }
    int canFlash = 0;
    int flashes = 0;
};

}  // namespace

TEST(StructureMechanic, AStoredSkipAndTheDefaultWithoutIgnore)
{
    vrStructureMechanic_NoGui mechanic;
    {
        // The block destroys this host before the next one is built; otherwise its destructor
        // would remove the new host's hooks.
        ScriptedHost host({64}, true);
        mechanic.Prime_Error(nullptr, new vrErr("odd ring"), vrStructureMechanic::kOfferSkip, {}, {});
        EXPECT_EQ(5, mechanic.PutUpAlert());
        mechanic.Prime_Error(nullptr, new vrErr("odd ring"), vrStructureMechanic::kOfferSkip, {}, {});
        EXPECT_EQ(5, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
        // Two problems but one question: the second was answered from the stored 64.
        EXPECT_EQ(1u, ScriptedHost::offered.size());
    }
    ScriptedHost host({}, false);
    mechanic.Prime_Error(nullptr, new vrErr("other"), vrStructureMechanic::kNoIgnore, {}, {});
    // The stored skip does not cover this problem, so the host is asked. The default still comes
    // out as 2 although bit 8, Ignore, is not among the buttons.
    EXPECT_EQ(2, mechanic.PutUpAlert());
    ASSERT_EQ(1u, ScriptedHost::offered.size());
    EXPECT_EQ(0u, ScriptedHost::offered[0] & 8);
}

TEST(StructureMechanic, TheRepairNoteTakesTheProblemsCodeAndCaptionsReachTheHost)
{
    vrStructureMechanic_NoGui mechanic;
    mechanic.Prime_Error(nullptr, new vrErr(2067), 0, {}, {});
    EXPECT_EQ("It should be repaired.", mechanic.GetErr()->GetText());
    EXPECT_EQ(2067, mechanic.GetErr()->GetCode());

    ScriptedHost host({256}, false);
    mechanic.Prime_Error(nullptr, new vrErr("untranslatable"), 516, {}, {});
    mechanic.SetButtonText(StructureMechanic_Space::kIgnore, "Ignore problem");
    mechanic.SetButtonText(StructureMechanic_Space::kStop, "Reject structure");
    EXPECT_EQ(1, mechanic.ResolveProblem(nullptr, nullptr, false, nullptr));
    const auto& c = ScriptedHost::captions;
    EXPECT_NE(c.end(), std::find(c.begin(), c.end(), std::make_pair(8, std::string("Ignore problem"))));
    EXPECT_NE(c.end(), std::find(c.begin(), c.end(), std::make_pair(256, std::string("Reject structure"))));
    // The test sets no caption for 64, so this one is the mechanic's own.
    EXPECT_NE(c.end(), std::find(c.begin(), c.end(), std::make_pair(64, std::string("Skip to Next Structure"))));
}

TEST(StructureMechanic, FlashingAsksAgainUntilTheDisplayLosesTheMolecule)
{
    ZvxMol* const mol = reinterpret_cast<ZvxMol*>(&ScriptedHost::tick);  // only passed through
    vrSetPerMolecule atoms;
    // One non-empty atom set is enough for a flash to be offered; the last block passes {} instead
    // and gets no bit 16.
    atoms[nullptr] = vrSet(3);
    atoms[nullptr].SetMem(1);
    {
        Display display;
        display.canFlash = 2;
        ScriptedHost host({16, 256}, false);
        display.Prime_Error(mol, new vrErr("clash"), 0, atoms, {});
        // The answers 16 and 256 make two questions and two flashes, so the display also flashes
        // before the first question.
        EXPECT_EQ(1, display.PutUpAlert());
        EXPECT_EQ(2, display.flashes);
        ASSERT_EQ(2u, ScriptedHost::offered.size());
        EXPECT_TRUE(ScriptedHost::offered[0] & 16);
    }
    {
        // The second flash finds nothing to show: the answer counts as Ignore.
        Display display;
        // The first flash works and the answer is 16; the repeat makes flashes 2, which exceeds 1,
        // so it fails and the scripted 256 is never used.
        display.canFlash = 1;
        ScriptedHost host({16, 256}, false);
        display.Prime_Error(mol, new vrErr("clash"), 0, atoms, {});
        EXPECT_EQ(2, display.PutUpAlert());
    }
    {
        // Nothing to highlight: no flash offered.
        Display display;
        display.canFlash = 5;
        ScriptedHost host({}, false);
        display.Prime_Error(mol, new vrErr("clash"), 0, {}, {});
        EXPECT_EQ(2, display.PutUpAlert());
        EXPECT_EQ(0, display.flashes);
        EXPECT_EQ(0u, ScriptedHost::offered[0] & 16);
    }
}
