#include "ZVXGraphicObject.h"

#include <algorithm>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXMLNames.h"
#include "ZVXNumberText.h"
#include "ZVXSettingsAttributes.h"
#include "ZVXTextEncoding.h"

namespace {

const XMLPutEnum<ZVXLineType>::Pair kLineTypeNames[] = {
    {kZVXLineType_Solid, "Solid"},
    {kZVXLineType_Dashed, "Dashed"},
    {kZVXLineType_Bold, "Bold"},
    {kZVXLineType_Wavy, "Wavy"},
};

const XMLPutEnum<ZVXFillType>::Pair kFillTypeNames[] = {
    {kZVXFillType_Unspecified, "Unspecified"},
    {kZVXFillType_None, "None"},
    {kZVXFillType_Solid, "Solid"},
    {kZVXFillType_Shaded, "Shaded"},
};

// The ZVXML order of the display switches, the atoms' carbon and hydrogen switches first.
constexpr std::uint16_t kXMLSwitchesOrder[] = {
    kZVXProp_FractionalWidths,
    kZVXProp_InterpretChemically,
    kZVXProp_ShowTerminalCarbonLabels,
    kZVXProp_ShowNonTerminalCarbonLabels,
    kZVXProp_HideImplicitHydrogens,
    kZVXProp_ShowAtomQuery,
    kZVXProp_ShowAtomStereo,
    kZVXProp_ShowAtomEnhancedStereo,
    kZVXProp_ShowAtomNumber,
    kZVXProp_ShowResidueID,
    kZVXProp_ShowBondQuery,
    kZVXProp_ShowBondRxn,
    kZVXProp_ShowBondStereo,
};

// Texts without a font of their own: held in the default legacy encoding, carried as UTF-8.
std::string FromXMLText(const std::string& text) { return UnicodeToString(text); }

template <auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow GraphicObjectRow(std::uint16_t tag)
{
    return ZVXRow<ZVXGraphicObject, Member, Codec, When>(tag);
}

using zvxcodec::Fixed;
using zvxwhen::Set;

// Visible unless said otherwise: written only when hidden, and an empty value means hidden.
struct Visibility {
    using Value = bool;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return length != 0 && source.GetINT(length) != 0;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value) { ZVXPutSizedInteger(sink, tag, value, 1); }
    static Value FromText(const std::string& text) { return ZVXMLTextIsTrue(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value) { ZVXMLPutAttribute(sink, tag, value); }
    static constexpr Value kSamples[] = {false};
};

// Three tables, because the represented properties, the chemical-property texts and the drawing
// settings fall between them, in each form at a place of their own.
constexpr ZVXAttributeRow kPlacementRows[] = {
    GraphicObjectRow<&ZVXGraphicObject::supersededBy, Fixed<std::int32_t, 4>>(kZVXProp_SupersededBy),
    GraphicObjectRow<&ZVXGraphicObject::position2D, zvxcodec::Point2D, Set>(kZVXProp_2DPosition),
    GraphicObjectRow<&ZVXGraphicObject::position3D, zvxcodec::Point3D, Set>(kZVXProp_3DPosition),
    GraphicObjectRow<&ZVXGraphicObject::boundingBox, zvxcodec::Rectangle, Set>(kZVXProp_BoundingBox),
    GraphicObjectRow<&ZVXGraphicObject::zOrder, Fixed<std::uint16_t, 2>, Set>(kZVXProp_ZOrder),
    GraphicObjectRow<&ZVXGraphicObject::foregroundColor, Fixed<std::uint16_t, 4>, Set>(kZVXProp_ForegroundColor),
    GraphicObjectRow<&ZVXGraphicObject::backgroundColor, Fixed<std::uint16_t, 4>, Set>(kZVXProp_BackgroundColor),
    GraphicObjectRow<&ZVXGraphicObject::foregroundAlpha, Fixed<std::uint16_t, 2, zvxtext::Alpha>, Set>(
        kZVXProp_ForegroundAlpha),
    GraphicObjectRow<&ZVXGraphicObject::backgroundAlpha, Fixed<std::uint16_t, 2, zvxtext::Alpha>, Set>(
        kZVXProp_BackgroundAlpha),
    GraphicObjectRow<&ZVXGraphicObject::visible, Visibility, zvxwhen::NotDefault<true>>(kZVXProp_Visible),
};
const ZVXAttributeTable kPlacementAttributes = ZVXAttributeTable::Fixed<kPlacementRows>();

constexpr ZVXAttributeRow kWarningRows[] = {
    GraphicObjectRow<&ZVXGraphicObject::ignoreWarnings, zvxcodec::Switch, zvxwhen::NotDefault<false>>(
        kZVXProp_IgnoreWarnings),
    GraphicObjectRow<&ZVXGraphicObject::warning, zvxcodec::OwnedPlainText, zvxwhen::NotEmpty>(kZVXProp_ChemicalWarning),
};
const ZVXAttributeTable kWarningAttributes = ZVXAttributeTable::Fixed<kWarningRows>();

constexpr ZVXAttributeRow kLineRows[] = {
    GraphicObjectRow<&ZVXGraphicObject::lineType, Fixed<ZVXLineType, 2, zvxtext::Tokens>>(kZVXProp_LineType),
    GraphicObjectRow<&ZVXGraphicObject::fillType, Fixed<ZVXFillType, 2, zvxtext::Name>>(kZVXProp_FillType),
};
const ZVXAttributeTable kLineAttributes = ZVXAttributeTable::Fixed<kLineRows>();

const ZVXAttributeTable kSwitchAttributes =
    ZVXAttributeTable::Fixed<zvxsettings::kSwitches<ZVXGraphicObject>, kXMLSwitchesOrder>();
const ZVXAttributeTable kMetricAttributes = ZVXAttributeTable::Fixed<zvxsettings::kMetrics<ZVXGraphicObject>>();

const ZVXAttributeTable* const kGraphicTables[] = {&kPlacementAttributes, &kWarningAttributes, &kSwitchAttributes,
                                                   &kMetricAttributes, &kLineAttributes};
const ZVXAttributeReader kGraphicReader{&kPlacementAttributes, &kWarningAttributes, &kSwitchAttributes,
                                        &kMetricAttributes, &kLineAttributes};

}  // namespace

