/*
 * Answers questions about atom codes by combining two sources: a local list of generic codes, such
 * as lists, residue-independent groups and annotations, and the active element table of the qk
 * library for real elements. Lookups try the generic codes first and pass the rest on. The element
 * table must be loaded before such a lookup, which vrEnsureElementTable takes care of.
 */
#include "vrPeriodicTable.h"

#include "qkPeriodicTable.h"

#include <array>
#include <initializer_list>

namespace {

const qk::qkPeriodicTable& Elements() { return *qk::qkPeriodicTable::m_pActiveTable; }

using MetalStates = std::array<int, 104>;

// Runs at compile time, where an index outside the array would stop the build. Elements that are
// not listed keep 0.
constexpr MetalStates MakeMetalStates()
{
    MetalStates t{};
    auto set = [&t](std::initializer_list<int> elements, int state) {
        for (int e : elements)
            t[static_cast<size_t>(e)] = state;
    };
    auto range = [&t](int first, int last, int state) {
        for (int e = first; e <= last; ++e)
            t[static_cast<size_t>(e)] = state;
    };
    set({3, 11, 19, 37, 55, 87}, 1);
    set({4, 12, 20, 29, 30, 38, 47, 48, 56, 80, 88}, 2);
    set({13, 21, 26, 27, 28, 31, 39, 49, 57, 79, 81, 89, 95}, 3);
    range(60, 64, 3);
    range(66, 71, 3);
    range(97, 103, 3);
    set({22, 40, 45, 46, 58, 59, 65, 72, 77, 78, 90, 96}, 4);
    set({23, 41, 73, 91}, 5);
    set({24, 42, 74, 92, 93, 94}, 6);
    set({25, 43, 75}, 7);
    set({44, 76}, 8);
    return t;
}
constexpr MetalStates kMetalStates = MakeMetalStates();

}  // namespace

// Building this global fills only its own lists and does not touch the element table, so it does
// not depend on that table being set up first.
const vrPeriodicTable kvrPTable;

vrPeriodicTable::vrPeriodicTable()
{
    // Both end codes are included, hence the + 1. A generic code left undefined below keeps the
    // valence -23.
    const size_t n = kLastGeneric - kFirstGeneric + 1;
    m_symbols.resize(n);
    m_names.resize(n);
    m_intendedValences.assign(n, -23);

    DefineSymbol(1, 220, "A", "Any non-H");
    DefineSymbol(1, 221, "L", "List");
    DefineSymbol(1, 222, "X", "Halogen");
    DefineSymbol(1, 223, "Q", "Heteroatom");
    DefineSymbol(1, 224, "M", "Metal");
    DefineSymbol(1, 225, "D", "Deuterium");
    DefineSymbol(1, 226, "T", "Tritium");
    DefineSymbol(0, 227, "Neu", "Neutron");
    DefineSymbol(0, 228, "Su", "Superatom");
    DefineSymbol(0, 229, "R", "Any atom or H");
    DefineSymbol(0, 230, "Del", "Delrep");
    DefineSymbol(0, 231, "SubX", "Substit");
    DefineSymbol(0, 232, "Txt", "Text annotation");
    DefineSymbol(0, 233, "Var", "Var attach grp");
    DefineSymbol(0, 234, "[*]", "Cutoff");
    DefineSymbol(1, 235, "Alk", "Alkyl");
    DefineSymbol(1, 236, "Aliph", "Aliphatic");
    DefineSymbol(1, 237, "Aryl", "Aryl");
    DefineSymbol(1, 238, "EWG", "El-withdr");
    DefineSymbol(1, 239, "EDG", "El-donat");
    DefineSymbol(0, 240, "[#]", "Geom");
    DefineSymbol(0, 241, "HAcc", "H-acceptor");
    DefineSymbol(0, 242, "HDon", "H-donor");
    DefineSymbol(0, 243, "Icp", "ConnectionTableClip");
    DefineSymbol(0, 244, "[@]", "StaticBlob");
    DefineSymbol(0, 245, "Cus", "Match Custom elm");
}

void vrPeriodicTable::DefineSymbol(int intendedValence, int code, const char* symbol, const char* name)
{
    // A code outside the generic range or a null symbol is ignored, while a null name falls back
    // to the symbol.
    if (!IsGeneric(code) || !symbol)
        return;
    const size_t i = static_cast<size_t>(code - kFirstGeneric);
    m_symbols[i] = symbol;
    m_names[i] = name ? name : symbol;
    m_intendedValences[i] = intendedValence;
}

const std::string& vrPeriodicTable::GetSymbol(int code) const
{
    if (IsGeneric(code))
        return m_symbols[static_cast<size_t>(code - kFirstGeneric)];
    return Elements().GetSymbol(code);
}

int vrPeriodicTable::GetAtomicNo(const std::string& symbol) const
{
    // Generic symbols win over element symbols: "D" gives 225 without the element table being
    // asked. Adding the index to kFirstGeneric undoes the subtraction made in DefineSymbol.
    for (size_t i = 0; i < m_symbols.size(); ++i)
        if (m_symbols[i] == symbol)
            return kFirstGeneric + static_cast<int>(i);
    return Elements().GetAtomicNo(symbol);
}

bool vrPeriodicTable::ElementExists(int code) const
{
    if (IsGeneric(code))
        return true;
    if (code <= 0)
        return false;
    return Elements().IsValid(code);
}

int vrPeriodicTable::GetIntendedValence(int code, int usedValence) const
{
    // These are the codes the protein analyzer treats as residues; they get 0 without a look at
    // the element table.
    if (code >= 128 && code <= 218)
        return 0;
    if (IsGeneric(code))
        return m_intendedValences[static_cast<size_t>(code - kFirstGeneric)];
    return Elements().GetIntendedValence(code, usedValence);
}

bool vrPeriodicTable::IsMetal(int code) { return code >= 1 && code <= 112 && qk::qkPeriodicTable::IsMetal(code); }

int vrPeriodicTable::HighestMetalState(int code)
{
    // The table ends at 103, so 103 gives 3 while 104 and negative codes give 0.
    return code >= 0 && code < static_cast<int>(kMetalStates.size()) ? kMetalStates[static_cast<size_t>(code)] : 0;
}

void vrEnsureElementTable()
{
    // The active table must already exist. It is loaded only when empty, so repeated calls keep
    // what is there.
    qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (table->GetElements().empty())
        table->LoadDefault();
}
