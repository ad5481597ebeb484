#pragma once
// Isotope descriptors written in front of a name.

#include <string>

class Lexicon;
class Segment;
class vrMolecule;

// For a name that begins with a bracketed isotope descriptor ("(13c)methane", "(2h3)methanol",
// "(1,1-2h2)ethanol"): the name after the bracket and, in labels, the descriptor's locants and
// label as they would stand after the name. False, and nothing made, for any other name.
bool nomSplitIsotopeDescriptor(const std::string& name, Lexicon& lexicon, std::string& rest, Segment& labels);

// An acid's descriptor written before its word ("propanoic-3,3,3-d3 acid", "acetic-13c2 acid")
// moved after it, where the label steps read it ("propanoic acid-3,3,3-d3"). True when the
// name changed.
bool nomMoveAcidWordIsotopeDescriptor(std::string& name);

// The acid's own hydrogens labelled after its word ("acetic acid-d", "butanedioic acid-d2"): the
// nuclide cut from the name, with its mass number and count. False, and the name unchanged, for
// any other name.
bool nomSplitAcidHydrogenDescriptor(std::string& name, int& massNumber, int& count);
// Labels that many acid hydrogens of the molecule (a hydrogen on a chalcogen single-bonded to an
// atom that carries a double bond to a chalcogen) with the mass number, in atom order; false
// where the molecule has fewer.
bool nomLabelAcidHydrogens(vrMolecule& mol, int massNumber, int count);

// The one carboxylic acid's own label before its word at the end of the name: an oxygen
// ("hexanoic-18o acid", "3-hydroxybutanoic-18o acid") or its carbon, named by the group
// ("benzoic-carboxy-13c acid"). The nuclide is cut from the name, with its element and mass
// number. False, and the name unchanged, for any other name.
bool nomSplitAcidGroupDescriptor(std::string& name, int& element, int& massNumber);
// Gives the mass number to the hydroxy oxygen (its two oxygens are one place to the standard
// InChI) or the carbon of the molecule's one carboxylic acid group; false where the molecule has
// none or more.
bool nomLabelAcidGroup(vrMolecule& mol, int element, int massNumber);

// An acid halide's labels: the halogen's nuclide after the halide word at the end of the name
// ("acetyl chloride-37cl") cut from the name, with the halogen and its mass number; and the
// labels of the rest written before the halide word ("acetyl-2-13c chloride") moved after it,
// where the label steps read them. False when the name has no halogen nuclide.
bool nomSplitHalideIsotopeDescriptor(std::string& name, int& element, int& massNumber);
bool nomMoveHalideWordIsotopeDescriptor(std::string& name);
// Gives the mass number to the halogen of that element on an acyl carbon (one with a double
// bond to a chalcogen); false where the molecule has no such halogen or more than one.
bool nomLabelAcylHalogen(vrMolecule& mol, int element, int massNumber);
