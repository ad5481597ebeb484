/*
 * Lets the user type a zoom percentage for the front page and applies it. The command handler
 * fills the dialog with the current zoom, and the dialog checks the text before the handler
 * converts the percentage back to a page scale. Percentage and scale are inverse: both conversions
 * divide kScreenScale * 100, so 200 percent is half of kScreenScale.
 */
#include "MagnificationDialog.h"

#include "CommandRows.h"
#include "CwAlert.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentZoom.h"
#include "Page.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace {

EnableStatus EnableIfDocOpen(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfDocOpen(visitor); }

// The whole text, blanks around it aside, as a number.
std::optional<long> WholeNumber(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    // For blank text both positions are npos, so this test must come before they are used as
    // offsets.
    if (first == std::string::npos)
        return std::nullopt;
    long value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Trailing characters and overflow both fail: "150%" stops at the percent sign, and "12.5" at
    // the point.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace

OtherMagDialog::OtherMagDialog(std::string percent)
    : CwModal(kMagnificationDialogID)
    , m_percent(std::move(percent))
{
    AssignText(kMagnificationItem, &m_percent);
}

// Text that is no number gives 0, which is below the accepted range of 1 to 999.
long OtherMagDialog::GetPercent() const { return WholeNumber(m_percent).value_or(0); }

bool OtherMagDialog::IsInputCorrect(bool alert)
{
    const std::optional<long> percent = WholeNumber(GetItemText(kMagnificationItem));
    const bool valid = percent && *percent >= 1 && *percent <= 999;
    if (!valid && alert)
        StringAlert(kStopAlert, kMagnificationAlertID, nullptr, {}, {}, {}, {});
    return valid;
}

double ZoomPercent(const Document& document)
{
    const Page* page = document.GetMainPage();
    const DocScale* scale = page ? page->GetScale() : nullptr;
    // A missing page or scale, or a scale that is not positive, counts as 100 percent, which also
    // avoids dividing by zero.
    return scale && scale->scale > 0 ? kScreenScale * 100 / scale->scale : 100;
}

CommandStatus DoOtherMagDialog(Document* document, CommandNumber)
{
    if (!document || !document->GetMainPage())
        return 0;
    // Rounded because the field accepts whole numbers only.
    OtherMagDialog dialog(std::to_string(std::lround(ZoomPercent(*document))));
    if (dialog.DoModal(nullptr) != 1)
        return 0;
    // Only a checked percentage closes the dialog with OK.
    const long percent = dialog.GetPercent();
    // Keeps a zero out of the division below.
    if (percent < 1)
        return 0;
    Page* page = document->GetMainPage();
    DoZoom(document, page->FindInterestingCenter(), kScreenScale * 100 / static_cast<double>(percent), true);
    return 0;
}

void RegisterMagnificationCommand()
{
    RegisterDocCommands({{kChooseZoomCommand, "chooseZoom", EnableIfDocOpen, DoOtherMagDialog}});
}
