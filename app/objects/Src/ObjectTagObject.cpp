/*
 * Keeps a caption attached to another object, with a name, one typed value (string, long or
 * double) and a placement that is absolute, an offset or an angle. Placement changes from
 * dragging, parent flips and parent transforms all end in the three positioning setters, which
 * hand the document a snapshot before storing the new value. Redraws, other undo steps, tip text
 * and chemistry changes are passed on to m_owner, which may be null. Reading and writing convert
 * between radians and document units here and fixed-point numbers in the ZVX tree.
 */
#include "ObjectTagObject.h"

#include "BracketObject.h"
#include "Document.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVXWriter.h"

#include "ZVXText.h"

#include <cmath>

namespace {

constexpr std::int32_t kTagUndoLabelMove = 203;
constexpr double kTagPi = 3.14159265358979323846;
constexpr double kFixedPerUnit = 65536.0 / 20.0;

// Snapshot of a tag's placement; putting it back records the placement it replaces.
class UndoChangePositionablePos : public UndoCommand {
public:
    // Copies the placement as it stands at construction, so the step must be built before the tag
    // is changed.
    explicit UndoChangePositionablePos(ZVObjectTag* tag)
        : UndoCommand(tag->GetPage() != nullptr ? tag->GetPage()->GetDocument() : nullptr, kTagUndoLabelMove)
        , m_tag(tag)
        , m_type(tag->GetPositioning())
        , m_angle(tag->GetPositioningAngle())
        , m_offset(tag->GetPositioningOffset())
    {
    }
    void Perform() override
    {
        // The inverse step is recorded first, while the tag still holds the placement about to be
        // replaced; after the setters it would capture the restored one.
        UndoByObject(std::make_unique<UndoChangePositionablePos>(m_tag));
        // Invalidated before and after the change, so both the old and the new area are redrawn.
        m_tag->Invalidate();
        m_tag->SetPositioning(m_type);
        m_tag->SetPositioningAngle(m_angle);
        m_tag->SetPositioningOffset(m_offset);
        m_tag->Invalidate();
    }

private:
    ZVObjectTag* m_tag;
    PositioningType m_type;
    double m_angle;
    qk::PointTemplate3D<double> m_offset;
};

// Must run before the caller assigns the new value, because the snapshot reads the tag itself. It
// goes straight to the page's document, not through the owner as the UndoByObject method does, and
// records nothing when there is no page or document.
void HandToDocument(ZVObjectTag* tag)
{
    Page* page = tag->GetPage();
    if (Document* document = page != nullptr ? page->GetDocument() : nullptr)
        document->UndoByObject(std::make_unique<UndoChangePositionablePos>(tag));
}

bool Scales(double x, double y) { return x != 1.0 || y != 1.0; }

std::int32_t Fixed(double v) { return static_cast<std::int32_t>(v * kFixedPerUnit); }

}  // namespace

ZVObjectTagObject::ZVObjectTagObject(Page* page, std::string name)
    : ZVTextObjectOf(page)
    , m_name(std::move(name))
{
}

void ZVObjectTagObject::SetPositioning(PositioningType type)
{
    // An unchanged value returns before HandToDocument, so repeated calls do not pile up undo
    // steps.
    if (type == m_positioning)
        return;
    HandToDocument(this);
    m_positioning = type;
}

void ZVObjectTagObject::SetPositioningAngle(double radians)
{
    // A NaN never equals, so it always counts as a change.
    if (radians == m_angle)
        return;
    HandToDocument(this);
    m_angle = radians;
}

void ZVObjectTagObject::SetPositioningOffset(const qk::PointTemplate3D<double>& offset)
{
    if (offset.x == m_offset.x && offset.y == m_offset.y && offset.z == m_offset.z)
        return;
    HandToDocument(this);
    m_offset = offset;
}

// A nonzero type mirrors top to bottom and zero mirrors left to right. An offset of (3, 4) becomes
// (3, -4) or (-3, 4), and an angle of 30 degrees becomes -30 or 150. The offset's z is reset to 0,
// and an absolute placement is left alone.
void ZVObjectTagObject::FlippedParent(FlipType type)
{
    const bool vertical = static_cast<int>(type) != 0;
    if (m_positioning == kPositioningOffset)
        SetPositioningOffset(vertical ? qk::PointTemplate3D<double>(m_offset.x, -m_offset.y, 0)
                                      : qk::PointTemplate3D<double>(-m_offset.x, m_offset.y, 0));
    else if (m_positioning == kPositioningAngle)
        SetPositioningAngle(vertical ? -m_angle : kTagPi - m_angle);
}

