/*
 * Tests how an alert text becomes a message, an explanation and buttons, and how error numbers
 * become alerts. A test queues an answer or schedules a key press, runs the alert inside RunModal,
 * and then examines the record of the alert shown last. The order matters, because an
 * application-modal alert returns only once it is answered; a sheet on a document returns at once
 * and is answered later. Texts come from the string table, from the localized texts of the GUI
 * service, or directly from the caller.
 */
#include "CwAlert.h"

#include "AppGlobals.h"
#include "CwPortMacCarbon.h"
#include "DialogTestKit.h"
#include "ErrorReporting.h"
#include "PlatformGlue.h"
#include "PlatformServices.h"
#include "PlatformTestSupport.h"
#include "ZvGuiModelService.h"
#include "ZvPlatformService.h"

#include "compatInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The alert text with each "|" as the separator U+0001.
std::string Separated(std::string text)
{
    std::replace(text.begin(), text.end(), '|', '\x01');
    return text;
}

// Stands in for the localized text table. A key that is absent gives nullopt, which is different
// from an empty text.
class LocalizedTexts : public ZvGuiModelService {
public:
    std::optional<std::string> SGetLocalizedText(const std::string& key) override
    {
        const auto found = texts.find(key);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::map<std::string, std::string> texts;
};

class CwAlertTest : public dialogtest::DialogTest {
protected:
    // The flag is global: left at 1 by the scripting test, it would keep alerts of later tests
    // from being shown.
    ~CwAlertTest() override { gInHighLevelEvent = 0; }

    // Needs at least one alert shown before, since back() on an empty list is undefined.
    const compat::ShownAlert& Last() const { return compat::ShownAlerts().back(); }

