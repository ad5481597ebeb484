#include "ZVXNode.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "XMLDataSink.h"
#include "XMLPutEnum.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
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
const XMLPutEnum<ZVXNodeType> kNodeTypes(kNodeTypeNames, kZVXNodeType_Unspecified);

const XMLPutEnum<ZVXLabelDisplay>::Pair kLabelDisplayNames[] = {
    {kZVXLabelDisplay_Auto, "Auto"},   {kZVXLabelDisplay_Left, "Left"},   {kZVXLabelDisplay_Center, "Center"},
    {kZVXLabelDisplay_Right, "Right"}, {kZVXLabelDisplay_Above, "Above"}, {kZVXLabelDisplay_Below, "Below"},
    {kZVXLabelDisplay_Best, "Best"},
};
const XMLPutEnum<ZVXLabelDisplay> kLabelDisplays(kLabelDisplayNames, kZVXLabelDisplay_Auto);

const XMLPutEnum<ZVXRadical>::Pair kRadicalNames[] = {
    {kZVXRadical_None, "None"},
    {kZVXRadical_Singlet, "Singlet"},
    {kZVXRadical_Doublet, "Doublet"},
    {kZVXRadical_Triplet, "Triplet"},
};
const XMLPutEnum<ZVXRadical> kRadicals(kRadicalNames, kZVXRadical_None);

const XMLPutEnum<ZVXRingBondCount>::Pair kRingBondCountNames[] = {
    {kZVXRingBondCount_Unspecified, "Unspecified"}, {kZVXRingBondCount_NoRingBonds, "NoRingBonds"},
    {kZVXRingBondCount_AsDrawn, "AsDrawn"},         {kZVXRingBondCount_SimpleRing, "SimpleRing"},
    {kZVXRingBondCount_Fusion, "Fusion"},           {kZVXRingBondCount_SpiroOrHigher, "SpiroOrHigher"},
};
const XMLPutEnum<ZVXRingBondCount> kRingBondCounts(kRingBondCountNames, kZVXRingBondCount_Unspecified);

const XMLPutEnum<ZVXUnsaturation>::Pair kUnsaturationNames[] = {
    {kZVXUnsaturation_Unspecified, "Unspecified"},
    {kZVXUnsaturation_MustBeAbsent, "MustBeAbsent"},
    {kZVXUnsaturation_MustBePresent, "MustBePresent"},
};
const XMLPutEnum<ZVXUnsaturation> kUnsaturations(kUnsaturationNames, kZVXUnsaturation_Unspecified);

const XMLPutEnum<ZVXReactionStereo>::Pair kReactionStereoNames[] = {
    {kZVXReactionStereo_Unspecified, "Unspecified"},
    {kZVXReactionStereo_Inversion, "Inversion"},
    {kZVXReactionStereo_Retention, "Retention"},
};
const XMLPutEnum<ZVXReactionStereo> kReactionStereos(kReactionStereoNames, kZVXReactionStereo_Unspecified);

const XMLPutEnum<ZVXTranslation>::Pair kTranslationNames[] = {
    {kZVXTranslation_Equal, "Equal"},
    {kZVXTranslation_Broad, "Broad"},
    {kZVXTranslation_Narrow, "Narrow"},
    {kZVXTranslation_Any, "Any"},
};
const XMLPutEnum<ZVXTranslation> kTranslations(kTranslationNames, kZVXTranslation_Equal);

const XMLPutEnum<ZVXAbundance>::Pair kAbundanceNames[] = {
    {kZVXAbundance_Unspecified, "Unspecified"}, {kZVXAbundance_Any, "Any"},
    {kZVXAbundance_Natural, "Natural"},         {kZVXAbundance_Enriched, "Enriched"},
    {kZVXAbundance_Deficient, "Deficient"},     {kZVXAbundance_Nonnatural, "Nonnatural"},
};
const XMLPutEnum<ZVXAbundance> kAbundances(kAbundanceNames, kZVXAbundance_Unspecified);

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
const XMLPutEnum<ZVXExternalConnectionType> kExternalConnections(kExternalConnectionNames,
                                                                 kZVXExternalConnectionType_Unspecified);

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
const XMLPutEnum<ZVXAtomGeometry> kGeometries(kGeometryNames, kZVXAtomGeometry_Unknown);

