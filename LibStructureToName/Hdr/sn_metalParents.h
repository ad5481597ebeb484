#pragma once
// A lone metal atom as the parent of a substitutive name: its ligands are cited as prefixes
// ("hexaaminocobalt", "pentaamino(chloro)cobalt").

class vrMolecule;

// The atom is the molecule's one metal, outside every ring, uncharged and bound by single bonds
// only, none of them to carbon (a metal on carbon is an organometallic compound).
bool SNIsLoneMetalParent(const vrMolecule& mol, int metal);
// The atom is an NH2 group whose one neighbour is such a metal: an amino prefix of the metal.
bool SNIsAminoOnLoneMetal(const vrMolecule& mol, int nitrogen);

// A ring nitrogen with a fourth bond and charge +1: the cationic centre of a ring ("pyridin-1-ium").
bool SNIsRingCationNitrogen(const vrMolecule& mol, int atom);
// Such a nitrogen in a ring block of one ring, whose substituent prefix cites the charge.
bool SNIsMonocycleCationNitrogen(const vrMolecule& mol, int atom);
