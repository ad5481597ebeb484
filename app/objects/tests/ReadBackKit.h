#pragma once
// What the tests of pages written as exchange trees and read back share: fonts named after their
// ids, the paste view and the real document writer, and pages read into documents of their own.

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

// The text layout, view and document writer slots, over the test bed's services.
struct ReadBackServices {
    Page& NewPage()
    {
        documents.push_back(std::make_unique<TestDocument>());
        return documents.back()->NewPage();
    }
    // Every object of the page as a tree.
    std::unique_ptr<ZVXDocument> Written(Page& page)
    {
        std::unique_ptr<ZVXDocument> written;
        EXPECT_EQ(WriteZVX(page.AllObjects(), written, kZVXWriteSelection), 0);
        return written;
    }
    // The tree read into a new page of a document kept here.
    Page& Read(const ZVXDocument& tree)
    {
        Page& page = NewPage();
        ZvServices::DocumentIO()->ReadZVX(page, tree, kZVXReadInsert, 0, nullptr, qk::PointTemplate3D<double>());
        return page;
    }

    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFontLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    std::vector<std::unique_ptr<TestDocument>> documents;
};

// A fixture over the test bed's services with the read-back slots installed.
class ReadBackTest : public ::testing::Test {
protected:
    Page& NewPage() { return kit.NewPage(); }
    std::unique_ptr<ZVXDocument> Written(Page& page) { return kit.Written(page); }
    Page& Read(const ZVXDocument& tree) { return kit.Read(tree); }

    TestServices services;
    ReadBackServices kit;
    std::vector<std::unique_ptr<TestDocument>>& documents = kit.documents;
};

}  // namespace testbed
