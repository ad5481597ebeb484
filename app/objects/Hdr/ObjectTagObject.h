/*
 * Keeps a tag's value in three separate slots (text, double, 32-bit integer) beside a kind, and
 * its placement as a mode, an angle and an offset. Text behaviour comes from the ZVTextObjectOf
 * base, which the overrides adapt to an object tied to an owner. Reading and writing go through
 * ZVX objects.
 */
#pragma once
// The tag object: a text that belongs to an owner, with a name, a typed value and its own
// placement relative to the owner.

#include "ZVObjectTag.h"
#include "ZVTextObject.h"

#include "ZVXObjectTag.h"

#include <cstdint>
#include <optional>
#include <string>

class ZVObjectTagObject : public ZVTextObjectOf<ZVObjectTag> {
public:
    ZVObjectTagObject(Page* page, std::string name);

    // ---- ZVObjectTag ----
    PositioningType GetPositioning() const override { return m_positioning; }
    double GetPositioningAngle() const override { return m_angle; }
    qk::PointTemplate3D<double> GetPositioningOffset() const override { return m_offset; }
    // Each change hands the previous placement to the document as one undo step; none redraws.
    void SetPositioning(PositioningType type) override;
    // The angle is in radians: a quarter turn is about 1.5708, not 90.
    void SetPositioningAngle(double radians) override;
    void SetPositioningOffset(const qk::PointTemplate3D<double>& offset) override;
    const std::string& GetName() const override { return m_name; }
    ZVObject* GetOwner() const override { return m_owner; }
    // Just stores the pointer: unlike the placement setters, it records no undo step and tells
    // neither the old nor the new owner.
    void SetOwner(ZVObject* owner) override { m_owner = owner; }
    void FlippedParent(FlipType type) override;
    void TransformedParent(const qk::MatrixTemplate2D<double>& m) override;
    void TransformedParent(const qk::MatrixTemplate3D<double>& m) override;
    bool ValueMatches(const ZVObjectTag& other) const override;

    // ---- the value ----
    ZVXObjectTagType GetValueKind() const { return m_kind; }
    // The argument's type picks the overload: 5 goes to the integer one, 5.0 to the double one. A
    // 64-bit integer is ambiguous between those two and needs a cast.
    void SetTagValue(const std::string& text);
    void SetTagValue(double value);
    void SetTagValue(std::int32_t value);
    // An absent text (nullopt) differs from an empty one, so test the optional before
    // dereferencing it.
    const std::optional<std::string>& GetStringValue() const { return m_string; }
    // Returns its slot without looking at the kind; check GetValueKind() first, since an unset
    // number reads as 0.
    double GetDoubleValue() const { return m_double; }
    std::int32_t GetLongValue() const { return m_long; }
    bool IsTracking() const { return m_tracking; }
    bool IsPersistent() const { return m_persistent; }

    // ---- ZVText and ZVObject ----
    bool IsEditable() const override;
    bool IsLegalText(const std::string& text) const override;
    bool ValidSetting(ZVXDatumID id) const override;
    void SetDrawSetting(ZVXDatumID id, const ZVVariant& value) override;
    bool CanCopy() const override { return false; }
    bool CanBeInFragment() const override { return true; }
    void GetTipStrings(std::vector<std::string>& lines) const override;
    void ChemistryChanged() override;
    void Invalidate() const override;
    void UndoByObject(std::unique_ptr<UndoCommand> step) override;
    void SetPos(const Point& position) override;
    void UpdateOnMove(const ZvSelection& selection) override;
    void Delete() override;
    void ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts) override;
    // The caller owns the returned object; the overload below fills a node the caller already has.
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const override;
    void WriteZVX(const ZvSelection& selection, std::int32_t& nextID, ZVXGraphicObject* node) const override;

private:
    std::string m_name;
    ZVXObjectTagType m_kind = kZVXObjectTagType_Unknown;
    bool m_tracking = false;
    bool m_persistent = true;
    double m_double = 0;
    std::int32_t m_long = 0;
    std::optional<std::string> m_string;
    // Not owned, and null until SetOwner() is called.
    ZVObject* m_owner = nullptr;
    PositioningType m_positioning = kPositioningAuto;
    double m_angle = 0;
    qk::PointTemplate3D<double> m_offset;
};
