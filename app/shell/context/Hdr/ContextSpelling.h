#pragma once
// Spelling suggestions in the context menu of the text being edited.

#include "CommandStash.h"

#include <optional>
#include <string>
#include <vector>

class Ter;
class ZvSelection;

namespace contextmenu {

// Offsets into the editor's text: the word under the context click and the spaces after it.
struct WordRange {
    int start = 0;
    int end = 0;
};
std::optional<WordRange> WordUnderContextClick(const Ter& ter);
// The system spell checker's suggestions, in its order.
std::vector<std::string> SuggestionsFor(const std::string& word);
// Rebuilds the suggestion commands for the word under the click.
void UpdateSuggestedSpellingsArray(Ter* ter);
// Replaces the word under the click with the command's suggestion, in the style of its first
// character, as one undo step.
void SpellingMenu(const ZvSelection& selection, CommandNumber command);

}  // namespace contextmenu
