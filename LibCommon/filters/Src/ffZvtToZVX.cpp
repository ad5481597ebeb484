// A legacy Zvt document turned into an exchange tree: document settings, tables, and one page
// per legacy page whose records become nodes, bonds, graphics, curves, texts and pictures.

#include "ffZvt.h"

#include <cstdint>
#include <map>
#include <memory>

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

namespace {

// Twentieths of a point (a signed 16-bit value) to 1/65536 point. The product of any 16-bit
// value and 65536 fits 32 bits.
std::int32_t Conv(int value) { return static_cast<std::int32_t>(static_cast<short>(value)) * 65536 / 20; }

// Sides come in the order top, left, bottom, right, so callers that hold points pass y before x.
// Each side goes through Conv, which keeps only the low 16 bits: 1440 becomes 1440 * 65536 / 20 =
// 4718592, or 72 points.
ZVXRectangle ConvRect(int top, int left, int bottom, int right)
{
    return {Conv(top), Conv(left), Conv(bottom), Conv(right)};
}

// Degrees to the exchange angle, rounded.
std::int32_t Angle(long degrees) { return static_cast<std::int32_t>(static_cast<double>(degrees) * 65536.0 + 0.5); }

// The colour index is written even when it is 0, while a z of 0 counts as no stacking order and
// leaves zOrder unset.
void SetColorAndZ(ZVXGraphicObject* object, short colorIndex, short z)
{
    object->foregroundColor.Set(static_cast<std::uint16_t>(colorIndex));
    if (z != 0)
        object->zOrder.Set(static_cast<std::uint16_t>(z));
}

ZVXRingBondCount RingBondCount(std::uint8_t code)
{
    switch (code) {
    case 2:
        return kZVXRingBondCount_NoRingBonds;
    case 3:
        return kZVXRingBondCount_SimpleRing;
    case 4:
        return kZVXRingBondCount_Fusion;
    case 5:
        return kZVXRingBondCount_SpiroOrHigher;
    case 6:
        return kZVXRingBondCount_AsDrawn;
    default:
        return kZVXRingBondCount_Unspecified;
    }
}

// Fills one exchange page from one legacy page. The containers for group numbers are made
// first; objects then go into the container of their number, or into the page.
class ZvtMoleculeGenerator {
public:
    ZvtMoleculeGenerator(const ZvtPage* legacy, ZVXPage* page, long& idCounter);

    // These overloads depend on call order: the atom overload fills m_nodes, which the bond and
    // caption overloads read. Atoms must therefore run before bonds and atom labels, or bonds stay
    // unconnected and labels are dropped.
    void operator()(const ZvtAtom* atom);
    void operator()(const ZvtBond* bond);
    void operator()(const ZvtCircle* circle);
    void operator()(const ZvtArrow* arrow);
    void operator()(const ZvtSpline* spline);
    void operator()(const ZvtCaption* caption);
    void operator()(const ZvtPicture* picture);

private:
    std::int32_t NextID() { return static_cast<std::int32_t>(++m_id); }
    ZVXObject* Target(short groupNum) const;
    const ZvtAtom* AtomAt(short index) const;
    void AddContainer(short groupNum, bool fragment);

