// The save panel's answer: a cancel saves nothing; a confirmation stores the line endings of a
// text format and goes on to the save, which refuses a folder as its target.
#include "SavePanel.h"

#include "AppModelTestBed.h"
#include "ModelServices.h"
#include "PlatformTestSupport.h"
#include "ZvModelService.h"

#include "compatAlerts.h"
#include "compatCarbonTypes.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatResources.h"

#include <gtest/gtest.h>

namespace {

using compat::FourCC;

TEST(SavePanel, CancelSavesNothingAndAConfirmationStoresTheLineEndingsBeforeSaving)
{
    platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
    compat::UseHeadlessBackend();
    compat::ClearShownAlerts();
    testbed::TestServices services;
    const std::shared_ptr<ZvModelService> model = ZvServices::Model().Install(nullptr);
    InstallModelServices();
    services.preferences->values["textFileEOL"] = ZVVariant(1);
    testbed::TestDocument document;
    document.NewPage();
    SaveRequest request;
    request.document = &document;
    request.proposedName = "propane.mol";
    const std::vector<std::uint32_t> types = {FourCC("ZVTS"), FourCC("mMOL")};

    EXPECT_EQ(FinishSavePanel(request, {false, "/tmp/x.mol", 1, 2}, types), -128);
    EXPECT_EQ(FinishSavePanel(request, {true, "/tmp/x.mol", 7, 2}, types), -128) << "no such format";
    EXPECT_EQ(services.preferences->values["textFileEOL"].AsInt(), 1);

    platformtest::TempFolder folder("savepanel");
    compat::GetHeadless().PushAnswer(1);  // the report of the refused target
    EXPECT_EQ(FinishSavePanel(request, {true, folder.Path().string(), 1, 2}, types), -48);
    EXPECT_EQ(services.preferences->values["textFileEOL"].AsInt(), 2);
    while (compat::GetHeadless().TakeAnswer()) { }
    ZvServices::Model().Install(model);
}

}  // namespace
