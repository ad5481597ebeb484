// What the sources of the MDL connection-table builder share.
#pragma once

#include <cstdint>
#include <vector>

#include "ffMDL.h"

class ZVXDocument;
class ZVXNode;
class ZVXObject;

namespace mdlwrite {

// The document at the root of the object's tree, or null.
const ZVXDocument* DocumentOf(const ZVXObject* object);
// The node's 3D position when it has one (has3D), else its 2D one (z untouched); false for
// neither.
bool NodePosition(const ZVXNode* node, double& x, double& y, double& z, bool& has3D);
// The node's x: of its 3D position when it has one, else of its 2D one.
double NodeX(const ZVXNode* node);
// The objects of the tag below the container, looking through groups, in order.
std::vector<const ZVXObject*> ChildrenOfType(const ZVXObject* container, std::uint16_t tag);
// The next free R-group number, after every named group's and every one in the list, with the
// list grown so that position holds a record of that number (position 0 stays empty).
int NewRGroupNumber(const MDLIdNumbers& altGroupNumbers, std::vector<MDLConnTabRGroup>& rgroups);
// The brackets, 3D features and data S-groups of a page.
void ReadPageExtras(MDLMolFile& table, const ZVXObject* page, MDLIdNumbers& bondNumbers);

}  // namespace mdlwrite
