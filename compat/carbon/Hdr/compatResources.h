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
//     <resource type="Abcd" id="1"><hex>01 02 0A</hex></resource>
//   </resources>
//
// Texts are UTF-8 and stored as UTF-8 bytes. 'STR ' is a length byte and the text; 'STR#' a
// 16-bit count in host order and the length-prefixed strings; 'DLOG' the classic template
// (DialogTemplate below); <hex> gives any type's bytes. Types whose layout is not listed here are
// documented by the code that reads them.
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

// The bytes of one resource file: type -> id -> bytes.
class ResourceMap {
public:
    // False, changing nothing, when (type, id) is already there.
    bool Add(ResType type, std::int16_t id, std::string bytes);
    const std::string* Find(ResType type, std::int16_t id) const;
    std::size_t Count() const;

private:
    std::map<ResType, std::map<std::int16_t, std::string>> m_resources;
};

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
// Closes the file and frees its resource handles; the next file down the chain becomes current
// when it was the current one. ResError resFNotFound for an unknown number.
void CloseResFile(std::int16_t refNum);
std::int16_t CurResFile();
// ResError resFNotFound, and nothing changes, for a number that is not open.
void UseResFile(std::int16_t refNum);

Handle GetResource(ResType type, std::int16_t id);
Handle Get1Resource(ResType type, std::int16_t id);
// Frees the resource's handle; the next look-up makes a new one.
void ReleaseResource(Handle resource);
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

} // namespace compat
