/*
 * Turns a tree of ZVX objects into objects on a page. BuildZVObject picks the first matching row
 * of kDispatch and runs its builder, which calls back into the reader for coordinates, colours and
 * groups. Along the way the reader collects shared state: objects by ID, labels still to be made,
 * and the z values noted for each object. Labels wait until the structure they belong to is
 * complete. FixIndexes belongs after the building, because it compares the indexes the new objects
 * have received and then empties the z list.
 */
#include "ZVXReader.h"

#include "Document.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVPictLikeThing.h"
#include "ZVSpectrum.h"
#include "ZVText.h"
#include "ZvBioObjectService.h"
#include "ZvServices.h"

#include "ZVXAnnotation.h"
#include "ZVXArrow.h"
#include "ZVXBioShape.h"
#include "ZVXBond.h"
#include "ZVXBorder.h"
#include "ZVXCurve.h"
#include "ZVXEmbeddedObject.h"
#include "ZVXGEPPlate.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPlasmidMap.h"
#include "ZVXRLogic.h"
#include "ZVXSequence.h"
#include "ZVXSpectrum.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXTLCPlate.h"
#include "ZVXTable.h"
#include "ZVXText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace {

// Factor from tree coordinates to internal units: a stored 65536 becomes 20.
constexpr double kUnitsPerFixed = 20.0 / 65536.0;

// Adds the offset to the translation part, so it acts after the matrix and is not scaled or turned
// by it.
qk::MatrixTemplate2D<double> Placed(qk::MatrixTemplate2D<double> m, const qk::PointTemplate3D<double>& offset)
{
    m.e += offset.x;
    m.f += offset.y;
    return m;
}

// The matrix works on x and y only; z passes through. With a 2, c 0 and e 10, an x of 5 becomes
// 20.
qk::PointTemplate3D<double> Apply(const qk::MatrixTemplate2D<double>& m, const qk::PointTemplate3D<double>& p)
{
    return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z};
}

