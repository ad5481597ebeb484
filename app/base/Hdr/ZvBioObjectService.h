#pragma once
// Biological drawing objects: sequences, TLC and gel plates, plasmid maps, biological shapes.
// This subsystem constructs them on a page, not yet added to it.

#include "ZvObjectClasses.h"
#include "ZvServices.h"

#include "ZVXBioShape.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstddef>
#include <memory>
#include <vector>

class CwFile;
class PlateItemBase;
class ZVAtom;
class ZVText;
class ZVObject;
class Document;
class Page;
class SequenceHandler;
class ZVBioShapeBase;
class ZVGEPPlate;
class ZVPlateBase;
class ZVPlasmidMap;
class ZVPlasmidMarker;
class ZVPlasmidRegion;
class ZVSequence;
class ZVTLCPlate;
class TrackingHandlerBase;
class BandMarker;
class ZvSelection;

class ZvBioObjectService {
public:
    static constexpr const char* kName = "biological drawing objects";
    using Point = qk::PointTemplate3D<double>;
    virtual ~ZvBioObjectService() = default;

    // The shape of the class, constructed with the page and the kind.
    virtual std::unique_ptr<ZVBioShapeBase> MakeBioShape(Page*, BioShapeClass, ZVXBioShapeType)
    {
        throw MissingService(kName, "ZVBioShapeBase::ZVBioShapeBase");
    }
    virtual std::unique_ptr<ZVTLCPlate> MakeTLCPlate(Page*) { throw MissingService(kName, "ZVTLCPlate::ZVTLCPlate"); }
    virtual std::unique_ptr<ZVGEPPlate> MakeGEPPlate(Page*) { throw MissingService(kName, "ZVGEPPlate::ZVGEPPlate"); }
    virtual std::unique_ptr<ZVPlasmidMap> MakePlasmidMap(Page*)
    {
        throw MissingService(kName, "ZVPlasmidMap::ZVPlasmidMap");
    }
    // The document's handler of biopolymer sequences; none until this subsystem is installed
    // (nothing then is being typed as a sequence).
    // The caller owns it.
    virtual SequenceHandler* MakeSequenceHandler(Document*) { return nullptr; }
    // A sequence text made without a model text.
    virtual std::unique_ptr<ZVSequence> MakeSequence(Page*) { throw MissingService(kName, "ZVSequence::ZVSequence"); }
    // SequenceHandler::UpdateBiopolymerResidueLabel: the residue follows its edited label.
    virtual void UpdateBiopolymerResidueLabel(SequenceHandler&, ZVAtom&, char)
    {
        throw MissingService(kName, "SequenceHandler::UpdateBiopolymerResidueLabel");
    }
    // The four corners of a plate read from a file (top-left, top-right, bottom-right,
    // bottom-left), set without undo before its lanes are read.
    virtual void SetPlateCorners(ZVPlateBase&, const Point&, const Point&, const Point&, const Point&)
    {
        throw MissingService(kName, "ZVXReader::BuildZVTLCPlate");
    }
    // TrackTLCPlate, TrackGEPPlate: the plate tools' press on a plate, or with no plate on empty
    // space (point, click count, shift, option, command, still down; handled tells whether the
    // press was taken).
    virtual std::shared_ptr<TrackingHandlerBase> TrackTLCPlate(Page*, ZVTLCPlate*, const Point&, int, bool, bool, bool,
                                                               bool, bool& /*handled*/)
    {
        throw MissingService(kName, "TrackTLCPlate");
    }
    virtual std::shared_ptr<TrackingHandlerBase> TrackGEPPlate(Page*, ZVGEPPlate*, const Point&, int, bool, bool, bool,
                                                               bool, bool& /*handled*/)
    {
        throw MissingService(kName, "TrackGEPPlate");
    }
    // TrackBandMarker: a press on a gel band's value label (point, click count, shift, option,
    // command, still down; handled tells whether the press was taken).
    virtual std::shared_ptr<TrackingHandlerBase> TrackBandMarker(Page*, BandMarker*, const Point&, int, bool, bool,
                                                                 bool, bool, bool& /*handled*/)
    {
        throw MissingService(kName, "TrackBandMarker");
    }
    // ZVGEPPlate::RemoveLaneLabel: the plate drops an emptied lane label.
    virtual void RemoveLaneLabel(ZVGEPPlate&, ZVText&) { throw MissingService(kName, "ZVGEPPlate::RemoveLaneLabel"); }
    // LoadCustomPictFromFile: the file loaded as a picture becomes the custom picture of the plate
    // items.
    virtual void LoadCustomPictFromFile(Page&, CwFile&, const std::vector<PlateItemBase*>&)
    {
        throw MissingService(kName, "LoadCustomPictFromFile");
    }