const XMLPutEnum<ZVXAtomCIPType>::Pair kAtomCIPNames[] = {
    {kZVXCIPAtom_Undetermined, "U"},
    {kZVXCIPAtom_None, "N"},
    {kZVXCIPAtom_R, "R"},
    {kZVXCIPAtom_S, "S"},
    {kZVXCIPAtom_r, "r"},
    {kZVXCIPAtom_s, "s"},
    {kZVXCIPAtom_Unspecified, "u"},
};
const XMLPutEnum<ZVXAtomCIPType> kAtomCIPs(kAtomCIPNames, kZVXCIPAtom_Undetermined);

const XMLPutEnum<ZVXEnhancedStereoType>::Pair kEnhancedStereoNames[] = {
    {kZVXEnhancedStereo_Unspecified, "Unspecified"},
    {kZVXEnhancedStereo_None, "None"},
    {kZVXEnhancedStereo_Absolute, "Absolute"},
    {kZVXEnhancedStereo_Or, "Or"},
    {kZVXEnhancedStereo_And, "And"},
};
const XMLPutEnum<ZVXEnhancedStereoType> kEnhancedStereos(kEnhancedStereoNames, kZVXEnhancedStereo_Unspecified);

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

// Written unless the field holds its unwritten value, or a value without a name that would be
// written under the same name as that one: it reads back as the unwritten value, so that the
// attribute would vanish on the next round.
template <class Enum>
void PutEnumAttribute(XMLDataSink& sink, std::uint16_t tag, const XMLPutEnum<Enum>& names, Enum value, Enum unwritten)
{
    if (value == unwritten)
        return;
    const std::string& name = names.lookup(value);
    if (name != names.lookup(unwritten))
        ZVXMLPutAttribute(sink, tag, std::string_view(name));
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
    return kNodeTypes;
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

ZVXNode::~ZVXNode() = default;

std::unique_ptr<ZVXObject> ZVXNode::Clone() const { return std::make_unique<ZVXNode>(*this); }

std::string ZVXNode::XMLObjectName() const { return "n"; }

std::vector<const ZVXAttributeTable*> ZVXNode::AttributeTables() const { return ZVXGraphicObject::AttributeTables(); }

void ZVXNode::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_Node_NodeType:
        NodeType = static_cast<ZVXNodeType>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Node_LabelDisplay:
        LabelDisplay = static_cast<ZVXLabelDisplay>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_Element:
        Element = static_cast<std::uint16_t>(ZVXGetUnsignedValue(source, length));
        break;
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
    case kZVXProp_Node_Isotope:
        Isotope = static_cast<std::int16_t>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_Charge: {
        const std::int32_t value = ZVXGetSignedValue(source, length);
        // One byte holds a whole charge; wider values are already fixed point.
        Charge = length == 1 ? value * kChargeUnit : value;
        break;
    }
    case kZVXProp_Node_Radical:
        Radical = static_cast<ZVXRadical>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Node_FreeSites:
    case kZVXProp_Node_SubstituentsUpTo:
    case kZVXProp_Node_SubstituentsExactly:
        substituentsCount = static_cast<std::int8_t>(ZVXGetSignedValue(source, length));
        substituentsKind = tag;
        break;
    case kZVXProp_Node_ImplicitHydrogens:
        ImplicitHydrogens = true;
        break;
    case kZVXProp_Node_RingBondCount:
        RingBondCount = static_cast<ZVXRingBondCount>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_UnsaturatedBonds:
        UnsaturatedBonds = static_cast<ZVXUnsaturation>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_RxnChange:
        RxnChange = true;
        break;
    case kZVXProp_Node_RxnStereo:
        RxnStereo = static_cast<ZVXReactionStereo>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_AbnormalValence:
        AbnormalValence = true;
        break;
    case kZVXProp_Node_NumHydrogens:
        NumHydrogens = static_cast<std::uint16_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Node_HDot:
    case kZVXProp_Node_HDash:
        if (ZVXGetBooleanValue(source, length))
            hydrogenMark = tag;
        break;
    case kZVXProp_Node_Geometry:
        Geometry = static_cast<ZVXAtomGeometry>(ZVXGetSignedValue(source, length));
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
    case kZVXProp_Node_GenericNickname:
        GenericNickname = ReadNodeText(source, length);
        break;
    case kZVXProp_Node_AltGroupID:
        AltGroupID = ZVXGetSignedValue(source, length);
        break;
    case kZVXProp_Node_AS:
        AS = static_cast<ZVXAtomCIPType>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_Translation:
        Translation = static_cast<ZVXTranslation>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_AtomNumber:
        if (length != 0)
            AtomNumber = ReadNodeText(source, length);
        break;
    case kZVXProp_Node_LinkCountLow:
        LinkCountLow = static_cast<std::int16_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Node_LinkCountHigh:
        LinkCountHigh = static_cast<std::int16_t>(ZVXGetUnsignedValue(source, length));
        break;
    case kZVXProp_Node_IsotopicAbundance:
        IsotopicAbundance = static_cast<ZVXAbundance>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_ExternalConnectionType:
        ExternalConnectionType = static_cast<ZVXExternalConnectionType>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_GenericList:
        ReadGenericList(source, length, notList, GenericList);
        break;
    case kZVXProp_Node_EnhancedStereoType:
        EnhancedStereoType = static_cast<ZVXEnhancedStereoType>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_EnhancedStereoGroupNum:
        EnhancedStereoGroupNum = static_cast<std::int16_t>(ZVXGetSignedValue(source, length));
        break;
    case kZVXProp_Node_NeedsClean:
        NeedsClean = true;
        break;
    case kZVXProp_Node_ResidueID:
        if (length != 0)
            ResidueID = ReadNodeText(source, length);
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXNode::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (NodeType != kZVXNodeType_Element)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Node_NodeType, NodeType, 2);
    if ((NodeType == kZVXNodeType_Element || NodeType == kZVXNodeType_LinkNode) && Element != 6)
        ZVXPutSizedInteger(sink, kZVXProp_Node_Element, Element, 2);
    if (NumHydrogens != kNoHydrogenCount)
        ZVXPutSizedInteger(sink, kZVXProp_Node_NumHydrogens, NumHydrogens, 2);
    if (Charge != 0) {
        // A whole charge takes one byte, the top byte of the fixed-point value.
        if ((Charge & 0xFFFFFF) == 0)
            ZVXPutSizedInteger(sink, kZVXProp_Node_Charge, std::uint32_t(Charge) >> 24, 1);
        else
            ZVXPutSizedInteger(sink, kZVXProp_Node_Charge, std::uint32_t(Charge), 4);
    }
    if (Radical != kZVXRadical_None)
        ZVXPutUnsignedAttribute(sink, kZVXProp_Node_Radical, Radical, 1);
    if (Isotope != 0)
        ZVXPutSizedInteger(sink, kZVXProp_Node_Isotope, std::uint32_t(Isotope), 2);
    if (substituentsKind == kZVXProp_Node_FreeSites || substituentsKind == kZVXProp_Node_SubstituentsUpTo ||
        substituentsKind == kZVXProp_Node_SubstituentsExactly)
        ZVXPutSizedInteger(sink, substituentsKind, std::uint32_t(substituentsCount), 1);
    if (RingBondCount != kZVXRingBondCount_Unspecified)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_RingBondCount, RingBondCount, 1);
    if (UnsaturatedBonds != kZVXUnsaturation_Unspecified)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_UnsaturatedBonds, UnsaturatedBonds, 1);
    if (RxnStereo != kZVXReactionStereo_Unspecified)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_RxnStereo, RxnStereo, 1);
    if (Translation != kZVXTranslation_Equal)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_Translation, Translation, 1);
    if (IsotopicAbundance != kZVXAbundance_Unspecified)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_IsotopicAbundance, IsotopicAbundance, 1);
    if (ImplicitHydrogens)
        sink.PutAttributeHeader(kZVXProp_Node_ImplicitHydrogens, 0);
    if (ExternalConnectionType != kZVXExternalConnectionType_Unspecified)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_ExternalConnectionType, ExternalConnectionType, 1);
    if (AbnormalValence)
        sink.PutAttributeHeader(kZVXProp_Node_AbnormalValence, 0);
    if (RxnChange)
        sink.PutAttributeHeader(kZVXProp_Node_RxnChange, 0);
    if (NeedsClean)
        sink.PutAttributeHeader(kZVXProp_Node_NeedsClean, 0);
    if (Geometry != kZVXAtomGeometry_Unknown)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_Geometry, Geometry, 1);
    if (AS != kZVXCIPAtom_Undetermined)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_AS, AS, 1);
    if (AltGroupID != 0)
        ZVXPutSizedInteger(sink, kZVXProp_Node_AltGroupID, std::uint32_t(AltGroupID), 4);
    if (HasEntries(BondOrdering))
        ZVXPutIDsAttribute(sink, kZVXProp_Node_BondOrdering, *BondOrdering);
    if (LabelDisplay != kZVXLabelDisplay_Auto)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_LabelDisplay, LabelDisplay, 1);
    if (!GenericNickname.empty())
        PutNodeText(sink, kZVXProp_Node_GenericNickname, GenericNickname);
    if (!AtomNumber.empty())
        PutNodeText(sink, kZVXProp_Node_AtomNumber, AtomNumber);
    if (!ResidueID.empty())
        PutNodeText(sink, kZVXProp_Node_ResidueID, ResidueID);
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
    if (hydrogenMark == kZVXProp_Node_HDot || hydrogenMark == kZVXProp_Node_HDash)
        sink.PutAttributeHeader(hydrogenMark, 0);
    if (LinkCountLow != 1)
        ZVXPutSizedInteger(sink, kZVXProp_Node_LinkCountLow, std::uint32_t(LinkCountLow), 2);
    if (LinkCountHigh != 1)
        ZVXPutSizedInteger(sink, kZVXProp_Node_LinkCountHigh, std::uint32_t(LinkCountHigh), 2);
    if (EnhancedStereoType != kZVXEnhancedStereo_Unspecified)
        ZVXPutSignedAttribute(sink, kZVXProp_Node_EnhancedStereoType, EnhancedStereoType, 1);
    if ((EnhancedStereoType == kZVXEnhancedStereo_Or || EnhancedStereoType == kZVXEnhancedStereo_And) &&
        EnhancedStereoGroupNum > 0)
        ZVXPutSizedInteger(sink, kZVXProp_Node_EnhancedStereoGroupNum, std::uint32_t(EnhancedStereoGroupNum), 2);
}

