// Stoichiometry grids from the exchange tree: the reactions subsystem builds the grid with its
// columns and cells; the reader files it on the page and gives it what every object reads.

#include "ZVXReader.h"

#include "Page.h"
#include "ZVStoichiometryGrid.h"
#include "ZVXStoichiometryGrid.h"
#include "ZvReactionService.h"
#include "ZvServices.h"

#include <algorithm>

ZVObject* ZVXReader::BuildZVStoichiometryGrid(const ZVXStoichiometryGrid* tree, Page* page, bool placed)
{
    std::unique_ptr<ZVStoichiometryGrid> made = ZvServices::Reactions()->ReadStoichiometryGrid(page, *tree, *fonts);
    if (!made)
        return nullptr;
    ZVStoichiometryGrid* grid = made.get();
    std::vector<ZVStoichiometryGrid*>& grids = page->StoichiometryGrids();
    grids.push_back(grid);
    try {
        page->AddObject(grid, tree->GetID());
    } catch (...) {
        grids.erase(std::find(grids.begin(), grids.end(), grid));
        throw;
    }
    made.release();
    grid->SetPos(ApplyMatrix(grid->GetPos(), placed, false));
    BuildZVTags(tree, grid, page, placed);
    grid->ReadZVX(tree, *fonts);
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, grid);
    SetColor(tree, grid);
    return grid;
}
