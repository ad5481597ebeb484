#pragma once
// vrTautomericRegion: one tautomeric region of a molecule, a part of the structure over which
// hydrogens or charges move by changing bond orders: the bonds whose order changes, the end
// points between which something moves, and the counts the finishing step of the analysis
// fills in. Symmetry, the canonical code and hydrogen counting read these members directly.

#include "vrSet.h"

#include <string>
#include <vector>

class vrTautomericRegion {
public:
    vrTautomericRegion() = default;
    // A copy with every member of the six atom sets moved up by atomOffset and every member of
    // the bond set by bondOffset (for a molecule appended behind another).
    vrTautomericRegion(const vrTautomericRegion& other, int atomOffset, int bondOffset);
    vrTautomericRegion(const vrTautomericRegion& other) = default;
    vrTautomericRegion& operator=(const vrTautomericRegion& other) = default;

    // Bond and end-point sets, then counts, first difference decides; the centres, migrating
    // hydrogens and acceptors take no part.
    bool operator<(const vrTautomericRegion& other) const;
    // "[Db,Sb,Mig(,Chg)/Bd,EndPt]=[Db,Sb,Mig(,Chg)/Bd,EndPt] Deloc bds = ...; Endpts= ..."
    std::string MakeText() const;
    // The text on vrOut; verbose adds the atom sets, indented by 3.
    void Dump(bool verbose) const;

    vrSet m_bsDelocalized;  // bonds whose order changes
    vrSet m_asFocal;  // end points
    vrSet m_asFocalH;  // end points of hydrogen shifts
    vrSet m_asFocalCharge;  // end points of charge shifts
    vrSet m_asNonHyflips;  // path atoms that are not end points
    vrSet m_asHaveMigratingHydrogen;  // end points with a hydrogen able to move (finished regions)
    vrSet m_asAcceptor;  // end points able to take a hydrogen or charge (finished regions)
    int m_nMig = 0;  // end points with a migrating hydrogen
    int m_nChg = 0;  // net charge of the charge-shift end points
    int m_nSb = 0;  // single or dative bonds among m_bsDelocalized
    int m_nDb = 0;  // extra bond orders among m_bsDelocalized
};

// "There are N tautomeric regions:", then each region's dump in region order (the vector is
// left as it is).
void DumpTautomericRegions(const std::vector<vrTautomericRegion>& regions, bool verbose);
// The region order on pointers, for sorting.
bool TrSorter(const vrTautomericRegion* a, const vrTautomericRegion* b);
