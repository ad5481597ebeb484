// The save panel's answer: a cancel saves nothing; a confirmation stores the line endings of a
// text format and goes on to the save, which refuses a folder as its target.
#include "SavePanel.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "ModelServices.h"
#include "PlatformTestSupport.h"
#include "ZvDialogService.h"
#include "ZvDocumentIOService.h"
#include "ZvModelService.h"

#include "compatAlerts.h"
#include "compatCarbonTypes.h"
#include "compatFileDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using compat::FourCC;

// Headless, with the staged resources and the model's own services; answers left over go.
class SavePanelTest : public ::testing::Test {
protected:
    SavePanelTest()
    {
        platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        InstallModelServices();
    }
    ~SavePanelTest() override
    {
        // An answer queued for an alert that did not come must not be taken by a later test.
        while (compat::GetHeadless().TakeAnswer()) { }
        ZvServices::Model().Install(model);
    }
    testbed::TestServices services;
    // The destructor body puts this back while services still exists, since members are destroyed
    // only after the body has run.
    const std::shared_ptr<ZvModelService> model = ZvServices::Model().Install(nullptr);
};

TEST_F(SavePanelTest, CancelSavesNothingAndAConfirmationStoresTheLineEndingsBeforeSaving)
{
    // The preference starts at 1 and every reply below carries 2, so a store shows as a change
    // from 1 to 2.
    services.preferences->values["textFileEOL"] = ZVVariant(1);
    testbed::TestDocument document;
    document.NewPage();
    SaveRequest request;
    request.document = &document;
    request.proposedName = "propane.mol";
    const std::vector<std::uint32_t> types = {FourCC("ZVTS"), FourCC("mMOL")};

    // The reply holds the confirmation, the path, the format index and the option values by tab.
    // Index 1 picks mMOL from types, and {{2}} gives tab 0 its one value, the line ending.
    EXPECT_EQ(FinishSavePanel(request, {false, "/tmp/x.mol", 1, {{2}}}, types), -128);
    // Index 7 lies outside the two types, so even a confirmed reply ends like a cancel, and it
    // does so before the line ending is stored.
    EXPECT_EQ(FinishSavePanel(request, {true, "/tmp/x.mol", 7, {{2}}}, types), -128) << "no such format";
    EXPECT_EQ(services.preferences->values["textFileEOL"].AsInt(), 1);

    platformtest::TempFolder folder("savepanel");
    compat::GetHeadless().PushAnswer(1);  // the report of the refused target
    // The target is the temporary folder itself, which gives -48. The preference is 2 afterwards
    // all the same: the options are stored before the target is checked, and a refused save does
    // not take them back.
    EXPECT_EQ(FinishSavePanel(request, {true, folder.Path().string(), 1, {{2}}}, types), -48);
    EXPECT_EQ(services.preferences->values["textFileEOL"].AsInt(), 2);
}

TEST(SavePanel, EveryTabShowsItsValuesAndAnswersThemBack)
{
    testbed::TestServices services;
    SaveOptions options = SaveOptions::FromPreferences();
    options.tiffResolution = 1440;  // stored, though not one of the usual resolutions
    const auto tabs = SaveOptionTabs(options);
    ASSERT_EQ(tabs.size(), 7u);
    // The number of controls in each tab, in tab order. Tab 5 has none, so its entry in values
    // stays an empty list.
    const std::vector<std::size_t> controls = {1, 2, 2, 1, 3, 0, 2};
    std::vector<std::vector<std::int32_t>> values;
    for (std::size_t tab = 0; tab < tabs.size(); ++tab) {
        EXPECT_EQ(tabs[tab].size(), controls[tab]) << "tab " << tab;
        // Added before the inner loop so that a tab without controls gets an entry too. Without
        // it, everything after tab 5 would move down by one and the last tab's values would be
        // read as those of tab 5.
        values.emplace_back();
        for (const compat::SaveSheetOption& option : tabs[tab]) {
            // A pop-up always holds an item of the value, so nothing is lost by showing it.
            if (!option.items.empty()) {
                EXPECT_NE(std::find_if(option.items.begin(), option.items.end(),
                                       [&](const auto& item) { return item.second == option.value; }),
                          option.items.end())
                    << option.label;
            }
            values.back().push_back(option.value);
        }
    }
    // The base is a fresh SaveOptions and not options, so the 1440 has to come back through the
    // tab values.
    const SaveOptions same = OptionsFromTabs(values, SaveOptions{});
    EXPECT_EQ(same.tiffResolution, 1440);
    EXPECT_EQ(same.tiffColor, options.tiffColor);
    EXPECT_EQ(same.epsColor, options.epsColor);
    EXPECT_EQ(same.gifAntialiased, options.gifAntialiased);
    EXPECT_EQ(same.pdfEmbedded, options.pdfEmbedded);
    EXPECT_EQ(same.textLineEnding, options.textLineEnding);

    // The order is that of the tab's controls: resolution, colour, compression.
    values[4] = {600, 2, 1};  // the TIFF tab changed
    const SaveOptions changed = OptionsFromTabs(values, SaveOptions{});
    EXPECT_EQ(changed.tiffResolution, 600);
    EXPECT_EQ(changed.tiffColor, 2);
    EXPECT_EQ(changed.tiffCompression, 1);
}

