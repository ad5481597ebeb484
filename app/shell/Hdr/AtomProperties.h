#pragma once
// The query values of an atom kept within their ranges, whoever stored them (the atom dialog,
// the exchange reader), the substituents a count query leaves free, and the steps of the
// substituent count that the atom tool and the hotkeys make.

class ZVAtom;

// Each stored query value outside its range goes back to its default.
void CheckAtomProperties(ZVAtom& atom);

// Kinds 2 (up to) and 3 (exactly): count minus those used; 1 (free sites): the count; else 0.
// Never below 0.
int GetFreeSubstituents(int kind, int count, int used);

// One step of the substituent count for free sites, up to and exactly (held within 0 to 9);
// nothing for a missing atom or an external connection point. The caller records the undo.
void IncrementFreeSiteCount(ZVAtom* atom);
void IncrementUptoSiteCount(ZVAtom* atom);
void IncrementExactSiteCount(ZVAtom* atom);
// A step down only for an atom of that kind; below 0 the kind becomes unspecified.
void DecrementFreeSiteCount(ZVAtom* atom);
void DecrementUptoSiteCount(ZVAtom* atom);
void DecrementExactSiteCount(ZVAtom* atom);
