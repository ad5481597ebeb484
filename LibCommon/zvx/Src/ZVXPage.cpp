/*
 * Reads and writes the attributes of a page in binary and ZVXML. Nearly all of the work sits in
 * kPageAttributes, where a row ties a tag to a member, a codec for both formats and a condition
 * for writing it. The small codec types above the table cover values whose text differs from their
 * binary form. The four attribute methods only offer the data to the table or the base class, and
 * once reading is finished the page has its bonds connected.
 */
#include "ZVXPage.h"

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

const XMLPutEnum<ZVXPageDefinition>::Pair kPageDefinitionNames[] = {
    {kZVXPageDefinition_Undefined, "Undefined"},
    {kZVXPageDefinition_Center, "Center"},
    {kZVXPageDefinition_TL4, "TL4"},
    {kZVXPageDefinition_IDTerm, "IDTerm"},
    {kZVXPageDefinition_FlushLeft, "FlushLeft"},
    {kZVXPageDefinition_FlushRight, "FlushRight"},
    {kZVXPageDefinition_Reaction1, "Reaction1"},
    {kZVXPageDefinition_Reaction2, "Reaction2"},
    {kZVXPageDefinition_MulticolumnTL4, "MulticolumnTL4"},
    {kZVXPageDefinition_MulticolumnNonTL4, "MulticolumnNonTL4"},
    {kZVXPageDefinition_UserDefined, "UserDefined"},
};

const char kPoster[] = "poster";
// Lengths are stored as integers with 65536 units to the point, so 98304 stands for 1.5 points.
constexpr double kFixedUnit = 65536.0;

// The unit is a double, so the division keeps the fraction: 98304 gives 1.5 where an integer
// division would give 1. The text is limited to two decimals, so finer steps are lost in ZVXML but
// not in binary.
std::string FixedText(std::int32_t value) { return ZVXValueToString(value / kFixedUnit, 2); }

template <auto Member, class Codec, class When>
constexpr ZVXAttributeRow PageRow(std::uint16_t tag)
{
    return ZVXRow<ZVXPage, Member, Codec, When>(tag);
}

// Integers are read in the width they were stored with (1, 2 or 4 bytes).
template <class T, unsigned Width, class Text = zvxtext::Integer, ZVXPutWidth Put = ZVXPutWidth::Fixed>
using Integer = zvxcodec::Number<T, ZVXBinaryInteger<Width, Put, ZVXGetWidth::IntegerWidth>, Text>;
// Lengths in points with two decimals.
using Length = Integer<std::int32_t, 4, zvxtext::Scaled<65536, 2>>;

// Trim marks are written when given and on.
using TrimMarksOn = zvxwhen::SetAndNot<false>;

// A switch whose value is read only from 1, 2 or 4 bytes (empty is on).
struct Switch {
    using Value = bool;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXGetBooleanValue(source, length);
    }
    // The header with length 0 is the whole message, as Read takes an empty value for on. Off
    // cannot be expressed this way, so the row must use a condition that skips false, as
    // TrimMarksOn does.
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value) { sink.PutAttributeHeader(tag, 0); }
    static Value FromText(const std::string& text) { return ZVXMLTextIsTrue(text); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value) { ZVXMLPutAttribute(sink, tag, true); }
    static constexpr Value kSamples[] = {true};
};

// A drawing space other than 0 is the poster.
struct Poster {
    template <class T>
    static T From(const std::string& text)
    {
        // The match is exact, and other text, a number included, gives 0.
        return text == kPoster ? 1 : 0;
    }
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T)
    {
        // The number itself is not written. A drawing space of 2 becomes "poster" in ZVXML and is
        // read back as 1, while the binary form keeps the 2.
        ZVXMLPutAttribute(sink, tag, std::string_view(kPoster));
    }
    static constexpr int kSamples[] = {1};
};

// Splitter positions: binary as ids, ZVXML as lengths in points.
struct SplitterPositions : zvxcodec::IDList {
    static Value FromText(const std::string& text)
    {
        Value positions;
        // Points are scaled back to stored units, so "1 3" becomes 65536 and 196608. Large input
        // is limited to the integer range: 40000 points would be 2621440000, above the maximum of
        // 2147483647, and a plain cast of such a double is undefined.
        for (double number : ZVXMLTextToNumberList(text))
            positions.push_back(ZVXSaturate<std::int32_t>(number * kFixedUnit));
        return positions;
    }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value)
    {
        ZVXMLPutAttributeStart(sink, tag);
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The space goes between numbers only, so the list neither starts nor ends with one
            // and a single position has none.
            if (i != 0)
                sink << ' ';
            sink << FixedText(value[i]);
        }
        ZVXMLPutAttributeEnd(sink);
    }
    static inline const Value kSamples[] = {{65536, 3 * 65536}};
};

using zvxcodec::Rectangle;

