// Resources: typed, numbered byte blocks looked up through a chain of open resource files.
//
// The chain runs from the file opened last to the application's file, which stays at its end.
// GetResource searches from the current file down the chain; Get1Resource searches only the
// current file. A found resource comes as a handle marked as a resource; it belongs to its file
// (callers do not dispose of it) and is the same handle on every look-up until ReleaseResource.
//
// The application's file is data/share/tolvarine/Resources.xml, read at start-up:
//
//   <resources>
//     <resource type="STR " id="128"><string>Text</string></resource>
//     <resource type="STR#" id="129"><string>one</string><string>two</string></resource>
//     <resource type="DLOG" id="260" top="40" left="40" bottom="140" right="340" procID="5"
//               visible="1" goAway="1" refCon="0" itemsID="260" title="Title"/>
//     <resource type="DITL" id="260">
//       <item kind="push" top="70" left="230" bottom="90" right="290" title="OK"/>
//       <item kind="etxt" top="10" left="10" bottom="26" right="80" title="12" visible="1" active="1"/>
//     </resource>
//     <resource type="Abcd" id="1"><hex>01 02 0A</hex></resource>
//   </resources>
//
// Texts are UTF-8 and stored as UTF-8 bytes. 'STR ' is a length byte and the text; 'STR#' a
// 16-bit count in host order and the length-prefixed strings; 'DLOG' the classic template
// (DialogTemplate below); 'DITL' the item list (DialogItemTemplate below); <hex> gives any
// type's bytes. Types whose layout is not listed here are documented by the code that reads them.
//
// A document's own resources (what a file's resource fork held) live in a binary resource file
// beside it (see EncodeResourceFile), opened with FSOpenResourceFile and changed with
// AddResource, RemoveResource, SetResInfo and ChangedResource; changes reach the file at
// UpdateResFile or CloseResFile.
#pragma once

#include "compatCarbonTypes.h"
#include "compatDataTree.h"
#include "compatHandles.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace compat {

using ResType = FourCharCode;

inline constexpr ResType kStringResType = FourCC("STR ");
inline constexpr ResType kStringListResType = FourCC("STR#");
inline constexpr ResType kDialogTemplateResType = FourCC("DLOG");
inline constexpr ResType kDialogItemListResType = FourCC("DITL");

// Statuses of the resource calls (the file system's are in compatCarbonTypes.h).
inline constexpr OSErr addResFailed = -194;
inline constexpr OSErr rmvResFailed = -196;
inline constexpr OSErr resAttrErr = -198;
inline constexpr OSErr mapReadErr = -199;

// The bytes and names of one resource file: type -> id -> (bytes, name).
class ResourceMap {
public:
    struct Resource {
        std::string bytes;
        std::string name;  // at most 255 bytes
    };
    // False, changing nothing, when (type, id) is already there.
    bool Add(ResType type, std::int16_t id, std::string bytes, std::string name = {});
    // Adds or replaces.
    void Set(ResType type, std::int16_t id, std::string bytes, std::string name);
    bool Remove(ResType type, std::int16_t id);
    const std::string* Find(ResType type, std::int16_t id) const;
    const Resource* FindResource(ResType type, std::int16_t id) const;
    std::size_t Count() const;
    const std::map<ResType, std::map<std::int16_t, Resource>>& All() const { return m_resources; }

private:
    std::map<ResType, std::map<std::int16_t, Resource>> m_resources;
};

// The binary resource file, all numbers most significant byte first:
//   "TVRS"   4 bytes, then the version, 16 bits (1), then the count of resources, 32 bits;
//   each resource: type (4 bytes), id (16 bits, signed), name length (1 byte) and name,
//   data length (32 bits) and data.
// Resources are written in type and id order. Decoding refuses (empty result) a file that is
// shorter or longer than its records, of another magic or version, larger than
// kResourceFileMaxBytes, or that holds a (type, id) twice.
inline constexpr std::uint16_t kResourceFileVersion = 1;
inline constexpr std::size_t kResourceFileMaxBytes = 16 * 1024 * 1024;
std::string EncodeResourceFile(const ResourceMap& resources);
std::optional<ResourceMap> DecodeResourceFile(std::string_view bytes);

// A resource file that cannot be read: the message names the file with its line, or the type
// and id of the resource that is refused.
class ResourceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the XML form above. Throws ResourceFileError for malformed XML (file name and line), an
// unknown element, a type that is not exactly 4 bytes, a missing or out-of-range id, a duplicate
// (type, id), a 'STR ' or list entry over 255 bytes, bad hex, or a 'DLOG' field out of range.
ResourceMap ParseResourceXml(std::string_view xml, const std::string& fileName);
ResourceMap ReadResourceXml(const std::filesystem::path& file);

