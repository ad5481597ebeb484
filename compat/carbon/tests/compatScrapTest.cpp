// The clipboard of typed flavours, headless: bytes, promises, stale scraps and another program's
// clipboard.
#include "compatScrap.h"
#include "../Src/compatBackend.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace compat {
namespace {

// The member initializer selects the headless backend again for each test, as gtest builds a new
// fixture object every time. Tests use the reference to play another program that owns the
// clipboard and to count how often the clipboard was handed over.
class ScrapTest : public ::testing::Test {
protected:
    // Clearing makes any scrap obtained earlier stale and starts an empty one the program may
    // write to. The checks are EXPECT and not ASSERT because ASSERT returns without a value, which
    // does not compile in a function that returns one.
    ScrapRef Fresh()
    {
        EXPECT_EQ(ClearCurrentScrap(), noErr);
        ScrapRef scrap = nullptr;
        EXPECT_EQ(GetCurrentScrap(scrap), noErr);
        return scrap;
    }

    Headless& headless = UseHeadlessBackend();
};

TEST_F(ScrapTest, AFlavourReadsBackByteForByte)
{
    ScrapRef scrap = Fresh();
    // The length 10 is given because the data starts with a zero byte, where a plain literal would
    // end at once.
    const std::string bytes("\x00\x01\xFF text\r\n", 10);
    ASSERT_EQ(
        PutScrapFlavor(scrap, FourCC("ZVIF"), kScrapFlavorMaskNone, static_cast<long>(bytes.size()), bytes.data()),
        noErr);
    // Size 0 without a pointer is a real, empty flavour. It is not a promise, which is put with
    // kScrapFlavorSizeUnknown.
    ASSERT_EQ(PutScrapFlavor(scrap, FourCC("empt"), kScrapFlavorMaskSenderOnly, 0, nullptr), noErr);
    std::string read;
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("ZVIF"), read), noErr);
    EXPECT_EQ(read, bytes);
    // Starts at 99 so that a 0 afterwards shows the call wrote it.
    std::size_t size = 99;
    EXPECT_EQ(GetScrapFlavorSize(scrap, FourCC("empt"), size), noErr);
    EXPECT_EQ(size, 0u);
    ScrapFlavorFlags flags = 0;
    EXPECT_EQ(GetScrapFlavorFlags(scrap, FourCC("empt"), flags), noErr);
    EXPECT_EQ(flags, kScrapFlavorMaskSenderOnly);
    std::vector<ScrapFlavorInfo> list;
    EXPECT_EQ(GetScrapFlavorInfoList(scrap, list), noErr);
    ASSERT_EQ(list.size(), 2u);
    // The list keeps the order in which the flavours were put.
    EXPECT_EQ(list[0].type, FourCC("ZVIF"));

    // Errors: a flavour the scrap lacks, a second put, bad sizes.
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("PICT"), read), noTypeErr);
    EXPECT_EQ(GetScrapFlavorFlags(scrap, FourCC("PICT"), flags), noTypeErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("ZVIF"), 0, 1, "x"), duplicateScrapFlavorErr);
    // A size must be zero or more, a size above zero needs bytes, and a promise must come without
    // bytes. Each of these three puts breaks one of the rules.
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("bad "), 0, -5, "x"), illegalScrapFlavorSizeErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("bad "), 0, 3, nullptr), illegalScrapFlavorSizeErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("bad "), 0, kScrapFlavorSizeUnknown, "x"), illegalScrapFlavorSizeErr);

    // The same scrap is current until the next clear; then it is stale.
    ScrapRef again = nullptr;
    EXPECT_EQ(GetCurrentScrap(again), noErr);
    EXPECT_EQ(again, scrap);
    // Called only for its clear, which makes the older scrap stale for reading and writing.
    Fresh();
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("ZVIF"), read), badScrapRefErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("TEXT"), 0, 1, "x"), badScrapRefErr);
}

