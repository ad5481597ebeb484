/*
 * Implements a bracket on the page, drawn as square, round or curly from a start and an end point.
 * The order of the two points fixes the inner side, and bounds, hit test, tag placing and drawing
 * all derive from it. Setters record an undo command before they change a field, then invalidate;
 * Validate later rebuilds the bounds and the text tags from the fields. Questions about atoms and
 * bonds are answered by a BracketAnalyzer built afresh for the whole page, so the bracket itself
 * stores no chemistry.
 */
#include "BracketObject.h"

#include "BracketAnalysis.h"
#include "CwPoly.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "ObjectTags.h"
#include "Page.h"
#include "PortGuards.h"
#include "PostScriptSink.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVObjectUndo.h"
#include "ZVSpline.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvArrowService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "qkGeometry.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

constexpr std::int32_t kUndoMove = 203;
constexpr std::int32_t kUndoFlip = 218;
constexpr std::int32_t kUndoDelete = 207;
constexpr std::int32_t kUndoBracketProperties = 252;
constexpr ToolID kBracketEraserTool = ToolID(5);
constexpr ToolID kBracketSelectionTool = ToolID(6);
constexpr ToolID kBracketTool = ToolID(21);
constexpr double kFixedPerUnit = 65536.0 / 20.0;
constexpr double kBracketSlack = 1e-10;

const char kUsageTag[] = "bracketusage";
const char kRepeatTag[] = "polymerrepeat";
const char kFlipTag[] = "polymerflip";

// SetBracketUsage adds or removes star labels when the usage enters or leaves this range.
bool IsGrouping(std::int32_t usage) { return usage >= 13 && usage <= 16; }

double PlaneLength(const Point& v) { return std::hypot(v.x, v.y); }

// The centre of the parenthesis circle: the start plus the chord turned by +60 degrees.
Point BracketParenCentre(const Point& s, const Point& e)
{
    // The radius equals the chord. GetBoundsWithoutTags, Near and DrawParen all rely on this, and
    // ParenCentre in the analysis has to give the same centre, or the bonds found would not match
    // the arc drawn.
    const double c = 0.5;
    const double sn = std::sqrt(3.0) / 2;
    const Point v = e - s;
    return Point(s.x + v.x * c - v.y * sn, s.y + v.x * sn + v.y * c, s.z);
}

