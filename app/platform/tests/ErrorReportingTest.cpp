/*
 * Checks how error codes turn into messages. A negative system code is looked up in a table that
 * gives a string number, a positive code is a string number itself, and a file error is composed
 * from a template with placeholders. AppStringErr and AppFileErr leave their text in one shared
 * slot, which GetOneStringError and ErrToString(kOneStringError) read. The fixture supplies its
 * own strings; the last test reads the application's resource file.
 */
#include "ErrorReporting.h"

#include "PlatformTestSupport.h"
#include "ResourceStrings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ErrorTexts : public ::testing::Test {
protected:
    // The wording carries the cases: 944 has two # signs, 580 has capitals and a final period, and
    // 601 has no period.
    platformtest::Strings strings{{{531, "The file \"^0\" could not be ^1, because ^2.^3"},
                                   {532, "opened"},
                                   {580, "The File Was Not Found."},
                                   {944, "Unexpected error (# or #)."},
                                   {947, "There is not enough memory."},
                                   {600, "A numbered alert."},
                                   {601, "No final period"}}};
};

TEST_F(ErrorTexts, SystemErrorsMapThroughTheTable)
{
    EXPECT_EQ(ErrToString(-43), "The File Was Not Found.");
    EXPECT_EQ(ErrToString(-12345), "Unexpected error (# or #-12345).");  // after the last "#"
    EXPECT_EQ(ErrToString(-108), "There is not enough memory.");
    EXPECT_EQ(ErrToString(600), "A numbered alert.");
    EXPECT_EQ(ErrToString(-151), "There is not enough memory.");  // shares string 947
    AppStringErr("Stored text.");
    EXPECT_EQ(ErrToString(kOneStringError), "Stored text.");

    // 34 pairs, each system error once, searched from the last pair.
    EXPECT_EQ(std::size(kSystemErrorStrings), 34u);
    std::set<std::int16_t> codes;
    for (const SystemErrorString& pair : kSystemErrorStrings) {
        // The set refuses a repeated code. With each code present once, the direction of the
        // search cannot change which string is found.
        EXPECT_TRUE(codes.insert(pair.systemError).second) << pair.systemError;
        EXPECT_EQ(SystemErrorStringId(pair.systemError), pair.stringId);
    }
    EXPECT_EQ(kSystemErrorStrings[0].systemError, -37);
    EXPECT_EQ(kSystemErrorStrings[33].systemError, -3000);
    EXPECT_EQ(SystemErrorStringId(-47), 581);
    EXPECT_EQ(SystemErrorStringId(-1712), 946);
    EXPECT_EQ(SystemErrorStringId(-1), kGenericErrorString);
}

TEST_F(ErrorTexts, FileErrorsComposeOneMessage)
{
    AppStringErr("earlier");
    // Zero and -128 come straight back without composing a message, so the earlier text is still
    // stored.
    EXPECT_EQ(AppFileErr("x.zvx", 532, 0), 0);
    EXPECT_EQ(AppFileErr("x.zvx", 532, -128), -128);
    EXPECT_EQ(GetOneStringError(), "earlier");

    // A missing file has no path: its plain name stands in; the reason is lower-cased and loses
    // its final period; ^3 is empty.
    platformtest::TempFolder dir("errors");
    const CwFile missing = platformtest::FileAt(dir / "Gone.zvx");
    EXPECT_EQ(AppFileErr(missing, 532, -43), kOneStringError);
    EXPECT_EQ(GetOneStringError(), "The file \"Gone.zvx\" could not be opened, because the file was not found.");
    platformtest::WriteFile(dir / "Here.zvx", "");
    AppFileErr(platformtest::FileAt(dir / "Here.zvx"), 532, 601);  // a positive code is an alert string
    // An existing file is named by its full path. The closing period is the template's own, so a
    // reason without one gives the same ending.
    EXPECT_EQ(GetOneStringError(),
              "The file \"" + (dir / "Here.zvx").string() + "\" could not be opened, because no final period.");
    // Placeholders inside the name stay as they are.
    AppFileErr("^1^2.zvx", 532, -43);
    // Filling in one placeholder after another over the whole text would turn the ^1 in the name
    // into "opened", so inserted text must not be searched again.
    EXPECT_EQ(GetOneStringError(), "The file \"^1^2.zvx\" could not be opened, because the file was not found.");
}

