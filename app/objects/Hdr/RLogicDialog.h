#pragma once
// The R-logic query dialog (12233): the window over RLogicDialogModel. Items: 1 OK (gives the
// list to the R-logic texts), 3 Add, 4 Edit, 5 Delete, 6 the R-group pop-up, 7 the occurrence,
// 8 rest H, 9 the IF ... THEN pop-up, 10 the list of conditions. It opens as a sheet on the
// page's document when the document has a window.

#include "CommandStash.h"
#include "CwModal.h"
#include "RLogicDialogModel.h"

#include <string>

class Page;
class ZvSelection;

inline constexpr short kRLogicDialogID = 12233;
inline constexpr CommandNumber kRLogicQueryCommand = 376;

class RLogicDialog : public CwModal {
public:
    static constexpr int kAddItem = 3;
    static constexpr int kEditItem = 4;
    static constexpr int kDeleteItem = 5;
    static constexpr int kGroupItem = 6;
    static constexpr int kOccurrenceItem = 7;
    static constexpr int kRestHItem = 8;
    static constexpr int kThenGroupItem = 9;
    static constexpr int kListItem = 10;

    explicit RLogicDialog(Page* page);
    void OnInitDialog() override;
    void OnItemHit(int item) override;
    void OnItemChanged(int item) override;

    const RLogicDialogModel& Model() const { return m_model; }

private:
    // The entry fields and the chosen row into the model.
    void ReadEntry();
    // Whether the entered condition may be added, the duplicate test only for the group pop-up;
    // with the alert an invalid one is refused aloud.
    bool CheckInput(int item, bool alert);
    void RebuildList();
    void Reset();
    void ShowEntry();
    void SelectChoice(int item, const std::string& group);

    Page* m_page;
    RLogicDialogModel m_model;
    CheckMark m_restH = kCheckOff;
    std::string m_occurrence;
};

// What command 376 and the caption menu's edit item run: ends text editing on the selection's
// page and shows the dialog for it (only for command 376 and the caption menu's 480).
void ContextRLogicMenu(const ZvSelection& selection, CommandNumber command);
// Registers command 376 "showRLogicQueryDialog".
void RegisterRLogicQueryCommand();