TEST_F(ScrapTest, APromiseIsKeptOnceOnItsFirstRequest)
{
    ScrapRef scrap = Fresh();
    // Records each flavour the keeper is asked for. Its size goes into the text made, so "made 1"
    // shows that the bytes came from the first call.
    std::vector<ScrapFlavorType> asked;
    ASSERT_EQ(PutScrapFlavor(scrap, FourCC("PDF "), 0, kScrapFlavorSizeUnknown, nullptr), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, FourCC("late"), 0, kScrapFlavorSizeUnknown, nullptr), noErr);
    ASSERT_EQ(PutScrapFlavor(scrap, FourCC("none"), 0, kScrapFlavorSizeUnknown, nullptr), noErr);
    std::string read;
    // A promise can be put before there is a keeper, but reading it then fails.
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("PDF "), read), noScrapPromiseKeeperErr);
    ASSERT_EQ(SetScrapPromiseKeeper(scrap,
                                    [&](ScrapRef s, ScrapFlavorType type) {
                                        asked.push_back(type);
                                        // Reports success without putting any bytes, so the reader
                                        // has to notice that the promise is still open.
                                        if (type == FourCC("none"))
                                            return noErr;  // breaks its promise
                                        const std::string made = "made " + std::to_string(asked.size());
                                        // The keeper delivers by putting the same flavour with
                                        // real bytes. That replaces the promise and is not refused
                                        // as a duplicate, while a second promise for the flavour
                                        // is.
                                        return PutScrapFlavor(s, type, 0, static_cast<long>(made.size()), made.data());
                                    }),
              noErr);
    EXPECT_EQ(PutScrapFlavor(scrap, FourCC("PDF "), 0, kScrapFlavorSizeUnknown, nullptr), duplicateScrapFlavorErr);
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("PDF "), read), noErr);
    EXPECT_EQ(read, "made 1");
    // The second read returns the stored bytes; had the keeper run again, the text would be "made
    // 2".
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("PDF "), read), noErr);
    EXPECT_EQ(read, "made 1");
    EXPECT_EQ(asked, std::vector<ScrapFlavorType>{FourCC("PDF ")}) << "kept once";
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("none"), read), scrapPromiseNotKeptErr);

    // Calling in the promises keeps every one still open and hands the clipboard over.
    asked.clear();
    // "PDF " already has its bytes and is not asked for again. "late" is made and "none" fails
    // once more, which sets the result but does not stop the clipboard from being stored.
    EXPECT_EQ(CallInScrapPromises(), scrapPromiseNotKeptErr);
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(asked, (std::vector<ScrapFlavorType>{FourCC("late"), FourCC("none")}));
    EXPECT_EQ(headless.ScrapStores(), 1);
    EXPECT_EQ(GetScrapFlavorData(scrap, FourCC("late"), read), noErr);
    // The record was emptied before the call, so the count starts again and "late" is number 1.
    EXPECT_EQ(read, "made 1");
}

TEST_F(ScrapTest, AnotherProgramsClipboard)
{
    ScrapRef ours = Fresh();
    ASSERT_EQ(PutScrapFlavor(ours, FourCC("TEXT"), 0, 2, "hi"), noErr);
    // Acts as another program taking the clipboard. This alone makes our scrap stale, without any
    // clear by the program.
    headless.SetForeignScrap({{FourCC("utf8"), "héllo"}, {FourCC("PNGf"), std::string("\x89PNG", 4)}});
    ScrapRef theirs = nullptr;
    ASSERT_EQ(GetCurrentScrap(theirs), noErr);
    EXPECT_NE(theirs, ours);
    std::string read;
    EXPECT_EQ(GetScrapFlavorData(ours, FourCC("TEXT"), read), badScrapRefErr);
    EXPECT_EQ(GetScrapFlavorData(theirs, FourCC("utf8"), read), noErr);
    EXPECT_EQ(read, "héllo");
    // The scrap offers only what its owner gave: "utf8" is there, and no "TEXT" is derived from
    // it.
    EXPECT_EQ(GetScrapFlavorData(theirs, FourCC("TEXT"), read), noTypeErr);
    EXPECT_EQ(PutScrapFlavor(theirs, FourCC("TEXT"), 0, 1, "x"), badScrapRefErr) << "not the program's to change";
    // While the owner stays the same, asking again gives the same scrap.
    ScrapRef same = nullptr;
    GetCurrentScrap(same);
    EXPECT_EQ(same, theirs);
    // A new owner makes a new scrap; clearing takes the clipboard back.
    headless.SetForeignScrap({{FourCC("TEXT"), "next"}});
    ScrapRef next = nullptr;
    GetCurrentScrap(next);
    EXPECT_NE(next, theirs);
    ScrapRef back = Fresh();
    // Starts with one entry, so an empty list afterwards shows that the call replaces the contents
    // and does not append.
    std::vector<ScrapFlavorInfo> list{{1, 1}};
    EXPECT_EQ(GetScrapFlavorInfoList(back, list), noErr);
    EXPECT_TRUE(list.empty());
}

