/*
 * Guards the single start-up and shut-down of the naming engine and puts a periodic table with the
 * query pseudo-elements in force around engine calls. StructToNameEngineReady starts the engine on
 * first use and remembers the outcome. StructToNameEngineGetName starts nothing, so a caller must
 * have had true from the first. Both swap the table in through a scoped StPTable, whose destructor
 * puts back the previous one if there was one.
 */
#include "NamingEngines.h"

#include "qkPeriodicTable.h"
#include "sn.h"

#include <memory>

namespace {

// The engine's start-up state; the engine is disposed of when the process ends.
class StructToNameData {
public:
    ~StructToNameData()
    {
        if (m_ready)
            StructureToName_Dispose();
    }
    bool Initialize()
    {
        if (!m_tried) {
            // Set before the attempt, so a failed start is remembered and not tried again until
            // Reset.
            m_tried = true;
            // Lives to the end of this block, so the query table is in force while the engine
            // starts.
            const StPTable queryAtoms;
            m_ready = StructureToName_Initialize(100, 1000);
        }
        return m_ready;
    }
    void Reset()
    {
        if (m_ready)
            StructureToName_Dispose();
        m_tried = false;
        m_ready = false;
    }

private:
    bool m_tried = false;
    bool m_ready = false;
};

StructToNameData& Data()
{
    static StructToNameData data;
    return data;
}

// The pseudo-elements that queries name: a list, any halogen, any heteroatom.
qk::qkPeriodicTable& QueryAtomTable()
{
    static const std::unique_ptr<qk::qkPeriodicTable> table = [] {
        auto made = std::make_unique<qk::qkPeriodicTable>();
        made->LoadDefault();
        int number = 0;
        std::string error;
        for (const char* line : {"L  221   268          ()\tList\n", "X  222   269          ()\tHalogen\n",
                                 "Q  223   270          ()\tHeteroatom\n"})
            made->LoadElementsTable(line, number, error);
        return made;
    }();
    return *table;
}

}  // namespace

StPTable::StPTable()
    : m_previous(qk::qkPeriodicTable::SetPTable(QueryAtomTable()))
{
}

StPTable::~StPTable()
{
    if (m_previous != nullptr)
        qk::qkPeriodicTable::SetPTable(*static_cast<qk::qkPeriodicTable*>(m_previous));
}

bool StructToNameEngineReady() { return Data().Initialize(); }

std::string StructToNameEngineGetName(const vrMolecule& molecule)
{
    const StPTable queryAtoms;
    return StructureToName_GetName(molecule);
}

void ResetStructToNameForTesting() { Data().Reset(); }
