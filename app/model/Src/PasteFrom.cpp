#include "PasteFrom.h"

#include "CwPict.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "FileTypes.h"
#include "OpenFile.h"
#include "Page.h"
#include "PlatformHooks.h"
#include "SDFilePages.h"
#include "SequenceReaders.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVPictDesc.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvContextMenuService.h"
#include "ZvFileTypeService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "MacError.h"
#include "ZVXDocument.h"
#include "ffReadAnyFile.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace {

constexpr FinderFileType kZT35 = FileTypeCode("ZT35");

bool OneOf(FinderFileType type, std::initializer_list<FinderFileType> codes)
{
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

std::string Rest(std::istream& in)
{
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every object of the page now, less those that existed before.
ZVObjectSet<ZVObject*> NewSince(Page& page, const ZVObjectSet<ZVObject*>& before)
{
    ZVObjectSet<ZVObject*> now = page.AllObjects().GetObjects();
    now.Subtract(before);
    return now;
}

// The same for objects made after the page's drawing-order index reached `last`: a new object
// always takes an index above every index the page has given, so only the top of the page's
// order is walked, and a paste costs what it makes, not what the page holds.
ZVObjectSet<ZVObject*> NewSince(Page& page, const ZVObjectSet<ZVObject*>& before, std::int32_t last)
{
    ZVObjectSet<ZVObject*> made;
    const ZVOrderedObjects& objects = page.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend() && *it && (*it)->GetIndex() > last; ++it)
        if (before.count(*it) == 0)
            made.insert(made.begin(), *it);
    return made;
}

// The objects moved so that the centre of their bounds lies on the context-click point.
void PlaceAtContextClick(Page& page, const ZVObjectSet<ZVObject*>& before)
{
    const ZVObjectSet<ZVObject*> made = NewSince(page, before);
    if (made.empty())
        return;
    const ZvSetSelection selection(&page, made, false);
    const qk::RectTemplate<double> bounds = selection.GetAllSelectableObjectsRect();
    const qk::PointTemplate3D<double> click = ZvServices::ContextMenus()->GetContextClickPoint();
    const double dx = click.x - (bounds.left + bounds.right) / 2;
    const double dy = click.y - (bounds.top + bounds.bottom) / 2;
    if (dx == 0 && dy == 0)
        return;
    ZvServices::Tools()->MoveStructure(made, dx, dy, true);
    if (!IsPluginVersion())
        ZvServices::View()->MaybeRepositionOffpageObjects(*page.GetDocument(), selection, false, false);
    page.ModifiedRect(selection.GetAllSelectableObjectsRect());
}

// The text format a file of no known type ("TEXT") is named for: a SMILES file (".smi",
// ".smiles"), whose lines carry the structure's title after the SMILES, which only a read asked
// for as SMILES takes; and InChI (".inchi"), SMD (".smd"), connection-table (".ct") and ChemNote
// (".msm") files, whose readers' own complaint (a syntax error, too large a file) then reaches the
// user. 0 for any other.
FinderFileType TextFormatOfFileName(FinderFileType type, const std::string& name)
{
    const std::size_t dot = name.find_last_of('.');
    if ((type != 0 && type != FileTypeCode("TEXT")) || dot == std::string::npos ||
        name.find('/', dot) != std::string::npos)
        return 0;
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "smi" || extension == "smiles")
        return FileTypeCode("SMI~");
    if (extension == "inchi")
        return FileTypeCode("InCh");
    if (extension == "smd" || extension == "ct" || extension == "msm")
        return ExtensionMap(extension).formatType;
    return 0;
}

// The lines of text data that are not blank, counted without keeping the data; 0 for binary data
// (a zero byte), which is no SMILES file whatever its name, and for data larger than an open may
// read (the reader then refuses it). The stream is left where it stood.
long NonBlankLines(std::istream& in)
{
    const std::streampos start = in.tellg();
    // Read in chunks up to one chunk past the limit, which tells a file that is too large without
    // reading all of it.
    char chunk[65536];
    std::uint64_t size = 0;
    long lines = 0;
    bool blank = true;
    bool refused = false;
    while (!refused && in.read(chunk, sizeof chunk).gcount() > 0) {
        const auto count = static_cast<std::size_t>(in.gcount());
        size += count;
        refused = size > kMaxOpenFileSize;
        for (std::size_t i = 0; i < count && !refused; ++i) {
            const char c = chunk[i];
            if (c == '\0') {
                refused = true;
            } else if (c == '\n' || c == '\r') {
                lines += blank ? 0 : 1;
                blank = true;
            } else if (!std::isspace(static_cast<unsigned char>(c))) {
                blank = false;
            }
        }
    }
    in.clear();
    in.seekg(start);
    return refused ? 0 : lines + (blank ? 0 : 1);
}

