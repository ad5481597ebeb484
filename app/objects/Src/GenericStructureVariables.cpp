// The variables of a generic structure: what each one counts, how it steps, and how it applies
// its current alternative to the fresh copy of the drawing on the work page.

#include "GenericStructure.h"

#include "BracketAnalysis.h"
#include "BracketObject.h"
#include "CMultiCenterNode.h"
#include "ContractedLabelParser.h"
#include "DeferralGuards.h"
#include "LabelContraction.h"
#include "LabelExpansion.h"
#include "LabelParser.h"
#include "LabelParserText.h"
#include "NumberText.h"
#include "ObjectTagObject.h"
#include "Page.h"
#include "SelectionChargeEffects.h"
#include "StructureMoves.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZVTextObject.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "AtomBondTable.h"
#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "qkMatrixTemplate.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using Point = ZVObject::Point;

// Null means no usable parse: a null atom, an atom without a label, or a label whose parser is of
// another class. The constructors below take null as the sign to leave their variable without
// parsed alternatives.
LabelParserDerived* DerivedParserOf(const ZVAtom* atom)
{
    if (atom == nullptr || atom->GetLabel() == nullptr)
        return nullptr;
    return dynamic_cast<LabelParserDerived*>(atom->GetLabel()->GetParser());
}

ZVAtom* AtomByID(const Page* page, std::int32_t id) { return dynamic_cast<ZVAtom*>(page->GetObjectByID(id)); }

// The atom must be one end of the bond. Any other atom is not detected and simply yields the first
// end.
ZVAtom* OtherEnd(const ZVBond* bond, const ZVAtom* atom)
{
    return bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
}

// The objects a read appended to the page: those it did not hold before.
ZVObjectSet<ZVObject*> Appended(const Page* page, const std::set<ZVObject*>& before)
{
    ZVObjectSet<ZVObject*> made;
    for (ZVObject* object : page->GetObjects())
        if (before.count(object) == 0)
            made.insert(object);
    return made;
}

// Snapshot to take before a read or an expansion. Appended compares against it by pointer, so it
// has to be taken immediately before the step whose results are wanted.
std::set<ZVObject*> Held(const Page* page) { return {page->GetObjects().begin(), page->GetObjects().end()}; }

// A selection that gives no document tree leaves the page as it was, and a following Appended then
// returns an empty set.
void ReadInto(Page* page, const ZvSelection& selection)
{
    if (const ZVXDocument* tree = selection.GetZVXDocumentObject())
        ZvServices::DocumentIO()->ReadZVX(*page, *tree, 1, 2, nullptr, Point(0, 0, 0));
}

// Null and already deleted objects are accepted because deleting one object can take others with
// it, and because callers pass the result of an id lookup directly.
void DeleteObject(ZVObject* object)
{
    if (object != nullptr && !object->IsDeleted())
        object->Delete();
}

// The members of one object's structure join the other's, so that bonds between them stay
// inside one structure.
void JoinGroups(ZVObject* from, ZVObject* into)
{
    ZVGroupLikeThing* source = from != nullptr ? from->GetOwnGroup() : nullptr;
    ZVGroupLikeThing* target = into != nullptr ? into->GetOwnGroup() : nullptr;
    if (source == nullptr || target == nullptr || source == target)
        return;
    // The members are gathered into a set first, since moving them changes the membership of the
    // source group during the loop.
    ZVObjectSet<ZVObject*> members;
    source->GetAllContainedObjects(members);
    // Only objects directly in the source group move. Those held by a group nested inside it keep
    // that inner group.
    for (ZVObject* member : members)
        if (member->GetOwnGroup() == source)
            member->SetGroupWithUndo(target);
}

void Erase(ZVObjectSet<ZVObject*>& set, const ZVObjectSet<ZVObject*>& objects)
{
    for (ZVObject* object : objects)
        set.erase(object);
}

}  // namespace

// ---- shared helpers ----

bool IsWithin(const ZVObject::Rect& a, const ZVObject::Rect& b)
{
    // a lies within b exactly when cutting a down to b leaves it unchanged. With a spanning 0 to
    // 10 and b spanning 5 to 20, the cut starts at 5 instead of 0, so the answer is false.
    ZVObject::Rect i(std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                     std::min(a.right, b.right));
    // Disjoint rectangles give a negative extent, for example top 5 and bottom 1. It is collapsed
    // to zero height here and to zero width below, so the comparison works on a well-formed
    // rectangle.
    if (i.bottom < i.top)
        i.bottom = i.top;
    if (i.right < i.left)
        i.right = i.left;
    // The tolerance absorbs rounding, so a rectangle that shares an edge with b, or equals it,
    // still counts as within.
    constexpr double eps = 1e-10;
    return std::fabs(i.top - a.top) <= eps && std::fabs(i.left - a.left) <= eps &&
        std::fabs(i.bottom - a.bottom) <= eps && std::fabs(i.right - a.right) <= eps;
}

