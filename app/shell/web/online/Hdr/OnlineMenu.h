// The online menu: entries read from the definitions file among the supporting files become
// run-time commands published on the list source "onlineExtensions"; each runs OnlineMenu, which
// asks for a text and looks it up, sends the selection as a structure, or opens a page. Main
// thread only.
#pragma once

#include "CommandStash.h"
#include "OnlineMenuText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZvSelection;

inline constexpr const char* kOnlineExtensionsTag = "onlineExtensions";
// The string that names the definitions file.
inline constexpr std::int16_t kOnlineMenuFileString = 83;
// The tool bar whose buttons may fire online entries, found by its unique id.
inline constexpr const char* kAddOnToolbarID = "AddOnToolbarID";
// The prefix of the commands' names.
inline constexpr const char* kOnlineCommandPrefix = "online_";

// Messages of the structure checks: two or more reactions, a reaction of several steps, a bond or
// atom cut off from the selection, several fragments.
inline constexpr std::int16_t kTooManyReactionsString = 122;
inline constexpr std::int16_t kMultiStepReactionString = 123;
inline constexpr std::int16_t kCutOffSelectionString = 124;
inline constexpr std::int16_t kManyFragmentsString = 125;
// The message of enciphered headers without a deciphering key.
inline constexpr std::int16_t kNoOnlineKeyString = 126;

// Registers the list source (once; before the GUI context is made).
void InstallOnlineMenuSource();
// Registers the handler factories "onlineHandler" and "selectionToURLHandler" (once).
void RegisterOnlineMenuFactories();
// Frees the commands of the published list, reads the definitions file and publishes the new
// list. Nothing is published when the file cannot be read.
void SetupOnlineMenu();
// The same from the file's text.
void PublishOnlineMenu(const std::string& text);
// The text an entry is shown under: the localized text of a built-in title, else the title.
std::string OnlineMenuDisplayText(const std::string& title);

// The one function behind every online item: 0, -128 (cancelled) or 941 with the stored text.
CommandStatus OnlineMenu(Document* document, CommandNumber number);

// What an item does, from its properties.
enum class OnlineItemKind { kTextLookup, kStructurePost, kPlainLink };
OnlineItemKind ClassifyOnlineItem(const std::string& getStructureURL, const std::string& postData,
                                  const std::string& postHeaders);

// The reactions of the selection, as the reaction service reads them.
int GetNumReactions(const ZvSelection& selection);
// The distinct fragments of the selected atoms.
int GetSelectionFragments(const ZvSelection& selection);
// A selected bond with an end outside the selection, or a selected atom with a bond outside it.
bool HasCutOffObjects(const ZvSelection& selection);
// The selection as binary ZVX in Base64 (empty when it cannot be written).
std::string CopyAsBase64ZVX(const ZvSelection& selection, bool lineBreaks);
// The search kind the dialog starts with: 0 a reaction selected; else from the roles of the
// selected fragments in the page's reactions: 3 a product (or both), 4 only a reactant, 1 none.
int DefaultSearchKind(const ZvSelection& selection, int reactions);

// The search-kind dialog the structure post shows: nib name, kind and proxy address in and out,
// the note; 1 confirmed, 0 cancelled. Tests and the front end may replace it.
using SearchKindDialog =
    std::function<int(const std::string& nib, int& kind, std::string& proxy, const std::string& note)>;
void SetSearchKindDialog(SearchKindDialog dialog);
