#pragma once
// Isotope descriptors: the labelled atoms of a molecule and the descriptor text cited after the
// part of a name they belong to ("-<i>d</i><sub>2</sub>", "-1-<sup>13</sup><i>C</i>").

#include "vrSet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class vrMolecule;
class SNNamedObject;
class SNParentHydride;
class SNException;
struct SNNamingAttempt;

// The atoms with a mass number, of that element (0: any element).
vrSet GetNonStandardIsotopes(const vrMolecule& mol, int element);
// The descriptor of the labelled atoms in scope (restricted to a set, less an excluded set),
// empty when none is. Locants come from the named object's numbering; without a named object
// none is cited. The base set is passed only with a named object.
std::string GetIsotopeString(const vrMolecule& mol, const SNNamedObject* named, const vrSet* base,
                             const vrSet* restrict, const vrSet* exclude);
// The nuclide of one mass: "d", "t" and "H" for hydrogen, mass and symbol otherwise.
std::string GetNuclideText(int element, int massNumber);

// Numberings still tied after the prefixes give the labelled places the lowest locants: the
// skeletal atoms that carry a mass number or a labelled hydrogen together, then each element
// (highest first) and each mass number (highest first) alone, a hydrogen label's carriers by the
// number of labels they bear ("benzoic-2-13C acid", not "benzoic-6-13C acid"). The parent
// selection ranks its candidates so; the numbering of the chosen parent is made again.
void SNFindLowestIsotopeLocants(SNParentHydride& parent);

// A whole molecule's labels, cited beside its base name.
bool SNCitesBaseNameIsotopes(const SNNamedObject& named);
// The principal group's suffix joined to its stem with the base name's descriptor: between stem
// and locants ("ethan-1,1-<i>d</i><sub>2</sub>-ol"), or after the whole suffix where the label's
// element is the suffix's too ("ethanol-1-<sup>13</sup><i>C</i>"), or before an acid's or
// halide's word ("propanoic-3,3,3-<i>d</i><sub>3</sub> acid"). Forms the name reader does not
// take are refused.
std::string SNJoinIsotopeDescriptor(SNNamedObject& named, const std::string& stem, const std::string& locants,
                                    const std::string& suffix);
// A named ring's suffix already joined to it ("pyridine-3-carboxylic acid"): an acid's word takes
// the parent's labels before it ("pyridine-3-carboxylic-4-d acid"); other suffixes are left as
// they are, and the labels found uncited.
std::string SNJoinIsotopeDescriptorToNamedHydride(SNNamedObject& named, const std::string& joined);
// The descriptor of the labels on the principal group's own atoms, cited right after the base
// name ("ethanamine-15N", "methanol-18O"); empty where there are none, or the base name's
// acid words would take them.
std::string SNPrincipalGroupIsotopeDescriptor(SNNamedObject& named, const std::string& base);
// A principal group named by a retained word: the descriptor of the labels on the parent's and
// the principal atoms, less the acid's own hydrogens ("-<i>d</i><sub>3</sub>" of acetic acid);
// empty for any other group.
std::string SNTrivialGroupIsotopeDescriptor(const SNNamedObject& named);
// The retained word with that descriptor in place: before the acid's word ("acetic-d3 acid"),
// else after the word. A labelled acid hydrogen is refused: cited after the name, the reader
// puts it on a carbon.
std::string SNWithTrivialGroupIsotopes(const SNNamedObject& named, const std::string& word);
// The descriptor a substituent's name takes after its base name ("iodo-125I", "methyl-d3",
// "hydroxymethyl-14C"), for the labels of its parent's atoms; empty where the whole molecule's
// labels are not being cited. `before` is the name the descriptor follows, where it is known.
std::string SNSubstituentIsotopeDescriptor(const SNNamedObject& named, const std::string* before = nullptr);
// The descriptor a substituted amino prefix takes after its word for a label on its nitrogen,
// while substituents cite their labels ("(methylamino-15N)", "((benzenesulfonyl)amino-15N)"): the
// reader puts a label after "amino" on that nitrogen. Empty for a labelled hydrogen there.
std::string SNAminoPrefixIsotopeDescriptor(const SNNamedObject& named, int nitrogen);
// The labels of a characteristic group's prefix word that names the substituent's whole
// molecule ("(cyano-13C)", "(carbamoyl-15N)", "(carbamimidoyl-15N2)"), without locants: empty
// where the reader would place them otherwise (one of two nitrogens) or none are to be cited.
std::string SNGroupWordIsotopeDescriptor(const SNNamedObject& named);

