#pragma once
// The generic-query file of the atom menus: lines of labels, "#" comments, and "-title" lines
// that start a submenu.

#include "CommandStash.h"

#include <string>
#include <vector>

class ZvSelection;

namespace contextmenu {

struct GenericQueryEntry {
    std::string title;  // the menu text: the whole line, or a submenu's title
    std::string nickname;  // the line for an item; empty for a submenu
    CommandNumber command = 0;
    std::vector<GenericQueryEntry> items;  // a submenu's items
};

// Items before the first submenu line are top-level; LF and CR end lines.
std::vector<GenericQueryEntry> ParseGenericQueries(std::string text);
// The label part of an item line: up to its first tab.
std::string NicknameOfLine(const std::string& line);
// Registers a command per item and publishes the list to the "genericQueries" source.
void PublishGenericQueries(std::vector<GenericQueryEntry>& entries);
// Labels every atom of the selection with the nickname; a ";" in it starts a superscript run.
void RelabelAsGeneric(const ZvSelection& selection, std::string nickname);
// The next SetContextGenericsMenu reads the file again.
void ForgetGenericQueriesForTesting();

}  // namespace contextmenu
