#pragma once
// What the exchange writer's tests share: font names for the font table, a caption that writes
// through the real text writer, and a page fixture with the writers installed.

#include "AtomTestKit.h"

#include "ZVXWriter.h"
#include "ZvDocumentIOService.h"

#include "ZVXDocument.h"
#include "ZVXPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testbed {

// Font names and character sets for the font table.
class NamedFonts : public TestTextLayout {
public:
    std::string FontIDToName(short font) override { return "Font" + std::to_string(font); }
    int FontGetCharSet(short) override { return 0; }
};

// A caption written by the real text writer.
class WrittenText : public TestText {
public:
    using TestText::TestText;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override
    {
        return ZVText::WriteZVX(selection, nextID);
    }
};

// A page with the real writers, writing its trees and finding their children.
struct WriterFixture : AtomPageTest {
    std::shared_ptr<NamedFonts> fonts = std::make_shared<NamedFonts>();
    ScopedService<ZvTextLayoutService> layout{ZvServices::TextLayout(), fonts};
    ScopedService<ZvDocumentIOService> writer{ZvServices::DocumentIO(), MakeDocumentWriter()};

    std::unique_ptr<ZVXDocument> Write(const ZvSelection& selection, ZVXWriteType type = kZVXWriteSelection)
    {
        std::unique_ptr<ZVXDocument> tree;
        EXPECT_EQ(WriteZVX(selection, tree, type), 0);
        return tree;
    }
    std::unique_ptr<ZVXDocument> WriteAll(ZVXWriteType type = kZVXWriteSelection)
    {
        return Write(page.AllObjects(), type);
    }
    template <class T = ZVXObject>
    static std::vector<const T*> Children(const ZVXObject& node, std::uint16_t tag)
    {
        std::vector<const T*> found;
        for (const auto& child : node.ContainedObjects(ZVXDatumID(tag)))
            found.push_back(dynamic_cast<const T*>(child.second));
        return found;
    }
    static const ZVXPage& FirstPage(const ZVXDocument& tree) { return *Children<ZVXPage>(tree, ZVXPage::kTag).at(0); }
};

}  // namespace testbed
