#pragma once
// The page-definition commands of the custom publishing layout: the definition of the whole page
// (every splitter takes it) or of the one section under the last context click, their enabling
// and check marks, and the side file that lists a page's sections beside a saved document.

#include "CommandStash.h"
#include "Splitters.h"

#include <cstdint>
#include <string>
#include <vector>

class Document;
class Page;

inline constexpr CommandNumber kPageDefinitionFirstCommand = 913;  // "Center"; 922 "User Defined"
inline constexpr CommandNumber kIndividualDefinitionUserDefined = 1024;
inline constexpr CommandNumber kVoskAvailableDummy = 1025;

// The definition a command sets: 913..922 and 923..927, 1024; kPageDefinitionUndefined for none.
PageDefinition DefinitionOfCommand(CommandNumber command);

void PageDefinitionMenu(Document* document, CommandNumber command);
void IndividualDefinitionMenu(Document* document, CommandNumber command);

EnableStatus EnableIfDocumentOpenAndSplitterAvailable(EnableVisitor* visitor);
SelectionResult SelectIfCurrentPageUsesGivenDefinition(EnableVisitor* visitor, CommandNumber command,
                                                       EnableStatus status);
SelectionResult SelectIfShowingReactionIndividualViewOnly(EnableVisitor* visitor, CommandNumber command,
                                                          EnableStatus status);

// The index of the last splitter at or above the height, or -1 when every one lies below it.
int SectionAt(const std::vector<Splitter>& splitters, double y);

// The side file's text: the tab count (or that it is not available with two splitters or more),
// a rule, an empty line, then one "Section <n>\t<definition>" line per splitter.
std::string VoskSideFileText(Page& page);
// The side file's name: the document's name without its last extension, plus ".txt".
std::string VoskSideFileName(const std::string& documentName);

void RegisterPageDefinitionCommands();