std::int16_t PasteByFormatReaders(Page* page, std::istream& in, const std::string& name, FinderFileType type,
                                  bool lasso, PastePreference preference, FinderFileType* detected, bool strict)
{
    char head[2] = {0, 0};
    const std::streampos start = in.tellg();
    in.read(head, 2);
    const std::string_view peeked(head, static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    in.seekg(start);

    const ZVObjectSet<ZVObject*> before = page->AllObjects().GetObjects();
    const bool reopenable = IsReopenableFileType(type);
    std::string requested = reopenable ? FinderFileTypeToMimeType(type) : std::string();
    if (const FinderFileType named = TextFormatOfFileName(type, name); requested.empty() && named != 0)
        requested = FinderFileTypeToMimeType(named);
    // A file named as SMILES of which no line reads may still be another format under that name
    // (a drawing saved as "x.smi"): the readers of the other formats then try it, and only when
    // none reads it does the SMILES reason reach the user.
    std::string smilesFailure;
    if (requested == "chemical/x-daylight-smiles" && !strict) {
        if (const long lines = NonBlankLines(in); lines > 1) {
            bool noLineRead = false;
            const std::int16_t status = ReadSMILESFile(*page, in, lines, lasso, preference, &noLineRead);
            if (!noLineRead) {
                if (status == 0 && detected)
                    *detected = FileTypeCode("SMI~");
                return status;
            }
            smilesFailure = GetOneStringError();
            // The other readers read the data from its start again.
            in.clear();
            in.seekg(start);
        }
    }
    std::unique_ptr<ZVXObject> tree;
    std::string errorText;
    const std::string mime = ffReadAnyFile(&in, requested, PasteAcceptedMimeTypes(), tree, 0, &errorText,
                                           ffReadLimits{kMaxOpenFileSize, kMaxOpenObjects});
    FinderFileType recognised = mime.empty() ? 0 : MimeTypeToFinderFileType(mime);

    PastePreference inForce = preference;
    if (preference == 0 && !reopenable &&
        OneOf(recognised, {kZT35, FileTypeCode("ZVTS"), FileTypeCode("mSKC"), FileTypeCode("mTGF")}))
        inForce = 3;
    recognised = RefineLegacyType(recognised, peeked);

    if (recognised == 0 && !smilesFailure.empty())
        return AppStringErr(smilesFailure);
    if (recognised == 0)
        return !requested.empty() && !errorText.empty() ? AppStringErr(errorText) : std::int16_t(536);
    if (recognised != type && strict)
        return 536;
    const bool native = IsNativeFileType(recognised);
    if (IsFileTypeWithCoordinates(recognised) && !IsFileTypeWithCoordinates(type) && inForce == 0)
        inForce = 3;
    if (detected)
        *detected = recognised;
    if (const auto* document = dynamic_cast<const ZVXDocument*>(tree.get())) {
        if (const std::int16_t status = PasteCenterZVX(page, document, before, lasso, inForce, !native); status != 0)
            return status;
    }
    if (ZvServices::ContextMenus()->GetContextMenuPage() == page)
        PlaceAtContextClick(*page, before);
    return 0;
}

std::int16_t PasteName(Page* page, std::istream& in)
{
    if (!ZvServices::Analysis()->IsNameToStructAvailable())
        return 0;
    std::string line;
    std::getline(in, line, '\n');
    try {
        ZvServices::Analysis()->PasteNameAsStruct(*page, line, false);
    } catch (const MacError& error) {
        return static_cast<std::int16_t>(error.GetCode());
    } catch (const std::exception& error) {
        return AppStringErr(error.what());
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        return -50;
    }
    return 0;
}

// The pairs of bonds that meet at an atom: each entry is (atom, the other end of one of its
// candidate bonds).
using AtomMultimap = std::multimap<ZVAtom*, ZVAtom*, bool (*)(const ZVAtom*, const ZVAtom*)>;

bool ByIndex(const ZVAtom* a, const ZVAtom* b)
{
    const auto index = [](const ZVAtom* atom) { return atom ? atom->GetIndex() : -1; };
    return index(a) < index(b);
}

AtomMultimap DashedDoubles(const ZvSelection& selection)
{
    AtomMultimap map(ByIndex);
    for (ZVBond* bond : selection.RefreshCachedBonds()) {
        if (bond->GetOrder() != 2 || (bond->GetType() & 0x40) == 0)
            continue;
        map.emplace(bond->GetAtom1(), bond->GetAtom2());
        map.emplace(bond->GetAtom2(), bond->GetAtom1());
    }
    return map;
}

}  // namespace

