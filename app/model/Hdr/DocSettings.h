#pragma once
// A document settings record: what the editor passes around as the settings of a document (an
// optional print record, the four page margins and a map from exchange attribute tags to
// values), and the ways to fill one: the built-in defaults, a style-sheet or stationery file or
// stream (binary exchange or legacy), an exchange document tree, and the cached settings file
// of the items folders.
//
// Lengths are document units (20 to the point); font sizes are points times kScreenScale.
// Statuses are 16-bit codes: 0 success, negative platform codes, positive alert codes.

#include "CwPrint.h"
#include "ZVVariant.h"

#include "TimeRec.h"
#include "ZVXDatumID.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>

class CwFile;
class Document;
class FontConversionTable;
class ZVXDocument;

// Tags the settings use that no exchange class names.
inline constexpr ZVXDatumID kZVXProp_BondSpacingType = ZVXDatumID(0x082F);

struct DocSettings {
    // Owned until DisposeParams, validation or applying the record to a document releases it.
    std::unique_ptr<CwPrint> printRecord;
    // Top, left, bottom, right.
    qk::RectTemplate<double> margins;
    // One value per attribute tag, ordered by tag.
    std::map<ZVXDatumID, ZVVariant> settings;

    bool Has(ZVXDatumID tag) const { return settings.count(tag) != 0; }
};

// The largest style-sheet or stationery file read (64 MiB): a bigger one is refused whole.
inline constexpr std::int64_t kMaxSettingsFileSize = std::int64_t(64) << 20;

// The built-in defaults: no print record, margins of half an inch, and the default of every
// setting ("LabelJustification" follows the preference "autoLabels"); other keys stay.
void SetDefaultSettings(DocSettings* settings);

// Reads a style-sheet or stationery file into the record.
std::int16_t GetParams(CwFile* file, DocSettings* settings);
// The same from a stream at the start of a document: binary exchange ("VjZV") or legacy. -50
// for a null stream or record; -108 when no document can be read from it; a reader's exception
// becomes the one-string error (941) with its text.
std::int16_t GetParams(std::istream* stream, DocSettings* settings);
// Reads a binary exchange document and takes its settings (its fonts through a fresh table of
// the text-layout slot).
std::int16_t ReadDocSettingsFromZVX(std::istream* stream, DocSettings& settings);
// Copies the settings a document tree carries into the record, and loads its font table into
// the conversion table, which translates the style fonts here and the objects' fonts later. A
// print record that proves unusable (no resolution, no printable area) is dropped.
void GetDocSettings(const ZVXDocument& document, DocSettings& settings, FontConversionTable& fonts);
// Deletes the print record; 0.
std::int16_t DisposeParams(DocSettings* settings);

// Fills the record from the items folders' settings file named by string `stringId`, parsing
// it only when its modification time differs from `remembered` (an unset, not-a-number time
// always does); the caller keeps record and time between calls. A missing file stores the file
// error (action 532) and returns 941, changing nothing; an unreadable one returns its error
// with the record at the defaults and `remembered` unset, so that the next call reads again.
std::int16_t GetSettingsFrom(std::int16_t stringId, DocSettings* settings, TimeRec* remembered);

// An open document's margins and whole settings map, without a print record; a null document
// leaves the record as it is.
void GetSettingsFrom(const Document* document, DocSettings* settings);

// ---- steps of applying a record to a document's objects ----

// A text run's face after a record's face `face` was applied with the bits of `keep` kept:
// (old & keep) | (face & ~keep). A label run that was subscript, superscript or formula keeps
// exactly that script (keepScript); any other run keeps only the formula face it had.
std::uint16_t FaceAfterApplying(std::uint16_t oldFace, std::uint16_t face, std::uint16_t keep, bool keepScript);

// Where a selection's box starts on one axis after it was scaled by `factor` on a page of
// `pageExtent`: at 0 when the scaled box is larger than the page (fits is false then); at the
// old start times the factor when the box already sticks out of the page; else where the free
// space before and after it keeps its ratio.
struct RescaledAxis {
    double start = 0;
    bool fits = true;
};
RescaledAxis RescaleAxis(double start, double extent, double pageExtent, double factor);
