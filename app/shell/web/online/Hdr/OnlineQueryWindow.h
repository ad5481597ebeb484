// The waiting sheet's window: a progress bar that runs without end and a Cancel button, shown
// as a sheet on the document's window while an online request is out. Main thread only.
#pragma once

#include "CwModal.h"

class OnlineQuerySheet;

inline constexpr short kOnlineQueryDialogID = 3911;

class OnlineQueryWindow : public CwModal {
public:
    enum Item { kCancel = 1, kProgress = 2, kMessage = 3 };

    explicit OnlineQueryWindow(OnlineQuerySheet* sheet);
    // Cancel ends the waiting sheet, whose answer is then dropped.
    bool CheckItemForExit(int item) override;
    // The sheet ended by itself: the window forgets it.
    void Detach() { m_sheet = nullptr; }
    bool IsClosingItself() const { return m_closingItself; }

private:
    OnlineQuerySheet* m_sheet;
    bool m_closingItself = false;
};

// Makes the waiting sheets show as these windows over the front document (start-up).
void InstallOnlineSheetWindows();