    ZVXPage* m_page;
    // A reference to the caller's counter, so that ids keep rising from one page's generator to
    // the next and stay unique within the document.
    long& m_id;
    const ZvtPage* m_legacy;
    // Only atoms that produced a node are listed; a failed lookup is how bonds and labels notice
    // an atom that was skipped.
    std::map<const ZvtAtom*, ZVXNode*> m_nodes;
    // Containers not yet in the tree are owned here; a dissolved number maps to null.
    std::map<int, std::unique_ptr<ZVXGroupOrFragment>> m_pending;
    // Non-owning pointers that outlive the move from m_pending into the page. A number with a null
    // entry was dissolved, and Target sends its members to the page.
    std::map<int, ZVXGroupOrFragment*> m_containers;
};

void ZvtMoleculeGenerator::AddContainer(short groupNum, bool fragment)
{
    // Number 0 means ungrouped. For a repeated number the first caller decides the kind of
    // container, and later calls change nothing.
    if (groupNum == 0 || m_containers.contains(groupNum))
        return;
    std::unique_ptr<ZVXGroupOrFragment> container;
    if (fragment)
        container = std::make_unique<ZVXFragment>(NextID());
    else
        container = std::make_unique<ZVXGroup>(NextID());
    m_containers[groupNum] = container.get();
    m_pending[groupNum] = std::move(container);
}

ZvtMoleculeGenerator::ZvtMoleculeGenerator(const ZvtPage* legacy, ZVXPage* page, long& idCounter)
    : m_page(page)
    , m_id(idCounter)
    , m_legacy(legacy)
{
    // Atoms go first so that a number shared by atoms and, say, a caption becomes a fragment and
    // not a group. Circles and bonds make no container of their own.
    for (const auto& atom : legacy->atoms)
        AddContainer(atom->groupNum, true);
    for (const auto& arrow : legacy->arrows)
        AddContainer(arrow->groupNum, false);
    for (const auto& spline : legacy->splines)
        AddContainer(spline->groupNum, false);
    for (const auto& caption : legacy->captions)
        AddContainer(caption->groupNum, false);
    for (const auto& picture : legacy->pictures)
        AddContainer(picture->groupNum, false);

    // A bond between two numbered groups dissolves both: their members go into the page.
    for (const auto& bond : legacy->bonds) {
        if (bond->style == kZvtBondStyle_None)
            continue;
        const ZvtAtom* a = AtomAt(bond->atom1);
        const ZvtAtom* b = AtomAt(bond->atom2);
        // Bonds with an end outside the list, or with both ends under the same number, dissolve
        // nothing.
        if (a == nullptr || b == nullptr || a->groupNum == b->groupNum)
            continue;
        for (const short number : {a->groupNum, b->groupNum}) {
            if (number == 0)
                continue;
            // The key stays with a null value instead of being erased, so Target still finds the
            // number and falls back to the page. With ends in 3 and 5 both are dissolved; with
            // ends in 0 and 5 only 5 is. Erasing the pending entry destroys the container, and its
            // id is not used again.
            m_containers[number] = nullptr;
            m_pending.erase(number);
        }
    }

    // Containers enter the page in ascending group number, since the map is sorted, and before any
    // other object of the page. Ownership moves to the page, while m_containers keeps the plain
    // pointers for Target.
    for (auto& [number, container] : m_pending)
        m_page->AddChild(std::move(container));
    m_pending.clear();
}

ZVXObject* ZvtMoleculeGenerator::Target(short groupNum) const
{
    // Number 0 has no entry, so ungrouped objects land in the page by the same path as dissolved
    // ones.
    const auto found = m_containers.find(groupNum);
    if (found != m_containers.end() && found->second != nullptr)
        return found->second;
    return m_page;
}

// Bonds of order 0 are not checked while reading, so an index may lie outside the list.
const ZvtAtom* ZvtMoleculeGenerator::AtomAt(short index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_legacy->atoms.size())
        return nullptr;
    return m_legacy->atoms[static_cast<std::size_t>(index)].get();
}

