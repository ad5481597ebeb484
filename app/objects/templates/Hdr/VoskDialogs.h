#pragma once
// The two one-line questions asked while a drawing is prepared for the publishing layout: the ID
// term of a group and the drawing's heading. Both offer the lines of a support file of the items
// folders as suggestions; choosing one fills the text field. The ID-term dialog moves off the
// group it asks about.

#include "CwModal.h"
#include "CwPortBase.h"

#include <cstdint>
#include <string>
#include <vector>

class VoskAddDialog : public CwModal {
public:
    static constexpr short kDialogID = 314;
    static constexpr int kTextItem = 3;
    static constexpr int kPromptItem = 4;
    static constexpr int kSuggestionItem = 5;

    // The target is the screen rectangle the dialog must not cover; all zero for none.
    VoskAddDialog(std::int16_t suggestionFileID, std::string title, std::string prompt, std::string initialText,
                  const CwPortBase::ShortRect& target);

    void OnInitDialog() override;
    void OnItemHit(int item) override;

    const std::vector<std::string>& GetSuggestions() const { return m_suggestions; }
    const std::string& GetPrompt() const { return m_prompt; }
    const CwPortBase::ShortRect& GetTarget() const { return m_target; }

private:
    std::int16_t m_suggestionFileID;
    std::string m_prompt;
    std::string m_text;
    std::vector<std::string> m_suggestions;
    CwPortBase::ShortRect m_target;
};

class VoskAddHeadingDialog : public VoskAddDialog {
public:
    static constexpr std::int16_t kSuggestionFileID = 794;
    VoskAddHeadingDialog(const std::string& initialText, const CwPortBase::ShortRect& target);
};

class VoskAddIDTermDialog : public VoskAddDialog {
public:
    static constexpr std::int16_t kSuggestionFileID = 793;
    VoskAddIDTermDialog(const std::string& initialText, const CwPortBase::ShortRect& target);
};

// The non-empty lines of a support file, whatever its line ends.
std::vector<std::string> SplitSuggestionLines(std::string text);
