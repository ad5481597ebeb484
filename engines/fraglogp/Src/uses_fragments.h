#pragma once
#include "FlpDatabase.h"
#include "FlpFiles.h"
#include "FlpEngine.h"
#include "FlpScreen.h"
#include "FlpRefract.h"
#include "FlpExplain.h"
#include "FlpDriver.h"
#include "FlpFragments.h"
#include "FlpCorrections2.h"
// Routines of other parts of the engine that the fragment identification, the fragment values
// and the driver call.

#include "FlpMolecule.h"

#include <string>
#include <string_view>

namespace flp {


// Canonical numbering and unique SMILES.
void cangen_();
void zcanon_();
void zgenes_();
void bigone_(int& ok, int& changed, std::string& smiles);

// Missing-fragment estimation.
void fc_calc__(int ifrag, float& value, int report);
void fc_dump__();

// Structural corrections, in the order the driver calls them.
void oether_(int explain);
void carbon_(int explain);
void fusion_(int explain);
void cbrnch_(int explain);
void nfhydr_(int explain);
void nfbond_(int explain);
void mbonds_(int explain);
void cmbonds_(int explain);
void benzyl_(int explain);
void fbrnch_(int explain);
void elect_(int level, int explain);
void zwitti_(int explain);
void xinfrag_(int explain);
void ketone_biphenyl__(int explain);
void cyclopropyl_(int explain);

}  // namespace flp