void Subtract(ZVObjectSet<ZVObject*>& set, const ZVObjectSet<ZVObject*>& other) { Erase(set, other); }

// Succeeds only for a repeat-unit bracket whose usage text is a range and nothing more. lo and hi
// may already be overwritten when the final test fails, so use them only after a true result.
bool BracketRepeatRange(const ZVObject& bracket, int& lo, int& hi)
{
    const ZVBracketObject* b = ZVBracketObject::Of(&bracket);
    if (b == nullptr || b->GetUsage() != kBracketUsageSRU)
        return false;
    const ZVObjectTag* tag = bracket.GetTag("bracketusage");
    if (tag == nullptr)
        return false;
    const std::string text = Uninternationalize(tag->GetText(), true, false, false);
    double low = 0;
    double high = 0;
    std::string rest;
    // Text left over after the range rejects the whole label.
    if (qk::ParseNumericRange(text, &low, &high, &rest) != 0 || !rest.empty())
        return false;
    // Checked before the casts, because converting a NaN, an infinity or a value too large for int
    // is undefined behaviour.
    if (!std::isfinite(low) || !std::isfinite(high) || std::fabs(low) > 1e6 || std::fabs(high) > 1e6)
        return false;
    // The casts drop fractions, so 1.9 becomes 1.
    lo = static_cast<int>(low);
    hi = static_cast<int>(high);
    // A fixed count, such as 3 to 3, is not a range to enumerate and gives false. Zero is allowed
    // as the lower end, so 0 to 2 passes.
    return lo < hi && lo >= 0;
}

// Leads from an object made by a read back to the id of the object it was copied from. The result
// is -1 when the object carries no such tag.
std::int32_t OrigIDOf(const ZVObject& object)
{
    const auto* tag = dynamic_cast<const ZVObjectTagObject*>(object.GetTag(kOrigIDTag));
    return tag == nullptr ? -1 : tag->GetLongValue();
}

// Work page atoms are found by the id of their source atom. The result is null when the page has
// no atom under that id, so each Enumerate has to check it.
ZVAtom* CombiByAtomBaseType::WorkCopy(Page* work) const
{
    return m_atom == nullptr ? nullptr : AtomByID(work, m_atom->GetID());
}

// ---- element lists ----

CombiElementList::CombiElementList(ZVAtom* atom)
    : CombiByAtomBaseType(atom)
{
    LabelParserDerived* parser = DerivedParserOf(atom);
    if (parser != nullptr) {
        bool isNot = false;
        std::vector<int> elements;
        std::vector<std::string> generics;
        parser->ParseElementList(isNot, elements, generics);
        const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
        // A negated list stands for the elements it does not name. The loop leaves out the first
        // and the last table entry: with 10 entries it runs from 1 to 8. Without an active table
        // it does not run at all.
        if (isNot) {
            const std::set<int> named(elements.begin(), elements.end());
            const int entries = table != nullptr ? static_cast<int>(table->GetElements().size()) : 0;
            for (int n = 1; n < entries - 1; ++n)
                if (named.count(n) == 0)
                    m_alternatives.emplace_back(table->GetSymbol(n));
        } else {
            // Sorting has to come first, because std::unique drops only neighbouring duplicates.
            // Generic names precede elements, and elements go by number, so 8, 7, 8 becomes 7, 8.
            std::sort(generics.begin(), generics.end());
            generics.erase(std::unique(generics.begin(), generics.end()), generics.end());
            for (const std::string& name : generics)
                m_alternatives.emplace_back(name);
            std::sort(elements.begin(), elements.end());
            elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
            for (int n : elements)
                if (table != nullptr)
                    m_alternatives.emplace_back(table->GetSymbol(n));
        }
        // Each alternative keeps the runs of the label that cover where it is written.
        const ZVText* label = atom->GetLabel();
        for (CStyledString& alternative : m_alternatives) {
            const std::size_t found = label->GetText().find(alternative.text);
            const long p = found == std::string::npos ? -1 : static_cast<long>(found);
            for (const CaptionStyleElement& run : label->GetStyles()) {
                // d is the run's start measured from the start of the alternative. For an
                // alternative of two characters at position 3, a run at 4 gives 1 and is kept at
                // offset 1, while a run at 5 gives 2 and falls outside.
                const long d = static_cast<long>(run.start) - p;
                if (d > 0) {
                    if (d < static_cast<long>(alternative.text.size())) {
                        CaptionStyleElement moved = run;
                        moved.start = static_cast<decltype(moved.start)>(d);
                        alternative.styles.push_back(moved);
                    }
                } else {
                    // A run starting at or before the alternative is in force at its first
                    // character, so it is moved to 0. A later such run replaces an earlier one:
                    // with runs at 0 and 3 and the alternative at 3, the run at 3 remains.
                    CaptionStyleElement first = run;
                    first.start = 0;
                    if (!alternative.styles.empty() && alternative.styles.front().start == 0)
                        alternative.styles.front() = first;
                    else
                        alternative.styles.insert(alternative.styles.begin(), first);
                }
            }
        }
    }
    // Set once the list is complete, since adding or sorting alternatives afterwards could leave
    // the iterator stale.
    m_current = m_alternatives.begin();
}

