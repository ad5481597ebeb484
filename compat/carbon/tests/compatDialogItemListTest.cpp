/*
 * Checks how dialog item lists pass from resource XML to encoded bytes and on to decoded items.
 * The first test follows a good list along that path and encodes it again to compare. The second
 * feeds bad XML to the parser, which throws, and damaged bytes to the decoder, which returns an
 * empty result instead.
 */
#include "compatResources.h"

#include <gtest/gtest.h>

namespace compat {
namespace {

TEST(DialogItemList, ReadFromXmlAndRoundTripped)
{
    const ResourceMap map = ParseResourceXml(R"(<resources>
  <resource type="DITL" id="260">
    <item kind="push" top="70" left="230" bottom="90" right="290" title="OK"/>
    <item kind="etxt" top="10" left="10" bottom="26" right="80" title="12" value="3" min="-1" max="9" visible="0" active="0"/>
  </resource>
</resources>)",
                                             "d.xml");
    const std::string* bytes = map.Find(kDialogItemListResType, 260);
    ASSERT_NE(bytes, nullptr);
    // The decoder returns an optional, so the assertions on it and on the item count must stop the
    // test before the items are read.
    const auto items = DecodeDialogItemList(*bytes);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].kind, FourCC("push"));
    EXPECT_EQ((*items)[0].bounds, (Rect{70, 230, 90, 290}));
    EXPECT_EQ((*items)[0].title, "OK");
    // The first item leaves out both attributes, which shows that they default to true.
    EXPECT_TRUE((*items)[0].visible && (*items)[0].active);
    EXPECT_EQ((*items)[1].value, 3);
    EXPECT_EQ((*items)[1].minimum, -1);
    EXPECT_EQ((*items)[1].maximum, 9);
    EXPECT_FALSE((*items)[1].visible || (*items)[1].active);
    // Both sides are optionals, so this requires the second decoding to succeed as well as to
    // match.
    EXPECT_EQ(DecodeDialogItemList(EncodeDialogItemList(*items)), items);
}

TEST(DialogItemList, MalformedListsAreRefused)
{
    const struct {
        const char* xml;
        const char* error;
    } bad[] = {
        {R"(<resources><resource type="DITL" id="1"><item kind="abcd" top="0" left="0" bottom="1" right="1"/></resource></resources>)",
         "x.xml:1: resource 'DITL' 1: unknown item kind \"abcd\""},
        {R"(<resources><resource type="DITL" id="1"><string>a</string></resource></resources>)",
         "x.xml:1: resource 'DITL' 1: a 'DITL' holds only <item> elements, not <string>"},
        {R"(<resources><resource type="DITL" id="1"><item kind="push" top="0" left="0" bottom="1"/></resource></resources>)",
         "x.xml:1: missing attribute \"right\""},
    };
    for (const auto& b : bad) {
        try {
            ParseResourceXml(b.xml, "x.xml");
            // Reached only when the parser accepts the bad XML without throwing.
            ADD_FAILURE() << b.xml;
        } catch (const ResourceFileError& error) {
            EXPECT_STREQ(error.what(), b.error);
        }
    }

    DialogItemTemplate item;
    item.kind = FourCC("cbox");
    item.title = "Box";
    const std::string bytes = EncodeDialogItemList({item});
    // Tries each shorter length, from no bytes up to one less than the full encoding, so a cut at
    // any position must be noticed.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(DecodeDialogItemList(bytes.substr(0, size))) << size;  // runs past its bytes
    EXPECT_FALSE(DecodeDialogItemList(bytes + "x"));  // bytes left over
    std::string unknown = bytes;
    unknown[2] = 'z';
    EXPECT_FALSE(DecodeDialogItemList(unknown));
}

}  // namespace
}  // namespace compat
