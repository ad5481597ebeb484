#pragma once
// The question asked before a document takes over settings that arrive with pasted or applied
// data: three texts from the caller (the document's name first), and an answer of yes exactly
// when the accepting button (item 2) closed the dialog. Main thread only.

#include "CwModal.h"

#include <memory>
#include <string>

inline constexpr short kChangeSettingsDialogID = 276;
// The message of item 5: ^0 the document's name, ^2 the third text.
inline constexpr short kChangeSettingsMessageID = 646;

class ChangeSettingsDialog : public CwModal {
public:
    static constexpr int kAcceptItem = 2;
    static constexpr int kFirstTextItem = 3;
    static constexpr int kSecondTextItem = 4;
    static constexpr int kMessageItem = 5;

    ChangeSettingsDialog(const std::string& first, const std::string& second, const std::string& third);
    static std::shared_ptr<ChangeSettingsDialog> SCreate(const std::string& first, const std::string& second,
                                                         const std::string& third);

    const std::string& First() const { return m_first; }
    const std::string& Second() const { return m_second; }
    const std::string& Third() const { return m_third; }

private:
    std::string m_first;
    std::string m_second;
    std::string m_third;
};

// The platform half: fills the message and lays out the two name items.
class ChangeSettingsDialogMac : public ChangeSettingsDialog {
public:
    using ChangeSettingsDialog::ChangeSettingsDialog;
    void OnInitDialog() override;
};

// True when the user accepted the change.
bool DoChangeSettingsDialog(const std::string& first, const std::string& second, const std::string& third);