void ZvtMoleculeGenerator::operator()(const ZvtAtom* atom)
{
    // An atom skipped here gets no entry in m_nodes, which later leaves its bonds unconnected and
    // drops its label.
    if (atom->code == kZvtCode_Invisible)
        return;
    auto* node = Target(atom->groupNum)->AddChild(std::make_unique<ZVXNode>(NextID()));
    m_nodes[atom] = node;

    node->position2D.Set({Conv(atom->x), Conv(atom->y)});
    if (atom->code == kZvtCode_HDash)
        node->hydrogenMark = ZVXNode::kZVXProp_Node_HDash;
    else if (atom->code == kZvtCode_HDot)
        node->hydrogenMark = ZVXNode::kZVXProp_Node_HDot;
    if (!atom->label.empty())
        node->NodeType = kZVXNodeType_Unspecified;
    SetColorAndZ(node, atom->colorIndex, atom->z);

    // The charge byte sits in the top byte of the fixed-point charge, so its sign carries over.
    node->Charge = static_cast<std::int32_t>(static_cast<std::uint32_t>(atom->charge) << 24);
    // The optional atom fields below are stored one higher than their value, 0 meaning not given:
    // a radical of 1 becomes exchange value 0, and an rxnChange of 2 becomes true.
    if (atom->radical > 0)
        node->Radical = static_cast<ZVXRadical>(atom->radical - 1);
    if (atom->unsaturation > 0)
        node->UnsaturatedBonds = static_cast<ZVXUnsaturation>(atom->unsaturation - 1);
    if (atom->rxnChange > 0)
        node->RxnChange = atom->rxnChange - 1 != 0;
    if (atom->rxnStereo > 0)
        node->RxnStereo = static_cast<ZVXReactionStereo>(atom->rxnStereo - 1);
    if (atom->implicitHydrogens != 2)
        node->ImplicitHydrogens = true;
    // Codes 2 and 9 both become zero free sites, meaning no further substituents. Other codes are
    // an exact count plus 2, so 5 gives exactly 3.
    if (atom->substituents == 2 || atom->substituents == 9) {
        node->substituentsKind = ZVXNode::kZVXProp_Node_FreeSites;
        node->substituentsCount = 0;
    } else if (atom->substituents > 0) {
        node->substituentsKind = ZVXNode::kZVXProp_Node_SubstituentsExactly;
        node->substituentsCount = static_cast<std::int8_t>(atom->substituents - 2);
    }
    if (atom->ringBondCount >= 1 && atom->ringBondCount <= 6)
        node->RingBondCount = RingBondCount(atom->ringBondCount);
    // Runs after the substituent test on purpose of precedence: both write the same two fields, so
    // a free-site code of 2 or more replaces what was set above. Code 4 gives 2 free sites.
    if (atom->freeSites >= 2) {
        node->substituentsKind = ZVXNode::kZVXProp_Node_FreeSites;
        node->substituentsCount = static_cast<std::int8_t>(atom->freeSites - 2);
    }
    if (atom->abnormalValence > 0)
        node->AbnormalValence = atom->abnormalValence - 1 != 0;
}

void ZvtMoleculeGenerator::operator()(const ZvtBond* bond)
{
    if (bond->style == kZvtBondStyle_None)
        return;
    const ZvtAtom* first = AtomAt(bond->atom1);
    const ZvtAtom* second = AtomAt(bond->atom2);
    // The first atom's number serves for both ends: if the two numbers differ, the constructor has
    // dissolved both and either one leads to the page. Without a first atom, number 0 gives the
    // page too.
    auto* object = Target(first != nullptr ? first->groupNum : 0)->AddChild(std::make_unique<ZVXBond>(NextID()));

    // An atom without a node (display code 0, or outside the list) leaves the bond unconnected.
    const auto begin = first != nullptr ? m_nodes.find(first) : m_nodes.end();
    const auto end = second != nullptr ? m_nodes.find(second) : m_nodes.end();
    // Both ends must have nodes; with only one, neither end is connected, yet the bond object
    // stays in the tree with its type and colour.
    if (begin != m_nodes.end() && end != m_nodes.end())
        object->Connects(begin->second, end->second);

    ZvtToZVXBondType(object, bond->order, bond->style, false);
    SetColorAndZ(object, bond->colorIndex, bond->z);
    if (bond->topology > 0)
        object->Topology = static_cast<ZVXBondTopology>(bond->topology);
    if (bond->rxnParticipation > 0)
        object->RxnParticipation = static_cast<ZVXBondReactionParticipation>(bond->rxnParticipation);
}

