#pragma once
// SMILES text to core molecules and reactions: the SMILES parser of the file filters fills a
// line-notation model, and the generator here turns a range of that model into a vrMolecule
// (query atoms and bonds, tetrahedral and double-bond stereo as non-graphical codes, the hydrogen
// counts the text fixes). A reaction text becomes a vrReaction whose components take their role
// from where they stand between the arrows.
//
// The stereo steps read tetrahedral models through the molecule's drawn-stereo perception, so
// the ring, aromaticity and drawn-stereo services must be installed.

#include "ffLineNotation.h"
#include "vrErr.h"

#include <string>
#include <vector>

class vrMolecule;
class vrMoleculeOrReaction;

// Flags of vrSmilesToMol.
constexpr unsigned kvrSmilesExternalAttachments = 0x1;  // a leading or trailing bond goes to "[*]"
constexpr unsigned kvrSmilesBuilderOption = 0x2;  // handed to the builder; changes nothing
constexpr unsigned kvrSmilesCleanUp = 0x4;  // the host's structure clean-up per component

// A new molecule or reaction owned by the caller, or null with the reason in the error sink.
// Any message, a warning included, makes the result null.
// atomPositions, when given, receives per core atom the offset of its symbol in the text;
// positionAtoms, when given, receives per character of the prepared text (flag 1 may add "[*]"
// at either end) the core atom starting there, else -1. Both are sized here; for a reaction
// atomPositions comes back empty and positionAtoms all -1.
vrMoleculeOrReaction* vrSmilesToMol(const std::string& text, unsigned flags, std::vector<int>* atomPositions,
                                    std::vector<int>* positionAtoms, vrErr** errors);

// A text that starts with a bond symbol ("-", "=", "#") gets "[*]" in front; one that then ends
// with a bond symbol gets "[*]" behind. The attachment atoms are read as the generic type A
// (220), as every "*" is.
void vrSmilesToMol_PrepExternalAttachments(std::string& text);

// Fills one core molecule from a range of a line-notation model; keeps the line-to-core index
// maps of atoms and bonds (-1 for what it has not made).
class LineMoleculeVRGenerator {
public:
    // atomPositions grows with every atom made; positionAtoms must already hold one entry per
    // character of the text.
    LineMoleculeVRGenerator(const LineNotationMol& model, vrMolecule& mol, std::vector<int>* atomPositions,
                            std::vector<int>* positionAtoms);

    void operator()(const LineNotationAtom& atom);
    void operator()(const LineNotationBond& bond);
    // Applies the hydrogen counts the text fixes to the atoms of [firstAtom, endAtom): a stated
    // count (any negative count is unstated), one for a nitrogen with four bonds, none for a
    // bonded halogen. True when any atom changed. The option has no effect.
    bool ValidateHydrogenCounts(bool option, int firstAtom, int endAtom);

    // -1 for an index outside the model or not yet made.
    int CoreAtom(int lineAtom) const
    {
        return lineAtom >= 0 && static_cast<size_t>(lineAtom) < m_atomMap.size()
            ? m_atomMap[static_cast<size_t>(lineAtom)]
            : -1;
    }
    int CoreBond(int lineBond) const
    {
        return lineBond >= 0 && static_cast<size_t>(lineBond) < m_bondMap.size()
            ? m_bondMap[static_cast<size_t>(lineBond)]
            : -1;
    }

private:
    const LineNotationMol& m_model;
    vrMolecule& m_mol;
    std::vector<int>* m_atomPositions;
    std::vector<int>* m_positionAtoms;
    std::vector<int> m_atomMap;
    std::vector<int> m_bondMap;
};

// The structure of the whole model: a vrMolecule, or a vrReaction when the model has a product
// part. The position arrays are filled for a molecule only. The option has no effect.
vrMoleculeOrReaction* LineNotationMol_GetVRMolecule(const LineNotationMol& model, std::vector<int>* atomPositions,
                                                    std::vector<int>* positionAtoms, bool option);

// Fills mol from the model's atoms [firstAtom, endAtom) and bonds [firstBond, endBond): atoms,
// bonds, stereo and hydrogen counts. Bonds or stereo references leaving the ranges are ignored.
void LineNotationMol_GenerateVRMolecule(const LineNotationMol& model, vrMolecule& mol, std::vector<int>* atomPositions,
                                        std::vector<int>* positionAtoms, bool option, int firstAtom, int endAtom,
                                        int firstBond, int endBond);
