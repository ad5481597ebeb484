// The enumerator of a generic structure: a hidden source copy tagged with the ids of the drawn
// objects, a hidden work document rebuilt for every combination, and the result document that
// collects each new structure and is shown at the end. The user's document is only read.

#include "GenericStructure.h"

#include "AtomBondTable.h"
#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "CMultiCenterNode.h"
#include "Cursors.h"
#include "CwStatusBar.h"
#include "DeferralGuards.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "GenericStructureCode.h"
#include "LabelParser.h"
#include "ObjectTagObject.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "StructureCleanUp.h"
#include "StructureMoves.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVText.h"
#include "ZvDocumentIOService.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "qkMatrixTemplate.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr std::uint32_t kOrdinaryCleanUp = 17920;
constexpr int kDerivedTableForCode = 9;

// Returns null on failure, after closing any half-made document, so callers have to test the
// result. The settings are disposed of on both paths.
Document* NewDocument(const Document* model, short kind, int view)
{
    DocSettings settings;
    SetDefaultSettings(&settings);
    GetSettingsFrom(model, &settings);
    Document* made = nullptr;
    if (NewDocWindow(&made, nullptr, kind, view, settings, 0) != 0 && made != nullptr) {
        CloseDocWindow(made);
        made = nullptr;
    }
    DisposeParams(&settings);
    return made;
}

void ReadEnumeratedInto(Page* page, const ZVXDocument* tree)
{
    if (page != nullptr && tree != nullptr)
        ZvServices::DocumentIO()->ReadZVX(*page, *tree, 1, 2, nullptr, Point(0, 0, 0));
}

// Raises the update and cross-check deferrals and suspends undo in the documents while it lives.
class QuietWork {
public:
    // Null entries are skipped, so a caller may list documents that were never created.
    explicit QuietWork(std::initializer_list<Document*> documents)
    {
        for (Document* document : documents)
            if (document != nullptr)
                m_undo.push_back(std::make_unique<UndoDisabler>(document));
    }

private:
    // Members are destroyed in reverse order: undo comes back first, then the cross-check deferral
    // ends, and the update deferral last.
    UpdateDeferral m_update;
    CrossCheckDeferral m_cross;
    std::vector<std::unique_ptr<UndoDisabler>> m_undo;
};

// Ties the suppression to a scope, so an early return cannot leave the status bar suppressed.
// Copying is ruled out because a copy would lift it a second time.
class StatusBarSuppression {
public:
    StatusBarSuppression() { SuppressStatusBar(true); }
    ~StatusBarSuppression() { SuppressStatusBar(false); }
    StatusBarSuppression(const StatusBarSuppression&) = delete;
    StatusBarSuppression& operator=(const StatusBarSuppression&) = delete;
};

class WatchCursor {
public:
    WatchCursor() { StartWatchCursorTimer(); }
    ~WatchCursor() { StopWatchCursorTimer(); }
    WatchCursor(const WatchCursor&) = delete;
    WatchCursor& operator=(const WatchCursor&) = delete;
};

// Returns a snapshot, so callers can add or remove objects while they loop over it. Objects marked
// deleted but still on the page are left out.
ZVObjectSet<ZVObject*> AllOf(const Page* page)
{
    ZVObjectSet<ZVObject*> all;
    for (ZVObject* object : page->GetObjects())
        if (!object->IsDeleted())
            all.insert(object);
    return all;
}

// Applies the same test as the command's enabling check. The two must agree, or the command would
// be offered for a link node that yields no variable here.
bool QualifiesAsLinkNode(const ZVAtom& atom, LabelParser* parser)
{
    auto* derived = dynamic_cast<LabelParserDerived*>(parser);
    if (derived == nullptr || atom.GetBonds().size() != 2)
        return false;
    int low = 0;
    int high = -1;
    derived->ParseLinkNode(low, high);
    return std::min(low, high) >= 0;
}

