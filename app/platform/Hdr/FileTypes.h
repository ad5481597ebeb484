// The vocabulary of file formats: four-character type codes, the table of known extensions with
// their types and dialog filter groups, the MIME maps, and what the open and save roads ask
// about a type.
#pragma once

#include <cstdint>
#include <string>

// A four-character code naming a file format, the first character in the most significant
// byte, short names padded with blanks ('PDF '); 0 means none.
using FinderFileType = std::uint32_t;

// One row of the table of known file types.
struct ExtensionTypeFilterEntry {
    const char* extension;  // lower case, without the dot; null in the end row
    FinderFileType fileType;  // the type a file with this extension is taken to be
    std::int32_t filter;  // the format group of the open and save dialogs; 0 none
    FinderFileType formatType;  // the format the extension stands for; 0 only in the wildcard row
};

// 51 rows and the end row. For an extension in several rows the last one wins; for a type, the
// first row that names it as file type or format type.
extern const ExtensionTypeFilterEntry lKnownFileTypes[52];

// The table row of a file name or bare extension (the text after the last ".", or all of it
// without one, lower-cased), or of a type code.
class ExtensionMap {
public:
    // Unknown: `extension` is the lower-cased extension looked up, the rest 0.
    explicit ExtensionMap(const std::string& nameOrExtension);
    // Unknown: `extension` empty, `fileType` the type asked for, the rest 0.
    explicit ExtensionMap(FinderFileType type);
    virtual ~ExtensionMap() = default;

    std::string extension;
    FinderFileType fileType = 0;
    std::int32_t filter = 0;
    FinderFileType formatType = 0;
};

// A text of exactly four bytes is the code it spells; any other is looked up (case-sensitive,
// whole); 0 when unknown.
FinderFileType MimeTypeToFinderFileType(const std::string& mimeType);
// The MIME type of the code, "" when it has none.
std::string FinderFileTypeToMimeType(FinderFileType type);

// Types that keep the whole document ('PDF ' while the preference embedMetadataInPDFs is on; the
// preference is asked only for 'PDF ').
bool IsNativeFileType(FinderFileType type);
// Types the program can open again.
bool IsReopenableFileType(FinderFileType type);
// Types whose document keeps its file, so Save writes back in place.
bool IsResavableFileType(FinderFileType type);
// Types whose structures carry their own coordinates.
bool IsFileTypeWithCoordinates(FinderFileType type);
// No metafiles on this platform: always false.
bool IsMetafileType(FinderFileType type);
// SVG export is not available here: always false.
bool IsSVGSavingAvailable();
