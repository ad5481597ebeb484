#pragma once
// The character map: character buttons in a chosen font and a row of the eight characters used
// last. A click types the character into the caption being edited in the front document, in the
// button's font, and puts the caption's font back; the character moves to the front of the
// recent list, which the preferences keep. Enabled only while a caption is edited (and the
// sequence tool is not current).

#include "NativePalettes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace palettes {

struct CMRecentChar {
    std::uint8_t character = 0;  // a byte of the font's own encoding
    std::int16_t font = 0;  // the font family number
    virtual ~CMRecentChar() = default;
    friend bool operator==(const CMRecentChar& a, const CMRecentChar& b)
    {
        return a.character == b.character && a.font == b.font;
    }
};

class CharacterMapModel : public NativePaletteModel {
public:
    static constexpr int kRecentCount = 8;
    static constexpr std::int32_t kSequenceTool = 38;

    // Reads the recent list from the preferences.
    CharacterMapModel();
    void CreateNativeToolbarController() override;

    // A front document with a caption being edited, and not the sequence tool.
    bool IsEnabled() const;
    // Types the character in the font into the edited caption, restores the caption's font and
    // moves the character to the front of the recent list (stored at once).
    void HandleCharacterInFont(long character, short font);
    // Types recent entry `index` in its font; the list and the font stay as they are.
    void HandleRecentCharacter(long index);
    void LoadDefaultRecentChars();
    const std::vector<CMRecentChar>& RecentChars() const { return m_recent; }

    // "ToolBars:Character Map:Application:Recent Character <j>".
    static std::string RecentSection(int entry);
    static const std::array<CMRecentChar, kRecentCount>& DefaultRecentChars();

private:
    // Font command, then the character typed; the font in use before, or -1.
    std::int16_t TypeInFont(unsigned char character, std::int16_t font);
    void SaveRecentChars() const;
    void SyncController();

    std::vector<CMRecentChar> m_recent;
};

class CharacterMapToolbarMac : public PaletteController {
public:
    static constexpr int kNotACharacterTag = -100;
    static constexpr int kFontMenuTag = -100;

    explicit CharacterMapToolbarMac(CharacterMapModel* model);

    compat::Rect ContentSize() const override { return {0, 0, 380, 420}; }
    std::string WindowTitle() const override { return "Character Map"; }
    void AwakeFromNib() override;
    void UpdateTicks() override;
    void SyncInterface();

    // The font menu: (font number, name), the three classic fonts first, then the GUI's
    // available fonts; a number of 0 is the separator.
    const std::vector<std::pair<std::int16_t, std::string>>& FontMenu() const { return m_fontMenu; }
    std::int16_t SelectedFont() const { return m_selectedFont; }
    void ChangeFont(std::int16_t font);

    // A character button (positive tag) or a recent one (tag -1 to -8).
    void HitCharacter(int tag);
    void HitRecentCharacter(int tag);
    bool LastEnabledState() const { return m_lastEnabledState; }
    CharacterMapModel* Model() const { return m_model; }

private:
    CharacterMapModel* m_model;
    std::vector<std::pair<std::int16_t, std::string>> m_fontMenu;
    std::int16_t m_selectedFont = 23;
    bool m_lastEnabledState = false;
};

}  // namespace palettes