Document* DocumentOfBracket(const ZVObject* object)
{
    Page* page = object->GetPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

// Twenty units become 65536, and fractions are cut off towards zero, so 1 becomes 3276. The
// magnitude must stay below 655360 units to fit into 32 bits.
std::int32_t Fixed(double v) { return static_cast<std::int32_t>(v * kFixedPerUnit); }

// Analyses all objects of the page on every call, so the cost grows with the page. Callers must
// handle the null returned for a bracket without a page, and must keep the result alive while they
// use its records.
std::unique_ptr<BracketAnalyzer> AnalysisOfPage(const ZVObject* object)
{
    Page* page = object->GetPage();
    if (page == nullptr)
        return nullptr;
    return std::make_unique<BracketAnalyzer>(page->AllObjects());
}

// Copies both ends when it is constructed, so it has to be created before they change. Perform
// goes through SetStartAndEnd, which registers another command holding the ends it replaces, and
// that one serves the opposite direction.
class UndoMoveBracket : public UndoCommand {
public:
    UndoMoveBracket(ZVBracketObject* bracket, std::int32_t label)
        : UndoCommand(DocumentOfBracket(bracket), label)
        , m_bracket(bracket)
        , m_start(bracket->GetStartPoint())
        , m_end(bracket->GetEndPoint())
    {
    }
    void Perform() override
    {
        m_bracket->SetStartAndEnd(m_start, m_end);
        m_bracket->ChemistryChanged();
    }

private:
    ZVBracketObject* m_bracket;
    Point m_start;
    Point m_end;
};

class UndoChangeBracketType : public UndoCommand {
public:
    explicit UndoChangeBracketType(ZVBracketObject* bracket)
        : UndoCommand(DocumentOfBracket(bracket), kUndoBracketProperties)
        , m_bracket(bracket)
        , m_type(bracket->GetBracketType())
    {
    }
    void Perform() override { m_bracket->SetType(m_type); }

private:
    ZVBracketObject* m_bracket;
    ZVXBracketType m_type;
};

// One command covers usage, repeat pattern and flip type, since each of the three setters creates
// it. On Perform, the setters whose value is unchanged return early. The raw usage setter is used,
// so restoring a usage does not touch star labels through this path.
class UndoBracketProperties : public UndoCommand {
public:
    explicit UndoBracketProperties(ZVBracketObject* bracket)
        : UndoCommand(DocumentOfBracket(bracket), kUndoBracketProperties)
        , m_bracket(bracket)
        , m_usage(bracket->GetUsage())
        , m_pattern(bracket->GetRepeatPattern())
        , m_flip(bracket->GetFlipType())
    {
    }
    void Perform() override
    {
        m_bracket->SetBracketUsageRaw(m_usage);
        m_bracket->SetPolymerRepeatPattern(m_pattern, true);
        m_bracket->SetPolymerFlipType(m_flip, true);
    }

private:
    ZVBracketObject* m_bracket;
    ZVXBracketUsage m_usage;
    ZVXPolymerRepeatPattern m_pattern;
    ZVXPolymerFlipType m_flip;
};

// Owns the deleted bracket until the deletion is undone.
class UndoDeleteBracket : public UndoCommand {
public:
    explicit UndoDeleteBracket(ZVBracketObject* bracket)
        : UndoCommand(DocumentOfBracket(bracket), kUndoDelete)
        , m_bracket(bracket)
    {
    }
    // Frees the bracket if the deletion was never undone; after Perform the pointer is null and
    // nothing is freed.
    ~UndoDeleteBracket() override { delete m_bracket; }
    void Perform() override
    {
        ZVBracketObject* bracket = m_bracket;
        bracket->SetDeleted(false);
        bracket->UndoByObject(std::make_unique<UndoCreateObject>(bracket));
        Page* page = bracket->GetPage();
        if (page != nullptr)
            page->InsertObject(static_cast<ZVBracket*>(bracket));
        bracket->SetLassoed(ZvServices::Tools()->GetCurrentTool() == kBracketSelectionTool);
        if (Document* document = DocumentOfBracket(bracket))
            document->AddNewObject(bracket);
        // The bracket belongs to the page again, so ownership has to be dropped here or the
        // destructor would delete a live object.
        m_bracket = nullptr;
        bracket->ChemistryChanged();
        bracket->PrepareChemistryChanged();
    }

private:
    ZVBracketObject* m_bracket;
};

std::string UsageText(std::int32_t usage, const ZVObjectTag* tag)
{
    switch (usage) {
    case 0:
    case 17:
        return "";
    case 4:
        return "mon";
    case 5:
        return "mer";
    case 6:
        return "co";
    case 7:
        return "alt";
    case 8:
        return "ran";
    case 9:
        return "blk";
    case 10:
        return "xl";
    case 11:
        return "grf";
    case 12:
        return "mod";
    case 14:
        return "mix";
    case 15:
        return "f";
    case 18:
        return "anyp";
    default:
        break;
    }
    // The user types these texts; the usage keeps them in its own form.
    if (tag != nullptr && !tag->GetText().empty()) {
        // Only text that fits the usage is kept. For usage 13, "3" becomes "c3", "c3" stays and
        // "x" becomes "c"; for usage 16, text that does not start with a digit becomes "2".
        const std::string& text = tag->GetText();
        const bool digit = std::isdigit(static_cast<unsigned char>(text[0])) != 0;
        if (usage == 16)
            return digit ? text : "2";
        if (usage == 13)
            return text[0] == 'c' ? text : digit ? "c" + text : "c";
        return text;
    }
    return usage == 3 ? "n" : usage == 16 ? "2" : usage == 13 ? "c" : "";
}

bool IsAuto(const ZVObjectTag* tag) { return tag != nullptr && tag->GetPositioning() == kPositioningAuto; }

bool Shown(const ZVObjectTag* tag) { return tag != nullptr && tag->IsVisible(); }

double HalfSize(const ZVObjectTag* tag)
{
    const std::vector<CaptionStyleElement>& runs = tag->GetStyles();
    return runs.empty() ? 0 : runs.front().size / 2;
}

}  // namespace

ZVBracketObject::ZVBracketObject(Page* page, ZVXBracketType type)
    : ZVBracket(page)
    , m_type(type)
{
}

void ZVBracketObject::SetStartAndEnd(const Point& start, const Point& end)
{
    // An unchanged position leaves no undo step and causes no work.
    if (start.x == m_start.x && start.y == m_start.y && start.z == m_start.z && end.x == m_end.x && end.y == m_end.y &&
        end.z == m_end.z)
        return;
    // Called before and after the move, because the bracket may cut different bonds at its old and
    // new places and both sets have to be told.
    PrepareChemistryChanged();
    UndoByObject(std::make_unique<UndoMoveBracket>(this, kUndoMove));
    m_start = start;
    m_end = end;
    Invalidate();
    PrepareChemistryChanged();
}

void ZVBracketObject::SetPos(const Point& position) { SetStartAndEnd(position, position + m_end - m_start); }

