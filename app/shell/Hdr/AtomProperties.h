#pragma once
// The query values of an atom kept within their ranges, whoever stored them (the atom dialog,
// the exchange reader).

class ZVAtom;

// Each stored query value outside its range goes back to its default.
void CheckAtomProperties(ZVAtom& atom);

// A query atom's substituent count of one kind (1 free sites, 2 up to, 3 exactly) stepped by one;
// the caller records the undo. External connection points take none.
void IncrementFreeSiteCount(ZVAtom* atom);
void DecrementFreeSiteCount(ZVAtom* atom);
void IncrementUptoSiteCount(ZVAtom* atom);
void DecrementUptoSiteCount(ZVAtom* atom);
void IncrementExactSiteCount(ZVAtom* atom);
void DecrementExactSiteCount(ZVAtom* atom);
