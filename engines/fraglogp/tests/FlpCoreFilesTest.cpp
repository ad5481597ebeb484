/*
 * Exercises the engine's file layer on real files: the name table read from fileio.dat, mode
 * words, unit numbers, sequential and direct records, and buffered output to files and terminal.
 * The fixture gives each case a fresh data folder, points KW_ROOT at it and runs pmcio_ before the
 * body, so the name table is already loaded when a case begins. The name table, the unit pool and
 * the message queue are globals shared by the whole process. That is why units are handed back and
 * error0_ empties the queue before its first entry is checked.
 */
#include "FlpCoreFixture.h"

#include "FlpErrors.h"
#include "FlpFiles.h"

#include <gtest/gtest.h>

using namespace flp;
using flptest::DataFolder;

namespace {

// Takes every free unit; gives back how many it took (the pool must be left as found).
std::vector<int> TakeAllUnits()
{
    std::vector<int> taken;
    // Units 7 to 46 make 40, so the 41st request has to come back negative; the bound also ends
    // the loop if the pool never runs dry.
    for (int k = 0; k < 41; ++k) {
        int u = 0;
        lunext_(u);
        if (u < 0)
            break;
        taken.push_back(u);
    }
    return taken;
}

}  // namespace

class FlpCoreFiles : public DataFolder { };

TEST_F(FlpCoreFiles, ShippedTableNamesEveryDataFile)
{
    EXPECT_EQ(fiobki, 7);
    EXPECT_EQ(errbka, 0);
    for (const char* name : {"vinfo.dat", "fragdb.dat", "update.del", "fcalc.dat", "defalt.mac"}) {
        bool found = false;
        for (int i = 1; i <= fiobki; ++i)
            if (Trimmed(fiobkc.name(i)) == name) {
                found = true;
                EXPECT_EQ(Trimmed(fiobkc.path(i)), std::string("$KW_ROOT/data/") + name);
            }
        EXPECT_TRUE(found) << name;
    }
    // The odd start value shows that the 0 is written by the call. With "terminal" the reverse
    // holds: unit becomes 5 and the caller's 77 stays untouched.
    int unit = 0, status = -5;
    sfopen_("vinfo.dat", unit, status);
    ASSERT_EQ(status, 0);
    std::string line;
    EXPECT_EQ(ReadLine(unit, line), 0);
    EXPECT_FALSE(line.empty());
    fclose_(unit);
    sfopen_("terminal", unit, status = 77);
    EXPECT_EQ(unit, 5);
    EXPECT_EQ(status, 77);
    EXPECT_EQ(lunblk.terminal, 5);
    EXPECT_EQ(lunblk.dump, 5);
    EXPECT_EQ(lunblk.control, 5);
}

TEST_F(FlpCoreFiles, TableFieldsLimitAndSkippedLines)
{
    std::string text = "no separator on this line\n";
    text += "short| keep blanks |$KW_ROOT/x\n";
    text += "nopath|old|\n";
    // The entry with an empty path still takes slot 2, so f3 lands in slot 3, f30 fills slot 30
    // and f31 finds no room. The line without a separator takes no slot.
    for (int i = 3; i <= 30; ++i)
        text += "f" + std::to_string(i) + "|old|/p" + std::to_string(i) + "\n";
    text += "f31|old|/p31\n";
    Write("fileio.dat", text);
    error0_();
    fileio_();
    EXPECT_EQ(fiobki, 30);
    // Names are padded with blanks to 10 characters. The mode keeps its leading blank, while its
    // trailing one merges into the padding.
    EXPECT_EQ(fiobkc.name(1), "short     ");
    EXPECT_EQ(fiobkc.mode(1).substr(0, 14), " keep blanks  ");
    EXPECT_EQ(Trimmed(fiobkc.path(1)), "$KW_ROOT/x");
    EXPECT_EQ(Trimmed(fiobkc.path(30)), "/p30");
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"WARNING (FILEIO) INVALID LOCAL NAME IN FILEIO.DAT",
                                        "WARNING (FILEIO) OUT OF ROOM BEFORE FILEIO.DAT EOF"}));
    int unit = 0, status = 0;
    error0_();
    sfopen_("f31", unit, status);
    EXPECT_EQ(status, 10);
    EXPECT_EQ(QueuedMessage(1), "ERROR   (SFOPEN) UNKNOWN STANDARD NAME f31");
}

