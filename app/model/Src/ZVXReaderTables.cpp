// Tables and cell borders from the exchange tree. Each cell is a page of its own, read like any
// page; the grid lines are rebuilt from the cells' rectangles.

#include "ZVXReader.h"

#include "BorderLineType.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVTable.h"

#include "ZVXBorder.h"
#include "ZVXPage.h"
#include "ZVXTable.h"

#include <set>
#include <stdexcept>

namespace {

constexpr double kUnitsPerFixed = 20.0 / 65536.0;
// A grid whose cells the file does not hold is padded with empty cells; a grid that would need
// far more of them than the file holds is not a table.
constexpr std::size_t kMostPaddedCells = 4096;

}  // namespace

ZVObject* ZVXReader::BuildZVTable(const ZVXTable* tree, Page* page, bool placed)
{
    ZVTable* table = page->MakeZVTable(tree->GetID());
    if (!table)
        return nullptr;
    Document* document = page->GetDocument();
    SetColor(tree, table);

    std::vector<const ZVXPage*> cells;
    for (const auto& [tag, child] : tree->Children())
        if (const auto* cell = dynamic_cast<const ZVXPage*>(child))
            cells.push_back(cell);
    if (!cells.empty()) {
        table->ClearPages();
        table->SetEdges({0, 1}, {0});
        // The cells are read as pages of their own: what the outer read gathers stays as it was.
        const ZVObjectSet<ZVObject*> newObjects = document->NewObjects();
        const std::map<std::int32_t, ZVObject*> savedZOrder = zOrder;
        const std::vector<ZVColor> palette = document->DocumentColors();
        const std::vector<ZVGroupLikeThing*> savedGroups = groupStack;
        const auto restore = [&] {
            document->NewObjects() = newObjects;
            zOrder = savedZOrder;
            document->DocumentColors() = palette;
            groupStack = savedGroups;
        };
        try {
            for (const ZVXPage* tree_cell : cells) {
                auto* cell = new Page(document, table);
                table->AppendCellPage(cell);
                if (tree_cell->BoundingBox.present) {
                    const ZVXRectangle& box = tree_cell->BoundingBox.value;
                    cell->SetInternRect({box.top * kUnitsPerFixed, box.left * kUnitsPerFixed,
                                         box.bottom * kUnitsPerFixed, box.right * kUnitsPerFixed});
                }
                if (const DocScale* outer = page->GetScale(); outer && cell->GetScale() && cell->GetScale()->scale) {
                    DocScale& inner = *cell->GetScale();
                    const double r = outer->scale / inner.scale;
                    inner.documentOrigin.x *= r;
                    inner.documentOrigin.y *= r;
                    inner.documentOrigin.z *= r;
                    inner.scale = outer->scale;
                }
                BuildZVPage(tree_cell, cell, false, false);
            }
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }

    std::set<double> ys;
    std::set<double> xs;
    for (const Page* cell : table->GetCellPages()) {
        if (!cell)
            continue;
        const qk::RectTemplate<double> r = cell->GetPageInternRectInContainingCoords();
        ys.insert(r.top);
        ys.insert(r.bottom);
        xs.insert(r.left);
        xs.insert(r.right);
    }
    if (ys.empty() || xs.empty()) {
        ys = {0, 1, 2};
        xs = {0, 1, 2};
    }
    const double ymin = *ys.begin();
    const double xmin = *xs.begin();
    std::vector<double> rows;
    std::vector<double> columns;
    for (const double y : ys)
        rows.push_back(y - ymin);
    for (const double x : xs)
        columns.push_back(x - xmin);
    if (rows.size() < 2)
        rows.push_back(rows.back() + 1);
    if (columns.size() < 2)
        columns.push_back(columns.back() + 1);
    const std::size_t needed = (rows.size() - 1) * (columns.size() - 1);
    if (needed > table->GetCellPages().size() + kMostPaddedCells)
        throw std::runtime_error("The cells of a table do not form a grid.");
    table->SetEdges(std::move(columns), std::move(rows));
    table->SetPos(ApplyMatrix({xmin, ymin, 0}, placed, false));
    while (table->GetCellPages().size() < needed)
        table->AppendCellPage(new Page(document, table));
    table->UpdatePageBoundingBoxes();
    if (tree->zOrder.present)
        NoteZOrder(tree->zOrder.value, table);
    BuildZVTags(tree, table, page, placed);
    table->ReadZVX(tree, *fonts);
    return table;
}

void ZVXReader::BuildBorder(const ZVXBorder* tree, Page* page)
{
    BorderLineType line(page);
    if (tree->color.present)
        line.color = TranslateColor(static_cast<std::uint16_t>(tree->color.value));
    if (tree->alpha.present)
        line.color.alpha = tree->alpha.value;
    line.status = (static_cast<int>(tree->LineType) & 1) != 0 ? 0 : 1;
    line.width = tree->LineWidth.value * kUnitsPerFixed;
    const int side = static_cast<int>(tree->Side);
    if (side >= 1 && side <= 4)
        *page->BorderLines()[static_cast<std::size_t>(side - 1)] = line;
}