TEST_F(ErrorTexts, ChecksAndTextTests)
{
    EXPECT_NO_THROW(ZVCheckError(0));
    try {
        // The error is thrown as a bare std::int16_t, and a handler matches without integer
        // conversion, so one for int would miss it. Reaching the next line means nothing was
        // thrown.
        ZVCheckError(-43);
        ADD_FAILURE() << "no exception";
    } catch (std::int16_t code) {
        EXPECT_EQ(code, -43);
    }
    compat::GetResource(compat::FourCC("none"), 1);  // leaves the resource error resNotFound
    EXPECT_EQ(ResOrMemError(-1), compat::resNotFound);
    // A successful load clears the resource error, so the given default -1 comes back instead.
    compat::GetResource(compat::kStringResType, 600);
    EXPECT_EQ(ResOrMemError(-1), -1);

    struct Row {
        std::u16string text;
        bool portable;
        bool controls;
    };
    // The private use range, U+E000 to U+F8FF, is refused at both ends, and U+F900 is past it.
    // Tab, return and line feed are whitespace and do not count as control characters; U+0007 and
    // U+007F do, yet they remain portable.
    const Row rows[] = {
        {u"", false, false},
        {u"plain\ttab\r\n", true, false},
        {u"private \uE000", false, false},
        {u"edge \uF8FF", false, false},
        {u"beyond \uF900", true, false},
        {u"bell \u0007", true, true},
        {u"delete \u007F", true, true},
    };
    for (const Row& row : rows) {
        compat::CFRef<compat::CFStringRef> text(compat::CFStringCreateWithCharacters(row.text));
        EXPECT_EQ(IsStringPortableBetweenPlatforms(text.get()), row.portable);
        EXPECT_EQ(DoesStringHaveNonWhitespaceControlCharacters(text.get()), row.controls);
    }
    EXPECT_FALSE(IsStringPortableBetweenPlatforms(nullptr));
    EXPECT_FALSE(DoesStringHaveNonWhitespaceControlCharacters(nullptr));
}

// The shipped resource file holds every text these messages need, with the placeholders they use.
TEST(ShippedErrorTexts, EveryNamedStringIsThere)
{
    // Runs without the fixture's strings, so the lookups below read the resource file opened here.
    const std::int16_t app = compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    compat::UseResFile(app);
    for (const SystemErrorString& pair : kSystemErrorStrings)
        EXPECT_FALSE(Rsrc_GetString(pair.stringId).empty()) << pair.stringId;
    for (std::int16_t id : {17, 69, 71, 83, 120, 530, 531, 532, 533, 592, 944})
        EXPECT_FALSE(Rsrc_GetString(id).empty()) << id;
    EXPECT_NE(Rsrc_GetString(944).find('#'), std::string::npos);
    for (const char* placeholder : {"^0", "^1", "^2"})
        EXPECT_NE(Rsrc_GetString(531).find(placeholder), std::string::npos) << placeholder;
    for (const char* placeholder : {"^1", "^2", "^3"})
        EXPECT_NE(Rsrc_GetString(530).find(placeholder), std::string::npos) << placeholder;
    EXPECT_EQ(ErrToString(-12345).substr(ErrToString(-12345).rfind('#')), "#-12345).");
    EXPECT_EQ(AppFileErr("a.zvx", 532, -43), kOneStringError);
    EXPECT_EQ(GetOneStringError(), "The file “a.zvx” could not be opened, because the file was not found.");
}

}  // namespace