// Works like one wheel of a counter: true means it has wrapped to its first alternative, false
// that a further one is now current. Three alternatives give false, false, true, and an empty list
// reports the wrap at once.
bool CombiElementList::Increment()
{
    if (m_alternatives.empty())
        return true;
    if (++m_current == m_alternatives.end()) {
        m_current = m_alternatives.begin();
        return true;
    }
    return false;
}

// Having nothing to apply is not a failure: a missing copy, a missing label or an empty list
// leaves the page alone and still returns true.
bool CombiElementList::Enumerate(Page* work, ZVObjectSet<ZVObject*>&, ZVObjectSet<ZVObject*>&)
{
    ZVAtom* copy = WorkCopy(work);
    if (copy == nullptr || copy->GetLabel() == nullptr || m_current == m_alternatives.end())
        return true;
    ZVText* label = copy->GetLabel();
    // Carbon is drawn as a bare atom, so the label text is emptied and the hydrogen and style
    // steps below are skipped.
    if (m_current->text == "C") {
        label->SetText("", false);
        return true;
    }
    // The parser belongs to the list text that is about to be replaced, so it is dropped before
    // the new text is set.
    label->ClearParser();
    label->SetText(m_current->text, false);
    copy->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    // Styles follow the text because their offsets refer to the new string. An alternative that
    // picked up no run gets the title defaults instead.
    if (!m_current->styles.empty())
        label->SetStyles(m_current->styles);
    else if (auto* text = dynamic_cast<ZVTextObject*>(label))
        text->SetTitleDefaults(Point(0, 0, 0));
    return true;
}

// ---- anonymous alternative groups ----

CombiAnonymousAlternativeGroup::CombiAnonymousAlternativeGroup(ZVAtom* atom)
    : CombiByAtomBaseType(atom)
{
    if (DerivedParserOf(atom) != nullptr) {
        const std::string& text = atom->GetLabel()->GetText();
        // Alternatives are separated by commas, so there is one more than there are commas:
        // "Me,Et,Pr" has two commas and gives 3.
        m_count = static_cast<std::uint32_t>(std::count(text.begin(), text.end(), ',')) + 1;
    }
}

// The index runs from 0 to m_count - 1. With a count of 3 it goes to 1, then 2, then back to 0
// with a true result.
bool CombiAnonymousAlternativeGroup::Increment()
{
    if (++m_current >= static_cast<int>(m_count)) {
        m_current = 0;
        return true;
    }
    return false;
}

bool CombiAnonymousAlternativeGroup::Enumerate(Page* work, ZVObjectSet<ZVObject*>&, ZVObjectSet<ZVObject*>&)
{
    // The alternatives are read from the source atom, whose label still holds the full list, while
    // the changes go to the copy.
    auto* parser = dynamic_cast<LabelParserText*>(DerivedParserOf(m_atom));
    ZVAtom* copy = WorkCopy(work);
    if (parser == nullptr || copy == nullptr || copy->GetLabel() == nullptr)
        return true;
    if (m_atom->IsResidue()) {
        const std::string one = parser->GetOneAlternative(m_current);
        // Only an alternative of exactly four characters is applied: "abcd" is passed whole
        // together with its last character "d". Any other length leaves the copy unchanged.
        if (one.size() == 4)
            copy->SetAlias(one, one.substr(3), false);
        return true;
    }
    int start = 0;
    int length = 0;
    parser->GetOneAlternative(m_current, start, length);
    const ZVText* source = m_atom->GetLabel();
    const std::string& text = source->GetText();
    // A start equal to the text size is allowed, as substr then returns an empty string. A length
    // reaching past the end is clipped by substr, but a start past the end would throw.
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) > text.size())
        return true;
    ZVText* label = copy->GetLabel();
    label->SetText(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)), false);
    const std::vector<CaptionStyleElement>& runs = source->GetStyles();
    if (runs.size() > 1) {
        // Finds the last run that begins at or before the alternative. With runs at 0, 3 and 6 and
        // a start of 4, the run at 6 is the first beyond it, so the run at 3 is in force. If no
        // run lies beyond, the last one is taken.
        std::size_t inForce = runs.size() - 1;
        for (std::size_t i = 0; i + 1 < runs.size(); ++i)
            if (static_cast<int>(runs[i + 1].start) > start) {
                inForce = i;
                break;
            }
        CaptionStyleElement first = runs[inForce];
        first.start = 0;
        label->SetStyles({first});
        // Later runs inside the alternative are shifted to its own offsets. With start 4 and
        // length 5, a run at 6 moves to 2 and a run at 9 ends the loop. This relies on the runs
        // being in ascending order.
        for (std::size_t i = inForce + 1; i < runs.size(); ++i) {
            const int s = static_cast<int>(runs[i].start);
            if (s >= start + length)
                break;
            if (s >= start) {
                CaptionStyleElement run = runs[i];
                run.start = static_cast<decltype(run.start)>(s - start);
                label->InsertStyle(run, 255);
            }
        }
    }
    return true;
}