const std::vector<std::string>& PasteAcceptedMimeTypes()
{
    static const std::vector<std::string> types = {"chemical/x-zelvane",
                                                   "chemical/x-zvx",
                                                   "chemical/x-zvxml",
                                                   "text/xml",
                                                   "chemical/x-mdl-molfile",
                                                   "chemical/x-mdl-molfile-v3000",
                                                   "chemical/x-mdl-rxn",
                                                   "chemical/x-mdl-rxn-v3000",
                                                   "chemical/x-msi-molfile",
                                                   "chemical/x-smd",
                                                   "chemical/x-ct",
                                                   "chemical/x-cml",
                                                   "chemical/x-daylight-smiles",
                                                   "chemical/x-inchi",
                                                   "chemical/x-mdl-tgf",
                                                   "chemical/x-mdl-isis"};
    return types;
}

FinderFileType RefineLegacyType(FinderFileType recognised, std::string_view head)
{
    if (recognised != kZT35 || head.size() < 2)
        return recognised;
    const auto second = static_cast<signed char>(head[1]);
    if (second < 'K')
        return FileTypeCode("ZT20");
    if (second < 'R')
        return FileTypeCode("ZT21");
    return kZT35;
}

std::int16_t PasteFrom(Page* page, std::istream& in, const std::string& name, FinderFileType type, bool lasso,
                       PastePreference preference, FinderFileType* detected, bool strict)
{
    switch (type) {
    case FileTypeCode("BMP "):
    case FileTypeCode("GIFf"):
    case FileTypeCode("JPEG"):
    case FileTypeCode("PNGf"):
    case FileTypeCode("TIFF"):
        return PasteBitmap(page, Rest(in), type);
    case FileTypeCode("EMFL"):
    case FileTypeCode("WMFL"):
        return ZvServices::FileTypes()->PasteMetafileOrEnhMetafile(*page, in, lasso, preference, type);
    case FileTypeCode("FAST"):
        return name == "Sequence" ? ReadSequence(page, in, name) : ReadFASTA(page, in, name);
    case FileTypeCode("JDX "):
    case FileTypeCode("DX  "):  // the ".dx" extension's type is the same spectrum format
    case FileTypeCode("SPC "): {
        const std::int16_t status = ReadSpectrum(page, in);
        ScaleAndRecenter(page->LassoedOnly(), 1.0, false, false);
        if (!lasso)
            page->GetDocument()->NothingLassoed();
        return status;
    }
    case FileTypeCode("mSDF"):
        return ZvServices::FileTypes()->ReadSDFile(*page, in, lasso, preference);
    case FileTypeCode("nAme"):
        return PasteName(page, in);
    default:
        return PasteByFormatReaders(page, in, name, type, lasso, preference, detected, strict);
    }
}

std::int16_t PasteFrom(Page* page, const std::string& bytes, const std::string& name, FinderFileType type, bool lasso,
                       PastePreference preference, FinderFileType* detected, bool strict)
{
    std::istringstream in(bytes);
    return PasteFrom(page, in, name, type, lasso, preference, detected, strict);
}

