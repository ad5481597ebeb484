#pragma once
// The magnification dialog (command 98 "chooseZoom"): the zoom as a percentage, from 1 to 999,
// and the document zoomed to it about the page's centre of interest. Main thread only.

#include "CommandStash.h"
#include "CwModal.h"

class Document;

inline constexpr CommandNumber kChooseZoomCommand = 98;
inline constexpr short kMagnificationDialogID = 291;
inline constexpr short kMagnificationAlertID = 644;
inline constexpr int kMagnificationItem = 3;

#include <string>

// Dialog 291: OK (1), Cancel (2) and the percentage (3), bound to the text it starts with.
class OtherMagDialog : public CwModal {
public:
    explicit OtherMagDialog(std::string percent = {});
    // Item 3 read as a whole number is valid from 1 to 999; with the flag a wrong one shows
    // alert 644.
    bool IsInputCorrect(bool alert) override;
    // The percentage the dialog ended with; 0 when it is not a number.
    long GetPercent() const;

private:
    std::string m_percent;
};

// The zoom of the document's main page in percent (20 document units per point at 100 %).
double ZoomPercent(const Document& document);
// Shows the dialog; with OK the document is zoomed to the entered percentage. 0.
CommandStatus DoOtherMagDialog(Document* document, CommandNumber number);
void RegisterMagnificationCommand();
