// Stereo lists, tautomeric information and coordinates of a fragment record.
// Until their encoders are written, each list present under the criteria and version is
// written as having no entries.

#include "vrSerializedCTWriter.h"

#include "vrMolecule.h"

void cSerCtiOut::MI_WriteStereoTautomersAndCoordinates(const FromFragment& fragment, const vrPathThroughStructure&,
                                                       const vrSet&, vrStreamPacker& packer)
{
    const unsigned short version = GetVersion();
    const int na = fragment.atoms.Count();
    const int nb = fragment.bonds.Count();
    const bool noTetrahedral = (m_criteria & 0x10u) || na <= 3;
    if (!(version > 14 && noTetrahedral))
        packer._Boolean(false);
    const bool noDoubleBonds = (m_criteria & 0x400u) || nb < 3;
    if (!(version >= 15 && noDoubleBonds))
        packer._Boolean(false);
    if (version > 22 && (m_criteria & 0x10000u))
        packer._Boolean(false);
    if (!m_canonical)
        packer._Boolean(false);
}

void cSerCtiOut::MI_ClearTautomericChargesAndRadicals(const FromFragment&)
{
}
