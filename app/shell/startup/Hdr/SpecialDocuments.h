#pragma once
// Special documents: templates and stationery opened by name from the user's folders before the
// bundle's copies, and the open-or-bring-forward road they and the menus of files share.

#include "CommandStash.h"

#include <cstdint>
#include <memory>
#include <string>

class AuxData;
class CwFile;
class Document;

// Brings forward the document already open for the file (making a hidden one a document window),
// else opens the file shown with its type; a status.
std::int16_t OpenSpecialFile(Document* document, CwFile& file);
// Opens the named template (the user's templates folder, then the bundle's): 'ZVTT', or 'sVTT'
// for stationery of the exchange format; -43 when there is none.
std::int16_t OpenSpecialFileTemplate(const std::u16string& name);
// "New Templates.zws".
CommandStatus CreateANewTemplateDocument();
inline constexpr CommandNumber kNewTemplateDocumentCommand = 29;
// Whether a menu item's data names a document: a non-empty "OpenFileDefinition" and its location
// "templates" or "stationery".
bool IsAValidSpecialFileToOpen(const std::shared_ptr<AuxData>& data);
// Opens the template or stationery that the command's data names; failures are the open road's.
void OpenSpecialDocument(CommandNumber number);
// Command 29 "newTemplateDocument" and the handler factory "openSpecialDocumentHandler" of the
// GUI description's special-document items.
void RegisterSpecialDocumentCommands();
