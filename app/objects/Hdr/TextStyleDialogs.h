#pragma once
// The two small dialogs of the text commands: a font name (dialog 332) and a size in points
// (dialog 268). In both, item 1 is OK, item 2 Cancel and item 3 the value, bound to the text it
// starts with. Main thread only.

#include "CwModal.h"

#include <optional>
#include <string>

inline constexpr short kFontNameDialogID = 332;
inline constexpr short kFontSizeDialogID = 268;
inline constexpr int kTextStyleDialogValueItem = 3;

class FontNameDialog : public CwModal {
public:
    explicit FontNameDialog(std::string name = {});
    // Only the name of an installed font closes the dialog with OK (with the flag, an alert sound
    // says why it stays).
    bool IsInputCorrect(bool alert) override;
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

class FontSizeDialog : public CwModal {
public:
    explicit FontSizeDialog(std::string points = {});
    // A size v in points with 20 v >= 1 and v < 1000; with the flag a wrong one shows alert 640.
    bool IsInputCorrect(bool alert) override;
    // The size the dialog ended with (points); none when it is not a number.
    std::optional<double> GetPoints() const;

private:
    std::string m_points;
};