// Collects the repeat-unit groups by nesting depth: a group of one or two brackets qualifies by
// its first bracket with a repeat range, and only then are its nested groups visited.
void GetOrderedBracketedGroups(const AnalysedGroup* group, int depth,
                               std::map<int, std::vector<const AnalysedGroup*>>& levels)
{
    if (group == nullptr || group->members.empty() || group->members.size() > 2)
        return;
    for (const AnalysedBracket* bracket : group->members) {
        int lo = 0;
        int hi = 0;
        if (bracket->bracket != nullptr &&
            BracketRepeatRange(*static_cast<const ZVObject*>(bracket->bracket), lo, hi)) {
            levels[depth].push_back(group);
            // Each nesting level lowers the depth by one. An outer group at -1 and its child at -2
            // are then met child first, because the map runs in ascending key order.
            for (const auto& child : group->children)
                GetOrderedBracketedGroups(child.get(), depth - 1, levels);
            return;
        }
    }
}

}  // namespace

// Builds the hidden source and work documents and the result document, copies the selection into
// the source, and turns each generic atom and repeat unit of that copy into a variable. The order
// of m_variables matters later: atoms come first, then repeat units from the inside out, and
// EnumerateNext applies them in that order.
CombiEnumerator::CombiEnumerator(const ZvSelection& selection, const NamedGroupMap& groups)
{
    Page* page = selection.GetObjectsPage();
    const Document* model = page != nullptr ? page->GetDocument() : nullptr;
    m_source = NewDocument(model, kInvisibleDocumentKind, kDocViewHidden);
    m_work = NewDocument(model, kInvisibleDocumentKind, kDocViewHidden);
    m_result = NewDocument(model, kDocumentWindowKind, kDocViewNormal);
    Page* source = SourcePage();
    // Leaves m_variables empty, so the combination count is 0 and Enumerate does nothing. The
    // destructor still closes whichever documents were made.
    if (source == nullptr || WorkPage() == nullptr || m_result == nullptr)
        return;
    {
        QuietWork quiet({m_source});
        ReadEnumeratedInto(source, selection.GetZVXDocumentObject());
    }
    source->AllObjects().GetAnalyzer();

    // In the drawing's id order, so that the variables, and the order of the members they make,
    // do not follow where the atoms happen to lie in memory.
    for (ZVAtom* atom : selection.RefreshCachedAtoms().InIDOrder()) {
        // The drawn atom supplies the classification, but the variable is built on its copy, found
        // by the same id. An atom that did not reach the source page is skipped.
        auto* copy = dynamic_cast<ZVAtom*>(source->GetObjectByID(atom->GetID()));
        if (copy == nullptr)
            continue;
        CombiBaseType* variable = nullptr;
        // The drawn atom is classified: its label was read where the alternative groups are.
        LabelParser* parser = atom->IsLabeled() ? atom->GetLabel()->GetParser() : nullptr;
        if (parser != nullptr) {
            switch (parser->Classify()) {
            case kNodeElementList:
                variable = new CombiElementList(copy);
                break;
            case kNodeAnonymousAlternativeGroup:
                variable = new CombiAnonymousAlternativeGroup(copy);
                break;
            case kNodeNamedAlternativeGroup:
                variable = new CombiNamedAlternativeGroup(groups, copy);
                break;
            case kNodeLinkNode:
                // Both atoms need two bonds. The copy can have fewer than the drawn atom when the
                // selection leaves a neighbour out.
                if (copy->GetBonds().size() == 2 && QualifiesAsLinkNode(*atom, parser))
                    variable = new CombiLinkNode(copy);
                break;
            default:
                break;
            }
        } else if (copy->GetAtomType() == kAtomMultiCenter && copy->GetMultiCenterNode() != nullptr &&
                   copy->GetMultiCenterNode()->GetNodeKind() == 1) {
            variable = new CombiVariableAttachment(source->AllObjects(), copy);
        }
        // A variable without alternatives must not stay in the list, since its zero would turn the
        // whole product of combinations into zero.
        if (variable != nullptr && variable->NumAlternatives() <= 0) {
            delete variable;
            variable = nullptr;
        }
        if (variable != nullptr)
            m_variables.push_back(variable);
    }

    // Repeat units, the innermost first.
    const BracketAnalyzer brackets(source->AllObjects());
    std::map<int, std::vector<const AnalysedGroup*>> levels;
    for (const auto& group : brackets.Groups())
        GetOrderedBracketedGroups(group.get(), -1, levels);
    for (const auto& [depth, list] : levels) {
        (void)depth;
        for (const AnalysedGroup* group : list) {
            std::vector<std::pair<const ZVObject*, int>> members;
            for (const AnalysedBracket* bracket : group->members)
                members.emplace_back(static_cast<const ZVObject*>(bracket->bracket),
                                     static_cast<int>(bracket->crossingBonds.size()));
            std::vector<CombiSRU::Crossing> crossings;
            // Stores each crossing bond with its inner atom and then its outer one, which is
            // whichever end of the bond is not the inner atom.
            for (const auto& [bond, inner] : group->crossingBonds)
                crossings.push_back({bond, inner, bond->GetAtom1() == inner ? bond->GetAtom2() : bond->GetAtom1()});
            auto* unit = new CombiSRU(source, std::move(members), std::move(crossings));
            if (unit->NumAlternatives() <= 0)
                delete unit;
            else
                m_variables.push_back(unit);
        }
    }

    // Every object traces back to itself from here on.
    QuietWork quiet({m_source});
    for (ZVObject* object : AllOf(source)) {
        // Tags are not tagged themselves, and an object that already carries an origin id keeps
        // it.
        if (dynamic_cast<ZVObjectTag*>(object) != nullptr || object->GetTag(kOrigIDTag) != nullptr)
            continue;
        std::unique_ptr<ZVObjectTag> made = ZvServices::Graphics()->MakeObjectTag(source, kOrigIDTag);
        auto* tag = dynamic_cast<ZVObjectTagObject*>(made.get());
        if (tag == nullptr)
            continue;
        tag->SetTagValue(static_cast<std::int32_t>(object->GetID()));
        tag->SetVisible(false);
        // The raw pointer was taken earlier because made is empty after the release; the tag now
        // hangs on the object.
        object->SetTag(kOrigIDTag, made.release(), false);
        tag->SetOwner(object);
    }
}

