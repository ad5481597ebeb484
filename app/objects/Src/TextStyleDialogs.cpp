/*
 * Checks the text typed into the font and size dialogs: IsInputCorrect reads the dialog item
 * itself, while each dialog's member string is tied to that item through AssignText.
 */
#include "TextStyleDialogs.h"

#include "CwAlert.h"
#include "FontManager.h"
#include "TextStyles.h"
#include "qkStringUtils.h"

#include "DocScale.h"

#include <utility>

namespace {

// Empty or non-numeric text gives no value, so callers can tell it from a typed 0.
std::optional<double> Points(const std::string& text)
{
    double value = 0;
    if (text.empty() || !qk::IsNumeric(text, &value))
        return std::nullopt;
    return value;
}

// The lower bound applies to the size after scaling, the upper bound to the points as typed, so
// 1000 is refused.
bool InRange(double points) { return kScreenScale * points >= 1 && points < 1000; }

}  // namespace

FontNameDialog::FontNameDialog(std::string name)
    : CwModal(kFontNameDialogID)
    , m_name(std::move(name))
{
    AssignText(kTextStyleDialogValueItem, &m_name);
}

bool FontNameDialog::IsInputCorrect(bool alert)
{
    const bool installed = Font_NameToID(GetItemText(kTextStyleDialogValueItem)) >= 0;
    if (!installed && alert)
        PlayMacAlertSound(0);
    return installed;
}

FontSizeDialog::FontSizeDialog(std::string points)
    : CwModal(kFontSizeDialogID)
    , m_points(std::move(points))
{
    AssignText(kTextStyleDialogValueItem, &m_points);
}

bool FontSizeDialog::IsInputCorrect(bool alert)
{
    const std::optional<double> points = Points(GetItemText(kTextStyleDialogValueItem));
    const bool valid = points && InRange(*points);
    if (!valid && alert)
        StringAlert(kStopAlert, kSizeOutOfRangeAlert, nullptr);
    return valid;
}

std::optional<double> FontSizeDialog::GetPoints() const { return Points(m_points); }
