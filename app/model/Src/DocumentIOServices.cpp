// Writing molecules, groups, label table entries, atom query properties, texts and pictures into
// the exchange tree, and the document I/O slot that the objects' own writers call back through.

#include "ZVXWriter.h"

#include "AtomGeometry.h"
#include "CwPict.h"
#include "EditStructureCommands.h"
#include "LabelParser.h"
#include "OpenFile.h"
#include "Page.h"
#include "SaveSpecifiedType.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVPictDesc.h"
#include "ZVText.h"
#include "ZVXWriterSupport.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "ZVXDocument.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXText.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// External connection kinds listed in a fragment's connection order: unspecified, diamond, star
// and wavy (a polymer bead never).
bool IsOrderedConnection(std::int32_t kind) { return kind == 0 || kind == 1 || kind == 2 || kind == 4; }

constexpr std::int32_t kAtomExternalConnectionPoint = 16;

// The substituent query kinds 1 to 3 as the attribute that carries their count.
constexpr std::uint16_t kSubstituentTags[] = {0x0423, 0x0435, 0x0436};

// A set handed over without its holder (a contracted label's objects): the group holding most of
// its members, the earliest drawn among as many. Never the first member by address, which may sit
// in a nested group and changes with the heap's history.
const ZVGroupLikeThing* HolderOf(const ZVObjectSet<ZVObject*>& members)
{
    // ZVless, not the address, orders the map, and only a larger count replaces the holder found
    // so far: with three members in each of two groups, the one ZVless puts first wins. A set
    // without grouped members gives null.
    std::map<ZVGroupLikeThing*, int, ZVless> held;
    for (const ZVObject* member : members)
        if (member != nullptr && member->GetOwnGroup() != nullptr)
            ++held[member->GetOwnGroup()];
    const ZVGroupLikeThing* holder = nullptr;
    int most = 0;
    for (const auto& [group, count] : held)
        if (count > most) {
            holder = group;
            most = count;
        }
    return holder;
}

// Bytes of a picture form as the exchange object holds them.
ZVXEmbeddedObject::Bytes BytesOf(const std::string& data) { return ZVXEmbeddedObject::Bytes(data.begin(), data.end()); }

