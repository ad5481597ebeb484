/*
 * Answers the program's bio object service by passing calls on to the shape, plate, plasmid and
 * sequence code. Where a call arrives with a base class, it is narrowed to the concrete class
 * first: shape and plate calls quietly do nothing on another class, while most sequence calls go
 * through Editor, which throws. InstallBioObjectServices puts one shared instance in place.
 * LoadCustomPictFromFile does the only longer job: it opens a file in a hidden document, turns the
 * content into one picture and gives each plate item its own copy.
 */
#include "BioObjectServices.h"

#include "AppGlobals.h"
#include "BandMarker.h"
#include "BioShapeTracking.h"
#include "BioShapes.h"
#include "CwAlert.h"
#include "CwDocument.h"
#include "CwFile.h"
#include "CwPict.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "ErrorReporting.h"
#include "GenericShapes.h"
#include "OpenFile.h"
#include "Page.h"
#include "ScrapDataList.h"
#include "ZVPictDesc.h"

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
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvShellService.h"

#include <optional>

namespace {

class BioObjectServices : public ZvBioObjectService {
public:
    // The shape class is ignored; the kind alone decides what is made.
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
    // A shape of another class or an index past the end is ignored: with four parameters, index 4
    // changes nothing. The shape is invalidated so that what was derived from the old value is
    // rebuilt.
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
            // Neither flag change is recorded for undo; the guard lasts to the end of this block.
            UndoDisabler quiet(own);
            own->SetDashed(dashed);
            own->SetBold(bold);
        }
    }
    // Gives an empty list for a shape that is not a BioShapeObject.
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
    // Only the point and the option key matter for a marker; clicks, shift, command and stillDown
    // are dropped.
    std::shared_ptr<TrackingHandlerBase> TrackBandMarker(Page* page, BandMarker* marker, const Point& point, int, bool,
                                                         bool option, bool, bool, bool& handled) override
    {
        return TrackBandMarkerObject(page, marker, point, option, handled);
    }
    // The corners go round the plate from top left to top right, bottom right and bottom left, and
    // SetCorners takes them in the same order.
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
    // The leading :: picks the free function defined below. Without it the name would find this
    // member again and the call would never end.
    void LoadCustomPictFromFile(Page& page, CwFile& file, const std::vector<PlateItemBase*>& items) override
    {
        ::LoadCustomPictFromFile(page, file, items);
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
    // Returns a bare new object that nothing here keeps or deletes, so its lifetime is up to the
    // caller.
    SequenceHandler* MakeSequenceHandler(Document* document) override { return new SequenceEditor(document); }
    // Tests the cast itself and ignores a handler of another class, unlike the calls that go
    // through Editor.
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
        // Editor takes and returns a mutable reference, so the const is cast away just to reach
        // the query.
        return Editor(const_cast<SequenceHandler&>(handler)).GetBounds();
    }
    bool IsAminoAcidNameChangeable(const SequenceHandler& handler, const ZVAtom& atom) override
    {
        return Editor(const_cast<SequenceHandler&>(handler)).IsAminoAcidNameChangeable(&atom);
    }
    // As with the picture loader, :: reaches the free functions of the same names instead of
    // calling these members again.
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

// Gives every item in the list a copy of the picture made from the file. If the file can't be
// opened or yields no picture, the items keep what they had. An exception from the opening or
// conversion is passed on after the hidden document has been closed.
void LoadCustomPictFromFile(Page& page, CwFile& file, const std::vector<PlateItemBase*>& items)
{
    // Opened the way a script opens a file, and kept off the recent files. Alerts are silent while
    // a script's event is handled, so the failure is reported after the quiet ends.
    struct Quiet {
        Quiet()
        {
            // Counted up and down rather than set, so an event that is already being handled still
            // counts as such after this ends.
            ++gInHighLevelEvent;
            ZvServices::Shell()->SetMRUDisabled(true);
        }
        ~Quiet()
        {
            ZvServices::Shell()->SetMRUDisabled(false);
            --gInHighLevelEvent;
        }
    };
    // Held in an optional so that it can be ended by hand before the error report, while an
    // exception still ends it through the destructor.
    std::optional<Quiet> quiet(std::in_place);

    DocSettings settings;
    GetSettingsFrom(page.GetDocument(), &settings);
    // Stays null if no window could be made, hence the tests before each use and each close.
    Document* scratch = nullptr;
    std::int16_t status = NewDocWindow(&scratch, nullptr, kInvisibleDocumentKind, kDocViewHidden, settings, 0);
    std::unique_ptr<ZVPictDesc> model;
    try {
        // Each step runs only if the one before it returned 0, so status ends up holding the first
        // failure.
        if (status == 0)
            status = ZVOpenFile(scratch, &file, false, file.type);
        const Page* opened = status == 0 && scratch ? scratch->GetMainPage() : nullptr;
        if (opened) {
            const auto& objects = opened->GetObjects();
            // A page that holds a single picture and nothing else lends that picture as it is.
            // Anything else, an empty page included, goes through MakePICT, which builds one
            // picture from the whole document.
            const auto* only = objects.size() == 1 ? dynamic_cast<const ZVPictDesc*>(*objects.begin()) : nullptr;
            std::unique_ptr<CwPict> picture;
            if (only && only->GetPicture()) {
                // Copied, because the original belongs to the hidden document, which is closed
                // before this function ends.
                picture = std::make_unique<CwPict>(*only->GetPicture());
            } else if (const ZvAllObjects* all = scratch->AllObjects()) {
                ZvScrapDataList list;
                status = ZvServices::FileTypes()->MakePICT(*all, picture, list, false, 0, false);
            }
            if (status == 0 && picture) {
                // Made for the target page, not for the hidden one. It serves only as the pattern
                // for the copies below and is freed on return.
                model = std::make_unique<ZVPictDesc>(&page);
                model->SetPicture(std::move(picture));
            }
        }
    } catch (...) {
        // The hidden window has no other owner, so it must be closed here before the exception
        // goes on.
        if (scratch)
            CloseDocWindow(scratch);
        throw;
    }
    if (model) {
        for (PlateItemBase* face : items) {
            // Each item gets a separate copy, so no two items share one picture object.
            face->SetCustomPict(new ZVPictDesc(*model));
            const auto* item = dynamic_cast<const PlateItem*>(face);
            PlateCore* plate = item ? item->GetPlate() : nullptr;
            // An item that is not a PlateItem, or that has no plate, still gets its picture; there
            // is just no plate to update.
            if (!plate)
                continue;
            // The new picture can change how far the plate reaches, and a selection on the plate
            // has to follow.
            plate->Plate().ModifiedBounds();
            if (plate->Plate().IsAnythingLassoed())
                page.ModifiedLasso();
        }
    }
    // By now the picture is held by the copies, so nothing refers to the hidden document any more.
    if (scratch)
        CloseDocWindow(scratch);
    quiet.reset();
    ErrCheck(kStopAlert, status, nullptr);
}

// The class above is local to this file, so this is the only way it becomes reachable; it has to
// run before the service is used.
void InstallBioObjectServices() { ZvServices::BioObjects().Install(std::make_shared<BioObjectServices>()); }
