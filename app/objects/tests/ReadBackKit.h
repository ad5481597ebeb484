#pragma once
// Pages written to exchange trees and read into fresh pages, as the read-back tests of drawing
// objects do: fonts named after their ids, the paste view and the real document writer.

#include "AppModelTestBed.h"
#include "PasteTestKit.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"

#include "ZVXDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testbed {

class ReadBackTest : public ::testing::Test {
protected:
    Page& NewPage()
    {
        documents.push_back(std::make_unique<TestDocument>());
        return documents.back()->NewPage();
    }
    std::unique_ptr<ZVXDocument> Written(Page& page)
    {
        std::unique_ptr<ZVXDocument> written;
        EXPECT_EQ(WriteZVX(page.AllObjects(), written, kZVXWriteSelection), 0);
        return written;
    }
    // The tree read into a page of a new document.
    Page& Read(const ZVXDocument& tree)
    {
        Page& page = NewPage();
        ZvServices::DocumentIO()->ReadZVX(page, tree, kZVXReadInsert, 0, nullptr, ZVObject::Point());
        return page;
    }

    TestServices services;
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFontLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    std::vector<std::unique_ptr<TestDocument>> documents;
};

}  // namespace testbed
