#pragma once
// Names of single ions and of the ionic components of a salt.

#include <optional>
#include <string>

class SNException;

class SNParentHydride;
class vrMolecule;
class vrSet;

// The word of an ion from its element, charge, oxidation number (written as a Roman numeral),
// bonding number (bond-order sum plus implicit hydrogens) and the part of it that goes to atoms
// other than hydrogen. oxidationForm asks for "sodium(I)" where "sodium" would do; replacement
// asks for the skeletal replacement words ("azonia", "boranuida"). Throws 1013 when no word
// applies.
std::string GetIonName(int element, int charge, int oxidation, int bonding, int substituentBonds, bool oxidationForm,
                       bool replacement);
// The name of one salt component cut from the whole molecule. A lone charged atom (with only
// isotope-labelled hydrogens beside it) is named by its ion word; every other component goes to
// the name assembly. enclose tells whether the name must be enclosed when cited; the peptide
// outputs are written only by the name assembly.
std::string GetIonName(const vrMolecule* component, const vrMolecule* whole, bool& enclose, bool& peptidesFound,
                       int& aminoAcidCount);
// The nitrogen of an amine's anion among the atoms: one N- outside rings with a valence of two and
// at least one heavy neighbour, no other charge, the atoms all hydrogen, carbon, nitrogen and
// silicon, none labelled; -1 for any other. The word ("diisopropylazanide", groups before
// "azanide") takes carbon or silyl groups on single bonds only and refuses the rest.
int SNAzanideNitrogen(const vrMolecule& mol, const vrSet& atoms);
// Whether a salt's name cites its isotope labels in the word of the one component that holds
// them, where the name reader takes them with that word ("sodium acetate-2,2,2-d3").
bool SNSaltWordsCiteLabels(const vrMolecule& prepared, const std::string& name);
// Whether a word opens with several descriptors in one pair of marks ("(S,Z)-...").
bool SNSeveralLeadingDescriptors(const std::string& word);
// A salt's name written without its one stereo element: the marker goes in front of the word of
// the component that holds it where that word ends the name ("sodium (E)-2-...ethyl sulfate",
// "sodium dihydrogen (R)-..."), else in front of the whole name.
std::string SNPlaceSaltStereoMarker(const vrMolecule& drawn, const vrMolecule& flat, const std::string& name,
                                    const std::string& marker);
// The word of a lone inorganic anion of several atoms, one fragment that is one of the anions a
// salt names by its word ("sulfate", "tetrafluoroborate"), its hydrogen forms as one word
// ("hydrogencarbonate"); empty for any other molecule.
std::string SNLoneInorganicAnionWord(const vrMolecule& mol);
// Whether the name of a parent with ring nitrogen anions cites each anion's place among its
// hydrogenated positions, as the place of the hydron it gave up ("1H-pyrrol-1-ide",
// "3-oxo-2,3-dihydro...-2-ide"), or cites none (a saturated ring, "piperidin-1-ide"). Hydro
// prefixes that leave the anion out miscount the ring's hydrogen. True without such an anion.
bool SNRingAnionsCiteTheirHydrogen(const SNParentHydride& parent);
// A ring chalcogen of charge +1 with three single bonds and no hydrogen: the onium centre of a
// saturated ring, whose added group makes the ring's "ium" ("1-methylthiolan-1-ium").
bool SNIsRingOniumChalcogen(const vrMolecule& mol, int atom);
// A chalcogen cation of a mancude six-membered monocycle of carbons: pyrylium's O+ (thio-,
// seleno-, telluropyrylium), whose ring is named "pyrylium" as a parent and as a prefix.
bool SNIsPyryliumChalcogen(const vrMolecule& mol, int atom);
// The refusal of the ion that stopped the last salt naming, which left the salt to the roads of
// the whole molecule; taken once (the next salt naming forgets it). A lone counter-ion those roads
// meet first does not tell what stopped them ("a charged iodine atom" beside a sulfoxonium).
std::optional<SNException> SNTakeSaltIonRefusal();
