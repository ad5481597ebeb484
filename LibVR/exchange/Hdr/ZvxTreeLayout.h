#pragma once
// The 2D layout of an exchange tree drawn without coordinates (read from SMILES or InChI), for
// the writers of formats that keep configurations only in a drawing: the tree's structure is
// laid out by the layout library, which draws the wedges and double-bond geometry that say its
// configurations, and a copy of the tree receives the positions and marks.

#include <memory>

class ZVXDocument;

// A copy of the tree with 2D positions and stereo marks; null when its first page is a
// reaction or the layout failed.
std::unique_ptr<ZVXDocument> ZvxLaidOutTree(const ZVXDocument& tree);

// Fills the MDL writers' layout slot with ZvxLaidOutTree.
void vrInstallTreeLayout();