    std::shared_ptr<LocalizedTexts> gui = std::make_shared<LocalizedTexts>();
    porttest::Scoped<ZvGuiModelService> m_gui{ZvServices::GuiModel(), gui};
};

TEST_F(CwAlertTest, TheTextGivesMessageExplanationAndButtons)
{
    // The fields are the message and up to three buttons. DEFAULT before a label marks the default
    // button, and the other of two buttons then becomes the cancel button. "-1" stands for a
    // standard label, Cancel in second place and Don't Save in third. The third button keeps any
    // further separators, as "C|D" shows. One line break splits off an explanation, two leave the
    // message whole. Button number 0 means none.
    const struct {
        short kind;
        const char* text;
        const char* message;
        const char* explanation;
        std::array<std::string, 3> buttons;
        short defaultButton, cancelButton;
    } cases[] = {
        {kNoteAlert, "Message", "Message", "", {"OK", "", ""}, 1, 0},
        {kStopAlert, "Message", "Message", "", {"Stop", "", ""}, 1, 0},
        {kCautionAlert, "Save?|Yes|DEFAULTNo", "Save?", "", {"Yes", "No", ""}, 2, 1},
        {kNoteAlert, "M|Yes|DEFAULT", "M", "", {"Yes", "", ""}, 0, 1},
        {kNoteAlert, "M|Yes|-1", "M", "", {"Yes", "Cancel", ""}, 1, 2},
        {kNoteAlert, "M|||-1", "M", "", {"OK", "", "Don't Save"}, 1, 0},
        {kNoteAlert, "Line one\nLine two", "Line one", "Line two", {"OK", "", ""}, 1, 0},
        {kNoteAlert, "a\nb\nc", "a\nb\nc", "", {"OK", "", ""}, 1, 0},
        {kNoteAlert, "M|A|B|C|D", "M", "", {"A", "B", Separated("C|D")}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Queued before the alert opens. The answer is 1 in each row, whichever button is the
        // default, so the default is checked from the record instead.
        headless.PushAnswer(1);
        EXPECT_EQ(RunModal([&] { return StringAlert(c.kind, Separated(c.text), nullptr); }), 1);
        EXPECT_EQ(Last().message, c.message);
        EXPECT_EQ(Last().explanation, c.explanation);
        EXPECT_EQ(Last().buttons, c.buttons);
        EXPECT_EQ(Last().defaultButton, c.defaultButton);
        EXPECT_EQ(Last().cancelButton, c.cancelButton);
        EXPECT_FALSE(Last().sheet);
        EXPECT_TRUE(idleRestarted);
    }
}

TEST_F(CwAlertTest, ReturnAndEscapeFollowTheDefaultMark)
{
    const std::string text = Separated("Save?|Yes|DEFAULTNo");
    headless.At(0.1, [] { compat::GetHeadless().TypeKey(compat::kKeyCodeReturn, ""); });
    // The mark is on the second button, so Return gives 2, while Escape below gives 1, the cancel
    // button.
    EXPECT_EQ(RunModal([&] { return StringAlert(kCautionAlert, text, nullptr); }), 2);
    headless.At(0.1, [] { compat::GetHeadless().TypeKey(compat::kKeyCodeEscape, ""); });
    EXPECT_EQ(RunModal([&] { return StringAlert(kCautionAlert, text, nullptr); }), 1);
    headless.At(0.1, [] { compat::GetHeadless().TypeKey(compat::kKeyCodeEscape, ""); });
    // An alert with a single button has no cancel button, so the Escape at 0.1 seconds has nothing
    // to press and this Return ends the alert.
    headless.At(0.2, [] { compat::GetHeadless().TypeKey(compat::kKeyCodeReturn, ""); });
    EXPECT_EQ(RunModal([&] { return StringAlert(kNoteAlert, "One button", nullptr); }), 1);
}

TEST_F(CwAlertTest, DuringAScriptingEventTheDefaultAnswersWithoutShowing)
{
    gInHighLevelEvent = 1;
    // Called without RunModal and without a queued answer, since no alert opens. The result is the
    // default button: 1 without a mark, 2 with one.
    EXPECT_EQ(StringAlert(kNoteAlert, "Quiet", nullptr), 1);
    EXPECT_EQ(StringAlert(kNoteAlert, Separated("Quiet|Yes|DEFAULTNo"), nullptr), 2);
    EXPECT_TRUE(compat::ShownAlerts().empty());
}

TEST_F(CwAlertTest, ASecondAlertOnADocumentWithAnOpenSheetIsApplicationModal)
{
    const CwWindowRef documentWindow =
        compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{50, 50, 450, 650});
    std::unique_ptr<CwPortMacCarbon> port(CwPortMacCarbon::SCreate(documentWindow));
    Document* document = porttest::DocumentKey(2);
    // Lets the alert find the document's window, to which the sheet is attached.
    model->documentPorts[document] = port.get();

    // -128 comes back while the sheet is still open, so it isn't the user's choice; callers must
    // not take it for a button number.
    EXPECT_EQ(RunModal([&] { return StringAlert(kCautionAlert, Separated("First|OK|-1"), document); }), -128);
    EXPECT_TRUE(Last().sheet);
    EXPECT_EQ(GetOpenSheets(document).size(), 1u);
    // Fetched now, because the second alert will be in front later.
    const CwWindowRef sheet = compat::FrontWindow();
    EXPECT_EQ(compat::GetSheetParent(sheet), documentWindow);

    headless.PushAnswer(1);
    EXPECT_EQ(RunModal([&] { return StringAlert(kNoteAlert, "Second", document); }), 1);
    EXPECT_FALSE(Last().sheet);

    // The sheet's answer comes later and ends the alert.
    compat::HitDialogItem(compat::GetDialogFromWindow(sheet)->Item(2));
    EXPECT_TRUE(GetOpenSheets(document).empty());
    EXPECT_EQ(compat::GetDialogFromWindow(sheet), nullptr);
}

TEST_F(CwAlertTest, NumberedAndLocalizedTexts)
{
    const platformtest::Strings strings{{{12, "Hello ^0"}}};
    headless.PushAnswer(1);
    RunModal([&] { return StringAlert(kNoteAlert, 12, nullptr, "you"); });
    EXPECT_EQ(Last().message, "Hello you");

    headless.PushAnswer(1);
    RunModal([&] { return StringAlertWide(kNoteAlert, 12, nullptr); });
    EXPECT_EQ(Last().message, "");  // no "ALERT_STRING_12": an empty message, one button
    EXPECT_EQ(Last().buttons, (std::array<std::string, 3>{"OK", "", ""}));

    // The localized text spells the separator as a backslash and the digits 001, four characters,
    // which must be turned into the real one before the text is split.
    gui->texts["ALERT_STRING_12"] = "Remove ^0 and ^0?\\001Remove\\001Keep";
    const compat::CFRef<compat::CFStringRef> name(UserStringFromString("the ring"));
    headless.PushAnswer(2);
    EXPECT_EQ(RunModal([&] { return StringAlertWide(kCautionAlert, 12, nullptr, name.get()); }), 2);
    // Only the first ^0 is replaced; the second stays as it is written.
    EXPECT_EQ(Last().message, "Remove the ring and ^0?");
    EXPECT_EQ(Last().buttons, (std::array<std::string, 3>{"Remove", "Keep", ""}));
}

TEST_F(CwAlertTest, ThePlatformSlotShowsAlertsAndBeeps)
{
    const platformtest::Strings strings{{{640, "Replaced ^0 by ^1."}}};
    const auto previous = ZvServices::Platform().Install(nullptr);
    InstallPlatformServices();
    headless.PushAnswer(1);
    // One text for each of ^0 to ^3; the message uses the first two.
    const std::string texts[4] = {"Arial", "Helvetica", "", ""};
    EXPECT_EQ(RunModal([&] { return ZvServices::Platform()->StringAlert(kCautionAlert, 640, nullptr, texts); }), 1);
    EXPECT_EQ(Last().message, "Replaced Arial by Helvetica.");
    ZvServices::Platform()->PlayAlertSound();
    // One beep in all, so showing the alert made no sound of its own through this counter.
    EXPECT_EQ(headless.Beeps().size(), 1u);
    ZvServices::Platform().Install(previous);
}

// ---- error reports ----

class ErrorReports : public CwAlertTest {
protected:
    // 530 is the frame for file errors: ^1 takes the file name, ^2 the text of the given action
    // number and ^3 the error code. 580 is the text for error -43.
    platformtest::Strings strings{{{580, "The File Was Not Found."},
                                   {530, "The file \"^1\" could not be used: ^2 (error ^3)."},
                                   {533, "read"},
                                   {592, "Once."},
                                   {600, "Numbered."}}};
};

TEST_F(ErrorReports, WhatIsShown)
{
    bool failed = false;
    RunModal([&] {
        // -128 counts as a failure for the caller but shows nothing, so no answer is queued for
        // it.
        failed = ErrCheck(kStopAlert, -128, nullptr);
        return 0;
    });
    EXPECT_TRUE(failed);
    RunModal([&] {
        failed = ErrCheck(kStopAlert, 0, nullptr);
        return 0;
    });
    EXPECT_FALSE(failed);
    EXPECT_TRUE(compat::ShownAlerts().empty());

    headless.PushAnswer(1);
    RunModal([&] { return static_cast<short>(ErrCheck(kStopAlert, -43, nullptr)); });
    EXPECT_EQ(Last().message, "The File Was Not Found.");
    EXPECT_EQ(Last().type, compat::kAlertStopAlert);

    // The text is stored first; kOneStringError then shows it in place of a numbered text.
    AppStringErr("Stored.");
    headless.PushAnswer(1);
    RunModal([&] {
        ReportError(kNoteAlert, kOneStringError, nullptr);
        return 0;
    });
    EXPECT_EQ(Last().message, "Stored.");

    // One answer for three reports: 128 and 2000 must show nothing, which leaves "Numbered." as
    // the last message.
    headless.PushAnswer(1);
    RunModal([&] {
        ReportError(kCautionAlert, 600, nullptr);
        ReportError(kCautionAlert, 128, nullptr);
        ReportError(kCautionAlert, 2000, nullptr);
        return 0;
    });
    EXPECT_EQ(Last().message, "Numbered.");

    // 592 once per run.
    headless.PushAnswer(1);
    // A second answer is queued so that an unwanted second alert would be counted rather than left
    // without an answer.
    headless.PushAnswer(1);
    const std::size_t before = compat::ShownAlerts().size();
    RunModal([&] {
        ReportError(kNoteAlert, 592, nullptr);
        ReportError(kNoteAlert, 592, nullptr);
        return 0;
    });
    EXPECT_EQ(compat::ShownAlerts().size(), before + 1);

    headless.PushAnswer(1);
    RunModal([&] {
        // 533 gives "read" for ^2, and the frame itself comes from 530.
        DisplayFileError(533, -43, "a.zvx");
        return 0;
    });
    EXPECT_EQ(Last().message, "The file \"a.zvx\" could not be used: read (error -43).");
}

TEST_F(ErrorReports, CenterRectKeepsTheSizeAndATopThird)
{
    // The second rectangle is the usable part of the screen: it starts at 20 and is 680 high.
    headless.SetScreens({compat::Screen{compat::Rect{0, 0, 700, 1000}, compat::Rect{20, 0, 700, 1000}}});
    qk::RectTemplate<short> full(0, 0, 100, 1000);
    CenterRect(full);
    EXPECT_EQ(full.left, 0);
    EXPECT_EQ(full.right, 1000);
    // A third of the free height goes above: 580 / 3 = 193, so the top is 213.
    EXPECT_EQ(full.top, 20 + (680 - 100) / 3);

    qk::RectTemplate<short> tall(0, 0, 701, 100);  // free height -21: -7 after the division
    CenterRect(tall);
    EXPECT_EQ(tall.top, 20 - 7);
    EXPECT_EQ(tall.bottom - tall.top, 701);
    // Across, the rectangle is centred: (1000 - 100) / 2 = 450.
    EXPECT_EQ(tall.left, 450);
}

}  // namespace
