#include "MagnificationDialog.h"

#include "AppModelTestBed.h"
#include "DocScale.h"
#include "IdleTimer.h"
#include "Page.h"

#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The idle timer runs again after each alert; the documents here have no idle work.
class QuietView : public testbed::TestView {
public:
    void App_IdleTasks(bool) override { }
};

// Dialog 291 and alert 644 from our resource file, headless.
class MagnificationDialogTest : public ::testing::Test {
protected:
    MagnificationDialogTest()
    {
        compat::UseHeadlessBackend();
        compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
        compat::ClearShownAlerts();
        document.NewPage();
    }

    // Runs the dialog with the text typed into item 3, then OK (or Cancel); the alerts of a
    // refused entry are answered.
    void RunWith(const std::string& typed, int button = 1)
    {
        compat::Headless& headless = compat::GetHeadless();
        headless.At(0, [&] {
            EXPECT_EQ(DoOtherMagDialog(&document, kChooseZoomCommand), 0);
            // The document has no idle pass here.
            StopIdleTimer();
            finished = true;
        });
        headless.At(0.1, [&] {
            const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->Item(kMagnificationItem)->Text();
            dialog->Item(kMagnificationItem)->SetText(typed);
            // The alert of a refused entry takes its first button.
            compat::GetHeadless().PushAnswer(1);
            compat::HitDialogItem(dialog->Item(button));
        });
        headless.At(0.2, [&] {
            // A refused entry leaves the dialog up: cancel it.
            if (!finished)
                if (const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()))
                    if (dialog->Item(2))
                        compat::HitDialogItem(dialog->Item(2));
        });
        headless.Advance(1);
    }
    double Scale() { return document.GetMainPage()->GetScale()->scale; }

    testbed::TestServices services;
    testbed::ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<QuietView>()};
    testbed::TestDocument document;
    bool finished = false;
    std::string shown;
};

TEST_F(MagnificationDialogTest, AcceptsOneToNineHundredNinetyNinePercent)
{
    OtherMagDialog dialog;
    dialog.CreateAllWindows(0, 0);
    struct Case {
        const char* text;
        bool valid;
    };
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"999", true}, Case{"1000", false}, Case{"-5", false},
                          Case{"12a", false}, Case{"", false}, Case{" 200 ", true}}) {
        dialog.SetItemText(kMagnificationItem, c.text);
        EXPECT_EQ(dialog.IsInputCorrect(false), c.valid) << '"' << c.text << '"';
    }
    EXPECT_TRUE(compat::ShownAlerts().empty()) << "no alert without the flag";
}

TEST_F(MagnificationDialogTest, TwoHundredPercentGivesTenUnitsPerPixel)
{
    ASSERT_DOUBLE_EQ(Scale(), kScreenScale);
    RunWith("200");
    EXPECT_TRUE(finished);
    EXPECT_EQ(shown, "100") << "the dialog shows the current zoom";
    EXPECT_DOUBLE_EQ(Scale(), 10);
}

TEST_F(MagnificationDialogTest, ARefusedPercentageShowsTheAlertAndZoomsNothing)
{
    RunWith("1000");
    EXPECT_TRUE(finished);
    ASSERT_FALSE(compat::ShownAlerts().empty());
    EXPECT_NE(compat::ShownAlerts().front().message.find("1 to 999"), std::string::npos);
    EXPECT_DOUBLE_EQ(Scale(), kScreenScale);
}

TEST_F(MagnificationDialogTest, CancelZoomsNothing)
{
    RunWith("400", 2);
    EXPECT_TRUE(finished);
    EXPECT_DOUBLE_EQ(Scale(), kScreenScale);
}

}  // namespace
