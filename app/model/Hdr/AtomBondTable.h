#pragma once
// The flat atom and bond table that labels, nicknames and selections are read into, and a
// selection's or group's table with two-way maps between its drawing atoms and bonds and the
// table's indexes.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class ZVAtom;
class ZVBond;
class ZVText;
class ZvSelection;

// Flags of a derived table (they combine).
inline constexpr int kAbtExpandLabels = 1;  // every parseable label into the atoms of its table
inline constexpr int kAbtAromaticAsDouble = 2;  // the selection's aromatic bonds as double bonds (0x40)
inline constexpr int kAbtHydrogenDotAtoms = 4;  // the hydrogen of an H-dot or H-dash carbon as an atom
inline constexpr int kAbtKeepAttachmentPoints = 8;  // attachment points and multi-attachment nodes stay
inline constexpr int kAbtResolveDative = 16;  // dative bonds into double bonds or charge pairs

// A label counts chemically when it holds a character other than blank, line feed, carriage
// return and tab, and is not the single bullet byte 0xA5 (which stands for no label).
bool IsChemicalLabel(const ZVText* label);

struct AtomTabEntry {
    AtomTabEntry() = default;
    AtomTabEntry(const AtomTabEntry&) = default;
    AtomTabEntry& operator=(const AtomTabEntry&) = default;
    virtual ~AtomTabEntry() = default;

    std::string symbol;  // the label text or element symbol; empty for a plain atom
    std::int16_t element = 0;  // atomic number, 0 when unknown
    double position[3] = {0, 0, 0};  // document coordinates x, y, z
    std::vector<int> bonds;  // indexes into the table's bond list
    std::int16_t isotope = 0;  // mass number, 0 for natural
    std::int16_t hydrogens = 0;  // negative for an over-valent carbon
    std::uint8_t radicals = 0;  // electrons taken by radicals
    std::int8_t charge = 0;
    std::int32_t enhancedStereoType = 0;  // 0 Unspecified, 1 None, 2 Absolute, 3 Or, 4 And
    std::int16_t enhancedStereoGroup = 0;
    std::uint8_t hydrogensImplicit = 0;  // the count follows from the valence
};

struct BondTabEntry {
    BondTabEntry() = default;
    BondTabEntry(const BondTabEntry&) = default;
    BondTabEntry& operator=(const BondTabEntry&) = default;
    virtual ~BondTabEntry() = default;

    // Atom indexes; a negative value stands for an attachment point outside the table.
    std::int16_t begin = 0;
    std::int16_t end = 0;
    std::uint8_t order = 1;  // 1 single, 2 double, 3 triple, 4 quadruple
    std::uint8_t display = 0;  // a single bond's display code or a double bond's flags (0x40 aromatic)
};

class AtomBondTable {
public:
    AtomBondTable() = default;
    AtomBondTable(const AtomBondTable&) = default;
    AtomBondTable& operator=(const AtomBondTable&) = default;
    virtual ~AtomBondTable() = default;

    std::vector<AtomTabEntry> atoms;
    std::vector<BondTabEntry> bonds;
};

// Drawing objects to table indexes and back. An object not in the table looks up as -1, an
// index without a drawing object (atoms made inside an expanded label, added hydrogens) as null.
template <class T>
class GraphObjectTwoWayMap {
public:
    GraphObjectTwoWayMap() = default;
    GraphObjectTwoWayMap(const GraphObjectTwoWayMap&) = default;
    GraphObjectTwoWayMap& operator=(const GraphObjectTwoWayMap&) = default;
    virtual ~GraphObjectTwoWayMap() = default;

    int operator[](T object) const
    {
        const auto found = m_toIndex.find(object);
        return found == m_toIndex.end() ? -1 : found->second;
    }
    T operator[](int index) const
    {
        const auto found = m_toObject.find(index);
        return found == m_toObject.end() ? nullptr : found->second;
    }

    // Both directions.
    void Map(T object, int index)
    {
        m_toIndex[object] = index;
        m_toObject[index] = object;
    }
    // One direction only.
    void MapObject(T object, int index) { m_toIndex[object] = index; }
    void MapIndex(int index, T object) { m_toObject[index] = object; }

private:
    std::map<T, int> m_toIndex;
    std::map<int, T> m_toObject;
};

class DerivedAtomBondTable {
public:
    DerivedAtomBondTable() = default;  // an empty table
    // The selection's atoms and bonds in drawing order, read as the flags say.
    DerivedAtomBondTable(const ZvSelection& selection, int flags);
    DerivedAtomBondTable(const DerivedAtomBondTable&) = default;
    DerivedAtomBondTable& operator=(const DerivedAtomBondTable&) = default;
    virtual ~DerivedAtomBondTable() = default;

    // The table indexes of those atoms (or bonds) that are in the table.
    std::set<int> GraphToAbt_AtomSet(const std::set<const ZVAtom*>& drawingAtoms) const
    {
        return Indexes(atomMap, drawingAtoms);
    }
    std::set<int> GraphToAbt_BondSet(const std::set<const ZVBond*>& drawingBonds) const
    {
        return Indexes(bondMap, drawingBonds);
    }

    AtomBondTable table;
    GraphObjectTwoWayMap<const ZVAtom*> atomMap;
    GraphObjectTwoWayMap<const ZVBond*> bondMap;

private:
    template <class T>
    static std::set<int> Indexes(const GraphObjectTwoWayMap<T>& map, const std::set<T>& objects)
    {
        std::set<int> indexes;
        for (T object : objects)
            if (const int index = map[object]; index >= 0)
                indexes.insert(index);
        return indexes;
    }
};