    // ---- biopolymer sequences ----
    // SequenceHandler::DoHotKey: a typed character for the sequence being typed; 0 handled,
    // -128 handled quietly, -50 not the biopolymer tool, -1 refused.
    virtual short SequenceDoHotKey(SequenceHandler&, char) { throw MissingService(kName, "SequenceHandler::DoHotKey"); }
    // SequenceHandler::CleanUp(bool): lays the active residue's sequence out again.
    virtual short CleanUpActiveSequence(SequenceHandler&, bool /*keepInView*/)
    {
        throw MissingService(kName, "SequenceHandler::CleanUp");
    }
    // SequenceHandler::GetBounds: the active residue with its bonds; all zero without one.
    virtual qk::RectTemplate<double> GetActiveSequenceBounds(const SequenceHandler&)
    {
        throw MissingService(kName, "SequenceHandler::GetBounds");
    }
    // SequenceHandler::IsAminoAcidNameChangeable: the atom's residue has a one- or three-letter
    // name to switch to.
    virtual bool IsAminoAcidNameChangeable(const SequenceHandler&, const ZVAtom&)
    {
        throw MissingService(kName, "SequenceHandler::IsAminoAcidNameChangeable");
    }
    // The residue commands on a selection.
    virtual void SwitchAminoAcidType(const ZvSelection&) { throw MissingService(kName, "SwitchAminoAcidType"); }
    virtual void SwitchAminoAcidStereo(const ZvSelection&) { throw MissingService(kName, "SwitchAminoAcidStereo"); }
    virtual void SelectSequenceBackbone(SequenceHandler&, const ZvSelection&)
    {
        throw MissingService(kName, "SequenceHandler::SelectSequenceBackbone");
    }
    virtual void MergeResidue(SequenceHandler&, const ZvSelection&)
    {
        throw MissingService(kName, "SequenceHandler::MergeResidue");
    }
    // TrackSequence: the biopolymer tool's click on a residue, another atom or (no atom) empty
    // space (point, click count, shift, option, command, still down; handled tells whether the
    // press was taken).
    virtual std::shared_ptr<TrackingHandlerBase> TrackSequence(Page*, ZVAtom*, const Point&, int, bool, bool, bool,
                                                               bool, bool& /*handled*/)
    {
        throw MissingService(kName, "TrackSequence");
    }
    // ---- generic shapes ----
    // TrackGenericShape: the generic shape tool's press (point, click count, shift, option,
    // command, still down): a tracker for a drag, none after a click placed the shape.
    virtual std::shared_ptr<TrackingHandlerBase> TrackGenericShape(Page*, const Point&, int, bool, bool, bool, bool)
    {
        throw MissingService(kName, "TrackGenericShape");
    }
    // ---- biological shapes ----
    // TrackBioGraphic: a biological tool's press on a shape, or with no shape on empty space
    // (point, click count, shift, option, command, still down; handled tells whether the press
    // was taken).
    virtual std::shared_ptr<TrackingHandlerBase> TrackBioGraphic(Page*, ZVBioShapeBase*, const Point&, int, bool, bool,
                                                                 bool, bool, bool& /*handled*/)
    {
        throw MissingService(kName, "TrackBioGraphic");
    }
    // ZVXReader::BuildZVBioShape, on a shape the page made for a tree node: parameter `index`
    // (from 0; lengths in internal units, angles in radians) takes the value clamped by its
    // limits, an index the kind has not is ignored; the line styles are set; the curves that
    // keep the styles of the shape's parts are handed out for the node's curve children to be
    // read into, in order: the DNA's strand colours (at most as many as it has, for one group),
    // the helix protein's upper-link, lower-link and cylinder styles (made afresh in the numbers
    // of the three groups); none for other kinds. All without undo.
    virtual void SetBioShapeParameter(ZVBioShapeBase&, std::size_t /*index*/, double)
    {
        throw MissingService(kName, "ZVXReader::BuildZVBioShape");
    }
    virtual void SetBioShapeLines(ZVBioShapeBase&, bool /*dashed*/, bool /*bold*/)
    {
        throw MissingService(kName, "ZVXReader::BuildZVBioShape");
    }
    virtual std::vector<ZVObject*> BioShapeStyleCurves(ZVBioShapeBase&, const std::vector<std::size_t>& /*groups*/)
    {
        throw MissingService(kName, "ZVXReader::BuildZVBioShape");
    }
    // ---- plasmid maps ----
    // TrackPlasmidMap: the press on a map, or with no map on empty space with the plasmid map
    // tool (point, click count, shift, option, command, still down; handled tells whether the
    // press was taken). TrackPlasmidMarker, TrackPlasmidRegion: the press on a part.
    virtual std::shared_ptr<TrackingHandlerBase> TrackPlasmidMap(Page*, ZVPlasmidMap*, const Point&, int, bool, bool,
                                                                 bool, bool, bool& /*handled*/)
    {
        throw MissingService(kName, "TrackPlasmidMap");
    }
    virtual std::shared_ptr<TrackingHandlerBase> TrackPlasmidMarker(Page*, ZVPlasmidMarker*, const Point&, bool)
    {
        throw MissingService(kName, "TrackPlasmidMarker");
    }
    virtual std::shared_ptr<TrackingHandlerBase> TrackPlasmidRegion(Page*, ZVPlasmidRegion*, const Point&)
    {
        throw MissingService(kName, "TrackPlasmidRegion");
    }
};
