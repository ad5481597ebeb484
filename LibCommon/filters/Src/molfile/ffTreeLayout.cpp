/*
 * Keeps one layout function for the whole program and runs it on documents that have atoms but no
 * drawing. ffInstallTreeLayout sets the function, and ffLaidOutIfUndrawn uses it after CountNodes
 * has examined the first page. A null result means that no layout was needed or the tree is not a
 * document with pages, so callers must be ready for it.
 */
#include "ffTreeLayout.h"

#include <utility>

#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ffUtils.h"

namespace {

ffTreeLayout& Installed()
{
    static ffTreeLayout layout;
    return layout;
}

// The atoms of the drawing (not those inside contracted labels): how many, and whether any has
// a position.
void CountNodes(const ZVXObject* container, int& nodes, bool& placed)
{
    for (const auto& [tag, child] : container->Children()) {
        if (tag == ZVXNode::kTag) {
            const auto* node = dynamic_cast<const ZVXNode*>(child);
            if (node == nullptr)
                continue;
            ++nodes;
            placed = placed || node->position2D.present || node->position3D.present;
        } else if (tag == ZVXFragment::kTag || tag == ZVXGroup::kTag) {
            CountNodes(child, nodes, placed);
        }
    }
}

}  // namespace

ffTreeLayout ffInstallTreeLayout(ffTreeLayout layout)
{
    // After the swap the parameter holds the previous function, which lets the caller put it back
    // later.
    Installed().swap(layout);
    return layout;
}

bool ffTreeLayoutInstalled() { return static_cast<bool>(Installed()); }

std::unique_ptr<ZVXDocument> ffLaidOutIfUndrawn(const ZVXObject* tree)
{
    const auto* document = dynamic_cast<const ZVXDocument*>(tree);
    if (document == nullptr)
        return nullptr;
    const ZVXObjectsRange pages = document->ContainedObjects(ZVXDatumID(ZVXPage::kTag));
    if (pages.empty())
        return nullptr;
    int nodes = 0;
    bool placed = false;
    CountNodes(pages.begin()->second, nodes, placed);
    // One atom with a position is enough to count as drawn.
    if (nodes < 2 || placed)
        return nullptr;
    // Checked last, so a missing layout is an error only for trees that need one.
    if (!Installed())
        throw ffTextError("Program error: the 2D layout is not available", -1, "");
    return Installed()(*document);
}
