#include "SDFilePages.h"

#include "Document.h"
#include "OpenFile.h"
#include "Page.h"
#include "PasteFrom.h"
#include "SaveSpecifiedType.h"
#include "ZVAltGroup.h"
#include "ZVAtom.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZvFileTypeService.h"
#include "ZvGraphicService.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "AppGlobals.h"
#include "CwAlert.h"
#include "ErrorReporting.h"

#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ffMDLSDFile.h"
#include "ffReadAnyFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

namespace {

constexpr int kLongFileRecords = 100;
constexpr int kFailedRecordsToStop = 3;
constexpr FinderFileType kMolfileType = FileTypeCode("mMOL");

// The progress window, closed on every way out when this call opened it.
class ProgressWindow {
public:
    explicit ProgressWindow(const char* title = "Opening SDfile")
        : m_opened(ZvServices::Platform()->NewStatusBar(title, 100) == 0)
    {
    }
    ~ProgressWindow()
    {
        if (m_opened)
            ZvServices::Platform()->CloseStatusBar();
    }
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

private:
    bool m_opened;
};

// Scripted: no question is asked while a structure is placed.
class QuietPlacement {
public:
    QuietPlacement() { ++gInHighLevelEvent; }
    ~QuietPlacement() { --gInHighLevelEvent; }
    QuietPlacement(const QuietPlacement&) = delete;
    QuietPlacement& operator=(const QuietPlacement&) = delete;
};

ZVObjectSet<ZVObject*> NewSince(const Page& page, const ZVObjectSet<ZVObject*>& before)
{
    ZVObjectSet<ZVObject*> now = page.AllObjects().GetObjects();
    now.Subtract(before);
    return now;
}

// The objects made after the page's drawing-order index reached `last`: a new object always
// takes an index above every index the page has given, so a record costs what it makes, not what
// the page already holds.
ZVObjectSet<ZVObject*> MadeAfter(const Page& page, std::int32_t last)
{
    ZVObjectSet<ZVObject*> made;
    const ZVOrderedObjects& objects = page.GetObjects();
    for (auto it = objects.rbegin(); it != objects.rend() && *it && (*it)->GetIndex() > last; ++it)
        made.insert(*it);
    return made;
}

bool HasNoArea(const qk::RectTemplate<double>& rect)
{
    return std::abs(rect.right - rect.left) <= 1e-10 || std::abs(rect.bottom - rect.top) <= 1e-10;
}

// Where the structures of a file stack: the bounds of the last one placed, and how far right its
// column reaches.
struct Column {
    qk::RectTemplate<double> previous;
    double right = 0;
    // Where a later column starts: a wide structure centred under a narrow one keeps to the right
    // of it, so that it is not drawn over the column before.
    double left = -std::numeric_limits<double>::infinity();
};

// The exchange format keeps coordinates in 16.16 fixed point, which ends at 32,768 points: a
// column stops short of that, so that no structure of a long file is saved clamped onto another.
constexpr double kColumnBottom = 32000;

// Stacks a structure of those bounds one bond length below the previous one, centred under it;
// the first one (or the one after a structure without area) goes one bond length below the
// page's top, and so does one that would reach past the column's bottom, in a new column two
// bond lengths right of the last; nothing of a later column reaches left of where it starts. The
// move it needs; the column takes its bounds there.
qk::PointTemplate3D<double> PlaceBelow(const qk::RectTemplate<double>& rect, double bondLength, Column& column)
{
    double dx = 0;
    double dy = bondLength - rect.top;
    bool newColumn = HasNoArea(column.previous);
    if (!newColumn) {
        dx = (column.previous.left + column.previous.right) / 2 - (rect.left + rect.right) / 2;
        dy = column.previous.bottom + bondLength - rect.top;
        if (rect.bottom + dy > kColumnBottom) {
            column.left = column.right + 2 * bondLength;
            dx = column.left - rect.left;
            dy = bondLength - rect.top;
            newColumn = true;
        } else {
            dx = std::max(dx, column.left - rect.left);
        }
    } else {
        column.left = -std::numeric_limits<double>::infinity();
    }
    column.previous = rect;
    column.previous.left += dx;
    column.previous.right += dx;
    column.previous.top += dy;
    column.previous.bottom += dy;
    column.right = newColumn ? column.previous.right : std::max(column.right, column.previous.right);
    return {dx, dy, 0};
}

// A file of many structures asks first whether to go on; true to go on.
bool GoesOnWithALongFile(long structures)
{
    if (structures < kLongFileRecords)
        return true;
    const std::string question = "The file you are loading contains " + std::to_string(structures) +
        " structures. This could take a long time to load. Do you want to "
        "continue?\x01"
        "Continue\x01"
        "Cancel";
    return StringAlert(kCautionAlert, question, nullptr) == 1;
}

// The record's first fragment in drawing order: the set is ordered by address, which differs
// from run to run, and a record of several molecules (a salt) must give its data to the same one
// each time.
ZVFragment* FirstFragment(const ZVObjectSet<ZVObject*>& objects)
{
    ZVFragment* first = nullptr;
    for (ZVObject* object : objects)
        if (auto* fragment = IsPlainAtomOrBond(object) ? nullptr : dynamic_cast<ZVFragment*>(object);
            fragment && (!first || ZVless()(fragment, first)))
            first = fragment;
    return first;
}

bool InsideSelectedGroup(const ZVGroupLikeThing* thing, const ZVObjectSet<ZVGroupLikeThing*>& groups)
{
    for (ZVGroupLikeThing* outer = thing->GetOwnGroup(); outer != nullptr; outer = outer->GetOwnGroup())
        if (groups.count(outer) != 0)
            return true;
    return false;
}

// The record's objects: the thing with everything in it, the alternative groups with their
// contents, what brackets and charges enclose them, and the 3D objects built on any of them.
ZVObjectSet<ZVObject*> RecordObjects(const ZvSelection& selection, ZVGroupLikeThing* thing,
                                     const ZVObjectSet<ZVObject*>& altGroups)
{
    ZVObjectSet<ZVObject*> objects{thing};
    thing->GetAllContainedObjects(objects);
    objects.Union(altGroups);
    // Without brackets or symbols in the selection nothing can enclose the objects.
    if (!selection.RefreshCachedBrackets().empty() || !selection.RefreshCachedSymbols().empty()) {
        ZVObjectSet<ZVObject*> enclosing;
        ZvServices::Graphics()->GetEnclosingBracketsAndCharges(selection, objects, enclosing);
        objects.Union(enclosing);
    }
    const auto builtOn = [&](const ZVBasisVector& basis) {
        const std::vector<ZVObject*>& on = basis.GetBasisObjects();
        return std::any_of(on.begin(), on.end(), [&](ZVObject* object) { return objects.count(object) != 0; });
    };
    ZVObjectSet<ZVObject*> built;
    for (ZVGeometry* geometry : selection.RefreshCachedGeometries())
        if (builtOn(*geometry))
            built.insert(geometry);
    for (ZVConstraint* constraint : selection.RefreshCachedConstraints())
        if (builtOn(*constraint))
            built.insert(constraint);
    objects.Union(built);
    return objects;
}

// Objects drawn later replace earlier values of the same name: drawing order, not the objects'
// addresses, which follow the heap's history and would pick a different value from run to run.
// Residue atoms carry their residue's data, not the structure's.
std::map<std::string, std::string> RecordData(const ZVObjectSet<ZVObject*>& objects)
{
    std::vector<ZVObject*> ordered(objects.begin(), objects.end());
    std::stable_sort(ordered.begin(), ordered.end(), ZVless());
    std::map<std::string, std::string> data;
    for (ZVObject* object : ordered) {
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object); atom != nullptr && atom->IsResidue())
            continue;
        for (const auto& [name, value] : object->GetAnnotations())
            data[name] = value;
    }
    return data;
}

}  // namespace