void ZVBracketObject::SetType(ZVXBracketType type)
{
    if (type == m_type)
        return;
    UndoByObject(std::make_unique<UndoChangeBracketType>(this));
    Invalidate();
    // The shape affects the cached bounds, as a curly bracket reaches further out than a square
    // one, so Invalidate has to follow the assignment.
    m_type = type;
    Invalidate();
}

// Changes the usage alone. SetBracketUsage is the entry that also looks after the star labels.
void ZVBracketObject::SetBracketUsageRaw(ZVXBracketUsage usage)
{
    if (usage == m_usage)
        return;
    UndoByObject(std::make_unique<UndoBracketProperties>(this));
    ModifiedBounds();
    m_usage = usage;
    ChemistryChanged();
    Invalidate();
    ModifiedBounds();
}

void ZVBracketObject::SetPolymerRepeatPattern(ZVXPolymerRepeatPattern pattern, bool removeTag)
{
    if (pattern == m_pattern)
        return;
    UndoByObject(std::make_unique<UndoBracketProperties>(this));
    ModifiedBounds();
    // Removing the tag goes through SetTag, which outside an undo resets m_pattern to
    // head-to-tail. The new pattern must therefore be assigned afterwards, or it would be lost.
    // SetTag passes false for removeTag, which stops the two from calling each other without end.
    if (removeTag && GetTag(kRepeatTag) != nullptr)
        SetTag(kRepeatTag, nullptr, false);
    m_pattern = pattern;
    ChemistryChanged();
    Invalidate();
    ModifiedBounds();
}

void ZVBracketObject::SetPolymerFlipType(ZVXPolymerFlipType flip, bool removeTag)
{
    if (flip == m_flip)
        return;
    UndoByObject(std::make_unique<UndoBracketProperties>(this));
    ModifiedBounds();
    // As with the repeat pattern, removing the tag may reset m_flip, so the assignment has to come
    // after it.
    if (removeTag && GetTag(kFlipTag) != nullptr)
        SetTag(kFlipTag, nullptr, false);
    m_flip = flip;
    ChemistryChanged();
    Invalidate();
    ModifiedBounds();
}

void ZVBracketObject::SetBracketUsage(ZVXBracketUsage usage)
{
    if (usage == m_usage)
        return;
    const bool wasGrouping = IsGrouping(m_usage);
    // Star labels change only when the usage crosses the grouping border: leaving it adds them,
    // entering it removes them. The whole group is handled, each bracket once thanks to the set.
    // Going from 13 to 14 stays within the range and changes no label.
    if (wasGrouping != IsGrouping(usage))
        if (std::unique_ptr<BracketAnalyzer> analysis = AnalysisOfPage(this)) {
            std::set<const ZVBracketObject*> brackets;
            for (const AnalysedBracket* mine : analysis->BracketsOf(this))
                for (const AnalysedBracket* member : mine->groupMembers)
                    brackets.insert(member->bracket);
            for (const ZVBracketObject* bracket : brackets)
                bracket->ChangeStarAtomForBracket(wasGrouping);
        }
    SetBracketUsageRaw(usage);
}

void ZVBracketObject::ClearTagValue(const std::string& kind)
{
    if (kind == kUsageTag)
        SetBracketUsage(kZVXBracketUsage_Unspecified);
    else if (kind == kFlipTag)
        SetPolymerFlipType(kZVXPolymerFlipType_Unspecified, false);
    else if (kind == kRepeatTag)
        SetPolymerRepeatPattern(kZVXPolymerRepeatPattern_HeadToTail, false);
}

void ZVBracketObject::ChangeStarAtomForBracket(bool label) const
{
    std::unique_ptr<BracketAnalyzer> analysis = AnalysisOfPage(this);
    if (!analysis)
        return;
    ZVObjectSet<ZVAtom*> candidates;
    for (const AnalysedBracket* mine : analysis->BracketsOf(this))
        for (ZVBond* bond : mine->crossingBonds) {
            ZVAtom* outer = mine->insideAtoms.count(bond->GetAtom1()) != 0 ? bond->GetAtom2() : bond->GetAtom1();
            // Only end atoms qualify, those whose single bond is the one being cut, and only if
            // their label state differs from the one wanted. They are gathered first, so that
            // labels are changed after the search is over.
            if (outer != nullptr && outer->GetBonds().size() == 1 && outer->IsLabeled() != label)
                candidates.insert(outer);
        }
    for (ZVAtom* atom : candidates) {
        if (label) {
            // Removal is limited to labels reading exactly "*", so other labels on end atoms are
            // kept.
            if (ZVText* text = atom->MakeLabel(nullptr))
                text->SetText("*", false);
        } else if (ZVText* text = atom->GetLabel(); text != nullptr && text->GetText() == "*") {
            text->Delete();
        }
    }
}

