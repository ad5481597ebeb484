#pragma once
// Pages written as exchange trees by the document writer and read into fresh documents by the
// document reader, as the read-back tests of drawn objects do.

#include "AppModelTestBed.h"
#include "PasteTestKit.h"
#include "ZVXReader.h"
#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"

#include "ZVXDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testbed {

class ReadBackTest : public ::testing::Test {
protected:
    std::unique_ptr<ZVXDocument> Written(Page& page)
    {
        std::unique_ptr<ZVXDocument> written;
        EXPECT_EQ(WriteZVX(page.AllObjects(), written, kZVXWriteSelection), 0);
        return written;
    }
    // The tree inserted into a new page of a document of its own.
    Page& Read(const ZVXDocument& tree)
    {
        Page& page = NewPage();
        ZvServices::DocumentIO()->ReadZVX(page, tree, kZVXReadInsert, 0, nullptr, qk::PointTemplate3D<double>());
        return page;
    }
    Page& NewPage()
    {
        documents.push_back(std::make_unique<TestDocument>());
        return documents.back()->NewPage();
    }

    TestServices services;
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFontLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    std::vector<std::unique_ptr<TestDocument>> documents;
};

}  // namespace testbed
