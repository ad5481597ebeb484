#include "ZVXNode.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNodeLists.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

const XMLPutEnum<ZVXNodeType>::Pair kNodeTypeNames[] = {
    {kZVXNodeType_Unspecified, "Unspecified"},
    {kZVXNodeType_Element, "Element"},
    {kZVXNodeType_ElementList, "ElementList"},
    {kZVXNodeType_ElementListNickname, "ElementListNickname"},
    {kZVXNodeType_Nickname, "Nickname"},
    {kZVXNodeType_Fragment, "Fragment"},
    {kZVXNodeType_Formula, "Formula"},
    {kZVXNodeType_GenericNickname, "GenericNickname"},
    {kZVXNodeType_AnonymousAlternativeGroup, "AnonymousAlternativeGroup"},
    {kZVXNodeType_NamedAlternativeGroup, "NamedAlternativeGroup"},
    {kZVXNodeType_MultiAttachment, "MultiAttachment"},
    {kZVXNodeType_VariableAttachment, "VariableAttachment"},
    {kZVXNodeType_ExternalConnectionPoint, "ExternalConnectionPoint"},
    {kZVXNodeType_LinkNode, "LinkNode"},
};

const XMLPutEnum<ZVXLabelDisplay>::Pair kLabelDisplayNames[] = {
    {kZVXLabelDisplay_Auto, "Auto"},   {kZVXLabelDisplay_Left, "Left"},   {kZVXLabelDisplay_Center, "Center"},
    {kZVXLabelDisplay_Right, "Right"}, {kZVXLabelDisplay_Above, "Above"}, {kZVXLabelDisplay_Below, "Below"},
    {kZVXLabelDisplay_Best, "Best"},
};

const XMLPutEnum<ZVXRadical>::Pair kRadicalNames[] = {
    {kZVXRadical_None, "None"},
    {kZVXRadical_Singlet, "Singlet"},
    {kZVXRadical_Doublet, "Doublet"},
    {kZVXRadical_Triplet, "Triplet"},
};

const XMLPutEnum<ZVXRingBondCount>::Pair kRingBondCountNames[] = {
    {kZVXRingBondCount_Unspecified, "Unspecified"}, {kZVXRingBondCount_NoRingBonds, "NoRingBonds"},
    {kZVXRingBondCount_AsDrawn, "AsDrawn"},         {kZVXRingBondCount_SimpleRing, "SimpleRing"},
    {kZVXRingBondCount_Fusion, "Fusion"},           {kZVXRingBondCount_SpiroOrHigher, "SpiroOrHigher"},
};

const XMLPutEnum<ZVXUnsaturation>::Pair kUnsaturationNames[] = {
    {kZVXUnsaturation_Unspecified, "Unspecified"},
    {kZVXUnsaturation_MustBeAbsent, "MustBeAbsent"},
    {kZVXUnsaturation_MustBePresent, "MustBePresent"},
};

const XMLPutEnum<ZVXReactionStereo>::Pair kReactionStereoNames[] = {
    {kZVXReactionStereo_Unspecified, "Unspecified"},
    {kZVXReactionStereo_Inversion, "Inversion"},
    {kZVXReactionStereo_Retention, "Retention"},
};

const XMLPutEnum<ZVXTranslation>::Pair kTranslationNames[] = {
    {kZVXTranslation_Equal, "Equal"},
    {kZVXTranslation_Broad, "Broad"},
    {kZVXTranslation_Narrow, "Narrow"},
    {kZVXTranslation_Any, "Any"},
};

const XMLPutEnum<ZVXAbundance>::Pair kAbundanceNames[] = {
    {kZVXAbundance_Unspecified, "Unspecified"}, {kZVXAbundance_Any, "Any"},
    {kZVXAbundance_Natural, "Natural"},         {kZVXAbundance_Enriched, "Enriched"},
    {kZVXAbundance_Deficient, "Deficient"},     {kZVXAbundance_Nonnatural, "Nonnatural"},
};

const XMLPutEnum<ZVXExternalConnectionType>::Pair kExternalConnectionNames[] = {
    {kZVXExternalConnectionType_Unspecified, "Unspecified"},
    {kZVXExternalConnectionType_Diamond, "Diamond"},
    {kZVXExternalConnectionType_Star, "Star"},
    {kZVXExternalConnectionType_PolymerBead, "PolymerBead"},
    {kZVXExternalConnectionType_Wavy, "Wavy"},
    {kZVXExternalConnectionType_Peptide, "Peptide"},
    {kZVXExternalConnectionType_DNA, "DNA"},
    {kZVXExternalConnectionType_RNA, "RNA"},
    {kZVXExternalConnectionType_Terminus, "Terminus"},
};