// The writers that the objects' own WriteZVX call through the document I/O slot, and the
// model's readers and Edit commands that the layers above reach through it.
class DocumentWriterService : public ZvDocumentIOService {
public:
    // The class holds no state; its overrides adapt arguments and pass them on. The leading ::
    // matters, since inside the class the bare name would find the member and hide the free
    // function. The unnamed last argument is ignored.
    std::int16_t ZVOpenFile(Document& document, CwFile& file, bool keepName, std::uint32_t type, bool) override
    {
        return ::ZVOpenFile(&document, &file, keepName, type);
    }
    bool CheckZelvaneByExt(const CwFile& file) override { return ::CheckZelvaneByExt(const_cast<CwFile*>(&file)); }
    bool CheckJCamp(CwFile& file) override { return ::CheckJCamp(&file); }
    std::int16_t SaveSpecifiedType(const ZvSelection& selection, std::uint32_t type, CwFile* file, int warn, double r1,
                                   double r2, bool copy) override
    {
        return ::SaveSpecifiedType(selection, type, file, warn, r1, r2, copy);
    }
    const ZVXDocument* GetZVXDocumentObject(const ZvSelection& selection) override
    {
        return selection.GetZVXDocumentObject();
    }
    std::int16_t EditStructure(Document& document, std::uint32_t command) override
    {
        return ::EditStructure(&document, command);
    }
    void WriteZVObjectToZVX(const ZVObject& object, ZVXGraphicObject& node, const ZvSelection& selection,
                            std::int32_t& nextID) override
    {
        ::WriteZVObjectToZVX(selection, nextID, &object, &node);
    }
    std::unique_ptr<ZVXObject> WriteZVXTitle(const ZvSelection& selection, std::int32_t& nextID,
                                             const ZVText& text) override
    {
        return ::WriteZVXTitle(selection, nextID, text);
    }
    std::unique_ptr<ZVXObject> WriteZVXMolecule(const ZvSelection& selection, std::int32_t& nextID,
                                                const ZVObjectSet<ZVObject*>& members, std::int32_t id,
                                                bool withBoundingBox) override
    {
        // This interface hands over no holder, so HolderOf works it out from the members; direct
        // callers of the free function pass their own.
        return ::WriteZVXMolecule(selection, nextID, members, id, withBoundingBox, HolderOf(members));
    }
    std::unique_ptr<ZVXObject> WriteZVXAtomBondTable(const Page& page, const ZVAtom& atom, const LabelParser& table,
                                                     std::int32_t& nextID) override
    {
        return ::WriteZVXAtomBondTable(page, &atom, table, nextID);
    }
    void WriteZVXAtomTabEntry(const ZVAtom&, ZVXNode& node, const LabelAtomEntry& entry) override
    {
        ::WriteZVXAtomTabEntry(&node, entry);
    }
    void WriteZVXAtomGeometry(const ZvSelection& selection, ZVXNode& node, const ZVAtom& atom) override
    {
        ::WriteZVXAtomGeometry(selection, &node, &atom);
    }
    void WriteZVXAtomQueryProperties(ZVXNode& node, const ZVAtom& atom) override
    {
        ::WriteZVXAtomQueryProperties(&node, &atom);
    }
    void ReadZVX(Page& page, const ZVXDocument& document, int readType, int preference,
                 std::map<std::int32_t, ZVObject*>* atomMap, const qk::PointTemplate3D<double>& offset) override
    {
        // The atoms read are copied to the caller's map before the status is checked, so they are
        // there even when the call then throws. Ids already in the map are overwritten. An error
        // status leaves as a thrown std::int16_t, which a handler for std::exception does not
        // catch.
        ZVXAtomMap atoms;
        const std::int16_t status =
            ::ReadZVX(&page, &document, static_cast<ZVXReadType>(readType), preference, &atoms, offset);
        if (atomMap != nullptr)
            for (const auto& [id, atom] : atoms)
                (*atomMap)[id] = atom;
        if (status != 0)
            throw status;
    }
};

}  // namespace

ZVXRadical RadicalFromCount(int count)
{
    if (count <= 0)
        return kZVXRadical_None;
    return count == 1 ? kZVXRadical_Doublet : kZVXRadical_Singlet;
}

// Builds the fragment in a fixed order: the holder's own attributes, the connection order, then
// the members, and FinishReading once all are in. The id comes from the caller, not from the
// holder, and nextID goes by reference so that nested writers share one counter.
std::unique_ptr<ZVXFragment> WriteZVXMolecule(const ZvSelection& selection, std::int32_t& nextID,
                                              const ZVObjectSet<ZVObject*>& members, std::int32_t id,
                                              bool withBoundingBox, const ZVGroupLikeThing* holder)
{
    const std::vector<ZVObject*> ordered = zvxwrite::InDrawingOrder(members);
    auto node = std::make_unique<ZVXFragment>(id);
    if (withBoundingBox)
        node->boundingBox.Set(zvxwrite::FixedRect(members.GetRect()));
    // A null holder, or a group that is no ZVFragment, skips this block, so the node gets no
    // z-order, tags, annotations or sequence type here.
    if (const auto* fragment = dynamic_cast<const ZVFragment*>(holder)) {
        // A negative index means that no z-order is written; cast to 16 bits, -1 would turn into
        // 65535.
        if (fragment->GetIndex() >= 0)
            node->zOrder.Set(static_cast<std::uint16_t>(fragment->GetIndex()));
        zvxwrite::WriteTags(selection, nextID, fragment, node.get(), false);
        WriteZVXAnnotations(node.get(), fragment->GetAnnotations());
        node->SequenceType = static_cast<ZVXSeqType>(fragment->GetSequenceType());
        zvxwrite::WriteOwnSettings(fragment, *node);
    }
    for (const ZVObject* object : ordered)
        if (const auto* atom = dynamic_cast<const ZVAtom*>(object))
            if (atom->GetAtomType() == kAtomExternalConnectionPoint &&
                IsOrderedConnection(atom->GetExternalConnectionType()))
                node->ConnectionOrder.push_back(atom->GetID());
    // One connection point has no order to state, so a list of fewer than two is dropped.
    if (node->ConnectionOrder.size() < 2)
        node->ConnectionOrder.clear();
    for (const ZVObject* object : ordered)
        zvxwrite::WriteCurrentAndSuperseded(selection, nextID, node.get(), object);
    node->FinishReading();
    return node;
}

