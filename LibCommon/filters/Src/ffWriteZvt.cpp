// The legacy Zvt records built from an exchange tree: document settings, and per page the
// atoms, bonds, cut-outs, arrow records, curves, captions and pictures.

#include "ffWriteZvt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ZVXBond.h"
#include "ZVXCurve.h"
#include "ZVXDocument.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"
#include "ZVXTextEncoding.h"
#include "ffUtils.h"

namespace {

// 1/65536 point to twentieths of a point, rounded to the nearest: reading truncates the other
// way, so truncating here too would move every length that is not a multiple of 5 by one
// twentieth on each trip through the exchange tree.
short Conv(std::int32_t value)
{
    // The product is made in 64 bits because twenty times a large 32-bit length would overflow 32.
    const std::int64_t scaled = static_cast<std::int64_t>(value) * 20;
    // The half takes the sign of the value because integer division truncates toward zero. For
    // -4915, scaled is -98300; with -32768 added, the division gives -1, the nearest twentieth,
    // where adding +32768 would give 0.
    const std::int64_t half = scaled < 0 ? -32768 : 32768;
    return static_cast<short>(static_cast<std::int32_t>((scaled + half) / 65536));
}

// The length bytes of the label lists hold at most this many characters.
constexpr std::size_t kMaxLabel = 255;

// Shortens the text and keeps its two index lists in step with it. A style run that starts at the
// cut covers no character and goes, while a line start equal to the new length stays, as the
// closing entry. With 300 characters, line starts 100 and 300 and a cut at 255, the list becomes
// 100, 255. An empty list stays empty, and a text already short enough is left untouched.
void CutCaption(ZvtCaption& caption, std::size_t length)
{
    if (caption.text.size() <= length)
        return;
    caption.text.resize(length);
    std::erase_if(caption.styles, [length](const ZVXStyle& run) { return run.startChar >= length; });
    std::erase_if(caption.lineStarts, [length](std::uint16_t start) { return start > length; });
    if (!caption.lineStarts.empty() && caption.lineStarts.back() != length)
        caption.lineStarts.push_back(static_cast<std::uint16_t>(length));
}

// A hydrogen mark wins over the label display setting, so the display is looked at when neither
// mark is set. Build replaces the result with the plain code for a node without a text.
std::uint8_t DisplayCode(const ZVXNode& node)
{
    if (node.hydrogenMark == ZVXNode::kZVXProp_Node_HDash)
        return kZvtCode_HDash;
    if (node.hydrogenMark == ZVXNode::kZVXProp_Node_HDot)
        return kZvtCode_HDot;
    switch (node.LabelDisplay) {
    case kZVXLabelDisplay_Auto:
        return kZvtCode_Auto;
    case kZVXLabelDisplay_Left:
        return kZvtCode_Left;
    case kZVXLabelDisplay_Center:
        return kZvtCode_Center;
    case kZVXLabelDisplay_Right:
        return kZvtCode_Right;
    case kZVXLabelDisplay_Above:
        return kZvtCode_Above;
    case kZVXLabelDisplay_Below:
        return kZvtCode_Below;
    default:
        return kZvtCode_Plain;
    }
}

// The query bytes of the node. A setting at its default is not set, and its byte stays 0.
void QueryBytes(const ZVXNode& node, ZvtAtom& atom)
{
    // The charge sits in the top byte of the 32-bit value. A value of 0x01000000 gives 1 and
    // 0xFF000000 gives 0xFF, the byte for -1; the lower three bytes are dropped.
    atom.charge = static_cast<std::uint8_t>(static_cast<std::uint32_t>(node.Charge) >> 24);
    // Settings stored as value + 1 leave the byte 0 to mean "not set". Nothing here resets a byte,
    // so the atom passed in must be a fresh record.
    if (node.Radical != kZVXRadical_None)
        atom.radical = static_cast<std::uint8_t>(node.Radical + 1);
    atom.implicitHydrogens = node.ImplicitHydrogens ? 0 : 2;
    if (node.UnsaturatedBonds != kZVXUnsaturation_Unspecified)
        atom.unsaturation = static_cast<std::uint8_t>(node.UnsaturatedBonds + 1);
    if (node.RxnChange)
        atom.rxnChange = 2;
    if (node.RxnStereo != kZVXReactionStereo_Unspecified)
        atom.rxnStereo = static_cast<std::uint8_t>(node.RxnStereo + 1);
    if (node.AbnormalValence)
        atom.abnormalValence = 2;
    const int count = node.substituentsCount;
    // No free sites and some free sites go to different fields: a count of 0 stores 9 in
    // substituents, a count of 3 stores 5 in freeSites, and a negative count stores nothing.
    if (node.substituentsKind == ZVXNode::kZVXProp_Node_FreeSites) {
        if (count == 0)
            atom.substituents = 9;
        else if (count > 0)
            atom.freeSites = static_cast<std::uint8_t>(count + 2);
    } else if (node.substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsUpTo ||
               node.substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsExactly) {
        // Both kinds give the same byte, so an exact count of 3 and a limit of 3 are each stored
        // as 5.
        atom.substituents = static_cast<std::uint8_t>(count + 2);
    }
    switch (node.RingBondCount) {
    case kZVXRingBondCount_NoRingBonds:
        atom.ringBondCount = 2;
        break;
    case kZVXRingBondCount_SimpleRing:
        atom.ringBondCount = 3;
        break;
    case kZVXRingBondCount_Fusion:
        atom.ringBondCount = 4;
        break;
    case kZVXRingBondCount_SpiroOrHigher:
        atom.ringBondCount = 5;
        break;
    case kZVXRingBondCount_AsDrawn:
        atom.ringBondCount = 6;
        break;
    default:
        break;
    }
}

// A template, so that one body can fill the atom, bond, arrow and curve records. A property that
// is absent leaves the record's own default in place. Bonds depend on z being set here before
// Build compares them for cut-outs.
template <typename Record>
void TakeColorAndZ(const ZVXGraphicObject& object, Record& record)
{
    if (object.zOrder.present)
        record.z = static_cast<short>(object.zOrder.value);
    if (object.foregroundColor.present)
        record.colorIndex = static_cast<short>(object.foregroundColor.value);
}

// Appends the low 16 bits, high byte first, whatever the byte order of the machine. Negative
// numbers come out in two's complement: -2 becomes FF FE.
void PutWord(std::string& out, int value)
{
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// The records of one exchange page.
class PageBuilder {
public:
    // Both arguments are borrowed, so the tree and the page must outlive the builder.
    PageBuilder(const ZVXObject* source, ZvtPage& page)
        : m_source(source)
        , m_page(page)
    {
    }
    void Build();

private:
    // The tag selects the objects and the cast then drops one whose class does not match it. The
    // pointers still belong to the tree. The order of the result matters, since Build numbers
    // atoms and bonds by it.
    template <typename T>
    std::vector<const T*> Find(std::uint16_t tag) const
    {
        std::vector<const T*> found;
        ZvxGetChildrenIgnoringGroups walk(m_source, tag);
        while (ZVXObject* object = walk.NextChild())
            if (const auto* typed = dynamic_cast<const T*>(object))
                found.push_back(typed);
        return found;
    }
    int AtomIndex(const ZVXNode* node, std::int32_t id) const;

    const ZVXObject* m_source;
    ZvtPage& m_page;
    // Group object ID to the group's number on this page, counted from 1. GroupNum adds the
    // entries as groups are met.
    std::map<long, int> m_groups;
    // Node to its index in m_page.atoms. The map by ID below serves bonds that carry no node
    // pointer.
    std::map<const ZVXNode*, int> m_nodes;
    std::map<std::int32_t, int> m_nodeIDs;
    // Holds written bonds only, so a crossing bond that was skipped is not found here.
    std::map<std::int32_t, int> m_bondIDs;
};

// Returns the atom's index, or -1 if the page has no such atom. A pointer decides alone: when it
// is not found, the ID is not tried as a second chance.
int PageBuilder::AtomIndex(const ZVXNode* node, std::int32_t id) const
{
    if (node != nullptr) {
        const auto found = m_nodes.find(node);
        return found == m_nodes.end() ? -1 : found->second;
    }
    const auto found = m_nodeIDs.find(id);
    return found == m_nodeIDs.end() ? -1 : found->second;
}

// Fills an empty page in a fixed order. Atoms come first because bonds refer to them by index,
// then bonds, then the cut-outs that compare finished bonds. The group count is taken last, when
// all the objects have been numbered.
void PageBuilder::Build()
{
    for (const ZVXNode* node : Find<ZVXNode>(ZVXNode::kTag)) {
        // The index stays right because each pass of this loop appends exactly one atom, at its
        // end.
        const int index = static_cast<int>(m_page.atoms.size());
        m_nodes[node] = index;
        // With a repeated ID the first node keeps the entry, as emplace does not overwrite.
        m_nodeIDs.emplace(node->GetID(), index);
        auto atom = std::make_unique<ZvtAtom>();
        atom->groupNum = GroupNum(node, m_groups);
        if (node->position2D.present) {
            atom->x = Conv(node->position2D.value.x);
            atom->y = Conv(node->position2D.value.y);
        }
        TakeColorAndZ(*node, *atom);
        atom->code = DisplayCode(*node);
        QueryBytes(*node, *atom);
        const ZVXText* label = nullptr;
        atom->label = GetNodesText(node, &label);
        if (atom->label.size() > kMaxLabel)
            atom->label.resize(kMaxLabel);
        const ZVXObjectsRange texts = node->ContainedObjects(kZVXObj_Text);
        // Without a text there is nothing to place, so the code from DisplayCode is overridden.
        if (texts.empty()) {
            atom->code = kZvtCode_Plain;
        } else {
            std::unique_ptr<ZvtCaption> caption = ReadCaption(texts.begin()->second, m_groups);
            if (caption) {
                // ZvtDoc later copies this caption's text over the atom's label, so the caption
                // must keep to the label's limit too.
                CutCaption(*caption, kMaxLabel);
                // The atom is owned through a unique_ptr, so this address stays valid when the
                // pointer is moved into the page and when the vector grows.
                caption->atom = atom.get();
                m_page.captions.push_back(std::move(caption));
            }
        }
        m_page.atoms.push_back(std::move(atom));
    }

    const std::vector<const ZVXBond*> bonds = Find<ZVXBond>(ZVXBond::kTag);
    std::vector<const ZVXBond*> written;
    for (const ZVXBond* bond : bonds) {
        const int first = AtomIndex(bond->beginNode, bond->B);
        const int second = AtomIndex(bond->endNode, bond->E);
        // A bond whose end is not among the page's atoms cannot be written without naming a
        // wrong atom.
        if (first < 0 || second < 0)
            continue;
        // The index is read before the record is appended, and skipped bonds use up no number. It
        // equals the bond's place in both written and m_page.bonds, which the cut-out loop relies
        // on.
        m_bondIDs.emplace(bond->GetID(), static_cast<int>(m_page.bonds.size()));
        written.push_back(bond);
        auto record = std::make_unique<ZvtBond>();
        TakeColorAndZ(*bond, *record);
        record->atom1 = static_cast<short>(first);
        record->atom2 = static_cast<short>(second);
        short order = 1, style = 1;
        ZVXToZvtBondType(bond->Order, bond->Display, bond->Display2, bond->DoublePosition, order, style);
        // Orders of 18 and above are stored as 1; 17 is still stored as it is.
        record->order = static_cast<std::uint8_t>(order >= 18 ? 1 : order);
        record->style = static_cast<std::uint8_t>(style);
        record->beginAttach = static_cast<std::uint8_t>(bond->BeginAttach & 0xFF);
        record->endAttach = static_cast<std::uint8_t>(bond->EndAttach & 0xFF);
        record->topology = bond->Topology;
        record->rxnParticipation = bond->RxnParticipation;
        m_page.bonds.push_back(std::move(record));
    }
    // A second pass, because a bond may name a crossing bond that comes later in the list and has
    // no index until the first pass is over.
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->CrossingBonds)
            continue;
        for (const std::int32_t id : *written[i]->CrossingBonds) {
            const auto found = m_bondIDs.find(id);
            if (found == m_bondIDs.end())
                break;
            // The strict comparison gives a record from the upper bond's side alone. If bonds with
            // z 7 and 3 each list the other, the one at 7 writes the cut-out and the one at 3
            // writes none. Bonds of equal z give none.
            if (m_page.bonds[static_cast<std::size_t>(found->second)]->z < m_page.bonds[i]->z) {
                auto cut = std::make_unique<ZvtCutOut>();
                cut->upper = static_cast<short>(i);
                cut->lower = static_cast<short>(found->second);
                m_page.cutOuts.push_back(std::move(cut));
            }
        }
    }

