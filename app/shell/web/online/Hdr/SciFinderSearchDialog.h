// The dialog shown before a structure goes to the outside search service: the kind of search
// (radio buttons preset from the selection), a note about the selection and a section, opened
// with a disclosure box, for the address of a proxy that reaches the service. Main thread only.
#pragma once

#include "CwModal.h"

#include <array>
#include <string>

// The dialog's resource and its items.
inline constexpr short kSciFinderSearchDialogID = 3910;
// The address of the service's page about proxies (empty: the help link is not shown).
inline constexpr std::int16_t kSciFinderProxyHelpString = 127;

// A text shown as a link: the address, blue and underlined once.
struct AttributedLink {
    std::string text;
    std::string link;
    double colour[3] = {0, 0, 1};
    int underline = 1;
};
AttributedLink HyperlinkFromString(const std::string& text, const std::string& url);

class SciFinderSearchDialog : public CwModal {
public:
    enum Item {
        kOK = 1,
        kCancel = 2,
        kDisclosure = 3,
        kFirstRadio = 4,
        kLastRadio = 7,
        kNote = 8,
        kProxyInstructions = 9,
        kProxyURLLabel = 10,
        kProxyURLField = 11,
        kProxyHelpQuestion = 12,
        kProxyHelpLink = 13,
        kProxyURLExample = 14,
    };
    // The search kind of each radio button, in item order.
    static constexpr std::array<int, 4> kRadioTags = {0, 1, 3, 4};
    // The proxy section's share of the window's height.
    static constexpr int kSectionHeight = 160;

    SciFinderSearchDialog(const std::string& nibName, int defaultChoice, const std::string& proxyURL,
                          const std::string& note);

    int UserChoice() const { return m_userChoice; }
    const std::string& ProxyURL() const { return m_proxyURL; }
    const std::string& GetNibName() const { return m_nibName; }
    const AttributedLink& GetHelpLink() const { return m_helpLink; }
    bool IsExpanded() const { return m_expanded; }

    // After the window is made: the preset kind, the note, the proxy address, the help link and
    // the collapsed proxy section.
    void OnInitDialog() override;
    void OnItemHit(int item) override;
    bool CheckItemForExit(int item) override;
    // Every item is a control, whose hit comes as its own event: a release over it is not a
    // second hit (which would flip the disclosure box back).
    void OnMouseUp(const LongPoint&) override { }

    void ClickedRadioButton(int item);
    void ClickedDisclosure();
    // Grows or shrinks the window by the section's height, its top edge kept.
    void Resize(bool expand);
    void SetProxyControlsHidden(bool hidden);

private:
    std::string m_nibName;
    int m_userChoice;
    std::string m_note;
    std::string m_proxyURL;
    AttributedLink m_helpLink;
    bool m_expanded = true;
};

// Shows the dialog application-modal: 1 confirmed (kind and proxy address take the dialog's),
// 0 cancelled (both as they were); any other result of the run is returned as it is.
int ShowSciFinderSearchDialog(const std::string& nibName, int& kind, std::string& proxyURL, const std::string& note);
