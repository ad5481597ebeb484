#include "BioObjectServices.h"

#include "BandMarker.h"
#include "BioShapeTracking.h"
#include "BioShapes.h"
#include "GenericShapes.h"

#include "PlasmidMap.h"
#include "PlasmidTracking.h"
#include "PlateKinds.h"
#include "PlateTracking.h"
#include "SequenceEditor.h"
#include "UndoCommand.h"
#include "ZVSequence.h"
#include "ZVText.h"
#include "ZVTextObject.h"
#include "ZvBioObjectService.h"

namespace {

class BioObjectServices : public ZvBioObjectService {
public:
    std::unique_ptr<ZVBioShapeBase> MakeBioShape(Page* page, BioShapeClass, ZVXBioShapeType kind) override
    {
        return NewBioShape(page, kind);
    }
    std::shared_ptr<TrackingHandlerBase> TrackBioGraphic(Page* page, ZVBioShapeBase* shape, const Point& point,
                                                         int clicks, bool shift, bool option, bool command,
                                                         bool stillDown, bool& handled) override
    {
        return TrackBioShapeObject(page, shape, point, clicks, shift, option, command, stillDown, handled);
    }
    void SetBioShapeParameter(ZVBioShapeBase& shape, std::size_t index, double value) override
    {
        if (auto* own = dynamic_cast<BioShapeObject*>(&shape); own && index < own->Params().size()) {
            own->Params()[index].Set(value);
            own->Invalidate();
        }
    }
    void SetBioShapeLines(ZVBioShapeBase& shape, bool dashed, bool bold) override
    {
        if (auto* own = dynamic_cast<BioShapeObject*>(&shape)) {
            UndoDisabler quiet(own);
            own->SetDashed(dashed);
            own->SetBold(bold);
        }
    }
    std::vector<ZVObject*> BioShapeStyleCurves(ZVBioShapeBase& shape, const std::vector<std::size_t>& groups) override
    {
        auto* own = dynamic_cast<BioShapeObject*>(&shape);
        return own ? own->StyleCurvesToRead(groups) : std::vector<ZVObject*>();
    }
    std::unique_ptr<ZVTLCPlate> MakeTLCPlate(Page* page) override { return NewTLCPlate(page); }
    std::unique_ptr<ZVGEPPlate> MakeGEPPlate(Page* page) override { return NewGEPPlate(page); }
    void RemoveLaneLabel(ZVGEPPlate& plate, ZVText& label) override
    {
        if (auto* gel = dynamic_cast<ZVGEPPlateObject*>(&plate))
            gel->RemoveLaneLabel(label);
    }
    std::shared_ptr<TrackingHandlerBase> TrackTLCPlate(Page* page, ZVTLCPlate* plate, const Point& point, int clicks,
                                                       bool shift, bool option, bool command, bool stillDown,
                                                       bool& handled) override
    {
        return TrackTLCPlateObject(page, plate, point, clicks, shift, option, command, stillDown, handled);
    }
    std::shared_ptr<TrackingHandlerBase> TrackGEPPlate(Page* page, ZVGEPPlate* plate, const Point& point, int clicks,
                                                       bool shift, bool option, bool command, bool stillDown,
                                                       bool& handled) override
    {
        return TrackGEPPlateObject(page, plate, point, clicks, shift, option, command, stillDown, handled);
    }
    std::shared_ptr<TrackingHandlerBase> TrackBandMarker(Page* page, BandMarker* marker, const Point& point, int, bool,
                                                         bool option, bool, bool, bool& handled) override
    {
        return TrackBandMarkerObject(page, marker, point, option, handled);
    }
    void SetPlateCorners(ZVPlateBase& plate, const Point& tl, const Point& tr, const Point& br,
                         const Point& bl) override
    {
        if (auto* core = dynamic_cast<PlateCore*>(&plate))
            core->SetCorners(tl, tr, br, bl);
    }