    for (const ZVXGraphic* graphic : Find<ZVXGraphic>(kZVXObj_Graphic)) {
        auto arrow = std::make_unique<ZvtArrow>();
        arrow->groupNum = GroupNum(graphic, m_groups);
        TakeColorAndZ(*graphic, *arrow);
        const std::array<short, 4> box = ZVXToZvt(graphic->boundingBox.value);
        // The converted box runs top, left, bottom, right, so y comes before x in each pair.
        arrow->y1 = box[0];
        arrow->x1 = box[1];
        arrow->y2 = box[2];
        arrow->x2 = box[3];
        arrow->type = ZVXToZvtArrowType(graphic);
        m_page.arrows.push_back(std::move(arrow));
    }

    for (const ZVXCurve* curve : Find<ZVXCurve>(kZVXObj_Curve)) {
        auto spline = std::make_unique<ZvtSpline>();
        spline->groupNum = GroupNum(curve, m_groups);
        TakeColorAndZ(*curve, *spline);
        spline->flags = static_cast<std::uint8_t>(curve->CurveType & 0xFF);
        for (const ZVXPoint2D& point : curve->CurvePoints)
            spline->points.push_back({Conv(point.x), Conv(point.y)});
        m_page.splines.push_back(std::move(spline));
    }

    // These follow the atom captions already in the list and, unlike them, are not cut to 255
    // characters.
    for (const ZVXText* text : Find<ZVXText>(kZVXObj_Text))
        if (std::unique_ptr<ZvtCaption> caption = ReadCaption(text, m_groups))
            m_page.captions.push_back(std::move(caption));

