// Fonts for the view layer's tests: the real font system with its caches emptied, or a double
// of a few families whose fonts measure with the text layer's fixed metrics.
#pragma once

#include "FontManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace viewtest {

// A font system of the families "Alpha" (no bold, no italic), "Wingdings" (symbol-encoded) and "Zeta",
// the system family "System Sans", and the fixed families named in `known`.
class FakeFonts : public FontSystem {
public:
    std::set<std::string> known{"Helvetica", "Times", "Symbol"};
    int created = 0;

    std::vector<std::string> Families() override { return {"Alpha", "System Sans", "Wingdings", "Zeta"}; }
    std::string SystemFamily() override { return "System Sans"; }
    PlatformFontRef CreateFont(const std::string& family, double size, compat::text::FontStyle style) override
    {
        const std::set<std::string> families{"Alpha", "System Sans", "Wingdings", "Zeta"};
        if (!families.count(family) && !known.count(family))
            return nullptr;
        ++created;
        auto font = std::make_shared<PlatformFont>();
        font->font = compat::text::Font::Create("DejaVu Sans", size, style);
        font->familyName = family;
        font->postScriptName = family == "Wingdings" ? "Wingdings-Regular" : family;
        font->size = size;
        font->traits = {style.bold && family != "Alpha", style.italic && family != "Alpha"};
        return font;
    }
    std::string FamilyOfPostScriptName(const std::string& name) override
    {
        return name == "Zeta-Regular" ? "Zeta" : std::string();
    }
};

// The real fonts, every cache empty.
class RealFontsTest : public ::testing::Test {
protected:
    void SetUp() override { SetFontSystemForTesting(nullptr); }
    void TearDown() override { SetFontSystemForTesting(nullptr); }
};

// The double with fixed metrics (advance 0.6 s, ascent 0.8 s, descent 0.2 s, cap height 0.7 s,
// x height 0.5 s; ink from 0.1 to 0.5 s along each advance, from the baseline to the cap height).
class FakeFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        compat::text::UseFixedMetrics(true);
        SetFontSystemForTesting(fonts);
    }
    void TearDown() override
    {
        SetFontSystemForTesting(nullptr);
        compat::text::UseFixedMetrics(false);
    }
    std::shared_ptr<FakeFonts> fonts = std::make_shared<FakeFonts>();
};

}  // namespace viewtest