TEST_F(FlpCoreFiles, ModeWordsAndTheirChecks)
{
    Write("exists.txt", "one\n");
    const std::string existing = "$KW_ROOT/data/exists.txt", missing = "$KW_ROOT/data/none.txt";
    struct Case {
        const char* mode;
        // A reference, not a copy: it binds to the two local strings above, which must outlive the
        // table.
        const std::string& path;
        int status;
        const char* message;  // the first queued line, "" for none
    };
    // Status 2 marks words that contradict each other, 3 and 4 a record length the access does not
    // allow, and -1 an open that failed on the file itself. "old readonly" names no access, so it
    // falls back to append, which readonly then contradicts.
    const Case cases[] = {
        {"old sequential formatted readonly", existing, 0, ""},
        {"old seq unf read", existing, 0, ""},
        {"old seq unformatted", existing, 0, ""},
        {"old seq unformatted formatted", existing, 2, "WARNING (FOPEN ) NOT BOTH: FORMATTED+UNFORMATTED."},
        {"new old seq", existing, 2, "WARNING (FOPEN ) ONLY 1 OF: NEW OLD UNKNOWN APPEND."},
        {"old seq read write", existing, 2, "WARNING (FOPEN ) READONLY AND WRITE INCONSISTENT."},
        {"dir seq", existing, 2, "WARNING (FOPEN ) DIRECT+SEQUENTIAL INCONSISTENT."},
        {"dir app", existing, 2, "WARNING (FOPEN ) DIRECT+APPEND INCONSISTENT."},
        {"app seq", existing, 2, "WARNING (FOPEN ) APPEND+SEQUENTIAL INCONSISTENT."},
        {"new seq readonly", missing, 2, "WARNING (FOPEN ) READONLY & NEW ARE INCONSISTENT."},
        {"old readonly", existing, 2, "WARNING (FOPEN ) READONLY & APPEND ARE INCONSISTENT."},
        {"seq recl=40000", existing, 4, "WARNING (FOPEN ) VMS SEQUENTIAL RECL EXCEEDS 32K."},
        {"dir recl=0", existing, 3, "ERROR   (FOPEN ) DIRECT ACCESS REQUIRES RECL > 0."},
        {"old seq", missing, -1, "WARNING (FOPEN ) ERROR OPENING FILE "},
        {"new seq", existing, -1, "WARNING (FOPEN ) ERROR OPENING FILE "},
    };
    for (const Case& c : cases) {
        error0_();
        int unit = 0, status = 99;
        fopen_(c.path, c.mode, unit, status);
        EXPECT_EQ(status, c.status) << c.mode;
        const std::string first = QueuedMessage(1);
        EXPECT_EQ(first.substr(0, std::string(c.message).size()), c.message) << c.mode;
        // The prefix check above passes for any text when the message is empty, so these rows need
        // the queue itself to be empty.
        if (std::string(c.message).empty()) {
            EXPECT_EQ(errbka, 0) << c.mode;
        }
        if (status == 0)
            fclose_(unit);
    }
    error0_();
    int unit = 0, status = 0;
    fopen_(" ", "old", unit, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(QueuedMessage(1), "WARNING (FOPEN ) INVALID LOCAL FILE NAME.");
    fopen_("$KW_ROOT/data", "old seq", unit, status);
    EXPECT_EQ(status, -1) << "a folder is no file";
}

TEST_F(FlpCoreFiles, SequentialUnformattedRecordsAndAppendLines)
{
    int unit = 0, status = 0;
    fopen_("$KW_ROOT/data/rec.bin", "unknown seq unf write", unit, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(WriteRecord(unit, "abc"), 0);
    EXPECT_EQ(WriteLine(unit, "text"), 1) << "no lines on an unformatted unit";
    fclose_(unit);
    // Each payload is framed by its length as four little-endian bytes, before and after: 4 + 3 +
    // 4 = 11. The explicit size keeps the string from ending at the first zero byte, and the total
    // shows that the refused WriteLine added nothing.
    EXPECT_EQ(Read("rec.bin"), std::string("\x03\0\0\0abc\x03\0\0\0", 11));
    fopen_("$KW_ROOT/data/rec.bin", "old seq unf read", unit, status);
    ASSERT_EQ(status, 0);
    std::string payload;
    EXPECT_EQ(ReadRecord(unit, payload), 0);
    EXPECT_EQ(payload, "abc");
    EXPECT_EQ(ReadRecord(unit, payload), -1);
    fclose_(unit);
    // A length claiming more than the file holds is a read error, not an allocation.
    Write("rec.bin",
          std::string("\xff\xff\xff\x7f"
                      "abc",
                      7));
    // The first four bytes read as length 2147483647 with only three bytes behind them. The result
    // is 1, distinct from the -1 that marks a plain end of file.
    fopen_("$KW_ROOT/data/rec.bin", "old seq unf read", unit, status);
    EXPECT_EQ(ReadRecord(unit, payload), 1);
    fclose_(unit);

    Write("log.txt", "first\n");
    fopen_("$KW_ROOT/data/log.txt", "", unit, status);  // blank mode: append, formatted
    ASSERT_EQ(status, 0);
    EXPECT_EQ(WriteLine(unit, "second"), 0);
    fclose_(unit);
    EXPECT_EQ(Read("log.txt"), "first\nsecond\n");
    // A sequential file written from the start ends where the writing ends.
    fopen_("$KW_ROOT/data/log.txt", "old seq", unit, status);
    EXPECT_EQ(WriteLine(unit, "x"), 0);
    fclose_(unit);
    EXPECT_EQ(Read("log.txt"), "x\n");
}

TEST_F(FlpCoreFiles, DirectRecordLengthFromTheDigitsAfterRecl)
{
    int unit = 0, status = 0;
    // The digits are gathered across the x, so the length is 124, not 12; the three-byte payload
    // then fills a whole record of that size.
    fopen_("$KW_ROOT/data/direct.bin", "unknown dir recl=12x4", unit, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(WriteRecord(unit, "abc"), 0);
    fclose_(unit);
    EXPECT_EQ(Read("direct.bin").size(), 124U);
}

TEST_F(FlpCoreFiles, UnitPoolOverflowAndFreeing)
{
    std::vector<int> taken = TakeAllUnits();
    EXPECT_LE(taken.size(), 40U);
    // The refused request that ended TakeAllUnits may have queued its own message, so the queue is
    // emptied before entry 1 is checked.
    error0_();
    int u = 0, status = 0;
    lunext_(u);
    EXPECT_EQ(u, -1);
    EXPECT_EQ(QueuedMessage(1), "ERROR   (LUNEXT) UNIT NUMBER STACK OVERFLOWED.");
    fopen_("$KW_ROOT/data/vinfo.dat", "old seq form read", u, status);
    EXPECT_EQ(status, -1);
    for (int t : taken)
        lufree_(t);

    error0_();
    lunext_(u);
    ASSERT_GE(u, 7);
    ASSERT_LE(u, 46);
    int v = 0;
    // Holding v while u is freed makes the next check meaningful: u comes back although the pool
    // has already moved on to v.
    lunext_(v);
    lufree_(u);
    int again = 0;
    lunext_(again);
    EXPECT_EQ(again, u) << "the freed unit is the next one handed out";
    lufree_(again);
    lufree_(v);
    EXPECT_EQ(errbka, 0);
    // v is free by now, so freeing it again and enabling writes on it each queue a warning and
    // nothing more.
    lufree_(v);
    wallow_(v, 1);
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"WARNING (LUFREE) REQUEST TO FREE UNALLOCATED UNIT.",
                                        "WARNING (WALLOW) WRITE ENABLE FOR UNALLOCATED UNIT."}));
}

