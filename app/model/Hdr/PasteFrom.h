#pragma once
// The one road by which bytes of a known or guessed type become drawing objects on a page (the
// open road, the clipboard, drops and scripting all use it): pictures, sequences, spectra, SD
// files and names go to their own readers, everything else through the format readers into an
// exchange tree that is built on the page, scaled, centred or kept in place, lassoed and
// scrolled into view. Main thread only.

#include "FinderFileType.h"
#include "ZVObjectSet.h"
#include "ZVXReader.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Page;
class ZVAtom;
class ZVObject;
class ZVXDocument;
class ZvSelection;

// The MIME types the format readers may recognise, in the order they are tried.
const std::vector<std::string>& PasteAcceptedMimeTypes();
// A recognised legacy document ('ZT35') by its second byte: below 'K' 'ZT20', below 'R' 'ZT21'
// (bytes compared as signed values); other types and data shorter than two bytes stay.
FinderFileType RefineLegacyType(FinderFileType recognised, std::string_view head);

// Pastes the rest of the stream as data of the type on the page (the name is the file's path,
// or for 'FAST' the kind of sequence, "Sequence" choosing the residue-name reader); detected
// receives the type the format readers recognised; strict refuses data of another type with
// 536. 0 or a status.
std::int16_t PasteFrom(Page* page, std::istream& in, const std::string& name, FinderFileType type, bool lasso,
                       PastePreference preference, FinderFileType* detected, bool strict);
std::int16_t PasteFrom(Page* page, const std::string& bytes, const std::string& name, FinderFileType type, bool lasso,
                       PastePreference preference, FinderFileType* detected, bool strict);

// Builds the tree on the page and places what it made (the objects not in before): scaled to the
// page's bond length, recentred or kept, lassoed, scrolled into view; convertRings turns rings
// of dashed double bonds into rings with a circle. The reader's status.
std::int16_t PasteCenterZVX(Page* page, const ZVXDocument* tree, const ZVObjectSet<ZVObject*>& before, bool lasso,
                            PastePreference preference, bool convertRings);
// Where a caller puts what a paste made once it is scaled (and moved as the paste would centre
// it): the further move for those objects' bounds.
using PastePlacement = std::function<qk::PointTemplate3D<double>(const qk::RectTemplate<double>&)>;
// The same, with the caller's placement added to the centring move, so that the objects move
// once; the caller scrolls and brings objects onto the page when it has placed them all.
std::int16_t PasteCenterZVX(Page* page, const ZVXDocument* tree, const ZVObjectSet<ZVObject*>& before, bool lasso,
                            PastePreference preference, bool convertRings, const PastePlacement& place);
// Scales the selection by s about the origin, optionally neatens it, and recentres it in the
// visible pane unless keep is set.
void ScaleAndRecenter(const ZvSelection& selection, double s, bool keep, bool neaten);
// Scrolls the window so that the selection can be seen.
void MaybeScrollToMakeObjectsVisible(const ZvSelection& selection);
// A picture object from BMP, GIF, JPEG, PNG or TIFF bytes, centred on the visible page; -50 for
// another type, else the decoder's status.
std::int16_t PasteBitmap(Page* page, const std::string& bytes, FinderFileType type);

// Three atoms of a ring walk (the middle one shared by two bonds) and the centre of the circle
// through them; first and last are ordered by the turn they make.
struct BondPair {
    ZVAtom* first = nullptr;
    ZVAtom* middle = nullptr;
    ZVAtom* last = nullptr;
    qk::PointTemplate3D<double> centre;
};
// None when the three positions lie on one line (no circle passes through them).
std::optional<BondPair> MakeBondPair(ZVAtom* first, ZVAtom* middle, ZVAtom* last);
// Rings of double bonds drawn with one dashed line (order 2, display bit 0x40) become single
// bonds with a circle; leftover dashed doubles between two such rings become single.
void ConvertDashedRings(const ZvSelection& selection);