void ZVXNode::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    PutEnumAttribute(sink, kZVXProp_Node_NodeType, kNodeTypes, NodeType, kZVXNodeType_Element);
    if ((NodeType == kZVXNodeType_Element || NodeType == kZVXNodeType_LinkNode) && Element != 6)
        ZVXMLPutAttribute(sink, kZVXProp_Node_Element, Element);
    if (NumHydrogens != kNoHydrogenCount)
        ZVXMLPutAttribute(sink, kZVXProp_Node_NumHydrogens, NumHydrogens);
    if (Charge != 0)
        ZVXMLPutAttribute(sink, kZVXProp_Node_Charge, std::string_view(ChargeText(Charge)));
    PutEnumAttribute(sink, kZVXProp_Node_Radical, kRadicals, Radical, kZVXRadical_None);
    if (Isotope != 0)
        ZVXMLPutAttribute(sink, kZVXProp_Node_Isotope, Isotope);
    if (substituentsKind == kZVXProp_Node_FreeSites || substituentsKind == kZVXProp_Node_SubstituentsUpTo ||
        substituentsKind == kZVXProp_Node_SubstituentsExactly)
        ZVXMLPutAttribute(sink, substituentsKind, static_cast<signed char>(substituentsCount));
    PutEnumAttribute(sink, kZVXProp_Node_RingBondCount, kRingBondCounts, RingBondCount, kZVXRingBondCount_Unspecified);
    PutEnumAttribute(sink, kZVXProp_Node_UnsaturatedBonds, kUnsaturations, UnsaturatedBonds,
                     kZVXUnsaturation_Unspecified);
    PutEnumAttribute(sink, kZVXProp_Node_RxnStereo, kReactionStereos, RxnStereo, kZVXReactionStereo_Unspecified);
    PutEnumAttribute(sink, kZVXProp_Node_Translation, kTranslations, Translation, kZVXTranslation_Equal);
    PutEnumAttribute(sink, kZVXProp_Node_IsotopicAbundance, kAbundances, IsotopicAbundance, kZVXAbundance_Unspecified);
    if (ImplicitHydrogens)
        ZVXMLPutAttribute(sink, kZVXProp_Node_ImplicitHydrogens, true);
    PutEnumAttribute(sink, kZVXProp_Node_ExternalConnectionType, kExternalConnections, ExternalConnectionType,
                     kZVXExternalConnectionType_Unspecified);
    if (AbnormalValence)
        ZVXMLPutAttribute(sink, kZVXProp_Node_AbnormalValence, true);
    if (RxnChange)
        ZVXMLPutAttribute(sink, kZVXProp_Node_RxnChange, true);
    if (NeedsClean)
        ZVXMLPutAttribute(sink, kZVXProp_Node_NeedsClean, true);
    PutEnumAttribute(sink, kZVXProp_Node_Geometry, kGeometries, Geometry, kZVXAtomGeometry_Unknown);
    PutEnumAttribute(sink, kZVXProp_Node_AS, kAtomCIPs, AS, kZVXCIPAtom_Undetermined);
    if (AltGroupID != 0)
        ZVXMLPutAttribute(sink, kZVXProp_Node_AltGroupID, AltGroupID);
    if (HasEntries(BondOrdering))
        ZVXMLPutAttribute(sink, kZVXProp_Node_BondOrdering, *BondOrdering);
    PutEnumAttribute(sink, kZVXProp_Node_LabelDisplay, kLabelDisplays, LabelDisplay, kZVXLabelDisplay_Auto);
    if (!GenericNickname.empty())
        ZVXMLPutPlainText(sink, kZVXProp_Node_GenericNickname, GenericNickname);
    if (!AtomNumber.empty())
        ZVXMLPutPlainText(sink, kZVXProp_Node_AtomNumber, AtomNumber);
    if (!ResidueID.empty())
        ZVXMLPutPlainText(sink, kZVXProp_Node_ResidueID, ResidueID);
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
    if (hydrogenMark == kZVXProp_Node_HDot || hydrogenMark == kZVXProp_Node_HDash)
        ZVXMLPutAttribute(sink, hydrogenMark, true);
    if (LinkCountLow != 1)
        ZVXMLPutAttribute(sink, kZVXProp_Node_LinkCountLow, LinkCountLow);
    if (LinkCountHigh != 1)
        ZVXMLPutAttribute(sink, kZVXProp_Node_LinkCountHigh, LinkCountHigh);
    PutEnumAttribute(sink, kZVXProp_Node_EnhancedStereoType, kEnhancedStereos, EnhancedStereoType,
                     kZVXEnhancedStereo_Unspecified);
    if ((EnhancedStereoType == kZVXEnhancedStereo_Or || EnhancedStereoType == kZVXEnhancedStereo_And) &&
        EnhancedStereoGroupNum > 0)
        ZVXMLPutAttribute(sink, kZVXProp_Node_EnhancedStereoGroupNum, EnhancedStereoGroupNum);
}