// Also true for classes derived from T, which is why the order of the rows in kDispatch matters;
// null gives false.
template <class T>
bool Is(const ZVXObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

// The tree classes in the order the dispatch tries them; the first that matches decides. A row
// without a builder builds nothing: those builders come with the object kinds they make.
using Builder = ZVObject* (*)(ZVXReader&, const ZVXObject*, Page*, bool placed);
struct DispatchRow {
    bool (*matches)(const ZVXObject*);
    Builder build;
};

// Wraps a reader method as a plain function so that it fits a table row. The static_cast relies on
// the row's matches having accepted the object first. The ZVXText builder takes two more
// arguments, filled here with null and false.
template <class Tree, auto Member>
ZVObject* Build(ZVXReader& reader, const ZVXObject* object, Page* page, bool placed)
{
    if constexpr (std::is_same_v<Tree, ZVXText>)
        return (reader.*Member)(static_cast<const Tree*>(object), page, placed, nullptr, false);
    else
        return (reader.*Member)(static_cast<const Tree*>(object), page, placed);
}

// Returns null because a border does not become an object, so BuildZVObject files nothing under
// its ID.
ZVObject* BuildBorderRow(ZVXReader& reader, const ZVXObject* object, Page* page, bool)
{
    reader.BuildBorder(static_cast<const ZVXBorder*>(object), page);
    return nullptr;
}

// A biological shape: the page makes it by kind, the reader puts back what the shape wrote
// (frame, colour, styles, the kind's sizes and its part styles); the shape class clamps each size.
ZVObject* BuildZVBioShape(ZVXReader& reader, const ZVXBioShape* tree, Page* page, bool placed)
{
    auto* shape = page->MakeZVBioShapeBase(tree->BioShapeType, tree->GetID());
    if (!shape)
        return nullptr;
    ZvBioObjectService& bio = ZvServices::BioObjects().Get();
    // Scales to internal units first and then applies the geometry matrix, never the label one.
    const auto point = [&](const ZVXPoint3D& p) {
        return reader.ApplyMatrix({p.x * kUnitsPerFixed, p.y * kUnitsPerFixed, p.z * kUnitsPerFixed}, placed, false);
    };
    {
        // Putting back stored values is not a user's edit, so it records no undo steps; the inner
        // block ends this before ReadZVX runs.
        UndoDisabler noUndo(page->GetDocument());
        // The innermost open group owns the shape; with no group open it gets none.
        shape->SetGroup(reader.groupStack.empty() ? nullptr : reader.groupStack.back());
        // The tree stores axis ends as points, while the shape takes vectors from its centre:
        // centre (100, 50) and end (140, 50) give (40, 0). Without a centre there is nothing to
        // subtract, so the axes are left alone as well.
        if (tree->position3D.present) {
            const ZVObject::Point centre = point(tree->position3D.value);
            shape->SetCenter(centre);
            if (tree->MajorAxisEnd3D.present)
                shape->SetMajorAxis(point(tree->MajorAxisEnd3D.value) - centre);
            if (tree->MinorAxisEnd3D.present)
                shape->SetMinorAxis(point(tree->MinorAxisEnd3D.value) - centre);
        }
        reader.SetColor(tree, shape);
        // Tenths of a per cent; a value outside 0 to 100 per cent is no fade the shape can draw.
        if (tree->FadePercent.present && tree->FadePercent.value >= 0 && tree->FadePercent.value <= 1000)
            shape->SetFadePercent(tree->FadePercent.value / 10.0);
        // The two flags exclude each other, and any other fill type clears both.
        shape->SetFilled(tree->fillType == kZVXFillType_Solid);
        shape->SetShaded(tree->fillType == kZVXFillType_Shaded);
        // The line type is a set of bits, so a line can be dashed and bold at once.
        bio.SetBioShapeLines(*shape, (tree->lineType & kZVXLineType_Dashed) != 0,
                             (tree->lineType & kZVXLineType_Bold) != 0);

        // Writes one numbered size of the shape; an absent value keeps what the shape already has.
        // The factor applies after the unit conversion: 131072 with 0.5 gives 20. What an index
        // means depends on the kind of shape, so the numbers in the switch must match those the
        // service uses.
        const auto length = [&](std::size_t index, const ZVXFlagged<std::int32_t>& value, double factor = 1) {
            if (value.present)
                bio.SetBioShapeParameter(*shape, index, value.value * kUnitsPerFixed * factor);
        };
        // Angles were written as minus degrees times 65536 (the page's y runs down).
        const auto angle = [&](std::size_t index, const ZVXFlagged<std::int32_t>& value) {
            // Turns the stored value into radians with the sign reversed: -5898240 is 90 degrees,
            // or pi / 2.
            if (value.present)
                bio.SetBioShapeParameter(*shape, index, -value.value / 65536.0 * std::numbers::pi / 180);
        };
        // Number of style curves for each part of the shape; kinds that leave it empty skip the
        // style step below.
        std::vector<std::size_t> groups;
        const std::size_t curves = tree->ContainedObjects(kZVXObj_Curve).size();
        switch (tree->BioShapeType) {
        case kZVXBioShapeType_1SubstrateEnzyme:
            length(0, tree->EnzymeReceptorSize);
            break;
        case kZVXBioShapeType_Receptor:
            length(1, tree->NeckWidth);
            break;
        case kZVXBioShapeType_GProteinGamma:
            length(0, tree->GproteinUpperHeight);
            break;
        case kZVXBioShapeType_MembraneLine:
        case kZVXBioShapeType_MembraneEllipse:
        case kZVXBioShapeType_MembraneMicelle:
            length(0, tree->MembraneElementSize);
            break;
        case kZVXBioShapeType_MembraneArc:
            length(0, tree->MembraneElementSize);
            // The start angle goes to index 4 and the end angle to index 3, against the order in
            // which they are read.
            angle(4, tree->MembraneStartAngle);
            angle(3, tree->MembraneEndAngle);
            break;
        case kZVXBioShapeType_DNA:
            length(0, tree->DNAWaveHeight);
            length(1, tree->DNAWaveLength, 0.5);
            length(2, tree->DNAWaveWidth);
            length(3, tree->DNAWaveOffset);
            groups = {curves};
            break;
        case kZVXBioShapeType_HelixProtein: {
            length(0, tree->CylinderWidth);
            length(1, tree->CylinderHeight, 0.5);
            length(2, tree->CylinderDistance);
            length(3, tree->PipeWidth);
            length(4, tree->HelixProteinExtra);
            // Links over the top and under the bottom, then the cylinders.
            const std::size_t links = (curves + 1) / 2;
            groups = {links / 2, links - links / 2, curves - links};
            break;
        }
        default:
            break;
        }
        if (!groups.empty()) {
            // Pairs tree curves with style curves by position, so the children must come in the
            // order of the groups. Surplus children are ignored, and a child that is no graphic
            // object is skipped without using up a style.
            const std::vector<ZVObject*> styles = bio.BioShapeStyleCurves(*shape, groups);
            std::size_t k = 0;
            for (const auto& [tag, child] : tree->ContainedObjects(kZVXObj_Curve)) {
                if (k >= styles.size())
                    break;
                const auto* curve = dynamic_cast<const ZVXGraphicObject*>(child);
                if (!curve)
                    continue;
                reader.SetColor(curve, styles[k]);
                styles[k]->ReadZVX(curve, *reader.fonts);
                ++k;
            }
        }
    }
    // The shape's remaining properties are read after its frame and sizes are set, outside the
    // undo block.
    shape->ReadZVX(tree, *reader.fonts);
    reader.BuildZVTags(tree, shape, page, placed);
    if (tree->zOrder.present)
        reader.NoteZOrder(tree->zOrder.value, shape);
    shape->Invalidate();
    return shape;
}

ZVObject* BuildBioShapeRow(ZVXReader& reader, const ZVXObject* object, Page* page, bool placed)
{
    return BuildZVBioShape(reader, static_cast<const ZVXBioShape*>(object), page, placed);
}

// BuildZVObject compares the matches pointers with Is<ZVXBorder>, Is<ZVXAnnotation>, Is<ZVXNode>,
// Is<ZVXBond> and Is<ZVXBioShape>, so those rows must keep exactly these functions; a wrapper that
// tests the same thing would lose their special handling.
const DispatchRow kDispatch[] = {
    {Is<ZVXRLogic>, Build<ZVXRLogic, &ZVXReader::BuildZVRLogic>},
    {Is<ZVXText>, Build<ZVXText, &ZVXReader::BuildZVTitle>},
    {Is<ZVXGraphic>, Build<ZVXGraphic, &ZVXReader::BuildZVGraphic>},
    {Is<ZVXArrow>, Build<ZVXArrow, &ZVXReader::BuildZVArrow>},
    {Is<ZVXCurve>, Build<ZVXCurve, &ZVXReader::BuildZVCurve>},
    {Is<ZVXEmbeddedObject>, Build<ZVXEmbeddedObject, &ZVXReader::BuildZVPicture>},
    {Is<ZVXSpectrum>, Build<ZVXSpectrum, &ZVXReader::BuildZVSpectrum>},
    {Is<ZVXNamedAlternativeGroup>, Build<ZVXNamedAlternativeGroup, &ZVXReader::BuildZVAltGroup>},
    {Is<ZVXGroup>, Build<ZVXGroup, &ZVXReader::BuildZVGroup>},
    {Is<ZVXFragment>, Build<ZVXGroupOrFragment, &ZVXReader::BuildZVMolecule>},
    {Is<ZVXSequence>, nullptr},
    {Is<ZVXCrossReference>, nullptr},
    {Is<ZVXTable>, Build<ZVXTable, &ZVXReader::BuildZVTable>},
    {Is<ZVXTLCPlate>, Build<ZVXTLCPlate, &ZVXReader::BuildZVTLCPlate>},
    {Is<ZVXGEPPlate>, Build<ZVXGEPPlate, &ZVXReader::BuildZVGEPPlate>},
    {Is<ZVXStoichiometryGrid>, Build<ZVXStoichiometryGrid, &ZVXReader::BuildZVStoichiometryGrid>},
    {Is<ZVXPlasmidMap>, Build<ZVXPlasmidMap, &ZVXReader::BuildZVPlasmidMap>},
    {Is<ZVXBorder>, BuildBorderRow},  // only when not pasting; never an object
    {Is<ZVXNode>, Build<ZVXNode, &ZVXReader::BuildZVAtom>},
    {Is<ZVXBond>, Build<ZVXBond, &ZVXReader::BuildZVBond>},
    {Is<ZVXBioShape>, BuildBioShapeRow},
    {Is<ZVXAnnotation>, nullptr},  // stored on the page, below
};

}  // namespace