// Tells the bonds cut by any bracket of the group, and the first fragment found among the objects
// of the bracket nearest to the start point, that the chemistry changed. A bracket outside any
// group has no bonds to report but can still reach a fragment through its atoms. The set keeps
// shared bonds from being told twice.
void ZVBracketObject::PrepareChemistryChanged() const
{
    std::unique_ptr<BracketAnalyzer> analysis = AnalysisOfPage(this);
    if (!analysis)
        return;
    ZVObjectSet<ZVObject*> objects;
    for (const AnalysedBracket* mine : analysis->BracketsOf(this))
        for (const AnalysedBracket* member : mine->groupMembers)
            for (ZVBond* bond : member->crossingBonds)
                objects.insert(bond);
    for (ZVObject* object : analysis->GetObjectsForBracket(m_start))
        if (ZVFragment* fragment = object->GetFragment()) {
            objects.insert(fragment);
            break;
        }
    for (ZVObject* object : objects)
        object->ChemistryChanged();
}

void ZVBracketObject::CalcTags() const
{
    Document* document = DocumentOfBracket(this);
    // The tags follow from fields whose setters record their own undo steps, so refreshing them
    // must not add more.
    UndoDisabler noUndo(document);
    ZVObjectTag* usage = GetTag(kUsageTag);
    const std::string usageText = UsageText(m_usage, usage);
    if (NewTagTextNeeded(usage, usageText))
        usage = NewTagText(this, usage, kUsageTag, usageText);
    ZVObjectTag* repeat = GetTag(kRepeatTag);
    const std::string repeatText = m_pattern == 1 ? "hh" : m_pattern == 2 ? "eu" : "";
    if (NewTagTextNeeded(repeat, repeatText))
        repeat = NewTagText(this, repeat, kRepeatTag, repeatText);
    ZVObjectTag* flip = GetTag(kFlipTag);
    const std::string flipText = m_flip == 2 ? "flip" : "";
    if (NewTagTextNeeded(flip, flipText))
        flip = NewTagText(this, flip, kFlipTag, flipText);

    std::vector<ZVObjectTag*> others;
    for (ZVObjectTag* tag : GetTags()) {
        if (tag == nullptr || !tag->IsVisible())
            continue;
        const std::string& name = tag->GetName();
        const bool derived = name == kUsageTag || name == kRepeatTag || name == kFlipTag;
        // Derived tags placed automatically are positioned one by one below; derived tags with
        // another positioning join the user's tags here.
        if (!derived || tag->GetPositioning() != kPositioningAuto)
            others.push_back(tag);
    }
    if (usageText.empty() && repeatText.empty() && flipText.empty() && others.empty())
        return;
    const double d = PlaneLength(m_end - m_start);
    // Tags of a bracket without length have no outer side; they stay where they are.
    if (d == 0)
        return;
    // The unit normal on the outer side: from (0, 0) to (10, 0) it is (0, -1), while the inner
    // side is at positive y. It has to be computed before the swap below, since it depends on the
    // direction from start to end.
    const Point n((m_end.y - m_start.y) / d, (m_start.x - m_end.x) / d, (m_start.z - m_end.z) / d);
    Point a = m_start;
    Point b = m_end;
    // Sorting by y makes tag placement independent of the direction in which the bracket was
    // drawn: b is the lower end, where y is larger.
    if (a.y > b.y)
        std::swap(a, b);
    if (Shown(usage) && IsAuto(usage))
        PositionTagNearLine(usage, a, b, 1, n * HalfSize(usage));
    const bool repeatAuto = Shown(repeat) && IsAuto(repeat);
    if (repeatAuto)
        PositionTagNearLine(repeat, a, b, 0, n * HalfSize(repeat));
    if (Shown(flip) && IsAuto(flip)) {
        const double h = HalfSize(flip);
        // The flip tag goes to the right of the repeat tag, level with its middle, so the repeat
        // tag must be positioned first because its bounds are read here.
        if (repeatAuto) {
            const Rect r = repeat->GetBounds();
            flip->SetPos(Point(r.right + n.x * h, (r.top + r.bottom) / 2 + n.y * h, n.z * h));
        } else {
            PositionTagNearLine(flip, a, b, 0, n * h);
        }
    }
    PositionOtherTagsNearLine(this, a, b, n, others);
}

bool ZVBracketObject::ValidSetting(ZVXDatumID id) const
{
    return id == kZVXProp_LineWidth || id == kZVXProp_ForegroundColor;
}

void ZVBracketObject::Validate() const
{
    if (IsValid())
        return;
    // Has to run while IsValid() is still false; once the bracket is valid, this call just returns
    // the cached rectangle.
    GetBoundsWithoutTags();
    CalcTags();
    ZVObject::Validate();
}