// ---- named alternative groups ----

CombiNamedAlternativeGroup::CombiNamedAlternativeGroup(const NamedGroupMap& groups, ZVAtom* atom)
    : CombiByAtomBaseType(atom)
{
    if (atom != nullptr && atom->GetLabel() != nullptr) {
        // The label must match a group name exactly, as nothing is trimmed or folded. Without a
        // match the variable has no members: Increment reports a wrap at once and Enumerate
        // changes nothing.
        const auto found = groups.find(atom->GetLabel()->GetText());
        if (found != groups.end())
            m_members = found->second;
    }
    m_current = m_members.begin();
}

bool CombiNamedAlternativeGroup::Increment()
{
    if (m_members.empty())
        return true;
    if (++m_current == m_members.end()) {
        m_current = m_members.begin();
        return true;
    }
    return false;
}

// Puts the current member in place of the node in two stages: its drawing is read onto the page
// and hidden as the contents of the node's label, and then that label is expanded. False means the
// label could not take the contents or the expansion failed.
bool CombiNamedAlternativeGroup::Enumerate(Page* work, ZVObjectSet<ZVObject*>&, ZVObjectSet<ZVObject*>& added)
{
    ZVAtom* copy = WorkCopy(work);
    if (copy == nullptr || m_current == m_members.end() || *m_current == nullptr)
        return true;
    auto* label = dynamic_cast<ZVTextObject*>(copy->GetLabel());
    if (label == nullptr)
        return false;
    const std::set<ZVObject*> before = Held(work);
    ReadInto(work, **m_current);
    // The member's atoms, bonds and texts become the hidden contents of the node's label.
    ZVObjectSet<ZVObject*> contents;
    for (ZVObject* object : Appended(work, before)) {
        // Groups are passed over, and so are objects that already have a parent, since only
        // top-level objects are to be given the node as their parent.
        if (dynamic_cast<ZVGroupLikeThing*>(object) != nullptr || object->GetParent() != nullptr)
            continue;
        contents.insert(object);
    }
    // The contents are taken off the page's own list once they belong to the node. The snapshot
    // below therefore does not hold them, and whatever the expansion puts on the page counts as
    // added.
    for (ZVObject* object : contents) {
        object->SetParent(copy);
        work->RemoveObject(object);
    }
    // The table is built from a selection of the contents alone, so it does not draw in the rest
    // of the work page.
    const ZvSetSelection isolated(work, contents, true);
    const DerivedAtomBondTable table(isolated, 1);
    auto parser = std::make_unique<ContractedLabelParser>(contents, table.table, nullptr, 0);
    parser->SetNeedsClean(false);
    label->ClearParser();
    label->SetParser(std::move(parser));
    // A second snapshot is needed because the first one predates the read. This one separates the
    // results of the expansion from everything else on the page.
    const std::set<ZVObject*> held = Held(work);
    if (ExpandContractedLabel(*label, true) != 0)
        return false;
    for (ZVObject* object : Appended(work, held))
        added.insert(object);
    return true;
}

// ---- variable attachments ----

CombiVariableAttachment::CombiVariableAttachment(const ZvSelection& all, ZVAtom* node)
    : CombiByAtomBaseType(node)
{
    // The node takes part only if one of its bonds and the atom at the other end are both in the
    // selection. Otherwise no targets are recorded and the variable has nothing to step through.
    bool bonded = false;
    for (ZVBond* bond : node->GetBonds())
        if (all.Contains(bond) && all.Contains(OtherEnd(bond, node)))
            bonded = true;
    const CMultiCenterNode* centre = node->GetMultiCenterNode();
    if (bonded && centre != nullptr) {
        for (ZVAtom* target : centre->GetAttachedAtoms()) {
            if (target == nullptr || !all.Contains(target))
                continue;
            // An unlabelled atom counts as carbon, element 6. A labelled one gets the first
            // element of its parsed label, or 0 if that cannot be determined, and 0 switches off
            // the valence check in Enumerate.
            int element = 6;
            if (target->IsLabeled()) {
                LabelParserDerived* parser = DerivedParserOf(target);
                if (parser == nullptr) {
                    UndoDisabler noUndo(target);
                    ZvServices::TextObjects()->ParseLabel(*target->GetLabel(), *target);
                    parser = DerivedParserOf(target);
                }
                element = 0;
                if (parser != nullptr && (parser->Classify() == kNodeElement || parser->Classify() == kNodeLinkNode) &&
                    !parser->GetAtomTable().empty())
                    element = parser->GetAtomTable().front().element;
            }
            // Both maps are keyed by the source atom and filled together, so each key of
            // m_freeValences also has an element. The valence stored is that of the source
            // drawing, which Enumerate uses as its baseline.
            m_elements[target] = element;
            m_freeValences[target] = ::UnusedValences(*target, all, element);
        }
    }
    m_current = m_freeValences.begin();
}