std::shared_ptr<ZVXReader> ZVXReader::SCreate(Page* page, FontConversionTable& fonts,
                                              const std::vector<ZVColor>* colors, const Matrix& geometry,
                                              bool geometryUnchanged, const Matrix& label, bool labelUnchanged,
                                              PastePreference preference, ZVXAtomMap& atoms, const Point& offset)
{
    return std::make_shared<ZVXReaderMac>(page, fonts, colors, geometry, geometryUnchanged, label, labelUnchanged,
                                          preference, atoms, offset);
}

// Keeps the addresses of the atom map and the font table, not copies, so both have to outlive the
// reader. firstNewObjectIndex is the page's object count before reading: with 8 objects present,
// the first new one is at index 8.
ZVXReader::ZVXReader(Page* page, FontConversionTable& fonts, const std::vector<ZVColor>* colors, const Matrix& geometry,
                     bool geometryUnchanged, const Matrix& label, bool labelUnchanged, PastePreference preference,
                     ZVXAtomMap& atoms, const Point& offset)
    : atoms(&atoms)
    , geometry(geometry)
    , placedGeometry(Placed(geometry, offset))
    , geometryUnchanged(geometryUnchanged)
    , label(label)
    , placedLabel(Placed(label, offset))
    , labelUnchanged(labelUnchanged)
    , preference(preference)
    , offset(offset)
    , firstNewObjectIndex(static_cast<std::int32_t>(page->GetObjects().size()))
    , fonts(&fonts)
    , m_document(page->GetDocument())
{
    // The reader may live as long as the document, so it registers for the document's destruction;
    // the destructor takes the registration back while m_document is still set.
    if (m_document)
        m_document->AddDestructionWatch(this);
    if (colors) {
        // Keys have 16 bits, so entries past 0xFFFF are dropped; without the limit the cast would
        // wrap to 0 and overwrite the first colours.
        for (std::size_t i = 0; i < colors->size() && i <= 0xFFFF; ++i)
            colorTable[static_cast<std::uint16_t>(i)] = (*colors)[i];
    }
}