void ZVObjectTagObject::TransformedParent(const qk::MatrixTemplate2D<double>& m)
{
    // Lengths rather than a and d themselves, so rotation does not count as scaling. A quarter
    // turn with a = 0, b = 1, c = -1, d = 0 gives sx = sy = 1: an offset stays as it is, while an
    // angle grows by atan2(1, 0), a quarter turn.
    const double sx = std::sqrt(m.a * m.a + m.c * m.c);
    const double sy = std::sqrt(m.b * m.b + m.d * m.d);
    if (m_positioning == kPositioningOffset && Scales(sx, sy))
        SetPositioningOffset({m_offset.x * sx, m_offset.y * sy, 0});
    if (m_positioning == kPositioningAngle) {
        const double theta = std::atan2(m.b, m.a);
        if (theta != 0)
            SetPositioningAngle(m_angle + theta);
    }
    if (gScaleAtomLabelsAndSettings)
        ResizeOneCaption(m);
}

void ZVObjectTagObject::TransformedParent(const qk::MatrixTemplate3D<double>& m)
{
    // Length of the first three entries of a row, which is the scale along that axis whatever the
    // rotation.
    auto length = [&m](int row) {
        return std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
    };
    const double sx = length(0);
    const double sy = length(1);
    if (m_positioning == kPositioningOffset && Scales(sx, sy))
        SetPositioningOffset({m_offset.x * sx, m_offset.y * sy, 0});
    if (gScaleAtomLabelsAndSettings) {
        // The caption is resized with the x and y scales alone; the rotation of the 3D matrix is
        // not carried over.
        qk::MatrixTemplate2D<double> flat;
        flat.a = sx;
        flat.d = sy;
        ResizeOneCaption(flat);
    }
}

// Values match only within one kind, so a long 1 and a double 1.0 differ. Two unset or empty
// strings do not match either, and doubles are compared exactly.
bool ZVObjectTagObject::ValueMatches(const ZVObjectTag& other) const
{
    const auto* tag = dynamic_cast<const ZVObjectTagObject*>(&other);
    if (tag == nullptr || tag->m_kind != m_kind)
        return false;
    switch (m_kind) {
    case kZVXObjectTagType_String:
        return m_string && tag->m_string && !m_string->empty() && *m_string == *tag->m_string;
    case kZVXObjectTagType_Long:
        return m_long == tag->m_long;
    case kZVXObjectTagType_Double:
        return m_double == tag->m_double;
    default:
        return false;
    }
}

// Each overload sets the kind together with its own field. Values of the other kinds stay behind
// in their fields, but ValueMatches and WriteZVX read only the field that m_kind selects.
void ZVObjectTagObject::SetTagValue(const std::string& text)
{
    m_kind = kZVXObjectTagType_String;
    m_string = text;
}

void ZVObjectTagObject::SetTagValue(double value)
{
    m_kind = kZVXObjectTagType_Double;
    m_double = value;
}

void ZVObjectTagObject::SetTagValue(std::int32_t value)
{
    m_kind = kZVXObjectTagType_Long;
    m_long = value;
}

bool ZVObjectTagObject::IsEditable() const
{
    // These three names are editable even without an owner; for other names the owner decides, and
    // without one the answer is no.
    if (m_name == "number" || m_name == "idterm" || m_name == "heading")
        return true;
    return m_owner != nullptr && m_owner->IsEditableTag(m_name);
}

bool ZVObjectTagObject::IsLegalText(const std::string& text) const
{
    // Without an owner there is no rule to break, so all text is legal.
    return m_owner == nullptr || m_owner->IsLegalTagText(m_name, text);
}

bool ZVObjectTagObject::ValidSetting(ZVXDatumID id) const
{
    // A tag is never read as chemistry.
    return id != kZVXProp_InterpretChemically && ZVTextObjectOf::ValidSetting(id);
}

