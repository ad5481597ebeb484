#pragma once
// What a bond just drawn to a residue label means: a link that replaces two chain termini, a new
// attachment the user places in the nickname editor, or nothing. CheckAttachments itself is
// declared with the tool trackers (ToolTrackersB.h).

class ZVAtom;

// Replaces the two termini by one bond between their residues: the bond just drawn between the
// residues is undone, the first terminus's bond moves over to the second terminus's residue
// ("Staggered" when that joins two groups, "Cyclic" within one) and both termini go.
void BondTermini(ZVAtom* terminus1, ZVAtom* terminus2);
