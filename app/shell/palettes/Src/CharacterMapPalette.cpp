/*
 * Types a picked character in a chosen font into the caption being edited, and keeps a short list
 * of characters used lately. The controller builds the buttons and puts their meaning in the tag:
 * character buttons carry the byte code, recent buttons a negative number for their place in the
 * list. A click goes to the model, which types, updates its list and preferences as needed, and
 * then calls back into SyncInterface. SyncInterface works on the controls that AwakeFromNib has
 * made, so it has nothing to title before that.
 */
#include "CharacterMapPalette.h"

#include "Document.h"
#include "ErrorReporting.h"
#include "FontManager.h"
#include "GuiStatusBroadcaster.h"
#include "PaletteDocuments.h"
#include "PreferenceStore.h"
#include "TextStyles.h"
#include "ZVText.h"
#include "ZvModelService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvStatusStyle.h"
#include "ZvToolService.h"
#include "compatCFBase.h"
#include "compatMenus.h"

#include <algorithm>

namespace palettes {

namespace {

// The lead byte tells how many bytes follow, and the input is taken to be well-formed: nothing
// checks the bytes after it. A sequence cut off by the end of the string yields the bits read so
// far. For example E2 82 AC gives 2, then 0x82, then 0x20AC.
std::u16string Utf16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t code = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra)
            code = c & (0x3F >> extra);
        ++i;
        for (; extra > 0 && i < utf8.size(); --extra, ++i)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        // Beyond 0xFFFF the code is split into a surrogate pair: 0x1D400 less 0x10000 is 0xD400,
        // which gives 0xD835 and 0xDC00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<char16_t>(code);
        }
    }
    return out;
}

std::string Utf8(const std::u16string& text)
{
    compat::CFRef<compat::CFStringRef> string(compat::CFStringCreateWithCharacters(text));
    return string ? compat::CFStringToUTF8(string.get()) : std::string();
}

constexpr int kCharacterColumns = 16;
constexpr compat::MenuID kFontMenuID = 23000;
constexpr int kCell = 22;

}  // namespace

// ---- model ---------------------------------------------------------------------------------------

const std::array<CMRecentChar, CharacterMapModel::kRecentCount>& CharacterMapModel::DefaultRecentChars()
{
    static const std::array<CMRecentChar, kRecentCount> defaults = [] {
        std::array<CMRecentChar, kRecentCount> list;
        const std::pair<std::uint8_t, std::int16_t> rows[] = {{161, 21}, {129, 21}, {165, 21}, {225, 21},
                                                              {68, 23},  {97, 23},  {98, 23},  {177, 21}};
        for (int j = 0; j < kRecentCount; ++j) {
            list[static_cast<std::size_t>(j)].character = rows[j].first;
            list[static_cast<std::size_t>(j)].font = rows[j].second;
        }
        return list;
    }();
    return defaults;
}

std::string CharacterMapModel::RecentSection(int entry)
{
    return std::string("ToolBars:Character Map:Application") + ":Recent Character " + std::to_string(entry);
}

CharacterMapModel::CharacterMapModel()
    : NativePaletteModel("CharacterMapMac", kCharacterMapPaletteID, "ToolBars:Character Map:Application")
{
    LoadDefaultRecentChars();
}

void CharacterMapModel::CreateNativeToolbarController()
{
    if (!m_controller)
        m_controller = std::make_unique<CharacterMapToolbarMac>(this);
}

// Each entry falls back by itself: a missing character code takes the default code, and a missing
// or empty font name takes the default font, so a partly filled preference store still gives a
// full list.
void CharacterMapModel::LoadDefaultRecentChars()
{
    m_recent.assign(kRecentCount, CMRecentChar{});
    for (int j = 0; j < kRecentCount; ++j) {
        const CMRecentChar& fallback = DefaultRecentChars()[static_cast<std::size_t>(j)];
        const std::string section = RecentSection(j);
        CMRecentChar& entry = m_recent[static_cast<std::size_t>(j)];
        entry.character =
            static_cast<std::uint8_t>(ReadPrefLong("Character", fallback.character, section.c_str()) & 0xFF);
        const std::string name = ReadPrefString("Font", "", section.c_str());
        entry.font = name.empty() ? fallback.font : Font_WideNameToID(Utf16(name), 0);
    }
}