void ZVBracketObject::SetTag(const std::string& kind, ZVObjectTag* tag, bool add)
{
    // Taking away a derived tag also resets the field behind it, or CalcTags would create the tag
    // again. During an undo this is skipped, because the undo commands restore the fields
    // themselves.
    if (tag == nullptr && GetTag(kind) != nullptr && !IsUndoing()) {
        if (kind == kUsageTag)
            SetBracketUsageRaw(kZVXBracketUsage_Unspecified);
        else if (kind == kRepeatTag)
            SetPolymerRepeatPattern(kZVXPolymerRepeatPattern_HeadToTail, false);
        else if (kind == kFlipTag)
            SetPolymerFlipType(kZVXPolymerFlipType_Unspecified, false);
    }
    ZVObject::SetTag(kind, tag, add);
}

// Hiding a derived tag resets the value it shows instead of its visibility; other tags are simply
// made invisible.
void ZVBracketObject::HideTag(ZVObjectTag* tag)
{
    if (tag == nullptr)
        return;
    const std::string& kind = tag->GetName();
    if (kind == kUsageTag)
        SetBracketUsageRaw(kZVXBracketUsage_Unspecified);
    else if (kind == kRepeatTag)
        SetPolymerRepeatPattern(kZVXPolymerRepeatPattern_HeadToTail, true);
    else if (kind == kFlipTag)
        SetPolymerFlipType(kZVXPolymerFlipType_Unspecified, true);
    else
        tag->SetVisible(false);
}

bool ZVBracketObject::IsEditableTag(const std::string& kind) const
{
    return kind == kUsageTag &&
        (m_usage == kZVXBracketUsage_SRU || m_usage == kZVXBracketUsage_Component ||
         m_usage == kZVXBracketUsage_MultipleGroup);
}

// Blank text is accepted for every usage. A multiple group needs a leading number above 0, so "0"
// and "abc" fail. A component needs "c" followed by nothing but digits up to the last non-blank
// character, so "c" and "c12" pass and "12" fails. Accepted text also triggers
// PrepareChemistryChanged, so this check has a side effect.
bool ZVBracketObject::IsLegalTagText(const std::string& kind, const std::string& text) const
{
    if (kind == kUsageTag) {
        const std::size_t last = text.find_last_not_of(" \n\r\t");
        if (last != std::string::npos) {
            if (m_usage == kZVXBracketUsage_MultipleGroup && !(std::strtod(text.c_str(), nullptr) > 0))
                return false;
            if (m_usage == kZVXBracketUsage_Component) {
                if (text[0] != 'c')
                    return false;
                for (std::size_t i = 1; i <= last; ++i)
                    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0)
                        return false;
            }
        }
    }
    PrepareChemistryChanged();
    return true;
}

ZVObject::Rect ZVBracketObject::GetBoundsWithoutTags() const
{
    if (IsValid())
        return m_bounds;
    const Point& s = m_start;
    const Point& e = m_end;
    Rect r(std::min(s.y, e.y), std::min(s.x, e.x), std::max(s.y, e.y), std::max(s.x, e.x));
    auto include = [&r](const Point& p) {
        r.top = std::min(r.top, p.y);
        r.left = std::min(r.left, p.x);
        r.bottom = std::max(r.bottom, p.y);
        r.right = std::max(r.right, p.x);
    };
    if (m_type == kZVXBracketType_Round) {
        const double d = PlaneLength(e - s);
        const Point c = BracketParenCentre(s, e);
        double theta = std::atan2(s.y - c.y, s.x - c.x) * 180 / M_PI;
        while (theta > 360)
            theta -= 360;
        while (theta < 0)
            theta += 360;
        // The arc runs 60 degrees on from theta, the angle of the start, and each test adds the
        // extreme point of the circle that it passes. From (0, 0) to (10, 0) the centre is (5,
        // 8.66) and theta 240, so the arc passes 270 and (5, -1.34) is included. The ends alone
        // would leave out this bulge.
        if (theta > 30 && theta < 90)
            include(Point(c.x, c.y + d, 0));
        if (theta > 120 && theta < 180)
            include(Point(c.x - d, c.y, 0));
        if (theta > 210 && theta < 270)
            include(Point(c.x, c.y - d, 0));
        if (theta > 300 && theta < 360)
            include(Point(c.x + d, c.y, 0));
    } else if (m_type == kZVXBracketType_Square || m_type == kZVXBracketType_Curly) {
        // The lip is a sixteenth of the chord, pointing to the inner side: from (0, 0) to (16, 0)
        // it is (0, 1). The tip of a curly bracket reaches equally far outwards from the middle.
        const Point w((s.y - e.y) / 16, (e.x - s.x) / 16, 0);
        include(s + w);
        include(e + w);
        if (m_type == kZVXBracketType_Curly)
            include((s + e) * 0.5 - w);
    }
    const double half = GetPropLineWid() * 0.5;
    r.top -= half;
    r.left -= half;
    r.bottom += half;
    r.right += half;
    m_bounds = r;
    return r;
}

