/*
 * Sizes the shared stereo analysis by the molecule's atom and bond counts.
 */
#include "vrStereo.h"

#include "vrMolecule.h"

vrStereo::vrStereo(const vrMolecule& mol) : vrCommonStereoAnalysis_Interface(mol.GetNA(), mol.GetNB()), m_mol(&mol)
{
}
