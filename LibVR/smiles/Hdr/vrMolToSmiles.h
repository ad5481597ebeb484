#pragma once
// Core molecule to SMILES text: the molecule becomes a line-notation model (element or name,
// element lists, query counts, charges, isotopes, hydrogen counts, map numbers, tetrahedral and
// double-bond stereo as neighbour orders, dative bonds, ring membership, fragments repeated by
// their stoichiometry), which the line-notation writer of the file filters turns into text.
//
// The stereo and aromaticity steps read the molecule's perceptions, so the ring, aromaticity,
// drawn-stereo, symmetry and stereo services must be installed.

#include "ffLineNotation.h"

#include <map>
#include <string>
#include <vector>

class vrMolecule;
class vrSet;

// Options of vrGetSmilesForMolecule_Priv (and of vrMolecule::GetSMILES).
constexpr unsigned kvrSmilesAromatic = 0x1;  // cyclically alternating and drawn delocalized bonds aromatic
constexpr unsigned kvrSmilesNoDoubleBondStereo = 0x2;
constexpr unsigned kvrSmilesNoTetrahedralStereo = 0x4;
constexpr unsigned kvrSmilesSmallRingStereo = 0x8;  // double-bond stereo also in rings of up to seven atoms
constexpr unsigned kvrSmilesCanonical = 0x10;  // the writer's canonical walk
constexpr unsigned kvrSmilesIcpAsR = 0x40;  // generic type 243 written as an R atom

// True while a SMILES text is being made: a nested request gets an empty text.
extern bool gvrMolToSmiles_Disabled;

using vrAtomMapNumbers = std::map<const vrMolecule*, std::vector<int>>;

// The SMILES text of the molecule; "" for a null molecule or a nested request. maps, when given,
// holds per molecule the atom-map number of each atom (-1 none). Errors of the core or the
// writer pass as exceptions.
std::string vrGetSmilesForMolecule_Priv(const vrMolecule* mol, const vrAtomMapNumbers* maps, unsigned options);

// The elements a SMILES may write in lower case: C, N, O, P, S, As, Se.
vrSet vrGetSmilesPermittedAromaticTypes();

// The line-notation model of the molecule (empty for null) with the options above; mapNumbers,
// when given, holds one atom-map number per atom. Throws std::length_error when the copies that
// the stoichiometry asks for would pass the model's size limit.
LineNotationMol LineNotationMolFromMolecule(const vrMolecule* mol, unsigned options,
                                            const std::vector<int>* mapNumbers);

// The symbol of an element or generic type; the writer's naming callback.
std::string ElementNameGenerator(int number);

// Fills the SMILES slot of vrServices (behind vrMolecule::GetSMILES) with this writer; an atom
// subset is written as the molecule those atoms make.
void vrInstallSmilesWriter();