TEST(SavePanel, TheFormatItStartsWith)
{
    testbed::TestServices services;
    // The results expected below are indexes into this list: ZVTS is 0, ZvxM 1, sVTS 2, mMOL 3 and
    // PNGf 4.
    const std::vector<std::uint32_t> types = {FourCC("ZVTS"), FourCC("ZvxM"), FourCC("sVTS"), FourCC("mMOL"),
                                              FourCC("PNGf")};
    testbed::TestDocument document;
    SaveRequest request;
    request.document = &document;
    EXPECT_EQ(InitialSaveFormat(request, types), 0) << "no type yet: the program's own";
    document.SetFileType(FourCC("mMOL"));
    EXPECT_EQ(InitialSaveFormat(request, types), 3);
    document.SetFileType(FourCC("TIFF"));
    EXPECT_EQ(InitialSaveFormat(request, types), 1) << "not in the list: ZVXML";
    services.preferences->values["useSaveFormat"] = ZVVariant(true);
    // With useSaveFormat on, the stored index 4 wins over the document's type, which alone gave 1.
    // The list has five entries, so the 9 stored next is out of range and the result is 1 again.
    services.preferences->values["saveFormat"] = ZVVariant(4);
    EXPECT_EQ(InitialSaveFormat(request, types), 4);
    services.preferences->values["saveFormat"] = ZVVariant(9);
    EXPECT_EQ(InitialSaveFormat(request, types), 1) << "an index past the list is ignored";
    // The request for stationery leads to sVTS at index 2 while useSaveFormat is still on.
    request.asStationery = true;
    EXPECT_EQ(InitialSaveFormat(request, types), 2);
}

TEST_F(SavePanelTest, TheProgramsOwnFormatsAreSetApartByASeparatorAfterZVXML)
{
    testbed::TestDocument document;
    document.NewPage();
    SaveRequest request;
    request.document = &document;
    request.proposedName = "propane.zvx";
    // The reply has to be queued before the panel is shown. It is a cancel, so nothing is saved,
    // and the sheet's request can still be looked at afterwards.
    compat::PushSaveSheetReply({false, {}, 0, {}});
    ShowSavePanel(request);
    const compat::SaveSheetRequest& sheet = compat::LastSaveSheetRequest();
    ASSERT_EQ(sheet.separatorsAfter.size(), 1u);
    const auto after = static_cast<std::size_t>(sheet.separatorsAfter[0]);
    // An entry of separatorsAfter is the index of the format just above the line. This check also
    // keeps the lookup below within the list.
    ASSERT_LT(after + 1, sheet.formatExtensions.size()) << "other formats follow it";
    EXPECT_EQ(sheet.formatExtensions[after], "zvxml");
}

// Saving writes nothing here; closing and the quit's questions are recorded, each closing its
// document.
class QuittingWriter : public testbed::TestDocumentIO {
public:
    std::int16_t SaveSpecifiedType(const ZvSelection&, std::uint32_t, CwFile*, int, double, double, bool) override
    {
        ++saves;
        return 0;
    }
    int saves = 0;
};
// The two lists keep the closing of the saved document apart from the question put to the other
// one. The pointers are only stored and compared, not followed.
class QuittingView : public testbed::TestView {
public:
    std::int16_t CloseDocWindow(Document* document) override
    {
        closed.push_back(document);
        gDocumentList.erase(document);
        return 0;
    }
    short MaybeSaveCurDocument(Document* document, int, unsigned long, bool) override
    {
        asked.push_back(document);
        gDocumentList.erase(document);
        return 0;
    }
    std::vector<Document*> closed, asked;
};

