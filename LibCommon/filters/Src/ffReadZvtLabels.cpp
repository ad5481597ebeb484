// Atom labels of old files: their placement by display code and the inline control codes that
// stood for style changes.

#include "ffZvt.h"

#include <algorithm>

namespace {

// FixOneLabel rewrites a caption in place in two passes. The first sets the justification from the
// atom's code and, for labels above or below, adds line breaks through StackLabel or BreakLabel.
// The second copies the text without its control codes and turns the codes into style runs. Run
// starts count characters of the copied text, so the line breaks have to be in place first.
constexpr int kSymbolFont = 12345;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// "OH" drawn above its atom is stored one element a line, the last element first.
std::string StackLabel(const std::string& text)
{
    // Scanning from the end keeps digits and small letters behind their capital: "OH" becomes
    // "H\rO\r". Text before the first capital goes last, without a break.
    std::string out;
    std::size_t end = text.size();
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        if (IsUpper(text[i])) {
            out.append(text, i, end - i);
            out += '\r';
            end = i;
        }
    }
    out.append(text, 0, end);
    return out;
}

// A label drawn below its atom breaks before each element after the first.
std::string BreakLabel(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && IsUpper(text[i]))
            out += '\r';
        out += text[i];
    }
    return out;
}

// Sizes over 80 move in units of 20, dropping the remainder. The step is 1 below 10 units, 2 from
// 10, and doubles for each further halving of e / 10: 200 is 10 units and gives 240, while 24
// steps by 4 to 28.
int SizeStepUp(int size)
{
    const int unit = size > 80 ? 20 : 1;
    const int e = std::max(size / unit, 2);
    int step = 1;
    if (e >= 10) {
        step = 2;
        for (int q = e / 10; q > 1; q /= 2)
            step *= 2;
    }
    return (e + step) * unit;
}

int SizeStepDown(int size)
{
    const int unit = size > 80 ? 20 : 1;
    // The floor of 3 keeps the result at 2 units or more.
    const int e = std::max(size / unit, 3);
    int step = 1;
    if (e >= 20) {
        // g is the step SizeStepUp takes from this range and h the first size it reaches, so sizes
        // below h go back by half. For 20, g is 4 and h is 24, giving 18; 24 goes back by 4 to 20.
        int g = 2, h = 12;
        for (int q = e / 10; q > 1; q /= 2) {
            g *= 2;
            h *= 2;
        }
        step = e < h ? g / 2 : g;
    } else if (e >= 10) {
        step = e < 12 ? 1 : 2;
    }
    return (e - step) * unit;
}

}  // namespace

void FixOneLabel(ZvtDoc* doc, ZvtCaption* caption)
{
    if (!doc || !caption || !caption->atom)
        return;
    ZvtAtom& atom = *caption->atom;
    switch (atom.code) {
    case kZvtCode_Left:
        caption->justification = 0;
        break;
    case kZvtCode_Center:
        caption->justification = 1;
        break;
    case kZvtCode_Right:
        caption->justification = -1;
        break;
    case kZvtCode_Above:
        caption->justification = 0;
        // A break already in the text means it is stacked, and stacking again would reverse the
        // order.
        if (caption->text.find('\r') == std::string::npos)
            caption->text = StackLabel(caption->text);
        break;
    case kZvtCode_Below: {
        // The code becomes Left, so a second call does not break the text again.
        atom.code = kZvtCode_Left;
        caption->justification = 0;
        std::string broken = BreakLabel(caption->text);
        // BreakLabel only inserts, so an equal size means nothing changed.
        if (broken.size() != caption->text.size())
            caption->text = std::move(broken);
        break;
    }
    default:
        break;
    }

    ZVXStyle base;
    base.startChar = 0;
    base.font = static_cast<std::uint16_t>(doc->labelFont);
    base.face = static_cast<std::uint16_t>(doc->labelFace | kZvtFace_Formula);
    base.size = static_cast<std::uint16_t>(doc->labelSize);
    base.color = static_cast<std::uint16_t>(atom.colorIndex);
    std::vector<ZVXStyle> runs{base};
    bool formula = (base.face & kZvtFace_Formula) == kZvtFace_Formula;
    ZVXStyle style = base;

    // Keeps runs ordered by start. Several codes in a row share one start, and the last style
    // replaces the earlier ones.
    auto place = [&runs](const ZVXStyle& run) {
        auto it =
            std::find_if(runs.begin(), runs.end(), [&](const ZVXStyle& r) { return r.startChar >= run.startChar; });
        if (it != runs.end() && it->startChar == run.startChar)
            *it = run;
        else
            runs.insert(it, run);
    };
    auto endScript = [&] {
        if (formula)
            style.face |= kZvtFace_Formula;
        else
            style.face &= static_cast<std::uint16_t>(~kZvtFace_Formula);
    };
    auto setScript = [&](int bits) {
        style.face = static_cast<std::uint16_t>((style.face & ~kZvtFace_Formula) | bits);
    };

    // This refers to the caption's own text, which must stay unchanged until the loop ends.
    const std::string& text = caption->text;
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c > 31 || c == '\r') && c < 128) {
            out += static_cast<char>(c);
            continue;
        }
        const int script = style.face & kZvtFace_Formula;
        switch (c) {
        case 1:
            // The opposite script code first returns to the default: after code 2, one code 1 ends
            // the subscript and a second starts a superscript.
            if (script == kZvtFace_Subscript)
                endScript();
            else
                setScript(kZvtFace_Superscript);
            break;
        case 2:
            if (script == kZvtFace_Superscript)
                endScript();
            else
                setScript(kZvtFace_Subscript);
            break;
        // Only the copy gets the symbol font. The run placed after the switch restores the old
        // font one character later: "A", code 3, "bC" gives starts 0, 1 and 2.
        case 3: {
            doc->fonts[kSymbolFont] = "Symbol";
            ZVXStyle symbol = style;
            symbol.font = kSymbolFont;
            symbol.startChar = static_cast<std::uint16_t>(out.size());
            auto it = std::find_if(runs.begin(), runs.end(),
                                   [&](const ZVXStyle& r) { return r.startChar >= symbol.startChar; });
            runs.insert(it, symbol);
            // The next character is drawn in that font; at the end there is none to copy.
            if (i + 1 < text.size())
                out += text[++i];
            break;
        }
        case 4:
            style.face ^= kZvtFace_Bold;
            break;
        case 5:
            style.face ^= kZvtFace_Italic;
            break;
        case 6:
            style.size = static_cast<std::uint16_t>(SizeStepUp(style.size));
            break;
        case 7:
            style.size = static_cast<std::uint16_t>(SizeStepDown(style.size));
            break;
        case 11:
            // Inside a subscript or superscript only the default flips, and endScript applies it
            // later.
            formula = !formula;
            if (script == kZvtFace_Formula)
                setScript(0);
            else if (script == 0)
                setScript(kZvtFace_Formula);
            break;
        default:
            break;
        }
        style.startChar = static_cast<std::uint16_t>(out.size());
        place(style);
    }
    // Runs that would start past the text describe nothing.
    std::erase_if(runs, [&](const ZVXStyle& r) { return r.startChar > 0 && r.startChar >= out.size(); });
    caption->text = std::move(out);
    caption->styles = std::move(runs);
}
