#pragma once

// The atom-type table and the geometry templates: the vocabulary behind every atom's Atom_type.

#include <array>
#include <cstdint>
#include <string>

#include "Wm01.h"

namespace PropertyEngine {

struct AtomTypeDefinition {
    static constexpr size_t kLabelCapacity = 5;
    static constexpr size_t kGeometryCapacity = 4;
    static constexpr int kLastFilledRow = 192;
    static constexpr int kLastLabelRow = 385;  // readers may index labels and elements this far

    std::array<std::string, kLastLabelRow + 1> Type_label;
    std::array<int16_t, kLastLabelRow + 1> Type_element{};
    std::array<std::string, kLastFilledRow + 1> Type_geometry;
    std::array<int16_t, kLastFilledRow + 1> Type_colour{};
    std::array<double, kLastFilledRow + 1> Type_electronegativity{};
    std::array<double, kLastFilledRow + 1> Type_bond_length{};
    std::array<int16_t, kLastFilledRow + 1> Type_number{};
};

// Ligand directions of one coordination geometry; positions 1 to Number_of_positions in use.
struct GeometryTemplate {
    static constexpr size_t kNameCapacity = 4;

    std::string Template_name;
    int16_t Number_of_positions = 0;
    std::array<int16_t, 9> Position_bond_order{};
    std::array<double, 9> Direction_x{};
    std::array<double, 9> Direction_y{};
    std::array<double, 9> Direction_z{};
};

}  // namespace PropertyEngine

namespace Tab {

// Allocates what is missing (table, templates, the fragment work block, the result record) and
// fills table and templates; a second fill reuses what is there.
void Initatomtab();
// Releases all of it and leaves every pointer nil.
void Disposeatomtab();

void init();
void fini();

}  // namespace Tab