void ZvtMoleculeGenerator::operator()(const ZvtCircle* circle)
{
    // Circles go straight into the page, without a look at group numbers, colour or z.
    auto* graphic = m_page->AddChild(std::make_unique<ZVXGraphic>(NextID()));
    graphic->GraphicType = kZVXGraphicType_Oval;
    graphic->OvalType = kZVXOvalType_Circle;
    graphic->boundingBox.Set(ConvRect(circle->y, circle->x, circle->y + circle->radius, circle->x + circle->radius));
}

void ZvtMoleculeGenerator::operator()(const ZvtArrow* arrow)
{
    auto* graphic = Target(arrow->groupNum)->AddChild(std::make_unique<ZVXGraphic>(NextID()));
    // The two end points are passed as stored, without sorting, so the first corner may lie below
    // or to the right of the second.
    graphic->boundingBox.Set(ConvRect(arrow->y1, arrow->x1, arrow->y2, arrow->x2));

    // Types beyond the table (the clipboard form stores them in 16 bits) are the last row.
    const int row = arrow->type >= 0 && arrow->type < kZvtGraphicRows ? arrow->type : kZvtGraphicRows - 1;
    const ZvtGraphicRow& entry = ZVT2ZVXGraphic[static_cast<std::size_t>(row)];
    graphic->GraphicType = entry.type;
    switch (entry.type) {
    case kZVXGraphicType_Line:
    case kZVXGraphicType_Arc:
        // For lines and arcs the subtype packs two values: the low byte is the line type, the rest
        // the arrow type. A subtype of 513 (0x0201) gives line type 1 and arrow type 2; one up to
        // 255 has no arrow head, so ArrowType and HeadSize stay untouched.
        graphic->lineType = static_cast<ZVXLineType>(entry.subtype & 0xFF);
        if (entry.type == kZVXGraphicType_Arc)
            graphic->AngularSize = entry.angle;
        if (entry.subtype > 255) {
            graphic->ArrowType = static_cast<ZVXArrowType>(entry.subtype >> 8);
            graphic->HeadSize = entry.extra;
        }
        break;
    case kZVXGraphicType_Rectangle:
        graphic->RectangleType = static_cast<ZVXRectangleType>(entry.subtype);
        break;
    case kZVXGraphicType_Oval:
        graphic->OvalType = static_cast<ZVXOvalType>(entry.subtype);
        break;
    case kZVXGraphicType_Orbital:
        graphic->OrbitalType = static_cast<ZVXOrbitalType>(entry.subtype);
        break;
    case kZVXGraphicType_Symbol:
        graphic->SymbolType = static_cast<ZVXSymbolType>(entry.subtype);
        break;
    case kZVXGraphicType_Bracket:
        graphic->BracketType = static_cast<ZVXBracketType>(entry.subtype);
        graphic->LipSize = entry.extra;
        break;
    default:
        break;
    }
    SetColorAndZ(graphic, arrow->colorIndex, arrow->z);
}

void ZvtMoleculeGenerator::operator()(const ZvtSpline* spline)
{
    auto* curve = Target(spline->groupNum)->AddChild(std::make_unique<ZVXCurve>(NextID()));
    // The legacy flags are carried over as the curve type without translation, and the points keep
    // their order.
    curve->CurveType = static_cast<std::int16_t>(spline->flags);
    for (const ZvtPoint& point : spline->points)
        curve->CurvePoints.push_back({Conv(point.x), Conv(point.y)});
    SetColorAndZ(curve, spline->colorIndex, spline->z);
}