const XMLPutEnum<ZVXAtomGeometry>::Pair kGeometryNames[] = {
    {kZVXAtomGeometry_Unknown, "Unknown"},
    {kZVXAtomGeometry_1Ligand, "1"},
    {kZVXAtomGeometry_Linear, "Linear"},
    {kZVXAtomGeometry_Bent, "Bent"},
    {kZVXAtomGeometry_TrigonalPlanar, "TrigonalPlanar"},
    {kZVXAtomGeometry_TrigonalPyramidal, "TrigonalPyramidal"},
    {kZVXAtomGeometry_SquarePlanar, "SquarePlanar"},
    {kZVXAtomGeometry_Tetrahedral, "Tetrahedral"},
    {kZVXAtomGeometry_TrigonalBipyramidal, "TrigonalBipyramidal"},
    {kZVXAtomGeometry_SquarePyramidal, "SquarePyramidal"},
    {kZVXAtomGeometry_5Ligand, "5"},
    {kZVXAtomGeometry_Octahedral, "Octahedral"},
    {kZVXAtomGeometry_6Ligand, "6"},
    {kZVXAtomGeometry_7Ligand, "7"},
    {kZVXAtomGeometry_8Ligand, "8"},
    {kZVXAtomGeometry_9Ligand, "9"},
    {kZVXAtomGeometry_10Ligand, "10"},
};

const XMLPutEnum<ZVXAtomCIPType>::Pair kAtomCIPNames[] = {
    {kZVXCIPAtom_Undetermined, "U"},
    {kZVXCIPAtom_None, "N"},
    {kZVXCIPAtom_R, "R"},
    {kZVXCIPAtom_S, "S"},
    {kZVXCIPAtom_r, "r"},
    {kZVXCIPAtom_s, "s"},
    {kZVXCIPAtom_Unspecified, "u"},
};

const XMLPutEnum<ZVXEnhancedStereoType>::Pair kEnhancedStereoNames[] = {
    {kZVXEnhancedStereo_Unspecified, "Unspecified"},
    {kZVXEnhancedStereo_None, "None"},
    {kZVXEnhancedStereo_Absolute, "Absolute"},
    {kZVXEnhancedStereo_Or, "Or"},
    {kZVXEnhancedStereo_And, "And"},
};

const char kAttachmentsCountMismatch[] = "kZVXProp_Node_Attachments: size does not match count";
const char kNotPrefix[] = "NOT";

// The binary counts of the element and generic lists are signed 16-bit; longer lists are cut
// to what they can say.
constexpr std::size_t kMaxListCount = 0x7FFF;
// A generic list item's 16-bit length counts its text and its run count.
constexpr std::size_t kMaxGenericItemText = 0xFFFF - 2;

template <class T>
std::unique_ptr<std::vector<T>> CopyList(const std::unique_ptr<std::vector<T>>& list)
{
    return list ? std::make_unique<std::vector<T>>(*list) : nullptr;
}

template <class T>
bool HasEntries(const std::unique_ptr<std::vector<T>>& list)
{
    return list && !list->empty();
}

// A text attribute in either of its binary forms: a style-run header (a run count whose high
// byte is 0) before the text, or the text alone.
std::string ReadNodeText(ZVXDataSource& source, std::uint32_t length)
{
    std::string text = source.GetString(length);
    if (text.size() >= 2 && text[1] == '\0') {
        const auto runs = static_cast<std::int8_t>(text[0]);
        if (runs < 0)
            text.clear();
        else
            text.erase(0, std::min<std::size_t>(text.size(), 2 + 10 * std::size_t(runs)));
    }
    return text;
}

// The same into text, from the value where it stands when the source holds it in memory (an
// attribute's value always does), so that no text is made and moved for each node.
void ReadNodeTextInto(std::string& text, ZVXDataSource& source, std::uint32_t length)
{
    const auto* bytes = reinterpret_cast<const char*>(source.TakeInPlace(length));
    if (bytes == nullptr) {
        text = ReadNodeText(source, length);
        return;
    }
    std::size_t header = 0;
    if (length >= 2 && bytes[1] == '\0') {
        const auto runs = static_cast<std::int8_t>(bytes[0]);
        header = runs < 0 ? length : std::min<std::size_t>(length, 2 + 10 * std::size_t(runs));
    }
    // Appended to an empty text, as a node read has: a short text is then copied in place, where
    // an assignment takes the general replacing path.
    if (text.empty())
        text.append(bytes + header, length - header);
    else
        text.assign(bytes + header, length - header);
}

void PutNodeText(ZVXDataSink& sink, std::uint16_t tag, const std::string& text)
{
    sink.PutAttributeHeader(tag, static_cast<std::uint32_t>(text.size() + 2));
    sink.Put(std::uint16_t(0));
    if (!text.empty())
        sink.Put(text.data(), text.size());
}

