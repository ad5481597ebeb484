#pragma once
// The glob store: units laid out once in a local frame (designed ring systems, kept pieces)
// with, per atom, local coordinates and CFS, copied onto the drawing as wholes. The store's
// members beyond its housekeeping come with the glob stage (sdg_layDownGlob.cpp).

#include "vrAngle.h"
#include "vrPoint2D.h"
#include "vrSet.h"

#include <vector>

class SDG;

struct GlobPacket {
    std::vector<vrSector> m_sectors;  // local CFS per glob atom, ascending atom order
    std::vector<vrPoint2D> m_points;  // local coordinates, same order
    vrSet m_bsBonds;
    vrSet m_asAtoms;
};

class GlobOrganizer {
public:
    virtual ~GlobOrganizer() = default;

    // Appends a glob of the atoms and bonds with their local data.
    void Store(const vrSet& atoms, const vrSet& bonds, bool keepScale);
    // The first glob holding the bond, -1 when none.
    int GetGlobIndex(int bond) const;
    // Loads the local data of the bond's glob into the layout state; its bond set.
    const vrSet* Retrieve(int bond);
    // The same for a glob whose index is known (0 or more).
    const vrSet* RetrieveAt(int g);
    void Dump() const;
    // Removes every packet and empties both sets.
    void Free();

    vrSet m_asGlobAtoms;
    vrSet m_bsGlobBonds;
    SDG* m_sdg = nullptr;
    std::vector<GlobPacket> m_packets;
    int m_iCurrent = -1;
};