bool ZVBracketObject::Near(const Point& p) const
{
    const double tol = GetInternTolerance();
    // Brings m_bounds up to date before it is used for the quick rejection below.
    Validate();
    const Rect& b = m_bounds;
    if (!(p.x + kBracketSlack >= b.left - tol && p.x < b.right + tol + kBracketSlack &&
          p.y + kBracketSlack >= b.top - tol && p.y < b.bottom + tol + kBracketSlack))
        return false;
    const double l = GetPropLineWid() / 2 + tol;
    const Point& s = m_start;
    const Point& e = m_end;
    if (m_type == kZVXBracketType_Round) {
        const Point c = BracketParenCentre(s, e);
        // Measures the distance to the full circle; the bounds check above is what rules out
        // points near the part that is not drawn.
        return std::abs(std::hypot(p.x - c.x, p.y - c.y) - PlaneLength(e - s)) <= l;
    }
    if (m_type != kZVXBracketType_Square && m_type != kZVXBracketType_Curly)
        return false;
    const Point w((s.y - e.y) / 16, (e.x - s.x) / 16, 0);
    const double l2 = l * l;
    // A curly bracket is tested as straight pieces, chord, two lips and middle tip, and not along
    // its curve.
    if (l2 >= qk::DistSquaredToLineSegment2D(p, s, e) || l2 >= qk::DistSquaredToLineSegment2D(p, s, s + w) ||
        l2 >= qk::DistSquaredToLineSegment2D(p, e, e + w))
        return true;
    const Point m = (s + e) * 0.5;
    return m_type == kZVXBracketType_Curly && l2 >= qk::DistSquaredToLineSegment2D(p, m, m - w);
}

bool ZVBracketObject::IsInPolygon(const CwPoly& polygon) const
{
    return polygon.IsInside(m_start.x, m_start.y) && polygon.IsInside(m_end.x, m_end.y);
}

void ZVBracketObject::GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const
{
    if (IsAnythingLassoed())
        return;
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    if (tool == kBracketSelectionTool || tool == kBracketTool) {
        // The start comes first and the end second, in line with the 0 and 1 that GetSubObjectHit
        // returns.
        points.push_back(m_start);
        points.push_back(m_end);
    }
}

bool ZVBracketObject::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    if (tool == kBracketEraserTool || tool == kBracketSelectionTool)
        return true;
    return tool == kBracketTool && !IsAnythingLassoed();
}

int ZVBracketObject::GetSubObjectHit(const Point& p) const
{
    const DocScale* scale = GetScale();
    const double b = GetInternTolerance() + (scale != nullptr ? scale->scale : 0);
    // The start wins when both ends are within reach, as on a very short bracket. The tolerance is
    // a square around the point, and -1 means that neither end was hit.
    if (std::abs(m_start.x - p.x) < b && std::abs(m_start.y - p.y) < b)
        return 0;
    if (std::abs(m_end.x - p.x) < b && std::abs(m_end.y - p.y) < b)
        return 1;
    return -1;
}

bool ZVBracketObject::WillTrack(const Point& point, int, bool, bool, bool, bool) const
{
    constexpr std::int32_t kBracketTool = 21;
    return ZvServices::Tools()->GetCurrentTool() == kBracketTool || GetSubObjectHit(point) != -1;
}

void ZVBracketObject::Flip(FlipType type, const Point& centre, bool depth)
{
    PrepareChemistryChanged();
    Invalidate();
    UndoByObject(std::make_unique<UndoMoveBracket>(this, kUndoFlip));
    // Each coordinate is mirrored about the centre, so x = 2 about 5 becomes 8. Mirroring reverses
    // the turning sense: an upright bracket open to the left would still open left at its new
    // place, which is why the ends are exchanged afterwards.
    for (Point* p : {&m_start, &m_end}) {
        if (static_cast<int>(type) == 0)
            p->x = 2 * centre.x - p->x;
        else
            p->y = 2 * centre.y - p->y;
        if (depth)
            p->z = 2 * centre.z - p->z;
    }
    // The inner side stays on the mirrored side.
    std::swap(m_start, m_end);
    ChemistryChanged();
    ZVObject::Flip(type, centre, depth);
    PrepareChemistryChanged();
}