void ZvtMoleculeGenerator::operator()(const ZvtCaption* caption)
{
    if (caption->text.empty())
        return;
    ZVXObject* parent = nullptr;
    if (caption->atom != nullptr) {
        // A label whose atom made no node (display code 0) has nothing to sit on: dropped.
        const auto found = m_nodes.find(caption->atom);
        if (found == m_nodes.end())
            return;
        // How a label is placed is stored in the atom's display code, not in the caption, so it is
        // set on the node here. Codes without a placement, such as the hydrogen marks, leave
        // LabelDisplay as it was.
        ZVXNode* node = found->second;
        switch (caption->atom->code) {
        case kZvtCode_Left:
            node->LabelDisplay = kZVXLabelDisplay_Left;
            break;
        case kZvtCode_Center:
            node->LabelDisplay = kZVXLabelDisplay_Center;
            break;
        case kZvtCode_Right:
            node->LabelDisplay = kZVXLabelDisplay_Right;
            break;
        case kZvtCode_Above:
            node->LabelDisplay = kZVXLabelDisplay_Above;
            break;
        case kZvtCode_Below:
            node->LabelDisplay = kZVXLabelDisplay_Below;
            break;
        case kZvtCode_Auto:
            node->LabelDisplay = kZVXLabelDisplay_Auto;
            break;
        default:
            break;
        }
        parent = node;
    } else {
        parent = Target(caption->groupNum);
    }
    auto* text = parent->AddChild(std::make_unique<ZVXText>(NextID()));

    long rotation = caption->rotation;
    // Negative rotations are raised by full turns before the conversion to an unsigned angle: -90
    // becomes 270, then 270 * 65536 = 17694720. Rotations of 360 or more are left alone.
    while (rotation < 0)
        rotation += 360;
    text->rotationAngle = static_cast<std::uint32_t>(Angle(rotation));
    // The wrap width is scaled by 65536 without the division by 20 that Conv applies, unlike the
    // coordinates around it.
    text->wordWrapWidth = static_cast<std::int32_t>(caption->wrapWidth) * 65536;
    // Values below 2 are passed on unscaled as special codes; from 2 up they are lengths, so 240
    // becomes 12 points, 786432.
    text->lineHeight = caption->lineHeight < 2 ? caption->lineHeight : Conv(caption->lineHeight);
    // A label hangs below its node and gets no position of its own; only free captions do.
    if (caption->atom == nullptr)
        text->position2D.Set({Conv(caption->x), Conv(caption->y)});
    text->justification = static_cast<ZVXTextJustification>(caption->justification);
    if (caption->z != 0)
        text->zOrder.Set(static_cast<std::uint16_t>(caption->z));
    text->boundingBox.Set(ConvRect(caption->top, caption->left, caption->bottom, caption->right));
    text->lineStarts = caption->lineStarts;
    text->text.Text() = caption->text;
    text->text.Styles() = caption->styles;
}

void ZvtMoleculeGenerator::operator()(const ZvtPicture* picture)
{
    auto* object = Target(picture->groupNum)->AddChild(std::make_unique<ZVXEmbeddedObject>(NextID()));
    object->boundingBox.Set(ConvRect(picture->top, picture->left, picture->bottom, picture->right));
    // The two byte blocks go to separate fields and are copied even when empty.
    object->MacPICT.assign(picture->data.begin(), picture->data.end());
    object->WindowsMetafile.assign(picture->embedded.begin(), picture->embedded.end());
    if (picture->z != 0)
        object->zOrder.Set(static_cast<std::uint16_t>(picture->z));
}

// A chain angle stored as a negative 16-bit value is brought into 0 to 359 degrees, so that it
// fits the exchange angle.
long ChainAngleDegrees(int stored)
{
    // 65476 is -60 in 16 bits: less 65536 it is -60, the remainder keeps its sign, and adding 360
    // gives 300. A stored 120 is returned unchanged.
    long degrees = stored;
    if (degrees >= 32768) {
        degrees -= 65536;
        degrees %= 360;
        if (degrees < 0)
            degrees += 360;
    }
    return degrees;
}

}  // namespace