bool CharacterMapModel::IsEnabled() const
{
    return FrontCaptionBeingEdited() != nullptr && ZvServices::Tools()->GetCurrentTool() != kSequenceTool;
}

// Sets the font first and types second, so that the new character takes the font. The return value
// is the font found before the change, for a caller that wants to put it back; -1 stands for no
// document, no caption or no known font.
std::int16_t CharacterMapModel::TypeInFont(unsigned char character, std::int16_t font)
{
    Document* document = FrontPaletteDocument();
    ZVText* caption = FrontCaptionBeingEdited();
    if (!document || !caption)
        return -1;
    const std::shared_ptr<ZvSelection> selection = ZvServices::Model()->MakeSpecificObject(*caption);
    const ZvStatusStyle& status = document->StatusStyle(true);
    // The styles are validated before Fonts() is read, and both come before SetTitle, which would
    // otherwise replace the font to be remembered.
    status.ValidateAllStyles();
    std::int16_t previous = -1;
    // The set is ordered, so with several fonts in the style the lowest ID is taken: 20 and 21
    // give 20.
    if (const std::set<std::int16_t>* fonts = status.Fonts(); fonts && !fonts->empty())
        previous = *fonts->begin();
    // Mode 1 is the font alone.
    SetTitle(*selection, 1, font, 0, 0, ZVColor(kColorMethodNone), true);
    TypeIntoCaption(*document, character);
    return previous;
}

void CharacterMapModel::HandleCharacterInFont(long character, short font)
{
    if (FrontCaptionBeingEdited()) {
        const auto code = static_cast<std::uint8_t>(character & 0xFF);
        const std::int16_t previous = TypeInFont(code, font);
        if (previous >= 0)
            if (const std::shared_ptr<ZvSelection> selection =
                    ZvServices::Model()->MakeSpecificObject(*FrontCaptionBeingEdited()))
                SetTitle(*selection, 1, previous, 0, 0, ZVColor(kColorMethodNone), true);
        CMRecentChar used;
        used.character = code;
        used.font = font;
        // The length of the list stays the same: the character's old entry is erased, or the last
        // one when the character is new, before the insertion at the front. In a list starting A B
        // C, using C gives C A B, while a new X goes before A and the last entry drops out.
        auto found = std::find(m_recent.begin(), m_recent.end(), used);
        if (found == m_recent.end())
            found = m_recent.begin() + (kRecentCount - 1);
        m_recent.erase(found);
        m_recent.insert(m_recent.begin(), used);
        SaveRecentChars();
    }
    SyncController();
}

// The index is checked because it comes from a button tag. The list is neither reordered nor saved
// here, so the recent buttons keep their places.
void CharacterMapModel::HandleRecentCharacter(long index)
{
    if (index >= 0 && index < kRecentCount && FrontCaptionBeingEdited()) {
        const CMRecentChar& entry = m_recent[static_cast<std::size_t>(index)];
        TypeInFont(entry.character, entry.font);
    }
    SyncController();
}

// Writes the whole list, since moving one entry to the front shifts others. The font goes out as a
// name, which LoadDefaultRecentChars turns back into an ID.
void CharacterMapModel::SaveRecentChars() const
{
    for (int j = 0; j < kRecentCount; ++j) {
        const std::string section = RecentSection(j);
        const CMRecentChar& entry = m_recent[static_cast<std::size_t>(j)];
        WritePref("Character", static_cast<std::int32_t>(entry.character), section.c_str());
        WritePref("Font", Font_IDToName(entry.font), section.c_str());
    }
}

