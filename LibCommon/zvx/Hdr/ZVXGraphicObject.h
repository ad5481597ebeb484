#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXDrawingSettings.h"
#include "ZVXObject.h"
#include "ZVXOwned.h"
#include "ZVXString.h"
#include "ZVXValueTypes.h"

// ---- attribute tags of drawn objects ----

inline constexpr ZVXDatumID kZVXProp_ZOrder = ZVXDatumID(0x000A);
inline constexpr ZVXDatumID kZVXProp_RepresentsProperty = ZVXDatumID(0x000E);
inline constexpr ZVXDatumID kZVXProp_IgnoreWarnings = ZVXDatumID(0x000F);
inline constexpr ZVXDatumID kZVXProp_ChemicalWarning = ZVXDatumID(0x0010);
inline constexpr ZVXDatumID kZVXProp_Visible = ZVXDatumID(0x0011);
inline constexpr ZVXDatumID kZVXProp_SupersededBy = ZVXDatumID(0x0013);
inline constexpr ZVXDatumID kZVXProp_2DPosition = ZVXDatumID(0x0200);
inline constexpr ZVXDatumID kZVXProp_3DPosition = ZVXDatumID(0x0201);
inline constexpr ZVXDatumID kZVXProp_LineType = ZVXDatumID(0x0A01);
inline constexpr ZVXDatumID kZVXProp_FillType = ZVXDatumID(0x0A37);

// ---- enumerations ----

// Line styles, a set of bits; 0 is solid.
enum ZVXLineType : std::uint16_t {
    kZVXLineType_Solid = 0,
    kZVXLineType_Dashed = 1,
    kZVXLineType_Bold = 2,
    kZVXLineType_Wavy = 4,
};
// Default Solid; written and read as a list of the names of the set bits.
template <>
const XMLPutEnum<ZVXLineType>& ZVXNames<ZVXLineType>();

enum ZVXFillType : std::uint16_t {
    kZVXFillType_Unspecified = 0,
    kZVXFillType_None = 1,
    kZVXFillType_Solid = 2,
    kZVXFillType_Shaded = 4,
};
// Default Unspecified.
template <>
const XMLPutEnum<ZVXFillType>& ZVXNames<ZVXFillType>();

// An attribute of another object that a drawn object shows (a charge symbol shows its atom's
// charge, for example).
struct ZVXPropRep {
    std::int32_t objectID = 0;
    std::uint16_t propertyTag = 0;
    friend bool operator==(const ZVXPropRep&, const ZVXPropRep&) = default;
};

// The attribute record of a list of represented properties: per entry the object id (4 bytes)
// and the property tag (2 bytes).
void ZVXPutAttribute(ZVXDataSink& sink, std::uint16_t tag, const std::vector<ZVXPropRep>& list);

// The base of every exchange object that is drawn on a page or carries drawing settings: its
// position, bounds, colours, visibility, line and fill, the drawing settings it may carry,
// chemical-property texts, a warning and the properties of other objects it shows. Subclasses
// read their own attribute tags and pass the others here; tags this class does not know go on
// to ZVXObject, which keeps them raw.
class ZVXGraphicObject : public ZVXObject {
public:
    ZVXGraphicObject(const ZVXGraphicObject& other) = default;
    ~ZVXGraphicObject() override = default;

    // Appends without looking for an equal entry.
    void PropertyRepresented(const ZVXPropRep& property);
    const std::vector<ZVXPropRep>& RepresentedProperties() const
    {
        return m_lists ? m_lists->represented : kNoLists.represented;
    }
    // Appends, also when an entry with the same tag exists.
    void ChemicalProperty(const ZVXKelmiro& property);
    // The entry at the index, or past the end one shared empty entry with tag 0x4000.
    const ZVXKelmiro& ChemicalProperty(std::uint32_t index) const;
    const std::vector<ZVXKelmiro>& ChemicalProperties() const
    {
        return m_lists ? m_lists->chemical : kNoLists.chemical;
    }

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    // Represented properties are written as content, one "represent" element each.
    bool XMLNeedToWriteContent() const override;
    void XMLWriteContent(XMLDataSink& sink) const override;
    // Starts from the bounding box, else from the bare 2D position, and takes in the children.
    std::optional<ZVXRectangle> BoundsIncludingChildren() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // The tags StoreFrequentAttribute reads.
    static constexpr std::uint16_t kFrequentTags[] = {kZVXProp_2DPosition, kZVXProp_ShowAtomStereo,
                                                      kZVXProp_ShowAtomNumber};

    // Object id that replaces this one; 0 for none (written when not 0).
    std::int32_t supersededBy = 0;
    ZVXFlagged<ZVXPoint2D> position2D;
    ZVXFlagged<ZVXPoint3D> position3D;
    ZVXFlagged<ZVXRectangle> boundingBox;
    ZVXFlagged<std::uint16_t> zOrder;
    // Colour-table indices and their opacity (0 to 65535 for 0 to 1).
    ZVXFlagged<std::uint16_t> foregroundColor;
    ZVXFlagged<std::uint16_t> backgroundColor;
    ZVXFlagged<std::uint16_t> foregroundAlpha;
    ZVXFlagged<std::uint16_t> backgroundAlpha;
    bool visible = true;
    bool ignoreWarnings = false;
    // Null when there is none; written when its text is not empty.
    ZVXOwned<ZVXString> warning;
    ZVXDrawingSettings settings;
    // Written when not 0.
    ZVXLineType lineType = kZVXLineType_Solid;
    ZVXFillType fillType = kZVXFillType_Unspecified;

protected:
    ZVXGraphicObject(std::uint16_t tag, std::int32_t id);

    // The attributes of this class that nearly every node carries, read as StoreAttribute reads
    // them, without the search through the tables that cost a read of a large tree a tenth:
    // false for any other tag. A subclass none of whose own attributes has one of these tags
    // asks it first.
    bool StoreFrequentAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length);

private:
    // The represented properties and chemical-property texts, which few objects carry, kept
    // apart and made when the first is added: two empty lists in place made every node and
    // bond 40 bytes larger, and a read of a large tree is bound by the bytes it writes.
    struct PropertyLists {
        std::vector<ZVXPropRep> represented;
        std::vector<ZVXKelmiro> chemical;
    };
    static const PropertyLists kNoLists;
    ZVXOwned<PropertyLists> m_lists;
};