// Builds a new tree that the caller owns. Document settings come first, some only for later format
// versions, then each legacy page is converted by its own generator.
std::unique_ptr<ZVXDocument> ZvtDoc::MakeDocument() const
{
    auto document = std::make_unique<ZVXDocument>(1);
    // The document holds id 1, and the counter is raised before each use, so the first page gets
    // 2.
    long id = 1;

    if (paneHeight > 0) {
        auto* grid = document->AddChild(std::make_unique<ZVXTemplateGrid>(0));
        grid->PaneHeight = Conv(paneHeight);
        grid->NumRows = static_cast<std::int16_t>(rows);
        grid->NumColumns = static_cast<std::int16_t>(columns);
        grid->Extent = {Conv(paneWidth), Conv(paneExtentHeight)};
    }
    // Stored bounds are taken only when the signature starts with S; otherwise the bounding box
    // stays unset.
    if (!signature.empty() && signature[0] == 'S')
        document->boundingBox.Set(ConvRect(bounds[0], bounds[1], bounds[2], bounds[3]));
    const unsigned char version = Version();
    if (version > 'H') {
        document->windowPosition.Set({Conv(windowPosition[0]), Conv(windowPosition[1])});
        // The size is read with its indexes swapped against the position above.
        document->windowSize.Set({Conv(windowSize[1]), Conv(windowSize[0])});
        // A view scale of 20 becomes 1000 and 10 becomes 500.
        document->magnification.Set(static_cast<std::int16_t>(viewScale * 1000 / 20));
    }

    document->windowIsZoomed.Set(windowZoomed != 0);
    ZVXDrawingSettings& s = document->settings;
    s.fractionalWidths.Set(fractionalWidths != 0);
    s.labelStyle.Set({static_cast<std::uint16_t>(labelFont), static_cast<std::uint16_t>(labelFace),
                      static_cast<std::uint16_t>(labelSize), 3});
    s.captionStyle.Set({static_cast<std::uint16_t>(captionFont), static_cast<std::uint16_t>(captionFace),
                        static_cast<std::uint16_t>(captionSize), 3});
    s.hashSpacing.Set(Conv(hashSpacing));
    s.marginWidth.Set(Conv(marginWidth));
    s.lineWidth.Set(Conv(lineWidth));
    s.boldWidth.Set(Conv(boldWidth));
    if (version > 'B')
        s.bondLength.Set(Conv(bondLength));
    s.bondSpacing.Set(static_cast<std::uint16_t>(bondSpacing * 10));
    s.chainAngle.Set(Angle(ChainAngleDegrees(chainAngle)));
    s.captionJustification.Set(static_cast<ZVXTextJustification>(captionJustification));
    if (version > 'N')
        document->printMargins.Set(ConvRect(printMargins[0], printMargins[1], printMargins[2], printMargins[3]));
    if (!colors.empty())
        document->colorTable.Colors() = colors;
    for (const auto& [number, name] : fonts)
        document->fontTable.Append({static_cast<std::uint16_t>(number), kZVXCharSetMacRoman, name});
    document->printRecord.Set(printRecord);

    for (const auto& legacy : pages) {
        auto page = std::make_unique<ZVXPage>(static_cast<std::int32_t>(++id));
        // The generator writes through a plain pointer to the page, which is handed to the
        // document once all its objects are in.
        ZvtMoleculeGenerator generate(legacy.get(), page.get(), id);
        for (const auto& atom : legacy->atoms)
            generate(atom.get());
        for (const auto& bond : legacy->bonds)
            generate(bond.get());
        for (const auto& circle : legacy->circles)
            generate(circle.get());
        for (const auto& arrow : legacy->arrows)
            generate(arrow.get());
        for (const auto& spline : legacy->splines)
            generate(spline.get());
        for (const auto& caption : legacy->captions)
            generate(static_cast<const ZvtCaption*>(caption.get()));
        for (const auto& picture : legacy->pictures)
            generate(picture.get());
        // Atom labels come last; their nodes have existed since the first loop.
        for (const auto& atom : legacy->atoms)
            if (atom->labelCaption)
                generate(static_cast<const ZvtCaption*>(atom->labelCaption.get()));
        document->AddChild(std::move(page));
    }
    return document;
}
