/*
 * Lets the user pick one of several kinds and edit a proxy address. ShowSciFinderSearchDialog
 * passes the caller's values in, runs the dialog modally and copies the results back on
 * confirmation. In between, a radio click updates the choice at once, the address is read from its
 * field on OK, and the disclosure control folds the proxy section in and out through Resize.
 */
#include "SciFinderSearchDialog.h"

#include "OnlineTransactions.h"
#include "ResourceStrings.h"

#include "compatDialogs.h"
#include "compatWindows.h"

#include <iostream>

AttributedLink HyperlinkFromString(const std::string& text, const std::string& url)
{
    AttributedLink link;
    link.text = text;
    link.link = url;
    return link;
}

SciFinderSearchDialog::SciFinderSearchDialog(const std::string& nibName, int defaultChoice, const std::string& proxyURL,
                                             const std::string& note)
    : CwModal(kSciFinderSearchDialogID)
    , m_nibName(nibName)
    , m_userChoice(defaultChoice)
    , m_note(note)
    , m_proxyURL(proxyURL)
{
}

void SciFinderSearchDialog::OnInitDialog()
{
    CwModal::OnInitDialog();
    // A kind no button carries leaves the buttons as the dialog has them.
    for (std::size_t i = 0; i < kRadioTags.size(); ++i)
        if (kRadioTags[i] == m_userChoice) {
            // Buttons and tags are paired by position: tag i belongs to item kFirstRadio + i, so
            // the two orders must match.
            for (int item = kFirstRadio; item <= kLastRadio; ++item)
                SetCheck(item, item == kFirstRadio + static_cast<int>(i) ? 1 : 0);
            break;
        }
    if (!m_note.empty())
        SetItemText(kNote, "Note:\t" + m_note);
    SetItemText(kProxyURLField, m_proxyURL);
    const std::string help = Rsrc_GetString(kSciFinderProxyHelpString);
    m_helpLink = HyperlinkFromString(GetItemText(kProxyHelpLink), help);
    Resize(false);
}

void SciFinderSearchDialog::OnItemHit(int item)
{
    CwModal::OnItemHit(item);
    if (item >= kFirstRadio && item <= kLastRadio)
        ClickedRadioButton(item);
    else if (item == kDisclosure)
        ClickedDisclosure();
    else if (item == kProxyHelpLink && !m_helpLink.link.empty()) {
        try {
            OpenOnlineURL(m_helpLink.link);
        } catch (const std::exception& error) {
            std::cout << "The proxy help page could not be opened: " << error.what() << '\n';
        }
    }
}

bool SciFinderSearchDialog::CheckItemForExit(int item)
{
    // Confirming keeps the edited address; cancelling keeps nothing.
    if (item == kOK)
        m_proxyURL = GetItemText(kProxyURLField);
    return CwModal::CheckItemForExit(item);
}

void SciFinderSearchDialog::ClickedRadioButton(int item)
{
    for (int other = kFirstRadio; other <= kLastRadio; ++other)
        SetCheck(other, other == item ? 1 : 0);
    m_userChoice = kRadioTags[static_cast<std::size_t>(item - kFirstRadio)];
}

void SciFinderSearchDialog::ClickedDisclosure() { Resize(GetCheck(kDisclosure) == 1); }

// Hides the proxy controls before the window shrinks and shows them after it has grown, so they do
// not stand outside the frame. Asking for the current state leaves the height alone, so the
// section is not added twice. With a section height of 100, a bottom of 300 would go to 400 and
// back.
void SciFinderSearchDialog::Resize(bool expand)
{
    compat::Window* window = GetWindow();
    compat::Rect frame = window ? window->Bounds(compat::WindowRegion::Content) : compat::Rect{};
    if (expand == m_expanded || !window) {
        SetProxyControlsHidden(!expand);
        m_expanded = expand;
        return;
    }
    if (!expand)
        SetProxyControlsHidden(true);
    // The top edge stays where it is; the bottom moves.
    frame.bottom = static_cast<std::int16_t>(frame.bottom + (expand ? kSectionHeight : -kSectionHeight));
    window->SetBounds(frame);
    m_expanded = expand;
    if (expand)
        SetProxyControlsHidden(false);
}

void SciFinderSearchDialog::SetProxyControlsHidden(bool hidden)
{
    // Relies on the proxy items being numbered consecutively from kProxyInstructions to
    // kProxyURLExample.
    for (int item = kProxyInstructions; item <= kProxyURLExample; ++item) {
        // Without a help address there is no link to offer.
        const bool helpItem = item == kProxyHelpQuestion || item == kProxyHelpLink;
        Show(item, !hidden && !(helpItem && m_helpLink.link.empty()));
    }
}

// kind and proxyURL carry values both ways: on OK they receive the user's entries and the result
// is 1. A cancel returns 0 and leaves them as they were; another DoModal result is passed on.
int ShowSciFinderSearchDialog(const std::string& nibName, int& kind, std::string& proxyURL, const std::string& note)
{
    SciFinderSearchDialog dialog(nibName, kind, proxyURL, note);
    const short result = dialog.DoModal(nullptr);
    if (result == SciFinderSearchDialog::kOK) {
        kind = dialog.UserChoice();
        proxyURL = dialog.ProxyURL();
        return 1;
    }
    return result == SciFinderSearchDialog::kCancel ? 0 : result;
}