ZVXReader::~ZVXReader()
{
    if (m_document)
        m_document->RemoveDestructionWatch(this);
}

// Two choices select one of four matrices: label or geometry, each with or without the paste
// offset.
ZVXReader::Point ZVXReader::ApplyMatrix(const Point& point, bool placed, bool labelTransform) const
{
    const Matrix& m = labelTransform ? (placed ? placedLabel : label) : (placed ? placedGeometry : geometry);
    return Apply(m, point);
}

// Converts two opposite corners and returns them in the order top, left, bottom, right, so y comes
// before x.
ZVXReader::Rect ZVXReader::ConvertToPageCoords(const ZVXRectangle& rect, bool placed, bool labelTransform) const
{
    const Point topLeft =
        ApplyMatrix({rect.left * kUnitsPerFixed, rect.top * kUnitsPerFixed, 0}, placed, labelTransform);
    const Point bottomRight =
        ApplyMatrix({rect.right * kUnitsPerFixed, rect.bottom * kUnitsPerFixed, 0}, placed, labelTransform);
    return {topLeft.y, topLeft.x, bottomRight.y, bottomRight.x};
}

// Each z holds one object: a later object with the same value replaces the earlier one in the
// list.
void ZVXReader::NoteZOrder(std::int32_t z, ZVObject* object)
{
    zOrder[z] = object;
    zSeen = true;
}

// The list is keyed by z, so the object has to be searched for. An object that goes away before
// FixIndexes must be dropped here, since that method uses the stored pointers.
void ZVXReader::ForgetIndex(ZVObject* object)
{
    const auto found =
        std::find_if(zOrder.begin(), zOrder.end(), [object](const auto& entry) { return entry.second == object; });
    if (found != zOrder.end())
        zOrder.erase(found);
}

