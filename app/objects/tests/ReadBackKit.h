#pragma once
// What the tests of pages written as exchange trees and read back share: the services the writer
// and the reader need, and a page read from a tree into a document of its own.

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

// Font names for the font table the writer puts before the pages.
class NamedFontLayout : public PasteLayout {
public:
    std::string FontIDToName(short font) override { return "Font" + std::to_string(font); }
    int FontGetCharSet(short) override { return 0; }
};

// The text layout, view and document writer slots, over the test bed's services.
struct ReadBackServices {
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
        documents.push_back(std::make_unique<TestDocument>());
        Page& page = documents.back()->NewPage();
        ZvServices::DocumentIO()->ReadZVX(page, tree, kZVXReadInsert, 0, nullptr, qk::PointTemplate3D<double>());
        return page;
    }

    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), std::make_shared<NamedFontLayout>()};
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<PasteView>()};
    ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(), MakeDocumentWriter()};
    std::vector<std::unique_ptr<TestDocument>> documents;
};

}  // namespace testbed
