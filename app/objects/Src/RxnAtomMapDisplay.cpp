// Where an atom's map number goes and how it is drawn: a small framed number beside the atom or
// its shown tag, gray for automatic maps on screen.

#include "RxnAtomMap.h"

#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "ZVAtom.h"
#include "ZVObjectTag.h"
#include "ZvPreferenceService.h"
#include "ZvTextLayoutService.h"

#include "ZVXDrawingSettings.h"

#include <string>

namespace {

using Rect = qk::RectTemplate<double>;
using Point = qk::PointTemplate3D<double>;

// One value for red, green and blue alike, about 53 percent of the 16-bit maximum of 65535.
constexpr std::uint16_t kAutomaticGray = 34952;

struct NumberFont {
    short font;
    double size;
    unsigned char face;
};

// The label font at three quarters of the label size, without sub- and superscript.
NumberFont NumberFontOf(const ZVAtom& atom)
{
    // The mask 0x9F clears bits 0x20 and 0x40 of the face and keeps the others, so a face of 0x21
    // becomes 0x01.
    return {static_cast<short>(atom.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt()),
            0.75 * atom.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble(),
            static_cast<unsigned char>(atom.GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F)};
}

double TextWidth(const NumberFont& f, const std::string& text)
{
    return ZvServices::TextLayout()->GetTextWidth(f.font, f.size, f.face, text);
}

// Zero width or zero height counts as empty. GetMapNumberRect uses this to tell a found tag from
// none, so a visible tag with a degenerate box is treated as if no tag were shown.
bool IsEmpty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

// The drawing methods below ask this first and use the atom without a further null test, so a null
// atom must answer false here.
bool RxnMapList::IsMapNumberVisible(const ZVAtom* atom) const
{
    if (atom == nullptr)
        return false;
    const Page* atomPage = atom->GetPage();
    const Document* document = atomPage != nullptr ? atomPage->GetDocument() : nullptr;
    const bool viewOnly = document != nullptr && document->IsViewOnly();
    const bool preference = ZvServices::Preferences()->GetPrefBool(viewOnly ? "showRxnMapViewOnly" : "showRxnMap");
    // The shown flag overrides a preference that is off, but an atom with number 0 has no map and
    // stays without a frame.
    return (preference || shown) && mapList.MapNumber(atom) > 0;
}

// The atom must not be null. Frame and number both take their place from this box, so a change
// here moves them together.
Rect RxnMapList::GetMapNumberRect(const ZVAtom* atom) const
{
    const double s = kScreenScale;
    const int n = mapList.MapNumber(atom);
    const NumberFont f = NumberFontOf(*atom);
    const double w = TextWidth(f, std::to_string(n));
    const double h = ZvServices::TextLayout()->GetFontMetrics(f.font, f.size, f.face).capHeight;

    // The tag is left out of these bounds because its side is judged against the atom's right edge
    // below.
    const Rect b = atom->GetBoundsWithoutTags();
    atom->Validate();
    Rect r;
    // The first visible tag decides the place and later ones are ignored.
    for (const ZVObjectTag* tag : atom->GetTags())
        if (tag != nullptr && tag->IsVisible()) {
            r = tag->GetBounds();
            break;
        }

    Rect box;
    if (!IsEmpty(r)) {
        // Beside the shown tag, on the side away from the atom.
        if (r.right <= b.right) {
            box.right = r.left - s;
            box.left = box.right - w;
        } else {
            box.left = r.right + s;
            box.right = box.left + w;
        }
    } else {
        // Where a one-character tag would go.
        r = atom->GetTagRect("2", TextWidth(f, "2"), nullptr, nullptr, nullptr);
        // The candidate box is one character wide, so a longer number must grow away from the
        // atom. With r from 60 to 66 right of the atom, s = 1 and w = 12, the text runs from 59 to
        // 71. A box straddling the atom's right edge gets the number centred, and otherwise the
        // right end is fixed.
        if (r.left > b.right) {
            box.left = r.left - s;
            box.right = box.left + w;
        } else if (r.right > b.right) {
            box.left = (r.left + r.right) / 2 - w / 2;
            box.right = box.left + w;
        } else {
            box.right = r.right + s;
            box.left = box.right - w;
        }
    }
    box.left -= 3 * s;
    box.right += 3 * s;
    // With r from 10 to 20, h = 8 and s = 1 the middle is 15 and the frame runs from 8 to 22.
    const double middle = (r.top + r.bottom) / 2;
    box.top = middle - h / 2 - 3 * s;
    box.bottom = middle + h / 2 + 3 * s;
    return box;
}

namespace {

ZVColor NumberColour(const RxnMapList& maps, const ZVAtom* atom, bool erase)
{
    // Erasing comes before the map's kind, since it repaints in the background colour whatever was
    // drawn.
    if (erase)
        return ZVColor(kColorMethodBackground);
    // Manual maps hold the lowest numbers: with three of them, 3 takes the atom's colour and 4 is
    // gray.
    if (maps.mapList.MapNumber(atom) > maps.mapList.NumManual())
        return ZVColor(RGBColor{kAutomaticGray, kAutomaticGray, kAutomaticGray});
    return atom->GetColor();
}

}  // namespace

void RxnMapList::DrawAtomMapNumberGraphicQD(CwPortBase*& port, const ZVAtom* atom, bool erase) const
{
    if (port == nullptr || !IsMapNumberVisible(atom))
        return;
    const double s = kScreenScale;
    port->SetForeColor(NumberColour(*this, atom, erase));
    MyPenSize(port, 0.75 * atom->GetDrawSetting(kZVXProp_LineWidth).AsDouble(), 0, 1);
    port->FrameRoundRect(GetMapNumberRect(atom), 6 * s, 6 * s);
    // Puts the foreground back so that later drawing does not inherit the gray or the erasing
    // colour.
    port->SetForeColor(ZVColor(kColorMethodForeground));
}

void RxnMapList::DrawAtomMapNumberNonGraphic(CwPortBase*& port, PostScriptSink* sink, const ZVAtom* atom,
                                             bool erase) const
{
    if (!IsMapNumberVisible(atom))
        return;
    const Rect box = GetMapNumberRect(atom);
    // The padding is equal on opposite sides, so the centre of the frame is also the centre of the
    // text.
    const Point centre((box.left + box.right) / 2, (box.top + box.bottom) / 2, 0);
    atom->DrawRankIndicatorNonGraphic(port, sink, centre, NumberColour(*this, atom, erase), mapList.MapNumber(atom), 1);
}

void RxnMapList::DrawAtomMapNumberGraphicPS(PostScriptSink* sink, const ZVAtom* atom) const
{
    if (sink == nullptr || !IsMapNumberVisible(atom))
        return;
    const Rect box = GetMapNumberRect(atom);
    const DocScale* scale = atom->GetScale();
    // Without a scale the coordinates are cut to whole numbers, 12.9 becoming 12.
    const qk::RectTemplate<long> cur = scale != nullptr
        ? scale->InternToCurRect(box)
        : qk::RectTemplate<long>(static_cast<long>(box.top), static_cast<long>(box.left), static_cast<long>(box.bottom),
                                 static_cast<long>(box.right));
    sink->PSGSave();
    if (sink->NeedToUpdateDrawSettings(*atom))
        sink->UpdateDrawSettings(*atom);
    // The frame keeps the atom's colour here, automatic or not.
    sink->PScolor(atom->GetColor());
    sink->PSpoint(cur.left, cur.top);
    sink->PSpoint(cur.right, cur.bottom);
    sink->PSstrn(49);
    sink->PSGRestore();
}
