#pragma once
// The stoichiometry grid's commands (make a grid for a selected one-step reaction; hide a row or a
// column, show all, make a reactant limiting, select a column's structure), their enable tests,
// the mouse handling of a grid (a click edits a cell, a double click with the selection tool
// selects the grid, a drag on a column's right edge resizes the column), and the part of the
// reactions slot that the grid fills.

#include "CommandStash.h"
#include "RxnMapServices.h"
#include "ToolTrackersB.h"
#include "UndoCommand.h"
#include "ZvReactionService.h"

#include "qkPointTemplate.h"

#include <memory>

class Page;
class ZVStoichiometryGrid;
class ZVStoichiometryGridObject;
class ZvSelection;

EnableStatus EnableIfAStoichiometryGridSelected(EnableVisitor* visitor);
EnableStatus EnableIfASingleStepReactionSelected(EnableVisitor* visitor);
EnableStatus EnableIfAStoichiometryItemSelected(EnableVisitor* visitor);
EnableStatus EnableIfStoiciometryGridBasisEnableable(EnableVisitor* visitor);
EnableStatus EnableIfStoichiometryGridSetLimitingEnableable(EnableVisitor* visitor);

void CreateStoichiometryGrid(const ZvSelection& selection);
// Commands 1536 to 1540 on the single grid lassoed on the selection's page.
void ContextStoichiometryGridMenu(const ZvSelection& selection, CommandNumber command);

// Registers the six commands (at start-up, once).
void RegisterStoichiometryGridCommands();

// Drags a column's right edge with undo off; the whole drag is one undo step at the end, of the
// width the column really gained (moves are truncated to whole units, and the width is bounded).
class StoichiometryGridTracker : public OneObjectTrackingHandler, public UndoDisabler {
public:
    StoichiometryGridTracker(ZVStoichiometryGrid* grid, const qk::PointTemplate3D<double>& point);
    ~StoichiometryGridTracker() override;
    std::int16_t FinishTracking() override;
    void PrepareTracking() override { }
    void OnMouseMove() override;

private:
    // The dragged column's width (0 without one).
    double Width() const;

    ZVStoichiometryGrid* m_grid;
    int m_code;
    double m_startWidth;
    bool m_undoOn = false;
};

TrackerHandle TrackStoichiometryGridObject(Page* page, ZVStoichiometryGrid* grid,
                                           const qk::PointTemplate3D<double>& point, int clicks, bool shift,
                                           bool option, bool command, bool drag, bool& handled);

// The grid's members of the reactions slot; the slot's provider derives from it.
// Builds on the page atom maps' members, so that one reactions provider serves both.
class StoichiometryGridServices : public RxnMapServices {
public:
    std::unique_ptr<ZVStoichiometryGrid> MakeStoichiometryGrid(Page* page) override;
    void OnTabEntered(ZVStoichiometryGrid& grid, int direction, int cell) override;
    void OnGridChemistryChange(ZVStoichiometryGrid& grid, ZVObject* object) override;
    void OnGridObjectTagChange(ZVStoichiometryGrid& grid, int entry, bool changed) override;
    std::shared_ptr<TrackingHandlerBase> TrackStoichiometryGrid(Page* page, ZVStoichiometryGrid* grid,
                                                                const qk::PointTemplate3D<double>& point, int clicks,
                                                                bool shift, bool option, bool command, bool drag,
                                                                bool& handled) override;
    std::unique_ptr<ZVStoichiometryGrid> ReadStoichiometryGrid(Page* page, const ZVXStoichiometryGrid& node,
                                                               FontConversionTable& fonts) override;
};
