#pragma once

// Atom access shared by the group coders and recognisers.

#include "Molunit.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm373.h"

#include <algorithm>
#include <string>

namespace Wm373::detail {

using PropertyEngine::AtomRecord;

inline size_t Slot(int s) { return static_cast<size_t>(s); }

// The element an atom's engine type stands for (the record's own when the type table is absent).
inline int16_t Element(CBaseFunc const& m, int16_t atom)
{
    AtomRecord const& a = m.Atom(atom);
    if (Wm01::Atomdef != nullptr && a.AtomType >= 0 && a.AtomType <= PropertyEngine::AtomTypeDefinition::kLastLabelRow)
        return Wm01::Atomdef->Type_element[Slot(a.AtomType)];
    return a.Element;
}

inline int16_t Neighbour(CBaseFunc const& m, int16_t atom, int s) { return m.Atom(atom).Neighbours[Slot(s)]; }
inline int16_t Order(CBaseFunc const& m, int16_t atom, int s) { return m.Atom(atom).BondOrders[Slot(s)]; }
inline int16_t Kind(CBaseFunc const& m, int16_t atom, int s) { return m.Atom(atom).BondKinds[Slot(s)]; }
inline int16_t Type(CBaseFunc const& m, int16_t atom) { return m.Atom(atom).AtomType; }
inline int Degree(CBaseFunc const& m, int16_t atom)
{
    return std::min<int>(m.Atom(atom).NeighbourCount, PropertyEngine::kMaxNeighbours);
}
inline void Mark(CBaseFunc& m, int16_t atom) { m.Atom(atom).Mark = 1; }

// Sets the code under construction, cut to its capacity.
inline void SetCode(std::string const& s) { Code = Wm01::Capped(s, kCodeCapacity); }
inline void AppendCode(std::string const& s) { SetCode(Code + s); }
inline std::string Result() { return Wm01::Capped(Code, kGroupCodeLength); }
inline void ClearCodex()
{
    for (std::string& c : Codex)
        c.clear();
}
inline void SetCodex(int s, std::string const& c) { Codex[Slot(s)] = Wm01::Capped(c, kNeighbourCodeCapacity); }

}  // namespace Wm373::detail