std::int16_t ReadSDFile(Page& page, std::istream& in, bool lasso, PastePreference preference)
{
    return ReadSDFile(page, in, lasso, preference, kMaxOpenObjects);
}

std::int16_t ReadSDFile(Page& page, std::istream& in, bool lasso, PastePreference preference, long objectBudget)
{
    const ProgressWindow progress;
    const ZVObjectSet<ZVObject*> before = page.AllObjects().GetObjects();
    MDLSDFileReader reader(in, true);
    if (!GoesOnWithALongFile(reader.CountRecordDelimiters()))
        return -128;

    const double bondLength = page.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    Column column;
    ZVObjectSet<ZVObject*> latest;
    int failedRecords = 0;
    bool inFailedRecord = false;
    // Every record keeps to the readers' budget; the page adds them all up.
    long made = 0;
    int percentShown = 0;
    for (bool reading = true; reading;) {
        const int code = reader.ReadNext();
        // The reader answers for a failed record once, then for each of its lines that is no data
        // item: a run of such answers is one failed record, and only record ends lie between
        // failed records in a row.
        if (code != MDLSDFileReader::kSkipped && code != MDLSDFileReader::kRecordEnd)
            failedRecords = 0;
        if (code != MDLSDFileReader::kSkipped)
            inFailedRecord = false;
        switch (code) {
        case MDLSDFileReader::kMolecule: {
            const int percent = static_cast<int>(reader.GetPercentComplete());
            if (percent > percentShown) {
                ZvServices::Platform()->TickStatusBar(percent - percentShown);
                percentShown = percent;
            }
            if (ZvServices::Platform()->StatusBarCancelled()) {
                reading = false;
                break;
            }
            latest.clear();
            if (const auto* tree = dynamic_cast<const ZVXDocument*>(reader.GetLastZVX())) {
                const std::int32_t last = page.GetMaxIndex().Get();
                {
                    const QuietPlacement quiet;
                    // The paste tells its own objects by their indexes: no copy of the page. Each
                    // structure moves once, straight to its place in the column.
                    PasteCenterZVX(&page, tree, {}, lasso, preference, true, [&](const qk::RectTemplate<double>& rect) {
                        return PlaceBelow(rect, bondLength, column);
                    });
                }
                latest = MadeAfter(page, last);
                made += static_cast<long>(latest.size());
                if (made > objectBudget)
                    return AppStringErr("The SD file is too large: its structures hold more than " +
                                        std::to_string(objectBudget) + " objects.");
            }
            ZvServices::Platform()->SetStatusString("Opening SDfile: " + std::to_string(reader.GetMoleculeCount()) +
                                                    " molecules read");
            break;
        }
        case MDLSDFileReader::kDataItem:
            if (ZVFragment* fragment = FirstFragment(latest))
                fragment->SetAnnotation(reader.GetDataName(), reader.GetDataValue());
            break;
        case MDLSDFileReader::kRecordEnd:
            // Data items belong to the structure of their own record only: a failed record's or
            // a stray one's never reach the structure before.
            latest.clear();
            break;
        case MDLSDFileReader::kSkipped:
            latest.clear();
            if (!inFailedRecord && ++failedRecords >= kFailedRecordsToStop)
                return AppStringErr("Unknown error while parsing SDfile");
            inFailedRecord = true;
            break;
        case MDLSDFileReader::kEnd:
            reading = false;
            break;
        default:
            break;
        }
    }

    const ZvSetSelection placed(&page, NewSince(page, before), false);
    ZvServices::View()->MaybeRepositionOffpageObjects(*page.GetDocument(), placed, true, false);
    return 0;
}