// Opens a resource file on the chain, makes it current and returns its reference number.
std::int16_t OpenResourceMap(ResourceMap resources);
// Reads <dataTree>/Resources.xml as the application's file (replacing one opened before) and
// makes it current. Throws ResourceFileError.
std::int16_t OpenApplicationResourceFile(const std::filesystem::path& dataTree);
std::int16_t ApplicationResourceFile();
// Opens a binary resource file on the chain and makes it current; -1 with ResError fnfErr (no
// such file), permErr (not readable, or not writable when asked for writing) or mapReadErr (not
// a resource file) otherwise.
std::int16_t FSOpenResourceFile(const std::filesystem::path& file, bool forWriting);
// Makes an empty resource file; dupFNErr when the file exists already, the file system's status
// otherwise.
OSErr FSCreateResourceFile(const std::filesystem::path& file);
// Writes the changes of a file opened for writing (atomically; a new file gets mode 0644 less
// the umask, an existing one keeps its mode). ResError says how it went.
void UpdateResFile(std::int16_t refNum);
// Writes pending changes (as UpdateResFile), then closes the file and frees its resource
// handles; the next file down the chain becomes current when it was the current one. ResError
// resFNotFound for an unknown number.
void CloseResFile(std::int16_t refNum);
std::int16_t CurResFile();
// ResError resFNotFound, and nothing changes, for a number that is not open.
void UseResFile(std::int16_t refNum);

Handle GetResource(ResType type, std::int16_t id);
Handle Get1Resource(ResType type, std::int16_t id);
// Frees the resource's handle; the next look-up makes a new one.
void ReleaseResource(Handle resource);
// Makes the handle a resource of the current file (which must be open for writing: wrPermErr)
// under type, id and name (cut to 255 bytes). addResFailed when the handle is null or already a
// resource, or the file has that (type, id) already.
void AddResource(Handle data, ResType type, std::int16_t id, const std::string& name);
// Takes the resource out of its file (which must be writable); the handle becomes an ordinary
// one that the caller disposes of. rmvResFailed when it is no resource.
void RemoveResource(Handle resource);
// Marks the resource's bytes as changed, so that they are written with its file.
void ChangedResource(Handle resource);
// The resource's id, type and name; resNotFound when the handle is no resource.
void GetResInfo(Handle resource, std::int16_t* id, ResType* type, std::string* name);
// Changes id and name (cut to 255 bytes); resAttrErr when the file is not writable or another
// resource has that id.
void SetResInfo(Handle resource, std::int16_t id, const std::string& name);
// noErr, resNotFound (no such resource), resFNotFound (no such file) or memFullErr: the status of
// the last resource call.
OSErr ResError();

// The strings of 'STR#' bytes: only the complete ones when the count or a length runs past the
// end.
std::vector<std::string> DecodeStringList(std::string_view bytes);
// The index-th string (from 1) of the 'STR#' resource; "" when the list or the entry is missing.
std::string GetIndString(std::int16_t listId, std::int16_t index);

// The classic dialog template: bounds (top, left, bottom, right), proc id, visible, close box,
// ref con, item list id, then the title as a length-prefixed string at offset 20. Numbers in host
// order, like every resource the chain hands over.
struct DialogTemplate {
    Rect bounds;
    std::int16_t procID = 0;
    bool visible = false;
    bool goAway = false;
    std::int32_t refCon = 0;
    std::int16_t itemsID = 0;
    std::string title;
};
std::string EncodeDialogTemplate(const DialogTemplate& dialog);
// Empty when the bytes are too short for the fields or the title.
std::optional<DialogTemplate> DecodeDialogTemplate(std::string_view bytes);

// One item of a dialog's item list: its control kind, rectangle in the window's local
// coordinates, title (the text of texts and edit fields, the entries of a pop-up separated by
// ";"), value, minimum, maximum and the visible and active flags. Kinds are the control
// signatures: 'upan' user pane, 'push' and 'bevl' buttons, 'cbox' check box, 'rdio' radio
// button, 'lbox' list box, 'popb' pop-up button, 'tabs', 'etxt' and 'eutx' edit texts, 'larr'
// little arrows, 'prgb' progress bar, 'sepa' separator, 'dist' disclosure triangle, 'stxt'
// static text, 'pict' picture, 'grpb' group box.
struct DialogItemTemplate {
    FourCharCode kind = 0;
    Rect bounds;
    std::int16_t value = 0;
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    bool visible = true;
    bool active = true;
    std::string title;  // at most 255 bytes
    friend bool operator==(const DialogItemTemplate&, const DialogItemTemplate&) = default;
};
bool IsKnownDialogItemKind(FourCharCode kind);
// The bytes (host order): a 16-bit count, then per item the kind (4 bytes), top, left, bottom,
// right, value, minimum, maximum (16 bits each), a flags byte (1 visible, 2 active) and the title
// as a length-prefixed string.
std::string EncodeDialogItemList(const std::vector<DialogItemTemplate>& items);
// Empty when an item runs past the bytes, bytes are left over, or a kind is unknown.
std::optional<std::vector<DialogItemTemplate>> DecodeDialogItemList(std::string_view bytes);

}  // namespace compat