// A 16-bit field of a generic list item, low byte first whatever the file's byte order.
std::uint16_t GetLowFirst16(ZVXDataSource& source)
{
    std::uint8_t b[2];
    source.GetBytes(b, 2);
    return static_cast<std::uint16_t>(b[1] << 8 | b[0]);
}

void ReadGenericList(ZVXDataSource& source, std::uint32_t length, bool& notList,
                     std::unique_ptr<std::vector<std::string>>& list)
{
    const auto count = static_cast<std::int16_t>(source.GetUINT16());
    std::size_t left = length - 2;
    if (count < 0)
        notList = true;
    const std::size_t items = count < 0 ? std::size_t(-std::int32_t(count)) : std::size_t(count);
    auto read = std::make_unique<std::vector<std::string>>();
    for (std::size_t i = 0; i < items; ++i) {
        // An item is at least its length and run count; the text may be empty.
        if (left < 4)
            break;
        const std::uint16_t itemLength = GetLowFirst16(source);
        const std::uint16_t runs = GetLowFirst16(source);
        if (4 + 10 * std::size_t(runs) > left)
            break;
        source.SkipBytes(10 * std::size_t(runs));
        left -= 4 + 10 * std::size_t(runs);
        const long textLength = long(itemLength) - 2 - 10 * long(runs);
        const std::size_t take = textLength < 0 || std::size_t(textLength) > left ? left : std::size_t(textLength);
        read->push_back(source.GetString(take));
        left -= take;
    }
    list = std::move(read);
}

void PutGenericList(ZVXDataSink& sink, std::uint16_t tag, bool notList, const std::vector<std::string>& list)
{
    const std::size_t count = std::min(list.size(), kMaxListCount);
    std::uint32_t length = 2;
    for (std::size_t i = 0; i < count; ++i)
        length += static_cast<std::uint32_t>(std::min(list[i].size(), kMaxGenericItemText) + 4);
    sink.PutAttributeHeader(tag, length);
    const auto signedCount = static_cast<std::int16_t>(notList ? -std::int32_t(count) : std::int32_t(count));
    sink.Put(static_cast<std::uint16_t>(signedCount));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = std::min(list[i].size(), kMaxGenericItemText);
        sink.Put(static_cast<std::uint16_t>(size + 2));
        sink.Put(std::uint16_t(0));
        if (size != 0)
            sink.Put(list[i].data(), size);
    }
}

// ZVXML lists of element and generic lists: "NOT " first for a list of what the node must
// not be.
std::string_view StripNot(std::string_view text, bool& notList)
{
    if (text.substr(0, 3) == kNotPrefix) {
        notList = true;
        text.remove_prefix(3);
    }
    return text;
}

bool IsXMLSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string> SplitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IsXMLSpace(text[pos])) {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && !IsXMLSpace(text[end]))
            ++end;
        words.emplace_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// The numbers of the text, each taking the nearest bound of Int when out of its range.
template <class Int>
std::unique_ptr<std::vector<Int>> IntegerList(std::string_view text)
{
    auto list = std::make_unique<std::vector<Int>>();
    for (long long value : ZVXMLTextToIntegerList(text))
        list->push_back(static_cast<Int>(
            std::clamp<long long>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max())));
    return list;
}

// The shortest text that reads back as the same charge: "1", "-0.5", and every digit a partial
// charge needs (six significant digits would lose it).
std::string ChargeText(std::int32_t charge)
{
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(charge) / ZVXNode::kChargeUnit);
    return std::string(buffer, result.ptr);
}

void PutListText(XMLDataSink& sink, std::uint16_t tag, bool notList, const auto& list)
{
    ZVXMLPutAttributeStart(sink, tag);
    if (notList)
        sink << kNotPrefix << ' ';
    XMLPut(sink, list);
    ZVXMLPutAttributeEnd(sink);
}

}  // namespace

