#pragma once
// Opening one file on disk into a document: the file is read whole, its type code is corrected
// from its first bytes, pictures go to the picture road and everything else to the typed paste
// road; then the document's file, save type, stationery state, undo stack and recent files are
// settled. Beside it the quick content tests of the open dialog's filter and the spectrum reader
// of the paste road. Main thread only.

#include "FinderFileType.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class CwFile;
class Document;
class Page;

// Files above this size are refused before they are read (the whole file goes into memory).
inline constexpr std::uint64_t kMaxOpenFileSize = std::uint64_t(256) << 20;
// The objects one open or paste may read: each costs about 2 KB once on a page, so a file asking
// for more is refused by its reader before the page pays for it.
inline constexpr long kMaxOpenObjects = 500000;

// The type code the first bytes name (EPS, PDF, JPEG, GIF, PNG, TIFF signatures, first match
// wins); 0 when none matches. Nothing past the end of the bytes is read.
FinderFileType SignatureFileType(std::string_view bytes);
// Text whose first non-blank byte is '>' is a FASTA file.
bool LooksLikeFASTA(std::string_view bytes);
// The kind of FASTA sequence: "DNA" when every letter of the sequence lines is A, C, G, T or N,
// "RNA" for A, C, G, U, N, else "AA1" (case ignored).
std::string FASTAKindOf(std::string_view bytes);

// The first bytes (at most 256) are in one of the program's own formats: the binary exchange
// signature, a legacy document, or XML naming the exchange root.
bool IsZelvaneContent(std::string_view head);
// The first bytes (at most 512) carry the JCAMP-DX label at the start or after a line end.
bool IsJCampContent(std::string_view head);
bool CheckZelvaneByExt(CwFile* file);
bool CheckJCamp(CwFile* file);

// Reads the whole data fork into bytes; a file above the limit (or too large for memory) gives
// 941 with the message of string 531.
std::int16_t ReadFileBuffer(CwFile* file, std::string& bytes, std::uint64_t limit = kMaxOpenFileSize);

// Opens the file into the document (type 0 asks the file name's extension; keepName is revert's
// flag); 0 or a status.
std::int16_t ZVOpenFile(Document* document, CwFile* file, bool keepName, FinderFileType type);

// Reads JCAMP-DX or SPC data from the rest of the stream and pastes up to five spectra on the
// page, one below the other; 0, 528 without spectra, or 941 with the reader's message.
std::int16_t ReadSpectrum(Page* page, std::istream& in);
