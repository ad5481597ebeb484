#pragma once

// The engine molecule: atom records in one table, partitioned into molecules that lie one after
// another, with the ring-perception tables. Indices are 1-based throughout; entry 0 is unused.

#include "EngineSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace PropertyEngine {

inline constexpr int kMaxAtoms = 2000;
inline constexpr int kMaxMolecules = 500;
inline constexpr int kMaxNeighbours = 8;
inline constexpr int kMaxCycles = 40;

// An owned table that may be absent. Copying an object copies its tables too, so that two
// molecules never share storage.
template <class T>
class Owned {
public:
    Owned() = default;
    Owned(Owned const& o)
        : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr)
    {
    }
    Owned& operator=(Owned const& o)
    {
        if (this != &o)
            p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
        return *this;
    }
    Owned(Owned&&) noexcept = default;
    Owned& operator=(Owned&&) noexcept = default;

    explicit operator bool() const { return p_ != nullptr; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_.get(); }
    T* get() const { return p_.get(); }
    // Creates the table (value-initialised) in place of any earlier one.
    T& Make()
    {
        p_ = std::make_unique<T>();
        return *p_;
    }
    void Release() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};

using NeighbourSlots = std::array<int16_t, kMaxNeighbours + 1>;  // slots 1..8

struct AtomRecord {
    double X = 0.0, Y = 0.0, Z = 0.0;
    double SavedX = 0.0, SavedY = 0.0, SavedZ = 0.0;  // second coordinate triple
    int16_t NeighbourCount = 0;
    int16_t AtomType = 0;  // index of the atom-type table
    int16_t Element = 0;  // atomic number
    int16_t Chirality = 0;
    int32_t MassDifference = 0;
    int16_t HydrogenCount = 0;
    int32_t TypeValue = 0;
    double PartialCharge = 0.0;
    int16_t Charge = 0;
    uint8_t Mark = 0;  // visit mark of graph walks
    NeighbourSlots Neighbours{};
    NeighbourSlots BondOrders{};  // bond codes as read or typed
    int16_t TypeElement = 0;
    int16_t Hybridization = 0;
    std::string Label;  // capacity 8
    std::string SelectMark;  // capacity 1
    std::string SecondMark;  // capacity 1
    double SortKey = 0.0;
    int16_t SmilesVisited = 0;
    int16_t CodeValue = 0;
    NeighbourSlots BondKinds{};  // bond kinds as perceived

    static constexpr size_t kLabelCapacity = 8;
    static constexpr size_t kMarkCapacity = 1;
};

// The molecule's bookkeeping fields that the graph and container routines do not interpret;
// they travel with the molecule when it is copied.
struct MoleculeState {
    uint8_t Byte1 = 0;
    std::array<int16_t, 2> Words1{};
    std::array<double, 3> Reals{};  // the first two start at -1.0
    std::array<int16_t, 2> Words2{};
    std::array<int16_t, 5> Counters{};  // the first two are reset when the molecule is released
    std::array<int32_t, 2> Longs{};
    std::array<int16_t, 3> Words3{};
    std::array<int16_t, 2> Words4{};
    bool Flag = false;
    uint8_t Byte2 = 0, Byte3 = 0;
    int16_t Word5 = 0;
    uint8_t Byte4 = 0;
    std::array<int16_t, 3> Words6{};
    uint8_t Byte5 = 0, Byte6 = 0;
    int16_t Word7 = 0;
};

using AtomTable = std::array<Owned<AtomRecord>, kMaxAtoms + 1>;
using MoleculeEndTable = std::array<int16_t, kMaxMolecules + 1>;
using MoleculeValueTable = std::array<double, kMaxMolecules + 1>;

class CMolecule {
public:
    Owned<AtomTable> Atoms;
    Owned<MoleculeEndTable> MoleculeEnds;  // entry k: last atom of molecule k; entry 0 is 0
    Owned<MoleculeValueTable> MoleculeValues;
    MoleculeState State;
    int16_t NumberOfMolecules = 0;
    bool Perspective = false;  // scale drawn sizes by depth

    // Ring perception.
    Owned<std::array<EngineSet, 101>> Physchem1;  // per atom position: its ring-bond numbers
    Owned<std::array<EngineSet, 41>> Physchem2;  // fundamental cycles
    Owned<std::array<EngineSet, 21>> Physchem3;  // working cycles of one ring block
    Owned<std::array<EngineSet, kMaxCycles + 1>> Cycles;  // smallest rings as atom positions
    Owned<std::array<EngineSet, 41>> Physchem5;  // ring blocks
    Owned<std::array<EngineSet, 256>> Physchem6;  // ring sums of the cycle generation
    uint8_t RingAtomCount = 0;
    uint8_t RingBondCounter = 0;
    EngineSet RingAtoms;
    EngineSet RingBonds;
    std::array<int16_t, kMaxCycles + 1> CycleSizes{};
    uint8_t BlockCycleCount = 0;
    uint8_t NumberOfCycles = 0;
    EngineSet SimpleCycles;
    int16_t NumberOfAtoms = 0;
    uint8_t NumberOfBonds = 0;

    AtomRecord& Atom(int i) { return *(*Atoms)[static_cast<size_t>(i)]; }
    AtomRecord const& Atom(int i) const { return *(*Atoms)[static_cast<size_t>(i)]; }
    // First and last atom of molecule k.
    int16_t FirstAtom(int k) const { return static_cast<int16_t>((*MoleculeEnds)[static_cast<size_t>(k - 1)] + 1); }
    int16_t LastAtom(int k) const { return (*MoleculeEnds)[static_cast<size_t>(k)]; }
};

}  // namespace PropertyEngine