void ZVObjectTagObject::SetDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    // Compared with the setting still in force, which is why the base class stores the new value
    // last.
    if (value != GetDrawSetting(id)) {
        // The first run's size is the divisor below, so it has to exist and be above zero. With a
        // first run of 10 and a new label size of 20 the factor is 20 * 0.75 / 10 = 1.5.
        if (id == kZVXProp_LabelStyleSize && !GetStyles().empty() && GetStyles().front().size > 0) {
            // Tags show three quarters of the label size.
            const double f = value.AsDouble() * 0.75 / GetStyles().front().size;
            qk::MatrixTemplate2D<double> m;
            m.a = f;
            m.d = f;
            ResizeOneCaption(m);
        } else if (id == kZVXProp_LabelStyleFont && !GetStyles().empty()) {
            std::vector<CaptionStyleElement> runs = GetStyles();
            for (CaptionStyleElement& run : runs)
                run.font = static_cast<std::int16_t>(value.AsInt());
            SetStyles(runs);
        }
        if (m_owner != nullptr &&
            (id == kZVXProp_LabelStyleSize || id == kZVXProp_LabelStyleFont || id == kZVXProp_LabelLineHeight))
            m_owner->Invalidate();
    }
    // Reached for an equal value too; only the caption and redraw work above is skipped.
    ZVTextObjectOf::SetDrawSetting(id, value);
}

void ZVObjectTagObject::GetTipStrings(std::vector<std::string>& lines) const
{
    if (m_owner != nullptr)
        m_owner->GetTipStrings(lines);
}

void ZVObjectTagObject::ChemistryChanged()
{
    if (m_owner != nullptr)
        m_owner->ChemistryChanged();
}

void ZVObjectTagObject::Invalidate() const
{
    if (!IsValid())
        return;
    ZVTextObjectOf::Invalidate();
    if (m_owner != nullptr)
        m_owner->Invalidate();
}

void ZVObjectTagObject::UndoByObject(std::unique_ptr<UndoCommand> step)
{
    // Without an owner nobody takes the step.
    if (m_owner != nullptr)
        m_owner->UndoByObject(std::move(step));
}

void ZVObjectTagObject::SetPos(const Point& position)
{
    const Point now = GetPos();
    // An exact comparison, so setting the same position again does not reach the base class.
    if (now.x == position.x && now.y == position.y && now.z == position.z)
        return;
    ZVTextObjectOf::SetPos(position);
}

// Turns the position a move has left into placement data. With the owner's basis at (100, 100) and
// the tag at (110, 95) the offset becomes (10, -5). A tag placed by angle becomes one placed by
// offset, while an absolute tag stores its position itself as the offset.
void ZVObjectTagObject::UpdateOnMove(const ZvSelection&)
{
    if (m_owner == nullptr)
        return;
    // The owner's bounds are reported both before and after the placement changes.
    m_owner->ModifiedBounds();
    Point offset = GetPos();
    if (m_positioning != kPositioningAbsolute) {
        SetPositioning(kPositioningOffset);
        offset = offset - m_owner->GetTagBasisPos(this);
    }
    SetPositioningOffset(offset);
    Invalidate();
    m_owner->Invalidate();
    m_owner->ModifiedBounds();
}