    for (const ZVXEmbeddedObject* object : Find<ZVXEmbeddedObject>(kZVXObj_EmbeddedObject)) {
        auto picture = std::make_unique<ZvtPicture>();
        picture->groupNum = GroupNum(object, m_groups);
        if (object->zOrder.present)
            picture->z = static_cast<short>(object->zOrder.value);
        if (object->boundingBox.present) {
            const std::array<short, 4> box = ZVXToZvt(object->boundingBox.value);
            picture->top = box[0];
            picture->left = box[1];
            picture->bottom = box[2];
            picture->right = box[3];
        }
        picture->data.assign(object->MacPICT.begin(), object->MacPICT.end());
        picture->embedded.assign(object->WindowsMetafile.begin(), object->WindowsMetafile.end());
        // A metafile without a picture of its own gets one built around it. The check for an empty
        // metafile is needed, as ZvtSynthesisePicture computes its size from n - 1.
        if (picture->data.empty() && !picture->embedded.empty())
            picture->data =
                ZvtSynthesisePicture(picture->embedded, {picture->top, picture->left, picture->bottom, picture->right});
        m_page.pictures.push_back(std::move(picture));
    }

    // Numbers run from 1 without gaps, so the count is also the highest group number in use.
    m_page.groupLimit = static_cast<short>(m_groups.size());
}

}  // namespace

