#pragma once

#include <memory>

class ZVXDataSink;
class ZVXDataSource;
class ZVXDocument;

// A whole binary document: the header, then the document's record, then a 16-bit 0.

// Reads a document with the standard object classes; the caller owns the result. A file whose
// byte-order mark reads 01 02 03 04 is read most significant byte first. A first record that is
// not a document gives null. Any error (a bad signature "Not a ZVX file"; the end of input,
// format errors of the records and of the classes) is rethrown when rethrow is set, as a
// std::runtime_error whose text adds where the reading stood ("(tag 0x0200 at byte offset
// 58)"), and gives null otherwise; nothing read is kept either way.
std::unique_ptr<ZVXDocument> ZVXReadDocFromStorage(ZVXDataSource& source, bool rethrow);

// Writes the document (nothing for null), little-endian. Its record always begins with an
// attribute, an empty colour table when it has none of its own, since the reader takes the
// first record after the header for the top-level object when it is not an attribute.
void ZVXWriteDocToStorage(const ZVXDocument* document, ZVXDataSink& sink);