// Clears the owner's data that the tag stands for, then detaches the tag. The object may destroy
// itself on the way, so a caller must not use it afterwards unless it knows that undo is enabled
// and an owner exists.
void ZVObjectTagObject::Delete()
{
    if (IsDeleted())
        return;
    const bool undoDisabled = IsUndoDisabled();
    if (!IsUndoing())
        ModifiedBounds();
    // Set before the owner is called, so a nested Delete on this tag returns at the first check.
    SetDeleted(true);
    if (Page* page = GetPage())
        page->InvalWindow(GetBounds());
    Invalidate();
    ZVObject* owner = m_owner;
    if (owner == nullptr) {
        // An ownerless tag leaves nothing to undo.
        delete this;
        return;
    }
    // The owner no longer lists this tag, so its data is left untouched.
    if (owner->GetTags().count(this) == 0)
        return;
    if (auto* atom = dynamic_cast<ZVAtom*>(owner); atom != nullptr && (m_name == "number" || m_name == "residueID")) {
        if (m_name == "number")
            atom->SetAtomNum("");
        else
            atom->SetResidueID("");
    } else if (atom != nullptr && (m_name == "query" || m_name == "enhancedstereo")) {
        // Recorded before the reset, and while m_owner is still set, since UndoByObject drops a
        // step when there is no owner.
        UndoByObject(std::make_unique<UndoAtomProperties>(atom));
        atom->SetDefaultProperties();
        atom->ChemistryChanged();
    } else if (auto* bond = dynamic_cast<ZVBond*>(owner);
               bond != nullptr && (m_name == "query" || m_name == "enhancedstereo")) {
        UndoByObject(std::make_unique<UndoBondProperties>(bond));
        bond->SetDefaultProperties();
        bond->ChemistryChanged();
    } else if (m_name == "stereo") {
        owner->SetDrawSetting(kZVXProp_ShowAtomStereo, ZVVariant(false));
        owner->SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(false));
    } else if (auto* bracket = ZVBracketObject::Of(owner)) {
        bracket->ClearTagValue(m_name);
    }
    owner->RemoveTag(this);
    // Cleared only now, because the branches above still send undo steps through the owner.
    m_owner = nullptr;
    // With undo enabled the detached object stays alive.
    if (undoDisabled)
        delete this;
}

// An object that is not a tag, or a tag not marked persistent, leaves this one unchanged.
void ZVObjectTagObject::ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts)
{
    const auto* tree = dynamic_cast<const ZVXObjectTag*>(object);
    if (tree == nullptr || !tree->Persistent)
        return;
    SetPositioning(static_cast<PositioningType>(tree->PositioningType));
    // The stored angle is degrees times 65536, read as unsigned: 5898240 is 90 degrees and becomes
    // half of pi.
    SetPositioningAngle(static_cast<std::uint32_t>(tree->PositioningAngle) * kTagPi / 180.0 / 65536.0);
    m_kind = tree->TagType();
    m_tracking = tree->Tracking;
    m_persistent = tree->Persistent;
    SetVisible(tree->visible);
    const ZVXObjectTagValue& value = tree->Value();
    // The field is filled only if the tree's value really holds the type its kind announces;
    // otherwise the previous value stays.
    if (m_kind == kZVXObjectTagType_String) {
        if (const auto* text = std::get_if<std::optional<std::string>>(&value); text != nullptr && *text)
            m_string = **text;
    } else if (m_kind == kZVXObjectTagType_Long) {
        if (const auto* n = std::get_if<std::int32_t>(&value))
            m_long = *n;
    } else if (m_kind == kZVXObjectTagType_Double) {
        if (const auto* d = std::get_if<double>(&value))
            m_double = *d;
    }
    (void)fonts;
}

std::unique_ptr<ZVXObject> ZVObjectTagObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXObjectTag>(GetID());
    WriteZVX(selection, nextID, node.get());
    return node;
}

void ZVObjectTagObject::WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* out) const
{
    auto* node = dynamic_cast<ZVXObjectTag*>(out);
    if (node == nullptr)
        return;
    node->Name = m_name;
    node->SetTagType(m_kind);
    node->Tracking = m_tracking;
    node->Persistent = m_persistent;
    node->visible = IsVisible();
    if (m_kind == kZVXObjectTagType_String && m_string)
        node->SetStringValue(*m_string);
    else if (m_kind == kZVXObjectTagType_Long)
        node->SetLongValue(m_long);
    else if (m_kind == kZVXObjectTagType_Double)
        node->SetDoubleValue(m_double);
    node->PositioningType = static_cast<ZVXPositioningType>(m_positioning);
    double degrees = m_angle * 180.0 / kTagPi;
    // Negative angles are lifted before the unsigned cast, which is undefined for a negative
    // double. Minus a quarter turn is -90, becomes 270 and is written as 17694720.
    while (degrees < 0)
        degrees += 360.0;
    node->PositioningAngle = static_cast<std::int32_t>(static_cast<std::uint32_t>(degrees * 65536.0));
    // Only x and y are written: (10, -5) becomes (32768, -16384).
    node->PositioningOffset = ZVXPoint2D{Fixed(m_offset.x), Fixed(m_offset.y)};
    if (!GetText().empty())
        node->AddChild(WriteZVXTitle(selection, nextID, *this));
}
