#pragma once
// The spiro centres of the fragment in hand: how each looked (local CFS and coordinates) in every
// glob that holds it, so that a glob laid down later can take the frame of one laid down before.

#include "vrAngle.h"
#include "vrObject.h"
#include "vrPoint2D.h"

#include <vector>

class SDG;

struct SpiroPacket {
    int m_aCentral = -1;
    std::vector<int> m_globs;  // globs holding the atom, in the order of storing
    std::vector<vrSector> m_globCfs;  // per glob: the atom's local CFS when stored
    std::vector<vrPoint2D> m_globXY;  // per glob: its local coordinates, scaled
};

class CSpiroList : public vrObject {
public:
    // One packet per atom; a further glob of the same atom is appended to its packet.
    void AddSpiro(int atom, int glob, double scale);
    // Puts the atom's frame from that glob back into the layout state; nothing unless the atom
    // is a spiro atom with a packet for the glob.
    void DownloadSpiro(int atom, int glob);
    void DownloadSpiro(int index, SpiroPacket* packet);
    void Dump() const;
    void Free() { m_packets.clear(); }

    std::vector<SpiroPacket> m_packets;
    SDG* m_sdg = nullptr;
};
