#pragma once
// A mouse-down in a document window becomes the tracker of the current tool and of the object
// under the mouse: TrackWindow chooses it, and every tracker-starting function below takes the
// page, the clicked object or none, the click point in document units, the click count (0 single,
// 1 double, 2 or more), shift, option, command and whether the button is still down; most also
// take a handled flag, set when the click was consumed without a tracker. An empty handle means
// there is nothing to track. Main thread only.

#include "TrackingHandler.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <memory>

class BandMarker;
class Document;
class ICwScrollbar;
class Page;
class Ter;
class ZVAltGroup;
class ZVArrow;
class ZVAtom;
class ZVBioShapeBase;
class ZVBond;
class ZVBracket;
class ZVGEPPlate;
class ZVGraphic;
class ZVObject;
class ZVObjectTag;
class ZVPlasmidMap;
class ZVPlasmidMarker;
class ZVPlasmidRegion;
class ZVSpectrum;
class ZVSpline;
class ZVStoichiometryGrid;
class ZVSymbol;
class ZVTable;
class ZVText;
class ZVTLCPlate;

using TrackerHandle = std::shared_ptr<TrackingHandlerBase>;
using TrackPoint = qk::PointTemplate3D<double>;
using WindowPoint = qk::PointTemplate3D<long>;

// ---- the dispatch ----

TrackerHandle TrackWindow(Document& document, const WindowPoint& where, int clicks, bool shift, bool option,
                          bool command, bool stillDown);
// The tracker for a clicked object, by its class.
TrackerHandle TrackObject(Page* page, ZVObject* object, const TrackPoint& point, int clicks, bool shift, bool option,
                          bool command, bool stillDown, bool& handled);
// A click on the text being edited in the page: selects in it (or resizes its frame).
TrackerHandle TrackTitle(Page* page, const WindowPoint& where, int clicks, bool shift, bool option, bool command,
                         bool stillDown, bool& handled);
// The page that owns the click (a table cell's page included) and the point in its coordinates.
Page* GetPageForTracking(Page* page, const WindowPoint& where, int clicks, bool shift, bool option, bool command,
                         bool stillDown, TrackPoint& point);
// One scroll-bar step of the document view.
void DoScroll(Document& document, ICwScrollbar* bar, std::int16_t delta);

// Follows a drag inside the edited text: the highlight grows from the click (by words after a
// double click); shift extends from the caret.
class TerSelectionTracker : public TrackingHandler {
public:
    TerSelectionTracker(Page* page, const Point& start, Ter& editor, int clicks, bool extend);
    void OnMouseMove() override;
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;
    std::int16_t FinishTracking() override;

private:
    Ter& m_editor;
    int m_clicks;
    bool m_extend;
};

// ---- the structure tools of this layer ----

TrackerHandle TrackBond(Page* page, ZVAtom* atom, ZVBond* bond, const TrackPoint& point, int clicks, bool shift,
                        bool option, bool command, bool stillDown, bool newAtom, bool& handled);
TrackerHandle TrackShiftBond(Page* page, ZVBond* bond, const TrackPoint& point, int clicks);
TrackerHandle TrackChain(ZVAtom* atom, const TrackPoint& point, bool newAtom);
TrackerHandle TrackEraser(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                          bool stillDown);
TrackerHandle TrackXHair(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                         bool stillDown);
TrackerHandle TrackObjectTag(Page* page, ZVObjectTag* tag, const TrackPoint& point, int clicks, bool shift, bool option,
                             bool command, bool stillDown, bool& handled);

// ---- trackers of the other tools ----

TrackerHandle TrackAtom(Page* page, ZVAtom* atom, ZVBond* bond, const TrackPoint& point, int clicks, bool shift,
                        bool option, bool command, bool stillDown, bool newAtom, bool& handled);
TrackerHandle TrackSequence(Page* page, ZVAtom* atom, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool flag, bool& handled);
TrackerHandle TrackLasso(Page* page, const WindowPoint& where, int clicks, bool shift, bool option, bool command,
                         bool stillDown, bool copyDrag);
