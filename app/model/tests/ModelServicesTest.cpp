#include "AppModelTestBed.h"
#include "ModelServices.h"
#include "ZvModelService.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// What the command registry asks of pages and documents.
TEST(ModelServicesTest, CommandTargetsOfPagesAndDocuments)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    const auto previous = ZvServices::Model().Install(nullptr);
    InstallModelServices();
    ZvModelService& model = ZvServices::Model().Get();
    EXPECT_EQ(model.PageDocument(page), &document);
    EXPECT_EQ(model.PageLassoedOnly(page), &page.LassoedOnly());
    EXPECT_EQ(model.DocumentLassoedOnly(document), &page.PageWideLassoedOnly());
    EXPECT_EQ(model.DocumentAllObjects(document), &page.PageWideAllObjects());
    const TestDocument empty;
    EXPECT_EQ(model.DocumentLassoedOnly(empty), nullptr);
    EXPECT_EQ(model.DocumentAllObjects(empty), nullptr);
    ZvServices::Model().Install(previous);
}

} // namespace
