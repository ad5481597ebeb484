#include "ChangeSettingsDialog.h"

#include "ResourceStrings.h"

#include "compatDialogs.h"

ChangeSettingsDialog::ChangeSettingsDialog(const std::string& first, const std::string& second,
                                           const std::string& third)
    : CwModal(kChangeSettingsDialogID)
    , m_first(first)
    , m_second(second)
    , m_third(third)
{
    ParamText(first, second, third, "");
}

std::shared_ptr<ChangeSettingsDialog> ChangeSettingsDialog::SCreate(const std::string& first, const std::string& second,
                                                                    const std::string& third)
{
    return std::make_shared<ChangeSettingsDialogMac>(first, second, third);
}

void ChangeSettingsDialogMac::OnInitDialog()
{
    SetItemText(kMessageItem, Rsrc_GetString(kChangeSettingsMessageID, First(), "", Third(), ""));
    SetDefaultItem(kAcceptItem);
    if (compat::DialogRef dialog = GetNativeDialog()) {
        // Return accepts; Escape keeps the document's own settings.
        dialog->SetDefaultItem(kAcceptItem);
        dialog->SetCancelItem(1);
    }
    const std::pair<int, const std::string*> texts[] = {{kFirstTextItem, &First()}, {kSecondTextItem, &Second()}};
    for (const auto& [item, text] : texts) {
        CwPortBase* port = GetPort();
        if (port == nullptr)
            break;
        // Measured as a length-prefixed string would hold it: its first 255 bytes.
        const double width = port->GetTextWidth(text->substr(0, 255));
        LongRect rect = GetItemCurRect(item);
        if (width < rect.right - rect.left) {
            // One line of text: centred in the item's height.
            rect.top += 8;
            rect.bottom -= 8;
            SetItemRect(item, rect);
        }
    }
    CwModal::OnInitDialog();
}

bool DoChangeSettingsDialog(const std::string& first, const std::string& second, const std::string& third)
{
    const std::shared_ptr<ChangeSettingsDialog> dialog = ChangeSettingsDialog::SCreate(first, second, third);
    return dialog->DoModal(nullptr) == ChangeSettingsDialog::kAcceptItem;
}