namespace {

// The move that centres the selection in the visible pane: none when it is kept in place, or when
// it is all of a page whose document is fitted to its window.
qk::PointTemplate3D<double> RecentringMove(const ZvSelection& selection, bool keep)
{
    Page* page = selection.GetPage();
    Document* document = page->GetDocument();
    if (selection.GetObjects().size() == page->GetObjects().size() && ZvServices::View()->WillFitToWindow(*document))
        return {0, 0, 0};
    const qk::RectTemplate<double> bounds = selection.GetAllSelectableObjectsRect();
    if (keep)
        return {0, 0, 0};
    const double cx = (bounds.left + bounds.right) / 2;
    const double cy = (bounds.top + bounds.bottom) / 2;
    const qk::RectTemplate<double> pane = page->GetScale()->CurToInternRect(document->GetDrawingPaneRect());
    const double b = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    const double tx = std::max((pane.left + pane.right) / 2, (bounds.right - bounds.left) / 2 + b / 2);
    const double ty = std::max((pane.top + pane.bottom) / 2, (bounds.bottom - bounds.top) / 2 + b / 2);
    return {tx - cx, ty - cy, 0};
}

// After the selection moved: labels of several lines are laid out anew, everything is validated,
// and an absolutely placed property text keeps its page point in its offset (it moved with the
// structures, so the offset follows).
void SettleAfterMove(const ZvSelection& selection)
{
    for (ZVAtom* atom : selection.RefreshCachedAtoms()) {
        ZVText* label = atom->GetLabel();
        if (label && label->GetLineStarts().size() >= 2) {
            label->ResetLineStarts();
            label->Invalidate();
        }
    }
    selection.ValidateAllObjects();
    for (ZVChemicalProperty* property : selection.RefreshCachedProperties()) {
        ZVText* display = property->GetDisplay();
        if (display && selection.Contains(display) && property->GetPositioning() == kPositioningAbsolute)
            property->SetPositioningOffset(display->GetPos());
    }
}

void Scale(const ZvSelection& selection, double s)
{
    if (std::abs(1 - s) > 1e-6)
        ZvServices::Tools()->ScaleStructure(selection, s);
}

}  // namespace

std::int16_t PasteCenterZVX(Page* page, const ZVXDocument* tree, const ZVObjectSet<ZVObject*>& before, bool lasso,
                            PastePreference preference, bool convertRings)
{
    return PasteCenterZVX(page, tree, before, lasso, preference, convertRings, {});
}

std::int16_t PasteCenterZVX(Page* page, const ZVXDocument* tree, const ZVObjectSet<ZVObject*>& before, bool lasso,
                            PastePreference preference, bool convertRings, const PastePlacement& place)
{
    Document* document = page->GetDocument();
    const bool keep = (preference & 2) != 0;
    document->NothingLassoed();
    const bool asDocument = preference == 1 || preference == 3;
    const std::int32_t last = page->GetMaxIndex().Get();
    const std::int16_t status = ReadZVX(page, tree, asDocument ? kZVXReadDocument : kZVXReadInsert,
                                        asDocument ? 3 : (preference == 4 ? 4 : 2), nullptr, {0, 0, 0});

    ZVObjectSet<ZVObject*> made = NewSince(*page, before, last);
    if (lasso)
        for (ZVObject* object : made)
            object->SetLassoed(true);
    const bool madeNone = made.empty();
    const ZvSetSelection selection(page, std::move(made), false);
    const double median = selection.FindMedianBond();
    double scale = 1;
    if (median > 0 && preference % 2 == 0 && preference != 4)
        scale = page->GetDrawSetting(kZVXProp_BondLength).AsDouble() / median;
    if (place) {
        // One move to where the caller wants the objects, after the dashed rings became circles
        // there would be, so that the circles move with their rings.
        qk::PointTemplate3D<double> move{0, 0, 0};
        if (!madeNone) {
            Scale(selection, scale);
            if (scale != 1 || !keep)
                move = RecentringMove(selection, keep);
        }
        if (!lasso)
            document->NothingLassoed();
        if (convertRings)
            ConvertDashedRings(selection);
        ZVObjectSet<ZVObject*> placed = NewSince(*page, before, last);
        if (!placed.empty()) {
            qk::RectTemplate<double> bounds = placed.GetRect();
            bounds.left += move.x;
            bounds.right += move.x;
            bounds.top += move.y;
            bounds.bottom += move.y;
            const qk::PointTemplate3D<double> further = place(bounds);
            ZvServices::Tools()->MoveStructure(placed, move.x + further.x, move.y + further.y, true);
            // Mostly the objects read, unless rings became circles: their selection serves.
            if (placed == selection.GetObjects())
                SettleAfterMove(selection);
            else
                SettleAfterMove(ZvSetSelection(page, placed, false));
        }
        document->NewObjects() = std::move(placed);
        return status;
    }
    if (scale != 1 || !keep)
        ScaleAndRecenter(selection, scale, keep, false);
    if (!ZvServices::View()->WillFitToWindow(*document)) {
        if (keep)
            MaybeScrollToMakeObjectsVisible(selection);
        ZvServices::View()->MaybeRepositionOffpageObjects(*document, selection, false, keep);
    }
    if (!lasso)
        document->NothingLassoed();
    if (convertRings)
        ConvertDashedRings(selection);
    document->NewObjects() = NewSince(*page, before, last);
    return status;
}

