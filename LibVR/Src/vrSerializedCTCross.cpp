// Cross-fragment properties and the R-group table of the serialized connection table.
// Until their encoders are written, the lists are written as empty.

#include "vrSerializedCTWriter.h"

void cSerCtiOut::MI_Write_CrossFragmentProperties(vrStreamPacker& packer, const vrPathThroughStructure*,
                                                  const FromFragment*)
{
    m_geom3dAtoms.clear();
    m_varAttachAtoms.clear();
    m_delocAtoms.clear();
    packer._Boolean(false); // constraints
    if (GetVersion() > 30)
        packer._Boolean(false); // molecule properties
}

void cSerCtiOut::MI_WriteRGroupTable(vrStreamPacker&)
{
}
