/*
 * Checks the exact text that reaches a string buffer through vrOutput, the loggers and
 * vrOstreamFork. Indentation, Format and SetFormatString act on what is written, so the tests
 * compare the whole buffer after a step, not just the newest piece. The fork tests need std::flush
 * before they look, because filters and channels are checked on flushed text.
 */
#include "vrTestSupport.h"

#include "vrLogger.h"
#include "vrOutput.h"

#include <sstream>

TEST(vrOutput, IndentationStartsEveryLine)
{
    std::stringbuf buffer;
    vrOutput out(&buffer);
    out.ChangeIndent(4);
    out << "ab\ncd";
    EXPECT_EQ("    ab\n    cd", buffer.str());
    // The column includes the indent: 4 spaces plus "cd" gives 6.
    EXPECT_EQ(6, out.GetColumn());
    out << '\n' << "x" << 12 << '\n';
    EXPECT_EQ("    ab\n    cd\n    x12\n", buffer.str());
    // Going down by 10 from 4 stops at 0 and returns 4, so the indent never turns negative here.
    EXPECT_EQ(4, out.ChangeIndent(-10));
    EXPECT_EQ(0, out.GetIndent());
}

TEST(vrOutput, IndenterReleasesOnce)
{
    std::stringbuf buffer;
    vrOutput out(&buffer);
    out.ChangeIndent(2);
    {
        vrIndenter indent(3, out);
        EXPECT_EQ(5, out.GetIndent());
        indent.Release();
        // A second Release must change nothing, and neither may the destructor; taking 3 off again
        // would pull the indent below 2.
        indent.Release();
        EXPECT_EQ(2, out.GetIndent());
    }
    EXPECT_EQ(2, out.GetIndent());
    {
        // A negative amount works too: 2 - 2 puts the text at the margin until the scope ends.
        vrIndenter flush(-out.GetIndent(), out);
        EXPECT_EQ(0, out.GetIndent());
    }
    EXPECT_EQ(2, out.GetIndent());
}

TEST(vrOutput, FormatWritesLongTextsWhole)
{
    std::stringbuf buffer;
    vrOutput out(&buffer);
    std::string longText(300, 'q');
    out.Format("%s|%d", longText.c_str(), 7);
    EXPECT_EQ(longText + "|7", buffer.str());
}

TEST(vrOutput, FormatStringFillsConversionsInTurn)
{
    std::stringbuf buffer;
    vrOutput out(&buffer);
    // Literal text goes out at once up to the first conversion; each value then brings the literal
    // text after it.
    out.SetFormatString("a %d b %.1f\n");
    EXPECT_EQ("a ", buffer.str());
    out << 5;
    EXPECT_EQ("a 5 b ", buffer.str());
    out << 2.5;
    EXPECT_EQ("a 5 b 2.5\n", buffer.str());
    out << 3;  // the format is used up: plain
    EXPECT_EQ("a 5 b 2.5\n3", buffer.str());

    std::stringbuf b2;
    vrOutput o2(&b2);
    o2.SetFormatString("100%% of %s: %X%%");
    o2 << "all" << 255u;
    EXPECT_EQ("100% of all: FF%", b2.str());

    std::stringbuf b3;
    vrOutput o3(&b3);
    o3.SetFormatString("no conversions %% here");
    EXPECT_EQ("no conversions % here", b3.str());
}

TEST(vrOutput, ConversionThatDoesNotFitTheValueIsWrittenPlainly)
{
    std::stringbuf buffer;
    vrOutput out(&buffer);
    // An int given to %lf is converted, while 42 for %s and 7 for %*d come out plain.
    out.SetFormatString("[%s] [%d] [%*d] [%lf] [%c]");
    out << 42 << "text" << 7 << 3 << 'z';
    EXPECT_EQ("[42] [text] [7] [3.000000] [z]", buffer.str());
}

TEST(vrOutput, DisconnectedOutputWritesNothing)
{
    std::stringbuf buffer;
    vrOutput out(&buffer);
    out.Disconnect(false);
    vrOutput& next = out << "lost";
    // The rest of the chain goes to this shared object, so it must stay unconnected.
    EXPECT_EQ(&vrOutput::m_dummyOutput, &next);
    next << "also lost" << 5;
    out.Format("%d", 1);
    EXPECT_EQ("", buffer.str());
    EXPECT_FALSE(vrOutput::m_dummyOutput.IsConnected());
}

TEST(vrOutput, LoggerWritesNothing)
{
    CaptureVrOut captured;
    vrLogger.Error("bad %d %s", 1, "x");
    vrLogger.Warning("w");
    vrLogger.Information("i");
    vrEvent("started");
    vrLogger << "buffered" << std::flush;
    EXPECT_EQ("", captured.Text());
}

TEST(vrOutput, ForkBufferFiltersAndCopiesToChannels)
{
    vrOstreamFork fork;
    std::stringbuf a, b;
    fork.GetForkBuffer().ConnectStream(&a);
    fork.GetForkBuffer().ConnectStream(&b);
    fork.GetForkBuffer().AddFilter([](std::string& t, void*) { t = "<" + t + ">"; }, nullptr);
    fork << "x" << std::flush;
    EXPECT_EQ("<x>", a.str());
    EXPECT_EQ("<x>", b.str());
    fork.GetForkBuffer().DisconnectStream(&a);
    fork << "y" << std::flush;
    EXPECT_EQ("<x>", a.str());
    EXPECT_EQ("<x><y>", b.str());
    // Filters run in the order added: "<z>" is built, then cleared. The other order would leave
    // "<>" in b.
    fork.GetForkBuffer().AddFilter([](std::string& t, void*) { t.clear(); }, nullptr);
    fork << "z" << std::flush;
    EXPECT_EQ("<x><y>", b.str());
}
