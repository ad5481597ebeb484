/*
 * Checks the slots through which the program reaches its services. A call through an empty slot
 * throws an exception naming the service and the member, and Install swaps the provider and hands
 * back the one before. The slots are shared by the whole process, so a test that fills one has to
 * empty it again.
 */
#include "ZvServices.h"
#include "ZvPreferenceService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A provider that only counts its calls, which shows which of two installed objects was reached.
class CountingView : public ZvViewService {
public:
    void NeedToValidateObjects() override { ++requests; }
    int requests = 0;
};

TEST(ZvServices, AnEmptySlotNamesTheServiceAndTheMember)
{
    // Relies on no earlier test having left a provider in the slot.
    ASSERT_FALSE(ZvServices::View().IsInstalled());
    try {
        ZvServices::View()->NeedToValidateObjects();
        FAIL() << "an empty slot answered";
    } catch (const MissingService& missing) {
        EXPECT_EQ(missing.Service(), "document window and view");
        EXPECT_EQ(missing.Member(), "NeedToValidateObjects");
        EXPECT_NE(std::string(missing.what()).find("NeedToValidateObjects"), std::string::npos);
    }
    EXPECT_THROW(ZvServices::Preferences()->GetPrefBool("splitters"), MissingService);
}

TEST(ZvServices, InstallReturnsThePreviousProvider)
{
    auto first = std::make_shared<CountingView>();
    auto second = std::make_shared<CountingView>();
    EXPECT_EQ(ZvServices::View().Install(first), nullptr);
    EXPECT_TRUE(ZvServices::View().IsInstalled());
    ZvServices::View()->NeedToValidateObjects();
    EXPECT_EQ(ZvServices::View().Install(second), first);
    ZvServices::View()->NeedToValidateObjects();
    // Installing null empties the slot, so later tests find it as it was.
    EXPECT_EQ(ZvServices::View().Install(nullptr), second);
    EXPECT_FALSE(ZvServices::View().IsInstalled());
    // Each provider saw just the one call made while it was installed.
    EXPECT_EQ(first->requests, 1);
    EXPECT_EQ(second->requests, 1);
    EXPECT_THROW(ZvServices::View()->NeedToValidateObjects(), MissingService);
}

TEST(ZvServices, NotBuiltNamesTheMember)
{
    const NotBuilt notBuilt("Page::EndEditing");
    EXPECT_EQ(notBuilt.Member(), "Page::EndEditing");
    EXPECT_NE(std::string(notBuilt.what()).find("Page::EndEditing"), std::string::npos);
}

}  // namespace