// Frees the variables, strips the origin tags from the result, and closes the two hidden
// documents. The result document is closed as well unless it is visible, so one that Enumerate has
// shown stays open for the user.
CombiEnumerator::~CombiEnumerator()
{
    for (CombiBaseType* variable : m_variables)
        delete variable;
    m_variables.clear();
    if (m_result != nullptr) {
        // Undo is off while the tags are removed, so that their removal is not recorded as a
        // user's step.
        UndoDisabler noUndo(m_result);
        for (Page* page : m_result->GetPages())
            for (ZVObject* object : AllOf(page)) {
                object->SetTag(kOrigIDTag, nullptr, false);
                if (auto* atom = dynamic_cast<ZVAtom*>(object))
                    for (ZVBond* bond : atom->GetBonds())
                        bond->SetTag(kOrigIDTag, nullptr, false);
            }
    }
    if (m_result != nullptr)
        m_result->ClearUndoStack();
    if (m_source != nullptr)
        CloseDocWindow(m_source);
    if (m_work != nullptr)
        CloseDocWindow(m_work);
    if (m_result != nullptr && !CwDocument::SIsDocumentVisible(m_result))
        CloseDocWindow(m_result);
}

Page* CombiEnumerator::WorkPage() const { return m_work != nullptr ? m_work->GetMainPage() : nullptr; }
Page* CombiEnumerator::SourcePage() const { return m_source != nullptr ? m_source->GetMainPage() : nullptr; }

