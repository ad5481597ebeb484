#pragma once
// The MDL writers' one request to a higher layer: a structure drawn without coordinates (read
// from SMILES or InChI) gets a 2D layout, with the marks that keep its configurations, before
// it is written, since a molfile keeps configurations only in its drawing. The chemistry
// core's start-up installs the layout; writing such a structure without it fails with
// ffTextError.

#include <functional>
#include <memory>

class ZVXDocument;
class ZVXObject;

// A new document: the tree with 2D positions and stereo marks; null when it cannot be laid out.
using ffTreeLayout = std::function<std::unique_ptr<ZVXDocument>(const ZVXDocument& tree)>;

// Installs the layout (an empty one clears it) and returns the one it replaces.
ffTreeLayout ffInstallTreeLayout(ffTreeLayout layout);
bool ffTreeLayoutInstalled();

// The tree laid out when its first page holds two or more atoms and none has a position; null
// when it needs no layout or the layout gave none. Throws ffTextError when it needs one and
// none is installed.
std::unique_ptr<ZVXDocument> ffLaidOutIfUndrawn(const ZVXObject* tree);
