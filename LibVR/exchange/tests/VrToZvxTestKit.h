#pragma once
// What the exchange-writer tests share: small core molecules from atom and bond lists, the
// writer's document, its objects by kind, and the document through binary bytes and the reader.

#include "VrMoleculeToZvx.h"
#include "ZvxReaderTestKit.h"

#include "ZVXBond.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "vrMolecule.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zvxout {

struct AtomSpec {
    int element;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct BondSpec {
    int a;
    int b;
    int code = 1;
    int gstereo = 0;
};

// Atoms and bonds as listed; a directional drawn stereo has its narrow end at the first atom.
inline std::unique_ptr<vrMolecule> Molecule(const std::vector<AtomSpec>& atoms, const std::vector<BondSpec>& bonds)
{
    auto mol = std::make_unique<vrMolecule>();
    for (const AtomSpec& a : atoms)
        mol->AddAtom(vrMolecule::MakeAtom(a.element, a.x, a.y, a.z));
    for (const BondSpec& b : bonds) {
        const int k = mol->AddBond(vrMolecule::MakeBond(b.a, b.b, b.code));
        if (b.gstereo != 0)
            mol->GetBond(k)->SetGStereo(b.gstereo, b.a);
    }
    mol->Modified();
    return mol;
}

inline std::unique_ptr<ZVXDocument> Write(const vrMoleculeOrReaction& structure, unsigned flags = 0,
                                          vrZvxIdsPerMolecule* atomIds = nullptr,
                                          vrZvxIdsPerMolecule* bondIds = nullptr, const char* text = nullptr)
{
    std::unique_ptr<ZVXDocument> doc(VrMoleculeToZvx(structure, text, atomIds, bondIds, flags, true, nullptr, nullptr));
    if (!doc)
        throw std::runtime_error("the writer gave no document");
    return doc;
}

inline const ZVXPage& PageOf(const ZVXDocument& doc)
{
    const auto pages = doc.ContainedObjects(ZVXDatumID(ZVXPage::kTag));
    if (pages.size() != 1)
        throw std::runtime_error("the document has not one page");
    return dynamic_cast<const ZVXPage&>(*pages.begin()->second);
}

// Every object of the class below the object, depth first in id order of each level.
template <class T>
void Collect(const ZVXObject& object, std::vector<const T*>& out)
{
    std::vector<const ZVXObject*> children;
    for (const auto& [tag, child] : object.Children())
        children.push_back(child);
    std::sort(children.begin(), children.end(),
              [](const ZVXObject* a, const ZVXObject* b) { return a->GetID() < b->GetID(); });
    for (const ZVXObject* child : children) {
        if (const auto* t = dynamic_cast<const T*>(child))
            out.push_back(t);
        Collect(*child, out);
    }
}

template <class T>
std::vector<const T*> All(const ZVXObject& object)
{
    std::vector<const T*> out;
    Collect(object, out);
    return out;
}

// The plain texts of an object's direct text children.
inline std::vector<std::string> Texts(const ZVXObject& object)
{
    std::vector<std::string> texts;
    for (const auto& [tag, child] : object.ContainedObjects(kZVXObj_Text))
        texts.push_back(dynamic_cast<const ZVXText&>(*child).text.Text());
    return texts;
}

// Every id in the tree, the document's own first, in tree order.
inline void CollectIds(const ZVXObject& object, std::vector<std::int32_t>& ids)
{
    ids.push_back(object.GetID());
    for (const auto& [tag, child] : object.Children())
        CollectIds(*child, ids);
}

// The document written as binary bytes and read back, as a file would carry it.
inline std::unique_ptr<ZVXDocument> ThroughBytes(const ZVXDocument& doc)
{
    std::ostringstream out;
    ZVXostream sink(out);
    ZVXWriteDocToStorage(&doc, sink);
    std::istringstream in(out.str());
    ZVXistream source(in);
    return std::unique_ptr<ZVXDocument>(ZVXReadDocFromStorage(source, true));
}

// Positions taken off every node, and wedges off every bond (they mean nothing without
// positions), so that only the orderings can tell the stereo.
inline void DropPositions(ZVXObject& object)
{
    if (auto* node = dynamic_cast<ZVXNode*>(&object)) {
        node->position2D.present = false;
        node->position3D.present = false;
    }
    if (auto* bond = dynamic_cast<ZVXBond*>(&object))
        bond->Display = kZVXBondDisplay_Solid;
    for (const auto& [tag, child] : object.Children())
        DropPositions(*child);
}

}  // namespace zvxout
