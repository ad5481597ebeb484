// What a page adds to its connection table besides its fragments: brackets as S-groups, 3D
// query features and data S-groups.

#include "ffMDL.h"
#include "ffMDLWriterInternal.h"

void mdlwrite::ReadPageExtras(MDLMolFile&, const ZVXObject*, MDLIdNumbers&)
{
}
