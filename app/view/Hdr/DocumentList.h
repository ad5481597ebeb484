#pragma once
// The open documents published to the GUI description: one run-time command per visible, titled
// document ("&1 A" ...), which brings it to the front and is checked while it is the front one.

#include "CommandStash.h"

#include <string>

class Document;
class EnableVisitor;

inline constexpr const char* kOpenDocumentsTag = "openDocuments";

// The list data source of the open documents; the start-up calls it.
void InstallOpenDocumentsSource();
// Republishes the list from scratch (nothing while no GUI description is loaded).
void HandleDocumentListChange();
// The function of every document command: brings the document it names to the front.
void SetFrontDocument(CommandNumber command);
// Checked (2) while the command names the front document.
SelectionResult SelectIfFrontDocument(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
// The document's address in decimal, as the commands name documents.
std::string DocumentRefText(const Document* document);