    // ---- plasmid maps ----
    std::unique_ptr<ZVPlasmidMap> MakePlasmidMap(Page* page) override { return NewPlasmidMap(page); }
    std::unique_ptr<ZVSequence> MakeSequence(Page* page) override
    {
        return std::make_unique<ZVTextObjectOf<ZVSequence>>(page);
    }
    // Plate items keep no picture of their own yet: the command says so instead of failing.
    void LoadCustomPictFromFile(Page&, CwFile&, const std::vector<PlateItemBase*>&) override
    {
        throw NotBuilt("a custom picture for plate spots and bands");
    }
    std::shared_ptr<TrackingHandlerBase> TrackPlasmidMap(Page* page, ZVPlasmidMap* map, const Point& point, int clicks,
                                                         bool shift, bool option, bool command, bool stillDown,
                                                         bool& handled) override
    {
        return TrackPlasmidMapObject(page, map, point, clicks, shift, option, command, stillDown, handled);
    }
    std::shared_ptr<TrackingHandlerBase> TrackPlasmidMarker(Page* page, ZVPlasmidMarker* marker, const Point& point,
                                                            bool option) override
    {
        return TrackPlasmidMarkerObject(page, marker, point, option);
    }
    std::shared_ptr<TrackingHandlerBase> TrackPlasmidRegion(Page* page, ZVPlasmidRegion* region,
                                                            const Point& point) override
    {
        return TrackPlasmidRegionObject(page, region, point);
    }

    // ---- generic shapes ----
    std::shared_ptr<TrackingHandlerBase> TrackGenericShape(Page* page, const Point& point, int, bool, bool, bool,
                                                           bool stillDown) override
    {
        return TrackGenericShapeTool(page, point, stillDown);
    }

    // ---- biopolymer sequences ----
    std::shared_ptr<TrackingHandlerBase> TrackSequence(Page* page, ZVAtom* atom, const Point& point, int clicks,
                                                       bool shift, bool option, bool command, bool stillDown,
                                                       bool& handled) override
    {
        return TrackSequenceClick(page, atom, point, clicks, shift, option, command, stillDown, handled);
    }
    SequenceHandler* MakeSequenceHandler(Document* document) override { return new SequenceEditor(document); }
    void UpdateBiopolymerResidueLabel(SequenceHandler& handler, ZVAtom& residue, char ch) override
    {
        if (auto* editor = dynamic_cast<SequenceEditor*>(&handler))
            editor->UpdateBiopolymerResidueLabel(&residue, ch);
    }
    short SequenceDoHotKey(SequenceHandler& handler, char ch) override { return Editor(handler).DoHotKey(ch); }
    short CleanUpActiveSequence(SequenceHandler& handler, bool keepInView) override
    {
        return Editor(handler).CleanUp(keepInView);
    }
    qk::RectTemplate<double> GetActiveSequenceBounds(const SequenceHandler& handler) override
    {
        return Editor(const_cast<SequenceHandler&>(handler)).GetBounds();
    }
    bool IsAminoAcidNameChangeable(const SequenceHandler& handler, const ZVAtom& atom) override
    {
        return Editor(const_cast<SequenceHandler&>(handler)).IsAminoAcidNameChangeable(&atom);
    }
    void SwitchAminoAcidType(const ZvSelection& selection) override { ::SwitchAminoAcidType(selection); }
    void SwitchAminoAcidStereo(const ZvSelection& selection) override { ::SwitchAminoAcidStereo(selection); }
    void SelectSequenceBackbone(SequenceHandler& handler, const ZvSelection& selection) override
    {
        Editor(handler).SelectSequenceBackbone(selection);
    }
    void MergeResidue(SequenceHandler& handler, const ZvSelection& selection) override
    {
        Editor(handler).MergeResidue(selection);
    }

private:
    // Every handler this program makes is a sequence editor.
    static SequenceEditor& Editor(SequenceHandler& handler) { return dynamic_cast<SequenceEditor&>(handler); }
};

}  // namespace

void InstallBioObjectServices() { ZvServices::BioObjects().Install(std::make_shared<BioObjectServices>()); }
