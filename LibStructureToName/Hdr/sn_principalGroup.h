#pragma once
// What the name assembly names of oxygen and nitrogen: the characteristic groups with suffixes
// and prefixes of their own (acids, nitriles, aldehydes, ketones, alcohols, primary amines),
// ethers as alkoxy prefixes and nitro groups.

class vrMolecule;

// Throws 9999 for an oxygen or nitrogen outside those groups (heterocycles, esters, amides,
// secondary amines, peroxides ...), before a wrong name can come out.
void SNRefuseUnnamedGroups(const vrMolecule& mol);
