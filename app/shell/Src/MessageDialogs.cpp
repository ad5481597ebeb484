/*
 * Shows modal dialogs that pair a message with a picture of the document around an object, and
 * dialogs that ask for a line of text or numbers. The picture is worked out in document pixels: a
 * view the size of the picture item is placed around the object, the part inside the document's
 * offscreen map is copied when that map is valid, and the strips outside it are drawn from the
 * page's objects. The analyzer loop runs such a dialog per error until the user stops it or picks
 * an object. The number dialog parses on idle to enable item 1, and again when item 1 is hit.
 */
#include "MessageDialogs.h"

#include "CwOffscreenPort.h"
#include "DocScale.h"
#include "Document.h"
#include "MacError.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "PortGuards.h"
#include "ZVObject.h"
#include "ZVObjectSet.h"
#include "ZVText.h"

#include "qkStringUtils.h"
#include "qkTokenizer.h"

#include <algorithm>
#include <vector>

namespace areaview {

namespace {

// The centre on one axis: item size `size`, object edges lo..hi, group edges glo..ghi.
long CentreOnAxis(long size, long lo, long hi, long glo, long ghi)
{
    // A group that fits with 5 pixels to spare at both ends is centred whole: size 100 and group
    // 0..60 give 30. Past this test the group spans at least size - 10, so the two clamps below
    // cannot contradict each other.
    if (ghi - glo < size - 10)
        return (glo + ghi) / 2;
    const long half = size / 2 - 5;
    long centre = (lo + hi) / 2;
    // Keeps the view from running more than 5 pixels past the group's edge. With size 100, object
    // 0..20 and group 0..400, half is 45 and the centre moves from 10 to 45, so the view covers
    // -5..95.
    if (centre - glo < half)
        centre = glo + half;
    else if (centre + half > ghi)
        centre = ghi - half;
    return centre;
}

}  // namespace

LongRect ViewAround(const LongRect& item, const LongRect& object, const LongRect& group)
{
    const long width = item.right - item.left;
    const long height = item.bottom - item.top;
    const long cx = CentreOnAxis(width, object.left, object.right, group.left, group.right);
    const long cy = CentreOnAxis(height, object.top, object.bottom, group.top, group.bottom);
    // Right and bottom are built from left and top plus the full size, so halving an odd size
    // loses no pixel: width 101 centred on 50 gives 0..101.
    const long left = cx - width / 2;
    const long top = cy - height / 2;
    return LongRect(top, left, top + height, left + width);
}

// Trims view in place to the part inside offscreen and returns the pieces cut away, limited to
// area. Each cut starts from the view as already trimmed, so strips do not overlap at the corners:
// a view of 0..100 on both axes and a map starting at 20,20 give a left strip 0..20 of full height
// and a top strip that begins at 20. A view wholly outside the map ends up empty or inverted,
// which the caller has to test for.
std::vector<LongRect> CutStrips(LongRect& view, const LongRect& offscreen, const LongRect& area)
{
    std::vector<LongRect> strips;
    auto add = [&](LongRect strip) {
        strip.top = std::max(strip.top, area.top);
        strip.left = std::max(strip.left, area.left);
        strip.bottom = std::min(strip.bottom, area.bottom);
        strip.right = std::min(strip.right, area.right);
        // Besides strips that lie off the area, this drops those cut from a view that an earlier
        // step has inverted.
        if (strip.right > strip.left && strip.bottom > strip.top)
            strips.push_back(strip);
    };
    if (view.left < offscreen.left) {
        add(LongRect(view.top, view.left, view.bottom, offscreen.left));
        view.left = offscreen.left;
    }
    if (view.top < offscreen.top) {
        add(LongRect(view.top, view.left, offscreen.top, view.right));
        view.top = offscreen.top;
    }
    if (view.right > offscreen.right) {
        add(LongRect(view.top, offscreen.right, view.bottom, view.right));
        view.right = offscreen.right;
    }
    if (view.bottom > offscreen.bottom) {
        add(LongRect(offscreen.bottom, view.left, view.bottom, view.right));
        view.bottom = offscreen.bottom;
    }
    return strips;
}

LongRect HighlightWithin(const LongRect& object, const LongRect& view)
{
    LongRect r(object.top - 5, object.left - 5, object.bottom + 5, object.right + 5);
    r.top = std::max(r.top, view.top);
    r.left = std::max(r.left, view.left);
    r.bottom = std::min(r.bottom, view.bottom);
    r.right = std::min(r.right, view.right);
    // An object outside the view would leave the edges crossed. With the object's right at 40 and
    // the view's left at 100, right is 45 and left 100, and right is raised to 100 to give an
    // empty rectangle.
    r.bottom = std::max(r.bottom, r.top);
    r.right = std::max(r.right, r.left);
    return r;
}

}  // namespace areaview

