/*
 * Builds a modal prompt with one text field and a list of suggestions read from a support file,
 * used for headings and ID terms. The constructor loads the suggestions and binds the text,
 * OnInitDialog fills in the prompt and keeps the window off the target, and a click in the list
 * copies its row into the text field.
 */
#include "VoskDialogs.h"

#include "ZvServices.h"
#include "ZvShellService.h"

#include <algorithm>
#include <cmath>
#include <utility>

std::vector<std::string> SplitSuggestionLines(std::string text)
{
    // The added newline closes the last line. Empty lines are dropped, so a return and newline
    // pair between A and B gives just A and B.
    text += '\n';
    std::replace(text.begin(), text.end(), '\r', '\n');
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

VoskAddDialog::VoskAddDialog(std::int16_t suggestionFileID, std::string title, std::string prompt,
                             std::string initialText, const CwPortBase::ShortRect& target)
    : CwModal(kDialogID)
    , m_suggestionFileID(suggestionFileID)
    , m_prompt(std::move(prompt))
    , m_text(std::move(initialText))
    , m_target(target)
{
    std::string text;
    double time = std::nan("");
    bool read = false;
    // A missing or unreadable support file only means no suggestions.
    if (ZvServices::Shell()->ReadZelvaneFolderTextFile(m_suggestionFileID, text, time, true, read) == 0 && read)
        m_suggestions = SplitSuggestionLines(std::move(text));
    AddString(kSuggestionItem, m_suggestions);
    AssignText(kTextItem, &m_text);
    SetTitle(title);
}

void VoskAddDialog::OnInitDialog()
{
    CwModal::OnInitDialog();
    SetItemText(kPromptItem, m_prompt);
    MoveFocus(kTextItem);
    if (!GetPort())
        return;
    const CwPortBase::ShortRect d = GetPort()->CurToGlobalRect(GetPort()->GetRect());
    const bool overlaps = std::min(d.right, m_target.right) > std::max(d.left, m_target.left) &&
        std::min(d.bottom, m_target.bottom) > std::max(d.top, m_target.top);
    // Puts the dialog directly above the target: a height of 120 and a target top of 300 give a
    // new top of 180. The horizontal place stays.
    if (overlaps)
        MoveTo(LongPoint(d.left, m_target.top - (d.bottom - d.top), 0));
}

void VoskAddDialog::OnItemHit(int item)
{
    CwModal::OnItemHit(item);
    if (item != kSuggestionItem)
        return;
    // A negative row, as with no selection, leaves the text alone.
    const int row = ListGetSelect(kSuggestionItem);
    if (row >= 0 && static_cast<std::size_t>(row) < m_suggestions.size())
        SetItemText(kTextItem, m_suggestions[static_cast<std::size_t>(row)]);
}

VoskAddHeadingDialog::VoskAddHeadingDialog(const std::string& initialText, const CwPortBase::ShortRect& target)
    : VoskAddDialog(kSuggestionFileID, "Adding Heading", "Heading:", initialText, target)
{
}

VoskAddIDTermDialog::VoskAddIDTermDialog(const std::string& initialText, const CwPortBase::ShortRect& target)
    : VoskAddDialog(kSuggestionFileID, "Adding ID Terms", "ID Term:", initialText, target)
{
}