void CharacterMapModel::SyncController()
{
    if (auto* controller = static_cast<CharacterMapToolbarMac*>(GetController()))
        controller->SyncInterface();
}

// ---- controller ----------------------------------------------------------------------------------

CharacterMapToolbarMac::CharacterMapToolbarMac(CharacterMapModel* model)
    : PaletteController(model)
    , m_model(model)
{
}

void CharacterMapToolbarMac::AwakeFromNib()
{
    m_fontMenu.clear();
    for (const std::int16_t font : {std::int16_t{21}, std::int16_t{20}, std::int16_t{23}})
        if (const std::string name = Font_IDToName(font); !name.empty())
            m_fontMenu.emplace_back(font, name);
    // ID 0 marks the separator: it is drawn as "-", and a choice of 0 changes nothing.
    m_fontMenu.emplace_back(0, "");
    if (const std::uint32_t source = ToolbarContext::StatusBroadcaster::SGetDataSourceFromTag("availableFonts"))
        for (const ToolbarContext::DynamicCommandDefinition& entry :
             ToolbarContext::StatusBroadcaster::SGetSourcedStringArray(source))
            if (const FontID font = Font_NameToID(entry.text); font != -1)
                m_fontMenu.emplace_back(static_cast<std::int16_t>(font), entry.text);
    // The menu starts at Symbol each time the window is made.
    m_selectedFont = 23;

    // The font pop-up: the menu opens under the button; the chosen item's font becomes current.
    PaletteControl menu;
    menu.tag = kFontMenuTag;
    menu.frame = {6, 6, 26, 200};
    menu.action = [this](PaletteControl& button) {
        compat::MenuRef popup = nullptr;
        if (compat::CreateNewMenu(kFontMenuID, 0, popup) != compat::noErr || !popup)
            return;
        compat::MenuItemIndex current = 1;
        for (const auto& [font, name] : m_fontMenu) {
            compat::MenuItemIndex index = 0;
            // The font ID travels as the item's command, so the choice is mapped back without
            // counting items or allowing for the separator.
            compat::AppendMenuItemText(popup, font == 0 ? "-" : name, 0, static_cast<compat::MenuCommand>(font),
                                       &index);
            if (font == m_selectedFont)
                current = index;
        }
        // The button frame is relative to the window's content while the menu is placed on the
        // screen, so the content origin is added.
        const compat::Rect content = Window() ? Window()->Bounds(compat::WindowRegion::Content) : compat::Rect{};
        const std::uint32_t choice =
            compat::PopUpMenuSelect(popup, static_cast<std::int16_t>(content.top + button.frame.top),
                                    static_cast<std::int16_t>(content.left + button.frame.left), current);
        // The low word of the choice is the item number, 0 when the menu was dismissed; font then
        // stays 0 and the current font is kept. The command has to be read before the menu is
        // released.
        compat::MenuCommand font = 0;
        if ((choice & 0xFFFF) != 0)
            compat::GetMenuItemCommandID(popup, static_cast<compat::MenuItemIndex>(choice & 0xFFFF), font);
        compat::ReleaseMenu(popup);
        if (font != 0)
            ChangeFont(static_cast<std::int16_t>(font));
    };
    m_controls.push_back(menu);
    // Characters 32 to 255: 14 rows of 16.
    for (int code = 32; code < 256; ++code) {
        const int index = code - 32;
        PaletteControl button;
        button.tag = code;
        // Code 65 has index 33, so row 2 and column 1: top 34 + 2 * 22 = 78, left 6 + 22 = 28,
        // bottom 99 and right 49. Ending one short of the cell leaves a gap between buttons.
        const int top = 34 + (index / kCharacterColumns) * kCell;
        const int left = 6 + (index % kCharacterColumns) * kCell;
        button.frame = {static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                        static_cast<std::int16_t>(top + kCell - 1), static_cast<std::int16_t>(left + kCell - 1)};
        button.action = [this](PaletteControl& sender) { HitCharacter(sender.tag); };
        m_controls.push_back(button);
    }
    for (int entry = 0; entry < CharacterMapModel::kRecentCount; ++entry) {
        PaletteControl button;
        // Entry 0 gets tag -1, entry 1 gets -2. The extra one avoids 0, which has no sign to tell
        // it from a character code.
        button.tag = -(entry + 1);
        const int left = 6 + entry * 34;
        button.frame = {344, static_cast<std::int16_t>(left), 374, static_cast<std::int16_t>(left + 32)};
        button.action = [this](PaletteControl& sender) { HitRecentCharacter(sender.tag); };
        m_controls.push_back(button);
    }
    SyncInterface();
}

