/*
 * Gives a waiting sheet its modal window and takes the window away when the sheet ends.
 * InstallOnlineSheetWindows hands show and hide callbacks to the transaction code, and a map from
 * sheet to window links the two. A cancel runs from the window to the sheet and back into hide; a
 * finished request enters at hide alone.
 */
#include "OnlineQueryWindow.h"

#include "OnlineTransactions.h"

#include <map>

namespace {

std::map<const OnlineQuerySheet*, OnlineQueryWindow*>& Windows()
{
    static std::map<const OnlineQuerySheet*, OnlineQueryWindow*> windows;
    return windows;
}

}  // namespace

OnlineQueryWindow::OnlineQueryWindow(OnlineQuerySheet* sheet)
    : CwModal(kOnlineQueryDialogID)
    , m_sheet(sheet)
{
}

bool OnlineQueryWindow::CheckItemForExit(int item)
{
    if (item == kCancel && m_sheet) {
        // The window deletes itself as it closes: the sheet must not delete it too.
        m_closingItself = true;
        // Cleared before the call, so a second cancel cannot reach a sheet that has already ended.
        OnlineQuerySheet* sheet = m_sheet;
        m_sheet = nullptr;
        sheet->UserCancel();
    }
    return CwModal::CheckItemForExit(item);
}

void InstallOnlineSheetWindows()
{
    OnlineSheetPresenter presenter;
    presenter.show = [](OnlineQuerySheet& sheet, Document* document) {
        // Without a document there is no window to hang the sheet on.
        if (!document)
            return;
        auto* window = new OnlineQueryWindow(&sheet);
        // A window enters the map only after a result of 0; otherwise hide finds no entry and does
        // nothing.
        if (window->DoModal(document) != 0) {
            delete window;
            return;
        }
        Windows()[&sheet] = window;
    };
    presenter.hide = [](OnlineQuerySheet& sheet) {
        const auto found = Windows().find(&sheet);
        if (found == Windows().end())
            return;
        OnlineQueryWindow* window = found->second;
        Windows().erase(found);
        if (window->IsClosingItself())
            return;
        window->Detach();
        window->Show(false);
        delete window;
    };
    SetOnlineSheetPresenter(std::move(presenter));
}