namespace {

using LongRect = qk::RectTemplate<long>;

// Null passes straight through. The depth limit ends the walk if owners form a loop, and the owner
// == object test ends it at an object that owns itself.
const ZVObject* ShownObject(const ZVObject* object)
{
    // A label is shown as its atom, and that atom may itself be a label's (nested owners).
    for (int depth = 0; object != nullptr && depth < 16; ++depth) {
        const auto* text = dynamic_cast<const ZVText*>(object);
        const ZVObject* owner = text != nullptr ? text->GetLabelAtom() : nullptr;
        if (owner == nullptr || owner == object)
            break;
        object = owner;
    }
    return object;
}

LongRect PixelBounds(const ZVObject& object, const DocScale& scale)
{
    return scale.InternToCurRect(object.GetBounds());
}

}  // namespace

DisplayAreaDialog::DisplayAreaDialog(short dialogId, const std::string& message, const ZVObject* object)
    : CwModal(dialogId)
    , m_object(ShownObject(object))
{
    ParamText(message, "", "", "");
}

void DisplayAreaDialog::OnInitDialog()
{
    MakeStaticItem(kPictureItem);
    CwModal::OnInitDialog();
}

void DisplayAreaDialog::DoItemDrawProc(int item, CwPortBase& port)
{
    if (item != kPictureItem || m_object == nullptr || m_object->GetPage() == nullptr)
        return;
    Page& page = *m_object->GetPage();
    Document* document = page.GetDocument();
    // The object's own scale takes precedence over the page's. Bounds, page area and drawing must
    // go through the same scale to share one pixel space.
    const DocScale* scale = m_object->GetScale() != nullptr ? m_object->GetScale() : page.GetScale();
    if (document == nullptr || scale == nullptr)
        return;

    const compat::Rect itemRect = GetItemRect(item);
    const LongRect r(itemRect.top, itemRect.left, itemRect.bottom, itemRect.right);
    const LongRect bounds = PixelBounds(*m_object, *scale);
    ZVObjectSet<ZVObject*> groupObjects;
    m_object->GetObjectsInSameGroup(&groupObjects, false);
    // Starting from the object's own bounds keeps the group rectangle valid when no other members
    // are returned.
    LongRect group = bounds;
    for (ZVObject* member : groupObjects)
        group = group | PixelBounds(*member, *scale);

    LongRect view = areaview::ViewAround(r, bounds, group);
    const LongRect fullView = view;

    ClipRegionRestore clip(&port);
    PenStateRestore pen(&port);
    const CwPortBase::LongPoint origin = port.GetOrigin();
    // Document pixel (view.left, view.top) lands on the item's top-left corner.
    port.SetOrigin(origin.x + view.left - r.left, origin.y + view.top - r.top);
    // Must come before CutStrips, which shrinks view. The full clip also holds back a strip that
    // reaches past the view when the view lies wholly outside the map.
    port.SetClipRect(view);

    const LongRect area = scale->InternToCurRect(document->GetPageRect());
    const std::vector<LongRect> strips = areaview::CutStrips(view, document->GetOffscreenMapRect(), area);

    if (CwPortBase* pagePort = document->GetPort()) {
        port.SetBackColor(pagePort->GetBackColor());
        port.SetForeColor(pagePort->GetForeColor());
    }
    auto drawObjectsIn = [&](const LongRect& pixels) {
        const qk::RectTemplate<double> within = scale->CurToInternRect(pixels);
        page.DrawAllObjects(&port, nullptr, &within, nullptr);
    };
    if (view.right > view.left && view.bottom > view.top) {
        port.EraseRect(view);
        CwPortBase* offscreen = document->GetOffscreenWorld();
        if (offscreen != nullptr && document->OffscreenValid()) {
            CwPortBase* destination = &port;
            // The shifted origin puts the port in document pixels, so one rectangle serves as both
            // source and destination.
            BitMap_Copy(offscreen, destination, view, view, 0, nullptr);
        } else {
            drawObjectsIn(view);
        }
    }
    for (const LongRect& strip : strips) {
        port.EraseRect(strip);
        drawObjectsIn(strip);
    }

    port.HiliteRect(areaview::HighlightWithin(bounds, fullView));
    port.FrameRect(fullView);
    // The origin is put back by hand, so a return added after SetOrigin above would leave the port
    // shifted.
    port.SetOrigin(origin.x, origin.y);
}