void ScaleAndRecenter(const ZvSelection& selection, double s, bool keep, bool neaten)
{
    Page* page = selection.GetPage();
    if (page == nullptr || selection.GetObjects().empty())
        return;
    Document* document = page->GetDocument();
    Scale(selection, s);
    if (neaten)
        ZvServices::Reactions()->NeatenSelection(selection, false, true);
    if (selection.GetObjects().size() == page->GetObjects().size() && ZvServices::View()->WillFitToWindow(*document))
        return;
    if (const qk::PointTemplate3D<double> move = RecentringMove(selection, keep); move.x != 0 || move.y != 0)
        ZvServices::Tools()->MoveStructure(selection.GetObjects(), move.x, move.y, true);
    SettleAfterMove(selection);
}

void MaybeScrollToMakeObjectsVisible(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    if (page == nullptr || selection.GetObjects().empty())
        return;
    Document* document = page->GetDocument();
    if (document->GetMainPage() != page)
        return;
    ICwScrollbar* hBar = document->GetHScrollBar().get();
    ICwScrollbar* vBar = document->GetVScrollBar().get();
    if (!hBar && !vBar)
        return;
    const auto anyVisible = [&](const qk::RectTemplate<long>& pane) {
        const ZvObjectsWithinRect within(page, page->GetScale()->CurToInternRect(pane));
        return !within.GetObjects().empty();
    };
    const qk::RectTemplate<long> objects = selection.GetAllSelectableObjectsCurRect();
    qk::RectTemplate<long> pane = document->GetDrawingPaneRect();
    const long ocx = (objects.left + objects.right) / 2;
    const long ocy = (objects.top + objects.bottom) / 2;
    if (ocx >= pane.left && ocx < pane.right && ocy >= pane.top && ocy < pane.bottom && anyVisible(pane))
        return;
    if (pane.bottom - pane.top < 16 || pane.right - pane.left < 16)
        return;
    const qk::RectTemplate<long> inner{pane.top + 16, pane.left + 16, pane.bottom - 16, pane.right - 16};
    long dv = objects.bottom - objects.top < inner.bottom - inner.top ? ocy - (inner.top + inner.bottom) / 2
                                                                      : objects.top - inner.top;
    long dh = objects.right - objects.left < inner.right - inner.left ? ocx - (inner.left + inner.right) / 2
                                                                      : objects.left - inner.left;
    // Each pass scrolls further by a pane until something shows or the bars stop moving.
    for (int pass = 0; pass < 10000; ++pass) {
        const long oldH = hBar ? hBar->GetValue() : 0;
        const long oldV = vBar ? vBar->GetValue() : 0;
        if (hBar)
            hBar->SetValue(oldH + dh);
        if (vBar)
            vBar->SetValue(oldV + dv);
        const bool moved = (hBar && hBar->GetValue() != oldH) || (vBar && vBar->GetValue() != oldV);
        if (!moved)
            return;
        CwPortBase* port = document->GetPort();
        document->DoScrolling(port, nullptr, nullptr);
        pane = document->GetDrawingPaneRect();
        if (anyVisible(pane))
            return;
        dh += pane.right - pane.left;
        dv += pane.bottom - pane.top;
    }
}