// Climbs through the unbroken chain of group and fragment parents and numbers the outermost one,
// if that is a group. An atom in a fragment inside a group gets the group's number; with a
// fragment outermost, or no such parent, the result is 0. A null object also gives 0.
short GroupNum(const ZVXObject* object, std::map<long, int>& groups)
{
    const ZVXObject* candidate = object;
    for (const ZVXObject* parent = object ? object->GetParent() : nullptr;
         parent && (parent->GetTag() == kZVXObj_Group || parent->GetTag() == kZVXObj_Fragment);
         parent = parent->GetParent())
        candidate = parent;
    if (candidate == nullptr || candidate->GetTag() != kZVXObj_Group)
        return 0;
    // A known ID keeps its number and the proposed one is discarded. The first new group gets 1,
    // the next 2.
    const auto [entry, added] = groups.emplace(candidate->GetID(), static_cast<int>(groups.size()) + 1);
    return static_cast<short>(entry->second);
}

// Returns null for a null object or one that is not a text, so callers test the result. It can
// also add the text's group to the map, which affects the numbers of later groups.
std::unique_ptr<ZvtCaption> ReadCaption(const ZVXObject* object, std::map<long, int>& groups)
{
    const auto* text = dynamic_cast<const ZVXText*>(object);
    if (text == nullptr)
        return nullptr;
    auto caption = std::make_unique<ZvtCaption>();
    caption->groupNum = GroupNum(text, groups);
    if (text->position2D.present) {
        caption->x = Conv(text->position2D.value.x);
        caption->y = Conv(text->position2D.value.y);
    }
    if (text->boundingBox.present) {
        const std::array<short, 4> box = ZVXToZvt(text->boundingBox.value);
        caption->top = box[0];
        caption->left = box[1];
        caption->bottom = box[2];
        caption->right = box[3];
    }
    if (text->zOrder.present)
        caption->z = static_cast<short>(text->zOrder.value);
    // The angle is in 1/65536 units and its fraction is dropped: 90.75 is stored as 90.
    caption->rotation = static_cast<short>(text->rotationAngle / 65536);
    // The result is in whole units of 65536, not in twentieths as from Conv. The first division
    // drops a remainder, so the steps cannot be merged without changing results: 100 * 65536 gives
    // 100, but 72 * 65536 gives 71.
    caption->wrapWidth = static_cast<short>(static_cast<std::int64_t>(text->wordWrapWidth / 20) * 20 / 65536);
    // Values below 2 are passed on unscaled, since Conv would round 1 down to 0 and lose the
    // difference between the two.
    caption->lineHeight = text->lineHeight < 2 ? static_cast<short>(text->lineHeight) : Conv(text->lineHeight);
    caption->justification = static_cast<signed char>(text->justification & 0xFF);
    caption->lineStarts = text->lineStarts;
    caption->styles = text->text.Styles();
    caption->text = text->text.Text();
    return caption;
}

