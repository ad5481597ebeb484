// The one entry that reads any chemistry file or text the program understands: by the caller's
// MIME type, then by the caller's other acceptable types, then through the AppleSingle,
// MacBinary and Base64 wrappers and data embedded in picture comments. Every std::exception of
// the readers comes back as a message text.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

class ZVXObject;

// Option bits of ffReadAnyFile and ffReadOneFile (the application passes 0).
enum ffReadOption : int {
    // Molfiles and RXN files keep their coordinates where they are (no shift to the origin).
    kffKeepFileCoordinates = 2,
    // Molfiles: every atom's reaction component type is cleared, so no reaction step is made.
    kffIgnoreComponentTypes = 4,
};

// What a caller may allow one read; zero means no limit of the caller's own.
struct ffReadLimits {
    // Bytes from the stream's position to its end: larger data is refused before any reader
    // looks at it.
    std::uint64_t maxBytes = 0;
    // Objects of the tree read: the readers of MDL files make no more records than this (their
    // own generous budget otherwise), and a larger tree from any reader is refused.
    long maxObjects = 0;
};

// Reads from the stream's current position. On success returns the canonical MIME type
// ("text/xml" for ZVXML, otherwise the "x-" form) and puts the new tree in result (deleting what
// it held; a reader may succeed with no tree, leaving it empty). Otherwise returns "" and leaves
// result as it was; errorText (when given) then holds the complaint of the reader of the caller's
// own type, or, when it had none, a text naming the types that were tried. Exceptions that are
// not std::exception pass through.
std::string ffReadAnyFile(std::istream* in, const std::string& mimeType, const std::vector<std::string>& acceptable,
                          std::unique_ptr<ZVXObject>& result, int options, std::string* errorText,
                          const ffReadLimits& limits = {});

// One attempt with one MIME type. head is the first bytes of the data as ffCheckEOL gives them
// (leading white space removed for text), binary its binary flag and eol its line-end
// character. Only the first attempt of a read (the caller's own type) searches for embedded
// data. Returns the canonical type on success, else "" with errorText (when given) set to the
// reader's complaint or cleared.
std::string ffReadOneFile(std::istream* in, const std::string& head, const std::string& mimeType,
                          std::unique_ptr<ZVXObject>& result, std::string* errorText, bool binary, bool firstAttempt,
                          char eol, int options, const ffReadLimits& limits = {});
