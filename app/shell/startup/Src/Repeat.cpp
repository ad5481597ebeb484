/*
 * Replays the last copy, move, resize or rotation on the lassoed objects, with amounts taken from
 * the gLastParam globals. FakeCommand does the work for the four commands registered at the end;
 * copy and move must first pass CheckRepeat, while resize and rotate are judged only by their
 * result. A result that leaves the page is undone and the old selection restored. The globals must
 * already hold the values of the same kind of operation, because their meaning changes with the
 * command: gLastParam1 is a horizontal shift for a move but the first rotation argument for a
 * rotate.
 */
#include "Repeat.h"

#include "CommandDispatch.h"
#include "CwAlert.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZVObject.h"
#include "ZVObjectSet.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <cmath>

namespace {

constexpr std::int16_t kRepeatLeavesAreaAlert = 674;
constexpr std::int16_t kRepeatUndoneAlert = 673;

// Edges may coincide: an inner right of 500 fits an outer right of 500, while 500.1 does not.
bool IsWithin(const qk::RectTemplate<double>& inner, const qk::RectTemplate<double>& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
        inner.bottom <= outer.bottom;
}

EnableStatus EnableIfSomethingLassoed(EnableVisitor*)
{
    Document* document = ZvServices::View()->FrontDocument();
    const ZvLassoedOnly* lasso = document ? document->LassoedOnly() : nullptr;
    return lasso && !lasso->GetObjects().empty() ? kEnabled : kDisabled;
}

}  // namespace

// Tests the selection's rectangle shifted by gLastParam1 and gLastParam2 without touching an
// object. With a left edge of 10, a shift of -20 and a page starting at 0, the moved left is -10,
// so the alert shows and the answer is false. A missing document, page or selection gives false
// with no alert.
bool CheckRepeat(Document* document)
{
    const ZvLassoedOnly* lasso = document ? document->LassoedOnly() : nullptr;
    if (!lasso || !lasso->GetPageOfLasso() || lasso->GetObjects().empty())
        return false;
    qk::RectTemplate<double> moved = lasso->GetObjectsRect();
    moved.left += gLastParam1;
    moved.right += gLastParam1;
    moved.top += gLastParam2;
    moved.bottom += gLastParam2;
    if (IsWithin(moved, document->GetPageRect()))
        return true;
    StringAlert(kStopAlert, kRepeatLeavesAreaAlert, nullptr);
    return false;
}

void FakeCommand(Document* document, CommandNumber command)
{
    ZvLassoedOnly* lasso = document ? document->LassoedOnly() : nullptr;
    Page* page = lasso ? lasso->GetPageOfLasso() : nullptr;
    if (!page)
        return;
    // Copied before the change, which may drop the selection's caches.
    const ZVObjectSet<ZVObject*> saved = lasso->GetObjects();
    if (!document->Writable())
        return;
    ZvToolService& tools = ZvServices::Tools().Get();
    switch (command) {
    case kFakeCopyCommand:
        if (!CheckRepeat(document))
            return;
        tools.CopyStructure(*lasso, gLastParam4, gLastParam5, gLastParam6, gLastParam7);
        break;
    case kFakeMoveCommand:
        if (!CheckRepeat(document))
            return;
        tools.MoveStructure(lasso->GetObjects(), gLastParam1, gLastParam2, true);
        break;
    case kFakeResizeCommand:
        // Copy and move have their empty selection refused by CheckRepeat; resize and rotate skip
        // that call and need their own test.
        if (saved.empty())
            return;
        tools.ResizeStructure(*lasso, gLastParam1, gLastParam2, gLastParam4);
        break;
    case kFakeRotateCommand: {
        if (saved.empty())
            return;
        // The second parameter is a double that carries two flag bits here. 3.0 sets both
        // arguments, 2.0 only the first of them and 1.0 only the second.
        const auto flags = static_cast<long>(std::trunc(gLastParam2));
        tools.PerformRotate(*lasso, gLastParam1, (flags & 2) != 0, (flags & 1) != 0);
        break;
    }
    // An unknown command leaves here, before the steps below that take a change for granted.
    default:
        return;
    }
    tools.ModifiedLasso(*page);
    // The set holds pointers and its rectangle is asked for after the change, so the check is
    // about where the objects are now.
    const qk::RectTemplate<double> bounds = saved.GetRect();
    if (IsWithin(bounds, document->GetPageRect())) {
        const qk::RectTemplate<long> pixels = page->GetScale()->InternToCurRect(bounds);
        tools.ScrAutoScrollRect(*page, qk::PointTemplate3D<long>(pixels.left, pixels.top, 0), pixels);
        return;
    }
    // The result would leave the drawing area: take it back and lasso what was lassoed.
    ZvServices::Selection()->PerformUndo(*document);
    StringAlert(kStopAlert, kRepeatUndoneAlert, nullptr);
    for (ZVObject* object : saved)
        object->SetLassoed(true);
}

void RegisterRepeatPseudoCommands()
{
    CommandStash& stash = CommandStash::Instance();
    stash.Add(EnableIfSomethingLassoed);
    const std::pair<CommandNumber, const char*> rows[] = {
        {kFakeCopyCommand, "fakeCopy"},
        {kFakeMoveCommand, "fakeMove"},
        {kFakeResizeCommand, "fakeResize"},
        {kFakeRotateCommand, "fakeRotate"},
    };
    // The names are string literals, so the pointers stay valid after this table is gone.
    for (const auto& [number, name] : rows)
        stash.Add(number, name,
                  new VoidCommandHandlerDocCmd(number, name, FakeCommand, EnableIfSomethingLassoed, nullptr));
}
