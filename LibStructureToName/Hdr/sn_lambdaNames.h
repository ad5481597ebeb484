#pragma once
// Skeletal atoms of a non-standard bonding number, cited with the lambda convention:
// "dichlorotriphenyl-lambda5-stibane", "1,3,5,2lambda5,4lambda5,6lambda5-triazatriphosphinine".

#include <string>

class vrMolecule;

// Whether the atom is a neutral parent atom whose bonding number exceeds its element's standard
// one by an even number and whose atoms outside the skeleton are carbon or halogens. Atoms bonded
// to oxygen, nitrogen or sulfur outside the skeleton are the centres of acids, amides and esters,
// which other roads name.
bool SNIsLambdaBondingAtom(const vrMolecule& mol, int atom);

// The lambda descriptor of the atom ("lambda5", in Symbol-font markup while that option is on),
// empty for every other atom.
std::string SNLambdaDescriptor(const vrMolecule& mol, int atom);

// Throws 1036 unless the whole name cites a descriptor for every lambda atom of its molecule: a
// substituent's own copy of the molecule may no longer show its atom's bonding number.
void SNCheckLambdaCited(const vrMolecule& mol, const std::string& name);
