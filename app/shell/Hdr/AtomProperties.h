#pragma once
// The query values of an atom kept within their ranges, whoever stored them (the atom dialog,
// the exchange reader).

class ZVAtom;

// Each stored query value outside its range goes back to its default.
void CheckAtomProperties(ZVAtom& atom);