// Multiplies the alternatives of all variables, so 2, 3 and 4 give 24. An empty list gives 0
// rather than 1, which is how callers recognise a structure that is not generic. The product is
// capped at the largest 32-bit value and checked after each factor, before the next can enlarge
// it.
long long CombiEnumerator::CountCombinations() const
{
    if (m_variables.empty())
        return 0;
    long long n = 1;
    for (const CombiBaseType* variable : m_variables) {
        n *= variable->NumAlternatives();
        if (n > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return n;
}

// Builds the structure for the variables' current state on the work page. It does not advance
// them: the caller steps them afterwards, whether this succeeded or not.
bool CombiEnumerator::EnumerateNext()
{
    Page* work = WorkPage();
    if (work == nullptr || m_source == nullptr)
        return false;
    QuietWork quiet({m_work});
    StatusBarSuppression noProgress;
    // Every combination starts again from the untouched source, so changes made for the previous
    // one cannot leak into this one.
    work->KillAllObjects();
    ReadEnumeratedInto(work, m_source->AllObjects()->GetZVXDocumentObject());
    ZVObjectSet<ZVObject*> cleanUp;
    ZVObjectSet<ZVObject*> added;
    // A variable that refuses leaves the page half built. The caller must not read it then; the
    // next call clears it.
    for (CombiBaseType* variable : m_variables)
        if (!variable->Enumerate(work, cleanUp, added))
            return false;
    // The preference governs only the added objects. What the variables put in cleanUp themselves
    // is tidied either way.
    if (!added.empty() && ZvServices::Preferences()->GetPrefBool(kPrefExpandClean))
        for (ZVObject* object : added)
            cleanUp.insert(object);
    // A later variable may have freed what an earlier one listed (undo is off), so the list is
    // only matched against the page by address and nothing in it is read until found there.
    ZVObjectSet<ZVObject*> live;
    if (!cleanUp.empty())
        for (ZVObject* object : work->GetObjects())
            if (cleanUp.count(object) != 0 && !object->IsDeleted())
                live.insert(object);
    if (!live.empty())
        CleanUp(ZvSetSelection(work, live, false), kOrdinaryCleanUp, false, nullptr, nullptr, true);
    return true;
}

// Runs through all combinations and copies each new structure into the result document, then lays
// the structures out and shows it. Returns 0 if there is nothing to enumerate or no result
// document, otherwise 1, even when the user stops early.
int CombiEnumerator::Enumerate()
{
    if (m_variables.empty() || m_result == nullptr)
        return 0;
    std::set<std::string> codes;
    ZVObjectSet<ZVObject*> held;
    const int limit = std::max(1, ZvServices::Preferences()->GetPrefInteger(kPrefExpandMax));
    {
        QuietWork quiet({m_work, m_result});
        WatchCursor watch;
        const auto steps = static_cast<std::int32_t>(2 * CountCombinations());
        const bool opened = NewStatusBar(Rsrc_GetString(kExpandProgressString), steps, kStatusBarAbortable) == 0;
        Page* results = m_result->GetMainPage();
        for (;;) {
            if (EnumerateNext()) {
                const DerivedAtomBondTable table(WorkPage()->AllObjects(), kDerivedTableForCode);
                const std::string code = CanonicalCodeOf(table.table);
                // A structure without a code equals no other.
                if (code.empty() || codes.insert(code).second) {
                    StatusBarSuppression noProgress;
                    m_result->NewObjects().clear();
                    ReadEnumeratedInto(results, m_work->AllObjects()->GetZVXDocumentObject());
                    // The read does not report what it added, so the new structure is the page's
                    // content now minus what it held before. With 10 objects held and 14 present,
                    // the 4 others form the new entry.
                    ZVObjectSet<ZVObject*> now = AllOf(results);
                    ZVObjectSet<ZVObject*> fresh = now;
                    Subtract(fresh, held);
                    m_results.push_back(fresh);
                    held = now;
                    // The limit counts structures kept, not combinations tried, so duplicates and
                    // failed combinations do not use it up.
                    if (static_cast<int>(m_results.size()) >= limit)
                        break;
                }
            }
            // Advances the last variable first and carries to the left. For sizes 2 and 3 the
            // states run (0,0), (0,1), (0,2), (1,0) and so on, until the first variable wraps too.
            std::size_t i = m_variables.size();
            bool wrapped = true;
            while (wrapped && i > 0)
                wrapped = m_variables[--i]->Increment();
            if (wrapped)
                break;
            // An abort only ends the search. The structures found so far are still laid out and
            // shown.
            if (TickStatusBar(1) != 0)
                break;
        }
        // Must stay inside this scope: it moves objects in the result document, which needs undo
        // held off, and it ticks the status bar that is closed below.
        SpreadOut();
        // The moves have changed the coordinates, so analyses cached for the page are dropped
        // before the document is shown.
        results->LassoedOnly().InvalidateAnalyzer();
        results->AllObjects().InvalidateAnalyzer();
        if (opened)
            CloseStatusBar(0);
    }
    m_result->Untitled(kUntitledTitleString);
    if (m_result->GetWindow() != nullptr)
        m_result->GetWindow()->Show();
    m_result->SelectWindow();
    m_result->SetModified();
    return 1;
}

// Arranges the structures in rows from left to right in the order they were found, one bond length
// L apart. Each row is measured first, because its height sets the common centre line on which its
// structures are aligned.
void CombiEnumerator::SpreadOut()
{
    if (m_result == nullptr)
        return;
    Page* page = m_result->GetMainPage();
    if (page == nullptr)
        return;
    page->AllObjects().ValidateAllObjects();
    const double L = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    const Rect pageRect = m_result->GetPageRect();
    // The L taken off the page width leaves a margin of L/2 on both sides, matching the starting x
    // below.
    const double W = (pageRect.right - pageRect.left) - L;
    // An empty set has no first object to ask for its page, so it yields a default rectangle.
    auto rectOf = [](const ZVObjectSet<ZVObject*>& set) {
        const ZvSetSelection selection(set.empty() ? nullptr : (*set.begin())->GetPage(), set, false);
        return set.empty() ? Rect() : selection.GetActualObjectsRect();
    };
    // Starting at -L/2 puts the top of the first row at L/2. With L = 30 and a row 40 high, the
    // centre is -15 + 30 + 20 = 35, the row spans 15 to 55, and the next one begins at 85.
    double y = -L / 2;
    std::size_t next = 0;
    while (next < m_results.size()) {
        std::vector<std::pair<std::size_t, Rect>> row;
        const Rect first = rectOf(m_results[next]);
        // The first structure is taken without a width test, so one wider than the page gets its
        // own row and the outer loop always moves forward.
        row.emplace_back(next++, first);
        double width = first.right - first.left;
        while (next < m_results.size()) {
            const Rect r = rectOf(m_results[next]);
            // With L = 30 and W = 510, widths 200, 150 and 100 need 200 + 30 + 150 + 30 + 100 =
            // 510 and still share a row, because only a larger sum breaks it.
            if (width + L + (r.right - r.left) > W)
                break;
            width += L + (r.right - r.left);
            row.emplace_back(next++, r);
        }
        double height = 0;
        for (const auto& [index, r] : row)
            height = std::max(height, r.bottom - r.top);
        const double centre = y + L + height / 2;
        double x = L / 2;
        bool stopped = false;
        for (const auto& [index, r] : row) {
            // After an abort the remaining structures stay where they were read, while the row and
            // page positions are still worked out to the end.
            if (!stopped) {
                qk::MatrixTemplate2D<double> m;
                // A pure shift: the left edge goes to x and the vertical middle to the row's
                // centre line.
                m.e = x - r.left;
                m.f = centre - (r.top + r.bottom) / 2;
                ZVObjectSet<ZVObject*> objects = m_results[index];
                MoveStructure(m, objects, false);
                stopped = TickStatusBar(1) != 0;
            }
            x += (r.right - r.left) + L;
        }
        y = centre + height / 2;
    }
    // By now y is the bottom edge of the last row, so the document grows far enough to hold every
    // row.
    m_result->ExpandToFit(Point(0, y, 0));
}