std::array<short, 4> ZVXToZvt(const ZVXRectangle& rectangle)
{
    return {Conv(rectangle.top), Conv(rectangle.left), Conv(rectangle.bottom), Conv(rectangle.right)};
}

// Wraps a metafile in picture records, cut into chunks. The metafile must not be empty. Bounds are
// top, left, bottom, right.
std::string ZvtSynthesisePicture(const std::string& metafile, const std::array<short, 4>& bounds)
{
    // With the 6 bytes added to each chunk's length word, a full chunk gives 32767, the largest
    // positive 16-bit number.
    constexpr std::size_t kChunk = 32761;
    const std::size_t n = metafile.size();
    const auto [top, left, bottom, right] = bounds;
    std::string out;
    // The total size, modulo 65536, is worked out before anything is written. 70 bytes are fixed
    // and each chunk adds 12 besides its data, so 82 covers the first chunk. 100 bytes give 182;
    // 32762 bytes need two chunks and give 32856. Any change to the words below must be matched
    // here.
    PutWord(out, static_cast<int>((n + 12 * ((n - 1) / kChunk) + 82) % 65536));
    for (const short side : bounds)
        PutWord(out, side);
    // Here the sides run left, top, right, bottom, each followed by a zero word, unlike the order
    // in bounds.
    for (const int word : {0x0011, 0x02FF, 0x0C00, 0xFFFF, 0xFFFF, static_cast<int>(left), 0, static_cast<int>(top), 0,
                           static_cast<int>(right), 0, static_cast<int>(bottom), 0, 0, 0})
        PutWord(out, word);
    // The last four words are the same rectangle drawn in by one on each side.
    for (const int word : {0x0001, 10, static_cast<int>(top), static_cast<int>(left), static_cast<int>(bottom),
                           static_cast<int>(right), 0x0007, 1, 1, 0x0030, top + 1, left + 1, bottom - 1, right - 1})
        PutWord(out, word);
    for (std::size_t at = 0; at < n; at += kChunk) {
        const std::size_t length = std::min(kChunk, n - at);
        PutWord(out, 0x00A1);
        PutWord(out, 100);
        // The length counts the four tag characters and the word after them as well as the data.
        PutWord(out, static_cast<int>(length + 6));
        out += "ZVTD";
        // The first chunk is marked differently from those that follow it.
        PutWord(out, at == 0 ? 0x8000 : 0x8001);
        out.append(metafile, at, length);
    }
    PutWord(out, 0x00FF);
    return out;
}