template <>
const XMLPutEnum<ZVXNodeType>& ZVXNames<ZVXNodeType>()
{
    static const XMLPutEnum<ZVXNodeType> names(kNodeTypeNames, kZVXNodeType_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXLabelDisplay>& ZVXNames<ZVXLabelDisplay>()
{
    static const XMLPutEnum<ZVXLabelDisplay> names(kLabelDisplayNames, kZVXLabelDisplay_Auto);
    return names;
}

template <>
const XMLPutEnum<ZVXRadical>& ZVXNames<ZVXRadical>()
{
    static const XMLPutEnum<ZVXRadical> names(kRadicalNames, kZVXRadical_None);
    return names;
}

template <>
const XMLPutEnum<ZVXRingBondCount>& ZVXNames<ZVXRingBondCount>()
{
    static const XMLPutEnum<ZVXRingBondCount> names(kRingBondCountNames, kZVXRingBondCount_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXUnsaturation>& ZVXNames<ZVXUnsaturation>()
{
    static const XMLPutEnum<ZVXUnsaturation> names(kUnsaturationNames, kZVXUnsaturation_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXReactionStereo>& ZVXNames<ZVXReactionStereo>()
{
    static const XMLPutEnum<ZVXReactionStereo> names(kReactionStereoNames, kZVXReactionStereo_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXTranslation>& ZVXNames<ZVXTranslation>()
{
    static const XMLPutEnum<ZVXTranslation> names(kTranslationNames, kZVXTranslation_Equal);
    return names;
}

template <>
const XMLPutEnum<ZVXAbundance>& ZVXNames<ZVXAbundance>()
{
    static const XMLPutEnum<ZVXAbundance> names(kAbundanceNames, kZVXAbundance_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXExternalConnectionType>& ZVXNames<ZVXExternalConnectionType>()
{
    static const XMLPutEnum<ZVXExternalConnectionType> names(kExternalConnectionNames,
                                                             kZVXExternalConnectionType_Unspecified);
    return names;
}

template <>
const XMLPutEnum<ZVXAtomGeometry>& ZVXNames<ZVXAtomGeometry>()
{
    static const XMLPutEnum<ZVXAtomGeometry> names(kGeometryNames, kZVXAtomGeometry_Unknown);
    return names;
}

template <>
const XMLPutEnum<ZVXAtomCIPType>& ZVXNames<ZVXAtomCIPType>()
{
    static const XMLPutEnum<ZVXAtomCIPType> names(kAtomCIPNames, kZVXCIPAtom_Undetermined);
    return names;
}

template <>
const XMLPutEnum<ZVXEnhancedStereoType>& ZVXNames<ZVXEnhancedStereoType>()
{
    static const XMLPutEnum<ZVXEnhancedStereoType> names(kEnhancedStereoNames, kZVXEnhancedStereo_Unspecified);
    return names;
}

ZVXNode::ZVXNode(std::int32_t id)
    : ZVXGraphicObject(kTag, id)
{
}

ZVXNode::ZVXNode(const ZVXNode& other)
    : ZVXGraphicObject(other)
    , Charge(other.Charge)
    , NodeType(other.NodeType)
    , Element(other.Element)
    , NumHydrogens(other.NumHydrogens)
    , Isotope(other.Isotope)
    , Radical(other.Radical)
    , substituentsKind(other.substituentsKind)
    , substituentsCount(other.substituentsCount)
    , RingBondCount(other.RingBondCount)
    , UnsaturatedBonds(other.UnsaturatedBonds)
    , RxnStereo(other.RxnStereo)
    , Translation(other.Translation)
    , ImplicitHydrogens(other.ImplicitHydrogens)
    , AbnormalValence(other.AbnormalValence)
    , RxnChange(other.RxnChange)
    , IsotopicAbundance(other.IsotopicAbundance)
    , ExternalConnectionType(other.ExternalConnectionType)
    , Geometry(other.Geometry)
    , AS(other.AS)
    , AltGroupID(other.AltGroupID)
    , LabelDisplay(other.LabelDisplay)
    , hydrogenMark(other.hydrogenMark)
    , GenericNickname(other.GenericNickname)
    , AtomNumber(other.AtomNumber)
    , ResidueID(other.ResidueID)
    , BondOrdering(CopyList(other.BondOrdering))
    , Attachments(CopyList(other.Attachments))
    , ElementList(CopyList(other.ElementList))
    , GenericList(CopyList(other.GenericList))
    , notList(other.notList)
    , LinkCountLow(other.LinkCountLow)
    , LinkCountHigh(other.LinkCountHigh)
    , EnhancedStereoType(other.EnhancedStereoType)
    , EnhancedStereoGroupNum(other.EnhancedStereoGroupNum)
    , NeedsClean(other.NeedsClean)
{
}

ZVXNode::~ZVXNode()
{
    ZVXNodeBondLists::Keep(connectedBonds);
    ZVXNodeNeighbourLists::Keep(connectedNodes);
}

std::unique_ptr<ZVXObject> ZVXNode::Clone() const { return std::make_unique<ZVXNode>(*this); }

std::string ZVXNode::XMLObjectName() const { return "n"; }

namespace {

template <auto Member, class Codec, class When = zvxwhen::NoFlag>
constexpr ZVXAttributeRow NodeRow(std::uint16_t tag)
{
    return ZVXRow<ZVXNode, Member, Codec, When>(tag);
}

// An enumeration by name, left out of ZVXML when the value has no name of its own and would be
// written under its unwritten value's name: it would read back as that, and vanish next round.
template <auto Unwritten>
struct NameUnlessAs : zvxtext::Name {
    template <class T>
    static void Put(XMLDataSink& sink, std::uint16_t tag, T value)
    {
        const auto& names = ZVXNames<T>();
        const std::string_view name = names.lookup(value);
        if (name != names.lookup(Unwritten))
            ZVXMLPutAttribute(sink, tag, name);
    }
};

using SignedByte = ZVXBinaryInteger<1, ZVXPutWidth::GrowsSigned, ZVXGetWidth::SignedIntegerWidth>;

// An enumeration written when it is not its unwritten value; the query settings are a signed
// byte.
template <auto Member, auto Unwritten, class Binary = SignedByte>
constexpr ZVXAttributeRow NamedRow(std::uint16_t tag)
{
    using Codec = zvxcodec::Number<decltype(Unwritten), Binary, NameUnlessAs<Unwritten>>;
    return NodeRow<Member, Codec, zvxwhen::NotDefault<Unwritten>>(tag);
}

// Integers are read in the width they were stored with (1, 2 or 4 bytes) and written in their own.
template <class T, unsigned Width, ZVXGetWidth Get = ZVXGetWidth::IntegerWidth>
using NodeInteger = zvxcodec::Number<T, ZVXBinaryInteger<Width, ZVXPutWidth::Fixed, Get>, zvxtext::Integer>;
template <class T, unsigned Width>
using SignedInteger = NodeInteger<T, Width, ZVXGetWidth::SignedIntegerWidth>;
using zvxwhen::NotDefault;

// Fixed point: a whole charge takes one byte (the top byte of the value), any other four.
struct Charge {
    using Value = std::int32_t;
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        const std::int32_t value = ZVXGetSignedValue(source, length);
        return length == 1 ? value * ZVXNode::kChargeUnit : value;
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, Value value)
    {
        if ((value & 0xFFFFFF) == 0)
            ZVXPutSizedInteger(sink, tag, std::uint32_t(value) >> 24, 1);
        else
            ZVXPutSizedInteger(sink, tag, std::uint32_t(value), 4);
    }
    static Value FromText(const std::string& text)
    {
        return ZVXMLTextToScaled<std::int32_t>(text, ZVXNode::kChargeUnit);
    }
    static void Put(XMLDataSink& sink, std::uint16_t tag, Value value)
    {
        ZVXMLPutAttribute(sink, tag, std::string_view(ChargeText(value)));
    }
    static constexpr Value kSamples[] = {-ZVXNode::kChargeUnit, ZVXNode::kChargeUnit / 4};
};

// A node text in either binary form; KeepOnEmpty: an empty record leaves the text as it was.
template <bool KeepOnEmpty>
struct NodeText : zvxcodec::String {
    static void ReadInto(Value& value, ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        if (length != 0 || !KeepOnEmpty)
            ReadNodeTextInto(value, source, length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { PutNodeText(sink, tag, value); }
};

// The same for a text held apart.
template <bool KeepOnEmpty>
struct RareNodeText {
    using Value = ZVXRareText;
    static void ReadInto(Value& value, ZVXDataSource& source, std::uint32_t length, const ZVXObject& owner,
                         std::uint16_t tag)
    {
        std::string text = value.Text();
        NodeText<KeepOnEmpty>::ReadInto(text, source, length, owner, tag);
        value = std::move(text);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { PutNodeText(sink, tag, value); }
    static Value FromText(const std::string& text) { return Value(zvxcodec::String::FromText(text)); }
    static void Put(XMLDataSink& sink, std::uint16_t tag, const Value& value)
    {
        zvxcodec::String::Put(sink, tag, value.Text());
    }
    static inline const Value kSamples[] = {Value(zvxcodec::String::kSamples[0])};
};

// An element is written for a node that is one atom, and only when it is not carbon.
struct OfAnAtom : zvxwhen::NoFlag {
    static bool Present(const ZVXNode& node, std::uint16_t element)
    {
        return (node.NodeType == kZVXNodeType_Element || node.NodeType == kZVXNodeType_LinkNode) && element != 6;
    }
};

// A stereo group number is written for an "or" or "and" group, when it names one.
struct InAStereoGroup : zvxwhen::NoFlag {
    static bool Present(const ZVXNode& node, std::int16_t number)
    {
        return (node.EnhancedStereoType == kZVXEnhancedStereo_Or ||
                node.EnhancedStereoType == kZVXEnhancedStereo_And) &&
            number > 0;
    }
    static void Prepare(ZVXNode& node) { node.EnhancedStereoType = kZVXEnhancedStereo_Or; }
};

// Between the tables, by hand: the substituent count and the hydrogen mark, each written under
// the tag it was read with; the lists, held only when given, with their counts and "NOT" forms.
constexpr ZVXAttributeRow kAtomRows[] = {
    NamedRow<&ZVXNode::NodeType, kZVXNodeType_Element,
             ZVXBinaryInteger<2, ZVXPutWidth::Grows, ZVXGetWidth::IntegerWidth>>(ZVXNode::kZVXProp_Node_NodeType),
    NodeRow<&ZVXNode::Element, NodeInteger<std::uint16_t, 2>, OfAnAtom>(ZVXNode::kZVXProp_Node_Element),
    NodeRow<&ZVXNode::NumHydrogens, NodeInteger<std::uint16_t, 2>, NotDefault<ZVXNode::kNoHydrogenCount>>(
        ZVXNode::kZVXProp_Node_NumHydrogens),
    NodeRow<&ZVXNode::Charge, Charge, NotDefault<0>>(ZVXNode::kZVXProp_Node_Charge),
    NamedRow<&ZVXNode::Radical, kZVXRadical_None, ZVXBinaryInteger<1, ZVXPutWidth::Grows, ZVXGetWidth::IntegerWidth>>(
        ZVXNode::kZVXProp_Node_Radical),
    NodeRow<&ZVXNode::Isotope, SignedInteger<std::int16_t, 2>, NotDefault<0>>(ZVXNode::kZVXProp_Node_Isotope),
};
const ZVXAttributeTable kAtomAttributes = ZVXAttributeTable::Fixed<kAtomRows>();

constexpr ZVXAttributeRow kQueryRows[] = {
    NamedRow<&ZVXNode::RingBondCount, kZVXRingBondCount_Unspecified>(ZVXNode::kZVXProp_Node_RingBondCount),
    NamedRow<&ZVXNode::UnsaturatedBonds, kZVXUnsaturation_Unspecified>(ZVXNode::kZVXProp_Node_UnsaturatedBonds),
    NamedRow<&ZVXNode::RxnStereo, kZVXReactionStereo_Unspecified>(ZVXNode::kZVXProp_Node_RxnStereo),
    NamedRow<&ZVXNode::Translation, kZVXTranslation_Equal>(ZVXNode::kZVXProp_Node_Translation),
    NamedRow<&ZVXNode::IsotopicAbundance, kZVXAbundance_Unspecified>(ZVXNode::kZVXProp_Node_IsotopicAbundance),
    NodeRow<&ZVXNode::ImplicitHydrogens, zvxcodec::Mark, NotDefault<false>>(ZVXNode::kZVXProp_Node_ImplicitHydrogens),
    NamedRow<&ZVXNode::ExternalConnectionType, kZVXExternalConnectionType_Unspecified>(
        ZVXNode::kZVXProp_Node_ExternalConnectionType),
    NodeRow<&ZVXNode::AbnormalValence, zvxcodec::Mark, NotDefault<false>>(ZVXNode::kZVXProp_Node_AbnormalValence),
    NodeRow<&ZVXNode::RxnChange, zvxcodec::Mark, NotDefault<false>>(ZVXNode::kZVXProp_Node_RxnChange),
    NodeRow<&ZVXNode::NeedsClean, zvxcodec::Mark, NotDefault<false>>(ZVXNode::kZVXProp_Node_NeedsClean),
    NamedRow<&ZVXNode::Geometry, kZVXAtomGeometry_Unknown>(ZVXNode::kZVXProp_Node_Geometry),
    NamedRow<&ZVXNode::AS, kZVXCIPAtom_Undetermined>(ZVXNode::kZVXProp_Node_AS),
    NodeRow<&ZVXNode::AltGroupID, SignedInteger<std::int32_t, 4>, NotDefault<0>>(ZVXNode::kZVXProp_Node_AltGroupID),
};
const ZVXAttributeTable kQueryAttributes = ZVXAttributeTable::Fixed<kQueryRows>();

constexpr ZVXAttributeRow kLabelRows[] = {
    NamedRow<&ZVXNode::LabelDisplay, kZVXLabelDisplay_Auto>(ZVXNode::kZVXProp_Node_LabelDisplay),
    NodeRow<&ZVXNode::GenericNickname, RareNodeText<false>, zvxwhen::NotEmpty>(ZVXNode::kZVXProp_Node_GenericNickname),
    NodeRow<&ZVXNode::AtomNumber, NodeText<true>, zvxwhen::NotEmpty>(ZVXNode::kZVXProp_Node_AtomNumber),
    NodeRow<&ZVXNode::ResidueID, RareNodeText<true>, zvxwhen::NotEmpty>(ZVXNode::kZVXProp_Node_ResidueID),
};
const ZVXAttributeTable kLabelAttributes = ZVXAttributeTable::Fixed<kLabelRows>();

constexpr ZVXAttributeRow kLinkRows[] = {
    NodeRow<&ZVXNode::LinkCountLow, NodeInteger<std::int16_t, 2>, NotDefault<1>>(ZVXNode::kZVXProp_Node_LinkCountLow),
    NodeRow<&ZVXNode::LinkCountHigh, NodeInteger<std::int16_t, 2>, NotDefault<1>>(ZVXNode::kZVXProp_Node_LinkCountHigh),
    NamedRow<&ZVXNode::EnhancedStereoType, kZVXEnhancedStereo_Unspecified>(ZVXNode::kZVXProp_Node_EnhancedStereoType),
    NodeRow<&ZVXNode::EnhancedStereoGroupNum, SignedInteger<std::int16_t, 2>, InAStereoGroup>(
        ZVXNode::kZVXProp_Node_EnhancedStereoGroupNum),
};
const ZVXAttributeTable kLinkAttributes = ZVXAttributeTable::Fixed<kLinkRows>();

const ZVXAttributeTable* const kNodeTables[] = {&kAtomAttributes, &kQueryAttributes, &kLabelAttributes,
                                                &kLinkAttributes};
const ZVXAttributeReader kNodeReader{&kAtomAttributes, &kQueryAttributes, &kLabelAttributes, &kLinkAttributes};

bool IsSubstituentsTag(std::uint16_t tag)
{
    return tag == ZVXNode::kZVXProp_Node_FreeSites || tag == ZVXNode::kZVXProp_Node_SubstituentsUpTo ||
        tag == ZVXNode::kZVXProp_Node_SubstituentsExactly;
}

bool IsHydrogenMarkTag(std::uint16_t tag)
{
    return tag == ZVXNode::kZVXProp_Node_HDot || tag == ZVXNode::kZVXProp_Node_HDash;
}

// The drawn object reads its frequent attributes for the node before the node's own tables
// are asked: none of those has one of their tags.
template <const auto& Rows>
constexpr bool HasNoFrequentGraphicTag()
{
    for (const ZVXAttributeRow& row : Rows)
        for (const std::uint16_t tag : ZVXGraphicObject::kFrequentTags)
            if (row.tag == tag)
                return false;
    return true;
}
static_assert(HasNoFrequentGraphicTag<kAtomRows>() && HasNoFrequentGraphicTag<kQueryRows>() &&
              HasNoFrequentGraphicTag<kLabelRows>() && HasNoFrequentGraphicTag<kLinkRows>());
constexpr auto kReadAtomNumber = ZVXRowReader<kLabelRows>(ZVXNode::kZVXProp_Node_AtomNumber);

}  // namespace

std::vector<const ZVXAttributeTable*> ZVXNode::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.insert(tables.end(), std::begin(kNodeTables), std::end(kNodeTables));
    return tables;
}

void ZVXNode::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (StoreFrequentAttribute(source, tag, length))
        return;
    // The atom number by its row's reader at once: nearly every node of a drawing has one.
    if (tag == kZVXProp_Node_AtomNumber) {
        kReadAtomNumber(*this, source, length, tag);
        return;
    }
    StoreOtherAttribute(source, tag, length);
}

void ZVXNode::StoreOtherAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (kNodeReader.Read(*this, source, tag, length))
        return;
    switch (tag) {
    case kZVXProp_Node_ElementList: {
        const auto count = static_cast<std::int16_t>(source.GetUINT16());
        const std::size_t entries = count < 0 ? std::size_t(-std::int32_t(count)) : std::size_t(count);
        auto list = std::make_unique<std::vector<std::int16_t>>();
        list->reserve(std::min<std::size_t>(entries, (length - 2) / 2));
        for (std::size_t i = 0; i < entries; ++i)
            list->push_back(static_cast<std::int16_t>(source.GetUINT16()));
        if (count < 0)
            notList = true;
        ElementList = std::move(list);
        break;
    }
    case kZVXProp_Node_FreeSites:
    case kZVXProp_Node_SubstituentsUpTo:
    case kZVXProp_Node_SubstituentsExactly:
        substituentsCount = static_cast<std::int8_t>(ZVXGetSignedValue(source, length));
        substituentsKind = tag;
        break;
    case kZVXProp_Node_HDot:
    case kZVXProp_Node_HDash:
        if (ZVXGetBooleanValue(source, length))
            hydrogenMark = tag;
        break;
    case kZVXProp_Node_BondOrdering: {
        auto list = std::make_unique<std::vector<std::int32_t>>();
        ZVXGetIDs(source, length, *list);
        BondOrdering = std::move(list);
        break;
    }
    case kZVXProp_Node_Attachments: {
        auto list = std::make_unique<std::vector<std::int32_t>>();
        if (length % 4 == 2) {
            const auto count = static_cast<std::int16_t>(source.GetUINT16());
            if (std::int64_t(count) * 4 + 2 != std::int64_t(length))
                throw std::runtime_error(kAttachmentsCountMismatch);
        }
        ZVXGetIDs(source, length, *list);
        Attachments = std::move(list);
        break;
    }
    case kZVXProp_Node_GenericList:
        ReadGenericList(source, length, notList, GenericList);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXNode::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kAtomAttributes.Write(*this, sink);
    if (IsSubstituentsTag(substituentsKind))
        ZVXPutSizedInteger(sink, substituentsKind, std::uint32_t(substituentsCount), 1);
    kQueryAttributes.Write(*this, sink);
    if (HasEntries(BondOrdering))
        ZVXPutIDsAttribute(sink, kZVXProp_Node_BondOrdering, *BondOrdering);
    kLabelAttributes.Write(*this, sink);
    if (HasEntries(Attachments)) {
        if (Attachments->size() <= kMaxListCount) {
            sink.PutAttributeHeader(kZVXProp_Node_Attachments, static_cast<std::uint32_t>(4 * Attachments->size() + 2));
            sink.Put(static_cast<std::uint16_t>(Attachments->size()));
            for (std::int32_t id : *Attachments)
                sink.Put(static_cast<std::uint32_t>(id));
        } else {
            // Too many for the count: the form without one, which reads back the same.
            ZVXPutIDsAttribute(sink, kZVXProp_Node_Attachments, *Attachments);
        }
    }
    if (HasEntries(ElementList)) {
        const std::size_t count = std::min(ElementList->size(), kMaxListCount);
        sink.PutAttributeHeader(kZVXProp_Node_ElementList, static_cast<std::uint32_t>(2 + 2 * count));
        const auto signedCount = static_cast<std::int16_t>(notList ? -std::int32_t(count) : std::int32_t(count));
        sink.Put(static_cast<std::uint16_t>(signedCount));
        for (std::size_t i = 0; i < count; ++i)
            sink.Put(static_cast<std::uint16_t>((*ElementList)[i]));
    }
    if (HasEntries(GenericList))
        PutGenericList(sink, kZVXProp_Node_GenericList, notList, *GenericList);
    if (IsHydrogenMarkTag(hydrogenMark))
        sink.PutAttributeHeader(hydrogenMark, 0);
    kLinkAttributes.Write(*this, sink);
}

void ZVXNode::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kAtomAttributes.XMLWrite(*this, sink);
    if (IsSubstituentsTag(substituentsKind))
        ZVXMLPutAttribute(sink, substituentsKind, static_cast<signed char>(substituentsCount));
    kQueryAttributes.XMLWrite(*this, sink);
    if (HasEntries(BondOrdering))
        ZVXMLPutAttribute(sink, kZVXProp_Node_BondOrdering, *BondOrdering);
    kLabelAttributes.XMLWrite(*this, sink);
    if (HasEntries(Attachments))
        ZVXMLPutAttribute(sink, kZVXProp_Node_Attachments, *Attachments);
    if (HasEntries(ElementList))
        PutListText(sink, kZVXProp_Node_ElementList, notList, *ElementList);
    if (HasEntries(GenericList)) {
        std::vector<std::string> converted;
        for (const std::string& word : *GenericList)
            converted.push_back(StringToUnicode({}, word, kZVXCharSetUnknown));
        std::vector<std::string_view> words(converted.begin(), converted.end());
        PutListText(sink, kZVXProp_Node_GenericList, notList, words);
    }
    if (IsHydrogenMarkTag(hydrogenMark))
        ZVXMLPutAttribute(sink, hydrogenMark, true);
    kLinkAttributes.XMLWrite(*this, sink);
}

void ZVXNode::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (kNodeReader.XMLRead(*this, tag, value))
        return;
    switch (tag) {
    case kZVXProp_Node_ElementList: {
        const std::string_view numbers = StripNot(value, notList);
        ElementList = IntegerList<std::int16_t>(numbers);
        break;
    }
    case kZVXProp_Node_FreeSites:
    case kZVXProp_Node_SubstituentsUpTo:
    case kZVXProp_Node_SubstituentsExactly:
        substituentsCount = ZVXMLTextToInteger<std::int8_t>(value);
        substituentsKind = tag;
        break;
    case kZVXProp_Node_HDot:
    case kZVXProp_Node_HDash:
        if (ZVXMLTextIsTrue(value))
            hydrogenMark = tag;
        break;
    case kZVXProp_Node_BondOrdering:
        BondOrdering = IntegerList<std::int32_t>(value);
        break;
    case kZVXProp_Node_Attachments:
        Attachments = IntegerList<std::int32_t>(value);
        break;
    case kZVXProp_Node_GenericList:
        GenericList = std::make_unique<std::vector<std::string>>(SplitWords(StripNot(value, notList)));
        for (std::string& word : *GenericList)
            word = UnicodeToString(word);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