TrackerHandle TrackArrow(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool& handled);
TrackerHandle TrackElectronPushArrow(Page* page, ZVArrow* arrow, const TrackPoint& point, int clicks, bool shift,
                                     bool option, bool command, bool stillDown);
TrackerHandle TrackSymbol(Page* page, ZVSymbol* symbol, const TrackPoint& point, int clicks, bool shift, bool option,
                          bool command, bool stillDown, bool& handled);
TrackerHandle TrackSpline(Page* page, ZVSpline* spline, const TrackPoint& point, int clicks, bool shift, bool option,
                          bool command, bool stillDown, bool& handled);
TrackerHandle TrackText(Page* page, ZVText* text, const TrackPoint& point, int clicks, bool shift, bool option,
                        bool command, bool stillDown, bool& handled);
TrackerHandle TrackAltGroup(Page* page, ZVAltGroup* group, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool& handled);
TrackerHandle TrackTable(Page* page, ZVTable* table, const TrackPoint& point, int clicks, bool shift, bool option,
                         bool command, bool stillDown, bool& handled);
TrackerHandle TrackBracket(Page* page, ZVBracket* bracket, const TrackPoint& point, int clicks, bool shift, bool option,
                           bool command, bool stillDown, bool& handled);
TrackerHandle TrackGraphic(Page* page, ZVGraphic* graphic, const TrackPoint& point, int clicks, bool shift, bool option,
                           bool command, bool stillDown, bool& handled);
TrackerHandle TrackSketch(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                          bool stillDown, bool& handled);
TrackerHandle TrackGenericShape(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                                bool stillDown, bool& handled);
TrackerHandle TrackBioGraphic(Page* page, ZVBioShapeBase* shape, const TrackPoint& point, int clicks, bool shift,
                              bool option, bool command, bool stillDown, bool& handled);
TrackerHandle TrackPlasmidMap(Page* page, ZVPlasmidMap* map, const TrackPoint& point, int clicks, bool shift,
                              bool option, bool command, bool stillDown, bool& handled);
TrackerHandle TrackPlasmidMarker(Page* page, ZVPlasmidMarker* marker, const TrackPoint& point, int clicks, bool shift,
                                 bool option);
TrackerHandle TrackPlasmidRegion(Page* page, ZVPlasmidRegion* region, const TrackPoint& point);
TrackerHandle TrackTLCPlate(Page* page, ZVTLCPlate* plate, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool& handled);
TrackerHandle TrackGEPPlate(Page* page, ZVGEPPlate* plate, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown, bool& handled);
TrackerHandle TrackBandMarker(Page* page, BandMarker* marker, const TrackPoint& point, int clicks, bool shift,
                              bool option, bool command, bool stillDown, bool& handled);
TrackerHandle TrackSpectrum(Page* page, ZVSpectrum* spectrum, const TrackPoint& point, int clicks, bool shift,
                            bool option, bool command, bool stillDown, bool& handled);
TrackerHandle TrackStoichiometryGrid(Page* page, ZVStoichiometryGrid* grid, const TrackPoint& point, int clicks,
                                     bool shift, bool option, bool command, bool stillDown, bool& handled);
TrackerHandle TrackMassFrag(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                            bool stillDown);
TrackerHandle TrackMassSpec(Page* page, ZVObject* object, const TrackPoint& point, int clicks, bool shift, bool option,
                            bool command, bool stillDown);
TrackerHandle TrackFragmentationDissociative(Page* page, const TrackPoint& point, int clicks, bool shift, bool option,
                                             bool command, bool stillDown);
TrackerHandle TrackFragmentationRetrosynthetic(Page* page, const TrackPoint& point, int clicks, bool shift, bool option,
                                               bool command, bool stillDown);
// The caption-resize tracker of the edited text's frame handle.
TrackerHandle TrackCaptionResize(const WindowPoint& where, ZVText& text);
TrackerHandle TrackSplitter(Page* page, const TrackPoint& point, int clicks, bool shift, bool option, bool command,
                            bool stillDown);
