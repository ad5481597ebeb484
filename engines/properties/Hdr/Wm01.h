#pragma once

// Process-wide settings, status and result record of the property engine, shared by all its
// units. The tables themselves are declared by their owners (atom types, contribution tables).

#include <array>
#include <cstdint>
#include <string>

namespace PropertyEngine {
struct AtomTypeDefinition;  // one row of the atom-type table
struct GeometryTemplate;  // one of the twenty geometry templates
struct Crippen_fragment;  // one row of the atom-contribution table
struct Broto_fragment;  // one row of the Broto fragment table
struct Klopman_fragment;  // one record of the Klopman table
}  // namespace PropertyEngine

namespace Wm01 {

// One estimation method's result: value, standard error, and whether it was computed.
struct PhyschemEntry {
    double Value = 0.0;
    double StandardError = 0.0;
    uint8_t Available = 0;
};

// The calculated-property record: entries 1 to 18 (entry 0 unused). 1-4 logP (Crippen,
// Viswanadhan, Broto, a fourth), 5-6 molar refraction (Crippen, Viswanadhan), 7-8 Henry's law
// constant (bond contribution, regression), 9 boiling point (Joback modified by Stein),
// 10 boiling point (Joback), 11-13 critical temperature, pressure, volume, 14 freezing point,
// 15 heat of formation, 16 unused, 17 Gibbs energy, 18 ideal-gas heat capacity.
struct PhyschemProperties {
    std::array<PhyschemEntry, 19> Entries{};
    PhyschemEntry& operator[](int k) { return Entries.at(static_cast<size_t>(k)); }
    PhyschemEntry const& operator[](int k) const { return Entries.at(static_cast<size_t>(k)); }
};

struct UnitEntry {
    std::string Unit_name;  // at most 30 characters
    int32_t Unit_code = 0;
};

// Tables (owned and filled by the atom-type table and the contribution tables).
extern PropertyEngine::AtomTypeDefinition* Atomdef;
extern uint8_t* Array_of_types_of_fragments;  // 200-byte work block, no reader
extern std::array<PropertyEngine::GeometryTemplate*, 21> Template;  // entries 1 to 20
extern int16_t Numberfragcripp;
extern int16_t Numberfragbroto;
extern PropertyEngine::Crippen_fragment* Crippen_set;
extern PropertyEngine::Broto_fragment* Broto_set;
// The Klopman table: records 1..Numberfragklopman of an array [1..100]. The engine fills no such
// table; a caller that has one points Klopman_set at it.
extern int16_t Numberfragklopman;
extern PropertyEngine::Klopman_fragment* Klopman_set;
extern PhyschemProperties* Physchem_properties;

// Paths (at most 2048 characters).
extern std::string Path_to_tab, Path_to_database, Temporaryfilepath, Startpath, Databasefilename;
extern std::string Unidentified_atomic_type;  // at most 10 characters
extern std::array<std::string, 6> Bond_label;  // entries 1 to 5
extern std::array<UnitEntry, 9> Cunits;  // entries 1 to 8

// Physical constants and units, set by the engine's initialisation.
extern double Zero_degrees_celsius_in_kelvins;
extern double Defaulttemperatureforthermodynamics;
extern double Onecelsiusfahrenheits;
extern double One_degree_celsius_in_fahrenheits;
extern double Temperatureforthermodynamics;
extern int32_t Unitsfortemperature;
extern int32_t Unitsforhenryconstant;

// Status and mode.
extern int16_t Ferror;  // number of the message of the last failure, 0 none
extern bool Analysis_of_each_cycle;
extern int16_t Type_of_calculation_log_p;
extern bool Chirality_special;
extern bool Chiralcentresintosmilescode;
extern int32_t Number_of_atom_inconsistencies;

// Cuts a text to its capacity, as the engine's counted texts do on assignment.
inline std::string Capped(std::string s, size_t capacity)
{
    if (s.size() > capacity)
        s.resize(capacity);
    return s;
}

void init();

}  // namespace Wm01