bool CombiVariableAttachment::Increment()
{
    if (m_freeValences.empty())
        return true;
    if (++m_current == m_freeValences.end()) {
        m_current = m_freeValences.begin();
        return true;
    }
    return false;
}

// Swings the substituent round so that it points away from the current target, moves it there,
// hands the node's bonds to the target and deletes the node. False marks a combination that cannot
// be drawn.
bool CombiVariableAttachment::Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>&)
{
    ZVAtom* node = WorkCopy(work);
    if (node == nullptr || m_current == m_freeValences.end())
        return true;
    ZVAtom* target = AtomByID(work, m_current->first->GetID());
    if (target == nullptr)
        return false;
    const int element = m_elements[m_current->first];
    if (m_atom->GetBonds().empty())
        return true;
    const ZVBond* firstBond = m_atom->GetBonds().front();
    if (element != 0) {
        const int v = ::UnusedValences(*target, work->AllObjects(), element);
        // An earlier attachment of this combination used the valence up.
        if (v < m_current->second && v < firstBond->GetOrder())
            return false;
    }
    node->SetType(kAtomPlain, 0);
    int charIndex = 0;
    Point best;
    const double length = work->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    target->CalcBestPosition(target->GetPos(), length, charIndex, best, 1, nullptr);
    // The turn is the angle between two directions: from the node to its neighbour in the source,
    // and from the target to the best free position. From 90 degrees to 30 degrees gives a turn of
    // -60.
    const ZVAtom* far = OtherEnd(firstBond, m_atom);
    const Point n = m_atom->GetPos();
    const Point x = far->GetPos();
    const Point t = target->GetPos();
    const double from = std::atan2(x.y - n.y, x.x - n.x);
    const double to = std::atan2(best.y - t.y, best.x - t.x);
    const double turn = to - from;
    // Turn about the node, then carry the node onto the target.
    qk::MatrixTemplate2D<double> m;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const Point p = node->GetPos();
    m.a = c;
    m.b = s;
    m.c = -s;
    m.d = c;
    // The offsets are chosen so that the node's position p lands exactly on t. With a quarter
    // turn, p = (10, 0) and t = (5, 5), they come to 5 and -5, and p maps to (0 + 5, 10 - 5) = (5,
    // 5).
    m.e = t.x - (c * p.x - s * p.y);
    m.f = t.y - (s * p.x + c * p.y);
    // The barrier stops the walk at the target, so only the substituent moves. The target is also
    // erased from the result, because it has to stay where it is.
    ZVObjectSet<ZVAtom*> barrier;
    barrier.insert(target);
    ZVObjectSet<ZVObject*> moving = StructureSetContaining(node, &barrier);
    moving.erase(target);
    MoveStructure(m, moving, false);
    // A copy of the list, since handing over a connection changes the node's own bonds during the
    // loop.
    const std::vector<ZVBond*> bonds = node->GetBonds();
    for (ZVBond* bond : bonds) {
        bond->TransferConnection(node, target, nullptr);
        cleanUp.insert(bond);
    }
    cleanUp.insert(target);
    // Hydrogens are adjusted after the target has received its bonds, and the node is deleted only
    // when no bond hangs on it any more.
    target->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    DeleteObject(node);
    return true;
}

// ---- link nodes ----

CombiLinkNode::CombiLinkNode(ZVAtom* atom)
    : CombiByAtomBaseType(atom)
{
    LabelParserDerived* parser = DerivedParserOf(atom);
    if (parser == nullptr)
        return;
    int low = 0;
    int high = -1;
    parser->ParseLinkNode(low, high);
    // The ends are put in order, so a range written as 3-1 works like 1-3.
    m_minimum = static_cast<std::int16_t>(std::min(low, high));
    m_maximum = static_cast<std::int16_t>(std::max(low, high));
    m_count = m_minimum;
    // The stem is the label without its range. "CH21-4" loses "4" to give "CH21-", then "1-" to
    // give "CH2". Searching from the back, with the maximum first, keeps digits that belong to the
    // formula.
    m_stem = atom->GetLabel()->GetText();
    const std::string max = std::to_string(m_maximum);
    const std::string min = std::to_string(m_minimum);
    if (const std::size_t at = m_stem.rfind(max); at != std::string::npos)
        m_stem.erase(at);
    if (const std::size_t at = m_stem.rfind(min); at != std::string::npos)
        m_stem.erase(at);
    while (!m_stem.empty() && (m_stem.back() == '-' || m_stem.back() == ' '))
        m_stem.pop_back();
}