// Unlike WriteZVXMolecule, this needs a group that is not null, takes the node's id from it, and
// writes the bounding box in every case, measured over the members handed in rather than over the
// group.
std::unique_ptr<ZVXGroup> WriteZVXGroup(const ZvSelection& selection, std::int32_t& nextID,
                                        const ZVObjectSet<ZVObject*>& members, const ZVGroupLikeThing* group)
{
    auto node = std::make_unique<ZVXGroup>(group->GetID());
    node->boundingBox.Set(zvxwrite::FixedRect(members.GetRect()));
    if (group->GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(group->GetIndex()));
    node->SequenceType = static_cast<ZVXSeqType>(group->GetSequenceType());
    node->Integral = group->IsIntegral();
    zvxwrite::WriteTags(selection, nextID, group, node.get(), false);
    WriteZVXAnnotations(node.get(), group->GetAnnotations());
    WriteZVXObjectSet(selection, nextID, node.get(), zvxwrite::InDrawingOrder(members), group);
    return node;
}

void WriteZVXAtomTabEntry(ZVXNode* node, const LabelAtomEntry& entry)
{
    node->Element = static_cast<std::uint16_t>(entry.element);
    if (entry.isotope != 0)
        node->Isotope = static_cast<std::int16_t>(entry.isotope);
    // A negative count c stands for the count -c - 1.
    const int c = entry.hydrogens;
    // So -1 gives 0 and -3 gives 2, while 2 stays 2.
    node->NumHydrogens = static_cast<std::uint16_t>(c < 0 ? -c - 1 : c);
    // The charge sits in the top byte with 24 bits of fraction below: 1 becomes 0x01000000 and -1
    // becomes 0xFF000000, which is -16777216. The step through int8_t keeps the sign and allows
    // -128 to 127; the shift is done unsigned because shifting a negative value left is undefined
    // before C++20.
    node->Charge = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int8_t>(entry.charge)) << 24);
    node->Radical = RadicalFromCount(entry.radicals);
}

void WriteZVXAtomGeometry(const ZvSelection& selection, ZVXNode* node, const ZVAtom* atom)
{
    std::vector<const ZVBond*> order;
    const ZVXAtomGeometry g = GetAtomGeometry(atom, order);
    if (g == kZVXAtomGeometry_Unknown)
        return;
    node->Geometry = g;
    node->BondOrdering = std::make_unique<std::vector<std::int32_t>>();
    // Null or unselected bonds leave a 0 instead of being skipped, so the others keep their
    // places: bonds 5, 6, 7 and 8 with 7 outside the selection give 5, 6, 0, 8.
    for (const ZVBond* bond : order)
        node->BondOrdering->push_back(bond != nullptr && selection.Contains(bond) ? bond->GetID() : 0);
}