TEST_F(FlpCoreFiles, PendingFileOutputAssemblesLines)
{
    int a = 0, b = 0, status = 0;
    fopen_("$KW_ROOT/data/a.txt", "unknown seq", a, status);
    fopen_("$KW_ROOT/data/b.txt", "unknown seq", b, status);
    fputs_(a, "one ");
    fputs_(a, "two");
    fprint_(a, " three   ");
    fprint_(a, "    ");  // nothing pending, blank text: no line
    fputs_(a, "left");
    fprint_(b, "to b");  // the other unit's pending text is written first
    fxputs_(b, "x^Iy^");
    fclose_(a);
    fclose_(b);  // pending text is not lost at the close
    EXPECT_EQ(Read("a.txt"), "one two three\nleft\n");
    EXPECT_EQ(Read("b.txt"), "to b\nx\ty^\n");
}

TEST_F(FlpCoreFiles, TerminalLinesBeginWithABlank)
{
    testing::internal::CaptureStdout();
    put_("ab");
    put_("cd");
    prints_("line   ");
    prints_("   ");
    puttty_("tty ");
    // With 511 characters pending there is no room for one more, so the y starts a new line. The
    // second putout_ finds nothing pending and writes nothing.
    put_(std::string(511, 'x'));
    put_("y");
    putout_();
    putout_();
    fprint_(6, "six");
    // Unit 5 gets the leading blank and unit 6 does not. Text from fputs_ to unit 5 also ends its
    // line at once instead of joining the next fprint_, as it would on a file.
    fputs_(5, "five");
    fprint_(5, "done");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, " abcd\n line\n    \n tty \n " + std::string(511, 'x') + "\n y\nsix\n five\n done\n");
}

TEST_F(FlpCoreFiles, FatalRoadsWriteTheQueueFirst)
{
    warner_("(TEST  ) queued before");
    // Without the table file pmcio_ cannot go on. The older warning, the failed open and the fatal
    // line must appear in that order, and the queue must be empty afterwards.
    std::filesystem::remove(File("fileio.dat"));
    testing::internal::CaptureStdout();
    EXPECT_THROW(pmcio_(" ", "QUIET"), FlpFatal);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              " WARNING (TEST  ) queued before\n WARNING (FOPEN ) ERROR OPENING FILE " + File("fileio.dat").string() +
                  "\n FATAL   (FILEIO) FILEIO.DAT OPEN FAILURE.\n");
    EXPECT_EQ(errbka, 0);

    // Even an absolute path that does not use the variable ends in the fatal error. The variable
    // belongs to the whole process, so it is set again at the end.
    unsetenv("KW_ROOT");
    testing::internal::CaptureStdout();
    int unit = 0, status = 0;
    EXPECT_THROW(fopen_("/tmp/anything", "old", unit, status), FlpFatal);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("FATAL   (FILEIO) Variable $KW_ROOT must be defined"), std::string::npos) << out;
    setenv("KW_ROOT", root_.c_str(), 1);
}
