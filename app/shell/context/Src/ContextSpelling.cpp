// Spelling suggestions for the word under the click in the text being edited: each suggestion is
// a command made for this menu, published to the "suggestedSpellings" source.

#include "ContextSpelling.h"
#include "ContextMenus.h"

#include "AttributedString.h"
#include "CommandStash.h"
#include "CwDocument.h"
#include "Document.h"
#include "MenuUtilities.h"
#include "Page.h"
#include "PlatformGlue.h"
#include "Ter.h"
#include "TerMac.h"
#include "UndoTitleText.h"
#include "ZVText.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "compatCFBase.h"

#include <vector>

namespace contextmenu {

namespace {

constexpr std::int32_t kSpellingUndoLabelTyping = 210;
constexpr const char* kSpellingSource = "suggestedSpellings";

// Command numbers handed out for the last menu. UpdateSuggestedSpellingsArray adds one for each
// entry it publishes, and CleanSuggestions needs the same list to withdraw them before the next
// menu.
std::vector<CommandNumber> sSuggestionCommands;

// Needs no test of its own: entries are published only after the word and selection have been
// checked, and SpellingMenu checks both again when one is chosen.
EnableStatus EnableAlwaysForSpelling(EnableVisitor*) { return kEnabled; }

int SpellingSource() { return ZvServices::GuiModel()->SGetDataSourceFromTag(kSpellingSource); }

// The suggestions of the last menu go; their entries stay with command 0, so menus show none.
void CleanSuggestions()
{
    // With nothing published since the last cleaning, the source is left untouched.
    if (sSuggestionCommands.empty())
        return;
    std::vector<ToolbarContext::DynamicCommandDefinition> cleaned;
    for (const CommandNumber command : sSuggestionCommands) {
        // The text stored for the command is read before its stash entry is removed, and is
        // published again under command 0. A command without stored text gives an empty entry.
        cleaned.push_back({0, ZvServices::GuiModel()->SGetAuxDataProperty(command, "").value_or(""), {}});
        CommandStash::Instance().Remove(command);
    }
    sSuggestionCommands.clear();
    ZvServices::GuiModel()->SSetSourcedStringArray(SpellingSource(), cleaned, true);
}

}  // namespace

// Turns the click into a pixel, the pixel into a row and column, and the word found there into
// absolute text offsets. The range is half open: start 10 and end 14 cover offsets 10 to 13. An
// empty range counts as no word, so callers that get a value can rely on end being greater than
// start.
std::optional<WordRange> WordUnderContextClick(const Ter& ter)
{
    const Page* page = GetContextMenuPage();
    const ZVText* text = ter.GetZVText();
    if (page == nullptr || text == nullptr)
        return std::nullopt;
    // The text's own scale wins over the page's. With neither, the click coordinates are used as
    // pixels with their fractions cut off, so 12.7 becomes 12.
    const DocScale* scale = text->GetScale() != nullptr ? text->GetScale() : page->GetScale();
    const qk::PointTemplate3D<double>& click = *GetContextClickPoint();
    qk::PointTemplate3D<long> pixel{static_cast<long>(click.x), static_cast<long>(click.y), 0};
    if (scale != nullptr)
        pixel = {scale->InternToCurXCoord(click.x), scale->InternToCurYCoord(click.y), 0};
    const TerPos position = ter.ComputeMousePos(pixel);
    // Both columns are combined with the clicked row, so the range starts and ends in that row.
    const auto [first, past] = ter.FindWord(position);
    WordRange range{ter.RowColToAbs(TerPos(position.row, first)), ter.RowColToAbs(TerPos(position.row, past))};
    if (range.end <= range.start)
        return std::nullopt;
    return range;
}

namespace {

// The editor's selection is empty or exactly the word.
bool SelectionAllows(Ter& ter, const WordRange& word)
{
    // Any other selection is refused, because SpellingMenu sets the selection to the word and
    // would discard what the user had selected.
    return !ter.IsTextSelected() || (ter.GetSelStart() == word.start && ter.GetSelEnd() == word.end);
}

std::u16string ToUtf16(const std::wstring& text, const WordRange& word)
{
    std::u16string chars;
    // The second test clips a range that runs past the text, which gives a shorter string instead
    // of a read beyond the end.
    for (int i = word.start; i < word.end && i < static_cast<int>(text.size()); ++i)
        chars += static_cast<char16_t>(text[static_cast<std::size_t>(i)]);
    return chars;
}

std::string Utf8(const std::u16string& chars)
{
    std::string out;
    for (const char16_t c : chars) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes hold up to 11 bits. For U+00E9 the upper part is 3 and the lower six bits
            // are 0x29, giving 0xC3 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

// A null answer from the spelling service gives an empty list, which callers treat as nothing to
// offer. The guesses are copied into std::string while the array is still held, so the result does
// not depend on its lifetime.
std::vector<std::string> SuggestionsFor(const std::string& word)
{
    std::vector<std::string> suggestions;
    const compat::CFRef<compat::CFStringRef> string = compat::CFStringFromUTF8(word);
    const compat::CFRef<compat::CFArrayRef> guesses(GetAlternativeSpellingsForWord(string.get()));
    if (!guesses)
        return suggestions;
    for (compat::CFIndex i = 0; i < compat::CFArrayGetCount(guesses.get()); ++i)
        suggestions.push_back(
            compat::CFStringToUTF8(static_cast<compat::CFStringRef>(compat::CFArrayGetValueAtIndex(guesses.get(), i))));
    return suggestions;
}

void UpdateSuggestedSpellingsArray(Ter* ter)
{
    // Cleaning comes before the checks, so that each early return below leaves no suggestion from
    // an earlier menu on offer.
    CleanSuggestions();
    if (ter == nullptr || GetContextMenuPage() == nullptr || ter->GetZVText() == nullptr)
        return;
    const std::optional<WordRange> word = WordUnderContextClick(*ter);
    if (!word || !SelectionAllows(*ter, *word))
        return;
    std::string text = Utf8(ToUtf16(ter->GetText(), *word));
    // The word runs to past its trailing spaces; the checker is asked for the word alone.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    const std::vector<std::string> suggestions = SuggestionsFor(text);
    if (suggestions.empty())
        return;
    std::vector<ToolbarContext::DynamicCommandDefinition> entries;
    for (const std::string& suggestion : suggestions) {
        const CommandNumber command = MenuMgr_AllocateCommandID();
        // The stored text is the link between a command and its suggestion: SpellingMenu gets only
        // the number and reads the text back with it, as does CleanSuggestions.
        ZvServices::GuiModel()->SSetAuxDataForCommand(command, suggestion, {});
        auto* handler = new VoidCommandHandlerWhichobjCmd(command, "", SpellingMenu, EnableAlwaysForSpelling, nullptr);
        handler->SetOwned(true);
        sSuggestionCommands.push_back(command);
        entries.push_back({command, suggestion, {}});
    }
    ZvServices::GuiModel()->SSetSourcedStringArray(SpellingSource(), entries, true);
}

// Finds the word again from the remembered click point instead of keeping the range from when the
// menu was built. If the word or selection no longer qualifies, it returns before changing the
// selection or the text.
void SpellingMenu(const ZvSelection& selection, CommandNumber command)
{
    const std::optional<std::string> suggestion = ZvServices::GuiModel()->SGetAuxDataProperty(command, "");
    Ter* ter = selection.GetTer();
    if (!suggestion || GetContextMenuPage() == nullptr || ter == nullptr || ter->GetZVText() == nullptr)
        return;
    const std::optional<WordRange> word = WordUnderContextClick(*ter);
    if (!word || !SelectionAllows(*ter, *word))
        return;
    const std::wstring all = ter->GetText();
    // The spaces after the word stay after the suggestion.
    std::string trailing;
    // Counts back from the end of the range. For "teh " at offsets 10 to 13, offset 13 is a space
    // and 12 stops the loop, so one space is added and "the " replaces the whole range.
    for (int i = word->end - 1; i >= word->start && (all[static_cast<std::size_t>(i)] == L' '); --i)
        trailing += ' ';
    // The word must be selected first: both the attributes read below and the final replacement
    // work on the current selection.
    ter->SetSelect(word->start, word->end);
    const auto* mac = dynamic_cast<TerMac*>(ter);
    const std::optional<AttributedString> selected =
        mac != nullptr ? mac->GetAttributedStringOfSelection() : std::optional<AttributedString>();
    AttributedString replacement;
    std::u16string chars;
    for (const char c : *suggestion + trailing)
        chars += static_cast<char16_t>(static_cast<unsigned char>(c));
    // The whole replacement takes the attributes of the word's first character, so a word of mixed
    // styles becomes uniform. Default font attributes are used when the editor is not a TerMac or
    // gives no attributes.
    if (selected && selected->AttributesAt(0) != nullptr)
        replacement.Append(chars, *selected->AttributesAt(0));
    else
        replacement.Append(chars, FontAttributes());
    ZVText* text = ter->GetZVText();
    // Undo is set up before the text is replaced. An undo record that already exists is pushed
    // first, and then this change is recorded and labelled. A text without a page or document is
    // still replaced, but without these steps.
    if (Document* document = text->GetPage() != nullptr ? text->GetPage()->GetDocument() : nullptr) {
        if (document->GetUndoRecord() != nullptr)
            document->PushUndoStack();
        text->UndoByObject(std::make_unique<UndoTitleText>(text));
        document->SetUndoLabel(kSpellingUndoLabelTyping);
    }
    ter->ReplaceSelectionWithFormattedData(AttributedStringToRTF(&replacement), true, true, false);
}

}  // namespace contextmenu