void CharacterMapToolbarMac::ChangeFont(std::int16_t font)
{
    m_selectedFont = font;
    SyncInterface();
}

void CharacterMapToolbarMac::HitCharacter(int tag)
{
    if (tag > 0 && tag % 256 > 0)
        m_model->HandleCharacterInFont(tag % 256, m_selectedFont);
}

// Undoes the tag made in AwakeFromNib: -1 is entry 0, -3 is entry 2.
void CharacterMapToolbarMac::HitRecentCharacter(int tag)
{
    if (tag < 0)
        m_model->HandleRecentCharacter(-tag - 1);
}

// Compares with the state stored by the last SyncInterface, so the buttons are redone when that
// state flips and not at each tick.
void CharacterMapToolbarMac::UpdateTicks()
{
    if (m_lastEnabledState != m_model->IsEnabled())
        SyncInterface();
}

void CharacterMapToolbarMac::SyncInterface()
{
    m_lastEnabledState = m_model->IsEnabled();
    const std::int16_t f = m_selectedFont;
    const compat::TextEncoding encoding = GetEncodingFromQuickDrawFontID(f);
    // The characters are shown converted to Unicode: a font with its own symbol encoding is
    // drawn with a Unicode face that has those characters.
    const auto drawingFamily = [](std::int16_t font) {
        return GetEncodingFromQuickDrawFontID(font) == compat::kTextEncodingMacSymbol ? std::string("Sans")
                                                                                      : Font_IDToName(font);
    };
    const std::string family = drawingFamily(f);
    for (PaletteControl& control : m_controls) {
        int entry = -1;
        std::string byte;
        // Handled before the tag ranges, so the pop-up button gets neither a character nor an
        // enabled state: this loop does not disable it when no caption is open.
        if (control.tag == kFontMenuTag) {
            control.title = Font_IDToName(f);
            continue;
        }
        if (control.tag >= 1) {
            byte.assign(1, static_cast<char>(control.tag & 0xFF));
            control.fontFamily = family;
            control.fontSize = 14;
        } else if (control.tag <= -1 && control.tag >= -CharacterMapModel::kRecentCount) {
            entry = -control.tag - 1;
            const CMRecentChar& recent = m_model->RecentChars()[static_cast<std::size_t>(entry)];
            byte.assign(1, static_cast<char>(recent.character));
            control.fontFamily = drawingFamily(recent.font);
            control.fontSize = 20;
        } else {
            continue;
        }
        // The recent characters are read in the encoding of the font chosen in the menu, as
        // the character buttons are.
        const std::optional<std::u16string> text = ConvertUsingQuickDrawEncoding(byte, encoding);
        std::string title;
        // A button stays blank and disabled unless its byte converts to text that is portable and
        // free of control characters; the caption state alone does not enable it.
        bool usable = false;
        if (text && !text->empty()) {
            compat::CFRef<compat::CFStringRef> string(compat::CFStringCreateWithCharacters(*text));
            usable = string && IsStringPortableBetweenPlatforms(string.get()) &&
                !DoesStringHaveNonWhitespaceControlCharacters(string.get());
            if (usable)
                title = Utf8(*text);
        }
        control.title = title;
        control.enabled = m_lastEnabledState && usable;
    }
    if (Window())
        Redraw();
}

}  // namespace palettes