void WriteZVXAtomQueryProperties(ZVXNode* node, const ZVAtom* atom)
{
    const ZVAtom::QueryFields& q = atom->GetQueryFields();
    // Kinds outside 1 to 3 write no substituent attribute, and the check also keeps the table
    // index within 0 to 2; kind 2 picks 0x0435.
    if (q.substituentKind >= 1 && q.substituentKind <= 3) {
        node->substituentsKind = kSubstituentTags[q.substituentKind - 1];
        node->substituentsCount = q.substituentCount;
    }
    // These values are cast number for number, so the model's codes and the exchange enumerations
    // must stay in step; a code changed on one side would be written with another meaning and
    // without an error.
    node->RingBondCount = static_cast<ZVXRingBondCount>(q.ringBondCount);
    node->UnsaturatedBonds = static_cast<ZVXUnsaturation>(q.unsaturation);
    node->RxnStereo = static_cast<ZVXReactionStereo>(q.reactionStereo);
    node->Translation = static_cast<ZVXTranslation>(q.translation);
    node->IsotopicAbundance = static_cast<ZVXAbundance>(q.isotopicAbundance);
    // The sense flips here: the model's flag says that implicit hydrogens are allowed, and the
    // node holds the opposite.
    node->ImplicitHydrogens = !q.implicitHydrogensAllowed;
    node->AbnormalValence = q.abnormalValence != 0;
    node->RxnChange = q.reactionChange != 0;
    node->EnhancedStereoType = static_cast<ZVXEnhancedStereoType>(q.enhancedStereoType);
    node->EnhancedStereoGroupNum = q.enhancedStereoGroup;
}

void WriteZVXTitle(const ZvSelection& selection, std::int32_t& nextID, const ZVText& text, ZVXText& node)
{
    node.text = ZVXString(text.GetText());
    for (const CaptionStyleElement& run : text.GetStyles()) {
        ZVXStyle style;
        style.startChar = static_cast<std::uint16_t>(run.start);
        style.font = static_cast<std::uint16_t>(run.font);
        style.face = static_cast<std::uint16_t>(run.face & 0xFF);
        // The size is written in twentieths, with the fraction cut off: a run size of 12 *
        // kScreenScale becomes 240.
        style.size = static_cast<std::uint16_t>(static_cast<int>(run.size * 20 / kScreenScale));
        style.color = GetColorIndex(run.color);
        // 0xFFFF is full opacity and is left out, so alphaSet marks just the runs with an alpha of
        // their own.
        if (run.color.alpha != 0xFFFF) {
            style.alpha = run.color.alpha;
            style.alphaSet = true;
        }
        node.text.Styles().push_back(style);
    }
    if (text.GetIndex() >= 0)
        node.zOrder.Set(static_cast<std::uint16_t>(text.GetIndex()));
    node.justification = static_cast<ZVXTextJustification>(text.GetJustificationSetting());
    const long height = text.GetLineHeight();
    // Heights of 1 and below go out as bare numbers and only larger ones are converted by Fixed,
    // so a 1 here must not be scaled.
    node.lineHeight = height > 1 ? zvxwrite::Fixed(static_cast<double>(height)) : static_cast<std::int32_t>(height);
    node.wordWrapWidth = zvxwrite::Fixed(text.GetWrapWidth());
    if (text.GetLineStarts().size() >= 2)
        node.lineStarts = text.GetLineStarts();
    if (const auto* atom = dynamic_cast<const ZVAtom*>(text.GetLabelAtom()))
        node.labelAlignment = ConvertZelvaneAtomType(atom->GetAtomType());
    const ZVObject::Point p = text.GetPos();
    node.position2D.Set(zvxwrite::FixedPoint(p.x, p.y));
    node.boundingBox.Set(zvxwrite::FixedRect(text.GetBounds()));
    node.rotationAngle = static_cast<std::uint32_t>(zvxwrite::AngleFixed(text.GetRotation()));
    WriteZVObjectToZVX(selection, nextID, &text, &node);
}

std::unique_ptr<ZVXText> WriteZVXTitle(const ZvSelection& selection, std::int32_t& nextID, const ZVText& text)
{
    auto node = std::make_unique<ZVXText>(text.GetID());
    WriteZVXTitle(selection, nextID, text, *node);
    return node;
}