bool CombiLinkNode::Increment()
{
    if (++m_count > m_maximum) {
        m_count = m_minimum;
        return true;
    }
    return false;
}

// A count of zero removes the node and closes the gap. Any other count rewrites the label as the
// stem with a fixed number and expands it.
bool CombiLinkNode::Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>&)
{
    ZVAtom* copy = WorkCopy(work);
    if (copy == nullptr)
        return true;
    if (m_count == 0) {
        // Closing the gap is defined for at most two neighbours, so a node with three or more
        // bonds is left as it is.
        if (copy->GetBonds().size() >= 3)
            return true;
        // cleanUp must not keep pointers to what is about to go. The bond that survives comes back
        // below with the rest of its structure.
        cleanUp.erase(copy);
        for (ZVBond* bond : copy->GetBonds())
            cleanUp.erase(bond);
        if (copy->GetBonds().size() == 2) {
            ZVBond* first = copy->GetBonds()[0];
            ZVBond* second = copy->GetBonds()[1];
            ZVAtom* firstFar = OtherEnd(first, copy);
            ZVAtom* secondFar = OtherEnd(second, copy);
            // The first bond is carried over to the far neighbour, which joins the two sides. If
            // both bonds lead to the same atom this is skipped, as the bond would start and end
            // there.
            if (firstFar != secondFar)
                first->TransferConnection(copy, secondFar, nullptr);
            DeleteObject(copy);
            for (ZVObject* object : StructureSetContaining(firstFar))
                cleanUp.insert(object);
        } else {
            DeleteObject(copy);
        }
        return true;
    }
    ZVText* label = copy->GetLabel();
    if (label == nullptr || label->GetText().empty() || copy->GetBonds().size() < 2)
        return true;
    std::string text = m_stem;
    // Brackets make the number apply to the whole stem: "CH2" with a count of 3 becomes "(CH2)3".
    // A stem that already opens with a bracket is kept, and a count of 1 is not written.
    if (text.empty() || (text[0] != '(' && text[0] != '[' && text[0] != '{'))
        text = "(" + text + ")";
    if (m_count > 1)
        text += std::to_string(m_count);
    const int oldLength = static_cast<int>(label->GetText().size());
    const int stem = static_cast<int>(m_stem.size());
    label->AdjustTextLength(stem, oldLength - stem, static_cast<int>(text.size()) - stem);
    label->AdjustTextLength(std::max(0, stem - 1), 0, 1);
    label->AdjustTextLength(0, 0, 1);
    label->SetText(text, false);
    ZVBond* second = copy->GetBonds()[1];
    // The second bond is attached at the last character, so it leaves from the end of the chain: a
    // text of 6 characters gives index 5. The index is capped at 127, the largest value an int8_t
    // holds.
    const auto end = static_cast<std::int8_t>(std::min<std::size_t>(text.size() - 1, 127));
    second->SetAttachmentAt(copy, end);
    cleanUp.erase(copy);
    for (ZVBond* bond : copy->GetBonds())
        cleanUp.erase(bond);
    ZVObjectSet<ZVObject*> one;
    one.insert(copy);
    ExpandLabel(one, true);
    return true;
}

// ---- repeat units ----

CombiSRU::CombiSRU(const Page* source, std::vector<std::pair<const ZVObject*, int>> brackets,
                   std::vector<Crossing> crossings)
    : m_source(source)
    , m_brackets(std::move(brackets))
    , m_crossings(std::move(crossings))
{
    bool ranged = false;
    for (const auto& [bracket, crossed] : m_brackets) {
        (void)crossed;
        int lo = 0;
        int hi = 0;
        // The first bracket with a valid range sets the range for the whole unit, and later
        // brackets are not consulted for it.
        if (bracket != nullptr && BracketRepeatRange(*bracket, lo, hi)) {
            m_minimum = m_count = lo;
            m_maximum = hi;
            ranged = true;
            break;
        }
    }
    for (const Crossing& c : m_crossings) {
        m_inside.insert(c.inside);
        m_outside.insert(c.outside);
        m_crossingBonds.insert(c.bond);
    }
    if (!ranged || m_crossings.empty()) {
        // A maximum below the minimum marks a unit that cannot be enumerated, and Increment then
        // reports a wrap on its first call.
        m_maximum = m_minimum - 1;
        return;
    }
    // The crossed brackets filed by their number of crossings must make one file: one bracket, or
    // two brackets crossed by one bond each.
    std::map<int, int> filing;
    // Two brackets crossed once each give {1: 2}, the two-bracket case. One bracket crossed twice
    // gives {2: 1} and is also valid. Brackets crossed once and twice give two entries and are
    // refused. Uncrossed brackets do not count.
    for (const auto& [bracket, crossed] : m_brackets)
        if (crossed > 0)
            ++filing[crossed];
    if (filing.size() == 1 && filing.begin()->second == 2 && filing.begin()->first == 1 && m_crossings.size() >= 2)
        m_twoBracket = true;
    else if (filing.size() != 1 || filing.begin()->second != 1)
        m_maximum = m_minimum - 1;
}