short DoDisplayAreaDialog(short dialogId, const std::string& message, const ZVObject* object)
{
    DisplayAreaDialog dialog(dialogId, message, object);
    return dialog.DoModal(nullptr);
}

// Returns true once the user picks item 2, which lassoes the error's object and ends the walk;
// otherwise false, also when there was nothing to show. Graphic errors are checked first if they
// have not been, so that they are counted below.
bool DisplayAreaDialog::SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer& analyzer, int dialogId)
{
    if (!analyzer.graphicErrorsChecked)
        analyzer.CheckGraphicErrors();
    std::vector<AnalysisError> shown;
    for (int i = 0; i < analyzer.CountErrors(); ++i) {
        AnalysisError error = analyzer.GetError(i);
        // Errors without an object are dropped here, which lets the loop below use error.object
        // without a null test.
        if (error.object != nullptr && error.object->ShouldHighlightError(error))
            shown.push_back(std::move(error));
    }
    // The stop flag lives with the analyzer: a later walk over it shows nothing more.
    auto& stopped = const_cast<MoleculeAnalyzer&>(analyzer).errorDisplaySuppressed;
    const short id = dialogId < 1 ? kAnalyzerErrorsDialogID : static_cast<short>(dialogId);
    for (const AnalysisError& error : shown) {
        // Since stopped refers to the analyzer's own flag, a flag set by an earlier walk ends this
        // one before its first dialog, and item 3 takes effect on the next pass.
        if (stopped)
            break;
        const short item = DoDisplayAreaDialog(id, error.message, error.object);
        if (item == 2) {
            auto* object = const_cast<ZVObject*>(error.object);
            Page* page = object->GetPage();
            Document* document = page != nullptr ? page->GetDocument() : nullptr;
            if (document != nullptr) {
                document->NothingLassoed();
                ZVObjectSet<ZVObject*> one;
                one.insert(object);
                document->LassoObjectsInSet(one, true);
            }
            return true;
        }
        if (item == 3)
            stopped = true;
    }
    return false;
}

// Item 2 leaves by throwing MacError rather than returning, so callers must expect it. The dialog
// holds a pointer to answer, which therefore has to outlive DoModal.
std::string GetInputString(const std::string& initial, const std::string& title, const std::string& prompt)
{
    CwModal dialog(kInputStringDialogID);
    std::string answer = initial;
    dialog.ParamText(prompt, "", "", "");
    dialog.SetTitle(title);
    dialog.AssignText(AskForDoubleValuesDialog::kTextItem, &answer);
    if (dialog.DoModal(nullptr) == 2)
        throw MacError(-128);
    return answer;
}

AskForDoubleValuesDialog::AskForDoubleValuesDialog(const std::string& title, const std::string& prompt)
    : CwModal(kInputStringDialogID)
{
    ParamText(prompt, "", "", "");
    SetTitle(title);
    AssignText(kTextItem, &m_text);
}

// Appends to values without clearing it, and on false leaves the numbers read before the bad
// token: "1.5 x" fails with 1.5 already added. Text that yields no token returns true.
bool AskForDoubleValuesDialog::ParseNumbers(const std::string& text, std::vector<double>& values)
{
    qk::qkTokenizer tokens(text, ", \t\r\n");
    tokens.SetDelimiters(" ");
    std::string token;
    while (tokens.Next(token)) {
        double value = 0;
        if (!qk::IsNumeric(token, &value))
            return false;
        values.push_back(value);
    }
    return true;
}

bool AskForDoubleValuesDialog::IsInputCorrect(int item)
{
    const std::string text = GetItemText(item);
    std::vector<double> ignored;
    // Empty text needs its own test because ParseNumbers accepts text without tokens.
    return !text.empty() && ParseNumbers(text, ignored);
}

void AskForDoubleValuesDialog::OnIdle() { Enable(1, IsInputCorrect(kTextItem)); }

void AskForDoubleValuesDialog::OnItemHit(int item)
{
    if (item == 1) {
        // GetAssigns has to run before m_text is parsed, and the old values are cleared because
        // ParseNumbers appends. The result is stored before the base class handles the hit; a hit
        // on another item marks it incomplete.
        GetAssigns();
        m_values.clear();
        m_complete = ParseNumbers(m_text, m_values);
    } else {
        m_complete = false;
    }
    CwModal::OnItemHit(item);
}