ZvtDoc::ZvtDoc(const ZVXObject* object)
{
    // Runs before the type check, so an object that is not a document still leaves an initialised
    // result, and settings absent below keep what Init gave them.
    Init();
    const auto* document = dynamic_cast<const ZVXDocument*>(object);
    if (document == nullptr)
        return;

    if (document->boundingBox.present) {
        const std::array<short, 4> box = ZVXToZvt(document->boundingBox.value);
        // The sides are already in twentieths of a point here: 720 points are 14400, stored as
        // 200. Remainders are dropped.
        for (std::size_t i = 0; i < 4; ++i)
            bounds[i] = static_cast<short>(box[i] / 72);
    }
    const ZVXObjectsRange grids = document->ContainedObjects(kZVXObj_TemplateGrid);
    // Just the first grid is read.
    if (!grids.empty()) {
        if (const auto* grid = dynamic_cast<const ZVXTemplateGrid*>(grids.begin()->second)) {
            paneHeight = Conv(grid->PaneHeight);
            rows = grid->NumRows;
            columns = grid->NumColumns;
            paneWidth = Conv(grid->Extent.x);
            paneExtentHeight = Conv(grid->Extent.y);
        }
    }
    colors = document->colorTable.Colors();
    for (const ZVXFontTableEntry& font : document->fontTable.Fonts()) {
        fonts[font.id] = font.name;
        // The page loop at the end looks fonts up in this set, so the font table has to be read
        // before the pages.
        if (font.charSet == kZVXCharSetWindows1252)
            cp1252Fonts.insert(font.id);
    }
    if (document->printRecord.present)
        printRecord = document->printRecord.value;
    if (document->printMargins.present) {
        const std::array<short, 4> box = ZVXToZvt(document->printMargins.value);
        std::copy(box.begin(), box.end(), printMargins);
    }

    const ZVXDrawingSettings& s = document->settings;
    // The test is on the rounded length, so a tiny positive setting such as 1000, which rounds to
    // 0 twentieths, leaves the target as it was.
    auto positive = [](const ZVXFlagged<std::int32_t>& setting, int& target) {
        if (setting.present && Conv(setting.value) > 0)
            target = Conv(setting.value);
    };
    positive(s.bondLength, bondLength);
    positive(s.boldWidth, boldWidth);
    positive(s.lineWidth, lineWidth);
    // Each part stands for itself: 0xFFFF means not given, and that part keeps its earlier value
    // while the others are still taken.
    auto style = [](const ZVXFlagged<ZVXFontStyle>& setting, int& font, int& face, int& size) {
        if (!setting.present)
            return;
        if (setting.value.font != 0xFFFF)
            font = setting.value.font;
        if (setting.value.face != 0xFFFF)
            face = setting.value.face;
        if (setting.value.size != 0xFFFF)
            size = setting.value.size;
    };
    style(s.labelStyle, labelFont, labelFace, labelSize);
    style(s.captionStyle, captionFont, captionFace, captionSize);
    if (s.chainAngle.present)
        chainAngle = s.chainAngle.value / 65536;
    // Rounds to the nearest ten before dividing: 120 gives 12 and 125 gives 13. A spacing of 0
    // counts as not set.
    if (s.bondSpacing.present && s.bondSpacing.value != 0)
        bondSpacing = (s.bondSpacing.value + 5) / 10;
    if (s.marginWidth.present)
        marginWidth = Conv(s.marginWidth.value);
    if (s.hashSpacing.present)
        hashSpacing = Conv(s.hashSpacing.value);
    if (s.fractionalWidths.present)
        fractionalWidths = s.fractionalWidths.value ? 1 : 0;
    if (document->windowIsZoomed.present)
        windowZoomed = document->windowIsZoomed.value ? 1 : 0;
    if (s.captionJustification.present)
        captionJustification = s.captionJustification.value;
    if (document->windowSize.present) {
        // The size is stored with y first, the position below with x first.
        windowSize[1] = Conv(document->windowSize.value.x);
        windowSize[0] = Conv(document->windowSize.value.y);
    }
    if (document->windowPosition.present) {
        windowPosition[0] = Conv(document->windowPosition.value.x);
        windowPosition[1] = Conv(document->windowPosition.value.y);
    }
    if (document->magnification.present) {
        // In floating point, so that a magnification of 0 gives no division by zero.
        const double scale = 20.0 / (document->magnification.value / 1000.0);
        // The range is checked before the cast because converting an infinite or too large double
        // to int is undefined. 1000 gives 20 and 500 gives 40, while 50 gives 400, beyond the
        // limit of 200, and falls back to 20, as 0 does.
        const int truncated = std::isfinite(scale) && std::abs(scale) < 1e6 ? static_cast<int>(scale) : 0;
        viewScale = spareScale = (truncated >= 2 && truncated <= 200) ? truncated : 20;
    }

    for (const auto& [tag, child] : document->ContainedObjects(kZVXObj_Page)) {
        pages.push_back(std::make_unique<ZvtPage>());
        ZvtPage& page = *pages.back();
        // A new builder for each page, so atom indices and group numbers start afresh on every
        // page.
        PageBuilder(child, page).Build();

        // Texts of Windows Latin 1 fonts are stored in the legacy character set.
        for (const auto& caption : page.captions) {
            std::string& text = caption->text;
            for (std::size_t r = 0; r < caption->styles.size(); ++r) {
                const ZVXStyle& run = caption->styles[r];
                if (!cp1252Fonts.contains(run.font))
                    continue;
                // A run reaches to the start of the next one, and the last to the end of the text.
                // The limit to the text's size keeps the loop inside it when a start lies beyond
                // the end.
                const std::size_t end = r + 1 < caption->styles.size()
                    ? std::min<std::size_t>(caption->styles[r + 1].startChar, text.size())
                    : text.size();
                // One byte replaces one byte, so style and line starts stay valid. The cast to
                // unsigned char keeps bytes above 127 from becoming negative indexes.
                for (std::size_t i = run.startChar; i < end; ++i)
                    text[i] = static_cast<char>(asciiConversionMap[static_cast<unsigned char>(text[i])]);
            }
            // The label was taken from the node before conversion, so it is replaced to match its
            // caption.
            if (caption->atom != nullptr)
                caption->atom->label = text;
        }
    }
}