bool CombiSRU::Increment()
{
    if (++m_count > m_maximum) {
        m_count = m_minimum;
        return true;
    }
    return false;
}

// Starts from the single unit already on the work page: a count of 0 cuts it out, 1 leaves it, and
// higher counts add copies read from the source page. The brackets are removed in every case.
bool CombiSRU::Enumerate(Page* work, ZVObjectSet<ZVObject*>& cleanUp, ZVObjectSet<ZVObject*>&)
{
    for (const auto& entry : m_brackets)
        if (entry.first != nullptr)
            DeleteObject(work->GetObjectByID(entry.first->GetID()));
    if (m_crossings.empty())
        return true;
    ZVObjectSet<ZVAtom*> outsideCopies;
    for (const ZVAtom* atom : m_outside)
        if (ZVAtom* copy = AtomByID(work, atom->GetID()))
            outsideCopies.insert(copy);
    ZVAtom* firstInside = AtomByID(work, m_crossings.front().inside->GetID());
    ZVAtom* firstOutside = AtomByID(work, m_crossings.front().outside->GetID());
    // Collects one unit: everything reached from the inside atom without passing the barrier, plus
    // the crossing bonds, minus the outside atoms. The inside atom, the barrier and the page must
    // belong together, either all from the work page or all from the source.
    auto unitOn = [&](ZVAtom* inside, const ZVObjectSet<ZVAtom*>& barrier, const Page* page) {
        ZVObjectSet<ZVObject*> unit = StructureSetContaining(inside, &barrier);
        for (const Crossing& c : m_crossings)
            if (ZVObject* bond = page->GetObjectByID(c.bond->GetID()))
                unit.insert(bond);
        for (ZVAtom* atom : barrier)
            unit.erase(atom);
        return unit;
    };
    if (m_count == 0) {
        if (firstInside == nullptr)
            return true;
        ZVObjectSet<ZVObject*> unit = unitOn(firstInside, outsideCopies, work);
        // The first crossing bond is kept to bridge the gap. In A-[B-C]-D the bond A-B becomes
        // A-D, and B, C and the bond C-D are then deleted. The bond leaves the unit so that it is
        // not deleted too.
        if (m_twoBracket) {
            const Crossing& c0 = m_crossings[0];
            const Crossing& c1 = m_crossings[1];
            auto* b0 = dynamic_cast<ZVBond*>(work->GetObjectByID(c0.bond->GetID()));
            ZVAtom* i0 = AtomByID(work, c0.inside->GetID());
            ZVAtom* o1 = AtomByID(work, c1.outside->GetID());
            if (b0 == nullptr || i0 == nullptr || o1 == nullptr)
                return true;
            b0->TransferConnection(i0, o1, nullptr);
            unit.erase(b0);
        }
        // Done before the deletions, so that cleanUp does not keep pointers to deleted objects.
        Erase(cleanUp, unit);
        // By id: deleting an atom takes its bonds, and a bond may take a lone atom with it.
        std::vector<std::int32_t> atoms;
        std::vector<std::int32_t> bonds;
        for (ZVObject* object : unit) {
            if (dynamic_cast<ZVAtom*>(object) != nullptr)
                atoms.push_back(object->GetID());
            else if (dynamic_cast<ZVBond*>(object) != nullptr)
                bonds.push_back(object->GetID());
        }
        for (const std::vector<std::int32_t>* ids : {&atoms, &bonds})
            for (std::int32_t id : *ids)
                if (ZVObject* object = work->GetObjectByID(id); object != nullptr && work->IsOnPage(object))
                    DeleteObject(object);
        if (firstOutside != nullptr)
            for (ZVObject* object : StructureSetContaining(firstOutside))
                cleanUp.insert(object);
        return true;
    }
    // One unit is already drawn, so a count of 3 runs this loop twice and a count of 1 not at all.
    for (int n = 1; n < m_count; ++n) {
        // The unit as drawn in the source, copied: new ids, traced by their tags.
        ZVObjectSet<ZVObject*> unit = unitOn(m_crossings.front().inside, m_outside, m_source);
        // The outside atoms are read along with the unit so that the copied crossing bonds have
        // both their ends. Their copies serve only as placeholders and are deleted once the bonds
        // are connected.
        ZVObjectSet<ZVObject*> bonded = unit;
        for (const ZVAtom* atom : m_outside)
            bonded.insert(const_cast<ZVAtom*>(atom));
        const std::set<ZVObject*> before = Held(work);
        ReadInto(work, ZvSetSelection(m_source, bonded, true));
        ZVObjectSet<ZVObject*> made;
        for (ZVObject* object : Appended(work, before))
            if (dynamic_cast<ZVGroupLikeThing*>(object) == nullptr)
                made.insert(object);
        // Searches only what this pass has read, so copies from earlier passes, which carry the
        // same original ids, are not picked up.
        auto copyOf = [&](std::int32_t id) -> ZVObject* {
            for (ZVObject* object : made)
                if (OrigIDOf(*object) == id && !object->IsDeleted())
                    return object;
            return nullptr;
        };
        if (!m_twoBracket) {
            // With a single bracket the copies do not form a chain: each copied crossing bond is
            // connected to the existing outside atom, so all repeats hang from the same atoms.
            for (const Crossing& c : m_crossings) {
                auto* bond = dynamic_cast<ZVBond*>(copyOf(c.bond->GetID()));
                if (bond == nullptr)
                    continue;
                ZVAtom* copied = OrigIDOf(*bond->GetAtom1()) == c.inside->GetID() ? bond->GetAtom2() : bond->GetAtom1();
                ZVAtom* existing = AtomByID(work, c.outside->GetID());
                if (existing != nullptr && existing != copied) {
                    JoinGroups(bond, existing);
                    bond->TransferConnection(copied, existing, nullptr);
                    existing->ChemistryChanged();
                    existing->AdjustTerminalCarbonDisplay();
                    existing->AdjustHydrogensInLabel(nullptr, 0, nullptr);
                    made.insert(existing);
                }
                // The placeholder is taken out of made before it is deleted, because made is
                // walked again at the end of the pass.
                made.erase(copied);
                DeleteObject(copied);
            }
        } else {
            const Crossing& c0 = m_crossings[0];
            const Crossing& c1 = m_crossings[1];
            auto* b0 = dynamic_cast<ZVBond*>(copyOf(c0.bond->GetID()));
            auto* b1 = dynamic_cast<ZVBond*>(copyOf(c1.bond->GetID()));
            ZVBond* e = nullptr;
            // Finds the bond that leads out of the last unit so far. It is the second crossing
            // bond itself, recognised by its id, or a copy traced to it by tag. Bonds read in this
            // pass are excluded, since b1 would match as well.
            for (ZVObject* object : work->GetObjects())
                if (auto* bond = dynamic_cast<ZVBond*>(object); bond != nullptr && made.count(bond) == 0 &&
                    !bond->IsDeleted() && (OrigIDOf(*bond) == c1.bond->GetID() || bond->GetID() == c1.bond->GetID())) {
                    e = bond;
                    break;
                }
            if (b0 == nullptr || b1 == nullptr || e == nullptr)
                continue;
            auto insideOf = [](ZVBond* bond, const ZVAtom* inside) {
                return OrigIDOf(*bond->GetAtom1()) == inside->GetID() ? bond->GetAtom1() : bond->GetAtom2();
            };
            ZVAtom* i0 = insideOf(b0, c0.inside);
            ZVAtom* i1 = insideOf(b1, c1.inside);
            ZVAtom* o0 = OtherEnd(b0, i0);
            ZVAtom* o1 = OtherEnd(b1, i1);
            // The tail of the last unit: the end of e that is (a copy of) the second inside atom.
            ZVAtom* t = (e->GetAtom1()->GetID() == c1.inside->GetID() || OrigIDOf(*e->GetAtom1()) == c1.inside->GetID())
                ? e->GetAtom1()
                : e->GetAtom2();
            ZVAtom* outer = OtherEnd(e, t);
            JoinGroups(b0, t);
            if (e->GetOwnGroup() != i1->GetOwnGroup())
                JoinGroups(i1, e);
            // Splices the new unit in behind the tail. For A-[B-C]-D with a copy B'-C', the copied
            // first bond now joins C to B', and the bond C-D moves to C'-D, which gives
            // A-B-C-B'-C'-D. The groups are joined beforehand so that neither bond spans two
            // structures.
            b0->TransferConnection(o0, t, nullptr);
            e->TransferConnection(t, i1, nullptr);
            // The copied second crossing bond is not needed, as e still provides the way out. It
            // leaves made here because it goes when its outside atom is deleted.
            made.erase(b1);
            made.erase(o1);
            made.erase(o0);
            DeleteObject(o0);
            DeleteObject(o1);
            made.insert(e);
            made.insert(t);
            made.insert(outer);
        }
        // Filled at the end of the pass, once the placeholders are gone, so that only surviving
        // objects are handed on.
        for (ZVObject* object : made)
            if (!object->IsDeleted())
                cleanUp.insert(object);
    }
    return true;
}
