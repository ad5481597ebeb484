/*
 * Opens template and stationery files for editing, either from a toolbar command that carries a
 * file definition or from the New Templates command. The definition's content is the file name and
 * its location property picks the folder to search. Both kinds end in OpenSpecialFile, which
 * brings an already open document forward instead of opening it twice. Template files have their
 * type settled before that call, since the type is passed on to the open.
 */
#include "SpecialDocuments.h"

#include "CwDocument.h"
#include "CwFile.h"
#include "CwPortBase.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "DocumentWindowLife.h"
#include "FileNameText.h"
#include "GuiCommands.h"
#include "GuiXml.h"
#include "SpecialFolders.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"

namespace {

constexpr FinderFileType kTemplateType = compat::FourCC("ZVTT");
constexpr FinderFileType kStationeryType = compat::FourCC("sVTS");
constexpr FinderFileType kTemplateStationeryType = compat::FourCC("sVTT");

EnableStatus EnableIfEditingTemplatesAvailable(EnableVisitor*) { return kEnabled; }
EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

constexpr const char* kDefinition = "OpenFileDefinition";
constexpr const char* kLocation = "OpenFileDefinition.location";

// The match is exact and case-sensitive, and OpenSpecialDocument relies on it: what is not
// "templates" there must be "stationery".
bool IsKnownLocation(const std::string& location) { return location == "templates" || location == "stationery"; }

}  // namespace

// Has three outcomes. A document with a visible window is just selected; one that is open without
// such a window is first turned into a normal document window; a file that is not open goes
// through App_OpenDocument.
std::int16_t OpenSpecialFile(Document*, CwFile& file)
{
    if (Document* open = FileToDocument(file)) {
        CwPortBase* port = open->GetPort();
        // A missing port, the invisible kind and kind 0 all count as having no window to show.
        if (port && port->GetKind() != kInvisibleDocumentKind && port->GetKind() != 0) {
            open->SelectWindow();
            return 0;
        }
        const std::int16_t status = ChangeDocWindowKind(open, kDocumentWindowKind);
        open->SelectWindow();
        return status;
    }
    Document* opened = nullptr;
    return ZvServices::View()->App_OpenDocument(&opened, &file, 0, file.type);
}

// Returns fnfErr when the lookup finds nothing or the reference it finds no longer exists on disk.
std::int16_t OpenSpecialFileTemplate(const std::u16string& name)
{
    const std::shared_ptr<FileReference> found = FindTemplateFileWide(name);
    if (!found || !found->ActuallyExists())
        return compat::fnfErr;
    CwFile file(found);
    // The disk's type, else the name's; an unknown one keeps the template type.
    file.type = kTemplateType;
    // A failed read and a type of 0 both count as unknown.
    if (FinderFileType onDisk = 0; file.GetFileTypeFromDisk(&onDisk) == 0 && onDisk != 0)
        file.type = onDisk;
    // Stationery reached by the template road is opened as template stationery: a disk type of
    // sVTS is passed on as sVTT.
    if (file.type == kStationeryType)
        file.type = kTemplateStationeryType;
    return OpenSpecialFile(nullptr, file);
}

// Uses the same lookup as the toolbar commands, so a second call while the file is open selects
// its window.
CommandStatus CreateANewTemplateDocument() { return OpenSpecialFileTemplate(u"New Templates.zws"); }

bool IsAValidSpecialFileToOpen(const std::shared_ptr<AuxData>& data)
{
    if (!data)
        return false;
    const std::optional<std::string> name = data->GetContent(kDefinition);
    return name && !name->empty() && IsKnownLocation(data->GetProperty(kLocation, {}));
}

// Repeats the checks of IsAValidSpecialFileToOpen, because it fetches the data anew by command
// number. It has no status to return, so unusable data ends it silently.
void OpenSpecialDocument(CommandNumber number)
{
    const std::shared_ptr<AuxData> data = ToolbarContext::Command::SGetAuxDataForCommand(number);
    if (!data)
        return;
    const std::string location = data->GetProperty(kLocation, {});
    if (!IsKnownLocation(location))
        return;
    const std::optional<std::string> content = data->GetContent(kDefinition);
    if (!content || content->empty())
        return;
    // The definition stores the name as bytes, while both lookups take UTF-16.
    const std::u16string name = FileTextFromBytes(*content);
    // The open road reports its own failures.
    if (location == "templates") {
        static_cast<void>(OpenSpecialFileTemplate(name));
        return;
    }
    const std::shared_ptr<FileReference> found = FindStationeryFileWide(name);
    if (!found || !found->ActuallyExists())
        return;
    CwFile file(found);
    static_cast<void>(OpenSpecialFile(nullptr, file));
}

void RegisterSpecialDocumentCommands()
{
    CommandStash& stash = CommandStash::Instance();
    stash.Add(EnableAlways);
    // The factory ties the handler name to the function that runs, the one that enables and the
    // one that judges the data.
    new CommandHandlerFactory<VoidCommandHandlerCmd>("openSpecialDocumentHandler", OpenSpecialDocument, EnableAlways,
                                                     nullptr, IsAValidSpecialFileToOpen);
    stash.Add(EnableIfEditingTemplatesAvailable);
    stash.Add(kNewTemplateDocumentCommand, "newTemplateDocument",
              new OSErrCommandHandlerVoid(kNewTemplateDocumentCommand, "newTemplateDocument",
                                          CreateANewTemplateDocument, EnableIfEditingTemplatesAvailable, nullptr));
}