void ZVBracketObject::Transform(const qk::MatrixTemplate2D<double>& m)
{
    ZVObject::Transform(m);
    // Applies the matrix in the plane and keeps z. The result goes through SetStartAndEnd, so undo
    // and chemistry are handled there.
    auto apply = [&m](const Point& p) { return Point(m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z); };
    SetStartAndEnd(apply(m_start), apply(m_end));
}

void ZVBracketObject::SetPaletteTool() const
{
    ZvServices::Tools()->SetLastTool(kBracketTool, static_cast<std::int16_t>(m_type));
}

void ZVBracketObject::Delete()
{
    if (IsDeleted())
        return;
    const bool undo = !IsUndoDisabled();
    // The undo command takes ownership of the bracket, which is why the object is not freed at the
    // end on this path.
    if (undo)
        UndoByObject(std::make_unique<UndoDeleteBracket>(this));
    // Must run while the bracket is still on the page, because the analysis finds it there
    // together with the bonds it cuts.
    PrepareChemistryChanged();
    ModifiedBounds();
    SetDeleted(true);
    Page* page = GetPage();
    if (page != nullptr)
        page->InvalWindow(GetBounds());
    Invalidate();
    if (page != nullptr)
        page->RemoveObject(this);
    // Without undo nobody else owns the bracket, so it frees itself, and callers must not use it
    // after Delete.
    if (!undo)
        delete this;
}

void ZVBracketObject::AddToPage(Page& page) { page.InsertObject(static_cast<ZVBracket*>(this)); }

void ZVBracketObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    std::vector<ZVBracket*>& brackets = page->Brackets();
    const auto found = std::find(brackets.begin(), brackets.end(), static_cast<ZVBracket*>(this));
    if (found != brackets.end())
        brackets.erase(found);
    // The document must not go on pointing at a bracket that has left its page. The bracket itself
    // is not freed here.
    if (Document* document = page->GetDocument(); document != nullptr && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

std::unique_ptr<ZVXObject> ZVBracketObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXGraphic>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    node->GraphicType = kZVXGraphicType_Bracket;
    node->BracketType = m_type;
    node->LipSize = 60;
    // The box holds the two end points as they are, not a normalized rectangle.
    node->boundingBox.Set(ZVXRectangle{Fixed(m_start.y), Fixed(m_start.x), Fixed(m_end.y), Fixed(m_end.x)});
    // The 3D points are written when at least one end has depth, with the start as tail and the
    // end as head; a flat bracket carries just the box.
    if (m_start.z != 0 || m_end.z != 0) {
        node->Tail3D.Set(ZVXPoint3D{Fixed(m_start.x), Fixed(m_start.y), Fixed(m_start.z)});
        node->Head3D.Set(ZVXPoint3D{Fixed(m_end.x), Fixed(m_end.y), Fixed(m_end.z)});
    }
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    node->BracketUsage = m_usage;
    node->PolymerRepeatPattern = m_pattern;
    node->PolymerFlipType = m_flip;
    return node;
}

// ---- drawing ----

void ZVBracketObject::DrawGraphicQD(CwPortBase*& port) const
{
    if (!IsVisible() || port == nullptr)
        return;
    port->ChoosePenColor(GetColor(), IsHighlighted());
    MyPenSize(port, GetPropLineWid(), 0, 1);
    Validate();
    port->InsertPictureComment(140, 0, nullptr);
    if (m_type == kZVXBracketType_Square)
        DrawBracket(port);
    else if (m_type == kZVXBracketType_Round)
        DrawParen(port);
    else if (m_type == kZVXBracketType_Curly)
        DrawBrace(port, nullptr);
    port->InsertPictureComment(141, 0, nullptr);
}

void ZVBracketObject::DrawBracket(CwPortBase* port) const
{
    const Point& s = m_start;
    const Point& e = m_end;
    CwPortBase* pen = port;
    MyPenSize(pen, GetPropLineWid(), s.x - e.x, s.y - e.y);
    const double d = PlaneLength(e - s);
    // The drawn ticks are half a unit longer than those of the bounds and hit test.
    const double l = (d + 8) / 16;
    // The tick points to the inner side: for a chord from (0, 0) to (40, 0), l is 3 and t is (0,
    // 3). A chord of no length would divide by zero, so its tick goes along y instead.
    const Point t = d == 0 ? Point(s.x, s.y - l, 0) : Point(s.x + (s.y - e.y) * l / d, s.y + (e.x - s.x) * l / d, 0);
    port->MovePenAbs(t.x, t.y);
    port->DrawLineAbs(s.x, s.y);
    port->DrawLineAbs(e.x, e.y);
    port->DrawLineAbs(t.x + e.x - s.x, t.y + e.y - s.y);
}

