/*
 * Lets a test decide what the platform layer is told and then inspect what it drew. The doubles
 * answer from public fields and maps that the test fills in, and a lookup that finds nothing gives
 * null or false. PortTest puts the preference, model and view doubles into the global slots
 * through Scoped before the test body runs; TestTextLayout is not among them, so a test that needs
 * it installs it with a Scoped of its own. PixelPort is used in order: construct it, draw through
 * its arrow operator, then read the result with At, Rows or Ink.
 */
#pragma once
// What the port tests share: service doubles for the preferences the ports read and for the pages
// and documents they draw for, and a port on an offscreen world whose pixels the tests read.

#include "CwPortMacCarbon.h"
#include "DocScale.h"
#include "ZvModelService.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvTextLayoutService.h"
#include "ZvViewService.h"

#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatQuickDraw.h"
#include "compatText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace porttest {

// Knows two keys, one for each reader; any other key reads as false or 0. The fields can be
// changed in mid-test, since they are looked at again on every call.
class TestPreferences : public ZvPreferenceService {
public:
    bool GetPrefBool(const char* key) override { return std::string(key) == "displayAntialiased" && antialiased; }
    double GetPrefDouble(const char* key) override { return std::string(key) == "shadowRatio" ? shadowRatio : 0; }
    bool antialiased = false;
    double shadowRatio = 0.5;
};

// Pages and documents are only keys here: the platform layer never looks inside them.
class TestModel : public ZvModelService {
public:
    // The key is the address alone. Using find and not the index operator keeps a miss from adding
    // a null entry to the map.
    DocScale* PageScale(const Page& page) override
    {
        const auto it = pageScales.find(&page);
        return it == pageScales.end() ? nullptr : it->second;
    }
    CwPortBase* PagePort(const Page&) override { return nullptr; }
    CwPortBase* DocumentPort(const Document& document) override
    {
        const auto it = documentPorts.find(&document);
        return it == documentPorts.end() ? nullptr : it->second;
    }
    DocScale* MainPageScale(const Document& document) override
    {
        const auto it = mainScales.find(&document);
        return it == mainScales.end() ? nullptr : it->second;
    }
    // The maps hold plain pointers and own nothing, so the scales and ports that a test enters
    // must outlive their use through the service.
    std::map<const Page*, DocScale*> pageScales;
    std::map<const Document*, CwPortBase*> documentPorts;
    std::map<const Document*, DocScale*> mainScales;
};

class TestView : public ZvViewService {
public:
    bool SIsDocumentAssociatedWithWindow(const Document* document, const compat::Window* window) override
    {
        // The end check must come first: a document that was never entered has no second value to
        // compare.
        const auto it = windows.find(document);
        return it != windows.end() && it->second == window;
    }
    std::map<const Document*, const compat::Window*> windows;
};

// The text layer's double: every font measures and draws with compat/text's fixed metrics
// (through DejaVu Sans, boxes for glyphs), texts convert as Latin-1 bytes except encoding 33,
// whose 0xF0 is the private-use U+F8FF, and 0x08000100 (UTF-8); attribute builds are counted.
class TestTextAttributes : public TextAttributes {
public:
    CaptionStyleElement style;
};

