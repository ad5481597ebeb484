// Element table text from a file: the loader must never crash, hang or
// allocate without bound, whatever the text holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "qkFormulaProperties.h"
#include "qkPeriodicTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    qk::qkPeriodicTable table;
    int number = 0;
    std::string error;
    table.LoadElementsTable(text, number, error);

    // Whatever was loaded must answer lookups and feed a formula.
    qk::qkPeriodicTable* previous = qk::qkPeriodicTable::SetPTable(table);
    const int n = static_cast<int>(table.GetElements().size());
    qk::qkFormulaProperties formula;
    for (int z = 1; z < n && z < 8; ++z) {
        table.GetIntendedValence(z, 2);
        table.GetElements()[static_cast<std::size_t>(z)].GetValences(1);
        formula.IncrementAtom(2, z, 0, 0, 0, 0, false);
    }
    if (size > 0)
        table.FindElement(text.substr(0, 3), nullptr, true, nullptr);
    formula.GetFormula();
    formula.GetMolWeight();
    formula.GetAnalysis();
    formula.GetMOverZ(2);
    qk::qkPeriodicTable::SetPTable(*previous);
    return 0;
}