template <>
const XMLPutEnum<ZVXLineType>& ZVXNames<ZVXLineType>()
{
    static const XMLPutEnum<ZVXLineType> names(kLineTypeNames, kZVXLineType_Solid);
    return names;
}

template <>
const XMLPutEnum<ZVXFillType>& ZVXNames<ZVXFillType>()
{
    static const XMLPutEnum<ZVXFillType> names(kFillTypeNames, kZVXFillType_Unspecified);
    return names;
}

void ZVXPutAttribute(ZVXDataSink& sink, std::uint16_t tag, const std::vector<ZVXPropRep>& list)
{
    sink.PutAttributeHeader(tag, static_cast<std::uint32_t>(6 * list.size()));
    for (const ZVXPropRep& entry : list) {
        sink.Put(static_cast<std::uint32_t>(entry.objectID));
        sink.Put(entry.propertyTag);
    }
}

namespace {
// The settings of a new drawn object, copied as one block: stored field by field from their
// constants they were five dozen stores, a third of making a bond. The empty asm hides the
// constant, which the compiler would otherwise store field by field again.
const ZVXDrawingSettings& NewObjectSettings()
{
    static constexpr ZVXDrawingSettings kNew{};
    const ZVXDrawingSettings* settings = &kNew;
    asm("" : "+r"(settings));
    return *settings;
}
}  // namespace

ZVXGraphicObject::ZVXGraphicObject(std::uint16_t tag, std::int32_t id)
    : ZVXObject(tag, id)
    , settings(NewObjectSettings())
{
}

const ZVXGraphicObject::PropertyLists ZVXGraphicObject::kNoLists;

void ZVXGraphicObject::PropertyRepresented(const ZVXPropRep& property)
{
    m_lists.Made().represented.push_back(property);
}

void ZVXGraphicObject::ChemicalProperty(const ZVXKelmiro& property) { m_lists.Made().chemical.push_back(property); }

const ZVXKelmiro& ZVXGraphicObject::ChemicalProperty(std::uint32_t index) const
{
    static const ZVXKelmiro kNone{0x4000, ZVXString()};
    const std::vector<ZVXKelmiro>& properties = ChemicalProperties();
    return index < properties.size() ? properties[index] : kNone;
}

std::vector<const ZVXAttributeTable*> ZVXGraphicObject::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.insert(tables.end(), std::begin(kGraphicTables), std::end(kGraphicTables));
    return tables;
}

namespace {
constexpr auto kReadPosition2D = ZVXRowReader<kPlacementRows>(kZVXProp_2DPosition);
constexpr auto kReadShowAtomStereo = ZVXRowReader<zvxsettings::kSwitches<ZVXGraphicObject>>(kZVXProp_ShowAtomStereo);
constexpr auto kReadShowAtomNumber = ZVXRowReader<zvxsettings::kSwitches<ZVXGraphicObject>>(kZVXProp_ShowAtomNumber);
}  // namespace