std::int16_t PasteBitmap(Page* page, const std::string& bytes, FinderFileType type)
{
    auto picture = std::make_unique<CwPict>();
    qk::RectTemplate<long> frame;
    short status = 0;
    switch (type) {
    case FileTypeCode("BMP "):
        status = picture->SetBMPData(bytes, &frame);
        break;
    case FileTypeCode("GIFf"):
        status = picture->SetGIFData(bytes, &frame);
        break;
    case FileTypeCode("JPEG"):
        status = picture->SetJPEGData(bytes, &frame);
        break;
    case FileTypeCode("PNGf"):
        status = picture->SetPNGData(bytes, &frame);
        break;
    case FileTypeCode("TIFF"):
        status = picture->SetTIFFData(bytes, &frame);
        break;
    default:
        return -50;
    }
    if (status != 0)
        return status;
    ZVPictDesc* object = page->MakeZVPictDesc(-1);
    object->SetPicture(std::move(picture));
    object->SetInternalRect(ScreenToInternRect(frame));
    object->SetGroupWithUndo(nullptr);
    ZvServices::Tools()->CenterOnVisiblePage(*page, *object);
    page->ModifiedRect(object->GetBounds());
    ZvServices::View()->MaybeRepositionOffpageObjects(*page->GetDocument(), page->LassoedOnly(), false, false);
    return 0;
}

std::optional<BondPair> MakeBondPair(ZVAtom* first, ZVAtom* middle, ZVAtom* last)
{
    const auto p1 = first->GetPos();
    const auto p2 = middle->GetPos();
    const auto p3 = last->GetPos();
    const double denominator = 2 * ((p2.x - p1.x) * (p2.y - p3.y) - (p1.y - p2.y) * (p3.x - p2.x));
    const double d = 2 * ((p2.x - p1.x) * (p3.y - p2.y) - (p2.y - p1.y) * (p3.x - p2.x));
    if (denominator == 0 || d == 0)
        return std::nullopt;
    const double t = ((p3.y - p1.y) * (p1.y - p2.y) - (p3.x - p1.x) * (p2.x - p1.x)) / denominator;
    BondPair pair;
    pair.middle = middle;
    pair.centre = {(p2.x + p3.x) / 2 + t * (p2.y - p3.y), (p2.y + p3.y) / 2 + t * (p3.x - p2.x), 0};
    const double n = (p1.x - p3.x) * (p2.x - p3.x) + (p1.y - p3.y) * (p2.y - p3.y);
    const bool swap = n / d < 0;
    pair.first = swap ? last : first;
    pair.last = swap ? first : last;
    return pair;
}

void ConvertDashedRings(const ZvSelection& selection)
{
    const AtomMultimap candidates = DashedDoubles(selection);
    if (candidates.empty())
        return;
    const UpdateDeferral defer;

    std::multimap<ZVAtom*, BondPair, bool (*)(const ZVAtom*, const ZVAtom*)> pairs(ByIndex);
    for (auto group = candidates.begin(); group != candidates.end();) {
        const auto end = candidates.upper_bound(group->first);
        for (auto a = group; a != end; ++a)
            for (auto b = std::next(a); b != end; ++b)
                if (auto pair = MakeBondPair(a->second, group->first, b->second))
                    pairs.emplace(group->first, *pair);
        group = end;
    }

    while (!pairs.empty()) {
        std::vector<BondPair> chain{pairs.begin()->second};
        pairs.erase(pairs.begin());
        // A ring walk never has more pairs than there are pairs in all.
        for (std::size_t guard = pairs.size() + 1; guard > 0; --guard) {
            if (chain.front().middle == chain.back().last) {
                std::vector<ZVAtom*> ring;
                for (const BondPair& pair : chain)
                    ring.push_back(pair.first);
                if (ZvServices::Tools()->AddCircleToRing(ring, false))
                    for (const BondPair& pair : chain)
                        if (ZVBond* bond = BondBetween(pair.first, pair.middle, -1, -1); bond && bond->GetOrder() == 2)
                            bond->SetTypeAndOrder(1, 1, false);
                break;
            }
            const BondPair& tail = chain.back();
            auto next = pairs.end();
            for (auto [it, end] = pairs.equal_range(tail.last); it != end; ++it)
                if (it->second.first == tail.middle) {
                    next = it;
                    break;
                }
            if (next == pairs.end())
                break;
            chain.push_back(next->second);
            pairs.erase(next);
        }
    }

    const AtomMultimap leftovers = DashedDoubles(selection);
    for (const auto& [a, b] : leftovers) {
        if (leftovers.count(a) == 1 && leftovers.count(b) == 1 && candidates.count(a) >= 2 && candidates.count(b) >= 2)
            if (ZVBond* bond = BondBetween(a, b, -1, -1); bond && bond->GetOrder() == 2)
                bond->SetTypeAndOrder(1, 1, true);
    }
}
