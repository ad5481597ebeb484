#pragma once
// The clipboard palette: what the clipboard holds, its text (styled or plain) read-only or its
// picture, with the name of the type shown. Read when shown and whenever the clipboard changes
// while it shows.

#include "NativePalettes.h"

#include "compatScrap.h"

#include <string>

namespace palettes {

class ClipboardWindowMac : public PaletteController {
public:
    static constexpr int kPictureTab = 0;
    static constexpr int kTextTab = 1;

    explicit ClipboardWindowMac(NativePaletteModel* model);
    ~ClipboardWindowMac() override;

    compat::Rect ContentSize() const override { return {0, 0, 260, 320}; }
    std::string WindowTitle() const override { return "Clipboard"; }
    void AwakeFromNib() override;
    void UpdateTicks() override;
    void SynchWithPasteboard();

    int SelectedTab() const { return m_selectedTab; }
    const std::string& Text() const { return m_text; }
    cairo_surface_t* Image() const { return m_image; }
    const std::string& MimeLabel() const { return m_mimeLabel; }
    int Reads() const { return m_reads; }

protected:
    void DrawExtra(cairo_t* cr) override;

private:
    void SetImage(cairo_surface_t* image);

    // The clipboard when last read: a clipboard once replaced is never current again.
    compat::ScrapRef m_lastScrap = nullptr;
    int m_selectedTab = kTextTab;
    std::string m_text;
    cairo_surface_t* m_image = nullptr;
    std::string m_mimeLabel;
    int m_reads = 0;
};

// The plain text of RTF bytes: groups of destinations, control words and braces left out,
// escapes and \uN characters read; none when the bytes are no RTF.
std::optional<std::string> RTFToPlainText(const std::string& rtf);

}  // namespace palettes
