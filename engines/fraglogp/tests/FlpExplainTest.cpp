/*
 * Checks the explanation buffer, with its framing, tags and behaviour when full, and the texts for
 * error levels under both settings of auditc.sw(19). Buffer, error queue and switch are shared, so
 * the first test clears them again when done.
 */
#include "FlpExplain.h"
#include "FlpErrors.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

using namespace flp;

TEST(FlpExplain, FrameResultAndTheOneFullBufferWarning)
{
    auditc.sw(19) = 1;
    clearx_();
    outlin_("HEADER", "", "", "", 0.0F);
    EXPECT_EQ(nxblok, 3);
    EXPECT_EQ(xtag(2), "H");
    outlin_("Fragment", "#1", "  hydroxyl", "", -1.5F);
    EXPECT_EQ(Trimmed(xplain(4)), "|Fragment  |#1    | hydroxyl                               |          | -1.500|");
    // RESULT adds four lines to the four already there; its value is too wide for the column and
    // becomes asterisks.
    outlin_("RESULT", "", " All fragments measured", "", 1234567.0F);
    EXPECT_EQ(nxblok, 8);
    EXPECT_EQ(xplain(6).substr(71, 9), "*******| ");
    EXPECT_EQ(xtag(7), "3");
    error0_();
    while (nxblok < kMaxExplainLines)
        exbuff_("2", "x");
    // Both lines are lost, but only the first loss queues a warning.
    exbuff_("2", "dropped");
    exbuff_("2", "dropped again");
    EXPECT_EQ(errbka, 1);
    EXPECT_EQ(QueuedMessage(1), "WARNING (EXBUFF) EXPLAINATION BUFFER FILLED.");
    clearx_();
    error0_();
    auditc.sw(19) = 0;
}

TEST(FlpExplain, LevelTexts)
{
    std::string t(40, ' ');
    auditc.sw(19) = 1;
    ertext_(t, -3);
    EXPECT_EQ(Trimmed(t), "Derived from measured fragment value");
    ertext_(t, 95);
    EXPECT_EQ(Trimmed(t), "Unknown error condition");
    auditc.sw(19) = 0;
    ertext_(t, 60);
    EXPECT_EQ(Trimmed(t), "Invalid due to missing fragment value");
}
