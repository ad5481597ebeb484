// A page written as an exchange tree, read into a fresh document and written again gives the same
// tree: the writer and the reader agree on what they both know (document settings, tables, page
// layout, fragments, atoms, bonds).

#include "TextObjectServices.h"

#include "ReadBackKit.h"
#include "ZVXTestKit.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

class WrittenPageReadBack : public ::testing::Test {
protected:
    WrittenPageReadBack()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        InstallTextObjectServices();
    }

    // The tree read into a new page of its own document, then that page written.
    std::unique_ptr<ZVXDocument> ReadAndWrite(const ZVXDocument& tree) { return kit.Written(kit.Read(tree)); }

    TestServices services;
    ReadBackServices kit;
};

TEST_F(WrittenPageReadBack, AFragmentOfAtomsAndBondsIsAFixedPointInBothForms)
{
    ZVXMLParser parser;
    ASSERT_EQ(parser.parseString("<?xml version=\"1.0\"?><ZVXML><page id=\"1\"><fragment id=\"2\">"
                                 "<n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"30 -17.5\"/>"
                                 "<n id=\"5\" p=\"60 0\"/>"
                                 "<b id=\"7\" B=\"3\" E=\"4\"/><b id=\"8\" B=\"4\" E=\"5\" Order=\"2\"/></fragment>"
                                 "</page></ZVXML>"),
              1);
    const std::unique_ptr<ZVXDocument> source(parser.ReleaseDocument());
    ASSERT_TRUE(source);

    const std::unique_ptr<ZVXDocument> first = ReadAndWrite(*source);
    ASSERT_TRUE(first);
    const std::unique_ptr<ZVXDocument> second = ReadAndWrite(*first);
    ASSERT_TRUE(second);
    EXPECT_EQ(zvxkit::WriteXML(*second), zvxkit::WriteXML(*first));
    EXPECT_EQ(zvxkit::WriteBinary(*second), zvxkit::WriteBinary(*first));
}

}  // namespace