// What other programs read and give under the public targets: the molfile's count-prefixed lines
// as plain lines, a reaction only as an RXN file, text without the program's zero byte.
TEST(ScrapTargets, PublicTargetsCarryTheirFormatsPlain)
{
    // The bytes as the program keeps them, whether the target can carry them, and what the other
    // program should then receive.
    struct Case {
        const char* target;
        ScrapFlavorType type;
        std::string own;
        bool carried;
        std::string other;
    };
    // Each line is a count byte and its text: 03 ABC 02 DE, 7 bytes. The literals are split
    // because A to F would otherwise be read as part of the hex escape.
    const std::string molfile("\x03"
                              "ABC"
                              "\x02"
                              "DE",
                              7);
    // A first line of $RXN marks a reaction. The closing 00 is an empty line, which becomes a bare
    // line end, giving "$RXN\n\n".
    const std::string reaction("\x04"
                               "$RXN"
                               "\x00",
                               6);
    // The two chemical targets share one flavour, and the content decides which of them applies.
    // UTF8_STRING loses the final zero byte, while the program's private target gets all 8 bytes
    // unchanged.
    for (const Case& c : {
             Case{"chemical/x-mdl-molfile", kScrapFlavorTypeMolfile, molfile, true, "ABC\nDE\n"},
             Case{"chemical/x-mdl-rxnfile", kScrapFlavorTypeMolfile, molfile, false, ""},
             Case{"chemical/x-mdl-rxnfile", kScrapFlavorTypeMolfile, reaction, true, "$RXN\n\n"},
             Case{"chemical/x-mdl-molfile", kScrapFlavorTypeMolfile, reaction, false, ""},
             Case{"UTF8_STRING", kScrapFlavorTypeUTF8Text, std::string("Benzene\0", 8), true, "Benzene"},
             Case{"application/x-tolvarine-scrap-75746638", kScrapFlavorTypeUTF8Text, std::string("Benzene\0", 8), true,
                  std::string("Benzene\0", 8)},
             Case{"application/pdf", kScrapFlavorTypePDF, "%PDF-1.5", true, "%PDF-1.5"},
         }) {
        // TargetBytes converts in place, so it works on a copy of the constant case.
        std::string bytes = c.own;
        EXPECT_EQ(detail::TargetBytes(c.target, c.type, bytes), c.carried) << c.target;
        if (c.carried) {
            EXPECT_EQ(bytes, c.other) << c.target;
        }
    }
    // The two mappings must agree: the flavour found for a target has to list that target among
    // its own.
    for (const char* target : {"application/pdf", "chemical/x-mdl-molfile", "chemical/x-mdl-rxnfile"}) {
        const ScrapFlavorType type = detail::TargetFlavor(target);
        const std::vector<std::string> targets = detail::FlavorTargets(type);
        EXPECT_NE(std::find(targets.begin(), targets.end(), target), targets.end()) << target;
    }

    // Another program's molfile, whatever its line ends, becomes count-prefixed lines; a line no
    // count byte can hold is refused.
    for (const std::string& lines : {std::string("ABC\r\nDE\n"), std::string("ABC\rDE"), std::string("ABC\nDE")}) {
        std::string bytes = lines;
        ASSERT_TRUE(detail::FlavorBytes("chemical/x-mdl-molfile", kScrapFlavorTypeMolfile, bytes));
        EXPECT_EQ(bytes, molfile);
    }
    // One byte more than the largest count, 255.
    std::string tooLong(256, 'x');
    EXPECT_FALSE(detail::FlavorBytes("chemical/x-mdl-molfile", kScrapFlavorTypeMolfile, tooLong));
}

}  // namespace
}  // namespace compat
