#pragma once
// The platform half of the caption editor: repainting through the page's port, offscreen drawing,
// the caret blink timer, the styled clipboard flavours and attributed strings of the edited text.
// There are no keyboard scripts here: the font at the caret never follows the keyboard.

#include "AttributedString.h"
#include "Ter.h"

#include "compatEvents.h"
#include "compatScrap.h"

#include <optional>

// The styled clipboard flavours: the program's own style scrap (document units, big-endian on
// the clipboard), the standard style scrap (points) and rich text.
inline constexpr compat::FourCharCode kTerFlavorInternalStyles = compat::FourCC("Zsty");
inline constexpr compat::FourCharCode kTerFlavorStyles = compat::FourCC("styl");
inline constexpr compat::FourCharCode kTerFlavorRTF = compat::kScrapFlavorTypeRTF;

// The caret time in sixtieths of a second.
int TerCaretTime();

class TerMac : public Ter {
public:
    explicit TerMac(ZVText* text);
    ~TerMac() override;

    void StartCursorTimer() const override;
    void StopCursorTimer() const override;
    void AppendFormat(std::string&, std::string&) const override { }
    void PutTextStylesInClipboard(long size, void* block, unsigned char* text) override;
    void ReplaceWithFormattedData(const std::string& data, int& count, std::wstring& chars,
                                  std::vector<std::uint8_t>& formats, bool internalStyles, bool rtf) override;
    std::string GetClipboardContent(bool& internalStyles, bool& rtf) override;
    std::string GetClipboardContent() override;
    void RepaintWhenConvenient() override;
    void Draw(CwPortBase*& port) override;
    CwPortBase* CreateBitmap(CwPortBase*& port, qk::RectTemplate<long>& area) override;
    void DisposeBitmap(CwPortBase*& port) override;

    std::optional<AttributedString> GetAttributedStringOfSelection() const;
    std::optional<AttributedString> GetAttributedString() const;
    // The keyboard-script hooks: nothing to follow without keyboard scripts.
    int CurrentFontScript() const { return 0; }
    void UseFontScript(int) { }

    void BlinkCaret() const;
    void DrawCaret(CwPortBase*& port) const;
    bool HasBlinkTimer() const { return m_blinkTimer != nullptr; }

    std::int32_t scriptChangeCount = 0;

private:
    std::optional<AttributedString> AttributedStringOfRange(const TerPos& from, const TerPos& to,
                                                            const std::vector<ScrapTextStyle>& styles) const;

    mutable compat::EventLoopTimerRef m_blinkTimer = nullptr;
};