class TestTextLayout : public ZvTextLayoutService {
public:
    // Font and style are ignored; only the size counts. Size 10 gives 8, 2, 0 and 7.
    FontMetricValues GetFontMetrics(short, double size, unsigned char) override
    {
        return FontMetricValues{0.8 * size, 0.2 * size, 0, 0.7 * size};
    }
    // Counts bytes, not characters: "abc" at size 10 is 18 wide, and a two-byte UTF-8 letter
    // counts twice.
    double GetTextWidth(short, double size, unsigned char, const std::string& text) override
    {
        return 0.6 * size * static_cast<double>(text.size());
    }
    std::string FontIDToName(short font) override { return font == 23 ? "Symbol" : "DejaVu Sans"; }
    short FontNameToID(const std::string& name) override
    {
        // Records each request in order, repeats included, so a test can see which names were
        // looked up and how often. The answer is the same number for every name, and FontIDToName
        // does not turn it back into the name asked for.
        names.push_back(name);
        return 1500;
    }
    std::shared_ptr<const TextAttributes> GetFontAttributesDictionary(const CaptionStyleElement& style) override
    {
        // Nothing is cached here: each call counts and makes a new object. A caller that keeps its
        // attributes therefore leaves the counter unchanged, which is how a test can observe
        // reuse.
        ++attributeBuilds;
        auto made = std::make_shared<TestTextAttributes>();
        made->style = style;
        return made;
    }
    std::optional<std::u16string> ConvertForAttributes(const std::string& bytes, const TextAttributes&, short) override
    {
        return Latin1(bytes);
    }
    std::optional<std::u16string> ConvertUsingQuickDrawEncoding(const std::string& bytes,
                                                                std::uint32_t encoding) override
    {
        if (encoding == 0x08000100) {
            const std::string* utf8 = &bytes;
            std::u16string out;
            for (std::size_t i = 0; i < utf8->size();) {
                const auto b = static_cast<unsigned char>((*utf8)[i]);
                // The lead byte gives the sequence length, and each further byte adds six bits. E2
                // 98 83 starts as 2, becomes 0x98 and ends as 0x2603. Input is expected to stay
                // within three-byte sequences, because each character is written as one UTF-16
                // unit.
                const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
                char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : (b & 0x0F);
                // The size check stops at the end of a sequence that is cut short; the step by n
                // then moves past the end and finishes the outer loop.
                for (int k = 1; k < n && i + k < utf8->size(); ++k)
                    c = (c << 6) | (static_cast<unsigned char>((*utf8)[i + k]) & 0x3F);
                out += static_cast<char16_t>(c);
                i += n;
            }
            return out;
        }
        std::u16string out = Latin1(bytes);
        if (encoding == 33)
            std::replace(out.begin(), out.end(), u'\xF0', static_cast<char16_t>(0xF8FF));
        return out;
    }
    std::unique_ptr<compat::text::TextLine> MakeTextLine(const std::u16string& text,
                                                         const TextAttributes& attributes) override
    {
        // The cast is unchecked, so the attributes must be ones that GetFontAttributesDictionary
        // of this double made.
        const auto& style = static_cast<const TestTextAttributes&>(attributes).style;
        return Line(text, style.size, style.face);
    }
    std::unique_ptr<compat::text::TextLine> MakeStyledTextLine(const StyledString<char>& text, double scale) override
    {
        if (text.text.empty() || text.styles.empty())
            return nullptr;
        // The first style's size holds for the whole text and its face is dropped. A scale of 0
        // means unscaled and avoids the division; size 24 at scale 2 gives 12.
        const double size = scale != 0 ? text.styles.front().size / scale : text.styles.front().size;
        return Line(Latin1(text.text), size, 0);
    }

    // The loop variable is unsigned so that E9 becomes U+00E9; a signed char would be
    // sign-extended to U+FFE9.
    static std::u16string Latin1(const std::string& bytes)
    {
        std::u16string out;
        for (unsigned char b : bytes)
            out += static_cast<char16_t>(b);
        return out;
    }
    // One run spans the whole text, its length in UTF-16 units. Face bits 1 and 2 go to the font
    // and bit 4 to the run, so face 5 sets the first font flag and the underline.
    static std::unique_ptr<compat::text::TextLine> Line(const std::u16string& text, double size, int face)
    {
        compat::text::TextRun run;
        run.length = text.size();
        run.font = compat::text::Font::Create("DejaVu Sans", size, {(face & 1) != 0, (face & 2) != 0});
        run.underline = (face & 4) != 0;
        return compat::text::TextLine::Create(text, {run});
    }

    int attributeBuilds = 0;
    std::vector<std::string> names;
};

// Holds a provider in a slot for the lifetime of the object. It relies on Install handing back the
// provider it replaced. Two of these on one slot must end in reverse order, or the wrong provider
// is left behind.
template <class Interface>
class Scoped {
public:
    Scoped(ZvService<Interface>& slot, std::shared_ptr<Interface> provider)
        : m_slot(slot)
        , m_previous(slot.Install(std::move(provider)))
    {
    }
    ~Scoped() { m_slot.Install(m_previous); }

private:
    ZvService<Interface>& m_slot;
    std::shared_ptr<Interface> m_previous;
};

// Installs the doubles for a test and puts the previous providers back; starts headless.
class PortTest : public ::testing::Test {
protected:
    PortTest() { compat::UseHeadlessBackend(); }