bool ZVXGraphicObject::StoreFrequentAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    static_assert(std::size(kFrequentTags) == 3, "each frequent tag has its case below");
    // None of them is a tag that StoreAttribute takes before its tables.
    switch (tag) {
    case kZVXProp_2DPosition:
        kReadPosition2D(*this, source, length, tag);
        return true;
    case kZVXProp_ShowAtomStereo:
        kReadShowAtomStereo(*this, source, length, tag);
        return true;
    case kZVXProp_ShowAtomNumber:
        kReadShowAtomNumber(*this, source, length, tag);
        return true;
    default:
        return false;
    }
}

void ZVXGraphicObject::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    // The tests before the calls: most attributes are neither, and the style's error would ask
    // for the tag.
    if (ZVXIsKelmiroTag(tag) && ZVXStoreKelmiro(source, tag, length, m_lists.Made().chemical))
        return;
    if ((tag == kZVXProp_LabelStyle || tag == kZVXProp_CaptionStyle) &&
        settings.StoreStyle(source, tag, length, GetID(), GetTag()))
        return;
    // An empty warning record says nothing and keeps the warning already read.
    if (tag == kZVXProp_ChemicalWarning && length == 0)
        return;
    if (kGraphicReader.Read(*this, source, tag, length))
        return;
    // A list of (object id, attribute tag) pairs, six bytes each.
    if (tag == kZVXProp_RepresentsProperty) {
        if (length % 6 != 0)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
        for (std::uint32_t i = 0; i < length / 6; ++i) {
            ZVXPropRep entry;
            entry.objectID = static_cast<std::int32_t>(source.GetUINT32());
            entry.propertyTag = source.GetUINT16();
            m_lists.Made().represented.push_back(entry);
        }
        return;
    }
    ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXGraphicObject::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kPlacementAttributes.Write(*this, sink);
    if (m_lists) {
        if (!m_lists->represented.empty())
            ZVXPutAttribute(sink, kZVXProp_RepresentsProperty, m_lists->represented);
        sink.PutAttribute(m_lists->chemical);
    }
    kWarningAttributes.Write(*this, sink);
    kSwitchAttributes.Write(*this, sink);
    settings.WriteStyles(sink);
    kMetricAttributes.Write(*this, sink);
    kLineAttributes.Write(*this, sink);
}

void ZVXGraphicObject::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kPlacementAttributes.XMLWrite(*this, sink);
    kWarningAttributes.XMLWrite(*this, sink);
    kSwitchAttributes.XMLWrite(*this, sink);
    settings.XMLWriteStyles(sink);
    kMetricAttributes.XMLWrite(*this, sink);
    kLineAttributes.XMLWrite(*this, sink);
    ZVXMLPutKelmiros(sink, ChemicalProperties());
}

bool ZVXGraphicObject::XMLNeedToWriteContent() const { return !RepresentedProperties().empty(); }

void ZVXGraphicObject::XMLWriteContent(XMLDataSink& sink) const
{
    for (const ZVXPropRep& entry : RepresentedProperties()) {
        sink << "<represent attribute=\"" << ZVXMLAttributeName(entry.propertyTag) << "\" object=\""
             << static_cast<long long>(entry.objectID) << "\"/>";
    }
}

std::optional<ZVXRectangle> ZVXGraphicObject::BoundsIncludingChildren() const
{
    std::optional<ZVXRectangle> bounds;
    if (boundingBox.present) {
        bounds = boundingBox.value;
    } else if (position2D.present) {
        const ZVXPoint2D& p = position2D.value;
        bounds = ZVXRectangle{p.y, p.x, p.y, p.x};
    }
    const std::optional<ZVXRectangle> children = ZVXObject::BoundsIncludingChildren();
    if (!bounds)
        return children;
    if (children) {
        bounds->top = std::min(bounds->top, children->top);
        bounds->left = std::min(bounds->left, children->left);
        bounds->bottom = std::max(bounds->bottom, children->bottom);
        bounds->right = std::max(bounds->right, children->right);
    }
    return bounds;
}

void ZVXGraphicObject::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (ZVXIsKelmiroTag(tag)) {
        m_lists.Made().chemical.push_back(ZVXKelmiro{tag, ZVXString(FromXMLText(value))});
        return;
    }
    if (settings.XMLStoreStyle(tag, value))
        return;
    if (kGraphicReader.XMLRead(*this, tag, value))
        return;
    ZVXObject::XMLStoreAttribute(tag, value);
}