void WriteZVXObjectTag(const ZvSelection& selection, std::int32_t& nextID, const ZVObjectTag& tag,
                       const ObjectTagValue& value, ZVXGraphicObject* node)
{
    // Any other kind of node is left untouched without an error, and the tag is not written.
    auto* written = dynamic_cast<ZVXObjectTag*>(node);
    if (written == nullptr)
        return;
    written->Name = tag.GetName();
    switch (value.kind) {
    case kZVXObjectTagType_Double:
        written->SetDoubleValue(value.doubleValue);
        break;
    case kZVXObjectTagType_Long:
        written->SetLongValue(value.longValue);
        break;
    case kZVXObjectTagType_String:
        // A string tag without text still records its type, though no value.
        if (value.text)
            written->SetStringValue(*value.text);
        else
            written->SetTagType(kZVXObjectTagType_String);
        break;
    default:
        written->SetTagType(value.kind);
        break;
    }
    written->Tracking = value.tracking;
    written->Persistent = value.persistent;
    written->visible = tag.IsVisible();
    written->PositioningType = static_cast<ZVXPositioningType>(tag.GetPositioning());
    // Degrees truncated toward zero, not rounded.
    const double degrees = std::trunc(tag.GetPositioningAngle() * 180 / M_PI * 65536);
    // The unit is 1/65536 degree, so 90 degrees is 5898240. The clamp holds the result within 32
    // bits, about 32768 degrees either way, and a NaN or infinite angle gives 0, since converting
    // such a value to an integer is undefined.
    written->PositioningAngle =
        std::isfinite(degrees) ? static_cast<std::int32_t>(std::clamp(degrees, -2147483648.0, 2147483647.0)) : 0;
    const ZVObject::Point offset = tag.GetPositioningOffset();
    written->PositioningOffset = zvxwrite::FixedPoint(offset.x, offset.y);
    // The tag is passed on as a ZVText, so its own text becomes a child text node; an empty one
    // adds no child.
    if (!tag.GetText().empty())
        written->AddChild(WriteZVXTitle(selection, nextID, tag));
}

std::unique_ptr<ZVXObject> ZVText::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    zvxwrite::TickProgress();
    return ::WriteZVXTitle(selection, nextID, *this);
}

std::unique_ptr<ZVXObject> ZVPictDesc::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    zvxwrite::TickProgress();
    auto node = std::make_unique<ZVXEmbeddedObject>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    // Without a picture the node is still written, with its frame and angle but no image data.
    // With one, the forms it offers are stored side by side.
    if (m_picture) {
        AssignOtherFormats(*m_picture, *node, GetID());
        node->GIF = BytesOf(m_picture->GetGIFData());
        node->TIFF = BytesOf(m_picture->GetTIFFData());
        node->PNG = BytesOf(m_picture->GetPNGData());
        node->JPEG = BytesOf(m_picture->GetJPEGData());
        node->BMP = BytesOf(m_picture->GetBMPData());
    }
    // m_angle is in radians, as the factor below is 180 / pi. Rounding comes before the
    // conversion: 0.5 radians is about 28.65 degrees and is written as 29.
    node->boundingBox.Set(zvxwrite::FixedRect(m_internal));
    // Whole degrees, halves away from zero.
    node->RotationAngle = zvxwrite::AngleFixed(std::round(m_angle * 57.29577951308232));
    WriteZVObjectToZVX(selection, nextID, this, node.get());
    return node;
}

std::unique_ptr<ZVXObject> ZVChemicalProperty::WriteZVX(const ZvSelection&, std::int32_t&) const
{
    throw NotBuilt("ZVChemicalProperty::WriteZVX");
}

std::shared_ptr<ZvDocumentIOService> MakeDocumentWriter() { return std::make_shared<DocumentWriterService>(); }

// The objects' own writers reach this service through the slot, so it must be filled before the
// first of them calls back.
void InstallDocumentWriter() { ZvServices::DocumentIO().Install(MakeDocumentWriter()); }
