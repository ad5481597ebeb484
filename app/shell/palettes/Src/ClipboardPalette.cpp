/*
 * Shows what is on the clipboard, as text or as a picture, with the name of its type below.
 * UpdateTicks looks for a new scrap, and SynchWithPasteboard then tries the types in table order
 * until one can be read. The result goes into m_text or m_image, and m_selectedTab tells DrawExtra
 * which of the two to paint. RTF is first reduced to plain text by a small reader that follows
 * groups and a few control words.
 */
#include "ClipboardPalette.h"

#include "compatImages.h"
#include "compatQuartz.h"
#include "compatTextEncoding.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace palettes {

namespace {

struct ClipboardType {
    compat::ScrapFlavorType flavour;
    const char* name;
    bool text;
};

// In the order they are preferred: text before pictures.
const ClipboardType kTypes[] = {
    {compat::FourCC("RTFD"), "com.apple.flat-rtfd", true},
    {compat::kScrapFlavorTypeRTF, "public.rtf", true},
    {compat::kScrapFlavorTypeUTF8Text, "public.utf8-plain-text", true},
    {compat::kScrapFlavorTypeText, "public.utf8-plain-text", true},
    {compat::FourCC("TIFF"), "public.tiff", false},
    {compat::FourCC("PDF "), "com.adobe.pdf", false},
};

constexpr int kMaxThumbnailSide = 2048;

// A code that is no character (a surrogate, beyond U+10FFFF) becomes the replacement character.
void AppendUtf8(std::string& out, char32_t code)
{
    compat::AppendUTF8(out, code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? char32_t(0xFFFD) : code);
}

// Byte characters in the Windows Latin 1 code page, as the program's RTF reader reads them.
char32_t WindowsLatin1(unsigned char byte)
{
    // Just 0x80 to 0x9F need the table; other bytes equal their code point, so 0xE9 is returned
    // unchanged.
    static const char16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    return byte >= 0x80 && byte < 0xA0 ? k80[byte - 0x80] : byte;
}

}  // namespace

// Makes one pass over the bytes and returns no value for input without the RTF header or nested
// too deeply. Control words it does not know are dropped, while surplus closing braces and a
// cut-off ending are tolerated.
std::optional<std::string> RTFToPlainText(const std::string& rtf)
{
    if (rtf.rfind("{\\rtf", 0) != 0)
        return std::nullopt;
    std::string out;
    // Per group level: whether its text is skipped (font tables, colour tables, \* groups).
    std::vector<bool> skip{false};
    constexpr std::size_t kMaxDepth = 256;
    int pendingSkipChars = 0;
    for (std::size_t i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            // The bottom entry counts too, so 255 open groups are allowed and the next one makes
            // the whole text unreadable.
            if (skip.size() >= kMaxDepth)
                return std::nullopt;
            // A new group inherits the flag, so groups inside a skipped one are skipped as well;
            // closing it brings back the outer state.
            skip.push_back(skip.back());
            ++i;
        } else if (c == '}') {
            if (skip.size() > 1)
                skip.pop_back();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= rtf.size())
                break;
            const char n = rtf[i];
            if (std::isalpha(static_cast<unsigned char>(n))) {
                std::size_t start = i;
                while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i])))
                    ++i;
                const std::string word = rtf.substr(start, i - start);
                std::string number;
                if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
                    start = i++;
                    while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i])))
                        ++i;
                    number = rtf.substr(start, i - start);
                }
                // One space after a control word belongs to the word; kept, it would put a stray
                // space before the text.
                if (i < rtf.size() && rtf[i] == ' ')
                    ++i;
                if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict")
                    skip.back() = true;
                else if (skip.back())
                    continue;
                else if (word == "par" || word == "line")
                    out += '\n';
                else if (word == "tab")
                    out += '\t';
                else if (word == "u" && !number.empty()) {
                    long code = std::strtol(number.c_str(), nullptr, 10);
                    if (code < 0)
                        code += 65536;
                    AppendUtf8(out, static_cast<char32_t>(code));
                    pendingSkipChars = 1;
                }
            } else if (n == '*') {
                skip.back() = true;
                ++i;
            } else if (n == '\'' && i + 2 < rtf.size()) {
                const std::string hex = rtf.substr(i + 1, 2);
                i += 3;
                if (skip.back())
                    continue;
                if (pendingSkipChars > 0) {
                    --pendingSkipChars;
                    continue;
                }
                AppendUtf8(out, WindowsLatin1(static_cast<unsigned char>(std::strtol(hex.c_str(), nullptr, 16))));
            } else {
                if (!skip.back() && (n == '\\' || n == '{' || n == '}'))
                    out += n;
                ++i;
            }
        } else {
            ++i;
            // Line breaks in the source are not text, and they do not use up the pending
            // substitute; breaks in the result come from par and line.
            if (skip.back() || c == '\r' || c == '\n')
                continue;
            if (pendingSkipChars > 0) {
                --pendingSkipChars;
                continue;
            }
            out += c;
        }
    }
    return out;
}

ClipboardWindowMac::ClipboardWindowMac(NativePaletteModel* model)
    : PaletteController(model)
{
}

ClipboardWindowMac::~ClipboardWindowMac() { SetImage(nullptr); }

