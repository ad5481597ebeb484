#pragma once

// Texts of Klopman's logP method: multi-atom fragment texts ("-(C=O)-O-H") and one-atom codes
// ("C   1A1H1H1H"), and the correction numbers of particular neighbourhoods. A code is a head of
// four characters (the element symbol in three, then "*" for a ring atom or a blank) followed by
// two-character neighbour parts in ascending order.
//
// The coders read the working bond codes (BondKinds) and the ring tables of the last ring
// perception, so both must be in place for the molecule first. A fragment coder marks (Mark 1)
// the atoms its fragment covers; the sum gives those atoms no atom code.

#include "Basefunc.h"

#include <array>
#include <cstdint>
#include <string>

namespace PropertyEngine {

// One record of the Klopman table: a fragment text or atom code and its contribution. A Logp
// above 900 marks a fragment without a calculated contribution. Records 69 to 96 hold the
// correction values by number, 97 the per-atom term of alkanes, 98 the term of unsaturated
// hydrocarbons.
struct Klopman_fragment {
    static constexpr size_t kCodeCapacity = 35;
    static constexpr int kRecords = 100;

    std::string Fragment_code;
    double Logp = 0.0;
};

}  // namespace PropertyEngine

namespace Wm116g {

inline constexpr size_t kCodeCapacity = 35;
inline constexpr size_t kPartCapacity = 2;
// What a coder answers when it has no fragment or no code.
inline constexpr char const* kNoCode = "XXXXXXXXXXXX";

// Work texts shared by all the coders; every call overwrites what it uses and leaves its result.
extern std::array<std::string, PropertyEngine::kMaxNeighbours + 1> Codex;  // parts 1..8
extern std::string Code;
extern std::string Final_code;

// Set by each run of the Klopman sum: only carbons and hydrogens, all bonds single (alkane) or
// at least one not single (unsaturated hydrocarbon).
extern bool Molecule_is_alkane;
extern bool Molecule_is_unsaturated_hydrocarbon;

// Fragments of carbons (carbonyl, carboxyl, ester, amide, thiocarbonyl and terminal alkyne
// groups) and of nitrogens (nitroso, nitrile, primary amino and nitro groups).
std::string Fragment_klop_c(PropertyEngine::CBaseFunc& molecule, int16_t m, int16_t atom);
std::string Fragment_klop_n(PropertyEngine::CBaseFunc& molecule, int16_t m, int16_t atom);

// Atom codes; each expects an atom of its element.
std::string Code_klop_c(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);
std::string Code_klop_n(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);
std::string Code_klop_o(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);
// Fluorine, chlorine, bromine and iodine by their first neighbour; the no-code text for any other
// element and for a halogen without a neighbour.
std::string Code_klop_halogens(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);
std::string Code_klop_s(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);
std::string Code_klop_p(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);

// The general code of a carbon, nitrogen or oxygen: no ring flag, parts naming the neighbour's
// element by the first letter of its symbol ("X" for F, P, Cl, Br and I).
std::string Code_klop_general(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);
// The correction number (69 to 96) of a carbon, nitrogen or oxygen, 0 for none. Reads
// Molecule_is_alkane of the current run.
int16_t Klopman_correction(PropertyEngine::CBaseFunc const& molecule, int16_t m, int16_t atom);

void init();
void fini();

}  // namespace Wm116g