namespace {

// The next line of the stream, without its end (a line feed, a carriage return, or the pair);
// false at the end of the stream.
bool NextLine(std::istream& in, std::string& line)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof())
        return false;
    for (; c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        if (c == '\n')
            break;
        if (c == '\r') {
            if (buffer->sgetc() == '\n')
                buffer->sbumpc();
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace

std::int16_t ReadSMILESFile(Page& page, std::istream& in, long lines, bool lasso, PastePreference preference,
                            bool* noLineRead)
{
    if (noLineRead)
        *noLineRead = false;
    static const std::vector<std::string> kSMILESOnly = {"chemical/x-daylight-smiles"};
    const ProgressWindow progress("Opening SMILES file");

    const ZVObjectSet<ZVObject*> before = page.AllObjects().GetObjects();
    const double bondLength = page.GetDrawSetting(kZVXProp_BondLength).AsDouble();
    Column column;
    long made = 0;
    long seen = 0;
    int failed = 0;
    bool asked = false;
    std::string firstFailure;
    int percentShown = 0;
    std::string line;
    for (int number = 1; NextLine(in, line); ++number) {
        if (line.find_first_not_of(" \t\f\v") == std::string::npos)
            continue;
        ++seen;
        const int percent = static_cast<int>(100 * std::min(seen, std::max(lines, 1L)) / std::max(lines, 1L));
        if (percent > percentShown) {
            ZvServices::Platform()->TickStatusBar(percent - percentShown);
            percentShown = percent;
        }
        if (ZvServices::Platform()->StatusBarCancelled())
            break;
        std::istringstream one(line);
        std::unique_ptr<ZVXObject> tree;
        std::string errorText;
        ffReadAnyFile(&one, kSMILESOnly.front(), kSMILESOnly, tree, 0, &errorText,
                      ffReadLimits{kMaxOpenFileSize, kMaxOpenObjects});
        const auto* document = dynamic_cast<const ZVXDocument*>(tree.get());
        if (document == nullptr) {
            if (failed++ == 0)
                firstFailure =
                    "line " + std::to_string(number) + ": " + (errorText.empty() ? "not a SMILES" : errorText);
            continue;
        }
        // Only a file that reads as SMILES asks, and nothing is placed before the answer.
        if (!asked) {
            asked = true;
            if (!GoesOnWithALongFile(lines))
                return -128;
        }
        const std::int32_t last = page.GetMaxIndex().Get();
        {
            const QuietPlacement quiet;
            PasteCenterZVX(&page, document, {}, lasso, preference, true,
                           [&](const qk::RectTemplate<double>& rect) { return PlaceBelow(rect, bondLength, column); });
        }
        made += static_cast<long>(MadeAfter(page, last).size());
        if (made > kMaxOpenObjects)
            return AppStringErr("The SMILES file is too large: its structures hold more than " +
                                std::to_string(kMaxOpenObjects) + " objects.");
    }

    if (failed == seen) {
        if (noLineRead)
            *noLineRead = true;
        return AppStringErr("No line of the SMILES file could be read; " + firstFailure);
    }
    const ZvSetSelection placed(&page, NewSince(page, before), false);
    ZvServices::View()->MaybeRepositionOffpageObjects(*page.GetDocument(), placed, true, false);
    if (failed > 0)
        StringAlert(kNoteAlert,
                    std::to_string(failed) + " of the " + std::to_string(seen) +
                        " lines of the SMILES file could not be read and were left out; the first, " + firstFailure,
                    nullptr);
    return 0;
}

std::string WriteSDFile(const ZvSelection& selection)
{
    std::ostringstream text;
    MDLSDFileWriter writer(text, TextEOL());

    ZVObjectSet<ZVObject*> altGroups;
    for (ZVAltGroup* group : selection.RefreshCachedAltGroups()) {
        altGroups.insert(group);
        altGroups.Union(group->GetContentSet());
    }

    const ZVObjectSet<ZVGroupLikeThing*>& groups = selection.RefreshCachedGroups();
    std::vector<ZVGroupLikeThing*> records;
    for (ZVGroupLikeThing* thing : groups)
        if (!InsideSelectedGroup(thing, groups) && altGroups.count(thing) == 0)
            records.push_back(thing);
    std::sort(records.begin(), records.end(), ZVless());

    for (ZVGroupLikeThing* thing : records) {
        const ZVObjectSet<ZVObject*> objects = RecordObjects(selection, thing, altGroups);
        const ZvSetSelection record(selection.GetPage(), objects, false);
        std::ostringstream molfile;
        // A structure the molfile writer refuses still gets its record, with an empty table.
        if (ZvServices::FileTypes()->ConvertTo(kMolfileType, record, &molfile, 0, 0, 0) != 0)
            molfile.str({});
        writer.WriteMol(molfile.str());
        for (const auto& [name, value] : RecordData(objects))
            writer.WriteData(name, value);
        writer.Terminate();
    }
    return text.str();
}
