#pragma once
// Writing a selection as a file of a chosen type, and EPS output: the header comments, the
// bounding box and the drawing through the PostScript stream sink; documents cut into parts at
// the page's splitters.

#include "FinderFileType.h"

#include "ZVXTextEOL.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class CwFile;
class Document;
class ZvSelection;

inline constexpr FinderFileType kTypeEPSF = 0x45505346;  // 'EPSF'
inline constexpr FinderFileType kTypeEPSI = 0x45505349;  // 'EPSI'
inline constexpr FinderFileType kTypeEPSP = 0x45505350;  // 'EPSP'
inline constexpr FinderFileType kTypeEPST = 0x45505354;  // 'EPST'
inline constexpr FinderFileType kTypeTEXT = 0x54455854;  // 'TEXT'

bool IsEPSType(FinderFileType type);

// The line end of text files: the preference "textFileEOL", a line feed for any other value.
EOLIndex TextEOL();

// The EPS text of the selection to out: header items of list 262, the fonts used, the bounding
// box in whole points, then the drawing. -128 when a font has no PostScript name and the user
// was told; a failed drawing writes nothing and returns its status.
std::int16_t SaveEPSFStream(const ZvSelection& selection, std::ostream* out, FinderFileType type, bool noBackground,
                            bool silent);

// The one road by which a selection is written to a file of a chosen type: native documents,
// EPS, text formats, PDF and the rest; safe save, companions, Base64 and the document's
// bookkeeping. warn 1 checks the chemistry first; copy true leaves the document's current file,
// saved type and modified state as they were.
std::int16_t SaveSpecifiedType(const ZvSelection& selection, FinderFileType type, CwFile* file, int warn, double r1,
                               double r2, bool copy);

// After a save that is not a copy: the file becomes the document's current file, its auto-save
// copy is deleted and forgotten, and the type is its saved type.
void AdoptSavedFile(Document& document, const CwFile& file, FinderFileType type);

// Standard Base64 in lines of 72 characters, each ended by CR LF.
std::string Base64Lines(const std::string& bytes);

// The name of part k of a split EPS file: the name up to its last ".", k in at least two digits,
// then the rest; a name without "." ends with the number.
std::string EPSPartFileName(const std::string& name, int k);

// The bounding box in whole points of an output rectangle in document units: left, top, right,
// bottom rounded outwards.
qk::RectTemplate<long> EPSBoundingBox(const qk::RectTemplate<double>& rect);
