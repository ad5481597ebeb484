#include "vrPeriodicTable.h"

#include "qkPeriodicTable.h"

namespace {

const qk::qkPeriodicTable& Elements() { return *qk::qkPeriodicTable::m_pActiveTable; }

}  // namespace

const vrPeriodicTable kvrPTable;

vrPeriodicTable::vrPeriodicTable()
{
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
    if (code >= 128 && code <= 218)
        return 0;
    if (IsGeneric(code))
        return m_intendedValences[static_cast<size_t>(code - kFirstGeneric)];
    return Elements().GetIntendedValence(code, usedValence);
}

bool vrPeriodicTable::IsMetal(int code) { return code >= 1 && code <= 112 && qk::qkPeriodicTable::IsMetal(code); }

void vrEnsureElementTable()
{
    qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (table->GetElements().empty())
        table->LoadDefault();
}