// Takes over the caller's reference and drops the one held before; null empties the view. The
// caller must not release that reference afterwards.
void ClipboardWindowMac::SetImage(cairo_surface_t* image)
{
    if (m_image)
        cairo_surface_destroy(m_image);
    m_image = image;
}

// The label must stay the first control, because SynchWithPasteboard writes the type name into the
// front one.
void ClipboardWindowMac::AwakeFromNib()
{
    PaletteControl label;
    label.kind = PaletteControl::kLabel;
    label.frame = {236, 6, 256, 314};
    m_controls.push_back(label);
}

void ClipboardWindowMac::SynchWithPasteboard()
{
    ++m_reads;
    compat::ScrapRef scrap = nullptr;
    compat::GetCurrentScrap(scrap);
    // Remembered before the reading, so a scrap with nothing readable is not tried again at each
    // tick.
    m_lastScrap = scrap;
    const ClipboardType* chosen = nullptr;
    std::string bytes;
    for (const ClipboardType& type : kTypes) {
        if (!scrap || compat::GetScrapFlavorData(scrap, type.flavour, bytes) != compat::noErr)
            continue;
        if (type.text) {
            // Stays empty when the RTF is rejected and for RTFD, which has no branch here; the
            // loop then goes on to the next type.
            std::optional<std::string> text;
            if (type.flavour == compat::kScrapFlavorTypeRTF)
                text = RTFToPlainText(bytes);
            else if (type.flavour == compat::kScrapFlavorTypeUTF8Text || type.flavour == compat::kScrapFlavorTypeText)
                text = bytes;
            // A text that cannot be read counts as no type.
            if (!text)
                continue;
            m_selectedTab = kTextTab;
            m_text = *text;
        } else {
            cairo_surface_t* image = nullptr;
            if (type.flavour == compat::FourCC("TIFF")) {
                if (compat::CGImageRef decoded = compat::CGImageCreateFromData(bytes, compat::ImageFormat::TIFF)) {
                    // The surface belongs to the decoded image, which is released just below, so a
                    // further reference keeps it alive for SetImage.
                    if (cairo_surface_t* surface = compat::CGImageGetSurface(decoded))
                        image = cairo_surface_reference(surface);
                    compat::CGImageRelease(decoded);
                }
            } else if (compat::CGPDFDocumentRef pdf = compat::CGPDFDocumentCreateWithData(bytes)) {
                const compat::CGRect box = compat::CGPDFDocumentGetMediaBox(pdf, 1);
                // Fractions are cut off and the size is held between 1 and 2048, so 612.5 by 0
                // gives 612 by 1.
                const int width = std::clamp(static_cast<int>(box.size.width), 1, kMaxThumbnailSide);
                const int height = std::clamp(static_cast<int>(box.size.height), 1, kMaxThumbnailSide);
                image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
                if (compat::CGContextRef context = compat::CGContextCreateForSurface(image, height, true)) {
                    compat::CGContextDrawPDFPage(context, pdf, 1);
                    compat::CGContextRelease(context);
                }
                cairo_surface_flush(image);
                compat::CGPDFDocumentRelease(pdf);
            }
            // No picture could be made of the bytes: the image view is emptied.
            SetImage(image);
            m_selectedTab = kPictureTab;
        }
        chosen = &type;
        break;
    }
    m_mimeLabel = chosen ? chosen->name : "";
    if (!m_controls.empty())
        m_controls.front().title = m_mimeLabel;
    if (Window())
        Redraw();
}

void ClipboardWindowMac::UpdateTicks()
{
    compat::ScrapRef scrap = nullptr;
    compat::GetCurrentScrap(scrap);
    if (scrap != m_lastScrap)
        SynchWithPasteboard();
}

void ClipboardWindowMac::DrawExtra(cairo_t* cr)
{
    cairo_save(cr);
    cairo_rectangle(cr, 6, 6, 308, 226);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    if (m_selectedTab == kPictureTab && m_image) {
        const double w = cairo_image_surface_get_width(m_image);
        const double h = cairo_image_surface_get_height(m_image);
        // The cap of 1.0 keeps small pictures at their size: 616 by 226 is halved, 100 by 50 is
        // not enlarged. The max calls avoid a division by zero.
        const double scale = std::min({1.0, 308 / std::max(1.0, w), 226 / std::max(1.0, h)});
        cairo_translate(cr, 6, 6);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, m_image, 0, 0);
        cairo_paint(cr);
    } else if (m_selectedTab == kTextTab) {
        cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 11);
        cairo_set_source_rgb(cr, 0, 0, 0);
        double y = 20;
        std::size_t start = 0;
        // Baselines run from 20 in steps of 13 and must stay below 232, so at most 17 lines are
        // drawn. The <= lets a text that ends in a line break finish with an empty line, and an
        // empty text pass once.
        while (start <= m_text.size() && y < 232) {
            const std::size_t end = m_text.find('\n', start);
            const std::string line = m_text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            cairo_move_to(cr, 10, y);
            cairo_show_text(cr, line.c_str());
            if (end == std::string::npos)
                break;
            start = end + 1;
            y += 13;
        }
    }
    cairo_restore(cr);
}

}  // namespace palettes
