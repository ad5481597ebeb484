// The handler exit and entry checks, the text, colour and file coercions.
#include "ScriptingFiles.h"
#include "ScriptingTestKit.h"

#include "CwFile.h"
#include "ErrorReporting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace scriptkit;

namespace {

// A handler that fails with the status it is given as its direct parameter.
OSErr FailWith(const AppleEvent* event, AppleEvent* reply, SRefCon)
{
    std::int16_t status = 0;
    AEGetParamPtr(event, keyDirectObject, typeSInt16, nullptr, &status, 2, nullptr);
    if (OSErr err = GotRequiredParams(event))
        return DisposeHighLevelEvent(event, reply, err);
    return DisposeHighLevelEvent(event, reply, status);
}

AppleEvent Failing(std::int16_t status, std::int32_t interaction)
{
    AppleEvent event = Event("test", "fail");
    Put(event, "----", Short(status));
    AEPutAttributePtr(&event, keyInteractLevelAttr, typeSInt32, &interaction, 4);
    return event;
}

TEST(DescriptorUtilitiesTest, HandlerExitDeliversTheFailure)
{
    ScriptingFixture fixture;
    AEInstallEventHandler(FourCC("test"), FourCC("fail"), &FailWith, 0, false);

    // A program message reaches a waiting client as -10000 with its text, lower-cased, no period.
    AppStringErr("Bad structure.");
    Answer waited = Send(Failing(941, kAEWaitReply));
    EXPECT_EQ(waited.status, errAEEventFailed);
    EXPECT_EQ(waited.ErrorText(), "bad structure");
    EXPECT_FALSE(sReportHLError) << "the client has the message; nobody alerts";

    // A client that waits for no reply and gave no permission to interact: 0, nothing shown.
    Answer quiet = Send(Failing(941, kAENoReply));
    EXPECT_EQ(quiet.status, noErr);
    EXPECT_EQ(quiet.reply.descriptorType, typeNull);

    // Cancelling is never put into a reply.
    Answer cancelled = Send(Failing(userCanceledErr, kAEWaitReply));
    EXPECT_EQ(cancelled.status, userCanceledErr);
    EXPECT_EQ(cancelled.ErrorText(), "");
}

TEST(DescriptorUtilitiesTest, RequiredParametersAndTransactions)
{
    ScriptingFixture fixture;
    AEInstallEventHandler(FourCC("test"), FourCC("fail"), &FailWith, 0, false);
    AppleEvent extra = Failing(0, kAEWaitReply);
    Put(extra, "xtra", Short(1));
    EXPECT_EQ(Send(extra).status, errAEEventNotHandled) << "a parameter the handler did not read";

    gCurTransactionID = 77;
    EXPECT_EQ(Send(Failing(0, kAEWaitReply)).status, errAEInTransaction);
    AppleEvent inside = Failing(0, kAEWaitReply);
    const std::int32_t id = 77;
    AEPutAttributePtr(&inside, keyTransactionIDAttr, typeSInt32, &id, 4);
    EXPECT_EQ(Send(inside).status, noErr);
}

TEST(DescriptorUtilitiesTest, TextColourAndWideStrings)
{
    ScriptingFixture fixture;
    std::string text;
    ASSERT_EQ(TextDescToStr(Text(std::string(300, 'x')), text), noErr);
    EXPECT_EQ(text.size(), 256u);

    // 'TEXT' to 'itxt' carries the keyboard script and language; back drops the first 4 bytes.
    AEDesc intl;
    const AEDesc abc = Text("abc");
    ASSERT_EQ(AECoerceDesc(&abc, typeIntlText, &intl), noErr);
    EXPECT_EQ(Bytes(intl), std::string("\0\0\0\0abc", 7));
    AEDesc back;
    ASSERT_EQ(AECoerceDesc(&intl, typeChar, &back), noErr);
    EXPECT_EQ(Bytes(back), "abc");
    AEDesc styled, plain;
    ASSERT_EQ(AECoerceDesc(&intl, typeStyledTextRecord, &styled), noErr);
    EXPECT_TRUE(styled.IsRecord());
    ASSERT_EQ(AECoerceDesc(&styled, typeChar, &plain), noErr);
    EXPECT_EQ(Bytes(plain), "abc");

    // Three short integers are red, green and blue, in that order, and back.
    AEDescList list;
    AECreateList(nullptr, 0, false, &list);
    for (std::int16_t part : {100, 200, 300}) {
        AEDesc item = Short(part);
        AEPutDesc(&list, 0, &item);
    }
    AEDesc color, again;
    ASSERT_EQ(AECoerceDesc(&list, typeRGBColor, &color), noErr);
    const auto rgb = Value<RGBColor>(color);
    EXPECT_EQ(rgb.red, 100);
    EXPECT_EQ(rgb.green, 200);
    EXPECT_EQ(rgb.blue, 300);
    ASSERT_EQ(AECoerceDesc(&color, typeAEList, &again), noErr);
    EXPECT_EQ(again.items.size(), 3u);
    EXPECT_EQ(Value<std::int16_t>(again.items[2].desc), 300);
    AEDescList two;
    AECreateList(nullptr, 0, false, &two);
    EXPECT_NE(AECoerceDesc(&two, typeRGBColor, &color), noErr);

    AEDesc wide;
    ASSERT_EQ(AECreateWideStringDesc("", &wide), noErr);
    EXPECT_EQ(wide.descriptorType, typeUTF16ExternalRepresentation);
    EXPECT_TRUE(wide.data.empty());
    ASSERT_EQ(AECreateWideStringDesc("A", &wide), noErr);
    EXPECT_EQ(Bytes(wide), std::string("\0A", 2));
}

TEST(DescriptorUtilitiesTest, FilesFromPathsAndURLs)
{
    const auto folder = std::filesystem::temp_directory_path() / "scripting files";
    std::filesystem::create_directories(folder);
    const std::string posix = (folder / "a b.zvx").string();
    std::FILE* made = std::fopen(posix.c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    std::string hfs = "Disk";
    for (char c : posix)
        hfs.push_back(c == '/' ? ':' : c);

    std::unique_ptr<CwFile> fromPosix, fromHfs, fromURL;
    ASSERT_EQ(CwFileCreateFromAEDesc(Text(posix), fromPosix), noErr);
    ASSERT_EQ(CwFileCreateFromAEDesc(Text(hfs), fromHfs), noErr);
    std::string url = "file://";
    for (char c : posix)
        url += c == ' ' ? std::string("%20") : std::string(1, c);
    AEDesc furl;
    AECreateDesc(typeFileURL, url.data(), Size(url.size()), &furl);
    ASSERT_EQ(CwFileCreateFromAEDesc(furl, fromURL), noErr);
    EXPECT_EQ(fromPosix->GetFullPathName(), posix);
    EXPECT_EQ(fromHfs->GetFullPathName(), posix);
    EXPECT_EQ(fromURL->GetFullPathName(), posix);

    std::unique_ptr<CwFile> none;
    EXPECT_EQ(CwFileCreateFromAEDesc(Text((folder / "missing" / "x.zvx").string()), none), kFileNotFound);
    EXPECT_EQ(CwFileCreateFromAEDesc(Text("x"), none), errAECoercionFail);
    std::string path;
    EXPECT_EQ(PathFromAEDesc(Text("x"), path), kNoURL);
    AECreateDesc(typeFileURL, "http://h/x", 10, &furl);
    EXPECT_EQ(PathFromAEDesc(furl, path), kNoURL);
    AECreateDesc(typeFileURL, "file:///a%2", 11, &furl);
    EXPECT_EQ(PathFromAEDesc(furl, path), kNoURL) << "a cut escape";
    EXPECT_EQ(PathFromAEDesc(Long(1), path), errAECoercionFail);
    std::filesystem::remove_all(folder);
}

}  // namespace
