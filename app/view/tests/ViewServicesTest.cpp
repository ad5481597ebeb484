// The text-layout slot as the drawing ports use it: the text layer's metrics, conversions and
// lines behind it, with the real fonts.
#include "ViewServices.h"
#include "AttributedString.h"
#include "FontManager.h"
#include "FontMetrics.h"
#include "ViewFontTestKit.h"
#include "ZvTextLayoutService.h"

#include "compatText.h"

#include <gtest/gtest.h>

using viewtest::RealFontsTest;

// The port's layout slot is compared with the text layer's own functions rather than with fixed
// numbers, because the metrics of the installed fonts differ between machines.
TEST_F(RealFontsTest, PortTextGoesThroughTheTextLayer)
{
    // This has to run before the slot is read on the next line.
    InstallTextLayoutServices();
    ZvTextLayoutService& layout = ZvServices::TextLayout().Get();
    const FontMetricRec* record = Font_GetMetrics(kHelveticaFontID, 12, 1);
    // Font, size and face must be the same three values as in the call above, or the two sets of
    // metrics would not be comparable.
    const FontMetricValues metrics = layout.GetFontMetrics(kHelveticaFontID, 12, 1);
    EXPECT_EQ(metrics.ascent, record->ascent);
    EXPECT_EQ(metrics.descent, record->descent);
    EXPECT_EQ(metrics.capHeight, record->capHeight);
    // A round trip: the ID becomes a name and the name has to lead back to the same ID.
    EXPECT_EQ(layout.FontNameToID(layout.FontIDToName(kSymbolFontID)), kSymbolFontID);
    EXPECT_GT(layout.GetTextWidth(kHelveticaFontID, 12, 0, "WW"), layout.GetTextWidth(kHelveticaFontID, 12, 0, "i"));

    // Mac Roman 0xF0 is the private-use U+F8FF.
    EXPECT_EQ(layout.ConvertUsingQuickDrawEncoding("a\xF0", compat::kTextEncodingMacRoman), u"a\uF8FF");

    CaptionStyleElement style;
    style.font = kHelveticaFontID;
    style.size = 20;
    const auto attributes = layout.GetFontAttributesDictionary(style);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(layout.ConvertForAttributes("ab", *attributes, kHelveticaFontID), u"ab");
    const auto line = layout.MakeTextLine(u"ab", *attributes);
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->GetTypographicBounds().ascent, Font_GetMetrics(kHelveticaFontID, 20, 0)->ascent, 0.5);

    // With no text and no run there is nothing to lay out and the result is null; one run over
    // "OH" is enough to get a line.
    StyledString<char> styled;
    EXPECT_EQ(layout.MakeStyledTextLine(styled, 1), nullptr);
    styled.text = "OH";
    styled.styles.push_back(style);
    ASSERT_NE(layout.MakeStyledTextLine(styled, 1), nullptr);
    // The lookup is global state, so it is left empty for the tests that follow in this process.
    compat::SetFontFamilyEncodingLookup({});
}