TEST_F(SavePanelTest, ASaveForQuittingThatClosedItsDocumentGoesOnQuitting)
{
    auto writer = std::make_shared<QuittingWriter>();
    auto view = std::make_shared<QuittingView>();
    testbed::ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), writer};
    testbed::ScopedService<ZvViewService> views{ZvServices::View(), view};
    platformtest::TempFolder folder("savepanel-quit");
    testbed::TestDocument saved, other;
    saved.NewPage();
    SaveRequest request;
    request.document = &saved;
    request.closeWhenDone = true;
    const std::vector<std::uint32_t> types = {FourCC("ZVTS")};
    const std::string path = (folder.Path() / "saved.zvx").string();

    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting);
        // Both passes must start alike: closing has taken saved out of gDocumentList in the first
        // pass, and the second needs it there again, with empty records and gQuit off.
        gQuit = false;
        gDocumentList.insert(&saved);
        gDocumentList.insert(&other);
        view->closed.clear();
        view->asked.clear();
        request.quitWhenDone = quitting;
        EXPECT_EQ(FinishSavePanel(request, {true, path, 0, {}}, types), 0);
        EXPECT_EQ(view->closed, std::vector<Document*>{&saved});
        // Once saved is closed, other is the only document of this test still open, so quitting
        // asks one question and plain closing asks none.
        EXPECT_EQ(view->asked.size(), quitting ? 1u : 0u);
        EXPECT_EQ(gQuit, quitting);
    }
    // The global list holds pointers to locals of this test, so both must be out of it before they
    // are destroyed. gQuit is global as well and goes back to false.
    gDocumentList.erase(&saved);
    gDocumentList.erase(&other);
    gQuit = false;
}

// The report writer of the property engine, recorded.
class ReportWriter : public testbed::TestDialogs {
public:
    std::int16_t SaveReportForDocument(Document& document, CwFile& file) override
    {
        written.emplace_back(&document, file.GetName());
        return status;
    }
    std::vector<std::pair<Document*, std::string>> written;
    std::int16_t status = 0;
};

TEST_F(SavePanelTest, TheChemicalPropertiesReportIsWrittenWhereTheUserChose)
{
    auto reports = std::make_shared<ReportWriter>();
    testbed::ScopedService<ZvDialogService> slot{ZvServices::Dialogs(), reports};
    testbed::TestDocument document;
    std::optional<SaveRequest> shown;
    // Captures the request instead of showing a panel, which is why the call below can return 0
    // with nothing written yet.
    const SavePanelPresenter previous = SetSavePanelPresenter([&](const SaveRequest& request) { shown = request; });
    EXPECT_EQ(DoSaveDocumentChemicalPropertiesCocoa(document), 0);
    // Put back before the first ASSERT, which may leave the test early: the presenter refers to
    // the local variable shown and must not outlive it.
    SetSavePanelPresenter(previous);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->proposedName, "Kelmiro Report.txt");
    EXPECT_TRUE(shown->chemicalProperties);

    compat::PushSaveSheetReply({true, "/tmp/report.txt", 0, {}});
    ShowSavePanel(*shown);
    ASSERT_EQ(reports->written.size(), 1u);
    EXPECT_EQ(reports->written[0].first, &document);
    EXPECT_EQ(reports->written[0].second, "report.txt");
    EXPECT_TRUE(compat::ShownAlerts().empty());

    reports->status = -34;  // the disk is full: reported
    compat::GetHeadless().PushAnswer(1);
    // The type list is empty, yet index 0 is not turned down as index 7 was in the first test: a
    // report request goes to the report writer without choosing a type. The writer's -34 comes
    // back unchanged.
    EXPECT_EQ(FinishSavePanel(*shown, {true, "/tmp/report.txt", 0, {}}, {}), -34);
    EXPECT_EQ(compat::ShownAlerts().size(), 1u);
}

}  // namespace