void ZVXNode::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_Node_NodeType:
        NodeType = kNodeTypes.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_LabelDisplay:
        LabelDisplay = kLabelDisplays.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_Element:
        Element = ZVXMLTextToInteger<std::uint16_t>(value);
        break;
    case kZVXProp_Node_ElementList: {
        const std::string_view numbers = StripNot(value, notList);
        ElementList = IntegerList<std::int16_t>(numbers);
        break;
    }
    case kZVXProp_Node_Isotope:
        Isotope = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_Node_Charge:
        Charge = ZVXMLTextToScaled<std::int32_t>(value, kChargeUnit);
        break;
    case kZVXProp_Node_Radical:
        Radical = kRadicals.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_FreeSites:
    case kZVXProp_Node_SubstituentsUpTo:
    case kZVXProp_Node_SubstituentsExactly:
        substituentsCount = ZVXMLTextToInteger<std::int8_t>(value);
        substituentsKind = tag;
        break;
    case kZVXProp_Node_ImplicitHydrogens:
        ImplicitHydrogens = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_Node_RingBondCount:
        RingBondCount = kRingBondCounts.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_UnsaturatedBonds:
        UnsaturatedBonds = kUnsaturations.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_RxnChange:
        RxnChange = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_Node_RxnStereo:
        RxnStereo = kReactionStereos.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_AbnormalValence:
        AbnormalValence = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_Node_NumHydrogens:
        NumHydrogens = ZVXMLTextToInteger<std::uint16_t>(value);
        break;
    case kZVXProp_Node_HDot:
    case kZVXProp_Node_HDash:
        if (ZVXMLTextIsTrue(value))
            hydrogenMark = tag;
        break;
    case kZVXProp_Node_Geometry:
        Geometry = kGeometries.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_BondOrdering:
        BondOrdering = IntegerList<std::int32_t>(value);
        break;
    case kZVXProp_Node_Attachments:
        Attachments = IntegerList<std::int32_t>(value);
        break;
    case kZVXProp_Node_GenericNickname:
        GenericNickname = UnicodeToString(value);
        break;
    case kZVXProp_Node_AltGroupID:
        AltGroupID = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_Node_AS:
        AS = kAtomCIPs.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_Translation:
        Translation = kTranslations.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_AtomNumber:
        AtomNumber = UnicodeToString(value);
        break;
    case kZVXProp_Node_LinkCountLow:
        LinkCountLow = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_Node_LinkCountHigh:
        LinkCountHigh = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_Node_IsotopicAbundance:
        IsotopicAbundance = kAbundances.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_ExternalConnectionType:
        ExternalConnectionType = kExternalConnections.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_GenericList:
        GenericList = std::make_unique<std::vector<std::string>>(SplitWords(StripNot(value, notList)));
        for (std::string& word : *GenericList)
            word = UnicodeToString(word);
        break;
    case kZVXProp_Node_EnhancedStereoType:
        EnhancedStereoType = kEnhancedStereos.lookup(std::string_view(value));
        break;
    case kZVXProp_Node_EnhancedStereoGroupNum:
        EnhancedStereoGroupNum = ZVXMLTextToInteger<std::int16_t>(value);
        break;
    case kZVXProp_Node_NeedsClean:
        NeedsClean = ZVXMLTextIsTrue(value);
        break;
    case kZVXProp_Node_ResidueID:
        ResidueID = UnicodeToString(value);
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