void ZVBracketObject::DrawParen(CwPortBase* port) const
{
    CwPortBase* pen = port;
    MyPenSize(pen, GetPropLineWid(), 0, 1);
    const double d = PlaneLength(m_end - m_start);
    const Point c = BracketParenCentre(m_start, m_end);
    const Rect r(c.y - d, c.x - d, c.y + d, c.x + d);
    const auto start = static_cast<short>(std::atan2(m_start.y - c.y, m_start.x - c.x) * 180 / M_PI + 0.5);
    // The square around the circle and the start angle describe the arc. It spans 60 degrees
    // because chord and radius are equal.
    port->FrameArc(r, start, 60);
}

// Serves both kinds of output: the caller passes either a port or a sink and null for the other.
// The brace is a temporary spline made for this one drawing, and nothing is drawn for a bracket
// without length or page.
void ZVBracketObject::DrawBrace(CwPortBase* port, PostScriptSink* sink) const
{
    const Point& s = m_start;
    const Point& e = m_end;
    if (port != nullptr) {
        CwPortBase* pen = port;
        MyPenSize(pen, GetPropLineWid(), s.x - e.x, s.y - e.y);
    }
    const double d = PlaneLength(e - s);
    if (d == 0 || GetPage() == nullptr)
        return;
    const double r = d / 16;
    // u points to the inner side and D along the chord from end to start, both a sixteenth of the
    // chord long. The curve runs from the lip at the end, through the tip m - u on the outer side,
    // to the lip at the start.
    const Point u((s.y - e.y) * r / d, (e.x - s.x) * r / d, 0);
    const Point D((s.x - e.x) * r / d, (s.y - e.y) * r / d, 0);
    const double k = 0.44803;
    const Point m = (s + e) * 0.5;
    // The spline is a drawing aid, so creating and setting it up must not leave undo steps in the
    // document.
    UndoDisabler noUndo(DocumentOfBracket(this));
    std::unique_ptr<ZVSpline> curve = ZvServices::Arrows()->MakeSpline(GetPage());
    curve->SetDrawSettings(GetOwnDrawSettings());
    curve->SetControlPoints({e + u, e + u,     e + u * k, e + D * k, e + D,     e + D,     m - D,
                             m - D, m - D * k, m - u * k, m - u,     m - u * k, m + D * k, m + D,
                             m + D, s - D,     s - D,     s - D * k, s + u * k, s + u,     s + u});
    curve->Invalidate();
    CwPortBase* target = port;
    curve->Draw(target, sink);
}

void ZVBracketObject::DrawGraphicPS(PostScriptSink* sink) const
{
    const Point& s = m_start;
    const Point& e = m_end;
    if (!IsVisible() || sink == nullptr || (s.x == e.x && s.y == e.y && s.z == e.z))
        return;
    sink->PSGSave();
    if (sink->NeedToUpdateDrawSettings(*this))
        sink->UpdateDrawSettings(*this);
    sink->PScolor(GetColor());
    const DocScale* scale = GetScale();
    const double d = PlaneLength(e - s);
    if (m_type == kZVXBracketType_Square) {
        const double l = (d + 8) / 16;
        const Point t(s.x + (s.y - e.y) * l / d, s.y + (e.x - s.x) * l / d, 0);
        sink->PSpoint(scale, t);
        sink->PSstrn(18);
        sink->PSpoint(scale, s);
        sink->PSstrn(19);
        sink->PSpoint(scale, e);
        sink->PSstrn(19);
        sink->PSpoint(scale, t + e - s);
        sink->PSstrn(19);
        sink->Stroke();
    } else if (m_type == kZVXBracketType_Round) {
        sink->PSpoint(scale, s);
        sink->PSstrn(18);
        sink->PSchar(13);
        // Where the tangents of the arc at its two ends meet, on the outer side.
        const double r3 = 3.4641016151377544;
        // The corner lies outwards from the middle by the chord divided by r3. From (0, 0) to (12,
        // 0) it is (6, -3.46), on the side away from the centre.
        const Point tangent((s.x + e.x) / 2 + (e.y - s.y) / r3, (s.y + e.y) / 2 + (s.x - e.x) / r3, 0);
        sink->PSpoint(scale, tangent);
        sink->PSpoint(scale, e);
        const double perPixel = scale != nullptr ? scale->scale : 0;
        // The radius is the chord converted by the scale, then rounded to a whole number with
        // halves going away from zero. Without a scale, or with a scale of 0, the chord is used as
        // it is.
        const double radius = perPixel != 0 ? d / perPixel : d;
        sink->PSnum(radius < 0 ? std::ceil(radius - 0.5) : std::floor(radius + 0.5));
        sink->PSstrn(59);
        sink->PSchar(13);
        sink->Stroke();
    } else {
        DrawBrace(nullptr, sink);
    }
    sink->PSGRestore();
}