// The last template argument of a row decides whether the attribute is written: when the member is
// set, when it is not empty, or when it differs from the default named there. A new page attribute
// needs a row here and no change in the methods below.
const ZVXAttributeTable kPageAttributes({
    PageRow<&ZVXPage::BoundingBox, Rectangle, zvxwhen::Set>(ZVXPage::kZVXProp_Page_BoundingBox),
    PageRow<&ZVXPage::bgcolor, Integer<std::uint16_t, 4>, zvxwhen::Set>(ZVXPage::kZVXProp_Page_bgcolor),
    PageRow<&ZVXPage::Width, Length, zvxwhen::Set>(ZVXPage::kZVXProp_Page_Width),
    PageRow<&ZVXPage::Height, Length, zvxwhen::Set>(ZVXPage::kZVXProp_Page_Height),
    PageRow<&ZVXPage::HeaderPosition, Length, zvxwhen::Set>(ZVXPage::kZVXProp_Page_HeaderPosition),
    PageRow<&ZVXPage::FooterPosition, Length, zvxwhen::Set>(ZVXPage::kZVXProp_Page_FooterPosition),
    PageRow<&ZVXPage::PageOverlap, Length, zvxwhen::Set>(ZVXPage::kZVXProp_Page_PageOverlap),
    PageRow<&ZVXPage::PrintTrimMarks, Switch, TrimMarksOn>(ZVXPage::kZVXProp_Page_PrintTrimMarks),
    PageRow<&ZVXPage::HeightPages, Integer<std::uint16_t, 2>, zvxwhen::Set>(ZVXPage::kZVXProp_Page_HeightPages),
    PageRow<&ZVXPage::WidthPages, Integer<std::uint16_t, 2>, zvxwhen::Set>(ZVXPage::kZVXProp_Page_WidthPages),
    PageRow<&ZVXPage::Header, zvxcodec::PlainText, zvxwhen::NotEmpty>(ZVXPage::kZVXProp_Page_Header),
    PageRow<&ZVXPage::Footer, zvxcodec::PlainText, zvxwhen::NotEmpty>(ZVXPage::kZVXProp_Page_Footer),
    PageRow<&ZVXPage::DrawingSpace, Integer<std::int32_t, 1, Poster, ZVXPutWidth::Grows>, zvxwhen::NotDefault<0>>(
        ZVXPage::kZVXProp_Page_DrawingSpace),
    PageRow<&ZVXPage::SplitterPositions, SplitterPositions, zvxwhen::NotEmpty>(
        ZVXPage::kZVXProp_Page_SplitterPositions),
    // The first byte; whatever follows it is not used.
    PageRow<&ZVXPage::PageDefinition,
            zvxcodec::Number<ZVXPageDefinition, ZVXBinaryInteger<1, ZVXPutWidth::Fixed, ZVXGetWidth::FirstByte>,
                             zvxtext::Name>,
            zvxwhen::NotDefault<kZVXPageDefinition_Undefined>>(ZVXPage::kZVXProp_Page_PageDefinition),
    PageRow<&ZVXPage::BoundsInParent, Rectangle, zvxwhen::Set>(ZVXPage::kZVXProp_Page_BoundsInParent),
});

}  // namespace

template <>
const XMLPutEnum<ZVXPageDefinition>& ZVXNames<ZVXPageDefinition>()
{
    static const XMLPutEnum<ZVXPageDefinition> names(kPageDefinitionNames, kZVXPageDefinition_Undefined);
    return names;
}

ZVXPage::ZVXPage(std::int32_t id)
    : ZVXObject(kTag, id)
{
}

// Clone copies through this constructor, so a member added to the page must be copyable or be
// handled here.
ZVXPage::ZVXPage(const ZVXPage& other) = default;

ZVXPage::~ZVXPage() = default;

std::unique_ptr<ZVXObject> ZVXPage::Clone() const { return std::make_unique<ZVXPage>(*this); }

std::string ZVXPage::XMLObjectName() const { return "page"; }

// The base class finishes first, and the bonds are then connected over the whole page, because a
// bond can refer to objects elsewhere in the page's content.
void ZVXPage::FinishReading()
{
    ZVXObject::FinishReading();
    ZVXBond::ConnectBonds(*this);
}

std::vector<const ZVXAttributeTable*> ZVXPage::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kPageAttributes);
    return tables;
}

// Read returns false for a tag that has no row, and only then does the base class get the
// attribute, with its bytes still to be read.
void ZVXPage::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kPageAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

// Base attributes come before the page's own, the reverse of the plasmid and plate classes. The
// order fixes the layout of the written bytes, so swapping the calls changes the output.
void ZVXPage::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kPageAttributes.Write(*this, sink);
}

void ZVXPage::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kPageAttributes.XMLWrite(*this, sink);
}

void ZVXPage::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kPageAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}
