// The NMR predictions through the running program: the commands on a selected structure make a
// result document from the shift tables installed with the program.
#include "ProgramRoads.h"

#include "AppGlobals.h"
#include "CommandStash.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace roads;

constexpr CommandNumber kPredict1H = 370;
constexpr CommandNumber kPredict13C = 371;

TEST(PredictionRoad, NMRPredictionsOfAnOpenedStructureMakeResultDocuments)
{
    const std::size_t alertsBefore = compat::ShownAlerts().size();
    for (const CommandNumber command : {kPredict1H, kPredict13C}) {
        // Each prediction on the structure's own window, in front.
        const Opened opened = OpenThroughProgram(Fixture("aspirin_obabel.mol"));
        ASSERT_NE(opened.document, nullptr) << opened.error;
        const std::set<Document*> before(gDocumentList.begin(), gDocumentList.end());
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunCommand(command), 0) << command;
        compat::GetHeadless().Advance(0.5);
        Document* result = nullptr;
        for (Document* document : gDocumentList)
            if (!before.count(document))
                result = document;
        ASSERT_NE(result, nullptr) << "no result document for command " << command;
        EXPECT_GT(CountPageObjects(result).others, 0) << command;
    }
    EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
    EXPECT_TRUE(CloseAllWithoutSaving());
}

}  // namespace