    // These must stay above the Scoped members: members are initialised in declaration order, and
    // the slots would otherwise be given pointers not yet made. Destruction runs the other way, so
    // the slots are restored first.
    std::shared_ptr<TestPreferences> preferences = std::make_shared<TestPreferences>();
    std::shared_ptr<TestModel> model = std::make_shared<TestModel>();
    std::shared_ptr<TestView> view = std::make_shared<TestView>();

private:
    Scoped<ZvPreferenceService> m_preferences{ZvServices::Preferences(), preferences};
    Scoped<ZvModelService> m_model{ZvServices::Model(), model};
    Scoped<ZvViewService> m_view{ZvServices::View(), view};
};

// Fake keys for pages and documents.
inline const Page* PageKey(int n) { return reinterpret_cast<const Page*>(static_cast<std::uintptr_t>(0x1000 * n)); }
// The extra 8 keeps the two kinds of key apart: PageKey(1) is 0x1000 and DocumentKey(1) is 0x1008.
// Neither may be dereferenced. Count from 1, since PageKey(0) is null.
inline Document* DocumentKey(int n) { return reinterpret_cast<Document*>(static_cast<std::uintptr_t>(0x1000 * n + 8)); }

// A port on a white offscreen world of w x h pixels, its context flipped so that y runs down.
class PixelPort {
public:
    // The rectangle is given as top, left, bottom, right, hence height before width. Both sides
    // must fit 16 bits, at most 32767.
    PixelPort(int width, int height)
        : m_world(compat::NewGWorld(
              compat::Rect{0, 0, static_cast<std::int16_t>(height), static_cast<std::int16_t>(width)}))
    {
        port.reset(CwPortMacCarbon::SCreate(m_world));
        compat::CGContextRef context = nullptr;
        compat::QDBeginCGContext(m_world, &context);
        // Together the two calls map y to height - y: with height 10, row 0 lands at 10 and row 3
        // at 7. The translation has to come first, as it is measured in unflipped units.
        compat::CGContextTranslateCTM(context, 0, height);
        compat::CGContextScaleCTM(context, 1, -1);
        port->SetQuartzContext(context);
        compat::CGContextRelease(context);
    }
    ~PixelPort()
    {
        // The port goes before the world it was created on; the world is a plain handle and needs
        // the explicit disposal.
        port.reset();
        compat::DisposeGWorld(m_world);
    }

    CwPortMacCarbon* operator->() const { return port.get(); }
    CwPortBase* Base() const { return port.get(); }
    cairo_surface_t* Surface() const { return compat::GetGWorldSurface(m_world); }

    // ARGB32 of a pixel (opaque: 0xFFrrggbb).
    std::uint32_t At(int x, int y) const
    {
        // Cairo may hold back drawing, so it is flushed before the memory is read directly. The
        // stride is in bytes and can exceed four times the width. x and y are not checked and must
        // lie inside the surface.
        cairo_surface_t* s = Surface();
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        return *reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s) + x * 4);
    }
    // Rows as text: '#' black, '.' white, 'o' any other colour.
    std::string Rows() const
    {
        std::string out;
        for (int y = 0; y < cairo_image_surface_get_height(Surface()); ++y) {
            for (int x = 0; x < cairo_image_surface_get_width(Surface()); ++x) {
                const std::uint32_t p = At(x, y);
                // Only exact matches count, so a grey antialiased edge shows as 'o'. A 3 x 2 world
                // gives 8 characters, line ends included.
                out += p == 0xFF000000u ? '#' : p == 0xFFFFFFFFu ? '.' : 'o';
            }
            out += '\n';
        }
        return out;
    }
    // The box of the non-white pixels: top, left, bottom, right (exclusive); all 0 for none.
    qk::RectTemplate<long> Ink() const
    {
        // The start values lie outside any world, so the first inked pixel replaces all four. One
        // pixel at x 3, y 2 gives 2, 3, 3, 4; a right edge still at -1 means no ink was found.
        long top = 1 << 20, left = 1 << 20, bottom = -1, right = -1;
        for (int y = 0; y < cairo_image_surface_get_height(Surface()); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(Surface()); ++x)
                if (At(x, y) != 0xFFFFFFFFu) {
                    top = std::min<long>(top, y);
                    left = std::min<long>(left, x);
                    bottom = std::max<long>(bottom, y + 1);
                    right = std::max<long>(right, x + 1);
                }
        return right < 0 ? qk::RectTemplate<long>() : qk::RectTemplate<long>(top, left, bottom, right);
    }

    std::unique_ptr<CwPortMacCarbon> port;

private:
    compat::CGrafPtr m_world;
};

}  // namespace porttest