// Whether a compound prefix word on one sulfur ("methylsulfanyl", "methanesulfonyl") carries its
// labels on that sulfur alone, the group's only one: the word cites them after itself.
bool SNLabelsOnlyOnGroupSulfur(const vrMolecule& group, const vrSet& labelled, const std::string& word);
// A road for a sulfur suffix (thiol, sulfonic acid), run where the molecule's one label is on its
// one sulfur: the road names the unlabelled molecule, and the nuclide follows the suffix
// ("methanethiol-35S") or stands before the acid's word ("ethanesulfonic-35S acid").
bool SNNameWithLoneSulfurLabel(const vrMolecule& mol, std::string& name, bool (*road)(const vrMolecule&, std::string&));
// The sulfonyl word of a sulfonic acid copy (the acid a sulfonyl prefix is named from) whose
// labels lie on its carbon skeleton and hydrogens: the unlabelled acid's word with the
// descriptor after it ("4-methylbenzene-1-sulfonyl-3-d"), its locants in the numbering of the
// acid's alcohol copy, which the acid's name keeps. The acid's own road names that alcohol copy
// and turns its "ol" ending into the acid's suffix, which a descriptor after the ending stops.
// Empty where the labels lie on the acid group or the names do not fit.
std::string SNLabelledSulfonylWord(const vrMolecule& acid);
// The name of an ester a road named without its labels, where every label lies on the alcohol
// part (not on the ester oxygens): the alcohol's word takes the descriptor its alcohol copy's name
// ends in, with that numbering ("propane-1,2,3-triyl-2-13C triacetate", "ethyl-1-13C acetate").
// Empty where the labels lie elsewhere or the words do not match.
std::string SNEsterAlcoholLabelsCited(const vrMolecule& mol, const std::string& name);
// Throws what stops a labelled molecule refused with the general isotope text: a sulfur label
// (no name cites one that reads back), the unlabelled molecule's own refusal, a label on one of
// several components as drawn; returns where none of these holds and the refusal stands.
void SNRefineIsotopeRefusal(const vrMolecule& drawn, const vrMolecule& prepared, const SNException& refusal,
                            const std::function<SNNamingAttempt(const vrMolecule&)>& assemble);
// Every labelled atom of a named whole molecule lies where its descriptors cite it.
bool SNIsotopeLabelsCited(SNNamedObject& root);
// False where the written name (plain text) cites a label on an atom of a retained word that the
// word does not number ("isobutyric-3-13C acid") or hides one ("methacrylic acid" labelled on C4).
bool SNIsotopeRetainedWordLocantsRead(const std::string& name);

// While one lives, the object of the whole molecule the general assembly names cites its
// labels (and its labelled hydrogens are not counted as prefixes); the roads before it, and the
// objects its own naming makes on copies, cite none.
class SNIsotopeDescriptorsCited {
public:
    explicit SNIsotopeDescriptorsCited(const SNNamedObject& root);
    ~SNIsotopeDescriptorsCited();
    SNIsotopeDescriptorsCited(const SNIsotopeDescriptorsCited&) = delete;
    SNIsotopeDescriptorsCited& operator=(const SNIsotopeDescriptorsCited&) = delete;
    static bool On();
    static bool Cites(const SNNamedObject& named);
    // The object that cites them, or null.
    static const SNNamedObject* Root();

private:
    const SNNamedObject* m_before;
};

// While one lives, substituents cite the labels of their own atoms after their names
// ("(iodo-125I)phenol"). The whole molecule is named so only where its name without them leaves
// labels uncited, so that the names written before stay as they were.
class SNSubstituentIsotopesCited {
public:
    SNSubstituentIsotopesCited();
    ~SNSubstituentIsotopesCited();
    SNSubstituentIsotopesCited(const SNSubstituentIsotopesCited&) = delete;
    SNSubstituentIsotopesCited& operator=(const SNSubstituentIsotopesCited&) = delete;
    static bool On();
    // The labels (whole-molecule numbers) that prefixes named inside another prefix's word cited
    // where the name reader places them, less any such a prefix cited where it does not.
    static vrSet CitedInsidePrefixWords();
    // Every label such a prefix cited, where the reader places it or not.
    static vrSet NotedInsidePrefixWords();

    // Filled by the substituents' descriptors while this lives.
    vrSet m_sound;
    vrSet m_unsound;

private:
    bool m_before;
    SNSubstituentIsotopesCited* m_outer;
};

// The name of a molecule whose every label is a one-atom prefix on carbon (a halogen, an
// isocyano nitrogen), the one atom of its element: its one prefix of that kind takes the label
// after it, enclosed ("2-(4-(iodo-125I)benzyl)guanidine", "(isocyano-15N)methane"). False where
// a label is of another kind, the prefix is not found once, or a word cites it already elsewhere.
bool SNCiteLonePrefixAtomLabels(const vrMolecule& mol, std::string& name);
// Whether a labelled hydrogen sits on a carboxylic acid's oxygen ("acetic acid-d"): the roads
// before the general assembly take it for an ester's group, and their copies lose it.
bool SNLabelsOnAcidWords(const vrMolecule& mol);
// Whether the name (with markup) a road before the general assembly gave cites every label of
// the molecule: each nuclide as often as the molecule holds it, no sulfur nuclide (read as a
// stereo term), and no label on a retained word the reader numbers only in part. The roads
// cite labels through the descriptors of their words' objects, or drop them.
bool SNRoadNameCitesEveryLabel(const vrMolecule& mol, const std::string& name);
// Copies of a molecule whose one label, on an atom other than hydrogen, is moved to each other
// place alike (at most eight): the same molecule, drawn so that its name may cite the label.
// Empty for any other molecule.
std::vector<std::unique_ptr<vrMolecule>> SNLabelMovedToPlacesAlike(const vrMolecule& mol);