// Compares page indexes with the order of the z values and changes nothing if they already rise,
// as in 4, 6, 9. With 4, 7, 5 the 5 lies below the 7 before it, so the threshold stays 4 and all
// three are brought to the front one after another, the last ending on top.
void ZVXReader::FixIndexes()
{
    if (zOrder.empty())
        return;
    const auto indexOf = [](const ZVObject* object) { return object ? object->GetIndex() : -1; };
    std::int32_t highest = indexOf(zOrder.begin()->second);
    std::int32_t threshold = highest;
    bool broken = false;
    for (auto entry = std::next(zOrder.begin()); entry != zOrder.end(); ++entry) {
        const std::int32_t index = indexOf(entry->second);
        if (index < highest) {
            broken = true;
            // The threshold starts at the first object's index and only falls, so it ends as the
            // lowest index that has to move.
            threshold = std::min(threshold, index);
        } else {
            highest = index;
        }
    }
    if (broken) {
        for (const auto& [z, object] : zOrder) {
            if (indexOf(object) >= threshold)
                object->BringToFront();
        }
    }
    zOrder.clear();
}

// Index 3 and indexes missing from the table give the foreground method; other entries are marked
// as RGB whatever method they carried.
ZVColor ZVXReader::TranslateColor(std::uint16_t index) const
{
    ZVColor color(kColorMethodForeground);
    const auto entry = colorTable.find(index);
    if (index != 3 && entry != colorTable.end()) {
        color = entry->second;
        color.method = kColorMethodRGB;
    }
    return color;
}

// Alpha is read only along with a colour of the object's own. Without one the document's
// foreground colour is used, so the object must already belong to a page with a document.
void ZVXReader::SetColor(const ZVXGraphicObject* tree, ZVObject* object) const
{
    ZVColor color;
    if (tree->foregroundColor.present) {
        color = TranslateColor(tree->foregroundColor.value);
        if (tree->foregroundAlpha.present)
            color.alpha = tree->foregroundAlpha.value;
    } else {
        color = object->GetPage()->GetDocument()->GetForegroundColor();
    }
    object->SetColor(color);
}

// Returns the object made, or null for a null input, a class without a row, a row without a
// builder, a border or an annotation. Null therefore does not always mean that nothing was stored.
ZVObject* ZVXReader::BuildZVObject(const ZVXObject* object, Page* page, bool placed, bool pasting)
{
    if (!object)
        return nullptr;
    const auto row = std::find_if(std::begin(kDispatch), std::end(kDispatch),
                                  [object](const DispatchRow& candidate) { return candidate.matches(object); });
    if (row == std::end(kDispatch))
        return nullptr;
    // Both counts are taken before the build, so that afterwards the labels and atoms it added can
    // be told from earlier ones.
    const std::size_t pendingBefore = pendingLabels.size();
    const std::size_t atomsBefore = page->Atoms().size();
    ZVObject* made = nullptr;
    if (row->matches == Is<ZVXAnnotation>) {
        const auto* annotation = static_cast<const ZVXAnnotation*>(object);
        page->SetAnnotation(annotation->Keyword.Text(), annotation->Content.Text());
    } else if (row->build && !(pasting && row->matches == Is<ZVXBorder>)) {
        made = row->build(*this, object, page, placed);
    }
    // Nodes, bonds and bio shapes leave their queued labels waiting, because the structure around
    // them may still be growing; the enclosing object's build makes them.
    const bool skeleton = row->matches == Is<ZVXNode> || row->matches == Is<ZVXBond> || row->matches == Is<ZVXBioShape>;
    if (skeleton && !made)
        return nullptr;
    // Labels queued by this build are made once its whole structure is there.
    if (!skeleton && pendingLabels.size() > pendingBefore) {
        const std::vector<ZVAtom*>& pageAtoms = page->Atoms();
        ZVObjectSet<ZVAtom*> added;
        // New atoms sit at the end of the page's list: with 12 before and 15 now, indexes 12 to 14
        // are collected. The min keeps the start within the list if the build left fewer atoms
        // than before.
        for (std::size_t i = std::min(atomsBefore, pageAtoms.size()); i < pageAtoms.size(); ++i)
            added.insert(pageAtoms[i]);
        CreateZVTitlesFromScratch(object, &added);
    }
    // Only objects really made are filed, so a lookup by ID finds no null entry from here; a
    // repeated ID keeps the latest object.
    if (made)
        objectsByID[object->GetID()] = made;
    return made;
}
